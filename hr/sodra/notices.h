// The windows of the 9-SD, 12-SD and 14-SD notices.
#pragma once

#include "storage/context.h"
#include "ui/procedures.h"

#include <QString>

class QWidget;

namespace hr::sodra {

struct SD14Choice;
struct Sd9Choice;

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
// The collection's window edits `choice` (the date of a full notice, the
// correction mark); SD14_SUR opens it on today, without the mark.
int SD14_SUR_F(st::Context& ctx, SD14Choice& choice, QWidget* parent = nullptr);
void SODRA14_F(st::Context& ctx, QWidget* parent = nullptr);
void SD14_EXP(st::Context& ctx, QWidget* parent = nullptr);

// 9-SD: the notice of the vacation in the context's ATOST buffer for the
// card in its ZM01D buffer, and its parameters window, which edits the
// notice's own values in `choice` (the branch, the phone and the
// signatories are the ones every notice window shares).
void MAS25_R(st::Context& ctx, QWidget* parent = nullptr);
int MAS25_F(st::Context& ctx, Sd9Choice& choice, QWidget* parent = nullptr);

// Registers "F12SD_TARP", "SODRA14_T" and "MAS25_R".
void registerNoticeProcedures(ui::Procedures& p);

}  // namespace hr::sodra
