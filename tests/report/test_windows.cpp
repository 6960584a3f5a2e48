/*
 * Drives the report's output windows as a user would: progress, export settings, mail, preview,
 * parameters and sort choice, with a temporary installation and a test SMTP server behind the mail
 * tests. Settings and environments are program-wide, so the tests set them before opening a window
 * and put them back at the end, as some hold pointers or callbacks into a test's own locals. Where
 * a window is modal, its handler is registered before the call that opens it, since that call
 * returns only after the window is closed. Results are then read from files, tables and the
 * server, not just from the widgets.
 */
#include "../dialogs/recorder.h"
#include "dialogs/mem.h"
#include "dialogs/windows.h"
#include "forms/form.h"
#include "forms/modal.h"
#include "forms/request.h"
#include "pavad_data.h"
#include "report/email_window.h"
#include "report/export.h"
#include "report/export_window.h"
#include "report/param_window.h"
#include "report/pavad_print.h"
#include "report/preview.h"
#include "report/printing.h"
#include "report/procedures.h"
#include "report/progress_window.h"
#include "smtp_helper.h"
#include "support/fixture.h"
#include "support/window_lookup.h"
#include "tools.h"
#include "ui/checkopen.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rpt;
using report_test::SmtpServer;

namespace {

// A walk over a bare count with no data behind it. A count of 0 makes first() return false, which
// is how a walk reports that it is empty; a count of 3 prints for i = 0, 1 and 2 before next()
// returns false.
struct Ints : Walk {
    int n, i = 0;
    explicit Ints(int count) : n(count) {}
    bool first() override {
        i = 0;
        return n > 0;
    }
    bool next() override { return ++i < n; }
    void print(Engine& e) override { e.detail(0); }
    int64_t total() const override { return n; }
};

// The detail band has a height but no elements, which is enough for the engine to count rows.
Layout tiny() {
    Layout l;
    l.details[0].height = 100;
    return l;
}

}  // namespace

TEST(ProgressWindowTest, RunsToTheEndOrStopsOnAtsaukti) {
    {
        Ints w(100);
        Engine e(tiny());
        Batches b(w, e, 10);
        ASSERT_TRUE(b.start());
        ProgressWindow p;
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Ruošiama spausdinimui"));
        bool forming = false;
        // The label is found by its text among all labels of the window, so its place in the
        // layout does not matter.
        for (QLabel* l : p.findChildren<QLabel*>()) forming = forming || l->text() == QStringLiteral("Formuojama ...");
        EXPECT_TRUE(forming);
        EXPECT_EQ(p.cancelButton()->text(), QStringLiteral("Atšaukti"));
        EXPECT_TRUE(p.run(b));
        EXPECT_EQ(p.percentLabel()->text(), QStringLiteral("100% Atrinkta"));
        EXPECT_EQ(e.rows(), 100);
    }
    {
        // Far more records than three cycles can take, so the run can end this early only through
        // the button.
        Ints w(100000);
        Engine e(tiny());
        Batches b(w, e, 10);
        ASSERT_TRUE(b.start());
        ProgressWindow p;
        int cycles = 0;
        p.afterCycle = [&](ProgressWindow& pw) {
            // The click arrives between two batches, so the batch already done stays whole: three
            // cycles of ten records give the 30 rows expected below.
            if (++cycles == 3) pw.cancelButton()->click();
        };
        EXPECT_FALSE(p.run(b));
        EXPECT_EQ(e.rows(), 30);
    }
}

