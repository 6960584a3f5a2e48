// The employee lists' windows as widgets under the offscreen platform, on
// both backends: the configurable list's parameter window and its checks,
// the period windows and the average headcount's date, the children's,
// education and expiry windows and the birthdays' months, the full list's
// order window, the progress window's "Cancel", a cancelled window that
// opens nothing, and a run that keeps its parameters while another window
// changes them.
#include "company.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/core/state.h"
#include "hr/reports/ata05.h"
#include "hr/reports/windows.h"
#include "hr/timesheets/report_windows.h"
#include "hr/vacations/report_windows.h"
#include "modal.h"
#include "report/export.h"
#include "report/progress_window.h"
#include "support/preview_text.h"
#include "support/recording_host.h"
#include "tables/absence.h"
#include "ui/procedures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

using emp_test::day;
using forms_test::onModal;

namespace {

using namespace hr::reports;

// A window here is modal: the call that opens it returns only once it is closed. Each test
// therefore hands onModal() what to do in the window before making that call, and looks at the
// results after it. The messages a window shows are collected by the presenter and read through
// lastMessage().
class ReportWindows : public emp_test::Company {
protected:
    // Null when the window has no line edit of that name.
    QLineEdit* edit(fm::FormWindow* w, const char* name) { return w->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    // The tab that holds the control shown, as the user would have it.
    static void showTabOf(QWidget* control) {
        // Qt puts a tab's page inside a stacked widget, which itself is a child of the QTabWidget,
        // so the tab widget is two parents above the page. The climb tries that at each level, and
        // indexOf() confirms that w is a page. A control on no tab leaves the loop with nothing
        // changed.
        for (QWidget* w = control; w && w->parentWidget(); w = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()); tabs && tabs->indexOf(w) >= 0) {
                tabs->setCurrentWidget(w);
                return;
            }
    }
    // Empty until the first message. A message stays the last one until another comes, so a check
    // of it belongs right after the step that should raise it.
    QString lastMessage() const { return presenter.timers.empty() ? QString() : presenter.timers.back().heading; }
    // Types the text and presses "Tęsti": the window stays with the
    // message and the focus in the field.
    void refused(fm::FormWindow* w, const char* name, const QString& text, const char* message) {
        QLineEdit* e = edit(w, name);
        ASSERT_NE(e, nullptr) << name;
        showTabOf(e);
        // The old text is put back at the end, so one refused value doesn't stand in the way of
        // the next check in the same window.
        const QString before = e->text();
        e->setText(text);
        w->okButton()->click();
        EXPECT_TRUE(w->isVisible()) << name;
        EXPECT_EQ(lastMessage(), QString::fromLatin1(message)) << name;
        EXPECT_TRUE(e->hasFocus() || QApplication::focusWidget() == e || e->text() == text) << name;
        e->setText(before);
        // setText() only changes what the line edit shows; accept() takes the restored text as the
        // field's value, as leaving the field does.
        w->accept(e);
    }
    // Types the text and leaves the field.
    void put(fm::FormWindow* w, const char* name, const QString& text) {
        QLineEdit* e = edit(w, name);
        showTabOf(e);
        e->setText(text);
        // accept() is also true for a value the window only warns about, so a test can put() such
        // a value and then look at lastMessage().
        EXPECT_TRUE(w->accept(e)) << name;
    }
    rpt::ReportSession session{{QStringLiteral("UAB Bandymas")}};
};

}  // namespace

