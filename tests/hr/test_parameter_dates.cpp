// The report parameter windows refuse a mistyped date one way, the form
// engine's: "Tęsti" stays in the window, the date shows again as it was,
// the reason is given at the field, the focus stays in it, and no message
// window comes up.
#include "../forms/modal.h"
#include "forms/form.h"
#include "hr/contracts/contract_prints.h"
#include "hr/sick/ata_serga_r.h"
#include "hr/sick/windows.h"
#include "hr/staff/windows.h"
#include "hr/trips/komand_r.h"
#include "hr/trips/windows.h"
#include "hr/vacations/report_windows.h"
#include "start_fixture.h"

#include <QApplication>
#include <QLineEdit>

#include <functional>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// A row ties a window's object name and one of its date fields to the call that opens it. The loop
// in the test opens each window in turn and runs the same checks from a hook inside it, so a
// further window is covered by adding a row.
struct Case {
    const char* window;  // its object name
    const char* field;   // the date typed into
    std::function<void(st::Context&)> open;
};

TEST(ParameterDates, AMistypedDateIsRefusedAtItsFieldWithoutAMessage) {
    DemoFolder folder(st::Backend::SQLite);
    ASSERT_TRUE(folder.demoOk);
    st::Context ctx(folder.store());
    // Targets for the pointers and references some of the windows take. The lambdas capture them
    // by reference, and the windows are cancelled, so their contents are not looked at.
    int order = 0;
    bool whole = false;
    hr::sick::SickReportParams sick;
    hr::trips::TripParams trips;
    int32_t from = 0, to = 0;
    const Case cases[] = {
        {"TDS_ZIN", "LAIK_PR", [&](st::Context&) { hr::contracts::TDS_ZIN(folder.store()); }},
        {"PAS_ZIN_F", "MIN_D1", [](st::Context& c) { hr::contracts::PAS_ZIN_F(c); }},
        {"ATA52_F", "A52_ATO1", [](st::Context& c) { hr::vac::ATA52_F(c); }},
        {"ATA53_F", "MIN_DATA", [](st::Context& c) { hr::vac::ATA53_F(c); }},
        {"ATOST_PAN_F", "LAIK_DAT", [](st::Context& c) { hr::vac::ATOST_PAN_F(c); }},
        {"ATOST_ZIN_F", "MIN_D2", [](st::Context& c) { hr::vac::ATOST_ZIN_F(c); }},
        {"LAIK_F2", "LAIK_PAB", [](st::Context& c) { hr::vac::LAIK_F2(c); }},
        {"ATA52_R32_F", "LAIK_PAB", [](st::Context& c) { hr::vac::ATA52_R32_F(c); }},
        {"ATA52_R3_F", "LAIK_DAT", [&](st::Context& c) { hr::vac::ATA52_R3_F(c, 0, &order, &whole); }},
        {"ATA52_R5_F", "LAIK_PAB", [&](st::Context& c) { hr::vac::ATA52_R5_F(c, &order, &whole); }},
        {"ATA_SERGA_F", "LAIK_PR", [&](st::Context& c) { hr::sick::ATA_SERGA_F(c, sick, nullptr); }},
        {"NEDARB_F", "DATA2", [&](st::Context& c) { hr::sick::NEDARB_F(c, &from, &to, nullptr); }},
        {"NP_SD_SUR_F", "LAIK_PR", [](st::Context& c) { hr::sick::NP_SD_SUR_F(c, nullptr); }},
        {"KVAL_F", "LAIK_PAB", [](st::Context& c) { hr::staff::KVAL_R(c); }},
        {"DSS_F", "SMOKDAT", [](st::Context& c) { hr::staff::DSS_MOKYMAI_R(c); }},
        {"PASKNUOB_F", "FROM", [](st::Context& c) { hr::staff::PASKNUOB_R(c); }},
        {"ZMHIG_F2", "DATE", [](st::Context& c) { hr::staff::ZMHIG_R(c); }},
        {"KOM_F", "MIN_D1", [&](st::Context& c) { hr::trips::KOM_F(c, trips); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // A new seam for each window, so that a message left by one row cannot fail the next.
        ScriptedSeam seam;
        int seen = 0;
        forms_test::onModal<fm::FormWindow>(
            [&](fm::FormWindow* w) {
                auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(c.field));
                // EXPECT and not ASSERT: an ASSERT would return from the hook before the cancel
                // below.
                EXPECT_NE(e, nullptr);
                if (e) {
                    const QString before = e->text();
                    // The form is right but the day is not: 2024 is a leap year, and its February
                    // still ends on the 29th.
                    e->setText(QStringLiteral("2024.02.30"));
                    EXPECT_FALSE(w->ok());
                    EXPECT_TRUE(w->isVisible());
                    EXPECT_EQ(e->text(), before);
                    EXPECT_EQ(e->property("refusal").toString(), QStringLiteral("Neteisinga data"));
                    EXPECT_EQ(w->focusWidget(), e);
                    // The text after << is evaluated when the check fails, so front() is not
                    // called on an empty list.
                    EXPECT_TRUE(seam.shown.empty()) << seam.shown.front().text.toStdString();
                }
                // Stands outside the check on `e`, so the window is closed even when the field was
                // not found.
                w->cancel();
            },
            &seen, QString::fromLatin1(c.window));
        c.open(ctx);
        QCoreApplication::processEvents();
        // With 0 here no window of that name came up, and the checks in the hook would have passed
        // by not running.
        EXPECT_EQ(seen, 1);
    }
}

}  // namespace
