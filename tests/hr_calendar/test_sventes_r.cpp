// The holiday list's fill over the years the users need and the printout of
// one year, read back from its PDF.
#include "../report/tools.h"
#include "hr/calendar/sventes.h"
#include "hr/calendar/sventes_r.h"
#include "report/output.h"
#include "support/fixture.h"
#include "support/recording_host.h"
#include "tables/worktime.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace st;

namespace {

// Runs the holiday list's fill against a real store and then prints one year from it. The fill
// takes today's day number as an argument, so the tests fix the date themselves. Names are read
// back through the table lookup. The printout goes to a recording host that keeps the preview,
// which is written as a PDF and searched as text.
std::string u8(const QString& s) { return s.toStdString(); }

class HolidayList : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::PostgreSQL && testing_support::pgConninfo().isEmpty()) GTEST_SKIP();
        inst = std::make_unique<testing_support::Installation>(GetParam());
        ASSERT_TRUE(inst->ready());
        ctx = std::make_unique<Context>(inst->store());
        auto& t = ctx->table<db::SVENTINES>();
        ASSERT_TRUE(t.create() && t.open());
    }
    // Reads the stored table and not the rules, so an empty answer means no row for the date or a
    // blank name.
    QString nameOf(int y, int m, int d) { return hr::SVENTES(*ctx, dayNumber(y, m, d)); }
    std::unique_ptr<testing_support::Installation> inst;
    std::unique_ptr<Context> ctx;
};

TEST(HolidayFill, QuestionSaysFillOrRenew) {
    EXPECT_EQ(u8(hr::fillQuestion(true)), "Ar užpildyti šventinių dienų sąrašą? ");
    EXPECT_EQ(u8(hr::fillQuestion(false)), "Ar atnaujinti šventinių dienų sąrašą? ");
}

TEST_P(HolidayList, FillReachesTheYearAfterTodayAndKeepsTheUsersRows) {
    // A day late in 2026: the list must run from 1 January 1995 to the end of 2027, and the checks
    // below probe both edges from each side.
    const int32_t today = dayNumber(2026, 12, 17);
    const int added = hr::fillHolidayList(*ctx, today);
    EXPECT_GT(added, 0);
    EXPECT_EQ(u8(nameOf(1995, 1, 1)), "Naujųjų metų diena");
    EXPECT_EQ(nameOf(1994, 12, 25), QString());
    EXPECT_EQ(u8(nameOf(2026, 12, 24)), "Kūčios");  // the current year
    // Easter Sunday of 2027 is 28 March, so this is the Monday.
    EXPECT_EQ(u8(nameOf(2027, 3, 29)), "Velykos");  // and the next one
    EXPECT_EQ(nameOf(2028, 1, 1), QString());
    EXPECT_EQ(u8(nameOf(2019, 7, 6)), "Valstybės (Lietuvos karaliaus Mindaugo karūnavimo)");
    EXPECT_EQ(nameOf(2001, 4, 16), QString());  // Easter only from 2002
    // Again: nothing changes; a renamed row stays, a deleted one comes back.
    EXPECT_EQ(hr::fillHolidayList(*ctx, today), 0);
    auto& t = ctx->table<db::SVENTINES>();
    t.clear();
    t.rec.DATA = dayNumber(2010, 1, 1);
    ASSERT_TRUE(t.get(db::SVENTINES::DATA_KEY));
    t.rec.PAV = QStringLiteral("Nauji metai");
    ASSERT_TRUE(t.put());
    t.clear();
    t.rec.DATA = dayNumber(2010, 2, 16);
    ASSERT_TRUE(t.get(db::SVENTINES::DATA_KEY));
    // Deletes the row the get above has just read.
    ASSERT_TRUE(t.del());
    // The deleted 16 February is the one date without a row. The renamed 1 January still has its
    // own and is not counted.
    EXPECT_EQ(hr::fillHolidayList(*ctx, today), 1);
    EXPECT_EQ(u8(nameOf(2010, 1, 1)), "Nauji metai");
    EXPECT_EQ(u8(nameOf(2010, 2, 16)), "Lietuvos valstybės atkūrimo diena");
}

TEST_P(HolidayList, TheYearsPrintoutReadsBack) {
    hr::fillHolidayList(*ctx, dayNumber(2026, 1, 1));
    RecordingHost h;
    rpt::ReportSession s{{QStringLiteral("UAB Bandymas"), QString(), QString()}};
    // An empty year shows nothing.
    EXPECT_TRUE(hr::SVENTES_R(*ctx, h, s, 1990).empty);
    // 1990 lies before the list's first year. With no preview recorded here, the one counted below
    // must come from 2019.
    EXPECT_TRUE(h.previews.empty());
    const rpt::RunResult r = hr::SVENTES_R(*ctx, h, s, 2019);
    EXPECT_EQ(r.response, 1);
    // ASSERT and not EXPECT, because the next lines read the first preview.
    ASSERT_EQ(h.previews.size(), 1u);
    EXPECT_EQ(u8(h.previews[0].title), u8(hr::kHolidaysTitle));
    // The directory removes itself and the PDF when the test ends.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sventes.pdf"));
    QString error;
    ASSERT_TRUE(rpt::writePdf(h.previews[0], file, {}, &error)) << u8(error);
    const QString text = report_test::pdfText(file);
    for (const char* want : {"Šventinės dienos", "Laikotarpis: 2019 m.", "Data", "Aprašymas", "Naujųjų metų diena", "Kalėdos",
                             "Velykos", "UAB Bandymas"})
        EXPECT_NE(text.indexOf(QString::fromUtf8(want)), -1) << want << "\n" << u8(text);
    // indexOf gives -1 when the text is absent.
    EXPECT_EQ(text.indexOf(QStringLiteral("Mirusiųjų")), -1);  // 2 November only from 2020
    // Date order: New Year before Christmas.
    EXPECT_LT(text.indexOf(QStringLiteral("Naujųjų")), text.indexOf(QStringLiteral("Kalėdos")));
}

INSTANTIATE_TEST_SUITE_P(Backends, HolidayList, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
