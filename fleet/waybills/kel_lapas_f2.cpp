// "Kelionės lapai": the print flow of a waybill and its issue form.  The
// form edits the window's print job (kind, vehicle, driver, department,
// period, line count, series and number, signatures, layout) and its start
// values; completing it writes the issue and hands the job to the printout.
#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "fleet/lists/pickers.h"
#include "fleet/vehicles/vehicles.h"
#include "fleet/waybills/issue_flow.h"
#include "fleet/waybills/issued_waybills.h"
#include "forms/browse.h"
#include "forms/card_list.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "forms/request.h"
#include "lists/blnk_t.h"
#include "refs/pavad.h"
#include "refs/pavad_t1.h"
#include "report/param_window.h"
#include "report/picture.h"
#include "series/series.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/fleet.h"
#include "tables/fleet_suite.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QToolButton>

namespace fleet {

namespace {

using Z = db::ZIM14_Rec;

// The printed layout chosen last in this program run.
uint8_t& lastLayout() {
    // Starts at 0 with the program and is handed out by reference, so a completed issue can store
    // its choice here for the next form.
    static uint8_t layout = 0;
    return layout;
}

void sayError(const QString& caption, const QString& text) {
    ui::MessageRequest q;
    q.caption = caption;
    q.text = text;
    q.icon = ui::Icon::Exclamation;
    ui::messageSeam().ask(q);
}

// Looks the employee up by number. Number 0, a closed table and an unknown number all give an
// empty name, which driverChoice takes as "no such driver". The lookup overwrites the ZM01D
// buffer.
QString employeeName(st::Context& ctx, int16_t tn) {
    auto& z = ctx.table<db::ZM01D>();
    if (tn == 0 || !z.isOpen()) return QString();
    z.clear();
    z.rec.TN = tn;
    const bool found = z.get(db::ZM01D::TN_KEY);
    // A number not found is an ordinary answer here, so the lookup's error must not stay behind
    // for later code to read.
    ctx.error().clear();
    return found ? z.rec.PVT.str() : QString();
}

// The form's own values beside the job.
struct Issue {
    // Holds references to the context and the job, and the form's callbacks hold a reference to
    // this object, so it has to live as long as the form runs.
    Issue(st::Context& c, WaybillPrintJob& j) : ctx(c), job(j) {}
    st::Context& ctx;
    WaybillPrintJob& job;
    // The fuel figures are kept between refills, so a rebuild for a new waybill number can use
    // them without working them out again.
    FuelLeft left;
    // The signers' codes are not part of the job; they reach the issue through IssueCompletion
    // when the form completes.
    int16_t disp = 0, mech = 0;
    // Both pointers start null: the window is set after its construction, the list when its page
    // is built. refill() tests them for that reason.
    fm::FormWindow* w = nullptr;
    fm::CardList* list = nullptr;
    // On a reprint the kind, series and number stay as issued.
    bool reprint() const { return job.KL_PAIESKA == 1; }
    // Also true for a reprint, as KL_SPAUSDINIMAS sets LAP to 1 for it. Code meant for new blank
    // issues must test reprint() as well.
    bool empty() const { return job.LAP == 1; }

    // The fuel left for the vehicle, then its start values again; never
    // once OK was pressed.
    void refill(bool fuel, bool evenOnOk = false) {
        // While OK is being handled the rows may carry values the user typed, and a rebuild would
        // replace them. A number issued during OK passes evenOnOk, because its rows do not exist
        // yet.
        if (w && w->confirming() && !evenOnOk) return;
        // Needed when the vehicle may have changed; a new waybill number leaves the fuel figures
        // as they are.
        if (fuel) left = fuelLeftAtMonthStart(ctx, job.INV, job.KL_METAI, job.KL_MENUO);
        if (!rebuildStartValues(ctx, job, left)) ui::STANDARDWARNING(ctx, 35, QStringLiteral("kel_duom"));
        // The rows were rebuilt behind the list's back, so its view is reopened and drawn again.
        if (list) {
            list->browse().view().reopen(false);
            list->browse().redisplay();
        }
    }

