/*
 * Works out public holidays by rule from a date alone, and separately reads and fills the stored
 * holiday table. The rule side runs from the Easter computation through the naming of one day to
 * the list of a whole year. The fill takes those yearly lists and adds the dates the table lacks,
 * while the lookups read stored rows and never consult the rules. The table functions share the
 * context's one SVENTINES buffer, so each call overwrites the row an earlier one left there.
 */
#include "hr/calendar/sventes.h"

#include "storage/values.h"
#include "tables/worktime.h"

namespace hr {

QDate gregorianEaster(int year) {
    // The anonymous Gregorian computus (Meeus, Jones, Butcher).
    const int a = year % 19, b = year / 100, c = year % 100;
    const int d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // The sum holds month and day together: for 2024, h = 4, l = 5 and m = 0 give 123, so 123 / 31
    // = 3 and 123 % 31 + 1 = 31, which is 31 March.
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

QString SVENCIU_GEN(int32_t date) {
    const QDate d = st::dateOfDay(date);
    if (!d.isValid()) return {};
    const int year = d.year(), month = d.month(), day = d.day();
    const bool sunday = st::weekday(date) == 0;
    auto on = [&](int m, int dd) { return month == m && day == dd; };
    auto easter = [&] {
        // Easter Monday falls on 26 April at the latest, so other months skip the computation.
        if (year < kFirstEasterYear || (month != 3 && month != 4)) return false;
        const int32_t sun = st::dayNumber(gregorianEaster(year));
        return date == sun || date == sun + 1;
    };

    // The first rule that matches names the day.
    struct Rule {
        bool matches;
        const char* name;
    };
    // Order matters where two rules meet: 1 May 2022 was a Sunday and gets the 1 May name, not the
    // Mother's Day one.
    const Rule rules[] = {
        {on(1, 1), "Naujųjų metų diena"},
        {on(2, 16), "Lietuvos valstybės atkūrimo diena"},
        {on(3, 11), "Lietuvos nepriklausomybės atkūrimo diena"},
        {easter(), "Velykos"},
        {on(6, 24) && year >= 2004, "Joninės"},
        {on(5, 1), "Tarptautine darbo diena"},
        {month == 5 && day <= 7 && sunday, "Motinos diena"},
        {month == 6 && day <= 7 && sunday && year >= 2009, "Tėvo diena"},
        {on(7, 6), "Valstybės (Lietuvos karaliaus Mindaugo karūnavimo) diena"},
        {on(8, 15) && year >= 2000, "Žolinė (Švč. Mergelės Marijos ėmimo į dangų diena)"},
        {on(11, 1), "Visų šventųjų diena"},
        {on(11, 2) && year >= kFirstVelinesYear, "Mirusiųjų atminimo (Vėlinių) diena"},
        {on(12, 25) || on(12, 26), "Kalėdos"},
        {on(12, 24) && year >= 2011, "Kūčios"},
    };
    for (const Rule& r : rules)
        if (r.matches) return QString::fromUtf8(r.name);
    return {};
}

std::vector<std::pair<int32_t, QString>> holidaysOfYear(int year) {
    std::vector<std::pair<int32_t, QString>> out;
    const int32_t first = st::dayNumber(year, 1, 1), last = st::dayNumber(year, 12, 31);
    if (first == 0 || last == 0) return out;
    for (int32_t d = first; d <= last; ++d) {
        QString name = SVENCIU_GEN(d);
        if (!name.isEmpty()) out.emplace_back(d, std::move(name));
    }
    return out;
}

QString SVENTES(st::Context& ctx, int32_t date) {
    auto& t = ctx.table<db::SVENTINES>();
    t.clear();
    t.rec.DATA = date;
    if (!t.get(db::SVENTINES::DATA_KEY)) return {};
    return t.rec.PAV.str();
}

std::set<int32_t> holidaysBetween(st::Context& ctx, int32_t first, int32_t last) {
    std::set<int32_t> holidays;
    auto& h = ctx.table<db::SVENTINES>();
    h.clear();
    h.rec.DATA = first;
    h.setFrom(db::SVENTINES::DATA_KEY);
    // Rows come in date order, so the first one past the last date ends the walk. Blank names are
    // skipped to agree with isHoliday, which takes an empty name as no holiday.
    while (h.next() && h.rec.DATA <= last)
        if (!h.rec.PAV.isBlank()) holidays.insert(h.rec.DATA);
    ctx.error().clear();
    return holidays;
}

int fillHolidays(st::Context& ctx, int32_t first, int32_t last) {
    // The bounds are clamped to the calendar's limits before conversion; a reversed range adds
    // nothing.
    const QDate from = st::dateOfDay(std::max(first, st::kFirstDay));
    const QDate to = st::dateOfDay(std::min(last, st::kLastDay));
    if (!from.isValid() || !to.isValid() || from > to) return 0;
    auto& t = ctx.table<db::SVENTINES>();
    int added = 0;
    t.stream();
    for (int year = from.year(); year <= to.year(); ++year) {
        for (const auto& [date, name] : holidaysOfYear(year)) {
            // The rules yield whole years, so the first and last year are trimmed here to the
            // range asked for.
            if (date < first || date > last) continue;
            t.clear();
            t.rec.DATA = date;
            if (t.get(db::SVENTINES::DATA_KEY)) continue;  // the users' row stays as it is
            t.clear();
            t.rec.DATA = date;
            t.rec.PAV = name;  // the field keeps the first 50 characters
            if (t.add()) ++added;
        }
    }
    t.flush();
    return added;
}

}  // namespace hr
