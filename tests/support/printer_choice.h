// The printer set-up chosen from a program's menu, for the frame tests of
// both programs.
#pragma once

#include "dialogs/mem.h"
#include "forms/modal.h"
#include "program/frame.h"
#include "report/printer_setup.h"
#include "support/window_lookup.h"

#include <QComboBox>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace testing_support {

// Opens "Spausdintuvo nuostatos" from the menu entry `path` twice: the
// first time a paper and the landscape sheet are chosen and confirmed with
// "Gerai", the second time the window shows that choice and a change is
// dropped with "Atšaukti".  The program's choice is what was confirmed.
// Needs a printer in the system (the test CUPS server has one).
inline void choosePrinterFromTheMenu(prog::MainFrame& frame, const QString& path) {
    const app::PrinterSetup before = app::state().printer;
    QString printer, paper;
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "Gerai" : "Atšaukti");
        int seen = 0;
        forms_test::onModal<rpt::PrinterSetupWindow>(
            [&](rpt::PrinterSetupWindow* w) {
                EXPECT_EQ(w->windowTitle(), QStringLiteral("Spausdintuvo nuostatos"));
                if (confirm) {
                    if (w->paper->count() < 2) {
                        ADD_FAILURE() << "the printer offers no paper";
                        w->reject();
                        return;
                    }
                    EXPECT_TRUE(w->byReport->isChecked());
                    printer = w->printer->currentData().toString();
                    w->paper->setCurrentIndex(1);
                    paper = w->paper->currentData().toString();
                    w->landscape->click();
                    w->ok->click();
                    return;
                }
                EXPECT_EQ(w->printer->currentData().toString(), printer);
                EXPECT_EQ(w->paper->currentData().toString(), paper);
                EXPECT_TRUE(w->landscape->isChecked());
                w->portrait->click();
                w->paper->setCurrentIndex(0);
                window_test::buttonReading(w, QStringLiteral("Atšaukti"))->click();
            },
            &seen);
        frame.choose(path);
        EXPECT_EQ(seen, 1);
        EXPECT_FALSE(printer.isEmpty());
        EXPECT_EQ(app::state().printer.printer, printer);
        EXPECT_EQ(app::state().printer.paperKey, paper);
        EXPECT_EQ(app::state().printer.orientation, 2);
    }
    app::state().printer = before;
}

}  // namespace testing_support
