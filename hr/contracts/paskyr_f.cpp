// The HR order form: the order's fields by its kind, the points of a
// change order in a list below them.
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "dialogs/values.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "hr/contracts/contracts.h"
#include "hr/contracts/order_steps.h"
#include "hr/employees/filters.h"
#include "lists/blnk_t.h"
#include "lists/lists.h"
#include "refs/pavad.h"
#include "refs/pavad_t1.h"
#include "tables/employees.h"
#include "tables/positions.h"
#include "tables/staff.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hr::contracts {

namespace {

using R = db::PASKYR_Rec;

// Shows and saves one HR order, with its fields governed by the kind held in PR_POZ: 0 for hiring,
// 1 for change, 2 for dismissal. PASKYR_F joins the declaration, which holds the defaults and the
// writes made along with the order, to the field lists and the list of points, then runs the
// window. The fields work directly on the PASKYR record, and followKind() adjusts that record
// after each event. Points are kept under the key in PAS_GRUP, which must be set before the form
// opens, and are moved to the order's final key on saving.
QString kindOf(const R& r) { return r.PR_POZ.str().trimmed(); }

// Always returns false, so that a check can show its message and refuse in one expression.
bool box(const QString& text) {
    ui::MessageRequest m;
    m.caption = QStringLiteral("Klaida");
    m.text = text;
    ui::messageSeam().ask(m);
    return false;
}

// The card's position and unit of a position number 0-3.
std::pair<int16_t, int16_t> cardPosition(const db::ZM01D_Rec& z, int et) {
    // Number 0 is the card's first position, held in the fields without a digit, so number 1 reads
    // PAR2 and ST2. Anything outside 1 to 3 also gets the first.
    switch (et) {
        case 1: return {z.PAR2, z.ST2};
        case 2: return {z.PAR3, z.ST3};
        case 3: return {z.PAR4, z.ST4};
        default: return {z.PAR, z.ST};
    }
}

// The points of the order under the key its form keeps them, in a list.
QWidget* pointsList(st::Context& ctx, QWidget* page, bool enabled) {
    using P = db::PAS_PUNK_Rec;
    fm::BrowseDecl d;
    fm::editingButtons(d);
    fm::ViewDecl& v = d.view;
    v.table = &db::PAS_PUNK::decl();
    v.tableName = QStringLiteral("pas_punk");
    v.lines = 4;
    v.columns = {
        fm::col<P>(QStringLiteral("Punktas"), 70, false, [](const P& p) { return pointLabel(p.PUNKTAS); }),
        fm::col(&P::PAKEIT1, QStringLiteral("Pakeitimai"), 500),
    };
    fm::SortDecl s;
    s.key = db::PAS_PUNK::TN_KEY;
    // The first four parts of the key are held fixed, so the list shows only points that match the
    // TN, PD, ET_NR and PR_POZ put into the record below.
    s.range = 4;
    v.sorts = {s};
    v.update = [](st::Context& c) { PAKEIT_F(c, nullptr); };
    auto& p = ctx.table<db::PAS_PUNK>();
    // This is the key the points are stored under now, which for a new order is a private one and
    // not the key made from its fields.
    const OrderKey& k = PAS_GRUP(ctx).key;
    p.clear();
    p.rec.TN = k.TN;
    p.rec.PD = k.PD;
    p.rec.ET_NR = k.ET_NR;
    p.rec.PR_POZ = k.PR_POZ;
    // The list would take the form's request and answer for it.
    const int request = fm::GLOBALREQUEST(ctx), response = fm::GLOBALRESPONSE(ctx);
    fm::GLOBALREQUEST(ctx) = 0;
    // The holder lets the list and its buttons be enabled or disabled together.
    auto* holder = new QWidget(page);
    auto* b = new fm::BrowseWindow(ctx, d, holder);
    fm::GLOBALREQUEST(ctx) = request;
    fm::GLOBALRESPONSE(ctx) = response;
    // Makes the browse window an ordinary child of the page. Its close button is hidden because
    // the list stays as long as the form does.
    b->setWindowFlags(Qt::Widget);
    b->closeButton()->hide();
    b->setObjectName(QStringLiteral("points"));
    auto* l = new QVBoxLayout(holder);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(b);
    holder->setEnabled(enabled);
    b->redisplay();
    return holder;
}

bool isDismissal(R& r) { return kindOf(r) == QLatin1String("2"); }

const QString kHire = QStringLiteral("hire"), kDismissal = QStringLiteral("dismissal"), kOrder = QStringLiteral("order");

fm::FormDecl orderDeclaration(st::Context& ctx) {
    fm::FormDecl d;
    d.table = &db::PASKYR::decl();
    d.tableName = QStringLiteral("PASKYR");
    d.title = QStringLiteral("Priėmimas/Atleidimas arba Perkėlimas");
    d.keyNames = {{db::PASKYR::TN_KEY, QStringLiteral("PAS:TN_KEY")}};
    d.prime = [](st::Table& t) {
        R& r = fm::recordOf<R>(t);
        r.MVAP = 0;
        r.PR_LAIK = 0;
        // The date is filled only when empty, because PASK_TF has already set it when it drew a
        // blank for that day.
        if (r.PD == 0) r.PD = app::today();
        r.PR_POZ = QStringLiteral("0");
    };
    // A dismissal carries its own number.
    d.complete = [](st::Table& t) {
        R& r = fm::recordOf<R>(t);
        // Derived from IN_ at this step, whatever the field held before; for the other kinds it is
        // emptied.
        r.ATL_ISAK = kindOf(r) == QLatin1String("2") ? r.IN_.str() : QString();
        return true;
    };
    // The points follow the order's key in its transaction, or go with it.
    d.side = [&ctx](st::Table& t) {
        ri::SideWrites w;
        w.tables = {&ctx.table<db::PAS_PUNK>()};
        // The target key is copied when the side write is prepared, while the key to move from is
        // read from PAS_GRUP when the write runs. Date, position or kind may have been edited, so
        // the two can differ.
        const OrderKey to = OrderKey::of(fm::recordOf<R>(t));
        w.write = [&ctx, to] {
            // A failed move is reported as false, so the caller learns that the points did not
            // follow.
            if (!movePoints(ctx, PAS_GRUP(ctx).key, to)) return false;
            return true;
        };
        return w;
    };
    d.sideDelete = [&ctx](st::Table&) {
        ri::SideWrites w;
        w.tables = {&ctx.table<db::PAS_PUNK>()};
        // Uses the key the points were opened under, so edits to the record's key fields do not
        // matter here.
        w.write = [&ctx] { return deletePoints(ctx, PAS_GRUP(ctx).key); };
        return w;
    };
    return d;
}

// The order with this key already stored, another than the one edited.
bool anotherOrder(st::Context& ctx, int64_t self, const R& r) {
    // The search goes through PASKYRA, so the record being edited in PASKYR and its position are
    // not disturbed.
    auto& a = ctx.table<db::PASKYRA>();
    a.clear();
    a.rec.TN = r.TN;
    a.rec.PD = r.PD;
    a.rec.ET_NR = r.ET_NR;
    a.rec.PR_POZ = r.PR_POZ;
    // For a new order self is 0 and any match is another order. For a stored one, a match at its
    // own position is the order itself and does not count.
    const bool found = a.get(db::PASKYR::TN_KEY) && (self == 0 || a.position() != self);
    // Finding nothing is the normal case here, so the error it may leave is wiped.
    ctx.error().clear();
    return found;
}

fm::Lookup seriesLookup(st::Context& ctx, st::Tbl<db::PASKYR>& o) {
    fm::Lookup series;
    series.pickHere = [&ctx, &o](QWidget* parent) {
        series::SeriesCall call;
        call.BLNK_TIP = series::HrOrders;
        call.DOKNR = 0;
        // The picker works on copies. They reach the order only when a blank was issued or
        // released, so any other outcome leaves series and number as they were.
        QString ser = o.rec.SER.str(), dn = o.rec.IN_.str();
        const series::Outcome out = lists::SER_E(ctx, call, Qt::Key_F2, o.rec.PD, ser, dn, 0, parent);
        if (out == series::Outcome::Issued || out == series::Outcome::Released) {
            o.rec.SER = ser;
            o.rec.IN_ = dn;
        }
        return true;
    };
    return series;
}

fm::Lookup contractLookup(st::Context& ctx, st::Tbl<db::PASKYR>& o) {
    fm::Lookup contract;
    contract.pickHere = [&ctx, &o](QWidget* parent) {
        auto& c = ctx.table<db::ZMSUT>();
        // The contract list moves this table's record, so it is kept here and put back once the
        // choice has been copied to the order.
        const db::ZMSUT_Rec keep = c.rec;
        fm::GLOBALREQUEST(ctx) = fm::R_SELECT;
        const int a = SUTARTYS(ctx, o.rec.TN, parent);
        // The list's own answer must not be taken for the form's, so it is replaced at once; the
        // result is judged by the returned value.
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
        const bool chosen = a == fm::RS_COMPLETED && c.position() != 0;
        // Completing the list without standing on a contract chooses nothing. Otherwise the number
        // and the start date are taken together, so that they belong to the same contract.
        if (chosen) {
            o.rec.SUTNR = c.rec.SUTNR;
            o.rec.SUTDATA = c.rec.SUTDATA;
        }
        c.rec = keep;
        return chosen;
    };
    return contract;
}

// The order's own fields: its date, number, position, kind and contract.
std::vector<fm::Field> orderFields(st::Context& ctx, st::Tbl<db::PASKYR>& o, int64_t self) {
    // Date, position and kind are all parts of the order's key, so each of the three fields runs
    // this test when checked. The order number is not part of it.
    auto another = [&ctx, self](const R& r) { return anotherOrder(ctx, self, r); };
    auto unique = [another](const R& r) { return !another(r) || box(QStringLiteral("Toks įrašas jau yra")); };
    return {
        fm::tab(QStringLiteral("Įsakymas")),
        fm::date(&R::PD, QStringLiteral("Įsakymo data:"))
            .calendar(QStringLiteral("Pasirinkite datą"))
            .check([&ctx, another, unique](R& r) {
                // An empty date is refused first, before any search for a matching order.
                if (r.PD == 0) {
                    dlg::MSGF(ctx, 1009, 1, 0);
                    return false;
                }
                if (another(r)) {
                    box(QStringLiteral("Toks pakeitimas jau yra"));
                    unique(r);
                    return false;
                }
                return true;
            }),
        fm::lookup(&R::SER, QStringLiteral("Įsakymo serija:"), seriesLookup(ctx, o)).chars(15),
        fm::text(&R::IN_, QStringLiteral("Įsakymo Nr.:")).chars(10),
        fm::radio(&R::ET_NR, QStringLiteral("Etatas.:"),
                  {{QStringLiteral("1"), 0}, {QStringLiteral("2"), 1}, {QStringLiteral("3"), 2}, {QStringLiteral("4"), 3}})
            .check(unique),
        fm::radio(&R::PR_POZ, QStringLiteral("Dokumento tipas:"),
                  {{QStringLiteral("Priėmimas"), QStringLiteral("0")},
                   {QStringLiteral("Pakeitimas"), QStringLiteral("1")},
                   {QStringLiteral("Atleidimas"), QStringLiteral("2")}})
            .check(unique),
        fm::lookup(&R::SUTNR, QStringLiteral("Sutarties Nr.:"), contractLookup(ctx, o)).chars(6),
        fm::date(&R::SUTDATA, QStringLiteral("Darbų pradžios data:")).calendar(QStringLiteral("Pasirinkite datą")),
    };
}

// What a hiring or a change sets: the post, the unit and the pay.
std::vector<fm::Field> hireFields(st::Context& ctx) {
    return {
        fm::lookup(&R::PAR, QStringLiteral("Pareigos:"), refs::listLookup(ctx, 33, refs::PAV_T_E_33))
            .inGroup(kHire)
            .enabledWhen([](R& r) { return !isDismissal(r); })
            .check([&ctx](R& r) {
                // A dismissal takes its position from the card and has this field disabled, so
                // there is nothing to check.
                if (isDismissal(r)) return true;
                // The code must be set and also have a name in list 33; a code whose name is blank
                // is refused like a missing one.
                if (r.PAR != 0 && !refs::PAVADIN2(ctx, 33, r.PAR).trimmed().isEmpty()) return true;
                dlg::MSGF(ctx, 2008, 1, 0);
                return false;
            }),
        fm::lookup(&R::ST, QStringLiteral("Struktūrinis padalinys:"), refs::listLookup(ctx, 2, refs::PAV_T_E_2))
            .inGroup(kHire)
            .enabledWhen([](R& r) { return !isDismissal(r); }),
        fm::lookup(&R::DEPART, QStringLiteral("Departamentas:"), refs::listLookup(ctx, 170, refs::PAV_T_E_170))
            .inGroup(kHire)
            .enabledWhen([](R& r) { return !isDismissal(r); }),
        fm::lookup(&R::TKA, QStringLiteral("Tarifinė kategorija:"), lists::tariffLookup(ctx))
            .inGroup(kHire)
            .enabledWhen([](R& r) { return !isDismissal(r); }),
        fm::radio(&R::MVAP, QStringLiteral("Atlyginimo tipas:"),
                  {{QStringLiteral("Mėnesinis"), 0}, {QStringLiteral("Valandinis"), 1}})
            .inGroup(kHire)
            .enabledWhen([](R& r) { return !isDismissal(r); }),
        fm::radio(&R::PR_LAIK, QStringLiteral("Perkėlimas:"), {{QStringLiteral("Pastovus"), 0}, {QStringLiteral("Laikinas"), 1}})
            .inGroup(kHire)
            .enabledWhen([](R& r) { return !isDismissal(r) && kindOf(r).toInt() != 0; }),
        fm::text(&R::MA, QStringLiteral("Atlyginimo dydis:")).chars(50).inGroup(kHire).enabledWhen([](R& r) {
            return !isDismissal(r);
        }),
    };
}

// Needs the window as well as the context, because the check of the dismissal date changes another
// field and has to show it.
std::vector<fm::Field> dismissalFields(st::Context& ctx, fm::FormWindow& w) {
    return {
        fm::date(&R::ATDAT, QStringLiteral("Atleistas iš darbo:"))
            .calendar(QStringLiteral("Pasirinkite datą"))
            .inGroup(kDismissal)
            .enabledWhen(isDismissal)
            .check([&ctx, &w](R& r) {
                // A dismissal date and a work start date do not stand together in one order:
                // entering the first clears the second, and the controls are reloaded to show it.
                if (r.ATDAT != 0 && r.SUTDATA != 0) {
                    r.SUTDATA = 0;
                    w.load();
                }
                // Only for a dismissal is the date tested against the employee's hours for that
                // position. If hoursAfterDismissal() answers yes, the date is refused and the user
                // is told to delete the timesheet for the period first.
                if (kindOf(r) != QLatin1String("2") || !hoursAfterDismissal(ctx, r.TN, r.ET_NR, r.ATDAT)) return true;
                ui::MessageRequest m;
                m.text =
                    QStringLiteral("Norėdami atleisti darbuotoją, pirmiausia ištrinkite darbuotojo tabelį šiam laikotarpiui!");
                ui::messageSeam().ask(m);
                return false;
            }),
        fm::number(&R::ATL_STR, QStringLiteral("pagal LR DK.:"), QStringLiteral("@n_3B"))
            .chars(3)
            .inGroup(kDismissal)
            .enabledWhen(isDismissal),
        fm::number(&R::ATL_PKT, QStringLiteral("dalis:"), QStringLiteral("@n_3B"))
            .chars(3)
            .inGroup(kDismissal)
            .enabledWhen(isDismissal),
        fm::number(&R::ATL_SPD, QStringLiteral("punktas:"), QStringLiteral("@n_3B"))
            .chars(3)
            .inGroup(kDismissal)
            .enabledWhen(isDismissal),
        fm::text(&R::ATL_ISAK, QStringLiteral("Įsak. Nr.:")).chars(10).inGroup(kDismissal).enabledWhen(isDismissal),
    };
}

// The kind's own fields follow the kind as it changes.
void followKind(st::Context& ctx, fm::FormWindow& w, st::Tbl<db::PASKYR>& o, st::Tbl<db::ZM01D>& z) {
    // Shared because the handler outlives this call and must remember the kind from one event to
    // the next. It starts with the kind already in the record, so opening a stored dismissal does
    // not count as switching to one and clears nothing.
    auto lastKind = std::make_shared<QString>(kindOf(o.rec));
    w.afterEvent = [&o, &z, &ctx, &w, lastKind] {
        R& r = o.rec;
        const QString kind = kindOf(r);
        bool changed = false;
        // A hiring cannot be a temporary transfer, so the mark is dropped. A blank kind also reads
        // as 0 here.
        if (kind.toInt() == 0 && r.PR_LAIK != 0) {
            r.PR_LAIK = 0;
            changed = true;
        }
        // The proposal is made only while contract, start date, position and unit are all empty,
        // so that nothing the user has entered is overwritten.
        if (kind == QLatin1String("1") && r.SUTNR == 0 && r.SUTDATA == 0 && r.PAR == 0 && r.ST == 0) {
            int32_t nr = 0, date = 0;
            // If no contract is found, number and date stay 0, but position and unit are still
            // taken from the card.
            if (latestContract(ctx, r.TN, r.ET_NR, &nr, &date)) {
                r.SUTNR = nr;
                r.SUTDATA = date;
            }
            const auto [par, st] = cardPosition(z.rec, r.ET_NR);
            r.PAR = par;
            r.ST = st;
            changed = true;
        }
        // Done once, at the switch to dismissal and not on each later event. What belongs to a
        // hiring or change is cleared, and position, unit and department are taken from the card
        // even if others had been entered.
        if (kind == QLatin1String("2") && *lastKind != kind) {
            r.SUTNR = 0;
            r.SUTDATA = 0;
            r.PR_LAIK = 0;
            r.TKA = 0;
            r.MVAP = 0;
            r.MA = QString();
            r.DEPART = z.rec.DEPART;
            const auto [par, st] = cardPosition(z.rec, r.ET_NR);
            r.PAR = par;
            r.ST = st;
            changed = true;
        } else if (kind != QLatin1String("2") && *lastKind == QLatin1String("2")) {
            // On leaving the dismissal kind its date, legal ground and number are emptied, so they
            // are not saved with a hiring or change.
            r.ATDAT = 0;
            r.ATL_STR = r.ATL_PKT = r.ATL_SPD = 0;
            r.ATL_ISAK = QString();
            changed = true;
        }
        *lastKind = kind;
        // The controls are refilled only when this handler itself altered the record.
        if (changed) w.load();
    };
}

}  // namespace

