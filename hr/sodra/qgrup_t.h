// The lists of the 1-SD / 2-SD notices window over the station's work list
// QGRUP (hr/sodra/work_list.h), and their update procedure QGRUP_T.
#pragma once

#include "forms/browse.h"
#include "storage/context.h"

#include <functional>

class QWidget;

namespace hr::sodra {

// The list of a notice kind (1 = 1-SD, else 2-SD): every row of QGRUP,
// sorted "Pagal pavardę" or by staff number, each with its locator entry;
// the identity code and the certificate come from the card at the row's
// saved position, read through the cards' second view ZM01A, which the
// caller keeps open while the list lives (blank when the card is gone).
// `update` is QGRUP_T.
fm::BrowseDecl workListBrowse(st::Context& ctx, int kind, std::function<void(st::Context&)> update);

// The sums of a dismissed employee written into a 2-SD row added by hand:
// the insured income and contributions of the card in the ZM01D buffer,
// as the collection computes them.  Unset: the running state's last sums.
using RowSums = std::function<void(st::Context& ctx, st::Decimal& income, st::Decimal& contributions)>;

// QGRUP_T: the update of a row of the list of notice kind `kind` for the
// context's request.  Insert: the employee picker (the working employees
// for 1-SD, those dismissed after 2002 for 2-SD); the chosen card's staff
// number, name, unit and position, and for 1-SD its hire date and the first
// four characters of its profession code, for 2-SD its dismissal date and
// the sums; the row is added.  Change: nothing (cancelled).  Delete: the row
// in the buffer is deleted at once, without asking.
void QGRUP_T(st::Context& ctx, int kind, const RowSums& sums, QWidget* parent);

}  // namespace hr::sodra
