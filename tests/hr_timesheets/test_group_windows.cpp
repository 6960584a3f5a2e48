// The group sheets' windows as widgets under the offscreen platform: the
// sheet form on a formed row, the day range, the line editing, the error
// list and the levels.
#include "../forms/modal.h"
#include "forms/form.h"
#include "group_fixture.h"
#include "hr/timesheets/group_forming.h"
#include "hr/timesheets/group_windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace group_test;
using forms_test::onModal;

// Opens the group sheets' windows and works them from a callback: a test hands onModal a lambda,
// puts a request in GLOBALREQUEST where the window needs one, and calls the window function, which
// runs the lambda while the window is open. The counter seen shows that the lambda ran, for a
// window that never opened would leave the checks inside it silently undone. The buffer t.rec is
// shared by the helpers, the windows and the checks, so a row is loaded again before its stored
// values are compared.
class GroupWindows : public Groups {
protected:
    void SetUp() override {
        Groups::SetUp();
        // A skip in the base SetUp leaves only the base method, so without this check the rows
        // below would be written for a test already skipped.
        if (IsSkipped()) return;
        employee(5, "Adomaitis Jonas", 10, 10);
        schedule(1, 2, 2026, 6, 5, "8.00");
    }
    bool load(int32_t group, int tn, int y = 2026, int m = 6) { return readRow(group, y, m, tn); }
    // setText does not send editingFinished by itself, so the signal is sent by hand to make the
    // form check the value. The employee number TN of a FormWindow goes through accept instead.
    // The ASSERT leaves only this helper, not the test that called it.
    static void type(QWidget* w, const QString& name, const QString& text) {
        auto* e = w->findChild<QLineEdit*>(name);
        ASSERT_TRUE(e) << name.toStdString();
        e->setText(text);
        if (auto* f = qobject_cast<fm::FormWindow*>(w); f && name == QLatin1String("TN")) f->accept(e);
        else emit e->editingFinished();
    }
    // Looks through all messages collected so far, not just the last, so a text shown by an
    // earlier step also counts.
    bool shown(const QString& text) const {
        for (const auto& m : seam.shown)
            if (m.text.contains(text)) return true;
        return false;
    }
};

// June 2026 begins on a Monday: day d is in cell d.
TEST_P(GroupWindows, FormOnAFormedRow) {
    hr::formGroup(*ctx, 10, 2026, 6, 0, 0);
    ASSERT_TRUE(load(10, 5));
    auto& t = ctx->table<db::DGTABEL>();
    // Slots 1 to 4 of the 3rd get codes 41 to 44 with an hour each. Without them the later check
    // that a vacation empties these slots could pass on slots that were empty from the start.
    for (size_t k = 1; k < 5; ++k) {
        t.rec.ROD[2][k] = int16_t(40 + k);
        t.rec.VAL[2][k] = dec("1.00");
    }
    ASSERT_TRUE(t.put());
    int seen = 0;
    onModal<fm::FormWindow>(
        [this](fm::FormWindow* f) {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Keičiama darbuotojo inf."));
            // Hours without a code become worked time.
            type(f, QStringLiteral("DR_8"), QString());
            type(f, QStringLiteral("DVAL_8"), QStringLiteral("8.00"));
            EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("DR_8"))->text(), QStringLiteral("3"));
            // Minutes above 59 are refused.
            type(f, QStringLiteral("DVAL_9"), QStringLiteral("8.75"));
            EXPECT_TRUE(shown(QStringLiteral("Valanda turi tik 60 minučių!")));
            // Hours and minutes share one decimal: 8.30 is 8 hours 30 minutes and passes, while
            // 8.75 would be 75 minutes.
            type(f, QStringLiteral("DVAL_9"), QStringLiteral("8.30"));
            // A worked day given a vacation loses its other slots.
            type(f, QStringLiteral("DR_3"), QStringLiteral("16"));
            f->ok();
        },
        &seen);
    fm::GLOBALREQUEST(*ctx) = fm::R_CHANGE;
    hr::TABGRUP_F(*ctx, 6, 2026);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_COMPLETED);
    // Read back from the table, so that the checks see what the form stored and not what is left
    // in its buffer.
    ASSERT_TRUE(load(10, 5));
    EXPECT_EQ(t.rec.ROD[2][0], 16);
    for (size_t k = 1; k < 5; ++k) EXPECT_EQ(t.rec.ROD[2][k], 0) << k;
    EXPECT_EQ(t.rec.ROD[8][0], 3);
    EXPECT_EQ(st::Decimal(t.rec.VAL[8][0]), dec("8.30"));
}

