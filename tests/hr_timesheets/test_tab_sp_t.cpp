// The working-time sheet prints' options windows and dispatchers as widgets
// on the demo company: the layout back at "Standartinis" at each opening,
// the signatories preset from the company record, the employee choice kept
// for the print, and "Atšaukti" printing nothing.
#include "../dialogs/recorder.h"
#include "../forms/modal.h"
#include "dialogs/mem.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/core/state.h"
#include "hr/timesheets/monthly.h"
#include "hr/timesheets/period_reports.h"
#include "hr/timesheets/procedures.h"
#include "hr/timesheets/report_windows.h"
#include "hr/timesheets/tab_sp_t.h"
#include "hr/timesheets/tabgrup_r.h"
#include "report/preview.h"
#include "support/demo.h"
#include "support/preview_text.h"
#include "tables/employees.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"
#include "ui/procedures.h"

#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace testing_support;
using forms_test::onModal;
using testing_support::RecordingPresenter;

namespace {

// Drives the options windows of the working-time sheet prints and reports from inside their own
// modal loops, then checks what each dispatcher left behind. A test first arms a handler with
// `onModal`, because the dispatcher called next gives control back only once its window is closed.
// The handler finds fields by object name, types into them and confirms or cancels. Afterwards the
// test reads the outcome from shared places: `GLOBALRESPONSE`, `hr::state().ATA`, the works'
// period and the number of previews seen. Since that state outlives a window, tests plant or reset
// the values they depend on before opening one.
class SheetPrintWindows : public OnDemo {
protected:
    // The month the demo sheets are dispatched for, taken anew for each test because gtest builds
    // a fresh fixture object every time. Tests that compare literal dates use fixed months of 2023
    // or 2024 instead.
    int year = QDate::currentDate().year(), month = QDate::currentDate().month();
    // Looks the radio button up by object name, so layout 2 is "RUS_POZ_2". `findChild` gives null
    // when there is no such button, which is why callers assert on the result before clicking.
    static QRadioButton* layout(fm::FormWindow* f, int k) {
        return f->findChild<QRadioButton*>(QStringLiteral("RUS_POZ_%1").arg(k));
    }
};

TEST_P(SheetPrintWindows, LayoutStartsStandardAndCancelPrintsNothing) {
    if (IsSkipped()) return;
    // Counts the windows handled across both passes, so a window that never appeared cannot go
    // unnoticed.
    int seen = 0;
    // Two passes are needed to show the reset: the first leaves layout 2 chosen, and the second
    // must find layout 0 checked again.
    for (int pass = 0; pass < 2; ++pass) {
        onModal<fm::FormWindow>(
            [&](fm::FormWindow* f) {
                EXPECT_EQ(f->objectName(), QStringLiteral("TAB_SPV2_F"));
                EXPECT_EQ(f->windowTitle(), QStringLiteral("Laikotarpis"));
                EXPECT_TRUE(f->okButton()->isDefault());
                EXPECT_EQ(f->okButton()->text(), QStringLiteral("&Tęsti"));
                // A failed ASSERT inside a handler returns from the handler alone, not from the
                // test. The lambda must therefore return void.
                ASSERT_TRUE(layout(f, 0) && layout(f, 1) && layout(f, 2));
                EXPECT_TRUE(layout(f, 0)->isChecked());
                // Leaves a choice other than the standard one behind, which the next pass must not
                // find.
                layout(f, 2)->click();
                // The signatories preset from the company's head and second official.
                auto* name1 = f->findChild<QLabel*>(QStringLiteral("KOD_PAV1_name"));
                ASSERT_TRUE(name1);
                EXPECT_EQ(name1->text(), QStringLiteral("Jonaitis Jonas"));
                f->cancel();
            },
            &seen);
        // Cleared before each run, so the "cancelled" read afterwards has to come from this call
        // and not from the pass before.
        fm::GLOBALRESPONSE(*ctx) = 0;
        // The last two arguments are the list's department 3 and collective 1.
        hr::TAB_SP_T(*ctx, year, month, 3, 1);
        EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_CANCELLED);
    }
    EXPECT_EQ(seen, 2);
    EXPECT_NE(app::mem().KOD_PAR1, 0);
}

