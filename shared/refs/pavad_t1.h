// The reference-list browse and its entry points.  The list shown is the
// one in PAV:ZNR of the context's PAVAD buffer.  Opened with request 4 it is
// a picker: on response 1 the chosen entry is in that buffer.
#pragma once

#include "storage/context.h"
#include "tables/suite.h"

#include <QString>

#include <memory>
#include <vector>

class QWidget;

namespace fm {
class BrowseWindow;
class FormWindow;
struct Lookup;
}  // namespace fm

namespace refs {

// The browse, modal on the caller's context; returns the response.
int PAVAD_T1(st::Context& ctx, QWidget* parent = nullptr);
// The browse as a window of its own that keeps its context alive (a menu
// entry's window in the frame's MDI area).  Deletes itself when closed.
fm::BrowseWindow* openPAVAD_T1(std::shared_ptr<st::Context> ctx, int list, QWidget* parent = nullptr);

// The fleet program (12) runs the one browse and item form with its own
// settings: its views, columns, extra fields and account check.
bool fleetSettings();

// The additional information column of an entry (the fleet's: the identity
// code and the position only, 20 characters).
QString additionalInfo(const db::PAVAD_Rec& r);

// Sets the list number and runs the browse (a form's picker: request 4).
int PAV_T_E(st::Context& ctx, int list, QWidget* parent = nullptr);
int PAV_T_E_2(st::Context& ctx, QWidget* parent = nullptr);
int PAV_T_E_9(st::Context& ctx, QWidget* parent = nullptr);
int PAV_T_E_31(st::Context& ctx, QWidget* parent = nullptr);
int PAV_T_E_32(st::Context& ctx, QWidget* parent = nullptr);
int PAV_T_E_33(st::Context& ctx, QWidget* parent = nullptr);
int PAV_T_E_34(st::Context& ctx, QWidget* parent = nullptr);
int PAV_T_E_35(st::Context& ctx, QWidget* parent = nullptr);
int PAV_T_E_36(st::Context& ctx, QWidget* parent = nullptr);
int PAV_T_E37(st::Context& ctx, QWidget* parent = nullptr);
int PAV_T_E38(st::Context& ctx, QWidget* parent = nullptr);
int PAV_T_E_54(st::Context& ctx, QWidget* parent = nullptr);
int PAV_T_E_139(st::Context& ctx, QWidget* parent = nullptr);
int PAV_T_E_153(st::Context& ctx, QWidget* parent = nullptr);
int PAV_T_E_155(st::Context& ctx, QWidget* parent = nullptr);
int PAV_T_E_165(st::Context& ctx, QWidget* parent = nullptr);
int PAV_T_E_170(st::Context& ctx, QWidget* parent = nullptr);
int PAV_T_E_179(st::Context& ctx, QWidget* parent = nullptr);

// The specialities' browse on the caller's context, as the menu entry of
// the same name marks it (MEM.ZIN_NR := 31): the employee card's military
// speciality picks from it.  The menu entries themselves open windows of
// their own (refs::registerProcedures).
int PAVAD_T_31(st::Context& ctx, QWidget* parent = nullptr);

// Makes a form's field a lookup into reference list `list`: a code that is
// not 0 (or any code when `required`) and is missing from the list opens the
// list's browse with request 4, and the chosen code goes into the field; a
// button beside the field opens the browse directly.  The list is read
// through the context's PAVAD buffer, so the form's own table is another.
void setReferenceLookup(fm::FormWindow& w, QWidget* control, int list, int fieldIndex, bool required = false);
// The same as a declared lookup field's lookup (fm::lookup): the code read in
// list `list`, its picker (`picker`, else the list's browse) positioned on
// the current code, and the code's name shown beside it (PAVADIN2's
// `longName`).
using Picker = int (*)(st::Context&, QWidget*);
fm::Lookup listLookup(st::Context& ctx, int list, Picker picker = nullptr, int longName = 0);
// The codes of list `list` as a hand-laid code entry (fm::CodeEntry) names
// and picks them: the name dlg::PAVADIN gives, without blanks around it, and
// the picker of listLookup; `picker`, when given, finds the list's number in
// the buffer.
fm::Lookup entryLookup(st::Context& ctx, int list, Picker picker = nullptr);

// The process-wide number of the list last opened from the menu (MEM.ZIN_NR).
int& ZIN_NR();

}  // namespace refs
