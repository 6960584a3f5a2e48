/*
 * Tests outgoing mail from the message down to its stored settings. Most sending tests start a
 * local SMTP server, point MailSettings at its port, call sendMail and then compare what the
 * server recorded with the message that went in. The others call the helpers beneath that path
 * directly: encodings, headers, fixed-width lines, signatures and password sealing. Sealing
 * depends on a key file named by an environment variable, so those tests set the variable before
 * the first seal. The last test saves and loads the settings row on each storage backend.
 */
#include "report/mail.h"
#include "report/secret.h"
#include "smtp_helper.h"
#include "storage/context.h"
#include "support/fixture.h"
#include "tables/suite.h"
#include "tools.h"
#include "ui/checkopen.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace rpt;
using report_test::Cert;
using report_test::SmtpServer;

namespace {

// The body holds a line with a single dot, which in SMTP would end the message unless the sender
// doubles it. Two recipients and Baltic letters in subject and body exercise address splitting and
// both text encodings.
Message sample(const QString& pdf) {
    Message m;
    m.to = QStringLiteral("gavejas@example.lt; kitas@example.lt");
    m.from = QStringLiteral("siuntejas@example.lt");
    m.subject = QStringLiteral("Byla: VIS_zinynas.pdf – ąčęėįšųūž");
    m.body = QStringLiteral("Laba diena,\r\nsiunčiame ataskaitą. Ąžuolas, Šiauliai, Žemaitija.\r\n.\r\nUAB Įmonė");
    if (!pdf.isEmpty()) m.attachments << pdf;
    return m;
}

QString makePdfLike(const QTemporaryDir& d) {
    QString f = d.filePath(QStringLiteral("VIS_zinynas.pdf"));
    QFile out(f);
    out.open(QIODevice::WriteOnly);
    QByteArray b("%PDF-1.4\n");
    // As 7 and 256 share no factor, the bytes run through all 256 values before repeating: i = 36
    // gives 252, i = 37 gives 3. NUL, CR and LF are among them, so treating the attachment as text
    // would change its hash.
    for (int i = 0; i < 5000; ++i) b.append(char(i * 7 % 256));
    out.write(b);
    return f;
}

QString sha(const QString& f) {
    QFile in(f);
    in.open(QIODevice::ReadOnly);
    return QString::fromLatin1(QCryptographicHash::hash(in.readAll(), QCryptographicHash::Sha256).toHex());
}

}  // namespace

TEST(Mail, PlainSendCarriesBalticTextSubjectAndAttachmentIntact) {
    SmtpServer srv(QStringLiteral("plain"));
    // A port of 0 or less means the server did not start; going on would only produce misleading
    // send errors.
    ASSERT_GT(srv.port, 0);
    QTemporaryDir d;
    QString pdf = makePdfLike(d);
    MailSettings s;
    s.server = QStringLiteral("127.0.0.1");
    s.port = srv.port;
    s.helo = QStringLiteral("stotis1");
    s.timeout = 2000;
    SendResult r = sendMail(s, sample(pdf));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_EQ(srv.received(), 1);
    QJsonObject m = srv.message(1);
    EXPECT_EQ(m[QStringLiteral("subject")].toString(), QStringLiteral("Byla: VIS_zinynas.pdf – ąčęėįšųūž"));
    EXPECT_TRUE(m[QStringLiteral("text")].toString().contains(QStringLiteral("Ąžuolas, Šiauliai, Žemaitija.")));
    // The lone dot must come back as one dot: neither cutting the text short nor arriving doubled.
    EXPECT_TRUE(m[QStringLiteral("text")].toString().contains(QStringLiteral("\n.\n")));
    EXPECT_EQ(m[QStringLiteral("text_cte")].toString(), QStringLiteral("quoted-printable"));
    EXPECT_EQ(m[QStringLiteral("text_charset")].toString(), QStringLiteral("windows-1257"));
    QJsonArray att = m[QStringLiteral("attachments")].toArray();
    ASSERT_EQ(att.size(), 1);
    EXPECT_EQ(att[0].toObject()[QStringLiteral("name")].toString(), QStringLiteral("VIS_zinynas.pdf"));
    // Comparing hashes covers the whole content after Base64 or any other transfer encoding has
    // been undone by the receiver.
    EXPECT_EQ(att[0].toObject()[QStringLiteral("sha256")].toString(), sha(pdf));
    // Only 7-bit bytes travel.
    for (QChar c : srv.raw(1)) ASSERT_LT(c.unicode(), 128);
}

