// The vehicle routes: the list "Mršrutai" (with request 4 the waybill line
// forms' pick list: "Pasirinkti" leaves the chosen route in the context's
// MARS_AUT buffer with response 1), the route form and the printed list.
#pragma once

#include "storage/context.h"

class QWidget;

namespace fm {
struct BrowseDecl;
}

namespace fleet {

fm::BrowseDecl mars_aut_t_decl();
int mars_aut_t(st::Context& ctx, QWidget* parent = nullptr);
// Request 1, 2 or 3 in the context's pair, the route in its MARS_AUT buffer.
// Position 93 of the logged user's rights closes it at once, cancelled.
void mars_aut_f(st::Context& ctx, QWidget* parent = nullptr);
// The printed list of every route; the response.
int marsrut_r(st::Context& ctx, QWidget* parent = nullptr);

}  // namespace fleet
