// The group sheets' day computations on fixture tables, on both backends:
// night hours, the schedule searches, the filling with absences marked and
// the hours rules.
#include "group_fixture.h"
#include "hr/timesheets/day_fill.h"
#include "hr/timesheets/group_days.h"

#include <optional>

using namespace group_test;

namespace {

// One schedule day as hours.minutes text, so "23.30" is half past eleven. s1 to e1 and s2 to e2
// are the two work intervals, p1 to p2 the break, and night the expected night hours. "0" in both
// ends leaves an interval or the break blank.
struct Interval {
    const char *s1, *e1, *s2, *e2, *p1, *p2, *night;
};

// Fills day 1 of a schedule record, which is why the callers ask for day 1. The expected night
// value is not copied, and a case that does not use it can leave it empty.
db::DTGRAF_Rec dayOf(const Interval& c) {
    db::DTGRAF_Rec g{};
    g.DV[0][0] = dec(c.s1);
    g.DV[0][1] = dec(c.e1);
    g.DV[0][2] = dec(c.s2);
    g.DV[0][3] = dec(c.e2);
    g.DP[0][0] = dec(c.p1);
    g.DP[0][1] = dec(c.p2);
    return g;
}

}  // namespace

TEST(NightHours, OfScheduleDays) {
    // Zero for both ends gives the usual night of 22.00 to 6.00. Hours run on past midnight: the
    // end is 6.00 + 24 = 30.00 and the next night starts at 22.00 + 24 = 46.00, so a shift that
    // crosses midnight can be compared without wrapping.
    const hr::NightSpan n = hr::nightSpan(0, 0);
    EXPECT_EQ(n.from, dec("22.00"));
    EXPECT_EQ(n.to, dec("30.00"));
    EXPECT_EQ(n.configuredEnd, dec("6.00"));
    EXPECT_EQ(n.from2, dec("46.00"));
    // The values are hours and minutes, not decimal fractions. In the first case 22.00 to 2.00 is
    // four hours of night, and the half-hour break inside it leaves 3.30. In the two-interval case
    // 1.50 + 3.20 is 5.10, because 110 + 200 minutes make 310.
    const Interval cases[] = {
        {"18.00", "2.00", "0", "0", "23.00", "23.30", "3.30"},
        {"5.00", "13.00", "0", "0", "0", "0", "1.00"},
        {"22.30", "7.00", "0", "0", "0", "0", "7.30"},
        {"22.00", "6.00", "0", "0", "0", "0", "8.00"},
        {"20.00", "24.00", "0", "0", "0", "0", "2.00"},
        {"3.00", "7.00", "0", "0", "0", "0", "3.00"},
        {"8.00", "17.00", "0", "0", "0", "0", "0"},
        {"7.00", "7.00", "0", "0", "0", "0", "8.00"},  // a start equal to the end is a whole day
        {"22.00", "23.50", "2.00", "5.20", "0", "0", "5.10"},
        {"21.15", "22.45", "3.30", "6.00", "0", "0", "3.15"},  // 0.45 + 2.30 carried at 60 minutes
        // Only a second interval: the blank first one is no 24-hour shift.
        {"0", "0", "8.00", "17.00", "0", "0", "0"},
        {"0", "0", "20.00", "23.00", "0", "0", "1.00"},
    };
    for (const Interval& c : cases)
        EXPECT_EQ(hr::NAKTINES2(n, dayOf(c), 1), dec(c.night)) << c.s1 << "-" << c.e1 << " " << c.s2 << "-" << c.e2;
    // The configured limits are passed as whole numbers, 2300 for 23.00. The shift from 22.30 to
    // 7.00 then has its first half hour outside the night, which leaves 23.00 to 7.00, eight
    // hours.
    const hr::NightSpan late = hr::nightSpan(2300, 700);
    EXPECT_EQ(late.from, dec("23.00"));
    EXPECT_EQ(late.to, dec("31.00"));
    EXPECT_EQ(hr::NAKTINES2(late, dayOf({"22.30", "7.00", "0", "0", "0", "0", ""}), 1), dec("8.00"));
}

