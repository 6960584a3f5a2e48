// The handler and the employee card driven through the list: insert with
// the next staff number and its side rows, a cancelled insert, a change
// that reaches the payroll program's rows, a delete with its cascade, the
// identity-code rule as it is typed, rights refusals and a change made
// meanwhile at another station.
#include "company.h"
#include "forms/browse.h"
#include "forms/calendar.h"
#include "forms/form.h"
#include "hr/documents/dokum_rtf.h"
#include "hr/documents/procedures.h"
#include "hr/documents/template_store.h"
#include "hr/employees/employees.h"
#include "hr/register/card_lists.h"
#include "support/modal_closer.h"
#include "support/window_lookup.h"
#include "tables/absence.h"
#include "tables/staff.h"
#include "ui/procedures.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <string>
#include <tuple>

using namespace emp_test;
using forms_test::onModal;

namespace {

// Drives the card the way a clerk reaches it, through the employee list. The handlers are set up
// first and run while the list and the card are open, so checks made in a handler see the open
// card, and checks after onCard() see what was stored.
class Card : public Company {
protected:
    // Runs the list, selects the employee (or none) and does `act` on the
    // card it opens.
    void onCard(int tn, fm::Action action, std::function<void(fm::FormWindow*)> body) {
        // This handler runs once the list is open. It captures the action and the body by value
        // and the rest by reference, which is sound because ZM01D_T at the end does not return
        // before the list has closed.
        onModal<fm::BrowseWindow>([&, tn, action, body](fm::BrowseWindow* w) {
            // In this order the list is searched by staff number, so the digits passed to
            // locateEntry below find the employee.
            w->setSort(3);
            if (tn) {
                w->view().locateEntry(QString::number(tn));
                w->redisplay();
            }
            // The wait for the card has to exist before the action, because the action returns
            // only after the card has closed. onModal counts each card it catches in `cards`, and
            // the pointer becomes null by itself if the timer is gone.
            QPointer<QTimer> t = onModal<fm::FormWindow>(body, &cards);
            // `cards` grows over several onCard() calls in one test, so whether this action opened
            // a card is seen by comparing with the count before it.
            const int before = cards;
            if (action == fm::Action::Insert) w->doInsert();
            else if (action == fm::Action::Change) w->doChange();
            else w->doDelete();
            // A refused action opens no card: its wait must not catch the next one.
            if (cards == before && t) delete t.data();
            // Without this the list would stay open and ZM01D_T below would not return.
            w->doClose();
        });
        hr::emp::ZM01D_T(*ctx);
    }
    QLineEdit* edit(fm::FormWindow* f, const char* name) { return f->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    void type(fm::FormWindow* f, const char* name, const QString& text) {
        QLineEdit* e = edit(f, name);
        ASSERT_TRUE(e) << name;
        // Setting the text alone does not run the field's checks; accept() does, as leaving the
        // field would. Rules that work on each key need QTest::keyClicks instead.
        e->setText(text);
        f->accept(e);
    }
    // Adds a row past the card, so none of the card's rules apply. `fill` runs after the staff
    // number is set and supplies the other fields a table needs, for instance to tell two rows of
    // one employee apart.
    template <typename D>
    void addRow(int tn, std::function<void(typename D::Rec&)> fill = {}) {
        auto& t = open<D>();
        t.clear();
        t.rec.TN = tn;
        if (fill) fill(t.rec);
        ASSERT_TRUE(t.add()) << t.label();
    }
    // Reads the whole record before changing it, so that the fields `change` leaves alone are
    // written back as they were. The change goes straight to the table, which makes it a starting
    // state for the card to open on.
    void changeEmployee(int tn, std::function<void(db::ZM01D_Rec&)> change) {
        auto& z = open<db::ZM01D>();
        z.clear();
        z.rec.TN = int16_t(tn);
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
        change(z.rec);
        ASSERT_TRUE(z.put());
        z.close();
    }
    // A display of the card's own, by its name.
    QString label(fm::FormWindow* f, const char* name) {
        return window_test::named<QLabel>(f, QString::fromLatin1(name))->text();
    }
    // The number may stand in any of the three parts of a message, so they are joined before the
    // search. The messages add up over a test: clear presenter.timers before asking whether a new
    // one came.
    bool told(int message) {
        for (const auto& t : presenter.timers)
            if ((t.caption + t.heading + t.text).contains(QString::number(message))) return true;
        return false;
    }
    int cards = 0;
};

}  // namespace

TEST_P(Card, InsertTakesTheNextNumberAndWritesItsSideRows) {
    onCard(0, fm::Action::Insert, [&](fm::FormWindow* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Naujas darbuotojas"));
        // The fixture's highest staff number is 7, so a new card is offered 8.
        EXPECT_EQ(edit(f, "TN")->text(), QStringLiteral("8"));
        // Only the first tab and "DSS mokymai" can be used on a new card.
        EXPECT_FALSE(f->tabs()->isTabEnabled(1));
        EXPECT_TRUE(f->tabs()->isTabEnabled(f->tabs()->count() - 1));
        type(f, "PVT", QStringLiteral("Jankauskas Rimas"));
        // Typed key by key because sex and birth date are derived during typing. In 38501011234
        // the 3 gives a man born in the 1900s, and 850101 gives 1 January 1985; neither field is
        // filled in by hand, yet both are checked below.
        QTest::keyClicks(edit(f, "ASM_KOD"), QStringLiteral("38501011234"));
        f->ok();
    });
    EXPECT_EQ(cards, 1);
    // employee() and rowsOf() read on contexts of their own, so they see what was stored and not
    // what is left in the card's buffers.
    const db::ZM01D_Rec e = employee(8);
    EXPECT_EQ(e.PVT.str(), QStringLiteral("Jankauskas Rimas"));
    EXPECT_EQ(e.L.str(), QStringLiteral("V"));
    EXPECT_EQ(int32_t(e.GMD), day(1985, 1, 1));
    // Neither this field nor MEN_PZ1 was typed: they are values the new card brings with it.
    EXPECT_EQ(e.MMK.str(), QStringLiteral("1"));
    EXPECT_EQ(e.MEN_PZ1, 1);
    // One row in each side table, no more. rowsOf() gives -1 when a table cannot be opened, so
    // that case fails here as well.
    EXPECT_EQ(rowsOf<db::PAPILD>(8), 1);
    EXPECT_EQ(rowsOf<db::ARMIJA>(8), 1);
    EXPECT_EQ(rowsOf<db::DSSASM>(8), 1);
}

TEST_P(Card, ACancelledInsertLeavesNothing) {
    onCard(0, fm::Action::Insert, [&](fm::FormWindow* f) {
        type(f, "PVT", QStringLiteral("Jankauskas Rimas"));
        f->cancel();
    });
    // employee() returns a cleared record when the number is not found, so a staff number of 0
    // means that there is no such employee.
    EXPECT_EQ(employee(8).TN, 0);
    // The side rows must be missing too, whether they were never written or were taken back on
    // cancel. The count has to be exactly 0, as -1 would mean an unreadable table.
    for (int n : {rowsOf<db::PAPILD>(8), rowsOf<db::ARMIJA>(8), rowsOf<db::DSSASM>(8), rowsOf<db::PAVEIKSL>(8)}) EXPECT_EQ(n, 0);
}

TEST_P(Card, TheIdentityCodeGivesSexAndBirthDateAsItIsTyped) {
    struct Case {
        const char* code;
        const char* sex;
        int32_t birth;
    };
    // The first digit gives sex and century, the next six the date as year, month and day: 4 with
    // 991231 is a woman born on 31.12.1999, 6 with 100101 a woman born on 1.1.2010. Employee 1 is
    // stored as "V", so an "M" can only have come from the code.
    const Case cases[] = {
        {"49912311234", "M", day(1999, 12, 31)},
        {"61001011234", "M", day(2010, 1, 1)},
        {"78501011234", "V", day(1985, 1, 1)},  // a 7 keeps the sex; century 19
        {"38513011234", "V", 0},                // month 13: the birth date stays as it was
    };
    for (const Case& k : cases) {
        onCard(1, fm::Action::Change, [&](fm::FormWindow* f) {
            QLineEdit* code = edit(f, "ASM_KOD");
            code->clear();
            // Ten of the eleven digits first, so the birth date can be noted before the code is
            // complete. With month 13 the last digit must then leave that date alone.
            QTest::keyClicks(code, QString::fromLatin1(k.code).left(10));
            const QString before = edit(f, "GMD")->text();
            QTest::keyClicks(code, QString::fromLatin1(k.code).mid(10));
            auto* sex = f->findChild<QComboBox*>(QStringLiteral("L"));
            // The stored letter is compared, not the text the list shows for it.
            EXPECT_EQ(sex->currentData().toString(), QString::fromLatin1(k.sex)) << k.code;
            EXPECT_EQ(edit(f, "GMD")->text(), k.birth ? st::dateOfDay(k.birth).toString(QStringLiteral("yyyy.MM.dd")) : before)
                << k.code;
            // Cancelling leaves employee 1 as stored, so each code starts from the same sex and
            // birth date.
            f->cancel();
        });
    }
}

TEST_P(Card, ARenameReachesThePayrollRows) {
    // These tables hold their own copy of the employee's name beside his number, and a rename on
    // the card has to bring the copies into line.
    addRow<db::ZM01DRK>(1, [](auto& r) { r.PVT = "Adomaitis Jonas"; });
    addRow<db::ISK>(1, [](auto& r) { r.PVT = "Adomaitis Jonas"; });
    addRow<db::ISKM>(1, [](auto& r) { r.PVT = "Adomaitis Jonas"; });
    addRow<db::SEIMA>(1, [](auto& r) {
        // SN is the relative's own name and PVT the employee's. It is the PVT of this row that is
        // read back below.
        r.SN = "Adomaitienė Rasa";
        r.PVT = "Adomaitis Jonas";
        r.NR = 1;
    });
    addRow<db::DEP>(1, [](auto& r) { r.PVT = "Adomaitis Jonas"; });
    // A row of another employee, spelt unlike his card, so any rewriting of it would show.
    addRow<db::DEP>(2, [](auto& r) { r.PVT = "BARANAUSKIENĖ Ona"; });
    onCard(1, fm::Action::Change, [&](fm::FormWindow* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Darbuotojas"));
        // The staff number ties the rows of the other tables to the employee, and it cannot be
        // edited on an existing card.
        EXPECT_FALSE(edit(f, "TN")->isEnabled());
        type(f, "PVT", QStringLiteral("Adomaitis Jonas Petras"));
        f->ok();
    });
    EXPECT_EQ(employee(1).PVT.str(), QStringLiteral("Adomaitis Jonas Petras"));
    st::Context c(inst->store());
    // Collects the name of every row in a table. Comparing with a list of one therefore also
    // proves that the rename added no second row.
    auto nameIn = [&](auto& t) {
        EXPECT_TRUE(t.open());
        t.set(-1);
        QStringList n;
        while (t.next()) n << t.rec.PVT.str();
        return n;
    };
    EXPECT_EQ(nameIn(c.table<db::ZM01DRK>()), QStringList{"Adomaitis Jonas Petras"});
    EXPECT_EQ(nameIn(c.table<db::ISK>()), QStringList{"Adomaitis Jonas Petras"});
    EXPECT_EQ(nameIn(c.table<db::ISKM>()), QStringList{"Adomaitis Jonas Petras"});
    EXPECT_EQ(nameIn(c.table<db::SEIMA>()), QStringList{"Adomaitis Jonas Petras"});
    EXPECT_TRUE(nameIn(c.table<db::DEP>()).contains(QStringLiteral("BARANAUSKIENĖ Ona")));
    // Every OK of a change writes the military row.
    EXPECT_EQ(rowsOf<db::ARMIJA>(1), 1);
}

TEST_P(Card, ADeleteTakesTheEmployeesRowsButLeavesThePayrollProgramsOwn) {
    // Rows for employee 2 in tables the delete must empty and in two it must leave, ISKM and DEP.
    addRow<db::ATOST>(2);
    addRow<db::SEIMA>(2, [](auto& r) {
        r.SN = "Baranauskas";
        r.NR = 5;
    });
    addRow<db::ZMIHI>(2);
    addRow<db::ARMIJA>(2);
    addRow<db::ZM01DRK>(2);
    addRow<db::ISK>(2);
    addRow<db::ISKM>(2);
    addRow<db::DEP>(2, [](auto& r) { r.PVT = "Baranauskienė Ona"; });
    addRow<db::PAPILD>(2);
    // Another employee's row in a table the delete works on: it shows that rows are chosen by
    // staff number.
    addRow<db::ATOST>(1);
    // The list is driven directly, not through onCard(), as the test needs nothing done on a card.
    onModal<fm::BrowseWindow>([&](fm::BrowseWindow* w) {
        w->setSort(3);
        w->view().locateEntry(QStringLiteral("2"));
        w->doDelete();
        w->doClose();
    });
    hr::emp::ZM01D_T(*ctx);
    EXPECT_EQ(employee(2).TN, 0);
    for (int n : {rowsOf<db::ATOST>(2), rowsOf<db::SEIMA>(2), rowsOf<db::ZMIHI>(2), rowsOf<db::ARMIJA>(2), rowsOf<db::ZM01DRK>(2),
                  rowsOf<db::ISK>(2), rowsOf<db::PAPILD>(2)})
        EXPECT_EQ(n, 0);
    // These two keep their row for employee 2 although his card is gone.
    EXPECT_EQ(rowsOf<db::ISKM>(2), 1);
    EXPECT_EQ(rowsOf<db::DEP>(2), 1);
    EXPECT_EQ(rowsOf<db::ATOST>(1), 1);
}

TEST_P(Card, PayrollRowsOrABalanceRefuseTheDelete) {
    // A single DUT01 row is enough for the refusal. The deletion test above has no such row, and
    // there the delete goes through.
    addRow<db::DUT01>(2);
    onModal<fm::BrowseWindow>([&](fm::BrowseWindow* w) {
        w->setSort(3);
        w->view().locateEntry(QStringLiteral("2"));
        w->doDelete();
        w->doClose();
    });
    hr::emp::ZM01D_T(*ctx);
    // The number read back is 2, not 0, so the employee is still stored.
    EXPECT_EQ(employee(2).TN, 2);
    ASSERT_EQ(presenter.laiskai.size(), 1u);
    EXPECT_EQ(presenter.laiskai[0].value(0), QStringLiteral("Šalinate darbuotoją !"));
}

TEST_P(Card, RightsRefuseWithMessage6167) {
    struct Case {
        int level;
        fm::Action action;
        bool refused;
    };
    // Level 0 may neither insert nor delete; level 1 may not delete but may change. The allowed
    // case is there so that a rule refusing everything would not pass.
    const Case cases[] = {{0, fm::Action::Insert, true},
                          {0, fm::Action::Delete, true},
                          {1, fm::Action::Delete, true},
                          {1, fm::Action::Change, false}};
    for (const Case& k : cases) {
        app::mem().MVAR = QStringLiteral("ona");
        app::mem().MPOZ = uint8_t(k.level);
        // Both are reset for each case, because a refusal left over from the case before would
        // otherwise be found again.
        presenter.timers.clear();
        cards = 0;
        onCard(1, k.action, [](fm::FormWindow* f) { f->cancel(); });
        // The emptiness test comes first, since the first message is read without a check of its
        // own. Whether a refusal was found is then compared with what the case expects, so an
        // unexpected refusal fails as well.
        EXPECT_EQ(
            !presenter.timers.empty() && (presenter.timers[0].caption + presenter.timers[0].heading + presenter.timers[0].text)
                                             .contains(QStringLiteral("6167")),
            k.refused)
            << k.level;
        // Holds after the refused deletes and equally after the allowed change, which was
        // cancelled.
        EXPECT_EQ(employee(1).TN, 1);
    }
}

TEST_P(Card, LevelZeroChangesNoIdentityField) {
    app::mem().MVAR = QStringLiteral("ona");
    app::mem().MPOZ = 0;
    onCard(1, fm::Action::Change, [&](fm::FormWindow* f) {
        using R = db::ZM01D_Rec;
        // Most fields are found by the record member they are bound to. ASM_KOD is looked up by
        // its widget name instead, and one field belongs to the PAPILD record.
        for (QWidget* c : {f->control(&R::PVT), f->control(&R::TN), f->control(&R::GMD), f->control(&R::PSR), f->control(&R::PNR),
                           f->control(&R::SOC_SER), f->control(&R::SOC_NR), window_test::named(f, QStringLiteral("ASM_KOD")),
                           f->control(&R::ADR), f->control(&R::NTN), f->control(&R::TTN), f->control(&R::L),
                           f->control(&db::PAPILD_Rec::MBTEL), f->control(&R::EMAIL), f->control(&R::ASM_DOK),
                           f->control(&R::PGDAT), f->control(&R::SAV_K)}) {
            // The name is worked out with a fallback before the check, so that a missing control
            // can be reported without being read.
            const std::string name = c ? c->objectName().toStdString() : std::string("ASM_KOD");
            ASSERT_TRUE(c) << name;
            EXPECT_FALSE(c->isEnabled()) << name;
        }
        // The photo button is recognised by its caption.
        for (QPushButton* b : f->findChildren<QPushButton*>())
            if (b->text() == QLatin1String("Foto")) {
                EXPECT_FALSE(b->isEnabled());
            }
        // Two fields outside the identity data stay open: the card as a whole is not read-only at
        // level 0.
        EXPECT_TRUE(f->control(&db::ZM01D_Rec::GV)->isEnabled());
        EXPECT_TRUE(f->control(&db::ZM01D_Rec::SPD)->isEnabled());
        f->cancel();
    });
    // Shows that the card did open. If it had not, none of the checks inside would have run and
    // the test would pass on nothing.
    EXPECT_EQ(cards, 1);
}

TEST_P(Card, AHomePhoneTakesNoPlusAndWhatItCannotHoldKeepsTheFocus) {
    onCard(1, fm::Action::Change, [&](fm::FormWindow* f) {
        // Focus can be moved and asked about only in an active window, so the test waits for that
        // first and then for the field itself.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        QLineEdit* phone = edit(f, "NTN");
        phone->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return phone->hasFocus(); }));
        // The plus is dropped and the eleventh digit finds no room: of 37061234567 the field keeps
        // 3706123456.
        QTest::keyClicks(phone, QStringLiteral("+37061234567"));
        EXPECT_EQ(phone->text(), QStringLiteral("3706123456"));  // no "+", ten digits
        // Ten digits pass the typing, but the number can still be too large to store. Leaving the
        // field then fails: the focus stays and the text is emptied, so nothing half-valid
        // remains.
        QTest::keyClick(phone, Qt::Key_Tab);
        EXPECT_TRUE(phone->hasFocus());  // beyond the stored number: refused
        EXPECT_EQ(phone->text(), QString());
        phone->selectAll();
        QTest::keyClicks(phone, QStringLiteral("861234567"));
        // 861234567 fits, so Tab moves on, and the OK below stores it.
        QTest::keyClick(phone, Qt::Key_Tab);
        EXPECT_FALSE(phone->hasFocus());
        f->ok();
    });
    EXPECT_EQ(int(employee(1).NTN), 861234567);
}

