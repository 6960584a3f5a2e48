/*
 * Drives the print preview, its print options window and the printing itself with numbered pages,
 * and reads back window texts, PDF files and the messages shown. Some tests build a PreviewWindow
 * directly. Others go through WindowHost, whose preview call blocks on a modal window, so the
 * handler that works the window has to be registered first. WindowHost prints into pdfOutput when
 * that is set, which lets the tests read the printed pages. The preview environment and the
 * signing flag outlive a window, so the fixture resets them before and after each of its tests.
 */
#include "forms/modal.h"
#include "report/preview.h"
#include "report/print_dialogs.h"
#include "report/printing.h"
#include "support/fixture.h"
#include "support/window_lookup.h"
#include "tools.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace rpt;

namespace {

Document pages(int n, bool landscape = false) { return report_test::numberedPages(n, QStringLiteral("VIS_bandymas"), landscape); }

struct PreviewTest : ::testing::Test {
    void SetUp() override {
        setPreviewEnvironment({});
        PASIRASYTI() = false;
    }
    void TearDown() override {
        setPreviewEnvironment({});
        PASIRASYTI() = false;
    }
    // The windows write the chosen options back into this object, so it has to outlive them.
    PrintOptions o;
};

}  // namespace

TEST_F(PreviewTest, OnePageDisablesNavigationAndStillPrints) {
    Document d = pages(1);
    PreviewWindow w(d, o, d.title, {});
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Spausdinamo dokumento peržiūra"));
    EXPECT_FALSE(w.pageSpin()->isEnabled());
    EXPECT_FALSE(w.acrossSpin()->isEnabled());
    EXPECT_FALSE(w.downSpin()->isEnabled());
    EXPECT_FALSE(w.viewMenu()->isEnabled());
    EXPECT_EQ(w.pageText(), QStringLiteral("Puslapis 1 iš 1"));
    EXPECT_EQ(w.zoomText(), QStringLiteral("No Zoom"));
    w.printNow();
    EXPECT_EQ(w.response(), 1);
}

TEST_F(PreviewTest, ThumbnailNavigationAndPageTexts) {
    Document d = pages(10);
    PreviewWindow w(d, o, d.title, {});
    w.show();
    // Two across and two down make a step of four pages for next and previous.
    w.setLayout(2, 2);
    w.goToPage(9);
    EXPECT_EQ(w.pageText(), QStringLiteral("Puslapiai 9-10 of 10"));
    w.next();  // 9 + 4 > 10: nothing
    EXPECT_EQ(w.current(), 9);
    w.previous();
    EXPECT_EQ(w.current(), 5);
    w.previous();
    w.previous();
    EXPECT_EQ(w.current(), 1);

    Document seven = pages(7);
    PreviewWindow v(seven, o, seven.title, {});
    v.show();
    v.setLayout(2, 2);
    v.goToPage(5);
    // Four slots remain although just pages 5 to 7 fill them: slot 3 shows page 7 and slot 4 stays
    // hidden. Slots count from 1.
    ASSERT_EQ(v.thumbnailCount(), 4);
    EXPECT_TRUE(v.thumbnailShown(3));
    EXPECT_FALSE(v.thumbnailShown(4));  // page 8 does not exist
    EXPECT_EQ(v.pageText(), QStringLiteral("Puslapiai 5-7 of 7"));
    v.goToPage(7);
    EXPECT_EQ(v.pageText(), QStringLiteral("Puslapis 7 iš 7"));
}

TEST_F(PreviewTest, TypedPageNumbersAreClampedToTheLimits) {
    Document d = pages(4);
    PreviewWindow w(d, o, d.title, {});
    w.show();
    for (auto [typed, page] : {std::pair{"0", 1}, std::pair{"99", 4}, std::pair{"3", 3}}) {
        QLineEdit* e = w.pageSpin()->findChild<QLineEdit*>();
        ASSERT_NE(e, nullptr);
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(typed));
        QTest::keyClick(e, Qt::Key_Return);
        // Makes sure the typed text has been taken over as the value before the page is compared:
        // 0 becomes 1 and 99 becomes 4.
        w.pageSpin()->interpretText();
        EXPECT_EQ(w.current(), page) << typed;
    }
}

