// A small company for the group-sheet tests: the tables the group sheets
// read, list 139 seeded, units and collectives with their heads, a company
// record whose options the tests switch, a few employees and the helpers
// that store schedules, absences and sheet rows.
#pragma once

#include "../dialogs/recorder.h"
#include "dialogs/mem.h"
#include "hr/calendar/sventes.h"
#include "hr/core/state.h"
#include "hr/schedules/codes.h"
#include "support/fixture.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/positions.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/worktime.h"

#include <gtest/gtest.h>

namespace group_test {

// Gives a test a small company in the store and short helpers that write rows straight into its
// tables. SetUp resets the shared state, opens or creates the tables through make, then seeds the
// work codes, units, collectives and holidays; TearDown resets the state again. The helpers share
// the one record buffer that ctx keeps for a table, so calling one replaces whatever the test had
// in that buffer. A table has to go through make before a helper uses it, as derived fixtures do
// for the tables they add.
inline int32_t day(int y, int m, int d) { return st::dayNumber(y, m, d); }
inline st::Decimal dec(const char* s) { return *st::Decimal::parse(QString::fromLatin1(s)); }

class Groups : public testing_support::OnBackend {
protected:
    void SetUp() override {
        // Both resets come before the base set-up and its skip check, so values left by an earlier
        // test cannot reach this one.
        app::resetState();
        hr::state() = hr::HrState();
        OnBackend::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before ctx is used.
        if (IsSkipped() || HasFatalFailure()) return;
        make<db::PAVAD>();
        make<db::ZM01D>();
        make<db::ZM01A>();
        make<db::DTGRAF>();
        make<db::DTGRAFA>();
        make<db::DTPERTR>();
        make<db::DGTABEL>();
        make<db::DGTABELA>();
        make<db::SVENTINES>();
        make<db::TAISEIL>();
        make<db::ATOST>();
        make<db::ATOIST>();
        make<db::BIULDAT>();
        make<db::KOM_DIRB>();
        make<db::KVALIF>();
        auto& z = make<db::ZIM14>();
        z.clear();
        z.rec.IP = QStringLiteral("UAB Bandymas");
        ASSERT_TRUE(z.add());
        int n = 0;
        const hr::WorkCode* codes = hr::workCodes(&n);
        // The codes and names come from hr::workCodes, so list 139 follows the program's own table
        // instead of a copy kept here.
        for (int i = 0; i < n; ++i) hr::ATN_PAVAD(*ctx, 139, codes[i].code, QString::fromUtf8(codes[i].name));
        ref(2, 10, "Gamyba", "Petraitis");
        ref(2, 20, "Sandėlis", "Jonaitienė");
        ref(9, 10, "Pamaina A", "Kazlauskas");
        ref(9, 20, "Pamaina B", "Žukauskas");
        // Code 7 is the one employee() writes to PAR.
        ref(33, 7, "Vairuotojas");
        // Holidays are filled for 2024 to 2026 only; a test that depends on them should keep its
        // dates in those years.
        hr::fillHolidays(*ctx, day(2024, 1, 1), day(2026, 12, 31));
    }
    void TearDown() override {
        OnBackend::TearDown();
        app::resetState();
        hr::state() = hr::HrState();
    }
    template <typename D>
    st::Tbl<D>& make() {
        auto& t = ctx->template table<D>();
        // A table that does not open is created and opened again. The second try is checked with
        // EXPECT because ASSERT cannot be used in a function that returns a value, so after a
        // failure the test runs on, marked as failed.
        if (!t.open()) {
            t.create();
            EXPECT_TRUE(t.open()) << t.label();
        }
        // Held open for the test: the windows' own uses do not close it.
        if (t.used() == 0) t.used() = 1;
        return t;
    }
    // Changes one position of STR_POZ in the first ZIM14 row, the one SetUp added, and writes the
    // row back, so options set earlier in the test stay.
    void option(int position, char value) {
        auto& z = ctx->table<db::ZIM14>();
        z.set(-1);
        ASSERT_TRUE(z.next());
        db::setPosition(z.rec.STR_POZ, position, QLatin1Char(value));
        ASSERT_TRUE(z.put());
    }
    // Adds a row and does not look for an existing one, so a second call with the same set and
    // kind does not edit the first.
    void rule(int set, int kind, const char* value) {
        auto& t = ctx->table<db::TAISEIL>();
        t.clear();
        t.rec.ID = uint8_t(set);
        t.rec.TIPAS = uint8_t(kind);
        t.rec.REIKSME = QString::fromLatin1(value);
        ASSERT_TRUE(t.add());
    }
    void ref(int list, int code, const char* name, const char* head = "") {
        testing_support::addRef(ctx->table<db::PAVAD>(), list, code, QString::fromUtf8(name), QString::fromUtf8(head));
    }
    // Returns the ZM01D buffer itself, not a copy: the next employee() call overwrites it. Copy
    // the record if it is needed later or is to be edited for rewriteCard.
    db::ZM01D_Rec& employee(int tn, const char* name, int unit, int collective) {
        auto& z = ctx->table<db::ZM01D>();
        z.clear();
        z.rec.TN = int16_t(tn);
        z.rec.PVT = QString::fromUtf8(name);
        z.rec.ST = int16_t(unit);
        z.rec.KKL = int16_t(collective);
        z.rec.PAR = 7;
        z.rec.ETATAS = st::Decimal(1);
        z.rec.DPDAT = day(2020, 1, 1);
        EXPECT_TRUE(z.add());
        return z.rec;
    }
    // Finds the stored card by TN, then replaces the whole record, so r must be a complete card
    // and its TN cannot be changed this way.
    void rewriteCard(const db::ZM01D_Rec& r) {
        auto& z = ctx->table<db::ZM01D>();
        z.clear();
        z.rec.TN = r.TN;
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
        z.rec = r;
        ASSERT_TRUE(z.put());
    }
    // A schedule whose every day has code 3 and `hours` (weekends 36 with
    // none); returns its record as stored.
    db::DTGRAF_Rec schedule(int32_t nr, int kind, int year, int month, int owner, const char* hours = "8.00", int position = 1,
                            const char* size = "0", std::function<void(db::DTGRAF_Rec&)> edit = {}) {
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
        // Only real days are filled. In June 2026 the 5th, a Friday, gets code 3 with the given
        // hours at index 4, the 6th gets 36 with 0 at index 5, and index 30 stays as clear() left
        // it.
        const int days = QDate(year, month, 1).daysInMonth();
        for (int d = 1; d <= days; ++d) {
            const int wd = QDate(year, month, d).dayOfWeek();
            const bool rest = wd >= 6;
            g.rec.ROD[size_t(d - 1)] = int16_t(rest ? 36 : 3);
            g.rec.VAL[size_t(d - 1)] = rest ? st::Decimal(0) : dec(hours);
        }
        // The edit runs after the defaults and before the add, so it can override any field, the
        // key fields included.
        if (edit) edit(g.rec);
        EXPECT_TRUE(g.add());
        return g.rec;
    }
    // Both ends lie in the one month given, and the caller supplies the number; it is not drawn
    // from ids.
    void sick(int tn, int y, int m, int from, int to, int kind, int nr) {
        auto& b = ctx->table<db::BIULDAT>();
        b.clear();
        b.rec.TN = int16_t(tn);
        b.rec.NR = nr;
        b.rec.PR_DATA = day(y, m, from);
        b.rec.PAB_DATA = day(y, m, to);
        b.rec.TIPAS = uint8_t(kind);
        ASSERT_TRUE(b.add());
    }
    void vacation(int tn, int y, int m, int from, int to, int type, int etNr = 9) {
        auto& a = ctx->table<db::ATOST>();
        a.clear();
        a.rec.TN = int16_t(tn);
        a.rec.APR = day(y, m, from);
        a.rec.APB = day(y, m, to);
        a.rec.TIPAS = int16_t(type);
        a.rec.ET_NR = uint8_t(etNr);
        // The counter is raised before use, so the first number is 1.
        a.rec.ID = ++ids;
        ASSERT_TRUE(a.add());
    }
    void trip(int tn, int y, int m, int from, int to) {
        auto& k = ctx->table<db::KOM_DIRB>();
        k.clear();
        k.rec.ID = ++ids;
        k.rec.TN = int16_t(tn);
        k.rec.NUO = day(y, m, from);
        k.rec.IKI = day(y, m, to);
        k.rec.ET_NR = 9;
        ASSERT_TRUE(k.add());
    }
    // A stored sheet row whose listed days have `hours` in slot 1 (code 3).
    void sheet(int32_t group, int y, int m, int tn, int position, std::initializer_list<int> days, const char* hours = "8.00") {
        auto& t = ctx->table<db::DGTABEL>();
        t.clear();
        t.rec.GRUPE = group;
        t.rec.METAI = int16_t(y);
        t.rec.MENUO = uint8_t(m);
        t.rec.TN = int16_t(tn);
        t.rec.ETAT_NR = uint8_t(position);
        t.rec.PVT = QStringLiteral("Darbuotojas %1").arg(tn);
        for (int d : days) {
            // Day d is at index d - 1 and slot 1 at index 0, so days must be 1 to 31. Days not
            // listed keep what clear() left.
            t.rec.ROD[size_t(d - 1)][0] = 3;
            t.rec.VAL[size_t(d - 1)][0] = dec(hours);
        }
        ASSERT_TRUE(t.add());
    }
    // The stored row of a group, month, member and post into the DGTABEL
    // buffer.
    bool readRow(int32_t group, int y, int m, int tn, int position = 1) {
        // The five fields set below make up the lookup by UNI_KEY; the result is false when no row
        // is found. Any unsaved edits in the buffer are lost.
        auto& t = ctx->table<db::DGTABEL>();
        t.clear();
        t.rec.GRUPE = group;
        t.rec.METAI = int16_t(y);
        t.rec.MENUO = uint8_t(m);
        t.rec.TN = int16_t(tn);
        t.rec.ETAT_NR = uint8_t(position);
        return t.get(db::DGTABEL::UNI_KEY);
    }
    testing_support::ScriptedSeam seam;
    testing_support::RecordingPresenter presenter;
    // Shared by vacation() and trip(), so no number repeats between the two tables within a test.
    int32_t ids = 0;
};

}  // namespace group_test