TEST(Mail, BlindCopiesGetTheMessageWithoutBeingNamed) {
    SmtpServer srv(QStringLiteral("plain"));
    ASSERT_GT(srv.port, 0);
    MailSettings s;
    s.server = QStringLiteral("127.0.0.1");
    s.port = srv.port;
    Message m = sample({});
    m.bcc = QStringLiteral("slaptas@example.lt");
    ASSERT_TRUE(sendMail(s, m).ok);
    // The server keeps the envelope recipients apart from the message. The blind copy has to be in
    // this file, or it would not be delivered, and absent from the raw message checked below.
    QFile rc(srv.out.filePath(QStringLiteral("1.rcpt")));
    ASSERT_TRUE(rc.open(QIODevice::ReadOnly));
    EXPECT_TRUE(rc.readAll().contains("slaptas@example.lt"));
    EXPECT_FALSE(srv.raw(1).contains(QStringLiteral("slaptas")));
}

TEST(Mail, LoginIsCheckedAndTheDiagnosticLogNeverHoldsIt) {
    SmtpServer srv(QStringLiteral("plain"), {}, {}, QStringLiteral("ona:Sl4ptas!"));
    ASSERT_GT(srv.port, 0);
    MailSettings s;
    s.server = QStringLiteral("127.0.0.1");
    s.port = srv.port;
    s.user = QStringLiteral("ona");
    s.password = QStringLiteral("Sl4ptas!");
    QStringList diag;
    SendResult ok = sendMail(s, sample({}), [&](const QString& l) { diag << l; });
    ASSERT_TRUE(ok.ok) << ok.message.toStdString();
    // The second attempt differs in the password alone, and both attempts write to the same diag
    // list, so the checks below cover a successful and a refused login together.
    s.password = QStringLiteral("blogas");
    SendResult bad = sendMail(s, sample({}), [&](const QString& l) { diag << l; });
    EXPECT_FALSE(bad.ok);
    EXPECT_TRUE(bad.message.contains(QStringLiteral("atmetė prisijungimą"))) << bad.message.toStdString() << " " << bad.code;
    // Still one message: the refused login must not have delivered anything.
    EXPECT_EQ(srv.received(), 1);
    ASSERT_FALSE(diag.isEmpty());
    QString all = diag.join(QLatin1Char('\n'));
    EXPECT_FALSE(all.contains(QStringLiteral("Sl4ptas")));
    EXPECT_FALSE(all.contains(QStringLiteral("blogas")));
    // SMTP logins carry the password in Base64, so a log could give it away without showing the
    // plain text. These are the encodings of the password alone and of user, NUL and password.
    for (const char* secret : {"Sl4ptas!", "ona\0Sl4ptas!"}) {
        // The length is given because a NUL inside the literal would end the string early: 3 + 1 +
        // 8 = 12 bytes for the form starting with the user name, 8 for the password alone.
        QByteArray b64 = QByteArray(secret, secret[0] == 'o' ? 12 : 8).toBase64();
        EXPECT_FALSE(all.contains(QString::fromLatin1(b64)));
    }
    // The form AUTH PLAIN sends, with an empty first part: 1 + 3 + 1 + 8 = 13 bytes.
    EXPECT_FALSE(all.contains(QString::fromLatin1(QByteArray("\0ona\0Sl4ptas!", 13).toBase64())));
}

