/*
 * Collects the periods for the 12-SD list and replaces the stored list with them. F12SD_ROWS reads
 * the cards, the marked absence types, the absences and the certificates, and returns finished
 * rows in memory without touching QSD12. F12SD_COLLECT takes the whole-table hold first, then
 * collects, then rewrites the table in one transaction. After a successful write the hold is kept;
 * after an empty or failed one it is released.
 */
#include "hr/sodra/sd12_collect.h"

#include "dialogs/helpers.h"
#include "storage/run.h"
#include "storage/transaction.h"
#include "storage/whole_hold.h"
#include "ui/checkopen.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace hr::sodra {

namespace {

constexpr int kWriteSeconds = 2;

// Reaching the end of a table or not finding a record is a normal end of reading; any other
// nonzero code counts as a failure.
bool readFailed(st::Context& ctx) {
    const int code = ctx.errorCode();
    return code != 0 && code != st::E_EOF && code != st::E_NOT_FOUND;
}

// A card as the rows need it: the fields read, and the start of its rows
// made on first use, once for all of its leaves.
struct Card {
    int16_t tn;
    uint8_t unused;
    int32_t hiredSecond, dismissed;
    st::Str<35> name;
    st::Dec<6, 0> identity;
    st::Str<2> series;
    st::Long number;
    // Mutable because rowOf fills it through a const Card. Later rows copy it and set only the
    // dates and the reason, so the name is split once for each card.
    mutable std::optional<db::QSD12_Rec> start;

    explicit Card(const db::ZM01D_Rec& c)
        : tn(c.TN),
          unused(c.NAUD_POZ),
          hiredSecond(c.DPDAT2),
          dismissed(c.ATDAT),
          name(c.PVT),
          identity(c.ASM_KOD),
          series(c.SOC_SER),
          number(c.SOC_NR) {}
};

db::QSD12_Rec rowOf(const Card& card, int32_t from, int32_t to, int16_t prz) {
    if (!card.start) {
        db::QSD12_Rec r{};
        r.TN = card.tn;
        r.PVT = sd12Name(card.name.str());
        r.ASM_KOD = st::Decimal(card.identity);
        r.SOC_SER = card.series.str();
        r.SOC_NR = card.number;
        card.start = r;
    }
    db::QSD12_Rec r = *card.start;
    r.NUO = from;
    r.IKI = to;
    r.PRZ = prz;
    return r;
}

struct Leave {
    int32_t from, to;
    int16_t type;
    uint8_t position;
};

// The two-position rule over one employee's leaves in order of start: a
// leave that begins within the pending one on another position reports
// only the days common to both, with its own type.
void twoPositions(const Card& card, std::vector<Leave> leaves, std::vector<db::QSD12_Rec>& out) {
    // The loop below compares each leave only with the pending one, so it needs this order; leaves
    // equal in both start and position keep the order they were read in.
    std::stable_sort(leaves.begin(), leaves.end(),
                     [](const Leave& a, const Leave& b) { return a.from != b.from ? a.from < b.from : a.position < b.position; });
    bool pending = false;
    Leave p{};
    for (const Leave& b : leaves) {
        if (!pending) {
            p = b;
            pending = true;
        } else if (b.from > p.to || b.position == p.position) {
            // No common day, or the same position: the pending leave is final and reported whole,
            // and this one waits in its place.
            out.push_back(rowOf(card, p.from, p.to, p.type));
            p = b;
        } else {
            // The order of starts makes b.from the first common day. Days 10 to 20 on one position
            // and 15 to 25 on another give a single row, 15 to 20. Both leaves are then used up,
            // so the next one starts a new pending leave.
            out.push_back(rowOf(card, b.from, std::min(p.to, b.to), b.type));
            pending = false;
        }
    }
    // The last leave has no later one to meet and is reported whole.
    if (pending) out.push_back(rowOf(card, p.from, p.to, p.type));
}

}  // namespace

QString sd12Name(const QString& cardName) {
    // The given name, a blank and the surname, in capitals; a name that
    // cannot be split is that blank alone.
    const QString both = dlg::ZMOGUS(cardName, 3);
    return dlg::upper1257(both.isEmpty() ? QStringLiteral(" ") : both).left(35);
}