TEST_F(PreviewTest, ZoomChoicesAndClicks) {
    Document d = pages(3);
    PreviewWindow w(d, o, d.title, {});
    w.show();
    w.setZoom(preview::Z150);
    EXPECT_EQ(w.zoomText(), QStringLiteral("Didinama (150%)"));
    EXPECT_EQ(w.pageText(), QStringLiteral("Puslapis 1 iš 3"));
    w.next();
    EXPECT_EQ(w.current(), 2);  // zoomed: one page at a time
    w.clickZoomed();
    EXPECT_EQ(w.zoom(), preview::NoZoom);
    // Starting at page 2, three across would give the slots pages 2, 3 and 4.
    w.setLayout(3, 1);
    w.clickThumbnail(3);  // would show page 4: there is none
    EXPECT_EQ(w.zoom(), preview::NoZoom);
    // Slot 2 holds page 3. The click zooms to page width, not to the 150% used earlier.
    w.clickThumbnail(2);
    EXPECT_EQ(w.zoom(), preview::PageWidth);
    EXPECT_EQ(w.current(), 3);
    EXPECT_EQ(w.zoomText(), QStringLiteral("Didinama per plotį"));
}

TEST_F(PreviewTest, PrintOptionsDisplayedPageAndPageEntries) {
    Document d = pages(5);
    PreviewWindow w(d, o, d.title, {});
    w.goToPage(3);
    w.askPrintOptions = [](PrintOptions& x) {
        x.type = 2;
        x.copies = 2;
        return true;
    };
    EXPECT_TRUE(w.printOptions());
    EXPECT_EQ(w.response(), 1);
    EXPECT_EQ(o.type, 2);
    // Type 2 is the displayed page, so the window fills in its current page, 3.
    EXPECT_EQ(o.first, 3);
    EXPECT_EQ(o.copies, 2);

    // The members are type, first, last, order and copies.
    PrintOptionsDialog dlg(PrintOptions{3, 0, 0, 1, 1});
    // A -1 leaves that end of the range as it is. After 5 and then 2, first stays 5 and the last
    // page 2 is raised to 5. Further down, a first page of 0 is raised to 1.
    dlg.setPages(5, -1);
    dlg.setPages(-1, 2);
    EXPECT_EQ(dlg.options().first, 5);
    EXPECT_EQ(dlg.options().last, 5);  // a last page below the first becomes the first
    dlg.setPages(0, -1);
    EXPECT_EQ(dlg.options().first, 1);
    EXPECT_EQ(dlg.pictureName(), QStringLiteral("iseil2.gif"));
    // Turning collation off sets order 0 and changes the picture along with it.
    dlg.setCollated(false);
    EXPECT_EQ(dlg.pictureName(), QStringLiteral("porom2.gif"));
    EXPECT_EQ(dlg.options().order, 0);
    // Choice 1 needs no range, so the entry is disabled and both bounds are reported as 0,
    // whatever was set before.
    dlg.choose(1);
    EXPECT_FALSE(dlg.first->isEnabled());
    EXPECT_EQ(dlg.options().first, 0);
    EXPECT_EQ(dlg.options().last, 0);
    dlg.setCopies(25);
    EXPECT_EQ(dlg.options().copies, 20);
}

TEST_F(PreviewTest, SigningBoxFollowsTheCompanyOptionAndTheTickStays) {
    Document d = pages(2);
    {
        PreviewWindow w(d, o, d.title, {});
        w.show();
        EXPECT_FALSE(w.signingOffered());
    }
    PreviewEnvironment e;
    // The flag is the 82nd character, index 81, hence the 81 blanks in front.
    e.options = QString(81, QLatin1Char(' ')) + QLatin1Char('1');
    setPreviewEnvironment(e);
    {
        PreviewWindow w(d, o, d.title, {});
        w.show();
        EXPECT_TRUE(w.signingOffered());
        w.signBox()->setChecked(true);
    }
    // A new window, created after the ticked one is gone, so the tick has to be kept outside the
    // window.
    PreviewWindow later(d, o, d.title, {});
    EXPECT_TRUE(later.signBox()->isChecked());
}

