/*
 * Prints three papers on safety training from the participant rows: the protocol of one training,
 * the same form for rows picked by a filter, and a plain register. Each entry point opens its
 * tables, reads its rows into memory and gives them to runRows(), which prints them and writes an
 * export line for each. The layout does not hold the row's values; its cells read them from one
 * shared Row, which the walk refills before each detail line, so that Row must outlive the run.
 * The filter is kept for the whole program and is reset after the walk of the print that uses it.
 */
#include "hr/staff/training_prints.h"

#include "dialogs/helpers.h"
#include "dialogs/values.h"
#include "forms/form_core.h"
#include "hr/staff/qualification.h"
#include "refs/pavad.h"
#include "report/export.h"
#include "report/ruled_table.h"
#include "storage/errors.h"
#include "storage/lookups.h"
#include "tables/employees.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

namespace hr::staff {

namespace {

using namespace rpt;

const QString kProtocolTitle = QStringLiteral("ATESTAVIMO DARBUOTOJŲ SAUGOS IR SVEIKATOS KLAUSIMAIS PROTOKOLAS");
// Must match, in number and order, the eight values ParticipantWalk::print() writes to each export
// line.
const QStringList kExportCaptions = {QStringLiteral("Eil.Nr."),         QStringLiteral("Tab. nr."),
                                     QStringLiteral("Vardas, pavardė"), QStringLiteral("Pareigos"),
                                     QStringLiteral("Asmens kodas"),    QStringLiteral("Padalinys"),
                                     QStringLiteral("Mokymo data"),     QStringLiteral("Sekančio mokymo data")};

FontSpec times(double pt, bool bold = false) { return font(QStringLiteral("Times New Roman"), pt, bold); }
QString dotted(int32_t d) { return fm::dateText(d, QStringLiteral("@d10.")); }
// Prints a personal code with its leading zeros, which the stored number cannot hold: 5 becomes
// 00000000005. Zero means no code and prints as blank. The export line does not use this and
// writes the bare number.
QString code11(const st::Decimal& v) {
    return v.isZero() ? QString() : QStringLiteral("%1").arg(qlonglong(v.toInt()), 11, 10, QLatin1Char('0'));
}

// The row being printed and what is worked out for it.
struct Row {
    // A copy of the participant's record. The layout's cells reach it through a pointer to the Row
    // and read it only while a line is being printed.
    db::DSSASM_Rec p{};
    int number = 0;
    // Names looked up from the record's codes; the walk has to set them together with `p`, or a
    // line would show the previous person's.
    QString position, unit;
};

// The commission of a training as the protocol names it.
struct Commission {
    QString line;  // EILUTE
    // A seat nobody holds is a single space and not an empty string, here and in `members`.
    QString chairman, members[3];
    // Tells whether the seat is taken. The page footer goes by this, as the text of an empty seat
    // is a space and does not show it.
    bool member[3] = {false, false, false};
};

// Position and name joined by a space. That space is there even when both are missing, so the test
// looks at the trimmed text.
QString person(st::Context& ctx, int position, int tn) {
    const QString text = app::rclip(refs::PAVADIN2(ctx, 33, position)) + QLatin1Char(' ') + app::rclip(ZM01_PVT(ctx, tn));
    return text.trimmed().isEmpty() ? QStringLiteral(" ") : text;
}

Commission commissionOf(st::Context& ctx, const QString& company, const db::DSSMOK_Rec& t) {
    Commission c;
    c.line = QStringLiteral("Atestacijos komisija, paskirta ") + app::rclip(company) +
             QStringLiteral(" generalinio direktoriaus ") + dotted(t.IS_DATA) + QStringLiteral(" įsakymu Nr. ") +
             app::rclip(t.IS_NR.str()) + QStringLiteral(", kurios");
    // The employee number decides, not the position: a position code with no number beside it
    // prints nothing.
    c.chairman = t.PIRMIN ? person(ctx, t.PIRMIN_PAR, t.PIRMIN) : QStringLiteral(" ");
    // The numbers and the positions are parallel: index 0 to 2 is the same member in both arrays,
    // in `members` and in `member`.
    const int16_t tn[3] = {t.NAR1, t.NAR2, t.NAR3};
    const int16_t par[3] = {t.NAR1_PAR, t.NAR2_PAR, t.NAR3_PAR};
    for (int i = 0; i < 3; ++i) {
        c.member[i] = tn[i] != 0;
        c.members[i] = tn[i] ? person(ctx, par[i], tn[i]) : QStringLiteral(" ");
    }
    return c;
}

// The protocol's layout; `commission` null for the menu's form (its
// commission and signatures hidden, the date the page's first row's).
Layout protocolLayout(const QString& company, int32_t protocolDate, const Commission* commission, const Row* cur) {
    Layout l;
    l.title = kTrainingPrintTitle;
    l.marginLeft = 250;
    l.marginTop = 400;
    Band h;
    const Qt::Alignment mid = Qt::AlignHCenter;
    h.elements.push_back(text(0, 0, 8000, 230, app::rclip(company), times(12, true), mid));
    h.elements.push_back(text(0, 250, 8000, 230, kProtocolTitle, times(12, true), mid));
    // The layout is built before any row is loaded. A training's date is known by then and can be
    // fixed text, while without a commission the date must be a field that reads the current row
    // when the header is printed.
    if (commission) h.elements.push_back(text(0, 500, 8000, 200, dotted(protocolDate), times(10), mid));
    else
        h.elements.push_back(field(
            0, 500, 8000, 200, QString(), [cur](const RunInfo&) { return Value(dotted(cur->p.MOK_DAT)); }, times(10), mid));
    h.elements.push_back(text(0, 750, 8000, 230, QStringLiteral("„Darbuotojų sauga ir sveikata“ neformalaus mokymo programa"),
                              times(12, true), mid));
    h.elements.push_back(line(1550, 990, 4900, 0, 5));
    h.elements.push_back(
        text(0, 1000, 8000, 120, QStringLiteral("(Mokymo programos pavadinimas, valstybinis kodas)"), times(6), mid));
    // Where the table head begins. The commission block takes the space from 1200, so with it the
    // head moves down to 2550.
    int top = 1200;
    if (commission) {
        // The order's sentence carries the company's name and may not fit on one line, so this
        // element is allowed to wrap.
        Element e = text(0, 1200, 8000, 200, commission->line, times(10));
        e.multiline = true;
        h.elements.push_back(e);
        h.elements.push_back(text(0, 1450, 1000, 200, QStringLiteral("pirmininkas:"), times(10)));
        h.elements.push_back(text(1000, 1450, 7000, 200, commission->chairman, times(10)));
        h.elements.push_back(text(0, 1650, 1000, 200, QStringLiteral("nariai:"), times(10)));
        for (int i = 0; i < 3; ++i)
            h.elements.push_back(text(1000, 1650 + 200 * i, 7000, 200, commission->members[i], times(10)));
        h.elements.push_back(text(0, 2300, 4000, 200, QStringLiteral("atestuojamųjų žinias įvertino:"), times(10)));
        top = 2550;
    }
    // Eight edges make seven columns, numbered 0 to 6 in the cells below. Column 1, for example,
    // runs from 510 to 2427.
    const RuledTable t({0, 510, 2427, 3427, 4344, 5708, 6854, 8000}, {20, 20, 150, times(9, true), mid},
                       {30, 30, 190, times(10)});
    // head() both adds its elements to the band and returns the height it took, so the band's
    // height is known only after this call.
    h.height = top + t.head(h, top, 500, 250, {{3, 5, QStringLiteral("Vertinimo rezultatas (balais)")}},
                            {QStringLiteral("Eil. nr."), QStringLiteral("Vardas, pavardė"), QStringLiteral("Asmens kodas"),
                             QStringLiteral("Teorija"), QStringLiteral("Praktika (jei numatyta)"),
                             QStringLiteral("Atestacijos\nkomisijos\nsprendimas"), QStringLiteral("Atestuojamojo\nparašas")});
    // The band is copied into the layout, so anything added to `h` after this line would not be
    // printed.
    l.pageHeader = h;
    Band d = t.row(250);
    t.cell(
        d, 0, [cur](const RunInfo&) { return Value(QString::number(cur->number)); }, mid);
    t.cell(d, 1, [cur](const RunInfo&) { return Value(cur->p.PVT.str()); });
    t.cell(
        d, 2, [cur](const RunInfo&) { return Value(code11(cur->p.ASM_KOD.value())); }, mid);
    // A mark of 0 means none was given and leaves the cell blank.
    t.cell(
        d, 3, [cur](const RunInfo&) { return Value(cur->p.BALAS ? QString::number(cur->p.BALAS) : QString()); }, mid);
    t.cell(
        d, 4, [](const RunInfo&) { return Value(QStringLiteral("-")); }, mid);
    t.cell(
        d, 5, [](const RunInfo&) { return Value(QStringLiteral("Atestuotas")); }, mid);
    l.details[0] = d;
    if (commission) {
        // The signatures of every page: the chairman, and each member set.
        Band f;
        // Draws one signature block with its top at `y`: the label, the person, the line to sign
        // on and the small caption under it.
        auto signature = [&f, mid](int y, const QString& label, const QString& who) {
            f.elements.push_back(text(0, y, 1000, 200, label, times(10)));
            f.elements.push_back(text(1000, y, 5500, 200, who, times(10)));
            f.elements.push_back(line(1000, y + 200, 5500, 0, 5));
            f.elements.push_back(
                text(1000, y + 210, 5500, 120, QStringLiteral("(pareigos, vardas, pavardė, parašas)"), times(6), mid));
        };
        signature(0, QStringLiteral("pirmininkas:"), commission->chairman);
        // Each member has a fixed place, at 417, 834 or 1251. An empty seat leaves a gap and does
        // not pull the next one up: if only the third is set, that block is still at 1251.
        for (int i = 0; i < 3; ++i)
            if (commission->member[i]) signature(417 * (i + 1), QStringLiteral("narys:"), commission->members[i]);
        // The footer keeps this height however many members sign, so the space left for rows is
        // the same on each page.
        f.height = 2583;
        l.pageFooter = f;
    }
    return l;
}

// The participants' register: one ruled list, no signatures.
Layout registerLayout(const Row* cur) {
    // Built once, before the first row, from fixed captions and from cells that read the shared
    // Row. It has no page footer.
    Layout l;
    l.title = kTrainingPrintTitle;
    l.marginLeft = 250;
    Band h;
    h.elements.push_back(text(0, 0, 8000, 230, kProtocolTitle, times(12, true), Qt::AlignHCenter));
    const RuledTable t({0, 510, 2010, 3927, 4844, 6094, 7010, 8000}, {20, 30, 190, times(9, true), Qt::AlignHCenter},
                       {30, 30, 190, times(10)});
    // The title takes the first 300 units; the head starts below it and its own height is added.
    h.height = 300 + t.head(h, 300, 250,
                            {QStringLiteral("Tab. nr."), QStringLiteral("Vardas, pavardė"), QStringLiteral("Pareigos"),
                             QStringLiteral("Asmens kodas"), QStringLiteral("Padalinys"), QStringLiteral("Mokymo data"),
                             QStringLiteral("Kitas mokymas")});
    l.pageHeader = h;
    Band d = t.row(250);
    t.cell(
        d, 0, [cur](const RunInfo&) { return Value(cur->p.TN ? QString::number(cur->p.TN) : QString()); }, Qt::AlignRight);
    t.cell(d, 1, [cur](const RunInfo&) { return Value(cur->p.PVT.str()); });
    t.cell(d, 2, [cur](const RunInfo&) { return Value(cur->position); });
    t.cell(d, 3, [cur](const RunInfo&) { return Value(code11(cur->p.ASM_KOD.value())); });
    t.cell(d, 4, [cur](const RunInfo&) { return Value(cur->unit); });
    t.cell(d, 5, [cur](const RunInfo&) { return Value(dotted(cur->p.MOK_DAT)); });
    t.cell(d, 6, [cur](const RunInfo&) { return Value(dotted(cur->p.SMOK_DAT)); });
    l.details[0] = d;
    return l;
}

// The rows of a print read at once, each with its names, and its export
// line written as it is printed.
class ParticipantWalk : public Walk {
public:
    // Takes the rows over, but only refers to `cur` and `out`. Both belong to runRows() and must
    // live until the report has ended.
    ParticipantWalk(st::Context& ctx, std::vector<db::DSSASM_Rec> rows, Row* cur, ExportRun& out, int exportUnit)
        : ctx_(ctx), rows_(std::move(rows)), cur_(cur), out_(out), exportUnit_(exportUnit) {}
    // False for an empty list, so print() is not called on a row that does not exist.
    bool first() override {
        i_ = 0;
        return !rows_.empty();
    }
    // Moves on first and tests after, so it returns false once the last row has been printed.
    bool next() override { return ++i_ < rows_.size(); }
    void print(Engine& e) override {
        // The whole Row must be filled before detail() at the end, because that call makes the
        // layout's cells read it.
        cur_->p = rows_[i_];
        // The number follows the place in the list from 1, and so runs on across pages.
        cur_->number = int(i_) + 1;
        cur_->position = app::rclip(refs::PAVADIN2(ctx_, 33, cur_->p.PAR));
        cur_->unit = app::rclip(refs::PAVADIN2(ctx_, 2, cur_->p.ST));
        // A negative `exportUnit_` means each line names its own row's unit; otherwise every line
        // names the unit passed for the run.
        const int exportUnit = exportUnit_ < 0 ? int(cur_->p.ST) : exportUnit_;
        out_.line({QString::number(cur_->number), QString::number(cur_->p.TN), cur_->p.PVT.str(), cur_->position,
                   QString::number(qlonglong(cur_->p.ASM_KOD.value().toInt())), app::rclip(refs::PAVADIN2(ctx_, 2, exportUnit)),
                   dotted(cur_->p.MOK_DAT), dotted(cur_->p.SMOK_DAT)});
        e.detail(0);
    }
    int64_t total() const override { return int64_t(rows_.size()); }

private:
    st::Context& ctx_;
    std::vector<db::DSSASM_Rec> rows_;
    Row* cur_;
    ExportRun& out_;
    int exportUnit_;
    size_t i_ = 0;
};

// The participant rows of key `key` from the buffer's values while `keep`
// holds (-1: every row as stored).
std::vector<db::DSSASM_Rec> readRows(st::Context& ctx, int key, const std::function<bool(const db::DSSASM_Rec&)>& keep,
                                     const std::function<bool(const db::DSSASM_Rec&)>& take) {
    auto& a = ctx.table<db::DSSASM>();
    std::vector<db::DSSASM_Rec> out;
    // With a key, the read starts at the key values in the table's buffer, so the caller must have
    // filled them in before the call.
    if (key < 0) a.set(-1);
    else a.setFrom(key);
    while (a.next()) {
        // `keep` ends the read at the first row it refuses, which is right only while the wanted
        // rows lie together in the key's order. `take` merely skips a row and reads on. Either may
        // be empty, and then it lets everything through.
        if (keep && !keep(a.rec)) break;
        if (!take || take(a.rec)) out.push_back(a.rec);
    }
    // Running out of rows is the normal end. Any other error brings a warning, but the rows read
    // up to then are still returned and printed.
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx, 35, QStringLiteral("DSSASM"));
    ctx.error().clear();
    return out;
}

// The common run of all three prints. `layout` is a plain function pointer, so the lambdas given
// to it cannot capture; what they need comes through `arg`, which must stay valid until the layout
// is built at the end of this function.
RunResult runRows(st::Context& ctx, Host& host, std::vector<db::DSSASM_Rec> rows, Layout (*layout)(const Row*, const void*),
                  const void* arg, int exportUnit, int perCycle, const std::function<void()>& printed = {}) {
    ExportRun out;
    // The export opens with the title, two blank lines and the captions; the walk adds the rows
    // after them.
    out.line({kProtocolTitle});
    out.line({QStringLiteral(" ")});
    out.line({QStringLiteral(" ")});
    out.line(kExportCaptions);
    // The names beside the codes: each list read once for the run.
    st::LookupCache names;
    // Declared after the cache, so the scope ends before the cache it uses is destroyed.
    st::LookupScope armed(ctx, names);
    Row cur;
    ParticipantWalk walk(ctx, std::move(rows), &cur, out, exportUnit);
    RunOptions o;
    o.perCycle = perCycle;
    // Runs once the walk is over: the export is committed first, and only then comes the caller's
    // own step.
    o.afterWalk = [&out, printed] {
        out.commit();
        if (printed) printed();
    };
    // At this point `cur` is still blank. The layout takes only its address, and the walk puts the
    // first row into it later.
    return runReport(host, walk, layout(&cur, arg), o);
}

}  // namespace

