/*
 * Reads the LOGOTIPAS row keyed by the code and decodes its blob 0; a missing row and undecodable
 * data both give null, with the context's error cleared.
 */
#include "report/logo.h"

#include "tables/staff.h"
#include "ui/checkopen.h"

namespace rpt {

std::shared_ptr<const QImage> companyLogo(st::Context& ctx, int code) {
    auto& g = ctx.table<db::LOGOTIPAS>();
    ui::TableUse use(g, 1);
    g.clear();
    g.rec.KODAS = int16_t(code);
    std::shared_ptr<const QImage> out;
    if (g.get(db::LOGOTIPAS::KODAS_KEY)) {
        QImage img;
        if (img.loadFromData(g.blob(0))) out = std::make_shared<QImage>(img);
    }
    ctx.error().clear();
    return out;
}

}  // namespace rpt
