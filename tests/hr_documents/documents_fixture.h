// What the document tests share: the RTF files LibreOffice saved (the
// fixtures folder, with their flat ODF sources), a vocabulary of fixed
// values, and LibreOffice as the RTF reader that turns filled documents
// back into text.
#pragma once

#include "hr/documents/template_fill.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace docs_test {

inline QString fixture(const char* name) {
    QFile f(QStringLiteral(DOCS_FIXTURES "/") + QString::fromLatin1(name));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromLatin1(f.readAll());
}

// Values from a table; inside a block a line's values come from `line`.
class TableVocabulary : public hr::docs::Vocabulary {
public:
    std::map<QString, QString> values;
    hr::docs::BlockKeywords keywords;
    int lines = 0;
    std::function<std::optional<QString>(int line, const QString& name)> line;
    std::vector<QString> asked;  // the names in the order asked

    hr::docs::BlockKeywords blockKeywords() const override { return keywords; }
    std::optional<QString> value(const QString& name) override {
        asked.push_back(name);
        if (current_ >= 0 && line)
            if (auto v = line(current_, name)) return v;
        auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    int beginBlock() override { return lines; }
    void enterLine(int l) override { current_ = l; }
    void endBlock() override { current_ = -1; }

private:
    int current_ = -1;
};

// The texts LibreOffice reads from RTF documents, converted in one run;
// empty when it is not installed (the caller skips).
inline std::vector<QString> readByLibreOffice(const std::vector<QString>& rtf) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) return {};
    QTemporaryDir dir;
    QStringList args{QStringLiteral("-env:UserInstallation=file://") + dir.path() + QStringLiteral("/profile"),
                     QStringLiteral("--headless"),
                     QStringLiteral("--convert-to"),
                     QStringLiteral("txt:Text (encoded):UTF8"),
                     QStringLiteral("--outdir"),
                     dir.path()};
    for (size_t i = 0; i < rtf.size(); ++i) {
        const QString name = dir.path() + QStringLiteral("/doc%1.rtf").arg(i);
        QFile f(name);
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(rtf[i].toLatin1());
        args << name;
    }
    QProcess p;
    p.start(soffice, args);
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    std::vector<QString> out;
    for (size_t i = 0; i < rtf.size(); ++i) {
        QFile f(dir.path() + QStringLiteral("/doc%1.txt").arg(i));
        out.push_back(f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString());
    }
    return out;
}

}  // namespace docs_test
