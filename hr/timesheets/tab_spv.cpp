/*
 * Prints a month's working-time sheets, individual or of a work group, and writes a summary export
 * beside them. printSheets reads the sheets and all they refer to in one run, sorts them and turns
 * both kinds into PrintRow, so the rest works on one shape. SheetWalk then goes through the rows
 * and puts each one into a SheetPrintState that the report layout shares by pointer, so the state
 * must be complete before the engine is asked for a detail line. The same walk gathers the object
 * summary, which is exported when the walk is over. Group headings rely on the sort, as rows of
 * one group have to stand together.
 */
#include "hr/timesheets/tab_spv.h"

#include "dialogs/helpers.h"
#include "dialogs/messages.h"
#include "report/export.h"
#include "storage/run.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <algorithm>

namespace hr {

namespace {

// Compares names without regard to case, by their bytes in code page 1257. The order is therefore
// not the Lithuanian alphabet: Š is byte D0 and comes after Z, which is 5A.
QByteArray nameKey(const QString& n) { return st::toCp1257(dlg::upper1257(n)); }

// One row to print, whichever table it came from.
struct PrintRow {
    SheetRow row;
    // The department or collective code when the rows are sorted by it, otherwise 0, which makes
    // the whole print one group.
    int32_t groupKey = 0;
};

// Feeds the rows to the report engine. It keeps references to the month and the print and raw
// pointers to the state, summary and messages, so all of these must outlive it; in printSheets
// they are locals or parts of the result.
class SheetWalk : public rpt::Walk {
public:
    SheetWalk(const SheetMonth& m, const SheetPrint& p, std::vector<PrintRow> rows, SheetPrintState* cur, ObjectSummary* summary,
              QStringList* messages, std::function<void(const QString&)> notice)
        : m_(m), p_(p), rows_(std::move(rows)), cur_(cur), summary_(summary), messages_(messages), notice_(std::move(notice)) {}
    bool first() override {
        i_ = 0;
        return !rows_.empty();
    }
    // Steps first and tests after: with three rows it answers true for 1 and 2, and false at 3.
    bool next() override { return ++i_ < rows_.size(); }
    int64_t total() const override { return int64_t(rows_.size()); }
    void print(rpt::Engine& e) override {
        const PrintRow& pr = rows_[i_];
        SheetPrintState& c = *cur_;
        // The first row starts a group even if its key equals the one already in the state, as key
        // 0 may. For keys 2, 2, 5 the totals and the numbering restart at the first and third
        // rows. Were equal keys not adjacent, one department would be split into several groups.
        if (i_ == 0 || pr.groupKey != c.groupKey) {
            c.totals = GroupTotals{};
            c.number = 0;
            c.groupKey = pr.groupKey;
            c.groupName = groupName(pr);
        }
        const RowSchedule s = GRAF_VAL(m_, pr.row, p_.source, p_.layout);
        // A row without a schedule is still printed. Its message is kept for the caller and also
        // shown at once when a notice function was given.
        if (s.noneMessage) {
            const QString text = noScheduleText(pr.row.tn);
            messages_->push_back(text);
            if (notice_) notice_(text);
        }
        const RowPosition pos = positionTexts(m_, pr.row, p_.source);
        // Besides returning the line, this gets the summary to add to, so it must run once per
        // printed row.
        c.line = EIL_ZYMEJIMAI(m_, pr.row, s, p_.source, p_.layout, summary_, pos);
        // The totals take in the current line before it is printed, so the state at a detail
        // already includes that row.
        c.totals.add(c.line);
        ++c.number;
        c.tn = pr.row.tn;
        c.name = pr.row.name;
        c.position = pos.printed;
        c.scheduleNumber = s.g.D_NR.str();
        c.scheduleHours = s.hoursText;
        // Comes last, because the layout reads the state filled above.
        e.detail(0);
    }

private:
    QString groupName(const PrintRow& pr) const {
        // Group sheets carry key 0 throughout, so this runs for the first row alone and its group
        // names the print.
        if (p_.source == SheetSource::Group) return m_.name(m_.options.byCollective ? 9 : 2, pr.row.group);
        if (p_.sort != 0 && p_.sort != 1) return {};
        const int list = p_.sort == 0 ? 2 : 9;
        QString n = m_.name(list, pr.groupKey);
        // Code 12 gives the name followed by " (12)"; code 0 gets no brackets.
        if (pr.groupKey != 0) n += QStringLiteral(" (") + QString::number(pr.groupKey) + QStringLiteral(")");
        return n;
    }
    const SheetMonth& m_;
    const SheetPrint& p_;
    std::vector<PrintRow> rows_;
    SheetPrintState* cur_;
    ObjectSummary* summary_;
    QStringList* messages_;
    std::function<void(const QString&)> notice_;
    size_t i_ = 0;
};

}  // namespace

// The positions in these lists are the sort numbers used by sortSheets, sortGroupSheets and
// groupName, so an entry cannot be moved or inserted without changing those as well.
QStringList sheetSortChoices(SheetSource src, SheetLayout layout) {
    if (src == SheetSource::Group && layout == SheetLayout::Standard)
        return {QStringLiteral("Darbuotojai pagal TN"), QStringLiteral("Darbuotojai pagal pavardę")};
    return {QStringLiteral("Pagal padalinį"), QStringLiteral("Pagal kolektyvą"), QStringLiteral("Darbuotojai pagal TN"),
            QStringLiteral("Darbuotojai pagal pavardę")};
}

// Sorts by department and name, collective and name, staff number and position number, or name
// alone for other values. The sort is stable, so namesakes within a department keep the order they
// were read in.
void sortSheets(std::vector<db::DTABEL_Rec>& rows, int sort) {
    auto key = [sort](const db::DTABEL_Rec& r) {
        const QByteArray name = nameKey(r.PVT.str());
        switch (sort) {
            case 0: return std::make_tuple(int(r.ST), name, 0);
            case 1: return std::make_tuple(int(r.KL), name, 0);
            // The name is left empty so that the position number decides between two sheets of one
            // employee.
            case 2: return std::make_tuple(int(r.TN), QByteArray(), int(r.ETAT_NR));
            default: return std::make_tuple(0, name, 0);
        }
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const db::DTABEL_Rec& a, const db::DTABEL_Rec& b) { return key(a) < key(b); });
}