TEST_F(PreviewTest, ThumbnailLayoutKeepsThePageShape) {
    // The arguments are the area's width and height, pages across and down, then page height
    // divided by width. At the full 147 wide a page would be 207 high, more than the 198
    // available, so the width follows from the height: 198 / 1.414 gives 140.
    auto b = preview::thumbLayout(300, 218, 2, 1, 1.414);
    ASSERT_EQ(b.size(), 2u);
    // (300 - 5) / 2 = 147 wide, (218 - 18 - 2) / 1 = 198 high: the height rules.
    EXPECT_EQ(b[0], QRect(1, 1, 140, 198));
    // A margin of one, the first page, then a gap of three: x is 144.
    EXPECT_EQ(b[1].x(), 1 + 140 + 3);
    // With plenty of height the width rules: 300 less 2 is 298, and the height is 298 * 1.414, cut
    // to 421.
    auto c = preview::thumbLayout(300, 1000, 1, 1, 1.414);
    EXPECT_EQ(c[0].width(), 298);
    EXPECT_EQ(c[0].height(), int(298 * 1.414));
}

TEST(Printing, IntoThePdfForThePrinterInTheChosenOrder) {
    Document d = pages(3);
    QTemporaryDir dir;
    WindowHost h;
    h.pdfOutput = dir.filePath(QStringLiteral("print.pdf"));
    // Pages 2 to 3, two copies, order 0: each page is repeated before the next one, giving 2, 2,
    // 3, 3. assemblePrint works out this list and print follows it.
    h.print(d, assemblePrint(3, PrintOptions{3, 2, 3, 0, 2}));
    QString info = report_test::pdfInfo(h.pdfOutput);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+4")))) << info.toStdString();
    QString text = report_test::pdfText(h.pdfOutput);
    QStringList order;
    for (auto m = QRegularExpression(QStringLiteral("Lapas Nr\\. (\\d)")).globalMatch(text); m.hasNext();)
        order << m.next().captured(1);
    EXPECT_EQ(order, (QStringList{"2", "2", "3", "3"}));

    Document wide = pages(1, true);
    QString g = dir.filePath(QStringLiteral("wide.pdf"));
    h.pdfOutput = g;
    h.print(wide, {1});
    // A4 on its side is about 842 by 595 points; the pattern accepts a width of 841 or 842 with
    // decimals.
    EXPECT_TRUE(report_test::pdfInfo(g).contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12][.0-9]* x 595"))));
}

