// Hostile files for the readers' tests, each written by a Python script of
// its own, and the memory the test process took at its peak.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <sys/resource.h>

namespace office_test {

// The file `out` written by the script `script` called with `arguments`;
// "" when it failed.
inline QString hostileFile(const QString& script, const QStringList& arguments, const QString& out) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{script} + arguments + QStringList{out});
    if (!p.waitForFinished(300000) || p.exitCode() != 0) {
        ADD_FAILURE() << arguments.join(u' ').toStdString() << ": " << p.readAllStandardError().toStdString();
        return {};
    }
    return out;
}

inline long peakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace office_test
