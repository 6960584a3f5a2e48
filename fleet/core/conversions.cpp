#include "core/conversions.h"

#include "dialogs/messages.h"
#include "tables/fleet.h"
#include "tables/suite.h"
#include "ui/warnings.h"

#include <QDate>

#include <vector>

namespace fleet {

namespace {

// Rows of a run's writes per transaction: no other station waits long.
constexpr int kSlice = 2000;

}  // namespace

Migr KURO_PERSKIRST(st::Context& ctx) {
    auto& b = ctx.table<db::F44B>();
    return prog::runOnce(ctx, {{84, 308, "Vodumas. Kuro perskirstymas"}, {&b}, {}, {}, {}}, [&] {
        return prog::walk(b, [&] {
            if (b.rec.KURO_TIPAS.str() != QLatin1String("D") || !b.rec.KURAS_D.value().isZero()) return true;
            b.rec.KURAS_D = b.rec.KURAS.value();
            b.rec.KURAS = st::Decimal();
            return b.put();
        });
    });
}

Migr KURO_NORM_ISTOR(st::Context& ctx) {
    auto& a = ctx.table<db::AUT>();
    auto& n = ctx.table<db::AUT_NORM>();
    return prog::runOnce(ctx, {{85, 1, "Kuro normų istorija"}, {&n}, {&a}, {}, {}}, [&] {
        if (!n.isOpen()) return true;
        const int32_t from = st::dayNumber(2000, 1, 1);
        // The vehicles that have their row of that date already.
        std::vector<int32_t> have;
        if (!prog::walk(n, [&] {
                if (n.rec.GAL_PRAD == from) have.push_back(n.rec.INV);
                return true;
            }))
            return false;
        std::sort(have.begin(), have.end());
        return prog::walk(a, [&] {
            if (std::binary_search(have.begin(), have.end(), int32_t(a.rec.INV))) return true;
            n.clear();
            n.rec.INV = a.rec.INV;
            n.rec.GAL_PRAD = from;
            // Every field the two records share by name.
            n.rec.KNR = a.rec.KNR.value();
            n.rec.KNRZ = a.rec.KNRZ.value();
            n.rec.KNR_D = a.rec.KNR_D.value();
            n.rec.KNRZD = a.rec.KNRZD.value();
            n.rec.KNT = a.rec.KNT.value();
            n.rec.KNTZ = a.rec.KNTZ.value();
            n.rec.KNT_D = a.rec.KNT_D.value();
            n.rec.KNTZD = a.rec.KNTZD.value();
            n.rec.KNTK = a.rec.KNTK.value();
            n.rec.KNTKZ = a.rec.KNTKZ.value();
            n.rec.KNTK_D = a.rec.KNTK_D.value();
            n.rec.KNTKZD = a.rec.KNTKZD.value();
            n.rec.KNP = a.rec.KNP.value();
            n.rec.KNPZ = a.rec.KNPZ.value();
            n.rec.KNP_D = a.rec.KNP_D.value();
            n.rec.KNPZD = a.rec.KNPZD.value();
            n.rec.KNAV = a.rec.KNAV.value();
            n.rec.KNAVZ = a.rec.KNAVZ.value();
            n.rec.KNAV_D = a.rec.KNAV_D.value();
            n.rec.KNAVZD = a.rec.KNAVZD.value();
            n.rec.KN_UZ_V = a.rec.KN_UZ_V.value();
            n.rec.KN_UZ_Z = a.rec.KN_UZ_Z.value();
            n.rec.KHA = a.rec.KHA.value();
            n.rec.KHAZ = a.rec.KHAZ.value();
            n.rec.KHA_D = a.rec.KHA_D.value();
            n.rec.KHA_DZ = a.rec.KHA_DZ.value();
            n.rec.LAIS_DIV = a.rec.LAIS_DIV.value();
            n.rec.LAIS_DIZ = a.rec.LAIS_DIZ.value();
            n.rec.LAIS_SV = a.rec.LAIS_SV.value();
            n.rec.LAIS_SZ = a.rec.LAIS_SZ.value();
            n.rec.MAN_DIV = a.rec.MAN_DIV.value();
            n.rec.MAN_DIZ = a.rec.MAN_DIZ.value();
            n.rec.MAN_SV = a.rec.MAN_SV.value();
            n.rec.MAN_SZ = a.rec.MAN_SZ.value();
            n.rec.PIL_DIV = a.rec.PIL_DIV.value();
            n.rec.PIL_DIZ = a.rec.PIL_DIZ.value();
            n.rec.PIL_SV = a.rec.PIL_SV.value();
            n.rec.PIL_SZ = a.rec.PIL_SZ.value();
            return n.add();
        });
    });
}

int64_t KUR_K_DATOS(st::Context& ctx) {
    auto& k = ctx.table<db::KUR_K>();
    const bool mine = !k.isOpen();
    if (mine && !k.open(st::M_DEFAULT)) {
        // A file that cannot be opened has no rows to fill.
        ctx.error().clear();
        return 0;
    }
    int64_t changed = 0, inSlice = 0;
    bool good = true;
    bool open = false;
    k.set(-1);
    while (good && k.next()) {
        if (k.rec.METAI != 0 && k.rec.MENUO != 0) continue;
        const QDate d = st::dateOfDay(k.rec.DAT);
        if (!d.isValid()) continue;  // no date to take them from
        if (!open && !(open = ctx.begin(prog::kMigrationLockSeconds, {&k}))) {
            good = false;
            break;
        }
        k.rec.METAI = int16_t(d.year());
        k.rec.MENUO = uint8_t(d.month());
        good = k.put();
        if (good && ++inSlice == kSlice) {
            good = ctx.commit();
            open = false;
            changed += inSlice;
            inSlice = 0;
        }
    }
    if (good && open) good = ctx.commit();
    else if (!good && open) ctx.rollback();
    if (good) changed += inSlice;
    ctx.error().clear();
    if (mine) k.close();
    return good ? changed : -1;
}

ConversionRun runConversions(st::Context& ctx) {
    ConversionRun r;
    QStringList failed;
    r.perskirst = KURO_PERSKIRST(ctx);
    if (r.perskirst == Migr::Failed) failed << QStringLiteral("kuro perskirstymas kelionės lapuose");
    r.istor = KURO_NORM_ISTOR(ctx);
    if (r.istor == Migr::Failed) failed << QStringLiteral("kuro normų istorija");
    r.datos = KUR_K_DATOS(ctx);
    if (r.datos < 0) failed << QStringLiteral("kuro dokumentų metai ir mėnuo");
    if (!failed.isEmpty()) {
        ui::MessageRequest m;
        m.caption = QStringLiteral("Dėmesio");
        m.text = QStringLiteral("Nepavyko pertvarkyti duomenų: ") + failed.join(QStringLiteral(", ")) +
                 QStringLiteral(".|Niekas nepakeista; bus bandoma dar kartą kitą kartą paleidus programą.");
        m.buttons = ui::B_OK;
        m.defaultButton = ui::B_OK;
        ui::messageSeam().ask(m);
    }
    ctx.error().clear();
    return r;
}

}  // namespace fleet
