// Selection groups (GRUPES, one work file per workstation): sets of values a
// user picks once per report family and every report of that family then
// filters by.  In the HR program the values are staff numbers (value kind
// 6, variant 1).  The caller keeps GRUPES open on its context.
#pragma once

#include "storage/context.h"
#include "tables/accounting.h"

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

// The n-th value (from 1) in text order; blank when the group has fewer.
QString GRUPES_EL(st::Context& ctx, int family, int kind, int variant, int n);

// The group's values joined by ", " (at most 200 characters); with a
// maximum length the text is cut to it with "..." at its end.
QString GRUPES_S(st::Context& ctx, int family, int kind, int variant, int maxLength);

// The selection-group picker GRUPES_T, where the user edits a group: the
// program registers it by name (the call answers with standard warning 6
// where none is).  limit 0: no limit; the account filter applies to kind 1.
struct GroupPickerCall {
    int family = 0, kind = 0, variant = 0, limit = 0;
    std::function<bool(const db::SP_Rec&)> accountFilter;
    QWidget* parent = nullptr;
};
void GRUPES_T(st::Context& ctx, int family, int kind, int variant, QWidget* parent, int limit = 0,
              std::function<bool(const db::SP_Rec&)> accountFilter = {});

}  // namespace usr
