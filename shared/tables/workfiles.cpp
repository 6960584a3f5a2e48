/*
 * Describes the work files of the program to the storage layer: report work tables, text files for
 * export and mail, and the OLD_/NEW_ table pairs whose layouts differ by one added field. Each
 * decl() builds its descriptor once and then returns the same object, so callers may keep the
 * reference until the program ends. The descriptor ties a record struct to a file name, format,
 * flags, record length, field list and keys. Field list, byte length and struct must be changed
 * together, since the descriptor states the layout separately from the struct.
 */
#include "tables/workfiles.h"

// The table declarations keep one field a line, which clang-format would pack.
// clang-format off

namespace db {

// Every key here has K_DUP, so the table itself does not stop the same row from being added twice;
// code that fills it must do that. TN_MET_KEY and PVT_MET_KEY begin with the column of TN_KEY and
// PVT_KEY and add MET, which puts the rows of one TN or PVT in MET order.
const st::TableDecl& ATAP01::decl() {
    // A function-local static is built on the first call, and the language makes other threads
    // wait until that is finished. No start-up order between source files has to be kept for it.
    // The other declarations here rely on the same rule.
    static const st::TableDecl d = st::buildDecl(
        "ATAP01", "AP0", "Atap01vi.dat", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM, st::Instance::Process, 140,
        {
            ST_FIELD(ATAP01_Rec, KKL),
            ST_FIELD(ATAP01_Rec, ST),
            ST_FIELD(ATAP01_Rec, PVT),
            ST_FIELD(ATAP01_Rec, TN),
            ST_FIELD(ATAP01_Rec, AT_PR),
            ST_FIELD(ATAP01_Rec, AT_PB),
            ST_FIELD(ATAP01_Rec, UZLAIKNUO),
            ST_FIELD(ATAP01_Rec, UZLAIKIKI),
            ST_FIELD(ATAP01_Rec, AT_NUTR),
            ST_FIELD(ATAP01_Rec, DPDATA),
            ST_FIELD(ATAP01_Rec, MET),
            ST_FIELD(ATAP01_Rec, LAIKOTARPIS),
            ST_FIELD(ATAP01_Rec, PD),
            ST_FIELD(ATAP01_Rec, ID),
            ST_FIELD(ATAP01_Rec, PROCENTAS),
            ST_FIELD(ATAP01_Rec, PDD),
            ST_FIELD(ATAP01_Rec, PSD),
            ST_FIELD(ATAP01_Rec, IISK),
            ST_FIELD(ATAP01_Rec, DEPART),
            ST_FIELD(ATAP01_Rec, LT),
            ST_FIELD(ATAP01_Rec, ET_NR),
        },
        {
            {"PVT_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"PVT"}},
            {"TN_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"TN"}},
            {"TN_MET_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"TN", "MET"}},
            {"PVT_MET_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"PVT", "MET"}},
            {"ATOST_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"ST", "TN", "AT_PR", "ET_NR"}},
        });
    return d;
}

// INV_KEY covers all five fields and is unique, so the table acts as a set: a row is either there
// or not, and adding it a second time is a key conflict. Code that fills it must expect that
// conflict. K_NOCASE makes text that differs only in case count as equal.
const st::TableDecl& GRUPES::decl() {
    static const st::TableDecl d = st::buildDecl(
        "GRUPES", "GRU", "grupesvi.dat", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_THREAD, st::Instance::Thread, 36,
        {
            ST_FIELD(GRUPES_Rec, PROG_ID),
            ST_FIELD(GRUPES_Rec, ID),
            ST_FIELD(GRUPES_Rec, FAILAS),
            ST_FIELD(GRUPES_Rec, GRUPE),
            ST_FIELD(GRUPES_Rec, REIKSME),
        },
        {
            {"INV_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"PROG_ID", "ID", "FAILAS", "GRUPE", "REIKSME"}},
        });
    return d;
}

// Gives three orders over the same rows: by TN, by PVT, and by ST with PVT inside each ST. The
// last one suits output grouped by ST, because all rows of one ST follow each other. None of the
// keys is unique.
const st::TableDecl& QGRUP::decl() {
    static const st::TableDecl d = st::buildDecl(
        "QGRUP", "QGR", "qgrupvi.tps", st::Format::Tps, st::Owner::None,
        st::A_CREATE | st::A_RECLAIM | st::A_THREAD, st::Instance::Thread, 66,
        {
            ST_FIELD(QGRUP_Rec, TN),
            ST_FIELD(QGRUP_Rec, PVT),
            ST_FIELD(QGRUP_Rec, ST),
            ST_FIELD(QGRUP_Rec, POZ),
            ST_FIELD(QGRUP_Rec, PNT),
            ST_FIELD(QGRUP_Rec, SOD_APM),
            ST_FIELD(QGRUP_Rec, SOD_S),
            ST_FIELD(QGRUP_Rec, DAT),
            ST_FIELD(QGRUP_Rec, PROF),
        },
        {
            {"TN_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"TN"}},
            {"PVT_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"PVT"}},
            {"ST_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"ST", "PVT"}},
        });
    return d;
}

// ID_KEY holds ID and then DAT, so a reader can start at an ID, walk its rows in DAT order and
// stop when ID changes. The same ID and DAT may occur more than once because of K_DUP.
const st::TableDecl& ATOSTDC2::decl() {
    static const st::TableDecl d = st::buildDecl(
        "ATOSTDC2", "AD2", "atostdc2.dat", st::Format::Dat, st::Owner::None,
        st::A_CREATE | st::A_THREAD, st::Instance::Local, 9,
        {
            ST_FIELD(ATOSTDC2_Rec, ID),
            ST_FIELD(ATOSTDC2_Rec, DAT),
            ST_FIELD(ATOSTDC2_Rec, POZ),
        },
        {
            {"ID_KEY", st::K_DUP, {"ID", "DAT"}},
        });
    return d;
}

// Has the same table name, prefix, fields and key as ATOSTDC2, but its own record type and a file
// name without the .dat ending. Name and prefix therefore can't tell the two apart; use the C++
// type. A change of layout in one has to be repeated in the other if they are to stay alike.
const st::TableDecl& ATOSTDC2_ISB::decl() {
    static const st::TableDecl d = st::buildDecl(
        "ATOSTDC2", "AD2", "ATOSTDC2", st::Format::Dat, st::Owner::None,
        st::A_CREATE | st::A_THREAD, st::Instance::Local, 9,
        {
            ST_FIELD(ATOSTDC2_ISB_Rec, ID),
            ST_FIELD(ATOSTDC2_ISB_Rec, DAT),
            ST_FIELD(ATOSTDC2_ISB_Rec, POZ),
        },
        {
            {"ID_KEY", st::K_DUP, {"ID", "DAT"}},
        });
    return d;
}

// The one declaration here without A_CREATE. The format is Tps although the file name ends in
// .dat, so don't choose the format by the extension. ETAT_NR is part of the unique key: rows equal
// in the other six key columns may stand side by side with ETAT_NR 1 and 2, while NEW_DTABEL,
// which has no such column, would take them as duplicates.
const st::TableDecl& DTABCOPY::decl() {
    static const st::TableDecl d = st::buildDecl(
        "DTABCOPY", "DTC", "..\\dat\\tabcopy.dat", st::Format::Tps, st::Owner::Main,
        st::A_THREAD, st::Instance::Local, 3876,
        {
            ST_FIELD(DTABCOPY_Rec, DGRNN),
            ST_FIELD(DTABCOPY_Rec, PVT),
            ST_FIELD(DTABCOPY_Rec, TN),
            ST_FIELD(DTABCOPY_Rec, ST),
            ST_FIELD(DTABCOPY_Rec, KL),
            ST_FIELD(DTABCOPY_Rec, METAI),
            ST_FIELD(DTABCOPY_Rec, MENUO),
            ST_FIELD(DTABCOPY_Rec, ETAT_NR),
            ST_FIELD(DTABCOPY_Rec, ETATAS),
            ST_FIELD(DTABCOPY_Rec, PAPILDOMAS),
            ST_FIELD(DTABCOPY_Rec, PAR),
            ST_FIELD(DTABCOPY_Rec, PAPILDOMAS2),
            ST_FIELD(DTABCOPY_Rec, PAPILDOMAS3),
            ST_FIELD(DTABCOPY_Rec, VAL),
            ST_FIELD(DTABCOPY_Rec, DPOZ),
            ST_FIELD(DTABCOPY_Rec, ROD),
            ST_FIELD(DTABCOPY_Rec, D_O),
        },
        {
            {"TN_UNI_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT | st::K_PRIMARY, {"TN", "ST", "KL", "ETAT_NR", "ETATAS", "METAI", "MENUO"}},
            {"PVT_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"METAI", "MENUO", "PVT"}},
            {"DGRNN_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"DGRNN"}},
        });
    return d;
}

// A text file with one 255-byte field for the whole line and no keys, so rows are reached by
// reading in file order, not by lookup. Longer text has to be split or shortened by the writer.
const st::TableDecl& FF::decl() {
    static const st::TableDecl d = st::buildDecl(
        "FF", "FF", "", st::Format::Text, st::Owner::None,
        st::A_CREATE | st::A_THREAD, st::Instance::Thread, 255,
        {
            ST_FIELD(FF_Rec, EIL),
        },
        {});
    return d;
}

// Lines may hold up to 4096 bytes here, against 255 in FF. The second empty list has to stay in
// the call, because the T_LF option is the argument after it.
const st::TableDecl& TXTXML::decl() {
    static const st::TableDecl d = st::buildDecl(
        "TXTXML", "TXM", "", st::Format::Text, st::Owner::None,
        st::A_CREATE | st::A_THREAD, st::Instance::Local, 4096,
        {
            ST_FIELD(TXTXML_Rec, EIL),
        },
        {},
        {}, st::T_LF);
    return d;
}

// Has the line length of TXTXML but neither T_LF nor A_THREAD, and its instance is Process instead
// of Local. Code that uses it from two threads must not count on separate buffers or positions.
const st::TableDecl& X_F_EXP::decl() {
    static const st::TableDecl d = st::buildDecl(
        "X_F_EXP", "FEX", "", st::Format::Text, st::Owner::None,
        st::A_CREATE, st::Instance::Process, 4096,
        {
            ST_FIELD(X_F_EXP_Rec, EIL),
        },
        {});
    return d;
}

// Like X_F_EXP this is one instance for the process, without A_THREAD. A line has room for 400
// bytes in the single field LINE, so longer markup has to be written as several records.
const st::TableDecl& HTMLOUTPUTFILE::decl() {
    static const st::TableDecl d = st::buildDecl(
        "HTMLOUTPUTFILE", "", "", st::Format::Text, st::Owner::None,
        st::A_CREATE, st::Instance::Process, 400,
        {
            ST_FIELD(HTMLOUTPUTFILE_Rec, LINE),
        },
        {});
    return d;
}

// The path is relative, so the file found depends on the current directory of the process: from
// C:\app\bin it is C:\app\pastas\parasas.txt. The doubled backslashes are C++ escapes for single
// ones. The other files in pastas are located in the same way.
const st::TableDecl& PARASAS_TXT::decl() {
    static const st::TableDecl d = st::buildDecl(
        "PARASAS_TXT", "PTX", "..\\pastas\\parasas.txt", st::Format::Text, st::Owner::None,
        st::A_CREATE | st::A_THREAD, st::Instance::Local, 255,
        {
            ST_FIELD(PARASAS_TXT_Rec, EIL),
        },
        {});
    return d;
}

// Same layout as PARASAS_TXT, one 255-byte line in EIL, with a separate descriptor so that both
// files can be open at the same time.
const st::TableDecl& EMAILAI_TXT::decl() {
    static const st::TableDecl d = st::buildDecl(
        "EMAILAI_TXT", "ETX", "..\\pastas\\emailai.txt", st::Format::Text, st::Owner::None,
        st::A_CREATE | st::A_THREAD, st::Instance::Local, 255,
        {
            ST_FIELD(EMAILAI_TXT_Rec, EIL),
        },
        {});
    return d;
}

// Differs from EMAILAI_TXT in name, prefix, record type and file. Keeping the two lists in
// separate files means that a reader knows the kind of a line by the table it came from.
const st::TableDecl& BC_TXT::decl() {
    static const st::TableDecl d = st::buildDecl(
        "BC_TXT", "BCX", "..\\pastas\\bc_emailai.txt", st::Format::Text, st::Owner::None,
        st::A_CREATE | st::A_THREAD, st::Instance::Local, 255,
        {
            ST_FIELD(BC_TXT_Rec, EIL),
        },
        {});
    return d;
}

// Also a plain list of lines without keys. To find an entry, code has to read from the top and
// compare EIL itself.
const st::TableDecl& SMTP_TXT::decl() {
    static const st::TableDecl d = st::buildDecl(
        "SMTP_TXT", "STX", "..\\pastas\\smtp_serv.txt", st::Format::Text, st::Owner::None,
        st::A_CREATE | st::A_THREAD, st::Instance::Local, 255,
        {
            ST_FIELD(SMTP_TXT_Rec, EIL),
        },
        {});
    return d;
}

// Unlike the other text files with fields, a line is split into nine fixed columns that together
// take 2225 bytes. Each column is found by its offset, so widening or moving one shifts those
// after it and lines already in the file would be read wrongly. T_KEEP_BLANKS is the last
// argument, after an empty list as in TXTXML; blanks matter here because they fill the columns.
const st::TableDecl& ISSIUSTA_TXT::decl() {
    static const st::TableDecl d = st::buildDecl(
        "ISSIUSTA_TXT", "ITX", "..\\pastas\\issiusta.txt", st::Format::Text, st::Owner::None,
        st::A_CREATE | st::A_THREAD, st::Instance::Local, 2225,
        {
            ST_FIELD(ISSIUSTA_TXT_Rec, KOMPIUTERIS),
            ST_FIELD(ISSIUSTA_TXT_Rec, USERIS),
            ST_FIELD(ISSIUSTA_TXT_Rec, PROGRAMA),
            ST_FIELD(ISSIUSTA_TXT_Rec, IDATA),
            ST_FIELD(ISSIUSTA_TXT_Rec, ILAIKAS),
            ST_FIELD(ISSIUSTA_TXT_Rec, GAVEJAS),
            ST_FIELD(ISSIUSTA_TXT_Rec, SIUNTEJAS),
            ST_FIELD(ISSIUSTA_TXT_Rec, TEMA),
            ST_FIELD(ISSIUSTA_TXT_Rec, FAILAS),
        },
        {},
        {}, st::T_KEEP_BLANKS);
    return d;
}

// Declares no fields and a record length of 0, so there is no column through which a line could be
// read or written by name.
const st::TableDecl& FFF::decl() {
    static const st::TableDecl d = st::buildDecl(
        "FFF", "", "", st::Format::Text, st::Owner::None,
        st::A_CREATE | st::A_THREAD, st::Instance::Local, 0,
        {},
        {});
    return d;
}

// Differs from OLD_DTABEL by the added last field D_O, which accounts for the length: 3813 + 62 =
// 3875. As long as the names stand as declared, the four NEW_ tables share the file name CONV0001,
// so the file of one must be out of the way before the next is created.
const st::TableDecl& NEW_DTABEL::decl() {
    static const st::TableDecl d = st::buildDecl(
        "NEW_DTABEL", "NE2", "CONV0001", st::Format::Tps, st::Owner::Main,
        st::A_CREATE | st::A_THREAD, st::Instance::Local, 3875,
        {
            ST_FIELD(NEW_DTABEL_Rec, DGRNN),
            ST_FIELD(NEW_DTABEL_Rec, PVT),
            ST_FIELD(NEW_DTABEL_Rec, TN),
            ST_FIELD(NEW_DTABEL_Rec, ST),
            ST_FIELD(NEW_DTABEL_Rec, KL),
            ST_FIELD(NEW_DTABEL_Rec, METAI),
            ST_FIELD(NEW_DTABEL_Rec, MENUO),
            ST_FIELD(NEW_DTABEL_Rec, ETATAS),
            ST_FIELD(NEW_DTABEL_Rec, PAPILDOMAS),
            ST_FIELD(NEW_DTABEL_Rec, PAR),
            ST_FIELD(NEW_DTABEL_Rec, PAPILDOMAS2),
            ST_FIELD(NEW_DTABEL_Rec, PAPILDOMAS3),
            ST_FIELD(NEW_DTABEL_Rec, VAL),
            ST_FIELD(NEW_DTABEL_Rec, DPOZ),
            ST_FIELD(NEW_DTABEL_Rec, ROD),
            ST_FIELD(NEW_DTABEL_Rec, D_O),
        },
        {
            {"TN_UNI_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT | st::K_PRIMARY, {"TN", "ST", "KL", "ETATAS", "METAI", "MENUO"}},
            {"PVT_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"METAI", "MENUO", "PVT"}},
            {"DGRNN_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"DGRNN"}},
        });
    return d;
}

// Must keep describing the layout without D_O, 3813 bytes, or existing rows would be read at wrong
// offsets. Its keys have the same columns and flags as those of NEW_DTABEL, so rows that are
// unique here stay unique when copied there.
const st::TableDecl& OLD_DTABEL::decl() {
    static const st::TableDecl d = st::buildDecl(
        "OLD_DTABEL", "OL2", "", st::Format::Tps, st::Owner::Main,
        st::A_CREATE | st::A_THREAD, st::Instance::Local, 3813,
        {
            ST_FIELD(OLD_DTABEL_Rec, DGRNN),
            ST_FIELD(OLD_DTABEL_Rec, PVT),
            ST_FIELD(OLD_DTABEL_Rec, TN),
            ST_FIELD(OLD_DTABEL_Rec, ST),
            ST_FIELD(OLD_DTABEL_Rec, KL),
            ST_FIELD(OLD_DTABEL_Rec, METAI),
            ST_FIELD(OLD_DTABEL_Rec, MENUO),
            ST_FIELD(OLD_DTABEL_Rec, ETATAS),
            ST_FIELD(OLD_DTABEL_Rec, PAPILDOMAS),
            ST_FIELD(OLD_DTABEL_Rec, PAR),
            ST_FIELD(OLD_DTABEL_Rec, PAPILDOMAS2),
            ST_FIELD(OLD_DTABEL_Rec, PAPILDOMAS3),
            ST_FIELD(OLD_DTABEL_Rec, VAL),
            ST_FIELD(OLD_DTABEL_Rec, DPOZ),
            ST_FIELD(OLD_DTABEL_Rec, ROD),
        },
        {
            {"TN_UNI_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT | st::K_PRIMARY, {"TN", "ST", "KL", "ETATAS", "METAI", "MENUO"}},
            {"PVT_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"METAI", "MENUO", "PVT"}},
            {"DGRNN_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"DGRNN"}},
        });
    return d;
}

// Adds D_O to the layout of OLD_DGTABEL: 671 + 62 = 733 bytes. This pair uses the Dat format,
// while the other NEW_ and OLD_ tables use Tps. ETATAS is not in UNI_KEY, so a TN can occur once
// per GRUPE, METAI and MENUO, even with another ETATAS.
const st::TableDecl& NEW_DGTABEL::decl() {
    static const st::TableDecl d = st::buildDecl(
        "NEW_DGTABEL", "NE1", "CONV0001", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_THREAD, st::Instance::Local, 733,
        {
            ST_FIELD(NEW_DGTABEL_Rec, GRUPE),
            ST_FIELD(NEW_DGTABEL_Rec, METAI),
            ST_FIELD(NEW_DGTABEL_Rec, MENUO),
            ST_FIELD(NEW_DGTABEL_Rec, TN),
            ST_FIELD(NEW_DGTABEL_Rec, ETATAS),
            ST_FIELD(NEW_DGTABEL_Rec, PAREIGOS),
            ST_FIELD(NEW_DGTABEL_Rec, ROD),
            ST_FIELD(NEW_DGTABEL_Rec, VAL),
            ST_FIELD(NEW_DGTABEL_Rec, PTPR),
            ST_FIELD(NEW_DGTABEL_Rec, PDUD),
            ST_FIELD(NEW_DGTABEL_Rec, D_O),
        },
        {
            {"UNI_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"GRUPE", "METAI", "MENUO", "TN"}},
            {"TN_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"METAI", "MENUO", "TN"}},
        });
    return d;
}

// TN_KEY leaves out GRUPE and allows duplicates, because the same TN may stand in GRUPE 1 and
// GRUPE 2 for the same METAI and MENUO. A lookup by it can therefore return several rows.
const st::TableDecl& OLD_DGTABEL::decl() {
    static const st::TableDecl d = st::buildDecl(
        "OLD_DGTABEL", "OL1", "", st::Format::Dat, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_THREAD, st::Instance::Local, 671,
        {
            ST_FIELD(OLD_DGTABEL_Rec, GRUPE),
            ST_FIELD(OLD_DGTABEL_Rec, METAI),
            ST_FIELD(OLD_DGTABEL_Rec, MENUO),
            ST_FIELD(OLD_DGTABEL_Rec, TN),
            ST_FIELD(OLD_DGTABEL_Rec, ETATAS),
            ST_FIELD(OLD_DGTABEL_Rec, PAREIGOS),
            ST_FIELD(OLD_DGTABEL_Rec, ROD),
            ST_FIELD(OLD_DGTABEL_Rec, VAL),
            ST_FIELD(OLD_DGTABEL_Rec, PTPR),
            ST_FIELD(OLD_DGTABEL_Rec, PDUD),
        },
        {
            {"UNI_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"GRUPE", "METAI", "MENUO", "TN"}},
            {"TN_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"METAI", "MENUO", "TN"}},
        });
    return d;
}

// Adds D_O to OLD_DTGRAF, 742 + 62 = 804 bytes. Two unique keys apply to each row: NR alone, and
// POZ, METAI, MENUO, NN and ETATAS together. A fresh NR is thus not enough to copy a row within
// the table; one of those five must change too.
const st::TableDecl& NEW_DTGRAF::decl() {
    static const st::TableDecl d = st::buildDecl(
        "NEW_DTGRAF", "NE3", "CONV0001", st::Format::Tps, st::Owner::Main,
        st::A_CREATE | st::A_THREAD, st::Instance::Local, 804,
        {
            ST_FIELD(NEW_DTGRAF_Rec, NR),
            ST_FIELD(NEW_DTGRAF_Rec, POZ),
            ST_FIELD(NEW_DTGRAF_Rec, METAI),
            ST_FIELD(NEW_DTGRAF_Rec, MENUO),
            ST_FIELD(NEW_DTGRAF_Rec, NN),
            ST_FIELD(NEW_DTGRAF_Rec, DST),
            ST_FIELD(NEW_DTGRAF_Rec, ETATAS),
            ST_FIELD(NEW_DTGRAF_Rec, KOM),
            ST_FIELD(NEW_DTGRAF_Rec, RAKINTAS),
            ST_FIELD(NEW_DTGRAF_Rec, PAP2),
            ST_FIELD(NEW_DTGRAF_Rec, PAP3),
            ST_FIELD(NEW_DTGRAF_Rec, PAP4),
            ST_FIELD(NEW_DTGRAF_Rec, DDT),
            ST_FIELD(NEW_DTGRAF_Rec, VAL),
            ST_FIELD(NEW_DTGRAF_Rec, ROD),
            ST_FIELD(NEW_DTGRAF_Rec, DV),
            ST_FIELD(NEW_DTGRAF_Rec, DP),
            ST_FIELD(NEW_DTGRAF_Rec, D_NR),
            ST_FIELD(NEW_DTGRAF_Rec, D_O),
        },
        {
            {"NE_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT | st::K_PRIMARY, {"NR"}},
            {"POZ_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"POZ", "METAI", "MENUO"}},
            {"UNI_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"POZ", "METAI", "MENUO", "NN", "ETATAS"}},
        });
    return d;
}

// POZ_KEY is the first three columns of UNI_KEY and allows duplicates, so it selects the group of
// rows that NN and ETATAS then tell apart. Fields and their order must stay as they are for
// existing data to be read correctly.
const st::TableDecl& OLD_DTGRAF::decl() {
    static const st::TableDecl d = st::buildDecl(
        "OLD_DTGRAF", "OL3", "", st::Format::Tps, st::Owner::Main,
        st::A_CREATE | st::A_THREAD, st::Instance::Local, 742,
        {
            ST_FIELD(OLD_DTGRAF_Rec, NR),
            ST_FIELD(OLD_DTGRAF_Rec, POZ),
            ST_FIELD(OLD_DTGRAF_Rec, METAI),
            ST_FIELD(OLD_DTGRAF_Rec, MENUO),
            ST_FIELD(OLD_DTGRAF_Rec, NN),
            ST_FIELD(OLD_DTGRAF_Rec, DST),
            ST_FIELD(OLD_DTGRAF_Rec, ETATAS),
            ST_FIELD(OLD_DTGRAF_Rec, KOM),
            ST_FIELD(OLD_DTGRAF_Rec, RAKINTAS),
            ST_FIELD(OLD_DTGRAF_Rec, PAP2),
            ST_FIELD(OLD_DTGRAF_Rec, PAP3),
            ST_FIELD(OLD_DTGRAF_Rec, PAP4),
            ST_FIELD(OLD_DTGRAF_Rec, DDT),
            ST_FIELD(OLD_DTGRAF_Rec, VAL),
            ST_FIELD(OLD_DTGRAF_Rec, ROD),
            ST_FIELD(OLD_DTGRAF_Rec, DV),
            ST_FIELD(OLD_DTGRAF_Rec, DP),
            ST_FIELD(OLD_DTGRAF_Rec, D_NR),
        },
        {
            {"NE_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT | st::K_PRIMARY, {"NR"}},
            {"POZ_KEY", st::K_DUP | st::K_NOCASE | st::K_OPT, {"POZ", "METAI", "MENUO"}},
            {"UNI_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"POZ", "METAI", "MENUO", "NN", "ETATAS"}},
        });
    return d;
}

// Adds PAV2 to OLD_ATOIST, which brings the length from 65 to 125 bytes. PAV2 is in no key, so it
// may be blank or repeated. PAV must be unique regardless of case: "Abc" and "ABC" can't both be
// stored.
const st::TableDecl& NEW_ATOIST::decl() {
    static const st::TableDecl d = st::buildDecl(
        "NEW_ATOIST", "NE4", "CONV0001", st::Format::Tps, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_THREAD, st::Instance::Local, 125,
        {
            ST_FIELD(NEW_ATOIST_Rec, ID),
            ST_FIELD(NEW_ATOIST_Rec, PAV),
            ST_FIELD(NEW_ATOIST_Rec, TIPAS),
            ST_FIELD(NEW_ATOIST_Rec, PAV2),
        },
        {
            {"ID_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_PRIMARY, {"ID"}},
            {"PAV_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"PAV"}},
        });
    return d;
}

// Both keys match those of NEW_ATOIST, so copying the rows can't bring in new conflicts on ID or
// PAV. ID_KEY has no K_OPT in either table, unlike the primary keys of the DTABEL and DTGRAF
// pairs.
const st::TableDecl& OLD_ATOIST::decl() {
    static const st::TableDecl d = st::buildDecl(
        "OLD_ATOIST", "OL4", "", st::Format::Tps, st::Owner::Main,
        st::A_CREATE | st::A_RECLAIM | st::A_THREAD, st::Instance::Local, 65,
        {
            ST_FIELD(OLD_ATOIST_Rec, ID),
            ST_FIELD(OLD_ATOIST_Rec, PAV),
            ST_FIELD(OLD_ATOIST_Rec, TIPAS),
        },
        {
            {"ID_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_PRIMARY, {"ID"}},
            {"PAV_KEY", st::K_UNIQUE | st::K_NOCASE | st::K_OPT, {"PAV"}},
        });
    return d;
}

}  // namespace db
// clang-format on