TEST_P(Card, TheProfessionIsLookedUpInTheClassifier) {
    auto& k = open<db::PROF_KLA>();
    // Two levels of one classifier: the three-digit 251 names a group, the six-digit 251201 a
    // profession. Only the second may end up on a card.
    for (auto [code, name] : {std::pair{"251", "Programų kūrėjai"}, std::pair{"251201", "Programuotojas"}}) {
        k.clear();
        k.rec.KODAS = code;
        k.rec.PAV = QString::fromUtf8(name);
        ASSERT_TRUE(k.add());
    }
    k.close();
    // Employee 1 gets a code the classifier has and employee 3 one it lacks, so both ways of
    // opening a card are covered.
    changeEmployee(1, [](db::ZM01D_Rec& r) { r.PROF_LPK = "251201"; });
    changeEmployee(3, [](db::ZM01D_Rec& r) { r.PROF_LPK = "999999"; });
    onCard(1, fm::Action::Change, [&](fm::FormWindow* f) {
        // Opening a card with a known code gives its name and no message. It is asked before
        // anything is typed, because later messages stay in the presenter.
        EXPECT_FALSE(told(2008));
        EXPECT_EQ(label(f, "LPK_PV"), QStringLiteral("Programuotojas"));
        QLineEdit* code = edit(f, "PROF_LPK");
        // A code the classifier does not have: message 2008, the focus stays.
        f->tabs()->setCurrentIndex(2);
        code->setText(QStringLiteral("999999"));
        // accept() returns false for the unknown code, and the refused text stays in the field for
        // the clerk to correct.
        EXPECT_FALSE(f->accept(code));
        EXPECT_TRUE(told(2008));
        EXPECT_EQ(f->focusWidget(), code);
        // A group's code is no profession's: both are cleared.
        code->setText(QStringLiteral("25"));
        // A short code is not an error like the one above: the field is accepted, merely emptied.
        // 25 is not among the rows added here, so it is not a found row that makes it a group.
        EXPECT_TRUE(f->accept(code));
        EXPECT_EQ(code->text(), QString());
        EXPECT_EQ(label(f, "LPK_PV"), QString());
        // F2 opens the classifier; the chosen profession and its name come in.
        onModal<fm::BrowseWindow>([](fm::BrowseWindow* b) {
            b->view().locateEntry(QStringLiteral("251201"));
            b->doSelect();
        });
        // The handler just above must be waiting already, since the key press returns only after
        // the classifier has closed.
        QTest::keyClick(code, Qt::Key_F2);
        EXPECT_EQ(code->text(), QStringLiteral("251201"));
        EXPECT_EQ(label(f, "LPK_PV"), QStringLiteral("Programuotojas"));
        // The button beside it: a group chosen clears both.
        onModal<fm::BrowseWindow>([](fm::BrowseWindow* b) {
            b->view().locateEntry(QStringLiteral("251"));
            b->doSelect();
        });
        // The button has no name used here. It is found as the tool button that shares the field's
        // parent widget.
        code->parentWidget()->findChild<QToolButton*>()->click();
        EXPECT_EQ(code->text(), QString());
        EXPECT_EQ(label(f, "LPK_PV"), QString());
        f->ok();
    });
    // The group chosen last cleared the field, and OK stores that blank in place of the 251201 the
    // card was opened with.
    EXPECT_TRUE(employee(1).PROF_LPK.isBlank());
    // A card whose stored code is missing tells so as it opens.
    presenter.timers.clear();
    onCard(3, fm::Action::Change, [&](fm::FormWindow* f) {
        // Message 2008 can only be new here, as the earlier ones were cleared just before this
        // card was opened.
        EXPECT_TRUE(told(2008));
        EXPECT_EQ(label(f, "LPK_PV"), QString());
        // The history key fills the code from the card saved last, then
        // opens the classifier.
        int picks = 0;
        onModal<fm::BrowseWindow>(
            [](fm::BrowseWindow* b) {
                b->view().locateEntry(QStringLiteral("251201"));
                b->doSelect();
            },
            &picks);
        // The card saved last is employee 1's, and its code was saved blank. The 251201 seen below
        // therefore comes from the pick in the classifier, and `picks` confirms that it opened
        // once.
        QTest::keyClick(edit(f, "PROF_LPK"), Qt::Key_H, Qt::ControlModifier);
        EXPECT_EQ(picks, 1);
        EXPECT_EQ(edit(f, "PROF_LPK")->text(), QStringLiteral("251201"));
        EXPECT_EQ(label(f, "LPK_PV"), QStringLiteral("Programuotojas"));
        f->cancel();
    });
}