TEST_P(GroupWindows, FormFillsFromTheScheduleAfterItsQuestion) {
    // The sheet takes the card's full post, which the member's own schedule
    // (of no size) is not: the company's applies.
    schedule(2, 0, 2026, 6, 0, "7.00");
    auto& t = ctx->table<db::DGTABEL>();
    // An insert takes its group from the record buffer, so the old row is cleared before GRUPE is
    // set.
    t.clear();
    t.rec.GRUPE = 10;
    int seen = 0;
    onModal<fm::FormWindow>(
        [this](fm::FormWindow* f) {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Naujas darbuotojas"));
            // A fresh month: weekends rest days, the 24th a holiday.
            EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("DR_6"))->text(), QStringLiteral("36"));
            EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("DR_24"))->text(), QStringLiteral("37"));
            // The number has to be in before the button is pressed, since the question names the
            // employee.
            type(f, QStringLiteral("TN"), QStringLiteral("5"));
            // The question is asked inside click(), so the answer must be waiting beforehand.
            seam.answers = {ui::B_YES};
            f->findChild<QPushButton*>(QStringLiteral("fillFromSchedule"))->click();
            // The schedule's own day wins over the calendar: the 24th goes from 37 to 3.
            EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("DR_24"))->text(), QStringLiteral("3"));
            EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("DG_TIPAS"))->text(), QStringLiteral("(įmonės)"));
            f->ok();
        },
        &seen);
    fm::GLOBALREQUEST(*ctx) = fm::R_INSERT;
    hr::TABGRUP_F(*ctx, 6, 2026);
    EXPECT_EQ(seen, 1);
    ASSERT_TRUE(
        shown(QStringLiteral("Ar perkelti pasirinktam darbuotojui (Adomaitis Jonas) darbo laiko apskaitos "
                             "grafiko Nr.:2 (įmonės) informaciją?")));
    ASSERT_TRUE(load(10, 5));
    // Schedule 2 and not the employee's schedule 1, hence 7.00 hours on 1 June below and not 8.00.
    EXPECT_EQ(t.rec.DGRNN, 2);
    EXPECT_EQ(t.rec.PVT.str(), QStringLiteral("Adomaitis Jonas"));
    EXPECT_EQ(t.rec.ROD[0][0], 3);
    EXPECT_EQ(st::Decimal(t.rec.VAL[0][0]), dec("7.00"));
    // Group 0: the form ends at once.
    t.clear();
    fm::GLOBALREQUEST(*ctx) = fm::R_INSERT;
    hr::TABGRUP_F(*ctx, 6, 2026);
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_CANCELLED);
}

TEST_P(GroupWindows, DayRange) {
    int from = 0, to = 0, seen = 0;
    // The first window is cancelled and from must keep its 0. Both handlers count in the same
    // seen, which therefore ends at 2.
    onModal<fm::FormWindow>([](fm::FormWindow* w) { w->cancel(); }, &seen);
    fm::GLOBALREQUEST(*ctx) = fm::R_CHANGE;
    EXPECT_EQ(hr::TBGR_F(*ctx, 2026, 6, &from, &to), fm::RS_CANCELLED);
    EXPECT_EQ(from, 0);
    onModal<fm::FormWindow>(
        [](fm::FormWindow* w) {
            auto* d1 = w->findChild<QSpinBox*>(QStringLiteral("LOC_D1"));
            auto* d2 = w->findChild<QSpinBox*>(QStringLiteral("LOC_D2"));
            d1->setValue(31);  // June has 30 days
            EXPECT_EQ(d1->value(), 30);
            // The label follows the value after it is held to 30: 30 June 2026 is a Tuesday.
            EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("D_PV"))->text(), QStringLiteral("Antradienis"));
            d1->setValue(15);
            d2->setValue(10);
            // A refused ok() leaves the window open, so the same lambda can go on and correct the
            // end. An end of 0 is not compared with the start: it is accepted after 15 and comes
            // back as 0.
            EXPECT_FALSE(w->ok());  // to before from
            d2->setValue(0);
            EXPECT_TRUE(w->ok());
        },
        &seen);
    EXPECT_EQ(hr::TBGR_F(*ctx, 2026, 6, &from, &to), fm::RS_COMPLETED);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(from, 15);
    EXPECT_EQ(to, 0);
}

