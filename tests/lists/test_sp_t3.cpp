// The chart-of-accounts pick list as a widget, and the reference-item form
// taking an account from it.
#include "forms/browse.h"
#include "lists/sp_t3.h"
#include "lists_fixture.h"
#include "tables/accounting.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace lists_test;
using forms_test::onModal;

namespace {

// Tests the account pick list from three sides: its rows and locator, the outcome of closing it
// without a choice, and its use from a field of the reference-item form. SetUp stores a small
// chart in which some accounts must stay hidden, and the tests rely on the visible rows being 6,
// 6011 and 7001 in that order. Each test arms a handler for the window before the call that opens
// it, because that call blocks until the handler closes the window.
class Accounts : public ListsTest {
protected:
    void SetUp() override {
        ListsTest::SetUp();
        // After a skip in the base's SetUp the table must not be touched, and the skip does not
        // end this function by itself.
        if (IsSkipped()) return;
        add("6", "Sąnaudos", "Detali", 6, 1);
        add("601", "Pardavimo savikaina", "Detali", 6, 2, "Yra");  // divided further
        add("6011", "Parduotų prekių savikaina", "Detali", 6, 3);
        add("5001", "Pajamos", "Detali", 5, 1);           // group 5
        add("6300", "Veiklos sąnaudos", "Sintet", 6, 1);  // another type
        add("7001", "Finansinės sąnaudos", "Detali", 7, 2);
    }
    // The level defines the indent and the bold type in the list, while type, group and DETAL
    // define whether the account is listed at all.
    void add(const char* nr, const char* name, const char* type, int group, int level, const char* detal = "") {
        auto& t = table<db::SP>();
        t.clear();
        t.rec.SSAD = nr;
        t.rec.SPAV = QString::fromUtf8(name);
        t.rec.STIP = type;
        t.rec.GRUPE = uint8_t(group);
        t.rec.SLYG = uint8_t(level);
        t.rec.DETAL = detal;
        ASSERT_TRUE(t.add());
    }
};

TEST_P(Accounts, ListsUndividedDetailedAccountsIndentedWithTheTopLevelBold) {
    QString account = QStringLiteral("9999");
    int seen = 0;
    onModal<fm::BrowseWindow>(
        [](fm::BrowseWindow* b) {
            EXPECT_EQ(b->windowTitle(), QStringLiteral("Detalios sąskaitos"));
            // An assertion and not an expectation, since the lines below take items of rows 0 to 2
            // and would meet null pointers in a shorter list.
            ASSERT_EQ(b->view().page().size(), 3u);
            EXPECT_EQ(cell(b->list(), 0, 0), QStringLiteral("6"));
            EXPECT_EQ(cell(b->list(), 1, 0), QStringLiteral("  6011"));
            // Level 2 gives one leading space, level 3 in the row above gives two.
            EXPECT_EQ(cell(b->list(), 2, 0), QStringLiteral(" 7001"));
            EXPECT_TRUE(b->list()->item(0, 1)->font().bold());
            EXPECT_FALSE(b->list()->item(1, 1)->font().bold());
            // An account that does not exist: the next listed one.
            QLineEdit* e = b->locatorEntry(0);
            // 6010 falls between 601, which is divided and so not listed, and 6011, where the
            // locator lands.
            e->setText(QStringLiteral("6010"));
            QTest::keyClick(e, Qt::Key_Return);
            EXPECT_EQ(cell(b->list(), b->view().current(), 0), QStringLiteral("  6011"));
            b->selectButton()->click();
        },
        &seen);
    EXPECT_TRUE(lists::pickAccount(*ctx, account));
    EXPECT_EQ(seen, 1);
    // The account comes back without the two spaces it is shown with, and replaces the 9999 the
    // entry held.
    EXPECT_EQ(account, QStringLiteral("6011"));
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_COMPLETED);
}

