// The tab bars whose shown tab has its caption in bold.
#pragma once

class QTabBar;

namespace ui {

// From now on the bar draws its selected tab's caption bold, in the place
// and with the width the regular caption takes.  One style serves every
// such bar of the program, so marking a bar builds and polishes nothing.
void boldSelectedTab(QTabBar* bar);

}  // namespace ui
