// The four working-time sheet prints on the demo company's current month,
// on both backends: previewed, saved as PDF and read back; the per-object
// export read back; a sheet table that cannot be opened.
#include "../report/tools.h"
#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "hr/timesheets/tab_spv.h"
#include "print_host.h"
#include "report/export.h"
#include "report/output.h"
#include "support/demo.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"

#include <QDate>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>

using namespace testing_support;

namespace {

// Prints the working-time sheets of the demo company into a capturing host and judges them by what
// can be read back. A print function gets the context, a `PreviewHost` and the shared options `p`;
// the captured document is written as PDF into a temporary directory and its text is searched. The
// export test instead catches the clipboard text and checks it line by line, and the last test
// takes the table away to see the failure path. Options are filled in `SetUp`, after the demo
// company is ready.
std::string u8(const QString& s) { return s.toStdString(); }

class SheetPrints : public OnDemo {
protected:
    void SetUp() override {
        OnDemo::SetUp();
        // A skip or fatal failure in the base `SetUp` returns from that function alone, so it has
        // to be asked about here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        // Year and month come from one reading of the clock, so they belong together even if the
        // month turns while the test starts.
        const QDate today = QDate::currentDate();
        p.year = today.year();
        p.month = today.month();
        p.group = 3;
        p.sort = 2;  // by staff number
        p.position1 = QStringLiteral("Direktorius");
        p.name1 = QStringLiteral("Jonaitis Jonas");
        p.position2 = QStringLiteral("Vyr. buhalterė");
        p.name2 = QStringLiteral("Petraitienė Ona");
    }
    // Runs one print and returns the text of its PDF. It reports a wrong number of previews with
    // ADD_FAILURE and an empty string, because ASSERT macros cannot be used in a function that
    // returns a value. Each call writes to the same file name, so the text belongs to the latest
    // print.
    QString printed(hr::SheetPrintResult (*print)(st::Context&, rpt::Host&, hr::SheetPrint)) {
        PreviewHost h;
        const hr::SheetPrintResult r = print(*ctx, h, p);
        EXPECT_EQ(r.run.response, 1);
        if (h.previews.size() != 1) {
            ADD_FAILURE() << "no preview";
            return {};
        }
        const QString file = dir.filePath(QStringLiteral("VIS_tabelis.pdf"));
        QString error;
        EXPECT_TRUE(rpt::writePdf(h.previews[0], file, {}, &error)) << u8(error);
        return report_test::pdfText(file);
    }
    // Handed to the prints by value, so one print cannot change the options the next one gets.
    hr::SheetPrint p;
    // Removed together with the PDFs in it when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_P(SheetPrints, EachLayoutPrintsTheMonth) {
    if (IsSkipped()) return;
    const QString title = QString::number(p.year) + QStringLiteral(" METŲ ") +
                          dlg::MEN_ZOD(QString::number(p.month), 0).toUpper() + QStringLiteral(" MĖNESIO");
    // A row of each kind of sheet: its name and staff number.
    auto& t = ctx->table<db::DTABEL>();
    auto& g = ctx->table<db::DGTABEL>();
    ASSERT_TRUE(t.open() && g.open());
    // The first record in name order of each table serves as the sample whose name and number the
    // printed sheets must show.
    t.set(db::DTABEL::PVT_KEY);
    g.set(db::DGTABEL::PVT_KEY);
    ASSERT_TRUE(t.next() && g.next());
    // Copied out before the tables are closed, so the checks below do not lean on the record
    // buffers while the prints use the same tables.
    const QString sheetName = t.rec.PVT.str(), groupName = g.rec.PVT.str();
    const int sheetTn = t.rec.TN, groupTn = g.rec.TN;
    t.close();
    g.close();
    // `group` decides which sample row is looked for, and `detailed` decides how its staff number
    // is written.
    const struct {
        const char* what;
        hr::SheetPrintResult (*print)(st::Context&, rpt::Host&, hr::SheetPrint);
        bool group, detailed;
    } prints[] = {{"TAB_SPV2", hr::TAB_SPV2, false, false},  {"TAB_SPV3", hr::TAB_SPV3, false, true},
                  {"TAB_SPV2G", hr::TAB_SPV2G, true, false}, {"TAB_SPV3G", hr::TAB_SPV3G, true, true},
                  {"TAB_SPV4", hr::TAB_SPV4, false, true},   {"TAB_SPV4G", hr::TAB_SPV4G, true, true}};
    for (const auto& pr : prints) {
        SCOPED_TRACE(pr.what);
        const QString text = printed(pr.print);
        const QString name = pr.group ? groupName : sheetName;
        const QString tn = QString::number(pr.group ? groupTn : sheetTn);
        // A staff number 12 is looked for as "(12)" in the detailed layouts and as plain "12" in
        // the others. The other texts are common to the six prints.
        for (const QString& want : {title, QStringLiteral("DARBO LAIKO APSKAITOS ŽINIARAŠTIS"), p.name1, p.name2,
                                    QStringLiteral("Iš viso per mėnesį"), QStringLiteral("UAB \"Demonstracinė įmonė\""), name,
                                    pr.detailed ? QStringLiteral("(") + tn + QStringLiteral(")") : tn})
            EXPECT_NE(text.indexOf(want), -1) << u8(want) << "\n" << u8(text.left(3000));
        if (pr.group) {
            EXPECT_NE(text.indexOf(QStringLiteral("Gamyba")), -1);
        }
        // The word boundaries keep an 8 inside 18 or 80 from counting.
        EXPECT_NE(text.indexOf(QRegularExpression(QStringLiteral("\\b8\\b"))), -1);        // a day's hours
        // Matches a total in whole hours, such as "168:00".
        EXPECT_NE(text.indexOf(QRegularExpression(QStringLiteral("\\b\\d+:00\\b"))), -1);  // the month's hours
    }
}

// Every caption, total and figure the sheet draws fits its cell: read back
// from the PDF, each of its words is there whole, as often as the page
// draws it (a word the cell cut short would come back shorter).  A month of
// long hours and half hours, so the totals are the widest a sheet holds.
TEST_P(SheetPrints, EveryCaptionAndTotalFitsItsCell) {
    if (IsSkipped()) return;
    {
        auto& t = ctx->table<db::DTABEL>();
        ASSERT_TRUE(t.open());
        t.set(db::DTABEL::PVT_KEY);
        // Positions are gathered first and the chosen row is fetched again afterwards, because the
        // loop leaves the table past its last record.
        std::vector<int64_t> at;
        while (t.next())
            if (t.rec.METAI == p.year && t.rec.MENUO == p.month) at.push_back(t.position());
        ASSERT_FALSE(at.empty());
        // The first sheet works 10.30 hours every weekday and 7.30 at
        // night: its month's totals run to "220:30" and "157:30".
        ASSERT_TRUE(t.getPosition(at.front()));
        // Index 0 is the first of the month. Days without an entry of kind 3 are left as they are,
        // so only working days are lengthened. The values are hours and minutes, not decimal
        // fractions: 21 days of 10.30 add up to 220:30, and 21 of 7.30 to 157:30.
        for (int d = 0; d < 31; ++d) {
            if (t.rec.ROD[d][0] != 3) continue;
            t.rec.VAL[d][0] = *st::Decimal::parse(QStringLiteral("10.30"));
            t.rec.ROD[d][1] = 1;
            t.rec.VAL[d][1] = *st::Decimal::parse(QStringLiteral("7.30"));
        }
        ASSERT_TRUE(t.put());
        t.close();
    }
    const struct {
        const char* what;
        hr::SheetPrintResult (*print)(st::Context&, rpt::Host&, hr::SheetPrint);
    } prints[] = {{"TAB_SPV2", hr::TAB_SPV2}, {"TAB_SPV3", hr::TAB_SPV3}, {"TAB_SPV4", hr::TAB_SPV4}};
    for (const auto& pr : prints) {
        SCOPED_TRACE(pr.what);
        PreviewHost h;
        ASSERT_EQ(pr.print(*ctx, h, p).run.response, 1);
        ASSERT_EQ(h.previews.size(), 1u);
        const rpt::Document& doc = h.previews[0];
        // The words the pages draw, and how often.
        std::map<QString, int> drawn;
        // Splits each drawn text at white space and counts its words over the whole document, so
        // "Iš viso per mėnesį" drawn twice adds two to each of its four words.
        for (const rpt::Page& page : doc.pages)
            for (const rpt::DrawOp& op : page.ops)
                if (op.kind == rpt::DrawOp::Text)
                    for (const QString& w : op.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                        ++drawn[w];
        const QString file = dir.filePath(QStringLiteral("fit.pdf"));
        QString error;
        ASSERT_TRUE(rpt::writePdf(doc, file, {}, &error)) << u8(error);
        // Split by the same rule as the drawn words, so that the two sides can be compared.
        const QStringList tokens =
            report_test::pdfText(file).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // Makes sure the long captions and the wide total were drawn at all; otherwise the
        // comparison below would pass without having tested them.
        for (const QString& want : {QStringLiteral("viršvalandžių"), QStringLiteral("normalių"), QStringLiteral("budėjimas"),
                                    QStringLiteral("žymėjimas"), QStringLiteral("sutartinis"), QStringLiteral("220:30")})
            EXPECT_TRUE(drawn.count(want)) << u8(want);
        int missing = 0;
        for (const auto& [word, times] : drawn) {
            int found = 0;
            // A token counts when it contains the word, so words run together in the PDF text
            // still match, while a cut "viršvalandž" does not contain "viršvalandžių". Short words
            // may be found more often than drawn, which is why only too few is an error.
            for (const QString& t : tokens)
                if (t.contains(word)) ++found;
            // `missing` grows only for a word found too seldom, and the order of the conditions
            // matters for that. The first 20 are named; the rest are still counted for the check
            // after the loop.
            if (found < times && ++missing <= 20) ADD_FAILURE() << u8(word) << " drawn " << times << ", read back " << found;
        }
        EXPECT_EQ(missing, 0);
    }
}

TEST_P(SheetPrints, ExportHoldsOneLinePerGroupObjectAndEmployee) {
    if (IsSkipped()) return;
    QString clip;
    // Sends the export to a string in place of the real clipboard and silences its notices.
    rpt::ExportSinks sinks;
    sinks.clipboard = [&clip](const QString& t) { clip = t; };
    sinks.notice = [](const QString&, const QString&) {};
    sinks.workDir = dir.path();
    rpt::setExportSinks(sinks);
    // The new-overtime print exports the same lines.
    for (auto print : {hr::TAB_SPV2G, hr::TAB_SPV4G}) {
        // Emptied for each print, so the second cannot pass on the lines of the first.
        clip.clear();
        rpt::setExportSettings({1, QLatin1Char('\t'), 1, QString()});
        PreviewHost h;
        const hr::SheetPrintResult r = print(*ctx, h, p);
        // Put back before the first ASSERT, so a failing print does not leave the export switched
        // on for the tests that follow.
        rpt::setExportSettings({});
        ASSERT_EQ(r.run.response, 1);
        // Lines end in a carriage return; trimming takes off other white space left at their ends,
        // and lines that are then empty are dropped. Tabs at the ends go too, so empty outer
        // fields do not reach the field count below.
        QStringList lines = clip.split(QLatin1Char('\r'), Qt::SkipEmptyParts);
        for (QString& l : lines) l = l.trimmed();
        lines.removeAll(QString());
        // Three leading lines, the title among them, and at least one line of data, which is why
        // the loop starts at 3.
        ASSERT_GE(lines.size(), 4);
        EXPECT_EQ(u8(lines[0]), "Tabeliai pagal objketus");
        QSet<QString> keys;
        int rows = 0;
        for (int i = 3; i < lines.size(); ++i) {
            const QStringList f = lines[i].split(QLatin1Char('\t'));
            // The column headings can come again further down and are not data.
            if (f[0] == QStringLiteral("Padalinys")) continue;
            ++rows;
            ASSERT_GE(f.size(), 19) << u8(lines[i]);
            EXPECT_EQ(f[0], QStringLiteral("3"));
            EXPECT_EQ(f[4], QString::number(p.year));
            // Group, year and three more columns together identify a line; meeting the same
            // combination twice means an object and employee were exported double.
            const QString key = QStringList{f[0], f[2], f[4], f[5], f[6]}.join(QLatin1Char('/'));
            EXPECT_FALSE(keys.contains(key)) << u8(key);
            keys.insert(key);
        }
        auto& g = ctx->table<db::DGTABEL>();
        ASSERT_TRUE(g.open());
        // `records()` counts the whole table, so the equality holds only while the print covers
        // each group sheet the demo contains.
        EXPECT_EQ(rows, int(g.records()));  // one object per sheet in the demo
        g.close();
    }
}

TEST_P(SheetPrints, SheetsThatCannotBeReadPrintNothing) {
    if (IsSkipped()) return;
    if (GetParam() != st::Backend::SQLite) GTEST_SKIP() << "the sheets' table is taken away behind the store on SQLite";
    // The sheets' table disappears under an open table: every read fails.
    ui::TableUse use(ctx->table<db::DTABEL>());
    ASSERT_TRUE(use.ok());
    sqlite3* db = nullptr;
    // A second connection to the same database file, so the table vanishes without the program's
    // own store having a part in it.
    ASSERT_EQ(sqlite3_open((inst->root() + QStringLiteral("/dat/duomenys.db")).toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    // The table's full name is looked up by its beginning. In LIKE an underscore matches any
    // single character, and the percent sign takes the rest.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' AND name LIKE 't_dat_tab4lis%'", -1, &q,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    // Copied into a string at once, because the pointer SQLite returns is no longer valid after
    // the statement is finalized.
    const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    // Finalized before the drop: SQLite refuses to drop a table while a statement on the same
    // connection is still reading.
    sqlite3_finalize(q);
    EXPECT_EQ(sqlite3_exec(db, ("DROP TABLE " + name).c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // Set up before the print so that the error message it raises is caught in `shown`.
    ScriptedSeam seam;
    PreviewHost h;
    const hr::SheetPrintResult r = hr::TAB_SPV2(*ctx, h, p);
    // The failure has to show in three ways: the flag in the result, no preview, and a message to
    // the user.
    EXPECT_TRUE(r.viewFailed);
    EXPECT_TRUE(h.previews.empty());
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_EQ(u8(seam.shown.back().caption), "View Open Error");
}

// Runs the tests once per backend; the one that drops the table skips itself on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Backends, SheetPrints, ::testing::Values(st::Backend::SQLite, st::Backend::PostgreSQL));

}  // namespace
