/*
 * Gathers one fuel document into a flat list of rows and prints that list. The entry function
 * reads the card lines, the supplier and the document's lines, works out the totals itself and
 * tags each row with the band that prints it. A walk then hands the rows to the engine one by one.
 * The detail fields hold no data: they read the current row through a shared pointer, which the
 * walk must set before it asks for a band.
 */
#include "fleet/fuel/kuro_det_r.h"

#include "dialogs/helpers.h"
#include "storage/errors.h"
#include "storage/run.h"
#include "tables/accounting.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <algorithm>
#include <unordered_map>

namespace fleet {

namespace {

using namespace rpt;
using st::Decimal;

const FontSpec kSmall = font(QStringLiteral("Arial"), 8);
const FontSpec kBold = font(QStringLiteral("Arial"), 8, true);

// What one printed row holds: a document line, the document's totals, a
// card's heading, a card line or a card's total.
struct Item {
    // The values are the keys of Layout::details and the argument of Engine::detail, so a new one
    // also needs its band in detailsLayout.
    enum Band : int { DocumentLine = 0, DocumentTotal = 1, CardHead = 2, CardLine = 3, CardTotal = 4 };
    // Stays the first member, because Item{Item::CardHead} sets it by position and leaves the rest
    // at their defaults.
    Band band = DocumentLine;
    int32_t line = 0, item = 0;
    int16_t employee = 0;
    QString itemName, employeeName, card, receipt;
    // The total rows are summed straight into these, so they have to start at zero.
    Decimal quantity{0, 3}, split{0, 3};
};

// E_EOF is how a walk with next() ends normally, so it does not count as a failure.
bool readFailed(st::Context& ctx) { return ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF; }

// Lives for one run of the report and keeps a reference to the context, which must outlive it. A
// number without a name is remembered as blank, so it is not looked up again either.
class Names {
public:
    explicit Names(st::Context& ctx) : ctx_(ctx) {}
    // Each item's and each employee's name read once.
    QString item(int32_t nn) {
        // The entry is made first and filled in place only when it is new: an item found on three
        // lines costs one read of ZM15M.
        auto [it, added] = items_.try_emplace(nn);
        if (added) {
            auto& m = ctx_.table<db::ZM15M>();
            m.clear();
            m.rec.NN = nn;
            if (m.get(db::ZM15M::NN_KEY)) it->second = m.rec.VP.str();
            // A number that is not found must not leave its error behind, or the caller's
            // readFailed after its loop could take it for a failed read.
            ctx_.error().clear();
        }
        return it->second;
    }
    QString employee(int16_t code) {
        auto [it, added] = employees_.try_emplace(code);
        if (added) it->second = dlg::PAVADIN(ctx_, 1, code);
        return it->second;
    }

private:
    st::Context& ctx_;
    std::unordered_map<int32_t, QString> items_;
    std::unordered_map<int16_t, QString> employees_;
};

// The layout is built before any row is current, so it takes the address of the caller's row
// pointer and follows it only while printing. That pointer must live until the report has run.
// Columns end at 7268, the width of the rules: the last one starts at 6550 and is 718 wide.
Layout detailsLayout(const ReportSession& s, const db::KUR_K_Rec& k, const QString& supplier, const Item* const* cur) {
    Layout l;
    l.title = kFuelDetailsTitle;
    Band h = listPageHead(
        s, QStringLiteral("Kuro detalizacija"), kSmall,
        [](int page) { return QStringLiteral("Puslapio Nr.: ") + QString::number(page); }, QStringLiteral("yyyy.MM.dd"));
    h.elements.push_back(text(0, 900, 900, 190, format(QStringLiteral("@d10.b"), int64_t(k.DAT)), kBold));
    h.elements.push_back(text(950, 900, 1300, 190, k.SER.str(), kBold));
    h.elements.push_back(text(2300, 900, 700, 190, format(QStringLiteral("@n_8b"), int64_t(k.DN)).trimmed(), kBold));
    h.elements.push_back(text(3100, 900, 700, 190, format(QStringLiteral("@n_8b"), int64_t(k.TP)).trimmed(), kBold));
    h.elements.push_back(text(3850, 900, 3418, 190, supplier.left(45), kBold));
    h.elements.push_back(line(0, 1120, 7268, 0, 10));
    // Headings stand in two rows of 170: the upper at 1140, the lower at 1310, where the upper
    // ends. A group heading spans its columns, as "Kuras" from 500 to 3400 does over code and name
    // (1150 + 2250 = 3400).
    const auto head = [&h](int x, int y, int w, const char* t, Qt::Alignment a = Qt::AlignLeft) {
        h.elements.push_back(text(x, y, w, 170, QString::fromUtf8(t), kBold, a));
    };
    head(0, 1140, 450, "Eil. Nr.", Qt::AlignRight);
    head(500, 1140, 2900, "Kuras", Qt::AlignHCenter);
    head(500, 1310, 600, "Kodas", Qt::AlignRight);
    head(1150, 1310, 2250, "Pavadinimas");
    head(3450, 1140, 2300, "Materialiai atsakingas", Qt::AlignHCenter);
    head(3450, 1310, 450, "Kodas", Qt::AlignRight);
    head(3950, 1310, 1800, "Pavadinimas");
    head(5800, 1140, 700, "Kiekis", Qt::AlignRight);
    head(6550, 1140, 718, "Pask. kiekis", Qt::AlignRight);
    h.elements.push_back(line(0, 1500, 7268, 0, 10));
    h.height = 1540;
    l.pageHeader = h;

    // Turns a getter on Item into the callback a field wants. The row is looked up on each call,
    // so one band serves all the rows of its kind.
    const auto value = [cur](auto get) { return [cur, get](const RunInfo&) { return Value(get(**cur)); }; };
    Band d;
    d.height = 180;
    d.elements.push_back(field(0, 0, 450, 180, QStringLiteral("@n_6b"), value([](const Item& i) { return int64_t(i.line); }),
                               kSmall, Qt::AlignRight));
    d.elements.push_back(field(500, 0, 600, 180, QStringLiteral("@n_8b"), value([](const Item& i) { return int64_t(i.item); }),
                               kSmall, Qt::AlignRight));
    d.elements.push_back(
        field(1150, 0, 2250, 180, QStringLiteral("@s45"), value([](const Item& i) { return i.itemName; }), kSmall));
    d.elements.push_back(field(3450, 0, 450, 180, QStringLiteral("@n_5b"),
                               value([](const Item& i) { return int64_t(i.employee); }), kSmall, Qt::AlignRight));
    d.elements.push_back(
        field(3950, 0, 1800, 180, QStringLiteral("@s35"), value([](const Item& i) { return i.employeeName; }), kSmall));
    d.elements.push_back(field(5800, 0, 700, 180, QStringLiteral("@n-_14.3b"), value([](const Item& i) { return i.quantity; }),
                               kSmall, Qt::AlignRight));
    d.elements.push_back(field(6550, 0, 718, 180, QStringLiteral("@n-_14.3b"), value([](const Item& i) { return i.split; }),
                               kSmall, Qt::AlignRight));
    l.details[Item::DocumentLine] = d;

    Band t;
    t.height = 300;
    t.elements.push_back(line(0, 20, 7268, 0, 10));
    t.elements.push_back(text(3450, 60, 2300, 180, QStringLiteral("Iš viso dokumente:"), kBold));
    // Same left edge and width as the quantity columns of the document line, so the totals stand
    // under them; change both bands together.
    t.elements.push_back(field(5800, 60, 700, 180, QStringLiteral("@n-_14.3b"), value([](const Item& i) { return i.quantity; }),
                               kBold, Qt::AlignRight));
    t.elements.push_back(field(6550, 60, 718, 180, QStringLiteral("@n-_14.3b"), value([](const Item& i) { return i.split; }),
                               kBold, Qt::AlignRight));
    l.details[Item::DocumentTotal] = t;

    Band ch;
    ch.height = 330;
    // Keeps the heading on the page of the card's first line, which is the row that follows it.
    ch.keepWithNext = true;
    ch.elements.push_back(text(0, 100, 1500, 180, QStringLiteral("Kortelės Nr."), kBold));
    ch.elements.push_back(text(1550, 100, 1500, 180, QStringLiteral("Čekio Nr."), kBold));
    ch.elements.push_back(text(3100, 100, 2650, 180, QStringLiteral("Kuras"), kBold));
    ch.elements.push_back(text(5800, 100, 800, 180, QStringLiteral("Kiekis"), kBold, Qt::AlignRight));
    ch.elements.push_back(text(6650, 100, 618, 180, QStringLiteral("Eil. Nr."), kBold, Qt::AlignRight));
    ch.elements.push_back(line(0, 300, 7268, 0, 10));
    l.details[Item::CardHead] = ch;

    Band c;
    c.height = 180;
    c.elements.push_back(field(0, 0, 1500, 180, QStringLiteral("@s20"), value([](const Item& i) { return i.card; }), kSmall));
    c.elements.push_back(
        field(1550, 0, 1500, 180, QStringLiteral("@s20"), value([](const Item& i) { return i.receipt; }), kSmall));
    c.elements.push_back(field(3100, 0, 600, 180, QStringLiteral("@n_8b"), value([](const Item& i) { return int64_t(i.item); }),
                               kSmall, Qt::AlignRight));
    c.elements.push_back(
        field(3750, 0, 2000, 180, QStringLiteral("@s35"), value([](const Item& i) { return i.itemName.left(35); }), kSmall));
    // Card quantities are shown with two decimals, the document's with three. This touches only
    // the printed form, as the card's total is summed from the rows' values.
    c.elements.push_back(field(5800, 0, 800, 180, QStringLiteral("@n-_14.2"), value([](const Item& i) { return i.quantity; }),
                               kSmall, Qt::AlignRight));
    c.elements.push_back(field(6650, 0, 618, 180, QStringLiteral("@n_8b"), value([](const Item& i) { return int64_t(i.line); }),
                               kSmall, Qt::AlignRight));
    l.details[Item::CardLine] = c;

    Band cf;
    cf.height = 260;
    cf.elements.push_back(line(3100, 20, 4168, 0, 10));
    cf.elements.push_back(text(3100, 50, 2650, 180, QStringLiteral("Iš viso kortelėje:"), kBold));
    cf.elements.push_back(field(5800, 50, 800, 180, QStringLiteral("@n-_14.2"), value([](const Item& i) { return i.quantity; }),
                                kBold, Qt::AlignRight));
    l.details[Item::CardTotal] = cf;
    return l;
}

}  // namespace

// The inner block ends the table uses and the run before printing starts; from there on only the
// gathered rows and the supplier's name are needed.
rpt::RunResult kuro_det_r(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const db::KUR_K_Rec& k) {
    std::vector<Item> items;
    QString supplier;
    {
        auto& a = ctx.table<db::KUR_A>();
        auto& b = ctx.table<db::KUR_B>();
        auto& m = ctx.table<db::MRM1>();
        // ZM15M is opened here although this function does not read it itself: Names does, from
        // inside both loops.
        ui::TableUse useA(a, 1), useB(b, 1), useM(m, 1), useP(ctx.table<db::PAVAD>(), 0), useZ(ctx.table<db::ZM15M>(), 0);
        st::Run run(ctx);
        Names names(ctx);
        const QString series = k.SER.str();

        // The card lines of exactly the document's series, by card and receipt.
        std::vector<Item> cards;
        // The filled record only sets where the walk starts. Nothing bounds its end, so the loop
        // must compare date, number and series itself.
        b.clear();
        b.rec.DAT = k.DAT;
        b.rec.SER = series;
        b.rec.DN = k.DN;
        b.setFrom(db::KUR_B::INV_KEY);
        while (b.next() && b.rec.DAT == k.DAT && b.rec.DN == k.DN && b.rec.SER.str().toUpper() == series.toUpper()) {
            // Lines whose series differs only in letter case are passed over, not taken as the
            // end: for series "AB" a line with "ab" is skipped and a later "AB" is still found.
            if (b.rec.SER.str() != series) continue;
            Item i;
            i.band = Item::CardLine;
            i.card = b.rec.KORT_NR.str();
            i.receipt = b.rec.CEK_NR.str();
            i.item = b.rec.NN;
            i.itemName = names.item(b.rec.NN);
            i.quantity = b.rec.K.value();
            i.line = b.rec.EIL_NR;
            cards.push_back(i);
        }
        // A failed read warns and the report goes on with the lines read so far; the error is then
        // cleared for the next table.
        if (readFailed(ctx)) ui::STANDARDWARNING(ctx, 35, QStringLiteral("KUR_B"));
        ctx.error().clear();
        // The grouping below compares neighbours only, so a card's lines must stand together. Card
        // and receipt are compared as strings, and lines equal in both keep the order they were
        // read in.
        std::stable_sort(cards.begin(), cards.end(), [](const Item& x, const Item& y) {
            return std::make_pair(x.card, x.receipt) < std::make_pair(y.card, y.receipt);
        });

        m.clear();
        m.rec.KODAS = k.TP;
        // An unknown supplier leaves the name blank in the page header and does not stop the
        // report.
        if (m.get(db::MRM1::KODAS_KEY)) supplier = m.rec.IP.str();
        ctx.error().clear();

        // The document's lines, its series in any letter case.
        Item total;
        total.band = Item::DocumentTotal;
        a.clear();
        a.rec.DAT = k.DAT;
        a.rec.SER = series;
        a.rec.DN = k.DN;
        a.setFrom(db::KUR_A::INV_KEY);
        while (a.next() && a.rec.DAT == k.DAT && a.rec.DN == k.DN && a.rec.SER.str().toUpper() == series.toUpper()) {
            Item i;
            i.line = a.rec.EIL_NR;
            i.item = a.rec.NN;
            i.itemName = names.item(a.rec.NN);
            i.employee = a.rec.MA;
            i.employeeName = names.employee(a.rec.MA);
            i.quantity = a.rec.K.value();
            i.split = a.rec.K_PASK.value();
            total.quantity += i.quantity;
            total.split += i.split;
            items.push_back(i);
        }
        if (readFailed(ctx)) ui::STANDARDWARNING(ctx, 35, QStringLiteral("KUR_A"));
        ctx.error().clear();

        // Card lines alone print nothing: without a document line the ones already read are
        // dropped and the list stays empty.
        if (!items.empty()) {
            items.push_back(total);
            Decimal cardTotal(0, 3);
            for (size_t i = 0; i < cards.size(); ++i) {
                // A card opens a group where its number differs from the line before. Cards A, A,
                // B with 10, 5 and 20 give heading, two lines, total 15, heading, one line, total
                // 20.
                if (i == 0 || cards[i].card != cards[i - 1].card) {
                    items.push_back(Item{Item::CardHead});
                    cardTotal = Decimal(0, 3);
                }
                items.push_back(cards[i]);
                cardTotal += cards[i].quantity;
                // The test for the last line comes first, so cards[i + 1] is not read past the
                // end.
                if (i + 1 == cards.size() || cards[i + 1].card != cards[i].card) {
                    Item f{Item::CardTotal};
                    f.quantity = cardTotal;
                    items.push_back(f);
                }
            }
        }
    }
    // Shared by the walk, which sets it, and the layout, which reads it; it is null until the
    // first row. The page header has fixed texts and does not need it.
    const Item* cur = nullptr;
    ListWalk<Item> walk(std::move(items), [&cur](Engine& e, const Item& i) {
        cur = &i;
        e.detail(i.band);
    });
    return runReport(host, walk, detailsLayout(s, k, supplier, &cur));
}

}  // namespace fleet
