// The planned vacations of an employee: the schedule form's rows, its
// checks and rights, the working years it offers, and a planned vacation
// handed to the vacation entry, on both backends.
#include "company.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "hr/vacations/report_windows.h"
#include "hr/vacations/schedules.h"
#include "hr/vacations/windows.h"
#include "tables/absence.h"
#include "tables/suite.h"

#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <cstring>

using emp_test::day;
using forms_test::onModal;

namespace {

using R = db::ATGRAF_Rec;

// Every test starts from employee 1 with three hire dates, one per position: 2015.03.15,
// 2019.09.02 and 2021.01.10. ET_NR counts positions from 0, so ET_NR 2 reads the third date. The
// helpers drive the modal windows through handlers registered beforehand and check the outcome by
// rereading the table.
class Schedules : public emp_test::Company {
protected:
    void SetUp() override {
        emp_test::Company::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be tested here before the tables are touched.
        if (IsSkipped() || HasFatalFailure()) return;
        auto& z = open<db::ZM01D>();
        z.clear();
        z.rec.TN = 1;
        // The key is filled first and get() then loads the stored card, so put() rewrites it with
        // only the three dates changed.
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
        z.rec.DPDAT = day(2015, 3, 15);
        z.rec.DPDAT2 = day(2019, 9, 2);
        z.rec.DPDAT3 = day(2021, 1, 10);
        ASSERT_TRUE(z.put());
        open<db::ATGRAF>();
    }
    // setText() alone leaves the text as typed but not yet taken; accept() stands for leaving the
    // field, which hands the value over to the form.
    static void type(fm::FormWindow* f, const char* name, const QString& text) {
        auto* e = f->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(e, nullptr) << name;
        e->setText(text);
        f->accept(e);
    }
    // The form on a request over the row given; `body` drives it.
    int form(int request, const R& r, std::function<void(fm::FormWindow*)> body) {
        auto& g = ctx->table<db::ATGRAF>();
        if (!g.isOpen()) g.open();
        g.rec = r;
        // For a change or delete the stored row is reread by its full key (employee, start,
        // position), so the form works on a current record. For an insert the given record stays
        // in the buffer as the form's starting values.
        if (request != fm::R_INSERT) {
            g.clear();
            g.rec.TN = r.TN;
            g.rec.ATPRAD = r.ATPRAD;
            g.rec.ET_NR = r.ET_NR;
            EXPECT_TRUE(g.get(db::ATGRAF::TN_KEY));
        }
        // The handler must be registered before the call, because the call does not return until
        // the modal window is closed. A null body is for requests that are expected to finish
        // without a form to drive.
        if (body) onModal<fm::FormWindow>(body);
        return fm::callWith(*ctx, request, [&] { hr::vac::ATOST_GRAF_F(*ctx); });
    }
    // Position is the zero-based ET_NR. Together with employee and start it makes the key, so a
    // second call with the same start needs another position.
    void add(int32_t from, int32_t to, uint8_t position) {
        auto& g = open<db::ATGRAF>();
        g.clear();
        g.rec.TN = 1;
        g.rec.ATPRAD = from;
        g.rec.ATPAB = to;
        g.rec.ET_NR = position;
        ASSERT_TRUE(g.add());
    }
    std::vector<R> rows() {
        // A context of its own reads what was really stored and leaves the record buffer of ctx
        // alone. Rows come in TN_KEY order, which the tests rely on when they index the result; a
        // table that does not open gives an empty list.
        st::Context c(inst->store());
        auto& g = c.table<db::ATGRAF>();
        std::vector<R> out;
        if (!g.open()) return out;
        g.set(db::ATGRAF::TN_KEY);
        while (g.next()) out.push_back(g.rec);
        return out;
    }
    // Leaves a form without saving: warning 23 answered yes.
    void close(fm::FormWindow* f) {
        // The answer has to be in place before cancel() asks its question. It replaces any answers
        // set earlier, so a test that needs another answer sets it after this call.
        seam.answers = {ui::B_YES};
        f->cancel();
        // If the window is still up, done(0) ends its modal loop; otherwise the call that opened
        // it would never return.
        if (f->isVisible()) static_cast<QDialog*>(f)->done(0);
    }
    // Each entry is the row's number and its period, as in "1 2015.03.15 - 2016.03.14". A form
    // without the table gives an empty list, the same as a table without rows.
    static QStringList years(fm::FormWindow* f) {
        QStringList out;
        auto* t = f->findChild<QTableWidget*>(QStringLiteral("LENTELE"));
        if (!t) return out;
        for (int i = 0; i < t->rowCount(); ++i) out << t->item(i, 0)->text() + QLatin1Char(' ') + t->item(i, 1)->text();
        return out;
    }
};

TEST_P(Schedules, ADuplicateStartOfOnePositionIsRefusedAndAnotherPositionTakesIt) {
    add(day(2024, 7, 1), day(2024, 7, 14), 0);
    R fresh{};
    fresh.TN = 1;
    bool stayed = false;
    int r = form(fm::R_INSERT, fresh, [&](fm::FormWindow* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Adomaitis Jonas"));
        type(f, "ATPRAD", QStringLiteral("2024.07.01"));
        type(f, "ATPAB", QStringLiteral("2024.07.10"));
        // The end day differs from the stored plan's, 10 July against 14 July, so the refusal
        // rests on employee, start and position alone.
        f->ok();
        stayed = f->isVisible();
        // Position 2 on the same day is another plan.
        fm::recordOf<R>(f->table()).ET_NR = 1;
        // The position was set in the record and not typed, so load() brings the controls in line
        // with it before the second ok().
        f->load();
        f->ok();
        EXPECT_FALSE(f->isVisible());
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(r, fm::RS_COMPLETED);
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_TRUE(seam.shown[0].text.contains(QStringLiteral("ATG:TN_KEY"))) << seam.shown[0].text.toStdString();
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows()[1].ET_NR, 1);
}

TEST_P(Schedules, BothDaysAreRequiredAndInOrder) {
    R fresh{};
    fresh.TN = 1;
    int r = form(fm::R_INSERT, fresh, [&](fm::FormWindow* f) {
        type(f, "ATPRAD", QStringLiteral("2024.07.10"));
        // The end lies before the start, so the first ok() is refused; the second is refused for
        // the empty end, with the start still filled in.
        type(f, "ATPAB", QStringLiteral("2024.07.01"));
        f->ok();
        EXPECT_TRUE(f->isVisible());
        type(f, "ATPAB", QString());
        f->ok();
        EXPECT_TRUE(f->isVisible());
        close(f);
    });
    EXPECT_EQ(r, fm::RS_CANCELLED);
    QStringList numbers;
    for (const dlg::TimerView& t : presenter.timers) numbers << t.text;
    // Both refusals are expected among the timed messages, hence at least two. The collected texts
    // serve only to explain a failure.
    EXPECT_GE(presenter.timers.size(), 2u) << numbers.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(rows().empty());
}

TEST_P(Schedules, TheWorkingYearsOfTheRowsOwnPositionAreOfferedAndPicked) {
    R fresh{};
    fresh.TN = 1;
    const int thisYear = QDate::currentDate().year();
    form(fm::R_INSERT, fresh, [&](fm::FormWindow* f) {
        QStringList y = years(f);
        // One row for each calendar year from the hire year through the current one: a run in 2025
        // gives 2025 - 2015 + 1 = 11. Counting from today's date keeps the expectation valid in
        // later years.
        ASSERT_EQ(y.size(), thisYear - 2015 + 1);
        EXPECT_EQ(y[0], QStringLiteral("1 2015.03.15 - 2016.03.14"));
        EXPECT_EQ(y[1], QStringLiteral("2 2016.03.15 - 2017.03.14"));
        EXPECT_EQ(y[2], QStringLiteral("3 2017.03.15 - 2018.03.14"));
        auto* t = f->findChild<QTableWidget*>(QStringLiteral("LENTELE"));
        // A vacation start typed but not yet left stays as typed.
        auto* start = qobject_cast<QLineEdit*>(f->control(&R::ATPRAD));
        ASSERT_NE(start, nullptr);
        start->setText(QStringLiteral("2026.07.01"));
        // Row 1 is the second working year, so the click must put 2016.03.15 in LT0 and 2017.03.14
        // in LT without redrawing the start field from the record.
        emit t->cellClicked(1, 0);
        EXPECT_EQ(start->text(), QStringLiteral("2026.07.01"));
        EXPECT_EQ(fm::recordOf<R>(f->table()).LT0, day(2016, 3, 15));
        EXPECT_EQ(fm::recordOf<R>(f->table()).LT, day(2017, 3, 14));
        EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("LT0"))->text(), QStringLiteral("2016.03.15"));
        // Position 3 takes its own hire date; the list follows the choice.
        fm::recordOf<R>(f->table()).ET_NR = 2;
        f->load();
        // Accepting the position control is what rebuilds the list; the checks after it expect the
        // years of the newly chosen position.
        f->accept(f->control(&R::ET_NR));
        y = years(f);
        ASSERT_FALSE(y.isEmpty());
        EXPECT_EQ(y[0], QStringLiteral("1 2021.01.10 - 2022.01.09"));
        // Position 4 has no hire date: no list.
        fm::recordOf<R>(f->table()).ET_NR = 3;
        f->load();
        f->accept(f->control(&R::ET_NR));
        EXPECT_TRUE(years(f).isEmpty());
        EXPECT_FALSE(t->isEnabled());
        close(f);
    });
}

