// Process-wide values of the HR program beside the suite's shared state
// (app::state()): the employee pickers' settings, the schedule lists'
// fragment, the report parameters the report windows share (a period, a
// unit, an employee, a list's options) and the choices the social-insurance
// notice windows share: a value one window leaves is what the next one
// shows.  One object for the whole process, reached through hr::state(); a
// run or report copies what it uses when it starts.  A value a window hands
// only to its own caller is an argument of that call, not a member here.
#pragma once

#include "storage/values.h"

#include <QString>

#include <cstdint>

namespace hr {

struct HrState {
    // ---- the names of the program's work files, made at start in the work
    // directory (app::state().lfa.LPCSTR)
    QString ATAP01_;    // 75
    QString QGRUP_;     // 75
    QString FV_GRUPES;  // 200
    QString ATOSTDC2_;  // 200
    // ---- the customer's variant, set at start from the company code
    QString RUSIS;  // 1: "2" at KORN_VSTL, where the picker leaves out nature of work 5
    // ---- the employee pickers
    QString ASMENS_KOD;  // 11: identity-code search of the picker's settings; blank = none
    // The employee-list settings (ZM0_FILTR), 0 at every start.
    uint8_t ZM0_VISI = 0;  // 0 all, 1 only working, 2 only dismissed
    uint8_t ZM0_DARB = 0;  // 0 the company's own, 1 not the company's, 2 all
    uint8_t ZM0_13SD = 0;  // 13-SD nature: 0 not used, 1 author, 2 performer, 3 sportsman, 4 all
    // ---- the document generator's mode and print mark, set by the card
    // before a vacation order
    int32_t X_NR1 = 0;
    int32_t PRNT_POZ = 0;
    // ---- the schedule lists
    QString GRAF_FRAG;  // 30: the owner-name fragment typed into "Fragmentas:"
    // ---- the report parameters (the MEM and ATA groups): each is one value
    // for every window that binds it, so what one window leaves is what the
    // next one offers; blank at start unless said otherwise, kept until the
    // program ends.  A report copies what it reads when it starts.
    // The filter type of the registers: of contracts 0 all, 1-8 one type; of
    // vacations 1 all types, 0 only AT_TIP (set to 1 as that register starts).
    uint8_t VISI_TIPAI = 0;
    int32_t LAIK_PR = 0;                 // first day of a period (0 = none); the notices' period start
    int32_t LAIK_PAB = 0;                // last day of a period (0 = none); the date of a list
    int32_t LAIK_DAT = 0;                // the date the vacation counts run to
    int32_t MIN_D1 = 0, MIN_D2 = 0;      // a register's period; the last vacation order's first and last day
    int MIN_DD = 0;                      // the working days of the last vacation order
    int MET = 0;                         // the first year of the vacation counts
    int P_ST = 0;                        // unit (list 2), 0 all
    int ZM0_TN = 0;                      // one employee's staff number, 0 all
    int AT_TIP = 0;                      // vacation type
    bool PAN_POZ = false;                // the vacation counts go by the orders' dates
    bool DARB_GRAF_POZ = false;          // the vacation usage counts by the work schedules
    bool A05_SKAIC = false;              // the reserve is counted anew
    QString D_PAR, D_PAV, B_PAR, B_PAV;  // the head's and the bookkeeper's position and name under the reserve
    int32_t A52_ATO1 = 0, A52_ATO2 = 0;  // the period of the vacation lists
    int32_t A15_GMD = 0;                 // the earliest birth date of the military-registration notices
    int32_t DATA = 0, DATA1 = 0;         // the period of the probation expiries
    int RUS_POZ = 0;                     // the hired and dismissed list's grouping
    int ISSILAV_POZ = 0;                 // the education report's level, 0 all
    bool KOM_POZ = false;                // the work schedule prints its comment
    int INVENTOR_TIP = 0;                // the issued-inventory report's variant
    // The configurable employee list's filters (their codes: "N" any).
    int A05_DEP = 0, A05_ST = 0, A05_KKL = 0;  // department, unit, collective; 0 all
    QString A05_KKL_GRUPE;
    QString A05_L = QStringLiteral("N"), A05_MMK = QStringLiteral("N");
    int A05_ET_NR = 9;  // position 0 to 3, 9 every position
    QString A05_ETAT = QStringLiteral("N"), A05_GRUPE = QStringLiteral("N"), A05_ISM = QStringLiteral("N");
    int A05_IST = 0, A05_SPEC = 0, A05_KVAL = 0, A05_PRF = 0, A05_PAR = 0;
    QString PAR_FRAG;  // a fragment of the position's name
    int A05_SUT = 0;   // contract: 0 any, 1 fixed-term, 2 open-ended
    int32_t A05_SUTD = 0;
    QString A05_SPD = QStringLiteral("N"), A05_PN = QStringLiteral("N");
    int32_t A05_PN1 = 0, A05_PN2 = 0;
    QString A05_AT = QStringLiteral("N");
    int32_t A05_GMD1 = 0, A05_GMD2 = 0, A05_DP1 = 0, A05_DP2 = 0, A05_AT1 = 0, A05_AT2 = 0;
    int32_t A05_DIRBO = 0, A05_DIRBO_IKI = 0;
    bool A05_VISO_DIRB = false;
    int32_t A05_SIRGO = 0, A05_SIRGO_IKI = 0;
    QString A05_INV_GR = QStringLiteral("Visi");
    int TA = 0;  // nationality
    QString A05_TINK = QStringLiteral("V");
    int A05_RUSTVRK = 0;  // the order of the rows
    int32_t G_MET = 0;    // the date ages are counted at
    struct Ata {
        int TNA = 0;        // one employee's staff number, 0 all
        int ST = 0;         // unit (list 2), 0 all
        int KKL = 0;        // collective (list 9), 0 all
        int ROD = 0;        // working-time code, 0 all
        int ATASK_TIP = 0;  // the report's variant or row order, as each report reads it
        int32_t OBJ = 0;    // work object (list 153), 0 all
        int DAN = 0;        // employees: working, not working, all
        // "Ignoruoti visus" answered to an employment-history warning: no
        // more such warnings until the configurable employee list starts.
        bool NUTRAUKTI_CIKLA = false;
    } ATA;
    // ---- the social-insurance notices
    QString VDARB;              // 1: kind of insured individuals: D, P, V, U, L, R
    uint8_t PAP_PENS = 0;       // 1 = the individuals accumulate an additional pension share
    uint8_t TIKSL = 0;          // 1 = the notice corrects an earlier one
    int32_t MIN_DATA = 0;       // date of the correction notice; a report's one date (a report parameter)
    QString MIN_NUM;            // 16: number of the correction notice
    QString MIN_SKYR;           // 35: the authority's branch that receives the notice
    QString TELEFONAS;          // 15: the employer's phone
    QString KONTAKTAI;          // 40: the preparer's contacts, after the preparer's name
    uint8_t TER_SUT = 0;        // 1 = individuals on fixed-term contracts (kept for the run)
    st::Decimal MIN_S30{0, 2};  // the insurer's contribution rate, percent
    st::Decimal MIN_S1{0, 2};   // the insured individual's contribution rate, percent
    // The insured income and contributions of the dismissed individual
    // computed last: of the dismissal window and of the months after it.
    st::Decimal SOD_APM{0, 2}, SOD_S{0, 2}, SOD_APM1{0, 2}, SOD_S1{0, 2};
    // The public works' tolerance amount of that computation (nothing sets it).
    st::Decimal GLO_PAKL_VIES{0, 2};
    QString AT_TIPAS;   // 1: the kind of leave of a 12-SD notice
    QString PR_SD_NR;   // 7: a notice's number
    QString M25_ASM_K;  // 11: the child's identity code of the last 9-SD notice
    QString SAM_ADR;    // 68: the insurer's address of a 14-SD notice
};
HrState& state();

}  // namespace hr
