// A throwaway data folder on either backend with a window context, and
// helpers to make a table in a given layout at a given data file.
#pragma once

#include "support/fixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace conv_test {

class Folder : public ::testing::TestWithParam<st::Backend> {
protected:
    void SetUp() override {
        if (GetParam() == st::Backend::PostgreSQL && testing_support::pgConninfo().isEmpty())
            GTEST_SKIP() << "no PostgreSQL server (SUITE_TEST_PG)";
        inst = std::make_unique<testing_support::Installation>(GetParam());
        ASSERT_TRUE(inst->ready());
        ctx = std::make_unique<st::Context>(inst->store());
        seam = std::make_unique<testing_support::ScriptedSeam>();
    }
    void TearDown() override {
        seam.reset();
        ctx.reset();
        inst.reset();
    }
    // The context's instance of a table, created empty when missing.
    template <typename D>
    st::Tbl<D>& made() {
        auto& t = ctx->table<D>();
        if (!t.isOpen() && !t.open()) {
            EXPECT_TRUE(t.create()) << D::decl().label;
            EXPECT_TRUE(t.open()) << D::decl().label;
        }
        return t;
    }
    std::unique_ptr<testing_support::Installation> inst;
    std::unique_ptr<st::Context> ctx;
    std::unique_ptr<testing_support::ScriptedSeam> seam;
};

// An instance of declaration D of its own, under the file name `file`.
template <typename D>
struct Own {
    Own(st::Context& ctx, const QString& file) : state(D::decl()), t(ctx, &state) { t.setName(file); }
    ~Own() { t.close(); }
    st::TableState state;
    st::Tbl<D> t;
};

// Spoils the stored image of one record (the one `t` has just read), as a
// damaged file would: reading it fails.
inline bool spoil(st::Table& t) {
    st::ErrorState e;
    st::Connection* c = t.context().connection(t.state().loc.kind);
    return c && c->exec("UPDATE " + st::quoteIdent(t.state().loc.table) + " SET _img=? WHERE _id=?",
                        {st::SqlVal::of(QByteArray("x")), st::SqlVal::of(t.position())}, nullptr, e);
}

inline std::string label(const ::testing::TestParamInfo<st::Backend>& i) { return testing_support::backendName(i); }

}  // namespace conv_test
