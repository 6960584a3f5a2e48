// A fuel purchase document's lines kuras_a "Pirkimo eilutės" with their
// detail by fuel card and vehicle, and the purchase line form kuras_b_f;
// each change counts the document's totals again in its transaction.
#include "dialogs/messages.h"
#include "fleet/fuel/fuel_windows.h"
#include "fleet/fuel/purchases.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "integrity/integrity.h"
#include "refs/pavad.h"
#include "report/picture.h"
#include "tables/accounting.h"
#include "tables/fleet.h"
#include "tables/fleet_suite.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace fleet {

using st::Decimal;

namespace {

using A = db::KUR_A_Rec;
using B = db::KUR_B_Rec;

bool refuse(const QString& text) {
    ui::MessageRequest m;
    m.text = text;
    ui::messageSeam().ask(m);
    return false;
}

QString quantityText(Decimal k) { return rpt::format(QStringLiteral("@n-_14.3B"), rpt::val(k)).trimmed(); }

QString materialName(st::Context& ctx, int32_t nn) {
    auto& m = ctx.table<db::ZM15M>();
    // A closed table or a number of 0 gives a blank name, so list columns can call this for
    // unfinished rows.
    if (!m.isOpen() || nn == 0) return QString();
    m.clear();
    m.rec.NN = nn;
    const QString name = m.lookup(db::ZM15M::NN_KEY) ? m.rec.VP.str() : QString();
    // A material that is not found is no failure for the caller, so the error the lookup may leave
    // is wiped and a later errorCode() test does not trip over it.
    ctx.error().clear();
    return name;
}

// The first card of a holder in card order; blank when he has none.
QString firstCard(st::Context& ctx, int16_t ma) {
    // This walks the shared KORTMA buffer and leaves another record in it, so a caller that needs
    // the current KORTMA record has to copy it first.
    auto& k = ctx.table<db::KORTMA>();
    k.clear();
    k.rec.MA = ma;
    k.setFrom(db::KORTMA::MA_KEY);
    // Reading from a key start yields the nearest following record, not necessarily this holder's.
    // If holder 5 has no card and holder 7 does, next() succeeds with MA 7, and the comparison
    // turns that into a blank card.
    const QString card = k.next() && k.rec.MA == ma ? k.rec.KORT_NR.str() : QString();
    ctx.error().clear();
    return card;
}

// The position of the highlighted row; 0 on an empty list.
int64_t highlightedLine(fm::BrowseWindow& w) {
    const fm::PagedView& v = w.view();
    return v.empty() || v.current() < 0 ? 0 : v.page()[size_t(v.current())].id();
}

// Both sides name the purchase line: EIL_NRA in the detail is the number of the parent line, not
// the detail's own EIL_NR. The series is compared without regard to case, so "ab" and "AB" belong
// to the same document. The key walks below use this as their stop condition.
bool sameLine(const B& b, const A& a) {
    return b.DAT == a.DAT && b.SER.str().toUpper() == a.SER.str().toUpper() && b.DN == a.DN && b.EIL_NRA == a.EIL_NR;
}

// The detail line's purchase line recounted in the write's transaction.
ri::SideWrites recount(st::Context& ctx, const A& line, int32_t leaving = 0) {
    // The purchase line is captured by value because the write runs later, when the KUR_A buffer
    // may hold another record. "leaving" is the number of a detail line about to be deleted;
    // numbering starts at 1, so 0 stands for none. A false answer reports the failure of the side
    // write to the form.
    return {{&ctx.table<db::KUR_A>(), &ctx.table<db::KUR_B>()}, [&ctx, line, leaving] {
                if (recountSplit(ctx, line.DAT, line.SER.str(), line.DN, line.EIL_NR, leaving)) return true;
                dlg::KLAIDAIRASANT(ctx, QStringLiteral("KUR_A"));
                return false;
            }};
}

fm::BrowseDecl linesDecl(st::Context& ctx) {
    st::Context* c = &ctx;
    fm::BrowseDecl d;
    d.title = QStringLiteral("Pirkimo eilutės");
    d.updateButtons = false;
    d.popup = QString();
    d.popupActions = {};
    fm::ViewDecl& v = d.view;
    v.table = &db::KUR_A::decl();
    v.tableName = QStringLiteral("KUR_A");
    v.lines = 6;
    // The first two columns are markers without a caption: "*" while the line is not handed over,
    // "?" while the detailed quantity differs from the purchased one. With K 100 and K_PASK 60 the
    // row carries "?", and it disappears when both are equal.
    v.columns = {
        fm::col<A>(QString(), 16, false, [](const A& r) { return handedOver(r) ? QString() : QStringLiteral("*"); }),
        fm::col<A>(QString(), 16, false,
                   [](const A& r) { return r.K.value() != r.K_PASK.value() ? QStringLiteral("?") : QString(); }),
        fm::col(&A::EIL_NR, QStringLiteral("Eil. Nr."), 60, QStringLiteral("@n_8B"), true),
        fm::col(&A::K, QStringLiteral("Kiekis"), 95, QStringLiteral("@n-_14.3B"), true),
        fm::col(&A::K_PASK, QStringLiteral("Kiekis (pask.)"), 95, QStringLiteral("@n-_14.3B"), true),
        fm::col(&A::NN, QStringLiteral("Kodas"), 65, QStringLiteral("@n_8B"), true),
        fm::col<A>(QStringLiteral("Pavadinimas"), 170, false, [c](const A& r) { return materialName(*c, r.NN); }),
        fm::col(&A::MA, QStringLiteral("Kodas"), 50, QStringLiteral("@n_5B"), true),
        fm::col<A>(QStringLiteral("Pavadinimas"), 170, false, [c](const A& r) { return refs::PAVADIN2(*c, 1, r.MA); }),
    };
    // The group bounds are column indexes from 0 and count the two marker columns, so 5 and 6 are
    // the material's code and name, 7 and 8 the holder's. Adding a column in front means moving
    // these numbers.
    v.groups = {{QStringLiteral("Kuras"), 5, 6}, {QStringLiteral("Materialiai atsakingas"), 7, 8}};
    fm::SortDecl s;
    s.key = db::KUR_A::INV_KEY;
    // The range takes its values from the KUR_A buffer, which the kuras_a constructor fills before
    // it creates the list.
    s.range = 3;  // the document's date, series and number
    s.locator = fm::LocatorKind::Number;
    s.locatorField = fm::fieldIndex(db::KUR_A::decl(), &A::EIL_NR);
    v.sorts = {s};
    // Purchase lines come only from the collection.
    v.update = [](st::Context& x) {
        // Whatever edit is requested here is answered as cancelled, and the request is cleared so
        // that it does not linger for the next window.
        fm::GLOBALREQUEST(x) = 0;
        fm::GLOBALRESPONSE(x) = fm::RS_CANCELLED;
    };
    return d;
}

fm::BrowseDecl detailsDecl(st::Context& ctx) {
    st::Context* c = &ctx;
    fm::BrowseDecl d;
    d.title = QStringLiteral("Detalizacija");
    d.insertText = QStringLiteral("Įterpti");
    d.changeText = QStringLiteral("Redaguoti");
    d.deleteText = QStringLiteral("Šalinti");
    d.popup = QStringLiteral("Įterpti|Redaguoti|Šalinti");
    d.popupActions = {fm::Action::Insert, fm::Action::Change, fm::Action::Delete};
    fm::ViewDecl& v = d.view;
    v.table = &db::KUR_B::decl();
    v.tableName = QStringLiteral("KUR_B");
    v.lines = 7;
    v.columns = {
        fm::col(&B::EIL_NR, QStringLiteral("Eil. Nr."), 60, QStringLiteral("@n_8B"), true),
        fm::col(&B::MA, QStringLiteral("Kodas"), 50, QStringLiteral("@n_5B"), true),
        fm::col<B>(QStringLiteral("Pavadinimas"), 190, false, [c](const B& r) { return refs::PAVADIN2(*c, 1, r.MA); }),
        fm::col(&B::KORT_NR, QStringLiteral("Kortelės Nr."), 150),
        fm::col(&B::CEK_NR, QStringLiteral("Čekio Nr."), 150),
        fm::col(&B::K, QStringLiteral("Kiekis"), 95, QStringLiteral("@n-_14.3B"), true),
    };
    v.groups = {{QStringLiteral("Materialiai atsakingas"), 1, 2}};
    // The field parameter is generic because the three sort fields have different member types.
    auto sort = [](const QString& tab, int key, auto field, fm::LocatorKind kind) {
        fm::SortDecl s;
        s.tab = tab;
        s.key = key;
        // The three orders share the same four leading fields, so changing the tab reorders the
        // rows but stays within one purchase line. lineChanged puts those four values into the
        // KUR_B buffer.
        s.range = 4;  // the purchase line
        s.locator = kind;
        s.locatorField = fm::fieldIndex(db::KUR_B::decl(), field);
        return s;
    };
    v.sorts = {sort(QStringLiteral("Eil. Nr."), db::KUR_B::INV_KEY, &B::EIL_NR, fm::LocatorKind::Number),
               sort(QStringLiteral("Mat. atsak."), db::KUR_B::MA_KEY, &B::MA, fm::LocatorKind::Number),
               sort(QStringLiteral("Kort. Nr."), db::KUR_B::KORT_KEY, &B::KORT_NR, fm::LocatorKind::Text)};
    return d;
}

}  // namespace