TEST(Mail, TlsChecksTheCertificateAndItsName) {
    Cert good;
    Cert otherName(QStringLiteral("DNS:kitas.example.lt"));
    // Both ways into TLS are covered: starttls upgrades a plain connection, ssl encrypts from the
    // first byte.
    for (const QString& mode : {QStringLiteral("starttls"), QStringLiteral("ssl")}) {
        SmtpServer srv(mode, good.crt, good.key);
        ASSERT_GT(srv.port, 0) << mode.toStdString();
        MailSettings s;
        s.server = QStringLiteral("127.0.0.1");
        s.port = srv.port;
        s.ssl = mode == QLatin1String("ssl");
        s.starttls = mode == QLatin1String("starttls");
        // The server's own certificate serves as the trusted root, so the first send succeeds
        // without any check being switched off.
        s.caRoot = good.crt;
        SendResult r = sendMail(s, sample({}));
        EXPECT_TRUE(r.ok) << mode.toStdString() << ": " << r.message.toStdString();
        // A server whose certificate no authority vouches for is refused.
        s.caRoot.clear();
        SendResult untrusted = sendMail(s, sample({}));
        EXPECT_FALSE(untrusted.ok);
        EXPECT_TRUE(untrusted.message.contains(QStringLiteral("sertifikatas nepatikimas")) ||
                    untrusted.message.contains(QStringLiteral("saugiai")))
            << untrusted.message.toStdString();
        // The explicit settings still switch the checks off.
        s.dontVerifyCA = true;
        EXPECT_TRUE(sendMail(s, sample({})).ok) << mode.toStdString();
        // Three sends, two messages: the one refused for its certificate must not reach the
        // server.
        EXPECT_EQ(srv.received(), 2);
    }
    // The name is checked under STARTTLS too.
    SmtpServer srv(QStringLiteral("starttls"), otherName.crt, otherName.key);
    ASSERT_GT(srv.port, 0);
    MailSettings s;
    s.server = QStringLiteral("127.0.0.1");
    s.port = srv.port;
    s.starttls = true;
    // The issuer is trusted here, so the name is the one thing left that can fail. Without this
    // line the refusal would prove nothing about name checking.
    s.caRoot = otherName.crt;
    SendResult wrongName = sendMail(s, sample({}));
    EXPECT_FALSE(wrongName.ok);
    s.dontVerifyCN = true;
    EXPECT_TRUE(sendMail(s, sample({})).ok);
}

TEST(Mail, ClosedPortGivesAClearMessage) {
    int port;
    {
        // The server lives just for this block. Its port was free a moment ago and has no listener
        // afterwards, so connecting is refused without guessing at an unused number.
        SmtpServer srv(QStringLiteral("plain"));
        port = srv.port;
    }
    MailSettings s;
    s.server = QStringLiteral("127.0.0.1");
    s.port = port;
    SendResult r = sendMail(s, sample({}));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("Nepavyko prisijungti prie pašto serverio 127.0.0.1:%1").arg(port)))
        << r.message.toStdString();
}

TEST(Mail, QuotedPrintableAndEncodedWords) {
    // The equals sign is coded as 3D, and a blank is coded as 20 only at the end of a line, where
    // mail systems may strip it. The line break itself stays.
    EXPECT_EQ(quotedPrintable("a=b \r\nc "), QByteArray("a=3Db=20\r\nc=20"));
    EXPECT_EQ(quotedPrintable(st::toCp1257(QStringLiteral("ą"))), QByteArray("=E0"));
    QByteArray longLine(200, 'x');
    // Quoted-printable allows 76 characters to a line, counting the "=" of a soft break. Splitting
    // at LF leaves the CR on each piece, hence 77.
    for (const QByteArray& l : quotedPrintable(longLine).split('\n')) EXPECT_LE(l.size(), 77);
    EXPECT_EQ(encodedWord(QStringLiteral("Byla")), QStringLiteral("Byla"));
    EXPECT_TRUE(encodedWord(QStringLiteral("Šiauliai")).startsWith(QStringLiteral("=?windows-1257?B?")));
    // Blanks around an address and a display name are dropped, both separators work, and the empty
    // piece after the last comma yields no address.
    EXPECT_EQ(splitAddresses(QStringLiteral(" a@b.lt ;Ona <o@b.lt>, ")),
              (QStringList{QStringLiteral("a@b.lt"), QStringLiteral("o@b.lt")}));
}

