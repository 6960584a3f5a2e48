/*
 * Keeps euro balances in step with base currency postings dated before the changeover. For
 * accounts, the switches are set at the detailed account, its euro change is worked out there and
 * left in the EuroWalk, and the accounts above add that same change, so a walk has to go from the
 * bottom up. For partners, the euro change is split into debit and credit parts and posted to the
 * settlement account. A partner's open documents are then matched to its balance, which may reopen
 * a settled document and undo its links. Steps report failure by returning false.
 */
#include "fleet/postings/changeover.h"

#include "fleet/core/sp_likuciai.h"
#include "fleet/postings/posting_steps.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace fleet {

namespace {

using st::Decimal;
using namespace steps;

bool among(int group, std::initializer_list<int> groups) {
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}
// The three group sets do not overlap; a group in none of them, such as 4, falls through to the
// last branches of SASK_LIK_EU.
bool debitGroup(int g) { return among(g, {1, 3, 6, 8, 9, 17, 34}); }
bool creditGroup(int g) { return among(g, {2, 7, 32}); }
bool nettedGroup(int g) { return among(g, {12, 13, 14, 36}); }

Decimal magnitude(Decimal d) { return d.isNegative() ? -d : d; }
// Two blank texts compare as equal, so a setting that may be empty needs its own blank test first.
bool same(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

const QString kDocs = QStringLiteral("mrm_dok");

}  // namespace

// The changeover day itself is already outside: the date must be strictly earlier.
bool inChangeover(const db::ZIM14_Rec& company, int32_t date) { return company.LTEUR_POZ == 1 && date < company.LTEUR_DAT; }

Decimal inEuro(const db::ZIM14_Rec& company, Decimal x) { return x.div(company.EUR_KURS.value(), 2); }

// An account that is not detailed returns before w is touched, which is how the switches carry
// upwards. In SASK_LIK_EU, conversion decides whether the posting's amount or the whole balance is
// converted.
void euroSwitches(EuroWalk& w, const db::SP_Rec& a, const AccountPosting& p, const db::ZIM14_Rec& z) {
    if (a.STIP.str().trimmed() != QLatin1String("Detali")) return;
    const int g = a.GRUPE;
    if (a.DETAL.str().trimmed() != QLatin1String("Yra")) {
        w.euro = true;
        w.conversion = false;
        const QString acc = a.SSAD.str();
        // Group 2 and the company's four named accounts get the switches for document kind 133
        // alone, and then both. Unset names are skipped, as they would match a blank account.
        bool excluded = g == 2;
        for (const QString& x : {z.SSAD_A.str(), z.SSAD_S.str(), z.SSAK_R.str(), z.SSAK_S.str()})
            excluded = excluded || (!blank(x) && same(x, acc));
        if (excluded) w.euro = w.conversion = p.documentKind == 133;
        return;
    }
    w.euro = w.conversion = false;
    if (p.documentKind == 133) {
        // A posting with a debit looks at kind2, one without looks at kind3; the one looked at
        // must be 0.
        const bool kinds = (!p.debit.isZero() && p.kind2 == 0) || (p.debit.isZero() && p.kind3 == 0);
        w.euro = w.conversion = kinds && a.SASK_TIP != 4;
    } else if (p.documentKind == 865 && !p.debit.isZero()) {
        w.euro = w.conversion = (g == 3 || g == 4) && !(p.reserved.isZero() && p.kind1 != 0);
    }
}

bool SASK_LIK_EU(st::Context& ctx, db::SP_Rec& a, int direction, const AccountPosting& p, EuroWalk& w, const db::ZIM14_Rec& z) {
    const Decimal dir = Decimal::fromInt(direction);
    const int g = a.GRUPE;
    const Decimal oldD = a.LIKD_EU.value(), oldK = a.LIKK_EU.value();
    Decimal newD = oldD, newK = oldK;
    if (a.STIP.str().trimmed() == QLatin1String("Detali")) {
        // The net debit balance in base currency. The turnovers already hold the posting, so the
        // branches that convert bd do not apply dir again.
        const Decimal bd = a.LIK_D.value() - a.LIK_K.value() + a.LAIK_D.value() - a.LAIK_K.value();
        const bool analytic = a.DETAL.str().trimmed() == QLatin1String("Yra");
        Decimal dc, kc;
        if (debitGroup(g)) {
            if (w.conversion) {
                dc = inEuro(z, (p.debit - p.credit) * dir);
                newD = oldD + dc;
            } else {
                // The change is whatever the converted balance differs by, so earlier rounding
                // differences are taken in too. At a rate of 4, bd 100 gives 25; with 20 kept
                // before, 5 goes up.
                newD = inEuro(z, bd);
                dc = newD - oldD;
            }
        } else if (creditGroup(g)) {
            if (w.conversion) {
                kc = inEuro(z, (p.credit - p.debit) * dir);
                newK = oldK + kc;
            } else {
                newK = inEuro(z, -bd);
                kc = newK - oldK;
            }
        } else if (nettedGroup(g) || !analytic) {
            // The balance kept on one side; a balance that changed sides
            // hands the whole of both sides on.
            if (!bd.isNegative()) {
                newD = inEuro(z, bd);
                newK = Decimal();
                // With an old credit of 10 and bd 40 at a rate of 4, the debit becomes 10 and the
                // credit 0; the account above gets debit +10 and credit -10.
                if (oldK.isZero()) dc = newD - oldD;
                else dc = newD, kc = -oldK;
            } else {
                newK = inEuro(z, -bd);
                newD = Decimal();
                if (oldD.isZero()) kc = newK - oldK;
                else kc = newK, dc = -oldD;
            }
        } else {
            // Reached by analytic accounts of other groups: both sides grow on their own and are
            // not netted.
            dc = inEuro(z, p.debit * dir);
            kc = inEuro(z, p.credit * dir);
            newD = oldD + dc;
            newK = oldK + kc;
        }
        w.debitChange = dc;
        w.creditChange = kc;
    } else {
        // The changes are read and not altered here, so each account further up receives the same
        // pair.
        const Decimal dc = w.debitChange, kc = w.creditChange;
        const int tip = a.SASK_TIP;
        // A SASK_TIP from 1 to 4 overrides the group; the group decides only when the type is
        // outside that range.
        const bool typed = tip >= 1 && tip <= 4;
        auto netted = [&] {
            const Decimal dd = oldD + dc, kk = oldK + kc;
            // Debit 30 against credit 12 leaves 18 on debit and 0 on credit; equal sides leave
            // both at 0.
            if (dd > kk) newD = dd - kk, newK = Decimal();
            else newK = kk - dd, newD = Decimal();
        };
        // A one-sided balance may go negative instead of changing sides: debit 10, no credit and a
        // credit change of 15 leave -5 on debit.
        if (tip == 1) newD = (oldD - oldK + dc - kc).rounded(2);
        else if (tip == 2) newK = (oldK - oldD - dc + kc).rounded(2);
        else if (tip == 3 || (!typed && (g == 99 || nettedGroup(g)))) netted();
        else if (!typed && debitGroup(g)) newD = (oldD + dc - kc).rounded(2);
        else if (!typed && creditGroup(g)) newK = (oldK - dc + kc).rounded(2);
        else newD = oldD + dc, newK = oldK + kc;
    }
    return store(ctx, a.LIKD_EU, newD) && store(ctx, a.LIKK_EU, newK);
}

bool changeoverBalance(PostingRun& run, db::MRM1_Rec& r, const PartnerPosting& p, bool foreign, bool own, Decimal* euroChange) {
    st::Context& ctx = run.ctx();
    const db::ZIM14_Rec& z = run.company();
    const Decimal s = Decimal::fromInt(own ? 1 : -1);
    // With a second currency, a base currency posting leaves S_SUM_EU alone; the euro change is
    // then 0 and nothing reaches the chart.
    const bool twoCurrencies = r.VAL_KOD_EU != 0;
    // Taken before the stores below, which overwrite the field; the change is measured against it.
    const Decimal o = r.S_SUM_EU.value();
    bool ok = true;
    if (!foreign) {
        ok = store(ctx, r.S_SUM_LT, r.S_SUM_LT.value() + s * (p.debit - p.credit));
        // Converts the base balance just stored, so this must follow the store above.
        if (!twoCurrencies) ok = ok && store(ctx, r.S_SUM_EU, inEuro(z, r.S_SUM_LT.value()));
    } else {
        ok = store(ctx, r.S_SUM_LT, r.S_SUM_LT.value() + s * (p.debitBase - p.creditBase));
        if (twoCurrencies) {
            ok = ok && store(ctx, r.S_SUM_EU, r.S_SUM_EU.value() + s * (p.debit - p.credit)) &&
                 store(ctx, r.S_SUV_VAL, r.S_SUM_EU.value());
        } else {
            ok = ok && store(ctx, r.S_SUM_EU, inEuro(z, r.S_SUM_LT.value())) &&
                 store(ctx, r.S_SUV_VAL, r.S_SUV_VAL.value() + s * (p.debit - p.credit));
        }
    }
    const Decimal n = r.S_SUM_EU.value();
    *euroChange = n - o;
    // The change split by the side the balance is on before and after; the
    // balance of another partner rises with credit, the company's own with
    // debit.
    Decimal debitPart, creditPart;
    // For another partner, 10 falling to -4 gives credit -10 and debit 4: the old side is emptied
    // and the new one filled.
    if (!o.isNegative()) {
        if (!n.isNegative()) creditPart = n - o;
        else creditPart = -o, debitPart = -n;
    } else {
        if (n.isZero() || n.isNegative()) debitPart = o - n;
        else debitPart = o, creditPart = n;
    }
    // The swap goes with the sign s: credit less debit for a partner and debit less credit for the
    // company's own both come to n - o.
    if (own) std::swap(debitPart, creditPart);
    if (!foreign || !twoCurrencies) {
        ok = ok && store(ctx, r.SALD_SUM, r.SALD_SUM.value() + s * (debitPart - creditPart));
        if (foreign) ok = ok && store(ctx, r.SALD_SUV, r.SALD_SUV.value() + s * (p.debit - p.credit));
    } else {
        ok = ok && store(ctx, r.SALD_SUM, r.SALD_SUM.value() + s * (p.debit - p.credit));
    }
    if (!ok) return run.fail(ctx.table<db::MRM1>(), QStringLiteral("MOK_TVRM:5"), QStringLiteral("mrm1"), kPut);
    if ((debitPart.isZero() && creditPart.isZero()) || blank(r.SSAD.str())) return true;
    // The balance walk writes the chart itself: the run's own changes go first.
    if (!run.settle(ctx.table<db::SP>())) return false;
    // settle() has also dropped the run's kept chart rows, so later postings read the balances
    // this walk writes.
    const BalanceWalk w = SP_LIKUCIAI(ctx, Posting{.account = r.SSAD.str(), .credit = creditPart, .debit = debitPart});
    if (w.end == BalanceWalk::End::Failed)
        return run.fail(ctx.table<db::SP>(), QStringLiteral("MOK_TVRM:5"), QStringLiteral("SP"), kPut);
    return true;
}

namespace {

// A partner's document held and read again by its own key, the buffer
// keeping the copy's values otherwise.
int heldDocument(PostingRun& run, const db::MRM_DOK_Rec& d, const QString& place) {
    // Callers take a negative result as a failed run, 0 as no such document and 1 as the row held
    // in the buffer.
    auto& t = run.ctx().table<db::MRM_DOK>();
    t.clear();
    t.rec.MRM_KOD = d.MRM_KOD;
    t.rec.APM_DATA = d.APM_DATA;
    t.rec.DATA = d.DATA;
    t.rec.SER = d.SER;
    t.rec.DN = d.DN;
    t.rec.DOKNR = d.DOKNR;
    return heldGet(run, t, db::MRM_DOK::MRM_KEY, place, kDocs);
}

}  // namespace

// Works on copies of the documents: t's buffer is reused by each read, and a rejected attempt must
// leave no trace.
bool MOK_SUSIETI(PostingRun& run, const db::MRM1_Rec& partner) {
    st::Context& ctx = run.ctx();
    const int32_t changeover = run.company().LTEUR_DAT;
    const int32_t code = partner.KODAS;
    auto& t = ctx.table<db::MRM_DOK>();
    auto before = [changeover](const db::MRM_DOK_Rec& d) { return d.APM_DATA < changeover; };
    // Documents from before the changeover count by their euro amounts, later ones by S and S1.
    auto openPart = [&](const db::MRM_DOK_Rec& d) {
        return before(d) ? magnitude(d.S_EU.value()) - magnitude(d.S1_EU.value())
                         : magnitude(d.S.value()) - magnitude(d.S1.value());
    };
    std::vector<db::MRM_DOK_Rec> open;
    t.clear();
    t.rec.MRM_KOD = code;
    t.rec.POZ = 1;
    t.setFrom(db::MRM_DOK::SUR_KEY);
    while (t.next() && t.rec.MRM_KOD == code && t.rec.POZ == 1) open.push_back(t.rec);
    // Running off the end of the table is the normal end of the loop; another error fails the run.
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) return run.fail(t, QStringLiteral("MOK_SUSIETI:1"), kDocs, kGet);
    ctx.error().clear();
    Decimal sum;
    for (const db::MRM_DOK_Rec& d : open) sum = d.PI1 == 0 ? sum + openPart(d) : sum - openPart(d);
    const Decimal balance = partner.SALD_SUM.value();
    if (sum == balance) return true;
    // The difference goes on a document of the balance's side: its amount
    // grows when the balance exceeds the sum and shrinks when it falls short.
    const int side = (balance.isZero() ? sum : balance).isNegative() ? 1 : 0;
    // Balance -30 against sum -25 gives side 1 and grow 5; balance 20 against sum 25 gives side 0
    // and grow -5.
    const Decimal grow = side == 0 ? balance - sum : sum - balance;
    // The amount keeps its sign: -40 with grow 5 becomes -45, and S_KOREKC moves by -5. A size
    // below zero is refused.
    auto taken = [&](db::MRM_DOK_Rec& d) {
        const Decimal m = magnitude(d.S_EU.value()) + grow;
        if (m.isNegative()) return false;
        const Decimal now = d.S_EU.value().isNegative() ? -m : m;
        const Decimal change = now - d.S_EU.value();
        return store(ctx, d.S_EU, now) && store(ctx, d.S_KOREKC, d.S_KOREKC.value() + change);
    };
    // The row is read and held first, then the changed copy replaces the buffer, so the put goes
    // to the held row.
    auto write = [&](const db::MRM_DOK_Rec& d) {
        const int found = heldDocument(run, d, QStringLiteral("MOK_SUSIETI:2"));
        if (found < 0) return false;
        if (found == 0) return run.fail(t, QStringLiteral("MOK_SUSIETI:2"), kDocs, kGet);
        t.rec = d;
        return written(run, t, t.put(), QStringLiteral("MOK_SUSIETI:2"), kDocs, kPut);
    };
    for (db::MRM_DOK_Rec d : open) {
        if (!before(d) || d.PI1 != side) continue;
        if (!taken(d)) {
            // An amount that does not fit its field leaves an error in the context; it must not
            // follow the next candidate.
            ctx.error().clear();
            continue;
        }
        // The document may not shrink below what is already settled on it.
        if (magnitude(d.S_EU.value()) < magnitude(d.S1_EU.value())) continue;
        return write(d);
    }
    // No open document could take it: the latest settled one before the
    // changeover is reopened and takes it, its links undone.
    std::vector<db::MRM_DOK_Rec> earlier;
    t.clear();
    t.rec.MRM_KOD = code;
    t.setFrom(db::MRM_DOK::MRM_KEY);
    // Stops at the first document not before the changeover, so it relies on the key running by
    // APM_DATA within a partner.
    while (t.next() && t.rec.MRM_KOD == code && before(t.rec))
        if (t.rec.POZ != 1) earlier.push_back(t.rec);
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) return run.fail(t, QStringLiteral("MOK_SUSIETI:1"), kDocs, kGet);
    ctx.error().clear();
    for (auto it = earlier.rbegin(); it != earlier.rend(); ++it) {
        db::MRM_DOK_Rec d = *it;
        if (d.PI1 != side) continue;
        if (!taken(d)) {
            ctx.error().clear();
            continue;
        }
        const db::MRM_DOK_Rec linked = *it;
        const bool settled = !d.S1_EU.isZero();
        d.POZ = 1;
        // The settled part goes to zero as a whole because all the document's links are removed
        // after the write.
        if (settled) d.S1 = Decimal(), d.S1_EU = Decimal();
        if (!write(d)) return false;
        return !settled || SURIS_SALINTI(run, linked);
    }
    // No document could take the difference: it stays, and this does not count as a failure.
    return true;
}

