// The import of the authority's list of incapacity certificates: the list
// read from its XML file (certificate_list.h), each certificate matched to a
// working employee by identity code, its kind, working days and
// continuation derived, the new ones added in one transaction, and the list
// of those not taken.
#pragma once

#include "hr/sick/certificate_list.h"
#include "storage/context.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <vector>

namespace hr::sick {

struct ImportOutcome {
    int read = 0, considered = 0, added = 0;
    QStringList errors;  // the lines of "klaidos.txt"
    QString failure;     // storage failure that rolled the import back ("" none)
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
