// Printing through a real CUPS server (tools/run-tests.sh starts one with a
// cups-pdf printer as its default): the printer chosen in the set-up window
// gets the job, and a print the server does not take is told over the
// preview, which stays open.  The tests make and remove queues of their own,
// so that runs side by side do not disturb each other's printers.
#include "forms/modal.h"
#include "report/preview.h"
#include "report/printer_setup.h"
#include "report/printing.h"
#include "support/fixture.h"
#include "tools.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <memory>

using namespace rpt;

namespace {

Document report(int n) { return report_test::numberedPages(n, QStringLiteral("VIS_asmens_kortele")); }

report_test::Out admin(const QString& prog, const QStringList& args) { return report_test::run(prog, args); }

// A cups-pdf queue of the test's own, writing into a folder of its own, or,
// `broken`, into a folder it cannot make, so that the server cancels its
// jobs as soon as they reach the printer.
struct TestQueue {
    QString name;
    QTemporaryDir out;
    bool ok = false;
    explicit TestQueue(const QString& what, bool broken = false) {
        static int n = 0;
        name = QStringLiteral("suite-%1-%2-%3").arg(what).arg(QCoreApplication::applicationPid()).arg(++n);
        QFile conf(QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(name));
        if (!conf.open(QIODevice::WriteOnly)) return;
        conf.write("Out " + (broken ? QByteArray("/proc/nera-tokio-katalogo") : QFile::encodeName(out.path())) + "\nLabel 2\n");
        conf.close();
        ok = admin(QStringLiteral("lpadmin"),
                   {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("cups-pdf:/") + name,
                    QStringLiteral("-P"), QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"), QStringLiteral("-o"),
                    QStringLiteral("printer-error-policy=abort-job")})
                 .code == 0;
    }
    ~TestQueue() {
        admin(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
        QFile::remove(QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(name));
    }
    // The PDF the printer made of job `job` (cups-pdf ends its name so).
    QString pdfOf(int job) const {
        const QStringList f = QDir(out.path()).entryList({QStringLiteral("*job_%1.pdf").arg(job)}, QDir::Files);
        return f.isEmpty() ? QString() : out.filePath(f.first());
    }
    int files() const { return int(QDir(out.path()).entryList(QDir::Files).size()); }
};

struct PrintDeliveryTest : ::testing::Test {
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("SUITE_TEST_CUPS_PDF") || !systemPrinters().error.isEmpty())
            GTEST_SKIP() << "no CUPS server with a PDF printer: tools/run-tests.sh starts one when run as root";
        setPreviewEnvironment({});
        app::state().printer = {};
        wait_ = deliveryWaitMs();
        deliveryWaitMs() = 60000;  // each job is watched until the server has done with it
    }
    void TearDown() override {
        app::state().printer = {};
        if (wait_) deliveryWaitMs() = wait_;
    }
    // Chooses the printer in "Spausdintuvo nuostatos" and presses "Gerai".
    static void choosePrinter(const QString& name) {
        PrinterSetupWindow w;
        const int i = w.printer->findData(name);
        ASSERT_GE(i, 0) << name.toStdString();
        w.printer->setCurrentIndex(i);
        w.accept();
    }
    // Prints from the preview; `retry` runs while it stays open after a
    // failure.  Returns the preview's response.
    int printFromPreview(WindowHost& h, const Document& d, bool* openAfter,
                         const std::function<void(PreviewWindow*)>& retry = {}) {
        int seen = 0;
        forms_test::onModal<PreviewWindow>(
            [&](PreviewWindow* w) {
                w->printNow();
                *openAfter = w->isVisible() && w->result() == 0;
                if (*openAfter && retry) retry(w);
                if (w->isVisible()) w->exitPreview();
            },
            &seen);
        const int r = h.preview(d, o, {});
        EXPECT_EQ(seen, 1);
        return r;
    }
    PrintOptions o;
    int wait_ = 0;
};

