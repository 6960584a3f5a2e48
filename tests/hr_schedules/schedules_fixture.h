// A small company for the schedule tests: the tables the schedules read,
// list 139 seeded, units, collectives, objects, a few employees and the
// holidays of the years the tests use.
#pragma once

#include "../dialogs/recorder.h"
#include "dialogs/mem.h"
#include "hr/calendar/sventes.h"
#include "hr/core/state.h"
#include "hr/schedules/codes.h"
#include "support/fixture.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "tables/worktime.h"

#include <gtest/gtest.h>

namespace sched_test {

// Day numbers are plain integers, so the tests can store them straight in the date fields of the
// records.
inline int32_t day(int y, int m, int d) { return st::dayNumber(y, m, d); }
// The text has to be a valid number, since the parsed value is taken directly. Clock times and
// hours are written as hours.minutes: "7.45" is seven hours and 45 minutes.
inline st::Decimal dec(const char* s) { return *st::Decimal::parse(QString::fromLatin1(s)); }

// The tests derive from this fixture and run once per backend. SetUp clears the global state, lets
// the base prepare the store and `ctx`, creates the tables and then seeds them; the helpers below
// add further rows through the same `ctx`.
class Schedules : public testing_support::OnBackend {
protected:
    void SetUp() override {
        app::resetState();
        hr::state() = hr::HrState();
        OnBackend::SetUp();
        // A skip or fatal failure in the base ends only the base's SetUp, so it has to be checked
        // here before `ctx` is used.
        if (IsSkipped() || HasFatalFailure()) return;
        make<db::PAVAD>();
        make<db::ZM01D>();
        make<db::ZM01A>();
        make<db::DTGRAF>();
        make<db::DTGRAFA>();
        make<db::DTPERTR>();
        make<db::DTABEL>();
        make<db::SVENTINES>();
        make<db::TAISEIL>();
        make<db::ZIM14>();
        int n = 0;
        const hr::WorkCode* codes = hr::workCodes(&n);
        // The codes come from the program's own table, so list 139 follows `workCodes()` without a
        // second copy to maintain.
        for (int i = 0; i < n; ++i) hr::ATN_PAVAD(*ctx, 139, codes[i].code, QString::fromUtf8(codes[i].name));
        ref(2, 1, "Administracija");
        ref(2, 5, "Petrašiūnų skyrius");
        ref(2, 6, "Skyrius Petrašiūnuose");
        ref(9, 1, "Pagrindinis");
        ref(9, 2, "Pamaina");
        ref(153, 1, "Sandėlis");
        employee(1, "Adomaitis Jonas", 5, 1);
        employee(2, "Baranauskienė Ona", 6, 2);
        employee(3, "Celiešius Petras", 1, 1, "0.500");
        hr::fillHolidays(*ctx, day(2010, 1, 1), day(2026, 12, 31));
    }
    // The base is taken down first, then the globals go back to defaults, so that what a test left
    // in them does not reach the next one.
    void TearDown() override {
        OnBackend::TearDown();
        app::resetState();
        hr::state() = hr::HrState();
    }
    template <typename D>
    st::Tbl<D>& make() {
        // A table that already opens is kept with its rows; otherwise it is created and opened
        // again. The table is left open for the helpers.
        auto& t = ctx->template table<D>();
        if (!t.open()) {
            t.create();
            EXPECT_TRUE(t.open()) << t.label();
        }
        return t;
    }
    void ref(int list, int code, const char* name) {
        testing_support::addRef(ctx->table<db::PAVAD>(), list, code, QString::fromUtf8(name));
    }
    void employee(int tn, const char* name, int unit, int collective, const char* size2 = "0") {
        auto& z = ctx->table<db::ZM01D>();
        // Clearing first keeps fields of the previously added employee, such as a second position,
        // out of this row. A failed add ends only this helper, not the calling test.
        z.clear();
        z.rec.TN = int16_t(tn);
        z.rec.PVT = QString::fromUtf8(name);
        z.rec.ST = int16_t(unit);
        z.rec.KKL = int16_t(collective);
        z.rec.ETATAS = st::Decimal(1);
        z.rec.ETATAS2 = dec(size2);
        z.rec.DPDAT = day(2010, 1, 1);
        ASSERT_TRUE(z.add());
    }
    // A stored schedule; returns its number.
    int32_t schedule(int32_t nr, int kind, int year, int month, int owner, int position = 1, const char* size = "0") {
        // Without the clear, days filled in for an earlier schedule would be stored again under
        // the new number.
        auto& g = ctx->table<db::DTGRAF>();
        g.clear();
        g.rec.NR = nr;
        g.rec.POZ = uint8_t(kind);
        g.rec.METAI = int16_t(year);
        g.rec.MENUO = uint8_t(month);
        g.rec.NN = int16_t(owner);
        g.rec.ETAT_NR = uint8_t(position);
        g.rec.ETATAS = dec(size);
        g.rec.DST = 5;
        g.rec.D_NR = QString::number(nr);
        EXPECT_TRUE(g.add());
        return nr;
    }
    void pause(int32_t nr, int dayOfMonth, const char* from, const char* to) {
        auto& b = ctx->table<db::DTPERTR>();
        b.clear();
        b.rec.GRAF_NR = nr;
        // Days count from 1 here, unlike the day arrays of a schedule, which start at 0.
        b.rec.DIENA = uint8_t(dayOfMonth);
        b.rec.PERTR_PR = dec(from);
        b.rec.PERTR_PAB = dec(to);
        ASSERT_TRUE(b.add());
    }
    void rule(int set, int kind, const char* value) {
        auto& t = ctx->table<db::TAISEIL>();
        t.clear();
        // The set number is what `GLO_TAISRINK` selects; the value is text, even when it is a unit
        // number.
        t.rec.ID = uint8_t(set);
        t.rec.TIPAS = uint8_t(kind);
        t.rec.REIKSME = QString::fromLatin1(value);
        ASSERT_TRUE(t.add());
    }
    testing_support::ScriptedSeam seam;
    testing_support::RecordingPresenter presenter;
};

}  // namespace sched_test
