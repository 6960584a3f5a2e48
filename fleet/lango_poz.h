// The fleet program's window placement, run as every window is shown.
#pragma once

class QWidget;

namespace fleet {

// The frame records its client size whenever it is shown or a window opens
// while it is not minimised; any other window lying partly outside that
// size goes to the frame's top-left corner.
void placeWindow(QWidget* w);

}  // namespace fleet