TEST_P(ReportWindows, TheListsParameterWindowChecksItsCodesAndDatesAndKeepsWhatWasConfirmed) {
    // The stored parameters differ from what the window should open with. The contract and its end
    // date are set so that their reset can be seen, the group and the order so that it can be seen
    // they are kept.
    A05Params kept;
    kept.collectiveGroup = QStringLiteral("G1");
    kept.order = 2;
    kept.contract = 1;
    kept.contractEnd = day(2024, 12, 31);
    kept.store();
    int seen = 0;
    onModal<fm::FormWindow>(
        [&](fm::FormWindow* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Darbuotojų sąrašo parametrai"));
            // The start reset the period to today and the contract, not the
            // collective group or the order.
            EXPECT_EQ(edit(w, "A05_DIRBO")->text(), QStringLiteral("2024.06.01"));
            EXPECT_EQ(edit(w, "A05_KKL_GRUPE")->text(), QStringLiteral("G1"));
            EXPECT_EQ(w->findChild<QComboBox*>(QStringLiteral("A05_RUSTVRK"))->currentData().toString(), QStringLiteral("2"));
            EXPECT_TRUE(edit(w, "A05_SUTD")->text().isEmpty());
            EXPECT_FALSE(edit(w, "A05_SUTD")->isEnabled());
            // A code that no unit has.
            refused(w, "A05_ST", QStringLiteral("99"), "Klaida # 2008");
            // A day after today, which is 1 June 2024 in these tests.
            refused(w, "A05_PN1", QStringLiteral("2024.07.01"), "Klaida # 4002");
            // The start has to be accepted first, since the end is refused for coming before it:
            // 1980 against 1990. It is emptied again afterwards so that it doesn't narrow the list
            // that is confirmed.
            put(w, "A05_GMD1", QStringLiteral("1990.01.01"));
            refused(w, "A05_GMD2", QStringLiteral("1980.01.01"), "Klaida # 4009");
            put(w, "A05_GMD1", QString());
            // The start of this period is today, 1 June, set when the window opened, so 1 May
            // comes before it.
            refused(w, "A05_DIRBO_IKI", QStringLiteral("2024.05.01"), "Klaida # 5005");
            // The same end date gets two different messages. With A05_SIRGO empty there is no
            // start to go with it and the message is 5019; once the start is 10 May, 1 May comes
            // before it and the message is 5005.
            refused(w, "A05_SIRGO_IKI", QStringLiteral("2024.05.01"), "Klaida # 5019");
            put(w, "A05_SIRGO", QStringLiteral("2024.05.10"));
            refused(w, "A05_SIRGO_IKI", QStringLiteral("2024.05.01"), "Klaida # 5005");
            put(w, "A05_SIRGO", QString());
            // A code the list lacks, as it is typed, opens its picker; a
            // cancelled picker keeps the focus on the code.
            int picked = 0;
            // The picker opens while accept() is running, so what closes it is set up beforehand.
            // picked counts how many times it opened.
            onModal<fm::BrowseWindow>([&](fm::BrowseWindow* b) { b->doClose(); }, &picked);
            edit(w, "A05_KKL")->setText(QStringLiteral("77"));
            // accept() is called directly because put() expects it to succeed, and here the
            // cancelled picker makes it fail.
            EXPECT_FALSE(w->accept(edit(w, "A05_KKL")));
            EXPECT_EQ(picked, 1);
            put(w, "A05_KKL", QString());
            // "Terminuota", its date, then "Neterminuota" clears it.
            auto* contract = w->findChild<QComboBox*>(QStringLiteral("A05_SUT"));
            contract->setCurrentIndex(contract->findData(QStringLiteral("1")));
            // Qt sends activated() only when the user picks an item, not when the index is set by
            // code, so the test sends it for the window to enable or clear the date.
            emit contract->activated(contract->currentIndex());
            EXPECT_TRUE(edit(w, "A05_SUTD")->isEnabled());
            put(w, "A05_SUTD", QStringLiteral("2024.09.30"));
            contract->setCurrentIndex(contract->findData(QStringLiteral("2")));
            emit contract->activated(contract->currentIndex());
            EXPECT_TRUE(edit(w, "A05_SUTD")->text().isEmpty());
            EXPECT_FALSE(edit(w, "A05_SUTD")->isEnabled());
            put(w, "A05_ST", QStringLiteral("2"));
            put(w, "PAR_FRAG", QStringLiteral("Direk"));
            showTabOf(edit(w, "A05_ST"));
            w->okButton()->click();
            // A window left open would keep A05_R_S() from returning and the test would hang. It
            // is recorded as a failure with the last message, then cancelled.
            if (w->isVisible()) {
                ADD_FAILURE() << "the window stayed open: " << lastMessage().toStdString();
                w->cancelButton()->click();
            }
        },
        &seen);
    // False means the window was confirmed; the next test gets true from a cancelled one.
    EXPECT_FALSE(A05_R_S(*ctx));
    EXPECT_EQ(seen, 1);
    // Read back from the stored parameters: what was typed is there, the contract's end is 0
    // because the date was cleared, and the order is the 2 set before the window opened.
    const A05Params p = A05Params::current();
    EXPECT_EQ(p.unit, 2);
    EXPECT_EQ(p.fragment, QStringLiteral("Direk"));
    EXPECT_EQ(p.contract, 2);
    EXPECT_EQ(p.contractEnd, 0);
    EXPECT_EQ(p.order, 2);
    EXPECT_EQ(p.workedFrom, day(2024, 6, 1));
}