TEST(ExportWindow, PresetsAndPathChecks) {
    testing_support::ScriptedSeam seam;
    testing_support::RecordingPresenter errors;
    // Drops whatever an earlier test left in the program-wide settings, so the tab and the
    // system's decimal sign below are the defaults.
    setExportSettings({});
    QTemporaryDir dir;
    ExportSettingsWindow w;
    EXPECT_EQ(exportSettings().separator, QLatin1Char('\t'));
    EXPECT_EQ(exportSettings().decimal, systemDecimal());
    EXPECT_FALSE(w.fileGroup->isEnabled());
    // Target 3 is the export to a file, the choice for which the path and its group matter.
    w.setTarget(3);
    EXPECT_TRUE(w.fileGroup->isEnabled());
    // A path missing or of a type the export cannot write: the error window,
    // and the focus back on the path.
    w.path->clear();
    EXPECT_FALSE(w.accept_());
    w.path->setText(QStringLiteral("c:\\ataskaita.xls"));
    EXPECT_FALSE(w.accept_());
    ASSERT_EQ(errors.klaidos.size(), 2u);
    EXPECT_EQ(errors.klaidos[0].heading, QStringLiteral("Ataskaitos failą būtina nurodyti"));
    // A missing path has no details to tell, so all three lines under the heading stay empty; a
    // wrong type names itself in capitals and lists the permitted ones.
    EXPECT_EQ(errors.klaidos[0].line1 + errors.klaidos[0].line2 + errors.klaidos[0].line3, QString());
    EXPECT_EQ(errors.klaidos[1].heading, QStringLiteral("Toks ataskaitos failo tipas negalimas"));
    EXPECT_EQ(errors.klaidos[1].line1, QStringLiteral("Jūsų nurodytas:XLS"));
    EXPECT_EQ(errors.klaidos[1].line2, QStringLiteral("Galimi tipai: txt, tab, csv"));
    // These errors go through the presenter; nothing may appear in the message boxes that the seam
    // records.
    EXPECT_TRUE(seam.shown.empty());
    w.path->setText(dir.filePath(QStringLiteral("a.csv")));
    // The buttons of the group have the separator's character code as their id, so the semicolon
    // is looked up directly.
    w.separator->button(';')->click();
    EXPECT_TRUE(w.accept_());
    // Accepting the window is what carries the choices from the widgets into the shared settings.
    EXPECT_EQ(exportSettings().target, 3);
    EXPECT_EQ(exportSettings().separator, QLatin1Char(';'));
    EXPECT_EQ(exportSettings().path, dir.filePath(QStringLiteral("a.csv")));
    setExportSettings({});
}

namespace {

// Gives each mail test an installation of its own with one company record, and a mail environment
// that points to it. The message box seam records what the windows tell the user.
struct MailWindowTest : ::testing::Test {
    void SetUp() override {
        inst = std::make_unique<testing_support::Installation>(st::Backend::SQLite);
        ASSERT_TRUE(inst->ready());
        // The key file is placed in a temporary folder, so the tests neither read nor change a key
        // on the machine.
        qputenv("KOLVERA_MAIL_KEY", keys.filePath(QStringLiteral("mail.key")).toUtf8());
        st::Context ctx(inst->store());
        auto& z = ctx.table<db::ZIM14>();
        ASSERT_TRUE(ui::CHECKOPEN(z, 1));
        z.clear();
        // These two texts, joined by a space, become the letter's body when there is no usable
        // signature: "UAB Bandymas filialas".
        z.rec.IP = QStringLiteral("UAB Bandymas");
        z.rec.IP2 = QStringLiteral("filialas");
        ASSERT_TRUE(z.add());
        // The table is closed again so that the windows under test open it for themselves.
        z.close();
        MailEnvironment e;
        // A plain pointer into the installation, which is why TearDown clears the environment
        // before the fixture's members are destroyed.
        e.store = &inst->store();
        e.computer = QStringLiteral("PC1");
        e.user = QStringLiteral("ona");
        setMailEnvironment(e);
    }
    void TearDown() override {
        setMailEnvironment({});
        qunsetenv("KOLVERA_MAIL_KEY");
    }
    // Fills in what every send needs apart from the recipient, which each test sets or passes on
    // its own. The server address is the local machine, so no letter leaves it.
    void configure(EmailWindow& w, int port) {
        w.server->setCurrentText(QStringLiteral("127.0.0.1"));
        w.port->setValue(port);
        w.from->setText(QStringLiteral("ona@example.lt"));
    }
    // The mail folder lies beside the data folder; the store resolves the relative path with its
    // backslashes.
    QString pastas(const QString& f) { return inst->store().path(QStringLiteral("..\\pastas\\") + f); }
    std::unique_ptr<testing_support::Installation> inst;
    testing_support::ScriptedSeam seam;
    QTemporaryDir keys;
};

}  // namespace

