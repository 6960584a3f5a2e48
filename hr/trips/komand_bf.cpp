// The trip order entry KOMAND_BF, the order form KOMANDIRUOTES_F and the
// line form KOM_DIRB_F.  A new order takes the first free blank of the
// trip orders as its series and number and is stored with it, in one
// transaction, as its form opens, so its lines can be written at once; a
// copy its browse made waits in the browse's context and is pasted into
// it.  When the form has ended, the blank follows the order: given back,
// re-dated or spoiled.
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "dialogs/values.h"
#include "forms/browse.h"
#include "forms/card_list.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "hr/employees/employees.h"
#include "hr/employees/filters.h"
#include "hr/staff/qualification.h"
#include "hr/trips/trips.h"
#include "hr/trips/windows.h"
#include "lists/blnk_t.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"
#include "ui/message_box.h"
#include "users/status.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace hr::trips {

namespace {

using H = db::KOM_DIRA_Rec;
using L = db::KOM_DIRB_Rec;

bool loggedIn() { return !app::mem().MVAR.trimmed().isEmpty(); }

void refusal(const QString& text) {
    ui::MessageRequest m;
    m.text = text;
    m.icon = ui::Icon::Exclamation;
    ui::messageSeam().ask(m);
}

// The trip orders' rights flag: "1" lets a change only look and refuses
// an insert or a delete (message 6167, the response cancelled).
bool refusedByFlag(st::Context& ctx, int request, bool* readOnly) {
    *readOnly = false;
    if (!loggedIn() || emp::userFlag(ctx, kTripsFlag) != 1) return false;
    if (request == fm::R_CHANGE) {
        *readOnly = true;
        return false;
    }
    fm::Call call(ctx);
    dlg::MSGF(ctx, 6167, 1, 0);
    return true;
}

// Whether the rule set allows the employee of staff number `tn` (a number
// without a card is allowed: the picker is offered for it).
bool allowed(st::Context& ctx, int tn) {
    staff::ZM01_PVT(ctx, tn);
    const bool ok = usr::TAIS_RINK(ctx, ctx.table<db::ZM01D>().rec) != 0;
    ctx.error().clear();
    return ok;
}

class OrderForm {
public:
    OrderForm(st::Context& ctx, fm::FormWindow& w, bool readOnly)
        : ctx_(ctx), w_(w), h_(fm::recordOf<H>(w.table())), readOnly_(readOnly) {}

