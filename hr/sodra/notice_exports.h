// The 12-SD and 14-SD exports after their parameter windows: what they
// read, what they store and the file they write (the one writer).
#pragma once

#include "hr/sodra/ffdata_12sd.h"
#include "hr/sodra/ffdata_14sd.h"
#include "storage/context.h"
#include "tables/suite.h"

#include <QString>

#include <vector>

namespace hr::sodra {

enum class Exported {
    Written,  // the file is written: `path` names it
    Nothing,  // nothing to write: the message is shown, no file touched
    Failed,   // the file could not be written (the writer has told why)
};
struct ExportResult {
    Exported result = Exported::Failed;
    QString path;
};

// The company record (its one row), a cleared one when there is none.
db::ZIM14_Rec companyRecord(st::Context& ctx);

// ---- 12-SD

// The notice's lines: every QSD12 row in name order (then staff number),
// the reason mapped to its code.
std::vector<SDFF> sd12Lines(st::Context& ctx);

// EKSPORTAS after "Tęsti": the rates by the kind of insured people
// (MEM.VDARB) into MEM.MIN_S30 / MEM.MIN_S1, the branch from list 118, the
// phone from list 118 when the running state has none, the header, and
// "..\F_VMI\sd12.ffdata".  With no lines it shows "Eksportuoti nėra ką"
// and writes nothing.
ExportResult SD12_WRITE(st::Context& ctx);

// ---- 14-SD

// The export's values as its window shows them on opening: the branch from
// list 84 code 307, the address from ".\sarvo.ini" [SAM] adr (the company
// address when the key is missing), the phone from list 118 code 12, the
// signatories; the date today and the number blank.
struct SD14Values {
    QString phone;  // the window's own
};
SD14Values sd14Preset(st::Context& ctx, const db::ZIM14_Rec& company);
// What "Tęsti" stores: the signatories, the address into ".\sarvo.ini",
// the branch into list 84 code 307, the phone into list 118 code 12.
void sd14Store(st::Context& ctx, const SD14Values& v);

// The notice (or, after a correction's collection, the correction) of
// every SODRA14 line by name into "..\f_vmi\sd14.ffdata" or
// "..\f_vmi\pt-sd14.ffdata".
ExportResult SD14_WRITE(st::Context& ctx, const db::ZIM14_Rec& company, const SD14Values& v);

// The settings file of the payroll program in the working folder.
QString sarvoIni(st::Context& ctx);

}  // namespace hr::sodra