TEST_P(Card, TheMilitaryRanksAreLookedUpInTheirLists) {
    auto& p = open<db::PAVAD>();
    // The military row keeps codes; the names come from two numbered lists, 60 for KL and 61 for
    // PL. Code 5 stands only in list 61, so looking it up in the wrong list would find no name.
    for (auto [list, code, name] :
         {std::tuple{60, 3, "Leitenantas"}, std::tuple{60, 4, "Kapitonas"}, std::tuple{61, 5, "Būrio vadas"}}) {
        p.clear();
        p.rec.ZNR = int16_t(list);
        p.rec.KOD = code;
        p.rec.PAV = QString::fromUtf8(name);
        ASSERT_TRUE(p.add());
    }
    p.close();
    addRow<db::ARMIJA>(1, [](db::ARMIJA_Rec& r) {
        r.KL = 3;
        r.PL = 5;
    });
    onCard(1, fm::Action::Change, [&](fm::FormWindow* f) {
        // Both names are there as the card opens, before either field is touched.
        EXPECT_EQ(label(f, "ARM_KL_name"), QStringLiteral("Leitenantas"));
        EXPECT_EQ(label(f, "ARM_PL_name"), QStringLiteral("Būrio vadas"));
        // A rank the list has: its name comes in; one it lacks opens the
        // list, and the rank chosen there is taken.
        QLineEdit* rank = edit(f, "ARM_KL");
        ASSERT_TRUE(rank);
        rank->setText(QStringLiteral("4"));
        EXPECT_TRUE(f->accept(rank));
        EXPECT_EQ(label(f, "ARM_KL_name"), QStringLiteral("Kapitonas"));
        int picks = 0;
        onModal<fm::BrowseWindow>(
            [](fm::BrowseWindow* b) {
                b->view().locateEntry(QStringLiteral("Leitenantas"));
                b->doSelect();
            },
            &picks);
        // List 60 holds 3 and 4, so 9 is not found and accepting the field opens the list. The
        // choice made there replaces the typed 9 with 3.
        rank->setText(QStringLiteral("9"));
        // What accept() returns is left out of the check: what counts is that the list opened once
        // and that its choice reached the field.
        f->accept(rank);
        EXPECT_EQ(picks, 1);
        // Trimmed because only the number matters here, not blanks the field may put around it.
        EXPECT_EQ(rank->text().trimmed(), QStringLiteral("3"));
        EXPECT_EQ(label(f, "ARM_KL_name"), QStringLiteral("Leitenantas"));
        f->cancel();
    });
}

