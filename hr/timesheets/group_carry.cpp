/*
 * Walks a month's group rows and turns the requested ones into individual monthly sheets.
 * carryGroupSheets finds the employee's card, builds the sheet's key and either adds a new sheet
 * or, if the overwrite question allows it, forms the stored one again. carryDays fills the days,
 * weighing the row's events against trips, vacations and sick leave before it applies the rest-day
 * rules, with settings that prepareCarry gathers once ahead of the loop. The calls share the table
 * buffers and the context's error state, so rows and cards are copied out and errors are reported
 * before they are cleared.
 */
#include "hr/timesheets/group_carry.h"

#include "dialogs/messages.h"
#include "hr/schedules/codes.h"
#include "hr/timesheets/absence.h"
#include "hr/timesheets/group_days.h"
#include "hr/timesheets/monthly.h"
#include "storage/run.h"
#include "tables/absence.h"
#include "tables/positions.h"
#include "tables/suite.h"
#include "ui/warnings.h"
#include "users/status.h"

#include <QDate>

#include <algorithm>

namespace hr {

namespace {

constexpr int16_t kRestWork = 5, kTrip = 23;
constexpr int kCarried = 3;  // the group row's events a sheet takes

// Customers whose carried sheets leave out work on a rest day.
const char* const kRestWorkDropped[] = {"SKALDUS"};

// Returns 0 for an invalid date or one outside the month, and carryDays takes 0 as no limit. A
// hire on the 12th of an earlier month thus gives 0 and no day is skipped for it.
int dayInMonth(int32_t date, int year, int month) {
    const QDate d = st::dateOfDay(date);
    return d.isValid() && d.year() == year && d.month() == month ? d.day() : 0;
}

// Removes the day's events 1..3 with `code`, the later ones moving up.
void dropCode(db::DTABEL_Rec& r, int day, int16_t code) {
    // Goes from the last event down because a removal moves the later ones up. With codes 5, 5, 1
    // it removes the second, then the first, and leaves 1; going upwards would step over the 5
    // that moved into first place.
    for (int e = std::min(kCarried, dayEventCount(r, day)); e >= 1; --e)
        if (r.ROD[size_t(day - 1)][size_t(e - 1)] == code) {
            const int16_t object = r.D_O[size_t(day - 1)];
            removeEvent(r, day, e);
            r.D_O[size_t(day - 1)] = object;  // the day's object is the row's
        }
}

// The caption shows the context's current error code, so this has to be called before the error is
// cleared.
void missingCard(st::Context& ctx, int tn) {
    ui::MessageRequest m;
    m.caption = QStringLiteral("Klaida!") + QString::number(ctx.errorCode());
    m.text = QStringLiteral("Nerastas darbuotojas, kurio Tn:") + QString::number(tn);
    m.icon = ui::Icon::Exclamation;
    m.labels = {QStringLiteral("Tęsti")};
    m.defaultButton = 1;
    ui::messageSeam().ask(m);
}

}  // namespace

// The code is trimmed and upper-cased but the list entries are not, so a new entry must be written
// in upper case.
bool dropsRestWork(const QString& customer) {
    const QString c = customer.trimmed().toUpper();
    return std::any_of(std::begin(kRestWorkDropped), std::end(kRestWorkDropped),
                       [&](const char* k) { return c == QLatin1String(k); });
}

// If the company record cannot be read, dropRestWork stays false and rest-day work is carried.
CarryFill prepareCarry(st::Context& ctx, int year, int month) {
    CarryFill f;
    f.month = prepareMonthFill(ctx, year, month);
    // The carrying reads this option the other way round from the group
    // sheets' own filling: "1" carries the rows as they are.
    f.absences = dlg::companyOption(ctx, db::opt::MarkAbsencesInGroups) != QLatin1Char('1');
    auto& z = ctx.table<db::ZIM14>();
    z.set(-1);
    if (z.next()) f.dropRestWork = dropsRestWork(z.rec.FIRMA.str());
    ctx.error().clear();
    return f;
}

void carryDays(st::Context& ctx, const CarryFill& f, DayRange range, bool reform, db::DTABEL_Rec& sheet,
               const db::ZM01D_Rec& card, const db::DGTABEL_Rec& row) {
    const int year = sheet.METAI, month = sheet.MENUO;
    const int tn = sheet.TN;
    const uint8_t position = sheet.ETAT_NR;
    // The hire date of the sheet's own position; the dismissal the card's.
    const int hired = dayInMonth(employedOf(card, position).from, year, month);
    const int gone = dayInMonth(usr::DARB_ATLEISTAS(card), year, month);
    const bool companyHours = absenceTakesCompanyHours(ctx, card, f.month.company);
    // A new sheet with no range start runs to the month's last day; otherwise the range's own end
    // holds. The loop's limit of 31 keeps the index within the day arrays.
    const int last = range.from == 0 && !reform ? QDate(year, month, 1).daysInMonth() : range.last();
    for (int d = range.first(); d <= std::min(last, 31); ++d) {
        const size_t i = size_t(d - 1);
        if (reform) clearDay(sheet, d);
        sheet.DPOZ[i][0] = 0;
        // The hire and dismissal days themselves are still carried: hired on the 12th and gone on
        // the 20th leaves days 12 to 20.
        if ((hired != 0 && d < hired) || (gone != 0 && d > gone)) continue;
        const int16_t G = row.ROD[i][0];
        st::Decimal H = row.VAL[i][0];
        const int32_t date = st::dayNumber(year, month, d);
        int trip = 0, vacation = 0, sickness = 0;
        int16_t ownCode = 0;
        if (f.absences && date != 0) {
            trip = TAB_KOMA(ctx, tn, date, position);
            vacation = TAB_ATOST(ctx, tn, date, position);
            // The code comes from the ATOIST buffer, so it is taken right after TAB_ATOST and
            // before the next lookup.
            if (vacation != 0) ownCode = ctx.table<db::ATOIST>().rec.TAB_ROD;
            sickness = TAB_LIGOS(ctx, tn, date);
        }
        // The clash has to be reported here, while both values are still set; the next step zeroes
        // the vacation.
        if (sickness != 0 && vacation != 0) ATOLIGKLAIDA(ctx, tn, card.PVT.str(), d);
        // Sick leave wins over a vacation however the sheet is formed, so
        // that forming it again gives the same day.
        if (sickness != 0) vacation = 0;
        // The row's first code stands unless an absence replaces it. Only the vacation branch also
        // changes the hours.
        int16_t code = G;
        if (vacation != 0) {
            const DayEvent e = vacationDay(G, H, vacation, ownCode);
            code = date == 0 ? int16_t(0) : e.code;
            H = e.hours;
        } else if (sickness != 0) {
            code = sicknessCode(sickness);
        } else if (trip != 0) {
            code = kTrip;
        }
        sheet.ROD[i][0] = code;
        // The company schedule's hours for the day replace H only when a vacation or trip was
        // found and companyHours holds.
        sheet.VAL[i][0] = (vacation != 0 || trip != 0) && companyHours ? f.month.company.hours[i] : H;
        sheet.D_O[i] = row.D_O[i];
        if (vacation == 0 && sickness == 0) {
            // Events 2 and 3 are emptied first and then packed without gaps: a row with codes 1,
            // 0, 7 gives the sheet 7 as its second event, not its third.
            for (int e = 2; e <= kCarried; ++e) setEvent(sheet, d, e, 0, st::Decimal());
            int next = 2;
            for (size_t k = 1; k < size_t(kCarried); ++k)
                if (row.ROD[i][k] != 0) setEvent(sheet, d, next++, row.ROD[i][k], row.VAL[i][k]);
        }
        // Tested on the sheet's codes after absences are applied, not on the row's. One rest day
        // or holiday among the three events is enough to turn every kWorked among them into code
        // 5.
        bool restDay = false;
        for (size_t k = 0; k < size_t(kCarried); ++k)
            restDay = restDay || sheet.ROD[i][k] == kRestDay || sheet.ROD[i][k] == kHoliday;
        if (restDay) {
            for (size_t k = 0; k < size_t(kCarried); ++k)
                if (sheet.ROD[i][k] == kWorked) sheet.ROD[i][k] = kRestWork;
        } else if (f.dropRestWork) {
            dropCode(sheet, d, kRestWork);
        }
    }
    sheet.DGRNN = row.DGRNN;
}

CarryRun carryGroupSheets(st::Context& ctx, const CarryRequest& r) {
    CarryRun run;
    const st::Run reads(ctx);
    const CarryFill fill = prepareCarry(ctx, r.year, r.month);
    const AbsenceRun absences(ctx, st::dayNumber(r.year, r.month, 1),
                              st::dayNumber(r.year, r.month, QDate(r.year, r.month, 1).daysInMonth()), r.employee);
    const bool collectives = groupsAreCollectives(ctx);
    auto& rows = ctx.table<db::DGTABEL>();
    auto& a = ctx.table<db::DTALIAS>();
    auto& z = ctx.table<db::ZM01D>();
    // Kept outside the loop and handed to each overwriteSheet call, so that one answer can serve
    // the sheets that follow.
    int decision = OD_ASK;
    rows.clear();
    rows.rec.METAI = int16_t(r.year);
    rows.rec.MENUO = uint8_t(r.month);
    rows.rec.TN = int16_t(r.employee);
    rows.setFrom(db::DGTABEL::TN_KEY);
    while (rows.next()) {
        // A copy, so the row stays unchanged whatever the calls below do with the table's buffer.
        const db::DGTABEL_Rec row = rows.rec;
        if (row.METAI != r.year || row.MENUO != r.month) break;
        if (r.employee != 0 && row.TN != r.employee) break;
        // Skips rather than stops: the rows come in employee order, so the wanted group's rows can
        // be scattered through the month.
        if (r.group != 0 && row.GRUPE != r.group) continue;
        z.clear();
        z.rec.TN = row.TN;
        if (!z.get(db::ZM01D::TN_KEY)) {
            missingCard(ctx, row.TN);
            // The run goes on with an empty card, so the sheet is still formed, with a blank name.
            z.clear();
        }
        ctx.error().clear();
        const db::ZM01D_Rec card = z.rec;
        const PositionPost post = PASKYR_ANALIZ(ctx, card, row.ETAT_NR, true, r.year, r.month);
        a.clear();
        db::DTABEL_Rec& s = a.rec;
        s.TN = row.TN;
        s.PVT = card.PVT.str();
        s.METAI = row.METAI;
        s.MENUO = row.MENUO;
        s.ETAT_NR = row.ETAT_NR;
        s.ETATAS = st::Decimal(row.ETATAS);
        // The row's group number is either the collective or the unit. The other of the two comes
        // from the card or from the position's post.
        if (collectives) {
            s.KL = int16_t(row.GRUPE);
            s.ST = post.st;
        } else {
            s.ST = int16_t(row.GRUPE);
            s.KL = card.KKL;
        }
        s.PAR = row.PAREIGOS;
        // Kept because the buffer is cleared after a failed read and the new sheet has to start
        // from these fields again.
        const db::DTABEL_Rec key = s;
        bool written = false;
        if (!a.get(db::DTALIAS::TN_UNI_KEY)) {
            ctx.error().clear();
            a.clear();
            a.rec = key;
            carryDays(ctx, fill, r.range, false, a.rec, card, row);
            written = a.add();
            if (written) ++run.added;
        } else {
            // The sheet as read is what may be overwritten: a change made
            // elsewhere while the question waits is not.
            a.watch();
            if (!overwriteSheet(decision, card.PVT.str(), {14, QStringLiteral("Dėmesio !"), QStringLiteral("Palikti &visus")})) {
                ++run.kept;
                continue;
            }
            // Of the fields filled in before the read, only this one is set again; the others stay
            // as the stored sheet has them.
            a.rec.PAR = row.PAREIGOS;
            carryDays(ctx, fill, r.range, true, a.rec, card, row);
            written = a.put();
            if (written) ++run.rewritten;
        }
        // Covers a failed add and a failed put alike. The error is cleared after the report so
        // that the next row starts without it.
        if (!written) {
            ++run.failed;
            dlg::KLAIDAIRASANT(ctx, QStringLiteral("DTALIAS"));
            ctx.error().clear();
        }
    }
    ctx.error().clear();
    return run;
}

}  // namespace hr
