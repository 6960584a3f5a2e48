// The sickness-benefit notices: the list NP_SDA with its dispatcher, the
// header form, the lines list NP_SDB with its dispatcher and form, the
// collection's period window and the export with its window.  Everything
// runs on the list's context; the current notice is its NP_SDA buffer.
#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "dialogs/values.h"
#include "forms/browse.h"
#include "forms/code_entry.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/core/state.h"
#include "hr/employees/employees.h"
#include "hr/sick/np_sd.h"
#include "hr/sick/np_sd_file.h"
#include "hr/sick/windows.h"
#include "hr/sodra/ffdata.h"
#include "hr/sodra/signatories.h"
#include "refs/pavad_t1.h"
#include "report/param_window.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/open_window.h"
#include "ui/warnings.h"
#include "ui/window_context.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hr::sick {

namespace {

using A = db::NP_SDA_Rec;
using B = db::NP_SDB_Rec;

// Shows one exclamation message through the message seam; the caption may be left empty. The
// collection and the export report through it what stopped them.
void tell(const QString& text, const QString& caption = QString()) {
    ui::MessageRequest m;
    m.caption = caption;
    m.text = text;
    m.icon = ui::Icon::Exclamation;
    ui::messageSeam().ask(m);
}

// The part both lists share. The popup's texts and popupActions name the same three choices in the
// same order and have to be changed together, or a menu text would stand for another action.
fm::BrowseDecl commonList() {
    fm::BrowseDecl d;
    d.insertText = QStringLiteral("Įterpti");
    d.changeText = QStringLiteral("Redaguoti");
    d.deleteText = QStringLiteral("Šalinti");
    d.popup = QStringLiteral("Įterpti|Redaguoti|Šalinti");
    d.popupActions = {fm::Action::Insert, fm::Action::Change, fm::Action::Delete};
    return d;
}

// Declares the notices list, in date order. Insert, change and delete go through the NP_SDA_T
// dispatcher, and the extra button opens the certificates.
fm::BrowseDecl noticesDecl() {
    fm::BrowseDecl d = commonList();
    d.title = QStringLiteral("NP-SD");
    fm::ViewDecl& v = d.view;
    v.table = &db::NP_SDA::decl();
    v.tableName = QStringLiteral("np_sda");
    v.lines = 15;
    v.columns = {
        fm::col(&A::DAT, QStringLiteral("Data"), 80, QStringLiteral("@d10.b")),
        fm::col(&A::NR, QStringLiteral("Nr,"), 70, QStringLiteral("@n_8b"), true),
        fm::col<A>(QStringLiteral("Tiksl."), 45, false,
                   [](const A& a) { return a.TIKSL == 1 ? QStringLiteral("Tiksl") : QString(); }),
        fm::col(&A::APDRAUST, QStringLiteral("Apdraustieji"), 420),
        fm::col(&A::NUO, QStringLiteral("Nuo"), 80, QStringLiteral("@d10.b")),
        fm::col(&A::IKI, QStringLiteral("Iki"), 80, QStringLiteral("@d10.b")),
    };
    // Columns count from 0, so 4 and 5 are the Nuo and Iki columns; a column put in before them
    // shifts these numbers. The lines list groups its columns 5 and 6 in the same way.
    v.groups = {{QStringLiteral("Laikotarpis"), 4, 5}};
    fm::SortDecl byDate;
    byDate.tab = QStringLiteral("Pagal datą");
    byDate.key = db::NP_SDA::DAT_KEY;
    byDate.thumb = fm::Thumb::KeyStops;
    v.sorts = {byDate};
    v.update = [](st::Context& c) { NP_SDA_T(c); };
    d.buttons = {{QStringLiteral("Biuleteniai"), QString(),
                  [](fm::BrowseWindow& w) {
                      st::Context& c = w.view().context();
                      // The certificates window runs on the same context, and the current notice
                      // is nothing more than the contents of the NP_SDA buffer. Its image is kept
                      // and put back so that the list still stands on the same notice afterwards,
                      // whatever was done there.
                      const QByteArray keep = c.table<db::NP_SDA>().image();
                      BDA_T2(c, &w);
                      c.table<db::NP_SDA>().setImage(keep);
                      w.refresh();
                  },
                  false}};
    return d;
}

// Declares the list of one notice's lines. It relies on NP_SDB having put the notice's date and
// number in the buffer, since these two leading key parts bound the rows shown; the locator then
// searches by name inside that range.
fm::BrowseDecl linesDecl() {
    fm::BrowseDecl d = commonList();
    d.title = QStringLiteral("NP-SD");
    fm::ViewDecl& v = d.view;
    v.table = &db::NP_SDB::decl();
    v.tableName = QStringLiteral("NP_SDB");
    v.lines = 15;
    v.columns = {
        fm::col<B>(QStringLiteral("Pavardė"), 240, false, [](const B& b) { return b.PVT.str().left(35); }),
        fm::col(&B::ASM_KOD, QStringLiteral("Asmens kodas"), 95, QStringLiteral("@n011B")),
        fm::col(&B::A51_SER, QStringLiteral("Ser."), 35),
        fm::col(&B::A51_NR, QStringLiteral("Nr."), 70, QStringLiteral("@n07B")),
        fm::col(&B::B51, QStringLiteral("Suma"), 80, QStringLiteral("@n-12.2b"), true),
        fm::col(&B::A6, QStringLiteral("Nuo"), 80, QStringLiteral("@d10.b")),
        fm::col(&B::A7, QStringLiteral("Iki"), 80, QStringLiteral("@d10.b")),
    };
    v.groups = {{QStringLiteral("Nedarbingumo laikotarpis"), 5, 6}};
    fm::SortDecl byName;
    byName.key = db::NP_SDB::INV_KEY;
    byName.range = 2;  // the notice's date and number
    byName.locator = fm::LocatorKind::Text;
    byName.locatorField = fm::fieldIndex(db::NP_SDB::decl(), &B::PVT);
    byName.thumb = fm::Thumb::KeyStops;
    v.sorts = {byName};
    v.update = [](st::Context& c) { NP_SDB_T(c); };
    d.buttons = {{QStringLiteral("Surinkimas"), QString(),
                  [](fm::BrowseWindow& w) {
                      // The collection deletes the notice's lines and adds new ones, so the rows
                      // the view holds are no longer stored. The view is opened again before it is
                      // drawn; the export writes no lines, and a refresh is enough after it.
                      NP_SD_SUR(w.view().context(), &w);
                      w.view().reopen(false);
                      w.redisplay();
                  },
                  false},
                 {QStringLiteral("Eksportuoti"), QString(),
                  [](fm::BrowseWindow& w) {
                      NP_SD_EXP(w.view().context(), &w);
                      w.refresh();
                  },
                  false}};
    return d;
}

}  // namespace

