#include "fleet/fuel/run_stop.h"

#include "ui/warnings.h"

namespace fleet {

[[noreturn]] void stopRun(st::Context& ctx, const QString& file) {
    throw RunStop{QStringLiteral("Įvyko klaida įrašant pakeitimus į bylą: ") + file + QStringLiteral(".|") +
                  ui::errorText(ctx.error())};
}

void checkRunRead(st::Context& ctx, const char* file) {
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) stopRun(ctx, QString::fromLatin1(file));
    ctx.error().clear();
}

QString tellRunStop(st::Context& ctx, bool began, const RunStop& s, const QString& outcome) {
    const st::ErrorState e = ctx.error();
    if (began) ctx.rollback();
    ctx.error() = e;
    ui::MessageRequest m;
    m.caption = QStringLiteral("Klaida");
    m.icon = ui::Icon::Exclamation;
    m.text = s.text + QLatin1Char('|') + outcome;
    ui::messageSeam().ask(m);
    return m.text;
}

}  // namespace fleet
