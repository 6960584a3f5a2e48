/*
 * Reads the vacation types and a period's holidays in one keyed walk each, and makes the texts and
 * sort keys the reports share. Both readers start from a cleared record and clear the context's
 * error after the walk, so nothing its last step left there reaches the caller.
 */
#include "hr/vacations/report_rows.h"

#include "dialogs/helpers.h"
#include "dialogs/values.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"

namespace hr::vac {

QString pageNumber(int page) { return QStringLiteral("Puslapio Nr.: ") + QString::number(page); }

QByteArray nameOrder(const QString& name) { return st::toCp1257(dlg::upper1257(name)); }

TypeRows readTypes(st::Context& ctx) {
    TypeRows out;
    auto& t = ctx.table<db::ATOIST>();
    ui::TableUse use(t, 1);
    t.clear();
    t.set(db::ATOIST::ID_KEY);
    while (t.next()) out[int(t.rec.ID)] = t.rec;
    ctx.error().clear();
    return out;
}

db::ATOIST_Rec typeRow(const TypeRows& t, int id) {
    auto it = t.find(id);
    return it == t.end() ? db::ATOIST_Rec{} : it->second;
}

Holidays readHolidays(st::Context& ctx, int32_t from, int32_t to) {
    Holidays h;
    auto& s = ctx.table<db::SVENTINES>();
    ui::TableUse use(s, 1);
    s.clear();
    s.rec.DATA = from;
    s.setFrom(db::SVENTINES::DATA_KEY);
    // The key gives dates in ascending order, so the first one past `to` ends the walk.
    while (s.next() && s.rec.DATA <= to)
        if (!s.rec.PAV.isBlank()) h.days.push_back(s.rec.DATA);
    ctx.error().clear();
    return h;
}

QString dottedDate(int32_t d) { return d == 0 ? QString() : st::dateOfDay(d).toString(QStringLiteral("yyyy.MM.dd")); }
QString dashedDate(int32_t d) { return d == 0 ? QString() : st::dateOfDay(d).toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace hr::vac
