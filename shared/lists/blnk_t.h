// The window "Dokumentų serijos" over the register of numbered blanks, and
// the series check of a document form's series field built on it.
#pragma once

#include "series/series.h"
#include "storage/context.h"

#include <QString>

class QWidget;

namespace lists {

// Which list the last choice in the window came from (MEM.SER_SAKA of this
// window): 1 the series, 2 the spoiled blanks, 3 the free blanks; 0 nothing.
enum ChoiceList : int { SAKA_NONE = 0, SAKA_SERIES = 1, SAKA_SPOILED = 2, SAKA_FREE = 3 };
int& SER_SAKA(st::Context& ctx);

// BLNK_T: the request is in the context's pair (4 to choose); the type to
// show is call.BLNK_TIP and call.allowed the user's rule set.  With response
// 1 SER_SAKA says which list was used and the buffers hold the rows
// highlighted when the window closed, each re-read: PAVAD the series, BLNK
// the spoiled blank, BLNKA the free blank.  onSpoiled opens the window on
// the spoiled blanks (the key was F3).
int BLNK_T(st::Context& ctx, const series::SeriesCall& call, bool onSpoiled = false, QWidget* parent = nullptr);
// The fleet program's window: the type is always 7 (waybills), a series
// belongs to it when its type text is "7", and the spoiled blanks are every
// spoiled waybill blank, whatever the highlighted series.
int BLNK_T_FLEET(st::Context& ctx, const series::SeriesCall& call, bool onSpoiled = false, QWidget* parent = nullptr);

// The self-closing message of a series check's outcome, naming `series`
// (none for an outcome that gave, kept or released a number): the one way
// the document forms tell it, in the field's event and as a new document
// opens without a number.
void tellOutcome(st::Context& ctx, series::Outcome o, const QString& series);

// SER_E: the alert-key event of a document form's series field.  key is
// the key that raised it (Qt::Key_F2, Key_F3, Key_F4 open the window; any
// other value is the series typed into the field).  PAR_SER and PAR_DN are
// the form's series and number fields, changed in place; PAR_RED a change
// flag (not 0: nothing is checked).  The outcome's message has been shown
// in the self-closing window; the caller redraws and, unless the outcome is
// Issued, Released or Unchanged, keeps the focus in the series field.
series::Outcome SER_E(st::Context& ctx, const series::SeriesCall& call, int key, int32_t PAR_DAT, QString& PAR_SER,
                      QString& PAR_DN, int PAR_RED = 0, QWidget* parent = nullptr);

}  // namespace lists
