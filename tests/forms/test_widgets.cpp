// A real browse window and a real update form over a reference table,
// driven by keys and buttons under the offscreen platform.
#include "forms/browse.h"
#include "forms/form.h"
#include "modal.h"
#include "pavad_fixture.h"
#include "ui/warnings.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

using namespace fm;
using namespace forms_test;
using testing_support::Installation;
using testing_support::ScriptedSeam;

namespace {

// A browse of list 7 by code and by name, whose update procedure is a form
// with the code and the name.
struct Declarations {
    BrowseDecl browse;
    FormDecl form;
    int opened = 0;  // forms the update procedure opened
    Declarations() {
        form.table = &db::PAVAD::decl();
        form.tableName = QStringLiteral("PAVAD");
        form.autoKey = db::PAVAD::NR_KEY;
        form.confirm = Confirm::Cancel23;
        // The numbers here, in locatorField and in addField count the table's fields: 1 is the
        // code and 2 the name. With only 2 listed, the history key repeats a name but leaves a
        // newly given code alone.
        form.historyFields = {2};
        ViewDecl& v = browse.view;
        v.table = &db::PAVAD::decl();
        v.tableName = QStringLiteral("PAVAD");
        v.lines = 10;
        v.columns = {
            {QStringLiteral("Kodas"), 50, true, [](st::Table& t) { return QString::number(rec(t).KOD); }, {}},
            {QStringLiteral("Pavadinimas"), 200, false, [](st::Table& t) { return rec(t).PAV.str(); }, {}},
        };
        // The range covers the first key component, the list number. Its value comes from the
        // buffer, which is why browse() sets ZNR before it builds the window.
        SortDecl byCode;
        byCode.tab = QStringLiteral("kodą");
        byCode.key = db::PAVAD::NR_KEY;
        byCode.range = 1;
        byCode.locator = LocatorKind::Number;
        byCode.locatorField = 1;
        byCode.locatorEntry = true;
        byCode.thumb = Thumb::KeyStops;
        // Copied from byCode so that the range and the locator entry carry over. Whatever differs
        // by name has to be set again below, and a setting added to byCode above this line reaches
        // both tabs.
        SortDecl byName = byCode;
        byName.tab = QStringLiteral("Pagal pavadinimą");
        byName.key = db::PAVAD::PAV_KEY;
        byName.locator = LocatorKind::Text;
        byName.locatorField = 2;
        byName.thumb = Thumb::Alpha;
        v.sorts = {byCode, byName};
        // The lambda keeps a pointer to this object, so a Declarations must stay where it was
        // built: a copy's update procedure would still use the form and the counter of the first
        // one. Since form is read at each call, a test can alter it after construction.
        v.update = [this](st::Context& c) {
            FormWindow w(c, form);
            // A form that fails to prepare leaves before the counter is raised, so opened stays 0
            // when numbering is given up. The numbering test relies on that.
            if (!w.prepare()) return;
            ++opened;
            QWidget* p = w.page(QStringLiteral("Įrašas"));
            // The order of the two addField calls fixes the indexes the tests use: edit(w, 0) is
            // the code and edit(w, 1) the name.
            w.addField(p, QStringLiteral("Kodas:"), 1);
            w.addField(p, QStringLiteral("Pavadinimas:"), 2);
            w.run();
        };
    }
};

// A row beyond the filled part of the page may have no item. It reads as an empty text, so the
// comparison fails and the test does not crash.
QString cell(const BrowseWindow& b, int row, int col) {
    auto* it = b.list()->item(row, col);
    return it ? it->text() : QString();
}
// current() is a row of the visible page, not a position in the whole list: with 40 entries and
// the last one highlighted it is 9, and the cell there reads 40.
QString highlighted(BrowseWindow& b, int col = 0) { return cell(b, b.view().current(), col); }
QLineEdit* edit(FormWindow* w, int n) { return w->findChildren<QLineEdit*>().at(n); }

// Each test opens a browse through browse(), drives it with keys and clicks, and then compares the
// screen with stored(), which looks past the window at the table itself. Warnings go to the seam,
// which answers from its script and records what was shown.
class Widgets : public ::testing::TestWithParam<st::Backend> {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no test meets a null ctx.
        if (!inst.ready()) GTEST_SKIP() << "no PostgreSQL server (SUITE_TEST_PG)";
        ctx = std::make_unique<st::Context>(inst.store());
        // The copies of completed records outlive a form and its context. Without this, a name
        // completed in one test could be brought back by the history key in the next.
        clearHistoryCopies();
    }
    // The order matters: filling the table uses its buffer, so the buffer is cleared and given
    // list 7 afterwards, and the request is set before the window is built. Request 0 gives a
    // maintenance list, R_SELECT a lookup.
    std::unique_ptr<BrowseWindow> browse(int count, int request = 0) {
        fillPavad(*ctx, count);
        auto& t = ctx->table<db::PAVAD>();
        t.clear();
        rec(t).ZNR = 7;
        GLOBALREQUEST(*ctx) = request;
        auto b = std::make_unique<BrowseWindow>(*ctx, d.browse);
        b->show();
        return b;
    }
    QString stored(int code) {
        st::Context c(inst.store());
        auto& t = c.table<db::PAVAD>();
        t.open();
        t.clear();
        rec(t).ZNR = 7;
        rec(t).KOD = int16_t(code);
        return t.get(db::PAVAD::NR_KEY) ? rec(t).PAV.str() : QStringLiteral("<none>");
    }
    std::vector<QString> captions() const {
        std::vector<QString> c;
        for (const auto& m : seam.shown) c.push_back(m.caption);
        return c;
    }
    // The order of the members counts: ctx uses the store of inst, and as members are destroyed in
    // reverse order it goes first. The windows are locals of the tests and are gone before either.
    Installation inst{GetParam()};
    std::unique_ptr<st::Context> ctx;
    ScriptedSeam seam;
    Declarations d;
};