TEST_P(Card, DatesPickedFromTheCalendar) {
    changeEmployee(1, [](db::ZM01D_Rec& r) { r.DIP_DAT = day(2010, 6, 30); });
    onCard(1, fm::Action::Change, [&](fm::FormWindow* f) {
        struct Case {
            const char* field;
            const char* title;
            bool byKey;
            int32_t from;
        };
        // Two fields, each with its own window title, one opened by its button and the other by
        // F2. DIP_DAT holds a date and IKS_DATA is empty, so both starting points of the calendar
        // are seen.
        for (const Case& c :
             {Case{"DIP_DAT", "Pasirinkite datą", false, day(2010, 6, 30)}, Case{"IKS_DATA", "Parinkite datą", true, 0}}) {
            QLineEdit* e = edit(f, c.field);
            int seen = 0;
            onModal<fm::DateChooser>(
                [&](fm::DateChooser* d) {
                    EXPECT_EQ(d->windowTitle(), QString::fromUtf8(c.title));
                    // A stored date is offered first. For an empty field it is the computer's
                    // today, not the working day of 1 June 2024 that the fixture sets.
                    EXPECT_EQ(d->calendar()->selectedDate(), c.from ? st::dateOfDay(c.from) : QDate::currentDate());
                    d->calendar()->setSelectedDate(QDate(2021, 4, 5));
                    d->accept();
                },
                &seen);
            if (c.byKey) QTest::keyClick(e, Qt::Key_F2);
            else e->parentWidget()->findChild<QToolButton*>()->click();
            // Counted for each field, since the checks inside the chooser would be silently missed
            // if it never opened.
            EXPECT_EQ(seen, 1) << c.field;
            EXPECT_EQ(e->text(), QStringLiteral("2021.04.05")) << c.field;
        }
        f->ok();
    });
    // Read back from the table, so the picked dates were taken into the record and not merely
    // shown.
    EXPECT_EQ(int32_t(employee(1).DIP_DAT), day(2021, 4, 5));
    EXPECT_EQ(int32_t(employee(1).IKS_DATA), day(2021, 4, 5));
}

