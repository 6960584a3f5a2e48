// Handing a file or folder to the desktop: the program the desktop opens it
// with (a folder in the file manager, a text file in the text viewer).
// Tests put a stand-in here, so no real program is started.
#pragma once

#include <QString>

#include <functional>

namespace rpt {

using DesktopOpener = std::function<void(const QString& path)>;
// The opener in use; empty means the desktop's own.
DesktopOpener& desktopOpener();
// Opens `path` on the desktop without waiting for the program.
void openOnDesktop(const QString& path);

}  // namespace rpt
