// The lists' computations: the rights of the tariff categories, the
// built-in order types and their rewrite, the profession fragment test and
// the accounts the pick list shows.
#include "lists/lists_core.h"
#include "lists_fixture.h"
#include "tables/absence.h"

using namespace lists;
using lists_test::ListsTest;

namespace {

// Checks the lists' rules by calling them directly, with no window opened. The profession and
// account tests build a record in memory, pass it to one function and compare the result. The
// tariff rights test also depends on process-wide program state (user name and level) and on a
// presenter that records the messages shown, so it resets that state around its cases. The order
// type tests work on a table and run once for each storage backend, using the context and table
// access of the shared fixture.
db::PROF_KLA_Rec prof(const char* code, const char* name) {
    db::PROF_KLA_Rec r{};
    r.KODAS = code;
    r.PAV = QString::fromUtf8(name);
    r.RINK = 0;
    return r;
}

TEST(ProfessionFragment, FindsByPieceOfCodeOrNameOrCodeEndAndNameStart) {
    struct Case {
        const char* code;
        const char* name;
        const char* fragment;
        int expected;
    } cases[] = {
        {"251201", "Programuotojas", "", 1},
        {"251201", "Programuotojas", "   ", 1},
        {"251201", "Programuotojas", "12", 1},      // two digits inside the code
        {"7212", "Suvirintojas 12 kat.", "12", 1},  // ... or inside the name
        {"7211", "Liejikas", "12", 0},
        {"251201", "Programuotojas", "1 prog", 1},  // end of the code with the start of the name
        {"251202", "Programuotojas", "1 prog", 0},
        {"251201", "Programuotojas", "  gRAMUOT  ", 1},  // trimmed, any letter case
        {"251201", "Programuotojas", "Šaltk", 0},
        {"7233", "Šaltkalvis", "šaltk", 1},  // Lithuanian letters upper-cased too
    };
    // The result is compared as a number, so a match has to give exactly 1. The two "1 prog" rows
    // differ just in the last digit of the code: 251201 ends in 1 and matches, 251202 ends in 2
    // and does not, although both names start with "prog".
    for (const auto& c : cases)
        EXPECT_EQ(PROF_LPK_F1(prof(c.code, c.name), QString::fromUtf8(c.fragment)), c.expected)
            << c.code << " " << c.name << " / '" << c.fragment << "'";
}

// The limit lies between 251 (three characters, a group) and 2512 (four, not a group). The names
// are empty, so the length of the code alone decides.
TEST(ProfessionFragment, GroupsAreCodesOfOneToThreeCharacters) {
    EXPECT_TRUE(professionGroup(prof("2", "")));
    EXPECT_TRUE(professionGroup(prof("251", "")));
    EXPECT_FALSE(professionGroup(prof("2512", "")));
    EXPECT_FALSE(professionGroup(prof("251201", "")));
}

TEST(Accounts, OnlyUndividedDetailedAccountsOfGroupsSixAndSeven) {
    struct Case {
        const char* type;
        int group;
        const char* detal;
        bool listed;
    } cases[] = {
        {"Detali", 6, "", true},     {"Detali", 7, "Ne", true}, {"DETALI", 6, "", true},
        {"Detali", 6, "Yra", false}, {"Detali", 5, "", false},  {"Sintet", 6, "", false},
    };
    // Each refused row breaks a single condition: "Yra" in DETAL, group 5, or the type "Sintet".
    // An empty DETAL counts as undivided just as "Ne" does, and the type is compared ignoring
    // case.
    for (const auto& c : cases) {
        db::SP_Rec r{};
        r.STIP = c.type;
        r.GRUPE = uint8_t(c.group);
        r.DETAL = c.detal;
        EXPECT_EQ(postableAccount(r), c.listed) << c.type << " " << c.group << " " << c.detal;
    }
}

TEST(Accounts, NumberIndentedByLevel) {
    db::SP_Rec r{};
    r.SSAD = "6011";
    r.SLYG = 1;
    EXPECT_EQ(indentedAccount(r), QStringLiteral("6011"));
    // One space is added for each level below the first, so level 3 gives two.
    r.SLYG = 3;
    EXPECT_EQ(indentedAccount(r), QStringLiteral("  6011"));
    r.SLYG = 0;  // a level never set counts as the top
    EXPECT_EQ(indentedAccount(r), QStringLiteral("6011"));
}

TEST(TariffRights, LevelsRefuseInsertAndDeleteOnlyForALoggedInUser) {
    testing_support::Installation inst(st::Backend::SQLite);
    st::Context ctx(inst.store());
    testing_support::RecordingPresenter shown;
    struct Case {
        const char* user;
        int level;
        int request;
        bool allowed;
    } cases[] = {
        {"", 0, 1, true},      {"", 0, 3, true},       {"JONAS", 0, 1, false}, {"JONAS", 0, 2, true}, {"JONAS", 0, 3, false},
        {"JONAS", 1, 1, true}, {"JONAS", 1, 3, false}, {"JONAS", 2, 3, true},  {"JONAS", 3, 3, true},
    };
    // Requests 1, 2 and 3 are insert, change and delete. Level 0 may only change, level 1 may also
    // insert, and deleting starts at level 2. With an empty user name nothing is refused, even at
    // level 0.
    for (const auto& c : cases) {
        // The user and level are global, so the reset has to come before they are set; otherwise a
        // case could start with what the previous one left.
        app::resetState();
        app::mem().MVAR = QString::fromLatin1(c.user);
        app::mem().MPOZ = uint8_t(c.level);
        // The presenter keeps its messages across the cases, so the test compares with the count
        // before the call and not with a fixed number.
        const size_t before = shown.timers.size();
        EXPECT_EQ(TKAT_allowed(ctx, c.request), c.allowed) << c.user << " level " << c.level << " request " << c.request;
        if (!c.allowed) {
            // Stops the test here if no message came, because back() on an empty list is
            // undefined.
            ASSERT_EQ(shown.timers.size(), before + 1);
            EXPECT_EQ(shown.timers.back().heading, QStringLiteral("Klaida # 6167"));
            EXPECT_TRUE(app::mem().MESSAGE.startsWith(QStringLiteral("Klaida # 6167")));
        } else {
            EXPECT_EQ(shown.timers.size(), before);
        }
    }
    // Later tests in the same process must not inherit the last case's user and level.
    app::resetState();
}

// An empty subclass gives these tests a suite name of their own, which the instantiation per
// backend needs.
class OrderTypes : public ListsTest {};

TEST_P(OrderTypes, RenewRewritesTwelveAndAddsMissingThirteenKeepingOtherFields) {
    auto& t = table<db::ATOIST>();
    ASSERT_TRUE(fillBuiltInTypes(*ctx));
    EXPECT_FALSE(fillBuiltInTypes(*ctx));  // only into an empty table
    EXPECT_EQ(t.records(), 15);
    // Type 12 renamed with a print name and a marking; type 13 gone.
    t.clear();
    // The key field is set in a cleared record and get() then reads the whole row, so the put()
    // below changes just the fields assigned here.
    t.rec.ID = 12;
    ASSERT_TRUE(t.get(db::ATOIST::ID_KEY));
    t.rec.PAV = "Kita";
    t.rec.TIPAS = 0;
    t.rec.SD_POZ = 0;
    t.rec.PAV2 = "Kitokių";
    t.rec.TAB_ROD = 7;
    ASSERT_TRUE(t.put());
    t.clear();
    t.rec.ID = 13;
    ASSERT_TRUE(t.get(db::ATOIST::ID_KEY));
    ASSERT_TRUE(t.del());

    // The count covers types 12, 13 and 14: one restored, one added again, and one that was
    // already standard.
    EXPECT_EQ(renewTypes12to14(*ctx), 3);
    t.clear();
    t.rec.ID = 12;
    ASSERT_TRUE(t.get(db::ATOIST::ID_KEY));
    EXPECT_EQ(t.rec.PAV.str(), QStringLiteral("Neatvykimas į darbą kitų teisės aktų nustatytu laikotarpiu"));
    EXPECT_EQ(t.rec.TIPAS, 1);
    EXPECT_EQ(t.rec.SD_POZ, 1);
    // The print name and TAB_ROD survive the rewrite; name, TIPAS and SD_POZ go back to their
    // standard values.
    EXPECT_EQ(t.rec.PAV2.str(), QStringLiteral("Kitokių"));
    EXPECT_EQ(t.rec.TAB_ROD, 7);
    t.clear();
    t.rec.ID = 13;
    ASSERT_TRUE(t.get(db::ATOIST::ID_KEY));
    EXPECT_EQ(t.rec.PAV.str(), QStringLiteral("Tėvystės atostogos vaikui gimus"));
    EXPECT_EQ(t.rec.TIPAS, 0);
    EXPECT_EQ(t.rec.SD_POZ, 0);
    EXPECT_EQ(t.records(), 15);
}

TEST_P(OrderTypes, RenewLeavesARowWhoseNameAnotherTypeHolds) {
    auto& t = table<db::ATOIST>();
    // Type 20 already bears type 14's standard name (ignoring case).
    t.clear();
    t.rec.ID = 20;
    t.rec.PAV = "PAPILDOMA POILSIO DIENA (MAŽAMEČIAI VAIKAI)";
    ASSERT_TRUE(t.add());
    // The table holds only type 20, so 12 and 13 are added and 14 is passed over because its name
    // is taken: result 2, and three rows in the end.
    EXPECT_EQ(renewTypes12to14(*ctx), 2);
    t.clear();
    t.rec.ID = 14;
    EXPECT_FALSE(t.get(db::ATOIST::ID_KEY));
    EXPECT_EQ(ctx->errorCode(), st::E_NOT_FOUND);
    EXPECT_EQ(t.records(), 3);
}

INSTANTIATE_TEST_SUITE_P(Backends, OrderTypes, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
