// The users entry, the users list and the user form as widgets.
#include "../dialogs/recorder.h"
#include "../forms/modal.h"
#include "dialogs/mem.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "hr/core/menu.h"
#include "support/fixture.h"
#include "ui/checkopen.h"
#include "users/admin.h"
#include "users/levelpass.h"
#include "users/login.h"
#include "users/mvart.h"
#include "users/passwords.h"
#include "users/rece_pra.h"
#include "users/rights.h"
#include "users/windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

using namespace testing_support;
using forms_test::onModal;

namespace {

using R = db::VTEK_Rec;

// Drives the users list, the user form, the login and the password prompts as real windows, for
// each backend. A test stores users with user(), then loads one into the VTEK buffer of ctx or
// clears that buffer, and opens the form with form(), whose handler works the controls while the
// modal call runs. rows() reads the result back through a second context. The seam gives the
// scripted answers and keeps the warnings, the presenter keeps the timed messages, and the
// logged-in user lives in app::mem(), shared by the whole process.
class UsersWindows : public ::testing::TestWithParam<st::Backend> {
protected:
    void SetUp() override {
        // Only a missing connection setting skips the test. With one given, an installation that
        // does not become ready is a failure, as the ASSERT below shows.
        if (GetParam() == st::Backend::PostgreSQL && pgConninfo().isEmpty()) GTEST_SKIP() << "no PostgreSQL server";
        inst = std::make_unique<Installation>(GetParam());
        ASSERT_TRUE(inst->ready());
        ctx = std::make_unique<st::Context>(inst->store());
        app::resetState();
        app::state().PROGID = 13;
        fm::clearHistoryCopies();
        // The tables are created while the braced list is built, so the loop has nothing left to
        // do. The casts give the four table types one pointer type, which such a list needs.
        for (auto* t :
             {static_cast<st::Table*>(&createOpen<db::VTEK>(*ctx)), static_cast<st::Table*>(&createOpen<db::PAVAD>(*ctx)),
              static_cast<st::Table*>(&createOpen<db::TAISRINK>(*ctx)), static_cast<st::Table*>(&createOpen<db::MSG>(*ctx))})
            (void)t;
        createOpen<db::VTEKSLP>(*ctx);
        // The program keeps the users table open from its start.
        useV = std::make_unique<ui::TableUse>(ctx->table<db::VTEK>(), 1);
    }
    void TearDown() override {
        // The table use refers to a table of the context, and the context to the store of the
        // installation, so they are released in the reverse order of their making.
        useV.reset();
        ctx.reset();
        inst.reset();
    }
    // Answers the new row's identity, by which the password functions know the user. The value 3
    // in T8 is what the list test later reads as "Viskas"; the levels not set here stay at 0.
    int32_t user(const QString& name, const QString& pw, uint8_t adm = 0) {
        R r;
        r.VA = name;
        r.ADM = adm;
        r.T8 = 3;
        return usr::addUser(*ctx, r, pw);
    }
    // Every row as the table holds it, in key order.
    std::vector<R> rows() {
        // A context of its own reads what was really stored and leaves the row in the shared
        // buffer of ctx alone, which the form and the login work on.
        st::Context c(inst->store());
        auto& v = c.table<db::VTEK>();
        ui::TableUse use(v, 1);
        const QByteArray keep = v.image();
        std::vector<R> out;
        // Setting the key places the table before its first row, so the first next() already gives
        // a row. Names come in order, and rows of one name in order of identity.
        v.set(db::VTEK::VAR_KEY);
        while (v.next()) out.push_back(v.rec);
        v.setImage(keep);
        return out;
    }
    // Runs the form with a request on the shared buffer; `body` drives it.
    void form(int request, std::function<void(fm::FormWindow*)> body, int* seen = nullptr) {
        // The handler must be waiting before the form opens, since the call below returns only
        // when the form has closed.
        onModal<fm::FormWindow>(
            [body](fm::FormWindow* w) {
                body(w);
                // An ASSERT that fails in `body` leaves only that function, with the form still
                // open. Cancelling it here lets the modal call return, so the test fails instead
                // of hanging.
                if (w->isVisible()) {
                    ADD_FAILURE() << "the form stayed open";
                    w->cancel();
                }
            },
            seen);
        // The request is set right before the call that reads it. The row is not passed: a change
        // works on what the shared buffer holds, so the caller loads the user first, and before an
        // insert clears the buffer.
        fm::GLOBALREQUEST(*ctx) = request;
        usr::MVART_F1(*ctx);
    }
    // Sets the text directly, without key presses, so the filter on typed characters is not what
    // this exercises. A missing entry ends this helper only; the calling test goes on.
    static void type(fm::FormWindow* w, const char* name, const QString& text) {
        auto* e = qobject_cast<QLineEdit*>(w->findChild<QWidget*>(QString::fromLatin1(name)));
        ASSERT_NE(e, nullptr) << name;
        e->setText(text);
    }
    // Looks through everything the seam has kept so far, so an earlier warning still counts until
    // the test clears seam.shown. The warning is known by the key named in its text; for a number
    // other than 24 the answer is false.
    bool warned(int id) const {
        for (const auto& m : seam.shown)
            if (id == 24 && m.text.contains(QStringLiteral("VTK:VAR_KEY"))) return true;
        return false;
    }

