// What the staff records' window tests share: the tables held open across
// the windows (which open and close them by their use), the rows as stored
// and typing into a form's field.
#pragma once

#include "company.h"
#include "forms/form.h"
#include "support/window_lookup.h"
#include "ui/checkopen.h"

#include <memory>
#include <vector>

namespace staff_test {

class StaffWindows : public emp_test::Company {
protected:
    // Holds the tables open until the test ends.
    void hold(const std::vector<st::Table*>& tables) {
        uses = std::make_unique<ui::TableUses>(tables);
        ASSERT_TRUE(uses->ok());
    }
    void TearDown() override {
        uses.reset();
        emp_test::Company::TearDown();
    }
    std::unique_ptr<ui::TableUses> uses;
    // The rows of the table as stored, read on a context of their own.
    template <typename D>
    std::vector<typename D::Rec> rows() {
        st::Context c(inst->store());
        auto& t = c.table<D>();
        std::vector<typename D::Rec> out;
        EXPECT_TRUE(t.open());
        t.set(-1);
        while (t.next()) out.push_back(t.rec);
        return out;
    }
    static void type(fm::FormWindow* f, const char* name, const QString& text) {
        EXPECT_TRUE(window_test::typeInto(f, QString::fromLatin1(name), text)) << name << " " << text.toStdString();
    }
};

}  // namespace staff_test
