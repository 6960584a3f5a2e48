// Incapacity certificates: the texts under which a kind is shown, the
// working days of a period, and the notice a reported certificate names.
#pragma once

#include "tables/absence.h"

#include <QString>

#include <cstdint>
#include <set>

namespace hr::sick {

// Kinds of BDA:TIPAS (also NPB:TIP).
enum Kind : int { Illness = 0, Nursing = 1, Unpaid = 2, Maternity = 3 };

// The register's column: "L", "Sl", "Ne", "NG"; empty for any other code.
QString kindShort(int kind);
// The sick-employees report's export: "Liga", "Slauga", "Neapmokamos",
// "Gimdymo"; empty for any other code.
QString kindExport(int kind);

// The working days from `first` to `last`, both included: every day less
// the public holidays and the Saturdays and Sundays (a holiday on a weekend
// is taken once).  A period that ends before it starts has none.
int workingDays(int32_t first, int32_t last, const std::set<int32_t>& holidays);

// How a certificate names the notice it was reported in: the notice's date
// yy.mm.dd, its number right-aligned in 8 (blank when 0) and its period
// "[yy.mm.dd,yy.mm.dd]".
QString noticeText(const db::NP_SDA_Rec& n);

}  // namespace hr::sick