void kuras_b_f(st::Context& ctx, QWidget* parent) {
    auto& b = ctx.table<db::KUR_B>();
    ui::TableUse useB(b, 1), useK(ctx.table<db::KORTMA>(), 1), useA(ctx.table<db::KUR_A>(), 1), useD(ctx.table<db::KUR_D>(), 1),
        useP(ctx.table<db::PAVAD>(), 0), useM(ctx.table<db::ZM15M>(), 0);
    // On entry the KUR_A buffer must hold the purchase line the detail belongs to. The copy keeps
    // the callbacks, the limit and the caption on that line even if the buffer moves while the
    // form is open.
    const A line = ctx.table<db::KUR_A>().rec;
    fm::FormDecl d;
    d.table = &db::KUR_B::decl();
    d.tableName = QStringLiteral("KUR_B");
    d.deleteBeforeOpen = true;
    d.confirm = fm::Confirm::Cancel23;
    d.keyNames = {{db::KUR_B::INV_KEY, QStringLiteral("KRB:INV_KEY")}};
    // A new line takes the next number and the last line's holder with his
    // first card.
    d.prime = [&ctx, line](st::Table& t) {
        auto& r = fm::recordOf<B>(t);
        int32_t last = 0;
        int16_t holder = 0;
        // The walk uses the KUR_B buffer, the same one the form edits, so the new line's fields
        // are filled in only after the walk and the clear; set earlier, they would be lost.
        auto& other = ctx.table<db::KUR_B>();
        other.clear();
        other.rec.DAT = line.DAT;
        other.rec.SER = line.SER;
        other.rec.DN = line.DN;
        other.rec.EIL_NRA = line.EIL_NR;
        other.setFrom(db::KUR_B::INV_KEY);
        while (other.next() && sameLine(other.rec, line)) {
            last = other.rec.EIL_NR;
            holder = other.rec.MA;
        }
        ctx.error().clear();
        other.clear();
        r.DAT = line.DAT;
        r.SER = line.SER;
        r.DN = line.DN;
        r.NN = line.NN;
        r.EIL_NRA = line.EIL_NR;
        r.EIL_NR = last + 1;
        r.MA = holder;
        r.KORT_NR = holder ? firstCard(ctx, holder) : QString();
    };
    // Inserts and changes have the purchase line counted again with no line left out; the delete
    // below passes its own number instead.
    d.side = [&ctx, line](st::Table&) { return recount(ctx, line); };
    // A deleted detail line takes its transfer links with it.
    d.sideDelete = [&ctx, line](st::Table& t) {
        // The deleted line is copied because the write runs later and has to find the links by
        // these values.
        const B gone = fm::recordOf<B>(t);
        ri::SideWrites s = recount(ctx, line, gone.EIL_NR);
        // KUR_D joins the two tables of the recount, since the links are deleted in the same side
        // write.
        s.tables.push_back(&ctx.table<db::KUR_D>());
        // The recount is taken out before s.write is replaced, so that the new function can call
        // it as its last step.
        const auto total = s.write;
        s.write = [&ctx, gone, total] {
            auto& l = ctx.table<db::KUR_D>();
            // Positions are collected first and the links deleted afterwards, so the deletions do
            // not disturb the walk along the key.
            std::vector<int64_t> links;
            l.clear();
            l.rec.DAT = gone.DAT;
            l.rec.SER = gone.SER;
            l.rec.DN = gone.DN;
            l.rec.EIL_NRA = gone.EIL_NRA;
            l.rec.EIL_NRB = gone.EIL_NR;
            l.setFrom(db::KUR_D::INV_KEY);
            while (l.next() && l.rec.DAT == gone.DAT && l.rec.SER.str().toUpper() == gone.SER.str().toUpper() &&
                   l.rec.DN == gone.DN && l.rec.EIL_NRA == gone.EIL_NRA && l.rec.EIL_NRB == gone.EIL_NR)
                links.push_back(l.position());
            // Reaching the end of the table is a normal end of the walk. Another error means the
            // list of links may be incomplete, so the write fails before a link has been deleted.
            if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) return false;
            ctx.error().clear();
            for (int64_t p : links)
                if (!l.getPosition(p) || !l.del()) {
                    dlg::KLAIDAIRASANT(ctx, QStringLiteral("KUR_D"));
                    return false;
                }
            // The recount comes last, after the links are gone, and its answer decides the whole
            // side write.
            return total();
        };
        return s;
    };
    // The holder whose card the line holds: another one brings his first
    // card (the stored line's after another station changed it).
    auto lastSeen = std::make_shared<int16_t>(0);
    // The number is held by a shared pointer because this callback, the list pick and the holder's
    // check all have to see the same value.
    d.reread = [lastSeen](st::Table& t) { *lastSeen = fm::recordOf<B>(t).MA; };
    fm::FormWindow w(ctx, d, parent);
    if (!w.prepare()) return;
    // Deleting needs no fields; the links and the recount are handled by sideDelete, so the form
    // runs without build().
    if (w.request() == fm::R_DELETE) {
        w.run();
        return;
    }
    B& r = fm::recordOf<B>(b);
    // The limit is worked out once, before the user can change the quantity. For a change the
    // line's own stored quantity goes in, because it is already part of what has been detailed; a
    // new line brings 0.
    const Decimal limit = detailLimit(line, w.request() == fm::R_INSERT ? Decimal(0, 3) : r.K.value());
    *lastSeen = r.MA;
    // The holder's check: any card of his will do.
    fm::Lookup holders;
    // A holder counts as existing here when he has at least one fuel card, not merely an entry in
    // the list of people. The result is compared with the full number, not the 16-bit one: 70000
    // is cut to 4464 for the search, and a record found for 4464 does not match 70000.
    holders.exists = [&ctx](int ma) {
        auto& k = ctx.table<db::KORTMA>();
        k.clear();
        k.rec.MA = int16_t(ma);
        k.setFrom(db::KORTMA::MA_KEY);
        const bool found = k.next() && k.rec.MA == ma;
        ctx.error().clear();
        return found;
    };
    // A card picked in the list stays with its holder.
    holders.pick = [&ctx, &r, lastSeen](int* ma, QWidget* p) {
        auto& k = ctx.table<db::KORTMA>();
        k.clear();
        k.rec.MA = int16_t(*ma);
        // The card list opens in select mode and leaves the chosen record in the KORTMA buffer. If
        // it ends in another way, nothing in the form's record has been touched.
        if (fm::callWith(ctx, fm::R_SELECT, [&] { kortma_t(ctx, p); }) != fm::RS_COMPLETED) return false;
        *ma = k.rec.MA;
        // The picked card is stored together with its holder in lastSeen. Otherwise the holder's
        // check would see a new holder and replace the pick by his first card: with cards A and B
        // and B picked, A would come back.
        r.KORT_NR = k.rec.KORT_NR.str();
        *lastSeen = k.rec.MA;
        return true;
    };
    holders.name = [&ctx](int ma) { return refs::PAVADIN2(ctx, 1, ma); };
    const QString caption = QStringLiteral("Kuro detalizacija - ") +
                            (line.DAT ? rpt::format(QStringLiteral("@d10."), rpt::val(int64_t(line.DAT))) : QString()) +
                            QLatin1Char(' ') + line.SER.str() + QLatin1Char(' ') + QString::number(line.DN);
    w.build({
        fm::tab(QStringLiteral("Kuro detalizacija")),
        fm::display<B>(
            QStringLiteral("Nomenklatūrinis numeris:"),
            [&ctx](B& x) { return (x.NN ? QString::number(x.NN) : QString()) + QStringLiteral("  ") + materialName(ctx, x.NN); })
            .named(QStringLiteral("NN")),
        fm::display<B>(QStringLiteral("Eil. Nr.:"), [](B& x) { return x.EIL_NR ? QString::number(x.EIL_NR) : QString(); })
            .named(QStringLiteral("EIL_NR")),
        fm::lookup(&B::MA, QStringLiteral("Materialiai atsakingas:"), holders).chars(5).check([&ctx, &w, lastSeen](B& x) {
            // Unlike in KORTMA_F, a holder of 0 is refused here, after the same message 1005.
            if (x.MA == 0) {
                dlg::MSGF(ctx, 1005);
                return false;
            }
            // Another holder brings his first card.
            if (x.MA != *lastSeen) {
                // A change of holder overwrites the card number even if one was typed, because the
                // old card belongs to someone else. A holder without cards gets a blank number,
                // which the next field's check refuses.
                x.KORT_NR = firstCard(ctx, x.MA);
                *lastSeen = x.MA;
                // The record was changed behind the fields, so they are loaded again to show the
                // new card.
                w.load();
            }
            return true;
        }),
        fm::text(&B::KORT_NR, QStringLiteral("Kortelės numeris:")).chars(20).check([](B& x) {
            return !x.KORT_NR.isBlank() || refuse(QStringLiteral("Kortelės numerį įvesti būtina"));
        }),
        fm::text(&B::CEK_NR, QStringLiteral("Čekio numeris:")).chars(20).check([](B& x) {
            return !x.CEK_NR.isBlank() || refuse(QStringLiteral("Čekio numerį įvesti būtina"));
        }),
        // Zero and negative quantities pass: reversing purchase lines are
        // negative.
        fm::number(&B::K, QStringLiteral("Kiekis:"), QStringLiteral("@n-_14.3B")).chars(14).check([limit](B& x) {
            // The comparison is one-sided: with a limit of 40.000, 40.000 passes, 40.001 is
            // refused and -5.000 passes.
            return x.K.value() <= limit || refuse(QStringLiteral("Per didelis kiekis"));
        }),
    });
    w.setWindowTitle(caption);
    w.run();
}

