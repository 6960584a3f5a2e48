#include "hr/staff/upgrade_fields.h"

#include "dialogs/messages.h"
#include "lists/lists.h"
#include "refs/pavad_t1.h"
#include "tables/staff.h"

namespace hr::staff {

namespace {

fm::Lookup noPickerAtOk(st::Context& ctx, const fm::FormWindow& w, fm::Lookup l) {
    l.pick = [&ctx, &w, pick = l.pick](int* code, QWidget* parent) {
        if (w.confirming()) {
            dlg::MSGF(ctx, 2008, 1, 0);
            return false;
        }
        return pick(code, parent);
    };
    return l;
}

}  // namespace

std::vector<fm::Field> upgradeFields(st::Context& ctx, const fm::FormWindow& w, bool ofLine) {
    using K = db::KVALIF_Rec;
    auto bound = [ofLine](fm::FieldOf<K> f) -> fm::Field {
        if (ofLine) f.in<db::KVALIF>();
        return f;
    };
    return {
        bound(fm::number(&K::TRUK_V, QStringLiteral("Trukmė valandomis:"), QStringLiteral("@n-7B")).chars(7)),
        bound(fm::number(&K::TRUK_D, QStringLiteral("Trukmė dienomis:"), QStringLiteral("@n-7B")).chars(7)),
        bound(fm::text(&K::LN, QStringLiteral("Pažymėjimo Nr.:")).chars(10)),
        fm::column(),
        bound(fm::date(&K::LD, QStringLiteral("Pažymėjimo išdavimo data:"))
                  .calendar(QStringLiteral("Pasirinkite pažymėjimo išdavimo datą"))),
        bound(fm::text(&K::F, QStringLiteral("Kvalifikacijos kėlimo forma:")).chars(45)),
        bound(
            fm::lookup(&K::SPEC, QStringLiteral("Nauja specialybė:"), noPickerAtOk(ctx, w, refs::listLookup(ctx, 31))).chars(4)),
        bound(
            fm::lookup(&K::TKA, QStringLiteral("Tarifinė kategorija:"), noPickerAtOk(ctx, w, lists::tariffLookup(ctx))).chars(4)),
        bound(positionField(&K::ET_NR)),
        bound(fm::date(&K::GAL_PAB, QStringLiteral("Galiojimo pabaiga:"))
                  .calendar(QStringLiteral("Pasirinkite galiojimo pabaigos datą"))),
    };
}

}  // namespace hr::staff
