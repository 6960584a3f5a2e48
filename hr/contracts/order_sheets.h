// The order printouts of the employee list's "Spausdinti" for the
// highlighted employee: the hiring order (newer and older form), the
// salary-change order, the transfer order and the dismissal order (newer
// and older form).  Each is one page over the company record, with the
// program's preview; nothing is written.
//
// A newer form asks its window first ("Papildoma informacija", or the
// dismissal's "Informacija"): what the window left is handed over as a copy
// when it closes, so another window cannot change the page being built.
#pragma once

#include "hr/orders/orders.h"
#include "report/pavad_print.h"
#include "report/run.h"
#include "tables/employees.h"
#include "tables/staff.h"

#include <functional>
#include <optional>

namespace hr::contracts {

inline const QString kHiringOrderTitle = QStringLiteral("VIS_Priemimas_i_darba");
// Its own title, so its saved file is not named as the hiring order.
inline const QString kSalaryOrderTitle = QStringLiteral("VIS_Isakymas_del_atlyginimo_pakeitimo");
inline const QString kOldHiringOrderTitle = QStringLiteral("VIS_priemimo_i_darba_isakymas");
inline const QString kTransferOrderTitle = QStringLiteral("VIS_Isakymas_del_perkelimo");
inline const QString kOldTransferOrderTitle = QStringLiteral("VIS_pervedimo_isakymas");
inline const QString kDismissalOrderTitle = QStringLiteral("VIS_isakymas_del_sutarties_nutraukimo");
inline const QString kOldDismissalOrderTitle = QStringLiteral("VIS_sutarties_nutraukimo_isakymas");

// The highlighted employee as the list holds him: the card and the name it
// keeps (PAVARDE).
struct OrderEmployee {
    db::ZM01D_Rec card{};
    QString name;
};

// The window an order asks before it is composed: the order texts as it
// left them.  nullopt: "Atšaukti" (nothing is printed).
using AskOrder = std::function<std::optional<hr::OrderTextState>()>;

// D1_R_F1: the nature of a post in words ("0" "pastovus.", "1" "laikinas.",
// "2" "stebėtojas.", "3" "karinėje tarnyboje."; anything else blank).
QString D1_R_F1(const QString& code);

// The texts of the orders, each a rule of its form, from the employee and
// his order (and the names of its unit and position).
struct OrderWords {
    QString unit, position, profession;  // list 2, 33 and 32 names
};
// The hiring order's paragraph: who is taken on, on what post and pay,
// from when, and his identity and insurance numbers (300 characters).
QString hiringParagraph(const OrderEmployee& e, const db::PASKYR_Rec& o, const OrderWords& w);
// The salary-change order's heading and paragraph (65 and 250 characters).
QString salaryHeading(const OrderEmployee& e, const db::PASKYR_Rec& o);
QString salaryParagraph(const OrderEmployee& e, const db::PASKYR_Rec& o, const OrderWords& w);
// The transfer order's heading and paragraph (60 and 300 characters).
QString transferHeading(const OrderEmployee& e);
QString transferParagraph(const OrderEmployee& e, const db::PASKYR_Rec& o, const OrderWords& w);
// The newer dismissal order's three lines, one under the other.
QString dismissalParagraph(const OrderEmployee& e, int point, st::Decimal unusedMonths, const OrderWords& w);
// The older form's nature of the post: "laikinas iki 2015.12.31" for a
// fixed-term contract, else "pastovus.".
QString hiringNature(const db::ZMSUT_Rec& contract);

// The hiring orders need the employee's latest order to be his hiring
// ("Neįvestas pasikeitimas !"); the salary-change order takes it of any
// kind.  A card without a hire date prints nothing after its message.
rpt::RunResult D1_R2(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const OrderEmployee& e, const AskOrder& ask);
rpt::RunResult D1_R3(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const OrderEmployee& e, const AskOrder& ask);
rpt::RunResult D1_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const OrderEmployee& e);
// The transfer orders need the latest order to be a change ("Neįvestas
// perkėlimo į kitą darbą įsakymas").
rpt::RunResult D5_R2(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const OrderEmployee& e, const AskOrder& ask);
rpt::RunResult D5_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const OrderEmployee& e);
// The dismissal orders need the card's dismissal date ("Neįvestas
// atleidimo įsakymas"); the order date and the point are those of the
// employee's last order with a dismissal date.
rpt::RunResult D8_R2(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const OrderEmployee& e, const AskOrder& ask);
rpt::RunResult D8_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const OrderEmployee& e, const AskOrder& ask);

}  // namespace hr::contracts