TEST_P(ReportWindows, ACancelledWindowOpensNoTableAndARunKeepsItsParameters) {
    onModal<fm::FormWindow>([](fm::FormWindow* w) { w->cancelButton()->click(); });
    EXPECT_TRUE(A05_R_S(*ctx));
    // Checked right after the cancelled window, before anything else in the test could open these
    // tables.
    EXPECT_FALSE(ctx->table<db::BIULDAT>().isOpen());
    EXPECT_FALSE(ctx->table<db::PASKYR>().isOpen());
    onModal<fm::FormWindow>([](fm::FormWindow* w) { w->cancelButton()->click(); });
    // The window procedures take their request from this value, so it is set again before each
    // such call.
    fm::GLOBALREQUEST(*ctx) = fm::R_CHANGE;
    EXPECT_EQ(LAIK1_F(*ctx), fm::RS_CANCELLED);

    // Another window changes the parameters while the run goes on: the
    // run prints what it copied.
    A05Params p;
    p.workedFrom = p.workedTo = day(2024, 6, 1);
    p.fragment = QStringLiteral("Direktor");
    p.store();
    // The run calls progress() once it has its parameters, which makes it the moment to play the
    // other window.
    struct Busy : RecordingHost {
        std::function<void()> meanwhile;
        bool progress(rpt::Batches& b) override {
            // The stored parameters are changed before the base class goes through the batches. A
            // run that read them again from here on would look for "Niekas" and the employee
            // expected below would not be printed.
            meanwhile();
            return RecordingHost::progress(b);
        }
    } h;
    h.meanwhile = [] {
        A05Params other = A05Params::current();
        other.fragment = QStringLiteral("Niekas");
        other.store();
    };
    EXPECT_EQ(ATA05_R(*ctx, h, session, A05Params::current()).response, 1);
    // ASSERT, because the next line takes the first preview.
    ASSERT_EQ(h.previews.size(), 1u);
    EXPECT_TRUE(h.previews[0].texts(0).contains(QStringLiteral("Adomaitis Jonas")));
    // The other window's value is still stored, so the run didn't write its own copy back.
    EXPECT_EQ(A05Params::current().fragment, QStringLiteral("Niekas"));
}

// A period is one value for every window that binds it: what the group
// sheets' "Laikotarpis" leaves is what the employee lists' period window
// opens with, what that one leaves the vacation schedules' window opens
// with, and round to the first again.
TEST_P(ReportWindows, APeriodSetInOneWindowIsTheOneAnotherOpensWith) {
    struct Step {
        const char* name;
        std::function<int()> open;
        const char *from, *to;  // typed in before "Tęsti"
    } steps[] = {
        {"TABGRUP_R_F", [&] { return hr::TABGRUP_R_F(*ctx); }, "2024.02.01", "2024.02.29"},
        {"LAIK_F",
         [&] {
             // Set inside the lambda, so that it is done right before this window opens and not
             // when the table of steps is built.
             fm::GLOBALREQUEST(*ctx) = fm::R_CHANGE;
             return LAIK_F(*ctx, false);
         },
         "2024.03.04", "2024.04.05"},
        {"LAIK_F2", [&] { return hr::vac::LAIK_F2(*ctx); }, "2023.11.01", "2023.12.31"},
        {"TABGRUP_R_F", [&] { return hr::TABGRUP_R_F(*ctx); }, "2024.02.01", "2024.02.29"},
    };
    // Null in the first step, where no window has left a period yet, so what that window opens
    // with is not compared.
    const Step* before = nullptr;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        int seen = 0;
        onModal<fm::FormWindow>(
            [&](fm::FormWindow* w) {
                EXPECT_EQ(w->objectName(), QString::fromLatin1(s.name));
                QLineEdit *from = edit(w, "LAIK_PR"), *to = edit(w, "LAIK_PAB");
                ASSERT_TRUE(from && to);
                // In the fourth step this expects 2023.11.01 to 2023.12.31, left by LAIK_F2, in
                // the window that began the round with February.
                if (before) {
                    EXPECT_EQ(from->text(), QString::fromLatin1(before->from));
                    EXPECT_EQ(to->text(), QString::fromLatin1(before->to));
                }
                from->setText(QString::fromLatin1(s.from));
                to->setText(QString::fromLatin1(s.to));
                w->okButton()->click();
            },
            &seen);
        EXPECT_EQ(s.open(), fm::RS_COMPLETED);
        EXPECT_EQ(seen, 1);
        // The loop goes by reference, so this points into the steps array and stays valid in the
        // next round.
        before = &s;
    }
}

