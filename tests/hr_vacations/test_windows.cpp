// The vacation list, the entry and its form, the day calendar: entering,
// changing and deleting vacations with their day rows, blanks and the
// card's maternity date, the checks and warnings, on both backends.
#include "company.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "hr/calendar/atost.h"
#include "hr/vacations/windows.h"
#include "series/series.h"
#include "tables/absence.h"
#include "tables/worktime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

using emp_test::day;
using forms_test::onModal;

namespace {

// Fixture for the vacation windows. The helpers entry(), type() and ok() drive the real modal
// forms on ctx, while vacations(), dayRows() and blankState() read the tables back through a
// context of their own, so the checks see what was stored and not what an open buffer holds.
class Vacations : public emp_test::Company {
protected:
    void SetUp() override {
        emp_test::Company::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be asked for here before the tables are touched.
        if (IsSkipped() || HasFatalFailure()) return;
        // A blank of type 12 free in series "AT", numbers 1 and 2.
        auto& b = open<db::BLNK>();
        for (int nr : {1, 2}) {
            b.clear();
            b.rec.TIP = 12;
            b.rec.POZ = 0;
            b.rec.SER = QStringLiteral("AT");
            b.rec.NR = nr;
            ASSERT_TRUE(b.add());
        }
        b.close();
        auto& s = open<db::SVENTINES>();
        s.clear();
        // The holiday lies inside the vacation of 28 December to 5 January used below, which is
        // why that one counts 4 working days and not 5.
        s.rec.DATA = day(2025, 1, 1);
        s.rec.PAV = QStringLiteral("Naujieji metai");
        ASSERT_TRUE(s.add());
        s.close();
        // Card 1 is left open and read. The maternity and balance tests change and put the current
        // row without reading it first.
        auto& z = open<db::ZM01D>();
        z.clear();
        z.rec.TN = 1;
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
    }
    // Enters a value as a clerk would. Setting the text of a QLineEdit from code does not end the
    // editing, so accept() is what makes the form take the value and recalculate. The assertion
    // leaves only this helper, so after a missing field the caller still goes on.
    static void type(fm::FormWindow* f, const char* name, const QString& text) {
        auto* e = f->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(e, nullptr) << name;
        e->setText(text);
        f->accept(e);
    }
    // OK, and the form closes; a form that stays says why and is closed.
    void ok(fm::FormWindow* f) {
        // A saved form is no longer visible, and that is the whole test for success. Otherwise the
        // texts of the timed messages go into the failure, so that the log tells which check held
        // the form.
        f->ok();
        if (!f->isVisible()) return;
        QString why;
        for (const dlg::TimerView& t : presenter.timers) why += t.heading + QLatin1Char(' ') + t.text + QLatin1Char('\n');
        ADD_FAILURE() << "the form stayed open: " << why.toStdString();
        // The answer has to be queued before cancel() asks its question. If the form is still
        // there afterwards, done(0) ends its modal loop, which would otherwise keep the test
        // waiting.
        seam.answers = {2};
        f->cancel();
        if (f->isVisible()) static_cast<QDialog*>(f)->done(0);
    }
    // Returns the stored vacations of all employees in the order of TN_KEY, so v[0] belongs to the
    // lowest employee number. A table that does not open gives an empty list, the same as no rows.
    std::vector<db::ATOST_Rec> vacations() {
        st::Context c(inst->store());
        auto& a = c.table<db::ATOST>();
        std::vector<db::ATOST_Rec> out;
        if (!a.open()) return out;
        a.set(db::ATOST::TN_KEY);
        while (a.next()) out.push_back(a.rec);
        return out;
    }
    // Collects the dates of the day rows that carry this vacation's ID. The whole table is walked
    // and filtered, so rows of other vacations do not count.
    std::vector<int32_t> dayRows(int32_t id) {
        st::Context c(inst->store());
        auto& d = c.table<db::ATOSTD>();
        std::vector<int32_t> out;
        if (!d.open()) return out;
        d.set(db::ATOSTD::ID_KEY);
        while (d.next())
            if (d.rec.ID == id) out.push_back(d.rec.DAT);
        return out;
    }
    // Returns POZ of the first blank with this number in the order of SER_KEY, or -1 when there is
    // none or the table does not open. The series is not compared, so a test that adds blanks of
    // another series must not reuse the numbers 1 and 2.
    int blankState(int nr) {
        st::Context c(inst->store());
        auto& b = c.table<db::BLNK>();
        if (!b.open()) return -1;
        b.set(db::BLNK::SER_KEY);
        while (b.next())
            if (b.rec.NR == nr) return b.rec.POZ;
        return -1;
    }
    // Runs the entry on the context with a request; `body` drives the form.
    int entry(int request, const db::ATOST_Rec& r, std::function<void(fm::FormWindow*)> body, int* seen = nullptr) {
        auto& a = ctx->table<db::ATOST>();
        if (!a.isOpen()) a.open();
        // For an insert the request record itself is the starting buffer. For the other requests
        // it is replaced below by the stored row, because a change or a delete needs a current row
        // to work on.
        a.rec = r;
        if (request != fm::R_INSERT) {
            // The row as a list re-reads it.
            a.clear();
            a.rec.TN = r.TN;
            // Starts at the employee's rows and walks on until both ID and APR agree. Both are
            // compared because a row added directly to the table can have ID 0.
            a.setFrom(db::ATOST::TN_KEY);
            while (a.next() && !(a.rec.ID == r.ID && a.rec.APR == r.APR)) {}
        }
        // The body must be registered before the call, since the call returns only after the form
        // has closed. A delete passes no body: it opens no form and takes its answer from
        // seam.answers.
        if (body) onModal<fm::FormWindow>(body, seen);
        return fm::callWith(*ctx, request, [&] { hr::vac::ATOST_F_S(*ctx); });
    }
    // The braces zero every field, so the request carries nothing but the employee number and the
    // form has to fill in the rest.
    db::ATOST_Rec fresh() {
        db::ATOST_Rec r{};
        r.TN = 1;
        return r;
    }
};

}  // namespace

