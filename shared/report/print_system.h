// The system's printers as its print server tells them, and the delivery of
// a printed document to one of them.  A print counts as delivered only when
// the server took the job: a queue that refuses jobs, a server that does not
// answer or a job the server cancels at once is a failure, told in the
// user's words with the printer's name and the cause.
#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace rpt {

struct SystemPrinter {
    QString name;
    QString info;  // the description the administrator gave
    QString location;
    bool isDefault = false;
    bool accepting = true;
    int state = 3;  // 3 idle, 4 printing, 5 stopped
};

struct PrinterList {
    std::vector<SystemPrinter> printers;
    QString defaultName;
    QString error;  // why the server could not be asked; empty when it answered
};

// Every printer the server has, in the server's order.
PrinterList systemPrinters();

// The state of a printer as the set-up window shows it ("Laisvas",
// "Spausdina", "Sustabdytas", with ", nepriima užduočių" when it refuses).
QString printerStateText(const SystemPrinter& p);

struct Delivery {
    bool ok = false;
    QString printer;  // where it went (the default printer's name when none was asked)
    int job = 0;      // the job's number on the server
    QString error;    // why nothing was delivered
};

using JobOptions = std::vector<std::pair<QByteArray, QByteArray>>;

// Sends the PDF file to the printer (the system's default when empty) as one
// job titled `title`.  Before the job: the server must answer, the printer
// exist and accept jobs.  After it: the job is watched for at most
// deliveryWaitMs(); a job the server cancels or aborts in that time is not
// delivered, one still queued or printing is.
Delivery deliverPdf(const QString& printer, const QString& file, const QString& title, const JobOptions& options = {});

// How long a delivery watches its job (3 seconds unless changed).
int& deliveryWaitMs();

}  // namespace rpt
