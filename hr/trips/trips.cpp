/*
 * Reads, deletes and copies the lines of a trip order, ties its header to a numbered blank, and
 * words the timesheet warning and the printed sentences. A new order takes its blank while it is
 * being added; later keepBlankInStep compares the order with its OrderStart and settles the blank.
 * The functions work in the context's shared table buffers, so a call moves the current record of
 * the tables it reads. The functions that change lines or blanks return false on failure and leave
 * the rollback to the caller's transaction.
 */
#include "hr/trips/trips.h"

#include "dialogs/mem.h"
#include "dialogs/values.h"
#include "forms/form_core.h"
#include "forms/record.h"
#include "hr/staff/order_print.h"
#include "storage/values.h"
#include "tables/employees.h"
#include "tables/worktime.h"
#include "users/status.h"

#include <QDate>
#include <QStringList>

#include <climits>

namespace hr::trips {

QString orderNumber(const QString& ser, const QString& nr) {
    const QString s = app::rclip(ser);
    const QString n = app::rclip(nr);
    return s.isEmpty() ? n : s + QLatin1Char('-') + n;
}

series::SeriesCall tripSeriesCall() {
    series::SeriesCall call;
    call.BLNK_TIP = series::TripOrders;
    call.DOKNR = 0;
    return call;
}

// The error that ended the read stays in the context, so a caller can tell a plain end from a
// failure and then has to clear it.
std::vector<db::KOM_DIRB_Rec> orderLines(st::Context& ctx, int32_t id) {
    std::vector<db::KOM_DIRB_Rec> lines;
    auto& b = ctx.table<db::KOM_DIRB>();
    b.clear();
    b.rec.ID = id;
    // The lowest possible start date puts the search before the order's first line. The key runs
    // by ID and then by NUO, so the first record with another ID ends the order.
    b.rec.NUO = INT32_MIN;
    b.setFrom(db::KOM_DIRB::ID_KEY);
    while (b.next() && b.rec.ID == id) lines.push_back(b.rec);
    return lines;
}

int refusedLine(st::Context& ctx, int32_t id) {
    if (app::mem().MVAR.trimmed().isEmpty()) return 0;
    auto& z = ctx.table<db::ZM01D>();
    int refused = 0;
    for (const db::KOM_DIRB_Rec& l : orderLines(ctx, id)) {
        z.clear();
        z.rec.TN = l.TN.value();
        // A line whose employee has no card cannot be checked against the rules and does not count
        // as refused.
        if (!z.get(db::ZM01D::TN_KEY)) continue;
        if (usr::TAIS_RINK(ctx, z.rec) == 0) {
            refused = l.TN;
            break;
        }
    }
    ctx.error().clear();
    return refused;
}

bool removeLines(st::Context& ctx, int32_t id) {
    auto& b = ctx.table<db::KOM_DIRB>();
    // Positions are collected first and deleted afterwards, so the scan never has to go on from a
    // record that was just removed.
    std::vector<int64_t> at;
    b.clear();
    b.rec.ID = id;
    b.rec.NUO = INT32_MIN;
    b.setFrom(db::KOM_DIRB::ID_KEY);
    while (b.next() && b.rec.ID == id) at.push_back(b.position());
    ctx.error().clear();
    for (int64_t p : at)
        if (!b.getPosition(p) || !b.del()) return false;
    return true;
}

bool pasteLines(st::Context& ctx, const TripCopy& copy, int32_t id) {
    auto& b = ctx.table<db::KOM_DIRB>();
    for (const db::KOM_DIRB_Rec& l : copy.lines) {
        b.rec = l;
        // The copied record still carries the source order's ID; without this the line would go
        // back under that order.
        b.rec.ID = id;
        if (!b.add()) return false;
    }
    return true;
}

series::FirstFree numberNewOrder(st::Context& ctx, db::KOM_DIRA_Rec& order, int32_t today) {
    // Emptied before a blank is asked for, so an outcome other than Issued cannot leave old values
    // in the header.
    order.ISER = QString();
    order.INR = QString();
    order.IDATA = 0;
    const series::FirstFree f = series::firstFreeBlank(ctx, series::TripOrders, today, 0);
    if (f.outcome != series::Outcome::Issued) return f;
    // The issued blank is expected in the BLNK buffer, so it is copied from there before anything
    // else moves that buffer.
    const db::BLNK_Rec& b = ctx.table<db::BLNK>().rec;
    order.ISER = b.SER.str();
    order.INR = QString::number(b.NR.value());
    order.IDATA = today;
    return f;
}

void addsNewOrders(fm::FormDecl& d, st::Context& ctx, series::FirstFree* numbered) {
    d.table = &db::KOM_DIRA::decl();
    d.tableName = QStringLiteral("KOM_DIRA");
    d.autoKey = db::KOM_DIRA::ID_KEY;
    // The register is taken whole while the first free blank is read and
    // issued, as the numbering does on its own; a blank another station
    // holds, or none free, is no failure: the order is added without one.
    d.reserveLockSeconds = series::kFirstFreeHoldSeconds;
    // Both functions keep references to ctx and the numbered pointer, so these must outlive the
    // form declaration.
    d.reserveSide = [&ctx, numbered](st::Table& t) {
        return ri::SideWrites{{&ctx.table<db::BLNK>()}, [&ctx, &t, numbered] {
                                  *numbered = numberNewOrder(ctx, fm::recordOf<db::KOM_DIRA_Rec>(t), app::today());
                                  return true;
                              }};
    };
}

// Request 1 is a new order and 3 a deletion; response 1 means the form was completed. A form left
// without completing changes no blank unless the order was new.
bool keepBlankInStep(st::Context& ctx, int request, int response, const OrderStart& start, const db::KOM_DIRA_Rec& order) {
    using series::BlankStep;
    constexpr int16_t type = series::TripOrders;
    const series::SeriesMemory given = series::memoryOf(ctx);
    const QString ser = app::rclip(order.ISER.str()), nr = order.INR.str().trimmed();
    const QString ser0 = app::rclip(start.ser), nr0 = start.nr.trimmed();
    bool ok = true;
    if (request == 1 && response != 1) {
        // With a start of KM and 7 and a remembered KM and 8, both blanks go back; if the memory
        // also says 7, the second step is skipped so that 7 is not returned twice. The second call
        // stands before "&& ok", so it runs even when the first has failed.
        ok = series::blankStep(ctx, type, BlankStep::GiveBack, ser0, nr0);
        // A number the series field took in the abandoned form goes back too.
        if (given.DOK_DN != 0 && (given.SER != ser0 || QString::number(given.DOK_DN) != nr0))
            ok = series::blankStep(ctx, type, BlankStep::GiveBack, given.SER, QString::number(given.DOK_DN)) && ok;
    } else if (response == 1 && request == 3) {
        ok = series::blankStep(ctx, type, BlankStep::Spoil, ser0, nr0);
    } else if (response == 1) {
        // Changing KM-7 to KM-9 gives back 7, while "km" for "KM" counts as no change. The date
        // matters only when series and number are the same, because a blank given back needs no
        // new date.
        if (ser.compare(ser0, Qt::CaseInsensitive) != 0 || nr != nr0)
            ok = series::blankStep(ctx, type, BlankStep::GiveBack, ser0, nr0);
        else if (order.IDATA != start.date) ok = series::blankStep(ctx, type, BlankStep::Redate, ser0, nr0, order.IDATA);
    }
    return ok;
}

namespace {
QString monthText(const QDate& d) {
    return QString::number(d.year()) + QStringLiteral("m. ") + QString::number(d.month()) + QStringLiteral("mėn.");
}
}  // namespace

QString timesheetWarning(st::Context& ctx, const QString& name, int32_t from, int32_t to) {
    const QDate first = st::dateOfDay(from), last = st::dateOfDay(to);
    if (!first.isValid() || !last.isValid() || last < first) return {};
    const QString n = app::rclip(name);
    auto& t = ctx.table<db::DTABEL>();
    QStringList months;
    // Counting from the first of the month includes the last month however early the period ends
    // in it: 28 January to 2 March checks January, February and March.
    for (QDate m(first.year(), first.month(), 1); m <= last; m = m.addMonths(1)) {
        t.clear();
        t.rec.METAI = int16_t(m.year());
        t.rec.MENUO = uint8_t(m.month());
        t.rec.PVT = n;
        const bool found = t.get(db::DTABEL::PVT_KEY);
        // A month without a timesheet is an ordinary answer, so the lookup's error must not stay
        // for the caller.
        ctx.error().clear();
        if (found) months << monthText(m);
    }
    if (months.isEmpty()) return {};
    if (months.size() == 1)
        return QStringLiteral(" Darbuotojui:") + n +
               QStringLiteral(" jau yra sukurtas| darbo laiko apskaitos žiniaraštis laikotarpiui: ") + months[0] +
               QStringLiteral("| Šį žiniaraštį reikia performuoti iš naujo !");
    return QStringLiteral(" Darbuotojui:") + n +
           QStringLiteral(" jau yra sukurti | darbo laiko apskaitos žiniaraščiai laikotarpams: ") +
           months.join(QStringLiteral(" - ")) + QStringLiteral("| Šiuos žiniaraščius reikia performuoti iš naujo !");
}

QString tripDateLine(const db::KOM_DIRA_Rec& order) {
    return staff::orderDateLine(order.IDATA, orderNumber(order.ISER.str(), order.INR.str()));
}

QString tripSentence(int n, const QString& position, const QString& name, const db::KOM_DIRB_Rec& line) {
    // The outer brackets make the 600-character limit apply to the whole sentence; a longer one
    // loses its end, including the full stop.
    return (QString(7, QLatin1Char(' ')) + QString::number(n) + QStringLiteral(". ") + app::rclip(position) + QLatin1Char(' ') +
            app::rclip(name) + QStringLiteral(" komandiruojamas (-a) į ") + app::rclip(line.TIKSLAS_A.str()) +
            QStringLiteral(" nuo ") + app::shortDate(line.NUO) + QStringLiteral(" iki ") + app::shortDate(line.IKI) +
            QLatin1Char(' ') + app::rclip(line.TIKSLAS_B.str()) + QLatin1Char('.'))
        .left(600);
}

}  // namespace hr::trips