TEST(Mail, HeadersKeepDisplayNamesAndRefuseLineBreaks) {
    Message m = sample({});
    // Semicolons and commas are mixed on purpose; the header joins all recipients with commas.
    // "Kazys Jr." comes out in quotes because a dot may not stand in an unquoted display name.
    m.to = QStringLiteral(
        "Jonas Jonaitis <jonas@example.lt>; Ona Žukauskienė <ona@example.lt>, petras@example.lt,"
        " Kazys Jr. <kazys@example.lt>");
    m.from = QStringLiteral("UAB \"Įmonė\" <siuntejas@example.lt>");
    const QString mime = QString::fromLatin1(buildMime(m));
    EXPECT_TRUE(mime.contains(QStringLiteral("\r\nTo: Jonas Jonaitis <jonas@example.lt>, ") +
                              encodedWord(QStringLiteral("Ona Žukauskienė")) +
                              QStringLiteral(" <ona@example.lt>, petras@example.lt, \"Kazys Jr.\" <kazys@example.lt>\r\n")))
        << mime.left(400).toStdString();
    EXPECT_TRUE(mime.startsWith(QStringLiteral("From: ") + encodedWord(QStringLiteral("UAB \"Įmonė\"")) +
                                QStringLiteral(" <siuntejas@example.lt>\r\n")))
        << mime.left(200).toStdString();
    // The envelope still gets the bare addresses.
    EXPECT_EQ(splitAddresses(m.to), (QStringList{QStringLiteral("jonas@example.lt"), QStringLiteral("ona@example.lt"),
                                                 QStringLiteral("petras@example.lt"), QStringLiteral("kazys@example.lt")}));
    // A CR or LF in an address or a name would add a header of its own:
    // refused before any header is written, and nothing is sent.
    struct Case {
        const char* what;
        // A pointer to member lets one loop spoil a different field of the message in each case.
        QString Message::*field;
        QString value;
    };
    const Case cases[] = {
        {"LF in an address", &Message::to, QStringLiteral("a@example.lt\nBcc: visi@example.lt")},
        {"CR LF in a name", &Message::to, QStringLiteral("Jonas\r\nBcc: visi@example.lt <jonas@example.lt>")},
        {"CR in the sender", &Message::from, QStringLiteral("siuntejas@example.lt\rX-Priority: 1")},
        {"LF in a blind copy", &Message::bcc, QStringLiteral("b@example.lt\nSubject: kita")},
    };
    MailSettings s;
    s.server = QStringLiteral("127.0.0.1");
    s.port = 9;  // never reached
    for (const Case& k : cases) {
        // Starts from a valid message each time, so the spoiled field is the one reason for
        // refusal.
        Message bad = sample({});
        bad.*k.field = k.value;
        EXPECT_FALSE(headerRefusal(bad).isEmpty()) << k.what;
        EXPECT_TRUE(buildMime(bad).isEmpty()) << k.what;
        const SendResult r = sendMail(s, bad);
        EXPECT_FALSE(r.ok) << k.what;
        // The text is the refusal's own, not a connection error, which shows that the message was
        // rejected before the server was tried.
        EXPECT_EQ(r.message, headerRefusal(bad)) << k.what;
    }
    EXPECT_TRUE(headerRefusal(sample({})).isEmpty());
}

