// The bookkeeping around an HR order that its form does not do: the key
// its points are kept under while the form is open and the points
// following the order's key (its numbered blank is kept in step by
// series::blankStep).
#pragma once

#include "storage/context.h"
#include "tables/staff.h"

#include <QString>

namespace hr::contracts {

// The key of an order (and of its points): staff number, date, position
// number, kind.
struct OrderKey {
    int16_t TN = 0;
    int32_t PD = 0;
    uint8_t ET_NR = 0;
    QString PR_POZ;
    bool operator==(const OrderKey&) const = default;
    static OrderKey of(const db::PASKYR_Rec& o);
};

// The key the points of a new order are kept under while its form is
// open: kind "9", position 9 and a date no order has, drawn for the window,
// so two stations' new orders of one employee never meet.
OrderKey privateKey(int16_t tn);

// The order form's memory of the key its points are under (one per window).
struct OrderPoints {
    OrderKey key;
};
inline OrderPoints& PAS_GRUP(st::Context& ctx) { return ctx.local<OrderPoints>(); }

// The points under `from` moved to `to` (the staff and point numbers
// stay), or deleted; false after the warning of a failed write.
bool movePoints(st::Context& ctx, const OrderKey& from, const OrderKey& to);
bool deletePoints(st::Context& ctx, const OrderKey& key);

// The label of a point number in the order form's list: "1.3.", "2." to
// "10.", "1.2.", otherwise "Kita".
QString pointLabel(int punktas);
// The text of a point number in the point form.
QString pointText(int punktas);

}  // namespace hr::contracts

namespace hr::contracts {
// A dismissal of position `et` (0-3) on `day` is refused while the
// employee's timesheet of that month still holds hours on a later day.
bool hoursAfterDismissal(st::Context& ctx, int tn, int et, int32_t day);
// The employee's latest contract of a position (latest date, then the
// highest number): its number and date, or none.
bool latestContract(st::Context& ctx, int tn, int et, int32_t* number, int32_t* date);
}  // namespace hr::contracts
