// Rows the fuel control's tests make: vehicles with their two fuel cards,
// the cards' balances and movements, responsible employees, purchase
// receipts, waybill lines and their drivers' months.
#pragma once

#include "../dialogs/recorder.h"
#include "support/fixture.h"
#include "tables/accounting.h"
#include "tables/fleet.h"
#include "tables/fleet_suite.h"

#include <QString>

namespace fuel_test {

using testing_support::createOpen;

inline st::Decimal dec(const char* text) { return *st::Decimal::parse(QString::fromLatin1(text)); }

class FuelControlRows : public testing_support::OnBackend {
protected:
    struct Line {
        int16_t year;
        uint8_t month;
        int32_t inv;
        uint8_t d, d1;
        const char* kind;  // "S" or "D"
        const char* fuel;  // B44:KURAS or B44:KURAS_D by the kind
        int16_t tn = 100;
        int32_t km = 0;
        int16_t cardEmployee = 7;  // the card written on the line
        const char* cardAccount = "2011";
        int32_t cardNumber = 501;
        int16_t trips = 0;
        const char* normType = "";
        const char* route = "";
    };

    void vehicle(int32_t inv, const char* make, const char* plate, int16_t tankS, int16_t tankD, int16_t cardEmployee = 7,
                 const char* accountS = "2011", int32_t numberS = 501, const char* accountD = "2012", int32_t numberD = 502) {
        auto& a = createOpen<db::AUT>(*ctx);
        a.clear();
        a.rec.INV = inv;
        a.rec.MAR = QString::fromLatin1(make);
        a.rec.VALN = QString::fromLatin1(plate);
        a.rec.BAK_S = tankS;
        a.rec.BAK_D = tankD;
        a.rec.KMS_SSAD = QString::fromLatin1(accountS);
        a.rec.KMS_NN = numberS;
        a.rec.KMS_MA = cardEmployee;
        a.rec.KMD_SSAD = QString::fromLatin1(accountD);
        a.rec.KMD_NN = numberD;
        a.rec.KMD_MA = cardEmployee;
        ASSERT_TRUE(a.add()) << inv;
    }
    void card(const char* account, int32_t number, int16_t employee, const char* balance) {
        auto& k = createOpen<db::MEDKOR>(*ctx);
        k.clear();
        k.rec.SSAD = QString::fromLatin1(account);
        k.rec.NN = number;
        k.rec.MA = employee;
        k.rec.LK = dec(balance);
        ASSERT_TRUE(k.add()) << account << number;
    }
    void movement(const char* account, int32_t number, int16_t employee, int32_t date, uint8_t direction, const char* quantity,
                  int32_t dn) {
        auto& m = createOpen<db::MEDDOK>(*ctx);
        m.clear();
        m.rec.SSAD = QString::fromLatin1(account);
        m.rec.NN = number;
        m.rec.MA = employee;
        m.rec.DATA = date;
        m.rec.DN = dn;
        m.rec.PI = direction;
        m.rec.K = dec(quantity);
        ASSERT_TRUE(m.add()) << dn;
    }
    void holder(int32_t inv, int32_t employee) {
        auto& t = createOpen<db::MAT_AUT>(*ctx);
        t.clear();
        t.rec.AUT = inv;
        t.rec.MAT = employee;
        ASSERT_TRUE(t.add()) << inv;
    }
    void material(int32_t nn, const char* kind, const char* name = "") {
        auto& m = createOpen<db::ZM15M>(*ctx);
        m.clear();
        m.rec.NN = nn;
        m.rec.VK = QString::fromLatin1(kind);
        m.rec.VP = QString::fromUtf8(name);
        ASSERT_TRUE(m.add()) << nn;
    }
    void receipt(int32_t date, int32_t dn, int16_t employee, int32_t nn, const char* quantity, int16_t kind = 865) {
        auto& b = createOpen<db::F18B>(*ctx);
        b.clear();
        b.rec.DOKNR = kind;
        b.rec.DATA = date;
        b.rec.DN = dn;
        b.rec.EIL_NR = 1;
        b.rec.G = employee;
        b.rec.NN = nn;
        b.rec.KIEKIS = dec(quantity);
        ASSERT_TRUE(b.add()) << dn;
    }
    void line(const Line& l) {
        auto& b = createOpen<db::F44B>(*ctx);
        b.clear();
        b.rec.MT = l.year;
        b.rec.M = l.month;
        b.rec.INV = l.inv;
        b.rec.D = l.d;
        b.rec.D1 = l.d1;
        b.rec.NR = ++lineNumber_;
        b.rec.TN = l.tn;
        b.rec.AR = l.km;
        b.rec.KURO_TIPAS = QString::fromLatin1(l.kind);
        if (QLatin1String(l.kind) == QLatin1String("S")) b.rec.KURAS = dec(l.fuel);
        else b.rec.KURAS_D = dec(l.fuel);
        b.rec.OK1 = l.cardEmployee;
        b.rec.SSAD1 = QString::fromLatin1(l.cardAccount);
        b.rec.KURO_NN = l.cardNumber;
        b.rec.RS = l.trips;
        b.rec.KNT = QString::fromLatin1(l.normType);
        b.rec.MARSRUT = QString::fromUtf8(l.route);
        ASSERT_TRUE(b.add()) << l.inv << "/" << int(l.d);
    }
    void startingNorm(int32_t inv, int32_t from, const char* summer) {
        auto& n = createOpen<db::AUT_NORM>(*ctx);
        n.clear();
        n.rec.INV = inv;
        n.rec.GAL_PRAD = from;
        n.rec.KN_UZ_V = dec(summer);
        ASSERT_TRUE(n.add()) << inv;
    }
    void driverMonth(int16_t year, uint8_t month, int16_t tn, const char* name) {
        auto& a = createOpen<db::F44A>(*ctx);
        a.clear();
        a.rec.MT = year;
        a.rec.M = month;
        a.rec.TN = tn;
        a.rec.PVT = QString::fromUtf8(name);
        ASSERT_TRUE(a.add()) << tn;
    }