TEST_P(Accounts, ClosingWithoutChoosingLeavesTheEntry) {
    QString account = QStringLiteral("7001");
    onModal<fm::BrowseWindow>([](fm::BrowseWindow* b) {
        // The test sets no request here, so the visible select button shows that pickAccount
        // itself asks for a selection.
        EXPECT_TRUE(b->selectButton()->isVisibleTo(b));
        b->closeButton()->click();
    });
    EXPECT_FALSE(lists::pickAccount(*ctx, account));
    EXPECT_EQ(account, QStringLiteral("7001"));
    // Closing counts as cancelled when a choice was asked for; with request 0, below, the same
    // button gives RS_COMPLETED.
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_CANCELLED);
    // Any other request only shows the list.
    onModal<fm::BrowseWindow>([](fm::BrowseWindow* b) {
        EXPECT_FALSE(b->selectButton()->isVisibleTo(b));
        b->closeButton()->click();
    });
    fm::GLOBALREQUEST(*ctx) = 0;
    EXPECT_EQ(lists::SP_T3(*ctx), fm::RS_COMPLETED);
}

}  // namespace

#include "forms/form.h"
#include "refs/pavad_f.h"
#include "tables/employees.h"
#include "tables/suite.h"

#include <QLabel>
#include <QToolButton>

namespace {

// The reference-item form of list 14 (with the company's transit accounts
// switched on) takes its first transit account from the pick list.
TEST_P(Accounts, ReferenceItemFormTakesTheTransitAccountFromThePickList) {
    // Opens the tables up front, so that one that cannot be opened fails here and not somewhere
    // inside the form.
    for (st::Table* t :
         std::initializer_list<st::Table*>{&table<db::PAVAD>(), &table<db::PAVADA>(), &table<db::KORTA>(), &table<db::MEDKOR>(),
                                           &table<db::TAISEIL>(), &table<db::ZM01D>(), &table<db::ZUM01>(), &table<db::ZIM14>()})
        ASSERT_TRUE(t->isOpen());
    // Set in the context's record buffer only, not written to the table; the form is opened on
    // this same context.
    ctx->table<db::ZIM14>().rec.ZUB = 1;
    auto& p = ctx->table<db::PAVAD>();
    p.clear();
    p.rec.ZNR = 14;
    fm::GLOBALREQUEST(*ctx) = fm::R_INSERT;
    int forms = 0, picks = 0;
    onModal<fm::FormWindow>(
        [&picks](fm::FormWindow* w) {
            QLineEdit* first = nullptr;
            // The field is looked up by its label's text, which does not depend on the order of
            // the form's children. A field may have no label, hence the null check first.
            for (auto* e : w->findChildren<QLineEdit*>())
                if (w->labelOf(e) && w->labelOf(e)->text() == QStringLiteral("I Tranz. sąskaita:")) first = e;
            ASSERT_TRUE(first);
            // The pick button shares its parent widget with the field, so searching from that
            // parent finds the one belonging to it.
            auto* button = first->parentWidget()->findChild<QToolButton*>();
            ASSERT_TRUE(button);
            // The pick list opens on top of the form, so its handler is armed inside the form's
            // handler, just before the click that blocks until the list closes.
            onModal<fm::BrowseWindow>(
                [](fm::BrowseWindow* b) {
                    EXPECT_EQ(b->windowTitle(), QStringLiteral("Detalios sąskaitos"));
                    b->view().setCurrent(1);  // 6011
                    b->redisplay();
                    b->selectButton()->click();
                },
                &picks);
            button->click();
            // Checked before the form is cancelled, while the field still exists; the text has no
            // indent.
            EXPECT_EQ(first->text(), QStringLiteral("6011"));
            w->cancel();
        },
        &forms);
    refs::PAVAD_F(*ctx);
    // Both counts have to be 1, or the expectations in the nested handlers may never have run.
    EXPECT_EQ(forms, 1);
    EXPECT_EQ(picks, 1);
}

}  // namespace
INSTANTIATE_TEST_SUITE_P(Backends, Accounts, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
