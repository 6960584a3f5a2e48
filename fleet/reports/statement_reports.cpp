/*
 * Gathers waybill figures for a period and prints them as ruled, grouped statements by department,
 * by driver or by vehicle. Each kind of statement reads its data first, under the wait window,
 * then gives runReport a walk over the rows and a layout whose closures read the current row
 * through a pointer to a pointer. The walk must therefore put a row in place before it asks for a
 * detail, and what the pointer leads to must outlive the run. Only the department statement also
 * exports its lines, as the same walk passes them.
 */
#include "fleet/reports/statement_reports.h"

#include "dialogs/messages.h"
#include "report/export.h"
#include "report/ruled_table.h"
#include "storage/errors.h"
#include "ui/warnings.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <optional>

namespace fleet {

namespace {

using namespace rpt;
using st::Decimal;

const FontSpec kSmall = font(QStringLiteral("Times New Roman"), 8);
const FontSpec kHead = font(QStringLiteral("Times New Roman"), 7.5, true);
const FontSpec kBold = font(QStringLiteral("Times New Roman"), 8, true);
constexpr int kWidth = 10693;
constexpr int kTop = 1080, kHeadHeight = 540, kSplit = 190, kRow = 190;
const QString kAmount = QStringLiteral("@n-_12.2b");
const QString kWhole = QStringLiteral("@n-_12b");

QString pageNumber(int page) { return QStringLiteral("Puslapio Nr. ") + QString::number(page); }

QString printed(int32_t day) { return st::dateOfDay(day).toString(QStringLiteral("yyyy-MM-dd")); }

// The data is gathered under the shared wait window.
struct Waiting {
    // The destructor closes the window, so it also goes when gathering throws. The callers end
    // this scope before the report runs.
    Waiting() { dlg::LANGAS_P(1, 0); }
    ~Waiting() { dlg::LANGAS_P(0); }
};

// A column: its caption's lines, and in a group of columns captioned above.
struct Column {
    int width = 0;
    QStringList head;
};

// Groups count columns from 0 and run from c1 up to but not including c2. table() adds the widths
// up into edges, one more than there are columns: 850, 500 and 650 give 0, 850, 1350 and 2000.
struct Columns {
    std::vector<Column> cols;
    std::vector<RuledTable::Group> groups;
    RuledTable table() const {
        std::vector<int> edges{0};
        for (const Column& c : cols) edges.push_back(edges.back() + c.width);
        return RuledTable(edges, {10, 10, 160, kHead, Qt::AlignHCenter}, {20, 10, kRow - 20, kSmall}, 5);
    }
};

// The page head: the company lines, page, date and time, the title, the
// period and the boxed column captions.
Band pageHead(const ReportSession& s, const QString& title, const StatementPeriod& p, const Columns& c) {
    Band h = listPageHead(s, title, kSmall, pageNumber, QStringLiteral("yyyy-MM-dd"), kWidth);
    h.elements.push_back(text(0, 870, kWidth, 180,
                              QStringLiteral("nuo ") + printed(p.PR()) + QStringLiteral(" iki ") + printed(p.PAB()), kSmall,
                              Qt::AlignHCenter));
    const RuledTable t = c.table();
    t.frame(h, kTop, kHeadHeight, kSplit, c.groups);
    for (const RuledTable::Group& g : c.groups) t.caption(h, g.c1, g.c2, kTop, g.caption, {10, 15, 160, kHead, Qt::AlignHCenter});
    for (int i = 0; i < int(c.cols.size()); ++i) {
        const bool grouped =
            std::any_of(c.groups.begin(), c.groups.end(), [i](const RuledTable::Group& g) { return i >= g.c1 && i < g.c2; });
        // A column under a group caption starts its own lines below the split, at 190 + 10 = 200,
        // the others at 20. Lines stand 160 apart in a head 540 high, so a grouped column has room
        // for two lines (200 and 360, ending at 520) and an ungrouped one for three.
        const int y0 = grouped ? kSplit + 10 : 20;
        for (int l = 0; l < c.cols[size_t(i)].head.size(); ++l)
            t.caption(h, i, i + 1, kTop, c.cols[size_t(i)].head[l], {10, y0 + l * 160, 160, kHead, Qt::AlignHCenter});
    }
    h.height = kTop + kHeadHeight + 20;
    return h;
}

// A text of a row that shrinks rather than runs into its neighbour.
Element& shrinking(Element& e) {
    e.minPoints = 5.5;
    return e;
}

// "Buhalteris:" with the lines to sign on.
void signature(Band& b, int y) {
    b.elements.push_back(text(0, y, 1500, kRow, QStringLiteral("Buhalteris:"), kSmall));
    b.elements.push_back(line(1500, y + kRow, 2500, 0, 5));
    b.elements.push_back(line(4300, y + kRow, 2500, 0, 5));
    b.elements.push_back(text(1500, y + kRow + 10, 2500, 160, QStringLiteral("(parašas)"), kSmall, Qt::AlignHCenter));
    b.elements.push_back(text(4300, y + kRow + 10, 2500, 160, QStringLiteral("(pavardė)"), kSmall, Qt::AlignHCenter));
    b.height = y + kRow + 200;
}

// ---- the department and driver statements

// The seven summed values of a line, in the columns from the fifth.
using LineValue = Decimal IndicatorLine::*;
// The order is a contract: entry i fills column 4 + i, under the captions of lineColumns, and
// StatementExport::line writes the same seven in the same order. A change here has to be made in
// those places too.
constexpr LineValue kSummed[] = {&IndicatorLine::AR,    &IndicatorLine::TKM1,  &IndicatorLine::AGV,   &IndicatorLine::NOR1,
                                 &IndicatorLine::KURAS, &IndicatorLine::NOR_D, &IndicatorLine::KURAS2};

// Both forms give twelve columns: four for texts, seven for values and one for the holder. The
// vessel form changes only captions, so the fixed indexes in totalsRow and lineLayout hold for
// either.
Columns lineColumns(bool drivers, bool vessel) {
    Columns c;
    c.cols = {{2400, {drivers ? QStringLiteral("Vairuotojas") : QStringLiteral("Struktūrinis padalinys")}},
              {800, {QStringLiteral("Markė")}},
              {500, {QStringLiteral("Inv. Nr.")}},
              {650, {drivers ? QStringLiteral("Valst. Nr.") : QStringLiteral("Valst.Nr.")}}};
    if (vessel)
        for (const QStringList& h : {QStringList{QStringLiteral("Pilna"), QStringLiteral("eiga")},
                                     QStringList{QStringLiteral("Laisva"), QStringLiteral("eiga")},
                                     QStringList{QStringLiteral("Manevra-"), QStringLiteral("vimas")}})
            c.cols.push_back({650, h});
    else
        for (const QStringList& h :
             {QStringList{QStringLiteral("Bendra"), drivers ? QStringLiteral("rida (km)") : QStringLiteral("rida(km)")},
              QStringList{QStringLiteral("Iš viso"), QStringLiteral("tonkilo-"), QStringLiteral("metrų")},
              QStringList{QStringLiteral("Agreg."), QStringLiteral("darbo"), QStringLiteral("val.")}})
            c.cols.push_back({650, h});
    for (int i = 0; i < 2; ++i) {
        c.cols.push_back({650, {QStringLiteral("Norma")}});
        c.cols.push_back({650, {QStringLiteral("Sunaudota")}});
    }
    c.cols.push_back({kWidth - 2400 - 800 - 500 - 650 - 7 * 650, {QStringLiteral("Mat. atsakingas")}});
    c.groups = {{1, 4, vessel ? QStringLiteral("Laivas") : QStringLiteral("Automobilis")},
                {7, 9, QStringLiteral("Skystas kuras")},
                {9, 11, QStringLiteral("Dujinis kuras")}};
    return c;
}

// The sums of the seven values over a group (or the whole statement) in a
// band, with its caption over the first four columns.
Band totalsRow(const RuledTable& t, const IndicatorLine* const* cur, bool vessel, Reset reset, const QString& caption) {
    // The closures keep cur, the address of the pointer, and follow it when they are called, so
    // one layout serves all the lines. An empty caption leaves the first four columns free, which
    // is how the vehicle line puts its own cells there.
    Band b = t.row(kRow, RuledTable::Rules::Grid);
    if (!caption.isEmpty()) t.span(b, 0, 4, 0, [caption](const RunInfo&) { return Value(caption); }, {20, 10, kRow - 20, kBold});
    for (int i = 0; i < 7; ++i) {
        const LineValue m = kSummed[i];
        // Only the first value of road vehicles, their distance, prints without decimals.
        const QString& picture = i == 0 && !vessel ? kWhole : kAmount;
        b.elements.push_back(total(
            t.left(4 + i) + 20, 10, t.right(4 + i) - t.left(4 + i) - 40, kRow - 20, picture, Tally::Sum, reset,
            [cur, m](const RunInfo&) { return Value((*cur)->*m); }, reset == Reset::Group ? kSmall : kBold));
    }
    return b;
}

// Builds three nested groups, with department and driver changing places as outer and middle by
// the drivers flag. The nesting has to agree with the LineOrder that linesStatement reads by, or
// one driver or department would fall into several groups. Titles are copied now, but line values
// are read through cur only when the closures run.
Layout lineLayout(const ReportSession& s, const StatementPeriod& p, const StatementKind& kind, bool drivers,
                  const IndicatorLine* const* cur) {
    const bool vessel = kind.vessel;
    const Columns c = lineColumns(drivers, vessel);
    const RuledTable t = c.table();
    Layout l;
    l.title = kind.title;
    l.landscape = true;
    l.pageHeader = pageHead(s, kind.pageTitle, p, c);

    // The outer group's header: its text in a framed row.
    Band outerHead = t.row(230, RuledTable::Rules::None);
    t.border(outerHead, 0, 230);
    outerHead.elements.push_back(field(
        20, 15, t.width() - 40, 200, QString(),
        [cur, drivers](const RunInfo&) { return Value(drivers ? (*cur)->driverText : (*cur)->unitText); },
        font(QStringLiteral("Arial Narrow"), drivers ? 10 : 9, true)));
    outerHead.keepWithNext = true;

    // The vehicle line: the texts of the group's last line and its sums.
    Band vehicleLine = totalsRow(t, cur, vessel, Reset::Group, QString());
    const int holderWidth = drivers ? 35 : 30;
    shrinking(t.cell(vehicleLine, 0,
                     [cur, drivers](const RunInfo&) { return Value(drivers ? (*cur)->unitText : (*cur)->driverText); }));
    shrinking(t.cell(vehicleLine, 1, [cur](const RunInfo&) { return Value((*cur)->make.left(12)); }));
    t.cell(
        vehicleLine, 2, [cur](const RunInfo&) { return Value(int64_t((*cur)->inv)); }, Qt::AlignRight, QStringLiteral("@n_7"));
    shrinking(t.cell(vehicleLine, 3, [cur](const RunInfo&) { return Value((*cur)->plate.left(8)); }));
    shrinking(
        t.cell(vehicleLine, 11, [cur, holderWidth](const RunInfo&) { return Value((*cur)->holderText.left(holderWidth)); }));

    const auto key = [cur](int16_t IndicatorLine::*m) { return [cur, m] { return Value(int64_t((*cur)->*m)); }; };
    Group outer, middle, vehicle;
    if (drivers) {
        outer.key = key(&IndicatorLine::driver);
        middle.key = key(&IndicatorLine::unit);
        outer.footer = totalsRow(t, cur, vessel, Reset::Group, QStringLiteral("Iš viso pagal vairuotoją:"));
        middle.footer = totalsRow(t, cur, vessel, Reset::Group, QStringLiteral("Iš viso pagal padalinį:"));
    } else {
        outer.key = key(&IndicatorLine::unit);
        middle.key = key(&IndicatorLine::driver);
        outer.footer = totalsRow(t, cur, vessel, Reset::Group, QStringLiteral("Iš viso pagal padalinį:"));
        middle.footer = totalsRow(t, cur, vessel, Reset::Group, QStringLiteral("Iš viso pagal vairuotoją:"));
    }
    outer.header = outerHead;
    vehicle.key = [cur] { return Value(int64_t((*cur)->vehicle)); };
    vehicle.footer = vehicleLine;
    l.groups = {outer, middle, vehicle};

    // Each line only feeds the sums.
    Band feed;
    feed.print = false;
    l.details[0] = feed;

    Band grand = totalsRow(t, cur, vessel, Reset::Report, QStringLiteral("Iš viso:"));
    signature(grand, kRow + 250);
    l.summary = grand;
    return l;
}

// A number as its plain value: two places at most, no trailing zeros of
// them ("12.5", "-0.05", "7").
QString plain(Decimal v) {
    // Works in whole hundredths after rounding and writes the digits backwards from the end of the
    // buffer. For -0.05 cents is -5 and frac 5, so it writes 5, 0, the point, another 0 and last
    // the minus.
    static const QString zero = QStringLiteral("0");
    if (v.isZero()) return zero;
    const int64_t cents = (v.rounded(2) * Decimal(100, 0)).toInt();
    // A value such as -0.004 rounds away here and comes out as 0, not as -0.
    if (cents == 0) return zero;
    // Negating as unsigned also holds for the smallest int64_t, whose positive does not fit the
    // signed type.
    uint64_t a = cents < 0 ? 0 - uint64_t(cents) : uint64_t(cents);
    char buf[32];
    char* end = buf + sizeof buf;
    char* p = end;
    int frac = int(a % 100);
    a /= 100;
    if (frac != 0) {
        // A last zero is dropped: 12.5 has frac 50 and writes just the 5, while frac 5 needs both
        // digits, 05.
        if (frac % 10 == 0) {
            *--p = char('0' + frac / 10);
        } else {
            *--p = char('0' + frac % 10);
            *--p = char('0' + frac / 10);
        }
        *--p = '.';
    }
    do {
        *--p = char('0' + a % 10);
        a /= 10;
    } while (a != 0);
    if (cents < 0) *--p = '-';
    return QString::fromLatin1(p, end - p);
}

// The export of a department statement: the head before the first line,
// a line per waybill line; the first line it cannot write is told once
// and ends it, what was written removed.
class StatementExport {
public:
    StatementExport(const StatementKind& kind, const StatementPeriod& p) : kind_(kind), p_(p) {}
    void head() {
        // With target 0 out_ stays empty, and line(), write() and close() then do nothing.
        if (exportSettings().target == 0) return;
        out_.emplace();
        const QLocale l;
        const QString blank = QStringLiteral(" ");
        // Three blank fields move the label to the fourth column, with the date and time in the
        // fifth and sixth. Dates follow the default locale here, unlike the fixed year-month-day
        // form of the printed page.
        write({blank, blank, blank, QStringLiteral("Formavimo laikas"), l.toString(QDate::currentDate(), QLocale::ShortFormat),
               l.toString(QTime::currentTime(), QLocale::ShortFormat)});
        write({kind_.pageTitle});
        write({QStringLiteral("Nuo ") + l.toString(st::dateOfDay(p_.PR()), QLocale::ShortFormat) + QStringLiteral(" iki ") +
               l.toString(st::dateOfDay(p_.PAB()), QLocale::ShortFormat)});
        write({blank});
        write(departmentExportHeadings(kind_.vessel));
    }
    void line(const IndicatorLine& l) {
        if (!out_) return;
        // One list for every line: its texts are replaced, not made anew.
        if (fields_.size() != 12) fields_.resize(12);
        QString* f = fields_.data();
        f[0] = l.driverText;
        f[1] = l.unitText;
        f[2] = l.make;
        // The number's text is kept while the same vehicle repeats. The null test covers the first
        // line, whose inventory number may be 0 and so equal the starting inv_.
        if (inv_ != l.inv || invText_.isNull()) {
            inv_ = l.inv;
            invText_ = QString::number(l.inv);
        }
        f[3] = invText_;
        f[4] = l.plate;
        int i = 5;
        for (const Decimal& v : {l.AR, l.TKM1, l.AGV, l.NOR1, l.KURAS, l.NOR_D, l.KURAS2}) f[i++] = plain(v);
        write(fields_);
    }
    void close() {
        // Only an export that is still open is committed; a failed one was already abandoned and
        // reset in write().
        if (out_) out_->commit();
        out_.reset();
    }

private:
    void write(const QStringList& fields) {
        if (!out_) return;
        const long rc = out_->line(fields);
        if (rc == 0) return;
        // The export is abandoned and out_ emptied before the message is shown. Later calls to
        // write() then return at once, while the walk and the printing go on.
        out_->abandon();
        out_.reset();
        ui::MessageRequest m;
        m.caption = QStringLiteral("Dėmesio!");
        m.icon = ui::Icon::Exclamation;
        m.text = QStringLiteral("Ataskaitos eilutės įrašyti nepavyko:|") + exportSettings().path + QLatin1Char('|') +
                 st::errorMessage(int(rc)) + QStringLiteral("|Eksportas nutrauktas, byla neišsaugota.");
        ui::messageSeam().ask(m);
    }
    const StatementKind& kind_;
    StatementPeriod p_;
    // Holds a value only from head() until close() or the first failed write; the other methods
    // read the state of the export from that alone.
    std::optional<ExportRun> out_;
    QStringList fields_;
    int32_t inv_ = 0;
    QString invText_;
};

// Turns one stored record at a time into the shared IndicatorLine that the layout reads. It keeps
// only a reference to the data and pointers to the line and the export, so all three must outlive
// the run; a null out_ means nothing is exported.
class LineWalk : public Walk {
public:
    LineWalk(const StatementLines& data, bool vessel, int width, int holderWidth, IndicatorLine* cur, StatementExport* out)
        : data_(data), vessel_(vessel), width_(width), holderWidth_(holderWidth), cur_(cur), out_(out) {}
    bool first() override {
        i_ = 0;
        if (data_.lines.empty()) return false;
        // The head only once a line has qualified.
        if (out_) out_->head();
        return true;
    }
    bool next() override { return ++i_ < data_.lines.size(); }
    // The shared line is filled before the export and the detail, as both take their values from
    // it.
    void print(Engine& e) override {
        *cur_ = indicatorLine(data_.book, data_.lines[i_], vessel_, width_, holderWidth_);
        if (out_) out_->line(*cur_);
        e.detail(0);
    }
    int64_t total() const override { return int64_t(data_.lines.size()); }

private:
    const StatementLines& data_;
    bool vessel_;
    int width_, holderWidth_;
    IndicatorLine* cur_;
    StatementExport* out_;
    size_t i_ = 0;
};

// The vessel statements keep the lines of vessels.
void vesselsOnly(StatementLines& d) {
    // A line stays when its vehicle is found by INV and its GR reads 7; one whose vehicle is not
    // found is dropped too.
    std::erase_if(d.lines, [&d](const db::F44B_Rec& b) {
        const db::AUT_Rec* v = d.book.norms.vehicle(b.INV);
        return !v || v->GR.str() != QLatin1String("7");
    });
}

// ---- the vehicle statements

using TotalInt = int64_t VehicleTotals::*;
using TotalDec = Decimal VehicleTotals::*;
// One of whole and amount is set and the other is null. The choice decides both the value's type
// and its picture, and with neither set valueOf would follow a null member pointer.
struct VehicleColumn {
    Column col;
    TotalInt whole = nullptr;
    TotalDec amount = nullptr;
};

// The columns differ, ten for vessels and twelve otherwise, but the last six are the fuel columns
// in both, and vehicleLayout counts back from the end to find them. Widths stay 0 until the layout
// shares out the page.
std::vector<VehicleColumn> vehicleValueColumns(bool vessel) {
    const auto h = [](std::initializer_list<const char*> lines) {
        QStringList out;
        for (const char* l : lines) out << QString::fromUtf8(l);
        return out;
    };
    std::vector<VehicleColumn> v;
    if (vessel) {
        // TONM, P_KR and ADV, which are tonne-kilometres, load and working hours for road
        // vehicles, carry the three running figures of a vessel here.
        v = {{{0, h({"Pilna", "eiga"})}, nullptr, &VehicleTotals::TONM},
             {{0, h({"Laisva", "eiga"})}, nullptr, &VehicleTotals::P_KR},
             {{0, h({"Manevra-", "vimas"})}, nullptr, &VehicleTotals::ADV},
             {{0, h({"Reisų", "sk."})}, &VehicleTotals::RS, nullptr}};
    } else {
        v = {{{0, h({"Bendra", "rida", "(km)"})}, &VehicleTotals::RIDA, nullptr},
             {{0, h({"Rida su", "kroviniu", "(km)"})}, &VehicleTotals::RIDA_KR, nullptr},
             {{0, h({"Pervežta", "krovinių", "(t)"})}, nullptr, &VehicleTotals::P_KR},
             {{0, h({"Iš viso", "tonkilo-", "metrų"})}, nullptr, &VehicleTotals::TONM},
             {{0, h({"Reisų", "sk."})}, &VehicleTotals::RS, nullptr},
             {{0, h({"Agregato", "darbo", "valandos"})}, nullptr, &VehicleTotals::ADV}};
    }
    for (TotalDec m : {&VehicleTotals::N1, &VehicleTotals::G1, &VehicleTotals::NUR1, &VehicleTotals::N2, &VehicleTotals::G2,
                       &VehicleTotals::NUR2})
        v.push_back({{0, {}}, nullptr, m});
    const QStringList fuel = {QStringLiteral("Pagal norm."), QStringLiteral("Sunaudota"), QStringLiteral("Nurašyta")};
    for (int i = 0; i < 6; ++i) v[v.size() - 6 + size_t(i)].col.head = {fuel[i % 3]};
    return v;
}

Layout vehicleLayout(const ReportSession& s, const StatementPeriod& p, const StatementKind& kind,
                     const VehicleTotals* const* cur) {
    const std::vector<VehicleColumn> values = vehicleValueColumns(kind.vessel);
    Columns c;
    c.cols = {{850, {QStringLiteral("Markė")}}, {500, {QStringLiteral("Inv. Nr.")}}, {650, {QStringLiteral("Valst. Nr.")}}};
    // Whole division leaves a remainder that the last column takes, so the widths still add up to
    // kWidth. Ten values give 8143 / 10 = 814 each and 553 for the holder; twelve give 678 and
    // 557.
    const int holder = 550, each = (kWidth - 2000 - holder) / int(values.size());
    for (const VehicleColumn& v : values) c.cols.push_back({each, v.col.head});
    c.cols.push_back({kWidth - 2000 - each * int(values.size()), {QStringLiteral("Mat."), QStringLiteral("atsak.")}});
    // The first fuel column: 3 + 10 - 6 = 7 for vessels, 3 + 12 - 6 = 9 otherwise.
    const int fuelAt = 3 + int(values.size()) - 6;
    c.groups = {{0, 3, kind.vessel ? QStringLiteral("Laivas") : QStringLiteral("Automobilis")},
                {fuelAt, fuelAt + 3, QStringLiteral("Skystas kuras")},
                {fuelAt + 3, fuelAt + 6, QStringLiteral("Dujinis kuras")}};
    const RuledTable t = c.table();

    Layout l;
    l.title = kind.title;
    l.landscape = true;
    l.pageHeader = pageHead(s, kind.pageTitle, p, c);

    // The member pointer is copied into the closure, not a reference to the column, because values
    // ends with this function while the layout goes on.
    const auto valueOf = [cur](const VehicleColumn& v) -> ValueFn {
        if (v.whole) return [cur, m = v.whole](const RunInfo&) { return Value((*cur)->*m); };
        return [cur, m = v.amount](const RunInfo&) { return Value((*cur)->*m); };
    };
    Band row = t.row(kRow, RuledTable::Rules::Grid);
    shrinking(t.cell(row, 0, [cur](const RunInfo&) { return Value((*cur)->MAR); }));
    t.cell(
        row, 1, [cur](const RunInfo&) { return Value(int64_t((*cur)->AUT_INV)); }, Qt::AlignRight, QStringLiteral("@n_7"));
    shrinking(t.cell(row, 2, [cur](const RunInfo&) { return Value((*cur)->VALN); }));
    for (size_t i = 0; i < values.size(); ++i)
        t.cell(row, 3 + int(i), valueOf(values[i]), Qt::AlignRight, values[i].whole ? kWhole : kAmount);
    t.cell(
        row, int(c.cols.size()) - 1, [cur](const RunInfo&) { return Value(int64_t((*cur)->MAT)); }, Qt::AlignRight,
        QStringLiteral("@n_7b"));
    l.details[0] = row;

    const auto totals = [&](Reset reset, ValueFn caption) {
        Band b = t.row(kRow, RuledTable::Rules::Grid);
        t.span(b, 0, 3, 0, std::move(caption), {20, 10, kRow - 20, kBold});
        for (size_t i = 0; i < values.size(); ++i) {
            const int col = 3 + int(i);
            b.elements.push_back(total(t.left(col) + 20, 10, t.right(col) - t.left(col) - 40, kRow - 20,
                                       values[i].whole ? kWhole : kAmount, Tally::Sum, reset, valueOf(values[i]), kBold));
        }
        return b;
    };
    Group group;
    // Rows of one AUT_GR have to arrive together, or the group would be totalled in pieces.
    group.key = [cur] { return Value((*cur)->AUT_GR); };
    group.footer = totals(Reset::Group, [cur](const RunInfo&) { return Value(groupTitle((*cur)->AUT_GR)); });
    l.groups = {group};
    Band grand = totals(Reset::Report, [](const RunInfo&) { return Value(QStringLiteral("Iš viso:")); });
    signature(grand, kRow + 250);
    l.summary = grand;
    return l;
}

// What the run refers to lives here: data, line, cur, out and walk stay in scope until runReport
// returns. cur itself does not move; the walk refills the record behind it.
rpt::RunResult linesStatement(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const StatementPeriod& p,
                              const StatementKind& kind, bool drivers) {
    StatementLines data;
    {
        Waiting wait;
        data = readStatementLines(ctx, p, drivers ? LineOrder::ByDriver : LineOrder::ByUnit);
        // Filtered before the walk is made, so its total() counts only lines that will be walked.
        if (kind.vessel) vesselsOnly(data);
    }
    IndicatorLine line;
    const IndicatorLine* cur = &line;
    StatementExport out(kind, p);
    // Driver statements pass no export, so out stays unopened and the close() after the walk finds
    // nothing to do.
    LineWalk walk(data, kind.vessel, drivers ? 45 : 35, 35, &line, drivers ? nullptr : &out);
    RunOptions o;
    o.perCycle = 500;
    o.afterWalk = [&out] { out.close(); };
    return runReport(host, walk, lineLayout(s, p, kind, drivers, &cur), o);
}

}  // namespace

// Five text headings, three by kind and four for fuel make twelve, which match the fields of
// StatementExport::line one by one.
QStringList departmentExportHeadings(bool vessel) {
    QStringList h = {QStringLiteral("Vairuotojas"), QStringLiteral("Struktūrinis padalinys"), QStringLiteral("Markė"),
                     QStringLiteral("Aut. inv. nr."), QStringLiteral("Aut. valst. nr.")};
    if (vessel) h << QStringLiteral("Pilna eiga") << QStringLiteral("Laisva eiga") << QStringLiteral("Manevravimas");
    else h << QStringLiteral("Bendra rida km") << QStringLiteral("Viso tonkilometrių") << QStringLiteral("Agregato darbo val.");
    h << QStringLiteral("Skystas kuras pagal normas") << QStringLiteral("Skystas kuras gautas")
      << QStringLiteral("Dujinis kuras pagal normas") << QStringLiteral("Dujinis kuras gautas");
    return h;
}

rpt::RunResult departmentStatement(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const StatementPeriod& p,
                                   const StatementKind& kind) {
    return linesStatement(ctx, host, s, p, kind, false);
}

rpt::RunResult driverStatement(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const StatementPeriod& p) {
    return linesStatement(ctx, host, s, p, zin14_r_kind(), true);
}

rpt::RunResult vehicleStatement(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const StatementPeriod& p,
                                const StatementKind& kind) {
    std::vector<VehicleTotals> rows;
    {
        Waiting wait;
        rows = vehicleTotals(ctx, p, kind.vessel);
    }
    // Null until the walk reaches its first row, which is why vehicleLayout reads it only inside
    // closures. From then on it points at the walk's own row, without a copy.
    const VehicleTotals* cur = nullptr;
    ListWalk<VehicleTotals> walk(std::move(rows), [&cur](Engine& e, const VehicleTotals& r) {
        cur = &r;
        e.detail(0);
    });
    RunOptions o;
    o.tellEmpty = true;
    return runReport(host, walk, vehicleLayout(s, p, kind, &cur), o);
}

}  // namespace fleet
