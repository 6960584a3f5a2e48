/*
 * Runs the window for the 1-SD and 2-SD notices, where the period and signatories are entered,
 * employees are collected into a work list and the file is exported. SODR_1_2_SD sets the
 * defaults, SODR_1_2_SD_F opens the tables, empties the work list and runs the window, and
 * NoticesForm supplies the fields, their rules and the two buttons. The fields read and write
 * hr::state() and app::mem() directly, so collecting and exporting are handed just the context and
 * the kind. Both first have the relevant fields accepted.
 */
#include "hr/sodra/sodr_1_2_sd.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "dialogs/values.h"
#include "forms/browse.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "hr/core/state.h"
#include "hr/sodra/collection.h"
#include "hr/sodra/export_12sd.h"
#include "hr/sodra/ffdata.h"
#include "hr/sodra/qgrup_t.h"
#include "hr/sodra/signatories.h"
#include "hr/sodra/work_list.h"
#include "hr/timesheets/report_fields.h"
#include "refs/pavad_t1.h"
#include "report/param_window.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/message_box.h"
#include "ui/open_window.h"
#include "ui/warnings.h"
#include "ui/window_context.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hr::sodra {

namespace {

// A pair is the value kept in VDARB and the button's label. Its index doubles as the button's id,
// so the order has to stay the same while a window is open.
const std::vector<std::pair<QString, QString>>& kinds() { return insuredKinds(); }

// Captures the pointer, so the string must outlive the field; the callers pass members of
// hr::state().
std::function<QString()> shownText(QString* v) {
    return [v] { return *v; };
}
// The taking side of shownText: cuts the text to chars and always accepts it.
std::function<bool(const QString&)> takenText(QString* v, int chars) {
    return [v, chars](const QString& t) {
        *v = t.left(chars);
        return true;
    };
}

// The controls of one notice window and their rules. The callbacks capture this, so the object has
// to stay where it is until the window has run. The order is fields(), then the window's build(),
// then open(): the control pointers are set while the controls are being made, and open() already
// uses them.
class NoticesForm {
public:
    NoticesForm(st::Context& ctx, fm::FormWindow& w, int kind) : ctx_(ctx), w_(w), kind_(kind) {}

    std::vector<fm::Field> fields();
    void open();
    bool complete();
    // "Eksportuoti": the controls' rules first, then the file.
    void exportNow();
    void collect();

private:
    bool check(const char* name);
    bool stepped(const char* name);
    void showPension();
    QWidget* makeKind(QWidget* page);
    QWidget* makeList(QWidget* page);
    QWidget* makeButtons(QWidget* page);

