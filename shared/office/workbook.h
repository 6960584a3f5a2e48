// Reading the cells of a spreadsheet workbook (.xlsx or .xls) straight from the
// file. Nothing inside the workbook runs: macros, links and formulas are never
// evaluated; a formula cell gives the result the workbook stored with it.
#pragma once
#include <QHash>
#include <QString>

#include <optional>

namespace office {

// One sheet's cells as the texts a clerk sees in them. Rows and columns count
// from 1, as the spreadsheet numbers them.
class Sheet {
public:
    // The cell's text, at most 128 characters; blank for an empty cell.
    QString cell(int row, int column) const;
    void set(int row, int column, const QString& text);
    int cellCount() const { return int(cells_.size()); }

private:
    static quint64 key(int row, int column) { return (quint64(quint32(row)) << 16) | quint16(column); }
    QHash<quint64, QString> cells_;
};

enum class ReadFault { None, Unreadable, Corrupt, Encrypted, NoSheet };

struct SheetRead {
    std::optional<Sheet> sheet;
    ReadFault fault = ReadFault::None;
    QString message;  // names the file and what is wrong with it
};

// Reads the sheet named `sheetName` of the workbook at `path`. The kind of
// file is told by its contents, not by its name.
SheetRead readSheet(const QString& path, const QString& sheetName);

// The text a number shows under a spreadsheet number format (the format's
// code, or a built-in format's number when `code` is empty). Times read as
// "hh:mm" (or "hh:mm:ss" when the format shows seconds), dates as
// "yyyy.mm.dd", other numbers in their shortest exact form.
QString numberText(double value, int formatId, const QString& code, bool date1904 = false);

}  // namespace office
