// The tachograph import's list and line form as widgets under the offscreen
// platform, on both backends.
#include "../dialogs/recorder.h"
#include "dialogs/mem.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "hr/core/state.h"
#include "hr/timesheets/windows.h"
#include "modal.h"
#include "report/output.h"
#include "tachomat_fixture.h"
#include "ui/checkopen.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>

using namespace tacho_test;
using forms_test::onModal;

namespace {

// Fixture and tests that drive the tachograph import through its real windows: a small workbook is
// written, imported from the list, then loaded through a month form or edited line by line. Clicks
// and typed values go in through the widgets, and results are checked in three places: the list's
// page, the recorded messages, and the stored rows. `seam` and `presenter` record what the windows
// say, and `seam` also supplies the answers to questions. A modal form blocks its caller, so its
// handler has to be registered before the click or call that opens it.
class TachoWindows : public Tachograph {
protected:
    void SetUp() override {
        // The globals are reset before the base set-up runs, so whatever that puts into them is
        // kept; the tear-down goes the other way round.
        app::resetState();
        hr::state() = hr::HrState();
        Tachograph::SetUp();
    }
    void TearDown() override {
        Tachograph::TearDown();
        app::resetState();
        hr::state() = hr::HrState();
    }
    // Number 7 has two entries, 8:00 and 7:45, which the list shows as a 15.45 total. Number 55
    // serves as the number without an employee, so one workbook covers both the known and the
    // unknown case.
    QString importTwoLines() {
        QList<Cell> cells = block(25, 1, 7, "Petraitis", {{1, timeOf("08:00")}, {2, timeOf("07:45")}});
        cells += block(29, 2, 55, "Nežinomas Jonas", {{3, timeOf("06:00")}});
        return workbook(QStringLiteral("men.xlsx"), cells);
    }
    // Searches everything recorded since the test began, so a text from an earlier step still
    // matches; give each check a text of its own.
    bool timerSays(const QString& text) const {
        for (const auto& t : presenter.timers)
            if (t.text.contains(text) || t.heading.contains(text)) return true;
        return false;
    }
    bool boxSays(const QString& text) const {
        for (const auto& m : seam.shown)
            if (m.text.contains(text)) return true;
        return false;
    }
    // Gives null when no child has that object name, and most callers use the result unchecked.
    static QLineEdit* entry(QWidget* w, const QString& name) { return w->findChild<QLineEdit*>(name); }
    // Counts through a context of its own, so the windows' record buffers and positions are left
    // alone. EXPECT is used because ASSERT cannot return from a function with a result.
    int64_t stored() {
        st::Context c(inst->store());
        auto& t = c.table<db::TACHOMAT>();
        EXPECT_TRUE(t.open());
        return t.records();
    }
    testing_support::ScriptedSeam seam;
    testing_support::RecordingPresenter presenter;
};

TEST_P(TachoWindows, TheListImportsTheWorkbookAndKeepsItsPath) {
    const QString file = importTwoLines();
    auto list = std::make_shared<st::Context>(inst->store());
    QPointer<fm::BrowseWindow> w = hr::TACHOMAT(list);
    ASSERT_TRUE(w);
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Importas iš TACHOMATT"));
    QLineEdit* path = entry(w, QStringLiteral("path"));
    ASSERT_TRUE(path);

    // Without a file the import says so and does nothing.
    path->clear();
    w->extraButton(0)->click();
    EXPECT_TRUE(timerSays(QStringLiteral("Nepasirinktas importo failas!")));
    EXPECT_EQ(stored(), 0);

    path->setText(file);
    w->extraButton(0)->click();
    ASSERT_EQ(w->view().page().size(), 2u);
    const QStringList first = w->view().page()[0].cells;
    EXPECT_EQ(first[1].trimmed(), QStringLiteral("7"));
    EXPECT_EQ(first[2], QStringLiteral("Petraitis Petras"));
    // Hours and minutes, not a decimal fraction: 8:00 + 7:45 = 15:45.
    EXPECT_EQ(first[4].trimmed(), QStringLiteral("15.45"));
    // An unknown number shows blank, with the workbook's name.
    EXPECT_EQ(w->view().page()[1].cells[1].trimmed(), QString());
    EXPECT_EQ(w->view().page()[1].cells[2], QStringLiteral("Nežinomas Jonas"));

    // "Sukurti" belongs to the line-number order. Its window wants the
    // month, then loads; the list keeps the line without a number.
    EXPECT_TRUE(w->extraButton(1)->isVisible());
    w->setSort(1);
    EXPECT_FALSE(w->extraButton(1)->isVisible());
    w->setSort(0);
    int seen = 0;
    // `seen` proves that the form opened; otherwise the checks inside the handler could be skipped
    // unnoticed.
    onModal<fm::FormWindow>(
        [&](fm::FormWindow* f) {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Įkėlimas iš TACHOMATT"));
            QLineEdit* year = entry(f, QStringLiteral("MET"));
            QLineEdit* month = entry(f, QStringLiteral("MEN"));
            year->setText(QStringLiteral("2026"));
            EXPECT_TRUE(f->accept(year));
            EXPECT_FALSE(f->accept(month));
            EXPECT_TRUE(boxSays(QStringLiteral("Mėnesį įvesti būtina")));
            month->setText(QStringLiteral("3"));
            EXPECT_TRUE(f->accept(month));
            f->ok();
        },
        &seen);
    w->extraButton(1)->click();
    EXPECT_EQ(seen, 1);
    // Two lines became one: number 7 was loaded and left the list.
    ASSERT_EQ(w->view().page().size(), 1u);
    EXPECT_EQ(w->view().page()[0].cells[2], QStringLiteral("Nežinomas Jonas"));

    w->close();
    // The QPointer turns null when the window is destroyed, and the wait runs the event loop so
    // that a deferred deletion can happen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }));
    EXPECT_EQ(
        rpt::readIni(inst->store().path(QStringLiteral(".\\vistral.ini")), QStringLiteral("tchomatt"), QStringLiteral("failas")),
        file);
    // The next window starts with it.
    QPointer<fm::BrowseWindow> again = hr::TACHOMAT(std::make_shared<st::Context>(inst->store()));
    EXPECT_EQ(entry(again, QStringLiteral("path"))->text(), file);
    again->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return again.isNull(); }));
}

