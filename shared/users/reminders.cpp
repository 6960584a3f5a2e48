#include "users/reminders.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "dialogs/values.h"
#include "storage/values.h"
#include "tables/suite.h"
#include "ui/warnings.h"

#include <QDate>
#include <QTime>

#include <vector>

namespace usr {

namespace {

bool& unknownKindShown() {
    static bool shown = false;
    return shown;
}

// The day of the month after today's, on the day of `from` (the month's
// last day when it has fewer days).
int32_t nextMonthly(int32_t today, int32_t from) {
    const QDate t = st::dateOfDay(today);
    const QDate f = st::dateOfDay(from);
    const QDate first = QDate(t.year(), t.month(), 1).addMonths(1);
    const int day = f.isValid() ? f.day() : t.day();
    return st::dayNumber(first.year(), first.month(), std::min(day, first.daysInMonth()));
}

int32_t nextWeekly(int32_t today, int32_t from, QString& mask, bool oneTime) {
    mask = mask.leftJustified(7, QLatin1Char('0')).left(7);
    if (oneTime) mask[weekdayOf(from) - 1] = QLatin1Char('0');
    // Today's occurrence has just been shown, also when the one shown was
    // overdue from an earlier week: it is not shown a second time.
    const int s = weekdayOf(today) + 1;
    const QString twice = mask + mask;
    for (int x = s; x <= 14; ++x)
        if (twice.at(x - 1) == QLatin1Char('1')) return today + (x - weekdayOf(today));
    return from;
}

QString captionOf(int kind) {
    switch (kind) {
        case 1: return QStringLiteral("Jums primename kas dieną");
        case 2: return QStringLiteral("Jums primename kas savaitę");
        default: return QStringLiteral("Jums primename kas mėnesį");
    }
}

}  // namespace

ReminderClock systemClock() {
    return {[] { return st::dayNumber(QDate::currentDate()); }, [] { return st::timeNumber(QTime::currentTime()); }};
}

int weekdayOf(int32_t day) {
    const int w = int(((day % 7) + 7) % 7);
    return w == 0 ? 7 : w;
}

void RECEIVE_PRI(st::Context& ctx, const ReminderClock& clock, const ReminderShow& show) {
    static bool running = false;  // a reminder on the screen starts no second check
    const QString me = app::mem().MVAR;
    if (running || app::rclip(me).isEmpty()) return;
    auto& t = ctx.table<db::SENPRI>();
    if (!t.isOpen() || t.records() == 0) {
        ctx.error().clear();
        return;
    }
    running = true;
    struct Done {
        ~Done() { running = false; }
    } done;
    const QString owner = dlg::upper1257(app::rclip(me.left(15)));
    // The open reminders of the user, in key order.
    std::vector<int64_t> walk;
    t.clear();
    t.rec.V_ID = me.left(15);
    t.rec.PR_BUKLE = 0;
    t.setFrom(db::SENPRI::VIDA_KEY);
    while (t.next()) {
        if (dlg::upper1257(app::rclip(t.rec.V_ID.str())) != owner || t.rec.PR_BUKLE != 0) break;
        walk.push_back(t.position());
    }
    ctx.error().clear();
    const int32_t today = clock.today();
    for (int64_t pos : walk) {
        // Held for this workstation while its next date is written; a row
        // another station holds longer ends the walk.
        t.hold(1);
        if (!t.getPosition(pos)) break;
        if (t.rec.PR_BUKLE != 0 || dlg::upper1257(app::rclip(t.rec.V_ID.str())) != owner) {
            t.release();
            continue;
        }
        auto& r = t.rec;
        const int kind = r.PR_TIPAS;
        const int32_t next = r.PR_SEKANTIS;
        const bool known = kind >= 0 && kind <= 2;
        const int32_t at = st::timeNumber(r.PR_LAIKAS.toQTime());
        const bool due = known && (next < today || (next == today && clock.now() > at));
        bool unknownNow = false;
        if (!known && !unknownKindShown()) unknownNow = unknownKindShown() = true;
        QString mask = r.PR_KART.str();
        if (due) {
            if (kind == 1) r.PR_SEKANTIS = today + 1;
            else if (kind == 0) r.PR_SEKANTIS = nextMonthly(today, next);
            else {
                r.PR_SEKANTIS = nextWeekly(today, next, mask, r.PR_REP == 0);
                r.PR_KART = mask;
            }
        }
        const int32_t until = r.PR_VYKIKI.isNull() ? 0 : st::dayNumber(r.PR_VYKIKI.toQDate());
        // A one-time daily or monthly reminder closes once it was shown.
        if ((until != 0 && today >= until) || r.PR_KART.str().leftJustified(7, QLatin1Char(' ')) == QLatin1String("0000000") ||
            (due && r.PR_REP == 0 && kind != 2))
            r.PR_BUKLE = 1;
        r.PR_RDATA = st::Date4::from(st::dateOfDay(today));
        const QString text = app::rclip(r.PR_TEKSTAS.str());
        t.put();  // write errors are not reported
        ctx.error().clear();
        t.release();
        if (due) show(captionOf(kind), text);
        if (unknownNow) {
            // The stop message: the user may end the program or go on.
            ui::MessageRequest m;
            m.caption = QStringLiteral("Klaida");
            m.text = QStringLiteral("NENUMATYTA LOGIKOS KLAIDA");
            m.icon = ui::Icon::Exclamation;
            m.buttons = ui::B_OK | ui::B_CANCEL;
            m.defaultButton = ui::B_OK;
            if (ui::messageSeam().ask(m) == ui::B_CANCEL) ui::messageSeam().endProgram(1);
        }
    }
    t.release();
    ctx.error().clear();
}

void RECEIVE_PRI(st::Context& ctx, const ReminderClock& clock) {
    RECEIVE_PRI(ctx, clock, [&ctx](const QString& caption, const QString& text) {
        dlg::KLAIDA_TIMER(ctx, QStringLiteral("Priminimas"), text, caption);
    });
}

}  // namespace usr
