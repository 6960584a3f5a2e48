// The entry both programs share: the defaults every window inherits, the
// work files, the frame; when the frame is done the process ends.
#pragma once

#include "program/program.h"

namespace prog {

int run(int argc, char** argv, const Program& program);

}  // namespace prog
