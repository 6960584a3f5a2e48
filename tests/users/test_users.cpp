// Users, levels, rights flags, the password store and the login checks.
#include "../dialogs/recorder.h"
#include "dialogs/mem.h"
#include "support/fixture.h"
#include "ui/checkopen.h"
#include "users/admin.h"
#include "users/levelpass.h"
#include "users/login.h"
#include "users/passwords.h"
#include "users/rights.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace testing_support;

// Each program number is mapped to the slot whose T and PAP fields hold that program's rights. The
// numbers do not run in step, so the table is spelled out: program 13 reads slot 8, program 12
// slot 11. Programs 14 and 18 and the number 0 give slot 0, which means the row has no field for
// them.
TEST(Levels, SlotOfEachProgram) {
    const int want[][2] = {{1, 2},   {2, 7},   {3, 3},  {4, 1},  {5, 5},  {6, 13}, {7, 6},   {8, 16}, {9, 10}, {10, 15},
                           {11, 14}, {12, 11}, {13, 8}, {14, 0}, {15, 9}, {16, 4}, {17, 12}, {18, 0}, {0, 0}};
    for (auto& w : want) EXPECT_EQ(usr::levelSlot(w[0]), w[1]) << w[0];
    db::VTEK_Rec r;
    // T8 and PAP8 belong to slot 8, so they answer for program 13. The extra value is the number
    // at the start of the text: "4 Specialus" gives 4 and the words after it are ignored.
    r.T8 = 1;
    r.PAP8 = QStringLiteral("4 Specialus");
    r.T11 = 0;
    EXPECT_EQ(usr::levelOf(r, 13), 1);
    EXPECT_EQ(usr::extraOf(r, 13), 4);
    EXPECT_EQ(usr::levelOf(r, 12), 0);
    EXPECT_EQ(usr::levelOf(r, 14), 4);  // no slot: nothing is allowed
}

// Only the five levels mean anything: any other stored value allows
// nothing, like "Nieko"; level 0 only looks.
TEST(Levels, ValuesWithoutMeaningAllowNothing) {
    // The three flags say what is refused, not what is allowed, and stand for requests 1, 2 and 3
    // in that order. Level 0 does not refuse a change here; viewOnlyByLevel is what turns that
    // request into a mere look.
    struct C {
        int level;
        bool insert, change, remove;
    } cases[] = {
        {0, true, false, true}, {1, false, false, true}, {2, false, false, false}, {3, false, false, false},
        {4, true, true, true},  {5, true, true, true},   {200, true, true, true},  {255, true, true, true},
    };
    for (const C& c : cases) {
        EXPECT_EQ(usr::levelRefuses(uint8_t(c.level), 1), c.insert) << c.level;
        EXPECT_EQ(usr::levelRefuses(uint8_t(c.level), 2), c.change) << c.level;
        EXPECT_EQ(usr::levelRefuses(uint8_t(c.level), 3), c.remove) << c.level;
    }
    // The login values live in one shared state, so it is reset before the test sets its own;
    // otherwise a name or level left by another test would decide the result.
    app::resetState();
    app::Mem& m = app::mem();
    // A name in MVAR marks somebody as logged in. Without it viewOnlyByLevel restricts nothing, as
    // the end of this test checks.
    m.MVAR = QStringLiteral("Jonas");
    // Only a change (request 2) can become view-only. Level 0 with request 1 gives false because
    // an insert is refused outright by levelRefuses, and level 200 is treated like level 0 here
    // although it means nothing.
    for (auto [level, request, viewOnly] : {std::tuple{0, 1, false}, std::tuple{0, 2, true}, std::tuple{1, 2, false},
                                            std::tuple{3, 2, false}, std::tuple{200, 2, true}}) {
        m.MPOZ = uint8_t(level);
        EXPECT_EQ(usr::viewOnlyByLevel(request), viewOnly) << level << " " << request;
    }
    // Nobody logged in (no users at all): nothing is restricted.
    app::resetState();
    EXPECT_FALSE(usr::viewOnlyByLevel(2));
    // levelRefuses knows nothing of the name and judges the level alone, so the level left by the
    // reset must itself be one that may remove. A reset to 0 would fail here, as level 0 refuses
    // request 3.
    EXPECT_FALSE(usr::levelRefuses(app::mem().MPOZ, 3));
}

