// The fuel control on both backends: a vehicle's month row by row (opening
// balances rolled back from the cards, its holder's receipts, its waybill
// lines with their marks, the order within a day), the vehicles the general
// control lists, December to its last day; and the tank checks' bounds.
#include "fleet/fuel/fuel_control.h"
#include "fuel_control_fixture.h"

#include <string>
#include <vector>

using namespace testing_support;
using namespace fuel_test;

namespace {

std::vector<std::string> shown(const std::vector<fleet::FuelControlRow>& rows) {
    std::vector<std::string> v;
    for (const fleet::FuelControlRow& r : rows)
        v.push_back(
            QStringLiteral("%1 %2|%3|%4|%5|-%6 -%7 +%8 +%9|")
                .arg(r.day, 2, 10, QLatin1Char('0'))
                .arg(r.days, r.driverName, r.route)
                .arg(r.km)
                .arg(r.usedS.toString(2), r.usedD.toString(2), r.receivedS.toString(2), r.receivedD.toString(2))
                .append(
                    QStringLiteral("%1%2 %3%4|%5").arg(r.balanceS.toString(2), r.markS, r.balanceD.toString(2), r.markD, r.note))
                .toStdString());
    return v;
}

class FuelControl : public FuelControlRows {};

TEST_P(FuelControl, BalancesAVehiclesMonthRowByRow) {
    march();
    const fleet::FuelControlData d = fleet::readFuelControl(*ctx, 2024, 3, 10, true);
    const std::vector<std::string> want = {
        "01 01|||0|-0.00 -0.00 +0.00 +0.00|25.00 4.00|Pradinis likutis",
        "05 05|||0|-0.00 -0.00 +20.00 +0.00|45.00 4.00|Užpilta kuro - 20.000",
        "07 07|||0|-0.00 -0.00 +12.35 +0.00|57.35 4.00|Užpilta kuro - 12.345",
        "07 03-07|Jonaitis Jonas|Vilnius-Kaunas|120|-30.00 -0.00 +0.00 +0.00|27.35 4.00|",
        "10 10|Antanaitis Antanas||40|-5.00 -0.00 +0.00 +0.00|22.35K 4.00|",
        "14 14|Jonaitis Jonas||30|-0.00 -3.00 +0.00 +0.00|22.35 1.00|",
        "15 15|Jonaitis Jonas||20|-0.50 -2.00 +0.00 +0.00|21.85 -1.00KB0|",
        "20 20|||0|-0.00 -0.00 +0.00 +30.00|21.85 29.00>B|Užpilta kuro - 30.000",
        "31 31|||0|-0.00 -0.00 +38.64 +0.00|60.49 29.00>B|Užpilta kuro - 38.640",
    };
    EXPECT_EQ(shown(fleet::fuelControlRows(d, 10)), want);
}

TEST_P(FuelControl, ListsEachVehicleThatLeftTheRangeOnce) {
    march();
    EXPECT_EQ(fleet::vehiclesOutOfRange(fleet::readFuelControl(*ctx, 2024, 3)), (std::vector<int32_t>{10, 12, 13}));

    // December runs to its 31st: the receipt of that day overfills the
    // tank, the one of 1 January is another month's.
    holder(11, 11);
    line({2024, 12, 11, 2, 0, "S", "0.000", 100, 0, 11, "2011", 511});
    receipt(st::dayNumber(2025, 1, 1), 20, 11, 1, "60.000");
    EXPECT_TRUE(fleet::vehiclesOutOfRange(fleet::readFuelControl(*ctx, 2024, 12)).empty());
    receipt(st::dayNumber(2024, 12, 31), 21, 11, 1, "60.000");
    EXPECT_EQ(fleet::vehiclesOutOfRange(fleet::readFuelControl(*ctx, 2024, 12)), (std::vector<int32_t>{11}));
    const auto rows = fleet::fuelControlRows(fleet::readFuelControl(*ctx, 2024, 12, 11), 11);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.back().days, QStringLiteral("31"));
    EXPECT_EQ(rows.back().balanceS.toString(2), QStringLiteral("100.00"));
}

INSTANTIATE_TEST_SUITE_P(Backends, FuelControl, ::testing::ValuesIn(backends()), backendName);

// The tank checks on an opening balance: rounded to whole litres against
// the capacity, the balance itself against zero; a tank of 0 takes 0.5.
TEST(FuelControlChecks, TankBoundsAndHolders) {
    struct Case {
        const char* balance;
        int16_t tank;
        const char* mark;
    } cases[] = {
        {"60.49", 60, ""}, {"60.50", 60, ">B"}, {"-0.01", 60, "B0"}, {"0.00", 60, ""},
        {"0.49", 0, ""},   {"0.50", 0, ">B"},   {"0.00", 0, ""},
    };
    for (const Case& c : cases) {
        fleet::FuelControlData d;
        db::AUT_Rec a{};
        a.INV = 1;
        a.BAK_S = c.tank;
        a.KMS_NN = 501;  // the gas card stays empty
        d.vehicles[1] = a;
        d.openings[{a.KMS_SSAD.str().toUpper(), 501, 0}] = dec(c.balance);
        d.lines[1] = {};
        const auto rows = fleet::fuelControlRows(d, 1);
        EXPECT_EQ(rows.front().markS, QString::fromLatin1(c.mark)) << c.balance << " in " << c.tank;
        EXPECT_EQ(fleet::vehiclesOutOfRange(d).size(), *c.mark ? 1u : 0u) << c.balance << " in " << c.tank;
    }

    // Two vehicles of one holder both take all of his receipts.
    fleet::FuelControlData d;
    for (int32_t inv : {1, 2}) {
        db::AUT_Rec a{};
        a.INV = inv;
        a.BAK_S = 100;
        d.vehicles[inv] = a;
        d.holderOf[inv] = 7;
    }
    d.receipts[7] = {{st::dayNumber(2024, 3, 4), false, dec("10.000")}, {st::dayNumber(2024, 3, 9), false, dec("5.000")}};
    for (int32_t inv : {1, 2})
        EXPECT_EQ(fleet::fuelControlRows(d, inv).back().balanceS.toString(2), QStringLiteral("15.00")) << inv;
}

}  // namespace
