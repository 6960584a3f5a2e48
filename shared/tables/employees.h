// Employee card and the tables that hang on it by staff number (family, history, comment, photo).
#pragma once
#include "storage/decl.h"
namespace db {

// ZM01D: employee card
struct ZM01D_Rec {
    st::Short TN;         // staff number (unique)
    st::Str<35> PVT;      // surname and name (unique, ignoring case)
    st::Short KKL;        // collective (reference list 9)
    st::Str<1> MMK;       // tax table: main workplace, secondary workplace or not used
    st::Dec<7, 2> MA;     // monthly salary, first position
    st::Dec<7, 2> MA_2;   // monthly salary, second position
    st::Dec<4, 4> IKF;    // indexation coefficient
    st::Dec<4, 4> IKF_2;  // indexation coefficient, second position
    st::Dec<3, 2> AD;     // days worked
    st::Dec<3, 2> AV;     // hours worked
    st::Dec<7, 2> ASU;    // advance amount
    st::Str<5> ASU_MOK;
    st::Dec<5, 2> PNM;  // tax-exempt minimum
    st::Dec<5, 2> A_PNM;
    st::Long PAJ_TP;
    st::Str<9> SSAD;         // expense account
    st::Short ST;            // unit of the first position (reference list 2)
    st::Short ST2;           // unit of the second position
    st::Long SALDO_D;        // date of the balance
    st::Dec<7, 2> SALDO_PR;  // balance: positive when the company owes the employee, negative otherwise
    st::Dec<7, 2> SALDO_PAB;
    st::Dec<4, 2> TAR;      // hourly tariff rate
    st::Dec<4, 2> TAR_2;    // hourly tariff rate, second position
    st::Dec<4, 3> TKF;      // tariff coefficient
    st::Dec<6, 0> ASM_KOD;  // identity code (11 digits)
    st::Str<2> SOC_SER;     // social-insurance certificate series
    st::Long SOC_NR;        // social-insurance certificate number
    st::Long DPDAT;         // hiring date of the first position (date)
    st::Long ATDAT;         // dismissal date of the first position (date; 0 = employed)
    st::Short VMI;
    st::Long ATOS_PR;     // vacation start date
    st::Byte ATOS_ILG;    // vacation length
    st::Str<10> ATOS_IS;  // vacation order number
    st::Dec<7, 2> VID;
    st::Dec<3, 2> PNUOL;  // income-tax relief
    st::Str<1> L;         // sex
    st::Long GMD;         // date of birth (taken from the identity code)
    st::Str<50> GV;       // place of birth
    st::Short TA;         // nationality
    st::Str<1> ISM;       // education
    st::Short MOK_IST;    // school
    st::Short SPEC;       // speciality
    st::Short KVAL;       // qualification
    st::Str<20> ML;       // academic degree
    st::Str<20> DIP_NR;   // diploma number
    st::Long DIP_DAT;     // diploma issue date
    st::Short PRF;        // profession
    st::Short PAR;        // position (post) of the first position (reference list)
    st::Short PAR_LAIPS;
    st::Short PAR2;        // position of the second position
    st::Str<1> SPD;        // family status
    st::Str<2> PSR;        // passport series
    st::Long PNR;          // passport or identity card number
    st::Str<40> KDP;       // issuer of the passport
    st::Long PDAT;         // issue date of the passport
    st::Str<50> ADR;       // home address
    st::Long NTN;          // private phone
    st::Long TTN;          // work phone
    st::Str<1> VEIKLA;     // activity
    st::Str<1> GRUPE;      // white-collar or blue-collar
    st::Byte ATL_STR;      // dismissal: article of the labour code, first position
    st::Byte ATL_PKT;      // dismissal: paragraph of that article
    st::Str<10> ATL_ISAK;  // number of the dismissal order, first position
    st::Str<1>
        POBUDIS;  // nature of work: "0" permanent, "1" temporary, "2" observer, "3" military, "4" pupil, "5" special, "6" civil servant
    st::Dec<3, 3> ETATAS;   // size of the first position (fraction of a full-time post, 3 places)
    st::Dec<3, 3> ETATAS2;  // size of the second position
    st::Long SUTNR;         // number of the employment contract (first position)
    st::Long SUTDATA;       // date of the employment contract (first position)
    st::Str<1> INV_GR;      // disability group (working-capacity level)
    st::Long INV_TERM;      // disability valid until (date)
    st::Byte KV_GR;         // qualification group
    st::Str<1> ET_DV;       // pay counted by hours or by days, first position
    st::Str<1> ET_DV2;      // pay counted by hours or by days, second position
    st::Str<1> SAV;
    st::Str<1> SAV_2;
    st::Dec<3, 2> DTRUK;
    st::Dec<3, 2> DTRUK_2;
    st::Str<1> SD10;
    st::Long DV_STAZAS;
    st::Str<3> VAI_SER;      // driving licence series
    st::Long VAIR_NR;        // driving licence number
    st::Long VAIR_DATA;      // driving licence issue date
    st::Str<25> VAIR_VIETA;  // issuer of the driving licence
    st::Long TAR_NR;
    st::Long TAR_DATA;
    st::Long SOC1_TP;
    st::Long SOC2_TP;
    st::Short TKA;   // tariff category of the first position (TKAT)
    st::Short TKA2;  // tariff category, second position
    st::Dec<8, 2> LAIK_D;
    st::Dec<8, 2> LAIK_K;
    st::Dec<8, 2> LAIKN_D;
    st::Dec<8, 2> LAIKN_K;
    st::Dec<3, 1> VK_SK;
    st::Long ATR_PAJ;
    st::Long ATR_ATL;
    st::Byte ATL_SPD;   // dismissal: point of that paragraph
    st::Str<40> EMAIL;  // e-mail address
    st::Byte SAV_K;     // municipality (reference list 165)
    st::Byte AT_DN_SK;  // calendar days of annual vacation per year, first position (0 = 28)
    st::Byte NAUD_POZ;  // 1 = card marked as no longer used
    st::Dec<7, 2> ASU_KOP;
    st::Str<20> ASM_KOD2;
    st::Byte ASM_DOK;    // kind of identity document: 0 passport, 1 identity card, 2 driving licence, 3 other
    st::Dec<6, 2> BDS;   // years of service stored at ZM0:BDS_DATA (vacation seniority)
    st::Long BDS_DATA;   // date at which the total length of service was fixed
    st::Str<50> IKS;     // fitness for military service
    st::Long IKS_DATA;   // date of entry in the military register
    st::Short KSK;       // military speciality code
    st::Str<9> SSAD2;    // expense account, second position
    st::Byte STAZ_POZ;   // 1 = no extra vacation days for seniority
    st::Str<1> DUS_POZ;  // pay kind of the first position (days or hours)
    st::Byte MEN_PZ1;
    st::Byte MEN_PZ2;
    st::Byte VAIR_POZ;
    st::Long DPDAT2;      // hiring date of the second position
    st::Long ATDAT2;      // dismissal date of the second position
    st::Long SUTNR2;      // contract number, second position
    st::Long SUTDATA2;    // contract date, second position
    st::Str<10> ATL_ISA;  // number of the dismissal order, second position
    st::Byte ATL_STR2;    // dismissal article, second position
    st::Byte ATL_PKT2;    // dismissal paragraph, second position
    st::Byte ATL_SPD2;    // dismissal point, second position
    st::Long OBJEKTAS;
    st::Long OBJEKTA2;
    st::Dec<4, 2> AT_DIEN;
    st::Dec<7, 2> AT_REZ_SUM;
    st::Long DPDAT_PA;
    st::Long PAP1;
    st::Long PAP2;
    st::Dec<7, 2> PAP3;
    st::Str<40> PAP4;
    st::Byte REZ_POZ;
    st::Dec<6, 2> SUM_A1;
    st::Dec<6, 2> SUM_A2;
    st::Dec<6, 2> SUM_S1;
    st::Dec<6, 2> SUM_S2;
    st::Short ID;
    st::Dec<6, 2> LAI1A_D;
    st::Dec<6, 2> LAI1A_K;
    st::Dec<6, 2> LAI1AN_D;
    st::Dec<6, 2> LAI1AN_K;
    st::Dec<6, 2> LAI1S_D;
    st::Dec<6, 2> LAI1S_K;
    st::Dec<6, 2> LAI1SN_D;
    st::Dec<6, 2> LAI1SN_K;
    st::Dec<6, 2> LAI2A_D;
    st::Dec<6, 2> LAI2A_K;
    st::Dec<6, 2> LAI2AN_D;
    st::Dec<6, 2> LAI2AN_K;
    st::Dec<6, 2> LAI2S_D;
    st::Dec<6, 2> LAI2S_K;
    st::Dec<6, 2> LAI2SN_D;
    st::Dec<6, 2> LAI2SN_K;
    st::Short MA_KOD;
    st::Long NPD_IKI;
    st::Byte REZ_VID;
    st::Dec<7, 2> S_PR;
    st::Dec<3, 2> SODR_PRC;
    st::Dec<3, 2> SODR_PRC2;
    st::Byte POZ_AUTR;
    st::Byte PZ_GLSUM;
    st::Byte PZ_IRNK;
    st::Byte AT_DN_SK2;  // vacation days per year, second position
    st::Long LSOD_IKI;
    st::Short DEPART;         // department
    st::Long PGDAT;           // identity document valid until (date)
    st::Long PRAT_DATA;       // date of the stored vacation balance, first position
    st::Dec<4, 2> PRAT_LIK;   // stored vacation balance in working days, first position
    st::Long PRAT_DAT2;       // date of the stored balance, second position
    st::Dec<4, 2> PRAT_LIK2;  // stored balance, second position
    st::Long PN_DATA;
    st::Long PN_IKI;
    st::Long PN_NR;
    st::Short PN_RUS;
    st::Str<2> PN_SER;
    st::Str<18> UZS_AK;
    st::Str<13> UZS_MMK;
    st::Byte UZS_POZ;
    st::Long UZS_VK;
    st::Byte NPD1POZ;
    st::Dec<3, 2> AD2;  // days worked, second position
    st::Dec<3, 2> AV2;  // hours worked, second position
    st::Str<10> PASS;
    st::Str<6> PROF_LPK;  // profession code of the classifier (PROF_KLA)
    st::Byte VID_POZ;
    st::Dec<3, 2> AD3;     // days worked, third position
    st::Dec<3, 2> AD4;     // days worked, fourth position
    st::Byte AT_DN_SK3;    // vacation days per year, third position
    st::Byte AT_DN_SK4;    // vacation days per year, fourth position
    st::Long ATDAT3;       // dismissal date of the third position
    st::Long ATDAT4;       // dismissal date of the fourth position
    st::Str<10> ATL_ISA3;  // number of the dismissal order, third position
    st::Str<10> ATL_ISA4;  // number of the dismissal order, fourth position
    st::Byte ATL_PKT3;     // dismissal paragraph, third position
    st::Byte ATL_PKT4;     // dismissal paragraph, fourth position
    st::Byte ATL_SPD3;     // dismissal point, third position
    st::Byte ATL_SPD4;     // dismissal point, fourth position
    st::Byte ATL_STR3;     // dismissal article, third position
    st::Byte ATL_STR4;     // dismissal article, fourth position
    st::Dec<3, 2> AV3;     // hours worked, third position
    st::Dec<3, 2> AV4;     // hours worked, fourth position
    st::Long DPDAT3;       // hiring date of the third position
    st::Long DPDAT4;       // hiring date of the fourth position
    st::Dec<3, 2> DTRUK3;
    st::Dec<3, 2> DTRUK4;
    st::Str<1> ET_DV3;      // pay counted by hours or by days, third position
    st::Str<1> ET_DV4;      // pay counted by hours or by days, fourth position
    st::Dec<3, 3> ETATAS3;  // size of the third position
    st::Dec<3, 3> ETATAS4;  // size of the fourth position
    st::Dec<4, 4> IKF3;     // indexation coefficient, third position
    st::Dec<4, 4> IKF4;     // indexation coefficient, fourth position
    st::Dec<6, 2> LAI3A_D;
    st::Dec<6, 2> LAI4A_D;
    st::Dec<6, 2> LAI3A_K;
    st::Dec<6, 2> LAI4A_K;
    st::Dec<6, 2> LAI3AN_D;
    st::Dec<6, 2> LAI4AN_D;
    st::Dec<6, 2> LAI3AN_K;
    st::Dec<6, 2> LAI4AN_K;
    st::Dec<6, 2> LAI3S_D;
    st::Dec<6, 2> LAI4S_D;
    st::Dec<6, 2> LAI3S_K;
    st::Dec<6, 2> LAI4S_K;
    st::Dec<6, 2> LAI3SN_D;
    st::Dec<6, 2> LAI4SN_D;
    st::Dec<6, 2> LAI3SN_K;
    st::Dec<6, 2> LAI4SN_K;
    st::Dec<7, 2> MA3;  // monthly salary, third position
    st::Dec<7, 2> MA4;  // monthly salary, fourth position
    st::Long OBJEKTA3;
    st::Long OBJEKTA4;
    st::Short PAR3;           // position of the third position
    st::Short PAR4;           // position of the fourth position
    st::Long PRAT_DAT3;       // date of the stored balance, third position
    st::Long PRAT_DAT4;       // date of the stored balance, fourth position
    st::Dec<4, 2> PRAT_LIK3;  // stored balance, third position
    st::Dec<4, 2> PRAT_LIK4;  // stored balance, fourth position
    st::Str<1> SAV3;
    st::Str<1> SAV4;
    st::Str<9> SSAD3;  // expense account, third position
    st::Str<9> SSAD4;  // expense account, fourth position
    st::Short ST3;     // unit of the third position
    st::Short ST4;     // unit of the fourth position
    st::Dec<6, 2> SUM_A3;
    st::Dec<6, 2> SUM_A4;
    st::Dec<6, 2> SUM_S3;
    st::Dec<6, 2> SUM_S4;
    st::Long SUTDAT3;    // contract date, third position
    st::Long SUTDAT4;    // contract date, fourth position
    st::Long SUTNR3;     // contract number, third position
    st::Long SUTNR4;     // contract number, fourth position
    st::Dec<4, 2> TAR3;  // hourly tariff rate, third position
    st::Dec<4, 2> TAR4;  // hourly tariff rate, fourth position
    st::Short TKA3;      // tariff category, third position
    st::Short TKA4;      // tariff category, fourth position
    st::Dec<7, 2> SALDO_EU;
    st::Dec<7, 2> SALDO_LT;
    st::Dec<6, 2> SUM_A1_EU;
    st::Dec<6, 2> SUM_A1_LT;
    st::Dec<6, 2> SUM_A2_EU;
    st::Dec<6, 2> SUM_A2_LT;
    st::Dec<6, 2> SUM_A3_EU;
    st::Dec<6, 2> SUM_A3_LT;
    st::Dec<6, 2> SUM_A4_EU;
    st::Dec<6, 2> SUM_A4_LT;
    st::Dec<6, 2> SUM_S1_EU;
    st::Dec<6, 2> SUM_S1_LT;
    st::Dec<6, 2> SUM_S2_EU;
    st::Dec<6, 2> SUM_S2_LT;
    st::Dec<6, 2> SUM_S3_EU;
    st::Dec<6, 2> SUM_S3_LT;
    st::Dec<6, 2> SUM_S4_EU;
    st::Dec<6, 2> SUM_S4_LT;
    st::Byte MK_POZ;
    st::Str<1> DUS_POZ2;  // pay kind, second position
    st::Str<1> DUS_POZ3;  // pay kind, third position
    st::Str<1> DUS_POZ4;  // pay kind, fourth position
    st::Long PD_DATA;
    st::Dec<3, 2> PED_KR;
    st::Dec<4, 2> KAT_SUMA;
    st::Byte STAZ_MEN;
    st::Short STAZ_MET;
    st::Byte KOD_RUS;
    st::Dec<4, 2> PRDD_LIK;  // stored vacation balance in working days under the newer rules
};
static_assert(sizeof(ZM01D_Rec) == 1491);
struct ZM01D_Keys {
    static constexpr int TN_KEY = 0;
    static constexpr int PVT_KEY = 1;
    static constexpr int KKL_KEY = 2;
    static constexpr int ATL_KEY = 3;
    static constexpr int SUT_KEY = 4;
};
struct ZM01D : ZM01D_Keys {
    using Rec = ZM01D_Rec;
    static const st::TableDecl& decl();
};

// ZM01A: second view of ZM01D (prefix ZMA): the same file, fields and keys, its own buffer and position
struct ZM01A : ZM01D_Keys {
    using Rec = ZM01D_Rec;
    static const st::TableDecl& decl();
};

// SEIMA: family members
struct SEIMA_Rec {
    st::Short TN;         // staff number of the employee
    st::Str<40> SN;       // name of the family member
    st::Str<1> GR;        // relationship to the employee
    st::Long GM;          // date of birth
    st::Dec<3, 1> VK_SK;  // disability level
    st::Str<11> ASM_KOD;  // identity code
    st::Long PNPD_IKI;    // tax-exempt amount applies until (date)
    st::Long NR;          // record number (unique)
    st::Str<35> PVT;      // surname and name of the employee
};
static_assert(sizeof(SEIMA_Rec) == 104);
struct SEIMA_Keys {
    static constexpr int TN_KEY = 0;
    static constexpr int SN_KEY = 1;
    static constexpr int NR_KEY = 2;
    static constexpr int PVT_KEY = 3;
};
struct SEIMA : SEIMA_Keys {
    using Rec = SEIMA_Rec;
    static const st::TableDecl& decl();
};

// SAUGSEIM: monthly copy of family members
struct SAUGSEIM_Rec {
    st::Short MT;         // year of the copy
    st::Byte MN;          // month of the copy
    st::Short TN;         // staff number
    st::Str<40> SN;       // name of the family member
    st::Long GM;          // date of birth
    st::Dec<3, 1> VK_SK;  // disability level
    st::Str<11> ASM_KOD;  // identity code
    st::Long PNPD_IKI;    // tax-exempt amount applies until (date)
    st::Long NR;          // record number of the family member
    st::Byte KRG_POZ;
    st::Str<35> PVT;  // surname and name of the employee
};
static_assert(sizeof(SAUGSEIM_Rec) == 107);
struct SAUGSEIM_Keys {
    static constexpr int TN_KEY = 0;
    static constexpr int PVT_KEY = 1;
};
struct SAUGSEIM : SAUGSEIM_Keys {
    using Rec = SAUGSEIM_Rec;
    static const st::TableDecl& decl();
};

// PAPILD: additional employee data
struct PAPILD_Rec {
    st::Long TN;             // staff number
    st::Str<40> DARBDAVYS;   // employer
    st::Str<40> BUV_DARB;    // previous workplace
    st::Str<40> BUV_PAREIG;  // previous position
    st::Str<40> BUV_ATL_PR;  // reason for leaving the previous workplace
    st::Long BUV_DATA;       // date of leaving the previous workplace
    st::Str<20> SUT_TIPAS;
    st::Str<20> ISBAND_LAIK;
    st::Str<120> SUTRUP;
    st::Str<120> SUTRUP1;
    st::Str<120> SUTRUP2;
    st::Str<120> SUTRUP3;
    st::Str<100> UZMOK;
    st::Str<100> UZMOK1;
    st::Str<100> DARBD_ISP1;
    st::Str<100> DARBU_ISP1;
    st::Str<100> DARBD_ISP;
    st::Long TIPAS_DAT;
    st::Long ISBAND_DAT;
    st::Str<100> DARBU_ISP;
    st::Str<20> MBTEL;  // mobile phone
};
static_assert(sizeof(PAPILD_Rec) == 1316);
struct PAPILD_Keys {
    static constexpr int TN_KEY = 0;
};
struct PAPILD : PAPILD_Keys {
    using Rec = PAPILD_Rec;
    static const st::TableDecl& decl();
};

// ZMDHI: previous workplaces
struct ZMDHI_Rec {
    st::Short TN;        // staff number
    st::Long PRDATA;     // start of work there (date)
    st::Long PBDATA;     // end of work there (date)
    st::Str<100> IMPAV;  // employer's name
    st::Str<20> IMTEL;   // employer's phone
    st::Str<35> IMKON;   // contact
    st::Str<50> IMPAR;   // position held
    st::Byte IMVAL;
    st::Str<50> PRIEZASTIS;   // reason for leaving
    st::Str<100> KOMENTARAS;  // remarks
};
static_assert(sizeof(ZMDHI_Rec) == 366);
struct ZMDHI_Keys {
    static constexpr int TN_KEY = 0;
};
struct ZMDHI : ZMDHI_Keys {
    using Rec = ZMDHI_Rec;
    static const st::TableDecl& decl();
};

// ZMIHI: education history
struct ZMIHI_Rec {
    st::Short TN;           // staff number
    st::Long PBDATA;        // end of studies (date)
    st::Short MIST;         // school (reference list)
    st::Short MSPEC;        // speciality (reference list)
    st::Short MKVAL;        // qualification (reference list)
    st::Short MPROF;        // profession (reference list)
    st::Byte MLAV;          // level of education attained
    st::Str<20> MLAIPSNIS;  // academic degree
    st::Str<20> MDNR;       // diploma number
    st::Long MDATA;         // diploma issue date
};
static_assert(sizeof(ZMIHI_Rec) == 59);
struct ZMIHI_Keys {
    static constexpr int TN_KEY = 0;
};
struct ZMIHI : ZMIHI_Keys {
    using Rec = ZMIHI_Rec;
    static const st::TableDecl& decl();
};

// ZMHIG: health checks
struct ZMHIG_Rec {
    st::Short TN;             // staff number
    st::Str<10> NR;           // health-booklet number
    st::Long A_DATA;          // date of the check
    st::Long B_DATA;          // date of the next check
    st::Short PAR;            // position
    st::Dec<3, 2> STAZAS;     // years of service
    st::Str<255> KMF;         // harmful factors
    st::Str<255> BUKLE;       // condition of the employee
    st::Str<255> KOMENTARAS;  // comment
    st::Short ST;             // unit
};
static_assert(sizeof(ZMHIG_Rec) == 792);
struct ZMHIG_Keys {
    static constexpr int TN_KEY = 0;
};
struct ZMHIG : ZMHIG_Keys {
    using Rec = ZMHIG_Rec;
    static const st::TableDecl& decl();
};

// ARMIJA: military service
struct ARMIJA_Rec {
    st::Short TN;      // staff number
    st::Long DOKNR;    // military document number
    st::Short KL;      // military rank
    st::Str<1> RIK;    // fitness for service
    st::Short PL;      // position rank
    st::Str<10> INR;   // order number
    st::Long DATA;     // order date
    st::Str<100> SAV;  // who signed the order
    st::Dec<4, 2> MS;  // years served
    st::Long DATA1;    // date at which the length of service was fixed
    st::Byte MEN;
    st::Byte DN;
};
static_assert(sizeof(ARMIJA_Rec) == 135);
struct ARMIJA_Keys {
    static constexpr int TN_KEY = 0;
};
struct ARMIJA : ARMIJA_Keys {
    using Rec = ARMIJA_Rec;
    static const st::TableDecl& decl();
};

// ZM01_COM: employee comment
struct ZM01_COM_Rec {
    st::Short TN;  // staff number
};
static_assert(sizeof(ZM01_COM_Rec) == 2);
struct ZM01_COM_Keys {
    static constexpr int TN_KEY = 0;
};
struct ZM01_COM : ZM01_COM_Keys {
    using Rec = ZM01_COM_Rec;
    static const st::TableDecl& decl();
};

// PAVEIKSL: employee photo
struct PAVEIKSL_Rec {
    st::Short TN;  // staff number
};
static_assert(sizeof(PAVEIKSL_Rec) == 2);
struct PAVEIKSL_Keys {
    static constexpr int TN_KEY = 0;
};
struct PAVEIKSL : PAVEIKSL_Keys {
    using Rec = PAVEIKSL_Rec;
    static const st::TableDecl& decl();
};

}  // namespace db