// Positions are counted from 1 while the bytes are counted from 0, so byte 40 is position 41.
// Positions 1 to 255 are valid; 0 and 256 lie just outside and read as 0 instead of touching
// memory beyond the field.
TEST(Rights, PositionsReadAsDigits) {
    db::VTEK_Rec r;
    std::string s(255, ' ');
    s[40] = '1';   // position 41
    s[45] = '0';   // position 46
    s[126] = '2';  // position 127
    // Exactly 255 bytes are copied and no terminating zero, because the field is a fixed-length
    // text padded with blanks.
    std::memcpy(r.MTEIS.data(), s.data(), 255);
    EXPECT_EQ(usr::rightsFlag(r, 41), 1);
    EXPECT_EQ(usr::rightsFlag(r, 46), 0);
    EXPECT_EQ(usr::rightsFlag(r, 47), 0);  // blank reads as 0
    EXPECT_EQ(usr::rightsFlag(r, 127), 2);
    EXPECT_EQ(usr::rightsFlag(r, 0), 0);
    EXPECT_EQ(usr::rightsFlag(r, 256), 0);
}

TEST(Passwords, HashOfTheComparedForm) {
    // The compared form drops blanks at the end but keeps all 12 characters of this text. Cutting
    // it here would make a long text equal to a shorter password; refusing it is left to the other
    // functions.
    EXPECT_EQ(usr::passwordForm(QStringLiteral("abcdefghijkl")), QStringLiteral("abcdefghijkl"));  // refused, not cut
    EXPECT_EQ(usr::passwordForm(QStringLiteral("ab  ")), QStringLiteral("ab"));
    QByteArray h = usr::hashPassword(QStringLiteral("Šaltas1"));
    ASSERT_FALSE(h.isEmpty());
    EXPECT_TRUE(h.startsWith("$argon2id$"));
    // The letter Š is left out of the searched text because its bytes depend on the encoding; the
    // plain letters after it do not.
    EXPECT_FALSE(h.contains("altas"));
    EXPECT_NE(h, usr::hashPassword(QStringLiteral("Šaltas1")));  // salted
    EXPECT_TRUE(usr::verifyPassword(h, QStringLiteral("šALTAS1")));
    EXPECT_TRUE(usr::verifyPassword(h, QStringLiteral("Šaltas1   ")));
    EXPECT_FALSE(usr::verifyPassword(h, QStringLiteral("Šaltas")));
    // An empty stored hash matches nothing, not even an empty password, so a user whose password
    // row is missing cannot get in by typing nothing.
    EXPECT_FALSE(usr::verifyPassword(QByteArray(), QString()));
    // Ten characters are still accepted whole. The 13-character text begins with the same ten, so
    // it would match if verification cut what was typed.
    QByteArray ten = usr::hashPassword(QStringLiteral("0123456789"));
    EXPECT_TRUE(usr::verifyPassword(ten, QStringLiteral("0123456789")));
    EXPECT_FALSE(usr::verifyPassword(ten, QStringLiteral("0123456789XYZ")));  // nothing is cut
}

