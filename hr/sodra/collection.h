// INIT_DARB: the collection of the insured individuals of a 1-SD or 2-SD
// notice into the station's work list QGRUP, one row per hiring (1-SD) or
// dismissal (2-SD) of the period among the cards of the chosen kind, with
// the insurer's rate of that kind.
//
// It reads as one run (st::Run): the calendar, the accrual types, the
// reported sums, the cards and then, for the cards that may be dismissals of
// the period and the months the period needs, the contributions and payroll
// entries, each table once; every card is judged from memory.
// The dismissals it computes replace their SODRA2 rows together, in one
// transaction at the end: when that fails the stored rows stay as they
// were and the message says so (the notice's rows still show the sums).
#pragma once

#include "hr/sodra/insured_income.h"
#include "storage/context.h"

#include <functional>
#include <utility>
#include <vector>

namespace hr::sodra {

// The notice's choice and the company's values as the running state and
// the company record hold them now.
NoticeChoice noticeChoice();
CompanyValues companyValues(st::Context& ctx);

// The insurer's rate of the notice's kind for the period's first month:
// public works, officers and the reduced tariff by their own rates, the
// others from the calendar (a foreigner with a D visa 3 less, a trainee
// 0.18), plus the fixed-term addition when the notice is of fixed-term
// contracts.
st::Decimal insurerRate(const NoticeChoice& n, const CompanyValues& c, const db::KAL_Rec& periodCalendar);

// The kinds of insured individuals a notice is made for, in the order the
// window offers them: the letter and its label.
const std::vector<std::pair<QString, QString>>& insuredKinds();

// The two rates a notice carries for its kind and the period's first
// month: public works and officers by their own rates, the others from the
// calendar (a foreigner with a D visa 3 and 6 less, a trainee 0.18 and 0,
// an employee's insured rate with the additional pension share), the
// fixed-term addition on the insurer's rate of a notice of fixed-term
// contracts.
struct NoticeRates {
    st::Decimal insurer, insured;
};
NoticeRates noticeRates(const NoticeChoice& n, const CompanyValues& c, const db::KAL_Rec& periodCalendar, int pension);

// A notice never carries a negative rate: where the rules give one with
// the calendar's rates, the message that names the tariff, the rate and
// the calendar row; empty when both rates can be written.
QString negativeRateMessage(const NoticeChoice& n, const NoticeRates& r, const db::KAL_Rec& periodCalendar);

struct CollectionOutcome {
    int rows = 0;
    bool stored = true;    // the SODRA2 rows were replaced (or none had to be)
    bool refused = false;  // a rate of the notice would be negative: nothing collected
};

// INIT_DARB for notice kind 1 (1-SD) or 2 (2-SD): QGRUP made anew and
// filled (left empty, after the message, when a rate of the notice would
// be negative); hr::state().MIN_S30 set, and the sums of the last dismissal
// computed in SOD_APM .. SOD_S1.  `progress` is told every third card.
CollectionOutcome INIT_DARB(st::Context& ctx, int noticeKind, const std::function<void(int cards)>& progress = {});

// The 14.110 sums of one card for a 2-SD row added by hand: computed as the
// collection computes them (its SODRA2 row replaced), or the stored sums of
// a dismissal outside the period; zeros when the card does not belong in
// the notice.
Sums dismissalSums(st::Context& ctx, const db::ZM01D_Rec& card);

}  // namespace hr::sodra
