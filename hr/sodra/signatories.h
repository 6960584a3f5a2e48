// The signatories of the social-insurance notices and the notices' stored
// settings.
//
// The head of the company (position and name) and the preparer (position,
// name and contacts) are chosen as codes of the reference lists 37
// (positions) and 38 (names) and live in app::mem() for the run
// (KOD_PAR1, KOD_PAV1, KOD_PAR2, KOD_PAV2, KONTAKTAI).  Between runs the
// last confirmed choice is the row "SODROS parašai" of list 83, code 100:
// its STR1 holds the four codes as four 6-character fields, each the
// number right-aligned and six blanks for 0.  The contacts are kept with
// the preparer's name: STR1 of that name's row in list 38, so two
// preparers keep their own.  The row is shared by every workstation: the
// last confirmation wins.
//
// The notices' branch of the authority and the employer's phone are list
// 118, codes 3 and 12: the name is the branch's first 30 characters
// followed by "  3", the phone's 15 followed by "     12" (names are unique
// in a list, so the code's number keeps them apart).
#pragma once

#include "storage/context.h"

#include <QString>

namespace hr::sodra {

// INI_PARAS: the stored choice into app::mem().  With no stored row the
// signatories are preset from the company record (the head and the
// official of slots 5 and 6, found or added in lists 37 and 38), which
// keeps codes already chosen in this run; a stored row overwrites them.
// The contacts are those of the preparer's name, blank when that name is
// not in list 38.  Nothing is reported: a failed read counts as no row.
void INI_PARAS(st::Context& ctx);

// SAV_PARAS: the choice in app::mem() stored: the row added or its STR1
// replaced (its name and other fields stay), and the contacts written to
// the preparer's name row when it exists.  A failed write leaves the
// stored values as they were and is not reported.
void SAV_PARAS(st::Context& ctx);

// The four codes as STR1 keeps them, and back (a blank field gives 0).
QString signatoryText(int par1, int pav1, int par2, int pav2);
void readSignatoryText(const QString& text, int16_t& par1, int16_t& pav1, int16_t& par2, int16_t& pav2);

// The stored branch (first 30 characters of list 118 code 3) and phone
// (first 15 of code 12); blank when missing.
QString storedBranch(st::Context& ctx);
QString storedPhone(st::Context& ctx);
// Writes both entries: added when missing, rewritten when present.
// Failures are not reported.
void storeBranchAndPhone(st::Context& ctx, const QString& branch, const QString& phone);

}  // namespace hr::sodra
