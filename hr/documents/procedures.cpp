#include "hr/documents/procedures.h"

#include "hr/documents/certificate_print.h"
#include "hr/documents/dokum_rtf.h"
#include "ui/open_window.h"
#include "ui/window_context.h"

namespace hr::docs {

void registerDocumentProcedures(ui::Procedures& p) {
    // Both run on the list's context, with its employee current.
    p.add(QStringLiteral("DPAS_F_R2"), [](const ui::Launch& l) { DPAS_F_R2(*l.ctx, ui::parentOf(l)); });
    // The templates window: from the frame on a context of its own, beside
    // the other windows; from a list or a card on the caller's context, with
    // its records current, until it closes.
    p.add(QStringLiteral("DOKUM_RTF"), [](const ui::Launch& l) {
        const DocumentCall call = documentCall(l.argument);
        if (l.frame) {
            auto ctx = ui::windowContext(l);
            if (DOKUM_RTF* w = DOKUM_RTF::open(*ctx, call, nullptr)) {
                w->setAttribute(Qt::WA_DeleteOnClose);
                QObject::connect(w, &QObject::destroyed, [ctx] {});
                ui::openWindow(l, w);
            }
            return;
        }
        if (DOKUM_RTF* w = DOKUM_RTF::open(*l.ctx, call, ui::parentOf(l))) {
            w->exec();
            delete w;
        }
    });
    p.add(QStringLiteral("DPAS_F_R"), [](const ui::Launch& l) { DPAS_F_R(*l.ctx, ui::parentOf(l)); });
}

}  // namespace hr::docs
