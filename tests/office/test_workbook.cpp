#include "office/workbook.h"
#include "workbook_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using office_test::Cell;
using office_test::makeWorkbook;
using office_test::timeOf;

namespace {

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

class WorkbookRead : public ::testing::TestWithParam<const char*> {
protected:
    QTemporaryDir dir;
    QString make(const QString& name, const QMap<QString, QList<Cell>>& sheets, bool encrypted = false) {
        QString err;
        const QString p = makeWorkbook(QDir(dir.path()), name, QString::fromLatin1(GetParam()), sheets, encrypted, &err);
        EXPECT_FALSE(p.isEmpty()) << err.toStdString();
        return p;
    }
};

TEST_P(WorkbookRead, CellsReadAsTheirTexts) {
    const QString path = make(QStringLiteral("knyga"), {{QStringLiteral("Kitas"), {{1, 1, QStringLiteral("ne tas")}}},
                                                        {QStringLiteral("Sheet1"), sampleCells()}});
    const auto r = office::readSheet(path, QStringLiteral("Sheet1"));
    ASSERT_TRUE(r.sheet) << r.message.toStdString();
    const office::Sheet& s = *r.sheet;
    EXPECT_EQ(s.cell(25, 1), QStringLiteral("1"));
    EXPECT_EQ(s.cell(25, 3), QStringLiteral("17"));
    EXPECT_EQ(s.cell(25, 5), QStringLiteral("Jonaitis Jonas"));
    EXPECT_EQ(s.cell(25, 24), QStringLiteral("08:30"));
    EXPECT_EQ(s.cell(25, 27), QStringLiteral("00:00"));
    // .xls keeps no trace of whether the format shows seconds.
    EXPECT_EQ(s.cell(25, 30), GetParam() == std::string("xls") ? QStringLiteral("07:45") : QStringLiteral("07:45:00"));
    EXPECT_EQ(s.cell(25, 33), QStringLiteral("8:30"));
    EXPECT_EQ(s.cell(26, 24), QStringLiteral("2.5"));
    EXPECT_EQ(s.cell(25, 114), QStringLiteral("paskutinė"));
    EXPECT_EQ(s.cell(30, 2), QString(128, u'x'));
    EXPECT_EQ(s.cell(1, 1), QString());  // the other sheet's cell is not read
    EXPECT_EQ(s.cell(26, 1), QString());
}

TEST_P(WorkbookRead, RefusesWhatItCannotRead) {
    const QString noSheet = make(QStringLiteral("be_lapo"), {{QStringLiteral("Lapas1"), {{1, 1, 1}}}});
    const QString encrypted = make(QStringLiteral("uzsifruota"), {{QStringLiteral("Sheet1"), sampleCells()}}, true);
    const QString corrupt = dir.filePath(QStringLiteral("sugadinta"));
    {
        // A real workbook cut short keeps its signature but not its contents.
        QFile whole(make(QStringLiteral("visa"), {{QStringLiteral("Sheet1"), sampleCells()}}));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        QFile cut(corrupt);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(whole.readAll().left(700));
    }
    const QString text = dir.filePath(QStringLiteral("tekstas.xlsx"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Eil. Nr.;Tab. Nr.\n");
    }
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

TEST(WorkbookNumberText, FormatsDecideTheText) {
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
    };
    for (const auto& c : cases)
        EXPECT_EQ(office::numberText(c.v, c.id, QString::fromLatin1(c.code)), QString::fromLatin1(c.text))
            << c.v << " " << c.code;
}

}  // namespace
