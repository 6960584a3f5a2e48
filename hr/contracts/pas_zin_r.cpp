// The register of contract changes "Darbo sutarties pasikeitimų
// žiniaraštis": every HR order of the chosen employees in a period, one
// row each, with its kind, dates, position, unit and notes.  The rows are
// gathered employee by employee under the progress window (which can stop
// it), sorted by name, then printed.
#include "dialogs/helpers.h"
#include "dialogs/values.h"
#include "forms/form_core.h"
#include "hr/contracts/change_register.h"
#include "hr/contracts/order_texts.h"
#include "report/export.h"
#include "report/ruled_table.h"
#include "storage/run.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "tables/workfiles.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"
#include "users/groups.h"
#include "users/status.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

namespace hr::contracts {

namespace {

using namespace rpt;

// Builds the register with one walk that does two jobs in turn. PAS_ZIN_R starts the export with
// its title and headings, then hands a ChangeWalk and a Layout to runReport. The walk first steps
// through the chosen employees and collects their orders as rows. When the last one is done it
// sorts the rows and steps through those instead, printing and exporting each. Walk and layout
// share only the cur pointer: print() sets it to a row before asking for the detail band, and the
// cell functions read the row through it.
const FontSpec kHead = font(QStringLiteral("Arial"), 9);
const FontSpec kTitle = font(QStringLiteral("Arial"), 13, true);
const FontSpec kRow = font(QStringLiteral("Arial Narrow"), 8);
const FontSpec kCaption = font(QStringLiteral("Arial Narrow"), 8, true);
constexpr int kWidth = 10693;
const QString kTitleText = QStringLiteral("Darbo sutarties pasikeitimų žiniaraštis");

// The printed page takes its dates with dots through this one, the export lines with dashes
// through dashed().
QString dotted(int32_t d) { return fm::dateText(d, QStringLiteral("@d10.")); }
QString dashed(int32_t d) { return fm::dateText(d, QStringLiteral("@d10-")); }

// The flag gathering_ says which half of the walk is on: i_ counts employees while it is true, j_
// counts rows once it is false. It is cleared once, in next(), and not set again, so an object
// serves one run.
class ChangeWalk : public Walk {
public:
    ChangeWalk(st::Context& ctx, const ChangeRegisterParams& p, const ChangeRow** cur, ExportRun* out)
        : ctx_(ctx), p_(p), cur_(cur), out_(out) {}
    bool first() override {
        // The employees to scan: one, the group's, or every card.
        auto& z = ctx_.table<db::ZM01D>();
        // Keeps a card only when TAIS_RINK answers 1 for it. The record is copied because the next
        // read overwrites z.rec.
        auto take = [&] {
            if (usr::TAIS_RINK(ctx_, z.rec) == 1) employees_.push_back(z.rec);
        };
        // A single number wins over the group. With neither given the list stays empty, which
        // below means every card, not none.
        std::vector<int> numbers = p_.tn != 0 ? std::vector<int>{p_.tn} : p_.group;
        // A number listed twice would have its orders gathered and printed twice, so {7, 3, 7}
        // becomes {3, 7}.
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        if (numbers.empty()) {
            z.set(db::ZM01D::TN_KEY);
            while (z.next()) take();
        } else {
            for (int tn : numbers) {
                z.clear();
                z.rec.TN = int16_t(tn);
                // A number without a card is passed over. The error such a read may leave is
                // cleared after the loop.
                if (z.get(db::ZM01D::TN_KEY)) take();
            }
        }
        ctx_.error().clear();
        // A period of one day, with both dates equal, is accepted; only a start after the end is
        // refused.
        if (employees_.empty() || p_.from > p_.to) return false;
        // Opened before readAll(), so that its walks fall within the same run as the reads of
        // gather().
        run_.emplace(ctx_);
        // With every card asked for, the single walk is taken however few cards pass the rules.
        // For a chosen group it is the cards kept that count: 63 are read range by range, 64 in
        // one walk.
        if (numbers.empty() || employees_.size() >= kReadAllFrom) readAll();
        return true;
    }
    bool next() override {
        if (gathering_) {
            // The first employee is handled by the print() that follows first(), so the index
            // moves on before the test.
            if (++i_ < employees_.size()) return true;
            gathering_ = false;
            // The rows now hold all that printing needs, so the snapshot and the orders read in
            // bulk are let go before the sort.
            run_.reset();
            byEmployee_.clear();
            // The number is compared before the date, so the orders of two people with the same
            // name do not mix. Orders equal in all three keep the order in which they were
            // gathered.
            std::stable_sort(rows_.begin(), rows_.end(), [](const ChangeRow& a, const ChangeRow& b) {
                if (a.name != b.name) return a.name < b.name;
                if (a.tn != b.tn) return a.tn < b.tn;
                return a.date < b.date;
            });
            j_ = 0;
            // The change of phase happens inside one call: j_ already stands on the first row, and
            // the next print() puts it out. With no rows the walk ends here.
            return !rows_.empty();
        }
        return ++j_ < rows_.size();
    }
    void print(Engine& e) override {
        // During gathering a step prints nothing; it only adds the employee's orders to rows_.
        if (gathering_) {
            gather(employees_[i_]);
            return;
        }
        // The layout keeps reading through this address. It stays valid because rows_ no longer
        // grows once the gathering is over.
        const ChangeRow& r = rows_[j_];
        *cur_ = &r;
        // The cells must stand in the order of the heading line written in PAS_ZIN_R. The export
        // gets the whole name, while the page cuts it at 35 characters.
        if (out_)
            out_->line({QString::number(r.tn), r.name, QString::number(r.position), dashed(r.date), dashed(r.from),
                        r.positionName, r.unitName, r.kind, r.notes});
        e.detail(0);
    }
    // The sum covers both halves and grows as rows are found: 3 employees give 3 at the start, and
    // 13 once 10 orders have been gathered.
    int64_t total() const override { return int64_t(employees_.size() + rows_.size()); }

private:
    // For every card, or from this many employees on, the orders and their
    // clause rows are read in one walk of each table for the whole run rather
    // than one range a card: a range read costs several statements however
    // few rows it has.
    static constexpr size_t kReadAllFrom = 64;
    // The points are those of all the employee's orders together; rowOf() picks out the ones that
    // belong to each order.
    struct Orders {
        std::vector<db::PASKYR_Rec> orders;
        std::vector<db::PAS_PUNK_Rec> points;
    };
    // The orders must be read before the points, because the second walk keeps points only for
    // employees who already have an entry from the first.
    void readAll() {
        auto& o = ctx_.table<db::PASKYR>();
        o.clear();
        o.set(db::PASKYR::TN_KEY);
        // Both ends of the period count. Unit 0 means every unit, and the unit compared is the one
        // on the order, not the one on the card.
        while (o.next())
            if (o.rec.PD >= p_.from && o.rec.PD <= p_.to && (p_.unit == 0 || o.rec.ST == p_.unit))
                byEmployee_[o.rec.TN].orders.push_back(o.rec);
        ctx_.error().clear();
        auto& pp = ctx_.table<db::PAS_PUNK>();
        pp.clear();
        pp.set(db::PAS_PUNK::TN_KEY);
        while (pp.next()) {
            if (pp.rec.PD < p_.from || pp.rec.PD > p_.to) continue;
            // A plain find is used so that points without a kept order add no empty entry to the
            // map.
            auto it = byEmployee_.find(pp.rec.TN);
            if (it != byEmployee_.end()) it->second.points.push_back(pp.rec);
        }
        ctx_.error().clear();
        // Set even if nothing was found, so that gather() trusts the empty map and does not go
        // back to range reads.
        readAll_ = true;
    }
    // The employee's orders of the period and their clause rows, one walk
    // each (or what readAll() read).
    void gather(const db::ZM01D_Rec& z) {
        if (readAll_) {
            auto it = byEmployee_.find(z.TN);
            if (it == byEmployee_.end()) return;
            for (const db::PASKYR_Rec& r : it->second.orders) rows_.push_back(rowOf(z, r, it->second.points));
            return;
        }
        auto& o = ctx_.table<db::PASKYR>();
        std::vector<db::PASKYR_Rec> orders;
        o.clear();
        o.rec.TN = z.TN;
        o.rec.PD = p_.from;
        // The walk starts at the employee's first order on or after the start date. Since the key
        // runs by employee and then by date, the loop can stop at the first row outside either.
        o.setFrom(db::PASKYR::TN_KEY);
        while (o.next() && o.rec.TN == z.TN && o.rec.PD <= p_.to)
            if (p_.unit == 0 || o.rec.ST == p_.unit) orders.push_back(o.rec);
        ctx_.error().clear();
        // Without orders there is nothing for the points to join, so their range is not read.
        if (orders.empty()) return;
        std::vector<db::PAS_PUNK_Rec> points;
        auto& pp = ctx_.table<db::PAS_PUNK>();
        pp.clear();
        pp.rec.TN = z.TN;
        pp.rec.PD = p_.from;
        pp.setFrom(db::PAS_PUNK::TN_KEY);
        while (pp.next() && pp.rec.TN == z.TN && pp.rec.PD <= p_.to) points.push_back(pp.rec);
        ctx_.error().clear();
        for (const db::PASKYR_Rec& r : orders) rows_.push_back(rowOf(z, r, points));
    }
    ChangeRow rowOf(const db::ZM01D_Rec& z, const db::PASKYR_Rec& o, const std::vector<db::PAS_PUNK_Rec>& points) {
        ChangeRow r;
        r.tn = o.TN;
        r.name = z.PVT.str();
        // Positions are stored from 0 and shown from 1, so a stored 0 prints as 1.
        r.position = o.ET_NR + 1;
        r.date = o.PD;
        r.from = o.SUTDATA;
        r.positionName = nameOf(33, o.PAR);
        r.unitName = nameOf(2, o.ST);
        const QString kind = o.PR_POZ.str().trimmed();
        // Kind 2 is a dismissal: it takes its effective date from ATDAT and its notes from the
        // legal ground, and leaves without looking at the points.
        if (kind == QLatin1String("2")) {
            r.kind = QStringLiteral("Atleidimas");
            r.from = o.ATDAT;
            r.notes = groundOfRegister(LegalGround::of(o));
            return r;
        }
        // Whatever is neither 2 nor 1 counts as a hiring, a blank kind included.
        r.kind = kind == QLatin1String("1") ? QStringLiteral("Pakeitimas") : QStringLiteral("Priėmimas");
        // The limit of 40 characters is applied again after each addition, so in a long note the
        // last labels are the ones lost.
        QString notes = app::rclip(o.MA.str()).left(40);
        bool any = false;
        for (const db::PAS_PUNK_Rec& p : points) {
            // The list covers all the employee's orders of the period, so date, position and kind
            // must all match for a point to belong to this one.
            if (p.PD != o.PD || p.ET_NR != o.ET_NR || p.PR_POZ.str() != o.PR_POZ.str()) continue;
            // Indexed by PUNKTAS: 0 gives "1.3", 9 gives "10.", and from 10 on the word "kita" is
            // used. A note "500" with points 0 and 2 becomes "500 Darb. sutarties 1.3,3.,".
            static const char* const labels[] = {"1.3", "2.", "3.", "4.", "5.", "6.", "7.", "8.", "9.", "10."};
            // The blank before the first label stays, so the label does not run into the words.
            if (!any) notes = (notes + QStringLiteral(" Darb. sutarties ")).left(40);
            any = true;
            notes =
                app::rclip(notes + QString::fromUtf8(p.PUNKTAS < 10 ? labels[p.PUNKTAS] : "kita") + QLatin1Char(',')).left(40);
        }
        r.notes = notes;
        return r;
    }
    // A code's name, read once a run.
    QString nameOf(int list, int code) {
        // The list is part of the key because the same code can stand for a position in list 33
        // and a unit in list 2. An empty name is remembered too and not looked up again.
        auto [it, fresh] = names_.try_emplace({list, code});
        if (fresh) it->second = dlg::PAVADIN(ctx_, list, code).left(35);
        return it->second;
    }
    std::map<std::pair<int, int>, QString> names_;
    std::optional<st::Run> run_;  // the gathering's reads share one snapshot
    std::unordered_map<int, Orders> byEmployee_;
    bool readAll_ = false;
    st::Context& ctx_;
    ChangeRegisterParams p_;
    const ChangeRow** cur_;
    ExportRun* out_;
    std::vector<db::ZM01D_Rec> employees_;
    std::vector<ChangeRow> rows_;
    size_t i_ = 0, j_ = 0;
    bool gathering_ = true;
};

// Takes the address of the caller's row pointer, not a row, because the layout is built before any
// row exists. Each cell function follows it at the moment of printing.
Layout changeLayout(const ReportSession& s, const ChangeRegisterParams& p, const ChangeRow* const* cur) {
    Layout l;
    l.title = kChangeRegisterTitle;
    l.landscape = true;
    Band h;
    // An empty company line leaves its gap, since the height of each line comes from its index and
    // not from the lines before it.
    for (int i = 0; i < 3; ++i)
        if (!s.company[i].isEmpty()) h.elements.push_back(text(0, i * 180, 4000, 180, s.company[i].left(45), kHead));
    h.elements.push_back(field(
        8200, 0, 2493, 180, QString(),
        [](const RunInfo& i) { return Value(QStringLiteral("Puslapio Nr. ") + QString::number(i.page)); }, kHead,
        Qt::AlignRight));
    // A day given in the parameters replaces the date of printing, but the time beside it still
    // comes from the session.
    const int32_t today = p.today != 0 ? p.today : st::dayNumber(s.printed.date());
    h.elements.push_back(text(8200, 180, 2493, 180,
                              dotted(today) + QLatin1Char(' ') + s.printed.time().toString(QStringLiteral("HH:mm")), kHead,
                              Qt::AlignRight));
    h.elements.push_back(text(0, 600, kWidth, 260, kTitleText, kTitle, Qt::AlignHCenter));
    h.elements.push_back(
        text(0, 880, kWidth, 200, dotted(p.from) + QStringLiteral(" - ") + dotted(p.to), kHead, Qt::AlignHCenter));
    const int top = 1150, head = 380;
    // Ten edges bound nine columns, to match the nine headings and the cells 0 to 8 below.
    const RuledTable t({0, 600, 3100, 3450, 4350, 5250, 6950, 8400, 9350, kWidth}, {20, 10, head - 20, kCaption, Qt::AlignCenter},
                       {30, 20, 180, kRow});
    h.height = top + t.head(h, top, head,
                            {QStringLiteral("Tab.Nr."), QStringLiteral("Darbuotojas"), QStringLiteral("Et."),
                             QStringLiteral("Pasikeitimo\ndata"), QStringLiteral("Nuo kada\ngalioja"), QStringLiteral("Pareigos"),
                             QStringLiteral("Padalinys"), QStringLiteral("Pasikeitimas"), QStringLiteral("Pastabos")});
    l.pageHeader = h;
    Band d = t.row(220);
    t.cell(
        d, 0, [cur](const RunInfo&) { return Value((*cur)->tn == 0 ? QString() : QString::number((*cur)->tn)); }, Qt::AlignRight);
    t.cell(d, 1, [cur](const RunInfo&) { return Value((*cur)->name.left(35)); });
    t.cell(
        d, 2, [cur](const RunInfo&) { return Value(QString::number((*cur)->position)); }, Qt::AlignHCenter);
    t.cell(
        d, 3, [cur](const RunInfo&) { return Value(dotted((*cur)->date)); }, Qt::AlignHCenter);
    t.cell(
        d, 4, [cur](const RunInfo&) { return Value(dotted((*cur)->from)); }, Qt::AlignHCenter);
    t.cell(d, 5, [cur](const RunInfo&) { return Value((*cur)->positionName); });
    t.cell(d, 6, [cur](const RunInfo&) { return Value((*cur)->unitName); });
    t.cell(d, 7, [cur](const RunInfo&) { return Value((*cur)->kind); });
    t.cell(d, 8, [cur](const RunInfo&) { return Value((*cur)->notes); });
    l.details[0] = d;
    return l;
}

}  // namespace

// The export, the row pointer and the walk are locals to which the walk, the layout and the
// afterWalk step hold references, so the report has to finish before this returns.
rpt::RunResult PAS_ZIN_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const ChangeRegisterParams& p) {
    ui::TableUse useRules(ctx.table<db::TAISEIL>()), useZm(ctx.table<db::ZM01D>()), useOrders(ctx.table<db::PASKYR>()),
        usePoints(ctx.table<db::PAS_PUNK>()), usePavad(ctx.table<db::PAVAD>(), uint8_t(0));
    ExportRun out;
    out.line({kTitleText});
    out.line({QStringLiteral(" ")});
    out.line({QStringLiteral("Tab. Nr."), QStringLiteral("Darbuotojas"), QStringLiteral("Et."),
              QStringLiteral("Pasikeitimo data"), QStringLiteral("Nuo kada galioja"), QStringLiteral("Pareigos"),
              QStringLiteral("Padalinys"), QStringLiteral("Pasikeitimas"), QStringLiteral("Pastabos")});
    const ChangeRow* cur = nullptr;
    ChangeWalk walk(ctx, p, &cur, &out);
    RunOptions o;
    o.perCycle = 200;
    // The export is committed by runReport through this step, once the walk has put its lines in.
    o.afterWalk = [&out] { out.commit(); };
    return runReport(host, walk, changeLayout(s, p, &cur), o);
}

// The elements are numbered from 1. Text that is no number yields 0. An empty result passed on as
// the group makes the register cover every card.
std::vector<int> selectedEmployees(st::Context& ctx) {
    std::vector<int> out;
    auto& g = ctx.table<db::GRUPES>();
    ui::TableUse use(g);
    const int n = usr::EL_SK_GR(ctx, 2, 6, 1, 0);
    for (int i = 1; i <= n; ++i) out.push_back(usr::GRUPES_EL(ctx, 2, 6, 1, i).trimmed().toInt());
    return out;
}

}  // namespace hr::contracts
