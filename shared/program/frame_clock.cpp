/*
 * Runs one tick of work per call: the message hook first, then the reminder counter, then a lookup
 * of lock row 9999 in the MSG table. The row's first sighting starts a countdown, later ticks
 * lower it, and its disappearance cancels it. The outcome goes back in a Tick, so the caller
 * updates the status zone and closes the program.
 */
#include "program/frame_clock.h"

#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "tables/suite.h"

namespace prog {

namespace {
const QString kHeadingStop = QStringLiteral("Draudžiama dirbti");

void selfClosing(st::Context& ctx, const QString& heading, const QString& text) {
    dlg::KLAIDA_TIMER(ctx, heading, text, QStringLiteral("Dėmesio"), 4, 1);
}
}  // namespace

// Skips leading spaces and stops at the first non-digit: " 12" gives 12, "5 sec" gives 5, "1234"
// gives 123. Three characters cap the result at 999, so it cannot overflow.
int32_t lockSeconds(const QString& prn) {
    const QString head = prn.left(3);
    int32_t n = 0;
    int i = 0;
    while (i < head.size() && head.at(i) == QLatin1Char(' ')) ++i;
    for (; i < head.size() && head.at(i).isDigit(); ++i) n = n * 10 + head.at(i).digitValue();
    return n;
}

FrameClock::Tick FrameClock::tick(st::Context& ctx) {
    Tick r;
    if (SEND_RECEIVE_PRA) SEND_RECEIVE_PRA();
    ++ticks_;
    if (ticks_ == 50 && !app::mem().MVAR.trimmed().isEmpty()) {
        // Restarting at 1 rather than 0 makes the next check due 49 ticks later.
        ticks_ = 1;
        if (RECEIVE_PRI) RECEIVE_PRI();
    }
    auto& m = ctx.table<db::MSG>();
    m.clear();
    m.rec.NR = 9999;
    const bool found = m.get(db::MSG::MSG_KEY);
    // The code is saved before the error is cleared, because it tells an unopened table from an
    // absent row.
    const int err = ctx.errorCode();
    ctx.error().clear();
    if (!found && err == st::E_NOT_OPEN) {
        selfClosing(ctx, kHeadingStop, QStringLiteral("MSG byla neatidaryta!"));
        return r;
    }
    if (!found) {
        if (closeRequested_) {
            selfClosing(ctx, QStringLiteral("Leidžiama dirbti"), QStringLiteral("Atšauktas draudimas dirbti."));
            closeRequested_ = false;
            r.zone2Changed = true;
            r.zone2.clear();
        }
        return r;
    }
    // The first sighting only reads the seconds; counting starts on the next tick, so 5 closes on
    // the fifth tick after this one. Later edits to the row's text are not read during the
    // countdown.
    if (!closeRequested_) {
        secondsLeft_ = lockSeconds(m.rec.PRN.str());
        closeRequested_ = true;
        selfClosing(ctx, kHeadingStop,
                    QStringLiteral("Sistema gavo prašymą uždaryti programas per ") + QString::number(secondsLeft_) +
                        QStringLiteral(" sec. Suėjus nurodytam laikui nuo pranešimo gavimo pradžios programos bus uždarytos!"));
        return r;
    }
    --secondsLeft_;
    r.zone2Changed = true;
    r.zone2 = QStringLiteral("Liko:") + QString::number(secondsLeft_) + QStringLiteral(" sec.");
    if (secondsLeft_ <= 0) {
        selfClosing(
            ctx, kHeadingStop,
            QStringLiteral("Draužiama naudotis apskaita, nes yra atliekami apskaitos administravimo darbai. Programa uždaroma!"));
        r.close = true;
    }
    return r;
}

QString statusDate(int32_t day) {
    static const char table[] = "Sunday   Monday   Tuesday  WednesdayThursday Friday   Saturday ";
    // Names are padded to 9 characters, so remainder 3 starts at offset 27, "Wednesday". The day
    // must not be negative, or the offset would fall before the table.
    QString name = QString::fromLatin1(table + (day % 7) * 9, 9).trimmed();
    static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    const QDate d = st::dateOfDay(day);
    if (!d.isValid()) return name;
    return name + QStringLiteral(", ") + QString::fromLatin1(months[d.month() - 1]) + QLatin1Char(' ') +
           QString::number(d.day()) + QStringLiteral(", ") + QString::number(d.year());
}

QString statusTime(const QTime& t) { return t.toString(QStringLiteral("hh:mm")); }

}  // namespace prog
