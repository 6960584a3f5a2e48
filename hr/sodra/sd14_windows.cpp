// The 14-SD windows: the notice's list "14-SD", its line form, the
// collection window "14-SD surinkimas" with the correction's pick list,
// and the export window "Eksportas".
#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "forms/browse.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/core/state.h"
#include "hr/employees/employees.h"
#include "hr/sodra/ffdata.h"
#include "hr/sodra/notice_exports.h"
#include "hr/sodra/notices.h"
#include "hr/sodra/sd14_collect.h"
#include "hr/sodra/work_list.h"
#include "hr/timesheets/report_fields.h"
#include "lists/lists.h"
#include "refs/pavad_t1.h"
#include "report/param_window.h"
#include "tables/absence.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/workfiles.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hr::sodra {

namespace {

using S = db::SODRA14_Rec;
using G = db::QGRUP_Rec;

void message(const QString& text) {
    ui::MessageRequest m;
    m.caption = QStringLiteral("Dėmesio!");
    m.text = text;
    m.icon = ui::Icon::Exclamation;
    ui::messageSeam().ask(m);
}

// The classifier's name of a line's code, blank when the code is unknown.
QString professionName(st::Context& ctx, const S& r) {
    // Each call moves the shared classifier buffer, and the list calls this for its name column,
    // so code that needs its own classifier record must not count on the buffer across a repaint.
    auto& k = ctx.table<db::PROF_KLA>();
    k.clear();
    k.rec.KODAS = r.PROF_LPK.str();
    const QString name = k.lookup(db::PROF_KLA::KODAS_KEY) ? k.rec.PAV.str().left(60) : QString();
    // An unknown code is an ordinary outcome here, so its error is dropped instead of staying in
    // the context for the next check.
    ctx.error().clear();
    return name;
}

// The two parameters are addresses of the caller's label pointers, because the labels do not exist
// yet: d.build creates them and stores them there, and the collection button later reads them
// through the same addresses. Both pointers must therefore live as long as the window, as the
// locals of SODRA14_T do.
fm::BrowseDecl listDecl(st::Context& ctx, QLabel** date, QLabel** mark) {
    fm::BrowseDecl d;
    d.title = QStringLiteral("14-SD");
    d.closeText = QStringLiteral("&Uždaryti");
    fm::editingButtons(d);
    fm::recordTips(d);
    fm::ViewDecl& v = d.view;
    v.table = &db::SODRA14::decl();
    v.tableName = QStringLiteral("sodra14");
    v.lines = 15;
    v.columns = {
        fm::col(&S::TN, QStringLiteral("Tab."), 50, QStringLiteral("@n_5b"), true),
        fm::col(&S::PVT, QStringLiteral("Pavardė"), 230),
        fm::col(&S::ASM_KOD, QStringLiteral("Asmens kodas"), 100, QStringLiteral("@n_11b"), true),
        fm::col(&S::SOC_SER, QStringLiteral("Ser."), 40),
        fm::col(&S::SOC_NR, QStringLiteral("Nr."), 70, QStringLiteral("@n_8b"), true),
        fm::col(&S::PROF_LPK, QStringLiteral("Kodas"), 60),
        fm::col<S>(QStringLiteral("Pavadinimas"), 260, false, [&ctx](const S& r) { return professionName(ctx, r).left(40); }),
    };
    // The numbers are column positions counted from 0: 3 and 4 are the certificate series and
    // number, 5 and 6 the profession code and its name. Inserting or moving a column means
    // changing them too.
    v.groups = {{QStringLiteral("Sodros Paž."), 3, 4}, {QStringLiteral("Profesija"), 5, 6}};
    const auto& t = db::SODRA14::decl();
    fm::SortDecl byNumber;
    byNumber.tab = QStringLiteral("Pagal tab. Nr.");
    byNumber.key = db::SODRA14::TN_KEY;
    byNumber.locator = fm::LocatorKind::Number;
    byNumber.locatorField = fm::fieldIndex(t, &S::TN);
    byNumber.thumb = fm::Thumb::KeyStops;
    // Starts as a copy of byNumber, so the thumb setting carries over and only the tab, key and
    // locator are replaced.
    fm::SortDecl byName = byNumber;
    byName.tab = QStringLiteral("Pagal pavardę");
    byName.key = db::SODRA14::PVT_KEY;
    byName.locator = fm::LocatorKind::Text;
    byName.locatorField = fm::fieldIndex(t, &S::PVT);
    v.sorts = {byNumber, byName};
    v.update = [](st::Context& c) { SODRA14_F(c); };
    // Captures the two addresses by value because the handlers run after listDecl has returned,
    // when its parameters are gone.
    auto showParams = [date, mark](st::Context& c) {
        const SD14Params p = sd14Params(c);
        (*date)->setText(p.date ? st::dateOfDay(p.date).toString(QStringLiteral("yyyy.MM.dd")) : QString());
        (*mark)->setText(p.correction ? QStringLiteral("Tikslinimas") : QString());
    };
    d.buttons = {{QStringLiteral("Surinkimas"), QStringLiteral("Surinkti pranešimo eilutes iš darbuotojų kortelių"),
                  [showParams](fm::BrowseWindow& w) {
                      st::Context& c = w.table().context();
                      SD14_SUR(c, &w);
                      // SD14_SUR turns the response into RS_CANCELLED when the collection fails,
                      // so the date and mark change only after a notice was really stored. The
                      // list itself is refreshed in either case.
                      if (fm::GLOBALRESPONSE(c) == fm::RS_COMPLETED) showParams(c);
                      w.table().clear();
                      w.refresh();
                  },
                  false},
                 {QStringLiteral("Eksportuoti"), QStringLiteral("Eksportuoti pranešimą į failą"),
                  [](fm::BrowseWindow& w) {
                      SD14_EXP(w.table().context(), &w);
                      w.refresh();
                  },
                  false}};
    d.build = [date, mark, showParams](fm::BrowseWindow& w, QVBoxLayout* box) {
        auto* row = new QHBoxLayout;
        *date = new QLabel(&w);
        (*date)->setObjectName(QStringLiteral("FORM_DAT"));
        *mark = new QLabel(&w);
        (*mark)->setObjectName(QStringLiteral("FORM_TIKSL"));
        for (QLabel* l : {*date, *mark}) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        row->addWidget(new QLabel(QStringLiteral("Surinkta:"), &w));
        row->addWidget(*date);
        row->addWidget(*mark);
        row->addStretch();
        box->addLayout(row);
        // Must come after both labels are created, since showParams writes through the pointers
        // set above.
        showParams(w.table().context());
    };
    return d;
}

// The employee picker, the card buffer left as it was.
bool pickEmployee(st::Context& ctx, int16_t* tn, QWidget* parent) {
    auto& z = ctx.table<db::ZM01D>();
    const QByteArray keep = z.image();
    const bool chosen = fm::callWith(ctx, fm::R_SELECT, [&] { emp::ZM01DT(ctx, parent); }) == fm::RS_COMPLETED;
    // The selected card is still in the shared buffer at this point. Restoring the image first
    // would hand back the number of the card that was there before the picker opened.
    if (chosen) *tn = z.rec.TN;
    z.setImage(keep);
    return chosen;
}

// DARBUOT: the card's identity into the line; the profession stays.
bool copyCard(st::Context& ctx, S& r, int16_t tn) {
    auto& z = ctx.table<db::ZM01D>();
    const QByteArray keep = z.image();
    z.clear();
    z.rec.TN = tn;
    const bool found = z.get(db::ZM01D::TN_KEY);
    // The line is written only when the card exists, so an unknown number leaves r exactly as it
    // was. SODRA14_F relies on this when it refuses a number.
    if (found) {
        r.TN = z.rec.TN;
        r.PVT = z.rec.PVT.str();
        r.ASM_KOD = st::Decimal(z.rec.ASM_KOD);
        r.SOC_SER = z.rec.SOC_SER.str();
        r.SOC_NR = z.rec.SOC_NR;
    }
    z.setImage(keep);
    ctx.error().clear();
    return found;
}

// The pick list of a correction, inside the collection window.
fm::BrowseDecl picksDecl() {
    fm::BrowseDecl d;
    d.insertText = QStringLiteral("&Įterpti");
    d.changeText = QStringLiteral("&Keisti");
    d.deleteText = QStringLiteral("&Šalinti");
    d.popup = QStringLiteral("&Įterpti|&Keisti|&Šalinti");
    d.popupActions = {fm::Action::Insert, fm::Action::Change, fm::Action::Delete};
    fm::ViewDecl& v = d.view;
    v.table = &db::QGRUP::decl();
    v.tableName = QStringLiteral("qgrup");
    v.lines = 10;
    v.columns = {
        fm::col<G>(QString(), 24, false, [](const G& g) { return g.POZ == 1 ? QStringLiteral("✔") : QStringLiteral("☐"); }),
        fm::col(&G::PVT, QStringLiteral("Pavardė"), 250),
        fm::col(&G::TN, QStringLiteral("Tab. Nr."), 60, QStringLiteral("@n_5b"), true)};
    fm::SortDecl s;
    s.key = db::QGRUP::PVT_KEY;
    s.locator = fm::LocatorKind::Text;
    s.locatorField = fm::fieldIndex(db::QGRUP::decl(), &G::PVT);
    s.locatorEntry = true;
    s.entryLength = 35;
    v.sorts = {s};
    // No form opens for a row: the request goes straight to SD14_ED, which flips the mark on
    // request 2 and ignores the others, so the insert and delete actions declared above cannot
    // change the list through it.
    v.update = [](st::Context& c) {
        fm::Call call(c);
        SD14_ED(c, call.request);
    };
    return d;
}

}  // namespace