TEST_P(Card, APaidEmployeesNameLeadsPastHisStaffNumber) {
    // Employee 2 counts as paid through a DUT01 row and employee 3 through a balance of 5, while
    // employee 1 has neither.
    addRow<db::DUT01>(2);
    changeEmployee(3, [](db::ZM01D_Rec& r) { r.SALDO_PAB = st::Decimal(5); });
    struct Case {
        bool list26;
        int tn;
        bool past;
    };
    // Two conditions must meet: list 26 has an entry, and the employee is paid. Employee 2 is
    // tried without the list and with it, and employee 1 with the list but without pay.
    for (const Case& c : {Case{false, 2, false}, Case{true, 2, true}, Case{true, 3, true}, Case{true, 1, false}}) {
        if (c.list26) {
            ref(26, 1, "Atlyginimai");
            ctx->table<db::PAVAD>().close();
        }
        onCard(c.tn, fm::Action::Change, [&](fm::FormWindow* f) {
            QLineEdit* name = edit(f, "PVT");
            name->setFocus();
            EXPECT_TRUE(f->accept(name));
            // Focus on the tab bar means that accepting the name skipped the staff number and went
            // on to the tabs.
            EXPECT_EQ(qobject_cast<QTabBar*>(f->focusWidget()) != nullptr, c.past) << c.list26 << " " << c.tn;
            f->cancel();
        });
        // The entry is removed after each case, as the next one adds the same list and code again.
        // It has to be fetched by its key first so that the delete has a current record.
        if (c.list26) {
            auto& p = open<db::PAVAD>();
            p.clear();
            p.rec.ZNR = 26;
            p.rec.KOD = 1;
            ASSERT_TRUE(p.get(db::PAVAD::NR_KEY));
            ASSERT_TRUE(p.del());
            p.close();
        }
    }
}

TEST_P(Card, TheReturnFromLeaveShowsOnlyWhenThereIsOne) {
    changeEmployee(1, [](db::ZM01D_Rec& r) { r.DPDAT_PA = day(2024, 2, 1); });
    for (auto [tn, shown] : {std::pair{1, true}, std::pair{3, false}}) {
        // Structured bindings cannot be captured by plain reference in C++17, so both are copied
        // into the lambda under their own names.
        onCard(tn, fm::Action::Change, [&, tn = tn, shown = shown](fm::FormWindow* f) {
            QWidget* box = window_test::named(f, QStringLiteral("DPDAT_PA"));
            ASSERT_TRUE(box);
            // isHidden() tells whether the box itself was hidden. isVisible() would also be false
            // merely because its tab is not the one in front.
            EXPECT_EQ(!box->isHidden(), shown) << tn;
            if (shown) {
                EXPECT_EQ(box->findChild<QLabel*>()->text(), QStringLiteral("2024.02.01"));
            }
            f->cancel();
        });
    }
}

// The date the seniority was fixed at tells what it is.
TEST_P(Card, TheSeniorityDateSaysWhatItIs) {
    onCard(1, fm::Action::Change, [&](fm::FormWindow* f) {
        QWidget* e = window_test::named(f, QStringLiteral("BDS_DATA"));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->toolTip(), QStringLiteral("Bendro darbo stažo fiksavimo data"));
        f->cancel();
    });
}

TEST_P(Card, AChangeMadeMeanwhileElsewhereIsDetected) {
    onCard(7, fm::Action::Change, [&](fm::FormWindow* f) {
        {
            // Another station changes the address.
            auto other = inst->secondStore();
            // Done while the card is open, so the card holds the record as it was before this
            // change. The second store and context play the part of the other computer.
            st::Context c(*other);
            auto& z = c.table<db::ZM01D>();
            ASSERT_TRUE(z.open());
            z.clear();
            z.rec.TN = 7;
            ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
            z.rec.ADR = "Vilnius";
            ASSERT_TRUE(z.put());
        }
        // The clerk changes a different field from the other station, and the save is still held
        // back: what counts is that the stored record has changed.
        type(f, "PVT", QStringLiteral("Gintalas Kazimieras"));
        f->ok();
        EXPECT_TRUE(f->isVisible());
        // Warning 38: the stored record is shown again, the card stays.
        f->cancel();
    });
    bool warned = false;
    for (const auto& m : seam.shown)
        if (m.text.contains(QStringLiteral("Įrašas pakeistas kitoje darbo vietoje"))) warned = true;
    EXPECT_TRUE(warned);
    // The other station's address is kept. The clerk's new name is not, because the card was
    // cancelled after the warning.
    EXPECT_EQ(employee(7).ADR.str(), QStringLiteral("Vilnius"));
    EXPECT_EQ(employee(7).PVT.str(), QStringLiteral("Gintalas Kazys"));
}

// A child added on the card's family tab writes the card's payroll flags
// onto the stored card: the card's own save then is no change made
// elsewhere, and what was typed on the card is saved with the flags.
TEST_P(Card, AChildAddedOnTheFamilyTabLeavesTheCardsSaveItsOwn) {
    ref(13, 1, "2024 06 1");
    ctx->table<db::PAVAD>().close();
    // Both flags are set beforehand, so the zeros read at the end show that adding the child reset
    // them.
    changeEmployee(7, [](db::ZM01D_Rec& z) {
        z.MEN_PZ1 = 1;
        z.MEN_PZ2 = 1;
    });
    int families = 0;
    onCard(7, fm::Action::Change, [&](fm::FormWindow* f) {
        hr::reg::CardList* family = nullptr;
        // The card has many lists, and the family's is the one whose view is declared over the
        // SEIMA table.
        for (hr::reg::CardList* l : f->findChildren<hr::reg::CardList*>())
            if (l->browse().view().decl().table == &db::SEIMA::decl()) family = l;
        ASSERT_TRUE(family);
        onModal<fm::FormWindow>(
            [&](fm::FormWindow* m) {
                // The fields are put into the table's buffer directly, and load() then shows them
                // on the form. OK would otherwise work with what the form displayed before.
                auto& s = ctx->table<db::SEIMA>();
                s.rec.SN = QStringLiteral("Gintalas Petras");
                s.rec.GR = "3";
                s.rec.GM = day(2012, 4, 1);
                m->load();
                m->ok();
            },
            &families);
        family->browse().doInsert();
        // This comes after the child was added: the stored card has been changed by then, while
        // the open card still has an entry of its own to save.
        type(f, "ADR", QStringLiteral("Gedimino 1"));
        f->ok();
        EXPECT_FALSE(f->isVisible());
        // If the save was held back, the card must still be closed, or the modal call would not
        // return and the test would hang instead of failing.
        if (f->isVisible()) f->cancel();
    });
    EXPECT_EQ(families, 1);
    for (const auto& m : seam.shown)
        EXPECT_FALSE(m.text.contains(QStringLiteral("Įrašas pakeistas kitoje"))) << m.text.toStdString();
    const db::ZM01D_Rec e = employee(7);
    // Address and flags together: the save keeps what was typed and does not write the old flags
    // back over the new ones.
    EXPECT_EQ(e.ADR.str(), QStringLiteral("Gedimino 1"));
    EXPECT_EQ(e.MEN_PZ1, 0);
    EXPECT_EQ(e.MEN_PZ2, 0);
}

