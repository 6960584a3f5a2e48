/*
 * Shows a modal window for writing an e-mail and editing the mail account it is sent through, and
 * sends the message with its attachments. The constructor builds the tabs, loads the stored
 * settings into them, picks the starting text and only then connects the buttons. Sending and
 * saving both read the account back from the fields, so edits take effect on a send without being
 * saved first. The store, program ids, choosers and diagnostics come from one environment shared
 * by all windows, which must be set before a window is constructed. A successful send is logged
 * and closes the window; a failed one leaves it open.
 */
#include "report/email_window.h"

#include "dialogs/values.h"
#include "storage/context.h"
#include "storage/store.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>

#include <atomic>
#include <thread>

namespace rpt {

namespace {
// One instance for the whole process, made on first use, so every window and every setter works on
// the same object.
MailEnvironment& env() {
    static MailEnvironment e;
    return e;
}
// All of this window's own messages go through the message seam, so whatever is installed there
// receives them instead of a message box being opened directly.
void say(const QString& caption, const QString& text) {
    ui::MessageRequest m;
    m.caption = caption;
    m.text = text;
    ui::messageSeam().ask(m);
}
// Prepares a file in ..\pastas: the folder's messages as the Part words them.
bool prepared(const QString& file) {
    // The result decides whether the caller may read or append to the file at all. A file just
    // created counts as ready, and an unusable one is refused without a message.
    switch (prepareFile(file)) {
        case Prepared::Ok:
        case Prepared::New: return true;
        case Prepared::PathNotFound: say(QString(), QStringLiteral("Path Not Found")); return false;
        case Prepared::AccessDenied: say(QString(), QStringLiteral("Access Denied")); return false;
        case Prepared::Unusable: return false;
    }
    // Reached only by a value that none of the cases names; it counts as not prepared.
    return false;
}
}  // namespace

// Replaces the whole environment, not single fields; an open window reads it again at each use,
// except for the table context it made when it was constructed.
void setMailEnvironment(const MailEnvironment& e) { env() = e; }
MailEnvironment& mailEnvironment() { return env(); }
// Number of the stored text picked last, 0 for none. It is returned by reference so that a pick in
// one window can be written here and reused by startBody in the next one.
int& SIU_TEXT_ID() {
    static int id = 0;
    return id;
}

EmailWindow::EmailWindow(const QString& address, const QString& file, QWidget* parent)
    : QDialog(parent), file_(file), address_(address) {
    setWindowTitle(QStringLiteral("E-Mail"));
    auto* l = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    l->addWidget(tabs);
    QLabel* fromLabel = nullptr;
    QPushButton* textButton = nullptr;
    // The tabs have to exist before readSettings runs, because that fills the server list, and
    // showSettings writes to fields on all three. The label and button come back through the
    // arguments since only this constructor needs them.
    tabs->addTab(letterTab(fromLabel, textButton), QStringLiteral("Laiškas"));
    tabs->addTab(serverTab(), QStringLiteral("Pašto konfiguracija (1)"));
    tabs->addTab(securityTab(), QStringLiteral("Pašto konfiguracija (Saugumas)"));

    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("Išsaugoti konfiguraciją"), this);
    auto* ok = new QPushButton(QStringLiteral("Gerai"), this);
    ok->setDefault(true);
    ok->setToolTip(QStringLiteral("Patvirtinti pakeitimus ir uždaryti langą."));
    auto* close = new QPushButton(QStringLiteral("Uždaryti"), this);
    close->setToolTip(QStringLiteral("Uždaryti langą."));
    buttons->addWidget(save);
    buttons->addWidget(ok);
    buttons->addWidget(close);
    l->addLayout(buttons);

    const MailSettings s = readSettings();
    showSettings(s, fromLabel);
    startBody(s);
    // A window opened for one given file sends that file: the chooser is hidden and the path
    // cannot be edited. Text in a read-only field is still read by send.
    if (!file.isEmpty()) {
        chooseButton->hide();
        attachments->setReadOnly(true);
    }
    to->setFocus();

