// What the order printouts and the register of contract changes share of an
// HR order: the employee's latest order, the legal ground of a dismissal in
// each form's wording, and a date in the words of the orders.
#pragma once

#include "storage/context.h"
#include "tables/staff.h"

#include <QString>

namespace hr::contracts {

// An order number with its series: "A-15", or the bare number without one.
QString numberWithSeries(const QString& series, const QString& number);

// The employee's latest HR order: the one with the greatest key (order
// date, position, kind), read through the context's PASKYR.  False, and a
// cleared record, when he has none.
bool latestOrder(st::Context& ctx, int tn, db::PASKYR_Rec* out);

// The legal ground of a dismissal: article, part and point of the Labour
// Code, each printed only when it is given.
struct LegalGround {
    int article = 0, part = 0, point = 0;
    static LegalGround of(const db::PASKYR_Rec& o) { return {o.ATL_STR, o.ATL_PKT, o.ATL_SPD}; }
};
// How a form words a ground: its opening, then the article (its separator
// before the number, " str." after it), then the part and the point.
struct GroundWording {
    const char* opening;
    const char* beforeArticle;
    const char* beforePart;
    const char* partAndPoint;  // between the part and the point
    const char* partAlone;     // after a part without a point
    const char* beforePoint;   // before a point without a part
    const char* neither;       // after the article when there is neither
};
QString groundText(const LegalGround& g, const GroundWording& w);
// The termination line of a contract-change printout:
// " pagal LR DK 55 str. 1 dalies 2 p.", " … 1 dalį ", " … str. 2 p.".
QString groundOfChange(const LegalGround& g);
// The notes of the register of contract changes:
// "pagal LR DK 55 str.  1 dal.  2 p."
QString groundOfRegister(const LegalGround& g);
// The older dismissal order: "Atleidimo pagrindas: Lietuvos Respublikos DK
// 29 str.  1 dalies  2 p." (two blanks between the parts).
QString groundOfOldDismissal(const LegalGround& g);
// The newer dismissal order's sentence ends "pagal Lietuvos Respublikos DK
// 29 str.  1 dalies 2 p."; "  1 dalį" for a part alone.
QString groundOfNewDismissal(const LegalGround& g);

// A date as the orders write it: the year, the month's genitive name and
// the day ("2024", "liepos", "1"); blank for no date.
struct DateWords {
    QString year, month, day;
};
DateWords wordsOf(int32_t date);
// "2017-09-01", blank for no date.
QString dashedDate(int32_t date);

}  // namespace hr::contracts
