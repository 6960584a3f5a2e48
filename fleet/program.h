// The fleet program's profile: what the shared entry, frame and start-up
// run as vodu.
#pragma once

#include "program/program.h"

namespace fleet {

const prog::Program& program();

}  // namespace fleet
