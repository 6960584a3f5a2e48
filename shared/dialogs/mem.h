// The process-wide state every window of a program reads: the logged-in
// user, the company lines, the open period, the texts of the shared message
// windows, the signatory choice, the work directory.  One object for the
// whole process, reached through app::mem().  What only one program reads
// is that program's own (hr::state(), fleet::fleetState()).
#pragma once

#include "storage/values.h"

#include <QSizeF>
#include <QString>

#include <cstdint>

namespace app {

// The work directory every program's work files are named in at start; the
// names themselves are the program's own.
struct Lfa {
    QString LPCSTR;  // the work directory (prog::workFileName joins names to it)
};

struct Mem {
    // ---- the logged-in user (login values)
    QString MVAR;  // 15: name of the user; blank = nobody logged in
    // The password code of the older layout.  A password is never kept in
    // memory after the check, so this stays blank; the user is re-found by
    // userId.
    QString MKOD;
    QString MKOD1, MKOD2;  // work fields of the password windows, cleared after use
    int32_t userId = 0;    // stable identity (VTK:ID) of the logged-in user; 0 = none
    uint8_t MADM = 0;
    uint8_t MPOZ = 3;  // level in this program; 3 when nobody is logged in
    uint8_t MSPOZ = 0;
    uint8_t GLO_TAISRINK = 0;
    int16_t GLO_VID = 0;
    uint8_t GLO_ZINUTES = 0;
    // ---- messages and forms
    QString MESSAGE;  // 50
    uint8_t OK_A = 0;
    QString PRN1, PRN2, PRN3, PRN4;                          // lines of LAISK
    QString TEKST1, TEKSTA, TEKSTB, TEKST3, TEKST4, TEKST5;  // lines of PAT_T_F
    QString ATS_TN;                                          // answer of PAT_T_F: "Taip" or "Ne"
    // ---- signatories
    uint8_t ZNR_PAR = 0, ZNR_PAV = 0;
    int16_t KOD_PAR1 = 0, KOD_PAV1 = 0, KOD_PAR2 = 0, KOD_PAV2 = 0;
    // ---- start-up values
    QString GLO_PRO_VER;
    int32_t DATA = 0;        // time of day of the start
    int32_t GLO_PERDAT = 0;  // date of the open accounting period
    QString ZIP1, ZIP2, ZIP3;
    uint8_t GLO_KAINA_SK = 3;
    QString COMPUTERUSERNAME;  // 20
    QString COMPUTERNAME;      // 50
    uint8_t MENU_YRA = 0;      // 1 while the employee register's list is open
};

// The printer set-up the user chose for this run of the program; empty
// names and sizes leave the choice to the system's default printer and the
// report's own page.
struct PrinterSetup {
    QString printer;          // the print system's name of the printer
    QString paperKey;         // the printer's own name of the paper, sent with the job
    QString paperName;        // the paper as the set-up window shows it
    QSizeF paperMm;           // portrait width and height; empty = the report's page
    uint8_t orientation = 0;  // 0 the report's, 1 portrait, 2 landscape
};

struct State {
    Mem mem;
    Lfa lfa;
    uint8_t PROGID = 0;
    int32_t SIANDIEN = 0;
    uint8_t FORM_F_SIZE = 10;
    int32_t QMAIL_PROG_ID = 0;
    QString PAVARDE;  // 35
    int16_t X_NR = 0;
    int32_t TEST = 0;
    PrinterSetup printer;  // "Spausdintuvo nuostatos"
};

State& state();
inline Mem& mem() { return state().mem; }
// Back to the values of a process that has just started (tests run many
// start-ups in one process).
void resetState();

}  // namespace app
