/*
 * Describes the payroll tables to the storage layer through one decl() method for each table. A
 * method builds its TableDecl on the first call and returns a reference to that same object
 * afterwards, so the tables share no state. Each declaration joins a data file path, access and
 * instance flags, a record size, a field list and a key list. These must agree with the header:
 * fields stand in the member order of the record struct, and keys stand in the order of their
 * numeric constants. A layout change therefore has to be made on both sides together.
 */
#include "tables/payroll.h"

// The table declarations keep one field a line, which clang-format would pack.
// clang-format off

namespace db {

// Keys are told apart by position. MU_KEY is the third entry below and has number 2 in DUT01_Keys.
// A key inserted in the middle would shift the later ones, and code holding an old constant would
// then name a different sort order, so the two lists have to be edited as a pair. SSAD_KEY is the
// one key of this table declared without K_OPT.
const st::TableDecl& DUT01::decl() {
    // C++ runs this initialiser once, on the first call, and threads arriving at the same moment
    // wait for it to finish. The literal 145 repeats sizeof(DUT01_Rec). The assertion in the
    // header checks the struct and not this number, so a new or resized field means changing both.
    static const st::TableDecl d = st::buildDecl(
        "DUT01", "DUT", "..\\dat\\dut01", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 145,
        {
            ST_FIELD(DUT01_Rec, TN),
            ST_FIELD(DUT01_Rec, KKL),
            ST_FIELD(DUT01_Rec, DATA),
            ST_FIELD(DUT01_Rec, DF),
            ST_FIELD(DUT01_Rec, DN),
            ST_FIELD(DUT01_Rec, ST),
            ST_FIELD(DUT01_Rec, DRK),
            ST_FIELD(DUT01_Rec, SSAD),
            ST_FIELD(DUT01_Rec, AD),
            ST_FIELD(DUT01_Rec, AV),
            ST_FIELD(DUT01_Rec, S),
            ST_FIELD(DUT01_Rec, MTU),
            ST_FIELD(DUT01_Rec, MU),
            ST_FIELD(DUT01_Rec, SP),
            ST_FIELD(DUT01_Rec, ISK_PZ),
            ST_FIELD(DUT01_Rec, BNR),
            ST_FIELD(DUT01_Rec, RK),
            ST_FIELD(DUT01_Rec, SODR_POZ),
            ST_FIELD(DUT01_Rec, PROC),
            ST_FIELD(DUT01_Rec, ISM_POZ),
            ST_FIELD(DUT01_Rec, OBJEKTAS),
            ST_FIELD(DUT01_Rec, VPR),
            ST_FIELD(DUT01_Rec, VPM),
            ST_FIELD(DUT01_Rec, ETATO_NR),
            ST_FIELD(DUT01_Rec, VID),
            ST_FIELD(DUT01_Rec, PAJ_D),
            ST_FIELD(DUT01_Rec, PAJ_POZ),
            ST_FIELD(DUT01_Rec, SER),
            ST_FIELD(DUT01_Rec, DOKNR),
            ST_FIELD(DUT01_Rec, INDIMPOZ),
            ST_FIELD(DUT01_Rec, PAJNM_IR),
            ST_FIELD(DUT01_Rec, PROC_SDR),
            ST_FIELD(DUT01_Rec, TP),
            ST_FIELD(DUT01_Rec, STR),
            ST_FIELD(DUT01_Rec, EIL_NR),
            ST_FIELD(DUT01_Rec, VISK),
            ST_FIELD(DUT01_Rec, KMP_POZ),
            ST_FIELD(DUT01_Rec, KMP_SSAD),
            ST_FIELD(DUT01_Rec, D_V),
            ST_FIELD(DUT01_Rec, VPR_A),
            ST_FIELD(DUT01_Rec, VPR_B),
            ST_FIELD(DUT01_Rec, VPR_C),
        },
        {
            {"TN_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"TN", "DATA", "DRK"}},
            {"GRAND_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"TN", "DF", "DN", "DATA", "ST", "MTU", "MU", "DRK", "SSAD", "SER", "BNR", "PROC"}},
            {"MU_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"TN", "MTU", "MU", "DRK"}},
            {"DRK_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"DRK", "DATA"}},
            {"SSAD_KEY", st::K_DUP | st::K_NOCASE, {"SSAD", "DATA"}},
        });
    // The object lives until static destruction at program exit, and repeated calls give the same
    // address. Callers can keep the reference or compare it to recognise the table.
    return d;
}

// The single key starts with DF, then MT and M, so a month can be walked as one run only when DF
// is fixed first. NR comes last, which means that a document number alone does not select a
// contiguous range. K_DUP lets several lines share all six values, so a match on the full key may
// still be one of many.
const st::TableDecl& F74B::decl() {
    // A_THREAD is absent and the instance is Process. In these declarations the flag and
    // Instance::Thread appear together or not at all, so a change to one belongs with a change to
    // the other. A_CREATE is absent too, unlike in DUT01.
    static const st::TableDecl d = st::buildDecl(
        "F74B", "B74", "..\\dat\\f74b", st::Format::Dat, st::Owner::Main,
        st::A_RECLAIM | st::A_OEM, st::Instance::Process, 185,
        {
            ST_FIELD(F74B_Rec, DF),
            ST_FIELD(F74B_Rec, MT),
            ST_FIELD(F74B_Rec, M),
            ST_FIELD(F74B_Rec, D),
            ST_FIELD(F74B_Rec, TN),
            ST_FIELD(F74B_Rec, NR),
            ST_FIELD(F74B_Rec, S),
            ST_FIELD(F74B_Rec, DRK),
            ST_FIELD(F74B_Rec, TAIP_NE),
            ST_FIELD(F74B_Rec, MU1),
            ST_FIELD(F74B_Rec, D1),
            ST_FIELD(F74B_Rec, MU2),
            ST_FIELD(F74B_Rec, D2),
            ST_FIELD(F74B_Rec, MU3),
            ST_FIELD(F74B_Rec, D3),
            ST_FIELD(F74B_Rec, MU4),
            ST_FIELD(F74B_Rec, D4),
            ST_FIELD(F74B_Rec, MU5),
            ST_FIELD(F74B_Rec, D5),
            ST_FIELD(F74B_Rec, SKSP),
            ST_FIELD(F74B_Rec, KAD),
            ST_FIELD(F74B_Rec, NAM),
            ST_FIELD(F74B_Rec, SSAD),
            ST_FIELD(F74B_Rec, SSAP),
            ST_FIELD(F74B_Rec, P_KOF),
            ST_FIELD(F74B_Rec, VDAKD),
            ST_FIELD(F74B_Rec, IKF),
            ST_FIELD(F74B_Rec, PR_MU),
            ST_FIELD(F74B_Rec, ST),
            ST_FIELD(F74B_Rec, BNR),
            ST_FIELD(F74B_Rec, MRM_KOD),
            ST_FIELD(F74B_Rec, PR_MT),
            ST_FIELD(F74B_Rec, SK_POZ),
            ST_FIELD(F74B_Rec, AV1),
            ST_FIELD(F74B_Rec, AV2),
            ST_FIELD(F74B_Rec, AV3),
            ST_FIELD(F74B_Rec, AV4),
            ST_FIELD(F74B_Rec, AV5),
            ST_FIELD(F74B_Rec, AT_DN),
            ST_FIELD(F74B_Rec, PROC),
            ST_FIELD(F74B_Rec, ISM_POZ),
            ST_FIELD(F74B_Rec, OBJEKTAS),
            ST_FIELD(F74B_Rec, ETATO_NR),
            ST_FIELD(F74B_Rec, NADS),
            ST_FIELD(F74B_Rec, PAJ_D),
            ST_FIELD(F74B_Rec, PAJ_POZ),
            ST_FIELD(F74B_Rec, SER),
            ST_FIELD(F74B_Rec, PROC_SDR),
            ST_FIELD(F74B_Rec, MTU),
            ST_FIELD(F74B_Rec, EIL_NR),
            ST_FIELD(F74B_Rec, ATOST_POZ),
            ST_FIELD(F74B_Rec, KOM_DAT),
            ST_FIELD(F74B_Rec, KOM_NR),
            ST_FIELD(F74B_Rec, APB),
            ST_FIELD(F74B_Rec, APR),
            ST_FIELD(F74B_Rec, ISAK_DATA),
            ST_FIELD(F74B_Rec, ISAK_NR),
            ST_FIELD(F74B_Rec, ISAK_SER),
        },
        {
            {"INV_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"DF", "MT", "M", "TN", "ST", "NR"}},
        });
    return d;
}

// Both keys use the same four fields in a different order. PAV_KEY gathers the lines of one DOKNR,
// while PVT_KEY gathers one name across documents. The year follows DOKNR in PAV_KEY, so number 12
// of 2023 sorts before number 12 of 2024, and both come before number 13. Picking out one document
// therefore takes the year and month as well as the number.
const st::TableDecl& F816::decl() {
    // PVT is text, so K_NOCASE has a visible effect here: two spellings of a name that differ only
    // in letter case count as equal in the key. The table is shared by the process, so its
    // instance does not belong to a single thread as that of DUT01 does.
    static const st::TableDecl d = st::buildDecl(
        "F816", "F16", "..\\dat\\f816", st::Format::Dat, st::Owner::Main,
        st::A_RECLAIM | st::A_OEM, st::Instance::Process, 75,
        {
            ST_FIELD(F816_Rec, MT),
            ST_FIELD(F816_Rec, M),
            ST_FIELD(F816_Rec, MTU),
            ST_FIELD(F816_Rec, MU),
            ST_FIELD(F816_Rec, PVT),
            ST_FIELD(F816_Rec, KKL),
            ST_FIELD(F816_Rec, S),
            ST_FIELD(F816_Rec, DOKNR),
            ST_FIELD(F816_Rec, SSAD),
            ST_FIELD(F816_Rec, SSAK),
            ST_FIELD(F816_Rec, SP),
            ST_FIELD(F816_Rec, TP),
        },
        {
            {"PAV_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"DOKNR", "MT", "M", "PVT"}},
            {"PVT_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"PVT", "DOKNR", "MT", "M"}},
        });
    return d;
}

// K_UNIQUE on DRK alone means that a type code leads to one row at most. The other tables that
// carry a DRK field can look up its type here without having to choose between several matches.
const st::TableDecl& DRKM::decl() {
    // The numbers in the PZ names are not positions. The series skips 7, 10 and 14, and PRSK, STR,
    // DOVANOS and PAJ_NAT stand between its members. Reach these fields by name, because an index
    // worked out from the number would land on another field.
    static const st::TableDecl d = st::buildDecl(
        "DRKM", "DRK", "..\\dat\\drkm", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 58,
        {
            ST_FIELD(DRKM_Rec, DRK),
            ST_FIELD(DRKM_Rec, DAP),
            ST_FIELD(DRKM_Rec, PZ4),
            ST_FIELD(DRKM_Rec, PZ5),
            ST_FIELD(DRKM_Rec, PZ6),
            ST_FIELD(DRKM_Rec, PZ8),
            ST_FIELD(DRKM_Rec, PZ9),
            ST_FIELD(DRKM_Rec, PZ11),
            ST_FIELD(DRKM_Rec, PZ12),
            ST_FIELD(DRKM_Rec, PZ13),
            ST_FIELD(DRKM_Rec, PZ15),
            ST_FIELD(DRKM_Rec, PZ16),
            ST_FIELD(DRKM_Rec, PRSK),
            ST_FIELD(DRKM_Rec, PZ17),
            ST_FIELD(DRKM_Rec, PZ18),
            ST_FIELD(DRKM_Rec, STR),
            ST_FIELD(DRKM_Rec, DOVANOS),
            ST_FIELD(DRKM_Rec, PZ19),
            ST_FIELD(DRKM_Rec, PZ20),
            ST_FIELD(DRKM_Rec, PAJ_NAT),
            ST_FIELD(DRKM_Rec, PZ21),
            ST_FIELD(DRKM_Rec, PZ22),
            ST_FIELD(DRKM_Rec, PZ23),
            ST_FIELD(DRKM_Rec, ST),
            ST_FIELD(DRKM_Rec, NE_NPD),
        },
        {
            {"DRK_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"DRK"}},
        });
    return d;
}

// The unique key on MET and M allows one calendar row for a month and sorts rows by time: 2023
// month 12 comes directly before 2024 month 1. A second row for the same year and month conflicts
// with the key, so an existing month has to be updated instead of added again.
const st::TableDecl& KAL::decl() {
    // Key parts are given as plain strings, so the compiler does not match "MET" or "M" against
    // the record. Renaming a member in KAL_Rec needs a search through the key list as well as the
    // field list.
    static const st::TableDecl d = st::buildDecl(
        "KAL", "KAL", "..\\dat\\kal", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 151,
        {
            ST_FIELD(KAL_Rec, MET),
            ST_FIELD(KAL_Rec, M),
            ST_FIELD(KAL_Rec, DV),
            ST_FIELD(KAL_Rec, DV_6),
            ST_FIELD(KAL_Rec, SDV1),
            ST_FIELD(KAL_Rec, SDV1_6),
            ST_FIELD(KAL_Rec, DDS),
            ST_FIELD(KAL_Rec, DDS_6),
            ST_FIELD(KAL_Rec, DDSR),
            ST_FIELD(KAL_Rec, DDSR_6),
            ST_FIELD(KAL_Rec, PMI),
            ST_FIELD(KAL_Rec, MAL),
            ST_FIELD(KAL_Rec, MAV),
            ST_FIELD(KAL_Rec, PNM),
            ST_FIELD(KAL_Rec, A_PNM),
            ST_FIELD(KAL_Rec, ASOCDR),
            ST_FIELD(KAL_Rec, AISOCDR),
            ST_FIELD(KAL_Rec, STAT),
            ST_FIELD(KAL_Rec, MINATL),
            ST_FIELD(KAL_Rec, MINIK),
            ST_FIELD(KAL_Rec, IKF),
            ST_FIELD(KAL_Rec, PNMV),
            ST_FIELD(KAL_Rec, VK),
            ST_FIELD(KAL_Rec, MINATL2),
            ST_FIELD(KAL_Rec, MINIK2),
            ST_FIELD(KAL_Rec, PAJMOK),
            ST_FIELD(KAL_Rec, REZ),
            ST_FIELD(KAL_Rec, VRP),
            ST_FIELD(KAL_Rec, PAJMOKA),
            ST_FIELD(KAL_Rec, GARPROC),
            ST_FIELD(KAL_Rec, PAJ_D),
            ST_FIELD(KAL_Rec, PAJ_POZ),
            ST_FIELD(KAL_Rec, DK_182),
            ST_FIELD(KAL_Rec, DK_182P),
            ST_FIELD(KAL_Rec, NPD_1201),
            ST_FIELD(KAL_Rec, BAZE),
            ST_FIELD(KAL_Rec, NPD),
            ST_FIELD(KAL_Rec, PNPD),
            ST_FIELD(KAL_Rec, NPD_KOEF),
            ST_FIELD(KAL_Rec, VDU),
            ST_FIELD(KAL_Rec, ASOCDRT),
        },
        {
            {"M_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"MET", "M"}},
        });
    return d;
}

// The record holds two year and month pairs, and the keys divide them. TN_KEY follows MT and M,
// while MTU_KEY and DATA_KEY follow MTU and MU. A row with MT 2024, M 3, MTU 2024 and MU 2 is
// found under March through TN_KEY but under February through the other two. Choosing the wrong
// key gives a plausible but different set of rows.
const st::TableDecl& SODRA::decl() {
    // All three keys allow duplicates, so one employee may have several rows for the same month.
    // Code that needs a monthly total has to read on until the key values change, not stop at the
    // first match.
    static const st::TableDecl d = st::buildDecl(
        "SODRA", "SOD", "..\\dat\\sodra", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 76,
        {
            ST_FIELD(SODRA_Rec, TN),
            ST_FIELD(SODRA_Rec, MT),
            ST_FIELD(SODRA_Rec, M),
            ST_FIELD(SODRA_Rec, MTU),
            ST_FIELD(SODRA_Rec, MU),
            ST_FIELD(SODRA_Rec, S),
            ST_FIELD(SODRA_Rec, TIP),
            ST_FIELD(SODRA_Rec, POZ),
            ST_FIELD(SODRA_Rec, NPD),
            ST_FIELD(SODRA_Rec, PNPD),
            ST_FIELD(SODRA_Rec, TP),
            ST_FIELD(SODRA_Rec, S_REZ),
            ST_FIELD(SODRA_Rec, F_NPD),
            ST_FIELD(SODRA_Rec, F_PNPD),
            ST_FIELD(SODRA_Rec, S823_N),
            ST_FIELD(SODRA_Rec, S823_T),
            ST_FIELD(SODRA_Rec, S_N),
            ST_FIELD(SODRA_Rec, S_T),
        },
        {
            {"TN_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"TN", "MT", "M"}},
            {"MTU_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"TN", "MTU", "MU"}},
            {"DATA_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MTU", "MU"}},
        });
    // DATA_KEY leaves out TN, which makes it the key for walking a whole month across employees.
    // The order of employees inside the month is not fixed by that key.
    return d;
}

// Both keys are unique over the same two fields, so they state one rule: an employee has at most
// one row for each ATL_DATA. They differ only in order. TN_KEY lists the rows of one employee by
// date, and DATA_KEY lists the employees of one date. PRI_DATA is in neither key, so two rows that
// differ only there would conflict.
const st::TableDecl& SODRA2::decl() {
    // This table is threaded like SODRA but lacks A_CREATE. Treat the flags as set for each table
    // separately and do not copy them from a neighbour.
    static const st::TableDecl d = st::buildDecl(
        "SODRA2", "SO2", "..\\dat\\sodra2", st::Format::Dat, st::Owner::Main,
        st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 38,
        {
            ST_FIELD(SODRA2_Rec, TN),
            ST_FIELD(SODRA2_Rec, ATL_DATA),
            ST_FIELD(SODRA2_Rec, PRI_DATA),
            ST_FIELD(SODRA2_Rec, SOD_APM),
            ST_FIELD(SODRA2_Rec, SOD_S),
            ST_FIELD(SODRA2_Rec, SOD_APM1),
            ST_FIELD(SODRA2_Rec, SOD_S1),
        },
        {
            {"TN_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"TN", "ATL_DATA"}},
            {"DATA_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"ATL_DATA", "TN"}},
        });
    return d;
}

// The same rows can be reached by staff number or by name, with DRK as the second part in both
// keys. Duplicates are allowed, so one employee may have several rows of the same type, and a
// lookup by TN and DRK has to be ready for more than one.
const st::TableDecl& ZM01DRK::decl() {
    // The file name is in capitals here, while the other paths in these declarations are in lower
    // case. On a file system that distinguishes case, the spelling must match the file on disk.
    // The path is relative, so it depends on the directory it is resolved against.
    static const st::TableDecl d = st::buildDecl(
        "ZM01DRK", "ZMD", "..\\dat\\ZM01DRK", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 83,
        {
            ST_FIELD(ZM01DRK_Rec, TN),
            ST_FIELD(ZM01DRK_Rec, PVT),
            ST_FIELD(ZM01DRK_Rec, DRK),
            ST_FIELD(ZM01DRK_Rec, SSAP),
            ST_FIELD(ZM01DRK_Rec, KOF),
            ST_FIELD(ZM01DRK_Rec, PPOZ),
            ST_FIELD(ZM01DRK_Rec, PRM),
            ST_FIELD(ZM01DRK_Rec, MATL_K),
            ST_FIELD(ZM01DRK_Rec, NUO),
            ST_FIELD(ZM01DRK_Rec, IKI),
            ST_FIELD(ZM01DRK_Rec, ST),
            ST_FIELD(ZM01DRK_Rec, ETATO_NR),
            ST_FIELD(ZM01DRK_Rec, OBJEKTAS),
            ST_FIELD(ZM01DRK_Rec, VAL_IK),
            ST_FIELD(ZM01DRK_Rec, VAL_IKKF),
        },
        {
            {"TN_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"TN", "DRK"}},
            {"PAV_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"PVT", "DRK"}},
        });
    return d;
}

// PAV_KEY comes first here and TN_KEY second, the reverse of ZM01DRK. TN_KEY is thus 1 for this
// table and 0 for that one, so use the constant of the table being read and never carry a key
// number across.
const st::TableDecl& ISK::decl() {
    // MET and MEN are fields of the record but belong to no key of this table. Selecting rows by
    // them means reading and testing each row, whereas ISKM has them at the front of its keys.
    static const st::TableDecl d = st::buildDecl(
        "ISK", "ISK", "..\\dat\\isk", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 231,
        {
            ST_FIELD(ISK_Rec, TN),
            ST_FIELD(ISK_Rec, PVT),
            ST_FIELD(ISK_Rec, DRK),
            ST_FIELD(ISK_Rec, ASTB),
            ST_FIELD(ISK_Rec, TBNR),
            ST_FIELD(ISK_Rec, SSUM),
            ST_FIELD(ISK_Rec, IPR),
            ST_FIELD(ISK_Rec, IPR2),
            ST_FIELD(ISK_Rec, MT),
            ST_FIELD(ISK_Rec, M),
            ST_FIELD(ISK_Rec, SKAI),
            ST_FIELD(ISK_Rec, TP_NR),
            ST_FIELD(ISK_Rec, SKD),
            ST_FIELD(ISK_Rec, ISS),
            ST_FIELD(ISK_Rec, ISS1),
            ST_FIELD(ISK_Rec, MIS),
            ST_FIELD(ISK_Rec, METAI),
            ST_FIELD(ISK_Rec, MENUO),
            ST_FIELD(ISK_Rec, PASTAS),
            ST_FIELD(ISK_Rec, GA),
            ST_FIELD(ISK_Rec, VSK),
            ST_FIELD(ISK_Rec, B_AVANS),
            ST_FIELD(ISK_Rec, MT1),
            ST_FIELD(ISK_Rec, M1),
            ST_FIELD(ISK_Rec, RK),
            ST_FIELD(ISK_Rec, ST),
            ST_FIELD(ISK_Rec, MET),
            ST_FIELD(ISK_Rec, MEN),
            ST_FIELD(ISK_Rec, RAST_NR),
            ST_FIELD(ISK_Rec, OBJEKTAS),
            ST_FIELD(ISK_Rec, ALIM_POZ),
            ST_FIELD(ISK_Rec, STR),
            ST_FIELD(ISK_Rec, P_EIL),
        },
        {
            {"PAV_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"PVT", "DRK"}},
            {"TN_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"TN", "DRK"}},
            {"SKAI_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"SKAI"}},
            {"DRK_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"DRK", "TBNR", "PVT"}},
        });
    return d;
}

// These are the four keys of ISK with MET and MEN put in front. To find the deductions of one
// employee for May 2024, set MET to 2024, MEN to 5 and then TN. With the month leading, the rows
// of one employee over several months do not lie side by side, so such a search is repeated month
// by month.
const st::TableDecl& ISKM::decl() {
    // The size is that of ISK plus two fields: 231 + 4 for APM_DATA + 1 for KRG_POZ = 236. Unlike
    // ISK, the table has no A_CREATE.
    static const st::TableDecl d = st::buildDecl(
        "ISKM", "KSI", "..\\dat\\iskm", st::Format::Dat, st::Owner::Main,
        st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 236,
        {
            ST_FIELD(ISKM_Rec, TN),
            ST_FIELD(ISKM_Rec, PVT),
            ST_FIELD(ISKM_Rec, DRK),
            ST_FIELD(ISKM_Rec, ASTB),
            ST_FIELD(ISKM_Rec, TBNR),
            ST_FIELD(ISKM_Rec, SSUM),
            ST_FIELD(ISKM_Rec, IPR),
            ST_FIELD(ISKM_Rec, IPR2),
            ST_FIELD(ISKM_Rec, MT),
            ST_FIELD(ISKM_Rec, M),
            ST_FIELD(ISKM_Rec, SKAI),
            ST_FIELD(ISKM_Rec, TP_NR),
            ST_FIELD(ISKM_Rec, SKD),
            ST_FIELD(ISKM_Rec, ISS),
            ST_FIELD(ISKM_Rec, ISS1),
            ST_FIELD(ISKM_Rec, MIS),
            ST_FIELD(ISKM_Rec, METAI),
            ST_FIELD(ISKM_Rec, MENUO),
            ST_FIELD(ISKM_Rec, PASTAS),
            ST_FIELD(ISKM_Rec, GA),
            ST_FIELD(ISKM_Rec, VSK),
            ST_FIELD(ISKM_Rec, B_AVANS),
            ST_FIELD(ISKM_Rec, MT1),
            ST_FIELD(ISKM_Rec, M1),
            ST_FIELD(ISKM_Rec, RK),
            ST_FIELD(ISKM_Rec, ST),
            ST_FIELD(ISKM_Rec, MET),
            ST_FIELD(ISKM_Rec, MEN),
            ST_FIELD(ISKM_Rec, APM_DATA),
            ST_FIELD(ISKM_Rec, RAST_NR),
            ST_FIELD(ISKM_Rec, OBJEKTAS),
            ST_FIELD(ISKM_Rec, ALIM_POZ),
            ST_FIELD(ISKM_Rec, STR),
            ST_FIELD(ISKM_Rec, KRG_POZ),
            ST_FIELD(ISKM_Rec, P_EIL),
        },
        {
            {"PAV_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MET", "MEN", "PVT", "DRK"}},
            {"TN_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MET", "MEN", "TN", "DRK"}},
            {"SKAI_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MET", "MEN", "SKAI"}},
            {"DRK_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MET", "MEN", "DRK", "TBNR", "PVT"}},
        });
    return d;
}

// The unique key is PVT alone, with letter case ignored. The table therefore holds one row for a
// name, not one for each month or staff number: MT and M are data in that row. A second row with
// the same name conflicts even when its TN differs.
const st::TableDecl& DEP::decl() {
    // TN is stored but is not a key part, so finding a row by staff number takes a scan or a
    // lookup by the name first.
    static const st::TableDecl d = st::buildDecl(
        "DEP", "DEP", "..\\dat\\dep", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 96,
        {
            ST_FIELD(DEP_Rec, TN),
            ST_FIELD(DEP_Rec, PVT),
            ST_FIELD(DEP_Rec, S),
            ST_FIELD(DEP_Rec, SN),
            ST_FIELD(DEP_Rec, MT),
            ST_FIELD(DEP_Rec, M),
            ST_FIELD(DEP_Rec, LAIK_D),
            ST_FIELD(DEP_Rec, LAIK_K),
            ST_FIELD(DEP_Rec, LAIKN_D),
            ST_FIELD(DEP_Rec, LAIKN_K),
            ST_FIELD(DEP_Rec, S_EU),
            ST_FIELD(DEP_Rec, S_LT),
        },
        {
            {"PAV_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"PVT"}},
        });
    return d;
}

}  // namespace db
// clang-format on
