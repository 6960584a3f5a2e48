// Word documents for the tests: made by LibreOffice (headless, with a
// private profile) from a flat OpenDocument text, and read back by
// python-docx, a reader of its own.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QUrl>

#include <vector>

namespace office_test {

// `source` converted by LibreOffice into `dir` with the export filter
// `filter` ("docx:MS Word 2007 XML", "doc:MS Word 97", "pdf" ...); the new
// file's path, or empty with the reason in *error.
inline QString convert(const QString& source, const QString& dir, const QString& filter, QString* error) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    const QString profile = QUrl::fromLocalFile(QDir(dir).filePath(QStringLiteral(".profilis"))).toString();
    p.start(QStringLiteral("soffice"), {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                                        QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), dir, source});
    const QString out = QDir(dir).filePath(QFileInfo(source).completeBaseName() + u'.' + filter.section(u':', 0, 0));
    if (!p.waitForFinished(180000) || p.exitCode() != 0 || !QFileInfo::exists(out)) {
        if (error) *error = QString::fromLocal8Bit(p.readAll()) + p.errorString();
        return {};
    }
    return out;
}

struct Box {
    QString text;
    bool bold = false;
};

// The text boxes of the document at `docx` as python-docx reads them; an
// error when it cannot read the file as a document.
inline std::vector<Box> boxes(const QString& docx, QString* error) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(WORD_FIXTURE_DIR "/read_boxes.py"), docx});
    std::vector<Box> out;
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        if (error) *error = QString::fromUtf8(p.readAllStandardError());
        return out;
    }
    for (const auto v : QJsonDocument::fromJson(p.readAllStandardOutput()).array())
        out.push_back({v.toObject().value(QLatin1String("text")).toString(), v.toObject().value(QLatin1String("bold")).toBool()});
    return out;
}

}  // namespace office_test