TEST_F(MailWindowTest, OpenedWithAFileSendsLogsAfterAcceptanceAndKeepsTheFile) {
    SmtpServer srv(QStringLiteral("plain"));
    ASSERT_GT(srv.port, 0);
    QString pdf = inst->root() + QStringLiteral("/VIS_zinynas.pdf");
    // Creates an empty file: the temporary QFile is destroyed at the end of the statement and
    // closes it.
    QFile(pdf).open(QIODevice::WriteOnly);
    EmailWindow w(QString(), pdf);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("E-Mail"));
    EXPECT_EQ(w.subject->text(), QStringLiteral("Byla: VIS_zinynas.pdf"));
    // A file handed over by the caller is fixed: the field cannot be edited and the button for
    // choosing files is hidden.
    EXPECT_TRUE(w.attachments->isReadOnly());
    EXPECT_TRUE(w.chooseButton->isHidden());
    EXPECT_EQ(w.body->toPlainText(), QStringLiteral("UAB Bandymas filialas"));
    // The files beside the data are made on opening; a new log gets its header.
    EXPECT_TRUE(QFileInfo::exists(pastas(QStringLiteral("emailai.txt"))));
    // wc -l counts line ends, so the result 1 also shows that the header line is terminated and
    // the next entry will start on a line of its own.
    EXPECT_EQ(report_test::run(QStringLiteral("wc"), {QStringLiteral("-l"), pastas(QStringLiteral("issiusta.txt"))})
                  .out.section(QLatin1Char(' '), 0, 0),
              QStringLiteral("1"));
    configure(w, srv.port);
    w.to->setCurrentText(QStringLiteral("gavejas@example.lt"));
    SendResult r = w.send();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(w.lastMessage, QStringLiteral("Paštas sėkmingai išsiųstas"));
    EXPECT_EQ(srv.received(), 1);
    QStringList log = readLines(pastas(QStringLiteral("issiusta.txt")));
    // The header and one entry for the one letter that was accepted.
    ASSERT_EQ(log.size(), 2);
    // Computer and user come from the mail environment and are padded with spaces to fixed
    // columns, so the entries line up.
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("PC1             ona             0013 ")));
    EXPECT_TRUE(log[1].contains(QStringLiteral("gavejas@example.lt")));
    EXPECT_TRUE(log[1].contains(pdf));
    // The address typed by hand has been added to the list of known recipients.
    EXPECT_EQ(readLines(pastas(QStringLiteral("emailai.txt"))), QStringList{QStringLiteral("gavejas@example.lt")});
    EXPECT_TRUE(QFileInfo::exists(pdf));  // sent: kept
}