// Takes one vacation through insert, change, cancelled change and delete. From Monday 3 June to
// Sunday 16 June 2024 there are two working weeks, so PAG is 10 and 10 day rows are expected. The
// interruption on the 7th leaves 3 to 7 June, which is 5 of both.
TEST_P(Vacations, EnteredChangedAndDeletedWithTheDayRowsAndTheBlank) {
    int seen = 0;
    // Insert: the blank "AT" 1 is taken, the day rows follow the dates.
    int r = entry(
        fm::R_INSERT, fresh(),
        [&](fm::FormWindow* f) {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Naujo įrašo įvedimas"));
            // The number is already there before anything is typed: the form takes the first free
            // blank while it opens.
            EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("AN"))->text(), QStringLiteral("1"));
            type(f, "APR", QStringLiteral("2024.06.03"));
            type(f, "APB", QStringLiteral("2024.06.16"));
            EXPECT_EQ(fm::recordOf<db::ATOST_Rec>(f->table()).PAG, 10);
            ok(f);
        },
        &seen);
    // Shows that the body did run. The expectations inside it would otherwise be passed over
    // silently if no form had opened.
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(r, fm::RS_COMPLETED);
    std::vector<db::ATOST_Rec> v = vacations();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].PAG, 10);
    EXPECT_EQ(v[0].SER.str(), QStringLiteral("AT"));
    // The day rows are tied to the vacation by this ID, so it must be given when the vacation is
    // saved.
    EXPECT_NE(v[0].ID, 0);
    EXPECT_EQ(dayRows(v[0].ID).size(), 10u);
    EXPECT_EQ(blankState(1), series::Issued);

    // Change: interrupted on the Friday of the first week.
    r = entry(fm::R_CHANGE, v[0], [&](fm::FormWindow* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Įrašo redagavimas"));
        type(f, "ND", QStringLiteral("2024.06.07"));
        ok(f);
    });
    EXPECT_EQ(r, fm::RS_COMPLETED);
    v = vacations();
    EXPECT_EQ(v[0].PAG, 5);
    EXPECT_EQ(dayRows(v[0].ID).size(), 5u);

    // A cancelled change leaves the rows as they were.
    entry(fm::R_CHANGE, v[0], [&](fm::FormWindow* f) {
        // Clearing ND brings PAG back to 10 in the form's record only. The cancel must leave the 5
        // stored day rows alone, so the recalculation may not write them before OK.
        type(f, "ND", QString());
        EXPECT_EQ(fm::recordOf<db::ATOST_Rec>(f->table()).PAG, 10);
        seam.answers = {2};  // "yes" to warning 23
        f->cancel();
    });
    EXPECT_EQ(dayRows(v[0].ID).size(), 5u);

    // Delete: the rows go, the blank is spoiled.
    seam.answers = {1};
    r = entry(fm::R_DELETE, v[0], nullptr);
    EXPECT_EQ(r, fm::RS_COMPLETED);
    EXPECT_TRUE(vacations().empty());
    // v still holds the copy read before the delete, so its ID can be used to look for day rows
    // left behind.
    EXPECT_TRUE(dayRows(v[0].ID).empty());
    // A saved number does not become free again when its vacation is deleted, unlike the number of
    // a cancelled insert.
    EXPECT_EQ(blankState(1), series::Spoiled);
}

