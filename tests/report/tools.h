// Helpers of the report tests: running the real tools they check with.
#pragma once

#include "report/band.h"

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
inline QString pdfText(const QString& pdf) {
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).out;
}
inline QString pdfInfo(const QString& pdf) { return run(QStringLiteral("pdfinfo"), {pdf}).out; }

// A report of n pages titled `title`, page k saying "Lapas Nr. k".
inline rpt::Document numberedPages(int n, const QString& title, bool landscape = false) {
    rpt::Layout l;
    l.title = title;
    l.landscape = landscape;
    rpt::Band d;
    d.height = 10000;
    int i = 0;
    d.elements.push_back(rpt::field(0, 0, 5000, 300, QString(),
                                    [&i](const rpt::RunInfo&) { return rpt::Value(QStringLiteral("Lapas Nr. %1").arg(i)); }));
    l.details[0] = d;
    rpt::Engine e(l);
    for (i = 1; i <= n; ++i) e.detail(0);
    return e.finish();
}

}  // namespace report_test
