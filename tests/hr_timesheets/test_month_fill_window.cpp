// The automatic filling's window as a widget under the offscreen platform:
// its fields by scope, the schedule checks, a run from it with the setting
// kept, and a user who may not fill.
#include "../forms/modal.h"
#include "dialogs/mem.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "hr/timesheets/monthly_windows.h"
#include "month_fixture.h"
#include "report/output.h"
#include "support/window_lookup.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace month_test;
using forms_test::onModal;

// Drives the fill window end to end by calling hr::TAB_NEW_F with a modal handler already
// registered, because the call does not return until the window closes. The handler works the
// widgets inside that call, while the test body afterwards checks the global response, the stored
// sheets and the ini setting. Messages raised on the way collect in the seam, which both sides
// share. The fixture supplies two employees in different units and three schedules that differ in
// scope or month.
class FillWindow : public Months {
protected:
    static constexpr int Y = 2024, M = 5;
    void SetUp() override {
        Months::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // checked again here before any rows are added.
        if (IsSkipped() || HasFatalFailure()) return;
        schedule(1, 0, Y, M, 0, "8.00");
        schedule(2, 1, Y, M, 10, "7.00");
        schedule(3, 0, Y, M + 1, 0, "8.00");  // next month's
        employee(1, "Adomaitis Jonas", 10, 10);
        employee(2, "Baranauskas Petras", 20, 20);
    }
    // setText alone does not count as finished user editing, so accept passes the field to the
    // form, which triggers its checks. A failed assertion here leaves only this helper, not the
    // test.
    static void type(fm::FormWindow* f, const QString& name, const QString& text) {
        auto* e = f->findChild<QLineEdit*>(name);
        ASSERT_TRUE(e) << name.toStdString();
        e->setText(text);
        f->accept(e);
    }
    // Finds the control through the record member it is bound to; a field with no control counts
    // as off.
    template <typename M>
    static bool on(fm::FormWindow* f, M db::DTABEL_Rec::*m) {
        QWidget* c = f->control(m);
        return c && c->isEnabled();
    }
    // Searches every message still held, not just the last, so clear the list before expecting the
    // same text a second time.
    bool shown(const QString& text) const {
        for (const auto& m : seam.shown)
            if (m.text.contains(text)) return true;
        return false;
    }
    QString setting() {
        return rpt::readIni(ctx->store().path(QStringLiteral(".\\vistral.ini")), QStringLiteral("Tabeliai"),
                            QStringLiteral("pad_par"));
    }
};

