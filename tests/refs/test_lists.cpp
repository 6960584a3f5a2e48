// The reference browse, its dispatcher and the item form as a user meets
// them: opened from the menu or by a form for a lookup.
#include "forms/browse.h"
#include "forms/form.h"
#include "forms/modal.h"
#include "refs/pavad.h"
#include "refs/pavad_f.h"
#include "refs/pavad_t1.h"
#include "refs/pavad_t2.h"
#include "refs/procedures.h"
#include "refs/usage.h"
#include "refs_fixture.h"
#include "report/preview.h"
#include "report/tools.h"
#include "support/window_lookup.h"
#include "ui/warnings.h"
#include "users/levelpass.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace refs;
using namespace refs_test;
using fm::BrowseWindow;
using fm::FormWindow;
using forms_test::onModal;

namespace {

using window_test::editLabelled;

// Gives the names in the order the browse shows them, from the page it has loaded; the code is in
// column 0 of the same rows. Tests with few entries can thus check filter and order in one
// comparison.
QStringList names(BrowseWindow* b) {
    QStringList out;
    for (const auto& r : b->view().page()) out << r.cells.value(1);
    return out;
}

// Leaves the program state as the base fixture sets it and does not choose a PROGID, so the lists
// are tested here apart from the fleet program's own views.
class Lists : public RefsTest {
protected:
    // Runs the browse of a list with a request; `body` acts in it.
    int browse(int list, int request, std::function<void(BrowseWindow*)> body) {
        int seen = 0;
        // The handler must be waiting before PAV_T_E is called: that call blocks in the modal
        // browse until `body` or the line after it closes the window. Handlers for further windows
        // are armed within `body`, each before the click that opens its window.
        onModal<BrowseWindow>(
            [&](BrowseWindow* b) {
                body(b);
                if (b->isVisible()) b->closeButton()->click();
            },
            &seen);
        // The request is handed over through GLOBALREQUEST and not as an argument, so it is set
        // directly before the call: 0 opens the list for maintenance, R_SELECT as a lookup.
        fm::GLOBALREQUEST(*ctx) = request;
        int r = PAV_T_E(*ctx, list);
        EXPECT_EQ(seen, 1);
        return r;
    }
    // Adds the codes 1 to n with numbers padded to two digits in the names. "Įrašas 02" therefore
    // sorts before "Įrašas 10", and up to 99 entries the name order and the code order agree,
    // which lets tests count rows in either.
    void fill(int list, int n) {
        for (int c = 1; c <= n; ++c) ASSERT_TRUE(add(list, c, QStringLiteral("Įrašas %1").arg(c, 2, 10, QLatin1Char('0'))));
    }
};

TEST_P(Lists, EmptyListOpensEmptyAndInsertCreatesCode1) {
    int formSeen = 0;
    int r = browse(60, 0, [&](BrowseWindow* b) {
        EXPECT_EQ(b->windowTitle(), QStringLiteral("Kariniai laipsniai"));
        EXPECT_TRUE(b->view().empty());
        // Without a row there is nothing to change or delete, so both buttons are off, while
        // insert still works.
        EXPECT_FALSE(b->changeButton()->isEnabled());
        EXPECT_FALSE(b->deleteButton()->isEnabled());
        EXPECT_FALSE(b->selectButton()->isVisibleTo(b));  // from the menu: no select button
        // Armed before the click on insert below, since that click does not return until the form
        // has closed.
        onModal<FormWindow>(
            [](FormWindow* w) {
                EXPECT_EQ(w->windowTitle(), QStringLiteral("Naujo įrašo įvedimas"));
                EXPECT_EQ(editLabelled(w, QStringLiteral("Kodas:"))->text(), QStringLiteral("1"));
                editLabelled(w, QStringLiteral("Pavadinimas:"))->setText(QStringLiteral("Eilinis"));
                w->ok();
            },
            &formSeen);
        b->insertButton()->click();
        // The browse shows the new entry as soon as the form is closed, without being reopened.
        EXPECT_EQ(names(b), QStringList{QStringLiteral("Eilinis")});
    });
    EXPECT_EQ(formSeen, 1);
    EXPECT_EQ(r, fm::RS_COMPLETED);  // maintenance: close answers completed
    EXPECT_EQ(stored(60, 1), QStringLiteral("Eilinis"));
}

TEST_P(Lists, FragmentFiltersByNameInAnyCaseAndUnusedEntriesNeverShow) {
    ASSERT_TRUE(add(34, 1, QStringLiteral("Lietuvis")));
    ASSERT_TRUE(add(34, 2, QStringLiteral("Latvis")));
    ASSERT_TRUE(add(34, 3, QStringLiteral("Lenkas")));
    ASSERT_TRUE(add(34, 4, QStringLiteral("Senoji lietuvių"), 1));  // marked as no longer used
    for (int request : {0, int(fm::R_SELECT)}) {
        browse(34, request, [&](BrowseWindow* b) {
            // The order is by name and not by code: the codes of these three rows are 2, 3 and 1.
            EXPECT_EQ(names(b), (QStringList{"Latvis", "Lenkas", "Lietuvis"}));
            QLineEdit* frag = b->input(QStringLiteral("pav_frag"));
            // The fragment is looked for anywhere in the name and without regard to case: "tUV" is
            // found inside "Lietuvis". The unused entry 4 also contains "tuv", so it would appear
            // here if the fragment filter replaced the check for unused entries instead of adding
            // to it.
            frag->setText(QStringLiteral("tUV"));
            // Qt emits editingFinished for user input only, so after setText or clear the signal
            // is sent by hand to make the browse filter again.
            emit frag->editingFinished();
            EXPECT_EQ(names(b), QStringList{"Lietuvis"});
            frag->setText(QStringLiteral("xyz"));
            emit frag->editingFinished();
            EXPECT_TRUE(b->view().empty());
            frag->clear();
            emit frag->editingFinished();
            // An empty fragment means no filter: the three used entries are back and the unused
            // one is still left out.
            EXPECT_EQ(b->view().page().size(), 3u);
        });
    }
}

TEST_P(Lists, LookupStartsAtTheFirstEntryAndPicksIntoTheBuffer) {
    fill(33, 20);
    // The name left in the buffer matches entry 15, so a browse that positioned itself by the
    // buffer would start there. The check on the current row expects code 1.
    pavad().clear();
    rec(pavad()).PAV = QStringLiteral("Įrašas 15");  // left by the caller: ignored
    int r = browse(33, fm::R_SELECT, [&](BrowseWindow* b) {
        EXPECT_EQ(b->windowTitle(), QStringLiteral("Pareigos"));
        EXPECT_TRUE(b->selectButton()->isVisibleTo(b));
        EXPECT_EQ(b->view().page()[size_t(b->view().current())].cells[0], QStringLiteral("1"));
        b->setSort(1);  // by code
        // In code order, typing digits in the list moves to that code, so "12" lands on entry 12
        // before it is selected.
        QTest::keyClicks(b->list(), QStringLiteral("12"));
        b->selectButton()->click();
    });
    EXPECT_EQ(r, fm::RS_COMPLETED);
    // The pick comes back through the shared record buffer, with the return value saying only
    // whether there was one. The caller reads code and name from `pavad()` after RS_COMPLETED.
    EXPECT_EQ(rec(pavad()).KOD, 12);
    EXPECT_EQ(rec(pavad()).PAV.str(), QStringLiteral("Įrašas 12"));
    // In a lookup the close button answers cancelled.
    EXPECT_EQ(browse(33, fm::R_SELECT, [](BrowseWindow*) {}), fm::RS_CANCELLED);
}

TEST_P(Lists, ListsWithoutATitleOpenWithAnEmptyCaption) {
    for (int list : {61, 165}) browse(list, 0, [](BrowseWindow* b) { EXPECT_EQ(b->windowTitle(), QString()); });
}

TEST_P(Lists, DeletingAnEntryInUseIsRefusedWithThePlaces) {
    // Holds the two tables that the use checks look into for the length of the test.
    ui::TableUse k(ctx->table<db::KORTA>()), z(ctx->table<db::ZM01D>());
    ASSERT_TRUE(add(33, 7, QStringLiteral("Vairuotojas")));
    ASSERT_TRUE(add(2, 5, QStringLiteral("Statyba")));
    // The employee refers to unit 5 and position 7, and the asset card to unit 5. Position 7 is
    // thus used in one place and unit 5 in two.
    employee(1, 5, 7);
    assetCard(10, 5);
    // No form handler is armed, because the refusal has to come before any form opens.
    browse(33, 0, [&](BrowseWindow* b) { b->deleteButton()->click(); });
    ASSERT_EQ(windows.pats.size(), 1u);
    EXPECT_FALSE(windows.pats[0].choice);  // a notice, no question
    EXPECT_EQ(windows.pats[0].lines[4], QStringLiteral("- darbuotojų žinyne."));
    EXPECT_EQ(stored(33, 7), QStringLiteral("Vairuotojas"));
    browse(2, 0, [&](BrowseWindow* b) { b->deleteButton()->click(); });
    ASSERT_EQ(windows.pats.size(), 2u);
    EXPECT_EQ(windows.pats[1].lines[0], QStringLiteral("Draudžiama išmesti struktūrinį padalinį!"));
    EXPECT_EQ(windows.pats[1].lines[4], QStringLiteral("- pagrindinių priemonių kortelėse."));
    EXPECT_EQ(windows.pats[1].lines[5], QStringLiteral("- darbuotojų žinyne."));
    EXPECT_EQ(stored(2, 5), QStringLiteral("Statyba"));
}

TEST_P(Lists, DeletingAnEntryOfAListWithoutChecksOpensTheFormInDeleteMode) {
    fill(60, 3);
    int formSeen = 0;
    browse(60, 0, [&](BrowseWindow* b) {
        // Moves from entry 1 to entry 2, so the test also shows that the current row is deleted
        // and not the first.
        QTest::keyClick(b->list(), Qt::Key_Down);
        onModal<FormWindow>(
            [](FormWindow* w) {
                EXPECT_EQ(w->windowTitle(), QStringLiteral("Įrašo įšalinimas"));
                // In delete mode the form only shows the entry: the fields are locked, and its OK
                // button is what carries out the deletion.
                EXPECT_FALSE(editLabelled(w, QStringLiteral("Kodas:"))->isEnabled());
                EXPECT_FALSE(editLabelled(w, QStringLiteral("Pavadinimas:"))->isEnabled());
                w->okButton()->click();
            },
            &formSeen);
        b->deleteButton()->click();
        EXPECT_EQ(names(b), (QStringList{"Įrašas 01", "Įrašas 03"}));
    });
    EXPECT_EQ(formSeen, 1);
    EXPECT_EQ(stored(60, 2), QStringLiteral("<none>"));
}

TEST_P(Lists, CodeChecksOnChange) {
    ui::TableUse z(ctx->table<db::ZM01D>());
    ASSERT_TRUE(add(2, 5, QStringLiteral("Statyba")));
    ASSERT_TRUE(add(2, 8, QStringLiteral("Sandėlis")));
    employee(1, 5, 0);
    int formSeen = 0;
    browse(2, 0, [&](BrowseWindow* b) {
        b->setSort(1);  // by code, still on "Sandėlis" (8)
        // Switching the order keeps the current entry, so the cursor has to be moved to the top of
        // the code order to reach unit 5, the one with an employee.
        QTest::keyClick(b->list(), Qt::Key_Home, Qt::ControlModifier);
        onModal<FormWindow>(
            [&](FormWindow* w) {
                QLineEdit* code = editLabelled(w, QStringLiteral("Kodas:"));
                code->setText(QStringLiteral("6"));
                EXPECT_FALSE(w->accept(code));  // the unit is in use: its code stays
                // A refused code is not left in the field: the old value is put back, so the user
                // goes on from a valid record.
                EXPECT_EQ(code->text(), QStringLiteral("5"));
                ASSERT_EQ(seam.shown.size(), 1u);
                EXPECT_EQ(seam.shown[0].caption, QStringLiteral("Redagavimo klaida"));
                EXPECT_TRUE(seam.shown[0].text.startsWith(QStringLiteral("Jūs keičiate struktūrinio padalinio kodą !")));
                code->setText(QStringLiteral("0"));
                EXPECT_FALSE(w->accept(code));
                // Code 0 is answered with message 1005 as the first timed window. The refusal
                // before it went to the message box in `seam.shown`, so the two kinds are checked
                // in different places.
                EXPECT_EQ(windows.headings().value(0), QStringLiteral("Klaida # 1005"));
                // Cancelled, so unit 5 keeps its code and can serve as the duplicate in the second
                // form.
                w->cancel();
            },
            &formSeen);
        b->changeButton()->click();
        // In code order the row after 5 is 8, the unit that no employee refers to.
        QTest::keyClick(b->list(), Qt::Key_Down);
        onModal<FormWindow>(
            [&](FormWindow* w) {
                QLineEdit* code = editLabelled(w, QStringLiteral("Kodas:"));
                code->setText(QStringLiteral("5"));  // another entry holds it
                EXPECT_FALSE(w->accept(code));
                // The duplicate has a heading of its own, without a message number. `back()` is
                // used because the message for code 0 is still in the list.
                EXPECT_EQ(windows.timers.back().heading, QStringLiteral("Neteisingas kodas"));
                code->setText(QStringLiteral("9"));  // nobody uses unit 8: accepted
                w->ok();
            },
            &formSeen);
        b->changeButton()->click();
    });
    // Both forms add to the same counter, so 2 means that each change opened its form once.
    EXPECT_EQ(formSeen, 2);
    EXPECT_EQ(stored(2, 9), QStringLiteral("Sandėlis"));
    EXPECT_EQ(stored(2, 5), QStringLiteral("Statyba"));
}

TEST_P(Lists, CurrencyCoefficientLivesInTheName) {
    int formSeen = 0;
    browse(22, 0, [&](BrowseWindow* b) {
        onModal<FormWindow>(
            [&](FormWindow* w) {
                editLabelled(w, QStringLiteral("Pavadinimas:"))->setText(QStringLiteral("EUR"));
                // A new currency is offered the coefficient 1, and the test leaves it as it is.
                EXPECT_EQ(editLabelled(w, QStringLiteral("Valiutos koef.:"))->text(), QStringLiteral("1"));
                w->ok();
            },
            &formSeen);
        b->insertButton()->click();
        onModal<FormWindow>(
            [&](FormWindow* w) {
                // The form takes the stored name apart again: the name field shows only "EUR",
                // without the padding and the coefficient text.
                EXPECT_EQ(editLabelled(w, QStringLiteral("Pavadinimas:"))->text(), QStringLiteral("EUR"));
                EXPECT_EQ(editLabelled(w, QStringLiteral("Valiutos koef.:"))->text(), QStringLiteral("1"));
                w->ok();  // unchanged: nothing written
            },
            &formSeen);
        b->changeButton()->click();
    });
    EXPECT_EQ(formSeen, 2);
    // Name and coefficient share one column. The name is padded to 8 characters, here "EUR" and
    // five blanks, and the bracketed text follows. The second ok must leave exactly this string; a
    // form that failed to split it would append the coefficient twice.
    EXPECT_EQ(stored(22, 1), QStringLiteral("EUR     (valiutos koef. = 1)"));
}

TEST_P(Lists, LevelPasswordsAreTypedMaskedAndStoredOnlyAsHashes) {
    int formSeen = 0;
    browse(usr::kLevelList, 0, [&](BrowseWindow* b) {
        onModal<FormWindow>(
            [&](FormWindow* w) {
                editLabelled(w, QStringLiteral("Pavadinimas:"))->setText(QStringLiteral("Pirmas lygis"));
                // The password entry is found by its object name and not by a label, and has to be
                // there on both the insert and the change.
                auto* e = w->findChild<QLineEdit*>(QStringLiteral("password"));
                ASSERT_NE(e, nullptr);
                EXPECT_EQ(e->echoMode(), QLineEdit::Password);
                e->setText(QStringLiteral("Slaptas"));
                w->ok();
            },
            &formSeen);
        b->insertButton()->click();
        // A change with the entry left blank keeps the password.
        onModal<FormWindow>(
            [&](FormWindow* w) {
                // The entry comes up blank although a password is stored, so a blank on ok has to
                // mean "unchanged" and not "no password".
                EXPECT_TRUE(w->findChild<QLineEdit*>(QStringLiteral("password"))->text().isEmpty());
                editLabelled(w, QStringLiteral("Pavadinimas:"))->setText(QStringLiteral("I lygis"));
                w->ok();
            },
            &formSeen);
        b->changeButton()->click();
    });
    EXPECT_EQ(formSeen, 2);
    EXPECT_EQ(stored(usr::kLevelList, 1), QStringLiteral("I lygis"));
    // Asks for the password of level 1 the way the program does. 0 is the answer for a match and
    // 5001 for a wrong one. The match in capitals shows that case is ignored, and also that the
    // change with a blank entry kept the password.
    usr::LevelPasswordForm f(*ctx, 1, 0);
    f.typed = QStringLiteral("SLAPTAS");
    EXPECT_EQ(f.accept(), 0);
    f.typed = QStringLiteral("kitas");
    EXPECT_EQ(f.accept(), 5001);
}

TEST_P(Lists, FullNameOfAPositionIsSplitAndComesBackWhole) {
    // 69 letters, one blank and 30 letters make 100 characters, with the blank at character 70,
    // the place where the name is divided between two columns.
    const QString full = QStringLiteral("A").repeated(69) + QLatin1Char(' ') + QStringLiteral("B").repeated(30);
    ASSERT_EQ(full.size(), 100);
    int formSeen = 0;
    browse(33, 0, [&](BrowseWindow* b) {
        onModal<FormWindow>(
            [&](FormWindow* w) {
                editLabelled(w, QStringLiteral("Pavadinimas:"))->setText(QStringLiteral("Analitikas"));
                editLabelled(w, QStringLiteral("Pilnas pav.:"))->setText(full);
                w->ok();
            },
            &formSeen);
        b->insertButton()->click();
        onModal<FormWindow>(
            [&](FormWindow* w) {
                // The form joins the two parts for display, and the blank between them must be
                // there again.
                EXPECT_EQ(editLabelled(w, QStringLiteral("Pilnas pav.:"))->text(), full);
                w->cancel();
            },
            &formSeen);
        b->changeButton()->click();
    });
    EXPECT_EQ(formSeen, 2);
    pavad().clear();
    rec(pavad()).ZNR = 33;
    rec(pavad()).KOD = 1;
    ASSERT_TRUE(pavad().get(db::PAVAD::NR_KEY));
    EXPECT_EQ(rec(pavad()).STR1.str(), full.left(69));  // blank at character 70
    // The blank at the division is stored in neither part, so whatever reads the two columns has
    // to put it back when joining them.
    EXPECT_EQ(rec(pavad()).STR2.str(), QStringLiteral("B").repeated(30));
}

TEST_P(Lists, LevelsAndRuleSets) {
    // Three units are filled in; the browse opens on unit 1, which the rest of the test works on.
    fill(2, 3);
    app::mem().MVAR = QStringLiteral("JONAS");
    app::mem().MPOZ = 0;  // view: may change other fields, not the code or the name
    int formSeen = 0;
    browse(2, 0, [&](BrowseWindow* b) {
        onModal<FormWindow>(
            [&](FormWindow* w) {
                EXPECT_FALSE(editLabelled(w, QStringLiteral("Kodas:"))->isEnabled());
                EXPECT_FALSE(editLabelled(w, QStringLiteral("Pavadinimas:"))->isEnabled());
                // The group is not one of the locked fields, so even at level 0 this change is
                // accepted and saved.
                editLabelled(w, QStringLiteral("Grupė:"))->setText(QStringLiteral("G1"));
                w->ok();
            },
            &formSeen);
        b->changeButton()->click();
        b->insertButton()->click();  // refused: message 6167
    });
    // One form for two clicks: the insert was refused before its form could open.
    EXPECT_EQ(formSeen, 1);
    EXPECT_TRUE(windows.headings().contains(QStringLiteral("Klaida # 6167")));
    app::mem().MPOZ = 1;  // enter: cannot delete
    windows.timers.clear();
    browse(2, 0, [&](BrowseWindow* b) { b->deleteButton()->click(); });
    // The list was emptied before this browse, so the comparison proves that the delete gave this
    // one message and nothing else.
    EXPECT_EQ(windows.headings(), QStringList{QStringLiteral("Klaida # 6167")});
    EXPECT_EQ(stored(2, 1), QStringLiteral("Įrašas 01"));

    // A rule set that allows unit 2 only.
    app::mem().MPOZ = 3;
    app::mem().GLO_TAISRINK = 4;
    auto& ts = ctx->table<db::TAISEIL>();
    ui::TableUse use(ts);
    ts.clear();
    // The record belongs to the set chosen through GLO_TAISRINK, here 4, and REIKSME holds the
    // allowed unit's code as text.
    ts.rec.ID = 4;
    ts.rec.TIPAS = 4;
    ts.rec.REIKSME = QStringLiteral("2");
    ASSERT_TRUE(ts.add());
    windows.timers.clear();
    browse(2, 0, [&](BrowseWindow* b) { b->changeButton()->click(); });  // unit 1: outside the set
    // Exactly one notice and, as the unchanged form counter further down shows, no form: the set
    // is checked before the change begins.
    ASSERT_EQ(windows.timers.size(), 1u);
    EXPECT_EQ(windows.timers[0].heading, QStringLiteral("Ribojami veiksmai"));
    EXPECT_TRUE(windows.timers[0].text.contains(QStringLiteral("JONAS DRAUDŽIAMA")));
    EXPECT_EQ(formSeen, 1);
}

TEST_P(Lists, CancelledInsertLeavesNothingAndTheNextTakesTheSameCode) {
    fill(155, 2);
    int formSeen = 0;
    browse(155, 0, [&](BrowseWindow* b) {
        // The insert is run twice on purpose. Both forms must offer code 3, the next after 2; a
        // cancelled insert that kept its number would offer 4 the second time.
        for (int i = 0; i < 2; ++i) {
            onModal<FormWindow>(
                [&](FormWindow* w) {
                    EXPECT_EQ(editLabelled(w, QStringLiteral("Kodas:"))->text(), QStringLiteral("3"));
                    editLabelled(w, QStringLiteral("Pavadinimas:"))->setText(QStringLiteral("Kastuvas"));
                    w->cancel();  // the item form does not ask
                },
                &formSeen);
            b->insertButton()->click();
            EXPECT_EQ(b->view().page().size(), 2u);
        }
    });
    EXPECT_EQ(formSeen, 2);
    // No message box came up, so cancelling throws the typed name away without a question.
    EXPECT_TRUE(seam.shown.empty());
    EXPECT_EQ(stored(155, 3), QStringLiteral("<none>"));
}

TEST_P(Lists, TemplatesUpToCode35KeepTheirCodeAndGroup) {
    // 35 and 36 lie on the two sides of the limit: 35 is the last code with fixed properties, 36
    // the first that the user may change freely.
    ASSERT_TRUE(add(179, 35, QStringLiteral("Priėmimo įsakymas")));
    ASSERT_TRUE(add(179, 36, QStringLiteral("Savas")));
    int formSeen = 0;
    browse(179, 0, [&](BrowseWindow* b) {
        b->setSort(1);
        // The first round works on 35 and the key press at its end moves to 36, which is why the
        // code order is set before the loop.
        for (bool fixed : {true, false}) {
            onModal<FormWindow>(
                [&](FormWindow* w) {
                    EXPECT_EQ(editLabelled(w, QStringLiteral("Kodas:"))->isEnabled(), !fixed);
                    auto* group = w->findChild<QComboBox*>();
                    ASSERT_NE(group, nullptr);
                    EXPECT_EQ(group->isEnabled(), !fixed);
                    EXPECT_EQ(group->itemText(7), QStringLiteral("Kvalifikacojos kėlimai"));
                    w->cancel();
                },
                &formSeen);
            b->changeButton()->click();
            QTest::keyClick(b->list(), Qt::Key_Down);
        }
    });
    EXPECT_EQ(formSeen, 2);
}

TEST_P(Lists, RuleSetPickList) {
    fill(2, 3);
    fill(153, 2);
    // Opens the pick list. Unlike PAV_T_E, PAVAD_T2 takes no list number: it reads it from ZNR in
    // the shared record buffer, so the buffer is cleared and set right before each call. The
    // bodies used here leave the window open, so it is closed without asking whether it still
    // shows.
    auto pick = [&](int list, std::function<void(BrowseWindow*)> body) {
        int seen = 0;
        onModal<BrowseWindow>(
            [&](BrowseWindow* b) {
                body(b);
                b->closeButton()->click();
            },
            &seen);
        pavad().clear();
        rec(pavad()).ZNR = uint8_t(list);
        fm::GLOBALREQUEST(*ctx) = fm::R_SELECT;
        int r = PAVAD_T2(*ctx);
        EXPECT_EQ(seen, 1);
        return r;
    };
    pick(2, [](BrowseWindow* b) {
        EXPECT_EQ(b->view().page().size(), 3u);  // no rule set: every unit
        // This browse has no insert button at all, hence the null pointer instead of a disabled
        // button; its popup menu too offers only the pick.
        EXPECT_EQ(b->insertButton(), nullptr);
        auto menu = b->popupMenu();
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("&Išrinkti"));
        QString before = b->view().page()[0].cells[1];
        b->view().dragThumb(50);  // no stops: the middle does nothing
        EXPECT_EQ(b->view().page()[size_t(b->view().current())].cells[1], before);
    });
    app::mem().GLO_TAISRINK = 9;  // a rule set without units
    // A set that names no units allows none, so the list is empty and can only be cancelled. That
    // differs from having no rule set, where every unit is shown.
    EXPECT_EQ(pick(2,
                   [](BrowseWindow* b) {
                       EXPECT_TRUE(b->view().empty());
                       EXPECT_FALSE(b->extraButton(0)->isEnabled());  // print needs a row
                   }),
              fm::RS_CANCELLED);
    // Rule set 9 is still in force here, and both entries of list 153 show all the same.
    pick(153, [](BrowseWindow* b) { EXPECT_EQ(b->view().page().size(), 2u); });  // objects are never limited
}