TEST_P(Schedules, TheVacationRightsFlagLeavesChangeToLookAndRefusesInsertAndDelete) {
    add(day(2024, 7, 1), day(2024, 7, 14), 0);
    app::mem().MVAR = QStringLiteral("ona");
    app::mem().MPOZ = 3;
    auto& v = open<db::VTEK>();
    v.clear();
    v.rec.VA = "ona";
    v.rec.ID = 9;
    QByteArray flags(255, ' ');
    // Index 126 counts from 0, so it is the 127th character. All the others stay blank, which
    // leaves this flag as the only one set.
    flags[126] = '1';
    std::memcpy(v.rec.MTEIS.data(), flags.constData(), 255);
    ASSERT_TRUE(v.add());
    app::mem().userId = v.rec.ID;
    R row = rows().at(0);
    int seen = 0;
    form(fm::R_CHANGE, row, [&](fm::FormWindow* f) {
        ++seen;
        EXPECT_FALSE(f->findChild<QLineEdit*>(QStringLiteral("ATPRAD"))->isEnabled());
        EXPECT_FALSE(f->findChild<QTableWidget*>(QStringLiteral("LENTELE"))->isEnabled());
        f->cancel();
    });
    // The expectations inside the handler count only if it ran, so the test also proves that the
    // form opened once.
    EXPECT_EQ(seen, 1);
    R fresh{};
    fresh.TN = 1;
    EXPECT_EQ(form(fm::R_INSERT, fresh, nullptr), fm::RS_CANCELLED);
    EXPECT_EQ(form(fm::R_DELETE, row, nullptr), fm::RS_CANCELLED);
    // The return code alone would not show that the row survived the refused delete, so the table
    // is counted too.
    EXPECT_EQ(rows().size(), 1u);
    // With nobody logged in the row can go.
    app::mem().MVAR.clear();
    // The delete asks for confirmation, and this answer agrees to it.
    seam.answers = {1};
    EXPECT_EQ(form(fm::R_DELETE, row, nullptr), fm::RS_COMPLETED);
    EXPECT_TRUE(rows().empty());
}

