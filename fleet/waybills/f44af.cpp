// A driver's month of waybills f44af "Vairuotojai": the driver, the month
// and the department above the month's lines "Kelionės lapai", with their
// totals and norms; a change of the month's key carries to its lines.
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "fleet/core/helpers.h"
#include "fleet/core/process.h"
#include "fleet/fuel/period_mark.h"
#include "fleet/lists/pickers.h"
#include "fleet/postings/postings.h"
#include "fleet/vehicles/fuel_norms.h"
#include "fleet/waybills/driver_months.h"
#include "fleet/waybills/line_parts.h"
#include "fleet/waybills/waybill_numbers.h"
#include "fleet/waybills/waybill_state.h"
#include "fleet/waybills/waybills.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "refs/pavad.h"
#include "refs/pavad_t1.h"
#include "tables/employees.h"
#include "tables/fleet.h"
#include "tables/payroll.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace fleet {

namespace {

using A = db::F44A_Rec;
using B = db::F44B_Rec;

// Leaves the text, cut to 50 characters, in the shared MESSAGE and returns false, so a field check
// can refuse and tell why in one return statement.
bool message(st::Context& ctx, int nr) {
    app::mem().MESSAGE = dlg::MSGF(ctx, nr, 1, 0).left(50);
    return false;
}

QString blankZero(int64_t v) { return v ? QString::number(v) : QString(); }
QString fuelText(const st::Decimal& d) { return d.isZero() ? QString() : d.toString(3); }

// The actual fuel of a line: of its own kind.
st::Decimal actualFuel(const B& b) { return b.KURO_TIPAS.str() == QLatin1String("D") ? b.KURAS_D.value() : b.KURAS.value(); }
// Only a line of gas fuel ("D") has starting fuel; other lines give zero with three decimals,
// which fuelText shows as blank and the month's sum takes without effect.
st::Decimal startingFuelOf(st::Context& ctx, const B& b) {
    if (b.KURO_TIPAS.str() != QLatin1String("D")) return st::Decimal(0, 3);
    return KURO_NORMA_KM(ctx, b.INV, b.RS, lineDate(b), b.KURO_TIPAS.str(), b.KNT.str());
}

// The month's lines and their totals, read through the second instance.
struct Totals {
    int64_t km = 0;
    st::Decimal actual{0, 2}, norm{0, 2}, starting{0, 2};
    int lines = 0;
};
// Walks the key from the year, month and driver and stops at the first row where one of them
// differs. The department is not compared, so the totals cover the driver's whole month. Without
// norms the two norm sums stay zero and the norm functions are not called for the lines.
Totals monthTotals(st::Context& ctx, const A& a, bool norms) {
    Totals t;
    auto& l = ctx.table<db::F44BA>();
    ui::TableUse use(l, 1);
    l.clear();
    l.rec.MT = a.MT;
    l.rec.M = a.M;
    l.rec.TN = a.TN;
    l.setFrom(db::F44BA::INV_KEY);
    st::Decimal actual(0, 3), norm(0, 3), starting(0, 3);
    while (l.next() && l.rec.MT == a.MT && l.rec.M == a.M && l.rec.TN == a.TN) {
        ++t.lines;
        t.km += l.rec.AR;
        actual = actual + actualFuel(l.rec);
        if (norms) {
            // The norm functions get a copy of the line, so they do not depend on the buffer this
            // loop is walking with.
            const B line = l.rec;
            norm = norm + KURO_SANAUDOS(ctx, line);
            starting = starting + startingFuelOf(ctx, line);
        }
    }
    ctx.error().clear();
    // The sums are kept at three decimals and rounded once at the end: two lines of 1.004 give
    // 2.008 and so 2.01, where rounding line by line would give 2.00.
    t.actual = actual.rounded(2);
    t.norm = norm.rounded(2);
    t.starting = starting.rounded(2);
    return t;
}

// The embedded list of the month's lines.
struct Lines {
    // Empty until the form's controls are built, and again once the list window is destroyed, so
    // it is tested before use outside the list's own calls.
    QPointer<fm::BrowseWindow> list;
    bool editable = true;         // the header may still change (an insert, no lines yet)
    std::function<void()> after;  // the totals and the form shown again
};

// F44B_KEITIMAS: one line through the form the user's rights choose; an
// added line clears the month's write-off mark (a deleted one clears it in
// its take-back).
void F44B_KEITIMAS(st::Context& ctx, const Lines& l, int headerRequest) {
    // The request is kept now because the line's form works on the same pair in the context, and
    // the code after it still has to know whether this was an insert.
    const int request = fm::GLOBALREQUEST(ctx);
    const A& a = ctx.table<db::F44A>().rec;
    auto refuse = [&] {
        fm::GLOBALREQUEST(ctx) = 0;
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
        clearCopyRequest();
    };
    // Without a driver a line would have no month to belong to, as the driver is part of the key
    // that ties it to the header.
    if (a.TN == 0) return refuse();
    // Asked again before the first line of a new month. In the variant the form has no department
    // field, so its check for a repeated month does not run and this one stands alone.
    if (request == fm::R_INSERT && headerRequest == fm::R_INSERT && l.editable && driverMonthExists(ctx, a)) {
        message(ctx, 3033);
        return refuse();
    }
    KL_FORMA_PAGAL_TEISES(ctx, l.list);
    // Kept before the follow-up calls and written back after them, so that the list sees the
    // answer of the line's form and not something left by those calls.
    const int response = fm::GLOBALRESPONSE(ctx);
    if (response == fm::RS_COMPLETED && request == fm::R_INSERT) NAUJAS_DOK_NR(ctx, a.MT, a.M);
    clearCopyRequest();
    fm::GLOBALRESPONSE(ctx) = response;
}

fm::BrowseDecl linesDecl(st::Context& ctx, std::shared_ptr<Lines> l, int headerRequest, bool variant) {
    st::Context* c = &ctx;
    fm::BrowseDecl d;
    d.title = QStringLiteral("Kelionės lapai");
    fm::editingButtons(d);
    fm::ViewDecl& v = d.view;
    v.table = &db::F44B::decl();
    v.tableName = QStringLiteral("F44B");
    v.lines = 8;
    // In the variant the norm, starting fuel and department columns stay in place but give blank
    // text, which also spares their lookups. Keeping the columns leaves the numbers in the groups
    // below valid.
    auto norm = [c, variant](const B& b) { return variant ? QString() : fuelText(KURO_SANAUDOS(*c, b)); };
    v.columns = {
        fm::col<B>(QStringLiteral("Kel. lapo Nr."), 130, false,
                   [c](const B& b) { return KL_NUMERIO_TEKSTAS(*c, b.DN, b.SSAK2.str()).left(20); }),
        fm::col<B>(QStringLiteral("Dien."), 48, true,
                   [](const B& b) {
                       // Each day is padded to two places so the pairs line up: days 3 and 12 give
                       // "3 12", and day 3 with no second day gives "3".
                       return (blankZero(b.D).rightJustified(2) + QLatin1Char(' ') + blankZero(b.D1).rightJustified(2)).trimmed();
                   }),
        fm::col(&B::AR, QStringLiteral("Rida"), 55, QStringLiteral("@n_6B"), true),
        fm::col<B>(QStringLiteral("Faktas"), 70, true, [](const B& b) { return fuelText(actualFuel(b)); }),
        fm::col<B>(QStringLiteral("Norma"), 70, true, norm),
        fm::col<B>(QStringLiteral("Tipas"), 62, false,
                   [](const B& b) {
                       return b.KURO_TIPAS.str() == QLatin1String("D") ? QStringLiteral("Dujinis") : QStringLiteral("Skystas");
                   }),
        fm::col<B>(QStringLiteral("Norm. užv."), 70, true,
                   [c, variant](const B& b) { return variant ? QString() : fuelText(startingFuelOf(*c, b)); }),
        fm::col(&B::RA, QStringLiteral("Su krov."), 55, QStringLiteral("@n_6B"), true),
        fm::col(&B::AGV, QStringLiteral("Agr. val."), 55, QStringLiteral("@n_5.2B"), true),
        fm::col(&B::HA, QStringLiteral("ha"), 55, QStringLiteral("@n-_8.2B"), true),
        fm::col<B>(QStringLiteral("Padalinys"), 200, false,
                   [c, variant](const B& b) {
                       if (variant) return QString();
                       return (blankZero(b.ST) + QLatin1Char(' ') + refs::PAVADIN2(*c, 2, b.ST)).trimmed().left(35);
                   }),
    };
    // First and last column of each heading, counted from 0. A column added, removed or moved
    // above needs these ranges changed with it.
    v.groups = {{QString(), 0, 2}, {QStringLiteral("Kuro sunaudojimas"), 3, 6}, {QString(), 7, 10}};
    fm::SortDecl s;
    s.key = db::F44B::INV2_KEY;
    // The three range values are taken from the F44B buffer, which primeLines in f44af fills; it
    // has to run before the list is opened or reopened.
    s.range = 3;  // the header's year, month and driver
    v.sorts = {s};
    // The follow-up runs after refused and cancelled edits as well as completed ones, so the
    // form's totals are read afresh each time.
    v.update = [l, headerRequest](st::Context& x) {
        F44B_KEITIMAS(x, *l, headerRequest);
        if (l->after) l->after();
    };
    if (!variant)
        d.buttons = {{QStringLiteral("Kelionės lapo kopijavimas"), QStringLiteral("Naujas kelionės lapas pažymėto kopija"),
                      [](fm::BrowseWindow& w) {
                          // The marked line has to be in the shared state before the insert
                          // starts. F44B_KEITIMAS calls clearCopyRequest on each way out, so the
                          // copy does not carry over into the next plain insert.
                          fleetState().F44B = fm::recordOf<B>(w.table());
                          w.doInsert();
                      },
                      true}};
    // The period lock keeps a month's lines as they are.
    if (headerRequest == fm::R_CHANGE)
        d.onCurrent = [](fm::BrowseWindow& w) {
            // The lock is read each time this callback runs, not once when the list is built, and
            // holds only at the value 1.
            if (waybillState().PERIODO_UZRAKTAS != 1) return;
            if (w.insertButton()) w.insertButton()->setEnabled(false);
            if (w.deleteButton()) w.deleteButton()->setEnabled(false);
        };
    return d;
}

// The driver of a new month: a staff number of a card, picked from the
// employees; his name comes with the pick.
fm::Lookup driverLookup(st::Context& ctx, A& h) {
    fm::Lookup driver;
    driver.required = true;
    // A number that is found leaves its employee in the ZM01D buffer; the form's driver check
    // reads the name from there straight after this call. Zero is refused without a read.
    driver.exists = [&ctx](int tn) {
        auto& z = ctx.table<db::ZM01D>();
        z.clear();
        z.rec.TN = int16_t(tn);
        const bool found = tn != 0 && z.get(db::ZM01D::TN_KEY);
        ctx.error().clear();
        return found;
    };
    driver.pick = [&ctx, &h](int* tn, QWidget* p) {
        auto& z = ctx.table<db::ZM01D>();
        z.clear();
        z.rec.TN = int16_t(*tn);
        // A pick counts when the list answers completed and the buffer holds a staff number other
        // than 0; otherwise the field's number and the header's name stay as they were.
        if (fm::callWith(ctx, fm::R_SELECT, [&] { zm01d_t(ctx, p); }) != fm::RS_COMPLETED || z.rec.TN == 0) return false;
        *tn = z.rec.TN;
        h.PVT = z.rec.PVT;
        return true;
    };
    // The number passed in is ignored: the name shown is the one stored in the header, so it has
    // to be set whenever the driver changes.
    driver.name = [&h](int) { return h.PVT.str(); };
    return driver;
}

// The month's lines, the list of its own embedded in the form.
fm::Field linesField(st::Context& ctx, std::shared_ptr<Lines> lines, int request, bool variant) {
    return fm::control(
               QString(),
               [&ctx, lines, request, variant](QWidget* page) -> QWidget* {
                   // The list would take the form's request and answer for it.
                   const int rq = fm::GLOBALREQUEST(ctx), rs = fm::GLOBALRESPONSE(ctx);
                   // The pair is put aside just for the construction of the list and restored
                   // right after it, because the form still needs its own request when it runs.
                   fm::GLOBALREQUEST(ctx) = 0;
                   auto* holder = new QWidget(page);
                   auto* b = new fm::BrowseWindow(ctx, linesDecl(ctx, lines, request, variant), holder);
                   fm::GLOBALREQUEST(ctx) = rq;
                   fm::GLOBALRESPONSE(ctx) = rs;
                   // Makes the browse window a plain child widget inside the holder instead of a
                   // window of its own; its close button is hidden for the same reason.
                   b->setWindowFlags(Qt::Widget);
                   b->closeButton()->hide();
                   b->setObjectName(QStringLiteral("lines"));
                   auto* l = new QVBoxLayout(holder);
                   l->setContentsMargins(0, 0, 0, 0);
                   l->addWidget(b);
                   lines->list = b;
                   return holder;
               },
               [] {}, [] { return true; })
        .acrossTab();
}

}  // namespace

