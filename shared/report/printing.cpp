#include "report/printing.h"

#include "report/output.h"
#include "report/preview.h"
#include "report/progress_window.h"
#include "ui/warnings.h"

#include <QPageLayout>
#include <QPrinter>

namespace rpt {

bool printPages(const Document& d, const std::vector<int>& pages, QPrinter& printer) {
    if (pages.empty() || d.empty()) return false;
    QSizeF mils = d.pageSize();
    printer.setFullPage(true);
    QPageSize ps(QSizeF(std::min(mils.width(), mils.height()) / 1000.0, std::max(mils.width(), mils.height()) / 1000.0),
                 QPageSize::Inch, QString(), QPageSize::FuzzyMatch);
    printer.setPageSize(ps);
    printer.setPageOrientation(mils.width() > mils.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    printer.setDocName(d.title);
    drawPages(d, pages, printer, [&] { return printer.newPage(); });
    return true;
}

bool WindowHost::progress(Batches& b) {
    ProgressWindow w(parent_);
    return w.run(b);
}

int WindowHost::preview(const Document& d, PrintOptions& o, const QString& email) {
    return REPORTPREVIEW(d, o, d.title, email, parent_);
}

void WindowHost::print(const Document& d, const std::vector<int>& pages) {
    QPrinter printer(QPrinter::HighResolution);
    if (!pdfOutput.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfOutput);
    } else if (!printerName.isEmpty()) {
        printer.setPrinterName(printerName);
    }
    printPages(d, pages, printer);
}

void WindowHost::nothingToPrint() {
    // LANGELIS
    ui::MessageRequest m;
    m.caption = QStringLiteral("Informacijos");
    m.text = QStringLiteral("ataskaitai nėra !");
    ui::messageSeam().ask(m);
}

}  // namespace rpt