// Only the case is folded: a text that is no password is refused, never
// cut or turned into another one.
TEST(Passwords, NothingButTheCaseIsFolded) {
    // passwordFault returns an empty text when the password is acceptable and otherwise the
    // message for the user.
    EXPECT_TRUE(usr::passwordFault(QStringLiteral("abc€™©x")).isEmpty());  // all of the code page
    // Two kinds of text are refused: those with characters outside the code page, however short,
    // and "Slaptazodis123", whose letters are all fine but which has 14 characters.
    for (const char* bad : {"пароль", "ЖЖЖЖЖЖ", "汉字汉字汉字", "汉字", "Slaptazodis123"}) {
        const QString t = QString::fromUtf8(bad);
        EXPECT_FALSE(usr::passwordFault(t).isEmpty()) << bad;
        // hashPassword reports a refusal by an empty result, so a caller must test for it before
        // storing anything.
        EXPECT_TRUE(usr::hashPassword(t).isEmpty()) << bad;
    }
    EXPECT_TRUE(usr::passwordFault(QStringLiteral("пароль")).contains(QStringLiteral("„п“")));
    // A lossy conversion commonly puts a question mark for each character it cannot represent. Six
    // of them are therefore hashed and tried against texts of six foreign characters: if "пароль"
    // were converted that way, it would open this account.
    const QByteArray marks = usr::hashPassword(QStringLiteral("??????"));
    ASSERT_FALSE(marks.isEmpty());
    EXPECT_TRUE(usr::verifyPassword(marks, QStringLiteral("??????")));
    for (const char* other : {"пароль", "ЖЖЖЖЖЖ", "汉字汉字汉字"})
        EXPECT_FALSE(usr::verifyPassword(marks, QString::fromUtf8(other))) << other;
    // This is "Slaptazodis123" in capitals cut to ten characters, the one stored password that
    // would wrongly accept the long text if it were shortened before comparing.
    const QByteArray cut = usr::hashPassword(QStringLiteral("SLAPTAZODI"));
    EXPECT_TRUE(usr::verifyPassword(cut, QStringLiteral("slaptazodi")));
    EXPECT_FALSE(usr::verifyPassword(cut, QStringLiteral("Slaptazodis123")));
    // Baltic letters keep their case rule: "ž" matches "Ž".
    EXPECT_TRUE(usr::verifyPassword(usr::hashPassword(QStringLiteral("žąsis")), QStringLiteral("ŽĄSIS")));
}

// Every test of this class runs once for each storage backend, with its own installation and
// context. The users, passwords and messages of one test are thus not seen by the next, and user
// numbers start again from 1.
class Users : public ::testing::TestWithParam<st::Backend> {
protected:
    void SetUp() override {
        inst = std::make_unique<Installation>(GetParam());
        // GTEST_SKIP returns from SetUp at once, so ctx stays null when there is no server.
        // TearDown still runs after a skip, and resetting a null pointer does no harm.
        if (!inst->ready()) GTEST_SKIP() << "no PostgreSQL server";
        ctx = std::make_unique<st::Context>(inst->store());
        app::resetState();
        createOpen<db::MSG>(*ctx);
    }
    void TearDown() override {
        // The context was made from the installation's store, so it has to go first; the other
        // order would leave it using a store that no longer exists.
        ctx.reset();
        inst.reset();
    }
    // Adds a user whose level goes into T8, the slot of program 13, and returns the new identity.
    // 0 means that addUser refused, for example because of the password, so tests that need the
    // user check the result.
    int32_t user(const QString& name, const QString& pw, uint8_t level = 3) {
        db::VTEK_Rec r;
        r.VA = name;
        r.T8 = level;
        return usr::addUser(*ctx, r, pw);
    }
    std::unique_ptr<Installation> inst;
    std::unique_ptr<st::Context> ctx;
    // The two recorders catch what the code under test would show: rec keeps the timed messages in
    // timers and seam the others in shown, so no window waits for an answer.
    RecordingPresenter rec;
    ScriptedSeam seam;
};

