/*
 * Works out the fuel a line's kilometres allow and moves or deletes one driver's lines of a month.
 * The norm is a pure calculation from the vehicle's record, wrapped as a step that the write-off
 * calls with a line and its norm book. Moving and deleting share one walk, which collects the
 * positions of the lines first, then changes them and commits once at the end.
 */
#include "fleet/waybills/simple_waybills.h"

#include "storage/transaction.h"
#include "ui/warnings.h"

#include <vector>

namespace fleet {

using st::Decimal;

// Only exactly "S" and "V" are tested: a blank season with fuel "S" gives KNRZ.
Decimal simpleRunRate(const db::AUT_Rec& v, const QString& fuelKind, const QString& season) {
    const bool summer = season == QLatin1String("V");
    if (fuelKind == QLatin1String("S")) return summer ? v.KNR.value() : v.KNRZ.value();
    return summer ? v.KNR_D.value() : v.KNRZD.value();
}

// Multiplied before it is divided, so rounding happens once: 250 km at 8.35 is 2087.5, then
// 20.875, shown as 20.88 with two places.
Decimal simpleNorm(int32_t km, Decimal rate, int places) { return (Decimal::fromInt(km) * rate).div(Decimal(100), places); }

const WriteOffVariant& simpleWaybills() {
    static const WriteOffVariant v{
        [](const db::F44B_Rec& line, const NormBook& book) {
            // Stands in for a vehicle the norm book does not have, so the line is still worked
            // out, with a blank record's rates.
            static const db::AUT_Rec none{};
            const db::AUT_Rec* vehicle = book.vehicle(line.INV);
            const QString kind = line.KURO_TIPAS.str();
            LineFuel f;
            f.norm = simpleNorm(line.AR, simpleRunRate(vehicle ? *vehicle : none, kind, line.KNT.str()), 2);
            f.starting = Decimal(0, 3);
            // Chosen by the same fuel kind as the rate, so the norm and the actual fuel are of one
            // kind.
            f.actual = kind == QLatin1String("S") ? line.KURAS.value() : line.KURAS_D.value();
            return f;
        },
        false,
    };
    return v;
}

namespace {

// The driver's lines of the month, read before any is written, so that a
// line given another staff number is never met again by the walk.
bool driverLines(st::Context& ctx, st::Tbl<db::F44B>& b, int16_t year, uint8_t month, int16_t tn, std::vector<int64_t>& out) {
    b.clear();
    b.rec.MT = year;
    b.rec.M = month;
    b.rec.TN = tn;
    b.setFrom(db::F44B::INV_KEY);
    while (b.next()) {
        // The key keeps a driver's month together, so the first line that differs in year, month
        // or staff number ends it.
        if (b.rec.MT != year || b.rec.M != month || b.rec.TN != tn) break;
        out.push_back(b.position());
    }
    // A real read error is left in the context, where the walk takes it for its message; the end
    // of the table is cleared as no error.
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) return false;
    ctx.error().clear();
    return true;
}

// `toTn` is used only when the lines are moved; a delete passes 0.
LinesWalk walk(st::Context& ctx, int16_t year, uint8_t month, int16_t tn, const QString& place, int16_t toTn, bool remove) {
    LinesWalk r;
    auto& b = ctx.table<db::F44B>();
    bool good;
    {
        // The block ends the transaction before the message is shown, so no lines are held while
        // the user reads it. Leaving without a commit undoes the changes.
        st::Transaction tx(ctx, 2, {&b});
        std::vector<int64_t> lines;
        good = tx && driverLines(ctx, b, year, month, tn, lines);
        for (size_t i = 0; good && i < lines.size(); ++i) {
            // The collecting walk left the buffer on another record, so each line is read again by
            // its position before it is written or deleted.
            good = b.getPosition(lines[i]);
            if (!good) break;
            if (remove) {
                good = b.del();
            } else {
                b.rec.TN = toTn;
                good = b.put();
            }
            if (good) ++r.lines;
        }
        // A month without lines comes here too: it succeeds with 0 lines.
        if (good) good = tx.commit();
    }
    if (good) return r;
    const st::ErrorState e = ctx.error();
    ui::MessageRequest m;
    m.caption = QStringLiteral("Klaida");
    m.icon = ui::Icon::Exclamation;
    m.buttons = ui::B_OK;
    m.defaultButton = ui::B_OK;
    m.text = QStringLiteral("Įvyko klaida įrašant pakeitimus į bylą: ") + place + QStringLiteral(".|") + ui::errorText(e) +
             QStringLiteral("|Vairuotojo kelionės lapų eilutės liko nepakeistos.");
    ui::messageSeam().ask(m);
    r.ok = false;
    // The lines counted before the failure were rolled back, so none are reported.
    r.lines = 0;
    return r;
}

}  // namespace

LinesWalk moveDriverLines(st::Context& ctx, int16_t year, uint8_t month, int16_t fromTn, int16_t toTn) {
    return walk(ctx, year, month, fromTn, QStringLiteral("Pakeičiant F44B"), toTn, false);
}

LinesWalk deleteDriverLines(st::Context& ctx, int16_t year, uint8_t month, int16_t tn) {
    return walk(ctx, year, month, tn, QStringLiteral("Šalinant F44B"), 0, true);
}

}  // namespace fleet
