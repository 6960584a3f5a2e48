// The 9-SD notice: the leave's dates over the rows of its order, its
// individual, and the printed notice saved as PDF and read back.
#include "../report/tools.h"
#include "dialogs/mem.h"
#include "hr/core/new_data.h"
#include "hr/sodra/sd9.h"
#include "report/output.h"
#include "support/fixture.h"
#include "ui/checkopen.h"

#include <QTemporaryDir>

using namespace hr::sodra;

namespace {

int32_t day(int y, int m, int d) { return st::dayNumber(y, m, d); }

// Runs on each backend with freshly created tables. The application's state is reset before the
// backend is set up and again after it is torn down, so nothing passes from one test to the next.
class Notice9 : public testing_support::OnBackend {
protected:
    void SetUp() override {
        app::resetState();
        OnBackend::SetUp();
        // A skip or failure in the base SetUp does not leave this function by itself; without the
        // return the lines below would go on with a context that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_GT(hr::createTables(*ctx), 0);
        ASSERT_TRUE(ui::useTable(ctx->table<db::ATOST>(), 1));
    }
    void TearDown() override {
        OnBackend::TearDown();
        app::resetState();
    }
    // Adds one leave row for employee 7 and returns a copy of it, which stays valid when the next
    // call clears the table's record. A failed add is reported with EXPECT, as ASSERT cannot be
    // used in a function that returns a value.
    db::ATOST_Rec leave(const char* order, int32_t ordered, int type, int32_t from, int32_t to, int32_t cut) {
        auto& a = ctx->table<db::ATOST>();
        a.clear();
        a.rec.TN = 7;
        a.rec.AN = order;
        a.rec.AD = ordered;
        a.rec.TIPAS = int16_t(type);
        a.rec.APR = from;
        a.rec.APB = to;
        a.rec.ND = cut;
        EXPECT_TRUE(a.add());
        return a.rec;
    }
};

TEST_P(Notice9, LeaveOverRowsOfOneOrder) {
    // The rows are entered out of date order. The start must come from the second row and the end
    // from the third. The last three rows each differ in one part, order number, type or order
    // date, and hold dates that would move the start or the end if they were taken in.
    const int32_t ordered = day(2023, 12, 20);
    leave("VP-1", ordered, 3, day(2024, 5, 1), day(2024, 8, 31), 0);
    leave("VP-1", ordered, 3, day(2024, 1, 2), day(2024, 4, 30), day(2024, 3, 1));
    const db::ATOST_Rec last = leave("VP-1", ordered, 3, day(2024, 9, 1), day(2025, 12, 31), day(2025, 2, 1));
    leave("VP-1", ordered, 3, day(2024, 9, 10), day(2024, 9, 12), 0);              // latest start, no interruption
    leave("VP-2", ordered, 3, day(2023, 6, 1), day(2026, 1, 1), day(2026, 1, 1));  // another order
    leave("VP-1", ordered, 5, day(2023, 1, 1), day(2027, 1, 1), 0);                // another type
    leave("VP-1", day(2023, 12, 21), 3, day(2023, 2, 1), day(2023, 2, 2), 0);      // another order date
    const LeaveDates d = MAS25_DATES(*ctx, last);
    EXPECT_EQ(d.from, day(2024, 1, 2));
    EXPECT_EQ(d.to, day(2025, 12, 31));
    // The row that starts last has no interruption, so the date comes from the row before it, and
    // the later of the two interruptions wins over 1 March 2024.
    EXPECT_EQ(d.cancelled, day(2025, 2, 1));

    db::ZM01D_Rec card{};
    card.PVT = QStringLiteral("Žemaitė Julija Marija");
    card.ASM_KOD = st::Decimal(48001010001LL, 0);
    card.SOC_SER = "AB";
    card.SOC_NR = 1234;
    // The card holds the surname first, the notice wants it last and in capitals. A child's code
    // of blanks must become 0 rather than fail.
    const SDFF l = sd9Line(card, d, day(2023, 11, 30), QStringLiteral("   "));
    EXPECT_EQ(l.QPVT, "JULIJA MARIJA ŽEMAITĖ");
    EXPECT_EQ(l.QVASMKOD, 0);
    EXPECT_EQ(l.QPRDATA, d.from);
    EXPECT_EQ(l.QNUDATA, d.cancelled);
    EXPECT_EQ(l.QVGDATA, day(2023, 11, 30));

    // The printed notice, saved as PDF and read back.
    Sd9Choice choice;
    choice.childCode = QStringLiteral("52311300001");
    choice.number = QStringLiteral("12");
    db::ZIM14_Rec company{};
    company.IP = QStringLiteral("UAB \"Medis\"");
    company.DR_KOD = QStringLiteral("SD-7654321");
    const Sd9Print p = sd9Print(*ctx, company, card, d, choice);
    // The number is padded to seven digits after the series, so AB and 1234 give AB0001234.
    EXPECT_EQ(p.certificate, "AB0001234");
    EXPECT_EQ(p.personCode, "48001010001");
    rpt::Engine e(VIS_F9SD(p));
    e.detail(0);
    const rpt::Document doc = e.finish();
    // Asserted before the file is written: the notice has to fit on a single page.
    ASSERT_EQ(doc.pages.size(), 1u);
    // The directory and the PDF in it go away with this object, so the text is read while it is
    // still in scope.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("9sd.pdf"));
    ASSERT_TRUE(rpt::writePdf(doc, pdf, {}));
    const QString text = report_test::pdfText(pdf);
    // The spaced-out title comes back as the text tool joins its letters.
    EXPECT_TRUE(QString(text).remove(QLatin1Char(' ')).contains(QStringLiteral("PRANEŠIMAS"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("JULIJA MARIJA"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ŽEMAITĖ"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("SD-7654321"))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Backends, Notice9, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
