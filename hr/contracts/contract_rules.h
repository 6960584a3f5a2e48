// The rules of the contract forms that need no window: the number of a new
// contract, the customers' fixed texts, the probation end, the order-date
// check, the clause defaults and the hiring order a contract keeps in step.
#pragma once

#include "storage/context.h"
#include "tables/staff.h"

#include <QString>

#include <optional>
#include <vector>

namespace hr::contracts {

// The next contract number over all employees' contracts: the highest
// plus one, 1 on an empty file.
int32_t nextContractNumber(st::Context& ctx);
// Whether another contract than `self` holds the number.
bool numberTaken(st::Context& ctx, int32_t number, int64_t self);

// The fixed texts of a customer's new contracts: the field it goes into,
// the characters copied and the text.  Only the
// beginnings of the wordings are the system's; the customer's own rest is
// not part of it.
struct CustomerText {
    void (*set)(db::ZMSUT_Rec&, const QString&);
    int length;
    const char* text;
};
// Part-time lines of every new contract of customer "ZOLTA" (whatever the
// letter case of the customer code), clause lines of "DREVALINKA".
const std::vector<CustomerText>& partTimeTexts(const QString& customerCode);
const std::vector<CustomerText>& clauseTexts(const QString& customerCode);
void applyTexts(db::ZMSUT_Rec& r, const std::vector<CustomerText>& texts);

// The date `months` months after `start` (the same day of the month; a day
// past the end of the target month carries into the next month), written
// "yyyy.mm.dd".
QString probationEnd(int32_t start, int months);

// An order of the employee of any kind on that date and position number.
bool orderOnDate(st::Context& ctx, int tn, int32_t date, int position);

// The one text of a clause kind, when exactly one exists.
std::optional<QString> onlyClauseText(st::Context& ctx, int kind);

// The hiring order of a contract: its key (staff number, contract date,
// position number, kind "0") and the fields the contract gives it.
void fillHiringOrder(db::PASKYR_Rec& o, const db::ZMSUT_Rec& c);
// The hiring-order steps, written through the order table's second view
// inside the contract's transaction.  False after the warning of a failed
// write; a hiring order already under the new contract's key is kept, and a
// missing one is no failure of a change or delete.
bool addHiringOrder(st::Context& ctx, const db::ZMSUT_Rec& c);
bool moveHiringOrder(st::Context& ctx, const db::ZMSUT_Rec& before, const db::ZMSUT_Rec& after);
bool deleteHiringOrder(st::Context& ctx, const db::ZMSUT_Rec& c);

}  // namespace hr::contracts