void SODRA14_T(st::Context& ctx, QWidget* parent) {
    fm::Call call(ctx);
    ui::TableUse useP(ctx.table<db::PAVAD>(), 0), useK(ctx.table<db::PROF_KLA>(), 1), useS(ctx.table<db::SODRA14>(), 1);
    QLabel *date = nullptr, *mark = nullptr;
    ctx.table<db::SODRA14>().clear();
    fm::BrowseWindow w(ctx, listDecl(ctx, &date, &mark), parent);
    w.setObjectName(QStringLiteral("SODRA14_T"));
    w.run();
    // Reports completion however the list was closed, whatever answer a collection run from it
    // gave.
    call.response = fm::RS_COMPLETED;
}

void SODRA14_F(st::Context& ctx, QWidget* parent) {
    ui::TableUse useZ(ctx.table<db::ZM01D>(), 1), useK(ctx.table<db::PROF_KLA>(), 1), useS(ctx.table<db::SODRA14>(), 1);
    fm::FormDecl d;
    d.table = &db::SODRA14::decl();
    d.tableName = QStringLiteral("sodra14");
    d.title = QStringLiteral("14-SD");
    d.confirm = fm::Confirm::Cancel23;
    d.deleteBeforeOpen = true;
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("SODRA14_F"));
    if (!w.prepare()) return;
    auto& s = ctx.table<db::SODRA14>();
    // The number whose card data the line already holds. Starting from the stored value means that
    // opening a line with number 15 and leaving it there copies nothing, so a name corrected by
    // hand survives; typing 20 copies card 20 and makes this 20.
    int16_t lastTn = s.rec.TN;  // SEN_TN
    // The profession's name is not a field of the line, so it is kept here and shared by the
    // classifier picker, the code check and the display field.
    QString lpk;
    {
        st::Str<6> code = s.rec.PROF_LPK;
        auto& k = ctx.table<db::PROF_KLA>();
        k.clear();
        k.rec.KODAS = code.str();
        // An unknown code leaves the name blank and the form still opens; the error is cleared
        // just below.
        if (k.get(db::PROF_KLA::KODAS_KEY)) lpk = k.rec.PAV.str().left(60);
        ctx.error().clear();
    }
    fm::Lookup card;
    card.exists = [&ctx](int tn) {
        // Copies into a throwaway record, so that testing whether a number exists does not alter
        // the line being edited. The real copy is made by the field's check.
        S probe{};
        return copyCard(ctx, probe, int16_t(tn));
    };
    card.pick = [&ctx](int* tn, QWidget* p) {
        int16_t chosen = 0;
        if (!pickEmployee(ctx, &chosen, p)) return false;
        *tn = chosen;
        return true;
    };
    fm::Lookup classifier;
    classifier.afterHistory = true;
    // NAUJA_PROF: a group's code (three characters or fewer) clears both.
    classifier.pickHere = [&ctx, &s, &lpk](QWidget* p) {
        // The classifier list shares the global request with the other windows, so it has to be
        // set to selection just before the call.
        fm::GLOBALREQUEST(ctx) = fm::R_SELECT;
        if (lists::PROF_LPK(ctx, p) != fm::RS_COMPLETED) return false;
        const db::PROF_KLA_Rec& k = ctx.table<db::PROF_KLA>().rec;
        // With 2411 the code and its name are both taken; with 241 both become empty. Either way
        // the function returns true, so choosing a group counts as an answer and not as a
        // cancelled pick.
        const bool full = k.KODAS.str().trimmed().size() > 3;
        s.rec.PROF_LPK = full ? k.KODAS.str() : QString();
        lpk = full ? k.PAV.str().left(60) : QString();
        return true;
    };
    w.build({
        fm::tab(QStringLiteral("14-SD")),
        fm::lookup(&S::TN, QStringLiteral("Tab. Nr.:"), card).pictured(QStringLiteral("@n_5b")).check([&](S& r) {
            // A number never looked up stays 0; a changed one takes the card.
            if (r.TN == lastTn) return true;
            // A refused number does not reach lastTn, so it is looked up and refused again if the
            // user tries to go on with it.
            if (!copyCard(ctx, r, r.TN)) {
                ui::MessageRequest m;
                m.caption = QStringLiteral("Dėmesio!");
                m.text = QStringLiteral("Nėra tokio darbuotojo");
                ui::messageSeam().ask(m);
                return false;
            }
            lastTn = r.TN;
            // The card's fields were copied into the record behind the controls; without this load
            // the form would go on showing the previous employee.
            w.load();
            return true;
        }),
        fm::text(&S::PVT, QStringLiteral("Pavardė:")).chars(35),
        fm::number(&S::ASM_KOD, QStringLiteral("Asmens kodas:"), QStringLiteral("@n_11b")),
        fm::text(&S::SOC_SER, QStringLiteral("SODROS paž. Nr.:")).chars(2),
        fm::number(&S::SOC_NR, QStringLiteral("Nr.:"), QStringLiteral("@n_8b")),
        fm::lookup(&S::PROF_LPK, QStringLiteral("Profesijos kodas:"), classifier).chars(6).check([&](S& r) {
            const bool found = emp::PROF_ED(ctx, r.PROF_LPK, &lpk);
            // Reloaded whether or not the code was found, since PROF_ED is given the address of
            // the name shown beside it.
            w.load();
            return found;
        }),
        fm::display<S>(QString(), [&lpk](S&) { return lpk; }).named(QStringLiteral("LPK_PV")),
    });
    w.okButton()->setText(QStringLiteral("&Tęsti"));
    w.okButton()->setToolTip(QStringLiteral("Patvirtinti pakeitimus ir uždaryti langą."));
    w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
    w.cancelButton()->setToolTip(QStringLiteral("Atšaukti pakeitimus ir uždaryti langą."));
    w.load();
    w.run();
}

