/*
 * Fills the certificate table for last month and builds one notice from it. Holidays and vacations
 * are read into memory first, then one loop writes the certificates and the payroll rows of the
 * illnesses, and the notice comes last because it is collected from rows already stored. The first
 * failed add ends the run with false.
 */
#include "hr/sick/demo.h"

#include "hr/calendar/sventes.h"
#include "hr/sick/certificates.h"
#include "hr/sick/np_sd.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/worktime.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>

namespace hr::sick {

bool writeSickDemo(st::Context& ctx, const QDate& today) {
    auto& b = ctx.opened<db::BIULDAT>();
    auto& d = ctx.opened<db::DUT01>();
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
    const int32_t start = st::dayNumber(first);
    const int days = first.daysInMonth();
    auto& s = ctx.opened<db::SVENTINES>();
    const std::set<int32_t> holidays = holidaysBetween(ctx, start, start + days - 1);
    s.close();
    const int32_t last = start + days - 1;
    // The vacations, which no certificate overlaps.
    std::multimap<int, std::pair<int32_t, int32_t>> away;
    {
        auto& v = ctx.opened<db::ATOST>();
        v.set(db::ATOST::TN_KEY);
        while (v.next()) away.emplace(v.rec.TN, std::make_pair(v.rec.APR.value(), v.rec.APB.value()));
        ctx.error().clear();
        v.close();
    }
    // Both ends count as taken: a vacation on days 10 to 14 blocks a certificate from 14 to 16,
    // but not one from 15 to 17.
    auto free = [&away](int tn, int32_t from, int32_t to) {
        auto [lo, hi] = away.equal_range(tn);
        for (auto it = lo; it != hi; ++it)
            if (it->second.first <= to && it->second.second >= from) return false;
        return true;
    };
    // Every seventh card that is in use, the kinds in turn, all within the
    // month; an illness of every third of them goes on with a second
    // certificate.
    int nr = 4100;
    for (int tn = 3, i = 0; tn <= 200; tn += 7, ++i) {
        if (tn % 20 == 0) continue;
        const int kind = i % 4;
        // The start lies at most days - 13 past the first day and a period adds at most 6, so even
        // a continuation of 5 more days stays inside the month. With 31 days and i = 12: start + 3
        // to start + 7, continued to start + 12.
        const int32_t from = start + (i * 5) % (days - 12);
        const int32_t to = kind == Maternity ? last : from + 2 + i % 5;
        const bool goesOn = kind == Illness && i % 3 == 0;
        const int32_t end = goesOn ? std::min(to + 5, last) : to;
        // Tested up to the end of the continuation, so a card gets both certificates or neither;
        // the number is taken only afterwards and leaves no gap.
        if (!free(tn, from, end)) continue;
        b.clear();
        b.rec.TN = int16_t(tn);
        b.rec.SER = QStringLiteral("NE");
        b.rec.NR = ++nr;
        b.rec.PR_DATA = from;
        b.rec.PAB_DATA = to;
        b.rec.TIPAS = uint8_t(kind);
        b.rec.BIUL_DD = int16_t(workingDays(from, to, holidays));
        // Registered the day after the end, but held to the month's last day so that the notice's
        // range still covers it.
        b.rec.REG_DAT = std::min(to + 1, last);
        if (!b.add()) return false;
        if (kind == Illness) {
            // The first two days, paid by the employer.
            const QDate on = st::dateOfDay(from);
            d.clear();
            d.rec.TN = int16_t(tn);
            d.rec.DRK = 312;
            d.rec.MTU = int16_t(on.year());
            d.rec.MU = uint8_t(on.month());
            d.rec.SER = QStringLiteral("NE");
            // Ties the accrual to its certificate by series and number, so it must be written
            // before a continuation raises nr.
            d.rec.BNR = nr;
            d.rec.AD = st::Decimal(2);
            d.rec.S = st::Decimal(4000 + 37 * i, 2);
            if (!d.add()) return false;
        }
        // The record is not cleared here: staff number, series and kind carry over from the first
        // certificate, and only what differs is set.
        if (goesOn) {
            b.rec.NR = ++nr;
            b.rec.PR_DATA = to + 1;
            b.rec.PAB_DATA = end;
            b.rec.BIUL_DD = int16_t(workingDays(to + 1, end, holidays));
            b.rec.TES_POZ = 1;
            b.rec.REG_DAT = std::min(end + 1, last);
            if (!b.add()) return false;
        }
    }
    // One notice of this month over the month's registrations, collected.
    auto& a = ctx.opened<db::NP_SDA>();
    ctx.opened<db::NP_SDA_AL>(), ctx.opened<db::NP_SDB>(), ctx.opened<db::ZM01D>();
    a.clear();
    a.rec.ID = 1;
    a.rec.NR = 1;
    a.rec.DAT = st::dayNumber(QDate(today.year(), today.month(), 1));
    if (!a.add()) return false;
    if (!collectNotice(ctx, start, start + days - 1, nullptr)) return false;
    for (st::Table* t : std::initializer_list<st::Table*>{&b, &d, &a, &ctx.table<db::NP_SDA_AL>(), &ctx.table<db::NP_SDB>()})
        t->close();
    return true;
}

}  // namespace hr::sick
