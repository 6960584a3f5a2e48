// The group window as a widget under the offscreen platform: the title and
// lookups by option 29, the rule check, the month wrap, the schedules tab
// by rights position 44, the forming, the breaks of an abandoned schedule
// and the levels.
#include "../forms/modal.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "group_fixture.h"
#include "hr/timesheets/group_windows.h"
#include "tables/accounting.h"
#include "users/login.h"
#include "users/passwords.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

using namespace group_test;
using forms_test::onModal;

// Each test opens the window through open() on the fixture's context, works its child widgets by
// object name and reads the result back from widgets, tables or the messages caught in
// presenter.timers. Rows put in by rule, sheet, schedule or employee, options and the app::mem()
// globals are set before the action that reads them, since the window shares that context. Answers
// to questions are queued in seam.answers, and handlers for modal windows are registered before
// the click that opens them. The suite runs once per backend.
class GroupWindowTest : public Groups {
protected:
    void SetUp() override {
        Groups::SetUp();
        // A skip in the base SetUp only returns from that function, so without this test the
        // tables would be made for a skipped backend.
        if (IsSkipped()) return;
        // The group picker's tables.
        make<db::ARMIJA>();
        make<db::KORTA>();
        make<db::MEDKOR>();
        make<db::ZUM01>();
        make<db::VTEK>();
        make<db::VTEKSLP>();
    }
    // The shared pointer gets a deleter that does nothing because the fixture keeps ownership of
    // ctx. The window must therefore be gone before the fixture is.
    std::unique_ptr<QWidget> open() {
        return std::unique_ptr<QWidget>(hr::TABGRUP(std::shared_ptr<st::Context>(ctx.get(), [](st::Context*) {})));
    }
    // setText does not emit editingFinished, so the signal is sent by hand. Without it the window
    // would not react to the new group.
    static void enterGroup(QWidget* w, int g) {
        auto* e = w->findChild<QLineEdit*>(QStringLiteral("DGRUPE"));
        e->setText(QString::number(g));
        emit e->editingFinished();
    }
    // Counts lines with text in column 0, not rowCount, because lines can be blank. A cell never
    // filled has no item, hence the null test first.
    static int rowsShown(QWidget* w, const char* list) {
        auto* l = w->findChild<QTableWidget*>(QString::fromLatin1(list));
        int n = 0;
        for (int r = 0; r < l->rowCount(); ++r) n += l->item(r, 0) && !l->item(r, 0)->text().isEmpty() ? 1 : 0;
        return n;
    }
    // Searches every message gathered so far by part of its text, so an earlier message also
    // matches unless the list was cleared.
    bool timerSaid(const QString& text) const {
        for (const auto& t : presenter.timers)
            if (t.text.contains(text)) return true;
        return false;
    }
};

TEST_P(GroupWindowTest, Option29DecidesTitleLookupAndRuleKind) {
    // The two rules differ in kind and group, so the group let through tells which kind was
    // applied: 20 under option '0' means kind 4, 10 under '1' means kind 5.
    rule(1, 5, "10");
    rule(1, 4, "20");
    app::mem().GLO_TAISRINK = 1;
    const struct {
        char option;
        const char* title;
        int list;
        int allowed, refused;
    } cases[] = {
        {'0', "Padalinių darbo grupių darbo laiko apskaita", 2, 20, 10},
        {'1', "Kolektyvų darbo grupių darbo laiko apskaita", 9, 10, 20},
    };
    for (const auto& c : cases) {
        option(db::opt::ScheduleGroupOption, c.option);
        auto w = open();
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.title));
        // No list has this number, so a picker that never opens fails the comparison below.
        int list = -1;
        onModal<fm::BrowseWindow>([&list](fm::BrowseWindow* b) {
            list = fm::recordOf<db::PAVAD_Rec>(b->table()).ZNR;
            b->doClose();
        });
        w->findChild<QPushButton*>(QStringLiteral("DGRUPE_pick"))->click();
        EXPECT_EQ(list, c.list);
        // Drops earlier messages, so that the two checks on timers speak only of the groups
        // entered here.
        presenter.timers.clear();
        enterGroup(w.get(), c.allowed);
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("DGRUPE"))->text(), QString::number(c.allowed));
        EXPECT_TRUE(presenter.timers.empty());
        enterGroup(w.get(), c.refused);
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("DGRUPE"))->text(), QString());
        EXPECT_FALSE(presenter.timers.empty());  // message 5001
    }
}

TEST_P(GroupWindowTest, MonthWrapAndMembers) {
    // One sheet in December, two in January and none in February: the row counts 1, 2 and 0 tell
    // which month is shown.
    sheet(10, 2025, 12, 5, 1, {3});
    sheet(10, 2026, 1, 5, 1, {3});
    sheet(10, 2026, 1, 6, 1, {4});
    auto w = open();
    auto* year = w->findChild<QSpinBox*>(QStringLiteral("DGMETAI"));
    auto* month = w->findChild<QSpinBox*>(QStringLiteral("DGMEN"));
    year->setValue(2026);
    month->setValue(1);
    enterGroup(w.get(), 10);
    EXPECT_EQ(rowsShown(w.get(), "members"), 2);
    EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("check"))->isEnabled());
    // The box has to accept 0 and 13 for the wrap to work: 0 in 2026 turns into 12 of 2025, and 13
    // turns back into 1 of 2026.
    month->setValue(0);
    EXPECT_EQ(month->value(), 12);
    EXPECT_EQ(year->value(), 2025);
    EXPECT_EQ(rowsShown(w.get(), "members"), 1);
    month->setValue(13);
    EXPECT_EQ(month->value(), 1);
    EXPECT_EQ(year->value(), 2026);
    month->setValue(2);
    EXPECT_EQ(rowsShown(w.get(), "members"), 0);
    EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("check"))->isEnabled());
    EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("print"))->isEnabled());
    // Forming stays possible in an empty month, as it is what makes the first sheets.
    EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("form"))->isEnabled());
}