TEST_P(ReportWindows, ThePeriodWindowsCheckTheirDates) {
    // The period starts as one known day, 1 June, so that the end of 1 May tried below comes
    // before its start.
    hr::state().LAIK_PR = day(2024, 6, 1);
    hr::state().LAIK_PAB = day(2024, 6, 1);
    int seen = 0;
    onModal<fm::FormWindow>(
        [&](fm::FormWindow* w) {
            EXPECT_EQ(w->objectName(), QStringLiteral("LAIK_F"));
            EXPECT_NE(w->findChild<QWidget*>(QStringLiteral("RUS_POZ")), nullptr);
            refused(w, "LAIK_PR", QString(), "Klaida # 1009");
            refused(w, "LAIK_PAB", QStringLiteral("2024.05.01"), "Klaida # 4009");
            edit(w, "LAIK_PR")->setText(QStringLiteral("2024.01.01"));
            edit(w, "LAIK_PAB")->setText(QStringLiteral("2024.01.31"));
            // The button is found as a plain widget and checked through its property, so the test
            // doesn't depend on its class. The number at the end of its name is the value that
            // RUS_POZ has after the window.
            w->findChild<QWidget*>(QStringLiteral("RUS_POZ_1"))->setProperty("checked", true);
            w->okButton()->click();
        },
        &seen);
    fm::GLOBALREQUEST(*ctx) = fm::R_CHANGE;
    EXPECT_EQ(LAIK_F(*ctx, false), fm::RS_COMPLETED);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(hr::state().LAIK_PR, day(2024, 1, 1));
    EXPECT_EQ(hr::state().LAIK_PAB, day(2024, 1, 31));
    EXPECT_EQ(hr::state().RUS_POZ, 1);

    // The notices' window takes an end after today without comparing it.
    onModal<fm::FormWindow>([&](fm::FormWindow* w) {
        // The start is 1 August. An end of 1 May is not after today, so it is compared and
        // refused; 1 July is after today, so it passes although it comes before the start.
        edit(w, "LAIK_PR")->setText(QStringLiteral("2024.08.01"));
        refused(w, "LAIK_PAB", QStringLiteral("2024.05.01"), "Klaida # 4009");
        edit(w, "LAIK_PAB")->setText(QStringLiteral("2024.07.01"));
        w->okButton()->click();
    });
    fm::GLOBALREQUEST(*ctx) = fm::R_CHANGE;
    EXPECT_EQ(LAIK1_F(*ctx), fm::RS_COMPLETED);
    // The date window offers today whatever was chosen before.
    onModal<fm::FormWindow>([&](fm::FormWindow* w) {
        // The window before this one was confirmed with 1 July as the end, and that is not what is
        // offered.
        EXPECT_EQ(edit(w, "LAIK_PAB")->text(), QStringLiteral("2024.06.01"));
        w->okButton()->click();
    });
    fm::GLOBALREQUEST(*ctx) = fm::R_CHANGE;
    EXPECT_EQ(LAIK_F5(*ctx), fm::RS_COMPLETED);
    // The average headcount's date: an empty one is refused.
    hr::state().MIN_DATA = day(2024, 6, 1);
    onModal<fm::FormWindow>([&](fm::FormWindow* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("DARB_SK_F"));
        refused(w, "MIN_DATA", QString(), "Klaida # 1009");
        edit(w, "MIN_DATA")->setText(QStringLiteral("2018.05.31"));
        w->okButton()->click();
    });
    fm::GLOBALREQUEST(*ctx) = fm::R_CHANGE;
    EXPECT_EQ(DARB_SK_F(*ctx), fm::RS_COMPLETED);
    EXPECT_EQ(hr::state().MIN_DATA, day(2018, 5, 31));
}

