/*
 * Turns the stored timesheets and group sheets of a month into printed lines and an object
 * summary. sheetRowOf() brings both records to one SheetRow, GRAF_VAL() finds its schedule and the
 * days to print, positionTexts() its profession; EIL_ZYMEJIMAI() then builds the SheetLine from
 * these, and GroupTotals adds the lines up. Names, cards, schedules and absence codes come from a
 * SheetMonth that is only read here and must be filled first. Hours are decimals whose two places
 * are minutes, 7.30 being seven and a half hours, so they are added with VAL_SUMA() and not with
 * +.
 */
#include "hr/timesheets/sheet_print.h"

#include "dialogs/helpers.h"
#include "hr/schedules/codes.h"
#include "hr/schedules/hours.h"
#include "hr/schedules/schedule.h"

#include <algorithm>
#include <cstdlib>

namespace hr {

namespace {

using st::Decimal;

bool restOrHoliday(int code) { return code == kRestDay || code == kHoliday; }
// Codes whose hours are worked time.
bool workedCode(int c) { return c == 3 || c == 5 || c == 23 || c == 40 || c == 24 || c == 25 || c == 7 || c == 6; }

// The day marks: 1 K, 2 LP, 3 SŽ, 4 KV, 5 V, 6 M, 7 BN, 8 BĮ.
enum Mark : int { M_NONE = 0, M_K = 1, M_LP = 2, M_SZ = 3, M_KV = 4, M_V = 5, M_M = 6, M_BN = 7, M_BI = 8 };
int markOf(int c, bool vm) {
    // Codes 10 and 11 give a mark only when vm is set; without it the entry counts as unmarked.
    switch (c) {
        case 23: return M_K;
        case 40: return M_LP;
        case 24: return M_SZ;
        case 25: return M_KV;
        case 6: return M_BN;
        case 7: return M_BI;
        case 10: return vm ? M_V : M_NONE;
        case 11: return vm ? M_M : M_NONE;
        default: return M_NONE;
    }
}
// Made once: every marked day of every row shares its mark's text.
const QString& markText(int mark) {
    static const std::array<QString, 9> t = [] {
        // In the order of the enum Mark, whose value is the index: M_SZ is 3 and t[3] is "SŽ".
        static const char* const u[] = {"", "K", "LP", "SŽ", "KV", "V", "M", "BN", "BĮ"};
        std::array<QString, 9> a;
        for (size_t k = 0; k < a.size(); ++k) a[k] = QString::fromUtf8(u[k]);
        return a;
    }();
    return t[size_t(mark)];
}

// cellHours(v) written at out (kHoursTextMax characters); returns the count.
int writeCellHours(Decimal v, char16_t* out) {
    if (v.isZero()) {
        out[0] = u' ';
        return 1;
    }
    const int n = writeHoursText(v, out);
    // With minutes the text stays whole, while 8.00 is cut to the digits before its colon. The
    // loop needs that colon: without one it would run past the text.
    if (minutesOf(v) != 0) return n;
    // Whole hours: the digits before the colon.
    int k = 0;
    while (out[k] != u':') ++k;
    return k;
}

// A day cell's text: its lines written one after the other into one
// buffer, and made a string once.  The longest cell, of the new overtime
// layout, has seven lines of at most kHoursTextMax + 4 characters.
class CellText {
public:
    void hours(Decimal v) { n_ += writeCellHours(v, b_ + n_); }
    void hoursMinutes(Decimal v) { n_ += writeHoursText(v, b_ + n_); }  // VAL_TXT(v, 0, 0)
    void put(char16_t c) { b_[n_++] = c; }
    void put(const QString& letters) {  // a code's letters: two characters at most
        for (qsizetype k = 0; k < std::min<qsizetype>(letters.size(), 2); ++k) b_[n_++] = letters.at(k).unicode();
    }
    // Copies the characters, so the string outlives the buffer.
    QString text() const { return QString(reinterpret_cast<const QChar*>(b_), n_); }

private:
    // Nothing checks the bound. The seven lines are the worked hours, four other entries, night
    // and overtime; the 4 extra characters are "/", the line break and two letters. More entries
    // or longer letters need a larger buffer.
    char16_t b_[7 * (kHoursTextMax + 4)];
    qsizetype n_ = 0;
};

QString wholeText(int n) { return n ? QString::number(n) : QString(); }

// Hire and dismissal of a position (any number but 2-4 is the first).
std::pair<int32_t, int32_t> employment(const db::ZM01D_Rec& c, int position) {
    switch (position) {
        case 2: return {c.DPDAT2, c.ATDAT2};
        case 3: return {c.DPDAT3, c.ATDAT3};
        case 4: return {c.DPDAT4, c.ATDAT4};
        default: return {c.DPDAT, c.ATDAT};
    }
}
// Gives 0 for an invalid date or one in another month, which GRAF_VAL() takes as no limit within
// this month.
int dayInMonth(int32_t date, int year, int month) {
    const QDate d = st::dateOfDay(date);
    return d.isValid() && d.year() == year && d.month() == month ? d.day() : 0;
}

// The absence table's columns by code.
constexpr std::array<int, kAbsenceColumns> kColumnCodes = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 8,  21, 9,  23, 25,
                                                           27, 28, 29, 30, 31, 32, 33, 34, 22, 35, 38, 39, 40, 97, 98, 99};
// Both count from 1 in kColumnCodes: column 15 is code 23 and column 7 code 16.
constexpr int kTripColumn = 15, kVacationColumn = 7;

}  // namespace