TEST(MailFiles, ServerLinesSentLogAndSignature) {
    ServerEntry e{QStringLiteral("smtp.example.lt"), 587, 3000, false, true, QStringLiteral("stotis")};
    QString l = serverLine(e);
    // The line has fixed columns: the port starts at 80, and the two flags at 100 are written as
    // digits, so false and true give "01". Moving a column would make existing lines unreadable.
    EXPECT_EQ(l.mid(80, 3), QStringLiteral("587"));
    EXPECT_EQ(l.mid(100, 2), QStringLiteral("01"));
    EXPECT_EQ(parseServerLine(l), e);
    EXPECT_EQ(sentLogHeader().size(), 2225);
    SentEntry s{QStringLiteral("PC1"),
                QStringLiteral("ona"),
                13,
                QDateTime(QDate(2026, 3, 9), QTime(8, 5, 7)),
                QStringLiteral("a@b.lt"),
                QStringLiteral("c@d.lt"),
                QStringLiteral("Byla: x.pdf"),
                QStringLiteral("/x/y.pdf  ")};
    QString line = sentLogLine(s);
    // Header and entries share one width, 2225 characters, so the log stays a table of equal
    // lines.
    EXPECT_EQ(line.size(), 2225);
    // Each field includes its separating blank, so the starts add up: 32 + 5 = 37 for the date, 37
    // + 11 = 48 for the time. The number 13 is padded to four digits.
    EXPECT_EQ(line.mid(32, 5), QStringLiteral("0013 "));
    EXPECT_EQ(line.mid(37, 11), QStringLiteral("2026.03.09 "));
    EXPECT_EQ(line.mid(48, 9), QStringLiteral("08:05:07 "));
    EXPECT_EQ(line.mid(177, 9), QStringLiteral("/x/y.pdf "));

    QTemporaryDir d;
    // Writes the bytes to a file and returns the signature read from it, or a marker on refusal,
    // so that a refused signature is not confused with an empty one.
    auto sig = [&](const QByteArray& bytes) {
        QFile f(d.filePath(QStringLiteral("parasas.txt")));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        f.close();
        bool ok = false;
        QString t = acceptedSignature(f.fileName(), &ok);
        return ok ? t : QStringLiteral("<refused>");
    };
    // Empty lines at the start, blanks at line ends and the last line break are removed; the break
    // between the two lines stays.
    EXPECT_EQ(sig("\r\n\r\nPagarbiai,  \r\nOna\r\n"), QStringLiteral("Pagarbiai,\r\nOna"));
    // A "<" with a ">" somewhere after it is refused, even across lines. In the next case the
    // order is reversed, and the text passes.
    EXPECT_EQ(sig("Ona <\r\nvadove>\r\n"), QStringLiteral("<refused>"));
    EXPECT_EQ(sig("Ona > <\r\n"), QStringLiteral("Ona > <"));
    EXPECT_EQ(sig("Ona\tVadove\r\n"), QStringLiteral("<refused>"));
    EXPECT_EQ(sig(QByteArray("Ona\xff", 4)), QStringLiteral("<refused>"));
    EXPECT_EQ(acceptedSignature(d.filePath(QStringLiteral("nera.txt"))), QString());

    QString f = d.filePath(QStringLiteral("pastas/emailai.txt"));
    // The folder does not exist yet either: the first call makes what is missing and reports New,
    // the second finds it ready.
    EXPECT_EQ(prepareFile(f), Prepared::New);
    EXPECT_EQ(prepareFile(f), Prepared::Ok);
    ASSERT_TRUE(appendLine(f, QStringLiteral("ąžuolas@example.lt")));
    EXPECT_EQ(readLines(f), QStringList{QStringLiteral("ąžuolas@example.lt")});
}

TEST(MailSecret, PasswordIsSealedWithTheInstallationKeyAndPlainRowsStillRead) {
    QTemporaryDir d;
    // Held by pointer so that the variable can be dropped in mid-test, before a second key path is
    // set.
    auto key = std::make_unique<testing_support::EnvVar>("KOLVERA_MAIL_KEY", d.filePath(QStringLiteral("sys/mail.key")).toUtf8());
    bool ok = false;
    QString sealed = sealPassword(QStringLiteral("Sl4ptas!"), &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(isSealed(sealed));
    EXPECT_FALSE(sealed.contains(QStringLiteral("Sl4ptas")));
    EXPECT_NE(sealPassword(QStringLiteral("Sl4ptas!")), sealed);  // a fresh nonce each time
    EXPECT_EQ(openPassword(sealed), QStringLiteral("Sl4ptas!"));
    // A value without the seal is returned unchanged, which keeps rows with a plain password
    // usable.
    EXPECT_EQ(openPassword(QStringLiteral("senas")), QStringLiteral("senas"));
    EXPECT_EQ(
        QFileInfo(d.filePath(QStringLiteral("sys/mail.key"))).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
        0);
    // Another installation's key cannot open it.
    key.reset();
    testing_support::EnvVar other("KOLVERA_MAIL_KEY", d.filePath(QStringLiteral("other/mail.key")).toUtf8());
    // Sealing anything creates the key at the new path. The opening below then fails on a wrong
    // key rather than on an absent one.
    sealPassword(QStringLiteral("x"));
    bool opened = true;
    EXPECT_EQ(openPassword(sealed, &opened), QString());
    EXPECT_FALSE(opened);
}

TEST(MailSecret, KeyFileIsPrivateFromTheMomentItIsMade) {
    QTemporaryDir d;
    const QString dir = d.filePath(QStringLiteral("sys"));
    ASSERT_TRUE(QDir().mkpath(dir));
    testing_support::EnvVar key("KOLVERA_MAIL_KEY", (dir + QStringLiteral("/mail.key")).toUtf8());
    // With nothing masked, a file made open and narrowed afterwards would
    // be readable by everyone until the narrowing: the watch sees that
    // change of mode.
    struct Umask {
        // Masks nothing from here on; the destructor puts the old mask back even when an ASSERT
        // leaves the test early, since the mask belongs to the whole process.
        mode_t old = ::umask(0);
        ~Umask() { ::umask(old); }
    } mask;
    // Non-blocking, so the reading loop below ends with an error result once the queue is empty
    // instead of waiting for more events.
    const int in = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(in, 0);
    // The watch is on the folder, as the file does not exist yet, and must be in place before the
    // seal that creates it.
    ASSERT_GE(inotify_add_watch(in, QFile::encodeName(dir).constData(), IN_CREATE | IN_ATTRIB), 0);
    bool ok = false;
    sealPassword(QStringLiteral("x"), &ok);
    ASSERT_TRUE(ok);
    int created = 0, modeChanges = 0;
    // The bytes are read through inotify_event pointers, so the buffer needs that type's
    // alignment.
    alignas(inotify_event) char buf[4096];
    for (ssize_t n; (n = ::read(in, buf, sizeof buf)) > 0;)
        for (char* p = buf; p < buf + n;) {
            auto* e = reinterpret_cast<inotify_event*>(p);
            // An event about the folder itself carries no name and has len 0; its name must not be
            // read.
            if (e->len && QByteArray(e->name) == "mail.key") {
                if (e->mask & IN_CREATE) ++created;
                if (e->mask & IN_ATTRIB) ++modeChanges;
            }
            // Records vary in length: the fixed part is followed by len bytes of name, padding
            // included.
            p += sizeof(inotify_event) + e->len;
        }
    ::close(in);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(modeChanges, 0);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(dir + QStringLiteral("/mail.key")).constData(), &st), 0);
    // The mask strips the file type bits. With umask 0 the mode 0600 can only come from the
    // program itself.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

