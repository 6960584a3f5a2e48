// The employee pickers: ZM01DT over the list settings and the status mode,
// DARB_T over the employees working in a month, and the settings window.
#include "dialogs/mem.h"
#include "forms/browse.h"
#include "forms/code_entry.h"
#include "forms/form.h"
#include "hr/core/state.h"
#include "hr/employees/employees.h"
#include "hr/employees/filters.h"
#include "refs/pavad.h"
#include "report/param_window.h"
#include "report/picture.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "users/groups.h"
#include "users/status.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace hr::emp {

namespace {

db::ZM01D_Rec& rec(st::Table& t) { return fm::recordOf<db::ZM01D_Rec>(t); }

// Both pickers share this one sort order, by PVT with a text locator on the same field, and differ
// only in the filter, which decides who is listed.
fm::SortDecl byName(fm::Predicate filter, const QString& tab) {
    fm::SortDecl s;
    s.tab = tab;
    s.key = db::ZM01D::PVT_KEY;
    s.locator = fm::LocatorKind::Text;
    s.locatorField = fm::fieldIndex(db::ZM01D::decl(), &db::ZM01D_Rec::PVT);
    s.locatorEntry = true;
    s.entryTip = QStringLiteral("Pavardė, vardas, tėvo vardas");
    s.thumb = fm::Thumb::Alpha;
    s.filter = std::move(filter);
    return s;
}

// Sets up a list that can only select: the update buttons are off and the popup holds a single
// action. The caller still has to add the sort orders and columns before opening a window on it.
fm::BrowseDecl pickerBase(const QString& title) {
    fm::BrowseDecl d;
    d.title = title;
    d.updateButtons = false;
    d.popup = QStringLiteral("&Išrinkti");
    d.popupActions = {fm::Action::Select};
    d.view.table = &db::ZM01D::decl();
    d.view.tableName = QStringLiteral("ZM01D");
    d.view.lines = 15;
    d.view.locatorLength = 35;
    return d;
}

}  // namespace

// Picks one employee from those who pass the list settings and the given status mode. The mode is
// fixed for the life of the window, while the settings can be changed from its button.
int ZM01DT(st::Context& ctx, QWidget* parent, int32_t statusMode) {
    ui::TableUse z(ctx.table<db::ZM01D>(), 1);
    ui::TableUse c(ctx.table<db::ZIM14>(), 1);
    // The identity-code search starts empty each time, so a code typed in an earlier picker does
    // not hide everyone else. The other list settings are left as they were last chosen.
    hr::state().ASMENS_KOD.clear();
    const QString firm = companyCode(ctx);
    fm::BrowseDecl d = pickerBase(QStringLiteral("Darbuotojai"));
    // A record must pass all four tests. The company code and mode are captured by value, but
    // ZM01D_F3 takes the list settings from the process-wide state, which is why a change in the
    // settings window affects a picker already open.
    d.view.sorts = {byName(
        [firm, statusMode](st::Table& t, const fm::FilterVars&) {
            const db::ZM01D_Rec& r = rec(t);
            return ZM01D_F3(firm, r) == 1 && ZM01DT_F1(r, statusMode) == 1 && r.NAUD_POZ == 0 && usr::NE_PERS_F1(r) == 0;
        },
        QStringLiteral("Pagal pavardę"))};
    // The second function colours the row of an employee with a dismissal date. The test is only
    // against 0, so a date still ahead colours the row too.
    d.view.columns = {{QStringLiteral("Pavardė, vardas,  tėvo vardas"), 260, false, [](st::Table& t) { return rec(t).PVT.str(); },
                       [](st::Table& t) -> std::optional<fm::CellColors> {
                           if (usr::DARB_ATLEISTAS(rec(t)) == 0) return std::nullopt;
                           return fm::CellColors{QColor(255, 128, 0), QColor(), QColor(255, 255, 0), QColor()};
                       }}};
    fm::ButtonDecl settings;
    settings.text = QStringLiteral("Nustatymai");
    // The filter does not look at the "settings" variable; its value is raised only to make it
    // differ from before, from empty to "1", then to "2". The refresh runs whatever the result,
    // since a radio button clicked before cancelling has already taken effect.
    settings.run = [](fm::BrowseWindow& w) {
        st::Context& c = w.view().context();
        const int r = fm::callWith(c, fm::R_CHANGE, [&] { ZM01D_NUST_F(c, &w); });
        // The page is rebuilt through the new values with the same employee
        // highlighted when he still passes.
        if (r == fm::RS_COMPLETED)
            w.view().setVar(QStringLiteral("settings"), QString::number(w.view().var(QStringLiteral("settings")).toInt() + 1));
        w.refresh();
    };
    d.buttons = {settings};
    fm::BrowseWindow w(ctx, d, parent);
    return w.run();
}

