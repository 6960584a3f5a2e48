/*
 * Builds, for each fleet table, the declaration that ties a packed record struct from the header
 * to a file path, a format, access flags, a record size, a field list and a key list. Each decl()
 * holds its declaration in a function-local static, so the first call builds it and later calls
 * return the same object. Most tables go through buildDecl with literal values; the second views
 * go through aliasDecl, which starts from the base table's decl(). The constants in the header's
 * _Keys structs equal the positions of the keys listed here, so the two must change together.
 */
#include "tables/fleet.h"

// The table declarations keep one field a line, which clang-format would pack.
// clang-format off

namespace db {

// The three keys sit at positions 0, 1 and 2, matching INV_KEY, MAR_KEY and GR_KEY in AUT_Keys.
// Inserting a key anywhere but at the end shifts the later positions and needs new constants.
// MAR_KEY alone lacks K_OPT here, so don't level the flags without checking what its readers rely
// on.
const st::TableDecl& AUT::decl() {
    // C++ runs this initializer once, even when several threads make the first call together. The
    // literal 245 has to equal sizeof(AUT_Rec): 24 bytes up to VALN, 60 for KNR to KNAVZD, and so
    // on to PIL_SZ. The header's static_assert ties 245 to the struct only, so adding a field
    // means editing the struct, the assert, this number and the field list. Swapping two fields of
    // equal size leaves the assert satisfied.
    static const st::TableDecl d = st::buildDecl(
        "AUT", "AUT", "..\\dat\\aut", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 245,
        {
            ST_FIELD(AUT_Rec, INV),
            ST_FIELD(AUT_Rec, MAR),
            ST_FIELD(AUT_Rec, VALN),
            ST_FIELD(AUT_Rec, KNR),
            ST_FIELD(AUT_Rec, KNRZ),
            ST_FIELD(AUT_Rec, KNR_D),
            ST_FIELD(AUT_Rec, KNRZD),
            ST_FIELD(AUT_Rec, KNT),
            ST_FIELD(AUT_Rec, KNTZ),
            ST_FIELD(AUT_Rec, KNT_D),
            ST_FIELD(AUT_Rec, KNTZD),
            ST_FIELD(AUT_Rec, KNTK),
            ST_FIELD(AUT_Rec, KNTKZ),
            ST_FIELD(AUT_Rec, KNTK_D),
            ST_FIELD(AUT_Rec, KNTKZD),
            ST_FIELD(AUT_Rec, KNP),
            ST_FIELD(AUT_Rec, KNPZ),
            ST_FIELD(AUT_Rec, KNP_D),
            ST_FIELD(AUT_Rec, KNPZD),
            ST_FIELD(AUT_Rec, KNAV),
            ST_FIELD(AUT_Rec, KNAVZ),
            ST_FIELD(AUT_Rec, KNAV_D),
            ST_FIELD(AUT_Rec, KNAVZD),
            ST_FIELD(AUT_Rec, IKV),
            ST_FIELD(AUT_Rec, SSAD),
            ST_FIELD(AUT_Rec, GR),
            ST_FIELD(AUT_Rec, MOTO_KOEF),
            ST_FIELD(AUT_Rec, KN_UZ_V),
            ST_FIELD(AUT_Rec, KN_UZ_Z),
            ST_FIELD(AUT_Rec, K_ST),
            ST_FIELD(AUT_Rec, K_STR),
            ST_FIELD(AUT_Rec, K_SSAD),
            ST_FIELD(AUT_Rec, KMS_SSAD),
            ST_FIELD(AUT_Rec, KMS_NN),
            ST_FIELD(AUT_Rec, KMS_MA),
            ST_FIELD(AUT_Rec, KMD_SSAD),
            ST_FIELD(AUT_Rec, KMD_NN),
            ST_FIELD(AUT_Rec, KMD_MA),
            ST_FIELD(AUT_Rec, VIR_SSAD),
            ST_FIELD(AUT_Rec, VIR_STR),
            ST_FIELD(AUT_Rec, KHA),
            ST_FIELD(AUT_Rec, KHAZ),
            ST_FIELD(AUT_Rec, KHA_D),
            ST_FIELD(AUT_Rec, KHA_DZ),
            ST_FIELD(AUT_Rec, BAK_S),
            ST_FIELD(AUT_Rec, BAK_D),
            ST_FIELD(AUT_Rec, LIM_D),
            ST_FIELD(AUT_Rec, LIM_S),
            ST_FIELD(AUT_Rec, DIZEL),
            ST_FIELD(AUT_Rec, LAIS_DIV),
            ST_FIELD(AUT_Rec, LAIS_DIZ),
            ST_FIELD(AUT_Rec, LAIS_SV),
            ST_FIELD(AUT_Rec, LAIS_SZ),
            ST_FIELD(AUT_Rec, MAN_DIV),
            ST_FIELD(AUT_Rec, MAN_DIZ),
            ST_FIELD(AUT_Rec, MAN_SV),
            ST_FIELD(AUT_Rec, MAN_SZ),
            ST_FIELD(AUT_Rec, PIL_DIV),
            ST_FIELD(AUT_Rec, PIL_DIZ),
            ST_FIELD(AUT_Rec, PIL_SV),
            ST_FIELD(AUT_Rec, PIL_SZ),
        },
        {
            {"INV_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"INV"}},
            {"MAR_KEY", st::K_DUP | st::K_NOCASE, {"MAR", "VALN"}},
            {"GR_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"GR", "MAR", "INV"}},
        });
    // The static lives until program exit, so callers may keep the reference instead of calling
    // again.
    return d;
}

// INV plus GAL_PRAD is unique, so a vehicle has one set of norms per start date. The norms in
// force on a day are in the vehicle's last row whose GAL_PRAD is not later than that day: with
// rows starting at 100 and 200, day 150 takes the row of 100, and day 90 has none.
const st::TableDecl& AUT_NORM::decl() {
    // The fields after GAL_PRAD carry the same names and types as their counterparts in AUT, but
    // not the same offsets: KNR is at byte 8 here and 24 in AUT, KN_UZ_V at 68 here and 104 there.
    // Values must therefore be copied field by field, not as one block. A norm added to one record
    // usually has to be considered for the other.
    static const st::TableDecl d = st::buildDecl(
        "AUT_NORM", "AU0", "..\\dat\\aut_norm", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 146,
        {
            ST_FIELD(AUT_NORM_Rec, INV),
            ST_FIELD(AUT_NORM_Rec, GAL_PRAD),
            ST_FIELD(AUT_NORM_Rec, KNR),
            ST_FIELD(AUT_NORM_Rec, KNRZ),
            ST_FIELD(AUT_NORM_Rec, KNR_D),
            ST_FIELD(AUT_NORM_Rec, KNRZD),
            ST_FIELD(AUT_NORM_Rec, KNT),
            ST_FIELD(AUT_NORM_Rec, KNTZ),
            ST_FIELD(AUT_NORM_Rec, KNT_D),
            ST_FIELD(AUT_NORM_Rec, KNTZD),
            ST_FIELD(AUT_NORM_Rec, KNTK),
            ST_FIELD(AUT_NORM_Rec, KNTKZ),
            ST_FIELD(AUT_NORM_Rec, KNTK_D),
            ST_FIELD(AUT_NORM_Rec, KNTKZD),
            ST_FIELD(AUT_NORM_Rec, KNP),
            ST_FIELD(AUT_NORM_Rec, KNPZ),
            ST_FIELD(AUT_NORM_Rec, KNP_D),
            ST_FIELD(AUT_NORM_Rec, KNPZD),
            ST_FIELD(AUT_NORM_Rec, KNAV),
            ST_FIELD(AUT_NORM_Rec, KNAVZ),
            ST_FIELD(AUT_NORM_Rec, KNAV_D),
            ST_FIELD(AUT_NORM_Rec, KNAVZD),
            ST_FIELD(AUT_NORM_Rec, KN_UZ_V),
            ST_FIELD(AUT_NORM_Rec, KN_UZ_Z),
            ST_FIELD(AUT_NORM_Rec, KHA),
            ST_FIELD(AUT_NORM_Rec, KHAZ),
            ST_FIELD(AUT_NORM_Rec, KHA_D),
            ST_FIELD(AUT_NORM_Rec, KHA_DZ),
            ST_FIELD(AUT_NORM_Rec, LAIS_DIV),
            ST_FIELD(AUT_NORM_Rec, LAIS_DIZ),
            ST_FIELD(AUT_NORM_Rec, LAIS_SV),
            ST_FIELD(AUT_NORM_Rec, LAIS_SZ),
            ST_FIELD(AUT_NORM_Rec, MAN_DIV),
            ST_FIELD(AUT_NORM_Rec, MAN_DIZ),
            ST_FIELD(AUT_NORM_Rec, MAN_SV),
            ST_FIELD(AUT_NORM_Rec, MAN_SZ),
            ST_FIELD(AUT_NORM_Rec, PIL_DIV),
            ST_FIELD(AUT_NORM_Rec, PIL_DIZ),
            ST_FIELD(AUT_NORM_Rec, PIL_SV),
            ST_FIELD(AUT_NORM_Rec, PIL_SZ),
        },
        {
            {"INV_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"INV", "GAL_PRAD"}},
        });
    return d;
}

// BENDRAS_KEY makes a blank number unique within its type, date, series and range. A range with
// BL_NUO 100 and BL_IKI 149 can thus have 50 rows, one for each NUMERIS from 100 to 149; the key
// itself does not hold NUMERIS inside those bounds. STATUSAS is not part of it, so a change of
// state updates the row instead of adding a second one.
const st::TableDecl& BLANKAS::decl() {
    // MA_KEY places STATUSAS before NUMERIS, which groups an employee's blanks of one range by
    // state. Changing MA or STATUSAS moves the row within this key, so a loop that reads by MA_KEY
    // while updating either field disturbs the order it is walking. NUMERIS_KEY leaves out the
    // series and admits duplicates, so a match on it may need BL_SERIJA checked as well.
    static const st::TableDecl d = st::buildDecl(
        "BLANKAS", "BLA", "..\\dat\\blankas.dat", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 51,
        {
            ST_FIELD(BLANKAS_Rec, BL_TIPAS),
            ST_FIELD(BLANKAS_Rec, BL_SERIJA),
            ST_FIELD(BLANKAS_Rec, BL_DATA),
            ST_FIELD(BLANKAS_Rec, BL_NUO),
            ST_FIELD(BLANKAS_Rec, BL_IKI),
            ST_FIELD(BLANKAS_Rec, MA),
            ST_FIELD(BLANKAS_Rec, NUMERIS),
            ST_FIELD(BLANKAS_Rec, STATUSAS),
            ST_FIELD(BLANKAS_Rec, DATA),
            ST_FIELD(BLANKAS_Rec, REGISTRAS),
            ST_FIELD(BLANKAS_Rec, AKT_SK),
            ST_FIELD(BLANKAS_Rec, AKTYVUS),
            ST_FIELD(BLANKAS_Rec, ISMESTAS),
            ST_FIELD(BLANKAS_Rec, KEICIAMAS),
        },
        {
            {"BENDRAS_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"BL_TIPAS", "BL_DATA", "BL_SERIJA", "BL_NUO", "BL_IKI", "NUMERIS"}},
            {"NUMERIS_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"BL_TIPAS", "NUMERIS", "BL_DATA"}},
            {"MA_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MA", "BL_TIPAS", "BL_DATA", "BL_SERIJA", "BL_NUO", "BL_IKI", "STATUSAS", "NUMERIS"}},
        });
    return d;
}

// The only key orders headers by year, month, driver's name and department, and it admits
// duplicates. Waybill lines in F44B carry TN but no name, so going from a line to its header can
// use just MT and M as leading key parts; TN has to be compared row by row.
const st::TableDecl& F44A::decl() {
    static const st::TableDecl d = st::buildDecl(
        "F44A", "A44", "..\\dat\\f44a", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 48,
        {
            ST_FIELD(F44A_Rec, MT),
            ST_FIELD(F44A_Rec, M),
            ST_FIELD(F44A_Rec, PVT),
            ST_FIELD(F44A_Rec, TN),
            ST_FIELD(F44A_Rec, ST),
            ST_FIELD(F44A_Rec, OBJEKTAS),
            ST_FIELD(F44A_Rec, VID),
        },
        {
            {"PVT_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MT", "M", "PVT", "ST"}},
        });
    return d;
}

// Lets code hold one header row while it reads others from the same file, without losing its place
// in F44A.
const st::TableDecl& F44AA::decl() {
    // Calling F44A::decl() inside the initializer makes sure the base declaration exists first,
    // whichever of the two tables is used first. It also means the base is destroyed after the
    // alias at exit. The new name and the prefix A4A keep the two views apart.
    static const st::TableDecl d = st::aliasDecl(F44A::decl(), "F44AA", "A4A");
    return d;
}

// AUT_KEY is the one key that starts with the vehicle, so it can follow INV across months: after
// 2020, month 3, come that vehicle's lines of month 4. The other keys start with MT and M and suit
// work within one month. INV_KEY, despite its name, reaches INV only after TN and ST, so a search
// by vehicle alone cannot use it.
const st::TableDecl& F44B::decl() {
    // INV2_KEY contains no INV at all: after the driver it goes by SSAK2, DN and D, which groups a
    // driver's lines by that account. None of the four keys is unique, so the table accepts
    // repeated lines, and code that must avoid them has to look before it adds.
    static const st::TableDecl d = st::buildDecl(
        "F44B", "B44", "..\\dat\\f44b", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 284,
        {
            ST_FIELD(F44B_Rec, MT),
            ST_FIELD(F44B_Rec, M),
            ST_FIELD(F44B_Rec, TN),
            ST_FIELD(F44B_Rec, ST),
            ST_FIELD(F44B_Rec, D),
            ST_FIELD(F44B_Rec, D1),
            ST_FIELD(F44B_Rec, NR),
            ST_FIELD(F44B_Rec, DN),
            ST_FIELD(F44B_Rec, INV),
            ST_FIELD(F44B_Rec, PAN),
            ST_FIELD(F44B_Rec, AR),
            ST_FIELD(F44B_Rec, RP),
            ST_FIELD(F44B_Rec, RA),
            ST_FIELD(F44B_Rec, RKP),
            ST_FIELD(F44B_Rec, T),
            ST_FIELD(F44B_Rec, PT),
            ST_FIELD(F44B_Rec, RS),
            ST_FIELD(F44B_Rec, DRK),
            ST_FIELD(F44B_Rec, SDU),
            ST_FIELD(F44B_Rec, IK),
            ST_FIELD(F44B_Rec, AD),
            ST_FIELD(F44B_Rec, VAV),
            ST_FIELD(F44B_Rec, AV),
            ST_FIELD(F44B_Rec, AVS),
            ST_FIELD(F44B_Rec, AVN),
            ST_FIELD(F44B_Rec, AVK),
            ST_FIELD(F44B_Rec, KOFK),
            ST_FIELD(F44B_Rec, VSP),
            ST_FIELD(F44B_Rec, PDK),
            ST_FIELD(F44B_Rec, DPZ),
            ST_FIELD(F44B_Rec, DIP),
            ST_FIELD(F44B_Rec, OK1),
            ST_FIELD(F44B_Rec, SSAD1),
            ST_FIELD(F44B_Rec, SSAK1),
            ST_FIELD(F44B_Rec, STR1),
            ST_FIELD(F44B_Rec, RK1),
            ST_FIELD(F44B_Rec, OK2),
            ST_FIELD(F44B_Rec, SSAD2),
            ST_FIELD(F44B_Rec, SSAK2),
            ST_FIELD(F44B_Rec, STR2),
            ST_FIELD(F44B_Rec, RK2),
            ST_FIELD(F44B_Rec, SUMA2),
            ST_FIELD(F44B_Rec, TP),
            ST_FIELD(F44B_Rec, RL_KAINA),
            ST_FIELD(F44B_Rec, KURAS),
            ST_FIELD(F44B_Rec, KURAS_D),
            ST_FIELD(F44B_Rec, KURO_TIPAS),
            ST_FIELD(F44B_Rec, AGV),
            ST_FIELD(F44B_Rec, KNT),
            ST_FIELD(F44B_Rec, KURO_NN),
            ST_FIELD(F44B_Rec, MARSRUT),
            ST_FIELD(F44B_Rec, OBJEKTAS),
            ST_FIELD(F44B_Rec, VIR_SSAD),
            ST_FIELD(F44B_Rec, VIR_STR),
            ST_FIELD(F44B_Rec, HA),
            ST_FIELD(F44B_Rec, VID),
            ST_FIELD(F44B_Rec, AKONV),
            ST_FIELD(F44B_Rec, AKOSN),
            ST_FIELD(F44B_Rec, AKOSV),
            ST_FIELD(F44B_Rec, KONV),
            ST_FIELD(F44B_Rec, KOSN),
            ST_FIELD(F44B_Rec, KOSV),
        },
        {
            {"INV_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MT", "M", "TN", "ST", "INV", "D", "NR"}},
            {"AUT_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"INV", "MT", "M", "D"}},
            {"ST_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MT", "M", "ST", "TN", "INV", "D", "NR"}},
            {"INV2_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MT", "M", "TN", "SSAK2", "DN", "D"}},
        });
    return d;
}

// F44BA inherits F44B_Keys, so the key constants mean the same in both views. A key reordered in
// F44B therefore affects the code that reads through this view too.
const st::TableDecl& F44BA::decl() {
    static const st::TableDecl d = st::aliasDecl(F44B::decl(), "F44BA", "B4A");
    return d;
}

// The unique key on RAKTAS allows one row per key text, so storing a newer value means finding and
// updating the row, not adding another. The text must be composed the same way when writing and
// when searching, within the 30 bytes of the field.
const st::TableDecl& KEL_DUOM::decl() {
    static const st::TableDecl d = st::buildDecl(
        "KEL_DUOM", "KEL", "kel_duom.dat", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 54,
        {
            ST_FIELD(KEL_DUOM_Rec, RAKTAS),
            ST_FIELD(KEL_DUOM_Rec, SPIDOM),
            ST_FIELD(KEL_DUOM_Rec, KURAS_S),
            ST_FIELD(KEL_DUOM_Rec, KURAS_D),
            ST_FIELD(KEL_DUOM_Rec, KM),
        },
        {
            {"RAKT_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"RAKTAS"}},
        });
    return d;
}

// The four keys start with MT and M and end with SER and NR, so each lists one month's forms in
// series and number order within a name, a series, a driver and department, or a vehicle. All of
// them admit duplicates, including SER_KEY, so the table does not stop the same series and number
// from being entered twice in a month.
const st::TableDecl& KLAPAI::decl() {
    static const st::TableDecl d = st::buildDecl(
        "KLAPAI", "KLP", "..\\dat\\klapai", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 67,
        {
            ST_FIELD(KLAPAI_Rec, TN),
            ST_FIELD(KLAPAI_Rec, PVT),
            ST_FIELD(KLAPAI_Rec, ST),
            ST_FIELD(KLAPAI_Rec, INV),
            ST_FIELD(KLAPAI_Rec, MT),
            ST_FIELD(KLAPAI_Rec, M),
            ST_FIELD(KLAPAI_Rec, SER),
            ST_FIELD(KLAPAI_Rec, NR),
            ST_FIELD(KLAPAI_Rec, NUO),
            ST_FIELD(KLAPAI_Rec, IKI),
        },
        {
            {"PVT_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MT", "M", "PVT", "SER", "NR"}},
            {"SER_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MT", "M", "SER", "NR"}},
            {"TN_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MT", "M", "TN", "ST", "SER", "NR"}},
            {"INV_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MT", "M", "INV", "SER", "NR"}},
        });
    return d;
}

