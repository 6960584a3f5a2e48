// The fuel purchase documents kuras_k "Pirkimo dokumentai" of a month with
// the transfers between cards: the period, the collection from the
// purchases, the transfer run, the printout and the document's lines.
#include "dialogs/worker.h"
#include "fleet/core/helpers.h"
#include "fleet/fuel/collection.h"
#include "fleet/fuel/fuel_windows.h"
#include "fleet/fuel/purchases.h"
#include "fleet/fuel/transfers.h"
#include "forms/browse.h"
#include "forms/form_core.h"
#include "refs/pavad.h"
#include "report/picture.h"
#include "tables/accounting.h"
#include "tables/fleet.h"
#include "tables/fleet_suite.h"
#include "tables/suite.h"
#include "ui/bold_tab.h"
#include "ui/checkopen.h"
#include "ui/procedures.h"
#include "ui/warnings.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace fleet {

namespace {

using K = db::KUR_K_Rec;
using D = db::KUR_D_Rec;

QString supplierName(st::Context& ctx, int32_t tp) {
    auto& m = ctx.table<db::MRM1>();
    // A blank name covers a missing supplier code, a closed table and an unknown code alike, so
    // the column never has to deal with an error.
    if (tp == 0 || !m.isOpen()) return QString();
    m.clear();
    m.rec.KODAS = tp;
    const QString name = m.lookup(db::MRM1::KODAS_KEY) ? m.rec.IP.str() : QString();
    ctx.error().clear();
    return name;
}

// The holder of a link's detail line; blank when the line is gone.
QString linkHolder(st::Context& ctx, const D& l) {
    // The link stores both numbers: EIL_NRA for the purchase line and EIL_NRB for the detail line,
    // which is EIL_NR in KUR_B. The search reuses the shared KUR_B buffer, so drawing the
    // transfers list changes its contents.
    auto& b = ctx.table<db::KUR_B>();
    if (!b.isOpen()) return QString();
    b.clear();
    b.rec.DAT = l.DAT;
    b.rec.SER = l.SER;
    b.rec.DN = l.DN;
    b.rec.EIL_NRA = l.EIL_NRA;
    b.rec.EIL_NR = l.EIL_NRB;
    const int16_t ma = b.lookup(db::KUR_B::INV_KEY) ? int16_t(b.rec.MA) : int16_t(0);
    ctx.error().clear();
    return ma ? refs::PAVADIN2(ctx, 1, ma) : QString();
}

fm::BrowseDecl documentsDecl(st::Context& ctx, kuras_k* window) {
    st::Context* c = &ctx;
    fm::BrowseDecl d;
    d.title = QStringLiteral("Pirkimo dokumentai");
    d.updateButtons = false;
    d.popup = QStringLiteral("Peržiūra");
    d.popupActions = {fm::Action::Change};
    fm::ViewDecl& v = d.view;
    v.table = &db::KUR_K::decl();
    v.tableName = QStringLiteral("KUR_K");
    v.lines = 9;
    // The two markers are separate bits of PERD_POZ, tested one by one, so a document can show "*"
    // and "?" together.
    v.columns = {
        fm::col<K>(QString(), 16, false,
                   [](const K& r) { return r.PERD_POZ & kPurchaseNotHandedOver ? QStringLiteral("*") : QString(); }),
        fm::col<K>(QString(), 16, false,
                   [](const K& r) { return r.PERD_POZ & kPurchaseNotSplit ? QStringLiteral("?") : QString(); }),
        fm::col(&K::DAT, QStringLiteral("Data"), 80, QStringLiteral("@d10.b")),
        fm::col(&K::SER, QStringLiteral("Serija"), 80),
        fm::col(&K::DN, QStringLiteral("Nr."), 70, QStringLiteral("@n_8B"), true),
        fm::col<K>(QStringLiteral("Tiekėjas"), 200, false, [c](const K& r) { return supplierName(*c, r.TP); }),
    };
    fm::SortDecl s;
    s.key = db::KUR_K::INV_KEY;
    // The two range values come from METAI and MENUO in the KUR_K buffer; the constructor and
    // refresh() set them before the list reads.
    s.range = 2;  // the year and month shown
    s.thumb = fm::Thumb::KeyStops;
    // DOK_DAT: a date typed there (a character typed on the list starts it)
    // positions the list on the first document of that day or later.
    s.locator = fm::LocatorKind::Date;
    s.locatorField = fm::fieldIndex(db::KUR_K::decl(), &K::DAT);
    s.locatorEntry = true;
    s.typingToEntry = true;
    s.entryTip = QStringLiteral("Dokumento data (yyyy.mm.dd)");
    v.sorts = {s};
    // A double click or "Peržiūra" of the pop-up opens the details.
    v.update = [window](st::Context& x) {
        // The request is read before it is cleared, because the details window opened below uses
        // the same global. Just a change opens the details; other requests are answered as
        // cancelled.
        const int request = fm::GLOBALREQUEST(x);
        fm::GLOBALREQUEST(x) = 0;
        if (request == fm::R_CHANGE) {
            KURO_DETALES(x, x.table<db::KUR_K>().position(), window);
            fm::GLOBALRESPONSE(x) = fm::RS_COMPLETED;
        } else {
            fm::GLOBALRESPONSE(x) = fm::RS_CANCELLED;
        }
    };
    return d;
}

fm::BrowseDecl transfersDecl(st::Context& ctx) {
    st::Context* c = &ctx;
    fm::BrowseDecl d;
    d.title = QStringLiteral("Perdavimai");
    d.updateButtons = false;
    d.popup = QString();
    d.popupActions = {};
    fm::ViewDecl& v = d.view;
    v.table = &db::KUR_D::decl();
    v.tableName = QStringLiteral("KUR_D");
    v.lines = 9;
    v.columns = {
        fm::col(&D::VID_DAT, QStringLiteral("Data"), 80, QStringLiteral("@d10.b")),
        fm::col(&D::VID_DN, QStringLiteral("Nr."), 70, QStringLiteral("@n_8B"), true),
        fm::col<D>(QStringLiteral("Mat. atsakingas"), 200, false, [c](const D& r) { return linkHolder(*c, r); }),
    };
    v.groups = {{QStringLiteral("Perdavimai"), 0, 2}};
    fm::SortDecl s;
    s.key = db::KUR_D::VID_KEY;
    // documentChanged writes the date, series and number of the highlighted document into the
    // KUR_D buffer, and the list shows the links that match them.
    s.range = 3;  // the highlighted document
    s.locator = fm::LocatorKind::Number;
    s.locatorField = fm::fieldIndex(db::KUR_D::decl(), &D::VID_DAT);
    v.sorts = {s};
    // The transfers are for viewing here, so an edit request is cleared and cancelled.
    v.update = [](st::Context& x) {
        fm::GLOBALREQUEST(x) = 0;
        fm::GLOBALRESPONSE(x) = fm::RS_CANCELLED;
    };
    return d;
}

QString dayText(int32_t date) {
    const QDate d = st::dateOfDay(date);
    // Month and day are not padded, so March appears as 3 and not 03. The text goes to the
    // progress window and is not meant for sorting or parsing.
    return QStringLiteral("%1.%2.%3").arg(d.year()).arg(d.month()).arg(d.day());
}

}  // namespace

