#include "hr/timesheets/absence.h"

#include "hr/schedules/hours.h"
#include "tables/absence.h"
#include "tables/staff.h"

#include <cstdlib>
#include <unordered_map>

namespace hr {

namespace {

// Absence rows keep the position less one; 9 stands for every position.
bool forPosition(uint8_t stored, uint8_t position, bool everyAllowed = true) {
    if (position == 0) return everyAllowed;
    return (everyAllowed && stored == 9) || stored + 1 == position;
}

int32_t vacationEnd(const db::ATOST_Rec& r) { return r.ND != 0 ? int32_t(r.ND) : int32_t(r.APB); }

// The rows of one employee from the start of the key (staff number, then
// the given date field), for as long as `more` holds for the row read.
template <typename D, typename More>
std::vector<typename D::Rec> employeeRows(st::Context& ctx, int key, int32_t tn, st::Long D::Rec::*date, More more) {
    auto& t = ctx.table<D>();
    t.clear();
    t.rec.TN = int16_t(tn);
    t.rec.*date = INT32_MIN;
    t.setFrom(key);
    std::vector<typename D::Rec> rows;
    while (t.next() && t.rec.TN == tn && more(t.rec)) rows.push_back(t.rec);
    ctx.error().clear();
    return rows;
}

}  // namespace

// The period's rows of every employee and the absence types, read once.
struct AbsenceRun::Book {
    int32_t first = 0, last = 0;
    std::unordered_map<int, AbsenceRows> rows;
    std::unordered_map<int32_t, db::ATOIST_Rec> types;
    AbsenceRows none;

