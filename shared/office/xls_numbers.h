// The numbers an .xls workbook stores in the cells of one sheet, with each
// cell's number format, read from the workbook stream of its compound file.
// FreeXL gives a time cell only as the time of day it shows, which loses the
// whole days of a "[h]:mm" cell; the stored number keeps them.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace office {

struct XlsNumber {
    double value = 0;
    int formatId = 0;  // the format's number (a built-in one when code is empty)
    QString code;      // the format's code, for a format the workbook defines
};

struct XlsNumbers {
    bool date1904 = false;
    // By row and column counted from 0: (row << 16) | column.
    QHash<quint64, XlsNumber> cells;
};

// The numeric cells (numbers, RK values and formula results) of the sheet
// named `sheetName` in the bytes of an .xls file; none when the file or the
// sheet cannot be read this way.
XlsNumbers xlsNumbers(const QByteArray& file, const QString& sheetName);

inline quint64 xlsCellKey(unsigned row, unsigned column) { return (quint64(row) << 16) | quint16(column); }

}  // namespace office
