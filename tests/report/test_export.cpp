/*
 * Exercises the export of report lines as delimited text to a file or the clipboard. Lines enter
 * either through X_WRITELN, framed by OPEN and CLOSE, or through an ExportRun that must be
 * committed, and both follow settings and sinks that outlive a single call. The fixture therefore
 * installs its own sinks first, and each test chooses a target before the first line: 0 for
 * nothing, 1 for the clipboard, 3 for a file. Number conversion and path checking are tested
 * directly, without a run.
 */
#include "report/export.h"
#include "storage/values.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rpt;

namespace {

struct ExportFixture : ::testing::Test {
    QTemporaryDir dir;
    QStringList notices;
    QString clip;
    bool clipped = false;
    void SetUp() override {
        ExportSinks s;
        // The lambdas capture this, so they must be replaced before the fixture is destroyed;
        // TearDown does that by setting empty sinks.
        s.clipboard = [this](const QString& t) {
            clip = t;
            clipped = true;
        };
        s.notice = [this](const QString& h, const QString& m) { notices << h + QLatin1Char('|') + m; };
        s.workDir = dir.path();
        setExportSinks(s);
    }
    void TearDown() override {
        // The run ends before its settings and sinks are reset, so a test that stopped halfway
        // does not leave an open run to the next one.
        X_ABANDON();
        setExportSettings({});
        setExportSinks({});
    }
    QString file(const QString& name = QStringLiteral("a.csv")) { return dir.filePath(name); }
    void toFile(QChar sep, int decimal = 1, const QString& name = QStringLiteral("a.csv")) {
        // The values are target, separator, decimal mode and path. Mode 1 leaves numbers as they
        // are, mode 2 writes a decimal comma.
        setExportSettings({3, sep, decimal, file(name)});
    }
    QByteArray read(const QString& name = QStringLiteral("a.csv")) {
        QFile f(file(name));
        // The marker tells a file that was never made from one that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

}  // namespace

TEST_F(ExportFixture, TargetNoneWritesNothing) {
    EXPECT_EQ(X_WRITELN({QStringLiteral("OPEN")}), 0);
    EXPECT_EQ(X_WRITELN({QStringLiteral("A"), QStringLiteral("B")}), 0);
    EXPECT_EQ(X_WRITELN({QStringLiteral("CLOSE")}), 0);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_FALSE(clipped);
}

TEST_F(ExportFixture, SeparatorsAndQuoting) {
    struct Case {
        QChar sep;
        QStringList fields;
        QByteArray line;
    } cases[] = {
        {QLatin1Char(';'), {"A", "", "B"}, "\"A\";\"\";\"B\""},
        {QLatin1Char(','), {"A", "B  "}, "\"A\",\"B\""},
        {QLatin1Char('\t'), {"A", "", "B"}, "A\t\tB"},
        {QLatin1Char('|'), {"A", "B"}, "A|B"},
        // A field holding the separator stays one field.
        {QLatin1Char(';'), {"A;B", "C"}, "\"A;B\";\"C\""},
        {QLatin1Char('\t'), {"A\tB", "C"}, "\"A\tB\"\tC"},
        {QLatin1Char('|'), {"x|y"}, "\"x|y\""},
        // A double quote inside a field is written twice, quoted or not.
        {QLatin1Char(';'), {"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {QLatin1Char('\t'), {"say \"hi\""}, "say \"\"hi\"\""},
    };
    // Semicolon and comma quote each field, even an empty one; tab and bar quote just a field
    // holding the separator. Trailing blanks go, so "B  " becomes "B".
    for (auto& c : cases) {
        // Needed on each pass, because a completed file export sets the target back to 0.
        toFile(c.sep);
        X_WRITELN({QStringLiteral("OPEN")});
        X_WRITELN(c.fields);
        X_WRITELN({QStringLiteral("close")});
        // The file opens with an empty line: OPEN accounts for no text of its own, yet CR LF
        // stands before the first row.
        EXPECT_EQ(read(), QByteArray("\r\n") + c.line + "\r\n") << c.fields.join(QLatin1Char('/')).toStdString();
    }
}

TEST_F(ExportFixture, CompletedFileExportIsAnnouncedAndTurnsItselfOff) {
    toFile(QLatin1Char(';'), 1, QStringLiteral("out.txt"));
    X_WRITELN({QStringLiteral("OPEN")});
    X_WRITELN({QStringLiteral("Šiauliai"), QStringLiteral("Ąžuolas")});
    EXPECT_EQ(read(QStringLiteral("out.txt")), QByteArray("<missing>"));  // nothing visible until closed
    X_WRITELN({QStringLiteral("CLOSE")});
    // The expected bytes are Windows-1257, so a file written as UTF-8 would fail here.
    EXPECT_EQ(read(QStringLiteral("out.txt")), QByteArray("\r\n\"") + st::toCp1257(QStringLiteral("Šiauliai")) + "\";\"" +
                                                   st::toCp1257(QStringLiteral("Ąžuolas")) + "\"\r\n");
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0],
              QStringLiteral("Informacija|Ataskaitos informacija išsaugota byloje:|") + file(QStringLiteral("out.txt")));
    EXPECT_EQ(exportSettings().target, 0);
    EXPECT_EQ(exportSettings().path, dir.path() + QStringLiteral("/export.txt"));
}

