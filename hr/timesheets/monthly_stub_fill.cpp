// Placeholder until the filling lands.
#include "forms/request.h"
#include "hr/timesheets/monthly_windows.h"
namespace hr {
void TAB_NEW_F(st::Context& ctx, int, int, QWidget*) { fm::Call c(ctx); }
void DGR_T(st::Context& ctx, int, int, QWidget*) { fm::Call c(ctx); }
}  // namespace hr
