/*
 * Builds the descriptions of the working-time tables: name, prefix, file path, record length,
 * field list and keys. Each decl() keeps its description in a function-local static, so it is
 * built once, on the first call, and later calls return the same object. The field lists follow
 * the record structs of the header, and the keys stand in the order of the index constants there,
 * so a key's place in the list is its number. The second views are derived from the description of
 * their base table.
 */
#include "tables/worktime.h"

// The table declarations keep one field a line, which clang-format would pack.
// clang-format off

namespace db {

// TN_UNI_KEY holds both ETAT_NR and ETATAS, so one employee can have several timesheets in a
// month, one for each position. PVT_KEY accepts duplicates because two people may share a name,
// and DGRNN_KEY because many timesheets can be built from one schedule.
const st::TableDecl& DTABEL::decl() {
    // The length must equal sizeof(DTABEL_Rec): 91 bytes of single fields plus 3 for ETATAS, 1860
    // for VAL (31 x 20 x 3), 620 for DPOZ, 1240 for ROD and 62 for D_O give 3876. A changed array
    // bound alters this number and the header's assertion together.
    static const st::TableDecl d = st::buildDecl(
        "DTABEL", "DTS", "..\\dat\\tab4lis.dat", st::Format::Tps, st::Owner::Main,
        st::A_CREATE | st::A_THREAD, st::Instance::Thread, 3876,
        {
            ST_FIELD(DTABEL_Rec, DGRNN),
            ST_FIELD(DTABEL_Rec, PVT),
            ST_FIELD(DTABEL_Rec, TN),
            ST_FIELD(DTABEL_Rec, ST),
            ST_FIELD(DTABEL_Rec, KL),
            ST_FIELD(DTABEL_Rec, METAI),
            ST_FIELD(DTABEL_Rec, MENUO),
            ST_FIELD(DTABEL_Rec, ETAT_NR),
            ST_FIELD(DTABEL_Rec, ETATAS),
            ST_FIELD(DTABEL_Rec, PAPILDOMAS),
            ST_FIELD(DTABEL_Rec, PAR),
            ST_FIELD(DTABEL_Rec, PAPILDOMAS2),
            ST_FIELD(DTABEL_Rec, PAPILDOMAS3),
            ST_FIELD(DTABEL_Rec, VAL),
            ST_FIELD(DTABEL_Rec, DPOZ),
            ST_FIELD(DTABEL_Rec, ROD),
            ST_FIELD(DTABEL_Rec, D_O),
        },
        {
            {"TN_UNI_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT | st::K_PRIMARY, {"TN", "ST", "KL", "ETAT_NR", "ETATAS", "METAI", "MENUO"}},
            {"PVT_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"METAI", "MENUO", "PVT"}},
            {"DGRNN_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"DGRNN"}},
        });
    return d;
}

const st::TableDecl& DTALIAS::decl() {
    // Calling DTABEL::decl() here makes sure the base description exists first, whichever of the
    // two is asked for first.
    static const st::TableDecl d = st::aliasDecl(DTABEL::decl(), "DTALIAS", "DTA");
    return d;
}

// In UNI_KEY, POZ comes before NN because NN is a unit, employee or collective code depending on
// POZ: unit 5 and employee 5 can both have a schedule for the same month.
const st::TableDecl& DTGRAF::decl() {
    static const st::TableDecl d = st::buildDecl(
        "DTGRAF", "DTG", "..\\dat\\DTGRAF.dat", st::Format::Tps, st::Owner::Main,
        st::A_CREATE | st::A_THREAD, st::Instance::Thread, 991,
        {
            ST_FIELD(DTGRAF_Rec, NR),
            ST_FIELD(DTGRAF_Rec, POZ),
            ST_FIELD(DTGRAF_Rec, METAI),
            ST_FIELD(DTGRAF_Rec, MENUO),
            ST_FIELD(DTGRAF_Rec, NN),
            ST_FIELD(DTGRAF_Rec, DST),
            ST_FIELD(DTGRAF_Rec, ETAT_NR),
            ST_FIELD(DTGRAF_Rec, ETATAS),
            ST_FIELD(DTGRAF_Rec, KOM),
            ST_FIELD(DTGRAF_Rec, RAKINTAS),
            ST_FIELD(DTGRAF_Rec, PAP2),
            ST_FIELD(DTGRAF_Rec, PAP3),
            ST_FIELD(DTGRAF_Rec, PAP4),
            ST_FIELD(DTGRAF_Rec, DDT),
            ST_FIELD(DTGRAF_Rec, VAL),
            ST_FIELD(DTGRAF_Rec, ROD),
            ST_FIELD(DTGRAF_Rec, DV),
            ST_FIELD(DTGRAF_Rec, DP),
            ST_FIELD(DTGRAF_Rec, D_NR),
            ST_FIELD(DTGRAF_Rec, D_O),
        },
        {
            {"NE_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT | st::K_PRIMARY, {"NR"}},
            {"POZ_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"POZ", "METAI", "MENUO"}},
            {"UNI_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"POZ", "METAI", "MENUO", "NN", "ETAT_NR", "ETATAS"}},
        });
    return d;
}

const st::TableDecl& DTGRAFA::decl() {
    static const st::TableDecl d = st::aliasDecl(DTGRAF::decl(), "DTGRAFA", "DTGA");
    return d;
}

// The start of the break is part of the unique key but its end is not, so a schedule day can hold
// several breaks, though not two that start at the same hour.
const st::TableDecl& DTPERTR::decl() {
    static const st::TableDecl d = st::buildDecl(
        "DTPERTR", "DTE", "..\\dat\\dtpertr", st::Format::Tps, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_THREAD, st::Instance::Thread, 11,
        {
            ST_FIELD(DTPERTR_Rec, GRAF_NR),
            ST_FIELD(DTPERTR_Rec, DIENA),
            ST_FIELD(DTPERTR_Rec, PERTR_PR),
            ST_FIELD(DTPERTR_Rec, PERTR_PAB),
        },
        {
            {"NR_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"GRAF_NR", "DIENA", "PERTR_PR"}},
        });
    return d;
}

// Unlike the other tables here, this one uses the Dat format. TN_KEY leaves out GRUPE and so must
// allow duplicates, as an employee may appear in two groups in one month. PVT_KEY contains all the
// fields of UNI_KEY, so namesakes in a group stay distinct through TN.
const st::TableDecl& DGTABEL::decl() {
    static const st::TableDecl d = st::buildDecl(
        "DGTABEL", "DTS2", "..\\dat\\DGTABEL", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_THREAD, st::Instance::Thread, 1083,
        {
            ST_FIELD(DGTABEL_Rec, GRUPE),
            ST_FIELD(DGTABEL_Rec, METAI),
            ST_FIELD(DGTABEL_Rec, MENUO),
            ST_FIELD(DGTABEL_Rec, TN),
            ST_FIELD(DGTABEL_Rec, ETAT_NR),
            ST_FIELD(DGTABEL_Rec, ETATAS),
            ST_FIELD(DGTABEL_Rec, PAREIGOS),
            ST_FIELD(DGTABEL_Rec, ROD),
            ST_FIELD(DGTABEL_Rec, VAL),
            ST_FIELD(DGTABEL_Rec, PTPR),
            ST_FIELD(DGTABEL_Rec, PDUD),
            ST_FIELD(DGTABEL_Rec, D_O),
            ST_FIELD(DGTABEL_Rec, DGRNN),
            ST_FIELD(DGTABEL_Rec, PVT),
        },
        {
            {"UNI_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"GRUPE", "METAI", "MENUO", "TN", "ETAT_NR"}},
            {"TN_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"METAI", "MENUO", "TN", "ETAT_NR"}},
            {"PVT_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"GRUPE", "METAI", "MENUO", "PVT", "TN", "ETAT_NR"}},
        });
    return d;
}

const st::TableDecl& DGTABELA::decl() {
    static const st::TableDecl d = st::aliasDecl(DGTABEL::decl(), "DGTABELA", "DTSA");
    return d;
}

// One record for each date: two holidays on the same day have to share it. The name may repeat,
// since the same holiday returns under another date each year.
const st::TableDecl& SVENTINES::decl() {
    static const st::TableDecl d = st::buildDecl(
        "SVENTINES", "SVE", "..\\dat\\sventes.dat", st::Format::Tps, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_THREAD, st::Instance::Thread, 54,
        {
            ST_FIELD(SVENTINES_Rec, DATA),
            ST_FIELD(SVENTINES_Rec, PAV),
        },
        {
            {"DATA_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT | st::K_PRIMARY, {"DATA"}},
            {"PAV_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"PAV"}},
        });
    return d;
}

// None of the keys is unique, so neither a line number nor a staff number identifies a single
// record.
const st::TableDecl& TACHOMAT::decl() {
    static const st::TableDecl d = st::buildDecl(
        "TACHOMAT", "TAC", "..\\dat\\tachomat", st::Format::Tps, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_THREAD, st::Instance::Thread, 555,
        {
            ST_FIELD(TACHOMAT_Rec, EIL_NR),
            ST_FIELD(TACHOMAT_Rec, TAB),
            ST_FIELD(TACHOMAT_Rec, PVT),
            ST_FIELD(TACHOMAT_Rec, DN),
            ST_FIELD(TACHOMAT_Rec, VDN),
            ST_FIELD(TACHOMAT_Rec, VVL),
            ST_FIELD(TACHOMAT_Rec, VNVL),
        },
        {
            {"EILNR_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"EIL_NR"}},
            {"TAB_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"TAB"}},
            {"PVT_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"PVT"}},
        });
    return d;
}

}  // namespace db
// clang-format on
