// Loading the imported tachograph lines into monthly timesheets: per line
// the employee's own schedule for the month and a new timesheet, in one
// transaction with the line's removal.
#include "forms/form_core.h"
#include "hr/calendar/sventes.h"
#include "hr/timesheets/absence.h"
#include "hr/timesheets/tachomat.h"
#include "storage/errors.h"
#include "storage/run.h"
#include "storage/transaction.h"
#include "tables/employees.h"
#include "tables/worktime.h"

namespace hr {

namespace {

constexpr int kWriteSeconds = 10;
constexpr int16_t kWorked = 3;  // FD, a working day of the schedule
constexpr int16_t kRest = 36;   // P
constexpr int16_t kTrip = 23;   // K: a driving day is a business-trip day
constexpr int16_t kNight = 1;   // DN

// The first argument holds the digits and the second the decimal places: 1000 with 3 is 1.000, and
// 800 with 2 is 8.00, eight hours in the same hours.minutes form as the tachograph values.
const st::Decimal kFullPost(1000, 3);
const st::Decimal kAbsentDay(800, 2);

// The row's position is kept beside a copy of its record, because the row is found again by
// position when it is deleted.
struct Line {
    int64_t position;
    db::TACHOMAT_Rec rec;
};

int tachoDaysOfMonth(int year, int month) { return QDate(year, month, 1).daysInMonth(); }

// Overwrites hours and day code in the first `days` slots, slot 0 being day 1; later slots keep
// what g held. A day of 8.30 becomes 8.30 with kWorked, and a cell of "0:00" ends as zero with
// kRest.
void tachoScheduleDays(const db::TACHOMAT_Rec& line, int days, db::DTGRAF_Rec& g) {
    for (int d = 0; d < days; ++d) {
        const st::Decimal driving = line.DN[size_t(d)][0].value();
        // A day without driving is a rest day with no hours, also when an
        // earlier load gave it some.
        g.VAL[size_t(d)] = driving;
        g.ROD[size_t(d)] = driving.isZero() ? kRest : kWorked;
    }
}

// Needs g already filled by tachoScheduleDays, since its day codes choose the branch for each day.
// Slot 0 of a day takes the hours and main code, slot 1 the night hours and their code.
void tachoSheetDays(st::Context& ctx, const db::TACHOMAT_Rec& line, const db::DTGRAF_Rec& g, int year, int month,
                    db::DTABEL_Rec& s) {
    const int days = tachoDaysOfMonth(year, month);
    for (int d = 0; d < days; ++d) {
        const int32_t date = st::dayNumber(year, month, d + 1);
        const int sickness = TAB_LIGOS(ctx, line.TAB, date);
        // Sickness wins over vacation: when it covers the date, the vacation is not looked up at
        // all.
        const int vacation = sickness ? 0 : TAB_ATOST(ctx, line.TAB, date, 1);
        s.VAL[size_t(d)][0] = g.VAL[size_t(d)].value();
        // A driving day stays a trip even if an absence covers the date, so its recorded hours are
        // kept.
        if (g.ROD[size_t(d)] == kWorked) {
            s.ROD[size_t(d)][0] = kTrip;
        } else {
            const int16_t code = vacation ? vacationCode(vacation - 10) : sickness ? sicknessCode(sickness) : kRest;
            s.ROD[size_t(d)][0] = code;
            // A working weekday of a vacation or sickness counts its day; a
            // rest day has no working time to count.
            const int wd = st::weekday(date);
            // The hours are still the schedule's zero here, so an absence on a Saturday or a
            // holiday keeps its code without hours, while one on an ordinary Tuesday gets 8.00.
            if (code != kRest && wd >= 1 && wd <= 5 && !isHoliday(ctx, date)) s.VAL[size_t(d)][0] = kAbsentDay;
        }
        const st::Decimal night = line.DN[size_t(d)][1].value();
        if (!night.isZero()) {
            s.VAL[size_t(d)][1] = night;
            s.ROD[size_t(d)][1] = kNight;
        }
    }
}

}  // namespace

// Every gathered line ends either counted in `loaded` or named in `notLoaded`, and a failing line
// does not stop the ones after it. Lines with number 0 are passed over and appear in neither.
TachoLoad SUKURTI(st::Context& ctx, int year, int month, const std::function<void()>& step) {
    TachoLoad out;
    const st::Run reads(ctx);
    const int days = tachoDaysOfMonth(year, month);
    const AbsenceRun absences(ctx, st::dayNumber(year, month, 1), st::dayNumber(year, month, days));
    auto& lines = ctx.table<db::TACHOMAT>();
    auto& cards = ctx.table<db::ZM01D>();
    auto& schedules = ctx.table<db::DTGRAF>();
    auto& sheets = ctx.table<db::DTABEL>();

    std::vector<Line> todo;
    lines.clear();
    lines.set(db::TACHOMAT::EILNR_KEY);
    // The scan is finished before any line is handled, because the loop below deletes rows from
    // this same table.
    while (lines.next())
        if (lines.rec.TAB != 0) todo.push_back({lines.position(), lines.rec});
    ctx.error().clear();

    auto skip = [&](const db::TACHOMAT_Rec& l, const QString& why) {
        out.notLoaded << QStringLiteral("%1 %2 – %3").arg(int32_t(l.EIL_NR)).arg(l.PVT.str().trimmed(), why);
    };
    for (const Line& l : todo) {
        if (step) step();
        cards.clear();
        cards.rec.TN = l.rec.TAB;
        if (!cards.get(db::ZM01D::TN_KEY)) {
            ctx.error().clear();
            skip(l.rec, QStringLiteral("nėra darbuotojo kortelės"));
            continue;
        }
        const db::ZM01D_Rec card = cards.rec;

        // Built apart from sheets.rec, which the lookup below uses; this copy is completed later
        // and put back for the add.
        db::DTABEL_Rec sheet;
        sheet.TN = l.rec.TAB;
        sheet.PVT = card.PVT.str();
        sheet.ST = card.ST;
        sheet.KL = card.KKL;
        sheet.METAI = int16_t(year);
        sheet.MENUO = uint8_t(month);
        sheet.ETAT_NR = 1;
        sheet.ETATAS = card.ETATAS.value();
        sheets.rec = sheet;
        if (sheets.get(db::DTABEL::TN_UNI_KEY)) {
            skip(l.rec, QStringLiteral("žiniaraštis jau yra"));
            continue;
        }
        ctx.error().clear();

        // Each line in a transaction of its own, rolled back as the line is
        // left unless committed.
        st::Transaction tx(ctx, kWriteSeconds, {&schedules, &sheets, &lines});
        if (!tx) {
            skip(l.rec, QStringLiteral("lentelės užimtos kitoje darbo vietoje"));
            ctx.error().clear();
            continue;
        }
        bool good = true;
        schedules.clear();
        schedules.rec.POZ = 2;
        schedules.rec.METAI = int16_t(year);
        schedules.rec.MENUO = uint8_t(month);
        schedules.rec.NN = l.rec.TAB;
        schedules.rec.ETAT_NR = 1;
        schedules.rec.ETATAS = kFullPost;
        // The new record must start from these key fields alone, whatever the failed lookup leaves
        // in the buffer.
        const db::DTGRAF_Rec keyOnly = schedules.rec;
        if (schedules.get(db::DTGRAF::UNI_KEY)) {
            tachoScheduleDays(l.rec, days, schedules.rec);
            good = schedules.put();
        } else {
            ctx.error().clear();
            schedules.rec = keyOnly;
            tachoScheduleDays(l.rec, days, schedules.rec);
            good = fm::addNumbered(schedules, db::DTGRAF::NE_KEY);
        }
        if (good) {
            // The schedule is written first because the timesheet refers to it by number, read
            // here from the record just put or added.
            sheet.DGRNN = schedules.rec.NR;
            tachoSheetDays(ctx, l.rec, schedules.rec, year, month, sheet);
            sheets.rec = sheet;
            good = sheets.add();
        }
        // The line goes only after its timesheet was added. If it stayed behind, the next run
        // would find that timesheet and report the line as not loaded.
        if (good) good = lines.getPosition(l.position) && lines.del();
        if (good) good = tx.commit();
        if (!good) {
            // The error text is taken before the error is cleared, or the reason would be lost.
            const QString detail = ctx.errorText();
            ctx.error().clear();
            skip(l.rec, detail.isEmpty() ? QStringLiteral("nepavyko įrašyti") : detail);
            continue;
        }
        ++out.loaded;
    }
    return out;
}

}  // namespace hr
