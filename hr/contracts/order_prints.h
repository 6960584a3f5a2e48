// The printout of a contract's change or termination (SUT_PAKEIT_R): the
// entry written onto the contract's own sheet, at its top, middle or
// bottom, for one HR order.
#pragma once

#include "report/run.h"
#include "storage/context.h"
#include "tables/staff.h"

#include <QString>

#include <functional>
#include <vector>

namespace hr::contracts {

inline const QString kChangeTitle = QStringLiteral("Sutart_pak");

// Where on the sheet and which document names the change (SUT_PAK_F).
struct ChangeChoice {
    int position = 1;                              // 1 top, 2 middle, 3 bottom
    QString document = QStringLiteral("įsakymą");  // 40 characters
};

// The contract's date-and-number line: "2017  m.  liepos  3 d.  Nr.  25";
// blank for no contract.
QString changeContractLine(int32_t date, int32_t number);
// A point's first line split at the last blank in positions 70 to 85 when
// it is longer than 85 characters.
void splitChangeLine(const QString& line, std::vector<QString>& out);
// The lines of a change order: each point's first line (the point, the
// dates, the document and its number; "Kita" its first text) and its texts.
std::vector<QString> changeLines(st::Context& ctx, const db::PASKYR_Rec& order, const QString& document);
// The line of a dismissal: its date and legal ground.
QString terminationLine(const db::PASKYR_Rec& order);

// The printout for the order given (re-read by the caller).  A hiring
// order, or a kind that is no digit, prints nothing; `ask` is the parameter
// window (false: cancelled, nothing printed).
rpt::RunResult SUT_PAKEIT_R(st::Context& ctx, rpt::Host& host, const db::PASKYR_Rec& order,
                            const std::function<bool(ChangeChoice&)>& ask);

}  // namespace hr::contracts
