// The legend of the document templates window: every marker a template
// may hold, with its label, in the groups a clerk looks them up by.
#pragma once

#include <QString>

namespace hr::docs {

// The text of legend tab `tab` (0 "Sutartiniai žymėjimai": the employee's
// order and vacation order; 1 "Sutartiniai žymėjimai 2": the contract, the
// trip and the qualification orders): a group's heading on a line of its
// own, then a line per label and its markers.  `bracketsFilled` (the
// company fills the bracket markers in the document) shows the texts of
// that fill where they differ.
QString markerLegend(int tab, bool bracketsFilled);

}  // namespace hr::docs
