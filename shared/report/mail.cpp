/*
 * Keeps the SMTP settings, builds a MIME message and sends it through libcurl, and handles the
 * text files that go with it. loadMailSettings and saveMailSettings move a QMAIL row to and from
 * MailSettings, with the password sealed in the table. sendMail refuses bad input first, then has
 * buildMime produce the whole message in memory and feeds it to curl through readBody; it blocks
 * until curl is done, and progressCb is the way to stop it. The file helpers use windows-1257
 * lines, with fixed columns for the servers and the sent-mail log.
 */
#include "report/mail.h"

#include "modules/curl.h"
#include "report/secret.h"
#include "storage/context.h"
#include "storage/transaction.h"
#include "storage/values.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>

#include <mutex>

namespace rpt {

using mod::curl;

// 17013 opens row 17 by integer division, 16999 opens row 16999, and 0 falls back to the program's
// own row.
int mailRowForOpening(int progId, int q) {
    if (q == 0) return progId;
    if (q < 17000) return q;
    return q / 1000;
}

int mailRowForSaving(int progId, int q) { return q != 0 ? q : progId; }

bool loadMailSettings(st::Context& ctx, int row, MailSettings& o) {
    auto& t = ctx.table<db::QMAIL>();
    ui::TableUse use(t);
    // Reset before the first return, so a caller that gets false holds default settings and not
    // those of an earlier row.
    o = MailSettings{};
    if (!use.ok()) return false;
    t.clear();
    t.rec.PROG_ID = row;
    t.rec.VID = 0;
    if (!t.get(db::QMAIL::VID_KEY)) return false;
    auto& r = t.rec;
    o.server = r.SERVER.str().trimmed();
    o.port = r.PORT;
    o.ssl = r.SEC_MAIL != 0;
    o.starttls = r.SEC_TLS != 0;
    o.timeout = r.TIMEOUT;
    o.user = r.USER.str();
    o.password = openPassword(r.PASS.str());
    o.from = r.FROM.str();
    o.helo = r.HELO.str();
    o.certificate = r.CERTIFICATE.str();
    o.privateKey = r.PRIVATEKEY.str();
    o.caRoot = r.CAROOT.str();
    o.dontVerifyCA = r.DONTVERIFYCERTIFICATEWITHCAROOT != 0;
    o.dontVerifyCN = r.DONTVERIFYCERTIFICATECOMMONNAME != 0;
    o.signatureFile = r.PARASAS.str();
    return true;
}

bool saveMailSettings(st::Context& ctx, int row, const MailSettings& s) {
    auto& t = ctx.table<db::QMAIL>();
    ui::TableUse use(t);
    if (!use.ok()) return false;
    bool sealedOk = true;
    // Sealing comes before the transaction, so a password that cannot be sealed leaves the stored
    // row untouched.
    QString sealed = sealPassword(s.password, &sealedOk);
    if (!sealedOk) return false;
    st::Transaction tx(ctx, 2, {&t});
    if (!tx) return false;
    t.clear();
    t.rec.PROG_ID = row;
    t.rec.VID = 0;
    bool exists = t.get(db::QMAIL::VID_KEY);
    auto& r = t.rec;
    if (!exists) {
        // The read did not find a row, so the record starts blank again with its key put back. For
        // a found row the fields not set below keep their stored values, the signature file
        // (PARASAS) among them.
        t.clear();
        r.PROG_ID = row;
    }
    r.VID = 0;
    r.SERVER = s.server;
    r.PORT = int16_t(s.port);
    r.SEC_MAIL = s.ssl ? 1 : 0;
    r.SEC_TLS = s.starttls ? 1 : 0;
    r.TIMEOUT = s.timeout;
    r.USER = s.user;
    r.PASS = sealed;
    r.FROM = s.from;
    r.HELO = s.helo;
    r.CERTIFICATE = s.certificate;
    r.PRIVATEKEY = s.privateKey;
    r.CAROOT = s.caRoot;
    r.DONTVERIFYCERTIFICATEWITHCAROOT = s.dontVerifyCA ? 1 : 0;
    r.DONTVERIFYCERTIFICATECOMMONNAME = s.dontVerifyCN ? 1 : 0;
    if (!(exists ? t.put() : t.add())) return false;
    return tx.commit();
}

// ---------------------------------------------------------------- MIME

namespace {
// The mailboxes of a list separated by ',' or ';': "Name <address>" or a
// bare address.
struct Mailbox {
    QString name, address;
};
// "Ona <x>; y" gives the name Ona with address x, then y without a name. The last '>' closes the
// address and must stand after the first '<', otherwise the whole piece is the address. Pieces
// without an address, such as "Ona <>", are dropped.
QList<Mailbox> mailboxes(const QString& list) {
    QList<Mailbox> out;
    for (QString a : list.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts)) {
        a = a.trimmed();
        Mailbox m;
        const int lt = int(a.indexOf(QLatin1Char('<'))), gt = int(a.lastIndexOf(QLatin1Char('>')));
        if (lt >= 0 && gt > lt) {
            m.name = a.left(lt).trimmed();
            m.address = a.mid(lt + 1, gt - lt - 1).trimmed();
        } else {
            m.address = a;
        }
        if (!m.address.isEmpty()) out << m;
    }
    return out;
}
}  // namespace

