/*
 * Detects a second running copy by a lock file whose name is derived from the title and the
 * desktop. claim gets the path from lockPath, tries once without waiting, and keeps the lock in
 * lock_ until release, the next claim or the destructor.
 */
#include "program/single_copy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace prog {

SingleCopy::SingleCopy(QString dir) : dir_(std::move(dir)) {}
SingleCopy::~SingleCopy() { release(); }

QString SingleCopy::lockPath(const QString& title) const {
    QString dir = dir_.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : dir_;
    if (dir.isEmpty()) dir = QDir::tempPath();
    const auto env = QProcessEnvironment::systemEnvironment();
    const QString desktop =
        env.value(QStringLiteral("WAYLAND_DISPLAY")) + QLatin1Char('|') + env.value(QStringLiteral("DISPLAY"));
    // Hashing turns any title, whatever its characters, into 24 hex digits fit for a file name.
    const QByteArray key =
        QCryptographicHash::hash((title + QLatin1Char('\n') + desktop).toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return dir + QStringLiteral("/suite-") + QString::fromLatin1(key) + QStringLiteral(".lock");
}

bool SingleCopy::claim(const QString& title) {
    // The earlier lock goes first, so a failed claim leaves this object holding none.
    release();
    auto l = std::make_unique<QLockFile>(lockPath(title));
    l->setStaleLockTime(0);  // a lock whose process is gone is stale, however young
    if (!l->tryLock(0)) return false;
    lock_ = std::move(l);
    return true;
}

void SingleCopy::release() {
    if (lock_) lock_->unlock();
    lock_.reset();
}

}  // namespace prog
