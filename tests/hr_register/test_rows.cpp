// The row rules of the card's lists: durations without holidays, position
// marks, numbers with series, the texts of stored codes and the date marks.
#include "fixture.h"
#include "forms/form_core.h"
#include "hr/register/card_rows.h"
#include "ui/checkopen.h"

using namespace reg_test;

namespace {

// Gives these tests a suite of their own over the register's fixture, so that the instantiation
// below can run them once for each backend.
class Rows : public Register {};

// Builds a leave with both dates counted. The cut date goes into ND, where 0 stands for a leave
// that was not interrupted.
db::ATOST_Rec vacation(int32_t from, int32_t to, int type, int32_t cut = 0) {
    db::ATOST_Rec r{};
    r.APR = from;
    r.APB = to;
    r.TIPAS = int16_t(type);
    r.ND = cut;
    return r;
}

}  // namespace

TEST_P(Rows, DurationsLeaveOutHolidaysOfAnnualTypesAndOfEverySchedule) {
    ui::TableUse use(ctx->table<db::SVENTINES>());
    // The ten days lose the holiday for types 0 and 1, giving 9, and keep it for types 2 and 3.
    // The day of interruption still counts: cut on 5 July the leave has 5 days, cut on 7 July it
    // has 7 less the holiday, 6.
    const int32_t a = day(2024, 7, 1), b = day(2024, 7, 10);  // 6 July inside
    struct Case {
        int type;
        int32_t cut;
        int days;
    } cases[] = {
        {0, 0, 9},     {1, 0, 9}, {2, 0, 10}, {3, 0, 10}, {0, a + 4, 5},  // interrupted on its fifth day, before the holiday
        {0, a + 6, 6},                                                    // interrupted after the holiday
    };
    for (const Case& c : cases) EXPECT_EQ(hr::reg::TRUKME(*ctx, vacation(a, b, c.type, c.cut)), c.days) << c.type << " " << c.cut;
    db::ATGRAF_Rec g{};
    g.ATPRAD = a;
    g.ATPAB = b;
    // A schedule row carries no type to choose by, so the same ten days give 9.
    EXPECT_EQ(hr::reg::KAL_DIEN(*ctx, g), 9);
}

TEST(RowTexts, CodesNumbersAndMarks) {
    // The series loses its trailing blanks before the hyphen, and an empty series brings no
    // hyphen.
    EXPECT_EQ(hr::reg::numberWithSeries(QStringLiteral("A  "), QStringLiteral("15")), QStringLiteral("A-15"));
    EXPECT_EQ(hr::reg::numberWithSeries(QString(), QStringLiteral("15")), QStringLiteral("15"));
    // The longer names come out cut at 13 characters. The codes 6 and -1 have no name and give an
    // empty text.
    const std::pair<int, const char*> contracts[] = {{0, "Neterminuota"},  {3, "Sezoninė"}, {4, "Dėl papildomo"},
                                                     {5, "Antraeilių pa"}, {6, ""},         {-1, ""}};
    for (auto [t, text] : contracts) EXPECT_EQ(hr::reg::SUT_T_(t), QString::fromUtf8(text)) << t;
    EXPECT_EQ(hr::reg::PRI_(QStringLiteral("0")), QStringLiteral("+"));
    EXPECT_EQ(hr::reg::PRI_(QStringLiteral("1")), QStringLiteral("P"));
    EXPECT_EQ(hr::reg::PRI_(QStringLiteral("2")), QStringLiteral("-"));
    EXPECT_EQ(hr::reg::BL_TIPAS(3), QStringLiteral("Liga (nėš. ir gim.)"));
    EXPECT_EQ(hr::reg::BL_TIPAS(4), QString());
    EXPECT_EQ(hr::reg::GIM_RYS(QStringLiteral("5")), QStringLiteral("Partneris (-ė)"));
    EXPECT_EQ(hr::reg::GIM_RYS(QStringLiteral(" ")), QString());
    EXPECT_EQ(hr::reg::GIM_RYS(QStringLiteral("9")), QString());
    EXPECT_TRUE(hr::reg::isChild(QStringLiteral("4")));
    EXPECT_FALSE(hr::reg::isChild(QStringLiteral("5")));
    EXPECT_EQ(hr::reg::KOR_R_F1(QStringLiteral("7")), QStringLiteral("profesinis"));
    EXPECT_EQ(hr::reg::KOR_R_F1(QStringLiteral("8")), QString());
    EXPECT_EQ(hr::reg::KOR_R_F1(QString()), QString());
    EXPECT_EQ(hr::reg::KOR_R_F2(QStringLiteral("4")), QStringLiteral("našlys (-ė)"));
    EXPECT_EQ(hr::reg::KOR_R_F4(QStringLiteral("N")), QStringLiteral("netinkamas"));

    db::ATOST_Rec r{};
    // An end of 90 before the start of 100 is red. With the end at 110, the interruption on 95
    // lies before the start and gives orange. An ND of 0 is no interruption, so it gives no mark
    // although it is below 100.
    r.APR = 100;
    r.APB = 90;
    EXPECT_EQ(hr::reg::vacationDatesMark(r), hr::reg::DateMark::Red);
    r.APB = 110;
    r.ND = 95;
    EXPECT_EQ(hr::reg::vacationDatesMark(r), hr::reg::DateMark::Orange);
    r.ND = 0;
    EXPECT_EQ(hr::reg::vacationDatesMark(r), hr::reg::DateMark::None);
    r.LT0 = 200;
    r.LT = 150;
    EXPECT_EQ(hr::reg::workingYearMark(r), hr::reg::DateMark::Red);
    EXPECT_EQ(fm::dateText(st::dayNumber(2024, 3, 5), QStringLiteral("@d10-b")), QStringLiteral("2024-03-05"));
    EXPECT_EQ(fm::dateText(0, QStringLiteral("@d10.b")), QString());
}