int ZM01D_NUST_F(st::Context& ctx, QWidget* parent) {
    ui::TableUse z(ctx.table<db::ZIM14>(), 1);
    const fm::FormDecl d = rpt::parameterForm(ctx, QStringLiteral("Darbuotojų sąrašo nustatymai"));
    fm::FormWindow w(ctx, d, parent);
    // A form that cannot be prepared ends as cancelled before any control is built, so the
    // settings are untouched.
    if (!w.prepare()) return fm::RS_CANCELLED;
    w.setWindowTitle(d.title);
    QWidget* p = w.page(QStringLiteral("Nustatymai"));
    hr::HrState& s = hr::state();
    // Ties one group of radio buttons to one byte of the shared state. The button ids are the
    // stored values themselves, so the order of items is only the order on screen: the second
    // group shows "Visi" first, yet stores 2 for it. The pointer must stay valid while the window
    // is open, which holds for fields of hr::state().
    auto options = [&](const QString& label, uint8_t* value, const std::vector<std::pair<QString, int>>& items) {
        auto* g = new QGroupBox(p);
        g->setObjectName(label);
        auto* h = new QHBoxLayout(g);
        auto* bg = new QButtonGroup(g);
        for (const auto& [text, v] : items) {
            auto* b = new QRadioButton(text, g);
            h->addWidget(b);
            bg->addButton(b, v);
        }
        // A choice is in force at once, for every list that reads it.
        QObject::connect(bg, &QButtonGroup::idClicked, g, [value](int id) { *value = uint8_t(id); });
        w.addControl(
            p, label, g,
            [bg, value] {
                // A stored value that has no button leaves the group with nothing checked.
                if (auto* b = bg->button(*value)) b->setChecked(true);
            },
            [bg, value] {
                // With nothing checked the id is -1, which as a byte would be stored as 255; the
                // test keeps the old value instead.
                if (bg->checkedId() >= 0) *value = uint8_t(bg->checkedId());
                return true;
            });
    };
    options(QStringLiteral("Darbuotojai:"), &s.ZM0_VISI,
            {{QStringLiteral("Visi"), 0}, {QStringLiteral("Tik dirbantys"), 1}, {QStringLiteral("Tik atleisti"), 2}});
    options(QString(), &s.ZM0_DARB,
            {{QStringLiteral("Visi"), 2}, {QStringLiteral(" įmonės"), 0}, {QStringLiteral(" ne įmonės"), 1}});
    options(QStringLiteral("Pobūdis 13-SD formoje:"), &s.ZM0_13SD,
            {{QStringLiteral("Visi"), 4},
             {QStringLiteral("Nenaudojamas"), 0},
             {QStringLiteral("Autorius"), 1},
             {QStringLiteral("Atlikėjas"), 2},
             {QStringLiteral("Sportininkas"), 3}});
    // The code is held to 11 characters both by the field and when it is stored. ZM01DT clears it
    // on opening, so it lasts only until the next time that picker is opened.
    QLineEdit* code = w.addValue(
        p, QStringLiteral("Asmens kodas:"), [] { return hr::state().ASMENS_KOD; },
        [](const QString& t) {
            hr::state().ASMENS_KOD = t.left(11);
            return true;
        },
        {}, fm::FieldOpts{11, false, {}});
    code->setObjectName(QStringLiteral("ASMENS_KOD"));
    return w.run();
}

