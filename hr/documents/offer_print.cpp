// The offer to change working conditions: the points of the order in hand
// as numbered paragraphs between the offer's head (the employee named in
// the dative) and the signatures; the signatory is kept in the settings
// file from one run to the next.
#include "forms/form.h"
#include "forms/request.h"
#include "hr/contracts/order_texts.h"
#include "hr/documents/declension.h"
#include "hr/documents/employee_prints.h"
#include "hr/documents/print_layout.h"
#include "refs/pavad_t1.h"
#include "report/output.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "ui/checkopen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>

#include <algorithm>

namespace hr::docs {

namespace {

// Both the reads and the writes of the signatory in SIUL_DARB_SAL_R name this section; it must
// stay the same for all of them, or a saved signatory is not found on the next run.
const QString kSection = QStringLiteral("pakeitimai");

QString iniFile(st::Context& ctx) { return ctx.store().path(QStringLiteral(".\\vistral.ini")); }

// Finished strings: printOffer has already cut, capitalised and formatted them, so the layout only
// places them.
struct OfferValues {
    QString company, addressee, date, from, position, name;
};

// A point's paragraph: its number in the run, a period and three blanks,
// then its eight texts joined by single blanks.
QString pointParagraph(int n, const db::PAS_PUNK_Rec& p) {
    // An empty text between two filled ones keeps its place in the join, so "A", "", "B" gives two
    // blanks between A and B.
    const QStringList texts{p.PAKEIT1.str(), p.PAKEIT2.str(), p.PAKEIT3.str(), p.PAKEIT4.str(),
                            p.PAKEIT5.str(), p.PAKEIT6.str(), p.PAKEIT7.str(), p.PAKEIT8.str()};
    // The cut to 1000 counts the number and its blanks, and comes before the trimming, so a blank
    // left at the cut goes too. For n = 3 with all eight texts empty the result is "3.".
    QString t = (QString::number(n) + QStringLiteral(".   ") + texts.join(QLatin1Char(' '))).left(1000);
    // The blanks the empty texts leave at the end print nothing.
    while (t.endsWith(QLatin1Char(' '))) t.chop(1);
    return t;
}

// The values in v are placed while the layout is built, but kind and text are kept as pointers and
// read during the run. Both strings must therefore outlive the run, and the caller changes them
// from point to point.
rpt::Layout offerLayout(const OfferValues& v, const QString* kind, const QString* text) {
    rpt::Layout l;
    l.title = kEmployeePrintTitle;
    l.marginLeft = 1000;
    l.marginTop = 500;
    // Left margin, band and right margin add up to 8268, which leaves 18 here. A change of the
    // left margin has to be made in this sum as well.
    l.marginRight = 8268 - 1000 - kBandWidth;
    rpt::Band h;
    h.height = 2375;
    h.keepWithNext = true;
    auto& he = h.elements;
    he.push_back(rpt::text(167, 52, 6667, 200, v.company, kBold, Qt::AlignHCenter));
    he.push_back(rpt::text(167, 750, 6833, 230, QStringLiteral("SIŪLYMAS DĖL DARBO SĄLYGŲ KEITIMO"), kTitle, Qt::AlignHCenter));
    he.push_back(rpt::text(167, 1031, 6833, 230, v.addressee, kTitle, Qt::AlignHCenter));
    he.push_back(rpt::text(3000, 1333, 1500, 230, v.date, kTitle));
    he.push_back(rpt::text(
        667, 1833, 5333, 200,
        QStringLiteral("Vadovaujantis Lietuvos Respublikos darbo kodekso 45 str. 1 d., 2 d. siūlome jums nuo "), kText));
    he.push_back(rpt::text(6000, 1833, 1250, 200, v.from, kText));
    he.push_back(rpt::text(333, 2083, 6917, 200,
                           QStringLiteral("pakeisti darbo sąlygas, pakeitimą įforminant šalių pasirašytoje darbo sutartyje:"),
                           kText));
    rpt::Band f;
    f.height = 2792;
    auto& fe = f.elements;
    fe.push_back(rpt::text(417, 333, 2667, 200, v.position, kText));
    fe.push_back(rpt::text(4167, 333, 2667, 200, v.name, kText));
    fe.push_back(rpt::text(583, 833, 1063, 200, QStringLiteral(" Susipažinau ir "), kText));
    // The third argument is a length, so the end at 3375 is written as a difference from the
    // start: 1729.
    fe.push_back(rpt::line(1646, 1010, 3375 - 1646, 0));
    fe.push_back(rpt::text(1802, 1020, 1800, 150, QStringLiteral(" (įrašyti sutinku/nesutinku)"), kSmall));
    const struct {
        int y;
        int x;
        const char* label;
    } lines[] = {{1510, 1719, "(Parašas)"}, {2010, 1552, "(Vardas, pavardė)"}, {2510, 1885, "(Data)"}};
    // Each label starts 10 below its line. The lowest one runs from 2520 to 2670, inside the
    // footer's height of 2792; a further line would need a taller band.
    for (const auto& s : lines) {
        fe.push_back(rpt::line(646, s.y, 3396 - 646, 0));
        fe.push_back(rpt::text(s.x, s.y + 10, 1200, 150, QString::fromUtf8(s.label), kSmall));
    }
    rpt::Group g;
    // The key is the capitalised kind, the same for each point printOffer collects, so the points
    // form one group with one head and one footer.
    g.key = [kind] { return rpt::Value(*kind); };
    g.header = h;
    g.footer = f;
    l.groups.push_back(std::move(g));
    rpt::Band d;
    // The paragraph is fetched through the pointer when the band is printed, since one layout
    // serves all the points.
    rpt::Element e = rpt::field(
        750, 83, 6167, 200, QString(), [text](const rpt::RunInfo&) { return rpt::Value(*text); }, kText);
    e.multiline = true;
    d.elements.push_back(e);
    d.height = 300;
    l.details[0] = d;
    return l;
}

// A text entry with its list's pick button beside it (and F2 in it); a
// pick puts the chosen item's name into the entry.
QWidget* pickedEntry(st::Context& ctx, QWidget* page, const QString& name, QString* value, int list) {
    // The box is the parent of the entry and the button and the context of the connections, so
    // they end with it and the picker never runs on a deleted entry.
    auto* box = new QWidget(page);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* e = new QLineEdit(*value, box);
    e->setObjectName(name);
    // A longer starting value is cut in the entry here, before textChanged is connected, so *value
    // still holds the full string until the text changes. The left(35) in SIUL_DARB_SAL_F covers
    // that case.
    e->setMaxLength(35);
    e->setMinimumWidth(e->fontMetrics().averageCharWidth() * 36);
    auto* pick = new QToolButton(box);
    pick->setObjectName(name + QStringLiteral("_pick"));
    pick->setText(QStringLiteral("..."));
    row->addWidget(e, 1);
    row->addWidget(pick);
    auto picker = [&ctx, e, list, box] {
        // Only 37 is tested: any other list number opens the list of PAV_T_E38.
        const int r = fm::callWith(ctx, fm::R_SELECT, [&] {
            if (list == 37) refs::PAV_T_E37(ctx, box);
            else refs::PAV_T_E38(ctx, box);
        });
        // The choice is read from the PAVAD buffer, and only after a completed answer. Setting the
        // text fires textChanged, which carries the pick into *value just as typing does.
        if (r == fm::RS_COMPLETED) e->setText(ctx.table<db::PAVAD>().rec.PAV.str());
        // The form's own answer comes from its buttons only.
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
    };
    QObject::connect(pick, &QToolButton::clicked, box, picker);
    // The shortcut is limited to its own entry. The window has two such entries, and with a
    // window-wide F2 Qt would find the key ambiguous and open neither list.
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), e, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(f2, &QShortcut::activated, box, picker);
    QObject::connect(e, &QLineEdit::textChanged, box, [value](const QString& t) { *value = t; });
    return box;
}

}  // namespace

