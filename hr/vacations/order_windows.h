// The windows of the group vacation orders: the list of the orders, the
// order form with its lines, the line form, the printout's start, and the
// check of the vacation records.
#pragma once

#include "storage/context.h"
#include "tables/absence.h"
#include "ui/procedures.h"

#include <memory>

class QWidget;

namespace fm {
class BrowseWindow;
}

namespace hr::vac {

// The template group of the group vacation orders' documents (list 179).
inline constexpr int kGroupOrderTemplates = 8;

// ATOIS_GR: the list "Grupiniai  atostogų įsakymai", a window of its own on
// the context given (kept as long as the window).
fm::BrowseWindow* ATOIS_GR(std::shared_ptr<st::Context> ctx, QWidget* parent = nullptr);
// UPDATEATOISA: the order form on the context's request (1 insert, 2
// change, 3 delete) and ATOISA buffer; a delete takes the order's lines,
// their records and day rows with it.
void UPDATEATOISA(st::Context& ctx, QWidget* parent = nullptr);
// ATOISB_F: the line form on the context's request and ATOISB buffer: a
// line of the order as stored (whose number, date, type and comment its
// record takes) and as its form shows it (the type, the default dates and
// the as-of date of the balances).
void ATOISB_F(st::Context& ctx, const db::ATOISA_Rec& stored, const db::ATOISA_Rec& edited, QWidget* parent = nullptr);
// ATOIS_R with the program's preview, after "Papildoma informacija".
void startGroupOrderPrint(st::Context& ctx, const db::ATOISA_Rec& order, QWidget* parent = nullptr);
// ATA52_R6: "Atostogų įsakymų tikrinimas", a window of its own.
QWidget* ATA52_R6(std::shared_ptr<st::Context> ctx, QWidget* parent = nullptr);

// A write step that failed, told over a window once its transaction has
// been rolled back: what was not done and why.
void tellWriteFailed(QWidget* over, const QString& what, const QString& why);

}  // namespace hr::vac
