#include "hr/core/procedures.h"

#include "dialogs/mem.h"
#include "ui/warnings.h"

namespace hr {

void Procedures::start(st::Context& ctx, const Launch& l) const {
    auto it = table_.find(l.procedure);
    if (it == table_.end()) {
        ui::STANDARDWARNING(ctx, 6, l.procedure);
        return;
    }
    if (l.xnr) app::state().X_NR = int16_t(l.xnr);
    it->second(l);
}

}  // namespace hr
