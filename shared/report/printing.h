// Printing through the system's printers, and the windows' report host.
#pragma once

#include "dialogs/mem.h"
#include "report/pavad_print.h"
#include "report/print_system.h"
#include "report/run.h"

#include <QPageLayout>

class QWidget;

namespace rpt {

// The sheet a report's pages print on: the paper and the orientation chosen
// in the printer set-up, else the report's own page and orientation.
QPageLayout sheetLayout(const Document& d, const app::PrinterSetup& s);

// Writes the pages (1-based, in this order) into the PDF file, one sheet
// each, on the sheet of the program's printer set-up: what goes to a printer
// goes to the print system as such a file.  False, with the reason in
// `error`, when the file cannot be written.
bool printPages(const Document& d, const std::vector<int>& pages, const QString& pdfFile, QString* error = nullptr);

// The report host of the programs: the progress window, the preview window
// and the printer of the program's printer set-up (the system's default
// until one is chosen).  The preview prints while it is open, so a print the
// printer does not take is reported over the preview, which stays open for
// another try, a PDF or an e-mail.
class WindowHost : public Host {
public:
    explicit WindowHost(QWidget* parent = nullptr) : parent_(parent) {}
    bool progress(Batches& b) override;
    int preview(const Document& d, PrintOptions& o, const QString& email) override;
    // Prints the pages unless the preview has just printed them.
    void print(const Document& d, const std::vector<int>& pages) override;
    void nothingToPrint() override;
    // Prints on the chosen printer; a failure is told in a message.
    bool printOnPrinter(const Document& d, const std::vector<int>& pages);
    // Where printing goes; the printer set-up's when empty.
    QString printerName;
    QString pdfOutput;      // print into this PDF instead (tests)
    Delivery lastDelivery;  // what the last print on a printer came to

private:
    QWidget* parent_;
    // What the open preview printed, so the run does not print it twice.
    const Document* printedDoc_ = nullptr;
    std::vector<int> printedPages_;
};

// The message of a print that failed.
void tellPrintFailed(const QString& reason);

// What a report copies of the program's state when it starts (the company
// lines MEM.ZIP1 .. MEM.ZIP3).
ReportSession sessionFromProgram();
// The preview's and the e-mail window's environment, handed to them once by
// the program when its start-up has run, so that no window has to: the
// store (where the PDF folder is remembered), the station (PROGID,
// QMAIL_PROG_ID, MEM.COMPUTERNAME, MEM.COMPUTERUSERNAME), the company
// options of the company record the context read and the installation's
// owner password of protected PDFs.
void useProgramEnvironment(st::Context& ctx);
// Takes back the environment handed from this store, when the program that
// handed it ends, so that no preview is left with a store that is gone.
void dropProgramEnvironment(const st::Store& store);

}  // namespace rpt