// Every number of the vacations' series taken: the new vacation opens
// without one and says so at once, naming the series, as the series field
// would.
TEST_P(Vacations, ANewVacationWithoutAFreeNumberSaysSoAsItOpens) {
    // This row makes "AT" a known series. STR3 holds the same 12 as TIP of the blanks, and PAP1
    // and PAP2 hold 1 and 2, the numbers of the two blanks from SetUp.
    auto& p = open<db::PAVAD>();
    p.clear();
    p.rec.ZNR = series::kSeriesList;
    p.rec.KOD = 1;
    p.rec.PAV = QStringLiteral("AT");
    p.rec.STR3 = QStringLiteral("12");
    p.rec.PAP1 = 1;
    p.rec.PAP2 = 2;
    ASSERT_TRUE(p.add());
    auto& b = open<db::BLNK>();
    b.set(db::BLNK::SER_KEY);
    std::vector<int64_t> at;
    while (b.next()) at.push_back(b.position());
    // The positions are collected first and the rows rewritten afterwards, so that no put()
    // happens in the middle of the walk along SER_KEY.
    for (int64_t pos : at) {
        ASSERT_TRUE(b.getPosition(pos));
        b.rec.POZ = series::Issued;
        ASSERT_TRUE(b.put());
    }
    QStringList shownAsItOpened;
    entry(fm::R_INSERT, fresh(), [&](fm::FormWindow* f) {
        // Copied before the body touches the form, so each text in the list comes from the opening
        // itself. The comparison below also demands that there is exactly one.
        for (const dlg::TimerView& t : presenter.timers) shownAsItOpened << t.text;
        EXPECT_TRUE(f->findChild<QLineEdit*>(QStringLiteral("AN"))->text().trimmed().isEmpty());
        seam.answers = {2};
        f->cancel();
    });
    EXPECT_EQ(shownAsItOpened, QStringList{QStringLiteral("Šioje serijoje AT laisvų numerių nėra !")});
    EXPECT_TRUE(vacations().empty());
}

// The limit is tried from both sides. 2024 has 366 days and the next two years 365 each, so 1
// January 2027 is 1096 days after the start, the 5th is 1100 and the 6th is 1101.
TEST_P(Vacations, ACancelledInsertGivesItsBlankBackAndTheLengthIsChecked) {
    entry(fm::R_INSERT, fresh(), [&](fm::FormWindow* f) {
        type(f, "APR", QStringLiteral("2024.01.01"));
        // Messages are counted from here, so those shown earlier by the opening or by the start
        // date do not matter.
        size_t shown = presenter.timers.size();
        type(f, "APB", QStringLiteral("2027.01.06"));  // 1101 days after the start
        ASSERT_EQ(presenter.timers.size(), shown + 1);
        EXPECT_TRUE(presenter.timers.back().heading.contains(QStringLiteral("5006")));
        shown = presenter.timers.size();
        type(f, "APB", QStringLiteral("2027.01.05"));  // 1100 days: taken
        EXPECT_EQ(presenter.timers.size(), shown);
        seam.answers = {2};
        f->cancel();
    });
    EXPECT_TRUE(vacations().empty());
    // Opening the form had taken number 1, so the cancel has to release it or the series would
    // lose a number with each abandoned entry.
    EXPECT_EQ(blankState(1), series::Free);
}