    // The kind chosen (or accepted again by OK, finalPass).
    void kindChosen(bool finalPass) {
        if (reprint()) return;
        if (empty()) {
            // An empty period becomes the whole month; a period already given is kept. For
            // February 2023 this gives the 1st to the 28th.
            if (job.DT == 0) {
                job.DT = firstDayOf(job.KL_METAI, job.KL_MENUO);
                job.DT2 = lastDayOf(job.KL_METAI, job.KL_MENUO);
            }
            // On OK the vehicle and the line count stay as typed; they are reset when the user
            // switches the kind.
            if (!finalPass) {
                job.INV = 0;
                // Both end days count, so the 1st to the 28th gives 28 lines.
                job.SK = int16_t(job.DT2 - job.DT + 1);
            }
        } else {
            // A filled waybill has no series, number or period of its own in the job, so these are
            // cleared on OK too.
            job.SER.clear();
            job.NR = 0;
            job.DT = job.DT2 = 0;
            if (!finalPass) {
                // Driver and vehicle go back to the driver's month: the driver of the F44A record
                // and his first vehicle in that month.
                job.TN = ctx.table<db::F44A>().rec.TN;
                job.INV = firstVehicleOfDriver(ctx, job.KL_METAI, job.KL_MENUO, job.TN);
            }
        }
        if (!finalPass) refill(true);
    }

