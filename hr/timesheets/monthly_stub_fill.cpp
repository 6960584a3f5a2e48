// Placeholder until the schedule picker lands.
#include "forms/request.h"
#include "hr/timesheets/monthly_windows.h"
namespace hr {
void DGR_T(st::Context& ctx, int, int, QWidget*) { fm::Call c(ctx); }
}  // namespace hr
