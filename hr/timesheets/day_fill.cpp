#include "hr/timesheets/day_fill.h"

#include "dialogs/messages.h"
#include "hr/schedules/hours.h"
#include "hr/schedules/night.h"
#include "hr/timesheets/absence.h"
#include "tables/positions.h"
#include "tables/suite.h"

#include <algorithm>

namespace hr {

namespace {

const st::Decimal kDay(2400, 2);

bool within(st::Decimal x, st::Decimal a, st::Decimal b) { return a <= x && x <= b; }

// The overlap of start..end with the window from..to as its end and start
// (both 0 for none).
void overlap(st::Decimal start, st::Decimal end, st::Decimal from, st::Decimal to, st::Decimal& ovEnd,
             st::Decimal& ovStart) {
    ovEnd = ovStart = st::Decimal(0);
    if (within(start, from, to)) {
        ovStart = start;
        ovEnd = std::min(end, to);
    } else if (within(end, from, to)) {
        ovStart = std::max(start, from);
        ovEnd = end;
    } else if (end > to) {
        ovStart = from;
        ovEnd = to;
    }
}

// The part of the break inside the window.
st::Decimal breakPart(st::Decimal bs, st::Decimal be, st::Decimal from, st::Decimal to) {
    if (within(bs, from, to)) return LAIK_SKIRT(std::min(be, to), bs, 0);
    if (within(be, from, to)) return LAIK_SKIRT(be, std::max(bs, from), 0);
    return st::Decimal(0);
}

}  // namespace

st::Tbl<db::DTGRAF>& scheduleKey(st::Context& ctx, int kind, int year, int month, int owner, int position,
                                 st::Decimal size) {
    auto& g = ctx.table<db::DTGRAF>();
    g.clear();
    g.rec.POZ = uint8_t(kind);
    g.rec.METAI = int16_t(year);
    g.rec.MENUO = uint8_t(month);
    g.rec.NN = int16_t(owner);
    g.rec.ETAT_NR = uint8_t(position);
    g.rec.ETATAS = size;
    return g;
}

bool exactSchedule(st::Context& ctx, int kind, int year, int month, int owner, int position, st::Decimal size) {
    return scheduleKey(ctx, kind, year, month, owner, position, size).get(db::DTGRAF::UNI_KEY);
}

CompanySchedule IMONES_GRAFIKAS(st::Context& ctx, int year, int month) {
    CompanySchedule c;
    auto& g = ctx.table<db::DTGRAF>();
    g.clear();
    g.rec.POZ = 0;
    g.rec.METAI = int16_t(year);
    g.rec.MENUO = uint8_t(month);
    g.setFrom(db::DTGRAF::POZ_KEY);
    if (!g.next() || g.rec.POZ != 0 || g.rec.METAI != year || g.rec.MENUO != month) {
        ctx.error().clear();
        return c;
    }
    for (int d = 0; d < 31; ++d) c.hours[size_t(d)] = g.rec.VAL[size_t(d)];
    c.found = true;
    return c;
}

NightSpan nightSpan(int32_t start, int32_t end) {
    const NightWindow w = nightWindow(start, end);
    NightSpan n;
    n.from = w.from;
    n.to = w.to;
    n.configuredEnd = n.to;
    if (n.from < st::Decimal(12)) {
        n.from += kDay;
        n.to += kDay;
    }
    if (n.from > n.to) n.to += kDay;
    n.from2 = n.from + kDay;
    n.to2 = n.to + kDay;
    return n;
}

std::optional<NightSpan> DARBAS_NAKTI(st::Context& ctx) {
    auto& z = ctx.table<db::ZIM14>();
    z.set(-1);
    z.next();
    ctx.error().clear();
    if (dlg::companyOption(ctx, db::opt::NightHours) != QLatin1Char('1')) return std::nullopt;
    return nightSpan(z.rec.NAK_PRL, z.rec.NAK_PBL);
}

st::Decimal NAKTINES(const NightSpan& n, st::Decimal start, st::Decimal end, st::Decimal bs, st::Decimal be) {
    // A day whose first interval is blank has only its second one: the blank
    // interval is not a full day.
    if (start.isZero() && end.isZero()) return st::Decimal(0);
    const bool brk = !(bs.isZero() && be.isZero());
    if (start < n.configuredEnd) {
        start += kDay;
        end += kDay;
    }
    if (start >= end) end += kDay;
    if (brk) {
        if (bs < n.configuredEnd) {
            bs += kDay;
            be += kDay;
        }
        if (bs > be) be += kDay;
    }
    st::Decimal ovEnd, ovStart;
    overlap(start, end, n.from, n.to, ovEnd, ovStart);
    st::Decimal night = LAIK_SKIRT(ovEnd, ovStart, brk ? breakPart(bs, be, n.from, n.to) : st::Decimal(0));
    overlap(start, end, n.from2, n.to2, ovEnd, ovStart);
    st::Decimal pause(0);
    if (brk) pause = breakPart(bs + kDay, be + kDay, n.from2, n.to2);
    if (ovEnd.isZero() && ovStart.isZero()) return night;
    return VAL_SUMA(night, LAIK_SKIRT(ovEnd, ovStart, pause));
}

st::Decimal NAKTINES2(const NightSpan& n, const db::DTGRAF_Rec& g, int day) {
    const size_t d = size_t(day - 1);
    const st::Decimal dv1 = g.DV[d][0], dv2 = g.DV[d][1], dv3 = g.DV[d][2], dv4 = g.DV[d][3];
    const st::Decimal p1 = g.DP[d][0], p2 = g.DP[d][1];
    const bool noSecond = dv3.isZero() || dv4.isZero();
    const bool firstBreak = within(p1, dv1, dv2) || noSecond;
    st::Decimal night = NAKTINES(n, dv1, dv2, firstBreak ? p1 : st::Decimal(0), firstBreak ? p2 : st::Decimal(0));
    if (dv3.isZero() && dv4.isZero()) return night;
    const bool secondBreak = within(p1, dv3, dv4);
    return VAL_SUMA(night, NAKTINES(n, dv3, dv4, secondBreak ? p1 : st::Decimal(0), secondBreak ? p2 : st::Decimal(0)));
}

}  // namespace hr
