// The contract's change or termination entry for one HR order: the lines
// gathered from the order's points (or its dismissal), laid out at the top,
// middle or bottom of the contract's sheet with the signature block.
#include "dialogs/helpers.h"
#include "dialogs/values.h"
#include "hr/contracts/order_prints.h"
#include "hr/contracts/order_texts.h"
#include "report/band.h"
#include "ui/checkopen.h"

#include <QDate>

namespace hr::contracts {

namespace {

using namespace rpt;

// Prints one entry on the back of a contract: either the changes an order makes or the end of the
// contract. SUT_PAKEIT_R takes the kind from the order, asks for the place and document name,
// gathers the text as a list of lines, and then lets a walk send each line to a band. The first
// line brings the heading or blank space and the opening band, later lines use the plain ruled
// band, and the signatures follow as the summary. The bands read the line through one shared
// pointer, which the walk must set before it prints a band.
const FontSpec kFixed = font(QStringLiteral("Times New Roman"), 10);
const FontSpec kSmall = font(QStringLiteral("Times New Roman"), 7);
FontSpec valueFont() {
    FontSpec f = font(QStringLiteral("Arial Narrow"), 9, true);
    f.italic = true;
    return f;
}

// "2019 06 01", blank for no date.
QString spaced(int32_t d) {
    const QDate q = st::dateOfDay(d);
    return d == 0 || !q.isValid() ? QString() : q.toString(QStringLiteral("yyyy MM dd"));
}

// The prefix of a point's first line; none for "Kita" (10).
QString prefixOf(int point) {
    // The index is the point's stored number, not the one printed: 0 gives "1.3.", 1 gives "2.", 9
    // gives "10." and 11 gives "1.2.". A number outside 0 to 11 gives an empty prefix, as 10 does.
    static const char* const p[] = {"1.3. p. nuo ", "2. p. nuo ", "3. p. nuo ", "4. p. nuo ",  "5. p. nuo ", "6. p. nuo ",
                                    "7. p. nuo ",   "8. p. nuo ", "9. p. nuo ", "10. p. nuo ", nullptr,      "1.2. p. nuo "};
    return point >= 0 && point <= 11 && p[point] ? QString::fromUtf8(p[point]) : QString();
}

// The kind is PR_POZ read as a single digit. Blank, a letter or two characters such as "12" give
// 0, which SUT_PAKEIT_R takes as nothing to print.
int kindOf(const db::PASKYR_Rec& o) {
    const QString k = o.PR_POZ.str().trimmed();
    return k.size() == 1 && k.at(0).isDigit() ? k.toInt() : 0;
}

}  // namespace

// The month goes to MEN_ZOD as a plain number, so June is passed as "6", and the day is printed
// without a leading zero. The finished line is cut to 60 characters.
QString changeContractLine(int32_t date, int32_t number) {
    const QDate d = st::dateOfDay(date);
    // No contract of the order's number: the line is left blank.
    if (date == 0 || !d.isValid()) return QString();
    return (QString::number(d.year()) + QStringLiteral("  m.  ") + app::rclip(dlg::MEN_ZOD(QString::number(d.month()), 0)) +
            QStringLiteral("  ") + QString::number(d.day()) + QStringLiteral(" d.  Nr.  ") + QString::number(number))
        .left(60);
}

// Adds the line whole when it has up to 85 characters after clipping. A longer one is split once,
// after the last space found among characters 85 down to 70. With 100 characters and spaces at 72
// and 80, the pieces have 80 and 20 characters. If there is no space in that stretch, the line is
// added unsplit.
void splitChangeLine(const QString& line, std::vector<QString>& out) {
    const QString l = app::rclip(line);
    if (l.size() <= 85) {
        out.push_back(l);
        return;
    }
    for (int p = 85; p >= 70; --p)
        if (l.at(p - 1) == QLatin1Char(' ')) {
            out.push_back(l.left(p));
            out.push_back(l.mid(p));
            return;
        }
    out.push_back(l);
}

std::vector<QString> changeLines(st::Context& ctx, const db::PASKYR_Rec& o, const QString& document) {
    std::vector<QString> out;
    auto& p = ctx.table<db::PAS_PUNK>();
    ui::TableUse use(p);
    p.clear();
    p.rec.TN = o.TN;
    p.rec.PD = o.PD;
    p.rec.ET_NR = o.ET_NR;
    p.rec.PR_POZ = o.PR_POZ;
    // Starting at point 0 with the order's four key values sets the walk before the order's first
    // point. The loop then ends at the first record in which one of those four values differs.
    p.rec.PUNKTAS = 0;
    p.setFrom(db::PAS_PUNK::TN_KEY);
    // The same for all points of the order, so it is built once: the contract date, "pagal", the
    // order's date, the document name from the dialog and the order's number.
    const QString head = spaced(o.SUTDATA) + QStringLiteral("  pagal ") + spaced(o.PD) + QLatin1Char(' ') + app::rclip(document) +
                         QStringLiteral(" Nr. ") + o.IN_.str();
    while (p.next() && p.rec.TN == o.TN && p.rec.PD == o.PD && p.rec.ET_NR == o.ET_NR && p.rec.PR_POZ == o.PR_POZ.str()) {
        const db::PAS_PUNK_Rec& r = p.rec;
        // The first text decides for the whole point: if it is blank, the point adds no line,
        // whatever its other texts hold.
        if (r.PAKEIT1.isBlank()) continue;
        const bool other = r.PUNKTAS == 10;
        // Point 10 opens with its own first text, without prefix or dates. The other points open
        // with prefix and head, and their first text follows on a line of its own. Only this
        // opening line goes through the split.
        splitChangeLine(other ? r.PAKEIT1.str() : prefixOf(r.PUNKTAS) + head, out);
        if (!other) out.push_back(r.PAKEIT1.str());
        for (const QString& t : {r.PAKEIT2.str(), r.PAKEIT3.str(), r.PAKEIT4.str(), r.PAKEIT5.str(), r.PAKEIT6.str(),
                                 r.PAKEIT7.str(), r.PAKEIT8.str()}) {
            // The texts are taken to be filled from the front, so the first empty one ends the
            // point.
            if (t.isEmpty()) break;
            out.push_back(t);
        }
    }
    // Clears what the walk left behind, so that reaching the end of the table is not taken for an
    // error later.
    ctx.error().clear();
    return out;
}

QString terminationLine(const db::PASKYR_Rec& o) { return dashedDate(o.ATDAT) + groundOfChange(LegalGround::of(o)); }

rpt::RunResult SUT_PAKEIT_R(st::Context& ctx, rpt::Host& host, const db::PASKYR_Rec& order,
                            const std::function<bool(ChangeChoice&)>& ask) {
    rpt::RunResult none;
    const int kind = kindOf(order);
    if (kind == 0) return none;
    // The window opens on its defaults every time.
    ChangeChoice c;
    if (!ask(c)) return none;
    // The distance from the top margin at which the entry starts; any position other than 2 or 3
    // means the top of the sheet.
    const int top = c.position == 2 ? 3000 : c.position == 3 ? 6700 : 0;
    std::vector<QString> lines;
    QString contractLine;
    if (kind == 1) {
        // The order's contract: the first of its number that is the employee's.
        auto& s = ctx.table<db::ZMSUTA>();
        ui::TableUse use(s);
        s.clear();
        s.rec.SUTNR = order.SUTNR;
        s.setFrom(db::ZMSUTA::SUT_KEY);
        // Starts as all zeros. If no contract of that number belongs to the employee, its date
        // stays 0 and changeContractLine returns an empty line, which the heading then leaves out.
        db::ZMSUT_Rec found{};
        while (s.next() && s.rec.SUTNR == order.SUTNR)
            if (s.rec.TN == order.TN) {
                found = s.rec;
                break;
            }
        ctx.error().clear();
        contractLine = changeContractLine(found.SUTDATA, found.SUTNR);
        lines = changeLines(ctx, order, c.document);
    } else {
        lines.push_back(terminationLine(order));
    }
    // Any kind other than 1 is treated as the end of the contract, here and in the choice of lines
    // above.
    const bool ended = kind != 1;

    Layout l;
    l.title = kChangeTitle;
    l.marginLeft = 250;
    l.marginTop = 479;
    // The sheet is A4 in thousandths of an inch, 8268 by 11693. What remains beside the left
    // margin and a width of 7750 is 268, and the bottom margin comes to 506 in the same way.
    l.marginRight = 8268 - 250 - 7750;
    l.marginBottom = 11693 - 479 - 10708;
    // The heading only at the top of the sheet; lower down the first line
    // starts where the sheet's own entry is.
    Band head;
    // At the top the band holds the heading; lower down it is empty and serves only as space.
    // Position 2 gives a blank band 3000 high.
    head.height = top == 0 ? 1000 : top;
    if (top == 0) {
        if (ended)
            head.elements.push_back(
                text(2500, 344, 5000, 220,
                     QStringLiteral("DARBO SUTARTIES Nr. ") + QString::number(order.SUTNR) + QStringLiteral(" NUTRAUKIMAS"),
                     font(QStringLiteral("Times New Roman"), 12, true)));
        else {
            head.elements.push_back(
                text(3167, 344, 3000, 220, QStringLiteral("DARBO SUTARTIS"), font(QStringLiteral("Times New Roman"), 12, true)));
            if (!contractLine.isEmpty()) head.elements.push_back(text(2854, 604, 4500, 180, contractLine, kFixed));
        }
    }
    l.details[0] = head;
    // The field callbacks capture this pointer by reference and read it when a band is printed, so
    // it is still null while the layout is built. Both it and `lines` must live until the report
    // has run.
    const QString* cur = nullptr;
    Band first;
    first.height = 500;
    first.elements.push_back(
        text(ended ? 802 : 625, 177, 1950, 180,
             ended ? QStringLiteral("Darbo sutartis nutraukta") : QStringLiteral("Darbo sutartis pakeista (papildyta)"), kFixed));
    first.elements.push_back(field(
        2583, 187 - 40, 4583, 180, QString(), [&cur](const RunInfo&) { return Value(*cur); }, valueFont()));
    first.elements.push_back(line(2583, 323, 4600, 0, 5));
    first.elements.push_back(
        text(2917, 375, 4800, 120,
             ended ? QStringLiteral("(Nurodyti datą ir teisinį pagrindą)")
                   : QStringLiteral(
                         "(nurodyti, kurios pirminės šios darbo sutarties sąlygos pakeistos, taip pat datą ir teisinį pagrindą)"),
             kSmall));
    l.details[1] = first;
    Band further;
    further.height = 200;
    further.elements.push_back(field(
        625, 31 - 40, 6542, 180, QString(), [&cur](const RunInfo&) { return Value(*cur); }, valueFont()));
    further.elements.push_back(line(625, 187, 6550, 0, 5));
    l.details[2] = further;
    Band foot;
    foot.height = 1250;
    foot.elements.push_back(text(802, 219, 2000, 180, QStringLiteral("Darbdavys - fizinis asmuo,"), kFixed));
    foot.elements.push_back(text(802, 375, 2000, 180, QStringLiteral("arba darbdavio atstovas"), kFixed));
    // Two signature rows, the upper for the employer and the lower for the employee, each with its
    // captions 10 units under the rules.
    for (int y : {469, 1094}) {
        foot.elements.push_back(line(2917, y, 1250, 0, 5));
        foot.elements.push_back(text(3375, y + 10, 900, 120, QStringLiteral("(parašas)"), kSmall));
        foot.elements.push_back(line(4521, y, 2458, 0, 5));
        foot.elements.push_back(text(5323, y + 10, 1500, 120, QStringLiteral("(vardas ir pavardė)"), kSmall));
    }
    foot.elements.push_back(text(1063, 615, 600, 180, QStringLiteral("A.V."), kFixed));
    foot.elements.push_back(text(802, 896, 1500, 180, QStringLiteral("Darbuotojas"), kFixed));
    l.summary = foot;

    // No line (a change order whose points have no text): no preview.
    size_t index = 0;
    // Three lines print as bands 0 and 1 for the first, then band 2 twice. The pointer is set
    // first because bands 1 and 2 read the text through it.
    ListWalk<QString> walk(lines, [&cur, &index](Engine& e, const QString& line) {
        cur = &line;
        if (index++ == 0) {
            e.detail(0);
            e.detail(1);
        } else {
            e.detail(2);
        }
    });
    RunOptions o;
    o.perCycle = 1;
    return runReport(host, walk, std::move(l), o);
}

}  // namespace hr::contracts