TEST_P(Users, TheUsersTableHoldsNoPassword) {
    EXPECT_FALSE(usr::anyUser(*ctx));
    int32_t a = user(QStringLiteral("Jonas"), QStringLiteral("slaptas"));
    int32_t b = user(QStringLiteral("Ona"), QStringLiteral("kitas"));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_TRUE(usr::anyUser(*ctx));
    auto& v = ctx->table<db::VTEK>();
    ui::TableUse use(v, 1);
    v.set(-1);
    while (v.next()) {
        // KO is derived from the identity and must agree with it in every row written by addUser.
        EXPECT_EQ(v.rec.KO.str(), usr::identityKey(v.rec.ID));
        // The image is the whole row, so the password would be found in whichever field it had
        // landed.
        QByteArray img = v.image();
        EXPECT_FALSE(img.contains("slaptas"));
    }
    auto& s = ctx->table<db::VTEKSLP>();
    ui::TableUse use2(s, 1);
    s.set(-1);
    int n = 0;
    while (s.next()) {
        ++n;
        EXPECT_FALSE(QByteArray(s.rec.HASH.data(), 128).contains("slaptas"));
    }
    EXPECT_EQ(n, 2);
    // An identity that already has a password is not given to another user.
    db::VTEK_Rec r;
    r.VA = QStringLiteral("Kitas");
    // The identity is chosen by the caller here and already belongs to Jonas. Refusing must also
    // leave the password store untouched: Jonas still logs in with his own password, and
    // "perimtas" opens nothing.
    r.ID = a;
    EXPECT_EQ(usr::addUser(*ctx, r, QStringLiteral("perimtas")), 0);
    EXPECT_EQ(usr::findUser(*ctx, QStringLiteral("Jonas"), QStringLiteral("slaptas")), a);
    EXPECT_FALSE(usr::findUser(*ctx, QStringLiteral("Kitas"), QStringLiteral("perimtas")));
    // A password row left without its user still keeps its identity taken.
    ASSERT_TRUE(usr::addPassword(*ctx, 7, QStringLiteral("x")));
    // An identity of 0 lets addUser choose one. The users table goes only up to 2, but the
    // password row 7 counts too, so the next is 8. Counting users alone would in time give a new
    // user somebody else's password row.
    r.ID = 0;
    EXPECT_EQ(usr::addUser(*ctx, r, QStringLiteral("naujas")), 8);
}

TEST_P(Users, LoginFindsTheUserIgnoringCase) {
    int32_t a = user(QStringLiteral("Jonas"), QStringLiteral("Slaptas"));
    user(QStringLiteral("Tuščias"), QString());
    EXPECT_EQ(usr::findUser(*ctx, QStringLiteral("JONAS"), QStringLiteral("sLAPTAS")), a);
    // A successful findUser leaves the found row in the table's buffer, and callers read the user
    // from there.
    EXPECT_EQ(ctx->table<db::VTEK>().rec.VA.str(), QStringLiteral("Jonas"));
    EXPECT_FALSE(usr::findUser(*ctx, QStringLiteral("Jonas"), QStringLiteral("blogas")));
    EXPECT_FALSE(usr::findUser(*ctx, QStringLiteral("Petras"), QStringLiteral("Slaptas")));
    // An empty name finds nobody, even though a user with a blank password exists at this moment
    // and could otherwise be matched.
    EXPECT_FALSE(usr::findUser(*ctx, QString(), QString()));
    EXPECT_TRUE(usr::findUser(*ctx, QStringLiteral("tuščias"), QString()));
    EXPECT_EQ(usr::findUserByName(*ctx, QStringLiteral("jonas  ")), a);
    // A user whose hash is gone cannot log in, whatever he types.
    ASSERT_TRUE(usr::removePassword(*ctx, a));
    EXPECT_FALSE(usr::findUser(*ctx, QStringLiteral("Jonas"), QStringLiteral("Slaptas")));
    EXPECT_FALSE(usr::findUser(*ctx, QStringLiteral("Jonas"), QString()));
}

