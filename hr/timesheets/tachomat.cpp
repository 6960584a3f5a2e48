/*
 * Turns a tachograph workbook sheet into line records and replaces the whole content of TACHOMAT
 * with them. IMPORTAS has tachoLines build every record in memory before a transaction is opened;
 * tachoLines in turn calls EILUTE for the hours row and the night row of each block, and EILUTE
 * has VALANDOS parse each cell. Deleting the old rows and adding the new ones share one
 * transaction. The table's buffer image is saved before that and put back on success and failure
 * alike.
 */
#include "hr/timesheets/tachomat.h"

#include "hr/schedules/hours.h"
#include "storage/errors.h"
#include "storage/transaction.h"
#include "tables/employees.h"

#include <QRegularExpression>

namespace hr {

namespace {
constexpr int kWriteSeconds = 10;
constexpr int kNameChars = 35;
}  // namespace

// Leaves the output untouched when it returns false. Text that is not blank but does not start
// with a digit gives 0.00 and true. "12:05" becomes 12 * 100 + 5 = 1205 with two decimals, 12.05.
bool VALANDOS(const QString& text, st::Decimal* hoursMinutes) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    // Hours of one or two digits (more cannot be told apart from a date or
    // a count), then the minutes; anything after them, such as seconds, is
    // not working time of its own.
    static const QRegularExpression clock(QStringLiteral("^(\\d{1,2})(?::(\\d{1,2}))?"));
    const auto m = clock.match(t);
    int64_t hours = 0, minutes = 0;
    if (m.hasMatch()) {
        hours = m.captured(1).toInt();
        if (m.hasCaptured(2)) minutes = m.captured(2).toInt();
    }
    *hoursMinutes = st::Decimal(hours * 100 + minutes, 2);
    return true;
}

// Adds to the totals already in the line, so the line must start fresh and each column be read
// once. Day 2 is read from sheet column 27.
void EILUTE(const office::Sheet& sheet, int row, int column, db::TACHOMAT_Rec& line) {
    for (int d = 1; d <= kTachoDays; ++d) {
        st::Decimal v;
        if (!VALANDOS(sheet.cell(row, tachoDayColumn(d)), &v)) continue;
        line.DN[size_t(d - 1)][size_t(column)] = v;
        if (column == 0) {
            line.VDN = line.VDN.value() + st::Decimal(1);
            // Plain decimal addition would be wrong for hours.minutes: 7.45 and 0.30 would make
            // 7.75, though the time is 8:15.
            line.VVL = VAL_SUMA(v, line.VVL.value());
        } else {
            line.VNVL = VAL_SUMA(v, line.VNVL.value());
        }
    }
}

std::vector<db::TACHOMAT_Rec> tachoLines(st::Context& ctx, const office::Sheet& sheet) {
    std::vector<db::TACHOMAT_Rec> out;
    auto& cards = ctx.table<db::ZM01D>();
    // Blocks start at rows 25, 29, 33 and so on; the first one with a blank first cell ends the
    // reading.
    for (int r = kTachoFirstRow;; r += kTachoBlockRows) {
        const QString first = sheet.cell(r, 1).trimmed();
        if (first.isEmpty()) break;
        db::TACHOMAT_Rec line;
        line.EIL_NR = int32_t(first.toDouble());
        line.TAB = int16_t(sheet.cell(r, 3).trimmed().toDouble());
        line.PVT = sheet.cell(r, 5).left(kNameChars);
        cards.clear();
        cards.rec.TN = line.TAB;
        // A line left with number 0 is still imported, but SUKURTI passes it over.
        if (line.TAB != 0 && cards.get(db::ZM01D::TN_KEY)) line.PVT = cards.rec.PVT.str();
        else line.TAB = 0;
        ctx.error().clear();
        // The night hours stand in the row right below the hours; the block's other two rows are
        // not read.
        EILUTE(sheet, r, 0, line);
        EILUTE(sheet, r + 1, 1, line);
        out.push_back(line);
    }
    return out;
}

TachoImport IMPORTAS(st::Context& ctx, const QString& path) {
    TachoImport res;
    const office::SheetRead read = office::readSheet(path, kTachoSheet);
    if (!read.sheet) {
        res.message = read.message;
        return res;
    }
    const std::vector<db::TACHOMAT_Rec> lines = tachoLines(ctx, *read.sheet);
    // A sheet of another layout would otherwise empty the table silently.
    if (lines.empty()) {
        res.message = QStringLiteral(
                          "Byloje %1 nerasta nė vienos eilutės laukiamu pavidalu (lape \"%2\" nuo %3 eilutės), "
                          "importas neatliktas.")
                          .arg(path, kTachoSheet)
                          .arg(kTachoFirstRow);
        return res;
    }

    auto& t = ctx.table<db::TACHOMAT>();
    const QByteArray keep = t.image();
    // The import goes back whole as it returns.
    auto fail = [&](const QString& what) {
        // Taken first, so that the storage error behind the failure is reported under the general
        // message.
        const QString detail = ctx.errorText();
        t.setImage(keep);
        res.message = what + (detail.isEmpty() ? QString() : QStringLiteral("\n") + detail);
        return res;
    };
    st::Transaction tx(ctx, kWriteSeconds, {&t});
    if (!tx) return fail(QStringLiteral("Importo lentelė užimta kitoje darbo vietoje, importas neatliktas."));
    // Every earlier line goes, for every station, but only together with
    // the new ones.
    t.clear();
    t.set(db::TACHOMAT::EILNR_KEY);
    while (t.next())
        if (!t.del()) return fail(QStringLiteral("Nepavyko pašalinti ankstesnių importo eilučių, importas neatliktas."));
    // A scan that reached the end leaves E_EOF; another code means old rows may remain, so nothing
    // is added.
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF)
        return fail(QStringLiteral("Nepavyko perskaityti importo lentelės, importas neatliktas."));
    ctx.error().clear();
    for (const db::TACHOMAT_Rec& l : lines) {
        t.rec = l;
        if (!t.add()) return fail(QStringLiteral("Nepavyko įrašyti %1 eilutės, importas neatliktas.").arg(int32_t(l.EIL_NR)));
    }
    if (!tx.commit()) return fail(QStringLiteral("Nepavyko įrašyti importo, importas neatliktas."));
    // The adds left the last imported line in the buffer, so the caller's record is put back.
    t.setImage(keep);
    res.ok = true;
    res.lines = int(lines.size());
    return res;
}

}  // namespace hr
