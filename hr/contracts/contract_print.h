// The printed employment contract: which contract and which of the four
// printouts (the form approved in 2003 for a start of work before 1 July
// 2017, the 2017 form after it, each in the company's chosen variant), the
// values the printouts build from the contract, the card and the company,
// and the run that lays one contract out on its pages.
//
// Nothing here writes a table, and nothing changes the program's state: the
// employee's name given names first is a value of the printout, and the
// probation end the 2017 form adds to the additional conditions goes into
// the printout's own copy of the contract.
#pragma once

#include "report/pavad_print.h"
#include "report/run.h"
#include "storage/context.h"
#include "tables/employees.h"
#include "tables/staff.h"

#include <QString>

namespace hr::contracts {

inline const QString kContractTitle = QStringLiteral("VIS_Darbo_sutartis");

// The contract lookup the printouts, the order printouts, the documents and
// the lists share: the last contract of staff number `tn` in the order of
// contract date, contract number and position, of position `position` or of
// any position when it is negative.  Found: true and the contract in the
// context's ZMSUTA buffer; none: false and that buffer cleared.
bool SUTART(st::Context& ctx, int tn, int position);

enum class ContractPrintout { None, DARB_SUT, DARB_SUT2, DARB_SUT3, DARB_SUT4 };

// The printout of a contract by its start of work (before 1 July 2017, or
// none, the 2003 form) and company option 130 ("1" the first variant of
// each form, anything else the second).
ContractPrintout printoutFor(int32_t startOfWork, const QString& options);
// The selector's choice for an employee: his contract with the greatest
// date, number and position, read through the context's ZMSUT; None when
// he has none.
ContractPrintout DARB_SUT_CHOICE(st::Context& ctx, int tn, const QString& options);

// ---- the printed values, each a rule of the forms
// "2016 m. gegužės 5 d. Nr. 12"
QString contractDateLine(int32_t date, int32_t number);
struct Employer {
    QString zip1, zip2, zip3;  // the company lines of the program
    QString address;           // ZIM:ADRESAS
    QString phone, email;      // from the partners register (2017 form)
};
// The two employer lines; the 2017 form adds the phone and the e-mail.
void employerLines(const Employer& e, bool contacts, QString* first, QString* second);
QString representative(const db::ZMSUT_Rec& c);
// "Vardenis Pavardenis" from "Pavardenis Vardenis".
QString givenNamesFirst(const QString& fullName);
// The identity-document line of the 2003 form and the identity, address and
// contact line of the 2017 form (the mobile phone from PAPILD).
QString documentLine2003(const db::ZM01D_Rec& z);
QString documentLine2017(const db::ZM01D_Rec& z, const QString& mobile);
QString addressLine(const db::ZM01D_Rec& z);
// Point 2: the kind of contract and its term.  A 2017 type prints its name,
// and "iki" with the term unless it is of indefinite duration.
QString contractKindLine(const db::ZMSUT_Rec& c);
// Point 4 of the 2003 form and point 3 of the 2017 form.
QString probationLine2003(const db::ZMSUT_Rec& c);
QString termLine2017(const db::ZMSUT_Rec& c);
// The signature line of point 13: 29 dashes without a valid agreement.
QString agreementSignature(const QString& agreement);
// The 2017 form's probation end put into the copy's additional conditions.
void addProbationEnd(db::ZMSUT_Rec& c);
// The position's long text split for the second 2003 variant: at the last
// blank in positions 100 to 125, the rest (50 characters) on a line of its own.
void splitPosition(const QString& text, QString* first, QString* second);

// Everything one printout prints.
struct ContractPrint {
    ContractPrintout which = ContractPrintout::None;
    db::ZMSUT_Rec contract{};
    db::ZM01D_Rec card{};
    QString dateLine, employer1, employer2, representative, name, document, address, workplace, position, position2, kind,
        probation, agreementLine;
};

// Reads what the printout needs (the card, the latest contract through
// SUTART, the reference lists, the company record, the partners register
// and PAPILD for the 2017 form) and builds the values.
ContractPrint contractValues(st::Context& ctx, ContractPrintout which, const db::ZM01D_Rec& card, const Employer& employer);
// The pages: three bands for the 2003 form, two for 2017, one a page.
rpt::Layout contractLayout(const ContractPrint& p);
// The employer of the program's company lines and the company record.
Employer employerOf(st::Context& ctx, const rpt::ReportSession& s, bool contacts);

// One printout for the employee of staff number `tn`: progress, pages,
// preview, printing.  No card: nothing printed.
rpt::RunResult printContract(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, ContractPrintout which, int tn);

}  // namespace hr::contracts