void f44af(st::Context& ctx, QWidget* parent) {
    auto& a = ctx.table<db::F44A>();
    auto refuse = [&] {
        fm::GLOBALREQUEST(ctx) = 0;
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
    };
    const int request = fm::GLOBALREQUEST(ctx);
    // Comes before any table is opened, so a refusal has nothing to release: it just clears the
    // request and answers cancelled.
    if (TIKRIN_KITU_DOK(ctx, a.rec.VID) == 1) return refuse();
    waybillState().DOK_RUSIS = 44;
    // Holds the table uses until the function returns. Being declared before the form window, they
    // are released after it is destroyed, so the window and its list have their tables for as long
    // as they live.
    std::vector<std::unique_ptr<ui::TableUse>> uses;
    for (st::Table* t : {static_cast<st::Table*>(&a), static_cast<st::Table*>(&ctx.table<db::F44B>()),
                         static_cast<st::Table*>(&ctx.table<db::AUT>()), static_cast<st::Table*>(&ctx.table<db::AUT_NORM>()),
                         static_cast<st::Table*>(&ctx.table<db::SUMDRK>()), static_cast<st::Table*>(&ctx.table<db::ZM01D>()),
                         static_cast<st::Table*>(&ctx.table<db::KLAPAI>())})
        uses.push_back(std::make_unique<ui::TableUse>(*t, 1));
    uses.push_back(std::make_unique<ui::TableUse>(ctx.table<db::PAVAD>(), 0));
    const bool variant = driversVariant(ctx);

    fm::FormDecl d;
    d.table = &db::F44A::decl();
    d.tableName = QStringLiteral("F44A");
    d.title = QStringLiteral("Vairuotojai");
    d.deleteBeforeOpen = true;
    // A month goes with its lines, their pay lines and postings taken back.
    d.deleteRun = [&ctx](st::Table& t) {
        // The month is copied out of the table's buffer before the take-back, which works through
        // the postings and lines with the context's tables. A false result tells the form that the
        // delete did not go through.
        const A month = fm::recordOf<A>(t);
        return takeBackMonth(ctx, month, waybillState().SD_IST_KODAS).ok;
    };
    d.historyFields = {fm::fieldIndex(db::F44A::decl(), &A::TN), fm::fieldIndex(db::F44A::decl(), &A::ST),
                       fm::fieldIndex(db::F44A::decl(), &A::PVT)};
    d.prime = [](st::Table& t) { fm::recordOf<A>(t).VID = app::mem().GLO_VID; };
    auto lines = std::make_shared<Lines>();
    // The completion callback is set in the declaration from which the window is constructed, so
    // it captures this pointer by reference. The pointer is filled right after construction,
    // before prepare() or run() can need it.
    fm::FormWindow* form = nullptr;
    // The header is written only with lines, and a change leaves it as it
    // was read: a month is its driver and department.
    d.complete = [&ctx, &form, lines, request](st::Table& t) {
        if (request == fm::R_CHANGE) {
            form->core().copy().into(t);
            return true;
        }
        // The lines are counted from the table again rather than taken from the shown totals. A
        // new month with none is cancelled, so no empty header is written.
        if (request == fm::R_INSERT && monthTotals(ctx, fm::recordOf<A>(t), false).lines == 0) {
            form->cancel();
            return false;
        }
        return true;
    };
    KeepResponse keep{ctx};
    fm::FormWindow w(ctx, d, parent);
    form = &w;
    if (!w.prepare()) return;
    // A delete needs no fields, totals or embedded list, so it runs before any of them is made.
    if (w.request() == fm::R_DELETE) {
        w.run();
        return;
    }
    // A reference to the table's own buffer, not a copy: the closures below see the driver and
    // department as they are at the time of the call.
    A& h = a.rec;
    // The line buffer starts as the header's lines.
    auto primeLines = [&ctx, &h] {
        // Clearing first drops what an earlier line left in the buffer; the three fields then set
        // are the range of the embedded list.
        auto& b = ctx.table<db::F44B>();
        b.clear();
        b.rec.MT = h.MT;
        b.rec.M = h.M;
        b.rec.TN = h.TN;
    };
    primeLines();
    auto totals = std::make_shared<Totals>();
    // The totals are overwritten in place, so the display fields, which share the same object,
    // pick up the new values. Driver and department can be edited in a new month until its first
    // line: with one line saved they are locked, and deleting it opens them again.
    auto refresh = [&ctx, &h, totals, lines, variant, request] {
        *totals = monthTotals(ctx, h, !variant);
        lines->editable = request == fm::R_INSERT && totals->lines == 0;
    };
    refresh();
    fm::Lookup driver = driverLookup(ctx, h);
    // The list follows the driver typed into a new month.
    auto followDriver = [lines, primeLines] {
        // The buffer is primed before the reopening, as the list takes its range from it. Until
        // the controls are built there is no list, and priming alone is enough.
        primeLines();
        if (!lines->list) return;
        lines->list->view().reopen(true);
        lines->list->redisplay();
    };
    QWidget* driverField = nullptr;
    std::vector<fm::Field> f = {
        fm::tab(QStringLiteral("Kelionės lapai")),
        fm::display<A>(QStringLiteral("Metai, mėnuo:"), [](A& r) { return QStringLiteral("%1 m. %2 mėn.").arg(r.MT).arg(r.M); }),
        fm::lookup(&A::TN, QStringLiteral("Tabelinis numeris:"), driver)
            .chars(5)
            .inGroup(QStringLiteral("driver"))
            .enabledWhen([lines](A&) { return lines->editable; })
            .check([&](A& r) {
                // VAIRUOTOJO_PAV
                if (r.TN == 0) return message(ctx, 1022);
                // This call also loads the employee whose name the next statement copies, so the
                // two must stay together in this order.
                if (!driver.exists(r.TN)) return message(ctx, 2010);
                r.PVT = ctx.table<db::ZM01D>().rec.PVT;
                followDriver();
                return true;
            }),
    };
    if (!variant) {
        f.push_back(fm::column());
        f.push_back(fm::lookup(&A::ST, QStringLiteral("Struktūrinis padalinys:"), refs::listLookup(ctx, 2, refs::PAV_T_E_2))
                        .inGroup(QStringLiteral("driver"))
                        .enabledWhen([lines](A&) { return lines->editable; })
                        .check([&](A& r) {
                            if (w.request() != fm::R_INSERT) return true;
                            // ZINYNO_TIKR, then F44A_DUBLIS.
                            if (r.ST != 0 && refs::PAVADIN2(ctx, 2, r.ST).isEmpty()) message(ctx, 2008);
                            // An unknown department above is told but still accepted; a repeated
                            // driver's month is what refuses the field.
                            if (!driverMonthExists(ctx, r)) return true;
                            message(ctx, 3033);
                            // The driver goes as well as the department, since together they made
                            // the repeat. followDriver then moves the list to driver 0, and load()
                            // shows the emptied fields.
                            r.TN = 0;
                            r.ST = 0;
                            r.PVT.clear();
                            followDriver();
                            w.load();
                            // Back to the driver once the refusal has put
                            // the focus on the department.
                            QMetaObject::invokeMethod(
                                &w, [driverField] { driverField->setFocus(); }, Qt::QueuedConnection);
                            return false;
                        }));
    }
    f.push_back(linesField(ctx, lines, request, variant));
    // Wraps a function of the totals as a display function. It reads the shared totals at each
    // showing, so a refresh needs no new fields.
    auto shown = [totals](auto what) { return [totals, what](A&) { return what(*totals); }; };
    f.push_back(
        fm::display<A>(QStringLiteral("Eilučių skaičius:"), shown([](const Totals& t) { return QString::number(t.lines); }))
            .named(QStringLiteral("YRA_")));
    f.push_back(fm::display<A>(QStringLiteral("Viso rida:"), shown([](const Totals& t) { return blankZero(t.km); }))
                    .named(QStringLiteral("DDT2")));
    f.push_back(fm::column());
    f.push_back(fm::display<A>(QStringLiteral("Viso faktas:"), shown([](const Totals& t) { return t.actual.toString(2); }))
                    .named(QStringLiteral("NK1")));
    // In the variant refresh() leaves the norms out of the sums, so these two totals would stay at
    // 0.00 and are not shown.
    if (!variant) {
        f.push_back(fm::display<A>(QStringLiteral("Viso norma:"), shown([](const Totals& t) { return t.norm.toString(2); }))
                        .named(QStringLiteral("NK2")));
        f.push_back(fm::display<A>(QStringLiteral("Viso užved.:"), shown([](const Totals& t) { return t.starting.toString(2); }))
                        .named(QStringLiteral("NK3")));
    }
    // Creates the controls, the embedded list among them, so lines->list and the driver's control
    // can be used from here on.
    w.build(f);
    driverField = w.control(&A::TN);
    // After each line update the totals and what may still change.
    w.afterEvent = [refresh] { refresh(); };
    // Unlike the handler above, this one also reloads the form, because the change came from the
    // embedded list and the form's fields have to show it.
    lines->after = [refresh, &w] {
        refresh();
        w.load();
    };
    if (lines->list) lines->list->redisplay();
    keep.response = w.run();
}

}  // namespace fleet