TEST_F(PreviewTest, SavedPdfIsSignedWhenTheCompanyAllowsItAndTheBoxIsTicked) {
    QTemporaryDir dir;
    QString bin = dir.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    QFile j(bin + QStringLiteral("/java"));
    ASSERT_TRUE(j.open(QIODevice::WriteOnly));
    // Stands in for java: it appends its second argument to signed.txt beside itself, which leaves
    // a list of the files handed to the signer.
    j.write("#!/bin/sh\necho \"$2\" >> \"$(dirname \"$0\")/signed.txt\"\n");
    j.close();
    j.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QString jar = dir.filePath(QStringLiteral("sign.jar"));
    QFile(jar).open(QIODevice::WriteOnly);
    QString sys = dir.filePath(QStringLiteral("etc"));
    writeIni(sys + QStringLiteral("/kolvera.ini"), QStringLiteral("Skaitmeninis parasas"), QStringLiteral("SP_prg_kelias"), jar);
    testing_support::EnvVar system("KOLVERA_SYSTEM", sys.toUtf8());
    // The directory goes in front of the old PATH so that this java is found before an installed
    // one.
    testing_support::EnvVar path("PATH", bin.toUtf8() + ":" + qgetenv("PATH"));
    testing_support::ScriptedSeam seam;
    seam.answers = {ui::B_NO, ui::B_NO};  // do not open the folder

    Document d = pages(2);
    PreviewEnvironment e;
    int n = 0;
    // Names run s1.pdf, s2.pdf in the order of saving, so the name tells which option the file was
    // saved under.
    e.saveFileName = [&](const QString&, const QString&, const QString&) {
        return dir.filePath(QStringLiteral("s%1.pdf").arg(++n));
    };
    e.abandonSigning = [] { return false; };
    // The tick is set both times, so the company option at character 82 alone decides about
    // signing.
    for (QChar p82 : {QLatin1Char('1'), QLatin1Char('0')}) {
        e.options = QString(81, QLatin1Char(' ')) + p82;
        setPreviewEnvironment(e);
        PASIRASYTI() = true;
        PreviewWindow w(d, o, QString(), {});
        ASSERT_TRUE(w.savePdf());
    }
    QFile signedList(bin + QStringLiteral("/signed.txt"));
    ASSERT_TRUE(signedList.open(QIODevice::ReadOnly));
    // Only the file saved under option "1" went to the signer, and it is not protected.
    EXPECT_EQ(QString::fromUtf8(signedList.readAll()), dir.filePath(QStringLiteral("s1.pdf")) + QLatin1Char('\n'));
    EXPECT_TRUE(report_test::pdfInfo(dir.filePath(QStringLiteral("s1.pdf")))
                    .contains(QRegularExpression(QStringLiteral("Encrypted:\\s+no"))));
    // Saved without signing, the file is encrypted instead, so the same option also changes how
    // the PDF is written.
    EXPECT_TRUE(report_test::pdfInfo(dir.filePath(QStringLiteral("s2.pdf")))
                    .contains(QRegularExpression(QStringLiteral("Encrypted:\\s+yes"))));
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_EQ(seam.shown[0].caption, QStringLiteral("Dėmesio!"));
    EXPECT_EQ(
        seam.shown[0].text,
        QStringLiteral("Išsaugota byloje \"%1\"|Atidaryti katalogą %2").arg(dir.filePath(QStringLiteral("s1.pdf")), dir.path()));
}

TEST_F(PreviewTest, EmptyTitleNamesTheFilesAta) {
    QTemporaryDir dir;
    testing_support::ScriptedSeam seam;
    PreviewEnvironment e;
    QString proposed;
    e.saveFileName = [&](const QString&, const QString& p, const QString&) {
        // Keeps the proposed path and returns an empty name, which counts as cancelling the file
        // window.
        proposed = p;
        return QString();
    };
    e.folderName = [&](const QString&, const QString&) { return dir.path(); };
    setPreviewEnvironment(e);
    Document d = pages(2);
    PreviewWindow w(d, o, QString(), {});
    EXPECT_FALSE(w.savePdf());  // cancelled: nothing written
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("/ATA.pdf"))) << proposed.toStdString();
    EXPECT_TRUE(w.savePages());
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("ATA_1.png"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("ATA_2.png"))));
    EXPECT_EQ(
        seam.shown.back().text,
        QStringLiteral("Išsaugota kataloge \"%1\"|Lapai nuo ATA_1.png iki ATA_2.png|Atidaryti katalogą %1").arg(dir.path()));
}

