// The tariff categories' browses and form as widgets.
#include "forms/browse.h"
#include "forms/form.h"
#include "lists/lists.h"
#include "lists/procedures.h"
#include "lists_fixture.h"
#include "tables/absence.h"
#include "tables/staff.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace lists_test;
using forms_test::onModal;

namespace {

// Drives the tariff category lists and their form as a user would, on each storage backend.
// browse() arms a body for the window, sets the request and runs either the picker TKAT_T1 or the
// menu list TKAT_T; the body must close the window for the call to return. Forms opened from the
// list are handled the same way, armed just before the button is clicked. Refusals by the
// program's own rules arrive in shown.timers, while questions and storage warnings go through
// seam, whose answers are set in advance. Stored rows are checked through a second context.
class Tariffs : public ListsTest {
protected:
    void add(int nr, const char* name, const char* rate = "0") {
        auto& t = table<db::TKAT>();
        t.clear();
        t.rec.TKA = int16_t(nr);
        t.rec.TKPAV = QString::fromUtf8(name);
        // The rate is given as text and parsed as a decimal, so a value such as 3.1416 never
        // passes through a binary fraction.
        t.rec.TKF = st::Decimal::parse(QString::fromLatin1(rate)).value();
        t.rec.POZ = "0";
        ASSERT_TRUE(t.add());
    }
    QString stored(int nr) {
        auto c = other();
        auto& t = testing_support::createOpen<db::TKAT>(*c);
        t.clear();
        t.rec.TKA = int16_t(nr);
        return t.get(db::TKAT::TKA_KEY) ? t.rec.TKPAV.str() : QStringLiteral("<none>");
    }
    // Runs a browse on the context; `body` drives it once it is up.
    int browse(bool picker, int request, std::function<void(fm::BrowseWindow*)> body) {
        // Shows that the body ran exactly once; otherwise its expectations could be skipped
        // unnoticed.
        int seen = 0;
        onModal<fm::BrowseWindow>(std::move(body), &seen);
        fm::GLOBALREQUEST(*ctx) = request;
        int r = picker ? lists::TKAT_T1(*ctx) : lists::TKAT_T(*ctx);
        EXPECT_EQ(seen, 1);
        return r;
    }
    // The line edits come in the form's order: 0 the number, 1 the name, 2 the rate.
    static QLineEdit* edit(fm::FormWindow* w, int n) { return w->findChildren<QLineEdit*>().at(n); }
};

TEST_P(Tariffs, EmptyTableGreysTheListAndSelectReturnsACleanBuffer) {
    // Creates the table without adding rows.
    table<db::TKAT>();
    int r = browse(true, fm::R_SELECT, [](fm::BrowseWindow* b) {
        EXPECT_FALSE(b->changeButton()->isEnabled());
        EXPECT_FALSE(b->deleteButton()->isEnabled());
        EXPECT_FALSE(b->locatorEntry(0)->isEnabled());
        // Select stays enabled on an empty list. Callers of the picker can therefore get
        // RS_COMPLETED with no row chosen, and tell it by the number 0 in the buffer.
        EXPECT_TRUE(b->selectButton()->isEnabled());
        // With an empty table the tab keeps its own caption.
        EXPECT_EQ(b->findChild<QTabBar*>(QStringLiteral("sheet"))->tabText(0), QStringLiteral("Tarifinės kategorijos"));
        b->selectButton()->click();
    });
    EXPECT_EQ(r, fm::RS_COMPLETED);
    EXPECT_EQ(ctx->table<db::TKAT>().rec.TKA, 0);
}

TEST_P(Tariffs, PickerStartsAtTheLowestAndLocatesAtOrAbove) {
    add(3, "Trečia", "1.25");
    add(7, "Septinta", "2.5");
    add(8, "Aštunta");
    // Once the table has rows, this global name replaces the first tab's caption.
    app::state().PAVARDE = QStringLiteral("Petraitis Jonas");
    ctx->table<db::TKAT>().rec.TKA = 7;  // the caller's buffer does not position the list
    int r = browse(true, fm::R_SELECT, [](fm::BrowseWindow* b) {
        EXPECT_EQ(cell(b->list(), b->view().current(), 0), QStringLiteral("3"));
        EXPECT_EQ(cell(b->list(), 0, 2), QStringLiteral("1.2500"));
        EXPECT_EQ(cell(b->list(), 2, 2), QString());  // a rate of 0 is blank
        EXPECT_EQ(b->findChild<QTabBar*>(QStringLiteral("sheet"))->tabText(0), QStringLiteral("Petraitis Jonas"));
        QLineEdit* e = b->locatorEntry(0);
        e->setText(QStringLiteral("0"));
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(cell(b->list(), b->view().current(), 0), QStringLiteral("3"));  // 0 does nothing
        // There is no 5, so the locator goes to the next number above, 7.
        e->setText(QStringLiteral("5"));
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(cell(b->list(), b->view().current(), 0), QStringLiteral("7"));
        b->selectButton()->click();
    });
    EXPECT_EQ(r, fm::RS_COMPLETED);
    auto& t = ctx->table<db::TKAT>();
    EXPECT_EQ(t.rec.TKA, 7);
    // The picker returns the whole row in the buffer, not just its number.
    EXPECT_EQ(t.rec.TKPAV.str(), QStringLiteral("Septinta"));
    EXPECT_EQ(t.rec.TKF.value().toString(), QStringLiteral("2.5000"));
}

TEST_P(Tariffs, MenuBrowseHidesSelectPickerShowsItDisabled) {
    add(1, "Pirma");
    browse(false, 0, [](fm::BrowseWindow* b) {
        EXPECT_FALSE(b->selectButton()->isVisibleTo(b));
        auto m = b->popupMenu();
        EXPECT_EQ(m->actions().at(0)->text(), QStringLiteral("&Įterpti"));
        EXPECT_FALSE(m->actions().at(4)->isEnabled());
        b->closeButton()->click();
    });
    // In the menu list closing is the normal way out, so it is reported as completed and not as
    // cancelled.
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_COMPLETED);
    browse(true, 0, [](fm::BrowseWindow* b) {
        // Outside a selection the picker keeps its select button visible but disabled, where the
        // menu list hides it.
        EXPECT_TRUE(b->selectButton()->isVisibleTo(b));
        EXPECT_FALSE(b->selectButton()->isEnabled());
        b->closeButton()->click();
    });
}

