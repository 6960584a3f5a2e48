/*
 * Answers questions about rights, the period lock, repeated months and waybill blanks by filling a
 * table's key fields, reading a row and clearing the storage error, so that a row not found leaves
 * no error behind for the caller. The table buffers belong to the context, so a lookup overwrites
 * the row its table held.
 */
#include "fleet/waybills/driver_months.h"

#include "dialogs/mem.h"
#include "fleet/core/helpers.h"
#include "fleet/core/process.h"
#include "storage/values.h"
#include "tables/accounting.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "users/login.h"
#include "users/rights.h"

#include <QDate>

#include <algorithm>

namespace fleet {

namespace {

// Year and month of a row of list 13; false without a row or a period.
bool listPeriod(st::Context& ctx, int code, int* year, int* month) {
    auto& p = ctx.table<db::PAVAD>();
    p.clear();
    p.rec.ZNR = 13;
    p.rec.KOD = int16_t(code);
    const bool found = p.get(db::PAVAD::NR_KEY);
    const QString name = found ? p.rec.PAV.str() : QString();
    ctx.error().clear();
    bool y = false, m = false;
    *year = name.mid(0, 4).trimmed().toInt(&y);
    *month = name.mid(5, 2).trimmed().toInt(&m);
    return found && y && m;
}

}  // namespace

int userRight(st::Context& ctx, int pos) {
    const app::Mem& m = app::mem();
    if (m.GLO_VID == 0 && m.userId == 0) return 0;
    if (m.userId != 0) usr::loadUser(ctx, m.userId);
    auto& v = ctx.table<db::VTEK>();
    // With a user id the row has just been loaded; without one the flag is read when the table is
    // open and is 0 otherwise.
    const int flag = v.isOpen() || m.userId != 0 ? usr::rightsFlag(v.rec, pos) : 0;
    ctx.error().clear();
    return flag;
}

bool periodLocked(st::Context& ctx, int year, int month) {
    ui::TableUse use(ctx.table<db::PAVAD>(), 0);
    if (!use.ok()) return false;
    int y1, m1, y2, m2;
    if (!listPeriod(ctx, 1, &y1, &m1) || !listPeriod(ctx, 2, &y2, &m2)) return false;
    const int chosen = year * 12 + month;
    // Months are compared as one running number. With code 1 at May 2024 (24293) and code 2 at
    // January 2024 (24289), March (24291) is locked and so is January, while May itself is open.
    return chosen < y1 * 12 + m1 && chosen >= y2 * 12 + m2;
}

bool driverMonthExists(st::Context& ctx, const db::F44A_Rec& header) {
    auto& a = ctx.table<db::F44AA>();
    ui::TableUse use(a, 1);
    a.clear();
    a.rec.MT = header.MT;
    a.rec.M = header.M;
    a.rec.PVT = header.PVT;
    a.rec.ST = header.ST;
    const bool found = a.get(db::F44AA::PVT_KEY);
    ctx.error().clear();
    return found;
}

bool blankMissing(st::Context& ctx, const db::F44B_Rec& line) {
    auto& k = ctx.table<db::KLAPAI>();
    k.clear();
    k.rec.MT = line.MT;
    k.rec.M = line.M;
    k.rec.SER = line.SSAK2;
    k.rec.NR = line.DN;
    const bool found = k.get(db::KLAPAI::SER_KEY);
    ctx.error().clear();
    return !found;
}

bool addBlank(st::Context& ctx, const db::F44B_Rec& line, const QString& driverName) {
    auto& k = ctx.table<db::KLAPAI>();
    k.clear();
    k.rec.MT = line.MT;
    k.rec.M = line.M;
    k.rec.SER = line.SSAK2;
    k.rec.NR = line.DN;
    k.rec.TN = line.TN;
    k.rec.PVT = driverName;
    k.rec.ST = line.ST;
    k.rec.INV = line.INV;
    // A month of 0 counts as January, since QDate would be invalid with it. February 2024 gives a
    // blank valid from the 1st to the 29th.
    const QDate first(line.MT, std::max<int>(1, line.M), 1);
    k.rec.NUO = st::dayNumber(first.year(), first.month(), 1);
    k.rec.IKI = st::dayNumber(first.year(), first.month(), first.daysInMonth());
    return k.add();
}

}  // namespace fleet
