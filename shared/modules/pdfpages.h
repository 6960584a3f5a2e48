// The pages of a PDF file as images, rendered by Qt's PDF module, from
// module pdfpages (modules/module.h): the library is mapped on the first
// call.
#pragma once

#include "modules/module.h"

#include <QImage>
#include <QString>

#include <vector>

namespace mod {

struct PdfPages {
    // Every page of `file` at `dpi` dots per inch, white behind; false with
    // the reason in *error.
    bool (*render)(const QString& file, int dpi, std::vector<QImage>* pages, QString* error);
};

inline const PdfPages& pdfPages() { return table<PdfPages>("pdfpages"); }

}  // namespace mod
