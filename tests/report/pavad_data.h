// Reference-list rows for the print tests.
#pragma once

#include "storage/context.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

namespace report_test {

// Adds one row through the shared record buffer of the table, which must be open. Clearing first
// keeps values of the previous row out. znr has to fit 8 bits and kod 16; false means the add was
// refused.
inline bool addEntry(st::Context& ctx, int znr, int kod, const QString& pav, const QString& str2 = {}, const QString& str1 = {}) {
    auto& t = ctx.table<db::PAVAD>();
    t.clear();
    t.rec.ZNR = uint8_t(znr);
    t.rec.KOD = int16_t(kod);
    t.rec.PAV = pav;
    t.rec.STR2 = str2;
    t.rec.STR1 = str1;
    return t.add();
}

// List 9 with five collectives, list 33 with two positions, list 2 empty.
inline bool fillLists(st::Context& ctx) {
    auto& t = ctx.table<db::PAVAD>();
    if (!ui::CHECKOPEN(t, 1)) return false;
    // The codes of list 9 go in as 3, 1, 2, 5, 4, so the order of adding differs from the order of
    // codes. The chain stops at the first refused row, but the table is closed in either case.
    bool ok = addEntry(ctx, 9, 3, QStringLiteral("Vairuotojai"), QStringLiteral("GR1")) &&
              addEntry(ctx, 9, 1, QStringLiteral("Administracija"), QStringLiteral("gr2")) &&
              addEntry(ctx, 9, 2, QStringLiteral("Buhalterija"), QStringLiteral("GR1")) &&
              addEntry(ctx, 9, 5, QStringLiteral("Sandėlis; iškrovimas"), QString()) &&
              addEntry(ctx, 9, 4, QStringLiteral("Šaltkalviai"), QStringLiteral("GR2")) &&
              addEntry(ctx, 33, 2, QStringLiteral("Vadovas"), {},
                       QStringLiteral("Uždarosios akcinės bendrovės generalinis direktorius")) &&
              addEntry(ctx, 33, 1, QStringLiteral("Buhalteris"), {}, QStringLiteral("Vyriausiasis buhalteris")) &&
              addEntry(ctx, 10, 1, QStringLiteral("Kitas sąrašas"));
    t.close();
    return ok;
}

}  // namespace report_test
