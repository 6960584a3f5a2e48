/*
 * Registers five statement kinds under their own names. Each launch takes a window context for its
 * run, and the entry keeps only a pointer to its kind.
 */
#include "fleet/reports/procedures.h"

#include "fleet/reports/zin14_f.h"
#include "ui/open_window.h"
#include "ui/window_context.h"

namespace fleet {

void registerStatementProcedures(ui::Procedures& p) {
    // Each statement with tables of its own.
    for (const StatementKind* k : {&ata20_r_kind(), &ata20_r2_kind(), &zin14_r_kind(), &zin16_r_kind(), &zin16_r2_kind()})
        p.add(k->name, [k](const ui::Launch& l) {
            std::shared_ptr<st::Context> ctx = ui::windowContext(l);
            runStatement(*ctx, *k, ui::parentOf(l));
        });
}

}  // namespace fleet
