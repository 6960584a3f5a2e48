// "Darbo laiko apskaitos žiniaraščio automatinis pildymas": what one
// automatic filling of the month's sheets forms (the company's, a unit's,
// a collective's or one employee's sheets, from which schedule, over which
// days), and its run.
#include "dialogs/helpers.h"
#include "dialogs/messages.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/employees/employees.h"
#include "hr/timesheets/month_runs.h"
#include "hr/timesheets/monthly.h"
#include "hr/timesheets/monthly_windows.h"
#include "refs/pavad_t1.h"
#include "report/output.h"
#include "report/param_window.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace hr {

namespace {

using R = db::DTABEL_Rec;

// Sets up and starts one automatic filling of a month's timesheets. TAB_NEW_F opens the tables,
// puts the period into the DTABEL record and hands that record to FillForm, whose fields edit it
// in place. Beside it FillForm keeps the scope, the day range, the schedule row to use and the
// staff number of the card last taken. Picks and checks keep these in step with the record, and on
// OK FillForm::run() packs them into a FillRun for TAB_NEW_F_RUN. The calls must go open(),
// fields() with build(), then followScope(), since later ones use what earlier ones set.
enum Scope { S_COMPANY = 0, S_UNIT = 1, S_EMPLOYEE = 2, S_COLLECTIVE = 3 };

const QString kSection = QStringLiteral("Tabeliai");
const QString kKey = QStringLiteral("pad_par");

QString iniFile(st::Context& ctx) { return ctx.store().path(QStringLiteral(".\\vistral.ini")); }

// A code whose name comes back blank counts as not chosen; the unit and collective checks rely on
// this instead of comparing with 0.
bool blankName(const fm::Lookup& l, int code) { return l.name(code).trimmed().isEmpty(); }

// The window's values and steps: the scope, days and schedule of one
// filling, the lookups of schedules and employees, the fields and their
// checks, and what the scope enables.
struct FillForm {
    st::Context& ctx;
    const int year, month;
    R& s;
    st::Tbl<db::DTGRAF>& g;
    int scope = S_COMPANY;
    DayRange days;
    bool fromOrders = rpt::readIni(iniFile(ctx), kSection, kKey, QStringLiteral("0")).trimmed() == QLatin1String("1");
    QString scheduleName;
    // Staff number whose card was last taken, 0 for none; employeeCheck() uses it to leave later
    // hand edits alone.
    int seenTn = 0;
    // Members are initialised in the order declared, so companyRow below copies the DTGRAF buffer
    // as prepareMonthFill() leaves it. Moving it above this line would copy an earlier state.
    const MonthFill fill = prepareMonthFill(ctx, year, month);
    // The schedule the one-employee fill uses: the chosen one, else the
    // company's read at opening.
    const db::DTGRAF_Rec companyRow = g.rec;
    db::DTGRAF_Rec lastRow = companyRow;
    fm::FormWindow* w = nullptr;
    fm::Lookup units, collectives, duties;
    QButtonGroup* scopes = nullptr;
    QCheckBox* orders = nullptr;
    QWidget* positionField = nullptr;