TEST_F(MailWindowTest, FailedSendIsToldAndNotLoggedAndClosingDeletesThePreparedFile) {
    int port;
    {
        // The server lives only in this block. Its port number is kept for an attempt to connect
        // to a server that is gone.
        SmtpServer srv(QStringLiteral("plain"));
        port = srv.port;
    }
    QString pdf = inst->root() + QStringLiteral("/VIS_zinynas.pdf");
    QFile(pdf).open(QIODevice::WriteOnly);
    EmailWindow w(QStringLiteral("gavejas@example.lt"), pdf);
    configure(w, port);
    SendResult r = w.send();
    EXPECT_FALSE(r.ok);
    // The size is checked first because back() on an empty vector is undefined.
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_TRUE(seam.shown.back().text.contains(QStringLiteral("Nepavyko prisijungti")));
    EXPECT_EQ(readLines(pastas(QStringLiteral("issiusta.txt"))).size(), 1);  // the header only
    w.closeWindow();
    // The PDF was prepared for this letter alone, so after a failed send closing the window must
    // leave no copy behind.
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_F(MailWindowTest, SavedSettingsComeBackAndTheServerLineIsWrittenOnce) {
    {
        EmailWindow w{QString(), QString()};
        EXPECT_FALSE(w.chooseButton->isHidden());
        configure(w, 2525);
        w.user->setText(QStringLiteral("ona"));
        w.password->setText(QStringLiteral("Sl4ptas!"));
        w.starttls->setChecked(true);
        ASSERT_TRUE(w.saveSettings());
        // The second save must recognise the server it has already written; a plain append would
        // leave two lines in the file.
        ASSERT_TRUE(w.saveSettings());
    }
    EXPECT_EQ(readLines(pastas(QStringLiteral("smtp_serv.txt"))).size(), 1);
    // The first window was destroyed with its block, so these values can only come from what was
    // saved.
    EmailWindow again{QString(), QString()};
    EXPECT_EQ(again.port->value(), 2525);
    EXPECT_TRUE(again.starttls->isChecked());
    EXPECT_EQ(again.password->text(), QStringLiteral("Sl4ptas!"));
    // The stored password is filled in again, but the field shows it masked.
    EXPECT_EQ(again.password->echoMode(), QLineEdit::Password);
}

TEST_F(MailWindowTest, HtmlLikeSignatureIsIgnoredAndAPlainOneStartsTheMessage) {
    // No window has been opened yet in this test, so the folder has to be made before the
    // signature can be written.
    QDir().mkpath(pastas(QString()));
    QFile sig(pastas(QStringLiteral("parasas.txt")));
    ASSERT_TRUE(sig.open(QIODevice::WriteOnly));
    // The angle brackets open on one line and close on the next, so a check made line by line
    // would miss them. The text is taken for HTML and the company's name is used instead.
    sig.write("Ona <b\r\nvadove>\r\n");
    sig.close();
    {
        EmailWindow w{QString(), QString()};
        EXPECT_EQ(w.body->toPlainText(), QStringLiteral("UAB Bandymas filialas"));
    }
    // Truncating removes the first signature completely; leftover brackets would make this one be
    // ignored as well.
    ASSERT_TRUE(sig.open(QIODevice::WriteOnly | QIODevice::Truncate));
    sig.write("\r\nPagarbiai,\r\nOna\r\n");
    sig.close();
    EmailWindow w{QString(), QString()};
    // The blank first line and the last line end are dropped, and the inner CR LF becomes a single
    // line feed.
    EXPECT_EQ(w.body->toPlainText(), QStringLiteral("Pagarbiai,\nOna"));
}

// The reference-list print from data walk to every output: preview, print,
// PDF, PNG pages, export and e-mail, each checked with the real tools.
TEST_F(MailWindowTest, ReferenceListPrintReachesEveryOutput) {
    SmtpServer srv(QStringLiteral("plain"));
    ASSERT_GT(srv.port, 0);
    st::Context ctx(inst->store());
    ASSERT_TRUE(report_test::fillLists(ctx));
    QTemporaryDir out;
    // Callbacks that do nothing and a temporary folder keep the export away from the real
    // clipboard and the user's own folders.
    setExportSinks({[](const QString&) {}, [](const QString&, const QString&) {}, out.path()});
    setExportSettings({3, QLatin1Char(','), 1, out.filePath(QStringLiteral("zinynas.csv"))});

    PreviewEnvironment pe;
    pe.store = &inst->store();
    // Computer, user and number are joined with underscores into the ini section PC1_ona_13, where
    // the remembered folder is looked up at the end.
    pe.station = Station{QStringLiteral("PC1"), QStringLiteral("ona"), 13};
    // Options are counted from 1: after 81 blanks the "0" is option 82, the one that decides
    // whether the PDF is protected.
    pe.options = QString(81, QLatin1Char(' ')) + QLatin1Char('0');
    pe.saveFileName = [&](const QString& caption, const QString& proposed, const QString&) {
        EXPECT_EQ(caption, QStringLiteral("Pasirinkite kur išsagoti"));
        EXPECT_TRUE(proposed.endsWith(QStringLiteral("/Ataskaitos/VIS_zinynas.pdf"))) << proposed.toStdString();
        // Returning the proposed name is the same as the user accepting the save dialog unchanged.
        return proposed;
    };
    pe.folderName = [&](const QString&, const QString&) { return out.path(); };
    pe.openFolder = [](const QString&) {};
    QString sent;
    // Takes the place of the preview's own mail step: the real mail window gets the address and
    // the file and sends without being shown. The file name is kept to check the folder and the
    // size later.
    pe.email = [&](const QString& address, const QString& file) {
        sent = file;
        EmailWindow w(address, file);
        configure(w, srv.port);
        w.to->setCurrentText(QStringLiteral("gavejas@example.lt"));
        EXPECT_TRUE(w.send().ok);
    };
    setPreviewEnvironment(pe);

    // Replaces only the preview; progress and printing stay those of WindowHost. All outputs are
    // made from one open window, and printing comes last because it settles the response that is
    // returned.
    struct PreviewingHost : WindowHost {
        QString printed;
        int preview(const Document& d, PrintOptions& o, const QString& email) override {
            PreviewWindow w(d, o, d.title, email);
            w.show();
            EXPECT_TRUE(w.savePdf());
            EXPECT_TRUE(w.savePages());
            EXPECT_TRUE(w.send());
            w.printNow();
            return w.response();
        }
    } host;
    // With this path set, the print job ends in a PDF file and the test needs no printer.
    host.pdfOutput = out.filePath(QStringLiteral("printed.pdf"));
    ctx.table<db::PAVAD>().rec.ZNR = 9;
    PavadQuestions q;
    // The parameters are accepted as they stand and the order is chosen in code, so no question
    // window opens. The order by name shows up as "(pagal pavadinimą)" in the PDF text below.
    q.params = [](PavadParams&) { return true; };
    q.sort = [] { return std::optional<PavadOrder>(PavadOrder::ByName); };
    RunResult r = PAVAD(ctx, host, ReportSession{{QStringLiteral("UAB Bandymas")}}, QStringLiteral("Kolektyvai"), q);
    EXPECT_EQ(r.response, 1);
    // The list fits on one page, and the untouched print options select that page once.
    EXPECT_EQ(r.printed, std::vector<int>{1});

    // PDF: real text, protected (option 82 is "0").
    QString pdf = inst->store().path(QStringLiteral("..\\Ataskaitos\\VIS_zinynas.pdf"));
    QString text = report_test::pdfText(pdf);
    for (const QString& s : {QStringLiteral("Kolektyvai"), QStringLiteral("(pagal pavadinimą)"), QStringLiteral("Šaltkalviai"),
                             QStringLiteral("Puslapis Nr.: 1")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(report_test::pdfInfo(pdf).contains(QStringLiteral("copy:no")));
    // PNG pages.
    QImage png(out.filePath(QStringLiteral("VIS_zinynas_1.png")));
    EXPECT_FALSE(png.isNull());
    // Printed into the PDF that would go to the printer.
    EXPECT_TRUE(report_test::pdfText(host.pdfOutput).contains(QStringLiteral("Vairuotojai")));
    // Export.
    QFile csv(out.filePath(QStringLiteral("zinynas.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The export is written in the Windows-1257 code page, so the bytes are decoded before the
    // Lithuanian letters can be compared.
    QString exported = st::fromCp1257(csv.readAll());
    // Each value is put in quotes, separated by the comma from the settings, and the line ends in
    // CR LF.
    EXPECT_TRUE(exported.contains(QStringLiteral("\"4\",\"Šaltkalviai\"\r\n"))) << exported.toStdString();
    // E-mail: the PDF from the month folder arrived intact.
    EXPECT_TRUE(sent.contains(QStringLiteral("/pastas/issiusta/") + QDate::currentDate().toString(QStringLiteral("yyyyMM")) +
                              QStringLiteral("/VIS_zinynas.pdf")));
    ASSERT_EQ(srv.received(), 1);
    QJsonObject m = srv.message(1);
    QJsonArray att = m[QStringLiteral("attachments")].toArray();
    ASSERT_EQ(att.size(), 1);
    EXPECT_EQ(att[0].toObject()[QStringLiteral("name")].toString(), QStringLiteral("VIS_zinynas.pdf"));
    // The size of the received attachment is compared with the file on disk, which would show a
    // cut or altered transfer.
    EXPECT_EQ(att[0].toObject()[QStringLiteral("size")].toInt(), QFileInfo(sent).size());
    EXPECT_EQ(m[QStringLiteral("subject")].toString(), QStringLiteral("Byla: VIS_zinynas.pdf"));
    // The remembered folder.
    EXPECT_TRUE(readIni(workingIni(inst->store()), QStringLiteral("PC1_ona_13"), QStringLiteral("namu_katalogas"))
                    .endsWith(QStringLiteral("Ataskaitos")));
    // The callbacks hold references to this test's locals, so they must be removed before the
    // function ends.
    setPreviewEnvironment({});
    setExportSettings({});
    setExportSinks({});
}

// The preview's "Siųsti" button: the PDF made for sending goes out through
// the mail window, addressed as the report proposes.
TEST_F(MailWindowTest, ThePreviewsSendButtonMailsItsPdfThroughTheMailWindow) {
    SmtpServer srv(QStringLiteral("plain"));
    ASSERT_GT(srv.port, 0);
    // Keeps the environment that was in force and puts it back when the test is left, also when an
    // assertion ends it early.
    testing_support::Restore<PreviewEnvironment> restore(previewEnvironment());
    PreviewEnvironment pe;
    pe.store = &inst->store();
    pe.station = Station{QStringLiteral("PC1"), QStringLiteral("ona"), 13};
    pe.options = QString(81, QLatin1Char(' ')) + QLatin1Char('0');
    // No mail callback is set in this environment, so the preview opens the real mail window
    // itself.
    setPreviewEnvironment(pe);
    const Document d = report_test::numberedPages(2, QStringLiteral("VIS_bandymas"));
    QString attached;
    int previewed = 0, mailed = 0;
    // The handlers are nested as the windows are: the one for the mail window is registered while
    // the preview is open and before its button is triggered, since the trigger returns only after
    // the letter has been dealt with.
    forms_test::onModal<PreviewWindow>(
        [&](PreviewWindow* p) {
            forms_test::onModal<EmailWindow>(
                [&](EmailWindow* w) {
                    EXPECT_EQ(w->to->currentText(), QStringLiteral("gavejas@example.lt"));
                    EXPECT_EQ(w->subject->text(), QStringLiteral("Byla: VIS_bandymas.pdf"));
                    EXPECT_TRUE(w->attachments->isReadOnly());
                    // Copied here because the mail window no longer exists when the file is
                    // checked at the end.
                    attached = w->attachments->text();
                    configure(*w, srv.port);
                    w->sendButton->click();
                },
                &mailed);
            window_test::actionReading(p, QStringLiteral("Siųsti"))->trigger();
            EXPECT_EQ(mailed, 1);
            EXPECT_TRUE(p->isVisible());  // sending does not close the preview
            // Without this the preview would stay open and the call below would not return.
            window_test::actionReading(p, QStringLiteral("Išeiti"))->trigger();
        },
        &previewed);
    PrintOptions o;
    WindowHost h;
    // The response is 2 because the preview was left without printing; sending a letter does not
    // count as printing.
    EXPECT_EQ(h.preview(d, o, QStringLiteral("gavejas@example.lt")), 2);
    EXPECT_EQ(previewed, 1);
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_EQ(seam.shown.back().text, QStringLiteral("Paštas sėkmingai išsiųstas"));
    ASSERT_EQ(srv.received(), 1);
    const QJsonObject m = srv.message(1);
    EXPECT_EQ(m[QStringLiteral("subject")].toString(), QStringLiteral("Byla: VIS_bandymas.pdf"));
    const QJsonArray att = m[QStringLiteral("attachments")].toArray();
    ASSERT_EQ(att.size(), 1);
    EXPECT_EQ(att[0].toObject()[QStringLiteral("size")].toInt(), QFileInfo(attached).size());
    EXPECT_TRUE(attached.contains(QStringLiteral("/pastas/issiusta/"))) << attached.toStdString();
    // The text of the second page shows that the attachment holds the whole document, not only the
    // page on display.
    EXPECT_TRUE(report_test::pdfText(attached).contains(QStringLiteral("Lapas Nr. 2")));
}

// The menu entry "Elektroninis paštas": a file chosen with "...", sent, and
// the new recipient remembered for the next letter.
TEST_F(MailWindowTest, TheMenuEntrySendsAChosenFileAndRemembersTheRecipient) {
    SmtpServer srv(QStringLiteral("plain"));
    ASSERT_GT(srv.port, 0);
    const QString file = inst->root() + QStringLiteral("/ataskaita.txt");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Ataskaitos tekstas\n");
    }
    // Starts from the environment made in SetUp and adds only the file choice, so the store,
    // computer and user stay set.
    MailEnvironment e = mailEnvironment();
    e.chooseFiles = [&] { return QStringList{file}; };
    setMailEnvironment(e);
    // The frame starts windows by name, so the report procedures have to be registered before
    // EMAIL_PDF_S can be found.
    registerProcedures(ui::procedures());
    testing_support::KeepingFrame frame;
    st::Context ctx(inst->store());
    int seen = 0;
    forms_test::onModal<EmailWindow>(
        [&](EmailWindow* w) {
            // Opened from the menu there is no prepared file: the attachment field starts empty
            // and the button for choosing is offered.
            EXPECT_TRUE(w->attachments->text().isEmpty());
            EXPECT_FALSE(w->chooseButton->isHidden());
            w->chooseButton->click();
            EXPECT_EQ(w->attachments->text(), file);
            configure(*w, srv.port);
            w->to->setCurrentText(QStringLiteral("naujas@example.lt"));
            w->subject->setText(QStringLiteral("Mėnesio ataskaita"));
            w->sendButton->click();
        },
        &seen);
    EXPECT_EQ(frame.start(QStringLiteral("EMAIL_PDF_S"), ctx), nullptr);  // a window of its own, not the frame's
    EXPECT_EQ(seen, 1);
    ASSERT_EQ(srv.received(), 1);
    const QJsonObject m = srv.message(1);
    EXPECT_EQ(m[QStringLiteral("subject")].toString(), QStringLiteral("Mėnesio ataskaita"));
    const QJsonArray att = m[QStringLiteral("attachments")].toArray();
    ASSERT_EQ(att.size(), 1);
    EXPECT_EQ(att[0].toObject()[QStringLiteral("name")].toString(), QStringLiteral("ataskaita.txt"));
    EXPECT_EQ(readLines(pastas(QStringLiteral("emailai.txt"))), QStringList{QStringLiteral("naujas@example.lt")});
    EXPECT_TRUE(QFileInfo::exists(file));  // a file of the user's own stays
}

// An empty report that asks for it is told in the real notice window.
TEST(NothingToPrint, AnEmptyReportIsToldInTheNoticeWindow) {
    dlg::WidgetPresenter windows;
    dlg::setPresenter(&windows);
    // Declared after the presenter, so it is destroyed first and the program never keeps a pointer
    // to a presenter that is gone.
    struct Back {
        ~Back() { dlg::setPresenter(nullptr); }
    } back;
    QStringList lines;
    QString title;
    int seen = 0;
    // The notice is caught as a plain QDialog and its texts are copied out, because the dialog is
    // gone once runReport returns.
    forms_test::onModal<QDialog>(
        [&](QDialog* d) {
            title = d->windowTitle();
            for (QLabel* l : d->findChildren<QLabel*>()) lines << l->text();
            window_test::buttonReading(d, QStringLiteral("Tęsti"))->click();
        },
        &seen);
    // A count of 0 makes first() fail, which is what marks the report as empty.
    Ints none(0);
    WindowHost h;
    RunOptions o;
    o.tellEmpty = true;
    const RunResult r = runReport(h, none, tiny(), o);
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(r.empty);
    EXPECT_EQ(r.response, 2);
    EXPECT_EQ(title, QStringLiteral("Dėmesio"));
    // The sentence is split over two labels, so each part is looked for separately.
    EXPECT_TRUE(lines.contains(QStringLiteral("Informacijos")) && lines.contains(QStringLiteral("ataskaitai nėra !")))
        << lines.join(QLatin1Char('|')).toStdString();
}

TEST(Clipboard, ExportLandsOnTheSystemClipboard) {
    setExportSinks({{}, [](const QString&, const QString&) {}, {}});  // the clipboard: the default one
    // Target 1 is the clipboard, with a tab between the values.
    setExportSettings({1, QLatin1Char('\t'), 1, {}});
    {
        ExportRun run;
        run.line({QStringLiteral("Kodas"), QStringLiteral("Pavadinimas")});
        run.line({QStringLiteral("1"), QStringLiteral("Ąžuolas")});
        run.commit();
    }
    // One carriage return comes before the first line and one after each line, with no line feeds.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("\rKodas\tPavadinimas\r1\tĄžuolas\r"));
    setExportSettings({});
    setExportSinks({});
}

// The parameter window over the company record: an insert and a delete are
// refused before it opens; "Tęsti" writes the record only when it changed,
// and a cancelled change is not written.
TEST(ParameterFormTest, RefusesInsertAndDeleteAndWritesOnlyAChangedRecord) {
    testing_support::Installation inst(st::Backend::SQLite);
    ASSERT_TRUE(inst.ready());
    testing_support::ScriptedSeam seam;
    st::Context ctx(inst.store());
    auto& z = ctx.table<db::ZIM14>();
    ASSERT_TRUE(ui::CHECKOPEN(z, 1));
    z.clear();
    z.rec.IP = QStringLiteral("UAB Bandymas");
    ASSERT_TRUE(z.add());
    z.close();
    // Holds the table open for the rest of the test, so the forms and the direct changes to z.rec
    // work on the same record buffer.
    ui::TableUse use(z);
    // Reads the record through a second context with a buffer of its own. Looking at z.rec would
    // show the edit even when it was never written.
    auto stored = [&] {
        st::Context other(inst.store());
        auto& z2 = other.table<db::ZIM14>();
        ui::TableUse use2(z2);
        z2.clear();
        z2.set(-1);
        EXPECT_TRUE(z2.next());
        return z2.rec.IP2.str();
    };
    for (const int request : {int(fm::R_INSERT), int(fm::R_DELETE)}) {
        // The request is set before the form is prepared, since it decides whether the form may
        // open at all.
        fm::GLOBALREQUEST(ctx) = request;
        const fm::FormDecl d = parameterForm(ctx, QStringLiteral("Pasirinkite"));
        fm::FormWindow w(ctx, d);
        EXPECT_FALSE(w.prepare()) << request;
        EXPECT_EQ(w.core().response(), fm::RS_CANCELLED) << request;
    }
    // One message for each of the two refused requests.
    EXPECT_EQ(seam.shown.size(), 2u);
    auto window = [&](const std::function<void(fm::FormWindow&)>& body) {
        // The loop above last asked for a delete, so the request has to be set anew for each
        // window.
        fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
        const fm::FormDecl d = parameterForm(ctx, QStringLiteral("Pasirinkite"));
        fm::FormWindow w(ctx, d);
        ASSERT_TRUE(w.prepare());
        body(w);
    };
    window([](fm::FormWindow& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Pasirinkite"));
        EXPECT_TRUE(w.ok());  // nothing changed: nothing written, confirmed
    });
    window([&](fm::FormWindow& w) {
        // The change is made in the record buffer, as an edited field would make it; the form must
        // notice the difference when it is confirmed.
        z.rec.IP2 = QStringLiteral("antra eilutė");
        EXPECT_TRUE(w.ok());
    });
    EXPECT_EQ(stored(), QStringLiteral("antra eilutė"));
    window([&](fm::FormWindow& w) {
        z.rec.IP2 = QStringLiteral("atsisakyta");
        // The answer is queued beforehand, since cancelling a changed record asks for confirmation
        // at once.
        seam.answers = {ui::B_YES};  // "Ar tikrai norite atsisakyti?"
        EXPECT_TRUE(w.cancel());
    });
    // The text from the confirmed window is still there: the cancelled edit did not reach the
    // table.
    EXPECT_EQ(stored(), QStringLiteral("antra eilutė"));
}

TEST(SortChoiceTest, FirstLineSelectedAndCancelGivesNothing) {
    // Row -1 leaves the selection as the dialog made it, which is how the preselected first line
    // is tested. The callback acts in the user's place and either accepts or rejects the dialog.
    auto pick = [](int row, bool go) {
        return SORT_CHOICE(QStringLiteral("pagal padalinį|pagal kolektyvą"), QStringLiteral("Pasirinkite rūšiavimą"),
                           QStringLiteral("Rūšiuoti duomenis pagal"), QStringLiteral("Tęsti"), QStringLiteral("Atšaukti"),
                           nullptr, [row, go](QDialog& d) {
                               auto* list = d.findChild<QListWidget*>();
                               if (row >= 0) list->setCurrentRow(row);
                               go ? d.accept() : d.reject();
                           });
    };
    EXPECT_EQ(pick(-1, true), std::optional<int>(0));
    EXPECT_EQ(pick(1, true), std::optional<int>(1));
    EXPECT_EQ(pick(1, false), std::nullopt);
    // The two buttons say what they do.
    QStringList tips;
    SORT_CHOICE(QStringLiteral("pagal padalinį"), QStringLiteral("Pasirinkite rūšiavimą"),
                QStringLiteral("Rūšiuoti duomenis pagal"), QStringLiteral("&Tęsti"), QStringLiteral("&Atšaukti"), nullptr,
                [&tips](QDialog& d) {
                    for (QPushButton* b : d.findChildren<QPushButton*>()) tips << b->text() + QLatin1Char('=') + b->toolTip();
                    d.reject();
                });
    EXPECT_EQ(tips, (QStringList{QStringLiteral("&Tęsti=Patvirtinti pasirinkimą ir uždaryti langą"),
                                 QStringLiteral("&Atšaukti=Atšaukti operaciją")}));
}

TEST(ProgramState, ReportsAndOutputWindowsTakeTheProgramsValues) {
    testing_support::Installation inst(st::Backend::SQLite);
    ASSERT_TRUE(inst.ready());
    // Clears values left by earlier tests, so what is read below comes from the assignments that
    // follow.
    app::resetState();
    app::state().PROGID = 12;
    app::state().QMAIL_PROG_ID = 10005;
    app::mem().ZIP1 = QStringLiteral("UAB Bandymas");
    app::mem().ZIP2 = QStringLiteral("123456789");
    app::mem().COMPUTERNAME = QStringLiteral("PC7");
    app::mem().COMPUTERUSERNAME = QStringLiteral("jonas");
    st::Context ctx(inst.store());
    // Position 82 differs from all those before it, so an index that is off by one would be caught
    // by the two option checks below.
    ctx.table<db::ZIM14>().rec.STR_POZ = QString(81, QLatin1Char('0')) + QLatin1Char('1');
    ReportSession s = sessionFromProgram();
    EXPECT_EQ(s.company[0], QStringLiteral("UAB Bandymas"));
    EXPECT_EQ(s.company[1], QStringLiteral("123456789"));
    useProgramEnvironment(ctx);
    // The number at the end of the section is PROGID, which the mail environment receives as well.
    EXPECT_EQ(previewEnvironment().station.section(), QStringLiteral("PC7_jonas_12"));
    EXPECT_EQ(previewEnvironment().option(82), QLatin1Char('1'));
    EXPECT_EQ(previewEnvironment().option(81), QLatin1Char('0'));
    EXPECT_EQ(mailEnvironment().qmailProgId, 10005);
    EXPECT_EQ(mailEnvironment().progId, 12);
    // The environments were made from this test's own context, so they are cleared before it is
    // destroyed.
    setPreviewEnvironment({});
    setMailEnvironment({});
    app::resetState();
}