TEST_P(FillWindow, FieldsChecksAndARun) {
    int seen = 0;
    onModal<fm::FormWindow>(
        [this](fm::FormWindow* f) {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Dėmesio"));
            EXPECT_TRUE(f->okButton()->isDefault());
            EXPECT_LE(f->sizeHint().width(), 1366);
            EXPECT_LE(f->sizeHint().height(), 700);
            auto* months = window_test::named(f, QStringLiteral("MENUO"));
            ASSERT_TRUE(months);
            auto* monthText = qobject_cast<QLabel*>(months);
            ASSERT_TRUE(monthText);
            EXPECT_TRUE(monthText->text().contains(QStringLiteral("gegužės")));
            // The company's scope: the unit, not the collective, position or duties.
            EXPECT_TRUE(on(f, &db::DTABEL_Rec::ST));
            EXPECT_FALSE(on(f, &db::DTABEL_Rec::KL));
            EXPECT_FALSE(on(f, &db::DTABEL_Rec::ETAT_NR));
            EXPECT_FALSE(on(f, &db::DTABEL_Rec::PAR));
            auto* scopes = f->findChild<QGroupBox*>(QStringLiteral("KAM_"));
            ASSERT_TRUE(scopes);
            const auto radios = scopes->findChildren<QRadioButton*>();
            ASSERT_EQ(radios.size(), 4);
            EXPECT_TRUE(radios[0]->isChecked());
            // Index 3 swaps the unit for the collective, index 2 opens all four fields, and index
            // 0 returns to the company's scope, which the schedule checks below rely on.
            radios[3]->click();
            EXPECT_TRUE(on(f, &db::DTABEL_Rec::KL));
            EXPECT_FALSE(on(f, &db::DTABEL_Rec::ST));
            radios[2]->click();
            EXPECT_TRUE(on(f, &db::DTABEL_Rec::ETAT_NR) && on(f, &db::DTABEL_Rec::PAR) && on(f, &db::DTABEL_Rec::KL) &&
                        on(f, &db::DTABEL_Rec::ST));
            radios[0]->click();
            // Schedules: one that does not exist, one of another scope, the company's.
            type(f, QStringLiteral("DGRNN"), QStringLiteral("99"));
            EXPECT_TRUE(shown(QStringLiteral("Nurodyto darbo grafiko nėra.")));
            type(f, QStringLiteral("DGRNN"), QStringLiteral("2"));
            EXPECT_TRUE(shown(QStringLiteral("Nurodytas NETINKAMAS darbo grafikas.")));
            EXPECT_EQ(seam.shown.back().caption, QStringLiteral("Dėmesio!"));
            // Schedule 3 must raise the same text as schedule 2; without clearing, the earlier
            // message would satisfy the next check.
            seam.shown.clear();
            type(f, QStringLiteral("DGRNN"), QStringLiteral("3"));
            EXPECT_TRUE(shown(QStringLiteral("Nurodytas NETINKAMAS darbo grafikas.")));
            // A schedule of the right scope and month replaces the refused one, so that ok() can
            // go through.
            type(f, QStringLiteral("DGRNN"), QStringLiteral("1"));
            auto* box = f->findChild<QCheckBox*>(QStringLiteral("ST_PAR_POZ"));
            ASSERT_TRUE(box);
            EXPECT_FALSE(box->isChecked());
            box->setChecked(true);
            f->ok();
        },
        &seen);
    fm::GLOBALREQUEST(*ctx) = fm::R_INSERT;
    hr::TAB_NEW_F(*ctx, Y, M);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_COMPLETED);
    EXPECT_EQ(sheets(Y, M), 2);
    const auto first = stored(1, 10, 10, Y, M);
    ASSERT_TRUE(first);
    // Schedule 1 was typed, but employee 1 belongs to unit 10, whose own schedule 2 takes
    // precedence.
    EXPECT_EQ(first->DGRNN, 2);
    EXPECT_EQ(setting(), QStringLiteral("1"));

    // The setting comes back; one employee's scope needs the employee; a
    // pick from the month's empty list of employee schedules leaves the
    // employee as typed.
    seen = 0;
    int picked = 0;
    onModal<fm::FormWindow>(
        [&](fm::FormWindow* f) {
            EXPECT_TRUE(f->findChild<QCheckBox*>(QStringLiteral("ST_PAR_POZ"))->isChecked());
            f->findChild<QGroupBox*>(QStringLiteral("KAM_"))->findChildren<QRadioButton*>()[2]->click();
            seam.shown.clear();
            // No employee is entered yet, so ok() must leave the window open.
            f->ok();
            EXPECT_TRUE(f->isVisible());
            type(f, QStringLiteral("TN"), QStringLiteral("2"));
            // Typing employee 2 brings unit 20 from the card into the record.
            EXPECT_EQ(ctx->table<db::DTABEL>().rec.ST, 20);
            // Registered before the click, since the list opens modally inside it.
            onModal<fm::BrowseWindow>([](fm::BrowseWindow* b) { b->doSelect(); }, &picked);
            auto* button = f->control(&db::DTABEL_Rec::DGRNN)->parentWidget()->findChild<QToolButton*>();
            ASSERT_TRUE(button);
            button->click();
            EXPECT_EQ(ctx->table<db::DTABEL>().rec.TN, 2);
            EXPECT_EQ(ctx->table<db::DTABEL>().rec.DGRNN, 0);
            f->cancel();
        },
        &seen);
    fm::GLOBALREQUEST(*ctx) = fm::R_INSERT;
    hr::TAB_NEW_F(*ctx, Y, M);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_CANCELLED);
    // Still the two sheets of the first run: cancelling added none.
    EXPECT_EQ(sheets(Y, M), 2);
}

TEST_P(FillWindow, AUserWhoOnlyLooksFillsNothing) {
    app::mem().MVAR = QStringLiteral("ZIURI");
    app::mem().MPOZ = 0;
    int seen = 0;
    QTimer* wait = onModal<fm::FormWindow>([](fm::FormWindow* f) { f->ok(); }, &seen);
    fm::GLOBALREQUEST(*ctx) = fm::R_INSERT;
    hr::TAB_NEW_F(*ctx, Y, M);
    // The handler never ran, so its timer is removed before seen, whose address it was given, goes
    // out of scope.
    delete wait;
    // Zero shows that the refusal comes before any window opens.
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_CANCELLED);
    EXPECT_EQ(sheets(Y, M), 0);
}

// Runs each test above once per backend; without it the parameterized tests would have no
// instances.
INSTANTIATE_TEST_SUITE_P(Backends, FillWindow, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
