// The qualification records of the group orders, without windows.  An
// order's line names an employee and a course; the employee's own record of
// that course (KVALIF) holds no order number, so a line finds its record by
// value: the same staff number, course start and course end.  Two lines
// may name the same employee and course (a pasted copy keeps its source's
// dates), so each line owns one record, and the rows a window wrote itself
// are the ones its deletes take first.
#pragma once

#include "storage/context.h"
#include "tables/staff.h"

#include <QString>

#include <cstdint>
#include <set>
#include <vector>

namespace hr::staff {

// Record positions (KVALIF) a window wrote itself, taken first when one of
// several records of the same line is to go.
using OwnRecords = std::set<int64_t>;

// ZM01_PVT: the employee card of staff number `tn` into the context's ZM01D
// buffer and its name; a cleared buffer and an empty name when there is no
// card.  The caller has ZM01D open.
QString ZM01_PVT(st::Context& ctx, int tn);

// Whether the record stands for a line of a group order (a KVALISB line
// with its staff number, course start and course end).  KVALISB open.
bool inGroupOrder(st::Context& ctx, const db::KVALIF_Rec& r);

// The record of a line: among the records with the line's staff number,
// course start and course end, one the window wrote itself first, else the
// first in certificate order; 0 for none.  `skip` are records already
// taken by other lines.  KVALIF open; its buffer is left on the record.
int64_t lineRecord(st::Context& ctx, const db::KVALISB_Rec& line, const OwnRecords& own = {}, const OwnRecords& skip = {});

// Deletes one record of the line (lineRecord), inside the caller's
// transaction; true also when the line has none.
bool removeLineRecord(st::Context& ctx, const db::KVALISB_Rec& line, const OwnRecords& own);

// Deletes every line of order `id` and one record for each line, inside
// the caller's transaction.
bool removeOrderRows(st::Context& ctx, int32_t id, const OwnRecords& own);

// A copied order waiting to be pasted into the next new order: its header
// (ID not 0 while waiting), its lines and the records of its lines.
struct OrderCopy {
    db::KVALIS_Rec order{};
    std::vector<db::KVALISB_Rec> lines;
    std::vector<db::KVALIF_Rec> records;
    bool waiting() const { return order.ID != 0; }
};
// The program's one copy buffer (KOP_KVAL, KOP_KVALB, KOP_KVALF) and the
// number of the order the order form last opened (KIS_ID).
OrderCopy& KOP_KVAL();
int32_t& KIS_ID();

// The order `order` with its lines (by course start) and one record of each.
OrderCopy copyOrder(st::Context& ctx, const db::KVALIS_Rec& order);
// The copy's header fields, lines and records into the new order `id`
// (the header in the KVALIS buffer takes the copy's fields but keeps its
// number); the records written go into `own`.  All or nothing.
bool pasteOrder(st::Context& ctx, const OrderCopy& copy, int32_t id, OwnRecords* own);

// The staff numbers of an order's lines that the logged-in user's rule set
// rejects stop a copy: the first such, or 0.
int refusedLine(st::Context& ctx, int32_t id);

}  // namespace hr::staff