void PASKYR_F(st::Context& ctx, QWidget* parent) {
    auto& o = ctx.table<db::PASKYR>();
    ui::TableUse use(o);
    ui::TableUse alias(ctx.table<db::PASKYRA>());
    ui::TableUse points(ctx.table<db::PAS_PUNK>());
    ui::TableUse lists(ctx.table<db::PAVAD>(), 0);
    ui::TableUse tariffs(ctx.table<db::TKAT>());
    const int request = fm::GLOBALREQUEST(ctx);
    const fm::FormDecl d = orderDeclaration(ctx);
    // The points list goes with the window and would answer for it: the
    // form's response is left once both are gone.
    struct KeepResponse {
        // Declared before the window and therefore destroyed after it, so this write comes last. A
        // response of 0 means that run() was not reached, and the global is left as it is.
        st::Context& c;
        int response = 0;
        ~KeepResponse() {
            if (response) fm::GLOBALRESPONSE(c) = response;
        }
    } keep{ctx};
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("PASKYR_F"));
    if (!w.prepare()) return;
    // The position tells anotherOrder() which stored row is the edited one; 0 stands for none yet.
    const int64_t self = request == fm::R_INSERT ? 0 : o.position();
    // The card is neither opened nor read here. The caller must have the order's employee in this
    // record, since followKind() takes position, unit and department from it.
    auto& z = ctx.table<db::ZM01D>();
    std::vector<fm::Field> f = orderFields(ctx, o, self);
    for (const std::vector<fm::Field>& column : {hireFields(ctx), dismissalFields(ctx, w)}) {
        f.push_back(fm::column());
        f.insert(f.end(), column.begin(), column.end());
    }
    f.push_back(fm::belowTabs());
    // Decided once, as the form opens. The points can be edited only for a stored change order;
    // switching the kind to a change inside the form does not open the list.
    const bool pointsOn = request == fm::R_CHANGE && kindOf(o.rec) == QLatin1String("1");
    f.push_back(
        fm::control(
            QString(), [&ctx, pointsOn](QWidget* page) { return pointsList(ctx, page, pointsOn); }, [] {}, [] { return true; })
            .acrossTab());
    f.push_back(fm::text(&R::PASTABA, QStringLiteral("Pastaba:")).chars(255));
    // Entries that only shape the page, and the points control, are left out. The rest join this
    // group in addition to their own, so that one call can lock all of them.
    for (fm::Field& x : f)
        if (x.kind != fm::Kind::Tab && x.kind != fm::Kind::Column && x.kind != fm::Kind::BelowTabs && x.kind != fm::Kind::Control)
            x.groups << kOrder;
    w.build(f);
    w.setWindowTitle(d.title);
    const app::Mem& m = app::mem();
    // With MVAR blank nothing is locked. Otherwise the fields are locked when MPOZ is 0 and a
    // stored order is being changed, or, whatever the request, when the user's flag for this right
    // is 1.
    if (!m.MVAR.trimmed().isEmpty() &&
        ((m.MPOZ == 0 && request == fm::R_CHANGE) || emp::userFlag(ctx, db::right::OrdersContracts) == 1))
        w.setGroupEnabled(kOrder, false);
    followKind(ctx, w, o, z);
    // The answer goes to keep and not straight to the global, which the closing window could still
    // overwrite.
    keep.response = w.run();
}

}  // namespace hr::contracts
