/*
 * Reads the company's inputs and the employees' rows out of their tables into plain structures,
 * and picks a position's fields off a card. The employee readers share one walk that goes over a
 * staff number range by key and passes the records to a callback. A single employee's day rows are
 * looked up by the range of his vacation identifiers, while a run over many employees walks the
 * day table once and hands the rows out by identifier. In both cases the vacations are read first,
 * since the day rows are found through them.
 */
#include "hr/vacations/facts.h"

#include "tables/positions.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"

#include <algorithm>
#include <unordered_map>

namespace hr::vac {

int32_t newRulesStart() {
    static const int32_t d = st::dayNumber(2017, 7, 1);
    return d;
}

bool Holidays::contains(int32_t d) const { return std::binary_search(days.begin(), days.end(), d); }

// Both ends are inclusive and days has to be sorted. With days 10, 12 and 15, the range 10 to 12
// gives upper position 2 less lower position 0, so 2.
int Holidays::countIn(int32_t from, int32_t to) const {
    if (to < from) return 0;
    return int(std::upper_bound(days.begin(), days.end(), to) - std::lower_bound(days.begin(), days.end(), from));
}

int32_t hireDate(const db::ZM01D_Rec& c, int n) {
    switch (n) {
        case 1: return c.DPDAT;
        case 2: return c.DPDAT2;
        case 3: return c.DPDAT3;
        default: return c.DPDAT4;
    }
}

int32_t dismissalDate(const db::ZM01D_Rec& c, int n) {
    switch (n) {
        case 1: return c.ATDAT;
        case 2: return c.ATDAT2;
        case 3: return c.ATDAT3;
        default: return c.ATDAT4;
    }
}

int32_t balanceDate(const db::ZM01D_Rec& c, int n) {
    switch (n) {
        case 1: return c.PRAT_DATA;
        case 2: return c.PRAT_DAT2;
        case 3: return c.PRAT_DAT3;
        default: return c.PRAT_DAT4;
    }
}

st::Decimal storedBalance(const db::ZM01D_Rec& c, int n) {
    switch (n) {
        case 1: return c.PRAT_LIK.value();
        case 2: return c.PRAT_LIK2.value();
        case 3: return c.PRAT_LIK3.value();
        default: return c.PRAT_LIK4.value();
    }
}

int yearlyOverride(const db::ZM01D_Rec& c, int n) {
    switch (n) {
        case 1: return c.AT_DN_SK;
        case 2: return c.AT_DN_SK2;
        case 3: return c.AT_DN_SK3;
        default: return c.AT_DN_SK4;
    }
}

// Numbers outside 2 to 4 fall to SAV here, whereas weekDays falls to SAV4 for numbers outside 1 to
// 3.
QString weekField(const db::ZM01D_Rec& c, int n) {
    switch (n) {
        case 2: return c.SAV_2.str();
        case 3: return c.SAV3.str();
        case 4: return c.SAV4.str();
        default: return c.SAV.str();
    }
}

int weekDays(const db::ZM01D_Rec& c, int n) {
    const char ch = n == 1 ? c.SAV.data()[0] : n == 2 ? c.SAV_2.data()[0] : n == 3 ? c.SAV3.data()[0] : c.SAV4.data()[0];
    // Only the first character counts: "6" gives 6 and "5.5" gives 5, while a blank, a letter or
    // "0" ends as 5.
    const int v = ch >= '0' && ch <= '9' ? ch - '0' : 0;
    return v == 0 ? 5 : v;
}

bool calendarDaysCard(const db::ZM01D_Rec& c) { return db::positionOn(c.PAP4, 26); }

Company readCompany(st::Context& ctx, int32_t newRules, bool withHolidays) {
    Company c;
    c.newRules = newRules;
    auto& t = ctx.table<db::ATOIST>();
    ui::TableUse useTypes(t);
    t.clear();
    t.set(db::ATOIST::ID_KEY);
    while (t.next()) c.types.cls[int(t.rec.ID)] = t.rec.TIPAS == 0 ? 0 : 1;
    if (withHolidays) {
        auto& h = ctx.table<db::SVENTINES>();
        ui::TableUse useHolidays(h);
        h.clear();
        h.set(db::SVENTINES::DATA_KEY);
        while (h.next())
            if (!h.rec.PAV.isBlank()) c.holidays.days.push_back(h.rec.DATA);
        // contains and countIn search by halves, so the list has to be in ascending order.
        std::sort(c.holidays.days.begin(), c.holidays.days.end());
    }
    // Nothing here reads ZIM14; the options come from the record its buffer holds at the time of
    // the call, so it has to be loaded beforehand.
    const auto& z = ctx.table<db::ZIM14>().rec;
    c.option91 = db::positionOn(z.STR_POZ, db::opt::VacationOption);
    c.firstYear = int(z.REZERV2);
    return c;
}

namespace {

// Walks a table by a key whose first component is the staff number, from
// fromTn to toTn, handing each record to f.
template <typename D, typename F>
void walkEmployees(st::Context& ctx, int key, int fromTn, int toTn, F&& f) {
    // f gets the table's own buffer, which the next step of the walk overwrites, so it has to copy
    // what it keeps.
    auto& t = ctx.table<D>();
    ui::TableUse use(t);
    t.clear();
    t.rec.TN = int16_t(fromTn);
    t.setFrom(key);
    while (t.next()) {
        // The key runs by staff number, so the first one past toTn ends the range.
        if (t.rec.TN > toTn) break;
        f(t.rec);
    }
}

// The day rows of the employee's vacations: one walk over the range of
// their identifiers, which are issued in order and lie close together; a
// range far wider than the vacations are many is read identifier by
// identifier instead.
void readDayRows(st::Context& ctx, Employee& e) {
    std::vector<int32_t> ids;
    for (const db::ATOST_Rec& v : e.vacations)
        if (v.ID != 0) ids.push_back(v.ID);
    if (ids.empty()) return;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    auto& d = ctx.table<db::ATOSTD>();
    ui::TableUse use(d);
    auto walk = [&](int32_t from, int32_t to) {
        d.clear();
        d.rec.ID = from;
        d.setFrom(db::ATOSTD::ID_KEY);
        while (d.next() && d.rec.ID <= to)
            if (d.rec.POZ == 1 && std::binary_search(ids.begin(), ids.end(), d.rec.ID.value()))
                e.dayRows[d.rec.ID].push_back(d.rec.DAT);
    };
    // Taken in 64 bits so that the difference can't overflow. Identifiers 100, 101 and 130 span
    // 30, within 3 * 64 = 192, and take one walk; 100 and 5000 span 4900, over 128, and take two.
    if (int64_t(ids.back()) - ids.front() <= int64_t(ids.size()) * 64) {
        walk(ids.front(), ids.back());
        return;
    }
    for (int32_t id : ids) walk(id, id);
}

}  // namespace

Employee readEmployee(st::Context& ctx, const db::ZM01D_Rec& card) {
    Employee e;
    e.card = card;
    const int tn = card.TN;
    walkEmployees<db::PRATOST>(ctx, db::PRATOST::DATA_KEY, tn, tn, [&](const auto& r) { e.changes.push_back(r); });
    walkEmployees<db::ATOSTA>(ctx, db::ATOSTA::TN_KEY, tn, tn, [&](const auto& r) { e.vacations.push_back(r); });
    walkEmployees<db::BIULDAT>(ctx, db::BIULDAT::DATA_KEY, tn, tn, [&](const auto& r) { e.certificates.push_back(r); });
    // Needs e.vacations filled, as the identifiers to look for come from there.
    readDayRows(ctx, e);
    return e;
}

std::vector<Employee> readEmployees(st::Context& ctx, int fromTn, int toTn) {
    std::vector<Employee> out;
    std::unordered_map<int, size_t> at;
    walkEmployees<db::ZM01D>(ctx, db::ZM01D::TN_KEY, fromTn, toTn, [&](const db::ZM01D_Rec& r) {
        // Indexes are kept instead of pointers because out still grows in this walk and may move
        // its elements.
        at[r.TN] = out.size();
        out.emplace_back().card = r;
    });
    // Rows whose staff number has no card in the range get a null here and are dropped.
    auto into = [&](int tn) -> Employee* {
        auto it = at.find(tn);
        return it == at.end() ? nullptr : &out[it->second];
    };
    walkEmployees<db::PRATOST>(ctx, db::PRATOST::DATA_KEY, fromTn, toTn, [&](const auto& r) {
        if (Employee* e = into(r.TN)) e->changes.push_back(r);
    });
    // Pointers into out hold from here on, since no element is added to it after the card walk.
    std::unordered_map<int32_t, Employee*> byId;
    walkEmployees<db::ATOSTA>(ctx, db::ATOSTA::TN_KEY, fromTn, toTn, [&](const auto& r) {
        if (Employee* e = into(r.TN)) {
            e->vacations.push_back(r);
            if (r.ID != 0) byId[r.ID] = e;
        }
    });
    walkEmployees<db::BIULDAT>(ctx, db::BIULDAT::DATA_KEY, fromTn, toTn, [&](const auto& r) {
        if (Employee* e = into(r.TN)) e->certificates.push_back(r);
    });
    // The day rows of the range's vacations, in one walk of the calendar.
    if (!byId.empty()) {
        auto& d = ctx.table<db::ATOSTD>();
        ui::TableUse use(d);
        d.clear();
        d.set(db::ATOSTD::ID_KEY);
        while (d.next()) {
            auto it = byId.find(d.rec.ID);
            if (it != byId.end() && d.rec.POZ == 1) it->second->dayRows[d.rec.ID].push_back(d.rec.DAT);
        }
    }
    return out;
}

}  // namespace hr::vac
