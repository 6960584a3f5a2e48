// A user logged in whose rights hold "1" at one position (and "0" at the
// others of the first hundred), and a pair of users one of whom holds it,
// for the tests of what that position closes.
#pragma once

#include "dialogs/mem.h"
#include "storage/context.h"
#include "tables/suite.h"

#include <QByteArray>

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

// Users 1 ("ona", no right) and 2 ("jonas", "1" at `position` of 255, "0"
// at the others).
inline void addUsers(st::Tbl<db::VTEK>& v, int position) {
    for (int id : {1, 2}) {
        v.clear();
        v.rec.ID = id;
        v.rec.VA = id == 1 ? "ona" : "jonas";
        QByteArray flags(255, '0');
        if (id == 2) flags[position - 1] = '1';
        std::memcpy(v.rec.MTEIS.data(), flags.constData(), 255);
        ASSERT_TRUE(v.add());
    }
}

}  // namespace testing_support