    // Members are destroyed from the last to the first, so even without TearDown the table use
    // would go before its context and the context before the installation.
    std::unique_ptr<Installation> inst;
    std::unique_ptr<st::Context> ctx;
    std::unique_ptr<ui::TableUse> useV;
    ScriptedSeam seam;
    RecordingPresenter shown;
};

// The first 100 positions as a string. The length is given because the field runs on past them, to
// 255 at least.
std::string rights(const R& r) { return std::string(r.MTEIS.data(), 100); }

// With an empty users table MVART must go straight to the list step, so the login step here does
// nothing but fail. The list step plays the administrator and enters two users through the form,
// which makes the first one administrator and the second one a plain user.
TEST_P(UsersWindows, WithNoUsersTheListOpensAtOnceAndTheFirstUserAdministers) {
    int lists = 0;
    usr::MvartSteps steps;
    steps.login = [](st::Context&) {
        ADD_FAILURE() << "nobody to log in";
        return 2;
    };
    steps.list = [&](st::Context&) {
        ++lists;
        ctx->table<db::VTEK>().clear();
        form(fm::R_INSERT, [&](fm::FormWindow* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Naujo įrašo įvedimas"));
            type(w, "VA", QStringLiteral("Jonas"));
            type(w, "KO", QStringLiteral("Slaptas"));
            type(w, "KOD2", QStringLiteral("Slaptas"));
            w->okButton()->click();
        });
        // A second user saved without changes gets the defaults.
        ctx->table<db::VTEK>().clear();
        form(fm::R_INSERT, [&](fm::FormWindow* w) {
            type(w, "VA", QStringLiteral("Ona"));
            w->okButton()->click();
        });
    };
    usr::MVART(*ctx, nullptr, steps);
    EXPECT_EQ(lists, 1);
    std::vector<R> all = rows();
    ASSERT_EQ(all.size(), 2u);
    const R& first = all[0];
    EXPECT_EQ(first.VA.str(), QStringLiteral("Jonas"));
    EXPECT_EQ(first.ADM, 1);
    EXPECT_EQ(first.T8, usr::L_ALL);
    EXPECT_EQ(first.T11, usr::L_NONE);
    // Stored as "Slaptas" and checked as "slaptas": letter case makes no difference to a password.
    EXPECT_TRUE(usr::checkPassword(*ctx, first.ID, QStringLiteral("slaptas")));
    // The raw bytes of the whole record are searched. Leaving out the first letter finds the word
    // whether it begins with a capital or not.
    EXPECT_FALSE(QByteArray(reinterpret_cast<const char*>(&first), sizeof(R)).contains("laptas"));
    const R& second = all[1];
    EXPECT_EQ(second.ADM, 0);
    // The sixteen level fields lie at an even distance of 21 from T1: s = 1 reads offset 0, s = 2
    // offset 21 and s = 16 offset 315. A change of the record's layout breaks this reading.
    for (int s = 1; s <= 16; ++s) EXPECT_EQ(*(second.T1.data() + (s - 1) * 21), usr::L_NONE) << s;
    // Nine places of 4 and 91 of 0 are the defaults for the first 100 positions.
    EXPECT_EQ(rights(second), std::string(9, '4') + std::string(91, '0'));
    EXPECT_TRUE(usr::checkPassword(*ctx, second.ID, QString()));
    // The login values are nobody's still.
    EXPECT_TRUE(app::mem().MVAR.isEmpty());
}

// A password entry takes 10 characters of the Baltic code page: anything
// else is refused as it is typed, and a note says why.
TEST_P(UsersWindows, PasswordEntriesRefuseWhatCannotBeAPassword) {
    ctx->table<db::VTEK>().clear();
    form(fm::R_INSERT, [&](fm::FormWindow* w) {
        auto* e = qobject_cast<QLineEdit*>(w->findChild<QWidget*>(QStringLiteral("KO")));
        ASSERT_NE(e, nullptr);
        e->setFocus();
        // The second case types five characters: a, b and c stay, the two between are refused and
        // the note names the later one. The third types fourteen, of which the first ten stay, and
        // its note speaks of the limit.
        const struct {
            const char* typed;
            const char* kept;
            const char* why;
        } cases[] = {
            {"пароль", "", "„ь“"},  // the note names the last refused
            {"ab汉字c", "abc", "„字“"},
            {"Slaptazodis123", "Slaptazodi", "10"},
            {"ž?Ą€", "ž?Ą€", nullptr},
        };
        for (const auto& c : cases) {
            e->clear();
            // A note left by the case before must not pass for this one's.
            QToolTip::hideText();
            // One key press per character, as a keyboard of any layout sends it.
            for (QChar ch : QString::fromUtf8(c.typed)) {
                // The key itself is unknown and only the text is given, so the entry has to decide
                // by the character, whatever keyboard layout made it.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(e, &press);
            }
            EXPECT_EQ(e->text(), QString::fromUtf8(c.kept)) << c.typed;
            if (c.why) {
                EXPECT_TRUE(QToolTip::text().contains(QString::fromUtf8(c.why)))
                    << c.typed << " " << QToolTip::text().toStdString();
            }
        }
        w->cancel();
    });
    EXPECT_TRUE(rows().empty());
}

TEST_P(UsersWindows, ChangeKeepsWhatLiesBeyondPositionOneHundredAndTheStoredPassword) {
    const int32_t id = user(QStringLiteral("Jonas"), QStringLiteral("senas"));
    auto& v = ctx->table<db::VTEK>();
    ASSERT_TRUE(usr::loadUser(*ctx, id));
    std::string s(255, ' ');
    // Index and position differ by one: s[13] is position 14, which the form calls pos14. The
    // first hundred places are set to 0 and those after them stay blank, apart from the ones given
    // below.
    for (int i = 0; i < 100; ++i) s[size_t(i)] = '0';
    s[49] = 'x';   // a letter is saved as 0
    s[13] = '1';   // "Servisas" forbidden
    s[15] = '1';   // position 16 under it
    s[125] = '2';  // position 126: the contracts hidden
    s[129] = '1';  // position 130
    // All 255 places are written at once, so MTEIS must be at least that long.
    std::memcpy(v.rec.MTEIS.data(), s.data(), 255);
    ASSERT_TRUE(v.put()) << ctx->errorText().toStdString();
    form(fm::R_CHANGE, [&](fm::FormWindow* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Įrašo redagavimas"));
        // Every tab fits the screen.
        EXPECT_LE(w->sizeHint().width(), 1366);
        EXPECT_LE(w->sizeHint().height(), 700);
        EXPECT_TRUE(w->okButton()->isDefault());
        // Nothing of the stored password is shown.
        EXPECT_TRUE(qobject_cast<QLineEdit*>(w->findChild<QWidget*>(QStringLiteral("KO")))->text().isEmpty());
        auto* service = w->findChild<QCheckBox*>(QStringLiteral("pos14"));
        auto* under = w->findChild<QCheckBox*>(QStringLiteral("pos16"));
        ASSERT_TRUE(service && under);
        // A 1 forbids, so the box of position 14 is clear, and it holds the box of position 16
        // disabled beneath it.
        EXPECT_FALSE(service->isChecked());
        EXPECT_FALSE(under->isEnabled());
        EXPECT_FALSE(under->isChecked());
        service->setChecked(true);
        EXPECT_TRUE(under->isEnabled());
        EXPECT_FALSE(under->isChecked());  // the value it had
        w->okButton()->click();
    });
    R r = rows().at(0);
    const std::string m(r.MTEIS.data(), 255);
    // Position 14 was ticked in the form and is 0 now, while position 16 was merely enabled and
    // keeps its 1. The letter at position 50 came back as 0, and positions 126 and 130 were not
    // touched.
    EXPECT_EQ(m[13], '0');
    EXPECT_EQ(m[15], '1');
    EXPECT_EQ(m[49], '0');
    EXPECT_EQ(m[125], '2');
    EXPECT_EQ(m[129], '1');
    // Both password entries were left empty, which on a change means that the old password stays.
    EXPECT_TRUE(usr::checkPassword(*ctx, id, QStringLiteral("senas")));
}

// Each position past 100 that the form shows is stored as set there and
// shown so again; the rest of the string stays as it was, and the menu
// entries the position greys are greyed.
TEST_P(UsersWindows, EveryPositionPastOneHundredTheFormShowsIsStored) {
    const struct {
        int n;
        int greys;  // the HR menu's entries that this position greys
    } cases[] = {{125, 1}, {126, 0}, {127, 0}, {128, 0}, {129, 0}, {130, 0}, {131, 0}, {132, 0}, {133, 2}};
    const int32_t id = user(QStringLiteral("Jonas"), QStringLiteral("x"));
    auto& v = ctx->table<db::VTEK>();
    std::string before(255, ' ');
    for (int i = 0; i < 100; ++i) before[size_t(i)] = '0';
    before[110] = '7';  // position 111, which the form does not show
    before[200] = 'z';
    // Every round writes the row back to `before`, so a position changed in one round cannot show
    // up in the comparison of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        ASSERT_TRUE(usr::loadUser(*ctx, id));
        std::memcpy(v.rec.MTEIS.data(), before.data(), 255);
        ASSERT_TRUE(v.put()) << ctx->errorText().toStdString();
        const QString name = QStringLiteral("pos%1").arg(c.n);
        form(fm::R_CHANGE, [&](fm::FormWindow* w) {
            if (auto* b = w->findChild<QCheckBox*>(name)) {
                EXPECT_TRUE(b->isChecked());  // a blank allows
                b->setChecked(false);
            } else if (auto* box = w->findChild<QComboBox*>(name)) {
                // A blank reads as 0, full use, in a list just as it reads as ticked in a check
                // box.
                EXPECT_EQ(box->currentData().toInt(), 0);
                box->setCurrentIndex(box->findData(1));  // "Tik peržiūra"
            } else {
                ADD_FAILURE() << "no control of the position";
            }
            w->okButton()->click();
        });
        const R r = rows().at(0);
        std::string after = before;
        // Position 125 is index 124. The two strings differ in this one place, so the comparison
        // also shows that the 7 at position 111 and the z at index 200 are kept.
        after[size_t(c.n - 1)] = '1';
        EXPECT_EQ(std::string(r.MTEIS.data(), 255), after);
        // No user is loaded again: the form opens on the row its own saving left in the shared
        // buffer.
        form(fm::R_CHANGE, [&](fm::FormWindow* w) {
            if (auto* b = w->findChild<QCheckBox*>(name)) {
                EXPECT_FALSE(b->isChecked());
            } else if (auto* box = w->findChild<QComboBox*>(name)) {
                EXPECT_EQ(box->currentData().toInt(), 1);
            }
            w->cancel();
        });
        // The menu is built anew each round, since applyRights switches its entries off in place
        // and greyed ones would add up.
        std::vector<prog::MenuEntry> menu = hr::mainMenu();
        hr::applyRights(menu, r);
        int greyed = 0;
        prog::forEachEntry(menu, [&](prog::MenuEntry& e, const QString&) {
            if (e.rights == c.n) greyed += e.enabled ? 0 : 1;
        });
        EXPECT_EQ(greyed, c.greys);
    }
}