    bool run();
    void open(fm::FormWindow& window);
    // The card's name, unit, duties and collective of the sheet's position.
    void takeCard(const db::ZM01D_Rec& card);
    std::optional<db::ZM01D_Rec> readCard(int tn);
    bool pickSchedule(int* nr, QWidget* p);
    fm::Lookup scheduleLookup();
    fm::Lookup employeeLookup();
    QWidget* scopeBox(QWidget* page);
    void scopeChanged(int k);
    bool scheduleCheck(R& r);
    bool employeeCheck(R& r);
    fm::Field lastDay();
    std::vector<fm::Field> fields();
    void followScope();
};

// Builds the setter of a day field. Blank gives 0, and text such as "abc", "-1" or "32" is refused
// with *day unchanged; a value from 0 to 31 goes through dayFieldValue() with the year and month.
// The pointer is kept in the setter, so the day must outlive the field.
std::function<bool(const QString&)> dayValue(int year, int month, int* day) {
    return [day, year, month](const QString& text) {
        bool ok = true;
        const int v = text.trimmed().isEmpty() ? 0 : text.trimmed().toInt(&ok);
        if (!ok || v < 0 || v > 31) return false;
        *day = dayFieldValue(year, month, v);
        return true;
    };
}

QString dayText(int day) { return day == 0 ? QString() : QString::number(day); }

bool FillForm::run() {
    FillRun run;
    run.scope = scope;
    run.range = days;
    run.fromOrders = fromOrders;
    run.sheet = s;
    run.schedule = lastRow;
    dlg::LANGAS_P(1, 0);
    const FillCount done = TAB_NEW_F_RUN(ctx, fill, run);
    dlg::LANGAS_P(0);
    // Stopped for want of a schedule: the window stays for one to be chosen.
    if (done.stopped) return false;
    // Reached after a filling that was not stopped, so a cancelled or stopped one leaves the
    // remembered choice as it was.
    rpt::writeIni(iniFile(ctx), kSection, kKey, fromOrders ? QStringLiteral("1") : QStringLiteral("0"));
    return true;
}

// Must come before fields(): the lookups are handed to the fields there, and the handler in
// scopeBox() connects with w as its context.
void FillForm::open(fm::FormWindow& window) {
    w = &window;
    units = refs::listLookup(ctx, 2, refs::PAV_T_E_2);
    collectives = refs::listLookup(ctx, 9, refs::PAV_T_E_9);
    duties = refs::listLookup(ctx, 33, refs::PAV_T_E_33);
}

// s.TN and s.ETAT_NR must already be set: the position goes into the search for the post, and the
// number is remembered in seenTn. Name and collective come from the card, unit and duties from the
// post found for the month. The size is left to the callers, which take it from different places.
void FillForm::takeCard(const db::ZM01D_Rec& card) {
    const PositionPost post = PASKYR_ANALIZ(ctx, card, s.ETAT_NR, false, year, month);
    s.PVT = card.PVT.str();
    s.ST = post.st;
    s.PAR = post.par;
    s.KL = card.KKL;
    seenTn = s.TN;
}

std::optional<db::ZM01D_Rec> FillForm::readCard(int tn) {
    auto& c = ctx.table<db::ZM01D>();
    c.clear();
    c.rec.TN = int16_t(tn);
    if (!c.get(db::ZM01D::TN_KEY)) {
        ctx.error().clear();
        return std::nullopt;
    }
    return c.rec;
}

bool FillForm::pickSchedule(int* nr, QWidget* p) {
    // The schedules of the kind being formed (the scope is the schedule kind).
    if (fm::callWith(ctx, fm::R_SELECT, [&] { DGR_T(ctx, year, month, scope, p); }) != fm::RS_COMPLETED) return false;
    const db::DTGRAF_Rec chosen = g.rec;
    *nr = chosen.NR;
    // A choice from an empty list is no schedule: the one-employee fill
    // keeps the company's and the other fields stay as they are.
    if (chosen.NR == 0) {
        scheduleName.clear();
        lastRow = companyRow;
        return true;
    }
    scheduleName = chosen.KOM.str();
    lastRow = chosen;
    // chosen.NN means what the scope says: a staff number, a unit or a collective. In the unit
    // scope NN 12 gives ST 12 and KL 0, in the collective scope KL 12 and ST 0, so one clears the
    // other. The company scope needs no code.
    switch (scope) {
        case S_EMPLOYEE:
            s.TN = chosen.NN;
            s.ETAT_NR = chosen.ETAT_NR;
            // The size comes from the schedule here, while employeeCheck() takes it from the card.
            // Once takeCard() has set seenTn, a check of the same number returns early and keeps
            // this size.
            s.ETATAS = st::Decimal(chosen.ETATAS);
            if (const auto card = readCard(chosen.NN)) takeCard(*card);
            break;
        case S_UNIT:
            s.ST = chosen.NN;
            s.KL = 0;
            break;
        case S_COLLECTIVE:
            s.KL = chosen.NN;
            s.ST = 0;
            break;
        default: break;
    }
    return true;
}

fm::Lookup FillForm::scheduleLookup() {
    fm::Lookup schedules;
    // Accepts whatever number is typed; scheduleCheck() is where it is judged. The name is the
    // cached scheduleName, so picks and checks must keep that up to date.
    schedules.exists = [](int) { return true; };
    schedules.name = [this](int) { return scheduleName; };
    schedules.pick = [this](int* nr, QWidget* p) { return pickSchedule(nr, p); };
    return schedules;
}

fm::Lookup FillForm::employeeLookup() {
    fm::Lookup employees;
    employees.exists = [](int) { return true; };
    employees.name = [this](int) { return s.PVT.str(); };
    employees.pick = [this](int* tn, QWidget* p) {
        fm::GLOBALREQUEST(ctx) = fm::R_SELECT;
        if (emp::DARB_T(ctx, year, month, p) != fm::RS_COMPLETED) return false;
        *tn = ctx.table<db::ZM01D>().rec.TN;
        return true;
    };
    return employees;
}

QWidget* FillForm::scopeBox(QWidget* page) {
    auto* box = new QGroupBox(page);
    box->setObjectName(QStringLiteral("KAM_"));
    auto* h = new QHBoxLayout(box);
    scopes = new QButtonGroup(box);
    // The index serves as the button id and as the Scope value, so the captions must stay in the
    // order of the enum: index 2 is S_EMPLOYEE.
    const char* names[] = {"Įmonės", "Padalinio", "Darbuotojo", "Kolektyvo"};
    for (int k = 0; k < 4; ++k) {
        auto* r = new QRadioButton(QString::fromUtf8(names[k]), box);
        h->addWidget(r);
        scopes->addButton(r, k);
    }
    // idClicked reports clicks by the user but not setChecked(), so loading the window does not
    // land in scopeChanged() and wipe the values.
    QObject::connect(scopes, &QButtonGroup::idClicked, w, [this](int k) { scopeChanged(k); });
    return box;
}

void FillForm::scopeChanged(int k) {
    if (k == scope) return;
    scope = k;
    s.ETAT_NR = 1;
    s.ETATAS = st::Decimal(0);
    s.TN = s.ST = s.KL = s.PAR = 0;
    s.DGRNN = 0;
    s.PVT = QString();
    scheduleName.clear();
    lastRow = companyRow;
    seenTn = 0;
    w->load();
    w->afterEvent();
}

bool FillForm::scheduleCheck(R& r) {
    if (r.DGRNN == 0) {
        scheduleName.clear();
        lastRow = companyRow;
        return true;
    }
    // A refused number leaves scheduleName and lastRow as they were. After acceptance both are
    // taken from g.rec, so the validity check has to leave the chosen schedule there.
    if (!chosenScheduleValid(ctx, r.DGRNN, year, month, scope)) return false;
    scheduleName = g.rec.KOM.str();
    lastRow = g.rec;
    return true;
}

bool FillForm::employeeCheck(R& r) {
    if (r.TN == 0) {
        seenTn = 0;
        if (scope != S_EMPLOYEE) return true;
        dlg::MSGF(ctx, 1022);
        return false;
    }
    // The same number again is no new choice: taking the card once more would overwrite a unit,
    // duties or size changed by hand.
    if (r.TN == seenTn) return true;
    const auto card = readCard(r.TN);
    if (!card) {
        dlg::MSGF(ctx, 2009);
        return false;
    }
    if (card->POBUDIS.str() == QLatin1String("8")) dlg::MSGF(ctx, 2009);
    takeCard(*card);
    r.ETATAS = st::Decimal(card->ETATAS);
    w->load();
    return true;
}

fm::Field FillForm::lastDay() {
    fm::Field lastDay = fm::value(
        QStringLiteral("iki"), [this] { return dayText(days.to); }, dayValue(year, month, &days.to));
    lastDay.named(QStringLiteral("DD2"));
    // A range that ends before it starts would form nothing and say nothing.
    lastDay.check = [this](st::Table&) {
        // 0 means no last day given and passes. From 10 to 5 is refused; from 10 to 10, or a blank
        // start with 5, passes.
        if (days.to == 0 || days.to >= days.from) return true;
        dlg::MSGF(ctx, 5006);
        return false;
    };
    return lastDay;
}

std::vector<fm::Field> FillForm::fields() {
    return {
        fm::tab(QStringLiteral("Darbo laiko apskaitos žiniaraščio automatinis pildymas")),
        fm::control(
            QStringLiteral("Formuojama:"), [this](QWidget* page) { return scopeBox(page); },
            [this] { scopes->button(scope)->setChecked(true); }, [] { return true; }),
        fm::lookup(&R::DGRNN, QStringLiteral("Darbo gr. Nr.:"), scheduleLookup())
            .in<db::DTABEL>()
            .tipped(QStringLiteral("Darbo grafiko Nr. pagal kurį bus sukurtas žurnalas"))
            .check([this](R& r) { return scheduleCheck(r); }),
        fm::lookup(&R::TN, QStringLiteral("Tabelinis Nr.:"), employeeLookup()).in<db::DTABEL>().check([this](R& r) {
            return employeeCheck(r);
        }),
        fm::number(&R::ETAT_NR, QStringLiteral("Etato Nr.:"), QStringLiteral("@n1")).in<db::DTABEL>().check([&](R& r) {
            // Positions run from 1 to 4. A 7 is set back to 1, that one field is repainted, and
            // the check still refuses, so the changed value is not taken silently.
            if (r.ETAT_NR >= 1 && r.ETAT_NR <= 4) return true;
            r.ETAT_NR = 1;
            w->load(positionField);
            return false;
        }),
        fm::number(&R::ETATAS, QStringLiteral("Etato dydis:"), QStringLiteral("@n_6.3")).in<db::DTABEL>(),
        fm::lookup(&R::ST, QStringLiteral("St. padalinys:"), units).in<db::DTABEL>().check([&](R& r) {
            if (scope != S_UNIT || !blankName(units, r.ST)) return true;
            dlg::MSGF(ctx, 1005);
            return false;
        }),
        fm::lookup(&R::KL, QStringLiteral("Kolektyvas:"), collectives).in<db::DTABEL>().check([&](R& r) {
            if (scope != S_COLLECTIVE || !blankName(collectives, r.KL)) return true;
            dlg::MSGF(ctx, 1005);
            return false;
        }),
        fm::lookup(&R::PAR, QStringLiteral("Pareigos:"), duties).in<db::DTABEL>().check([&](R& r) {
            // Duties are required for one employee, and here a non-zero code is enough, without a
            // look at its name.
            if (scope != S_EMPLOYEE || r.PAR != 0) return true;
            dlg::MSGF(ctx, 1005);
            return false;
        }),
        fm::column(),
        fm::display<R>(QStringLiteral("Metai:"), [](R& r) { return QString::number(r.METAI); })
            .in<db::DTABEL>()
            .named(QStringLiteral("METAI")),
        fm::display<R>(
            QStringLiteral("Mėnuo:"),
            [](R& r) { return QString::number(r.MENUO) + QStringLiteral("  ") + dlg::MEN_ZOD(QString::number(r.MENUO), 0); })
            .in<db::DTABEL>()
            .named(QStringLiteral("MENUO")),
        fm::value(
            QStringLiteral("Diena :"), [&] { return dayText(days.from); }, dayValue(year, month, &days.from))
            .named(QStringLiteral("DD_"))
            .tipped(QStringLiteral("Diena kuriai formuojamas grafikas jei ji nenurodyta tai formuojama visam mėnesiui")),
        lastDay(),
        fm::display<R>(QString(), [&](R&) { return dayFieldText(year, month, days.from); })
            .in<db::DTABEL>()
            .named(QStringLiteral("D_PV")),
        fm::control(
            QString(),
            [&](QWidget* page) {
                orders = new QCheckBox(QStringLiteral(" Padalinį (pareigas) imti iš pasikeitimų"), page);
                orders->setObjectName(QStringLiteral("ST_PAR_POZ"));
                return orders;
            },
            [&] { orders->setChecked(fromOrders); },
            [&] {
                fromOrders = orders->isChecked();
                return true;
            }),
    };
}

void FillForm::followScope() {
    // The controls are looked up in the built window, so this has to follow build(). The lambda
    // copies the pointers because these locals are gone when it is called later.
    positionField = w->control(&R::ETAT_NR);
    QWidget* const unitField = w->control(&R::ST);
    QWidget* const collectiveField = w->control(&R::KL);
    QWidget* const sizeField = w->control(&R::ETATAS);
    QWidget* const dutiesField = w->control(&R::PAR);
    w->afterEvent = [=, this] {
        const bool employee = scope == S_EMPLOYEE;
        // Company and unit scopes open the unit, the collective scope opens the collective, and
        // the employee scope opens both together with position, size and duties.
        const bool unit = scope != S_COLLECTIVE;
        const bool collective = scope == S_COLLECTIVE || employee;
        w->setEnabled(unitField, unit);
        w->setEnabled(collectiveField, collective);
        w->setEnabled(positionField, employee);
        w->setEnabled(sizeField, employee);
        w->setEnabled(dutiesField, employee);
    };
}

}  // namespace