kuras_k::kuras_k(st::Context& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setWindowTitle(QStringLiteral("Kuro detalizacija"));
    setObjectName(QStringLiteral("kuras_k"));
    // The request and response are taken and cleared; closing with
    // "&Uždaryti" leaves 1, otherwise 2.
    fm::GLOBALREQUEST(ctx) = 0;
    // Cancelled is the starting answer; the close button alone turns it into completed.
    fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
    for (st::Table* t : {static_cast<st::Table*>(&ctx.table<db::KORTMA>()), static_cast<st::Table*>(&ctx.table<db::KUR_A>()),
                         static_cast<st::Table*>(&ctx.table<db::KUR_B>()), static_cast<st::Table*>(&ctx.table<db::KUR_D>()),
                         static_cast<st::Table*>(&ctx.table<db::KUR_K>()), static_cast<st::Table*>(&ctx.table<db::MRM1>())})
        kept_.push_back(std::make_shared<ui::TableUse>(*t, 1));
    kept_.push_back(std::make_shared<ui::TableUse>(ctx.table<db::FPAGRA>(), 0));
    kept_.push_back(std::make_shared<ui::TableUse>(ctx.table<db::PAVAD>(), 0));
    const QDate today = QDate::currentDate();
    year_ = today.year();
    month_ = today.month();
    auto& k = ctx.table<db::KUR_K>();
    // The period is written into the KUR_K buffer before the document list is created, so its
    // first reading already covers the current month. KUR_D and KORTMA are cleared so that their
    // lists do not start from leftover values.
    k.clear();
    k.rec.METAI = int16_t(year_);
    k.rec.MENUO = uint8_t(month_);
    ctx.table<db::KUR_D>().clear();
    ctx.table<db::KORTMA>().clear();

    auto* top = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    tabs_ = new QTabBar(this);
    ui::boldSelectedTab(tabs_);  // the shown tab's caption
    tabs_->addTab(QStringLiteral("Pagal datą"));
    tabs_->addTab(QStringLiteral("Žinynas"));
    tabs_->addTab(QStringLiteral("Vidiniai perdavimai"));
    yearSpin_ = new QSpinBox(this);
    yearSpin_->setObjectName(QStringLiteral("LOC_MET"));
    yearSpin_->setRange(1900, 9999);
    yearSpin_->setValue(year_);
    monthSpin_ = new QSpinBox(this);
    monthSpin_->setObjectName(QStringLiteral("LOC_MEN"));
    // 0 and 13 are allowed on purpose: they let the arrows step past January and December.
    // setPeriod passes them through wrapMonth and writes the result back into both spinners, so
    // they do not stay on display.
    monthSpin_->setRange(0, 13);
    monthSpin_->setValue(month_);
    monthSpin_->setSpecialValueText(QString());
    monthSpin_->setPrefix(QString());
    head->addWidget(tabs_, 1);
    head->addWidget(yearSpin_);
    head->addWidget(monthSpin_);
    top->addLayout(head);

    // The lists are created with request 0 and may change both globals, so the values are saved
    // here and put back once the three exist.
    const int rq = fm::GLOBALREQUEST(ctx), rs = fm::GLOBALRESPONSE(ctx);
    documentsD_ = std::make_unique<fm::BrowseDecl>(documentsDecl(ctx, this));
    holdersD_ = std::make_unique<fm::BrowseDecl>(kortmaDecl(ctx, true));
    transfersD_ = std::make_unique<fm::BrowseDecl>(transfersDecl(ctx));
    documentsD_->onCurrent = [this](fm::BrowseWindow&) { documentChanged(); };
    fm::GLOBALREQUEST(ctx) = 0;
    // The document list is created last, because its callback fills the transfers list, which has
    // to be there by then.
    transfers_ = new fm::BrowseWindow(ctx, *transfersD_, this);
    fm::GLOBALREQUEST(ctx) = 0;
    holders_ = new fm::BrowseWindow(ctx, *holdersD_, this);
    fm::GLOBALREQUEST(ctx) = 0;
    documents_ = new fm::BrowseWindow(ctx, *documentsD_, this);
    fm::GLOBALREQUEST(ctx) = rq;
    fm::GLOBALRESPONSE(ctx) = rs;
    for (fm::BrowseWindow* w : {documents_, holders_, transfers_}) {
        w->setWindowFlags(Qt::Widget);
        w->closeButton()->hide();
        w->selectButton()->hide();
    }
    auto* body = new QHBoxLayout;
    // The date field belongs to the document list's only sort, index 0. It is taken out here so
    // that setTab can hide it and documentChanged can disable it.
    date_ = documents_->locatorEntry(0);
    date_->setObjectName(QStringLiteral("DOK_DAT"));
    date_->setMaximumWidth(110);
    body->addWidget(documents_, 3);
    body->addWidget(holders_, 3);
    body->addWidget(transfers_, 2);
    top->addLayout(body, 1);

    auto* bottom = new QHBoxLayout;
    collect_ = new QPushButton(QStringLiteral("Surinkimas"), this);
    transfer_ = new QPushButton(QStringLiteral("Vidinis perdavimas"), this);
    print_ = new QPushButton(QStringLiteral("Spausdinti"), this);
    view_ = new QPushButton(QStringLiteral("Peržiūra"), this);
    close_ = new QPushButton(QStringLiteral("&Uždaryti"), this);
    close_->setToolTip(QStringLiteral("Uždaryti langą"));
    for (QPushButton* p : {collect_, transfer_, print_, view_}) {
        // Without this, Qt would let a focused button take over the Enter key in a dialog; now the
        // default stays with the close button.
        p->setAutoDefault(false);
        bottom->addWidget(p);
    }
    bottom->addStretch();
    bottom->addWidget(close_);
    close_->setDefault(true);
    top->addLayout(bottom);

    // The signals are connected after the tabs, the spinner values and the lists are set up.
    // Adding the first tab already changes the current index, and a connected setTab would then
    // work on lists that do not exist yet.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int t) { setTab(t); });
    connect(collect_, &QPushButton::clicked, this, [this] { collect(false); });
    connect(transfer_, &QPushButton::clicked, this, [this] { transfer(); });
    connect(print_, &QPushButton::clicked, this, [this] { print(); });
    connect(view_, &QPushButton::clicked, this, [this] { openDetails(); });
    connect(close_, &QPushButton::clicked, this, [this] {
        fm::GLOBALRESPONSE(ctx_) = fm::RS_COMPLETED;
        accept();
    });
    connect(monthSpin_, &QSpinBox::valueChanged, this, [this](int m) {
        if (!settingPeriod_) setPeriod(yearSpin_->value(), m);
    });
    connect(yearSpin_, &QSpinBox::valueChanged, this, [this](int y) {
        if (!settingPeriod_) setPeriod(y, monthSpin_->value());
    });
    // Tab 0 is current already, so this call goes straight to showing and hiding the parts.
    setTab(0);
    documentChanged();
    documents_->list()->setFocus();
}

