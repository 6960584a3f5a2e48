// Administering the users table: the defaults of a new user, the rights
// string as the user form edits it, the all-programs levels, and the test
// that a name and password pair is not taken yet.  No windows here.
#pragma once

#include "storage/context.h"
#include "tables/suite.h"

#include <QString>

#include <array>

namespace usr {

// The last position of the rights string the user form shows.
inline constexpr int kRightsShown = 133;
// Positions 1..kRightsShown of the rights string as numbers (element 0
// unused); a blank or any character that is not a digit reads 0.
using RightsDigits = std::array<int, kRightsShown + 1>;
RightsDigits rightsDigits(const db::VTEK_Rec& r);
// Writes positions 1..100 back as one digit each.  A position after 100 is
// written only when its number changed: most of them the form does not
// show, and a blank there stays blank.  The characters after kRightsShown
// stay as they were.
void writeRights(db::VTEK_Rec& r, const RightsDigits& d);

// The document choice of positions 1-9 that goes with a level.
int documentChoiceOf(int level);
// The all-programs buttons: the level in slots 1..16 and its document
// choice in positions 1-9; the extra choices stay.
void setAllPrograms(db::VTEK_Rec& r, RightsDigits& d, int level);
// A new user: no administrator flag, every level "Nieko", nine 4s then
// ninety-one 0s.
void newUserDefaults(db::VTEK_Rec& r, RightsDigits& d);
// The first user of a data folder may administer it: the administrator flag
// and level "Viskas" in the program that saves it.
void firstUserRights(db::VTEK_Rec& r, int progId);

// The key text that keeps rows of one name apart: the password field of
// the users table holds the identity, so rows of one name sort by identity.
QString identityKey(int32_t id);
// The next identity free in the users table and the password store.
int32_t nextUserId(st::Context& ctx);

// Whether another row of that name (ignoring case) has the typed password:
// the pair would repeat the key.  The shared buffer and its position are
// left as they were.
bool pairTaken(st::Context& ctx, const QString& name, const QString& password, int32_t selfId);

}  // namespace usr
