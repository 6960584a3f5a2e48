// The printout of a group qualification order (KVALIFIKACIJOS_R): the logo
// and company heading, "ĮSAKYMAS" / "DĖL KVALIFIKACIJOS KĖLIMO", the order's
// date and number, one numbered paragraph a line saying who goes to the
// course from which day to which, the closing text and the head who signs.
#pragma once

#include "report/pavad_print.h"
#include "report/run.h"
#include "storage/context.h"
#include "tables/staff.h"

namespace hr::staff {

// The report name of the group orders' printouts (trips too).
inline const QString kOrderPrintTitle = QStringLiteral("VIS_komandiruotes_isakymas");

// What the window "Papildoma informacija" left for the print.
struct OrderClosing {
    QString text, headPosition, headName;
    bool acknowledgeOnce = false;  // one "Susipažinau:" under the signature
};

// "2025 m. sausio  1 d. Nr. 5": the order's date in words (two blanks
// before the day) and its number with its trailing blanks.
QString orderDateLine(int32_t date, const QString& number);

// The order's lines by staff number, then course start, numbered from 1;
// an order without lines previews nothing.
rpt::RunResult KVALIFIKACIJOS_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const db::KVALIS_Rec& order,
                                const OrderClosing& closing);

}  // namespace hr::staff
