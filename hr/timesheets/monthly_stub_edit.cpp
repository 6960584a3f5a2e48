// Placeholder until the editors land.
#include "forms/request.h"
#include "hr/timesheets/monthly_windows.h"
namespace hr {
void TAB_NEW_RED(st::Context& ctx, int, int, int, QWidget*) { fm::Call c(ctx); }
void TIKRIN_VAT(st::Context& ctx, int, int, QWidget*) { fm::Call c(ctx); }
}  // namespace hr
