// Rows of the waybill tables for the tests of the fuel by norms, the
// waybill numbers and the monthly write-off: vehicles with their norm
// history, fuel cards, drivers' months and their lines.
#pragma once

#include "../dialogs/recorder.h"
#include "support/fixture.h"
#include "tables/accounting.h"
#include "tables/fleet.h"
#include "tables/fleet_suite.h"
#include "tables/suite.h"

namespace testing_support {

// Fills the fleet tables one row at a time, so that a test states only the values it depends on.
// Each writing helper takes its table through the fixture's context, clears the record, sets the
// fields and asserts that the write succeeded; the two readers look a row up by key instead. A
// failed ASSERT leaves only the helper, so the test itself runs on unless it checks for fatal
// failures. Amounts are passed as text and must parse as decimals, since the result is
// dereferenced unchecked.
inline st::Decimal dec(const char* text) { return *st::Decimal::parse(QString::fromLatin1(text)); }

class WaybillRows : public OnBackend {
protected:
    void vehicle(int32_t inv, const char* group = "1", const char* make = "MAN", const char* plate = "ABC123") {
        auto& a = createOpen<db::AUT>(*ctx);
        a.clear();
        a.rec.INV = inv;
        a.rec.GR = QString::fromLatin1(group);
        // UTF-8 keeps letters outside ASCII whole; read as Latin-1, each of their bytes would
        // become a character of its own.
        a.rec.MAR = QString::fromUtf8(make);
        a.rec.VALN = QString::fromUtf8(plate);
        ASSERT_TRUE(a.add()) << inv;
    }
    // A vehicle's liquid-fuel card, for the starting fuel of gas lines.
    void liquidCard(int32_t inv, const char* account, int32_t nn, int16_t ma) {
        auto& a = createOpen<db::AUT>(*ctx);
        a.clear();
        a.rec.INV = inv;
        // The vehicle must have been added before. The card fields are set after this read, which
        // would otherwise overwrite them, and put() then rewrites the same row.
        ASSERT_TRUE(a.get(db::AUT::INV_KEY));
        a.rec.KMS_SSAD = QString::fromLatin1(account);
        a.rec.KMS_NN = nn;
        a.rec.KMS_MA = ma;
        ASSERT_TRUE(a.put());
    }
    // A norm row; `set` fills its norms.
    template <typename F>
    void norms(int32_t inv, QDate from, F set) {
        auto& n = createOpen<db::AUT_NORM>(*ctx);
        n.clear();
        n.rec.INV = inv;
        // Calls with different dates for one vehicle build its norm history.
        n.rec.GAL_PRAD = st::dayNumber(from);
        set(n.rec);
        ASSERT_TRUE(n.add()) << inv;
    }
    void card(const char* account, int32_t nn, int16_t ma, const char* lk, const char* ls, const char* isrk = "0",
              const char* isrs = "0") {
        auto& m = createOpen<db::MEDKOR>(*ctx);
        m.clear();
        m.rec.SSAD = QString::fromLatin1(account);
        m.rec.NN = nn;
        m.rec.MA = ma;
        m.rec.LK = dec(lk);
        m.rec.LS = dec(ls);
        m.rec.ISRK = dec(isrk);
        m.rec.ISRS = dec(isrs);
        ASSERT_TRUE(m.add()) << nn;
    }
    // Reads the card back by its key after the code under test has run. The record is returned by
    // value, so later use of the table's buffer does not alter it.
    db::MEDKOR_Rec cardNow(const char* account, int32_t nn, int16_t ma) {
        auto& m = createOpen<db::MEDKOR>(*ctx);
        m.clear();
        m.rec.SSAD = QString::fromLatin1(account);
        m.rec.NN = nn;
        m.rec.MA = ma;
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(m.get(db::MEDKOR::SSAD_KEY)) << nn;
        return m.rec;
    }
    void driver(int year, int month, int16_t tn, const char* name, int16_t st) {
        auto& a = createOpen<db::F44A>(*ctx);
        a.clear();
        a.rec.MT = int16_t(year);
        a.rec.M = uint8_t(month);
        a.rec.TN = tn;
        a.rec.PVT = QString::fromUtf8(name);
        a.rec.ST = st;
        ASSERT_TRUE(a.add()) << tn;
    }
    // A line of the driver on a day, its card, accounts and fuel; `set`
    // fills the rest.
    template <typename F>
    void line(int year, int month, int16_t tn, int16_t st, int day, int32_t nr, F set) {
        auto& b = createOpen<db::F44B>(*ctx);
        b.clear();
        b.rec.MT = int16_t(year);
        b.rec.M = uint8_t(month);
        b.rec.TN = tn;
        b.rec.ST = st;
        b.rec.D = uint8_t(day);
        b.rec.D1 = uint8_t(day);
        b.rec.NR = nr;
        // Defaults set before the callback runs, so a test can replace them, or a key field,
        // through `set`.
        b.rec.KNT = QStringLiteral("V");
        b.rec.KURO_TIPAS = QStringLiteral("S");
        set(b.rec);
        ASSERT_TRUE(b.add()) << tn << " " << nr;
    }
    void ref(int list, int code, const QString& name) {
        auto& p = createOpen<db::PAVAD>(*ctx);
        addRef(p, list, code, name);
    }
    QString refName(int list, int code) {
        auto& p = createOpen<db::PAVAD>(*ctx);
        p.clear();
        p.rec.ZNR = uint8_t(list);
        p.rec.KOD = int16_t(code);
        // The marker lets a comparison tell a missing entry from one with an empty name.
        if (!p.get(db::PAVAD::NR_KEY)) return QStringLiteral("<none>");
        return p.rec.PAV.str();
    }
};

}  // namespace testing_support