TEST_F(PreviewTest, APrintThatFailsIsToldAndThePreviewStaysOpenForAnotherTry) {
    Document d = pages(2);
    QTemporaryDir dir;
    struct Case {
        const char* what;
        QString printer, pdf;
    };
    std::vector<Case> cases = {
        {"a printer the system does not know", QStringLiteral("Nėra tokio spausdintuvo"), QString()},
        {"an output that cannot be opened", QString(), dir.filePath(QStringLiteral("nėra/tokio/katalogo.pdf"))},
    };
    // With a printer present, empty names need not fail, so this case is added just on machines
    // without one.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) cases.push_back({"no printer set up at all", QString(), QString()});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::ScriptedSeam seam;
        WindowHost h;
        h.printerName = c.printer;
        h.pdfOutput = c.pdf;
        const QString good = dir.filePath(QStringLiteral("gerai.pdf"));
        // Removed so that finding the file later proves this round's print made it.
        QFile::remove(good);
        bool openAfterFailure = false;
        int seen = 0;
        // Registered before preview is called, because that call does not return until the window
        // closes; seen counts the windows handled.
        forms_test::onModal<PreviewWindow>(
            [&](PreviewWindow* w) {
                w->printNow();
                // A failed print must not finish the window: it is still visible and no result is
                // set.
                openAfterFailure = w->isVisible() && w->result() == 0;
                // The printer is mended; printing again from the same preview works.
                h.printerName.clear();
                h.pdfOutput = good;
                w->printNow();
            },
            &seen);
        EXPECT_EQ(h.preview(d, o, {}), 1);
        EXPECT_EQ(seen, 1);
        EXPECT_TRUE(openAfterFailure);
        ASSERT_EQ(seam.shown.size(), 1u);
        EXPECT_EQ(seam.shown[0].caption, QStringLiteral("Klaida!"));
        EXPECT_TRUE(seam.shown[0].text.startsWith(QStringLiteral("Dokumentas neatspausdintas.|")))
            << seam.shown[0].text.toStdString();
        EXPECT_TRUE(report_test::pdfInfo(good).contains(QRegularExpression(QStringLiteral("Pages:\\s+2"))));
        // The run's print after the preview does not print the pages again.
        ASSERT_TRUE(QFile::remove(good));
        // The host remembers that the preview has printed and skips this one call. The file was
        // removed first, so its absence shows that nothing was printed.
        h.print(d, assemblePrint(d.count(), o));
        EXPECT_FALSE(QFileInfo::exists(good));
        // Printing without a preview tells a failure too.
        h.pdfOutput = c.pdf;
        h.printerName = c.printer;
        // The skip covered one call, so this one does try to print, fails and adds the second
        // message.
        h.print(d, {1});
        EXPECT_EQ(seam.shown.size(), 2u);
    }
}

using window_test::actionReading;
using window_test::buttonReading;

