/*
 * Counts the employees of a three-month window and prints the count as a single row. headcount
 * derives the window with headcountStart, then drops cards by their nature, by the dates in DIRBO3
 * and by onChildLeave. DARB_SK_R works the figure out before the report starts, so the walk has
 * one entry and the field holds its own copy of the count.
 */
#include "hr/reports/darb_sk_r.h"

#include "hr/calendar/atost.h"
#include "hr/reports/layout.h"
#include "hr/sick/certificates.h"
#include "storage/values.h"

namespace hr::reports {

using namespace rpt;

int32_t headcountStart(int32_t end) {
    const QDate e = st::dateOfDay(end);
    // 15 February 2024 gives month -1, which becomes 11 of 2023, and so 15 November 2023. Adding
    // the days to the 1st avoids asking for a date such as 31 February.
    int year = e.year(), month = e.month() - 3;
    if (month < 1) {
        month += 12;
        --year;
    }
    return st::dayNumber(year, month, 1) + e.day() - 1;
}

bool DIRBO3(const StaffCard& z, int32_t from, int32_t to) {
    const int32_t hire = z.DPDAT, dismissal = z.ATDAT;
    // A hire date of 0 skips this test and leaves the card to its dismissal date.
    if (hire != 0 && ((hire > from && hire >= to) || hire > to)) return false;
    if (dismissal == 0) return true;
    return !(dismissal < from || (dismissal > from && dismissal == to));
}

bool onChildLeave(const StaffRows& rows, int tn, int32_t from, int32_t to) {
    auto counts = [from, to](int32_t first, int32_t last) {
        // For a window of days 100 to 190, leaves of 120 to 150 and of 90 to 200 count, and one of
        // 90 to 150 does not.
        return first != 0 && ((first >= from && last <= to) || (first <= from && last >= to));
    };
    for (const db::ATOST_Rec& a : rows.vacationsOf(tn))
        if (isMaternityOrChildcare(a.TIPAS) && counts(a.APR, a.APB)) return true;
    for (const db::BIULDAT_Rec& b : rows.certificatesOf(tn))
        if (b.TIPAS == sick::Maternity && counts(b.PR_DATA, b.PAB_DATA)) return true;
    return false;
}

int headcount(const StaffRows& rows, int32_t end) {
    const int32_t start = headcountStart(end);
    int n = 0;
    for (const StaffCard& z : rows.cards) {
        if (z.SD10 == "1") continue;
        const QString nature = z.POBUDIS.str().trimmed();
        // Blank text converts to 0, so a card without a nature is counted.
        const int kind = nature.toInt();
        if (nature != QLatin1String("C") && kind != 0 && kind != 1 && kind != 7) continue;
        if (!DIRBO3(z, start, end) || onChildLeave(rows, z.TN, start, end)) continue;
        ++n;
    }
    return n;
}

RunResult DARB_SK_R(st::Context& ctx, Host& host, const ReportSession& s, int32_t end) {
    const int count = headcount(readStaff(ctx, kHeadcountNeeds), end);
    ListWalk<int> walk({count}, [](Engine& e, const int&) { e.detail(0); });
    Layout l;
    l.title = kHeadcountTitle;
    Band h;
    for (int i = 0; i < 3; ++i) h.elements.push_back(text(0, i * 170, 3500, 170, s.company[i], kSmall));
    h.elements.push_back(text(0, 600, 7268, 220, QStringLiteral("Vidutinis darbuotojų skaičius"), kBold, Qt::AlignHCenter));
    h.elements.push_back(text(0, 830, 7268, 170, dotted(end), kBody, Qt::AlignHCenter));
    h.height = 1200;
    l.pageHeader = h;
    Band d;
    d.height = 220;
    d.elements.push_back(text(500, 20, 4000, 170, QStringLiteral("Vidutinis įmonės darbuotojų skaičius"), kBody));
    d.elements.push_back(field(
        4600, 20, 1200, 170, QStringLiteral("@n-10.2"), [count](const RunInfo&) { return Value(st::Decimal(count)); }, kBody,
        Qt::AlignRight));
    l.details[0] = d;
    return runReport(host, walk, std::move(l));
}

}  // namespace hr::reports