TEST_P(Users, LoginWindowChecks) {
    user(QStringLiteral("Jonas"), QStringLiteral("Slaptas"));
    int32_t ona = user(QStringLiteral("Ona"), QStringLiteral("x"));
    // Ona's row is put into the buffer first, so that the failed login below can show that the
    // buffer is given back unchanged.
    ASSERT_TRUE(usr::loadUser(*ctx, ona));
    usr::LoginForm f(*ctx);
    f.name = QString();
    f.password = QStringLiteral("Slaptas");
    // The empty name is reported with its own number, 1023, before anything else. A wrong password
    // and an unknown name both give 5001, so the answer does not tell which of the two was wrong.
    EXPECT_EQ(f.complete(), 1023);  // the password is not checked then
    ASSERT_EQ(rec.timers.size(), 1u);
    EXPECT_EQ(rec.timers[0].heading, QStringLiteral("Klaida # 1023"));
    f.name = QStringLiteral("Jonas");
    f.password = QStringLiteral("blogas");
    EXPECT_EQ(f.complete(), 5001);
    EXPECT_EQ(ctx->table<db::VTEK>().rec.VA.str(), QStringLiteral("Ona"));  // the buffer got its row back
    f.name = QStringLiteral("Nėra");
    EXPECT_EQ(f.complete(), 5001);
    f.name = QStringLiteral("jonas");
    f.password = QStringLiteral("SLAPTAS");
    // 0 means that the login is accepted, and only then does the buffer keep the row of the user
    // who logged in.
    EXPECT_EQ(f.complete(), 0);
    EXPECT_EQ(ctx->table<db::VTEK>().rec.VA.str(), QStringLiteral("Jonas"));
    // The first 59 ticks return false and the 60th returns true, which is the sign for the window
    // to close.
    for (int i = 1; i < 60; ++i) EXPECT_FALSE(f.tick());
    EXPECT_TRUE(f.tick());
}

TEST_P(Users, OwnPasswordChange) {
    int32_t a = user(QStringLiteral("Jonas"), QStringLiteral("Senas"));
    usr::PasswordChangeForm f(*ctx);
    f.name = QStringLiteral("Jonas");
    // The cases use one form in turn. The new password and its repetition must agree in case too,
    // so "Naujas" with "naujas" gives 5001, although a login would take either. The old password
    // is compared ignoring case, and keeping the same password is allowed.
    struct C {
        const char* old;
        const char* nw;
        const char* rep;
        int want;
    } cases[] = {
        {"blogas", "Naujas", "Naujas", 5001}, {"SENAS", "", "", 1005},        {"senas", "Naujas", "", 1005},
        {"senas", "Naujas", "naujas", 5001},  {"Senas", "Senas", "Senas", 0}, {"senas", "Naujas", "Naujas", 0},
    };
    for (const C& c : cases) {
        f.oldPassword = QString::fromUtf8(c.old);
        f.newPassword = QString::fromUtf8(c.nw);
        f.repeated = QString::fromUtf8(c.rep);
        EXPECT_EQ(f.complete(), c.want) << c.old << "/" << c.nw << "/" << c.rep;
    }
    ASSERT_TRUE(usr::changeOwnPassword(*ctx, a, QStringLiteral("Naujas")));
    EXPECT_FALSE(usr::findUser(*ctx, QStringLiteral("Jonas"), QStringLiteral("Senas")));
    EXPECT_EQ(usr::findUser(*ctx, QStringLiteral("Jonas"), QStringLiteral("NAUJAS")), a);
    // A blank new password is refused even when the old one is blank.
    user(QStringLiteral("Be"), QString());
    // The old password is left unset and fits this user's blank one, so 1005 can only come from
    // the blank new password.
    usr::PasswordChangeForm g(*ctx);
    g.name = QStringLiteral("Be");
    EXPECT_EQ(g.complete(), 1005);
}

