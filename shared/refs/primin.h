// Stored texts (VERTAPR): descriptions, reminder texts and e-mail message
// texts of the suite, kept by kind and number; a browse of one kind and the
// form of one text.
#pragma once

#include "storage/context.h"

class QWidget;

namespace refs {

// The kind the stored-texts browse shows (MEM.KOD_TXT, kod_txt in filters);
// new texts take it.
int& KOD_TXT();

// The browse "Tekstai" of a kind (0 means 4).  With request 4 it is a
// picker: "Pasirinkti" leaves the chosen text, whole, in the VERTAPR buffer.
int PRIMIN_T(st::Context& ctx, int kind, QWidget* parent = nullptr);
// The form "Tekstas" (request 1, 2 or 3).
void PRIMIN_F(st::Context& ctx, QWidget* parent = nullptr);

}  // namespace refs