// ---------------------------------------------------------------- rows

SheetRow sheetRowOf(const db::DTABEL_Rec& t) {
    SheetRow r;
    r.dgrnn = t.DGRNN;
    r.name = t.PVT.str();
    r.tn = t.TN;
    r.st = t.ST;
    r.kl = t.KL;
    r.year = t.METAI;
    r.month = t.MENUO;
    r.position = t.ETAT_NR;
    r.size = t.ETATAS;
    r.par = t.PAR;
    for (size_t d = 0; d < 31; ++d) {
        for (size_t e = 0; e < 20; ++e) {
            const int16_t c = t.ROD[d][e];
            // The first code 0 ends the day, so entries stored after a gap are not taken.
            if (c == 0) break;
            r.days[d].push_back({c, t.VAL[d][e]});
        }
        r.objects[d] = t.D_O[d];
    }
    return r;
}

SheetRow sheetRowOf(const db::DGTABEL_Rec& t) {
    SheetRow r;
    r.dgrnn = t.DGRNN;
    r.name = t.PVT.str();
    r.tn = t.TN;
    // Department and collective are not set from this record; for group sheets GRAF_VAL() takes
    // them from the employee's card.
    r.group = t.GRUPE;
    r.year = t.METAI;
    r.month = t.MENUO;
    r.position = t.ETAT_NR;
    r.size = t.ETATAS;
    r.par = t.PAREIGOS;
    // All three entries are examined, also after one with code 0.
    for (size_t d = 0; d < 31; ++d) {
        // A day thus has three entries even when blank, so it is not empty to RowBuilder; code 0
        // has no letters and leaves the cell without text.
        for (size_t e = 0; e < 3; ++e) r.days[d].push_back({t.ROD[d][e], t.VAL[d][e]});
        r.objects[d] = t.D_O[d];
    }
    return r;
}

// ---------------------------------------------------------------- the month

QString SheetMonth::name(int list, int code) const {
    if (code == 0) return {};
    auto it = names.find({list, code});
    return it == names.end() ? QString() : it->second;
}

// The letters of a code are the first two characters of its name in the work code list.
QString SheetMonth::letters(int code) const { return name(kWorkCodeList, code).left(2); }

int SheetMonth::days() const { return daysInMonth(year, month); }

bool SheetMonth::leaveOrTripDay(int tn, int position, int day) const {
    // Day 1 is bit 0, so day 3 tests the value 4, and the day must be 1 or more. An entry stored
    // under position 0 holds for whichever position is asked.
    const uint32_t bit = 1u << (day - 1);
    for (int p : {position, 0}) {
        auto it = leaveOrTrip.find({tn, p});
        if (it != leaveOrTrip.end() && (it->second & bit)) return true;
    }
    return false;
}

// Code 0 stays out, or blank entries would count as absences. The set differs from the absence
// table's columns: 23 and 40 have a column but are in the set only when typeCodes lists them.
std::set<int> NEATVYK_ROD(const std::vector<int>& typeCodes) {
    std::set<int> s;
    for (int c = 8; c <= 22; ++c) s.insert(c);
    for (int c : {27, 28, 29, 31, 32, 33, 34, 35, 38, 39}) s.insert(c);
    for (int c : typeCodes)
        if (c != 0) s.insert(c);
    return s;
}

std::array<QString, 31> dayTypeMarks(int year, int month, const std::set<int32_t>& holidays) {
    std::array<QString, 31> marks;
    for (int d = 1; d <= daysInMonth(year, month); ++d) {
        const int32_t day = st::dayNumber(year, month, d);
        const int wd = st::weekday(day);
        // A holiday on a weekend ends as "S", because its test comes second. Places past the
        // month's end stay empty.
        if (wd == 0 || wd == 6) marks[size_t(d - 1)] = QStringLiteral("P");
        if (holidays.count(day)) marks[size_t(d - 1)] = QStringLiteral("S");
    }
    return marks;
}

Decimal MIN_MINUS(Decimal a, Decimal b) {
    // The result is a count of minutes, not hours: 8.00 and 7.30 are 480 and 450 minutes and give
    // 30.00. The order of the two does not matter.
    const int64_t ma = wholeHours(a) * 60 + minutesOf(a), mb = wholeHours(b) * 60 + minutesOf(b);
    return Decimal(std::llabs(ma - mb) * 100, 2);
}

// 450 minutes give 7 * 100 + 30 = 730 with two places, that is 7.30.
Decimal minutesAsHours(int64_t minutes) { return Decimal((minutes / 60) * 100 + minutes % 60, 2); }

QString cellHours(Decimal v) {
    if (v.isZero()) return QStringLiteral(" ");
    char16_t t[kHoursTextMax];
    return QString(reinterpret_cast<const QChar*>(t), writeCellHours(v, t));
}

QString sheetTitle(int year, int month) {
    return QString::number(year) + QStringLiteral(" METŲ ") + dlg::MEN_ZOD(QString::number(month), 0).toUpper() +
           QStringLiteral(" MĖNESIO DARBO LAIKO APSKAITOS ŽINIARAŠTIS");
}

// ---------------------------------------------------------------- schedules

