// The report "DARBUOTOJŲ ATOSTOGŲ PANAUDOJIMAS" with the vacation-pay
// reserve (ATA52_R5): for every chosen employee working on the report
// date, one line for one position with the vacation days due, used and
// left in calendar and in working days, the average daily earnings, the
// reserve (working days left times the average) and the severance pay a
// dismissal would cost; grouped by the order chosen, with the totals and
// the signatories at its end, and each line also exported.
//
// A run reads its rows once (the cards with their vacations, the payroll
// lines, codes and calendar, the schedules compared) and keeps every
// figure to itself: the date of the new rules, the earnings, the lines.
#pragma once

#include "hr/vacations/earnings.h"
#include "hr/vacations/reserve_count.h"
#include "hr/vacations/reserve_params.h"
#include "report/pavad_print.h"
#include "report/run.h"

#include <unordered_map>
#include <vector>

namespace hr::vac::reserve {

inline const QString kReserveTitle = QStringLiteral("VIS_atostogu_panaudojimas_rez");

// What the lines take of the company record.
struct ReserveCompany {
    st::Decimal factor5{70, 2}, factor6{85, 2};  // ZIM:DKDS, ZIM:DKDS6: working days a calendar day (0 = 0.7 and 0.85)
    st::Decimal monthDays5, monthDays6;          // ZIM:VDS, ZIM:VDS6: working days a month
    EarningsCompany earnings;
    static ReserveCompany of(const db::ZIM14_Rec& z);
};

// The position a card is reported for on the date: the first position
// when it works then; else the first of the others that works then, when
// it is open (hired, no dismissal date); 0 when none is.
int reservePosition(st::Context& ctx, const db::ZM01D_Rec& card, int32_t date);

// KOMP: the months of severance pay: 0.5 before the day twelve months
// after the first counted year's start, else (also without a start) 2.
st::Decimal severanceMonths(int32_t start, int32_t date);

// The figures printed for a line.
struct LineFigures {
    st::Decimal dueWorking{0, 2};   // PRDD
    st::Decimal usedWorking{0, 2};  // LNT2:PDD as printed
    st::Decimal left{0, 2};         // SK_: calendar days
    st::Decimal leftWorking{0, 2};  // LDD
    st::Decimal reserve{0, 2};      // ATOSTREZDD_
    st::Decimal months{0, 2};       // KOMP
    st::Decimal severance{0, 2};    // KOPM_ISMOKA
    st::Decimal average{0, 2};      // VIDURKIS_
    QString week;                   // the position's ZM0:SAV
    bool calendarHidden = false;    // the new rules count in working days only
};
// The line's figures on its average: the working-day figures by the rules
// of the report date, through the factor of the position's week before the
// new rules (and from them, for a card kept on calendar days, the calendar
// balance over 7 times that week).
LineFigures lineFigures(const ReserveLine& l, const db::ZM01D_Rec& card, const ReserveCompany& c, const ReserveParams& p,
                        const Average& a, int32_t newRules);

// A group caption of the order: "Kolektyvas:", "Padalinys:" or
// "Departamentas:" with the code and its name, "Nenurodytas" without one;
// the fixed captions of the orders by name and staff number.
QString groupCaption(st::Context& ctx, int order, const ReserveLine& l);

// The signature lines as the foot prints them: the texts entered, the
// blanks to sign on and their captions (the bookkeeper's position
// "Buhalteris" when none was entered).
struct Signatures {
    QString headPosition, headLine, headCaption, headName, headNameCaption;
    QString bookPosition, bookLine, bookCaption, bookName, bookNameCaption;
};
Signatures signatures(const ReserveParams& p);

// What a run reads, once: the cards with their vacation rows, the pay
// lines of the months the averages ask for, the pay codes, the calendar,
// the schedules compared and the company's values.
struct ReserveRows {
    std::vector<Employee> employees;  // by staff number
    std::vector<db::DUT01_Rec> pay;   // in DUT:MU_KEY order (staff number, year, month, code)
    PayCodes codes;
    PayCalendar calendar;
    Schedules schedules;
    ReserveCompany company;
    Company vacations;
    const Employee* employee(int tn) const;
    std::span<const db::DUT01_Rec> payOf(int tn) const;
};
ReserveRows readReserveRows(st::Context& ctx, const ReserveParams& p);

// SURINKIMAS: the run's lines in the order chosen, from the cards passing
// the employee, unit and department chosen, working on the date, in use,
// in the staff counts and allowed by the user's rule set.
std::vector<ReserveLine> SURINKIMAS(st::Context& ctx, const ReserveRows& rows, const ReserveParams& p);
std::vector<ReserveLine> SURINKIMAS(st::Context& ctx, const ReserveParams& p);
// The line's average daily earnings.
Average lineAverage(const ReserveRows& rows, const ReserveLine& l, const ReserveParams& p);

// The report; lines whose average divides by norms the payroll calendar
// lacks are named in a message once it is done.  The export goes with the
// run: a cancelled run leaves none.
rpt::RunResult ATA52_R5(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const ReserveParams& p);

}  // namespace hr::vac::reserve
