// The waybill line form f44bf "Kelionės lapas": one line of a driver's
// month, the waybill and the vehicle's run, the fuel with its norms and
// card, the expense item and account, the route, and on its second tab the
// pricing and hours of the work with the line's pay lines.  A vessel's line
// has no mileage.
#include "dialogs/mem.h"
#include "fleet/core/helpers.h"
#include "fleet/core/process.h"
#include "fleet/fuel/mko_que.h"
#include "fleet/lists/pickers.h"
#include "fleet/vehicles/fuel_norms.h"
#include "fleet/vehicles/norm_type.h"
#include "fleet/waybills/line_parts.h"
#include "fleet/waybills/waybill_numbers.h"
#include "fleet/waybills/waybill_state.h"
#include "fleet/waybills/waybills.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "lists/lists_core.h"
#include "refs/pavad.h"
#include "refs/pavad_t1.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/fleet.h"
#include "tables/payroll.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fleet {

namespace {

using A = db::F44A_Rec;
using B = db::F44B_Rec;

// Zero becomes an empty string, so an amount not filled in shows as a blank entry instead of a row
// of zeros.
QString decimalText(const st::Decimal& d, int places) { return d.isZero() ? QString() : d.toString(places); }

// The vehicle's defaults: its expense item and account, its over-norm item
// and account, and its card of the line's fuel kind.
void vehicleDefaults(st::Context& ctx, B& b, LineValues& v) {
    // The lookup leaves the vehicle in the shared AUT buffer and the reference below reads that
    // buffer, so this call has to come first.
    vehicleOf(ctx, b.INV);
    const db::AUT_Rec& a = ctx.table<db::AUT>().rec;
    b.STR1 = a.K_STR;
    b.SSAK1 = a.K_SSAD;
    b.VIR_STR = a.VIR_STR;
    b.VIR_SSAD = a.VIR_SSAD;
    // Kind "D" takes the KMD_ card; any other value, a blank one included, takes the KMS_ card.
    // KURO_TIPAS must therefore be set before this function is called.
    const bool gas = b.KURO_TIPAS.str() == QLatin1String("D");
    b.KURO_NN = gas ? a.KMD_NN : a.KMS_NN;
    b.SSAD1 = gas ? a.KMD_SSAD : a.KMS_SSAD;
    b.OK1 = gas ? a.KMD_MA : a.KMS_MA;
    // Remembered so that the check of the vehicle number reloads the defaults only when the number
    // changes; accepting the same number again leaves an item, account or card changed by hand as
    // it is.
    v.vehicle = b.INV;
}

// The driver's first line of the month in the department: the lowest
// vehicle number, day and line number.
bool firstLine(st::Context& ctx, const B& like, B* out) {
    // A second table on the same lines is searched here, so the record being filled in the F44B
    // buffer is not disturbed.
    auto& l = ctx.table<db::F44BA>();
    l.clear();
    l.rec.MT = like.MT;
    l.rec.M = like.M;
    l.rec.TN = like.TN;
    l.rec.ST = like.ST;
    l.setFrom(db::F44BA::INV_KEY);
    // When the driver has no line in this month and department, the read lands on the next line in
    // key order, which belongs to someone else. All four fields are compared to catch that.
    const bool found = l.next() && l.rec.MT == like.MT && l.rec.M == like.M && l.rec.TN == like.TN && l.rec.ST == like.ST;
    if (found) *out = l.rec;
    // Finding nothing is a normal outcome for the month's first line, so the error left by the
    // read is cleared before other code can take it for a failure.
    ctx.error().clear();
    return found;
}

// The consumption norm is computed for both fuel kinds, the start norm only for kind "D". For the
// other kind it is set to zero, not left alone, so that a value from before a change of kind
// disappears and shape() hides the entry.
void computeNorms(st::Context& ctx, const B& b, LineValues& v) {
    v.K_NORMA = KURO_SANAUDOS(ctx, b);
    v.P_NORMA = b.KURO_TIPAS.str() == QLatin1String("D")
                    ? KURO_NORMA_KM(ctx, b.INV, b.RS, lineDate(b), b.KURO_TIPAS.str(), b.KNT.str())
                    : st::Decimal(0, 3);
}

// The form's values of a stored line: its norms, its fuel as shown in
// "Faktas", the vehicle whose defaults it holds.
void lineValues(st::Context& ctx, const B& b, LineValues& v) {
    // Unlike vehicleDefaults, this writes nothing to the record: a stored line keeps its own item,
    // account and card, and only the vehicle number is noted, so the first check of an unchanged
    // number does not replace them.
    computeNorms(ctx, b, v);
    readActualFuel(b, v);
    v.vehicle = b.INV;
}

// On success the account's row stays in the SP buffer; accountName and accountCheck read it from
// there straight after the call.
bool accountExists(st::Context& ctx, const QString& account) {
    auto& sp = ctx.table<db::SP>();
    // With the table closed each account counts as missing, so the name beside the field is blank
    // and no read is tried.
    if (!sp.isOpen()) return false;
    sp.clear();
    sp.rec.SSAD = account;
    const bool found = sp.get(db::SP::SSAD_KEY);
    ctx.error().clear();
    return found;
}

QString accountName(st::Context& ctx, const QString& account) {
    // The condition is evaluated first, so by the time the name is taken from the buffer
    // accountExists has already placed the right row there. A blank account is not searched for at
    // all.
    return account.trimmed().isEmpty() || !accountExists(ctx, account) ? QString() : ctx.table<db::SP>().rec.SPAV.str();
}

QString paymentName(st::Context& ctx, int code) {
    auto& d = ctx.table<db::DRKM>();
    d.clear();
    d.rec.DRK = int16_t(code);
    // Code 0, a closed table and an unknown code all give an empty name. Callers use that as the
    // test of existence, so a row whose name is blank is treated as an unknown code too.
    const QString name = code && d.isOpen() && d.get(db::DRKM::DRK_KEY) ? d.rec.DAP.str() : QString();
    ctx.error().clear();
    return name;
}

// The pay lines of the line: the driver's month's pay lines of the line's
// day and number, of the document kind shown.
QWidget* payLines(st::Context& ctx, QWidget* page) {
    using S = db::SUMDRK_Rec;
    // The column's lambda runs long after this function has returned, so it captures a copy of
    // this pointer and no local by reference.
    st::Context* c = &ctx;
    fm::BrowseDecl d;
    d.title = QStringLiteral("Apmokėjimas");
    d.updateButtons = false;
    d.popup = QString();
    d.popupActions = {};
    fm::ViewDecl& v = d.view;
    v.table = &db::SUMDRK::decl();
    v.tableName = QStringLiteral("SUMDRK");
    v.lines = 4;
    v.columns = {
        fm::col<S>(QStringLiteral("Apmokėjimo rūšis"), 260, false, [c](const S& s) { return paymentName(*c, s.DRK); }),
        fm::col(&S::S, QStringLiteral("Suma"), 90, QStringLiteral("@n-_10.2B"), true),
    };
    fm::SortDecl s;
    s.key = db::SUMDRK::TN_KEY;
    // The first six parts of the key are held fixed at the values put in the SUMDRK buffer below,
    // which limits the list to this line's rows. All six must be filled, and in the buffer before
    // the list is built.
    s.range = 6;  // kind, year, month, day, number, driver
    v.sorts = {s};
    const B& b = ctx.table<db::F44B>().rec;
    auto& t = ctx.table<db::SUMDRK>();
    t.clear();
    // The kind comes from the shared waybill state, and the driver, below, from the month's F44A
    // record; the date and number come from the line itself.
    t.rec.DF = waybillState().DOK_RUSIS;
    t.rec.MT = b.MT;
    t.rec.M = b.M;
    t.rec.D = b.D;
    t.rec.NR = b.NR;
    t.rec.TN = ctx.table<db::F44A>().rec.TN;
    // The list is a window of the same framework and shares the global request and response with
    // the form. The request is zeroed so that the list does not start under the form's insert or
    // change, and both are put back once it is built.
    const int rq = fm::GLOBALREQUEST(ctx), rs = fm::GLOBALRESPONSE(ctx);
    fm::GLOBALREQUEST(ctx) = 0;
    auto* holder = new QWidget(page);
    auto* list = new fm::BrowseWindow(ctx, d, holder);
    fm::GLOBALREQUEST(ctx) = rq;
    fm::GLOBALRESPONSE(ctx) = rs;
    // This makes the list an ordinary child widget within the tab page instead of a window of its
    // own; its close button has no purpose there and is hidden.
    list->setWindowFlags(Qt::Widget);
    list->closeButton()->hide();
    list->setObjectName(QStringLiteral("payLines"));
    auto* l = new QVBoxLayout(holder);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(list);
    list->redisplay();
    return holder;
}

// The waybill line form: the declaration of its fields, a new line's
// defaults, the norms computed as the fuel is entered and the shape of a
// vessel's line.
class LineForm {
public:
    // b_ refers to the table's own record buffer, so whatever a lookup or check writes to it is
    // what the form saves; w_.load() is needed to bring such changes to the controls.
    LineForm(st::Context& ctx, fm::FormWindow& w, std::shared_ptr<LineValues> v)
        : ctx_(ctx), w_(w), b_(fm::recordOf<B>(w.table())), v_(std::move(v)) {}

