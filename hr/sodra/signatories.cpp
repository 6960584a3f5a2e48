/*
 * Moves the signatories' codes, the preparer's contacts and two notice settings between the shared
 * state and rows of the PAVAD table. The public functions that use the table open it themselves
 * and give up quietly when that fails. signatoryText and readSignatoryText are the two halves of
 * one fixed-width format and have to change together, and the same goes for storedSetting and
 * storeBranchAndPhone.
 */
#include "hr/sodra/signatories.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "hr/core/state.h"
#include "refs/pavad.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

namespace hr::sodra {

namespace {

constexpr int kStoreList = 83, kStoreCode = 100;
constexpr int kSettingsList = 118, kBranchCode = 3, kPhoneCode = 12;

// Code 125 becomes "   125". rightJustified does not cut, but a 16-bit code takes at most six
// characters, as in -32768, so the fields after it keep their places.
QString field(int code) {
    return code ? QString::number(code).rightJustified(6, QLatin1Char(' ')) : QString(6, QLatin1Char(' '));
}

QString storedSetting(st::Context& ctx, int code, int chars) {
    auto& p = ctx.table<db::PAVAD>();
    ui::TableUse use(p, 0);
    if (!use.ok() || !refs::readListRow(p, kSettingsList, code)) return QString();
    // The cut removes the tail with the code's number first; the padding before it can be trimmed
    // only then.
    QString v = p.rec.PAV.str().left(chars);
    while (v.endsWith(QLatin1Char(' '))) v.chop(1);
    return v;
}

// Needs the table already open, and leaves p on the row it read or wrote.
void storeSetting(st::Tbl<db::PAVAD>& p, int code, const QString& name) {
    if (refs::readListRow(p, kSettingsList, code)) {
        p.rec.PAV = name;
        p.put();
    } else {
        // The record is emptied so that a new row carries nothing over from the one read before.
        p.clear();
        p.rec.ZNR = uint8_t(kSettingsList);
        p.rec.KOD = int16_t(code);
        p.rec.PAV = name;
        p.add();
    }
    p.context().error().clear();
}

}  // namespace

QString signatoryText(int par1, int pav1, int par2, int pav2) { return field(par1) + field(pav1) + field(par2) + field(pav2); }

void readSignatoryText(const QString& text, int16_t& par1, int16_t& pav1, int16_t& par2, int16_t& pav2) {
    // Field i starts at character 6 * i, so field 2 is characters 12 to 17. Text that is too short
    // yields an empty piece and thus 0.
    auto at = [&text](int i) { return int16_t(text.mid(i * 6, 6).trimmed().toInt()); };
    par1 = at(0);
    pav1 = at(1);
    par2 = at(2);
    pav2 = at(3);
}

void INI_PARAS(st::Context& ctx) {
    auto& p = ctx.table<db::PAVAD>();
    ui::TableUse use(p, 0);
    if (!use.ok()) return;
    app::Mem& m = app::mem();
    hr::HrState& hs = hr::state();
    if (refs::readListRow(p, kStoreList, kStoreCode)) {
        readSignatoryText(p.rec.STR1.str(), m.KOD_PAR1, m.KOD_PAV1, m.KOD_PAR2, m.KOD_PAV2);
    } else {
        dlg::INI_K_P(ctx, 1, 2, 5, 6);
    }
    // Read last, because KOD_PAV2 is settled only by one of the two branches above.
    hs.KONTAKTAI = refs::readListRow(p, 38, m.KOD_PAV2) ? p.rec.STR1.str().left(40) : QString();
}

void SAV_PARAS(st::Context& ctx) {
    auto& p = ctx.table<db::PAVAD>();
    ui::TableUse use(p, 0);
    if (!use.ok()) return;
    const app::Mem& m = app::mem();
    const hr::HrState& hs = hr::state();
    const QString codes = signatoryText(m.KOD_PAR1, m.KOD_PAV1, m.KOD_PAR2, m.KOD_PAV2);
    if (refs::readListRow(p, kStoreList, kStoreCode)) {
        p.rec.STR1 = codes;
        p.put();
    } else {
        p.clear();
        p.rec.ZNR = uint8_t(kStoreList);
        p.rec.KOD = int16_t(kStoreCode);
        p.rec.PAV = QStringLiteral("SODROS parašai");
        p.rec.STR1 = codes;
        p.add();
    }
    ctx.error().clear();
    // This read replaces the record in p, so the row with the codes has to be written before it.
    if (m.KOD_PAV2 != 0 && refs::readListRow(p, 38, m.KOD_PAV2)) {
        p.rec.STR1 = hs.KONTAKTAI.left(40);
        p.put();
        ctx.error().clear();
    }
}

QString storedBranch(st::Context& ctx) { return storedSetting(ctx, kBranchCode, 30); }
QString storedPhone(st::Context& ctx) { return storedSetting(ctx, kPhoneCode, 15); }

void storeBranchAndPhone(st::Context& ctx, const QString& branch, const QString& phone) {
    auto& p = ctx.table<db::PAVAD>();
    ui::TableUse use(p, 0);
    if (!use.ok()) return;
    // Padding to the full 15 keeps the tail at a fixed position, where storedSetting cuts it off
    // again.
    storeSetting(p, kPhoneCode, phone.left(15).leftJustified(15, QLatin1Char(' ')) + QStringLiteral("     12"));
    storeSetting(p, kBranchCode, branch.left(30).leftJustified(30, QLatin1Char(' ')) + QStringLiteral("  3"));
}

}  // namespace hr::sodra
