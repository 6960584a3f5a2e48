// The balance update over the chart of accounts on both backends: each
// account on the path by its balance type, in exact cents; a path that ends
// early keeps the rows below and says so; a failed write keeps nothing.
#include "../dialogs/recorder.h"
#include "fleet/core/sp_likuciai.h"
#include "support/fixture.h"
#include "tables/accounting.h"

using namespace testing_support;
using fleet::BalanceWalk;
using fleet::Posting;

namespace {

// Takes a whole number of cents: 2550 is 25.50. Expected balances can then be worked out in
// integers with no rounding of their own.
st::Decimal cents(int64_t c) { return st::Decimal(c, 2); }

// Tests lay out a small chart with account(), post to its lowest account with SP_LIKUCIAI and read
// the rows back with balance(). ASSAD links a row to its parent, and that is the path the update
// climbs.
class Balances : public OnBackend {
protected:
    void SetUp() override {
        OnBackend::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        createOpen<db::SP>(*ctx);
    }
    // Adds one account with opening balances in cents. A type from 1 to 4 in SASK_TIP settles how
    // the row is updated; stip and grupe matter only when it does not.
    void account(const char* ssad, int level, const char* parent, int type, int64_t debit = 0, int64_t credit = 0,
                 const char* stip = "", int grupe = 0) {
        auto& sp = ctx->table<db::SP>();
        // Empties the record first, so nothing from the account handled before gets into the new
        // row.
        sp.clear();
        sp.rec.SSAD = QString::fromLatin1(ssad);
        sp.rec.SLYG = uint8_t(level);
        sp.rec.ASSAD = QString::fromLatin1(parent);
        sp.rec.SASK_TIP = uint8_t(type);
        sp.rec.STIP = QString::fromLatin1(stip);
        sp.rec.GRUPE = uint8_t(grupe);
        sp.rec.LIKD_EU = cents(debit);
        sp.rec.LIKK_EU = cents(credit);
        ASSERT_TRUE(sp.add()) << ssad;
    }
    // Looks the row up by its key again, so the result is what the table holds and not what the
    // update left in the record. The pair is debit first, then credit.
    std::pair<st::Decimal, st::Decimal> balance(const char* ssad) {
        auto& sp = ctx->table<db::SP>();
        sp.clear();
        sp.rec.SSAD = QString::fromLatin1(ssad);
        EXPECT_TRUE(sp.get(db::SP::SSAD_KEY)) << ssad;
        return {sp.rec.LIKD_EU.value(), sp.rec.LIKK_EU.value()};
    }
    RecordingPresenter rec;
    ScriptedSeam seam;
};

// The type of the account itself wins when it is valid: 3 stays 3 although the kind is "Detali".
// With type 0, "Detali" gives 4 and otherwise the class decides, as 6 gives 1 and 32 gives 2. The
// 7 is out of range and falls through to class 13, which gives 3.
TEST(BalanceTypes, ByTypeKindAndClass) {
    struct C {
        int tip;
        const char* stip;
        int grupe;
        int type;
    } cases[] = {
        {1, "", 0, 1},  {3, "Detali", 2, 3}, {0, "Detali", 2, 4}, {0, "", 6, 1},
        {0, "", 32, 2}, {0, "", 99, 3},      {0, "", 5, 4},       {7, "", 13, 3},
    };
    for (const C& c : cases)
        EXPECT_EQ(fleet::balanceType(c.tip, QString::fromLatin1(c.stip), c.grupe), c.type) << c.tip << c.grupe;
}

TEST_P(Balances, ThreeLevelsEachByItsOwnType) {
    account("2", 1, "", 4, 1000, 500);
    account("24", 2, "2", 2, 0, 300);
    account("2411", 3, "24", 1, 2000, 0);
    const BalanceWalk w = fleet::SP_LIKUCIAI(*ctx, Posting{.account = "2411", .credit = cents(2550), .debit = cents(12345)});
    EXPECT_EQ(w.end, BalanceWalk::End::Top);
    EXPECT_EQ(w.updated, 3);
    // Type 1 keeps debit less credit on the debit side: 20.00 + 123.45 − 25.50 = 117.95.
    EXPECT_EQ(balance("2411"), std::make_pair(cents(2000 + 12345 - 2550), cents(0)));
    // Type 2 keeps credit less debit on the credit side. The result here is −94.95, and it stays
    // there as a negative amount instead of moving to the debit.
    EXPECT_EQ(balance("24"), std::make_pair(cents(0), cents(300 + 2550 - 12345)));
    // Type 4 adds to both sides without netting: 133.45 and 30.50.
    EXPECT_EQ(balance("2"), std::make_pair(cents(1000 + 12345), cents(500 + 2550)));
    EXPECT_TRUE(seam.shown.empty());
}

TEST_P(Balances, TypeThreeNetsTheTwoSides) {
    account("5", 1, "", 3, 10000, 0);
    fleet::SP_LIKUCIAI(*ctx, Posting{.account = "5", .credit = cents(15000), .debit = cents(0)});
    // 100.00 debit less 150.00 credit leaves 50.00, which changes sides: type 3 shows the net on
    // one side only and zero on the other.
    EXPECT_EQ(balance("5"), std::make_pair(cents(0), cents(5000)));
    // Amounts in more places than a cent are carried to the nearest cent.
    fleet::SP_LIKUCIAI(*ctx, Posting{.account = "5", .credit = st::Decimal(0), .debit = st::Decimal(5125, 3)});
    // 50.00 − 5.125 = 44.875, kept as 44.88. Rounding the posting up to 5.13 first would give
    // 44.87.
    EXPECT_EQ(balance("5"), std::make_pair(cents(0), cents(4488)));
}

// Account 61 is written before its absent parent is looked for, so one row counts. The cycle stops
// on coming back to 71, after two rows. Account 8 of level 0 is still updated, but its parent 9 is
// not sought.
TEST_P(Balances, APathThatEndsEarlyKeepsTheRowsBelowAndSaysSo) {
    struct C {
        const char* what;
        std::function<void()> chart;
        BalanceWalk::End end;
        int updated;
    } cases[] = {
        {"missing parent", [&] { account("61", 2, "6", 1); }, BalanceWalk::End::Missing, 1},
        {"cycle",
         [&] {
             account("71", 2, "72", 1);
             account("72", 2, "71", 1);
         },
         BalanceWalk::End::Cycle, 2},
        {"level 0",
         [&] {
             account("81", 2, "8", 1);
             account("8", 0, "9", 1);
         },
         BalanceWalk::End::LevelZero, 2},
    };
    for (const C& c : cases) {
        // The charts pile up in one table, which is why the cases use account numbers of their
        // own.
        c.chart();
        // Cleared for each case, so the single message counted below belongs to this one.
        seam.shown.clear();
        const char* start = c.end == BalanceWalk::End::Missing ? "61" : c.end == BalanceWalk::End::Cycle ? "71" : "81";
        const BalanceWalk w = fleet::SP_LIKUCIAI(*ctx, Posting{.account = start, .credit = cents(0), .debit = cents(700)});
        EXPECT_EQ(w.end, c.end) << c.what;
        EXPECT_EQ(w.updated, c.updated) << c.what;
        EXPECT_EQ(balance(start).first, cents(700)) << c.what;
        EXPECT_EQ(seam.shown.size(), 1u) << c.what;
    }
}

// A row held by another station cannot be written: the whole path is
// rolled back and the user is told.
TEST_P(Balances, AWriteFailureRollsThePathBack) {
    account("3", 1, "", 1, 100);
    account("31", 2, "3", 1, 100);
    // This context gives up its table while a second store on the same data takes and holds
    // account 3.
    ctx->table<db::SP>().close();
    auto other = inst->secondStore();
    st::Context otherCtx(*other);
    auto& held = otherCtx.table<db::SP>();
    ASSERT_TRUE(held.open());
    held.clear();
    held.rec.SSAD = QStringLiteral("3");
    ASSERT_TRUE(held.get(db::SP::SSAD_KEY));
    ASSERT_TRUE(held.holdCurrent(1));
    // Opens the existing table again; the rows read at the end are those added above.
    createOpen<db::SP>(*ctx);
    const BalanceWalk w = fleet::SP_LIKUCIAI(*ctx, Posting{.account = "31", .credit = cents(0), .debit = cents(50)});
    EXPECT_EQ(w.end, BalanceWalk::End::Failed);
    // The walk goes upwards, so 31 has been changed by the time 3 fails. The result names the
    // account that stopped it, not the one it started from.
    EXPECT_EQ(w.account, QStringLiteral("3"));
    // The hold is let go before the rows are read back.
    held.release();
    // Without the rollback this would be 150, the opening 100 and the 50 posted.
    EXPECT_EQ(balance("31").first, cents(100));
    EXPECT_EQ(balance("3").first, cents(100));
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_TRUE(seam.shown[0].text.startsWith(QStringLiteral("Nepavyko pakeisti sąskaitos 3")));
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Backends, Balances, ::testing::ValuesIn(backends()), backendName);
