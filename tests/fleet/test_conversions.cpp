// The fleet program's start-up conversions on both backends: each one-time
// conversion changes its rows and writes its marker together, once; a
// failure leaves neither; the purchase dates fill year and month.
#include "../dialogs/recorder.h"
#include "fleet/core/conversions.h"
#include "support/fixture.h"
#include "tables/fleet.h"
#include "tables/suite.h"

#include <QDate>

#include <functional>

using namespace testing_support;
using fleet::Migr;

namespace {

class Conversions : public OnBackend {
protected:
    void SetUp() override {
        OnBackend::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        createOpen<db::PAVAD>(*ctx).close();
    }
    bool marker(int list, int code) {
        auto& p = createOpen<db::PAVAD>(*ctx);
        p.clear();
        p.rec.ZNR = uint8_t(list);
        p.rec.KOD = int16_t(code);
        const bool found = p.get(db::PAVAD::NR_KEY);
        p.close();
        ctx->error().clear();
        return found;
    }
    void addLine(int nr, const char* type, int kuras, int kurasD) {
        auto& b = createOpen<db::F44B>(*ctx);
        b.clear();
        b.rec.MT = 2024;
        b.rec.M = 1;
        b.rec.NR = nr;
        b.rec.KURO_TIPAS = type;
        b.rec.KURAS = st::Decimal(kuras, 0);
        b.rec.KURAS_D = st::Decimal(kurasD, 0);
        ASSERT_TRUE(b.add());
        b.close();
    }
    // Line number -> (liquid, gas).
    std::map<int, std::pair<st::Decimal, st::Decimal>> lines() {
        std::map<int, std::pair<st::Decimal, st::Decimal>> out;
        auto& b = createOpen<db::F44B>(*ctx);
        b.set(-1);
        while (b.next()) out[b.rec.NR] = {b.rec.KURAS.value(), b.rec.KURAS_D.value()};
        b.close();
        ctx->error().clear();
        return out;
    }
    RecordingPresenter rec;
    ScriptedSeam seam;
};

TEST_P(Conversions, GasQuantitiesMoveOnceAndBothSetStay) {
    addLine(1, "D", 40, 0);   // gas in the liquid field: moved
    addLine(2, "D", 10, 25);  // both set: kept
    addLine(3, "B", 30, 0);   // petrol: kept
    EXPECT_EQ(fleet::KURO_PERSKIRST(*ctx), Migr::Done);
    auto l = lines();
    EXPECT_EQ(l[1], std::make_pair(st::Decimal(0), st::Decimal(40)));
    EXPECT_EQ(l[2], std::make_pair(st::Decimal(10), st::Decimal(25)));
    EXPECT_EQ(l[3], std::make_pair(st::Decimal(30), st::Decimal(0)));
    EXPECT_TRUE(marker(84, 308));
    // A second start changes nothing, even a line that now looks unconverted.
    addLine(4, "D", 7, 0);
    EXPECT_EQ(fleet::KURO_PERSKIRST(*ctx), Migr::NotNeeded);
    EXPECT_EQ(lines()[4], std::make_pair(st::Decimal(7), st::Decimal(0)));
}

// A line another workstation holds cannot be written: nothing is changed,
// no marker is written, the user is told, and the next start does it whole.
TEST_P(Conversions, AFailureAfterTheFirstRowLeavesNothingAndTheNextStartCompletes) {
    addLine(1, "D", 40, 0);
    addLine(2, "D", 50, 0);
    auto other = inst->secondStore();
    st::Context otherCtx(*other);
    auto& held = otherCtx.table<db::F44B>();
    ASSERT_TRUE(held.open());
    held.set(-1);
    ASSERT_TRUE(held.next());
    ASSERT_TRUE(held.next());
    ASSERT_TRUE(held.holdCurrent(1));
    const fleet::ConversionRun r = fleet::runConversions(*ctx);
    EXPECT_EQ(r.perskirst, Migr::Failed);
    EXPECT_FALSE(marker(84, 308));
    EXPECT_EQ(lines()[1], std::make_pair(st::Decimal(40), st::Decimal(0)));
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].text, QStringLiteral("Nepavyko pertvarkyti duomenų: kuro perskirstymas kelionės lapuose, kuro "
                                                 "normų istorija.|Niekas nepakeista; bus bandoma dar kartą kitą kartą "
                                                 "paleidus programą."));
    // The norm history shares the gas lines' transaction: it waits for the
    // next start with them.
    EXPECT_EQ(r.istor, Migr::Failed);
    EXPECT_FALSE(marker(85, 1));
    held.release();
    held.close();
    const fleet::ConversionRun again = fleet::runConversions(*ctx);
    EXPECT_EQ(again.perskirst, Migr::Done);
    EXPECT_EQ(again.istor, Migr::Done);
    EXPECT_EQ(lines()[2], std::make_pair(st::Decimal(0), st::Decimal(50)));
    EXPECT_TRUE(marker(84, 308));
    EXPECT_TRUE(marker(85, 1));
}

