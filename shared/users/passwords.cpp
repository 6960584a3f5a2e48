#include "users/passwords.h"

#include "dialogs/helpers.h"
#include "dialogs/values.h"
#include "modules/sodium.h"
#include "storage/values.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

namespace db {

const st::TableDecl& VTEKSLP::decl() {
    static const st::TableDecl d =
        st::buildDecl("VTEKSLP", "VTS", "..\\dat\\vtekslp", st::Format::Tps, st::Owner::Main, st::A_CREATE, st::Instance::Process,
                      sizeof(VTEKSLP_Rec), {ST_FIELD(VTEKSLP_Rec, ID), ST_FIELD(VTEKSLP_Rec, HASH)},
                      {{"ID_KEY", st::K_UNIQUE | st::K_PRIMARY, {"ID"}}});
    return d;
}

}  // namespace db

namespace usr {

using mod::sodium;

namespace {
bool sodiumReady() {
    static const bool ok = sodium().sodium_init() >= 0;
    return ok;
}

// The byte form that is hashed: Windows-1257 bytes of the compared text.
// Only a password that passes passwordFault gets here, so every character
// has its own byte and nothing but the case is folded.
QByteArray bytesOf(const QString& typed) { return st::toCp1257(dlg::upper1257(passwordForm(typed))); }

// A hash of the same costs as every stored one, of a text nobody's
// password is compared with: a login for a name that does not exist does
// the same slow work as one for a name that does.
constexpr char kDummyHash[] = "$argon2id$v=19$m=65536,t=2,p=1$KvYNGvv4/DdofkN2mr77Qg$PaQainW6MhOpIl9zU7LnWHHAqjRw16U6NjieofvFXso";

void wipe(QByteArray& b) {
    if (!b.isEmpty()) sodium().sodium_memzero(b.data(), size_t(b.size()));
}
}  // namespace

QString passwordForm(const QString& typed) { return app::rclip(typed); }

QString passwordFault(const QString& typed) {
    for (QChar c : typed)
        if (!st::fitsCp1257(QString(c))) return QStringLiteral("Slaptažodyje negali būti ženklo „") + c + QStringLiteral("“.");
    if (passwordForm(typed).size() > kPasswordChars)
        return QStringLiteral("Slaptažodis negali būti ilgesnis nei ") + QString::number(kPasswordChars) +
               QStringLiteral(" ženklų.");
    return {};
}

bool passwordRefused(const QString& typed) {
    const QString why = passwordFault(typed);
    if (why.isEmpty()) return false;
    ui::MessageRequest m;
    m.caption = QStringLiteral("Klaida");
    m.text = why;
    ui::messageSeam().ask(m);
    return true;
}

void dummyVerify(const QString& typed) {
    if (!sodiumReady()) return;
    QByteArray pw = typed.toUtf8();
    volatile int unused = sodium().crypto_pwhash_str_verify(kDummyHash, pw.constData(), size_t(pw.size()));
    (void)unused;
    wipe(pw);
}

QByteArray hashPassword(const QString& typed) {
    if (!sodiumReady() || !passwordFault(typed).isEmpty()) return QByteArray();
    QByteArray pw = bytesOf(typed);
    char out[crypto_pwhash_STRBYTES];
    int rc = sodium().crypto_pwhash_str(out, pw.constData(), size_t(pw.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                        crypto_pwhash_MEMLIMIT_INTERACTIVE);
    wipe(pw);
    if (rc != 0) return QByteArray();
    return QByteArray(out);
}

bool verifyPassword(const QByteArray& hash, const QString& typed) {
    if (!sodiumReady() || hash.isEmpty()) return false;
    if (!passwordFault(typed).isEmpty()) {
        // No stored password can be of such a text; the time is spent alike.
        dummyVerify(typed);
        return false;
    }
    QByteArray pw = bytesOf(typed);
    QByteArray h = hash;  // NUL-terminated copy
    bool ok = sodium().crypto_pwhash_str_verify(h.constData(), pw.constData(), size_t(pw.size())) == 0;
    wipe(pw);
    return ok;
}

bool setPassword(st::Context& ctx, int32_t userId, const QString& typed) {
    if (userId == 0) return false;
    QByteArray h = hashPassword(typed);
    if (h.isEmpty()) return false;
    auto& t = ctx.table<db::VTEKSLP>();
    ui::TableUse use(t, 1);
    if (!use.ok()) return false;
    t.clear();
    t.rec.ID = userId;
    bool exists = t.get(db::VTEKSLP::ID_KEY);
    t.rec.ID = userId;
    std::memcpy(t.rec.HASH.data(), QByteArray(h).leftJustified(128, ' ').constData(), 128);
    return exists ? t.put() : t.add();
}

bool addPassword(st::Context& ctx, int32_t userId, const QString& typed) {
    if (userId == 0) return false;
    QByteArray h = hashPassword(typed);
    if (h.isEmpty()) return false;
    auto& t = ctx.table<db::VTEKSLP>();
    ui::TableUse use(t, 1);
    if (!use.ok()) return false;
    t.clear();
    t.rec.ID = userId;
    std::memcpy(t.rec.HASH.data(), h.leftJustified(128, ' ').constData(), 128);
    bool ok = t.add();
    t.clear();
    return ok;
}

int32_t highestPasswordId(st::Context& ctx) {
    auto& t = ctx.table<db::VTEKSLP>();
    ui::TableUse use(t, 1);
    if (!use.ok()) return 0;
    t.set(db::VTEKSLP::ID_KEY);
    int32_t id = t.previous() ? int32_t(t.rec.ID) : 0;
    t.clear();
    ctx.error().clear();
    return id;
}

bool checkPassword(st::Context& ctx, int32_t userId, const QString& typed) {
    if (userId == 0) return false;
    auto& t = ctx.table<db::VTEKSLP>();
    ui::TableUse use(t, 1);
    if (!use.ok()) return false;
    t.clear();
    t.rec.ID = userId;
    if (!t.get(db::VTEKSLP::ID_KEY)) {
        ctx.error().clear();
        dummyVerify(typed);
        return false;
    }
    QByteArray h(t.rec.HASH.data(), 128);
    while (h.endsWith(' ')) h.chop(1);
    t.clear();  // the hash does not stay in the shared buffer
    return verifyPassword(h, typed);
}

bool removePassword(st::Context& ctx, int32_t userId) {
    auto& t = ctx.table<db::VTEKSLP>();
    ui::TableUse use(t, 1);
    if (!use.ok()) return false;
    t.clear();
    t.rec.ID = userId;
    if (!t.get(db::VTEKSLP::ID_KEY)) return true;
    return t.del();
}

}  // namespace usr