TEST_P(Users, ReferenceDispatcherRightsTest) {
    app::Mem& m = app::mem();
    // VTEKAS returns true when it refuses, the reverse of a permission. The user's name and level
    // are taken from the shared state, not from the arguments.
    struct C {
        int level;
        int request;
        bool refused;
    } cases[] = {
        {0, 1, true}, {0, 2, false}, {0, 3, true}, {1, 1, false}, {1, 3, true}, {2, 1, false}, {2, 3, false}, {3, 3, false},
    };
    m.MVAR = QStringLiteral("Jonas");
    for (const C& c : cases) {
        m.MPOZ = uint8_t(c.level);
        // The message has to be cleared between cases. The first case is refused and the second is
        // not, so the text left by the first would make the second look refused.
        m.MESSAGE.clear();
        EXPECT_EQ(usr::VTEKAS(*ctx, c.request), c.refused) << c.level << " " << c.request;
        EXPECT_EQ(m.MESSAGE.startsWith(QStringLiteral("Klaida # 6167")), c.refused);
    }
    // No name is let through by itself: the once built-in "735813" is a
    // user like any other.
    m.MVAR = QStringLiteral("735813  ");
    m.MPOZ = 0;
    EXPECT_TRUE(usr::VTEKAS(*ctx, 3));
    EXPECT_TRUE(usr::VTEKAS(*ctx, 1));
    // A stored level no level has allows nothing, a change included.
    m.MVAR = QStringLiteral("Jonas");
    // Level 0 lets request 2 through so that the row can be looked at; levels 4 and 200 refuse
    // even that.
    for (int level : {4, 200})
        for (int request : {1, 2, 3}) {
            m.MPOZ = uint8_t(level);
            EXPECT_TRUE(usr::VTEKAS(*ctx, request)) << level << " " << request;
        }
}

TEST_P(Users, LoginOfAStoredLevelWithoutMeaningGivesNothing) {
    db::VTEK_Rec r;
    r.VA = QStringLiteral("Jonas");
    r.T8 = 200;
    int32_t id = usr::addUser(*ctx, r, QStringLiteral("x"));
    ASSERT_TRUE(usr::loadUser(*ctx, id));
    // Program 13 reads slot 8, so the stored 200 becomes the level in the shared state, and both
    // checks must treat it as no rights at all.
    usr::applyLoginValues(ctx->table<db::VTEK>().rec, 13);
    EXPECT_TRUE(usr::VTEKAS(*ctx, 2));
    EXPECT_TRUE(usr::viewOnlyByLevel(2));
    usr::applyLoginValues(ctx->table<db::VTEK>().rec, 14);  // a program without a slot
    // A program without a slot gets level 4, which is outside the valid 0 to 3 and is therefore
    // refused everything. Taking 0 instead would still have let the user look.
    EXPECT_EQ(app::mem().MPOZ, 4);
    EXPECT_TRUE(usr::VTEKAS(*ctx, 1));
}

// A name nobody has and a wrong password cost the same slow verification,
// and a password that cannot be one is never stored.
TEST_P(Users, NoPasswordOfOtherCharactersIsStored) {
    // The refusal comes back as 0 and must leave no user row behind; anyUser below would find a
    // user added before the password was checked.
    EXPECT_EQ(user(QStringLiteral("Jonas"), QStringLiteral("пароль")), 0);
    EXPECT_EQ(user(QStringLiteral("Ona"), QStringLiteral("Slaptazodis123")), 0);
    EXPECT_FALSE(usr::anyUser(*ctx));
    int32_t a = user(QStringLiteral("Jonas"), QStringLiteral("??????"));
    ASSERT_NE(a, 0);
    EXPECT_FALSE(usr::findUser(*ctx, QStringLiteral("Jonas"), QStringLiteral("пароль")));
    EXPECT_EQ(usr::findUser(*ctx, QStringLiteral("Jonas"), QStringLiteral("??????")), a);
    // A refused change keeps the old hash, so the user is not locked out by a password that cannot
    // be stored.
    EXPECT_FALSE(usr::changeOwnPassword(*ctx, a, QStringLiteral("汉字")));
    EXPECT_EQ(usr::findUser(*ctx, QStringLiteral("Jonas"), QStringLiteral("??????")), a);  // unchanged
    usr::PasswordChangeForm f(*ctx);
    f.name = QStringLiteral("Jonas");
    f.oldPassword = QStringLiteral("??????");
    f.newPassword = f.repeated = QStringLiteral("汉字");
    // The form refuses the same text before any change is made and names the offending character
    // in its message.
    EXPECT_NE(f.complete(), 0);
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_TRUE(seam.shown.back().text.contains(QStringLiteral("汉")));
}