TEST_P(ReportWindows, TheOrderWindowMovesAndFlipsItsFieldsAndThePhoneListsProgressSaysCancel) {
    // The second argument is called with the dialog and plays the user in it, so no onModal() is
    // needed here.
    const std::optional<ListOrder> o = DARB_R_ORDER(nullptr, [](QDialog& d) {
        auto* list = d.findChild<QListWidget*>(QStringLiteral("SORT_LIST"));
        list->setCurrentRow(1);
        // UP takes the second field to the top and the selection goes with it, so FLIP turns the
        // sign of that same field. The list +PVT, +TN becomes -TN, +PVT, which is the order
        // checked below.
        d.findChild<QPushButton*>(QStringLiteral("UP"))->click();
        d.findChild<QPushButton*>(QStringLiteral("FLIP"))->click();
        EXPECT_TRUE(list->item(0)->text().startsWith(QStringLiteral("-")));
        d.accept();
    });
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->text().startsWith(QStringLiteral("-ZM0:TN,+ZM0:PVT")));
    // A rejected dialog gives an empty optional, which is how a caller tells it from an order that
    // was confirmed.
    EXPECT_FALSE(DARB_R_ORDER(nullptr, [](QDialog& d) { d.reject(); }));

    // The phone list needs an employee with a number to print.
    auto& a = open<db::PAPILD>();
    a.clear();
    a.rec.TN = 1;
    a.rec.MBTEL = QStringLiteral("861111111");
    ASSERT_TRUE(a.add());
    // RecordingHost is not used here because the text to check is on the real progress window.
    // This host runs that window and answers the preview itself, so nothing waits for a user.
    struct Shown : rpt::Host {
        QString cancel;
        bool progress(rpt::Batches& b) override {
            rpt::ProgressWindow w;
            // The button is read during the run, since the window is gone when progress() returns.
            w.afterCycle = [this](rpt::ProgressWindow& pw) { cancel = pw.cancelButton()->text(); };
            return w.run(b);
        }
        int preview(const rpt::Document&, rpt::PrintOptions&, const QString&) override { return 2; }
        void print(const rpt::Document&, const std::vector<int>&) override {}
    } h;
    EXPECT_EQ(DARB_TEL_R(*ctx, h, session, 0).response, 1);
    EXPECT_EQ(h.cancel, QStringLiteral("Cancel"));
}

