/*
 * Adds one posted credit and debit to the balances of an account and then of each account above
 * it, following the parent in ASSAD until a level 1 account is written or the path ends early.
 * SP_LIKUCIAI opens the table if needed, joins the transaction and lets walkUp change the rows,
 * while balanceType decides which side of each account moves. The outcome travels in BalanceWalk,
 * which report turns into a message. Ends such as Missing or Cycle still commit the balances
 * written so far; only Failed gives them up.
 */
#include "fleet/core/sp_likuciai.h"

#include "storage/transaction.h"
#include "tables/accounting.h"
#include "ui/warnings.h"

#include <set>

namespace fleet {

namespace {

constexpr int kLockSeconds = 10;

// Shows nothing for Top. The text for Failed includes ctx.errorText(), so this must run before
// anything clears the context's error.
void report(st::Context& ctx, const BalanceWalk& w, const Posting& p) {
    QString text;
    switch (w.end) {
        case BalanceWalk::End::Top: return;
        case BalanceWalk::End::Missing:
            text = QStringLiteral("Sąskaitų plane nerasta sąskaita ") + w.account +
                   QStringLiteral(".|Aukštesnių sąskaitų likučiai nepakeisti.");
            break;
        case BalanceWalk::End::Cycle:
            text = QStringLiteral("Sąskaita ") + w.account +
                   QStringLiteral(" sąskaitų plane yra pati sau aukštesnė.|Aukštesnių sąskaitų likučiai nepakeisti.");
            break;
        case BalanceWalk::End::LevelZero:
            text = QStringLiteral("Sąskaitos ") + w.account +
                   QStringLiteral(" lygis sąskaitų plane nenurodytas.|Aukštesnių sąskaitų likučiai nepakeisti.");
            break;
        case BalanceWalk::End::Failed:
            text = QStringLiteral("Nepavyko pakeisti sąskaitos ") + w.account + QStringLiteral(" likučių: ") + ctx.errorText() +
                   QStringLiteral("|Sąskaitos ") + p.account.trimmed() + QStringLiteral(" įrašas neįtrauktas į likučius.");
            break;
    }
    ui::MessageRequest m;
    m.caption = QStringLiteral("Dėmesio");
    m.text = text;
    m.buttons = ui::B_OK;
    m.defaultButton = ui::B_OK;
    ui::messageSeam().ask(m);
}

}  // namespace

// A stored type of 1 to 4 wins, then "Detali" gives 4, and only then does the class decide. With
// saskTip 0, a blank stip and grupe 12 the answer is 3; an unlisted grupe gives 4.
int balanceType(int saskTip, const QString& stip, int grupe) {
    if (saskTip >= 1 && saskTip <= 4) return saskTip;
    if (stip.trimmed() == QLatin1String("Detali")) return 4;
    switch (grupe) {
        case 1:
        case 3:
        case 6:
        case 8:
        case 9:
        case 17:
        case 34: return 1;
        case 2:
        case 7:
        case 32: return 2;
        case 12:
        case 13:
        case 14:
        case 36:
        case 99: return 3;
        default: return 4;
    }
}

namespace {

// The walk up from the posted account, each balance written as it goes; it
// ends as `w.end` says.
void walkUp(st::Context& ctx, st::Tbl<db::SP>& sp, const Posting& p, BalanceWalk& w) {
    const st::Decimal credit = p.credit, debit = p.debit;
    std::set<QString> seen;
    QString account = p.account.trimmed();
    for (;;) {
        w.account = account;
        // Upper case makes two spellings of one account count as the same. The test comes before
        // the read, so an account met again is not written a second time, and the walk cannot run
        // forever.
        if (!seen.insert(account.toUpper()).second) {
            w.end = BalanceWalk::End::Cycle;
            break;
        }
        sp.clear();
        sp.rec.SSAD = account;
        if (!sp.get(db::SP::SSAD_KEY)) {
            // Only E_NOT_FOUND means that the chart lacks the account. Another error is Failed, so
            // the walk is rolled back and not kept in part.
            w.end = ctx.errorCode() == st::E_NOT_FOUND ? BalanceWalk::End::Missing : BalanceWalk::End::Failed;
            break;
        }
        const st::Decimal d = sp.rec.LIKD_EU, k = sp.rec.LIKK_EU;
        bool fits = true;
        switch (balanceType(sp.rec.SASK_TIP, sp.rec.STIP.str(), sp.rec.GRUPE)) {
            case 1: fits = sp.rec.LIKD_EU.set((d + debit - credit).rounded(2)); break;
            case 2: fits = sp.rec.LIKK_EU.set((k + credit - debit).rounded(2)); break;
            // Both sides are netted onto the larger one: a debit of 100 and a credit of 0 with 130
            // posted to credit leave debit 0 and credit 30. Equal sides take the else branch and
            // both become 0.
            case 3: {
                const st::Decimal dd = d + debit, kk = k + credit;
                if (dd > kk) {
                    fits = sp.rec.LIKD_EU.set((dd - kk).rounded(2)) && sp.rec.LIKK_EU.set(st::Decimal());
                } else {
                    fits = sp.rec.LIKK_EU.set((kk - dd).rounded(2)) && sp.rec.LIKD_EU.set(st::Decimal());
                }
                break;
            }
            default: fits = sp.rec.LIKD_EU.set((d + debit).rounded(2)) && sp.rec.LIKK_EU.set((k + credit).rounded(2));
        }
        // A balance too large for its field fails the write rather than store a wrong amount.
        if (!sp.put() || !fits) {
            w.end = BalanceWalk::End::Failed;
            break;
        }
        ++w.updated;
        // The level is tested after the write, so the account that ends the path has its balance
        // changed and counted too.
        if (sp.rec.SLYG == 1) {
            w.end = BalanceWalk::End::Top;
            break;
        }
        if (sp.rec.SLYG == 0) {
            w.end = BalanceWalk::End::LevelZero;
            break;
        }
        account = sp.rec.ASSAD.str().trimmed();
    }
}

}  // namespace

BalanceWalk SP_LIKUCIAI(st::Context& ctx, const Posting& p) {
    auto& sp = ctx.table<db::SP>();
    BalanceWalk w;
    const bool mine = !sp.isOpen();
    if (mine && !sp.open(st::M_DEFAULT)) {
        w.end = BalanceWalk::End::Failed;
        w.account = p.account.trimmed();
        report(ctx, w, p);
        return w;
    }
    {
        // The caller's transaction, when it has one, is the walk's: a failed
        // walk rolls it back with its own changes.
        st::Transaction tx(ctx);
        if (!tx.join(kLockSeconds, {&sp})) {
            w.end = BalanceWalk::End::Failed;
            w.account = p.account.trimmed();
        } else {
            walkUp(ctx, sp, p, w);
            // A failed commit replaces even Top, since none of the balances written were kept.
            if (w.end != BalanceWalk::End::Failed && !tx.commit()) w.end = BalanceWalk::End::Failed;
        }
    }
    if (w.end == BalanceWalk::End::Failed) w.updated = 0;
    report(ctx, w, p);
    if (w.end != BalanceWalk::End::Failed) ctx.error().clear();
    if (mine) sp.close();
    return w;
}

}  // namespace fleet
