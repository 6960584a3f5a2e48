// The register of fixed-term contracts "TERMINUOTŲ DARBO SUTARČIŲ
// ŽINIARAŠTIS": the contracts with an end of employees not dismissed, of one
// type or all, with their end date within a period when one is given.
#include "forms/form_core.h"
#include "hr/contracts/contract_registers.h"
#include "hr/contracts/contract_types.h"
#include "report/export.h"
#include "report/ruled_table.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"
#include "users/status.h"

#include <unordered_map>

namespace hr::contracts {

namespace {

using namespace rpt;

// Produces the list of fixed-term contracts on paper and as an export in a single pass. The walk
// first loads the employee cards into a map, then reads the contracts in key order and stops at
// each one that meets the conditions. It fills one shared Row, from which the layout's cells
// print, and adds the same contract to the export. TDS_ZIN_R owns the row and the export, and
// commits the export after the walk.
const FontSpec kBody = font(QStringLiteral("Times New Roman"), 9);
const FontSpec kBold = font(QStringLiteral("Times New Roman"), 9, true);
const FontSpec kTitle = font(QStringLiteral("Times New Roman"), 13, true);
constexpr int kWidth = 10693;
const QString kTitleText = QStringLiteral("TERMINUOTŲ DARBO SUTARČIŲ ŽINIARAŠTIS");

// The contract being printed. There is one instance for the whole run, overwritten for each
// printed contract; only n carries over, as the running number.
struct Row {
    int64_t n = 0;
    int tn = 0;
    int32_t number = 0, date = 0;
    QString name, type, term;
};

QString blankZero(int64_t v) { return v == 0 ? QString() : QString::number(v); }

// Works by pulling: first() prepares the data and goes to the first fitting contract, and each
// next() moves to the following one or returns false at the end. The row and the export are
// borrowed pointers, so both must outlive the walk; a null export is allowed and leaves only the
// printout.
class FixedTermWalk : public Walk {
public:
    FixedTermWalk(st::Context& ctx, const FixedTermParams& p, Row* cur, ExportRun* out)
        : ctx_(ctx), p_(p), cur_(cur), out_(out) {}
    bool first() override {
        // The cards once: the name, whether dismissed, whether the user's
        // rule set lets the employee through.
        auto& z = ctx_.table<db::ZM01D>();
        z.set(db::ZM01D::TN_KEY);
        while (z.next()) cards_[z.rec.TN] = Card{z.rec.PVT.str(), z.rec.ATDAT != 0, usr::TAIS_RINK(ctx_, z.rec) == 1};
        // Reports and clears an error from reading the cards before the contracts are opened, so
        // that it is not mistaken for one of theirs.
        fault();
        auto& s = ctx_.table<db::ZMSUT>();
        // At least 1, so that progress has no total of zero when the table is empty.
        total_ = std::max<int64_t>(1, s.records());
        s.set(db::ZMSUT::TNDATA_KEY);
        return next();
    }
    bool next() override {
        auto& s = ctx_.table<db::ZMSUT>();
        while (s.next()) {
            ++read_;
            const db::ZMSUT_Rec& c = s.rec;
            const int type = c.SUT_TIPAS;
            // Of indefinite duration: 0 and the indefinite 2017 types.
            if (indefinite(type)) continue;
            if (p_.type != 0 && p_.type != type) continue;
            // The period counts only when both ends are given, and both belong to it. A contract
            // whose end is only a text has the date 0, so it falls out once a period of real dates
            // is set.
            if (p_.from != 0 && p_.to != 0 && (c.TIPAS_DAT < p_.from || c.TIPAS_DAT > p_.to)) continue;
            auto it = cards_.find(c.TN);
            // A contract without a card stays in the list with an empty name. A card removes it
            // only if the employee is dismissed or not let through by the rules.
            if (it != cards_.end() && (it->second.dismissed || !it->second.allowed)) continue;
            Row& r = *cur_;
            ++r.n;
            r.tn = c.TN;
            r.number = c.SUTNR;
            r.date = c.SUTDATA;
            r.name = it == cards_.end() ? QString() : it->second.name;
            r.type = fixedTermName(type);
            r.term = termText(c.TIPAS_DAT, c.TIPAS_DAT2.str(), c.TIPAS_DAT3.str(), c.TIPAS_DAT4.str());
            // The order of the values must follow the export heading in TDS_ZIN_R. The export has
            // seven columns, one more than the printed table: the contract date.
            if (out_)
                out_->line({QString::number(r.n), QString::number(r.tn), r.name.trimmed(),
                            fm::dateText(r.date, QStringLiteral("@d10.")), QString::number(r.number), r.type, r.term});
            return true;
        }
        fault();
        return false;
    }
    void print(Engine& e) override { e.detail(0); }
    int64_t total() const override { return total_; }
    // Progress counts the contracts read, printed or not.
    int64_t stepOf() const override {
        // Returns only what was read since the last call. If five contracts were skipped before
        // one was printed, the step is 6. The counter is mutable because the method is const.
        const int64_t step = read_ - reported_;
        reported_ = read_;
        return step;
    }

private:
    struct Card {
        QString name;
        bool dismissed = false, allowed = true;
    };
    // Running into the end of the table is the normal way out of a loop and gives no warning;
    // other errors do. The error is cleared in both cases, so reading can go on.
    void fault() {
        if (ctx_.errorCode() != 0 && ctx_.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx_, 35, QString());
        ctx_.error().clear();
    }
    st::Context& ctx_;
    FixedTermParams p_;
    Row* cur_;
    ExportRun* out_;
    std::unordered_map<int, Card> cards_;
    int64_t total_ = 1, read_ = 0;
    mutable int64_t reported_ = 0;
};

// Describes the page before any contract is read. The cells therefore keep the pointer to the row
// and fetch its values at printing time, while the header texts are fixed here, except for the
// page number.
Layout registerLayout(const ReportSession& s, const FixedTermParams& p, const Row* cur) {
    Layout l;
    l.title = kFixedTermTitle;
    l.landscape = true;
    Band h;
    for (int i = 0; i < 3; ++i)
        if (!s.company[i].isEmpty()) h.elements.push_back(text(0, i * 180, 4000, 180, s.company[i].left(45), kBody));
    h.elements.push_back(field(
        8200, 0, 2493, 180, QString(),
        [](const RunInfo& i) { return Value(QStringLiteral("Puslapio Nr. ") + QString::number(i.page).left(3)); }, kBody,
        Qt::AlignRight));
    // The date given in the parameters comes first; 0 means the day of printing.
    const int32_t today = p.today != 0 ? p.today : st::dayNumber(s.printed.date());
    h.elements.push_back(text(8200, 180, 2493, 180, fm::dateText(today, QStringLiteral("@d10-")), kBody, Qt::AlignRight));
    h.elements.push_back(text(8200, 360, 2493, 180, s.printed.time().toString(QStringLiteral("HH:mm")), kBody, Qt::AlignRight));
    h.elements.push_back(text(0, 600, kWidth, 260, kTitleText, kTitle, Qt::AlignHCenter));
    h.elements.push_back(text(0, 880, kWidth, 200, periodText(p.from, p.to), kBody, Qt::AlignHCenter));
    const int top = 1150, head = 380;
    // Seven edges make six columns, so the heading list and the cell numbers 0 to 5 below must
    // change together with them. The first column runs from 0 to 600.
    const RuledTable t({0, 600, 1300, 4100, 5200, 7900, kWidth}, {30, 10, head - 20, kBold, Qt::AlignCenter},
                       {40, 20, 180, kBody});
    h.height = top + t.head(h, top, head,
                            {QStringLiteral("Eil.\nNr."), QStringLiteral("Tab.\nNr."), QStringLiteral("Vardas Pavardė"),
                             QStringLiteral("Darbo sutarties\nnumeris"), QStringLiteral("Darbo sutarties tipas"),
                             QStringLiteral("Terminas (su tekstu)")});
    l.pageHeader = h;
    Band d = t.row(220);
    t.cell(
        d, 0, [cur](const RunInfo&) { return Value(QString::number(cur->n)); }, Qt::AlignRight);
    t.cell(d, 1, [cur](const RunInfo&) { return Value(QString::number(cur->tn)); });
    t.cell(d, 2, [cur](const RunInfo&) { return Value(cur->name.left(35)); });
    t.cell(
        d, 3, [cur](const RunInfo&) { return Value(blankZero(cur->number)); }, Qt::AlignRight);
    t.cell(d, 4, [cur](const RunInfo&) { return Value(cur->type); });
    t.cell(d, 5, [cur](const RunInfo&) { return Value(cur->term); });
    l.details[0] = d;
    return l;
}

}  // namespace

// Empty only when both dates are 0, so the line under the title is then blank.
QString periodText(int32_t from, int32_t to) {
    if (from == 0 && to == 0) return QString();
    return QStringLiteral("[ ") + fm::dateText(from, QStringLiteral("@d10.")) + QStringLiteral(", ") +
           fm::dateText(to, QStringLiteral("@d10.")) + QStringLiteral(" ]");
}

// Joins the date and the texts that are not blank with a comma. An end date, a blank t2 and a t3
// of " abc " give the date, a comma and "abc"; a contract with neither date nor text gives an
// empty string. The result is cut to 255 characters.
QString termText(int32_t end, const QString& t2, const QString& t3, const QString& t4) {
    QStringList parts;
    if (end != 0) parts << fm::dateText(end, QStringLiteral("@d10-"));
    for (const QString& t : {t2, t3, t4})
        if (!t.trimmed().isEmpty()) parts << t.trimmed();
    return parts.join(QStringLiteral(", ")).left(255);
}

rpt::RunResult TDS_ZIN_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const FixedTermParams& p) {
    ui::TableUse useRules(ctx.table<db::TAISEIL>()), useZm(ctx.table<db::ZM01D>()), useSut(ctx.table<db::ZMSUT>());
    ExportRun out;
    // The title, a spacer line and the column names go in before the walk, which appends its rows
    // behind them.
    out.line({kTitleText});
    out.line({QStringLiteral(" ")});
    out.line({QStringLiteral("Eil. Nr."), QStringLiteral("Tab. Nr."), QStringLiteral("Vardas Pavardė"),
              QStringLiteral("Darbo sutarties data"), QStringLiteral("Darbo sutarties numeris"),
              QStringLiteral("Darbo sutarties tipas"), QStringLiteral("Terminas (su tekstu)")});
    // The walk and the layout both point at this row, so it has to stay in scope until runReport
    // returns.
    Row cur;
    FixedTermWalk walk(ctx, p, &cur, &out);
    RunOptions o;
    o.perCycle = 1000;
    // The export is committed only once the walk is over, when all its rows have been added.
    o.afterWalk = [&out] { out.commit(); };
    return runReport(host, walk, registerLayout(s, p, &cur), o);
}

}  // namespace hr::contracts
