/*
 * Finds days on which one employee has hours in more than one group, and turns them into rows for
 * display. groupClashes does the scan, rowsOf adds employee and group names, and groupCheckRows
 * and monthErrorRows run the two in turn for one group or for the whole month. The scan finishes
 * before names are looked up, and each part clears the error its own reads leave.
 */
#include "hr/timesheets/group_check.h"

#include "dialogs/helpers.h"
#include "hr/timesheets/group_days.h"
#include "tables/employees.h"
#include "tables/suite.h"

#include <algorithm>

namespace hr {

namespace {

struct Names {
    QString name, head;
};
Names groupNames(st::Context& ctx, int list, int32_t group) {
    Names n;
    n.name = dlg::PAVADIN(ctx, list, group);
    // Read from the PAVAD buffer straight after PAVADIN, so no other PAVAD read may come between
    // the two.
    n.head = ctx.table<db::PAVAD>().rec.STR1.str().left(35);
    return n;
}

QString employeeName(st::Context& ctx, int tn) {
    auto& z = ctx.table<db::ZM01D>();
    z.clear();
    z.rec.TN = int16_t(tn);
    if (!z.get(db::ZM01D::TN_KEY)) {
        ctx.error().clear();
        return QString();
    }
    return z.rec.PVT.str();
}

// GRPAV names the other group in both uses; ownGroupNamed decides only whose head and name go into
// VADOVAS and PADALINYS.
std::vector<CheckRow> rowsOf(st::Context& ctx, const ClashScan& scan, bool ownGroupNamed) {
    const int list = groupList(groupsAreCollectives(ctx));
    std::vector<CheckRow> out;
    for (const Clash& c : scan.clashes) {
        CheckRow r;
        r.GRUPE = c.otherGroup;
        r.TN = c.tn;
        r.DIENA = c.day;
        r.TNPAV = employeeName(ctx, c.tn);
        const Names other = groupNames(ctx, list, c.otherGroup);
        r.GRPAV = other.name;
        const Names described = ownGroupNamed ? groupNames(ctx, list, c.ownGroup) : other;
        r.VADOVAS = described.head;
        r.PADALINYS = described.name;
        out.push_back(r);
    }
    return out;
}

}  // namespace

// Without a group, every clash is found from both sides: groups 3 and 7 sharing day 5 give 3
// against 7 and 7 against 3. With a group given, only its own side is listed.
ClashScan groupClashes(st::Context& ctx, int year, int month, std::optional<int32_t> group) {
    ClashScan scan;
    auto& own = ctx.table<db::DGTABEL>();
    auto& other = ctx.table<db::DGTABELA>();
    own.clear();
    own.rec.METAI = int16_t(year);
    own.rec.MENUO = uint8_t(month);
    if (group) own.rec.GRUPE = *group;
    own.setFrom(group ? db::DGTABEL::UNI_KEY : db::DGTABEL::TN_KEY);
    while (own.next()) {
        const db::DGTABEL_Rec r = own.rec;
        if (r.METAI != year || r.MENUO != month || (group && r.GRUPE != *group)) break;
        other.clear();
        other.rec.METAI = r.METAI;
        other.rec.MENUO = r.MENUO;
        other.rec.TN = r.TN;
        other.setFrom(db::DGTABELA::TN_KEY);
        while (other.next()) {
            const db::DGTABEL_Rec& a = other.rec;
            if (a.TN != r.TN || a.METAI != r.METAI || a.MENUO != r.MENUO) break;
            // Counted before the same-group test, so rows that cannot clash are included in the
            // total.
            ++scan.rows;
            if (a.GRUPE == r.GRUPE) continue;
            // Only the first event's hours are compared, and both must be non-zero. Index 4 is
            // reported as day 5.
            for (int d = 0; d < 31; ++d)
                if (!st::Decimal(a.VAL[size_t(d)][0]).isZero() && !st::Decimal(r.VAL[size_t(d)][0]).isZero())
                    scan.clashes.push_back({r.GRUPE, a.GRUPE, r.TN, d + 1});
        }
    }
    ctx.error().clear();
    return scan;
}

std::vector<CheckRow> groupCheckRows(st::Context& ctx, int32_t group, int year, int month) {
    return rowsOf(ctx, groupClashes(ctx, year, month, group), false);
}

ErrorList monthErrorRows(st::Context& ctx, int year, int month) {
    const ClashScan scan = groupClashes(ctx, year, month);
    ErrorList l;
    l.rows = scan.rows;
    l.errors = rowsOf(ctx, scan, true);
    // Orders by day, then employee number; the stable sort keeps the scan's order where both are
    // equal.
    std::stable_sort(l.errors.begin(), l.errors.end(),
                     [](const CheckRow& a, const CheckRow& b) { return a.DIENA != b.DIENA ? a.DIENA < b.DIENA : a.TN < b.TN; });
    return l;
}

// A zero year or month matches anything: year 0 with month 5 accepts May of every year.
int TABGRUP_F1(const db::DGTABEL_Rec& r, int year, int month) {
    if (year != 0 && year != r.METAI) return 0;
    if (month == 0) return 1;
    return month == r.MENUO ? 1 : 0;
}

}  // namespace hr