QString pagesOf(const QString& pdf) {
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(report_test::pdfInfo(pdf));
    return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

TEST_F(PrintDeliveryTest, TheChosenPrinterGetsTheReportAndTheChoiceHolds) {
    TestQueue a(QStringLiteral("a")), b(QStringLiteral("b"));
    ASSERT_TRUE(a.ok && b.ok) << "lpadmin could not make the test's queues";
    // The set-up window lists the system's printers, the default marked.
    {
        PrinterSetupWindow w;
        EXPECT_TRUE(w.ok->isDefault());
        EXPECT_GE(w.printer->findData(a.name), 0);
        EXPECT_GE(w.printer->findData(QStringLiteral("suite-pdf")), 0);
        EXPECT_EQ(w.printer->itemText(w.printer->findData(QStringLiteral("suite-pdf"))),
                  QStringLiteral("suite-pdf (numatytasis)"));
        EXPECT_GT(w.paper->count(), 1);  // the printer's papers after "Pagal ataskaitą"
        EXPECT_TRUE(w.problem->isHidden());
    }
    choosePrinter(b.name);
    // "Atšaukti" keeps the choice in force.
    {
        PrinterSetupWindow w;
        EXPECT_EQ(w.printer->currentData().toString(), b.name);
        w.printer->setCurrentIndex(w.printer->findData(a.name));
        w.reject();
    }
    EXPECT_EQ(app::state().printer.printer, b.name);

    const Document d = report(3);
    for (int run = 1; run <= 2; ++run) {  // every print of the program goes there
        SCOPED_TRACE(run);
        testing_support::ScriptedSeam seam;
        WindowHost h;
        bool open = false;
        EXPECT_EQ(printFromPreview(h, d, &open), 1);
        EXPECT_FALSE(open);
        EXPECT_TRUE(seam.shown.empty()) << (seam.shown.empty() ? "" : seam.shown[0].text.toStdString());
        ASSERT_TRUE(h.lastDelivery.ok) << h.lastDelivery.error.toStdString();
        EXPECT_EQ(h.lastDelivery.printer, b.name);
        const QString pdf = b.pdfOf(h.lastDelivery.job);
        ASSERT_FALSE(pdf.isEmpty()) << "no PDF of job " << h.lastDelivery.job;
        EXPECT_EQ(pagesOf(pdf), QStringLiteral("3"));
        // The printer's PDF is drawn anew from what it received: its title names the report.
        EXPECT_TRUE(report_test::pdfInfo(pdf).contains(QRegularExpression(QStringLiteral("Title:\\s+\\(?VIS_asmens_kortele"))));
        // The run's print after the preview does not send the pages again.
        h.print(d, assemblePrint(d.count(), o));
        EXPECT_EQ(b.files(), run);
    }
    EXPECT_EQ(a.files(), 0);
}

TEST_F(PrintDeliveryTest, APrintThePrinterDoesNotTakeIsToldAndThePreviewStaysOpen) {
    TestQueue refusing(QStringLiteral("atmeta")), gone(QStringLiteral("dingo")), broken(QStringLiteral("sugedes"), true);
    ASSERT_TRUE(refusing.ok && gone.ok && broken.ok) << "lpadmin could not make the test's queues";
    ASSERT_EQ(
        admin(QStringLiteral("cupsreject"), {QStringLiteral("-r"), QStringLiteral("Baigėsi popierius"), refusing.name}).code, 0);
    QTemporaryDir dir;
    const QByteArray server = cupsServer();
    const QByteArray dead = QFile::encodeName(dir.filePath(QStringLiteral("cups.sock")));
    struct Case {
        const char* what;
        QString printer;
        std::function<void()> before, after;
        QString message;  // what the text says after "Dokumentas neatspausdintas.|"
    };
    const std::vector<Case> cases = {
        {"a queue that refuses jobs",
         refusing.name,
         {},
         {},
         QStringLiteral("Spausdintuvas \"%1\" nepriima užduočių: Baigėsi popierius.").arg(refusing.name)},
        {"a chosen printer that has gone since",
         gone.name,
         [&] {
             admin(QStringLiteral("lpadmin"), {QStringLiteral("-x"), gone.name});
         },
         {},
         QStringLiteral("Spausdintuvas \"%1\" nerastas.").arg(gone.name)},
        {"a job the server cancels at once",
         broken.name,
         {},
         {},
         QStringLiteral("Spausdintuvas \"%1\" atšaukė užduotį Nr. ").arg(broken.name)},
        {"a server that does not answer", refusing.name, [&] { cupsSetServer(dead.constData()); },
         [&] { cupsSetServer(server.constData()); },
         QStringLiteral("Spausdintuvas \"%1\" nepasiekiamas: spausdinimo serveris %2 neatsako (")
             .arg(refusing.name, QString::fromLocal8Bit(dead))},
    };
    const Document d = report(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        choosePrinter(c.printer);
        if (c.before) c.before();
        testing_support::ScriptedSeam seam;
        WindowHost h;
        bool open = false;
        EXPECT_EQ(printFromPreview(h, d, &open), 2);
        if (c.after) c.after();
        EXPECT_TRUE(open);
        EXPECT_FALSE(h.lastDelivery.ok);
        ASSERT_EQ(seam.shown.size(), 1u);
        EXPECT_EQ(seam.shown[0].caption, QStringLiteral("Klaida!"));
        EXPECT_TRUE(seam.shown[0].text.startsWith(QStringLiteral("Dokumentas neatspausdintas.|") + c.message))
            << seam.shown[0].text.toStdString();
    }
    EXPECT_EQ(refusing.files(), 0);

    // Once the queue takes jobs again, the same print from the same preview goes through.
    choosePrinter(refusing.name);
    testing_support::ScriptedSeam seam;
    WindowHost h;
    bool open = false;
    const int r = printFromPreview(h, d, &open, [&](PreviewWindow* w) {
        admin(QStringLiteral("cupsaccept"), {refusing.name});
        w->printNow();
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(r, 1);
    ASSERT_EQ(seam.shown.size(), 1u);  // the refusal only
    ASSERT_TRUE(h.lastDelivery.ok) << h.lastDelivery.error.toStdString();
    EXPECT_EQ(pagesOf(refusing.pdfOf(h.lastDelivery.job)), QStringLiteral("2"));
}

TEST(PrintSheet, ThePaperAndOrientationChosenMakeTheSheet) {
    const Document d = report(1);  // a portrait A4 page
    QTemporaryDir dir;
    struct Restore {
        ~Restore() { app::state().printer = {}; }
    } restore;
    struct Case {
        const char* what;
        QSizeF paperMm;
        uint8_t orientation;
        const char* size;  // pdfinfo's "Page size", points
    };
    const std::vector<Case> cases = {
        {"the report's own page", {}, 0, "595[.0-9]* x 84[12]"},
        {"landscape on the report's paper", {}, 2, "84[12][.0-9]* x 595"},
        {"A5, the report's orientation", {148, 210}, 0, "42[0-9][.0-9]* x 595"},
        {"A5 landscape", {148, 210}, 2, "595[.0-9]* x 42[0-9]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::state().printer.paperMm = c.paperMm;
        app::state().printer.orientation = c.orientation;
        WindowHost h;
        h.pdfOutput = dir.filePath(QStringLiteral("lapas.pdf"));
        ASSERT_TRUE(h.printOnPrinter(d, {1}));
        const QString info = report_test::pdfInfo(h.pdfOutput);
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+") + QLatin1String(c.size))))
            << info.toStdString();
        EXPECT_TRUE(report_test::pdfText(h.pdfOutput).contains(QStringLiteral("Lapas Nr. 1")));
    }
}
