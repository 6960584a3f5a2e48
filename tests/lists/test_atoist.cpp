// The vacation and absence order types' browse and form as widgets.
#include "forms/browse.h"
#include "forms/form.h"
#include "lists/lists.h"
#include "lists/lists_core.h"
#include "lists_fixture.h"
#include "tables/absence.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/suite.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace lists_test;
using forms_test::onModal;

namespace {

// Drives the order type list and its form through their real widgets, on a store holding the
// built-in types plus type 15. A script is registered with onModal before the call that opens its
// window, because that call returns once the window has closed; scripts for forms and pickers are
// therefore nested inside the script of the list. Warnings are answered from seam and timed
// messages collected in shown. Stored results are read back through a second context.
class OrderTypeWindows : public ListsTest {
protected:
    void SetUp() override {
        ListsTest::SetUp();
        // A skip in the base SetUp does not end this one, so without this check the table calls
        // would dereference a null ctx.
        if (IsSkipped()) return;
        table<db::PAVAD>();
        table<db::ATOIST>();
        // The tests count on rows filled here, among them 0, 3, 5, 7 and 13. Type 15 is the first
        // number beyond the protected range 0 to 14.
        ASSERT_TRUE(lists::fillBuiltInTypes(*ctx));
        addType(15, "Mokamos atostogos");
    }
    void addType(int id, const char* name) {
        auto& t = table<db::ATOIST>();
        t.clear();
        t.rec.ID = id;
        t.rec.PAV = QString::fromUtf8(name);
        ASSERT_TRUE(t.add());
    }
    // Looks the number up through a fresh context, so a record that sits only in the buffer of ctx
    // does not count. It also leaves that buffer alone, which matters where a test calls this
    // while the list is open.
    bool exists(int id) {
        auto c = other();
        auto& t = testing_support::createOpen<db::ATOIST>(*c);
        t.clear();
        t.rec.ID = id;
        return t.get(db::ATOIST::ID_KEY);
    }
    // Returns a copy, since the context it was read through ends here. When the number is not
    // stored, the expectation fails but the caller still gets a record, with just the ID set.
    db::ATOIST_Rec storedRec(int id) {
        auto c = other();
        auto& t = testing_support::createOpen<db::ATOIST>(*c);
        t.clear();
        t.rec.ID = id;
        EXPECT_TRUE(t.get(db::ATOIST::ID_KEY));
        return t.rec;
    }
    void browse(int request, std::function<void(fm::BrowseWindow*)> body) {
        // Counts how often the script ran. The final check needs exactly 1, so a list that never
        // opened fails the test instead of silently skipping every check in body.
        int seen = 0;
        onModal<fm::BrowseWindow>(std::move(body), &seen);
        fm::GLOBALREQUEST(*ctx) = request;
        lists::ATOIST_T(*ctx);
        EXPECT_EQ(seen, 1);
    }
    // Highlights the type with this number.
    static void go(fm::BrowseWindow* b, int id) {
        // Uses the number locator, then compares column 0 of the highlighted row, so that a search
        // landing on a neighbouring type is noticed before the test changes or deletes it.
        b->locatorEntry(0)->setText(QString::number(id));
        QTest::keyClick(b->locatorEntry(0), Qt::Key_Return);
        ASSERT_EQ(cell(b->list(), b->view().current(), 0), QString::number(id));
    }
    // Fields are addressed by their position among the form's child widgets: 0 is the number, 1
    // the name, 2 PAV2 and 3 the marking. Adding or reordering line edits in the form shifts these
    // indexes.
    static QLineEdit* edit(fm::FormWindow* w, int n) { return w->findChildren<QLineEdit*>().at(n); }
    // Positions work as in edit; index 1 is the accrual choice stored in TIPAS.
    static QComboBox* choice(fm::FormWindow* w, int n) { return w->findChildren<QComboBox*>().at(n); }
};

TEST_P(OrderTypeWindows, BuiltInTypesCannotBeDeletedOthersAreDeletedOnContinue) {
    browse(0, [this](fm::BrowseWindow* b) {
        go(b, 7);
        int forms = 0;
        // This empty script is there to count a form that should not open. It is deleted after the
        // click because, left waiting, it could catch the form that opens for type 15 further
        // down.
        auto* wait = onModal<fm::FormWindow>([](fm::FormWindow*) {}, &forms);
        b->deleteButton()->click();
        delete wait;
        EXPECT_EQ(forms, 0);
        ASSERT_EQ(shown.timers.size(), 1u);
        EXPECT_EQ(shown.timers[0].caption, QStringLiteral("Dėmesio"));
        EXPECT_EQ(shown.timers[0].heading, QStringLiteral("Draudžiama"));
        EXPECT_EQ(shown.timers[0].text, QStringLiteral("Atostogų įsakymų tipų nuo 0 iki 14 negalima šalinti!"));
        EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_CANCELLED);
        go(b, 15);
        onModal<fm::FormWindow>(
            [](fm::FormWindow* w) {
                EXPECT_EQ(w->windowTitle(), QStringLiteral("Šalinamas įrašas"));
                w->ok();
            },
            &forms);
        b->deleteButton()->click();
        EXPECT_EQ(forms, 1);
        b->closeButton()->click();
    });
    EXPECT_TRUE(exists(7));
    EXPECT_FALSE(exists(15));
    EXPECT_TRUE(seam.shown.empty());  // no separate confirmation
}

