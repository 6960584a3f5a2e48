/*
 * Passes warnings and close-down requests between running programs through numbered rows of the
 * NETKOM table. sendRemote adds a row under the next number; a RemoteCloseService remembers the
 * last number it has seen, and poll reads on from there. start has to succeed before poll returns
 * anything, and stop gives back the table use that start took.
 */
#include "program/remote_close.h"

#include "ui/checkopen.h"

namespace db {

const st::TableDecl& NETKOM::decl() {
    static const st::TableDecl d =
        st::buildDecl("NETKOM", "NK", "..\\dat\\netkom", st::Format::Tps, st::Owner::Main, st::A_CREATE, st::Instance::Thread,
                      sizeof(NETKOM_Rec),
                      {ST_FIELD(NETKOM_Rec, ID), ST_FIELD(NETKOM_Rec, FIRMA), ST_FIELD(NETKOM_Rec, KOMANDA),
                       ST_FIELD(NETKOM_Rec, SIUNTEJAS), ST_FIELD(NETKOM_Rec, TEKSTAS)},
                      {{"ID_KEY", st::K_UNIQUE | st::K_PRIMARY, {"ID"}}});
    return d;
}

}  // namespace db

namespace prog {

QString defaultWarningText() {
    return QStringLiteral(
        "For maintenance reasons this program needs to be closed down. Please immediately save what you are "
        "doing and exit the program.");
}
QString defaultCloseText() { return QStringLiteral("This application is being closed down by an administrator."); }

QString RemoteRequest::shownText() const { return QStringLiteral("Message sent from ") + sender + QLatin1Char('\n') + text; }

namespace {

QString company(const QString& s) { return s.trimmed().toUpper(); }

// previous() straight after set() steps to the last row of the key, the highest number. An empty
// table gives 0, so the first request ever sent becomes number 1.
int32_t lastId(st::Tbl<db::NETKOM>& t) {
    t.set(db::NETKOM::ID_KEY);
    int32_t id = t.previous() ? int32_t(t.rec.ID) : 0;
    t.context().error().clear();
    return id;
}

}  // namespace

bool sendRemote(st::Context& ctx, const QString& firma, RemoteKind kind, const QString& sender, const QString& text) {
    auto& t = ctx.table<db::NETKOM>();
    ui::TableUse use(t, 1);
    if (!use.ok()) return false;
    // Reading the last number and adding the row are separate steps, so two senders can pick the
    // same one; the unique ID_KEY refuses the later add, and the number is read afresh.
    for (int attempt = 0; attempt < 5; ++attempt) {
        int32_t id = lastId(t) + 1;
        t.clear();
        t.rec.ID = id;
        t.rec.FIRMA = firma.trimmed();
        t.rec.KOMANDA = uint8_t(kind);
        t.rec.SIUNTEJAS = sender;
        t.rec.TEKSTAS = text;
        if (t.add()) return true;
        if (ctx.errorCode() != st::E_DUPLICATE) return false;  // another sender took the number: try the next
    }
    return false;
}

bool RemoteCloseService::start(st::Context& ctx, const QString& firma) {
    auto& t = ctx.table<db::NETKOM>();
    if (!ui::useTable(t, 1)) return false;
    name_ = firma.trimmed();
    seen_ = lastId(t);
    running_ = true;
    return true;
}

void RemoteCloseService::stop(st::Context& ctx) {
    if (running_) ui::unuseTable(ctx.table<db::NETKOM>());
    running_ = false;
}

std::optional<RemoteRequest> RemoteCloseService::poll(st::Context& ctx) {
    if (!running_) return std::nullopt;
    auto& t = ctx.table<db::NETKOM>();
    if (!t.isOpen()) return std::nullopt;
    t.clear();
    // With seen_ at 7 the scan starts at 8, and gaps in the numbers do no harm.
    t.rec.ID = seen_ + 1;
    t.setFrom(db::NETKOM::ID_KEY);
    std::optional<RemoteRequest> r;
    while (t.next()) {
        // Moves on before the company test, so rows for other companies are not read again at the
        // next poll.
        seen_ = t.rec.ID;
        if (company(t.rec.FIRMA.str()) != company(name_)) continue;
        // Every command value other than 2 counts as a warning.
        RemoteKind k = t.rec.KOMANDA == 2 ? RemoteKind::CloseDown : RemoteKind::Warning;
        QString text = t.rec.TEKSTAS.str();
        if (text.isEmpty()) text = k == RemoteKind::CloseDown ? defaultCloseText() : defaultWarningText();
        r = RemoteRequest{k, t.rec.SIUNTEJAS.str(), text, k == RemoteKind::CloseDown ? 1000 : 4500};
        // One request per call: seen_ stops at this row, and later rows wait for the next poll.
        break;
    }
    ctx.error().clear();
    return r;
}

}  // namespace prog