TEST_P(ReportWindows, TheChildrenEducationAndExpiryWindowsKeepWhatWasConfirmed) {
    // These are both the values the windows open with and the places where a confirmed window
    // writes its answer.
    int count = 0, age = 300;
    int32_t date = day(2024, 6, 1);
    onModal<fm::FormWindow>([&](fm::FormWindow* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Vaikai iki 12 metų"));
        w->findChild<QWidget*>(QStringLiteral("VAIK_POZ_1"))->setProperty("checked", true);
        put(w, "DAT", QStringLiteral("2026.03.09"));
        w->okButton()->click();
    });
    fm::GLOBALREQUEST(*ctx) = fm::R_CHANGE;
    EXPECT_EQ(VAIKAI12_F(*ctx, count, date), fm::RS_COMPLETED);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(date, day(2026, 3, 9));
    // Cancelled: the caller's values stay.
    onModal<fm::FormWindow>([&](fm::FormWindow* w) {
        // Both fields are changed before "Cancel", so that a value written back too early would
        // show in the checks below.
        w->findChild<QWidget*>(QStringLiteral("VAIK_POZ_2"))->setProperty("checked", true);
        put(w, "DAT", QStringLiteral("2020.01.01"));
        w->cancelButton()->click();
    });
    fm::GLOBALREQUEST(*ctx) = fm::R_CHANGE;
    EXPECT_EQ(VAIKAI12_F(*ctx, count, date), fm::RS_CANCELLED);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(date, day(2026, 3, 9));
    // The age is one byte: 300 shows and goes back as 44.
    for (const char* typed : {"", "300"}) {
        onModal<fm::FormWindow>([&](fm::FormWindow* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Vaikai"));
            // In the first round the field is left as it opened, to see that 300 is shown as 300 -
            // 256 = 44. In the second, 300 is typed and cut the same way. Both rounds have to
            // return 44.
            if (*typed == 0) EXPECT_EQ(edit(w, "AMZIUS")->text(), QStringLiteral("44"));
            else put(w, "AMZIUS", QString::fromLatin1(typed));
            w->okButton()->click();
        });
        // The round before has written 44 here, so the age is set to 300 again.
        age = 300;
        fm::GLOBALREQUEST(*ctx) = fm::R_CHANGE;
        EXPECT_EQ(VAIKAI14_F(*ctx, age, date), fm::RS_COMPLETED);
        EXPECT_EQ(age, 44) << typed;
    }

    // The levels in their order of display, each with its own value.
    onModal<fm::FormWindow>([&](fm::FormWindow* w) {
        EXPECT_EQ(w->cancelButton()->text(), QStringLiteral("&Atsisakyti"));
        // The fourth button on the window stands for the value 3, as checked after it closes: the
        // number in a button's name is its place, not its value.
        auto* vidurinis = qobject_cast<QAbstractButton*>(w->findChild<QWidget*>(QStringLiteral("ISSILAV_POZ_4")));
        ASSERT_NE(vidurinis, nullptr);
        EXPECT_EQ(vidurinis->text(), QStringLiteral("Vidurinis"));
        vidurinis->setChecked(true);
        w->okButton()->click();
    });
    fm::GLOBALREQUEST(*ctx) = fm::R_CHANGE;
    EXPECT_EQ(ISSILAV_F(*ctx), fm::RS_COMPLETED);
    EXPECT_EQ(hr::state().ISSILAV_POZ, 3);

    // An empty start of the probations is warned about and kept.
    hr::state().DATA = day(2024, 6, 1);
    hr::state().DATA1 = day(2024, 6, 30);
    onModal<fm::FormWindow>([&](fm::FormWindow* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Bandomasis laikotarpis"));
        put(w, "DATA", QString());
        EXPECT_EQ(lastMessage(), QStringLiteral("Klaida # 1009"));
        EXPECT_TRUE(edit(w, "DATA")->text().isEmpty());
        w->okButton()->click();
        EXPECT_FALSE(w->isVisible());
    });
    fm::GLOBALREQUEST(*ctx) = fm::R_CHANGE;
    EXPECT_EQ(BAND_LAIK_F(*ctx), fm::RS_COMPLETED);
    // An empty date is stored as 0.
    EXPECT_EQ(hr::state().DATA, 0);
    EXPECT_EQ(hr::state().DATA1, day(2024, 6, 30));
    // The other expiries' period is not checked at all.
    const size_t messages = presenter.timers.size();
    onModal<fm::FormWindow>([&](fm::FormWindow* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("LAIK_F6"));
        // A start after today, and then an empty end. Other windows answer such dates with a
        // message; here the count of messages taken before the window opened must stay the same.
        put(w, "LAIK_PR", QStringLiteral("2024.07.01"));
        put(w, "LAIK_PAB", QString());
        w->okButton()->click();
    });
    fm::GLOBALREQUEST(*ctx) = fm::R_CHANGE;
    EXPECT_EQ(LAIK_F6(*ctx), fm::RS_COMPLETED);
    EXPECT_EQ(presenter.timers.size(), messages);
    EXPECT_EQ(hr::state().LAIK_PR, day(2024, 7, 1));
    EXPECT_EQ(hr::state().LAIK_PAB, 0);
}

