// Tables kept by the payroll program: entries, documents, accrual types, calendar, insured income.
#pragma once
#include "storage/decl.h"
namespace db {

// DUT01: payroll entries
struct DUT01_Rec {
    // The fixed-size st types make the record a byte image. The order and width of the members set
    // the offsets, so a new member in the middle moves everything after it.
    st::Short TN;  // staff number
    st::Short KKL;
    st::Long DATA;  // date (date)
    st::Short DF;
    st::Long DN;
    st::Short ST;
    st::Short DRK;    // accrual or deduction type (DRKM)
    st::Str<9> SSAD;  // account
    st::Dec<3, 2> AD;
    st::Dec<5, 2> AV;
    st::Dec<7, 2> S;  // amount
    st::Short MTU;    // year the amount is for
    st::Byte MU;      // month the amount is for
    st::Byte SP;
    st::Byte ISK_PZ;
    st::Long BNR;
    st::Short RK;
    st::Byte SODR_POZ;
    st::Dec<3, 2> PROC;
    st::Byte ISM_POZ;
    st::Long OBJEKTAS;
    st::Dec<7, 2> VPR;
    st::Dec<7, 2> VPM;
    st::Byte ETATO_NR;
    st::Short VID;
    st::Long PAJ_D;
    st::Byte PAJ_POZ;
    st::Str<2> SER;
    st::Short DOKNR;
    st::Byte INDIMPOZ;
    st::Long PAJNM_IR;
    st::Dec<3, 2> PROC_SDR;
    st::Long TP;
    st::Short STR;
    st::Long EIL_NR;
    st::Dec<7, 2> VISK;
    st::Byte KMP_POZ;
    st::Str<9> KMP_SSAD;
    st::Str<1> D_V;
    st::Dec<7, 2> VPR_A;
    st::Dec<7, 2> VPR_B;
    st::Dec<7, 2> VPR_C;
};
// Stops the build when a member is added, removed or resized without a matching change here. The
// total of 145 leaves no room for padding between members.
static_assert(sizeof(DUT01_Rec) == 145);
// Each constant equals the zero-based place of the key in the list that decl() passes on.
// Renumbering here without reordering there would select another key without a compile error.
struct DUT01_Keys {
    static constexpr int TN_KEY = 0;
    static constexpr int GRAND_KEY = 1;
    static constexpr int MU_KEY = 2;
    static constexpr int DRK_KEY = 3;
    static constexpr int SSAD_KEY = 4;
};
// Ties the record type, key numbers and declaration to one name. Through inheritance a key can be
// written as DUT01::GRAND_KEY, and a template given only this type can reach Rec and decl() too.
// It has no data of its own.
struct DUT01 : DUT01_Keys {
    using Rec = DUT01_Rec;
    static const st::TableDecl& decl();
};

// F74B: payroll document lines
struct F74B_Rec {
    st::Short DF;
    st::Short MT;     // year
    st::Byte M;       // month
    st::Byte D;       // day
    st::Short TN;     // staff number
    st::Long NR;      // document number
    st::Dec<6, 2> S;  // amount
    st::Short DRK;    // accrual type (DRKM)
    st::Str<1> TAIP_NE;
    st::Byte MU1;
    // D1 is a four-byte decimal with two places, while D2 to D5 are single bytes. The five MU and
    // D pairs are therefore not equally spaced, and code handling them in a loop must treat the
    // first one separately. A fraction that D1 can hold has no place in the others.
    st::Dec<4, 2> D1;
    st::Byte MU2;
    st::Byte D2;
    st::Byte MU3;
    st::Byte D3;
    st::Byte MU4;
    st::Byte D4;
    st::Byte MU5;
    st::Byte D5;
    st::Dec<5, 2> SKSP;
    st::Byte KAD;
    st::Dec<4, 2> NAM;
    st::Str<9> SSAD;
    st::Str<9> SSAP;
    st::Dec<3, 2> P_KOF;
    st::Dec<4, 2> VDAKD;
    st::Dec<3, 2> IKF;
    // A Short, although MU1 to MU5 are bytes. PR_MT, which shares its prefix, stands four members
    // further on and not beside it.
    st::Short PR_MU;
    st::Short ST;
    st::Long BNR;
    st::Long MRM_KOD;
    st::Short PR_MT;
    st::Str<1> SK_POZ;
    // AV1 to AV5 all have the same type and follow one another, unlike the MU and D pairs above.
    st::Dec<3, 2> AV1;
    st::Dec<3, 2> AV2;
    st::Dec<3, 2> AV3;
    st::Dec<3, 2> AV4;
    st::Dec<3, 2> AV5;
    st::Dec<4, 2> AT_DN;
    st::Dec<3, 2> PROC;
    st::Byte ISM_POZ;
    st::Long OBJEKTAS;
    st::Byte ETATO_NR;
    st::Short NADS;
    st::Long PAJ_D;
    st::Byte PAJ_POZ;
    st::Str<2> SER;
    st::Dec<3, 2> PROC_SDR;
    st::Short MTU;
    st::Long EIL_NR;
    st::Byte ATOST_POZ;
    st::Long KOM_DAT;
    st::Str<10> KOM_NR;
    st::Long APB;
    st::Long APR;
    st::Long ISAK_DATA;
    st::Str<10> ISAK_NR;
    st::Str<15> ISAK_SER;
};
static_assert(sizeof(F74B_Rec) == 185);
struct F74B_Keys {
    // With one key there is one sort order. Reading by any other field first means going through
    // the rows.
    static constexpr int INV_KEY = 0;
};
struct F74B : F74B_Keys {
    using Rec = F74B_Rec;
    static const st::TableDecl& decl();
};

// F816: payroll transfer lines
struct F816_Rec {
    st::Short MT;  // year
    st::Byte M;    // month
    st::Short MTU;
    st::Byte MU;
    // Fixed width of 35 bytes. The field is part of both keys, so a change in width affects the
    // keys as well as the record size.
    st::Str<35> PVT;  // surname and name
    st::Short KKL;
    st::Dec<7, 2> S;  // amount
    st::Short DOKNR;
    st::Str<9> SSAD;
    st::Str<9> SSAK;
    st::Str<1> SP;
    st::Long TP;
};
// The sum in member order is 2+1+2+1+35+2+7+2+9+9+1+4 = 75. MTU starts at offset 3, which works
// only because the members are packed without alignment gaps.
static_assert(sizeof(F816_Rec) == 75);
struct F816_Keys {
    static constexpr int PAV_KEY = 0;
    static constexpr int PVT_KEY = 1;
};
struct F816 : F816_Keys {
    using Rec = F816_Rec;
    static const st::TableDecl& decl();
};

// DRKM: accrual and deduction types
struct DRKM_Rec {
    st::Short DRK;    // type code (unique)
    st::Str<30> DAP;  // name
    st::Str<1> PZ4;
    st::Str<1> PZ5;
    st::Str<1> PZ6;
    st::Str<1> PZ8;
    st::Str<1> PZ9;
    st::Str<1> PZ11;
    st::Str<1> PZ12;
    st::Str<1> PZ13;
    st::Str<1> PZ15;
    st::Str<1> PZ16;
    st::Short PRSK;
    st::Str<1> PZ17;
    st::Str<1> PZ18;
    st::Short STR;
    st::Byte DOVANOS;
    // From here on the PZ fields are Byte, while PZ4 to PZ18 are one-character strings. A test
    // written for one group, such as comparing with a character, does not carry over to the other.
    st::Byte PZ19;
    st::Byte PZ20;
    st::Byte PAJ_NAT;
    st::Byte PZ21;
    st::Byte PZ22;
    st::Byte PZ23;
    st::Short ST;
    st::Byte NE_NPD;
};
// The many one-byte members make it easy to drop one unnoticed, and this total would then be off
// by one.
static_assert(sizeof(DRKM_Rec) == 58);
struct DRKM_Keys {
    static constexpr int DRK_KEY = 0;
};
struct DRKM : DRKM_Keys {
    using Rec = DRKM_Rec;
    static const st::TableDecl& decl();
};

// KAL: payroll calendar
struct KAL_Rec {
    st::Short MET;  // year
    st::Byte M;     // month
    st::Dec<3, 2> DV;
    st::Dec<3, 2> DV_6;
    st::Dec<3, 2> SDV1;
    st::Dec<3, 2> SDV1_6;
    st::Dec<3, 2> DDS;
    st::Dec<3, 2> DDS_6;
    st::Dec<3, 2> DDSR;
    st::Dec<3, 2> DDSR_6;
    st::Dec<5, 2> PMI;
    st::Dec<5, 2> MAL;
    st::Dec<5, 2> MAV;
    st::Dec<5, 2> PNM;
    st::Dec<5, 2> A_PNM;
    st::Dec<3, 2> ASOCDR;
    st::Dec<3, 2> AISOCDR;
    st::Dec<5, 2> STAT;
    st::Dec<5, 2> MINATL;
    st::Dec<5, 2> MINIK;
    // Four decimal places, while the other decimals of this record have two. The IKF field of
    // F74B_Rec also has two, so a value such as 1.0625 fits here but cannot keep all its digits
    // there.
    st::Dec<4, 4> IKF;
    st::Dec<5, 2> PNMV;
    st::Dec<5, 2> VK;
    st::Dec<5, 2> MINATL2;
    st::Dec<5, 2> MINIK2;
    st::Dec<3, 2> PAJMOK;
    st::Dec<5, 2> REZ;
    st::Dec<5, 2> VRP;
    st::Dec<3, 2> PAJMOKA;
    st::Dec<3, 2> GARPROC;
    st::Long PAJ_D;
    st::Byte PAJ_POZ;
    st::Str<1> DK_182;
    st::Str<1> DK_182P;
    st::Str<1> NPD_1201;
    st::Dec<5, 2> BAZE;
    st::Dec<5, 2> NPD;
    st::Dec<5, 2> PNPD;
    st::Dec<3, 2> NPD_KOEF;
    st::Dec<6, 2> VDU;
    st::Dec<3, 2> ASOCDRT;
};
static_assert(sizeof(KAL_Rec) == 151);
struct KAL_Keys {
    // Named after the month field but covers both MET and M, so the year has to be set as well
    // before a lookup.
    static constexpr int M_KEY = 0;
};
struct KAL : KAL_Keys {
    using Rec = KAL_Rec;
    static const st::TableDecl& decl();
};

// SODRA: insured income per month
struct SODRA_Rec {
    st::Short TN;  // staff number
    st::Short MT;  // year
    st::Byte M;    // month
    // MTU and MU are a second year and month pair, stored apart from MT and M. The two pairs may
    // differ, and the keys use one or the other.
    st::Short MTU;
    st::Byte MU;
    st::Dec<7, 2> S;  // amount
    st::Byte TIP;
    st::Byte POZ;
    st::Dec<5, 2> NPD;
    st::Dec<5, 2> PNPD;
    st::Long TP;
    st::Dec<7, 2> S_REZ;
    st::Dec<5, 2> F_NPD;
    st::Dec<5, 2> F_PNPD;
    st::Dec<7, 2> S823_N;
    st::Dec<7, 2> S823_T;
    st::Dec<7, 2> S_N;
    st::Dec<7, 2> S_T;
};
static_assert(sizeof(SODRA_Rec) == 76);
struct SODRA_Keys {
    // TN_KEY and MTU_KEY both begin with the staff number. They part only at the year and month
    // fields that follow.
    static constexpr int TN_KEY = 0;
    static constexpr int MTU_KEY = 1;
    static constexpr int DATA_KEY = 2;
};
struct SODRA : SODRA_Keys {
    using Rec = SODRA_Rec;
    static const st::TableDecl& decl();
};

// SODRA2: insured income per employment
struct SODRA2_Rec {
    st::Short TN;           // staff number
    // Part of both unique keys, so changing it in an existing row also changes the identity of
    // that row.
    st::Long ATL_DATA;      // dismissal date
    st::Long PRI_DATA;      // hiring date
    st::Dec<7, 2> SOD_APM;  // insured income
    st::Dec<7, 2> SOD_S;    // contributions
    st::Dec<7, 2> SOD_APM1;
    st::Dec<7, 2> SOD_S1;
};
// Two bytes for TN, four for each of the two dates and seven for each of the four decimals: 2 + 8
// + 28 = 38.
static_assert(sizeof(SODRA2_Rec) == 38);
struct SODRA2_Keys {
    static constexpr int TN_KEY = 0;
    static constexpr int DATA_KEY = 1;
};
struct SODRA2 : SODRA2_Keys {
    using Rec = SODRA2_Rec;
    static const st::TableDecl& decl();
};

// ZM01DRK: standing accruals and deductions
struct ZM01DRK_Rec {
    st::Short TN;     // staff number
    st::Str<35> PVT;  // surname and name
    st::Short DRK;    // accrual or deduction type (DRKM)
    st::Str<9> SSAP;
    // Three decimal places, as in MATL_K, while VAL_IK and VAL_IKKF have two. Copying between
    // these fields can lose the last digit.
    st::Dec<3, 3> KOF;
    st::Str<1> PPOZ;
    st::Dec<7, 2> PRM;
    st::Dec<3, 3> MATL_K;
    st::Long NUO;
    st::Long IKI;
    st::Short ST;
    st::Byte ETATO_NR;
    st::Long OBJEKTAS;
    st::Dec<3, 2> VAL_IK;
    st::Dec<3, 2> VAL_IKKF;
};
static_assert(sizeof(ZM01DRK_Rec) == 83);
struct ZM01DRK_Keys {
    static constexpr int TN_KEY = 0;
    static constexpr int PAV_KEY = 1;
};
struct ZM01DRK : ZM01DRK_Keys {
    using Rec = ZM01DRK_Rec;
    static const st::TableDecl& decl();
};

// ISK: standing deductions
struct ISK_Rec {
    st::Short TN;     // staff number
    st::Str<35> PVT;  // surname and name
    st::Short DRK;    // deduction type (DRKM)
    st::Str<35> ASTB;
    st::Str<9> TBNR;
    st::Dec<6, 2> SSUM;
    st::Dec<3, 2> IPR;
    // One byte wider than IPR with the same two decimals, so a large value held here may not fit
    // IPR.
    st::Dec<4, 2> IPR2;
    st::Short MT;
    st::Byte M;
    st::Str<9> SKAI;
    st::Long TP_NR;
    st::Dec<6, 2> SKD;
    st::Dec<6, 2> ISS;
    st::Dec<6, 2> ISS1;
    st::Dec<6, 2> MIS;
    st::Short METAI;
    st::Byte MENUO;
    st::Str<1> PASTAS;
    st::Str<45> GA;
    st::Byte VSK;
    st::Dec<6, 2> B_AVANS;
    st::Short MT1;
    st::Byte M1;
    st::Short RK;
    st::Short ST;
    st::Short MET;
    // A Short, although the other month-sized members M, MENUO and M1 are bytes. ISKM_Rec keeps
    // the same width, so the pair MET and MEN can be copied across unchanged.
    st::Short MEN;
    st::Str<20> RAST_NR;
    st::Long OBJEKTAS;
    st::Byte ALIM_POZ;
    st::Short STR;
    st::Byte P_EIL;
};
static_assert(sizeof(ISK_Rec) == 231);
struct ISK_Keys {
    static constexpr int PAV_KEY = 0;
    // The number is 1 here because the name key comes first. ZM01DRK has the two the other way
    // round.
    static constexpr int TN_KEY = 1;
    static constexpr int SKAI_KEY = 2;
    static constexpr int DRK_KEY = 3;
};
struct ISK : ISK_Keys {
    using Rec = ISK_Rec;
    static const st::TableDecl& decl();
};

// ISKM: standing deductions by month
struct ISKM_Rec {
    st::Short TN;     // staff number
    st::Str<35> PVT;  // surname and name
    st::Short DRK;    // deduction type (DRKM)
    st::Str<35> ASTB;
    st::Str<9> TBNR;
    st::Dec<6, 2> SSUM;
    st::Dec<3, 2> IPR;
    st::Dec<4, 2> IPR2;
    st::Short MT;
    st::Byte M;
    st::Str<9> SKAI;
    st::Long TP_NR;
    st::Dec<6, 2> SKD;
    st::Dec<6, 2> ISS;
    st::Dec<6, 2> ISS1;
    st::Dec<6, 2> MIS;
    st::Short METAI;
    st::Byte MENUO;
    st::Str<1> PASTAS;
    st::Str<45> GA;
    st::Byte VSK;
    st::Dec<6, 2> B_AVANS;
    st::Short MT1;
    st::Byte M1;
    st::Short RK;
    st::Short ST;
    st::Short MET;  // year
    st::Short MEN;  // month
    // This member has no counterpart in ISK_Rec and pushes the rest back by four bytes: RAST_NR is
    // at offset 203 there and at 207 here. Copy between the two records field by field, since a
    // raw block copy would misplace everything after MEN.
    st::Long APM_DATA;
    st::Str<20> RAST_NR;
    st::Long OBJEKTAS;
    st::Byte ALIM_POZ;
    st::Short STR;
    // The second member that ISK_Rec lacks. With it P_EIL moves from offset 230 to 235.
    st::Byte KRG_POZ;
    st::Byte P_EIL;
};
static_assert(sizeof(ISKM_Rec) == 236);
// The numbers match those of ISK_Keys, but each key here begins with MET and MEN. Code moved over
// from ISK has to fill in those two first.
struct ISKM_Keys {
    static constexpr int PAV_KEY = 0;
    static constexpr int TN_KEY = 1;
    static constexpr int SKAI_KEY = 2;
    static constexpr int DRK_KEY = 3;
};
struct ISKM : ISKM_Keys {
    using Rec = ISKM_Rec;
    static const st::TableDecl& decl();
};

// DEP: amounts per employee
struct DEP_Rec {
    st::Short TN;     // staff number
    st::Str<35> PVT;  // surname and name
    st::Dec<7, 2> S;
    st::Dec<7, 2> SN;
    st::Short MT;  // year
    st::Byte M;    // month
    st::Dec<7, 2> LAIK_D;
    st::Dec<7, 2> LAIK_K;
    st::Dec<7, 2> LAIKN_D;
    st::Dec<7, 2> LAIKN_K;
    st::Dec<7, 2> S_EU;
    st::Dec<7, 2> S_LT;
};
// Eight seven-byte decimals take 56 bytes, and TN, PVT, MT and M take 2+35+2+1 = 40, which gives
// 96.
static_assert(sizeof(DEP_Rec) == 96);
struct DEP_Keys {
    // Looks up by name, not by staff number. The text must therefore agree with the stored PVT,
    // apart from letter case.
    static constexpr int PAV_KEY = 0;
};
struct DEP : DEP_Keys {
    using Rec = DEP_Rec;
    static const st::TableDecl& decl();
};

}  // namespace db