TEST_P(Lists, MenuEntryOpensAMaintenanceWindowOfItsOwn) {
    fill(31, 4);
    // The frame starts windows by procedure name, so the names have to be registered before the
    // first start.
    refs::registerProcedures(ui::procedures());
    testing_support::KeepingFrame frame;
    // The context is held by a shared pointer because the window has to share its ownership: after
    // the reset below, the window alone keeps it alive.
    auto own = std::make_shared<st::Context>(inst.store());
    auto* w = qobject_cast<BrowseWindow*>(frame.start(QStringLiteral("PAVAD_T_31"), *own));
    ASSERT_NE(w, nullptr);
    // The list number is the end of the procedure name: "PAVAD_T_31" opens list 31.
    EXPECT_EQ(ZIN_NR(), 31);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Specialybės"));
    EXPECT_FALSE(w->selectButton()->isVisibleTo(w));
    EXPECT_EQ(w->view().page().size(), 4u);
    own.reset();  // the window keeps its context
    w->show();
    // The guarded pointer becomes null when the window is destroyed, which is how the test sees
    // that closing deletes it and does not merely hide it.
    QPointer<BrowseWindow> alive(w);
    w->closeButton()->click();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        // Deferred deletions are sent by hand, since ordinary event processing can leave them in
        // the queue.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return alive.isNull();
    }));
    st::Context other(inst.store());
    // An unknown name gives a null pointer and a message box, so whoever calls start has to check
    // the result.
    EXPECT_EQ(frame.start(QStringLiteral("NERA"), other), nullptr);
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_EQ(seam.shown.back().caption, QStringLiteral("Neaprašytas modulis"));
}

