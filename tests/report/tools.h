// Helpers of the report tests: running the real tools they check with.
#pragma once

#include "report/band.h"
#include "report/export.h"
#include "report/output.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringDecoder>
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
// A document saved as the PDF `file` and its text read back; empty, with
// *error, when it was not written.
inline QString savedText(const rpt::Document& d, const QString& file, QString* error) {
    return rpt::writePdf(d, file, {}, error) ? pdfText(file) : QString();
}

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

// While it lives, a report's export goes to `file`, ";" between quoted
// fields, with nothing copied or told; the settings are emptied after.
struct ExportToFile {
    ExportToFile(const QString& file, const QString& workDir) : file(file) {
        rpt::ExportSinks sinks;
        sinks.clipboard = [](const QString&) {};
        sinks.notice = [](const QString&, const QString&) {};
        sinks.workDir = workDir;
        rpt::setExportSinks(sinks);
        rpt::setExportSettings({3, QLatin1Char(';'), 1, file});
    }
    ~ExportToFile() {
        rpt::setExportSettings({});
        rpt::setExportSinks({});
    }
    // The lines written, read back in the code page the export writes
    // (UTF-8 when `probe`, a letter of the export, does not read back so).
    QStringList lines(const QString& probe) const {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray bytes = f.readAll();
        QString text = QStringDecoder("windows-1257").decode(bytes);
        if (!text.contains(probe)) text = QString::fromUtf8(bytes);
        return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    QString file;
};

}  // namespace report_test
