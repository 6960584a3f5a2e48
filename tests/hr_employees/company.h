// A fixture company for the register's window tests: every table made, the
// reference lists the list and the card name codes from, and employees in
// every state the tabs tell apart.
#pragma once

#include "../dialogs/recorder.h"
#include "dialogs/mem.h"
#include "hr/core/new_data.h"
#include "hr/core/state.h"
#include "modal.h"
#include "support/fixture.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/staff.h"
#include "tables/suite.h"

#include <gtest/gtest.h>
#include <vector>

namespace emp_test {

inline int32_t day(int y, int m, int d) { return st::dayNumber(y, m, d); }

struct Employee {
    int tn;
    const char* name;
    int32_t hired, dismissed;
    int unused;
    const char* sd10;
    const char* pobudis;
    int unit;
};

// 1, 3 and 7 work; 2 is dismissed; 3 leaves in the future (shown in red);
// 4's card is not in use; 5 is not the company's; 6 is left out of every list.
inline const std::vector<Employee>& staff() {
    static const std::vector<Employee> s = {
        {1, "Adomaitis Jonas", day(2020, 3, 1), 0, 0, "0", "0", 1},
        {2, "Baranauskienė Ona", day(2019, 1, 1), day(2023, 1, 31), 0, "0", "0", 1},
        {3, "Celiešius Petras", day(2021, 5, 1), day(2099, 1, 1), 0, "0", "0", 2},
        {4, "Daukantas Tomas", day(2018, 1, 1), 0, 1, "0", "0", 1},
        {5, "Eidukas Rokas", day(2022, 1, 1), 0, 0, "1", "0", 1},
        {6, "Fominas Ivanas", day(2022, 1, 1), 0, 0, "0", "8", 1},
        {7, "Gintalas Kazys", day(2017, 6, 1), 0, 0, "0", "0", 2},
    };
    return s;
}

class Company : public ::testing::TestWithParam<st::Backend> {
protected:
    void SetUp() override {
        if (GetParam() == st::Backend::PostgreSQL && testing_support::pgConninfo().isEmpty())
            GTEST_SKIP() << "SUITE_TEST_PG not set";
        app::resetState();
        hr::state() = hr::HrState();
        app::state().SIANDIEN = day(2024, 6, 1);
        inst = std::make_unique<testing_support::Installation>(GetParam());
        ASSERT_TRUE(inst->ready());
        ctx = std::make_unique<st::Context>(inst->store());
        ASSERT_GT(hr::createTables(*ctx), 0);
        open<db::PAVAD>();
        open<db::ZM01D>();
        ref(2, 1, "Administracija");
        ref(2, 2, "Gamyba");
        ref(33, 1, "Direktorius");
        ref(33, 2, "Operatorius");
        ref(9, 1, "Pagrindinis");
        auto& z = ctx->table<db::ZM01D>();
        for (const Employee& e : staff()) {
            z.clear();
            z.rec.TN = int16_t(e.tn);
            z.rec.PVT = QString::fromUtf8(e.name);
            z.rec.DPDAT = e.hired;
            z.rec.ATDAT = e.dismissed;
            z.rec.NAUD_POZ = uint8_t(e.unused);
            z.rec.SD10 = e.sd10;
            z.rec.POBUDIS = e.pobudis;
            z.rec.ST = int16_t(e.unit);
            z.rec.PAR = 1;
            z.rec.KKL = 1;
            z.rec.ETATAS = st::Decimal(1);
            z.rec.L = "V";
            z.rec.MMK = "1";
            ASSERT_TRUE(z.add());
        }
        ctx->table<db::PAVAD>().close();
        ctx->table<db::ZM01D>().close();
    }
    void TearDown() override {
        ctx.reset();
        inst.reset();
        app::resetState();
        hr::state() = hr::HrState();
    }
    template <typename D>
    st::Tbl<D>& open() {
        auto& t = ctx->template table<D>();
        if (!t.isOpen()) {
            EXPECT_TRUE(t.open());
        }
        return t;
    }
    void ref(int list, int code, const char* name) {
        testing_support::addRef(open<db::PAVAD>(), list, code, QString::fromUtf8(name));
    }
    // The user "ona" of level 3 logged in, her rights flags "2" at the
    // given positions (1-based) and blank elsewhere.
    void logInWithRightsOfTwo(std::initializer_list<int> positions) {
        auto& v = open<db::VTEK>();
        v.clear();
        v.rec.VA = "ona";
        v.rec.ID = 9;
        QByteArray flags(255, ' ');
        for (int p : positions) flags[p - 1] = '2';
        std::memcpy(v.rec.MTEIS.data(), flags.constData(), 255);
        ASSERT_TRUE(v.add());
        app::mem().MVAR = QStringLiteral("ona");
        app::mem().MPOZ = 3;
        app::mem().userId = v.rec.ID;
    }
    // The rows of a table as stored, read on a context of their own.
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
    // The staff numbers of the rows of a table that carry `tn`.
    template <typename D>
    int rowsOf(int tn) {
        st::Context c(inst->store());
        auto& t = c.table<D>();
        if (!t.open()) return -1;
        int n = 0;
        t.set(-1);
        while (t.next())
            if (t.rec.TN == tn) ++n;
        return n;
    }
    db::ZM01D_Rec employee(int tn) {
        st::Context c(inst->store());
        auto& z = c.table<db::ZM01D>();
        EXPECT_TRUE(z.open());
        z.clear();
        z.rec.TN = int16_t(tn);
        if (!z.get(db::ZM01D::TN_KEY)) z.clear();
        return z.rec;
    }
    std::unique_ptr<testing_support::Installation> inst;
    std::unique_ptr<st::Context> ctx;
    testing_support::ScriptedSeam seam;
    testing_support::RecordingPresenter presenter;
};

}  // namespace emp_test
