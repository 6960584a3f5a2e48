// HR orders, contracts, business trips, qualification, trainings, inventory, professions, templates.
#pragma once
#include "storage/decl.h"
namespace db {

// ZMSUT: employment contracts
struct ZMSUT_Rec {
    st::Short TN;           // staff number
    st::Long SUTNR;         // contract number
    st::Long SUTDATA;       // contract date
    st::Long DPDAT;         // start of work under the contract (date; contracts from 1 July 2017 print on the newer form)
    st::Str<40> DARBD;      // employer
    st::Str<35> DARBD_PAR;  // position of the employer's signatory
    st::Short ST;           // unit
    st::Short PAR;          // position
    st::Byte
        SUT_TIPAS;  // kind of contract, 0 to 18: 0 indefinite (01), 1 fixed-term (02), 2 temporary agency work, 3 seasonal, ...
    st::Long TIPAS_DAT;      // fixed-term contract valid until (date)
    st::Str<70> TIPAS_DAT2;  // description of the fixed term when no date is given (with ZMS:TIPAS_DAT3, ZMS:TIPAS_DAT4)
    st::Byte ISBAND_LAIK;    // probation period in months
    st::Str<70> ISBAND_DAT;  // end of the probation period (text)
    st::Str<120> SUTRUP;     // shortened or part-time working time (with ZMS:SUTRUP1 to ZMS:SUTRUP3)
    st::Str<120> SUTRUP1;
    st::Str<120> SUTRUP2;
    st::Str<120> SUTRUP3;
    st::Str<120> UZMOK;  // pay (with ZMS:UZMOK1 to ZMS:UZMOK6)
    st::Str<120> UZMOK1;
    st::Str<100> DARBD_ISP;  // employer's obligations (with ZMS:DARBD_ISP1, ZMS:DARBD_ISP2)
    st::Str<100> DARBD_ISP1;
    st::Str<100> DARBD_ISP2;
    st::Str<100> DARBU_ISP;  // employee's obligations (with ZMS:DARBU_ISP1 to ZMS:DARBU_ISPB)
    st::Str<100> DARBU_ISP1;
    st::Str<100> DARBU_ISP2;
    st::Str<100> DARBU_ISP3;
    st::Str<100> DARBU_ISP4;
    st::Str<30> KSUTNR;  // date and number of the collective agreement
    st::Str<120> NDDT;   // length of the working day set by the contract
    st::Str<200> KBDSS;
    st::Str<120> SUTA1_31;
    st::Str<120> SUTA1_32;
    st::Str<120> SUTA7;  // other conditions agreed (with ZMS:SUTA7_1, ZMS:SUTA7_2)
    st::Str<120> SUTA7_1;
    st::Str<120> SUTA7_2;
    st::Long SUTIS14;  // date on which the contract takes effect
    st::Str<120> SUTA8;
    st::Str<100> DARBU_ISP5;
    st::Str<100> DARBU_ISP6;
    st::Str<100> DARBU_ISP7;
    st::Short PAR1;  // additional position
    st::Short PAR2;  // additional position
    st::Byte ET_NR;  // position number of the employee (1 to 4)
    st::Str<25> ISB_LAIK;
    st::Short DEPART;    // department
    st::Long S_DPDAT;    // start of work before the last change
    st::Byte S_ET_NR;    // position number before the last change
    st::Short S_PAR;     // position before the last change
    st::Short S_ST;      // unit before the last change
    st::Long S_SUTDATA;  // contract date before the last change
    st::Long S_SUTNR;    // contract number before the last change
    st::Str<120> TIPAS_DAT3;
    st::Str<120> TIPAS_DAT4;
    st::Str<120> UZMOK2;
    st::Str<120> UZMOK3;
    st::Str<120> UZMOK4;
    st::Short S_DEPART;  // department before the last change
    st::Str<120> ISBAND_D2;
    st::Str<170> DS_SALYG;
    st::Str<30> DS_VIETA;  // place where the contract was made
    st::Str<70> JURIN;
    st::Str<100> DARBU_ISP8;
    st::Str<100> DARBU_ISP9;
    st::Str<100> DARBU_ISPA;
    st::Str<100> DARBU_ISPB;
    st::Str<120> UZMOK5;
    st::Str<120> UZMOK6;
    st::Long ISB_PB_DAT;  // end of the probation period (date)
};
static_assert(sizeof(ZMSUT_Rec) == 4818);
struct ZMSUT_Keys {
    static constexpr int TN_KEY = 0;
    static constexpr int TNDATA_KEY = 1;
    static constexpr int SUT_KEY = 2;
};
struct ZMSUT : ZMSUT_Keys {
    using Rec = ZMSUT_Rec;
    static const st::TableDecl& decl();
};

// ZMSUTA: second view of ZMSUT (prefix ZMS1): the same file, fields and keys, its own buffer and position
struct ZMSUTA : ZMSUT_Keys {
    using Rec = ZMSUT_Rec;
    static const st::TableDecl& decl();
};

// PASKYR: HR orders
struct PASKYR_Rec {
    st::Short TN;          // staff number
    st::Str<10> IN_;       // order number
    st::Long PD;           // date of the order
    st::Short ST;          // unit
    st::Short PAR;         // position
    st::Short TKA;         // tariff category
    st::Byte MVAP;         // 1 monthly salary, 0 hourly pay
    st::Str<50> MA;        // monthly or hourly salary, or its terms, as text
    st::Str<1> PR_POZ;     // kind of order: "0" hiring or dismissal, "1" transfer
    st::Byte PR_LAIK;      // 0 permanent, 1 temporary
    st::Long SUTNR;        // contract number
    st::Long SUTDATA;      // date from which the change (salary, transfer, hiring) takes effect
    st::Long ATDAT;        // date from which the employee is dismissed
    st::Byte ATL_STR;      // dismissal article
    st::Byte ATL_PKT;      // dismissal paragraph
    st::Str<10> ATL_ISAK;  // dismissal order number
    st::Byte ATL_SPD;      // dismissal point
    st::Short PAR_OLD;
    st::Long PBD;
    st::Byte ET_NR;    // position number less one (0 the first position)
    st::Short DEPART;  // department
    st::Long S_ATDAT;
    st::Str<10> A_ATL_ISAK;
    st::Byte S_ATL_PKT;
    st::Byte S_ATL_SPD;
    st::Byte S_ATL_STR;
    st::Short S_PAR;
    st::Short S_ST;
    st::Short S_DEPART;
    st::Str<255> PASTABA;  // remark
    st::Str<15> SER;       // order series
};
static_assert(sizeof(PASKYR_Rec) == 402);
struct PASKYR_Keys {
    static constexpr int TN_KEY = 0;
};
struct PASKYR : PASKYR_Keys {
    using Rec = PASKYR_Rec;
    static const st::TableDecl& decl();
};

// PASKYRA: second view of PASKYR (prefix PAS1): the same file, fields and keys, its own buffer and position
struct PASKYRA : PASKYR_Keys {
    using Rec = PASKYR_Rec;
    static const st::TableDecl& decl();
};

// PAS_PUNK: clauses of HR orders
struct PAS_PUNK_Rec {
    st::Short TN;          // staff number (with the next three fields: the order of PASKYR the clause belongs to)
    st::Long PD;           // order date
    st::Byte ET_NR;        // position number
    st::Str<1> PR_POZ;     // kind of order
    st::Byte PUNKTAS;      // clause number of the contract
    st::Str<100> PAKEIT1;  // changed text, first line (up to eight lines)
    st::Str<100> PAKEIT2;
    st::Str<100> PAKEIT3;
    st::Str<100> PAKEIT4;
    st::Str<100> PAKEIT5;
    st::Str<100> PAKEIT6;
    st::Str<100> PAKEIT7;
    st::Str<100> PAKEIT8;
};
static_assert(sizeof(PAS_PUNK_Rec) == 809);
struct PAS_PUNK_Keys {
    static constexpr int TN_KEY = 0;
};
struct PAS_PUNK : PAS_PUNK_Keys {
    using Rec = PAS_PUNK_Rec;
    static const st::TableDecl& decl();
};

// VI_ISIP: standard clause texts
struct VI_ISIP_Rec {
    st::Short ZNR;     // list number
    st::Str<100> PAV;  // the clause text
    st::Short EIL_NR;  // line number within the list
};
static_assert(sizeof(VI_ISIP_Rec) == 104);
struct VI_ISIP_Keys {
    static constexpr int ZNR_KEY = 0;
    static constexpr int PAV_KEY = 1;
    static constexpr int ZNR2_KEY = 2;
};
struct VI_ISIP : VI_ISIP_Keys {
    using Rec = VI_ISIP_Rec;
    static const st::TableDecl& decl();
};

// PASKNUOB: incentives and penalties
struct PASKNUOB_Rec {
    st::Short TN;        // staff number
    st::Str<10> IN_;     // order number
    st::Long ID;         // record id
    st::Str<1> PN;       // 0 incentive, 1 penalty
    st::Str<255> PAV;    // content of the order
    st::Str<200> PRIEZ;  // grounds of the order
    st::Byte ET_NR;      // position number
};
static_assert(sizeof(PASKNUOB_Rec) == 473);
struct PASKNUOB_Keys {
    static constexpr int TN_KEY = 0;
};
struct PASKNUOB : PASKNUOB_Keys {
    using Rec = PASKNUOB_Rec;
    static const st::TableDecl& decl();
};

// KOM_DIRA: business-trip orders
struct KOM_DIRA_Rec {
    st::Long ID;              // order id (its lines carry it in KOMB:ID)
    st::Long IDATA;           // order date
    st::Str<10> INR;          // order number
    st::Str<255> KOMENTARAS;  // comment
    st::Str<255> KOMENTARAS1;
    st::Long PAPILD_1;
    st::Long PAPILD_2;
    st::Str<100> PAPILD_3;
    st::Str<100> PAPILD_4;
    st::Str<15> ISER;  // order series
};
static_assert(sizeof(KOM_DIRA_Rec) == 751);
struct KOM_DIRA_Keys {
    static constexpr int ID_KEY = 0;
    static constexpr int UNI_KEY = 1;
};
struct KOM_DIRA : KOM_DIRA_Keys {
    using Rec = KOM_DIRA_Rec;
    static const st::TableDecl& decl();
};

// KOM_DIRB: business-trip order lines
struct KOM_DIRB_Rec {
    st::Long ID;             // order id (KOMA:ID)
    st::Short TN;            // staff number
    st::Long NUO;            // first day of the trip (date)
    st::Long IKI;            // last day of the trip (date)
    st::Str<250> TIKSLAS_A;  // country of the trip
    st::Str<250> TIKSLAS_B;  // purpose of the trip
    st::Long PAPILD_1;
    st::Long PAPILD_2;
    st::Str<100> PAPILD_3;
    st::Str<100> PAPILD_4;
    st::Byte ET_NR;  // position number (9: the line counts for every position)
};
static_assert(sizeof(KOM_DIRB_Rec) == 723);
struct KOM_DIRB_Keys {
    static constexpr int ID_KEY = 0;
    static constexpr int TN_KEY = 1;
    static constexpr int DATA_KEY = 2;
};
struct KOM_DIRB : KOM_DIRB_Keys {
    using Rec = KOM_DIRB_Rec;
    static const st::TableDecl& decl();
};

// KVALIF: qualification upgrades
struct KVALIF_Rec {
    st::Short TN;       // staff number
    st::Str<10> LN;     // certificate number
    st::Long LD;        // certificate issue date
    st::Long KKD;       // date of the qualification upgrade
    st::Str<100> F;     // form of the upgrade
    st::Short SPEC;     // new speciality (reference list)
    st::Short TKA;      // tariff category
    st::Long KUR_PR;    // start of the course (date)
    st::Long KUR_PB;    // end of the course (date)
    st::Short TRUK_D;   // duration in days
    st::Short TRUK_V;   // duration in hours
    st::Str<20> LYGIS;  // level
    st::Byte ET_NR;     // position number
    st::Long GAL_PAB;   // valid until (date)
};
static_assert(sizeof(KVALIF_Rec) == 161);
struct KVALIF_Keys {
    static constexpr int TN_KEY = 0;
};
struct KVALIF : KVALIF_Keys {
    using Rec = KVALIF_Rec;
    static const st::TableDecl& decl();
};

// KVALIS: qualification orders
struct KVALIS_Rec {
    st::Long ID;              // order id (its lines carry it in KIB:ID)
    st::Long IDATA;           // order date
    st::Str<10> INR;          // order number
    st::Str<255> KOMENTARAS;  // comment
    st::Str<50> KPAVAD;       // name of the course
    st::Str<50> KVIETA;       // place of the course
};
static_assert(sizeof(KVALIS_Rec) == 373);
struct KVALIS_Keys {
    static constexpr int ID_KEY = 0;
    static constexpr int UNI_KEY = 1;
};
struct KVALIS : KVALIS_Keys {
    using Rec = KVALIS_Rec;
    static const st::TableDecl& decl();
};

// KVALISB: qualification order lines
struct KVALISB_Rec {
    st::Long ID;   // order id (KIS:ID)
    st::Long IKI;  // end (date)
    st::Short TN;  // staff number
    st::Long NUO;  // start (date)
};
static_assert(sizeof(KVALISB_Rec) == 14);
struct KVALISB_Keys {
    static constexpr int ID_KEY = 0;
    static constexpr int TN_KEY = 1;
    static constexpr int DATA_KEY = 2;
};
struct KVALISB : KVALISB_Keys {
    using Rec = KVALISB_Rec;
    static const st::TableDecl& decl();
};

// DSSMOK: occupational-safety trainings
struct DSSMOK_Rec {
    st::Long ID;           // training id
    st::Long PROT_DAT;     // protocol date
    st::Long IS_DATA;      // order date
    st::Str<20> IS_NR;     // order number
    st::Short PIRMIN;      // chairman of the commission
    st::Short PIRMIN_PAR;  // chairman's position
    st::Short NAR1;        // first member
    st::Short NAR1_PAR;    // first member's position
    st::Short NAR2;        // second member
    st::Short NAR2_PAR;    // second member's position
    st::Short NAR3;        // third member
    st::Short NAR3_PAR;    // third member's position
};
static_assert(sizeof(DSSMOK_Rec) == 48);
struct DSSMOK_Keys {
    static constexpr int ID_KEY = 0;
    static constexpr int DATA_KEY = 1;
};
struct DSSMOK : DSSMOK_Keys {
    using Rec = DSSMOK_Rec;
    static const st::TableDecl& decl();
};

// DSSASM: occupational-safety training participants
struct DSSASM_Rec {
    st::Long ID;            // training id (DSS:ID)
    st::Short TN;           // staff number
    st::Str<35> PVT;        // name of the participant
    st::Short PAR;          // position
    st::Dec<6, 0> ASM_KOD;  // identity code
    st::Short ST;           // unit
    st::Long MOK_DAT;       // date of the training
    st::Long SMOK_DAT;      // date of the next training
    st::Short BALAS;        // score
};
static_assert(sizeof(DSSASM_Rec) == 61);
struct DSSASM_Keys {
    static constexpr int ID_KEY = 0;
    static constexpr int ST_KEY = 1;
};
struct DSSASM : DSSASM_Keys {
    using Rec = DSSASM_Rec;
    static const st::TableDecl& decl();
};

// ATEST: attestations
struct ATEST_Rec {
    st::Short TN;    // staff number
    st::Str<35> KS;  // decision of the commission
    st::Long AD;     // date of the attestation
    st::Byte ET_NR;  // position number
};
static_assert(sizeof(ATEST_Rec) == 42);
struct ATEST_Keys {
    static constexpr int TN_KEY = 0;
};
struct ATEST : ATEST_Keys {
    using Rec = ATEST_Rec;
    static const st::TableDecl& decl();
};

// INVENTORIUS: inventory issued to employees
struct INVENTORIUS_Rec {
    st::Short TN;             // staff number
    st::Long INV_DATA;        // issue date
    st::Long KOD;             // item (reference list)
    st::Dec<7, 3> KIEKIS;     // quantity
    st::Dec<7, 2> VERTE;      // value
    st::Byte STATUSAS;        // 0 issued, 1 returned
    st::Long GR_DATA;         // return date
    st::Str<10> INV_NR;       // number of the hand-over act
    st::Str<255> KOMENTARAS;  // comment
};
static_assert(sizeof(INVENTORIUS_Rec) == 294);
struct INVENTORIUS_Keys {
    static constexpr int TN_KEY = 0;
};
struct INVENTORIUS : INVENTORIUS_Keys {
    using Rec = INVENTORIUS_Rec;
    static const st::TableDecl& decl();
};

// TKAT: tariff categories
struct TKAT_Rec {
    st::Short TKA;      // tariff category
    st::Str<35> TKPAV;  // name
    st::Dec<5, 4> TKF;  // rate
    st::Str<1> POZ;     // "1": the rate follows the minimum monthly wage
};
static_assert(sizeof(TKAT_Rec) == 43);
struct TKAT_Keys {
    static constexpr int TKA_KEY = 0;
};
struct TKAT : TKAT_Keys {
    using Rec = TKAT_Rec;
    static const st::TableDecl& decl();
};

// PROF_KLA: profession classifier
struct PROF_KLA_Rec {
    st::Str<6> KODAS;  // profession code (6 characters)
    st::Str<200> PAV;  // name of the profession
    st::Byte RINK;     // 1 = in the working set
};
static_assert(sizeof(PROF_KLA_Rec) == 207);
struct PROF_KLA_Keys {
    static constexpr int KODAS_KEY = 0;
    static constexpr int RINK_KEY = 1;
};
struct PROF_KLA : PROF_KLA_Keys {
    using Rec = PROF_KLA_Rec;
    static const st::TableDecl& decl();
};

// SABLONAI: RTF document templates
struct SABLONAI_Rec {
    st::Long ZNR;    // template number
    st::Long TIPAS;  // kind of template
};
static_assert(sizeof(SABLONAI_Rec) == 8);
struct SABLONAI_Keys {
    static constexpr int ZNR_KEY = 0;
};
struct SABLONAI : SABLONAI_Keys {
    using Rec = SABLONAI_Rec;
    static const st::TableDecl& decl();
};

// WSABL: Word document templates
struct WSABL_Rec {
    st::Long ID;           // template id
    st::Short TIPAS;       // kind of template
    st::Str<35> PAV;       // name
    st::Str<250> FAILAS;   // path of the template file
    st::Str<60> FAIL_PAV;  // file name
};
static_assert(sizeof(WSABL_Rec) == 351);
struct WSABL_Keys {
    static constexpr int ID_KEY = 0;
    static constexpr int TIPAS_KEY = 1;
};
struct WSABL : WSABL_Keys {
    using Rec = WSABL_Rec;
    static const st::TableDecl& decl();
};

// LOGOTIPAS: company logo
struct LOGOTIPAS_Rec {
    st::Short KODAS;  // logo code
};
static_assert(sizeof(LOGOTIPAS_Rec) == 2);
struct LOGOTIPAS_Keys {
    static constexpr int KODAS_KEY = 0;
};
struct LOGOTIPAS : LOGOTIPAS_Keys {
    using Rec = LOGOTIPAS_Rec;
    static const st::TableDecl& decl();
};

}  // namespace db
