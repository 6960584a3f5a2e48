// Vacation, absence, sick-leave and social-insurance tables.
#pragma once
#include "storage/decl.h"
namespace db {

// ATOST: vacation and absence records
struct ATOST_Rec {
    st::Short TN;         // staff number
    st::Str<10> AN;       // order number
    st::Long AD;          // order date
    st::Long LT0;         // start of the working year the vacation is for (date)
    st::Long LT;          // end of that working year (date)
    st::Short PAG;        // length of the vacation in working days
    st::Long APR;         // first day (date)
    st::Long APB;         // planned last day (date)
    st::Long ND;          // actual last day when the vacation was cut short (date; 0 = not cut short)
    st::Short TIPAS;      // vacation or absence type (ATOIST id)
    st::Str<200> KOMENT;  // comment
    st::Byte ET_NR;       // position number (9: the record counts for every position)
    st::Long ID;          // record id (its days carry it in ATD:ID)
    st::Str<15> SER;      // order series
};
static_assert(sizeof(ATOST_Rec) == 260);
struct ATOST_Keys {
    static constexpr int TN_KEY = 0;
    static constexpr int ISA_KEY = 1;
    static constexpr int ATOST_PR_KEY = 2;
    static constexpr int ATOST_NT_KEY = 3;
};
struct ATOST : ATOST_Keys {
    using Rec = ATOST_Rec;
    static const st::TableDecl& decl();
};

// ATOSTA: second view of ATOST (prefix ATOA): the same file, fields and keys, its own buffer and position
struct ATOSTA : ATOST_Keys {
    using Rec = ATOST_Rec;
    static const st::TableDecl& decl();
};

// ATOSTD: vacation days
struct ATOSTD_Rec {
    st::Long ID;   // vacation record id (ATO:ID)
    st::Long DAT;  // the day (date)
    st::Byte POZ;  // mark of the day
};
static_assert(sizeof(ATOSTD_Rec) == 9);
struct ATOSTD_Keys {
    static constexpr int ID_KEY = 0;
};
struct ATOSTD : ATOSTD_Keys {
    using Rec = ATOSTD_Rec;
    static const st::TableDecl& decl();
};

// ATOIST: vacation and absence types
struct ATOIST_Rec {
    st::Long ID;        // type id (unique; types 0 to 14 are protected in the absence-type form)
    st::Str<60> PAV;    // name
    st::Byte TIPAS;     // 1 = included in the 12-SD notice, 0 = not
    st::Str<60> PAV2;   // name printed on orders (when not blank)
    st::Byte SD_POZ;    // social-insurance notice mark
    st::Byte TIPAS2;    // second kind
    st::Byte RUSIS;     // kind of vacation
    st::Short TAB_ROD;  // number of the row of the timesheet the type is counted in
    st::Short PRZ_KOD;  // reason code
    st::Byte ATO_POZ;   // vacation flag
};
static_assert(sizeof(ATOIST_Rec) == 133);
struct ATOIST_Keys {
    static constexpr int ID_KEY = 0;
    static constexpr int PAV_KEY = 1;
};
struct ATOIST : ATOIST_Keys {
    using Rec = ATOIST_Rec;
    static const st::TableDecl& decl();
};

// ATOISA: group vacation orders
struct ATOISA_Rec {
    st::Long ID;          // order id (its lines carry it in AIB:ID)
    st::Str<10> AN;       // order number
    st::Long AD;          // order date
    st::Long APR;         // first day (date)
    st::Long APB;         // last day (date)
    st::Short TIPAS;      // vacation type
    st::Str<200> KOMENT;  // comment
    st::Str<15> ASER;     // order series
};
static_assert(sizeof(ATOISA_Rec) == 243);
struct ATOISA_Keys {
    static constexpr int ID_KEY = 0;
    static constexpr int UNI_KEY = 1;
    static constexpr int AN_KEY = 2;  // order number, date: the list's order by number
};
struct ATOISA : ATOISA_Keys {
    using Rec = ATOISA_Rec;
    static const st::TableDecl& decl();
};

// ATOISB: group vacation order lines
struct ATOISB_Rec {
    st::Long ID;      // order id (AIA:ID)
    st::Short TN;     // staff number
    st::Long LT0;     // start of the working year (date)
    st::Long LT;      // end of the working year (date)
    st::Short PAG;    // length of the vacation in working days
    st::Long ND;      // date of interruption
    st::Byte ET_NR;   // position number
    st::Long APR;     // first day (date)
    st::Long APB;     // last day (date)
    st::Long ATO_ID;  // the vacation record made for the line (ATO:ID)
};
static_assert(sizeof(ATOISB_Rec) == 33);
struct ATOISB_Keys {
    static constexpr int ID_KEY = 0;
    static constexpr int TN_KEY = 1;
    static constexpr int LT_KEY = 2;
};
struct ATOISB : ATOISB_Keys {
    using Rec = ATOISB_Rec;
    static const st::TableDecl& decl();
};

// ATGRAF: vacation schedule
struct ATGRAF_Rec {
    st::Short TN;     // staff number
    st::Long ATPRAD;  // planned first day (date)
    st::Long ATPAB;   // planned last day (date)
    st::Byte ET_NR;   // position number
    st::Long LT;      // end of the working year
    st::Long LT0;     // start of the working year
};
static_assert(sizeof(ATGRAF_Rec) == 19);
struct ATGRAF_Keys {
    static constexpr int TN_KEY = 0;
};
struct ATGRAF : ATGRAF_Keys {
    using Rec = ATGRAF_Rec;
    static const st::TableDecl& decl();
};

// PRATOST: additional vacation days
struct PRATOST_Rec {
    st::Short TN;      // staff number
    st::Long METAI;    // year
    st::Short DNSK;    // additional days
    st::Byte ETAT_NR;  // position number
    st::Short DD;
};
static_assert(sizeof(PRATOST_Rec) == 11);
struct PRATOST_Keys {
    static constexpr int DATA_KEY = 0;
};
struct PRATOST : PRATOST_Keys {
    using Rec = PRATOST_Rec;
    static const st::TableDecl& decl();
};

// BIULDAT: sick-leave certificates
struct BIULDAT_Rec {
    st::Str<2> SER;     // certificate series
    st::Long NR;        // certificate number
    st::Long PR_DATA;   // first day (date)
    st::Long PAB_DATA;  // last day (date)
    st::Short TN;       // staff number
    st::Byte TIPAS;     // kind of certificate
    st::Short BIUL_DD;  // working days
    st::Byte TES_POZ;   // 1 = continuation of an earlier certificate
    st::Long NP_ID;     // the sickness-benefit notice it was reported on (NPA:ID)
    st::Long REG_DAT;   // registration date
    st::Byte NPOZ;
};
static_assert(sizeof(BIULDAT_Rec) == 29);
struct BIULDAT_Keys {
    static constexpr int TN_KEY = 0;
    static constexpr int DATA_KEY = 1;
    static constexpr int REG_KEY = 2;
};
struct BIULDAT : BIULDAT_Keys {
    using Rec = BIULDAT_Rec;
    static const st::TableDecl& decl();
};

// NP_SDA: sickness-benefit notices
struct NP_SDA_Rec {
    st::Long DAT;    // date of the notice
    st::Long NR;     // number of the notice
    st::Byte TIKSL;  // 1 = correcting notice
    st::Long TDAT;   // date of the notice being corrected
    st::Long TNR;    // number of the notice being corrected
    st::Str<70> APDRAUST;
    st::Long NUO;  // start of the period (date)
    st::Long IKI;  // end of the period (date)
    st::Long ID;   // notice id
};
static_assert(sizeof(NP_SDA_Rec) == 99);
struct NP_SDA_Keys {
    static constexpr int DAT_KEY = 0;
    static constexpr int ID_KEY = 1;
};
struct NP_SDA : NP_SDA_Keys {
    using Rec = NP_SDA_Rec;
    static const st::TableDecl& decl();
};

// NP_SDA_AL: second view of NP_SDA (prefix NPA1): the same file, fields and keys, its own buffer and position
struct NP_SDA_AL : NP_SDA_Keys {
    using Rec = NP_SDA_Rec;
    static const st::TableDecl& decl();
};

// NP_SDB: sickness-benefit notice lines
struct NP_SDB_Rec {
    st::Long DAT;           // date of the notice (NPA:DAT)
    st::Long NR;            // number of the notice (NPA:NR)
    st::Str<66> PVT;        // surname and name (A4)
    st::Dec<6, 0> ASM_KOD;  // identity code (A2)
    st::Str<2> SOC_SER;     // social-insurance certificate series (A3)
    st::Long SOC_NR;        // social-insurance certificate number (A3)
    st::Str<2> A51_SER;
    st::Long A51_NR;
    st::Str<2> A52_SER;
    st::Long A52_NR;
    st::Str<2> A53_SER;
    st::Long A53_NR;
    st::Str<2> A54_SER;
    st::Long A54_NR;
    st::Str<2> A55_SER;
    st::Long A55_NR;
    st::Str<2> A56_SER;
    st::Long A56_NR;
    st::Long A6;  // period start (A6)
    st::Long A7;  // period end (A7)
    st::Str<2> A81_SER;
    st::Long A81_NR;
    st::Str<2> A82_SER;
    st::Long A82_NR;
    st::Long A9;        // period start (A9)
    st::Long A10;       // period end (A10)
    st::Long B11;       // did not work because of illness, from (B11)
    st::Long B12;       // to (B12)
    st::Long B21;       // maternity leave from (B21)
    st::Long B31;       // paid vacation during incapacity (nursing), from (B31)
    st::Long B32;       // to (B32)
    st::Long B41;       // benefit paid by the employer, from (B41)
    st::Long B42;       // to (B42)
    st::Dec<5, 2> B51;  // amount (B51)
    st::Byte B6;        // 1 = no benefit paid by the employer (B6)
    st::Long REG_DAT;
    st::Short TN;  // staff number
    st::Byte TIP;
    st::Byte PAZ;
    st::Long NUO;
    st::Long IKI;
};
static_assert(sizeof(NP_SDB_Rec) == 200);
struct NP_SDB_Keys {
    static constexpr int INV_KEY = 0;
};
struct NP_SDB : NP_SDB_Keys {
    using Rec = NP_SDB_Rec;
    static const st::TableDecl& decl();
};

// SODRA14: people of the 14-SD notice
struct SODRA14_Rec {
    st::Short TN;           // staff number
    st::Str<35> PVT;        // surname and name
    st::Dec<6, 0> ASM_KOD;  // identity code
    st::Str<2> SOC_SER;     // social-insurance certificate series
    st::Long SOC_NR;        // social-insurance certificate number
    st::Str<6> PROF_LPK;    // profession code (PROF_KLA)
    st::Short RANKA;
};
static_assert(sizeof(SODRA14_Rec) == 57);
struct SODRA14_Keys {
    static constexpr int TN_KEY = 0;
    static constexpr int PVT_KEY = 1;
};
struct SODRA14 : SODRA14_Keys {
    using Rec = SODRA14_Rec;
    static const st::TableDecl& decl();
};

// QSD12: people of the 12-SD notice
struct QSD12_Rec {
    st::Short TN;           // staff number
    st::Str<35> PVT;        // surname and name
    st::Dec<6, 0> ASM_KOD;  // identity code
    st::Str<2> SOC_SER;     // social-insurance certificate series
    st::Long SOC_NR;        // social-insurance certificate number
    st::Long NUO;           // start of the period (date)
    st::Long IKI;           // end of the period (date)
    st::Short PRZ;          // reason code
};
static_assert(sizeof(QSD12_Rec) == 59);
struct QSD12_Keys {
    static constexpr int PVT_KEY = 0;
    static constexpr int TN_KEY = 1;
};
struct QSD12 : QSD12_Keys {
    using Rec = QSD12_Rec;
    static const st::TableDecl& decl();
};

}  // namespace db
