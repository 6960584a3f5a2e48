// The contribution rates by year and the additional pension share.
#include "hr/sodra/rates.h"

#include <gtest/gtest.h>

using namespace hr::sodra;

namespace {

// The result of parse is dereferenced directly, so the text must be a valid decimal. Decimals let
// the rates be compared exactly, without a tolerance.
st::Decimal pct(const char* s) { return *st::Decimal::parse(QString::fromLatin1(s)); }

TEST(Rates, PublicWorks) {
    struct Case {
        int year, kind;
        const char* company;
        const char* calendar;
        const char* rate;
    };
    // The company's name is matched regardless of case and trailing blanks, and KORN_VSTL gets
    // 0.20 less: 0.18 against 0.38 in 2012. A calendar rate lower by 1.18 lowers the result as
    // much, 0.38 to -0.80, with no floor at zero. Kinds 1 and 7 give 0.
    const Case cases[] = {
        {2012, 30, "KORN_VSTL", "31.18", "0.18"}, {2012, 30, "korn_vstl  ", "31.18", "0.18"},
        {2012, 30, "KITA", "31.18", "0.38"},      {2008, 30, "KITA", "31.18", "0.48"},
        {2008, 30, "Korn_Vstl", "31.18", "0.28"}, {2002, 30, "KITA", "99.99", "1.00"},
        {2004, 30, "KITA", "31.18", "0.30"},      {2012, 30, "KITA", "30.00", "-0.80"},
        {2012, 1, "KITA", "31.18", "0"},          {2002, 1, "KORN_VSTL", "31.18", "0"},
        {2012, 7, "KITA", "31.18", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SOD_VIES(c.year, c.kind, QString::fromLatin1(c.company), pct(c.calendar)), pct(c.rate))
            << c.year << " " << c.kind << " " << c.company;
}

TEST(Rates, Officers) {
    struct Case {
        int year, kind, pension;
        const char* rate;
    };
    // In 2016 the pension flag lifts kind 1 from 9 to 11; kind 2 gives 0 even with the flag.
    const Case cases[] = {{2015, 1, 1, "10"},     {2013, 1, 1, "9"},     {2016, 1, 1, "11"},    {2016, 1, 0, "9"},
                          {2016, 30, 1, "30.98"}, {2002, 30, 0, "22.5"}, {2004, 30, 0, "23.4"}, {2007, 1, 0, "2.5"},
                          {2008, 30, 0, "24.8"},  {2009, 1, 0, "3"},     {2010, 30, 0, "24.4"}, {2014, 30, 1, "27.4"},
                          {2014, 1, 0, "9"},      {2016, 2, 1, "0"}};
    for (const Case& c : cases) EXPECT_EQ(SOD_PAREIG(c.year, c.kind, c.pension), pct(c.rate)) << c.year << " " << c.kind;
}

TEST(Rates, ReducedTariff) {
    // For kind 30 the result is the rate less 23.3: 31.18 gives 7.88 and 1.77 gives -21.53,
    // negative results included.
    EXPECT_EQ(SOD_PIRMA(30, pct("31.18")), pct("7.88"));
    EXPECT_EQ(SOD_PIRMA(30, pct("1.77")), pct("-21.53"));
    EXPECT_EQ(SOD_PIRMA(1, pct("1.77")), pct("6"));
    EXPECT_EQ(SOD_PIRMA(0, pct("31.18")), pct("0"));
}

TEST(Rates, PensionShare) {
    struct Case {
        int flag, year;
        int share;
    };
    // Only flag 1 earns a share: none in 2013, 1 in 2014 and 2015, 2 from 2016. Flag 2 counts as
    // unset.
    const Case cases[] = {{1, 2013, 0}, {1, 2014, 1}, {1, 2015, 1}, {1, 2016, 2}, {1, 2024, 2}, {0, 2024, 0}, {2, 2024, 0}};
    for (const Case& c : cases) EXPECT_EQ(PAPILD_PENSIJA(c.flag, st::dayNumber(c.year, 6, 1)), c.share) << c.year;
    // Day 0, an empty date, gives no share.
    EXPECT_EQ(PAPILD_PENSIJA(1, 0), 0);
}

}  // namespace