TEST_P(GroupWindows, LineEditingWindow) {
    // The same employee has code 3 in two groups: on days 5 to 7 in group 10 and on day 5 in group
    // 20. Only the line of group 10 may change.
    sheet(10, 2026, 6, 5, 1, {5, 6, 7});
    sheet(20, 2026, 6, 5, 2, {5});
    ASSERT_TRUE(load(10, 5));
    int seen = 0;
    onModal<fm::FormWindow>(
        [this](fm::FormWindow* w) {
            EXPECT_EQ(w->findChild<QSpinBox*>(QStringLiteral("DD"))->value(), 5);
            EXPECT_EQ(w->findChild<QSpinBox*>(QStringLiteral("DD2"))->value(), 30);
            EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("GR_PV"))->text(), QStringLiteral("Gamyba"));
            // With the end moved from 30 to 6, days 5 and 6 turn to 16; the 7th, worked too, shows
            // that the edit stopped in time.
            w->findChild<QSpinBox*>(QStringLiteral("DD2"))->setValue(6);
            type(w, QStringLiteral("RODYK"), QStringLiteral("16"));
            type(w, QStringLiteral("VALAN"), QStringLiteral("9.70"));
            EXPECT_TRUE(shown(QStringLiteral("Valanda turi tik 60 minučių!")));
            // A refused value does not stay in the field: it falls back to 8.00, and the OK below
            // succeeds.
            EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("VALAN"))->text(), QStringLiteral("8.00"));
            EXPECT_TRUE(w->ok());
        },
        &seen);
    // Here 5 is the day on which the range starts, not the employee's number, which is 5 too.
    hr::TAB_GRUP_RED(*ctx, 2026, 6, 5, 10);
    EXPECT_EQ(seen, 1);
    ASSERT_TRUE(load(10, 5));
    auto& t = ctx->table<db::DGTABEL>();
    EXPECT_EQ(t.rec.ROD[4][0], 16);
    EXPECT_EQ(t.rec.ROD[5][0], 16);
    EXPECT_EQ(t.rec.ROD[6][0], 3);
    ASSERT_TRUE(readRow(20, 2026, 6, 5, 2));
    EXPECT_EQ(t.rec.ROD[4][0], 3);  // another group's line
}

TEST_P(GroupWindows, ErrorList) {
    EXPECT_EQ(hr::TIKRIN_W(*ctx, 2026, 6), 0);
    // With no rows for the month the result is 0 and a timed message takes the place of the list.
    // The ASSERT comes first because back() on an empty container is undefined.
    ASSERT_FALSE(presenter.timers.empty());
    EXPECT_EQ(presenter.timers.back().text,
              QStringLiteral("Šiam laikotarpiui nėra nė vieno darbuotojo dirbančio darbo grupėse!"));
    // One employee is at work on the 3rd in both groups. This clash gives two rows in the list,
    // and the same count is returned; column 4 holds the day.
    sheet(10, 2026, 6, 5, 1, {3});
    sheet(20, 2026, 6, 5, 1, {3});
    int seen = 0;
    onModal<QDialog>(
        [](QDialog* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Klaidų sąrašas"));
            auto* list = w->findChild<QTableWidget*>(QStringLiteral("errors"));
            EXPECT_EQ(list->rowCount(), 2);
            EXPECT_EQ(list->item(0, 4)->text(), QStringLiteral("3"));
            w->accept();
        },
        &seen);
    EXPECT_EQ(hr::TIKRIN_W(*ctx, 2026, 6), 2);
    EXPECT_EQ(seen, 1);
}

// A user who may only look writes nothing: no insert, no line editing, a
// change shown read-only.
TEST_P(GroupWindows, LevelZeroWritesNothing) {
    sheet(10, 2026, 6, 5, 1, {3});
    app::mem().MVAR = QStringLiteral("PETRAS");
    app::mem().MPOZ = 0;
    auto& t = ctx->table<db::DGTABEL>();
    t.clear();
    t.rec.GRUPE = 10;
    t.rec.TN = 5;
    // No handler is set for the insert: it has to end as cancelled without a window.
    fm::GLOBALREQUEST(*ctx) = fm::R_INSERT;
    hr::TABGRUP_F(*ctx, 6, 2026);
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_CANCELLED);
    ASSERT_TRUE(load(10, 5));
    hr::TAB_GRUP_RED(*ctx, 2026, 6, 3, 10);  // refused before any window
    ASSERT_TRUE(load(10, 5));
    EXPECT_EQ(t.rec.ROD[2][0], 3);
    int seen = 0;
    onModal<fm::FormWindow>(
        [](fm::FormWindow* f) {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("View Record"));
            EXPECT_FALSE(f->findChild<QLineEdit*>(QStringLiteral("DR_3"))->isEnabled());
            f->ok();
        },
        &seen);
    fm::GLOBALREQUEST(*ctx) = fm::R_CHANGE;
    hr::TABGRUP_F(*ctx, 6, 2026);
    EXPECT_EQ(seen, 1);
    // The response is not looked at after the delete; that the row still loads is the proof.
    fm::GLOBALREQUEST(*ctx) = fm::R_DELETE;
    hr::TABGRUP_F(*ctx, 6, 2026);
    EXPECT_TRUE(load(10, 5));
}

// Runs each test above once for each backend that backends() returns; without an instantiation a
// TEST_P does not run.
INSTANTIATE_TEST_SUITE_P(Backends, GroupWindows, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
