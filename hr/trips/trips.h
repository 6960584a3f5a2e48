// Business trips without windows: the trip orders' numbers as shown, the
// copy of an order waiting for its browse's insert, the lines of an order,
// the numbered blank of an order kept in step with it, the timesheet
// warning of a trip line, and the sentences of the order print.
#pragma once

#include "series/series.h"
#include "storage/context.h"
#include "tables/staff.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace fm {
struct FormDecl;
}

namespace hr::trips {

// The rights flag of the trip orders: "1" view only, "2" hidden.
constexpr int kTripsFlag = 130;
// The template group of the trip orders in reference list 179.
constexpr int kTripTemplates = 6;

// "KM-7": the series without its trailing blanks, a hyphen and the number;
// the number alone when the series is blank.
QString orderNumber(const QString& ser, const QString& nr);

// The series call of every trip order window: type 11, document number 0.
series::SeriesCall tripSeriesCall();

// A copied order waiting for the insert its browse starts (one per browse
// window, in its context); ID not 0 while waiting.
struct TripCopy {
    db::KOM_DIRA_Rec order{};
    std::vector<db::KOM_DIRB_Rec> lines;
    bool waiting() const { return order.ID != 0; }
};
inline TripCopy& KOP_KOMA(st::Context& ctx) { return ctx.local<TripCopy>(); }

// The lines of order `id` by start date.  KOM_DIRB open.
std::vector<db::KOM_DIRB_Rec> orderLines(st::Context& ctx, int32_t id);
// The staff number of the first line of order `id` whose employee the
// logged-in user's rule set does not allow; 0 for none or nobody logged in.
// KOM_DIRB and ZM01D open.
int refusedLine(st::Context& ctx, int32_t id);
// Every line of order `id` deleted, inside the caller's transaction.
bool removeLines(st::Context& ctx, int32_t id);
// The copy's lines added under order `id`, inside the caller's transaction.
bool pasteLines(st::Context& ctx, const TripCopy& copy, int32_t id);

// The series, number and date an order had when its form was called (for a
// new order, once numbered).
struct OrderStart {
    QString ser, nr;
    int32_t date = 0;
};

// A new order numbered from the first free blank of type 11 (series,
// number, today's date in the header); NoFreeNumber or Busy leave the
// header's series, number and date empty.
series::FirstFree numberNewOrder(st::Context& ctx, db::KOM_DIRA_Rec& order, int32_t today);

// How the order form adds a new order as it opens: under the next id, and
// numbered from its blank (numberNewOrder, today) in the transaction that
// adds it, so an order that is not added takes no blank and Retry numbers
// it again.  *numbered is the numbering's outcome, told once the order is
// added.
void addsNewOrders(fm::FormDecl& d, st::Context& ctx, series::FirstFree* numbered);

// The blank kept in step with the order: given back for a cancelled new
// order (and the one the form's series field took last), given back for a
// changed series or number, re-dated for a changed date, spoiled for a
// deleted order.  `response` is the form's.  The steps join the caller's
// transaction when there is one (the order's own write), so a failed step
// rolls the order back with it.  False after a failed step has been
// reported (the register as it was).  BLNK open.
bool keepBlankInStep(st::Context& ctx, int request, int response, const OrderStart& start, const db::KOM_DIRA_Rec& order);

// The timesheet warning of a trip line: every month from the start to the
// end that has the employee's timesheet (by year and month, name ignoring
// case), worded for one month or several; empty when there is none.
// DTABEL open.
QString timesheetWarning(st::Context& ctx, const QString& name, int32_t from, int32_t to);

// The order print's date line: "2024 m. kovo  5 d. Nr. KM-7".
QString tripDateLine(const db::KOM_DIRA_Rec& order);
// The sentence of one line of the order print, numbered `n`.
QString tripSentence(int n, const QString& position, const QString& name, const db::KOM_DIRB_Rec& line);

}  // namespace hr::trips
