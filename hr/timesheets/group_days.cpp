/*
 * Finds the schedule that applies to a group member and turns it into the days of his sheet. A
 * RANDAMIMONESGRAFIKA search must come first: it leaves the schedule in the DTGRAF buffer, from
 * which PRISKIRIAM_DIENAS or PRISKIRIAMEDIENAS then works through fillDays. For each day fillDays
 * copies the schedule's code and hours, lets BIUL_ATOST_KOM put an absence over them, and last
 * adds night hours. The shared state is in the table buffers, so nothing may move DTGRAF or the
 * member's card between the search and the filling.
 */
#include "hr/timesheets/group_days.h"

#include "dialogs/messages.h"
#include "hr/schedules/codes.h"
#include "hr/schedules/schedule.h"
#include "hr/timesheets/absence.h"
#include "tables/absence.h"
#include "tables/positions.h"
#include "tables/suite.h"
#include "ui/warnings.h"

namespace hr {

namespace {

constexpr int kNight = 1, kRestWork = 5, kTrip = 23;

QString noScheduleText(int tn) {
    return QStringLiteral("Darbuotojui, kurio tab.Nr.:") + QString::number(tn) +
           QStringLiteral(
               " nepritaikytas joks grafikas, o pasirinktam duomenų pildymo laikotarpiui nėra įvestas "
               "įmonės darbo laiko apskaitos grafikas.");
}

// The message ends with the error the context holds at this moment, so it has to follow the failed
// search directly, before another table call.
void noScheduleMessage(st::Context& ctx, int tn) {
    dlg::KLAIDA_TIMER(ctx, QStringLiteral("Duomenų trūkumas"), noScheduleText(tn),
                      QStringLiteral("Dėmesio ") + ui::errorText(ctx.error()));
}

}  // namespace

// The error text comes from scheduleNotFound() and not from the context, so no read needs to have
// failed just before the call.
void noMonthSchedule(st::Context& ctx) {
    dlg::KLAIDA_TIMER(ctx, QStringLiteral("Duomenų trūkumas"),
                      QStringLiteral("Pasirinktam duomenų pildymo laikotarpiui nėra įvestas įmonės darbo laiko apskaitos "
                                     "grafikas.|") +
                          ui::errorText(scheduleNotFound()),
                      QStringLiteral("Dėmesio"));
}

namespace {

// The first schedule at or after (kind, year, month, owner, position 1).
bool scheduleFrom(st::Context& ctx, int kind, int year, int month, int owner) {
    auto& g = scheduleKey(ctx, kind, year, month, owner, 1, 0);
    g.setFrom(db::DTGRAF::UNI_KEY);
    return g.next();
}

// Needed after scheduleFrom, which only positions by key: when the owner has no schedule, the
// record reached can belong to another owner or month. The size is not compared.
bool isSchedule(const db::DTGRAF_Rec& g, int kind, int year, int month, int owner) {
    return g.POZ == kind && g.METAI == year && g.MENUO == month && g.NN == owner && g.ETAT_NR == 1;
}

// Both first and last must lie within the month, since day d is used directly as index d - 1; a
// first above last fills nothing. The schedule is read from the DTGRAF buffer by reference, not
// copied.
void fillDays(st::Context& ctx, SheetCopy copy, db::DGTABEL_Rec& sheet, const db::ZM01D_Rec& card, const CompanySchedule& company,
              int first, int last) {
    const db::DTGRAF_Rec& g = ctx.table<db::DTGRAF>().rec;
    const std::optional<NightSpan> night = DARBAS_NAKTI(ctx);
    const bool markAbsences = dlg::companyOption(ctx, db::opt::MarkAbsencesInGroups) == QLatin1Char('1');
    // The dates of the sheet's own position: a third or fourth position has
    // its own, not those of the second.
    const Employed emp = employedOf(card, sheet.ETAT_NR);
    const QDate hired = st::dateOfDay(emp.from), gone = st::dateOfDay(emp.to);
    const int cleared = copy == SheetCopy::Form ? 5 : 3;
    for (int d = first; d <= last; ++d) {
        const size_t i = size_t(d - 1);
        // Clearing comes before the employment tests, so days outside the employment end up empty
        // instead of keeping values from an earlier filling.
        for (int k = 0; k < cleared; ++k) {
            sheet.ROD[i][size_t(k)] = 0;
            sheet.VAL[i][size_t(k)] = st::Decimal(0);
        }
        // Only a date inside the schedule's own month cuts days off. Hired on the 10th, days 1 to
        // 9 stay empty and the 10th is filled; dismissed on the 20th, the 20th is still filled and
        // the 21st is not.
        if (hired.isValid() && hired.year() == g.METAI && hired.month() == g.MENUO && d < hired.day()) continue;
        if (gone.isValid() && gone.year() == g.METAI && gone.month() == g.MENUO && d > gone.day()) continue;
        sheet.ROD[i][0] = g.ROD[i];
        sheet.VAL[i][0] = g.VAL[i];
        // A rest day or holiday for which the schedule gives hours, say 8, becomes work on a rest
        // day (5) with those 8 hours; with 0 hours it keeps its code.
        if ((g.ROD[i] == kRestDay || g.ROD[i] == kHoliday) && !st::Decimal(g.VAL[i]).isZero()) sheet.ROD[i][0] = kRestWork;
        if (markAbsences) BIUL_ATOST_KOM(ctx, copy, sheet, card, g, company, d);
        if (copy == SheetCopy::Form) sheet.D_O[i] = g.D_O[i];
        // Tested on the sheet's code after the absences are marked, not on the schedule's: a day
        // just turned into sickness or vacation gets no night hours.
        if (night && sheet.ROD[i][0] == kWorked) {
            bool times = false;
            // With all four values of the day at zero there is nothing to work night hours out
            // from, so slot 2 stays cleared.
            for (int k = 0; k < 4; ++k) times = times || !st::Decimal(g.DV[i][size_t(k)]).isZero();
            if (times) {
                const st::Decimal n = NAKTINES2(*night, g, d);
                if (!n.isZero()) {
                    sheet.ROD[i][1] = kNight;
                    sheet.VAL[i][1] = n;
                }
            }
        }
    }
}

}  // namespace

bool groupsAreCollectives(st::Context& ctx) {
    const QChar c = dlg::companyOption(ctx, db::opt::ScheduleGroupOption);
    return c >= QLatin1Char('1') && c <= QLatin1Char('9');
}

Employed employedOf(const db::ZM01D_Rec& card, int position) {
    switch (position) {
        case 2: return {card.DPDAT2, card.ATDAT2};
        case 3: return {card.DPDAT3, card.ATDAT3};
        case 4: return {card.DPDAT4, card.ATDAT4};
        default: return {card.DPDAT, card.ATDAT};
    }
}

// Tries four exact keys and stops at the first hit. For number 120 in position 2 with size 0.5 the
// first try is kind 2, owner 120, position 2, size 0.5; the wider ones use position 1 and size 0.
// DGRNN is set only on a hit, so after a miss the sheet keeps the number it had.
FoundSchedule RANDAMIMONESGRAFIKA(st::Context& ctx, db::DGTABEL_Rec& sheet) {
    FoundSchedule f;
    auto& z = ctx.table<db::ZM01D>();
    z.clear();
    z.rec.TN = sheet.TN;
    if (!z.get(db::ZM01D::TN_KEY)) {
        // Taken before the buffer is cleared, so that the message reports the failed read.
        const QString error = ui::errorText(ctx.error());
        z.clear();
        dlg::KLAIDA_TIMER(ctx, QStringLiteral("Duomenų stoka!"),
                          QStringLiteral("Nerasta nurodyta ") + QString::number(sheet.TN) +
                              QStringLiteral(" asmens kortelė! | Klaida:") + error,
                          QStringLiteral("Dėmesio"));
        return f;
    }
    const db::ZM01D_Rec card = z.rec;
    const int y = sheet.METAI, m = sheet.MENUO;
    struct Try {
        int kind, owner, position;
        st::Decimal size;
        const char* label;
    };
    // The order is the priority: a schedule of his own hides the unit's, that one the
    // collective's, and the company's comes last.
    const Try tries[] = {
        {2, card.TN, sheet.ETAT_NR, sheet.ETATAS, "(darbuotojo)"},
        {1, card.ST, 1, 0, "(padalinio)"},
        {3, card.KKL, 1, 0, "(kolektyvo)"},
        {0, 0, 1, 0, "(įmonės)"},
    };
    for (const Try& t : tries) {
        if (!exactSchedule(ctx, t.kind, y, m, t.owner, t.position, t.size)) continue;
        f.nr = ctx.table<db::DTGRAF>().rec.NR;
        f.label = QString::fromUtf8(t.label);
        sheet.DGRNN = f.nr;
        return f;
    }
    noScheduleMessage(ctx, card.TN);
    return f;
}

int32_t RANDAMIMONESGRAFIKA(st::Context& ctx, int year, int month) {
    const db::ZM01D_Rec& card = ctx.table<db::ZM01A>().rec;
    auto& g = ctx.table<db::DTGRAF>();
    if (scheduleFrom(ctx, 2, year, month, card.TN) && isSchedule(g.rec, 2, year, month, card.TN)) return g.rec.NR;
    const bool collectives = groupsAreCollectives(ctx);
    if (scheduleFrom(ctx, collectives ? 3 : 1, year, month, collectives ? card.KKL : card.ST) &&
        ((!collectives && isSchedule(g.rec, 1, year, month, card.ST)) || isSchedule(g.rec, 3, year, month, card.KKL)))
        return g.rec.NR;
    if (exactSchedule(ctx, 0, year, month, 0, 1, 0)) return g.rec.NR;
    noScheduleMessage(ctx, card.TN);
    // The searches above may have left somebody else's schedule in the buffer. Clearing makes NR
    // 0, which PRISKIRIAMEDIENAS takes as the sign to do nothing; it follows the message, which
    // still needs the read's error.
    g.clear();
    return 0;
}

void PRISKIRIAM_DIENAS(st::Context& ctx, db::DGTABEL_Rec& sheet, const CompanySchedule& company) {
    fillDays(ctx, SheetCopy::Form, sheet, ctx.table<db::ZM01D>().rec, company, 1, daysInMonth(sheet.METAI, sheet.MENUO));
}

void PRISKIRIAMEDIENAS(st::Context& ctx, db::DGTABEL_Rec& sheet, const CompanySchedule& company, int d1, int d2) {
    const db::DTGRAF_Rec& g = ctx.table<db::DTGRAF>().rec;
    if (g.NR == 0) return;
    const db::ZM01D_Rec& card = ctx.table<db::ZM01A>().rec;
    sheet.DGRNN = g.NR;
    sheet.PAREIGOS = card.PAR;
    // Must be set before fillDays, which picks the employment dates and looks up vacations and
    // trips by this position number.
    sheet.ETAT_NR = g.ETAT_NR;
    sheet.ETATAS = card.ETATAS;
    sheet.PVT = card.PVT;
    const int days = daysInMonth(sheet.METAI, sheet.MENUO);
    int first = 1, last = days;
    // d1 = 5 with d2 = 0 fills day 5 alone; 28 to 31 in a month of 30 days is cut to 28 to 30 by
    // the limits in the call below.
    if (d1 != 0) {
        first = d1;
        last = d2 != 0 ? d2 : d1;
    }
    fillDays(ctx, SheetCopy::Window, sheet, card, company, std::max(first, 1), std::min(last, days));
}

void ATOLIGKLAIDA(st::Context& ctx, int tn, const QString& name, int day) {
    dlg::KLAIDA_TIMER(ctx, QStringLiteral("Prieštaringi duomenys"),
                      QStringLiteral("Klaidingai suvesti duomenys! |  Darbuotojas:") + QString::number(tn) + QLatin1Char(' ') +
                          name.leftJustified(35, QLatin1Char(' '), true) +
                          QStringLiteral("  SIRGO IR ATOSTOGAVO tuo pačiu metu!|    diena:") + QString::number(day),
                      QStringLiteral("Klaida!"), 60, 1);
}

// Changes slot 1 only, and expects the schedule's code and hours there already: whatever no branch
// replaces stays as the schedule gave it.
void BIUL_ATOST_KOM(st::Context& ctx, SheetCopy copy, db::DGTABEL_Rec& sheet, const db::ZM01D_Rec& card, const db::DTGRAF_Rec& g,
                    const CompanySchedule& company, int day) {
    const size_t i = size_t(day - 1);
    const int32_t date = st::dayNumber(sheet.METAI, sheet.MENUO, day);
    const int tn = sheet.TN;
    const uint8_t position = sheet.ETAT_NR;
    const int trip = TAB_KOMA(ctx, tn, date, position);
    int vacation = TAB_ATOST(ctx, tn, date, position);
    // Read straight after TAB_ATOST, before another lookup can move the ATOIST buffer. It is used
    // only when a vacation was found.
    const int16_t ownCode = ctx.table<db::ATOIST>().rec.TAB_ROD;
    // Asked without the position, unlike trips and vacations, so a sickness counts whichever
    // position the sheet is for.
    const int sickness = TAB_LIGOS(ctx, tn, date);
    if (trip == 0 && vacation == 0 && sickness == 0) return;
    if (sickness != 0 && vacation != 0) ATOLIGKLAIDA(ctx, tn, card.PVT, day);
    // Dropped only after the message, whose condition needs both values; the day then falls to the
    // sickness branch.
    if (sickness != 0) vacation = 0;
    auto& code = sheet.ROD[i][0];
    auto& hours = sheet.VAL[i][0];
    if (vacation != 0) {
        // A holiday inside a vacation is a holiday, worked by nobody: the
        // member was on leave, so not work on a rest day whatever hours the
        // schedule gives the day.  The window keeps maternity and child-care
        // leave (types 2 and 3) over the holiday.
        const bool keepsLeave = copy == SheetCopy::Window && (vacation == 12 || vacation == 13);
        if (g.ROD[i] == kHoliday && !keepsLeave) {
            code = kHoliday;
            hours = st::Decimal(0);
        } else {
            // Vacation values carry the type plus 10, so 12 gives vacationCode(2). A non-zero code
            // on the vacation record itself replaces that result.
            code = vacationCode(vacation - 10);
            if (ownCode != 0) code = ownCode;
        }
    } else if (sickness != 0) {
        code = sicknessCode(sickness);
    } else if (trip == 1) {
        // Another non-zero trip value keeps the schedule's code but still counts in the hours step
        // below.
        code = kTrip;
    }
    // The member's own mark goes before the company option: 1 turns company hours on, 2 turns them
    // off even when the option is 1, and any other character leaves it to the option.
    const QChar own = db::positionOf(card.PAP4, 22);
    const bool companyHours =
        (dlg::companyOption(ctx, db::opt::TimesheetOption) == QLatin1Char('1') || own == QLatin1Char('1')) &&
        own != QLatin1Char('2');
    if ((vacation != 0 || trip != 0) && companyHours && company.found) hours = company.hours[i];
}

}  // namespace hr