    st::Context& ctx_;
    fm::FormWindow& w_;
    // 1 for the 1-SD notice, any other value for the 2-SD.
    int kind_;
    // In the order of kinds(), so that the same index finds both the button and its value.
    std::vector<QRadioButton*> kindButtons_;
    // Null until its control is made; showPension uses it without a test and must not run earlier.
    QCheckBox* pension_ = nullptr;
    QCheckBox* correction_ = nullptr;
    QCheckBox* fixedTerm_ = nullptr;
    // Filled through as() in fields() and handed to the window's accept() to have a single control
    // checked.
    fm::Handle<> kindBox_, start_, end_, date_, number_, branch_, phone_, contacts_;
    fm::Handle<> managerDuty_, managerName_, filledDuty_, filledName_;
    fm::BrowseWindow* list_ = nullptr;
};

QWidget* NoticesForm::makeKind(QWidget* page) {
    auto* g = new QGroupBox(page);
    g->setObjectName(QStringLiteral("VDARB"));
    auto* v = new QVBoxLayout(g);
    auto* group = new QButtonGroup(g);
    for (size_t i = 0; i < kinds().size(); ++i) {
        auto* r = new QRadioButton(kinds()[i].second, g);
        r->setObjectName(QStringLiteral("VDARB_") + kinds()[i].first);
        v->addWidget(r);
        // The id is the index in kinds(), which the click handler below uses to find the value.
        group->addButton(r, int(i));
        kindButtons_.push_back(r);
    }
    // idClicked reports clicks by the user and not setChecked, so loading the window does not
    // write VDARB back.
    QObject::connect(group, &QButtonGroup::idClicked, g, [this](int i) {
        hr::state().VDARB = kinds()[size_t(i)].first;
        // The chosen kind decides whether the pension box is enabled, so it is brought up to date
        // at once.
        showPension();
    });
    return g;
}

// Officers and employees may accumulate the additional pension share; the
// 2-SD notices of periods from 2014 show it.
void NoticesForm::showPension() {
    hr::HrState& m = hr::state();
    // Depends on the start of the period alone: a start of 2013-12-31 hides the box and 2014-01-01
    // shows it, but not for the 1-SD.
    const bool shown = kind_ != 1 && m.LAIK_PR >= st::dayNumber(2014, 1, 1);
    const bool enabled = m.VDARB == QLatin1String("D") || m.VDARB == QLatin1String("P");
    // The flag is dropped along with the right to it, so a tick made under D or P does not stay in
    // the state after a switch to another kind.
    if (!enabled) m.PAP_PENS = 0;
    pension_->setVisible(shown);
    pension_->setEnabled(enabled);
    pension_->setChecked(m.PAP_PENS == 1);
}

QWidget* NoticesForm::makeList(QWidget* page) {
    auto* holder = new QWidget(page);
    // A local copy lets the lambda below capture the plain number instead of this.
    const int kind = kind_;
    fm::BrowseDecl d = workListBrowse(ctx_, kind, [kind](st::Context& c) {
        QGRUP_T(
            c, kind,
            [](st::Context& cc, st::Decimal& income, st::Decimal& paid) {
                // The sums belong to the card that is current in ZM01D at the moment of the call.
                const Sums s = dismissalSums(cc, cc.table<db::ZM01D>().rec);
                income = s.income;
                paid = s.paid;
            },
            nullptr);
    });
    // The list would take the window's request and answer for it.
    const int request = fm::GLOBALREQUEST(ctx_), response = fm::GLOBALRESPONSE(ctx_);
    // Zero for the time of the construction; both values are put back right after it, so the
    // window around the list keeps its own request and response.
    fm::GLOBALREQUEST(ctx_) = 0;
    list_ = new fm::BrowseWindow(ctx_, d, holder);
    fm::GLOBALREQUEST(ctx_) = request;
    fm::GLOBALRESPONSE(ctx_) = response;
    // Makes the browse window an ordinary child widget, so it sits in the tab instead of opening
    // on its own.
    list_->setWindowFlags(Qt::Widget);
    list_->closeButton()->hide();
    list_->setObjectName(kind == 1 ? QStringLiteral("list1SD") : QStringLiteral("list2SD"));
    auto* l = new QVBoxLayout(holder);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(list_);
    list_->redisplay();
    return holder;
}

QWidget* NoticesForm::makeButtons(QWidget* page) {
    auto* row = new QWidget(page);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* collect = new QPushButton(QStringLiteral("&Surinkimas"), row);
    collect->setObjectName(QStringLiteral("Surinkimas"));
    // An auto-default button in a dialog can be pressed by Enter. With this off, Enter in a field
    // starts neither the collection nor, below, the export.
    collect->setAutoDefault(false);
    auto* exporting = new QPushButton(QStringLiteral("&Eksportuoti"), row);
    exporting->setObjectName(QStringLiteral("Eksportuoti"));
    exporting->setAutoDefault(false);
    h->addWidget(collect);
    h->addWidget(exporting);
    h->addStretch();
    // The window is the connection's context, so the connection ends with it. The local button
    // hides the method's name, hence this->collect().
    QObject::connect(collect, &QPushButton::clicked, &w_, [this] { this->collect(); });
    QObject::connect(exporting, &QPushButton::clicked, &w_, [this] { exportNow(); });
    return row;
}

// Describes the controls in display order and binds them to the shared state; the widgets come
// later, when the window runs the maker functions.
std::vector<fm::Field> NoticesForm::fields() {
    app::Mem& m = app::mem();
    hr::HrState& hs = hr::state();
    // box is a reference to the member pointer, so capturing it by reference reaches the member
    // itself. That is why the lambdas work after fields() has returned and see the widget made by
    // the first of them.
    auto checkBox = [this](QCheckBox*& box, const QString& text, const QString& name, uint8_t* v) {
        return fm::control(
                   QString(),
                   [&box, text, name](QWidget* p) {
                       box = new QCheckBox(text, p);
                       box->setObjectName(name);
                       return box;
                   },
                   [&box, v] { box->setChecked(*v == 1); },
                   [&box, v] {
                       *v = box->isChecked() ? 1 : 0;
                       return true;
                   })
            .named(name);
    };
    fm::Field start = fm::dateValue(QStringLiteral("Laikotarpis:"), &hs.LAIK_PR).named(QStringLiteral("LAIK_PR")).as(start_);
    // The rules are looked up by name in check(), so the text here must match the one compared
    // there.
    start.check = [this](st::Table&) { return check("LAIK_PR"); };
    fm::Field end = fm::dateValue(QStringLiteral("iki"), &hs.LAIK_PAB).named(QStringLiteral("LAIK_PAB")).as(end_);
    end.check = [this](st::Table&) { return check("LAIK_PAB"); };
    start.stepped = [this](st::Table&) { return stepped("LAIK_PR"); };
    end.stepped = [this](st::Table&) { return stepped("LAIK_PAB"); };
    fm::Field date = fm::dateValue(QStringLiteral("Data:"), &hs.MIN_DATA).named(QStringLiteral("MIN_DATA")).as(date_);
    date.check = [this](st::Table&) { return check("MIN_DATA"); };
    fm::Field number = fm::value(QStringLiteral("Nr.:"), shownText(&hs.MIN_NUM), takenText(&hs.MIN_NUM, 16))
                           .named(QStringLiteral("MIN_NUM"))
                           .as(number_)
                           .width(16);
    number.check = [this](st::Table&) { return check("MIN_NUM"); };
    // Like the text fields, bound by pointer to the number in app::mem(); lists other than 37 use
    // the chooser of list 38.
    auto code = [this](const QString& label, const QString& name, int16_t* v, int list, fm::Handle<>& h) {
        return fm::codeValue(label, shownCode(v), takenCode(v),
                             refs::listLookup(ctx_, list, list == 37 ? refs::PAV_T_E37 : refs::PAV_T_E38))
            .named(name)
            .as(h);
    };
    return {
        fm::tab(QStringLiteral("Laikotarpis")),
        fm::control(
            QStringLiteral("Formuojama:"), [this](QWidget* p) { return makeKind(p); },
            [this] {
                // Needs the buttons made by makeKind, one for each kind.
                for (size_t i = 0; i < kinds().size(); ++i) kindButtons_[i]->setChecked(kinds()[i].first == hr::state().VDARB);
            },
            [] { return true; })
            .named(QStringLiteral("VDARB"))
            .as(kindBox_),
        checkBox(pension_, QStringLiteral("Papildomas pensijos kaupimas"), QStringLiteral("PAP_PENS"), &hs.PAP_PENS),
        start,
        end,
        checkBox(correction_, QStringLiteral(" Tikslinimas"), QStringLiteral("TIKSL"), &hs.TIKSL),
        date,
        number,
        checkBox(fixedTerm_, QStringLiteral("Terminuota sutartis"), QStringLiteral("TER_SUT"), &hs.TER_SUT),
        fm::column(),
        fm::value(QStringLiteral("VSDFV skyrius:"), shownText(&hs.MIN_SKYR), takenText(&hs.MIN_SKYR, 30))
            .named(QStringLiteral("MIN_SKYR"))
            .as(branch_)
            .width(30),
        fm::value(QStringLiteral("Telefonas:"), shownText(&hs.TELEFONAS), takenText(&hs.TELEFONAS, 15))
            .named(QStringLiteral("TELEFONAS"))
            .as(phone_)
            .width(15),
        fm::note(QStringLiteral("Įmonės vadovas")),
        code(QStringLiteral("pareigos"), QStringLiteral("KOD_PAR1"), &m.KOD_PAR1, 37, managerDuty_),
        code(QStringLiteral("pavardė"), QStringLiteral("KOD_PAV1"), &m.KOD_PAV1, 38, managerName_),
        fm::note(QStringLiteral("Užpildė")),
        code(QStringLiteral("pareigos"), QStringLiteral("KOD_PAR2"), &m.KOD_PAR2, 37, filledDuty_),
        code(QStringLiteral("pavardė"), QStringLiteral("KOD_PAV2"), &m.KOD_PAV2, 38, filledName_),
        fm::value(QStringLiteral("Kontaktai:"), shownText(&hs.KONTAKTAI), takenText(&hs.KONTAKTAI, 40))
            .named(QStringLiteral("KONTAKTAI"))
            .as(contacts_)
            .width(40),
        fm::tab(kind_ == 1 ? QStringLiteral("1-SD  darbuotojai") : QStringLiteral("2-SD  darbuotojai")),
        fm::control(
            QString(), [this](QWidget* p) { return makeList(p); }, [] {}, [] { return true; })
            .named(QStringLiteral("list"))
            .acrossTab(),
        fm::belowTabs(),
        fm::control(
            QString(), [this](QWidget* p) { return makeButtons(p); }, [] {}, [] { return true; })
            .named(QStringLiteral("buttons")),
    };
}

// The rules of the controls that have them; false keeps the focus there.
bool NoticesForm::check(const char* name) {
    const hr::HrState& m = hr::state();
    const QString n = QString::fromLatin1(name);
    // Shows the message and returns false, so a rule can end in "|| message(...)" and be refused
    // in the same expression.
    auto message = [this](int nr) {
        dlg::MSGF(ctx_, nr, 1, 0);
        return false;
    };
    if (n == QLatin1String("LAIK_PR")) {
        // The start decides whether the pension box is shown, so this is done even for a date that
        // is refused below.
        showPension();
        // Zero means no date and has to be refused before it is turned into a year and a month.
        if (m.LAIK_PR == 0) return message(1009);
        const QDate d = st::dateOfDay(m.LAIK_PR);
        auto& k = ctx_.table<db::KAL>();
        // The calendar is looked up by month: any day of March 2014 looks for year 2014, month 3.
        k.clear();
        k.rec.MET = int16_t(d.year());
        k.rec.M = uint8_t(d.month());
        const bool found = k.get(db::KAL::M_KEY);
        // A missing month may leave an error behind; the result is already in found, so the error
        // is cleared before it can disturb a later step.
        ctx_.error().clear();
        if (!found) {
            ui::MessageRequest r;
            r.caption = QStringLiteral("Dėmesio!");
            r.icon = ui::Icon::Exclamation;
            r.text = QStringLiteral("Nurodytai datai nėra kalendoriaus įrašo. Formos pildyti negalima!");
            ui::messageSeam().ask(r);
            return false;
        }
        return true;
    }
    if (n == QLatin1String("LAIK_PAB")) {
        if (m.LAIK_PAB == 0) return message(1009);
        // An end equal to the start passes, so a period of one day is allowed.
        if (m.LAIK_PAB < m.LAIK_PR) return message(4009);
        return true;
    }
    // The date is required only with the correction box ticked. With TIKSL 0 the first test
    // already accepts; with TIKSL 1 and date 0 the message appears and the result is false.
    if (n == QLatin1String("MIN_DATA")) return m.TIKSL != 1 || m.MIN_DATA != 0 || message(1009);
    // The same pattern for the number, where blanks alone count as empty.
    if (n == QLatin1String("MIN_NUM")) return m.TIKSL != 1 || !m.MIN_NUM.trimmed().isEmpty() || message(1083);
    // Controls without a rule are accepted.
    return true;
}

// The period moved a day with the arrow keys; false keeps the focus there.
bool NoticesForm::stepped(const char* name) {
    const hr::HrState& m = hr::state();
    // For the start just an empty date is refused; the calendar is not consulted at each step as
    // check() does.
    if (qstrcmp(name, "LAIK_PR") == 0) {
        showPension();
        if (m.LAIK_PR == 0) {
            dlg::MSGF(ctx_, 1009, 1, 0);
            return false;
        }
        return true;
    }
    // Any other name is treated as the end of the period. Its ordinary rule goes first, so the
    // comparison below sees a date that is set and not before the start.
    if (!check("LAIK_PAB")) return false;
    // The export's layout changed on that day: a period across it is told so.
    const int32_t change = st::dayNumber(2009, 12, 1);
    // A period from 2009-11-01 to 2009-12-31 gets the message. One from 2009-12-01 does not, since
    // its start is no longer before the change.
    if (m.LAIK_PAB != m.LAIK_PR && m.LAIK_PR < change && m.LAIK_PAB >= change) {
        ui::MessageRequest r;
        r.caption = QStringLiteral("Dėmesio!");
        r.icon = ui::Icon::Exclamation;
        r.text = QStringLiteral("Nuo 2009-12-01 keitėsi eksporto šablonas");
        ui::messageSeam().ask(r);
        return false;
    }
    return true;
}

void NoticesForm::open() {
    w_.setWindowTitle(kind_ == 1 ? QStringLiteral("Forma 1-SD") : QStringLiteral("Forma 2-SD"));
    w_.okButton()->setText(QStringLiteral("&Tęsti"));
    w_.cancelButton()->setText(QStringLiteral("&Atšaukti"));
    // Events can change the period or the kind, so the pension box is adjusted after them.
    w_.afterEvent = [this] { showPension(); };
    w_.load();
    // Repeated after load(), once the controls hold their values, so the box starts out in the
    // right state.
    showPension();
}

// Fills the work list for the period and brings its tab to the front. A refused start or end stops
// it before anything is collected.
void NoticesForm::collect() {
    if (!w_.accept(start_, true) || !w_.accept(end_, true)) return;
    dlg::openProgress(QStringLiteral("Laukite..."));
    INIT_DARB(ctx_, kind_, [](int cards) { dlg::LANGAS_P(3, 0, cards, cards, 0); });
    dlg::LANGAS_P(0);
    // The collection changed the rows underneath the view, so the view is reopened before the list
    // is drawn again.
    list_->view().reopen(false);
    list_->redisplay();
    // Index 1 is the employees' tab, the second one in fields(). It is shown before the focus
    // moves, so the focus lands on a visible list.
    w_.tabs()->setCurrentIndex(1);
    list_->list()->setFocus();
}

void NoticesForm::exportNow() {
    // The rules run in this order, so of several bad fields the user is taken to the first one
    // listed.
    QWidget* const controls[] = {kindBox_, pension_, start_,       end_,         correction_, date_,       number_,  fixedTerm_,
                                 branch_,  phone_,   managerDuty_, managerName_, filledDuty_, filledName_, contacts_};
    // Disabled controls are passed over, such as the pension box for kinds other than D and P. The
    // first refusal ends the export before a file is written.
    for (QWidget* c : controls)
        if (c->isEnabled() && !w_.accept(c, true)) return;
    QString path;
    if (exportNotice(ctx_, kind_, &path) == ExportResult::Written) showExported(path);
    // Reached whether or not the file was written, so the list shows the rows as the export left
    // them.
    list_->view().refresh();
    list_->redisplay();
}

// "Tęsti": the branch and the phone kept in their list entries.
bool NoticesForm::complete() {
    const hr::HrState& m = hr::state();
    // Saves these two values alone; the signatories are stored by SODR_1_2_SD once the window has
    // returned.
    storeBranchAndPhone(ctx_, m.MIN_SKYR, m.TELEFONAS);
    return true;
}

}  // namespace

