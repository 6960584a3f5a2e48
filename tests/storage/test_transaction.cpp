// The write-transaction guard on both backends: what it keeps and what it
// rolls back however its scope is left, the error that made it fail kept
// through the roll-back, a caller's transaction joined, and a begin or
// commit that fails told in the clerk's words with nothing kept.
#include "storage/transaction.h"
#include "support/fixture.h"
#include "tables/employees.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

using namespace st;
using testing_support::backendName;
using testing_support::backends;
using testing_support::OnBackend;

namespace {

class Guard : public OnBackend {
protected:
    void SetUp() override {
        OnBackend::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(staff(*ctx).create());
        ASSERT_TRUE(staff(*ctx).open());
    }
    static Tbl<db::ZM01D>& staff(Context& c) { return c.table<db::ZM01D>(); }
    static bool add(Tbl<db::ZM01D>& t, int tn) {
        t.clear();
        t.rec.TN = int16_t(tn);
        t.rec.PVT = QStringLiteral("Darbuotojas %1").arg(tn);
        return t.add();
    }
    // The staff numbers stored, as another program sees them.
    std::set<int> stored() {
        Context other(inst->store());
        auto& t = staff(other);
        std::set<int> out;
        if (!t.open()) return {-1};
        t.set(db::ZM01D::TN_KEY);
        while (t.next()) out.insert(t.rec.TN);
        return out;
    }
};

// Each way out of the guard's scope, and what is stored after it.
TEST_P(Guard, RollsBackOnEveryWayOutUnlessCommitted) {
    auto& t = staff(*ctx);
    struct Case {
        const char* what;
        std::function<void(Transaction&)> body;
        std::set<int> after;
        int errorAfter;
    } cases[] = {
        {"scope left uncommitted", [&](Transaction&) { ASSERT_TRUE(add(t, 1)); }, {}, E_OK},
        {"an exception passes",
         [&](Transaction&) {
             ASSERT_TRUE(add(t, 2));
             throw std::runtime_error("stop");
         },
         {},
         E_OK},
        {"committed",
         [&](Transaction& tx) {
             ASSERT_TRUE(add(t, 3));
             ASSERT_TRUE(tx.commit());
         },
         {3},
         E_OK},
        {"committed in parts, the last part left",
         [&](Transaction& tx) {
             ASSERT_TRUE(add(t, 4));
             ASSERT_TRUE(tx.commit());
             ASSERT_TRUE(tx.begin(2, {&t}));
             ASSERT_TRUE(add(t, 5));
         },
         {3, 4},
         E_OK},
        // The failure that ends the work is what the context says after the
        // roll-back, not what the roll-back left.
        {"a write refused",
         [&](Transaction&) {
             ASSERT_TRUE(add(t, 6));
             ASSERT_FALSE(add(t, 6));
         },
         {3, 4},
         E_DUPLICATE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ctx->error().clear();
        try {
            Transaction tx(*ctx, 2, {&t});
            ASSERT_TRUE(tx) << ctx->errorText().toStdString();
            c.body(tx);
        } catch (const std::runtime_error&) {}
        EXPECT_FALSE(ctx->inTransaction());
        EXPECT_EQ(ctx->errorCode(), c.errorAfter);
        EXPECT_EQ(stored(), c.after);
    }
}

// A routine that joins its caller's transaction: its commit leaves the
// commit to the caller; left uncommitted it takes the caller's work back
// with its own, and the caller's commit then says nothing was kept.
TEST_P(Guard, AJoinedTransactionIsTheCallersAllOrNothing) {
    auto& t = staff(*ctx);
    for (bool innerCommits : {true, false}) {
        SCOPED_TRACE(innerCommits ? "inner commits" : "inner fails");
        const int outerTn = innerCommits ? 1 : 3, innerTn = outerTn + 1;
        Transaction outer(*ctx, 2, {&t});
        ASSERT_TRUE(outer);
        ASSERT_TRUE(add(t, outerTn));
        {
            Transaction inner(*ctx);
            ASSERT_TRUE(inner.join(2, {&t}));
            ASSERT_TRUE(add(t, innerTn));
            if (innerCommits) {
                EXPECT_TRUE(inner.commit());
            }
        }
        EXPECT_EQ(ctx->inTransaction(), innerCommits);
        EXPECT_EQ(outer.commit(), innerCommits);
        if (!innerCommits) {
            EXPECT_EQ(ctx->errorCode(), E_TRANSACTION);
            EXPECT_EQ(ctx->errorText(), QStringLiteral("Pakeitimai neįrašyti: pakeitimai jau atšaukti"));
        }
        EXPECT_EQ(stored(), (std::set<int>{1, 2}));
    }
    // Without a caller's transaction a join begins one of its own.
    {
        Transaction alone(*ctx);
        ASSERT_TRUE(alone.join(2, {&t}));
        ASSERT_TRUE(add(t, 5));
        ASSERT_TRUE(alone.commit());
    }
    EXPECT_EQ(stored(), (std::set<int>{1, 2, 5}));
}

// Another program writing the table keeps the begin out past its time-out;
// a second begin of a guard leaves its first transaction alone.
TEST_P(Guard, ABeginThatCannotStartIsToldInLithuanian) {
    auto& t = staff(*ctx);
    {
        auto store = inst->secondStore();
        Context other(*store);
        auto& o = staff(other);
        ASSERT_TRUE(o.open());
        Transaction writing(other, 2, {&o});
        ASSERT_TRUE(writing);
        ASSERT_TRUE(add(o, 9));
        Transaction tx(*ctx, 1, {&t});
        EXPECT_FALSE(tx);
        EXPECT_EQ(ctx->errorCode(), E_LOCKED);
        EXPECT_EQ(ctx->errorText(),
                  QStringLiteral("Nepavyko pradėti pakeitimų: lentelės užimtos kitoje darbo vietoje, laukta 1 s"));
        EXPECT_FALSE(ctx->inTransaction());
    }
    Transaction tx(*ctx, 2, {&t});
    ASSERT_TRUE(tx);
    ASSERT_TRUE(add(t, 1));
    EXPECT_FALSE(tx.begin(2, {&t}));
    EXPECT_EQ(ctx->errorText(), QStringLiteral("Nepavyko pradėti pakeitimų: jau pradėti kiti pakeitimai"));
    ASSERT_TRUE(tx.commit());
    EXPECT_EQ(stored(), (std::set<int>{1}));
}

// A commit whose transaction was rolled back beneath it (an error saved for
// a warning rolls back) and, on the server, one the database refuses (a
// reference checked only at the commit; the embedded store checks none
// then): each says the changes were not kept, and none is.
TEST_P(Guard, ACommitThatFailsIsToldAndKeepsNothing) {
    auto& t = staff(*ctx);
    {
        Transaction tx(*ctx, 2, {&t});
        ASSERT_TRUE(tx);
        ASSERT_TRUE(add(t, 1));
        ctx->saveError();
        EXPECT_FALSE(tx.commit());
        EXPECT_EQ(ctx->errorCode(), E_TRANSACTION);
        EXPECT_EQ(ctx->errorText(), QStringLiteral("Pakeitimai neįrašyti: pakeitimai jau atšaukti"));
    }
    if (GetParam() == Backend::PostgreSQL) {
        Connection* c = ctx->connection(StoreKind::Shared);
        ASSERT_NE(c, nullptr);
        ErrorState e;
        ASSERT_TRUE(c->exec("CREATE TABLE guard_parent (id INTEGER PRIMARY KEY)", e)) << e.fileText.toStdString();
        ASSERT_TRUE(
            c->exec("CREATE TABLE guard_child (id INTEGER REFERENCES guard_parent (id) DEFERRABLE INITIALLY DEFERRED)", e))
            << e.fileText.toStdString();
        Transaction tx(*ctx, 2, {&t});
        ASSERT_TRUE(tx);
        ASSERT_TRUE(add(t, 2));
        ASSERT_TRUE(c->exec("INSERT INTO guard_child VALUES (7)", e)) << e.fileText.toStdString();
        EXPECT_FALSE(tx.commit());
        EXPECT_FALSE(tx);
        EXPECT_EQ(ctx->errorCode(), E_FILE_SYSTEM);
        EXPECT_TRUE(ctx->errorText().startsWith(QStringLiteral("Pakeitimai neįrašyti: duomenų bazės klaida (")))
            << ctx->errorText().toStdString();
        // A warning shows an engine error's own text: it is worded too.
        EXPECT_EQ(ctx->error().fileText, ctx->errorText());
    }
    EXPECT_FALSE(ctx->inTransaction());
    EXPECT_EQ(stored(), std::set<int>{});
}

INSTANTIATE_TEST_SUITE_P(Backends, Guard, ::testing::ValuesIn(backends()), backendName);

}  // namespace
