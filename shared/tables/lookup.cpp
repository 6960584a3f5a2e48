// Finding declarations by label: lives with the dictionary, which the
// storage layer itself does not depend on.
#include "storage/context.h"
#include "storage/decl.h"

// The table declarations keep one field a line, which clang-format would pack.
// clang-format off

namespace st {

const TableDecl* findDecl(std::string_view label) {
    for (const TableDecl* d : dictionary())
        if (label == d->label) return d;
    return nullptr;
}

Table* Context::table(std::string_view label) {
    const TableDecl* d = findDecl(label);
    if (!d) {
        err_.code = E_NO_TABLE;
        err_.text = errorMessage(E_NO_TABLE);
        err_.fileText = QString::fromUtf8(label.data(), int(label.size()));
        return nullptr;
    }
    return table(*d);
}

}  // namespace st
// clang-format on
