// What every filling of working-time sheets from schedules shares: the
// company schedule's hours of each day of a month and the night hours of a
// schedule day.  The group sheets and the monthly sheets both run these.
#pragma once

#include "storage/context.h"
#include "storage/values.h"
#include "tables/worktime.h"

#include <array>
#include <memory>
#include <optional>

namespace hr {

// The hours of each day of the month's first company schedule (kind 0) in
// DTG:POZ_KEY order, whatever its position number and size; found is false
// (and every day 0) when the month has none.  The schedule read stays in the
// DTGRAF buffer.  DTGRAF is open.
struct CompanySchedule {
    bool found = false;
    std::array<st::Decimal, 31> hours{};
};
CompanySchedule IMONES_GRAFIKAS(st::Context& ctx, int year, int month);

// The schedule key (kind, year, month, owner, position, size) put into a
// cleared DTGRAF buffer, and whether a schedule has exactly that key (it is
// then in the buffer).  DTGRAF is open.
st::Tbl<db::DTGRAF>& scheduleKey(st::Context& ctx, int kind, int year, int month, int owner, int position, st::Decimal size);
bool exactSchedule(st::Context& ctx, int kind, int year, int month, int owner, int position, st::Decimal size);
// The error a read that finds no schedule leaves: 35 with its text.
st::ErrorState scheduleNotFound();
// Whether the schedule numbered nr is one of the month's (it is then in the
// DTGRAF buffer).  DTGRAF is open.
bool monthSchedule(st::Context& ctx, int32_t nr, int year, int month);

// While it lives, the two questions above about the month are answered from
// the month's schedules, read once here (one range of each owner kind); the
// buffer then holds the row as a keyed read would leave it, and a miss sets
// error 35 as the read would.  A run that fills the month's sheets keeps one
// for its length; it must not outlive a change of the month's schedules.
class ScheduleRun {
public:
    ScheduleRun(st::Context& ctx, int year, int month);
    ~ScheduleRun();
    ScheduleRun(const ScheduleRun&) = delete;
    ScheduleRun& operator=(const ScheduleRun&) = delete;

    // Whether the month has a schedule of this kind (0 the company's, 1 a
    // unit's, 2 an employee's, 3 a collective's), of any owner; whether
    // the schedule numbered nr is one of the month's.
    bool has(int kind) const;
    bool numbered(int32_t nr) const;

    struct Book;

private:
    st::Context& ctx_;
    std::shared_ptr<Book> previous_;
};

// The night-work window on a timeline where 24.00 and more are the next
// day: from..to (22.00..30.00 by default), the same window a day later, and
// the end as configured before any shift (6.00), which decides whether an
// interval starting in the small hours belongs to the previous night.
struct NightSpan {
    st::Decimal from, to, configuredEnd, from2, to2;
};
// The window of the company record's settings (h.mm times 100; 22.00 to 6.00
// when either is 0).
NightSpan nightSpan(int32_t start, int32_t end);
// Reads the company record again: the window when option 77 is on, nothing
// otherwise (no night hours are counted).  ZIM14 is open.
std::optional<NightSpan> DARBAS_NAKTI(st::Context& ctx);

// Night hours (h.mm) of one work interval start..end with its break (0..0
// for none): the minutes the interval, less its break, has in common with
// the nights.  An end not after the start is on the next day (an interval of
// up to 24 hours); an interval with both ends 0 is no interval and has no
// night hours.
st::Decimal NAKTINES(const NightSpan& n, st::Decimal start, st::Decimal end, st::Decimal breakStart, st::Decimal breakEnd);
// Night hours of day d (1..31) of a schedule: its first interval with the
// break when the break starts inside it (or the day has no complete second
// interval), plus its second interval with the break when the break starts
// inside that one.
st::Decimal NAKTINES2(const NightSpan& n, const db::DTGRAF_Rec& g, int day);

}  // namespace hr
