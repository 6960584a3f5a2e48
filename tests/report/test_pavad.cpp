/*
 * Prints one numbered name list through PAVAD, which takes filters, an order and an export, and
 * through PAVAD_R, the brief print, then checks the recorded preview, the exported bytes and the
 * run's response. The list number travels in the ZNR field of the table's record buffer, so it has
 * to be set before either print is called. Answers a user would give come from lambdas in
 * PavadQuestions. Export settings and sinks outlive a single test, which is why TearDown resets
 * both.
 */
#include "pavad_data.h"
#include "report/export.h"
#include "report/pavad_print.h"
#include "support/fixture.h"
#include "support/recording_host.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rpt;

namespace {

// Joins the texts of all pages, cutting each page just after its last column heading. Headings
// repeated on later pages therefore don't show up as rows, while the closing total stays in as the
// last text.
QStringList rowsOf(const Document& d) {
    // The detail texts: everything after the column heading line.
    QStringList all;
    for (int p = 0; p < d.count(); ++p) {
        QStringList t = d.texts(p);
        int at = int(t.indexOf(QStringLiteral("Papildoma inf.")));
        // Layouts without the extra column end their heading line with the name. If neither
        // heading is on the page, at stays -1 and mid(0) keeps the whole page.
        if (at < 0) at = int(t.indexOf(QStringLiteral("Pavadinimas")));
        all += t.mid(at + 1);
    }
    return all;
}

class PavadPrint : public ::testing::TestWithParam<st::Backend> {
protected:
    void SetUp() override {
        inst = std::make_unique<testing_support::Installation>(GetParam());
        // A skip leaves SetUp at once with ctx still null. The test body is then not run, but
        // TearDown is, so TearDown must not use ctx.
        if (!inst->ready()) GTEST_SKIP() << "no PostgreSQL server";
        ctx = std::make_unique<st::Context>(inst->store());
        ASSERT_TRUE(report_test::fillLists(*ctx));
        ExportSinks s;
        s.notice = [this](const QString&, const QString& m) { notices << m; };
        s.clipboard = [this](const QString& t) { clip = t; };
        s.workDir = dir.path();
        setExportSinks(s);
    }
    void TearDown() override {
        setExportSettings({});
        setExportSinks({});
    }
    // Runs the full print for list znr with the questions already answered: p replaces what the
    // parameter question offers, order goes back as the chosen sort. The cast to a byte limits znr
    // to 0 to 255.
    RunResult full(int znr, PavadParams p, std::optional<PavadOrder> order, RecordingHost& h) {
        ctx->table<db::PAVAD>().rec.ZNR = uint8_t(znr);
        PavadQuestions q;
        q.params = [p](PavadParams& out) {
            out = p;
            return true;
        };
        q.sort = [order] { return order; };
        return PAVAD(*ctx, h, session, QStringLiteral("Kolektyvai"), q);
    }
    // A file that can't be opened gives a marker instead of empty bytes, so a missing export
    // differs from an empty one.
    QByteArray exported() {
        QFile f(dir.filePath(QStringLiteral("e.csv")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    std::unique_ptr<testing_support::Installation> inst;
    // Built on the installation's store, so it is declared after inst and thereby destroyed before
    // it.
    std::unique_ptr<st::Context> ctx;
    testing_support::ScriptedSeam seam;
    ReportSession session{{QStringLiteral("UAB Bandymas"), QStringLiteral("Antra eilutė"), QStringLiteral("123456789")}};
    QTemporaryDir dir;
    QStringList notices;
    QString clip;
};

}  // namespace

TEST_P(PavadPrint, FullPrintByCodeAndByNameWithHeaderFields) {
    RecordingHost h;
    RunResult r = full(9, {}, PavadOrder::ByCode, h);
    EXPECT_EQ(r.response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    const Document& d = h.previews[0];
    EXPECT_EQ(d.title, QStringLiteral("VIS_zinynas"));
    QStringList head = d.texts(0);
    for (const QString& s : {QStringLiteral("UAB Bandymas"), QStringLiteral("Antra eilutė"), QStringLiteral("123456789"),
                             QStringLiteral("Kolektyvai"), QStringLiteral("(pagal kodą)"), QStringLiteral("Puslapis Nr.: 1")})
        EXPECT_TRUE(head.contains(s)) << s.toStdString();
    QStringList rows = rowsOf(d);
    EXPECT_EQ(rows.mid(0, 6), (QStringList{QStringLiteral("1"), QStringLiteral("Administracija"), QStringLiteral("gr2"),
                                           QStringLiteral("2"), QStringLiteral("Buhalterija"), QStringLiteral("GR1")}));
    EXPECT_TRUE(rows.contains(QStringLiteral("Iš viso įrašų:")));
    EXPECT_EQ(rows.back(), QStringLiteral("5"));

    RecordingHost h2;
    full(9, {}, PavadOrder::ByName, h2);
    QStringList names;
    // Picks the names out by length: codes, groups such as gr2 and the total 5 have at most three
    // characters. The total's label is longer and has to be excluded by its text.
    for (const QString& s : rowsOf(h2.previews[0]))
        if (s.size() > 3 && s != QStringLiteral("Iš viso įrašų:")) names << s;
    EXPECT_TRUE(h2.previews[0].texts(0).contains(QStringLiteral("(pagal pavadinimą)")));
    // The name key's order: upper-cased Windows-1257 bytes, so Š (0xD0) after V.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Administracija"), QStringLiteral("Buhalterija"),
                                  QStringLiteral("Sandėlis; iškrovimas"), QStringLiteral("Vairuotojai"),
                                  QStringLiteral("Šaltkalviai")}));
    // The caller's buffer is given back as it was.
    EXPECT_EQ(ctx->table<db::PAVAD>().rec.ZNR, 9);
}

TEST_P(PavadPrint, FragmentAndGroupFilterInAnyCase) {
    // p holds the name fragment, then the group; an empty one leaves that filter off. An empty
    // names list means no entry may match. For example uo occurs in Vairuotojai, but that entry
    // belongs to gr1, so together with GR2 nothing is left.
    struct Case {
        PavadParams p;
        QStringList names;
    } cases[] = {
        {{QStringLiteral("kALV"), {}}, {QStringLiteral("Šaltkalviai")}},
        {{QStringLiteral("a"), QStringLiteral("gr1")}, {QStringLiteral("Buhalterija"), QStringLiteral("Vairuotojai")}},
        {{QStringLiteral("uo"), QStringLiteral("GR2")}, {}},
        {{{}, QStringLiteral("Gr2")}, {QStringLiteral("Administracija"), QStringLiteral("Šaltkalviai")}},
    };
    for (auto& c : cases) {
        RecordingHost h;
        RunResult r = full(9, c.p, PavadOrder::ByName, h);
        if (c.names.isEmpty()) {
            EXPECT_EQ(r.response, 2);
            EXPECT_TRUE(h.previews.empty());
            continue;
        }
        ASSERT_EQ(h.previews.size(), 1u);
        QStringList rows = rowsOf(h.previews[0]), names;
        for (const QString& n : c.names) EXPECT_TRUE(rows.contains(n)) << n.toStdString();
        // The contains() checks above would not notice extra rows; the printed total does, since
        // it must equal the number of expected names.
        EXPECT_EQ(rows.back(), QString::number(c.names.size())) << rows.join(QLatin1Char('/')).toStdString();
    }
}

TEST_P(PavadPrint, ExportWritesHeaderAndOneLinePerEntryWithThreeColumnsForList33) {
    // The first setting is the target. A finished export sets it back to 0, as checked below, so
    // the second run has to set everything again.
    setExportSettings({3, QLatin1Char(';'), 1, dir.filePath(QStringLiteral("e.csv"))});
    RecordingHost h;
    full(33, {}, PavadOrder::ByName, h);
    QString text = st::fromCp1257(exported());
    QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 8) << text.toStdString();
    EXPECT_EQ(lines[0], QString());
    EXPECT_EQ(lines[1], QStringLiteral("\"Kolektyvai\""));
    EXPECT_EQ(lines[2], QStringLiteral("\"(pagal pavadinimą)\""));
    EXPECT_EQ(lines[3], QStringLiteral("\"\""));
    EXPECT_EQ(lines[5], QStringLiteral("\"Kodas\";\"Pavadinimas\";\"Pilnas pavadinimas\""));
    EXPECT_EQ(lines[6], QStringLiteral("\"1\";\"Buhalteris\";\"Vyriausiasis buhalteris\""));
    EXPECT_EQ(lines[7], QStringLiteral("\"2\";\"Vadovas\";\"Uždarosios akcinės bendrovės generalinis direktorius\""));
    EXPECT_EQ(notices.size(), 1);
    EXPECT_EQ(exportSettings().target, 0);

