#include "fleet/core/raktai.h"

#include "program/bylos_taisymas.h"
#include "storage/context.h"
#include "storage/store.h"
#include "ui/warnings.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace fleet {

namespace {

void say(const QString& caption, const QString& text) {
    ui::MessageRequest r;
    r.caption = caption;
    r.text = text;
    r.buttons = ui::B_OK;
    r.defaultButton = ui::B_OK;
    ui::messageSeam().ask(r);
}

// The program cannot go on without its work file.
void systemFault() { say(QStringLiteral("Dėmesio"), QStringLiteral("Sisteminė klaida. Kreipkitės į kūrėjus !")); }

void stop(const QString& caption, const QString& text) {
    say(caption, text);
    systemFault();
}

// The lock beside the work file: held by the running program that uses the
// file.  A lock whose program is gone is stale, however young.
enum class Claim { Ours, Taken, NoFolder };
Claim claim(st::Context& ctx, const QString& name, std::shared_ptr<QLockFile>& out) {
    const QString file = ctx.store().path(name);
    if (!QFileInfo(QFileInfo(file).absolutePath()).isDir()) return Claim::NoFolder;
    auto l = std::make_shared<QLockFile>(file + QStringLiteral(".lck"));
    l->setStaleLockTime(0);
    if (!l->tryLock(0)) return l->error() == QLockFile::LockFailedError ? Claim::Taken : Claim::NoFolder;
    out = std::move(l);
    return Claim::Ours;
}

}  // namespace

bool RAKTAI(st::Table& t, int mode, int length, QString& name) {
    (void)mode;  // the one mode: the last-values file of this workstation
    st::Context& ctx = t.context();
    const QString first = t.name();
    const int slash = first.lastIndexOf(QLatin1Char('\\'));
    const QString dir = slash >= 0 ? first.left(slash + 1) : QString();
    const QString file = first.mid(slash + 1);
    const QString base = file.left(std::max<qsizetype>(0, file.size() - 4)).left(5);
    const QString ext = QLatin1Char('.') + file.right(3);
    int lastCode = 0;
    for (int i = 0; i <= 999; ++i) {
        const QString candidate = i == 0 ? first : dir + base + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')) + ext;
        t.setName(candidate);
        std::shared_ptr<QLockFile> lock;
        Claim c = claim(ctx, candidate, lock);
        if (c == Claim::Taken) continue;  // another running program's: never touched
        if (t.open(st::M_DEFAULT)) {
            t.close();
        } else {
            if (prog::databaseFault(t)) return false;
            prog::NoticeWindow notice(QStringLiteral("Sugadinti duomenų raktai ..."), candidate.trimmed().left(30));
            // Nobody else has it: a damaged or missing file is made anew.
            const int code = prog::remakeWorkFile(t);
            if (code == st::E_ACCESS || code == st::E_LOCKED) {
                lastCode = code;
                continue;
            }
            if (code != 0) {
                prog::remakeFailed(t, code);
                systemFault();
                return false;
            }
        }
        // A folder made just now: the lock goes beside the new file.
        if (c == Claim::NoFolder && claim(ctx, candidate, lock) == Claim::Taken) continue;
        ctx.local<WorkFileLock>().lock = lock;
        name = candidate.left(length);
        ctx.error().clear();
        return true;
    }
    stop(QStringLiteral("Bylos perkūrimo klaida"), QStringLiteral("Byla:") + first + QStringLiteral(" užimta. | Klaida: ") +
                                                       QString::number(lastCode) + QLatin1Char(' ') + st::errorMessage(lastCode) +
                                                       QStringLiteral("|ii=") + QString::number(999));
    ctx.error().clear();
    return false;
}

}  // namespace fleet
