// The employees the list benchmarks run over: every declared table made,
// then `rows` employees, one in five dismissed, written in slices of one
// transaction each.
#pragma once

#include "storage/context.h"
#include "tables/employees.h"
#include "tables/suite.h"

#include <QString>

inline void createAllTables(st::Context& ctx) {
    for (const st::TableDecl* d : st::dictionary()) {
        if (d->aliasOf || !*d->fileName || QString::fromLatin1(d->fileName).startsWith(QLatin1String("c:"), Qt::CaseInsensitive))
            continue;
        ctx.table(*d)->create();
    }
}

inline void addEmployees(st::Context& ctx, int rows) {
    auto& z = ctx.table<db::ZM01D>();
    z.open();
    for (int i = 1; i <= rows;) {
        ctx.begin(30, {&z});
        for (int n = 0; n < 5000 && i <= rows; ++n, ++i) {
            z.clear();
            z.rec.TN = int16_t(i);
            z.rec.PVT = QStringLiteral("Pavardenis %1 Vardenis").arg(i, 5, 10, QLatin1Char('0'));
            z.rec.SD10 = "0";
            z.rec.L = "V";  // the card refuses its OK without a sex
            z.rec.POBUDIS = "0";
            z.rec.ST = int16_t(i % 20);
            z.rec.PAR = int16_t(i % 7);
            z.rec.DPDAT = st::dayNumber(2015, 1, 1);
            if (i % 5 == 0) z.rec.ATDAT = st::dayNumber(2020, 6, 30);
            z.add();
        }
        ctx.commit();
    }
    z.close();
}