QString sd12Reason(int prz) {
    switch (prz) {
        case 5: return QStringLiteral("01");
        case 7: return QStringLiteral("03");
        case 4: return QStringLiteral("04");
        case 9: return QStringLiteral("05");
        case 3: return QStringLiteral("06");
        case kUnpaidCertificate: return QStringLiteral("07");
        case 10: return QStringLiteral("08");
        case 11: return QStringLiteral("09");
        default: return QStringLiteral("99");
    }
}

QString sd12HeldText() {
    return QStringLiteral(
        "12-SD sąrašą dabar peržiūri kita darbo vieta. Surinkti bus galima, kai ten sąrašas "
        "bus uždarytas.");
}

std::vector<db::QSD12_Rec> F12SD_ROWS(st::Context& ctx, const SD12Choice& c) {
    std::vector<db::QSD12_Rec> out;
    const bool cancelled = c.kind.trimmed() == QLatin1String("A");
    auto& types = ctx.table<db::ATOIST>();
    auto& a = ctx.table<db::ATOST>();
    auto& b = ctx.table<db::BIULDAT>();
    auto& z = ctx.table<db::ZM01D>();
    ui::TableUse useT(types, 1), useA(a, 1), useB(b, 1), useZ(z, 1);
    if (!useT.ok() || !useA.ok() || !useB.ok() || !useZ.ok()) return out;
    // From an employee card the card's own buffers are left as they were.
    struct Keep {
        // The destructor puts the buffer back on every return below. These guards are declared
        // after the table uses and so end before them, while the tables are still in use.
        st::Table& t;
        QByteArray image;
        ~Keep() { t.setImage(image); }
    } keepZ{z, z.image()}, keepA{a, a.image()}, keepB{b, b.image()}, keepT{types, types.image()};
    const st::Run reads(ctx);

    // The cards, once: all of them, or the one card; found by staff number.
    std::vector<Card> cards;
    // One slot for each 16-bit staff number, holding an index into cards or -1. The number is
    // taken as unsigned, so a negative one has a slot too: -1 goes to 65535.
    std::vector<int32_t> at(size_t(1) << 16, -1);
    auto keep = [&] {
        int32_t& i = at[size_t(uint16_t(int16_t(z.rec.TN)))];
        // When several cards share a staff number, the first one read stays.
        if (i >= 0) return;
        i = int32_t(cards.size());
        cards.emplace_back(z.rec);
    };
    z.clear();
    if (c.employee != 0) {
        z.rec.TN = c.employee;
        if (z.get(db::ZM01D::TN_KEY)) keep();
    } else {
        z.set(db::ZM01D::TN_KEY);
        while (z.next()) keep();
    }
    // Null for a missing card and for one marked as unused, so callers skip both alike. The
    // pointers stay valid because cards no longer grows from here on.
    auto cardOf = [&](int16_t tn) -> const Card* {
        const int32_t i = at[size_t(uint16_t(tn))];
        return i < 0 || cards[size_t(i)].unused != 0 ? nullptr : &cards[size_t(i)];
    };

    std::vector<int16_t> marked;
    types.clear();
    types.set(db::ATOIST::ID_KEY);
    while (types.next())
        if (types.rec.SD_POZ == 1) marked.push_back(int16_t(types.rec.ID));

    std::map<int16_t, std::vector<Leave>> twoPositioned;  // in staff-number order
    for (int16_t type : marked) {
        a.clear();
        a.rec.TIPAS = type;
        // Granted leave is selected by its start APR, cancelled leave by ND; the key chosen below
        // matches, so the read can begin at the period's first day.
        if (cancelled) a.rec.ND = c.from;
        else a.rec.APR = c.from;
        a.setFrom(cancelled ? db::ATOST::ATOST_NT_KEY : db::ATOST::ATOST_PR_KEY);
        while (a.next()) {
            const db::ATOST_Rec& v = a.rec;
            // The key runs by type and then by date, so the first row of another type or past the
            // period ends this type.
            if (v.TIPAS != type || (cancelled ? v.ND : v.APR) > c.to) break;
            // Other employees' rows lie between the wanted ones under this key, so they are
            // skipped and do not end the loop.
            if (c.employee != 0 && v.TN != c.employee) continue;
            const Card* card = cardOf(v.TN);
            if (!card) continue;
            // Without a second position, or with the main one dismissed, the leave is reported as
            // it stands. The others are gathered first, because overlapping leaves may be of
            // different types.
            if (card->hiredSecond == 0 || card->dismissed != 0) out.push_back(rowOf(*card, v.APR, v.APB, v.TIPAS));
            else twoPositioned[v.TN].push_back({v.APR, v.APB, v.TIPAS, v.ET_NR});
        }
    }
    // Runs only after all marked types are read. A staff number gets into the map only with a
    // usable card, so cardOf cannot give null here.
    for (const auto& [tn, leaves] : twoPositioned) twoPositions(*cardOf(tn), leaves, out);

    b.clear();
    if (c.employee != 0) {
        b.rec.TN = c.employee;
        b.setFrom(db::BIULDAT::TN_KEY);
    } else {
        b.set(db::BIULDAT::TN_KEY);
    }
    while (b.next()) {
        const db::BIULDAT_Rec& cert = b.rec;
        if (c.employee != 0 && cert.TN != c.employee) break;
        // Any overlap counts, and the row keeps the certificate's full dates. For a period of days
        // 100 to 130, a certificate of 90 to 100 is taken and one of 80 to 99 is not.
        if (cert.TIPAS != 2 || cert.PAB_DATA < c.from || cert.PR_DATA > c.to) continue;
        if (const Card* card = cardOf(cert.TN)) out.push_back(rowOf(*card, cert.PR_DATA, cert.PAB_DATA, kUnpaidCertificate));
    }
    if (readFailed(ctx)) out.clear();
    ctx.error().clear();
    return out;
}