TEST_P(Tariffs, InsertRefusesNumberZeroBlankNameAndAnExistingNumber) {
    add(4, "Ketvirta");
    browse(false, 0, [this](fm::BrowseWindow* b) {
        // One form goes through three refusals in turn and stays open after each; the fourth OK
        // saves.
        onModal<fm::FormWindow>([this](fm::FormWindow* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Naujo įrašo įvedimas"));
            EXPECT_EQ(w->findChild<QComboBox*>()->currentIndex(), 0);  // from the minimum wage
            edit(w, 1)->setText(QStringLiteral("Nauja"));
            w->ok();  // number 0
            ASSERT_FALSE(shown.timers.empty());
            EXPECT_EQ(shown.timers.back().heading, QStringLiteral("Klaida # 1005"));
            EXPECT_EQ(w->focusWidget(), edit(w, 0));  // the form's own, active or not
            // With the number now valid, the blank name is the next thing refused, which changes
            // the heading from 1005 to 1001.
            edit(w, 0)->setText(QStringLiteral("4"));
            edit(w, 1)->setText(QString());
            w->ok();
            EXPECT_EQ(shown.timers.back().heading, QStringLiteral("Klaida # 1001"));
            edit(w, 1)->setText(QStringLiteral("Nauja"));
            w->ok();  // number 4 exists
            // The duplicate is found when the row is saved, by the table's key, so it is reported
            // through seam with the key's name and not as a timed message.
            ASSERT_FALSE(seam.shown.empty());
            EXPECT_TRUE(seam.shown.back().text.contains(QStringLiteral("TKA:TKA_KEY"))) << seam.shown.back().text.toStdString();
            EXPECT_TRUE(w->isVisible());
            edit(w, 0)->setText(QStringLiteral("5"));
            edit(w, 2)->setText(QStringLiteral("3.1416"));
            w->findChild<QComboBox*>()->setCurrentIndex(1);
            w->ok();
        });
        b->insertButton()->click();
        // After the insert the list stands on the new row, not on 4 where it began.
        EXPECT_EQ(cell(b->list(), b->view().current(), 0), QStringLiteral("5"));
        b->closeButton()->click();
    });
    EXPECT_EQ(stored(5), QStringLiteral("Nauja"));
    auto c = other();
    auto& t = testing_support::createOpen<db::TKAT>(*c);
    t.clear();
    t.rec.TKA = 5;
    ASSERT_TRUE(t.get(db::TKAT::TKA_KEY));
    // The position chosen in the combo box is stored as text: index 1 becomes "1".
    EXPECT_EQ(t.rec.POZ.str(), QStringLiteral("1"));
    EXPECT_EQ(t.rec.TKF.value().toString(), QStringLiteral("3.1416"));
}