// The preview as a report opens it, used through its own menus, keys and
// buttons: the page-jump and pages-on-screen windows move and lay out the
// pages, the print options window chooses what the printer gets.
TEST_F(PreviewTest, ItsMenusKeysAndWindowsMoveThePagesAndChooseWhatIsPrinted) {
    QTemporaryDir dir;
    testing_support::ScriptedSeam seam;
    seam.answers = {ui::B_NO};  // the saved PDF's folder is not opened
    PreviewEnvironment e;
    e.saveFileName = [&](const QString&, const QString&, const QString&) { return dir.filePath(QStringLiteral("saugota.pdf")); };
    setPreviewEnvironment(e);
    Document d = pages(4);
    WindowHost h;
    h.pdfOutput = dir.filePath(QStringLiteral("spausdinta.pdf"));
    int seen = 0;
    forms_test::onModal<PreviewWindow>(
        [&](PreviewWindow* w) {
            EXPECT_EQ(w->pageText(), QStringLiteral("Puslapis 1 iš 4"));
            QTest::keyClick(w, Qt::Key_PageDown);
            EXPECT_EQ(w->current(), 2);
            // "Eiti į puslapį": page 4 chosen and confirmed; then a choice cancelled.
            struct Jump {
                int typed;
                const char* press;
                int page;
            };
            // The order matters: the first jump reaches 4, and cancelling the second must leave 4,
            // not the typed 1.
            for (Jump j : {Jump{4, "Tęsti", 4}, Jump{1, "Atšaukti", 4}}) {
                int asked = 0;
                forms_test::onModal<QDialog>(
                    [&](QDialog* g) {
                        EXPECT_EQ(g->windowTitle(), QStringLiteral("Eiti į dokumento puslapį..."));
                        auto* s = g->findChild<QSpinBox*>();
                        // Closes the window when the spin box is missing; otherwise the modal call
                        // would not return and the test would hang.
                        if (!s) return g->reject();
                        EXPECT_EQ(s->value(), w->current());
                        EXPECT_EQ(s->maximum(), 4);
                        s->setValue(j.typed);
                        buttonReading(g, QString::fromUtf8(j.press))->click();
                    },
                    &asked);
                actionReading(w, QStringLiteral("&Eiti į puslapį (Ctrl+G)"))->trigger();
                EXPECT_EQ(asked, 1);
                EXPECT_EQ(w->current(), j.page) << j.press;
            }
            QTest::keyClick(w, Qt::Key_PageUp);
            EXPECT_EQ(w->current(), 3);
            // "Keisti puslapių skaičių": two pages across, two down.
            int laidOut = 0;
            forms_test::onModal<QDialog>(
                [&](QDialog* g) {
                    EXPECT_EQ(g->windowTitle(), QStringLiteral("Keisti puslapių skaičių ekrane"));
                    const QList<QSpinBox*> s = g->findChildren<QSpinBox*>();
                    EXPECT_EQ(s.size(), 2);
                    if (s.size() != 2) return g->reject();
                    EXPECT_EQ(s[0]->value(), 1);
                    s[0]->setValue(2);
                    s[1]->setValue(2);
                    buttonReading(g, QStringLiteral("Tęsti"))->click();
                },
                &laidOut);
            actionReading(w, QStringLiteral("&Keisti puslapių skaičių"))->trigger();
            EXPECT_EQ(laidOut, 1);
            EXPECT_EQ(w->thumbnailCount(), 4);
            EXPECT_EQ(w->acrossSpin()->value(), 2);
            EXPECT_EQ(w->downSpin()->value(), 2);
            // The layout keeps the current page 3 in the first slot, so two of the four slots are
            // filled.
            EXPECT_EQ(w->pageText(), QStringLiteral("Puslapiai 3-4 of 4"));
            // The tool bar's "PDF" saves the whole document.
            actionReading(w, QStringLiteral("PDF"))->trigger();
            // The print options: cancelled first (the preview stays), then
            // pages 2 to 3 printed.
            for (bool print : {false, true}) {
                int asked = 0;
                forms_test::onModal<PrintOptionsDialog>(
                    [&](PrintOptionsDialog* g) {
                        EXPECT_EQ(g->windowTitle(), QStringLiteral("Spausdinimo parametrai"));
                        // Holds in the second round too: the range picked before cancelling was
                        // not kept.
                        EXPECT_TRUE(g->all->isChecked());
                        EXPECT_FALSE(g->first->isEnabled());
                        g->range->click();
                        g->first->setValue(2);
                        g->last->setValue(3);
                        buttonReading(g, print ? QStringLiteral("Spausdinti") : QStringLiteral("Atšaukti"))->click();
                    },
                    &asked);
                actionReading(w, QStringLiteral("&Spausdinimo parametrai (Ctrl+P)"))->trigger();
                EXPECT_EQ(asked, 1);
                EXPECT_EQ(w->isVisible(), !print);
            }
        },
        &seen);
    EXPECT_EQ(h.preview(d, o, {}), 1);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(o.type, 3);
    EXPECT_EQ(o.first, 2);
    EXPECT_EQ(o.last, 3);
    // The saved PDF holds all four pages, whatever range was printed; the printed file checked
    // below holds 2 and 3 alone.
    const QString saved = report_test::pdfText(dir.filePath(QStringLiteral("saugota.pdf")));
    for (int p = 1; p <= 4; ++p) EXPECT_TRUE(saved.contains(QStringLiteral("Lapas Nr. %1").arg(p))) << p;
    const QString printed = report_test::pdfText(h.pdfOutput);
    EXPECT_TRUE(printed.contains(QStringLiteral("Lapas Nr. 2")) && printed.contains(QStringLiteral("Lapas Nr. 3")))
        << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("Lapas Nr. 1")) || printed.contains(QStringLiteral("Lapas Nr. 4")));
    // This is the message about the saved file; neither the page jumps nor the successful print
    // adds one.
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].caption, QStringLiteral("Dėmesio!"));
}
