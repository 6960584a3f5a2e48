/*
 * Turns a waybill's series and number into printed text, splits a number typed onto its series,
 * and counts the lines that carry a waybill. A text can be made by reading the reference list at
 * each call or from rows loaded once; both ways end in the same formatting and have the same
 * fallback, so a change to the row choice belongs in both. The table walks go in key order from a
 * filled-in starting record and clear the context's error afterwards, since running off the end
 * leaves one.
 */
#include "fleet/waybills/waybill_numbers.h"

#include "dialogs/values.h"
#include "report/picture.h"
#include "tables/fleet.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

namespace fleet {

namespace {

constexpr int kSeriesList = 141;

// Text that is no whole number gives 0, so a row with a blank STR2 prints its series unsplit.
int32_t numberOf(const QString& text) { return text.trimmed().toInt(); }

SeriesTexts::Row seriesRow(const db::PAVAD_Rec& r) {
    return {r.PAP1, r.PAP2, r.PAP3, numberOf(r.STR1.str()), numberOf(r.STR2.str())};
}

// The cut falls on the end of the text: a full series of 15 characters and the two blanks leave 13
// places for the number.
QString textOf(const SeriesTexts::Row& r, int32_t number, const QString& series) {
    return KL_NUMERIO_FORMATAS(r.digits, r.split, r.splitFlag, QString::number(number), series).left(30);
}

}  // namespace

// With 7 digits, split 3 and the flag set, "KLAB" and "123" give "KLA  B0000123". For "KLA" the
// second part is empty but the two blanks stay: "KLA  0000123".
QString KL_NUMERIO_FORMATAS(int32_t digits, int32_t split, int32_t splitFlag, const QString& number, const QString& series) {
    auto clippedView = [](QStringView v) {
        while (!v.isEmpty() && v.back() == QLatin1Char(' ')) v.chop(1);
        return v;
    };
    const QStringView s = QStringView(series).left(15);
    // Kept at 0 or more, so a number longer than `digits` gets no padding and is not shortened.
    const qsizetype zeros = std::max<qsizetype>(0, digits - number.size());
    // Made in one string: the journal makes one for every issued waybill.
    QString text;
    text.reserve(s.size() + 2 + zeros + number.size());
    if (splitFlag != 0) {
        // Held between 0 and the series' length, so a negative or too large split in the reference
        // row cannot cut outside the text.
        const qsizetype cut = std::min<qsizetype>(std::max(0, split), s.size());
        text += clippedView(s.left(cut));
        text += QLatin1String("  ");
        text += clippedView(s.mid(cut));
    } else {
        text += clippedView(s);
    }
    text.resize(text.size() + zeros, QLatin1Char('0'));
    text += number;
    return text;
}

QString KL_NUMERIO_TEKSTAS(st::Context& ctx, int32_t number, const QString& series) {
    if (app::rclip(series).isEmpty()) return rpt::format(QStringLiteral("@n_8b"), rpt::val(number));
    // The range of this fallback is never tested; only its 7 digits, split after 3, are used when
    // no row fits or the table does not open.
    SeriesTexts::Row found{0, 0, 7, 3, 1};
    auto& p = ctx.table<db::PAVAD>();
    ui::TableUse use(p, 0);
    if (use.ok()) {
        const QString wanted = app::rclip(series);
        p.clear();
        p.rec.ZNR = kSeriesList;
        p.rec.PAV = series;
        p.setFrom(db::PAVAD::PAV_KEY);
        while (p.next()) {
            // Rows of one series stand together in the key, so another name ends the search. Text
            // after the 15th character of the name plays no part.
            if (p.rec.ZNR != kSeriesList || app::rclip(p.rec.PAV.str().left(15)) != wanted) break;
            // Both ends belong to the range, and where ranges overlap the first row in key order
            // wins.
            if (number >= p.rec.PAP1 && number <= p.rec.PAP2) {
                found = seriesRow(p.rec);
                break;
            }
        }
        ctx.error().clear();
    }
    return textOf(found, number, series);
}

// The old rows go first, so when the table cannot be opened every series gets the fallback format.
void SeriesTexts::load(st::Context& ctx) {
    rows_.clear();
    auto& p = ctx.table<db::PAVAD>();
    ui::TableUse use(p, 0);
    if (!use.ok()) return;
    p.clear();
    p.rec.ZNR = kSeriesList;
    p.setFrom(db::PAVAD::PAV_KEY);
    while (p.next() && p.rec.ZNR == kSeriesList) add(p.rec.PAV.str().left(15), seriesRow(p.rec));
    ctx.error().clear();
}

// Rows keep the order they are added in, which text() relies on to take the first matching range.
void SeriesTexts::add(const QString& series, const Row& r) { rows_[app::rclip(series)].push_back(r); }

QString SeriesTexts::text(int32_t number, const QString& series) const {
    const QString wanted = app::rclip(series);
    if (wanted.isEmpty()) return rpt::format(QStringLiteral("@n_8b"), rpt::val(number));
    Row found{0, 0, 7, 3, 1};
    if (auto it = rows_.find(wanted); it != rows_.end())
        for (const Row& r : it->second)
            if (number >= r.from && number <= r.to) {
                found = r;
                break;
            }
    return textOf(found, number, series);
}

// Works on "KLA100" from the end: the trailing digits give 100, the rest "KLA". Both arguments are
// written only after the last check has passed.
bool splitSeriesAndNumber(st::Context& ctx, QString& series, int32_t& number) {
    const QString typed = app::rclip(series).trimmed();
    qsizetype digits = typed.size();
    while (digits > 0 && typed.at(digits - 1).isDigit()) --digits;
    // Nothing to split: the text has no trailing digits, or is digits only.
    if (digits == 0 || digits == typed.size()) return false;
    bool fits = false;
    const int32_t n = typed.mid(digits).toInt(&fits);
    // A number beyond 32 bits or equal to 0 is refused. Leading zeros are lost: "KLA007" gives 7.
    if (!fits || n <= 0) return false;
    const QString letters = app::rclip(typed.left(digits));
    auto& p = ctx.table<db::PAVAD>();
    ui::TableUse use(p, 0);
    if (!use.ok()) return false;
    // The series of that name (the names order without regard to case), as stored.
    auto named = [&](const QString& name) {
        p.clear();
        p.rec.ZNR = kSeriesList;
        p.rec.PAV = name;
        p.setFrom(db::PAVAD::PAV_KEY);
        QString found;
        // The walk starts at the first key not before the name, so the row met may belong to
        // another series and its name is compared.
        if (p.next() && p.rec.ZNR == kSeriesList) {
            const QString stored = app::rclip(p.rec.PAV.str().left(15));
            if (stored.compare(name, Qt::CaseInsensitive) == 0) found = stored;
        }
        ctx.error().clear();
        return found;
    };
    // The whole text is tried first, so a series whose own name ends in digits is not taken apart.
    if (!named(typed).isEmpty()) return false;
    const QString stored = named(letters);
    if (stored.isEmpty()) return false;
    // The stored spelling replaces the typed one: "kla100" becomes "KLA" when the list has it so.
    series = stored;
    number = n;
    return true;
}

// Works on copies, so the line's fields change only after a successful split.
bool splitLineNumber(st::Context& ctx, db::F44B_Rec& line) {
    QString series = line.SSAK2.str();
    int32_t number = line.DN;
    if (!splitSeriesAndNumber(ctx, series, number)) return false;
    line.SSAK2 = series;
    line.DN = number;
    return true;
}

int32_t KL_EILUCIU_SK(st::Context& ctx, int16_t year, uint8_t month, int16_t driver, const QString& series, int32_t number) {
    auto& b = ctx.table<db::F44BA>();
    ui::TableUse use(b);
    if (!use.ok()) return 0;
    b.clear();
    b.rec.MT = year;
    b.rec.M = month;
    b.rec.TN = driver;
    b.rec.SSAK2 = series;
    b.rec.DN = number;
    // Day 0 places the start before the first day of the month. The day is not compared in the
    // loop, so lines of every day are counted.
    b.rec.D = 0;
    b.setFrom(db::F44B::INV2_KEY);
    const QString wanted = app::rclip(series);
    int32_t n = 0;
    while (b.next()) {
        if (b.rec.MT != year || b.rec.M != month || b.rec.TN != driver || b.rec.SSAK2.str() != wanted || b.rec.DN != number)
            break;
        ++n;
    }
    ctx.error().clear();
    return n;
}

}  // namespace fleet