// A vacation with TIPAS 2 that ends on 31 March 2025 moves the card's DPDAT_PA from 31 January to
// that day. When the only such vacation is deleted the date becomes 0; the earlier 31 January is
// not brought back.
TEST_P(Vacations, TheCardsMaternityDateFollowsAndFallsBack) {
    {
        auto& z = ctx->table<db::ZM01D>();
        z.rec.DPDAT_PA = day(2025, 1, 31);
        ASSERT_TRUE(z.put());
        // The card is read again after the put, so that the form starts from the row as it is now
        // stored.
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
    }
    db::ATOST_Rec r = fresh();
    entry(fm::R_INSERT, r, [&](fm::FormWindow* f) {
        auto* t = f->findChild<QComboBox*>(QStringLiteral("TIPAS"));
        ASSERT_NE(t, nullptr);
        // The type is set in the record and not through the combo box, so load() is needed to
        // bring the controls into line before the dates are typed.
        fm::recordOf<db::ATOST_Rec>(f->table()).TIPAS = 2;
        f->load();
        type(f, "APR", QStringLiteral("2025.02.01"));
        type(f, "APB", QStringLiteral("2025.03.31"));
        ok(f);
    });
    EXPECT_EQ(employee(1).DPDAT_PA, day(2025, 3, 31));
    EXPECT_EQ(ctx->table<db::ZM01D>().rec.DPDAT_PA, day(2025, 3, 31));  // the open card took it
    std::vector<db::ATOST_Rec> v = vacations();
    ASSERT_EQ(v.size(), 1u);
    seam.answers = {1};
    EXPECT_EQ(entry(fm::R_DELETE, v[0], nullptr), fm::RS_COMPLETED);
    EXPECT_TRUE(vacations().empty());
    EXPECT_EQ(employee(1).DPDAT_PA, 0);
}

TEST_P(Vacations, TimesheetWarningNamesBothMonthsWithTheirYears) {
    auto& t = open<db::DTABEL>();
    // One timesheet in each of the two months the vacation touches. The warning must then name the
    // whole span, with the year on both sides because it changes in between.
    for (auto [y, m] : {std::pair{2024, 12}, std::pair{2025, 1}}) {
        t.clear();
        t.rec.TN = 1;
        t.rec.PVT = QStringLiteral("Adomaitis Jonas");
        t.rec.METAI = int16_t(y);
        t.rec.MENUO = uint8_t(m);
        t.rec.ETAT_NR = 1;
        ASSERT_TRUE(t.add());
    }
    entry(fm::R_INSERT, fresh(), [&](fm::FormWindow* f) {
        type(f, "APR", QStringLiteral("2024.12.28"));
        type(f, "APB", QStringLiteral("2025.01.05"));
        ok(f);
    });
    bool warned = false;
    // All messages are searched, because saving may show others and their order is not part of
    // this test.
    for (const ui::MessageRequest& m : seam.shown)
        if (m.text.contains(QStringLiteral("2024m. 12mėn. - 2025m. 1mėn."))) warned = true;
    EXPECT_TRUE(warned);
    // Only the end month's sheet: still said.
    seam.shown.clear();
    open<db::DTABEL>();
    t.clear();
    t.rec.METAI = 2024;
    t.rec.MENUO = 12;
    t.rec.PVT = QStringLiteral("Adomaitis Jonas");
    // The sheet is found by year, month and name, and has to be the current row before del().
    // December goes and January stays.
    ASSERT_TRUE(t.get(db::DTABEL::PVT_KEY));
    ASSERT_TRUE(t.del());
    std::vector<db::ATOST_Rec> v = vacations();
    ASSERT_EQ(v.size(), 1u);
    entry(fm::R_CHANGE, v[0], [&](fm::FormWindow* f) {
        // Only the remark is changed. The dates stay the same, and the warning is still expected
        // when the form is saved.
        type(f, "KOMENT", QStringLiteral("perkelta"));
        ok(f);
    });
    warned = false;
    // The word and colon before the period matter: they match only a message whose period begins
    // with January 2025, not one that begins with December 2024.
    for (const ui::MessageRequest& m : seam.shown)
        if (m.text.contains(QStringLiteral("laikotarpiui: 2025m. 1mėn."))) warned = true;
    EXPECT_TRUE(warned);
}

