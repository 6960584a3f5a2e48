// Hours.minutes values: the conversions, the sum, the test and its
// messages, the texts, the weekday names and the clock texts, all in exact
// decimals.
#include "hr/schedules/hours.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

using st::Decimal;

namespace {

// The parse result is dereferenced without a check, so each literal passed here must be a
// well-formed number in plain ASCII.
Decimal d(const char* s) { return *Decimal::parse(QString::fromLatin1(s)); }
std::string u8(const QString& s) { return s.toStdString(); }

TEST(Hours, ConversionsBetweenDecimalHoursAndHoursMinutes) {
    // The fraction times 60 is rounded to the nearest minute: 0.08 gives 4.8, hence 5 minutes, and
    // 0.99 gives 59.4, hence 59.
    const std::pair<const char*, const char*> to60[] = {
        {"7.50", "7.30"}, {"7.25", "7.15"}, {"7.33", "7.20"}, {"7.99", "7.59"},  {"0.01", "0.01"},
        {"0.08", "0.05"}, {"8.00", "8.00"}, {"0", "0.00"},    {"7.505", "7.30"},
    };
    for (auto [in, out] : to60) EXPECT_EQ(u8(hr::VAL_KONV60(d(in)).toString(2)), out) << in;
    // The minutes are divided by 60 and rounded to two places, so a round trip can lose a
    // hundredth: 7.99 becomes 7.59 above and comes back as 7.98. Minutes past 59 are accepted too:
    // 75 minutes are 1.25 hours, so 7.75 gives 8.25.
    const std::pair<const char*, const char*> to100[] = {
        {"7.30", "7.50"}, {"7.15", "7.25"}, {"7.20", "7.33"}, {"7.40", "7.67"}, {"7.59", "7.98"},
        {"7.01", "7.02"}, {"7.75", "8.25"}, {"0", "0.00"},    {"0.01", "0.02"},
    };
    for (auto [in, out] : to100) EXPECT_EQ(u8(hr::VAL_KONV100(d(in)).toString(2)), out) << in;
}

TEST(Hours, SumCarriesOnceAtSixtyMinutes) {
    // At most one hour is carried, even when the minutes need two. 0.50 and 0.80 make 130 minutes;
    // one carry leaves 70, hence 1.70 and not 2.10.
    const struct {
        const char *a, *b, *sum;
    } cases[] = {
        {"7.45", "0.30", "8.15"}, {"7.30", "0.30", "8.00"}, {"0.59", "0.01", "1.00"}, {"23.59", "23.59", "47.58"},
        {"0.50", "0.80", "1.70"}, {"0", "0", "0.00"},       {"0", "2.15", "2.15"},    {"7.45", "8.30", "16.15"},
    };
    for (const auto& c : cases) EXPECT_EQ(u8(hr::VAL_SUMA(d(c.a), d(c.b)).toString(2)), c.sum) << c.a << "+" << c.b;
    // A running total over a month of 8.30 days.
    Decimal total(0, 2);
    // Each 8.30 is eight and a half hours, so twenty of them make exactly 170 hours. The minutes
    // of the total alternate between 30 and 0, which exercises the carry at every second step.
    for (int i = 0; i < 20; ++i) total = hr::VAL_SUMA(total, d("8.30"));
    EXPECT_EQ(u8(total.toString(2)), "170.00");
}

TEST(Hours, TestTellsWhatIsWrongUnlessQuiet) {
    const char* const tooLong = "Per ilgas darbo laikas!";
    const char* const minutes = "Valanda turi tik 60 minučių!";
    // 24.00 is the last length accepted. 25.75 breaks both rules and reports the length, so that
    // check wins over the minutes. Negative values pass here.
    const struct {
        const char* v;
        const char* fault;  // nullptr: valid
    } cases[] = {
        {"24.00", nullptr}, {"24.01", tooLong}, {"25.75", tooLong}, {"24.30", tooLong}, {"1.59", nullptr},
        {"23.59", nullptr}, {"8.59", nullptr},  {"0.60", minutes},  {"8.75", minutes},  {"1.60", minutes},
        {"-3", nullptr},    {"0", nullptr},     {"22.75", minutes},
    };
    for (const auto& c : cases) {
        // A new seam for each value starts with no recorded messages, so the counts below belong
        // to this value alone.
        testing_support::ScriptedSeam seam;
        // The quiet call comes first: the list must still be empty after it, and the second call
        // then adds the only message.
        EXPECT_EQ(hr::VAL_GERA(d(c.v), 1), c.fault ? 1 : 0) << c.v;
        EXPECT_TRUE(seam.shown.empty()) << c.v;
        EXPECT_EQ(hr::VAL_GERA(d(c.v), 0), c.fault ? 1 : 0) << c.v;
        // This must be an ASSERT, because the lines below index the first message.
        ASSERT_EQ(seam.shown.size(), c.fault ? 1u : 0u) << c.v;
        if (!c.fault) continue;
        EXPECT_EQ(u8(seam.shown[0].caption), "Klaida");
        EXPECT_EQ(u8(seam.shown[0].text), c.fault) << c.v;
        EXPECT_EQ(seam.shown[0].buttons, ui::B_OK);  // the single button "Tęsti"
    }
}

TEST(Hours, Texts) {
    // With words set, zero gives an empty text even when blank is 0; in the clock form only blank
    // empties it. Hours are neither padded nor wrapped at 24.
    const struct {
        const char* v;
        int words, blank;
        const char* text;
    } cases[] = {
        {"7.30", 1, 0, "7 val. 30 min."},
        {"0.05", 1, 0, "0 val. 05 min."},
        {"12.00", 1, 0, "12 val. 00 min."},
        {"0", 1, 0, ""},
        {"0", 0, 0, "0:00"},
        {"0", 0, 1, ""},
        {"8", 0, 0, "8:00"},
        {"7.30", 0, 1, "7:30"},
        {"160", 0, 0, "160:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(u8(hr::VAL_TXT(d(c.v), c.words, c.blank)), c.text) << c.v;
}

TEST(Hours, WeekdayNames) {
    EXPECT_EQ(u8(hr::D_PAV(0, 3, 1, 1)), std::string(14, ' '));
    EXPECT_EQ(u8(hr::D_PAV(2024, 0, 1, 1)), std::string(14, ' '));
    EXPECT_EQ(u8(hr::D_PAV(2024, 3, 0, 0)), std::string(14, ' '));
    // A day past the month's end rolls over: 30 February 2024 is read as 1 March, a Friday.
    EXPECT_EQ(u8(hr::D_PAV(2024, 2, 30, 1)), u8(QStringLiteral("Penktadienis").leftJustified(14)));
    EXPECT_EQ(u8(hr::D_PAV(2024, 13, 1, 1)), u8(QStringLiteral("Trečiadienis").leftJustified(14)));  // 2025-01-01
    const char* const full[] = {"Pirmadienis",  "Antradienis", "Trečiadienis", "Ketvirtadienis",
                                "Penktadienis", "Šeštadienis", "Sekmadienis"};
    const char* const brief[] = {"Pr", "A", "T", "K", "P", "Š", "S"};
    for (int i = 0; i < 7; ++i) {  // 2024-06-03 is a Monday
        // Decoding before padding makes the width count characters, not UTF-8 bytes, which matters
        // for names with letters such as Š.
        EXPECT_EQ(u8(hr::D_PAV(2024, 6, 3 + i, 1)), u8(QString::fromUtf8(full[i]).leftJustified(14))) << i;
        EXPECT_EQ(u8(hr::D_PAV(2024, 6, 3 + i, 0)), u8(QString::fromUtf8(brief[i]).leftJustified(14))) << i;
    }
    EXPECT_EQ(hr::D_PAV(2024, 6, 9, 1).size(), 14);
}

TEST(Hours, ClockTexts) {
    // Excess minutes carry into the hour, so 8.75 reads 09:15, although VAL_GERA refuses that
    // value.
    const std::pair<const char*, const char*> cases[] = {
        {"8.30", "08:30"}, {"17", "17:00"}, {"0", "00:00"}, {"8.75", "09:15"}, {"23.59", "23:59"}, {"12.05", "12:05"},
    };
    for (auto [v, t] : cases) EXPECT_EQ(u8(hr::LAIKAS(d(v))), t) << v;
    EXPECT_EQ(u8(hr::clockSpan("12:00", "13:00")), "01:00");
    EXPECT_EQ(u8(hr::clockSpan("12:15", "12:45")), "00:30");
    // Equal ends mean no time at all, not a full day.
    EXPECT_EQ(u8(hr::clockSpan("00:00", "00:00")), "00:00");
    EXPECT_EQ(u8(hr::clockSpan("23:30", "00:15")), "00:45");  // past midnight
}

}  // namespace

#include "hr/schedules/night.h"

namespace {

TEST(NightWindow, StoredTimesHundred) {
    EXPECT_EQ(hr::nightStored(d("22.00")), 2200);
    EXPECT_EQ(hr::nightStored(d("6.00")), 600);
    // The digit after the point counts as tens of minutes: 22.3 is 22.30, hence 2230.
    EXPECT_EQ(hr::nightStored(d("22.3")), 2230);
    EXPECT_EQ(hr::nightStored(d("0")), 0);
    EXPECT_EQ(u8(hr::nightValue(2200).toString(2)), "22.00");
    EXPECT_EQ(u8(hr::nightValue(600).toString(2)), "6.00");
    // Either end unset: 22.00 to 6.00.
    for (auto [a, b] : {std::pair{0, 600}, std::pair{2300, 0}, std::pair{0, 0}}) {
        // Zero counts as unset, and one unset end discards the other as well: 2300 with 0 still
        // starts at 22.00.
        const hr::NightWindow w = hr::nightWindow(a, b);
        EXPECT_EQ(u8(w.from.toString(2)), "22.00");
        EXPECT_EQ(u8(w.to.toString(2)), "6.00");
    }
    EXPECT_EQ(u8(hr::nightWindow(2130, 530).from.toString(2)), "21.30");
}

}  // namespace
