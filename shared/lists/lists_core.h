// What the reference lists kept in tables of their own compute without a
// window: the rights test of the tariff categories, the built-in vacation
// and absence order types, the profession fragment test and the accounts
// that can be posted to.
#pragma once

#include "storage/context.h"
#include "tables/absence.h"
#include "tables/accounting.h"
#include "tables/staff.h"

#include <QString>

#include <vector>

namespace lists {

// ---- tariff categories

// The user's level allows the request on a category (1 insert, 2 change,
// 3 delete); when not, message 6167 has been shown and its text left in
// MEM.MESSAGE.  Nobody logged in may do everything.
bool TKAT_allowed(st::Context& ctx, int request);
// A logged-in user of level 0 only looks at a category.
bool TKAT_readOnly();

// ---- vacation and absence order types

// Types 0 to 14 are the system's own: their numbers stay and they are never
// deleted.
constexpr int kLastBuiltInType = 14;
inline bool builtInType(int32_t id) { return id >= 0 && id <= kLastBuiltInType; }

struct BuiltInType {
    int32_t id;
    const char* name;
    uint8_t tipas;  // 0 accrues, 1 does not
    uint8_t sdPoz;  // 0 none, 1 the 12-SD notice
};
// The fifteen types a new table starts with.
const std::vector<BuiltInType>& builtInTypes();
// Writes the built-in types into an empty ATOIST (open for writing); a row
// another workstation wrote meanwhile is not written again.  False when the
// table had rows or a write failed (the context's error tells which).
bool fillBuiltInTypes(st::Context& ctx);
// "Atnaujinti": types 12, 13 and 14 get their standard names and marks
// again (added when missing, their other fields kept); a row that cannot be
// written stays as it was.  Returns how many rows were written.
int renewTypes12to14(st::Context& ctx);

// ---- the profession classifier

// PROF_LPK_F1: 1 when the fragment is blank or occurs, ignoring case, in
// "code name" (code and name without trailing blanks).
int32_t PROF_LPK_F1(const db::PROF_KLA_Rec& r, const QString& fragment);
// Codes of one to three characters are the classifier's groups.
bool professionGroup(const db::PROF_KLA_Rec& r);

// ---- the chart of accounts

// The type of the detailed accounts the pick list shows.
inline constexpr const char* kDetailedType = "Detali";
// A detailed account of group 6 or 7 that is not divided further.
bool postableAccount(const db::SP_Rec& r);
// An expense account of the fleet: a detailed account (any letter case) of
// group 6, 12 or 14 that is not divided further ("Yra"), since postings to
// the expense registers are kept only for such accounts.  Written once for
// the expense items' intermediate accounts, the vehicle's write-off
// accounts and the waybill lines; each caller gives message 5010 its own way.
bool expenseAccount(const db::SP_Rec& r);
// The same for an account number, read from the chart of accounts in the
// context's SP buffer (open); a missing account is no expense account.
bool expenseAccount(st::Context& ctx, const QString& account);

// The account number indented by its level (level - 1 blanks), 25 characters
// at most.
QString indentedAccount(const db::SP_Rec& r);

}  // namespace lists
