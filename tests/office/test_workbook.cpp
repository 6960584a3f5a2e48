/*
 * Checks office::readSheet and office::numberText against workbooks made while the tests run. The
 * parameterized cases write cells once as xlsx and once as xls, read one sheet back and compare
 * cell texts, or the fault and message where reading must fail. The hostile cases feed files
 * damaged by a script or by flipping single bytes and look at which fault comes back. A last table
 * of values and formats checks the number text with no file at all. Each test keeps its files in a
 * QTemporaryDir of its own, so no test depends on another.
 */
#include "../support/sanitized.h"
#include "hostile_fixture.h"
#include "office/workbook.h"
#include "workbook_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using office_test::Cell;
using office_test::makeWorkbook;
using office_test::peakKilobytes;
using office_test::timeOf;

namespace {

// Times stand next to a text that only looks like one: column 24 is a time and must read 08:30,
// while column 33 is the text 8:30 and must come back without a leading zero. The 200 characters
// in row 30 go past the length the reader keeps.
QList<Cell> sampleCells() {
    return {
        {25, 1, 1},
        {25, 3, 17},
        {25, 5, QStringLiteral("Jonaitis Jonas")},
        {25, 24, timeOf("08:30"), QStringLiteral("hh:mm")},
        {25, 27, timeOf("00:00"), QStringLiteral("hh:mm")},
        {25, 30, timeOf("07:45:00"), QStringLiteral("hh:mm:ss")},
        {25, 33, QStringLiteral("8:30")},
        {26, 24, 2.5},
        {25, 114, QStringLiteral("paskutinė")},  // DJ
        {30, 2, QString(200, u'x')},
    };
}

// The parameter is the file format, so each TEST_P here runs once for each format, with a fresh
// directory.
class WorkbookRead : public ::testing::TestWithParam<const char*> {
protected:
    QTemporaryDir dir;
    // The format comes from the parameter and not from the name: "knyga" has no extension, so the
    // path does not tell readSheet whether it gets xlsx or xls. The check is EXPECT because ASSERT
    // cannot be used in a function that returns a value; after a failure the caller goes on with
    // an empty path.
    QString make(const QString& name, const QMap<QString, QList<Cell>>& sheets, bool encrypted = false) {
        QString err;
        const QString p = makeWorkbook(QDir(dir.path()), name, QString::fromLatin1(GetParam()), sheets, encrypted, &err);
        EXPECT_FALSE(p.isEmpty()) << err.toStdString();
        return p;
    }
};

TEST_P(WorkbookRead, CellsReadAsTheirTexts) {
    // QMap sorts its keys, so "Kitas" is handed over ahead of "Sheet1". A reader that took the
    // first sheet instead of the named one would show up by its text in cell 1, 1.
    const QString path = make(QStringLiteral("knyga"), {{QStringLiteral("Kitas"), {{1, 1, QStringLiteral("ne tas")}}},
                                                        {QStringLiteral("Sheet1"), sampleCells()}});
    const auto r = office::readSheet(path, QStringLiteral("Sheet1"));
    ASSERT_TRUE(r.sheet) << r.message.toStdString();
    const office::Sheet& s = *r.sheet;
    EXPECT_EQ(s.cell(25, 1), QStringLiteral("1"));
    EXPECT_EQ(s.cell(25, 3), QStringLiteral("17"));
    EXPECT_EQ(s.cell(25, 5), QStringLiteral("Jonaitis Jonas"));
    EXPECT_EQ(s.cell(25, 24), QStringLiteral("08:30"));
    // Midnight is a day fraction of zero, and it still has to read as a time, not as "0" or an
    // empty text.
    EXPECT_EQ(s.cell(25, 27), QStringLiteral("00:00"));
    // .xls keeps no trace of whether the format shows seconds.
    EXPECT_EQ(s.cell(25, 30), GetParam() == std::string("xls") ? QStringLiteral("07:45") : QStringLiteral("07:45:00"));
    EXPECT_EQ(s.cell(25, 33), QStringLiteral("8:30"));
    EXPECT_EQ(s.cell(26, 24), QStringLiteral("2.5"));
    // Column 114 needs two letters: D is 4 and J is 10, so 4 * 26 + 10 = 114.
    EXPECT_EQ(s.cell(25, 114), QStringLiteral("paskutinė"));
    // 200 characters went in: a long text is cut to its first 128, and the sheet is still read.
    EXPECT_EQ(s.cell(30, 2), QString(128, u'x'));
    EXPECT_EQ(s.cell(1, 1), QString());  // the other sheet's cell is not read
    // Row 26 has a cell only in column 24, so this is a gap inside a used row, and it reads as
    // empty text.
    EXPECT_EQ(s.cell(26, 1), QString());
}

// Hours of a day or more under "[h]:mm" keep their whole days; a time of
// day under "hh:mm" still shows only the time of day.
TEST_P(WorkbookRead, ElapsedHoursKeepTheirWholeDays) {
    // Values are in days. 25.5 / 24 = 1.0625 gives 25:30 under "[h]:mm" but 01:30 under "hh:mm",
    // which drops the whole day. 2879 / 1440 is one minute short of two days, so wrong rounding
    // would turn 47:59 into 47:58 or 48:00.
    const QString path = make(QStringLiteral("valandos"), {{QStringLiteral("Sheet1"),
                                                            {{1, 1, 25.5 / 24, QStringLiteral("[h]:mm")},
                                                             {1, 2, (47 * 60 + 59) / 1440.0, QStringLiteral("[h]:mm")},
                                                             {1, 3, 1.0, QStringLiteral("[h]:mm")},
                                                             {1, 4, 0.3125, QStringLiteral("[h]:mm")},
                                                             {1, 5, 25.5 / 24, QStringLiteral("hh:mm")}}}});
    const auto r = office::readSheet(path, QStringLiteral("Sheet1"));
    ASSERT_TRUE(r.sheet) << r.message.toStdString();
    EXPECT_EQ(r.sheet->cell(1, 1), QStringLiteral("25:30"));
    EXPECT_EQ(r.sheet->cell(1, 2), QStringLiteral("47:59"));
    EXPECT_EQ(r.sheet->cell(1, 3), QStringLiteral("24:00"));
    EXPECT_EQ(r.sheet->cell(1, 4), QStringLiteral("07:30"));
    EXPECT_EQ(r.sheet->cell(1, 5), QStringLiteral("01:30"));
}

TEST_P(WorkbookRead, RefusesWhatItCannotRead) {
    const QString noSheet = make(QStringLiteral("be_lapo"), {{QStringLiteral("Lapas1"), {{1, 1, 1}}}});
    const QString encrypted = make(QStringLiteral("uzsifruota"), {{QStringLiteral("Sheet1"), sampleCells()}}, true);
    const QString corrupt = dir.filePath(QStringLiteral("sugadinta"));
    {
        // A real workbook cut short keeps its signature but not its contents.
        QFile whole(make(QStringLiteral("visa"), {{QStringLiteral("Sheet1"), sampleCells()}}));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        // Both files belong to this block, so the cut copy is flushed and closed before readSheet
        // opens it below.
        QFile cut(corrupt);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        // An xls header takes 512 bytes, so 700 keep it whole with little after it; an xlsx is a
        // zip, whose directory stands at the end and is lost.
        cut.write(whole.readAll().left(700));
    }
    // The name says xlsx but the content is one line of plain text; the extension alone must not
    // make it a workbook.
    const QString text = dir.filePath(QStringLiteral("tekstas.xlsx"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Eil. Nr.;Tab. Nr.\n");
    }
    // Unreadable is expected for a file that was never created, Corrupt for one that opens but
    // makes no sense as a workbook.
    const struct {
        QString path;
        office::ReadFault fault;
    } cases[] = {
        {noSheet, office::ReadFault::NoSheet},
        {encrypted, office::ReadFault::Encrypted},
        {corrupt, office::ReadFault::Corrupt},
        {text, office::ReadFault::Corrupt},
        {dir.filePath(QStringLiteral("nera.xlsx")), office::ReadFault::Unreadable},
    };
    for (const auto& c : cases) {
        const auto r = office::readSheet(c.path, QStringLiteral("Sheet1"));
        EXPECT_FALSE(r.sheet) << c.path.toStdString();
        EXPECT_EQ(r.fault, c.fault) << c.path.toStdString();
        EXPECT_TRUE(r.message.contains(c.path)) << r.message.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, WorkbookRead, ::testing::Values("xlsx", "xls"));

// A hostile or damaged workbook made by make_hostile.py; "" when it failed.
QString hostile(const QTemporaryDir& dir, const char* kind) {
    return office_test::hostileFile(QStringLiteral(OFFICE_TEST_DIR "/make_hostile.py"), {QString::fromLatin1(kind)},
                                    dir.filePath(QString::fromLatin1(kind) + QStringLiteral(".xlsx")));
}

// A few hundred kilobytes that unpack to 190 MB are refused without taking
// the memory they claim.
TEST(WorkbookHostile, DecompressionBombIsRefusedWithinItsAllowance) {
    QTemporaryDir dir;
    const QString bomb = hostile(dir, "bomb");
    ASSERT_FALSE(bomb.isEmpty());
    const auto r = office::readSheet(bomb, QStringLiteral("Sheet1"));
    EXPECT_FALSE(r.sheet);
    EXPECT_EQ(r.fault, office::ReadFault::Corrupt);
    // GTEST_SKIP leaves the test here, so the refusal itself is still checked in sanitized builds.
    if (testing_support::kSanitized) GTEST_SKIP() << "peak memory not measured under AddressSanitizer";
    EXPECT_LT(peakKilobytes(), 200L * 1024) << "peak memory in kB";
}

TEST(WorkbookHostile, DamageBeyondTheSheetsBoundsIsRefused) {
    QTemporaryDir dir;
    // The undamaged file from the same script is the control: it must read, so that the refusals
    // below come from the damage and not from how the script writes workbooks.
    const QString good = hostile(dir, "good");
    ASSERT_FALSE(good.isEmpty());
    const auto g = office::readSheet(good, QStringLiteral("Sheet1"));
    ASSERT_TRUE(g.sheet) << g.message.toStdString();
    EXPECT_EQ(g.sheet->cell(1, 1), QStringLiteral("A1"));
    EXPECT_EQ(g.sheet->cell(2, 2), QStringLiteral("B2"));
    // A row number at the top of a signed int, one past the last row, a
    // row of 65,537 cells without references (they would wrap onto A1),
    // and a styles part over the allowance (times would read as numbers).
    for (const char* kind : {"toprow", "pastrow", "widerow", "styles"}) {
        const QString path = hostile(dir, kind);
        ASSERT_FALSE(path.isEmpty()) << kind;
        const auto r = office::readSheet(path, QStringLiteral("Sheet1"));
        EXPECT_FALSE(r.sheet) << kind;
        EXPECT_EQ(r.fault, office::ReadFault::Corrupt) << kind;
        EXPECT_TRUE(r.message.contains(QStringLiteral("sugadintas"))) << r.message.toStdString();
    }
}

// A byte turned over anywhere in an .xls gives its cells or "damaged",
// never "encrypted": only the password record makes it that.
TEST(WorkbookHostile, FlippedBytesOfAnXlsAreDamageNotAPassword) {
    QTemporaryDir dir;
    QString err;
    const QString path = makeWorkbook(QDir(dir.path()), QStringLiteral("visa.xls"), QStringLiteral("xls"),
                                      {{QStringLiteral("Sheet1"), sampleCells()}}, false, &err);
    ASSERT_FALSE(path.isEmpty()) << err.toStdString();
    QFile whole(path);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const QString flipped = dir.filePath(QStringLiteral("apversta.xls"));
    int damaged = 0;
    // Every seventh byte is tried, each in a fresh copy, so one file holds one damaged byte. 512
    // leaves 1 when divided by 7, so the places tried shift from one 512-byte sector to the next.
    for (qsizetype at = 0; at < bytes.size(); at += 7) {
        QByteArray b = bytes;
        // Inverting all eight bits changes the byte whatever it was, for example 0x00 to 0xFF.
        b[at] = char(~b[at]);
        QFile f(flipped);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
        f.close();
        const auto r = office::readSheet(flipped, QStringLiteral("Sheet1"));
        EXPECT_NE(r.fault, office::ReadFault::Encrypted) << "byte " << at;
        if (r.fault == office::ReadFault::Corrupt) ++damaged;
    }
    // Without this the loop could pass with no damage ever noticed, or with no bytes to flip.
    EXPECT_GT(damaged, 0);
}

TEST(WorkbookNumberText, FormatsDecideTheText) {
    // An empty code leaves the decision to the id alone, as with 20 and 21. 0.354166 * 24 is 8.5,
    // hence 08:30; day 46082 is 2026.03.01, written with dots even where the code asks for dashes.
    const struct {
        double v;
        int id;
        const char* code;
        const char* text;
    } cases[] = {
        {0.3541666666666667, 164, "hh:mm", "08:30"},
        {0.3541666666666667, 20, "", "08:30"},
        {0.32291666666666669, 21, "", "07:45:00"},
        {1.25, 164, "[h]:mm", "30:00"},
        {1.25, 164, "hh:mm", "06:00"},
        {0.999999, 164, "h:mm", "00:00"},  // rounds to the next midnight
        {46082, 14, "", "2026.03.01"},
        {46082, 164, "yyyy-mm-dd", "2026.03.01"},
        {46082.5, 22, "", "2026.03.01 12:00"},
        {17, 0, "", "17"},
        {2.5, 0, "", "2.5"},
        {8.3, 164, "0.00\"h\"", "8.3"},  // a quoted h is not a time
        {1e300, 14, "", "1e+300"},       // no date: shown as the number
        {-1e300, 164, "hh:mm", "-1e+300"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(office::numberText(c.v, c.id, QString::fromLatin1(c.code)), QString::fromLatin1(c.text))
            << c.v << " " << c.code;
}

}  // namespace
