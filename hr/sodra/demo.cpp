#include "hr/sodra/demo.h"

#include "storage/transaction.h"
#include "tables/absence.h"
#include "ui/checkopen.h"

namespace hr::sodra {

bool writeNoticeDemo(st::Context& ctx, const QDate& today) {
    auto& a = ctx.table<db::ATOST>();
    auto& b = ctx.table<db::BIULDAT>();
    ui::TableUse useA(a, 1), useB(b, 1);
    if (!useA.ok() || !useB.ok()) return false;
    st::Transaction tx(ctx, 10, {&a, &b});
    if (!tx) return false;
    // Employee 2's leave to look after her child, granted by one order in
    // three parts and cut short in the last.
    const QDate start = today.addYears(-4);
    const QDate parts[][2] = {{start, start.addMonths(4).addDays(-1)},
                              {start.addMonths(4), start.addMonths(8).addDays(-1)},
                              {start.addMonths(8), start.addYears(2).addDays(-1)}};
    int32_t id = 990001;
    for (const auto& p : parts) {
        a.clear();
        a.rec.TN = 2;
        a.rec.AN = QStringLiteral("VP-7");
        a.rec.AD = st::dayNumber(start.addDays(-14));
        a.rec.TIPAS = 3;
        a.rec.APR = st::dayNumber(p[0]);
        a.rec.APB = st::dayNumber(p[1]);
        a.rec.ET_NR = 0;
        a.rec.ID = id++;
        if (&p == &parts[2]) a.rec.ND = st::dayNumber(start.addMonths(20));
        if (!a.add()) return false;
    }
    // Employee 4's unpaid certificate of a year ago.
    b.clear();
    b.rec.TN = 4;
    b.rec.SER = QStringLiteral("NA");
    b.rec.NR = 123456;
    b.rec.TIPAS = 2;
    b.rec.PR_DATA = st::dayNumber(today.addYears(-1).addDays(-10));
    b.rec.PAB_DATA = st::dayNumber(today.addYears(-1).addDays(-3));
    if (!b.add()) return false;
    return tx.commit();
}

}  // namespace hr::sodra