INSTANTIATE_TEST_SUITE_P(Backends, Rows, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

#include "hr/register/balances.h"

TEST(Balances, TheWorkingYearAndTheDaysAccruingToItsEnd) {
    db::ZM01D_Rec r{};
    r.DPDAT = st::dayNumber(2015, 3, 15);
    r.PRAT_DATA = st::dayNumber(2024, 10, 1);
    r.PRAT_LIK = st::Decimal(10);
    // The working year a balance date falls in (hired on 15 March 2015).
    struct Year {
        int32_t date;
        bool option91;
        int32_t from, to;
    };
    // A year runs from one anniversary to the next, and its end is the day the following year
    // starts. The option steps one whole year back: for 1 October 2024 the year ends on 15 March
    // 2024.
    const Year years[] = {
        {st::dayNumber(2024, 10, 1), false, st::dayNumber(2024, 3, 15), st::dayNumber(2025, 3, 15)},
        {st::dayNumber(2024, 10, 1), true, st::dayNumber(2023, 3, 15), st::dayNumber(2024, 3, 15)},
        {st::dayNumber(2024, 3, 15), false, st::dayNumber(2024, 3, 15),
         st::dayNumber(2025, 3, 15)},  // the anniversary starts the new year
        {st::dayNumber(2024, 3, 14), false, st::dayNumber(2023, 3, 15), st::dayNumber(2024, 3, 15)},
    };
    for (const Year& k : years) {
        const auto y = hr::reg::workingYear(r.DPDAT, k.date, k.option91);
        EXPECT_EQ(y.first, k.from) << st::dateOfDay(k.date).toString(Qt::ISODate).toStdString() << " " << k.option91;
        EXPECT_EQ(y.second, k.to) << st::dateOfDay(k.date).toString(Qt::ISODate).toStdString() << " " << k.option91;
    }
    // Until the vacation computations plug in, the total is the balance.
    hr::reg::VacationEntitlementHook& h = hr::reg::vacationEntitlementHook();
    // The hook outlives the test, so its old value is put back at the end and the stubs below do
    // not reach other tests.
    testing_support::Restore keep(h);
    h = {};
    testing_support::ScriptedSeam seam;
    // From 1 October 2024 to 15 March 2025 there are 165 days, and 20 * 165 / 365 rounds to 9.04.
    // To 15 March 2024 there are -200 in a year of 366, which gives -10.93.
    EXPECT_EQ(hr::reg::proRata(st::Decimal(20), 165, 365), *st::Decimal::parse(QStringLiteral("9.04")));
    EXPECT_EQ(hr::reg::proRata(st::Decimal(20), -200, 366), *st::Decimal::parse(QStringLiteral("-10.93")));
    // A fixed entitlement of 20 days and no rows keep the expected figures independent of the
    // tables.
    h.ATOST_TRUKME2 = [](st::Context&, const db::ZM01D_Rec&, int, int, int32_t, bool* rows, int32_t) {
        *rows = false;
        return st::Decimal(20);
    };
    h.STAZAS = [](st::Context&, const db::ZM01D_Rec&, int, int32_t, int32_t, int) { return 0; };
    testing_support::Installation inst(st::Backend::SQLite);
    st::Context ctx(inst.store());
    hr::reg::Balance b = hr::reg::LIK_PERSK(ctx, r, 1, false);
    EXPECT_EQ(b.accrued, *st::Decimal::parse(QStringLiteral("9.04")));
    EXPECT_EQ(b.total, *st::Decimal::parse(QStringLiteral("19.04")));
    // The opening 10 days give 10 + 9.04 = 19.04 for the current year. With the option the accrual
    // is negative: 10 - 10.93 = -0.93.
    b = hr::reg::LIK_PERSK(ctx, r, 1, true);
    EXPECT_EQ(b.total, *st::Decimal::parse(QStringLiteral("-0.93")));
    r.PRAT_DATA = 0;  // no balance date: nothing accrues
    EXPECT_EQ(hr::reg::LIK_PERSK(ctx, r, 1, false).accrued, st::Decimal(0));
}
