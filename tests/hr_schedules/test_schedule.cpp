// The working-time codes, the schedule filters, the seeding of list 139 and
// the schedule record's computations on a small company, on both backends.
#include "hr/core/state.h"
#include "hr/schedules/day_times.h"
#include "hr/schedules/hours.h"
#include "hr/schedules/schedule.h"
#include "schedules_fixture.h"

using namespace sched_test;

namespace {

std::string u8(const QString& s) { return s.toStdString(); }

// ---------------------------------------------------------------- codes and filters

TEST(CodeClasses, FixedSets) {
    const struct {
        int cls, code, in;
    } cases[] = {
        {1, 37, 1}, {2, 37, 0}, {1, 41, 0}, {4, 3, 0},  {0, 3, 0},  {1, 1, 1},  {1, 40, 1}, {1, 4, 0},
        {2, 13, 1}, {2, 16, 1}, {2, 31, 1}, {3, 25, 1}, {3, 39, 1}, {3, 16, 0}, {1, 0, 0},  {2, 97, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(hr::PAV_TAB_TIK(c.cls, c.code), c.in) << c.cls << "/" << c.code;
    // Every code of 1 to 41 but 41 is in exactly one class.
    for (int code = 1; code <= 41; ++code) {
        const int n = hr::PAV_TAB_TIK(1, code) + hr::PAV_TAB_TIK(2, code) + hr::PAV_TAB_TIK(3, code);
        EXPECT_EQ(n, code == 41 ? 0 : 1) << code;
    }
}

TEST_P(Schedules, SeededNamesEndWithTheirCode) {
    EXPECT_EQ(u8(hr::seededName(1, QStringLiteral("DN-Darbas naktį."))), "DN-Darbas naktį." + std::string(17, ' ') + "1");
    EXPECT_EQ(u8(hr::seededName(99, QStringLiteral("VŠ-Viršvalandžiai švenčių dienomis"))),
              "VŠ-Viršvalandžiai švenčių dienomis9");
    EXPECT_EQ(u8(hr::seededName(7, QString())), std::string(33, ' ') + "7");
    auto& p = ctx->table<db::PAVAD>();
    auto name = [&](int list, int code) {
        p.clear();
        p.rec.ZNR = uint8_t(list);
        p.rec.KOD = int16_t(code);
        return p.get(db::PAVAD::NR_KEY) ? p.rec.PAV.str() : QStringLiteral("<none>");
    };
    EXPECT_EQ(u8(name(139, 1)), "DN-Darbas naktį." + std::string(17, ' ') + "1");
    EXPECT_EQ(u8(name(139, 36).left(2)), "P ");
    EXPECT_EQ(u8(name(139, 42)), "<none>");
    // Seeding again replaces the name; a blank name leaves it alone.
    hr::ATN_PAVAD(*ctx, 139, 36, QStringLiteral("P -Poilsis"));
    EXPECT_EQ(u8(name(139, 36)), u8(hr::seededName(36, QStringLiteral("P -Poilsis"))));
    hr::ATN_PAVAD(*ctx, 139, 36, QStringLiteral("   "));
    EXPECT_EQ(u8(name(139, 36)), u8(hr::seededName(36, QStringLiteral("P -Poilsis"))));
    hr::ATN_PAVAD(*ctx, 139, 36, QStringLiteral("P -Poilsis"));
    EXPECT_EQ(u8(name(139, 36)), u8(hr::seededName(36, QStringLiteral("P -Poilsis"))));
    // A blank name adds the entry all the same; any list will do.
    hr::ATN_PAVAD(*ctx, 77, 4, QString());
    EXPECT_EQ(u8(name(77, 4)), std::string(33, ' ') + "4");
    // The code's mark of every seeded code is the first two characters.
    EXPECT_EQ(u8(hr::codeText(*ctx, 16)), "A ");
    EXPECT_EQ(u8(hr::codeText(*ctx, 3)), "FD");
    EXPECT_EQ(u8(hr::codeText(*ctx, 55)), "");
}

TEST_P(Schedules, UnitAndCollectiveFilter) {
    auto& g = ctx->table<db::DTGRAF>();
    auto passes = [&](int kind, int owner, const char* unit, const char* coll) {
        g.clear();
        g.rec.POZ = uint8_t(kind);
        g.rec.NN = int16_t(owner);
        return hr::GRA_FILT(*ctx, QString::fromLatin1(unit), QString::fromLatin1(coll));
    };
    // Unit 5, no collective.
    EXPECT_EQ(passes(2, 1, "5", "0"), 1);  // employee 1 is in unit 5
    EXPECT_EQ(ctx->table<db::ZM01D>().rec.TN, 1);
    EXPECT_EQ(passes(2, 2, "5", "0"), 0);
    EXPECT_EQ(passes(1, 5, "5", "0"), 1);
    EXPECT_EQ(passes(1, 6, "5", ""), 0);
    EXPECT_EQ(passes(3, 2, "5", "0"), 1);
    EXPECT_EQ(passes(0, 0, "5", "0"), 1);
    EXPECT_EQ(passes(4, 1, "5", "0"), 1);
    // Collective 2.
    EXPECT_EQ(passes(3, 2, "0", "2"), 1);
    EXPECT_EQ(passes(3, 1, "0", "2"), 0);
    EXPECT_EQ(passes(2, 2, "", "2"), 1);
    EXPECT_EQ(passes(2, 2, "6", "2"), 1);
    EXPECT_EQ(passes(2, 2, "5", "2"), 0);
    // A staff number that no longer exists passes only without filters.
    EXPECT_EQ(passes(2, 99, "0", "0"), 1);
    EXPECT_EQ(passes(2, 99, "5", "0"), 0);
    EXPECT_EQ(passes(2, 99, "0", "1"), 0);
}

TEST_P(Schedules, OwnerNameFragment) {
    auto& g = ctx->table<db::DTGRAF>();
    auto at = [&](int kind, int owner, const char* comment, const char* frag) {
        g.clear();
        g.rec.POZ = uint8_t(kind);
        g.rec.NN = int16_t(owner);
        g.rec.KOM = QString::fromUtf8(comment);
        hr::state().GRAF_FRAG = QString::fromUtf8(frag);
        return hr::GRAF_F1(*ctx);
    };
    EXPECT_EQ(at(1, 5, "", "pet"), 1);
    EXPECT_EQ(at(1, 5, "", "PET  "), 1);
    EXPECT_GT(at(1, 6, "", "pet"), 1);
    EXPECT_EQ(at(1, 1, "", "pet"), 0);
    EXPECT_EQ(at(1, 1, "", "   "), 1);
    EXPECT_EQ(at(2, 2, "", "baranausk"), 1);
    EXPECT_EQ(at(2, 2, "", "ONA"), 15);
    EXPECT_EQ(at(3, 2, "", "pam"), 1);
    EXPECT_EQ(at(4, 1, "", "sand"), 1);
    EXPECT_EQ(at(0, 0, "Įmonės grafikas", "įmon"), 1);  // found by its comment
    EXPECT_EQ(at(0, 0, "Įmonės grafikas", "graf"), 8);
    EXPECT_EQ(at(2, 99, "", "a"), 0);
}

// ---------------------------------------------------------------- the calendar

TEST(Calendar, CellsOfTheMonth) {
    // March 2015 starts on a Sunday and has 31 days: cells 7 to 37.
    EXPECT_EQ(hr::cellOfDay(2015, 3, 1), 7);
    EXPECT_EQ(hr::cellOfDay(2015, 3, 31), 37);
    EXPECT_EQ(hr::isoWeekday(2015, 3, 31), 2);  // a Tuesday
    EXPECT_EQ(hr::dayOfCell(2015, 3, 6), 0);
    EXPECT_EQ(hr::dayOfCell(2015, 3, 7), 1);
    EXPECT_EQ(hr::dayOfCell(2015, 3, 38), 0);
    EXPECT_EQ(hr::dayOfCell(2024, 2, 32), 29);  // leap February from a Thursday (cell 4)
    EXPECT_EQ(hr::dayOfCell(2024, 2, 33), 0);
    EXPECT_EQ(hr::daysInMonth(2023, 2), 28);
}

TEST_P(Schedules, EmptyMonthWeekdayLengthsRefreshAndTotal) {
    db::DTGRAF_Rec r;
    r.METAI = 2024;
    r.MENUO = 6;  // 1 June 2024 a Saturday; 2 June Tėvo diena, 24 June Joninės (a Monday)
    r.DST = 5;
    r.DDT[0] = dec("7.00");
    hr::MonthDays m = hr::emptyMonth(*ctx, r);
    EXPECT_TRUE(r.DDT[0].value().isZero());
    for (int d = 1; d <= 30; ++d) {
        const int w = hr::isoWeekday(2024, 6, d);
        const int want = d == 2 || d == 24 ? 37 : (w >= 6 ? 36 : 0);
        EXPECT_EQ(m.code[size_t(d - 1)], want) << d;
    }
    // A six-day week rests on Sundays only; a holiday on a Sunday keeps 37.
    r.DST = 6;
    r.MENUO = 11;  // 1 November 2026 a Sunday
    r.METAI = 2026;
    hr::MonthDays nov = hr::emptyMonth(*ctx, r);
    EXPECT_EQ(nov.code[0], 37);
    EXPECT_EQ(nov.code[1], 37);  // Vėlinės
    EXPECT_EQ(nov.code[6], 0);   // Saturday 7th
    EXPECT_EQ(nov.code[7], 36);  // Sunday 8th

    // Monday 8.00: every Monday but the holiday gets code 3 and 8.00.
    hr::applyWeekdayLength(m, 1, dec("8.00"));
    for (int d : {3, 10, 17}) {
        EXPECT_EQ(m.code[size_t(d - 1)], 3) << d;
        EXPECT_EQ(m.hours[size_t(d - 1)], dec("8")) << d;
    }
    EXPECT_EQ(m.code[23], 37);
    EXPECT_TRUE(m.hours[23].isZero());
    EXPECT_EQ(u8(hr::monthTotalText(m)), "24:00");
    // Back to 0: code 0 and no hours, not a rest day.
    hr::applyWeekdayLength(m, 1, st::Decimal(0, 2));
    EXPECT_EQ(m.code[2], 0);
    EXPECT_TRUE(m.hours[2].isZero());
    EXPECT_EQ(u8(hr::monthTotalText(m)), "0:00");
    // A Saturday length overwrites the rest days.
    hr::applyWeekdayLength(m, 6, dec("4.00"));
    EXPECT_EQ(m.code[0], 3);

    // Hours on a day without a code: code 3 at the refresh.  Hours on codes
    // 36 and 37 count, hours on classes 2 and 3 do not.
    hr::MonthDays t;
    t.year = 2024;
    t.month = 6;
    t.hours[3] = dec("7.30");
    hr::refreshMonth(t);
    EXPECT_EQ(t.code[3], 3);
    t.code[4] = 36, t.hours[4] = dec("7.45");
    t.code[5] = 37, t.hours[5] = dec("1.00");
    t.code[6] = 13, t.hours[6] = dec("8.00");
    t.code[7] = 16, t.hours[7] = dec("8.00");
    t.code[8] = 25, t.hours[8] = dec("8.00");
    EXPECT_EQ(u8(hr::monthTotalText(t)), "16:15");
    EXPECT_EQ(u8(hr::weekdayLengthText(dec("8.30"))), "8 val. 30 min.");
    EXPECT_EQ(u8(hr::weekdayLengthText(st::Decimal(0, 2))), "");
}

TEST(Calendar, ReplacementAndStoring) {
    hr::MonthDays m;
    m.year = 2024, m.month = 4;  // 30 days
    m.code[0] = 36, m.code[1] = 0, m.code[2] = 36, m.code[3] = 3;
    m.hours[3] = dec("8");
    hr::replaceCode(m, 0, 3);  // every day without a code
    EXPECT_EQ(m.code[1], 3);
    EXPECT_EQ(m.code[29], 3);
    EXPECT_EQ(m.code[0], 36);
    hr::replaceCode(m, 36, 0);  // a new code of 0 changes nothing
    EXPECT_EQ(m.code[0], 36);
    hr::replaceCode(m, 36, 16);
    EXPECT_EQ(m.code[0], 16);
    EXPECT_TRUE(m.hours[0].isZero());  // hours stay
    db::DTGRAF_Rec r;
    r.ROD[30] = 99;
    hr::storeMonth(m, r);
    EXPECT_EQ(r.ROD[0], 16);
    EXPECT_EQ(r.VAL[3].value(), dec("8"));
    EXPECT_EQ(r.ROD[30], 99);  // day 31 of a 30-day month keeps what it held
}

TEST(Calendar, TextsPositionsAndSizes) {
    db::DTGRAF_Rec r;
    hr::joinTexts(r, QStringLiteral("nuo 8:00 iki 18:20"), QStringLiteral("15:30 - 16:00"));
    EXPECT_EQ(u8(r.PAP4.str()), "nuo 8:00 iki 18:20 15:30 - 16:00");
    EXPECT_EQ(u8(hr::spanText(r)), "nuo 8:00 iki 18:20");
    EXPECT_EQ(u8(hr::lunchText(r)), "15:30 - 16:00");
    hr::joinTexts(r, QStringLiteral("a very long span of twenty-five"), QStringLiteral("0123456789ABCDEFG"));
    EXPECT_EQ(u8(hr::spanText(r)), "a very long span of");
    EXPECT_EQ(u8(hr::lunchText(r)), "0123456789ABCDE");
    EXPECT_EQ(r.PAP4.data()[34], ' ');  // character 35 stays blank
    EXPECT_EQ(hr::defaultPositionNumber(2010, 12), 0);
    EXPECT_EQ(hr::defaultPositionNumber(2011, 1), 1);
    db::ZM01D_Rec z;
    z.ETATAS = dec("1");
    z.ETATAS2 = dec("0.5");
    z.ETATAS3 = dec("0.25");
    z.ETATAS4 = dec("0.75");
    EXPECT_EQ(hr::positionSize(z, 0), dec("1"));
    EXPECT_EQ(hr::positionSize(z, 1), dec("1"));
    EXPECT_EQ(hr::positionSize(z, 2), dec("0.5"));
    EXPECT_EQ(hr::positionSize(z, 3), dec("0.25"));
    EXPECT_EQ(hr::positionSize(z, 4), dec("0.75"));
}

// ---------------------------------------------------------------- checks

TEST_P(Schedules, DayCheckCoversEveryDay) {
    db::DTGRAF_Rec r;
    r.METAI = 2024, r.MENUO = 6, r.DST = 5;
    hr::MonthDays m = hr::emptyMonth(*ctx, r);
    EXPECT_FALSE(hr::dayCheck(*ctx, r, m));
    // A class-2 code on a working day without hours.
    m.code[3] = 16;
    auto f = hr::dayCheck(*ctx, r, m);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->day, 4);
    EXPECT_EQ(u8(f->text), "Yra klaida dienoje:4");
    m.hours[3] = dec("8");
    EXPECT_FALSE(hr::dayCheck(*ctx, r, m));
    // The same code on a Saturday or a holiday needs no hours.
    m.code[0] = 16;
    m.code[23] = 13;
    EXPECT_FALSE(hr::dayCheck(*ctx, r, m));
    // Invalid hours on a day that has a code.
    m.code[9] = 3;
    m.hours[9] = dec("8.75");
    f = hr::dayCheck(*ctx, r, m);
    ASSERT_TRUE(f);
    EXPECT_EQ(u8(f->text), "Yra klaida dienoje:10| Neteisingai nurodytas laikas!");
}

TEST_P(Schedules, DuplicatesAndTheCompanySchedule) {
    EXPECT_FALSE(hr::companyScheduleExists(*ctx, 2015, 3));
    schedule(1, 0, 2015, 3, 0, 1);
    schedule(2, 2, 2015, 3, 1, 1, "1");
    schedule(3, 0, 2010, 5, 0, 0);
    EXPECT_TRUE(hr::companyScheduleExists(*ctx, 2015, 3));
    EXPECT_TRUE(hr::companyScheduleExists(*ctx, 2010, 5));  // position 0 before 2011
    EXPECT_FALSE(hr::companyScheduleExists(*ctx, 2015, 4));
    db::DTGRAF_Rec r;
    r.NR = 9, r.POZ = 2, r.METAI = 2015, r.MENUO = 3, r.NN = 1, r.ETAT_NR = 1, r.ETATAS = dec("1");
    EXPECT_TRUE(hr::duplicateSchedule(*ctx, r));
    r.ETATAS = dec("0.5");
    EXPECT_FALSE(hr::duplicateSchedule(*ctx, r));
    r.ETATAS = dec("1"), r.ETAT_NR = 2;
    EXPECT_FALSE(hr::duplicateSchedule(*ctx, r));
    r.ETAT_NR = 1, r.NR = 2;  // the schedule itself
    EXPECT_FALSE(hr::duplicateSchedule(*ctx, r));
}

TEST_P(Schedules, RuleSetRefusals) {
    db::DTGRAF_Rec r;
    r.POZ = 1, r.NN = 6;
    EXPECT_EQ(hr::ruleRefusal(*ctx, r), QString());  // no rule set
    app::mem().GLO_TAISRINK = 3;
    rule(3, 4, "5");
    rule(3, 5, "2");
    EXPECT_EQ(u8(hr::ruleRefusal(*ctx, r)),
              "Jums negalima dirbti su šiuo grafiku, nes pagal vartotojo aprašytą taisyklių rinkinį jums negalima "
              "dirbti su šiuo padaliniu.");
    r.NN = 5;
    EXPECT_EQ(hr::ruleRefusal(*ctx, r), QString());
    r.POZ = 3, r.NN = 1;
    EXPECT_EQ(u8(hr::ruleRefusal(*ctx, r)),
              "Jums negalima dirbti su šiuo grafiku, nes pagal vartotojo aprašytą taisyklių rinkinį jums negalima "
              "dirbti su šiuo Kolektyvu.");
    r.POZ = 2, r.NN = 2;  // employee 2: unit 6, collective 2
    EXPECT_EQ(u8(hr::ruleRefusal(*ctx, r)),
              "Jums negalima dirbti su šiuo darbuotojo grafiku, nes pagal vartotojo aprašytą taisyklių rinkinį jums "
              "negalima dirbti su šiuo padaliniu.");
    r.NN = 1;
    EXPECT_EQ(hr::ruleRefusal(*ctx, r), QString());
    // Work groups by collective: the employee's collective is tested.
    auto& z = ctx->table<db::ZIM14>();
    z.rec.STR_POZ.data()[28] = '1';
    r.NN = 2;
    EXPECT_EQ(hr::ruleRefusal(*ctx, r), QString());
    r.NN = 1;
    EXPECT_EQ(u8(hr::ruleRefusal(*ctx, r)),
              "Jums negalima dirbti su šiuo darbuotojo grafiku, nes pagal vartotojo aprašytą taisyklių rinkinį jums "
              "negalima dirbti su šiuo Kolektyvu.");
    z.rec.STR_POZ.data()[28] = ' ';
    r.POZ = 0, r.NN = 0;
    EXPECT_EQ(hr::ruleRefusal(*ctx, r), QString());
    r.POZ = 4, r.NN = 7;
    EXPECT_EQ(hr::ruleRefusal(*ctx, r), QString());
}

TEST_P(Schedules, UsedScheduleNamesTheTimesheet) {
    EXPECT_FALSE(hr::timesheetOf(*ctx, 4));
    auto& t = ctx->table<db::DTABEL>();
    t.clear();
    t.rec.DGRNN = 4;
    t.rec.PVT = QStringLiteral("Adomaitis Jonas");
    t.rec.TN = 1;
    t.rec.METAI = 2015;
    t.rec.MENUO = 3;
    t.rec.ETAT_NR = 1;
    ASSERT_TRUE(t.add());
    auto row = hr::timesheetOf(*ctx, 4);
    ASSERT_TRUE(row);
    const std::string text = u8(hr::usedScheduleText(*row));
    EXPECT_NE(text.find("||  Darbuotojo: Adomaitis Jonas žiniaraštis (data 2015m. 3mėn.) užpildytas pagal šį grafiką. "),
              std::string::npos)
        << text;
}

// ---------------------------------------------------------------- copying and breaks

TEST_P(Schedules, CopyTakesEverythingButTheNumberAndAddsTheBreaks) {
    schedule(4, 2, 2015, 3, 1, 0, "1");
    pause(4, 2, "10.00", "10.15");
    pause(4, 2, "12.00", "12.30");
    auto& g = ctx->table<db::DTGRAF>();
    g.clear();
    g.rec.NR = 4;
    ASSERT_TRUE(g.get(db::DTGRAF::NE_KEY));
    g.rec.ROD[1] = 3;
    g.rec.VAL[1] = dec("8.30");
    g.rec.KOM = QStringLiteral("Kopija");
    hr::COP_DTGRAF() = g.rec;
    EXPECT_TRUE(hr::copyPending());
    db::DTGRAF_Rec r;
    r.NR = 7;
    r.METAI = 2015, r.MENUO = 3;
    hr::takeCopy(*ctx, r, 2015);
    EXPECT_FALSE(hr::copyPending());
    EXPECT_EQ(r.NR, 7);
    EXPECT_EQ(r.POZ, 2);
    EXPECT_EQ(r.NN, 1);
    EXPECT_EQ(r.ETAT_NR, 1);  // a copy of position 0 into a month after 2010
    EXPECT_EQ(u8(r.KOM.str()), "Kopija");
    EXPECT_EQ(r.VAL[1].value(), dec("8.30"));
    EXPECT_EQ(hr::dayBreaks(*ctx, 7, 2).size(), 2u);
    EXPECT_EQ(hr::dayBreaks(*ctx, 4, 2).size(), 2u);  // the source keeps its own
    // The copied days laid out on another month.
    hr::MonthDays m = hr::copiedMonth(r, 2015, 4);
    EXPECT_EQ(m.code[1], 3);
    EXPECT_EQ(m.days(), 30);
    // Removing the new schedule's breaks leaves the source's.
    EXPECT_TRUE(hr::removeBreaks(*ctx, 7));
    EXPECT_TRUE(hr::dayBreaks(*ctx, 7, 2).empty());
    bool failed = true;
    EXPECT_EQ(hr::dayBreaks(*ctx, 4, 2, &failed).size(), 2u);
    EXPECT_FALSE(failed);
    // A read that a table error stops is told apart from the day's end.
    ctx->table<db::DTPERTR>().close();
    EXPECT_TRUE(hr::dayBreaks(*ctx, 4, 2, &failed).empty());
    EXPECT_TRUE(failed);
    EXPECT_TRUE(ctx->table<db::DTPERTR>().open());
}

TEST_P(Schedules, DaySettingsSpreadToAllDaysOrARange) {
    schedule(5, 0, 2024, 7, 0);
    pause(5, 5, "10.00", "10.15");
    pause(5, 5, "12.00", "12.30");
    pause(5, 6, "10.00", "10.10");
    auto& g = ctx->table<db::DTGRAF>();
    g.clear();
    g.rec.NR = 5;
    ASSERT_TRUE(g.get(db::DTGRAF::NE_KEY));
    db::DTGRAF_Rec r = g.rec;
    hr::DayTimes t;
    t.interval = {dec("8.00"), dec("17.00"), st::Decimal(0, 2), st::Decimal(0, 2)};
    t.pause = {dec("12.00"), dec("13.00")};
    t.object = 1;
    hr::spreadDay(*ctx, r, t, 5, 1, 31);
    for (int d = 1; d <= 31; ++d) {
        const hr::DayTimes k = hr::dayTimes(r, d);
        EXPECT_EQ(k.interval[1], dec("17")) << d;
        EXPECT_EQ(k.object, 1) << d;
        const auto b = hr::dayBreaks(*ctx, 5, d);
        ASSERT_EQ(b.size(), 2u) << d;
        EXPECT_EQ(b[0].PERTR_PR.value(), dec("10")) << d;
        EXPECT_EQ(b[0].PERTR_PAB.value(), d == 6 ? dec("10.10") : dec("10.15")) << d;
        EXPECT_EQ(b[1].PERTR_PR.value(), dec("12")) << d;
    }
    // A range 10 to 15 from day 5 of another schedule; day 5 keeps its own.
    schedule(6, 1, 2024, 7, 5);
    pause(6, 5, "9.00", "9.10");
    db::DTGRAF_Rec s;
    s.NR = 6, s.METAI = 2024, s.MENUO = 7;
    hr::spreadDay(*ctx, s, t, 5, 10, 15);
    EXPECT_TRUE(hr::dayTimes(s, 5).interval[0].isZero());
    EXPECT_EQ(hr::dayTimes(s, 10).interval[0], dec("8"));
    EXPECT_EQ(hr::dayTimes(s, 15).interval[0], dec("8"));
    EXPECT_TRUE(hr::dayTimes(s, 16).interval[0].isZero());
    EXPECT_EQ(hr::dayBreaks(*ctx, 6, 12).size(), 1u);
    EXPECT_TRUE(hr::dayBreaks(*ctx, 6, 16).empty());
    // First after last: nothing.
    db::DTGRAF_Rec u;
    u.NR = 6, u.METAI = 2024, u.MENUO = 7;
    hr::spreadDay(*ctx, u, t, 5, 20, 10);
    EXPECT_TRUE(hr::dayTimes(u, 20).interval[0].isZero());
    EXPECT_TRUE(hr::dayBreaks(*ctx, 6, 20).empty());
    EXPECT_EQ(hr::withinBounds(40, 1, 31), 31);
    EXPECT_EQ(hr::withinBounds(0, 1, 31), 1);
}

// What the day window refuses, the spread refuses whole: nothing is stored
// and no break is copied.
TEST_P(Schedules, ASpreadOfValuesTheWindowRefusesWritesNothing) {
    schedule(8, 0, 2024, 6, 0);
    pause(8, 5, "10.00", "10.15");
    hr::DayTimes good;
    good.interval = {dec("8.00"), dec("17.00"), st::Decimal(0, 2), st::Decimal(0, 2)};
    const struct {
        const char* what;
        int first, last;
        std::function<void(hr::DayTimes&)> spoil;
        const char* text;  // the message box, or nullptr for message 2008
    } cases[] = {
        {"day 31 of June", 1, 31, {}, "Mėnesyje nėra 31 dienos!"},
        {"day 0", 0, 3, {}, "Mėnesyje nėra 0 dienos!"},
        {"an interval of 8.75", 1, 3, [](hr::DayTimes& t) { t.interval[0] = dec("8.75"); }, "Valanda turi tik 60 minučių!"},
        {"a pause of 25.00", 1, 3, [](hr::DayTimes& t) { t.pause[1] = dec("25.00"); }, "Per ilgas darbo laikas!"},
        {"a negative interval", 1, 3, [](hr::DayTimes& t) { t.interval[1] = dec("-1.00"); },
         "Darbo laikas negali būti neigiamas!"},
        {"an unknown object", 1, 3, [](hr::DayTimes& t) { t.object = 99; }, nullptr},
    };
    for (const auto& c : cases) {
        db::DTGRAF_Rec r;
        r.NR = 8, r.METAI = 2024, r.MENUO = 6;
        const db::DTGRAF_Rec before = r;
        hr::DayTimes t = good;
        if (c.spoil) c.spoil(t);
        seam.shown.clear();
        presenter.timers.clear();
        EXPECT_FALSE(hr::spreadDay(*ctx, r, t, 5, c.first, c.last)) << c.what;
        EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0) << c.what;
        for (int d = 1; d <= 30; ++d) EXPECT_EQ(hr::dayBreaks(*ctx, 8, d).size(), d == 5 ? 1u : 0u) << c.what << d;
        if (c.text) {
            ASSERT_EQ(seam.shown.size(), 1u) << c.what;
            EXPECT_EQ(seam.shown[0].text, QString::fromUtf8(c.text)) << c.what;
        } else {
            ASSERT_EQ(presenter.timers.size(), 1u) << c.what;
            EXPECT_EQ(presenter.timers[0].heading, QStringLiteral("Klaida # 2008")) << c.what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, Schedules, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
