// Passwords are kept only as salted slow hashes (Argon2id), one row per
// user in a table of their own keyed by the user's identity (VTK:ID); the
// users table holds no password.  The hash is taken over the text as the
// login compares it: without trailing blanks, without regard to case.  A
// password has at most 10 characters, each of the Baltic code page; any
// other text is refused, never cut or folded into another.
#pragma once

#include "storage/context.h"
#include "storage/decl.h"

#include <QString>

namespace db {

struct VTEKSLP_Rec {
    st::Long ID;        // the user's identity (VTK:ID)
    st::Str<128> HASH;  // Argon2id string with its own salt and costs
};
static_assert(sizeof(VTEKSLP_Rec) == 132);
struct VTEKSLP_Keys {
    static constexpr int ID_KEY = 0;
};
struct VTEKSLP : VTEKSLP_Keys {
    using Rec = VTEKSLP_Rec;
    static const st::TableDecl& decl();
};

}  // namespace db

namespace usr {

inline constexpr int kPasswordChars = 10;

// The compared form of a typed password (trailing blanks removed).
QString passwordForm(const QString& typed);
// Why a typed text cannot be a password ("" when it can): a character
// outside the Baltic code page, or more than 10 characters.
QString passwordFault(const QString& typed);
// Shows why the text cannot be a password and returns true; false (nothing
// shown) when it can.
bool passwordRefused(const QString& typed);
// The slow work of one verification, whose result nobody reads: what a
// check does when there is no stored hash to check against.
void dummyVerify(const QString& typed);
// A new hash of the password's compared form ("" when hashing failed).
QByteArray hashPassword(const QString& typed);
// Constant-time check of a typed password against a stored hash.
bool verifyPassword(const QByteArray& hash, const QString& typed);

// Stores the hash of a new user's password under an identity nobody holds
// yet; false (error 40) when the identity is taken.
bool addPassword(st::Context& ctx, int32_t userId, const QString& typed);
// The highest identity that holds a password (0 when none).
int32_t highestPasswordId(st::Context& ctx);
// Stores (adds or replaces) the hash of the user's password.
bool setPassword(st::Context& ctx, int32_t userId, const QString& typed);
// True when the user has a stored hash that the typed password matches.  A
// user without a stored hash cannot log in.
bool checkPassword(st::Context& ctx, int32_t userId, const QString& typed);
bool removePassword(st::Context& ctx, int32_t userId);

}  // namespace usr
