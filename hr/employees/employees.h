// The employee register's windows: the list and its entry from the menu,
// the insert, change and delete handler, the employee card, the short
// form, the pickers and their settings, the photo window and the HTML
// export window.  Each runs on the window context it is given; the employee
// travels in that context's ZM01D buffer.
#pragma once

#include "forms/browse.h"
#include "forms/fields.h"
#include "storage/context.h"
#include "ui/procedures.h"

#include <memory>
#include <vector>

class QMenu;
class QWidget;

namespace fm {
class BrowseWindow;
class CodeEntry;
}  // namespace fm

namespace hr::emp {

// The menu entry "Asmens kortelės": the list in a window of its own inside
// the frame, with MEM.MENU_YRA 1 while it is open.
fm::BrowseWindow* ZM01D_S(const ui::Launch& l);
// The employee list on a context of its own (kept alive by the window).
fm::BrowseWindow* openZM01D_T(std::shared_ptr<st::Context> ctx, QWidget* parent = nullptr);
// The employee list, modal on the caller's context; returns its response.
int ZM01D_T(st::Context& ctx, QWidget* parent = nullptr);
// The list's declaration on a context (its filters, columns and totals).
fm::BrowseDecl employeeListDecl(st::Context& ctx);
// The list's document menu from the templates of reference list 179; with
// a group, that group's templates alone, one item each in code order.
void buildDocumentMenu(st::Context& ctx, QMenu& menu, int group = 0);
// A list's documents button over the record it has current: the group's
// templates, one started at once, several offered at the pointer; the
// template window gets the staff number "0" (the record's own fields) and
// the template's code.
void startTemplateDocument(st::Context& ctx, int group, QWidget* over);
// The tables the list opens for itself and the procedures it calls.
std::vector<std::shared_ptr<void>> useListTables(st::Context& ctx);
// The fifteen absence types of an empty ATOIST.
void seedAbsenceTypes(st::Context& ctx);

// The list's update procedure: rights, delete checks, the card, and the
// payroll program's rows kept in step.
void ZM0_T_I(st::Context& ctx);
// The employee card for the context's request (1 insert, 2 change, 3 delete).
void ZM01D_F(st::Context& ctx);
// The short employee form (change only).
void ZM01D_F5(st::Context& ctx);

// The general employee picker (request 4) and its settings window.  The
// picker takes the cards of its status mode (see ZM01DT_F1); the settings
// are the program's (hr::state()) and stay for every later picker.
int ZM01DT(st::Context& ctx, QWidget* parent = nullptr, int32_t statusMode = 0);
int ZM01D_NUST_F(st::Context& ctx, QWidget* parent = nullptr);
// The picker of employees working in a month (0, 0: still employed).
int DARB_T(st::Context& ctx, int year, int month, QWidget* parent = nullptr);
// Staff numbers as a hand-laid code entry (fm::CodeEntry) names and picks
// them: the name on the employee's card (ZM01A), and DARB_T of the month.
fm::Lookup staffLookup(st::Context& ctx, int year = 0, int month = 0);

// The row "Darbuotojas:" of the reports that take one employee or else the
// selection group (report 2, kind 6, group 1): the staff number `tn` with
// its picker (the entry named `name`), "[...]" that edits the group, and
// beside them the employee's name or, with none, the group's staff numbers.
// GRUPES and ZM01A are open while the window is.
struct EmployeeOrGroup {
    fm::CodeEntry* employee = nullptr;
    QWidget* row = nullptr;
};
// `report` is the selection group's report (2 unless a report keeps its own).
EmployeeOrGroup employeeOrGroup(st::Context& ctx, QWidget* window, const QString& name, int chars, int tn, int report = 2);

// PROF_ED: the classifier's name of a profession code (its first 60
// characters).  A code of three characters or fewer is a group's, not a
// profession's: it is cleared.  A code not in the classifier shows message
// 2008 and gives false.
bool PROF_ED(st::Context& ctx, st::Str<6>& profession, QString* name);

// The photo of the employee in the context's ZM01D buffer.
void NUOT_DAR(st::Context& ctx, QWidget* parent = nullptr);

// The HTML export window of a browse.
class HtmlSource;
void HTML_EXPORT(st::Context& ctx, fm::BrowseWindow& list, QWidget* parent = nullptr);

// Where windows of the register go: the owner of its modal windows.
QWidget*& windowParent();

}  // namespace hr::emp
