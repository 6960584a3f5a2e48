// Transactions that lock rows beside those that lock tables, on the server:
// two stations writing different records of one table go side by side, a
// transaction that locks tables still waits for them and they for it, and
// a record read inside such a transaction stays as read until it ends.  A
// row that belongs to a record of another table (ParentLink) locks that
// record and is refused once its value went away.  On the embedded store
// every write transaction has the database alone.
#include "storage/add_group.h"
#include "storage/context.h"
#include "support/fixture.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"

#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace st;
using db::ZM01D;
using testing_support::Installation;

namespace {

class RowLocks : public testing_support::OnBackend {
protected:
    void SetUp() override {
        OnBackend::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        auto& t = ctx->table<ZM01D>();
        ASSERT_TRUE(t.create() && t.open());
        for (int tn = 1; tn <= 3; ++tn) {
            t.clear();
            t.rec.TN = int16_t(tn);
            t.rec.PVT = QStringLiteral("Darbuotojas %1").arg(tn);
            ASSERT_TRUE(t.add());
        }
    }
    bool server() const { return GetParam() == Backend::PostgreSQL; }
    // A table whose rows belong to an employee (ParentLink), made and open.
    Tbl<db::ZMSUT>& linkedRows() {
        static const bool linked = [] {
            linkToParent(db::ZMSUT::decl(), "TN", ZM01D::decl(), "TN");
            return true;
        }();
        (void)linked;
        auto& s = ctx->table<db::ZMSUT>();
        EXPECT_TRUE(s.create() && s.open());
        return s;
    }
    Tbl<ZM01D>& card(Context& c, int tn) {
        auto& t = c.table<ZM01D>();
        if (!t.isOpen()) {
            EXPECT_TRUE(t.open());
        }
        t.clear();
        t.rec.TN = int16_t(tn);
        EXPECT_TRUE(t.get(ZM01D::TN_KEY)) << tn << " " << c.errorCode();
        return t;
    }
};

TEST_P(RowLocks, OtherRecordsOfTheTableAreWrittenMeanwhile) {
    if (!server()) GTEST_SKIP() << "the embedded store has one writer at a time";
    Context a(inst->store()), b(inst->store());
    auto& ta = a.table<ZM01D>();
    ASSERT_TRUE(ta.open());
    ASSERT_TRUE(a.begin(1, {&ta}, Lock::Rows));
    card(a, 1).rec.PVT = QStringLiteral("Pirmo stotis");
    ASSERT_TRUE(ta.put());

    // Another record, in a transaction of rows or outside one: at once.
    auto& tb = b.table<ZM01D>();
    ASSERT_TRUE(tb.open());
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(b.begin(1, {&tb}, Lock::Rows));
    card(b, 2).rec.PVT = QStringLiteral("Antro stotis");
    EXPECT_TRUE(tb.put()) << b.errorCode();
    ASSERT_TRUE(b.commit());
    card(b, 3).rec.PVT = QStringLiteral("Trečias");
    EXPECT_TRUE(tb.put()) << b.errorCode();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(900));

    // The same record, read inside a transaction: it waits, then is refused.
    ASSERT_TRUE(b.begin(1, {&tb}, Lock::Rows));
    tb.clear();
    tb.rec.TN = 1;
    EXPECT_FALSE(tb.get(ZM01D::TN_KEY));
    EXPECT_EQ(b.errorCode(), E_LOCKED);
    b.rollback();
    // A transaction that locks the table waits for the one of rows.
    EXPECT_FALSE(b.begin(1, {&tb}));
    EXPECT_EQ(b.errorCode(), E_LOCKED);
    ASSERT_TRUE(a.commit());

    // And one of rows for one that locks the table.
    ASSERT_TRUE(a.begin(1, {&ta}));
    EXPECT_FALSE(b.begin(1, {&tb}, Lock::Rows));
    EXPECT_EQ(b.errorCode(), E_LOCKED);
    a.rollback();
    EXPECT_EQ(card(b, 1).rec.PVT.str(), QStringLiteral("Pirmo stotis"));
    EXPECT_EQ(card(b, 2).rec.PVT.str(), QStringLiteral("Antro stotis"));
}

// A record read inside a transaction of rows stays as it was read until
// the transaction ends: another station's write of it waits for that.
TEST_P(RowLocks, ARecordReadInsideStaysAsRead) {
    if (!server()) GTEST_SKIP() << "the embedded store has one writer at a time";
    // The other station and the one that watches are programs of their own:
    // a program's windows share its connection outside their transactions.
    auto otherProgram = inst->secondStore(), watching = inst->secondStore();
    Context a(inst->store()), b(*otherProgram);
    auto& ta = a.table<ZM01D>();
    ASSERT_TRUE(ta.open());
    ASSERT_TRUE(a.begin(2, {&ta}, Lock::Rows));
    card(a, 1);
    Rows pid;
    ASSERT_TRUE(a.connection(StoreKind::Shared)->exec("SELECT pg_backend_pid()", {}, &pid, a.error()));
    auto& tb = card(b, 1);
    tb.rec.PVT = QStringLiteral("Kitur pakeistas");
    auto late = std::async(std::launch::async, [&] { return tb.put(); });
    // The other write waits for this transaction.
    Context watcher(*watching);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        Rows r;
        ASSERT_TRUE(watcher.connection(StoreKind::Shared)
                        ->exec("SELECT count(*) FROM pg_stat_activity WHERE ? = ANY(pg_blocking_pids(pid))",
                               {SqlVal::of(pid.at(0, 0).i)}, &r, watcher.error()));
        if (r.at(0, 0).i > 0) break;
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the write did not wait";
        std::this_thread::yield();
    }
    ta.rec.PVT = QStringLiteral("Čia pakeistas");
    ASSERT_TRUE(ta.put()) << a.errorCode() << " " << a.error().fileText.toStdString();
    ASSERT_TRUE(a.commit());
    EXPECT_TRUE(late.get()) << b.errorCode();
    EXPECT_EQ(card(a, 1).rec.PVT.str(), QStringLiteral("Kitur pakeistas"));
}

