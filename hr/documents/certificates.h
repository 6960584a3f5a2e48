// Work-ID certificates: what one certificate says and which employees get
// one.  The two prints (the selected employee's and all employees') differ
// in their choices and their numbering, not in how a certificate is filled.
#pragma once

#include "storage/context.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace hr::docs {

// The row of reference list 83 that keeps the certificates' signer: its
// PAP1 the position (list 33), its PAP2 the name (list 38).
inline constexpr int kSignerList = 83, kSignerCode = 120;
inline constexpr const char* kSignerRowName = "Darbo pažymėjimus pasirašo";

// What the parameter windows ask.  Each print sets them before its window
// opens, so a run never takes over the last run's choices.
struct CertificateChoice {
    int32_t date = 0;                  // the certificate date
    int32_t number = 0;                // the number (selected employee)
    uint8_t position = 0;              // 0 the first position, 1 the second
    uint8_t untilEnd = 0;              // 1: every certificate valid until the contract ends
    int16_t signerPosition = 0;        // list 33
    int16_t signerName = 0;            // list 38
    int16_t unit = 0, collective = 0;  // 0: every unit, every collective
};

// One certificate as it prints.
struct Certificate {
    QString company, number, name, position, validity, signerPosition, signerName;
    int32_t date = 0, contractDate = 0, contractNumber = 0;
    QByteArray photo;  // the stored picture, as stored; empty when none
};

// The selected employee's number: the number without leading blanks (empty
// for 0) and "/2" after it for the second position.
QString certificateNumber(int number, int position);
// The same month and day ten years on; 29 February becomes 1 March in a
// year that has none.
int32_t tenYearsLater(int32_t day);
// The validity line.  With the ten-year option (company option 100) an
// entered end date wins, then an indefinite contract is valid ten years
// from the certificate date; without it only the end date is printed.
// "Until the contract ends" for every certificate wins over both.
QString validityText(bool tenYearOption, bool untilEnd, int32_t certificateDate, bool contractFound,
                     const db::ZMSUT_Rec& contract);
// The unit and collective choice: 0 lets every one pass.
bool DPAS_F1(const CertificateChoice& c, const db::ZM01D_Rec& z);

// The stored signer (0 and 0 without the row) and its storing: the row is
// added when missing, else its two codes are written.
void storedSigner(st::Context& ctx, int16_t* position, int16_t* name);
void storeSigner(st::Context& ctx, int16_t position, int16_t name);
// The signer proposed by the employee's contract of his first position
// (the window opens on it): the codes of the representative's position and
// name in lists 33 and 38 (0 for a name the list lacks).  False when the
// contract names no representative.
bool signerOfContract(st::Context& ctx, int tn, int16_t* position, int16_t* name);

// The selected employee's certificate; none when his name is blank (the
// name key leaves him out).
std::vector<Certificate> selectedCertificate(st::Context& ctx, const db::ZM01D_Rec& z, const CertificateChoice& c);
// Every employee not dismissed, of the chosen unit and collective and
// within the user's rule set, in name order, each numbered with his staff
// number on his first position.
std::vector<Certificate> allCertificates(st::Context& ctx, const CertificateChoice& c);

}  // namespace hr::docs
