/*
 * Gathers employees whose vacations touch a period and prints them as two lists, one line an
 * employee or one line a vacation. Both lists first read the card and vacation tables whole into
 * memory, then filter by the choices in ListParams and by the user's rule set, and sort by name.
 * The finished lines go through a ListWalk whose callback copies each one into a "current" struct
 * before printing it, and the layout's fields read that struct through a pointer. The plain list
 * also feeds an export as it walks and commits it afterwards. The choices live in the shared
 * hr::state() and are copied out, so a list works on its own set.
 */
#include "hr/vacations/vacation_lists.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/values.h"
#include "hr/calendar/atost.h"
#include "hr/core/state.h"
#include "hr/vacations/report_choice.h"
#include "refs/pavad.h"
#include "report/export.h"
#include "report/ruled_table.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "users/status.h"

#include <algorithm>
#include <unordered_map>

namespace hr::vac::lists {

using namespace rpt;

// Copies the choices out of the shared state, so that a later change there doesn't alter the
// parameters already taken. store() writes the same six fields back, and a field added to one must
// be added to the other.
ListParams ListParams::current() {
    ListParams p;
    p.type = hr::state().AT_TIP;
    p.unit = hr::state().A05_ST;
    p.department = hr::state().A05_DEP;
    p.collective = hr::state().A05_KKL;
    p.from = hr::state().A52_ATO1;
    p.to = hr::state().A52_ATO2;
    return p;
}

// AT_TIP is shared with the vacation register's parameters, so storing here also replaces the type
// that the register will read next. The unit isn't shared: this list keeps it in A05_ST, the
// register in P_ST.
void ListParams::store() const {
    hr::state().AT_TIP = type;
    hr::state().A05_ST = unit;
    hr::state().A05_DEP = department;
    hr::state().A05_KKL = collective;
    hr::state().A52_ATO1 = from;
    hr::state().A52_ATO2 = to;
}

// Writes straight to the shared state and not to a ListParams, so a copy taken earlier keeps its
// old choices. A52_ATO1 and A52_ATO2 are left alone on purpose of keeping the period between
// openings.
void ListParams::resetForWindow() {
    hr::state().AT_TIP = kAllTypes;
    hr::state().A05_ST = 0;
    hr::state().A05_DEP = 0;
    hr::state().A05_KKL = 0;
}

// kAllTypes is compared first because it is a marker and not a type that a vacation must match.
bool typeChosen(int type, const ListParams& p) { return p.type == kAllTypes || type == p.type; }

// Both ends count. For a period of days 10 to 20, a vacation of 5 to 10 is in and one starting on
// 21 is out; one ordered for 5 to 15 but interrupted on 9 is out too, since vacationEnd gives 9.
bool overlaps(const db::ATOST_Rec& r, const ListParams& p) { return r.APR <= p.to && hr::vacationEnd(r) >= p.from; }

// A zero unit, department or collective means no limit, and the limits that are set must all hold.
// The staff-count test comes last and drops the card when NE_PERS_F1 gives 1.
bool cardChosen(const db::ZM01D_Rec& z, const ListParams& p) {
    if (p.unit != 0 && z.ST != p.unit) return false;
    if (p.department != 0 && z.DEPART != p.department) return false;
    if (p.collective != 0 && z.KKL != p.collective) return false;
    return usr::NE_PERS_F1(z) != 1;
}

// The cut to 35 characters covers the whole text. A date such as 2024-06-01 and the two spaces
// take 12, which leaves 23 for the series and the number, so a long number loses its end. A series
// of blanks is left out together with its space.
QString orderText(const db::ATOST_Rec& r) {
    QString t = dashedDate(r.AD) + QStringLiteral("  ");
    const QString series = app::rclip(r.SER.str());
    if (!series.trimmed().isEmpty()) t += series + QLatin1Char(' ');
    return (t + r.AN.str()).left(35);
}

// Folds an employee's counted vacations into one line. With vacations of days 1 to 10 (type 0) and
// 20 to 25 (type 5), both inside the period, the line runs from 1 to 25, carries the first one's
// order and names type 5. Days between the vacations aren't shown as a gap.
std::optional<PlainLine> A52_R_F1(const db::ZM01D_Rec& card, const std::vector<db::ATOST_Rec>& vacations, const TypeRows& types,
                                  const ListParams& p) {
    if (card.NAUD_POZ != 0 || !cardChosen(card, p)) return std::nullopt;
    PlainLine l;
    l.card = card;
    bool kept = false;
    for (const db::ATOST_Rec& r : vacations) {
        // Leaving the loop here is right only because the vacations come in start order: once one
        // starts after the period, the rest do too. Unsorted input would lose vacations.
        if (r.APR > p.to) break;
        if (!overlaps(r, p) || !typeChosen(r.TIPAS, p)) continue;
        const int32_t end = hr::vacationEnd(r);
        if (!kept) {
            l.from = r.APR;
            l.to = end;
            l.order = orderText(r);
            kept = true;
        } else {
            // The maximum is needed because a later start doesn't mean a later end: after 1 to 20,
            // a vacation of 5 to 8 must leave the end at 20.
            l.to = std::max(l.to, end);
        }
        // Set again for each counted vacation, outside the first-one branch, so the last one's
        // type stays.
        l.type = typeRow(types, r.TIPAS).PAV.str();
    }
    if (!kept) return std::nullopt;
    return l;
}

// Judges one vacation by itself, so unlike A52_R_F1 it doesn't depend on the order of the
// vacations. It doesn't look at NAUD_POZ either, which is why the two lists can differ in the
// employees they show.
bool A52_R2_F1(const db::ATOST_Rec& r, const db::ZM01D_Rec& card, const ListParams& p) {
    return cardChosen(card, p) && overlaps(r, p) && typeChosen(r.TIPAS, p);
}

// The type code is the index into the texts, so their order must not change. The range test guards
// the array: kAllTypes and codes above 6 give an empty text.
QString typeHeading(int type) {
    static const char* const texts[] = {"Atostogų tipas: pagrindinės",      "Atostogų tipas: papildomos",
                                        "Atostogų tipas: nėštumo, gimdymo", "Atostogų tipas: vaiko priežiūros",
                                        "Atostogų tipas: mokymosi",         "Atostogų tipas: nemokamos",
                                        "Atostogų tipas: Šventinės dienos"};
    return type >= 0 && type <= 6 ? QString::fromUtf8(texts[type]) : QString();
}

// Each text is cut with its label included. The unit's label takes 19 of the 50 characters,
// leaving 31 for the name; the collective's takes 12, leaving 38; the department's takes 15 of 80,
// leaving 65. A choice that isn't set leaves its text empty, and the page head then prints nothing
// in that place.
Headings headings(st::Context& ctx, const ListParams& p) {
    ui::TableUse use(ctx.table<db::PAVAD>(), 0);
    Headings h;
    if (p.unit != 0) h.unit = (QStringLiteral("Strukt. padalinys: ") + dlg::PAVADIN(ctx, 2, p.unit)).left(50);
    if (p.collective != 0) h.collective = (QStringLiteral("Kolektyvas: ") + dlg::PAVADIN(ctx, 9, p.collective)).left(50);
    if (p.department != 0)
        h.department = (QStringLiteral("Departamentas: ") + refs::PAVADIN2(ctx, 170, p.department, 1)).left(80);
    if (p.type != kAllTypes) h.type = typeHeading(p.type);
    return h;
}

namespace {

// Every card by staff number, and every vacation by its employee's staff
// number in start order, each table read in one walk.
struct Rows {
    std::vector<db::ZM01D_Rec> cards;
    std::unordered_map<int, std::vector<db::ATOST_Rec>> vacations;
};

// Walks both tables by their TN_KEY and copies the records, so the lists can be filtered and
// sorted without going back to the tables. Vacations are appended in the order read, and A52_R_F1
// relies on that order being by start.
Rows readRows(st::Context& ctx) {
    Rows r;
    auto& z = ctx.table<db::ZM01D>();
    auto& a = ctx.table<db::ATOST>();
    ui::TableUses uses{z, a};
    z.clear();
    z.set(db::ZM01D::TN_KEY);
    while (z.next()) r.cards.push_back(z.rec);
    a.clear();
    a.set(db::ATOST::TN_KEY);
    while (a.next()) r.vacations[a.rec.TN].push_back(a.rec);
    // Both walks run until next() fails, so the error state is cleared before the caller goes on.
    ctx.error().clear();
    return r;
}

}  // namespace

// Builds a line for each card, keeps those the user's rule set allows and sorts them. The sort key
// is kept beside the line, so nameOrder runs once a line and not at each comparison.
std::vector<PlainLine> plainLines(st::Context& ctx, const ListParams& p) {
    Rows rows = readRows(ctx);
    const TypeRows types = readTypes(ctx);
    ui::TableUse use(ctx.table<db::TAISEIL>());
    std::vector<std::pair<QByteArray, PlainLine>> out;
    // Stands in for the vacations of an employee who has none. It is a const vector, so the choice
    // below binds a reference and copies nothing.
    static const std::vector<db::ATOST_Rec> none;
    for (const db::ZM01D_Rec& z : rows.cards) {
        auto v = rows.vacations.find(z.TN);
        std::optional<PlainLine> l = A52_R_F1(z, v == rows.vacations.end() ? none : v->second, types, p);
        // The rule set is asked last, so cards without a line cost no check. The key is built from
        // the name before the line is moved, and the card's name is still in l when it is read.
        if (l && usr::TAIS_RINK(ctx, z) == 1) out.emplace_back(nameOrder(z.PVT.str()), std::move(*l));
    }
    // The sort is stable, so employees with equal name keys stay in the order the cards were read,
    // by staff number.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<PlainLine> lines;
    lines.reserve(out.size());
    for (auto& [key, l] : out) lines.push_back(std::move(l));
    return lines;
}

// Goes from the vacations to the cards, the reverse of plainLines, so a vacation whose employee
// has no card is still considered, with a blank card in its place.
std::vector<DetailEntry> SURINKIMAS(st::Context& ctx, const ListParams& p) {
    Rows rows = readRows(ctx);
    const TypeRows types = readTypes(ctx);
    ui::TableUse use(ctx.table<db::TAISEIL>());
    // Points into rows.cards, which must not grow or move while this map is in use.
    std::unordered_map<int, const db::ZM01D_Rec*> byTn;
    for (const db::ZM01D_Rec& z : rows.cards) byTn[z.TN] = &z;
    std::vector<std::pair<std::pair<QByteArray, int32_t>, DetailEntry>> out;
    const db::ZM01D_Rec blank{};
    // An unordered_map has no fixed order of its own, so the staff numbers are sorted first. With
    // the stable sort below, vacations of equal name and start then come out in the same order on
    // every run.
    std::vector<int> tns;
    for (const auto& [tn, list] : rows.vacations) tns.push_back(tn);
    std::sort(tns.begin(), tns.end());
    for (int tn : tns) {
        auto c = byTn.find(tn);
        const db::ZM01D_Rec& card = c == byTn.end() ? blank : *c->second;
        // The rule set is asked at most once an employee, and only when a vacation passes the
        // other tests. A refusal ends that employee's loop, since the answer depends on the card
        // and not on the vacation.
        bool allowed = false, asked = false;
        for (const db::ATOST_Rec& r : rows.vacations[tn]) {
            if (!A52_R2_F1(r, card, p)) continue;
            if (!asked) {
                allowed = usr::TAIS_RINK(ctx, card) == 1;
                asked = true;
            }
            if (!allowed) break;
            DetailEntry e;
            e.vacation = r;
            e.card = card;
            e.type = typeRow(types, r.TIPAS).PAV.str();
            // The key is the name and then the start date. It reads the card and the start from
            // the loop's own records, not from e, which is moved in the same statement.
            out.push_back({{nameOrder(card.PVT.str()), r.APR}, std::move(e)});
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<DetailEntry> entries;
    entries.reserve(out.size());
    for (auto& [key, e] : out) entries.push_back(std::move(e));
    return entries;
}

namespace {

const FontSpec kSmall = [] {
    FontSpec f = font(QStringLiteral("Arial"), 8);
    f.italic = true;
    return f;
}();
const FontSpec kBody = font(QStringLiteral("Arial"), 8);
const FontSpec kBold = font(QStringLiteral("Arial"), 8, true);
const FontSpec kTitle = font(QStringLiteral("Arial"), 14, true);

// The page head both lists share: the company lines, the page, the date and
// time, the title, the period, the headings of the choice.
void headOf(Band& h, const ReportSession& s, const ListParams& p, const Headings& hd, const QString& time, const QString& period,
            int right) {
    // Three lines of 160 end at 480, clear of the title at 520.
    for (int i = 0; i < 3; ++i) h.elements.push_back(text(0, i * 160, 4000, 160, s.company[i], kSmall));
    h.elements.push_back(field(
        right - 2200, 0, 2200, 170, QString(),
        [](const RunInfo& i) { return Value(QStringLiteral("Puslapio Nr. ") + QString::number(i.page)); }, kBody,
        Qt::AlignRight));
    h.elements.push_back(
        text(right - 2200, 180, 2200, 170, dashedDate(app::today()) + QLatin1Char(' ') + time, kBody, Qt::AlignRight));
    h.elements.push_back(
        text(0, 520, right, 280, QStringLiteral("ATOSTOGAUJANČIŲ DARBUOTOJŲ SĄRAŠAS"), kTitle, Qt::AlignHCenter));
    h.elements.push_back(text(0, 820, right, 180, period, kBody, Qt::AlignHCenter));
    (void)p;
    h.elements.push_back(text(0, 1020, right / 2, 170, hd.department, kBody));
    h.elements.push_back(text(right / 2, 1020, right / 2, 170, hd.unit, kBody));
    h.elements.push_back(text(0, 1200, right / 2, 170, hd.type, kBody));
    h.elements.push_back(text(right / 2, 1200, right / 2, 170, hd.collective, kBody));
}

// The line being printed. The layout's fields hold a pointer to it and read it when the band is
// printed, so it must outlive the run and be filled before e.detail(0).
struct PlainCurrent {
    int nr = 0;
    PlainLine line;
    QString posts;  // PAREIGOS3
};

// Seven column edges make six columns. The last holds two lines: the unit and post above, and the
// type and order below.
Layout plainLayout(const ReportSession& s, const ListParams& p, const Headings& hd, const PlainCurrent* cur) {
    Layout l;
    l.title = kListsTitle;
    l.marginLeft = 198;
    l.marginTop = 396;
    const RuledTable t({125, 521, 2604, 3396, 4125, 4844, 7635}, {20, 30, 170, kBold, Qt::AlignHCenter}, {30, 15, 160, kBody}, 5);
    Band h;
    // A nonzero DATA is taken as a time number and printed as the start time; with zero the
    // session's print time is used.
    const int32_t started = app::mem().DATA;
    const QString time = (started ? st::timeOfNumber(started) : s.printed.time()).toString(QStringLiteral("HH:mm"));
    headOf(h, s, p, hd, time,
           QStringLiteral("( nuo: ") + dashedDate(p.from) + QStringLiteral(" iki: ") + dashedDate(p.to) + QStringLiteral(" )"),
           t.right());
    // t.head draws the captions into h and its result goes into the band's height, so the band
    // ends 20 below the captions.
    h.height = 1400 +
               t.head(h, 1400, 479, 240, {},
                      {QStringLiteral("Eil.\nNr."), QStringLiteral("Pavardė, vardas"), QStringLiteral("Asmens\nkodas"),
                       QStringLiteral("Atostogų\npradžia"), QStringLiteral("Atostogų\npabaiga"),
                       QStringLiteral("Struktūrinis padalinys / pareigos\nAtostogų tipas")}) +
               20;
    l.pageHeader = h;
    Band d = t.row(344);
    t.cell(
        d, 0, [cur](const RunInfo&) { return Value(int64_t(cur->nr)); }, Qt::AlignRight);
    t.cell(d, 1, [cur](const RunInfo&) { return Value(cur->line.card.PVT.str()); });
    t.cell(d, 2, [cur](const RunInfo&) {
        // A zero code prints blank. Others are filled with zeros on the left to 11 digits, so
        // 1234567890 prints as 01234567890.
        const int64_t code = cur->line.card.ASM_KOD.value().toInt();
        return Value(code == 0 ? QString() : QStringLiteral("%1").arg(code, 11, 10, QLatin1Char('0')));
    });
    t.cell(
        d, 3, [cur](const RunInfo&) { return Value(dashedDate(cur->line.from)); }, Qt::AlignHCenter);
    t.cell(
        d, 4, [cur](const RunInfo&) { return Value(dashedDate(cur->line.to)); }, Qt::AlignHCenter);
    t.cell(d, 5, [cur](const RunInfo&) { return Value(cur->posts); });
    // The second line of the last column, split at 6083: the type to the left, the order to the
    // right. It starts at 180, below the first line's end at 15 + 160 = 175, and ends at 340
    // inside the row of 344.
    d.elements.push_back(field(
        t.left(5) + 30, 180, 6083 - t.left(5) - 60, 160, QString(),
        [cur](const RunInfo&) { return Value(cur->line.type.left(20)); }, kBody));
    d.elements.push_back(field(
        6083, 180, t.right() - 6083 - 30, 160, QString(), [cur](const RunInfo&) { return Value(cur->line.order); }, kBody));
    l.details[0] = d;
    return l;
}

// The detailed list's counterpart of PlainCurrent, with the same rule: filled before the detail
// prints and alive until the run ends.
struct DetailCurrent {
    DetailEntry entry;
    QString post;  // PAREIGOS
};

Layout detailLayout(const ReportSession& s, const ListParams& p, const Headings& hd, const QTime& started,
                    const DetailCurrent* cur) {
    Layout l;
    l.title = kListsTitle;
    l.marginLeft = 604;
    l.marginTop = 490;
    const RuledTable t({83, 1667, 2448, 3229, 4010, 4792, 5156, 6844}, {20, 20, 150, kBold, Qt::AlignHCenter},
                       {30, 15, 170, kBody}, 5);
    Band h;
    headOf(h, s, p, hd, QLocale().toString(started, QLocale::ShortFormat),
           QStringLiteral("Nuo ") + dashedDate(p.from) + QStringLiteral(" iki ") + dashedDate(p.to), t.right());
    h.height = 1400 +
               t.head(h, 1400, 323, 160, {},
                      {QStringLiteral("Pavardė, vardas,  Tab. Nr."), QStringLiteral("Įsakymo\nNr."),
                       QStringLiteral("Įsakymo\ndata"), QStringLiteral("Atostogų\npradžia"), QStringLiteral("Atostogų\npabaiga"),
                       QStringLiteral("Etat."), QStringLiteral("Atostogų tipas")}) +
               30;
    l.pageHeader = h;
    // A change of staff number between neighbouring vacations starts a new heading with the name,
    // number and post. The detail rows therefore leave column 0 empty.
    Group g;
    g.key = [cur] { return Value(int64_t(cur->entry.vacation.TN)); };
    Band gh;
    gh.height = 220;
    gh.keepWithNext = true;
    FontSpec boldItalic = kBold;
    boldItalic.italic = true;
    FontSpec italic = kBody;
    italic.italic = true;
    gh.elements.push_back(field(
        t.left(0) + 30, 30, 2600, 180, QString(), [cur](const RunInfo&) { return Value(cur->entry.card.PVT.str()); },
        boldItalic));
    gh.elements.push_back(field(
        2729, 30, 600, 180, QString(), [cur](const RunInfo&) { return Value(int64_t(cur->entry.vacation.TN)); }, kBold));
    gh.elements.push_back(field(
        3406, 30, 2083, 180, QString(), [cur](const RunInfo&) { return Value(cur->post); }, italic));
    g.header = gh;
    l.groups.push_back(std::move(g));
    Band d = t.row(200, RuledTable::Rules::None);
    t.cell(d, 1, [cur](const RunInfo&) { return Value(cur->entry.vacation.AN.str()); });
    t.cell(d, 2, [cur](const RunInfo&) { return Value(dashedDate(cur->entry.vacation.AD)); });
    t.cell(d, 3, [cur](const RunInfo&) { return Value(dashedDate(cur->entry.vacation.APR)); });
    t.cell(d, 4, [cur](const RunInfo&) { return Value(dashedDate(hr::vacationEnd(cur->entry.vacation))); });
    t.cell(
        d, 5, [cur](const RunInfo&) { return Value(hr::positionText(cur->entry.vacation.ET_NR, false)); }, Qt::AlignHCenter);
    t.cell(d, 6, [cur](const RunInfo&) { return Value(cur->entry.type.left(30)); });
    l.details[0] = d;
    return l;
}

}  // namespace

// The lines are all gathered before printing starts. The callback then numbers each line, looks up
// its names, writes the export line and prints the row, so paper and export share one order and
// numbering.
RunResult ATA52_R(st::Context& ctx, Host& host, const ReportSession& s, const ListParams& p) {
    const Headings hd = headings(ctx, p);
    ExportRun out;
    out.line({QStringLiteral("ATOSTOGAUJANČIŲ DARBUOTOJŲ SĄRAŠAS")});
    out.line({QStringLiteral("Nuo"), dashedDate(p.from), QStringLiteral("Iki"), dashedDate(p.to)});
    out.line({QStringLiteral(" ")});
    out.line({hd.department, QStringLiteral(" "), QStringLiteral(" "), hd.unit});
    out.line({hd.type, QStringLiteral(" "), QStringLiteral(" "), hd.collective});
    out.line({QStringLiteral("Eil.Nr."), QStringLiteral("Pavardė, Vardas"), QStringLiteral("Asmens kodas"),
              QStringLiteral("Atostogų pradžia"), QStringLiteral("Atostogų pabaiga"), QStringLiteral("Padalinys"),
              QStringLiteral(" "), QStringLiteral("Pareigos"), QStringLiteral(" "), QStringLiteral("Atostogų tipas")});
    // Held for the whole run, because the callback looks up unit and post names for each line.
    ui::TableUse use(ctx.table<db::PAVAD>(), 0);
    PlainCurrent cur;
    ListWalk<PlainLine> walk(plainLines(ctx, p), [&](Engine& e, const PlainLine& l) {
        ++cur.nr;
        cur.line = l;
        const QString unit = app::rclip(dlg::PAVADIN(ctx, 2, l.card.ST)), post = app::rclip(dlg::PAVADIN(ctx, 33, l.card.PAR));
        // Only the printed text is cut to 53 characters to fit its column; the export gets the
        // unit and the post whole, in fields of their own.
        cur.posts = (unit + QStringLiteral(" / ") + post).left(53);
        out.line({QString::number(cur.nr), l.card.PVT.str(), QString::number(l.card.ASM_KOD.value().toInt()), dashedDate(l.from),
                  dashedDate(l.to), QString::number(l.card.ST), unit, QString::number(l.card.PAR), post, l.type});
        e.detail(0);
    });
    RunOptions ro;
    ro.perCycle = 25;
    ro.tellEmpty = true;
    // The export is collected in memory order during the walk and committed after it, not line by
    // line.
    ro.afterWalk = [&out] { out.commit(); };
    RunResult r = runReport(host, walk, plainLayout(s, p, hd, &cur), ro);
    // An empty list still commits its export, which then holds just the heading lines.
    if (r.empty) out.commit();
    return r;
}

RunResult ATA52_R2(st::Context& ctx, Host& host, const ReportSession& s, const ListParams& p) {
    // Taken before the tables are read, so the page head shows when the list was asked for and not
    // when the gathering ended. It is passed to the layout as a value and stays the same on each
    // page.
    const QTime started = QTime::currentTime();
    const Headings hd = headings(ctx, p);
    std::vector<DetailEntry> entries = SURINKIMAS(ctx, p);
    ui::TableUse use(ctx.table<db::PAVAD>(), 0);
    DetailCurrent cur;
    // cur must be filled before e.detail(0), since the fields and the group key read it from
    // there.
    ListWalk<DetailEntry> walk(std::move(entries), [&](Engine& e, const DetailEntry& d) {
        cur.entry = d;
        cur.post = dlg::PAVADIN(ctx, 33, d.card.PAR);
        e.detail(0);
    });
    RunOptions ro;
    ro.perCycle = 25;
    ro.tellEmpty = true;
    return runReport(host, walk, detailLayout(s, p, hd, started, &cur), ro);
}

}  // namespace hr::vac::lists
