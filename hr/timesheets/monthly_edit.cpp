/*
 * Changes stored monthly sheets in two ways: one event in the sheet a window shows, or a whole
 * month's sheets picked by a filter. For one event rereadSheet must come first, as it loads and
 * watches the sheet in DTALIAS; writeCellEvent then checks, applies and stores the event there and
 * copies the result back to DTABEL. The month runs gather the positions of the matching sheets,
 * then fetch and write each by itself, so a failure is counted and the rest still go on.
 */
#include "hr/timesheets/monthly_edit.h"

#include "dialogs/messages.h"
#include "hr/schedules/codes.h"
#include "hr/schedules/value_checks.h"
#include "hr/timesheets/monthly.h"
#include "integrity/integrity.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <vector>

namespace hr {

st::Decimal hoursAfterPick(int code, st::Decimal hours) {
    if (code == kRestDay || code == kHoliday) return st::Decimal(0);
    // The test is on the rounded value, so 0.40 hours also become 8.00, while 7.50 stay as they
    // are.
    if (hours.rounded(0).isZero()) return st::Decimal(800, 2);
    return hours;
}

bool applyCellEvent(db::DTABEL_Rec& r, const CellEvent& e) {
    if (e.day < 1 || e.day > 31) return false;
    const int count = dayEventCount(r, e.day);
    switch (e.mode) {
        case CELL_ADD:
            if (!appendEvent(r, e.day, e.code, e.hours)) return false;
            // A day has one object for all its events, so an add with object 0 also takes away the
            // object the earlier events had.
            r.D_O[size_t(e.day - 1)] = e.object;
            return true;
        case CELL_CHANGE:
            if (e.event < 1 || e.event > count) return false;
            setEvent(r, e.day, e.event, e.code, e.hours);
            r.D_O[size_t(e.day - 1)] = e.object;
            return true;
        case CELL_DELETE:
            if (e.event < 1 || e.event > count) return false;
            removeEvent(r, e.day, e.event);
            return true;
        default: return false;
    }
}

bool rereadSheet(st::Context& ctx) {
    auto& a = ctx.table<db::DTALIAS>();
    a.clear();
    // The whole record is copied because it carries the key fields; the get then brings in the
    // stored row, so edits made only in the DTABEL buffer do not reach the later write.
    a.rec = ctx.table<db::DTABEL>().rec;
    if (!a.get(db::DTALIAS::TN_UNI_KEY)) return false;
    a.watch();
    return true;
}

CellWrite writeCellEvent(st::Context& ctx, const CellEvent& e) {
    auto& a = ctx.table<db::DTALIAS>();
    ui::TableUse use(a);
    if (dayRefused(a.rec.METAI, a.rec.MENUO, e.day)) return CellWrite::Invalid;
    // A delete uses neither code, hours nor object, so they are not tested; an event whose code is
    // no longer in the list can still be removed.
    if (e.mode != CELL_DELETE && (workCodeRefused(ctx, e.code) || hoursRefused(e.hours) || objectRefused(ctx, e.object)))
        return CellWrite::Invalid;
    // The event is tried on a copy, so a refusal leaves the DTALIAS buffer as it was read.
    db::DTABEL_Rec next = a.rec;
    if (!applyCellEvent(next, e)) return CellWrite::Refused;
    a.rec = next;
    switch (ri::RIUPDATE(a, 1)) {
        case 0: ctx.table<db::DTABEL>().rec = a.rec; return CellWrite::Written;
        case 2:
            // The buffer holds what the other station stored.
            ctx.table<db::DTABEL>().rec = a.rec;
            return CellWrite::Changed;
        // DTABEL is left alone here, so it does not show an event that was not stored.
        default: return CellWrite::Failed;
    }
}

bool sheetMatches(const db::DTABEL_Rec& r, const SheetFilter& f) {
    if (f.collective != 0 && f.collective != r.KL) return false;
    if (f.unit != 0 && f.unit != r.ST) return false;
    if (f.employee != 0 && f.employee != r.TN) return false;
    if (f.duties != 0 && f.duties != r.PAR) return false;
    // A post other than 0 is compared in either case. Post 0 passes every sheet while anyPost is
    // set, and only sheets with ETAT_NR 0 when it is not.
    if ((!f.anyPost || f.post != 0) && f.post != r.ETAT_NR) return false;
    if (!f.size.isZero() && f.size != st::Decimal(r.ETATAS)) return false;
    return true;
}

namespace {

// The stored positions of the month's matching sheets, in name order.  They
// are gathered first, so that a write or a delete does not move the walk.
std::vector<int64_t> monthSheets(st::Context& ctx, int year, int month, const SheetFilter& f) {
    auto& a = ctx.table<db::DTALIAS>();
    std::vector<int64_t> found;
    a.clear();
    a.rec.METAI = int16_t(year);
    a.rec.MENUO = uint8_t(month);
    // The walk starts at the month's first sheet in this key's order and ends at the first row of
    // another month, which relies on the key sorting by year and month first.
    a.setFrom(db::DTALIAS::PVT_KEY);
    while (a.next()) {
        if (a.rec.METAI != year || a.rec.MENUO != month) break;
        if (sheetMatches(a.rec, f)) found.push_back(a.position());
    }
    ctx.error().clear();
    return found;
}

}  // namespace

SheetRun deleteSheets(st::Context& ctx, int year, int month, const SheetFilter& f, int day) {
    auto& a = ctx.table<db::DTALIAS>();
    ui::TableUse use(a);
    SheetRun run;
    // Day 0 stands for deleting the whole sheets, so it must not reach the day test.
    if (day != 0 && dayRefused(year, month, day)) {
        run.refused = true;
        return run;
    }
    for (int64_t pos : monthSheets(ctx, year, month, f)) {
        if (!a.getPosition(pos)) continue;  // gone meanwhile
        bool good;
        if (day == 0) {
            good = ri::RIDELETE(a) == 0;
        } else {
            // Written only as read: a change made meanwhile is not lost.
            a.watch();
            clearDay(a.rec, day);
            good = ri::RIUPDATE(a, 0) == 0;
        }
        // A sheet that was gone before its turn was skipped above and counts in neither number.
        ++(good ? run.done : run.failed);
    }
    a.flush();
    return run;
}

SheetRun editPeriod(st::Context& ctx, int year, int month, const SheetFilter& f, int from, int to, int16_t code,
                    st::Decimal hours) {
    auto& a = ctx.table<db::DTALIAS>();
    ui::TableUse use(a);
    SheetRun run;
    if (dayRangeRefused(year, month, from, to) || workCodeRefused(ctx, code) || hoursRefused(hours)) {
        run.refused = true;
        return run;
    }
    // Reversed days leave the list empty, so the run ends with nothing done and nothing refused.
    const std::vector<int64_t> sheets = from <= to ? monthSheets(ctx, year, month, f) : std::vector<int64_t>{};
    // From here the puts are committed together; the flush after the loop commits those still
    // waiting.
    a.stream();
    for (int64_t pos : sheets) {
        if (!a.getPosition(pos)) continue;
        a.watch();
        for (int d = from; d <= to; ++d) {
            // Clearing first is what leaves exactly one event: setEvent alone would replace the
            // first of three and keep the other two.
            clearDay(a.rec, d, true);
            setEvent(a.rec, d, 1, code, hours);
        }
        if (a.put()) {
            ++run.done;
        } else {
            ++run.failed;
            // What is written so far is committed first: no writer waits
            // for the user to read the message.
            const st::ErrorState failure = ctx.error();
            a.flush();
            ctx.error() = failure;
            dlg::KLAIDAIRASANT(ctx, QStringLiteral("DTABEL"));
            ctx.error().clear();
            // The flush ended the grouping, so it is started again for the sheets that remain.
            a.stream();
        }
    }
    a.flush();
    return run;
}

}  // namespace hr
