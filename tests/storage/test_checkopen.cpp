// The checked opening and the use counters, with the warnings answered by a
// script.
#include "support/fixture.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace st;
using testing_support::Installation;
using testing_support::ProgramEnded;
using testing_support::ScriptedSeam;

namespace {

// Members are built in declaration order and destroyed in reverse, so the installation has to stay
// first: the context is made from its store and must not outlive it.
class CheckOpen : public ::testing::Test {
protected:
    Installation inst{Backend::SQLite};
    Context ctx{inst.store()};
    ScriptedSeam seam;
};

TEST_F(CheckOpen, MissingTableWithCreateIsMadeSilently) {
    auto& t = ctx.table<db::ZM01D>();
    EXPECT_TRUE(ui::CHECKOPEN(t, 1));
    EXPECT_TRUE(t.isOpen());
    EXPECT_TRUE(seam.shown.empty());
    EXPECT_EQ(ctx.errorCode(), 0);
}

TEST_F(CheckOpen, MissingTableWithoutCreateEndsWithWarning4) {
    auto& t = ctx.table<db::PAVAD>();
    // The seam throws ProgramEnded where the program would end, which lets the test go on and
    // check that exactly one warning came before it.
    EXPECT_THROW(ui::CHECKOPEN(t, ui::createPermission(t)), ProgramEnded);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].caption, QStringLiteral("Bylos sukūrimo klaida"));
    EXPECT_TRUE(seam.shown[0].text.contains(QStringLiteral("kuriant ..\\dat\\PAVAD")));
    EXPECT_TRUE(seam.shown[0].text.contains(QStringLiteral("(2)")));
}

TEST_F(CheckOpen, MissingTableWithCreateOmittedEndsWithWarning30) {
    auto& t = ctx.table<db::ZM01D>();
    // With the second argument left out, the missing table is reported as a failure to open, not
    // as a failure to create.
    EXPECT_THROW(ui::CHECKOPEN(t), ProgramEnded);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].caption, QStringLiteral("Bylos atidarymo klaida"));
}

TEST_F(CheckOpen, UseCountersOpenOnceAndCloseLast) {
    auto& t = ctx.table<db::ZM01D>();
    {
        // The count goes 1, 2, 1, 0 through the nested scopes; the table must survive the inner
        // use and close only with the outer one.
        ui::TableUse outer(t);
        ASSERT_TRUE(outer.ok());
        {
            ui::TableUse inner(t);
            EXPECT_EQ(t.used(), 2);
        }
        EXPECT_TRUE(t.isOpen());
        EXPECT_EQ(t.used(), 1);
    }
    EXPECT_FALSE(t.isOpen());
    EXPECT_EQ(t.used(), 0);
    // A process-wide table has one counter for every window.
    Context other(inst.store());
    // The two uses come through different contexts, yet the count read through the first is 2.
    // When the inner one ends, the outer still keeps the table open.
    ui::TableUse a(ctx.table<db::ZIM14>());
    {
        ui::TableUse b(other.table<db::ZIM14>());
        EXPECT_EQ(ctx.table<db::ZIM14>().used(), 2);
    }
    EXPECT_TRUE(ctx.table<db::ZIM14>().isOpen());
}

TEST_F(CheckOpen, WindowsOnTwoThreadsShareTheProcessWideTableSafely) {
    ASSERT_TRUE(ui::CHECKOPEN(ctx.table<db::ZIM14>(), 1));
    auto& z = ctx.table<db::ZIM14>();
    z.clear();
    z.rec.IP = QStringLiteral("UAB Pirmas");
    ASSERT_TRUE(z.add());
    const int64_t pos = z.position();
    // Closed before the threads start, so that their own uses open it and the count can be checked
    // to return to zero.
    z.close();
    std::atomic<int> failures{0};
    auto work = [&] {
        Context c(inst.store());
        auto& t = c.table<db::ZIM14>();
        for (int i = 0; i < 200; ++i) {
            // The use lives for one pass of the loop, so each thread takes and gives it up 200
            // times, and openings and closings of one thread fall between reads of the other.
            ui::TableUse use(t);
            // One buffer for all windows: each read is whole, whichever
            // window reads last.
            if (!use.ok() || !t.getPosition(pos) || t.rec.IP.str() != QStringLiteral("UAB Pirmas")) ++failures;
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(ctx.table<db::ZIM14>().used(), 0);
    EXPECT_FALSE(ctx.table<db::ZIM14>().isOpen());
}

TEST_F(CheckOpen, DamagedKeysAreRebuiltOnYesAndEndTheProgramOnNo) {
    {
        auto& t = ctx.table<db::ZM01D>();
        ASSERT_TRUE(ui::CHECKOPEN(t, 1));
        t.clear();
        t.rec.TN = 1;
        t.rec.PVT = QStringLiteral("Vienas");
        ASSERT_TRUE(t.add());
        t.close();
    }
    TableDecl rekeyed = db::ZM01D::decl();
    // Dropping the last key makes the declaration disagree with the stored table, which stands in
    // for damage. The record count of 1 afterwards shows that the rebuild kept the data.
    rekeyed.keys.pop_back();
    Table* r = ctx.table(rekeyed);
    seam.answers = {ui::B_YES};
    EXPECT_TRUE(ui::CHECKOPEN(*r, 1));
    EXPECT_TRUE(r->isOpen());
    EXPECT_EQ(r->records(), 1);
    EXPECT_EQ(seam.shown.at(0).caption, QStringLiteral("Sugadinti raktai"));
    r->close();
    seam.answers = {ui::B_NO};
    // The rebuild left the table with the shortened key list, so the full declaration now
    // mismatches in turn and the question is asked again.
    EXPECT_THROW(ui::CHECKOPEN(ctx.table<db::ZM01D>(), 1), ProgramEnded);
}

TEST_F(CheckOpen, LayoutMismatchEndsWithWarning1) {
    ASSERT_TRUE(ui::CHECKOPEN(ctx.table<db::ZM01D>(), 1));
    ctx.table<db::ZM01D>().close();
    TableDecl wider = db::ZM01D::decl();
    // Field and record grow by the same byte, so the wider declaration agrees with itself and
    // differs only from the stored table.
    wider.fields.back().elemSize += 1;
    wider.recordSize += 1;
    EXPECT_THROW(ui::CHECKOPEN(*ctx.table(wider), 1), ProgramEnded);
    EXPECT_EQ(seam.shown.at(0).caption, QStringLiteral("Bloga byla"));
    EXPECT_TRUE(seam.shown.at(0).text.contains(QStringLiteral("(47)")));
}

TEST_F(CheckOpen, LockedTableIsRecoveredWhenItsOwnerIsGone) {
    {
        // Another program opened it exclusively and is still running.
        auto other = inst.secondStore();
        Context oc(*other);
        ASSERT_TRUE(ui::CHECKOPEN(oc.table<db::ZM01D>(), 1, M_READWRITE | M_DENY_ALL));
        EXPECT_THROW(ui::CHECKOPEN(ctx.table<db::ZM01D>(), 1), ProgramEnded);
        EXPECT_EQ(seam.shown.at(0).caption, QStringLiteral("Bylos atidarymo klaida"));
        EXPECT_TRUE(seam.shown.at(0).text.contains(QStringLiteral("(32)")));
    }
    // The refused opening left its warning here; without clearing it the check for a silent
    // opening would fail.
    seam.shown.clear();
    EXPECT_TRUE(ui::CHECKOPEN(ctx.table<db::ZM01D>(), 1));
    EXPECT_TRUE(seam.shown.empty());
}

}  // namespace
