// The contracts list "DARBO SUTARČIŲ SĄRAŠAS": every contract with the
// employee's name, by staff number or by contract number.
#include "hr/contracts/contract_registers.h"

#include "dialogs/values.h"
#include "forms/form_core.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"
#include "users/status.h"

#include <QLocale>

#include <algorithm>
#include <unordered_map>

namespace contracts {

namespace {

using namespace rpt;

const FontSpec kHead = font(QStringLiteral("Arial"), 8);
const FontSpec kHeadBold = font(QStringLiteral("Arial"), 8, true);
const FontSpec kTitle = font(QStringLiteral("Times New Roman"), 14, true);
const FontSpec kRow = font(QStringLiteral("Arial"), 8);
const FontSpec kName = font(QStringLiteral("Arial Narrow"), 8);
const int kCols[] = {0, 800, 4000, 5200, 6300, 7400};

struct Line {
    int tn = 0;
    int32_t number = 0, date = 0, start = 0;
    QString name;
};

QString blankZero(int64_t v) { return v == 0 ? QString() : QString::number(v); }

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
    if (order == 0)
        std::stable_sort(out.begin(), out.end(), [](const Line& a, const Line& b) {
            return a.tn != b.tn ? a.tn < b.tn : a.number < b.number;
        });
    else
        std::stable_sort(out.begin(), out.end(), [](const Line& a, const Line& b) { return a.number < b.number; });
    return out;
}

Layout listLayout(const Line* const* cur, const QDateTime& started) {
    Layout l;
    l.title = kContractListTitle;
    Band h;
    h.elements.push_back(field(5200, 0, 2200, 180, QString(), [](const RunInfo& i) {
        return Value(QStringLiteral("Puslapio Nr.: ") + QString::number(i.page));
    }, kHead, Qt::AlignRight));
    h.elements.push_back(text(5200, 180, 2200, 180, fm::dateText(st::dayNumber(started.date()), QStringLiteral("@d17")), kHead, Qt::AlignRight));
    h.elements.push_back(text(5200, 360, 2200, 180, QLocale().toString(started.time(), QLocale::ShortFormat), kHead, Qt::AlignRight));
    h.elements.push_back(text(0, 250, 7400, 300, QStringLiteral("DARBO SUTARČIŲ SĄRAŠAS"), kTitle, Qt::AlignHCenter));
    const int top = 650, head = 380;
    const char* captions[] = {"Tab. Nr.", "Pavardė, vardas", "Sutarties Nr.", "Sutarties data", "Darbų pradžios data"};
    h.elements.push_back(box(0, top, 7400, head, 5));
    for (int c = 0; c < 5; ++c) {
        if (c) h.elements.push_back(line(kCols[c], top, 0, head, 5));
        Element e = text(kCols[c] + 30, top + 20, kCols[c + 1] - kCols[c] - 60, head - 40, QString::fromUtf8(captions[c]), kHeadBold, Qt::AlignCenter);
        e.align = Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap);
        h.elements.push_back(e);
    }
    h.height = top + head;
    l.pageHeader = h;
    Band d;
    d.height = 220;
    d.elements.push_back(box(0, 0, 7400, 220, 5));
    for (int c = 1; c < 5; ++c) d.elements.push_back(line(kCols[c], 0, 0, 220, 5));
    auto cell = [&d](int c, ValueFn v, const FontSpec& f, Qt::Alignment a) {
        d.elements.push_back(field(kCols[c] + 40, 20, kCols[c + 1] - kCols[c] - 80, 180, QString(), std::move(v), f, a));
    };
    cell(0, [cur](const RunInfo&) { return Value(blankZero((*cur)->tn)); }, kRow, Qt::AlignRight);
    cell(1, [cur](const RunInfo&) { return Value((*cur)->name.left(35)); }, kName, Qt::AlignLeft);
    cell(2, [cur](const RunInfo&) { return Value(blankZero((*cur)->number)); }, kRow, Qt::AlignRight);
    cell(3, [cur](const RunInfo&) { return Value(app::shortDate((*cur)->date)); }, kRow, Qt::AlignHCenter);
    cell(4, [cur](const RunInfo&) { return Value(app::shortDate((*cur)->start)); }, kRow, Qt::AlignHCenter);
    l.details[0] = d;
    return l;
}

}  // namespace

rpt::RunResult DARB_SUT_R(st::Context& ctx, rpt::Host& host, int order) {
    ui::TableUse useRules(ctx.table<db::TAISEIL>()), useZm(ctx.table<db::ZM01D>()), useSut(ctx.table<db::ZMSUT>());
    const Line* cur = nullptr;
    ListWalk<Line> walk(gather(ctx, order), [&cur](Engine& e, const Line& l) {
        cur = &l;
        e.detail(0);
    });
    RunOptions o;
    o.perCycle = 1000;
    return runReport(host, walk, listLayout(&cur, QDateTime::currentDateTime()), o);
}

}  // namespace contracts
