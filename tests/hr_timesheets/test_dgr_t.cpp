// The schedule picker on the demo company: one kind of one month, its
// heading, day marks and owners' names, the fragment it shares with the
// timesheet window, and what choosing and closing leave.
#include "demo_fixture.h"
#include "forms/browse.h"
#include "forms/request.h"
#include "hr/core/state.h"
#include "hr/timesheets/monthly_windows.h"
#include "modal.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

using namespace demo_test;
using forms_test::onModal;

namespace {

// Drives the schedule picker, hr::DGR_T, as a user would and checks what it shows and what it
// leaves behind. SetUp stores schedules of several kinds and months; pick() opens the window,
// copies its heading, rows and popup state into a Seen, then lets the test's own action choose or
// close. The result comes back three ways: the response code, the schedule in the DTGRAF buffer,
// and the name fragment kept in hr::state().
class Picker : public Demo {
protected:
    void SetUp() override {
        Demo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ref(2, 21, "Gamybos CECHAS");
        ref(2, 22, "Pakavimo skyrius");
        ref(153, 5, "Statybvietė Kaune");
        // Seven different codes, one for each of the first seven days, so that the marks can be
        // checked one by one.
        schedule(11, 1, 21, 2026, 6, {3, 36, 37, 16, 13, 0, 5});
        schedule(12, 1, 22, 2026, 6, {3});
        schedule(13, 1, 21, 2026, 7, {3});  // another month
        schedule(14, 0, 0, 2026, 6, {3}, "Įmonės grafikas");
        schedule(15, 4, 5, 2026, 6, {3});
    }
    struct Seen {
        QString heading;
        std::vector<QStringList> rows;  // the texts of each row
        bool popupSelect = false;
    };
    // Opens the picker, reads it, then runs `act` on it; the response.
    int pick(int year, int month, int kind, Seen& seen, std::function<void(fm::BrowseWindow*)> act) {
        // The handler is set before the call because DGR_T does not return until the window
        // closes. The action must therefore select or close, or the test would hang.
        onModal<fm::BrowseWindow>([&](fm::BrowseWindow* b) {
            seen.heading = b->findChild<QLabel*>(QStringLiteral("heading"))->text();
            QTableWidget* l = b->list();
            // The list can have more rows than schedules, so reading stops at the first row
            // without a text in column 1, the schedule number.
            for (int r = 0; r < l->rowCount() && l->item(r, 1) && !l->item(r, 1)->text().isEmpty(); ++r) {
                QStringList cells;
                // A missing item becomes an empty text, so column positions stay right for the
                // checks.
                for (int c = 0; c < l->columnCount(); ++c) cells << (l->item(r, c) ? l->item(r, c)->text() : QString());
                seen.rows.push_back(cells);
            }
            auto menu = b->popupMenu();
            // value(0) gives null for a menu with no actions, which the first half of the test
            // guards against.
            seen.popupSelect = menu->actions().value(0) && menu->actions().value(0)->isEnabled();
            act(b);
        });
        return fm::callWith(*ctx, fm::R_SELECT, [&] { hr::DGR_T(*ctx, year, month, kind); });
    }
};

TEST_P(Picker, OneKindOfOneMonthWithItsMarks) {
    Seen seen;
    const int r = pick(2026, 6, 1, seen, [](fm::BrowseWindow* b) {
        // Both the widget's current cell and the view's current row are moved to the second
        // schedule, number 12, before the button is pressed.
        b->list()->setCurrentCell(1, 0);
        b->view().setCurrent(1);
        b->selectButton()->click();
    });
    EXPECT_EQ(r, fm::RS_COMPLETED);
    EXPECT_EQ(ctx->table<db::DTGRAF>().rec.NR, 12);
    EXPECT_EQ(seen.heading, QStringLiteral("PADALINIUI 2026m. birželio mėn."));
    ASSERT_EQ(seen.rows.size(), 2u);
    const QStringList& first = seen.rows[0];
    EXPECT_EQ(first.mid(0, 6), QStringList({"P", "11", "", "2026.06", "Gamybos CECHAS", "1"}));
    // Day marks start at column 6: codes 3, 36, 37, 16, 13 and 5 show as D, P, S, A, L and K. Code
    // 0 on the sixth day is blank, as is the eighth day, which was never set.
    EXPECT_EQ(first.mid(6, 8), QStringList({"D", "P", "S", "A", "L", " ", "K", " "}));
    EXPECT_TRUE(seen.popupSelect);

    // An object schedule names its object from list 153.
    Seen objects;
    pick(2026, 6, 4, objects, [](fm::BrowseWindow* b) { b->doClose(); });
    ASSERT_EQ(objects.rows.size(), 1u);
    EXPECT_EQ(objects.rows[0].mid(0, 5), QStringList({"O", "15", "", "2026.06", "Statybvietė Kaune"}));
    EXPECT_TRUE(objects.heading.startsWith(QStringLiteral("OBJEKTUI ")));
}

TEST_P(Picker, TheFragmentIgnoresCaseAndTrailingBlanksAndIsShared) {
    const struct {
        const char* fragment;
        std::vector<int> numbers;
    } cases[] = {{"cechas  ", {11}}, {"gamybos", {11}}, {"", {11, 12}}, {"kaunas", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fragment);
        // The fragment outlives the window, so without this reset the next case would open already
        // filtered by the last one.
        hr::state().GRAF_FRAG = QString();
        Seen seen;
        pick(2026, 6, 1, seen, [&](fm::BrowseWindow* b) {
            QLineEdit* e = b->input(QStringLiteral("GRAF_FRAG"));
            e->setText(QString::fromUtf8(c.fragment));
            // setText does not send editingFinished, so the signal is sent by hand to make the
            // window filter.
            emit e->editingFinished();
            // pick() filled the rows before the fragment was typed; they are dropped and read
            // again from the filtered list.
            seen.rows.clear();
            for (int r = 0; r < b->list()->rowCount() && b->list()->item(r, 1) && !b->list()->item(r, 1)->text().isEmpty(); ++r)
                seen.rows.push_back({b->list()->item(r, 1)->text()});
            b->doClose();
        });
        std::vector<int> got;
        for (const QStringList& row : seen.rows) got.push_back(row[0].toInt());
        EXPECT_EQ(got, c.numbers);
        EXPECT_EQ(hr::state().GRAF_FRAG, QString::fromUtf8(c.fragment));  // the timesheet window's list filters by it too
    }
}

TEST_P(Picker, AnEmptyListStillSelectsACleardScheduleAndClosingCancels) {
    Seen seen;
    // A number no stored schedule has, so the 0 checked below can only come from the picker
    // clearing the buffer.
    ctx->table<db::DTGRAF>().rec.NR = 99;
    EXPECT_EQ(pick(2026, 6, 3, seen, [](fm::BrowseWindow* b) { b->selectButton()->click(); }), fm::RS_COMPLETED);
    EXPECT_TRUE(seen.rows.empty());
    EXPECT_FALSE(seen.popupSelect);
    EXPECT_EQ(ctx->table<db::DTGRAF>().rec.NR, 0);
    Seen again;
    EXPECT_EQ(pick(2026, 6, 1, again, [](fm::BrowseWindow* b) { b->closeButton()->click(); }), fm::RS_CANCELLED);
    EXPECT_EQ(again.rows.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Backends, Picker, ::testing::ValuesIn(testing_support::backends()), label);

}  // namespace