class MailRow : public ::testing::TestWithParam<st::Backend> {};

TEST_P(MailRow, SettingsRowIsSavedSealedAndReadBack) {
    testing_support::Installation inst(GetParam());
    // A backend whose server is absent is skipped, not failed.
    if (!inst.ready()) GTEST_SKIP() << "no PostgreSQL server";
    testing_support::ScriptedSeam seam;
    QTemporaryDir d;
    testing_support::EnvVar key("KOLVERA_MAIL_KEY", d.filePath(QStringLiteral("mail.key")).toUtf8());
    // With 0 the program's own row is used, and 10005 is taken as it stands whichever program
    // asks. On opening, 17005 leads to row 17.
    EXPECT_EQ(mailRowForOpening(13, 0), 13);
    EXPECT_EQ(mailRowForOpening(12, 10005), 10005);
    EXPECT_EQ(mailRowForOpening(13, 17005), 17);
    EXPECT_EQ(mailRowForSaving(13, 10005), 10005);
    EXPECT_EQ(mailRowForSaving(12, 0), 12);
    st::Context ctx(inst.store());
    MailSettings s;
    EXPECT_FALSE(loadMailSettings(ctx, 10005, s));
    s.server = QStringLiteral("smtp.example.lt");
    s.port = 587;
    s.starttls = true;
    s.user = QStringLiteral("ona");
    s.password = QStringLiteral("Sl4ptas!");
    s.from = QStringLiteral("ona@example.lt");
    ASSERT_TRUE(saveMailSettings(ctx, 10005, s)) << ctx.errorText().toStdString();
    s.port = 2525;
    // A plain insert would collide with the row saved just before; the port read back, 2525, shows
    // that the new values won.
    ASSERT_TRUE(saveMailSettings(ctx, 10005, s));  // the second save rewrites the row
    MailSettings back;
    ASSERT_TRUE(loadMailSettings(ctx, 10005, back));
    EXPECT_EQ(back.server, s.server);
    EXPECT_EQ(back.port, 2525);
    EXPECT_TRUE(back.starttls);
    EXPECT_EQ(back.password, QStringLiteral("Sl4ptas!"));
    // Reads the row directly, past loadMailSettings, which would hand back the opened password and
    // hide how it is stored.
    auto& t = ctx.table<db::QMAIL>();
    ui::TableUse use(t);
    t.clear();
    // Both parts of the key are set after clear and before get, which looks the row up by them.
    t.rec.PROG_ID = 10005;
    t.rec.VID = 0;
    ASSERT_TRUE(t.get(db::QMAIL::VID_KEY));
    EXPECT_FALSE(t.rec.PASS.str().contains(QStringLiteral("Sl4ptas")));
}

INSTANTIATE_TEST_SUITE_P(Backends, MailRow, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
