/*
 * Saves and deletes vacation entitlement rows for an editor that works in place. An EntitlementRow
 * is a plain copy of four values: rowOf takes it from a PRATOST record and put writes it back
 * together with the staff number. Saving compares, checks the position number and then writes. A
 * change and a deletion act on the record the shared buffer holds, so the caller must leave it on
 * that row.
 */
#include "hr/register/entitlement.h"

#include "forms/request.h"
#include "integrity/integrity.h"
#include "ui/warnings.h"

namespace hr::reg {

EntitlementRow rowOf(const db::PRATOST_Rec& r) { return {r.METAI.value(), r.DNSK.value(), r.DD.value(), int(r.ETAT_NR)}; }

EntitlementRow newEntitlementRow(int32_t today) {
    EntitlementRow r;
    r.metai = st::dayNumber(st::dateOfDay(today).year(), 1, 1);
    r.dnsk = 35;
    r.etatNr = 1;
    return r;
}

namespace {
void put(db::PRATOST_Rec& r, int tn, const EntitlementRow& row) {
    r.TN = int16_t(tn);
    r.METAI = row.metai;
    r.DNSK = int16_t(row.dnsk);
    r.DD = int16_t(row.dd);
    r.ETAT_NR = uint8_t(row.etatNr);
}
}  // namespace

RowOutcome saveEntitlement(st::Context& ctx, int request, int tn, const EntitlementRow& row, bool isNew) {
    auto& t = ctx.table<db::PRATOST>();
    // Tested before the range, so a row left as it was returns Unchanged without a message
    // whatever its position number. A new row goes on to be written even with all its defaults.
    if (!isNew && rowOf(t.rec) == row) return RowOutcome::Unchanged;
    // The entitlement is counted for positions 1 to 4 only (0 counts as 1):
    // a larger number would be a row nothing ever reads.
    if (row.etatNr < 0 || row.etatNr > 4) {
        ui::MessageRequest m;
        m.caption = QStringLiteral("Klaida");
        m.text = QStringLiteral("Etato numeris gali būti nuo 0 iki 4.");
        m.icon = ui::Icon::Exclamation;
        ui::messageSeam().ask(m);
        return RowOutcome::Stay;
    }
    if (request == fm::R_INSERT) {
        t.clear();
        put(t.rec, tn, row);
        if (t.add()) return RowOutcome::Written;
        ui::STANDARDWARNING(ctx, 14);
        return RowOutcome::Stay;
    }
    // Kept so that declining the retry puts back the stored values instead of the typed ones.
    const db::PRATOST_Rec stored = t.rec;
    for (;;) {
        put(t.rec, tn, row);
        const int r = ri::RIUPDATE(t, 0);
        if (r == 0) return RowOutcome::Written;
        if (r == 2 || r == 3) return RowOutcome::Stay;
        if (ui::STANDARDWARNING(ctx, 16) != ui::B_YES) {
            t.rec = stored;
            return RowOutcome::Stay;
        }
    }
}

bool deleteEntitlement(st::Context& ctx) {
    if (ui::STANDARDWARNING(ctx, 32) != ui::B_OK) return false;
    auto& t = ctx.table<db::PRATOST>();
    for (;;) {
        if (ri::RIDELETE(t) == 0) return true;
        if (ui::STANDARDWARNING(ctx, 18) != ui::B_YES) return false;
    }
}

}  // namespace hr::reg
