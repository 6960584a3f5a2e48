// The analysis (portrait): the company lines, the page number, the print
// date and time, the title with the period and the kind, a boxed heading
// row; a group per code with its totals.  The detail: the title, the
// company lines and the headings; a group per employee with its totals.
#include "hr/timesheets/period_reports_layout.h"

#include "dialogs/mem.h"
#include "hr/schedules/hours.h"
#include "report/ruled_table.h"

namespace hr {

namespace {

using namespace rpt;

FontSpec arial(double points, bool bold = false) { return font(QStringLiteral("Arial"), points, bold); }
// kHeading below is built from kBold, so this order of definitions must stay.
const FontSpec kBody = arial(8), kBold = arial(8, true);
// The boxed heading row's captions.
const CellText kHeading{30, 20, 190, kBold, Qt::AlignHCenter};

// Day 0 gives a blank, as on the summary's lines, which carry no day.
QString dateText(int32_t day) { return day ? st::dateOfDay(day).toString(QStringLiteral("yyyy.MM.dd")) : QString(); }
// Fixes two decimals without converting anything: 7.5 prints as 7.50. Zero prints as a blank, not
// 0.00.
QString hoursText(const st::Decimal& v) { return v.isZero() ? QString() : v.rescaled(2).toString(2); }
// Wraps a text function as a report value, worked out when the engine asks for it and not when the
// layout is built. QString() settles the type whatever string expression `f` returns. `f` is
// copied, but the state it points to is not.
template <typename F>
ValueFn fn(F f) {
    return [f](const RunInfo&) { return Value(QString(f())); };
}

// The company lines top left, the page and the print time top right.
void companyAndPage(Band& h, int right) {
    // The three lines start at 0, 170 and 340 and end at 510, clear of the titles at 600. With
    // right = 7268 the fields on the right begin at 4768, past the 4500 width of the company
    // lines.
    const app::Mem& m = app::mem();
    int y = 0;
    for (const QString& line : {m.ZIP1, m.ZIP2, m.ZIP3}) {
        h.elements.push_back(text(0, y, 4500, 170, line.left(45), kBody));
        y += 170;
    }
    // Written without fn, which would drop the RunInfo that holds the page number.
    h.elements.push_back(field(
        right - 2500, 0, 2500, 170, QString(),
        [](const RunInfo& i) { return Value(QStringLiteral("Puslapio Nr. ") + QString::number(i.page)); }, kBody,
        Qt::AlignRight));
    h.elements.push_back(field(
        right - 2500, 170, 2500, 170, QString(),
        [](const RunInfo& i) { return Value(i.started.toString(QStringLiteral("yyyy.MM.dd hh:mm"))); }, kBody, Qt::AlignRight));
}

}  // namespace

// `cur` is not read here, only captured by the field functions, so the state must stay in place
// until the run is over.
rpt::Layout analysisLayout(const AnalysisState* cur) {
    const int right = 7268;
    // Six edges make five columns, and the heading row needs one caption for each. The code has no
    // column, since it stands in the group heading.
    const std::vector<int> cols = {0, 900, 3900, 5000, 6000, right};
    Layout l;
    l.title = kAnalysisTitle;
    Band h;
    companyAndPage(h, right);
    h.elements.push_back(
        text(0, 600, right, 250, QStringLiteral("DARBO LAIKO ŽINIARAŠČIO ANALIZĖ"), arial(12, true), Qt::AlignHCenter));
    h.elements.push_back(field(0, 870, right, 200, QString(), fn([cur] {
                                   return dateText(cur->choice.from) + QStringLiteral(" - ") + dateText(cur->choice.to) +
                                          QStringLiteral("  ") +
                                          (cur->choice.summary ? QStringLiteral("(Bendra)") : QStringLiteral("(Detali)"));
                               }),
                               kBody, Qt::AlignHCenter));
    // Leaves room for the period line, which ends at 870 + 200 = 1070.
    const int top = 1150;
    // head adds the heading row to `h` and returns what the row adds to the band's height.
    h.height = top +
               RuledTable(cols, kHeading, {}, 10)
                   .head(h, top, 230,
                         {QStringLiteral("Tab. Nr."), QStringLiteral("Pavardė, vardas"), QStringLiteral("Data"),
                          QStringLiteral("Dienų sk."), QStringLiteral("Valandų suma")}) +
               30;
    // This takes a copy, so every element must be in `h` by now.
    l.pageHeader = h;

    Group g;
    // Lines of one code form one group only while they are neighbours, which is why TAB_ANAL_lines
    // sorts by code first.
    g.key = [cur] { return Value(int64_t(cur->line.code)); };
    Band gh;
    gh.height = 240;
    // Keeps a code's heading from standing alone at the foot of a page.
    gh.keepWithNext = true;
    gh.elements.push_back(field(0, 30, right, 200, QString(), fn([cur] {
                                    return QStringLiteral("Darbo laiko žymėjimas: ") + QString::number(cur->line.code) +
                                           QStringLiteral(" ") + cur->line.codeName;
                                }),
                                kBold));
    g.header = gh;
    // The layout adds up nothing itself: the totals are those printAnalysis keeps in `cur` line by
    // line.
    Band gf;
    gf.height = 260;
    gf.elements.push_back(line(0, 10, right, 0, 5));
    gf.elements.push_back(field(cols[1], 40, cols[3] - cols[1], 200, QString(),
                                fn([cur] { return QStringLiteral("Iš viso pagal ") + cur->line.codeName.left(2); }), kBold));
    // Takes the same edges as the count in the detail band, 5000 to 5940, so the total stands
    // under its figures.
    gf.elements.push_back(field(cols[3], 40, cols[4] - cols[3] - 60, 200, QString(),
                                fn([cur] { return QString::number(cur->entries); }), kBold, Qt::AlignRight));
    gf.elements.push_back(field(cols[4], 40, cols[5] - cols[4] - 60, 200, QString(), fn([cur] { return hoursText(cur->hours); }),
                                kBold, Qt::AlignRight));
    g.footer = gf;
    l.groups.push_back(std::move(g));

    Band d;
    d.height = 210;
    d.elements.push_back(field(cols[0], 10, cols[1] - 100, 190, QString(), fn([cur] { return QString::number(cur->line.tn); }),
                               kBody, Qt::AlignRight));
    d.elements.push_back(
        field(cols[1] + 30, 10, cols[2] - cols[1] - 60, 190, QString(), fn([cur] { return cur->line.name; }), kBody));
    d.elements.push_back(field(cols[2], 10, cols[3] - cols[2], 190, QString(), fn([cur] { return dateText(cur->line.date); }),
                               kBody, Qt::AlignHCenter));
    d.elements.push_back(field(cols[3], 10, cols[4] - cols[3] - 60, 190, QString(),
                               fn([cur] { return QString::number(cur->line.entries); }), kBody, Qt::AlignRight));
    d.elements.push_back(field(cols[4], 10, cols[5] - cols[4] - 60, 190, QString(),
                               fn([cur] { return hoursText(cur->line.hours); }), kBody, Qt::AlignRight));
    // Index 0 is the band that e.detail(0) in printAnalysis asks for.
    l.details[0] = d;
    return l;
}

// As in analysisLayout, `cur` must outlive the run; its three name maps are read during printing
// too.
rpt::Layout detailLayout(const DetailState* cur) {
    const int right = 7268;
    // Dienos, Rodiklis, Valandos, Padalinys, Kolektyvas, Etatas.
    const std::vector<int> cols = {0, 600, 2600, 3500, 5000, 6500, right};
    Layout l;
    l.title = kDetailTitle;
    Band h;
    companyAndPage(h, right);
    h.elements.push_back(text(0, 600, right, 250, QStringLiteral("Darbo laiko detalizacija"), arial(12, true), Qt::AlignHCenter));
    // Higher up than in the analysis, because no period line follows the title, which ends at 850.
    const int top = 950;
    h.height = top +
               RuledTable(cols, kHeading, {}, 10)
                   .head(h, top, 230,
                         {QStringLiteral("Dienos"), QStringLiteral("Rodiklis"), QStringLiteral("Valandos"),
                          QStringLiteral("Padalinys"), QStringLiteral("Kolektyvas"), QStringLiteral("Etatas")}) +
               30;
    l.pageHeader = h;

    // Captures nothing, so the fields can keep copies of it after this function returns. A code
    // missing from its list prints as a blank.
    auto name = [](const std::map<int, QString>& names, int code) {
        auto it = names.find(code);
        return code == 0 || it == names.end() ? QString() : it->second;
    };
    Group g;
    // Grouped by staff number and not by name, so namesakes get separate totals.
    g.key = [cur] { return Value(int64_t(cur->line.tn)); };
    Band gh;
    gh.height = 240;
    gh.keepWithNext = true;
    gh.elements.push_back(
        field(0, 30, 600, 200, QString(), fn([cur] { return QString::number(cur->line.tn); }), kBold, Qt::AlignRight));
    gh.elements.push_back(field(700, 30, 4000, 200, QString(), fn([cur] { return cur->line.name; }), kBold));
    g.header = gh;
    Band gf;
    gf.height = 260;
    gf.elements.push_back(line(0, 10, right, 0, 5));
    // The running count from printDetail, ending at 540 like the counts of the lines above it.
    gf.elements.push_back(field(cols[0], 40, cols[1] - 60, 200, QString(), fn([cur] { return QString::number(cur->entries); }),
                                kBold, Qt::AlignRight));
    gf.elements.push_back(text(cols[1] + 30, 40, cols[2] - cols[1], 200, QStringLiteral("Iš VISO:"), kBold));
    gf.elements.push_back(field(cols[2], 40, cols[3] - cols[2] - 60, 200, QString(), fn([cur] { return hoursText(cur->hours); }),
                                kBold, Qt::AlignRight));
    g.footer = gf;
    l.groups.push_back(std::move(g));

    Band d;
    d.height = 210;
    d.elements.push_back(field(cols[0], 10, cols[1] - 60, 190, QString(),
                               fn([cur] { return cur->line.entries ? QString::number(cur->line.entries) : QString(); }), kBody,
                               Qt::AlignRight));
    // The line carries only codes; their names come from the maps in `cur` at print time.
    d.elements.push_back(field(cols[1] + 30, 10, cols[2] - cols[1] - 60, 190, QString(),
                               fn([cur, name] { return name(cur->codes, cur->line.code); }), kBody));
    d.elements.push_back(field(cols[2], 10, cols[3] - cols[2] - 60, 190, QString(),
                               fn([cur] { return hoursText(cur->line.hours); }), kBody, Qt::AlignRight));
    // Cut to 30 characters for a column 1440 wide, as is the collective below.
    d.elements.push_back(field(cols[3] + 30, 10, cols[4] - cols[3] - 60, 190, QString(),
                               fn([cur, name] { return name(cur->units, cur->line.st).left(30); }), kBody));
    d.elements.push_back(field(cols[4] + 30, 10, cols[5] - cols[4] - 60, 190, QString(),
                               fn([cur, name] { return name(cur->collectives, cur->line.kl).left(30); }), kBody));
    // Position and share stand in one cell: position 2 with share 0.5 prints as 2, two blanks and
    // 0.500.
    d.elements.push_back(field(cols[5], 10, cols[6] - cols[5] - 30, 190, QString(), fn([cur] {
                                   return QString::number(cur->line.position) + QStringLiteral("  ") +
                                          cur->line.share.rescaled(3).toString(3);
                               }),
                               kBody, Qt::AlignRight));
    l.details[0] = d;
    return l;
}

}  // namespace hr
