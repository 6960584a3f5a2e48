// A throwaway installation with one window context, scripted warning
// answers and a recorder for the shared message windows.
#pragma once

#include "../dialogs/recorder.h"
#include "../forms/modal.h"
#include "dialogs/mem.h"
#include "forms/form_core.h"
#include "support/fixture.h"

#include <QTableWidget>

#include <gtest/gtest.h>
#include <memory>

namespace lists_test {

// Gives each test a fresh installation on the backend named by its parameter, with a context over
// its store. SetUp builds the installation, then the context, then resets process-wide state that
// an earlier test could have left behind. Tests work through ctx and table, and call other to see
// what has reached the store.
class ListsTest : public ::testing::TestWithParam<st::Backend> {
protected:
    void SetUp() override {
        // The skip returns from this SetUp alone and leaves inst and ctx null.
        if (GetParam() == st::Backend::PostgreSQL && testing_support::pgConninfo().isEmpty())
            GTEST_SKIP() << "no PostgreSQL server (SUITE_TEST_PG)";
        inst = std::make_unique<testing_support::Installation>(GetParam());
        ASSERT_TRUE(inst->ready());
        ctx = std::make_unique<st::Context>(inst->store());
        app::resetState();
        fm::clearHistoryCopies();
    }
    void TearDown() override {
        // The context goes first because it was built on the installation's store.
        ctx.reset();
        inst.reset();
    }
    template <typename D>
    st::Tbl<D>& table() {
        return testing_support::createOpen<D>(*ctx);
    }
    // Another workstation's look at the stored data.
    std::unique_ptr<st::Context> other() { return std::make_unique<st::Context>(inst->store()); }

    std::unique_ptr<testing_support::Installation> inst;
    std::unique_ptr<st::Context> ctx;
    testing_support::ScriptedSeam seam;
    testing_support::RecordingPresenter shown;
};

inline QString cell(QTableWidget* list, int row, int col) {
    auto* it = list->item(row, col);
    return it ? it->text() : QString();
}

}  // namespace lists_test