TEST_P(OrderTypeWindows, BuiltInNumberStaysTypeFiveAlwaysAccrues) {
    {
        auto& t = table<db::ATOIST>();
        t.clear();
        t.rec.ID = 5;
        ASSERT_TRUE(t.get(db::ATOIST::ID_KEY));
        // Type 5 has to start at 1; otherwise the 0 expected at the end would prove nothing about
        // the form.
        ASSERT_EQ(t.rec.TIPAS, 1);
    }
    browse(0, [](fm::BrowseWindow* b) {
        go(b, 3);
        onModal<fm::FormWindow>([](fm::FormWindow* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Redaguojamas įrašas"));
            EXPECT_FALSE(edit(w, 0)->isEnabled());
            w->cancel();
        });
        b->changeButton()->click();
        go(b, 15);
        onModal<fm::FormWindow>([](fm::FormWindow* w) {
            EXPECT_TRUE(edit(w, 0)->isEnabled());
            w->cancel();
        });
        b->changeButton()->click();
        go(b, 5);
        onModal<fm::FormWindow>([](fm::FormWindow* w) {
            QComboBox* accrual = choice(w, 1);
            EXPECT_EQ(accrual->currentText(), QStringLiteral("Kaupiasi"));
            EXPECT_FALSE(accrual->isEnabled());
            // Nothing is edited before ok: the form itself already shows the forced choice, and
            // saving must write it, turning TIPAS from 1 into 0.
            w->ok();
        });
        b->changeButton()->click();
        b->closeButton()->click();
    });
    EXPECT_EQ(storedRec(5).TIPAS, 0);
}

TEST_P(OrderTypeWindows, InsertCollidesOnNumberAndOnNameIgnoringCase) {
    browse(0, [this](fm::BrowseWindow* b) {
        onModal<fm::FormWindow>([this](fm::FormWindow* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Naujas įrašas"));
            // The name is new, so the untouched number 0 is the sole cause of the first collision.
            edit(w, 1)->setText(QStringLiteral("Nauja rūšis"));
            w->ok();  // number 0 is type 0
            ASSERT_EQ(seam.shown.size(), 1u);
            EXPECT_TRUE(seam.shown[0].text.contains(QStringLiteral("ATO1:ID_KEY"))) << seam.shown[0].text.toStdString();
            edit(w, 0)->setText(QStringLiteral("16"));
            // With 16 the number is free, and the collision moves to the name, which matches an
            // existing type except for its capitals.
            edit(w, 1)->setText(QStringLiteral("KASMETINĖS ATOSTOGOS"));
            w->ok();
            ASSERT_EQ(seam.shown.size(), 2u);
            EXPECT_TRUE(seam.shown[1].text.contains(QStringLiteral("ATO1:PAV_KEY"))) << seam.shown[1].text.toStdString();
            edit(w, 1)->setText(QString());  // blank names may repeat
            w->ok();
        });
        b->insertButton()->click();
        onModal<fm::FormWindow>([](fm::FormWindow* w) {
            // Type 16 was just saved with a blank name, so saving 17 without one puts a second
            // blank name in the table.
            edit(w, 0)->setText(QStringLiteral("17"));
            w->ok();
        });
        b->insertButton()->click();
        b->closeButton()->click();
    });
    EXPECT_TRUE(exists(16));
    EXPECT_TRUE(exists(17));
}