// The button sets the sixteen levels and the first nine positions together. PAP8 is set beforehand
// to show that the special mark is not among what the button changes.
TEST_P(UsersWindows, AllProgramsButtonSetsLevelsAndDocumentChoices) {
    const int32_t id = user(QStringLiteral("Jonas"), QStringLiteral("x"));
    auto& v = ctx->table<db::VTEK>();
    ASSERT_TRUE(usr::loadUser(*ctx, id));
    v.rec.PAP8 = QStringLiteral("1");
    ASSERT_TRUE(v.put()) << ctx->errorText().toStdString();
    form(fm::R_CHANGE, [&](fm::FormWindow* w) {
        w->findChild<QPushButton*>(QStringLiteral("all2"))->click();
        w->okButton()->click();
    });
    R r = rows().at(0);
    for (int s = 1; s <= 16; ++s) EXPECT_EQ(*(r.T1.data() + (s - 1) * 21), usr::L_DELETE) << s;
    // Nine places of 3 here, where a new user gets nine of 4.
    EXPECT_EQ(std::string(r.MTEIS.data(), 9), std::string(9, '3'));
    EXPECT_EQ(r.PAP8.str(), QStringLiteral("1"));
}

TEST_P(UsersWindows, TipButtonsExplainLevelsAndTheGroupLeadersChoice) {
    form(fm::R_INSERT, [&](fm::FormWindow* w) {
        auto tip = [w](const char* name) {
            QWidget* b = w->findChild<QWidget*>(QString::fromLatin1(name));
            return b ? b->toolTip() : QString();
        };
        const QStringList levels = tip("tip1").split(QLatin1Char('\n'));
        ASSERT_GE(levels.size(), 6);
        EXPECT_EQ(levels[0], QStringLiteral("Vartotojas su teisėmis gali:"));
        const char* starts[] = {"Peržiūra-", "Įrašymas-", "Šalinimas-", "Viskas-", "Nieko-"};
        for (int i = 0; i < 5; ++i) EXPECT_TRUE(levels[i + 1].startsWith(QString::fromUtf8(starts[i]))) << i;
        EXPECT_FALSE(tip("tip2").isEmpty());
        EXPECT_EQ(tip("tip8"),
                  QStringLiteral("Vartotojas su teisėmis gali:\nSpecialus 1 požymis :\nSkirtas darbo grupių vadovams;\n"
                                 " leidžia naudotis tik darbo grupių darbo laiko žiniaraščiais."));
        EXPECT_EQ(tip("pos13"), QStringLiteral("Slepiama savikaina:kortelėse, trasose, dokumentuose."));
        bool heading = false;
        // The heading is looked for by its text among the labels, as it is not reached by an
        // object name.
        for (QLabel* l : w->findChildren<QLabel*>())
            heading = heading || l->text() == QStringLiteral("Grupės perdavimas dokumentuose");
        EXPECT_TRUE(heading);
        w->cancel();
    });
}