TEST_P(ReportWindows, TheBirthdaysMonthsRollIntoTheYearBeforeAndAfter) {
    BirthdayChoice c{2024, 6, 2024, 6};
    onModal<fm::FormWindow>([&](fm::FormWindow* w) {
        // The month rolls when the field is left, before "Tęsti", and takes its own year along: 0
        // becomes month 12 of 2023, and 13 below becomes month 01 of 2025. The start and the end
        // roll separately.
        put(w, "MEN_PRAD", QStringLiteral("0"));
        EXPECT_EQ(edit(w, "MEN_PRAD")->text(), QStringLiteral("12"));
        EXPECT_EQ(edit(w, "MET_PRAD")->text(), QStringLiteral("2023"));
        put(w, "MEN_PAB", QStringLiteral("13"));
        EXPECT_EQ(edit(w, "MEN_PAB")->text(), QStringLiteral("01"));
        EXPECT_EQ(edit(w, "MET_PAB")->text(), QStringLiteral("2025"));
        w->findChild<QCheckBox*>(QStringLiteral("TIPAS"))->setChecked(true);
        w->okButton()->click();
    });
    fm::GLOBALREQUEST(*ctx) = fm::R_CHANGE;
    EXPECT_EQ(GIMT(*ctx, c), fm::RS_COMPLETED);
    EXPECT_EQ(c.firstYear, 2023);
    EXPECT_EQ(c.firstMonth, 12);
    EXPECT_EQ(c.lastYear, 2025);
    EXPECT_EQ(c.lastMonth, 1);
    EXPECT_TRUE(c.jubileesOnly);
}

// A cancelled window: no report, no export file.
TEST_P(ReportWindows, ACancelledWindowOfTheNewListsPrintsAndExportsNothing) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("export.csv"));
    // The sinks and the settings are shared by the whole program. These functions do nothing, and
    // the folder is a temporary one that goes away with the test.
    rpt::setExportSinks({[](const QString&) {}, [](const QString&, const QString&) {}, dir.path()});
    // The export is pointed at a file that doesn't exist yet, so the check in the loop can tell
    // whether a start has written it.
    rpt::setExportSettings({3, QLatin1Char(';'), 1, file});
    // Two functions serve two lists each, and their flag picks which: true for VAIKAI12_R and
    // SUT_TERM_R, false for VAIKAI14_R and DARBING_R.
    const std::vector<std::pair<const char*, std::function<void()>>> starts{
        {"VAIKAI12_R", [&] { startYoungChildren(*ctx, true, nullptr); }},
        {"VAIKAI14_R", [&] { startYoungChildren(*ctx, false, nullptr); }},
        {"ZMIHI_R", [&] { startEducation(*ctx, nullptr); }},
        {"BAND_LAIK_R", [&] { startProbations(*ctx, nullptr); }},
        {"SUT_TERM_R", [&] { startExpiries(*ctx, true, nullptr); }},
        {"DARBING_R", [&] { startExpiries(*ctx, false, nullptr); }},
    };
    for (const auto& [name, start] : starts) {
        int seen = 0;
        onModal<fm::FormWindow>([](fm::FormWindow* w) { w->cancelButton()->click(); }, &seen);
        start();
        // Without this, a start that opened no window at all could pass for a cancelled one,
        // because the response may still be that of the list before it.
        EXPECT_EQ(seen, 1) << name;
        EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_CANCELLED) << name;
        EXPECT_FALSE(QFile::exists(file)) << name;
        EXPECT_FALSE(rpt::exportOpen()) << name;
    }
    // Put back to empty, so that the tests after this one don't export to a folder that has been
    // removed.
    rpt::setExportSettings({});
    rpt::setExportSinks({});
}

