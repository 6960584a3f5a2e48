/*
 * Builds the employer's block of a notice from the company record, the running state and the code
 * lists. KEPURE fills the block field by field and calls legalEntityCode, which walks the partners
 * register and puts its buffer back afterwards. The signatories' codes, phone, branch and rates
 * must already be in the state when KEPURE is called.
 */
#include "hr/sodra/notice_header.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/values.h"
#include "hr/core/state.h"
#include "hr/sodra/ffdata.h"
#include "tables/accounting.h"
#include "ui/checkopen.h"

#include <cstdint>

namespace hr::sodra {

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
        // Rows come in key order, so the first one of another group or name ends the search; a
        // partner with a blank code is passed over.
        if (m.rec.GR != 9 || m.rec.IP.str() != app::rclip(companyName)) break;
        if (!m.rec.IP_KOD.str().trimmed().isEmpty()) {
            code = app::rclip(m.rec.IP_KOD.str().left(32));
            break;
        }
    }
    // The caller's record comes back, and the end-of-table code the loop may leave is cleared so
    // that it is not taken for a failure.
    m.setImage(keep);
    ctx.error().clear();
    return code;
}

SDFF_KEP KEPURE(st::Context& ctx, const db::ZIM14_Rec& z, const QString& insurerSource) {
    const app::Mem& mem = app::mem();
    const hr::HrState& hs = hr::state();
    SDFF_KEP h;
    h.GDRAUD_PAV = (app::rclip(z.IP.str()) + QLatin1Char(' ') + app::rclip(z.IP2.str())).left(68);
    h.GDRAUD_KOD = ffInsurerCode(app::rclip(insurerSource));
    h.GJURID_KOD = legalEntityCode(ctx, z.IP.str()).left(15);
    h.GDRAUD_TEL = hs.TELEFONAS;
    h.GDRAUD_ADR = app::rclip(z.ADRESAS.str());
    h.GSKYR_PAV = app::rclip(hs.MIN_SKYR);
    h.GVAD_PAR = app::rclip(dlg::PAVADIN(ctx, 37, mem.KOD_PAR1)).left(30);
    h.GVAD_PAV = app::rclip(dlg::PAVADIN(ctx, 38, mem.KOD_PAV1));
    h.GPILD = app::rclip(dlg::PAVADIN(ctx, 38, mem.KOD_PAV2));
    h.GTAR_DRAUD = hs.MIN_S30;
    h.GTAR_APDRAUST = hs.MIN_S1;
    return h;
}

}  // namespace hr::sodra
