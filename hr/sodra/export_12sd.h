// The 1-SD / 2-SD export: the notice's header and individual lines from
// the running state, the company record and the work list QGRUP, written
// by FFDATA_12SD into the installation's "..\F_VMI\" folder.
#pragma once

#include "hr/sodra/collection.h"
#include "hr/sodra/ffdata_12sd.h"
#include "storage/context.h"

#include <QStringList>

#include <map>

namespace hr::sodra {

// The months of severance pay of a dismissal: the payroll
// results of kind 74 for the employee and the month of the date, the first
// line of accrual 319 (its IKF as a whole number); failing that, of kind
// 749; else 0.  SeveranceMonths reads each month's lines once.
class SeveranceMonths {
public:
    explicit SeveranceMonths(st::Context& ctx) : ctx_(ctx) {}
    int of(int tn, int32_t date);

private:
    st::Context& ctx_;
    // By year and month: each employee's months of kind 74 and of kind 749.
    std::map<int, std::map<int, std::pair<int, int>>> months_;
};

// The notice's rates (collection.h) for the running state's kind and
// period, from the calendar row of the period's first month.
NoticeRates noticeRates(st::Context& ctx);

struct NoticeAssembly {
    SDFF_KEP header;
    std::vector<SDFF> lines;
    // Rows whose card is gone, by name and staff number: left out.
    QStringList missing;
    // 1-SD: the individuals whose card holds no profession code, by name
    // and staff number (their lines carry no profession).
    QStringList noProfession;
    // Why the rates cannot be written (negativeRateMessage); empty when they can.
    QString refusal;
};

// SURINKIMAS: the rates into app::mem() (MIN_S30, MIN_S1), the header and
// one line per QGRUP row in its stored order, for notice kind 1 (1-SD) or
// 2 (2-SD).  A row's date and sums are the row's own.
NoticeAssembly SURINKIMAS(st::Context& ctx, int noticeKind);

// What the writer reads of the running state now, with today (the
// program's day when set) and the login.
FfContext ffContext();

// The file of the notice on this machine.
QString noticePath(st::Context& ctx, int noticeKind, bool correction);

enum class ExportResult { Written, Nothing, Failed };
// The export of the work list: "Eksportuoti nėra ką" when it holds no
// line (no file is written and an earlier one stays); nothing written
// either when a rate would be negative (the message names it), or when
// the clerk stops at the message naming the individuals whose position has
// no profession code; otherwise the file written whole (the creation
// message when it cannot be) and its path in *path.  Rows whose card is
// gone are named in a message and left out.
ExportResult exportNotice(st::Context& ctx, int noticeKind, QString* path);

}  // namespace hr::sodra
