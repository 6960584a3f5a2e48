// The day assignment of monthly sheets on fixture tables, on both backends:
// the codes and hours of absence days, the days a position is not
// employed, the day range, night hours, the position's unit and duties from
// the orders, and the question before a sheet is formed again.
#include "../dialogs/recorder.h"
#include "hr/schedules/hours.h"
#include "month_fixture.h"

using namespace month_test;

namespace {

// Checks how the days of a monthly sheet get their codes and hours from a schedule, the employee's
// card and the absences. A test makes its rows with the fixture, calls prepareMonthFill for the
// month and hands the result, with a sheet, the card and a schedule record, to PRISKIRIAMEDIENAS
// or KEICIAMEGRAFIKA; the checks then read the sheet in memory. Options are set before
// prepareMonthFill, and a changed option is followed by a new call. PASKYR_ANALIZ is tested apart,
// on a card and its orders, and the last two tests use no tables.
enum Absence { None, Vacation, Sick, Trip, Course, SickOnVacation };

// One day with its expected result: S and H are the schedule's code and hours, pap22 goes into
// position 22 of the card's PAP4, and code and hours are what the sheet must show. Hours are kept
// as text for dec(), so they are compared as decimals and not as binary fractions.
struct DayCase {
    const char* what;
    int S;
    const char* H;
    Absence absence;
    int kind;  // the vacation type or the sick-leave kind
    char pap22;
    int code;
    const char* hours;
};

}  // namespace

class MonthDays : public Months {
protected:
    static constexpr int Y = 2024, M = 4;  // April 2024: 30 days, the 3rd a Wednesday
    void SetUp() override {
        Months::SetUp();
        // An ASSERT that fails in the base SetUp leaves only that method, so a failure is checked
        // for here as well as a skip.
        if (IsSkipped() || HasFatalFailure()) return;
        // These 7.00 hours differ from the 8.00 that dayOf starts from, so a result tells which
        // schedule it was taken from.
        schedule(1, 0, Y, M, 0, "7.00");  // the company's
    }
    // Gives a schedule of 8.00 hours in which day d alone has code S and hours H; days count from
    // 1, the arrays from 0. rows goes up with each call, so the numbers 51, 52 and on, and 901,
    // 902 and on, do not repeat within a test. The day is changed in the returned record and not
    // written back here.
    db::DTGRAF_Rec dayOf(int d, int S, const char* H) {
        ++rows;
        db::DTGRAF_Rec g = schedule(50 + rows, 2, Y, M, 900 + rows, "8.00");
        g.ROD[size_t(d - 1)] = int16_t(S);
        g.VAL[size_t(d - 1)] = dec(H);
        return g;
    }
    // The braces zero the whole record, so a day that a fill leaves alone still reads as code 0.
    db::DTABEL_Rec sheetOf(const db::ZM01D_Rec& c, int position = 1) {
        db::DTABEL_Rec s{};
        s.TN = c.TN;
        s.PVT = c.PVT.str();
        s.METAI = Y;
        s.MENUO = M;
        s.ETAT_NR = uint8_t(position);
        return s;
    }
    int rows = 0;
};

