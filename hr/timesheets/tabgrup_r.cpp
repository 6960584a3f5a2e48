/*
 * Reads one group's month of sheet rows and prints them as either a pay sheet or an allowance
 * sheet. printPaySheet drives the run: readPaySheet gathers the rows and lookup data into one
 * PaySheetData, then a walk over the rows computes each PayRow and hands it to the bands through a
 * shared PaySheetState. The row functions work only on their arguments, while reading goes through
 * the context's table buffers and error code. The works' period lives in the shared hr state, so
 * setWorksPeriod has to run before printing. The allowance flag must stay the same throughout,
 * because it decides what each index of PayRow::v means.
 */
#include "hr/timesheets/tabgrup_r.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "hr/core/state.h"
#include "hr/schedules/hours.h"
#include "hr/schedules/schedule.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/positions.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <algorithm>
#include <memory>
#include <set>
#include <tuple>

namespace hr {

namespace {

using st::Decimal;

// Money is stored in cents, halves away from zero.
Decimal cents(Decimal v) { return v.rescaled(2); }
const Decimal kHalf(5, 1);

bool paidCode(int c) { return c == 3 || c == 40 || c == 23 || c == 5; }

PayRow emptyRow(const db::DGTABEL_Rec& r, const QString& name, int category, Decimal rate) {
    PayRow p;
    p.tn = r.TN;
    p.name = name;
    p.category = category;
    p.rate = rate;
    // Every value starts as 0.00, so columns that a sheet never fills still hold a two-decimal
    // number.
    for (auto& x : p.v) x = Decimal(0, 2);
    return p;
}

}  // namespace

PayRow TABGRUP_R_row(const db::DGTABEL_Rec& r, const QString& name, int category, Decimal rate) {
    PayRow p = emptyRow(r, name, category, rate);
    for (size_t d = 0; d < 31; ++d) {
        // Only paid codes set this flag, even with zero hours; a day holding just code 1 or 2 adds
        // its hours but no day worked.
        bool worked = false;
        for (size_t e = 0; e < 3; ++e) {
            const int c = r.ROD[d][e];
            const Decimal h = r.VAL[d][e];
            if (paidCode(c)) {
                p.days[d][0] = VAL_SUMA(h, p.days[d][0]);
                p.v[0] = VAL_SUMA(h, p.v[0]);
                worked = true;
            } else if (c == 1) {
                p.days[d][1] = VAL_SUMA(h, p.days[d][1]);
                p.v[3] = VAL_SUMA(h, p.v[3]);
            } else if (c == 2) {
                p.days[d][2] = VAL_SUMA(h, p.days[d][2]);
                p.v[4] = VAL_SUMA(h, p.v[4]);
            }
            // Code 5 hours are already in v[0], so they are paid twice in effect: 8.00 hours at
            // rate 5.00 give 40.00 in v[5] and another 40.00 in v[6].
            if (c == 5) p.v[2] = VAL_SUMA(h, p.v[2]);
        }
        // Two entries of one day are one day worked.
        if (worked) p.v[1] += Decimal(1);
    }
    p.v[11] = Decimal(r.PDUD);
    p.v[5] = cents(VAL_KONV100(p.v[0]) * rate);
    p.v[6] = cents(VAL_KONV100(p.v[2]) * rate);
    // The h.mm hours must become decimal before multiplying: 7.30 is 7.5 hours, which at rate 4.00
    // gives a supplement of 15.00.
    p.v[7] = cents(VAL_KONV100(p.v[3]) * kHalf * rate);
    p.v[8] = cents(VAL_KONV100(p.v[4]) * kHalf * rate);
    // The parts are rounded before they are added, so the total always matches the printed
    // columns.
    p.v[9] = p.v[5] + p.v[6] + p.v[7] + p.v[8];
    // Negative when the earned pay exceeds the fixed part.
    p.v[10] = p.v[11] - p.v[9];
    return p;
}

bool TABGRUP_R2_F1(const db::DGTABEL_Rec& r) {
    for (size_t d = 0; d < 31; ++d)
        for (size_t e = 0; e < 3; ++e)
            if (r.ROD[d][e] == 40) return true;
    return false;
}

// The rate is only carried into the row; the amounts depend on the LP days, PDUD and pmi.
PayRow TABGRUP_R2_row(const db::DGTABEL_Rec& r, const QString& name, int category, Decimal rate, Decimal pmi) {
    PayRow p = emptyRow(r, name, category, rate);
    for (size_t d = 0; d < 31; ++d) {
        bool lp = false;
        for (size_t e = 0; e < 3; ++e)
            if (r.ROD[d][e] == 40) {
                p.days[d][0] = VAL_SUMA(r.VAL[d][e], p.days[d][0]);
                lp = true;
            }
        // Two LP entries of one day earn one day's allowance.
        if (lp) p.v[0] += Decimal(1);
    }
    p.v[1] = Decimal(r.PDUD);
    p.v[2] = cents(p.v[1].div(Decimal(2), 6));
    // With pmi 400.00 the day's amount is 4 * 15 = 60.00. Four LP days allow 240.00; if the fixed
    // part is 500.00, its half of 250.00 does not limit that, but a fifth day's 300.00 would be
    // cut to 250.00.
    p.v[3] = cents(pmi.div(Decimal(100), 6) * Decimal(15));
    p.v[4] = cents(p.v[3] * p.v[0]);
    p.v[5] = std::min(p.v[2], p.v[4]);
    return p;
}

void PayTotals::add(const PayRow& r, bool allowance) {
    for (size_t k = 0; k < 12; ++k) {
        // The hours of the pay sheet add as h.mm; counts and money plainly.
        const bool hours = !allowance && (k == 0 || k == 2 || k == 3 || k == 4);
        // As h.mm, 7.45 and 0.30 make 8.15, not 7.75. On the allowance sheet index 0 is a day
        // count and 2 to 4 are money, hence the plain sum there.
        v[k] = hours ? VAL_SUMA(r.v[k], v[k]) : v[k] + r.v[k];
    }
}

// ---------------------------------------------------------------- reading

int32_t worksFrom() { return hr::state().LAIK_PR; }
int32_t worksTo() { return hr::state().LAIK_PAB; }
void setWorksPeriod(int32_t from, int32_t to) {
    hr::state().LAIK_PR = from;
    hr::state().LAIK_PAB = to;
}

PaySheetData readPaySheet(st::Context& ctx, int32_t group, int year, int month, bool allowance) {
    PaySheetData d;
    auto& t = ctx.table<db::DGTABEL>();
    t.clear();
    t.rec.GRUPE = group;
    t.rec.METAI = int16_t(year);
    t.rec.MENUO = uint8_t(month);
    // The walk starts at the group's month in key order, so the loop can stop at the first row
    // with another group, year or month.
    t.setFrom(db::DGTABEL::UNI_KEY);
    bool any = false;
    std::set<int> staff;
    while (t.next() && t.rec.GRUPE == group && t.rec.METAI == year && t.rec.MENUO == month) {
        // Set before the allowance filter, so a failure after rows that were only skipped still
        // counts as Broken, not NotOpened.
        any = true;
        if (allowance && !TABGRUP_R2_F1(t.rec)) continue;
        d.rows.push_back(t.rec);
        staff.insert(t.rec.TN);
    }
    // The code is taken before the lookups below can change it; 0 and 33 both count as a normal
    // end.
    const int code = ctx.errorCode();
    if (code != 0 && code != 33) d.how = any ? SheetRead::Broken : SheetRead::NotOpened;
    ctx.error().clear();

    auto& e = ctx.table<db::ZM01D>();
    e.set(db::ZM01D::TN_KEY);
    // The whole table is scanned, but only employees with a kept row are stored.
    while (e.next())
        if (staff.count(e.rec.TN)) d.employees[e.rec.TN] = {e.rec.PVT.str(), int(e.rec.TKA)};
    auto& k = ctx.table<db::TKAT>();
    k.set(db::TKAT::TKA_KEY);
    while (k.next()) d.rates[k.rec.TKA] = Decimal(k.rec.TKF);
    if (allowance) {
        auto& c = ctx.table<db::KAL>();
        c.clear();
        c.rec.MET = int16_t(year);
        c.rec.M = uint8_t(month);
        // Without a calendar row pmi stays 0, and every allowance then comes out as zero.
        if (c.get(db::KAL::M_KEY)) d.pmi = Decimal(c.rec.PMI);
    }

    auto& z = ctx.table<db::ZIM14>();
    z.set(-1);
    z.next();
    d.company = z.rec.IP.str() + z.rec.IP2.str();
    const QChar byCollective = db::positionOf(z.rec.STR_POZ, db::opt::ScheduleGroupOption);
    // A digit from 1 to 9 in the option selects list 9; anything else, '0' included, selects list
    // 2.
    const int list = byCollective.isDigit() && byCollective != QLatin1Char('0') ? 9 : 2;
    auto& p = ctx.table<db::PAVAD>();
    p.clear();
    p.rec.ZNR = uint8_t(list);
    p.rec.KOD = int16_t(group);
    // KOD holds 16 bits, so a larger group number would wrap, 65537 becoming 1, and fetch another
    // group's names. Out of range, the names stay empty.
    if (group >= -32768 && group <= 32767 && p.get(db::PAVAD::NR_KEY)) {
        d.groupName = p.rec.PAV.str();
        d.performer = p.rec.STR1.str();
        d.performerLong = p.rec.STR1.str() + p.rec.STR2.str() + p.rec.STR3.str();
    }
    const app::Mem& m = app::mem();
    d.approverPosition = dlg::PAVADIN(ctx, 37, m.KOD_PAR1);
    d.approverName = dlg::PAVADIN(ctx, 38, m.KOD_PAV1);

    d.dayMarks = dayTypeMarks(year, month, monthHolidays(ctx, year, month));
    ctx.error().clear();
    return d;
}

// ---------------------------------------------------------------- the run

PaySheetResult printPaySheet(st::Context& ctx, rpt::Host& host, const PaySheetPrint& p) {
    PaySheetResult result;
    // These holders live until the function returns, so they span both the reading and the report
    // run.
    std::vector<std::unique_ptr<ui::TableUse>> uses;
    std::vector<st::Table*> tables = {&ctx.table<db::DGTABEL>(), &ctx.table<db::SVENTINES>(), &ctx.table<db::TKAT>(),
                                      &ctx.table<db::ZM01D>(), &ctx.table<db::ZIM14>()};
    if (p.allowance) tables.push_back(&ctx.table<db::KAL>());
    for (st::Table* t : tables) uses.push_back(std::make_unique<ui::TableUse>(*t, 1));
    uses.push_back(std::make_unique<ui::TableUse>(ctx.table<db::PAVAD>(), 0));

    const PaySheetData d = readPaySheet(ctx, p.group, p.year, p.month, p.allowance);
    // Rows that cannot be read at all stop the sheet; a read that fails
    // later prints the rows read before it.
    if (d.how == SheetRead::NotOpened) {
        ui::STANDARDWARNING(ctx, 36);
        result.viewFailed = true;
        return result;
    }
    if (d.how == SheetRead::Broken) ui::STANDARDWARNING(ctx, 35, QStringLiteral("DGTABEL"));
    ctx.error().clear();

    PaySheetState cur;
    // The layout and the row callback reach d and cur by pointer or reference, so both must
    // outlive runReport.
    cur.data = &d;
    cur.year = p.year;
    cur.month = p.month;
    cur.group = p.group;
    cur.from = worksFrom();
    cur.to = worksTo();
    cur.heading =
        QString::number(p.year) + QStringLiteral(" m. ") + dlg::MEN_ZOD(QString::number(p.month), 0) +
        (p.allowance ? QStringLiteral(" mėn. lauko priedo žiniaraštis") : QStringLiteral(" mėn. Darbo užmokesčio žiniaraštis"));
    const size_t count = d.rows.size();
    size_t printed = 0;
    rpt::ListWalk<db::DGTABEL_Rec> walk(d.rows, [&](rpt::Engine& e, const db::DGTABEL_Rec& r) {
        QString name;
        int category = 0;
        if (auto it = d.employees.find(r.TN); it != d.employees.end()) std::tie(name, category) = it->second;
        Decimal rate;
        // An employee who is not found keeps category 0 and an empty name. Category 0 never looks
        // up a rate, so such a row shows its hours with no pay.
        if (auto it = d.rates.find(category); category != 0 && it != d.rates.end()) rate = it->second;
        // The row and its number must be in cur before the detail band is printed, since the bands
        // read them from there.
        cur.row = p.allowance ? TABGRUP_R2_row(r, name, category, rate, d.pmi) : TABGRUP_R_row(r, name, category, rate);
        ++cur.number;
        e.detail(0);
        // The page footers show the rows printed before them.
        cur.totals.add(cur.row, p.allowance);
        // The summary starts a page of its own.
        if (++printed == count) e.detail(1);
    });
    rpt::RunOptions ro;
    ro.perCycle = 25;
    result.run = rpt::runReport(host, walk, paySheetLayout(p.allowance, &cur), ro);
    return result;
}

}  // namespace hr