    // Another list writes two columns; a name holding the separator stays one field.
    setExportSettings({3, QLatin1Char(';'), 1, dir.filePath(QStringLiteral("e.csv"))});
    RecordingHost h2;
    full(9, {QStringLiteral("Sandėlis"), {}}, PavadOrder::ByCode, h2);
    lines = st::fromCp1257(exported()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[5], QStringLiteral("\"Kodas\";\"Pavadinimas\""));
    EXPECT_EQ(lines[6], QStringLiteral("\"5\";\"Sandėlis; iškrovimas\""));
}

TEST_P(PavadPrint, CancelledQuestionsAndEmptySelectionLeaveNoExport) {
    setExportSettings({3, QLatin1Char('\t'), 1, dir.filePath(QStringLiteral("e.csv"))});
    RecordingHost h;
    ctx->table<db::PAVAD>().rec.ZNR = 9;
    PavadQuestions q;
    // A false return cancels at the parameters, the empty optional below at the order. Both give
    // response 2, the same as a selection without entries.
    q.params = [](PavadParams&) { return false; };
    EXPECT_EQ(PAVAD(*ctx, h, session, QStringLiteral("x"), q).response, 2);
    q.params = [](PavadParams&) { return true; };
    q.sort = [] { return std::optional<PavadOrder>(); };
    EXPECT_EQ(PAVAD(*ctx, h, session, QStringLiteral("x"), q).response, 2);
    EXPECT_EQ(full(2, {}, PavadOrder::ByCode, h).response, 2);  // an empty list
    EXPECT_EQ(full(9, {QStringLiteral("nėra")}, PavadOrder::ByCode, h).response, 2);
    EXPECT_TRUE(h.previews.empty());
    EXPECT_EQ(exported(), QByteArray("<missing>"));
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(exportSettings().target, 3);  // still set for the next report
}

