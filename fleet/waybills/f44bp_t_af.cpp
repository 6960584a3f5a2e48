// A simple waybill's form F44BP_T_AF: its number and trip, the vehicle
// with its fuel card and accounts, the kilometres, and the fuel used beside
// its norm.
#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "fleet/core/helpers.h"
#include "fleet/core/process.h"
#include "fleet/fuel/fuel_cards.h"
#include "fleet/fuel/mko_que.h"
#include "fleet/lists/pickers.h"
#include "fleet/lists/wemars.h"
#include "fleet/vehicles/vehicles.h"
#include "fleet/waybills/f44ap_t.h"
#include "fleet/waybills/simple_waybills.h"
#include "forms/form.h"
#include "lists/lists_core.h"
#include "refs/pavad_t1.h"
#include "report/picture.h"
#include "tables/accounting.h"
#include "tables/fleet.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace fleet {

namespace {

using R = db::F44B_Rec;
using st::Decimal;

// The vehicle of the line (a cleared record when there is none), left in
// the context's AUT buffer.
const db::AUT_Rec& readVehicle(st::Context& ctx, int32_t inv) {
    // The AUT buffer is shared, so the returned reference changes as soon as anything reads AUT
    // again; use or copy the values first. The number is put into the buffer before the read,
    // hence the second clear on a miss: otherwise INV would still hold the number asked for, and
    // callers that test INV against 0 would take a missing vehicle as found.
    auto& a = ctx.table<db::AUT>();
    a.clear();
    a.rec.INV = inv;
    if (!inv || !a.get(db::AUT::INV_KEY)) a.clear();
    ctx.error().clear();
    return a.rec;
}

// The card of the line's fuel kind from the vehicle.
void vehicleCard(R& r, const db::AUT_Rec& v) {
    // Any kind other than "S" takes the KMD values. With a cleared vehicle record this empties the
    // card, and the cost account's check then refuses the line because OK1 is 0.
    if (r.KURO_TIPAS.str() == QLatin1String("S")) {
        r.KURO_NN = v.KMS_NN, r.SSAD1 = v.KMS_SSAD.str(), r.OK1 = v.KMS_MA;
    } else {
        r.KURO_NN = v.KMD_NN, r.SSAD1 = v.KMD_SSAD.str(), r.OK1 = v.KMD_MA;
    }
}

bool accountExists(st::Context& ctx, const QString& account) {
    auto& sp = ctx.table<db::SP>();
    sp.clear();
    sp.rec.SSAD = account;
    const bool found = sp.get(db::SP::SSAD_KEY);
    ctx.error().clear();
    return found;
}

// The order matters: accountExists leaves the row it found in SP's buffer, and the name is read
// from there. A blank account is not looked up at all.
QString accountName(st::Context& ctx, const QString& account) {
    return !account.trimmed().isEmpty() && accountExists(ctx, account) ? ctx.table<db::SP>().rec.SPAV.str() : QString();
}

// Returns false whatever happens, so a field's check can show the message and refuse the value in
// one return statement; message() does the same for numbered messages.
bool shortOf(st::Context& ctx, const QString& heading, const QString& text) {
    dlg::KLAIDA_TIMER(ctx, heading, text, QStringLiteral("Dėmesio"));
    return false;
}

bool message(st::Context& ctx, int nr) {
    dlg::MSGF(ctx, nr, 1, 0);
    return false;
}

// The default covers every request but insert and change, the same split that makes the form
// read-only.
QString captionOf(int request) {
    switch (request) {
        case fm::R_INSERT: return QStringLiteral("Naujas įrašas");
        case fm::R_CHANGE: return QStringLiteral("Redaguojamas įrašas");
        default: return QStringLiteral("Įrašo peržiūra");
    }
}

// The form's own values: the trip's dates, the fuel used and allowed, and
// what the last refresh saw (to notice what changed).
struct SimpleValues {
    // L_PR and L_PB are whole day numbers, while the record keeps only the days D and D1 beside
    // its year and month. MIN_FAK is one amount for either fuel kind; it is divided between KURAS
    // and KURAS_D only when the form is completed.
    int32_t L_PR = 0, L_PB = 0;
    Decimal MIN_FAK{0, 3}, K_NORMA{0, 3};
    int32_t seenVehicle = 0, seenKm = 0;
    QString seenKind;
};

// A simple waybill's form: its declaration, the fuel the kilometres allow,
// its fields, and what a new vehicle or fuel kind brings after every event.
class SimpleLineForm {
public:
    // b_ is the table's own record buffer, not a copy, so what the methods assign is what the
    // window shows after load(). v_ belongs to the caller and is shared with the callbacks of the
    // declaration.
    SimpleLineForm(st::Context& ctx, fm::FormWindow& w, SimpleValues& v)
        : ctx_(ctx), w_(w), b_(fm::recordOf<R>(w.table())), v_(v) {}