QString noScheduleText(int tn) {
    return QStringLiteral("Darbuotojui, kurio tab.Nr.:") + QString::number(tn) +
           QStringLiteral(
               " nepritaikytas joks grafikas, o pasirinktam duomenų pildymo laikotarpiui nėra įvestas "
               "įmonės darbo laiko apskaitos grafikas.");
}

// A linked schedule is taken by its number; otherwise, unless noSearch is set, the employee's own,
// the department's, the collective's and the company's are tried in this order and the first one
// found wins. The rest of the method narrows the days to the employment, sums the scheduled hours
// and marks the sheet's own rest days.
RowSchedule GRAF_VAL(const SheetMonth& m, const SheetRow& r, SheetSource src, SheetLayout layout) {
    RowSchedule s;
    // Keeps the linked number even when that schedule is not in the month's map, so its breaks can
    // still be looked up.
    s.breaksOf = r.dgrnn;
    const db::ZM01D_Rec* card = nullptr;
    if (auto it = m.cards.find(r.tn); it != m.cards.end()) card = &it->second;
    auto take = [&](const db::DTGRAF_Rec& g) {
        // A copy, so the rest days written into it further down do not reach the month's
        // schedules.
        s.g = g;
        s.found = true;
        s.breaksOf = g.NR;
    };
    if (r.dgrnn != 0) {
        if (auto it = m.schedules.find(r.dgrnn); it != m.schedules.end()) take(it->second);
    } else if (!m.options.noSearch) {
        // The first in key order of the kind, year, month and owner; the
        // employee's own must match the position and its size too.
        auto first = [&](int kind, int owner, bool exact) -> const db::DTGRAF_Rec* {
            const db::DTGRAF_Rec* best = nullptr;
            for (const auto& [nr, g] : m.schedules) {
                if (g.POZ != kind || g.METAI != r.year || g.MENUO != r.month || g.NN != owner) continue;
                if (exact && (g.ETAT_NR != r.position || Decimal(g.ETATAS) != r.size)) continue;
                // Of several matches the lowest position, then size, then number wins, whatever
                // order the map has.
                if (!best || std::make_tuple(int(g.ETAT_NR), Decimal(g.ETATAS), nr) <
                                 std::make_tuple(int(best->ETAT_NR), Decimal(best->ETATAS), int32_t(best->NR)))
                    best = &g;
            }
            return best;
        };
        // A group sheet's row has no department or collective of its own; without a card the
        // search is for owner 0.
        const int unit = src == SheetSource::Group ? (card ? int(card->ST) : 0) : r.st;
        const int collective = src == SheetSource::Group ? (card ? int(card->KKL) : 0) : r.kl;
        const db::DTGRAF_Rec* g = first(2, r.tn, true);
        if (!g) g = first(1, unit, false);
        if (!g) g = first(3, collective, false);
        if (!g && m.company) g = &*m.company;
        // noneMessage is set only after a search that found nothing, not for a linked number
        // missing from the map nor with noSearch.
        if (g) take(*g);
        else s.noneMessage = true;
    }
    if (card) {
        const auto [hired, left] = employment(*card, r.position);
        // A date outside the month leaves the limit as it was; a hire on the 10th makes firstDay
        // 10.
        if (int d = dayInMonth(hired, r.year, r.month)) s.firstDay = d;
        if (int d = dayInMonth(left, r.year, r.month)) s.lastDay = d;
    }
    // Keeps the last day within the month, 30 at most in April, for the loop below and for
    // RowBuilder::build().
    s.lastDay = std::min(s.lastDay, daysInMonth(r.year, r.month));
    // This sum must come before the sheet's own rest days are written below, since they replace
    // codes in s.g.ROD that PAV_TAB_TIK() tests.
    Decimal total(0, 2);
    for (int d = s.firstDay; d <= s.lastDay; ++d)
        if (PAV_TAB_TIK(1, s.g.ROD[size_t(d - 1)])) total = VAL_SUMA(s.g.VAL[size_t(d - 1)], total);
    s.hoursText = s.g.D_NR.isBlank() ? QString() : VAL_TXT(total, 0, 0);
    // A sheet without a linked schedule marks its own rest days and
    // holidays by its first entry coded 36 or 37 (entries 1-10 of a
    // timesheet, 1-3 of a group sheet).
    if (r.dgrnn == 0 && !(src == SheetSource::Group && layout == SheetLayout::NewOvertime)) {
        const qsizetype limit = src == SheetSource::Group ? 3 : 10;
        for (size_t d = 0; d < 31; ++d) {
            const auto& day = r.days[d];
            for (qsizetype e = 0; e < std::min(limit, day.size()); ++e)
                if (restOrHoliday(day[e].code)) {
                    // Only the code changes; the hours of the schedule's day stay.
                    s.g.ROD[d] = day[e].code;
                    break;
                }
        }
    }
    return s;
}

RowPosition positionTexts(const SheetMonth& m, const SheetRow& r, SheetSource src) {
    RowPosition p;
    const db::ZM01D_Rec* card = nullptr;
    if (auto it = m.cards.find(r.tn); it != m.cards.end()) card = &it->second;
    if (src == SheetSource::Group) {
        p.printed = p.exported = m.name(33, r.par);
    } else {
        // Position 1 takes the card's PAR, any other PAR2. The printed text prefers the sheet's
        // own code and falls back to the card's, while the export uses the card's alone.
        const int own = card ? (r.position == 1 ? int(card->PAR) : int(card->PAR2)) : 0;
        p.printed = m.name(33, r.par ? r.par : own);
        p.exported = m.name(33, own);
    }
    if (card && card->TKA != 0) {
        p.printed += QStringLiteral(", ") + QString::number(card->TKA);
        p.exported += QStringLiteral(", ") + QString::number(card->TKA);
    }
    return p;
}