TEST_P(Schedules, APlannedVacationOpensTheVacationEntryPrefilled) {
    R plan{};
    plan.TN = 1;
    plan.ATPRAD = day(2024, 7, 1);
    plan.ATPAB = day(2024, 7, 14);
    plan.ET_NR = 1;
    int seen = 0;
    onModal<fm::FormWindow>([&](fm::FormWindow* f) {
        ++seen;
        EXPECT_EQ(f->objectName(), QStringLiteral("ATOST_F"));
        EXPECT_EQ(f->request(), fm::R_INSERT);
        const db::ATOST_Rec& a = fm::recordOf<db::ATOST_Rec>(f->table());
        EXPECT_EQ(a.TN, 1);
        EXPECT_EQ(a.APR, day(2024, 7, 1));
        EXPECT_EQ(a.APB, day(2024, 7, 14));
        EXPECT_EQ(a.ET_NR, 1);
        // The date is not simply the 20 June handed in: 17 June is expected, 14 days before the
        // vacation starts.
        EXPECT_EQ(a.AD, day(2024, 6, 17));
        // Left untouched, the prefilled form closes without a question.
        f->cancel();
        EXPECT_FALSE(f->isVisible());
        close(f);
    });
    hr::vac::createVacationFromSchedule(*ctx, plan, day(2024, 6, 20));
    EXPECT_EQ(seen, 1);
}