TEST_P(MonthDays, CodesAndHoursOfAbsenceDays) {
    auto& types = ctx->table<db::ATOIST>();
    types.clear();
    // Type 30 brings its own code 40 in TAB_ROD; type 6 in the table below has none and gets 22.
    types.rec.ID = 30;
    types.rec.PAV = QStringLiteral("Savo kodo atostogos");
    types.rec.TAB_ROD = 40;
    ASSERT_TRUE(types.add());
    // Hours on a free day matter, and differently for each code. On a vacation, 37 with 8.00 hours
    // stays 37 and loses the hours, while 36 with 6.00 becomes 5 and keeps them. A '1' in pap22
    // turns 8.00 into the company's 7.00 for a vacation or a trip, but leaves the 8.00 of sick
    // leave.
    const DayCase cases[] = {
        {"a working day", 3, "8.00", None, 0, ' ', 3, "8.00"},
        {"a rest day", 36, "0", None, 0, ' ', 36, "0"},
        {"a holiday worked", 37, "4.00", None, 0, ' ', 5, "4.00"},
        {"a vacation", 3, "8.00", Vacation, 0, ' ', 16, "8.00"},
        {"a vacation, the card takes the company's hours", 3, "8.00", Vacation, 0, '1', 16, "7.00"},
        {"a vacation on a holiday", 37, "0", Vacation, 0, ' ', 37, "0"},
        {"a vacation on a holiday with hours", 37, "8.00", Vacation, 0, ' ', 37, "0"},
        {"maternity leave on a holiday", 37, "0", Vacation, 2, ' ', 20, "0"},
        {"child-care leave on a working day", 3, "8.00", Vacation, 3, ' ', 21, "8.00"},
        {"a vacation on a rest day with hours", 36, "6.00", Vacation, 0, ' ', 5, "6.00"},
        {"a vacation of type 14", 3, "8.00", Vacation, 14, ' ', 11, "8.00"},
        {"a vacation of a type without its code", 3, "8.00", Vacation, 6, ' ', 22, "8.00"},
        {"a vacation of a type with its own code", 3, "8.00", Vacation, 30, ' ', 40, "8.00"},
        {"sick leave of kind 0", 3, "8.00", Sick, 0, ' ', 13, "8.00"},
        {"sick leave of kind 1", 3, "8.00", Sick, 1, '1', 15, "8.00"},
        {"sick leave of kind 2", 3, "8.00", Sick, 2, ' ', 14, "8.00"},
        {"sick leave of kind 3", 3, "8.00", Sick, 3, ' ', 20, "8.00"},
        {"sick leave during a vacation", 3, "8.00", SickOnVacation, 0, ' ', 13, "8.00"},
        {"a business trip", 3, "8.00", Trip, 0, ' ', 23, "8.00"},
        {"a business trip, the card takes the company's hours", 3, "8.00", Trip, 0, '1', 23, "7.00"},
        {"a course", 3, "8.00", Course, 0, ' ', 25, "8.00"},
        {"a course on a rest day", 36, "0", Course, 0, ' ', 36, "0"},
    };
    // Prepared before the employees and their absences exist, so the absences have to be read
    // while a sheet is filled and not here.
    const hr::MonthFill f = hr::prepareMonthFill(*ctx, Y, M);
    ASSERT_TRUE(f.company.found);
    // Numbers follow the order of the cases: the fourth is employee 104 and the twenty-first is
    // 121, and both are used again after the loop. A case inserted before them would shift these
    // numbers.
    int tn = 100;
    for (const DayCase& c : cases) {
        ++tn;
        db::ZM01D_Rec e = employee(tn, QStringLiteral("Darbuotojas %1").arg(tn).toUtf8().constData(), 10, 10);
        db::setPosition(e.PAP4, 22, QLatin1Char(c.pap22));
        rewriteCard(e);
        // Each absence made here covers the 3rd, the one day that is filled.
        switch (c.absence) {
            case Vacation: vacation(tn, Y, M, 1, 5, c.kind); break;
            case Sick: sick(tn, Y, M, 2, 4, c.kind, tn); break;
            case SickOnVacation:
                vacation(tn, Y, M, 1, 5, 0);
                sick(tn, Y, M, 3, 3, c.kind, tn);
                break;
            case Trip: trip(tn, Y, M, 3, 3); break;
            case Course: {
                auto& q = ctx->table<db::KVALIF>();
                q.clear();
                q.rec.TN = int16_t(tn);
                q.rec.LD = day(Y, M, 1);
                q.rec.KUR_PR = day(Y, M, 3);
                q.rec.KUR_PB = day(Y, M, 3);
                q.rec.ET_NR = 0;
                ASSERT_TRUE(q.add());
                break;
            }
            case None: break;
        }
        const db::DTGRAF_Rec g = dayOf(3, c.S, c.H);
        db::DTABEL_Rec s = sheetOf(e);
        // The seam keeps the messages of earlier cases, so a case is judged by the difference;
        // only sick leave within a vacation adds one.
        const size_t before = seam.shown.size();
        // A range of {3, 0} is the 3rd alone: the 2nd must stay 0 even where a vacation of 1 to 5
        // covers it.
        hr::PRISKIRIAMEDIENAS(*ctx, f, {3, 0}, s, e, g);
        EXPECT_EQ(code(s, 3), c.code) << c.what;
        EXPECT_EQ(hours(s, 3), dec(c.hours)) << c.what;
        EXPECT_EQ(code(s, 2), 0) << c.what << ": a day outside the range";
        EXPECT_EQ(seam.shown.size() - before, c.absence == SickOnVacation ? 1u : 0u) << c.what;
    }
    ASSERT_FALSE(seam.shown.empty());
    // The cases after the overlap add no message, so its message is still the last one.
    EXPECT_TRUE(seam.shown.back().text.contains(QStringLiteral("SIRGO IR ATOSTOGAVO")));
    EXPECT_EQ(seam.shown.back().labels, QStringList{QStringLiteral("Tęti")});

    // Option 110 gives every absence the company's hours, except to a card
    // that refuses them; option 150 stops marking courses.
    option(110, '1');
    option(150, '1');
    const hr::MonthFill f2 = hr::prepareMonthFill(*ctx, Y, M);
    db::ZM01D_Rec e = card(104);  // on vacation, own hours so far
    // The flag is set only in the record passed in, not in the table. A blank, which gave 8.00
    // before option 110, now gives 7.00, while '2' keeps the schedule's 8.00.
    for (char own : {' ', '2'}) {
        db::setPosition(e.PAP4, 22, QLatin1Char(own));
        db::DTABEL_Rec s = sheetOf(e);
        hr::PRISKIRIAMEDIENAS(*ctx, f2, {3, 0}, s, e, dayOf(3, 3, "8.00"));
        EXPECT_EQ(hours(s, 3), dec(own == '2' ? "8.00" : "7.00")) << own;
    }
    db::DTABEL_Rec s = sheetOf(card(121));  // the course
    // The same course gave 25 above; with option 150 on, the day shows the schedule's 3.
    hr::PRISKIRIAMEDIENAS(*ctx, f2, {3, 0}, s, card(121), dayOf(3, 3, "8.00"));
    EXPECT_EQ(code(s, 3), 3);
}

