// The windows that start the contract printouts and registers.
#pragma once

#include "storage/context.h"

class QWidget;

namespace contracts {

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

}  // namespace contracts