kuras_k::~kuras_k() {
    // The deletions below may change the shared request and response, which carry the answer to
    // the caller, so both are saved around them.
    const int request = fm::GLOBALREQUEST(ctx_), response = fm::GLOBALRESPONSE(ctx_);
    // The lists go first, while their declarations and the table uses are alive; left to Qt, they
    // would be destroyed after those members.
    delete documents_;
    delete holders_;
    delete transfers_;
    fm::GLOBALREQUEST(ctx_) = request;
    fm::GLOBALRESPONSE(ctx_) = response;
    // The tables first, the context they belong to (kept after them by
    // whoever opened the window) last.
    while (!kept_.empty()) kept_.erase(kept_.begin());
}

void kuras_k::setTab(int tab) {
    // A call from code for another tab only moves the tab bar. Its signal calls setTab again, this
    // time with the index already current, and that second call does the work.
    if (tabs_->currentIndex() != tab) {
        tabs_->setCurrentIndex(tab);
        return;
    }
    // Tabs 0 and 2 share the document list with its buttons: 0 adds the date field, 2 the
    // transfers. Tab 1 shows the holders alone.
    const bool holders = tab == 1;
    documents_->setVisible(!holders);
    date_->setVisible(tab == 0);
    print_->setVisible(!holders);
    view_->setVisible(!holders);
    holders_->setVisible(holders);
    transfers_->setVisible(tab == 2);
    // The list is read again when shown, as cards may have been changed elsewhere, for example
    // through the purchase line form.
    if (holders) holders_->refresh();
}

