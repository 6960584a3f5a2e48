// The work directory and the names of a program's work files.
#pragma once

#include "program/program.h"

#include <QString>

namespace prog {

// The work directory from "KOLVERA" (a folder, with or without its closing
// separator), or the default "c:\temp\", which the store maps to the
// per-user work folder.
QString workDirectory(const QString& kolvera);
// Fills app::state().lfa from the work directory: the directory, then the
// program's own names.
void setWorkFiles(const Program& program, const QString& kolvera);
// The one way a work file's path is made: the work directory and a fixed
// name, joined by a separator when the directory lacks its own, cut to the
// field's width; blanks in front of the directory move behind it.
QString workFileName(const QString& dir, const char* name, int width);

}  // namespace prog