// Edits choice in place and returns the window's response; the caller collects only when that is
// RS_COMPLETED.
int SD14_SUR_F(st::Context& ctx, SD14Choice& choice, QWidget* parent) {
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    ui::TableUse useZ(ctx.table<db::ZIM14>(), 1), useC(ctx.table<db::ZM01D>(), 1);
    // The pick list is built for the date the window opens with (today,
    // from SD14_SUR), whatever date is typed.
    if (!SD14_PICKS(ctx, choice.date)) {
        message(
            QStringLiteral("Darbuotojų sąrašo šioje darbo vietoje dabar sudaryti negalima: jį naudoja kitas "
                           "langas."));
        return fm::RS_CANCELLED;
    }
    auto& picks = workList(ctx);
    // Gives back the use of the work list that SD14_PICKS took, on each return below. It is
    // declared before the form window, so it is destroyed after it, and the embedded browse is
    // gone by the time the table is released.
    struct Done {
        st::Table& t;
        ~Done() { ui::unuseTable(t); }
    } done{picks};
    const fm::FormDecl d = rpt::parameterForm(ctx, QStringLiteral("14-SD surinkimas"));
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("SD14_SUR_F"));
    if (!w.prepare()) return fm::RS_CANCELLED;
    // Both widgets are created later by the controls handed to w.build. The check box comes before
    // the list there, which is why its toggle handler tests listBox for null.
    QWidget* listBox = nullptr;
    QCheckBox* correction = nullptr;
    fm::Field date =
        fm::dateValue(QStringLiteral("Data:"), &choice.date, QStringLiteral("@d10.B")).named(QStringLiteral("LAIK_PAB1"));
    fm::Field mark = fm::control(
        QString(),
        [&](QWidget* page) {
            correction = new QCheckBox(QStringLiteral("Tikslinimas"), page);
            QObject::connect(correction, &QCheckBox::toggled, page, [&](bool on) {
                if (listBox) listBox->setVisible(on);
            });
            return correction;
        },
        [&] { correction->setChecked(choice.correction); },
        [&] {
            // The mark reaches choice only through this step; toggling the box by itself just
            // shows or hides the list.
            choice.correction = correction->isChecked();
            return true;
        });
    mark.named(QStringLiteral("NAUJI_DAL"));
    fm::Field list = fm::control(
        QString(),
        [&](QWidget* page) {
            listBox = new QWidget(page);
            // The globals belong to the collection window at this moment. The nested browse is
            // constructed with request 0, and both values are put back afterwards so that the
            // outer form does not take over what the browse left in them.
            const int request = fm::GLOBALREQUEST(ctx), response = fm::GLOBALRESPONSE(ctx);
            fm::GLOBALREQUEST(ctx) = 0;
            auto* b = new fm::BrowseWindow(ctx, picksDecl(), listBox);
            fm::GLOBALREQUEST(ctx) = request;
            fm::GLOBALRESPONSE(ctx) = response;
            // The Qt::Widget flag makes the browse an ordinary child of listBox instead of a
            // window of its own, and hiding its close button leaves closing to the form.
            b->setWindowFlags(Qt::Widget);
            b->closeButton()->hide();
            b->setObjectName(QStringLiteral("QGRUP"));
            auto* l = new QVBoxLayout(listBox);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(b);
            // This browse is never started with run, so its display is asked for here.
            b->redisplay();
            return listBox;
        },
        [&] { listBox->setVisible(choice.correction); }, [] { return true; });
    list.acrossTab();
    w.build({fm::tab(QStringLiteral("14-SD surinkimas")), date, mark, list});
    w.okButton()->setText(QStringLiteral("&Tęsti"));
    w.okButton()->setToolTip(QStringLiteral("Patvirtinti pakeitimus ir uždaryti langą."));
    w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
    w.cancelButton()->setToolTip(QStringLiteral("Atšaukti pakeitimus ir uždaryti langą."));
    // Brings choice into the controls. SD14_SUR passes correction as false, so the window opens
    // with the box unchecked and the pick list hidden.
    w.load();
    return w.run();
}

