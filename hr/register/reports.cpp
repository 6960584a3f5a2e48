/*
 * Builds and runs two printed reports about one employee: the list of family members and the
 * record card. The family report reads as it prints: its walk puts each member into a shared row,
 * and the layout's functions fetch the values from that row through a pointer. The card first
 * gathers all its data into one structure, puts the fixed texts straight into the bands, and uses
 * shared buffers just for the repeating career and vacation lines. In both, the buffers are locals
 * of the entry function, so they outlive the run, and they must be filled before the band that
 * shows them is printed.
 */
#include "hr/register/reports.h"

#include "dialogs/values.h"
#include "forms/form_core.h"
#include "hr/register/card_rows.h"
#include "report/ruled_table.h"
#include "storage/errors.h"
#include "tables/employees.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

namespace hr::reg {

namespace {

using namespace rpt;

const FontSpec kBody = font(QStringLiteral("Times New Roman"), 10);
const FontSpec kBold = font(QStringLiteral("Times New Roman"), 10, true);
const FontSpec kTitle = font(QStringLiteral("Times New Roman"), 12, true);

// One printed line: the member with the employee it belongs to. The page header reads the employee
// part and the detail band the member part.
struct FamilyRow {
    db::SEIMA_Rec member;
    db::ZM01D_Rec employee;
};

// Builds the bands before any record is read. The functions keep the pointer `cur`, not the
// values, so the row has to exist for the whole run and shows whatever the walk stored last.
Layout familyLayout(const ReportSession& s, const FamilyRow* cur, QTime started) {
    Layout l;
    l.title = kFamilyTitle;
    Band h;
    int y = 0;
    for (int i = 0; i < 3; ++i) {
        // An empty company line still takes its 180 of height, so the others keep their places at
        // 0, 180 and 360.
        if (!s.company[i].isEmpty()) h.elements.push_back(text(0, y, 4500, 180, s.company[i], kBody));
        y += 180;
    }
    // The page number is known only while printing, so this is a field with a function and not a
    // fixed text.
    h.elements.push_back(field(
        5000, 0, 2200, 180, QString(),
        [](const RunInfo& i) { return Value(QStringLiteral("Puslapio Nr.: ") + QString::number(i.page)); }, kBody,
        Qt::AlignRight));
    // The date and time are copied into their functions, so each page shows the same moment
    // however long the run takes.
    const QDate day = s.printed.date();
    h.elements.push_back(field(
        5000, 180, 2200, 180, QStringLiteral("@d10-"), [day](const RunInfo&) { return Value(day); }, kBody, Qt::AlignRight));
    h.elements.push_back(field(
        5000, 360, 2200, 180, QStringLiteral("@t1"), [started](const RunInfo&) { return Value(started); }, kBody,
        Qt::AlignRight));
    h.elements.push_back(text(0, 700, 7200, 260, QStringLiteral("ŠEIMOS NARIŲ SUDĖTIS"), kTitle, Qt::AlignHCenter));
    h.elements.push_back(text(0, 1050, 1200, 200, QStringLiteral("Darbuotojas:"), kBody));
    h.elements.push_back(field(
        1200, 1050, 600, 200, QStringLiteral("@n_5B"), [cur](const RunInfo&) { return Value(int64_t(cur->employee.TN)); }, kBody,
        Qt::AlignRight));
    h.elements.push_back(field(
        1900, 1050, 4000, 200, QStringLiteral("@s35"), [cur](const RunInfo&) { return Value(cur->employee.PVT.str()); }, kBold));
    const int top = 1350;
    // The values stand 40 in from a column's left edge and 60 from its right.
    const RuledTable t({0, 3000, 4600, 5800, 7200}, {40, 30, 200, kBold, Qt::AlignHCenter},
                       {40, 20, 200, kBody, Qt::AlignLeft, 60}, 10);
    // The header's height is the table's top, 1350, plus what the heading row reports. The band is
    // copied into the layout below, so everything has to be added to it before that.
    h.height = top + t.head(h, top, 250,
                            {QStringLiteral("Pavardė, Vardas"), QStringLiteral("Giminystės ryšys"), QStringLiteral("Gimimo data"),
                             QStringLiteral("Asmens kodas")});
    l.pageHeader = h;
    Band d = t.row(230);
    t.cell(
        d, 0, [cur](const RunInfo&) { return Value(cur->member.SN.str()); }, Qt::AlignLeft, QStringLiteral("@s40"));
    t.cell(
        d, 1, [cur](const RunInfo&) { return Value(GIM_RYS(cur->member.GR.str())); }, Qt::AlignHCenter, QStringLiteral("@s15"));
    t.cell(
        d, 2, [cur](const RunInfo&) { return Value(int64_t(cur->member.GM.value())); }, Qt::AlignHCenter,
        QStringLiteral("@d10-b"));
    t.cell(
        d, 3, [cur](const RunInfo&) { return Value(cur->member.ASM_KOD.str()); }, Qt::AlignLeft, QStringLiteral("@s11"));
    l.details[0] = d;
    return l;
}

// Reads the members of one employee in key order and stops at the first record of another
// employee. The row it fills belongs to the caller.
class FamilyWalk : public Walk {
public:
    FamilyWalk(st::Context& ctx, int tn, FamilyRow* cur) : ctx_(ctx), tn_(tn), cur_(cur) {}
    bool first() override {
        auto& s = ctx_.table<db::SEIMA>();
        s.clear();
        // Reading starts at the employee's place in the key. The number has to fit 16 bits here,
        // because next() compares the record with the full tn_.
        s.rec.TN = int16_t(tn_);
        s.setFrom(db::SEIMA::TN_KEY);
        // The first record goes through the same checks as the later ones, so an employee without
        // members ends the walk at once.
        return next();
    }
    bool next() override {
        auto& s = ctx_.table<db::SEIMA>();
        // The key runs on into the next employee's members, so a changed number ends the list just
        // as the end of the table does.
        if (!s.next() || s.rec.TN != tn_) {
            // Running out of records is the normal end; only another error code brings the
            // warning. The error is cleared either way, so that code after the walk does not take
            // it for its own.
            if (ctx_.errorCode() != 0 && ctx_.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx_, 35, QStringLiteral("ZM01D"));
            ctx_.error().clear();
            return false;
        }
        cur_->member = s.rec;
        auto& z = ctx_.table<db::ZM01D>();
        z.clear();
        z.rec.TN = s.rec.TN.value();
        // A missing employee does not stop the report: the record is cleared, and the header
        // prints from an empty one instead of the data of an earlier read.
        if (!z.get(db::ZM01D::TN_KEY)) {
            z.clear();
            ctx_.error().clear();
        }
        cur_->employee = z.rec;
        return true;
    }
    void print(Engine& e) override { e.detail(0); }
    // A fixed figure, not a count of the members.
    int64_t total() const override { return 500; }

private:
    st::Context& ctx_;
    int tn_;
    FamilyRow* cur_;
};

}  // namespace

RunResult SEIMA_R(st::Context& ctx, Host& host, const ReportSession& s, int tn) {
    ui::TableUse useSeima(ctx.table<db::SEIMA>());
    ui::TableUse useZm(ctx.table<db::ZM01D>());
    // Declared before the walk and the layout because both keep its address until runReport
    // returns.
    FamilyRow cur{};
    FamilyWalk walk(ctx, tn, &cur);
    RunOptions o;
    o.perCycle = 25;
    o.tellEmpty = true;
    return runReport(host, walk, familyLayout(s, &cur, s.printed.time()), o);
}

}  // namespace hr::reg

