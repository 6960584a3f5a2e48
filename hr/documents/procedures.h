// The document procedures by name: the work-ID certificates of the
// employee list.
#pragma once

#include "ui/procedures.h"

namespace hr::docs {

void registerDocumentProcedures(ui::Procedures& p);

}  // namespace hr::docs
