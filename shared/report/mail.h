// E-mail of documents over SMTP: the settings row, the message (Windows-1257
// text in a transfer encoding that carries it), sending through libcurl, and
// the text files beside the data (servers, recipients, blind copies,
// signature, the sent-mail log).
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace st {
class Context;
class Store;
}  // namespace st

namespace rpt {

struct MailSettings {
    QString server;
    int port = 25;
    bool ssl = false, starttls = false;
    int timeout = 0;  // hundredths of a second; 0 = the default
    QString user, password, from, helo;
    QString certificate, privateKey, caRoot;
    bool dontVerifyCA = false, dontVerifyCN = false;
    QString signatureFile;  // QMA:PARASAS, read only
};

// The settings row used on opening and on saving (QMA:PROG_ID; QMA:VID is 0).
int mailRowForOpening(int progId, int qmailProgId);
int mailRowForSaving(int progId, int qmailProgId);
// Reads the row; false (settings blank) when there is none.  The password
// is opened from its sealed form.
bool loadMailSettings(st::Context& ctx, int row, MailSettings& out);
// Adds or rewrites the row in a transaction; the password is sealed.  The
// signature file is left as it was.  Returns false with the context's error.
bool saveMailSettings(st::Context& ctx, int row, const MailSettings& s);

struct Message {
    QString to;  // addresses separated by ',' or ';'
    QString bcc;
    QString from;
    QString subject;
    QString body;
    QStringList attachments;  // full file names
};
QStringList splitAddresses(const QString& list);
// A list as a header shows it: each "Name <address>" keeps its name, as an
// RFC 2047 word where it is not plain ASCII (quoted where it holds
// specials); bare addresses stay as they are.
QString headerAddresses(const QString& list);
// Why the message cannot be sent: a CR or LF in an address or a name would
// start a header of its own.  Empty when it can.
QString headerRefusal(const Message& m);
// The message as sent: headers, a quoted-printable Windows-1257 text part,
// base64 attachments.  Empty when headerRefusal() refuses it.
QByteArray buildMime(const Message& m, const QDateTime& when = QDateTime::currentDateTime());
QByteArray quotedPrintable(const QByteArray& bytes);
QString encodedWord(const QString& text);  // RFC 2047 in windows-1257 when needed

struct SendResult {
    bool ok = false;
    int code = 0;     // libcurl's result
    QString message;  // what the user is told
};
using DiagSink = std::function<void(const QString&)>;
// Sends the message; blocks until the server accepted it or refused.  The
// diagnostic sink gets the server's replies and the client's notes, never
// the commands sent (they hold the credentials).
SendResult sendMail(const MailSettings& s, const Message& m, const DiagSink& diag = {}, const std::function<bool()>& abort = {});

// ---------------------------------------------------------------- the files in ..\pastas

struct MailFiles {
    QString folder, log, servers, recipients, bcc, signature;
    static MailFiles of(const st::Store& s);
};
enum class Prepared { Ok, New, PathNotFound, AccessDenied, Unusable };
// Makes the folder and the file when missing.
Prepared prepareFile(const QString& file);
// Appends one line (Windows-1257, CR LF), retrying up to 11 times.
bool appendLine(const QString& file, const QString& line);
QStringList readLines(const QString& file);

struct ServerEntry {
    QString server;
    int port = 25, timeout = 0;
    bool ssl = false, tls = false;
    QString helo;
    bool operator==(const ServerEntry&) const = default;
};
QString serverLine(const ServerEntry& e);
ServerEntry parseServerLine(const QString& line);

struct SentEntry {
    QString computer, user;
    int program = 13;
    QDateTime when;
    QString to, from, subject, files;
};
QString sentLogHeader();
QString sentLogLine(const SentEntry& e);

// The signature's text, or empty when the file is missing or refused
// (control characters, or a '<' followed later by a '>').
QString acceptedSignature(const QString& file, bool* accepted = nullptr);

}  // namespace rpt