TEST_P(Users, AnUnreadableLevelPasswordRefuses) {
    ASSERT_TRUE(usr::setLevelPassword(*ctx, usr::kLevelList, 3, QStringLiteral("Trecias")));
    auto& t = ctx->table<db::PAVSLP>();
    ui::TableUse use(t, 1);  // the window has the table open
    {
        // The table is damaged under the open window.
        st::Context other(inst->store());
        st::ErrorState e;
        const std::string name = t.state().loc.table;
        ASSERT_TRUE(other.connection(st::StoreKind::Shared)->exec("DROP TABLE " + name, e)) << e.text.toStdString();
    }
    // Level 5 has no stored password, and normally any non-blank text would pass for it. A failed
    // read must not be mistaken for a missing row, so both levels have to end with error 35.
    for (int level : {3, 5}) {  // a stored password, and a level without one
        // The list is emptied for each level, so that a size of 1 proves one message for this form
        // and not a leftover.
        seam.shown.clear();
        usr::LevelPasswordForm f(*ctx, level, 0);
        f.typed = QStringLiteral("bet kas");
        EXPECT_EQ(f.accept(), 35) << level;
        ASSERT_EQ(seam.shown.size(), 1u) << level;
        EXPECT_TRUE(seam.shown[0].text.contains(QStringLiteral("PAVSLP"))) << seam.shown[0].text.toStdString();
    }
}

TEST_P(Users, LoginValuesFromTheRow) {
    db::VTEK_Rec r;
    r.VA = QStringLiteral("Jonas");
    r.ADM = 1;
    // For program 13 the level comes from T8 and the extra value from PAP8, so they arrive as MPOZ
    // 1 and MSPOZ 2. T18 and VID are taken over whatever the program.
    r.T8 = 1;
    r.PAP8 = QStringLiteral("2");
    r.T18 = 5;
    r.VID = 7;
    int32_t id = usr::addUser(*ctx, r, QStringLiteral("x"));
    ASSERT_TRUE(usr::loadUser(*ctx, id));
    usr::applyLoginValues(ctx->table<db::VTEK>().rec, 13);
    const app::Mem& m = app::mem();
    EXPECT_EQ(m.MVAR, QStringLiteral("Jonas"));
    EXPECT_EQ(m.userId, id);
    EXPECT_EQ(m.MADM, 1);
    EXPECT_EQ(m.MPOZ, 1);
    EXPECT_EQ(m.MSPOZ, 2);
    EXPECT_EQ(m.GLO_TAISRINK, 5);
    EXPECT_EQ(m.GLO_VID, 7);
    // The mail number is the identity moved up by 10000: the first user, with identity 1, gets
    // 10001.
    EXPECT_EQ(app::state().QMAIL_PROG_ID, id + 10000);
    EXPECT_TRUE(m.MKOD.isEmpty());
    // Loading an identity nobody has also blanks the buffer, so a caller cannot go on with the
    // previous user's name and rights.
    EXPECT_FALSE(usr::loadUser(*ctx, 99));
    EXPECT_TRUE(ctx->table<db::VTEK>().rec.VA.isBlank());
}

// Parameterised tests are put together when the test program starts, so the one defined below this
// line runs on every backend as well.
INSTANTIATE_TEST_SUITE_P(Backends, Users, ::testing::ValuesIn(backends()), backendName);