TEST_P(Vacations, TheCalendarAcrossTheYearAndUntickingEverything) {
    int seen = 0;
    entry(fm::R_INSERT, fresh(), [&](fm::FormWindow* f) {
        type(f, "APR", QStringLiteral("2024.12.28"));
        type(f, "APB", QStringLiteral("2025.01.05"));
        // 30, 31 December and 2, 3 January: 1 January is a holiday.
        EXPECT_EQ(fm::recordOf<db::ATOST_Rec>(f->table()).PAG, 4);
        // Registered before the click below, because the click does not return until the calendar
        // has closed.
        onModal<QDialog>([&](QDialog* cal) {
            ++seen;
            EXPECT_EQ(cal->windowTitle(), QStringLiteral("Kalendorius"));
            auto* year = cal->findChild<QSpinBox*>(QStringLiteral("METAI"));
            auto* month = cal->findChild<QSpinBox*>(QStringLiteral("MENUO"));
            EXPECT_TRUE(year->isEnabled());
            // The year can be chosen only between the years of the vacation's first and last day,
            // and the calendar opens on the month of the first day.
            EXPECT_EQ(year->minimum(), 2024);
            EXPECT_EQ(year->maximum(), 2025);
            EXPECT_EQ(month->value(), 12);
            // December 2024 starts on a Sunday: cell 7; the 28th is cell 34.
            EXPECT_FALSE(cal->findChild<QCheckBox*>(QStringLiteral("cell33"))->isEnabled());
            EXPECT_TRUE(cal->findChild<QCheckBox*>(QStringLiteral("cell34"))->isEnabled());
            for (QCheckBox* c : cal->findChildren<QCheckBox*>())
                if (c->isChecked()) c->setChecked(false);
            // In 2025 the vacation has days in January only, so the month has to move from 12 to 1
            // together with the year. The ticks removed in December must be kept across this move,
            // or PAG would not come to 0.
            year->setValue(2025);
            EXPECT_EQ(month->value(), 1);
            for (QCheckBox* c : cal->findChildren<QCheckBox*>())
                if (c->isChecked()) c->setChecked(false);
            // This local name hides the fixture's ok() inside the calendar's lambda only. The call
            // after the click is the helper again.
            auto* ok = cal->findChild<QPushButton*>(QStringLiteral("ok"));
            EXPECT_TRUE(ok->isDefault());
            ok->click();
        });
        f->findChild<QPushButton*>(QStringLiteral("Detalizacija"))->click();
        EXPECT_EQ(fm::recordOf<db::ATOST_Rec>(f->table()).PAG, 0);
        // A vacation without a single working day can still be saved; it simply gets no day rows.
        ok(f);
    });
    EXPECT_EQ(seen, 1);
    std::vector<db::ATOST_Rec> v = vacations();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].PAG, 0);
    EXPECT_TRUE(dayRows(v[0].ID).empty());
}

