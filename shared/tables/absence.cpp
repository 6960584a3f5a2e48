/*
 * Describes fourteen absence-related tables to the storage layer, so that table code can work from
 * data: name, prefix, path, format, flags, record size, fields and keys. Twelve `decl()` functions
 * build a full description from the record struct in the header, and two derive theirs from
 * another table's description under a new name and prefix. Each keeps its result in a
 * function-local static, built on the first call and returned by reference from then on, so no
 * start-up order is needed between tables. The lists here and the structs and key constants in the
 * header describe the same layout and have to change together.
 */
#include "tables/absence.h"

// The table declarations keep one field a line, which clang-format would pack.
// clang-format off

namespace db {

// The key list has to stay in the order of `ATOST_Keys`, whose constants are positions in it:
// `ATOST_PR_KEY` is 2 and is the third entry. Inserting a key in the middle without renumbering
// would make callers name the wrong one. All four keys are `K_DUP`, so one staff number may have
// several records with the same first day.
const st::TableDecl& ATOST::decl() {
    // C++ runs this initializer once even if several threads make the first call together; the
    // others wait for it. The 260 is the packed size of the record, the same number the header
    // asserts: 2+10+4+4+4+2+4+4+4+2+200+1+4+15. A new or widened field changes the struct, the
    // assert and this number.
    static const st::TableDecl d = st::buildDecl(
        "ATOST", "ATO", "..\\dat\\atost", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_THREAD, st::Instance::Thread, 260,
        {
            ST_FIELD(ATOST_Rec, TN),
            ST_FIELD(ATOST_Rec, AN),
            ST_FIELD(ATOST_Rec, AD),
            ST_FIELD(ATOST_Rec, LT0),
            ST_FIELD(ATOST_Rec, LT),
            ST_FIELD(ATOST_Rec, PAG),
            ST_FIELD(ATOST_Rec, APR),
            ST_FIELD(ATOST_Rec, APB),
            ST_FIELD(ATOST_Rec, ND),
            ST_FIELD(ATOST_Rec, TIPAS),
            ST_FIELD(ATOST_Rec, KOMENT),
            ST_FIELD(ATOST_Rec, ET_NR),
            ST_FIELD(ATOST_Rec, ID),
            ST_FIELD(ATOST_Rec, SER),
        },
        {
            {"TN_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"TN", "APR"}},
            {"ISA_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"TN", "AD", "AN", "TIPAS"}},
            {"ATOST_PR_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"TIPAS", "APR"}},
            {"ATOST_NT_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"TIPAS", "ND"}},
        });
    return d;
}

// Calling `ATOST::decl()` here, rather than relying on an earlier call, makes sure the base
// description exists whichever of the two tables is used first. Fields and keys are not listed
// again, so a change to ATOST needs no second edit here, and both structs share `ATOST_Keys`.
const st::TableDecl& ATOSTA::decl() {
    static const st::TableDecl d = st::aliasDecl(ATOST::decl(), "ATOSTA", "ATOA");
    return d;
}

// `ID_KEY` is unique over ID and DAT together: a vacation record has many day rows but each date
// only once. ID 7 can have rows for two different dates, and ID 8 can repeat either date.
const st::TableDecl& ATOSTD::decl() {
    static const st::TableDecl d = st::buildDecl(
        "ATOSTD", "ATD", "..\\DAT\\ATOSTD", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_THREAD, st::Instance::Thread, 9,
        {
            ST_FIELD(ATOSTD_Rec, ID),
            ST_FIELD(ATOSTD_Rec, DAT),
            ST_FIELD(ATOSTD_Rec, POZ),
        },
        {
            {"ID_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"ID", "DAT"}},
        });
    return d;
}

const st::TableDecl& ATOIST::decl() {
    static const st::TableDecl d = st::buildDecl(
        "ATOIST", "ATO1", "..\\dat\\ATOIST.dat", st::Format::Tps, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_THREAD, st::Instance::Thread, 133,
        {
            ST_FIELD(ATOIST_Rec, ID),
            ST_FIELD(ATOIST_Rec, PAV),
            ST_FIELD(ATOIST_Rec, TIPAS),
            ST_FIELD(ATOIST_Rec, PAV2),
            ST_FIELD(ATOIST_Rec, SD_POZ),
            ST_FIELD(ATOIST_Rec, TIPAS2),
            ST_FIELD(ATOIST_Rec, RUSIS),
            ST_FIELD(ATOIST_Rec, TAB_ROD),
            ST_FIELD(ATOIST_Rec, PRZ_KOD),
            ST_FIELD(ATOIST_Rec, ATO_POZ),
        },
        {
            {"ID_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_PRIMARY, {"ID"}},
            {"PAV_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"PAV"}},
        });
    return d;
}

// `UNI_KEY` makes date, series and number unique as a group, so number 12 may return on another
// date or in another series. `AN_KEY` starts with the number instead and allows such repeats,
// which is why it is `K_DUP`. The text fields resemble those of ATOST, yet `A_OEM` is set only
// here, so flags can't be copied between the two.
const st::TableDecl& ATOISA::decl() {
    static const st::TableDecl d = st::buildDecl(
        "ATOISA", "AIA", "..\\dat\\atoisa", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 243,
        {
            ST_FIELD(ATOISA_Rec, ID),
            ST_FIELD(ATOISA_Rec, AN),
            ST_FIELD(ATOISA_Rec, AD),
            ST_FIELD(ATOISA_Rec, APR),
            ST_FIELD(ATOISA_Rec, APB),
            ST_FIELD(ATOISA_Rec, TIPAS),
            ST_FIELD(ATOISA_Rec, KOMENT),
            ST_FIELD(ATOISA_Rec, ASER),
        },
        {
            {"ID_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"ID"}},
            {"UNI_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"AD", "ASER", "AN"}},
            {"AN_KEY", st::K_DUP | st::K_NOCASE, {"AN", "AD"}},
        });
    return d;
}

// `ID_KEY` takes duplicates because ID is the order's id, shared by all lines of one order; it
// does not identify a single line.
const st::TableDecl& ATOISB::decl() {
    static const st::TableDecl d = st::buildDecl(
        "ATOISB", "AIB", "..\\dat\\atoisb", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 33,
        {
            ST_FIELD(ATOISB_Rec, ID),
            ST_FIELD(ATOISB_Rec, TN),
            ST_FIELD(ATOISB_Rec, LT0),
            ST_FIELD(ATOISB_Rec, LT),
            ST_FIELD(ATOISB_Rec, PAG),
            ST_FIELD(ATOISB_Rec, ND),
            ST_FIELD(ATOISB_Rec, ET_NR),
            ST_FIELD(ATOISB_Rec, APR),
            ST_FIELD(ATOISB_Rec, APB),
            ST_FIELD(ATOISB_Rec, ATO_ID),
        },
        {
            {"ID_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"ID"}},
            {"TN_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"TN"}},
            {"LT_KEY", st::K_DUP | st::K_NOCASE, {"LT0", "LT", "TN"}},
        });
    return d;
}

// The position number is part of the unique key, so a person with two positions can have a planned
// vacation starting on the same day in each.
const st::TableDecl& ATGRAF::decl() {
    static const st::TableDecl d = st::buildDecl(
        "ATGRAF", "ATG", "..\\dat\\atgraf", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 19,
        {
            ST_FIELD(ATGRAF_Rec, TN),
            ST_FIELD(ATGRAF_Rec, ATPRAD),
            ST_FIELD(ATGRAF_Rec, ATPAB),
            ST_FIELD(ATGRAF_Rec, ET_NR),
            ST_FIELD(ATGRAF_Rec, LT),
            ST_FIELD(ATGRAF_Rec, LT0),
        },
        {
            {"TN_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"TN", "ATPRAD", "ET_NR"}},
        });
    return d;
}

// The primary key allows one row per staff number, year and position. This is the one table
// declared without `A_RECLAIM`.
const st::TableDecl& PRATOST::decl() {
    static const st::TableDecl d = st::buildDecl(
        "PRATOST", "PRAT", "..\\dat\\pratost", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_THREAD, st::Instance::Thread, 11,
        {
            ST_FIELD(PRATOST_Rec, TN),
            ST_FIELD(PRATOST_Rec, METAI),
            ST_FIELD(PRATOST_Rec, DNSK),
            ST_FIELD(PRATOST_Rec, ETAT_NR),
            ST_FIELD(PRATOST_Rec, DD),
        },
        {
            {"DATA_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT | st::K_PRIMARY, {"TN", "METAI", "ETAT_NR"}},
        });
    return d;
}

// Two unique keys apply at once. `TN_KEY` bars the same series and number twice for one person,
// and `DATA_KEY` bars two certificates of one person with the same first day, even if their
// numbers differ. `REG_KEY` only orders by registration date and allows repeats.
const st::TableDecl& BIULDAT::decl() {
    static const st::TableDecl d = st::buildDecl(
        "BIULDAT", "BDA", "..\\DAT\\biuldat", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 29,
        {
            ST_FIELD(BIULDAT_Rec, SER),
            ST_FIELD(BIULDAT_Rec, NR),
            ST_FIELD(BIULDAT_Rec, PR_DATA),
            ST_FIELD(BIULDAT_Rec, PAB_DATA),
            ST_FIELD(BIULDAT_Rec, TN),
            ST_FIELD(BIULDAT_Rec, TIPAS),
            ST_FIELD(BIULDAT_Rec, BIUL_DD),
            ST_FIELD(BIULDAT_Rec, TES_POZ),
            ST_FIELD(BIULDAT_Rec, NP_ID),
            ST_FIELD(BIULDAT_Rec, REG_DAT),
            ST_FIELD(BIULDAT_Rec, NPOZ),
        },
        {
            {"TN_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"TN", "SER", "NR"}},
            {"DATA_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"TN", "PR_DATA"}},
            {"REG_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"REG_DAT", "TN", "PR_DATA"}},
        });
    return d;
}

// A notice can be found in two ways, by date with number or by ID, and both are unique. Lines in
// NP_SDB repeat the date and number, while BIULDAT refers to the ID, so changing either on an
// existing notice affects different tables.
const st::TableDecl& NP_SDA::decl() {
    static const st::TableDecl d = st::buildDecl(
        "NP_SDA", "NPA", "..\\dat\\np_sda", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 99,
        {
            ST_FIELD(NP_SDA_Rec, DAT),
            ST_FIELD(NP_SDA_Rec, NR),
            ST_FIELD(NP_SDA_Rec, TIKSL),
            ST_FIELD(NP_SDA_Rec, TDAT),
            ST_FIELD(NP_SDA_Rec, TNR),
            ST_FIELD(NP_SDA_Rec, APDRAUST),
            ST_FIELD(NP_SDA_Rec, NUO),
            ST_FIELD(NP_SDA_Rec, IKI),
            ST_FIELD(NP_SDA_Rec, ID),
        },
        {
            {"DAT_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"DAT", "NR"}},
            {"ID_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"ID"}},
        });
    return d;
}

// Built from the description of NP_SDA, so its fields and keys follow that table; only the name
// and prefix are given here.
const st::TableDecl& NP_SDA_AL::decl() {
    static const st::TableDecl d = st::aliasDecl(NP_SDA::decl(), "NP_SDA_AL", "NPA1");
    return d;
}

// `INV_KEY` begins with the same date and number as `DAT_KEY` of NP_SDA, which keeps the lines of
// one notice next to each other, then sorts them by name and period. It allows duplicates, so it
// doesn't stop the same line being entered twice.
const st::TableDecl& NP_SDB::decl() {
    static const st::TableDecl d = st::buildDecl(
        "NP_SDB", "NPB", "..\\DAT\\NP_SDB", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 200,
        {
            ST_FIELD(NP_SDB_Rec, DAT),
            ST_FIELD(NP_SDB_Rec, NR),
            ST_FIELD(NP_SDB_Rec, PVT),
            ST_FIELD(NP_SDB_Rec, ASM_KOD),
            ST_FIELD(NP_SDB_Rec, SOC_SER),
            ST_FIELD(NP_SDB_Rec, SOC_NR),
            ST_FIELD(NP_SDB_Rec, A51_SER),
            ST_FIELD(NP_SDB_Rec, A51_NR),
            ST_FIELD(NP_SDB_Rec, A52_SER),
            ST_FIELD(NP_SDB_Rec, A52_NR),
            ST_FIELD(NP_SDB_Rec, A53_SER),
            ST_FIELD(NP_SDB_Rec, A53_NR),
            ST_FIELD(NP_SDB_Rec, A54_SER),
            ST_FIELD(NP_SDB_Rec, A54_NR),
            ST_FIELD(NP_SDB_Rec, A55_SER),
            ST_FIELD(NP_SDB_Rec, A55_NR),
            ST_FIELD(NP_SDB_Rec, A56_SER),
            ST_FIELD(NP_SDB_Rec, A56_NR),
            ST_FIELD(NP_SDB_Rec, A6),
            ST_FIELD(NP_SDB_Rec, A7),
            ST_FIELD(NP_SDB_Rec, A81_SER),
            ST_FIELD(NP_SDB_Rec, A81_NR),
            ST_FIELD(NP_SDB_Rec, A82_SER),
            ST_FIELD(NP_SDB_Rec, A82_NR),
            ST_FIELD(NP_SDB_Rec, A9),
            ST_FIELD(NP_SDB_Rec, A10),
            ST_FIELD(NP_SDB_Rec, B11),
            ST_FIELD(NP_SDB_Rec, B12),
            ST_FIELD(NP_SDB_Rec, B21),
            ST_FIELD(NP_SDB_Rec, B31),
            ST_FIELD(NP_SDB_Rec, B32),
            ST_FIELD(NP_SDB_Rec, B41),
            ST_FIELD(NP_SDB_Rec, B42),
            ST_FIELD(NP_SDB_Rec, B51),
            ST_FIELD(NP_SDB_Rec, B6),
            ST_FIELD(NP_SDB_Rec, REG_DAT),
            ST_FIELD(NP_SDB_Rec, TN),
            ST_FIELD(NP_SDB_Rec, TIP),
            ST_FIELD(NP_SDB_Rec, PAZ),
            ST_FIELD(NP_SDB_Rec, NUO),
            ST_FIELD(NP_SDB_Rec, IKI),
        },
        {
            {"INV_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"DAT", "NR", "PVT", "NUO", "IKI"}},
        });
    return d;
}

// The first parameter of `st::Dec` counts bytes here: the 57 is reached as 2+35+6+2+4+6+2, with 6
// for `Dec<6, 0>`. Both keys allow duplicates, so a staff number may appear in more than one row.
const st::TableDecl& SODRA14::decl() {
    static const st::TableDecl d = st::buildDecl(
        "SODRA14", "S14", "..\\dat\\sodra14", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 57,
        {
            ST_FIELD(SODRA14_Rec, TN),
            ST_FIELD(SODRA14_Rec, PVT),
            ST_FIELD(SODRA14_Rec, ASM_KOD),
            ST_FIELD(SODRA14_Rec, SOC_SER),
            ST_FIELD(SODRA14_Rec, SOC_NR),
            ST_FIELD(SODRA14_Rec, PROF_LPK),
            ST_FIELD(SODRA14_Rec, RANKA),
        },
        {
            {"TN_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"TN"}},
            {"PVT_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"PVT"}},
        });
    return d;
}

// The keys stand in the opposite order to SODRA14: `PVT_KEY` is 0 and `TN_KEY` is 1. Code copied
// from one table to the other must use the constants of its own struct, not the bare numbers.
const st::TableDecl& QSD12::decl() {
    static const st::TableDecl d = st::buildDecl(
        "QSD12", "QSD", "..\\dat\\qsd12", st::Format::Tps, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_THREAD, st::Instance::Thread, 59,
        {
            ST_FIELD(QSD12_Rec, TN),
            ST_FIELD(QSD12_Rec, PVT),
            ST_FIELD(QSD12_Rec, ASM_KOD),
            ST_FIELD(QSD12_Rec, SOC_SER),
            ST_FIELD(QSD12_Rec, SOC_NR),
            ST_FIELD(QSD12_Rec, NUO),
            ST_FIELD(QSD12_Rec, IKI),
            ST_FIELD(QSD12_Rec, PRZ),
        },
        {
            {"PVT_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"PVT", "TN"}},
            {"TN_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"TN"}},
        });
    return d;
}

}  // namespace db
// clang-format on
