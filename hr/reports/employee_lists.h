// The employee register's printed lists: the telephone list of the
// employees working today (DARB_TEL_R, "Darbuotojų telefonai"), and the
// list "DARBUOTOJŲ SĄRAŠAS" of a list mode in two layouts: the full one
// (DARB_R: tariff categories and a contact block, in an order composed of
// seven fields, 14 export fields) and the simple one (DARB_R_SIMPLE:
// grouped by unit or collective, 7 export fields).
#pragma once

#include "hr/reports/staff_rows.h"
#include "report/pavad_print.h"
#include "report/run.h"

#include <array>

namespace hr::reports {

inline const QString kPhonesTitle = QStringLiteral("ZM01D Report");
inline const QString kListTitle = QStringLiteral("VIS_Darbuotoju_sarasas");

// A line of the telephone list.
struct PhoneLine {
    int tn = 0;
    QString name;
    int32_t workPhone = 0;
    QString mobile;
};
// The employees working today with a PAPILD row, cards marked unused left
// out, by name (sort 0: name, work phone) or by phone (1: work phone,
// mobile, name).
std::vector<PhoneLine> phoneLines(st::Context& ctx, int sort, int32_t today);
rpt::RunResult DARB_TEL_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, int sort);

// The list modes: 0 all cards in use, 1 working at a date, 2 dismissed,
// 3 cards marked unused, 4 people who are not the company's employees.
struct ListChoice {
    int kind = 0;
    int unit = 0;      // 0 every unit
    int32_t date = 0;  // MEM.LAIK_PAB: the date of mode 1
    // "kind|unit" as the list hands it over; blank parts are 0.
    static ListChoice fromArgument(const QString& argument);
};

// FILTRAS3: the card belongs in the list of the mode and unit; the
// working-at-a-date test asks DARB_DIRB, which may tell unpaired orders.
bool FILTRAS3(st::Context& ctx, const ListChoice& c, const QString& firm, const StaffCard& z, bool* ignoreAll);
// The mode line under the heading.
QString modeLine(const ListChoice& c);

// The full layout's order: seven fields, each ascending or descending, in
// the order the user arranged them.
struct ListOrder {
    enum Field { PVT, TN, ST, KKL, TKA, DPDAT, ATDAT };
    struct Entry {
        Field field;
        bool descending = false;
    };
    std::array<Entry, 7> entries{{{PVT}, {TN}, {ST}, {KKL}, {TKA}, {DPDAT}, {ATDAT}}};
    static QString lineText(Field f);  // "Pagal pavardę vardą", ...
    void moveUp(int i);
    void moveDown(int i);
    void flip(int i);
    // "+ZM0:PVT,+ZM0:TN,...": the order as a view's order text.
    QString text() const;
};

// The cards of the mode in the order given (the simple layout: by unit or
// collective, then name).
std::vector<StaffCard> listCards(st::Context& ctx, const StaffRows& rows, const ListChoice& c, const ListOrder& order,
                                 bool* ignoreAll);
rpt::RunResult DARB_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const ListChoice& c,
                      const ListOrder& order);
// byCollective: "pagal kolektyvą", else "pagal padalinį".
rpt::RunResult DARB_R_SIMPLE(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const ListChoice& c,
                             bool byCollective);

}  // namespace hr::reports