    std::vector<fm::Field> fields() {
        fm::Lookup seriesPick;
        seriesPick.pickHere = [this](QWidget* parent) {
            QString ser = h_.ISER.str(), dn = h_.INR.str();
            const series::Outcome o = lists::SER_E(ctx_, tripSeriesCall(), Qt::Key_F2, h_.IDATA, ser, dn, 0, parent);
            if (o == series::Outcome::Issued || o == series::Outcome::Released) {
                h_.ISER = ser;
                h_.INR = dn;
            }
            return true;
        };
        return {
            fm::tab(QStringLiteral("Įsakymo informacija")),
            fm::date(&H::IDATA, QStringLiteral("Įsakymo data:")).calendar(QStringLiteral("Parinkite datą")),
            fm::lookup(&H::ISER, QStringLiteral("Įsakymo serija:"), seriesPick).chars(15),
            fm::text(&H::INR, QStringLiteral("Įsakymo numeris:")).chars(10).check([this](H& h) {
                // A number typed by hand that is a free blank is taken; one
                // another document uses is refused.
                if (readOnly_) return true;
                const series::Outcome o = series::takeTypedNumber(ctx_, tripSeriesCall(), h.IDATA, h.ISER.str(), h.INR.str());
                ctx_.error().clear();
                if (o == series::Outcome::UsedNumber || o == series::Outcome::Busy) {
                    lists::tellOutcome(ctx_, o, h.ISER.str());
                    return false;
                }
                return true;
            }),
            fm::text(&H::KOMENTARAS, QStringLiteral("Komentaras:")).chars(255).inBox(),
            fm::control(
                QStringLiteral("Įsakymo sudėtis:"), [this](QWidget* p) { return makeLines(p); },
                [this] {
                    if (lines_) lines_->follow(h_.ID);
                },
                [] { return true; })
                .named(QStringLiteral("lines"))
                .browsed()
                .acrossTab(),
        };
    }

private:
    QWidget* makeLines(QWidget* page) {
        fm::BrowseDecl d;
        fm::editingButtons(d);
        d.updateButtons = w_.request() != fm::R_VIEW;
        fm::ViewDecl& v = d.view;
        v.table = &db::KOM_DIRB::decl();
        v.tableName = QStringLiteral("KOM_DIRB");
        v.lines = 8;
        v.columns = {
            fm::col<L>(QStringLiteral("Tab. Nr."), 60, true, [](const L& l) { return l.TN ? QString::number(l.TN) : QString(); }),
            fm::col<L>(QStringLiteral("Vardas, pavardė"), 240, false, [this](const L& l) { return staff::ZM01_PVT(ctx_, l.TN); }),
            fm::col(&L::NUO, QStringLiteral("Pradžia"), 90, QStringLiteral("@d10.b")),
            fm::col(&L::IKI, QStringLiteral("Pabaiga"), 90, QStringLiteral("@d10.b")),
        };
        v.groups = {{QStringLiteral("Darbuotojas"), 0, 1}};
        fm::SortDecl byOrder;
        byOrder.key = db::KOM_DIRB::ID_KEY;
        byOrder.range = 1;
        v.sorts = {byOrder};
        v.update = [this](st::Context& c) { KOM_DIRB_F(c, h_, &w_); };
        // The highlighted line's destination and purpose under the list;
        // only the line form writes them.
        d.build = [this](fm::BrowseWindow& w, QVBoxLayout* l) {
            const char* labels[] = {"Kelionė į:", "Kelionės tikslas:"};
            const char* names[] = {"TIKSLAS_A", "TIKSLAS_B"};
            const char* tips[] = {"Kelionės šalis", "Kelionės tikslas"};
            auto* row = new QHBoxLayout;
            for (int i = 0; i < 2; ++i) {
                auto* column = new QVBoxLayout;
                column->addWidget(new QLabel(QString::fromUtf8(labels[i]), &w));
                auto* e = new QPlainTextEdit(&w);
                e->setReadOnly(true);
                e->setObjectName(QString::fromLatin1(names[i]));
                e->setToolTip(QString::fromUtf8(tips[i]));
                e->setMaximumHeight(50);
                e->setEnabled(!readOnly_);
                column->addWidget(e);
                row->addLayout(column, 1);
                texts_[size_t(i)] = e;
            }
            l->addLayout(row);
        };
        d.onCurrent = [this](fm::BrowseWindow& w) {
            if (!texts_[0]) return;
            const bool any = !w.view().empty() && w.view().current() >= 0;
            const L l = any ? fm::recordOf<L>(w.view().page()[size_t(w.view().current())].image) : L{};
            texts_[0]->setPlainText(l.TIKSLAS_A.str().trimmed());
            texts_[1]->setPlainText(l.TIKSLAS_B.str().trimmed());
        };
        auto& b = ctx_.table<db::KOM_DIRB>();
        b.clear();
        b.rec.ID = h_.ID.value();
        lines_ = new fm::CardList(ctx_, d, fm::fieldIndex(db::KOM_DIRB::decl(), &L::ID), h_.ID, true, page);
        lines_->setObjectName(QStringLiteral("lines"));
        lines_->browse().redisplay();
        return lines_;
    }

    st::Context& ctx_;
    fm::FormWindow& w_;
    H& h_;
    bool readOnly_;
    fm::CardList* lines_ = nullptr;
    std::array<QPlainTextEdit*, 2> texts_{};
};

}  // namespace

