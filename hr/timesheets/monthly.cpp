/*
 * Keeps a day's events as a gapless list at the front of three parallel arrays, ROD for codes, VAL
 * for hours and DPOZ for flags, and answers two questions around a write: is the month closed in
 * payroll, and may the user write. No length is stored, so appending and removing both start from
 * dayEventCount, which walks the codes. The event functions change just the record passed in;
 * storing it is left to the caller. The closed-month warning stops nothing, whereas a refusal is
 * returned for the caller to act on.
 */
#include "hr/timesheets/monthly.h"

#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "tables/suite.h"
#include "ui/warnings.h"
#include "users/rights.h"

#include <cstring>

namespace hr {

namespace {

size_t at(int day) { return size_t(day - 1); }
bool dayInRange(int day) { return day >= 1 && day <= 31; }

}  // namespace

int dayEventCount(const db::DTABEL_Rec& r, int day) {
    if (!dayInRange(day)) return 0;
    int n = 0;
    while (n < kDayEvents && r.ROD[at(day)][size_t(n)] > 0) ++n;
    return n;
}

// The event need not follow the day's last one: event 5 written on a day with two events lies
// behind a code 0, where dayEventCount does not reach it.
void setEvent(db::DTABEL_Rec& r, int day, int event, int16_t code, st::Decimal hours) {
    if (!dayInRange(day) || event < 1 || event > kDayEvents) return;
    const size_t d = at(day), e = size_t(event - 1);
    r.ROD[d][e] = code;
    r.VAL[d][e] = hours;
    r.DPOZ[d][e] = 0;
}

bool appendEvent(db::DTABEL_Rec& r, int day, int16_t code, st::Decimal hours) {
    const int n = dayEventCount(r, day);
    // A day out of range also counts 0 events, so it needs its own test here; otherwise true would
    // be returned although setEvent wrote nothing.
    if (!dayInRange(day) || n >= kDayEvents) return false;
    setEvent(r, day, n + 1, code, hours);
    return true;
}

void removeEvent(db::DTABEL_Rec& r, int day, int event) {
    const int n = dayEventCount(r, day);
    if (event < 1 || event > n) return;
    const size_t d = at(day);
    // With 4 events and event 2 removed, events 3 and 4 move to places 2 and 3, and the setEvent
    // below empties place 4, so the list stays gapless.
    for (int e = event; e < n; ++e) {
        r.ROD[d][size_t(e - 1)] = r.ROD[d][size_t(e)].value();
        r.VAL[d][size_t(e - 1)] = r.VAL[d][size_t(e)].value();
        r.DPOZ[d][size_t(e - 1)] = r.DPOZ[d][size_t(e)];
    }
    setEvent(r, day, n, 0, st::Decimal());
    if (n == 1) r.D_O[d] = 0;
}

void clearDay(db::DTABEL_Rec& r, int day, bool keepObject) {
    if (!dayInRange(day)) return;
    // Every entry of the day at once, as setEvent(.., 0, 0) leaves each: code
    // 0, no hours, no flag are all zero bytes (a packed zero has no sign).
    // A month formed again clears each of its days.
    const size_t d = at(day);
    // The memset calls below clear whole rows by their size, which is right only while a row is
    // exactly its 20 entries.
    static_assert(sizeof r.ROD[d] == sizeof r.ROD[d][0] * kDayEvents && sizeof r.VAL[d] == sizeof r.VAL[d][0] * kDayEvents &&
                  sizeof r.DPOZ[d] == sizeof r.DPOZ[d][0] * kDayEvents);
    std::memset(static_cast<void*>(r.ROD[d].data()), 0, sizeof r.ROD[d]);
    std::memset(static_cast<void*>(r.VAL[d].data()), 0, sizeof r.VAL[d]);
    std::memset(static_cast<void*>(r.DPOZ[d].data()), 0, sizeof r.DPOZ[d]);
    if (!keepObject) r.D_O[at(day)] = 0;
}

QChar dayLetter(int code) {
    if (code <= 0) return QLatin1Char(' ');
    switch (code) {
        case 3: return QLatin1Char('D');
        case 10: return QLatin1Char('V');
        case 11: return QLatin1Char('M');
        case 13: return QLatin1Char('L');
        case 14: return QLatin1Char('N');
        case 16: return QLatin1Char('A');
        case 20: return QLatin1Char('G');
        case 23: return QLatin1Char('K');
        case 36: return QLatin1Char('P');
        case 37: return QLatin1Char('S');
        default: return QLatin1Char('Y');
    }
}

bool closedPayrollMonth(st::Context& ctx, int year, int month) {
    auto& p = ctx.table<db::PAVAD>();
    // The caller's row stays in the buffer: this is only a look.
    const db::PAVAD_Rec kept = p.rec;
    p.clear();
    p.rec.ZNR = 13;
    p.rec.KOD = 1;
    const bool found = p.get(db::PAVAD::NR_KEY);
    const QString name = found ? p.rec.PAV.str() : QString();
    p.rec = kept;
    ctx.error().clear();
    if (!found) return false;
    bool okYear = false, okMonth = false;
    // Positions count from 0 here: "2024-03" gives 2024 and 3, and the character between them is
    // not looked at. A name without two numbers leaves the month open.
    const int payYear = name.mid(0, 4).trimmed().toInt(&okYear);
    const int payMonth = name.mid(5, 2).trimmed().toInt(&okMonth);
    if (!okYear || !okMonth) return false;
    // Months are counted on one scale so that the turn of a year compares rightly: December 2023
    // is 24288 and January 2024 is 24289, so the first is closed when payroll stands at the
    // second. The payroll month itself is open.
    return year * 12 + month < payYear * 12 + payMonth;
}

void warnClosedMonth(st::Context& ctx, int year, int month) {
    if (!closedPayrollMonth(ctx, year, month)) return;
    ui::MessageRequest m;
    m.caption = QStringLiteral("Galima klaida");
    m.text = QStringLiteral("Jūs bandote koreguoti tabelį uždarytame atlyginimų mėnesyje");
    m.icon = ui::Icon::Exclamation;
    m.buttons = ui::B_OK;
    m.defaultButton = ui::B_OK;
    ui::messageSeam().ask(m);
}

bool timesheetRefused(st::Context& ctx, int request) {
    // Level 0 only looks at sheets: even a change (an event, a period edit,
    // carrying in) is a write here, unlike a form opened to be looked at.
    app::Mem& m = app::mem();
    const bool refused = (m.MPOZ == 0 && request >= 1 && request <= 3) || usr::levelRefuses(m.MPOZ, request);
    if (refused) m.MESSAGE = dlg::MSGF(ctx, 6167, 1, 0).left(50);
    return refused;
}

}  // namespace hr
