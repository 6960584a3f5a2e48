// The materially responsible employees of the vehicles: the browse
// "Mat. atsakingi - automobiliai" and the form of one link (an employee of
// reference list 1 and a vehicle's inventory number, each at most once).
#pragma once

#include "storage/context.h"

#include <QString>

class QWidget;

namespace fm {
struct BrowseDecl;
}

namespace fleet {

// The vehicle's text beside a link: make and state number, blank when no
// vehicle has the number.
QString vehicleText(st::Context& ctx, int32_t inv);

fm::BrowseDecl mat_aut_t_decl(st::Context& ctx);
// Request 1, 2 or 3 in the context's pair, the link in its MAT_AUT buffer.
void mat_aut_f(st::Context& ctx, QWidget* parent = nullptr);

}  // namespace fleet
