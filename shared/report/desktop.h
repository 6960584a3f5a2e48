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
// Opens `path` on the desktop without waiting for the program.  `none`,
// when given, runs on this thread once the desktop has found no program
// for it (at once, or when the desktop's opener ends saying so), so the
// caller can tell the user where the file is; a stand-in opener never
// calls it.
void openOnDesktop(const QString& path, std::function<void()> none = {});

}  // namespace rpt
