// The lists of employees on vacation at some time of a period
// "ATOSTOGAUJANČIŲ DARBUOTOJŲ SĄRAŠAS": the plain list (ATA52_R), one line
// an employee in name order from the start of his first vacation in the
// period to the latest end among them, with his first vacation's order and
// his last one's type, also exported; and the detailed list (ATA52_R2), a
// line a vacation under a heading an employee, in name order and by start.
// A vacation counts when it overlaps the period (both bounds inside; its
// end is the interruption date when set) and is of the type chosen.
#pragma once

#include "hr/vacations/report_rows.h"
#include "report/pavad_print.h"
#include "report/run.h"

#include <optional>
#include <vector>

namespace hr::vac::lists {

inline const QString kListsTitle = QStringLiteral("VIS_darbuotoju_atostogos");
// The type choice of every type ("Visų rūšių atostogos").
constexpr int kAllTypes = 255;

// The window ATA52_F's choices, copied when a list starts.
struct ListParams {
    int type = kAllTypes;                          // MEM.AT_TIP: a type's whole ATO1:ID, or kAllTypes
    int unit = 0, department = 0, collective = 0;  // MEM.A05_ST, MEM.A05_DEP, MEM.A05_KKL
    int32_t from = 0, to = 0;                      // MEM.A52_ATO1, MEM.A52_ATO2: kept for the program's life
    static ListParams current();
    void store() const;
    // What the window sets when it opens: every type, unit, department and
    // collective; the period stays.
    static void resetForWindow();
};

// The vacation's type is the one chosen (its whole code).
bool typeChosen(int type, const ListParams& p);
// The vacation overlaps the period, its effective end included.
bool overlaps(const db::ATOST_Rec& r, const ListParams& p);
// The card is of the unit, department and collective chosen and inside the
// staff counts.
bool cardChosen(const db::ZM01D_Rec& card, const ListParams& p);
// "2024-06-01  A 17": the order's date, its series when there is one and
// its number.
QString orderText(const db::ATOST_Rec& r);

// A line of the plain list.
struct PlainLine {
    db::ZM01D_Rec card{};
    int32_t from = 0, to = 0;  // MEM.A52_PR, MEM.A52_PAB
    QString order;             // MEM.A52_SER_NR
    QString type;              // MEM.PRN1
};
// A52_R_F1: the employee's line, or nothing when the card is not in use,
// not chosen, or has no vacation counted (the vacations in start order).
std::optional<PlainLine> A52_R_F1(const db::ZM01D_Rec& card, const std::vector<db::ATOST_Rec>& vacations, const TypeRows& types,
                                  const ListParams& p);
// A52_R2_F1: the vacation is listed in the detailed list (its employee's
// card, blank when missing; cards not in use are listed).
bool A52_R2_F1(const db::ATOST_Rec& r, const db::ZM01D_Rec& card, const ListParams& p);

// The heading lines of the choice: the unit (TXT1), the collective (TXT2)
// and the department (DEP_PV) with their names, blank when not chosen; the
// type's fixed text (ATPA) for types 0 to 6.
struct Headings {
    QString unit, collective, department, type;
};
Headings headings(st::Context& ctx, const ListParams& p);
QString typeHeading(int type);

// The plain list's lines in name order, each passing the user's rule set.
std::vector<PlainLine> plainLines(st::Context& ctx, const ListParams& p);

// A line of the detailed list: the vacation, its employee's card and type.
struct DetailEntry {
    db::ATOST_Rec vacation{};
    db::ZM01D_Rec card{};
    QString type;
};
// SURINKIMAS: the detailed list's vacations, by name and first day.
std::vector<DetailEntry> SURINKIMAS(st::Context& ctx, const ListParams& p);

// The lists; the plain list's export ends with its run (a cancelled run
// leaves none).
rpt::RunResult ATA52_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const ListParams& p);
rpt::RunResult ATA52_R2(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const ListParams& p);

}  // namespace hr::vac::lists