TEST_P(MonthDays, AVacationOnAHolidayLeavesTheScheduleForTheNextSheet) {
    const db::ZM01D_Rec away = employee(201, "Atostogauja", 10, 10);
    const db::ZM01D_Rec working = employee(202, "Dirba", 10, 10);
    vacation(201, Y, M, 1, 10, 0);
    const db::DTGRAF_Rec g = dayOf(3, 37, "8.00");
    const hr::MonthFill f = hr::prepareMonthFill(*ctx, Y, M);
    db::DTABEL_Rec a = sheetOf(away), w = sheetOf(working);
    // The one on vacation goes first: had that fill taken the hours from the shared schedule, the
    // second sheet would show 0 and not 8.00.
    hr::PRISKIRIAMEDIENAS(*ctx, f, {}, a, away, g);
    hr::PRISKIRIAMEDIENAS(*ctx, f, {}, w, working, g);
    EXPECT_EQ(code(a, 3), 37);
    EXPECT_EQ(hours(a, 3), dec("0"));
    EXPECT_EQ(code(w, 3), 5);
    EXPECT_EQ(hours(w, 3), dec("8.00"));
}

TEST_P(MonthDays, DaysOfTheRangeAndOfTheEmployment) {
    db::ZM01D_Rec e = employee(301, "Priimtas", 10, 10);
    // DPDAT starts the first position on the 10th; the third is bounded by DPDAT3 and ATDAT3, the
    // 12th and the 20th.
    e.DPDAT = day(Y, M, 10);
    e.DPDAT3 = day(Y, M, 12);
    e.ATDAT3 = day(Y, M, 20);
    rewriteCard(e);
    db::DTGRAF_Rec g = dayOf(3, 3, "8.00");
    g.ROD[30] = 3;  // a 31st day the month does not have
    const hr::MonthFill f = hr::prepareMonthFill(*ctx, Y, M);
    // Fills a sheet whose days all hold the marker 99 and returns one letter a day, so a day left
    // alone (k) can be told from one set to 0 (.). The letter w says only that some other code was
    // written, not which.
    auto filled = [&](int position, hr::DayRange r, bool again) {
        db::DTABEL_Rec s = sheetOf(e, position);
        for (int d = 1; d <= 31; ++d) {
            s.ROD[size_t(d - 1)][0] = 99;
            s.D_O[size_t(d - 1)] = 7;
        }
        if (again) hr::KEICIAMEGRAFIKA(*ctx, f, r, s, e, g);
        else hr::PRISKIRIAMEDIENAS(*ctx, f, r, s, e, g);
        QString days;
        for (int d = 1; d <= 31; ++d)
            days += code(s, d) == 99 ? QLatin1Char('k') : code(s, d) == 0 ? QLatin1Char('.') : QLatin1Char('w');
        return days;
    };
    struct Case {
        int position;
        hr::DayRange range;
        bool again;
        const char* days;  // k kept, . empty, w written
    };
    // An empty range is the whole month, but a start without an end is that single day: {15, 0}
    // writes the 15th only. {29, 31} writes the 29th and 30th and empties the 31st.
    const Case cases[] = {
        // Hired on the 10th: the days before are kept by a fill, emptied by
        // forming again; the 31st of April is empty.
        {1, {}, false, "kkkkkkkkkwwwwwwwwwwwwwwwwwwwww."},
        {1, {}, true, ".........wwwwwwwwwwwwwwwwwwwww."},
        // The third position has its own dates, 12th to 20th.
        {3, {}, false, "kkkkkkkkkkkwwwwwwwwwkkkkkkkkkkk"},
        {1, {15, 0}, true, "kkkkkkkkkkkkkkwkkkkkkkkkkkkkkkk"},
        {1, {15, 19}, false, "kkkkkkkkkkkkkkwwwwwkkkkkkkkkkkk"},
        {1, {29, 31}, true, "kkkkkkkkkkkkkkkkkkkkkkkkkkkkww."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(filled(c.position, c.range, c.again), QString::fromLatin1(c.days))
            << c.position << " " << c.range.from << ".." << c.range.to << (c.again ? " again" : "");
    // The weekend of the schedule is what the written days show.
    db::DTABEL_Rec s = sheetOf(e);
    // 13 April 2024 is a Saturday, and of the month's real days only the 3rd was set by hand.
    hr::KEICIAMEGRAFIKA(*ctx, f, {}, s, e, g);
    EXPECT_EQ(code(s, 13), 36);
    EXPECT_EQ(s.D_O[0], 0);
}

TEST_P(MonthDays, NightHoursAreASecondEvent) {
    db::ZM01D_Rec e = employee(401, "Naktinis", 10, 10);
    db::DTGRAF_Rec g = dayOf(3, 3, "8.00");
    // DV holds the start and end of a shift for each day. The 3rd runs from 22.00 over midnight to
    // 6.00, 8 hours, all of them night hours; the 4th runs from 8.00 to 17.00.
    g.DV[2][0] = dec("22.00");
    g.DV[2][1] = dec("6.00");
    g.DV[3][0] = dec("8.00");
    g.DV[3][1] = dec("17.00");
    for (char on : {'0', '1'}) {
        option(77, on);
        const hr::MonthFill f = hr::prepareMonthFill(*ctx, Y, M);
        db::DTABEL_Rec s = sheetOf(e);
        hr::PRISKIRIAMEDIENAS(*ctx, f, {}, s, e, g);
        EXPECT_EQ(code(s, 3), 3);
        EXPECT_EQ(hours(s, 3), dec("8.00"));
        // The night hours are added beside the worked time and not taken from it: with option 77
        // on, the first event still has code 3 and 8.00, and the second has code 1 and 8.00.
        EXPECT_EQ(code(s, 3, 2), on == '1' ? 1 : 0) << on;
        EXPECT_EQ(hours(s, 3, 2), dec(on == '1' ? "8.00" : "0")) << on;
        EXPECT_EQ(code(s, 4, 2), 0) << "a day shift has no night hours";
    }
}

TEST_P(MonthDays, ThePositionsUnitAndDutiesFromTheOrders) {
    db::ZM01D_Rec e = employee(501, "Perkeltas", 10, 10);
    // The card's own values for the second position, returned when no order applies; for the first
    // the card has 10 and 7.
    e.ST2 = 20;
    e.PAR2 = 8;
    rewriteCard(e);
    order(501, day(2023, 5, 1), 11, 1, "0");                     // hiring into 11
    order(501, day(Y, M, 10), 12, 2);                            // moved to 12 in the month
    order(501, day(Y, M, 12), 13, 3, "2");                       // kind 2 without a date of effect
    order(501, day(Y, M, 15), 14, 4, "1", 2);                    // the second position's
    order(501, day(Y, M, 20), 15, 5, "1", 1, day(Y, M + 1, 2));  // effective next month: stops the walk
    order(501, day(Y, M, 25), 16, 6);                            // not reached
    struct Case {
        int position;
        bool fromOrders;
        int y, m;
        int st, par;
    };
    // For April the walk takes 11, then 12, passes over 13 and the other position's 14, and stops
    // at 15, which leaves 12 and 2. April 2023 is before the first order, so the card's 10 and 7
    // are returned, as they are when orders are not asked for. Position 5 gets the same answer as
    // the first.
    const Case cases[] = {
        {1, false, Y, M, 10, 7}, {1, true, Y, M, 12, 2}, {1, true, 2023, 6, 11, 1},  {1, true, 2023, 4, 10, 7},
        {2, false, Y, M, 20, 8}, {2, true, Y, M, 14, 4}, {2, true, Y, M - 1, 20, 8}, {5, true, Y, M, 12, 2},
    };
    for (const Case& c : cases) {
        const hr::PositionPost p = hr::PASKYR_ANALIZ(*ctx, e, c.position, c.fromOrders, c.y, c.m);
        EXPECT_EQ(p.st, c.st) << c.position << " " << c.fromOrders << " " << c.y << "-" << c.m;
        EXPECT_EQ(p.par, c.par) << c.position << " " << c.fromOrders << " " << c.y << "-" << c.m;
    }
    // An order dated in March that takes effect in April is April's.
    order(501, day(Y, M - 1, 28), 17, 9, "2", 1, day(Y, M, 26));
    // March ends with the hiring order's 11, because the order of 28 March is not yet in effect.
    EXPECT_EQ(hr::PASKYR_ANALIZ(*ctx, e, 1, true, Y, M - 1).st, 11);
    // By May the order of 20 April no longer stops the walk, so 16 is reached. It wins by its
    // order date, 25 April, although 15 and 17 take effect later.
    EXPECT_EQ(hr::PASKYR_ANALIZ(*ctx, e, 1, true, Y, M + 1).st, 16);
}

INSTANTIATE_TEST_SUITE_P(Backends, MonthDays, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

TEST(MonthFillRules, TheOverwriteQuestionAndItsDecision) {
    testing_support::ScriptedSeam seam;
    struct Case {
        int answer;
        bool rewrite;
        int decision;
    };
    // Answers count the buttons from 1. Only the first and the last change the decision for later
    // sheets; 0, which is no button, leaves the sheet as 3 does.
    const Case cases[] = {{1, true, hr::OD_REWRITE_ALL},
                          {2, true, hr::OD_ASK},
                          {3, false, hr::OD_ASK},
                          {4, false, hr::OD_LEAVE_ALL},
                          {0, false, hr::OD_ASK}};
    for (const Case& c : cases) {
        // The decision is both read and changed by overwriteSheet, so each case starts again from
        // OD_ASK.
        int decision = hr::OD_ASK;
        seam.answers = {c.answer};
        seam.shown.clear();
        EXPECT_EQ(hr::overwriteSheet(decision, QStringLiteral("Jonaitis Jonas   ")), c.rewrite) << c.answer;
        EXPECT_EQ(decision, c.decision) << c.answer;
        // A decision made answers the next sheets without a question.
        seam.answers = {2};
        // The waiting answer 2 would mean rewrite, so after "leave all" a second question would
        // give true where false is expected. The count of one message below shows that none was
        // asked.
        if (decision != hr::OD_ASK) {
            EXPECT_EQ(hr::overwriteSheet(decision, QStringLiteral("X")), c.rewrite);
        }
        EXPECT_EQ(seam.shown.size(), 1u) << c.answer;
    }
    ASSERT_FALSE(seam.shown.empty());
    // The list is cleared for each case, so this is the message of the last one. The name went in
    // with trailing spaces and must appear without them.
    const ui::MessageRequest& m = seam.shown.front();
    EXPECT_EQ(m.text, QStringLiteral("Šiam darbuotojui Jonaitis Jonas jau sukurtas darbo laiko apskaitos "
                                     "žurnalas!||                Ar perašyti žurnalą iš naujo ar palikti?"));
    EXPECT_EQ(m.labels.join(QLatin1Char('|')), QStringLiteral("P&errašyti visus|&Perrašyti|P&alikti|Palikti visus"));
    // The third button leaves the sheet, so the default does not overwrite anything.
    EXPECT_EQ(m.defaultButton, 3);
    // With two buttons 2 means leave, while in the question above it means rewrite. The answers
    // are used up in order.
    seam.answers = {1, 2};
    EXPECT_TRUE(hr::rewriteOneSheet(QStringLiteral("A")));
    EXPECT_FALSE(hr::rewriteOneSheet(QStringLiteral("A")));
    EXPECT_EQ(seam.shown.back().labels.join(QLatin1Char('|')), QStringLiteral("&Perrašyti|P&alikti"));
}

TEST(MonthFillRules, TheDayField) {
    // A null text means that only the value is checked in that row. Day 0 stays 0 and reads as the
    // whole month.
    struct Case {
        int y, m, d, value;
        const char* text;
    };
    const Case cases[] = {{2024, 4, 31, 30, nullptr},
                          {2024, 4, 30, 30, nullptr},
                          {2024, 2, 30, 29, nullptr},
                          {2023, 2, 31, 30, nullptr},
                          {2024, 4, 0, 0, "Visas mėnuo"}};
    for (const Case& c : cases) {
        EXPECT_EQ(hr::dayFieldValue(c.y, c.m, c.d), c.value) << c.y << "-" << c.m << "-" << c.d;
        if (c.text) {
            EXPECT_EQ(hr::dayFieldText(c.y, c.m, c.d), QString::fromUtf8(c.text));
        }
    }
    EXPECT_EQ(hr::dayFieldText(2024, 4, 3), hr::D_PAV(2024, 4, 3, 1).trimmed());
    // Without this check the comparison above would also pass if both texts were empty.
    EXPECT_FALSE(hr::dayFieldText(2024, 4, 3).isEmpty());
}
