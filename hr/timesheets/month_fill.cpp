/*
 * Turns a schedule row and an employee's absences into the days of a monthly sheet held in memory;
 * storing the sheet is left to the caller. A run calls prepareMonthFill once, then for each sheet
 * RANDAMIMONESGRAFIKA puts a schedule in the DTGRAF buffer and PRISKIRIAMEDIENAS, or
 * KEICIAMEGRAFIKA for a sheet formed again, writes the days from it. The context's table buffers
 * and its error are shared state: look-ups leave their row in a buffer, and the error is cleared
 * after reads that may find nothing.
 */
#include "hr/timesheets/month_fill.h"

#include "dialogs/messages.h"
#include "hr/schedules/codes.h"
#include "hr/schedules/hours.h"
#include "hr/schedules/schedule.h"
#include "hr/timesheets/absence.h"
#include "hr/timesheets/group_days.h"
#include "hr/timesheets/monthly.h"
#include "tables/absence.h"
#include "tables/positions.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "ui/warnings.h"

namespace hr {

namespace {

// kNight goes into a day's second event, the other codes into its first.
constexpr int16_t kNight = 1, kRestWork = 5, kCourse = 25, kTrip = 23;

// The answer carries 10 + the type, so 12 and 13 are types 2 and 3.
bool keepsLeave(int vacation) { return vacation == 12 || vacation == 13; }

// The day of a date when it lies in the month, else 0.
int dayInMonth(int32_t date, int year, int month) {
    // A date in another month also gives 0, so only a hire or dismissal inside the sheet's month
    // limits its days.
    const QDate d = st::dateOfDay(date);
    return d.isValid() && d.year() == year && d.month() == month ? d.day() : 0;
}

// Only informs: the fill goes on after the answer, with the sickness winning.
void sickAndVacation(int tn, const QString& name, int day) {
    ui::MessageRequest m;
    m.caption = QStringLiteral("Klaida!");
    m.text = QStringLiteral("Klaidingai suvesti duomenys! |  Darbuotojas:") + QString::number(tn) + QLatin1Char(' ') +
             name.leftJustified(35, QLatin1Char(' '), true) +
             QStringLiteral("|   SIRGO IR ATOSTOGAVO tuo pačiu metu          !|    diena:") + QString::number(day);
    m.icon = ui::Icon::Exclamation;
    m.labels = {QStringLiteral("Tęti")};
    m.defaultButton = 1;
    ui::messageSeam().ask(m);
}

QString alreadyMade(const QString& name) {
    return QStringLiteral("Šiam darbuotojui ") + name.trimmed() +
           QStringLiteral(" jau sukurtas darbo laiko apskaitos žurnalas!||");
}

}  // namespace

int dayFieldValue(int year, int month, int day) {
    // When daysInMonth gives 0 the day is returned as it came.
    const int days = daysInMonth(year, month);
    return days != 0 && day > days ? day - 1 : day;
}

QString dayFieldText(int year, int month, int day) {
    if (day == 0) return QStringLiteral("Visas mėnuo");
    return D_PAV(year, month, day, 1).trimmed();
}

PositionPost PASKYR_ANALIZ(st::Context& ctx, const db::ZM01D_Rec& card, int position, bool fromOrders, int year, int month) {
    PositionPost p;
    switch (position) {
        case 2: p = {card.ST2, card.PAR2}; break;
        case 3: p = {card.ST3, card.PAR3}; break;
        case 4: p = {card.ST4, card.PAR4}; break;
        default:
            p = {card.ST, card.PAR};
            // Makes the ET_NR test below agree with the card fields just taken: for position 0 or
            // 7, orders numbered 0 count.
            position = 1;
            break;
    }
    if (!fromOrders) return p;
    const int32_t monthEnd = st::dayNumber(year, month, daysInMonth(year, month));
    auto& o = ctx.table<db::PASKYR>();
    o.clear();
    o.rec.TN = card.TN;
    // The lowest date places the walk before the employee's first order.
    o.rec.PD = INT32_MIN;
    o.setFrom(db::PASKYR::TN_KEY);
    while (o.next()) {
        // The key runs on into the next employee's orders.
        if (o.rec.TN != card.TN) break;
        // Each position counts only its own orders: the first position's
        // are those numbered 0.
        if (o.rec.ET_NR + 1 != position) continue;
        const int32_t effect = o.rec.SUTDATA != 0 ? int32_t(o.rec.SUTDATA) : int32_t(o.rec.PD);
        if (effect > monthEnd) break;
        if (o.rec.PR_POZ.str() == QLatin1String("2") && o.rec.SUTDATA == 0) continue;
        // Overwritten by each later order: with orders of units 12 and 14 effective on the 5th and
        // the 20th, the month gets 14.
        p = {o.rec.ST, o.rec.PAR};
    }
    // Reaching the end of the orders is no failure for the caller.
    ctx.error().clear();
    return p;
}

DayEvent vacationDay(int16_t S, st::Decimal H, int vacation, int16_t ownCode) {
    // With vacation 11, a rest day of 8 hours gives code 5 and 8 hours; a rest day without hours
    // falls through to the type's code.
    if (!keepsLeave(vacation)) {
        if (S == kRestDay && !H.isZero()) return {kRestWork, H};
        if (S == kHoliday) return {kHoliday, st::Decimal(0)};
    }
    // The type's own code wins; without one, vacation 14 asks vacationCode for type 4.
    return {ownCode != 0 ? ownCode : vacationCode(vacation - 10), H};
}

bool absenceTakesCompanyHours(st::Context& ctx, const db::ZM01D_Rec& card, const CompanySchedule& company) {
    // "2" refuses even when the company option is on, "1" accepts without reading the option, and
    // another character leaves it to the option.
    const QChar own = db::positionOf(card.PAP4, 22);
    return company.found && own != QLatin1Char('2') &&
           (own == QLatin1Char('1') || dlg::companyOption(ctx, db::opt::TimesheetOption) == QLatin1Char('1'));
}

// The caller keeps `decision` for the whole run; the two single-sheet answers leave it at 0, so
// the next sheet asks again.
bool overwriteSheet(int& decision, const QString& name, const OverwriteWording& w) {
    if (decision == OD_REWRITE_ALL) return true;
    if (decision == OD_LEAVE_ALL) return false;
    ui::MessageRequest m;
    m.caption = w.caption;
    m.text = alreadyMade(name) + QString(w.blanks, QLatin1Char(' ')) + QStringLiteral("Ar perašyti žurnalą iš naujo ar palikti?");
    m.icon = ui::Icon::Exclamation;
    m.labels = {QStringLiteral("P&errašyti visus"), QStringLiteral("&Perrašyti"), QStringLiteral("P&alikti"), w.leaveAll};
    m.defaultButton = OW_LEAVE;
    switch (ui::messageSeam().ask(m)) {
        case OW_REWRITE_ALL: decision = OD_REWRITE_ALL; return true;
        case OW_REWRITE: return true;
        case OW_LEAVE_ALL: decision = OD_LEAVE_ALL; return false;
        default: return false;
    }
}

bool rewriteOneSheet(const QString& name) {
    ui::MessageRequest m;
    m.caption = QStringLiteral("Dėmesio          !");
    m.text = alreadyMade(name) + QStringLiteral("              Ar perrašyti žurnalą iš naujo ar palikti?");
    m.icon = ui::Icon::Exclamation;
    m.labels = {QStringLiteral("&Perrašyti"), QStringLiteral("P&alikti")};
    m.defaultButton = 2;
    return ui::messageSeam().ask(m) == 1;
}

MonthFill prepareMonthFill(st::Context& ctx, int year, int month) {
    MonthFill f;
    f.year = year;
    f.month = month;
    f.night = DARBAS_NAKTI(ctx);
    f.noCourses = dlg::companyOption(ctx, db::opt::MonthlyTimesheetOption) == QLatin1Char('1');
    f.company = IMONES_GRAFIKAS(ctx, year, month);
    return f;
}

void PRISKIRIAMEDIENAS(st::Context& ctx, const MonthFill& f, DayRange range, db::DTABEL_Rec& sheet, const db::ZM01D_Rec& card,
                       const db::DTGRAF_Rec& g) {
    // Dates come from the sheet, but company hours and the night window from f, so f must be
    // prepared for the same month.
    const int year = sheet.METAI, month = sheet.MENUO;
    const int tn = sheet.TN;
    const uint8_t position = sheet.ETAT_NR;
    const Employed emp = employedOf(card, position);
    const int hired = dayInMonth(emp.from, year, month), gone = dayInMonth(emp.to, year, month);
    const bool companyHours = absenceTakesCompanyHours(ctx, card, f.company);
    // The day arrays are indexed by d - 1, so the range is cut at 31.
    for (int d = range.first(); d <= std::min(range.last(), 31); ++d) {
        const size_t i = size_t(d - 1);
        // Comes before the employment test, so the flag is reset on skipped days too.
        sheet.DPOZ[i][0] = 0;
        if ((hired != 0 && d < hired) || (gone != 0 && d > gone)) continue;
        const int16_t S = g.ROD[i];
        // The schedule's hours as this sheet sees them; the schedule row
        // itself stays as it is for the next sheet filled from it.
        st::Decimal H = g.VAL[i];
        // 0 for the days a shorter month does not have.
        const int32_t date = st::dayNumber(year, month, d);
        int trip = 0, vacation = 0, sickness = 0, course = 0;
        int16_t ownCode = 0;
        if (date != 0) {
            trip = TAB_KOMA(ctx, tn, date, position);
            vacation = TAB_ATOST(ctx, tn, date, position);
            // Taken at once, while the ATOIST buffer still holds the row TAB_ATOST left.
            if (vacation != 0) ownCode = ctx.table<db::ATOIST>().rec.TAB_ROD;
            sickness = TAB_LIGOS(ctx, tn, date);
            if (!f.noCourses) course = TAB_KVAL(ctx, tn, date, position);
        }
        if (sickness != 0 && vacation != 0) sickAndVacation(tn, card.PVT, d);
        // Sets the precedence: sickness, vacation, trip, course, then the schedule's own code.
        if (sickness != 0) vacation = 0;
        int16_t code = S;
        if (vacation != 0) {
            const DayEvent e = vacationDay(S, H, vacation, ownCode);
            code = e.code;
            H = e.hours;
        } else if (sickness != 0) {
            code = sicknessCode(sickness);
        } else if (trip != 0) {
            code = kTrip;
        } else if (course != 0) {
            code = S != kRestDay && S != kHoliday ? kCourse : S;
        }
        if (date == 0) code = 0;
        // Runs after the absences: a scheduled rest day with 8 hours becomes 5, while a holiday
        // whose hours a vacation zeroed stays a holiday.
        if ((code == kRestDay || code == kHoliday) && !H.isZero()) code = kRestWork;
        sheet.ROD[i][0] = code;
        // Company hours replace H whatever the rules above made of it, including 0.
        sheet.VAL[i][0] = (vacation != 0 || trip != 0) && companyHours ? f.company.hours[i] : H;
        sheet.D_O[i] = g.D_O[i];
        if (!f.night || code != kWorked) continue;
        bool times = false;
        for (size_t k = 0; k < 4; ++k) times = times || !st::Decimal(g.DV[i][k]).isZero();
        if (!times) continue;
        const st::Decimal night = NAKTINES2(*f.night, g, d);
        // Event 2 is left untouched here, so an old one stays unless the day was cleared first.
        if (night.isZero()) continue;
        sheet.ROD[i][1] = kNight;
        sheet.VAL[i][1] = night;
    }
}

void KEICIAMEGRAFIKA(st::Context& ctx, const MonthFill& f, DayRange range, db::DTABEL_Rec& sheet, const db::ZM01D_Rec& card,
                     const db::DTGRAF_Rec& g) {
    // Clears skipped days as well, so nothing of the old sheet remains in the range, even before
    // the hire.
    for (int d = range.first(); d <= std::min(range.last(), 31); ++d) clearDay(sheet, d);
    PRISKIRIAMEDIENAS(ctx, f, range, sheet, card, g);
}

bool chosenScheduleValid(st::Context& ctx, int32_t nr, int year, int month, int kind) {
    auto& g = ctx.table<db::DTGRAF>();
    g.clear();
    g.rec.NR = nr;
    const bool found = g.get(db::DTGRAF::NE_KEY);
    ctx.error().clear();
    // A negative kind accepts a schedule of whatever kind.
    if (found && g.rec.METAI == year && g.rec.MENUO == month && (kind < 0 || g.rec.POZ == kind)) return true;
    ui::MessageRequest m;
    m.caption = QStringLiteral("Dėmesio!");
    m.text = found ? QStringLiteral("Nurodytas NETINKAMAS darbo grafikas.") : QStringLiteral("Nurodyto darbo grafiko nėra.");
    m.icon = ui::Icon::Exclamation;
    m.labels = {QStringLiteral("Tęsti")};
    m.defaultButton = 1;
    ui::messageSeam().ask(m);
    return false;
}

bool RANDAMIMONESGRAFIKA(st::Context& ctx, db::DTABEL_Rec& sheet, const db::ZM01D_Rec& card, PositionPost post) {
    const int y = sheet.METAI, m = sheet.MENUO;
    auto& g = ctx.table<db::DTGRAF>();
    // The first hit stops the search and leaves its row in the buffer, so the order is the
    // precedence.
    bool found = exactSchedule(ctx, 2, y, m, sheet.TN, sheet.ETAT_NR, sheet.ETATAS) ||
                 exactSchedule(ctx, 1, y, m, post.st, 1, 0) || exactSchedule(ctx, 3, y, m, card.KKL, 1, 0);
    if (!found && sheet.DGRNN != 0) found = monthSchedule(ctx, sheet.DGRNN, y, m);
    if (found) {
        // A sheet numbered 7 that matches the unit's schedule 12 is renumbered 12.
        sheet.DGRNN = g.rec.NR;
        return true;
    }
    // Saved before the clearing, since the message shows it; the emptied row matters because a
    // caller may fill from the buffer without testing the result.
    const st::ErrorState why = ctx.error();
    ctx.error().clear();
    g.clear();
    noScheduleFound(why);
    return false;
}

// Takes the error as an argument because the context's own may already be cleared; a run also
// calls it once when no sheet can have a schedule.
void noScheduleFound(const st::ErrorState& why) {
    ui::MessageRequest msg;
    msg.caption = QStringLiteral("Klaida");
    msg.text = QStringLiteral("Baisi klaida, nerastas nurodytas įmonės grafikas|") + ui::errorText(why);
    msg.icon = ui::Icon::Exclamation;
    msg.labels = {QStringLiteral("Tęsti")};
    msg.defaultButton = 1;
    ui::messageSeam().ask(msg);
}

}  // namespace hr