// ---------------------------------------------------------------- the record card

#include "dialogs/helpers.h"
#include "hr/calendar/atost.h"
#include "tables/absence.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/worktime.h"

#include <QImage>

namespace hr::reg {

namespace {

QString isoDate(int32_t d) { return fm::dateText(d, QStringLiteral("@d10-")); }
// Zero counts as not filled in and gives an empty text. Otherwise zeros are added in front up to
// the width: 1234 with 8 digits gives 00001234. A longer number is not cut.
QString padded(int64_t v, int digits) { return v == 0 ? QString() : QStringLiteral("%1").arg(v, digits, 10, QLatin1Char('0')); }

// One HR order as printed. The default values make the blank line used to fill up the table.
struct CareerLine {
    int32_t from = 0;
    QString unit, position, number;
};
// The days stand in either `annual` or `other` and again in `total`; the column left at 0 prints
// empty.
struct VacationLine {
    int annual = 0, other = 0, total = 0;
    QString period, first, last, basis;
};

// Everything the card prints, read before the first page.
struct CardData {
    db::ZM01D_Rec z{};
    db::PAPILD_Rec papild{};
    db::ARMIJA_Rec army{};
    QString company, given, surname, nationality, level, school, speciality, qualification, marital, rank, fitness, militarySpec;
    QString spouseName, spouseBirth;
    // The two arrays go together by index, one pair for each child row of the form. Unused pairs
    // stay empty and print as blank rows.
    QString childWord[5], childText[5];
    // Stays null when there is no picture or it cannot be decoded; the first page then leaves the
    // picture out.
    std::shared_ptr<const QImage> photo;
    std::vector<CareerLine> career;
    std::vector<VacationLine> vacations;
    QString item25a, item25b;
};

// Copies the employee's first record in key 0 to `out`. Without one, `out` gets a cleared record,
// so a caller may ignore the result and print blanks. The table's record needs a TN field.
template <typename D>
bool firstOf(st::Context& ctx, int tn, typename D::Rec* out) {
    auto& t = ctx.table<D>();
    t.clear();
    t.rec.TN = tn;
    t.setFrom(0);
    // next() also succeeds on the record of a following employee, so the number has to be compared
    // as well.
    const bool found = t.next() && t.rec.TN == tn;
    ctx.error().clear();
    // The buffer may now hold another employee's record; without clearing it, that person's data
    // would be copied to the card.
    if (!found) t.clear();
    *out = *reinterpret_cast<const typename D::Rec*>(t.buffer());
    return found;
}

// Reads everything for the card in one pass, so the layout works from plain values. Each block
// positions its own table, reads while the number matches and then clears the error, since
// reaching the end of a table or finding no record is normal here.
CardData gather(st::Context& ctx, const ReportSession& s, const db::ZM01D_Rec& z) {
    CardData d;
    d.z = z;
    const int tn = z.TN;
    QStringList company;
    for (const QString& c : s.company) company << app::rclip(c);
    // Trimming takes off the spaces that empty first or last company lines leave after the join;
    // the result is cut to 120 characters.
    d.company = company.join(QLatin1Char(' ')).trimmed().left(120);
    firstOf<db::PAPILD>(ctx, tn, &d.papild);
    // Has to come before the rank and fitness below, which are looked up from the codes in this
    // record.
    firstOf<db::ARMIJA>(ctx, tn, &d.army);
    d.given = dlg::ZMOGUS(z.PVT.str(), 2);
    d.surname = dlg::ZMOGUS(z.PVT.str(), 1);
    // The number given to PAVADIN picks the list the code is looked up in; list 31 serves both the
    // civil and the military speciality.
    d.nationality = dlg::PAVADIN(ctx, 34, z.TA);
    d.level = KOR_R_F1(z.ISM.str());
    d.school = dlg::PAVADIN(ctx, 36, z.MOK_IST);
    d.speciality = dlg::PAVADIN(ctx, 31, z.SPEC);
    d.qualification = dlg::PAVADIN(ctx, 35, z.KVAL);
    d.marital = KOR_R_F2(z.SPD.str());
    d.rank = dlg::PAVADIN(ctx, 60, d.army.KL);
    d.fitness = KOR_R_F4(d.army.RIK.str());
    d.militarySpec = dlg::PAVADIN(ctx, 31, z.KSK);
    // The photo of the first page.
    {
        auto& p = ctx.table<db::PAVEIKSL>();
        p.clear();
        p.rec.TN = int16_t(tn);
        if (p.get(db::PAVEIKSL::TN_KEY)) {
            QImage img;
            // Data that does not decode as a picture is passed over without a message, and the
            // card prints without a photo.
            if (img.loadFromData(p.blob(0))) d.photo = std::make_shared<QImage>(img);
        }
        ctx.error().clear();
    }
    // Family: the spouse, and at most five children; reading stops at the sixth.
    {
        auto& f = ctx.table<db::SEIMA>();
        f.clear();
        f.rec.TN = int16_t(tn);
        f.setFrom(db::SEIMA::TN_KEY);
        int children = 0;
        while (f.next() && f.rec.TN == tn) {
            const QString gr = f.rec.GR.str().trimmed();
            // Relations 1 and 2 are the spouse and take no child row. If there are several such
            // records, the last one read is printed.
            if (gr == QLatin1String("1") || gr == QLatin1String("2")) {
                d.spouseBirth = app::shortDate(f.rec.GM);
                d.spouseName = f.rec.SN.str().left(35);
                continue;
            }
            // The count is raised before the test, so `k` below runs from 0 to 4 and never passes
            // the end of the five-element arrays.
            if (++children == 6) break;
            const int k = children - 1;
            // Any relation other than 3 or 4 that gets here still takes a row, with its word left
            // empty.
            d.childWord[k] = gr == QLatin1String("3")   ? QStringLiteral("Sūnus")
                             : gr == QLatin1String("4") ? QStringLiteral("Duktė")
                                                        : QString();
            d.childText[k] = (app::rclip(f.rec.SN.str()) + QLatin1Char(' ') + app::shortDate(f.rec.GM)).left(35);
        }
        ctx.error().clear();
    }
    // Career: the HR orders; the dismissal point of the last one with a date.
    int point = 0;
    {
        auto& o = ctx.table<db::PASKYR>();
        o.clear();
        o.rec.TN = int16_t(tn);
        o.setFrom(db::PASKYR::TN_KEY);
        while (o.next() && o.rec.TN == tn) {
            d.career.push_back(
                {o.rec.SUTDATA, dlg::PAVADIN(ctx, 2, o.rec.ST), dlg::PAVADIN(ctx, 33, o.rec.PAR), o.rec.IN_.str()});
            // Later orders without a date leave the value alone: with orders dated no, yes, no,
            // the point of the second one is kept. It stays 0 when no order has a date.
            if (o.rec.ATDAT != 0) point = o.rec.ATL_SPD;
        }
        ctx.error().clear();
    }
    // Vacations, with their holidays left out unless the type is 3.
    {
        auto& a = ctx.table<db::ATOST>();
        a.clear();
        a.rec.TN = int16_t(tn);
        a.setFrom(db::ATOST::TN_KEY);
        // The rows are collected first and worked out afterwards, so the lookups made for each
        // line cannot disturb the position of this read.
        std::vector<db::ATOST_Rec> rows;
        while (a.next() && a.rec.TN == tn) rows.push_back(a.rec);
        ctx.error().clear();
        for (const db::ATOST_Rec& v : rows) {
            VacationLine l;
            // Both end days count: for type 3, from day 100 to day 113 gives 14 days. Other types
            // leave the holidays to daysWithoutHolidays.
            const int days = v.TIPAS == 3 ? int(v.APB - v.APR + 1) : daysWithoutHolidays(ctx, v.APR, v.APB);
            auto& t = ctx.table<db::ATOIST>();
            t.clear();
            t.rec.ID = v.TIPAS.value();
            // A type that is not in the table leaves a cleared record, whose RUSIS of 0 puts the
            // days in the annual column.
            if (!t.get(db::ATOIST::ID_KEY)) t.clear();
            ctx.error().clear();
            (t.rec.RUSIS == 0 ? l.annual : l.other) = days;
            l.total = days;
            l.period = app::shortDate(v.LT0) + QStringLiteral(" - ") + app::shortDate(v.LT);
            l.first = app::shortDate(v.APR);
            l.last = app::shortDate(v.APB);
            l.basis = app::shortDate(v.AD) + QStringLiteral(" Nr. ") + v.AN.str();
            d.vacations.push_back(l);
        }
    }
    // With a dismissal date the two lines of item 25 are filled in; without one they are printed
    // with underscores to be completed by hand.
    if (z.ATDAT != 0) {
        const QDate a = st::dateOfDay(z.ATDAT);
        // The article and part come from the employee's record, the point from the orders read
        // above. With 57, 1 and 4 the line ends in "57 str.  1 dalies 4 p.".
        d.item25a = QStringLiteral("25. Atleidimo iš darbo priežastis ir pagrindas pagal Lietuvos Respublikos DK ") +
                    QString::number(z.ATL_STR) + QStringLiteral(" str.  ") + QString::number(z.ATL_PKT) +
                    QStringLiteral(" dalies ") + QString::number(point) + QStringLiteral(" p.");
        d.item25b = QString::number(a.year()) + QStringLiteral(" m.  ") + dlg::MEN_ZOD(QString::number(a.month()), 0) +
                    QStringLiteral(" mėn. ") + QString::number(a.day()) + QStringLiteral(" d. įsakymas, potvarkis Nr. ") +
                    z.ATL_ISAK.str();
    } else {
        d.item25a = QStringLiteral(
            "25. Atleidimo iš darbo priežastis ir pagrindas ________________________________________________________");
        d.item25b = QStringLiteral("20____ m.  ___________________ mėn. ____ d. įsakymas, potvarkis Nr. _______");
    }
    return d;
}

const FontSpec kCard = font(QStringLiteral("Arial"), 10);
const FontSpec kCardSmall = font(QStringLiteral("Arial"), 8);
const FontSpec kCardBold = font(QStringLiteral("Arial"), 10, true);
const FontSpec kCardTitle = font(QStringLiteral("Arial"), 14, true);
// The width of the card's body. The tables end at it, and the right margin is worked out from it.
constexpr int kWidth = 6958;

Element value(int x, int y, int w, const QString& t, FontSpec f = kCard) { return text(x, y, w, 190, t, f); }

// A ruled table row of fixed texts: cells between the x positions, each
// text in its cell.
void ruledRow(Band& b, int y, int h, const std::vector<int>& xs, const QStringList& cells, FontSpec f = kCardSmall) {
    // Borrows the heading row of a ruled table for fixed texts. The text is 40 lower than the row,
    // so a row of 230 has a text height of 190. Fewer cells than columns may be given; the rest
    // stay empty. The caller moves `y` on itself.
    RuledTable(xs, {30, 20, h - 40, f}, {}).head(b, y, h, cells);
}

// A line of one of the card's tables: a ruled row with a value in each
// cell, the first `right` of them standing to the right.
Band cardLine(const std::vector<int>& xs, const std::vector<ValueFn>& values, size_t right = 0) {
    const RuledTable t(xs, {}, {30, 20, 180, kCardSmall});
    Band b = t.row(220);
    // There may be at most one value fewer than x positions: five positions make four cells.
    for (size_t c = 0; c < values.size(); ++c) t.cell(b, int(c), values[c], c < right ? Qt::AlignRight : Qt::AlignLeft);
    return b;
}

// A label and its value in bold on one line of the first page.
void cardRow(Band& det, int& y, const QString& label, const QString& v, int labelWidth = 2200) {
    det.elements.push_back(value(0, y, labelWidth, label));
    // The value stops 1100 short of the right edge to keep clear of the photo: with the usual
    // label of 2200 it is 3658 wide.
    det.elements.push_back(value(labelWidth, y, kWidth - labelWidth - 1100, v, kCardBold));
    y += 230;
}

// The first page down to item 11: the person, schooling, family.
int generalItems(Band& det, const CardData& d) {
    int y = 0;
    det.elements.push_back(value(0, y, 5500, d.company, kCardBold));
    y += 220;
    det.elements.push_back(line(0, y, kWidth, 0));
    // The photo does not move `y`; it stands beside the rows, from 280 to 1480. The first table
    // over the full width starts at 2330, well below it.
    if (d.photo) det.elements.push_back(image(kWidth - 1000, y + 60, 1000, 1200, d.photo));
    y += 300;
    det.elements.push_back(text(0, y, kWidth - 1100, 280, QStringLiteral("ASMENS KORTELĖ"), kCardTitle, Qt::AlignHCenter));
    y += 400;
    det.elements.push_back(value(0, y, 4000, QStringLiteral("I. Bendros žinios"), kCardBold));
    y += 260;
    const db::ZM01D_Rec& z = d.z;
    // Takes `y` by reference, so each call also moves the position on for the items placed
    // directly.
    auto row = [&](const QString& label, const QString& v, int labelWidth = 2200) { cardRow(det, y, label, v, labelWidth); };
    row(QStringLiteral("1. Asmens kodas"), padded(z.ASM_KOD.value().toInt(), 11));
    row(QStringLiteral("2. Vardas (-ai)"), d.given);
    row(QStringLiteral("3. Pavardė (-ės)"), d.surname);
    row(QStringLiteral("4. Tautybė"), d.nationality);
    det.elements.push_back(value(0, y, 3000, QStringLiteral("5. Išsimokslinimas:")));
    y += 230;
    const std::vector<int> edu{0, 1500, 2500, 3300, 4300, 5600, kWidth};
    ruledRow(det, y, 360, edu,
             {QStringLiteral("Mokyklos pilnas\npavadinimas"), QStringLiteral("Išsimokslinimo\nlygis"),
              QStringLiteral("Baigimo\nmetai"), QStringLiteral("Diplomo\nnumeris"), QStringLiteral("Įgyta\nspecialybė"),
              QStringLiteral("Suteikta\nkvalifikacija")});
    // Exactly the height of the heading row, so that the value row joins it without a gap.
    y += 360;
    ruledRow(det, y, 230, edu, {d.school, d.level, isoDate(z.DIP_DAT), z.DIP_NR.str(), d.speciality, d.qualification});
    y += 300;
    det.elements.push_back(value(0, y, 6000, QStringLiteral("6. Mokslo laipsnis ir pedagoginis mokslo vardas")));
    y += 230;
    const std::vector<int> sci{0, 1200, 2400, 3200, 4000, 4800, kWidth};
    ruledRow(det, y, 360, sci,
             {QStringLiteral("Laipsnis,\nvardas"), QStringLiteral("Pavadinimas"), QStringLiteral("Mokslo\nsritis"),
              QStringLiteral("Diplomo\nnumeris"), QStringLiteral("Išdavimo\ndata"),
              QStringLiteral("Institucijos, kurioje suteiktas laipsnis\nar vardas, pavadinimas")});
    y += 360;
    // Only the degree comes from the record; the other cells, and the row for the pedagogic title,
    // are ruled but left empty.
    ruledRow(det, y, 230, sci, {QStringLiteral("Mokslo laipsnis"), z.ML.str()});
    y += 230;
    ruledRow(det, y, 360, sci, {QStringLiteral("Pedagoginis\nmokslo vardas")});
    y += 420;
    row(QStringLiteral("7. Bendrasis darbo stažas"),
        z.BDS.value().isZero() ? QString() : rpt::format(QStringLiteral("@n_9.2"), Value(z.BDS.value())).trimmed(), 3200);
    det.elements.push_back(value(0, y, 3600, QStringLiteral("8. Valstybės tarnautojo darbo stažas")));
    det.elements.push_back(box(3700, y, 1200, 200, 5));
    y += 260;
    row(QStringLiteral("9. Šeimyninė padėtis"), d.marital, 2600);
    det.elements.push_back(value(0, y, 3400, QStringLiteral("10. Sutuoktinio (-ės) vardas, pavardė")));
    det.elements.push_back(value(3400, y, 2300, d.spouseName, kCardBold));
    y += 230;
    det.elements.push_back(value(3400, y, 1200, QStringLiteral("gimimo metai")));
    det.elements.push_back(value(4600, y, 1500, d.spouseBirth, kCardBold));
    y += 260;
    det.elements.push_back(value(0, y, 3000, QStringLiteral("11. Duomenys apie vaikus")));
    y += 230;
    const std::vector<int> kids{0, 1500, kWidth};
    ruledRow(det, y, 230, kids, {QStringLiteral("duktė, sūnus"), QStringLiteral("vardas,pavardė, gimimo metai")});
    y += 230;
    // Five rows are ruled whatever the number of children, so the items below always start at the
    // same height.
    for (int k = 0; k < 5; ++k) {
        ruledRow(det, y, 230, kids, {d.childWord[k], d.childText[k]}, kCard);
        y += 230;
    }
    y += 60;
    return y;
}

// Items 12 to 17 of the first page: the address and the documents.
int documentItems(Band& det, int y, const CardData& d) {
    const db::ZM01D_Rec& z = d.z;
    auto row = [&](const QString& label, const QString& v, int labelWidth = 2200) { cardRow(det, y, label, v, labelWidth); };
    row(QStringLiteral("12. Namų adresas:"), z.ADR.str());
    // row() has already moved on by 230, so the caption stands 200 below the top of the address
    // line, close under it.
    det.elements.push_back(
        text(2200, y - 30, 4700, 150,
             QStringLiteral("gatvė, namo Nr., buto Nr., kaimas ar miestelis, pašto indeksas, miestas ar rajonas"), kCardSmall));
    y += 170;
    det.elements.push_back(value(0, y, 2200, QStringLiteral("13. Namų telefonas")));
    det.elements.push_back(value(2200, y, 1800, z.NTN == 0 ? QString() : QString::number(z.NTN.value()), kCardBold));
    det.elements.push_back(value(4000, y, 900, QStringLiteral("Mob. tel.:")));
    det.elements.push_back(value(4900, y, 2000, d.papild.MBTEL.str(), kCardBold));
    y += 230;
    det.elements.push_back(value(0, y, 1600, QStringLiteral("14. Paso serija")));
    det.elements.push_back(value(1600, y, 500, z.PSR.str(), kCardBold));
    det.elements.push_back(value(2100, y, 1200, QStringLiteral("paso numeris")));
    det.elements.push_back(value(3300, y, 1000, padded(z.PNR, 8), kCardBold));
    det.elements.push_back(value(4300, y, 1200, QStringLiteral("išdavimo data")));
    det.elements.push_back(value(5500, y, 1400, isoDate(z.PDAT), kCardBold));
    y += 230;
    row(QStringLiteral("pasą išdavė"), z.KDP.str(), 1600);
    det.elements.push_back(value(0, y, 4000, QStringLiteral("15. Socialinio draudimo pažymėjimo serija")));
    det.elements.push_back(value(4000, y, 500, z.SOC_SER.str(), kCardBold));
    det.elements.push_back(value(4600, y, 900, QStringLiteral("numeris")));
    det.elements.push_back(value(5500, y, 1400, padded(z.SOC_NR, 7), kCardBold));
    y += 260;
    det.elements.push_back(value(0, y, 3500, QStringLiteral("16. Valstybės tarnautojo pažymėjimo:")));
    y += 230;
    const char* civil[] = {"registracinis numeris", "kodas", "numeris įstaigoje"};
    // Label and empty box repeat every 2300; the last box ends at 6800, inside the body width.
    for (int i = 0; i < 3; ++i) {
        det.elements.push_back(value(i * 2300, y, 1500, QString::fromUtf8(civil[i]), kCardSmall));
        det.elements.push_back(box(i * 2300 + 1500, y, 700, 190, 5));
    }
    y += 260;
    det.elements.push_back(value(0, y, 2500, QStringLiteral("17. Vairuotojo pažymėjimo:")));
    det.elements.push_back(value(2500, y, 1300, QStringLiteral("serija ir numeris")));
    det.elements.push_back(
        value(3800, y, 1500,
              (app::rclip(z.VAI_SER.str()) + QLatin1Char(' ') + (z.VAIR_NR == 0 ? QString() : QString::number(z.VAIR_NR.value())))
                  .trimmed(),
              kCardBold));
    y += 230;
    det.elements.push_back(value(0, y, 1300, QStringLiteral("išdavimo data")));
    det.elements.push_back(value(1300, y, 1400, app::shortDate(z.VAIR_DATA), kCardBold));
    det.elements.push_back(value(2800, y, 700, QStringLiteral("išdavė")));
    det.elements.push_back(value(3500, y, 3400, z.VAIR_VIETA.str(), kCardBold));
    y += 230;
    return y;
}

// The first group's header: military registration and the career head.
Band militaryAndCareerHead(const CardData& d, const std::vector<int>& work) {
    const db::ZM01D_Rec& z = d.z;
    Band g1;
    int y = 0;
    g1.elements.push_back(value(0, y, 4000, QStringLiteral("II. Karinė įskaita"), kCardBold));
    y += 260;
    g1.elements.push_back(value(0, y, kWidth, QStringLiteral("18. Atlikęs / neatlikęs privalomąją pradinę karo tarnybą")));
    y += 200;
    g1.elements.push_back(text(0, y, kWidth, 150, QStringLiteral("(nerikalingą užbraukti)"), kCardSmall));
    y += 200;
    auto g1row = [&](const QString& label, const QString& v) {
        g1.elements.push_back(value(0, y, 3200, label));
        g1.elements.push_back(value(3200, y, 3700, v, kCardBold));
        y += 230;
    };
    g1row(QStringLiteral("19. Karinis laipsnis"), d.rank);
    g1row(QStringLiteral("20. Parengtis"), d.fitness);
    g1row(QStringLiteral("21. Karinės specialybės kodas"), d.militarySpec);
    g1row(QStringLiteral("22. Karinio liudijimo Nr."), d.army.DOKNR == 0 ? QString() : QString::number(d.army.DOKNR.value()));
    g1.elements.push_back(value(
        0, y, kWidth,
        QStringLiteral("23. Įrašytas į karinę įskaitą __________________________________________________      _______________"),
        kCardSmall));
    // Drawn 40 higher than the line of underscores, which did not move `y`, so the value stands on
    // the line printed for it.
    g1.elements.push_back(value(2000, y - 40, 3300, z.IKS.str(), kCardBold));
    g1.elements.push_back(value(5600, y - 40, 1300, app::shortDate(z.IKS_DATA), kCardBold));
    y += 190;
    g1.elements.push_back(
        text(2000, y, 3300, 150, QStringLiteral("(teritorinės karinės įskaitos pavadinimas)"), kCardSmall, Qt::AlignHCenter));
    g1.elements.push_back(text(5600, y, 1300, 150, QStringLiteral("(data)"), kCardSmall, Qt::AlignHCenter));
    y += 260;
    g1.elements.push_back(value(0, y, 4000, QStringLiteral("III. Darbo veikla"), kCardBold));
    y += 260;
    ruledRow(g1, y, 500, work,
             {QStringLiteral("Pareigų\npakeitimo\ndata"), QStringLiteral("Padalinio pavadinimas"),
              QStringLiteral("Pareigų pavadinimas, lygis"), QStringLiteral("Pareigų\npakeitimo\njur. pagrindas")});
    y += 500;
    ruledRow(g1, y, 200, work, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    y += 200;
    g1.height = y;
    // Asks for the band to stay with what follows, so that the career heading is not left alone at
    // the foot of a page.
    g1.keepWithNext = true;
    return g1;
}

// The second group's header: the vacations head.
Band vacationsHead(const std::vector<int>& vac) {
    Band g2;
    int y = 100;
    g2.elements.push_back(value(0, y, 4000, QStringLiteral("IV. Atostogos"), kCardBold));
    y += 260;
    // The box spans the first three columns, 0 to 2100, as their common heading. It has to follow
    // the fourth position in `vac` if that changes.
    g2.elements.push_back(box(0, y, 2100, 200, 5));
    g2.elements.push_back(text(30, y + 20, 2040, 170, QStringLiteral("Atostogų trukmė dienomis"), kCardSmall, Qt::AlignHCenter));
    y += 200;
    ruledRow(g2, y, 500, vac,
             {QStringLiteral("kasmetinės"), QStringLiteral("tikslinės"), QStringLiteral("Iš viso\natostogų\ndienų"),
              QStringLiteral("Už kurį laikotarpį"), QStringLiteral("Atostogų datos\npradžia"), QStringLiteral("\npabaiga"),
              QStringLiteral("Juridinis pagrindas")});
    y += 500;
    ruledRow(g2, y, 200, vac,
             {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
              QStringLiteral("6"), QStringLiteral("7")});
    y += 200;
    g2.height = y;
    g2.keepWithNext = true;
    return g2;
}

// The numbers of the detail bands set here are the ones KORT_R prints by. Texts from `d` are fixed
// now, while the line bands read `career` and `vacation` when printed.
Layout cardLayout(const CardData& d, const CareerLine* career, const VacationLine* vacation) {
    Layout l;
    l.title = kRecordCardTitle;
    l.marginLeft = 1000;
    l.marginTop = 365;
    // Whatever the left margin and the body leave of 8268: 310. The bottom margin is found the
    // same way and comes to 26.
    l.marginRight = 8268 - 1000 - kWidth;
    l.marginBottom = 11693 - 365 - 11302;
    // ---- DET, the first page
    Band det;
    // The first page is one band with its own page break, so the military part always starts on a
    // new page.
    det.pageBreakAfter = true;
    const int y = documentItems(det, generalItems(det, d), d);
    // The items now end at 9410; the limit keeps the band from growing past the body height of
    // 11302 if rows are added.
    det.height = std::min(y, 11302);
    l.details[1] = det;

    const std::vector<int> work{0, 1100, 3300, 5600, kWidth};
    l.details[2] = militaryAndCareerHead(d, work);
    // ---- DARBOVEIKLA, one career line
    l.details[3] = cardLine(work, {[career](const RunInfo&) { return Value(app::shortDate(career->from)); },
                                   [career](const RunInfo&) { return Value(career->unit); },
                                   [career](const RunInfo&) { return Value(career->position); },
                                   [career](const RunInfo&) { return Value(career->number); }});

    const std::vector<int> vac{0, 700, 1400, 2100, 3600, 4400, 5200, kWidth};
    l.details[4] = vacationsHead(vac);

    // ---- ATOSTOGOS, one vacation line
    auto days = [](int n) { return n == 0 ? QString() : QString::number(n); };
    // The three day counts stand to the right, and a count of 0 prints as an empty cell.
    l.details[5] = cardLine(vac,
                            {[vacation, days](const RunInfo&) { return Value(days(vacation->annual)); },
                             [vacation, days](const RunInfo&) { return Value(days(vacation->other)); },
                             [vacation, days](const RunInfo&) { return Value(days(vacation->total)); },
                             [vacation](const RunInfo&) { return Value(vacation->period); },
                             [vacation](const RunInfo&) { return Value(vacation->first); },
                             [vacation](const RunInfo&) { return Value(vacation->last); },
                             [vacation](const RunInfo&) { return Value(vacation->basis); }},
                            3);

    // ---- the second group's footer: items 24 and 25
    Band f;
    f.height = 800;
    f.elements.push_back(
        value(0, 150, kWidth,
              QStringLiteral("24. Pensijos rūšis _____________________________________________________________________________"),
              kCardSmall));
    f.elements.push_back(value(0, 400, kWidth, d.item25a, kCardSmall));
    f.elements.push_back(value(0, 600, kWidth, d.item25b, kCardSmall));
    // Items 24 and 25 go into the summary, after the last vacation line.
    l.summary = f;
    return l;
}

}  // namespace

RunResult KORT_R(st::Context& ctx, Host& host, const ReportSession& s, const db::ZM01D_Rec& employee) {
    std::vector<std::unique_ptr<ui::TableUse>> uses;
    // ZM01D is not among these, because the employee arrives as a finished record.
    for (st::Table* t :
         std::initializer_list<st::Table*>{&ctx.table<db::ARMIJA>(), &ctx.table<db::ATOIST>(), &ctx.table<db::ATOST>(),
                                           &ctx.table<db::PAPILD>(), &ctx.table<db::PASKYR>(), &ctx.table<db::PAVEIKSL>(),
                                           &ctx.table<db::SEIMA>(), &ctx.table<db::SVENTINES>(), &ctx.table<db::ZIM14>()})
        uses.push_back(std::make_unique<ui::TableUse>(*t));
    uses.push_back(std::make_unique<ui::TableUse>(ctx.table<db::PAVAD>(), uint8_t(0)));
    // All table reading for the card's contents ends here; the walk below prints from memory only.
    const CardData d = gather(ctx, s, employee);
    CareerLine career;
    VacationLine vacation;
    // The company record only drives the walk: the whole card is printed at
    // its end, once.
    ListWalk<int> walk({1}, [&](Engine& e, const int&) {
        e.detail(1);
        e.detail(2);
        // The bands read the shared line, so it has to be set before each detail call.
        for (const CareerLine& c : d.career) {
            career = c;
            e.detail(3);
        }
        // Resets the shared line; otherwise the filling rows would repeat the last order.
        career = CareerLine{};
        // The career table is filled up to 41 rows: 3 orders are followed by 38 blank ones, and 41
        // or more by none.
        for (size_t n = d.career.size(); n < 41; ++n) e.detail(3);
        e.detail(4);
        for (const VacationLine& v : d.vacations) {
            vacation = v;
            e.detail(5);
        }
        vacation = VacationLine{};
        // Unlike the career table, this one gets blank rows only when there are no vacations at
        // all; a single vacation prints alone.
        if (d.vacations.empty())
            for (int n = 0; n < 31; ++n) e.detail(5);
    });
    RunOptions o;
    o.perCycle = 1000;
    return runReport(host, walk, cardLayout(d, &career, &vacation), o);
}

}  // namespace hr::reg