void KOM_DIRB_F(st::Context& ctx, const H& order, QWidget* parent) {
    const int request = fm::GLOBALREQUEST(ctx);
    // Lines only under an order with its number and date.
    if (order.INR.str().trimmed().isEmpty() || order.IDATA == 0) {
        fm::Call call(ctx);
        dlg::KLAIDA_TIMER(ctx, QStringLiteral("Duomenų trūkumas"),
                          QStringLiteral("Nenurodyta įsakymo antraštės informacija | Nurodykite įsakymo datą ir numerį!"),
                          QStringLiteral("Dėmesio"));
        return;
    }
    ui::TableUses uses{ctx.table<db::DTABEL>(), ctx.table<db::KOM_DIRB>(), ctx.table<db::TAISEIL>(), ctx.table<db::ZM01D>()};
    if (!uses.ok()) {
        fm::Call call(ctx);
        return;
    }
    auto& b = ctx.table<db::KOM_DIRB>();
    if ((request == fm::R_CHANGE || request == fm::R_DELETE) && loggedIn() && !allowed(ctx, b.rec.TN)) {
        fm::Call call(ctx);
        dlg::MSGF(ctx, 6167, 1, 0);
        return;
    }
    bool readOnly = false;
    if (refusedByFlag(ctx, request, &readOnly)) return;
    const int32_t id = order.ID;
    fm::FormDecl d;
    d.table = &db::KOM_DIRB::decl();
    d.tableName = QStringLiteral("KOM_DIRB");
    d.confirm = fm::Confirm::Cancel23;
    d.deleteBeforeOpen = true;
    d.title = fm::recordTitle(request);
    const st::TableDecl& td = db::KOM_DIRB::decl();
    d.historyFields = {fm::fieldIndex(td, &L::TN),  fm::fieldIndex(td, &L::ET_NR),     fm::fieldIndex(td, &L::NUO),
                       fm::fieldIndex(td, &L::IKI), fm::fieldIndex(td, &L::TIKSLAS_A), fm::fieldIndex(td, &L::TIKSLAS_B)};
    d.prime = [id](st::Table& t) { fm::recordOf<L>(t).ID = id; };
    // The timesheets already formed for the trip's months are named; the
    // line is saved all the same.
    d.complete = [&ctx](st::Table& t) {
        const L& l = fm::recordOf<L>(t);
        const QString name = staff::ZM01_PVT(ctx, l.TN);
        const QString text = timesheetWarning(ctx, name, l.NUO, l.IKI);
        if (!text.isEmpty()) dlg::KLAIDA_TIMER(ctx, QStringLiteral("Koreguoti žiniaraštį"), text, QStringLiteral("Dėmesio"), 60);
        return true;
    };
    fm::FormWindow w(ctx, d, parent ? parent : emp::windowParent());
    w.setObjectName(QStringLiteral("KOM_DIRB_F"));
    if (!w.prepare()) return;
    if (request != fm::R_DELETE) {
        fm::Lookup employees = emp::staffLookup(ctx);
        employees.exists = [&ctx](int tn) {
            staff::ZM01_PVT(ctx, tn);
            return ctx.table<db::ZM01D>().rec.TN == tn;
        };
        employees.nameObject = QStringLiteral("PVT");
        std::vector<fm::Field> fields = {
            fm::tab(QStringLiteral("Komandiruotės informacija")),
            fm::lookup(&L::TN, QStringLiteral("Darbuotojas:"), employees)
                .chars(5)
                .tipped(QStringLiteral("Tabelinis numeris"))
                .check([&ctx](L& l) {
                    if (l.TN == 0) {
                        dlg::MSGF(ctx, 1022, 1, 0);
                        return false;
                    }
                    if (loggedIn() && !allowed(ctx, l.TN)) {
                        refusal(QStringLiteral("Neleistinas tab. Nr."));
                        return false;
                    }
                    return true;
                }),
            fm::radio(&L::ET_NR, QStringLiteral("Etatas:"),
                      {{QStringLiteral("1"), 0},
                       {QStringLiteral("2"), 1},
                       {QStringLiteral("3"), 2},
                       {QStringLiteral("4"), 3},
                       {QStringLiteral("Visiems"), 9}})
                .tipped(QStringLiteral("Etato numeris, kuriam rašomas įsakymas.")),
            fm::date(&L::NUO, QStringLiteral("Pradžia:"))
                .calendar(QStringLiteral("Parinkite datą"))
                .tipped(QStringLiteral("Laikotarpio pradžia"))
                .check([&ctx](L& l) {
                    if (l.NUO != 0) return true;
                    dlg::MSGF(ctx, 5019, 1, 0);
                    return false;
                }),
            fm::date(&L::IKI, QStringLiteral("Pabaiga:"))
                .calendar(QStringLiteral("Parinkite datą"))
                .tipped(QStringLiteral("Laikotarpio pabaiga"))
                .check([&ctx](L& l) {
                    if (l.IKI == 0) {
                        dlg::MSGF(ctx, 5005, 1, 0);
                        return false;
                    }
                    if (l.IKI < l.NUO) {
                        dlg::MSGF(ctx, 4009, 1, 0);
                        return false;
                    }
                    return true;
                }),
            fm::display<L>(QStringLiteral("Kelionės trukmė kalendorinėmis dienomis:"),
                           [](L& l) { return QString::number(int(l.IKI) - int(l.NUO) + 1); }),
            fm::text(&L::TIKSLAS_A, QStringLiteral("Kelionės adresas:"))
                .chars(250)
                .inBox()
                .tipped(QStringLiteral("Kelionės šalis")),
            fm::text(&L::TIKSLAS_B, QStringLiteral("Kelionės tikslas:"))
                .chars(250)
                .inBox()
                .tipped(QStringLiteral("Kelionės tikslas")),
        };
        w.build(fields);
        w.okButton()->setText(QStringLiteral("&Tęsti"));
        w.okButton()->setToolTip(QStringLiteral("Patvirtinti pakeitimus ir uždaryti langą."));
        w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
        w.control(&L::TN)->setFocus();
        if (readOnly) w.setReadOnly(true);
    }
    w.run();
}

