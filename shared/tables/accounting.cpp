/*
 * Builds the descriptions of the accounting tables: for each one a name, a short second name, a
 * relative path without extension, a set of attribute flags, the field list and the key list. Each
 * decl() passes these to st::buildDecl on its first call, stores the result in a function-local
 * static and returns a reference to it, so the methods share no state and can be called in any
 * order. Nothing here opens or reads a table. Key parts are strings that repeat names from the
 * same table's field list, so a renamed field has to be changed in both places. Key names such as
 * SSAD_KEY, INV_KEY and GR_KEY recur with different parts, so a key name means something only
 * together with its table.
 */
#include "tables/accounting.h"

// The table declarations keep one field a line, which clang-format would pack.
// clang-format off

namespace db {

// SSAD identifies a row, since SSAD_KEY is the one unique key here. TIP_KEY and ZIN_KEY end in
// SSAD, which gives rows with equal leading parts a definite order; GR_KEY stops at GRUPE, so rows
// sharing STIP and GRUPE tie. ZIN_KEY alone lacks K_OPT, so its flags differ from those of the
// other four keys on purpose of the declaration and should not be evened out when the list is
// edited. A_CREATE is absent from the attributes, unlike in ZUM01 below.
const st::TableDecl& SP::decl() {
    // A local static is initialised when control first reaches it, and since C++11 other threads
    // arriving at that moment wait until it is finished. Later calls skip buildDecl altogether. If
    // buildDecl throws, the static stays uninitialised and the next call tries again. Building on
    // first use also spares callers from the unspecified order in which globals of different
    // source files are initialised.
    static const st::TableDecl d = st::buildDecl(
        "SP", "SP", "..\\dat\\SP", st::Format::Dat, st::Owner::Main,
        st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 290,
        {
            ST_FIELD(SP_Rec, SSAD),
            ST_FIELD(SP_Rec, SPAV),
            ST_FIELD(SP_Rec, STIP),
            ST_FIELD(SP_Rec, SLYG),
            ST_FIELD(SP_Rec, ASSAD),
            ST_FIELD(SP_Rec, DETAL),
            ST_FIELD(SP_Rec, GRUPE),
            ST_FIELD(SP_Rec, SLYGI),
            ST_FIELD(SP_Rec, LIK_D),
            ST_FIELD(SP_Rec, LIK_K),
            ST_FIELD(SP_Rec, MET_D),
            ST_FIELD(SP_Rec, MET_K),
            ST_FIELD(SP_Rec, LAIK_D),
            ST_FIELD(SP_Rec, LAIK_K),
            ST_FIELD(SP_Rec, LAIKN_D),
            ST_FIELD(SP_Rec, LAIKN_K),
            ST_FIELD(SP_Rec, SPAV2),
            ST_FIELD(SP_Rec, LIKD_EU),
            ST_FIELD(SP_Rec, LIKK_EU),
            ST_FIELD(SP_Rec, SASK_TIP),
            ST_FIELD(SP_Rec, SUR_POZ),
            ST_FIELD(SP_Rec, RK_PRD),
            ST_FIELD(SP_Rec, SSAD_NUR),
            ST_FIELD(SP_Rec, SSAD_PRD),
            ST_FIELD(SP_Rec, SSAK_PRD),
            ST_FIELD(SP_Rec, STR_NUR),
            ST_FIELD(SP_Rec, STR_PRD),
            ST_FIELD(SP_Rec, SAF_SSAD),
            ST_FIELD(SP_Rec, TP_POZ),
        },
        {
            {"SSAD_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"SSAD"}},
            {"ASSAD_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"ASSAD"}},
            {"TIP_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"STIP", "SSAD"}},
            {"GR_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"STIP", "GRUPE"}},
            {"ZIN_KEY", st::K_DUP | st::K_NOCASE, {"GRUPE", "SLYGI", "STIP", "SSAD"}},
        });
    // The object has static storage, so the reference stays valid after the call and every caller
    // sees the same description. It is const because a change made through one reference would
    // show up for all the others.
    return d;
}

// All three keys start with DF, so each one groups rows by DF before anything else. OK has to be
// unique within one DF only: DF 1 with OK 7 and DF 2 with OK 7 can coexist, while a second DF 1
// with OK 7 clashes in OK_KEY. A search by SSAD or OP without a DF value gets no help from these
// keys, because the leading part is unknown. Changing DF on a row moves it in all three.
const st::TableDecl& ZUM01::decl() {
    // The second string, ZUM, is shorter than the table name. These short names are distinct
    // across the tables declared here, which is why MRM3 further down uses MR3: MRM already
    // belongs to MRM1.
    static const st::TableDecl d = st::buildDecl(
        "ZUM01", "ZUM", "..\\dat\\ZUM01", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 65,
        {
            ST_FIELD(ZUM01_Rec, DF),
            ST_FIELD(ZUM01_Rec, OK),
            ST_FIELD(ZUM01_Rec, OP),
            ST_FIELD(ZUM01_Rec, SSAD),
            ST_FIELD(ZUM01_Rec, SSAK),
            ST_FIELD(ZUM01_Rec, STR),
            ST_FIELD(ZUM01_Rec, RK),
            ST_FIELD(ZUM01_Rec, GO),
            ST_FIELD(ZUM01_Rec, GO1),
        },
        {
            {"OK_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"DF", "OK"}},
            {"SSAD_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"DF", "SSAD", "SSAK"}},
            {"OP_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"DF", "OP"}},
        });
    return d;
}

// KODAS identifies a row. IP_KEY, VAL_KEY, SSAD_KEY and GR_KEY are flagged as allowing duplicates
// but end in KODAS, so rows with the same IP, for example KODAS 10 and KODAS 12, still sort in a
// fixed order. IPKOD_KEY has IP_KOD as its single part and no such tie-breaker, so code walking it
// must expect several equal entries in a row. It is also the one key here without K_OPT.
const st::TableDecl& MRM1::decl() {
    // GR_KEY is built on the field GR, not on GRUPE, although this table has both and the GR_KEY
    // of SP uses GRUPE. Check the part list rather than the key name before choosing a key.
    // VAL_KEY likewise covers VAL_KOD and leaves out VAL_KOD_EU.
    static const st::TableDecl d = st::buildDecl(
        "MRM1", "MRM", "..\\dat\\mrm1", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 1285,
        {
            ST_FIELD(MRM1_Rec, IP),
            ST_FIELD(MRM1_Rec, IP2),
            ST_FIELD(MRM1_Rec, IP_KOD),
            ST_FIELD(MRM1_Rec, SSAD),
            ST_FIELD(MRM1_Rec, KODAS),
            ST_FIELD(MRM1_Rec, ADRESAS),
            ST_FIELD(MRM1_Rec, VMI),
            ST_FIELD(MRM1_Rec, TELEF),
            ST_FIELD(MRM1_Rec, INFOR),
            ST_FIELD(MRM1_Rec, INFOR_2),
            ST_FIELD(MRM1_Rec, SLIM),
            ST_FIELD(MRM1_Rec, REG_NR),
            ST_FIELD(MRM1_Rec, REG_DATA),
            ST_FIELD(MRM1_Rec, BKO),
            ST_FIELD(MRM1_Rec, ES1),
            ST_FIELD(MRM1_Rec, ES2),
            ST_FIELD(MRM1_Rec, PASTABA),
            ST_FIELD(MRM1_Rec, GRUPE),
            ST_FIELD(MRM1_Rec, VAL_KOD),
            ST_FIELD(MRM1_Rec, SALD_SUM),
            ST_FIELD(MRM1_Rec, SALD_SUV),
            ST_FIELD(MRM1_Rec, LAIK_D),
            ST_FIELD(MRM1_Rec, LAIK_DV),
            ST_FIELD(MRM1_Rec, LAIK_K),
            ST_FIELD(MRM1_Rec, LAIK_KV),
            ST_FIELD(MRM1_Rec, LAIKN_D),
            ST_FIELD(MRM1_Rec, LAIKN_DV),
            ST_FIELD(MRM1_Rec, LAIKN_K),
            ST_FIELD(MRM1_Rec, LAIKN_KV),
            ST_FIELD(MRM1_Rec, GR),
            ST_FIELD(MRM1_Rec, PROC),
            ST_FIELD(MRM1_Rec, V_N_GR),
            ST_FIELD(MRM1_Rec, APMOK),
            ST_FIELD(MRM1_Rec, APMOK_T),
            ST_FIELD(MRM1_Rec, VOD_PROC),
            ST_FIELD(MRM1_Rec, TAR_POZ),
            ST_FIELD(MRM1_Rec, TAR_MA),
            ST_FIELD(MRM1_Rec, DLSP_PROC),
            ST_FIELD(MRM1_Rec, DATA_LC),
            ST_FIELD(MRM1_Rec, EMAIL),
            ST_FIELD(MRM1_Rec, PVM_KOD),
            ST_FIELD(MRM1_Rec, PVM_TAR),
            ST_FIELD(MRM1_Rec, SAL_KOD),
            ST_FIELD(MRM1_Rec, ISK_P),
            ST_FIELD(MRM1_Rec, AUT_M),
            ST_FIELD(MRM1_Rec, AUT_V),
            ST_FIELD(MRM1_Rec, SPEC_POZ),
            ST_FIELD(MRM1_Rec, AUT_VASM),
            ST_FIELD(MRM1_Rec, SAV_K),
            ST_FIELD(MRM1_Rec, IKKIS),
            ST_FIELD(MRM1_Rec, B_ISR),
            ST_FIELD(MRM1_Rec, KL_POZ),
            ST_FIELD(MRM1_Rec, SWIFT),
            ST_FIELD(MRM1_Rec, FTXT_ID),
            ST_FIELD(MRM1_Rec, F_SUDEN),
            ST_FIELD(MRM1_Rec, SUTARTIS),
            ST_FIELD(MRM1_Rec, PAP1),
            ST_FIELD(MRM1_Rec, B_POZ),
            ST_FIELD(MRM1_Rec, MOK_PASK),
            ST_FIELD(MRM1_Rec, K_TIP),
            ST_FIELD(MRM1_Rec, S_N_S),
            ST_FIELD(MRM1_Rec, PAP2),
            ST_FIELD(MRM1_Rec, PAP3),
            ST_FIELD(MRM1_Rec, S_PR),
            ST_FIELD(MRM1_Rec, TIPAS),
            ST_FIELD(MRM1_Rec, IM_POZ),
            ST_FIELD(MRM1_Rec, PROJ),
            ST_FIELD(MRM1_Rec, STR),
            ST_FIELD(MRM1_Rec, DAL_NR),
            ST_FIELD(MRM1_Rec, DAL_TIP),
            ST_FIELD(MRM1_Rec, KORT_ANT),
            ST_FIELD(MRM1_Rec, S_MAIT),
            ST_FIELD(MRM1_Rec, S_UGD),
            ST_FIELD(MRM1_Rec, MOK_DIEN),
            ST_FIELD(MRM1_Rec, FAKSAS),
            ST_FIELD(MRM1_Rec, UZS_AK),
            ST_FIELD(MRM1_Rec, UZS_MMK),
            ST_FIELD(MRM1_Rec, UZS_POZ),
            ST_FIELD(MRM1_Rec, UZS_VK),
            ST_FIELD(MRM1_Rec, ISP_POZ),
            ST_FIELD(MRM1_Rec, SUD_DATA),
            ST_FIELD(MRM1_Rec, S_UGD1),
            ST_FIELD(MRM1_Rec, S_UGD2),
            ST_FIELD(MRM1_Rec, S_SUM_EU),
            ST_FIELD(MRM1_Rec, S_SUM_LT),
            ST_FIELD(MRM1_Rec, S_SUV_VAL),
            ST_FIELD(MRM1_Rec, VAL_KOD_EU),
            ST_FIELD(MRM1_Rec, DIENA),
            ST_FIELD(MRM1_Rec, S_MAITEU),
            ST_FIELD(MRM1_Rec, S_MAITLT),
            ST_FIELD(MRM1_Rec, S_UGDEU),
            ST_FIELD(MRM1_Rec, S_UGDLT),
            ST_FIELD(MRM1_Rec, PASS),
            ST_FIELD(MRM1_Rec, KOD_RUS),
            ST_FIELD(MRM1_Rec, KP),
            ST_FIELD(MRM1_Rec, POST_IND),
            ST_FIELD(MRM1_Rec, SASK_IP),
            ST_FIELD(MRM1_Rec, T_POZ),
            ST_FIELD(MRM1_Rec, NESP_IKI),
            ST_FIELD(MRM1_Rec, PRIM_POZ),
            ST_FIELD(MRM1_Rec, U_GMD),
            ST_FIELD(MRM1_Rec, POZ_STR),
        },
        {
            {"KODAS_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"KODAS"}},
            {"IP_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"IP", "KODAS"}},
            {"VAL_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"VAL_KOD", "IP", "KODAS"}},
            {"SSAD_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"SSAD", "IP", "KODAS"}},
            {"GR_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"GR", "IP", "KODAS"}},
            {"IPKOD_KEY", st::K_DUP | st::K_NOCASE, {"IP_KOD"}},
        });
    return d;
}

// Both keys are unique and both start with TP, so within one TP neither KODAS nor IP may repeat.
// Take a row with TP 1, KODAS 10, IP X: a row with TP 2, KODAS 10, IP X fits beside it, but TP 1,
// KODAS 11, IP X passes TP_KOD_KEY and then clashes in TP_KEY. Code that adds or renames rows has
// to be ready for either clash.
const st::TableDecl& MRM3::decl() {
    // TP_KOD_KEY carries K_PRIMARY, so of the two unique keys TP with KODAS is the one marked as
    // the row's identity. The attributes include neither A_RECLAIM nor A_OEM, unlike those of
    // MRM1, so a flag set copied from that table would not match.
    static const st::TableDecl d = st::buildDecl(
        "MRM3", "MR3", "..\\dat\\mrm3", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_THREAD, st::Instance::Thread, 227,
        {
            ST_FIELD(MRM3_Rec, TP),
            ST_FIELD(MRM3_Rec, KODAS),
            ST_FIELD(MRM3_Rec, IP),
            ST_FIELD(MRM3_Rec, ADRESAS),
            ST_FIELD(MRM3_Rec, PASTABA),
            ST_FIELD(MRM3_Rec, GRUPE),
            ST_FIELD(MRM3_Rec, IP_KOD),
            ST_FIELD(MRM3_Rec, PVM_KOD),
            ST_FIELD(MRM3_Rec, PAR),
        },
        {
            {"TP_KOD_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT | st::K_PRIMARY, {"TP", "KODAS"}},
            {"TP_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"TP", "IP"}},
        });
    return d;
}

// The single key orders rows by KODAS, then TIP, then P_DATA, then P_LAIKAS, so the rows of one
// KODAS and TIP lie next to each other and run by P_DATA, with P_LAIKAS deciding between equal
// P_DATA values. The key allows duplicates, so two rows may agree in all four parts, and nothing
// declared here tells such rows apart. SLIM_OLD and SLIM_NEW are not indexed.
const st::TableDecl& MRM_LIM::decl() {
    static const st::TableDecl d = st::buildDecl(
        "MRM_LIM", "MLM", "..\\dat\\MRM_LIM", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_THREAD, st::Instance::Thread, 57,
        {
            ST_FIELD(MRM_LIM_Rec, KODAS),
            ST_FIELD(MRM_LIM_Rec, TIP),
            ST_FIELD(MRM_LIM_Rec, P_DATA),
            ST_FIELD(MRM_LIM_Rec, P_LAIKAS),
            ST_FIELD(MRM_LIM_Rec, SLIM_OLD),
            ST_FIELD(MRM_LIM_Rec, SLIM_NEW),
            ST_FIELD(MRM_LIM_Rec, VA),
            ST_FIELD(MRM_LIM_Rec, KVA),
        },
        {
            {"KODAS_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"KODAS", "TIP", "P_DATA", "P_LAIKAS"}},
        });
    return d;
}

// The key takes in eight of the eleven fields and leaves out S_SP, S_N_S and PZP. It still allows
// duplicates, so a match on all eight parts may return more than one row. Since the parts are
// compared from left to right, fixing KODAS and TIPAS gives one contiguous run of rows, whereas
// fixing KKAS_NR without the five parts before it does not narrow the range.
const st::TableDecl& MRM_SNS::decl() {
    static const st::TableDecl d = st::buildDecl(
        "MRM_SNS", "MSN", "..\\dat\\MRM_SNS", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 47,
        {
            ST_FIELD(MRM_SNS_Rec, KODAS),
            ST_FIELD(MRM_SNS_Rec, TIPAS),
            ST_FIELD(MRM_SNS_Rec, DDATA),
            ST_FIELD(MRM_SNS_Rec, DSER),
            ST_FIELD(MRM_SNS_Rec, DDN),
            ST_FIELD(MRM_SNS_Rec, KKAS_NR),
            ST_FIELD(MRM_SNS_Rec, KDATA),
            ST_FIELD(MRM_SNS_Rec, KCEK_NR),
            ST_FIELD(MRM_SNS_Rec, S_SP),
            ST_FIELD(MRM_SNS_Rec, S_N_S),
            ST_FIELD(MRM_SNS_Rec, PZP),
        },
        {
            {"KODAS_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"KODAS", "TIPAS", "DDATA", "DSER", "DDN", "KKAS_NR", "KDATA", "KCEK_NR"}},
        });
    return d;
}

// INV_KEY does not contain the field INV, even though this table has one. It starts with DOKNR,
// DATA, SER and DN, the same four parts in the same order as the INV_KEY of A991 and ISV_DAT, and
// then adds EIL_NR, SSAD and SSAK. No key here is unique, so several rows can share one DOKNR,
// DATA, SER and DN, and a reader has to walk the whole run instead of stopping at the first match.
const st::TableDecl& CM01::decl() {
    // SSAD_KEY and SSAK_KEY mirror each other: one orders by SSAD and DATA, the other by SSAK and
    // DATA. Finding every row that holds a given value on either side therefore takes two passes,
    // one per key, and a row with the same value in both fields turns up in both passes.
    static const st::TableDecl d = st::buildDecl(
        "CM01", "CM0", "..\\dat\\cm01", st::Format::Dat, st::Owner::Main,
        st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 133,
        {
            ST_FIELD(CM01_Rec, DATA),
            ST_FIELD(CM01_Rec, DN),
            ST_FIELD(CM01_Rec, SER),
            ST_FIELD(CM01_Rec, DOKNR),
            ST_FIELD(CM01_Rec, EIL_NR),
            ST_FIELD(CM01_Rec, OK),
            ST_FIELD(CM01_Rec, SSAD),
            ST_FIELD(CM01_Rec, SSAK),
            ST_FIELD(CM01_Rec, STR),
            ST_FIELD(CM01_Rec, RK),
            ST_FIELD(CM01_Rec, G),
            ST_FIELD(CM01_Rec, SU),
            ST_FIELD(CM01_Rec, ST),
            ST_FIELD(CM01_Rec, S),
            ST_FIELD(CM01_Rec, K),
            ST_FIELD(CM01_Rec, INV),
            ST_FIELD(CM01_Rec, SP),
            ST_FIELD(CM01_Rec, TP_DEB),
            ST_FIELD(CM01_Rec, TP_KRE),
            ST_FIELD(CM01_Rec, NN_DEB),
            ST_FIELD(CM01_Rec, NN_KRE),
            ST_FIELD(CM01_Rec, VID),
            ST_FIELD(CM01_Rec, NNP_DEB),
            ST_FIELD(CM01_Rec, NNP_KRE),
            ST_FIELD(CM01_Rec, TN),
            ST_FIELD(CM01_Rec, OBJEKTAS),
            ST_FIELD(CM01_Rec, REZ1),
            ST_FIELD(CM01_Rec, REZ2),
            ST_FIELD(CM01_Rec, REZ3),
            ST_FIELD(CM01_Rec, REZ4),
            ST_FIELD(CM01_Rec, REZ5),
            ST_FIELD(CM01_Rec, REZ6),
            ST_FIELD(CM01_Rec, DATA_IVD),
            ST_FIELD(CM01_Rec, REZ7),
        },
        {
            {"INV_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"DOKNR", "DATA", "SER", "DN", "EIL_NR", "SSAD", "SSAK"}},
            {"SSAD_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"SSAD", "DATA"}},
            {"SSAK_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"SSAK", "DATA"}},
            {"STR_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"STR", "SSAD", "DATA"}},
        });
    return d;
}

// At most one row fits each combination of DOKNR, DATA, SER and DN, whereas CM01 may hold many
// rows for the same four values. The key lists its parts in a different order from the field list,
// where DN and SER come before DATA; the key order is what sorts the rows, so do not align it with
// the fields.
const st::TableDecl& A991::decl() {
    // This is the one table here declared with Instance::Process, and also the one without
    // A_THREAD. The two settings go together throughout the declarations: every Instance::Thread
    // table carries A_THREAD. Change both or neither.
    static const st::TableDecl d = st::buildDecl(
        "A991", "A91", "..\\dat\\a991", st::Format::Dat, st::Owner::Main,
        st::A_RECLAIM | st::A_OEM, st::Instance::Process, 28,
        {
            ST_FIELD(A991_Rec, DOKNR),
            ST_FIELD(A991_Rec, DN),
            ST_FIELD(A991_Rec, SER),
            ST_FIELD(A991_Rec, DATA),
            ST_FIELD(A991_Rec, VAL_KOD),
            ST_FIELD(A991_Rec, KEL_POZ),
        },
        {
            {"INV_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"DOKNR", "DATA", "SER", "DN"}},
        });
    return d;
}

// A two-field lookup table in shape: ST is unique and leads to PAV. PAV has no key, so finding a
// row by PAV means reading through the table.
const st::TableDecl& PADAL::decl() {
    static const st::TableDecl d = st::buildDecl(
        "PADAL", "PAD", "..\\dat\\padal", st::Format::Dat, st::Owner::Main,
        st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 37,
        {
            ST_FIELD(PADAL_Rec, ST),
            ST_FIELD(PADAL_Rec, PAV),
        },
        {
            {"ST_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"ST"}},
        });
    return d;
}

// The first field has the same name as the table. It is a member of ISV_DAT_Rec, so the two do not
// collide, but the string ISV_DAT in ISV_KEY means the field. That field is not part of the unique
// INV_KEY: once a row exists for a given DOKNR, DATA, SER and DN, a second row with another
// ISV_DAT value still clashes, so a new value has to replace the old one in the same row.
const st::TableDecl& ISV_DAT::decl() {
    // ISV_KEY allows duplicates and sorts the rows of one DOKNR by the ISV_DAT field. That gives
    // an order by this value, which INV_KEY cannot offer because it continues with DATA after
    // DOKNR.
    static const st::TableDecl d = st::buildDecl(
        "ISV_DAT", "ISV", "..\\dat\\isv_dat", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_THREAD, st::Instance::Thread, 35,
        {
            ST_FIELD(ISV_DAT_Rec, ISV_DAT),
            ST_FIELD(ISV_DAT_Rec, DOKNR),
            ST_FIELD(ISV_DAT_Rec, DATA),
            ST_FIELD(ISV_DAT_Rec, DN),
            ST_FIELD(ISV_DAT_Rec, SER),
            ST_FIELD(ISV_DAT_Rec, TP),
            ST_FIELD(ISV_DAT_Rec, ST),
        },
        {
            {"INV_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"DOKNR", "DATA", "SER", "DN"}},
            {"ISV_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"DOKNR", "ISV_DAT"}},
        });
    return d;
}

// INV identifies a row, and here INV_KEY really is the field INV, unlike in CM01. The other five
// keys all end in INV, so rows with equal leading parts keep a definite order even though those
// keys allow duplicates. Changing INV on a row therefore touches all six keys.
const st::TableDecl& KORTA::decl() {
    // GRAND_KEY sorts by PAV across the whole table, while G_KEY and SSAD_KEY give the same PAV
    // order inside one G or one SSAD. APP_KEY is the one key without K_OPT. The field GR has no
    // key; G_KEY is built on G.
    static const st::TableDecl d = st::buildDecl(
        "KORTA", "KOR", "..\\dat\\korta", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 897,
        {
            ST_FIELD(KORTA_Rec, G),
            ST_FIELD(KORTA_Rec, ST),
            ST_FIELD(KORTA_Rec, S),
            ST_FIELD(KORTA_Rec, SSAD),
            ST_FIELD(KORTA_Rec, INV),
            ST_FIELD(KORTA_Rec, PPK),
            ST_FIELD(KORTA_Rec, PAV),
            ST_FIELD(KORTA_Rec, PDE),
            ST_FIELD(KORTA_Rec, SKA),
            ST_FIELD(KORTA_Rec, ASASK),
            ST_FIELD(KORTA_Rec, SANP),
            ST_FIELD(KORTA_Rec, APP),
            ST_FIELD(KORTA_Rec, TCH),
            ST_FIELD(KORTA_Rec, TCH1),
            ST_FIELD(KORTA_Rec, TCH2),
            ST_FIELD(KORTA_Rec, ASA),
            ST_FIELD(KORTA_Rec, LIKVID),
            ST_FIELD(KORTA_Rec, AR),
            ST_FIELD(KORTA_Rec, NNK),
            ST_FIELD(KORTA_Rec, NEL),
            ST_FIELD(KORTA_Rec, ANV),
            ST_FIELD(KORTA_Rec, ANVK),
            ST_FIELD(KORTA_Rec, NDA),
            ST_FIELD(KORTA_Rec, NPM),
            ST_FIELD(KORTA_Rec, NPME),
            ST_FIELD(KORTA_Rec, OPM),
            ST_FIELD(KORTA_Rec, OPME),
            ST_FIELD(KORTA_Rec, VP),
            ST_FIELD(KORTA_Rec, OPK),
            ST_FIELD(KORTA_Rec, OPKM),
            ST_FIELD(KORTA_Rec, VAL_KUR),
            ST_FIELD(KORTA_Rec, PZ131),
            ST_FIELD(KORTA_Rec, ASM),
            ST_FIELD(KORTA_Rec, NURPZ),
            ST_FIELD(KORTA_Rec, NUR_DATA),
            ST_FIELD(KORTA_Rec, VN),
            ST_FIELD(KORTA_Rec, SKA2),
            ST_FIELD(KORTA_Rec, SANP2),
            ST_FIELD(KORTA_Rec, ASA2),
            ST_FIELD(KORTA_Rec, ASM2),
            ST_FIELD(KORTA_Rec, MEN_PR),
            ST_FIELD(KORTA_Rec, MEN_PAB),
            ST_FIELD(KORTA_Rec, AMR_MEN),
            ST_FIELD(KORTA_Rec, KIEKIS),
            ST_FIELD(KORTA_Rec, MV),
            ST_FIELD(KORTA_Rec, S_PERK),
            ST_FIELD(KORTA_Rec, SASK_PRK),
            ST_FIELD(KORTA_Rec, STR_PRK),
            ST_FIELD(KORTA_Rec, EKSP),
            ST_FIELD(KORTA_Rec, SPID_POZ),
            ST_FIELD(KORTA_Rec, OBJEKTAS),
            ST_FIELD(KORTA_Rec, TECH_AP),
            ST_FIELD(KORTA_Rec, SSAD_BIUD),
            ST_FIELD(KORTA_Rec, SSAK_BIUD),
            ST_FIELD(KORTA_Rec, INVEST_POZ),
            ST_FIELD(KORTA_Rec, GR),
            ST_FIELD(KORTA_Rec, TP_PAV),
            ST_FIELD(KORTA_Rec, AMR_MEN2),
            ST_FIELD(KORTA_Rec, NEL2),
            ST_FIELD(KORTA_Rec, PDE2),
            ST_FIELD(KORTA_Rec, PR_DATA),
            ST_FIELD(KORTA_Rec, TRK),
            ST_FIELD(KORTA_Rec, UNTN),
            ST_FIELD(KORTA_Rec, ST2),
            ST_FIELD(KORTA_Rec, ASA2_EU),
            ST_FIELD(KORTA_Rec, ASA2_LT),
            ST_FIELD(KORTA_Rec, ASA_EU),
            ST_FIELD(KORTA_Rec, ASA_LT),
            ST_FIELD(KORTA_Rec, ASM2_LT),
            ST_FIELD(KORTA_Rec, ASM_LT),
            ST_FIELD(KORTA_Rec, LIKVID_EU),
            ST_FIELD(KORTA_Rec, LIKVID_LT),
            ST_FIELD(KORTA_Rec, S_EU),
            ST_FIELD(KORTA_Rec, S_LT),
            ST_FIELD(KORTA_Rec, S_PERK_EU),
            ST_FIELD(KORTA_Rec, S_PERK_LT),
            ST_FIELD(KORTA_Rec, VN_EU),
            ST_FIELD(KORTA_Rec, VN_LT),
            ST_FIELD(KORTA_Rec, VP_EU),
            ST_FIELD(KORTA_Rec, VP_LT),
            ST_FIELD(KORTA_Rec, RINK_KAI),
        },
        {
            {"INV_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"INV"}},
            {"AMOR_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"SKA", "ST", "PAV", "INV"}},
            {"GRAND_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"PAV", "INV"}},
            {"G_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"G", "PAV", "INV"}},
            {"SSAD_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"SSAD", "PAV", "INV"}},
            {"APP_KEY", st::K_DUP | st::K_NOCASE, {"APP", "NEL", "ANV", "INV"}},
        });
    return d;
}

// No key is unique, so none of the ten can be relied on to return a single row. Eight of them
// start with MA; PAV_KEY and SSAD_KEY are the exceptions and serve searches where MA is not known.
// Because MA leads so many keys, changing it on a row moves the row in those eight and also in
// SSAD_KEY, where it is the last part.
const st::TableDecl& MEDKOR::decl() {
    // VK and VK2 each have two keys that differ in whether TPOZ comes after MA. With MA 1 and VK 5
    // known but TPOZ unknown, MAVK_KEY gives one contiguous run, while VK_KEY scatters the same
    // rows over the TPOZ groups. With TPOZ known, VK_KEY is the narrower choice. MAVK2_KEY and
    // VK2_KEY split the same way for VK2.
    static const st::TableDecl d = st::buildDecl(
        "MEDKOR", "MKO", "..\\dat\\medkor", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 305,
        {
            ST_FIELD(MEDKOR_Rec, SSAD),
            ST_FIELD(MEDKOR_Rec, NN),
            ST_FIELD(MEDKOR_Rec, PAV),
            ST_FIELD(MEDKOR_Rec, VK),
            ST_FIELD(MEDKOR_Rec, MV),
            ST_FIELD(MEDKOR_Rec, SPR),
            ST_FIELD(MEDKOR_Rec, SKY),
            ST_FIELD(MEDKOR_Rec, MA),
            ST_FIELD(MEDKOR_Rec, LK),
            ST_FIELD(MEDKOR_Rec, LS),
            ST_FIELD(MEDKOR_Rec, GSM),
            ST_FIELD(MEDKOR_Rec, ISM),
            ST_FIELD(MEDKOR_Rec, ISRS),
            ST_FIELD(MEDKOR_Rec, ISRK),
            ST_FIELD(MEDKOR_Rec, TPOZ),
            ST_FIELD(MEDKOR_Rec, LIMIT),
            ST_FIELD(MEDKOR_Rec, LIMIT_S),
            ST_FIELD(MEDKOR_Rec, SK),
            ST_FIELD(MEDKOR_Rec, SSAK),
            ST_FIELD(MEDKOR_Rec, ST),
            ST_FIELD(MEDKOR_Rec, STR),
            ST_FIELD(MEDKOR_Rec, VK2),
            ST_FIELD(MEDKOR_Rec, BAR_KOD),
            ST_FIELD(MEDKOR_Rec, DATA291),
            ST_FIELD(MEDKOR_Rec, UZSK),
            ST_FIELD(MEDKOR_Rec, LIMIT2),
            ST_FIELD(MEDKOR_Rec, LIMIT2_S),
            ST_FIELD(MEDKOR_Rec, PAV2),
            ST_FIELD(MEDKOR_Rec, SPV_POZ),
            ST_FIELD(MEDKOR_Rec, OBJEKTAS),
            ST_FIELD(MEDKOR_Rec, GAL_DAT),
            ST_FIELD(MEDKOR_Rec, M_GR),
            ST_FIELD(MEDKOR_Rec, LIKOD291),
            ST_FIELD(MEDKOR_Rec, PMS291),
            ST_FIELD(MEDKOR_Rec, K_ISR),
            ST_FIELD(MEDKOR_Rec, LS_EU),
            ST_FIELD(MEDKOR_Rec, LS_LT),
            ST_FIELD(MEDKOR_Rec, PMS291_LT),
        },
        {
            {"PAV_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"PAV", "VK"}},
            {"MA_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MA", "SSAD", "PAV", "VK"}},
            {"SSAD_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"SSAD", "NN", "MA"}},
            {"MAPAV_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MA", "TPOZ", "PAV", "NN", "SSAD"}},
            {"VK_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MA", "TPOZ", "VK", "PAV"}},
            {"BAR_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MA", "TPOZ", "BAR_KOD"}},
            {"MAVK_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MA", "VK", "PAV", "NN"}},
            {"GR_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MA", "TPOZ", "M_GR", "PAV", "NN"}},
            {"MAVK2_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MA", "VK2", "PAV", "NN"}},
            {"VK2_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MA", "TPOZ", "VK2", "PAV"}},
        });
    return d;
}

// NN identifies a row. PAV_KEY covers VP and VK, as the table has no field called PAV, and VK_KEY
// holds the same two parts reversed: use the first when VP is known and the second when VK is
// known. BAR_KEY allows duplicates, so a search by BAR_KOD may match several rows.
const st::TableDecl& ZM15M::decl() {
    // K_OPT is missing from BAR_KEY, VK_KEY and VK2_KEY but present on the other three, so a new
    // key needs a deliberate choice rather than a copy of its neighbour. VK3, VK4, VK5 and SSAD
    // are plain fields without a key, and searching by them means reading rows one after another.
    static const st::TableDecl d = st::buildDecl(
        "ZM15M", "ZM1", "..\\dat\\ZM15M", st::Format::Dat, st::Owner::Main,
        st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 640,
        {
            ST_FIELD(ZM15M_Rec, NN),
            ST_FIELD(ZM15M_Rec, BAR_KOD),
            ST_FIELD(ZM15M_Rec, VP),
            ST_FIELD(ZM15M_Rec, VK),
            ST_FIELD(ZM15M_Rec, MV),
            ST_FIELD(ZM15M_Rec, MV2),
            ST_FIELD(ZM15M_Rec, KOEF),
            ST_FIELD(ZM15M_Rec, KAINA),
            ST_FIELD(ZM15M_Rec, KNP),
            ST_FIELD(ZM15M_Rec, RKAINA),
            ST_FIELD(ZM15M_Rec, RKAINA2),
            ST_FIELD(ZM15M_Rec, RKAINA3),
            ST_FIELD(ZM15M_Rec, PVM),
            ST_FIELD(ZM15M_Rec, TINKA),
            ST_FIELD(ZM15M_Rec, LAIK),
            ST_FIELD(ZM15M_Rec, DOK),
            ST_FIELD(ZM15M_Rec, SVR),
            ST_FIELD(ZM15M_Rec, KNR),
            ST_FIELD(ZM15M_Rec, MV3),
            ST_FIELD(ZM15M_Rec, SK),
            ST_FIELD(ZM15M_Rec, TARA_SSAD),
            ST_FIELD(ZM15M_Rec, TARA_NN),
            ST_FIELD(ZM15M_Rec, TARA_MA),
            ST_FIELD(ZM15M_Rec, G_N_GR),
            ST_FIELD(ZM15M_Rec, TARA_AMOR),
            ST_FIELD(ZM15M_Rec, T_SAL),
            ST_FIELD(ZM15M_Rec, AKCZ),
            ST_FIELD(ZM15M_Rec, AKCZ_GR),
            ST_FIELD(ZM15M_Rec, TALPA),
            ST_FIELD(ZM15M_Rec, ALK_KON),
            ST_FIELD(ZM15M_Rec, VK2),
            ST_FIELD(ZM15M_Rec, KAL),
            ST_FIELD(ZM15M_Rec, ANG),
            ST_FIELD(ZM15M_Rec, RIE),
            ST_FIELD(ZM15M_Rec, PRO),
            ST_FIELD(ZM15M_Rec, ANT_PROC),
            ST_FIELD(ZM15M_Rec, VAL_KUR),
            ST_FIELD(ZM15M_Rec, SERTIF),
            ST_FIELD(ZM15M_Rec, SIDAT),
            ST_FIELD(ZM15M_Rec, SISDA),
            ST_FIELD(ZM15M_Rec, SGALD),
            ST_FIELD(ZM15M_Rec, PAG_DATA),
            ST_FIELD(ZM15M_Rec, ZIUR_PAG),
            ST_FIELD(ZM15M_Rec, ZIUR_GAL),
            ST_FIELD(ZM15M_Rec, VET_NR),
            ST_FIELD(ZM15M_Rec, VET_DATA),
            ST_FIELD(ZM15M_Rec, KAS_SK),
            ST_FIELD(ZM15M_Rec, VP2),
            ST_FIELD(ZM15M_Rec, SKY),
            ST_FIELD(ZM15M_Rec, MUIT_STK),
            ST_FIELD(ZM15M_Rec, GAL_DAT),
            ST_FIELD(ZM15M_Rec, PKZUB),
            ST_FIELD(ZM15M_Rec, TURIS),
            ST_FIELD(ZM15M_Rec, SVRB),
            ST_FIELD(ZM15M_Rec, IN_KODAS),
            ST_FIELD(ZM15M_Rec, PVM_PIRK),
            ST_FIELD(ZM15M_Rec, SAL_KOD),
            ST_FIELD(ZM15M_Rec, R_KAINA_F),
            ST_FIELD(ZM15M_Rec, M_GR),
            ST_FIELD(ZM15M_Rec, IMP_KOD),
            ST_FIELD(ZM15M_Rec, BAR_SP),
            ST_FIELD(ZM15M_Rec, MUIT_KOD),
            ST_FIELD(ZM15M_Rec, PAK_VNT),
            ST_FIELD(ZM15M_Rec, KAINA_MV2),
            ST_FIELD(ZM15M_Rec, A_KTGRJ),
            ST_FIELD(ZM15M_Rec, A_RIDA),
            ST_FIELD(ZM15M_Rec, A_RPD),
            ST_FIELD(ZM15M_Rec, A_SPALVA),
            ST_FIELD(ZM15M_Rec, KAINMIN_PR),
            ST_FIELD(ZM15M_Rec, VK3),
            ST_FIELD(ZM15M_Rec, VK4),
            ST_FIELD(ZM15M_Rec, VK5),
            ST_FIELD(ZM15M_Rec, SSAD),
            ST_FIELD(ZM15M_Rec, SF_SPAU),
            ST_FIELD(ZM15M_Rec, SSAD_NUR),
            ST_FIELD(ZM15M_Rec, STR_NUR),
            ST_FIELD(ZM15M_Rec, RINK_KAI),
            ST_FIELD(ZM15M_Rec, BVPZ),
            ST_FIELD(ZM15M_Rec, FIFO_OLD),
            ST_FIELD(ZM15M_Rec, PART_POZ),
        },
        {
            {"NN_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"NN"}},
            {"PAV_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"VP", "VK"}},
            {"BAR_KEY", st::K_DUP | st::K_NOCASE, {"BAR_KOD"}},
            {"VK_KEY", st::K_DUP | st::K_NOCASE, {"VK", "VP"}},
            {"GR_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"M_GR", "VP", "NN"}},
            {"VK2_KEY", st::K_DUP | st::K_NOCASE, {"VK2", "VP"}},
        });
    return d;
}

// PARTNO has to be unique only within one NN, so the same PARTNO may occur under different NN
// values. FIF_KEY reads the rows of one NN grouped by POZ and, inside each POZ, by GDATA. Rows
// that agree in all three parts tie, as PARTNO is not part of that key.
const st::TableDecl& VPARTG::decl() {
    static const st::TableDecl d = st::buildDecl(
        "VPARTG", "VPA", "..\\dat\\VPARTG", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_THREAD, st::Instance::Thread, 68,
        {
            ST_FIELD(VPARTG_Rec, NN),
            ST_FIELD(VPARTG_Rec, PARTNO),
            ST_FIELD(VPARTG_Rec, GDATA),
            ST_FIELD(VPARTG_Rec, PASTABA),
            ST_FIELD(VPARTG_Rec, MA),
            ST_FIELD(VPARTG_Rec, GAU),
            ST_FIELD(VPARTG_Rec, ISL),
            ST_FIELD(VPARTG_Rec, POZ),
        },
        {
            {"NNPART_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"NN", "PARTNO"}},
            {"FIF_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"NN", "POZ", "GDATA"}},
        });
    return d;
}

// Both keys are unique, and NN_KEY is the stricter one because it leaves out VP. Rows with TP 1,
// POZ 2, NN 5 and VP A or B differ in UNI_KEY but are equal in NN_KEY, so the second one clashes.
// In effect a TP, POZ and NN combination can occur once, whatever VP holds, and a test against
// UNI_KEY alone does not show that a new row will fit.
const st::TableDecl& KAINOS::decl() {
    // UNI_KEY is the key marked K_PRIMARY although NN_KEY is shorter. Its order, TP, then POZ,
    // then VP, suits reading everything under one TP, while NN_KEY suits reading everything for
    // one NN.
    static const st::TableDecl d = st::buildDecl(
        "KAINOS", "KAN", "..\\dat\\kainos", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 115,
        {
            ST_FIELD(KAINOS_Rec, TP),
            ST_FIELD(KAINOS_Rec, VP),
            ST_FIELD(KAINOS_Rec, NN),
            ST_FIELD(KAINOS_Rec, POZ),
            ST_FIELD(KAINOS_Rec, R_KAINA),
            ST_FIELD(KAINOS_Rec, R_KAINA2),
            ST_FIELD(KAINOS_Rec, R_KAINA3),
            ST_FIELD(KAINOS_Rec, NUOL),
            ST_FIELD(KAINOS_Rec, NUOL2),
            ST_FIELD(KAINOS_Rec, NUOL3),
            ST_FIELD(KAINOS_Rec, GPB1),
            ST_FIELD(KAINOS_Rec, GPB2),
            ST_FIELD(KAINOS_Rec, GPB3),
            ST_FIELD(KAINOS_Rec, GPR1),
            ST_FIELD(KAINOS_Rec, GPR2),
            ST_FIELD(KAINOS_Rec, GPR3),
            ST_FIELD(KAINOS_Rec, DATA_IKI),
        },
        {
            {"UNI_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT | st::K_PRIMARY, {"TP", "POZ", "VP", "NN"}},
            {"NN_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"NN", "POZ", "TP"}},
        });
    return d;
}

// One NN can have several rows, told apart by NUO, and the key returns them sorted by NUO. For NN
// 5, rows with NUO 1 and NUO 10 can coexist, but a second row with NUO 10 clashes. KOD has no key,
// so a search by it has to read through the rows.
const st::TableDecl& PAKUOTE::decl() {
    static const st::TableDecl d = st::buildDecl(
        "PAKUOTE", "PAK", "..\\dat\\pakuote", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 278,
        {
            ST_FIELD(PAKUOTE_Rec, NN),
            ST_FIELD(PAKUOTE_Rec, NUO),
            ST_FIELD(PAKUOTE_Rec, KOMENTARAS),
            ST_FIELD(PAKUOTE_Rec, KOD),
            ST_FIELD(PAKUOTE_Rec, KIEKIS),
            ST_FIELD(PAKUOTE_Rec, KOEF),
        },
        {
            {"NN_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT | st::K_PRIMARY, {"NN", "NUO"}},
        });
    return d;
}

}  // namespace db
// clang-format on
