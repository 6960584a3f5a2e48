#include "hr/sodra/insured_income.h"

#include "users/status.h"

#include <QDate>

namespace hr::sodra {

namespace {

using st::Decimal;

constexpr int kWide = 10;  // places kept by quotients before a rule rounds them

Decimal money(Decimal v) { return v.rounded(2); }
Decimal hundredTimesOver(Decimal c, Decimal rate) { return money((c * Decimal(100)).div(rate, kWide)); }

int monthIndex(int year, int month) { return year * 12 + (month - 1); }
int monthIndex(int32_t day) {
    const QDate d = st::dateOfDay(day);
    return d.isValid() ? monthIndex(d.year(), d.month()) : 0;
}
int32_t firstDay(int index) { return st::dayNumber(index / 12, index % 12 + 1, 1); }
int32_t lastDay(int index) { return firstDay(index + 1) - 1; }

QString nature(const db::ZM01D_Rec& card) { return card.POBUDIS.str(); }
int natureNumber(const db::ZM01D_Rec& card) { return card.POBUDIS.str().trimmed().toInt(); }
bool trainee(const db::ZM01D_Rec& card) {
    const QString p = nature(card);
    return p == QLatin1String("9") || p == QLatin1String("A");
}
// Character n (from 1) of the card's PAP4.
QChar pap4(const db::ZM01D_Rec& card, int n) {
    const QString s = card.PAP4.str();
    return n <= s.size() ? s.at(n - 1) : QLatin1Char(' ');
}

db::KAL_Rec zeroCalendar() { return db::KAL_Rec{}; }

// The income derived from the contributions C of which N at the ordinary
// rate and T at the fixed-term rate.
Decimal incomeOfContributions(Decimal c, Decimal n, Decimal t, Decimal rate, Decimal fixedRate, Decimal addition) {
    if (n.isZero() && t.isZero()) return hundredTimesOver(c, rate);
    if (n.isZero()) return hundredTimesOver(c, fixedRate);
    if (t.isZero()) return hundredTimesOver(c, rate);
    if (n + t == c) return hundredTimesOver(t, fixedRate) + hundredTimesOver(n, rate);
    if (addition.isZero()) return hundredTimesOver(c - n, fixedRate) + hundredTimesOver(n, rate);
    return hundredTimesOver(c - t, rate) + hundredTimesOver(t, fixedRate);
}

struct Part {  // the window's or the later months' accruals
    Decimal all{0, 2}, ordinary{0, 2}, fixed{0, 2};
    Decimal days{0, 2}, hours{0, 2}, fixedDays{0, 2}, fixedHours{0, 2};
};

}  // namespace

bool fixedTermContract(const db::ZM01D_Rec& card) {
    const QChar c = pap4(card, 27);
    return QStringLiteral("19BCDFH").contains(c) && c != QLatin1Char(' ');
}

bool reducedTariff(const EmployeeRows& rows, const NoticeChoice& n) {
    const int from = monthIndex(n.from), to = monthIndex(n.to);
    for (const db::SODRA_Rec& s : rows.contributions) {
        const int m = monthIndex(s.MTU, s.MU);
        if (m < from) continue;
        if (m > to) break;
        if (s.TIP == 5) return true;
    }
    return false;
}

std::pair<int32_t, int32_t> dismissalWindow(int32_t dismissal) {
    const QDate d = st::dateOfDay(dismissal);
    if (!d.isValid()) return {0, 0};
    if (d < QDate(2010, 1, 1)) {
        const int q = (d.month() - 1) / 3 * 3 + 1;
        const int first = monthIndex(d.year(), q);
        return {firstDay(first), lastDay(first + 2)};
    }
    const int m = monthIndex(d.year(), d.month());
    return {firstDay(m), lastDay(m)};
}

std::pair<int32_t, int32_t> previousWindow(int32_t dismissal) {
    const auto [from, to] = dismissalWindow(dismissal);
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
        if (s.ATL_DATA != card.ATDAT && s.PRI_DATA >= n.from && s.PRI_DATA <= n.to && s.PRI_DATA != card.DPDAT)
            r.others.push_back(s.PRI_DATA);
    }
    if (r.others.empty() && card.DPDAT > n.to) return r;
    const int code = natureNumber(card);
    const bool reduced = !card.SODR_PRC.value().isZero();
    const QString& k = n.kind;
    if (k == QLatin1String("D")) r.listed = code != 3 && code != 5 && !reduced;
    else if (k == QLatin1String("L")) r.listed = code != 3 && code != 5 && reduced;
    else if (k == QLatin1String("P")) r.listed = nature(card) == QLatin1String("3");
    else if (k == QLatin1String("V")) r.listed = nature(card) == QLatin1String("5");
    else if (k == QLatin1String("U")) r.listed = nature(card) == QLatin1String("7");
    else if (k == QLatin1String("R")) r.listed = trainee(card);
    if (!r.listed) r.others.clear();
    return r;
}

