// The demo company, as a new data folder gets it, once per backend: every
// table made and the demo rows written, with the program's state fresh
// before and after.
#pragma once

#include "dialogs/mem.h"
#include "hr/core/new_data.h"
#include "support/fixture.h"

namespace testing_support {

class OnDemo : public OnBackend {
protected:
    void SetUp() override {
        app::resetState();
        OnBackend::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_GT(hr::createTables(*ctx), 0);
        ASSERT_TRUE(hr::writeDemo(*ctx));
    }
    void TearDown() override {
        OnBackend::TearDown();
        app::resetState();
    }
};

}  // namespace testing_support