void kuras_k::setPeriod(int year, int month) {
    wrapMonth(year, month);
    // Each setValue sends valueChanged at once. Without the flag, setting the year would call
    // setPeriod again with the old month and start a collection for a period nobody chose.
    settingPeriod_ = true;
    yearSpin_->setValue(year);
    monthSpin_->setValue(month);
    settingPeriod_ = false;
    // Nothing is collected if the period ends up unchanged. year_ and month_ must be updated
    // before collect(), which reads them.
    if (year == year_ && month == month_) return;
    year_ = year;
    month_ = month;
    collect(true);
}

// The month's work on a worker of its own; the spinners wait for it.
void kuras_k::collect(bool cleanFirst) {
    // The worker gets copies of the period, and the window is disabled so that the month cannot
    // change under the running work.
    const int year = year_, month = month_;
    yearSpin_->setEnabled(false);
    monthSpin_->setEnabled(false);
    setEnabled(false);
    CollectionResult result;
    // The work uses the worker's own context c and not ctx_. The result is captured by reference
    // and read right after this call, so the code relies on runOnWorker returning once the work
    // has ended.
    dlg::runOnWorker(
        ctx_.store(), QStringLiteral("Formuojama..."), [=, &result](st::Context& c, const dlg::WorkerReport& report) {
            // If the cleaning fails, the collection is not started and the result keeps its
            // initial state.
            if (cleanFirst && !cleanMonth(c, year, month).done) return;
            result =
                KURO_SURINKIMAS(c, year, month, [&](int done, int total, int32_t date) { report(done, total, dayText(date)); });
        });
    // Enabling the dialog does not revive children that were disabled by themselves, so the
    // spinners need their own calls.
    setEnabled(true);
    yearSpin_->setEnabled(true);
    monthSpin_->setEnabled(true);
    // The lists are read again after a failed run too, since the cleaning may already have changed
    // the month.
    refresh();
    // A failed run has said why; one the button started says what it did,
    // so an empty list is never left without a word (stepping through the
    // months collects each one quietly).
    if (result.done && !cleanFirst) {
        ui::MessageRequest m;
        m.caption = QStringLiteral("Surinkimas");
        m.text = collectionSummary(result, year, month);
        if (result.purchases == 0) m.icon = ui::Icon::Exclamation;
        ui::messageSeam().ask(m);
    }
    documents_->list()->setFocus();
}

