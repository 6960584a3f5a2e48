// The configurable employee list "DARBUOTOJŲ SĄRAŠAS" (ATA05_R): a row for
// each position (1 to 4) of each employee that passes every filter of its
// parameter window, in the chosen order, grouped by unit or collective
// where the order asks for it, each row also exported (24 fields).  A
// position is judged on its state at the end of the period chosen: the
// card's unit, title, department and dismissal date as the HR orders dated
// up to that day left them.
#pragma once

#include "hr/core/state.h"
#include "hr/reports/staff_rows.h"
#include "report/pavad_print.h"
#include "report/run.h"

#include <optional>

namespace hr::reports {

inline const QString kAta05Title = QStringLiteral("VIS_Darbuotoju_sarasas");

// The window's parameters (MEM.A05_*, MEM.PAR_FRAG, MEM.TA, MEM.G_MET,
// ATA.TNA); options hold their stored codes ("N" any).
struct A05Params {
    int tn = 0;
    int department = 0, unit = 0, collective = 0;
    QString collectiveGroup;
    QString sex = QStringLiteral("N"), workplace = QStringLiteral("N");
    int position = 0;  // 0 to 3, 9 every position
    QString rate = QStringLiteral("N"), social = QStringLiteral("N"), education = QStringLiteral("N");
    int school = 0, speciality = 0, qualification = 0, profession = 0, post = 0;
    QString fragment;
    int contract = 0;  // 0 any, 1 fixed-term, 2 open-ended
    int32_t contractEnd = 0;
    QString family = QStringLiteral("N"), incentive = QStringLiteral("N");
    int32_t incentiveFrom = 0, incentiveTo = 0;
    QString vacation = QStringLiteral("N");
    int32_t bornFrom = 0, bornTo = 0, hiredFrom = 0, hiredTo = 0, leftFrom = 0, leftTo = 0;
    int32_t workedFrom = 0, workedTo = 0;
    bool wholePeriod = false;
    int32_t sickFrom = 0, sickTo = 0;
    QString capacity = QStringLiteral("Visi");
    int nationality = 0;
    QString army = QStringLiteral("V");
    int order = 0;  // MEM.A05_RUSTVRK
    int32_t ageDate = 0;

    // The parameters as the program's state holds them.
    static A05Params from(const HrState& state);
    static A05Params current();
    void store() const;
    // What every start sets (A05_R_S): the filters it resets, the period
    // today; the collective group, the order and the age date stay.
    static void resetForRun(int32_t today);
};

// A position's state at the end of the period (MEM.ES_*).
struct PositionState {
    bool exists = false;
    int unit = 0, post = 0, department = 0;
    int32_t dismissal = 0;
};
// The card's position (0 to 3) as the orders dated up to `until` left it;
// with `until` 0 the card's own.  An employee without any order holds
// position 1 only.
PositionState positionState(const StaffCard& z, const std::vector<db::PASKYR_Rec>& orders, int position, int32_t until);
// The position was employed in the period (each end 0 when not given): on
// the card's dates, or else on the terms its orders make.
bool employedInPeriod(const StaffCard& z, const std::vector<db::PASKYR_Rec>& orders, int position, int32_t from, int32_t to,
                      bool wholePeriod);
// The position was hired (dismissed) within the bounds: the card's date, or
// else a hiring (dismissal) order of the position.
bool hiredInPeriod(const StaffCard& z, const std::vector<db::PASKYR_Rec>& orders, int position, int32_t from, int32_t to);
bool dismissedInPeriod(const StaffCard& z, const std::vector<db::PASKYR_Rec>& orders, int position, int32_t from, int32_t to);
// DARB_SIRGO: 1 for no date, or when a certificate covers the date.
uint8_t DARB_SIRGO(const std::vector<db::BIULDAT_Rec>& certificates, int32_t date);
// Sick on some day of the period; with no end, on its first day only.
bool sickInPeriod(const std::vector<db::BIULDAT_Rec>& certificates, int32_t from, int32_t to);
// The age at `date`: the birth date of the identity code, else the card's.
int ageAt(const StaffCard& z, int32_t date);
// A05_R_F2: an option's decoded text (kind 1 to 8), "nenurodyta" for "N".
QString A05_R_F2(int kind, const QString& code);

// What a run reads once besides the staff rows: the company code, the
// day, the employee group, the names.
struct A05Run {
    A05Params p;
    QString firm;
    int32_t today = 0;
    bool byGroup = false;  // the employee selection group is not empty
};

// A05_R_F1: the position (0 to 3) of the card passes every filter; its
// state and the employee's last contract are left in the given places.
bool A05_R_F1(st::Context& ctx, const A05Run& run, RefNames& names, const StaffRows& rows, const StaffCard& z, int position,
              PositionState* state, const ContractRow** contract);

// A printed row; its card and contract are the run's staff rows'.
struct A05Row {
    const StaffCard* card = nullptr;
    int position = 0;  // 0 to 3
    PositionState state;
    const ContractRow* contract = nullptr;  // null: none
    int64_t group = 0;
    QString groupText;
};
// The rows in the order chosen.
std::vector<A05Row> A05_rows(st::Context& ctx, const A05Run& run, RefNames& names, const StaffRows& rows);
// The tables the list reads.
constexpr unsigned kAta05Needs = N_ORDERS | N_CONTRACTS | N_CERTIFICATES | N_ARMY | N_EXTRA | N_BANK | N_INCENTIVES | N_VACATIONS;
// The run over a copy of its parameters; its export ends with it.
rpt::RunResult ATA05_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const A05Params& p);

}  // namespace hr::reports
