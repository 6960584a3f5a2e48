// The work group's pay sheet and field-allowance sheet on the demo
// company's month, on both backends: previewed, saved as PDF and read back.
#include "../report/tools.h"
#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "hr/timesheets/tabgrup_r.h"
#include "print_host.h"
#include "report/output.h"
#include "support/demo.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace testing_support;

namespace {

std::string u8(const QString& s) { return s.toStdString(); }

class PayPrints : public OnDemo {
protected:
    // Runs one of the two sheets for group 3 in the current month, expects response 1 and exactly
    // one preview, saves that preview as a PDF and returns its text. Without a single preview the
    // result is an empty string and pages keeps the caller's value, so the text checks that follow
    // fail instead of reading a missing page.
    QString printed(bool allowance, int* pages = nullptr) {
        const QDate today = QDate::currentDate();
        hr::PaySheetPrint p;
        p.group = 3;
        p.year = today.year();
        p.month = today.month();
        p.allowance = allowance;
        PreviewHost h;
        const hr::PaySheetResult r = hr::printPaySheet(*ctx, h, p);
        EXPECT_EQ(r.run.response, 1);
        // A fatal gtest assertion cannot stand in a function that returns a value, so the failure
        // is recorded by hand. The return must come before previews[0] is touched, which does not
        // exist when the list is empty.
        if (h.previews.size() != 1) {
            ADD_FAILURE() << "no preview";
            return {};
        }
        if (pages) *pages = int(h.previews[0].pages.size());
        const QString file =
            dir.filePath(allowance ? QStringLiteral("VIS_lauko_priedai.pdf") : QStringLiteral("VIS_vienetinio_DU_zin.pdf"));
        QString error;
        EXPECT_TRUE(rpt::writePdf(h.previews[0], file, {}, &error)) << u8(error);
        return report_test::pdfText(file);
    }
    QTemporaryDir dir;
};

TEST_P(PayPrints, BothSheetsPrintTheGroupsMonth) {
    if (IsSkipped()) return;
    const QDate today = QDate::currentDate();
    // Both days are valid in every month, so the period needs no clamping to the month's length.
    hr::setWorksPeriod(st::dayNumber(today.year(), today.month(), 1), st::dayNumber(today.year(), today.month(), 20));
    app::mem().KOD_PAR1 = 0;
    // A member of the group and one who works on the move.
    auto& g = ctx->table<db::DGTABEL>();
    ASSERT_TRUE(g.open());
    // Reading starts at the front of the key and does not look at the group number, so the checks
    // on member rely on the table's first row belonging to group 3.
    g.set(db::DGTABEL::UNI_KEY);
    ASSERT_TRUE(g.next());
    const QString member = g.rec.PVT.str();
    QString mobile;
    // The first row is already loaded, so it is tested before next() moves on. The scan looks at
    // the first entry of each day for code 40 and stops at the first employee who has one; if the
    // table runs out, mobile stays empty and the assertion below ends the test.
    do {
        for (size_t d = 0; d < 31 && mobile.isEmpty(); ++d)
            if (g.rec.ROD[d][0] == 40) mobile = g.rec.PVT.str();
    } while (mobile.isEmpty() && g.next());
    g.close();
    ASSERT_FALSE(mobile.isEmpty());

    int pages = 0;
    const QString pay = printed(false, &pages);
    for (const QString& want :
         {QStringLiteral("VIENETINIO DARBO UŽMOKESČIO ŽINIARAŠTIS"), QStringLiteral("Darbo užmokesčio žiniaraštis"),
          QStringLiteral("Gamyba"), QStringLiteral("Darbų pradžia"), QStringLiteral("Tikrino:"), member, QStringLiteral("5.0000"),
          QStringLiteral("Žiniaraštį sudarė")})
        EXPECT_NE(pay.indexOf(want), -1) << u8(want) << "\n" << u8(pay.left(3000));
    EXPECT_GE(pages, 2);                                    // the summary has a page of its own
    EXPECT_NE(pay.indexOf(QStringLiteral("1200.00")), -1);  // the fixed part

    const QString field = printed(true);
    for (const QString& want :
         {QStringLiteral("KOMPENSACIJŲ UŽ KILNOJAMOJO POBŪDŽIO DARBĄ IR DARBĄ ATLIEKAMĄ"),
          QStringLiteral("LAUKO SĄLYGOMIS, PASKAIČIAVIMO ŽINIARAŠTIS"), QStringLiteral("lauko priedo žiniaraštis"), mobile,
          QStringLiteral("60.00"), QStringLiteral("300.00"), QStringLiteral("Darbų vykdytojas (meistras):")})
        EXPECT_NE(field.indexOf(want), -1) << u8(want) << "\n" << u8(field.left(3000));
    // Only the rows with mobile work are printed.
    ASSERT_NE(member, mobile);
    // This means something only because the two names differ: had the first row been the mobile
    // one, its name would rightly be on the sheet.
    EXPECT_EQ(field.indexOf(member), -1);
}

TEST_P(PayPrints, AGroupWithoutRowsPrintsNothing) {
    if (IsSkipped()) return;
    hr::PaySheetPrint p;
    p.group = 99;
    p.year = 2001;
    p.month = 1;
    PreviewHost h;
    const hr::PaySheetResult r = hr::printPaySheet(*ctx, h, p);
    // A month without rows answers 2, where a finished print answers 1 in printed().
    EXPECT_EQ(r.run.response, 2);
    EXPECT_TRUE(h.previews.empty());
}

TEST_P(PayPrints, RowsThatCannotBeReadStopTheSheet) {
    if (IsSkipped()) return;
    if (GetParam() != st::Backend::SQLite) GTEST_SKIP() << "the group sheets' table is taken away behind the store on SQLite";
    // The table is opened through the store while it still exists, so the failure tested is that
    // of reading rows later, not of this first opening.
    ui::TableUse use(ctx->table<db::DGTABEL>());
    ASSERT_TRUE(use.ok());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((inst->root() + QStringLiteral("/dat/duomenys.db")).toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' AND name LIKE 't_dat_dgtabel%'", -1, &q,
                                 nullptr),
              SQLITE_OK);
    // The names are gathered first and dropped after the statement is finalized, because SQLite
    // refuses to drop a table while a query on the same connection is still active.
    std::vector<std::string> names;
    while (sqlite3_step(q) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
    sqlite3_finalize(q);
    ASSERT_FALSE(names.empty());
    for (const std::string& n : names) sqlite3_exec(db, ("DROP TABLE " + n).c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ScriptedSeam seam;
    hr::PaySheetPrint p;
    p.group = 3;
    p.year = QDate::currentDate().year();
    p.month = QDate::currentDate().month();
    PreviewHost h;
    const hr::PaySheetResult r = hr::printPaySheet(*ctx, h, p);
    // The flag tells unreadable rows apart from a group that merely has none, which also leaves no
    // preview.
    EXPECT_TRUE(r.viewFailed);
    EXPECT_TRUE(h.previews.empty());
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_EQ(seam.shown.back().caption.toStdString(), "View Open Error");
}

INSTANTIATE_TEST_SUITE_P(Backends, PayPrints, ::testing::Values(st::Backend::SQLite, st::Backend::PostgreSQL));

}  // namespace
