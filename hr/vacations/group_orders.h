// Group vacation orders: one header (ATOISA) and one line a vacation
// (ATOISB), each line standing for a vacation record of its employee
// (ATOST) with the record's day rows (ATOSTD).  A line keeps its record's
// identifier in AIB:ATO_ID, and every rewrite and delete finds the record by
// it, so several lines of one employee in one order stay apart; a line
// written before it kept one is matched by its employee, its dates and the
// order's number and date.  A record carries the order's number, date,
// type and comment as the order is stored, and the line's employee, dates,
// working year, day count and position.
//
// The write steps here run inside the caller's transaction over the tables
// they name; each reads what it changes in that transaction and sends its
// deletes, rewrites and adds in groups.
#pragma once

#include "hr/vacations/facts.h"
#include "storage/table.h"

#include <optional>
#include <vector>

namespace hr::vac {

// The vacation record a line stands for: every field from the line and the
// order, the identifier given; the series blank.
db::ATOST_Rec lineRecord(const db::ATOISA_Rec& order, const db::ATOISB_Rec& line, int32_t id);
// Whether a stored record is what lineRecord() makes of the line (its
// identifier and series aside).
bool recordFollowsLine(const db::ATOST_Rec& stored, const db::ATOISA_Rec& order, const db::ATOISB_Rec& line);

// The day rows of a line of an order of type `type`: for an annual or
// additional vacation the days from its first day to its interruption date
// (or its last day) that are neither Sundays, holidays nor, in a five-day
// week, Saturdays; none for any other type.
std::vector<int32_t> lineDays(int type, const db::ATOISB_Rec& line, int week, const Holidays& h);
// The working week of the line's position (the first for all positions).
int lineWeek(const db::ZM01D_Rec& card, const db::ATOISB_Rec& line);

// What one order holds, read in one walk a table: its lines in AIB:ID_KEY
// order, the record of each (none when it has none), and the day rows of
// those records.
struct OrderRows {
    struct Line {
        db::ATOISB_Rec rec{};
        st::Position at;
        int record = -1;  // index into records, -1: none
    };
    struct Record {
        db::ATOST_Rec rec{};
        st::Position at;
    };
    std::vector<Line> lines;
    std::vector<Record> records;
    std::vector<st::Position> dayRows;
};
// False (the error state set) when a table could not be read.
bool readOrderRows(st::Context& ctx, const db::ATOISA_Rec& order, OrderRows& out, bool withDayRows);

// The lines, their records and the records' day rows of the order deleted.
// Tables: ATOISB, ATOST, ATOSTD.
bool removeOrderRows(st::Context& ctx, const db::ATOISA_Rec& order);
// The records of the order's lines rewritten where they differ from what
// the lines and the order (as given, the header being written) make of
// them; a line without a record is left.  Tables: ATOISB, ATOST.
bool rewriteOrderRecords(st::Context& ctx, const db::ATOISA_Rec& order);
// The whole order deleted in one transaction of its own: the header read
// again by its identifier, the cascade, the header.  False (nothing
// deleted, the error state set) when it failed.
bool deleteOrder(st::Context& ctx, int32_t orderId);

// What a new line meets among its employee's records that start on its
// first day: a record of the same order (its number and date) that no
// other line of the order stands for is left over and taken by the line;
// a record of anything else is another vacation and keeps the line out.
struct StartClash {
    enum Kind { None, Leftover, Other } kind = None;
    db::ATOST_Rec rec{};
};
// The ATOISB buffer is given back as it was.
StartClash recordStartingWith(st::Context& ctx, const db::ATOISA_Rec& order, const db::ATOISB_Rec& line);

// The identifier of the record a stored line stands for (0: none).
int32_t lineRecordId(st::Context& ctx, const db::ATOISA_Rec& order, const db::ATOISB_Rec& line);

// One line's record and day rows written with the line.
struct LineWrite {
    db::ATOISA_Rec order{};  // the order as stored
    db::ATOISB_Rec line{};   // as it is being written, its AIB:ATO_ID set
    // The line as stored before (a change); none for a new line.
    std::optional<db::ATOISB_Rec> before;
    // The day rows to store for the record; none: they stay as they are.
    std::optional<std::vector<int32_t>> days;
};
// The record written (added, taken over, rewritten or moved to the line's
// new employee) and, when given, exactly those day rows.  Tables: ATOISB,
// ATOST, ATOSTD.  False with the error state set; 89 when the record the
// line met when it was checked is no longer as it was.
bool writeLineRows(st::Context& ctx, const LineWrite& w);
// The record of a deleted line and its day rows deleted.  Tables: ATOISB,
// ATOST, ATOSTD.
bool removeLineRows(st::Context& ctx, const db::ATOISA_Rec& order, const db::ATOISB_Rec& line);

}  // namespace hr::vac
