/*
 * Reads, proposes and stores the fuel-norm season and its start date, kept as text in one PAVAD
 * row. readNormType takes the text apart, proposedNormType works out a season only when no date is
 * stored, and normTypeText builds the text in the same layout. PAV_IRASYTI writes a text under any
 * list and code, laid out by composedName.
 */
#include "fleet/vehicles/norm_type.h"

#include "dialogs/values.h"
#include "forms/form_core.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QDate>

namespace fleet {

namespace {

// A write of the setting failed: told, and the clerk goes on.
void stopMessage(const QString& text) {
    ui::MessageRequest m;
    m.caption = QStringLiteral("Klaida");
    m.icon = ui::Icon::Exclamation;
    m.text = text;
    ui::messageSeam().ask(m);
}

}  // namespace

NormType& normType() {
    static NormType n;
    return n;
}

NormType readNormType(st::Context& ctx) {
    NormType n;
    auto& p = ctx.table<db::PAVAD>();
    ui::TableUse use(p, 0);
    if (!use.ok()) return n;
    p.clear();
    p.rec.ZNR = 129;
    p.rec.KOD = 1;
    const bool found = p.get(db::PAVAD::NR_KEY);
    ctx.error().clear();
    if (!found) return n;
    const QString name = p.rec.PAV.str();
    n.KNT = name.left(1);
    // For "Ž 2025.11.01" the type is the first character and the date the ten from index 2; a
    // blank date leaves LAIK_PR at 0.
    const QString date = name.mid(2, 10).trimmed();
    if (!date.isEmpty()) fm::parseDate(date, &n.LAIK_PR);
    return n;
}

NormType proposedNormType(const NormType& stored, int32_t today) {
    if (stored.LAIK_PR != 0) return stored;
    NormType n;
    n.LAIK_PR = today;
    const int month = st::dateOfDay(today).month();
    // October gives V and November Ž, March still Ž and April V.
    n.KNT = (month >= 11 || month <= 3) ? QStringLiteral("Ž") : QStringLiteral("V");
    return n;
}

QString normTypeText(const NormType& n) {
    return n.KNT.left(1) + QLatin1Char(' ') + fm::dateText(n.LAIK_PR, QStringLiteral("@d10."));
}

QString composedName(const QString& text, int code) {
    // Code 1 becomes character 34, after the padded text; the final cut to 35 leaves room for two
    // characters of the code.
    return (app::rclip(text).left(33).leftJustified(33, QLatin1Char(' ')) + QString::number(code)).left(35);
}

bool PAV_IRASYTI(st::Context& ctx, int list, int code, const QString& text) {
    auto& p = ctx.table<db::PAVAD>();
    ui::TableUse use(p, 0);
    if (!use.ok()) return false;
    const QString name = composedName(text, code);
    p.clear();
    p.rec.ZNR = uint8_t(list);
    p.rec.KOD = int16_t(code);
    if (p.get(db::PAVAD::NR_KEY)) {
        if (app::rclip(p.rec.PAV.str()) == app::rclip(text)) return true;
        p.rec.PAV = name;
        if (p.put()) return true;
        stopMessage(QStringLiteral("klaida atnaujinant pavad ") + QString::number(ctx.errorCode()));
        return false;
    }
    // The buffer is cleared again so that nothing from the failed read gets into the new row.
    p.clear();
    p.rec.ZNR = uint8_t(list);
    p.rec.KOD = int16_t(code);
    p.rec.PAV = name;
    if (p.add()) return true;
    stopMessage(QStringLiteral("klaida papildant pavad ") + QString::number(ctx.errorCode()));
    return false;
}

}  // namespace fleet
