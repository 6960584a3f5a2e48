/*
 * Rewrites one reference row in place, and only when its text, parsed by character position, names
 * the month asked for and is marked.
 */
#include "fleet/fuel/period_mark.h"

#include "tables/suite.h"
#include "ui/checkopen.h"

namespace fleet {

namespace {

// Characters [from, from + n) of the text read as a whole number.
bool numberAt(const QString& text, int from, int n, int* out) {
    bool ok = false;
    *out = text.mid(from, n).trimmed().toInt(&ok);
    return ok;
}

}  // namespace

bool NAUJAS_DOK_NR(st::Context& ctx, int year, int month) {
    auto& p = ctx.table<db::PAVAD>();
    ui::TableUse use(p, 0);
    if (!use.ok()) return false;
    p.clear();
    p.rec.ZNR = 13;
    p.rec.KOD = 1;
    if (!p.get(db::PAVAD::NR_KEY)) {
        ctx.error().clear();
        return false;
    }
    // Padding to 9 keeps at(8) in range for a short name: "2024 3" gains blanks, character 9 is
    // then not "1", and nothing is written.
    const QString name = p.rec.PAV.str().leftJustified(9, QLatin1Char(' '));
    int y = 0, m = 0;
    if (!numberAt(name, 0, 4, &y) || !numberAt(name, 5, 2, &m) || y != year || m != month || name.at(8) != QLatin1Char('1'))
        return false;
    p.rec.PAV = name.left(8) + QLatin1Char('0');
    return p.put();
}

}  // namespace fleet