QStringList splitAddresses(const QString& list) {
    QStringList out;
    for (const Mailbox& m : mailboxes(list)) out << m.address;
    return out;
}

// Printable bytes stay, others become = and two hex digits: "=" gives =3D, byte 0xE0 gives =E0.
// Just CR LF counts as a line break; a lone CR or LF is encoded as =0D or =0A, so text must pass
// normaliseLines first.
QByteArray quotedPrintable(const QByteArray& in) {
    QByteArray out;
    int col = 0;
    auto put = [&](const QByteArray& piece) {
        // 75 leaves room for the "=" of the soft break within the 76 characters quoted-printable
        // allows. A piece moves to the next line whole, so an =XX is not split.
        if (col + piece.size() > 75) {
            out += "=\r\n";
            col = 0;
        }
        out += piece;
        col += int(piece.size());
    };
    for (qsizetype i = 0; i < in.size(); ++i) {
        uint8_t c = uint8_t(in[i]);
        if (c == '\r' && i + 1 < in.size() && in[i + 1] == '\n') {
            out += "\r\n";
            col = 0;
            ++i;
            continue;
        }
        // Blanks at a line end may be stripped on the way, so there they are written as =20 or
        // =09.
        bool lineEnd = i + 1 == in.size() || in[i + 1] == '\r';
        bool plain = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !lineEnd);
        // A leading dot is encoded so no server mistakes it for the end.
        if (c == '.' && col == 0) plain = false;
        if (plain) put(QByteArray(1, char(c)));
        else put(QByteArray("=") + QByteArray::number(c, 16).toUpper().rightJustified(2, '0'));
    }
    return out;
}

namespace {
// The display name of a mailbox as a header carries it.
QString displayName(QString name) {
    name = name.trimmed();
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        name = name.mid(1, name.size() - 2);
    if (name.isEmpty()) return name;
    // An encoded word may not stand inside quotes, so a name that needed encoding is returned
    // before the quoting below.
    const QString encoded = encodedWord(name);
    if (encoded != name) return encoded;
    static const QRegularExpression specials(QStringLiteral("[()<>\\[\\]:;@\\\\,.\"]"));
    if (!name.contains(specials)) return name;
    // Backslashes go first: the ones added for the quotes must not be doubled.
    name.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    name.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}
}  // namespace

QString headerAddresses(const QString& list) {
    QStringList out;
    for (const Mailbox& m : mailboxes(list)) {
        const QString name = displayName(m.name);
        out << (name.isEmpty() ? m.address : name + QStringLiteral(" <") + m.address + QLatin1Char('>'));
    }
    return out.join(QStringLiteral(", "));
}

// A line break in an address would start a header line of its own in the message. The subject
// needs no such check because encodedWord encodes characters below 32. An empty result means no
// objection.
QString headerRefusal(const Message& m) {
    for (const QString* v : {&m.from, &m.to, &m.bcc})
        if (v->contains(QLatin1Char('\r')) || v->contains(QLatin1Char('\n')))
            return QStringLiteral("Laiško adrese ar varde negali būti eilutės pabaigos ženklų.");
    return QString();
}

QString encodedWord(const QString& text) {
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() > 126 || c.unicode() < 32) ascii = false;
    if (ascii) return text;
    QByteArray b = st::toCp1257(text);
    QStringList words;
    // 45 bytes make 60 base64 characters without padding, and windows-1257 has one byte per
    // character, so no letter is cut in two. 100 bytes give words of 45, 45 and 10, joined as
    // folded header lines; mail readers drop the break between encoded words.
    for (qsizetype i = 0; i < b.size(); i += 45)
        words << QStringLiteral("=?windows-1257?B?") + QString::fromLatin1(b.mid(i, 45).toBase64()) + QStringLiteral("?=");
    return words.join(QStringLiteral("\r\n "));
}

