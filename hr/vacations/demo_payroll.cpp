// The payroll rows the demo company's vacation pay is averaged from: the
// month calendar's norms of working days and hours, the pay codes of
// salary and bonuses, and twelve months of pay lines for the employees who
// work.
#include "hr/vacations/demo.h"
#include "hr/vacations/facts.h"
#include "hr/vacations/report_rows.h"
#include "hr/vacations/seniority.h"
#include "storage/transaction.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"

#include <vector>

namespace hr::vac {

namespace {

// The parse result is dereferenced unchecked, so pass only literals that are valid decimals.
st::Decimal dec(const char* s) { return *st::Decimal::parse(QString::fromLatin1(s)); }

// The working days of a month of a five- or six-day week.
int workingDays(int year, int month, int week, const Holidays& h) {
    const QDate first(year, month, 1);
    int n = 0;
    for (int d = 0; d < first.daysInMonth(); ++d)
        if (isWorkingDay(st::dayNumber(first.addDays(d)), week, h)) ++n;
    return n;
}

}  // namespace

// Each failed step returns before the commit on the last line, so the norms, codes and pay lines
// are committed together or not at all.
bool writePayrollDemo(st::Context& ctx, const QDate& today) {
    auto& z = ctx.table<db::ZIM14>();
    auto& k = ctx.table<db::KAL>();
    auto& codes = ctx.table<db::DRKM>();
    auto& lines = ctx.table<db::DUT01>();
    auto& cards = ctx.table<db::ZM01D>();
    ui::TableUses uses{z, k, codes, lines, cards, ctx.table<db::SVENTINES>()};
    if (!uses.ok()) return false;
    // The range starts two years back, well before the first of the twelve months of pay lines, so
    // every working-day count for those lines has its holidays.
    const Holidays h = readHolidays(ctx, st::dayNumber(today.year() - 2, 1, 1), st::dayNumber(today.year() + 1, 12, 31));
    st::Transaction tx(ctx, 30, {&z, &k, &codes, &lines});
    if (!tx) return false;
    // The working days of an average month.
    z.set(-1);
    // The average is put into an existing company record; when none comes up the function gives up
    // instead of adding one.
    if (!z.next()) return false;
    // Only a zero average is filled in, so figures already entered in the company record are kept.
    if (z.rec.VDS.isZero()) z.rec.VDS = dec("21");
    if (z.rec.VDS6.isZero()) z.rec.VDS6 = dec("25");
    if (!z.put()) return false;

    // The norms of the months the calendar holds.
    std::vector<db::KAL_Rec> months;
    // The rows are copied out first and each is fetched again by its key below, so the walk over
    // the table is over before the first put changes it.
    k.clear();
    k.set(db::KAL::M_KEY);
    while (k.next()) months.push_back(k.rec);
    // The walk ends on a failed next(), so the error state is reset before the writes.
    ctx.error().clear();
    for (db::KAL_Rec m : months) {
        k.clear();
        k.rec.MET = m.MET;
        k.rec.M = m.M;
        if (!k.get(db::KAL::M_KEY)) return false;
        // With 21 five-day and 25 six-day working days the norms become 21 and 25 days, 21 * 8 =
        // 168 hours and 25 * 6.67 = 166.75 hours.
        const int five = workingDays(m.MET, m.M, 5, h), six = workingDays(m.MET, m.M, 6, h);
        k.rec.DDSR = st::Decimal(five);
        k.rec.DDSR_6 = st::Decimal(six);
        k.rec.SDV1 = st::Decimal(five * 8);
        k.rec.SDV1_6 = (st::Decimal(six) * dec("6.67")).rounded(2);
        if (!k.put()) return false;
    }

    const struct {
        int code;
        const char* name;
    } kinds[] = {{101, "Atlyginimas"}, {102, "Priedas"}, {402, "Metinė premija"}, {404, "Ketvirčio premija"}};
    for (const auto& kind : kinds) {
        codes.clear();
        codes.rec.DRK = int16_t(kind.code);
        codes.rec.DAP = QString::fromUtf8(kind.name);
        // ordinaryPay in earnings.cpp refuses a code whose PZ5 or PZ13 is "0", so salary lines
        // would drop out of the average without these flags.
        codes.rec.PZ5 = QStringLiteral("1");
        codes.rec.PZ13 = QStringLiteral("1");
        codes.rec.PZ11 = QStringLiteral("1");
        if (!codes.add()) return false;
    }

    // The last twelve whole months of pay of every employee working then.
    std::vector<db::ZM01D_Rec> staff;
    cards.clear();
    cards.set(db::ZM01D::TN_KEY);
    while (cards.next()) staff.push_back(cards.rec);
    ctx.error().clear();
    // A run on 15 March 2024 starts at 1 March 2023 and ends with February 2024; the current month
    // gets no lines.
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-12);
    for (int i = 0; i < 12; ++i) {
        const QDate m = first.addMonths(i);
        const int32_t from = st::dayNumber(m), to = st::dayNumber(m.addMonths(1)) - 1;
        const int days = workingDays(m.year(), m.month(), 5, h);
        for (const db::ZM01D_Rec& c : staff) {
            // Skips cards with no DPDAT, with one after the month's end, or with an ATDAT before
            // its start. A month covered only in part still gets the whole month's days.
            if (c.DPDAT == 0 || c.DPDAT > to || (c.ATDAT != 0 && c.ATDAT < from)) continue;
            auto line = [&](int code, const st::Decimal& amount, int d) {
                lines.clear();
                lines.rec.TN = c.TN;
                lines.rec.KKL = c.KKL;
                lines.rec.ST = c.ST;
                lines.rec.DATA = to;
                lines.rec.DRK = int16_t(code);
                lines.rec.MTU = int16_t(m.year());
                lines.rec.MU = uint8_t(m.month());
                lines.rec.ETATO_NR = 1;
                lines.rec.S = amount;
                lines.rec.AD = st::Decimal(d);
                lines.rec.AV = st::Decimal(d * 8);
                return lines.add();
            };
            // A card without a salary gets a made-up one that is the same on every run: TN 100
            // gives 900 + 3700 % 1600 = 1400.
            const st::Decimal salary = c.MA.isZero() ? st::Decimal(900 + (c.TN * 37) % 1600) : c.MA.value();
            if (!line(101, salary, days)) return false;
            // Bonus lines carry zero days and hours, so they do not add to the time worked. For TN
            // 15, December brings the salary, 150 and 600.
            if (c.TN % 3 == 0 && m.month() % 3 == 0 && !line(404, st::Decimal(150), 0)) return false;
            if (c.TN % 5 == 0 && m.month() == 12 && !line(402, st::Decimal(600), 0)) return false;
        }
    }
    return tx.commit();
}

}  // namespace hr::vac
