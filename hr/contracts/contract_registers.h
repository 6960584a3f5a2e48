// The registers of contracts: the registration journal (ZUR_R), the
// contracts list (DARB_SUT_R) and the register of fixed-term contracts
// (TDS_ZIN_R).  Each reads its tables once for what it covers, answers from
// memory and lays its rows out on the band engine; the host shows the
// progress, the preview and prints.
#pragma once

#include "report/pavad_print.h"
#include "report/run.h"
#include "storage/context.h"

#include <QString>

namespace hr::contracts {

inline const QString kJournalTitle = QStringLiteral("VIS_Darbo_sutarciu_registravimo_zurnalas");
inline const QString kContractListTitle = QStringLiteral("VIS_Sutarciu_sarasas");
inline const QString kFixedTermTitle = QStringLiteral("VIS_Terminuotu_sutarciu_ziniarastis");

// The journal: the cards in the order of their contract date, number and
// hire date (a card without them is not in it), of employees not dismissed
// before 8 May 1996, on the staff and within the user's rule set, each with
// its latest contract; a title page first, a closing page last.
rpt::RunResult ZUR_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s);

// The contracts list: every contract, by staff number then contract number
// (order 0) or by contract number (order 1), of employees within the user's
// rule set.
rpt::RunResult DARB_SUT_R(st::Context& ctx, rpt::Host& host, int order);

// The register's parameters, copied when the report starts.
struct FixedTermParams {
    int type = 0;      // 0 every type with an end, 1-8 one type
    int32_t from = 0;  // the period of end dates (both ends inclusive)
    int32_t to = 0;
    int32_t today = 0;  // the heading's date (SIANDIEN); 0: the day of the run
};
// The register of fixed-term contracts of employees not dismissed; its
// export lines when the program's export is on.
rpt::RunResult TDS_ZIN_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const FixedTermParams& p);
// The period line of the register's heading: "[ 2024.01.01, 2024.12.31 ]",
// a date not given left blank; empty without a period.
QString periodText(int32_t from, int32_t to);
// The term of a contract: its end date and the three term texts present,
// joined by ", ".
QString termText(int32_t end, const QString& t2, const QString& t3, const QString& t4);

}  // namespace hr::contracts