TEST_P(Widgets, KeysPageTheListLocateAndSwitchTabs) {
    auto b = browse(40);
    QTableWidget* list = b->list();
    EXPECT_EQ(cell(*b, 0, 0), QStringLiteral("1"));
    EXPECT_EQ(cell(*b, 9, 0), QStringLiteral("10"));
    EXPECT_TRUE(b->thumbBar()->isVisibleTo(b.get()));  // a full page
    QTest::keyClick(list, Qt::Key_PageDown);
    EXPECT_EQ(cell(*b, 0, 0), QStringLiteral("11"));
    QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(cell(*b, 9, 0), QStringLiteral("40"));
    EXPECT_EQ(highlighted(*b), QStringLiteral("40"));
    EXPECT_EQ(b->thumbBar()->value(), 100);
    // From 40 a page of ten back highlights 30, and one row up gives 29.
    QTest::keyClick(list, Qt::Key_PageUp);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(highlighted(*b), QStringLiteral("29"));
    QTest::keyClick(list, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(highlighted(*b), QStringLiteral("1"));
    QTest::keyClicks(list, QStringLiteral("25"));
    EXPECT_EQ(highlighted(*b), QStringLiteral("25"));
    EXPECT_EQ(b->locatorEntry(0)->text(), QStringLiteral("25"));
    // Backspace shortens the typed text and locates again: "25" becomes "2", so the highlight goes
    // back to code 2. The 7 typed next makes it "27", the entry followed to the other tab.
    QTest::keyClick(list, Qt::Key_Backspace);
    EXPECT_EQ(highlighted(*b), QStringLiteral("2"));
    QTest::keyClicks(list, QStringLiteral("7"));
    b->tabBar()->setCurrentIndex(1);  // by name: the same entry stays highlighted
    EXPECT_EQ(highlighted(*b, 1), nameOf(27));
    EXPECT_TRUE(b->locatorEntry(1)->isVisibleTo(b.get()));
    EXPECT_FALSE(b->locatorEntry(0)->isVisibleTo(b.get()));
    b->tabBar()->setCurrentIndex(0);
    // The thumb: dragging to the middle jumps to the stop's code.
    b->thumbBar()->setValue(50);
    // Setting the value in code does not make the bar emit sliderReleased, so the test emits it to
    // end the drag.
    emit b->thumbBar()->sliderReleased();
    // Position 50 is the stop with index 49 between codes 1 and 40: 49 * 39 / 99 is 19.30, plus 1
    // is 20.30, which locates code 20.
    EXPECT_EQ(highlighted(*b), QStringLiteral("20"));  // 1 + 49 * 39 / 99, as a code
    EXPECT_EQ(b->thumbBar()->value(), 50);
    // The locator entry.
    b->locatorEntry(0)->setText(QStringLiteral("33"));
    QTest::keyClick(b->locatorEntry(0), Qt::Key_Return);
    EXPECT_EQ(highlighted(*b), QStringLiteral("33"));
    // A maintenance list has no select button and its close answers completed.
    EXPECT_FALSE(b->selectButton()->isVisibleTo(b.get()));
    b->closeButton()->click();
    EXPECT_EQ(GLOBALRESPONSE(*ctx), RS_COMPLETED);
}

TEST_P(Widgets, EmptyListGreysChangeAndDeleteAndSelectStillCloses) {
    auto b = browse(0, R_SELECT);
    EXPECT_FALSE(b->changeButton()->isEnabled());
    EXPECT_FALSE(b->deleteButton()->isEnabled());
    EXPECT_TRUE(b->selectButton()->isVisibleTo(b.get()));
    EXPECT_FALSE(b->thumbBar()->isVisibleTo(b.get()));
    auto menu = b->popupMenu();
    auto acts = menu->actions();
    ASSERT_EQ(acts.size(), 5);
    EXPECT_EQ(acts[0]->text(), QStringLiteral("Įterpti"));
    EXPECT_TRUE(acts[0]->isEnabled());
    EXPECT_FALSE(acts[1]->isEnabled());
    EXPECT_FALSE(acts[2]->isEnabled());
    EXPECT_TRUE(acts[3]->isSeparator());
    EXPECT_EQ(acts[4]->text(), QStringLiteral("&Išrinkti"));
    EXPECT_TRUE(acts[4]->isEnabled());
    QTest::keyClick(b->list(), Qt::Key_Delete);  // nothing to delete: no form
    EXPECT_TRUE(seam.shown.empty());
    b->selectButton()->click();
    EXPECT_EQ(GLOBALRESPONSE(*ctx), RS_COMPLETED);
    // The response is completed even though no row was picked, so a caller can tell an empty
    // choice only by the code still being 0.
    EXPECT_EQ(rec(ctx->table<db::PAVAD>()).KOD, 0);
}

TEST_P(Widgets, InsertNumbersTheEntryAndTheListShowsIt) {
    auto b = browse(30);
    int seen = 0;
    // The handler has to be in place before the key is pressed: the key opens a modal form, and
    // keyClick does not return until the handler has closed it. The counter shows that a form
    // really came, as the checks inside would otherwise be passed over silently.
    onModal<FormWindow>(
        [](FormWindow* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Naujo įrašo įvedimas"));
            EXPECT_EQ(edit(w, 0)->text(), QStringLiteral("31"));
            edit(w, 1)->setText(QStringLiteral("Naujas įrašas"));
            w->ok();
        },
        &seen);
    QTest::keyClick(b->list(), Qt::Key_Insert);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(highlighted(*b), QStringLiteral("31"));
    EXPECT_EQ(highlighted(*b, 1), QStringLiteral("Naujas įrašas"));
    EXPECT_EQ(stored(31), QStringLiteral("Naujas įrašas"));
    // The history key on the next insert repeats the name completed last.
    onModal<FormWindow>(
        [](FormWindow* w) {
            EXPECT_EQ(edit(w, 0)->text(), QStringLiteral("32"));
            edit(w, 1)->setFocus();
            QTest::keyClick(edit(w, 1), Qt::Key_H, Qt::ControlModifier);
            EXPECT_EQ(edit(w, 1)->text(), QStringLiteral("Naujas įrašas"));
            edit(w, 1)->setText(QStringLiteral("Antras"));
            w->cancelButton()->click();  // changed: warning 23, answered Yes
        },
        &seen);
    // The answer must be scripted before the click, because the question comes up while the click
    // is still being handled.
    seam.answers = {ui::B_YES};
    b->insertButton()->click();
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(captions(), std::vector<QString>{QStringLiteral("Pakeitimo atsisakymas")});
    EXPECT_EQ(stored(32), QStringLiteral("<none>"));  // the reserved number given back
}

TEST_P(Widgets, NumberingThatFailsThreeTimesNeverOpensTheForm) {
    auto b = browse(5);
    auto& t = ctx->table<db::PAVAD>();
    // Opened for reading only, the table refuses every add, so no number can be reserved. The
    // browse uses this same table object and can still read its rows.
    t.close();
    ASSERT_TRUE(t.open(st::M_READ | st::M_DENY_NONE));
    // A form that opened anyway is closed, so that the test ends.
    QTimer* wait = onModal<FormWindow>([](FormWindow* w) { w->cancel(); });
    seam.answers = {ui::B_CANCEL};
    QTest::keyClick(b->list(), Qt::Key_Insert);
    // No form came, so the timer is still waiting. It is removed here lest it act on a window of a
    // later test.
    delete wait;
    EXPECT_EQ(d.opened, 0);
    EXPECT_EQ(captions(), std::vector<QString>{QStringLiteral("Auto Increment Error")});
    EXPECT_EQ(stored(6), QStringLiteral("<none>"));
    EXPECT_EQ(b->view().page().size(), 5u);
}

TEST_P(Widgets, ChangeMadeAtAnotherStationGivesWarning38) {
    auto b = browse(12);
    QTest::keyClick(b->list(), Qt::Key_Down);
    QTest::keyClick(b->list(), Qt::Key_Down);
    ASSERT_EQ(highlighted(*b), QStringLiteral("3"));
    // A second store stands for another station: the change made through it does not pass through
    // the buffer of the open form.
    auto other = inst.secondStore();
    int seen = 0;
    onModal<FormWindow>(
        [&](FormWindow* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Įrašo redagavimas"));
            // Meanwhile a second station changes the same row.
            st::Context o(*other);
            auto& ot = o.table<db::PAVAD>();
            ASSERT_TRUE(ot.open());
            ot.clear();
            rec(ot).ZNR = 7;
            rec(ot).KOD = 3;
            ASSERT_TRUE(ot.get(db::PAVAD::NR_KEY));
            rec(ot).PAV = QStringLiteral("Kita stotis");
            // This write must come after the form has read the record and before OK. Only then
            // does the stored row differ from the copy the form compares it with.
            ASSERT_TRUE(ot.put());
            edit(w, 1)->setText(QStringLiteral("Mano pakeitimas"));
            w->ok();
            EXPECT_EQ(captions(), std::vector<QString>{QStringLiteral("Įrašas nebuvo pakeistas")});
            EXPECT_TRUE(w->isVisible());  // the form stays, showing the other station's values
            EXPECT_EQ(edit(w, 1)->text(), QStringLiteral("Kita stotis"));
            edit(w, 1)->setFocus();
            QTest::keyClick(edit(w, 1), Qt::Key_Apostrophe, Qt::ControlModifier);
            EXPECT_EQ(edit(w, 1)->text(), QStringLiteral("Mano pakeitimas"));
            // The second OK goes through because the form now compares with the other station's
            // values, which are still the stored ones.
            w->ok();
        },
        &seen);
    QTest::keyClick(b->list(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(stored(3), QStringLiteral("Mano pakeitimas"));
    EXPECT_EQ(highlighted(*b, 1), QStringLiteral("Mano pakeitimas"));
}

TEST_P(Widgets, DeleteWithConfirmation) {
    d.form.deleteBeforeOpen = true;
    auto b = browse(12);
    QTest::keyClick(b->list(), Qt::Key_Down);
    // No handler is set for a form in this test: the question is answered by the seam, and the
    // delete is done without a window.
    seam.answers = {ui::B_CANCEL};
    QTest::keyClick(b->list(), Qt::Key_Delete);
    EXPECT_EQ(stored(2), nameOf(2));
    EXPECT_EQ(highlighted(*b), QStringLiteral("2"));
    seam.answers = {ui::B_OK};
    b->deleteButton()->click();
    EXPECT_EQ(stored(2), QStringLiteral("<none>"));
    EXPECT_EQ(highlighted(*b), QStringLiteral("3"));  // the row that took its place
    // Without code 2 the page holds 1 and 3 to 11, so its tenth row moves from 10 to 11.
    EXPECT_EQ(cell(*b, 9, 0), QStringLiteral("11"));
    EXPECT_EQ(captions(),
              (std::vector<QString>{QStringLiteral("Šalinimo patvirtinimas"), QStringLiteral("Šalinimo patvirtinimas")}));
}

TEST_P(Widgets, DuplicateKeyWarns24AndTheFormStays) {
    auto b = browse(8);
    int seen = 0;
    onModal<FormWindow>(
        [&](FormWindow* w) {
            // Names are unique ignoring case, so the lower-case form of an existing name is a
            // duplicate too.
            edit(w, 1)->setText(nameOf(4).toLower());
            w->ok();
            ASSERT_EQ(seam.shown.size(), 1u);
            EXPECT_EQ(seam.shown[0].caption, QStringLiteral("Duplicate Key Error"));
            // The text ends with the key that was violated. This shows that the name was refused
            // and not the number.
            EXPECT_TRUE(seam.shown[0].text.endsWith(QStringLiteral("PAV:PAV_KEY")));
            EXPECT_TRUE(w->isVisible());
            edit(w, 1)->setText(QStringLiteral("Unikalus"));
            w->ok();
        },
        &seen);
    b->insertButton()->click();
    EXPECT_EQ(seen, 1);
    // Eight entries make the new code 9, and the refused first OK does not use up another number.
    EXPECT_EQ(stored(9), QStringLiteral("Unikalus"));
}

TEST_P(Widgets, CancelOfAChangedRecordAsks23) {
    auto b = browse(8);
    int seen = 0;
    onModal<FormWindow>(
        [&](FormWindow* w) {
            edit(w, 1)->setText(QStringLiteral("Neišsaugota"));
            edit(w, 0)->setFocus();  // leaving the name field accepts it
            seam.answers = {ui::B_NO};
            w->cancelButton()->click();
            EXPECT_TRUE(w->isVisible());  // No: back to the form
            seam.answers = {ui::B_YES};
            w->cancelButton()->click();
        },
        &seen);
    // Nothing has moved the highlight, so the change opens on the first row, code 1.
    b->changeButton()->click();
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(captions(),
              (std::vector<QString>{QStringLiteral("Pakeitimo atsisakymas"), QStringLiteral("Pakeitimo atsisakymas")}));
    EXPECT_EQ(stored(1), nameOf(1));
    EXPECT_EQ(highlighted(*b, 1), nameOf(1));
}

TEST_P(Widgets, LookupPicksARowIntoTheCallersBuffer) {
    auto b = browse(20, R_SELECT);
    EXPECT_TRUE(b->selectButton()->isVisibleTo(b.get()));
    QTest::keyClicks(b->list(), QStringLiteral("14"));
    // The click is aimed at the centre of the highlighted row's first cell. It is worked out after
    // locating, as typing 14 may have moved the page.
    QTest::mouseDClick(b->list()->viewport(), Qt::LeftButton, {},
                       b->list()->visualItemRect(b->list()->item(b->view().current(), 0)).center());
    EXPECT_EQ(GLOBALRESPONSE(*ctx), RS_COMPLETED);
    EXPECT_EQ(rec(ctx->table<db::PAVAD>()).KOD, 14);
    EXPECT_EQ(rec(ctx->table<db::PAVAD>()).PAV.str(), nameOf(14));
}

// The colours as the list paints them: the selection's own painting must
// not cover a cell's selected colours.  The cells' text is drawn large, so
// whole pixels of its colour are there in any font.
TEST_P(Widgets, CellColoursArePaintedInBothStates) {
    const QColor text(Qt::red), back(Qt::yellow), selText(0, 160, 0), selBack(Qt::blue);
    d.browse.view.columns[1].colors = [=](st::Table& t) -> std::optional<CellColors> {
        // Odd codes get no colours of their own. That leaves row 0, code 1, for the check of the
        // list's own highlight, while row 1, code 2, has all four colours.
        if (rec(t).KOD % 2) return std::nullopt;
        return CellColors{text, back, selText, selBack};
    };
    auto b = browse(6);
    QTableWidget* l = b->list();
    QFont big = l->font();
    big.setPixelSize(40);
    l->setFont(big);
    l->verticalHeader()->setDefaultSectionSize(56);
    l->setColumnWidth(1, 400);
    // The cell's most frequent colour, and whether one of its pixels is
    // (nearly) the colour asked for.
    auto painted = [l](int row) {
        const QImage img = l->viewport()->grab(l->visualItemRect(l->item(row, 1))).toImage();
        std::map<QRgb, int> count;
        // Forcing the alpha bits to opaque makes pixels of the same visible colour count as one,
        // and lets the result compare equal to the opaque colours above.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) ++count[img.pixel(x, y) | 0xff000000u];
        std::vector<QRgb> inks;
        for (const auto& [c, n] : count) inks.push_back(c);
        // The text covers less of the cell than its background does, so the most frequent colour
        // is the background.
        const QRgb ground =
            std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        return std::pair{QColor(ground), inks};
    };
    auto has = [](const std::vector<QRgb>& inks, const QColor& c) {
        return std::any_of(inks.begin(), inks.end(), [&](QRgb p) {
            // The differences of the three channels are added up, which allows for smoothed letter
            // edges: a pixel of (4, 150, 6) is 4 + 10 + 6 = 20 away from (0, 160, 0) and counts as
            // that colour.
            return std::abs(qRed(p) - c.red()) + std::abs(qGreen(p) - c.green()) + std::abs(qBlue(p) - c.blue()) < 24;
        });
    };
    struct Case {
        const char* what;
        bool select;
        QColor ground, ink;
    };
    for (const Case& c : {Case{"not highlighted", false, back, text}, Case{"highlighted", true, selBack, selText}}) {
        SCOPED_TRACE(c.what);
        // The first case needs row 1 without the highlight, which starts on row 0. The second
        // moves the highlight down onto it, so the same cell is checked in both states.
        if (c.select && b->view().current() != 1) QTest::keyClick(l, Qt::Key_Down);
        ASSERT_EQ(b->view().current(), c.select ? 1 : 0);
        ASSERT_EQ(cell(*b, 1, 0), QStringLiteral("2"));
        const auto [ground, inks] = painted(1);
        EXPECT_EQ(ground, c.ground);
        EXPECT_TRUE(has(inks, c.ink));
    }
    // A cell without colours of its own is highlighted as the list's are.
    QTest::keyClick(l, Qt::Key_Up);
    const QColor own = painted(0).first;
    // Which of the two palette groups is used depends on whether the window counts as active, so
    // either highlight colour is accepted.
    EXPECT_TRUE(own == l->palette().color(QPalette::Active, QPalette::Highlight) ||
                own == l->palette().color(QPalette::Inactive, QPalette::Highlight));
}

// Every test above runs once for each backend listed, and one whose installation is not ready is
// skipped in SetUp.
INSTANTIATE_TEST_SUITE_P(Backends, Widgets, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
