// The employee card kept in step with the employee's contracts and HR
// orders: for each of the four positions the position, unit, start and
// dismissal data and the contract's number and date, and the one
// department.  Nothing else on the card is derived from the documents.
#pragma once

#include "storage/context.h"
#include "tables/employees.h"
#include "tables/staff.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace hr::contracts {

// The card's per-position values, positions 0-3 as the documents number
// them (1-4 on the card).
struct CardPositions {
    std::array<int16_t, 4> PAR{}, ST{};
    std::array<int32_t, 4> DPDAT{}, ATDAT{};
    std::array<uint8_t, 4> ATL_STR{}, ATL_PKT{}, ATL_SPD{};
    std::array<QString, 4> ATL_ISAK;
    int16_t DEPART = 0;
    std::array<int32_t, 4> SUTNR{}, SUTDATA{};
    bool operator==(const CardPositions&) const = default;
};
CardPositions positionsOf(const db::ZM01D_Rec& card);
// Writes the order-derived values (positions, units, department, start and
// dismissal data) into the card.
void setOrderValues(db::ZM01D_Rec& card, const CardPositions& p);
// Writes the contract numbers and dates into the card.
void setContractValues(db::ZM01D_Rec& card, const CardPositions& p);

// The orders of one employee in key order (date, position, kind) applied to
// the card's values: a hiring opens its position (start, position, unit,
// department; the dismissal data cleared); a change sets position, unit and
// department; a dismissal not dated before the position's start sets the
// dismissal data and, with a change date, the start, position, unit and
// department too.  Positions 2-4 without any order are cleared; position 1
// keeps its values.  An order whose position lies outside 0-3 is skipped.
void applyOrders(CardPositions& p, const std::vector<db::PASKYR_Rec>& orders);
// The contracts of one employee in key order (date, number, position): the
// last of each position gives its number and date; a position without a
// contract gets 0, position 1 included.  A position outside 0-3 is skipped.
void applyContracts(CardPositions& p, const std::vector<db::ZMSUT_Rec>& contracts);

// What a write onto the stored card came to.
enum class CardWrite { Unchanged, Written, Missing, Busy };

// Changes the stored card of employee `tn` by `apply` and writes it only
// when that changes something.  The row is re-read first, so another
// station's change stays; outside a transaction it is held (a second's
// wait, tried a few times).  The context's ZM01D buffer keeps what it held,
// unsaved edits included, with the changed values taken over; when it holds
// that card as last read, it takes the new version too, so its own save is
// not taken for a change made elsewhere, while a change another station
// stored before this write still is one.  Every window of the card that
// writes the card's row (its contracts and orders, family, education,
// vacations) writes it through here.
CardWrite writeStoredCard(st::Context& ctx, int tn, const std::function<void(db::ZM01D_Rec&)>& apply);

// PASK_PASKYR: the card's position data from the employee's orders.
// PASK_SUTART: the contract numbers and dates from the contracts, then
// PASK_PASKYR.  A card held elsewhere past the retries is skipped with
// warning 15; the next saved document makes it good.
CardWrite PASK_PASKYR(st::Context& ctx, int tn);
CardWrite PASK_SUTART(st::Context& ctx, int tn);

// Position 80 of the company option string holds a non-zero digit: the
// cards are kept by hand and the sync does not run.  Reads the company
// record afresh.
bool cardsKeptByHand(st::Context& ctx);

}  // namespace hr::contracts
