// EMAIL_PDF: the window that sends a file by e-mail over SMTP, with the
// settings row of the user (or the program), the servers and recipients
// used before, the signature and the sent-mail log.
#pragma once

#include "report/mail.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace st {
class Store;
class Context;
}  // namespace st

namespace rpt {

struct MailEnvironment {
    st::Store* store = nullptr;
    int progId = 13;         // PROGID
    int qmailProgId = 0;     // QMAIL_PROG_ID
    QString computer, user;  // MEM.COMPUTERNAME, MEM.COMPUTERUSERNAME
    // PRIMIN_T(7) in select mode: the number and text of the chosen stored
    // text, or nullopt.
    std::function<std::optional<std::pair<int, QString>>()> pickText;
    // The stored text of kind 7 with this number (empty when gone).
    std::function<QString(int)> storedText;
    // Files to attach (the file dialog by default).
    std::function<QStringList()> chooseFiles;
    DiagSink diagnostics;  // the diagnostic log, off when empty
};
void setMailEnvironment(const MailEnvironment& e);
MailEnvironment& mailEnvironment();
// SIU:TEXT_ID: the stored text last picked in this run.
int& SIU_TEXT_ID();

class EmailWindow : public QDialog {
    Q_OBJECT
public:
    EmailWindow(const QString& address, const QString& file, QWidget* parent = nullptr);
    ~EmailWindow() override;

    // The actions of the buttons.
    SendResult send();    // "Siųsti"
    bool saveSettings();  // "Išsaugoti konfiguraciją"
    void closeWindow();   // "Uždaryti"
    void pickStoredText();
    void pickServer(int index);

    QComboBox *to, *server;
    QLineEdit *subject, *attachments, *user, *password, *from, *helo, *certificate, *privateKey, *caRoot;
    QSpinBox *port, *timeout;
    QCheckBox *ssl, *starttls, *dontVerifyCA, *dontVerifyCN;
    QPlainTextEdit* body;
    QProgressBar* progress;
    QPushButton *chooseButton, *sendButton;
    QTabWidget* tabs;
    // What the window said last (tests read it).
    QString lastMessage;

private:
    // The constructor's steps: the three tabs, then the settings read and
    // shown and the message begun.
    QWidget* letterTab(QLabel*& fromLabel, QPushButton*& textButton);
    QWidget* serverTab();
    QWidget* securityTab();
    void fileRow(QFormLayout* f, QWidget* owner, const QString& label, QLineEdit*& edit, const QString& caption,
                 const QString& filter);
    MailSettings readSettings();
    void showSettings(const MailSettings& s, QLabel* fromLabel);
    void startBody(const MailSettings& s);
    MailSettings settingsFromFields() const;
    void loadServers();
    std::unique_ptr<st::Context> ctx_;
    QString file_;
    QString address_;
    MailFiles files_;
    bool logOn_ = false, recipientsOn_ = false, serversOn_ = false;
    QString bcc_, signatureFile_;
    std::vector<ServerEntry> servers_;
    QStringList recipients_;
};

// Opens the window and returns when it closes.
void EMAIL_PDF(const QString& address, const QString& file, QWidget* parent = nullptr);
// The menu entry: no address, no file.
void EMAIL_PDF_S(QWidget* parent = nullptr);

}  // namespace rpt
