#include "fleet/core/conversions.h"

#include "dialogs/messages.h"
#include "fleet/core/norms.h"
#include "storage/add_group.h"
#include "storage/transaction.h"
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
        // The lines moved are rewritten in groups, a round trip a group; the
        // conversion goes back whole when one fails.
        st::PutGroup moved(500, st::Undo::Caller);
        return prog::walk(b,
                          [&] {
                              if (b.rec.KURO_TIPAS.str() != QLatin1String("D") || !b.rec.KURAS_D.value().isZero()) return true;
                              b.rec.KURAS_D = b.rec.KURAS.value();
                              b.rec.KURAS = st::Decimal();
                              return moved.put(b);
                          }) &&
               moved.send();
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
        st::AddGroup added(500, st::Undo::Caller);
        return prog::walk(a,
                          [&] {
                              if (std::binary_search(have.begin(), have.end(), int32_t(a.rec.INV))) return true;
                              n.clear();
                              n.rec.INV = a.rec.INV;
                              n.rec.GAL_PRAD = from;
                              copyNorms(a.rec, n.rec);
                              return added.add(n);
                          }) &&
               added.send();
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
    {
        // The changes go in slices, each committed on its own, its rewrites
        // sent as one group; a failure rolls back only the slice it is in.
        st::Transaction slice(ctx);
        st::PutGroup filled(kSlice, st::Undo::Caller);
        k.set(-1);
        while (good && k.next()) {
            if (k.rec.METAI != 0 && k.rec.MENUO != 0) continue;
            const QDate d = st::dateOfDay(k.rec.DAT);
            if (!d.isValid()) continue;  // no date to take them from
            if (!slice && !slice.begin(prog::kMigrationLockSeconds, {&k})) {
                good = false;
                break;
            }
            k.rec.METAI = int16_t(d.year());
            k.rec.MENUO = uint8_t(d.month());
            good = filled.put(k);
            if (good && ++inSlice == kSlice) {
                good = filled.send() && slice.commit();
                changed += inSlice;
                inSlice = 0;
            }
        }
        if (good && slice) good = filled.send() && slice.commit();
    }  // a slice not committed goes back here, before the table is closed
    if (good) changed += inSlice;
    ctx.error().clear();
    if (mine) k.close();
    return good ? changed : -1;
}

ConversionRun runConversions(st::Context& ctx) {
    ConversionRun r;
    QStringList failed;
    {
        // The two marker conversions share one transaction: one that fails
        // takes the other back with it, and the next start runs both.  The
        // fuel documents below commit in slices of their own.
        prog::Stage stage(ctx);
        r.perskirst = KURO_PERSKIRST(ctx);
        r.istor = KURO_NORM_ISTOR(ctx);
        if (!stage.commit()) {
            if (r.perskirst == Migr::Done) r.perskirst = Migr::Failed;
            if (r.istor == Migr::Done) r.istor = Migr::Failed;
        }
    }
    if (r.perskirst == Migr::Failed) failed << QStringLiteral("kuro perskirstymas kelionės lapuose");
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
