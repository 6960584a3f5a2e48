/*
 * Lists the positions held on a date or left in a period, on paper and as an export. fileLines
 * goes through four positions of a card, keeps the ones the mode accepts and sorts the lines by
 * name; in mode 1 ordersList has a second say, from the employee's orders. DABS_R builds the lines
 * first, then in one walk writes a line to the export and prints the same line as a row. The
 * export is committed from afterWalk, and the printed cells read `cur`, which the walk sets before
 * detail(0).
 */
#include "hr/reports/dabs_r.h"

#include "dialogs/values.h"
#include "hr/reports/layout.h"
#include "report/export.h"
#include "report/ruled_table.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "users/status.h"

#include <algorithm>

namespace hr::reports {

using namespace rpt;

// Each pass either returns or steps to an order that exists, so the loop ends. PR_POZ 2 is taken
// as a dismissal and 0 as a hiring; blank text converts to 0 and so counts as a hiring. If the
// last order is not a dismissal the answer is true. Example for day 100: a hiring, a dismissal
// with both dates 90, then a hiring from day 95 gives true; with the second hiring from day 105 it
// gives false.
bool ordersList(const std::vector<db::PASKYR_Rec>& orders, int32_t date) {
    int hirings = 0;
    size_t i = 0;
    while (i < orders.size()) {
        const db::PASKYR_Rec& o = orders[i];
        const int kind = o.PR_POZ.str().trimmed().toInt();
        if (kind != 2) {
            if (kind == 0) ++hirings;
            if (i + 1 >= orders.size()) return true;
            ++i;
            continue;
        }
        if (o.ATDAT >= date) return true;
        if (o.SUTDATA < date) {
            // The count covers the orders passed so far, so two hirings before this dismissal keep
            // the position listed even when it is the last order.
            if (hirings >= 2) return true;
            if (i + 1 >= orders.size()) return false;
            const db::PASKYR_Rec& next = orders[i + 1];
            if (next.PR_POZ.str().trimmed().toInt() == 2) return true;
            if (next.SUTDATA >= date) return false;
            ++i;  // the next order is judged as the current one
            continue;
        }
        // Takes effect on or after the date though its dismissal date is
        // before it: the position stays on the list, once.
        return true;
    }
    // Reached only when the employee has no orders, since a non-empty list returns inside the
    // loop; mode 1 then leaves him out.
    return false;
}

std::vector<FileLine> fileLines(st::Context& ctx, const StaffRows& rows, const FilesChoice& c) {
    RefNames names(ctx);
    ui::TableUses uses{ui::TableUses::Use(ctx.table<db::PASKYR>()), ui::TableUses::Use(ctx.table<db::TAISEIL>())};
    std::vector<std::pair<QByteArray, FileLine>> out;
    for (const StaffCard& z : rows.cards) {
        if (usr::NE_PERS_F1(z) == 1 || usr::TAIS_RINK(ctx, z) != 1) continue;
        for (int pos = 1; pos <= 4; ++pos) {
            const CardPosition p = cardPosition(z, pos);
            bool candidate = false;
            if (c.mode == 1) candidate = usr::DARB_DIRB3(ctx, z.TN, c.to, p.hire, p.dismissal, pos) == 1;
            else if (c.mode == 2) candidate = p.dismissal != 0 && p.dismissal >= c.from && p.dismissal <= c.to;
            if (!candidate) continue;
            // The orders of the whole employee are passed, not those of `pos`, so the answer is
            // the same for his other positions.
            if (c.mode == 1 && !ordersList(rows.ordersOf(z.TN), c.to)) continue;
            FileLine l;
            l.name = z.PVT.str();
            l.postCode = p.post;
            l.post = names.name(33, p.post);
            // Contracts are looked up with the position counted from 0. From here to the end of
            // the loop body `c` is the contract row and hides the choice, so c.mode and c.to have
            // to be read above.
            const ContractRow* c = latestContract(rows.contractsOf(z.TN), pos - 1);
            l.contractDate = c ? int32_t(c->SUTDATA) : 0;
            l.start = p.hire;
            l.end = p.dismissal;
            if (pos > 1) l.positionMark = QStringLiteral("(%1)").arg(pos);
            l.rate = p.rate.isZero() ? st::Decimal(1) : p.rate;
            l.comment = rows.commentOf(z.TN).trimmed().left(255);
            out.emplace_back(nameOrder(l.name), std::move(l));
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<FileLine> lines;
    lines.reserve(out.size());
    for (auto& [key, l] : out) lines.push_back(std::move(l));
    return lines;
}

QString filesSubtitle(const FilesChoice& c) {
    if (c.mode == 1) return QStringLiteral("Dirbantys ") + dotted(c.to);
    return QStringLiteral("Atleisti nuo ") + dotted(c.from) + QStringLiteral(" iki ") + dotted(c.to);
}

RunResult DABS_R(st::Context& ctx, Host& host, const ReportSession& s, const FilesChoice& c) {
    const StaffRows rows = readStaff(ctx, kFilesNeeds);
    // A mode other than 1 or 2 gives no lines, and the run then goes on as for an empty list.
    std::vector<FileLine> lines = c.mode == 1 || c.mode == 2 ? fileLines(ctx, rows, c) : std::vector<FileLine>{};
    RefNames names(ctx);
    const QString subtitle = filesSubtitle(c);
    auto slashed = [](int32_t d) { return d == 0 ? QString() : st::dateOfDay(d).toString(QStringLiteral("yyyy/MM/dd")); };
    ExportRun out;
    out.line({subtitle});
    out.line({QStringLiteral(" ")});
    out.line({QStringLiteral(" ")});
    out.line({QStringLiteral("Eil.Nr."), QStringLiteral("Pavardė, vardas"), QStringLiteral("Pareigos"), QStringLiteral("Etatas"),
              QStringLiteral("Sutarties data"), QStringLiteral("Darbų pradžios data"), QStringLiteral("Baigta"),
              QStringLiteral("Pastabos")});
    FileLine cur;
    int nr = 0;
    ListWalk<FileLine> walk(std::move(lines), [&](Engine& e, const FileLine& l) {
        ++nr;
        cur = l;
        out.line({QString::number(nr), l.name, names.post(l.postCode), l.rate.toString(3), slashed(l.contractDate),
                  slashed(l.start), slashed(l.end), l.comment});
        e.detail(0);
    });
    Layout l;
    l.title = kFilesTitle;
    const RuledTable t({0, 450, 2500, 4000, 4550, 5250, 5950, 6650, 7268}, {20, 15, 150, kBold, Qt::AlignHCenter},
                       {30, 15, 160, kBody}, 5);
    Band h = pageHead(s, QStringLiteral("DARBUOTOJŲ ASMENS BYLŲ SĄRAŠAS"), 7268);
    h.elements.push_back(text(0, 880, 7268, 170, subtitle, kBody, Qt::AlignHCenter));
    h.height = 1100 +
               t.head(h, 1100, 340,
                      {QStringLiteral("Eil. Nr."), QStringLiteral("Pavardė, vardas"), QStringLiteral("Pareigos"),
                       QStringLiteral("Etatas"), QStringLiteral("Sutarties\ndata"), QStringLiteral("Darbų pr.\ndata"),
                       QStringLiteral("Baigta"), QStringLiteral("Pastabos")}) +
               20;
    l.pageHeader = h;
    Band d = t.row(220);
    t.cell(
        d, 0, [&nr](const RunInfo&) { return Value(int64_t(nr)); }, Qt::AlignRight);
    t.cell(d, 1, [&cur](const RunInfo&) { return Value(cur.name); });
    t.cell(d, 2, [&cur](const RunInfo&) { return Value(cur.post); });
    t.cell(
        d, 3, [&cur](const RunInfo&) { return Value(cur.rate); }, Qt::AlignRight, QStringLiteral("@n5.3"));
    t.cell(
        d, 4, [&cur](const RunInfo&) { return Value(int64_t(cur.contractDate)); }, Qt::AlignLeft, QStringLiteral("@d10.b"));
    t.cell(
        d, 5, [&cur](const RunInfo&) { return Value(int64_t(cur.start)); }, Qt::AlignLeft, QStringLiteral("@d10.b"));
    t.cell(
        d, 6, [&cur](const RunInfo&) { return Value(int64_t(cur.end)); }, Qt::AlignLeft, QStringLiteral("@d10.b"));
    t.cell(d, 7, [&cur](const RunInfo&) { return Value(cur.comment); }).minPoints = 5;
    l.details[0] = d;
    Band sum;
    sum.height = 900;
    for (int i = 0; i < 3; ++i) {
        // The three rules start at 500, 2800 and 5100, so the last ends at 7100, inside the 7268
        // width.
        sum.elements.push_back(line(500 + i * 2300, 500, 2000, 0));
        static const char* const captions[] = {"(pareigų pavadinimas)", "(parašas)", "(vardas, pavardė)"};
        sum.elements.push_back(text(500 + i * 2300, 530, 2000, 160, QString::fromUtf8(captions[i]), kSmall, Qt::AlignHCenter));
    }
    l.summary = sum;
    RunOptions ro;
    ro.perCycle = 100;
    ro.tellEmpty = true;
    ro.afterWalk = [&out] { out.commit(); };
    return runReport(host, walk, std::move(l), ro);
}

}  // namespace hr::reports