TEST_P(UsersWindows, TwoUsersOfOneNameButNeverOnePairTwice) {
    const int32_t a = user(QStringLiteral("Jonas"), QStringLiteral("pirmas"));
    ctx->table<db::VTEK>().clear();
    int seen = 0;
    form(
        fm::R_INSERT,
        [&](fm::FormWindow* w) {
            // Name and password are both typed in capitals and still count as the pair already
            // stored, because neither is told apart by case.
            type(w, "VA", QStringLiteral("JONAS"));
            type(w, "KO", QStringLiteral("PIRMAS"));
            type(w, "KOD2", QStringLiteral("PIRMAS"));
            w->okButton()->click();
            // Warning 24 keeps the form open; another password is a second user.
            EXPECT_TRUE(warned(24));
            EXPECT_TRUE(w->isVisible());
            // The same window goes on after the warning, with the name left in place; a different
            // password alone makes the pair a new one. That is why the handler is counted once
            // below.
            type(w, "KO", QStringLiteral("antras"));
            type(w, "KOD2", QStringLiteral("antras"));
            w->okButton()->click();
        },
        &seen);
    EXPECT_EQ(seen, 1);
    std::vector<R> all = rows();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].ID, a);  // rows of one name in order of identity
    // The name alone fits both rows, so it is the password that picks one of them.
    EXPECT_EQ(usr::findUser(*ctx, QStringLiteral("jonas"), QStringLiteral("antras")), all[1].ID);
    EXPECT_EQ(usr::findUser(*ctx, QStringLiteral("jonas"), QStringLiteral("pirmas")), a);
    // A repetition that differs is refused with message 5001.
    ASSERT_TRUE(usr::loadUser(*ctx, a));
    // One window is taken through three attempts: a repetition that differs, the other user's
    // password, and at last a free one. The first two must leave it open, or the later entries
    // would have nothing to type into.
    form(fm::R_CHANGE, [&](fm::FormWindow* w) {
        type(w, "KO", QStringLiteral("naujas"));
        type(w, "KOD2", QStringLiteral("kitoks"));
        w->okButton()->click();
        ASSERT_FALSE(shown.timers.empty());
        EXPECT_EQ(shown.timers.back().heading, QStringLiteral("Klaida # 5001"));
        // The other user's password is taken for this name.
        type(w, "KO", QStringLiteral("antras"));
        type(w, "KOD2", QStringLiteral("antras"));
        // The warning from the insert above is still kept, and warned() would find it. Emptying
        // the list makes the check below speak of this attempt.
        seam.shown.clear();
        w->okButton()->click();
        EXPECT_TRUE(warned(24));
        type(w, "KO", QStringLiteral("naujas"));
        type(w, "KOD2", QStringLiteral("naujas"));
        w->okButton()->click();
    });
    EXPECT_TRUE(usr::checkPassword(*ctx, a, QStringLiteral("naujas")));
}

