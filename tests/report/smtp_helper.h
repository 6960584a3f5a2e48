// A real SMTP server on 127.0.0.1 for the e-mail tests, and a test certificate.
#pragma once

#include "tools.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace report_test {

inline const QString kPython = QStringLiteral("/usr/bin/python3");

// A real SMTP server on 127.0.0.1 for the length of a test.
class SmtpServer {
public:
    // Starts the script and waits until it reports its port. When the process does not start or
    // sends no such line in time, port stays 0, so a test should check port before it connects.
    SmtpServer(const QString& mode, const QString& cert = {}, const QString& key = {}, const QString& creds = {}) {
        QStringList args{QStringLiteral(REPORT_TEST_DIR "/smtp_server.py"), out.path(), mode};
        if (mode != QLatin1String("plain")) args << cert << key;
        if (!creds.isEmpty()) args << creds;
        p.start(kPython, args);
        if (!p.waitForStarted(10000)) return;
        // Up to 100 waits of 200 ms, about 20 seconds. The prefix is six characters long, so
        // "READY 2525" gives 2525.
        for (int i = 0; i < 100 && port == 0; ++i) {
            p.waitForReadyRead(200);
            QByteArray l = p.readLine().trimmed();
            if (l.startsWith("READY ")) port = l.mid(6).toInt();
        }
    }
    ~SmtpServer() {
        // Closing its input asks the script to end; after 5 seconds without an exit it is killed.
        // The process has to be gone before the directory it writes to is removed.
        p.closeWriteChannel();
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished(2000);
        }
    }
    // Reads message n through the MIME script, which prints JSON. Output that is not a JSON object
    // gives an empty one.
    QJsonObject message(int n) const {
        auto r = report_test::run(
            kPython, {QStringLiteral(REPORT_TEST_DIR "/read_mime.py"), out.filePath(QStringLiteral("%1.eml").arg(n))});
        return QJsonDocument::fromJson(r.out.toUtf8()).object();
    }
    QString raw(int n) const {
        QFile f(out.filePath(QStringLiteral("%1.eml").arg(n)));
        // Latin-1 maps each byte to one character, so the text shows the message byte for byte as
        // stored.
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    int received() const { return int(QDir(out.path()).entryList({QStringLiteral("*.eml")}).size()); }
    // Declared before the process, so it is destroyed after it.
    QTemporaryDir out;
    QProcess p;
    int port = 0;
};

// A self-signed certificate for localhost and 127.0.0.1.
struct Cert {
    // Must come before the two paths, whose initialisers use it. The files vanish with this
    // object, so it has to outlive the server that loads them.
    QTemporaryDir d;
    QString crt = d.filePath(QStringLiteral("c.pem")), key = d.filePath(QStringLiteral("k.pem"));
    // The names go into the subjectAltName, so a test can ask for a certificate that does not
    // match the host. The key has no passphrase, which lets a server load it unattended.
    explicit Cert(const QString& names = QStringLiteral("DNS:localhost,IP:127.0.0.1")) {
        report_test::run(QStringLiteral("openssl"),
                         {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                          QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), crt,
                          QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=suite-test"),
                          QStringLiteral("-addext"), QStringLiteral("subjectAltName=") + names});
    }
};

}  // namespace report_test
