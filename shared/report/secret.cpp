/*
 * Seals a password into storable text with AES-256-GCM and opens it again, both under one key that
 * is read from its file on each use. Sealing may create that key; opening never does, since a new
 * key could not open an old value. The two directions share a fixed byte layout of nonce,
 * ciphertext and tag, so a change to one side must be matched in the other.
 */
#include "report/secret.h"

#include "modules/crypto.h"
#include "report/output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rpt {

using mod::crypto;

namespace {
constexpr int kKey = 32, kNonce = 12, kTag = 16;
const QLatin1String kPrefix("enc1:");

// The file holds the key as 64 hex digits. One that opens but does not decode to 32 bytes yields
// an empty key and is left alone even when create is set, because replacing it would strand values
// sealed earlier.
QByteArray loadKey(bool create) {
    QString f = mailKeyFile();
    QFile in(f);
    if (in.open(QIODevice::ReadOnly)) {
        QByteArray k = QByteArray::fromHex(in.readAll().trimmed());
        if (k.size() == kKey) return k;
        return {};
    }
    if (!create) return {};
    QByteArray k(kKey, 0);
    if (crypto().RAND_bytes(reinterpret_cast<unsigned char*>(k.data()), kKey) != 1) return {};
    QDir().mkpath(QFileInfo(f).absolutePath());
    // Made private from the start (0600 at creation, whatever the umask
    // allows besides), never opened to others and narrowed afterwards; a
    // key another program made first is taken as it is.
    const int fd = ::open(QFile::encodeName(f).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // EEXIST means another process won the race, or the file is there but could not be read.
    // Passing false ends the recursion after one more attempt.
    if (fd < 0) return errno == EEXIST ? loadKey(false) : QByteArray();
    const QByteArray text = k.toHex() + "\n";
    // All 65 bytes must be written and flushed to disk before the key is used, or a password could
    // outlive the key that seals it.
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    // A partial file left behind would be read as a wrong-sized key and block every later
    // creation.
    if (!written) {
        QFile::remove(f);
        return {};
    }
    return k;
}
}  // namespace

QString mailKeyFile() {
    QString f = qEnvironmentVariable("KOLVERA_MAIL_KEY");
    return f.isEmpty() ? systemSettingsDir() + QStringLiteral("/mail.key") : f;
}

bool isSealed(const QString& stored) { return stored.startsWith(kPrefix); }

QString sealPassword(const QString& plain, bool* ok) {
    if (ok) *ok = true;
    if (plain.isEmpty()) return QString();
    QByteArray key = loadKey(true);
    if (key.isEmpty()) {
        if (ok) *ok = false;
        return QString();
    }
    QByteArray pt = plain.toUtf8();
    QByteArray nonce(kNonce, 0), ct(pt.size(), 0), tag(kTag, 0);
    crypto().RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), kNonce);
    EVP_CIPHER_CTX* c = crypto().EVP_CIPHER_CTX_new();
    int len = 0;
    bool good = crypto().EVP_EncryptInit_ex(c, crypto().EVP_aes_256_gcm(), nullptr,
                                            reinterpret_cast<const unsigned char*>(key.constData()),
                                            reinterpret_cast<const unsigned char*>(nonce.constData())) == 1 &&
                crypto().EVP_EncryptUpdate(c, reinterpret_cast<unsigned char*>(ct.data()), &len,
                                           reinterpret_cast<const unsigned char*>(pt.constData()), int(pt.size())) == 1 &&
                crypto().EVP_EncryptFinal_ex(c, nullptr, &len) == 1 &&
                crypto().EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_GET_TAG, kTag, tag.data()) == 1;
    crypto().EVP_CIPHER_CTX_free(c);
    if (!good) {
        if (ok) *ok = false;
        return QString();
    }
    // An 8-byte password gives 12 + 8 + 16 = 36 bytes, so 48 Base64 characters, or 53 with the
    // prefix.
    return kPrefix + QString::fromLatin1((nonce + ct + tag).toBase64());
}

QString openPassword(const QString& stored, bool* ok) {
    if (ok) *ok = true;
    if (!isSealed(stored)) return stored;
    QByteArray raw = QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1());
    QByteArray key = loadKey(false);
    // Below 28 bytes the ciphertext length computed next would be negative.
    if (key.isEmpty() || raw.size() < kNonce + kTag) {
        if (ok) *ok = false;
        return QString();
    }
    QByteArray nonce = raw.left(kNonce), tag = raw.right(kTag), ct = raw.mid(kNonce, raw.size() - kNonce - kTag);
    QByteArray pt(ct.size(), 0);
    EVP_CIPHER_CTX* c = crypto().EVP_CIPHER_CTX_new();
    int len = 0;
    // The tag has to be set before the final call, which checks it; until that succeeds the bytes
    // in pt are unverified and must not be returned.
    bool good = crypto().EVP_DecryptInit_ex(c, crypto().EVP_aes_256_gcm(), nullptr,
                                            reinterpret_cast<const unsigned char*>(key.constData()),
                                            reinterpret_cast<const unsigned char*>(nonce.constData())) == 1 &&
                crypto().EVP_DecryptUpdate(c, reinterpret_cast<unsigned char*>(pt.data()), &len,
                                           reinterpret_cast<const unsigned char*>(ct.constData()), int(ct.size())) == 1 &&
                crypto().EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_SET_TAG, kTag, tag.data()) == 1 &&
                crypto().EVP_DecryptFinal_ex(c, nullptr, &len) == 1;
    crypto().EVP_CIPHER_CTX_free(c);
    if (!good) {
        if (ok) *ok = false;
        return QString();
    }
    return QString::fromUtf8(pt);
}

}  // namespace rpt
