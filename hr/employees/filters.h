// The employee filters of the register's lists and pickers: the seven tabs
// of the employee list, the customer rule of the "Dirbantys" tab, the
// picker's status mode and list settings, and the employment-on-a-date test.
// They judge one record and the process-wide settings; the company code is
// read once by the caller and handed in, so a filter reads no table per row.
#pragma once

#include "storage/context.h"
#include "tables/employees.h"
#include "users/status.h"

#include <QString>

#include <cstdint>

namespace db {
struct SODRA2_Rec;
}

namespace hr::emp {

// The company code (ZIM:FIRMA of the company record), upper-cased.
QString companyCode(st::Context& ctx);
bool isKornVstl(const QString& firm);

// The tests of FILTRAS2, DIRBO, employedByCard and identityDigits take the
// card or any row with the card's fields they read (a report's narrow copy
// of the cards).

// 0 for an employee whose nature of work is "5" at the customer KORN_VSTL.
template <typename Card>
int32_t FILTRAS2(const QString& firm, const Card& r) {
    return (isKornVstl(firm) && r.POBUDIS.str() == QLatin1String("5")) ? 0 : 1;
}

// The employee list's sort orders 1..8 (tab k is order k).
enum ListOrder { O_ALL = 1, O_WORKING, O_DISMISSED, O_NUMBER, O_UNIT, O_UNUSED, O_OTHERS, O_NONE };
struct ListVars {
    QString fragment;   // PAV_FRAG
    int32_t today = 0;  // SIANDIEN
    int kuri = 0;       // KURI_: the unit chosen on the fifth tab
    QString firm;       // the company code
};
// Whether the record passes the filter of the order (the rule set through ctx).
bool listPasses(st::Context& ctx, int order, const db::ZM01D_Rec& r, const ListVars& v);
// The totals under the list: working and dismissed by the first position's
// dismissal date.
bool countsWorking(const db::ZM01D_Rec& r, int32_t today);

// The same filters as conditions on the employee table's stored columns,
// for the counts the database makes (the rule set read once, through ctx).
st::Cond listCond(st::Context& ctx, int order, const ListVars& v);
st::Cond countsWorkingCond(int32_t today);

// The picker's status mode (ZM01DT_F): 0 everyone, 1 those dismissed after
// 2002, 2 those still working.
int32_t ZM01DT_F1(const db::ZM01D_Rec& r, int32_t mode);
// The customer rule of the picker: 0 for nature of work 5.
int32_t ZM01D_F2(const db::ZM01D_Rec& r);
// The list settings (ZM0_VISI, ZM0_DARB, ZM0_13SD), the identity-code search
// and the customer rule.
int32_t ZM01D_F3(const QString& firm, const db::ZM01D_Rec& r);

// The two halves of DIRBO, for a run that has read the insured periods
// already: whether the card alone says so, and whether one period covers
// the date.
template <typename Card>
bool employedByCard(const Card& r, int32_t date) {
    const int32_t d = usr::DARB_ATLEISTAS(r);
    const int32_t h = r.DPDAT;
    if (h == 0) return d == 0 || d >= date;
    if (d == 0) return h <= date;
    // Before the hire the card says nothing of employment; only an insured
    // period can.
    return h <= date && d >= date;
}
bool insuredOn(const db::SODRA2_Rec& s, int32_t date);
// Whether one of the employee's insured periods covers the date (SODRA2).
bool insuredAt(st::Context& ctx, int tn, int32_t date);

// Whether the employee was employed on the date: the card first, then the
// insured periods of SODRA2.  Never for a date before the card's hire date
// unless an insured period covers it.
template <typename Card>
int32_t DIRBO(st::Context& ctx, const Card& r, int32_t date) {
    return employedByCard(r, date) || insuredAt(ctx, r.TN, date) ? 1 : 0;
}

// Position n of the logged-in user's rights flags as a digit; 0 when
// nobody is logged in.
int userFlag(st::Context& ctx, int position);

// The identity code as its decimal digits ("0" for no code).
template <typename Card>
QString identityDigits(const Card& r) {
    return QString::number(r.ASM_KOD.value().toInt());
}

}  // namespace hr::emp