TEST_P(SheetPrintWindows, TheEmployeeChosenReachesThePrint) {
    if (IsSkipped()) return;
    // A value other than 0 is planted here so that the final check for 0 proves the clearing and
    // cannot pass on a field that was empty anyway.
    hr::state().ATA.ST = 4;  // cleared when the window opens
    int sorts = 0;
    onModal<fm::FormWindow>([&](fm::FormWindow* f) {
        EXPECT_EQ(f->objectName(), QStringLiteral("TAB_SPV2G_F"));
        EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("ST")), nullptr);  // no department in the group window
        auto* tn = f->findChild<QLineEdit*>(QStringLiteral("TNA"));
        ASSERT_TRUE(tn);
        // Setting the text does not by itself count as leaving the field; `accept` does that, and
        // the name beside the number is read only after it.
        tn->setText(QStringLiteral("3"));
        f->accept(tn);
        auto* name = f->findChild<QLabel*>(QStringLiteral("TNA_name"));
        ASSERT_TRUE(name);
        EXPECT_FALSE(name->text().isEmpty());
        // The sort window that follows "Tęsti" is cancelled: nothing printed.
        onModal<QDialog>([](QDialog* d) { d->reject(); }, &sorts);
        // The click brings up the sort window, so the handler that rejects it has to be armed
        // before this line and from within the outer handler.
        f->okButton()->click();
    });
    hr::TABG_SP_T(*ctx, year, month, 3);
    // One sort window means "Tęsti" was accepted and the cancel came from the second step, not
    // from the options window.
    EXPECT_EQ(sorts, 1);
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_CANCELLED);
    // The employee stays in the shared state although the print was cancelled at the sort window.
    EXPECT_EQ(hr::state().ATA.TNA, 3);
    EXPECT_EQ(hr::state().ATA.ST, 0);
}

// The detailed layout with the new overtime is the print of its own
// procedure, handed the period and the list's department and collective,
// or the group.
TEST_P(SheetPrintWindows, TheNewOvertimeLayoutGoesToItsOwnPrint) {
    if (IsSkipped()) return;
    QStringList started;
    // Joins the procedure's name and its argument into one string, so a single list comparison
    // checks which print was launched, with what, and in which order.
    auto record = [&started](const ui::Launch& l) { started << l.procedure + QLatin1Char(' ') + l.argument; };
    // Both recorders take the place of the real prints and must be in position before the
    // dispatchers run. They live to the end of the test, so they cover both launches.
    ProcedureStandIn single(QStringLiteral("TAB_SPV4"), record), group(QStringLiteral("TAB_SPV4G"), record);
    // The single sheet goes first and the group second; the expected list relies on that order.
    for (bool ofGroup : {false, true}) {
        onModal<fm::FormWindow>([&](fm::FormWindow* f) {
            ASSERT_TRUE(layout(f, 2));
            layout(f, 2)->click();
            f->okButton()->click();
        });
        if (ofGroup) hr::TABG_SP_T(*ctx, year, month, 3);
        else hr::TAB_SP_T(*ctx, year, month, 3, 1);
    }
    // For March 2024 the two launches would read "TAB_SPV4 2024 3 3 1" and "TAB_SPV4G 2024 3 3".
    // The group's print gets the group number in place of department and collective, so its
    // argument is one number shorter.
    EXPECT_EQ(started, (QStringList{QStringLiteral("TAB_SPV4 %1 %2 3 1").arg(year).arg(month),
                                    QStringLiteral("TAB_SPV4G %1 %2 3").arg(year).arg(month)}));
}

