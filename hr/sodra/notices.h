// The windows of the 9-SD, 12-SD and 14-SD notices.
#pragma once

#include "storage/context.h"
#include "ui/procedures.h"

#include <QString>

class QWidget;

namespace hr::sodra {

// 12-SD: the entry (the staff number as text, "0" the whole company), its
// period dialog, the list, the line form and the export dialog.
void F12SD_TARP(st::Context& ctx, const QString& employee, QWidget* parent = nullptr);
int F12AF2(st::Context& ctx, const QString& employee, QWidget* parent = nullptr);
int F12SD(st::Context& ctx, const QString& employee, QWidget* parent = nullptr);
void F12SD_F(st::Context& ctx, QWidget* parent = nullptr);
int F12AF3(st::Context& ctx, const QString& employee, QWidget* parent = nullptr);

// 14-SD: the list, the collection and its window, the line form, the
// export and its window.
void SODRA14_T(st::Context& ctx, QWidget* parent = nullptr);
void SD14_SUR(st::Context& ctx, QWidget* parent = nullptr);
int SD14_SUR_F(st::Context& ctx, QWidget* parent = nullptr);
void SODRA14_F(st::Context& ctx, QWidget* parent = nullptr);
void SD14_EXP(st::Context& ctx, QWidget* parent = nullptr);

// 9-SD: the notice of the vacation in the context's ATOST buffer for the
// card in its ZM01D buffer, and its parameters window.
void MAS25_R(st::Context& ctx, QWidget* parent = nullptr);
int MAS25_F(st::Context& ctx, QWidget* parent = nullptr);

// Registers "F12SD_TARP", "SODRA14_T" and "MAS25_R".
void registerNoticeProcedures(ui::Procedures& p);

}  // namespace hr::sodra
