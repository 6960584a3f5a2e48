/*
 * Registers two menu procedures that open the same window class, with mode 0 for "D_SUT" and 1 for
 * "D_SUT2".
 */
#include "hr/conversions/procedures.h"

#include "hr/conversions/d_ser_window.h"
#include "ui/open_window.h"
#include "ui/window_context.h"

namespace hr::conv {

void registerProcedures(ui::Procedures& p) {
    for (auto [name, mode] : {std::pair{"D_SUT", 0}, std::pair{"D_SUT2", 1}}) {
        p.add(QString::fromLatin1(name), [mode = uint8_t(mode)](const ui::Launch& l) {
            // The window keeps its own context while it is open.
            auto ctx = ui::windowContext(l);
            auto* w = new DSerWindow(*ctx, mode, ui::parentOf(l));
            w->setAttribute(Qt::WA_DeleteOnClose);
            // The empty handler exists for its copy of ctx, which lives until the window is
            // destroyed.
            QObject::connect(w, &QObject::destroyed, [ctx] {});
            w->show();
        });
    }
}

}  // namespace hr::conv
