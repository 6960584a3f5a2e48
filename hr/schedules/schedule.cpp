/*
 * Computes one month's work schedule between its DTGRAF record and a MonthDays value. loadMonth,
 * emptyMonth or copiedMonth fills the MonthDays, the weekday lengths, refresh and code replacement
 * change it in memory, and storeMonth writes the days back to the record. Day d sits at index d -
 * 1, and loops end at m.days(), so an invalid year or month makes them do nothing. Copying and the
 * database checks work through the context's table buffers and leave them on other rows; lookups
 * then clear the context's error, since a row not found is an ordinary answer.
 */
#include "hr/schedules/schedule.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "dialogs/values.h"
#include "hr/calendar/sventes.h"
#include "hr/schedules/codes.h"
#include "hr/schedules/hours.h"
#include "storage/values.h"

#include <QDate>

#include <vector>

namespace hr {

// ---------------------------------------------------------------- the calendar

int daysInMonth(int year, int month) {
    const QDate d(year, month, 1);
    // The 0 for an invalid month is what keeps loops over MonthDays::days() from running.
    return d.isValid() ? d.daysInMonth() : 0;
}

int isoWeekday(int year, int month, int day) {
    const QDate d(year, month, day);
    return d.isValid() ? d.dayOfWeek() : 0;
}

// 1 March 2015 is a Sunday, so day 1 lies in cell 7 and day 31 in cell 37.
int cellOfDay(int year, int month, int day) { return isoWeekday(year, month, 1) + day - 1; }

int dayOfCell(int year, int month, int cell) {
    const int first = isoWeekday(year, month, 1);
    if (first == 0) return 0;
    // Reverses cellOfDay: in March 2015 cell 7 gives 7 - 7 + 1 = 1, while cells 6 and 38 give 0
    // and 32, which lie outside the month and return 0.
    const int d = cell - first + 1;
    return d >= 1 && d <= daysInMonth(year, month) ? d : 0;
}

MonthDays loadMonth(const db::DTGRAF_Rec& r) {
    MonthDays m;
    m.year = r.METAI;
    m.month = r.MENUO;
    // Entries after the month's last day keep their zero defaults.
    for (int d = 0; d < m.days(); ++d) {
        m.code[size_t(d)] = r.ROD[size_t(d)];
        m.hours[size_t(d)] = r.VAL[size_t(d)].value();
    }
    return m;
}

MonthDays emptyMonth(st::Context& ctx, db::DTGRAF_Rec& r) {
    MonthDays m;
    m.year = r.METAI;
    m.month = r.MENUO;
    for (int d = 1; d <= m.days(); ++d) {
        int16_t code = 0;
        const int w = isoWeekday(m.year, m.month, d);
        if (w == 7) code = kRestDay;
        if (r.DST == 5 && w == 6) code = kRestDay;
        // Set last so that a holiday falling on a rest day ends up with the holiday code.
        if (isHoliday(ctx, st::dayNumber(m.year, m.month, d))) code = kHoliday;
        m.code[size_t(d - 1)] = code;
        m.hours[size_t(d - 1)] = st::Decimal(0, 2);
    }
    // This changes the caller's record at once, while the days reach it only through storeMonth.
    for (auto& l : r.DDT) l = st::Decimal(0, 2);
    return m;
}

MonthDays copiedMonth(const db::DTGRAF_Rec& copy, int year, int month) {
    MonthDays m;
    m.year = year;
    m.month = month;
    // Days go by number, not by weekday: a copied Sunday code stays on its date even if that is a
    // Tuesday in the new month. Going from a 31-day month to a 30-day one drops day 31.
    for (int d = 0; d < m.days(); ++d) {
        m.code[size_t(d)] = copy.ROD[size_t(d)];
        m.hours[size_t(d)] = copy.VAL[size_t(d)].value();
    }
    return m;
}

void applyWeekdayLength(MonthDays& m, int weekday, st::Decimal length) {
    for (int d = 1; d <= m.days(); ++d) {
        // Only holidays are spared; rest days and other codes on this weekday are overwritten, so
        // a length given for Sundays turns them into worked days.
        if (isoWeekday(m.year, m.month, d) != weekday || m.code[size_t(d - 1)] == kHoliday) continue;
        m.code[size_t(d - 1)] = int16_t(length.isZero() ? 0 : kWorked);
        m.hours[size_t(d - 1)] = length;
    }
}

// Codes already set are left alone, even when the day has hours.
void refreshMonth(MonthDays& m) {
    for (int d = 0; d < m.days(); ++d)
        if (!m.hours[size_t(d)].isZero() && m.code[size_t(d)] == 0) m.code[size_t(d)] = kWorked;
}

st::Decimal monthTotal(const MonthDays& m) {
    // Starting with two places lets VAL_SUMA take its short path for two-place hours. Its single
    // carry is enough while both minutes are at most 59: 7.30 + 7.30 has 60 minutes and gives
    // 15.00.
    st::Decimal total(0, 2);
    for (int d = 0; d < m.days(); ++d)
        if (PAV_TAB_TIK(1, m.code[size_t(d)])) total = VAL_SUMA(total, m.hours[size_t(d)]);
    return total;
}

QString monthTotalText(const MonthDays& m) { return VAL_TXT(monthTotal(m), 0, 0); }

void replaceCode(MonthDays& m, int oldCode, int newCode) {
    // Without this, a new code of 0 would wipe the old code from the month.
    if (newCode == 0) return;
    for (int d = 0; d < m.days(); ++d)
        if (m.code[size_t(d)] == oldCode) m.code[size_t(d)] = int16_t(newCode);
}

void storeMonth(const MonthDays& m, db::DTGRAF_Rec& r) {
    // Only days are written; the record's year and month are left as they are.
    for (int d = 0; d < m.days(); ++d) {
        r.ROD[size_t(d)] = m.code[size_t(d)];
        r.VAL[size_t(d)] = m.hours[size_t(d)];
    }
}

QString codeText(st::Context& ctx, int code) { return dlg::PAVADIN(ctx, kWorkCodeList, code).left(2); }

QString weekdayLengthText(st::Decimal length) { return VAL_TXT(length, 1, 0); }

// ---------------------------------------------------------------- record fields

QString spanText(const db::DTGRAF_Rec& r) { return app::rclip(st::fromCp1257(r.PAP4.data(), 19)); }

// Offset 19 matches the width to which joinTexts pads the span.
QString lunchText(const db::DTGRAF_Rec& r) { return app::rclip(st::fromCp1257(r.PAP4.data() + 19, 15)); }

void joinTexts(db::DTGRAF_Rec& r, const QString& span, const QString& lunch) {
    // The padding keeps the lunch text at a fixed place: an 11-character span gets 8 blanks.
    // Longer texts are cut to 19 and 15 characters.
    r.PAP4 = span.left(19).leftJustified(19, QLatin1Char(' ')) + lunch.left(15);
}

int defaultPositionNumber(int year, int month) { return st::dayNumber(year, month, 1) < st::dayNumber(2011, 1, 1) ? 0 : 1; }

st::Decimal positionSize(const db::ZM01D_Rec& card, int number) {
    switch (number) {
        case 2: return card.ETATAS2.value();
        case 3: return card.ETATAS3.value();
        case 4: return card.ETATAS4.value();
        default: return card.ETATAS.value();
    }
}

// ---------------------------------------------------------------- copying

db::DTGRAF_Rec& COP_DTGRAF() {
    // Callers share this one record by reference, so a reset through one is seen by the others.
    static db::DTGRAF_Rec copy;
    return copy;
}

void PERTRAUKOS(st::Context& ctx, int32_t from, int32_t to) {
    auto& t = ctx.table<db::DTPERTR>();
    // The rows are gathered before the first add, because adding uses the same table buffer and
    // would disturb the reading loop.
    std::vector<db::DTPERTR_Rec> rows;
    t.clear();
    t.rec.GRAF_NR = from;
    t.setFrom(db::DTPERTR::NR_KEY);
    while (t.next() && t.rec.GRAF_NR == from) rows.push_back(t.rec);
    for (db::DTPERTR_Rec row : rows) {
        row.GRAF_NR = to;
        t.rec = row;
        t.add();  // a start the day already has is skipped
    }
    // A refused row is expected here, so its error must not reach the caller.
    ctx.error().clear();
}

void takeCopy(st::Context& ctx, db::DTGRAF_Rec& r, int year) {
    const int32_t nr = r.NR;
    // Taken by value: the shared record is reset below, yet copy.NR is still needed afterwards to
    // find the break rows.
    const db::DTGRAF_Rec copy = COP_DTGRAF();
    r = copy;
    r.NR = nr;
    r.POZ = copy.POZ;
    // The year argument decides, since r.METAI now holds the copied schedule's year.
    if (year > 2010 && r.ETAT_NR == 0) r.ETAT_NR = 1;
    COP_DTGRAF() = db::DTGRAF_Rec();
    PERTRAUKOS(ctx, copy.NR, nr);
}

bool removeBreaks(st::Context& ctx, int32_t schedule) {
    auto& t = ctx.table<db::DTPERTR>();
    bool ok = true;
    // Each pass seeks the first remaining row afresh, so the loop does not depend on where a
    // delete leaves the table position.
    for (;;) {
        t.clear();
        t.rec.GRAF_NR = schedule;
        t.setFrom(db::DTPERTR::NR_KEY);
        if (!t.next() || t.rec.GRAF_NR != schedule) break;
        if (!t.del()) {
            ok = false;
            break;
        }
    }
    // After a failed delete the error is kept for the caller; rows deleted before it are not put
    // back here.
    if (ok) ctx.error().clear();
    return ok;
}

// ---------------------------------------------------------------- checks

std::optional<DayFault> dayCheck(st::Context& ctx, const db::DTGRAF_Rec& r, const MonthDays& m) {
    for (int d = 1; d <= m.days(); ++d) {
        const int w = isoWeekday(m.year, m.month, d);
        // The same rest-day rule as in emptyMonth; the two must change together, or a fresh month
        // could be reported as faulty.
        const bool rest = w == 7 || (r.DST == 5 && w == 6) || isHoliday(ctx, st::dayNumber(m.year, m.month, d));
        const int code = m.code[size_t(d - 1)];
        const st::Decimal h = m.hours[size_t(d - 1)];
        const QString head = QStringLiteral("Yra klaida dienoje:") + QString::number(d);
        if (!rest && PAV_TAB_TIK(2, code) && h.isZero()) return DayFault{d, head};
        // Quiet mode, since the caller gets the text instead of a message box. This test covers
        // rest days too: 8.75 fails on any day for its 75 minutes.
        if (VAL_GERA(h, 1)) return DayFault{d, head + QStringLiteral("| Neteisingai nurodytas laikas!")};
    }
    return std::nullopt;
}

bool duplicateSchedule(st::Context& ctx, const db::DTGRAF_Rec& r) {
    auto& a = ctx.table<db::DTGRAFA>();
    a.rec = r;
    // The key lookup may find the schedule itself once it is saved; its own number tells it apart
    // from a real duplicate.
    const bool found = a.get(db::DTGRAFA::UNI_KEY) && a.rec.NR != r.NR;
    ctx.error().clear();
    return found;
}

bool companyScheduleExists(st::Context& ctx, int year, int month) {
    auto& a = ctx.table<db::DTGRAFA>();
    a.clear();
    a.rec.POZ = 0;
    a.rec.METAI = int16_t(year);
    a.rec.MENUO = uint8_t(month);
    a.rec.NN = 0;
    // The number depends on the month: December 2010 is looked up with 0, January 2011 with 1.
    a.rec.ETAT_NR = uint8_t(defaultPositionNumber(year, month));
    a.rec.ETATAS = st::Decimal(0, 3);
    const bool found = a.get(db::DTGRAFA::UNI_KEY);
    ctx.error().clear();
    return found;
}

bool ruleAllows(st::Context& ctx, int kind, int value) {
    // Any answer other than "1", an empty one included, counts as a refusal.
    const bool ok = dlg::TAISRIN_F1(ctx, QString::number(kind), QString::number(value)) == QLatin1String("1");
    ctx.error().clear();
    return ok;
}

bool groupsByCollective(st::Context& ctx) {
    const QChar c = dlg::companyOption(ctx, 29);
    // Only the digits 1 to 9 switch this on; a blank or a letter means grouping by unit.
    return c.isDigit() && c != QLatin1Char('0');
}

QString ruleRefusal(st::Context& ctx, const db::DTGRAF_Rec& r) {
    if (app::mem().GLO_TAISRINK == 0) return {};
    const QString head = QStringLiteral("Jums negalima dirbti su šiuo ");
    const QString rules = QStringLiteral(", nes pagal vartotojo aprašytą taisyklių rinkinį jums negalima dirbti su šiuo ");
    switch (r.POZ) {
        case 1:
            return ruleAllows(ctx, 4, r.NN) ? QString() : head + QStringLiteral("grafiku") + rules + QStringLiteral("padaliniu.");
        case 3:
            return ruleAllows(ctx, 5, r.NN) ? QString() : head + QStringLiteral("grafiku") + rules + QStringLiteral("Kolektyvu.");
        case 2: {
            // An employee's schedule names only the card number, so the card is read to find the
            // unit or collective the rule is asked about.
            auto& a = ctx.table<db::ZM01A>();
            a.clear();
            a.rec.TN = r.NN;
            // Without a card the rule is asked with a cleared record's values, not with leftovers
            // in the buffer.
            if (!a.get(db::ZM01A::TN_KEY)) a.clear();
            ctx.error().clear();
            if (groupsByCollective(ctx))
                return ruleAllows(ctx, 5, a.rec.KKL)
                           ? QString()
                           : head + QStringLiteral("darbuotojo grafiku") + rules + QStringLiteral("Kolektyvu.");
            return ruleAllows(ctx, 4, a.rec.ST)
                       ? QString()
                       : head + QStringLiteral("darbuotojo grafiku") + rules + QStringLiteral("padaliniu.");
        }
        default: return {};
    }
}

std::optional<db::DTABEL_Rec> timesheetOf(st::Context& ctx, int32_t schedule) {
    auto& t = ctx.table<db::DTABEL>();
    t.clear();
    t.rec.DGRNN = schedule;
    const bool found = t.get(db::DTABEL::DGRNN_KEY);
    ctx.error().clear();
    if (!found) return std::nullopt;
    // Returned as a copy, so later reads of DTABEL do not change the caller's row.
    return t.rec;
}

QString usedScheduleText(const db::DTABEL_Rec& t) {
    return QStringLiteral(
               "Šalinti pasirinkto Grąfiko negalima, nes pagal jį yra sukurti(-as) įrašas į darbo laiko "
               "apskaitos žiniaraštį. Šalinimas galimas tik tų grafikų, kurie nenaudoti kuriant darbo laiko "
               "apskaitos žiniaraščius.||  Darbuotojo: ") +
           t.PVT.str() + QStringLiteral(" žiniaraštis (data ") + QString::number(t.METAI) + QStringLiteral("m. ") +
           QString::number(t.MENUO) + QStringLiteral("mėn.)") + QStringLiteral(" užpildytas pagal šį grafiką. ");
}

QString lockedScheduleText() {
    return QStringLiteral("Šalinti pasirinko Grafiko negalima, nes jis yra UŽRAKINTAS. Tik jį atrakinus bus galima šalinti.");
}

}  // namespace hr
