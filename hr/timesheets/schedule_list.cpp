/*
 * Declares the browse list of a month's work schedules for two windows: the kind chosen decides
 * the sort key, columns, day texts and colours, while the month filter and the 31 day columns are
 * common. scheduleListDecl() only fills the declaration; its lambdas run later, as records are
 * read and drawn, so year() and month() must stay callable for as long as the list is used. The
 * day texts and colours come from the codes in ROD, day 1 at index 0.
 */
#include "hr/timesheets/schedule_list.h"

#include "hr/schedules/codes.h"
#include "hr/timesheets/monthly.h"
#include "tables/worktime.h"

namespace hr {

namespace {

using G = db::DTGRAF_Rec;

// The schedule tab colours only these four letters, as the sheet list does.
std::optional<fm::CellColors> tabDayColors(int code) {
    QColor back;
    // The colour follows the letter, so codes that share a letter share a colour; other letters
    // leave the cell without colours of its own.
    switch (dayLetter(code).unicode()) {
        case 'A': back = QColor(128, 255, 128); break;
        case 'P': back = QColor(255, 128, 128); break;
        case 'S': back = QColor(128, 255, 255); break;
        case 'K': back = QColor(192, 192, 192); break;
        default: return std::nullopt;
    }
    fm::CellColors c;
    c.back = c.selBack = back;
    if (code == 16 || code == 37) c.selText = Qt::black;
    return c;
}

bool inMonth(const G& g, int year, int month) { return g.METAI == year && g.MENUO == month; }

}  // namespace

QString scheduleKindLetter(int kind) {
    switch (kind) {
        case 1: return QStringLiteral("P");
        case 2: return QStringLiteral("D");
        case 3: return QStringLiteral("K");
        case 4: return QStringLiteral("O");
        default: return QStringLiteral("Į");
    }
}

QString pickerDayMark(int code) {
    // Must come before the switch, whose default would turn 0 into "K".
    if (code < 1) return QStringLiteral(" ");
    switch (code) {
        case 3: return QStringLiteral("D");
        case 13: return QStringLiteral("L");
        case 16: return QStringLiteral("A");
        case 36: return QStringLiteral("P");
        case 37: return QStringLiteral("S");
        default: return QStringLiteral("K");
    }
}

void scheduleListDecl(fm::ViewDecl& d, ScheduleList kind, std::function<int()> year, std::function<int()> month) {
    const bool tab = kind == ScheduleList::Tab;
    d.table = &db::DTGRAF::decl();
    d.tableName = QStringLiteral("DTGRAF");
    fm::SortDecl s;
    if (tab) {
        s.key = db::DTGRAF::NE_KEY;
        s.locator = fm::LocatorKind::Number;
        s.locatorField = fm::fieldIndex(db::DTGRAF::decl(), &G::NR);
    } else {
        s.key = db::DTGRAF::POZ_KEY;
        s.range = 3;  // kind, year and month
        s.thumb = fm::Thumb::KeyStops;
    }
    // The month is tested first, so GRAF_F1() runs only for records of the month. It is given the
    // context and not the record, as scheduleOwnerName() below is.
    s.filter = [year, month](st::Table& t, const fm::FilterVars&) {
        return inMonth(fm::recordOf<G>(t), year(), month()) && GRAF_F1(t.context()) > 0;
    };
    d.sorts = {s};
    const fm::ColumnDecl owner{QString(), 210, false, [](st::Table& t) { return scheduleOwnerName(t.context()); }, {}};
    if (tab) {
        fm::CellColors code;
        code.text = QColor(0, 128, 128);
        code.selText = QColor(0, 255, 128);
        d.columns = {fm::col<G>(QString(), 20, false, [](const G& g) { return scheduleKindLetter(g.POZ); }),
                     fm::col(&G::NR, QStringLiteral("Nr."), 50, QStringLiteral("@n_6b"), true),
                     fm::col(&G::METAI, QStringLiteral("metai"), 42, QStringLiteral("@n_4b"), true),
                     fm::col(&G::MENUO, QStringLiteral("mėn"), 34, QStringLiteral("@n2b"), true),
                     fm::col<G>(
                         QString(), 45, true, [](const G& g) { return g.NN ? QString::number(g.NN) : QString(); },
                         [code](const G&) { return std::optional<fm::CellColors>(code); }),
                     owner};
        // Column numbers count from 0: 2 and 3 are the year and month, 6 to 36 the 31 days. A
        // column added before them must move these ranges.
        d.groups = {{QStringLiteral("Data"), 2, 3}, {QStringLiteral("Dienos"), 6, 36}};
    } else {
        d.columns = {fm::col<G>(QString(), 20, false, [](const G& g) { return scheduleKindLetter(g.POZ); }),
                     fm::col(&G::NR, QStringLiteral("Nr.vid."), 55, QStringLiteral("@n_6b"), true),
                     fm::col(&G::D_NR, QStringLiteral("Nr."), 80),
                     fm::col<G>(QStringLiteral("Data"), 60, false,
                                [](const G& g) {
                                    // Year 2024 and month 3 give "2024.03".
                                    return QStringLiteral("%1.%2").arg(int(g.METAI)).arg(int(g.MENUO), 2, 10, QLatin1Char('0'));
                                }),
                     owner,
                     fm::col(&G::ETAT_NR, QString(), 20, QStringLiteral("@n1"), true)};
    }
    for (int day = 0; day < 31; ++day) {
        // Copied into the lambdas by value, since they run after the loop has ended.
        const size_t i = size_t(day);
        if (tab)
            d.columns.push_back(fm::col<G>(
                QString::number(day + 1), 19, false, [i](const G& g) { return QString(dayLetter(g.ROD[i])); },
                [i](const G& g) { return tabDayColors(g.ROD[i]); }));
        else
            d.columns.push_back(
                fm::col<G>(QString::number(day + 1), 19, false, [i](const G& g) { return pickerDayMark(g.ROD[i]); }));
    }
}

}  // namespace hr
