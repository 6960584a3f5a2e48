// The fuel control of a month: the balance of a vehicle's liquid-fuel card
// and of its gas card day by day.  The month opens with each card's
// balance at its first day (the card's current balance with every movement
// from that day on undone), the fuel its materially responsible employee
// received on purchase documents (kind 865) of the month is added, the
// fuel of its waybill lines is taken off, and after every row the balance
// is checked against the tank: above the capacity (rounded to whole
// litres) or below zero is out of range.
//
// Every table is read once for the month (the cards' movements once per
// card from the month's first day) in one snapshot; the rows are built and
// balanced from memory.  Nothing here writes.
#pragma once

#include "storage/context.h"
#include "storage/values.h"
#include "tables/fleet.h"

#include <QString>

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace fleet {

// One row of a vehicle's month, as both reports print it.  Amounts and
// balances have two places: a value that does not fit 99 999.99 is 0.
struct FuelControlRow {
    enum Kind : uint8_t { Opening, Receipt, Waybill };
    Kind kind = Opening;
    int day = 1;         // the day key: the row's (last) day
    QString days;        // "05", or a waybill line's range "03-07"
    int16_t driver = 0;  // a waybill line's driver (B44:TN)
    QString driverName;  // his name on the month's first header of his
    QString route;
    int32_t km = 0;
    st::Decimal usedS{0, 2}, usedD{0, 2};
    st::Decimal receivedS{0, 2}, receivedD{0, 2};
    st::Decimal balanceS{0, 2}, balanceD{0, 2};  // after the row
    QString markS, markD;                        // "", "K", ">B", "B0", "K>B", "KB0"
    QString note;                                // "Pradinis likutis", "Užpilta kuro - 12.345"
    bool outOfRange = false;                     // a balance above its tank or below zero
};

// A fuel card's key: account, number, responsible employee.
struct CardKey {
    QString account;
    int32_t number = 0;
    int16_t employee = 0;
    friend bool operator<(const CardKey& a, const CardKey& b);
};

// A fuel receipt of a materially responsible employee.
struct FuelReceipt {
    int32_t date = 0;
    bool gas = false;  // "KURAS_D"; "KURAS_S" otherwise
    st::Decimal quantity{0, 3};
};

// What the control needs of a month, read from the tables or made by hand.
struct FuelControlData {
    int year = 0, month = 0;
    std::unordered_map<int32_t, db::AUT_Rec> vehicles;
    std::unordered_map<int32_t, int32_t> holderOf;                   // MAT_AUT: vehicle -> employee
    std::unordered_map<int32_t, std::vector<FuelReceipt>> receipts;  // by employee, in document order
    std::map<CardKey, st::Decimal> openings;                         // card -> balance at the first day
    // The month's waybill lines by vehicle, each vehicle's in the order
    // of its lines' first day; the liquid fuel a gas line uses starting
    // up (by the norms of its first day) beside each line.
    std::map<int32_t, std::vector<db::F44B_Rec>> lines;
    std::map<int32_t, std::vector<st::Decimal>> startingFuel;
    std::unordered_map<int16_t, QString> drivers;  // first header of each staff number
};

// Reads the month, every vehicle with a waybill line in it, or one
// vehicle only (`onlyVehicle` not 0), with the drivers when asked.  A read
// error other than the end is reported (warning 35) and ends that table's
// reading there.
FuelControlData readFuelControl(st::Context& ctx, int year, int month, int32_t onlyVehicle = 0, bool drivers = false);

// The rows of one vehicle in the order of their day keys (the opening row,
// then the receipts, then the waybill lines within a day), balanced and
// marked.  A vehicle not in the data gets a cleared one.  Without `texts`
// the rows carry their amounts and marks only (days, names, routes and
// notes are left blank), which is all the general control needs.
std::vector<FuelControlRow> fuelControlRows(const FuelControlData& d, int32_t inv, bool texts = true);

// The vehicles whose balance left the range on some row, ascending.
std::vector<int32_t> vehiclesOutOfRange(const FuelControlData& d);

// The vehicle's text: make, two spaces, registration number, each without
// its trailing blanks.
QString vehicleLabel(const db::AUT_Rec& a);

}  // namespace fleet
