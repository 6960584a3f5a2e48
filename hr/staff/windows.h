// The staff records' windows: an employee's qualification upgrades and
// attestations (opened by the employee list and card on their own context,
// the employee in its ZM01D buffer), the group qualification orders and the
// safety trainings (each a window of its own), and their prints.
#pragma once

#include "storage/context.h"

#include <memory>

class QWidget;

namespace fm {
class BrowseWindow;
}

namespace hr::staff {

// ---- an employee's records
// The list of the employee's qualification upgrades, modal; response 2.
int KVALIF_T(st::Context& ctx, QWidget* parent = nullptr);
// The rights test of the records (level, flag 131), then KVALIF_F.
void KVALIF_F_S(st::Context& ctx, QWidget* parent = nullptr);
// The form of one upgrade, read-only on a change the user may only look at
// and for an upgrade a group order wrote.
void KVALIF_F(st::Context& ctx, QWidget* parent = nullptr, bool readOnly = false);
int ATEST_T(st::Context& ctx, QWidget* parent = nullptr);
// The rights test by level alone, then ATEST_F.
void ATEST_F_S(st::Context& ctx, QWidget* parent = nullptr);
void ATEST_F(st::Context& ctx, QWidget* parent = nullptr, bool readOnly = false);

// The list of the employee's incentives and penalties, modal; response 2.
int PASKNB_T(st::Context& ctx, QWidget* parent = nullptr);
// The rights test of the records (level, flag 131), then PASKNB_F.
void PASKNB_F_S(st::Context& ctx, QWidget* parent = nullptr);
void PASKNB_F(st::Context& ctx, QWidget* parent = nullptr, bool readOnly = false);
// The form of one issue of inventory, the rights test included.
void INVENTOR_F(st::Context& ctx, QWidget* parent = nullptr);
// The form of one hygiene booklet entry, the rights test included.
void ZMHIG_F(st::Context& ctx, QWidget* parent = nullptr);

// ---- group qualification orders
fm::BrowseWindow* KVALIFIKACIJOS_T(std::shared_ptr<st::Context> ctx, QWidget* parent = nullptr);
// The order form on the context's request; the order in the KVALIS buffer.
void UPDATEKVALIS(st::Context& ctx, QWidget* parent = nullptr);
// The order print of the order in the KVALIS buffer.
void KVALIFIKACIJOS_R(st::Context& ctx, QWidget* parent = nullptr);

// ---- safety trainings
fm::BrowseWindow* DSS_MOK(std::shared_ptr<st::Context> ctx, QWidget* parent = nullptr);
// The training form on the context's request; the training in the DSSMOK buffer.
void DSS_MOKYMAI(st::Context& ctx, QWidget* parent = nullptr);
// The participant form; `training` is the number a new row carries.
void DSSASM_F(st::Context& ctx, int32_t training, QWidget* parent = nullptr);

// ---- prints and reports started from the menus
void DSSMOK_R(st::Context& ctx, QWidget* parent = nullptr);
void DSS_MOKYMAI_R(st::Context& ctx, QWidget* parent = nullptr);
void DSSASM_R(st::Context& ctx, QWidget* parent = nullptr);
void KVAL_R(st::Context& ctx, QWidget* parent = nullptr);
// The items the employee in the ZM01D buffer still holds, and the handover
// act of the INVENTORIUS buffer's act number.
void INVENTOR_R(st::Context& ctx, QWidget* parent = nullptr);
void INVENTOR_R_AKTAS(st::Context& ctx, QWidget* parent = nullptr);
// The order of the PASKNUOB buffer's staff number and date, or with
// request 4 the latest order of the employee in the ZM01D buffer.
void PNB_R(st::Context& ctx, QWidget* parent = nullptr);
// The incentives list of a period, asked for at every run.
void PASKNUOB_R(st::Context& ctx, QWidget* parent = nullptr);
// The hygiene booklets list of a date, asked for at every run.
void ZMHIG_R(st::Context& ctx, QWidget* parent = nullptr);
// The issued-inventory reports over every employee, asked for first.
void INVENTOR_R2_F(st::Context& ctx, QWidget* parent = nullptr);

}  // namespace hr::staff
