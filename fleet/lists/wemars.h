// The routes register: the browse "Maršrutai" (also the simple waybill
// line's pick list: request 4 leaves the chosen route in the context's
// WEMARS buffer with response 1), the route form and the printed list
// with its sort window.
#pragma once

#include "fleet/lists/routes.h"
#include "storage/context.h"

#include <optional>

class QDialog;
class QWidget;

namespace fm {
struct BrowseDecl;
}

namespace fleet {

int WEMARS(st::Context& ctx, QWidget* parent = nullptr);
fm::BrowseDecl WEMARS_decl();
// Request 1, 2 or 3 in the context's pair, the route in its WEMARS buffer.
void WEMARS_F(st::Context& ctx, QWidget* parent = nullptr);
// The sort window and the printed list; the response.
int WEMARS_R(st::Context& ctx, QWidget* parent = nullptr);

// The sort window "Pasirinkite rūšiavimą": the entries as the user left
// them, or nothing when he cancelled.  `drive` acts on the open window
// (tests).
std::optional<std::vector<SortEntry>> routeSortChoice(QWidget* parent = nullptr, const std::function<void(QDialog&)>& drive = {});

}  // namespace fleet