TEST_F(ExportFixture, CancelledOrEmptyRunLeavesTheOldFileAndNoMessage) {
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old\r\n");
    }
    toFile(QLatin1Char(';'));
    {
        ExportRun run;
        run.line({QStringLiteral("partial")});
    }  // not committed: the report was cancelled
    EXPECT_EQ(read(), QByteArray("old\r\n"));
    EXPECT_TRUE(notices.isEmpty());
    // Only completion turns a file export off; a cancelled one keeps its target, so the next
    // report can still use it.
    EXPECT_EQ(exportSettings().target, 3);
    EXPECT_FALSE(exportOpen());
    setExportSettings({1, QLatin1Char('\t'), 1, QString()});
    {
        ExportRun run;
        run.line({QStringLiteral("partial")});
        run.abandon();
    }
    EXPECT_FALSE(clipped);
}

TEST_F(ExportFixture, ClipboardTextStartsWithCarriageReturnAndStaysOn) {
    setExportSettings({1, QLatin1Char('\t'), 2, QString()});
    ExportRun run;
    run.line({QStringLiteral("A"), QStringLiteral("12.5")});
    run.line({QStringLiteral("B"), QStringLiteral("  2,500.75")});
    run.commit();
    // CR precedes each row and one more closes the text. Decimal mode 2 swaps the marks: "
    // 2,500.75" loses its leading blanks and becomes "2.500,75".
    EXPECT_EQ(clip, QStringLiteral("\rA\t12,5\rB\t2.500,75\r"));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(QStringLiteral("Ataskaita padėta į atmintį!")));
    EXPECT_EQ(exportSettings().target, 1);
}

TEST(ExportNumbers, DecimalCommaConversion) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"12.5", "12,5"},   {"  2,500.75", "2.500,75"},
        {"-3.25", "-3,25"}, {"+7", "+7"},
        {"12-5", "12-5"},   {"1.2.3", "1.2.3"},
        {"abc", "abc"},     {"-", "-"},
        {"1 2", "1 2"},     {"say \"x\"", "say \"\"x\"\""},
    };
    // Text that is not one plain number keeps its marks: "1.2.3" has two points and "12-5" an
    // inner minus. Quotes are doubled all the same.
    for (auto& c : cases) EXPECT_EQ(X_SKAICIUS(QString::fromLatin1(c.in), 2), QString::fromLatin1(c.out)) << c.in;
    EXPECT_EQ(X_SKAICIUS(QStringLiteral("12.5"), 1), QStringLiteral("12.5"));
}

TEST(ExportPath, TypesAndMessages) {
    QTemporaryDir d;
    QFile f(d.filePath(QStringLiteral("yra.csv")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(checkExportPath(QString()).result, PathCheck::Empty);
    EXPECT_EQ(checkExportPath(d.filePath(QStringLiteral("naujas.TXT"))).result, PathCheck::Ok);
    EXPECT_EQ(checkExportPath(d.filePath(QStringLiteral("yra.csv"))).result, PathCheck::AskOverwrite);
    PathCheck x = checkExportPath(QStringLiteral("c:\\a\\b.xls"));
    EXPECT_EQ(x.result, PathCheck::BadType);
    EXPECT_EQ(x.type, QStringLiteral("XLS"));
    // A dot in a folder name does not start a type, so "a.b" is passed over. In the next case,
    // with neither dot nor folder, the first three characters are reported.
    EXPECT_EQ(checkExportPath(QStringLiteral("c:\\a.b\\ataskaita")).type, QStringLiteral("Nenurodytas"));
    EXPECT_EQ(checkExportPath(QStringLiteral("ataskaita")).type, QStringLiteral("ata"));
}