SD12Result F12SD_COLLECT(st::Context& ctx, const SD12Choice& choice) {
    SD12Result res;
    auto& q = ctx.table<db::QSD12>();
    if (!ui::useTable(q, 1)) {
        res.message = QStringLiteral("Nepavyko atidaryti 12-SD sąrašo: ") + ctx.errorText();
        return res;
    }
    // Taken before anything is collected, so two stations cannot rewrite the list at the same
    // time.
    if (!st::holdWhole(q, 0)) {
        res.fill = ctx.errorCode() == st::E_HELD ? SD12Fill::HeldElsewhere : SD12Fill::Failed;
        res.message = res.fill == SD12Fill::HeldElsewhere ? sd12HeldText() : ctx.errorText();
        return res;
    }
    const std::vector<db::QSD12_Rec> rows = F12SD_ROWS(ctx, choice);
    if (rows.empty()) {
        q.release();
        res.fill = SD12Fill::Empty;
        return res;
    }
    const QByteArray keep = q.image();
    // The list written anew, all or nothing: what failed, or empty.
    const QString failed = [&]() -> QString {
        // The transaction lives only inside this lambda, so a return before the commit undoes the
        // deletes and the adds together.
        st::Transaction tx(ctx, kWriteSeconds, {&q});
        if (!tx) return QStringLiteral("12-SD sąrašas užimtas kitoje darbo vietoje, surinkimas neatliktas.");
        q.clear();
        q.set(db::QSD12::TN_KEY);
        while (q.next())
            if (!q.del()) return QStringLiteral("Nepavyko pašalinti ankstesnio sąrašo eilučių, surinkimas neatliktas.");
        // The loop above ends on a read error just as it does at the end of the table; without
        // this check new rows could be added beside old ones that were never reached.
        if (readFailed(ctx)) return QStringLiteral("Nepavyko perskaityti 12-SD sąrašo, surinkimas neatliktas.");
        ctx.error().clear();
        for (const db::QSD12_Rec& r : rows) {
            q.rec = r;
            if (!q.add()) return QStringLiteral("Nepavyko įrašyti sąrašo eilutės, surinkimas neatliktas.");
        }
        if (!tx.commit()) return QStringLiteral("Nepavyko įrašyti 12-SD sąrašo, surinkimas neatliktas.");
        return QString();
    }();
    if (!failed.isEmpty()) {
        // Rolled back by now, before the hold goes.
        const QString detail = ctx.errorText();
        q.setImage(keep);
        q.release();
        res.fill = SD12Fill::Failed;
        res.message = failed + (detail.isEmpty() ? QString() : QStringLiteral("\n") + detail);
        return res;
    }
    // There is no release on this path: the hold must last while the list window shows these rows.
    q.setImage(keep);
    res.fill = SD12Fill::Written;
    res.rows = int(rows.size());
    return res;
}

}  // namespace hr::sodra
