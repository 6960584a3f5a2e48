// Insert, change and delete of a reference-list entry: the dispatcher that
// checks the user's level and refuses to delete an entry still in use, and
// the item form with the controls of each list and its checks.
#pragma once

#include "storage/context.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace refs {

// The request is in the context's request pair, the entry in its PAVAD
// buffer (for insert: a cleared buffer with the list number); leaves the
// response.
void PAV_T_FI(st::Context& ctx, QWidget* parent = nullptr);
void PAVAD_F(st::Context& ctx, QWidget* parent = nullptr);

// The entry's code and name as the dispatcher found them (MEM.PAV_NN and
// MEM.PAV_PAV), one pair per window.
struct Recorded {
    int code = 0;
    QString name;
};
Recorded& recorded(st::Context& ctx);

// The edit-error window over the refusal texts of MEM; changes nothing.
void PAT_T_F1();

// The currency coefficient kept in a list-22 name (characters 27-33).
qlonglong coefficientOf(const QString& name);
QString currencyName(const QString& code, qlonglong coefficient);

}  // namespace refs
