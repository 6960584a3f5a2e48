/*
 * Hands out consecutive document numbers from a counter kept as text in a PAVAD row.
 * takeDocumentNumber holds the row, reads the last number with counterNumber, lets
 * nextDocumentNumber step or restart it, and writes the new name back before releasing. The number
 * is returned only once that write has succeeded.
 */
#include "fleet/core/doc_number.h"

#include "tables/suite.h"
#include "ui/checkopen.h"

namespace fleet {

namespace {

constexpr int kCounterList = 4;

QString transferName(int32_t number, int16_t kind, bool, bool) {
    return QString::number(number) + QString(17, QLatin1Char(' ')) + QString::number(kind);
}

}  // namespace

int32_t nextDocumentNumber(int16_t kind, int64_t previous) {
    if (previous >= 99999999) return 1;
    // The limit depends on the kind: after 999999, kind 1002 gets 1 while kind 990 gets 1000000.
    if (previous == 9999999 && kind < 989) return 1;
    if (previous == 999999 && kind >= 1002 && kind <= 1112) return 1;
    return int32_t(previous + 1);
}

int64_t counterNumber(const QString& name) {
    qsizetype i = 0;
    while (i < name.size() && name.at(i) == QLatin1Char(' ')) ++i;
    int64_t n = 0;
    for (; i < name.size() && name.at(i).isDigit() && name.at(i).unicode() < 128; ++i) {
        n = n * 10 + (name.at(i).unicode() - '0');
        if (n > 999999999) break;  // past every wrap: starts again at 1
    }
    return n;
}

int32_t takeDocumentNumber(st::Context& ctx, int16_t kind, CounterName name) {
    auto& p = ctx.table<db::PAVAD>();
    ui::TableUse use(p, 0);
    if (!use.ok()) return 0;
    const bool inTx = ctx.inTransaction();
    // Outside a transaction a few rounds: another workstation may add the
    // missing row between our read and our add; its row is then counted on.
    for (int round = 0; round < (inTx ? 1 : 3); ++round) {
        p.clear();
        p.rec.ZNR = kCounterList;
        p.rec.KOD = kind;
        p.hold(kCounterHoldSeconds);
        if (p.get(db::PAVAD::NR_KEY)) {
            const int64_t previous = counterNumber(p.rec.PAV.str());
            const int32_t number = nextDocumentNumber(kind, previous);
            // An empty name reads as 0 and also leads to number 1, so `previous` is tested to tell
            // a first number from a restart.
            p.rec.PAV = name(number, kind, false, number == 1 && previous != 0);
            const bool written = p.put();
            // Kept across the release, so that the caller sees the outcome of the put.
            const st::ErrorState e = ctx.error();
            p.release();
            ctx.error() = e;
            if (written) return number;
            return 0;
        }
        const st::ErrorState e = ctx.error();
        p.release();
        ctx.error() = e;
        if (e.code != st::E_NOT_FOUND) return 0;
        p.clear();
        p.rec.ZNR = kCounterList;
        p.rec.KOD = kind;
        p.rec.PAV = name(1, kind, true, false);
        if (p.add()) return 1;
        // A duplicate means the row exists by now, so the next round reads it; inside a
        // transaction there is no next round and the answer is 0.
        if (ctx.errorCode() != st::E_DUPLICATE) return 0;
    }
    return 0;
}

int32_t NAUJAS_DOKUMENTO_NR(st::Context& ctx, int16_t kind) { return takeDocumentNumber(ctx, kind, transferName); }

}  // namespace fleet