TEST_P(TachoWindows, TheLineForm) {
    ASSERT_TRUE(hr::IMPORTAS(*ctx, importTwoLines()).ok);
    st::Context win(inst->store());
    auto& t = win.table<db::TACHOMAT>();
    ui::TableUse use(t, 1);
    // Reads the line into the record buffer of `win`, which the form works on. It is called again
    // after a save to compare with the stored row rather than with what the form left behind.
    auto highlight = [&](int nr) {
        t.clear();
        t.rec.EIL_NR = nr;
        ASSERT_TRUE(t.get(db::TACHOMAT::EILNR_KEY));
    };

    // Lines come from the import only.
    fm::GLOBALREQUEST(win) = fm::R_INSERT;
    hr::TACHOMAT_F(win);
    EXPECT_EQ(fm::GLOBALRESPONSE(win), fm::RS_CANCELLED);
    EXPECT_FALSE(seam.shown.empty());
    EXPECT_EQ(stored(), 2);

    // A change: number 0 is named, a known number takes the card's name,
    // hours with 75 minutes are refused.
    highlight(1);
    int seen = 0;
    onModal<fm::FormWindow>(
        [&](fm::FormWindow* f) {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Tachomatt eilutė"));
            // Optional picture of the form, saved to the path in the variable; no check depends on
            // it.
            if (qEnvironmentVariableIsSet("TACHO_GRAB")) f->grab().save(QString::fromLocal8Bit(qgetenv("TACHO_GRAB")));
            QLineEdit* tab = entry(f, QStringLiteral("TAB"));
            tab->setText(QStringLiteral("0"));
            // Zero is accepted although it is reported, unlike the bad hours below, which fail
            // `accept`.
            EXPECT_TRUE(f->accept(tab));
            EXPECT_TRUE(timerSays(QStringLiteral("1022")));
            tab->setText(QStringLiteral("12"));
            EXPECT_TRUE(f->accept(tab));
            EXPECT_EQ(entry(f, QStringLiteral("PVT"))->text(), QStringLiteral("Kazlauskas Tomas"));
            QLineEdit* day5 = entry(f, QStringLiteral("DN_5_2"));
            day5->setText(QStringLiteral("8.75"));
            EXPECT_FALSE(f->accept(day5));
            EXPECT_TRUE(boxSays(QStringLiteral("Valanda turi tik 60 minučių!")));
            day5->setText(QStringLiteral("1.30"));
            EXPECT_TRUE(f->accept(day5));
            f->ok();
        },
        &seen);
    fm::GLOBALREQUEST(win) = fm::R_CHANGE;
    hr::TACHOMAT_F(win);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(fm::GLOBALRESPONSE(win), fm::RS_COMPLETED);
    highlight(1);
    EXPECT_EQ(int(t.rec.TAB), 12);
    EXPECT_EQ(t.rec.PVT.str(), QStringLiteral("Kazlauskas Tomas"));
    // Control names count from 1 and the array from 0, so DN_5_2 is DN[4][1].
    EXPECT_EQ(t.rec.DN[4][1].value(), dec("1.30"));
    // Adding the new 1.30 would have given 17.15.
    EXPECT_EQ(t.rec.VVL.value(), dec("15.45"));  // the totals stay as they were

    // Level 1 deletes nothing; with full rights the delete asks first.
    app::mem().MVAR = QStringLiteral("Ona");
    app::mem().MPOZ = 1;
    fm::GLOBALREQUEST(win) = fm::R_DELETE;
    hr::TACHOMAT_F(win);
    EXPECT_EQ(fm::GLOBALRESPONSE(win), fm::RS_CANCELLED);
    EXPECT_EQ(stored(), 2);
    app::mem().MPOZ = 3;
    seam.answers = {ui::B_OK};
    // Moves to the second line, so the confirmed delete leaves the edited first one.
    highlight(2);
    fm::GLOBALREQUEST(win) = fm::R_DELETE;
    hr::TACHOMAT_F(win);
    EXPECT_EQ(fm::GLOBALRESPONSE(win), fm::RS_COMPLETED);
    EXPECT_EQ(stored(), 1);
}

TEST_P(TachoWindows, LevelZeroImportsNothing) {
    app::mem().MVAR = QStringLiteral("Ona");
    app::mem().MPOZ = 0;
    auto list = std::make_shared<st::Context>(inst->store());
    QPointer<fm::BrowseWindow> w = hr::TACHOMAT(list);
    w->show();
    // The path is valid, so a missing file cannot be the reason that nothing is imported.
    entry(w, QStringLiteral("path"))->setText(importTwoLines());
    w->extraButton(0)->click();
    EXPECT_EQ(stored(), 0);
    EXPECT_TRUE(w->view().page().empty());
    w->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }));
}

// Runs each test above once per backend, with the backend's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, TachoWindows, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
