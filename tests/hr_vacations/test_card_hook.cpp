// The card's balances with the real engine in the hook, and the engine's
// rows read from the tables, on both backends.
#include "hr/register/balances.h"
#include "hr/vacations/card_hook.h"
#include "hr/vacations/entitlement.h"
#include "support/fixture.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/positions.h"
#include "ui/checkopen.h"

#include <gtest/gtest.h>

namespace {

int32_t D(int y, int m, int d) { return st::dayNumber(y, m, d); }
st::Decimal dec(const char* s) { return *st::Decimal::parse(QString::fromLatin1(s)); }

class CardHook : public testing_support::OnBackend {
protected:
    void SetUp() override {
        OnBackend::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        keep = std::make_unique<testing_support::Restore<hr::reg::VacationEntitlementHook>>(hr::reg::vacationEntitlementHook());
        hr::vac::registerEntitlementHook();
    }
    void TearDown() override {
        keep.reset();
        OnBackend::TearDown();
    }
    template <typename D>
    void add(const typename D::Rec& r) {
        auto& t = ctx->table<D>();
        ui::TableUse use(t, 1);
        t.rec = r;
        ASSERT_TRUE(t.add()) << t.label() << " " << ctx->errorText().toStdString();
    }
    std::unique_ptr<testing_support::Restore<hr::reg::VacationEntitlementHook>> keep;
};

TEST_P(CardHook, BalancesOfTheCardCountWithTheEngine) {
    testing_support::ScriptedSeam seam;
    db::ZM01D_Rec r{};
    r.TN = 7;
    r.DPDAT = D(2015, 3, 15);
    r.AT_DN_SK = 20;
    r.PRAT_DATA = D(2024, 10, 1);
    r.PRAT_LIK = st::Decimal(10);
    // The card is not saved: its values as the window holds them count.
    hr::reg::Balance b = hr::reg::LIK_PERSK(*ctx, r, 1, false);
    EXPECT_EQ(b.accrued, dec("9.04"));
    EXPECT_EQ(b.seniority, st::Decimal(0));
    EXPECT_EQ(b.total, dec("19.04"));
    b = hr::reg::LIK_PERSK(*ctx, r, 1, true);
    EXPECT_EQ(b.accrued, dec("-10.93"));
    EXPECT_EQ(b.total, dec("-0.93"));

    // A dated change before the working year gives its number; 10 years
    // of seniority by the stored figure give 3 days.
    db::PRATOST_Rec p{};
    p.TN = 7;
    p.METAI = D(2020, 1, 1);
    p.DNSK = 30;
    p.ETAT_NR = 1;
    add<db::PRATOST>(p);
    p.TN = 8;  // another employee's row is not read
    p.DNSK = 40;
    add<db::PRATOST>(p);
    r.BDS = st::Decimal(9);
    r.BDS_DATA = D(2023, 1, 1);
    b = hr::reg::LIK_PERSK(*ctx, r, 1, false);
    EXPECT_EQ(b.accrued, dec("13.56"));   // 30 x 165 / 365
    EXPECT_EQ(b.seniority, dec("1.36"));  // 3 x 165 / 365
    EXPECT_EQ(b.total, dec("24.92"));
}

TEST_P(CardHook, RowsOfOneEmployeeAndOfARange) {
    for (int tn : {3, 4, 5}) {
        db::ZM01D_Rec z{};
        z.TN = int16_t(tn);
        z.PVT = QStringLiteral("Darbuotojas %1").arg(tn);
        z.DPDAT = D(2020, 1, 1);
        add<db::ZM01D>(z);
        db::ATOST_Rec a{};
        a.TN = int16_t(tn);
        a.TIPAS = 0;
        a.APR = D(2024, 6, 3);
        a.APB = D(2024, 6, 7);
        a.ID = 100 + tn;
        add<db::ATOST>(a);
        a.TIPAS = 5;
        a.APR = D(2021, 2, 1);
        a.APB = D(2021, 2, 28);
        a.ID = 200 + tn;
        add<db::ATOST>(a);
        db::ATOSTD_Rec d{};
        d.ID = 100 + tn;
        d.POZ = 1;
        for (int day = 3; day <= 4; ++day) {
            d.DAT = D(2024, 6, day);
            add<db::ATOSTD>(d);
        }
        db::BIULDAT_Rec c{};
        c.TN = int16_t(tn);
        c.NR = tn;
        c.PR_DATA = D(2022, 1, 1);
        c.PAB_DATA = D(2022, 1, 5);
        add<db::BIULDAT>(c);
    }
    db::ZM01D_Rec card{};
    card.TN = 4;
    const hr::vac::Employee one = hr::vac::readEmployee(*ctx, card);
    ASSERT_EQ(one.vacations.size(), 2u);
    EXPECT_EQ(one.vacations[0].APR, D(2021, 2, 1));  // in start order
    EXPECT_EQ(one.certificates.size(), 1u);
    ASSERT_NE(one.daysOf(104), nullptr);
    EXPECT_EQ(*one.daysOf(104), (std::vector<int32_t>{D(2024, 6, 3), D(2024, 6, 4)}));
    EXPECT_EQ(one.daysOf(204), nullptr);

    const std::vector<hr::vac::Employee> all = hr::vac::readEmployees(*ctx, 4, 5);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].card.TN, 4);
    EXPECT_EQ(all[1].vacations.size(), 2u);
    EXPECT_EQ(all[1].daysOf(105)->size(), 2u);

    // Unpaid leave of 28 days in the working year 2021: 28 x 337 / 365.
    hr::vac::Company c = hr::vac::readCompany(*ctx, hr::vac::newRulesStart());
    EXPECT_EQ(c.types.of(5), 0);  // no type rows in this installation: class 0
    c.types.cls[5] = 1;
    const hr::vac::Entitlement e = hr::vac::ATOST_TRUKME(all[0], c, {1, 2021, D(2020, 1, 1), 0, true});
    EXPECT_EQ(e.days, st::Decimal(28));  // no change inside the year: the yearly number
    EXPECT_EQ(hr::vac::countedDays(all[0], c, 1, D(2021, 1, 1), D(2021, 12, 31)), 337);
}

INSTANTIATE_TEST_SUITE_P(Backends, CardHook, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