// The norm history failing after the gas lines were moved takes them back
// too, whether its table cannot be had or its rows cannot be written: the
// store is as before the start, and the next start does both.
TEST_P(Conversions, AFailedNormHistoryTakesTheGasLinesBackWithIt) {
    addLine(1, "D", 40, 0);
    auto& a = createOpen<db::AUT>(*ctx);
    a.clear();
    a.rec.INV = 11;
    ASSERT_TRUE(a.add());
    a.close();
    auto& n = createOpen<db::AUT_NORM>(*ctx);
    const std::string norms = n.state().loc.table;
    n.close();
    struct Fault {
        const char* name;
        std::function<void()> on, off;
    };
    st::Store& store = inst->store();
    const Fault faults[] = {
        {"the table refused", [&] { store.setOpenFault(QStringLiteral("AUT_NORM"), st::E_ACCESS); },
         [&] { store.clearOpenFaults(); }},
        {"its rows refused", [&] { ASSERT_NO_FATAL_FAILURE(refuseInserts(store, norms, "refuse_norms")); },
         [&] { ASSERT_NO_FATAL_FAILURE(allowWrites(store, norms, "refuse_norms")); }},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        ASSERT_NO_FATAL_FAILURE(f.on());
        const fleet::ConversionRun r = fleet::runConversions(*ctx);
        ASSERT_NO_FATAL_FAILURE(f.off());
        EXPECT_EQ(r.perskirst, Migr::Failed);
        EXPECT_EQ(r.istor, Migr::Failed);
        EXPECT_FALSE(marker(84, 308));
        EXPECT_FALSE(marker(85, 1));
        EXPECT_EQ(lines()[1], std::make_pair(st::Decimal(40), st::Decimal(0)));
    }
    const fleet::ConversionRun r = fleet::runConversions(*ctx);
    EXPECT_EQ(r.perskirst, Migr::Done);
    EXPECT_EQ(r.istor, Migr::Done);
    EXPECT_EQ(lines()[1], std::make_pair(st::Decimal(0), st::Decimal(40)));
    EXPECT_TRUE(marker(85, 1));
}

TEST_P(Conversions, EveryVehicleGetsOneNormHistoryRowFrom2000) {
    auto& a = createOpen<db::AUT>(*ctx);
    for (int inv : {11, 12}) {
        a.clear();
        a.rec.INV = inv;
        a.rec.KNR = st::Decimal(inv * 10 + 5, 2);
        a.rec.PIL_SZ = st::Decimal(inv, 1);
        ASSERT_TRUE(a.add());
    }
    a.close();
    const int32_t y2000 = st::dayNumber(2000, 1, 1);
    auto& n = createOpen<db::AUT_NORM>(*ctx);
    n.clear();
    n.rec.INV = 12;
    n.rec.GAL_PRAD = y2000;
    n.rec.KNR = st::Decimal(999, 2);
    ASSERT_TRUE(n.add());
    n.close();
    EXPECT_EQ(fleet::KURO_NORM_ISTOR(*ctx), Migr::Done);
    EXPECT_TRUE(marker(85, 1));
    std::map<int32_t, std::vector<st::Decimal>> rows;  // vehicle -> KNR of each row
    auto& m = createOpen<db::AUT_NORM>(*ctx);
    m.set(-1);
    while (m.next()) {
        EXPECT_EQ(m.rec.GAL_PRAD, y2000);
        rows[m.rec.INV].push_back(m.rec.KNR.value());
        if (m.rec.INV == 11) {
            EXPECT_EQ(m.rec.PIL_SZ.value(), st::Decimal(11, 1));
        }
    }
    m.close();
    EXPECT_EQ(rows[11], std::vector<st::Decimal>{st::Decimal(115, 2)});
    EXPECT_EQ(rows[12], std::vector<st::Decimal>{st::Decimal(999, 2)});  // its own row, no second
    EXPECT_EQ(fleet::KURO_NORM_ISTOR(*ctx), Migr::NotNeeded);
}