void kuras_k::transfer() {
    const int year = year_, month = month_;
    setEnabled(false);
    // The run covers the whole month shown, whatever document is highlighted. Period copies and a
    // context of its own are used as in collect(), but there is no summary at the end.
    dlg::runOnWorker(ctx_.store(), QStringLiteral("Formuojama..."), [=](st::Context& c, const dlg::WorkerReport& report) {
        VIDINIS_PERDAVIMAS(c, year, month, [&](int done, int total) { report(done, total, QString()); });
    });
    setEnabled(true);
    refresh();
    documents_->list()->setFocus();
}

// The fuel details of the highlighted document, from its KUR_K buffer.
void kuras_k::print() {
    // sync() brings the highlighted row into the KUR_K buffer, which the printout reads. If that
    // fails, nothing is printed, rather than a different document.
    if (documents_->view().empty() || !documents_->view().sync()) return;
    ui::procedures().start(ctx_, QStringLiteral("kuro_det_r"));
    refresh();
}

void kuras_k::openDetails() {
    if (documents_->view().empty()) return;
    // This goes the same way as a double click: the view calls the update function of
    // documentsDecl with a change request, which opens KURO_DETALES.
    documents_->view().update(fm::R_CHANGE);
    // The markers and transfers may be different after the details were edited, so everything is
    // read again.
    refresh();
}

void kuras_k::refresh() {
    auto& k = ctx_.table<db::KUR_K>();
    // Year and month have to stand in the buffer before reopen(), because the range is taken from
    // there, and a row read earlier has left its own values in it.
    k.clear();
    k.rec.METAI = int16_t(year_);
    k.rec.MENUO = uint8_t(month_);
    documents_->view().reopen(true);
    documents_->redisplay();
    holders_->refresh();
    // The call is explicit so that the transfers and the buttons are right even if the document
    // list is now empty.
    documentChanged();
}

// The transfers follow the highlighted document.
void kuras_k::documentChanged() {
    // The callback is attached before the lists and the date field are assigned, so calls during
    // construction end here.
    if (!documents_ || !transfers_ || !date_) return;
    const bool any = !documents_->view().empty();
    const K& k = ctx_.table<db::KUR_K>().rec;
    auto& d = ctx_.table<db::KUR_D>();
    d.clear();
    // With no document the key fields stay blank, so the transfers of the previously highlighted
    // one do not remain on the screen.
    if (any) {
        d.rec.DAT = k.DAT;
        d.rec.SER = k.SER;
        d.rec.DN = k.DN;
    }
    transfers_->view().reopen(true);
    transfers_->redisplay();
    // Viewing, printing and the date search all need a document, so they are switched off on an
    // empty month.
    view_->setEnabled(any);
    print_->setEnabled(any);
    date_->setEnabled(any);
}

}  // namespace fleet
