/*
 * Builds the descriptions of the staff tables that the storage layer works from: name, prefix,
 * file path, format, flags, record size, fields and keys, and for two tables an extra list of
 * blocks kept outside the record. Each decl() holds its description in a function-local static, so
 * it is built on the first call, under the language's guard against concurrent initialisation, and
 * later calls return the same object. Two links to staff.h are kept by hand. The size given here
 * must equal the one in the static_assert beside the record struct, and the position of a key in
 * its list must equal its constant in the matching _Keys struct. Two of the tables are second
 * views derived from another table's description.
 */
#include "tables/staff.h"

// The table declarations keep one field a line, which clang-format would pack.
// clang-format off

namespace db {

// Of the three keys, TNDATA_KEY is the one that identifies a contract: staff number, contract
// date, contract number and position number together must be unique. SUT_KEY admits duplicates, so
// a search by contract number alone may find several records and the caller has to check the rest.
// A key inserted before the others here would shift TN_KEY = 0, TNDATA_KEY = 1 and SUT_KEY = 2,
// and code using those constants would then read by another key.
const st::TableDecl& ZMSUT::decl() {
    // The field list follows the struct, where continuation texts lie far from their first line:
    // UZMOK and UZMOK1 come early, UZMOK2 to UZMOK4 much later and UZMOK5 and UZMOK6 near the end.
    // Code joining such a text must go by name, not by neighbouring fields. There is no A_OEM
    // among the flags, unlike in most tables below.
    static const st::TableDecl d = st::buildDecl(
        "ZMSUT", "ZMS", "..\\dat\\zmsut", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_THREAD, st::Instance::Thread, 4818,
        {
            ST_FIELD(ZMSUT_Rec, TN),
            ST_FIELD(ZMSUT_Rec, SUTNR),
            ST_FIELD(ZMSUT_Rec, SUTDATA),
            ST_FIELD(ZMSUT_Rec, DPDAT),
            ST_FIELD(ZMSUT_Rec, DARBD),
            ST_FIELD(ZMSUT_Rec, DARBD_PAR),
            ST_FIELD(ZMSUT_Rec, ST),
            ST_FIELD(ZMSUT_Rec, PAR),
            ST_FIELD(ZMSUT_Rec, SUT_TIPAS),
            ST_FIELD(ZMSUT_Rec, TIPAS_DAT),
            ST_FIELD(ZMSUT_Rec, TIPAS_DAT2),
            ST_FIELD(ZMSUT_Rec, ISBAND_LAIK),
            ST_FIELD(ZMSUT_Rec, ISBAND_DAT),
            ST_FIELD(ZMSUT_Rec, SUTRUP),
            ST_FIELD(ZMSUT_Rec, SUTRUP1),
            ST_FIELD(ZMSUT_Rec, SUTRUP2),
            ST_FIELD(ZMSUT_Rec, SUTRUP3),
            ST_FIELD(ZMSUT_Rec, UZMOK),
            ST_FIELD(ZMSUT_Rec, UZMOK1),
            ST_FIELD(ZMSUT_Rec, DARBD_ISP),
            ST_FIELD(ZMSUT_Rec, DARBD_ISP1),
            ST_FIELD(ZMSUT_Rec, DARBD_ISP2),
            ST_FIELD(ZMSUT_Rec, DARBU_ISP),
            ST_FIELD(ZMSUT_Rec, DARBU_ISP1),
            ST_FIELD(ZMSUT_Rec, DARBU_ISP2),
            ST_FIELD(ZMSUT_Rec, DARBU_ISP3),
            ST_FIELD(ZMSUT_Rec, DARBU_ISP4),
            ST_FIELD(ZMSUT_Rec, KSUTNR),
            ST_FIELD(ZMSUT_Rec, NDDT),
            ST_FIELD(ZMSUT_Rec, KBDSS),
            ST_FIELD(ZMSUT_Rec, SUTA1_31),
            ST_FIELD(ZMSUT_Rec, SUTA1_32),
            ST_FIELD(ZMSUT_Rec, SUTA7),
            ST_FIELD(ZMSUT_Rec, SUTA7_1),
            ST_FIELD(ZMSUT_Rec, SUTA7_2),
            ST_FIELD(ZMSUT_Rec, SUTIS14),
            ST_FIELD(ZMSUT_Rec, SUTA8),
            ST_FIELD(ZMSUT_Rec, DARBU_ISP5),
            ST_FIELD(ZMSUT_Rec, DARBU_ISP6),
            ST_FIELD(ZMSUT_Rec, DARBU_ISP7),
            ST_FIELD(ZMSUT_Rec, PAR1),
            ST_FIELD(ZMSUT_Rec, PAR2),
            ST_FIELD(ZMSUT_Rec, ET_NR),
            ST_FIELD(ZMSUT_Rec, ISB_LAIK),
            ST_FIELD(ZMSUT_Rec, DEPART),
            ST_FIELD(ZMSUT_Rec, S_DPDAT),
            ST_FIELD(ZMSUT_Rec, S_ET_NR),
            ST_FIELD(ZMSUT_Rec, S_PAR),
            ST_FIELD(ZMSUT_Rec, S_ST),
            ST_FIELD(ZMSUT_Rec, S_SUTDATA),
            ST_FIELD(ZMSUT_Rec, S_SUTNR),
            ST_FIELD(ZMSUT_Rec, TIPAS_DAT3),
            ST_FIELD(ZMSUT_Rec, TIPAS_DAT4),
            ST_FIELD(ZMSUT_Rec, UZMOK2),
            ST_FIELD(ZMSUT_Rec, UZMOK3),
            ST_FIELD(ZMSUT_Rec, UZMOK4),
            ST_FIELD(ZMSUT_Rec, S_DEPART),
            ST_FIELD(ZMSUT_Rec, ISBAND_D2),
            ST_FIELD(ZMSUT_Rec, DS_SALYG),
            ST_FIELD(ZMSUT_Rec, DS_VIETA),
            ST_FIELD(ZMSUT_Rec, JURIN),
            ST_FIELD(ZMSUT_Rec, DARBU_ISP8),
            ST_FIELD(ZMSUT_Rec, DARBU_ISP9),
            ST_FIELD(ZMSUT_Rec, DARBU_ISPA),
            ST_FIELD(ZMSUT_Rec, DARBU_ISPB),
            ST_FIELD(ZMSUT_Rec, UZMOK5),
            ST_FIELD(ZMSUT_Rec, UZMOK6),
            ST_FIELD(ZMSUT_Rec, ISB_PB_DAT),
        },
        {
            {"TN_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"TN"}},
            {"TNDATA_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT | st::K_PRIMARY, {"TN", "SUTDATA", "SUTNR", "ET_NR"}},
            {"SUT_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"SUTNR"}},
        });
    return d;
}

// Gives the contracts a second, separately positioned view, so that one contract can be compared
// with another without losing the place in ZMSUT. The key constants are shared through ZMSUT_Keys.
const st::TableDecl& ZMSUTA::decl() {
    // The call to ZMSUT::decl() builds the base description first if nothing has asked for it yet,
    // so the two may be requested in either order. A field or key added to ZMSUT needs no second
    // entry here.
    static const st::TableDecl d = st::aliasDecl(ZMSUT::decl(), "ZMSUTA", "ZMS1");
    return d;
}

// TN_KEY lets an employee have one order per date, position and kind: a hiring ("0") and a
// transfer ("1") on the same day fit side by side, but two transfers for the same position on that
// day collide even when their order numbers differ. The order number is not part of the key.
const st::TableDecl& PASKYR::decl() {
    // The order number is entered through makeField because its table name is "IN" while the
    // struct member is IN_. ST_FIELD takes the member alone and leaves no room for a different
    // name.
    static const st::TableDecl d = st::buildDecl(
        "PASKYR", "PAS", "..\\dat\\PASKYR", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 402,
        {
            ST_FIELD(PASKYR_Rec, TN),
            ::st::makeField<decltype(PASKYR_Rec::IN_)>("IN", offsetof(PASKYR_Rec, IN_)),
            ST_FIELD(PASKYR_Rec, PD),
            ST_FIELD(PASKYR_Rec, ST),
            ST_FIELD(PASKYR_Rec, PAR),
            ST_FIELD(PASKYR_Rec, TKA),
            ST_FIELD(PASKYR_Rec, MVAP),
            ST_FIELD(PASKYR_Rec, MA),
            ST_FIELD(PASKYR_Rec, PR_POZ),
            ST_FIELD(PASKYR_Rec, PR_LAIK),
            ST_FIELD(PASKYR_Rec, SUTNR),
            ST_FIELD(PASKYR_Rec, SUTDATA),
            ST_FIELD(PASKYR_Rec, ATDAT),
            ST_FIELD(PASKYR_Rec, ATL_STR),
            ST_FIELD(PASKYR_Rec, ATL_PKT),
            ST_FIELD(PASKYR_Rec, ATL_ISAK),
            ST_FIELD(PASKYR_Rec, ATL_SPD),
            ST_FIELD(PASKYR_Rec, PAR_OLD),
            ST_FIELD(PASKYR_Rec, PBD),
            ST_FIELD(PASKYR_Rec, ET_NR),
            ST_FIELD(PASKYR_Rec, DEPART),
            ST_FIELD(PASKYR_Rec, S_ATDAT),
            ST_FIELD(PASKYR_Rec, A_ATL_ISAK),
            ST_FIELD(PASKYR_Rec, S_ATL_PKT),
            ST_FIELD(PASKYR_Rec, S_ATL_SPD),
            ST_FIELD(PASKYR_Rec, S_ATL_STR),
            ST_FIELD(PASKYR_Rec, S_PAR),
            ST_FIELD(PASKYR_Rec, S_ST),
            ST_FIELD(PASKYR_Rec, S_DEPART),
            ST_FIELD(PASKYR_Rec, PASTABA),
            ST_FIELD(PASKYR_Rec, SER),
        },
        {
            {"TN_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"TN", "PD", "ET_NR", "PR_POZ"}},
        });
    return d;
}

// Serves to hold one order while another is read, for example the previous one of the same
// employee. It is derived from PASKYR::decl() in the same way as ZMSUTA, so the base is always
// built before it.
const st::TableDecl& PASKYRA::decl() {
    static const st::TableDecl d = st::aliasDecl(PASKYR::decl(), "PASKYRA", "PAS1");
    return d;
}

// The first four key fields repeat the unique key of PASKYR in the same order, so the clauses of
// one order lie together, sorted by clause number. The four values must be copied from the order
// unchanged; if one of them is altered in PASKYR alone, its clauses no longer match it.
const st::TableDecl& PAS_PUNK::decl() {
    // The size is 2 + 4 + 1 + 1 + 1 for the key fields plus 8 lines of 100 characters, which gives
    // 809. A ninth text line would make it 909, here and in the static_assert.
    static const st::TableDecl d = st::buildDecl(
        "PAS_PUNK", "PPU", "..\\dat\\pas_punk", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 809,
        {
            ST_FIELD(PAS_PUNK_Rec, TN),
            ST_FIELD(PAS_PUNK_Rec, PD),
            ST_FIELD(PAS_PUNK_Rec, ET_NR),
            ST_FIELD(PAS_PUNK_Rec, PR_POZ),
            ST_FIELD(PAS_PUNK_Rec, PUNKTAS),
            ST_FIELD(PAS_PUNK_Rec, PAKEIT1),
            ST_FIELD(PAS_PUNK_Rec, PAKEIT2),
            ST_FIELD(PAS_PUNK_Rec, PAKEIT3),
            ST_FIELD(PAS_PUNK_Rec, PAKEIT4),
            ST_FIELD(PAS_PUNK_Rec, PAKEIT5),
            ST_FIELD(PAS_PUNK_Rec, PAKEIT6),
            ST_FIELD(PAS_PUNK_Rec, PAKEIT7),
            ST_FIELD(PAS_PUNK_Rec, PAKEIT8),
        },
        {
            {"TN_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"TN", "PD", "ET_NR", "PR_POZ", "PUNKTAS"}},
        });
    return d;
}

// ZNR2_KEY reads a list in line order, while ZNR_KEY groups by list without promising the order of
// lines. All three keys admit duplicates, so the declaration does not stop two lines of a list
// from having the same number.
const st::TableDecl& VI_ISIP::decl() {
    static const st::TableDecl d = st::buildDecl(
        "VI_ISIP", "VI_", "..\\dat\\vi_isip", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_THREAD, st::Instance::Thread, 104,
        {
            ST_FIELD(VI_ISIP_Rec, ZNR),
            ST_FIELD(VI_ISIP_Rec, PAV),
            ST_FIELD(VI_ISIP_Rec, EIL_NR),
        },
        {
            {"ZNR_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"ZNR"}},
            {"PAV_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"PAV"}},
            {"ZNR2_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"ZNR", "EIL_NR"}},
        });
    return d;
}

// The key sorts an employee's records by id and admits duplicates. Neither the position number nor
// the incentive or penalty mark is in it, so a reader wanting one position or one kind has to test
// those fields on every record found. IN_ is again stored under the name "IN".
const st::TableDecl& PASKNUOB::decl() {
    static const st::TableDecl d = st::buildDecl(
        "PASKNUOB", "PNB", "..\\dat\\PASKNUOB", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 473,
        {
            ST_FIELD(PASKNUOB_Rec, TN),
            ::st::makeField<decltype(PASKNUOB_Rec::IN_)>("IN", offsetof(PASKNUOB_Rec, IN_)),
            ST_FIELD(PASKNUOB_Rec, ID),
            ST_FIELD(PASKNUOB_Rec, PN),
            ST_FIELD(PASKNUOB_Rec, PAV),
            ST_FIELD(PASKNUOB_Rec, PRIEZ),
            ST_FIELD(PASKNUOB_Rec, ET_NR),
        },
        {
            {"TN_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"TN", "ID"}},
        });
    return d;
}

// An order is found by id, which its lines in KOM_DIRB carry, or by date, series and number
// together. Both keys are unique, so the same number may recur on another date or in another
// series, but not within one date and series.
const st::TableDecl& KOM_DIRA::decl() {
    static const st::TableDecl d = st::buildDecl(
        "KOM_DIRA", "KOMA", "..\\dat\\KOM_DIRA", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 751,
        {
            ST_FIELD(KOM_DIRA_Rec, ID),
            ST_FIELD(KOM_DIRA_Rec, IDATA),
            ST_FIELD(KOM_DIRA_Rec, INR),
            ST_FIELD(KOM_DIRA_Rec, KOMENTARAS),
            ST_FIELD(KOM_DIRA_Rec, KOMENTARAS1),
            ST_FIELD(KOM_DIRA_Rec, PAPILD_1),
            ST_FIELD(KOM_DIRA_Rec, PAPILD_2),
            ST_FIELD(KOM_DIRA_Rec, PAPILD_3),
            ST_FIELD(KOM_DIRA_Rec, PAPILD_4),
            ST_FIELD(KOM_DIRA_Rec, ISER),
        },
        {
            {"ID_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"ID"}},
            {"UNI_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"IDATA", "ISER", "INR"}},
        });
    return d;
}

// ID_KEY gathers the lines of an order, TN_KEY the trips of an employee, and DATA_KEY sorts all
// trips by first day. As the first day leads, a search for trips touching a period cannot start at
// the period's beginning: a trip from the 1st to the 10th covers the 5th but sorts before it.
// ET_NR is in none of the keys and must be tested after reading.
const st::TableDecl& KOM_DIRB::decl() {
    static const st::TableDecl d = st::buildDecl(
        "KOM_DIRB", "KOMB", "..\\dat\\KOM_DIRB", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 723,
        {
            ST_FIELD(KOM_DIRB_Rec, ID),
            ST_FIELD(KOM_DIRB_Rec, TN),
            ST_FIELD(KOM_DIRB_Rec, NUO),
            ST_FIELD(KOM_DIRB_Rec, IKI),
            ST_FIELD(KOM_DIRB_Rec, TIKSLAS_A),
            ST_FIELD(KOM_DIRB_Rec, TIKSLAS_B),
            ST_FIELD(KOM_DIRB_Rec, PAPILD_1),
            ST_FIELD(KOM_DIRB_Rec, PAPILD_2),
            ST_FIELD(KOM_DIRB_Rec, PAPILD_3),
            ST_FIELD(KOM_DIRB_Rec, PAPILD_4),
            ST_FIELD(KOM_DIRB_Rec, ET_NR),
        },
        {
            {"ID_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"ID", "NUO"}},
            {"TN_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"TN", "NUO"}},
            {"DATA_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"NUO", "IKI", "TN"}},
        });
    return d;
}

// Duplicates are allowed, so two certificates issued to an employee on the same day are both kept.
// The sort is by the issue date LD, not by the upgrade date KKD or the course dates.
const st::TableDecl& KVALIF::decl() {
    static const st::TableDecl d = st::buildDecl(
        "KVALIF", "KVF", "..\\dat\\kvalif", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 161,
        {
            ST_FIELD(KVALIF_Rec, TN),
            ST_FIELD(KVALIF_Rec, LN),
            ST_FIELD(KVALIF_Rec, LD),
            ST_FIELD(KVALIF_Rec, KKD),
            ST_FIELD(KVALIF_Rec, F),
            ST_FIELD(KVALIF_Rec, SPEC),
            ST_FIELD(KVALIF_Rec, TKA),
            ST_FIELD(KVALIF_Rec, KUR_PR),
            ST_FIELD(KVALIF_Rec, KUR_PB),
            ST_FIELD(KVALIF_Rec, TRUK_D),
            ST_FIELD(KVALIF_Rec, TRUK_V),
            ST_FIELD(KVALIF_Rec, LYGIS),
            ST_FIELD(KVALIF_Rec, ET_NR),
            ST_FIELD(KVALIF_Rec, GAL_PAB),
        },
        {
            {"TN_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"TN", "LD"}},
        });
    return d;
}

// Despite its name, UNI_KEY is declared K_DUP: two orders may share date and number, and the id
// alone tells them apart. This differs from KOM_DIRA, whose UNI_KEY is unique and includes a
// series.
const st::TableDecl& KVALIS::decl() {
    static const st::TableDecl d = st::buildDecl(
        "KVALIS", "KIS", "..\\DAT\\KVALIS", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 373,
        {
            ST_FIELD(KVALIS_Rec, ID),
            ST_FIELD(KVALIS_Rec, IDATA),
            ST_FIELD(KVALIS_Rec, INR),
            ST_FIELD(KVALIS_Rec, KOMENTARAS),
            ST_FIELD(KVALIS_Rec, KPAVAD),
            ST_FIELD(KVALIS_Rec, KVIETA),
        },
        {
            {"ID_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"ID"}},
            {"UNI_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"IDATA", "INR"}},
        });
    return d;
}

// In the record the end date comes before the start date, but the keys put the start, NUO, first.
// DATA_KEY is declared without K_OPT, which the other two keys have.
const st::TableDecl& KVALISB::decl() {
    // Records are packed without padding: ID is at 0, IKI at 4, TN at 8 and NUO at 10, making 14
    // bytes. Natural alignment of a 4-byte NUO would move it to 12 and break the size check.
    static const st::TableDecl d = st::buildDecl(
        "KVALISB", "KIB", "..\\dat\\kvalisb", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 14,
        {
            ST_FIELD(KVALISB_Rec, ID),
            ST_FIELD(KVALISB_Rec, IKI),
            ST_FIELD(KVALISB_Rec, TN),
            ST_FIELD(KVALISB_Rec, NUO),
        },
        {
            {"ID_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"ID", "NUO"}},
            {"TN_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"TN", "NUO"}},
            {"DATA_KEY", st::K_DUP | st::K_NOCASE, {"NUO", "IKI", "TN"}},
        });
    return d;
}

// DATA_KEY is built on the order date and order number, not on the protocol date, and is unique,
// so a second training cannot be entered under the same order.
const st::TableDecl& DSSMOK::decl() {
    static const st::TableDecl d = st::buildDecl(
        "DSSMOK", "DSS", "..\\DAT\\DSSMOK", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 48,
        {
            ST_FIELD(DSSMOK_Rec, ID),
            ST_FIELD(DSSMOK_Rec, PROT_DAT),
            ST_FIELD(DSSMOK_Rec, IS_DATA),
            ST_FIELD(DSSMOK_Rec, IS_NR),
            ST_FIELD(DSSMOK_Rec, PIRMIN),
            ST_FIELD(DSSMOK_Rec, PIRMIN_PAR),
            ST_FIELD(DSSMOK_Rec, NAR1),
            ST_FIELD(DSSMOK_Rec, NAR1_PAR),
            ST_FIELD(DSSMOK_Rec, NAR2),
            ST_FIELD(DSSMOK_Rec, NAR2_PAR),
            ST_FIELD(DSSMOK_Rec, NAR3),
            ST_FIELD(DSSMOK_Rec, NAR3_PAR),
        },
        {
            {"ID_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"ID"}},
            {"DATA_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"IS_DATA", "IS_NR"}},
        });
    return d;
}

// ST_KEY sorts a unit's participants by the date of their next training, so those due soonest come
// first. ID_KEY holds the training id alone and therefore sets no order among the participants of
// one training.
const st::TableDecl& DSSASM::decl() {
    static const st::TableDecl d = st::buildDecl(
        "DSSASM", "DAS", "..\\DAT\\DSSASM", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 61,
        {
            ST_FIELD(DSSASM_Rec, ID),
            ST_FIELD(DSSASM_Rec, TN),
            ST_FIELD(DSSASM_Rec, PVT),
            ST_FIELD(DSSASM_Rec, PAR),
            ST_FIELD(DSSASM_Rec, ASM_KOD),
            ST_FIELD(DSSASM_Rec, ST),
            ST_FIELD(DSSASM_Rec, MOK_DAT),
            ST_FIELD(DSSASM_Rec, SMOK_DAT),
            ST_FIELD(DSSASM_Rec, BALAS),
        },
        {
            {"ID_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"ID"}},
            {"ST_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"ST", "SMOK_DAT", "TN"}},
        });
    return d;
}

// Owner is None here, as in SABLONAI, while the remaining tables have Main. An employee's
// attestations sort by date, and two on one date are allowed.
const st::TableDecl& ATEST::decl() {
    static const st::TableDecl d = st::buildDecl(
        "ATEST", "ATE", "..\\DAT\\atest", st::Format::Dat, st::Owner::None,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 42,
        {
            ST_FIELD(ATEST_Rec, TN),
            ST_FIELD(ATEST_Rec, KS),
            ST_FIELD(ATEST_Rec, AD),
            ST_FIELD(ATEST_Rec, ET_NR),
        },
        {
            {"TN_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"TN", "AD"}},
        });
    return d;
}

// The file is named inventor, shorter than the table name, so the path cannot be derived from the
// name. Several items issued to an employee on one day share a key value, and returned items are
// told apart by STATUSAS, which is not in the key.
const st::TableDecl& INVENTORIUS::decl() {
    // Both decimals take 7 bytes: the other fields add up to 280, and 280 + 7 + 7 is 294. Changing
    // the first number of a Dec field therefore changes the record size.
    static const st::TableDecl d = st::buildDecl(
        "INVENTORIUS", "INV", "..\\dat\\inventor", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 294,
        {
            ST_FIELD(INVENTORIUS_Rec, TN),
            ST_FIELD(INVENTORIUS_Rec, INV_DATA),
            ST_FIELD(INVENTORIUS_Rec, KOD),
            ST_FIELD(INVENTORIUS_Rec, KIEKIS),
            ST_FIELD(INVENTORIUS_Rec, VERTE),
            ST_FIELD(INVENTORIUS_Rec, STATUSAS),
            ST_FIELD(INVENTORIUS_Rec, GR_DATA),
            ST_FIELD(INVENTORIUS_Rec, INV_NR),
            ST_FIELD(INVENTORIUS_Rec, KOMENTARAS),
        },
        {
            {"TN_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"TN", "INV_DATA"}},
        });
    return d;
}

// The prefix TKA is also the name of the category field, so a prefixed reference reads TKA:TKA.
// One record per category is allowed.
const st::TableDecl& TKAT::decl() {
    static const st::TableDecl d = st::buildDecl(
        "TKAT", "TKA", "..\\dat\\TKAT", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 43,
        {
            ST_FIELD(TKAT_Rec, TKA),
            ST_FIELD(TKAT_Rec, TKPAV),
            ST_FIELD(TKAT_Rec, TKF),
            ST_FIELD(TKAT_Rec, POZ),
        },
        {
            {"TKA_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"TKA"}},
        });
    return d;
}

// With RINK leading, RINK_KEY keeps the professions of the working set together in code order:
// start at RINK = 1 and stop when it changes. Its uniqueness adds no restriction, since KODAS is
// already unique by itself.
const st::TableDecl& PROF_KLA::decl() {
    static const st::TableDecl d = st::buildDecl(
        "PROF_KLA", "KLA", "..\\dat\\prof_kla", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 207,
        {
            ST_FIELD(PROF_KLA_Rec, KODAS),
            ST_FIELD(PROF_KLA_Rec, PAV),
            ST_FIELD(PROF_KLA_Rec, RINK),
        },
        {
            {"KODAS_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"KODAS"}},
            {"RINK_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"RINK", "KODAS"}},
        });
    return d;
}

// The record holds just the number and kind of a template, 8 bytes. TXT and TXT2 are declared in
// the separate last list and are not counted in that size, so reading or copying the record struct
// alone does not carry them.
const st::TableDecl& SABLONAI::decl() {
    static const st::TableDecl d = st::buildDecl(
        "SABLONAI", "SAB", "..\\dat\\sablonai", st::Format::Tps, st::Owner::None,
        st::A_CREATE | st::A_THREAD, st::Instance::Thread, 8,
        {
            ST_FIELD(SABLONAI_Rec, ZNR),
            ST_FIELD(SABLONAI_Rec, TIPAS),
        },
        {
            {"ZNR_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT | st::K_PRIMARY, {"ZNR"}},
        },
        {{"TXT", false, 64000}, {"TXT2", true, 0}});
    return d;
}

// No block list is given, so a template's document stays in a file of its own and the table keeps
// its path and name. TIPAS_KEY lists the templates of one kind in id order.
const st::TableDecl& WSABL::decl() {
    static const st::TableDecl d = st::buildDecl(
        "WSABL", "WSA", "..\\dat\\wsabl", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 351,
        {
            ST_FIELD(WSABL_Rec, ID),
            ST_FIELD(WSABL_Rec, TIPAS),
            ST_FIELD(WSABL_Rec, PAV),
            ST_FIELD(WSABL_Rec, FAILAS),
            ST_FIELD(WSABL_Rec, FAIL_PAV),
        },
        {
            {"ID_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"ID"}},
            {"TIPAS_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"TIPAS", "ID"}},
        });
    return d;
}

// As in SABLONAI, the format is Tps and the content lies outside the record: PICTURE is in the
// last list, and the 2-byte record is the logo code alone. The file name logotip is again shorter
// than the table name.
const st::TableDecl& LOGOTIPAS::decl() {
    static const st::TableDecl d = st::buildDecl(
        "LOGOTIPAS", "LGT", "..\\dat\\logotip", st::Format::Tps, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 2,
        {
            ST_FIELD(LOGOTIPAS_Rec, KODAS),
        },
        {
            {"KODAS_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT | st::K_PRIMARY, {"KODAS"}},
        },
        {{"PICTURE", true, 0}});
    return d;
}

}  // namespace db
// clang-format on
