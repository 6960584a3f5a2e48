// The waybill print job's settings in "vodum.ini" and its own start values.
#include "fleet/waybills/waybill_print_job.h"
#include "report/output.h"
#include "waybill_fixture.h"

#include <QFile>

using namespace testing_support;

namespace {

using PrintJob = WaybillRows;

TEST_P(PrintJob, IniKeysReadAsWholeNumbersOrZero) {
    const QString file = ctx->store().path(QStringLiteral(".\\vodum.ini"));
    QFile::remove(file);
    // The file has just been removed, so a missing file reads as 0 and not as an error.
    EXPECT_EQ(fleet::readWaybillIni(*ctx, fleet::kIniApprover), 0);
    fleet::writeWaybillIni(*ctx, fleet::kIniLayout, 1);
    fleet::writeWaybillIni(*ctx, fleet::kIniApproverPosition, 7);
    EXPECT_EQ(fleet::readWaybillIni(*ctx, fleet::kIniLayout), 1);
    EXPECT_EQ(fleet::readWaybillIni(*ctx, fleet::kIniApproverPosition), 7);
    EXPECT_EQ(rpt::readIni(file, QStringLiteral("lapai"), QStringLiteral("formos_tipas")), QStringLiteral("1"));
    struct Case {
        const char* text;
        int32_t value;
    };
    // Blanks around the number are allowed, but 2.5 gives 0 and not 2: text that is not a whole
    // number counts as nothing.
    for (const Case& c : {Case{"12", 12}, Case{" 3 ", 3}, Case{"x1", 0}, Case{"2.5", 0}, Case{"", 0}}) {
        rpt::writeIni(file, QStringLiteral("lapai"), QStringLiteral("tvirtinu"), QString::fromLatin1(c.text));
        EXPECT_EQ(fleet::readWaybillIni(*ctx, fleet::kIniApprover), c.value) << c.text;
    }
    QFile::remove(file);
}

// Two jobs name two work tables: rows of one are not seen by the other.
TEST_P(PrintJob, EachJobHasItsOwnStartValues) {
    fleet::WaybillPrintJob a, b;
    a.startValues = QStringLiteral("kel_duom_a.dat");
    b.startValues = QStringLiteral("kel_duom_b.dat");
    auto& t = fleet::startValues(*ctx, a);
    ASSERT_TRUE(t.create());
    ASSERT_TRUE(t.open());
    t.clear();
    // The key is the vehicle number right-aligned in eight places, followed by the text of the
    // waybill number.
    t.rec.RAKTAS = QStringLiteral("       1AB  0000001");
    t.rec.SPIDOM = 100;
    ASSERT_TRUE(t.add());
    auto& u = fleet::startValues(*ctx, b);
    // Job a's table was left open, yet the one handed out for job b is closed, so whoever asks for
    // start values must open the table first.
    EXPECT_FALSE(u.isOpen());
    ASSERT_TRUE(u.create());
    ASSERT_TRUE(u.open());
    u.set(db::KEL_DUOM::RAKT_KEY);
    EXPECT_FALSE(u.next());
    u.close();
    // The table is opened without create this time, because the row added above has to be found in
    // it again.
    auto& again = fleet::startValues(*ctx, a);
    ASSERT_TRUE(again.open());
    again.set(db::KEL_DUOM::RAKT_KEY);
    ASSERT_TRUE(again.next());
    EXPECT_EQ(again.rec.SPIDOM, 100);
    again.close();
}

INSTANTIATE_TEST_SUITE_P(Backends, PrintJob, ::testing::ValuesIn(backends()), backendName);

}  // namespace
