#include "hr/timesheets/day_fill.h"

#include "dialogs/messages.h"
#include "hr/schedules/hours.h"
#include "hr/schedules/night.h"
#include "hr/timesheets/absence.h"
#include "tables/positions.h"
#include "tables/suite.h"

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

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

st::Tbl<db::DTGRAF>& scheduleKey(st::Context& ctx, int kind, int year, int month, int owner, int position, st::Decimal size) {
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

struct ScheduleRun::Book {
    int year = 0, month = 0;
    // By kind, owner and position: the sizes differ within.
    std::map<std::tuple<int, int, int>, std::vector<db::DTGRAF_Rec>> byOwner;
    std::unordered_map<int32_t, db::DTGRAF_Rec> byNumber;
};

namespace {

struct ScheduleSlot {
    std::shared_ptr<ScheduleRun::Book> book;
};

const ScheduleRun::Book* scheduleBook(st::Context& ctx, int year, int month) {
    const auto& b = ctx.local<ScheduleSlot>().book;
    return b && b->year == year && b->month == month ? b.get() : nullptr;
}

}  // namespace

st::ErrorState scheduleNotFound() { return {st::E_NOT_FOUND, st::errorMessage(st::E_NOT_FOUND), 0, QString()}; }

namespace {

// As a keyed read that finds nothing leaves it.
bool scheduleMissing(st::Context& ctx) {
    ctx.error() = scheduleNotFound();
    return false;
}

}  // namespace

ScheduleRun::ScheduleRun(st::Context& ctx, int year, int month) : ctx_(ctx) {
    auto book = std::make_shared<Book>();
    book->year = year;
    book->month = month;
    auto& g = ctx.table<db::DTGRAF>();
    for (int kind = 0; kind <= 3; ++kind) {
        g.clear();
        g.rec.POZ = uint8_t(kind);
        g.rec.METAI = int16_t(year);
        g.rec.MENUO = uint8_t(month);
        g.setFrom(db::DTGRAF::POZ_KEY);
        while (g.next() && g.rec.POZ == kind && g.rec.METAI == year && g.rec.MENUO == month) {
            book->byOwner[{kind, g.rec.NN, g.rec.ETAT_NR}].push_back(g.rec);
            book->byNumber.emplace(int32_t(g.rec.NR), g.rec);
        }
    }
    g.clear();
    ctx.error().clear();
    auto& slot = ctx.local<ScheduleSlot>().book;
    previous_ = std::move(slot);
    slot = std::move(book);
}

ScheduleRun::~ScheduleRun() { ctx_.local<ScheduleSlot>().book = std::move(previous_); }

bool ScheduleRun::has(int kind) const {
    const auto& b = ctx_.local<ScheduleSlot>().book;
    const auto it = b->byOwner.lower_bound({kind, std::numeric_limits<int>::min(), std::numeric_limits<int>::min()});
    return it != b->byOwner.end() && std::get<0>(it->first) == kind;
}

bool ScheduleRun::numbered(int32_t nr) const { return ctx_.local<ScheduleSlot>().book->byNumber.count(nr) != 0; }

bool exactSchedule(st::Context& ctx, int kind, int year, int month, int owner, int position, st::Decimal size) {
    auto& g = scheduleKey(ctx, kind, year, month, owner, position, size);
    const ScheduleRun::Book* b = scheduleBook(ctx, year, month);
    if (!b) return g.get(db::DTGRAF::UNI_KEY);
    // The key as the buffer holds it: the owner and size as stored.
    auto it = b->byOwner.find({g.rec.POZ, g.rec.NN, g.rec.ETAT_NR});
    if (it != b->byOwner.end()) {
        const st::Decimal stored = g.rec.ETATAS;
        for (const db::DTGRAF_Rec& r : it->second) {
            if (st::Decimal(r.ETATAS) != stored) continue;
            g.rec = r;
            ctx.error().clear();
            return true;
        }
    }
    return scheduleMissing(ctx);
}

bool monthSchedule(st::Context& ctx, int32_t nr, int year, int month) {
    auto& g = ctx.table<db::DTGRAF>();
    g.clear();
    g.rec.NR = nr;
    // A number the month has not is read: it may be another month's.
    if (const ScheduleRun::Book* b = scheduleBook(ctx, year, month)) {
        auto it = b->byNumber.find(nr);
        if (it != b->byNumber.end()) {
            g.rec = it->second;
            ctx.error().clear();
            return true;
        }
    }
    return g.get(db::DTGRAF::NE_KEY) && g.rec.METAI == year && g.rec.MENUO == month;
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
