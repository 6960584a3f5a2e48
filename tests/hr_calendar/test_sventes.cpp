// The holiday rules, their Easter, the lookup through SVENTINES and the fill
// that writes a generated year.
#include "hr/calendar/sventes.h"
#include "support/fixture.h"
#include "tables/worktime.h"

#include <gtest/gtest.h>

using namespace st;
using hr::SVENCIU_GEN;
using hr::SVENTES;
using testing_support::Installation;

namespace {

// Checks the holiday rules as a plain function of the day number, then the same names as rows of
// SVENTINES. The rule and Easter tests need no store. The HolidayTable tests each get a new
// installation with the table created and open, put rows in by hand or through the fill, and ask
// SVENTES, which answers from the table and not from the rules. Dates travel as day numbers, with
// 0 standing for no date.
QString gen(int y, int m, int d) { return SVENCIU_GEN(dayNumber(y, m, d)); }
// toStdString gives UTF-8, so results compare by content with the literals here and failures print
// readably.
std::string u8(const QString& s) { return s.toStdString(); }

const char* const kNewYear = "Naujųjų metų diena";
const char* const kEaster = "Velykos";
const char* const kVelines = "Mirusiųjų atminimo (Vėlinių) diena";

// ---------------------------------------------------------------- the rules

struct RuleCase {
    int y, m, d;
    const char* name;  // "" = no holiday
};

TEST(HolidayRules, GiveTheDayItsName) {
    // Several entries stand in pairs around the year a rule begins: 24 June is empty in 2003 and
    // named in 2004, 15 August in 1999 and 2000, 24 December in 2010 and 2011.
    const RuleCase cases[] = {
        {2010, 1, 1, kNewYear},
        {2010, 2, 16, "Lietuvos valstybės atkūrimo diena"},
        {2010, 3, 11, "Lietuvos nepriklausomybės atkūrimo diena"},
        {2003, 6, 24, ""},
        {2004, 6, 24, "Joninės"},
        // 1 May 2011 is the first Sunday of May: the earlier rule wins.
        {2011, 5, 1, "Tarptautine darbo diena"},
        {2010, 5, 2, "Motinos diena"},
        {2010, 5, 9, ""},
        {2008, 6, 1, ""},
        {2009, 6, 7, "Tėvo diena"},
        {2010, 7, 6, "Valstybės (Lietuvos karaliaus Mindaugo karūnavimo) diena"},
        {1999, 8, 15, ""},
        {2000, 8, 15, "Žolinė (Švč. Mergelės Marijos ėmimo į dangų diena)"},
        {2010, 11, 1, "Visų šventųjų diena"},
        {2010, 12, 24, ""},
        {2011, 12, 24, "Kūčios"},
        {2010, 12, 27, ""},
        {2010, 6, 15, ""},
        // Easter only from 2002: the Easter days of 2001 stay ordinary days.
        {2001, 4, 15, ""},
        {2001, 4, 16, ""},
        {2002, 3, 31, kEaster},
        {2002, 4, 1, kEaster},
        {2002, 4, 2, ""},
        // The years after the old table: Easter computed, the rules go on.
        {2024, 3, 31, kEaster},
        {2024, 4, 1, kEaster},
        {2025, 1, 1, kNewYear},
        {2025, 4, 20, kEaster},
        {2025, 4, 21, kEaster},
        {2026, 4, 5, kEaster},
        {2026, 4, 6, kEaster},
        {2026, 12, 24, "Kūčios"},
        {2038, 4, 25, kEaster},
        {2038, 4, 26, kEaster},
        // 2 November from 2020 on.
        {2019, 11, 2, ""},
        {2020, 11, 2, kVelines},
        {2026, 11, 2, kVelines},
    };
    // A day without a holiday gives an empty QString, which becomes an empty std::string and so
    // matches the "" of the case.
    for (const auto& c : cases) EXPECT_EQ(u8(gen(c.y, c.m, c.d)), c.name) << c.y << "-" << c.m << "-" << c.d;
}

TEST(HolidayRules, NoDateIsNoHoliday) {
    // Qt compares a null and an empty QString as equal, so this asks for no text and does not tell
    // the two apart.
    EXPECT_EQ(SVENCIU_GEN(0), QString());
    EXPECT_EQ(SVENCIU_GEN(-5), QString());
}

TEST(HolidayRules, MayOf2011HasNoMothersDay) {
    // 1 May takes the one Sunday the rule could name, and the name must not slide on to 8 May. The
    // loop covers the whole month for that reason.
    for (int d = 1; d <= 31; ++d) EXPECT_NE(u8(gen(2011, 5, d)), "Motinos diena") << d;
}

TEST(HolidayRules, ChristmasAndTheFixedDaysInEveryYear) {
    for (int y = 1995; y <= 2060; ++y) {
        EXPECT_EQ(u8(gen(y, 12, 25)), "Kalėdos") << y;
        EXPECT_EQ(u8(gen(y, 12, 26)), "Kalėdos") << y;
        EXPECT_EQ(u8(gen(y, 1, 1)), kNewYear) << y;
        // This is the one date in the loop that depends on the year: empty up to 2019, named from
        // 2020.
        EXPECT_EQ(u8(gen(y, 11, 2)), y >= 2020 ? kVelines : "") << y;
    }
}

// Every year has the same count of named days, so a rule that stops at some
// year shows up here.
TEST(HolidayRules, EveryLaterYearHasItsFullSet) {
    for (int y = 2020; y <= 2100; ++y) {
        auto days = hr::holidaysOfYear(y);
        // 12 fixed dates, Easter Sunday and Monday, Mother's and Father's Day;
        // when 1 May is a Sunday it stays the labour day.
        const bool mayFirstSunday = weekday(dayNumber(y, 5, 1)) == 0;
        // 12 + 2 + 2 makes 16. In 2022, when 1 May is a Sunday, two rules meet on one date and the
        // list holds 15, because a date appears once with one name.
        EXPECT_EQ(days.size(), mayFirstSunday ? 15u : 16u) << y;
        // The strict comparison catches a date listed twice as well as a wrong order.
        for (size_t i = 1; i < days.size(); ++i) EXPECT_LT(days[i - 1].first, days[i].first) << y;
    }
}

// ---------------------------------------------------------------- Easter

TEST(Easter, EqualsTheOldTableInEveryYearItHas) {
    struct Row {
        int year, month, day;  // Easter Sunday
    };
    const Row table[] = {
        {2002, 3, 31}, {2003, 4, 20}, {2004, 4, 11}, {2005, 3, 27}, {2006, 4, 16}, {2007, 4, 8}, {2008, 3, 23}, {2009, 4, 12},
        {2010, 4, 4},  {2011, 4, 24}, {2012, 4, 8},  {2013, 3, 31}, {2014, 4, 20}, {2015, 4, 5}, {2016, 3, 27}, {2017, 4, 16},
        {2018, 4, 1},  {2019, 4, 21}, {2020, 4, 12}, {2021, 4, 4},  {2022, 4, 17}, {2023, 4, 9},
    };
    for (const Row& r : table) {
        const QDate sunday(r.year, r.month, r.day);
        EXPECT_EQ(hr::gregorianEaster(r.year), sunday) << r.year;
        // The rules name exactly Sunday and Monday in March and April.
        for (int32_t d = dayNumber(r.year, 3, 1); d <= dayNumber(r.year, 4, 30); ++d) {
            const int32_t sun = dayNumber(sunday);
            const bool easter = d == sun || d == sun + 1;
            // The comparison works both ways: the two Easter days must carry the name and the
            // other days of the two months must not. For 2008 that means 23 and 24 March alone.
            EXPECT_EQ(SVENCIU_GEN(d) == QLatin1String(kEaster), easter) << u8(dateOfDay(d).toString(Qt::ISODate));
        }
    }
}

TEST(Easter, IsASundayBetween22MarchAnd25April) {
    for (int y = 1801; y <= 3000; ++y) {
        const QDate e = hr::gregorianEaster(y);
        // ASSERT leaves the test at once, so an invalid date does not reach the day number
        // conversion below.
        ASSERT_TRUE(e.isValid()) << y;
        // Weekday 0 is Sunday.
        EXPECT_EQ(weekday(dayNumber(e)), 0) << y;
        EXPECT_GE(e, QDate(y, 3, 22)) << y;
        EXPECT_LE(e, QDate(y, 4, 25)) << y;
    }
    // The years of the far ends of the range.
    EXPECT_EQ(hr::gregorianEaster(2285), QDate(2285, 3, 22));
    EXPECT_EQ(hr::gregorianEaster(2038), QDate(2038, 4, 25));
    EXPECT_EQ(hr::gregorianEaster(1818), QDate(1818, 3, 22));
}

// ---------------------------------------------------------------- SVENTINES

class HolidayTable : public ::testing::TestWithParam<Backend> {
protected:
    // A skip or a failed ASSERT here keeps the test body from running, so the bodies can use inst
    // and ctx without checking them for null.
    void SetUp() override {
        if (GetParam() == Backend::PostgreSQL && testing_support::pgConninfo().isEmpty()) GTEST_SKIP();
        inst = std::make_unique<Installation>(GetParam());
        ASSERT_TRUE(inst->ready());
        ctx = std::make_unique<Context>(inst->store());
        auto& t = ctx->table<db::SVENTINES>();
        ASSERT_TRUE(t.create() && t.open());
    }
    // ASSERT returns from this helper only. A failed add marks the test as failed, but the
    // caller's next lines still run.
    void addRow(int32_t date, const QString& name) {
        auto& t = ctx->table<db::SVENTINES>();
        t.clear();
        t.rec.DATA = date;
        t.rec.PAV = name;
        ASSERT_TRUE(t.add());
    }
    std::unique_ptr<Installation> inst;
    // Declared after inst and so destroyed before it: the context goes while the installation
    // whose store it was built on still exists.
    std::unique_ptr<Context> ctx;
};

TEST_P(HolidayTable, AGeneratedYearIsStoredAndLookedUp) {
    const int32_t first = dayNumber(2026, 1, 1), last = dayNumber(2026, 12, 31);
    // The rules supply the expected count, so the test holds no number of its own. 1 May 2026 is a
    // Friday, which makes it 16.
    const auto expected = hr::holidaysOfYear(2026);
    EXPECT_EQ(hr::fillHolidays(*ctx, first, last), int(expected.size()));
    EXPECT_EQ(ctx->table<db::SVENTINES>().records(), int64_t(expected.size()));
    int named = 0;
    for (int32_t d = first; d <= last; ++d) {
        // The rules give the full name and the table a shortened one, so the expected text is cut
        // to match. The name for 6 July has 56 characters and loses its last word.
        const QString want = SVENCIU_GEN(d).left(50);
        EXPECT_EQ(SVENTES(*ctx, d), want) << u8(dateOfDay(d).toString(Qt::ISODate));
        // Counting the named days over the whole year shows that every generated holiday was met
        // by the lookup.
        named += !want.isEmpty();
    }
    EXPECT_EQ(named, int(expected.size()));
    EXPECT_EQ(u8(SVENTES(*ctx, dayNumber(2026, 4, 6))), kEaster);
    EXPECT_EQ(u8(SVENTES(*ctx, dayNumber(2026, 11, 2))), kVelines);
    // The stored name keeps the field's 50 characters.
    EXPECT_EQ(u8(SVENTES(*ctx, dayNumber(2026, 7, 6))), "Valstybės (Lietuvos karaliaus Mindaugo karūnavimo)");
    EXPECT_TRUE(hr::isHoliday(*ctx, dayNumber(2026, 12, 25)));
    // A Monday without a row, just after the Christmas days.
    EXPECT_FALSE(hr::isHoliday(*ctx, dayNumber(2026, 12, 28)));
    // The lookup leaves the row read in the window's buffer.
    SVENTES(*ctx, dayNumber(2026, 2, 16));
    EXPECT_EQ(ctx->table<db::SVENTINES>().rec.DATA.value(), dayNumber(2026, 2, 16));
}

TEST_P(HolidayTable, TwoNovemberIsStoredFrom2020Only) {
    // One call spans four years, so the rule's first year has to be applied year by year inside
    // the fill.
    hr::fillHolidays(*ctx, dayNumber(2018, 1, 1), dayNumber(2021, 12, 31));
    EXPECT_EQ(SVENTES(*ctx, dayNumber(2018, 11, 2)), QString());
    EXPECT_EQ(SVENTES(*ctx, dayNumber(2019, 11, 2)), QString());
    EXPECT_EQ(u8(SVENTES(*ctx, dayNumber(2020, 11, 2))), kVelines);
    EXPECT_EQ(u8(SVENTES(*ctx, dayNumber(2021, 11, 2))), kVelines);
}

TEST_P(HolidayTable, TheTableNotTheRulesDecides) {
    addRow(dayNumber(2010, 1, 1), QStringLiteral("Nauji metai"));
    addRow(dayNumber(2010, 3, 12), QStringLiteral("Įmonės diena"));
    // The lookup gives the same empty text for this row as for a missing one. The difference shows
    // in the fill, which treats the date as taken.
    addRow(dayNumber(2010, 2, 16), QString());  // a row whose name was blanked
    EXPECT_EQ(u8(SVENTES(*ctx, dayNumber(2010, 1, 1))), "Nauji metai");
    EXPECT_EQ(u8(SVENTES(*ctx, dayNumber(2010, 3, 12))), "Įmonės diena");
    EXPECT_EQ(SVENTES(*ctx, dayNumber(2010, 2, 16)), QString());
    EXPECT_EQ(SVENTES(*ctx, dayNumber(2010, 3, 11)), QString());  // no row: an ordinary day
    EXPECT_EQ(SVENTES(*ctx, 0), QString());

    // A fill adds the missing holidays and leaves every existing row alone.
    const int added = hr::fillHolidays(*ctx, dayNumber(2010, 1, 1), dayNumber(2010, 12, 31));
    // Three rows were there before, but 12 March is no generated holiday. Only 1 January and 16
    // February are taken off the count.
    EXPECT_EQ(added, int(hr::holidaysOfYear(2010).size()) - 2);
    EXPECT_EQ(u8(SVENTES(*ctx, dayNumber(2010, 1, 1))), "Nauji metai");
    EXPECT_EQ(SVENTES(*ctx, dayNumber(2010, 2, 16)), QString());
    EXPECT_EQ(u8(SVENTES(*ctx, dayNumber(2010, 3, 12))), "Įmonės diena");
    EXPECT_EQ(u8(SVENTES(*ctx, dayNumber(2010, 3, 11))), "Lietuvos nepriklausomybės atkūrimo diena");

    // A renamed row answers with its new name; a second fill adds nothing.
    auto& t = ctx->table<db::SVENTINES>();
    t.clear();
    t.rec.DATA = dayNumber(2010, 12, 25);
    // The key value goes into the cleared buffer first. The get then loads that row, and the put
    // below rewrites it.
    ASSERT_TRUE(t.get(db::SVENTINES::DATA_KEY));
    t.rec.PAV = QStringLiteral("Šv. Kalėdos");
    ASSERT_TRUE(t.put());
    EXPECT_EQ(u8(SVENTES(*ctx, dayNumber(2010, 12, 25))), "Šv. Kalėdos");
    // The fill recognises a row by its date, not its name, so the renamed 25 December is not added
    // a second time.
    EXPECT_EQ(hr::fillHolidays(*ctx, dayNumber(2010, 1, 1), dayNumber(2010, 12, 31)), 0);
}

TEST_P(HolidayTable, AFillStaysInsideItsRange) {
    // Both ends count: 25 and 26 December and 1 January make 3, across the change of year.
    EXPECT_EQ(hr::fillHolidays(*ctx, dayNumber(2015, 12, 25), dayNumber(2016, 1, 1)), 3);
    EXPECT_EQ(ctx->table<db::SVENTINES>().records(), 3);
    // The rules do name this day in 2015. It is empty because it lies one day before the range.
    EXPECT_EQ(SVENTES(*ctx, dayNumber(2015, 12, 24)), QString());
    // A range whose end precedes its start adds nothing, and neither does one without dates.
    EXPECT_EQ(hr::fillHolidays(*ctx, dayNumber(2016, 2, 1), dayNumber(2016, 1, 1)), 0);
    EXPECT_EQ(hr::fillHolidays(*ctx, 0, 0), 0);
}

TEST_P(HolidayTable, AClosedTableMakesEveryDayOrdinary) {
    addRow(dayNumber(2010, 1, 1), QString::fromUtf8(kNewYear));
    // The row stays stored. With the table closed in this context the lookup answers empty and the
    // fill reports 0 rows.
    ctx->table<db::SVENTINES>().close();
    EXPECT_EQ(SVENTES(*ctx, dayNumber(2010, 1, 1)), QString());
    EXPECT_EQ(hr::fillHolidays(*ctx, dayNumber(2010, 1, 1), dayNumber(2010, 12, 31)), 0);
}

// Another window's lookup does not move this window's row.
TEST_P(HolidayTable, EachWindowReadsIntoItsOwnBuffer) {
    addRow(dayNumber(2010, 1, 1), QString::fromUtf8(kNewYear));
    addRow(dayNumber(2010, 11, 1), QStringLiteral("Visų šventųjų diena"));
    // A second context on the same store has its own record buffer. With a shared one, the lookup
    // of 1 November would replace the 1 January row checked at the end.
    Context other(inst->store());
    ASSERT_TRUE(other.table<db::SVENTINES>().open());
    EXPECT_EQ(u8(SVENTES(*ctx, dayNumber(2010, 1, 1))), kNewYear);
    EXPECT_EQ(u8(SVENTES(other, dayNumber(2010, 11, 1))), "Visų šventųjų diena");
    EXPECT_EQ(ctx->table<db::SVENTINES>().rec.DATA.value(), dayNumber(2010, 1, 1));
}

INSTANTIATE_TEST_SUITE_P(Backends, HolidayTable, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
