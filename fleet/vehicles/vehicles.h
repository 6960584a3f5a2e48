// The vehicle register and its pick list, and the vehicle form.  Both
// lists are the one browse in two sizes: aut_t (two orders, a print button;
// the menu's register and a pick list), aut_t1 (the make order only).  With
// request 4 "&Išrinkti" leaves the chosen vehicle in the context's AUT
// buffer (response 1).
#pragma once

#include "storage/context.h"
#include "tables/fleet.h"

#include <QString>

#include <optional>

class QWidget;

namespace fm {
struct BrowseDecl;
class FormWindow;
}  // namespace fm

namespace fleet {

// The group's text in the lists; empty for a code outside 1-7.
QString groupText(const QString& code);

fm::BrowseDecl aut_t_decl(bool small);
int aut_t(st::Context& ctx, QWidget* parent = nullptr);
int aut_t1(st::Context& ctx, QWidget* parent = nullptr);

// The printed lists of the vehicles and of their responsible employees
// under the progress window, then in the preview; the response 1 after a
// run, 2 when cancelled or empty.
int aut_r(st::Context& ctx, QWidget* parent = nullptr);
int mat_aut_r(st::Context& ctx, QWidget* parent = nullptr);

// Request 1, 2, 3 or 6 in the context's pair, the vehicle in its AUT
// buffer; leaves the response.
void aut_f(st::Context& ctx, QWidget* parent = nullptr);

// The history form of one norm row (window "Kuro norma"): request 1, 2, 3
// or 6 in the context's pair, the row in its AUT_NORM buffer and the
// vehicle in its AUT buffer; leaves the response.
void normu_ist_f(st::Context& ctx, QWidget* parent = nullptr);
// The row the next new history row starts as (the copy button's), one for
// the program; empty otherwise.
std::optional<db::AUT_NORM_Rec>& normRowCopy();

// Shows the vessels' norm page of a form for group 7, the vehicles' page
// for any other group (selecting a shown page); the values of the hidden
// page stay in the record.
void showNormPages(fm::FormWindow& w, bool vessel);

// Position 93 of the logged user's rights: no vehicle form (a user without
// an id is never held).
bool vehiclesForbidden(st::Context& ctx);

}  // namespace fleet
