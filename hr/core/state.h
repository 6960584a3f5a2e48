// Process-wide values of the HR program beside the suite's shared state
// (app::state()): the employee pickers' settings, the schedule lists'
// fragment, the period and type the register windows were last given, and
// the choices the social-insurance notice windows share (a value one
// notice window leaves is what the next one shows).  One object for the
// whole process, reached through hr::state(); a run or report copies what
// it uses when it starts.  A value a window hands only to its own caller is
// an argument of that call, not a member here.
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
    // ---- the register of fixed-term contracts and the period windows
    uint8_t VISI_TIPAI = 0;  // contract type: 0 all, 1-8 one type
    int32_t LAIK_PR = 0;     // first end date of the period (0 = none); the notices' period start
    int32_t LAIK_PAB = 0;    // last end date of the period (0 = none); the notices' period end
    // ---- the social-insurance notices
    QString VDARB;              // 1: kind of insured individuals: D, P, V, U, L, R
    uint8_t PAP_PENS = 0;       // 1 = the individuals accumulate an additional pension share
    uint8_t TIKSL = 0;          // 1 = the notice corrects an earlier one
    int32_t MIN_DATA = 0;       // date of the correction notice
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
