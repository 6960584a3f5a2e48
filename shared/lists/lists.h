// The reference lists kept in tables of their own: tariff categories
// (TKAT), vacation and absence order types (ATOIST), the profession
// classifier (PROF_KLA) and the chart-of-accounts pick list (SP).  Each
// browse takes its request from the context's request pair (4: a picker
// whose chosen record is left in the table's buffer) and leaves its
// response there.
#pragma once

#include "storage/context.h"

#include <QString>

#include <memory>

class QWidget;

namespace fm {
class BrowseWindow;
struct Lookup;
}  // namespace fm

namespace lists {

// ---- tariff categories
int TKAT_T(st::Context& ctx, QWidget* parent = nullptr);     // the menu's browse
int TKAT_T1(st::Context& ctx, QWidget* parent = nullptr);    // the forms' picker
void TKAT_F_S(st::Context& ctx, QWidget* parent = nullptr);  // rights, then the form
void TKAT_F(st::Context& ctx, QWidget* parent = nullptr);
// A form's tariff-category field: the code read in TKAT, its picker, the
// category's name beside it.
fm::Lookup tariffLookup(st::Context& ctx);

// ---- vacation and absence order types
int ATOIST_T(st::Context& ctx, QWidget* parent = nullptr);
void ATOIST_F(st::Context& ctx, QWidget* parent = nullptr);

// ---- the profession classifier
int PROF_LPK(st::Context& ctx, QWidget* parent = nullptr);
void PROF_LPK_F(st::Context& ctx, QWidget* parent = nullptr);

}  // namespace lists