bool SURIS_SALINTI(PostingRun& run, const db::MRM_DOK_Rec& doc) {
    st::Context& ctx = run.ctx();
    const int32_t changeover = run.company().LTEUR_DAT;
    auto& s = ctx.table<db::SURIS>();
    // A document with PI1 0 stands in the link's DATA, SER, DN and DOKNR, another one in the
    // fields ending in 1; the key is chosen to match.
    const bool first = doc.PI1 == 0;
    s.clear();
    s.rec.MRM_KOD = doc.MRM_KOD;
    if (first) {
        s.rec.DATA = doc.DATA, s.rec.SER = doc.SER, s.rec.DN = doc.DN, s.rec.DOKNR = doc.DOKNR;
        s.setFrom(db::SURIS::SUR0_KEY);
    } else {
        s.rec.DATA1 = doc.DATA, s.rec.SER1 = doc.SER, s.rec.DN1 = doc.DN, s.rec.DOKNR1 = doc.DOKNR;
        s.setFrom(db::SURIS::SUR1_KEY);
    }
    // Links are gathered with their positions first, since the loop below deletes from the same
    // table.
    std::vector<std::pair<db::SURIS_Rec, int64_t>> links;
    while (s.next() && s.rec.MRM_KOD == doc.MRM_KOD) {
        const bool mine = first ? s.rec.DATA == doc.DATA && same(s.rec.SER.str(), doc.SER.str()) && s.rec.DN == doc.DN &&
                                      s.rec.DOKNR == doc.DOKNR
                                : s.rec.DATA1 == doc.DATA && same(s.rec.SER1.str(), doc.SER.str()) && s.rec.DN1 == doc.DN &&
                                      s.rec.DOKNR1 == doc.DOKNR;
        // The document's links lie together in key order, so the first foreign one ends them.
        if (!mine) break;
        links.push_back({s.rec, s.position()});
    }
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF)
        return run.fail(s, QStringLiteral("suris šalinant 1"), QStringLiteral("suris"), kGet);
    ctx.error().clear();
    auto& t = ctx.table<db::MRM_DOK>();
    for (const auto& [link, position] : links) {
        db::MRM_DOK_Rec other{};
        other.MRM_KOD = doc.MRM_KOD;
        if (first)
            other.APM_DATA = link.APM_DAT1, other.DATA = link.DATA1, other.SER = link.SER1, other.DN = link.DN1,
            other.DOKNR = link.DOKNR1;
        else
            other.APM_DATA = link.APM_DATA, other.DATA = link.DATA, other.SER = link.SER, other.DN = link.DN,
            other.DOKNR = link.DOKNR;
        const int found = heldDocument(run, other, QStringLiteral("mrm_dok 2"));
        if (found < 0) return false;
        // When the other document is gone, its update is skipped and the link is still deleted.
        if (found == 1) {
            const bool old = t.rec.APM_DATA < changeover;
            // A settled part of 100 with a link of 30 drops to 70. Before the changeover both
            // currencies are lowered, afterwards only S1.
            bool ok = old ? store(ctx, t.rec.S1, t.rec.S1.value() - link.S_LT.value()) &&
                                store(ctx, t.rec.S1_EU, t.rec.S1_EU.value() - link.S_EU.value())
                          : store(ctx, t.rec.S1, t.rec.S1.value() - link.S.value());
            t.rec.POZ = 1;
            if (!ok) return run.fail(t, QStringLiteral("mrm_dok 3"), kDocs, kPut);
            if (!written(run, t, t.put(), QStringLiteral("mrm_dok 3"), kDocs, kPut)) return false;
        }
        // Returns to the link by its saved position and holds it, so the delete below acts on that
        // row.
        if (!s.getPosition(position) || !run.holdOnce(s))
            return run.fail(s, QStringLiteral("suris šalinant 1"), QStringLiteral("suris"), kGet);
        if (!written(run, s, s.del(), QStringLiteral("suris šalinant 2"), QStringLiteral("suris"), kDelete)) return false;
    }
    return true;
}

}  // namespace fleet