void KOMANDIRUOTES_F(st::Context& ctx, bool readOnly, OrderStart& start, QWidget* parent) {
    const int request = fm::GLOBALREQUEST(ctx);
    fm::FormDecl d;
    series::FirstFree numbered;
    addsNewOrders(d, ctx, &numbered);
    d.confirm = fm::Confirm::Cancel23;
    d.deleteBeforeOpen = true;
    d.title = fm::recordTitle(request);
    d.keyNames = {{db::KOM_DIRA::ID_KEY, QStringLiteral("KOMA:ID_KEY")}, {db::KOM_DIRA::UNI_KEY, QStringLiteral("KOMA:UNI_KEY")}};
    const st::TableDecl& td = db::KOM_DIRA::decl();
    d.historyFields = {fm::fieldIndex(td, &H::IDATA), fm::fieldIndex(td, &H::ISER), fm::fieldIndex(td, &H::INR),
                       fm::fieldIndex(td, &H::KOMENTARAS)};
    // Saved: the blank follows the series, number and date, in the order's
    // transaction.
    d.side = [&ctx, request, &start](st::Table& t) {
        const H h = fm::recordOf<H>(t);
        return ri::SideWrites{{&ctx.table<db::BLNK>()},
                              [&ctx, request, &start, h] { return keepBlankInStep(ctx, request, fm::RS_COMPLETED, start, h); }};
    };
    // Deleted, or a new one abandoned: its lines go with it, the pasted
    // ones and the ones written through the line form alike, and its blank
    // is spoiled or given back, all in one transaction.
    d.sideDelete = [&ctx, request, &start](st::Table& t) {
        const H h = fm::recordOf<H>(t);
        return ri::SideWrites{{&ctx.table<db::KOM_DIRB>(), &ctx.table<db::BLNK>()}, [&ctx, request, &start, h] {
                                  const int response = request == fm::R_DELETE ? fm::RS_COMPLETED : fm::RS_CANCELLED;
                                  return removeLines(ctx, h.ID) && keepBlankInStep(ctx, request, response, start, h);
                              }};
    };
    fm::FormWindow w(ctx, d, parent ? parent : emp::windowParent());
    w.setObjectName(QStringLiteral("KOMANDIRUOTES_F"));
    if (!w.prepare()) return;
    H& h = fm::recordOf<H>(w.table());
    // The blank the order opens with (a new one's as it was numbered):
    // what the steps after the form and the series field start from.
    start = OrderStart{h.ISER.str(), h.INR.str(), h.IDATA};
    series::SeriesMemory& m = series::memoryOf(ctx);
    m.SER = app::rclip(h.ISER.str());
    m.DOK_DN = h.INR.str().trimmed().toInt();
    m.DATA = h.IDATA;
    if (request == fm::R_INSERT && numbered.outcome != series::Outcome::Issued)
        lists::tellOutcome(ctx, numbered.outcome, numbered.series);
    TripCopy& copy = KOP_KOMA(ctx);
    if (request == fm::R_INSERT && copy.waiting()) {
        // The copied header into the new order (its own id kept) and the
        // copied lines under it at once.
        const int32_t id = h.ID;
        h = copy.order;
        h.ID = id;
        pasteLines(ctx, copy, id);
        ctx.error().clear();
        copy = TripCopy{};
    }
    OrderForm f(ctx, w, readOnly);
    if (request != fm::R_DELETE) {
        w.build(f.fields());
        w.okButton()->setText(QStringLiteral("&Tęsti"));
        w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
        w.control(&H::IDATA)->setFocus();
        if (readOnly) {
            w.setEnabled(w.control(&H::IDATA), false);
            w.setEnabled(w.control(&H::ISER), false);
            w.setEnabled(w.control(&H::INR), false);
        }
        w.load();
    }
    w.run();
}

