// The trip lines the trips' tests store.
#pragma once

#include "tables/staff.h"

#include <gtest/gtest.h>

namespace trips_test {

// A line of order `id`: its employee, dates, destination and purpose.
inline void addLine(st::Tbl<db::KOM_DIRB>& b, int32_t id, int tn, int32_t from, int32_t to, const char* where = "",
                    const char* why = "") {
    b.clear();
    b.rec.ID = id;
    b.rec.TN = int16_t(tn);
    b.rec.NUO = from;
    b.rec.IKI = to;
    b.rec.TIKSLAS_A = QString::fromUtf8(where);
    b.rec.TIKSLAS_B = QString::fromUtf8(why);
    ASSERT_TRUE(b.add());
}

}  // namespace trips_test