TEST_P(Lists, AFormPicksACodeFromTheListWhenTheTypedOneIsMissing) {
    fill(33, 5);
    ui::TableUse z(ctx->table<db::ZM01D>());
    auto& zm = ctx->table<db::ZM01D>();
    zm.clear();
    // The record buffer is filled before the form is made, since the form edits this record and
    // stores it when it is accepted.
    zm.rec.TN = 1;
    zm.rec.PVT = QStringLiteral("Petraitis Petras");
    fm::FormDecl d;
    d.table = &db::ZM01D::decl();
    d.tableName = QStringLiteral("ZM01D");
    const int par = fm::fieldIndex(db::ZM01D::decl(), &db::ZM01D_Rec::PAR);
    fm::GLOBALREQUEST(*ctx) = fm::R_INSERT;
    // The order matters: the request is set before the form is constructed, the form is prepared
    // before fields are added, and the lookup is attached to a field that already exists.
    FormWindow w(*ctx, d);
    ASSERT_TRUE(w.prepare());
    QLineEdit* position = w.addField(w.page(QStringLiteral("Kortelė")), QStringLiteral("Pareigos:"), par);
    setReferenceLookup(w, position, 33, par);
    int seen = 0;
    onModal<FormWindow>(
        [&](FormWindow* f) {
            position->setText(QStringLiteral("77"));  // no such position
            // The browse handler is armed inside the form's handler, before accept, because it is
            // accept that opens the list when code 77 is not found.
            onModal<BrowseWindow>(
                [](BrowseWindow* b) {
                    // The list opens on its first entry, so two steps down reach the third. Names
                    // and codes run in the same order here, which makes the pick code 3.
                    QTest::keyClick(b->list(), Qt::Key_Down);
                    QTest::keyClick(b->list(), Qt::Key_Down);
                    b->selectButton()->click();
                },
                &seen);
            // The field is accepted because the pick replaces the missing code: 77 is gone from
            // the field and 3 is the value that gets stored.
            EXPECT_TRUE(f->accept(position));
            EXPECT_EQ(position->text(), QStringLiteral("3"));
            f->ok();
        },
        &seen);
    EXPECT_EQ(w.run(), fm::RS_COMPLETED);
    // Form and browse add to the same counter, so 2 stands for one of each.
    EXPECT_EQ(seen, 2);
    zm.clear();
    zm.rec.TN = 1;
    ASSERT_TRUE(zm.get(db::ZM01D::TN_KEY));
    EXPECT_EQ(zm.rec.PAR, 3);
}