namespace {
QByteArray wrapBase64(const QByteArray& data) {
    QByteArray b = data.toBase64(), out;
    for (qsizetype i = 0; i < b.size(); i += 76) out += b.mid(i, 76) + "\r\n";
    return out;
}
QByteArray normaliseLines(const QString& text) {
    QString t = text;
    // The pair goes first; replacing the lone CR earlier would make two breaks out of one CR LF.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return st::toCp1257(t);
}
}  // namespace

// Returns an empty array for a refused message. The Bcc recipients do not appear in the headers;
// sendMail names them to the server with the other recipients.
QByteArray buildMime(const Message& m, const QDateTime& when) {
    if (!headerRefusal(m).isEmpty()) return {};
    QByteArray boundary = "=_kolvera_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    QByteArray out;
    auto header = [&](const char* name, const QString& value) { out += QByteArray(name) + ": " + value.toUtf8() + "\r\n"; };
    header("From", headerAddresses(m.from));
    header("To", headerAddresses(m.to));
    header("Subject", encodedWord(m.subject));
    // The C locale keeps the English day and month names the Date header requires, and the time is
    // turned to UTC to match the fixed +0000.
    header("Date", QLocale::c().toString(when.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")) + QStringLiteral(" +0000"));
    QString host = m.from.section(QLatin1Char('@'), 1).remove(QLatin1Char('>')).trimmed();
    header("Message-ID", QStringLiteral("<%1.%2@%3>")
                             .arg(when.toMSecsSinceEpoch())
                             .arg(QRandomGenerator::global()->generate(), 0, 16)
                             .arg(host.isEmpty() ? QStringLiteral("localhost") : host));
    header("MIME-Version", QStringLiteral("1.0"));
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "This is a multi-part message in MIME format.\r\n";
    out += "--" + boundary + "\r\n";
    out += "Content-Type: text/plain; charset=windows-1257\r\n";
    out += "Content-Transfer-Encoding: quoted-printable\r\n\r\n";
    out += quotedPrintable(normaliseLines(m.body)) + "\r\n";
    for (const QString& f : m.attachments) {
        QFile file(f);
        if (!file.open(QIODevice::ReadOnly)) continue;
        QString name = QFileInfo(f).fileName();
        QString ct = name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? QStringLiteral("application/pdf")
                                                                                : QStringLiteral("application/octet-stream");
        QString enc = encodedWord(name);
        enc.replace(QStringLiteral("\r\n "), QStringLiteral(""));
        out += "--" + boundary + "\r\n";
        out += "Content-Type: " + ct.toLatin1() + "; name=\"" + enc.toUtf8() + "\"\r\n";
        out += "Content-Transfer-Encoding: base64\r\n";
        out += "Content-Disposition: attachment; filename=\"" + enc.toUtf8() + "\"\r\n\r\n";
        out += wrapBase64(file.readAll());
    }
    out += "--" + boundary + "--\r\n";
    return out;
}

// ---------------------------------------------------------------- sending

namespace {
struct Upload {
    QByteArray data;
    qsizetype at = 0;
};
// A return of 0 tells curl that the message has ended. 40000 bytes with room for 16384 go as
// 16384, 16384 and 7232, with the position marking what is already handed over.
size_t readBody(char* buf, size_t size, size_t n, void* user) {
    auto* u = static_cast<Upload*>(user);
    size_t room = size * n;
    size_t left = size_t(u->data.size() - u->at);
    size_t k = std::min(room, left);
    memcpy(buf, u->data.constData() + u->at, k);
    u->at += qsizetype(k);
    return k;
}
struct Diag {
    DiagSink sink;
    std::function<bool()> abort;
};
int debugCb(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    auto* d = static_cast<Diag*>(user);
    if (!d->sink) return 0;
    // The client's commands carry the credentials (AUTH, the base64 replies
    // to the server's challenges): they never reach the log.
    if (type != CURLINFO_TEXT && type != CURLINFO_HEADER_IN) return 0;
    QByteArray b(data, qsizetype(std::min<size_t>(size, 100)));
    d->sink((type == CURLINFO_TEXT ? QStringLiteral("* ") : QStringLiteral("< ")) + QString::fromLatin1(b).trimmed());
    return 0;
}
// curl calls this regularly during the transfer; a return of 1 stops it with
// CURLE_ABORTED_BY_CALLBACK. Without an abort function the transfer runs on.
int progressCb(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* d = static_cast<Diag*>(user);
    return d->abort && d->abort() ? 1 : 0;
}
// curl's global setup is done once for the process, before sendMail makes its first handle, even
// when two threads arrive together.
std::once_flag curlInit;

QString userMessage(CURLcode c, const MailSettings& s, const char* err) {
    QString where = s.server + QLatin1Char(':') + QString::number(s.port);
    switch (c) {
        case CURLE_LOGIN_DENIED:
            return QStringLiteral("Pašto serveris atmetė prisijungimą: neteisingas vartotojo vardas arba slaptažodis.");
        case CURLE_PEER_FAILED_VERIFICATION:
#if LIBCURL_VERSION_NUM < 0x073e00
        // From libcurl 7.62.0 this name is an alias of CURLE_PEER_FAILED_VERIFICATION, and a
        // second case with the same value would not compile.
        case CURLE_SSL_CACERT:
#endif
        case CURLE_SSL_CACERT_BADFILE:
            return QStringLiteral("Pašto serverio %1 sertifikatas nepatikimas, laiškas neišsiųstas.").arg(where);
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT: return QStringLiteral("Nepavyko prisijungti prie pašto serverio %1.").arg(where);
        case CURLE_OPERATION_TIMEDOUT: return QStringLiteral("Pašto serveris %1 neatsako: baigėsi laukimo laikas.").arg(where);
        case CURLE_USE_SSL_FAILED:
            return QStringLiteral("Pašto serveris %1 nepalaiko saugaus prisijungimo (StartTLS).").arg(where);
        case CURLE_SSL_CONNECT_ERROR: return QStringLiteral("Nepavyko saugiai prisijungti prie pašto serverio %1.").arg(where);
        case CURLE_SSL_CERTPROBLEM: return QStringLiteral("Netinka sertifikavimo byla arba privataus rakto byla.");
        case CURLE_ABORTED_BY_CALLBACK: return QStringLiteral("Siuntimas nutrauktas.");
        default: break;
    }
    QString detail = err && *err ? QString::fromLocal8Bit(err) : QString::fromLatin1(curl().curl_easy_strerror(c));
    return QStringLiteral("Laiško išsiųsti nepavyko: ") + detail;
}
}  // namespace

SendResult sendMail(const MailSettings& s, const Message& m, const DiagSink& diag, const std::function<bool()>& abort) {
    std::call_once(curlInit, [] { curl().curl_global_init(CURL_GLOBAL_DEFAULT); });
    SendResult r;
    // Refused before anything is written, let alone sent.
    r.message = headerRefusal(m);
    if (!r.message.isEmpty()) return r;
    QStringList rcpt = splitAddresses(m.to) + splitAddresses(m.bcc);
    if (rcpt.isEmpty()) {
        r.message = QStringLiteral("Nenurodytas laiško gavėjas.");
        return r;
    }
    if (s.server.trimmed().isEmpty()) {
        r.message = QStringLiteral("Nenurodytas SMTP serveris.");
        return r;
    }
    CURL* c = curl().curl_easy_init();
    if (!c) {
        r.message = QStringLiteral("Klaida inicializuojant pasto siuntima:");
        return r;
    }
    Upload up{buildMime(m), 0};
    Diag d{diag, abort};
    char err[CURL_ERROR_SIZE] = {0};
    // Without a port, smtps gets 465 and smtp 25. curl reads the path of the URL as the name for
    // HELO or EHLO, hence the percent-encoding of the helo setting.
    QByteArray url = QStringLiteral("%1://%2:%3/%4")
                         .arg(s.ssl ? QStringLiteral("smtps") : QStringLiteral("smtp"), s.server.trimmed())
                         .arg(s.port > 0 ? s.port : (s.ssl ? 465 : 25))
                         .arg(QString::fromLatin1(QUrl::toPercentEncoding(s.helo.trimmed())))
                         .toUtf8();
    QByteArray from = splitAddresses(m.from).value(0).toUtf8();
    QByteArray user = s.user.trimmed().toUtf8(), pass = s.password.trimmed().toUtf8();
    QByteArray cert = s.certificate.trimmed().toUtf8(), key = s.privateKey.trimmed().toUtf8(), ca = s.caRoot.trimmed().toUtf8();
    curl_slist* list = nullptr;
    for (const QString& a : rcpt) list = curl().curl_slist_append(list, ("<" + a.toUtf8() + ">").constData());
    // curl copies string options, so temporaries will do. The recipient list, the upload, the
    // error buffer and the Diag are used by pointer and must live until curl_easy_perform has
    // returned.
    curl().curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl().curl_easy_setopt(c, CURLOPT_MAIL_FROM, ("<" + from + ">").constData());
    curl().curl_easy_setopt(c, CURLOPT_MAIL_RCPT, list);
    curl().curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl().curl_easy_setopt(c, CURLOPT_READFUNCTION, readBody);
    curl().curl_easy_setopt(c, CURLOPT_READDATA, &up);
    curl().curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(up.data.size()));
    curl().curl_easy_setopt(c, CURLOPT_ERRORBUFFER, err);
    curl().curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl().curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, 30000L);
    // The timeout setting counts hundredths of a second: 3000 gives 30000 ms. Zero or less means
    // two minutes for the whole transfer.
    curl().curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(s.timeout > 0 ? s.timeout * 10L : 120000L));
    curl().curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl().curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progressCb);
    curl().curl_easy_setopt(c, CURLOPT_XFERINFODATA, &d);
    if (diag) {
        curl().curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
        curl().curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, debugCb);
        curl().curl_easy_setopt(c, CURLOPT_DEBUGDATA, &d);
    }
    if (!user.isEmpty()) {
        curl().curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl().curl_easy_setopt(c, CURLOPT_PASSWORD, pass.constData());
    }
    // CURLUSESSL_ALL makes the sending fail if the server offers no STARTTLS, rather than go on
    // unencrypted. With the ssl setting the connection is encrypted from the start and needs no
    // upgrade.
    if (s.starttls && !s.ssl) curl().curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    if (s.ssl || s.starttls) {
        // The server's certificate and its name are checked unless the
        // settings say otherwise.
        curl().curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, s.dontVerifyCA ? 0L : 1L);
        curl().curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, s.dontVerifyCN ? 0L : 2L);
        if (!ca.isEmpty()) curl().curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
        if (!cert.isEmpty()) curl().curl_easy_setopt(c, CURLOPT_SSLCERT, cert.constData());
        if (!key.isEmpty()) curl().curl_easy_setopt(c, CURLOPT_SSLKEY, key.constData());
    }
    CURLcode rc = curl().curl_easy_perform(c);
    r.code = int(rc);
    r.ok = rc == CURLE_OK;
    if (!r.ok) r.message = userMessage(rc, s, err);
    curl().curl_slist_free_all(list);
    curl().curl_easy_cleanup(c);
    pass.fill('\0');
    return r;
}

