/*
 * Keeps password hashes for levels and holders in the table PAVSLP, one row for each list and
 * code, and checks what is typed into the form against them. Setting and checking both pass the
 * typed text through comparedBytes, so the two sides always hash the same form of it. storedHash
 * tells three outcomes apart: a hash, an empty one for no password, and nothing for a failed read,
 * and its callers treat the last as a password that exists. The functions that touch the table
 * open it for their own duration through TableUse.
 */
#include "users/levelpass.h"

#include "dialogs/helpers.h"
#include "dialogs/messages.h"
#include "modules/sodium.h"
#include "storage/values.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"
#include "users/passwords.h"

#include <cstring>
#include <optional>

namespace db {

const st::TableDecl& PAVSLP::decl() {
    static const st::TableDecl d = st::buildDecl(
        "PAVSLP", "PSL", "..\\dat\\pavslp", st::Format::Tps, st::Owner::Main, st::A_CREATE | st::A_THREAD, st::Instance::Thread,
        sizeof(PAVSLP_Rec), {ST_FIELD(PAVSLP_Rec, ZNR), ST_FIELD(PAVSLP_Rec, KOD), ST_FIELD(PAVSLP_Rec, HASH)},
        {{"NR_KEY", st::K_UNIQUE | st::K_PRIMARY, {"ZNR", "KOD"}}});
    return d;
}

}  // namespace db

