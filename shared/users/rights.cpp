#include "users/rights.h"

#include "dialogs/mem.h"
#include "dialogs/messages.h"

namespace usr {

int levelSlot(int progId) {
    static const int slotOf[] = {0, 2, 7, 3, 1, 5, 13, 6, 16, 10, 15, 14, 11, 8, 0, 9, 4, 12};
    if (progId < 1 || progId > 17) return 0;
    return slotOf[progId];
}

namespace {
const uint8_t* slotPtr(const db::VTEK_Rec& r, int slot) {
    // Slot n is a BYTE followed by its 20-character extra choice.
    return r.T1.data() + (slot - 1) * 21;
}
}  // namespace

uint8_t levelOf(const db::VTEK_Rec& r, int progId) {
    // A program without a slot gives its users nothing: no level of the
    // record can be said to be theirs.
    int s = levelSlot(progId);
    return s ? *slotPtr(r, s) : uint8_t(L_NONE);
}

bool levelRefuses(uint8_t level, int request) {
    switch (level) {
        case L_VIEW: return request == 1 || request == 3;
        case L_ENTER: return request == 3;
        case L_DELETE:
        case L_ALL: return false;
        default: return true;  // "Nieko" and any value no level has
    }
}

uint8_t extraOf(const db::VTEK_Rec& r, int progId) {
    int s = levelSlot(progId);
    if (!s) return 0;
    const char* p = reinterpret_cast<const char*>(slotPtr(r, s) + 1);
    QString t = QString::fromLatin1(p, 20).trimmed();
    int n = 0;
    for (QChar c : t) {
        if (!c.isDigit()) break;
        n = n * 10 + c.digitValue();
    }
    return uint8_t(n);
}

int rightsFlag(const db::VTEK_Rec& r, int pos) {
    if (pos < 1 || pos > 255) return 0;
    char c = r.MTEIS.data()[pos - 1];
    return (c >= '0' && c <= '9') ? c - '0' : 0;
}

bool loggedIn() { return !app::mem().MVAR.trimmed().isEmpty(); }

bool viewOnlyByLevel(int request) { return request == 2 && loggedIn() && (app::mem().MPOZ == L_VIEW || app::mem().MPOZ > L_ALL); }

bool VTEKAS(st::Context& ctx, int request) {
    // Only the level decides: no user name carries rights of its own.
    app::Mem& m = app::mem();
    if (levelRefuses(m.MPOZ, request)) {
        m.MESSAGE = dlg::MSGF(ctx, 6167, 1, 0).left(50);
        return true;
    }
    return false;
}

}  // namespace usr