uint32_t companyScheduleDays(const SheetMonth& m, const SheetRow& r) {
    // A set bit therefore means that m.company exists, which DARBUOT_GRAF() and RowBuilder::day()
    // rely on when they dereference it.
    if (!m.company) return 0;
    // The employee's choice is the 22nd character of the card's PAP4 (its
    // byte: digits are the same in the card's code page).
    char choice = ' ';
    if (auto it = m.cards.find(r.tn); it != m.cards.end()) choice = it->second.PAP4.data()[21];
    // "1" turns the company schedule on for leave and trip days and "2" turns it off; any other
    // character, or a missing card, leaves it to companyOnAbsence.
    if (!((choice == '1' || m.options.companyOnAbsence) && choice != '2')) return 0;
    uint32_t days = 0;
    for (int d = 1; d <= std::min(m.days(), 31); ++d)
        if (m.leaveOrTripDay(r.tn, r.position, d)) days |= 1u << (d - 1);
    return days;
}

EmployeeDays DARBUOT_GRAF(const SheetMonth& m, const SheetRow& r, const db::DTGRAF_Rec& buffer) {
    EmployeeDays e;
    const uint32_t company = companyScheduleDays(m, r);
    for (size_t d = 0; d < 31; ++d) {
        // Bit d stands for day d + 1: leave and trip days chosen above come from the company
        // schedule, the others from the buffer.
        const db::DTGRAF_Rec& g = (company >> d) & 1u ? *m.company : buffer;
        e.code[d] = g.ROD[d];
        e.hours[d] = g.VAL[d];
    }
    return e;
}

// ---------------------------------------------------------------- the summary

int absenceColumn(int code) {
    // Every entry of every day asks: the columns by code, found once.
    static const auto columns = [] {
        std::array<uint8_t, 128> c{};
        // Filled from the last column to the first, so that a code listed twice would get its
        // first column; 0 stays for codes without one. Codes in the list must be below 128.
        for (size_t g = kColumnCodes.size(); g-- > 0;) c[size_t(kColumnCodes[g])] = uint8_t(g + 1);
        return c;
    }();
    return code >= 0 && code < int(columns.size()) ? columns[size_t(code)] : 0;
}

QString absenceHeading(int column) {
    static const char* const h[] = {"V",  "M",  "D",  "L",  "N",  "NS", "A",  "MA", "NA", "KA", "G",  "ID", "PV", "MD", "K",
                                    "KV", "VV", "KT", "KM", "PK", "PN", "PB", "ND", "NP", "KR", "NN", "ST", "TA", "LP"};
    // Columns 30 to 32, the codes 97 to 99, have no heading here and give an empty text.
    return column >= 1 && column <= 29 ? QString::fromUtf8(h[column - 1]) : QString();
}

std::vector<QStringList> summaryHeading() {
    std::vector<QStringList> lines;
    lines.push_back({QStringLiteral("Tabeliai pagal objketus")});
    lines.push_back({QStringLiteral(" ")});
    QStringList group;
    for (int i = 1; i <= 19; ++i) group << QStringLiteral(" ");
    // These places match the columns of the last heading line: 9 is "Dirbta dienų", 11 "Naktį" and
    // 18 the first "Žymėjimas".
    group[9] = QStringLiteral("Faktiškai dirbta");
    group[11] = QStringLiteral("Iš jų");
    group[18] = QStringLiteral("Neatvykimai");
    lines.push_back(group);
    QStringList cols = {QStringLiteral("Padalinys"),
                        QStringLiteral("Padalinio pav."),
                        QStringLiteral("Objektas"),
                        QStringLiteral("Objekto pav."),
                        QStringLiteral("Metai"),
                        QStringLiteral("Mėnuo"),
                        QStringLiteral("Tab. Nr."),
                        QStringLiteral("Pavardė"),
                        QStringLiteral("Profesija"),
                        QStringLiteral("Dirbta dienų"),
                        QStringLiteral("Dirbta valandų"),
                        QStringLiteral("Naktį"),
                        QStringLiteral("Viršvalandžiai"),
                        QStringLiteral("Nukrypimai nuo norm. darb. sąlygų"),
                        QStringLiteral("Budėjimas namie"),
                        QStringLiteral("Budėjimas darbe"),
                        QStringLiteral("Poilsio dienomis"),
                        QStringLiteral("Švenčių dienomis")};
    for (int i = 0; i < 3; ++i) cols << QStringLiteral("Žymėjimas") << QStringLiteral("Dienos") << QStringLiteral("Valandos");
    lines.push_back(cols);
    return lines;
}

