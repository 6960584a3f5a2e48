/*
 * Builds the filtered staff list as a landscape report and, alongside it, as an export table. The
 * parameters live in the program's state and are copied to and from a parameter struct. A run
 * reads the staff data once, sorts the cards, and passes each card with each wanted position
 * through one filter that also works out the unit, post and dismissal from the orders. The rows
 * that pass go through a walk that fills one shared current record, from which the layout prints.
 * Rows hold pointers into the staff data, so that data has to outlive the list and the run.
 */
#include "hr/reports/ata05.h"

#include "dialogs/values.h"
#include "hr/employees/card_rules.h"
#include "hr/employees/filters.h"
#include "hr/register/card_rows.h"
#include "hr/reports/layout.h"
#include "report/export.h"
#include "report/ruled_table.h"
#include "tables/suite.h"
#include "tables/workfiles.h"
#include "ui/checkopen.h"
#include "users/groups.h"
#include "users/status.h"

#include <algorithm>

namespace hr::reports {

using namespace rpt;

namespace {

// The parameters in the program's state, each with the member it fills.
template <typename P, typename S, typename F>
void eachParameter(P& p, S& s, F f) {
    // One list serves both directions: from() copies field to member and store() copies member to
    // field. A parameter added here is loaded and saved at once; one left out is neither.
    f(p.tn, s.ATA.TNA);
    f(p.department, s.A05_DEP);
    f(p.unit, s.A05_ST);
    f(p.collective, s.A05_KKL);
    f(p.collectiveGroup, s.A05_KKL_GRUPE);
    f(p.sex, s.A05_L);
    f(p.workplace, s.A05_MMK);
    f(p.position, s.A05_ET_NR);
    f(p.rate, s.A05_ETAT);
    f(p.social, s.A05_GRUPE);
    f(p.education, s.A05_ISM);
    f(p.school, s.A05_IST);
    f(p.speciality, s.A05_SPEC);
    f(p.qualification, s.A05_KVAL);
    f(p.profession, s.A05_PRF);
    f(p.post, s.A05_PAR);
    f(p.fragment, s.PAR_FRAG);
    f(p.contract, s.A05_SUT);
    f(p.contractEnd, s.A05_SUTD);
    f(p.family, s.A05_SPD);
    f(p.incentive, s.A05_PN);
    f(p.incentiveFrom, s.A05_PN1);
    f(p.incentiveTo, s.A05_PN2);
    f(p.vacation, s.A05_AT);
    f(p.bornFrom, s.A05_GMD1);
    f(p.bornTo, s.A05_GMD2);
    f(p.hiredFrom, s.A05_DP1);
    f(p.hiredTo, s.A05_DP2);
    f(p.leftFrom, s.A05_AT1);
    f(p.leftTo, s.A05_AT2);
    f(p.workedFrom, s.A05_DIRBO);
    f(p.workedTo, s.A05_DIRBO_IKI);
    f(p.wholePeriod, s.A05_VISO_DIRB);
    f(p.sickFrom, s.A05_SIRGO);
    f(p.sickTo, s.A05_SIRGO_IKI);
    f(p.capacity, s.A05_INV_GR);
    f(p.nationality, s.TA);
    f(p.army, s.A05_TINK);
    f(p.order, s.A05_RUSTVRK);
    f(p.ageDate, s.G_MET);
}

// Both ends are inclusive and a bound of 0 is open. A date of 0 therefore passes when `from` is 0,
// so callers that need a real date test for 0 first.
bool within(int32_t d, int32_t from, int32_t to) { return (from == 0 || d >= from) && (to == 0 || d <= to); }

// "N" is the "not given" choice. Any other text, an empty one included, counts as a choice and is
// compared with the card.
bool isOption(const QString& v) { return v != QLatin1String("N"); }

}  // namespace

A05Params A05Params::from(const HrState& state) {
    A05Params p;
    eachParameter(p, state, [](auto& member, const auto& field) { member = field; });
    return p;
}

A05Params A05Params::current() { return from(hr::state()); }

// Overwrites every listed field in the program's state, so a partial change has to start from
// current(), as resetForRun does.
void A05Params::store() const {
    eachParameter(*this, hr::state(), [](const auto& member, auto& field) { field = member; });
}

// Starts from the state as it is and replaces only the members named below; `fresh` supplies the
// struct's own defaults for the two that are neither 0 nor empty by rule. Nothing reaches the
// state until store().
void A05Params::resetForRun(int32_t today) {
    A05Params p = current();
    const A05Params fresh;
    // What stays: the collective group, the order and the age date, and
    // the options the window shows as it left them.
    p.contract = 0;
    p.contractEnd = 0;
    p.sickFrom = p.sickTo = 0;
    // Both bounds are today, so the run starts as a list of those employed today, and
    // positionState takes orders up to today through workedTo.
    p.workedFrom = p.workedTo = today;
    p.army = fresh.army;
    p.nationality = 0;
    p.capacity = fresh.capacity;
    p.department = 0;
    p.position = 0;
    p.fragment.clear();
    p.wholePeriod = false;
    p.tn = 0;
    p.store();
}

// The state of one position on the date `until`: the card's values first, then the position's
// orders laid over them. `position` counts from 0 while cardPosition counts from 1, hence the + 1.
// The orders have to come in date order, as the loop stops at the first one later than `until`.
PositionState positionState(const StaffCard& z, const std::vector<db::PASKYR_Rec>& orders, int position, int32_t until) {
    const CardPosition c = cardPosition(z, position + 1);
    PositionState s;
    s.unit = c.unit;
    s.post = c.post;
    s.dismissal = c.dismissal;
    s.department = z.DEPART;
    // An employee without any orders has just the first position, taken from the card. Once there
    // are orders, a position exists only if one of them names it, the first position included.
    if (orders.empty()) {
        s.exists = position == 0;
        return s;
    }
    for (const db::PASKYR_Rec& o : orders) {
        if (o.ET_NR != position) continue;
        // Set before the date is checked, so a position whose orders all lie after `until` still
        // exists, with the card's values.
        s.exists = true;
        // Without a date the orders only prove that the position exists; the card's values stand.
        if (until == 0) break;
        if (orderDate(o) > until) break;
        const bool dismissal = o.PR_POZ == "2";
        // A dismissal order without SUTDATA gives only its ATDAT; unit, post and department stay
        // as the earlier orders or the card left them.
        if (!dismissal || o.SUTDATA != 0) {
            s.unit = o.ST;
            s.post = o.PAR;
            s.department = o.DEPART;
        }
        if (dismissal) s.dismissal = o.ATDAT;
    }
    return s;
}

// Tries the card's hire and dismissal first and falls back on the terms built from the orders only
// when the card does not pass. `f` and `t` are the period's ends, 0 for an open one; with both
// open everybody passes.
bool employedInPeriod(const StaffCard& z, const std::vector<db::PASKYR_Rec>& orders, int position, int32_t f, int32_t t,
                      bool wholePeriod) {
    if (f == 0 && t == 0) return true;
    const CardPosition c = cardPosition(z, position + 1);
    const int32_t h = c.hire, d = c.dismissal;
    const bool first = position == 0;
    bool pass = false;
    if (f == 0) {
        pass = first ? (h == 0 || d == 0 || h <= t) : (h != 0 && d == 0 && h <= t);
    } else if (t == 0) {
        const bool on = (d == 0 && h >= f) || (d != 0 && d >= f);
        pass = first ? (h == 0 || on) : (h != 0 && on);
    } else {
        const bool inside = (f <= d && d <= t) || (f <= h && h <= t);
        // A missing hire date is accepted only for the first position; for the others it means the
        // card holds no such employment.
        if (h == 0) pass = first && (d == 0 || (f <= d && d <= t));
        else pass = (d == 0 && h <= t) || (d != 0 && inside);
    }
    if (!pass) {
        // The terms the position's orders make, in order.
        struct Term {
            int32_t start = 0, end = 0;
        };
        // Orders of kind "1" are skipped, "2" ends a term and the rest start one. A start on day
        // 100 and a dismissal with ATDAT 200 make the term 100 to 200; a further dismissal on 300
        // finds no open term and is kept as {0, 300}.
        std::vector<Term> terms;
        for (const db::PASKYR_Rec& o : orders) {
            if (o.ET_NR != position) continue;
            const QString kind = o.PR_POZ.str();
            if (kind == QLatin1String("1")) continue;
            if (kind == QLatin1String("2")) {
                if (!terms.empty() && terms.back().start != 0 && terms.back().end == 0) terms.back().end = o.ATDAT;
                else terms.push_back({0, o.ATDAT});
            } else {
                terms.push_back({orderDate(o), 0});
            }
        }
        for (const Term& term : terms) {
            if (term.start != 0 && term.end != 0) {
                pass = (f != 0 && term.start <= f && f <= term.end) || (t != 0 && term.start <= t && t <= term.end);
            } else if (term.start != 0) {
                // An open term passes when it began by `t`, or whatever its start when there is no
                // `t`.
                pass = t == 0 || term.start <= t;
            } else if (term.end != 0) {
                // A term known only by its end has to reach `t`, or `f` when `t` is open.
                pass = term.end >= (t != 0 ? t : f);
            }
            if (pass) break;
        }
    }
    // wholePeriod takes away from what passed, never adds: a card dismissal before `t` drops the
    // employee, even one accepted through the orders.
    if (pass && wholePeriod && d != 0 && d < t) pass = false;
    return pass;
}

// The card holds one hire date for a position, while the orders of kind "0" may hold several, so
// an employee hired more than once is found by any of them.
bool hiredInPeriod(const StaffCard& z, const std::vector<db::PASKYR_Rec>& orders, int position, int32_t from, int32_t to) {
    if (from == 0 && to == 0) return true;
    const int32_t h = cardPosition(z, position + 1).hire;
    // The test for 0 is needed because within() would let a missing hire date through when `from`
    // is open.
    if (h != 0 && within(h, from, to)) return true;
    for (const db::PASKYR_Rec& o : orders)
        if (o.ET_NR == position && o.PR_POZ == "0" && within(orderDate(o), from, to)) return true;
    return false;
}

// The counterpart of hiredInPeriod: the card's dismissal date, or the ATDAT of any order of kind
// "2" for the position.
bool dismissedInPeriod(const StaffCard& z, const std::vector<db::PASKYR_Rec>& orders, int position, int32_t from, int32_t to) {
    if (from == 0 && to == 0) return true;
    const int32_t d = cardPosition(z, position + 1).dismissal;
    if (d != 0 && within(d, from, to)) return true;
    for (const db::PASKYR_Rec& o : orders)
        if (o.ET_NR == position && o.PR_POZ == "2" && within(o.ATDAT, from, to)) return true;
    return false;
}

// Returns 1 when a certificate covers the date, both its ends included. A date of 0 also gives 1,
// which lets sickInPeriod pass everybody when no period is set.
uint8_t DARB_SIRGO(const std::vector<db::BIULDAT_Rec>& certificates, int32_t date) {
    if (date == 0) return 1;
    for (const db::BIULDAT_Rec& b : certificates)
        if (b.PR_DATA <= date && date <= b.PAB_DATA) return 1;
    return 0;
}

bool sickInPeriod(const std::vector<db::BIULDAT_Rec>& certificates, int32_t from, int32_t to) {
    // With either bound missing only `from` is looked at: a lone `from` asks about that single
    // day, and a `from` of 0 passes everybody.
    if (to == 0 || from == 0) return DARB_SIRGO(certificates, from) == 1;
    // Some day of the period lies in a certificate: the two overlap.
    for (const db::BIULDAT_Rec& b : certificates)
        if (b.PR_DATA <= to && b.PAB_DATA >= from && b.PR_DATA <= b.PAB_DATA) return true;
    return false;
}

// The years completed on `date`, from the identity code's birth date or else the stored GMD; 0
// when either date is missing.
int ageAt(const StaffCard& z, int32_t date) {
    if (date == 0) return 0;
    const emp::IdentityFacts f = emp::identityFacts(emp::identityDigits(z));
    const int32_t birth = f.birth ? *f.birth : int32_t(z.GMD);
    if (birth == 0) return 0;
    const QDate b = st::dateOfDay(birth), at = st::dateOfDay(date);
    int age = at.year() - b.year();
    // The birthday is held within the month's length, so one on 29 February falls on 28 February
    // in a common year: born 29 February 2000, the age on 28 February 2023 is 23. ageOn in
    // ages.cpp moves that birthday to 1 March and would give 22, so the two are not
    // interchangeable.
    if (at < QDate(at.year(), b.month(), std::min(b.day(), QDate(at.year(), b.month(), 1).daysInMonth()))) --age;
    return age;
}

// The text of a one-letter option; `kind` counts from 1 and picks the inner list, so the lists'
// order is fixed by the callers' numbers. "N" is answered before the lists are looked at, and an
// unknown kind or code gives an empty text.
QString A05_R_F2(int kind, const QString& code) {
    if (code == QLatin1String("N")) return QStringLiteral("nenurodyta");
    static const std::vector<std::vector<std::pair<const char*, const char*>>> texts = {
        {{"1", "pagrindinė"}, {"2", "ne pagrindinė"}},
        {{"V", "vyras"}, {"M", "moteris"}},
        {{"0", "tarnautojas"}, {"1", "darbininkas"}},
        {{"1", "aukštasis universitetinis"},
         {"2", "aukštesnysis"},
         {"3", "vidurinis"},
         {"4", "pagrindinis"},
         {"5", "pradinis"},
         {"6", "aukštasis neuniversitetinis"},
         {"7", "profesinis"}},
        {{"1", "pilnas"}, {"0", "nepilnas"}},
        {{"1", "vedęs(ištekėjusi)"}, {"2", "nevedęs(netekėjusi)"}, {"3", "išsiskyręs(-usi)"}, {"4", "našlys(-ė)"}},
        {{"0", "paskatinimas"}, {"1", "nuobauda"}},
        {{"0", "pagrindinės"},
         {"1", "papildomos"},
         {"2", "nėštumo ir gimdymo"},
         {"3", "vaiko priežiūros"},
         {"4", "mokymosi"},
         {"5", "nemokamos"}},
    };
    if (kind < 1 || kind > int(texts.size())) return QString();
    // The cut to 20 counts characters, as the text is decoded first: "aukštasis universitetinis"
    // comes out as "aukštasis universite", still distinct from "aukštasis neuniversi".
    for (const auto& [c, t] : texts[size_t(kind - 1)])
        if (code == QLatin1String(c)) return QString::fromUtf8(t).left(20);
    return QString();
}

// Decides whether one position of one employee belongs in the list; every test has to pass, and a
// parameter of 0, "N" or blank mostly means no restriction. `state` is filled only after the first
// tests, so the caller may use it only when the answer is true.
bool A05_R_F1(st::Context& ctx, const A05Run& run, RefNames& names, const StaffRows& rows, const StaffCard& z, int position,
              PositionState* state, const ContractRow** contract) {
    const A05Params& p = run.p;
    const int tn = z.TN;
    *contract = latestContract(rows.contractsOf(tn), -1);
    // These cards are left out whatever the parameters say.
    if (z.NAUD_POZ != 0 || z.SD10 == "1" || z.POBUDIS == "8") return false;
    if (usr::TAIS_RINK(ctx, z) != 1) return false;
    if (emp::FILTRAS2(run.firm, z) == 0) return false;
    // A staff number given outright replaces the group test, so that employee is not asked for
    // group membership.
    if (p.tn != 0) {
        if (tn != p.tn) return false;
    } else if (run.byGroup && usr::YRA_GRUPEJE(ctx, 3, 6, 1, QString::number(tn)) != 1) {
        return false;
    }
    const std::vector<db::PASKYR_Rec>& orders = rows.ordersOf(tn);
    *state = positionState(z, orders, position, p.workedTo);
    if (!state->exists) return false;
    if (!employedInPeriod(z, orders, position, p.workedFrom, p.workedTo, p.wholePeriod)) return false;
    // "V" takes everybody and "T" those whose army record has RIK "T". Any other value takes the
    // rest, including employees with no army record at all.
    if (p.army != QLatin1String("V")) {
        const db::ARMIJA_Rec* a = rows.armyOf(tn);
        const bool fit = a && a->RIK == "T";
        if (p.army == QLatin1String("T") ? !fit : fit) return false;
    }
    // Unit, department and post are compared as they stood on workedTo, from positionState,
    // whereas the collective below comes from the card.
    if (p.unit != 0 && p.unit != state->unit) return false;
    if (p.department != 0 && p.department != state->department) return false;
    if (p.post != 0 && p.post != state->post) return false;
    const QString fragment = app::rclip(p.fragment);
    if (!fragment.isEmpty() && !names.name(33, state->post).contains(fragment, Qt::CaseInsensitive)) return false;
    if (p.collective != 0 && p.collective != z.KKL) return false;
    // Only the first ten characters count, and they are compared untrimmed, so the padding has to
    // match too.
    if (!p.collectiveGroup.trimmed().isEmpty() && names.str2(9, z.KKL).left(10) != p.collectiveGroup.left(10)) return false;
    if (isOption(p.sex) && z.L.str() != p.sex) return false;
    if (isOption(p.workplace) && z.MMK.str() != p.workplace) return false;
    if (isOption(p.rate)) {
        const st::Decimal r(z.ETATAS), one(1);
        // A part rate lies strictly between 0 and 1: 0.5 is part, while 0 and 1 both count as
        // full. That agrees with the printout, which shows a zero rate as 1.
        const bool part = r > st::Decimal(0) && r < one;
        if (p.rate == QLatin1String("1") ? part : !part) return false;
    }
    if (isOption(p.social) && z.GRUPE.str() != p.social) return false;
    if (isOption(p.education) && z.ISM.str() != p.education) return false;
    if (p.school != 0 && p.school != z.MOK_IST) return false;
    if (p.speciality != 0 && p.speciality != z.SPEC) return false;
    if (p.qualification != 0 && p.qualification != z.KVAL) return false;
    if (p.profession != 0 && p.profession != z.PRF) return false;
    if (isOption(p.family) && z.SPD.str() != p.family) return false;
    // Here the word "Visi", in any case, stands for no restriction, not "N".
    if (p.capacity.compare(QLatin1String("Visi"), Qt::CaseInsensitive) != 0 && z.INV_GR.str() != p.capacity) return false;
    if (isOption(p.incentive)) {
        const auto& list = rows.incentivesOf(tn);
        // One and the same record has to match both the kind and the dates; two records that each
        // meet half do not count.
        if (std::none_of(list.begin(), list.end(), [&](const db::PASKNUOB_Rec& n) {
                return n.PN.str() == p.incentive && within(n.ID, p.incentiveFrom, p.incentiveTo);
            }))
            return false;
    }
    if (isOption(p.vacation)) {
        const auto& list = rows.vacationsOf(tn);
        const int type = p.vacation.toInt();
        // The vacation has to be under way on the day of the run, not within the worked period
        // asked for.
        if (std::none_of(list.begin(), list.end(),
                         [&](const db::ATOST_Rec& a) { return a.TIPAS == type && a.APR <= run.today && run.today <= a.APB; }))
            return false;
    }
    // Uses the stored birth date, while ageAt prefers the one in the identity code, so the two can
    // differ for the same employee.
    if (!within(z.GMD, p.bornFrom, p.bornTo)) return false;
    if (!sickInPeriod(rows.certificatesOf(tn), p.sickFrom, p.sickTo)) return false;
    if (!hiredInPeriod(z, orders, position, p.hiredFrom, p.hiredTo)) return false;
    if (!dismissedInPeriod(z, orders, position, p.leftFrom, p.leftTo)) return false;
    const ContractRow* c = *contract;
    // Needs a contract row of type 1; with contractEnd given, its date must also lie on or before
    // that day.
    if (p.contract == 1 && !(c && c->SUT_TIPAS == 1 && (p.contractEnd == 0 || c->TIPAS_DAT <= p.contractEnd))) return false;
    // An employee with no contract row passes here, as does a contract of type 0.
    if (p.contract == 2 && c && c->SUT_TIPAS != 0 && (c->SUT_TIPAS != 1 || c->TIPAS_DAT >= p.contractEnd)) return false;
    if (p.nationality != 0 && p.nationality != z.TA) return false;
    return true;
}

namespace {

// The order's sort key and its group (unit or collective, or none).
enum Break { NONE, UNIT, COLLECTIVE };
// Has to agree with the first key in sortCards. If an order grouped by something it is not sorted
// by, one group would be split into several, each with its own footer.
Break breakOf(int order) {
    switch (order) {
        case 1:
        case 4: return UNIT;
        case 2:
        case 5: return COLLECTIVE;
        default: return NONE;
    }
}

// Sorts the pointers in place. The name key is built once per card instead of at each comparison,
// and only for the orders that use it; the stable sort keeps cards with equal keys in the order
// they were read.
void sortCards(std::vector<const StaffCard*>& cards, int order) {
    std::vector<std::pair<CardNameOrder, const StaffCard*>> keyed;
    keyed.reserve(cards.size());
    const bool named = order == 0 || order == 1 || order == 2 || order == 6;
    for (const StaffCard* z : cards) keyed.emplace_back(named ? nameOrder(z->PVT) : CardNameOrder{}, z);
    std::stable_sort(keyed.begin(), keyed.end(), [order](const auto& x, const auto& y) {
        const StaffCard* a = x.second;
        const StaffCard* b = y.second;
        auto byName = [&](const StaffCard*, const StaffCard*) { return x.first < y.first; };
        switch (order) {
            case 1: return a->ST != b->ST ? a->ST < b->ST : byName(a, b);
            case 2: return a->KKL != b->KKL ? a->KKL < b->KKL : byName(a, b);
            case 3: return a->TN < b->TN;
            case 4: return a->ST != b->ST ? a->ST < b->ST : a->TN < b->TN;
            case 5: return a->KKL != b->KKL ? a->KKL < b->KKL : a->TN < b->TN;
            case 6:
                if (a->DPDAT != b->DPDAT) return a->DPDAT < b->DPDAT;
                if (x.first != y.first) return byName(a, b);
                return a->TN < b->TN;
            default: return byName(a, b);
        }
    });
    for (size_t i = 0; i < keyed.size(); ++i) cards[i] = keyed[i].second;
}

}  // namespace

// Makes a row for each card and position that passes the filter, in the sorted order of the cards.
// The rows point into `rows`, which must therefore stay alive and unchanged while they are used.
std::vector<A05Row> A05_rows(st::Context& ctx, const A05Run& run, RefNames& names, const StaffRows& rows) {
    std::vector<const StaffCard*> cards;
    cards.reserve(rows.cards.size());
    for (const StaffCard& z : rows.cards) cards.push_back(&z);
    sortCards(cards, run.p.order);
    const Break b = breakOf(run.p.order);
    std::vector<int> positions;
    // 9 asks for all four positions, so one employee can give up to four neighbouring rows. Other
    // values are brought into range: 5 becomes 3 and -1 becomes 0.
    if (run.p.position == 9) positions = {0, 1, 2, 3};
    else positions = {std::clamp(run.p.position, 0, 3)};
    std::vector<A05Row> out;
    for (const StaffCard* z : cards)
        for (int pos : positions) {
            A05Row r;
            if (!A05_R_F1(ctx, run, names, rows, *z, pos, &r.state, &r.contract)) continue;
            r.card = z;
            r.position = pos;
            if (b == UNIT) {
                // The group is the card's unit, the same field sortCards orders by, not the unit
                // in r.state, which may differ and would break the groups apart.
                r.group = z->ST;
                r.groupText = QLatin1Char('"') + names.name(2, z->ST) + QStringLiteral("\" padalinyje.");
            } else if (b == COLLECTIVE) {
                r.group = z->KKL;
                r.groupText = QLatin1Char('"') + names.name(9, z->KKL) + QStringLiteral("\" kolektyve.");
            } else {
                r.groupText = QStringLiteral(" įmonėje.");
            }
            // The cut includes the closing words, so a long name can lose its ending.
            r.groupText = r.groupText.left(60);
            out.push_back(std::move(r));
        }
    return out;
}

namespace {

// The row being printed. The walk refills this one record before each detail, and the layout's
// fields read it through a pointer.
struct Current {
    A05Row row;
    int nr = 0;
    int64_t counted = 0;  // DARB_SK of the group
    st::Decimal rate;
    int32_t hire = 0;
    QString post, bankNr, bankAccount, mobile;
};

QString positionHeading(int position) {
    return position == 9 ? QStringLiteral("Visi etatai") : QString::number(position + 1) + QStringLiteral(" Etatas");
}

// The fields keep the pointer `cur` and read it only when a band prints, so the record has to
// outlive the whole run.
Layout ata05Layout(const ReportSession& s, const A05Params& p, const QStringList& params, const Current* cur) {
    Layout l;
    l.title = kAta05Title;
    l.landscape = true;
    l.marginLeft = l.marginRight = 400;
    l.marginTop = l.marginBottom = 400;
    const int width = 10893;
    Band h = pageHead(s, QStringLiteral("DARBUOTOJŲ SĄRAŠAS"), width);
    h.elements.push_back(text(0, 880, width, 170, positionHeading(p.position), kBody, Qt::AlignHCenter));
    // The parameters in three columns, a prompt and its text each.
    int y = 1080;
    // Filled row by row, with a new line at every third text. The 25 texts of parameterTexts make
    // 9 lines, the last at 1080 + 8 * 160 = 2360, so the table head starts at 2580.
    for (int i = 0; i < params.size(); ++i) {
        const int col = i % 3;
        if (i > 0 && col == 0) y += 160;
        h.elements.push_back(text(col * (width / 3), y, width / 3, 160, params[i], kSmall));
    }
    y += 220;
    // Eleven edges make ten columns; the head's titles and the cells numbered 0 to 9 below have to
    // keep the same count and order.
    const RuledTable t({0, 500, 1000, 3200, 4200, 6300, 6800, 7600, 8700, 9500, width}, {20, 15, 150, kBold, Qt::AlignHCenter},
                       {30, 15, 160, kBody}, 5);
    // head() both draws into the band and returns its height, so the page header grows with the
    // number of parameter lines.
    h.height = y +
               t.head(h, y, 340,
                      {QStringLiteral("Eilės Nr."), QStringLiteral("Tab. Nr."), QStringLiteral("Pavardė, vardas"),
                       QStringLiteral("Asmens kodas"), QStringLiteral("Pareigos"), QStringLiteral("Etatas"),
                       QStringLiteral("Priimtas į darbą"), QStringLiteral("Sutarties Nr. ir pabaigos data"),
                       QStringLiteral("Paso numeris"), QStringLiteral("Pasas išduotas\nVieta  Data")}) +
               20;
    l.pageHeader = h;

    Group g;
    // A change of this value closes the group and prints the footer; with no grouping it stays the
    // same and the whole list is one group.
    g.key = [cur] { return Value(cur->row.group); };
    Band f;
    f.height = 260;
    f.elements.push_back(text(500, 40, 1500, 170, QStringLiteral("Viso darbuotojų:"), kBold));
    f.elements.push_back(field(
        2000, 40, 800, 170, QStringLiteral("@n-7"), [cur](const RunInfo&) { return Value(cur->counted); }, kBold));
    f.elements.push_back(field(
        2900, 40, 3300, 170, QString(), [cur](const RunInfo&) { return Value(cur->row.groupText); }, kBold));
    f.elements.push_back(total(
        6300, 40, 500, 170, QStringLiteral("@n_9.3b"), Tally::Sum, Reset::Group,
        [cur](const RunInfo&) { return Value(cur->rate); }, kBold));
    g.footer = f;
    l.groups.push_back(std::move(g));

    Band d = t.row(380, RuledTable::Rules::Sides);
    t.cell(
        d, 0, [cur](const RunInfo&) { return Value(int64_t(cur->nr)); }, Qt::AlignRight, QStringLiteral("@n_5"));
    t.cell(
        d, 1, [cur](const RunInfo&) { return Value(int64_t(cur->row.card->TN)); }, Qt::AlignRight, QStringLiteral("@n_5B"));
    t.cell(d, 2, [cur](const RunInfo&) { return Value(cur->row.card->PVT.str()); });
    t.cell(d, 3, [cur](const RunInfo&) { return Value(identityText(*cur->row.card)); });
    t.cell(d, 4, [cur](const RunInfo&) { return Value(cur->post); });
    t.cell(
        d, 5, [cur](const RunInfo&) { return Value(cur->rate); }, Qt::AlignRight, QStringLiteral("@n5.3b"));
    t.cell(
        d, 6, [cur](const RunInfo&) { return Value(int64_t(cur->hire)); }, Qt::AlignLeft, QStringLiteral("@d10-b"));
    t.cell(d, 7, [cur](const RunInfo&) {
        // An employee may have no contract, so the pointer is tested before use; a contract number
        // of 0 is left blank but its date is still shown.
        const ContractRow* c = cur->row.contract;
        if (!c) return Value(QString());
        return Value((c->SUTNR ? QString::number(c->SUTNR) : QString()) + QLatin1Char(' ') + dashed(c->TIPAS_DAT));
    });
    t.cell(d, 8, [cur](const RunInfo&) { return Value(passportText(*cur->row.card)); });
    t.cell(d, 9, [cur](const RunInfo&) {
        return Value(app::rclip(cur->row.card->KDP.str()) + QLatin1Char(' ') + dashed(cur->row.card->PDAT));
    });
    // A second line inside the same row, from the third column to the last. Zero phone numbers are
    // left out, and the dismissal appears only when the walk has kept it.
    t.span(d, 2, t.columns(), 180,
           [cur](const RunInfo&) {
               const StaffCard& z = *cur->row.card;
               QString t = QStringLiteral("Banko informacija: ") + cur->bankNr + QLatin1Char(' ') + cur->bankAccount +
                           QStringLiteral("   Kontaktinė informacija: ") + cur->mobile;
               if (z.TTN) t += QLatin1Char(' ') + QString::number(z.TTN);
               if (z.NTN) t += QLatin1Char(' ') + QString::number(z.NTN);
               t += QLatin1Char(' ') + app::rclip(z.ADR.str());
               if (cur->row.state.dismissal) t += QStringLiteral("   Atleistas: ") + dotted(cur->row.state.dismissal);
               return Value(t);
           },
           {30, 10, 160, kSmall});
    l.details[0] = d;
    return l;
}

// The parameters as the heading shows them.
QStringList parameterTexts(RefNames& n, const A05Params& p) {
    auto code = [&](int list, int c) { return c == 0 ? QStringLiteral("nenurodyta") : n.name(list, c); };
    auto range = [](int32_t a, int32_t b) { return QStringLiteral("nuo: ") + dashed(a) + QStringLiteral(" iki: ") + dashed(b); };
    QString contract = QStringLiteral("nenurodyta");
    if (p.contract == 1) contract = QStringLiteral("terminuota iki ") + dotted(p.contractEnd);
    else if (p.contract == 2) contract = QStringLiteral("neterminuota");
    // The order here is the order on the page: each three texts in turn make one line of the
    // heading.
    return {QStringLiteral("Departamentas: ") + code(170, p.department),
            QStringLiteral("Tautybė: ") + (p.nationality == 0 ? QStringLiteral("Nenurodyta") : n.name(34, p.nationality)),
            QStringLiteral("Padalinys: ") + code(2, p.unit),
            QStringLiteral("Išsimokslinimas: ") + A05_R_F2(4, p.education),
            QStringLiteral("Lytis: ") + A05_R_F2(2, p.sex),
            QStringLiteral("Kvalifikacija: ") + code(35, p.qualification),
            QStringLiteral("Socialinė grupė: ") + A05_R_F2(3, p.social),
            QStringLiteral("Profesija: ") + code(32, p.profession),
            QStringLiteral("Šeimyninė padėtis: ") + A05_R_F2(6, p.family),
            QStringLiteral("Pareigos: ") + code(33, p.post),
            QStringLiteral("Atostogos: ") + A05_R_F2(8, p.vacation),
            QStringLiteral("Paskatinimas/nuobauda: ") + A05_R_F2(7, p.incentive) + QLatin1Char(' ') +
                range(p.incentiveFrom, p.incentiveTo),
            QStringLiteral("Dirbo: ") + range(p.workedFrom, p.workedTo),
            QStringLiteral("Sirgo: ") + range(p.sickFrom, p.sickTo),
            QStringLiteral("Priimtas į darbą ") + range(p.hiredFrom, p.hiredTo),
            QStringLiteral("Nedarbingumo grupė: ") + p.capacity,
            QStringLiteral("Sutartis: ") + contract,
            QStringLiteral("Atleistas iš darbo ") + range(p.leftFrom, p.leftTo),
            QStringLiteral("Karinė tarnyba: ") + (p.army == QLatin1String("T")   ? QStringLiteral("tinkami")
                                                  : p.army == QLatin1String("N") ? QStringLiteral("netinkami")
                                                                                 : QStringLiteral("visi")),
            QStringLiteral("Gimimo data ") + range(p.bornFrom, p.bornTo),
            QStringLiteral("Specialybė: ") + code(31, p.speciality),
            QStringLiteral("Kolektyvas: ") + code(9, p.collective),
            QStringLiteral("Etatas: ") + A05_R_F2(5, p.rate),
            QStringLiteral("Mokymosi įstaiga: ") + code(36, p.school),
            QStringLiteral("Darbovietė: ") + A05_R_F2(1, p.workplace)};
}

}  // namespace

// Gathers the rows, then runs the walk that feeds the printout and the export together. The walk,
// the layout and afterWalk refer to this function's locals, which works because runReport is
// called before they go out of scope.
rpt::RunResult ATA05_R(st::Context& ctx, Host& host, const ReportSession& s, const A05Params& p) {
    A05Run run;
    run.p = p;
    run.firm = emp::companyCode(ctx);
    run.today = app::today();
    {
        ui::TableUse use(ctx.table<db::GRUPES>());
        // Group membership is asked for only when no single staff number is given; the answer is
        // found once and then used for every employee.
        run.byGroup = p.tn == 0 && usr::EL_SK_GR(ctx, 3, 6, 1, 1) != 0;
    }
    const StaffRows rows = readStaff(ctx, kAta05Needs);
    RefNames names(ctx);
    ui::TableUses uses{ui::TableUses::Use(ctx.table<db::TAISEIL>()), ui::TableUses::Use(ctx.table<db::GRUPES>())};
    std::vector<A05Row> list = A05_rows(ctx, run, names, rows);

    ExportRun out;
    out.line({QStringLiteral("Darbuotojų sąrašai")});
    out.line({QStringLiteral(" ")});
    out.line({positionHeading(p.position)});
    // 24 titles; each line written in the walk has to give 24 values in the same order, or the
    // export's columns shift.
    out.line({QStringLiteral("Eil.Nr."),
              QStringLiteral("Tab.Nr."),
              QStringLiteral("Pavardė, vardas"),
              QStringLiteral("Asmens kodas"),
              QStringLiteral("Pareigos"),
              QStringLiteral("Etato"),
              QStringLiteral("Priimtas į darbą"),
              QStringLiteral("Sutarties Nr. ir pabaigos data"),
              QStringLiteral("Paso Nr."),
              QStringLiteral("Pasas išduotas"),
              QStringLiteral("Galiojimo data"),
              QStringLiteral("Socialinio draudimo paž."),
              QStringLiteral("Adresas"),
              QStringLiteral("Gimimo data"),
              QStringLiteral("Amžius"),
              QStringLiteral("Išsilavinimas"),
              QStringLiteral("Mokymosi įstaiga"),
              QStringLiteral("Specialybė"),
              QStringLiteral("Diplomo gavimo data"),
              QStringLiteral("Strukt. padalinys"),
              QStringLiteral("Telefonai"),
              QStringLiteral("Banko sąskaita"),
              QStringLiteral("Departamentas"),
              QStringLiteral("E-Mail")});
    Current cur;
    int64_t lastGroup = -1;
    bool first = true;
    ListWalk<A05Row> walk(std::move(list), [&](Engine& e, const A05Row& r) {
        // Starts the count again at each new group. `first` covers the first row without relying
        // on lastGroup differing from it.
        if (first || r.group != lastGroup) cur.counted = 0;
        first = false;
        lastGroup = r.group;
        ++cur.nr;
        cur.row = r;
        const StaffCard& z = *r.card;
        const CardPosition c = cardPosition(z, r.position + 1);
        // A position with no rate on the card is shown and summed as a full one.
        cur.rate = c.rate.isZero() ? st::Decimal(1) : c.rate;
        cur.hire = c.hire;
        // Counts employees by their first position only, while the footer's rate sums all rows:
        // positions of 1 and 0.5 for one person give a count of 1 and a rate of 1.5.
        if (r.position == 0) ++cur.counted;
        // A dismissal before the current hire belongs to an earlier term: dismissed on day 100 and
        // hired again on day 200, the row shows no dismissal. Only the copy in `cur` is changed.
        if (cur.row.state.dismissal < cur.hire) cur.row.state.dismissal = 0;
        cur.post = names.name(33, r.state.post);
        const db::ISK_Rec* bank = rows.bankOf(z.TN);
        cur.bankNr = bank ? app::rclip(bank->TBNR.str()) : QString();
        cur.bankAccount = bank ? app::rclip(bank->ASTB.str()) : QString();
        const ExtraRow* extra = rows.extraOf(z.TN);
        cur.mobile = extra ? app::rclip(extra->MBTEL.str()) : QString();
        const int age = ageAt(z, p.ageDate);
        // Has to follow the filling of `cur`, because the band's fields read their values from it.
        e.detail(0);
        // The first value is a blank, so the running number is printed in the report but not
        // exported.
        out.line({QStringLiteral(" "),
                  QString::number(z.TN),
                  z.PVT.str(),
                  emp::identityDigits(z),
                  cur.post,
                  cur.rate.toString(3),
                  app::shortDate(cur.hire),
                  r.contract ? QString::number(r.contract->SUTNR) + QLatin1Char(' ') + app::shortDate(r.contract->TIPAS_DAT)
                             : QString(),
                  z.PSR.str() + (z.PNR ? QString::number(z.PNR) : QString()),
                  z.KDP.str() + app::shortDate(z.PDAT),
                  app::shortDate(z.PGDAT),
                  z.SOC_SER.str() + (z.SOC_NR ? QString::number(z.SOC_NR) : QString()),
                  app::rclip(z.ADR.str()),
                  app::shortDate(z.GMD),
                  QString::number(age),
                  reg::KOR_R_F1(z.ISM.str()),
                  names.name(36, z.MOK_IST),
                  names.name(31, z.SPEC),
                  app::shortDate(z.DIP_DAT),
                  names.name(2, r.state.unit),
                  QString::number(z.NTN) + QLatin1Char(' ') + QString::number(z.TTN) + QLatin1Char(' ') + cur.mobile,
                  cur.bankAccount,
                  names.name(170, r.state.department),
                  app::rclip(z.EMAIL.str())});
    });
    RunOptions ro;
    ro.perCycle = 1000;
    ro.tellEmpty = true;
    // The export lines are collected during the walk and committed once after it.
    ro.afterWalk = [&out] { out.commit(); };
    return runReport(host, walk, ata05Layout(s, p, parameterTexts(names, p), &cur), ro);
}

}  // namespace hr::reports
