#include "hr/timesheets/absence.h"

#include "hr/schedules/hours.h"
#include "tables/absence.h"
#include "tables/staff.h"

#include <cstdlib>

namespace hr {

namespace {

// Absence rows keep the position less one; 9 stands for every position.
bool forPosition(uint8_t stored, uint8_t position, bool everyAllowed = true) {
    if (position == 0) return everyAllowed;
    return (everyAllowed && stored == 9) || stored + 1 == position;
}

}  // namespace

uint8_t TAB_LIGOS(st::Context& ctx, int32_t tn, int32_t day) {
    auto& b = ctx.table<db::BIULDAT>();
    b.clear();
    b.rec.TN = int16_t(tn);
    b.rec.PR_DATA = INT32_MIN;
    b.setFrom(db::BIULDAT::DATA_KEY);
    uint8_t answer = 0;
    while (b.next()) {
        if (b.rec.TN != tn || b.rec.PR_DATA > day) break;
        if (b.rec.PAB_DATA < day) continue;
        if (b.rec.TIPAS <= 3) {
            answer = uint8_t(b.rec.TIPAS + 1);
            break;
        }
    }
    ctx.error().clear();
    return answer;
}

uint8_t TAB_ATOST(st::Context& ctx, int32_t tn, int32_t day, uint8_t position) {
    auto& a = ctx.table<db::ATOST>();
    a.clear();
    a.rec.TN = int16_t(tn);
    a.rec.APR = INT32_MIN;
    a.setFrom(db::ATOST::TN_KEY);
    uint8_t answer = 0;
    // Every record of the employee may be read: a long vacation can start
    // before shorter ones that do not cover the day.
    while (a.next()) {
        if (a.rec.TN != tn) break;
        if (!forPosition(a.rec.ET_NR, position)) continue;
        const int32_t last = a.rec.ND != 0 ? int32_t(a.rec.ND) : int32_t(a.rec.APB);
        if (a.rec.APR <= day && day <= last) {
            answer = uint8_t(10 + a.rec.TIPAS);
            auto& type = ctx.table<db::ATOIST>();
            type.clear();
            type.rec.ID = a.rec.TIPAS;
            if (!type.get(db::ATOIST::ID_KEY)) type.clear();
            break;
        }
    }
    ctx.error().clear();
    return answer;
}

uint8_t TAB_KOMA(st::Context& ctx, int32_t tn, int32_t day, uint8_t position) {
    auto& k = ctx.table<db::KOM_DIRB>();
    k.clear();
    k.rec.TN = int16_t(tn);
    k.rec.NUO = INT32_MIN;
    k.setFrom(db::KOM_DIRB::TN_KEY);
    uint8_t answer = 0;
    while (k.next()) {
        if (k.rec.TN != tn || k.rec.NUO > day) break;
        if (forPosition(k.rec.ET_NR, position) && day <= k.rec.IKI) {
            answer = 1;
            break;
        }
    }
    ctx.error().clear();
    return answer;
}

uint8_t TAB_KVAL(st::Context& ctx, int32_t tn, int32_t day, uint8_t position) {
    auto& q = ctx.table<db::KVALIF>();
    q.clear();
    q.rec.TN = int16_t(tn);
    q.rec.LD = INT32_MIN;
    q.setFrom(db::KVALIF::TN_KEY);
    uint8_t answer = 0;
    while (q.next()) {
        if (q.rec.TN != tn) break;
        if (position != 0 && q.rec.ET_NR + 1 == position && q.rec.KUR_PR <= day && day <= q.rec.KUR_PB) {
            answer = 1;
            break;
        }
    }
    ctx.error().clear();
    return answer;
}

int16_t vacationCode(int type) {
    switch (type) {
        case 0: return 16;
        case 2: return 20;
        case 3: return 21;
        case 4: return 17;
        case 5: return 18;
        case 7: return 19;
        case 9: return 33;
        case 10: return 35;
        case 11: return 32;
        case 13: return 39;
        case 14: return 11;
        default: return 22;
    }
}

int16_t sicknessCode(int finding) {
    switch (finding) {
        case 0: return 0;
        case 1: return 13;
        case 2: return 15;
        case 4: return 20;
        default: return 14;
    }
}

st::Decimal LAIK_SKIRT(st::Decimal from, st::Decimal to, st::Decimal pause) {
    auto minutes = [](st::Decimal v) {
        const st::Decimal a = (v.isNegative() ? -v : v).rescaled(2);
        return wholeHours(a) * 60 + minutesOf(a);
    };
    const int64_t d = std::llabs(minutes(from) - minutes(to) - minutes(pause));
    return st::Decimal((d / 60) * 100 + d % 60, 2);
}

}  // namespace hr
