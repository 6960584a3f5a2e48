// Placeholder until the editors land.
#include "forms/request.h"
#include "hr/timesheets/monthly_windows.h"
namespace hr {
void TIKRIN_VAT(st::Context& ctx, int, int, QWidget*) { fm::Call c(ctx); }
}  // namespace hr
