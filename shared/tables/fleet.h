// Fleet program tables: vehicles and norms, waybills, blanks, fuel purchases and cards, routes, odometers.
#pragma once
#include "storage/decl.h"
namespace db {

// AUT: vehicles and vessels
struct AUT_Rec {
    st::Long INV;     // vehicle's inventory number: the vehicle's identifier in every fleet table
    st::Str<12> MAR;  // make
    st::Str<8> VALN;  // state registration number
    st::Dec<3, 2> KNR;
    st::Dec<3, 2> KNRZ;
    st::Dec<3, 2> KNR_D;
    st::Dec<3, 2> KNRZD;
    st::Dec<3, 2> KNT;
    st::Dec<3, 2> KNTZ;
    st::Dec<3, 2> KNT_D;
    st::Dec<3, 2> KNTZD;
    st::Dec<3, 2> KNTK;
    st::Dec<3, 2> KNTKZ;
    st::Dec<3, 2> KNTK_D;
    st::Dec<3, 2> KNTKZD;
    st::Dec<3, 2> KNP;
    st::Dec<3, 2> KNPZ;
    st::Dec<3, 2> KNP_D;
    st::Dec<3, 2> KNPZD;
    st::Dec<3, 2> KNAV;
    st::Dec<3, 2> KNAVZ;
    st::Dec<3, 2> KNAV_D;
    st::Dec<3, 2> KNAVZD;
    st::Dec<3, 3> IKV;
    st::Str<9> SSAD;
    st::Str<1> GR;  // group (one character)
    st::Dec<7, 6> MOTO_KOEF;
    st::Dec<3, 2> KN_UZ_V;
    st::Dec<3, 2> KN_UZ_Z;
    st::Short K_ST;
    st::Short K_STR;
    st::Str<9> K_SSAD;
    st::Str<9> KMS_SSAD;
    st::Long KMS_NN;
    st::Short KMS_MA;
    st::Str<9> KMD_SSAD;
    st::Long KMD_NN;
    st::Short KMD_MA;
    st::Str<9> VIR_SSAD;  // expense account
    st::Short VIR_STR;    // expense cost item
    st::Dec<3, 2> KHA;
    st::Dec<3, 2> KHAZ;
    st::Dec<3, 2> KHA_D;
    st::Dec<3, 2> KHA_DZ;
    st::Short BAK_S;  // tank size, liquid fuel
    st::Short BAK_D;  // tank size, gas
    st::Short LIM_D;
    st::Short LIM_S;
    st::Byte DIZEL;
    st::Dec<5, 2> LAIS_DIV;
    st::Dec<5, 2> LAIS_DIZ;
    st::Dec<5, 2> LAIS_SV;
    st::Dec<5, 2> LAIS_SZ;
    st::Dec<5, 2> MAN_DIV;
    st::Dec<5, 2> MAN_DIZ;
    st::Dec<5, 2> MAN_SV;
    st::Dec<5, 2> MAN_SZ;
    st::Dec<5, 2> PIL_DIV;
    st::Dec<5, 2> PIL_DIZ;
    st::Dec<5, 2> PIL_SV;
    st::Dec<5, 2> PIL_SZ;
};
static_assert(sizeof(AUT_Rec) == 245);
struct AUT_Keys {
    static constexpr int INV_KEY = 0;
    static constexpr int MAR_KEY = 1;
    static constexpr int GR_KEY = 2;
};
struct AUT : AUT_Keys {
    using Rec = AUT_Rec;
    static const st::TableDecl& decl();
};

// AUT_NORM: history of a vehicle's fuel-consumption norms
struct AUT_NORM_Rec {
    st::Long INV;       // vehicle (AUT:INV)
    st::Long GAL_PRAD;  // date from which the norms apply
    st::Dec<3, 2> KNR;
    st::Dec<3, 2> KNRZ;
    st::Dec<3, 2> KNR_D;
    st::Dec<3, 2> KNRZD;
    st::Dec<3, 2> KNT;
    st::Dec<3, 2> KNTZ;
    st::Dec<3, 2> KNT_D;
    st::Dec<3, 2> KNTZD;
    st::Dec<3, 2> KNTK;
    st::Dec<3, 2> KNTKZ;
    st::Dec<3, 2> KNTK_D;
    st::Dec<3, 2> KNTKZD;
    st::Dec<3, 2> KNP;
    st::Dec<3, 2> KNPZ;
    st::Dec<3, 2> KNP_D;
    st::Dec<3, 2> KNPZD;
    st::Dec<3, 2> KNAV;
    st::Dec<3, 2> KNAVZ;
    st::Dec<3, 2> KNAV_D;
    st::Dec<3, 2> KNAVZD;
    st::Dec<3, 2> KN_UZ_V;
    st::Dec<3, 2> KN_UZ_Z;
    st::Dec<3, 2> KHA;
    st::Dec<3, 2> KHAZ;
    st::Dec<3, 2> KHA_D;
    st::Dec<3, 2> KHA_DZ;
    st::Dec<5, 2> LAIS_DIV;
    st::Dec<5, 2> LAIS_DIZ;
    st::Dec<5, 2> LAIS_SV;
    st::Dec<5, 2> LAIS_SZ;
    st::Dec<5, 2> MAN_DIV;
    st::Dec<5, 2> MAN_DIZ;
    st::Dec<5, 2> MAN_SV;
    st::Dec<5, 2> MAN_SZ;
    st::Dec<5, 2> PIL_DIV;
    st::Dec<5, 2> PIL_DIZ;
    st::Dec<5, 2> PIL_SV;
    st::Dec<5, 2> PIL_SZ;
};
static_assert(sizeof(AUT_NORM_Rec) == 146);
struct AUT_NORM_Keys {
    static constexpr int INV_KEY = 0;
};
struct AUT_NORM : AUT_NORM_Keys {
    using Rec = AUT_NORM_Rec;
    static const st::TableDecl& decl();
};

// BLANKAS: register of blank forms
struct BLANKAS_Rec {
    st::Byte BL_TIPAS;     // blank type
    st::Str<4> BL_SERIJA;  // series
    st::Long BL_DATA;      // date of the blank range
    st::Long BL_NUO;       // first number of the range
    st::Long BL_IKI;       // last number of the range
    st::Long MA;           // responsible employee
    st::Long NUMERIS;      // blank number
    st::Byte STATUSAS;     // state
    st::Long DATA;         // date
    st::Str<10> REGISTRAS;
    st::Short AKT_SK;
    st::Long AKTYVUS;
    st::Long ISMESTAS;
    st::Byte KEICIAMAS;
};
static_assert(sizeof(BLANKAS_Rec) == 51);
struct BLANKAS_Keys {
    static constexpr int BENDRAS_KEY = 0;
    static constexpr int NUMERIS_KEY = 1;
    static constexpr int MA_KEY = 2;
};
struct BLANKAS : BLANKAS_Keys {
    using Rec = BLANKAS_Rec;
    static const st::TableDecl& decl();
};

// F44A: waybill headers (driver and month)
struct F44A_Rec {
    st::Short MT;       // year
    st::Byte M;         // month
    st::Str<35> PVT;    // driver's name
    st::Short TN;       // driver's staff number (ZM0:TN)
    st::Short ST;       // department code
    st::Long OBJEKTAS;  // object code
    st::Short VID;      // id of the user who entered the document (VTK:VID)
};
static_assert(sizeof(F44A_Rec) == 48);
struct F44A_Keys {
    static constexpr int PVT_KEY = 0;
};
struct F44A : F44A_Keys {
    using Rec = F44A_Rec;
    static const st::TableDecl& decl();
};

// F44AA: second view of F44A (prefix A4A): the same file, fields and keys, its own buffer and position
struct F44AA : F44A_Keys {
    using Rec = F44A_Rec;
    static const st::TableDecl& decl();
};

// F44B: waybill lines
struct F44B_Rec {
    st::Short MT;  // year
    st::Byte M;    // month
    st::Short TN;  // driver's staff number
    st::Short ST;  // department code
    st::Byte D;
    st::Byte D1;
    st::Long NR;
    st::Long DN;
    st::Long INV;  // vehicle (AUT:INV)
    st::Long PAN;
    st::Long AR;
    st::Long RP;
    st::Long RA;
    st::Long RKP;
    st::Dec<4, 2> T;
    st::Dec<4, 2> PT;
    st::Short RS;
    st::Short DRK;
    st::Dec<7, 2> SDU;
    st::Dec<5, 3> IK;
    st::Dec<3, 2> AD;
    st::Dec<3, 2> VAV;
    st::Dec<3, 2> AV;
    st::Dec<3, 2> AVS;
    st::Dec<3, 2> AVN;
    st::Dec<3, 2> AVK;
    st::Dec<2, 2> KOFK;
    st::Dec<3, 2> VSP;
    st::Dec<3, 2> PDK;
    st::Str<1> DPZ;
    st::Str<1> DIP;
    st::Short OK1;
    st::Str<9> SSAD1;
    st::Str<9> SSAK1;
    st::Short STR1;
    st::Short RK1;
    st::Short OK2;
    st::Str<9> SSAD2;
    st::Str<9> SSAK2;
    st::Short STR2;
    st::Short RK2;
    st::Dec<6, 2> SUMA2;
    st::Long TP;
    st::Dec<5, 3> RL_KAINA;
    st::Dec<6, 3> KURAS;    // liquid fuel quantity
    st::Dec<6, 3> KURAS_D;  // gas quantity
    st::Str<1> KURO_TIPAS;  // fuel type; "D" marks gas
    st::Dec<3, 2> AGV;
    st::Str<1> KNT;
    st::Long KURO_NN;
    st::Str<70> MARSRUT;  // route text
    st::Long OBJEKTAS;    // object code
    st::Str<9> VIR_SSAD;  // expense account
    st::Short VIR_STR;    // expense cost item
    st::Dec<5, 2> HA;
    st::Short VID;  // id of the user who entered the line (VTK:VID)
    st::Dec<3, 2> AKONV;
    st::Dec<3, 2> AKOSN;
    st::Dec<3, 2> AKOSV;
    st::Dec<2, 2> KONV;
    st::Dec<2, 2> KOSN;
    st::Dec<2, 2> KOSV;
};
static_assert(sizeof(F44B_Rec) == 284);
struct F44B_Keys {
    static constexpr int INV_KEY = 0;
    static constexpr int AUT_KEY = 1;
    static constexpr int ST_KEY = 2;
    static constexpr int INV2_KEY = 3;
};
struct F44B : F44B_Keys {
    using Rec = F44B_Rec;
    static const st::TableDecl& decl();
};

// F44BA: second view of F44B (prefix B4A): the same file, fields and keys, its own buffer and position
struct F44BA : F44B_Keys {
    using Rec = F44B_Rec;
    static const st::TableDecl& decl();
};

// KEL_DUOM: last values per waybill key (work file)
struct KEL_DUOM_Rec {
    st::Str<30> RAKTAS;     // key text
    st::Long SPIDOM;        // odometer reading
    st::Dec<8, 3> KURAS_S;  // liquid fuel left
    st::Dec<8, 3> KURAS_D;  // gas left
    st::Long KM;            // kilometres
};
static_assert(sizeof(KEL_DUOM_Rec) == 54);
struct KEL_DUOM_Keys {
    static constexpr int RAKT_KEY = 0;
};
struct KEL_DUOM : KEL_DUOM_Keys {
    using Rec = KEL_DUOM_Rec;
    static const st::TableDecl& decl();
};

// KLAPAI: issued waybill forms
struct KLAPAI_Rec {
    st::Short TN;     // driver's staff number
    st::Str<35> PVT;  // driver's name
    st::Short ST;     // department code
    st::Long INV;     // vehicle (AUT:INV)
    st::Short MT;     // year
    st::Byte M;       // month
    st::Str<9> SER;   // waybill series
    st::Long NR;      // waybill number
    st::Long NUO;     // valid from (date)
    st::Long IKI;     // valid to (date)
};
static_assert(sizeof(KLAPAI_Rec) == 67);
struct KLAPAI_Keys {
    static constexpr int PVT_KEY = 0;
    static constexpr int SER_KEY = 1;
    static constexpr int TN_KEY = 2;
    static constexpr int INV_KEY = 3;
};
struct KLAPAI : KLAPAI_Keys {
    using Rec = KLAPAI_Rec;
    static const st::TableDecl& decl();
};

// KORTMA: fuel cards of responsible employees
struct KORTMA_Rec {
    st::Short MA;         // responsible employee's code
    st::Str<20> KORT_NR;  // fuel card number
};
static_assert(sizeof(KORTMA_Rec) == 22);
struct KORTMA_Keys {
    static constexpr int MA_KEY = 0;
    static constexpr int KORT_KEY = 1;
};
struct KORTMA : KORTMA_Keys {
    using Rec = KORTMA_Rec;
    static const st::TableDecl& decl();
};

// KUR_K: fuel purchase documents by month
struct KUR_K_Rec {
    st::Short METAI;    // year (filled from KRK:DAT)
    st::Byte MENUO;     // month (filled from KRK:DAT)
    st::Long DAT;       // document date
    st::Str<15> SER;    // document series
    st::Long DN;        // document number
    st::Long TP;        // partner (supplier) code
    st::Byte PERD_POZ;  // transferred flag
};
static_assert(sizeof(KUR_K_Rec) == 31);
struct KUR_K_Keys {
    static constexpr int INV_KEY = 0;
};
struct KUR_K : KUR_K_Keys {
    using Rec = KUR_K_Rec;
    static const st::TableDecl& decl();
};

// KUR_A: fuel purchase document lines
struct KUR_A_Rec {
    st::Long DAT;     // document date
    st::Str<15> SER;  // document series
    st::Long DN;      // document number
    st::Long EIL_NR;  // line number
    st::Long NN;      // item number
    st::Dec<7, 3> K;  // quantity
    st::Dec<7, 3> K_PASK;
    st::Short MA;  // responsible employee's code
    st::Long VID_DAT;
    st::Long VID_DN;
};
static_assert(sizeof(KUR_A_Rec) == 55);
struct KUR_A_Keys {
    static constexpr int INV_KEY = 0;
};
struct KUR_A : KUR_A_Keys {
    using Rec = KUR_A_Rec;
    static const st::TableDecl& decl();
};

// KUR_B: fuel purchase detail by card and receipt
struct KUR_B_Rec {
    st::Long DAT;         // document date
    st::Str<15> SER;      // document series
    st::Long DN;          // document number
    st::Long EIL_NRA;     // line number of the KUR_A line
    st::Long NN;          // item number
    st::Long EIL_NR;      // detail line number
    st::Short MA;         // responsible employee's code
    st::Str<20> KORT_NR;  // fuel card number
    st::Str<20> CEK_NR;   // receipt number
    st::Dec<7, 3> K;      // quantity
};
static_assert(sizeof(KUR_B_Rec) == 84);
struct KUR_B_Keys {
    static constexpr int INV_KEY = 0;
    static constexpr int MA_KEY = 1;
    static constexpr int KORT_KEY = 2;
};
struct KUR_B : KUR_B_Keys {
    using Rec = KUR_B_Rec;
    static const st::TableDecl& decl();
};

// KUR_BA: second view of KUR_B (prefix KRB2): the same file, fields and keys, its own buffer and position
struct KUR_BA : KUR_B_Keys {
    using Rec = KUR_B_Rec;
    static const st::TableDecl& decl();
};

// KUR_D: distribution of purchased fuel
struct KUR_D_Rec {
    st::Long DAT;      // document date
    st::Str<15> SER;   // document series
    st::Long DN;       // document number
    st::Long EIL_NRA;  // line number in KUR_A
    st::Long EIL_NRB;  // line number in KUR_B
    st::Short PERD_NR;
    st::Long VID_DAT;
    st::Long VID_DN;
    st::Long VID_EIL_NR;
    st::Dec<7, 2> VID_KIEK;
    st::Byte KLAID_POZ;
};
static_assert(sizeof(KUR_D_Rec) == 53);
struct KUR_D_Keys {
    static constexpr int INV_KEY = 0;
    static constexpr int VID_KEY = 1;
};
struct KUR_D : KUR_D_Keys {
    using Rec = KUR_D_Rec;
    static const st::TableDecl& decl();
};

// MARS_AUT: routes with distance
struct MARS_AUT_Rec {
    st::Short NUM;        // route number
    st::Str<70> MARSRUT;  // route text
    st::Long KM;          // distance in kilometres
    st::Str<20> GRUPE;    // group
};
static_assert(sizeof(MARS_AUT_Rec) == 96);
struct MARS_AUT_Keys {
    static constexpr int NUM_KEY = 0;
};
struct MARS_AUT : MARS_AUT_Keys {
    using Rec = MARS_AUT_Rec;
    static const st::TableDecl& decl();
};

// MAT_AUT: responsible employees and vehicles
struct MAT_AUT_Rec {
    st::Long MAT;  // responsible employee (link id)
    st::Long AUT;  // vehicle (link id)
};
static_assert(sizeof(MAT_AUT_Rec) == 8);
struct MAT_AUT_Keys {
    static constexpr int MAT_KEY = 0;
    static constexpr int AUT_KEY = 1;
};
struct MAT_AUT : MAT_AUT_Keys {
    using Rec = MAT_AUT_Rec;
    static const st::TableDecl& decl();
};

// NFIVOD: vehicle and route of posted document lines
struct NFIVOD_Rec {
    st::Short DOKNR;   // kind of the accounting document (FPA:DOKNR)
    st::Long DATA;     // document date
    st::Str<15> SER;   // document series
    st::Long DN;       // document number
    st::Short EILNR;   // line number of the document line
    st::Byte NUR_TIP;  // write-off kind (0 when written by the waybill posting)
    st::Long INV_NR;   // vehicle (AUT:INV)
    st::Dec<6, 2> SPID_PAR;
    st::Str<30> PASTABA;  // remark
    st::Dec<7, 3> PAP1;
    st::Dec<6, 3> PAP2;
    st::Long K_DATA;
    st::Byte K_TIPAS;
    st::Str<70> K_MAR;  // route text of the waybill line
    st::Str<50> PAP6;
};
static_assert(sizeof(NFIVOD_Rec) == 206);
struct NFIVOD_Keys {
    static constexpr int INV_KEY = 0;
    static constexpr int NTIP_KEY = 1;
    static constexpr int VOD_KEY = 2;
};
struct NFIVOD : NFIVOD_Keys {
    using Rec = NFIVOD_Rec;
    static const st::TableDecl& decl();
};

// SPIDOM: odometer readings per vehicle and month
struct SPIDOM_Rec {
    st::Long INV;     // vehicle (AUT:INV)
    st::Short METAI;  // year
    st::Byte MENUO;   // month
    st::Long SPIDOM;  // odometer reading
};
static_assert(sizeof(SPIDOM_Rec) == 11);
struct SPIDOM_Keys {
    static constexpr int INV_KEY = 0;
};
struct SPIDOM : SPIDOM_Keys {
    using Rec = SPIDOM_Rec;
    static const st::TableDecl& decl();
};

// SUMDRK: driver pay lines of waybills
struct SUMDRK_Rec {
    st::Short MT;     // year
    st::Byte M;       // month
    st::Short DF;     // document form
    st::Byte D;       // day
    st::Long NR;      // waybill number
    st::Short TN;     // driver's staff number
    st::Str<9> SSAD;  // account
    st::Short DRK;    // payroll accrual type (DRK:DRK)
    st::Dec<4, 2> S;  // sum
    st::Str<1> DUS_POZ;
    st::Long OBJEKTAS;  // object code
    st::Short ST;       // department code
    st::Long EIL_NR;    // line number
};
static_assert(sizeof(SUMDRK_Rec) == 38);
struct SUMDRK_Keys {
    static constexpr int TN_KEY = 0;
    static constexpr int SSAD_KEY = 1;
    static constexpr int DN_KEY = 2;
};
struct SUMDRK : SUMDRK_Keys {
    using Rec = SUMDRK_Rec;
    static const st::TableDecl& decl();
};

// VDR: mileage values per vehicle
struct VDR_Rec {
    st::Long INV;    // vehicle (AUT:INV)
    st::Str<1> APP;  // kind flag
    st::Long RIDA;
    st::Long RIDA_N;
    st::Long RIDASAUG;
};
static_assert(sizeof(VDR_Rec) == 17);
struct VDR_Keys {
    static constexpr int INV_KEY = 0;
};
struct VDR : VDR_Keys {
    using Rec = VDR_Rec;
    static const st::TableDecl& decl();
};

// WEMARS: route names
struct WEMARS_Rec {
    st::Short KOD;    // route code
    st::Str<70> PAV;  // route name
};
static_assert(sizeof(WEMARS_Rec) == 72);
struct WEMARS_Keys {
    static constexpr int KOD_KEY = 0;
    static constexpr int KOD_UNI_KEY = 1;
    static constexpr int PAV_KEY = 2;
};
struct WEMARS : WEMARS_Keys {
    using Rec = WEMARS_Rec;
    static const st::TableDecl& decl();
};

// KL_TRASA: route text lines (work file)
struct KL_TRASA_Rec {
    st::Str<255> EIL;  // one line of text
};
static_assert(sizeof(KL_TRASA_Rec) == 255);
struct KL_TRASA_Keys {};
struct KL_TRASA : KL_TRASA_Keys {
    using Rec = KL_TRASA_Rec;
    static const st::TableDecl& decl();
};

}  // namespace db