TEST_P(UsersWindows, ListShowsUsersAndDeletesWithConfirmation) {
    const int32_t a = user(QStringLiteral("Jonas"), QStringLiteral("x"));
    user(QStringLiteral("Ona"), QStringLiteral("y"));
    int seen = 0;
    // The list is modal, so its handler is in place before MVART_T opens it further down. It also
    // has to close the window itself, or the call would not return.
    onModal<fm::BrowseWindow>(
        [&](fm::BrowseWindow* b) {
            EXPECT_EQ(b->windowTitle(), QStringLiteral("Vartotojų sąrašas"));
            EXPECT_EQ(b->list()->item(0, 0)->text(), QStringLiteral("Jonas"));
            EXPECT_EQ(b->findChild<QLabel*>(QStringLiteral("level8"))->text(), QStringLiteral("Viskas"));
            EXPECT_EQ(b->findChild<QLabel*>(QStringLiteral("level11"))->text(),
                      QStringLiteral("Peržiūra"));  // a fresh row holds 0
            // The answer is laid ready first, because doDelete() asks for it while it runs.
            seam.answers = {ui::B_OK};
            b->doDelete();
            // The row count is asked first, since an empty list has no item to read the text from.
            EXPECT_EQ(b->list()->rowCount() > 0 ? b->list()->item(0, 0)->text() : QString(), QStringLiteral("Ona"));
            b->doClose();
        },
        &seen);
    usr::MVART_T(*ctx);
    EXPECT_EQ(seen, 1);
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_EQ(seam.shown.front().caption, QStringLiteral("Šalinimo patvirtinimas"));
    ASSERT_EQ(rows().size(), 1u);
    // The password no longer fits the identity once its user is deleted.
    EXPECT_FALSE(usr::checkPassword(*ctx, a, QStringLiteral("x")));
}

