// vistra: the shared entry run with the HR program's profile.
#include "hr/core/program.h"
#include "program/entry.h"

int main(int argc, char** argv) { return prog::run(argc, argv, hr::program()); }
