// The outside libraries the first window does not need (the database
// server's client, mail, the print server, Qt's print support, PDF
// protection, office files, password hashing) are not linked into the
// programs.  Each is linked into a small module of ours, libsuite_<name>.so
// in the build's module folder, whose one entry gives a table of the
// functions we call; the module is loaded on the first call that needs it
// and stays loaded.  A program so starts without mapping and relocating some
// forty libraries.
//
// A module that cannot be loaded is a broken build, as a missing library was
// when the programs linked them: the program stops with the reason.
#pragma once

#include <cstddef>

namespace mod {

// The table of module `name`, loaded on the first call; `size` is the
// table's size as this build declares it, checked against the module's.
const void* load(const char* name, std::size_t size);

// A module's table, loaded once (thread-safe) and kept.
template <class Table>
const Table& table(const char* name) {
    static const Table& t = *static_cast<const Table*>(load(name, sizeof(Table)));
    return t;
}

}  // namespace mod

// The one entry of a module: its table and the table's size.
#define SUITE_MODULE_TABLE(object)                                                                        \
    extern "C" __attribute__((visibility("default"))) const void* suite_module_table(std::size_t* size) { \
        *size = sizeof(object);                                                                           \
        return &(object);                                                                                 \
    }
