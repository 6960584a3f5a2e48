// The windows of the timesheets: the tachograph import's list and line form.
#pragma once

#include "storage/context.h"

#include <memory>

class QWidget;

namespace fm {
class BrowseWindow;
}

namespace hr {

// "Importas iš TACHOMATT" from the menu: the import table's lines, the
// workbook path, "Importuoti" and "Sukurti", on a context of its own.
fm::BrowseWindow* TACHOMAT(std::shared_ptr<st::Context> ctx, QWidget* parent = nullptr);
// "Tachomatt eilutė": request 2 change, 3 delete of the line in the
// context's TACHOMAT buffer; an insert is refused (lines come from the
// import only).
void TACHOMAT_F(st::Context& ctx, QWidget* parent = nullptr);
// "Įkėlimas iš TACHOMATT": the year and month the lines are loaded into as
// timesheets.
void TACH_SUK_F(st::Context& ctx, QWidget* parent = nullptr);

}  // namespace hr
