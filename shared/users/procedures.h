// The users area's procedures by name: the users entry, the messages
// window and the rule-set list.
#pragma once

#include "ui/procedures.h"

namespace usr {

void registerProcedures(ui::Procedures& p);

}  // namespace usr