// The menu's children list and military notice of the dismissed, as a
// clerk starts them: the period window's dates (a date after today or an
// end before the start only warned about) are what the preview lists.
TEST_P(ReportWindows, TheChildrenAndTheDismissedsMilitaryListsPrintThePeriodTheirWindowsChose) {
    // The procedures have to be registered before start() can find them by the names used below.
    registerReportProcedures(ui::procedures());
    QTemporaryDir dir;
    rpt::setExportSinks({[](const QString&) {}, [](const QString&, const QString&) {}, dir.path()});
    // A destructor puts the sinks back even when a failed ASSERT leaves the test early. It is
    // declared after dir and so runs before the folder is removed.
    struct Reset {
        ~Reset() { rpt::setExportSinks({}); }
    } reset;
    auto& f = open<db::SEIMA>();
    int nr = 0;
    // One child on each side of the period chosen below, 2012 to 2020: born in 2010 and so left
    // out, and born in 2015 and so listed.
    for (auto [name, relation, born] :
         {std::tuple{"Adomaitis Lukas", "3", day(2010, 1, 1)}, std::tuple{"Adomaitytė Rūta", "4", day(2015, 6, 1)}}) {
        f.clear();
        f.rec.TN = 1;
        f.rec.SN = QString::fromUtf8(name);
        f.rec.GR = relation;
        f.rec.GM = born;
        f.rec.NR = ++nr;
        ASSERT_TRUE(f.add());
    }
    f.close();
    QString text;
    int previews = 0;
    // Set up before the start, because the preview opens while start() is running. It fills text
    // and adds to previews, which is never set back: 1 after this list, 2 after the notice.
    testing_support::readPreview(dir.filePath(QStringLiteral("vaikai.pdf")), &text, &previews);
    onModal<fm::FormWindow>([&](fm::FormWindow* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("MAS20_F"));
        EXPECT_TRUE(edit(w, "LAIK_PR")->text().isEmpty());
        // put() expects each value to be accepted, so these steps show that the two messages are
        // only warnings. Each wrong date is then typed over, and the period confirmed is a proper
        // one.
        put(w, "LAIK_PR", QStringLiteral("2030.01.01"));
        EXPECT_EQ(lastMessage(), QStringLiteral("Klaida # 4002"));
        put(w, "LAIK_PR", QStringLiteral("2012.01.01"));
        put(w, "LAIK_PAB", QStringLiteral("2011.01.01"));
        EXPECT_EQ(lastMessage(), QStringLiteral("Klaida # 4009"));
        put(w, "LAIK_PAB", QStringLiteral("2020.12.31"));
        w->okButton()->click();
    });
    // Started by its name, as from the menu: the window and then the preview are over when the
    // call returns.
    ui::procedures().start(*ctx, QStringLiteral("MAS20_R"));
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(hr::state().LAIK_PR, day(2012, 1, 1));
    for (const char* s : {"DARBUOTOJŲ VAIKŲ SĄRAŠAS", "Adomaitis Jonas", "Adomaitytė Rūta", "2015-06-01"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Adomaitis Lukas")));  // born before the period

    auto& a = open<db::ARMIJA>();
    // Both employees get a military record, so what keeps the seventh out of the notice is that he
    // still works and not that he has no record.
    for (auto [tn, doc] : {std::pair{2, 4411}, std::pair{7, 4477}}) {
        a.clear();
        a.rec.TN = int16_t(tn);
        a.rec.DOKNR = doc;
        ASSERT_TRUE(a.add());
    }
    a.close();
    testing_support::readPreview(dir.filePath(QStringLiteral("atleisti.pdf")), &text, &previews);
    onModal<fm::FormWindow>([&](fm::FormWindow* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("LAIK1_F"));
        // The whole of 2023. The first day comes back in the heading of the notice, typed with
        // dots and printed with dashes.
        put(w, "LAIK_PR", QStringLiteral("2023.01.01"));
        put(w, "LAIK_PAB", QStringLiteral("2023.12.31"));
        w->okButton()->click();
    });
    ui::procedures().start(*ctx, QStringLiteral("ATA16_R"));
    EXPECT_EQ(previews, 2);
    for (const char* s : {"PRANEŠIMAS", "atleisti iš darbo nuo: 2023-01-01", "Baranauskienė Ona", "4411"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Gintalas Kazys")));  // still working
    // Cancelled: no notice.
    QTimer* unmet = testing_support::readPreview(dir.filePath(QStringLiteral("ne.pdf")), &text, &previews);
    // text still holds the notice printed before, so after this cancelled window only the count of
    // previews can show that nothing new was printed.
    onModal<fm::FormWindow>([](fm::FormWindow* w) { w->cancelButton()->click(); });
    ui::procedures().start(*ctx, QStringLiteral("ATA16_R"));
    // No preview came to end this wait. The timer holds pointers to text and previews, which go
    // away with the test, so it is deleted here.
    delete unmet;
    EXPECT_EQ(previews, 2);
}

INSTANTIATE_TEST_SUITE_P(Backends, ReportWindows, ::testing::Values(st::Backend::SQLite, st::Backend::PostgreSQL));
