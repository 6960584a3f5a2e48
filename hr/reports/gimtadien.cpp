/*
 * Prints and exports the cards with a birthday in a range of months, with the age reached then.
 * birthdayLines puts the cards through birthdayAge, which gives an age or nothing, and sorts those
 * left by name or by day of the year. GIMTADIEN walks the lines, numbers them, adds each to the
 * export and prints it in one of two bands, the second marking jubilees. The bands read the
 * current line from local variables, which the walk's callback must fill first.
 */
#include "hr/reports/gimtadien.h"

#include "dialogs/values.h"
#include "hr/reports/ages.h"
#include "hr/reports/layout.h"
#include "report/export.h"
#include "report/ruled_table.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "users/status.h"

#include <algorithm>

namespace hr::reports {

using namespace rpt;

namespace {

// The age and the printed birth date both come from this one result, so they cannot disagree. 0
// means no birth date is known.
int32_t bornOf(const StaffCard& z) { return birthDate(z.ASM_KOD.value().toInt(), z.GMD); }

}  // namespace

std::optional<int> birthdayAge(const StaffCard& z, const BirthdayChoice& c, int32_t today) {
    if (z.NAUD_POZ != 0) return std::nullopt;
    // A card whose ATDAT is today already counts as not working. A `who` other than 0 or 1 lets
    // both kinds through.
    const bool working = z.ATDAT == 0 || z.ATDAT > today;
    if ((c.who == 0 && !working) || (c.who == 1 && working)) return std::nullopt;
    const int32_t born = bornOf(z);
    if (born == 0) return std::nullopt;
    const QDate b = st::dateOfDay(born);
    // Year times 12 plus month puts months of different years on one scale: 2024.12 gives 24300
    // and 2025.01 gives 24301.
    const int last = c.lastYear * 12 + c.lastMonth;
    int year = c.firstYear, month = c.firstMonth;
    // Steps month by month from the start of the period to the first birth month, which decides
    // alone. For a birth in 1984.02 and the period 2024.11 to 2025.03 it passes November, December
    // and January, then stops at 2025.02 with age 41. The match is tested before the end, so the
    // last month is included.
    for (;;) {
        if (month == b.month()) {
            const int age = year - b.year();
            if (c.jubileesOnly && !isJubilee(age)) return std::nullopt;
            return age;
        }
        if (year * 12 + month >= last) return std::nullopt;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

std::vector<BirthdayLine> birthdayLines(st::Context& ctx, const StaffRows& rows, const BirthdayChoice& c, int32_t today) {
    ui::TableUse use(ctx.table<db::TAISEIL>());
    std::vector<std::pair<CardNameOrder, BirthdayLine>> out;
    for (const StaffCard& z : rows.cards) {
        if (usr::TAIS_RINK(ctx, z) == 0) continue;
        const std::optional<int> age = birthdayAge(z, c, today);
        // POBUDIS is compared as a number, so "5" and " 5 " are both left out.
        if (!age || z.POBUDIS.str().trimmed().toInt() == 5 || usr::NE_PERS_F1(z) != 0) continue;
        BirthdayLine l{&z, bornOf(z), *age};
        out.emplace_back(nameOrder(z.PVT), l);
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<BirthdayLine> lines;
    lines.reserve(out.size());
    for (auto& [key, l] : out) lines.push_back(l);
    // Month and day are compared without the year, so births on 1960.03.05 and 1990.03.05 tie and
    // stay in the name order made above.
    if (c.order == 1)
        std::stable_sort(lines.begin(), lines.end(), [](const BirthdayLine& a, const BirthdayLine& b) {
            const QDate x = st::dateOfDay(a.born), y = st::dateOfDay(b.born);
            return std::pair(x.month(), x.day()) < std::pair(y.month(), y.day());
        });
    return lines;
}

// The cases must stay in step with the test of `who` in birthdayAge, or the heading would misname
// the list.
QString birthdayStatus(int who) {
    if (who == 0) return QStringLiteral("(Dirbantys)");
    if (who == 1) return QStringLiteral("(Nedirbantys)");
    return QStringLiteral("(Visi darbuotojai)");
}

QString birthdayPeriod(const BirthdayChoice& c) {
    // The month is padded to two digits: 2024 and 3 give "2024.03".
    auto ym = [](int y, int m) { return QStringLiteral("%1.%2").arg(y, 4).arg(m, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("Laikotarpis: [") + ym(c.firstYear, c.firstMonth) + QStringLiteral(" - ") +
           ym(c.lastYear, c.lastMonth) + QStringLiteral("]");
}

RunResult GIMTADIEN(st::Context& ctx, Host& host, const ReportSession& s, const BirthdayChoice& c) {
    const StaffRows rows = readStaff(ctx, 0);
    RefNames names(ctx);
    const QString status = birthdayStatus(c.who), period = birthdayPeriod(c);
    ExportRun out;
    out.line({QStringLiteral("Gimtadieniai")});
    out.line({status, period});
    out.line({QStringLiteral(" ")});
    out.line({QStringLiteral("Eil.nr."), QStringLiteral("Tab.Nr."), QStringLiteral("Pavardė"), QStringLiteral("Gimimo data"),
              QStringLiteral("Amžius"), QStringLiteral("Priimtas į darbą"), QStringLiteral("Padalinys"),
              QStringLiteral("Pareigos")});
    BirthdayLine cur;
    int nr = 0;
    QString unit, post;
    // Today's date is taken once, so the whole list is judged against the same day.
    ListWalk<BirthdayLine> walk(birthdayLines(ctx, rows, c, app::today()), [&](Engine& e, const BirthdayLine& l) {
        ++nr;
        cur = l;
        unit = names.name(2, l.card->ST).left(30);
        post = names.name(33, l.card->PAR).left(30);
        // The export gets the position from names.post, not the text cut to 30 characters, while
        // the unit goes out already cut.
        out.line({QString::number(nr), QString::number(l.card->TN), l.card->PVT.str(), dashed(l.born), QString::number(l.age),
                  dashed(l.card->DPDAT), unit, names.post(l.card->PAR)});
        // Picks the band by its index in l.details: 1 for a jubilee, 0 for the rest.
        e.detail(isJubilee(l.age) ? 1 : 0);
    });
    Layout l;
    l.title = kBirthdaysTitle;
    const RuledTable t({0, 450, 950, 3100, 3900, 4400, 5200, 6250, 7268}, {20, 15, 150, kBold, Qt::AlignHCenter},
                       {30, 15, 160, kBody}, 5);
    Band h = pageHead(s, QStringLiteral("Darbuotojų gimtadieniai"), 7268);
    h.elements.push_back(text(0, 880, 7268, 170, status + QStringLiteral("  ") + period, kBody, Qt::AlignHCenter));
    h.height = 1100 +
               t.head(h, 1100, 340,
                      {QStringLiteral("Eil. Nr."), QStringLiteral("Tab. Nr."), QStringLiteral("Pavardė, vardas"),
                       QStringLiteral("Gimimo data"), QStringLiteral("Amžius"), QStringLiteral("Priimtas į darbą"),
                       QStringLiteral("Padalinys"), QStringLiteral("Pareigos")}) +
               20;
    l.pageHeader = h;
    // Both bands are built by the same code, so their columns stay aligned; they differ in the age
    // cell alone.
    for (int band = 0; band < 2; ++band) {
        Band d = t.row(220);
        t.cell(
            d, 0, [&nr](const RunInfo&) { return Value(int64_t(nr)); }, Qt::AlignRight, QStringLiteral("@n_6b"));
        t.cell(
            d, 1, [&cur](const RunInfo&) { return Value(int64_t(cur.card->TN)); }, Qt::AlignRight, QStringLiteral("@n_5b"));
        t.cell(d, 2, [&cur](const RunInfo&) { return Value(cur.card->PVT.str()); });
        t.cell(
            d, 3, [&cur](const RunInfo&) { return Value(int64_t(cur.born)); }, Qt::AlignLeft, QStringLiteral("@d10-b"));
        Element& age = t.cell(
            d, 4, [&cur](const RunInfo&) { return Value(int64_t(cur.age)); }, Qt::AlignRight, QStringLiteral("@n3"));
        // The age cell is styled before the next t.cell call, since adding a cell may move the
        // band's elements and leave this reference dangling.
        if (band == 1) {
            age.font = kBold;
            age.color = Qt::red;
        }
        t.cell(
            d, 5, [&cur](const RunInfo&) { return Value(int64_t(cur.card->DPDAT)); }, Qt::AlignLeft, QStringLiteral("@d10-b"));
        t.cell(d, 6, [&unit](const RunInfo&) { return Value(unit); });
        t.cell(d, 7, [&post](const RunInfo&) { return Value(post); });
        l.details[band] = d;
    }
    Band sum;
    sum.height = 300;
    sum.elements.push_back(text(0, 60, 4000, 170, QStringLiteral("Jubiliejai žymimi raudonai."), kBold));
    sum.elements.back().color = Qt::red;
    l.summary = sum;
    RunOptions ro;
    ro.perCycle = 25;
    ro.tellEmpty = true;
    // Committing after the walk puts all numbered rows in the export.
    ro.afterWalk = [&out] { out.commit(); };
    return runReport(host, walk, std::move(l), ro);
}

}  // namespace hr::reports
