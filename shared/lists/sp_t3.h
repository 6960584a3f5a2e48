// The chart-of-accounts pick list: the detailed accounts of groups 6 and 7
// that can be posted to.  With request 4 "&Išrinkti" leaves the chosen
// account in the context's SP buffer (response 1); with any other request
// it only shows the list.
#pragma once

#include "storage/context.h"
#include "storage/values.h"

#include <QString>

class QWidget;

namespace lists {

int SP_T3(st::Context& ctx, QWidget* parent = nullptr);

// A form's entry that holds an account number: the pick list with request
// 4; a chosen account's number goes into `account` (true), a cancelled pick
// leaves it (false).
bool pickAccount(st::Context& ctx, QString& account, QWidget* parent = nullptr);
template <int N>
bool pickAccount(st::Context& ctx, st::Str<N>& field, QWidget* parent = nullptr) {
    QString a = field.str();
    if (!pickAccount(ctx, a, parent)) return false;
    field = a;
    return true;
}

}  // namespace lists