// Both stations change the address: the message names the field with what
// the other stored, which stays stored until the clerk saves again.
TEST_P(Card, AFieldChangedAtBothStationsIsNamedWithTheStoredValue) {
    QString shownAfter;
    onCard(7, fm::Action::Change, [&](fm::FormWindow* f) {
        {
            auto other = inst->secondStore();
            st::Context c(*other);
            auto& z = c.table<db::ZM01D>();
            ASSERT_TRUE(z.open());
            z.clear();
            z.rec.TN = 7;
            ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
            z.rec.ADR = "Vilnius";
            ASSERT_TRUE(z.put());
        }
        // The address is changed at both stations and the name at this one only, so the message
        // must name the first field and leave the second out.
        type(f, "ADR", QStringLiteral("Kaunas"));
        type(f, "PVT", QStringLiteral("Gintalas Kazimieras"));
        f->ok();
        ASSERT_TRUE(f->isVisible());
        // The first OK stores nothing while the warning is up.
        EXPECT_EQ(employee(7).ADR.str(), QStringLiteral("Vilnius"));
        // Which address the card shows after the warning is not fixed here. The text is noted, and
        // the stored value must equal it after the second OK.
        shownAfter = edit(f, "ADR")->text();
        // Nobody has changed the record since the warning, so this OK goes through and closes the
        // card.
        f->ok();
        EXPECT_FALSE(f->isVisible());
    });
    QString message;
    for (const auto& m : seam.shown)
        if (m.text.contains(QStringLiteral("Įrašas pakeistas kitoje darbo vietoje"))) message = m.text;
    EXPECT_TRUE(message.contains(QStringLiteral("Namų adresas: Vilnius"))) << message.toStdString();
    // The name only this clerk changed is not named.
    EXPECT_FALSE(message.contains(QStringLiteral("Pavardė"))) << message.toStdString();
    // The second OK stores what the card showed.
    EXPECT_EQ(employee(7).ADR.str(), shownAfter);
}

TEST_P(Card, ABalanceWithoutItsDateCannotBeSaved) {
    onCard(1, fm::Action::Change, [&](fm::FormWindow* f) {
        f->tabs()->setCurrentIndex(9);
        // The balance is written into the card's record through its field index, and load() shows
        // it. The rule is then tested on the date field, which is still empty.
        f->table().setField(fm::fieldIndex(db::ZM01D::decl(), &db::ZM01D_Rec::PRAT_LIK), 5);
        f->load();
        QLineEdit* date = edit(f, "PRAT_DATA");
        ASSERT_TRUE(date);
        // With a balance of 5 an empty date is refused; once a date is entered, the same call
        // passes.
        EXPECT_FALSE(f->accept(date, true));
        date->setText(QStringLiteral("2024.01.01"));
        EXPECT_TRUE(f->accept(date, true));
        f->cancel();
    });
}