// MVART is run with Ona logged in, and the login step identifies the administrator, Ona herself or
// nobody. The first leads to the list, the second to her own password and the third to neither.
// After each, Ona must again be the logged-in user and her row must be back in the shared buffer.
TEST_P(UsersWindows, ReLoginDecidesByTheUserJustIdentified) {
    const int32_t admin = user(QStringLiteral("Admin"), QStringLiteral("a"), 1);
    const int32_t plain = user(QStringLiteral("Ona"), QStringLiteral("o"));
    // Ona is logged in; her row is in the shared buffer.
    ASSERT_TRUE(usr::loadUser(*ctx, plain));
    usr::applyLoginValues(ctx->table<db::VTEK>().rec, 13);
    // The whole record is kept as bytes, so the comparison at the end covers every field of it.
    const QByteArray mine = ctx->table<db::VTEK>().image();
    struct Case {
        int32_t identified;  // 0: the login is cancelled
        bool list, password;
    } cases[] = {{admin, true, false}, {plain, false, true}, {0, false, false}};
    for (const Case& c : cases) {
        int lists = 0, changes = 0;
        usr::MvartSteps steps;
        steps.login = [&](st::Context& cx) {
            EXPECT_EQ(app::mem().MVAR, QStringLiteral("Ona"));  // the name is offered
            // A step answers 2 for cancelled and 1 for completed, the values the window functions
            // use.
            if (!c.identified) return 2;
            // A login that succeeds leaves its traces in three places: the name, the identity and
            // the loaded row. MVART has to take all three back afterwards.
            app::mem().MVAR = c.identified == admin ? QStringLiteral("Admin") : QStringLiteral("Ona");
            app::mem().userId = c.identified;
            usr::loadUser(cx, c.identified);
            return 1;
        };
        steps.list = [&](st::Context& cx) {
            ++lists;
            usr::loadUser(cx, admin);  // the list loads other rows
        };
        steps.ownPassword = [&](st::Context&) {
            ++changes;
            EXPECT_EQ(app::mem().MVAR, QStringLiteral("Ona"));
            return 1;
        };
        usr::MVART(*ctx, nullptr, steps);
        EXPECT_EQ(lists, c.list ? 1 : 0) << c.identified;
        EXPECT_EQ(changes, c.password ? 1 : 0) << c.identified;
        EXPECT_EQ(app::mem().MVAR, QStringLiteral("Ona"));
        EXPECT_EQ(app::mem().userId, plain);
        // The login and the list loaded the administrator's row over Ona's, so the bytes are equal
        // only if her row was put back.
        EXPECT_EQ(ctx->table<db::VTEK>().image(), mine);
    }
}

// A user who is not an administrator logs in again and changes his own
// password in the program's windows: a wrong old password or a repeat that
// differs keeps the window open; the new password is the one that logs in
// afterwards, and a cancelled change keeps the old one.
TEST_P(UsersWindows, OwnPasswordIsChangedInItsWindowAfterLoggingInAgain) {
    const int32_t ona = user(QStringLiteral("Ona"), QStringLiteral("senas"));
    ASSERT_TRUE(usr::loadUser(*ctx, ona));
    usr::applyLoginValues(ctx->table<db::VTEK>().rec, 13);
    auto button = [](QWidget* w, const char* text) {
        for (auto* b : w->findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(text)) return b;
        return static_cast<QPushButton*>(nullptr);
    };
    auto entry = [](QWidget* w, const char* name) { return w->findChild<QLineEdit*>(QString::fromLatin1(name)); };
    // The first round changes "senas" to "naujas" and confirms. The second logs in with "naujas"
    // and cancels, so both rounds end with the same password and share the checks at the end.
    for (bool confirm : {true, false}) {
        const QString typed = confirm ? QStringLiteral("senas") : QStringLiteral("naujas");
        // The table of wrong entries below keeps a bare pointer into these bytes, so they need a
        // name that lives as long as the round.
        const QByteArray typedText = typed.toUtf8();
        int logins = 0, changes = 0;
        onModal<QDialog>(
            [&](QDialog* login) {
                EXPECT_EQ(login->objectName(), QStringLiteral("LICENZ3"));
                entry(login, "password")->setText(typed);
                // The handler for the password window is set before the login is confirmed,
                // because that click is what leads to the next window.
                onModal<QDialog>(
                    [&](QDialog* d) {
                        EXPECT_EQ(d->objectName(), QStringLiteral("LICENZ4"));
                        EXPECT_EQ(entry(d, "name")->text(), QStringLiteral("Ona"));
                        EXPECT_TRUE(entry(d, "name")->isReadOnly());
                        EXPECT_EQ(entry(d, "old")->echoMode(), QLineEdit::Password);
                        // The first entry has a wrong old password and the second a right one with
                        // a letter missing in the repeat. Either must bring one message 5001 and
                        // leave the window open.
                        const struct {
                            const char *old, *fresh, *repeated;
                        } wrong[] = {{"kitas", "naujas", "naujas"}, {typedText.constData(), "naujas", "naujs"}};
                        for (const auto& w : wrong) {
                            entry(d, "old")->setText(QString::fromUtf8(w.old));
                            entry(d, "new")->setText(QString::fromUtf8(w.fresh));
                            entry(d, "repeated")->setText(QString::fromUtf8(w.repeated));
                            button(d, "Tęsti")->click();
                            EXPECT_TRUE(d->isVisible()) << w.old << " " << w.repeated;
                        }
                        // The new password still stands in its entry from the last wrong attempt,
                        // so only the other two are put right. In the second round the entries are
                        // just as correct, and it is the cancel that stops the change.
                        entry(d, "old")->setText(typed);
                        entry(d, "repeated")->setText(QStringLiteral("naujas"));
                        button(d, confirm ? "Tęsti" : "Atšaukti")->click();
                    },
                    &changes);
                button(login, "Tęsti")->click();
            },
            &logins);
        // The presenter gathers over both rounds; emptied here, it holds the two messages of this
        // one.
        shown.timers.clear();
        usr::MVART(*ctx);
        EXPECT_EQ(std::pair(logins, changes), std::pair(1, 1)) << confirm;
        QStringList headings;
        for (const auto& t : shown.timers) headings << t.heading;
        EXPECT_EQ(headings, (QStringList{QStringLiteral("Klaida # 5001"), QStringLiteral("Klaida # 5001")})) << confirm;
        EXPECT_TRUE(usr::checkPassword(*ctx, ona, QStringLiteral("naujas"))) << confirm;
        EXPECT_FALSE(usr::checkPassword(*ctx, ona, QStringLiteral("senas"))) << confirm;
        // The logged-in user stays, without the password.
        EXPECT_EQ(app::mem().MVAR, QStringLiteral("Ona"));
        EXPECT_EQ(app::mem().userId, ona);
        EXPECT_TRUE(app::mem().MKOD.isEmpty());
    }
}

