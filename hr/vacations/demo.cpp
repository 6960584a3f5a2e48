#include "hr/vacations/demo.h"

#include "hr/vacations/entitlement.h"
#include "hr/vacations/facts.h"
#include "hr/vacations/vacation_days.h"
#include "lists/lists_core.h"
#include "series/series.h"
#include "storage/transaction.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/worktime.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <vector>

namespace hr::vac {

namespace {

// A small logo, as PNG: a plate with three bars (no text, so it needs no
// fonts where the demo is written).
QByteArray demoLogo() {
    QImage img(240, 120, QImage::Format_RGB32);
    img.fill(QColor(0x1f, 0x4e, 0x79));
    QPainter pt(&img);
    const QColor bars[] = {QColor(0xf2, 0xc1, 0x1d), QColor(0x2e, 0x8b, 0x57), QColor(0xc0, 0x39, 0x2b)};
    for (int i = 0; i < 3; ++i) pt.fillRect(30 + i * 65, 25, 50, 70, bars[i]);
    pt.end();
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// The demo's vacations take about 500; the rest is room for a clerk's day
// of trying.
constexpr int kBlanks = 1000;

// A demo vacation: the type, the start's month and day and the length.
struct DemoPlan {
    int type, month, day, days;
};

// The numbers the demo's vacations take in turn: the identifier and the slip.
struct DemoNumbers {
    int32_t id = 0;
    int blank = 0;
};

// One vacation of the plan, with its slip of the series and its day calendar.
bool writeDemoVacation(st::Context& ctx, const Company& c, const db::ZM01D_Rec& e, int y, const DemoPlan& pl, const QString& ser,
                       DemoNumbers& n) {
    auto& a = ctx.table<db::ATOST>();
    auto& d = ctx.table<db::ATOSTD>();
    auto& b = ctx.table<db::BLNK>();
    const int tn = e.TN;
    const int32_t start = st::dayNumber(y, pl.month, pl.day);
    if (e.ATDAT && start > e.ATDAT) return true;
    a.clear();
    a.rec.TN = int16_t(tn);
    a.rec.TIPAS = int16_t(pl.type);
    a.rec.APR = start;
    a.rec.APB = start + pl.days - 1;
    a.rec.ET_NR = 0;
    a.rec.ID = ++n.id;
    a.rec.AD = start - 14;
    const QDate hired = st::dateOfDay(e.DPDAT);
    const int wy = (QDate(y, pl.month, pl.day) < QDate(y, hired.month(), 1)) ? y - 1 : y;
    a.rec.LT0 = st::dayNumber(wy, hired.month(), 1);
    a.rec.LT = st::dayNumber(wy + 1, hired.month(), 1) - 1;
    if (n.blank < kBlanks) {
        ++n.blank;
        a.rec.SER = ser;
        a.rec.AN = QString::number(n.blank);
        b.clear();
        b.rec.TIP = 12;
        b.rec.POZ = series::Issued;
        b.rec.SER = ser;
        b.rec.NR = n.blank;
        b.rec.DATA = a.rec.AD;
        b.rec.DN = n.blank;
        if (!b.add()) return false;
    } else {
        a.rec.AN = QStringLiteral("V-%1").arg(n.id);
    }
    if (usesDayCalendar(a.rec, c)) {
        const std::vector<int32_t> days = dayCalendar(a.rec, vacationWeek(e, a.rec), c.holidays);
        a.rec.PAG = int16_t(days.size());
        for (int32_t day : days) {
            d.clear();
            d.rec.ID = a.rec.ID;
            d.rec.DAT = day;
            d.rec.POZ = 1;
            if (!d.add()) return false;
        }
    } else {
        a.rec.PAG = int16_t(weekdayRuleDays(a.rec, vacationWeek(e, a.rec), c.holidays));
    }
    if (!a.add()) return false;
    return true;
}

// An employee's dated change, this year's plan and his last two years' vacations.
bool writeEmployeeDemo(st::Context& ctx, const Company& c, const db::ZM01D_Rec& e, const QDate& today, const QString& ser,
                       DemoNumbers& n) {
    auto& pr = ctx.table<db::PRATOST>();
    auto& g = ctx.table<db::ATGRAF>();
    const int tn = e.TN;
    // Every tenth has 30 days a year from a dated change.
    if (tn % 10 == 3) {
        pr.clear();
        pr.rec.TN = int16_t(tn);
        pr.rec.METAI = st::dayNumber(today.year() - 1, 1, 1);
        pr.rec.DNSK = 30;
        pr.rec.DD = 22;
        pr.rec.ETAT_NR = 1;
        if (!pr.add()) return false;
    }
    // This year's plan of every employee still working: two weeks in
    // the summer for the first position, within its working year.
    if (e.ATDAT == 0) {
        const int32_t from = st::dayNumber(today.year(), 7 + tn % 2, 1 + tn % 17);
        g.clear();
        g.rec.TN = int16_t(tn);
        g.rec.ATPRAD = from;
        g.rec.ATPAB = from + 13;
        g.rec.ET_NR = 0;
        const int32_t start = anniversary(e.DPDAT, today.year());
        g.rec.LT0 = start <= from ? start : anniversary(e.DPDAT, today.year() - 1);
        g.rec.LT = anniversary(e.DPDAT, st::dateOfDay(g.rec.LT0).year() + 1) - 1;
        if (!g.add()) return false;
    }
    const int last = e.ATDAT ? st::dateOfDay(e.ATDAT).year() : today.year();
    const int first = std::max(st::dateOfDay(e.DPDAT).year() + 1, last - 1);
    for (int y = first; y <= last; ++y) {
        // A summer vacation each year; every seventh also an unpaid
        // leave, every 29th a child-care leave, every 41st a maternity one.
        std::vector<DemoPlan> plans = {{0, 6 + tn % 3, 1 + tn % 20, 14}};
        if (tn % 7 == 0) plans.push_back({5, 10, 5, 3});
        if (tn % 29 == 0 && y == last) plans.push_back({3, 2, 1, 120});
        if (tn % 41 == 0 && y == last) plans.push_back({2, 11, 1, 56});
        if (tn % 3 == 0 && y == last) plans.push_back({1, 12, 20, 3});
        for (const DemoPlan& pl : plans)
            if (!writeDemoVacation(ctx, c, e, y, pl, ser, n)) return false;
    }
    return true;
}

}  // namespace

bool writeVacationDemo(st::Context& ctx, const QDate& today) {
    auto& types = ctx.opened<db::ATOIST>();
    types.clear();
    types.set(db::ATOIST::ID_KEY);
    if (!types.next()) {
        ctx.error().clear();
        if (!lists::fillBuiltInTypes(ctx)) return false;
    }
    ctx.error().clear();
    // The series "AT" of vacation slips, numbers 1 to 1000.
    const QString ser = QStringLiteral("AT");
    auto& p = ctx.opened<db::PAVAD>();
    p.clear();
    p.rec.ZNR = series::kSeriesList;
    p.rec.KOD = 12;
    p.rec.PAV = ser;
    p.rec.STR3 = QStringLiteral("12");
    p.rec.PAP1 = 1;
    p.rec.PAP2 = kBlanks;
    if (!p.add()) return false;

    auto& z = ctx.opened<db::ZM01D>();
    auto& a = ctx.opened<db::ATOST>();
    auto& d = ctx.opened<db::ATOSTD>();
    auto& b = ctx.opened<db::BLNK>();
    auto& pr = ctx.opened<db::PRATOST>();
    Company c;
    c.newRules = newRulesStart();
    {
        auto& h = ctx.opened<db::SVENTINES>();
        h.clear();
        h.set(db::SVENTINES::DATA_KEY);
        while (h.next()) c.holidays.days.push_back(h.rec.DATA);
        ctx.error().clear();
    }
    std::vector<db::ZM01D_Rec> cards;
    z.clear();
    z.set(db::ZM01D::TN_KEY);
    while (z.next()) cards.push_back(z.rec);
    ctx.error().clear();

    auto& g = ctx.opened<db::ATGRAF>();
    auto& logo = ctx.opened<db::LOGOTIPAS>();
    st::Transaction tx(ctx, 30, {&a, &d, &b, &pr, &p, &g, &logo});
    if (!tx) return false;
    DemoNumbers n;
    for (const db::ZM01D_Rec& e : cards)
        if (e.DPDAT != 0 && !writeEmployeeDemo(ctx, c, e, today, ser, n)) return false;
    for (int nr = n.blank + 1; nr <= kBlanks; ++nr) {
        b.clear();
        b.rec.TIP = 12;
        b.rec.POZ = series::Free;
        b.rec.SER = ser;
        b.rec.NR = nr;
        if (!b.add()) return false;
    }
    // The company logo (code 1) the order printouts place in their header.
    logo.clear();
    logo.rec.KODAS = 1;
    logo.setBlob(0, demoLogo());
    if (!logo.add()) return false;
    // The counter of day-calendar identifiers goes on after the demo's.
    p.clear();
    p.rec.ZNR = 4;
    p.rec.KOD = 301;
    p.rec.PAV = QString::number(n.id) + QString(15, QLatin1Char(' ')) + QStringLiteral("301");
    if (!p.add()) return false;
    if (!tx.commit()) return false;
    for (st::Table* t : std::initializer_list<st::Table*>{&a, &d, &b, &pr, &g, &logo, &types, &ctx.table<db::SVENTINES>()})
        t->close();
    return true;
}

}  // namespace hr::vac
