// A reference-list table filled for the browse and form tests: list 7 holds
// `count` entries with codes 1..count and names "Vardas 001"..., lists 6 and
// 8 a few entries each (so the view must stop at its list's edges), one
// entry of list 7 is marked as no longer used.
#pragma once

#include "support/fixture.h"
#include "tables/suite.h"

#include <QString>

namespace forms_test {

inline QString nameOf(int code) { return QStringLiteral("Vardas %1").arg(code, 3, 10, QLatin1Char('0')); }

inline bool addEntry(st::Table& t, int list, int code, const QString& name, int unused = 0) {
    auto& r = *reinterpret_cast<db::PAVAD_Rec*>(t.buffer());
    t.clear();
    r.ZNR = uint8_t(list);
    r.KOD = int16_t(code);
    r.PAV = name;
    r.ZNR_KOD_NEN = uint8_t(unused);
    return t.add();
}

// Creates PAVAD in the context and fills it.
inline void fillPavad(st::Context& ctx, int count, int unusedCode = 0) {
    auto& t = ctx.table<db::PAVAD>();
    ASSERT_TRUE(t.create());
    ASSERT_TRUE(t.open());
    for (int c = 1; c <= 3; ++c) ASSERT_TRUE(addEntry(t, 6, c, QStringLiteral("Šešta %1").arg(c)));
    for (int c = 1; c <= 3; ++c) ASSERT_TRUE(addEntry(t, 8, c, QStringLiteral("Aštunta %1").arg(c)));
    for (int c = 1; c <= count; ++c) ASSERT_TRUE(addEntry(t, 7, c, nameOf(c), c == unusedCode ? 1 : 0));
}

inline db::PAVAD_Rec& rec(st::Table& t) { return *reinterpret_cast<db::PAVAD_Rec*>(t.buffer()); }

}  // namespace forms_test
