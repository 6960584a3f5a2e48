// Small procedures the fleet windows and reports share: the rights test on
// documents entered by other users, the filters bound by name in browse and
// report filter expressions, the amount picture, and the window placement
// rule of the fleet program.
#pragma once

#include "storage/context.h"

#include <QString>

#include <cstdint>

namespace fleet {

// Whether the logged user may work on a document its author (a user id)
// entered: 0 allowed, 1 refused (after a self-closing message), 2 allowed
// to look only.  Position 40 of the user's rights: "2" no other user's
// document at all, "1" no insert or delete of one (request 1 or 3 of the
// context); a user without an id is never held.
uint8_t TIKRIN_KITU_DOK(st::Context& ctx, int16_t author);

// The waybill browses' filter over the header in the context's F44A buffer:
// 1 when the vehicle number (as text) is 0 or one of the header's lines is
// of that vehicle, else 0.
int32_t F44AT_F1(st::Context& ctx, const QString& vehicle);

// The fleet reports' month test of a waybill line's year and month against
// a period: 1 when it passes.  The first and last years are cut by their
// months, the years between pass (the caller limits the years).
int32_t monthInPeriod(int year, int month, int fromYear, int fromMonth, int toYear, int toMonth);

// A month spin of a period window moved to `month`: 0 is December of the
// year before, 13 January of the year after.
void wrapMonth(int& year, int& month);

// The accounts check's warning window "Klaida": the chart of accounts or
// the partners lack the social insurance accounts.  The response is
// "cancelled".
void laisk(st::Context& ctx);

// "@n_12." + MEM.GLO_KAINA_SK + "B".
QString SKAIC_PIC();

}  // namespace fleet
