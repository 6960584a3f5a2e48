// The level passwords of the reference lists and the own passwords of the
// materially responsible holders, and the logic of their prompt LICENZ5.
// They are kept only as salted slow hashes, one row per list and code in a
// table of our own (list 152: the password of level n under code n; list 1:
// the holder's own password under his code); the reference lists hold none.
// The compared form is the text without blanks at the end, in upper case,
// of at most 32 characters.  No windows here.
#pragma once

#include "storage/context.h"
#include "storage/decl.h"

#include <QString>

namespace db {

struct PAVSLP_Rec {
    st::Byte ZNR;       // 152 level passwords, 1 holders
    st::Short KOD;      // the level or the holder's code
    st::Str<128> HASH;  // Argon2id string with its own salt and costs
};
static_assert(sizeof(PAVSLP_Rec) == 131);
struct PAVSLP_Keys {
    static constexpr int NR_KEY = 0;
};
struct PAVSLP : PAVSLP_Keys {
    using Rec = PAVSLP_Rec;
    static const st::TableDecl& decl();
};

}  // namespace db

namespace usr {

inline constexpr int kLevelList = 152;
inline constexpr int kHolderList = 1;

// The installation's default level-I password, as a hash (a setting with no
// built-in value: while it is empty level I has no stored password).
QString& defaultLevelOneHash();

// The hash of a level or holder password's compared form ("" on failure).
QByteArray hashLevelPassword(const QString& typed);
// Sets (a non-blank text) or removes (a blank one) the stored password of a
// code of list 152 or 1.
bool setLevelPassword(st::Context& ctx, int list, int code, const QString& typed);
bool hasLevelPassword(st::Context& ctx, int list, int code);
// Removes the password row of a code (the code is deleted from its list).
bool removeLevelPassword(st::Context& ctx, int list, int code);

// LICENZ5's logic: holder 0 asks for the level's password, another holder
// for his own (the level is then ignored).
class LevelPasswordForm {
public:
    LevelPasswordForm(st::Context& ctx, int level, int holder) : ctx_(ctx), level_(level), holder_(holder) {}
    // What is asked for: "(MA 7 )", "(III lygis)", "(9 lygis)".
    QString asked() const;
    QString typed;  // 20
    // 0 = it passes, else the message shown: 5001, or 35 when the stored
    // password could not be read (refused with the read error).
    int accept();
    // The one-second timer: true when the window closes itself (60th tick).
    bool tick() { return ++ticks_ >= 60; }
    void wipe();

private:
    st::Context& ctx_;
    int level_, holder_;
    int ticks_ = 0;
};

}  // namespace usr
