// Module pdfpages: a PDF's pages drawn by QPdfDocument.
#include "modules/pdfpages.h"

#include <QPainter>
#include <QPdfDocument>

namespace {

// On a load failure *pages is left as it was; on a failed page it holds the pages drawn before it.
bool render(const QString& file, int dpi, std::vector<QImage>* pages, QString* error) {
    QPdfDocument doc;
    if (doc.load(file) != QPdfDocument::Error::None) {
        if (error) *error = QStringLiteral("nepavyko perskaityti PDF failo %1").arg(file);
        return false;
    }
    pages->clear();
    for (int i = 0; i < doc.pageCount(); ++i) {
        const QSizeF points = doc.pagePointSize(i);
        // A point is 1/72 inch: 595 x 842 points at 150 dpi give 1240 x 1754 pixels, rounded.
        const QSize size((points * dpi / 72.0).toSize());
        QImage img = doc.render(i, size);
        if (img.isNull()) {
            if (error) *error = QStringLiteral("nepavyko nupiešti %1 puslapio").arg(i + 1);
            return false;
        }
        // The page's transparent ground as paper.
        QImage page(img.size(), QImage::Format_RGB32);
        page.fill(Qt::white);
        // The painter must end before its image is moved away.
        QPainter p(&page);
        p.drawImage(0, 0, img);
        p.end();
        pages->push_back(std::move(page));
    }
    return true;
}

const mod::PdfPages kTable{render};

}  // namespace

SUITE_MODULE_TABLE(kTable)
