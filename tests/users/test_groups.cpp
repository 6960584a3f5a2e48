// Selection groups: the joined text, membership, the n-th value and the
// count, each over one group only.
#include "../dialogs/recorder.h"
#include "dialogs/mem.h"
#include "support/fixture.h"
#include "tables/workfiles.h"
#include "users/groups.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Checks the functions that read selection groups, on an installation of its own for each backend.
// A group is marked by program, family, kind and variant together. put() stores one value under
// those four numbers through the same context the functions then read with. The functions are
// given family, kind and variant but no program; SetUp sets PROGID to 13, which is also the
// program put() uses by default.
class Groups : public ::testing::TestWithParam<st::Backend> {
protected:
    void SetUp() override {
        inst = std::make_unique<Installation>(GetParam());
        if (!inst->ready()) GTEST_SKIP() << "no PostgreSQL server";
        ctx = std::make_unique<st::Context>(inst->store());
        app::resetState();
        app::state().PROGID = 13;
        createOpen<db::GRUPES>(*ctx);
    }
    void TearDown() override {
        // The context was built on the installation's store, so it goes first. After a skip in
        // SetUp it is still null and the reset does nothing.
        ctx.reset();
        inst.reset();
    }
    bool put(int family, const QString& value, int kind = 6, int variant = 1, int prog = 13) {
        auto& g = ctx->table<db::GRUPES>();
        g.clear();
        g.rec.PROG_ID = prog;
        g.rec.ID = family;
        g.rec.FAILAS = kind;
        g.rec.GRUPE = variant;
        g.rec.REIKSME = value;
        const bool ok = g.add();
        // A refused duplicate is an expected result here, so its error is wiped and cannot be
        // taken for that of a later call.
        ctx->error().clear();
        return ok;
    }
    std::unique_ptr<Installation> inst;
    std::unique_ptr<st::Context> ctx;
};

TEST_P(Groups, EmptyGroupSetsNoLimit) {
    EXPECT_EQ(usr::GRUPES_S(*ctx, 1, 6, 1, 0), QString());
    EXPECT_EQ(usr::EL_SK_GR(*ctx, 1, 6, 1, 0), 0);
    EXPECT_EQ(usr::EL_SK_GR(*ctx, 1, 6, 1, 1), 0);
    EXPECT_EQ(usr::GRUPES_EL(*ctx, 1, 6, 1, 1), QString());
    EXPECT_EQ(usr::YRA_GRUPEJE(*ctx, 1, 6, 1, QStringLiteral("12")), 0);
    EXPECT_EQ(usr::YRA_GRUPEJE(*ctx, 1, 6, 1, QString()), 0);
}

TEST_P(Groups, ValuesInTextOrderOfOneGroupOnly) {
    for (const char* v : {"12", "15", "33"}) ASSERT_TRUE(put(1, QString::fromLatin1(v)));
    // Neighbours in key order of another program, family, kind or variant.
    ASSERT_TRUE(put(1, QStringLiteral("99"), 6, 1, 12));
    ASSERT_TRUE(put(1, QStringLiteral("98"), 6, 2));
    ASSERT_TRUE(put(1, QStringLiteral("97"), 7, 1));
    ASSERT_TRUE(put(2, QStringLiteral("15")));  // the same number in another family
    ASSERT_TRUE(put(0, QStringLiteral("11")));
    EXPECT_FALSE(put(1, QStringLiteral("15")));  // never twice in one group
    EXPECT_EQ(usr::GRUPES_S(*ctx, 1, 6, 1, 0), QStringLiteral("12, 15, 33"));
    // The limit counts the dots too: five characters of the text and three dots make 8. A limit of
    // 0 in the line above gives the text uncut.
    EXPECT_EQ(usr::GRUPES_S(*ctx, 1, 6, 1, 8), QStringLiteral("12, 1..."));
    EXPECT_EQ(usr::GRUPES_EL(*ctx, 1, 6, 1, 3), QStringLiteral("33"));
    EXPECT_EQ(usr::GRUPES_EL(*ctx, 1, 6, 1, 4), QString());
    EXPECT_EQ(usr::EL_SK_GR(*ctx, 1, 6, 1, 0), 3);
    // With a last argument of 1 the answer is 1 although the group holds three values: it tells
    // whether there is any, not how many.
    EXPECT_EQ(usr::EL_SK_GR(*ctx, 1, 6, 1, 1), 1);
    EXPECT_EQ(usr::YRA_GRUPEJE(*ctx, 1, 6, 1, QStringLiteral("15")), 1);
    EXPECT_EQ(usr::YRA_GRUPEJE(*ctx, 1, 6, 1, QStringLiteral("98")), 0);
    EXPECT_EQ(usr::EL_SK_GR(*ctx, 2, 6, 1, 0), 1);
    // 100 before 25: text order.
    ASSERT_TRUE(put(3, QStringLiteral("25")));
    ASSERT_TRUE(put(3, QStringLiteral("100")));
    EXPECT_EQ(usr::GRUPES_EL(*ctx, 3, 6, 1, 1), QStringLiteral("100"));
    // A blank value is found only when the group holds one.
    EXPECT_EQ(usr::YRA_GRUPEJE(*ctx, 3, 6, 1, QString()), 0);
    ASSERT_TRUE(put(3, QString()));
    EXPECT_EQ(usr::YRA_GRUPEJE(*ctx, 3, 6, 1, QString()), 1);
}

TEST_P(Groups, JoinedTextStopsAtTwoHundredCharacters) {
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(put(1, QStringLiteral("%1").arg(1000 + i)));
    const QString text = usr::GRUPES_S(*ctx, 1, 6, 1, 0);
    // A value takes four characters and its separator two, so 33 of them make 198 and a 34th would
    // pass 200. The count and the membership are not bound by this: they still see all 60 values,
    // up to 1059.
    EXPECT_EQ(text.size(), 198);
    EXPECT_TRUE(text.startsWith(QStringLiteral("1000, 1001, ")));
    EXPECT_EQ(usr::EL_SK_GR(*ctx, 1, 6, 1, 0), 60);
    EXPECT_EQ(usr::YRA_GRUPEJE(*ctx, 1, 6, 1, QStringLiteral("1059")), 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, Groups, ::testing::ValuesIn(backends()), backendName);

}  // namespace
