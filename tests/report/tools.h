// Helpers of the report tests: running the real tools they check with.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace report_test {

struct Out {
    int code = -1;
    QString out, err;
};
inline Out run(const QString& prog, const QStringList& args, int timeoutMs = 60000) {
    QProcess p;
    p.start(prog, args);
    Out o;
    if (!p.waitForStarted(10000)) return o;
    p.waitForFinished(timeoutMs);
    o.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    o.out = QString::fromUtf8(p.readAllStandardOutput());
    o.err = QString::fromUtf8(p.readAllStandardError());
    return o;
}
inline QString pdfText(const QString& pdf) { return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).out; }
inline QString pdfInfo(const QString& pdf) { return run(QStringLiteral("pdfinfo"), {pdf}).out; }

}  // namespace report_test
