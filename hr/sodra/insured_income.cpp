/*
 * Decides whether an employee's card enters a notice of hirings or of dismissals, and works out
 * the income and contributions a dismissal reports. Z74_R_F1 filters the card by the notice's
 * kind, then either returns sums stored earlier or drives a WindowSums through its steps. Those
 * steps share one Sums and a few private totals, and their order is fixed because later steps read
 * what earlier ones left. Months are handled as running numbers and dates as day numbers, so
 * membership of a window comes down to comparisons. ATA10_R_F1 works separately, from the card and
 * the stored rows alone.
 */
#include "hr/sodra/insured_income.h"

#include "users/status.h"

#include <QDate>

namespace hr::sodra {

namespace {

using st::Decimal;

// Rounding the quotient early would show in the result: 400 / 21 rounded to 19.05 and taken 21
// times gives 400.05, while ten places bring it back to 400.00.
constexpr int kWide = 10;  // places kept by quotients before a rule rounds them

Decimal money(Decimal v) { return v.rounded(2); }
// The base of which c is `rate` per cent: 3.00 at a rate of 3 gives 100.00. A zero rate, as from a
// missing calendar month, gives zero.
Decimal hundredTimesOver(Decimal c, Decimal rate) { return money((c * Decimal(100)).div(rate, kWide)); }

// Months numbered without gaps, so that adding or subtracting months crosses the year by itself:
// December 2009 is 24119 and January 2010 is 24120. An invalid day gives 0, which sorts before any
// real month.
int monthIndex(int year, int month) { return year * 12 + (month - 1); }
int monthIndex(int32_t day) {
    const QDate d = st::dateOfDay(day);
    return d.isValid() ? monthIndex(d.year(), d.month()) : 0;
}
int32_t firstDay(int index) { return st::dayNumber(index / 12, index % 12 + 1, 1); }
// The day before the next month starts, so month lengths and leap years need no table.
int32_t lastDay(int index) { return firstDay(index + 1) - 1; }

QString nature(const db::ZM01D_Rec& card) { return card.POBUDIS.str(); }
// Blanks are trimmed here but not in nature(), and a letter such as "A" turns into 0, so the two
// are not interchangeable in comparisons.
int natureNumber(const db::ZM01D_Rec& card) { return card.POBUDIS.str().trimmed().toInt(); }
bool trainee(const db::ZM01D_Rec& card) {
    const QString p = nature(card);
    return p == QLatin1String("9") || p == QLatin1String("A");
}
// Character n (from 1) of the card's PAP4.
QChar pap4(const db::ZM01D_Rec& card, int n) {
    const QString s = card.PAP4.str();
    // The stored text may be shorter than the position asked for; the missing character then reads
    // as a blank, the same as an unset mark.
    return n <= s.size() ? s.at(n - 1) : QLatin1Char(' ');
}

db::KAL_Rec zeroCalendar() { return db::KAL_Rec{}; }

// The income derived from the contributions C of which N at the ordinary
// rate and T at the fixed-term rate.
Decimal incomeOfContributions(Decimal c, Decimal n, Decimal t, Decimal rate, Decimal fixedRate, Decimal addition) {
    // Without any split the whole of C counts as ordinary. The cases below rely on this one having
    // taken the double zero, since each of them tests only one of the two parts.
    if (n.isZero() && t.isZero()) return hundredTimesOver(c, rate);
    if (n.isZero()) return hundredTimesOver(c, fixedRate);
    if (t.isZero()) return hundredTimesOver(c, rate);
    // A complete split is taken part by part: C 30, N 12 and T 18 at rates 3 and 4 give 18 * 100 /
    // 4 + 12 * 100 / 3 = 450 + 400 = 850.
    if (n + t == c) return hundredTimesOver(t, fixedRate) + hundredTimesOver(n, rate);
    // The split does not add up to C, so one part is trusted and the other is the remainder: N is
    // kept when the addition is zero, T otherwise.
    if (addition.isZero()) return hundredTimesOver(c - n, fixedRate) + hundredTimesOver(n, rate);
    return hundredTimesOver(c - t, rate) + hundredTimesOver(t, fixedRate);
}

struct Part {  // the window's or the later months' accruals
    Decimal all{0, 2}, ordinary{0, 2}, fixed{0, 2};
    Decimal days{0, 2}, hours{0, 2}, fixedDays{0, 2}, fixedHours{0, 2};
};

}  // namespace

// A PAP4 shorter than 27 characters reads as a blank and so is not fixed-term.
bool fixedTermContract(const db::ZM01D_Rec& card) {
    const QChar c = pap4(card, 27);
    return QStringLiteral("19BCDFH").contains(c) && c != QLatin1Char(' ');
}

bool reducedTariff(const EmployeeRows& rows, const NoticeChoice& n) {
    const int from = monthIndex(n.from), to = monthIndex(n.to);
    for (const db::SODRA_Rec& s : rows.contributions) {
        const int m = monthIndex(s.MTU, s.MU);
        if (m < from) continue;
        // Leaving the loop early relies on the rows being in (MTU, MU) order; in another order a
        // type 5 row further on would be missed.
        if (m > to) break;
        if (s.TIP == 5) return true;
    }
    return false;
}

std::pair<int32_t, int32_t> dismissalWindow(int32_t dismissal) {
    const QDate d = st::dateOfDay(dismissal);
    if (!d.isValid()) return {0, 0};
    if (d < QDate(2010, 1, 1)) {
        // Integer division finds the quarter's first month: for August (8 - 1) / 3 * 3 + 1 = 7, so
        // the window runs from 1 July to 30 September.
        const int q = (d.month() - 1) / 3 * 3 + 1;
        const int first = monthIndex(d.year(), q);
        return {firstDay(first), lastDay(first + 2)};
    }
    const int m = monthIndex(d.year(), d.month());
    return {firstDay(m), lastDay(m)};
}

std::pair<int32_t, int32_t> previousWindow(int32_t dismissal) {
    const auto [from, to] = dismissalWindow(dismissal);
    // Three months back from the window's first month, up to the day before it: a dismissal in May
    // 2010 gives 1 February to 30 April. An invalid date keeps the pair of zeros.
    if (!from) return {0, 0};
    (void)to;
    // A quarter before 2010, the three months before the window's month after.
    return {firstDay(monthIndex(from) - 3), from - 1};
}

HiringResult ATA10_R_F1(const db::ZM01D_Rec& card, const NoticeChoice& n, const std::vector<db::SODRA2_Rec>& reported) {
    HiringResult r;
    if (usr::NE_PERS_F1(card) == 1 || card.DPDAT < n.from) return r;
    for (const db::SODRA2_Rec& s : reported) {
        if (s.ATL_DATA < n.from) continue;
        // A stored row counts as another hiring only if it differs from the card in both dates, so
        // that the card's own employment is not listed twice.
        if (s.ATL_DATA != card.ATDAT && s.PRI_DATA >= n.from && s.PRI_DATA <= n.to && s.PRI_DATA != card.DPDAT)
            r.others.push_back(s.PRI_DATA);
    }
    // A card hired after the period can still be listed, but only on the strength of another
    // hiring found above.
    if (r.others.empty() && card.DPDAT > n.to) return r;
    const int code = natureNumber(card);
    // Here the reduced tariff is read from the card's own rate, not from contributions as
    // reducedTariff() does for dismissals.
    const bool reduced = !card.SODR_PRC.value().isZero();
    const QString& k = n.kind;
    if (k == QLatin1String("D")) r.listed = code != 3 && code != 5 && !reduced;
    else if (k == QLatin1String("L")) r.listed = code != 3 && code != 5 && reduced;
    else if (k == QLatin1String("P")) r.listed = nature(card) == QLatin1String("3");
    else if (k == QLatin1String("V")) r.listed = nature(card) == QLatin1String("5");
    else if (k == QLatin1String("U")) r.listed = nature(card) == QLatin1String("7");
    else if (k == QLatin1String("R")) r.listed = trainee(card);
    // A card refused by the kind must not leave its other hirings behind in the result.
    if (!r.listed) r.others.clear();
    return r;
}

namespace {

// Whether the card is one the notice's kind takes.
bool admittedTo(const db::ZM01D_Rec& card, const NoticeChoice& n, const EmployeeRows& rows) {
    const QString& k = n.kind;
    const QString p = nature(card);
    const bool notOfficerOrPublic = p != QLatin1String("3") && p != QLatin1String("5");
    bool admitted = false;
    if (k == QLatin1String("D")) admitted = notOfficerOrPublic && !reducedTariff(rows, n);
    else if (k == QLatin1String("L")) admitted = notOfficerOrPublic && reducedTariff(rows, n);
    else if (k == QLatin1String("P")) admitted = p == QLatin1String("3");
    else if (k == QLatin1String("U")) admitted = p == QLatin1String("7");
    else if (k == QLatin1String("V")) admitted = p == QLatin1String("5");
    else if (k == QLatin1String("R")) admitted = trainee(card);
    // From 2014 the kinds D and P are divided by character 21 of PAP4. Mark 1 goes only to the
    // pension notice, 0 or a blank only to the other one, and a mark of 2 is admitted to both.
    if (admitted && (k == QLatin1String("D") || k == QLatin1String("P")) && n.from >= st::dayNumber(2014, 1, 1)) {
        const int mark = QString(pap4(card, 21)).trimmed().toInt();
        admitted = n.pension ? mark != 0 : mark != 1;
    }
    return admitted;
}

// A dismissal outside the period: the latest dismissal of the period already reported.
DismissalResult reportedInPeriod(const NoticeChoice& n, const EmployeeRows& rows) {
    DismissalResult r;
    for (const db::SODRA2_Rec& s : rows.reported)
        if (s.ATL_DATA >= n.from && s.ATL_DATA <= n.to)
            r.others.push_back({s.ATL_DATA, {s.SOD_APM.value(), s.SOD_S.value(), s.SOD_APM1.value(), s.SOD_S1.value()}});
    if (r.others.empty()) return r;
    // The rows come in ATL_DATA order, so the last one collected is the latest; it becomes the
    // main row and the rest stay in `others`. `replaces` stays false, so the stored rows are left
    // as they are.
    const OtherEvent last = r.others.back();
    r.others.pop_back();
    r.listed = true;
    r.dismissal = last.date;
    r.sums = last.sums;
    return r;
}

// The sums of a dismissal in the period, step by step: the window's
// contributions and the income derived from them, the insured accruals
// raised to the minimum-income floor, the income chosen, the contributions
// deducted from the pay, and what other dismissals reported.
class WindowSums {
public:
    // The object keeps references to its arguments, and its results go straight into the caller's
    // Sums, so those must outlive it. `newCurrency_` fixes the currency of the notice by its first
    // day, whatever the date of the dismissal.
    WindowSums(const db::ZM01D_Rec& card, const NoticeChoice& n, const CompanyValues& c, const db::KAL_Rec& periodCalendar,
               const CalendarOf& calendar, const EmployeeRows& rows, int32_t from, int32_t to, Sums& s)
        : card_(card),
          n_(n),
          c_(c),
          periodCalendar_(periodCalendar),
          calendar_(calendar),
          rows_(rows),
          k_(n.kind),
          p_(nature(card)),
          from_(from),
          to_(to),
          first_(monthIndex(from)),
          newCurrency_(c.currencyChange && n.from >= c.changeDate),
          addition_(fixedTermContract(card) ? periodCalendar.ASOCDRT.value() : Decimal(0, 2)),
          s_(s) {}

