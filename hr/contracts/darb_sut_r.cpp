// The contracts list "DARBO SUTARČIŲ SĄRAŠAS": every contract with the
// employee's name, by staff number or by contract number.
#include "dialogs/values.h"
#include "forms/form_core.h"
#include "hr/contracts/contract_registers.h"
#include "report/ruled_table.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"
#include "users/status.h"

#include <QLocale>

#include <algorithm>
#include <unordered_map>

namespace hr::contracts {

namespace {

using namespace rpt;

const FontSpec kHead = font(QStringLiteral("Arial"), 8);
const FontSpec kHeadBold = font(QStringLiteral("Arial"), 8, true);
const FontSpec kTitle = font(QStringLiteral("Times New Roman"), 14, true);
const FontSpec kRow = font(QStringLiteral("Arial"), 8);
const FontSpec kName = font(QStringLiteral("Arial Narrow"), 8);

// One printed row, filled while the tables are read, so that sorting and printing work from memory
// alone.
struct Line {
    int tn = 0;
    int32_t number = 0, date = 0, start = 0;
    QString name;
};

QString blankZero(int64_t v) { return v == 0 ? QString() : QString::number(v); }

// Called after a reading loop has ended. Code 0 and end of file are the normal ends and stay
// silent; any other code warns with the table's name. The error is cleared in each case so that it
// does not carry over into the next read, and the caller goes on with the rows it has.
void readFault(st::Context& ctx, const QString& table) {
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx, 35, table);
    ctx.error().clear();
}

// The contracts with their names, in the chosen order: the cards once, the
// contracts once.
std::vector<Line> gather(st::Context& ctx, int order) {
    struct Card {
        QString name;
        bool allowed = true;
    };
    // Keyed by staff number, so the rule check runs once per card however many contracts the
    // employee has, and the contracts loop needs no second read of ZM01D.
    std::unordered_map<int, Card> cards;
    auto& z = ctx.table<db::ZM01D>();
    z.set(db::ZM01D::TN_KEY);
    while (z.next()) cards[z.rec.TN] = Card{z.rec.PVT.str(), usr::TAIS_RINK(ctx, z.rec) == 1};
    readFault(ctx, QStringLiteral("ZM01D"));
    std::vector<Line> out;
    auto& s = ctx.table<db::ZMSUT>();
    s.set(db::ZMSUT::TNDATA_KEY);
    while (s.next()) {
        auto it = cards.find(s.rec.TN);
        // A contract without a card prints with a blank name; the user's
        // rule set judges the employee's card.
        if (it != cards.end() && !it->second.allowed) continue;
        out.push_back(Line{s.rec.TN, s.rec.SUTNR, s.rec.SUTDATA, s.rec.DPDAT, it == cards.end() ? QString() : it->second.name});
    }
    readFault(ctx, QStringLiteral("ZM01D"));
    // Order 0 sorts by staff number, then by contract number; any other value sorts by contract
    // number alone. Contract 1 of employee 2 and contract 5 of employee 1 print as 5, 1 under
    // order 0 and as 1, 5 otherwise. Rows that compare equal keep the order they were read in.
    if (order == 0)
        std::stable_sort(out.begin(), out.end(),
                         [](const Line& a, const Line& b) { return a.tn != b.tn ? a.tn < b.tn : a.number < b.number; });
    else std::stable_sort(out.begin(), out.end(), [](const Line& a, const Line& b) { return a.number < b.number; });
    return out;
}

// cur points at the caller's variable, not at a row: the layout is built before there is a current
// row, and the cells look through cur when a detail prints. The variable must therefore outlive
// the report run.
Layout listLayout(const Line* const* cur, const QDateTime& started) {
    Layout l;
    l.title = kContractListTitle;
    Band h;
    h.elements.push_back(field(
        5200, 0, 2200, 180, QString(),
        [](const RunInfo& i) { return Value(QStringLiteral("Puslapio Nr.: ") + QString::number(i.page)); }, kHead,
        Qt::AlignRight));
    // Date and time are fixed texts from one moment, the same on every page; only the page number
    // is worked out during the run.
    h.elements.push_back(
        text(5200, 180, 2200, 180, fm::dateText(st::dayNumber(started.date()), QStringLiteral("@d17")), kHead, Qt::AlignRight));
    h.elements.push_back(
        text(5200, 360, 2200, 180, QLocale().toString(started.time(), QLocale::ShortFormat), kHead, Qt::AlignRight));
    h.elements.push_back(text(0, 250, 7400, 300, QStringLiteral("DARBO SUTARČIŲ SĄRAŠAS"), kTitle, Qt::AlignHCenter));
    const int top = 650, head = 380;
    const RuledTable t({0, 800, 4000, 5200, 6300, 7400},
                       {30, 20, head - 40, kHeadBold, Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap)},
                       {40, 20, 180, kRow});
    h.height = top + t.head(h, top, head,
                            {QStringLiteral("Tab. Nr."), QStringLiteral("Pavardė, vardas"), QStringLiteral("Sutarties Nr."),
                             QStringLiteral("Sutarties data"), QStringLiteral("Darbų pradžios data")});
    l.pageHeader = h;
    Band d = t.row(220);
    t.cell(
        d, 0, [cur](const RunInfo&) { return Value(blankZero((*cur)->tn)); }, Qt::AlignRight);
    t.cell(d, 1, [cur](const RunInfo&) { return Value((*cur)->name.left(35)); }).font = kName;
    t.cell(
        d, 2, [cur](const RunInfo&) { return Value(blankZero((*cur)->number)); }, Qt::AlignRight);
    t.cell(
        d, 3, [cur](const RunInfo&) { return Value(app::shortDate((*cur)->date)); }, Qt::AlignHCenter);
    t.cell(
        d, 4, [cur](const RunInfo&) { return Value(app::shortDate((*cur)->start)); }, Qt::AlignHCenter);
    l.details[0] = d;
    return l;
}

}  // namespace

rpt::RunResult DARB_SUT_R(st::Context& ctx, rpt::Host& host, int order) {
    // gather reads ZM01D and ZMSUT without a table use of its own, so these must stand before the
    // walk is built.
    ui::TableUse useRules(ctx.table<db::TAISEIL>()), useZm(ctx.table<db::ZM01D>()), useSut(ctx.table<db::ZMSUT>());
    const Line* cur = nullptr;
    ListWalk<Line> walk(gather(ctx, order), [&cur](Engine& e, const Line& l) {
        // Must come before detail(0), whose cells read the row through cur.
        cur = &l;
        e.detail(0);
    });
    RunOptions o;
    o.perCycle = 1000;
    return runReport(host, walk, listLayout(&cur, QDateTime::currentDateTime()), o);
}

}  // namespace hr::contracts
