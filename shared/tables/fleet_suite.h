// Tables of the suite's other programs that only the fleet program declares (documents, accounts, banks).
#pragma once
#include "storage/decl.h"
#include "tables/accounting.h"
namespace db {

// FPAGRA: document headers of the suite
struct FPAGRA_Rec {
    st::Short DOKNR;  // document kind (the suite's document-kind numbers)
    st::Long DN;      // document number
    st::Str<15> SER;  // document series
    st::Long DN1;
    st::Short G;
    st::Short ST;   // department code
    st::Long DATA;  // document date
    st::Byte UZD_POZ;
    st::Short EIL_NR;
    st::Long TP;  // partner code
    st::Long TP2;
    st::Short SUB_POZ;
    st::Long APM_DATA;  // payment date
    st::Str<1> SASK_NE;
    st::Long SASK_KOD;
    st::Long SASK_DATA;
    st::Str<25> SASK_SER;
    st::Short VAL_KOD;      // currency code
    st::Dec<7, 8> VAL_KUR;  // currency rate
    st::Long TPPVM;
    st::Long MUIT;
    st::Str<1> TIPAS;
    st::Byte R_NR;
    st::Short EKSP;
    st::Str<10> IG_NR;
    st::Str<1> KOMPL;
    st::Dec<7, 2> S_PSK;
    st::Long A_DATA;
    st::Short K_TIP;
    st::Short A_TIP;
    st::Str<22> DN2;
    st::Long ISV_DATA;
    st::Byte PND_POZ;
    st::Long MUIT_TK;
    st::Long TP3;
    st::Str<3> SER_VAZ;
    st::Str<15> VAZT_SER;
    st::Long VAZT_NR;
    st::Str<18> DN2_KAS;
    st::Str<70> PAK_P;
    st::Str<70> ISK_P;
    st::Long VEZ_KOD;
    st::Str<35> AUT_M;
    st::Str<35> AUT_V;
    st::Byte UP;
    st::Str<20> AUT_VASM;
    st::Byte DKOR_POZ;
    st::Short MA_TECH;
    st::Long OBJEKTAS;  // object code
    st::Str<15> F10_SER;
    st::Long F10_NR;
    st::Byte SP_POZ;
    st::Short FIL_POZ;
    st::Short VID;
    st::Long SN_DAT;
    st::Byte MARZAPOZ;
    st::Byte PRSKPVMT;
    st::Byte KEL_POZ;
    st::Dec<7, 2> S_PSK_LT;
    st::Dec<7, 2> DOK_SUM;
    st::Short K_AP_NR;
    st::Long SUK_DATA;
    st::Long SUK_LAIK;
    st::Long PIRK_KOD;
    st::Byte ATI_POZ;
    st::Dec<7, 2> AVAN;
    st::Byte AVAN_TN;
    st::Dec<7, 2> VODU_SUM;
    st::Short VADYB;
    st::Short TARA;
    st::Long UZSAK;
    st::Str<10> FPA_POZ;
};
static_assert(sizeof(FPAGRA_Rec) == 541);
struct FPAGRA_Keys {
    static constexpr int INV_KEY = 0;
    static constexpr int UZD_KEY = 1;
    static constexpr int UZSAK_KEY = 2;
};
struct FPAGRA : FPAGRA_Keys {
    using Rec = FPAGRA_Rec;
    static const st::TableDecl& decl();
};

// FPAGRAA: second view of FPAGRA (prefix FAL): the same file, fields and keys, its own buffer and position
struct FPAGRAA : FPAGRA_Keys {
    using Rec = FPAGRA_Rec;
    static const st::TableDecl& decl();
};

// F18B: document lines of the suite
struct F18B_Rec {
    st::Long DN;      // document number
    st::Str<15> SER;  // document series
    st::Short DOKNR;  // document kind
    st::Long DATA;    // document date
    st::Str<1> UZ_KA_MOK;
    st::Dec<6, 3> KIEKIS;  // quantity
    st::Str<4> MV;         // unit of measure
    st::Dec<6, 3> KIEKIS2;
    st::Long KOMP_K;
    st::Dec<6, 4> KAINA_P;
    st::Dec<6, 4> KAINA_PR;
    st::Dec<6, 4> KAINA_ZM1;
    st::Dec<3, 2> AKCZ_DYD;
    st::Dec<6, 2> AKCZ_SUM;
    st::Dec<7, 2> SUMA0;
    st::Dec<7, 2> SUMA;  // line sum
    st::Dec<6, 2> S_NUOL;
    st::Dec<4, 4> NLD_PROC;
    st::Str<1> SP;
    st::Short EIL_NR;  // line number
    st::Short KMB_EIL_NR;
    st::Short OK;
    st::Short OK2;
    st::Long NN;  // item number
    st::Dec<3, 1> TAR_PROC;
    st::Short G;
    st::Byte UZD_POZ;
    st::Long APM_DATA;
    st::Str<1> GAMYBA;
    st::Str<1> SPEC;
    st::Str<9> SSAD;  // debit account
    st::Str<9> SSAK;  // credit account
    st::Short STR;
    st::Short RK;
    st::Str<9> SSAD2;
    st::Str<9> SSAK2;
    st::Short STR2;
    st::Short RK2;
    st::Short TN;
    st::Byte FIFO_POZ;
    st::Str<8> MV3;
    st::Dec<7, 6> SVR;
    st::Short VT_SK;
    st::Str<9> SSK;
    st::Short STR3;
    st::Short ST;  // department code
    st::Long INV;
    st::Long TP;
    st::Str<9> SSAD3;
    st::Str<9> SSAK3;
    st::Short STR33;
    st::Short RK33;
    st::Dec<7, 8> VAL_KUR;
    st::Short VAL_KOD;
    st::Str<1> PVM_TIP;
    st::Str<15> SF_SER;
    st::Long SF_NR;
    st::Long SF_DATA;
    st::Dec<7, 3> KOM_K;
    st::Dec<7, 2> KOM_S;
    st::Long GAM_NN;
    st::Str<9> GAM_SSAD;
    st::Short GAM_MA;
    st::Str<9> SSAD4;
    st::Str<9> SSAK4;
    st::Short STR44;
    st::Short RK44;
    st::Dec<4, 4> KOM_NLD;
    st::Dec<7, 2> ANT_K;
    st::Dec<7, 2> ANT_S;
    st::Dec<6, 2> KAINA_T;
    st::Long DATA291;
    st::Str<8> ATSEK_KOD;
    st::Dec<4, 2> ANT_PROC;
    st::Byte DKOR_POZ;
    st::Dec<6, 3> PLOTAS;
    st::Str<10> SKY;
    st::Short VID;
    st::Long OBJEKTAS;
    st::Dec<7, 6> SVRB;
    st::Dec<7, 2> MUIT_S;
    st::Long MUIT_TP;
    st::Dec<7, 2> SPEC_NLD;
    st::Long UZSAK;
    st::Byte SAF_PVM;
    st::Str<8> ATSEK_GAM;
    st::Short PADEKLAI;
};
static_assert(sizeof(F18B_Rec) == 416);
struct F18B_Keys {
    static constexpr int INV_KEY = 0;
    static constexpr int ATA_KEY = 1;
    static constexpr int UZSAK_KEY = 2;
};
struct F18B : F18B_Keys {
    using Rec = F18B_Rec;
    static const st::TableDecl& decl();
};

// MEDDOK: material-value movements
struct MEDDOK_Rec {
    st::Str<9> SSAD;  // warehouse (material) account
    st::Long NN;      // item number
    st::Short MA;     // responsible employee's code
    st::Long DATA;    // document date
    st::Long DN;      // document number
    st::Str<15> SER;  // document series
    st::Str<21> OP;
    st::Str<9> SSAK;  // corresponding account
    st::Dec<7, 2> S;  // sum
    st::Dec<7, 3> K;  // quantity
    st::Byte PI;
    st::Long APM_DATA;
    st::Byte POZ;
    st::Dec<7, 2> S1;
    st::Dec<7, 3> K1;
    st::Short DOKNR;  // document kind
    st::Long EIL_NR;  // line number
    st::Long REC_ID;
    st::Byte SAL_POZ;
    st::Dec<7, 2> S1_EU;
    st::Dec<7, 2> S_EU;
    st::Str<8> ATSEK_KOD;
    st::Long GDATA;
};
static_assert(sizeof(MEDDOK_Rec) == 139);
struct MEDDOK_Keys {
    static constexpr int SSAD_KEY = 0;
    static constexpr int FIFO_KEY = 1;
    static constexpr int REC_ID_KEY = 2;
};
struct MEDDOK : MEDDOK_Keys {
    using Rec = MEDDOK_Rec;
    static const st::TableDecl& decl();
};

// MRM_DOK: partners' documents and settlements
struct MRM_DOK_Rec {
    st::Long MRM_KOD;   // partner code (MRM:KODAS)
    st::Short VAL_KOD;  // currency code
    st::Short DOKNR;    // document kind
    st::Long DN;        // document number
    st::Str<15> SER;    // document series
    st::Long DATA;      // document date
    st::Long APM_DATA;  // payment date
    st::Dec<8, 2> S;    // sum
    st::Dec<8, 2> SB;
    st::Byte PI;
    st::Dec<8, 2> S1;
    st::Byte PI1;
    st::Byte POZ;
    st::Long A_DATA;
    st::Long F10_NR;
    st::Str<15> F10_SER;
    st::Short MA;        // responsible employee's code
    st::Short OBJEKTAS;  // object code
    st::Short ST;        // department code
    st::Dec<5, 2> S_MAIT;
    st::Dec<5, 2> S_MAIT_AP;
    st::Dec<5, 2> S_UGD;
    st::Dec<5, 2> S_UGD_AP;
    st::Long ISP_DAT;
    st::Byte ISP_POZ;
    st::Dec<8, 2> S_EU;
    st::Dec<8, 2> S1_EU;
    st::Dec<8, 2> S_KOREKC;
};
static_assert(sizeof(MRM_DOK_Rec) == 140);
struct MRM_DOK_Keys {
    static constexpr int MRM_KEY = 0;
    static constexpr int SUR_KEY = 1;
};
struct MRM_DOK : MRM_DOK_Keys {
    using Rec = MRM_DOK_Rec;
    static const st::TableDecl& decl();
};

// SURIS: links between two documents of a partner
struct SURIS_Rec {
    st::Long MRM_KOD;  // partner code
    st::Long APM_DATA;
    st::Long DATA;
    st::Long DN;
    st::Str<15> SER;
    st::Short DOKNR;
    st::Long APM_DAT1;
    st::Long DATA1;
    st::Long DN1;
    st::Str<15> SER1;
    st::Short DOKNR1;
    st::Dec<8, 2> S;    // linked sum
    st::Long SUR_DATA;  // date of the link
    st::Dec<8, 2> S_EU;
    st::Dec<8, 2> S_LT;
};
static_assert(sizeof(SURIS_Rec) == 90);
struct SURIS_Keys {
    static constexpr int SUR0_KEY = 0;
    static constexpr int SUR1_KEY = 1;
    static constexpr int DATA_KEY = 2;
};
struct SURIS : SURIS_Keys {
    using Rec = SURIS_Rec;
    static const st::TableDecl& decl();
};

// SP_APY: monthly turnovers of accounts
struct SP_APY_Rec {
    st::Short MT;          // year
    st::Byte M;            // month
    st::Str<9> SSAD;       // account (SP:SSAD)
    st::Dec<8, 2> LAIK_D;  // debit turnover
    st::Dec<8, 2> LAIK_K;  // credit turnover
};
static_assert(sizeof(SP_APY_Rec) == 28);
struct SP_APY_Keys {
    static constexpr int SSAD_KEY = 0;
};
struct SP_APY : SP_APY_Keys {
    using Rec = SP_APY_Rec;
    static const st::TableDecl& decl();
};

// ISL: cost accounts by department and cost item
struct ISL_Rec {
    st::Str<9> SSAD;  // account
    st::Short ST;     // department code
    st::Short ISL;    // cost item
    st::Dec<8, 2> LIK_MD;
    st::Dec<8, 2> LIK_MK;
    st::Dec<8, 2> LIK_D;
    st::Dec<8, 2> LIK_K;
    st::Dec<8, 2> MET_D;
    st::Dec<8, 2> MET_K;
    st::Dec<8, 2> LAIK_D;
    st::Dec<8, 2> LAIK_K;
    st::Dec<8, 2> LAIKN_D;
    st::Dec<8, 2> LAIKN_K;
};
static_assert(sizeof(ISL_Rec) == 93);
struct ISL_Keys {
    static constexpr int ST_KEY = 0;
    static constexpr int SSAD_KEY = 1;
};
struct ISL : ISL_Keys {
    using Rec = ISL_Rec;
    static const st::TableDecl& decl();
};

// ISL2: cost accounts by object and cost item
struct ISL2_Rec {
    st::Str<9> SSAD;    // account
    st::Long OBJEKTAS;  // object code
    st::Short ISL;      // cost item
    st::Dec<8, 2> LIK_MD;
    st::Dec<8, 2> LIK_MK;
    st::Dec<8, 2> LIK_D;
    st::Dec<8, 2> LIK_K;
    st::Dec<8, 2> MET_D;
    st::Dec<8, 2> MET_K;
    st::Dec<8, 2> LAIK_D;
    st::Dec<8, 2> LAIK_K;
    st::Dec<8, 2> LAIKN_D;
    st::Dec<8, 2> LAIKN_K;
};
static_assert(sizeof(ISL2_Rec) == 95);
struct ISL2_Keys {
    static constexpr int OBJEKTAS_KEY = 0;
    static constexpr int SSAD_KEY = 1;
};
struct ISL2 : ISL2_Keys {
    using Rec = ISL2_Rec;
    static const st::TableDecl& decl();
};

// BANKAS: banks
struct BANKAS_Rec {
    st::Long BKO;  // bank code
    st::Str<45> UAB;
    st::Str<45> BMP;
    st::Str<1> BP;
    st::Dec<3, 2> PROC;
    st::Long BKO1;
    st::Str<20> ES1;
    st::Str<9> ES2;
    st::Str<12> SWIFT;  // SWIFT code
};
static_assert(sizeof(BANKAS_Rec) == 143);
struct BANKAS_Keys {
    static constexpr int KODAS_KEY = 0;
    static constexpr int BP_KEY = 1;
};
struct BANKAS : BANKAS_Keys {
    using Rec = BANKAS_Rec;
    static const st::TableDecl& decl();
};

// PTRIF: VAT rates
struct PTRIF_Rec {
    st::Dec<3, 2> PVM;  // VAT rate
    st::Byte PVM_TIP;
    st::Dec<4, 3> PVMA;
    st::Long GD;
    st::Str<50> KOMENTARAS;  // comment
};
static_assert(sizeof(PTRIF_Rec) == 62);
struct PTRIF_Keys {
    static constexpr int PVM_KEY = 0;
};
struct PTRIF : PTRIF_Keys {
    using Rec = PTRIF_Rec;
    static const st::TableDecl& decl();
};

// FAKTXT: text notes by id
struct FAKTXT_Rec {
    st::Byte ID;  // id (primary key)
};
static_assert(sizeof(FAKTXT_Rec) == 1);
struct FAKTXT_Keys {
    static constexpr int ID_KEY = 0;
};
struct FAKTXT : FAKTXT_Keys {
    using Rec = FAKTXT_Rec;
    static const st::TableDecl& decl();
};

// MRM1A: second view of MRM1 (prefix MRA): the same file, fields and keys, its own buffer and position
struct MRM1A : MRM1_Keys {
    using Rec = MRM1_Rec;
    static const st::TableDecl& decl();
};

}  // namespace db