TEST_P(GroupWindowTest, Position44KeepsTheUserToTheSheets) {
    // A new window for each call, so the tab follows the user set just before. Only the bool
    // outlives the window.
    auto tabs = [this] {
        auto w = open();
        return w->findChild<QTabWidget*>(QStringLiteral("tabs"))->isTabEnabled(1);
    };
    EXPECT_TRUE(tabs());  // nobody logged in
    db::VTEK_Rec u{};
    u.VA = QStringLiteral("PETRAS");
    u.T8 = 3;
    // A '1' at this position takes the tab away rather than granting it.
    db::setPosition(u.MTEIS, db::right::TimesheetWindows, QLatin1Char('1'));
    const int32_t id = usr::addUser(*ctx, u, QStringLiteral("slaptas"));
    ASSERT_NE(id, 0);
    app::mem().MVAR = QStringLiteral("PETRAS");
    app::mem().userId = id;
    EXPECT_FALSE(tabs());
    app::mem().userId = 999;  // a row that cannot be read gives no rights
    EXPECT_FALSE(tabs());
}

TEST_P(GroupWindowTest, FormingFromTheWindow) {
    schedule(1, 0, 2026, 6, 0, "8.00");
    employee(5, "Adomaitis Jonas", 10, 10);
    auto w = open();
    w->findChild<QSpinBox*>(QStringLiteral("DGMETAI"))->setValue(2026);
    w->findChild<QSpinBox*>(QStringLiteral("DGMEN"))->setValue(6);
    // No group: the message, nothing formed.
    w->findChild<QPushButton*>(QStringLiteral("form"))->click();
    EXPECT_TRUE(timerSaid(QStringLiteral("Prašome nurodyti darbo grupę")));
    enterGroup(w.get(), 10);
    // A user who may only look forms nothing.
    app::mem().MVAR = QStringLiteral("PETRAS");
    app::mem().MPOZ = 0;
    // Yes is queued here too, so that an empty list comes from the level and not from an
    // unanswered question.
    seam.answers = {ui::B_YES};
    w->findChild<QPushButton*>(QStringLiteral("form"))->click();
    EXPECT_EQ(rowsShown(w.get(), "members"), 0);
    app::mem().MPOZ = 3;
    seam.answers = {ui::B_YES};
    int seen = 0;
    // Accepts the form as it stands. The counter proves that it opened exactly once.
    onModal<fm::FormWindow>([](fm::FormWindow* p) { p->ok(); }, &seen);
    w->findChild<QPushButton*>(QStringLiteral("form"))->click();
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(rowsShown(w.get(), "members"), 1);
    auto* list = w->findChild<QTableWidget*>(QStringLiteral("members"));
    EXPECT_EQ(list->item(0, 0)->text(), QStringLiteral("Adomaitis Jonas"));
    // Day d stands in column 4 + d: the 1st in column 5, the 6th in column 10.
    EXPECT_EQ(list->item(0, 5)->text(), QStringLiteral("D"));   // Monday the 1st worked
    EXPECT_EQ(list->item(0, 10)->text(), QStringLiteral("P"));  // Saturday the 6th
}

TEST_P(GroupWindowTest, CancelledScheduleInsertLeavesNoBreaks) {
    // Stands in for the schedule form: it stores two breaks for schedule 77 but never adds the
    // schedule, as when the user gives up halfway.
    testing_support::ProcedureStandIn form(QStringLiteral("DARB_GRAF"), [this](const ui::Launch& l) {
        fm::Call call(*l.ctx);
        auto& g = l.ctx->table<db::DTGRAF>();
        // The number stays in the shared record buffer, although no such schedule row is written.
        g.rec.NR = 77;
        auto& b = l.ctx->table<db::DTPERTR>();
        for (int d = 1; d <= 2; ++d) {
            b.clear();
            b.rec.GRAF_NR = 77;
            b.rec.DIENA = uint8_t(d);
            b.rec.PERTR_PR = dec("12.00");
            b.rec.PERTR_PAB = dec("12.30");
            EXPECT_TRUE(b.add());
        }
    });
    auto w = open();
    w->findChild<QPushButton*>(QStringLiteral("insertSchedule"))->click();
    auto& b = ctx->table<db::DTPERTR>();
    b.clear();
    b.rec.GRAF_NR = 77;
    b.setFrom(db::DTPERTR::NR_KEY);
    // The search starts at number 77 but may land on a later schedule's break, so the number is
    // compared as well.
    EXPECT_FALSE(b.next() && b.rec.GRAF_NR == 77);
}

INSTANTIATE_TEST_SUITE_P(Backends, GroupWindowTest, ::testing::ValuesIn(testing_support::backends()),
                         testing_support::backendName);
