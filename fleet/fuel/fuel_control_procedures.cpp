#include "fleet/fuel/fuel_control_procedures.h"

#include "fleet/fuel/kuro_kontr_f.h"
#include "ui/open_window.h"
#include "ui/window_context.h"

namespace fleet {

void registerFuelControlProcedures(ui::Procedures& p) {
    // The parameter window and its report, with tables of their own.
    p.add(QStringLiteral("KURO_KONTR"), [](const ui::Launch& l) {
        std::shared_ptr<st::Context> ctx = ui::windowContext(l);
        KURO_KONTR(*ctx, ui::parentOf(l));
    });
}

}  // namespace fleet
