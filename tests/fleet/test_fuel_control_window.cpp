// The fuel control's parameter window on both backends: each start shows
// the current month, the general report and no vehicle; the year, the
// month and the detailed report's vehicle are refused with their reasons;
// position 93 of the user's rights opens nothing.
#include "dialogs/mem.h"
#include "fleet/core/process.h"
#include "fleet/fuel/kuro_kontr_f.h"
#include "forms/form.h"
#include "forms/modal.h"
#include "forms/request.h"
#include "fuel_control_fixture.h"
#include "support/rights.h"
#include "support/window_lookup.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <tuple>

using namespace testing_support;
using namespace fuel_test;
using fm::FormWindow;
using forms_test::onModal;
using window_test::editLabelled;

namespace {

// Each test starts from cleared application and fleet state, one ZIM14 row and the data of
// march(). The window is modal, so a test registers its handler with onModal before the call that
// opens it; the handler drives the window and has to close it before that call can return.
// Messages land in seam instead of on the screen.
class FuelControlWindow : public FuelControlRows {
protected:
    void SetUp() override {
        FuelControlRows::SetUp();
        // A skip or fatal failure in the base only ends the base's SetUp, so it is checked again
        // here before any table is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        app::resetState();
        // The fleet state is shared by the whole process. It is cleared before and after each test
        // so that the year, month or vehicle one test leaves cannot decide the next.
        fleet::fleetState() = fleet::FleetState();
        auto& z = createOpen<db::ZIM14>(*ctx);
        z.clear();
        ASSERT_TRUE(z.add());
        march();
    }
    void TearDown() override {
        app::resetState();
        fleet::fleetState() = fleet::FleetState();
        FuelControlRows::TearDown();
    }
    // Finds the report choice by object name: POZ_0 is the general report, POZ_1 the detailed one.
    // Callers use the pointer at once, so value must be one of these two.
    static QRadioButton* option(FormWindow* w, int value) {
        return w->findChild<QRadioButton*>(QStringLiteral("POZ_%1").arg(value));
    }
    // The year, the month and the vehicle.
    static std::tuple<QLineEdit*, QLineEdit*, QLineEdit*> entries(FormWindow* w) {
        // The entries are found by their label texts, so a reworded label has to be changed here
        // too.
        return {editLabelled(w, QStringLiteral("Laikotarpis:")), editLabelled(w, QStringLiteral("Mėnuo:")),
                editLabelled(w, QStringLiteral("Automobilis:"))};
    }
    // Joins every message so far as caption:text, for the output of a failed expectation.
    QStringList told() const {
        QStringList t;
        for (const auto& m : seam.shown) t << m.caption + QLatin1Char(':') + m.text;
        return t;
    }
    // Collects messages over the whole test without being emptied, so a check for one step
    // compares with the count taken before it.
    ScriptedSeam seam;
};

TEST_P(FuelControlWindow, EachStartShowsTheCurrentMonthTheGeneralReportAndNoVehicle) {
    fleet::FleetState& s = fleet::fleetState();
    // Values the window must not show: an old year and month, the detailed report and a vehicle.
    // Had the start kept them, the checks below would fail.
    s.MET = 2001;
    s.MEN = 5;
    s.POZ = 1;
    s.INV = 10;
    const QDate today = QDate::currentDate();
    int seen = 0;
    onModal<FormWindow>(
        [&](FormWindow* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Kuro kontrolė"));
            EXPECT_EQ(editLabelled(w, QStringLiteral("Laikotarpis:"))->text(), QString::number(today.year()));
            // The month is padded to two digits, so March is expected as 03.
            EXPECT_EQ(editLabelled(w, QStringLiteral("Mėnuo:"))->text(),
                      QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0')));
            EXPECT_TRUE(option(w, 0)->isChecked());
            EXPECT_EQ(option(w, 0)->text(), QStringLiteral(" Bendra"));
            QLineEdit* inv = editLabelled(w, QStringLiteral("Automobilis:"));
            EXPECT_TRUE(inv->text().isEmpty());
            EXPECT_FALSE(inv->isEnabled());
            EXPECT_TRUE(w->okButton()->isDefault());
            EXPECT_EQ(w->okButton()->text(), QStringLiteral("Tęsti"));
            w->cancel();
        },
        &seen);
    fleet::KURO_KONTR(*ctx);
    // The expectations above sit in the handler; without this count the test would pass even if no
    // window had opened.
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(seam.shown.empty()) << told().join(QLatin1Char('\n')).toStdString();

    // A user forbidden the fuel control gets nothing, not even a message.
    testing_support::logInWithout(*ctx, 93);
    // Should a window open after all, this handler cancels it and raises seen to 2, so the test
    // fails instead of hanging.
    QTimer* none = onModal<FormWindow>([](FormWindow* w) { w->cancel(); }, &seen);
    fleet::KURO_KONTR(*ctx);
    // No window came, so the handler is still waiting. It is deleted because it points to the
    // local seen and could otherwise act on a later window.
    delete none;
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(seam.shown.empty());
}

TEST_P(FuelControlWindow, AChoiceOfReportKeepsTheYearAndMonthTyped) {
    int seen = 0;
    onModal<FormWindow>(
        [&](FormWindow* w) {
            const auto [year, month, inv] = entries(w);
            year->setText(QStringLiteral("2023"));
            month->setText(QStringLiteral("07"));
            // The window starts on the general report, so going to 1 and back to 0 makes both
            // clicks real changes.
            for (const int kind : {1, 0}) {
                option(w, kind)->click();
                EXPECT_EQ(year->text(), QStringLiteral("2023")) << kind;
                EXPECT_EQ(month->text(), QStringLiteral("07")) << kind;
                EXPECT_EQ(inv->isEnabled(), kind == 1);
            }
            w->cancel();
        },
        &seen);
    fleet::kuro_kontr_f(*ctx);
    EXPECT_EQ(seen, 1);
}

TEST_P(FuelControlWindow, RefusesAMissingYearMonthOrVehicleWithItsReason) {
    int seen = 0;
    onModal<FormWindow>(
        [&](FormWindow* w) {
            const auto [year, month, inv] = entries(w);
            // The steps run in one window, each on what the last left, so the only accepted one
            // must come last. A refusal text means a message and an open window, nullptr an open
            // window without a message, and an empty text a closed one.
            struct Step {
                const char* year;
                const char* month;
                bool detailed;
                const char* vehicle;
                const char* refusal;  // empty: the window closes
            } steps[] = {
                {"", "03", false, "", "Metus įvesti būtina"},
                {"2024", "", false, "", "Mėnesį įvesti būtina"},
                {"2024", "13", false, "", nullptr},  // refused as a month cannot be 13, without a message
                {"2024", "03", true, "", "Automobilį pasirinkti būtina"},
                {"2024", "3", true, "10", ""},
            };
            for (const Step& st : steps) {
                const size_t before = seam.shown.size();
                option(w, st.detailed ? 1 : 0)->click();
                year->setText(QString::fromLatin1(st.year));
                month->setText(QString::fromLatin1(st.month));
                EXPECT_EQ(inv->isEnabled(), st.detailed);
                if (st.detailed) inv->setText(QString::fromLatin1(st.vehicle));
                w->ok();
                if (st.refusal && *st.refusal) {
                    ASSERT_EQ(seam.shown.size(), before + 1) << st.refusal;
                    EXPECT_EQ(seam.shown.back().caption, QStringLiteral("Klaida"));
                    EXPECT_EQ(seam.shown.back().text, QString::fromUtf8(st.refusal));
                    EXPECT_EQ(seam.shown.back().icon, ui::Icon::Exclamation);
                } else {
                    EXPECT_EQ(seam.shown.size(), before) << told().join(QLatin1Char('\n')).toStdString();
                }
                // True only for the empty text: month 13, with nullptr, must leave the window
                // visible although nothing was shown.
                const bool closes = st.refusal && !*st.refusal;
                EXPECT_EQ(w->isVisible(), !closes) << st.year << "." << st.month;
            }
            QStringList labels;
            // Read after vehicle 10 was accepted: a label must then name it by make and plate,
            // with two blanks between.
            for (auto* l : w->findChildren<QLabel*>()) labels << l->text();
            EXPECT_TRUE(labels.contains(QStringLiteral("VW  ABC123"))) << labels.join(QLatin1Char('|')).toStdString();
        },
        &seen);
    EXPECT_EQ(fleet::kuro_kontr_f(*ctx), fm::RS_COMPLETED);
    EXPECT_EQ(seen, 1);
    // The accepted entries reach the caller through the fleet state: the month typed as 3, without
    // a zero, arrives as 3, and the detailed report as POZ 1.
    const fleet::FleetState& s = fleet::fleetState();
    EXPECT_EQ(s.MET, 2024);
    EXPECT_EQ(s.MEN, 3);
    EXPECT_EQ(s.POZ, 1);
    EXPECT_EQ(s.INV, 10);
}

INSTANTIATE_TEST_SUITE_P(Backends, FuelControlWindow, ::testing::ValuesIn(backends()), backendName);

}  // namespace
