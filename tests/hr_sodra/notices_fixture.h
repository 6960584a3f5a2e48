// The notices' tables on either backend, made empty for a test, and the
// running state fresh before and after it.
#pragma once

#include "dialogs/mem.h"
#include "hr/core/state.h"
#include "support/fixture.h"

namespace testing_support {

template <typename D>
st::Tbl<D>& made(st::Context& ctx) {
    auto& t = ctx.table<D>();
    if (!t.isOpen()) {
        EXPECT_TRUE(t.create()) << t.label();
        EXPECT_TRUE(t.open()) << t.label();
    }
    return t;
}

class OnNotices : public OnBackend {
protected:
    void SetUp() override {
        app::resetState();
        hr::state() = hr::HrState();
        OnBackend::SetUp();
    }
    void TearDown() override {
        OnBackend::TearDown();
        app::resetState();
        hr::state() = hr::HrState();
    }
};

}  // namespace testing_support
