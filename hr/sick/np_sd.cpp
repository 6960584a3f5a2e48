#include "hr/sick/np_sd.h"

#include "hr/sick/certificates.h"
#include "integrity/integrity.h"
#include "storage/add_group.h"
#include "storage/run.h"
#include "storage/transaction.h"
#include "tables/employees.h"
#include "tables/payroll.h"

#include <QDate>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

namespace hr::sick {

namespace {

constexpr int kAccrual312 = 312;

bool sameNotice(const db::NP_SDB_Rec& l, const db::NP_SDA_Rec& n) { return l.DAT == n.DAT && l.NR == n.NR; }

// Positions the lines table at the notice's first line.
void atLines(st::Tbl<db::NP_SDB>& b, const db::NP_SDA_Rec& n) {
    b.clear();
    b.rec.DAT = n.DAT.value();
    b.rec.NR = n.NR.value();
    b.setFrom(db::NP_SDB::INV_KEY);
}

// Deletes every line of the notice; false on a storage failure.  The
// lines are found first and deleted after, so that no delete makes the walk
// look for its place again.
bool deleteLines(st::Context& ctx, const db::NP_SDA_Rec& n) {
    auto& b = ctx.table<db::NP_SDB>();
    atLines(b, n);
    std::vector<int64_t> found;
    while (b.next() && sameNotice(b.rec, n)) found.push_back(b.position());
    if (ctx.error().code != 0 && ctx.error().code != st::E_EOF && ctx.error().code != st::E_NOT_FOUND) return false;
    ctx.error().clear();
    for (const int64_t at : found)
        if (!b.getPosition(at) || !b.del()) return false;
    return true;
}

// Says why the collection failed; it goes back whole as it returns.
bool fail(st::Context& ctx, QString* why) {
    if (why) *why = ctx.errorText();
    return false;
}

QString appendName(QString names, const QString& name) {
    QString n = name;
    while (n.endsWith(QLatin1Char(' '))) n.chop(1);
    return (names + QLatin1Char(' ') + n + QLatin1Char(',')).left(70);
}

}  // namespace

bool SALINTI_B(st::Context& ctx, const db::NP_SDA_Rec& n) {
    auto& b = ctx.table<db::BIULDAT>();
    if (!deleteLines(ctx, n)) return false;
    b.set(db::BIULDAT::REG_KEY);
    while (b.next()) {
        if (b.rec.NP_ID != n.ID) continue;
        b.rec.NP_ID = 0;
        if (!b.put()) return false;
    }
    ctx.error().clear();
    return true;
}

QString noticeNames(st::Context& ctx, const db::NP_SDA_Rec& n, int64_t leaving) {
    auto& l = ctx.table<db::NP_SDB>();
    auto& z = ctx.table<db::ZM01D>();
    QString names;
    atLines(l, n);
    std::vector<int> tns;
    while (l.next() && sameNotice(l.rec, n))
        if (l.position() != leaving) tns.push_back(l.rec.TN);
    ctx.error().clear();
    for (int tn : tns) {
        z.clear();
        z.rec.TN = int16_t(tn);
        names = appendName(names, tn != 0 && z.get(db::ZM01D::TN_KEY) ? z.rec.PVT.str() : QString());
    }
    ctx.error().clear();
    return names;
}

bool ISVAL_BIUL(st::Context& ctx, const db::NP_SDA_Rec& n, const db::NP_SDB_Rec& line, int64_t leaving) {
    auto& a = ctx.table<db::NP_SDA>();
    auto& b = ctx.table<db::BIULDAT>();
    // QBIUL: the line's certificates that name one.
    std::set<std::pair<QString, int64_t>> numbers;
    auto take = [&numbers](const st::Str<2>& ser, const st::Long& nr) {
        if (!ser.isBlank() || nr != 0) numbers.insert({ser.str().trimmed().toUpper(), nr.value()});
    };
    take(line.A51_SER, line.A51_NR), take(line.A52_SER, line.A52_NR), take(line.A53_SER, line.A53_NR);
    take(line.A54_SER, line.A54_NR), take(line.A55_SER, line.A55_NR), take(line.A56_SER, line.A56_NR);
    take(line.A81_SER, line.A81_NR), take(line.A82_SER, line.A82_NR);
    b.set(db::BIULDAT::REG_KEY);
    while (b.next()) {
        if (n.ID == 0 || b.rec.NP_ID != n.ID || (line.TN != 0 && b.rec.TN != line.TN)) continue;
        if (!numbers.count({b.rec.SER.str().trimmed().toUpper(), b.rec.NR.value()})) continue;
        b.rec.NP_ID = 0;
        if (!b.put()) return false;
    }
    ctx.error().clear();
    const QString names = noticeNames(ctx, n, leaving);
    a.clear();
    a.rec.ID = n.ID.value();
    if (!a.get(db::NP_SDA::ID_KEY)) return false;
    a.rec.APDRAUST = names;
    return a.put();
}

namespace {

// A card as a line takes it; its texts kept as stored and made texts only
// for the cards that get a line.
struct Card {
    int tn = 0;
    st::Str<35> name;
    st::Decimal code;
    st::Str<2> socSer;
    int32_t socNr = 0;
};

// Where a certificate's series and number go on a line: A51 ... A56.
void putIllness(db::NP_SDB_Rec& l, int count, const db::BIULDAT_Rec& c) {
    st::Str<2>* ser[] = {&l.A51_SER, &l.A52_SER, &l.A53_SER, &l.A54_SER, &l.A55_SER, &l.A56_SER};
    st::Long* nr[] = {&l.A51_NR, &l.A52_NR, &l.A53_NR, &l.A54_NR, &l.A55_NR, &l.A56_NR};
    const int i = std::clamp(count, 1, 6) - 1;
    *ser[i] = c.SER.str();
    *nr[i] = c.NR.value();
}

// PAIESKA: the line the certificate continues, or none; `own` holds the
// places of the employee's lines, in the order they were made.
db::NP_SDB_Rec* continued(std::vector<db::NP_SDB_Rec>& lines, const std::vector<size_t>& own, const db::BIULDAT_Rec& c) {
    for (const size_t i : own) {
        db::NP_SDB_Rec& l = lines[i];
        if (l.TN != c.TN || l.TIP != c.TIPAS) continue;
        if ((c.TIPAS == Illness || c.TIPAS == Nursing) && c.PR_DATA == l.A7 + 1 && l.PAZ < 6) return &l;
        if (c.TIPAS == Maternity && c.PR_DATA == l.A10 + 1 && l.PAZ < 2) return &l;
    }
    return nullptr;
}

// PASALPOS_SUMA: the accruals 312 paying this certificate in the months
// from its first day's month to the month after its last day's month.
struct Benefit {
    st::Decimal sum;
    st::Decimal days;
};
Benefit benefitOf(const std::multimap<int, db::DUT01_Rec>& accruals, const db::BIULDAT_Rec& c) {
    Benefit b;
    const QDate first = st::dateOfDay(c.PR_DATA), last = st::dateOfDay(c.PAB_DATA);
    if (!first.isValid() || !last.isValid()) return b;
    const int lo = first.year() * 100 + first.month();
    const QDate after = QDate(last.year(), last.month(), 1).addMonths(1);
    const int hi = after.year() * 100 + after.month();
    auto [from, to] = accruals.equal_range(c.TN);
    for (auto it = from; it != to; ++it) {
        const db::DUT01_Rec& d = it->second;
        const int ym = d.MTU * 100 + d.MU;
        if (ym < lo || ym > hi || d.BNR != c.NR || d.SER.str().trimmed() != c.SER.str().trimmed()) continue;
        b.sum += d.S.value();
        b.days += d.AD.value();
    }
    return b;
}

}  // namespace

bool collectNotice(st::Context& ctx, int32_t from, int32_t to, QString* why) {
    auto& a = ctx.table<db::NP_SDA>();
    auto& al = ctx.table<db::NP_SDA_AL>();
    auto& l = ctx.table<db::NP_SDB>();
    auto& b = ctx.table<db::BIULDAT>();
    auto& z = ctx.table<db::ZM01D>();
    auto& d = ctx.table<db::DUT01>();
    const db::NP_SDA_Rec n = a.rec;
    // What the collection reads besides the certificates, once: the cards
    // and the accruals 312.
    std::vector<Card> cards;  // in staff-number order, as read
    std::multimap<int, db::DUT01_Rec> accruals;
    int32_t source = n.ID;
    {
        st::Run run(ctx);
        z.set(db::ZM01D::TN_KEY);
        while (z.next())
            cards.push_back({z.rec.TN.value(), z.rec.PVT, z.rec.ASM_KOD.value(), z.rec.SOC_SER, z.rec.SOC_NR.value()});
        ctx.error().clear();
        d.clear();
        d.rec.DRK = kAccrual312;
        d.setFrom(db::DUT01::DRK_KEY);
        while (d.next() && d.rec.DRK == kAccrual312) accruals.emplace(d.rec.TN, d.rec);
        ctx.error().clear();
        if (n.TIKSL == 1) {
            al.clear();
            al.rec.DAT = n.TDAT.value();
            al.rec.NR = n.TNR.value();
            if (al.get(db::NP_SDA_AL::DAT_KEY) && al.rec.ID != 0) source = al.rec.ID;
            ctx.error().clear();
        }
    }
    st::Transaction tx(ctx, ri::kLockSeconds, {&a, &l, &b});
    if (!tx) return fail(ctx, why);
    if (!deleteLines(ctx, n)) return fail(ctx, why);
    std::vector<db::NP_SDB_Rec> lines;
    std::unordered_map<int, std::vector<size_t>> linesOf;  // by staff number
    QString names;
    st::PutGroup marks;
    b.clear();
    b.rec.REG_DAT = from;
    b.setFrom(db::BIULDAT::REG_KEY);
    while (true) {
        if (!b.next()) {
            if (ctx.error().code == st::E_EOF || ctx.error().code == st::E_NOT_FOUND || ctx.error().code == 0) break;
            return fail(ctx, why);
        }
        if (b.rec.REG_DAT > to) break;
        const db::BIULDAT_Rec c = b.rec;
        // Reported in another notice; a correction takes over its source's
        // certificates and takes again those that carry its own id.
        if (c.NP_ID != 0 && c.NP_ID != source && c.NP_ID != n.ID) continue;
        std::vector<size_t>& own = linesOf[c.TN];
        if (db::NP_SDB_Rec* line = continued(lines, own, c)) {
            line->PAZ = uint8_t(line->PAZ + 1);
            if (c.TIPAS == Maternity) {
                line->A82_SER = c.SER.str();
                line->A82_NR = c.NR.value();
                line->A10 = c.PAB_DATA.value();
            } else {
                putIllness(*line, line->PAZ, c);
                line->A7 = c.PAB_DATA.value();
                line->B12 = c.PAB_DATA.value();
            }
        } else {
            const auto card =
                std::lower_bound(cards.begin(), cards.end(), int(c.TN.value()), [](const Card& k, int tn) { return k.tn < tn; });
            const Card k = card != cards.end() && card->tn == c.TN.value() ? *card : Card{};
            const QString name = k.name.str();
            names = appendName(names, name);
            db::NP_SDB_Rec x{};
            x.DAT = n.DAT.value();
            x.NR = n.NR.value();
            x.ASM_KOD = k.code;
            x.SOC_SER = k.socSer.str();
            x.SOC_NR = k.socNr;
            x.PVT = name;
            x.TN = c.TN.value();
            x.REG_DAT = c.REG_DAT.value();
            x.TIP = c.TIPAS;
            x.PAZ = 1;
            if (c.TIPAS == Illness || c.TIPAS == Nursing) {
                putIllness(x, 1, c);
                x.A6 = x.B11 = c.PR_DATA.value();
                x.A7 = x.B12 = c.PAB_DATA.value();
                if (c.TIPAS == Nursing) {
                    x.B6 = 5;
                } else if (c.TES_POZ == 1) {
                    x.B6 = 4;
                } else {
                    const Benefit pay = benefitOf(accruals, c);
                    x.B51 = pay.sum;
                    x.B41 = c.PR_DATA.value();
                    // A one-day employer-paid period ends on its first day.
                    x.B42 = pay.days == st::Decimal(1) ? c.PR_DATA.value() : c.PR_DATA.value() + 1;
                }
            } else if (c.TIPAS == Maternity) {
                x.A81_SER = c.SER.str();
                x.A81_NR = c.NR.value();
                x.A9 = x.B21 = c.PR_DATA.value();
                x.A10 = c.PAB_DATA.value();
            }
            own.push_back(lines.size());
            lines.push_back(x);
        }
        // A certificate another station holds or changed since it was read
        // refuses this write: the whole collection is rolled back.  The
        // marks go a group at a time, so the walk goes on where it is.
        b.watch();
        b.rec.NP_ID = n.ID.value();
        if (!marks.put(b)) return fail(ctx, why);
    }
    ctx.error().clear();
    if (!marks.send()) return fail(ctx, why);
    st::AddGroup added;
    for (db::NP_SDB_Rec& x : lines) {
        const bool illness = x.A6 != 0 || x.A7 != 0;
        x.NUO = illness ? x.A6.value() : x.A9.value();
        x.IKI = illness ? x.A7.value() : x.A10.value();
        l.rec = x;
        if (!added.add(l)) return fail(ctx, why);
    }
    if (!added.send()) return fail(ctx, why);
    a.clear();
    a.rec.ID = n.ID.value();
    if (!a.get(db::NP_SDA::ID_KEY)) return fail(ctx, why);
    a.rec.APDRAUST = names;
    a.rec.NUO = from;
    a.rec.IKI = to;
    if (!a.put() || !tx.commit()) return fail(ctx, why);
    return true;
}

}  // namespace hr::sick
