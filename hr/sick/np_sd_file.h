// The NP-SD e-form: a notice and its lines as the authority's FFData file,
// written by the one e-form writer (hr/sodra/ffdata.h) with the leading
// blanks the form's files carry: an ordinary notice as NP-SD with a
// continuation page a line, a correction as PT with one PT-NP-SD annex a
// line.
#pragma once

#include "hr/sodra/ffdata.h"
#include "hr/sodra/ffdata_12sd.h"
#include "tables/absence.h"

#include <QDate>
#include <QString>

#include <vector>

namespace hr::sick {

// The form version of an ordinary notice by its period's start: "03"
// before 2015, "04" to 2015-11-30, "05" after; of a correction by today,
// then by the period.
QByteArray npSdVersion(const db::NP_SDA_Rec& n, const QDate& today);
// The insurer code as the form wants it: the 7 characters after the first
// "-", or the first 7 when there is none.
QString insurerCode(const QString& drKod);
// The reason text of a reason code 1-5; empty for any other.
QString PRIEZASTIS(int code);

struct NpSdFile {
    hr::sodra::FfDocument doc;
    hr::sodra::FfOptions options;
};
// The document of the notice with its lines in key order.  `header`
// carries the employer's values as the other e-forms do (GDRAUD_KOD the
// code as stored, GPILD the preparer's name and contacts).
NpSdFile NP_SD_FILE(const db::NP_SDA_Rec& n, const std::vector<db::NP_SDB_Rec>& lines, const hr::sodra::SDFF_KEP& header,
                    const QString& login, const QDate& today);
QByteArray npSdBytes(const db::NP_SDA_Rec& n, const std::vector<db::NP_SDB_Rec>& lines, const hr::sodra::SDFF_KEP& header,
                     const QString& login, const QDate& today);
// "..\f_vmi\pt-np-SD.ffdata" for a correction, else "..\f_vmi\np-SD.ffdata".
QString npSdFileName(const db::NP_SDA_Rec& n);

}  // namespace hr::sick