namespace usr {

using mod::sodium;

namespace {

// Case and trailing blanks do not count, nor does anything after the 32nd character: "Abc " and
// "ABC" give the same bytes. Changing these steps would make hashes already stored stop matching.
QByteArray comparedBytes(const QString& typed) {
    QString t = typed;
    while (t.endsWith(QLatin1Char(' '))) t.chop(1);
    return st::toCp1257(dlg::upper1257(t.left(32)));
}

// The stored hash of a code: empty when there is none, nothing when the row
// could not be read (the context keeps the error).
std::optional<QByteArray> storedHash(st::Context& ctx, int list, int code) {
    auto& t = ctx.table<db::PAVSLP>();
    ui::TableUse use(t, 1);
    if (!use.ok()) {
        // A failed open may leave no code; one is set here so that the caller's warning has an
        // error to report.
        if (ctx.errorCode() == 0) ctx.error().code = st::E_ACCESS;
        return std::nullopt;
    }
    t.clear();
    t.rec.ZNR = uint8_t(list);
    t.rec.KOD = int16_t(code);
    QByteArray h;
    if (t.get(db::PAVSLP::NR_KEY)) {
        // The field is padded with blanks to 128 bytes, and they must go before the hash is
        // verified.
        h = QByteArray(t.rec.HASH.data(), 128);
        while (h.endsWith(' ')) h.chop(1);
    } else if (ctx.errorCode() != st::E_NOT_FOUND) {
        t.clear();
        return std::nullopt;
    }
    t.clear();
    ctx.error().clear();
    return h;
}

bool verify(const QByteArray& hash, const QString& typed) {
    // sodium_init returns 1 when the library is already set up, so only a negative value is a
    // failure.
    if (sodium().sodium_init() < 0 || hash.isEmpty()) return false;
    QByteArray pw = comparedBytes(typed);
    QByteArray h = hash;
    const bool ok = sodium().crypto_pwhash_str_verify(h.constData(), pw.constData(), size_t(pw.size())) == 0;
    if (!pw.isEmpty()) sodium().sodium_memzero(pw.data(), size_t(pw.size()));
    return ok;
}

}  // namespace

// Returned by reference so that a program can set it; while it is empty, level one has no default.
QString& defaultLevelOneHash() {
    static QString h;
    return h;
}

// libsodium puts a new random salt into each hash, so the same password gives a different string
// every time: compare with verify, never by equality. An empty result means failure.
QByteArray hashLevelPassword(const QString& typed) {
    if (sodium().sodium_init() < 0) return QByteArray();
    QByteArray pw = comparedBytes(typed);
    char out[crypto_pwhash_STRBYTES];
    const int rc = sodium().crypto_pwhash_str(out, pw.constData(), size_t(pw.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                              crypto_pwhash_MEMLIMIT_INTERACTIVE);
    if (!pw.isEmpty()) sodium().sodium_memzero(pw.data(), size_t(pw.size()));
    return rc == 0 ? QByteArray(out) : QByteArray();
}

bool setLevelPassword(st::Context& ctx, int list, int code, const QString& typed) {
    if (typed.trimmed().isEmpty()) return removeLevelPassword(ctx, list, code);
    const QByteArray h = hashLevelPassword(typed);
    if (h.isEmpty()) return false;
    auto& t = ctx.table<db::PAVSLP>();
    ui::TableUse use(t, 1);
    if (!use.ok()) return false;
    t.clear();
    t.rec.ZNR = uint8_t(list);
    t.rec.KOD = int16_t(code);
    // The row is read first to choose between put and add. The key fields are then filled again,
    // so that they are right whatever a failed read left in the buffer.
    const bool exists = t.get(db::PAVSLP::NR_KEY);
    ctx.error().clear();
    t.rec.ZNR = uint8_t(list);
    t.rec.KOD = int16_t(code);
    std::memcpy(t.rec.HASH.data(), h.leftJustified(128, ' ').constData(), 128);
    const bool ok = exists ? t.put() : t.add();
    t.clear();
    return ok;
}

bool hasLevelPassword(st::Context& ctx, int list, int code) {
    const std::optional<QByteArray> h = storedHash(ctx, list, code);
    ctx.error().clear();
    return !h || !h->isEmpty();  // an unreadable row counts as a password
}

bool removeLevelPassword(st::Context& ctx, int list, int code) {
    auto& t = ctx.table<db::PAVSLP>();
    ui::TableUse use(t, 1);
    if (!use.ok()) return false;
    t.clear();
    t.rec.ZNR = uint8_t(list);
    t.rec.KOD = int16_t(code);
    // Without a row there is nothing to remove, and that counts as success.
    if (!t.get(db::PAVSLP::NR_KEY)) {
        ctx.error().clear();
        return true;
    }
    const bool ok = t.del();
    t.clear();
    return ok;
}

QString LevelPasswordForm::asked() const {
    if (holder_ != 0) return QStringLiteral("(MA ") + QString::number(holder_) + QStringLiteral(" )");
    static const char* roman[] = {"I", "I", "II", "III", "IV", "V", "VI"};
    if (level_ >= 0 && level_ <= 6) return QStringLiteral("(") + QLatin1String(roman[level_]) + QStringLiteral(" lygis)");
    return QStringLiteral("(") + QString::number(level_) + QStringLiteral(" lygis)");
}

// Returns 0 when the password is accepted, otherwise the number of the message already shown, so
// the caller need not show another.
int LevelPasswordForm::accept() {
    if (typed.trimmed().isEmpty()) {
        dlg::MSGF(ctx_, 5001, 1, 0);
        return 5001;
    }
    std::optional<QByteArray> stored =
        holder_ != 0 ? storedHash(ctx_, kHolderList, holder_) : storedHash(ctx_, kLevelList, level_);
    if (!stored) {
        // What cannot be read cannot be compared: refused, never let through.
        ui::STANDARDWARNING(ctx_, 35, QStringLiteral("PAVSLP"));
        ctx_.error().clear();
        return 35;
    }
    QByteArray expected = *stored;
    // The default counts only while level one has no hash of its own; a stored one takes its
    // place.
    if (expected.isEmpty() && holder_ == 0 && level_ == 1) expected = defaultLevelOneHash().trimmed().toLatin1();
    // No stored password: any non-blank one passes.
    if (expected.isEmpty() || verify(expected, typed)) return 0;
    dlg::MSGF(ctx_, 5001, 1, 0);
    return 5001;
}

void LevelPasswordForm::wipe() {
    // clear by itself would let go of the buffer with the characters still in it, so they are
    // overwritten first.
    typed.fill(QLatin1Char(' '));
    typed.clear();
}

}  // namespace usr