void TAB_NEW_F(st::Context& ctx, int year, int month, QWidget* parent) {
    if (timesheetRefused(ctx, fm::R_INSERT)) {
        fm::Call call(ctx);
        return;
    }
    // Whatever the caller asked, the window changes the company record's
    // parameters of one run.
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    auto& z = ctx.table<db::ZIM14>();
    auto& t = ctx.table<db::DTABEL>();
    auto& g = ctx.table<db::DTGRAF>();
    ui::TableUse useZim(z, 1), useT(t, 1), useA(ctx.table<db::DTALIAS>(), 1), useG(g, 1), useZ(ctx.table<db::ZM01D>(), 1),
        useZA(ctx.table<db::ZM01A>(), 1), useO(ctx.table<db::PASKYR>(), 1), useP(ctx.table<db::PAVAD>(), 1),
        useV(ctx.table<db::ATOST>(), 1), useVT(ctx.table<db::ATOIST>(), 1), useB(ctx.table<db::BIULDAT>(), 1),
        useK(ctx.table<db::KOM_DIRB>(), 1), useQ(ctx.table<db::KVALIF>(), 1);
    fm::FormDecl d = rpt::parameterForm(ctx, QStringLiteral("Dėmesio"));

    // The sheets are keyed by the period passed in, which the window shows.
    R& s = t.rec;
    s.METAI = int16_t(year);
    s.MENUO = uint8_t(month);
    s.ETAT_NR = 1;
    // Built after the tables are opened, because its member initialisers already do work:
    // prepareMonthFill() runs here. It must also outlive the window, whose completion step holds
    // it by reference.
    FillForm f{ctx, year, month, s, g};
    d.complete = [&f](st::Table&) { return f.run(); };
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("TAB_NEW_F"));
    if (!w.prepare()) return;
    f.open(w);
    w.build(f.fields());
    w.okButton()->setText(QStringLiteral("&Tęsti"));
    w.okButton()->setToolTip(QStringLiteral("Formuoti darbo laiko apskaitos žiniaraščius"));
    w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
    w.cancelButton()->setToolTip(QStringLiteral("Uždaryti langą nieko neformuojant"));
    f.followScope();
    // load() paints the start values; afterEvent() is then called by hand so that the fields the
    // company scope does not use are closed before the window runs.
    w.load();
    w.afterEvent();
    w.run();
}

}  // namespace hr
