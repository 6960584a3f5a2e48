/*
 * Describes to the storage layer how the suite's document, account and bank tables are laid out on
 * disk. Each decl() builds one st::TableDecl from a table name, prefix, file path, format, owner,
 * attribute flags, record length, field list and key list, and returns the same object on later
 * calls. The record structs and key numbers it must agree with are in tables/fleet_suite.h. Two
 * tables are aliases that derive their declaration from another table's instead of listing fields
 * again. Nothing here opens a file or holds record data; callers receive a const description.
 */
#include "tables/fleet_suite.h"

// The table declarations keep one field a line, which clang-format would pack.
// clang-format off

namespace db {

// The declaration is a function-local static: it is built on the first call, C++ guarantees that
// concurrent first calls build it only once, and the returned reference stays valid until program
// exit. Going through a function instead of a global object also lets other declarations, such as
// FPAGRAA, use it without depending on initialisation order between source files. The other decl()
// functions work the same way.
const st::TableDecl& FPAGRA::decl() {
    // The record length 541 is also asserted against sizeof(FPAGRA_Rec) in the header, so a
    // changed field means updating the struct, the assert, this number and the field list
    // together. Key parts are strings naming listed fields, so a renamed field must be renamed
    // there too. The keys stand in the order of the FPAGRA_Keys constants (INV_KEY 0, UZD_KEY 1,
    // UZSAK_KEY 2); inserting one in the middle would shift the numbers callers use. INV_KEY is
    // unique and ignores case: with equal kind, date and number, series "AB" and "ab" collide.
    static const st::TableDecl d = st::buildDecl(
        "FPAGRA", "FPA", "..\\dat\\fpagra", st::Format::Dat, st::Owner::Main,
        st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 541,
        {
            ST_FIELD(FPAGRA_Rec, DOKNR),
            ST_FIELD(FPAGRA_Rec, DN),
            ST_FIELD(FPAGRA_Rec, SER),
            ST_FIELD(FPAGRA_Rec, DN1),
            ST_FIELD(FPAGRA_Rec, G),
            ST_FIELD(FPAGRA_Rec, ST),
            ST_FIELD(FPAGRA_Rec, DATA),
            ST_FIELD(FPAGRA_Rec, UZD_POZ),
            ST_FIELD(FPAGRA_Rec, EIL_NR),
            ST_FIELD(FPAGRA_Rec, TP),
            ST_FIELD(FPAGRA_Rec, TP2),
            ST_FIELD(FPAGRA_Rec, SUB_POZ),
            ST_FIELD(FPAGRA_Rec, APM_DATA),
            ST_FIELD(FPAGRA_Rec, SASK_NE),
            ST_FIELD(FPAGRA_Rec, SASK_KOD),
            ST_FIELD(FPAGRA_Rec, SASK_DATA),
            ST_FIELD(FPAGRA_Rec, SASK_SER),
            ST_FIELD(FPAGRA_Rec, VAL_KOD),
            ST_FIELD(FPAGRA_Rec, VAL_KUR),
            ST_FIELD(FPAGRA_Rec, TPPVM),
            ST_FIELD(FPAGRA_Rec, MUIT),
            ST_FIELD(FPAGRA_Rec, TIPAS),
            ST_FIELD(FPAGRA_Rec, R_NR),
            ST_FIELD(FPAGRA_Rec, EKSP),
            ST_FIELD(FPAGRA_Rec, IG_NR),
            ST_FIELD(FPAGRA_Rec, KOMPL),
            ST_FIELD(FPAGRA_Rec, S_PSK),
            ST_FIELD(FPAGRA_Rec, A_DATA),
            ST_FIELD(FPAGRA_Rec, K_TIP),
            ST_FIELD(FPAGRA_Rec, A_TIP),
            ST_FIELD(FPAGRA_Rec, DN2),
            ST_FIELD(FPAGRA_Rec, ISV_DATA),
            ST_FIELD(FPAGRA_Rec, PND_POZ),
            ST_FIELD(FPAGRA_Rec, MUIT_TK),
            ST_FIELD(FPAGRA_Rec, TP3),
            ST_FIELD(FPAGRA_Rec, SER_VAZ),
            ST_FIELD(FPAGRA_Rec, VAZT_SER),
            ST_FIELD(FPAGRA_Rec, VAZT_NR),
            ST_FIELD(FPAGRA_Rec, DN2_KAS),
            ST_FIELD(FPAGRA_Rec, PAK_P),
            ST_FIELD(FPAGRA_Rec, ISK_P),
            ST_FIELD(FPAGRA_Rec, VEZ_KOD),
            ST_FIELD(FPAGRA_Rec, AUT_M),
            ST_FIELD(FPAGRA_Rec, AUT_V),
            ST_FIELD(FPAGRA_Rec, UP),
            ST_FIELD(FPAGRA_Rec, AUT_VASM),
            ST_FIELD(FPAGRA_Rec, DKOR_POZ),
            ST_FIELD(FPAGRA_Rec, MA_TECH),
            ST_FIELD(FPAGRA_Rec, OBJEKTAS),
            ST_FIELD(FPAGRA_Rec, F10_SER),
            ST_FIELD(FPAGRA_Rec, F10_NR),
            ST_FIELD(FPAGRA_Rec, SP_POZ),
            ST_FIELD(FPAGRA_Rec, FIL_POZ),
            ST_FIELD(FPAGRA_Rec, VID),
            ST_FIELD(FPAGRA_Rec, SN_DAT),
            ST_FIELD(FPAGRA_Rec, MARZAPOZ),
            ST_FIELD(FPAGRA_Rec, PRSKPVMT),
            ST_FIELD(FPAGRA_Rec, KEL_POZ),
            ST_FIELD(FPAGRA_Rec, S_PSK_LT),
            ST_FIELD(FPAGRA_Rec, DOK_SUM),
            ST_FIELD(FPAGRA_Rec, K_AP_NR),
            ST_FIELD(FPAGRA_Rec, SUK_DATA),
            ST_FIELD(FPAGRA_Rec, SUK_LAIK),
            ST_FIELD(FPAGRA_Rec, PIRK_KOD),
            ST_FIELD(FPAGRA_Rec, ATI_POZ),
            ST_FIELD(FPAGRA_Rec, AVAN),
            ST_FIELD(FPAGRA_Rec, AVAN_TN),
            ST_FIELD(FPAGRA_Rec, VODU_SUM),
            ST_FIELD(FPAGRA_Rec, VADYB),
            ST_FIELD(FPAGRA_Rec, TARA),
            ST_FIELD(FPAGRA_Rec, UZSAK),
            ST_FIELD(FPAGRA_Rec, FPA_POZ),
        },
        {
            {"INV_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"DOKNR", "DATA", "SER", "DN"}},
            {"UZD_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"UZD_POZ", "DOKNR", "APM_DATA", "SER", "DN"}},
            {"UZSAK_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"UZSAK"}},
        });
    return d;
}

// FPAGRA::decl() runs inside this initialiser, so the base declaration is complete before the
// alias is made from it, and it is destroyed after the alias at exit.
const st::TableDecl& FPAGRAA::decl() {
    // Only the name and the prefix FAL are given here; a field or key added to FPAGRA needs no
    // second edit. Both classes inherit FPAGRA_Keys and share FPAGRA_Rec, so key numbers and
    // record layout are interchangeable between the two views.
    static const st::TableDecl d = st::aliasDecl(FPAGRA::decl(), "FPAGRAA", "FAL");
    return d;
}

// INV_KEY begins with the same four fields, in the same order, as FPAGRA's INV_KEY: DOKNR, DATA,
// SER, DN. The values of one header therefore form a key prefix under which all its lines lie
// together, ordered by EIL_NR and then GAMYBA. Reordering either key would break that
// correspondence.
const st::TableDecl& F18B::decl() {
    // INV_KEY allows duplicates here, so two lines with the same document, line number and GAMYBA
    // are not rejected by the key. ATA_KEY is the one key of this table without K_OPT. It groups
    // lines by kind, UZD_POZ, GAMYBA and UZ_KA_MOK before item and date, so the lines of one item
    // within such a group are read in date order. As with FPAGRA, A_CREATE is not among the flags,
    // while most tables further down carry it.
    static const st::TableDecl d = st::buildDecl(
        "F18B", "B18", "..\\dat\\f18B", st::Format::Dat, st::Owner::Main,
        st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 416,
        {
            ST_FIELD(F18B_Rec, DN),
            ST_FIELD(F18B_Rec, SER),
            ST_FIELD(F18B_Rec, DOKNR),
            ST_FIELD(F18B_Rec, DATA),
            ST_FIELD(F18B_Rec, UZ_KA_MOK),
            ST_FIELD(F18B_Rec, KIEKIS),
            ST_FIELD(F18B_Rec, MV),
            ST_FIELD(F18B_Rec, KIEKIS2),
            ST_FIELD(F18B_Rec, KOMP_K),
            ST_FIELD(F18B_Rec, KAINA_P),
            ST_FIELD(F18B_Rec, KAINA_PR),
            ST_FIELD(F18B_Rec, KAINA_ZM1),
            ST_FIELD(F18B_Rec, AKCZ_DYD),
            ST_FIELD(F18B_Rec, AKCZ_SUM),
            ST_FIELD(F18B_Rec, SUMA0),
            ST_FIELD(F18B_Rec, SUMA),
            ST_FIELD(F18B_Rec, S_NUOL),
            ST_FIELD(F18B_Rec, NLD_PROC),
            ST_FIELD(F18B_Rec, SP),
            ST_FIELD(F18B_Rec, EIL_NR),
            ST_FIELD(F18B_Rec, KMB_EIL_NR),
            ST_FIELD(F18B_Rec, OK),
            ST_FIELD(F18B_Rec, OK2),
            ST_FIELD(F18B_Rec, NN),
            ST_FIELD(F18B_Rec, TAR_PROC),
            ST_FIELD(F18B_Rec, G),
            ST_FIELD(F18B_Rec, UZD_POZ),
            ST_FIELD(F18B_Rec, APM_DATA),
            ST_FIELD(F18B_Rec, GAMYBA),
            ST_FIELD(F18B_Rec, SPEC),
            ST_FIELD(F18B_Rec, SSAD),
            ST_FIELD(F18B_Rec, SSAK),
            ST_FIELD(F18B_Rec, STR),
            ST_FIELD(F18B_Rec, RK),
            ST_FIELD(F18B_Rec, SSAD2),
            ST_FIELD(F18B_Rec, SSAK2),
            ST_FIELD(F18B_Rec, STR2),
            ST_FIELD(F18B_Rec, RK2),
            ST_FIELD(F18B_Rec, TN),
            ST_FIELD(F18B_Rec, FIFO_POZ),
            ST_FIELD(F18B_Rec, MV3),
            ST_FIELD(F18B_Rec, SVR),
            ST_FIELD(F18B_Rec, VT_SK),
            ST_FIELD(F18B_Rec, SSK),
            ST_FIELD(F18B_Rec, STR3),
            ST_FIELD(F18B_Rec, ST),
            ST_FIELD(F18B_Rec, INV),
            ST_FIELD(F18B_Rec, TP),
            ST_FIELD(F18B_Rec, SSAD3),
            ST_FIELD(F18B_Rec, SSAK3),
            ST_FIELD(F18B_Rec, STR33),
            ST_FIELD(F18B_Rec, RK33),
            ST_FIELD(F18B_Rec, VAL_KUR),
            ST_FIELD(F18B_Rec, VAL_KOD),
            ST_FIELD(F18B_Rec, PVM_TIP),
            ST_FIELD(F18B_Rec, SF_SER),
            ST_FIELD(F18B_Rec, SF_NR),
            ST_FIELD(F18B_Rec, SF_DATA),
            ST_FIELD(F18B_Rec, KOM_K),
            ST_FIELD(F18B_Rec, KOM_S),
            ST_FIELD(F18B_Rec, GAM_NN),
            ST_FIELD(F18B_Rec, GAM_SSAD),
            ST_FIELD(F18B_Rec, GAM_MA),
            ST_FIELD(F18B_Rec, SSAD4),
            ST_FIELD(F18B_Rec, SSAK4),
            ST_FIELD(F18B_Rec, STR44),
            ST_FIELD(F18B_Rec, RK44),
            ST_FIELD(F18B_Rec, KOM_NLD),
            ST_FIELD(F18B_Rec, ANT_K),
            ST_FIELD(F18B_Rec, ANT_S),
            ST_FIELD(F18B_Rec, KAINA_T),
            ST_FIELD(F18B_Rec, DATA291),
            ST_FIELD(F18B_Rec, ATSEK_KOD),
            ST_FIELD(F18B_Rec, ANT_PROC),
            ST_FIELD(F18B_Rec, DKOR_POZ),
            ST_FIELD(F18B_Rec, PLOTAS),
            ST_FIELD(F18B_Rec, SKY),
            ST_FIELD(F18B_Rec, VID),
            ST_FIELD(F18B_Rec, OBJEKTAS),
            ST_FIELD(F18B_Rec, SVRB),
            ST_FIELD(F18B_Rec, MUIT_S),
            ST_FIELD(F18B_Rec, MUIT_TP),
            ST_FIELD(F18B_Rec, SPEC_NLD),
            ST_FIELD(F18B_Rec, UZSAK),
            ST_FIELD(F18B_Rec, SAF_PVM),
            ST_FIELD(F18B_Rec, ATSEK_GAM),
            ST_FIELD(F18B_Rec, PADEKLAI),
        },
        {
            {"INV_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"DOKNR", "DATA", "SER", "DN", "EIL_NR", "GAMYBA"}},
            {"ATA_KEY", st::K_DUP | st::K_NOCASE, {"DOKNR", "UZD_POZ", "GAMYBA", "UZ_KA_MOK", "NN", "DATA"}},
            {"UZSAK_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"UZSAK"}},
        });
    return d;
}

// Two of the keys share the prefix MA, SSAD, NN, that is employee, account and item, and differ in
// what follows. SSAD_KEY continues by document date, series and number; FIFO_KEY separates the
// records by POZ first and then runs from the oldest date to the newest.
const st::TableDecl& MEDDOK::decl() {
    // REC_ID ends FIFO_KEY to settle the order within one day: with equal leading fields, date 100
    // with REC_ID 9 comes before date 102 with REC_ID 4, while two records of date 100 with REC_ID
    // 4 and 9 are read as 4, then 9. REC_ID_KEY is declared K_DUP, so the key itself does not keep
    // REC_ID unique.
    static const st::TableDecl d = st::buildDecl(
        "MEDDOK", "MDO", "..\\DAT\\meddok", st::Format::Dat, st::Owner::Main,
        st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 139,
        {
            ST_FIELD(MEDDOK_Rec, SSAD),
            ST_FIELD(MEDDOK_Rec, NN),
            ST_FIELD(MEDDOK_Rec, MA),
            ST_FIELD(MEDDOK_Rec, DATA),
            ST_FIELD(MEDDOK_Rec, DN),
            ST_FIELD(MEDDOK_Rec, SER),
            ST_FIELD(MEDDOK_Rec, OP),
            ST_FIELD(MEDDOK_Rec, SSAK),
            ST_FIELD(MEDDOK_Rec, S),
            ST_FIELD(MEDDOK_Rec, K),
            ST_FIELD(MEDDOK_Rec, PI),
            ST_FIELD(MEDDOK_Rec, APM_DATA),
            ST_FIELD(MEDDOK_Rec, POZ),
            ST_FIELD(MEDDOK_Rec, S1),
            ST_FIELD(MEDDOK_Rec, K1),
            ST_FIELD(MEDDOK_Rec, DOKNR),
            ST_FIELD(MEDDOK_Rec, EIL_NR),
            ST_FIELD(MEDDOK_Rec, REC_ID),
            ST_FIELD(MEDDOK_Rec, SAL_POZ),
            ST_FIELD(MEDDOK_Rec, S1_EU),
            ST_FIELD(MEDDOK_Rec, S_EU),
            ST_FIELD(MEDDOK_Rec, ATSEK_KOD),
            ST_FIELD(MEDDOK_Rec, GDATA),
        },
        {
            {"SSAD_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MA", "SSAD", "NN", "DATA", "SER", "DN"}},
            {"FIFO_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MA", "SSAD", "NN", "POZ", "DATA", "REC_ID"}},
            {"REC_ID_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"REC_ID"}},
        });
    return d;
}

// Both keys start with the partner code, so one partner's documents can be read as a single range.
// MRM_KEY then orders them by payment date and document date; SUR_KEY first splits them by POZ and
// PI1, so documents in the same state of those two fields lie together in date order.
const st::TableDecl& MRM_DOK::decl() {
    // A_CREATE is set here, unlike for FPAGRA, F18B and MEDDOK. Both keys end with DATA, SER, DN,
    // DOKNR in that order, with the kind last, whereas FPAGRA and F18B put the kind first in
    // INV_KEY; a range set up for one table cannot be carried over to the other field by field.
    static const st::TableDecl d = st::buildDecl(
        "MRM_DOK", "MRD", "..\\dat\\MRM_DOK", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 140,
        {
            ST_FIELD(MRM_DOK_Rec, MRM_KOD),
            ST_FIELD(MRM_DOK_Rec, VAL_KOD),
            ST_FIELD(MRM_DOK_Rec, DOKNR),
            ST_FIELD(MRM_DOK_Rec, DN),
            ST_FIELD(MRM_DOK_Rec, SER),
            ST_FIELD(MRM_DOK_Rec, DATA),
            ST_FIELD(MRM_DOK_Rec, APM_DATA),
            ST_FIELD(MRM_DOK_Rec, S),
            ST_FIELD(MRM_DOK_Rec, SB),
            ST_FIELD(MRM_DOK_Rec, PI),
            ST_FIELD(MRM_DOK_Rec, S1),
            ST_FIELD(MRM_DOK_Rec, PI1),
            ST_FIELD(MRM_DOK_Rec, POZ),
            ST_FIELD(MRM_DOK_Rec, A_DATA),
            ST_FIELD(MRM_DOK_Rec, F10_NR),
            ST_FIELD(MRM_DOK_Rec, F10_SER),
            ST_FIELD(MRM_DOK_Rec, MA),
            ST_FIELD(MRM_DOK_Rec, OBJEKTAS),
            ST_FIELD(MRM_DOK_Rec, ST),
            ST_FIELD(MRM_DOK_Rec, S_MAIT),
            ST_FIELD(MRM_DOK_Rec, S_MAIT_AP),
            ST_FIELD(MRM_DOK_Rec, S_UGD),
            ST_FIELD(MRM_DOK_Rec, S_UGD_AP),
            ST_FIELD(MRM_DOK_Rec, ISP_DAT),
            ST_FIELD(MRM_DOK_Rec, ISP_POZ),
            ST_FIELD(MRM_DOK_Rec, S_EU),
            ST_FIELD(MRM_DOK_Rec, S1_EU),
            ST_FIELD(MRM_DOK_Rec, S_KOREKC),
        },
        {
            {"MRM_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MRM_KOD", "APM_DATA", "DATA", "SER", "DN", "DOKNR"}},
            {"SUR_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MRM_KOD", "POZ", "PI1", "DATA", "SER", "DN", "DOKNR"}},
        });
    return d;
}

// A row holds two document identities, the second in the fields ending in 1. SUR0_KEY looks a link
// up by the first document and SUR1_KEY by the second, so finding every link of a document whose
// side is unknown takes a search through both keys.
const st::TableDecl& SURIS::decl() {
    // Both document keys allow duplicates, so one document can take part in several links: a
    // document of 100 may be linked to one of 60 and another of 40 through two rows. APM_DATA and
    // APM_DAT1 are stored but are not key parts. This is the only table here declared with
    // Owner::None; the others that are built directly use Owner::Main.
    static const st::TableDecl d = st::buildDecl(
        "SURIS", "SUR", "..\\dat\\SURIS", st::Format::Dat, st::Owner::None,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 90,
        {
            ST_FIELD(SURIS_Rec, MRM_KOD),
            ST_FIELD(SURIS_Rec, APM_DATA),
            ST_FIELD(SURIS_Rec, DATA),
            ST_FIELD(SURIS_Rec, DN),
            ST_FIELD(SURIS_Rec, SER),
            ST_FIELD(SURIS_Rec, DOKNR),
            ST_FIELD(SURIS_Rec, APM_DAT1),
            ST_FIELD(SURIS_Rec, DATA1),
            ST_FIELD(SURIS_Rec, DN1),
            ST_FIELD(SURIS_Rec, SER1),
            ST_FIELD(SURIS_Rec, DOKNR1),
            ST_FIELD(SURIS_Rec, S),
            ST_FIELD(SURIS_Rec, SUR_DATA),
            ST_FIELD(SURIS_Rec, S_EU),
            ST_FIELD(SURIS_Rec, S_LT),
        },
        {
            {"SUR0_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MRM_KOD", "DATA", "SER", "DN", "DOKNR"}},
            {"SUR1_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MRM_KOD", "DATA1", "SER1", "DN1", "DOKNR1"}},
            {"DATA_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"SUR_DATA"}},
        });
    return d;
}

// The unique key MT, M, SSAD permits one row per account and month, so a further turnover for the
// same month has to go into the existing row. Year before month keeps the order chronological:
// 2004/12 comes before 2005/1.
const st::TableDecl& SP_APY::decl() {
    // The record length is the plain sum of the field sizes, without padding: 2 for MT, 1 for M, 9
    // for SSAD and 8 for each of the two amounts give 28.
    static const st::TableDecl d = st::buildDecl(
        "SP_APY", "SPY", "..\\dat\\SP_APY", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 28,
        {
            ST_FIELD(SP_APY_Rec, MT),
            ST_FIELD(SP_APY_Rec, M),
            ST_FIELD(SP_APY_Rec, SSAD),
            ST_FIELD(SP_APY_Rec, LAIK_D),
            ST_FIELD(SP_APY_Rec, LAIK_K),
        },
        {
            {"SSAD_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"MT", "M", "SSAD"}},
        });
    return d;
}

// The two keys hold the same three fields in different order: ST_KEY gathers the accounts and cost
// items of one department, SSAD_KEY the cost items and departments of one account. Both allow
// duplicates, so code that expects one row per combination must look for it before adding.
const st::TableDecl& ISL::decl() {
    // The length is 9 + 2 + 2 for the identifying fields plus ten amounts of 8 bytes, 93 in all.
    static const st::TableDecl d = st::buildDecl(
        "ISL", "ISL", "..\\dat\\isl", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 93,
        {
            ST_FIELD(ISL_Rec, SSAD),
            ST_FIELD(ISL_Rec, ST),
            ST_FIELD(ISL_Rec, ISL),
            ST_FIELD(ISL_Rec, LIK_MD),
            ST_FIELD(ISL_Rec, LIK_MK),
            ST_FIELD(ISL_Rec, LIK_D),
            ST_FIELD(ISL_Rec, LIK_K),
            ST_FIELD(ISL_Rec, MET_D),
            ST_FIELD(ISL_Rec, MET_K),
            ST_FIELD(ISL_Rec, LAIK_D),
            ST_FIELD(ISL_Rec, LAIK_K),
            ST_FIELD(ISL_Rec, LAIKN_D),
            ST_FIELD(ISL_Rec, LAIKN_K),
        },
        {
            {"ST_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"ST", "SSAD", "ISL"}},
            {"SSAD_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"SSAD", "ISL", "ST"}},
        });
    return d;
}

// Mirrors ISL with the object code in place of the department. The key numbers correspond too: key
// 0 leads with the object as ISL's leads with the department, and key 1 leads with the account in
// both.
const st::TableDecl& ISL2::decl() {
    // OBJEKTAS is a 4-byte Long where ISL has a 2-byte ST, which makes the record 95 bytes instead
    // of 93. It also shifts every later field by two bytes, so the two record types cannot stand
    // in for each other.
    static const st::TableDecl d = st::buildDecl(
        "ISL2", "IS2", "..\\dat\\isl2", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 95,
        {
            ST_FIELD(ISL2_Rec, SSAD),
            ST_FIELD(ISL2_Rec, OBJEKTAS),
            ST_FIELD(ISL2_Rec, ISL),
            ST_FIELD(ISL2_Rec, LIK_MD),
            ST_FIELD(ISL2_Rec, LIK_MK),
            ST_FIELD(ISL2_Rec, LIK_D),
            ST_FIELD(ISL2_Rec, LIK_K),
            ST_FIELD(ISL2_Rec, MET_D),
            ST_FIELD(ISL2_Rec, MET_K),
            ST_FIELD(ISL2_Rec, LAIK_D),
            ST_FIELD(ISL2_Rec, LAIK_K),
            ST_FIELD(ISL2_Rec, LAIKN_D),
            ST_FIELD(ISL2_Rec, LAIKN_K),
        },
        {
            {"OBJEKTAS_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"OBJEKTAS", "SSAD", "ISL"}},
            {"SSAD_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"SSAD", "ISL", "OBJEKTAS"}},
        });
    return d;
}

// KODAS_KEY keeps bank codes unique. BP_KEY sorts by UAB and BMP and ends with BKO, so rows with
// equal texts still come in a definite order; despite its name, the field BP is not part of it.
const st::TableDecl& BANKAS::decl() {
    static const st::TableDecl d = st::buildDecl(
        "BANKAS", "BAN", "..\\dat\\bankas", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 143,
        {
            ST_FIELD(BANKAS_Rec, BKO),
            ST_FIELD(BANKAS_Rec, UAB),
            ST_FIELD(BANKAS_Rec, BMP),
            ST_FIELD(BANKAS_Rec, BP),
            ST_FIELD(BANKAS_Rec, PROC),
            ST_FIELD(BANKAS_Rec, BKO1),
            ST_FIELD(BANKAS_Rec, ES1),
            ST_FIELD(BANKAS_Rec, ES2),
            ST_FIELD(BANKAS_Rec, SWIFT),
        },
        {
            {"KODAS_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"BKO"}},
            {"BP_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"UAB", "BMP", "BKO"}},
        });
    return d;
}

// The rate alone is the primary key. Two rows with the same PVM but a different PVM_TIP therefore
// cannot coexist, and a lookup by rate finds at most one row.
const st::TableDecl& PTRIF::decl() {
    // The lengths 3 + 1 + 4 + 4 + 50 make 62. PVM_KEY is K_PRIMARY without K_OPT, unlike the
    // primary key of FAKTXT.
    static const st::TableDecl d = st::buildDecl(
        "PTRIF", "PTR", "..\\dat\\ptrif", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 62,
        {
            ST_FIELD(PTRIF_Rec, PVM),
            ST_FIELD(PTRIF_Rec, PVM_TIP),
            ST_FIELD(PTRIF_Rec, PVMA),
            ST_FIELD(PTRIF_Rec, GD),
            ST_FIELD(PTRIF_Rec, KOMENTARAS),
        },
        {
            {"PVM_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_PRIMARY, {"PVM"}},
        });
    return d;
}

// The text is declared in the separate last argument as TXT with size 1000, not as a field of
// FAKTXT_Rec, so the fixed record consists of the id alone and its length is 1.
const st::TableDecl& FAKTXT::decl() {
    // The only table here in Format::Tps, although its path ends in .dat; the format comes from
    // this argument and must not be inferred from the extension. A_RECLAIM and A_OEM, set for the
    // Dat tables, are absent. ID is a single byte under a unique key, so the table can hold at
    // most 256 rows.
    static const st::TableDecl d = st::buildDecl(
        "FAKTXT", "FAKA", "..\\dat\\faktxt.dat", st::Format::Tps, st::Owner::Main,
        st::A_CREATE | st::A_THREAD, st::Instance::Thread, 1,
        {
            ST_FIELD(FAKTXT_Rec, ID),
        },
        {
            {"ID_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT | st::K_PRIMARY, {"ID"}},
        },
        {{"TXT", false, 1000}});
    return d;
}

// Follows the pattern of FPAGRAA: the base declaration is obtained by call, so it exists before
// the alias is derived from it.
const st::TableDecl& MRM1A::decl() {
    // Fields and keys come from MRM1, and the class inherits MRM1_Keys and uses MRM1_Rec, so a
    // layout change belongs in MRM1 and not here.
    static const st::TableDecl d = st::aliasDecl(MRM1::decl(), "MRM1A", "MRA");
    return d;
}

}  // namespace db
// clang-format on