TEST_P(PavadPrint, BriefPrintListsEveryEntryByName) {
    // A caller that holds the table open keeps it open.
    ASSERT_TRUE(ui::useTable(ctx->table<db::PAVAD>(), 0));
    ctx->table<db::PAVAD>().rec.ZNR = 33;
    RecordingHost h;
    RunResult r = PAVAD_R(*ctx, h, session, QStringLiteral("Pareigos"));
    EXPECT_EQ(r.response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    EXPECT_EQ(h.previews[0].title, QStringLiteral("VIS_Zinynas"));
    EXPECT_TRUE(h.previews[0].texts(0).contains(QStringLiteral("Puslapio Nr.: 1")));
    EXPECT_EQ(rowsOf(h.previews[0]),
              (QStringList{QStringLiteral("1"), QStringLiteral("Buhalteris"), QStringLiteral("2"), QStringLiteral("Vadovas")}));
    EXPECT_TRUE(ctx->table<db::PAVAD>().isOpen());
    // The use count must be back at the caller's single use. One release too many inside the print
    // would have closed the table; one too few would keep it open after unuseTable.
    EXPECT_EQ(ctx->table<db::PAVAD>().used(), 1);
    ui::unuseTable(ctx->table<db::PAVAD>());
    EXPECT_FALSE(ctx->table<db::PAVAD>().isOpen());
}

INSTANTIATE_TEST_SUITE_P(Backends, PavadPrint, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
