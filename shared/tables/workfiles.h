// Work files, work copies, text files and the old layouts of the start-up conversions.
#pragma once
#include "storage/decl.h"
namespace db {

// ATAP01: vacation-usage work file
struct ATAP01_Rec {
    st::Short KKL;    // collective
    st::Short ST;     // unit
    st::Str<35> PVT;  // surname and name
    st::Short TN;     // staff number
    st::Long AT_PR;
    st::Long AT_PB;
    st::Long UZLAIKNUO;
    st::Long UZLAIKIKI;
    st::Long AT_NUTR;
    st::Long DPDATA;
    st::Long MET;  // year
    st::Str<35> LAIKOTARPIS;
    st::Dec<6, 2> PD;
    st::Dec<6, 2> ID;
    st::Dec<4, 2> PROCENTAS;
    st::Dec<6, 2> PDD;
    st::Dec<6, 2> PSD;
    st::Byte IISK;
    st::Short DEPART;
    st::Long LT;
    st::Byte ET_NR;  // position number
};
static_assert(sizeof(ATAP01_Rec) == 140);
struct ATAP01_Keys {
    static constexpr int PVT_KEY = 0;
    static constexpr int TN_KEY = 1;
    static constexpr int TN_MET_KEY = 2;
    static constexpr int PVT_MET_KEY = 3;
    static constexpr int ATOST_KEY = 4;
};
struct ATAP01 : ATAP01_Keys {
    using Rec = ATAP01_Rec;
    static const st::TableDecl& decl();
};

// GRUPES: selection groups
struct GRUPES_Rec {
    st::Long PROG_ID;     // program number
    st::Long ID;          // report that uses the group
    st::Long FAILAS;      // kind of values (which table they come from)
    st::Long GRUPE;       // group
    st::Str<20> REIKSME;  // the chosen value
};
static_assert(sizeof(GRUPES_Rec) == 36);
struct GRUPES_Keys {
    static constexpr int INV_KEY = 0;
};
struct GRUPES : GRUPES_Keys {
    using Rec = GRUPES_Rec;
    static const st::TableDecl& decl();
};

// QGRUP: 14-SD work list
struct QGRUP_Rec {
    st::Short TN;     // staff number
    st::Str<35> PVT;  // surname and name
    st::Short ST;     // unit
    st::Byte POZ;
    st::Long PNT;
    st::Dec<7, 2> SOD_APM;
    st::Dec<7, 2> SOD_S;
    st::Long DAT;
    st::Str<4> PROF;  // profession code
};
static_assert(sizeof(QGRUP_Rec) == 66);
struct QGRUP_Keys {
    static constexpr int TN_KEY = 0;
    static constexpr int PVT_KEY = 1;
    static constexpr int ST_KEY = 2;
};
struct QGRUP : QGRUP_Keys {
    using Rec = QGRUP_Rec;
    static const st::TableDecl& decl();
};

// ATOSTDC2: work copy of vacation days (the copy kept by the vacation form, in the work directory)
struct ATOSTDC2_Rec {
    st::Long ID;   // vacation record id
    st::Long DAT;  // the day (date)
    st::Byte POZ;  // mark of the day
};
static_assert(sizeof(ATOSTDC2_Rec) == 9);
struct ATOSTDC2_Keys {
    static constexpr int ID_KEY = 0;
};
struct ATOSTDC2 : ATOSTDC2_Keys {
    using Rec = ATOSTDC2_Rec;
    static const st::TableDecl& decl();
};

// ATOSTDC2: work copy of vacation days (the copy kept by the group vacation order line form, in the working folder)
struct ATOSTDC2_ISB_Rec {
    st::Long ID;   // vacation record id
    st::Long DAT;  // the day (date)
    st::Byte POZ;  // mark of the day
};
static_assert(sizeof(ATOSTDC2_ISB_Rec) == 9);
struct ATOSTDC2_ISB_Keys {
    static constexpr int ID_KEY = 0;
};
struct ATOSTDC2_ISB : ATOSTDC2_ISB_Keys {
    using Rec = ATOSTDC2_ISB_Rec;
    static const st::TableDecl& decl();
};

// DTABCOPY: timesheet copy
struct DTABCOPY_Rec {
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
static_assert(sizeof(DTABCOPY_Rec) == 3876);
struct DTABCOPY_Keys {
    static constexpr int TN_UNI_KEY = 0;
    static constexpr int PVT_KEY = 1;
    static constexpr int DGRNN_KEY = 2;
};
struct DTABCOPY : DTABCOPY_Keys {
    using Rec = DTABCOPY_Rec;
    static const st::TableDecl& decl();
};

// FF: export and e-form text file
struct FF_Rec {
    st::Str<255> EIL;  // one line of the file
};
static_assert(sizeof(FF_Rec) == 255);
struct FF_Keys {};
struct FF : FF_Keys {
    using Rec = FF_Rec;
    static const st::TableDecl& decl();
};

// TXTXML: imported XML file
struct TXTXML_Rec {
    st::Str<4096> EIL;  // one line of the file
};
static_assert(sizeof(TXTXML_Rec) == 4096);
struct TXTXML_Keys {};
struct TXTXML : TXTXML_Keys {
    using Rec = TXTXML_Rec;
    static const st::TableDecl& decl();
};

// X_F_EXP: export file
struct X_F_EXP_Rec {
    st::Str<4096> EIL;  // one exported line
};
static_assert(sizeof(X_F_EXP_Rec) == 4096);
struct X_F_EXP_Keys {};
struct X_F_EXP : X_F_EXP_Keys {
    using Rec = X_F_EXP_Rec;
    static const st::TableDecl& decl();
};

// HTMLOUTPUTFILE: HTML export file
struct HTMLOUTPUTFILE_Rec {
    st::Str<400> LINE;  // one line of HTML
};
static_assert(sizeof(HTMLOUTPUTFILE_Rec) == 400);
struct HTMLOUTPUTFILE_Keys {};
struct HTMLOUTPUTFILE : HTMLOUTPUTFILE_Keys {
    using Rec = HTMLOUTPUTFILE_Rec;
    static const st::TableDecl& decl();
};

// PARASAS_TXT: e-mail signature
struct PARASAS_TXT_Rec {
    st::Str<255> EIL;  // one line of the signature
};
static_assert(sizeof(PARASAS_TXT_Rec) == 255);
struct PARASAS_TXT_Keys {};
struct PARASAS_TXT : PARASAS_TXT_Keys {
    using Rec = PARASAS_TXT_Rec;
    static const st::TableDecl& decl();
};

// EMAILAI_TXT: e-mail addresses
struct EMAILAI_TXT_Rec {
    st::Str<255> EIL;  // one address
};
static_assert(sizeof(EMAILAI_TXT_Rec) == 255);
struct EMAILAI_TXT_Keys {};
struct EMAILAI_TXT : EMAILAI_TXT_Keys {
    using Rec = EMAILAI_TXT_Rec;
    static const st::TableDecl& decl();
};

// BC_TXT: blind-copy addresses
struct BC_TXT_Rec {
    st::Str<255> EIL;  // one address
};
static_assert(sizeof(BC_TXT_Rec) == 255);
struct BC_TXT_Keys {};
struct BC_TXT : BC_TXT_Keys {
    using Rec = BC_TXT_Rec;
    static const st::TableDecl& decl();
};

// SMTP_TXT: SMTP servers
struct SMTP_TXT_Rec {
    st::Str<255> EIL;  // one server name
};
static_assert(sizeof(SMTP_TXT_Rec) == 255);
struct SMTP_TXT_Keys {};
struct SMTP_TXT : SMTP_TXT_Keys {
    using Rec = SMTP_TXT_Rec;
    static const st::TableDecl& decl();
};

// ISSIUSTA_TXT: sent-mail log
struct ISSIUSTA_TXT_Rec {
    st::Str<16> KOMPIUTERIS;  // computer name
    st::Str<16> USERIS;       // Windows user name
    st::Str<5> PROGRAMA;      // program
    st::Str<11> IDATA;        // date sent
    st::Str<9> ILAIKAS;       // time sent
    st::Str<40> GAVEJAS;      // recipient
    st::Str<40> SIUNTEJAS;    // sender
    st::Str<40> TEMA;         // subject
    st::Str<2048> FAILAS;     // attached file(s)
};
static_assert(sizeof(ISSIUSTA_TXT_Rec) == 2225);
struct ISSIUSTA_TXT_Keys {};
struct ISSIUSTA_TXT : ISSIUSTA_TXT_Keys {
    using Rec = ISSIUSTA_TXT_Rec;
    static const st::TableDecl& decl();
};

// FFF: write test file
struct FFF_Rec {};  // no fields: the file is only created and removed
struct FFF_Keys {};
struct FFF : FFF_Keys {
    using Rec = FFF_Rec;
    static const st::TableDecl& decl();
};

// NEW_DTABEL: timesheet, target layout of a start-up conversion
struct NEW_DTABEL_Rec {
    st::Long DGRNN;        // work schedule (DTG:NR) from which the timesheet is built; 0 = none
    st::Str<35> PVT;       // surname and name
    st::Short TN;          // staff number
    st::Short ST;          // unit
    st::Short KL;          // collective
    st::Short METAI;       // year
    st::Byte MENUO;        // month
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
static_assert(sizeof(NEW_DTABEL_Rec) == 3875);
struct NEW_DTABEL_Keys {
    static constexpr int TN_UNI_KEY = 0;
    static constexpr int PVT_KEY = 1;
    static constexpr int DGRNN_KEY = 2;
};
struct NEW_DTABEL : NEW_DTABEL_Keys {
    using Rec = NEW_DTABEL_Rec;
    static const st::TableDecl& decl();
};

// OLD_DTABEL: timesheet, source layout of a start-up conversion
struct OLD_DTABEL_Rec {
    st::Long DGRNN;        // work schedule (DTG:NR) from which the timesheet is built; 0 = none
    st::Str<35> PVT;       // surname and name
    st::Short TN;          // staff number
    st::Short ST;          // unit
    st::Short KL;          // collective
    st::Short METAI;       // year
    st::Byte MENUO;        // month
    st::Dec<3, 3> ETATAS;  // size of the position
    st::Byte PAPILDOMAS;
    st::Short PAR;  // position
    st::Long PAPILDOMAS2;
    st::Str<35> PAPILDOMAS3;
    st::Arr2<st::Dec<3, 2>, 31, 20> VAL;  // hours per day (31 days) and entry (20 entries)
    st::Arr2<st::Byte, 31, 20> DPOZ;      // flag per day and entry
    st::Arr2<st::Short, 31, 20> ROD;      // time code per day and entry
};
static_assert(sizeof(OLD_DTABEL_Rec) == 3813);
struct OLD_DTABEL_Keys {
    static constexpr int TN_UNI_KEY = 0;
    static constexpr int PVT_KEY = 1;
    static constexpr int DGRNN_KEY = 2;
};
struct OLD_DTABEL : OLD_DTABEL_Keys {
    using Rec = OLD_DTABEL_Rec;
    static const st::TableDecl& decl();
};

// NEW_DGTABEL: group timesheet, target layout of a start-up conversion
struct NEW_DGTABEL_Rec {
    st::Long GRUPE;                       // work group or unit code
    st::Short METAI;                      // year
    st::Byte MENUO;                       // month
    st::Short TN;                         // staff number
    st::Dec<3, 3> ETATAS;                 // size of the position
    st::Short PAREIGOS;                   // position
    st::Arr2<st::Short, 31, 3> ROD;       // code per day and entry (3 entries)
    st::Arr2<st::Dec<3, 2>, 31, 3> VAL;   // hours per day and entry
    st::Arr2<st::Dec<3, 2>, 31, 2> PTPR;  // break per day (start, end)
    st::Dec<6, 2> PDUD;                   // fixed part of the pay
    st::Arr<st::Short, 31> D_O;           // mark per day
};
static_assert(sizeof(NEW_DGTABEL_Rec) == 733);
struct NEW_DGTABEL_Keys {
    static constexpr int UNI_KEY = 0;
    static constexpr int TN_KEY = 1;
};
struct NEW_DGTABEL : NEW_DGTABEL_Keys {
    using Rec = NEW_DGTABEL_Rec;
    static const st::TableDecl& decl();
};

// OLD_DGTABEL: group timesheet, source layout of a start-up conversion
struct OLD_DGTABEL_Rec {
    st::Long GRUPE;                       // work group or unit code
    st::Short METAI;                      // year
    st::Byte MENUO;                       // month
    st::Short TN;                         // staff number
    st::Dec<3, 3> ETATAS;                 // size of the position
    st::Short PAREIGOS;                   // position
    st::Arr2<st::Short, 31, 3> ROD;       // code per day and entry (3 entries)
    st::Arr2<st::Dec<3, 2>, 31, 3> VAL;   // hours per day and entry
    st::Arr2<st::Dec<3, 2>, 31, 2> PTPR;  // break per day (start, end)
    st::Dec<6, 2> PDUD;                   // fixed part of the pay
};
static_assert(sizeof(OLD_DGTABEL_Rec) == 671);
struct OLD_DGTABEL_Keys {
    static constexpr int UNI_KEY = 0;
    static constexpr int TN_KEY = 1;
};
struct OLD_DGTABEL : OLD_DGTABEL_Keys {
    using Rec = OLD_DGTABEL_Rec;
    static const st::TableDecl& decl();
};

// NEW_DTGRAF: work schedule, target layout of a start-up conversion
struct NEW_DTGRAF_Rec {
    st::Long NR;           // schedule number (unique)
    st::Byte POZ;          // whose schedule: 0 the company, 1 a unit, 2 an employee, 3 a collective
    st::Short METAI;       // year
    st::Byte MENUO;        // month
    st::Short NN;          // code of the unit, employee or collective the schedule is for
    st::Byte DST;          // working days per week (5 or 6)
    st::Dec<3, 3> ETATAS;  // size of the position
    st::Str<35> KOM;       // short comment
    st::Byte RAKINTAS;     // 1 = schedule locked against changes by users
    st::Short PAP2;
    st::Long PAP3;
    st::Str<35> PAP4;
    st::Arr<st::Dec<3, 2>, 7> DDT;      // hours of each weekday (Monday to Sunday)
    st::Arr<st::Dec<3, 2>, 31> VAL;     // hours per day of the month
    st::Arr<st::Short, 31> ROD;         // code per day
    st::Arr2<st::Dec<3, 2>, 31, 2> DV;  // work-period values, two per day
    st::Arr2<st::Dec<3, 2>, 31, 3> DP;  // break values, three per day
    st::Str<10> D_NR;                   // preferred schedule number (text)
    st::Arr<st::Short, 31> D_O;         // mark per day
};
static_assert(sizeof(NEW_DTGRAF_Rec) == 804);
struct NEW_DTGRAF_Keys {
    static constexpr int NE_KEY = 0;
    static constexpr int POZ_KEY = 1;
    static constexpr int UNI_KEY = 2;
};
struct NEW_DTGRAF : NEW_DTGRAF_Keys {
    using Rec = NEW_DTGRAF_Rec;
    static const st::TableDecl& decl();
};

// OLD_DTGRAF: work schedule, source layout of a start-up conversion
struct OLD_DTGRAF_Rec {
    st::Long NR;           // schedule number (unique)
    st::Byte POZ;          // whose schedule: 0 the company, 1 a unit, 2 an employee, 3 a collective
    st::Short METAI;       // year
    st::Byte MENUO;        // month
    st::Short NN;          // code of the unit, employee or collective the schedule is for
    st::Byte DST;          // working days per week (5 or 6)
    st::Dec<3, 3> ETATAS;  // size of the position
    st::Str<35> KOM;       // short comment
    st::Byte RAKINTAS;     // 1 = schedule locked against changes by users
    st::Short PAP2;
    st::Long PAP3;
    st::Str<35> PAP4;
    st::Arr<st::Dec<3, 2>, 7> DDT;      // hours of each weekday (Monday to Sunday)
    st::Arr<st::Dec<3, 2>, 31> VAL;     // hours per day of the month
    st::Arr<st::Short, 31> ROD;         // code per day
    st::Arr2<st::Dec<3, 2>, 31, 2> DV;  // work-period values, two per day
    st::Arr2<st::Dec<3, 2>, 31, 3> DP;  // break values, three per day
    st::Str<10> D_NR;                   // preferred schedule number (text)
};
static_assert(sizeof(OLD_DTGRAF_Rec) == 742);
struct OLD_DTGRAF_Keys {
    static constexpr int NE_KEY = 0;
    static constexpr int POZ_KEY = 1;
    static constexpr int UNI_KEY = 2;
};
struct OLD_DTGRAF : OLD_DTGRAF_Keys {
    using Rec = OLD_DTGRAF_Rec;
    static const st::TableDecl& decl();
};

// NEW_ATOIST: absence types, target layout of a start-up conversion
struct NEW_ATOIST_Rec {
    st::Long ID;
    st::Str<60> PAV;
    st::Byte TIPAS;
    st::Str<60> PAV2;
};
static_assert(sizeof(NEW_ATOIST_Rec) == 125);
struct NEW_ATOIST_Keys {
    static constexpr int ID_KEY = 0;
    static constexpr int PAV_KEY = 1;
};
struct NEW_ATOIST : NEW_ATOIST_Keys {
    using Rec = NEW_ATOIST_Rec;
    static const st::TableDecl& decl();
};

// OLD_ATOIST: absence types, source layout of a start-up conversion
struct OLD_ATOIST_Rec {
    st::Long ID;
    st::Str<60> PAV;
    st::Byte TIPAS;
};
static_assert(sizeof(OLD_ATOIST_Rec) == 65);
struct OLD_ATOIST_Keys {
    static constexpr int ID_KEY = 0;
    static constexpr int PAV_KEY = 1;
};
struct OLD_ATOIST : OLD_ATOIST_Keys {
    using Rec = OLD_ATOIST_Rec;
    static const st::TableDecl& decl();
};

}  // namespace db