// Shifts of up to 24 hours with a break before, across and after midnight:
// the night hours are the minutes of the shift, less its break, that the
// clock shows between 22.00 and 6.00, counted minute by minute.
TEST(NightHours, AreTheTrueOverlapOfTheShiftLessItsBreakWithTheNights) {
    const hr::NightSpan n = hr::nightSpan(0, 0);
    // Equal start and end mean 24 hours, so the shift holds a full night of 8 hours, and the break
    // from 1.00 to 2.00 takes one of them.
    EXPECT_EQ(hr::NAKTINES2(n, dayOf({"22.00", "22.00", "0", "0", "1.00", "2.00", ""}), 1), dec("7.00"));
    // This shift touches two nights: 2.00 to 6.00 less the one-hour break gives 3 hours, and 22.00
    // to 1.00 of the next night gives 3 more.
    EXPECT_EQ(hr::NAKTINES2(n, dayOf({"2.00", "1.00", "0", "0", "2.30", "3.30", ""}), 1), dec("6.00"));
    // Splits a number such as 2130 into 21 hours and 30 minutes, 1290 minutes in all.
    auto minutes = [](int hm) { return hm / 100 * 60 + hm % 100; };
    // An independent count to check against: it steps through the shift one minute at a time and
    // asks of each minute whether it is night and not break. It shares no arithmetic with the
    // tested function.
    auto reference = [&](int start, int end, int bs, int be) {
        const int s = minutes(start);
        int e = minutes(end);
        // An end at or before the start belongs to the next day, so 22.00 to 22.00 becomes 1320 to
        // 2760 minutes instead of an empty shift.
        if (e <= s) e += 24 * 60;
        const int b0 = minutes(bs), b1 = minutes(be);
        int night = 0;
        for (int t = s; t < e; ++t) {
            const int clock = t % (24 * 60);
            // A break whose start is later than its end crosses midnight. For 23.30 to 0.30 the
            // minutes from 1410 up or below 30 are break, which needs "or" where an ordinary break
            // needs "and". Both ends zero mean no break, while 0.00 to 1.00 is a real one.
            const bool inBreak = (bs || be) && (b0 <= b1 ? clock >= b0 && clock < b1 : clock >= b0 || clock < b1);
            if (!inBreak && (clock >= 22 * 60 || clock < 6 * 60)) ++night;
        }
        // Packs the minutes back into hours.minutes with two decimals: 430 minutes give 7 * 100 +
        // 10 = 710, which is 7.10.
        return st::Decimal(night / 60 * 100 + night % 60, 2);
    };
    // Writes 30 as "0.30". The minutes are padded to two digits because a lone digit after the
    // point would be read as tens of minutes.
    auto hm = [](int v) {
        return QString::number(v / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(v % 100, 2, 10, QLatin1Char('0'));
    };
    const int shifts[][2] = {{2200, 2200}, {200, 100}, {1800, 600},  {2000, 800}, {2300, 1100}, {100, 900},
                             {1400, 200},  {600, 600}, {2130, 2130}, {1930, 430}, {300, 300},   {1200, 1200}};
    const int breaks[][2] = {{2130, 2230}, {2330, 30},   {0, 100},     {100, 200}, {230, 330},
                             {500, 700},   {1200, 1300}, {2300, 2330}, {0, 0}};
    // Each of the 12 shifts meets each of the 9 breaks, 108 pairs. Some breaks lie partly or
    // wholly outside the shift; those minutes must not be taken off. A shift from 1.00 to 9.00,
    // for instance, loses nothing to a break from 21.30 to 22.30.
    for (const auto& sh : shifts)
        for (const auto& b : breaks) {
            // The break goes with the first interval when the day has no second one.
            const Interval c{"0", "0", "0", "0", "0", "0", ""};
            db::DTGRAF_Rec g = dayOf(c);
            // The temporary byte array behind constData() lives until the end of this statement,
            // so the conversion has to stay in the same expression.
            g.DV[0][0] = dec(hm(sh[0]).toLatin1().constData());
            g.DV[0][1] = dec(hm(sh[1]).toLatin1().constData());
            g.DP[0][0] = dec(hm(b[0]).toLatin1().constData());
            g.DP[0][1] = dec(hm(b[1]).toLatin1().constData());
            EXPECT_EQ(hr::NAKTINES2(n, g, 1), reference(sh[0], sh[1], b[0], b[1]))
                << hm(sh[0]).toStdString() << "-" << hm(sh[1]).toStdString() << " break " << hm(b[0]).toStdString() << "-"
                << hm(b[1]).toStdString();
        }
}

// Runs the two ways of filling a sheet side by side: formFill searches by the sheet itself,
// windowFill by the employee's card loaded in the table. Their rules differ on purpose in several
// tests, so a change to one fill should not be copied to the other without checking.
class GroupDays : public Groups {
protected:
    // A sheet of group 10 with all its days blank, so a day that still reads 0 after a fill was
    // left out by it. The size matters to the form's search, which matches it against the
    // employee's own schedule.
    db::DGTABEL_Rec formSheet(int tn, int y, int m, int position = 1, const char* size = "0") {
        db::DGTABEL_Rec s{};
        s.GRUPE = 10;
        s.METAI = int16_t(y);
        s.MENUO = uint8_t(m);
        s.TN = int16_t(tn);
        s.ETAT_NR = uint8_t(position);
        s.ETATAS = dec(size);
        return s;
    }
    // The form's fill as its button runs it; false when no schedule applied.
    bool formFill(db::DGTABEL_Rec& s) {
        // The company's schedule is taken as a value before the search, because the search moves
        // the schedule table to the record it finds.
        const hr::CompanySchedule c = hr::IMONES_GRAFIKAS(*ctx, s.METAI, s.MENUO);
        if (hr::RANDAMIMONESGRAFIKA(*ctx, s).nr == 0) return false;
        hr::PRISKIRIAM_DIENAS(*ctx, s, c);
        return true;
    }
    bool windowFill(db::DGTABEL_Rec& s, int d1 = 0, int d2 = 0) {
        const hr::CompanySchedule c = hr::IMONES_GRAFIKAS(*ctx, s.METAI, s.MENUO);
        auto& a = ctx->table<db::ZM01A>();
        a.clear();
        a.rec.TN = s.TN;
        // The window's search takes just a year and a month, so it learns the employee from the
        // card record loaded here. Without this read it would search for whoever was read last.
        if (!a.get(db::ZM01A::TN_KEY)) return false;
        if (hr::RANDAMIMONESGRAFIKA(*ctx, s.METAI, s.MENUO) == 0) return false;
        // The number found is not handed on, so the fill takes the schedule from the context's
        // record. Nothing may read the schedule table between the search and this call. Days 0 and
        // 0 fill the whole month; a first day with 0 after it fills that day alone.
        hr::PRISKIRIAMEDIENAS(*ctx, s, c, d1, d2);
        return true;
    }
    // Days and slots count from 1 here and from 0 in the arrays, so day 9, slot 1 is ROD[8][0].
    static int code(const db::DGTABEL_Rec& s, int d, int k = 1) { return s.ROD[size_t(d - 1)][size_t(k - 1)]; }
    static st::Decimal hours(const db::DGTABEL_Rec& s, int d, int k = 1) { return s.VAL[size_t(d - 1)][size_t(k - 1)]; }
};

// June 2026: the 1st is a Monday, the 24th a public holiday.
TEST_P(GroupDays, AbsencesByPrecedence) {
    option(db::opt::MarkAbsencesInGroups, '1');
    employee(5, "Adomaitis Jonas", 10, 10);
    // The arguments after the number are the kind and, after the period, its owner: kind 2 is an
    // employee, 1 a unit, 3 a collective and 0 the company. Here it is employee 5's own schedule.
    schedule(1, 2, 2026, 6, 5, "8.00", 1, "0", [](db::DTGRAF_Rec& g) {
        g.ROD[5] = 36;  // Saturday the 6th worked 4 hours
        g.VAL[5] = dec("4.00");
        g.ROD[23] = 37;
    });
    auto& t = ctx->table<db::ATOIST>();
    t.clear();
    // Vacation type 7 gets its own sheet code, 18, from this record. The vacation on the 16th must
    // show that code and not the ordinary 16.
    t.rec.ID = 7;
    t.rec.TAB_ROD = 18;
    ASSERT_TRUE(t.add());
    vacation(5, 2026, 6, 2, 5, 0);
    // The 4th lies in both the vacation and the sick leave. Sick leave wins with code 13, and the
    // days around it keep the vacation's 16.
    sick(5, 2026, 6, 4, 4, 0, 1);  // sick during the vacation
    trip(5, 2026, 6, 9, 10);
    vacation(5, 2026, 6, 10, 10, 4);  // a vacation wins over a trip
    // The next three sick leaves differ in kind, 1, 2 and 3, and must come out as codes 15, 14 and
    // 20. Each has a weekday of its own so that no other absence interferes.
    sick(5, 2026, 6, 11, 11, 1, 2);
    sick(5, 2026, 6, 12, 12, 2, 3);
    sick(5, 2026, 6, 15, 15, 3, 4);
    vacation(5, 2026, 6, 16, 16, 7);  // the type's own code
    db::DGTABEL_Rec s = formSheet(5, 2026, 6);
    ASSERT_TRUE(formFill(s));
    const struct {
        int day, code;
        const char* hours;
    } cases[] = {
        {1, 3, "8.00"},   {2, 16, "8.00"},  {4, 13, "8.00"},  {5, 16, "8.00"},  {6, 5, "4.00"},
        {7, 36, "0"},     {9, 23, "8.00"},  {10, 17, "8.00"}, {11, 15, "8.00"}, {12, 14, "8.00"},
        {15, 20, "8.00"}, {16, 18, "8.00"}, {24, 5, "8.00"},  // a worked holiday outside any absence
    };
    // The 6th and the 24th show the rest-day rule: schedule codes 36 and 37 with hours become code
    // 5, work on a rest day, while the 7th has no hours and keeps 36.
    for (const auto& c : cases) {
        EXPECT_EQ(code(s, c.day), c.code) << c.day;
        EXPECT_EQ(hours(s, c.day), dec(c.hours)) << c.day;
    }
    EXPECT_EQ(s.DGRNN, 1);
    // The vacation covers four days but just one of them is also sick leave, so one message is
    // expected, and it must name that day. A second one would mean the clash was reported for days
    // that do not have it.
    int both = 0;
    for (const auto& v : presenter.timers)
        if (v.text.contains(QStringLiteral("SIRGO IR ATOSTOGAVO"))) {
            ++both;
            EXPECT_TRUE(v.text.endsWith(QStringLiteral("diena:4")));
            EXPECT_EQ(v.seconds, 60);
        }
    EXPECT_EQ(both, 1);
    // Without the option nothing is marked.
    option(db::opt::MarkAbsencesInGroups, '0');
    db::DGTABEL_Rec plain = formSheet(5, 2026, 6);
    ASSERT_TRUE(formFill(plain));
    // The same absences are still in the tables, so the plain work code 3 on a vacation day and on
    // a sick day comes from the option alone.
    EXPECT_EQ(code(plain, 2), 3);
    EXPECT_EQ(code(plain, 11), 3);
}

// A holiday inside a vacation is no work on a rest day, whatever hours the
// schedule gives it; the window keeps maternity and child-care leave.
TEST_P(GroupDays, HolidayInsideVacation) {
    option(db::opt::MarkAbsencesInGroups, '1');
    employee(5, "Adomaitis Jonas", 10, 10);
    schedule(1, 2, 2026, 6, 5, "8.00", 1, "0", [](db::DTGRAF_Rec& g) {
        g.ROD[22] = 37;  // the 23rd without hours
        g.VAL[22] = st::Decimal(0);
        g.ROD[23] = 37;  // the 24th with 4 hours
        g.VAL[23] = dec("4.00");
    });
    const struct {
        int type;
        bool window;
        int day, code;
        const char* hours;
    } cases[] = {
        {0, false, 23, 37, "0"}, {0, false, 24, 37, "0"},   {0, true, 23, 37, "0"}, {0, true, 24, 37, "0"},
        {2, false, 24, 37, "0"}, {2, true, 24, 20, "4.00"}, {3, true, 23, 21, "0"}, {4, true, 24, 37, "0"},
    };
    // Each case needs one vacation and no other, so those of the case before are deleted first;
    // left in place, they would cover the same days with another type.
    for (const auto& c : cases) {
        ctx->table<db::ATOST>().set(db::ATOST::TN_KEY);
        while (ctx->table<db::ATOST>().next()) ctx->table<db::ATOST>().del();
        vacation(5, 2026, 6, 22, 26, c.type);
        db::DGTABEL_Rec s = formSheet(5, 2026, 6);
        // For type 0 the 24th loses its 4.00 hours and stays 37 in both fills. For type 2 the form
        // does the same, but the window writes 20 with 4.00.
        ASSERT_TRUE(c.window ? windowFill(s) : formFill(s));
        EXPECT_EQ(code(s, c.day), c.code) << c.type << " " << c.window << " " << c.day;
        EXPECT_EQ(hours(s, c.day), dec(c.hours)) << c.type << " " << c.window << " " << c.day;
    }
}

TEST_P(GroupDays, CompanyHoursOnVacationAndTripDays) {
    option(db::opt::MarkAbsencesInGroups, '1');
    employee(5, "Adomaitis Jonas", 10, 10);
    schedule(1, 2, 2026, 6, 5, "8.00");
    // The company's schedule has 7.00 a day against the employee's 8.00, so the hours on an
    // absence day tell which schedule they came from.
    schedule(9, 0, 2026, 6, 0, "7.00");
    vacation(5, 2026, 6, 2, 2, 0);
    trip(5, 2026, 6, 3, 3);
    // The card's mark goes before the company's option: 1 takes the company's hours, 2 keeps the
    // employee's own, and a blank leaves it to the option. So option 1 with mark 2 still gives
    // 8.00.
    const struct {
        char company;
        char own;
        const char* hours;
    } cases[] = {
        {'1', ' ', "7.00"}, {'1', '2', "8.00"}, {'0', '1', "7.00"}, {'0', ' ', "8.00"}, {'1', '1', "7.00"},
    };
    for (const auto& c : cases) {
        option(db::opt::TimesheetOption, c.company);
        auto& z = ctx->table<db::ZM01D>();
        z.clear();
        z.rec.TN = 5;
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
        // The blank is written too, since the card would otherwise keep the mark of the previous
        // case.
        db::setPosition(z.rec.PAP4, 22, QLatin1Char(c.own));
        ASSERT_TRUE(z.put());
        db::DGTABEL_Rec s = formSheet(5, 2026, 6);
        ASSERT_TRUE(formFill(s));
        EXPECT_EQ(hours(s, 2), dec(c.hours)) << c.company << c.own;
        EXPECT_EQ(hours(s, 3), dec(c.hours)) << c.company << c.own;
        EXPECT_EQ(hours(s, 4), dec("8.00"));  // an ordinary day keeps its own hours
    }
}

// Each position has its own dates: a third position's, not the second's.
TEST_P(GroupDays, HireAndDismissalOfTheSheetsPosition) {
    // The second position's hire date is set to the 3rd as a decoy. If the fill used it for
    // position 3, the 9th would be filled.
    db::ZM01D_Rec card = employee(5, "Adomaitis Jonas", 10, 10);
    card.DPDAT3 = day(2026, 6, 10);
    card.ATDAT3 = day(2026, 6, 19);
    card.DPDAT2 = day(2026, 6, 3);
    rewriteCard(card);
    schedule(1, 2, 2026, 6, 5, "8.00", 3);
    db::DGTABEL_Rec s = formSheet(5, 2026, 6, 3);
    s.ROD[30][0] = 99;  // June has no 31st: the form leaves it alone
    s.ROD[2][3] = 41;   // the form clears all five slots
    ASSERT_TRUE(formFill(s));
    EXPECT_EQ(code(s, 3, 4), 0);
    EXPECT_EQ(code(s, 9), 0);
    EXPECT_EQ(code(s, 10), 3);
    EXPECT_EQ(code(s, 19), 3);
    // The 20th and 21st are a weekend, so the 22nd is the first working day that can show that the
    // dismissal on the 19th ended the filling.
    EXPECT_EQ(code(s, 22), 0);
    EXPECT_EQ(code(s, 31), 99);
    // The window takes the position from the schedule it found: position 1
    // with the first position's dates.
    schedule(2, 2, 2026, 6, 5, "8.00", 1);
    db::DGTABEL_Rec w = formSheet(5, 2026, 6);
    ASSERT_TRUE(windowFill(w));
    EXPECT_EQ(w.ETAT_NR, 1);
    EXPECT_EQ(code(w, 9), 3);
}

TEST_P(GroupDays, NightWorkInSlotTwo) {
    employee(5, "Adomaitis Jonas", 10, 10);
    // The 3rd has an evening shift from 18.00 to 2.00 with a break from 23.00 to 23.30, which
    // makes 4.00 less 0.30 of night, 3.30.
    schedule(1, 2, 2026, 6, 5, "8.00", 1, "0", [](db::DTGRAF_Rec& g) {
        g.DV[2][0] = dec("18.00");
        g.DV[2][1] = dec("2.00");
        g.DP[2][0] = dec("23.00");
        g.DP[2][1] = dec("23.30");
        g.DV[3][2] = dec("8.00");  // the 4th has only a second interval, by day
        g.DV[3][3] = dec("17.00");
    });
    db::DGTABEL_Rec off = formSheet(5, 2026, 6);
    ASSERT_TRUE(formFill(off));
    EXPECT_EQ(code(off, 3, 2), 0);
    option(db::opt::NightHours, '1');
    db::DGTABEL_Rec s = formSheet(5, 2026, 6);
    ASSERT_TRUE(formFill(s));
    EXPECT_EQ(code(s, 3, 2), 1);
    EXPECT_EQ(hours(s, 3, 2), dec("3.30"));
    // Night hours stand beside the day's hours in slot 2 and are not taken from slot 1, which
    // keeps the full 8.00.
    EXPECT_EQ(hours(s, 3, 1), dec("8.00"));
    // The blank first interval reads 0.00 to 0.00. Taken for a 24-hour shift it would put eight
    // night hours on a day worked from 8.00 to 17.00.
    EXPECT_EQ(code(s, 4, 2), 0);
    EXPECT_EQ(code(s, 5, 2), 0);
}

TEST_P(GroupDays, FormSearchOrderAndLabels) {
    employee(5, "Adomaitis Jonas", 10, 20);
    // January has the employee's own schedule for size 0.500 and the unit's. A sheet of size 1
    // does not match the first and falls to the second; February and March go on to the
    // collective's and the company's.
    schedule(1, 2, 2026, 1, 5, "8.00", 1, "0.500");
    schedule(2, 1, 2026, 1, 10);
    schedule(3, 3, 2026, 2, 20);
    schedule(4, 0, 2026, 2, 0);
    schedule(5, 0, 2026, 3, 0);
    schedule(6, 1, 2026, 4, 11);  // another unit's
    const struct {
        int month;
        const char* size;
        int nr;
        const char* label;
    } cases[] = {
        {1, "0.500", 1, "(darbuotojo)"},
        {1, "1", 2, "(padalinio)"},
        {2, "0", 3, "(kolektyvo)"},
        {3, "0", 5, "(įmonės)"},
        {4, "0", 0, ""},
    };
    for (const auto& c : cases) {
        db::DGTABEL_Rec s = formSheet(5, 2026, c.month, 1, c.size);
        const hr::FoundSchedule f = hr::RANDAMIMONESGRAFIKA(*ctx, s);
        EXPECT_EQ(f.nr, c.nr) << c.month;
        EXPECT_EQ(f.label, QString::fromUtf8(c.label)) << c.month;
        EXPECT_EQ(s.DGRNN, c.nr);
    }
    // The last case, April, finds no schedule, so the newest message is its own. Moving that case
    // up in the table would break these checks.
    ASSERT_FALSE(presenter.timers.empty());
    EXPECT_TRUE(presenter.timers.back().text.startsWith(QStringLiteral("Darbuotojui, kurio tab.Nr.:5 nepritaikytas")));
    EXPECT_EQ(presenter.timers.back().heading, QStringLiteral("Duomenų trūkumas"));
    db::DGTABEL_Rec missing = formSheet(99, 2026, 1);
    EXPECT_EQ(hr::RANDAMIMONESGRAFIKA(*ctx, missing).nr, 0);
    EXPECT_EQ(presenter.timers.back().heading, QStringLiteral("Duomenų stoka!"));
    EXPECT_TRUE(presenter.timers.back().text.startsWith(QStringLiteral("Nerasta nurodyta 99 asmens kortelė!")));
}

// The month's schedules read once answer the exact and numbered questions
// as the keyed reads do: the size is part of the key, another month's
// number is read and refused, a miss leaves error 35; inside the month
// nothing is sent.
TEST_P(GroupDays, AScheduleRunAnswersAsTheKeyedReads) {
    schedule(1, 2, 2026, 1, 5, "8.00", 1, "0.500");
    schedule(2, 1, 2026, 1, 10);
    schedule(7, 0, 2026, 1, 0);
    schedule(8, 2, 2026, 1, 5, "8.00", 2, "0.500");
    schedule(3, 3, 2026, 2, 20);
    const struct {
        int kind, owner, position;
        const char* size;
        int nr;
    } exact[] = {
        {2, 5, 1, "0.500", 1}, {2, 5, 1, "1", 0},  {2, 5, 2, "0.500", 8}, {2, 6, 1, "0.500", 0},
        {1, 10, 1, "0", 2},    {1, 11, 1, "0", 0}, {0, 0, 1, "0", 7},     {3, 20, 1, "0", 0},
    };
    const struct {
        int nr;
        bool found;
    } numbered[] = {{1, true}, {7, true}, {3, false}, {99, false}};
    auto& g = ctx->table<db::DTGRAF>();
    for (const int armed : {0, 1, 2}) {  // no run, a run of January, a run of February
        // The run answers for as long as it lives. Declared inside the loop, it ends with each
        // pass, so the next pass starts without the one before.
        std::optional<hr::ScheduleRun> run;
        if (armed) run.emplace(*ctx, 2026, armed);
        for (const auto& c : exact) {
            // The counter of statements sent is taken before each question. With January's run
            // armed it must stand still, for misses as well as hits; the other two passes check
            // the answers alone.
            const uint64_t before = st::Connection::totalSent();
            EXPECT_EQ(hr::exactSchedule(*ctx, c.kind, 2026, 1, c.owner, c.position, dec(c.size)), c.nr != 0)
                << armed << ": " << c.kind << "/" << c.owner << "/" << c.position << "/" << c.size;
            // One comparison serves both outcomes: a hit compares the number of the record read, a
            // miss compares the error code with "not found".
            EXPECT_EQ(c.nr ? int(g.rec.NR) : ctx->errorCode(), c.nr ? c.nr : st::E_NOT_FOUND) << armed << " " << c.owner;
            if (armed == 1) {
                EXPECT_EQ(st::Connection::totalSent(), before) << c.kind << "/" << c.owner;
            }
        }
        // Number 3 exists but belongs to February, and 99 does not exist. Both must be refused for
        // January, whichever run is armed.
        for (const auto& c : numbered) {
            EXPECT_EQ(hr::monthSchedule(*ctx, c.nr, 2026, 1), c.found) << armed << ": " << c.nr;
            if (c.found) {
                EXPECT_EQ(int(g.rec.NR), c.nr);
            }
        }
    }
}

TEST_P(GroupDays, WindowSearchByOption29) {
    employee(5, "Adomaitis Jonas", 10, 20);
    schedule(1, 2, 2026, 1, 5, "8.00", 1, "0.500");  // own, any size
    schedule(2, 1, 2026, 1, 10);
    schedule(12, 1, 2026, 2, 10);
    schedule(13, 3, 2026, 2, 20);
    schedule(14, 0, 2026, 2, 0);
    schedule(15, 0, 2026, 3, 0);
    auto& a = ctx->table<db::ZM01A>();
    a.clear();
    a.rec.TN = 5;
    ASSERT_TRUE(a.get(db::ZM01A::TN_KEY));
    const struct {
        char option;
        int month, nr;
    } cases[] = {
        {'0', 1, 1}, {'1', 1, 1}, {'0', 2, 12}, {'1', 2, 13}, {'0', 3, 15}, {'1', 4, 0},
    };
    // In February the option decides between the unit's schedule 12 and the collective's 13. The
    // employee's own comes first under either setting, and the company's is the last resort.
    for (const auto& c : cases) {
        option(db::opt::ScheduleGroupOption, c.option);
        EXPECT_EQ(hr::RANDAMIMONESGRAFIKA(*ctx, 2026, c.month), c.nr) << c.option << " " << c.month;
        // The fill that follows relies on this record, so the table must agree with the returned
        // number. After a miss it must read 0 and not keep the schedule of an earlier case.
        EXPECT_EQ(ctx->table<db::DTGRAF>().rec.NR, c.nr);
    }
}

TEST_P(GroupDays, WindowRangeKeepsSlotsFourAndFive) {
    employee(5, "Adomaitis Jonas", 10, 10);
    schedule(1, 2, 2026, 6, 5, "8.00");
    db::DGTABEL_Rec s = formSheet(5, 2026, 6);
    s.ROD[8][0] = 16;  // the 9th: outside the range
    // Slots 1 to 5 of the 12th get codes 40 to 44, so each slot shows by its own number whether
    // the fill kept it. Slot 1 is rewritten, 2 and 3 are cleared, and 43 and 44 stay.
    for (int k = 0; k < 5; ++k) {
        s.ROD[11][size_t(k)] = int16_t(40 + k);
        s.VAL[11][size_t(k)] = dec("1.00");
    }
    ASSERT_TRUE(windowFill(s, 10, 15));
    EXPECT_EQ(code(s, 9), 16);
    EXPECT_EQ(code(s, 12), 3);
    EXPECT_EQ(code(s, 12, 2), 0);
    EXPECT_EQ(code(s, 12, 3), 0);
    EXPECT_EQ(code(s, 12, 4), 43);
    EXPECT_EQ(code(s, 12, 5), 44);
    EXPECT_EQ(code(s, 16), 0);
    EXPECT_EQ(s.DGRNN, 1);
    EXPECT_EQ(s.PAREIGOS, 7);
    EXPECT_EQ(s.PVT.str(), QStringLiteral("Adomaitis Jonas"));
    db::DGTABEL_Rec one = formSheet(5, 2026, 6);
    // With no end day the range is the 11th alone. The 10th and 12th are working days too, so
    // their zeros come from the range and not from the schedule.
    ASSERT_TRUE(windowFill(one, 11, 0));
    EXPECT_EQ(code(one, 10), 0);
    EXPECT_EQ(code(one, 11), 3);
    EXPECT_EQ(code(one, 12), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, GroupDays, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