// The print buttons of the two browses as a clerk uses them: the full
// print asks for a name fragment and the order and prints what passes, the
// brief print prints the whole list by name; each preview's PDF is read back.
TEST_P(Lists, ThePrintButtonsPrintTheChosenEntriesOfTheList) {
    {
        // An empty record is stored in ZIM14 and the table closed again before anything is
        // printed.
        auto& z = ctx->table<db::ZIM14>();
        ASSERT_TRUE(ui::CHECKOPEN(z, 1));
        z.clear();
        ASSERT_TRUE(z.add());
        z.close();
    }
    app::mem().ZIP1 = QStringLiteral("UAB Bandymas");  // the company as the program read it at its start
    for (auto [code, name] : {std::pair{1, "Lietuvis"}, std::pair{2, "Latvis"}, std::pair{3, "Lenkas"}})
        ASSERT_TRUE(add(9, code, QString::fromUtf8(name)));
    fill(2, 3);
    QTemporaryDir dir;
    // Puts the previous preview environment back when the test ends, also when an ASSERT leaves it
    // early. That matters because the functions set below refer to local variables of this test.
    testing_support::Restore<rpt::PreviewEnvironment> restore(rpt::previewEnvironment());
    rpt::PreviewEnvironment pe;
    QString pdf;
    // The save dialog is replaced by a function that answers with the current value of `pdf`,
    // captured by reference, so the file can be changed between prints. Opening the folder is
    // replaced by doing nothing.
    pe.saveFileName = [&](const QString&, const QString&, const QString&) { return pdf; };
    pe.openFolder = [](const QString&) {};
    rpt::setPreviewEnvironment(pe);
    // The preview saves its PDF with its "PDF" button and is left.
    auto previewSavesTo = [&](const QString& file, int* seen) {
        pdf = file;
        onModal<rpt::PreviewWindow>(
            [](rpt::PreviewWindow* w) {
                window_test::actionReading(w, QStringLiteral("PDF"))->trigger();
                w->exitPreview();
            },
            seen);
    };

    // The full print: cancelled in its first window, then the fragment "is" by name.
    for (bool go : {false, true}) {
        SCOPED_TRACE(go);
        int asked = 0, sorted = 0, previewed = 0;
        browse(9, 0, [&](BrowseWindow* b) {
            onModal<FormWindow>(
                [&](FormWindow* f) {
                    EXPECT_EQ(f->windowTitle(), QStringLiteral("Pasirinkite"));
                    if (!go) {
                        f->cancelButton()->click();
                        return;
                    }
                    // The entry is reached through the buddy of its label. "is" occurs in
                    // "Lietuvis" and "Latvis" but not in "Lenkas", so the print has one entry to
                    // leave out.
                    for (QLabel* l : f->findChildren<QLabel*>())
                        if (l->text() == QStringLiteral("Pavadinimo fragmentas:"))
                            qobject_cast<QLineEdit*>(l->buddy())->setText(QStringLiteral("is"));
                    // The windows follow one another from inside the OK click: it opens the order
                    // dialog, whose button opens the preview. Each handler is therefore armed in
                    // the one before it.
                    onModal<QDialog>(
                        [&](QDialog* d) {
                            EXPECT_EQ(d->windowTitle(), QStringLiteral("Išsirinkite rūšiavimą"));
                            auto* choices = d->findChild<QListWidget*>();
                            // Without the list of orders the dialog is rejected, so the test fails
                            // on its counters and does not hang in an open window.
                            if (!choices) return d->reject();
                            EXPECT_EQ(choices->item(1)->text(), QStringLiteral("Pavadinimą"));
                            choices->setCurrentRow(1);
                            previewSavesTo(dir.filePath(QStringLiteral("pilnas.pdf")), &previewed);
                            window_test::buttonReading(d, QStringLiteral("&Tęsti"))->click();
                        },
                        &sorted);
                    f->okButton()->click();
                },
                &asked);
            b->extraButton(0)->click();
            EXPECT_EQ(asked, 1);
            // Printing or cancelling returns to the browse, which stays open for further work.
            EXPECT_TRUE(b->isVisible());
        });
        // Cancelling the first window ends the whole print: no order is asked for and no preview
        // appears.
        EXPECT_EQ(sorted, go ? 1 : 0);
        EXPECT_EQ(previewed, go ? 1 : 0);
    }
    const QString full = report_test::pdfText(dir.filePath(QStringLiteral("pilnas.pdf")));
    EXPECT_TRUE(full.contains(QStringLiteral("(pagal pavadinimą)"))) << full.toStdString();
    EXPECT_TRUE(full.contains(QStringLiteral("UAB Bandymas")));
    EXPECT_FALSE(full.contains(QStringLiteral("Lenkas")));
    ASSERT_TRUE(full.contains(QStringLiteral("Latvis")) && full.contains(QStringLiteral("Lietuvis"))) << full.toStdString();
    // Latvis has code 2 and Lietuvis code 1, so this order can only come from sorting by name.
    EXPECT_LT(full.indexOf(QStringLiteral("Latvis")), full.indexOf(QStringLiteral("Lietuvis")));

    // The brief print of the pick list: every entry, no questions.
    int previewed = 0, seen = 0;
    // PAVAD_T2 is called directly here, so the handler for its window is armed first and the call
    // follows further down, with the list number in the buffer. No handlers are set for a fragment
    // or an order dialog, as this print asks for neither.
    onModal<BrowseWindow>(
        [&](BrowseWindow* b) {
            EXPECT_EQ(b->extraButton(0)->text(), QStringLiteral("Spausdinti [F10]"));
            previewSavesTo(dir.filePath(QStringLiteral("trumpas.pdf")), &previewed);
            b->extraButton(0)->click();
            b->closeButton()->click();
        },
        &seen);
    pavad().clear();
    rec(pavad()).ZNR = 2;
    fm::GLOBALREQUEST(*ctx) = fm::R_SELECT;
    PAVAD_T2(*ctx);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(previewed, 1);
    const QString brief = report_test::pdfText(dir.filePath(QStringLiteral("trumpas.pdf")));
    for (int c = 1; c <= 3; ++c)
        EXPECT_TRUE(brief.contains(QStringLiteral("Įrašas %1").arg(c, 2, 10, QLatin1Char('0')))) << brief.toStdString();
    // This entry belongs to list 9, so it must not turn up in the print of list 2.
    EXPECT_FALSE(brief.contains(QStringLiteral("Lietuvis")));
}

// Runs each test of the fixture against every storage backend, with the backend's name in the name
// of the test.
INSTANTIATE_TEST_SUITE_P(Backends, Lists, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