// The level passwords of the reference lists (LICENZ5's checks).
TEST_P(Users, LevelPasswordsAsTheListsKeepThem) {
    Restore<QString> keepDefault(usr::defaultLevelOneHash());
    ASSERT_TRUE(usr::setLevelPassword(*ctx, usr::kLevelList, 3, QStringLiteral("Trecias")));
    ASSERT_TRUE(usr::setLevelPassword(*ctx, usr::kLevelList, 9, QStringLiteral("devintas")));
    // This password has 29 characters. The case below types its first 20, which must be refused: a
    // stored password is not matched by its beginning.
    ASSERT_TRUE(usr::setLevelPassword(*ctx, usr::kLevelList, 4, QStringLiteral("ilgesnis-nei-dvidesimt-zenklu")));
    ASSERT_TRUE(usr::setLevelPassword(*ctx, usr::kHolderList, 7, QStringLiteral("Holder")));
    // A holder other than 0 selects the holder's own list and the level no longer counts. That is
    // why level 3's "Trecias" is refused for holder 7, while holder 8, with nothing stored, takes
    // any non-blank text.
    struct Case {
        int level, holder;
        const char* typed;
        int want;  // 0 passes, 5001 refused
    } cases[] = {
        {3, 0, "trecias   ", 0},  // case and blanks at the end do not count
        {3, 0, "TRECIAS", 0},    {3, 0, "kitas", 5001},
        {3, 0, "   ", 5001},                                            // blank: refused whatever is stored
        {9, 0, "DEVINTAS", 0},   {4, 0, "ilgesnis-nei-dvidesi", 5001},  // a longer one cannot be typed
        {5, 0, "bet kas", 0},                                           // no stored password: any non-blank
        {5, 0, "", 5001},        {1, 0, "bet kas", 0},                  // level I without a setting: as no password
        {0, 7, "holder", 0},                                            // a holder's own, the level ignored
        {3, 7, "Trecias", 5001}, {0, 8, "bet kas", 0},
    };
    for (const Case& c : cases) {
        usr::LevelPasswordForm f(*ctx, c.level, c.holder);
        f.typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(f.accept(), c.want) << c.level << ' ' << c.holder << ' ' << c.typed;
    }
    // The default level-I password, once set, is the only one level I takes.
    usr::defaultLevelOneHash() = QString::fromLatin1(usr::hashLevelPassword(QStringLiteral("NUMATY")));
    for (auto [typed, want] : {std::pair{"numaty", 0}, std::pair{"bet kas", 5001}}) {
        usr::LevelPasswordForm f(*ctx, 1, 0);
        f.typed = QString::fromLatin1(typed);
        EXPECT_EQ(f.accept(), want) << typed;
    }
    // What the window asks for.
    const std::pair<std::pair<int, int>, const char*> asked[] = {{{0, 0}, "(I lygis)"},   {{1, 0}, "(I lygis)"},
                                                                 {{3, 0}, "(III lygis)"}, {{6, 0}, "(VI lygis)"},
                                                                 {{9, 0}, "(9 lygis)"},   {{3, 12}, "(MA 12 )"}};
    for (const auto& [lh, text] : asked)
        EXPECT_EQ(usr::LevelPasswordForm(*ctx, lh.first, lh.second).asked(), QString::fromLatin1(text));
    // The window closes itself at its 60th second.
    usr::LevelPasswordForm f(*ctx, 3, 0);
    for (int i = 1; i < 60; ++i) ASSERT_FALSE(f.tick()) << i;
    EXPECT_TRUE(f.tick());
    // Nothing of a password is stored in clear; a blank one removes it.
    auto& t = ctx->table<db::PAVSLP>();
    ui::TableUse use(t, 1);
    // The stored bytes are turned to capitals before the search, so the password would be found
    // whether it was kept as typed or in capitals.
    t.set(db::PAVSLP::NR_KEY);
    while (t.next()) EXPECT_FALSE(QByteArray(t.rec.HASH.data(), 128).toUpper().contains("TRECIAS"));
    // Setting a blank password succeeds and takes the row away. Level 3 then stands as level 5 did
    // above, where any non-blank text passes.
    ASSERT_TRUE(usr::setLevelPassword(*ctx, usr::kLevelList, 3, QString()));
    EXPECT_FALSE(usr::hasLevelPassword(*ctx, usr::kLevelList, 3));
}
