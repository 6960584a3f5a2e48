/*
 * Prepares a user row in memory for the user form and searches the users table for a free identity
 * or a repeated name and password. Rights travel through an array: rightsDigits reads them, and
 * changes to the array reach the row only through writeRights, while ADM and the level slots are
 * set in the row at once. Both searches walk the shared buffer, so they put its position and image
 * back afterwards.
 */
#include "users/admin.h"

#include "dialogs/helpers.h"
#include "ui/checkopen.h"
#include "users/passwords.h"
#include "users/rights.h"

#include <algorithm>

namespace usr {

RightsDigits rightsDigits(const db::VTEK_Rec& r) {
    RightsDigits d{};
    for (int n = 1; n <= kRightsShown; ++n) d[size_t(n)] = rightsFlag(r, n);
    return d;
}

void writeRights(db::VTEK_Rec& r, const RightsDigits& d) {
    for (int n = 1; n <= kRightsShown; ++n) {
        const int v = std::clamp(d[size_t(n)], 0, 9);
        // A blank at position 120 reads 0, so an unchanged 0 leaves it blank; at position 50 it
        // becomes '0'.
        if (n <= 100 || v != rightsFlag(r, n)) r.MTEIS.data()[n - 1] = char('0' + v);
    }
}

int documentChoiceOf(int level) {
    static const int choice[] = {1, 2, 3, 0, 4};
    return level >= 0 && level <= 4 ? choice[level] : 0;
}

void setAllPrograms(db::VTEK_Rec& r, RightsDigits& d, int level) {
    // Slots lie 21 bytes apart, so slot 3 starts at byte 42; only its first byte is written.
    for (int slot = 1; slot <= 16; ++slot) *(r.T1.data() + (slot - 1) * 21) = uint8_t(level);
    for (int n = 1; n <= 9; ++n) d[size_t(n)] = documentChoiceOf(level);
}

void newUserDefaults(db::VTEK_Rec& r, RightsDigits& d) {
    r.ADM = 0;
    d.fill(0);
    setAllPrograms(r, d, L_NONE);
}

void firstUserRights(db::VTEK_Rec& r, int progId) {
    r.ADM = 1;
    if (int s = levelSlot(progId)) *(r.T1.data() + (s - 1) * 21) = L_ALL;
}

QString identityKey(int32_t id) { return QStringLiteral("%1").arg(id, 10, 10, QLatin1Char('0')); }

int32_t nextUserId(st::Context& ctx) {
    auto& v = ctx.table<db::VTEK>();
    ui::TableUse use(v, 1);
    const QByteArray keep = v.image();
    const st::Position at = v.savePosition();
    // Starting from the password store keeps an identity still used there from being given out
    // again.
    int32_t top = highestPasswordId(ctx);
    v.set(-1);
    while (v.next()) top = std::max<int32_t>(top, v.rec.ID);
    ctx.error().clear();
    if (at.valid()) v.restorePosition(at);
    // The image goes back last, so unsaved edits in the buffer survive whatever restoring the
    // position loads.
    v.setImage(keep);
    ctx.error().clear();
    return top + 1;
}

bool pairTaken(st::Context& ctx, const QString& name, const QString& password, int32_t selfId) {
    auto& v = ctx.table<db::VTEK>();
    ui::TableUse use(v, 1);
    const QByteArray keep = v.image();
    const st::Position at = v.savePosition();
    QString want = name.left(15);
    while (want.endsWith(QLatin1Char(' '))) want.chop(1);
    want = dlg::upper1257(want);
    std::vector<int32_t> ids;
    if (!want.isEmpty()) {
        v.clear();
        v.rec.VA = name.left(15);
        v.setFrom(db::VTEK::VAR_KEY);
        while (v.next() && dlg::upper1257(v.rec.VA.str()) == want)
            if (v.rec.ID != selfId) ids.push_back(v.rec.ID);
    }
    ctx.error().clear();
    if (at.valid()) v.restorePosition(at);
    v.setImage(keep);
    ctx.error().clear();
    return std::any_of(ids.begin(), ids.end(), [&](int32_t id) { return checkPassword(ctx, id, password); });
}

}  // namespace usr