void SD14_SUR(st::Context& ctx, QWidget* parent) {
    // Proposes a full notice as of today; the same day decides which cards the pick list offers.
    SD14Choice choice{st::dayNumber(QDate::currentDate()), false};
    const int r = SD14_SUR_F(ctx, choice, parent);
    // The answer goes to the caller through the global response, which the collection button of
    // the 14-SD list reads. It is set before the early return so that a cancelled window is
    // reported as well.
    fm::GLOBALRESPONSE(ctx) = r;
    if (r != fm::RS_COMPLETED) return;
    // A correction reads its marks from the work list after the window has released it, so nothing
    // that remakes that list may be put between the two calls.
    const SD14Result res = SD14_COLLECT(ctx, choice);
    if (!res.ok) {
        message(res.message);
        // The window was accepted but nothing was stored, so the answer set above is taken back.
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
    }
}

void SD14_EXP(st::Context& ctx, QWidget* parent) {
    ui::TableUse useM(ctx.table<db::MRM1>(), 1), useP(ctx.table<db::PAVAD>(), 0), useZ(ctx.table<db::ZIM14>(), 1),
        useS(ctx.table<db::SODRA14>(), 1);
    const db::ZIM14_Rec company = companyRecord(ctx);
    // Checked before the parameter window opens; a code made only of spaces counts as missing too.
    if (company.DR_KOD.str().trimmed().isEmpty()) {
        ui::MessageRequest mr;
        mr.caption = QStringLiteral("Dėmesio!");
        mr.text = QStringLiteral("Neįvestas draudėjo kodas. Eksportuoti negalima");
        ui::messageSeam().ask(mr);
        return;
    }
    app::Mem& m = app::mem();
    hr::HrState& hs = hr::state();
    // Of the values edited below only the phone lives in v. The other fields are bound to the
    // shared state in hs and m, so what is accepted there is seen by other code using the same
    // state.
    SD14Values v = sd14Preset(ctx, company);
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    const fm::FormDecl d = rpt::parameterForm(ctx, QStringLiteral("Eksportas"));
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("SOD14_EXP_F"));
    if (!w.prepare()) return;
    // Builds a text field bound directly to a string. Its setter accepts any text and cuts it to
    // the field's length: a 20-character entry in the 16-character number field keeps its first
    // 16.
    auto text = [](const QString& label, QString* value, int chars, const char* name) {
        return fm::value(
                   label, [value] { return *value; },
                   [value, chars](const QString& t) {
                       *value = t.left(chars);
                       return true;
                   })
            .named(QString::fromLatin1(name))
            .width(chars);
    };
    // Builds a code field with a lookup in the given list. Every list other than 37 gets the
    // PAV_T_E38 window, so a third list number would need a case of its own.
    auto code = [&ctx](const QString& label, int16_t* c, int list, const char* name) {
        return fm::codeValue(label, shownCode(c), takenCode(c),
                             refs::listLookup(ctx, list, list == 37 ? refs::PAV_T_E37 : refs::PAV_T_E38))
            .named(QString::fromLatin1(name))
            .width(4);
    };
    w.build({fm::tab(QStringLiteral("Eksportas")), text(QStringLiteral("VSD skyriui:"), &hs.MIN_SKYR, 35, "MIN_SKYR"),
             fm::dateValue(QStringLiteral("Data:"), &hs.MIN_DATA, QStringLiteral("@d10.B")).named(QStringLiteral("MIN_DATA")),
             text(QStringLiteral("Nr.:"), &hs.MIN_NUM, 16, "MIN_NUM"), fm::note(QStringLiteral("Įmonės vadovas")),
             code(QStringLiteral("Pareigos:"), &m.KOD_PAR1, 37, "KOD_PAR1"),
             code(QStringLiteral("Pavardė:"), &m.KOD_PAV1, 38, "KOD_PAV1"), fm::note(QStringLiteral("Užpildė")),
             code(QStringLiteral("Pareigos:"), &m.KOD_PAR2, 37, "KOD_PAR2"),
             code(QStringLiteral("Pavardė:"), &m.KOD_PAV2, 38, "KOD_PAV2"), fm::column(),
             text(QStringLiteral("Adresas:"), &hs.SAM_ADR, 68, "SAM_ADR"),
             text(QStringLiteral("Kontaktai:"), &hs.KONTAKTAI, 40, "KONTAKTAI"),
             text(QStringLiteral("Telefonas:"), &v.phone, 15, "TELEFONAS")});
    w.okButton()->setText(QStringLiteral("Tęsti"));
    w.cancelButton()->setText(QStringLiteral("Atšaukti"));
    w.load();
    if (w.run() != fm::RS_COMPLETED) return;
    // Runs only after the window is accepted, and before the export, so the entries are stored
    // whatever SD14_WRITE then returns.
    sd14Store(ctx, v);
    const ExportResult r = SD14_WRITE(ctx, company, v);
    // Only a written file has a path to show; for other results this function adds no message.
    if (r.result == Exported::Written) showExported(r.path);
}

}  // namespace hr::sodra
