/*
 * Turns waybill lines into payroll rows, ledger lines, partner settlements and vehicle mileage,
 * and moves account turnovers. NURASYMO_ANTR nets a line's pay lines into payroll; KURO_NURASYMAS
 * nets them into month ledger lines, then adds the work entry, the second entry and the mileage.
 * SASK_KOR carries an account posting up the chart, and MOK_TVRM a partner posting into the
 * balance and its document. Kept rows are changed in the run's memory and marked present, dirty
 * and with a place, while MOK_TVRM writes its rows directly. False means the run failed, and these
 * four routines refuse to start in a failed run.
 */
#include "fleet/postings/postings.h"

#include "fleet/core/process.h"
#include "fleet/postings/changeover.h"
#include "fleet/postings/posting_steps.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/fleet_suite.h"
#include "tables/payroll.h"
#include "tables/suite.h"

#include <set>

namespace fleet {

namespace {

using st::Decimal;
using namespace steps;

// Applies the amounts to a turnover pair by the sign: "0" adds, "1" takes
// back, anything else leaves them.
template <typename F>
bool apply(st::Context& ctx, F& debitSide, F& creditSide, const AccountPosting& p) {
    // The sum is formed before it is stored, so one too large for the field is refused with an
    // error. The debit may already be changed when the credit is refused, so a caller must fail
    // the run on false.
    if (p.sign == QLatin1String("0"))
        return store(ctx, debitSide, debitSide.value() + p.debit) && store(ctx, creditSide, creditSide.value() + p.credit);
    // Taking back subtracts on the same side instead of posting to the other: a debit of 100 added
    // and then taken back leaves 0 debit and an untouched credit.
    if (p.sign == QLatin1String("1"))
        return store(ctx, debitSide, debitSide.value() - p.debit) && store(ctx, creditSide, creditSide.value() - p.credit);
    return true;
}

// Picks the turnover pair by period: LAIKN_* for a posting of the next period, LAIK_* for the
// current one.
template <typename R>
bool applyPair(st::Context& ctx, R& r, bool next, const AccountPosting& p) {
    return next ? apply(ctx, r.LAIKN_D, r.LAIKN_K, p) : apply(ctx, r.LAIK_D, r.LAIK_K, p);
}

// A kept row that cannot take a value fails the run with its image.
bool keptFails(PostingRun& run, st::Table& t, PostingRun::KeptRow& r, const QString& place, const QString& file, uint8_t op) {
    // The changes are made in the kept record, not in the table's buffer, which may hold another
    // row by now. Without this copy the failure would be reported with that other image.
    std::copy(r.record.begin(), r.record.end(), t.buffer());
    return run.fail(t, place, file, op);
}

// The month's row of an account; it exists only while one of its
// turnovers is not 0.
bool monthRow(PostingRun& run, const AccountPosting& p, const QString& account) {
    // The row is found by year, month and account, the first two taken from the posting's own date
    // and not from the run's period.
    auto& t = run.ctx().table<db::SP_APY>();
    t.clear();
    t.rec.MT = int16_t(yearOf(p.date));
    t.rec.M = uint8_t(monthOf(p.date));
    t.rec.SSAD = account;
    const QString file = QStringLiteral("SP_apy");
    // The month's rows of every account, read once.
    PostingRun::KeptRow* row = run.keep(t, db::SP_APY::SSAD_KEY, 2, QStringLiteral("SASK_KOR:3"), file);
    if (!row) return false;
    auto& r = row->as<db::SP_APY_Rec>();
    if (row->present) {
        if (!apply(run.ctx(), r.LAIK_D, r.LAIK_K, p)) return keptFails(run, t, *row, QStringLiteral("SASK_KOR:4"), file, kPut);
        row->place = QStringLiteral("SASK_KOR:4");
    } else {
        // A new row has nothing to subtract from, so a take-back opens it with negated amounts: a
        // debit of 50 taken back starts the row at -50.
        const bool back = p.sign == QLatin1String("1");
        if (!store(run.ctx(), r.LAIK_D, back ? -p.debit : p.debit) || !store(run.ctx(), r.LAIK_K, back ? -p.credit : p.credit))
            return keptFails(run, t, *row, QStringLiteral("SASK_KOR:6"), file, kAdd);
        row->place = QStringLiteral("SASK_KOR:6");
    }
    // Presence is worked out again after each change. A row with debit 50 from which 50 is taken
    // back becomes absent if its credit is 0 too, and a later posting of the month then starts it
    // anew.
    row->present = !r.LAIK_D.isZero() || !r.LAIK_K.isZero();
    if (!row->present) row->place = QStringLiteral("SASK_KOR:5");
    // Set for a row that has just become absent as well, since that is also a change to what the
    // table holds.
    row->dirty = true;
    return true;
}

}  // namespace

// ---- account turnovers

namespace {

// A register row: added when it was not there, its turnover pair changed.
// The rows of its first key component (a department, an object) are read
// once.
template <typename D>
bool registerRow(PostingRun& run, st::Tbl<D>& t, int key, const AccountPosting& p, bool next, const QString& addPlace,
                 const QString& putPlace, const QString& file) {
    PostingRun::KeptRow* row = run.keep(t, key, 1, putPlace, file);
    if (!row) return false;
    const bool found = row->present;
    // The place moves to the adding step only for an absent row. A row added earlier in this run
    // is present by now and gets no new place here.
    if (!found) row->place = addPlace;
    if (!applyPair(run.ctx(), row->as<typename D::Rec>(), next, p))
        return keptFails(run, t, *row, found ? putPlace : addPlace, file, found ? kPut : kAdd);
    // Unlike a month's row, a register row stays present even when its turnovers come down to 0.
    row->present = row->dirty = true;
    return true;
}

}  // namespace

// Turnover by department, account and a third key part: the cost item for group 6, otherwise the
// sales direction. SASK_KOR calls it for groups 6 and 7, so the second choice stands for group 7.
bool ISL_KOR(PostingRun& run, const AccountPosting& p, int group, bool next) {
    auto& t = run.ctx().table<db::ISL>();
    t.clear();
    t.rec.ST = p.department;
    t.rec.SSAD = p.account;
    t.rec.ISL = group == 6 ? p.costItem : p.salesDirection;
    return registerRow(run, t, db::ISL::ST_KEY, p, next, QStringLiteral("SASK_KOR:7"), QStringLiteral("SASK_KOR:8"),
                       QStringLiteral("ISL"));
}

// The same register kept by object instead of department; a posting of group 6 or 7 goes into
// both, and a failure in either stops the posting.
bool ISL2_KOR(PostingRun& run, const AccountPosting& p, int group, bool next) {
    auto& t = run.ctx().table<db::ISL2>();
    t.clear();
    t.rec.OBJEKTAS = p.object;
    t.rec.SSAD = p.account;
    t.rec.ISL = group == 6 ? p.costItem : p.salesDirection;
    return registerRow(run, t, db::ISL2::OBJEKTAS_KEY, p, next, QStringLiteral("SASK_KOR:9"), QStringLiteral("SASK_KOR:10"),
                       QStringLiteral("ISL2"));
}

// Posts the amounts to the account and to its higher accounts, with a month's row for each level.
// A debit of 100 on a level 3 account whose parents are of levels 2 and 1 adds 100 to three chart
// rows and three month's rows.
bool SASK_KOR(PostingRun& run, const AccountPosting& p) {
    if (run.failed()) return false;
    // An entry without an account on this side has nothing to post, which counts as success.
    if (blank(p.account)) return true;
    // A date equal to the period's end still belongs to the current period. With no period end set
    // (0) the posting goes to the next-period turnovers.
    const bool next = run.periodEnd() == 0 || p.date > run.periodEnd();
    auto& sp = run.ctx().table<db::SP>();
    const QString file = QStringLiteral("SP");
    // The chart is kept by the run: read once.
    auto chartRow = [&](const QString& account) {
        sp.clear();
        sp.rec.SSAD = account;
        return run.keep(sp, db::SP::SSAD_KEY, 0, QStringLiteral("SASK_KOR:1"), file);
    };
    // Looked up ahead of the walk to decide on the registers. A missing account is no failure
    // here; the walk meets it again and leaves the note.
    PostingRun::KeptRow* first = chartRow(p.account);
    if (!first) return false;
    if (first->present) {
        const db::SP_Rec& a = first->as<db::SP_Rec>();
        const int group = a.GRUPE;
        // The registers take the posting once, for the account posted to and not for its parents,
        // and an account with "Yra" in DETAL is left out.
        if ((group == 6 || group == 7) && a.DETAL.str().trimmed() != QLatin1String("Yra")) {
            if (!ISL_KOR(run, p, group, next) || !ISL2_KOR(run, p, group, next)) return false;
        }
    }
    // The sign has to be checked here because the euro step below turns it into 1 or -1, and a
    // sign that apply ignores would otherwise count as a take-back.
    const bool euroRule =
        !next && inChangeover(run.company(), p.date) && (p.sign == QLatin1String("0") || p.sign == QLatin1String("1"));
    // Declared outside the loop so that what euroSwitches sets at one level is carried to the
    // levels above.
    EuroWalk euro;
    // The walk up the hierarchy; it ends at a top account, at an account of
    // level 0 (whose parent would lead back down), at an account met twice
    // and at a missing one.
    std::set<QString> seen;
    QString account = p.account.trimmed();
    for (;;) {
        // Kept in upper case so that a parent written in other letter case is still recognised.
        // With A under B and B under a, the walk posts A and B once each and stops.
        seen.insert(account.toUpper());
        PostingRun::KeptRow* row = chartRow(account);
        if (!row) return false;
        // Loads the shared buffer so that a note or failure below shows this row.
        std::copy(row->record.begin(), row->record.end(), sp.buffer());
        if (!row->present) {
            run.note(QString::fromLatin1(sp.image().toHex()), QStringLiteral("SASK_KOR:1"), file,
                     QStringLiteral("Sąskaitų plane nėra sąskaitos ") + account);
            // A missing account still gets its month's row, and the walk ends as a success. The
            // levels below it keep what they were given.
            return monthRow(run, p, account);
        }
        db::SP_Rec& a = row->as<db::SP_Rec>();
        // Has to come before the amounts are applied, since the condition below reads euro.euro
        // for this very level.
        if (euroRule) euroSwitches(euro, a, p, run.company());
        if (!applyPair(run.ctx(), a, next, p) ||
            (euroRule && euro.euro && !SASK_LIK_EU(run.ctx(), a, p.sign == QLatin1String("0") ? 1 : -1, p, euro, run.company())))
            return keptFails(run, sp, *row, QStringLiteral("SASK_KOR:2"), file, kPut);
        row->place = QStringLiteral("SASK_KOR:2");
        row->dirty = true;
        const uint8_t level = a.SLYG;
        const QString parent = a.ASSAD.str().trimmed();
        if (!monthRow(run, p, account)) return false;
        // Tested before the parent is looked at, so a top account ends the walk without a note
        // whatever its parent field holds.
        if (level == 1) return true;
        if (level == 0 || parent.isEmpty() || seen.count(parent.toUpper())) {
            // The buffer was loaded before the amounts were applied, so it is copied again to let
            // the note show the changed row.
            std::copy(row->record.begin(), row->record.end(), sp.buffer());
            run.note(QString::fromLatin1(sp.image().toHex()), QStringLiteral("SASK_KOR:1"), file,
                     QStringLiteral("Sąskaitos ") + account + QStringLiteral(" aukštesnė sąskaita netinkama"));
            return true;
        }
        account = parent;
    }
}

// ---- partner settlements

namespace {

// The settlement account's mark that its partners' documents are linked
// to one another.
bool linksSettlements(st::Context& ctx, const QString& account) {
    // Reads the chart directly instead of through the kept rows. A missing account means no, and
    // the error it leaves is cleared so that later steps do not take it for a failure.
    auto& sp = ctx.table<db::SP>();
    sp.clear();
    sp.rec.SSAD = account;
    const bool on = !blank(account) && sp.get(db::SP::SSAD_KEY) && sp.rec.SUR_POZ == 1;
    ctx.error().clear();
    return on;
}

}  // namespace

// Posts to a partner's turnovers and balance and to the one document the posting names. The
// partner's row is held first, changed in the buffer through the steps, and written last, so the
// document and the linking are done before it.
bool MOK_TVRM(PostingRun& run, const PartnerPosting& p) {
    if (run.failed()) return false;
    // With no amounts there is nothing to move, and partner 0 means no partner. Both end as
    // success.
    if ((p.creditBase.isZero() && p.debitBase.isZero() && p.credit.isZero() && p.debit.isZero()) || p.partner == 0) return true;
    st::Context& ctx = run.ctx();
    // The due date, not the document's date, decides the period, as it does for the changeover
    // below.
    const bool next = run.periodEnd() == 0 || p.due > run.periodEnd();
    const db::ZIM14_Rec& z = run.company();
    auto& m = ctx.table<db::MRM1>();
    m.clear();
    m.rec.KODAS = p.partner;
    const QString mrm = QStringLiteral("mrm1"), dok = QStringLiteral("mrm_dok");
    const int found = heldGet(run, m, db::MRM1::KODAS_KEY, QStringLiteral("MOK_TVRM:1"), mrm);
    if (found < 0) return false;
    if (found == 0) {
        // Nothing is written for a partner that is not there, but the trace stays.
        run.note(QString::fromLatin1(m.image().toHex()), QStringLiteral("MOK_TVRM:1"), mrm,
                 QStringLiteral("Nėra partnerio ") + QString::number(p.partner));
        return true;
    }
    const bool foreign = p.currency != z.VAL_KOD;
    auto& r = m.rec;
    bool ok = true;
    // The main turnovers are kept in the company's currency. A foreign debit of 100 worth 345 adds
    // 345 to LAIK_D and 100 to LAIK_DV; in the company's own currency the 100 goes to LAIK_D and
    // the base amounts are not used.
    const Decimal d = foreign ? p.debitBase : p.debit, k = foreign ? p.creditBase : p.credit;
    if (next) {
        ok = store(ctx, r.LAIKN_D, r.LAIKN_D.value() + d) && store(ctx, r.LAIKN_K, r.LAIKN_K.value() + k);
        if (foreign)
            ok = ok && store(ctx, r.LAIKN_DV, r.LAIKN_DV.value() + p.debit) &&
                 store(ctx, r.LAIKN_KV, r.LAIKN_KV.value() + p.credit);
    } else {
        ok = store(ctx, r.LAIK_D, r.LAIK_D.value() + d) && store(ctx, r.LAIK_K, r.LAIK_K.value() + k);
        if (foreign)
            ok = ok && store(ctx, r.LAIK_DV, r.LAIK_DV.value() + p.debit) && store(ctx, r.LAIK_KV, r.LAIK_KV.value() + p.credit);
    }
    if (!ok) return run.fail(m, QStringLiteral("MOK_TVRM:5"), mrm, kPut);
    // The balance rises with credit, except for the company's own entry.
    const bool own = r.IP.str().trimmed() == z.IP.str().trimmed();
    const bool changeover = inChangeover(z, p.due);
    // The document carries euro amounts only when the posting falls in the changeover, is in the
    // company's currency and the partner has no VAL_KOD_EU.
    const bool euroKept = changeover && !foreign && r.VAL_KOD_EU == 0;
    Decimal euroChange;
    if (changeover) {
        if (!changeoverBalance(run, r, p, foreign, own, &euroChange)) return false;
    } else {
        // With credit 120 and debit 20 an ordinary partner's balance rises by 100, and the
        // company's own entry falls by 100.
        const Decimal change = own ? d - k : k - d;
        ok = store(ctx, r.SALD_SUM, r.SALD_SUM.value() + change);
        if (foreign) ok = ok && store(ctx, r.SALD_SUV, r.SALD_SUV.value() + (own ? p.debit - p.credit : p.credit - p.debit));
        if (!ok) return run.fail(m, QStringLiteral("MOK_TVRM:5"), mrm, kPut);
    }

    // These six values name the document. When it is not found heldGet puts them back into the
    // buffer, so the new row below needs only its other fields.
    auto& t = ctx.table<db::MRM_DOK>();
    t.clear();
    t.rec.MRM_KOD = p.partner;
    t.rec.APM_DATA = p.due;
    t.rec.DATA = p.date;
    t.rec.DN = p.number;
    t.rec.DOKNR = p.kind;
    t.rec.SER = p.series;
    const int doc = heldGet(run, t, db::MRM_DOK::MRM_KEY, QStringLiteral("MOK_TVRM:2"), dok);
    if (doc < 0) return false;
    const Decimal sum = p.debit + p.credit, base = p.debitBase + p.creditBase;
    if (doc == 0) {
        t.rec.VAL_KOD = p.currency;
        if (!store(ctx, t.rec.S, sum) || !store(ctx, t.rec.SB, foreign ? base : Decimal()))
            return run.fail(t, QStringLiteral("MOK_TVRM:2"), dok, kAdd);
        // PI is the side the document was opened on, 0 credit and 1 debit. PI1 is the side its
        // sign amounts to: credit 50 gives 0 and 0, credit -50 gives 0 and 1, debit -50 gives 1
        // and 0.
        const bool negative = t.rec.S.value().isNegative();
        if (!p.credit.isZero()) {
            t.rec.PI = 0;
            t.rec.PI1 = negative ? 1 : 0;
        } else {
            t.rec.PI = 1;
            t.rec.PI1 = negative ? 0 : 1;
        }
        // During the changeover a partner with VAL_KOD_EU is compared by that currency, otherwise
        // by VAL_KOD. Kinds 133 and 135 in another currency open with POZ 0, other new documents
        // with 1.
        const int16_t kept = changeover && r.VAL_KOD_EU != 0 ? r.VAL_KOD_EU.value() : r.VAL_KOD.value();
        t.rec.POZ = (p.kind == 133 || p.kind == 135) && p.currency != kept ? 0 : 1;
        if (euroKept) {
            // The euro amount takes its size from the balance change and its sign from S. S_KOREKC
            // is what it differs by from a direct conversion: with a change of 28.97 and 28.96
            // converted, it is 0.01.
            const Decimal e = euroChange.isNegative() ? -euroChange : euroChange;
            const Decimal signedEuro = t.rec.S.value().isNegative() ? -e : e;
            if (!store(ctx, t.rec.S_EU, signedEuro) || !store(ctx, t.rec.S_KOREKC, signedEuro - inEuro(z, t.rec.S.value())))
                return run.fail(t, QStringLiteral("MOK_TVRM:2"), dok, kAdd);
        }
        if (!written(run, t, t.add(), QStringLiteral("MOK_TVRM:2"), dok, kAdd)) return false;
    } else {
        // A posting on the side the document was opened on adds, the other side settles it. A
        // document opened by credit 100 and met by debit 40 keeps 60.
        const bool ownSide = (!p.credit.isZero() && t.rec.PI == 0) || (!p.debit.isZero() && t.rec.PI == 1);
        if (!store(ctx, t.rec.S, ownSide ? t.rec.S.value() + sum : t.rec.S.value() - sum) ||
            (foreign && !store(ctx, t.rec.SB, ownSide ? t.rec.SB.value() + base : t.rec.SB.value() - base)))
            return run.fail(t, QStringLiteral("MOK_TVRM:4"), dok, kPut);
        // A fully settled document is deleted, but only when its base sum is 0 too; a foreign one
        // with a remainder in base currency stays.
        if (t.rec.S.isZero() && t.rec.SB.isZero()) {
            if (!written(run, t, t.del(), QStringLiteral("MOK_TVRM:3"), dok, kDelete)) return false;
        } else {
            if (t.rec.S.value() != t.rec.S1.value()) t.rec.POZ = 1;
            if (!written(run, t, t.put(), QStringLiteral("MOK_TVRM:4"), dok, kPut)) return false;
        }
    }
    // Linking comes after the document has been written or deleted. The mark is read from the
    // chart's own buffer, so the partner's changed row is not disturbed.
    if (euroKept && linksSettlements(ctx, r.SSAD.str()) && !MOK_SUSIETI(run, r)) return false;
    return written(run, m, m.put(), QStringLiteral("MOK_TVRM:5"), mrm, kPut);
}

// ---- waybill lines

namespace {

// Tells which pay types may carry the line's hours and days. The four named types and those from
// 608 up may not, so 607 does and 608 does not.
bool carriesDays(int type) { return type != 109 && type != 209 && type != 211 && type != 502 && type < 608; }

// The group of an account of the chart; -1 when it is not there.
int accountGroup(PostingRun& run, const QString& account) {
    // The prefix keeps this answer apart from the other values the run remembers, and trimming and
    // upper case make spellings of one account share it. A missing account is remembered as -1,
    // which no settlement group matches.
    return run.remembered(QStringLiteral("GRUPE|") + account.trimmed().toUpper(), [&] {
        auto& sp = run.ctx().table<db::SP>();
        sp.clear();
        sp.rec.SSAD = account;
        const int g = sp.get(db::SP::SSAD_KEY) ? int(sp.rec.GRUPE) : -1;
        run.ctx().error().clear();
        return g;
    });
}

QString wagesAccount(PostingRun& run) {
    // Without a matching account the answer is an empty string, and the month's ledger lines then
    // get an empty credit.
    return run.remembered(QStringLiteral("wages"), [&] {
        auto& sp = run.ctx().table<db::SP>();
        sp.clear();
        sp.rec.STIP = QStringLiteral("Detali");
        sp.rec.GRUPE = 16;
        const QString a = sp.get(db::SP::GR_KEY) ? sp.rec.SSAD.str() : QString();
        run.ctx().error().clear();
        return a;
    });
}

bool settlementGroup(int g) { return g == 21 || g == 22 || g == 35 || g == 37; }

}  // namespace

Decimal lineDays(const db::F44B_Rec& line) { return line.AD.value() - line.PDK.value().div(Decimal(82, 1), 4).rounded(1); }

// DIP chooses the measure, and an unknown value gives 0. For "1" the product is formed before the
// division to keep precision: RA 120, T 1.5 and RS 7 give 180 / 7 = 25.714. RS 0 gives 0 instead
// of a division by zero.
Decimal workQuantity(const db::F44B_Rec& line) {
    const QString dip = line.DIP.str().trimmed();
    if (dip == QLatin1String("1"))
        return line.RS == 0 ? Decimal() : (Decimal::fromInt(line.RA) * line.T.value()).div(Decimal::fromInt(line.RS), 3);
    if (dip == QLatin1String("2")) return line.VAV.value();
    if (dip == QLatin1String("3")) return Decimal::fromInt(line.AR);
    return Decimal();
}

// Nets the line's pay into the driver's payroll rows, where SP tells a posting (0) from a
// take-back (1). Against a row of 100 with SP 0, taking back 100 removes it, 30 leaves 70 with SP
// 0, and 130 leaves 30 with SP 1.
bool NURASYMO_ANTR(PostingRun& run, const db::F44A_Rec& month, const db::F44B_Rec& line) {
    if (run.failed()) return false;
    st::Context& ctx = run.ctx();
    const uint8_t flag = run.takingBack() ? 1 : 0;
    const db::ZM01D_Rec& card = run.driverCard(month.TN);
    const Decimal days = lineDays(line), hours = line.VAV.value();
    // The hours and days belong to the whole waybill line, so one pay line carries them; otherwise
    // a line with three pay types would count them three times.
    bool taken = false;
    const QString file = QStringLiteral("DUT01");
    auto& d = ctx.table<db::DUT01>();
    for (const PostingRun::PayLine& pay : run.payLines(line)) {
        const db::SUMDRK_Rec& s = pay.rec;
        // Skipped before the hours and days are considered, so an empty pay line does not use them
        // up.
        if (s.S.isZero()) continue;
        d.clear();
        d.rec.TN = month.TN;
        d.rec.DATA = firstDay(month.MT, month.M);
        d.rec.DN = 1;
        d.rec.MTU = month.MT;
        d.rec.MU = month.M;
        d.rec.DF = kWaybillKind;
        d.rec.ST = month.ST;
        d.rec.KKL = card.KKL;
        d.rec.DRK = s.DRK;
        d.rec.SSAD = s.SSAD;
        const bool eligible = !taken && carriesDays(s.DRK);
        const Decimal amount = s.S.value();
        // The driver's payroll rows of kind 44, read once.
        PostingRun::KeptRow* row = run.keep(d, db::DUT01::GRAND_KEY, 3, QStringLiteral("NURASYMO_ANTR:1"), file);
        if (!row) return false;
        auto& r = row->as<db::DUT01_Rec>();
        bool ok = true;
        row->dirty = true;
        // A row netted away earlier comes back here with its old values still in the record, so
        // amount, hours, days and flag are set afresh, not added to.
        if (!row->present) {
            ok = store(ctx, r.S, amount);
            if (eligible) ok = ok && store(ctx, r.AV, hours) && store(ctx, r.AD, days);
            else ok = ok && store(ctx, r.AV, Decimal()) && store(ctx, r.AD, Decimal());
            r.SP = flag;
            if (eligible) taken = true;
            if (!ok) return keptFails(run, d, *row, QStringLiteral("NURASYMO_ANTR:2"), file, kAdd);
            row->present = true;
            row->place = QStringLiteral("NURASYMO_ANTR:2");
            continue;
        }
        if (r.SP == flag) {
            ok = store(ctx, r.S, r.S.value() + amount);
            if (eligible) ok = ok && store(ctx, r.AV, r.AV.value() + hours) && store(ctx, r.AD, r.AD.value() + days);
        } else if (r.S.value() == amount) {
            // Netted away; the days and hours wait for the next pay line.
            row->present = false;
            row->place = QStringLiteral("NURASYMO_ANTR:4");
            continue;
        } else if (r.S.value() > amount) {
            // The row outweighs the amount and keeps its flag; it just shrinks.
            ok = store(ctx, r.S, r.S.value() - amount);
            if (eligible) ok = ok && store(ctx, r.AV, r.AV.value() - hours) && store(ctx, r.AD, r.AD.value() - days);
        } else {
            // The amount outweighs the row, so the row turns to this run's flag and keeps the
            // difference. A row of 100 with 8 hours met by 130 with 10 hours becomes 30 with 2
            // hours.
            const Decimal h = eligible ? hours : Decimal(), dd = eligible ? days : Decimal();
            ok = store(ctx, r.S, amount - r.S.value()) && store(ctx, r.AV, h - r.AV.value()) &&
                 store(ctx, r.AD, dd - r.AD.value());
            r.SP = flag;
        }
        if (eligible) taken = true;
        if (!ok) return keptFails(run, d, *row, QStringLiteral("NURASYMO_ANTR:3"), file, kPut);
        row->place = QStringLiteral("NURASYMO_ANTR:3");
    }
    // The run itself is asked, because a failure while the pay lines were being gathered would not
    // show in the loop.
    return !run.failed();
}

namespace {

// A ledger line of kind 44 as the run writes it.
db::CM01_Rec ledgerLine(const PostingRun& run, int32_t date, int32_t number, int16_t lineNumber) {
    // Starts from a cleared record, so a caller sets just the accounts, amounts and other fields
    // its entry has. The mark in SP is what monthLedger later compares to tell adding from
    // netting.
    db::CM01_Rec c{};
    clearRecord(db::CM01::decl(), &c);
    c.DOKNR = kWaybillKind;
    c.DATA = date;
    c.DN = number;
    c.EIL_NR = lineNumber;
    c.SP = run.mark();
    c.VID = run.user();
    c.DATA_IVD = run.today();
    return c;
}

// A take-back is a negative debit, not a credit, so it meets the document on the side it was
// opened on. A debit of 50 opens it with PI 1, and -50 then brings S to 0 and MOK_TVRM deletes it.
PartnerPosting partnerDebit(PostingRun& run, int16_t kind, int32_t number, int32_t date, Decimal amount, int32_t partner) {
    const Decimal a = run.takingBack() ? -amount : amount;
    return PartnerPosting{.kind = kind,
                          .number = number,
                          .date = date,
                          .due = date,
                          .creditBase = Decimal(),
                          .debitBase = a,
                          .currency = run.company().VAL_KOD,
                          .partner = partner,
                          .credit = Decimal(),
                          .debit = a,
                          .series = QString()};
}

// The month's ledger line of a pay line, netted or new.
bool monthLedger(PostingRun& run, const db::F44A_Rec& month, const db::SUMDRK_Rec& s, const QString& debit,
                 const QString& credit) {
    // Gathers pay lines with the same department, object and accounts into one ledger line dated
    // the first of the month, under number 1.
    st::Context& ctx = run.ctx();
    auto& c = ctx.table<db::CM01>();
    const int32_t date = firstDay(month.MT, month.M);
    const QString file = QStringLiteral("CM01");
    // The line's name: its date, department, object and accounts.
    thread_local std::string name;
    // The string is reused between calls to spare allocations, so it has to be emptied first.
    name.clear();
    const int32_t object = s.OBJEKTAS, department = month.ST;
    for (int32_t v : {date, department, object}) name.append(reinterpret_cast<const char*>(&v), sizeof v);
    // The closing zero keeps two accounts apart: without it 12 with 3 and 1 with 23 would give the
    // same name.
    for (const QString& a : {debit.trimmed(), credit.trimmed()}) {
        name.append(reinterpret_cast<const char*>(a.constData()), size_t(a.size()) * sizeof(QChar));
        name += '\0';
    }
    PostingRun::KeptRow* row = run.named(c, name);
    if (!row) {
        // The month's line found among the month's lines, read once.
        c.clear();
        c.rec.DOKNR = kWaybillKind;
        c.rec.DATA = date;
        c.rec.DN = 1;
        const std::vector<PostingRun::KeptRow*>* lines =
            run.rangeOf(c, db::CM01::INV_KEY, 4, QStringLiteral("KURO_NURASYMAS:1"), file);
        if (!lines) return false;
        // Reached only while the name is unknown. Lines netted away are passed over, and the one
        // found is named so that the next pay line skips this search.
        for (PostingRun::KeptRow* r : *lines) {
            const db::CM01_Rec& l = r->as<db::CM01_Rec>();
            if (r->present && l.ST == month.ST && l.SSAD.str().trimmed() == debit.trimmed() && l.OBJEKTAS == s.OBJEKTAS &&
                l.SSAK.str().trimmed() == credit.trimmed()) {
                row = r;
                break;
            }
        }
        if (row) run.name(c, name, row);
        else row = &run.keepNew(c, name, QStringLiteral("KURO_NURASYMAS:2"), file);
        row->place = QStringLiteral("KURO_NURASYMAS:2");
    }
    const Decimal amount = s.S.value();
    auto& r = row->as<db::CM01_Rec>();
    row->dirty = true;
    if (row->present) {
        // The line keeps the mark it was written with, so an opposite amount is subtracted even
        // past 0: 100 less 130 leaves -30 under the old mark.
        const bool same = r.SP.str() == run.mark();
        if (!store(ctx, r.S, same ? r.S.value() + amount : r.S.value() - amount))
            return keptFails(run, c, *row, QStringLiteral("KURO_NURASYMAS:2"), file, kPut);
        row->present = !r.S.isZero();
        row->place = row->present ? QStringLiteral("KURO_NURASYMAS:2") : QStringLiteral("KURO_NURASYMAS:3");
    } else {
        // The record is rebuilt in full, since a line netted away earlier may still hold its
        // former values.
        r = ledgerLine(run, date, 1, 0);
        r.SSAD = debit;
        r.SSAK = credit;
        r.STR = 1;
        r.ST = month.ST;
        r.OBJEKTAS = s.OBJEKTAS;
        if (!store(ctx, r.S, amount)) return keptFails(run, c, *row, QStringLiteral("KURO_NURASYMAS:4"), file, kAdd);
        row->present = true;
        row->place = QStringLiteral("KURO_NURASYMAS:4");
    }
    // Passes this pay line's amount and not the line's sum, which would post the earlier pay lines
    // again.
    if (!run.bothSides(r, amount)) return false;
    // A debit on a settlement account is owed by a partner as well, here the run's insurer, so the
    // settlement moves with the ledger.
    if (settlementGroup(accountGroup(run, debit))) return MOK_TVRM(run, partnerDebit(run, 801, 1, date, amount, run.insurer()));
    return true;
}

// The second entry's ledger line posted earlier, for its take-back.
bool postedSecond(PostingRun& run, const db::F44B_Rec& line, int32_t date, db::CM01_Rec* out) {
    // Walks the ledger lines of this date, number and line number and takes the first without a
    // series that has the same debit account and sum and the mark "0". The narrowing of NR matches
    // the one used when the line was written.
    auto& c = run.ctx().table<db::CM01>();
    c.clear();
    c.rec.DOKNR = kWaybillKind;
    c.rec.DATA = date;
    c.rec.DN = line.TN;
    c.rec.EIL_NR = int16_t(line.NR);
    c.setFrom(db::CM01::INV_KEY);
    while (c.next() && c.rec.DOKNR == kWaybillKind && c.rec.DATA == date && c.rec.DN == line.TN &&
           c.rec.EIL_NR == int16_t(line.NR)) {
        if (c.rec.SER.str().trimmed().isEmpty() && c.rec.SSAD.str().trimmed() == line.SSAD2.str().trimmed() &&
            c.rec.SP.str() == QLatin1String("0") && c.rec.S.value() == line.SUMA2.value()) {
            *out = c.rec;
            run.ctx().error().clear();
            return true;
        }
    }
    // Running off the end of the lines leaves an error behind, which is cleared because not
    // finding the line is an answer, not a failure.
    run.ctx().error().clear();
    return false;
}

// Adds the line's distance to the vehicle, or subtracts it on a take-back, and adds a mileage row
// for a vehicle without one.
bool mileage(PostingRun& run, const db::F44B_Rec& line) {
    if (line.AR == 0) return true;
    st::Context& ctx = run.ctx();
    auto& p = ctx.table<db::PAVAD>();
    p.clear();
    p.rec.ZNR = 28;
    p.rec.KOD = 1;
    // The month the mileage was last closed for (list 28, code 1; -1 none).
    const int closed = run.remembered(QStringLiteral("PAVAD|28|1"),
                                      [&] { return p.get(db::PAVAD::NR_KEY) ? p.rec.PAV.str().trimmed().toInt() : -1; });
    bool current = true;
    // The month after the closed one is the current one: closed 3 makes month 4 current, and
    // closed 12 makes month 1 current. Other months go to RIDA_N. With no closing found, the
    // distance goes to RIDA.
    if (closed >= 0) current = line.M == closed + 1 || (line.M == 1 && closed == 12);
    ctx.error().clear();
    auto& v = ctx.table<db::VDR>();
    v.clear();
    v.rec.APP = QStringLiteral("1");
    v.rec.INV = line.INV;
    const QString file = QStringLiteral("VDR");
    // Every vehicle's mileage row, read once.
    PostingRun::KeptRow* row = run.keep(v, db::VDR::INV_KEY, 1, QStringLiteral("KURO_NURASYMAS:7"), file);
    if (!row) return false;
    const bool found = row->present;
    const int64_t km = run.takingBack() ? -int64_t(line.AR) : int64_t(line.AR);
    auto& r = row->as<db::VDR_Rec>();
    auto& field = current ? r.RIDA : r.RIDA_N;
    // Summed in 64 bits and then offered to the field, so a result that does not fit is refused as
    // store does for decimals.
    if (!field.set(int64_t(field) + km)) {
        ctx.error().code = st::E_BAD_VALUE;
        ctx.error().text = QStringLiteral("Rida netelpa lauke");
        return keptFails(run, v, *row, QStringLiteral("KURO_NURASYMAS:7"), file, found ? kPut : kAdd);
    }
    row->present = row->dirty = true;
    return true;
}

}  // namespace

// Posts one waybill line to the ledger: its pay lines into the month's lines, then the work entry
// and the second entry under the line's own date and number, and last the mileage. A failure at
// one step keeps the later ones from running.
bool KURO_NURASYMAS(PostingRun& run, const db::F44A_Rec& month, const db::F44B_Rec& line) {
    if (run.failed()) return false;
    st::Context& ctx = run.ctx();
    const QString credit = wagesAccount(run);
    const db::ZM01D_Rec& card = run.driverCard(month.TN);
    for (const PostingRun::PayLine& pay : run.payLines(line)) {
        const db::SUMDRK_Rec& s = pay.rec;
        QString debit = s.SSAD.str();
        // The pay line's own account comes first. Without it, types from 700 up take the account
        // set for this driver and type, and lower types the one on the driver's card.
        if (blank(debit)) {
            if (s.DRK >= 700) {
                debit = run.remembered(QStringLiteral("ZM01DRK|%1|%2").arg(month.TN).arg(s.DRK), [&] {
                    auto& zd = ctx.table<db::ZM01DRK>();
                    zd.clear();
                    zd.rec.TN = month.TN;
                    zd.rec.DRK = s.DRK;
                    const QString a = zd.get(db::ZM01DRK::TN_KEY) ? zd.rec.SSAP.str() : QString();
                    ctx.error().clear();
                    return a;
                });
            } else {
                debit = card.SSAD.str();
            }
        }
        if (!monthLedger(run, month, s, debit, credit)) return false;
    }
    if (run.failed()) return false;
    auto& c = ctx.table<db::CM01>();
    const QString file = QStringLiteral("CM01");
    const int32_t date = st::dayNumber(line.MT, line.M, line.D);
    // The work entry: a quantity, no amount, never netted.
    c.rec = ledgerLine(run, date, line.TN, int16_t(line.NR));
    c.rec.OK = line.OK1;
    c.rec.SSAD = line.SSAD1;
    c.rec.SSAK = line.SSAK1;
    c.rec.STR = line.STR1;
    c.rec.RK = line.RK1;
    c.rec.ST = month.ST;
    // monthLedger works in the same table buffer, so the whole record was replaced above before
    // this quantity is set.
    if (!store(ctx, c.rec.K, workQuantity(line))) return run.fail(c, QStringLiteral("KURO_NURASYMAS:5"), file, kAdd);
    if (!run.add(c, QStringLiteral("KURO_NURASYMAS:5"), file)) return false;
    // The second entry.  Its credit field holds the waybill series and its
    // responsible field the route number, so neither is posted: a take-back
    // reverses the line posted for it with that line's own accounts.
    if (line.SSAD2.str().trimmed().toLongLong() != 0) {
        db::CM01_Rec posted{};
        bool have = true;
        if (run.takingBack()) {
            have = postedSecond(run, line, date, &posted);
            // A posted line that cannot be found leaves a note and not a failure: the second entry
            // is skipped and the mileage is still taken back.
            if (!have)
                run.note(QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(&line), sizeof line).toHex()),
                         QStringLiteral("KURO_NURASYMAS:6"), file,
                         QStringLiteral("Nerastas atstatomas įrašas ") + line.SSAD2.str().trimmed());
        } else {
            // A new posting has no earlier line, so the credit account copied from this record
            // below stays empty.
            clearRecord(db::CM01::decl(), &posted);
        }
        if (have) {
            c.rec = ledgerLine(run, date, line.TN, int16_t(line.NR));
            c.rec.OK = run.takingBack() ? posted.OK.value() : 0;
            c.rec.SSAD = line.SSAD2;
            c.rec.SSAK = posted.SSAK;
            c.rec.STR = line.STR2;
            c.rec.RK = line.RK2;
            c.rec.ST = month.ST;
            c.rec.S = line.SUMA2.value();
            // Copied out because c.rec is the table's shared buffer, which later steps may refill,
            // while bothSides needs the entry as it was added.
            const db::CM01_Rec entry = c.rec;
            if (!run.add(c, QStringLiteral("KURO_NURASYMAS:6"), file)) return false;
            if (!run.bothSides(entry, line.SUMA2.value())) return false;
            // The settlement is posted only when the line names a partner in TP, under kind 44 and
            // the line's own number and date.
            if (line.TP != 0 && !MOK_TVRM(run, partnerDebit(run, kWaybillKind, line.TN, date, line.SUMA2.value(), line.TP)))
                return false;
        }
    }
    return mileage(run, line);
}

}  // namespace fleet