    // The series service on the series field: a key (F2, F3, F4) opens the
    // blank series, anything else takes the series typed.  False keeps the
    // focus in the field.
    bool series(int key) {
        if (reprint()) return true;
        series::SeriesCall call;
        call.BLNK_TIP = kWaybillBlankType;
        call.DOKNR = kWaybillDocKind;
        // The filter is set when GLO_TAISRINK is not 0; then a series is offered if TAISRIN_F1
        // answers "1" for it. Otherwise the service gets no filter.
        if (app::mem().GLO_TAISRINK != 0)
            call.allowed = [this](const QString& s) {
                return dlg::TAISRIN_F1(ctx, QStringLiteral("141"), s.trimmed()) == QLatin1String("1");
            };
        // The service is given the first day of the month: a period from 17 March asks for 1
        // March. With no period the job's own month is used, and an invalid date is passed as 0.
        const QDate d = job.DT ? st::dateOfDay(job.DT) : QDate(job.KL_METAI, job.KL_MENUO, 1);
        const int32_t date = d.isValid() ? firstDayOf(d.year(), d.month()) : 0;
        // The service works on text copies, in which number 0 is empty. Afterwards they go back to
        // the job, where text that is no number turns into 0 again.
        QString ser = job.SER, dn = job.NR ? QString::number(job.NR) : QString();
        const series::Outcome o = lists::SER_E(ctx, call, key, date, ser, dn, 0, w);
        job.SER = ser.left(9);
        job.NR = dn.trimmed().toInt();
        // A new number is a new waybill: its start values are made for it,
        // also when the series was typed rather than picked.
        if (o == series::Outcome::Issued || o == series::Outcome::Released) refill(false, true);
        // Unchanged is accepted without a refill, since the start values already belong to that
        // number. Any other outcome counts as refused.
        return o == series::Outcome::Issued || o == series::Outcome::Released || o == series::Outcome::Unchanged;
    }
};

// The vehicle's code with its name and pick list. A code exists when AUT_PV finds a name for it.
fm::Lookup vehicleChoice(Issue& s) {
    st::Context& ctx = s.ctx;
    fm::Lookup l;
    l.exists = [&ctx](int inv) { return !AUT_PV(ctx, inv).isEmpty(); };
    l.pick = [&ctx](int* inv, QWidget* p) {
        auto& a = ctx.table<db::AUT>();
        // The buffer carries the code both ways: the current one goes in before aut_t1 opens and
        // the chosen one comes out of it.
        a.clear();
        a.rec.INV = *inv;
        // A cancelled list or a choice without a code returns false and leaves the caller's code
        // as it was.
        if (fm::callWith(ctx, fm::R_SELECT, [&] { aut_t1(ctx, p); }) != fm::RS_COMPLETED || a.rec.INV == 0) return false;
        *inv = a.rec.INV;
        return true;
    };
    l.name = [&ctx](int inv) { return AUT_PV(ctx, inv); };
    return l;
}

// Works like vehicleChoice on the employee table, but takes the whole Issue, because a driver
// picked from the list also sets the job's department. A number typed by hand does not pass
// through pick.
fm::Lookup driverChoice(Issue& s) {
    st::Context& ctx = s.ctx;
    fm::Lookup l;
    l.exists = [&ctx](int tn) { return !employeeName(ctx, int16_t(tn)).isEmpty(); };
    l.pick = [&s](int* tn, QWidget* p) {
        auto& z = s.ctx.table<db::ZM01D>();
        z.clear();
        z.rec.TN = int16_t(*tn);
        if (fm::callWith(s.ctx, fm::R_SELECT, [&] { zm01d_t(s.ctx, p); }) != fm::RS_COMPLETED || z.rec.TN == 0) return false;
        *tn = z.rec.TN;
        // The driver's department comes with him.
        s.job.ST = z.rec.ST;
        return true;
    };
    l.name = [&ctx](int tn) { return employeeName(ctx, int16_t(tn)); };
    return l;
}

// The start values: one row per waybill, the odometer and the fuel in the
// tanks edited through the row form.
fm::CardList* startValuesList(Issue& s, QWidget* page) {
    using K = db::KEL_DUOM_Rec;
    fm::BrowseDecl d;
    fm::editingButtons(d);
    fm::ViewDecl& v = d.view;
    v.table = &db::KEL_DUOM::decl();
    v.tableName = QStringLiteral("kel_duom");
    v.lines = 5;
    v.columns = {
        fm::col<K>(QStringLiteral("Kel. lapas"), 230, false,
                   [](const K& r) {
                       // The key begins with eight characters of vehicle number, written by
                       // kel_duom_f. They are skipped, so the cell shows the waybill text and then
                       // the KM value.
                       return r.RAKTAS.str().mid(8, 16) + QLatin1Char(' ') +
                              rpt::format(QStringLiteral("@n_4b"), rpt::val(r.KM.value()));
                   }),
        fm::col(&K::SPIDOM, QStringLiteral("Spidom."), 90, QStringLiteral("@n_8b"), true),
        fm::col(&K::KURAS_S, QStringLiteral("(S)"), 110, QStringLiteral("@n-_13.3b"), true),
        fm::col(&K::KURAS_D, QStringLiteral("(D)"), 110, QStringLiteral("@n-_13.3b"), true),
    };
    v.groups = {{QStringLiteral("Kuro likutis bake"), 2, 3}};
    fm::SortDecl byKey;
    byKey.key = db::KEL_DUOM::RAKT_KEY;
    v.sorts = {byKey};
    // The row form reads the job when a row is edited, so a new row gets the vehicle chosen by
    // then and not the one the list was built with.
    WaybillPrintJob* job = &s.job;
    v.update = [job](st::Context& c) { kel_duom_f(c, *job); };
    auto& t = startValues(s.ctx, s.job);
    t.clear();
    // The page is the list's Qt parent and deletes it; the raw pointer kept in Issue does not own
    // it.
    auto* l = new fm::CardList(s.ctx, d, fm::fieldIndex(db::KEL_DUOM::decl(), &K::RAKTAS), 0, false, page);
    l->setObjectName(QStringLiteral("KEL_DUOM_list"));
    l->browse().redisplay();
    return l;
}

// A signer's code of list 33, "Dispečeris:" or "Mechanikas:".  The name
// beside it is blank until the code is taken in this form; then it is the
// code's name, or for code 0 the signer's own word, which the waybill
// prints in its place.
fm::Field signatureCode(st::Context& ctx, const QString& word, int16_t* code, bool& taken) {
    fm::Lookup l = refs::listLookup(ctx, 33, refs::PAV_T_E_33);
    // The list's own name function is copied into the capture before it is replaced, or the new
    // one would call itself. taken is held by reference and must live while the form runs.
    l.name = [name = l.name, word, &taken](int c) { return !taken ? QString() : c != 0 ? name(c) : word; };
    // The flag is set after the number is accepted, so a refused code leaves the name blank. Code
    // 0 counts as taken and shows the word.
    return fm::codeValue(
        word + QLatin1Char(':'), fm::shownNumber(code),
        [set = fm::takenNumber(code, 0, 32767), &taken](const QString& t) { return set(t) && (taken = true); }, std::move(l));
}

// A choice of two radio buttons bound to a byte of the job.
QWidget* kindControl(Issue& s, QWidget* page, QButtonGroup** group) {
    auto* box = new QWidget(page);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* filled = new QRadioButton(QStringLiteral(" Užpildytas"), box);
    filled->setObjectName(QStringLiteral("LAP_0"));
    auto* empty = new QRadioButton(QStringLiteral(" Tuščias (šablonas)"), box);
    empty->setObjectName(QStringLiteral("LAP_1"));
    row->addWidget(filled);
    row->addWidget(empty);
    row->addStretch(1);
    *group = new QButtonGroup(box);
    (*group)->addButton(filled, 0);
    (*group)->addButton(empty, 1);
    // idClicked answers the user's clicks and not setChecked(), so showing the job's kind on load
    // does not reset the vehicle and start values.
    QObject::connect(*group, &QButtonGroup::idClicked, box, [&s](int id) {
        // A click on the kind already chosen must do nothing, since kindChosen(false) would throw
        // away the vehicle and line count.
        if (s.reprint() || id == s.job.LAP) return;
        s.w->pick([&s, id] {
            s.job.LAP = uint8_t(id);
            s.kindChosen(false);
            return true;
        });
    });
    return box;
}

// The vehicle of the issue: a new one fills the lines again; a blank
// issue needs one.
fm::Field vehicleField(Issue& s) {
    fm::Field vehicle = fm::codeValue(
        QStringLiteral("Automobilis:"), fm::shownNumber(&s.job.INV),
        [&s](const QString& t) {
            // The old code is kept for comparison: accepting the same vehicle again must not
            // rebuild the rows and lose the values typed in them.
            const int32_t before = s.job.INV;
            // At most eight digits, which is also the room the vehicle has at the start of a
            // start-values key.
            if (!fm::takenNumber(&s.job.INV, 0, 99999999)(t)) return false;
            if (s.job.INV != before) s.refill(true);
            return true;
        },
        vehicleChoice(s));
    vehicle.name = QStringLiteral("INV");
    vehicle.chars = 8;
    vehicle.check = [&s](st::Table&) {
        // A filled issue may go without a vehicle; a blank one, and so a reprint, may not.
        if (s.job.INV != 0 || !s.empty()) return true;
        sayError(QStringLiteral("Klaida"), QStringLiteral("Automobilį pasirinkti būtina"));
        return false;
    };
    return vehicle;
}

// The driver, typed only for a blank issue, and needed.
fm::Field driverField(Issue& s, const std::function<bool(st::Table&)>& templateOnly) {
    fm::Field driver = fm::codeValue(QStringLiteral("Vairuotojas:"), fm::shownNumber(&s.job.TN),
                                     fm::takenNumber(&s.job.TN, 0, 32767), driverChoice(s));
    driver.name = QStringLiteral("TN");
    driver.enabled = templateOnly;
    // The typing rule lets 0 through, so this check is what refuses a missing driver. It holds for
    // both kinds, although the field is open for one.
    driver.check = [&s](st::Table&) {
        if (s.job.TN != 0) return true;
        sayError(QString(), QStringLiteral("Vairuotoją įvesti būtina"));
        return false;
    };
    return driver;
}

// The first day of a blank issue, needed.
fm::Field fromField(Issue& s, const std::function<bool(st::Table&)>& templateOnly) {
    fm::Field from = fm::dateValue(QStringLiteral("Laikotarpis: nuo"), &s.job.DT).named(QStringLiteral("DT"));
    from.enabled = templateOnly;
    from.check = [&s](st::Table&) {
        // An empty first day is accepted for a filled waybill, where kindChosen() clears the
        // period itself.
        if (s.job.DT != 0 || !s.empty()) return true;
        sayError(QStringLiteral("Klaida"), QStringLiteral("Datą įvesti būtina"));
        return false;
    };
    return from;
}

// "...": the blank series of a blank issue, its lines filled again.
fm::Field seriesPick(Issue& s) {
    fm::Field seriesButton = fm::control(
        QString(),
        [&s](QWidget* page) {
            auto* b = new QToolButton(page);
            b->setObjectName(QStringLiteral("SER_pick"));
            b->setText(QStringLiteral("..."));
            b->setToolTip(QStringLiteral("Dokumentų serijos"));
            QObject::connect(b, &QToolButton::clicked, b, [&s] {
                if (s.reprint()) return;
                s.w->pick([&s] {
                    // Passing F2 opens the list of series instead of taking the text typed. If the
                    // service refuses, the rows stay as they are.
                    if (!s.series(Qt::Key_F2)) return false;
                    // Rebuilds the rows for an unchanged number as well, which series() itself
                    // does not do. The fuel figures are reused.
                    s.refill(false);
                    return true;
                });
            });
            return b;
        },
        [] {}, [] { return true; });
    seriesButton.history = false;
    // empty() alone would open the button on a reprint, whose number is already issued.
    seriesButton.enabled = [&s](st::Table&) { return s.empty() && !s.reprint(); };
    return seriesButton;
}

}  // namespace

void kel_duom_f(st::Context& ctx, const WaybillPrintJob& job, QWidget* parent) {
    using K = db::KEL_DUOM_Rec;
    // The row is edited in the job's own start-values table, the one the caller's list shows.
    auto& t = startValues(ctx, job);
    fm::FormDecl d;
    d.table = &db::KEL_DUOM::decl();
    d.tableName = QStringLiteral("kel_duom");
    d.title = QStringLiteral("Kelionės lapo pradiniai duomenys");
    d.deleteBeforeOpen = true;
    d.keyNames = {{db::KEL_DUOM::RAKT_KEY, QStringLiteral("KEL:rakt_key")}};
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("kel_duom_f"));
    if (!w.prepare()) return;
    // Decides whether the key may be typed; on a change or delete the row keeps the key it has.
    const bool inserting = w.request() == fm::R_INSERT;
    // A new row is keyed by the job's vehicle and the waybill text typed.
    QString text = t.rec.RAKTAS.str().mid(8);
    fm::Field waybill = fm::value(
                            QStringLiteral("Kel. lapas:"), [&text] { return text; },
                            [&](const QString& typed) {
                                text = typed.trimmed().left(22);
                                // The key is the vehicle in eight characters followed by the text.
                                // The text is cut to 22, so the longest key is 8 + 22 = 30
                                // characters.
                                t.rec.RAKTAS = (rpt::format(QStringLiteral("@n_8"), rpt::val(job.INV)) + text).left(30);
                                return true;
                            })
                            .named(QStringLiteral("RAKTAS"))
                            .width(22);
    waybill.enabled = [inserting](st::Table&) { return inserting; };
    waybill.history = false;
    w.build({
        fm::tab(QStringLiteral("Pradiniai duomenys")),
        waybill,
        fm::number(&K::SPIDOM, QStringLiteral("Spidom.:"), QStringLiteral("@n_8b")).chars(8),
        fm::number(&K::KURAS_S, QStringLiteral("Kuro likutis bake (S):"), QStringLiteral("@n-_13.3b")).chars(13),
        fm::number(&K::KURAS_D, QStringLiteral("Kuro likutis bake (D):"), QStringLiteral("@n-_13.3b")).chars(13),
    });
    w.okButton()->setText(QStringLiteral("Tęsti"));
    w.cancelButton()->setText(QStringLiteral("Atšaukti"));
    w.load();
    w.run();
}

