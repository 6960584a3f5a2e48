#include "hr/sodra/notice_header.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "hr/core/state.h"
#include "hr/sodra/ffdata_14sd.h"
#include "tables/accounting.h"
#include "ui/checkopen.h"

#include <cstdint>

namespace hr::sodra {

namespace {
QString rclip(QString s) {
    while (!s.isEmpty() && s.back() == QLatin1Char(' ')) s.chop(1);
    return s;
}
}  // namespace

QString legalEntityCode(st::Context& ctx, const QString& companyName) {
    auto& m = ctx.table<db::MRM1>();
    ui::TableUse use(m, 1);
    if (!use.ok()) return {};
    const QByteArray keep = m.image();
    QString code;
    m.clear();
    m.rec.GR = 9;
    m.rec.IP = companyName;
    m.rec.KODAS = INT32_MIN;  // from the first partner of the name, whatever its code
    m.setFrom(db::MRM1::GR_KEY);
    while (m.next()) {
        if (m.rec.GR != 9 || m.rec.IP.str() != rclip(companyName)) break;
        if (!m.rec.IP_KOD.str().trimmed().isEmpty()) {
            code = rclip(m.rec.IP_KOD.str().left(32));
            break;
        }
    }
    m.setImage(keep);
    ctx.error().clear();
    return code;
}

SDFF_KEP KEPURE(st::Context& ctx, const db::ZIM14_Rec& z, const QString& insurerSource) {
    const app::Mem& mem = app::mem();
    const hr::HrState& hs = hr::state();
    SDFF_KEP h;
    h.GDRAUD_PAV = (rclip(z.IP.str()) + QLatin1Char(' ') + rclip(z.IP2.str())).left(68);
    h.GDRAUD_KOD = ffInsurerCode(rclip(insurerSource));
    h.GJURID_KOD = legalEntityCode(ctx, z.IP.str()).left(15);
    h.GDRAUD_TEL = hs.TELEFONAS;
    h.GDRAUD_ADR = rclip(z.ADRESAS.str());
    h.GSKYR_PAV = rclip(hs.MIN_SKYR);
    h.GVAD_PAR = rclip(dlg::PAVADIN(ctx, 37, mem.KOD_PAR1)).left(30);
    h.GVAD_PAV = rclip(dlg::PAVADIN(ctx, 38, mem.KOD_PAV1));
    h.GPILD = rclip(dlg::PAVADIN(ctx, 38, mem.KOD_PAV2));
    h.GTAR_DRAUD = hs.MIN_S30;
    h.GTAR_APDRAUST = hs.MIN_S1;
    return h;
}

}  // namespace hr::sodra
