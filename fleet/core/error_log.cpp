#include "fleet/core/error_log.h"

#include "dialogs/mem.h"
#include "dialogs/values.h"
#include "storage/store.h"
#include "tables/suite.h"
#include "ui/warnings.h"

#include <QDateTime>
#include <QLockFile>

namespace fleet {

namespace {

// How long a writer waits for another program's entry to be written.
constexpr int kLockMs = 5000;

QString operationText(uint8_t op) {
    switch (op) {
        case 1: return QStringLiteral("ADD");
        case 2: return QStringLiteral("PUT");
        case 3: return QStringLiteral("DELETE");
        case 4: return QStringLiteral("GET");
        default: return QString();
    }
}

void failed(const QString& error) {
    ui::MessageRequest r;
    r.caption = QStringLiteral("Dėmesio");
    r.text = QStringLiteral("SISTEMOS KLAIDA pildant ErrorLog!| Klaida:") + error;
    r.buttons = ui::B_OK;
    r.defaultButton = ui::B_OK;
    ui::messageSeam().ask(r);
}

}  // namespace

QStringList errorLogLines(const QString& image, const QString& place, const QString& table, uint8_t operation,
                          const QString& errorText, const QDateTime& at) {
    const app::Mem& m = app::mem();
    const QString bar = QStringLiteral("|");
    const QString first = QStringLiteral("Vodumo apskaita") + bar + app::rclip(m.COMPUTERUSERNAME) + QLatin1Char('/') +
                          app::rclip(m.COMPUTERNAME) + bar + at.date().toString(QStringLiteral("yyyy/MM/dd")) + bar +
                          at.time().toString(QStringLiteral("hh:mm:ss")) + bar + operationText(operation) + bar +
                          app::rclip(place) + bar + QStringLiteral(" klaida: ") + bar + app::rclip(errorText) + bar;
    return {first, app::rclip(table).toUpper(), image.left(1024)};
}

void KLAIDAIRASANT_LOG(st::Context& ctx, const QString& image, const QString& place, const QString& table, uint8_t operation,
                       uint8_t second) {
    (void)second;  // every caller passes 1
    if (ctx.errorCode() == 0) return;
    // The caller's failure stays its own: what the log does leaves no trace.
    const st::ErrorState callers = ctx.error();
    const QStringList lines = errorLogLines(image, place, table, operation, callers.text, QDateTime::currentDateTime());
    auto& log = ctx.table<db::ERRORLOG>();
    QString error;
    // One entry at a time in the shared file: another program's lines never
    // come between these three.  The lock is taken before the file is opened,
    // so that two programs finding it missing do not both make it, the
    // second one emptying what the first had just written.
    QLockFile lock(ctx.store().path(log.name()) + QStringLiteral(".lck"));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(kLockMs)) {
        error = QStringLiteral("ErrorLog užimtas");
    } else {
        const bool mine = !log.isOpen();
        const bool open = !mine || log.open(st::M_DEFAULT) ||
                          (ctx.errorCode() == st::E_NOT_FOUND_FILE && log.create() && (log.close(), log.open(st::M_DEFAULT)));
        if (!open) error = ctx.errorText();
        if (open) {
            for (const QString& line : lines) {
                log.clear();
                log.rec.TXTEILUTE = line;
                if (!log.add() && error.isEmpty()) error = ctx.errorText();
            }
            if (mine) log.close();
        }
        lock.unlock();
    }
    ctx.error() = callers;
    if (!error.isEmpty()) failed(error);
}

}  // namespace fleet
