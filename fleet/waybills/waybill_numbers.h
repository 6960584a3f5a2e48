// How a waybill's series and number are shown and printed, and how many
// waybill lines already carry an issued waybill.  The series rows are
// reference list 141: the first 15 characters of the name are the series,
// PAV:PAP1..PAP2 its number range, PAV:PAP3 the digits of a printed number,
// PAV:STR1 the length of the series' first part and PAV:STR2 the split flag.
#pragma once

#include "storage/context.h"
#include "tables/fleet.h"

#include <QString>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace fleet {

// KL_NUMERIO_FORMATAS: the series (split after `split` characters by two
// blanks when splitFlag is not 0, else its first 15 characters), without
// trailing blanks, then the number's text padded with zeros to `digits`.
// A longer number is printed whole.
QString KL_NUMERIO_FORMATAS(int32_t digits, int32_t split, int32_t splitFlag, const QString& number, const QString& series);

// KL_NUMERIO_TEKSTAS: the waybill text, at most 30 characters.  A blank
// series gives the number in eight positions (blank for 0); otherwise the
// format of the first series row of that name whose range holds the
// number, or 7 digits split after 3 when there is none.  PAVAD is opened
// for the call when it is not open.
QString KL_NUMERIO_TEKSTAS(st::Context& ctx, int32_t number, const QString& series);

// The series rows of list 141 read once, for a run that prints many
// waybills: the same texts as KL_NUMERIO_TEKSTAS without a read per
// waybill.
class SeriesTexts {
public:
    // Every series row, in one walk (PAVAD opened for it when it is not).
    void load(st::Context& ctx);
    struct Row {
        int32_t from = 0, to = 0, digits = 0, split = 0, splitFlag = 0;
    };
    // A row of the series named `series` (its first 15 characters, without
    // trailing blanks), in the order of the names.
    void add(const QString& series, const Row& r);
    QString text(int32_t number, const QString& series) const;

private:
    std::unordered_map<QString, std::vector<Row>> rows_;
};

// A waybill's number typed into its series field, run on after the series
// ("KLA100"): when no blank series is so named but the letters before the
// digits are one, the series and the number apart ("KLA", 100), and true;
// otherwise both stay as they were.
bool splitSeriesAndNumber(st::Context& ctx, QString& series, int32_t& number);
// The same for a waybill line's series and number (B44:SSAK2, B44:DN).
bool splitLineNumber(st::Context& ctx, db::F44B_Rec& line);

// KL_EILUCIU_SK: the waybill lines of the driver's month, of every day,
// that carry this series (B44:SSAK2) and number (B44:DN).  Counted on the
// second instance of the waybill lines, so the caller's line and position
// stay as they were.
int32_t KL_EILUCIU_SK(st::Context& ctx, int16_t year, uint8_t month, int16_t driver, const QString& series, int32_t number);

}  // namespace fleet