// A row of a table linked to a parent: added for a record that is gone
// through keyGone it is refused, for one that exists or never existed it
// is written.
TEST_P(RowLocks, ARowForAKeyThatWentAwayIsRefused) {
    auto& s = linkedRows();
    ASSERT_TRUE(s.isOpen());
    auto add = [&](int tn) {
        s.clear();
        s.rec.TN = int16_t(tn);
        return s.add();
    };
    EXPECT_TRUE(add(1));
    EXPECT_TRUE(add(9));  // no such employee: written as before
    auto& t = card(*ctx, 2);
    ASSERT_TRUE(ctx->begin(2, {&t}, Lock::Rows));
    ASSERT_TRUE(ctx->lockCurrent(t, true));
    ASSERT_TRUE(t.del());
    ASSERT_TRUE(ctx->keyGone(t, ZM01D::decl().fieldIndex("TN"), 2));
    ASSERT_TRUE(ctx->commit());
    EXPECT_FALSE(add(2));
    EXPECT_EQ(ctx->errorCode(), E_NOT_FOUND);
    EXPECT_TRUE(ctx->error().fileText.contains(QStringLiteral("ZM01D"))) << ctx->error().fileText.toStdString();
    // Moved onto the gone number: refused too; left where it is: written.
    ASSERT_TRUE(add(3));
    s.rec.TN = 2;
    EXPECT_FALSE(s.put());
    EXPECT_EQ(ctx->errorCode(), E_NOT_FOUND);
    s.rec.TN = 3;
    EXPECT_TRUE(s.put()) << ctx->errorCode();
    // A new employee with that number takes rows again.
    auto& z = ctx->table<ZM01D>();
    z.clear();
    z.rec.TN = 2;
    ASSERT_TRUE(z.add());
    EXPECT_TRUE(add(2)) << ctx->errorCode();
}

// Rows added in a group (a run's adds sent together) lock the records they
// belong to as single adds do, in the transaction the group goes in: a
// delete of such a record on the server waits for it; and a group with a
// row for a record gone is refused whole.
TEST_P(RowLocks, AGroupsRowsLockTheirParentsAsSingleAddsDo) {
    auto& s = linkedRows();
    ASSERT_TRUE(s.isOpen());
    int date = 0;
    auto group = [&](AddGroup& g, std::initializer_list<int> tns) {
        for (int tn : tns) {
            s.clear();
            s.rec.TN = int16_t(tn);
            s.rec.SUTDATA = ++date;
            if (!g.add(s)) return false;
        }
        return g.send();
    };
    auto rows = [&] {
        int n = 0;
        s.set(-1);
        while (s.next()) ++n;
        ctx->error().clear();
        return n;
    };
    auto& gone = card(*ctx, 2);
    ASSERT_TRUE(ctx->begin(2, {&gone}, Lock::Rows));
    ASSERT_TRUE(ctx->lockCurrent(gone, true) && gone.del());
    ASSERT_TRUE(ctx->keyGone(gone, ZM01D::decl().fieldIndex("TN"), 2));
    ASSERT_TRUE(ctx->commit());
    {
        AddGroup g;
        ASSERT_TRUE(ctx->begin(2, {&s}));
        EXPECT_FALSE(group(g, {1, 2, 3}));
        EXPECT_EQ(ctx->errorCode(), E_NOT_FOUND);
        EXPECT_STREQ(g.failed(), "ZMSUT");
        ctx->rollback();
        EXPECT_EQ(rows(), 0);
    }

    if (!server()) return;
    // Sent, not yet committed: the record it belongs to cannot go.
    AddGroup g;
    ASSERT_TRUE(ctx->begin(2, {&s}, Lock::Rows));
    ASSERT_TRUE(group(g, {1, 1, 3})) << ctx->errorCode() << " " << ctx->error().fileText.toStdString();
    auto program = inst->secondStore();
    Context other(*program);
    auto& t = card(other, 1);
    ASSERT_TRUE(other.begin(1, {&t}, Lock::Rows));
    EXPECT_FALSE(other.lockCurrent(t, true));
    EXPECT_EQ(other.errorCode(), E_LOCKED);
    other.rollback();
    ASSERT_TRUE(ctx->commit());
    EXPECT_EQ(rows(), 3);
    // Another record of the same table goes meanwhile.
    ASSERT_TRUE(ctx->begin(2, {&s}, Lock::Rows));
    ASSERT_TRUE(group(g, {1}));
    card(other, 3);
    ASSERT_TRUE(other.begin(1, {&t}, Lock::Rows));
    EXPECT_TRUE(other.lockCurrent(t, true)) << other.errorCode();
    other.rollback();
    ctx->rollback();
}

INSTANTIATE_TEST_SUITE_P(Backends, RowLocks, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
