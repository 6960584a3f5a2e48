// The fields of a qualification upgrade that both its forms show: the
// employee's own form (KVALIF_F) and an order's line form (KVALIS_F), which
// edits the record of its line beside the line.
#pragma once

#include "forms/fields.h"
#include "forms/form.h"
#include "storage/context.h"

#include <vector>

namespace hr::staff {

// The position a record is for: "Etato Nr.:" as four radio buttons "1" to
// "4" that store 0 to 3.
template <typename R, typename M>
fm::FieldOf<R> positionField(M R::*m) {
    return fm::radio(m, QStringLiteral("Etato Nr.:"),
                     {{QStringLiteral("1"), 0}, {QStringLiteral("2"), 1}, {QStringLiteral("3"), 2}, {QStringLiteral("4"), 3}})
        .tipped(QStringLiteral("Etato numeris, kuriam rašomas įsakymas."));
}

// From the course's length to the end of validity, a second column from
// the certificate's date; `ofLine`: bound to the KVALIF buffer beside the
// form's own record (the line's).  A speciality or tariff category missing
// from its list opens its picker when the field is left; at OK it is
// message 2008 instead, and the form stays.
std::vector<fm::Field> upgradeFields(st::Context& ctx, const fm::FormWindow& w, bool ofLine);

}  // namespace hr::staff
