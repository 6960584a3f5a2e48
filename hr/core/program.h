// The HR program's profile: what the shared entry, frame and start-up run
// as vistra.
#pragma once

#include "program/program.h"

namespace hr {

const prog::Program& program();

}  // namespace hr
