/*
 * Works out the average daily pay of one position from pay lines, calendar norms and schedules.
 * averageDaily leads: it sums ordinary pay and time through UZD_R_F1, takes the bonuses from
 * UZD_R_F2, and turns to NERA_VID for a figure from the card when both sums are zero. Hourly
 * results are then brought to a day and, for some cards, scaled by schedule. The pay lines must be
 * sorted by year and month, as monthLines bisects them. Nothing is written; the results depend on
 * the arguments alone.
 */
#include "hr/vacations/earnings.h"

#include "hr/schedules/hours.h"
#include "hr/vacations/facts.h"
#include "tables/positions.h"

#include <QDate>

#include <algorithm>

namespace hr::vac::reserve {

namespace {

// Places the quotients keep until a figure is stored.
constexpr int kPlaces = 8;

// A month as year * 12 + month - 1, and back.
int monthIndex(int year, int month) { return year * 12 + month - 1; }
// January 2024 is 24288, and one less, 24287, comes back as year 2023 and month 12, so windows can
// cross a year's end by plain subtraction.
int yearOfIndex(int i) { return i / 12; }
int monthOfIndex(int i) { return i % 12 + 1; }

int32_t firstDay(int index) { return st::dayNumber(yearOfIndex(index), monthOfIndex(index), 1); }

// The signed amount of a line: a reversal takes off.
st::Decimal signedOf(const db::DUT01_Rec& l, st::Decimal v) { return l.SP == 1 ? -v : v; }

// The lines of one month, by the sorted order of DUT:MU_KEY.
std::span<const db::DUT01_Rec> monthLines(std::span<const db::DUT01_Rec> lines, int year, int month) {
    // Works only on lines in ascending order of year and month. A month without lines gives an
    // empty span.
    const int m = monthIndex(year, month);
    auto key = [](const db::DUT01_Rec& l) { return monthIndex(l.MTU, l.MU); };
    auto lo = std::lower_bound(lines.begin(), lines.end(), m, [&](const db::DUT01_Rec& l, int v) { return key(l) < v; });
    auto hi = std::upper_bound(lo, lines.end(), m, [&](int v, const db::DUT01_Rec& l) { return v < key(l); });
    return lines.subspan(size_t(lo - lines.begin()), size_t(hi - lo));
}

// A sum of a window of months that is converted once when the currency
// changed inside the window: before the first line of the first month
// dated from the change, or at the end when no such line came.
class ConvertedSum {
public:
    // The change counts when it falls from the first day of the first month to the first day of
    // the last. For a window of November to January, a change on 1 January is due and one on 15
    // January is not.
    ConvertedSum(const CurrencyChange& c, int firstMonth, int lastMonth)
        : c_(c), due_(c.changed && firstDay(firstMonth) <= c.date && c.date <= firstDay(lastMonth)) {}
    // Must be called before a line of the month is added, with months ascending. At a rate of 4,
    // an earlier sum of 400 becomes 100, and later amounts are added as they are.
    void beforeLineOf(int month) {
        if (due_ && !done_ && firstDay(month) >= c_.date) {
            sum = c_.convert(sum);
            done_ = true;
        }
    }
    // Converts here if no line came after the change; done_ keeps a second call from converting
    // again.
    st::Decimal result() {
        if (due_ && !done_) {
            sum = c_.convert(sum);
            done_ = true;
        }
        return sum;
    }
    st::Decimal sum{0, 2};

private:
    const CurrencyChange& c_;
    bool due_, done_ = false;
};

// The scheduled time of a schedule's month: the days' hours added as
// hours.minutes for hourly pay, else the days with hours.
st::Decimal monthTime(const db::DTGRAF_Rec& g, bool hours) {
    const QDate first(g.METAI, g.MENUO, 1);
    // An invalid year or month falls back to 31 days, so VAL needs at least 31 entries.
    const int days = first.isValid() ? first.daysInMonth() : 31;
    st::Decimal t(0, 2);
    for (int d = 0; d < days; ++d) {
        const st::Decimal v = g.VAL[size_t(d)].value();
        if (hours) t = hr::VAL_SUMA(t, v.rounded(2));
        else if (!v.isZero()) t += st::Decimal(1);
    }
    return t;
}

}  // namespace

// The rate is a divisor and must not be zero when a change is set.
st::Decimal CurrencyChange::convert(const st::Decimal& amount) const { return amount.div(rate, 2); }

// Kind 0 is matched by month alone, and its owner and position are ignored; other kinds must match
// both. The first fitting row wins, and null means there is none.
const db::DTGRAF_Rec* Schedules::find(int kind, int year, int month, int owner, int position) const {
    for (const db::DTGRAF_Rec& g : rows) {
        if (g.POZ != kind || g.METAI != year || g.MENUO != month) continue;
        if (kind != 0 && (g.NN != owner || g.ETAT_NR != position)) continue;
        return &g;
    }
    return nullptr;
}

bool yearlyBonus(int code) {
    return code == 402 || code == 403 || code == 407 || (code >= 414 && code <= 422) || code == 507 ||
           (code >= 514 && code <= 522) || code == 706;
}

// Shares no code with yearlyBonus, so UZD_R_F2 cannot count a line in both of its windows.
bool periodicBonus(int code) {
    return code == 404 || code == 406 || code == 412 || code == 413 || code == 506 || code == 512 || code == 513;
}

bool ordinaryPay(int code, const PayCodes& codes) {
    // Leaves codes 100 to 799 without 121, 770 and the bonuses, which are counted apart in
    // UZD_R_F2.
    if (code == 770 || code >= 800 || code < 100 || code == 121 || yearlyBonus(code) || periodicBonus(code)) return false;
    const db::DRKM_Rec* r = codes.find(code);
    // A code not in the table is not ordinary pay. Only "0" in a flag shuts a code out; a blank
    // one passes.
    return r && r->PZ5.str() != QLatin1String("0") && r->PZ13.str() != QLatin1String("0");
}

bool ofPosition(const db::DUT01_Rec& l, int position) {
    // 9 stands for all positions together. Position 1 also takes the lines that carry no position
    // number.
    if (position == 9) return true;
    if (position == 1) return l.ETATO_NR == 0 || l.ETATO_NR == 1;
    return int(l.ETATO_NR) == position;
}

MonthPay UZD_R_F1(std::span<const db::DUT01_Rec> lines, const PayCodes& codes, int year, int month, int position) {
    MonthPay out;
    for (const db::DUT01_Rec& l : monthLines(lines, year, month)) {
        if (!ofPosition(l, position) || !ordinaryPay(l.DRK, codes)) continue;
        // A reversal takes off its time as well as its pay, so the average's two sides stay in
        // step.
        out.hours += signedOf(l, l.AV.value());
        out.days += signedOf(l, l.AD.value());
        out.pay += signedOf(l, l.S.value());
    }
    return out;
}

st::Decimal UZD_R_F2(std::span<const db::DUT01_Rec> lines, const PayCodes&, const PayCalendar& calendar, int year, int month,
                     int kind, int position, const CurrencyChange& currency) {
    const int last = monthIndex(year, month);
    // The window of n months ending with the given one.
    auto window = [&](int n, bool yearly) {
        ConvertedSum sum(currency, last - n + 1, last);
        for (int m = last - n + 1; m <= last; ++m) {
            // A month the calendar lacks is passed over together with its bonuses.
            if (!calendar.find(yearOfIndex(m), monthOfIndex(m))) continue;
            for (const db::DUT01_Rec& l : monthLines(lines, yearOfIndex(m), monthOfIndex(m))) {
                if (!ofPosition(l, position) || !(yearly ? yearlyBonus(l.DRK) : periodicBonus(l.DRK))) continue;
                sum.beforeLineOf(m);
                const st::Decimal s = signedOf(l, l.S.value());
                // A quarter of each yearly bonus is taken and rounded line by line: 600 adds
                // 150.00.
                sum.sum += yearly ? s.div(st::Decimal(4), 2) : s;
            }
        }
        return sum.result();
    };
    // Yearly bonuses come from twelve months, the others from twelve for kind 1 and otherwise
    // three. For March 2024 the short window is January to March.
    return window(12, true) + window(kind == 1 ? 12 : 3, false);
}

PositionPay positionPay(const db::ZM01D_Rec& c, int position) {
    PositionPay p;
    switch (position) {
        // The 5 only fills the place of the week, which is set after the switch for every
        // position.
        case 2: p = {c.MA_2.value(), c.TAR_2.value(), c.IKF_2.value(), c.ETATAS2.value(), c.DTRUK_2.value(), 5, c.ST2}; break;
        case 3: p = {c.MA3.value(), c.TAR3.value(), c.IKF3.value(), c.ETATAS3.value(), c.DTRUK3.value(), 5, c.ST3}; break;
        case 4: p = {c.MA4.value(), c.TAR4.value(), c.IKF4.value(), c.ETATAS4.value(), c.DTRUK4.value(), 5, c.ST4}; break;
        default: p = {c.MA.value(), c.TAR.value(), c.IKF.value(), c.ETATAS.value(), c.DTRUK.value(), 5, c.ST}; break;
    }
    p.week = weekDays(c, position);
    p.fiveDayWeek = weekField(c, position) == QLatin1String("5");
    return p;
}

QString payKind(const db::ZM01D_Rec& card, const QString& companyKind) {
    const QString own = card.DUS_POZ.str().trimmed();
    return own.isEmpty() ? companyKind.trimmed() : own;
}

// Divides three months' salary by the norms of the three months ending with the given one, or
// takes the card's rate when there is no salary. A salary of 1000 with norms of 21 days each gives
// 3000 / 63 = 47.62 for a full-size position.
st::Decimal NERA_VID(const db::ZM01D_Rec& card, const QString& companyKind, const PayCalendar& calendar, int year, int month,
                     int position, bool* noNorms) {
    const PositionPay p = positionPay(card, position);
    const bool hourly = payKind(card, companyKind) == QLatin1String("1");
    const st::Decimal coefficient = p.coefficient.isZero() ? st::Decimal(1) : p.coefficient;
    st::Decimal size = p.size.rounded(2);
    const st::Decimal salary = p.salary * coefficient * st::Decimal(3);
    // averageDaily multiplies an hourly figure by the size within the day's length, so applying it
    // here too would count it twice.
    if (!salary.isZero() && hourly && !size.isZero()) size = st::Decimal(1);
    st::Decimal days(0, 2), hours(0, 2);
    const int last = monthIndex(year, month);
    for (int m = last - 2; m <= last; ++m) {
        const db::KAL_Rec* k = calendar.find(yearOfIndex(m), monthOfIndex(m));
        if (!k) continue;
        days += p.week == 6 ? k->DDSR_6.value() : k->DDSR.value();
        hours += p.week == 6 ? k->SDV1_6.value() : k->SDV1.value();
    }
    st::Decimal v;
    if (!salary.isZero()) {
        const st::Decimal norm = hourly ? hours : days;
        // Set only when there is a salary, so the caller must start the flag as false.
        if (noNorms) *noNorms = norm.isZero();
        v = salary.div(norm, kPlaces);
    } else {
        v = p.rate * coefficient;
    }
    return (v * size).rounded(2);
}

Average averageDaily(const db::ZM01D_Rec& card, std::span<const db::DUT01_Rec> lines, const PayCodes& codes,
                     const PayCalendar& calendar, const Schedules& schedules, const EarningsCompany& company,
                     const EarningsQuery& q) {
    Average out;
    const PositionPay pp = positionPay(card, q.position);
    // The lines of the second to fourth positions are paid by the hour.
    const bool hourly = q.position != 1 || payKind(card, company.payKind) == QLatin1String("1");
    st::Decimal day(1);
    if (hourly) {
        const st::Decimal size = pp.size.isZero() ? st::Decimal(1) : pp.size;
        // Without a day length on the card, a five-day week takes 8 hours and any other 6.67. Half
        // a position of 8 hours makes a day of 4 hours.
        const st::Decimal length = !pp.dayLength.isZero() ? pp.dayLength : pp.fiveDayWeek ? st::Decimal(8) : st::Decimal(667, 2);
        day = (size * length).rounded(4);
    }
    const int unit = q.unit != 0 ? q.unit : pp.unit;
    // From the new rules on, the pay lines of all positions are averaged together.
    const int payPosition = q.date >= q.newRules ? 9 : q.position;

    // The period's ordinary pay and time worked, the pay converted once
    // when the currency changed between its first month and the report's.
    st::Decimal worked(0, 2), norm(0, 2);
    bool second = false;
    st::Decimal pay(0, 2);
    if (!q.months.empty()) {
        const QDate rd = st::dateOfDay(q.date);
        const int reportMonth = rd.isValid() ? monthIndex(rd.year(), rd.month()) : 0;
        const QDate f = st::dateOfDay(q.months.front());
        // The window reaches to the report's month, so a change after the last month of the period
        // still converts the pay. An invalid report date gives 0, and the window ends with the
        // first month.
        ConvertedSum sum(company.currency, monthIndex(f.year(), f.month()),
                         std::max(reportMonth, monthIndex(f.year(), f.month())));
        // The months must be in ascending order: the conversion, the first month above and the
        // last month for the bonuses all rely on it.
        for (int32_t m : q.months) {
            const QDate d = st::dateOfDay(m);
            sum.beforeLineOf(monthIndex(d.year(), d.month()));
            const MonthPay mp = UZD_R_F1(lines, codes, d.year(), d.month(), payPosition);
            sum.sum += mp.pay;
            worked += hourly ? mp.hours : mp.days;
        }
        pay = sum.result();
        for (int32_t m : q.months) {
            const QDate d = st::dateOfDay(m);
            const db::KAL_Rec* k = calendar.find(d.year(), d.month());
            if (!k) continue;
            norm += hourly ? k->SDV1.value() : k->DDSR.value();
            if (q.position == 2) second = true;
        }
    }
    st::Decimal bonus(0, 2);
    if (!q.months.empty()) {
        const QDate last = st::dateOfDay(q.months.back());
        bonus = UZD_R_F2(lines, codes, calendar, last.year(), last.month(), q.kind, payPosition, company.currency);
        // The last month before the change, reported in the change's month.
        const QDate change = st::dateOfDay(company.currency.date);
        const QDate rd = st::dateOfDay(q.date);
        // UZD_R_F2 has not converted in this case, since the change comes after the first day of
        // its last month. With December as the last month and a change on 1 January, a report in
        // January converts the bonus here, once.
        if (company.currency.changed && change.isValid() && rd.isValid() &&
            monthIndex(last.year(), last.month()) + 1 == monthIndex(change.year(), change.month()) &&
            monthIndex(rd.year(), rd.month()) == monthIndex(change.year(), change.month()))
            bonus = company.currency.convert(bonus);
    }
    const bool noNorm = norm.isZero();
    // Keeps the division below possible; noNorm remembers that the figure is not a real norm.
    if (noNorm) norm = st::Decimal(1);
    bool workedTakesNorm = false;
    // Zero time worked cannot be a divisor: position 2 with a norm found takes 1, and the others
    // take the norm.
    if (worked.isZero()) {
        if (second) {
            worked = st::Decimal(1);
        } else {
            worked = norm;
            workedTakesNorm = true;
        }
    }
    st::Decimal v;
    if (!pay.isZero() || !bonus.isZero()) {
        // Pay is divided by the time worked but bonuses by the norm. Pay of 3000 for 60 days and a
        // bonus of 150 over 63 give 50 + 2.38 = 52.38.
        v = pay.div(worked, kPlaces) + bonus.div(norm, kPlaces);
        // Missing norms are reported only when the norm served as a divisor, for a bonus or in
        // place of the time worked.
        out.missingNorms = noNorm && (!bonus.isZero() || workedTakesNorm);
    } else {
        const QDate rd = st::dateOfDay(q.date);
        bool noNorms = false;
        v = NERA_VID(card, company.payKind, calendar, rd.year(), rd.month(), q.position, &noNorms);
        out.missingNorms = noNorms;
    }
    // So far v is pay for an hour; 6.25 an hour and a day of 8 hours give 50.
    if (hourly) v = (v * day).rounded(kPlaces);

    // The employee's schedules against the company's.
    if (db::positionOn(card.PAP4, 24) && !q.months.empty()) {
        const size_t compared = std::min<size_t>(3, q.months.size());
        st::Decimal company0(0, 2), own(0, 2);
        bool apply = true;
        for (size_t i = 0; i < compared && apply; ++i) {
            const QDate d = st::dateOfDay(q.months[i]);
            const db::DTGRAF_Rec* c = schedules.find(0, d.year(), d.month());
            if (!c) {
                // One month without a company schedule drops the whole adjustment, not just that
                // month.
                apply = false;
                break;
            }
            company0 += monthTime(*c, hourly);
            // The closest schedule wins: the employee's own for the position, then the unit's,
            // then the one for KKL, and last the company's, which leaves the month's ratio at one.
            const db::DTGRAF_Rec* g = schedules.find(2, d.year(), d.month(), card.TN, q.position);
            if (!g) g = schedules.find(1, d.year(), d.month(), unit, 1);
            if (!g) g = schedules.find(3, d.year(), d.month(), card.KKL, 1);
            if (!g) g = c;
            // The ratio is rounded to two places before use: 60 days of 63 give 0.95, and an
            // average of 50 becomes 47.50.
            own += monthTime(*g, hourly);
        }
        // Company months without time give no ratio, as a missing schedule.
        if (apply && !company0.isZero()) v = (v * own.div(company0, 2)).rounded(kPlaces);
    }
    out.daily = v.rounded(2);
    return out;
}

}  // namespace hr::vac::reserve
