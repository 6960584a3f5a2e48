#include "hr/calendar/atost.h"

#include "storage/errors.h"
#include "tables/suite.h"

namespace hr {

QString positionText(uint8_t etNr, bool inForm) {
    if (etNr == kAllPositions) return inForm ? QStringLiteral("visiems") : QStringLiteral("V");
    return QString::number(int(etNr) + 1);
}

QString TIPAS(st::Context& ctx) { return TIPAS(ctx, ctx.table<db::ATOST>().rec.TIPAS.value()); }

QString TIPAS(st::Context& ctx, int type) {
    auto& t = ctx.table<db::ATOIST>();
    t.clear();
    t.rec.ID = type;
    if (!t.get(db::ATOIST::ID_KEY)) {
        t.clear();
        return {};
    }
    return t.rec.PAV.str();
}

int accumulationClass(st::Context& ctx, int type) {
    TIPAS(ctx, type);  // a missing type leaves the cleared buffer: class 0
    return ctx.table<db::ATOIST>().rec.TIPAS == 0 ? 0 : 1;
}

bool reducesAccrual(st::Context& ctx, int type) {
    if (isAnnualType(type)) return false;
    return accumulationClass(ctx, type) != 0;
}

QString accumulationText(int cls) { return cls == 0 ? QStringLiteral("Kaupiasi") : QStringLiteral("Nesikaupia"); }

QString kindText(int rusis) { return rusis == 0 ? QStringLiteral("Kasmetinės") : QStringLiteral("Tikslinės"); }

QString orderWording(const db::ATOIST_Rec& t) { return t.PAV2.isBlank() ? t.PAV.str() : t.PAV2.str(); }

namespace {

QString counterText(int32_t id) { return QString::number(id) + QString(15, QLatin1Char(' ')) + QString::number(kCounterCode); }

void setError(st::Context& ctx, int code) {
    ctx.error().clear();
    ctx.error().code = code;
    ctx.error().text = st::errorMessage(code);
}

}  // namespace

int32_t issueVacationId(st::Context& ctx) {
    auto& p = ctx.table<db::PAVAD>();
    // A few rounds: when another workstation creates the missing row between
    // our read and our add, its row is read and counted on; when a writer
    // that came before our hold changed the counter after we read it, the
    // write fails with 89 and the counter is read again.
    for (int round = 0; round < 5; ++round) {
        p.clear();
        p.rec.ZNR = kCounterList;
        p.rec.KOD = kCounterCode;
        p.hold(kCounterHoldSeconds);
        if (p.get(db::PAVAD::NR_KEY)) {
            bool isNumber = false;
            const int64_t last = p.rec.PAV.str().left(8).trimmed().toLongLong(&isNumber);
            // A counter that cannot be read would start again at 1 and
            // reuse identifiers whose day calendars still exist.
            if (!isNumber || last < 0 || last >= kLastVacationId) {
                p.release();
                setError(ctx, st::E_BAD_VALUE);
                return 0;
            }
            const int32_t id = int32_t(last + 1);
            p.rec.PAV = counterText(id);
            const bool written = p.put();
            p.release();
            if (written) return id;
            if (ctx.errorCode() == st::E_CHANGED) continue;
            return 0;
        }
        p.release();
        if (ctx.errorCode() != st::E_NOT_FOUND) return 0;
        p.clear();
        p.rec.ZNR = kCounterList;
        p.rec.KOD = kCounterCode;
        p.rec.PAV = counterText(1);
        if (p.add()) return 1;
        if (ctx.errorCode() != st::E_DUPLICATE) return 0;
    }
    return 0;
}

}  // namespace hr