QStringList summaryLine(const SummaryEntry& e) {
    auto num = [](Decimal v) { return v.rescaled(2).toString(2); };
    // The order must follow the last line of summaryHeading(): ten fields here, eight sums of
    // hours and three groups of three make its 27 columns. The hours of codes 97 to 99, also kept
    // in worked, are not among them.
    QStringList f = {QString::number(e.st),
                     e.stName,
                     QString::number(e.object),
                     e.objectName,
                     QString::number(e.year),
                     QString::number(e.month),
                     QString::number(e.tn),
                     e.name,
                     e.profession,
                     QString::number(e.worked[0].toInt())};
    for (size_t k = 1; k < 9; ++k) f << num(e.worked[k]);
    for (size_t k = 0; k < 3; ++k) f << e.absence[k] << QString::number(e.absenceDays[k].toInt()) << num(e.absenceHours[k]);
    return f;
}

// ---------------------------------------------------------------- the row

namespace {

// Serves one row and one build(), as its day counters are not reset. It works on references, so
// the month, row, schedule and line must outlive it.
class RowBuilder {
public:
    RowBuilder(const SheetMonth& m, const SheetRow& r, const RowSchedule& s, SheetSource src, SheetLayout layout,
               ObjectSummary* summary, const RowPosition& pos, SheetLine& line)
        : m_(m), r_(r), s_(s), src_(src), layout_(layout), summary_(summary), pos_(pos), line_(line) {}