void sortGroupSheets(std::vector<db::DGTABEL_Rec>& rows, SheetLayout layout, int sort) {
    // The standard layout orders by position number first; its two choices
    // are the staff number and the name.  The detailed layout's department
    // and collective choices order by name.
    const bool byNumber = layout == SheetLayout::Standard ? sort == 0 : sort == 2;
    const bool positionFirst = layout == SheetLayout::Standard;
    // Take staff number 50 in position 1 and number 7 in position 2. The standard layout sorted by
    // number puts 50 first, because the position leads; the detailed one puts 7 first.
    auto key = [&](const db::DGTABEL_Rec& r) {
        return std::make_tuple(positionFirst ? int(r.ETAT_NR) : 0, byNumber ? QByteArray() : nameKey(r.PVT.str()), int(r.TN),
                               int(r.ETAT_NR));
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const db::DGTABEL_Rec& a, const db::DGTABEL_Rec& b) { return key(a) < key(b); });
}

SheetPrintResult printSheets(st::Context& ctx, rpt::Host& host, const SheetPrint& p) {
    SheetPrintResult result;
    const bool group = p.source == SheetSource::Group;
    // Held until the function returns, since ZIM14's record is still read after the run below has
    // ended.
    std::vector<std::unique_ptr<ui::TableUse>> uses;
    for (st::Table* t : sheetPrintTables(ctx, group)) uses.push_back(std::make_unique<ui::TableUse>(*t));

    std::vector<PrintRow> rows;
    SheetRead how = SheetRead::Done;
    const QString table = group ? QStringLiteral("DGTABEL") : QStringLiteral("DTABEL");
    SheetMonth m;
    {
        // Everything the print shows is read here, from one snapshot, and
        // before anything is shown.
        const st::Run reads(ctx);
        if (group) {
            std::vector<db::DGTABEL_Rec> sheets = groupSheets(ctx, p.year, p.month, p.group, p.choice, &how);
            sortGroupSheets(sheets, p.layout, p.sort);
            rows.reserve(sheets.size());
            for (const db::DGTABEL_Rec& s : sheets) rows.push_back({sheetRowOf(s), 0});
        } else {
            std::vector<db::DTABEL_Rec> sheets = monthSheets(ctx, p.year, p.month, p.choice, &how);
            sortSheets(sheets, p.sort);
            rows.reserve(sheets.size());
            // The key must be the field sortSheets put first for this sort, or the group breaks
            // would not match the order of the rows.
            for (const db::DTABEL_Rec& s : sheets)
                rows.push_back({sheetRowOf(s), p.sort == 0 ? int32_t(s.ST) : (p.sort == 1 ? int32_t(s.KL) : 0)});
        }
        if (how != SheetRead::NotOpened) {
            // readSheetMonth may leave an error of its own. The one from reading the sheets is put
            // back afterwards, so that the warnings below speak of the sheets.
            const st::ErrorState e = ctx.error();
            // Sets, so an employee with two positions or a number shared by several sheets is
            // asked for once.
            std::set<int32_t> linked;
            std::set<int> staff;
            for (const PrintRow& r : rows) {
                linked.insert(r.row.dgrnn);
                staff.insert(r.row.tn);
            }
            m = readSheetMonth(ctx, p.year, p.month, linked, staff);
            ctx.error() = e;
        }
    }
    // Sheets that cannot be read at all stop the print: nothing is printed
    // unfiltered.  A read that fails later prints the rows read before it.
    if (how == SheetRead::NotOpened) {
        ui::STANDARDWARNING(ctx, 36);
        result.viewFailed = true;
        return result;
    }
    if (how == SheetRead::Broken) ui::STANDARDWARNING(ctx, 35, table);
    // Cleared once the warning is out, so the old error does not turn up in the text of a later
    // notice, which includes ctx.errorText().
    ctx.error().clear();

    SheetPrintState cur;
    auto& z = ctx.table<db::ZIM14>();
    cur.company = z.rec.IP.str() + QLatin1Char(' ') + z.rec.IP2.str();
    cur.title = sheetTitle(p.year, p.month);
    cur.dayMarks = m.dayMarks;
    cur.signatories[0] = p.position1;
    cur.signatories[1] = p.name1;
    cur.signatories[2] = p.position2;
    cur.signatories[3] = p.name2;

    ObjectSummary summary;
    rpt::ExportRun out;
    for (const QStringList& l : summaryHeading()) out.line(l);
    // The rows are moved into the walk, so the local vector must not be used from here on.
    SheetWalk walk(m, p, std::move(rows), &cur, &summary, &result.messages, [&ctx](const QString& text) {
        dlg::KLAIDA_TIMER(ctx, QStringLiteral("Dėmesio ") + ctx.errorText(), text, QStringLiteral("Duomenų trūkumas"));
    });
    rpt::RunOptions ro;
    // The summary is complete when the last row has been walked, so its lines are written and
    // committed here, below the heading put out earlier.
    ro.afterWalk = [&] {
        for (const auto& [key, e] : summary) out.line(summaryLine(e));
        out.commit();
    };
    // The layout gets the same state object as the walk; with another one the printed lines would
    // not show the walk's values.
    result.run = rpt::runReport(host, walk, sheetLayout(p.layout, p.source, m.options.smallType, &cur), ro);
    return result;
}

}  // namespace hr
