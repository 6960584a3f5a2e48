// The bold caption of the selected tab looks as the style-sheet rule
// "QTabBar::tab:selected { font-weight: bold; }" made it look: the same
// pixels, tab widths included, whichever tab is selected and however
// wide the bar.
#include "ui/bold_tab.h"

#include <QImage>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

QImage shown(QTabBar& bar, int width, int current) {
    bar.resize(width, bar.sizeHint().height());
    bar.setCurrentIndex(current);
    return bar.grab().toImage();
}

TEST(BoldSelectedTab, DrawsAsTheStyleSheetRuleDid) {
    const QStringList captions = {QStringLiteral("Visi"), QStringLiteral("Dirbantys padalinio darbuotojai"),
                                  QStringLiteral("&Atleisti"), QStringLiteral("pagal tab. nr.")};
    QTabBar marked, sheet, plain;
    for (QTabBar* b : {&marked, &sheet, &plain})
        for (const QString& c : captions) b->addTab(c);
    ui::boldSelectedTab(&marked);
    sheet.setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
    struct Case {
        int width, current;
    };
    for (const Case c : {Case{900, 0}, Case{900, 1}, Case{900, 3}, Case{250, 1}, Case{250, 2}}) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << ", tab " << c.current);
        const QImage got = shown(marked, c.width, c.current);
        EXPECT_EQ(got, shown(sheet, c.width, c.current));
        EXPECT_NE(got, shown(plain, c.width, c.current));  // the caption is bold indeed
    }
}

}  // namespace