ProtocolFilter& protocolFilter() {
    // One object for the whole run of the program, shared by the filter window and the print.
    // Callers get a reference and change it directly.
    static ProtocolFilter f;
    return f;
}

// Prints the protocol of one training: its participants in the table, its commission in the header
// and in the signatures.
RunResult DSSMOK_R(st::Context& ctx, Host& host, const QString& company, const db::DSSMOK_Rec& training) {
    ui::TableUses uses{ctx.table<db::DSSASM>(), ctx.table<db::ZM01D>(), {ctx.table<db::PAVAD>(), 0}};
    if (!uses.ok()) return {};
    auto& a = ctx.table<db::DSSASM>();
    // The buffer is emptied before the key is set, so that no value left from an earlier read
    // takes part in the search.
    a.clear();
    a.rec.ID = training.ID.value();
    const int32_t id = training.ID;
    // A cleared training has no participants of its own.
    std::vector<db::DSSASM_Rec> rows;
    // The rows of one training lie together under ID_KEY, so the read stops at the first row with
    // another ID. With an ID of 0 nothing is read and the protocol is run with an empty list.
    if (id != 0) rows = readRows(ctx, db::DSSASM::ID_KEY, [id](const db::DSSASM_Rec& r) { return r.ID == id; }, {});
    struct Arg {
        QString company;
        int32_t date;
        Commission commission;
    } arg{company, training.PROT_DAT, commissionOf(ctx, company, training)};
    auto layout = [](const Row* cur, const void* p) {
        const Arg* a = static_cast<const Arg*>(p);
        return protocolLayout(a->company, a->date, &a->commission, cur);
    };
    return runRows(ctx, host, std::move(rows), layout, &arg, -1, 25);
}