TEST_P(Tariffs, UnchangedChangeCompletesAndDeleteAsksFirst) {
    add(2, "Antra");
    add(6, "Šešta");
    browse(false, 0, [this](fm::BrowseWindow* b) {
        onModal<fm::FormWindow>([](fm::FormWindow* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Įrašo redagavimas"));
            // OK with nothing edited must still end as completed, not as cancelled.
            w->ok();
        });
        b->changeButton()->click();
        EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_COMPLETED);
        // Delete: warning 32 answered OK deletes without opening the form.
        seam.answers = {ui::B_OK};
        b->deleteButton()->click();
        // With 2 deleted, 6 moves up to the first row.
        EXPECT_EQ(cell(b->list(), 0, 0), QStringLiteral("6"));
        b->closeButton()->click();
    });
    EXPECT_EQ(stored(2), QStringLiteral("<none>"));
    EXPECT_EQ(stored(6), QStringLiteral("Šešta"));
}

TEST_P(Tariffs, LevelZeroMayOnlyLookLevelOneMayNotDelete) {
    add(1, "Pirma");
    app::mem().MVAR = QStringLiteral("JONAS");
    app::mem().MPOZ = 0;
    browse(false, 0, [this](fm::BrowseWindow* b) {
        int forms = 0;
        // Stays armed over both refused clicks to catch a form that should not open; forms must
        // still be 0 afterwards.
        auto* wait = onModal<fm::FormWindow>([](fm::FormWindow*) {}, &forms);
        b->insertButton()->click();
        EXPECT_EQ(shown.timers.back().heading, QStringLiteral("Klaida # 6167"));
        b->deleteButton()->click();
        EXPECT_EQ(shown.timers.size(), 2u);
        EXPECT_EQ(forms, 0);
        // The unused handler has to go before the next one is armed. Left in place it could take
        // the form opened below, and its empty body would never close it.
        delete wait;
        onModal<fm::FormWindow>(
            [](fm::FormWindow* w) {
                // Level 0 may open the form to look, so the change button works but each line edit
                // and the combo box are disabled.
                for (auto* e : w->findChildren<QLineEdit*>()) EXPECT_FALSE(e->isEnabled());
                EXPECT_FALSE(w->findChild<QComboBox*>()->isEnabled());
                w->ok();
            },
            &forms);
        b->changeButton()->click();
        EXPECT_EQ(forms, 1);
        // The level is raised while the list is open, and the next click already follows it:
        // rights are checked at each action. Level 1 still may not delete, which gives the third
        // message.
        app::mem().MPOZ = 1;
        b->deleteButton()->click();
        EXPECT_EQ(shown.timers.size(), 3u);
        b->closeButton()->click();
    });
    EXPECT_EQ(stored(1), QStringLiteral("Pirma"));
}

}  // namespace

namespace {

// The menu's entries open windows of their own that keep their context.
TEST_P(Tariffs, MenuEntriesOpenTheirOwnWindows) {
    table<db::TKAT>();
    table<db::ATOIST>();
    table<db::PROF_KLA>();
    auto own = std::make_shared<st::Context>(inst->store());
    // Has to come before the frame starts anything, since the frame finds the procedures by these
    // names.
    lists::registerProcedures(ui::procedures());
    testing_support::KeepingFrame frame;
    for (const char* name : {"TKAT_T", "ATOIST_T", "PROF_LPK"}) {
        // QPointer becomes null when the window is destroyed, which is how the end of the loop
        // sees that closing it also deleted it.
        QPointer<fm::BrowseWindow> w = qobject_cast<fm::BrowseWindow*>(frame.start(QString::fromLatin1(name), *own));
        ASSERT_TRUE(w) << name;
        EXPECT_FALSE(w->selectMode());
        w->show();
        w->closeButton()->click();
        // No event loop runs here, so the deletion that closing has queued is carried out by hand.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull()) << name;
    }
    // The reference lists are another area's: not registered here.
    EXPECT_EQ(frame.start(QStringLiteral("PAVAD_T_2"), *own), nullptr);
    // An unregistered name gives no window and a message to the user, not a crash.
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_EQ(seam.shown.back().caption, QStringLiteral("Neaprašytas modulis"));
}

}  // namespace
INSTANTIATE_TEST_SUITE_P(Backends, Tariffs, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
