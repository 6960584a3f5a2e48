// The fuel-norm type in force, without the window: summer ("V") or winter
// ("Ž") and the date it applies from, kept as the name of code 1 of
// reference list 129 ("Ž 2025.11.01", blanks to position 33, the code from
// position 34), and the one way a reference list's code gets a stored text.
#pragma once

#include "storage/context.h"

#include <QString>

namespace fleet {

struct NormType {
    QString KNT;          // "V" or "Ž"
    int32_t LAIK_PR = 0;  // valid from (a day number; 0 none)
};
// The type being edited and read by the waybills, one for the program.
NormType& normType();

// The type and date the setting row holds (blank and 0 without a row).
NormType readNormType(st::Context& ctx);
// What the window proposes: the stored type, or on first use (no date) the
// season of today from today: winter from November to March.
NormType proposedNormType(const NormType& stored, int32_t today);
// The setting's text: the type, a blank and the date as yyyy.mm.dd.
QString normTypeText(const NormType& n);

// The stored name of a code: the text without its trailing blanks, blanks
// up to position 33 and the code's digits from position 34 (35 in all).
QString composedName(const QString& text, int code);
// PAV_IRASYTI: stores the text as the name of the code of the list; a row
// whose name already holds the text is left as it is, a missing row is
// added.  False after the message of a failed write.
bool PAV_IRASYTI(st::Context& ctx, int list, int code, const QString& text);

}  // namespace fleet
