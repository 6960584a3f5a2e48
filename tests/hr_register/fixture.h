// The register's fixture company with what the card's lists read: a public
// holiday, vacations, contracts, orders and the payroll settings row.
#pragma once

#include "company.h"
#include "tables/absence.h"
#include "tables/worktime.h"

namespace reg_test {

using emp_test::day;

class Register : public emp_test::Company {
protected:
    void SetUp() override {
        emp_test::Company::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        auto& s = open<db::SVENTINES>();
        s.clear();
        s.rec.DATA = day(2024, 7, 6);
        s.rec.PAV = QStringLiteral("Valstybės diena");
        ASSERT_TRUE(s.add());
        s.close();
        // The payroll program's period: 2024-05, its flag set.
        ref(13, 1, "2024 05 1");
        ctx->table<db::PAVAD>().close();
    }
    // The card's lists go before the context they run on.
    void TearDown() override {
        delete card;
        card = nullptr;
        emp_test::Company::TearDown();
    }
    template <typename D>
    void addRow(std::function<void(typename D::Rec&)> fill) {
        auto& t = open<D>();
        t.clear();
        fill(t.rec);
        ASSERT_TRUE(t.add()) << t.label();
        t.close();
    }
    QWidget* card = new QWidget;
};

}  // namespace reg_test