    void build() {
        company_ = companyScheduleDays(m_, r_);
        if (s_.breaksOf != 0)
            if (auto it = m_.breakMinutes.find(s_.breaksOf); it != m_.breakMinutes.end()) breaks_ = &it->second;
        absent_.fill(-1);
        slots_.assign(layout_ == SheetLayout::Standard ? 3 : 5, {});
        Decimal month(0, 2);
        // Days before the hire or after the dismissal are not visited, so their cells stay blank
        // and nothing of them is summed.
        for (int d = s_.firstDay; d <= s_.lastDay; ++d) month = VAL_SUMA(day(d), month);
        // The totals are zero-based, one below the categories passed to total(): 0 worked days, 1
        // worked hours, 2 night, 3 overtime, 7 and 8 rest days and holidays, 10 and 11 absence
        // days and hours, 12 to 14 the codes 97 to 99.
        line_.totals[1] = month;
        line_.totals[0] = Decimal(workedDays_, 0);
        line_.totals[10] = Decimal(absenceDays_, 0);
        // Writes the slots' texts, so it must come before the slots are moved into the line.
        finishSlots();
        line_.absences = std::move(slots_);
        line_.totalTexts[0] = line_.totals[0].isZero() ? QString() : QString::number(line_.totals[0].toInt()).right(4);
        for (size_t k = 1; k < 9; ++k) line_.totalTexts[k] = VAL_TXT(line_.totals[k], 0, 1);
        for (size_t k = 12; k < 15; ++k) line_.totalTexts[k] = VAL_TXT(line_.totals[k], 0, 1);
    }

private:
    // One day: returns its worked hours.
    Decimal day(int d) {
        const size_t i = size_t(d - 1);
        // empCode follows the company schedule on chosen leave and trip days, bufRest the row's
        // own schedule, so the two can differ there. Rest-day hours and the absence table go by
        // the first, the absence slots and totals by the second.
        const int empCode = (company_ >> i) & 1u ? m_.company->ROD[i] : s_.g.ROD[i];
        const bool empRest = restOrHoliday(empCode);
        const bool bufRest = restOrHoliday(s_.g.ROD[i]);
        const bool vm = m_.options.vmMarks;
        // D sums the worked hours, DN code 1, DV code 2 and E the codes 4, 26, 7 and 6; D decides
        // below whether the day prints as worked.
        Decimal D(0, 2), DN(0, 2), DV(0, 2), E(0, 2), absence(0, 2);
        int mark = M_NONE;
        bool counted = false, zeroWorked = false;
        // The day's other entries: the first (detailed layout), or up to
        // four (two on a group sheet) with the new overtime.
        const qsizetype otherLimit = layout_ == SheetLayout::NewOvertime ? (src_ == SheetSource::Group ? 2 : 4) : 1;
        std::array<qsizetype, 4> others{};
        qsizetype otherCount = 0;
        size_t dayColumnCount = 0;
        const DayEntries& entries = r_.days[i];
        for (qsizetype e = 0; e < entries.size(); ++e) {
            const int c = entries[e].code;
            const Decimal h = entries[e].hours;
            // Worked time.
            const bool nightWorked = c == 1 && m_.options.nightCounts && empRest;
            // Code 1 counts as worked time only with nightCounts and on a rest day or holiday.
            if (workedCode(c) || nightWorked) {
                D = VAL_SUMA(h, D);
                worked(d, 2, h);
                // The summary counts a day once, at its first worked entry with hours, however
                // many follow.
                if (!counted && !h.isZero()) {
                    counted = true;
                    countDay(d);
                }
                // Code 3 without hours still adds a worked day to the line when the day has no
                // worked hours at all.
                if (c == 3 && h.isZero()) zeroWorked = true;
            } else if (c != 1 && c != 2 && !h.isZero() && otherCount < otherLimit) {
                // Keeps the entry's index. Codes 1 and 2 are left out, having lines of their own
                // in the cell, and entries past the limit are not shown there.
                others[size_t(otherCount++)] = e;
            }
            // The day's mark.
            const int em = markOf(c, vm);
            if (em != M_NONE) {
                // With several marked entries the last one gives the mark and its hours.
                mark = em;
                line_.markHours[i] = h;
            }
            // Rest-day and holiday hours.
            if (c == 5 || c == 3 || (c == 1 && m_.options.nightCounts) || em != M_NONE) {
                if (empCode == kRestDay) total(d, 8, h);
                else if (empCode == kHoliday) total(d, 9, h);
            }
            // Conditions, night, overtime, on duty.
            if (c == 4 || c == 26 || c == 7 || c == 6) E = VAL_SUMA(h, E);
            if (c == 4) total(d, 5, h);
            if (c == 1) {
                total(d, 3, h);
                DN = VAL_SUMA(h, DN);
            }
            if (c == 2) {
                total(d, 4, h);
                DV = VAL_SUMA(h, DV);
            }
            if (c == 6) total(d, 6, h);
            if (c == 7) total(d, 7, h);
            // 97, 98 and 99 become the categories 13, 14 and 15.
            if (c >= 97 && c <= 99) total(d, 13 + (c - 97), h);
            // Absences.
            if (absenceCode(c)) {
                absence = VAL_SUMA(h, absence);
                const QString& letters = lettersOf(c);
                int slot = -1;
                // Takes the first slot that is free or already has these letters. When other
                // letters hold the slots, the absence gets none but can still count in the totals
                // below.
                for (size_t k = 0; k < slots_.size(); ++k)
                    if (slots_[k].letters.isEmpty() || slots_[k].letters == letters) {
                        slot = int(k);
                        break;
                    }
                if (slot >= 0) {
                    slots_[size_t(slot)].letters = letters;
                    // The summary keeps three slots: slots 4 and 5 stay out of it.
                    if (slot < 3) absent(d, slot, letters, h);
                }
                // On a rest day of the schedule an absence counts only if the day has absence
                // hours and no mark so far. Eight hours on a working day add 8.00 and one day. The
                // test runs for each entry, so two absences on a working day count as two.
                if (!((absence.isZero() || mark != M_NONE) && bufRest)) {
                    line_.totals[11] = VAL_SUMA(h, line_.totals[11]);
                    ++absenceDays_;
                }
                if (slot >= 0) {
                    AbsenceSlot& a = slots_[size_t(slot)];
                    a.hours = VAL_SUMA(h, a.hours);
                    // In the group prints slots 4 and 5 count a day only with hours; the other
                    // slots also count one without hours, unless it is a rest day of the schedule.
                    const bool groupLate = src_ == SheetSource::Group && layout_ != SheetLayout::Standard && slot >= 3;
                    if (groupLate ? !h.isZero() : !(h.isZero() && bufRest)) ++a.days;
                    // An absence without hours on a rest day leaves the first slot without days;
                    // clearing the letters frees it for the next absence.
                    if (slot == 0 && a.days == 0) a.letters.clear();
                }
            }
            // The absence table.
            if (int g = absenceColumn(c)) {
                const size_t gi = size_t(g - 1);
                // Finds the day's sum for this column or opens one; a column is held once, so
                // kAbsenceColumns places are enough.
                size_t k = 0;
                while (k < dayColumnCount && dayColumns_[k].column != gi) ++k;
                if (k == dayColumnCount) dayColumns_[dayColumnCount++] = {gi, Decimal()};
                dayColumns_[k].hours = VAL_SUMA(h, dayColumns_[k].hours);
                // A timesheet counts days here, per entry and outside rest days, a trip on a rest
                // day only with hours. A group sheet counts only column 7 here; its other columns
                // follow in the loop below, once for a day with hours.
                if (src_ == SheetSource::Individual) {
                    if (!empRest || (g == kTripColumn && !h.isZero())) ++line_.columnDays[gi];
                } else if (g == kVacationColumn && !empRest) {
                    ++line_.columnDays[gi];
                }
            }
        }
        for (size_t k = 0; k < dayColumnCount; ++k) {
            const auto& [g, hours] = dayColumns_[k];
            if (hours.isZero()) continue;
            // g counts from 0 and the constant from 1: column 7 is g = 6 and was counted above.
            if (src_ == SheetSource::Group && int(g) + 1 != kVacationColumn) ++line_.columnDays[g];
            line_.columnHours[g] = VAL_SUMA(hours, line_.columnHours[g]);
        }
        // The cell.
        if (!D.isZero()) {
            line_.cell[i] = workedCell(D, DN, DV, entries, others, otherCount, otherLimit);
            // The marks V and M are left out on a day with worked hours.
            if (mark == M_SZ || mark == M_KV || mark == M_LP || mark == M_K || mark == M_BN || mark == M_BI)
                line_.mark[i] = markText(mark);
            // E holds the hours of codes 6 and 7, so under their marks it is cleared and does not
            // print as the second text.
            if (mark == M_BN || mark == M_BI) E = Decimal(0, 2);
            ++workedDays_;
            if (breaks_) {
                // 45 minutes of breaks become 0.45. The text stands only if E is zero, because E
                // overwrites it below.
                const Decimal pertr = minutesAsHours((*breaks_)[i]);
                if (!pertr.isZero()) line_.second[i] = cellHours(pertr);
            }
        } else {
            // Without worked hours only K, V and M print as marks; under another mark or none the
            // cell shows the letters of the first entry.
            if (mark == M_K) {
                line_.mark[i] = markText(mark);
                // A trip on the employee's rest day or holiday shows that
                // day's letters, with or without scheduled hours.
                if (empRest) line_.cell[i] = lettersOf(empCode);
            } else if (mark == M_V || mark == M_M) {
                line_.mark[i] = markText(mark);
            } else if (!entries.empty()) {
                line_.cell[i] = lettersOf(entries[0].code);
            }
            if (zeroWorked) ++workedDays_;
        }
        if (!E.isZero()) line_.second[i] = cellHours(E);
        // The mark's hours print only in the detailed layouts, and only under a mark.
        if (layout_ == SheetLayout::Standard || mark == M_NONE) line_.markHours[i] = Decimal(0, 2);
        return D;
    }

