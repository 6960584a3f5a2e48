// vodu: the shared entry run with the fleet program's profile.
#include "fleet/program.h"
#include "program/entry.h"

int main(int argc, char** argv) { return prog::run(argc, argv, fleet::program()); }
