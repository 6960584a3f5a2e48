// FFDATA_12SD: the notices of start and end of insurance (1-SD, 2-SD) and
// their corrections, of a child-care leave (9-SD) and of suspended
// insurance (12-SD) as FFData documents: the header and individual queues,
// the page arithmetic, the form definitions and page kinds by period, the
// individual rows and the correction document.
//
// A further notice of the same frame (first page, continuation pages of a
// fixed number of rows, the same header) is a row of the notice table in
// ffdata_12sd.cpp: its page codes, rows a page, definitions, Counts and
// versions by period, which first-page fields it carries and its row.
#pragma once

#include "hr/sodra/ffdata.h"
#include "storage/values.h"

#include <QDate>
#include <QString>

#include <vector>

namespace hr::sodra {

// The employer's data of a notice.
struct SDFF_KEP {
    QString GDRAUD_PAV;  // company name, lines 1 and 2 of the company record joined by a blank
    QString GDRAUD_KOD;  // insurer's code at the authority
    QString GJURID_KOD;  // legal-entity code
    QString GDRAUD_TEL;
    QString GDRAUD_ADR;
    QString GSKYR_PAV;          // branch of the authority that receives the notice
    QString GVAD_PAR;           // head of the company: position
    QString GVAD_PAV;           // head of the company: name
    QString GPILD;              // preparer's name and contacts
    st::Decimal GTAR_DRAUD;     // insurer's contribution rate, percent
    st::Decimal GTAR_APDRAUST;  // insured individual's contribution rate, percent
};

// One individual of a notice, in the order of the notice.
struct SDFF {
    QString QPVT;          // given name(s), then the surname, in capitals
    int64_t QASM_KOD = 0;  // identity code
    QString QSOD_SER;      // social-insurance certificate: series and number
    int32_t QSOD_NR = 0;
    QString QPRIEZ;      // reason code of the line
    QString QPRIEZ2;     // detailed reason code
    int32_t QDATA = 0;   // start (1-SD) or end (2-SD) of insurance, day number
    st::Decimal QSUMA1;  // insured income
    st::Decimal QSUMA2;  // contributions paid
    int32_t QPRDATA = 0, QPBDATA = 0, QNUDATA = 0, QVGDATA = 0;
    int64_t QVASMKOD = 0;
    uint8_t QATL_STR = 0, QATL_PKT = 0, QATL_SPD = 0;  // article, part, point of the dismissal
    uint8_t QKOMP_MEN = 0;                             // months of earnings paid as severance
    QString PROF;                                      // first four characters of the profession code
    QString SUT;                                       // kind of the employment contract, one character
};

// What the writer reads besides its arguments: the first day of the
// reporting period (MEM.LAIK_PR), today, the login (MEM.COMPUTERUSERNAME)
// and a correction's date and number (MEM.MIN_DATA, MEM.MIN_NUM).
struct FfContext {
    int32_t LAIK_PR = 0;
    QDate today;
    QString login;
    int32_t MIN_DATA = 0;
    QString MIN_NUM;
};

// The header as its fields hold it: each text cut at its field's width
// (the names and the address 68, the codes and the phone 15, the head's
// position 30), at a whole letter, without the blanks the cut leaves.
// The writer writes the header so.
SDFF_KEP fittedHeader(const SDFF_KEP& h);

// The notice of form type 1 (1-SD), 2 (2-SD), 9 (9-SD: its one individual
// as a block, no page numbers, no count, no continuation) or 12 (12-SD: two
// rows on the first page, six on each further one), or with `correction`
// the correction ("PT") of a 1-SD or 2-SD, of the individuals in their
// order; the header's first entry is the one used.
FfDocument FFDATA_12SD(const SDFF_KEP& header, const std::vector<SDFF>& people, int formType, bool correction,
                       const FfContext& c);

// The file of the notice, relative to the working folder: "..\F_VMI\sd1.ffdata",
// "..\F_VMI\PT_sd2.ffdata", ...
QString ffdataFileName(int formType, bool correction);

// PRAN_KOD: the text of a reason code: 1 "priėmimas", 2 "atleidimas", 3
// "reorganizavimas", any other empty.
QString PRAN_KOD(int code);

// The number of pages of a notice of n individuals (a correction: 1 + n).
int ffPageCount(int formType, bool correction, int n, int32_t laikPr);

}  // namespace hr::sodra