TEST_P(SheetPrintWindows, PaySheetPeriodWarnsOfAnEndBeforeItsStartAndGoesOn) {
    if (IsSkipped()) return;
    // Has to exist before the window opens, as the warning raised while the handler runs is looked
    // for in its `timers`.
    RecordingPresenter shown;
    int seen = 0;
    onModal<fm::FormWindow>(
        [&](fm::FormWindow* f) {
            EXPECT_EQ(f->objectName(), QStringLiteral("TABGRUP_R_F"));
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Laikotarpis"));
            EXPECT_TRUE(f->okButton()->isDefault());
            auto* from = f->findChild<QLineEdit*>(QStringLiteral("LAIK_PR"));
            auto* to = f->findChild<QLineEdit*>(QStringLiteral("LAIK_PAB"));
            ASSERT_TRUE(from && to);
            // The start is accepted first, so that the end typed next is judged against 10 March
            // and found to lie before it.
            from->setText(QStringLiteral("2024.03.10"));
            EXPECT_TRUE(f->accept(from));
            to->setText(QStringLiteral("2024.03.01"));
            // Leaving the end keeps the focus there; "Tęsti" goes on.
            EXPECT_FALSE(f->accept(to));
            f->okButton()->click();
        },
        &seen);
    EXPECT_EQ(hr::TABGRUP_R_F(*ctx), fm::RS_COMPLETED);
    EXPECT_EQ(seen, 1);
    // Fatal on purpose: `back()` on an empty list is undefined.
    ASSERT_FALSE(shown.timers.empty());
    const dlg::TimerView& t = shown.timers.back();
    // The message number may stand in the caption or in the heading; either one satisfies the
    // check.
    EXPECT_TRUE(t.caption.contains(QStringLiteral("4009")) || t.heading.contains(QStringLiteral("4009")))
        << t.caption.toStdString();
    // The reversed period is stored as typed, from 10 March to 1 March. Code that reads
    // `worksFrom` and `worksTo` therefore cannot assume that the first is the earlier day.
    EXPECT_EQ(hr::worksFrom(), st::dayNumber(2024, 3, 10));
    EXPECT_EQ(hr::worksTo(), st::dayNumber(2024, 3, 1));
}

// The group's pay sheet and field-allowance sheet from their window: the
// works' period confirmed is kept for the next run and the sheet of the
// group's row comes up; "Atšaukti" prints nothing.
TEST_P(SheetPrintWindows, ThePaySheetsPrintTheGroupOnlyAfterTheirWindowIsConfirmed) {
    if (IsSkipped()) return;
    const int32_t group = 9001;
    {
        // Borrows the number and name of the first employee record read, so the group row added
        // below belongs to somebody who exists in the company.
        auto& z = ctx->table<db::ZM01D>();
        ASSERT_TRUE(ui::useTable(z, 0));
        z.set(-1);
        ASSERT_TRUE(z.next());
        auto& d = ctx->table<db::DGTABEL>();
        ASSERT_TRUE(ui::useTable(d, 1));
        // Empties the record buffer first, so fields not set below carry nothing over from a row
        // read earlier.
        d.clear();
        d.rec.GRUPE = group;
        d.rec.METAI = 2024;
        d.rec.MENUO = 1;
        d.rec.TN = z.rec.TN;
        d.rec.PVT = z.rec.PVT;
        // The first index is the day counted from 0, the second the entry within that day.
        // `Decimal(800, 2)` is 800 with two decimals, so the first of January holds 8.00 of kind
        // 3.
        d.rec.ROD[0][0] = 3, d.rec.VAL[0][0] = st::Decimal(800, 2);
        d.rec.ROD[1][0] = 40, d.rec.VAL[1][0] = st::Decimal(800, 2);  // a field-allowance day
        ASSERT_TRUE(d.add()) << ctx->errorText().toStdString();
    }
    // `allowance` picks the field-allowance sheet over the pay sheet, and `confirm` picks "Tęsti"
    // over "Atšaukti".
    struct Case {
        bool allowance, confirm;
    };
    // Both sheets are confirmed once; cancelling is tried through the pay sheet.
    for (const Case c : {Case{false, true}, Case{true, true}, Case{false, false}}) {
        // Set again on each turn, because a confirmed run leaves 2 January as the start and the
        // next window would then propose that instead of "2024.01.01".
        hr::setWorksPeriod(st::dayNumber(2024, 1, 1), st::dayNumber(2024, 1, 31));
        int seen = 0, previews = 0;
        // Armed before the options window, since the preview follows within the same dispatcher
        // call. The timer is kept because a cancelled run never meets its preview.
        QTimer* preview = onModal<rpt::PreviewWindow>([](rpt::PreviewWindow* p) { p->exitPreview(); }, &previews);
        onModal<fm::FormWindow>(
            [&](fm::FormWindow* f) {
                EXPECT_EQ(f->objectName(), QStringLiteral("TABGRUP_R_F"));
                auto* from = f->findChild<QLineEdit*>(QStringLiteral("LAIK_PR"));
                ASSERT_TRUE(from);
                EXPECT_EQ(from->text(), QStringLiteral("2024.01.01"));
                from->setText(QStringLiteral("2024.01.02"));
                EXPECT_TRUE(f->accept(from));
                if (c.confirm) f->okButton()->click();
                else f->cancelButton()->click();
            },
            &seen);
        if (c.allowance) hr::TABGRUP_R2(*ctx, 2024, 1, group);
        else hr::TABGRUP_R(*ctx, 2024, 1, group);
        // The unmet watcher still holds the address of `previews`, a local of this loop turn, and
        // would also react to a preview opened by a later test.
        if (!c.confirm) delete preview;
        EXPECT_EQ(seen, 1) << c.allowance;
        EXPECT_EQ(previews, c.confirm ? 1 : 0) << c.allowance;
        if (!c.confirm) EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_CANCELLED);
        else EXPECT_EQ(hr::worksFrom(), st::dayNumber(2024, 1, 2)) << c.allowance;
    }
}

