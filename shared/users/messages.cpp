/*
 * Passes short messages between users as rows of SENPRA and keeps the state of one chat window.
 * The poll SEND_RECEIVE_PRA and MessageChat share the flag GLO_ZINUTES: open() sets it, which
 * silences the poll, and close() clears it. Both look for mail through firstFor, which leaves the
 * row found in the shared SENPRA buffer, where receive() reads and deletes it.
 */
#include "users/messages.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "dialogs/values.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

namespace usr {

namespace {

// Names are compared on 15 characters, the length the rows are written with in send(), without
// case or blanks at the end.
bool sameUser(const QString& a, const QString& b) {
    return dlg::upper1257(app::rclip(a.left(15))) == dlg::upper1257(app::rclip(b.left(15)));
}

constexpr int kHistoryMax = 10000;

// The first message waiting for the user, in the context's SENPRA buffer.
bool firstFor(st::Context& ctx, const QString& user) {
    if (app::rclip(user).isEmpty()) return false;
    auto& s = ctx.table<db::SENPRA>();
    s.clear();
    s.rec.G_ID = user.left(15);
    // The name is compared again after the read, so a row addressed to somebody else is not taken.
    const bool found = s.get(db::SENPRA::G_ID_KEY) && sameUser(s.rec.G_ID.str(), user);
    ctx.error().clear();
    return found;
}

}  // namespace

int messagingOption(st::Context& ctx) {
    const QChar c = dlg::companyOption(ctx, 27);
    return c.isDigit() ? c.digitValue() : 0;
}

bool SEND_RECEIVE_PRA(st::Context& ctx) {
    // The poll needs option 1 exactly, while open() refuses only 0; with option 2 a window can be
    // opened but is never started by the poll.
    if (messagingOption(ctx) != 1 || app::mem().GLO_ZINUTES != 0) return false;
    auto& s = ctx.table<db::SENPRA>();
    if (!s.isOpen()) return false;
    return firstFor(ctx, app::mem().MVAR);
}

QString historyEntry(const QString& writer, const QString& text) {
    return app::rclip(writer) + QStringLiteral(" rašo: \r\n    ") + app::rclip(text) + QStringLiteral("\r\n");
}

bool MessageChat::open() {
    auto& v = ctx_.table<db::VTEK>();
    ui::TableUse useV(v, 1);
    // This use lasts only until open() returns; senpra_ below holds the table for the life of the
    // window.
    ui::TableUse useS(ctx_.table<db::SENPRA>(), 1);
    // The logged-in user's row stays in the shared buffer.
    const QByteArray keep = v.image();
    users.clear();
    v.set(db::VTEK::VAR_KEY);
    while (v.next()) users << v.rec.VA.str();
    ctx_.error().clear();
    v.setImage(keep);
    if (users.isEmpty()) {
        dlg::KLAIDA_TIMER(ctx_, QStringLiteral("Klaida"),
                          QStringLiteral("Nenaudojami vartotojai. Šis veiksmas negalimas! Žinutės siuntinėjamos Vartotojams."),
                          QStringLiteral("Dėmesio"));
        return false;
    }
    if (messagingOption(ctx_) == 0) {
        dlg::KLAIDA_TIMER(
            ctx_, QStringLiteral("Klaida"),
            QStringLiteral("Programa nustatyta nenaudoti žinučių. Norint jas įgalinti, nustatykite programos kode, "
                           "kad programa naudotų žinutes. Dalinai apkraunamas tinklas, nes tikrinama ar yra žinučių!"),
            QStringLiteral("Dėmesio"));
        return false;
    }
    senpra_ = std::make_unique<ui::TableUse>(ctx_.table<db::SENPRA>(), 1);  // open while the window is
    app::mem().GLO_ZINUTES = 1;
    open_ = true;
    return true;
}

void MessageChat::close() {
    // A window whose open() was refused never set the flag, so it must not clear it for another
    // one.
    if (!open_) return;
    open_ = false;
    app::mem().GLO_ZINUTES = 0;
    senpra_.reset();
}

bool MessageChat::receive() {
    if (!firstFor(ctx_, app::mem().MVAR)) return false;
    auto& s = ctx_.table<db::SENPRA>();
    // Sender and text are copied out before the delete, while the buffer still holds them for
    // certain.
    const QString sender = s.rec.S_ID.str();
    const QString text = s.rec.PRANESIMAS.str();
    if (!s.del()) {
        // Not reported; the next tick tries again.
        ctx_.error().clear();
        return false;
    }
    history = (historyEntry(sender, text) + history).left(kHistoryMax);
    // Only the first message sets the partner; later senders do not redirect a reply being typed.
    if (!partnerFromMessage) {
        partner = sender;
        partnerFromMessage = true;
    }
    // New entries stand in front, so the cut drops the oldest text: 9800 characters plus an entry
    // of 200 make 10000, and 4500 remain.
    if (app::rclip(history).size() > 9900) history = history.left(4500);
    notice = QStringLiteral("Jums žinutė...");
    noticeGrey = false;
    return true;
}

void MessageChat::fade() {
    // The first tick adds a dot and turns the notice grey, the second blanks it; another notice is
    // blanked at once.
    if (notice == QStringLiteral("Jums žinutė...")) {
        notice = QStringLiteral("Jums žinutė....");
        noticeGrey = true;
    } else {
        notice.clear();
    }
}

bool MessageChat::send() {
    const QString me = app::mem().MVAR;
    if (app::rclip(partner).isEmpty() || app::rclip(reply).isEmpty()) return false;
    if (sameUser(partner, me)) {
        notice = QStringLiteral("\"Sau\" siųsti žinučių negalima!");
        return false;
    }
    auto& s = ctx_.table<db::SENPRA>();
    s.clear();
    s.rec.G_ID = partner.left(15);
    // The row takes 500 characters of the reply, while the history below gets the text as typed.
    s.rec.PRANESIMAS = reply.left(500);
    s.rec.S_ID = me.left(15);
    if (!s.add()) {
        dlg::KLAIDA_TIMER(ctx_, QStringLiteral("senpra"),
                          QStringLiteral("Klaida įrašant duomenis. Klaida:") + ui::errorText(ctx_.error()),
                          QStringLiteral("Dėmesio"));
        ctx_.error().clear();
    }
    history = (historyEntry(me, reply) + history).left(kHistoryMax);
    reply.clear();
    return true;
}

}  // namespace usr