    // The employee's rows when the day is in the period, else nullptr.
    int32_t only = 0;  // the one employee read, or 0 for all
    const AbsenceRows* of(int32_t tn, int32_t day) const {
        if (day < first || day > last || (only != 0 && tn != only)) return nullptr;
        auto it = rows.find(tn);
        return it == rows.end() ? &none : &it->second;
    }
};

namespace {

struct BookSlot {
    std::shared_ptr<AbsenceRun::Book> book;
};

const AbsenceRows* bookRows(st::Context& ctx, int32_t tn, int32_t day) {
    const auto& b = ctx.local<BookSlot>().book;
    return b ? b->of(tn, day) : nullptr;
}

// The rows of a table in the order of one key (those of one employee when
// tn is not 0), the ones the period needs (`keep`) added to their
// employee's.
template <typename D, typename Keep, typename Into>
void readAll(st::Context& ctx, int key, st::Long D::Rec::*date, int32_t tn, AbsenceRun::Book& book, Keep keep, Into into) {
    auto& t = ctx.table<D>();
    t.clear();
    if (tn != 0) {
        t.rec.TN = int16_t(tn);
        t.rec.*date = INT32_MIN;
        t.setFrom(key);
    } else {
        t.set(key);
    }
    while (t.next()) {
        if (tn != 0 && t.rec.TN != tn) break;
        if (keep(t.rec)) (book.rows[t.rec.TN].*into).push_back(t.rec);
    }
    ctx.error().clear();
}

}  // namespace

AbsenceRun::AbsenceRun(st::Context& ctx, int32_t first, int32_t last, int32_t tn) : ctx_(ctx) {
    auto book = std::make_shared<Book>();
    book->first = first;
    book->last = last;
    book->only = tn;
    readAll<db::BIULDAT>(
        ctx, db::BIULDAT::DATA_KEY, &db::BIULDAT_Rec::PR_DATA, tn, *book,
        [&](const db::BIULDAT_Rec& r) { return r.PR_DATA <= last && r.PAB_DATA >= first; }, &AbsenceRows::sickLeave);
    readAll<db::ATOST>(
        ctx, db::ATOST::TN_KEY, &db::ATOST_Rec::APR, tn, *book,
        [&](const db::ATOST_Rec& r) { return r.APR <= last && vacationEnd(r) >= first; }, &AbsenceRows::vacations);
    readAll<db::KOM_DIRB>(
        ctx, db::KOM_DIRB::TN_KEY, &db::KOM_DIRB_Rec::NUO, tn, *book,
        [&](const db::KOM_DIRB_Rec& r) { return r.NUO <= last && r.IKI >= first; }, &AbsenceRows::trips);
    readAll<db::KVALIF>(
        ctx, db::KVALIF::TN_KEY, &db::KVALIF_Rec::LD, tn, *book,
        [&](const db::KVALIF_Rec& r) { return r.KUR_PR <= last && r.KUR_PB >= first; }, &AbsenceRows::courses);
    auto& types = ctx.table<db::ATOIST>();
    types.clear();
    types.set(db::ATOIST::ID_KEY);
    while (types.next()) book->types.emplace(int32_t(types.rec.ID), types.rec);
    ctx.error().clear();
    auto& slot = ctx.local<BookSlot>().book;
    previous_ = std::move(slot);
    slot = std::move(book);
}

AbsenceRun::~AbsenceRun() { ctx_.local<BookSlot>().book = std::move(previous_); }

uint8_t TAB_LIGOS(const AbsenceRows& rows, int32_t day) {
    for (const db::BIULDAT_Rec& r : rows.sickLeave) {
        if (r.PR_DATA > day) break;
        if (r.PAB_DATA < day) continue;
        if (r.TIPAS <= 3) return uint8_t(r.TIPAS + 1);
    }
    return 0;
}

uint8_t TAB_ATOST(const AbsenceRows& rows, int32_t day, uint8_t position, const db::ATOST_Rec** found) {
    // Every record of the employee may be read: a long vacation can start
    // before shorter ones that do not cover the day.
    for (const db::ATOST_Rec& r : rows.vacations) {
        if (!forPosition(r.ET_NR, position)) continue;
        if (r.APR <= day && day <= vacationEnd(r)) {
            if (found) *found = &r;
            return uint8_t(10 + r.TIPAS);
        }
    }
    return 0;
}

uint8_t TAB_KOMA(const AbsenceRows& rows, int32_t day, uint8_t position) {
    for (const db::KOM_DIRB_Rec& r : rows.trips) {
        if (r.NUO > day) break;
        if (forPosition(r.ET_NR, position) && day <= r.IKI) return 1;
    }
    return 0;
}

uint8_t TAB_KVAL(const AbsenceRows& rows, int32_t day, uint8_t position) {
    for (const db::KVALIF_Rec& r : rows.courses)
        if (position != 0 && r.ET_NR + 1 == position && r.KUR_PR <= day && day <= r.KUR_PB) return 1;
    return 0;
}

uint8_t TAB_LIGOS(st::Context& ctx, int32_t tn, int32_t day) {
    if (const AbsenceRows* b = bookRows(ctx, tn, day)) return TAB_LIGOS(*b, day);
    AbsenceRows rows;
    rows.sickLeave = employeeRows<db::BIULDAT>(ctx, db::BIULDAT::DATA_KEY, tn, &db::BIULDAT_Rec::PR_DATA,
                                               [&](const db::BIULDAT_Rec& r) { return r.PR_DATA <= day; });
    return TAB_LIGOS(rows, day);
}

uint8_t TAB_ATOST(st::Context& ctx, int32_t tn, int32_t day, uint8_t position) {
    const db::ATOST_Rec* found = nullptr;
    uint8_t answer;
    AbsenceRows rows;
    const auto& book = ctx.local<BookSlot>().book;
    const AbsenceRows* b = bookRows(ctx, tn, day);
    if (b) {
        answer = TAB_ATOST(*b, day, position, &found);
    } else {
        rows.vacations =
            employeeRows<db::ATOST>(ctx, db::ATOST::TN_KEY, tn, &db::ATOST_Rec::APR, [](const db::ATOST_Rec&) { return true; });
        answer = TAB_ATOST(rows, day, position, &found);
    }
    if (!found) return answer;
    auto& type = ctx.table<db::ATOIST>();
    type.clear();
    if (b) {
        auto it = book->types.find(int32_t(found->TIPAS));
        if (it != book->types.end()) type.rec = it->second;
        return answer;
    }
    type.rec.ID = found->TIPAS;
    if (!type.get(db::ATOIST::ID_KEY)) type.clear();
    ctx.error().clear();
    return answer;
}

uint8_t TAB_KOMA(st::Context& ctx, int32_t tn, int32_t day, uint8_t position) {
    if (const AbsenceRows* b = bookRows(ctx, tn, day)) return TAB_KOMA(*b, day, position);
    AbsenceRows rows;
    rows.trips = employeeRows<db::KOM_DIRB>(ctx, db::KOM_DIRB::TN_KEY, tn, &db::KOM_DIRB_Rec::NUO,
                                            [&](const db::KOM_DIRB_Rec& r) { return r.NUO <= day; });
    return TAB_KOMA(rows, day, position);
}

uint8_t TAB_KVAL(st::Context& ctx, int32_t tn, int32_t day, uint8_t position) {
    if (const AbsenceRows* b = bookRows(ctx, tn, day)) return TAB_KVAL(*b, day, position);
    AbsenceRows rows;
    rows.courses =
        employeeRows<db::KVALIF>(ctx, db::KVALIF::TN_KEY, tn, &db::KVALIF_Rec::LD, [](const db::KVALIF_Rec&) { return true; });
    return TAB_KVAL(rows, day, position);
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