// The analysis and the detail windows of the sheets' period reports as a
// clerk fills them: the employee, the period and the kind chosen are what
// the report reads; "Atšaukti" of the detail leaves the period proposed.
TEST_P(SheetPrintWindows, ThePeriodReportsWindowsHandOnWhatWasChosen) {
    if (IsSkipped()) return;
    // Fills a field the way a clerk would: finds it by object name, sets the text, then accepts it
    // as if leaving it. What `accept` answers is not looked at here.
    auto type = [](fm::FormWindow* f, const char* name, const QString& text) {
        auto* e = f->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_TRUE(e) << name;
        e->setText(text);
        f->accept(e);
    };
    onModal<fm::FormWindow>([&](fm::FormWindow* f) {
        EXPECT_EQ(f->objectName(), QStringLiteral("TAB_ANAL_F"));
        type(f, "TNA", QStringLiteral("3"));
        type(f, "LAIK_PR", QStringLiteral("2024.03.04"));
        type(f, "LAIK_PAB", QStringLiteral("2024.03.15"));
        // The detailed kind of report; it is what makes `summary` read false below.
        f->findChild<QRadioButton*>(QStringLiteral("ATASK_TIP_0"))->click();
        f->okButton()->click();
    });
    EXPECT_EQ(hr::TAB_ANAL_F(*ctx), fm::RS_COMPLETED);
    // Read after the window has closed, so the choice has to live outside the window for the
    // report to find it.
    const hr::AnalysisChoice a = hr::AnalysisChoice::current();
    EXPECT_EQ(a.tn, 3);
    EXPECT_EQ(a.from, st::dayNumber(2024, 3, 4));
    EXPECT_EQ(a.to, st::dayNumber(2024, 3, 15));
    EXPECT_FALSE(a.summary);

    for (bool confirm : {true, false}) {
        // These two work both ways: the window proposes them and, when confirmed, writes the typed
        // days back. They are declared inside the loop so that the cancelled turn starts from 1 to
        // 31 March again.
        int32_t from = st::dayNumber(2024, 3, 1), to = st::dayNumber(2024, 3, 31);
        onModal<fm::FormWindow>([&](fm::FormWindow* f) {
            EXPECT_EQ(f->objectName(), QStringLiteral("TAB_DET_F"));
            EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("NUO"))->text(), QStringLiteral("2024.03.01"));
            type(f, "NUO", QStringLiteral("2024.03.10"));
            type(f, "IKI", QStringLiteral("2024.03.20"));
            if (confirm) f->okButton()->click();
            else f->cancel();
        });
        EXPECT_EQ(hr::TAB_DET_F(*ctx, &from, &to), confirm ? fm::RS_COMPLETED : fm::RS_CANCELLED);
        // Both turns type 10 to 20 March. Confirmed, the caller's days become 10 and 20;
        // cancelled, they remain 1 and 31.
        EXPECT_EQ(from, st::dayNumber(2024, 3, confirm ? 10 : 1)) << confirm;
        EXPECT_EQ(to, st::dayNumber(2024, 3, confirm ? 20 : 31)) << confirm;
    }
}

