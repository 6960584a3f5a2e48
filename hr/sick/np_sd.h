// Sickness-benefit notices (NP-SD): a header row of NP_SDA with one line
// an insured employee in NP_SDB; certificates carry the id of the notice
// that reports them.  The writes that belong together run in one
// transaction: a notice with its id, a delete with its lines and the
// release of its certificates, a collection with its lines, marks and
// header.
#pragma once

#include "storage/context.h"
#include "tables/absence.h"

#include <QString>

namespace hr::sick {

// SALINTI_B: after the header of notice n was deleted, its lines and the
// marks of every certificate carrying its id, wherever it was registered.
// Runs in the delete's transaction; false on a storage failure.
bool SALINTI_B(st::Context& ctx, const db::NP_SDA_Rec& n);

// The names list of a notice: a blank, the card's name and a comma for
// each line in key order (only the blank and the comma for a line whose
// card is missing), cut at 70 characters.  The line stored at `leaving`,
// when given, is left out: it is being deleted.
QString noticeNames(st::Context& ctx, const db::NP_SDA_Rec& n, int64_t leaving = -1);

// ISVAL_BIUL: after `line` of notice n was deleted, the marks of its
// certificates that carry this notice's id (matched by staff number when
// the line has one, series and number) and the names list of the header
// in the NP_SDA buffer, rewritten.  Runs in the delete's transaction;
// called before the line's own delete, `leaving` is where the line is
// still stored, so that its name leaves the header too.
bool ISVAL_BIUL(st::Context& ctx, const db::NP_SDA_Rec& n, const db::NP_SDB_Rec& line, int64_t leaving = -1);

// NP_SD_SUR's work for the notice in the NP_SDA buffer over the
// registration dates from..to: its lines built anew, its certificates
// marked, its period and names written, in one transaction.  A
// certificate another station holds or changes meanwhile, or a read
// error, rolls it all back: false with the reason in *why.
bool collectNotice(st::Context& ctx, int32_t from, int32_t to, QString* why);

}  // namespace hr::sick
