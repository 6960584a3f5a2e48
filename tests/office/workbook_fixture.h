// Workbooks for tests, written by the spreadsheet libraries themselves
// (openpyxl for .xlsx, xlwt for .xls) through make_workbook.py.
#pragma once

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

namespace office_test {

// One cell: row and column from 1, a value (text, number, or {"time": "08:30"})
// and an optional number format.
struct Cell {
    int row, col;
    QJsonValue value;
    QString format = {};
};

inline QJsonValue timeOf(const char* hhmm) { return QJsonObject{{QStringLiteral("time"), QString::fromLatin1(hhmm)}}; }

// Writes the workbook into `dir` under `name`; an empty result (and a
// message in `error`) when the library failed.
inline QString makeWorkbook(const QDir& dir, const QString& name, const QString& format, const QMap<QString, QList<Cell>>& sheets,
                            bool encrypted = false, QString* error = nullptr) {
    QJsonObject s;
    for (auto it = sheets.begin(); it != sheets.end(); ++it) {
        QJsonArray cells;
        for (const Cell& c : it.value())
            cells.append(QJsonArray{c.row, c.col, c.value, c.format.isEmpty() ? QJsonValue() : QJsonValue(c.format)});
        s.insert(it.key(), cells);
    }
    QJsonObject layout{{QStringLiteral("format"), format}, {QStringLiteral("sheets"), s}};
    if (encrypted) layout.insert(QStringLiteral("encrypted"), true);
    const QString layoutPath = dir.filePath(name + QStringLiteral(".json"));
    QFile f(layoutPath);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(QJsonDocument(layout).toJson());
    f.close();
    const QString out = dir.filePath(name);
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(OFFICE_TEST_DIR "/make_workbook.py"), layoutPath, out});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        if (error) *error = QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    return out;
}

}  // namespace office_test