DismissalResult Z74_R_F1(const db::ZM01D_Rec& card, const NoticeChoice& n, const CompanyValues& c,
                         const db::KAL_Rec& periodCalendar, const CalendarOf& calendar, const std::set<int>& insuredTypes,
                         const EmployeeRows& rows) {
    DismissalResult r;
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
    if (admitted && (k == QLatin1String("D") || k == QLatin1String("P")) && n.from >= st::dayNumber(2014, 1, 1)) {
        const int mark = QString(pap4(card, 21)).trimmed().toInt();
        admitted = n.pension ? mark != 0 : mark != 1;
    }
    if (!admitted || usr::NE_PERS_F1(card) == 1) return r;
    const Decimal addition = fixedTermContract(card) ? periodCalendar.ASOCDRT.value() : Decimal(0, 2);

    // Outside the period: the latest dismissal of the period already reported.
    if (card.ATDAT < n.from || card.ATDAT > n.to) {
        for (const db::SODRA2_Rec& s : rows.reported)
            if (s.ATL_DATA >= n.from && s.ATL_DATA <= n.to)
                r.others.push_back({s.ATL_DATA, {s.SOD_APM.value(), s.SOD_S.value(), s.SOD_APM1.value(), s.SOD_S1.value()}});
        if (r.others.empty()) return r;
        const OtherEvent last = r.others.back();
        r.others.pop_back();
        r.listed = true;
        r.dismissal = last.date;
        r.sums = last.sums;
        return r;
    }

    r.dismissal = card.ATDAT;
    r.replaces = true;
    const auto [from, to] = dismissalWindow(card.ATDAT);
    r.windowFrom = from;
    r.windowTo = to;
    const int first = monthIndex(from);
    auto inWindow = [to = to](int month) { return firstDay(month) < to; };

    // Amounts booked across a change of currency are taken in the notice's.
    const bool newCurrency = c.currencyChange && n.from >= c.changeDate;
    auto converted = [&](Decimal v, int32_t booked) {
        if (!c.currencyChange) return v;
        if (newCurrency && booked < c.changeDate) return money(v.div(c.changeRate, kWide));
        if (!newCurrency && booked >= c.changeDate) return money(v * c.changeRate);
        return v;
    };

    // Contributions.
    const int type = k == QLatin1String("L") ? 5 : k == QLatin1String("U") ? 6 : 0;
    Sums& s = r.sums;
    Decimal n0(0, 2), t0(0, 2), n1(0, 2), t1(0, 2);
    for (const db::SODRA_Rec& row : rows.contributions) {
        const int m = monthIndex(row.MTU, row.MU);
        if (m < first || row.TIP != type) continue;
        const Decimal v = converted(row.S.value(), st::dayNumber(row.MT, row.M, 1));
        if (inWindow(m)) {
            s.paid += v;
            t0 += row.S_T.value();
            n0 += row.S_N.value();
        } else {
            s.paidLater += v;
            t1 += row.S_T.value();
            n1 += row.S_N.value();
        }
    }

    // Income from the contributions.
    const QDate later = st::dateOfDay(to + 1);
    const db::KAL_Rec windowCal = calendar(st::dateOfDay(from).year(), st::dateOfDay(from).month()).value_or(zeroCalendar());
    const std::optional<db::KAL_Rec> laterFound = calendar(later.year(), later.month());
    const db::KAL_Rec laterCal = laterFound.value_or(windowCal);
    Decimal rate(0, 2), rateAdd(0, 2), rateLater(0, 2), rateLaterAdd(0, 2);
    Decimal lastAddition = periodCalendar.ASOCDRT.value();
    if (k == QLatin1String("D")) {
        rate = windowCal.ASOCDR.value();
        rateAdd = windowCal.ASOCDRT.value();
        s.income = incomeOfContributions(s.paid, n0, t0, rate, rate + rateAdd, addition);
        rateLater = laterCal.ASOCDR.value();
        rateLaterAdd = laterCal.ASOCDRT.value();
        s.incomeLater = incomeOfContributions(s.paidLater, n1, t1, rateLater, rateLater + rateLaterAdd, addition);
        lastAddition = laterCal.ASOCDRT.value();
    } else {
        s.income = s.incomeLater = periodCalendar.MINATL.value();
    }

    // Insured accruals.
    Part w, l;
    const bool foreigner = p == QLatin1String("7");
    for (const db::DUT01_Rec& e : rows.entries) {
        const int m = monthIndex(e.MTU, e.MU);
        if (m < first) continue;
        const int drk = e.DRK;
        if (drk == 121 || drk >= 800 || !insuredTypes.count(drk)) continue;
        Decimal v = e.S.value();
        if (e.SP == 1) v = -v;
        v = converted(v, e.DATA);
        const Decimal d = e.SP != 0 ? -e.AD.value() : e.AD.value();
        const Decimal h = e.SP != 0 ? -e.AV.value() : e.AV.value();
        const bool win = inWindow(m);
        Part& part = win ? w : l;
        const Decimal r0 = win ? rate : rateLater, ra = win ? rateAdd : rateLaterAdd;
        const Decimal applied = e.PROC_SDR.value();
        part.all += v;
        if (!lastAddition.isZero() && (applied == r0 + ra || (foreigner && applied == r0 - Decimal(3) + ra))) {
            part.fixed += v;
            part.fixedDays += d;
            part.fixedHours += h;
        } else if (applied == r0) {
            part.ordinary += v;
            part.days += d;
            part.hours += h;
        }
    }

    // The minimum-income floor.
    const QString mark = card.DUS_POZ.isBlank() ? c.dayHourMark : card.DUS_POZ.str();
    const Decimal share = card.ETATAS.value().isZero() ? Decimal(1) : card.ETATAS.value();
    auto floorOf = [&](const db::KAL_Rec& cal, Decimal days, Decimal hours) {
        const bool byHours = mark == QLatin1String("1");
        const Decimal minimum = cal.MINATL.value();
        Decimal f;
        if (card.MA.value().isZero()) {
            f = cal.MINIK.value() * hours;
        } else if (card.AV.value().isZero() || card.AD.value().isZero()) {
            const bool five = card.SAV.str() == QLatin1String("5");
            f = byHours ? minimum.div(five ? cal.DV.value() : cal.DV_6.value(), kWide) * hours
                        : minimum.div(five ? cal.DDS.value() : cal.DDS_6.value(), kWide) * share * days;
        } else {
            f = byHours ? minimum.div(card.AV.value(), kWide) * share * hours
                        : minimum.div(card.AD.value(), kWide) * share * days;
        }
        return money(f);
    };
    auto raise = [&](Part& part, const db::KAL_Rec& cal) {
        if (part.ordinary.isZero() && part.fixed.isZero()) part.ordinary = part.all;
        if (p == QLatin1String("5") || c.floorMark == QLatin1String("0")) return;
        part.ordinary = std::max(part.ordinary, floorOf(cal, part.days, part.hours));
        part.fixed = std::max(part.fixed, floorOf(cal, part.fixedDays, part.fixedHours));
    };
    raise(w, windowCal);
    if (!l.all.isZero()) raise(l, laterCal);

    // The income chosen: the accrued income unless it differs from the
    // derived one by more than the tolerance.
    Decimal tolerance(7, 2);
    if (k == QLatin1String("V")) tolerance = Decimal(int((n.from - from) / 30.5) + 1) * n.publicWorksTolerance;
    auto choose = [&tolerance](Decimal& income, const Part& part) {
        if (part.all + tolerance < income || part.all - tolerance > income) {
            if (!part.ordinary.isZero() || !part.fixed.isZero()) income = part.ordinary + part.fixed;
        } else {
            income = part.all;
        }
    };
    choose(s.income, w);
    choose(s.incomeLater, l);

    // Contributions deducted from the pay.
    for (const db::DUT01_Rec& e : rows.entries) {
        const int m = monthIndex(e.MTU, e.MU);
        if (m < first || (e.DRK != 823 && e.DRK != 895)) continue;
        Decimal v = e.S.value();
        if (e.SP == 1) v = -v;
        v = converted(v, e.DATA);
        (inWindow(m) ? s.paid : s.paidLater) += v;
    }

    if (k == QLatin1String("L")) s = Sums{};

    // What other dismissals of the window and of the window before reported.
    const auto [before, beforeTo] = previousWindow(card.ATDAT);
    for (const db::SODRA2_Rec& o : rows.reported) {
        if (o.ATL_DATA == card.ATDAT) continue;  // the row this computation replaces
        if (o.ATL_DATA >= from && o.ATL_DATA <= to) {
            s.income -= o.SOD_APM.value();
            s.paid -= o.SOD_S.value();
        }
        if (o.ATL_DATA >= before && o.ATL_DATA <= beforeTo) {
            s.income -= o.SOD_APM1.value();
            s.paid -= o.SOD_S1.value();
        }
        if (o.ATL_DATA >= from && o.ATL_DATA <= to && o.ATL_DATA >= n.from && o.ATL_DATA <= n.to)
            r.others.push_back({o.ATL_DATA, {o.SOD_APM.value(), o.SOD_S.value(), o.SOD_APM1.value(), o.SOD_S1.value()}});
    }
    s.income = money(s.income);
    s.paid = money(s.paid);
    s.incomeLater = money(s.incomeLater);
    s.paidLater = money(s.paidLater);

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
