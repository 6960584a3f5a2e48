// A user logged in whose rights hold "1" at one position (and "0" at the
// others of the first hundred), for the tests of what that position closes.
#pragma once

#include "dialogs/mem.h"
#include "storage/context.h"
#include "tables/suite.h"

#include <cstring>
#include <gtest/gtest.h>

namespace testing_support {

inline void logInWithout(st::Context& ctx, int position) {
    auto& v = ctx.table<db::VTEK>();
    ASSERT_TRUE(v.create());
    if (!v.isOpen()) {
        ASSERT_TRUE(v.open());
    }
    std::memset(v.rec.MTEIS.data(), '0', 100);
    v.rec.MTEIS.data()[position - 1] = '1';
    app::mem().GLO_VID = 5;
    app::mem().MVAR = QStringLiteral("jonas");
}

}  // namespace testing_support