    // A worked day's cell: its hours, over its other entries in the detailed
    // layouts, over its night and overtime hours.
    QString workedCell(Decimal D, Decimal DN, Decimal DV, const DayEntries& entries, const std::array<qsizetype, 4>& others,
                       qsizetype otherCount, qsizetype otherLimit) {
        // Most days of a row have the same hours and nothing else: their
        // cells share one text.
        const std::array<Decimal, 3> hours = {D, DN, DV};
        const bool plain = otherCount == 0;
        // Compares the stored units and scale, so equal hours of different scale count as
        // different and only cost a new text.
        auto same = [](Decimal a, Decimal b) { return a.units() == b.units() && a.scale() == b.scale(); };
        if (plain && !lastCell_.isNull() && same(hours[0], lastHours_[0]) && same(hours[1], lastHours_[1]) &&
            same(hours[2], lastHours_[2]))
            return lastCell_;
        CellText cell;
        cell.hours(D);
        auto other = [&](const DayEntry& o) {
            cell.put(u'/');
            cell.put(u'\n');
            cell.hoursMinutes(o.hours);
            cell.put(lettersOf(o.code));
        };
        if (layout_ == SheetLayout::Detailed) {
            if (otherCount > 0) {
                other(entries[others[0]]);
            } else {
                cell.put(u'\n');
                cell.put(u' ');
            }
        } else if (layout_ == SheetLayout::NewOvertime) {
            // Each other entry follows a "/" on a line of its own; the lines
            // left over stay blank, so every cell has as many.
            for (qsizetype k = 0; k < otherCount; ++k) other(entries[others[size_t(k)]]);
            for (qsizetype k = otherCount; k < otherLimit; ++k) {
                cell.put(u'\n');
                cell.put(u' ');
            }
        }
        // Night and overtime close the cell in each layout. A standard cell with 8.00 worked, 2.00
        // at night and no overtime has the lines "8", "2" and a blank.
        cell.put(u'\n');
        cell.hours(DN);
        cell.put(u'\n');
        cell.hours(DV);
        QString text = cell.text();
        // A cell with other entries is not kept, since lastHours_ does not tell their hours and
        // letters.
        if (plain) {
            lastCell_ = text;
            lastHours_ = hours;
        }
        return text;
    }

    // Whether a code is an absence, asked of the month once a row and code.
    bool absenceCode(int c) {
        if (c < 0 || c >= int(absent_.size())) return m_.absenceCodes.count(c) != 0;
        int8_t& known = absent_[size_t(c)];
        if (known < 0) known = m_.absenceCodes.count(c) ? 1 : 0;
        return known != 0;
    }
    // A code's letters, looked up once a row and code: a row's days mostly
    // repeat a few codes, and their cells then share one text.
    const QString& lettersOf(int c) {
        for (size_t k = 0; k < letterCount_; ++k)
            if (letterCodes_[k] == c) return letters_[k];
        // Once eight codes are held, a further one overwrites the last place, so a returned
        // reference may change with the next call for another code.
        const size_t k = letterCount_ < letters_.size() ? letterCount_++ : letters_.size() - 1;
        letterCodes_[k] = c;
        letters_[k] = m_.letters(c);
        return letters_[k];
    }