// The level-password prompt: a level's password or a holder's own, typed
// in any letter case; a wrong one keeps the prompt open with message 5001,
// and a cancel answers 2.
TEST_P(UsersWindows, LevelPasswordPromptPassesOnlyTheStoredPassword) {
    // Level 3 and holder 7 get different passwords, so each can serve as the wrong one for the
    // other.
    ASSERT_TRUE(usr::setLevelPassword(*ctx, usr::kLevelList, 3, QStringLiteral("Trecias")));
    ASSERT_TRUE(usr::setLevelPassword(*ctx, usr::kHolderList, 7, QStringLiteral("Sandelis")));
    // With a holder of 0 the level's password is asked for. With holder 7 it is the holder's,
    // although a level of 2 is passed as well. The last entry ends in two blanks, which must not
    // matter.
    const struct {
        int level, holder;
        const char *asked, *wrong, *right;  // the wrong one is the other's password
    } cases[] = {{3, 0, "(III lygis)", "Sandelis", "TRECIAS"}, {2, 7, "(MA 7 )", "Trecias", "sandelis  "}};
    for (const auto& c : cases) {
        for (bool confirm : {true, false}) {
            int seen = 0;
            onModal<QDialog>(
                [&](QDialog* d) {
                    EXPECT_EQ(d->objectName(), QStringLiteral("LICENZ5"));
                    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("asked"))->text(), QString::fromLatin1(c.asked));
                    auto* pass = d->findChild<QLineEdit*>(QStringLiteral("password"));
                    EXPECT_EQ(pass->echoMode(), QLineEdit::Password);
                    QPushButton *go = nullptr, *stop = nullptr;
                    // The button that does not read "Tęsti" is taken as the cancel button.
                    for (auto* b : d->findChildren<QPushButton*>()) (b->text() == QStringLiteral("Tęsti") ? go : stop) = b;
                    pass->setText(QString::fromLatin1(c.wrong));
                    go->click();
                    EXPECT_TRUE(d->isVisible());
                    // The right password is typed in both rounds, so a cancel has to answer
                    // cancelled even when the entry would have passed.
                    pass->setText(QString::fromLatin1(c.right));
                    (confirm ? go : stop)->click();
                },
                &seen);
            shown.timers.clear();
            EXPECT_EQ(usr::LICENZ5(*ctx, c.level, c.holder), confirm ? fm::RS_COMPLETED : fm::RS_CANCELLED) << c.asked;
            EXPECT_EQ(seen, 1);
            // One message for the one wrong attempt: neither the right password nor the cancel
            // adds another.
            ASSERT_EQ(shown.timers.size(), 1u) << c.asked;
            EXPECT_EQ(shown.timers[0].heading, QStringLiteral("Klaida # 5001"));
        }
    }
}