// Opens the tables, runs the window and returns its answer; it returns RS_CANCELLED when the work
// list cannot be made or the window cannot be prepared.
int SODR_1_2_SD_F(st::Context& ctx, int kind, QWidget* parent) {
    // Declared first and so released last, after the form and the window that read these tables.
    ui::TableUse uses[] = {ui::TableUse(ctx.table<db::DRKM>()), ui::TableUse(ctx.table<db::KAL>()),
                           ui::TableUse(ctx.table<db::PAVAD>(), 0), ui::TableUse(ctx.table<db::ZIM14>()),
                           ui::TableUse(ctx.table<db::ZM01D>()), ui::TableUse(workList(ctx), 1),
                           // The lists read each row's card through the second view of the cards.
                           ui::TableUse(ctx.table<db::ZM01A>())};
    (void)uses;
    hr::HrState& m = hr::state();
    // The stored branch and phone replace what the state held, and must be there before load()
    // fills the fields.
    m.MIN_SKYR = storedBranch(ctx);
    m.TELEFONAS = storedPhone(ctx);
    // Every opening starts with an empty list.
    if (!recreateWorkList(ctx)) {
        ui::STANDARDWARNING(ctx, 30, QStringLiteral("qgrup"));
        // No window has run to set the response, so it is set here to agree with the returned
        // value.
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
        return fm::RS_CANCELLED;
    }
    fm::FormDecl d = rpt::parameterForm(ctx, kind == 1 ? QStringLiteral("Forma 1-SD") : QStringLiteral("Forma 2-SD"));
    // The declaration needs its complete callback before the window exists, while NoticesForm
    // needs the window. The callback therefore captures this variable by reference, and it has to
    // be filled before run().
    NoticesForm* form = nullptr;
    d.complete = [&form](st::Table&) { return form->complete(); };
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("SODR_1_2_SD_F"));
    if (!w.prepare()) return fm::RS_CANCELLED;
    // Made after the window it refers to, and so destroyed before it.
    NoticesForm f(ctx, w, kind);
    form = &f;
    w.build(f.fields());
    f.open();
    return w.run();
}

