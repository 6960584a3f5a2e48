// Tables kept by the accounting, inventory, fixed-asset and sales programs.
#pragma once
#include "storage/decl.h"
namespace db {

// SP: chart of accounts
struct SP_Rec {
    // Widths are part of the stored layout. Str<9> takes exactly nine bytes with no terminator, so
    // STIP starts at offset 9 + 35 = 44. The account fields in the other tables here are also nine
    // bytes wide and must change together with this one.
    st::Str<9> SSAD;   // account number (unique)
    st::Str<35> SPAV;  // account name
    st::Str<6> STIP;   // account type
    st::Byte SLYG;
    st::Str<8> ASSAD;
    st::Str<4> DETAL;
    st::Byte GRUPE;
    st::Byte SLYGI;
    // The first Dec argument is the storage size in bytes, not a digit count, and the second is
    // the number of decimals. The ten Dec<8, 2> fields of this record take 80 of its 290 bytes.
    st::Dec<8, 2> LIK_D;
    st::Dec<8, 2> LIK_K;
    st::Dec<8, 2> MET_D;
    st::Dec<8, 2> MET_K;
    st::Dec<8, 2> LAIK_D;
    st::Dec<8, 2> LAIK_K;
    st::Dec<8, 2> LAIKN_D;
    st::Dec<8, 2> LAIKN_K;
    st::Str<100> SPAV2;
    st::Dec<8, 2> LIKD_EU;
    st::Dec<8, 2> LIKK_EU;
    st::Byte SASK_TIP;
    st::Byte SUR_POZ;
    st::Short RK_PRD;
    st::Str<9> SSAD_NUR;
    st::Str<9> SSAD_PRD;
    st::Str<9> SSAK_PRD;
    st::Short STR_NUR;
    st::Short STR_PRD;
    st::Str<9> SAF_SSAD;
    st::Byte TP_POZ;
};
// Guards the byte layout: text 189, one-byte fields 5 and six further bytes in the three Short
// fields make 200, the ten decimals add 80 and SLYGI, GRUPE and the like fill the rest. A changed,
// added or removed field that alters the total stops the build instead of silently shifting every
// field after it.
static_assert(sizeof(SP_Rec) == 290);
// Key numbers belong to one table only. SSAD_KEY is 0 here, 1 in ZUM01 and CM01, 2 in MEDKOR, 3 in
// MRM1 and 4 in KORTA, so take the constant from the table being read and not from another one.
struct SP_Keys {
    static constexpr int SSAD_KEY = 0;
    static constexpr int ASSAD_KEY = 1;
    static constexpr int TIP_KEY = 2;
    static constexpr int GR_KEY = 3;
    static constexpr int ZIN_KEY = 4;
};
// Holds no data. It ties the record type, the key numbers and the table description to one name,
// so a template given SP can reach SP::Rec, SP::SSAD_KEY and SP::decl(). The other tables follow
// the same pattern.
struct SP : SP_Keys {
    using Rec = SP_Rec;
    // Static, so no SP object is needed. It returns a reference to a const description: the caller
    // does not own it and cannot change it through this reference.
    static const st::TableDecl& decl();
};

// ZUM01: typical business operations
struct ZUM01_Rec {
    st::Short DF;     // document form
    // Two bytes here but four in CM01::OK. Copying a number from an operation to a ledger line
    // widens it, while the opposite direction can lose the upper part.
    st::Short OK;     // operation number
    st::Str<35> OP;   // operation name
    st::Str<9> SSAD;  // debit account
    st::Str<9> SSAK;  // credit account
    st::Short STR;    // expense item
    st::Short RK;     // direction of sales
    st::Short GO;
    st::Short GO1;
};
// Five text and number groups add up without padding: 2 + 2 + 35 + 9 + 9 + 4 × 2 = 65. OP starts
// at offset 4 and SSAD at 39.
static_assert(sizeof(ZUM01_Rec) == 65);
struct ZUM01_Keys {
    static constexpr int OK_KEY = 0;
    static constexpr int SSAD_KEY = 1;
    static constexpr int OP_KEY = 2;
};
struct ZUM01 : ZUM01_Keys {
    using Rec = ZUM01_Rec;
    static const st::TableDecl& decl();
};

// MRM1: partners
struct MRM1_Rec {
    st::Str<45> IP;      // partner name
    // Directly follows IP, so a full name can span 45 + 45 = 90 bytes. Code that reads only IP
    // sees at most the first 45. INFOR and INFOR_2 are split in the same way at 57 bytes.
    st::Str<45> IP2;     // continuation of the name
    // Much wider than MRM3::IP_KOD, which has 14 bytes, so a long code does not fit when a partner
    // is carried over to that register.
    st::Str<35> IP_KOD;  // organisation code
    st::Str<9> SSAD;
    st::Long KODAS;       // debtor or creditor code (unique)
    st::Str<80> ADRESAS;  // address
    st::Short VMI;        // tax inspectorate
    st::Str<15> TELEF;    // phone
    st::Str<57> INFOR;    // additional information
    st::Str<57> INFOR_2;  // continuation of the additional information
    st::Dec<7, 2> SLIM;
    st::Str<12> REG_NR;  // registration number
    st::Long REG_DATA;   // registration date
    st::Long BKO;        // bank code
    st::Str<35> ES1;     // settlement account number
    st::Str<9> ES2;      // second account number
    st::Str<8> PASTABA;
    st::Str<8> GRUPE;
    st::Short VAL_KOD;       // currency code
    // The sign carries the direction: a debt of ours of 150.00 is stored as 150.00, and the same
    // amount owed to us as -150.00. Totals over partners therefore net debts against claims unless
    // the signs are separated first.
    st::Dec<8, 2> SALD_SUM;  // balance: positive when we owe, negative when we are owed
    // Same sign rule as SALD_SUM, but the unit depends on VAL_KOD. Amounts from partners with
    // different currency codes cannot be added together.
    st::Dec<8, 2> SALD_SUV;  // the balance in its currency
    st::Dec<8, 2> LAIK_D;
    st::Dec<8, 2> LAIK_DV;
    st::Dec<8, 2> LAIK_K;
    st::Dec<8, 2> LAIK_KV;
    st::Dec<8, 2> LAIKN_D;
    st::Dec<8, 2> LAIKN_DV;
    st::Dec<8, 2> LAIKN_K;
    st::Dec<8, 2> LAIKN_KV;
    st::Byte GR;
    st::Dec<3, 2> PROC;
    st::Short V_N_GR;  // customer discount group
    st::Short APMOK;
    st::Str<20> APMOK_T;
    st::Dec<3, 2> VOD_PROC;
    st::Str<1> TAR_POZ;
    st::Short TAR_MA;
    st::Dec<4, 4> DLSP_PROC;
    st::Long DATA_LC;     // end of the trading licence (date)
    st::Str<250> EMAIL;   // e-mail or web address
    st::Str<15> PVM_KOD;  // VAT code
    st::Str<2> PVM_TAR;
    st::Short SAL_KOD;
    st::Str<70> ISK_P;
    st::Str<35> AUT_M;
    st::Str<35> AUT_V;
    st::Short SPEC_POZ;
    st::Str<20> AUT_VASM;
    st::Byte SAV_K;  // municipality code
    st::Str<16> IKKIS;
    st::Byte B_ISR;
    st::Byte KL_POZ;
    st::Str<12> SWIFT;  // bank SWIFT code
    st::Byte FTXT_ID;
    st::Long F_SUDEN;
    st::Byte SUTARTIS;
    st::Long PAP1;
    st::Byte B_POZ;
    st::Str<10> MOK_PASK;
    st::Byte K_TIP;
    st::Dec<7, 2> S_N_S;
    st::Long PAP2;
    st::Dec<7, 2> PAP3;
    st::Dec<7, 2> S_PR;
    st::Str<10> TIPAS;
    st::Byte IM_POZ;
    st::Short PROJ;
    st::Short STR;
    st::Str<25> DAL_NR;
    st::Str<2> DAL_TIP;
    st::Dec<4, 4> KORT_ANT;
    st::Dec<5, 2> S_MAIT;
    st::Dec<5, 2> S_UGD;
    st::Byte MOK_DIEN;
    st::Str<15> FAKSAS;
    st::Str<18> UZS_AK;
    st::Str<13> UZS_MMK;
    st::Byte UZS_POZ;
    st::Str<2> UZS_VK;
    st::Byte ISP_POZ;
    st::Long SUD_DATA;
    st::Dec<5, 2> S_UGD1;
    st::Dec<5, 2> S_UGD2;
    st::Dec<8, 2> S_SUM_EU;
    st::Dec<8, 2> S_SUM_LT;
    st::Dec<8, 2> S_SUV_VAL;
    st::Short VAL_KOD_EU;
    st::Byte DIENA;
    // This pair is five bytes wide like S_MAIT, and its names join the suffix without an
    // underscore, unlike S_SUM_EU above. A search for "_EU" misses it.
    st::Dec<5, 2> S_MAITEU;
    st::Dec<5, 2> S_MAITLT;
    st::Dec<5, 2> S_UGDEU;
    st::Dec<5, 2> S_UGDLT;
    st::Str<10> PASS;
    st::Byte KOD_RUS;
    st::Byte KP;
    st::Str<8> POST_IND;
    st::Byte SASK_IP;
    st::Byte T_POZ;
    st::Byte NESP_IKI;
    st::Byte PRIM_POZ;
    st::Long U_GMD;
    st::Str<20> POZ_STR;
};
// The 1285 bytes are a sum of field sizes with no alignment gaps. Swapping two fields of equal
// size passes this check but still changes what each offset means, so the order needs care as well
// as the total.
static_assert(sizeof(MRM1_Rec) == 1285);
struct MRM1_Keys {
    static constexpr int KODAS_KEY = 0;
    static constexpr int IP_KEY = 1;
    static constexpr int VAL_KEY = 2;
    static constexpr int SSAD_KEY = 3;
    static constexpr int GR_KEY = 4;
    static constexpr int IPKOD_KEY = 5;
};
struct MRM1 : MRM1_Keys {
    using Rec = MRM1_Rec;
    static const st::TableDecl& decl();
};

// MRM3: second partner register
struct MRM3_Rec {
    st::Long TP;          // kind
    st::Long KODAS;       // partner code
    st::Str<45> IP;       // name
    // Ten bytes longer than MRM1::ADRESAS, so an address copied from here to there may be cut at
    // 80. PASTABA and GRUPE differ too, with 10 bytes here against 8 there.
    st::Str<90> ADRESAS;  // address
    st::Str<10> PASTABA;
    st::Str<10> GRUPE;
    st::Str<14> IP_KOD;
    st::Str<15> PVM_KOD;
    st::Str<35> PAR;
};
static_assert(sizeof(MRM3_Rec) == 227);
struct MRM3_Keys {
    // The partner code is paired with the kind in the name of this key, whereas MRM1 has a key
    // named for the code alone. A lookup here needs TP as well as KODAS.
    static constexpr int TP_KOD_KEY = 0;
    static constexpr int TP_KEY = 1;
};
struct MRM3 : MRM3_Keys {
    using Rec = MRM3_Rec;
    static const st::TableDecl& decl();
};

// MRM_LIM: credit-limit changes
struct MRM_LIM_Rec {
    st::Long KODAS;  // partner code (MRM:KODAS)
    st::Byte TIP;
    st::Long P_DATA;  // date on which the change was recorded
    st::Long P_LAIKAS;
    // Old and new values are both kept, so a change can be read from one record: from 500.00 to
    // 800.00 is a rise of 300.00. Both have the type of MRM1::SLIM, so no digits are lost between
    // the tables.
    st::Dec<7, 2> SLIM_OLD;
    st::Dec<7, 2> SLIM_NEW;
    st::Str<15> VA;
    st::Str<15> KVA;
};
static_assert(sizeof(MRM_LIM_Rec) == 57);
struct MRM_LIM_Keys {
    static constexpr int KODAS_KEY = 0;
};
struct MRM_LIM : MRM_LIM_Keys {
    using Rec = MRM_LIM_Rec;
    static const st::TableDecl& decl();
};

// MRM_SNS: partner documents
struct MRM_SNS_Rec {
    st::Long KODAS;
    st::Byte TIPAS;
    st::Long DDATA;
    st::Str<15> DSER;
    st::Long DDN;
    st::Short KKAS_NR;
    st::Long KDATA;
    st::Long KCEK_NR;
    st::Str<1> S_SP;
    st::Dec<7, 2> S_N_S;
    st::Byte PZP;
};
// The sum is 4 + 1 + 4 + 15 + 4 + 2 + 4 + 4 + 1 + 7 + 1 = 47, which leaves DSER at offset 9 and
// DDN at the odd offset 24 − 0, right behind the text.
static_assert(sizeof(MRM_SNS_Rec) == 47);
struct MRM_SNS_Keys {
    static constexpr int KODAS_KEY = 0;
};
struct MRM_SNS : MRM_SNS_Keys {
    using Rec = MRM_SNS_Rec;
    static const st::TableDecl& decl();
};

// CM01: ledger entry lines
struct CM01_Rec {
    // The date, number, series and document kind appear here in the order DATA, DN, SER, DOKNR,
    // but A991 and ISV_DAT use other orders. The types match, so copy field by field; a block copy
    // would mix the values up.
    st::Long DATA;
    st::Long DN;
    st::Str<15> SER;
    st::Short DOKNR;
    st::Short EIL_NR;
    st::Long OK;
    // One line names both a debit and a credit account, as in ZUM01, and carries a single amount
    // S. Turnover of an account therefore has to be gathered from both sides, by SSAD_KEY and by
    // SSAK_KEY.
    st::Str<9> SSAD;
    st::Str<9> SSAK;
    st::Short STR;
    st::Short RK;
    st::Short G;
    st::Short SU;
    st::Short ST;
    st::Dec<7, 2> S;
    // Three decimals against two in S. A value such as 1.125 fits here but has to be rounded
    // before it can be stored in S.
    st::Dec<6, 3> K;
    st::Long INV;
    st::Str<1> SP;
    st::Long TP_DEB;
    st::Long TP_KRE;
    st::Long NN_DEB;
    st::Long NN_KRE;
    st::Long VID;
    st::Long NNP_DEB;
    st::Long NNP_KRE;
    st::Short TN;
    st::Long OBJEKTAS;
    st::Long REZ1;
    st::Long REZ2;
    st::Short REZ3;
    st::Short REZ4;
    st::Byte REZ5;
    st::Byte REZ6;
    st::Long DATA_IVD;
    st::Long REZ7;
};
static_assert(sizeof(CM01_Rec) == 133);
struct CM01_Keys {
    static constexpr int INV_KEY = 0;
    static constexpr int SSAD_KEY = 1;
    static constexpr int SSAK_KEY = 2;
    static constexpr int STR_KEY = 3;
};
struct CM01 : CM01_Keys {
    using Rec = CM01_Rec;
    static const st::TableDecl& decl();
};

// A991: document currency
struct A991_Rec {
    st::Short DOKNR;    // document kind
    st::Long DN;        // document number
    st::Str<15> SER;    // series
    st::Long DATA;      // date
    st::Short VAL_KOD;  // currency code
    st::Byte KEL_POZ;
};
static_assert(sizeof(A991_Rec) == 28);
struct A991_Keys {
    // A991 has no INV field, so the name does not point to a column as it does in KORTA, where INV
    // is the inventory number.
    static constexpr int INV_KEY = 0;
};
struct A991 : A991_Keys {
    using Rec = A991_Rec;
    static const st::TableDecl& decl();
};

// PADAL: units
struct PADAL_Rec {
    st::Short ST;     // unit code
    st::Str<35> PAV;  // name of the unit
};
// 2 + 35 = 37 leaves no room for a terminating zero after the name. Code that treats PAV as a C
// string would read past the record.
static_assert(sizeof(PADAL_Rec) == 37);
struct PADAL_Keys {
    static constexpr int ST_KEY = 0;
};
struct PADAL : PADAL_Keys {
    using Rec = PADAL_Rec;
    static const st::TableDecl& decl();
};

// ISV_DAT: document dates
struct ISV_DAT_Rec {
    // The member shares its name with the table type. Inside this record the plain name means the
    // field; the table is db::ISV_DAT.
    st::Long ISV_DAT;
    st::Short DOKNR;  // document kind
    st::Long DATA;    // document date
    st::Long DN;      // document number
    st::Str<15> SER;  // series
    st::Long TP;
    st::Short ST;
};
static_assert(sizeof(ISV_DAT_Rec) == 35);
struct ISV_DAT_Keys {
    static constexpr int INV_KEY = 0;
    static constexpr int ISV_KEY = 1;
};
struct ISV_DAT : ISV_DAT_Keys {
    using Rec = ISV_DAT_Rec;
    static const st::TableDecl& decl();
};

// KORTA: fixed-asset cards
struct KORTA_Rec {
    st::Short G;
    st::Short ST;
    st::Dec<6, 2> S;
    st::Str<9> SSAD;
    // Starts at offset 2 + 2 + 6 + 9 = 19, which is not a multiple of four. The record relies on
    // st::Long needing no alignment; a plain int here would bring padding and break the size
    // check.
    st::Long INV;  // inventory number (unique)
    st::Short PPK;
    st::Str<35> PAV;  // name of the asset
    st::Long PDE;
    st::Str<9> SKA;
    st::Str<9> ASASK;
    st::Dec<5, 2> SANP;
    st::Str<1> APP;
    st::Str<70> TCH;
    st::Str<70> TCH1;
    st::Str<70> TCH2;
    st::Dec<6, 2> ASA;
    st::Dec<6, 2> LIKVID;
    st::Long AR;
    st::Long NNK;
    st::Dec<3, 1> NEL;
    st::Dec<3, 2> ANV;
    st::Dec<4, 3> ANVK;
    st::Long NDA;
    st::Short NPM;
    st::Byte NPME;
    st::Short OPM;
    st::Byte OPME;
    st::Dec<6, 2> VP;
    st::Short OPK;
    st::Byte OPKM;
    // Eight decimals in seven bytes, the finest scale in this record. Passing the value through
    // one of the two-decimal fields would turn 0.28962000 into 0.29.
    st::Dec<7, 8> VAL_KUR;
    st::Byte PZ131;
    st::Dec<5, 2> ASM;
    st::Byte NURPZ;
    st::Long NUR_DATA;
    st::Dec<6, 2> VN;
    st::Str<9> SKA2;
    st::Dec<6, 2> SANP2;
    st::Dec<6, 2> ASA2;
    st::Dec<6, 2> ASM2;
    st::Byte MEN_PR;
    st::Byte MEN_PAB;
    st::Short AMR_MEN;
    st::Dec<8, 4> KIEKIS;
    st::Str<4> MV;
    st::Dec<6, 2> S_PERK;
    st::Str<9> SASK_PRK;
    st::Short STR_PRK;
    st::Short EKSP;
    st::Byte SPID_POZ;
    st::Long OBJEKTAS;
    st::Str<255> TECH_AP;
    st::Str<9> SSAD_BIUD;
    st::Str<9> SSAK_BIUD;
    st::Byte INVEST_POZ;
    st::Short GR;
    st::Str<45> TP_PAV;
    st::Short AMR_MEN2;
    st::Dec<3, 1> NEL2;
    st::Long PDE2;
    st::Long PR_DATA;
    st::Byte TRK;
    st::Str<19> UNTN;
    st::Short ST2;
    // The _EU and _LT fields are stored separately beside the unsuffixed ones, so changing S does
    // not change S_EU or S_LT. ASM and ASM2 have only an _LT partner, and ASM_LT is one byte wider
    // than ASM.
    st::Dec<6, 2> ASA2_EU;
    st::Dec<6, 2> ASA2_LT;
    st::Dec<6, 2> ASA_EU;
    st::Dec<6, 2> ASA_LT;
    st::Dec<6, 2> ASM2_LT;
    st::Dec<6, 2> ASM_LT;
    st::Dec<6, 2> LIKVID_EU;
    st::Dec<6, 2> LIKVID_LT;
    st::Dec<6, 2> S_EU;
    st::Dec<6, 2> S_LT;
    st::Dec<6, 2> S_PERK_EU;
    st::Dec<6, 2> S_PERK_LT;
    st::Dec<6, 2> VN_EU;
    st::Dec<6, 2> VN_LT;
    st::Dec<6, 2> VP_EU;
    st::Dec<6, 2> VP_LT;
    st::Dec<7, 2> RINK_KAI;
};
static_assert(sizeof(KORTA_Rec) == 897);
struct KORTA_Keys {
    static constexpr int INV_KEY = 0;
    static constexpr int AMOR_KEY = 1;
    static constexpr int GRAND_KEY = 2;
    static constexpr int G_KEY = 3;
    static constexpr int SSAD_KEY = 4;
    static constexpr int APP_KEY = 5;
};
struct KORTA : KORTA_Keys {
    using Rec = KORTA_Rec;
    static const st::TableDecl& decl();
};

// MEDKOR: material-value cards
struct MEDKOR_Rec {
    st::Str<9> SSAD;  // account
    // Same type as ZM15M::NN, where the number is unique. This card also carries an account and a
    // warehouse or employee, so the number alone should not be assumed to pick out one card.
    st::Long NN;      // item number (ZM1:NN)
    st::Str<35> PAV;  // name
    st::Str<20> VK;
    st::Str<4> MV;
    st::Str<1> SPR;
    st::Str<10> SKY;
    st::Short MA;  // warehouse or responsible employee
    st::Dec<7, 3> LK;
    st::Dec<7, 2> LS;
    st::Dec<7, 3> GSM;
    st::Dec<7, 3> ISM;
    st::Dec<7, 2> ISRS;
    st::Dec<7, 3> ISRK;
    st::Byte TPOZ;
    st::Dec<7, 3> LIMIT;
    st::Dec<7, 2> LIMIT_S;
    st::Long SK;
    st::Str<9> SSAK;
    st::Short ST;
    st::Short STR;
    st::Str<20> VK2;
    st::Str<16> BAR_KOD;
    st::Long DATA291;
    st::Dec<7, 3> UZSK;
    st::Dec<7, 3> LIMIT2;
    st::Dec<7, 2> LIMIT2_S;
    st::Str<35> PAV2;
    st::Byte SPV_POZ;
    st::Long OBJEKTAS;
    st::Str<10> GAL_DAT;
    st::Short M_GR;
    st::Short LIKOD291;
    st::Dec<5, 2> PMS291;
    st::Dec<7, 3> K_ISR;
    st::Dec<7, 2> LS_EU;
    st::Dec<7, 2> LS_LT;
    st::Dec<5, 2> PMS291_LT;
};
static_assert(sizeof(MEDKOR_Rec) == 305);
struct MEDKOR_Keys {
    // Key 0 goes by name here, not by item number: ZM15M has NN_KEY = 0 and PAV_KEY = 1. None of
    // the ten constants of this table is named for NN.
    static constexpr int PAV_KEY = 0;
    static constexpr int MA_KEY = 1;
    static constexpr int SSAD_KEY = 2;
    static constexpr int MAPAV_KEY = 3;
    static constexpr int VK_KEY = 4;
    static constexpr int BAR_KEY = 5;
    static constexpr int MAVK_KEY = 6;
    static constexpr int GR_KEY = 7;
    static constexpr int MAVK2_KEY = 8;
    static constexpr int VK2_KEY = 9;
};
struct MEDKOR : MEDKOR_Keys {
    using Rec = MEDKOR_Rec;
    static const st::TableDecl& decl();
};

// ZM15M: goods and materials
struct ZM15M_Rec {
    st::Long NN;          // nomenclature number (unique)
    st::Str<16> BAR_KOD;  // bar code
    st::Str<35> VP;       // name
    st::Str<20> VK;       // code
    st::Str<4> MV;        // unit of measure
    st::Str<4> MV2;
    st::Dec<6, 6> KOEF;
    st::Dec<6, 4> KAINA;
    st::Str<1> KNP;
    st::Dec<6, 4> RKAINA;
    st::Dec<6, 4> RKAINA2;
    st::Dec<6, 4> RKAINA3;
    st::Dec<3, 2> PVM;
    st::Short TINKA;
    st::Str<10> LAIK;
    st::Str<18> DOK;
    st::Dec<7, 6> SVR;
    st::Str<6> KNR;
    st::Str<8> MV3;
    st::Dec<7, 6> SK;
    // TARA_SSAD, TARA_NN and TARA_MA have the same types as SSAD, NN and MA in MEDKOR, so values
    // move between them without truncation.
    st::Str<9> TARA_SSAD;
    st::Long TARA_NN;
    st::Short TARA_MA;
    st::Short G_N_GR;
    st::Dec<4, 2> TARA_AMOR;
    st::Str<16> T_SAL;
    st::Dec<4, 2> AKCZ;
    st::Short AKCZ_GR;
    // Four decimals in three bytes, which shows that the first Dec argument cannot be read as a
    // digit count.
    st::Dec<3, 4> TALPA;
    st::Dec<2, 1> ALK_KON;
    st::Str<20> VK2;
    st::Dec<7, 6> KAL;
    st::Dec<7, 6> ANG;
    st::Dec<7, 6> RIE;
    st::Dec<7, 6> PRO;
    st::Dec<4, 2> ANT_PROC;
    st::Dec<7, 8> VAL_KUR;
    st::Str<25> SERTIF;
    st::Long SIDAT;
    st::Str<30> SISDA;
    st::Long SGALD;
    st::Long PAG_DATA;
    st::Byte ZIUR_PAG;
    st::Byte ZIUR_GAL;
    st::Long VET_NR;
    st::Long VET_DATA;
    st::Byte KAS_SK;
    st::Str<35> VP2;
    st::Str<10> SKY;
    st::Dec<8, 3> MUIT_STK;
    st::Str<10> GAL_DAT;
    st::Dec<6, 3> PKZUB;
    st::Dec<7, 5> TURIS;
    st::Dec<7, 6> SVRB;
    st::Long IN_KODAS;
    st::Dec<3, 2> PVM_PIRK;
    st::Long SAL_KOD;
    st::Byte R_KAINA_F;
    st::Short M_GR;
    st::Long IMP_KOD;
    st::Byte BAR_SP;
    st::Str<20> MUIT_KOD;
    st::Byte PAK_VNT;
    st::Dec<6, 4> KAINA_MV2;
    st::Str<8> A_KTGRJ;
    st::Long A_RIDA;
    st::Str<15> A_RPD;
    st::Str<25> A_SPALVA;
    st::Dec<7, 2> KAINMIN_PR;
    st::Str<20> VK3;
    st::Str<20> VK4;
    st::Str<20> VK5;
    st::Str<9> SSAD;
    st::Byte SF_SPAU;
    st::Str<9> SSAD_NUR;
    st::Short STR_NUR;
    st::Dec<7, 2> RINK_KAI;
    st::Short BVPZ;
    st::Byte FIFO_OLD;
    st::Byte PART_POZ;
};
static_assert(sizeof(ZM15M_Rec) == 640);
struct ZM15M_Keys {
    static constexpr int NN_KEY = 0;
    // Named PAV_KEY although the name field of this record is VP; there is no PAV field here.
    static constexpr int PAV_KEY = 1;
    static constexpr int BAR_KEY = 2;
    static constexpr int VK_KEY = 3;
    static constexpr int GR_KEY = 4;
    static constexpr int VK2_KEY = 5;
};
struct ZM15M : ZM15M_Keys {
    using Rec = ZM15M_Rec;
    static const st::TableDecl& decl();
};

// VPARTG: batches of goods
struct VPARTG_Rec {
    st::Long NN;
    // Text, not a number, so leading zeros count: "0012" and "12" are different values. Converting
    // it to an integer would merge them.
    st::Str<8> PARTNO;
    st::Long GDATA;
    st::Str<35> PASTABA;
    st::Short MA;
    st::Dec<7, 3> GAU;
    st::Dec<7, 3> ISL;
    st::Byte POZ;
};
static_assert(sizeof(VPARTG_Rec) == 68);
struct VPARTG_Keys {
    static constexpr int NNPART_KEY = 0;
    static constexpr int FIF_KEY = 1;
};
struct VPARTG : VPARTG_Keys {
    using Rec = VPARTG_Rec;
    static const st::TableDecl& decl();
};

// KAINOS: price lists
struct KAINOS_Rec {
    st::Long TP;
    st::Str<35> VP;
    // Unlike NN in ZM15M, MEDKOR and VPARTG, this is 20 bytes of text and not a Long. It cannot be
    // compared with those numbers without a conversion; its width equals that of ZM15M::VK.
    st::Str<20> NN;
    st::Byte POZ;
    st::Dec<6, 4> R_KAINA;
    st::Dec<6, 4> R_KAINA2;
    st::Dec<6, 4> R_KAINA3;
    st::Dec<3, 2> NUOL;
    st::Dec<3, 2> NUOL2;
    st::Dec<3, 2> NUOL3;
    st::Long GPB1;
    st::Long GPB2;
    st::Long GPB3;
    st::Long GPR1;
    st::Long GPR2;
    st::Long GPR3;
    st::Long DATA_IKI;
};
static_assert(sizeof(KAINOS_Rec) == 115);
struct KAINOS_Keys {
    static constexpr int UNI_KEY = 0;
    static constexpr int NN_KEY = 1;
};
struct KAINOS : KAINOS_Keys {
    using Rec = KAINOS_Rec;
    static const st::TableDecl& decl();
};

// PAKUOTE: packaging
struct PAKUOTE_Rec {
    st::Long NN;
    st::Long NUO;
    st::Str<50> KOMENTARAS;
    // The three arrays are stored one after another, not as twenty groups of three: KOD fills
    // bytes 58 to 97, KIEKIS 98 to 197 and KOEF 198 to 277. Changing one length moves the arrays
    // behind it.
    st::Arr<st::Short, 20> KOD;         // DIM(20)
    st::Arr<st::Dec<5, 6>, 20> KIEKIS;  // DIM(20)
    st::Arr<st::Long, 20> KOEF;         // DIM(20)
};
// The fixed part is 4 + 4 + 50 = 58 bytes and the arrays add 20 × (2 + 5 + 4) = 220, which gives
// 278. The array type must therefore store nothing besides its elements.
static_assert(sizeof(PAKUOTE_Rec) == 278);
struct PAKUOTE_Keys {
    static constexpr int NN_KEY = 0;
};
struct PAKUOTE : PAKUOTE_Keys {
    using Rec = PAKUOTE_Rec;
    static const st::TableDecl& decl();
};

}  // namespace db
