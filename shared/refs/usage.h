// Where a reference-list entry is used, and the texts that explain why it
// cannot be deleted or have its code changed.
#pragma once

#include "storage/context.h"

#include <QString>

namespace refs {

// The places found, one line each (MEM.TEKST3 .. MEM.TEKST5).
struct Usage {
    QString tekst3, tekst4, tekst5;
    bool used() const { return !tekst3.isEmpty() || !tekst4.isEmpty() || !tekst5.isEmpty(); }
};

// Usage check of an entry of `list`: reads the asset and material-value
// cards, the employee cards and the business operations through the
// context's instances and leaves their buffers as they were.
Usage usageOf(st::Context& ctx, int list, int code, const QString& name);
// The same, answering "1" or "0" and leaving the lines in the process-wide
// texts of the refusal windows.
QString PAV_T_P2(st::Context& ctx, int code, const QString& name);

// The refusal texts of a list: the first line on a delete or on a code
// change, the explanation and the line naming the entry.
struct Refusal {
    QString tekst1, tekstA, tekstB;
};
Refusal refusalTexts(int list, bool codeChange, const QString& name);

}  // namespace refs