// The two keys mirror each other: MA_KEY lists the cards of an employee, KORT_KEY the employees of
// a card. Both admit duplicates, so a card may belong to several employees and even the same pair
// can be stored twice. A search by card must be ready for more than one row.
const st::TableDecl& KORTMA::decl() {
    static const st::TableDecl d = st::buildDecl(
        "KORTMA", "KRT", "..\\dat\\kortma", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 22,
        {
            ST_FIELD(KORTMA_Rec, MA),
            ST_FIELD(KORTMA_Rec, KORT_NR),
        },
        {
            {"MA_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"MA", "KORT_NR"}},
            {"KORT_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"KORT_NR", "MA"}},
        });
    return d;
}

// METAI and MENUO repeat what DAT already says, so that a month's documents can be read by the
// leading parts of the key. They must be refilled whenever DAT changes: a document moved from
// March to April but left with MENUO 3 would still be listed under March. A stale month would also
// let the same DAT, SER and DN pass the unique key a second time.
const st::TableDecl& KUR_K::decl() {
    static const st::TableDecl d = st::buildDecl(
        "KUR_K", "KRK", "..\\dat\\kur_k", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 31,
        {
            ST_FIELD(KUR_K_Rec, METAI),
            ST_FIELD(KUR_K_Rec, MENUO),
            ST_FIELD(KUR_K_Rec, DAT),
            ST_FIELD(KUR_K_Rec, SER),
            ST_FIELD(KUR_K_Rec, DN),
            ST_FIELD(KUR_K_Rec, TP),
            ST_FIELD(KUR_K_Rec, PERD_POZ),
        },
        {
            {"INV_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"METAI", "MENUO", "DAT", "SER", "DN"}},
        });
    return d;
}

// DAT, SER and DN link a line to its KUR_K document, and EIL_NR makes it unique within that
// document. The key here starts with DAT, not with the year and month, so changing a document's
// date, series or number means changing its lines as well.
const st::TableDecl& KUR_A::decl() {
    static const st::TableDecl d = st::buildDecl(
        "KUR_A", "KRA", "..\\dat\\kur_a", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 55,
        {
            ST_FIELD(KUR_A_Rec, DAT),
            ST_FIELD(KUR_A_Rec, SER),
            ST_FIELD(KUR_A_Rec, DN),
            ST_FIELD(KUR_A_Rec, EIL_NR),
            ST_FIELD(KUR_A_Rec, NN),
            ST_FIELD(KUR_A_Rec, K),
            ST_FIELD(KUR_A_Rec, K_PASK),
            ST_FIELD(KUR_A_Rec, MA),
            ST_FIELD(KUR_A_Rec, VID_DAT),
            ST_FIELD(KUR_A_Rec, VID_DN),
        },
        {
            {"INV_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"DAT", "SER", "DN", "EIL_NR"}},
        });
    return d;
}

const st::TableDecl& KUR_B::decl() {
    static const st::TableDecl d = st::buildDecl(
        "KUR_B", "KRB", "..\\dat\\kur_b", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 84,
        {
            ST_FIELD(KUR_B_Rec, DAT),
            ST_FIELD(KUR_B_Rec, SER),
            ST_FIELD(KUR_B_Rec, DN),
            ST_FIELD(KUR_B_Rec, EIL_NRA),
            ST_FIELD(KUR_B_Rec, NN),
            ST_FIELD(KUR_B_Rec, EIL_NR),
            ST_FIELD(KUR_B_Rec, MA),
            ST_FIELD(KUR_B_Rec, KORT_NR),
            ST_FIELD(KUR_B_Rec, CEK_NR),
            ST_FIELD(KUR_B_Rec, K),
        },
        {
            {"INV_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"DAT", "SER", "DN", "EIL_NRA", "EIL_NR"}},
            {"MA_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"DAT", "SER", "DN", "EIL_NRA", "MA", "CEK_NR"}},
            {"KORT_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"DAT", "SER", "DN", "EIL_NRA", "KORT_NR"}},
        });
    return d;
}

// Allows detail rows to be compared with others of the same file, for example when looking for a
// repeated receipt, while KUR_B keeps its current row.
const st::TableDecl& KUR_BA::decl() {
    // The prefix has four characters because KRB is taken by the base table.
    static const st::TableDecl d = st::aliasDecl(KUR_B::decl(), "KUR_BA", "KRB2");
    return d;
}

// EIL_NRA and EIL_NRB point to a KUR_B row: its EIL_NRA and its EIL_NR. PERD_NR tells apart
// several distributions of that row, though INV_KEY does not enforce this, since it admits
// duplicates.
const st::TableDecl& KUR_D::decl() {
    // VID_KEY is the unique one, and it omits EIL_NRA and EIL_NRB. Two detail rows of one document
    // given to the same VID_DAT and VID_DN therefore need different PERD_NR values: with 1 on
    // both, the second row breaks the key even though its line numbers differ. VID_KIEK is Dec<7,
    // 2>, while the quantities in KUR_A and KUR_B are Dec<7, 3>.
    static const st::TableDecl d = st::buildDecl(
        "KUR_D", "KRD", "..\\dat\\kur_d", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 53,
        {
            ST_FIELD(KUR_D_Rec, DAT),
            ST_FIELD(KUR_D_Rec, SER),
            ST_FIELD(KUR_D_Rec, DN),
            ST_FIELD(KUR_D_Rec, EIL_NRA),
            ST_FIELD(KUR_D_Rec, EIL_NRB),
            ST_FIELD(KUR_D_Rec, PERD_NR),
            ST_FIELD(KUR_D_Rec, VID_DAT),
            ST_FIELD(KUR_D_Rec, VID_DN),
            ST_FIELD(KUR_D_Rec, VID_EIL_NR),
            ST_FIELD(KUR_D_Rec, VID_KIEK),
            ST_FIELD(KUR_D_Rec, KLAID_POZ),
        },
        {
            {"INV_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"DAT", "SER", "DN", "EIL_NRA", "EIL_NRB", "PERD_NR"}},
            {"VID_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"DAT", "SER", "DN", "VID_DAT", "VID_DN", "PERD_NR"}},
        });
    return d;
}

// NUM_KEY admits duplicates, so one route number can lead to several rows, and a search by number
// gives the first of them, not necessarily the only one. GRUPE is in no key, so choosing by group
// means reading through the table.
const st::TableDecl& MARS_AUT::decl() {
    static const st::TableDecl d = st::buildDecl(
        "MARS_AUT", "MAR", "..\\dat\\mars_aut", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 96,
        {
            ST_FIELD(MARS_AUT_Rec, NUM),
            ST_FIELD(MARS_AUT_Rec, MARSRUT),
            ST_FIELD(MARS_AUT_Rec, KM),
            ST_FIELD(MARS_AUT_Rec, GRUPE),
        },
        {
            {"NUM_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"NUM"}},
        });
    return d;
}

// Each side has its own unique key, which makes the link one to one: with the pair (5, 9) stored,
// neither (5, 10) nor (6, 9) can be added. Reassigning a vehicle means changing or deleting the
// existing row first.
const st::TableDecl& MAT_AUT::decl() {
    // The format is Tps instead of Dat, and A_OEM is left out; the record holds two numbers and no
    // text.
    static const st::TableDecl d = st::buildDecl(
        "MAT_AUT", "MAT", "..\\dat\\mat_aut", st::Format::Tps, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_THREAD, st::Instance::Thread, 8,
        {
            ST_FIELD(MAT_AUT_Rec, MAT),
            ST_FIELD(MAT_AUT_Rec, AUT),
        },
        {
            {"MAT_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"MAT"}},
            {"AUT_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"AUT"}},
        });
    return d;
}

// INV_KEY finds a document line here, not a vehicle: its parts are the document kind, date,
// series, number and line. Searches by vehicle go through NTIP_KEY or VOD_KEY, which start with
// INV_NR; VOD_KEY lists a vehicle's lines by date. No key is unique, so posting a document again
// without removing its earlier rows can leave two rows for one line.
const st::TableDecl& NFIVOD::decl() {
    static const st::TableDecl d = st::buildDecl(
        "NFIVOD", "NFI", "..\\dat\\NFIVOD", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 206,
        {
            ST_FIELD(NFIVOD_Rec, DOKNR),
            ST_FIELD(NFIVOD_Rec, DATA),
            ST_FIELD(NFIVOD_Rec, SER),
            ST_FIELD(NFIVOD_Rec, DN),
            ST_FIELD(NFIVOD_Rec, EILNR),
            ST_FIELD(NFIVOD_Rec, NUR_TIP),
            ST_FIELD(NFIVOD_Rec, INV_NR),
            ST_FIELD(NFIVOD_Rec, SPID_PAR),
            ST_FIELD(NFIVOD_Rec, PASTABA),
            ST_FIELD(NFIVOD_Rec, PAP1),
            ST_FIELD(NFIVOD_Rec, PAP2),
            ST_FIELD(NFIVOD_Rec, K_DATA),
            ST_FIELD(NFIVOD_Rec, K_TIPAS),
            ST_FIELD(NFIVOD_Rec, K_MAR),
            ST_FIELD(NFIVOD_Rec, PAP6),
        },
        {
            {"INV_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"DOKNR", "DATA", "SER", "DN", "EILNR"}},
            {"NTIP_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"INV_NR", "NUR_TIP", "SPID_PAR"}},
            {"VOD_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"INV_NR", "DATA"}},
        });
    return d;
}

// One reading per vehicle and month: a second reading for vehicle 120 in month 3 of 2020 has to
// replace the first. With INV leading, the vehicle's months follow one another, so the previous
// reading is the preceding row of the key, provided its INV still matches.
const st::TableDecl& SPIDOM::decl() {
    static const st::TableDecl d = st::buildDecl(
        "SPIDOM", "SPD", "..\\dat\\spidom", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 11,
        {
            ST_FIELD(SPIDOM_Rec, INV),
            ST_FIELD(SPIDOM_Rec, METAI),
            ST_FIELD(SPIDOM_Rec, MENUO),
            ST_FIELD(SPIDOM_Rec, SPIDOM),
        },
        {
            {"INV_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"INV", "METAI", "MENUO"}},
        });
    return d;
}

// Every key starts with DF and then MT and M, although the record stores DF third, so a search has
// to fill in the document form before the month can narrow it. EIL_NR is in none of the keys, and
// all of them admit duplicates, so they do not tell apart two lines that differ only in line
// number.
const st::TableDecl& SUMDRK::decl() {
    // DN_KEY is named after a field this record does not have; the waybill number in it is NR. It
    // is also the only key here with K_OPT.
    static const st::TableDecl d = st::buildDecl(
        "SUMDRK", "SUM", "..\\dat\\sumdrk", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 38,
        {
            ST_FIELD(SUMDRK_Rec, MT),
            ST_FIELD(SUMDRK_Rec, M),
            ST_FIELD(SUMDRK_Rec, DF),
            ST_FIELD(SUMDRK_Rec, D),
            ST_FIELD(SUMDRK_Rec, NR),
            ST_FIELD(SUMDRK_Rec, TN),
            ST_FIELD(SUMDRK_Rec, SSAD),
            ST_FIELD(SUMDRK_Rec, DRK),
            ST_FIELD(SUMDRK_Rec, S),
            ST_FIELD(SUMDRK_Rec, DUS_POZ),
            ST_FIELD(SUMDRK_Rec, OBJEKTAS),
            ST_FIELD(SUMDRK_Rec, ST),
            ST_FIELD(SUMDRK_Rec, EIL_NR),
        },
        {
            {"TN_KEY", st::K_DUP | st::K_NOCASE, {"DF", "MT", "M", "D", "NR", "TN", "DRK"}},
            {"SSAD_KEY", st::K_DUP | st::K_NOCASE, {"DF", "MT", "M", "TN", "NR", "SSAD", "DRK"}},
            {"DN_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"DF", "MT", "M", "NR", "TN", "SSAD"}},
        });
    return d;
}

// APP comes before INV in the key, so a vehicle can have one row for each APP value, and a search
// needs both values. With INV alone there is no leading part to search by.
const st::TableDecl& VDR::decl() {
    static const st::TableDecl d = st::buildDecl(
        "VDR", "VDR", "..\\dat\\vdr", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 17,
        {
            ST_FIELD(VDR_Rec, INV),
            ST_FIELD(VDR_Rec, APP),
            ST_FIELD(VDR_Rec, RIDA),
            ST_FIELD(VDR_Rec, RIDA_N),
            ST_FIELD(VDR_Rec, RIDASAUG),
        },
        {
            {"INV_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"APP", "INV"}},
        });
    return d;
}

// KOD_UNI_KEY and PAV_KEY make both the code and the name unique, so two routes cannot share a
// name even under different codes. KOD_KEY adds no further limit, since a unique KOD already makes
// every KOD and PAV pair unique; what it offers is an order by code and then name.
const st::TableDecl& WEMARS::decl() {
    static const st::TableDecl d = st::buildDecl(
        "WEMARS", "WEM", "..\\dat\\WEMARS", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 72,
        {
            ST_FIELD(WEMARS_Rec, KOD),
            ST_FIELD(WEMARS_Rec, PAV),
        },
        {
            {"KOD_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"KOD", "PAV"}},
            {"KOD_UNI_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT | st::K_PRIMARY, {"KOD"}},
            {"PAV_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"PAV"}},
        });
    return d;
}

// A plain text work file with one 255-byte field, read or written line by line. It has no keys,
// hence the empty key list and the empty KL_TRASA_Keys, so rows can only be taken in file order.
const st::TableDecl& KL_TRASA::decl() {
    // Unlike the other tables, it is declared with Instance::Process and without A_THREAD, so its
    // state is not kept per thread, and two threads using it at once would need to coordinate. Its
    // owner is None and A_CREATE is its only flag.
    static const st::TableDecl d = st::buildDecl(
        "KL_TRASA", "KTR", "kl_trasa.txt", st::Format::Text, st::Owner::None,
        st::A_CREATE, st::Instance::Process, 255,
        {
            ST_FIELD(KL_TRASA_Rec, EIL),
        },
        {});
    return d;
}

}  // namespace db
// clang-format on
