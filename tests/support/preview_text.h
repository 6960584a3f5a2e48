// A report's preview met in a test as a clerk meets it: the pages saved
// through the preview's own "save as PDF" into a file the test names, the
// file read back as text, and the preview left.
#pragma once

#include "../forms/modal.h"
#include "../report/tools.h"
#include "report/preview.h"

#include <gtest/gtest.h>

namespace testing_support {

// Waits for the next preview; its text (pages apart by form feeds) goes
// into *text and `seen` counts it.  The preview's environment is the same
// after as before.  Delete the returned timer for a wait that must not be
// met.
inline QTimer* readPreview(const QString& pdfFile, QString* text, int* seen = nullptr) {
    return forms_test::onModal<rpt::PreviewWindow>(
        [pdfFile, text](rpt::PreviewWindow* p) {
            const rpt::PreviewEnvironment before = rpt::previewEnvironment();
            rpt::PreviewEnvironment e = before;
            e.saveFileName = [pdfFile](const QString&, const QString&, const QString&) { return pdfFile; };
            e.openFolder = [](const QString&) {};
            rpt::setPreviewEnvironment(e);
            EXPECT_TRUE(p->savePdf());
            rpt::setPreviewEnvironment(before);
            *text = report_test::pdfText(pdfFile);
            p->exitPreview();
        },
        seen);
}

}  // namespace testing_support
