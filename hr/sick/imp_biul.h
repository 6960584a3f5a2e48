// The import of the authority's list of incapacity certificates: the XML
// file read whole, each certificate matched to a working employee by
// identity code, its kind, working days and continuation derived, the new
// ones added in one transaction, and the list of those not taken.
#pragma once

#include "storage/context.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <vector>

namespace hr::sick {

// One certificate element of the list, its texts read into what the import
// takes of them; an element left out reads as an empty text would.
struct ListedCertificate {
    QString code;              // AsmensKodas without its surrounding blanks
    QString series;            // PazymejimoSerija: its first two characters
    int64_t number = 0;        // PazymejimoNumeris (0 when it is not a number)
    int32_t from = 0, to = 0;  // LaikotarpisNuo, LaikotarpisIki (yyyy-mm-dd) as day numbers, 0 not a date
    int type = 0;              // certificateType of PazymejimoTipas
    int reason = 0;            // incapacityReason of NedarbingumoPriezastis
    int pay = 0;               // employerNotPaying of ArReikiaDraudejuiMoketi
};

struct CertificateList {
    std::vector<ListedCertificate> certificates;
    // Why the file could not be read ("" when it was): its name, the
    // parser's line and reason.
    QString error;
};

// Reads the whole list.  Elements are matched by their local name whatever
// their namespace prefix, several on a line as well; a document type
// declaration or an entity reference refuses the file (nothing outside it
// is ever read).
CertificateList readCertificateList(const QByteArray& bytes, const QString& fileName);
CertificateList readCertificateList(const QString& path);

// What the texts of one element mean, by the authority's wording.
// The certificate type: 1 incapacity, 2 pregnancy and childbirth leave,
// 0 another type (not imported).
int certificateType(QStringView type);
// The reason of incapacity: 1 illness (accidents included), 2 nursing, 0 none.
int incapacityReason(QStringView reason);
// Whether the employer pays: 0 it does, 1 it does not (a continuation may
// follow), 2 the certificate is not imported (a "Ne" with "(4)").
int employerNotPaying(QStringView pay);

struct ImportOutcome {
    int read = 0, considered = 0, added = 0;
    QStringList errors;   // the lines of "klaidos.txt"
    QString failure;      // storage failure that rolled the import back ("" none)
};

// Imports a list read whole: one read of the working employees, of their
// certificates and of the holidays of the list's periods; the new
// certificates added in one transaction (a refused row becomes its error
// line; any other failure rolls everything back and sets `failure`).
// `progress` gets the certificates handled so far.
ImportOutcome importCertificates(st::Context& ctx, const CertificateList& list,
                                 const std::function<void(int done)>& progress = {});

// The error list's bytes: each line without trailing blanks, CR LF after it.
QByteArray errorListBytes(const QStringList& lines);

}  // namespace hr::sick