    // The declaration's own rules: a new line's defaults, the completion,
    // the blank registered and the delete with the postings.
    static fm::FormDecl declaration(st::Context& ctx, std::shared_ptr<LineValues> v, const QString& normType, int request);
    // A new line's defaults: a copy, or the driver's first line of the
    // month in the department, with the vehicle's defaults.
    static void defaults(st::Context& ctx, B& b, LineValues& v, const QString& normType);
    std::vector<fm::Field> fields();
    // After the build: the norms as the fuel is entered, the vessel's shape
    // after every event.
    void open();

private:
    // Within the final pass of "Tęsti" the fuel and the defaults stay.
    bool finalPass() const { return w_.confirming() && !v_->computing; }
    bool vessel(const B& r) const;
    fm::Lookup issuedLookup();
    fm::Lookup accountLookup();
    fm::Lookup paymentLookup();
    fm::Field fuelCard();
    void pickFuelCard();
    fm::Field compute();
    fm::Field actualFuel();
    bool accountCheck(B& r);
    bool paymentCheck(B& r);
    // The norms again as the fuel is entered.
    void norms();
    void shape();

    st::Context& ctx_;
    fm::FormWindow& w_;
    B& b_;
    // Shared with the callbacks of the declaration, which are made before this object exists. It
    // holds what the form shows or tracks outside the record: the norms, the entered fuel, the
    // vehicle of the defaults and the computing flag.
    std::shared_ptr<LineValues> v_;
    // Both handles are bound to widgets through the field list, so they can be used only after the
    // window has been built from fields().
    fm::Handle<QLineEdit> fakEdit_;
    fm::Handle<QLabel> startNorm_;
};

// Static because the window is constructed from the declaration and LineForm needs the window. The
// callbacks therefore capture the context and the shared values, not this.
fm::FormDecl LineForm::declaration(st::Context& ctx, std::shared_ptr<LineValues> v, const QString& normType, int request) {
    fm::FormDecl d;
    d.table = &db::F44B::decl();
    d.tableName = QStringLiteral("F44B");
    d.title = QStringLiteral("Kelionės lapas");
    d.deleteBeforeOpen = true;
    d.confirm = fm::Confirm::Cancel23;
    d.prime = [&ctx, v, normType](st::Table& x) { defaults(ctx, fm::recordOf<B>(x), *v, normType); };
    d.complete = [v, request](st::Table& x) {
        B& b = fm::recordOf<B>(x);
        // The document's VID is set on insert only, so changing a stored line keeps the one it
        // has. For a copied line this replaces the VID brought over with the rest of the record.
        if (request == fm::R_INSERT) b.VID = app::mem().GLO_VID;
        // The flag is set only while "Skaičiuoti" runs its pass, so the message appears once the
        // pass has got as far as the completion, and never after a plain "Tęsti". The single
        // button leaves no answer to examine.
        if (v->computing) {
            ui::MessageRequest m;
            m.caption = QStringLiteral("Pranešimas");
            m.text = QStringLiteral("Atliktas skaičiavimas.");
            m.labels = {QStringLiteral("Tęsti")};
            m.defaultButton = 1;
            ui::messageSeam().ask(m);
            v->computing = false;
        }
        return true;
    };
    d.side = [&ctx](st::Table& x) { return registerBlankSide(ctx, x); };
    d.deleteRun = [&ctx](st::Table& x) { return deleteLineWithPostings(ctx, x); };
    // The norms and the shown fuel live outside the record, so after a reread they have to be
    // derived again or they would still describe the old contents.
    d.reread = [&ctx, v](st::Table& x) { lineValues(ctx, fm::recordOf<B>(x), *v); };
    return d;
}

void LineForm::defaults(st::Context& ctx, B& b, LineValues& v, const QString& normType) {
    // A copy takes the whole kept record and skips the vehicle's defaults, so an account or card
    // chosen by hand on the original is carried over. The shared values are filled later, in
    // f44bf, by lineValues.
    if (copyRequested()) {
        b = fleetState().F44B;
        return;
    }
    // The month's record supplies the driver and department. The year and month are not set here
    // although firstLine matches on them, so they must already be in the new record.
    const A& a = ctx.table<db::F44A>().rec;
    b.DIP = QStringLiteral("2");
    b.D = uint8_t(QDate::currentDate().day());
    b.RS = 1;
    // One letter of the norm type is stored: "V" is shown as summer and "Ž" as winter.
    b.KNT = normType.left(1);
    b.KURO_TIPAS = QStringLiteral("S");
    b.KURAS = st::Decimal(0, 3);
    b.KURAS_D = st::Decimal(0, 3);
    b.TN = a.TN;
    b.ST = a.ST;
    // A new line starts as the driver's first line of the month in the
    // department, every field of it.
    B first;
    // This replaces the values set above as well. If today is the 17th and the driver's first line
    // is of day 3, the new line starts with day 3; the 17th stays only when there is no such line.
    if (firstLine(ctx, b, &first)) b = first;
    // This comes last because it depends on the vehicle number and the fuel kind, and both may
    // just have been taken from the first line.
    vehicleDefaults(ctx, b, v);
}

bool LineForm::vessel(const B& r) const {
    // Starts as false, so a number for which vehicleOf reports nothing gives the ordinary form
    // with its mileage.
    bool is = false;
    vehicleOf(ctx_, r.INV, &is);
    return is;
}

fm::Lookup LineForm::issuedLookup() {
    fm::Lookup issued;
    issued.pickHere = [this](QWidget* p) {
        if (!pickIssuedWaybill(ctx_, b_, p)) return false;
        // The picked waybill may bring another vehicle. Its defaults are loaded only then, and
        // before w_.load(), so that the controls show the item, account and card together with the
        // new number.
        if (b_.INV != v_->vehicle) vehicleDefaults(ctx_, b_, *v_);
        w_.load();
        return true;
    };
    return issued;
}

fm::Lookup LineForm::accountLookup() {
    fm::Lookup account;
    account.pickHere = [this](QWidget* p) {
        auto& sp = ctx_.table<db::SP>();
        sp.clear();
        // The present account is put in the buffer before the list opens, and the choice comes
        // back in the same buffer. Leaving the list, or a blank account, counts as no pick and
        // keeps the field.
        sp.rec.SSAD = b_.SSAK1;
        if (fm::callWith(ctx_, fm::R_SELECT, [&] { SP_T1(ctx_, p); }) != fm::RS_COMPLETED || sp.rec.SSAD.isBlank()) return false;
        b_.SSAK1 = sp.rec.SSAD;
        return true;
    };
    return account;
}

fm::Lookup LineForm::paymentLookup() {
    fm::Lookup payment;
    // Existence is judged by the name, just as in paymentCheck, so the lookup and the check cannot
    // disagree about a code.
    payment.exists = [this](int code) { return !paymentName(ctx_, code).isEmpty(); };
    payment.pick = [this](int* code, QWidget* p) {
        auto& dr = ctx_.table<db::DRKM>();
        dr.clear();
        dr.rec.DRK = int16_t(*code);
        // Code 0 stands for no payment kind on the line, so a row with that code is not accepted
        // as a pick.
        if (fm::callWith(ctx_, fm::R_SELECT, [&] { DRKM_T_(ctx_, p); }) != fm::RS_COMPLETED || dr.rec.DRK == 0) return false;
        *code = dr.rec.DRK;
        return true;
    };
    payment.name = [this](int code) { return paymentName(ctx_, code); };
    return payment;
}

// The fuel card: picked from the cards of the line's fuel kind.
fm::Field LineForm::fuelCard() {
    // A card is three fields of the record, number, account and responsible employee, so it is
    // shown by a control of its own with two labels. The second function refreshes them on each
    // load, finding them by object name.
    auto card = fm::control(
        QStringLiteral("Kuro kortelė:"),
        [this](QWidget* page) -> QWidget* {
            auto* box = new QWidget(page);
            auto* g = new QGridLayout(box);
            g->setContentsMargins(0, 0, 0, 0);
            auto* choose = new QPushButton(QStringLiteral("Pasirinkti"), box);
            choose->setObjectName(QStringLiteral("cardPick"));
            // Otherwise Enter pressed in a dialog could set off this button.
            choose->setAutoDefault(false);
            auto* name = new QLabel(box);
            name->setObjectName(QStringLiteral("cardName"));
            auto* numbers = new QLabel(box);
            numbers->setObjectName(QStringLiteral("cardKey"));
            g->addWidget(choose, 0, 0);
            g->addWidget(name, 0, 1);
            g->addWidget(numbers, 1, 0, 1, 2);
            QObject::connect(choose, &QPushButton::clicked, box, [this] { pickFuelCard(); });
            return box;
        },
        [this] {
            if (auto* l = w_.findChild<QLabel*>(QStringLiteral("cardName")))
                l->setText(fuelCardText(ctx_, b_.SSAD1.str(), b_.KURO_NN, b_.OK1));
            if (auto* l = w_.findChild<QLabel*>(QStringLiteral("cardKey")))
                l->setText(QStringLiteral("Nom. Nr.: %1   Buh. sąskaita: %2   Mat. atsakingas: %3")
                               .arg(b_.KURO_NN ? QString::number(b_.KURO_NN) : QString(), b_.SSAD1.str(),
                                    b_.OK1 ? QString::number(b_.OK1) : QString()));
        },
        [] { return true; });
    card.history = false;
    return card;
}

void LineForm::pickFuelCard() {
    const bool gas = b_.KURO_TIPAS.str() == QLatin1String("D");
    // The first argument narrows the choice to the line's fuel kind, 1 for "D" and 0 for the rest.
    // A cancelled choice leaves the three card fields untouched.
    const FuelCardChoice c = readFuelCardAnswer(MKO_QUE(ctx_, gas ? 1 : 0, &w_));
    if (!c.chosen) return;
    b_.KURO_NN = c.number;
    b_.SSAD1 = c.account;
    b_.OK1 = c.employee;
    // The AUT buffer is shared, so the line's vehicle is read again right before its cards are
    // compared.
    vehicleOf(ctx_, b_.INV);
    const db::AUT_Rec& a = ctx_.table<db::AUT>().rec;
    // A card matches only if number, account and employee all agree, and either of the vehicle's
    // two cards will do.
    const bool liquidCard = a.KMS_NN == c.number && a.KMS_SSAD.str() == c.account && a.KMS_MA == c.employee;
    const bool gasCard = a.KMD_NN == c.number && a.KMD_SSAD.str() == c.account && a.KMD_MA == c.employee;
    // This only warns: the chosen card is already in the record and stays there, so a line may be
    // fuelled from another vehicle's card.
    if (!liquidCard && !gasCard) {
        ui::MessageRequest m;
        m.caption = QStringLiteral("Klaida");
        m.text = QStringLiteral("Pasirinkta ne šito automobilio kortelė");
        m.labels = {QStringLiteral("Tęsti")};
        m.defaultButton = 1;
        ui::messageSeam().ask(m);
    }
    w_.load();
}

// "Skaičiuoti": the pass of "Tęsti" with the fuel computed anew.
fm::Field LineForm::compute() {
    auto compute = fm::control(
        QString(),
        [this](QWidget* page) -> QWidget* {
            auto* button = new QPushButton(QStringLiteral("Skaičiuoti"), page);
            button->setObjectName(QStringLiteral("compute"));
            button->setAutoDefault(false);
            // The click leaves the focus in the field being edited, so the pass starts from where
            // the user is.
            button->setFocusPolicy(Qt::NoFocus);
            QObject::connect(button, &QPushButton::clicked, &w_, [this] {
                // While the flag is up finalPass() is false, so the same checks that "Tęsti" runs
                // may recompute the fuel and reload the defaults of a changed vehicle.
                v_->computing = true;
                w_.ok();
                // Lowered here too, because a pass stopped by a failing check never reaches the
                // completion. A flag left up would turn the next "Tęsti" into a computing pass.
                v_->computing = false;
            });
            return button;
        },
        [] {}, [] { return true; });
    compute.history = false;
    return compute;
}

// "Faktas": the actual fuel of the line's kind.
fm::Field LineForm::actualFuel() {
    const std::shared_ptr<LineValues> v = v_;
    fm::Field fak = fm::value(
        QStringLiteral("Faktas:"), [v] { return decimalText(v->MIN_FAK, 3); },
        [v](const QString& s) {
            // An emptied entry means zero, the counterpart of decimalText showing zero as blank.
            const auto d = st::Decimal::parse(s.trimmed().isEmpty() ? QStringLiteral("0") : s.trimmed());
            if (!d) return false;
            bool ok = true;
            const st::Decimal r = d->rescaled(3, &ok);
            // Units here are thousandths, so the limit is 999999.999 in either direction: 1000000
            // becomes 1000000000 units and is refused. The value is stored only after both tests,
            // so a refused entry leaves the former one.
            if (!ok || r.units() > 999999999 || r.units() < -999999999) return false;
            v->MIN_FAK = r;
            return true;
        });
    fak.name = QStringLiteral("MIN_FAK");
    fak.as(fakEdit_);
    // The entry is no column itself; it stands for the two fuel columns, and moveActualFuel in the
    // check below carries the value between the shared values and the record.
    fak.standsFor(&B::KURAS, &B::KURAS_D);
    fak.chars = 10;
    fak.check = [this](st::Table&) {
        moveActualFuel(b_, *v_, finalPass());
        return true;
    };
    return fak;
}

// The expense-account check, after a pick for a missing account.
bool LineForm::accountCheck(B& r) {
    // informLine shows the numbered message and its result becomes the result of the check.
    if (r.SSAK1.isBlank()) return informLine(ctx_, 1002);
    if (!accountExists(ctx_, r.SSAK1.str())) {
        auto& sp = ctx_.table<db::SP>();
        sp.clear();
        sp.rec.SSAD = r.SSAK1;
        // Leaving the list without a choice fails the check with no further message, as the user
        // has already seen that the account was not found.
        if (fm::callWith(ctx_, fm::R_SELECT, [&] { SP_T1(ctx_, &w_); }) != fm::RS_COMPLETED || sp.rec.SSAD.isBlank())
            return false;
        r.SSAK1 = sp.rec.SSAD;
    }
    // Besides confirming a picked account, this read places its row in the SP buffer, which the
    // test of an expense account on the next line relies on. Do not drop it as a repetition.
    if (!accountExists(ctx_, r.SSAK1.str())) return informLine(ctx_, 2003);
    return lists::expenseAccount(ctx_.table<db::SP>().rec) || informLine(ctx_, 5010);
}

bool LineForm::paymentCheck(B& r) {
    if (r.DRK != 0 && paymentName(ctx_, r.DRK).isEmpty()) return informLine(ctx_, 2008);
    // Without a payment kind there is nothing to pay hours under, so the first hour, day or
    // coefficient value that is not zero stops the check: code 0 with 8 hours in VAV gives message
    // 1036.
    if (r.DRK == 0) {
        for (st::Decimal h : {r.AVS.value(), r.KOFK.value(), r.AD.value(), r.AV.value(), r.AVK.value(), r.VSP.value(),
                              r.VAV.value(), r.AVN.value()})
            if (!h.isZero()) return informLine(ctx_, 1036);
    }
    return true;
}

// The order of the list is the order on the form, with the tab and column entries dividing it. The
// lambdas capture the window, the record and the shared values, which all outlive the run.
std::vector<fm::Field> LineForm::fields() {
    st::Context& ctx = ctx_;
    const std::shared_ptr<LineValues> v = v_;
    fm::Lookup route;
    route.pickHere = [this](QWidget* p) { return pickRoute(ctx_, b_, p); };
    using fm::display;
    return {
        fm::tab(QStringLiteral("Kelionės lapo informacija")),
        display<B>(QStringLiteral("Metai, mėnuo:"), [](B& r) { return QStringLiteral("%1 m. %2 mėn.").arg(r.MT).arg(r.M); }),
        fm::lookup(&B::SSAK2, QStringLiteral("Kelionės lapo numeris:"), issuedLookup())
            .chars(9)
            .tipped(QStringLiteral("Antra kredito sąskaita"))
            .check([this](B& r) { return !splitLineNumber(ctx_, r) || (w_.load(), true); }),
        fm::number(&B::DN, QStringLiteral("Dokumento numeris:"), QStringLiteral("@n_8b")).chars(8).check([&ctx](B& r) {
            return r.DN != 0 || informLine(ctx, 1010);
        }),
        fm::number(&B::D, QStringLiteral("Diena:"), QStringLiteral("@n_2b")).chars(2).check([&ctx](B& r) {
            // The lower bound also catches an empty entry, which arrives as 0.
            return (r.D >= 1 && r.D <= 31) || informLine(ctx, 5009);
        }),
        fm::number(&B::D1, QStringLiteral("Diena iki kurios išrašytas kel:"), QStringLiteral("@n_2b"))
            .chars(2)
            .check([&ctx](B& r) { return r.D1 == 0 || (r.D1 > r.D && r.D1 <= 31) || informLine(ctx, 5009); }),
        fm::lookup(&B::INV, QStringLiteral("Automobilio inventorinis nr.:"), vehicleLookup(ctx)).chars(9).check([this](B& r) {
            // vehicleDefaults notes the new number, so the reload happens once per change. In the
            // final pass of "Tęsti" it is held back, which keeps what the user has set since.
            vehicleCheck(ctx_, r.INV);
            if (r.INV != v_->vehicle && !finalPass()) vehicleDefaults(ctx_, r, *v_);
            return true;
        }),
        fm::number(&B::AR, QStringLiteral("Bendra automobilio rida:"), QStringLiteral("@n_7b")).chars(7),
        fm::number(&B::RA, QStringLiteral("Bendra rida su kroviniu:"), QStringLiteral("@n_7b")).chars(7),
        fm::number(&B::T, QStringLiteral("Pervežta krovinių (t):"), QStringLiteral("@n_8.2b")).chars(8),
        fm::number(&B::RS, QStringLiteral("Reisų skaičius:"), QStringLiteral("@n_5b")).chars(5).check([&ctx](B& r) {
            // The number of trips also enters the start norm of fuel kind "D", so zero is not
            // accepted.
            return r.RS != 0 || informLine(ctx, 1075);
        }),
        fm::number(&B::AGV, QStringLiteral("Agregato darbo valandos:"), QStringLiteral("@n_6.2b")).chars(6),
        fm::number(&B::HA, QStringLiteral("Apdorota hektarų:"), QStringLiteral("@n-_9.2b")).chars(9),
        fm::column(),
        fm::radio(&B::KURO_TIPAS, QStringLiteral("Kuras:"),
                  {{QStringLiteral("Skystas"), QStringLiteral("S")}, {QStringLiteral("Dujinis"), QStringLiteral("D")}}),
        actualFuel(),
        display<B>(QStringLiteral("Norma:"), [v](B&) { return v->K_NORMA.toString(3); }).named(QStringLiteral("K_NORMA")),
        display<B>(QStringLiteral("Užved.:"), [v](B&) { return decimalText(v->P_NORMA, 3); })
            .named(QStringLiteral("P_NORMA"))
            .as(startNorm_),
        display<B>(QStringLiteral("Kuro nur. normos:"),
                   [](B& r) {
                       // "Ž" lies outside Latin-1, hence a different literal type for it than for
                       // "V". Any other letter shows nothing.
                       return r.KNT.str() == QLatin1String("V")    ? QStringLiteral("Vasaros")
                              : r.KNT.str() == QStringLiteral("Ž") ? QStringLiteral("Žiemos")
                                                                   : QString();
                   })
            .named(QStringLiteral("VP1_")),
        compute(),
        fuelCard(),
        fm::lookup(&B::ST, QStringLiteral("Padalinys:"), refs::listLookup(ctx, 2, refs::PAV_T_E_2)),
        fm::lookup(&B::STR1, QStringLiteral("Išlaidų straipsnis:"), refs::listLookup(ctx, 14)),
        fm::lookup(&B::SSAK1, QStringLiteral("Sąnaudų sąskaita:"), accountLookup()).chars(9).check([this](B& r) {
            return accountCheck(r);
        }),
        display<B>(QString(), [&ctx](B& r) { return accountName(ctx, r.SSAK1.str()); }).named(QStringLiteral("SAN_PV")),
        fm::lookup(&B::MARSRUT, QStringLiteral("Maršrutas:"), route).chars(40),
        display<B>(QString(), [&ctx](B& r) { return routeDistance(ctx, r.OK2); }).named(QStringLiteral("ATSTUMAS")),
        fm::lookup(&B::OBJEKTAS, QStringLiteral("Objektas:"), refs::listLookup(ctx, 153, refs::PAV_T_E_153)),

        fm::tab(QStringLiteral("Tęsinys...")),
        fm::options(&B::DIP, QStringLiteral("Darbo įkainojimo požymis:"),
                    {{QStringLiteral("tonkilometrus"), QStringLiteral("1")},
                     {QStringLiteral("valandas"), QStringLiteral("2")},
                     {QStringLiteral("kilometrus"), QStringLiteral("3")}}),
        fm::lookup(&B::DRK, QStringLiteral("Darbo apmokėjimo rūšis:"), paymentLookup()).check([this](B& r) {
            return paymentCheck(r);
        }),
        fm::number(&B::SDU, QStringLiteral("Sutartinė užmokesčio suma:"), QStringLiteral("@n_13.2b")).chars(13).check([](B& r) {
            // A fixed sum or a code above 600 leaves no rate and no payment basis; codes 201 to
            // 600 without a sum lose only the basis. So code 250 keeps its rate and gets "0", code
            // 601 loses both, and code 150 keeps both.
            if (!r.SDU.value().isZero() || r.DRK > 600) {
                r.IK = st::Decimal(0, 3);
                r.DPZ = QStringLiteral("0");
            } else if (r.DRK > 200) {
                r.DPZ = QStringLiteral("0");
            }
            return true;
        }),
        fm::options(&B::DPZ, QStringLiteral("Darbo apmokėjimo požymis:"),
                    {{QStringLiteral("nėra"), QStringLiteral("0")},
                     {QStringLiteral("tonas"), QStringLiteral("1")},
                     {QStringLiteral("tonkilometrius"), QStringLiteral("2")},
                     {QStringLiteral("kilometrus"), QStringLiteral("3")},
                     {QStringLiteral("reisus"), QStringLiteral("4")},
                     {QStringLiteral("tonas/tonkilometrus"), QStringLiteral("5")}})
            .enabledWhen([](B& r) { return r.SDU.value().isZero() && r.DRK <= 600; }),
        fm::number(&B::IK, QStringLiteral("Įkainis:"), QStringLiteral("@n_10.3b")).chars(10).enabledWhen([](B& r) {
            // The same condition as for the payment basis above, and the exact opposite of the one
            // that clears the rate: code 600 can still be given a rate, 601 cannot.
            return r.SDU.value().isZero() && r.DRK <= 600;
        }),
        fm::column(),
        fm::number(&B::VAV, QStringLiteral("Dirbta valandų iš viso:"), QStringLiteral("@n_6.2b")).chars(6).check([&ctx](B& r) {
            // The total is compulsory for these three codes alone; with other codes zero passes
            // and sets the days and workday hours to zero as well.
            if (r.VAV.value().isZero() && (r.DRK == 101 || r.DRK == 201 || r.DRK == 601)) return informLine(ctx, 1047);
            // Days of 8 hours, halves rounded away from zero.
            r.AD = r.VAV.value().div(st::Decimal(8), 4).rounded(0).rescaled(2);
            // The workday hours start equal to the total. A total of 20 gives 20 / 8 = 2.5, so
            // 3.00 days and 20 workday hours; 19 gives 2.375, so 2.00 days.
            r.AV = r.VAV;
            return true;
        }),
        fm::number(&B::AV, QStringLiteral("darbo dienomis:"), QStringLiteral("@n_6.2b")).chars(6),
        fm::number(&B::AVS, QStringLiteral("švenčių ir poilsio dienomis:"), QStringLiteral("@n_6.2b")).chars(6),
        fm::number(&B::AVN, QStringLiteral("naktį:"), QStringLiteral("@n_6.2b")).chars(6),
        fm::number(&B::AVK, QStringLiteral("kenksmingomis sąlygomis:"), QStringLiteral("@n_6.2b")).chars(6).check([](B& r) {
            // A coefficient without harmful hours has nothing to apply to, and if left it would
            // also trip paymentCheck on a line with no payment kind.
            if (r.AVK.value().isZero()) r.KOFK = st::Decimal(0, 2);
            return true;
        }),
        fm::number(&B::KOFK, QStringLiteral("Kenksmingumo koeficientas:"), QStringLiteral("@n_4.2b")).chars(4),
        fm::number(&B::VSP, QStringLiteral("viršvalandžiai:"), QStringLiteral("@n_6.2b")).chars(6),
        display<B>(QStringLiteral("Atidirbta dienų:"), [](B& r) { return decimalText(r.AD.value(), 2); })
            .named(QStringLiteral("AD")),
        fm::control(
            QString(), [&ctx](QWidget* page) { return payLines(ctx, page); }, [] {}, [] { return true; })
            .acrossTab(),
    };
}

// Run when the fuel entry receives the focus, so the norms take in the vehicle, trips and fuel
// kind entered up to then.
void LineForm::norms() {
    computeNorms(ctx_, b_, *v_);
    w_.load();
}

// A vessel has no mileage, and its cargo, unit-hours and hectares are its
// full run, idle run and manoeuvres; the start norm shows only when there
// is one.
void LineForm::shape() {
    QWidget* const mileage[] = {w_.control(&B::AR), w_.control(&B::RA)};
    const std::pair<QWidget*, std::pair<const char*, const char*>> labels[] = {
        {w_.control(&B::T), {"Pervežta krovinių (t):", "Pilna eiga:"}},
        {w_.control(&B::AGV), {"Agregato darbo valandos:", "Laisva eiga:"}},
        {w_.control(&B::HA), {"Apdorota hektarų:", "Manevravimas:"}},
    };
    // Asked anew each time, since the vehicle number can change while the form is open.
    const bool ship = vessel(b_);
    for (QWidget* c : mileage) {
        c->setVisible(!ship);
        if (QLabel* l = w_.labelOf(c)) l->setVisible(!ship);
    }
    // The text is set in both directions, so going from a vessel back to a vehicle restores the
    // ordinary labels. Only the labels change; the columns behind them stay the same.
    for (const auto& [c, texts] : labels)
        if (QLabel* l = w_.labelOf(c)) l->setText(QString::fromUtf8(ship ? texts.second : texts.first));
    startNorm_->setVisible(!v_->P_NORMA.isZero());
    if (QLabel* l = w_.labelOf(startNorm_)) l->setVisible(!v_->P_NORMA.isZero());
}

void LineForm::open() {
    onFocusIn(fakEdit_, [this] { norms(); });
    w_.afterEvent = [this] { shape(); };
    // The first call shapes the form before any event has happened; without it a vessel's line
    // would open with mileage entries.
    shape();
}

}  // namespace