// Prepares the start values, runs the form over the job and writes the issue on OK. Printing is
// left to KL_SPAUSDINIMAS, which acts on the response returned here.
int kel_lapas_f2(st::Context& ctx, WaybillPrintJob& job, QWidget* parent) {
    auto& z = ctx.table<db::ZIM14>();
    // Held in a vector so the tables stay in use until the function returns, by whichever way. The
    // lookups, the rebuild and the completion rely on them.
    std::vector<std::unique_ptr<ui::TableUse>> uses;
    for (st::Table* t : {static_cast<st::Table*>(&ctx.table<db::AUT>()), static_cast<st::Table*>(&ctx.table<db::BLNK>()),
                         static_cast<st::Table*>(&ctx.table<db::BLNKA>()), static_cast<st::Table*>(&ctx.table<db::F44A>()),
                         static_cast<st::Table*>(&ctx.table<db::F44B>()), static_cast<st::Table*>(&ctx.table<db::MEDDOK>()),
                         static_cast<st::Table*>(&ctx.table<db::MEDKOR>()), static_cast<st::Table*>(&z),
                         static_cast<st::Table*>(&ctx.table<db::ZM01D>()), static_cast<st::Table*>(&ctx.table<db::KLAPAI>()),
                         static_cast<st::Table*>(&ctx.table<db::SPIDOM>())})
        uses.push_back(std::make_unique<ui::TableUse>(*t, 1));
    uses.push_back(std::make_unique<ui::TableUse>(ctx.table<db::PAVAD>(), 0));
    fm::FormDecl d = rpt::parameterForm(ctx, QStringLiteral("Kelionės lapai"));

    Issue s(ctx, job);
    // Both end days count: the 5th to the 11th gives 7 lines. For a new job, with both dates 0,
    // the result is 1.
    job.SK = int16_t(job.DT2 - job.DT + 1);
    job.KEL_LAP_POZ = lastLayout();
    s.left = fuelLeftAtMonthStart(ctx, job.INV, job.KL_METAI, job.KL_MENUO);
    // The list needs these rows, so without them the form does not open, and the caller gets a
    // cancelled response as if the user had given up.
    if (!rebuildStartValues(ctx, job, s.left)) {
        ui::STANDARDWARNING(ctx, 35, QStringLiteral("kel_duom"));
        fm::GLOBALREQUEST(ctx) = 0;
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
        return fm::RS_CANCELLED;
    }
    // Taken after the rebuild has made the table, and released on return, before KL_SPAUSDINIMAS
    // closes and removes it.
    ui::TableUse useStart(startValues(ctx, job), 1);

    // Runs when the form is completed. The driver's name is looked up at this point, so it belongs
    // to the driver finally chosen.
    d.complete = [&s](st::Table&) {
        IssueCompletion c;
        c.driverName = employeeName(s.ctx, s.job.TN);
        c.dispatcher = s.disp;
        c.mechanic = s.mech;
        // Nothing prints unless the issue is written whole.
        if (!completeIssue(s.ctx, s.job, c)) {
            ui::STANDARDWARNING(s.ctx, 14);
            return false;
        }
        // The layout is remembered after the issue has been written; a cancelled or failed form
        // leaves the earlier choice in place.
        writeWaybillIni(s.ctx, kIniLayout, s.job.KEL_LAP_POZ);
        lastLayout() = s.job.KEL_LAP_POZ;
        return true;
    };
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("kel_lapas_f2"));
    // The field callbacks reach the window through s.w, so it is set before the fields are built.
    s.w = &w;
    if (!w.prepare()) return fm::GLOBALRESPONSE(ctx);

    // Follows the kind as it stands when asked, so the driver, period and line count open and
    // close as the user switches. A reprint counts as blank here.
    auto templateOnly = [&s](st::Table&) { return s.empty(); };
    QButtonGroup* kinds = nullptr;
    fm::Field kind = fm::control(
        QStringLiteral("Kelionės lapas:"), [&s, &kinds](QWidget* page) { return kindControl(s, page, &kinds); },
        [&s, &kinds] {
            // The buttons exist once the page is built, so the group pointer is tested before the
            // job's kind is shown.
            if (kinds && kinds->button(s.job.LAP)) kinds->button(s.job.LAP)->setChecked(true);
        },
        [&s] {
            // OK applies the kind once more with finalPass, which clears or completes the period
            // but keeps what the user typed elsewhere.
            s.kindChosen(true);
            return true;
        });
    kind.name = QStringLiteral("LAP");
    kind.history = false;
    kind.enabled = [&s](st::Table&) { return !s.reprint(); };

    fm::Field vehicle = vehicleField(s);
    fm::Field driver = driverField(s, templateOnly);

    fm::Field unit = fm::codeValue(QStringLiteral("Padalinys:"), fm::shownNumber(&job.ST), fm::takenNumber(&job.ST, 0, 32767),
                                   refs::listLookup(ctx, 2, refs::PAV_T_E_2));
    unit.name = QStringLiteral("ST");

    fm::Field from = fromField(s, templateOnly);
    fm::Field to = fm::dateValue(QStringLiteral("iki"), &job.DT2).named(QStringLiteral("DT2"));
    to.enabled = templateOnly;
    fm::Field lines = fm::numberValue(QStringLiteral("Eil. skaičius:"), &job.SK, 0, 32767).named(QStringLiteral("SK")).width(4);
    lines.enabled = templateOnly;

    // The handle gives access to the series widget after the build, for the shortcuts further
    // down.
    fm::Handle<> seriesField;
    fm::Field series = fm::value(
                           QStringLiteral("Kel. lapo serija:"), [&s] { return s.job.SER; },
                           [&s](const QString& t) {
                               s.job.SER = t.trimmed().left(9);
                               return true;
                           })
                           .named(QStringLiteral("SER"))
                           .as(seriesField)
                           .width(9);
    // Key 0 stands for leaving or accepting the field: the typed series is taken and may be given
    // a number there and then.
    series.check = [&s](st::Table&) { return s.series(0); };
    fm::Field seriesButton = seriesPick(s);
    // Display only; the number comes from the series service or, on a reprint, from the caller's
    // job.
    fm::Field number =
        fm::display<Z>(QStringLiteral("Nr.:"), [&s](Z&) { return s.job.NR ? QString::number(s.job.NR) : QString(); });
    number.name = QStringLiteral("NR");

    // Building the page also sets s.list, and from then on refill() redraws the list.
    fm::Field list = fm::control(
        QString(), [&s](QWidget* page) -> QWidget* { return s.list = startValuesList(s, page); }, [] {}, [] { return true; });
    list.history = false;
    list.acrossTab();

    // Both flags start false in every form, so neither signer's name shows before its code is
    // taken.
    bool dispatcherTaken = false, mechanicTaken = false;
    fm::Field dispatcher = signatureCode(ctx, QStringLiteral("Dispečeris"), &s.disp, dispatcherTaken);
    dispatcher.name = QStringLiteral("DISP_PAR");
    fm::Field mechanic = signatureCode(ctx, QStringLiteral("Mechanikas"), &s.mech, mechanicTaken);
    mechanic.name = QStringLiteral("MECH_PAR");
    QCheckBox* layout = nullptr;
    fm::Field newLayout = fm::control(
        QString(),
        [&layout, &s](QWidget* page) {
            layout = new QCheckBox(QStringLiteral("Nauja kelionės lapo forma"), page);
            layout->setObjectName(QStringLiteral("KEL_LAP_POZ"));
            // Taken when ticked: OK accepts only the tab shown.
            QObject::connect(layout, &QCheckBox::toggled, layout, [&s](bool on) { s.job.KEL_LAP_POZ = on ? 1 : 0; });
            return layout;
        },
        [&layout, &s] { layout->setChecked(s.job.KEL_LAP_POZ == 1); },
        [&layout, &s] {
            s.job.KEL_LAP_POZ = layout->isChecked() ? 1 : 0;
            return true;
        });
    newLayout.history = false;

    w.build({
        fm::tab(QStringLiteral("Kelionės lapas")),
        kind,
        vehicle,
        driver,
        unit,
        fm::column(),
        from,
        to,
        lines,
        series,
        seriesButton,
        number,
        list,
        fm::tab(QStringLiteral("Papildoma informacija")),
        dispatcher,
        mechanic,
        newLayout,
    });
    // F2, F3 and F4 in the series field open the blank series (F3 on the
    // spoiled blanks).
    for (int key : {int(Qt::Key_F2), int(Qt::Key_F3), int(Qt::Key_F4)}) {
        // The shortcuts belong to the series widget and work while it has the focus, so the same
        // keys stay free for other fields.
        auto* sc = new QShortcut(QKeySequence(key), seriesField, nullptr, nullptr, Qt::WidgetShortcut);
        QObject::connect(sc, &QShortcut::activated, &w, [&s, key] {
            // The keys do not depend on the button being enabled, so the reprint is tested here
            // again.
            if (s.reprint()) return;
            s.w->pick([&s, key] {
                s.series(key);
                return true;
            });
        });
    }
    w.okButton()->setText(QStringLiteral("Tęsti"));
    w.cancelButton()->setText(QStringLiteral("Atšaukti"));
    w.load();
    return w.run();
}