    static fm::FormDecl declaration(st::Context& ctx, SimpleValues& v, int request, bool fromCopy);
    // The fuel the kilometres allow; the fuel used follows it until the
    // user types his own, and again whenever the kilometres change.
    void fuelByNorm();
    std::vector<fm::Field> fields();
    // After every event: a new vehicle brings its accounts, expense item,
    // department and card; a new fuel kind brings the vehicle's card of it.
    void afterEvent();

private:
    bool pickAccount(QWidget* p);
    // The cost account: a detailed expense account not divided further.
    bool accountTest(const R& r);
    void pickCard(QWidget* p);
    static QString money(Decimal v, const char* picture) {
        return rpt::format(QString::fromLatin1(picture), rpt::val(v)).trimmed();
    }

    st::Context& ctx_;
    fm::FormWindow& w_;
    R& b_;
    SimpleValues& v_;
    fm::Handle<QLineEdit> usedEdit_;
};

// Static because the window is built from the declaration, and an object of this class needs the
// window first. The callbacks capture references to ctx and v, so both must outlive the window;
// F44BP_T_AF declares v before the window for that.
fm::FormDecl SimpleLineForm::declaration(st::Context& ctx, SimpleValues& v, int request, bool fromCopy) {
    const db::F44A_Rec& driver = ctx.table<db::F44A>().rec;
    int32_t &L_PR = v.L_PR, &L_PB = v.L_PB;
    Decimal& MIN_FAK = v.MIN_FAK;
    fm::FormDecl d;
    d.table = &db::F44B::decl();
    d.tableName = QStringLiteral("F44B");
    d.title = captionOf(request);
    d.deleteBeforeOpen = true;
    d.confirm = fm::Confirm::Cancel23;
    d.historyName = QStringLiteral("F44BP_T_AF");
    d.readOnly = [](int r) { return r != fm::R_INSERT && r != fm::R_CHANGE; };
    d.prime = [&ctx, &L_PR, &L_PB, &driver, fromCopy](st::Table& tb) {
        R& r = fm::recordOf<R>(tb);
        // A copied line takes the whole saved record and skips the defaults below. Its dates and
        // fuel are not set here; F44BP_T_AF works them out from the record once prepare() has
        // returned.
        if (fromCopy) {
            r = fleetState().F44B;
            return;
        }
        r.KURO_TIPAS = QStringLiteral("S");
        r.KURAS = Decimal(0, 3);
        r.KURAS_D = Decimal(0, 3);
        r.TN = driver.TN;
        r.ST = driver.ST;
        const QDate today = QDate::currentDate();
        L_PR = L_PB = today.month() == r.M ? st::dayNumber(today) : st::dayNumber(r.MT, r.M, 1);
        // Only the first letter is kept, and the norm's display compares it with "V" and "Ž".
        r.KNT = dlg::PAVADIN(ctx, 129, 1).left(1);
    };
    d.complete = [&L_PR, &L_PB, &MIN_FAK, request](st::Table& tb) {
        R& r = fm::recordOf<R>(tb);
        // Only the day of each date goes into the record; its year and month stay as they are,
        // which is why the form tells the user that both dates must lie in month M.
        r.D = uint8_t(st::dateOfDay(L_PR).day());
        r.D1 = uint8_t(st::dateOfDay(L_PB).day());
        const bool liquid = r.KURO_TIPAS.str() == QLatin1String("S");
        // The fuel goes to one column and the other is zeroed, so a line switched to another kind
        // keeps no stale amount. With 12.5 used, kind "S" stores KURAS 12.5 and KURAS_D 0, kind
        // "D" the reverse. The opening in F44BP_T_AF reads it back by the same rule, so change
        // both together.
        r.KURAS = liquid ? MIN_FAK : Decimal(0, 3);
        r.KURAS_D = liquid ? Decimal(0, 3) : MIN_FAK;
        if (request == fm::R_INSERT) r.VID = app::mem().GLO_VID;
        return true;
    };
    return d;
}

void SimpleLineForm::fuelByNorm() {
    st::Context& ctx = ctx_;
    fm::FormWindow& w = w_;
    R& b = b_;
    Decimal &MIN_FAK = v_.MIN_FAK, &K_NORMA = v_.K_NORMA;
    int32_t& seenKm = v_.seenKm;
    // While the form is being confirmed nothing is recalculated, so the checks run at that moment
    // cannot alter the fuel about to be stored.
    if (w.confirming()) return;
    const db::AUT_Rec& v = readVehicle(ctx, b.INV);
    K_NORMA = simpleNorm(b.AR, simpleRunRate(v, b.KURO_TIPAS.str(), b.KNT.str()), 3);
    // seenKm decides whether the user's own figure survives. If 250 km allow 25, the first pass
    // sets MIN_FAK to 25; a typed 27.5 then stays, because AR still equals seenKm. Changing AR to
    // 260 puts the new norm in its place.
    if (b.AR != seenKm) MIN_FAK = K_NORMA;
    seenKm = b.AR;
}

bool SimpleLineForm::pickAccount(QWidget* p) {
    st::Context& ctx = ctx_;
    R& b = b_;
    if (fm::callWith(ctx, fm::R_SELECT, [&] { SP_T1(ctx, p); }) != fm::RS_COMPLETED) return false;
    // The code is copied out of SP's buffer because later account lookups reuse that buffer. A
    // cancelled list or an empty code returns false and leaves SSAK1 as it was.
    const QString chosen = ctx.table<db::SP>().rec.SSAD.str();
    if (chosen.isEmpty()) return false;
    b.SSAK1 = chosen;
    return true;
}

bool SimpleLineForm::accountTest(const R& r) {
    st::Context& ctx = ctx_;
    // The tests go from blank to unknown to unsuitable, each with its own message, so the user
    // sees the first reason that applies.
    if (r.SSAK1.isBlank()) return message(ctx, 1002);
    if (!accountExists(ctx, r.SSAK1.str())) return message(ctx, 2003);
    if (!lists::expenseAccount(ctx, r.SSAK1.str())) return message(ctx, 5010);
    return true;
}

void SimpleLineForm::pickCard(QWidget* p) {
    st::Context& ctx = ctx_;
    fm::FormWindow& w = w_;
    R& b = b_;
    // The kind chosen on the form selects the list: 0 for "S", 1 for anything else. The card
    // picked here stays until the vehicle or the kind changes, when afterEvent puts the vehicle's
    // own card back.
    const FuelCardChoice c = readFuelCardAnswer(MKO_QUE(ctx, b.KURO_TIPAS.str() == QLatin1String("S") ? 0 : 1, p));
    if (!c.chosen) return;
    b.KURO_NN = c.number;
    b.SSAD1 = c.account.left(9);
    b.OK1 = c.employee;
    fuelByNorm();
    w.load();
}

std::vector<fm::Field> SimpleLineForm::fields() {
    // The lambdas below capture these local references by reference. That binds them to the
    // context, window, record and values themselves, so they still work after fields() has
    // returned; a plain local value captured the same way would dangle.
    st::Context& ctx = ctx_;
    fm::FormWindow& w = w_;
    R& b = b_;
    int32_t &L_PR = v_.L_PR, &L_PB = v_.L_PB;
    Decimal &MIN_FAK = v_.MIN_FAK, &K_NORMA = v_.K_NORMA;
    fm::Handle<QLineEdit>& usedEdit = usedEdit_;
    fm::Lookup car;
    car.exists = [&ctx](int code) { return readVehicle(ctx, code).INV != 0; };
    car.pick = [&ctx](int* code, QWidget* p) {
        auto& a = ctx.table<db::AUT>();
        a.clear();
        // The current number is placed in the buffer before the list opens, and the choice is read
        // back from the same buffer. A choice of 0 counts as nothing picked.
        a.rec.INV = *code;
        if (fm::callWith(ctx, fm::R_SELECT, [&] { aut_t(ctx, p); }) != fm::RS_COMPLETED) return false;
        *code = a.rec.INV;
        return *code != 0;
    };
    car.name = [&ctx](int code) {
        const db::AUT_Rec& v = readVehicle(ctx, code);
        return v.INV ? v.MAR.str() + QStringLiteral("  ") + v.VALN.str() : QString();
    };
    fm::Lookup route;
    route.pickHere = [&](QWidget* p) {
        if (fm::callWith(ctx, fm::R_SELECT, [&] { WEMARS(ctx, p); }) != fm::RS_COMPLETED) return false;
        b.MARSRUT = ctx.table<db::WEMARS>().rec.PAV.str();
        return true;
    };
    fm::Lookup account;
    // The comma discards the test's result: a picked account stays in the field even when a
    // message was shown, and the field's own check refuses it later.
    account.pickHere = [&](QWidget* p) { return pickAccount(p) && (accountTest(b), true); };

    fm::Field used = fm::value(
                         QStringLiteral("Sunaudota kuro:"), [&] { return money(MIN_FAK, "@n_10.3b"); },
                         [&](const QString& s) {
                             // A decimal comma is accepted as well as a point, and empty text
                             // counts as 0. "12,3456" is stored as 12.346. Text that is no number,
                             // a negative amount or one of 100000000 and more returns false and
                             // leaves MIN_FAK unchanged.
                             QString text = s.trimmed();
                             text.replace(QLatin1Char(','), QLatin1Char('.'));
                             if (text.isEmpty()) text = QStringLiteral("0");
                             const std::optional<Decimal> v = Decimal::parse(text);
                             if (!v || *v < Decimal(0) || *v >= Decimal(100000000)) return false;
                             MIN_FAK = v->rounded(3);
                             return true;
                         })
                         .named(QStringLiteral("MIN_FAK"))
                         .as(usedEdit);
    // Reading the text lets 0 through, so an empty field can be left for a moment; this check is
    // what refuses a line without fuel.
    used.check = [&](st::Table&) {
        return !MIN_FAK.isZero() ||
               shortOf(ctx, QStringLiteral("Duomenų trūkumas"), QStringLiteral("Būtina nurodyti sunaudoto kuro kiekį."));
    };

    return {
        fm::tab(QStringLiteral("Kelionės lapas")),
        fm::display<R>(QString(), [](R& r) { return QStringLiteral("Pradžia ir pabaiga turi būti %1 mėnesyje.").arg(r.M); })
            .named(QStringLiteral("month")),
        fm::dateValue(QStringLiteral("Kelionės pradžia:"), &L_PR, QStringLiteral("@d10.")).named(QStringLiteral("L_PR")),
        fm::dateValue(QStringLiteral("pabaiga:"), &L_PB, QStringLiteral("@d10.")).named(QStringLiteral("L_PB")),
        fm::number(&R::DN, QStringLiteral("Kelionės lapo Nr.:"), QStringLiteral("@n_8B"))
            .tipped(QStringLiteral("Dokumento numeris"))
            .chars(8),
        fm::lookup(&R::INV, QStringLiteral("Automobilis:"), car).pictured(QStringLiteral("@n_8B")).chars(8),
        fm::lookup(&R::MARSRUT, QStringLiteral("Maršrutas:"), route).chars(70),
        fm::radio(&R::KURO_TIPAS, QStringLiteral("S-skystas D-dujinis"),
                  {{QStringLiteral("Skystas"), QStringLiteral("S")}, {QStringLiteral("Dujinis"), QStringLiteral("D")}}),
        fm::display<R>(QStringLiteral("Kuro norma:"),
                       [](R& r) {
                           // "Ž" lies outside Latin-1, so it needs a QStringLiteral where "V" can
                           // use QLatin1String. Any other letter shows nothing.
                           return r.KNT.str() == QLatin1String("V")    ? QStringLiteral("Vasaros")
                                  : r.KNT.str() == QStringLiteral("Ž") ? QStringLiteral("Žiemos")
                                                                       : QString();
                       })
            .named(QStringLiteral("VP1_")),
        fm::number(&R::AR, QStringLiteral("Nuvažiuoti km:"), QStringLiteral("@n_6B"))
            .tipped(QStringLiteral("Bendra automobilio rida"))
            .chars(6)
            .check([&](R& r) {
                if (r.AR == 0)
                    return shortOf(ctx, QStringLiteral("Duomenų trūkumas"),
                                   QStringLiteral("Nuvažiuotus kilometrus įvesti būtina!"));
                // The norm depends on the kilometres just accepted, so it is worked out before the
                // window is loaded again. During confirmation both the recalculation and the load
                // are skipped.
                fuelByNorm();
                if (!w.confirming()) w.load(usedEdit);
                return true;
            }),
        used,
        fm::display<R>(QStringLiteral("Pagal normą:"), [&](R&) { return money(K_NORMA, "@n-_9.3b"); })
            .named(QStringLiteral("K_NORMA")),
        fm::number(&R::RS, QStringLiteral("Užkūrimų skaičius:")),
        fm::column(),
        fm::lookup(&R::ST, QStringLiteral("Strukt. padalinys:"), refs::listLookup(ctx, 2, refs::PAV_T_E_2)),
        fm::lookup(&R::STR1, QStringLiteral("Išlaidų straipsnis:"), refs::listLookup(ctx, 14)),
        fm::lookup(&R::SSAK1, QStringLiteral("Sąnaudų sąskaita:"), account)
            .tipped(QStringLiteral("Pirma kredito sąskaita"))
            .chars(9)
            .check([&](R& r) {
                // An unknown code opens the list, and cancelling it refuses the field. A blank
                // code skips the list and is caught by accountTest, but only after the missing
                // card has been reported.
                if (!r.SSAK1.isBlank() && !accountExists(ctx, r.SSAK1.str()) && !pickAccount(&w)) return false;
                if (r.OK1 == 0)
                    return shortOf(
                        ctx, QStringLiteral("Trūksta duomenų"),
                        QStringLiteral("Nenurodyta kuro kortelė!|Prašome pasirinkti kurą, kuriuo važiavo automobilis."));
                return accountTest(r);
            }),
        fm::display<R>(QString(), [&](R& r) { return accountName(ctx, r.SSAK1.str()); }).named(QStringLiteral("SSAK1_name")),
        fm::lookup(&R::OBJEKTAS, QStringLiteral("Objektas:"), refs::listLookup(ctx, 153)).pictured(QStringLiteral("@n_5b")),
        fm::note(QStringLiteral("Naudotas kuras:")),
        fm::display<R>(QString(), [&](R& r) { return fuelCardText(ctx, r.SSAD1.str(), r.KURO_NN, r.OK1); })
            .named(QStringLiteral("card")),
        fm::display<R>(QStringLiteral("Mat. atsakingas:"), [](R& r) { return r.OK1 ? QString::number(r.OK1) : QString(); }),
        fm::display<R>(QStringLiteral("Nom.Nr.:"), [](R& r) { return r.KURO_NN ? QString::number(r.KURO_NN) : QString(); }),
        fm::display<R>(QStringLiteral("Buh. sąskaita:"), [](R& r) { return r.SSAD1.str(); }),
        fm::control(
            QString(),
            [&](QWidget* page) {
                auto* p = new QPushButton(QStringLiteral("Parinkti"), page);
                p->setObjectName(QStringLiteral("pickCard"));
                // Without this, Enter in a field of a dialog could press the button, since Qt
                // makes push buttons in dialogs auto-default.
                p->setAutoDefault(false);
                QObject::connect(p, &QPushButton::clicked, page, [this, p] { pickCard(p); });
                return p;
            },
            [] {}, [] { return true; }),
    };
}

// The seen values make each block act once per change, so a department or account the user edits
// afterwards stays until the vehicle changes again. Clearing the vehicle also counts as a change:
// the cleared record empties the values it had brought.
void SimpleLineForm::afterEvent() {
    st::Context& ctx = ctx_;
    fm::FormWindow& w = w_;
    R& b = b_;
    int32_t& seenVehicle = v_.seenVehicle;
    QString& seenKind = v_.seenKind;
    bool changed = false;
    if (b.INV != seenVehicle) {
        const db::AUT_Rec& v = readVehicle(ctx, b.INV);
        b.ST = v.K_ST, b.STR1 = v.K_STR, b.SSAK1 = v.K_SSAD.str();
        b.VIR_STR = v.VIR_STR, b.VIR_SSAD = v.VIR_SSAD.str();
        vehicleCard(b, v);
        seenVehicle = b.INV;
        changed = true;
    }
    if (b.KURO_TIPAS.str() != seenKind) {
        vehicleCard(b, readVehicle(ctx, b.INV));
        seenKind = b.KURO_TIPAS.str();
        // The kind alters the rate but not the kilometres, so this renews K_NORMA and leaves a
        // typed MIN_FAK alone.
        fuelByNorm();
        changed = true;
    }
    if (changed) w.load();
}

}  // namespace

