/*
 * Copies the current month's driver headers and their lines into memory, then posts the lines one
 * after another in a single posting run. The tables are read in a scope of their own, so their
 * uses end before the run begins. The accounting period in the program's shared memory is switched
 * to the open one for the run and put back after it. The whole demo is three writers in a row,
 * each called once the one before has succeeded.
 */
#include "fleet/waybills/demo_postings.h"

#include "dialogs/mem.h"
#include "fleet/core/demo.h"
#include "fleet/fuel/demo_purchases.h"
#include "fleet/postings/postings.h"
#include "fleet/waybills/waybill_state.h"
#include "program/startup.h"
#include "tables/fleet.h"
#include "ui/checkopen.h"

#include <QDate>

#include <vector>

namespace fleet {

bool writeDemoPostings(st::Context& ctx) {
    const QDate today = QDate::currentDate();
    std::vector<std::pair<db::F44A_Rec, std::vector<db::F44B_Rec>>> months;
    {
        auto& a = ctx.table<db::F44A>();
        auto& b = ctx.table<db::F44B>();
        ui::TableUse useMonths(a, 0), useLines(b, 0);
        if (!useMonths.ok() || !useLines.ok()) return false;
        a.clear();
        a.rec.MT = int16_t(today.year());
        a.rec.M = uint8_t(today.month());
        a.setFrom(db::F44A::PVT_KEY);
        while (a.next() && a.rec.MT == today.year() && a.rec.M == today.month()) months.push_back({a.rec, {}});
        for (auto& [month, lines] : months) {
            b.clear();
            b.rec.MT = month.MT;
            b.rec.M = month.M;
            b.rec.TN = month.TN;
            b.rec.ST = month.ST;
            b.setFrom(db::F44B::INV_KEY);
            while (b.next() && b.rec.MT == month.MT && b.rec.M == month.M && b.rec.TN == month.TN && b.rec.ST == month.ST)
                lines.push_back(b.rec);
        }
        ctx.error().clear();
    }
    if (months.empty()) return true;
    // The same period, and so the same turnover fields, as a take-back in
    // the program will use.
    const std::optional<int32_t> period = prog::openPeriodDate(ctx);
    if (!period || !SASK_TIKRINIMAS(ctx)) return false;
    const int32_t keepPeriod = app::mem().GLO_PERDAT;
    app::mem().GLO_PERDAT = *period;
    PostingRun run(ctx, Direction::Post, waybillState().SD_IST_KODAS, app::mem().GLO_VID);
    std::vector<db::F44A_Rec> covered;
    for (const auto& m : months) covered.push_back(m.first);
    run.covers(covered);
    bool ok = run.begin();
    // The first false result, from begin() or from a posting, keeps the later postings from being
    // called.
    for (const auto& [month, lines] : months)
        for (const db::F44B_Rec& line : lines) ok = ok && NURASYMO_ANTR(run, month, line) && KURO_NURASYMAS(run, month, line);
    // finish() stands first in the expression, so it is called after a failure too.
    ok = run.finish() && ok;
    app::mem().GLO_PERDAT = keepPeriod;
    return ok;
}

bool writeFleetDemo(st::Context& ctx) { return writeDemo(ctx) && writeDemoPostings(ctx) && writeDemoPurchases(ctx); }

}  // namespace fleet