// Takes the kind from X_NR, where 1 is the 1-SD and anything else the 2-SD, and resets the choices
// to their defaults at each start.
void SODR_1_2_SD(st::Context& ctx, QWidget* parent) {
    const int kind = app::state().X_NR == 1 ? 1 : 2;
    hr::HrState& m = hr::state();
    m.VDARB = QStringLiteral("D");
    m.PAP_PENS = 0;
    const QDate now = st::dateOfDay(app::today());
    // The period runs from the first of the current month to today: on 17 May it is 1 to 17 May.
    m.LAIK_PR = st::dayNumber(now.year(), now.month(), 1);
    m.LAIK_PAB = app::today();
    m.TIKSL = 0;
    m.MIN_DATA = app::today();
    m.MIN_NUM.clear();
    // Loads the signatories before the window shows them. They are written back only after a
    // completed window, so cancelling leaves the stored row as it was.
    INI_PARAS(ctx);
    if (SODR_1_2_SD_F(ctx, kind, parent) == fm::RS_COMPLETED) SAV_PARAS(ctx);
}

// Makes the window startable by name. The context is obtained anew for each launch and held until
// the procedure returns.
void registerSodraProcedures(ui::Procedures& p) {
    p.add(QStringLiteral("SODR_1_2_SD"), [](const ui::Launch& l) {
        auto ctx = ui::windowContext(l);
        SODR_1_2_SD(*ctx, ui::parentOf(l));
    });
}

}  // namespace hr::sodra