    // Vehicle 10 through March 2024: the month's card balances, receipts
    // of its holder (employee 7) and waybill lines, with every kind of row
    // and mark; vehicles 11 to 14 beside it for the general control.
    void march() {
        const auto mar = [](int d) { return st::dayNumber(2024, 3, d); };
        material(1, "KURAS_S", "Dyzelinas");
        material(2, "kuras_d", "Dujos");
        material(3, "TEPALAI", "Tepalai");
        vehicle(10, "VW", "ABC123", 60, 20);
        card("2011", 501, 7, "30.000");
        movement("2011", 501, 7, mar(1) - 1, 0, "9.000", 1);                 // before the month: stays
        movement("2011", 501, 7, mar(10), 1, "5.000", 2);                    // issued in the month: added back
        movement("2011", 501, 7, mar(12), 0, "8.000", 3);                    // received in the month: taken off
        movement("2011", 501, 7, st::dayNumber(2024, 4, 2), 0, "2.000", 4);  // after the month: taken off too
        card("2012", 502, 7, "4.000");
        holder(10, 7);
        receipt(mar(5), 1, 7, 1, "20.000");
        receipt(mar(7), 2, 7, 1, "12.345");
        receipt(mar(6), 3, 7, 3, "50.000");      // not fuel
        receipt(mar(6), 4, 8, 1, "50.000");      // another employee's
        receipt(mar(6), 5, 7, 1, "50.000", 87);  // not a purchase
        receipt(mar(20), 6, 7, 2, "30.000");
        receipt(mar(31), 7, 7, 1, "38.640");
        receipt(st::dayNumber(2024, 4, 1), 8, 7, 1, "90.000");  // the next month
        line({2024, 3, 10, 3, 7, "S", "30.000", 100, 120, 7, "2011", 501, 0, "", "Vilnius-Kaunas"});
        line({2024, 3, 10, 10, 0, "S", "5.000", 101, 40, 8});                       // another card
        line({2024, 3, 10, 14, 0, "D", "3.000", 100, 30, 7, "2012", 502, 2, "V"});  // before its norms
        line({2024, 3, 10, 15, 0, "D", "2.000", 100, 20, 7, "2099", 502, 2, "V"});  // another card
        line({2024, 4, 10, 1, 0, "S", "99.000"});                                   // the next month
        startingNorm(10, mar(15), "0.25");
        driverMonth(2024, 3, 100, "Jonaitis Jonas");
        driverMonth(2024, 3, 100, "Petraitis Petras");  // the same number again: the first header wins
        driverMonth(2024, 3, 101, "Antanaitis Antanas");

        // 11 stays in range; 12 starts above its tank and fails on every
        // row; 13 has gas of a tank of 0; 14 starts below zero but has no
        // line in the month.
        vehicle(11, "Audi", "AAA111", 50, 0, 11, "2011", 511, "2012", 512);
        card("2011", 511, 11, "40.000");
        line({2024, 3, 11, 3, 0, "S", "10.000", 100, 10, 11, "2011", 511});
        vehicle(12, "Audi", "BBB222", 50, 0, 12, "2011", 521, "2012", 522);
        card("2011", 521, 12, "100.000");
        line({2024, 3, 12, 3, 0, "S", "1.000", 100, 10, 12, "2011", 521});
        line({2024, 3, 12, 4, 0, "S", "1.000", 100, 10, 12, "2011", 521});
        vehicle(13, "Opel", "CCC333", 50, 0, 13, "2011", 531, "2012", 532);
        card("2012", 532, 13, "0.500");
        line({2024, 3, 13, 3, 0, "S", "0.000", 100, 10, 13, "2011", 531});
        vehicle(14, "Fiat", "DDD444", 50, 0, 14, "2011", 541, "2012", 542);
        card("2011", 541, 14, "-5.000");
        line({2024, 2, 14, 3, 0, "S", "1.000", 100, 10, 14, "2011", 541});
    }

private:
    int32_t lineNumber_ = 0;
};

}  // namespace fuel_test