// Works from the buffers the caller left current: the order in PASKYR and the employee in ZM01D.
// Neither table is among those taken into use here.
rpt::RunResult printOffer(st::Context& ctx, rpt::Host& host, const QString& position, const QString& name) {
    ui::TableUses uses{{ctx.table<db::PAVAD>(), uint8_t(0)}, ctx.table<db::ZIM14>(), ctx.table<db::PAS_PUNK>()};
    // The order is a copy, so the scan below compares with fixed values; the card is only a
    // reference to the live buffer.
    const db::PASKYR_Rec order = ctx.table<db::PASKYR>().rec;
    const db::ZM01D_Rec& card = ctx.table<db::ZM01D>().rec;
    const CompanyRecord company = readCompany(ctx);
    OfferValues v;
    v.company = company.rec.IP.str().trimmed().toUpper();
    // The leading word and its two blanks take 13 of the 60 characters, which leaves 47 for the
    // declined name.
    v.addressee = (QStringLiteral("DARBUOTOJUI  ") + ZMLINKS(card.PVT.str(), kDative, card.L.str()).toUpper()).left(60);
    v.date = contracts::dashedDate(order.PD);
    v.from = contracts::dashedDate(order.SUTDATA);
    v.position = position.left(35);
    v.name = name.left(35);

    // The points of the order in hand whose kind is the order's, in the
    // order of their numbers.
    std::vector<db::PAS_PUNK_Rec> points;
    auto& p = ctx.table<db::PAS_PUNK>();
    // Clearing first keeps values of an earlier record out of the buffer that positions the read.
    p.clear();
    p.rec.TN = order.TN;
    p.rec.PD = order.PD;
    p.rec.ET_NR = order.ET_NR;
    p.setFrom(db::PAS_PUNK::TN_KEY);
    const QString kind = order.PR_POZ.str().toUpper();
    // The scan ends at the first record of another order, so it relies on the key keeping one
    // order's points together. The kind is tested inside the loop instead: a point of another kind
    // is skipped and the reading goes on.
    while (p.next() && p.rec.TN == order.TN && p.rec.PD == order.PD && p.rec.ET_NR == order.ET_NR)
        if (p.rec.PR_POZ.str().toUpper() == kind) points.push_back(p.rec);
    ctx.error().clear();
    // Kinds differing only in case are one kind: one head, one footer, the
    // points by their numbers whatever order the backend sorts cases in.
    std::stable_sort(points.begin(), points.end(),
                     [](const db::PAS_PUNK_Rec& a, const db::PAS_PUNK_Rec& b) { return a.PUNKTAS < b.PUNKTAS; });

    // Shared by the walk and the layout: the walk fills both strings before it calls detail(0),
    // and the layout reads them through its pointers while that band prints. Filling them after
    // the call would print the previous point's text.
    QString groupKind, text;
    // Paragraphs are numbered by their place in the run, not by PUNKTAS: points 2, 5 and 7 print
    // as 1, 2 and 3.
    int counter = 0;
    rpt::ListWalk<db::PAS_PUNK_Rec> walk(std::move(points), [&](rpt::Engine& e, const db::PAS_PUNK_Rec& r) {
        groupKind = r.PR_POZ.str().toUpper();
        text = pointParagraph(++counter, r);
        e.detail(0);
    });
    rpt::RunOptions o;
    o.perCycle = 25;
    return rpt::runReport(host, walk, offerLayout(v, &groupKind, &text), o);
}