TEST_P(UsersWindows, RuleSetsAreViewedAndChosenOnly) {
    auto& t = ctx->table<db::TAISRINK>();
    // The identities 1 and 3 leave a gap at 2, which the locator is asked for below.
    for (auto [id, name] : {std::pair{1, "Biuras"}, std::pair{3, "Gamyba"}}) {
        t.clear();
        t.rec.ID = uint8_t(id);
        t.rec.PAV = QString::fromLatin1(name);
        ASSERT_TRUE(t.add());
    }
    int seen = 0;
    onModal<fm::BrowseWindow>(
        [&](fm::BrowseWindow* b) {
            EXPECT_EQ(b->windowTitle(), QStringLiteral("Taisyklių rinkiniai (filialai)"));
            EXPECT_EQ(b->view().page().size(), 2u);
            EXPECT_EQ(b->list()->horizontalHeader()->property("headings").toStringList(),
                      QStringList{QStringLiteral("Siūloma vedant pardavimo dokumentą")});
            // Insert shows warning 6 for the form and leaves the list as it was.
            b->doInsert();
            ASSERT_FALSE(seam.shown.empty());
            EXPECT_EQ(seam.shown.back().caption, QStringLiteral("Neaprašytas modulis"));
            EXPECT_TRUE(seam.shown.back().text.contains(QStringLiteral("TAISRINK_F")));
            EXPECT_EQ(b->view().page().size(), 2u);
            // There is no row 2, so the locator goes on to the next one, row 3.
            b->locatorEntry(0)->setText(QStringLiteral("2"));
            QTest::keyClick(b->locatorEntry(0), Qt::Key_Return);
            EXPECT_EQ(b->list()->item(b->view().current(), 1)->text(), QStringLiteral("Gamyba"));
            b->selectButton()->click();
        },
        &seen);
    // The list is called for selection, so pressing its button answers completed and leaves the
    // chosen row in the table's buffer, where the caller reads it.
    EXPECT_EQ(fm::callWith(*ctx, fm::R_SELECT, [&] { usr::TAISRINK_T(*ctx); }), fm::RS_COMPLETED);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(ctx->table<db::TAISRINK>().rec.ID, 3);
}

TEST_P(UsersWindows, MessageWindowRefusesWithMessagingOffAndReadsEveryTick) {
    auto& z = createOpen<db::ZIM14>(*ctx);
    z.clear();
    // With 27 zeros position 27 is 0 as well, which switches messaging off, and RECE_PRA gives no
    // window. Replacing that last place by 1 further down switches it on for the same context.
    z.rec.STR_POZ = QString(27, QLatin1Char('0'));
    ASSERT_TRUE(z.add());
    user(QStringLiteral("Jonas"), QStringLiteral("x"));
    user(QStringLiteral("Ona"), QStringLiteral("y"));
    app::mem().MVAR = QStringLiteral("Ona");
    auto c = std::make_shared<st::Context>(inst->store());
    EXPECT_EQ(usr::RECE_PRA(c), nullptr);
    z.rec.STR_POZ = QString(26, QLatin1Char('0')) + QStringLiteral("1");
    ASSERT_TRUE(z.put());
    {
        // The message is stored directly, through a context that is closed again before the window
        // opens. G_ID names who receives it and S_ID who sent it.
        st::Context s(inst->store());
        ui::TableUse use(s.table<db::SENPRA>(), 1);
        auto& m = s.table<db::SENPRA>();
        m.clear();
        m.rec.G_ID = QStringLiteral("Ona");
        m.rec.S_ID = QStringLiteral("Jonas");
        m.rec.PRANESIMAS = QStringLiteral("Labas");
        ASSERT_TRUE(m.add());
    }
    // The window is deleted on closing, not by the test, so it is held by a pointer that turns
    // null by itself.
    QPointer<usr::MessageWindow> w = usr::RECE_PRA(c);
    ASSERT_TRUE(w);
    EXPECT_EQ(app::mem().GLO_ZINUTES, 1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Bendravimas žinutėmis..."));
    EXPECT_EQ(w->partner()->text(), QStringLiteral("Jonas"));
    // The message is there before the first tick, so the window already reads once while opening.
    EXPECT_TRUE(w->history()->toPlainText().contains(QStringLiteral("Labas")));
    EXPECT_EQ(w->notice()->text(), QStringLiteral("Jums žinutė..."));
    w->tick();
    // The tick found nothing more to read and moved the notice on by one dot.
    EXPECT_EQ(w->notice()->text(), QStringLiteral("Jums žinutė...."));
    w->reply()->setPlainText(QStringLiteral("Sveikas"));
    // Control with Return sends the reply; the emptied entry and the new first line of the history
    // show that it went out.
    QTest::keyClick(w->reply(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(w->reply()->toPlainText().isEmpty());
    EXPECT_TRUE(w->history()->toPlainText().startsWith(QStringLiteral("Ona rašo:")));
    w->close();
    // The deletion may come later from the event loop, so this waits for it instead of looking
    // once.
    QTRY_VERIFY(w.isNull());
    EXPECT_EQ(app::mem().GLO_ZINUTES, 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, UsersWindows, ::testing::ValuesIn(backends()), backendName);

}  // namespace
