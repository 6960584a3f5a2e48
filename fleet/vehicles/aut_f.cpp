// The vehicle form aut_f: the vehicle's make, numbers, group, accounts,
// fuel cards and norms (a vessel's on a page of their own), and the history
// of its norms.
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "fleet/core/norms.h"
#include "fleet/fuel/mko_que.h"
#include "fleet/lists/pickers.h"
#include "fleet/vehicles/norm_fields.h"
#include "fleet/vehicles/norm_history.h"
#include "fleet/vehicles/vehicles.h"
#include "forms/browse.h"
#include "forms/card_list.h"
#include "forms/form.h"
#include "lists/lists_core.h"
#include "refs/pavad.h"
#include "refs/pavad_t1.h"
#include "tables/accounting.h"
#include "tables/fleet.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "users/rights.h"

#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

namespace fleet {

bool vehiclesForbidden(st::Context& ctx) {
    if (app::mem().userId == 0 && app::mem().GLO_VID == 0) return false;
    auto& v = ctx.table<db::VTEK>();
    return v.isOpen() && usr::rightsFlag(v.rec, 93) == 1;
}

namespace {

using R = db::AUT_Rec;

bool inform(st::Context& ctx, int nr) {
    app::mem().MESSAGE = dlg::MSGF(ctx, nr, 1, 0).left(50);
    return true;
}

// The name of an account of the chart, blank when there is none.
QString accountName(st::Context& ctx, const QString& account) {
    if (account.trimmed().isEmpty()) return QString();
    auto& sp = ctx.table<db::SP>();
    if (!sp.isOpen()) return QString();
    sp.clear();
    sp.rec.SSAD = account;
    const QString name = sp.get(db::SP::SSAD_KEY) ? sp.rec.SPAV.str() : QString();
    ctx.error().clear();
    return name;
}

bool accountExists(st::Context& ctx, const QString& account) {
    auto& sp = ctx.table<db::SP>();
    if (!sp.isOpen()) return false;
    sp.clear();
    sp.rec.SSAD = account;
    const bool found = sp.get(db::SP::SSAD_KEY);
    ctx.error().clear();
    return found;
}

// An account field: the pick list of the detailed accounts by its button.
template <int N>
fm::Lookup accountLookup(st::Context& ctx, st::Str<N> R::*m) {
    fm::Lookup l;
    l.pickHere = [&ctx, m](QWidget* parent) {
        auto& a = ctx.table<db::AUT>().rec;
        if (fm::callWith(ctx, fm::R_SELECT, [&] { SP_T1(ctx, parent); }) != fm::RS_COMPLETED) return false;
        const QString chosen = ctx.table<db::SP>().rec.SSAD.str();
        if (chosen.isEmpty()) return false;
        a.*m = chosen;
        return true;
    };
    return l;
}

// A write-off account: informs of a missing account (2003) and of one that
// is no expense account (5010); the vehicle is still saved.
bool writeOffAccount(st::Context& ctx, const QString& account) {
    if (!accountExists(ctx, account)) return inform(ctx, 2003);
    if (!lists::expenseAccount(ctx, account)) return inform(ctx, 5010);
    return true;
}

QString numberText(int64_t v) { return v ? QString::number(v) : QString(); }

// After a saved change of the history the vehicle's current norms are the
// latest row's: the stored vehicle takes them, and the form shows them with
// what the clerk typed elsewhere, the write being the form's own (a change
// another station stored before it is still met by the save).  A vehicle
// being added takes them into the form, stored when it is saved.
void followHistory(st::Context& ctx, fm::FormWindow& w) {
    auto& t = ctx.table<db::AUT>();
    const int32_t inv = t.rec.INV;
    if (w.request() != fm::R_CHANGE) {
        if (auto row = latestNormRow(ctx, inv)) copyNorms(*row, t.rec);
        w.load();
        return;
    }
    const int64_t at = t.position();
    NormsUpdate u;
    const bool written = w.core().ownWrite(
        [&] {
            u = setCurrentNorms(ctx, inv);
            return u.outcome == NormsUpdate::Written && t.position() == at;
        },
        [&u](st::Table& x) { copyNorms(u.row, fm::recordOf<db::AUT_Rec>(x)); });
    // Not written (a number typed over another vehicle's wrote that one):
    // the form's own record stays current; one being added takes the norms.
    if (!written && u.outcome == NormsUpdate::NotStored) copyNorms(u.row, t.rec);
    ctx.error().clear();
    w.load();
}

// The history list of the vehicle: its rows by date, the copy, insert,
// change and delete of a row through the history form; `shown` redisplays
// the form when the highlighted row changes.
fm::CardList* normHistoryList(st::Context& ctx, fm::FormWindow& w, int32_t inv, QWidget* parent, std::function<void()> shown) {
    using N = db::AUT_NORM_Rec;
    fm::BrowseDecl d;
    fm::editingButtons(d);
    // A vehicle only looked at writes no history either.
    d.updateButtons = w.request() != fm::R_VIEW;
    fm::ViewDecl& v = d.view;
    v.table = &db::AUT_NORM::decl();
    v.tableName = QStringLiteral("AUT_NORM");
    v.lines = 6;
    v.columns = {fm::col(&N::GAL_PRAD, QStringLiteral("Galiojimo pradžia"), 130, QStringLiteral("@d10."))};
    fm::SortDecl byDate;
    byDate.key = db::AUT_NORM::INV_KEY;
    byDate.range = 1;
    v.sorts = {byDate};
    v.update = [&w](st::Context& c) {
        normu_ist_f(c, &w);
        if (fm::GLOBALRESPONSE(c) == fm::RS_COMPLETED) followHistory(c, w);
        normRowCopy().reset();
    };
    if (d.updateButtons)
        d.buttons = {{QStringLiteral("&Kopijuoti"), QStringLiteral("Įterpti pažymėtos eilutės normų kopiją"),
                      [](fm::BrowseWindow& b) {
                          if (b.view().empty()) return;
                          normRowCopy() = fm::recordOf<N>(b.view().page()[size_t(b.view().current())].image);
                          b.view().update(fm::R_INSERT);
                      },
                      true}};
    d.onCurrent = [shown](fm::BrowseWindow& b) {
        // Without rows nothing is shown beside them.
        if (b.view().empty()) {
            const int32_t vehicle = fm::recordOf<N>(b.table()).INV;
            b.table().clear();
            fm::recordOf<N>(b.table()).INV = vehicle;
        }
        shown();
    };
    auto& n = ctx.table<db::AUT_NORM>();
    n.clear();
    n.rec.INV = inv;
    auto* l = new fm::CardList(ctx, d, fm::fieldIndex(db::AUT_NORM::decl(), &N::INV), inv, true, parent);
    l->browse().redisplay();
    return l;
}

// A fuel card of the vehicle, of gas or of liquid fuel: picked from the
// fuel cards of its kind, or cleared.
fm::Field fuelCard(st::Context& ctx, fm::FormWindow& w, R& a, bool gas) {
    auto& acc = gas ? a.KMD_SSAD : a.KMS_SSAD;
    auto& nn = gas ? a.KMD_NN : a.KMS_NN;
    auto& ma = gas ? a.KMD_MA : a.KMS_MA;
    const QString prefix = gas ? QStringLiteral("KMD") : QStringLiteral("KMS");
    fm::Field pick = fm::control(
        gas ? QStringLiteral("Dujinis:") : QStringLiteral("Skystas:"),
        [&, gas, prefix](QWidget* page) -> QWidget* {
            auto* box = new QWidget(page);
            auto* g = new QGridLayout(box);
            g->setContentsMargins(0, 0, 0, 0);
            auto* choose = new QPushButton(gas ? QStringLiteral("Parinkti [F6]") : QStringLiteral("Parinkti [F5]"), box);
            choose->setObjectName(prefix + QStringLiteral("_pick"));
            choose->setAutoDefault(false);
            choose->setShortcut(QKeySequence(gas ? Qt::Key_F6 : Qt::Key_F5));
            auto* clear = new QToolButton(box);
            clear->setObjectName(prefix + QStringLiteral("_clear"));
            clear->setText(QStringLiteral("X"));
            clear->setToolTip(QStringLiteral("Nenaudoti pasirinkto kuro kortelės."));
            auto* name = new QLabel(box);
            name->setObjectName(prefix + QStringLiteral("_name"));
            auto* holder = new QLabel(box);
            holder->setObjectName(prefix + QStringLiteral("_holder"));
            auto* nr = new QLabel(box);
            nr->setObjectName(prefix + QStringLiteral("_nn"));
            auto* account = new QLabel(box);
            account->setObjectName(prefix + QStringLiteral("_ssad"));
            g->addWidget(choose, 0, 0);
            g->addWidget(clear, 0, 1);
            g->addWidget(name, 0, 2, 1, 2);
            g->addWidget(new QLabel(QStringLiteral("Mat. atsakingas:"), box), 1, 0);
            g->addWidget(holder, 1, 1, 1, 3);
            g->addWidget(new QLabel(QStringLiteral("Nom. Nr.:"), box), 2, 0);
            g->addWidget(nr, 2, 1);
            g->addWidget(new QLabel(QStringLiteral("Buh. sąskaita:"), box), 2, 2);
            g->addWidget(account, 2, 3);
            QObject::connect(choose, &QPushButton::clicked, box, [&, gas] {
                w.pick([&] {
                    const FuelCardChoice c = readFuelCardAnswer(MKO_QUE(ctx, gas ? 1 : 0, &w));
                    if (!c.chosen) return false;
                    acc = c.account;
                    nn = c.number;
                    ma = c.employee;
                    return true;
                });
            });
            QObject::connect(clear, &QToolButton::clicked, box, [&] {
                w.pick([&] {
                    acc.clear();
                    nn = 0;
                    ma = 0;
                    return true;
                });
            });
            return box;
        },
        [&, prefix] {
            auto label = [&](const QString& n) { return w.findChild<QLabel*>(prefix + n); };
            if (auto* l = label(QStringLiteral("_name"))) l->setText(fuelCardText(ctx, acc.str(), nn, ma));
            if (auto* l = label(QStringLiteral("_holder")))
                l->setText((numberText(ma) + QLatin1Char(' ') + refs::PAVADIN2(ctx, 1, ma)).trimmed());
            if (auto* l = label(QStringLiteral("_nn"))) l->setText(numberText(nn));
            if (auto* l = label(QStringLiteral("_ssad"))) l->setText(acc.str());
        },
        [] { return true; });
    pick.history = false;
    return pick;
}

// A norm of the history tab: the highlighted history row's, shown only, in
// its group of the vehicles' or the vessels' norms.
std::function<void(fm::Field&)> shownOnly(const char* group) {
    return [g = QString::fromLatin1(group)](fm::Field& x) {
        x.in<db::AUT_NORM>();
        x.enabled = [](st::Table&) { return false; };
        x.history = false;
        x.inGroup(g);
        if (x.offset >= 0) {
            const st::TableDecl& nd = db::AUT_NORM::decl();
            x.name = QStringLiteral("AU0_") +
                     QString::fromLatin1(nd.fields[size_t(fm::fieldAt(nd, x.offset, x.recordSize).field)].name);
        }
    };
}

}  // namespace

void aut_f(st::Context& ctx, QWidget* parent) {
    const int request = fm::GLOBALREQUEST(ctx);
    auto refuse = [&] {
        fm::GLOBALREQUEST(ctx) = 0;
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
    };
    // Position 93 forbids the form in every mode, without a word.
    if (vehiclesForbidden(ctx)) return refuse();
    // The user's fleet level: 0 neither inserts nor deletes, 1 does not
    // delete.
    if (usr::VTEKAS(ctx, request)) return refuse();
    auto& t = ctx.table<db::AUT>();
    ui::TableUse useAut(t, 1);
    ui::TableUse useNorm(ctx.table<db::AUT_NORM>(), 1);
    ui::TableUse useCards(ctx.table<db::KORTA>(), 1);
    ui::TableUse useMed(ctx.table<db::MEDKOR>(), 1);
    ui::TableUse usePav(ctx.table<db::PAVAD>(), 0);
    ui::TableUse useSp(ctx.table<db::SP>(), 0);
    fm::FormDecl d;
    d.table = &db::AUT::decl();
    d.tableName = QStringLiteral("AUT");
    d.deleteBeforeOpen = true;
    d.prime = [](st::Table& tb) { fm::recordOf<R>(tb).GR = QStringLiteral("1"); };
    d.keyNames = {{db::AUT::INV_KEY, QStringLiteral("AUT:INV_KEY")}};
    fm::FormWindow w(ctx, d, parent);
    if (!w.prepare()) return;
    if (w.request() == fm::R_DELETE) {
        w.run();
        return;
    }
    R& a = t.rec;

    // ---- the inventory card
    fm::Lookup card;
    card.exists = [](int) { return true; };  // a missing card only informs
    card.pick = [&ctx](int* code, QWidget* p) {
        ctx.table<db::KORTA>().clear();
        ctx.table<db::KORTA>().rec.INV = *code;
        if (fm::callWith(ctx, fm::R_SELECT, [&] { KOR_TI(ctx, p); }) != fm::RS_COMPLETED) return false;
        *code = ctx.table<db::KORTA>().rec.INV;
        return *code != 0;
    };
    card.name = [&ctx](int code) {
        auto& k = ctx.table<db::KORTA>();
        k.clear();
        k.rec.INV = code;
        const QString name = code && k.get(db::KORTA::INV_KEY) ? k.rec.PAV.str() : QString();
        ctx.error().clear();
        return name;
    };

    std::vector<fm::Field> f = {
        fm::aboveTabs(),
        fm::lookup(&R::INV, QStringLiteral("Inventorinis numeris:"), card).chars(9).check([&](R& r) {
            if (r.INV == 0) return inform(ctx, 1006);
            return card.name(r.INV).isEmpty() ? inform(ctx, 2004) : true;
        }),
        fm::text(&R::MAR, QStringLiteral("Automobilio markė:")).chars(12),
        fm::text(&R::VALN, QStringLiteral("Valstybinis numeris:")).chars(8),
        fm::column(),
        fm::radio(&R::GR, QStringLiteral("Grupė"),
                  {{QStringLiteral("Sunkvežimiai"), QStringLiteral("1")},
                   {QStringLiteral("Krovininiai furgonai"), QStringLiteral("2")},
                   {QStringLiteral("Autobusai"), QStringLiteral("3")},
                   {QStringLiteral("Lengv. automobiliai"), QStringLiteral("4")},
                   {QStringLiteral("ŽŪ technika"), QStringLiteral("5")},
                   {QStringLiteral("Statybinė technika"), QStringLiteral("6")},
                   {QStringLiteral("Laivai"), QStringLiteral("7")}})
            .inBox(),
        fm::check(&R::DIZEL, QStringLiteral("Dyzelis")),
    };
    auto add = [&f](std::initializer_list<fm::Field> more) { f.insert(f.end(), more); };
    // The vehicle's information: a vehicle's norms (liquid and gas, summer
    // and winter), its driver's hourly rate and operating-expense account;
    // or a vessel's hours of full run, idle run and manoeuvring.
    f.push_back(fm::tab(QStringLiteral("Informacija apie automobilį")));
    auto page = [](const char* group) { return [g = QString::fromLatin1(group)](fm::Field& x) { x.inGroup(g); }; };
    for (fm::Field& x : vehicleNormFields<R>(page("vehiclePage"))) f.push_back(std::move(x));
    add({fm::number(&R::IKV, QStringLiteral("Valandinis įkainis vairuotojui:"), QStringLiteral("@n_7.3b"))
             .chars(7)
             .inGroup(QStringLiteral("vehiclePage")),
         fm::lookup(&R::SSAD, QStringLiteral("Eksploatacijos išlaidų sąskaita:"), accountLookup(ctx, &R::SSAD))
             .chars(9)
             .inGroup(QStringLiteral("vehiclePage")),
         fm::display<R>(QString(), [&ctx](R& r) {
             return accountName(ctx, r.SSAD.str());
         }).inGroup(QStringLiteral("vehiclePage"))});
    for (fm::Field& x : vesselNormFields<R>(page("vesselPage"))) f.push_back(std::move(x));
    // The department, expense items, write-off accounts and fuel cards.
    add({fm::tab(QStringLiteral("Papildoma informacija")),
         fm::lookup(&R::K_ST, QStringLiteral("Struktūrinis padalinys:"), refs::listLookup(ctx, 2, refs::PAV_T_E_2)),
         fm::lookup(&R::K_STR, QStringLiteral("Išlaidų straipsnis:"), refs::listLookup(ctx, 14)),
         fm::lookup(&R::K_SSAD, QStringLiteral("Išlaidų sąskaita nurašymui:"), accountLookup(ctx, &R::K_SSAD))
             .chars(9)
             .check([&ctx](R& r) {
                 if (r.K_SSAD.isBlank()) return (r.KMS_MA != 0 || r.KMD_MA != 0) ? inform(ctx, 1002) : true;
                 return writeOffAccount(ctx, r.K_SSAD.str());
             }),
         fm::display<R>(QString(), [&ctx](R& r) { return accountName(ctx, r.K_SSAD.str()); }),
         fm::note(QStringLiteral("Kuro nurašymas virš normos")),
         fm::lookup(&R::VIR_STR, QStringLiteral("Išlaidų straipsnis:"), refs::listLookup(ctx, 14)),
         fm::lookup(&R::VIR_SSAD, QStringLiteral("Išlaidų sąskaita:"), accountLookup(ctx, &R::VIR_SSAD))
             .chars(9)
             .check([&ctx](R& r) { return r.VIR_SSAD.isBlank() || writeOffAccount(ctx, r.VIR_SSAD.str()); }),
         fm::display<R>(QString(), [&ctx](R& r) { return accountName(ctx, r.VIR_SSAD.str()); }), fm::column()});
    add({fm::note(QStringLiteral("Naudojamo kuro kortelės")), fuelCard(ctx, w, a, false),
         fm::number(&R::BAK_S, QStringLiteral("Bako dydis:"), QStringLiteral("@n_5b")).chars(5), fuelCard(ctx, w, a, true),
         fm::number(&R::BAK_D, QStringLiteral("Bako dydis:"), QStringLiteral("@n_5b")).chars(5)});
    // ---- the norm history: the vehicle's dated rows, the highlighted row's
    // norms shown above them.
    f.push_back(fm::tab(QStringLiteral("Kuro normų istorija")));
    for (fm::Field& x : vehicleNormFields<db::AUT_NORM_Rec>(shownOnly("historyVehicle"))) f.push_back(std::move(x));
    for (fm::Field& x : vesselNormFields<db::AUT_NORM_Rec>(shownOnly("historyVessel"))) f.push_back(std::move(x));
    auto history = std::make_shared<fm::CardList*>(nullptr);
    auto built = std::make_shared<bool>(false);
    auto redisplay = [&w, built] {
        if (!*built) return;
        *built = false;  // the form's redisplay shows the list again
        w.load();
        *built = true;
    };
    fm::Field list = fm::control(
        QString(),
        [&ctx, &w, &a, history, redisplay](QWidget* page) -> QWidget* {
            *history = normHistoryList(ctx, w, a.INV, page, redisplay);
            return *history;
        },
        [&a, history] { (*history)->follow(a.INV); }, [] { return true; });
    list.history = false;
    list.acrossTab().browsed();
    f.push_back(list);
    w.build(f);
    *built = true;
    // Group 7 shows the vessels' pages in place of the vehicles', on the
    // first tab and on the history tab; the values of the hidden pages stay
    // in the record.
    auto pages = [&w, &a] {
        const bool vessel = a.GR.str() == QLatin1String("7");
        w.setGroupVisible(QStringLiteral("vehiclePage"), !vessel);
        w.setGroupVisible(QStringLiteral("vesselPage"), vessel);
        w.setGroupVisible(QStringLiteral("historyVehicle"), !vessel);
        w.setGroupVisible(QStringLiteral("historyVessel"), vessel);
    };
    w.afterEvent = pages;
    pages();
    w.run();
}

}  // namespace fleet