int SIUL_DARB_SAL_F(st::Context& ctx, QString* position, QString* name, QWidget* parent) {
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    ui::TableUse useP(ctx.table<db::PAVAD>(), uint8_t(0)), useZ(ctx.table<db::ZIM14>());
    const fm::FormDecl d = rpt::parameterForm(ctx, QStringLiteral("Pasirašo"));
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("SIUL_DARB_SAL_F"));
    if (!w.prepare()) return fm::RS_CANCELLED;
    // The entries write into these copies at each change; the caller's strings are touched only
    // after a completed answer, so a cancel leaves them as they were.
    QString par = *position, pav = *name;
    auto entry = [&ctx](const QString& label, const QString& object, QString* value, int list) {
        return fm::control(
            label, [&ctx, object, value, list](QWidget* page) { return pickedEntry(ctx, page, object, value, list); }, [] {},
            [] { return true; });
    };
    w.build({
        fm::tab(QStringLiteral("Pasirašo")),
        entry(QStringLiteral("Pareigos:"), QStringLiteral("LOC_PAR"), &par, 37),
        entry(QStringLiteral("Pavardė:"), QStringLiteral("LOC_PAV"), &pav, 38),
    });
    signButtons(w);
    w.load();
    const int r = w.run();
    if (r == fm::RS_COMPLETED) {
        *position = par.left(35);
        *name = pav.left(35);
    }
    return r;
}

int SIUL_DARB_SAL_R(st::Context& ctx, QWidget* parent) {
    CompanyRecord company;
    {
        // The table is in use only for this read; printOffer takes it into use again itself.
        ui::TableUse useZ(ctx.table<db::ZIM14>());
        company = readCompany(ctx);
    }
    const QString file = iniFile(ctx);
    // The company record's values are the defaults handed over with the keys, for a first run with
    // nothing saved.
    QString position = rpt::readIni(file, kSection, QStringLiteral("par"), company.rec.IVP.str());
    QString name = rpt::readIni(file, kSection, QStringLiteral("pav"), company.rec.IV_PAV.str());
    if (SIUL_DARB_SAL_F(ctx, &position, &name, parent) != fm::RS_COMPLETED) return fm::RS_CANCELLED;
    // Saved once confirmed, whether or not the order has points to print.
    rpt::writeIni(file, kSection, QStringLiteral("par"), position);
    rpt::writeIni(file, kSection, QStringLiteral("pav"), name);
    rpt::WindowHost host(parent);
    return printOffer(ctx, host, position, name).response;
}

}  // namespace hr::docs
