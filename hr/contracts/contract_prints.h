// The windows that start the contract printouts and registers.
#pragma once

#include "storage/context.h"

#include <QString>

#include <cstdint>

class QLineEdit;
class QWidget;

namespace hr::contracts {

// The parameter windows' refusal of a typed value: "Dėmesio" with the
// reason, the focus kept in the entry and its text selected; false.
bool refuseEntry(QLineEdit* e, const QString& reason);

// "Spausdinti" > "Darbo sutartis" of the employee list: the printout of the
// highlighted employee's latest contract on its form (the card in the
// list's ZM01D buffer).  The response: 1 printed, 2 nothing.
int DARB_SUT_SPAUSD(st::Context& ctx, QWidget* parent = nullptr);
// The registration journal.
void ZUR_R_S(st::Store& store, QWidget* parent = nullptr);
// The contracts list after its sort choice; cancelled, nothing.
void DARB_SUT_R_S(st::Store& store, QWidget* parent = nullptr);
// The fixed-term register's parameter window; "Tęsti" starts the register.
void TDS_ZIN(st::Store& store, QWidget* parent = nullptr);

struct ChangeChoice;
// "Sutarties pakeitimai": the place on the sheet and the document's name
// (request 1 and 3 refused with warnings 19 and 21); 1 confirmed, 2 not.
int SUT_PAK_F(st::Context& ctx, int request, ChangeChoice& choice, QWidget* parent = nullptr);
// The card's "Sutarties pakeitimai": the change or termination entry of the
// order in the card's PASKYR buffer, read again.
int SUT_PAKEIT_R_S(st::Context& ctx, QWidget* parent = nullptr);
// The register of contract changes' filter window (1 confirmed, 2 not) and
// the register after it.
int PAS_ZIN_F(st::Context& ctx, QWidget* parent = nullptr);
// Its filter (MIN_D1, MIN_D2, ZM0_TN, P_ST), kept until the program ends.
struct ChangeFilter {
    int32_t MIN_D1 = 0, MIN_D2 = 0;
    int16_t ZM0_TN = 0, P_ST = 0;
};
ChangeFilter& changeFilter();
void PAS_ZIN_R_S(st::Store& store, QWidget* parent = nullptr);

// The dismissal orders' windows "Informacija": the unused vacation months
// (set to 0 as they open), ATOS_D_F2 also the order's free text and the
// head who signs it (from the company record).  What was typed stays
// whichever way they close; 1 "Tęsti", 2 "Atšaukti".
int ATOST_D_F(st::Context& ctx, QWidget* parent = nullptr);
int ATOS_D_F2(st::Context& ctx, QWidget* parent = nullptr);
// The employee list's order printout `which` (D1_R2, D1_R3, D1_R, D5_R2,
// D5_R, D8_R2, D8_R) for the employee in the list's ZM01D buffer.
void startOrderPrint(st::Context& ctx, const QString& which, QWidget* parent = nullptr);

}  // namespace hr::contracts
