// Selection groups (GRUPES, one work file per workstation): sets of values a
// user picks once per report family and every report of that family then
// filters by.  In the HR program the values are staff numbers (value kind
// 6, variant 1).  The caller keeps GRUPES open on its context.
#pragma once

#include "storage/context.h"

#include <QString>

#include <functional>

class QWidget;

namespace usr {

// The number of values of the group of this program; with anyOnly 1 only 0
// (empty) or 1 (not empty).
int EL_SK_GR(st::Context& ctx, int family, int kind, int variant, int anyOnly);
// 1 when the value is in the group (case ignored), else 0; a blank value is
// found only when the group holds a blank value.
int YRA_GRUPEJE(st::Context& ctx, int family, int kind, int variant, const QString& value);

// The group's values joined by ", " (at most 200 characters); with a
// maximum length the text is cut to it with "..." at its end.
QString GRUPES_S(st::Context& ctx, int family, int kind, int variant, int maxLength);

// The selection-group picker GRUPES_T, where the user edits a group; the
// windows that offer it call it through here, and until a program installs
// it the call answers with standard warning 6.
using GroupPicker = std::function<void(st::Context&, int family, int kind, int variant, QWidget* parent)>;
void setGroupPicker(GroupPicker p);
void GRUPES_T(st::Context& ctx, int family, int kind, int variant, QWidget* parent);

}  // namespace usr
