/*
 * Prints a single incentive or penalty order as a letter, and a landscape list of such orders for
 * a period. PNB_R reads the order again from its table, fills an order letter and adds its own
 * date line and employee name to the finished layout. PASKNUOB_R takes its lines from
 * incentiveLines, which groups the orders by staff number and joins them to the cards, then prints
 * them through one shared current line. One test of the kind serves the letter's title, the filter
 * and the list's mark. The reading loops clear the context's error when they end.
 */
#include "hr/staff/incentive_prints.h"

#include "dialogs/helpers.h"
#include "dialogs/values.h"
#include "forms/form_core.h"
#include "hr/contracts/order_texts.h"
#include "hr/orders/order_letter.h"
#include "hr/staff/qualification.h"
#include "report/logo.h"
#include "report/ruled_table.h"
#include "storage/errors.h"
#include "tables/employees.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QDate>

#include <algorithm>
#include <unordered_map>

namespace hr::staff {

using namespace rpt;

namespace {

// Anything other than exactly "1", an empty kind included, counts as an incentive.
bool penalty(const QString& kind) { return kind == QStringLiteral("1"); }

QString roman(int position) {
    switch (position) {
        case 1: return QStringLiteral("II");
        case 2: return QStringLiteral("III");
        case 3: return QStringLiteral("IV");
        default: return QStringLiteral("I");
    }
}

}  // namespace

// The cut falls on the whole title, so a long name costs the end of the wording. The fixed words
// of a penalty take 33 characters, which leaves 37 for the name; a name of 40 loses the last three
// letters of SKYRIMO.
QString incentiveTitle(const QString& name, const QString& kind) {
    const QString end = penalty(kind) ? QStringLiteral(" DRAUSMINĖS NUOBAUDOS SKYRIMO") : QStringLiteral(" PASKATINIMO SKYRIMO");
    return (QStringLiteral("DĖL ") + app::rclip(name).toUpper() + end).left(70);
}

bool latestIncentive(st::Context& ctx, int tn, db::PASKNUOB_Rec* out) {
    auto& t = ctx.table<db::PASKNUOB>();
    t.clear();
    t.rec.TN = int16_t(tn);
    // The lowest possible date places the start before the employee's first order, whatever its
    // date.
    t.rec.ID = INT32_MIN;
    t.setFrom(db::PASKNUOB::TN_KEY);
    bool found = false;
    // Each row of the employee overwrites the one before, so the last in key order remains: dates
    // 100, 250 and 400 leave 400. The walk stops at another staff number, and without any row *out
    // is left untouched.
    while (t.next() && t.rec.TN == tn) {
        *out = t.rec;
        found = true;
    }
    ctx.error().clear();
    return found;
}

RunResult PNB_R(st::Context& ctx, Host& host, const ReportSession& s, const db::PASKNUOB_Rec& row, const QString& headPosition,
                const QString& headName) {
    ui::TableUses uses{ctx.table<db::PASKNUOB>(), ctx.table<db::ZM01D>(), ctx.table<db::LOGOTIPAS>()};
    if (!uses.ok()) return {};
    // The first row of the staff number and date in key order.
    auto& t = ctx.table<db::PASKNUOB>();
    // Only the staff number and date of the caller's row are used; what is printed comes from the
    // stored row.
    t.clear();
    t.rec.TN = row.TN.value();
    t.rec.ID = row.ID.value();
    t.setFrom(db::PASKNUOB::TN_KEY);
    // The positioned read can land on a later row when the exact one is absent. Asked for date 500
    // where the next order is of 510, it must count as not found, hence both comparisons.
    const bool found = t.next() && t.rec.TN == row.TN && t.rec.ID == row.ID;
    // Running off the end of the table just means there is no such order and stays silent; another
    // error code is reported to the user.
    if (!found && ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx, 35, QStringLiteral("PASKNUOB"));
    ctx.error().clear();
    if (!found) return {};
    // A copy, so later reads through the table cannot change the order being printed.
    const db::PASKNUOB_Rec order = t.rec;
    // The order names its own employee, whatever a list highlights now.
    const QString name = ZM01_PVT(ctx, order.TN);
    const contracts::DateWords w = contracts::wordsOf(order.ID);
    OrderLetter letter;
    letter.report = kIncentiveOrderTitle;
    letter.titles = {{3000, 1302, QStringLiteral("ĮSAKYMAS")}, {365, 1560, incentiveTitle(name, order.PN.str())}};
    // Left empty because this letter's date line, with the order number, is added to the page
    // header below.
    letter.dateLine = QString();
    letter.text = QStringLiteral("Pagrindas: ") + app::rclip(order.PRIEZ.str());
    letter.headPosition = headPosition;
    letter.headName = headName;
    letter.logo = companyLogo(ctx);
    letter.acknowledgeOnce = true;
    const QString sentence = app::rclip(order.PAV.str());
    // The layout receives the address of the sentence, which stays in scope until the report has
    // run.
    Layout l = orderLetterLayout(s, letter, &sentence);
    // The date line and the employee who acknowledges under the signature.
    const QString dateLine = w.year + QStringLiteral(" m. ") + w.month + QStringLiteral(" mėn. ") + w.day +
                             QStringLiteral(" d.   Nr. ") + order.IN_.str();
    l.pageHeader->elements.push_back(text(1500, 1900, 5500, 260, dateLine, font(QStringLiteral("Times New Roman"), 12, true)));
    // The added date line ends at 1900 + 260 = 2160, so the header must be at least that tall; a
    // header already above 2300 keeps its height.
    l.pageHeader->height = std::max(l.pageHeader->height, 2300);
    l.summary->elements.push_back(text(365, 1460, 4400, 200, name, font(QStringLiteral("Times New Roman"), 10)));
    // Makes room for the name just added, which ends at 1460 + 200 = 1660.
    l.summary->height = 1700;
    // A single item, so the detail band is asked for once.
    ListWalk<QString> walk({sentence}, [](Engine& e, const QString&) { e.detail(0); });
    return runReport(host, walk, std::move(l));
}

IncentiveListParams IncentiveListParams::defaults(int32_t today) {
    IncentiveListParams p;
    const QDate d = st::dateOfDay(today);
    // On the 17th the period runs from the 1st to the 17th. If the day number gives no valid date,
    // the period is that one day.
    p.from = d.isValid() ? st::dayNumber(d.year(), d.month(), 1) : today;
    p.to = today;
    return p;
}

// Any kind but 0 and 1 is titled as both, in step with the filter in incentiveLines.
QString incentiveListTitle(int kind) {
    switch (kind) {
        case 0: return QStringLiteral("NUOBAUDŲ SĄRAŠAS");
        case 1: return QStringLiteral("PASKATINIMŲ SĄRAŠAS");
        default: return QStringLiteral("PASKATINIMŲ IR NUOBAUDŲ SĄRAŠAS");
    }
}

std::vector<IncentiveLine> incentiveLines(st::Context& ctx, const IncentiveListParams& p) {
    // Each table once, as stored: the period's orders of the kind by
    // employee, then the cards in use; the lines sorted once at the end (an
    // employee's orders of one date stay in the order they were added, as
    // in his key).
    std::unordered_map<int, std::vector<db::PASKNUOB_Rec>> byTn;
    auto& t = ctx.table<db::PASKNUOB>();
    t.clear();
    t.set(-1);
    while (t.next()) {
        // Not in the key, so never listed: a row without employee and date.
        if (t.rec.TN == 0 && t.rec.ID == 0) continue;
        // Both ends belong to the period: an order dated exactly from or to is kept.
        if (t.rec.ID < p.from || t.rec.ID > p.to) continue;
        const bool isPenalty = penalty(t.rec.PN.str());
        if ((p.kind == 0 && !isPenalty) || (p.kind == 1 && isPenalty)) continue;
        byTn[t.rec.TN].push_back(t.rec);
    }
    ctx.error().clear();
    std::vector<IncentiveLine> out;
    // With no order in the period the cards need not be read at all.
    if (byTn.empty()) return out;
    auto& z = ctx.table<db::ZM01D>();
    z.clear();
    z.set(-1);
    while (z.next()) {
        // Orders are listed through their employee's card, so those of a card skipped here, or
        // with no card, do not appear.
        if (z.rec.NAUD_POZ == 1) continue;
        auto it = byTn.find(z.rec.TN);
        if (it == byTn.end()) continue;
        // One line for each order, with the name and staff number repeated from the card.
        for (const db::PASKNUOB_Rec& r : it->second) {
            IncentiveLine l;
            l.tn = z.rec.TN;
            l.name = z.rec.PVT.str();
            l.position = roman(r.ET_NR);
            l.date = r.ID;
            l.number = r.IN_.str();
            l.kind = penalty(r.PN.str()) ? QStringLiteral("N") : QStringLiteral("P");
            l.text = r.PAV.str();
            l.grounds = r.PRIEZ.str();
            out.push_back(std::move(l));
        }
    }
    ctx.error().clear();
    // Sorting by name still compares staff numbers next, so the orders of two namesakes, 12 and
    // 40, are not mixed by date. The sort has to be stable to keep orders of one employee and date
    // as they were read.
    std::stable_sort(out.begin(), out.end(), [&p](const IncentiveLine& a, const IncentiveLine& b) {
        if (p.sort == 1 && a.name != b.name) return a.name < b.name;
        if (a.tn != b.tn) return a.tn < b.tn;
        return a.date < b.date;
    });
    return out;
}

RunResult PASKNUOB_R(st::Context& ctx, Host& host, const ReportSession& s, const IncentiveListParams& p) {
    ui::TableUses uses{ctx.table<db::PASKNUOB>(), ctx.table<db::ZM01D>()};
    if (!uses.ok()) return {};
    // An empty result is not stopped here as in ZMHIG_R; it goes on to runReport with tellEmpty
    // set.
    std::vector<IncentiveLine> lines = incentiveLines(ctx, p);
    const FontSpec small = font(QStringLiteral("Times New Roman"), 8);
    const FontSpec narrow = font(QStringLiteral("Arial Narrow"), 8);
    Layout l;
    l.title = kIncentiveListTitle;
    l.landscape = true;
    Band h;
    for (int i = 0; i < 3; ++i)
        if (!s.company[i].isEmpty()) h.elements.push_back(text(52, 170 * i, 4500, 170, s.company[i], small));
    h.elements.push_back(field(
        9000, 0, 1625, 170, QString(),
        [](const RunInfo& i) { return Value(QStringLiteral("Puslapio Nr.: ") + QString::number(i.page)); }, small,
        Qt::AlignRight));
    h.elements.push_back(
        text(0, 600, 10740, 260, incentiveListTitle(p.kind), font(QStringLiteral("Arial"), 12, true), Qt::AlignHCenter));
    h.elements.push_back(
        text(0, 880, 10740, 200,
             fm::dateText(p.from, QStringLiteral("@d10.")) + QStringLiteral(" - ") + fm::dateText(p.to, QStringLiteral("@d10.")),
             small, Qt::AlignHCenter));
    // Eight edges bound seven columns, so the headings and the cells 0 to 6 below must agree with
    // them in number and order.
    const RuledTable t({52, 625, 3125, 3385, 4115, 4844, 7813, 10625},
                       {20, 20, 170, font(QStringLiteral("Arial"), 8, true), Qt::AlignHCenter}, {40, 20, 180, narrow});
    h.height = 1150 + t.head(h, 1150, 300,
                             {QStringLiteral("Tab. Nr."), QStringLiteral("Pavardė,vardas"), QStringLiteral("Etatas"),
                              QStringLiteral("Data"), QStringLiteral("Numeris"), QStringLiteral("Turinys"),
                              QStringLiteral("Pagrindas")});
    l.pageHeader = h;
    // The cells hold a reference to this one line and read it at printing time, so it must outlive
    // the run.
    IncentiveLine cur;
    Band d = t.row(220);
    t.cell(
        d, 0, [&cur](const RunInfo&) { return Value(int64_t(cur.tn)); }, Qt::AlignRight, QStringLiteral("@n_7B"));
    t.cell(d, 1, [&cur](const RunInfo&) { return Value(cur.name); }).multiline = true;
    t.cell(d, 2, [&cur](const RunInfo&) { return Value(cur.position); });
    t.cell(
        d, 3, [&cur](const RunInfo&) { return Value(int64_t(cur.date)); }, Qt::AlignLeft, QStringLiteral("@d10.b"));
    t.cell(d, 4, [&cur](const RunInfo&) { return Value(cur.number); });
    // The mark N for a penalty or P for an incentive stands before the text, which tells them
    // apart when both kinds are listed.
    t.cell(d, 5, [&cur](const RunInfo&) { return Value(cur.kind + QLatin1Char(' ') + cur.text); }).multiline = true;
    t.cell(d, 6, [&cur](const RunInfo&) { return Value(cur.grounds); }).multiline = true;
    l.details[0] = d;
    ListWalk<IncentiveLine> walk(std::move(lines), [&cur](Engine& e, const IncentiveLine& line) {
        // The copy comes before the band is asked for; the other way round, the cells would show
        // the previous line.
        cur = line;
        e.detail(0);
    });
    RunOptions o;
    o.perCycle = 100;
    o.tellEmpty = true;
    return runReport(host, walk, std::move(l), o);
}

}  // namespace hr::staff