void F44BP_T_AF(st::Context& ctx, QWidget* parent) {
    auto& t = ctx.table<db::F44B>();
    ui::TableUse useVehicles(ctx.table<db::AUT>(), 1);
    ui::TableUse useLines(t, 1);
    ui::TableUse useCards(ctx.table<db::MEDKOR>(), 1);
    ui::TableUse useLists(ctx.table<db::PAVAD>(), 0);
    ui::TableUse useAccounts(ctx.table<db::SP>(), 0);
    // An answer of 1 gives up before any window exists, and the response is set to cancelled so
    // that the caller does not take the line as saved.
    if (TIKRIN_KITU_DOK(ctx, t.rec.VID) == 1) {
        fm::GLOBALREQUEST(ctx) = 0;
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
        return;
    }
    const int request = fm::GLOBALREQUEST(ctx);
    const bool fromCopy = request == fm::R_INSERT && copyRequested();
    SimpleValues v;
    const fm::FormDecl d = SimpleLineForm::declaration(ctx, v, request, fromCopy);
    fm::FormWindow w(ctx, d, parent);
    if (!w.prepare()) return;
    // A delete runs without fields, so the steps below, which need the built controls, must stay
    // after this return.
    if (w.request() == fm::R_DELETE) {
        w.run();
        return;
    }
    R& b = t.rec;
    // A plain insert already has its dates from prime. Other requests rebuild them from the stored
    // year, month and days.
    if (request != fm::R_INSERT || fromCopy) {
        v.MIN_FAK = b.KURO_TIPAS.str() == QLatin1String("D") ? b.KURAS_D.value() : b.KURAS.value();
        v.L_PR = st::dayNumber(b.MT, b.M, b.D);
        v.L_PB = st::dayNumber(b.MT, b.M, b.D1);
    }
    if (b.TN == 0) {
        shortOf(ctx, QStringLiteral("Trūksta duomenų"), QStringLiteral("Prašome nurodyti vairuotoją ir tik tada pildyti!"));
        return;
    }
    // Set before the first fuelByNorm and afterEvent. Otherwise opening a stored line would look
    // like a change of kind and kilometres, and would replace its card and its used fuel.
    v.seenKind = b.KURO_TIPAS.str();
    v.seenKm = b.AR;
    SimpleLineForm f(ctx, w, v);
    // A copied line keeps seenVehicle at 0, so the first afterEvent brings the vehicle's present
    // accounts and card. For a stored line the number is noted here, which protects the accounts
    // it was saved with.
    if (request != fm::R_INSERT) {
        v.seenVehicle = b.INV;
        f.fuelByNorm();
    }
    w.build(f.fields());
    // RS must stay in fields() although it is never shown: its control is looked up here and used
    // without a null test.
    QWidget* starts = w.control(&R::RS);
    starts->hide();
    if (QWidget* l = w.labelOf(starts)) l->hide();

    w.afterEvent = [&f] { f.afterEvent(); };
    // What the opening brings (a copied line's vehicle values) is the record
    // as opened: leaving it unchanged asks nothing.
    w.afterEvent();
    w.core().takeCopy();
    w.run();
}

}  // namespace fleet
