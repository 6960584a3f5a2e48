// The contracts' fixture company: the register's employees with the lists
// the contract forms look codes and names up in, and rows added through a
// context of their own.
#pragma once

#include "company.h"
#include "tables/staff.h"
#include "ui/checkopen.h"

#include <memory>

namespace contracts_test {

using emp_test::day;

class Contracts : public emp_test::Company {
protected:
    void SetUp() override {
        emp_test::Company::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ref(37, 1, "Direktorius");
        ref(38, 1, "Jonaitis Jonas");
        ref(170, 1, "Pardavimai");
        ctx->table<db::PAVAD>().close();
    }
    template <typename D>
    void addRow(std::function<void(typename D::Rec&)> fill) {
        st::Context c(inst->store());
        auto& t = c.table<D>();
        ASSERT_TRUE(t.open());
        t.clear();
        fill(t.rec);
        ASSERT_TRUE(t.add()) << t.label();
    }
    template <typename D>
    std::vector<typename D::Rec> rows() {
        st::Context c(inst->store());
        auto& t = c.table<D>();
        std::vector<typename D::Rec> out;
        if (!t.open()) return out;
        t.set(0);
        while (t.next()) out.push_back(t.rec);
        return out;
    }
    // The card of an employee into the context's buffer, as the card holds it.
    void loadCard(int tn) {
        auto& z = ctx->table<db::ZM01D>();
        if (!cardUse) cardUse = std::make_unique<ui::TableUse>(z);
        z.clear();
        z.rec.TN = int16_t(tn);
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
        z.watch();
    }
    void TearDown() override {
        cardUse.reset();
        emp_test::Company::TearDown();
    }
    // The card holds its table open while its lists run.
    std::unique_ptr<ui::TableUse> cardUse;
    // The company record changed by `edit` (added when there is none).
    void editCompany(const std::function<void(db::ZIM14_Rec&)>& edit) {
        st::Context x(inst->store());
        auto& z = x.table<db::ZIM14>();
        ASSERT_TRUE(z.open());
        z.set(-1);
        const bool had = z.next();
        if (!had) z.clear();
        edit(z.rec);
        ASSERT_TRUE(had ? z.put() : z.add());
    }
    void setOption80(const char* c) {
        editCompany([c](db::ZIM14_Rec& z) { z.STR_POZ.data()[79] = c[0]; });
    }
};

}  // namespace contracts_test