// Hired on 1 December under the working-day rules: on the 19th the year
// has earned 20 x 19 / 365 working days, shown as working days; a vacation
// of 3 working days against them is said so before it is saved, and saved
// only when the clerk goes on.
TEST_P(Vacations, TheBalanceInItsUnitAndALongerVacationToldBeforeSaving) {
    {
        auto& z = ctx->table<db::ZM01D>();
        // Hired on 1 December, the employee has 19 days up to and including the 19th. 20 x 19 /
        // 365 is 1.041, shown as 1.04.
        z.rec.DPDAT = day(2024, 12, 1);
        ASSERT_TRUE(z.put());
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
    }
    // Looks for the warning with its balance and unit, among all messages since seam.shown was
    // last cleared.
    auto told = [&] {
        for (const ui::MessageRequest& m : seam.shown)
            if (m.text.contains(QStringLiteral("viršija likutį (1.04 d.d.)"))) return true;
        return false;
    };
    // Thursday 19 to Monday 23 December 2024 holds a weekend, so 3 working days remain, more than
    // the 1.04 earned.
    auto fill = [&](fm::FormWindow* f) {
        type(f, "APR", QStringLiteral("2024.12.19"));
        type(f, "APB", QStringLiteral("2024.12.23"));
        EXPECT_EQ(fm::recordOf<db::ATOST_Rec>(f->table()).PAG, 3);
        // The working days are shown, not only kept.
        auto* workDays = qobject_cast<QLineEdit*>(f->control(&db::ATOST_Rec::PAG));
        ASSERT_NE(workDays, nullptr);
        EXPECT_EQ(workDays->text().trimmed(), QStringLiteral("3"));
        auto* list = f->findChild<QTableWidget*>(QStringLiteral("balances"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->horizontalHeaderItem(2)->text(), QStringLiteral("Likutis (k.d.)"));
        EXPECT_EQ(list->horizontalHeaderItem(3)->text(), QStringLiteral("Likutis (d.d.)"));
        ASSERT_GE(list->rowCount(), 1);
        // The working year runs from the day of hiring to the day before its anniversary.
        EXPECT_EQ(list->item(0, 1)->text(), QStringLiteral("2024.12.01 - 2025.11.30"));
        EXPECT_EQ(list->item(0, 2)->text(), QString());  // no calendar days under these rules
        EXPECT_EQ(list->item(0, 3)->text(), QStringLiteral("1.04"));
    };
    // Declined: the form stays open and nothing is written.
    entry(fm::R_INSERT, fresh(), [&](fm::FormWindow* f) {
        fill(f);
        seam.answers = {ui::B_NO};
        // The form's own ok() is called here, not the helper, which would report a form that stays
        // open as a failure and close it.
        f->ok();
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(told());
        seam.answers = {2};
        f->cancel();
    });
    EXPECT_TRUE(vacations().empty());
    // Without this the warning from the declined attempt would satisfy the second check of told().
    seam.shown.clear();
    entry(fm::R_INSERT, fresh(), [&](fm::FormWindow* f) {
        fill(f);
        seam.answers = {ui::B_YES};
        ok(f);
    });
    EXPECT_TRUE(told());
    ASSERT_EQ(vacations().size(), 1u);
    EXPECT_EQ(vacations()[0].PAG, 3);
}

TEST_P(Vacations, ReadOnlyByTheRightsFlagAndForAGroupOrder) {
    db::ATOST_Rec r = fresh();
    r.APR = day(2024, 6, 3);
    r.APB = day(2024, 6, 7);
    r.AN = QStringLiteral("5");
    r.AD = day(2024, 5, 1);
    r.PAG = 5;
    {
        // The row is written directly to the table, so no form has numbered it and its ID stays 0
        // in the request. entry() then finds it by its start date.
        auto& a = open<db::ATOST>();
        a.rec = r;
        ASSERT_TRUE(a.add());
    }
    // Has to be set before the form opens. With test2 at 2 the start date cannot be edited, yet OK
    // must still close the form and leave the row as it was.
    hr::vacationCallArgs(*ctx).test2 = 2;
    entry(fm::R_CHANGE, r, [&](fm::FormWindow* f) {
        EXPECT_FALSE(f->findChild<QLineEdit*>(QStringLiteral("APR"))->isEnabled());
        ok(f);
    });
    EXPECT_EQ(vacations()[0].APR, day(2024, 6, 3));
}

// The list of one employee's vacations as a clerk uses it: a vacation
// entered, interrupted and deleted through its buttons, the list showing
// only this employee's rows as they stand.
TEST_P(Vacations, TheEmployeesListEntersChangesAndDeletesHisVacations) {
    {
        // A vacation of employee 2, there to show that the list neither displays it nor removes it
        // with the other's.
        auto& a = open<db::ATOST>();
        a.clear();
        a.rec.TN = 2;
        a.rec.ID = 99;
        a.rec.APR = day(2024, 5, 6);
        a.rec.APB = day(2024, 5, 10);
        ASSERT_TRUE(a.add());
    }
    // Joins the first four columns of each row on the page: start, end, calendar days and working
    // days. 3 to 16 June gives 14 and 10.
    auto cells = [](fm::BrowseWindow* w) {
        QStringList out;
        for (const fm::PageRow& r : w->view().page()) out << r.cells.mid(0, 4).join(QLatin1Char(' '));
        return out;
    };
    int lists = 0;
    onModal<fm::BrowseWindow>(
        [&](fm::BrowseWindow* w) {
            EXPECT_EQ(w->objectName(), QStringLiteral("ATOST_T"));
            EXPECT_TRUE(w->view().empty()) << "another employee's vacation is not his";
            // Each form body is registered just before the button that opens the form, because the
            // button's call returns only after the form has closed. The list is compared right
            // after that, so it must have refreshed itself.
            onModal<fm::FormWindow>([&](fm::FormWindow* f) {
                type(f, "APR", QStringLiteral("2024.06.03"));
                type(f, "APB", QStringLiteral("2024.06.16"));
                ok(f);
            });
            w->doInsert();
            EXPECT_EQ(cells(w), QStringList{QStringLiteral("2024.06.03 2024.06.16 14 10")});
            onModal<fm::FormWindow>([&](fm::FormWindow* f) {
                type(f, "ND", QStringLiteral("2024.06.07"));
                ok(f);
            });
            w->doChange();
            // The interruption lowers the working days to 5, while the end date and the 14
            // calendar days stay as entered.
            EXPECT_EQ(cells(w), QStringList{QStringLiteral("2024.06.03 2024.06.16 14 5")});
            seam.answers = {1};
            w->doDelete();
            EXPECT_TRUE(w->view().empty());
            // Ends the list's modal loop, which lets the ATOST_T call below return.
            w->doClose();
        },
        &lists);
    EXPECT_EQ(hr::vac::ATOST_T(*ctx, nullptr), fm::RS_COMPLETED);
    EXPECT_EQ(lists, 1);
    const std::vector<db::ATOST_Rec> left = vacations();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].TN, 2);
}

INSTANTIATE_TEST_SUITE_P(Backends, Vacations, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