RunResult DSS_MOKYMAI_R(st::Context& ctx, Host& host, const QString& company) {
    ui::TableUses uses{ctx.table<db::DSSASM>(), {ctx.table<db::PAVAD>(), 0}};
    if (!uses.ok()) return {};
    // A copy, since the kept filter is reset during runRows() while the unit is still needed here
    // for the read and the export.
    const ProtocolFilter f = protocolFilter();
    auto& a = ctx.table<db::DSSASM>();
    a.clear();
    // Sets the lowest key to start from. For unit 12 that is 12 with the smallest date and number,
    // so its first row is found; with no unit chosen the smallest value starts the read at the top
    // of the key.
    a.rec.ST = f.unit ? f.unit : INT16_MIN;
    a.rec.SMOK_DAT = INT32_MIN;
    a.rec.TN = INT16_MIN;
    // A unit of 0 keeps every row; otherwise the read ends at the first row of another unit. The
    // date only skips rows: when it is set, those with an earlier next training are left out, and
    // 0 takes them all.
    std::vector<db::DSSASM_Rec> rows = readRows(
        ctx, db::DSSASM::ST_KEY, [f](const db::DSSASM_Rec& r) { return f.unit == 0 || r.ST == f.unit; },
        [f](const db::DSSASM_Rec& r) { return f.nextFrom == 0 || r.SMOK_DAT >= f.nextFrom; });
    // No commission is passed, which gives the form without signatures and with the date taken
    // from the rows; the 0 in the date's place is then never printed.
    auto layout = [](const Row* cur, const void* p) { return protocolLayout(*static_cast<const QString*>(p), 0, nullptr, cur); };
    // The last argument runs after the export is committed and empties the kept filter, so the
    // window opens blank the next time.
    return runRows(ctx, host, std::move(rows), layout, &company, f.unit, 25, [] { protocolFilter() = ProtocolFilter{}; });
}

// Every participant in stored order, with no key and no conditions. The table is not opened here,
// so the caller must hold it open, as DSSASM_R does.
std::vector<db::DSSASM_Rec> allParticipants(st::Context& ctx) { return readRows(ctx, -1, {}, {}); }

RunResult DSSASM_R(st::Context& ctx, Host& host) {
    ui::TableUses uses{ctx.table<db::DSSASM>(), {ctx.table<db::PAVAD>(), 0}};
    if (!uses.ok()) return {};
    std::vector<db::DSSASM_Rec> rows = allParticipants(ctx);
    // The register's layout needs nothing besides the current row, so the argument is ignored and
    // null is passed for it.
    auto layout = [](const Row* cur, const void*) { return registerLayout(cur); };
    return runRows(ctx, host, std::move(rows), layout, nullptr, -1, 1000);
}

}  // namespace hr::staff
