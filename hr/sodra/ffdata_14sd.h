// The 14-SD notice (the profession code of each insured employee) and its
// correction as FFData documents: the frame of the one writer
// (hr/sodra/ffdata.h) with pages of their own, written without indentation.
//
// The notice: a first page of three rows, continuation pages of six.  The
// correction ("PT"): its first page and one annex page per individual.
#pragma once

#include "hr/sodra/ffdata.h"
#include "tables/absence.h"

#include <QDate>
#include <QString>

#include <vector>

namespace hr::sodra {

// The employer's data and the signatories of a 14-SD, as the export window
// leaves them; texts as stored (the document encodes them).
struct SD14_Head {
    QString insurerName;  // company name, lines 1 and 2 joined by a blank
    QString insurerCode;  // the insurer code as the file carries it (ffInsurerCode)
    QString legalCode;    // legal-entity code
    QString phone;
    QString address;
    QString branch;           // branch of the authority
    QString managerPosition;  // head of the company: position and name
    QString managerName;
    QString preparerName;  // preparer's name, then the contacts
    QString contacts;
    QDate docDate;  // the date and number typed in the window
    QString docNumber;
};

// The document of the lines in their order (the list by name); a
// correction when `correction`.
FfDocument SD14_DOC(const SD14_Head& head, const std::vector<db::SODRA14_Rec>& lines, bool correction, const QString& login,
                    const QDate& today);

// Its bytes: the document written without indentation.
QByteArray SD14_BYTES(const SD14_Head& head, const std::vector<db::SODRA14_Rec>& lines, bool correction, const QString& login,
                      const QDate& today);

// Pages of a notice of n lines: 1 up to three, then one more per six; a
// correction 1 + n.
int sd14PageCount(int n, bool correction);

// The file, relative to the working folder: "..\f_vmi\sd14.ffdata", or
// "..\f_vmi\pt-sd14.ffdata" for a correction.
QString sd14FileName(bool correction);

}  // namespace hr::sodra
