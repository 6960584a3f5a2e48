/*
 * Runs a planned change as one unit: stopRun and checkRunRead throw a RunStop from wherever the
 * run fails, and runMonth catches it after the stack has unwound past the transaction, calls the
 * run's release, and only then shows the message.
 */
#include "fleet/fuel/run_stop.h"

#include "storage/transaction.h"
#include "ui/warnings.h"

namespace fleet {

[[noreturn]] void stopRun(st::Context& ctx, const QString& file) {
    // The message is made here, while the context's error is still the failed call's.
    throw RunStop{QStringLiteral("Įvyko klaida įrašant pakeitimus į bylą: ") + file + QStringLiteral(".|") +
                  ui::errorText(ctx.error())};
}

void checkRunRead(st::Context& ctx, const char* file) {
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) stopRun(ctx, QString::fromLatin1(file));
    ctx.error().clear();
}

QString runMonth(st::Context& ctx, const ui::TableUses& uses, const MonthRun& run) {
    QString stop;
    try {
        if (!uses.ok()) stopRun(ctx, uses.failedName());
        if (run.prepare()) {
            st::Transaction tx(ctx, run.lockSeconds, run.written);
            if (!tx) stopRun(ctx, run.writtenFile);
            run.write();
            if (!tx.commit()) stopRun(ctx, run.writtenFile);
        }
    } catch (const RunStop& s) {
        stop = s.text;
    }
    // Told once the transaction and the holds are gone: nothing waits on
    // them while the user reads.
    if (run.release) run.release();
    // stop is null only when nothing was thrown, since stopRun's text is never empty.
    if (stop.isNull()) {
        ctx.error().clear();
        return QString();
    }
    ui::MessageRequest m;
    m.caption = QStringLiteral("Klaida");
    m.icon = ui::Icon::Exclamation;
    m.text = stop + QLatin1Char('|') + run.outcome;
    ui::messageSeam().ask(m);
    return m.text;
}

}  // namespace fleet
