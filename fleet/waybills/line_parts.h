// What the two waybill line forms share: the vehicle, the issued-waybill
// pick, the route, the fuel actually used, the blank registered on save,
// and the line's start as the form opens.
#pragma once

#include "forms/fields.h"
#include "forms/form_core.h"
#include "forms/request.h"
#include "storage/context.h"
#include "storage/values.h"
#include "tables/fleet.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace fm {
class FormWindow;
}

namespace fleet {

// The line form's own values.
struct LineValues {
    st::Decimal MIN_FAK{0, 3};   // "Faktas": the actual fuel of the line's kind
    st::Decimal shownFak{0, 3};  // MIN_FAK as last moved into the line
    st::Decimal K_NORMA{0, 3};
    st::Decimal P_NORMA{0, 3};
    int32_t vehicle = 0;     // the vehicle whose defaults the line holds
    bool computing = false;  // "Skaičiuoti": the pass recomputes and takes defaults
};

// The numbered message of a check: shown, the value kept, the field left.
bool informLine(st::Context& ctx, int nr);

// The vehicle's make and registration number, blank when there is none;
// the vehicle stays in the AUT buffer (cleared when missing).
QString vehicleOf(st::Context& ctx, int32_t inv, bool* vessel = nullptr);
// The vehicle field's lookup: the pick list aut_t1 for a missing number.
fm::Lookup vehicleLookup(st::Context& ctx);
// The vehicle check: 0 gives message 1006, a missing vehicle 2042.
bool vehicleCheck(st::Context& ctx, int32_t inv);

// The issued-waybill pick: series, number and vehicle from the chosen
// issued waybill.  The pick list belongs to the issued waybills; until it
// is there the registry answers warning 6 and nothing is chosen.
bool pickIssuedWaybill(st::Context& ctx, db::F44B_Rec& line, QWidget* parent);

// The route pick: the route's text and number into the line.
bool pickRoute(st::Context& ctx, db::F44B_Rec& line, QWidget* parent);
// "(" + the route's distance + ")", blank without a route.
QString routeDistance(st::Context& ctx, int16_t number);

// The actual fuel of the line's kind.
st::Decimal actualFuel(const db::F44B_Rec& line);
// MIN_FAK into the field of the line's fuel kind, the other one 0.  Within
// the final pass of "Tęsti" a value the user left as it was shown is not
// moved again (a copied line keeps its fuel).
void moveActualFuel(db::F44B_Rec& line, LineValues& v, bool finalPass);
// MIN_FAK as the stored line holds it, as if just moved into it (a form
// opening on the line, or reading it again after another station's change).
void readActualFuel(const db::F44B_Rec& line, LineValues& v);

// The saving both forms share: the blank registered in the line's
// transaction when its series and number are not in the month yet.
ri::SideWrites registerBlankSide(st::Context& ctx, st::Table& line);
// The delete both forms share: the line in the buffer goes with its pay
// lines and its postings taken back, in one run of its own (the driver's
// month in the context's F44A buffer).  False: nothing changed, the user
// told why.
bool deleteLineWithPostings(st::Context& ctx, st::Table& line);

// A form's response kept over the lists it embeds: each of them leaves
// its own as it goes with the form.  Declared before the form window.
struct KeepResponse {
    st::Context& ctx;
    int response = 0;
    ~KeepResponse() {
        if (response) fm::GLOBALRESPONSE(ctx) = response;
    }
};

// Installs `f` as a watcher of the control's focus-in.
void onFocusIn(QWidget* control, std::function<void()> f);

}  // namespace fleet