TEST_P(OrderTypeWindows, MarkingMustBeACodeOfList139) {
    // The tables the reference-list picker opens.
    table<db::KORTA>();
    table<db::MEDKOR>();
    table<db::TAISEIL>();
    table<db::ZM01D>();
    table<db::ZUM01>();
    table<db::ZIM14>();
    auto& p = table<db::PAVAD>();
    p.clear();
    p.rec.ZNR = 139;
    // Code 4 is the one the picker will offer; the test types 9 to get a code the list does not
    // have.
    p.rec.KOD = 4;
    p.rec.PAV = "NA Nedarbingumas";
    ASSERT_TRUE(p.add());
    browse(0, [this](fm::BrowseWindow* b) {
        go(b, 15);
        onModal<fm::FormWindow>([this](fm::FormWindow* w) {
            QLineEdit* marking = edit(w, 3);
            auto* name = w->findChild<QLabel*>(QStringLiteral("ROD_PV"));
            ASSERT_TRUE(name);
            // A code list 139 lacks opens its picker; cancelling it keeps the
            // focus on the marking and the form open.
            marking->setText(QStringLiteral("9"));
            int pickers = 0;
            // Registered before ok because the picker opens inside that call. Both picker scripts
            // share one counter, which goes from 1 to 2.
            onModal<fm::BrowseWindow>([](fm::BrowseWindow* pick) { pick->closeButton()->click(); }, &pickers);
            w->ok();
            EXPECT_EQ(pickers, 1);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(marking->text(), QStringLiteral("9"));
            // Chosen in the picker: its code replaces the marking.
            onModal<fm::BrowseWindow>(
                [](fm::BrowseWindow* pick) {
                    EXPECT_EQ(cell(pick->list(), pick->view().current(), 0), QStringLiteral("4"));
                    pick->selectButton()->click();
                },
                &pickers);
            // The form is neither cancelled nor confirmed again, so this one ok has to take code 4
            // from the picker and also save the record.
            w->ok();
            EXPECT_EQ(pickers, 2);
            (void)this;
        });
        b->changeButton()->click();
        b->closeButton()->click();
    });
    EXPECT_EQ(storedRec(15).TAB_ROD, 4);
}

TEST_P(OrderTypeWindows, CancelOfAChangedTypeAsks23AndNoReturnsToTheForm) {
    browse(0, [this](fm::BrowseWindow* b) {
        go(b, 15);
        onModal<fm::FormWindow>([this](fm::FormWindow* w) {
            edit(w, 2)->setText(QStringLiteral("Mokamų atostogų"));
            // The answer must be in place before cancel, which asks its question and acts on the
            // reply within the call. Here no keeps the form open with the edit in it.
            seam.answers = {ui::B_NO};
            w->cancel();
            ASSERT_EQ(seam.shown.size(), 1u);
            EXPECT_TRUE(w->isVisible());
            // Yes gives the edit up: the form closes and PAV2 stays empty in the store.
            seam.answers = {ui::B_YES};
            w->cancel();
            EXPECT_FALSE(w->isVisible());
        });
        b->changeButton()->click();
        b->closeButton()->click();
    });
    EXPECT_EQ(storedRec(15).PAV2.str(), QString());
}

TEST_P(OrderTypeWindows, RenewAsksFirstAndNoChangesNothing) {
    {
        // Deletes built-in type 13 directly in the table, since the list refuses to, so that the
        // renewal has a record to bring back.
        auto& t = table<db::ATOIST>();
        t.clear();
        t.rec.ID = 13;
        ASSERT_TRUE(t.get(db::ATOIST::ID_KEY));
        ASSERT_TRUE(t.del());
    }
    browse(0, [this](fm::BrowseWindow* b) {
        seam.answers = {ui::B_NO};
        b->extraButton(0)->click();
        ASSERT_EQ(seam.shown.size(), 1u);
        EXPECT_EQ(seam.shown[0].text, QStringLiteral("Ar atnaujinti/papildyti atostogų įsakymus?"));
        EXPECT_EQ(seam.shown[0].defaultButton, ui::B_NO);
        EXPECT_FALSE(exists(13));
        // The same button is pressed again with the other answer, which shows that the return of
        // type 13 depends on the reply and not on the click.
        seam.answers = {ui::B_YES};
        b->extraButton(0)->click();
        EXPECT_TRUE(exists(13));
        b->closeButton()->click();
    });
}

TEST_P(OrderTypeWindows, SelectOpensAtTheLowestTypeByNumber) {
    auto& t = table<db::ATOIST>();
    // A number left over in the record buffer must not decide the starting row: the list has to
    // open at 0, not at 9.
    t.rec.ID = 9;
    browse(fm::R_SELECT, [](fm::BrowseWindow* b) {
        EXPECT_EQ(b->tabBar()->currentIndex(), 0);
        EXPECT_EQ(cell(b->list(), b->view().current(), 0), QStringLiteral("0"));
        b->tabBar()->setCurrentIndex(1);
        // Tab 1 orders by name and has its own locator. The lower-case start "mok" is enough to
        // reach "Mokamos atostogos".
        b->locatorEntry(1)->setText(QStringLiteral("mok"));
        QTest::keyClick(b->locatorEntry(1), Qt::Key_Return);
        EXPECT_EQ(cell(b->list(), b->view().current(), 1), QStringLiteral("Mokamos atostogos"));
        b->selectButton()->click();
    });
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_COMPLETED);
    EXPECT_EQ(ctx->table<db::ATOIST>().rec.ID, 15);  // the chosen record stays in the buffer
}

INSTANTIATE_TEST_SUITE_P(Backends, OrderTypeWindows, ::testing::ValuesIn(testing_support::backends()),
                         testing_support::backendName);

}  // namespace