// The employee's schedule list as a clerk uses it: a planned vacation
// entered and moved through its buttons, the vacation entry opened from it
// prefilled, and the plan deleted; another employee's plan is not shown.
TEST_P(Schedules, TheEmployeesListEntersChangesOrdersAndDeletesAPlan) {
    {
        // This plan of employee 2 is there to be left out of the list, and must be the one row
        // remaining at the end.
        auto& g = open<db::ATGRAF>();
        g.clear();
        g.rec.TN = 2;
        g.rec.ATPRAD = day(2024, 8, 1);
        g.rec.ATPAB = day(2024, 8, 9);
        ASSERT_TRUE(g.add());
    }
    auto shown = [](fm::BrowseWindow* b) {
        QStringList out;
        for (const fm::PageRow& r : b->view().page()) out << r.cells.join(QLatin1Char(' '));
        return out;
    };
    QPushButton* order = nullptr;
    int vacationForms = 0;
    // Each inner handler is registered just before the button that opens its window, since that
    // button's call blocks until the inner window closes.
    onModal<fm::BrowseWindow>([&](fm::BrowseWindow* b) {
        EXPECT_TRUE(b->view().empty());
        onModal<fm::FormWindow>([&](fm::FormWindow* f) {
            type(f, "ATPRAD", QStringLiteral("2024.07.01"));
            type(f, "ATPAB", QStringLiteral("2024.07.10"));
            f->ok();
            EXPECT_FALSE(f->isVisible());
        });
        b->doInsert();
        EXPECT_EQ(shown(b), QStringList{QStringLiteral("2024.07.01 2024.07.10 1")});
        onModal<fm::FormWindow>([&](fm::FormWindow* f) {
            type(f, "ATPAB", QStringLiteral("2024.07.12"));
            f->ok();
            EXPECT_FALSE(f->isVisible());
        });
        b->doChange();
        EXPECT_EQ(shown(b), QStringList{QStringLiteral("2024.07.01 2024.07.12 1")});
        for (QPushButton* p : b->findChildren<QPushButton*>())
            if (p->text() == QStringLiteral("Įsakymo sukūrimas")) order = p;
        ASSERT_TRUE(order);
        onModal<fm::FormWindow>(
            [&](fm::FormWindow* f) {
                EXPECT_EQ(f->objectName(), QStringLiteral("ATOST_F"));
                // 12 July is the end day after the change, so the entry is filled from the plan as
                // it now stands and not from the 10 July first entered.
                EXPECT_EQ(fm::recordOf<db::ATOST_Rec>(f->table()).APB, day(2024, 7, 12));
                f->cancel();
                if (f->isVisible()) close(f);
            },
            &vacationForms);
        order->click();
        // Set only now because close() in the handler above may have replaced the answers.
        seam.answers = {1};
        b->doDelete();
        EXPECT_TRUE(b->view().empty());
        b->doClose();
    });
    hr::vac::ATOST_GRAFIKAI(*ctx);
    EXPECT_EQ(vacationForms, 1);
    const std::vector<R> left = rows();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].TN, 2);
}

// The list's buttons say what they do; the schedules report's window is
// "Atostogų rezervai".
TEST_P(Schedules, TheListsTipsAndTheReportWindowsCaption) {
    QStringList tips;
    onModal<fm::BrowseWindow>([&](fm::BrowseWindow* b) {
        for (QPushButton* x : {b->insertButton(), b->changeButton(), b->deleteButton(), b->closeButton()}) tips << x->toolTip();
        b->doClose();
    });
    hr::vac::ATOST_GRAFIKAI(*ctx);
    EXPECT_EQ(tips, (QStringList{QStringLiteral("Įterpti naują įrašą"), QStringLiteral("Redaguoti pažymėtą įrašą."),
                                 QStringLiteral("Šalinti pažymėtą įrašą."), QStringLiteral("Uždaryti langą")}));
    QString caption;
    onModal<QDialog>([&](QDialog* d) {
        caption = d->windowTitle();
        // The caption is copied out first; reject() then ends the modal loop so that LAIK_F2 can
        // return.
        d->reject();
    });
    hr::vac::LAIK_F2(*ctx);
    EXPECT_EQ(caption, QStringLiteral("Atostogų rezervai"));
}

}  // namespace

// The core's working years: 29 February rolls into 1 March.
TEST(ScheduleYears, AnniversariesAndTheirLastDays) {
    // The second argument is the last calendar year in which a working year may start, so 2016,
    // 2017 and 2018 give three. Each one ends the day before the next begins: 2017.02.28, then
    // 2017.03.01.
    const auto y = hr::vac::workingYears(day(2016, 2, 29), 2018);
    ASSERT_EQ(y.size(), 3u);
    EXPECT_EQ(hr::vac::workingYearText(y[0]), QStringLiteral("2016.02.29 - 2017.02.28"));
    EXPECT_EQ(hr::vac::workingYearText(y[1]), QStringLiteral("2017.03.01 - 2018.02.28"));
    // A hire date of 0 means none, and gives no years whatever the last year is.
    EXPECT_TRUE(hr::vac::workingYears(0, 2024).empty());
}

// Runs every TEST_P above once for each backend; ScheduleYears is a plain TEST on computed values
// and runs once.
INSTANTIATE_TEST_SUITE_P(Backends, Schedules, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