void KURO_EIL_REDAG(st::Context& ctx, QWidget* parent) {
    const A& a = ctx.table<db::KUR_A>().rec;
    const int request = fm::GLOBALREQUEST(ctx);
    // A line that is handed over accepts no edits at all. A fully detailed one refuses just a new
    // line: with K 100 and K_PASK 100 an insert is cancelled, while change and delete still open
    // the form. With K_PASK 60 the insert opens too.
    if (handedOver(a) || (request == fm::R_INSERT && a.K.value() == a.K_PASK.value())) {
        fm::GLOBALREQUEST(ctx) = 0;
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
        return;
    }
    kuras_b_f(ctx, parent);
}

kuras_a::kuras_a(st::Context& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setWindowTitle(QStringLiteral("Kuro detalizacija"));
    setObjectName(QStringLiteral("kuras_a"));
    // The uses are stored in kept_ and thus last as long as the window, not just the constructor.
    for (st::Table* t : {static_cast<st::Table*>(&ctx.table<db::KUR_A>()), static_cast<st::Table*>(&ctx.table<db::KUR_B>()),
                         static_cast<st::Table*>(&ctx.table<db::KUR_D>()), static_cast<st::Table*>(&ctx.table<db::KUR_K>()),
                         static_cast<st::Table*>(&ctx.table<db::MRM1>())})
        kept_.push_back(std::make_shared<ui::TableUse>(*t, 1));
    kept_.push_back(std::make_shared<ui::TableUse>(ctx.table<db::PAVAD>(), 0));
    kept_.push_back(std::make_shared<ui::TableUse>(ctx.table<db::ZM15M>(), 0));
    // The document shown is whatever the KUR_K buffer holds on entry; KURO_DETALES positions it.
    // The copy makes the header and the ranges independent of later moves of that buffer.
    const db::KUR_K_Rec k = ctx.table<db::KUR_K>().rec;
    auto& m = ctx.table<db::MRM1>();
    m.clear();
    m.rec.KODAS = k.TP;
    // Without a supplier code no search is made; an unknown code leaves the name blank, and the
    // error is cleared on the next line.
    const QString supplier = k.TP && m.get(db::MRM1::KODAS_KEY) ? m.rec.IP.str() : QString();
    ctx.error().clear();

    auto* top = new QVBoxLayout(this);
    auto* head =
        new QLabel(QStringLiteral("Data: %1   Serija: %2   Nr.: %3   Tiekėjas: %4 %5")
                       .arg(k.DAT ? rpt::format(QStringLiteral("@d10."), rpt::val(int64_t(k.DAT))) : QString(), k.SER.str())
                       .arg(k.DN)
                       .arg(k.TP ? QString::number(k.TP) : QString(), supplier),
                   this);
    head->setObjectName(QStringLiteral("header"));
    top->addWidget(head);

    auto& a = ctx.table<db::KUR_A>();
    // The list of purchase lines takes its range from this buffer, so date, series and number have
    // to be in place before the lists are created below.
    a.clear();
    a.rec.DAT = k.DAT;
    a.rec.SER = k.SER;
    a.rec.DN = k.DN;
    auto& b = ctx.table<db::KUR_B>();
    b.clear();
    // The caller's request and response are put aside, because the lists share these globals. Each
    // list is created with request 0, and the caller's values are put back afterwards.
    const int request = fm::GLOBALREQUEST(ctx), response = fm::GLOBALRESPONSE(ctx);
    linesD_ = std::make_unique<fm::BrowseDecl>(linesDecl(ctx));
    detailsD_ = std::make_unique<fm::BrowseDecl>(detailsDecl(ctx));
    // Only another highlighted line changes the details: the list redraws
    // the same line too (a resize, even while a detail line's form is
    // open), and the details' reading would wipe that form's record in the
    // shared buffer.
    linesD_->onCurrent = [this](fm::BrowseWindow& w) {
        if (highlightedLine(w) != shownLine_) lineChanged();
    };
    // After an edit both lists show the new state; queued, so the details
    // list finishes its own step first.
    detailsD_->view.update = [this](st::Context& c) {
        KURO_EIL_REDAG(c, this);
        // The window is the context object of the queued call, so Qt drops the call if the window
        // is destroyed before it is delivered.
        QMetaObject::invokeMethod(
            this, [this] { refresh(); }, Qt::QueuedConnection);
    };
    fm::GLOBALREQUEST(ctx) = 0;
    details_ = new fm::BrowseWindow(ctx, *detailsD_, this);
    fm::GLOBALREQUEST(ctx) = 0;
    lines_ = new fm::BrowseWindow(ctx, *linesD_, this);
    fm::GLOBALREQUEST(ctx) = request;
    fm::GLOBALRESPONSE(ctx) = response;
    // The browse windows become plain child widgets here; their own close and select buttons make
    // no sense inside this dialog.
    for (fm::BrowseWindow* w : {lines_, details_}) {
        w->setWindowFlags(Qt::Widget);
        w->closeButton()->hide();
        w->selectButton()->hide();
    }
    top->addWidget(lines_, 1);
    quantity_ = new QLabel(this);
    quantity_->setObjectName(QStringLiteral("KRA_K"));
    top->addWidget(quantity_);
    top->addWidget(details_, 1);
    auto* bottom = new QHBoxLayout;
    detailed_ = new QLabel(this);
    detailed_->setObjectName(QStringLiteral("DET_K"));
    close_ = new QPushButton(QStringLiteral("&Uždaryti"), this);
    close_->setToolTip(QStringLiteral("Uždaryti langą"));
    close_->setDefault(true);
    bottom->addWidget(detailed_);
    bottom->addStretch();
    bottom->addWidget(close_);
    top->addLayout(bottom);
    // Closing by this button reports completion; leaving the dialog in another way does not run
    // this assignment.
    connect(close_, &QPushButton::clicked, this, [this] {
        fm::GLOBALRESPONSE(ctx_) = fm::RS_COMPLETED;
        accept();
    });
    // The first filling is explicit, since a call made while the lists were being created returns
    // early from lineChanged.
    lineChanged();
}

