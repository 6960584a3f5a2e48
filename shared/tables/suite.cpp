/*
 * Builds the descriptions of the program's data tables: name, short prefix, file path, format,
 * attribute flags, fields and keys. Each decl() holds its description in a function-local static,
 * so it is built on the first call and later calls return the same const object. Thirteen or so of
 * these go through st::buildDecl with a record struct's members listed one by one, while PAVADA
 * and BLNKA derive theirs from another table through st::aliasDecl. Nothing here opens a file or
 * reads a row. The only call order that matters, base before alias, is enforced by the alias
 * functions themselves.
 */
#include "tables/suite.h"

// The table declarations keep one field a line, which clang-format would pack.
// clang-format off

namespace db {

// The field list is written by hand, so a member added to ZIM14_Rec stays out of the description
// until it gets an entry here. Seven members go in through ST_RESERVED instead of ST_FIELD and
// keep their places between their neighbours. The key list is empty, so this description offers no
// key to find a row by.
const st::TableDecl& ZIM14::decl() {
    // C++ runs this initializer once even when several threads make the first call together; the
    // others wait for it to finish. If it throws, the static stays unbuilt and the next call tries
    // again. The MIN entry calls makeField directly because the field name "MIN" differs from the
    // member name MIN_. Its type and offset come from decltype and offsetof, so they follow the
    // struct if that member is retyped or moved.
    static const st::TableDecl d = st::buildDecl(
        "ZIM14", "ZIM", "..\\dat\\ZIM14", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM, st::Instance::Process, 1924,
        {
            ST_FIELD(ZIM14_Rec, IP),
            ST_FIELD(ZIM14_Rec, IP2),
            ST_FIELD(ZIM14_Rec, IP_KOD),
            ST_FIELD(ZIM14_Rec, ADRESAS),
            ST_FIELD(ZIM14_Rec, LEIDIM),
            ST_FIELD(ZIM14_Rec, LEIDIM2),
            ST_FIELD(ZIM14_Rec, FIFO),
            ST_FIELD(ZIM14_Rec, VB_INF),
            ST_FIELD(ZIM14_Rec, LTB_INF),
            ST_RESERVED(ZIM14_Rec, reserved351),
            ST_FIELD(ZIM14_Rec, IVP),
            ST_FIELD(ZIM14_Rec, IV_PAV),
            ST_FIELD(ZIM14_Rec, IFP),
            ST_FIELD(ZIM14_Rec, IF_PAV),
            ST_FIELD(ZIM14_Rec, IO_PAV),
            ST_FIELD(ZIM14_Rec, IK_PAV),
            ST_FIELD(ZIM14_Rec, SF_PAR),
            ST_FIELD(ZIM14_Rec, SF_PAV),
            ST_FIELD(ZIM14_Rec, L_PAR),
            ST_FIELD(ZIM14_Rec, L_PAV),
            ST_FIELD(ZIM14_Rec, T_PAR),
            ST_FIELD(ZIM14_Rec, T_PAV),
            ST_FIELD(ZIM14_Rec, VIS_PAR),
            ST_FIELD(ZIM14_Rec, VIS_PAV),
            ST_FIELD(ZIM14_Rec, BUH_PAR),
            ST_FIELD(ZIM14_Rec, BUH_PAV),
            ST_FIELD(ZIM14_Rec, DKDS),
            ST_FIELD(ZIM14_Rec, DKDS6),
            ST_FIELD(ZIM14_Rec, NDAK),
            ST_FIELD(ZIM14_Rec, KOFK),
            ST_FIELD(ZIM14_Rec, KOFLK),
            ST_FIELD(ZIM14_Rec, KOFPV),
            ST_FIELD(ZIM14_Rec, VAL_KOD),
            ST_FIELD(ZIM14_Rec, VAL_PVD),
            ST_FIELD(ZIM14_Rec, VAL_PVM),
            ST_FIELD(ZIM14_Rec, DR_KOD),
            ST_FIELD(ZIM14_Rec, SSD30),
            ST_FIELD(ZIM14_Rec, VDS),
            ST_FIELD(ZIM14_Rec, VDS6),
            ST_FIELD(ZIM14_Rec, LT_CT),
            ST_FIELD(ZIM14_Rec, KOL_DARB),
            ST_FIELD(ZIM14_Rec, COM_NR),
            ST_FIELD(ZIM14_Rec, APSK),
            ST_FIELD(ZIM14_Rec, PR_POZ),
            ST_FIELD(ZIM14_Rec, SK_POZ),
            ST_FIELD(ZIM14_Rec, PLN),
            ST_FIELD(ZIM14_Rec, VER),
            ST_FIELD(ZIM14_Rec, ORT),
            ST_FIELD(ZIM14_Rec, ANT),
            ST_FIELD(ZIM14_Rec, NLD),
            ST_FIELD(ZIM14_Rec, ZUB),
            ST_FIELD(ZIM14_Rec, DOK),
            ST_FIELD(ZIM14_Rec, APR),
            ST_FIELD(ZIM14_Rec, SAU),
            ST_FIELD(ZIM14_Rec, ADT),
            ST_FIELD(ZIM14_Rec, REZ),
            ST_FIELD(ZIM14_Rec, RLZ),
            ST_FIELD(ZIM14_Rec, NAU),
            ST_FIELD(ZIM14_Rec, TAR),
            ST_FIELD(ZIM14_Rec, NR_SF),
            ST_FIELD(ZIM14_Rec, NR_H),
            ST_FIELD(ZIM14_Rec, NR_V),
            ST_FIELD(ZIM14_Rec, NR_VV),
            ST_FIELD(ZIM14_Rec, SF_EIL),
            ST_FIELD(ZIM14_Rec, H_EIL),
            ST_FIELD(ZIM14_Rec, V_EIL),
            ST_FIELD(ZIM14_Rec, VV_EIL),
            ST_FIELD(ZIM14_Rec, FIRMA),
            ST_FIELD(ZIM14_Rec, DUS_POZ),
            ST_FIELD(ZIM14_Rec, AMO_NN),
            ST_FIELD(ZIM14_Rec, AMO_SSAK),
            ST_FIELD(ZIM14_Rec, TAR500),
            ST_FIELD(ZIM14_Rec, TAR600),
            ST_FIELD(ZIM14_Rec, PRE500),
            ST_FIELD(ZIM14_Rec, PRE600),
            ST_FIELD(ZIM14_Rec, VOD_NN),
            ST_FIELD(ZIM14_Rec, VOD_SSAK),
            ST_FIELD(ZIM14_Rec, NUOL_NN),
            ST_FIELD(ZIM14_Rec, NUOL_SSAK),
            ST_FIELD(ZIM14_Rec, PVM_KRED),
            ST_FIELD(ZIM14_Rec, TAR_SSAD),
            ST_FIELD(ZIM14_Rec, TAR_SSAK),
            ST_FIELD(ZIM14_Rec, L),
            ST_FIELD(ZIM14_Rec, T),
            ST_FIELD(ZIM14_Rec, P),
            ST_FIELD(ZIM14_Rec, PR),
            ST_FIELD(ZIM14_Rec, SF_MA),
            ST_FIELD(ZIM14_Rec, SF_MAPIRK),
            ST_FIELD(ZIM14_Rec, SF_PVMM),
            ST_FIELD(ZIM14_Rec, SF_PVMG),
            ST_FIELD(ZIM14_Rec, SF_OK),
            ST_FIELD(ZIM14_Rec, SF_OK2),
            ST_FIELD(ZIM14_Rec, SF_OKPIRK),
            ST_FIELD(ZIM14_Rec, SF_DOKT),
            ST_FIELD(ZIM14_Rec, SF_SK),
            ST_FIELD(ZIM14_Rec, SF_KAIN),
            ST_FIELD(ZIM14_Rec, DLSP),
            ST_FIELD(ZIM14_Rec, BIUL_KOEF),
            ::st::makeField<decltype(ZIM14_Rec::MIN_)>("MIN", offsetof(ZIM14_Rec, MIN_)),
            ST_FIELD(ZIM14_Rec, MMA),
            ST_FIELD(ZIM14_Rec, KSK),
            ST_FIELD(ZIM14_Rec, NR1),
            ST_FIELD(ZIM14_Rec, NR2),
            ST_FIELD(ZIM14_Rec, GAV),
            ST_FIELD(ZIM14_Rec, SF_TIEK),
            ST_FIELD(ZIM14_Rec, SF_PIRK),
            ST_FIELD(ZIM14_Rec, SODR_POZ),
            ST_FIELD(ZIM14_Rec, PAV_PSF),
            ST_FIELD(ZIM14_Rec, PAV_SF),
            ST_FIELD(ZIM14_Rec, PAV_VAZT),
            ST_FIELD(ZIM14_Rec, BAL_POZ),
            ST_FIELD(ZIM14_Rec, STR_POZ),
            ST_FIELD(ZIM14_Rec, SER),
            ST_FIELD(ZIM14_Rec, VAZT_SER),
            ST_FIELD(ZIM14_Rec, KAR_DR_KOD),
            ST_FIELD(ZIM14_Rec, PAK_P),
            ST_FIELD(ZIM14_Rec, I_KOD),
            ST_RESERVED(ZIM14_Rec, reserved1633),
            ST_RESERVED(ZIM14_Rec, reserved1634),
            ST_FIELD(ZIM14_Rec, VVK),
            ST_FIELD(ZIM14_Rec, SVK),
            ST_FIELD(ZIM14_Rec, APD),
            ST_FIELD(ZIM14_Rec, GF_REZ),
            ST_FIELD(ZIM14_Rec, SOD_REZ),
            ST_FIELD(ZIM14_Rec, MNLD),
            ST_FIELD(ZIM14_Rec, AT_REZ),
            ST_FIELD(ZIM14_Rec, LIM_V_D1),
            ST_FIELD(ZIM14_Rec, LIM_V_D2),
            ST_FIELD(ZIM14_Rec, LIM_V_SUM),
            ST_FIELD(ZIM14_Rec, SF_OK3),
            ST_FIELD(ZIM14_Rec, NR_PR),
            ST_FIELD(ZIM14_Rec, PAJ_TAR),
            ST_FIELD(ZIM14_Rec, PVM_M_G),
            ST_FIELD(ZIM14_Rec, PVM_TARM),
            ST_FIELD(ZIM14_Rec, PVM_TARP),
            ST_FIELD(ZIM14_Rec, PSD_SSAD),
            ST_FIELD(ZIM14_Rec, REZERV1),
            ST_FIELD(ZIM14_Rec, REZERV2),
            ST_RESERVED(ZIM14_Rec, reserved1738),
            ST_RESERVED(ZIM14_Rec, reserved1740),
            ST_RESERVED(ZIM14_Rec, reserved1742),
            ST_RESERVED(ZIM14_Rec, reserved1743),
            ST_FIELD(ZIM14_Rec, BAR_TIP),
            ST_FIELD(ZIM14_Rec, REZ_POZ),
            ST_FIELD(ZIM14_Rec, SSAD_A),
            ST_FIELD(ZIM14_Rec, SSAD_S),
            ST_FIELD(ZIM14_Rec, SSAK_R),
            ST_FIELD(ZIM14_Rec, STR_A),
            ST_FIELD(ZIM14_Rec, STR_S),
            ST_FIELD(ZIM14_Rec, B_ADR),
            ST_FIELD(ZIM14_Rec, SSAK_S),
            ST_FIELD(ZIM14_Rec, LOJ_KOEF),
            ST_FIELD(ZIM14_Rec, PRAD_D1),
            ST_FIELD(ZIM14_Rec, PRAD_D2),
            ST_FIELD(ZIM14_Rec, PRAD_D3),
            ST_FIELD(ZIM14_Rec, SF_ST),
            ST_FIELD(ZIM14_Rec, SF_STPIRK),
            ST_FIELD(ZIM14_Rec, NAK_PBL),
            ST_FIELD(ZIM14_Rec, NAK_PRL),
            ST_FIELD(ZIM14_Rec, EUR_KURS),
            ST_FIELD(ZIM14_Rec, LTEUR_DAT),
            ST_FIELD(ZIM14_Rec, LTEUR_POZ),
            ST_FIELD(ZIM14_Rec, SASK_NUKR),
            ST_FIELD(ZIM14_Rec, SEN_EUR_KD),
            ST_FIELD(ZIM14_Rec, MK_KOD),
            ST_FIELD(ZIM14_Rec, MK_POZ),
            ST_FIELD(ZIM14_Rec, MK_SSAD),
            ST_FIELD(ZIM14_Rec, MK_STR),
            ST_FIELD(ZIM14_Rec, PRAD_D0),
            ST_FIELD(ZIM14_Rec, ATO_KD_D),
            ST_FIELD(ZIM14_Rec, KONV),
            ST_FIELD(ZIM14_Rec, KOSN),
            ST_FIELD(ZIM14_Rec, KOSV),
        },
        {});
    // The reference names the static itself, so callers share one object that lives until static
    // destruction at program exit. Code that runs during that shutdown must not count on it still
    // being there.
    return d;
}

// Unlike ZIM14, this table carries A_THREAD together with Instance::Thread. The tables built in
// this namespace set both or neither, so a change to one of the two should be matched in the
// other.
const st::TableDecl& ZIM16::decl() {
    // Key parts are given as strings, which the compiler does not check against the field list;
    // renaming KVARDAS or C_U_NAME means editing the key text too. The order of the parts is
    // independent of the field order: C_U_NAME is the last field but the second key part. Since
    // uniqueness covers the pair, the same KVARDAS can occur once for each different C_U_NAME.
    static const st::TableDecl d = st::buildDecl(
        "ZIM16", "Z16", "..\\dat\\zim16", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_THREAD, st::Instance::Thread, 711,
        {
            ST_FIELD(ZIM16_Rec, KVARDAS),
            ST_FIELD(ZIM16_Rec, PAR1),
            ST_FIELD(ZIM16_Rec, PAR2),
            ST_FIELD(ZIM16_Rec, PAR3),
            ST_FIELD(ZIM16_Rec, PAR4),
            ST_FIELD(ZIM16_Rec, PAR5),
            ST_FIELD(ZIM16_Rec, PAR6),
            ST_FIELD(ZIM16_Rec, PAR7),
            ST_FIELD(ZIM16_Rec, PAR8),
            ST_FIELD(ZIM16_Rec, PAR9),
            ST_FIELD(ZIM16_Rec, PAR10),
            ST_FIELD(ZIM16_Rec, PAR11),
            ST_FIELD(ZIM16_Rec, PAR12),
            ST_FIELD(ZIM16_Rec, PAR13),
            ST_FIELD(ZIM16_Rec, PAR14),
            ST_FIELD(ZIM16_Rec, PAR15),
            ST_FIELD(ZIM16_Rec, PAR16),
            ST_FIELD(ZIM16_Rec, PAR17),
            ST_FIELD(ZIM16_Rec, PAR18),
            ST_FIELD(ZIM16_Rec, PAR19),
            ST_FIELD(ZIM16_Rec, PAR20),
            ST_FIELD(ZIM16_Rec, A1),
            ST_FIELD(ZIM16_Rec, A2),
            ST_FIELD(ZIM16_Rec, A3),
            ST_FIELD(ZIM16_Rec, A4),
            ST_FIELD(ZIM16_Rec, A5),
            ST_FIELD(ZIM16_Rec, A6),
            ST_FIELD(ZIM16_Rec, A7),
            ST_FIELD(ZIM16_Rec, A8),
            ST_FIELD(ZIM16_Rec, A9),
            ST_FIELD(ZIM16_Rec, A10),
            ST_FIELD(ZIM16_Rec, A11),
            ST_FIELD(ZIM16_Rec, A12),
            ST_FIELD(ZIM16_Rec, A13),
            ST_FIELD(ZIM16_Rec, A14),
            ST_FIELD(ZIM16_Rec, A15),
            ST_FIELD(ZIM16_Rec, A16),
            ST_FIELD(ZIM16_Rec, A17),
            ST_FIELD(ZIM16_Rec, A18),
            ST_FIELD(ZIM16_Rec, A19),
            ST_FIELD(ZIM16_Rec, A20),
            ST_FIELD(ZIM16_Rec, STEXT),
            ST_FIELD(ZIM16_Rec, SPAR),
            ST_FIELD(ZIM16_Rec, C_U_NAME),
        },
        {
            {"VARDAS_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"KVARDAS", "C_U_NAME"}},
        });
    return d;
}

// After VA, KO and ADM the fields run as 25 interleaved pairs, T1 with PAP1 up to T25 with PAP25,
// so the list alternates between the two series instead of giving one after the other. MTEIS, VID
// and ID close it.
const st::TableDecl& VTEK::decl() {
    // VAR_KEY is built from VA and KO, although no field is called VAR. ID is an ordinary field
    // here: it belongs to no key, so this description does not declare it unique.
    static const st::TableDecl d = st::buildDecl(
        "VTEK", "VTK", "..\\dat\\vtek", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM, st::Instance::Process, 817,
        {
            ST_FIELD(VTEK_Rec, VA),
            ST_FIELD(VTEK_Rec, KO),
            ST_FIELD(VTEK_Rec, ADM),
            ST_FIELD(VTEK_Rec, T1),
            ST_FIELD(VTEK_Rec, PAP1),
            ST_FIELD(VTEK_Rec, T2),
            ST_FIELD(VTEK_Rec, PAP2),
            ST_FIELD(VTEK_Rec, T3),
            ST_FIELD(VTEK_Rec, PAP3),
            ST_FIELD(VTEK_Rec, T4),
            ST_FIELD(VTEK_Rec, PAP4),
            ST_FIELD(VTEK_Rec, T5),
            ST_FIELD(VTEK_Rec, PAP5),
            ST_FIELD(VTEK_Rec, T6),
            ST_FIELD(VTEK_Rec, PAP6),
            ST_FIELD(VTEK_Rec, T7),
            ST_FIELD(VTEK_Rec, PAP7),
            ST_FIELD(VTEK_Rec, T8),
            ST_FIELD(VTEK_Rec, PAP8),
            ST_FIELD(VTEK_Rec, T9),
            ST_FIELD(VTEK_Rec, PAP9),
            ST_FIELD(VTEK_Rec, T10),
            ST_FIELD(VTEK_Rec, PAP10),
            ST_FIELD(VTEK_Rec, T11),
            ST_FIELD(VTEK_Rec, PAP11),
            ST_FIELD(VTEK_Rec, T12),
            ST_FIELD(VTEK_Rec, PAP12),
            ST_FIELD(VTEK_Rec, T13),
            ST_FIELD(VTEK_Rec, PAP13),
            ST_FIELD(VTEK_Rec, T14),
            ST_FIELD(VTEK_Rec, PAP14),
            ST_FIELD(VTEK_Rec, T15),
            ST_FIELD(VTEK_Rec, PAP15),
            ST_FIELD(VTEK_Rec, T16),
            ST_FIELD(VTEK_Rec, PAP16),
            ST_FIELD(VTEK_Rec, T17),
            ST_FIELD(VTEK_Rec, PAP17),
            ST_FIELD(VTEK_Rec, T18),
            ST_FIELD(VTEK_Rec, PAP18),
            ST_FIELD(VTEK_Rec, T19),
            ST_FIELD(VTEK_Rec, PAP19),
            ST_FIELD(VTEK_Rec, T20),
            ST_FIELD(VTEK_Rec, PAP20),
            ST_FIELD(VTEK_Rec, T21),
            ST_FIELD(VTEK_Rec, PAP21),
            ST_FIELD(VTEK_Rec, T22),
            ST_FIELD(VTEK_Rec, PAP22),
            ST_FIELD(VTEK_Rec, T23),
            ST_FIELD(VTEK_Rec, PAP23),
            ST_FIELD(VTEK_Rec, T24),
            ST_FIELD(VTEK_Rec, PAP24),
            ST_FIELD(VTEK_Rec, T25),
            ST_FIELD(VTEK_Rec, PAP25),
            ST_FIELD(VTEK_Rec, MTEIS),
            ST_FIELD(VTEK_Rec, VID),
            ST_FIELD(VTEK_Rec, ID),
        },
        {
            {"VAR_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"VA", "KO"}},
        });
    return d;
}

// This path leads into the zin directory, while the other tables with a parent-relative path sit
// under dat.
const st::TableDecl& MSG::decl() {
    // NR alone forms the key, so it must identify a row by itself: a second row with the same NR
    // would repeat MSG_KEY whatever its PRN holds.
    static const st::TableDecl d = st::buildDecl(
        "MSG", "MSG", "..\\zin\\MSG", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM, st::Instance::Process, 52,
        {
            ST_FIELD(MSG_Rec, NR),
            ST_FIELD(MSG_Rec, PRN),
        },
        {
            {"MSG_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"NR"}},
        });
    return d;
}

// Of the tables passed to buildDecl in this namespace, this is the only one without A_CREATE.
// PAVADA is derived from this description, so an edit here has to suit both tables.
const st::TableDecl& PAVAD::decl() {
    // Both keys start with ZNR and both are unique, so a row has to pass two tests. For example,
    // with ZNR 5, a row with KOD 1 and PAV X leaves KOD 2 free in NR_KEY, but a row with KOD 2 and
    // PAV X still repeats PAV_KEY. The same KOD or PAV may appear again under another ZNR.
    static const st::TableDecl d = st::buildDecl(
        "PAVAD", "PAV", "..\\dat\\PAVAD", st::Format::Dat, st::Owner::Main,
        st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 293,
        {
            ST_FIELD(PAVAD_Rec, ZNR),
            ST_FIELD(PAVAD_Rec, KOD),
            ST_FIELD(PAVAD_Rec, PAV),
            ST_FIELD(PAVAD_Rec, ASM_KOD),
            ST_FIELD(PAVAD_Rec, PAR),
            ST_FIELD(PAVAD_Rec, STR1),
            ST_FIELD(PAVAD_Rec, STR2),
            ST_FIELD(PAVAD_Rec, STR3),
            ST_FIELD(PAVAD_Rec, PAP1),
            ST_FIELD(PAVAD_Rec, PAP2),
            ST_FIELD(PAVAD_Rec, PAP3),
            ST_FIELD(PAVAD_Rec, PAP4),
            ST_FIELD(PAVAD_Rec, ZNR_KOD_NEN),
            ST_FIELD(PAVAD_Rec, P_NR_GR),
            ST_FIELD(PAVAD_Rec, PVM_PARD),
            ST_FIELD(PAVAD_Rec, PVM_PIRK),
            ST_FIELD(PAVAD_Rec, BVPZ),
        },
        {
            {"NR_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"ZNR", "KOD"}},
            {"PAV_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"ZNR", "PAV"}},
        });
    return d;
}

// Gives the PAVAD table a second name and prefix, with no field or key list of its own to
// maintain.
const st::TableDecl& PAVADA::decl() {
    // Calling PAVAD::decl() as an argument makes sure the base is complete before the alias is
    // made, whichever of the two is asked for first. It also means the alias is destroyed before
    // its base, since statics go in reverse order of completion. PAVAD::decl() must never call
    // back into this function, because re-entering a static's initializer is undefined behaviour.
    static const st::TableDecl d = st::aliasDecl(PAVAD::decl(), "PAVADA", "PAA");
    return d;
}

// Lists the same field names, in the same order, and the same two keys as PAVAD, but it is a
// separate table and not an alias: it has its own record struct, path and prefix. A field or key
// added to PAVAD does not reach this list, so keep the two in step by hand where they need to
// match.
const st::TableDecl& PAVADPS::decl() {
    // The flags and the number before the field list differ from PAVAD's: A_CREATE is set here,
    // and the number is 275 against 293. Do not copy one call over the other, and do not treat
    // PAVAD_Rec and PAVADPS_Rec as interchangeable because their member names agree.
    static const st::TableDecl d = st::buildDecl(
        "PAVADPS", "PA1", "..\\dat\\PAVADPS", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 275,
        {
            ST_FIELD(PAVADPS_Rec, ZNR),
            ST_FIELD(PAVADPS_Rec, KOD),
            ST_FIELD(PAVADPS_Rec, PAV),
            ST_FIELD(PAVADPS_Rec, ASM_KOD),
            ST_FIELD(PAVADPS_Rec, PAR),
            ST_FIELD(PAVADPS_Rec, STR1),
            ST_FIELD(PAVADPS_Rec, STR2),
            ST_FIELD(PAVADPS_Rec, STR3),
            ST_FIELD(PAVADPS_Rec, PAP1),
            ST_FIELD(PAVADPS_Rec, PAP2),
            ST_FIELD(PAVADPS_Rec, PAP3),
            ST_FIELD(PAVADPS_Rec, PAP4),
            ST_FIELD(PAVADPS_Rec, ZNR_KOD_NEN),
            ST_FIELD(PAVADPS_Rec, P_NR_GR),
            ST_FIELD(PAVADPS_Rec, PVM_PARD),
            ST_FIELD(PAVADPS_Rec, PVM_PIRK),
            ST_FIELD(PAVADPS_Rec, BVPZ),
        },
        {
            {"NR_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"ZNR", "KOD"}},
            {"PAV_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"ZNR", "PAV"}},
        });
    return d;
}

// BLNKA takes its description from this one, so changes to the fields or keys need checking
// against the users of both.
const st::TableDecl& BLNK::decl() {
    // The two keys serve different ends. SER_KEY is unique over TIP, POZ, SER and NR together, so
    // the same SER and NR may recur when TIP or POZ differs. INV_KEY is declared with K_DUP, so
    // several rows may share one DOKNR, DATA, SER and DN, and code that searches by it has to
    // expect more than one match.
    static const st::TableDecl d = st::buildDecl(
        "BLNK", "BLN", "..\\dat\\BLNK", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_OEM | st::A_THREAD, st::Instance::Thread, 31,
        {
            ST_FIELD(BLNK_Rec, POZ),
            ST_FIELD(BLNK_Rec, SER),
            ST_FIELD(BLNK_Rec, NR),
            ST_FIELD(BLNK_Rec, DOKNR),
            ST_FIELD(BLNK_Rec, DATA),
            ST_FIELD(BLNK_Rec, DN),
            ST_FIELD(BLNK_Rec, TIP),
        },
        {
            {"SER_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"TIP", "POZ", "SER", "NR"}},
            {"INV_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"DOKNR", "DATA", "SER", "DN"}},
        });
    return d;
}

// Second name for BLNK, made in the same way as PAVADA.
const st::TableDecl& BLNKA::decl() {
    // The nested call builds BLNK first if nobody has asked for it yet. The prefix "BLNA" has to
    // differ from BLNK's "BLN", so that the two can be told apart.
    static const st::TableDecl d = st::aliasDecl(BLNK::decl(), "BLNKA", "BLNA");
    return d;
}

// TAISEIL also has an ID field and a key called ID_KEY, but the keys differ: here ID alone
// identifies the row.
const st::TableDecl& TAISRINK::decl() {
    // ID_KEY is also marked K_PRIMARY, a flag that otherwise appears only on SENPRI's ID_KEY and
    // VERTAPR's KODAS_KEY. The other unique keys go without it.
    static const st::TableDecl d = st::buildDecl(
        "TAISRINK", "TAI", "..\\dat\\TAISRINK", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_THREAD, st::Instance::Thread, 137,
        {
            ST_FIELD(TAISRINK_Rec, ID),
            ST_FIELD(TAISRINK_Rec, PAV),
            ST_FIELD(TAISRINK_Rec, ST),
            ST_FIELD(TAISRINK_Rec, MA),
            ST_FIELD(TAISRINK_Rec, TPPVM),
            ST_FIELD(TAISRINK_Rec, ATSISK),
            ST_FIELD(TAISRINK_Rec, OK1),
            ST_FIELD(TAISRINK_Rec, OK2),
            ST_FIELD(TAISRINK_Rec, SF_SER),
            ST_FIELD(TAISRINK_Rec, KASA_SER),
            ST_FIELD(TAISRINK_Rec, ADRESAS),
            ST_FIELD(TAISRINK_Rec, KASA_NR),
            ST_FIELD(TAISRINK_Rec, K_TIP),
        },
        {
            {"ID_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT | st::K_PRIMARY, {"ID"}},
        });
    return d;
}

// One ID can own many rows here, in contrast to TAISRINK, where it may occur once.
const st::TableDecl& TAISEIL::decl() {
    // The key covers all three fields, so the whole row is its own key and only an exact repeat
    // counts as a duplicate. For example, ID 7 with TIPAS 1 can be stored with REIKSME 2 and again
    // with REIKSME 3, but not twice with REIKSME 2. A field added later would fall outside the key
    // unless it is named there as well.
    static const st::TableDecl d = st::buildDecl(
        "TAISEIL", "TAI1", "..\\dat\\TAISEIL", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_THREAD, st::Instance::Thread, 11,
        {
            ST_FIELD(TAISEIL_Rec, ID),
            ST_FIELD(TAISEIL_Rec, TIPAS),
            ST_FIELD(TAISEIL_Rec, REIKSME),
        },
        {
            {"ID_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"ID", "TIPAS", "REIKSME"}},
        });
    return d;
}

// First of the tables in Tps format; those above it that call buildDecl use Dat.
const st::TableDecl& SENPRA::decl() {
    // The only key is on G_ID and allows duplicates, so a search by G_ID can give a group of rows.
    // S_ID is in no key. The exclamation mark is part of the file name, not an escape.
    static const st::TableDecl d = st::buildDecl(
        "SENPRA", "SPRA", "..\\dat\\prapri\\!pranesi", st::Format::Tps, st::Owner::Main,
        st::A_CREATE | st::A_THREAD, st::Instance::Thread, 542,
        {
            ST_FIELD(SENPRA_Rec, G_ID),
            ST_FIELD(SENPRA_Rec, PRANESIMAS),
            ST_FIELD(SENPRA_Rec, KOMANDA),
            ST_FIELD(SENPRA_Rec, LAUKAS1),
            ST_FIELD(SENPRA_Rec, LAUKAS2),
            ST_FIELD(SENPRA_Rec, S_ID),
        },
        {
            {"G_ID_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"G_ID"}},
        });
    return d;
}

// Sits in the same prapri directory as SENPRA and has the same flags, but its rows have an ID of
// their own.
const st::TableDecl& SENPRI::decl() {
    // ID_KEY finds a single row, while VIDA_KEY allows duplicates and orders rows by V_ID, then
    // PR_BUKLE, then PR_LAIKAS. Because PR_LAIKAS comes last, rows are in PR_LAIKAS order only
    // within one V_ID and one PR_BUKLE value, not across a whole V_ID.
    static const st::TableDecl d = st::buildDecl(
        "SENPRI", "SPRI", "..\\dat\\prapri\\!primini", st::Format::Tps, st::Owner::Main,
        st::A_CREATE | st::A_THREAD, st::Instance::Thread, 547,
        {
            ST_FIELD(SENPRI_Rec, ID),
            ST_FIELD(SENPRI_Rec, PR_LAIKAS),
            ST_FIELD(SENPRI_Rec, PR_TIPAS),
            ST_FIELD(SENPRI_Rec, PR_REP),
            ST_FIELD(SENPRI_Rec, PR_KART),
            ST_FIELD(SENPRI_Rec, PR_SVARBUS),
            ST_FIELD(SENPRI_Rec, PR_BUKLE),
            ST_FIELD(SENPRI_Rec, PR_RDATA),
            ST_FIELD(SENPRI_Rec, PR_TEKSTAS),
            ST_FIELD(SENPRI_Rec, V_ID),
            ST_FIELD(SENPRI_Rec, PR_VYKIKI),
            ST_FIELD(SENPRI_Rec, PRI_ROD_PROG),
            ST_FIELD(SENPRI_Rec, PR_SEKANTIS),
        },
        {
            {"ID_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT | st::K_PRIMARY, {"ID"}},
            {"VIDA_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"V_ID", "PR_BUKLE", "PR_LAIKAS"}},
        });
    return d;
}

// The only Tps table here that sets A_RECLAIM.
const st::TableDecl& QMAIL::decl() {
    // VID is unique only within a PROG_ID: VID 1 may exist under PROG_ID 1 and again under PROG_ID
    // 2. A lookup therefore needs both values, or it may land on another program's row.
    static const st::TableDecl d = st::buildDecl(
        "QMAIL", "QMA", "..\\dat\\qmail", st::Format::Tps, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_THREAD, st::Instance::Thread, 2138,
        {
            ST_FIELD(QMAIL_Rec, PROG_ID),
            ST_FIELD(QMAIL_Rec, VID),
            ST_FIELD(QMAIL_Rec, FROM),
            ST_FIELD(QMAIL_Rec, SERVER),
            ST_FIELD(QMAIL_Rec, PORT),
            ST_FIELD(QMAIL_Rec, SEC_MAIL),
            ST_FIELD(QMAIL_Rec, USER),
            ST_FIELD(QMAIL_Rec, PASS),
            ST_FIELD(QMAIL_Rec, TIMEOUT),
            ST_FIELD(QMAIL_Rec, SEC_TLS),
            ST_FIELD(QMAIL_Rec, CERTIFICATE),
            ST_FIELD(QMAIL_Rec, PRIVATEKEY),
            ST_FIELD(QMAIL_Rec, CAROOT),
            ST_FIELD(QMAIL_Rec, DONTVERIFYCERTIFICATEWITHCAROOT),
            ST_FIELD(QMAIL_Rec, DONTVERIFYCERTIFICATECOMMONNAME),
            ST_FIELD(QMAIL_Rec, HELO),
            ST_FIELD(QMAIL_Rec, PARASAS),
        },
        {
            {"VID_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"PROG_ID", "VID"}},
        });
    return d;
}

// The only table that passes buildDecl an argument after the key list. APRASYMAS and PICTURE are
// described there by a name, a flag and a number, and are absent from the field list, so code that
// walks only the fields will not meet them.
const st::TableDecl& VERTAPR::decl() {
    // KODAS_KEY contains NN as well as KODAS, despite its name. One KODAS can therefore have
    // several rows, told apart by NN, and KODAS alone does not pick out a single row.
    static const st::TableDecl d = st::buildDecl(
        "VERTAPR", "VER", "..\\DAT\\VERTAPR", st::Format::Tps, st::Owner::Main,
        st::A_CREATE | st::A_THREAD, st::Instance::Thread, 5,
        {
            ST_FIELD(VERTAPR_Rec, KODAS),
            ST_FIELD(VERTAPR_Rec, NN),
        },
        {
            {"KODAS_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT | st::K_PRIMARY, {"KODAS", "NN"}},
        },
        {{"APRASYMAS", false, 3000}, {"PICTURE", true, 0}});
    return d;
}

// The prefix is "DPV" because "VER" already belongs to VERTAPR; the prefixes in this namespace are
// all different.
const st::TableDecl& VERSION::decl() {
    // The path has no directory part and includes its extension. Used as written, it is looked up
    // in the current directory, not one level up like the others. PROGID is the whole key, so
    // there is one VERSIJA for each PROGID.
    static const st::TableDecl d = st::buildDecl(
        "VERSION", "DPV", "Version.tps", st::Format::Tps, st::Owner::Main,
        st::A_CREATE | st::A_THREAD, st::Instance::Thread, 21,
        {
            ST_FIELD(VERSION_Rec, PROGID),
            ST_FIELD(VERSION_Rec, VERSIJA),
        },
        {
            {"PROGID_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"PROGID"}},
        });
    return d;
}

// Describes a text file through the same structure as the tables, with one field for the line. The
// .dat extension does not decide the format: Format::Text does.
const st::TableDecl& ERRORLOG::decl() {
    // This is the only table with Owner::None. Like ZIM14 it has an empty key list, and it uses
    // Instance::Process without A_THREAD, so it is not declared per thread.
    static const st::TableDecl d = st::buildDecl(
        "ERRORLOG", "ERL", "..\\dat\\log_hist.dat", st::Format::Text, st::Owner::None,
        st::A_CREATE, st::Instance::Process, 1024,
        {
            ST_FIELD(ERRORLOG_Rec, TXTEILUTE),
        },
        {});
    return d;
}

}  // namespace db
// clang-format on
