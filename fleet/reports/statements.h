// The fleet's indicator statements without their windows: the period of
// whole months they cover, the rights test that ends them, and what they
// print, computed from the waybill lines of the period by the same norm
// functions as the waybill forms.
//
// A run reads each table once for its range in one snapshot (the period's
// waybill lines, the vehicles with their norm history, the responsible per
// vehicle, the unit and responsible names, the drivers' names, and for the
// vehicle statements the period's write-off document lines) and answers
// every line from memory.  Nothing here writes.
#pragma once

#include "fleet/vehicles/fuel_norms.h"
#include "storage/context.h"
#include "storage/values.h"
#include "tables/fleet.h"

#include <QString>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace fleet {

// A period of whole months, first and last inclusive.  A first month after
// the last covers nothing.
struct StatementPeriod {
    int fromYear = 0, fromMonth = 0, toYear = 0, toMonth = 0;
    // The first day of the first month, the last day of the last month.
    int32_t PR() const;
    int32_t PAB() const;
    bool contains(int year, int month) const;
    // The current month, and the one chosen in the fleet state's period.
    static StatementPeriod currentMonth();
    static StatementPeriod fromState();
    // Puts it into the fleet state's period.
    void keep() const;
};

// The statements and what sets them apart.  The vessel ones read a line's
// cargo tonnes, machine hours and hectares as the hours at full speed,
// idle and manoeuvring, and list vessels (group "7") only.
struct StatementKind {
    QString name;            // the procedure: "ata20_r"
    QString title;           // the report's title, naming its files
    QString pageTitle;       // printed at the top of every page
    int rightsPosition = 0;  // a "1" there ends the statement
    bool vessel = false;
};
const StatementKind& ata20_r_kind();
const StatementKind& ata20_r2_kind();
const StatementKind& zin14_r_kind();
const StatementKind& zin16_r_kind();
const StatementKind& zin16_r2_kind();

// Whether the logged user's rights hold a "1" at the position (a user
// without an id is never held).
bool statementForbidden(st::Context& ctx, int position);

// Everything but the waybill lines the statements need, read once.
struct StatementBook {
    NormBook norms;
    std::unordered_map<int32_t, int32_t> holderOf;     // MAT_AUT: vehicle -> responsible code
    std::unordered_map<int32_t, QString> unitNames;    // reference list 2
    std::unordered_map<int32_t, QString> holderNames;  // reference list 1
    std::unordered_map<int32_t, QString> drivers;      // ZM01D: staff number -> name
    // The texts of the codes made so far, each once a run.
    mutable std::unordered_map<int64_t, QString> texts;
};

// One waybill line as the department and driver statements print it.
struct IndicatorLine {
    int16_t unit = 0, driver = 0;
    int32_t vehicle = 0;  // the line's vehicle (B44:INV)
    QString unitText, driverText, holderText;
    QString make, plate;       // AUT:MAR, AUT:VALN: empty for a missing vehicle
    int32_t inv = 0;           // AUT:INV: 0 for a missing vehicle
    bool vesselGroup = false;  // AUT:GR "7"
    // Two places each (the vessel statements' first three: full-speed,
    // idle and manoeuvring hours).
    st::Decimal AR{0, 2}, TKM1{0, 2}, AGV{0, 2}, NOR1{0, 2}, KURAS{0, 2}, NOR_D{0, 2}, KURAS2{0, 2};
};

// "[" + code + "] " + name, cut to `width`.
QString codeText(int64_t code, const QString& name, int width);

// The line computation: texts of `width` characters (the responsible's of
// `holderWidth`), the values in the road or the vessel sense, the norms by
// the vehicle's norms of the line's day with whole tonnes (whole hours at
// full speed).
IndicatorLine indicatorLine(const StatementBook& book, const db::F44B_Rec& b, bool vessel, int width = 35, int holderWidth = 35);

// The lines of the period in the order of the department statement (year,
// month, unit, driver, vehicle, day, number) or of the driver statement
// (year, month, driver, unit, ...), with the book they need.  A read error
// other than the end is told (warning 35) and ends that table's reading.
struct StatementLines {
    StatementBook book;
    std::vector<db::F44B_Rec> lines;
};
enum class LineOrder { ByUnit, ByDriver };
StatementLines readStatementLines(st::Context& ctx, const StatementPeriod& p, LineOrder order);

// One vehicle of the vehicle statements.
struct VehicleTotals {
    QString AUT_GR;
    int32_t AUT_INV = 0;
    int64_t RIDA = 0, RIDA_KR = 0, RS = 0;
    st::Decimal P_KR{0, 2}, TONM{0, 2}, ADV{0, 2};
    st::Decimal N1{0, 2}, N2{0, 2}, G1{0, 2}, G2{0, 2};
    QString MAR, VALN;
    int32_t MAT = 0;
    st::Decimal NUR1{0, 2}, NUR2{0, 2};
};

// A write-off document line of kind 20 as the vehicle statements read it.
struct WriteOffLine {
    int32_t date = 0, dn = 0, line = 0;
    int32_t holder = 0, card = 0, vehicle = 0;
    st::Decimal quantity{0, 2};  // two places, negated for a line of opposite sign
};

// The vehicle statement of the period: one entry per vehicle with lines in
// it, in the order of group, make and state number; the vessel statement
// keeps vessels only.  Each (holder, vehicle, card) is set against the
// period's write-off lines once, each document line counts once as liquid
// write-off.  The period's kind-20 lines are read once; a line with a
// series is passed over.
std::vector<VehicleTotals> vehicleTotals(st::Context& ctx, const StatementPeriod& p, bool vessel);
// The same over rows at hand (lines in the order of the driver statement).
std::vector<VehicleTotals> vehicleTotals(const StatementBook& book, const std::vector<db::F44B_Rec>& lines,
                                         const std::vector<WriteOffLine>& writeOffs, bool vessel);

// "Iš viso sunkvežimiai:" ... "Iš viso:" for ships, a blank or another group.
QString groupTitle(const QString& group);

}  // namespace fleet