    void total(int d, int k, Decimal h) {
        // k counts from 1: category 8 goes to totals[7]. The same hours go on to the object
        // summary.
        line_.totals[size_t(k - 1)] = VAL_SUMA(h, line_.totals[size_t(k - 1)]);
        worked(d, k, h);
    }
    SummaryEntry* entry(int d) {
        if (!summary_) return nullptr;
        // Group sheets are summed up under the group, timesheets under the department.
        const int32_t st = src_ == SheetSource::Group ? r_.group : r_.st;
        const int32_t obj = r_.objects[size_t(d - 1)];
        // A row's days mostly share one object: its entry is kept (the
        // summary's entries stay where they are as others are added).
        if (lastEntry_ && lastObject_ == obj) return lastEntry_;
        lastObject_ = obj;
        lastEntry_ = &entryOf(st, obj);
        return lastEntry_;
    }
    SummaryEntry& entryOf(int32_t st, int32_t obj) {
        const SummaryKey key{st, obj, r_.year, r_.month, r_.tn};
        // Rows of one employee with the same unit, object and month share an entry; its name and
        // profession come from the row that made it.
        auto [it, added] = summary_->try_emplace(key);
        if (added) {
            SummaryEntry& e = it->second;
            e.st = st;
            e.object = obj;
            e.year = r_.year;
            e.month = r_.month;
            e.tn = r_.tn;
            e.name = r_.name;
            e.objectName = m_.name(153, obj);
            if (src_ == SheetSource::Individual) e.stName = m_.name(2, r_.st);
            e.profession = pos_.exported;
        }
        return it->second;
    }
    // Hours of category k (2-15) into the day's object entry.
    void worked(int d, int k, Decimal v) {
        // Zero hours make no entry, so an object does not enter the summary because of them.
        if (v.isZero()) return;
        SummaryEntry* e = entry(d);
        if (!e) return;
        Decimal& slot = e->worked[size_t(k - 1)];
        slot = VAL_SUMA(v, slot);
    }
    // A worked day into the day's object entry: the days are a whole number.
    void countDay(int d) {
        if (SummaryEntry* e = entry(d)) e->worked[0] = Decimal(e->worked[0].units() + 1, 0);
    }
    // Unlike worked(), an absence without hours also makes an entry and counts a day.
    void absent(int d, int slot, const QString& letters, Decimal h) {
        SummaryEntry* e = entry(d);
        if (!e) return;
        e->absence[size_t(slot)] = letters;
        e->absenceHours[size_t(slot)] = VAL_SUMA(h, e->absenceHours[size_t(slot)]);
        e->absenceDays[size_t(slot)] += Decimal(1);
    }
    // What the slots print: the first (and, in the group prints, the first
    // three but for the detailed layout's fourth and fifth) only with hours;
    // the others their days and hours each when not 0.
    void finishSlots() {
        for (size_t k = 0; k < slots_.size(); ++k) {
            AbsenceSlot& a = slots_[k];
            const bool onlyWithHours = k == 0 || (src_ == SheetSource::Group && k < 3);
            if (onlyWithHours) {
                if (!a.hours.isZero()) {
                    a.daysText = QString::number(a.days);
                    a.hoursText = VAL_TXT(a.hours, 0, 0);
                }
            } else {
                a.daysText = wholeText(a.days);
                a.hoursText = a.hours.isZero() ? QString() : VAL_TXT(a.hours, 0, 0);
            }
        }
    }

    const SheetMonth& m_;
    const SheetRow& r_;
    const RowSchedule& s_;
    SheetSource src_;
    SheetLayout layout_;
    ObjectSummary* summary_;
    const RowPosition& pos_;
    SheetLine& line_;
    uint32_t company_ = 0;  // the days of the company schedule (DARBUOT_GRAF)
    const std::array<int64_t, 31>* breaks_ = nullptr;
    std::vector<AbsenceSlot> slots_;
    // A day's hours of each absence-table column it touches, in the order
    // first touched (kept here, so that a day does not clear them all).
    struct ColumnHours {
        size_t column;
        Decimal hours;
    };
    // Only the first dayColumnCount places belong to the day in hand; the rest may still hold an
    // earlier day's sums.
    std::array<ColumnHours, kAbsenceColumns> dayColumns_;
    std::array<int8_t, 128> absent_;  // -1 not asked yet
    std::array<int, 8> letterCodes_{};
    std::array<QString, 8> letters_;
    size_t letterCount_ = 0;
    QString lastCell_;  // the last worked cell without other entries, and its hours
    std::array<Decimal, 3> lastHours_{};
    int workedDays_ = 0, absenceDays_ = 0;
    int32_t lastObject_ = 0;
    SummaryEntry* lastEntry_ = nullptr;
};

}  // namespace

SheetLine EIL_ZYMEJIMAI(const SheetMonth& m, const SheetRow& r, const RowSchedule& s, SheetSource src, SheetLayout layout,
                        ObjectSummary* summary, const RowPosition& pos) {
    // summary may be null, and the line is then built without an object summary.
    SheetLine line;
    RowBuilder(m, r, s, src, layout, summary, pos, line).build();
    return line;
}

// ---------------------------------------------------------------- group totals

void GroupTotals::add(const SheetLine& l) {
    ++rows;
    // Shifted by one: sums[0] takes totals[1], the worked hours, and so on to sums[7] with the
    // holiday hours. The worked days in totals[0] are not summed.
    for (size_t k = 0; k < 8; ++k) sums[k] = VAL_SUMA(l.totals[k + 1], sums[k]);
    // Days are plain numbers and add with +; VAL_SUMA() is for hours and minutes.
    sums[8] += l.totals[10];
    sums[9] = VAL_SUMA(l.totals[11], sums[9]);
    for (size_t k = 12; k < 15; ++k) sums[k] = VAL_SUMA(l.totals[k], sums[k]);
    for (size_t g = 0; g < size_t(kAbsenceColumns); ++g) {
        columnDays[g] += l.columnDays[g];
        columnHours[g] = VAL_SUMA(l.columnHours[g], columnHours[g]);
    }
}

QString GroupTotals::text(int k) const {
    // k counts from 1: 9 reads sums[8], the absence days, as a whole number, and other values of k
    // read as hours. add() leaves sums[10] and sums[11] alone.
    if (k == 9) return QString::number(sums[8].toInt());
    return VAL_TXT(sums[size_t(k - 1)], 0, 1);
}

QString GroupTotals::overtimeLine(int width) const {
    return (QStringLiteral("VP - ") + text(13).trimmed() + QStringLiteral("  VN - ") + text(14).trimmed() +
            QStringLiteral("  VŠ - ") + text(15).trimmed())
        .left(width);
}

// g counts from 1, as absenceColumn() gives it; a column without days prints nothing.
QString GroupTotals::columnDaysText(int g) const { return wholeText(columnDays[size_t(g - 1)]); }
QString GroupTotals::columnHoursText(int g) const { return VAL_TXT(columnHours[size_t(g - 1)], 0, 1); }

}  // namespace hr
