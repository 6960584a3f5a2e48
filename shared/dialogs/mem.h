// The process-wide state every window of a program reads: the logged-in
// user, the company lines, the open period, the texts of the shared message
// windows, the signatory choice, the file names of the work files.  One
// object for the whole process, reached through app::mem().
#pragma once

#include "storage/values.h"

#include <QSizeF>
#include <QString>

#include <cstdint>

namespace app {

// Names of the work files built at start from the work directory.
struct Lfa {
    QString LPCSTR;     // the work directory (a prefix: names are glued to it)
    QString ATAP01_;    // 75
    QString QGRUP_;     // 75
    QString FV_GRUPES;  // 200
    QString ATOSTDC2_;  // 200
};

struct Mem {
    // ---- the logged-in user (login values)
    QString MVAR;            // 15: name of the user; blank = nobody logged in
    // The password code of the older layout.  A password is never kept in
    // memory after the check, so this stays blank; the user is re-found by
    // userId.
    QString MKOD;
    QString MKOD1, MKOD2;    // work fields of the password windows, cleared after use
    int32_t userId = 0;      // stable identity (VTK:ID) of the logged-in user; 0 = none
    uint8_t MADM = 0;
    uint8_t MPOZ = 3;        // level in this program; 3 when nobody is logged in
    uint8_t MSPOZ = 0;
    uint8_t GLO_TAISRINK = 0;
    int16_t GLO_VID = 0;
    uint8_t GLO_ZINUTES = 0;
    // ---- messages and forms
    QString MESSAGE;         // 50
    uint8_t OK_A = 0;
    QString PRN1, PRN2, PRN3, PRN4;                  // lines of LAISK
    QString TEKST1, TEKSTA, TEKSTB, TEKST3, TEKST4, TEKST5;  // lines of PAT_T_F
    QString ATS_TN;          // answer of PAT_T_F: "Taip" or "Ne"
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
    QString RUSIS;             // 1
    uint8_t MENU_YRA = 0;      // 1 while the employee register's list is open
    // ---- the employee pickers
    QString ASMENS_KOD;        // 11: identity-code search of the picker's settings; blank = none
    int32_t ZM01DT_F = 0;      // status mode: 0 everyone, 1 dismissed after 2002, 2 still working
    int32_t X_NR1 = 0;         // document generator's mode, set by the card before a vacation order
    // ---- the schedule lists
    QString GRAF_FRAG;         // 30: the owner-name fragment typed into "Fragmentas:"
    // ---- the register of fixed-term contracts
    uint8_t VISI_TIPAI = 0;    // contract type: 0 all, 1-8 one type
    int32_t LAIK_PR = 0;       // first end date of the period (0 = none); the notices' period start
    int32_t LAIK_PAB = 0;      // last end date of the period (0 = none); the notices' period end
    // ---- the social-insurance notices (one choice for every notice window
    // of the run: a value one window leaves is what the next one shows)
    QString VDARB;             // 1: kind of insured individuals: D, P, V, U, L, R
    uint8_t PAP_PENS = 0;      // 1 = the individuals accumulate an additional pension share
    uint8_t TIKSL = 0;         // 1 = the notice corrects an earlier one
    int32_t MIN_DATA = 0;      // date of the correction notice
    QString MIN_NUM;           // 16: number of the correction notice
    QString MIN_SKYR;          // 35: the authority's branch that receives the notice
    QString TELEFONAS;         // 15: the employer's phone
    QString KONTAKTAI;         // 40: the preparer's contacts, after the preparer's name
    uint8_t TER_SUT = 0;       // 1 = individuals on fixed-term contracts (kept for the run)
    st::Decimal MIN_S30{0, 2}; // the insurer's contribution rate, percent
    st::Decimal MIN_S1{0, 2};  // the insured individual's contribution rate, percent
    // The insured income and contributions of the dismissed individual
    // computed last: of the dismissal window and of the months after it.
    st::Decimal SOD_APM{0, 2}, SOD_S{0, 2}, SOD_APM1{0, 2}, SOD_S1{0, 2};
    // The public works' tolerance amount of that computation (nothing sets it).
    st::Decimal GLO_PAKL_VIES{0, 2};
    int32_t LAIK_PAB1 = 0;     // the date a 14-SD collection takes
    int32_t VAIK_GIM = 0;      // the child's birth date of a 9-SD notice
    int32_t SPAUSD_DT = 0;     // the print date of a notice
    QString AT_TIPAS;          // 1: the kind of leave of a 12-SD notice
    QString PR_SD_NR;          // 7: a notice's number
    QString M25_ASM_K;         // 11: the child's identity code of a 9-SD notice
    QString SAM_ADR;           // 68: the insurer's address of a 14-SD notice
    uint8_t NAUJI_DAL = 0;     // 1 = a 14-SD correction
};

// The printer set-up the user chose for this run of the program; empty
// names and sizes leave the choice to the system's default printer and the
// report's own page.
struct PrinterSetup {
    QString printer;         // the print system's name of the printer
    QString paperKey;        // the printer's own name of the paper, sent with the job
    QString paperName;       // the paper as the set-up window shows it
    QSizeF paperMm;          // portrait width and height; empty = the report's page
    uint8_t orientation = 0; // 0 the report's, 1 portrait, 2 landscape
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
    // The employee-list settings (ZM0_FILTR), 0 at every start.
    uint8_t ZM0_VISI = 0;  // 0 all, 1 only working, 2 only dismissed
    uint8_t ZM0_DARB = 0;  // 0 the company's own, 1 not the company's, 2 all
    uint8_t ZM0_13SD = 0;  // 13-SD nature: 0 not used, 1 author, 2 performer, 3 sportsman, 4 all
    int32_t PRNT_POZ = 0;  // document generator's print mark
    PrinterSetup printer;  // "Spausdintuvo nuostatos"
};

State& state();
inline Mem& mem() { return state().mem; }
// Back to the values of a process that has just started (tests run many
// start-ups in one process).
void resetState();

}  // namespace app
