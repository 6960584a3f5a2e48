// Module print: a printer's paper sizes through Qt's print support.
#include "modules/print.h"

#include <QPrinterInfo>

namespace {

QList<QPageSize> pageSizes(const QString& name) { return QPrinterInfo::printerInfo(name).supportedPageSizes(); }

const mod::Print kTable{
    .pageSizes = &pageSizes,
};

}  // namespace

SUITE_MODULE_TABLE(kTable)