// ---------------------------------------------------------------- files

MailFiles MailFiles::of(const st::Store& s) {
    MailFiles f;
    f.folder = s.path(QStringLiteral("..\\pastas"));
    f.log = f.folder + QStringLiteral("/issiusta.txt");
    f.servers = f.folder + QStringLiteral("/smtp_serv.txt");
    f.recipients = f.folder + QStringLiteral("/emailai.txt");
    f.bcc = f.folder + QStringLiteral("/bc_emailai.txt");
    f.signature = f.folder + QStringLiteral("/parasas.txt");
    return f;
}

Prepared prepareFile(const QString& file) {
    QFileInfo fi(file);
    QDir dir = fi.absoluteDir();
    if (!dir.exists() && !QDir().mkpath(dir.absolutePath()))
        return QFileInfo(dir.absolutePath()).dir().exists() ? Prepared::AccessDenied : Prepared::PathNotFound;
    if (fi.exists()) return Prepared::Ok;
    for (int i = 0; i < 12; ++i) {
        // Append creates the file without truncating one that another program made in the
        // meantime. Twelve tries 50 ms apart wait about 0.6 s for a blocked file.
        QFile f(file);
        if (f.open(QIODevice::WriteOnly | QIODevice::Append)) return Prepared::New;
        QThread::msleep(50);
    }
    return Prepared::Unusable;
}

