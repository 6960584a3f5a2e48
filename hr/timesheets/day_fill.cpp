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

constexpr int64_t kDayMinutes = 24 * 60;

// All the minutes of an h.mm value (hours past 24 included) and back.
int64_t allMinutes(st::Decimal hm) { return wholeHours(hm) * 60 + minutesOf(hm); }
st::Decimal hoursMinutes(int64_t minutes) { return st::Decimal(minutes / 60 * 100 + minutes % 60, 2); }

// Minutes that a..b and c..d have in common.
int64_t common(int64_t a, int64_t b, int64_t c, int64_t d) { return std::max<int64_t>(0, std::min(b, d) - std::max(a, c)); }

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
    // On the nights' timeline an interval starting before the window's end
    // belongs to the previous night, and an end not after the start is on
    // the next day: the interval lies within two days and meets at most the
    // two nights of the span.
    int64_t s = allMinutes(start), e = allMinutes(end);
    if (s < allMinutes(n.configuredEnd)) {
        s += kDayMinutes;
        e += kDayMinutes;
    }
    if (s >= e) e += kDayMinutes;
    const int64_t nights[2][2] = {{allMinutes(n.from), allMinutes(n.to)}, {allMinutes(n.from2), allMinutes(n.to2)}};
    int64_t night = 0;
    for (const auto& w : nights) night += common(s, e, w[0], w[1]);
    // The break is a time of day: every place it falls inside the interval,
    // on the interval's days, is not worked.
    if (!(bs.isZero() && be.isZero())) {
        const int64_t b0 = allMinutes(bs);
        int64_t b1 = allMinutes(be);
        if (b1 < b0) b1 += kDayMinutes;
        for (int k = -1; k <= 2; ++k) {
            const int64_t from = std::max(s, b0 + k * kDayMinutes), to = std::min(e, b1 + k * kDayMinutes);
            if (from >= to) continue;
            for (const auto& w : nights) night -= common(from, to, w[0], w[1]);
        }
    }
    return hoursMinutes(night);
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
