/*
 * Turns a finished report document into a PDF and hands it to the print system, or into a named
 * PDF file when pdfOutput is set. WindowHost gives a report run its windows: its preview prints
 * through printOnPrinter while open and notes what it printed, and print then skips exactly that
 * job. printOnPrinter works from the program's printer set-up and leaves its outcome in
 * lastDelivery. The last functions lend the program's state to the preview and e-mail environments
 * and take the store back.
 */
#include "report/printing.h"

#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "report/email_window.h"
#include "report/output.h"
#include "report/preview.h"
#include "report/progress_window.h"
#include "tables/suite.h"
#include "ui/warnings.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace rpt {

// Orientation 0 follows the report, 2 is landscape and any other value is portrait.
QPageLayout sheetLayout(const Document& d, const app::PrinterSetup& s) {
    const QSizeF mils = d.pageSize();
    const bool reportLandscape = mils.width() > mils.height();
    const bool landscape = s.orientation == 0 ? reportLandscape : s.orientation == 2;
    // The report's size is given short side first, because QPageLayout turns the sheet itself for
    // landscape: a page of 11690 by 8270 mils becomes 8.27 by 11.69 inches, then is turned.
    // Passing the wide size would turn it twice.
    QPageSize size =
        s.paperMm.isEmpty()
            ? QPageSize(QSizeF(std::min(mils.width(), mils.height()) / 1000.0, std::max(mils.width(), mils.height()) / 1000.0),
                        QPageSize::Inch, QString(), QPageSize::FuzzyMatch)
            : QPageSize(s.paperMm, QPageSize::Millimeter, s.paperName, QPageSize::FuzzyMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

bool printPages(const Document& d, const std::vector<int>& pages, const QString& pdfFile, QString* error) {
    // Nothing to print returns false with error untouched, so a caller cannot count on a reason
    // being there.
    if (pages.empty() || d.empty()) return false;
    QPdfWriter pdf(pdfFile);
    // A printer's fine resolution: small text and thin lines keep their places.
    pdf.setResolution(1200);
    const QPageLayout sheet = sheetLayout(d, app::state().printer);
    pdf.setPageLayout(QPageLayout(sheet.pageSize(), sheet.orientation(), QMarginsF(0, 0, 0, 0)));
    pdf.setTitle(d.title);
    if (!drawPages(d, pages, pdf, [&] { return pdf.newPage(); })) {
        if (error) *error = QStringLiteral("Nepavyko atidaryti spausdintuvo \"%1\".").arg(pdfFile);
        return false;
    }
    return true;
}

void tellPrintFailed(const QString& reason) {
    ui::MessageRequest m;
    m.caption = QStringLiteral("Klaida!");
    m.icon = ui::Icon::Exclamation;
    m.text = QStringLiteral("Dokumentas neatspausdintas.|") + reason;
    ui::messageSeam().ask(m);
}

bool WindowHost::progress(Batches& b) {
    ProgressWindow w(parent_);
    return w.run(b);
}

int WindowHost::preview(const Document& d, PrintOptions& o, const QString& email) {
    // Forgets the last preview's job, so that a later document at the same address is not taken
    // for one already printed.
    printedDoc_ = nullptr;
    return REPORTPREVIEW(d, o, d.title, email, parent_, [this, &d](const PrintOptions& chosen) {
        std::vector<int> pages = assemblePrint(d.count(), chosen);
        // A choice that yields no pages counts as done without reaching the printer; a refused job
        // returns false and leaves no mark.
        if (!pages.empty() && !printOnPrinter(d, pages)) return false;
        printedDoc_ = &d;
        printedPages_ = pages;
        return true;
    });
}

void WindowHost::print(const Document& d, const std::vector<int>& pages) {
    // The mark serves once and needs the same document and the same pages in the same order; a
    // different list is printed.
    if (printedDoc_ == &d && printedPages_ == pages) {
        printedDoc_ = nullptr;
        return;
    }
    printOnPrinter(d, pages);
}

bool WindowHost::printOnPrinter(const Document& d, const std::vector<int>& pages) {
    lastDelivery = Delivery{};
    QString why;
    if (!pdfOutput.isEmpty()) {
        if (printPages(d, pages, pdfOutput, &why)) return true;
        tellPrintFailed(why);
        return false;
    }
    // The pages go to the print system as one PDF, so that its answer to the
    // job (taken, refused, cancelled) is known and told.
    const app::PrinterSetup& setup = app::state().printer;
    const QString name = printerName.isEmpty() ? setup.printer : printerName;
    // The directory and the PDF in it are deleted when dir goes out of scope, so it has to outlive
    // the deliverPdf call.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("spausdinti.pdf"));
    if (!dir.isValid() || !printPages(d, pages, file, &why)) {
        tellPrintFailed(why.isEmpty() ? QStringLiteral("Nepavyko paruošti spausdinamos bylos.") : why);
        return false;
    }
    JobOptions options;
    // The paper key belongs to the set-up's printer, so a different printer named in printerName
    // gets no media option.
    if (!setup.paperKey.isEmpty() && name == setup.printer) options.emplace_back("media", setup.paperKey.toUtf8());
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    lastDelivery = deliverPdf(name, file, d.title.isEmpty() ? QStringLiteral("ATA") : d.title, options);
    QGuiApplication::restoreOverrideCursor();
    if (lastDelivery.ok) return true;
    tellPrintFailed(lastDelivery.error);
    return false;
}

void WindowHost::nothingToPrint() { dlg::LANGELIS(); }

ReportSession sessionFromProgram() {
    ReportSession s;
    const app::Mem& m = app::mem();
    s.company[0] = m.ZIP1;
    s.company[1] = m.ZIP2;
    s.company[2] = m.ZIP3;
    return s;
}

void useProgramEnvironment(st::Context& ctx) {
    const app::State& a = app::state();
    // Works on a copy and sets it back, so fields not assigned here keep their values.
    PreviewEnvironment p = previewEnvironment();
    p.store = &ctx.store();
    // A PROGID of 0 is replaced by 13, and the mail environment below takes the same number.
    p.station = Station{a.mem.COMPUTERNAME, a.mem.COMPUTERUSERNAME, a.PROGID ? a.PROGID : 13};
    // The company record as the program last read it.
    p.options = st::fromCp1257(ctx.table<db::ZIM14>().rec.STR_POZ.data(), 200);
    p.ownerPassword = pdfOwnerPassword(ctx.store());
    setPreviewEnvironment(p);
    MailEnvironment e = mailEnvironment();
    e.store = &ctx.store();
    e.progId = p.station.program;
    e.qmailProgId = a.QMAIL_PROG_ID;
    e.computer = a.mem.COMPUTERNAME;
    e.user = a.mem.COMPUTERUSERNAME;
    setMailEnvironment(e);
}

void dropProgramEnvironment(const st::Store& store) {
    PreviewEnvironment& p = previewEnvironment();
    // An environment that has since been given another store is left as it is.
    if (p.store == &store) {
        p.store = nullptr;
        p.ownerPassword.clear();
    }
    MailEnvironment& e = mailEnvironment();
    if (e.store == &store) e.store = nullptr;
}

}  // namespace rpt