// Tries for about 1.2 s to open a file that is in use, but gives up at once if its folder is
// missing. The write itself is tried once, and a short one gives false.
bool appendLine(const QString& file, const QString& line) {
    for (int i = 0; i < 12; ++i) {
        QFile f(file);
        if (f.open(QIODevice::WriteOnly | QIODevice::Append)) {
            QByteArray b = st::toCp1257(line) + "\r\n";
            bool ok = f.write(b) == b.size();
            f.flush();
            return ok;
        }
        if (!QFileInfo(file).absoluteDir().exists()) return false;
        QThread::msleep(100);
    }
    return false;
}

QStringList readLines(const QString& file) {
    QFile f(file);
    QStringList out;
    if (!f.open(QIODevice::ReadOnly)) return out;
    for (QByteArray l : f.readAll().split('\n')) {
        if (l.endsWith('\r')) l.chop(1);
        out << st::fromCp1257(l);
    }
    // What follows the last line feed is an empty piece and no line: a and b, both ended by CR LF,
    // give three pieces and two lines. Blank lines elsewhere stay.
    if (!out.isEmpty() && out.back().isEmpty()) out.removeLast();
    return out;
}

// Fixed columns, counted from 0: server 0-79, port 80-89, timeout 90-99, ssl 100, tls 101, helo
// 102-131. parseServerLine reads the same places, so the two change together.
QString serverLine(const ServerEntry& e) {
    QString l = e.server.left(80).leftJustified(80, QLatin1Char(' '));
    l += QString::number(e.port).leftJustified(10, QLatin1Char(' '));
    l += QString::number(e.timeout).leftJustified(10, QLatin1Char(' '));
    l += e.ssl ? QLatin1Char('1') : QLatin1Char('0');
    l += e.tls ? QLatin1Char('1') : QLatin1Char('0');
    l += e.helo.left(30);
    while (l.endsWith(QLatin1Char(' '))) l.chop(1);
    return l;
}

