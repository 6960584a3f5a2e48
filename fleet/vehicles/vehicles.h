// The vehicle register and its pick list, and the vehicle form.  Both
// lists are the one browse in two sizes: aut_t (two orders, a print button;
// the menu's register and a pick list), aut_t1 (the make order only).  With
// request 4 "&Išrinkti" leaves the chosen vehicle in the context's AUT
// buffer (response 1).
#pragma once

#include "storage/context.h"

#include <QString>

class QWidget;

namespace fm {
struct BrowseDecl;
}

namespace fleet {

// The group's text in the lists; empty for a code outside 1-7.
QString groupText(const QString& code);

fm::BrowseDecl aut_t_decl(bool small);
int aut_t(st::Context& ctx, QWidget* parent = nullptr);
int aut_t1(st::Context& ctx, QWidget* parent = nullptr);

// Request 1, 2, 3 or 6 in the context's pair, the vehicle in its AUT
// buffer; leaves the response.
void aut_f(st::Context& ctx, QWidget* parent = nullptr);

// Position 93 of the logged user's rights: no vehicle form (a user without
// an id is never held).
bool vehiclesForbidden(st::Context& ctx);

}  // namespace fleet