// One instantiation serves all the Card tests, those defined further down included, because
// googletest joins tests and parameters only when the run starts. Each test then runs once for
// each backend.
INSTANTIATE_TEST_SUITE_P(Backends, Card, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

TEST_P(Card, NoInsertPastTheLastSixteenBitStaffNumber) {
    auto& z = open<db::ZM01D>();
    z.clear();
    // The staff number is a signed 16-bit value whose highest is 32767, so the next number, 32768,
    // would not fit.
    z.rec.TN = 32767;
    z.rec.PVT = "Paskutinis Petras";
    ASSERT_TRUE(z.add());
    z.close();
    onCard(0, fm::Action::Insert, [](fm::FormWindow* f) { f->cancel(); });
    // The refusal comes before the card opens. The body above is there only to close a card that
    // should not have appeared.
    EXPECT_EQ(cards, 0);
    bool told = false;
    for (const auto& m : seam.shown)
        if (m.text.contains(QStringLiteral("32767"))) told = true;
    EXPECT_TRUE(told);
}

namespace {

// The card's tabs carry the employee's own lists.
TEST_P(Card, NameAndNumberHeadTheSheetAndTheUnusedMarkIsBelowIt) {
    onCard(1, fm::Action::Change, [&](fm::FormWindow* f) {
        QTabWidget* sheet = f->tabs();
        for (QWidget* c :
             {f->control(&db::ZM01D_Rec::PVT), f->control(&db::ZM01D_Rec::TN), f->control(&db::ZM01D_Rec::NAUD_POZ)}) {
            const std::string name = c->objectName().toStdString();
            ASSERT_TRUE(c) << name;
            // Neither the name, the number nor the mark sits on a tab, so they stay in view
            // whichever tab is in front.
            EXPECT_FALSE(sheet->isAncestorOf(c)) << name;
            // Mapped into the form's coordinates, because a control may sit in a nested widget and
            // its own y would not compare with the tab sheet's.
            const int y = c->mapTo(f, QPoint()).y();
            if (std::string_view(name) == "NAUD_POZ") EXPECT_GT(y, sheet->geometry().bottom()) << name;
            else EXPECT_LT(y, sheet->y()) << name;
        }
        // The number is kept when changing; the first tab opens on the identity code.
        EXPECT_FALSE(f->control(&db::ZM01D_Rec::TN)->isEnabled());
        EXPECT_EQ(sheet->tabText(0), QStringLiteral("Darbuotojas (-a)"));
        EXPECT_TRUE(sheet->widget(0)->isAncestorOf(window_test::named(f, QStringLiteral("ASM_KOD"))));
        f->cancel();
    });
}

TEST_P(Card, TheCardShowsTheEmployeesOwnLists) {
    // Two rows for employee 1 and one for employee 2, so a list that ignored the employee would
    // have a foreign row to show.
    addRow<db::ZMIHI>(1);
    addRow<db::ZMIHI>(1);
    addRow<db::ZMIHI>(2);
    onCard(1, fm::Action::Change, [&](fm::FormWindow* f) {
        const auto lists = f->findChildren<hr::reg::CardList*>();
        EXPECT_EQ(lists.size(), 15);
        int shown = 0;
        for (hr::reg::CardList* l : lists) {
            // Each list is restricted to the staff number of the open card, which is 1.
            EXPECT_EQ(l->value(), 1);
            shown += int(l->browse().view().page().size());
        }
        // At least the two ZMIHI rows are shown. The sum runs over all the lists, so it is not
        // held to an exact figure.
        EXPECT_GE(shown, 2);
        f->cancel();
    });
}

// A contract written through the card's list reaches the card's buffer
// (the sync from the contracts): the card shows it at once, before any
// field of it is accepted.
TEST_P(Card, AContractWrittenThroughItsListShowsOnTheCardAtOnce) {
    // Stands in for the contract's form and is reached when the list inserts. It changes only the
    // card's buffer, as the real sync would, and writes no contract.
    testing_support::ProcedureStandIn contract(QStringLiteral("SUT_F_S"), [&](const ui::Launch& l) {
        fm::Call call(*l.ctx);
        db::ZM01D_Rec& c = l.ctx->table<db::ZM01D>().rec;
        c.DPDAT = day(2024, 3, 4);
        c.PAR = 7;
        // The answer has to say "completed", so that the list takes the insert as done and the
        // card goes on to show the change.
        call.response = fm::RS_COMPLETED;
    });
    onCard(1, fm::Action::Change, [&](fm::FormWindow* f) {
        hr::reg::CardList* contracts = nullptr;
        for (hr::reg::CardList* l : f->findChildren<hr::reg::CardList*>())
            if (&l->browse().table().decl() == &db::ZMSUT::decl()) contracts = l;
        ASSERT_TRUE(contracts);
        const QString dates = QStringLiteral("Darbų pr./pb. data:"), post = QStringLiteral("Dabartinės pareigos:");
        // Asked before the insert, so that the same text found afterwards must have come from it.
        EXPECT_NE(window_test::shownBeside(f, dates), QStringLiteral("2024.03.04  "));
        contracts->browse().doInsert();
        EXPECT_EQ(window_test::shownBeside(f, dates), QStringLiteral("2024.03.04  "));
        // Only the code and the two blanks after it are compared, not the text that follows.
        EXPECT_TRUE(window_test::shownBeside(f, post).startsWith(QStringLiteral("7  ")))
            << window_test::shownBeside(f, post).toStdString();
        f->cancel();
    });
}

}  // namespace

namespace {

TEST_P(Card, TheVacationPrintsFollowTheVacationList) {
    // Employee 1 gets one vacation and employee 3 none, which decides whether the group of print
    // buttons is enabled.
    addRow<db::ATOST>(1, [](db::ATOST_Rec& r) {
        r.AN = QStringLiteral("VP-1");
        r.TIPAS = 3;
        r.APR = day(2024, 1, 2);
        r.APB = day(2024, 6, 30);
        r.ID = 1;
    });
    QStringList started;
    for (const char* name : {"F12SD_TARP", "MAS25_R"})
        ui::procedures().add(QString::fromLatin1(name),
                             [&started](const ui::Launch& l) { started << l.procedure + QLatin1Char(' ') + l.argument; });
    for (auto [tn, on] : {std::pair{1, true}, std::pair{3, false}}) {
        onCard(tn, fm::Action::Change, [&, tn = tn, on = on](fm::FormWindow* f) {
            auto* group = f->findChild<QWidget*>(QStringLiteral("vacationPrints"));
            ASSERT_TRUE(group);
            EXPECT_EQ(group->isEnabled(), on) << tn;
            if (on) {
                f->findChild<QPushButton*>(QStringLiteral("sd12"))->click();
                f->findChild<QPushButton*>(QStringLiteral("sd9"))->click();
            }
            f->cancel();
        });
    }
    EXPECT_EQ(started, (QStringList{QStringLiteral("F12SD_TARP 1"), QStringLiteral("MAS25_R ")}));
    for (const char* name : {"F12SD_TARP", "MAS25_R"}) ui::procedures().add(QString::fromLatin1(name), {});
}

}  // namespace

namespace {

// The card's print buttons start their printouts by name on the card's
// context, the card's employee current: the vacation order and the request
// through the pop-up of their templates, the others from their tabs.
TEST_P(Card, ThePrintButtonsStartTheirPrintoutsForTheCardsEmployee) {
    // A row in each list, so that every button pressed below has a record to print.
    addRow<db::ATOST>(1, [](db::ATOST_Rec& r) {
        r.APR = day(2024, 7, 1);
        r.APB = day(2024, 7, 14);
        r.ID = 1;
    });
    addRow<db::PASKNUOB>(1, [](db::PASKNUOB_Rec& r) { r.ID = day(2024, 2, 1); });
    addRow<db::INVENTORIUS>(1, [](db::INVENTORIUS_Rec& r) { r.INV_DATA = day(2024, 2, 1); });
    for (auto [code, name, group] : {std::tuple{31, "Prašymas dėl atostogų", 9}, std::tuple{32, "Prašymas dėl darbo laiko", 9},
                                     std::tuple{33, "Atostogų įsakymas", 4}}) {
        ref(179, code, name);
        auto& p = open<db::PAVAD>();
        // ref() leaves the entry it has just added in the buffer, so only its group has to be set
        // before the put: 9 for the two requests, 4 for the order.
        p.rec.PAP1 = group;
        ASSERT_TRUE(p.put());
    }
    QStringList started;
    std::vector<std::unique_ptr<testing_support::ProcedureStandIn>> standIns;
    for (const char* name : {"DOKUM_RTF", "SIUL_DARB_SAL_R", "PNB_R", "INVENTOR_R", "INVENTOR_R_AKTAS", "DSSASM_R"})
        standIns.push_back(
            std::make_unique<testing_support::ProcedureStandIn>(QString::fromLatin1(name), [&started](const ui::Launch& l) {
                // The staff number is read from the launching context at the moment of the start.
                // The "(1)" in each expected line thus proves that the card's employee was
                // current.
                started << QStringLiteral("%1 %2 (%3)").arg(l.procedure, l.argument).arg(int(l.ctx->table<db::ZM01D>().rec.TN));
            }));
    QList<QStringList> orders, requests;
    onCard(1, fm::Action::Change, [&](fm::FormWindow* f) {
        auto* order = f->findChild<QPushButton*>(QStringLiteral("printOrder"));
        auto* request = f->findChild<QPushButton*>(QStringLiteral("printRequest"));
        ASSERT_TRUE(order && request);
        {
            // With no choice given, the chooser notes what the pop-up offers and starts nothing.
            // Each chooser lives in a block of its own, so it is gone before the next pop-up.
            testing_support::PopupChooser offer;
            order->click();
            orders = offer.offered;
        }
        {
            testing_support::PopupChooser choose({QStringLiteral("Atostogų įsak. III")});
            order->click();
        }
        EXPECT_EQ(hr::state().X_NR1, 1);
        EXPECT_EQ(hr::state().PRNT_POZ, 1);
        {
            testing_support::PopupChooser offer;
            request->click();
            requests = offer.offered;
        }
        {
            testing_support::PopupChooser choose({QStringLiteral("Prašymas dėl darbo laiko")});
            request->click();
        }
        // The tabs' buttons, by their tab and caption.
        const std::pair<const char*, const char*> buttons[] = {{"Pasikeitimai", "Siūlymas dėl darbo sąlygų keitimo"},
                                                               {"Paskatinimai / nuobaudos", "Spausdinti"},
                                                               {"Išduotas inventorius", "Spausdinti"},
                                                               {"Išduotas inventorius", "Spausdinti aktą"},
                                                               {"DSS mokymai", "Spausdinti"}};
        QTabWidget* tabs = f->tabs();
        // The caption "Spausdinti" stands on several tabs, so a button is found by tab and caption
        // together.
        for (const auto& [tab, caption] : buttons) {
            QPushButton* b = nullptr;
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i) == QString::fromUtf8(tab))
                    for (QPushButton* p : tabs->widget(i)->findChildren<QPushButton*>())
                        if (p->text() == QString::fromUtf8(caption)) b = p;
            ASSERT_TRUE(b) << tab << " / " << caption;
            EXPECT_TRUE(b->isEnabled()) << tab << " / " << caption;
            b->click();
        }
        f->cancel();
    });
    QList<QStringList> tenOrders;
    // Ten numbered orders are offered whatever list 179 holds: the one entry of group 4 added
    // above is not among them under its own name.
    for (const char* n : {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"})
        tenOrders << QStringList{QStringLiteral("Atostogų įsak. ") + QString::fromLatin1(n)};
    EXPECT_EQ(orders, tenOrders);
    // The requests, unlike the orders, are read from list 179: the two entries of group 9 appear
    // and the entry of group 4 does not.
    EXPECT_EQ(requests,
              (QList<QStringList>{{QStringLiteral("Prašymas dėl atostogų")}, {QStringLiteral("Prašymas dėl darbo laiko")}}));
    EXPECT_EQ(started, (QStringList{"DOKUM_RTF 1|8 (1)", "DOKUM_RTF 1|32 (1)", "SIUL_DARB_SAL_R  (1)", "PNB_R  (1)",
                                    "INVENTOR_R  (1)", "INVENTOR_R_AKTAS  (1)", "DSSASM_R  (1)"}));
}

// The vacation order printed from the card is the one of the vacation
// record highlighted in its list, not the employee's latest, filled by the
// templates window whichever markers the company fills; the mode ends with
// the window.
TEST_P(Card, TheVacationOrderPrintedIsTheHighlightedRecords) {
    // The earlier vacation is number 11 and the later one 22. The test highlights the earlier, so
    // taking the latest record by mistake would show in the text.
    const std::tuple<const char*, int32_t, int32_t, int32_t, int> orders[] = {
        {"11", day(2024, 1, 25), day(2024, 2, 5), day(2024, 2, 9), 1},
        {"22", day(2024, 6, 20), day(2024, 7, 1), day(2024, 7, 12), 2}};
    for (const auto& [number, on, from, to, id] : orders)
        addRow<db::ATOST>(1, [&, number = number, on = on, from = from, to = to, id = id](db::ATOST_Rec& r) {
            r.AN = QString::fromLatin1(number);
            r.AD = on;
            r.APR = from;
            r.APB = to;
            r.TIPAS = 1;
            r.ID = id;
        });
    ref(179, 6, "Atostogų įsakymas I");
    {
        // The entry just added is still in the buffer and is now put into group 4, that of the
        // orders.
        auto& p = open<db::PAVAD>();
        p.rec.PAP1 = 4;
        ASSERT_TRUE(p.put());
    }
    QString error;
    // The template carries the same three markers twice, in square brackets within the first pair
    // of angle brackets and in braces within the second. The setting tried below decides which way
    // of writing is filled.
    ASSERT_TRUE(
        hr::docs::storeTemplate(*ctx, 6,
                                QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 <[vinr] [atpryyyy.mm.dd] "
                                           "[atpbyyyy.mm.dd]> <\\{vinr\\} \\{atpryyyy.mm.dd\\} \\{atpbyyyy.mm.dd\\}>\\par}"),
                                &error))
        << error.toStdString();
    // The real templates window, the registry as it was after the test.
    std::vector<std::unique_ptr<testing_support::ProcedureStandIn>> kept;
    for (const char* name : {"DOKUM_RTF", "DPAS_F_R2", "DPAS_F_R", "WSABL_T", "WSABL_T2"})
        kept.push_back(std::make_unique<testing_support::ProcedureStandIn>(QString::fromLatin1(name), ui::Procedure()));
    hr::docs::registerDocumentProcedures(ui::procedures());
    for (const char option : {'0', '1'}) {
        {
            // The table's first record is used. It is changed if there is one and added if not, so
            // the second round updates what the first one wrote.
            auto& z = open<db::ZIM14>();
            z.set(-1);
            const bool found = z.next();
            if (!found) z.clear();
            z.rec.STR_POZ.data()[77] = option;
            ASSERT_TRUE(found ? z.put() : z.add());
        }
        QString filled;
        int windows = 0;
        onCard(1, fm::Action::Change, [&](fm::FormWindow* f) {
            hr::reg::CardList* vacations = nullptr;
            for (hr::reg::CardList* l : f->findChildren<hr::reg::CardList*>())
                if (QLatin1String(l->browse().view().table().label()) == QLatin1String("ATOST")) vacations = l;
            ASSERT_TRUE(vacations);
            fm::PagedView& v = vacations->browse().view();
            int row = -1;
            // Looks for the row that shows number 11, since its place depends on the list's order.
            // The row is made current before the print button is pressed.
            for (size_t i = 0; i < v.page().size(); ++i)
                if (v.page()[i].cells.contains(QStringLiteral("11"))) row = int(i);
            ASSERT_GE(row, 0);
            v.setCurrent(row);
            // Waits for the window named DOKUM_RTF, fills the document, keeps its text and closes
            // the window. reject() is called whatever kind of dialog it was, so the test cannot
            // hang.
            onModal<QDialog>(
                [&](QDialog* d) {
                    auto* w = dynamic_cast<hr::docs::DOKUM_RTF*>(d);
                    if (w) {
                        w->fill();
                        filled = QString::fromLatin1(w->document());
                    }
                    d->reject();
                },
                &windows, QStringLiteral("DOKUM_RTF"));
            testing_support::PopupChooser choose({QStringLiteral("Atostogų įsak. I")});
            f->findChild<QPushButton*>(QStringLiteral("printOrder"))->click();
            f->cancel();
        });
        EXPECT_EQ(windows, 1) << option;
        // Split at "<", part 1 is the bracketed group and part 2 the one in braces. '1' has to
        // fill the first and '0' the second.
        const QString shown = option == '1' ? filled.section(QLatin1Char('<'), 1, 1) : filled.section(QLatin1Char('<'), 2, 2);
        EXPECT_TRUE(shown.contains(QStringLiteral("11")) && shown.contains(QStringLiteral("2024-02-05")) &&
                    shown.contains(QStringLiteral("2024-02-09")))
            << option << " " << filled.toStdString();
        // Searched in the whole document, not just the filled group, so nothing of the later
        // vacation may appear anywhere.
        EXPECT_FALSE(filled.contains(QStringLiteral("22")) || filled.contains(QStringLiteral("2024-07")))
            << option << " " << filled.toStdString();
        EXPECT_EQ(hr::state().PRNT_POZ, 0) << option;
    }
}

// A user kept from the vacation records gets no vacation order to choose.
TEST_P(Card, NoVacationOrderForAUserKeptFromTheVacations) {
    // A vacation exists, so a missing pop-up cannot be explained by an empty list.
    addRow<db::ATOST>(1, [](db::ATOST_Rec& r) {
        r.APR = day(2024, 7, 1);
        r.APB = day(2024, 7, 14);
        r.ID = 1;
    });
    // The user is at level 3 and has the flag "2" at position 127 alone, so it is this one right
    // that is being tested.
    logInWithRightsOfTwo({127});
    int starts = 0;
    testing_support::ProcedureStandIn dokum(QStringLiteral("DOKUM_RTF"), [&starts](const ui::Launch&) { ++starts; });
    // Starts as true, so the test fails if the card never opens and the line that clears it is not
    // reached.
    bool offered = true;
    onCard(1, fm::Action::Change, [&](fm::FormWindow* f) {
        testing_support::PopupChooser chooser({QStringLiteral("Atostogų įsak. I")});
        f->findChild<QPushButton*>(QStringLiteral("printOrder"))->click();
        // With no pop-up, nothing counts as unchosen and the path the chooser was given is still
        // there. Either one differing would mean that a pop-up had come up.
        offered = chooser.unchosen != 0 || chooser.path.isEmpty();
        f->cancel();
    });
    EXPECT_FALSE(offered) << "no pop-up comes up";
    EXPECT_EQ(starts, 0);
}

}  // namespace