ServerEntry parseServerLine(const QString& line) {
    ServerEntry e;
    // The trailing spaces were cut on writing; padding back to 132 makes at(100) and at(101) valid
    // for a short line too. A port or timeout that is no number reads as 0.
    QString l = line.leftJustified(132, QLatin1Char(' '));
    e.server = l.mid(0, 80).trimmed();
    e.port = l.mid(80, 10).trimmed().toInt();
    e.timeout = l.mid(90, 10).trimmed().toInt();
    e.ssl = l.at(100) == QLatin1Char('1');
    e.tls = l.at(101) == QLatin1Char('1');
    e.helo = l.mid(102, 30).trimmed();
    return e;
}

namespace {
QString col(const QString& s, int w) { return s.left(w).leftJustified(w, QLatin1Char(' ')); }
}  // namespace

// The widths and their order must match sentLogLine; they add up to 2225 characters.
QString sentLogHeader() {
    return col(QStringLiteral("Kompiuteris"), 16) + col(QStringLiteral("Vartotojas"), 16) + col(QStringLiteral("PrID"), 5) +
           col(QStringLiteral("Data"), 11) + col(QStringLiteral("Laikas"), 9) + col(QStringLiteral("Gavejas"), 40) +
           col(QStringLiteral("Siuntejas"), 40) + col(QStringLiteral("Tema"), 40) + col(QStringLiteral("Failas"), 2048);
}

QString sentLogLine(const SentEntry& e) {
    QString files = e.files;
    while (files.endsWith(QLatin1Char(' '))) files.chop(1);
    return col(e.computer, 16) + col(e.user, 16) + col(QStringLiteral("%1").arg(e.program, 4, 10, QLatin1Char('0')), 5) +
           col(e.when.toString(QStringLiteral("yyyy.MM.dd")), 11) + col(e.when.toString(QStringLiteral("HH:mm:ss")), 9) +
           col(e.to, 40) + col(e.from, 40) + col(e.subject, 40) + col(files, 2048);
}

// Gives the signature as CR LF lines without blank lines at the start and end, or an empty string
// when refused. An empty file is accepted with an empty text, so the accepted flag is what tells
// the two apart.
QString acceptedSignature(const QString& file, bool* accepted) {
    if (accepted) *accepted = false;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    QByteArray all = f.readAll();
    QStringList lines;
    bool lt = false;
    for (QByteArray l : all.split('\n')) {
        if (l.endsWith('\r')) l.chop(1);
        for (char ch : l) {
            uint8_t c = uint8_t(ch);
            if (c < 32 || c == 127 || c == 255) return QString();
            if (c == '<') lt = true;
            // A '<' with a '>' anywhere after it, even on a later line, refuses the whole file; "a
            // < b" alone passes.
            if (c == '>' && lt) return QString();
        }
        QString s = st::fromCp1257(l);
        while (s.endsWith(QLatin1Char(' '))) s.chop(1);
        if (lines.isEmpty() && s.isEmpty()) continue;
        lines << s;
    }
    while (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    if (accepted) *accepted = true;
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace rpt
