// What Qt's print support (libQt6PrintSupport) tells of a system printer,
// from module print (modules/module.h): only the printer set-up asks, and the
// printing itself writes a PDF with Qt's own PDF writer.
#pragma once

#include "modules/module.h"

#include <QList>
#include <QPageSize>
#include <QString>

namespace mod {

struct Print {
    // The paper sizes printer `name` takes; none for a printer not known.
    QList<QPageSize> (*pageSizes)(const QString& name);
};

inline const Print& print() { return table<Print>("print"); }

}  // namespace mod
