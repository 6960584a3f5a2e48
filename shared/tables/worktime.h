// Working-time tables: timesheets, group timesheets, work schedules, public holidays, tachograph data.
#pragma once
#include "storage/decl.h"
namespace db {

// DTABEL: monthly timesheets
struct DTABEL_Rec {
    st::Long DGRNN;        // work schedule (DTG:NR) from which the timesheet is built; 0 = none
    st::Str<35> PVT;       // surname and name
    st::Short TN;          // staff number
    st::Short ST;          // unit
    st::Short KL;          // collective
    st::Short METAI;       // year
    st::Byte MENUO;        // month
    st::Byte ETAT_NR;      // position number (1 to 4)
    st::Dec<3, 3> ETATAS;  // size of the position
    st::Byte PAPILDOMAS;
    st::Short PAR;  // position
    st::Long PAPILDOMAS2;
    st::Str<35> PAPILDOMAS3;
    st::Arr2<st::Dec<3, 2>, 31, 20> VAL;  // hours per day (31 days) and entry (20 entries)
    st::Arr2<st::Byte, 31, 20> DPOZ;      // flag per day and entry
    st::Arr2<st::Short, 31, 20> ROD;      // time code per day and entry
    st::Arr<st::Short, 31> D_O;           // mark per day
};
static_assert(sizeof(DTABEL_Rec) == 3876);
struct DTABEL_Keys {
    static constexpr int TN_UNI_KEY = 0;
    static constexpr int PVT_KEY = 1;
    static constexpr int DGRNN_KEY = 2;
};
struct DTABEL : DTABEL_Keys {
    using Rec = DTABEL_Rec;
    static const st::TableDecl& decl();
};

// DTALIAS: second view of DTABEL (prefix DTA): the same file, fields and keys, its own buffer and position
struct DTALIAS : DTABEL_Keys {
    using Rec = DTABEL_Rec;
    static const st::TableDecl& decl();
};

// DTGRAF: work schedules
struct DTGRAF_Rec {
    st::Long NR;           // schedule number (unique)
    st::Byte POZ;          // whose schedule: 0 the company, 1 a unit, 2 an employee, 3 a collective
    st::Short METAI;       // year
    st::Byte MENUO;        // month
    st::Short NN;          // code of the unit, employee or collective the schedule is for
    st::Byte DST;          // working days per week (5 or 6)
    st::Byte ETAT_NR;      // position number
    st::Dec<3, 3> ETATAS;  // size of the position
    st::Str<35> KOM;       // short comment
    st::Byte RAKINTAS;     // 1 = schedule locked against changes by users
    st::Short PAP2;
    st::Long PAP3;
    st::Str<35> PAP4;
    st::Arr<st::Dec<3, 2>, 7> DDT;      // hours of each weekday (Monday to Sunday)
    st::Arr<st::Dec<3, 2>, 31> VAL;     // hours per day of the month
    st::Arr<st::Short, 31> ROD;         // code per day
    st::Arr2<st::Dec<3, 2>, 31, 4> DV;  // work-period values, four per day
    st::Arr2<st::Dec<3, 2>, 31, 3> DP;  // break values, three per day
    st::Str<10> D_NR;                   // preferred schedule number (text)
    st::Arr<st::Short, 31> D_O;         // mark per day
};
static_assert(sizeof(DTGRAF_Rec) == 991);
struct DTGRAF_Keys {
    static constexpr int NE_KEY = 0;
    static constexpr int POZ_KEY = 1;
    static constexpr int UNI_KEY = 2;
};
struct DTGRAF : DTGRAF_Keys {
    using Rec = DTGRAF_Rec;
    static const st::TableDecl& decl();
};

// DTGRAFA: second view of DTGRAF (prefix DTGA): the same file, fields and keys, its own buffer and position
struct DTGRAFA : DTGRAF_Keys {
    using Rec = DTGRAF_Rec;
    static const st::TableDecl& decl();
};

// DTPERTR: breaks of schedules
struct DTPERTR_Rec {
    st::Long GRAF_NR;         // schedule number (DTG:NR)
    st::Byte DIENA;           // day of the month
    st::Dec<3, 2> PERTR_PR;   // start of the break (hours)
    st::Dec<3, 2> PERTR_PAB;  // end of the break (hours)
};
static_assert(sizeof(DTPERTR_Rec) == 11);
struct DTPERTR_Keys {
    static constexpr int NR_KEY = 0;
};
struct DTPERTR : DTPERTR_Keys {
    using Rec = DTPERTR_Rec;
    static const st::TableDecl& decl();
};

// DGTABEL: group timesheets
struct DGTABEL_Rec {
    st::Long GRUPE;                       // work group or unit code
    st::Short METAI;                      // year
    st::Byte MENUO;                       // month
    st::Short TN;                         // staff number
    st::Byte ETAT_NR;                     // position number
    st::Dec<3, 3> ETATAS;                 // size of the position
    st::Short PAREIGOS;                   // position
    st::Arr2<st::Short, 31, 5> ROD;       // code per day and entry (5 entries)
    st::Arr2<st::Dec<3, 2>, 31, 5> VAL;   // hours per day and entry
    st::Arr2<st::Dec<3, 2>, 31, 2> PTPR;  // break per day (start, end)
    st::Dec<6, 2> PDUD;                   // fixed part of the pay
    st::Arr<st::Short, 31> D_O;           // mark per day
    st::Long DGRNN;                       // proposed work schedule (DTG:NR)
    st::Str<35> PVT;                      // surname and name
};
static_assert(sizeof(DGTABEL_Rec) == 1083);
struct DGTABEL_Keys {
    static constexpr int UNI_KEY = 0;
    static constexpr int TN_KEY = 1;
    static constexpr int PVT_KEY = 2;
};
struct DGTABEL : DGTABEL_Keys {
    using Rec = DGTABEL_Rec;
    static const st::TableDecl& decl();
};

// DGTABELA: second view of DGTABEL (prefix DTSA): the same file, fields and keys, its own buffer and position
struct DGTABELA : DGTABEL_Keys {
    using Rec = DGTABEL_Rec;
    static const st::TableDecl& decl();
};

// SVENTINES: public holidays
struct SVENTINES_Rec {
    st::Long DATA;    // date of the holiday (unique)
    st::Str<50> PAV;  // name of the holiday
};
static_assert(sizeof(SVENTINES_Rec) == 54);
struct SVENTINES_Keys {
    static constexpr int DATA_KEY = 0;
    static constexpr int PAV_KEY = 1;
};
struct SVENTINES : SVENTINES_Keys {
    using Rec = SVENTINES_Rec;
    static const st::TableDecl& decl();
};

// TACHOMAT: tachograph data
struct TACHOMAT_Rec {
    st::Long EIL_NR;                    // line number
    st::Short TAB;                      // staff number
    st::Str<35> PVT;                    // surname and name
    st::Arr2<st::Dec<4, 2>, 31, 4> DN;  // hours per day (31 days, 4 values)
    st::Dec<6, 2> VDN;                  // total days
    st::Dec<6, 2> VVL;                  // total hours
    st::Dec<6, 2> VNVL;                 // total night hours
};
static_assert(sizeof(TACHOMAT_Rec) == 555);
struct TACHOMAT_Keys {
    static constexpr int EILNR_KEY = 0;
    static constexpr int TAB_KEY = 1;
    static constexpr int PVT_KEY = 2;
};
struct TACHOMAT : TACHOMAT_Keys {
    using Rec = TACHOMAT_Rec;
    static const st::TableDecl& decl();
};

}  // namespace db