TEST_P(Conversions, PurchasesTakeYearAndMonthFromTheirDate) {
    auto& k = createOpen<db::KUR_K>(*ctx);
    struct Row {
        int year, month;
        QDate date;
    } rows[] = {
        {2023, 0, QDate(2022, 11, 5)},  // year set, month 0: both from the date
        {0, 0, QDate(2024, 3, 1)},
        {2021, 7, QDate(2024, 3, 1)},  // both set: kept
    };
    int dn = 0;
    for (const Row& r : rows) {
        k.clear();
        k.rec.METAI = int16_t(r.year);
        k.rec.MENUO = uint8_t(r.month);
        k.rec.DAT = st::dayNumber(r.date);
        k.rec.DN = ++dn;
        ASSERT_TRUE(k.add());
    }
    k.close();
    EXPECT_EQ(fleet::KUR_K_DATOS(*ctx), 2);
    std::map<int32_t, std::pair<int, int>> got;
    auto& r = createOpen<db::KUR_K>(*ctx);
    r.set(-1);
    while (r.next()) got[r.rec.DN] = {r.rec.METAI, r.rec.MENUO};
    r.close();
    EXPECT_EQ(got[1], std::make_pair(2022, 11));
    EXPECT_EQ(got[2], std::make_pair(2024, 3));
    EXPECT_EQ(got[3], std::make_pair(2021, 7));
    // Every start runs it; nothing is left to fill.
    EXPECT_EQ(fleet::KUR_K_DATOS(*ctx), 0);
}

// On the server the first start's conversions send a tenth of a statement
// or less for each row they change: the lines moved and the purchases
// filled are rewritten in groups, the norm rows added in one.
TEST_P(Conversions, OnTheServerTheFirstStartSendsATenthOfAStatementARowChanged) {
    if (GetParam() != st::Backend::PostgreSQL) GTEST_SKIP() << "statements are round trips to a server";
    constexpr int kLines = 3000, kVehicles = 60, kPurchases = 600;
    auto& b = createOpen<db::F44B>(*ctx);
    auto& a = createOpen<db::AUT>(*ctx);
    auto& k = createOpen<db::KUR_K>(*ctx);
    createOpen<db::AUT_NORM>(*ctx).close();
    ASSERT_TRUE(ctx->begin(30, {&b, &a, &k}));
    for (int i = 0; i < kLines; ++i) {
        b.clear();
        b.rec.MT = 2024, b.rec.M = uint8_t(1 + i % 12), b.rec.NR = i + 1, b.rec.INV = 1 + i % kVehicles;
        b.rec.KURO_TIPAS = i % 2 ? "D" : "B";
        b.rec.KURAS = st::Decimal(100 + i % 50, 1);
        ASSERT_TRUE(b.add());
    }
    for (int inv = 1; inv <= kVehicles; ++inv) {
        a.clear();
        a.rec.INV = inv;
        a.rec.KNR = st::Decimal(2500 + inv, 2);
        ASSERT_TRUE(a.add());
    }
    for (int i = 0; i < kPurchases; ++i) {
        k.clear();
        const QDate d(2023, 1 + i % 12, 1 + i % 28);
        k.rec.DAT = st::dayNumber(d);
        k.rec.METAI = int16_t(d.year());
        k.rec.MENUO = uint8_t(i % 2 ? 0 : d.month());
        k.rec.DN = i + 1;
        ASSERT_TRUE(k.add());
    }
    ASSERT_TRUE(ctx->commit());
    b.close(), a.close(), k.close();
    const uint64_t before = st::Connection::totalSent();
    const fleet::ConversionRun r = fleet::runConversions(*ctx);
    const uint64_t sent = st::Connection::totalSent() - before;
    EXPECT_EQ(r.perskirst, Migr::Done);
    EXPECT_EQ(r.istor, Migr::Done);
    EXPECT_EQ(r.datos, kPurchases / 2);
    const int changed = kLines / 2 + kVehicles + kPurchases / 2;
    EXPECT_EQ(lines()[2], std::make_pair(st::Decimal(), st::Decimal(101, 1)));
    EXPECT_LE(double(sent) / changed, 0.1) << sent << " statements for " << changed << " rows";
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Backends, Conversions, ::testing::ValuesIn(backends()), backendName);
