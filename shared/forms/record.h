// Records by type: the typed record of a table instance, and a record
// field named by member pointer (&ZM01D_Rec::TN) found in its table's
// declaration.  Browses and forms name their fields this way, never by a
// string.
#pragma once

#include "storage/table.h"

#include <new>
#include <stdexcept>
#include <string>

namespace fm {

// The table's record buffer as its record type R.
template <typename R>
R& recordOf(st::Table& t) {
    static_assert(alignof(R) == 1, "records are packed");
    return *std::launder(reinterpret_cast<R*>(t.buffer()));
}
template <typename R>
const R& recordOf(const st::Table& t) {
    return *std::launder(reinterpret_cast<const R*>(t.buffer()));
}
// A record image (a page row, a saved copy) as its record type.
template <typename R>
const R& recordOf(const QByteArray& image) {
    return *std::launder(reinterpret_cast<const R*>(image.constData()));
}

// Where a member lies in its record.
template <typename R, typename M>
int offsetOf(M R::*m) {
    static_assert(alignof(R) == 1, "records are packed");
    alignas(R) static unsigned char probe[sizeof(R)];
    const R* r = std::launder(reinterpret_cast<const R*>(probe));
    return int(reinterpret_cast<const unsigned char*>(&(r->*m)) - probe);
}

// The declared field at an offset of a record of `recordSize` bytes: its
// index and element.  A record of another size or an offset no field
// starts at is a wrong declaration, stopped at once.
struct FieldAt {
    int field = -1;
    int element = 0;
};
inline FieldAt fieldAt(const st::TableDecl& d, int offset, uint32_t recordSize) {
    if (recordSize != d.recordSize) throw std::logic_error(std::string("a field of another record than ") + d.label);
    for (size_t i = 0; i < d.fields.size(); ++i) {
        const st::FieldDecl& f = d.fields[i];
        const uint32_t o = uint32_t(offset);
        if (o >= f.offset && o < f.offset + f.size() && (o - f.offset) % f.elemSize == 0)
            return FieldAt{int(i), int((o - f.offset) / f.elemSize)};
    }
    throw std::logic_error(std::string("a field at an undeclared offset of ") + d.label);
}

// The index of the declared field a member is (a locator's key field).
template <typename R, typename M>
int fieldIndex(const st::TableDecl& d, M R::*m) {
    return fieldAt(d, offsetOf(m), sizeof(R)).field;
}

}  // namespace fm