void KL_SPAUSDINIMAS(st::Context& ctx, QWidget* parent) {
    WaybillPrintJob& job = printJob(ctx);
    // A reprint keeps the values its caller filled in and uses the blank kind. For a new issue
    // they are cleared, since the job lives in the context and may still hold an earlier waybill.
    if (job.KL_PAIESKA == 1) {
        job.LAP = 1;
    } else {
        job.INV = 0;
        job.LAP = 0;
        job.DT = job.DT2 = 0;
        job.SER.clear();
        job.NR = 0;
    }
    // The series service holds no number for the new form.
    series::memoryOf(ctx) = series::SeriesMemory();
    sweepStartValues(ctx);
    // The name is set before the form starts, because the form, the row form and the clean-up
    // below all reach the table through the job.
    job.startValues = newStartValuesName();
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    // The response is kept in a local, as the printout and the clean-up use the same context; it
    // is put back at the end for the caller.
    const int response = kel_lapas_f2(ctx, job, parent);
    if (response == fm::RS_COMPLETED) printWaybill(ctx, job);
    // The job's start values end with it.
    auto& t = startValues(ctx, job);
    // The table is closed before it is removed. This runs after a cancel too, so no start values
    // stay behind.
    if (t.isOpen()) t.close();
    t.remove();
    // A cancelled or failed form may leave nothing to remove, and the error from that must not
    // reach the caller.
    ctx.error().clear();
    fm::GLOBALRESPONSE(ctx) = response;
}

}  // namespace fleet
