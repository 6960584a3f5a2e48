// The waybill journal "VOD_keliones_lapu_zurnalas" without its windows: the
// waybills issued in one month, one row per series-and-number text, on the
// band engine.
#pragma once

#include "report/pavad_print.h"
#include "report/run.h"
#include "storage/context.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace fleet {

inline const QString kJournalTitle = QStringLiteral("VOD_keliones_lapu_zurnalas");

// The period the journal proposes: the month before `today` (December of the
// year before in January), put into the fleet's period values MET_NUO and
// MEN_NUO that the other period windows share.
void proposeJournalPeriod(const QDate& today);

struct JournalRow {
    QString LAPNR;     // series-and-number text, 20 characters
    int32_t DATA = 0;  // first day of the waybill's month
    QString VAIR;      // driver's name
    QString MARKE, VALST_NR;
    QString MARSRUT;  // route of the waybill's first line, 50 characters
};

// The journal's rows of a month in the order of their texts (compared as
// text).  Of issued waybills that share a text only the first in the order
// vehicle, series, number counts.  A missing driver, vehicle or first line
// leaves its columns blank.  Each table is read once for the month.
std::vector<JournalRow> journalRows(st::Context& ctx, int year, int month);

// The progress window's title while the rows are collected, and while
// their pages are made.
inline const QString kCollectingTitle = QStringLiteral("Išrenkami duomenys");
inline const QString kFormingTitle = QStringLiteral("Formuojama ataskaita");

// The printed journal of a month; a month without issued waybills prints
// nothing.  `phase` is told each phase's title as the phase begins.
rpt::RunResult journalReport(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, int year, int month,
                             const std::function<void(const QString& title)>& phase = nullptr);

}  // namespace fleet