    void contributions();
    void contributionIncome();
    void accruals(const std::set<int>& insuredTypes);
    void raiseToFloor();
    void choose();
    void deducted();
    void reported(DismissalResult& r);

private:
    // Only the upper end is tested; callers first skip months before `first_`. For a window ending
    // on 30 September, 1 September passes and 1 October does not.
    bool inWindow(int month) const { return firstDay(month) < to_; }
    // Amounts booked across a change of currency are taken in the notice's.
    Decimal converted(Decimal v, int32_t booked) const {
        if (!c_.currencyChange) return v;
        // With a change rate of 4, an amount of 40 booked before the change becomes 10.00 in a
        // later notice, and 10 booked after it becomes 40.00 in an earlier one.
        if (newCurrency_ && booked < c_.changeDate) return money(v.div(c_.changeRate, kWide));
        if (!newCurrency_ && booked >= c_.changeDate) return money(v * c_.changeRate);
        return v;
    }
    Decimal floorOf(const db::KAL_Rec& cal, Decimal days, Decimal hours) const;
    void raise(Part& part, const db::KAL_Rec& cal) const;

    const db::ZM01D_Rec& card_;
    const NoticeChoice& n_;
    const CompanyValues& c_;
    const db::KAL_Rec& periodCalendar_;
    const CalendarOf& calendar_;
    const EmployeeRows& rows_;
    const QString& k_;
    const QString p_;
    const int32_t from_, to_;
    const int first_;
    const bool newCurrency_;
    const Decimal addition_;
    Sums& s_;
    Decimal n0_{0, 2}, t0_{0, 2}, n1_{0, 2}, t1_{0, 2};
    db::KAL_Rec windowCal_{}, laterCal_{};
    Decimal rate_{0, 2}, rateAdd_{0, 2}, rateLater_{0, 2}, rateLaterAdd_{0, 2};
    Decimal lastAddition_{0, 2};
    Part w_, l_;
};

void WindowSums::contributions() {
    // The kind selects a single contribution type, and rows of other types are skipped.
    const int type = k_ == QLatin1String("L") ? 5 : k_ == QLatin1String("U") ? 6 : 0;
    for (const db::SODRA_Rec& row : rows_.contributions) {
        const int m = monthIndex(row.MTU, row.MU);
        if (m < first_ || row.TIP != type) continue;
        // MTU and MU decide which side of the window the row falls on, while MT and M give the
        // booking month that decides the conversion.
        const Decimal v = converted(row.S.value(), st::dayNumber(row.MT, row.M, 1));
        if (inWindow(m)) {
            s_.paid += v;
            t0_ += row.S_T.value();
            n0_ += row.S_N.value();
        } else {
            s_.paidLater += v;
            t1_ += row.S_T.value();
            n1_ += row.S_N.value();
        }
    }
}

// Must follow contributions(), whose totals it turns into income, and precede accruals(), which
// compares entries with the rates set here. Kinds other than D leave those rates at zero and start
// from the calendar's MINATL instead of a derived income.
void WindowSums::contributionIncome() {
    const QDate later = st::dateOfDay(to_ + 1);
    windowCal_ = calendar_(st::dateOfDay(from_).year(), st::dateOfDay(from_).month()).value_or(zeroCalendar());
    const std::optional<db::KAL_Rec> laterFound = calendar_(later.year(), later.month());
    // Without a row for the month after the window, the window's own rates go on applying; only a
    // missing window month falls back to zeros.
    laterCal_ = laterFound.value_or(windowCal_);
    lastAddition_ = periodCalendar_.ASOCDRT.value();
    if (k_ == QLatin1String("D")) {
        rate_ = windowCal_.ASOCDR.value();
        rateAdd_ = windowCal_.ASOCDRT.value();
        s_.income = incomeOfContributions(s_.paid, n0_, t0_, rate_, rate_ + rateAdd_, addition_);
        rateLater_ = laterCal_.ASOCDR.value();
        rateLaterAdd_ = laterCal_.ASOCDRT.value();
        s_.incomeLater = incomeOfContributions(s_.paidLater, n1_, t1_, rateLater_, rateLater_ + rateLaterAdd_, addition_);
        lastAddition_ = laterCal_.ASOCDRT.value();
    } else {
        s_.income = s_.incomeLater = periodCalendar_.MINATL.value();
    }
}

void WindowSums::accruals(const std::set<int>& insuredTypes) {
    const bool foreigner = p_ == QLatin1String("7");
    for (const db::DUT01_Rec& e : rows_.entries) {
        const int m = monthIndex(e.MTU, e.MU);
        if (m < first_) continue;
        const int drk = e.DRK;
        // Types from 800 up are left out here; deducted() picks two of them, 823 and 895, for the
        // contributions.
        if (drk == 121 || drk >= 800 || !insuredTypes.count(drk)) continue;
        Decimal v = e.S.value();
        if (e.SP == 1) v = -v;
        v = converted(v, e.DATA);
        // Days and hours are reversed for any non-zero SP, the amount only for SP 1.
        const Decimal d = e.SP != 0 ? -e.AD.value() : e.AD.value();
        const Decimal h = e.SP != 0 ? -e.AV.value() : e.AV.value();
        const bool win = inWindow(m);
        Part& part = win ? w_ : l_;
        const Decimal r0 = win ? rate_ : rateLater_, ra = win ? rateAdd_ : rateLaterAdd_;
        const Decimal applied = e.PROC_SDR.value();
        part.all += v;
        // With a rate of 6 and an addition of 1, an entry at 7 is fixed-term and one at 6
        // ordinary; for nature "7" an entry at 4 is fixed-term too. An entry at another rate
        // counts in `all` alone.
        if (!lastAddition_.isZero() && (applied == r0 + ra || (foreigner && applied == r0 - Decimal(3) + ra))) {
            part.fixed += v;
            part.fixedDays += d;
            part.fixedHours += h;
        } else if (applied == r0) {
            part.ordinary += v;
            part.days += d;
            part.hours += h;
        }
    }
}

// The minimum for the time worked. The card's DUS_POZ, or the company's mark when that is blank,
// chooses between hours and days, and an ETATAS of zero counts as a full share. With a minimum of
// 400, 20 norm days, a share of 0.5 and 10 days worked the floor is 400 / 20 * 0.5 * 10 = 100.00.
Decimal WindowSums::floorOf(const db::KAL_Rec& cal, Decimal days, Decimal hours) const {
    const QString mark = card_.DUS_POZ.isBlank() ? c_.dayHourMark : card_.DUS_POZ.str();
    const Decimal share = card_.ETATAS.value().isZero() ? Decimal(1) : card_.ETATAS.value();
    const bool byHours = mark == QLatin1String("1");
    const Decimal minimum = cal.MINATL.value();
    Decimal f;
    if (card_.MA.value().isZero()) {
        f = cal.MINIK.value() * hours;
    } else if (card_.AV.value().isZero() || card_.AD.value().isZero()) {
        // The card has no norm of its own, so the calendar's is used, by the length of the working
        // week.
        const bool five = card_.SAV.str() == QLatin1String("5");
        f = byHours ? minimum.div(five ? cal.DV.value() : cal.DV_6.value(), kWide) * hours
                    : minimum.div(five ? cal.DDS.value() : cal.DDS_6.value(), kWide) * share * days;
    } else {
        f = byHours ? minimum.div(card_.AV.value(), kWide) * share * hours : minimum.div(card_.AD.value(), kWide) * share * days;
    }
    return money(f);
}

void WindowSums::raise(Part& part, const db::KAL_Rec& cal) const {
    // When no entry matched a rate, the whole accrual counts as ordinary. This precedes the early
    // return because choose() needs the parts even where no floor applies.
    if (part.ordinary.isZero() && part.fixed.isZero()) part.ordinary = part.all;
    if (p_ == QLatin1String("5") || c_.floorMark == QLatin1String("0")) return;
    part.ordinary = std::max(part.ordinary, floorOf(cal, part.days, part.hours));
    part.fixed = std::max(part.fixed, floorOf(cal, part.fixedDays, part.fixedHours));
}

void WindowSums::raiseToFloor() {
    raise(w_, windowCal_);
    // Without accruals after the window nothing is raised there; the window itself is raised
    // regardless.
    if (!l_.all.isZero()) raise(l_, laterCal_);
}

// The accrued income unless it differs from the derived one by more than
// the tolerance.
void WindowSums::choose() {
    Decimal tolerance(7, 2);
    // One tolerance per month begun between the window's start and the notice's: from 1 July to 1
    // September is 62 days, 62 / 30.5 gives 2, and plus 1 makes three.
    if (k_ == QLatin1String("V")) tolerance = Decimal(int((n_.from - from_) / 30.5) + 1) * n_.publicWorksTolerance;
    auto choose = [&tolerance](Decimal& income, const Part& part) {
        if (part.all + tolerance < income || part.all - tolerance > income) {
            // Outside the tolerance the floored parts replace the derived income, which survives
            // only when both parts are zero. Within it the plain accrual is taken, without the
            // floor.
            if (!part.ordinary.isZero() || !part.fixed.isZero()) income = part.ordinary + part.fixed;
        } else {
            income = part.all;
        }
    };
    choose(s_.income, w_);
    choose(s_.incomeLater, l_);
}

// Has to run after the income is derived: these amounts add to `paid`, and added earlier they
// would be turned into income as well.
void WindowSums::deducted() {
    for (const db::DUT01_Rec& e : rows_.entries) {
        const int m = monthIndex(e.MTU, e.MU);
        if (m < first_ || (e.DRK != 823 && e.DRK != 895)) continue;
        Decimal v = e.S.value();
        if (e.SP == 1) v = -v;
        v = converted(v, e.DATA);
        (inWindow(m) ? s_.paid : s_.paidLater) += v;
    }
}

// What other dismissals of the window and of the window before reported.
void WindowSums::reported(DismissalResult& r) {
    const auto [before, beforeTo] = previousWindow(card_.ATDAT);
    for (const db::SODRA2_Rec& o : rows_.reported) {
        if (o.ATL_DATA == card_.ATDAT) continue;  // the row this computation replaces
        if (o.ATL_DATA >= from_ && o.ATL_DATA <= to_) {
            s_.income -= o.SOD_APM.value();
            s_.paid -= o.SOD_S.value();
        }
        if (o.ATL_DATA >= before && o.ATL_DATA <= beforeTo) {
            // An earlier dismissal in the window before reported the months after it as its later
            // sums, and these may reach into the present window. Taking them off keeps the same
            // money from being reported twice.
            s_.income -= o.SOD_APM1.value();
            s_.paid -= o.SOD_S1.value();
        }
        if (o.ATL_DATA >= from_ && o.ATL_DATA <= to_ && o.ATL_DATA >= n_.from && o.ATL_DATA <= n_.to)
            r.others.push_back({o.ATL_DATA, {o.SOD_APM.value(), o.SOD_S.value(), o.SOD_APM1.value(), o.SOD_S1.value()}});
    }
}

}  // namespace

DismissalResult Z74_R_F1(const db::ZM01D_Rec& card, const NoticeChoice& n, const CompanyValues& c,
                         const db::KAL_Rec& periodCalendar, const CalendarOf& calendar, const std::set<int>& insuredTypes,
                         const EmployeeRows& rows) {
    DismissalResult r;
    const QString& k = n.kind;
    if (!admittedTo(card, n, rows) || usr::NE_PERS_F1(card) == 1) return r;
    // Only a dismissal within the period is computed; both ends of the period belong to it.
    if (card.ATDAT < n.from || card.ATDAT > n.to) return reportedInPeriod(n, rows);

    r.dismissal = card.ATDAT;
    r.replaces = true;
    const auto [from, to] = dismissalWindow(card.ATDAT);
    r.windowFrom = from;
    r.windowTo = to;
    Sums& s = r.sums;
    WindowSums w(card, n, c, periodCalendar, calendar, rows, from, to, s);
    w.contributions();
    w.contributionIncome();
    w.accruals(insuredTypes);
    w.raiseToFloor();
    w.choose();
    w.deducted();
    // `s` is the object `w` writes to, so this resets the sums in place. reported() still has to
    // run, as it also gathers the other dismissals.
    if (k == QLatin1String("L")) s = Sums{};
    w.reported(r);
    s.income = money(s.income);
    s.paid = money(s.paid);
    s.incomeLater = money(s.incomeLater);
    s.paidLater = money(s.paidLater);

    // When everything comes to zero `store` stays unset, so the old row is only deleted; kind L
    // keeps a row even then. The card is listed in either case.
    if (!s.income.isZero() || !s.paid.isZero() || !s.incomeLater.isZero() || !s.paidLater.isZero() || k == QLatin1String("L")) {
        db::SODRA2_Rec row{};
        row.TN = card.TN;
        row.ATL_DATA = card.ATDAT;
        row.PRI_DATA = card.DPDAT;
        row.SOD_APM = s.income;
        row.SOD_S = s.paid;
        row.SOD_APM1 = s.incomeLater;
        row.SOD_S1 = s.paidLater;
        r.store = row;
    }
    r.listed = true;
    return r;
}

}  // namespace hr::sodra