    connect(chooseButton, &QPushButton::clicked, this, [this] {
        // The folder is created first so that the file dialog has an existing place to open in.
        if (env().store) QDir().mkpath(env().store->path(QStringLiteral("..\\Ataskaitos")));
        // A chooser in the environment takes the place of the Qt dialog; an empty list from either
        // means cancelled and leaves the attachments as they were.
        QStringList fs = env().chooseFiles ? env().chooseFiles()
                                           : QFileDialog::getOpenFileNames(
                                                 this, QStringLiteral("Pasirinkite failą"),
                                                 env().store ? env().store->path(QStringLiteral("..\\Ataskaitos")) : QString(),
                                                 QStringLiteral("All files (*)"));
        if (!fs.isEmpty()) {
            // The picked files replace the earlier ones, joined with semicolons, the same
            // separator that send splits on.
            attachments->setText(fs.join(QLatin1Char(';')));
            attachments->setFocus();
        }
    });
    connect(textButton, &QPushButton::clicked, this, [this] { pickStoredText(); });
    connect(server, &QComboBox::activated, this, [this](int i) { pickServer(i); });
    connect(save, &QPushButton::clicked, this, [this] { saveSettings(); });
    connect(sendButton, &QPushButton::clicked, this, [this] { send(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, [this] { closeWindow(); });
}

QWidget* EmailWindow::letterTab(QLabel*& fromLabel, QPushButton*& textButton) {
    auto* letter = new QWidget(tabs);
    auto* lf = new QFormLayout(letter);
    to = new QComboBox(letter);
    to->setEditable(true);
    lf->addRow(QStringLiteral("Kam:"), to);
    fromLabel = new QLabel(letter);
    lf->addRow(QStringLiteral("Siuntėjas:"), fromLabel);
    subject = new QLineEdit(letter);
    subject->setMaxLength(255);
    lf->addRow(QStringLiteral("Tema:"), subject);
    auto* att = new QHBoxLayout;
    attachments = new QLineEdit(letter);
    attachments->setToolTip(QStringLiteral("Pilnas siunčiamo failo vardas"));
    chooseButton = new QPushButton(QStringLiteral("..."), letter);
    chooseButton->setToolTip(QStringLiteral("Pasirinkti failą siuntimui"));
    textButton = new QPushButton(QStringLiteral("T"), letter);
    textButton->setToolTip(QStringLiteral("Pasirinkti žinutės šabloną"));
    att->addWidget(attachments);
    att->addWidget(chooseButton);
    att->addWidget(textButton);
    lf->addRow(QStringLiteral("Pridėti:"), att);
    body = new QPlainTextEdit(letter);
    lf->addRow(body);
    sendButton = new QPushButton(QStringLiteral("Siųsti"), letter);
    progress = new QProgressBar(letter);
    progress->setRange(0, 100);
    progress->setValue(0);
    lf->addRow(sendButton, progress);
    return letter;
}

QWidget* EmailWindow::serverTab() {
    auto* conf = new QWidget(tabs);
    auto* cl = new QVBoxLayout(conf);
    auto* sg = new QGroupBox(QStringLiteral(" Serveris "), conf);
    auto* sf = new QFormLayout(sg);
    server = new QComboBox(sg);
    server->setEditable(true);
    sf->addRow(QStringLiteral("SMTP serveris:"), server);
    port = new QSpinBox(sg);
    // A spin box starts with a range of 0 to 99 and clamps what it is given, so without this line
    // a stored port of 587 would be shown, and saved again, as 99.
    port->setRange(0, 65535);
    sf->addRow(QStringLiteral("Portas:"), port);
    ssl = new QCheckBox(QStringLiteral("Saugus prisijungimas (SSL)"), sg);
    starttls = new QCheckBox(QStringLiteral("Saugus prisijungimas (StartTLS)"), sg);
    sf->addRow(ssl);
    sf->addRow(starttls);
    timeout = new QSpinBox(sg);
    // Set before any value is loaded, for the same reason as the port. By the label's unit, 30
    // seconds is entered as 3000.
    timeout->setRange(0, 1000000);
    sf->addRow(QStringLiteral("Serverio laukimo laikas (sekundės * 100):"), timeout);
    cl->addWidget(sg);
    auto* ag = new QGroupBox(QStringLiteral(" SMTP autorizacija "), conf);
    auto* af = new QFormLayout(ag);
    user = new QLineEdit(ag);
    password = new QLineEdit(ag);
    password->setEchoMode(QLineEdit::Password);
    from = new QLineEdit(ag);
    helo = new QLineEdit(ag);
    af->addRow(QStringLiteral("Vartotojas:"), user);
    af->addRow(QStringLiteral("Slaptažodis:"), password);
    af->addRow(QStringLiteral("Iš ko:"), from);
    af->addRow(QStringLiteral("Pasisveikinimas:"), helo);
    cl->addWidget(ag);
    return conf;
}

QWidget* EmailWindow::securityTab() {
    auto* sec = new QWidget(tabs);
    auto* secl = new QVBoxLayout(sec);
    auto* tg = new QGroupBox(QStringLiteral(" SSL saugumo parametrai "), sec);
    auto* tf = new QFormLayout(tg);
    fileRow(tf, tg, QStringLiteral("Sertifikavimo byla:"), certificate, QStringLiteral("Pasirinkite sertifikavimo bylą"),
            QStringLiteral("Sertifikavimo bylos (*.pem *.crt *.cer);;Visos bylos (*)"));
    fileRow(tf, tg, QStringLiteral("Privataus rakto byla:"), privateKey, QStringLiteral("Pasirinkite privataus rakto bylą"),
            QStringLiteral("Privataus rakto bylos (*.pem *.key);;Visos bylos (*)"));
    secl->addWidget(tg);
    auto* vg = new QGroupBox(QStringLiteral(" Nutolusio SSL sertifikavimo tikrinimas "), sec);
    auto* vf = new QFormLayout(vg);
    fileRow(vf, vg, QStringLiteral("Sertifikuotos autorizacijos byla (CA root):"), caRoot,
            QStringLiteral("Pasirinkite sertifikuotos autorizacijos bylą"),
            QStringLiteral("Autorizacijos bylos (*.pem *.crt *.cer);;Visos bylos (*)"));
    dontVerifyCA = new QCheckBox(QStringLiteral("Netikrinti su sertifikuota autorizacija"), vg);
    dontVerifyCN = new QCheckBox(QStringLiteral("Netikrinti su bendru raktu"), vg);
    vf->addRow(dontVerifyCA);
    vf->addRow(dontVerifyCN);
    secl->addWidget(vg);
    return sec;
}

// Adds a row with a path field and a browse button. The field is created here and handed back
// through `edit`, which is how the caller's member gets its value.
void EmailWindow::fileRow(QFormLayout* f, QWidget* owner, const QString& label, QLineEdit*& edit, const QString& caption,
                          const QString& filter) {
    auto* h = new QHBoxLayout;
    edit = new QLineEdit(owner);
    auto* b = new QPushButton(QStringLiteral("..."), owner);
    h->addWidget(edit);
    h->addWidget(b);
    f->addRow(label, h);
    // The click handler runs long after this call has returned, so it keeps its own copy of the
    // pointer rather than the reference parameter.
    QLineEdit* e = edit;
    connect(b, &QPushButton::clicked, this, [this, e, caption, filter] {
        QString n = QFileDialog::getOpenFileName(this, caption, e->text(), filter);
        if (!n.isEmpty()) e->setText(app::rclip(n));
    });
}

// The settings row and the files beside the data, the servers used before.
MailSettings EmailWindow::readSettings() {
    MailSettings s;
    if (env().store) {
        // Kept for the life of the window: startBody and saveSettings use the same context, and
        // its absence is how they know there is no store.
        ctx_ = std::make_unique<st::Context>(*env().store);
        loadMailSettings(*ctx_, mailRowForOpening(env().progId, env().qmailProgId), s);
        files_ = MailFiles::of(*env().store);
        logOn_ = prepared(files_.log);
        // Only an empty log gets the header, so it is written once, ahead of the first entry.
        if (logOn_ && QFileInfo(files_.log).size() == 0) appendLine(files_.log, sentLogHeader());
        QStringList b = readLines(files_.bcc);
        // Only the first line of the file is used; value(0) gives an empty string when there are
        // no lines.
        bcc_ = b.value(0).trimmed();
        serversOn_ = prepared(files_.servers);
        recipientsOn_ = prepared(files_.recipients);
    }
    if (serversOn_)
        for (const QString& line : readLines(files_.servers))
            if (!line.trimmed().isEmpty()) servers_.push_back(parseServerLine(line));
    // The account in use is offered even if it was never written to the servers file. Host and
    // port together decide whether it is already listed: mail on port 25 and mail on port 587 are
    // two entries.
    ServerEntry own{s.server, s.port, s.timeout, s.ssl, s.starttls, s.helo};
    bool have = false;
    for (const ServerEntry& e : servers_)
        if (e.server == own.server && e.port == own.port) have = true;
    if (!have) servers_.push_back(own);
    loadServers();
    return s;
}

void EmailWindow::showSettings(const MailSettings& s, QLabel* fromLabel) {
    if (recipientsOn_) recipients_ = readLines(files_.recipients);
    // The address the window was opened with is added to the list in memory only; the file is not
    // touched here.
    if (!recipients_.contains(address_)) recipients_ << address_;
    recipients_.sort();
    to->addItems(recipients_);
    // Adding items to an empty combo box selects the first one, so the wanted address has to be
    // set after them.
    to->setCurrentText(address_);
    attachments->setText(file_);
    server->setCurrentText(s.server);
    port->setValue(s.port);
    user->setText(s.user);
    password->setText(s.password);
    ssl->setChecked(s.ssl);
    from->setText(s.from);
    fromLabel->setText(s.from);
    timeout->setValue(s.timeout);
    starttls->setChecked(s.starttls);
    certificate->setText(s.certificate);
    privateKey->setText(s.privateKey);
    caRoot->setText(s.caRoot);
    dontVerifyCA->setChecked(s.dontVerifyCA);
    dontVerifyCN->setChecked(s.dontVerifyCN);
    helo->setText(s.helo);
    // Both kinds of slash are treated alike, so C:\out\r.pdf gives the subject "Byla: r.pdf".
    QString f = file_;
    f.replace(QLatin1Char('\\'), QLatin1Char('/'));
    subject->setText(file_.isEmpty() ? QString() : QStringLiteral("Byla: ") + f.section(QLatin1Char('/'), -1));
}

void EmailWindow::startBody(const MailSettings& s) {
    // The message starts with the signature, else the company name or the
    // stored text picked earlier in this run.
    signatureFile_ = !s.signatureFile.trimmed().isEmpty() && QFileInfo::exists(s.signatureFile.trimmed())
                         ? s.signatureFile.trimmed()
                         : files_.signature;
    bool accepted = false;
    QString sig = signatureFile_.isEmpty() ? QString() : acceptedSignature(signatureFile_, &accepted);
    // The first source that applies wins: an accepted signature, then the stored text picked
    // earlier, then the table record. A signature that is not accepted falls through to the next.
    if (accepted) {
        body->setPlainText(sig);
    } else if (SIU_TEXT_ID() != 0 && env().storedText) {
        body->setPlainText(env().storedText(SIU_TEXT_ID()));
    } else if (ctx_) {
        auto& z = ctx_->table<db::ZIM14>();
        ui::TableUse use(z);
        if (use.ok()) {
            z.clear();
            z.set(-1);
            if (z.next()) body->setPlainText(app::rclip(z.rec.IP.str()) + QLatin1Char(' ') + app::rclip(z.rec.IP2.str()));
        }
    }
}

// Defined here, where the full type of the context is included, so that the owned context can be
// destroyed.
EmailWindow::~EmailWindow() = default;

// Refills the list without losing what the user typed: clearing and adding items both change the
// edit text, so it is saved first and put back last. Each item shows host and port and carries the
// bare host as its data.
void EmailWindow::loadServers() {
    QString keep = server->currentText();
    server->clear();
    for (const ServerEntry& e : servers_)
        if (!e.server.isEmpty()) server->addItem(e.server + QStringLiteral("  ") + QString::number(e.port), e.server);
    server->setCurrentText(keep);
}

void EmailWindow::pickServer(int i) {
    if (i < 0 || i >= int(servers_.size())) return;
    const ServerEntry& e = servers_[size_t(i)];
    // The combo box has just put the item's text, such as "mail  25", in the field; this replaces
    // it with the host alone.
    server->setCurrentText(e.server);
    port->setValue(e.port);
    timeout->setValue(e.timeout);
    ssl->setChecked(e.ssl);
    starttls->setChecked(e.tls);
    helo->setText(e.helo);
}

void EmailWindow::pickStoredText() {
    if (!env().pickText) return;
    auto t = env().pickText();
    // Nothing picked: both the message and the remembered number stay as they are.
    if (!t) return;
    SIU_TEXT_ID() = t->first;
    body->setPlainText(t->second.left(3000));
}

MailSettings EmailWindow::settingsFromFields() const {
    MailSettings s;
    // The field may hold a typed host or the text of a list item. If it equals the current item's
    // text, such as "mail  25", the host "mail" is taken from the item's data; anything else is
    // used as typed.
    QString srv = server->currentText().trimmed();
    int at = server->currentIndex();
    if (at >= 0 && server->itemText(at) == srv) srv = server->itemData(at).toString();
    s.server = srv;
    s.port = port->value();
    s.ssl = ssl->isChecked();
    s.starttls = starttls->isChecked();
    s.timeout = timeout->value();
    s.user = app::rclip(user->text());
    s.password = app::rclip(password->text());
    s.from = from->text().trimmed();
    s.helo = helo->text().trimmed();
    s.certificate = certificate->text().trimmed();
    s.privateKey = privateKey->text().trimmed();
    s.caRoot = caRoot->text().trimmed();
    s.dontVerifyCA = dontVerifyCA->isChecked();
    s.dontVerifyCN = dontVerifyCN->isChecked();
    return s;
}

bool EmailWindow::saveSettings() {
    if (!ctx_) return false;
    MailSettings s = settingsFromFields();
    // The row to write is chosen by a different function from the row to read, so the two need not
    // be the same. If the save fails, neither the list nor the servers file is changed.
    if (!saveMailSettings(*ctx_, mailRowForSaving(env().progId, env().qmailProgId), s)) {
        ui::STANDARDWARNING(*ctx_, 16, QStringLiteral("QMAIL"));
        return false;
    }
    ServerEntry e{s.server, s.port, s.timeout, s.ssl, s.starttls, s.helo};
    bool same = false, named = false;
    // Two separate tests: the list gains an entry only for a host it does not have, while the file
    // gains a line whenever no listed entry equals this one in full. A changed timeout for a known
    // host therefore adds a line but no list item.
    for (const ServerEntry& x : servers_) {
        if (x.server == e.server) named = true;
        if (x == e) same = true;
    }
    if (!named) servers_.push_back(e);
    if (!same && serversOn_) appendLine(files_.servers, serverLine(e));
    if (!named) loadServers();
    return true;
}

SendResult EmailWindow::send() {
    MailSettings s = settingsFromFields();
    Message m;
    m.to = to->currentText().trimmed();
    m.bcc = bcc_;
    m.from = s.from;
    m.subject = subject->text();
    m.body = app::rclip(body->toPlainText());
    // Blank parts are dropped, so "a.pdf; ;b.pdf" gives two attachments. A path that itself
    // contains a semicolon would be split.
    for (const QString& a : attachments->text().split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!a.trimmed().isEmpty()) m.attachments << a.trimmed();
    // The send runs off the window's thread; the window waits in its own
    // event loop with the bar moving.
    SendResult r;
    std::atomic<bool> done{false};
    // A range of 0 to 0 makes the bar show activity without a percentage.
    progress->setRange(0, 0);
    // Events are still handled while the message is being sent, so an enabled button could start a
    // second send inside this one.
    sendButton->setEnabled(false);
    DiagSink diag = env().diagnostics;
    // The thread works on this function's locals by reference, so the function must not return
    // before the join below. The flag is set after the result is stored.
    std::thread worker([&] {
        r = sendMail(s, m, diag);
        done = true;
    });
    QEventLoop loop;
    while (!done) {
        loop.processEvents(QEventLoop::AllEvents, 50);
        // processEvents returns at once when nothing is pending; the short sleep keeps the loop
        // from using a whole processor core.
        QThread::msleep(5);
    }
    // The result is read only after the join, when the worker can no longer write to it.
    worker.join();
    progress->setRange(0, 100);
    progress->setValue(r.ok ? 100 : 0);
    sendButton->setEnabled(true);
    if (!r.ok) {
        // Kept in a member as well as shown, so the outcome can be read after the message is
        // closed.
        lastMessage = r.message;
        say(QStringLiteral("E-mail"), r.message);
        return r;
    }
    // The server accepted the message: now it is logged.
    if (logOn_) {
        SentEntry e{env().computer, env().user, env().progId, QDateTime::currentDateTime(),
                    m.to,           m.from,     m.subject,    attachments->text()};
        appendLine(files_.log, sentLogLine(e));
    }
    // A new recipient is remembered only when the window was opened without an address, and only
    // if the list does not already have it.
    if (address_.isEmpty() && recipientsOn_ && !recipients_.contains(m.to)) appendLine(files_.recipients, m.to);
    lastMessage = QStringLiteral("Paštas sėkmingai išsiųstas");
    say(QStringLiteral("E-mail"), lastMessage);
    // Closes through accept rather than closeWindow, so the file just sent stays on disk.
    accept();
    return r;
}

void EmailWindow::closeWindow() {
    // A PDF made for sending and not sent does not stay in the sent folder.
    if (!file_.isEmpty()) QFile::remove(file_);
    reject();
}

// Returns only once the window is closed; the outcome of the dialog is not passed on to the
// caller.
void EMAIL_PDF(const QString& address, const QString& file, QWidget* parent) {
    EmailWindow w(address, file, parent);
    w.exec();
}

// Opens the window for a blank message: no file is fixed, so the attachments can be chosen, and
// the recipient is remembered after a successful send.
void EMAIL_PDF_S(QWidget* parent) { EMAIL_PDF(QString(), QString(), parent); }

}  // namespace rpt