void KOMAND_BF(st::Context& ctx, QWidget* parent) {
    ui::TableUses uses{ctx.table<db::KOM_DIRA>(), ctx.table<db::KOM_DIRB>(), ctx.table<db::BLNK>(),      ctx.table<db::BLNKA>(),
                       ctx.table<db::TAISEIL>(),  ctx.table<db::ZM01D>(),    {ctx.table<db::PAVAD>(), 0}};
    const int request = fm::GLOBALREQUEST(ctx);
    if (!uses.ok()) {
        fm::Call call(ctx);
        return;
    }
    auto& a = ctx.table<db::KOM_DIRA>();
    // An order with a line the user's rule set hides is not deleted.
    if (request == fm::R_DELETE && refusedLine(ctx, a.rec.ID)) {
        fm::Call call(ctx);
        dlg::MSGF(ctx, 6167, 1, 0);
        return;
    }
    bool readOnly = false;
    if (refusedByFlag(ctx, request, &readOnly)) return;
    // A new order is numbered by its form, in the transaction that adds
    // it: one that is not added has taken no blank.
    OrderStart start;
    fm::GLOBALREQUEST(ctx) = request;
    KOMANDIRUOTES_F(ctx, readOnly, start, parent);
    const int response = fm::GLOBALRESPONSE(ctx);
    series::memoryOf(ctx) = series::SeriesMemory{};
    KOP_KOMA(ctx) = TripCopy{};
    fm::GLOBALRESPONSE(ctx) = response;
}

}  // namespace hr::trips