// Returns the list window without running it, so what it needs must outlive this function. The
// window keeps the shared context and the table uses and deletes itself when closed. The
// declaration is built at the first call and used again by later windows.
QWidget* NP_SDA(std::shared_ptr<st::Context> ctx, QWidget* parent) {
    static const fm::BrowseDecl d = noticesDecl();
    // Open for every window the list opens on its context.
    auto uses = std::make_shared<std::vector<std::unique_ptr<ui::TableUse>>>();
    for (st::Table* t :
         std::initializer_list<st::Table*>{&ctx->table<db::BIULDAT>(), &ctx->table<db::DUT01>(), &ctx->table<db::NP_SDB>(),
                                           &ctx->table<db::NP_SDA>(), &ctx->table<db::NP_SDA_AL>(), &ctx->table<db::ZM01D>()})
        uses->push_back(std::make_unique<ui::TableUse>(*t, 1));
    // No notice is current and no request is pending when the list starts, even if the context was
    // used before.
    ctx->table<db::NP_SDA>().clear();
    fm::GLOBALREQUEST(*ctx) = 0;
    auto* w = new fm::BrowseWindow(*ctx, d, parent);
    w->setObjectName(QStringLiteral("NP_SDA"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->keep(ctx);
    w->keep(uses);
    return w;
}

// Carries out the request the notices list has set. Insert goes through the header form and then
// the lines, change opens the lines straight away, and the remaining requests, delete among them,
// go to the header form.
void NP_SDA_T(st::Context& ctx) {
    const int request = fm::GLOBALREQUEST(ctx);
    switch (request) {
        case fm::R_INSERT: {
            NP_SDA_F(ctx);
            // Without a stored header there is no date and number to hang lines on, so a cancelled
            // form ends the insert here with its own response.
            if (fm::GLOBALRESPONSE(ctx) != fm::RS_COMPLETED) return;
            NP_SDB(ctx, nullptr);
            // The header is already stored, so the insert counts as completed whatever response
            // the lines window left behind.
            fm::GLOBALRESPONSE(ctx) = fm::RS_COMPLETED;
            return;
        }
        case fm::R_CHANGE: {
            fm::Call call(ctx);
            NP_SDB(ctx, nullptr);
            // The lines window may have changed the notice's period and names through a
            // collection, so the change is reported as completed however that window was closed.
            call.response = fm::RS_COMPLETED;
            return;
        }
        default: NP_SDA_F(ctx); return;
    }
}

// The header form for inserting, changing and deleting a notice. The declaration carries what
// differs between them: the key and starting values of a new row, and the writes that go with a
// delete. The caller learns the outcome from GLOBALRESPONSE.
void NP_SDA_F(st::Context& ctx) {
    const int request = fm::GLOBALREQUEST(ctx);
    ui::TableUse use(ctx.table<db::NP_SDA>(), 1);
    auto& a = ctx.table<db::NP_SDA>();
    // A copy, because the delete's side writes need the id, date and number of the deleted notice,
    // and the buffer may hold something else by the time they run.
    const A notice = a.rec;
    fm::FormDecl d;
    d.table = &db::NP_SDA::decl();
    d.tableName = QStringLiteral("NP_SDA");
    d.title = QStringLiteral("NP-SD");
    d.confirm = fm::Confirm::Cancel23;
    d.deleteBeforeOpen = true;
    // The id is taken by the add itself, again when another station took it.
    d.autoKey = db::NP_SDA::ID_KEY;
    d.prime = [](st::Table& t) { fm::recordOf<A>(t).DAT = app::today(); };
    // Two stations' notices being made never meet on the date and number.
    d.reserveMark = [](st::Table& t) { fm::recordOf<A>(t).NR = -fm::recordOf<A>(t).ID.value(); };
    d.keyNames = {{db::NP_SDA::DAT_KEY, QStringLiteral("NPa:DAT_KEY")}, {db::NP_SDA::ID_KEY, QStringLiteral("NPa:ID_KEY")}};
    // Its lines and its certificates' marks go with the header.
    d.sideDelete = [&ctx, notice](st::Table&) {
        // The tables named here are the ones SALINTI_B writes besides the header: it deletes rows
        // of NP_SDB and clears NP_ID in BIULDAT. A further table written there would have to be
        // listed here too.
        return ri::SideWrites{{&ctx.table<db::NP_SDB>(), &ctx.table<db::BIULDAT>()},
                              [&ctx, notice] { return SALINTI_B(ctx, notice); }};
    };
    // The side writes of a delete use both tables, so they are held open as long as the form
    // lives.
    ui::TableUse useL(ctx.table<db::NP_SDB>(), 1), useB(ctx.table<db::BIULDAT>(), 1);
    fm::FormWindow w(ctx, d, emp::windowParent());
    w.setObjectName(QStringLiteral("NP_SDA_F"));
    if (!w.prepare()) return;
    (void)request;
    w.build({
        fm::tab(QStringLiteral("NP-SD")),
        fm::date(&A::DAT, QStringLiteral("Data:")),
        fm::number(&A::NR, QStringLiteral("Nr.:"), QStringLiteral("@n_8b")),
        fm::check(&A::TIKSL, QStringLiteral(" Tikslinimas")).check([&w](A& r) {
            // Unticking the correction box clears the reference to the corrected notice, so no old
            // date and number stay behind in fields that can no longer be edited. The load shows
            // the cleared values at once.
            if (r.TIKSL != 1) {
                r.TDAT = 0;
                r.TNR = 0;
                w.load();
            }
            return true;
        }),
        fm::date(&A::TDAT, QStringLiteral("Tikslinamo pranešimo data:")).enabledWhen([](A& r) { return r.TIKSL == 1; }),
        fm::number(&A::TNR, QStringLiteral("Nr.:"), QStringLiteral("@n_8b")).enabledWhen([](A& r) { return r.TIKSL == 1; }),
        fm::text(&A::APDRAUST, QStringLiteral("Apdraustieji")).chars(70),
        fm::date(&A::NUO, QStringLiteral("Laikotarpis:")),
        fm::date(&A::IKI, QStringLiteral("iki")),
        fm::display<A>(QString(), [](A& r) { return QString::number(r.ID.value()); }).named(QStringLiteral("ID")),
    });
    w.setWindowTitle(d.title);
    w.run();
}

// Runs the lines list for the notice in the NP_SDA buffer. It is called from the dispatcher
// without a parent, and then takes the employees module's window parent.
void NP_SDB(st::Context& ctx, QWidget* parent) {
    static const fm::BrowseDecl d = linesDecl();
    ui::TableUse useL(ctx.table<db::NP_SDB>(), 1), useZ(ctx.table<db::ZM01D>(), 1);
    auto& l = ctx.table<db::NP_SDB>();
    const A& n = ctx.table<db::NP_SDA>().rec;
    // The buffer is cleared before the two range values are set, so that no leftover name or later
    // key part takes part in the starting place.
    l.clear();
    l.rec.DAT = n.DAT.value();
    l.rec.NR = n.NR.value();
    const QByteArray notice = ctx.table<db::NP_SDA>().image();
    fm::GLOBALREQUEST(ctx) = 0;
    fm::BrowseWindow w(ctx, d, parent ? parent : emp::windowParent());
    w.setObjectName(QStringLiteral("NP_SDB"));
    w.run();
    (void)notice;
}

// Lines need no choice between windows: each request goes to the line form, which reads it from
// the context.
void NP_SDB_T(st::Context& ctx) { NP_SDB_F(ctx); }

// The line form. Its notice is the one in the NP_SDA buffer; a new line takes the date and number
// from there, and these are not offered as fields, so a line cannot be moved to another notice
// here.
void NP_SDB_F(st::Context& ctx) {
    ui::TableUse use(ctx.table<db::NP_SDB>(), 1), useA(ctx.table<db::NP_SDA>(), 1), useB(ctx.table<db::BIULDAT>(), 1),
        useZ(ctx.table<db::ZM01D>(), 1);
    // Both rows are copied before the form starts, as ISVAL_BIUL works with the notice and the
    // line as they were when the delete was asked for, and it reloads the NP_SDA buffer itself.
    const A notice = ctx.table<db::NP_SDA>().rec;
    const B line = ctx.table<db::NP_SDB>().rec;
    fm::FormDecl d;
    d.table = &db::NP_SDB::decl();
    d.tableName = QStringLiteral("NP_SDB");
    d.title = QStringLiteral("NP-SD");
    d.confirm = fm::Confirm::Cancel23;
    d.deleteBeforeOpen = true;
    // Date and number are what ties a line to its header; without them a new line would fall
    // outside the range the list shows.
    d.prime = [notice](st::Table& t) {
        fm::recordOf<B>(t).DAT = notice.DAT.value();
        fm::recordOf<B>(t).NR = notice.NR.value();
    };
    // Its certificates' marks and the header's names go with the line.
    // The side writes run before the line's own delete: the header's names
    // are made without the line still stored.
    d.sideDelete = [&ctx, notice, line](st::Table& t) {
        // The position is read while the line is still stored, and handed on as the one
        // noticeNames leaves out. Of three lines, the header then keeps the names of the other
        // two.
        const int64_t at = t.position();
        return ri::SideWrites{{&ctx.table<db::NP_SDA>(), &ctx.table<db::BIULDAT>()},
                              [&ctx, notice, line, at] { return ISVAL_BIUL(ctx, notice, line, at); }};
    };
    fm::FormWindow w(ctx, d, emp::windowParent());
    w.setObjectName(QStringLiteral("NP_SDB_F"));
    if (!w.prepare()) return;
    w.setWindowTitle(d.title);
    // A certificate is entered as a series and a number side by side; only the series has a label,
    // and the empty one lets the number follow it.
    auto pair = [](auto ser, auto nr, const QString& label) {
        return std::vector<fm::Field>{fm::text(ser, label).chars(2), fm::number(nr, QString(), QStringLiteral("@n07B"))};
    };
    std::vector<fm::Field> f = {
        fm::tab(QStringLiteral("NP-SD")),
        fm::text(&B::PVT, QStringLiteral("Pavardė (A4):")).chars(66),
        fm::number(&B::ASM_KOD, QStringLiteral("Asmens kodas (A2):"), QStringLiteral("@n011B")),
        fm::text(&B::SOC_SER, QStringLiteral("Socialinio draudimo pažymėjimas (A3):")).chars(2),
        fm::number(&B::SOC_NR, QString(), QStringLiteral("@n07B")),
    };
    auto add = [&f](std::vector<fm::Field> more) { f.insert(f.end(), more.begin(), more.end()); };
    // The fields stand in the order they are shown, which is why the period A6-A7 comes between
    // the second and third A5 pair. Each is bound to its own member, so moving one does not change
    // what is stored.
    add(pair(&B::A51_SER, &B::A51_NR, QStringLiteral("A5:")));
    add(pair(&B::A52_SER, &B::A52_NR, QStringLiteral("A5:")));
    add({fm::date(&B::A6, QStringLiteral("Laikotarpis (A6-A7):")), fm::date(&B::A7, QString())});
    add(pair(&B::A53_SER, &B::A53_NR, QStringLiteral("A5:")));
    add(pair(&B::A54_SER, &B::A54_NR, QStringLiteral("A5:")));
    add(pair(&B::A55_SER, &B::A55_NR, QStringLiteral("A5:")));
    add(pair(&B::A56_SER, &B::A56_NR, QStringLiteral("A5:")));
    // Starts the second column: the maternity certificates and the B fields follow.
    add({fm::column()});
    add(pair(&B::A81_SER, &B::A81_NR, QStringLiteral("A8:")));
    add(pair(&B::A82_SER, &B::A82_NR, QStringLiteral("A8:")));
    add({fm::date(&B::A9, QStringLiteral("Laikotarpis (A9-A10):")), fm::date(&B::A10, QString()),
         fm::date(&B::B11, QStringLiteral("Dėl ligos nedirbo ir negavo darbo užmokesčio (B11-B12):")),
         fm::date(&B::B12, QString()), fm::date(&B::B21, QStringLiteral("Nedirbo dėl nėštumo ir gimdymo atostogų nuo (B21):")),
         fm::date(&B::B31, QStringLiteral("Mok. atostogų laik. su nedarbingumo laik. (slaugos atveju) (B31-B32):")),
         fm::date(&B::B32, QString()), fm::date(&B::B41, QStringLiteral("Pašalpa iš darbdavio lėšų (B41-B42):")),
         fm::date(&B::B42, QString()), fm::number(&B::B51, QStringLiteral("Suma (B51):"), QStringLiteral("@n-12.2b")),
         fm::number(&B::B6, QStringLiteral("Pašalpa iš darbdavio lėšų neskiriama (B6):"), QStringLiteral("@n02B"))});
    w.build(f);
    w.run();
}

// ---------------------------------------------------------------- the collection

int NP_SD_SUR_F(st::Context& ctx, QWidget* parent) {
    // The response starts from the call and is set only by running the window, so the early return
    // below does not report a completed entry.
    fm::Call call(ctx);
    rpt::ParameterRows parameters(ctx, QStringLiteral("NP-SD surinkimas"), parent);
    fm::FormWindow& w = parameters.window;
    if (!parameters.rows) return call.response;
    QFormLayout* rows = parameters.rows;
    w.setObjectName(QStringLiteral("NP_SD_SUR_F"));
    // The window edits local copies of the period. They reach the shared state only on completion,
    // so a cancelled window leaves the proposed dates as they were.
    int32_t first = hr::state().LAIK_PR, last = hr::state().LAIK_PAB;
    QLineEdit* from = w.placeDate(QStringLiteral("LAIK_PR"), &first, QStringLiteral("@d10.b"));
    QLineEdit* to = w.placeDate(QStringLiteral("LAIK_PAB"), &last, QStringLiteral("@d10.b"));
    auto* period = new QWidget(&w);
    auto* h = new QHBoxLayout(period);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(from);
    h->addWidget(to);
    h->addStretch();
    rows->addRow(QStringLiteral("Laikotarpis pagal reg. datą:"), period);
    parameters.decl.complete = [&](st::Table&) {
        hr::state().LAIK_PR = first;
        hr::state().LAIK_PAB = last;
        return true;
    };
    call.response = w.run();
    return call.response;
}

// Asks for the period, then has collectNotice rebuild the notice in the NP_SDA buffer. A notice
// that was collected before proposes its stored period, so repeating the collection takes the same
// dates; otherwise both dates start as today.
void NP_SD_SUR(st::Context& ctx, QWidget* parent) {
    const A& n = ctx.table<db::NP_SDA>().rec;
    if (n.NUO != 0 && n.IKI != 0) {
        hr::state().LAIK_PR = n.NUO.value();
        hr::state().LAIK_PAB = n.IKI.value();
    } else {
        hr::state().LAIK_PR = hr::state().LAIK_PAB = app::today();
    }
    ui::TableUse useZim(ctx.table<db::ZIM14>(), 1);
    if (NP_SD_SUR_F(ctx, parent) != fm::RS_COMPLETED) return;
    // The tables the collection works on are opened only after the period was accepted, and stay
    // open until this function returns.
    ui::TableUse uses[] = {ui::TableUse(ctx.table<db::BIULDAT>(), 1), ui::TableUse(ctx.table<db::DUT01>(), 1),
                           ui::TableUse(ctx.table<db::ZM01D>(), 1),   ui::TableUse(ctx.table<db::NP_SDA_AL>(), 1),
                           ui::TableUse(ctx.table<db::NP_SDB>(), 1),  ui::TableUse(ctx.table<db::NP_SDA>(), 1)};
    (void)uses;
    QString why;
    dlg::openProgress(QStringLiteral("Laukite..."));
    const bool ok = collectNotice(ctx, hr::state().LAIK_PR, hr::state().LAIK_PAB, &why);
    dlg::LANGAS_P(0);
    // collectNotice rolls back whole when it fails, which is what lets the message say that
    // nothing was changed; the reason it gave is added at the end.
    if (!ok) tell(QStringLiteral("Surinkimas nutrauktas, niekas nepakeista:|") + why, QStringLiteral("Klaida"));
}

// ---------------------------------------------------------------- the export

namespace {

// Code 0 means nothing was chosen and gives an empty text without a lookup.
QString nameOf(st::Context& ctx, int list, int code) { return code == 0 ? QString() : dlg::PAVADIN(ctx, list, code); }

}  // namespace

// Asks for the signatories and contacts of the export, and for the branch office on a correction.
// Fields start from the shared memory and state and are written back only on completion, so
// NP_SD_EXP reads the accepted values from there and not from the window.
int NP_SD_EXP_F(st::Context& ctx, bool correction, QWidget* parent) {
    fm::Call call(ctx);
    app::Mem& m = app::mem();
    hr::HrState& hs = hr::state();
    rpt::ParameterRows parameters(ctx, QStringLiteral("Eksportas"), parent);
    fm::FormWindow& w = parameters.window;
    if (!parameters.rows) return call.response;
    QFormLayout* rows = parameters.rows;
    w.setObjectName(QStringLiteral("NP_SD_EXP_F"));
    // Made for both kinds of notice, so that completion can read it without asking which kind it
    // is; on an ordinary notice it hands back the text it started with.
    auto* office = new QLineEdit(hs.MIN_SKYR, &w);
    office->setObjectName(QStringLiteral("MIN_SKYR"));
    office->setMaxLength(35);
    // Lists 37 and 38 are the ones used here, positions and names, and each has its own lookup; a
    // list other than 37 would get the lookup of 38.
    auto code = [&](int list, const char* name, int value) {
        auto* e = new fm::CodeEntry(ctx, refs::entryLookup(ctx, list, list == 37 ? refs::PAV_T_E37 : refs::PAV_T_E38),
                                    QString::fromLatin1(name), 4, value, &w);
        e->pickUnknown = true;
        return e;
    };
    auto* par1 = code(37, "KOD_PAR1", m.KOD_PAR1);
    auto* pav1 = code(38, "KOD_PAV1", m.KOD_PAV1);
    auto* par2 = code(37, "KOD_PAR2", m.KOD_PAR2);
    auto* pav2 = code(38, "KOD_PAV2", m.KOD_PAV2);
    auto* contacts = new QLineEdit(hs.KONTAKTAI, &w);
    contacts->setObjectName(QStringLiteral("KONTAKTAI"));
    contacts->setMaxLength(40);
    if (correction) rows->addRow(QStringLiteral("VSDFV skyrius:"), office);
    rows->addRow(QStringLiteral("Įmonės vadovas – pareigos:"), par1);
    rows->addRow(QStringLiteral("Pavardė:"), pav1);
    rows->addRow(QStringLiteral("Užpildė – pareigos:"), par2);
    rows->addRow(QStringLiteral("Pavardė:"), pav2);
    rows->addRow(QStringLiteral("Kontaktai:"), contacts);
    // Without a row in the layout the field would still be a child of the window and show up over
    // the others, so it is hidden on an ordinary notice.
    office->setVisible(correction);
    parameters.decl.complete = [&](st::Table&) {
        hs.MIN_SKYR = office->text();
        m.KOD_PAR1 = int16_t(par1->value());
        m.KOD_PAV1 = int16_t(pav1->value());
        m.KOD_PAR2 = int16_t(par2->value());
        m.KOD_PAV2 = int16_t(pav2->value());
        hs.KONTAKTAI = contacts->text();
        return true;
    };
    call.response = w.run();
    return call.response;
}

// Gathers what the e-form needs, in an order that stops early: the company's insurer code, then
// the lines, then the signatories' window. The file is written only when all three are passed, and
// shown only when writing succeeded.
void NP_SD_EXP(st::Context& ctx, QWidget* parent) {
    ui::TableUse useM(ctx.table<db::MRM1>(), 1), useP(ctx.table<db::PAVAD>(), uint8_t(0)), useZ(ctx.table<db::ZIM14>(), 1),
        useL(ctx.table<db::NP_SDB>(), 1);
    auto& z = ctx.table<db::ZIM14>();
    z.set(-1);
    // With no company row the buffer is emptied, so the insurer code is blank and the export ends
    // at the next test.
    if (!z.next()) z.clear();
    ctx.error().clear();
    const db::ZIM14_Rec company = z.rec;
    if (company.DR_KOD.isBlank()) {
        tell(QStringLiteral("Neįvestas draudėjo kodas. Eksportuoti negalima"));
        return;
    }
    // Copied, so that the window and the lookups that follow cannot change which notice is
    // exported.
    const A n = ctx.table<db::NP_SDA>().rec;
    // The lines by name, then their period.
    std::vector<B> lines;
    auto& l = ctx.table<db::NP_SDB>();
    l.clear();
    l.rec.DAT = n.DAT.value();
    l.rec.NR = n.NR.value();
    // The walk starts at the notice's first line and ends at the first row with another date or
    // number. The order read here is the order of the pages.
    l.setFrom(db::NP_SDB::INV_KEY);
    while (l.next() && l.rec.DAT == n.DAT && l.rec.NR == n.NR) lines.push_back(l.rec);
    ctx.error().clear();
    // A correction may go out without lines, as its cover page then makes a document of one page.
    // An ordinary notice has its first line on the main page and needs at least one.
    if (n.TIKSL != 1 && lines.empty()) {
        tell(QStringLiteral("Eksportuoti nėra ką"));
        return;
    }
    // The signatories the social-insurance e-forms keep.
    app::Mem& m = app::mem();
    hr::HrState& hs = hr::state();
    // The stored signatories and branch are loaded before the window opens, because its fields
    // take their starting values from the shared memory and state.
    hr::sodra::INI_PARAS(ctx);
    hs.MIN_SKYR = hr::sodra::storedBranch(ctx);
    if (NP_SD_EXP_F(ctx, n.TIKSL == 1, parent) != fm::RS_COMPLETED) return;
    hr::sodra::SDFF_KEP h;
    h.GDRAUD_PAV = company.IP.str().trimmed() + QLatin1Char(' ') + company.IP2.str().trimmed();
    h.GDRAUD_KOD = company.DR_KOD.str();
    // The legal-entity code: the first partner of group 9 under the
    // company's name that has one.
    auto& p = ctx.table<db::MRM1>();
    p.clear();
    p.rec.GR = 9;
    p.rec.IP = company.IP.str();
    p.setFrom(db::MRM1::GR_KEY);
    // Partners of the same name without a code are passed over. When none has one, the field stays
    // empty and the export still goes on.
    while (p.next() && p.rec.GR == 9 && p.rec.IP.str() == company.IP.str())
        if (!p.rec.IP_KOD.isBlank()) {
            h.GJURID_KOD = p.rec.IP_KOD.str().left(32);
            break;
        }
    ctx.error().clear();
    // Cut to the 20 characters a correction has room for; an ordinary notice takes the first 15 of
    // them.
    h.GDRAUD_TEL = nameOf(ctx, 118, 12).left(20);
    h.GDRAUD_ADR = company.ADRESAS.str();
    h.GSKYR_PAV = hs.MIN_SKYR;
    h.GVAD_PAR = nameOf(ctx, 37, m.KOD_PAR1);
    h.GVAD_PAV = nameOf(ctx, 38, m.KOD_PAV1);
    // Name and contacts share one field, which the form cuts at 68 bytes after encoding, so a long
    // text loses the end of the contacts first.
    h.GPILD = nameOf(ctx, 38, m.KOD_PAV2).trimmed() + QLatin1Char(' ') + hs.KONTAKTAI.trimmed();
    const QString path = ctx.store().path(npSdFileName(n));
    // Today goes in as the file's creation date and, for a correction, also decides the form
    // version, so exporting the same correction on a later day can give another version.
    const QByteArray bytes = npSdBytes(n, lines, h, m.COMPUTERUSERNAME, st::dateOfDay(app::today()));
    if (!hr::sodra::writeFfdataFile(path, bytes)) return;
    hr::sodra::showExported(path);
}

}  // namespace hr::sick