kuras_a::~kuras_a() {
    // Deleting the lists may touch the shared request and response, so the caller's values are
    // saved here and restored after it.
    const int request = fm::GLOBALREQUEST(ctx_), response = fm::GLOBALRESPONSE(ctx_);
    // The lists are deleted by hand because Qt would destroy them as children only after this
    // class's members, that is after their declarations and the table uses had gone.
    delete lines_;
    delete details_;
    fm::GLOBALREQUEST(ctx_) = request;
    fm::GLOBALRESPONSE(ctx_) = response;
    while (!kept_.empty()) kept_.pop_back();
}

// The details follow the highlighted purchase line; "Detalizuota:" is the
// sum of its detail lines whatever the tab.
void kuras_a::lineChanged() {
    // The callback is attached before both lists exist, so an early call has to be ignored.
    if (!lines_ || !details_) return;
    shownLine_ = highlightedLine(*lines_);
    const bool any = !lines_->view().empty();
    // A copy of the highlighted purchase line serves as the fixed reference for the walk and for
    // the labels.
    const A a = ctx_.table<db::KUR_A>().rec;
    auto& b = ctx_.table<db::KUR_B>();
    b.clear();
    Decimal sum(0, 3);
    if (any) {
        b.rec.DAT = a.DAT;
        b.rec.SER = a.SER;
        b.rec.DN = a.DN;
        b.rec.EIL_NRA = a.EIL_NR;
        // The sum is read along INV_KEY over the table itself, not from the visible page, so it
        // covers rows that are scrolled out of view.
        b.setFrom(db::KUR_B::INV_KEY);
        while (b.next() && sameLine(b.rec, a)) sum += b.rec.K.value();
        ctx_.error().clear();
        // The walk stops on a foreign record or at the end of the table, so the four range fields
        // are set again before the list reopens. Without this the details could show another
        // purchase line. With no line highlighted the buffer simply stays cleared.
        b.clear();
        b.rec.DAT = a.DAT;
        b.rec.SER = a.SER;
        b.rec.DN = a.DN;
        b.rec.EIL_NRA = a.EIL_NR;
    }
    details_->view().reopen(true);
    details_->redisplay();
    quantity_->setText(QStringLiteral("Kvite: ") + (any ? quantityText(a.K.value()) : QString()));
    detailed_->setText(QStringLiteral("Detalizuota: ") + sum.rounded(3).toString(3));
    // Change and delete need a row. Insert is left alone here, as KURO_EIL_REDAG decides whether a
    // new line is possible.
    const bool rows = !details_->view().empty();
    details_->changeButton()->setEnabled(rows);
    details_->deleteButton()->setEnabled(rows);
}

void kuras_a::refresh() {
    // lineChanged is called directly because the highlighted line is usually the same after an
    // edit, and the onCurrent callback skips an unchanged line although its details and sums are
    // new.
    lines_->refresh();
    lineChanged();
}

void KURO_DETALES(st::Context& ctx, int64_t position, QWidget* parent) {
    auto& k = ctx.table<db::KUR_K>();
    ui::TableUse use(k, 1);
    // This loads the document into the KUR_K buffer, from which kuras_a takes its header and
    // ranges. If the record cannot be read, no window opens.
    if (!k.getPosition(position)) return;
    {
        kuras_a w(ctx, parent);
        w.exec();
    }
    // The state is brought up after the inner block has destroyed the window and its lists, and
    // however the window was closed, since edits in it are already stored by then.
    documentState(ctx, position);
    ctx.error().clear();
}

}  // namespace fleet
