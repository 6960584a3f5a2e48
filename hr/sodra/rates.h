// The contribution rates of the notices, in percent with two decimals, for
// the kinds of insured people whose rates the payroll calendar does not
// give: public works, officers and the reduced tariff.  Rate kind 30 asks
// for the insurer's rate, 1 for the insured individual's; any other kind
// gives 0.
#pragma once

#include "storage/values.h"

#include <QString>

namespace hr::sodra {

// SOD_VIES: public works.  Up to 2002 the insurer pays 1.00, 2003-2005
// 0.30; 2006-2009 0.28 for the company "KORN_VSTL" (in any letter case)
// and the calendar's rate less 30.7 for any other; from 2010 0.18 and the
// calendar's rate less 30.8.  The insured individual pays nothing.  A
// calendar rate below the constant gives a negative rate.
st::Decimal SOD_VIES(int year, int kind, const QString& company, st::Decimal calendarRate);

// SOD_PAREIG: officers, by year; from 2014 the insured individual's rate
// grows by the additional pension accumulation (pension 1).
st::Decimal SOD_PAREIG(int year, int kind, int pension);

// SOD_PIRMA: the reduced tariff: the insurer the calendar's rate less 23.3,
// the insured individual 6.
st::Decimal SOD_PIRMA(int kind, st::Decimal calendarRate);

// PAPILD_PENSIJA: the additional pension share added to the insured
// individual's rate: 0 before 2014 or without the accumulation (flag other
// than 1), 1 in 2014 and 2015, 2 from 2016.
int PAPILD_PENSIJA(int flag, int32_t day);

}  // namespace hr::sodra
