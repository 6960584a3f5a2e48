// The choices of the vacation-pay reserve report: the process-wide values
// its window ATA52_R5_F sets, the months whose earnings feed the average
// (a quarter or a year ending with a month of the payroll calendar), and
// the signatories kept in the program's settings file.
#pragma once

#include "hr/vacations/report_choice.h"
#include "storage/context.h"

#include <QDate>
#include <QString>

#include <vector>

namespace hr::vac::reserve {

// What one run takes, copied when it starts.
struct ReserveParams : ReportChoice {
    int periodKind = 0;                                      // ATA.ATASK_TIP: 0 a quarter, 1 a year
    bool recount = false;                                    // MEM.A05_SKAIC: the working-day balance from the calendar-day one
    QString headPosition, headName, bookPosition, bookName;  // MEM.D_PAR, MEM.D_PAV, MEM.B_PAR, MEM.B_PAV
    // The window's own results.
    int order = 0;                // RUS_TVRK: 0 name, 1 collective, 2 unit, 3 staff number, 4 department
    bool wholeDays = false;       // PZROUND
    std::vector<int32_t> months;  // the period's months, their first days ascending

    static ReserveParams current();
    void store() const;
    // What every run sets before its window: ReportChoice's and a quarter.
    static void resetForRun(const QDate& today);
};

// "->": the months of the period ending with the marked one: the two (a
// quarter) or eleven (a year) before it and itself, ascending.
std::vector<int32_t> periodMonths(int32_t marked, int kind);
// The window's result: each month as yyyy.mm.dd, joined without a
// separator, at most 200 characters; and the months read back from it, in
// steps of ten characters up to the first that is no date.
QString periodText(const std::vector<int32_t>& months);
std::vector<int32_t> periodFromText(const QString& text);

// The signatories' keys of section "ata52_r5_f" of "vistral.ini".
inline const char* const kSignatoryKeys[] = {"d_par", "d_pav", "b_par", "b_pav"};
QString signatoriesFile(st::Context& ctx);
// The four texts of the file, each the given one when its key is missing.
void readSignatories(const QString& file, ReserveParams& p);
void writeSignatory(const QString& file, const char* key, const QString& text);

}  // namespace hr::vac::reserve
