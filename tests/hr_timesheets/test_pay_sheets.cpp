// The rows of the work group's pay sheet and field-allowance sheet,
// headless: each case a group-sheet row built in memory.
#include "hr/timesheets/tabgrup_r.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using st::Decimal;

// The two digits after the point are minutes, not hundredths: h(2, 30) is 2.30 and means two and a
// half hours.
Decimal h(int hours, int minutes = 0) { return Decimal(hours * 100 + minutes, 2); }
// Amounts share the scale of h() but are true decimals, so money(84000) is 840.00.
Decimal money(int64_t cents) { return Decimal(cents, 2); }

// January 2024 has 23 weekdays; "working days" here are the first 21 of them.
db::DGTABEL_Rec fdDays(int days, Decimal hours) {
    db::DGTABEL_Rec r{};
    r.TN = 7;
    // Code 3 goes into the first entry of each day, leaving the second free for a case to add to
    // the same day.
    for (int d = 0; d < days; ++d) r.ROD[size_t(d)][0] = 3, r.VAL[size_t(d)][0] = hours;
    return r;
}

TEST(PaySheet, Cases) {
    const struct {
        const char* what;
        std::function<db::DGTABEL_Rec()> row;
        Decimal rate;
        std::function<void(const hr::PayRow&)> expect;
    } cases[] = {
        {"8.00 FD on 21 days with 2.00 DN on five",
         [] {
             db::DGTABEL_Rec r = fdDays(21, h(8));
             // The night entries sit beside the day's 8.00 and stay out of the 168.00 hours: 5 x
             // 2.00 gives the 10.00 in v[3].
             for (size_t d = 0; d < 5; ++d) r.ROD[d][1] = 1, r.VAL[d][1] = h(2);
             return r;
         },
         Decimal(50000, 4),
         [](const hr::PayRow& p) {
             EXPECT_EQ(p.v[0], h(168));
             EXPECT_EQ(p.v[1], Decimal(21));
             EXPECT_EQ(p.v[3], h(10));
             // 168 hours x 5.0000 = 840.00; the supplement is half the rate, 10 x 5.0000 / 2 =
             // 25.00, and v[9] is their sum, 865.00.
             EXPECT_EQ(p.v[5], money(84000));  // base pay
             EXPECT_EQ(p.v[7], money(2500));   // night supplement
             EXPECT_EQ(p.v[9], money(86500));
             EXPECT_EQ(p.days[0][1], h(2));
         }},
        {"2.30 of night work is paid as 1.25 hours of the rate",
         [] {
             db::DGTABEL_Rec r{};
             // The minutes must be turned into a fraction before multiplying: 2.30 is 2.5 hours,
             // half of which is 1.25. Taken as a plain decimal it would pay 1.15 x 3.3333 = 3.83
             // instead of 4.17.
             r.ROD[0][0] = 1, r.VAL[0][0] = h(2, 30);
             return r;
         },
         Decimal(33333, 4),
         [](const hr::PayRow& p) {
             EXPECT_EQ(p.v[7], money(417));  // 1.25 x 3.3333 = 4.166625, rounded half away
             EXPECT_TRUE(p.v[5].isZero());
         }},
        {"FD 4.00 with K 4.00 on one day: 8.00 in the cell, one day",
         [] {
             db::DGTABEL_Rec r{};
             r.ROD[0][0] = 3, r.VAL[0][0] = h(4);
             r.ROD[0][1] = 23, r.VAL[0][1] = h(4);
             return r;
         },
         Decimal(10000, 4),
         [](const hr::PayRow& p) {
             EXPECT_EQ(p.days[0][0], h(8));
             EXPECT_EQ(p.v[1], Decimal(1));
         }},
        {"a DP entry is paid in the base pay and again as the rest-day supplement",
         [] {
             db::DGTABEL_Rec r{};
             r.ROD[5][0] = 5, r.VAL[5][0] = h(6);
             // The 6.00 hours at 2.0000 give 12.00 twice, 24.00 together, and v[10] is this fixed
             // 10.00 less that sum, so -14.00.
             r.PDUD = money(1000);
             return r;
         },
         Decimal(20000, 4),
         [](const hr::PayRow& p) {
             EXPECT_EQ(p.v[0], h(6));
             EXPECT_EQ(p.v[2], h(6));
             EXPECT_EQ(p.v[5], money(1200));
             EXPECT_EQ(p.v[6], money(1200));
             EXPECT_EQ(p.v[10], money(1000 - 2400));  // a negative difference
         }},
        {"absences and entries 4 and 5 are left out",
         [] {
             db::DGTABEL_Rec r{};
             r.ROD[0][0] = 13, r.VAL[0][0] = h(8);
             // Code 3 with 8.00 would count as a worked day in one of the first three entries;
             // index 3 is the fourth, which the pay sheet does not read.
             r.ROD[1][3] = 3, r.VAL[1][3] = h(8);
             r.ROD[1][4] = 2, r.VAL[1][4] = h(2);
             return r;
         },
         Decimal(10000, 4),
         [](const hr::PayRow& p) {
             EXPECT_TRUE(p.v[0].isZero());
             EXPECT_TRUE(p.v[1].isZero());
             EXPECT_TRUE(p.v[4].isZero());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.expect(hr::TABGRUP_R_row(c.row(), QStringLiteral("Jonaitis Jonas"), 1, c.rate));
    }
}

TEST(AllowanceSheet, Cases) {
    auto lp = [](int days, int twice = 0) {
        db::DGTABEL_Rec r{};
        for (int d = 0; d < days; ++d) r.ROD[size_t(d)][0] = 40, r.VAL[size_t(d)][0] = h(8);
        // The second entry falls on days that already have one, so it adds hours but no further
        // day.
        for (int d = 0; d < twice; ++d) r.ROD[size_t(d)][1] = 40, r.VAL[size_t(d)][1] = h(1, 30);
        r.PDUD = money(100000);
        return r;
    };
    // The daily allowance is 15% of pmi: 400.00 gives 60.00. Ten days allow 600.00, but half of
    // the fixed 1000.00 caps the payable sum at 500.00; five days allow 300.00, which stays under
    // the cap.
    const struct {
        const char* what;
        db::DGTABEL_Rec row;
        Decimal pmi;
        int64_t days, perDay, allowed, payable;
    } cases[] = {
        {"10 LP days: payable capped at half of the fixed part", lp(10), money(40000), 10, 6000, 60000, 50000},
        {"5 LP days", lp(5), money(40000), 5, 6000, 30000, 30000},
        {"no calendar row: nothing is payable", lp(10), Decimal(), 10, 0, 0, 0},
        {"two LP entries on one day pay one day", lp(5, 2), money(40000), 5, 6000, 30000, 30000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(hr::TABGRUP_R2_F1(c.row));
        const hr::PayRow p = hr::TABGRUP_R2_row(c.row, QString(), 0, Decimal(), c.pmi);
        EXPECT_EQ(p.v[0], Decimal(int(c.days)));
        EXPECT_EQ(p.v[2], money(50000));
        EXPECT_EQ(p.v[3], money(c.perDay));
        EXPECT_EQ(p.v[4], money(c.allowed));
        EXPECT_EQ(p.v[5], money(c.payable));
    }
    hr::PayRow twice = hr::TABGRUP_R2_row(lp(1, 1), QString(), 0, Decimal(), money(40000));
    // The cell adds both entries, 8.00 + 1.30 = 9.30, although they count as one day.
    EXPECT_EQ(twice.days[0][0], h(9, 30));
    // Only entries 1-3 select a row.
    db::DGTABEL_Rec late{};
    late.ROD[0][3] = 40;
    EXPECT_FALSE(hr::TABGRUP_R2_F1(late));
}

TEST(PaySheet, RunningTotalsAddHoursAtSixtyMinutes) {
    hr::PayTotals t;
    hr::PayRow a, b;
    a.v[0] = h(7, 45);
    b.v[0] = h(7, 30);
    a.v[1] = Decimal(1);
    b.v[1] = Decimal(1);
    // Only hours carry at sixty. Two amounts of 10.50 make 21.00; added as hours they would come
    // to 21.40, while 7.45 + 7.30 must become 15.15 and not 14.75.
    a.v[5] = money(1050);
    b.v[5] = money(1050);
    t.add(a, false);
    t.add(b, false);
    EXPECT_EQ(t.v[0], h(15, 15));
    EXPECT_EQ(t.v[1], Decimal(2));
    EXPECT_EQ(t.v[5], money(2100));
}

}  // namespace