void f44bf(st::Context& ctx, QWidget* parent) {
    auto& t = ctx.table<db::F44B>();
    // Read at once and kept, because the global request is shared and windows opened from here
    // change it.
    const int request = fm::GLOBALREQUEST(ctx);
    // The caller learns the outcome from the globals only, so a refusal must look like a cancelled
    // form.
    auto refuse = [&] {
        fm::GLOBALREQUEST(ctx) = 0;
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
    };
    if (TIKRIN_KITU_DOK(ctx, t.rec.VID) == 1) return refuse();
    // Declared before the window and therefore destroyed after it: the tables stay in use for as
    // long as the form's callbacks can run, and are released on every return below.
    std::vector<std::unique_ptr<ui::TableUse>> uses;
    for (st::Table* x : {static_cast<st::Table*>(&t), static_cast<st::Table*>(&ctx.table<db::F44BA>()),
                         static_cast<st::Table*>(&ctx.table<db::F44A>()), static_cast<st::Table*>(&ctx.table<db::AUT>()),
                         static_cast<st::Table*>(&ctx.table<db::AUT_NORM>()), static_cast<st::Table*>(&ctx.table<db::DRKM>()),
                         static_cast<st::Table*>(&ctx.table<db::MEDKOR>()), static_cast<st::Table*>(&ctx.table<db::MRM1>()),
                         static_cast<st::Table*>(&ctx.table<db::SUMDRK>()), static_cast<st::Table*>(&ctx.table<db::ZM01D>()),
                         static_cast<st::Table*>(&ctx.table<db::KLAPAI>()), static_cast<st::Table*>(&ctx.table<db::MARS_AUT>())})
        uses.push_back(std::make_unique<ui::TableUse>(*x, 1));
    for (st::Table* x : {static_cast<st::Table*>(&ctx.table<db::PAVAD>()), static_cast<st::Table*>(&ctx.table<db::SP>())})
        uses.push_back(std::make_unique<ui::TableUse>(*x, 0));
    const QString normType = readNormType(ctx).KNT;
    // Only a truly new line needs the norm type, as a copied one brings its own letter in KNT.
    const bool fresh = request == fm::R_INSERT && !copyRequested();
    if (fresh && normType.trimmed().isEmpty()) {
        ui::MessageRequest m;
        m.caption = QStringLiteral("Klaida");
        m.text = QStringLiteral("Reikia nurodyti kuro normos tipą !");
        m.labels = {QStringLiteral("Tęsti")};
        m.defaultButton = 1;
        ui::messageSeam().ask(m);
        return refuse();
    }
    auto v = std::make_shared<LineValues>();
    const fm::FormDecl d = LineForm::declaration(ctx, v, normType, request);
    KeepResponse keep{ctx};
    fm::FormWindow w(ctx, d, parent);
    if (!w.prepare()) return;
    // A deletion shows no fields, so the window runs without being built and the record goes
    // through the declaration's deleteRun.
    if (w.request() == fm::R_DELETE) {
        w.run();
        return;
    }
    B& b = t.rec;
    // A new line got its vehicle from the defaults, and its norms are first computed when the fuel
    // entry is focused. A stored or copied line needs them at once.
    if (!fresh) lineValues(ctx, b, *v);
    // Taken after lineValues, which reads the fuel, so that it holds the amount the form opens
    // with.
    v->shownFak = v->MIN_FAK;
    if (v->vehicle == 0) v->vehicle = b.INV;
    LineForm f(ctx, w, v);
    // The order matters: building binds the fuel entry and the start norm label, and open() then
    // uses both.
    w.build(f.fields());
    f.open();
    keep.response = w.run();
}

}  // namespace fleet
