/*
 * Copies one day's clock times, pause and work object between the schedule record and a DayTimes
 * value, and reads the day's breaks from their table. Spreading a day checks every value first,
 * then fills the record through keepDay and adds the breaks as rows. The record is changed in
 * memory only; saving it is left to the caller.
 */
#include "hr/schedules/day_times.h"

#include "hr/schedules/schedule.h"
#include "hr/schedules/value_checks.h"
#include "storage/errors.h"

#include <algorithm>

namespace hr {

DayTimes dayTimes(const db::DTGRAF_Rec& r, int day) {
    DayTimes t;
    // A day outside 1 to 31 gives empty times.
    if (day < 1 || day > 31) return t;
    const size_t d = size_t(day - 1);
    for (size_t k = 0; k < 4; ++k) t.interval[k] = r.DV[d][k].value();
    for (size_t k = 0; k < 2; ++k) t.pause[k] = r.DP[d][k].value();
    t.object = r.D_O[d];
    return t;
}

void keepDay(db::DTGRAF_Rec& r, int day, const DayTimes& t) {
    if (day < 1 || day > 31) return;
    const size_t d = size_t(day - 1);
    for (size_t k = 0; k < 4; ++k) r.DV[d][k] = t.interval[k];
    for (size_t k = 0; k < 2; ++k) r.DP[d][k] = t.pause[k];
    r.D_O[d] = t.object;
}

std::vector<db::DTPERTR_Rec> dayBreaks(st::Context& ctx, int32_t schedule, int day, bool* failed) {
    auto& b = ctx.table<db::DTPERTR>();
    std::vector<db::DTPERTR_Rec> rows;
    b.clear();
    b.rec.GRAF_NR = schedule;
    b.rec.DIENA = uint8_t(day);
    b.setFrom(db::DTPERTR::NR_KEY);
    while (b.next() && b.rec.GRAF_NR == schedule && b.rec.DIENA == day) rows.push_back(b.rec);
    // Reaching the end of the table is an ordinary finish, not a failure; this must be read before
    // the error is cleared.
    if (failed) *failed = ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF;
    ctx.error().clear();
    return rows;
}

bool spreadDay(st::Context& ctx, db::DTGRAF_Rec& r, const DayTimes& t, int listedDay, int first, int last) {
    if (first > last) return true;
    if (dayRangeRefused(r.METAI, r.MENUO, first, last)) return false;
    for (st::Decimal v : t.interval)
        if (hoursRefused(v)) return false;
    for (st::Decimal v : t.pause)
        if (hoursRefused(v)) return false;
    if (objectRefused(ctx, t.object)) return false;
    for (int d = first; d <= last; ++d) keepDay(r, d, t);
    // Collected before the adds below, which reuse the same table buffer.
    const auto breaks = dayBreaks(ctx, r.NR, listedDay);
    auto& b = ctx.table<db::DTPERTR>();
    for (int d = first; d <= last; ++d) {
        if (d == listedDay) continue;
        for (db::DTPERTR_Rec row : breaks) {
            row.DIENA = uint8_t(d);
            b.rec = row;
            b.add();  // refused by the key when the day has that start: skipped
        }
    }
    ctx.error().clear();
    return true;
}

}  // namespace hr