// Lists the employees that DARB_T_F1 accepts for the given year and month. The caller finds the
// chosen one in the ZM01D record after a completed run, as staffLookup does.
int DARB_T(st::Context& ctx, int year, int month, QWidget* parent) {
    ui::TableUse z(ctx.table<db::ZM01D>(), 1);
    ui::TableUse pv(ctx.table<db::PAVAD>(), 0);
    ui::TableUse c(ctx.table<db::ZIM14>(), 1);
    // The filter function takes the year and month as text, so they are converted once here and
    // captured by value. The month gets no leading zero: March is "3".
    const QString y = QString::number(year), m = QString::number(month);
    fm::BrowseDecl d = pickerBase(QStringLiteral("Dirbantys darbuotojai"));
    d.view.sorts = {byName([y, m](st::Table& t, const fm::FilterVars&) { return usr::DARB_T_F1(rec(t), y, m) == 1; },
                           QStringLiteral("Pagal pavardę"))};
    st::Context* cx = &ctx;
    auto fmt = [](const char* pic, auto v) { return rpt::format(QString::fromLatin1(pic), v); };
    // The cell functions work on whichever record is current in the table, so each must read it
    // through rec at the time of the call. Those that turn a code into a name hold a pointer to
    // the context, which outlives the window because the window ends inside this function.
    d.view.columns = {
        {QStringLiteral("Pavardė, vardas"), 220, false, [](st::Table& t) { return rec(t).PVT.str(); },
         [](st::Table& t) -> std::optional<fm::CellColors> {
             if (usr::DARB_ATLEISTAS(rec(t)) == 0) return std::nullopt;
             return fm::CellColors{QColor(255, 0, 0), QColor(), QColor(255, 128, 128), QColor()};
         }},
        {QStringLiteral("Tab. Nr."), 60, true, [fmt](st::Table& t) { return fmt("@n_5B", int(rec(t).TN)); }, {}},
        {QStringLiteral("Pareigos"), 160, false, [cx](st::Table& t) { return refs::PAVADIN2(*cx, 33, rec(t).PAR); }, {}},
        {QStringLiteral("Etatas"), 55, true, [fmt](st::Table& t) { return fmt("@n_6.3b", rec(t).ETATAS.value()); }, {}},
        fm::col(&db::ZM01D_Rec::DPDAT, QStringLiteral("Priimtas"), 80, QStringLiteral("@d10.B")),
        fm::col(&db::ZM01D_Rec::ATDAT, QStringLiteral("Atleistas"), 80, QStringLiteral("@d10.B")),
        {QStringLiteral("Padalinys"), 160, false, [cx](st::Table& t) { return refs::PAVADIN2(*cx, 2, rec(t).ST); }, {}},
        {QStringLiteral("Kolektyvas"), 160, false, [cx](st::Table& t) { return refs::PAVADIN2(*cx, 9, rec(t).KKL); }, {}},
    };
    fm::BrowseWindow w(ctx, d, parent);
    return w.run();
}

// Gives a code field its two services: the name for a number, and a picker for choosing one. Both
// functions keep a reference to the context, so the result must not outlive it.
fm::Lookup staffLookup(st::Context& ctx, int year, int month) {
    fm::Lookup l;
    // Reads through ZM01A so that the record current in ZM01D stays untouched while a name is
    // looked up. An unknown number gives an empty name, and the error is cleared because that is
    // an ordinary answer here.
    l.name = [&ctx](int tn) {
        // The second view of the cards, whoever opened the window or not.
        auto& c = ctx.table<db::ZM01A>();
        ui::TableUse use(c);
        c.clear();
        c.rec.TN = int16_t(tn);
        const QString name = c.get(db::ZM01A::TN_KEY) ? c.rec.PVT.str() : QString();
        ctx.error().clear();
        return name;
    };
    l.pick = [&ctx, year, month](int* tn, QWidget* parent) {
        // DARB_T must be opened with the select request in place. The number is written only after
        // a completed pick; otherwise the caller's value stays as it was.
        fm::GLOBALREQUEST(ctx) = fm::R_SELECT;
        if (DARB_T(ctx, year, month, parent) != fm::RS_COMPLETED) return false;
        *tn = ctx.table<db::ZM01D>().rec.TN;
        return true;
    };
    return l;
}

// Builds a row in which the user gives either one employee or a group. The widgets belong to the
// window and need no deleting, but the returned row is in no layout yet, so the caller has to
// place it.
EmployeeOrGroup employeeOrGroup(st::Context& ctx, QWidget* window, const QString& name, int chars, int tn, int report) {
    EmployeeOrGroup out;
    auto* employee = new fm::CodeEntry(ctx, staffLookup(ctx), name, chars, tn, window);
    employee->checked = false;
    employee->pickUnknown = true;
    auto* group = new QPushButton(QStringLiteral("[...]"), window);
    group->setObjectName(QStringLiteral("group"));
    group->setToolTip(QStringLiteral("Darbuotojų grupė"));
    auto* chosen = new QLabel(window);
    chosen->setObjectName(QStringLiteral("DARB"));
    // The number decides: a non-zero one shows that employee's name, and 0 shows the text of the
    // group, with the entry's own label hidden. A group chosen while a number is entered therefore
    // appears only once the number is back to 0.
    auto show = [&ctx, employee, chosen, report] {
        const QString t = employee->value() != 0 ? employee->label->text() : usr::GRUPES_S(ctx, report, 6, 1, 0);
        chosen->setText(t.left(35));
        employee->label->setVisible(employee->value() != 0);
    };
    employee->changed = [show](bool) { show(); };
    // The group window reports nothing to the entry, so the text is worked out again after it
    // closes.
    QObject::connect(group, &QPushButton::clicked, window, [&ctx, window, show, report] {
        usr::GRUPES_T(ctx, report, 6, 1, window);
        show();
    });
    auto* row = new QWidget(window);
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(employee);
    l->addWidget(group);
    l->addWidget(chosen, 1);
    // Fills the label for the starting number, before any change has been reported.
    show();
    out.employee = employee;
    out.row = row;
    return out;
}

}  // namespace hr::emp