// The monthly timesheets' "Darbo įvykio ataskaita" and "Darbo laiko
// detalizacija" for the month of the list: each window proposes that whole
// month, and the period confirmed in it is what the preview reads.
TEST_P(SheetPrintWindows, TheMonthsAnalysisAndDetailPrintThePeriodTheirWindowsConfirmed) {
    if (IsSkipped()) return;
    // The reports are started by name further down, so their procedures must be registered first.
    hr::registerTimesheetProcedures(ui::procedures());
    // Drops choices left by earlier windows, such as the employee number 3 kept by a test above,
    // so they cannot carry over into these reports.
    hr::state().ATA = {};
    {
        auto& t = ctx->table<db::DTABEL>();
        ASSERT_TRUE(t.open());
        // Two employees with one event each, on either side of 15 March: 901 has 7.30 on the 9th
        // and 902 has 1.45 on the 20th. The second report's start date is chosen to part them.
        for (auto [tn, name, day, hours] :
             {std::tuple{901, "Aaaitis Testas", 9, 730}, std::tuple{902, "Bbbaitis Testas", 20, 145}}) {
            t.clear();
            t.rec.TN = int16_t(tn);
            t.rec.PVT = QString::fromUtf8(name);
            t.rec.METAI = 2023;
            t.rec.MENUO = 3;
            t.rec.ETAT_NR = 1;
            t.rec.ETATAS = st::Decimal(1000, 3);
            t.rec.ST = 1;
            t.rec.KL = 1;
            hr::setEvent(t.rec, day, 1, 3, st::Decimal(hours, 2));
            ASSERT_TRUE(t.add()) << ctx->errorText().toStdString();
        }
        t.close();
    }
    // Launches a report through the procedure register with "2023 3" as year and month. The
    // windows' proposal of 1 to 31 March comes from that argument.
    auto start = [&](const char* name) {
        ui::Launch l;
        l.procedure = QString::fromLatin1(name);
        l.argument = QStringLiteral("2023 3");
        l.ctx = ctx.get();
        ui::procedures().start(l);
    };
    auto type = [](fm::FormWindow* f, const char* name, const QString& text) {
        auto* e = f->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_TRUE(e) << name;
        e->setText(text);
        f->accept(e);
    };
    QTemporaryDir dir;
    QString text;
    int previews = 0;
    // The reader is armed before the launch and fills `text` and `previews` when the preview comes
    // up, so both may be read only after `start` returns.
    testing_support::readPreview(dir.filePath(QStringLiteral("analize.pdf")), &text, &previews);
    onModal<fm::FormWindow>([&](fm::FormWindow* f) {
        EXPECT_EQ(f->objectName(), QStringLiteral("TAB_ANAL_F"));
        EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("LAIK_PR"))->text(), QStringLiteral("2023.03.01"));
        EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("LAIK_PAB"))->text(), QStringLiteral("2023.03.31"));
        f->findChild<QRadioButton*>(QStringLiteral("ATASK_TIP_0"))->click();
        f->okButton()->click();
    });
    start("TAB_ANAL");
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), 1);
    // The whole month was confirmed, so both employees must appear, and the event of the 9th with
    // its date.
    for (const char* s : {"DARBO LAIKO ŽINIARAŠČIO ANALIZĖ", "(Detali)", "Aaaitis Testas", "Bbbaitis Testas", "2023.03.09"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();

    testing_support::readPreview(dir.filePath(QStringLiteral("detalizacija.pdf")), &text, &previews);
    onModal<fm::FormWindow>([&](fm::FormWindow* f) {
        EXPECT_EQ(f->objectName(), QStringLiteral("TAB_DET_F"));
        EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("IKI"))->text(), QStringLiteral("2023.03.31"));
        // Moves the start past the event of the 9th and leaves the end at the 31st, so 902's 1.45
        // stays in the report and 901 drops out.
        type(f, "NUO", QStringLiteral("2023.03.15"));
        f->okButton()->click();
    });
    start("TAB_DET_R");
    // The counter runs on from the first report, so 2 means one more preview.
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), 1);
    for (const char* s : {"Darbo laiko detalizacija", "Bbbaitis Testas", "1.45"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Aaaitis Testas")));  // before the period

    // Cancelled: nothing printed, the answer "cancelled".
    QTimer* unmet = testing_support::readPreview(dir.filePath(QStringLiteral("ne.pdf")), &text, &previews);
    for (const char* name : {"TAB_ANAL", "TAB_DET_R"}) {
        onModal<fm::FormWindow>([](fm::FormWindow* f) { f->cancelButton()->click(); });
        start(name);
        EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_CANCELLED) << name;
    }
    // No preview came to use this reader up, and it points at `text` and `previews`, which end
    // with the test.
    delete unmet;
    EXPECT_EQ(previews, 2);
}

// Runs each test above once per backend. Both runs may share one process and with it the
// program-wide state, so a test must not count on a fresh `hr::state()`.
INSTANTIATE_TEST_SUITE_P(Backends, SheetPrintWindows, ::testing::Values(st::Backend::SQLite, st::Backend::PostgreSQL));

}  // namespace
