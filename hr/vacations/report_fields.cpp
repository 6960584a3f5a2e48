/*
 * Builds the entry fields of the report parameter windows and reads them back into a ReportChoice.
 * choiceRows() fills the fields from a choice and adds them to the form. On acceptance take() has
 * to succeed before into() copies the values out, because take() is what turns the typed codes
 * into entry values. The radio groups stand apart from this path and are read through
 * Choices::value().
 */
#include "hr/vacations/report_fields.h"

#include "forms/form.h"
#include "hr/employees/employees.h"
#include "refs/pavad_t1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace hr::vac {

// The closing stretch takes up the spare width, so the widgets stay together at the left.
QWidget* sideBySide(QWidget* parent, std::initializer_list<QWidget*> widgets) {
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget* c : widgets) h->addWidget(c);
    h->addStretch();
    return w;
}

// Gives the id of the checked button, or -1 when none is checked, which choiceBox() leaves
// possible only for an empty list.
int Choices::value() const { return group->checkedId(); }

Choices choiceBox(QWidget* parent, const QString& title, const QString& name, const std::vector<std::pair<QString, int>>& choices,
                  int value) {
    Choices c;
    c.box = new QGroupBox(title, parent);
    c.box->setObjectName(name);
    c.group = new QButtonGroup(c.box);
    auto* v = new QVBoxLayout(c.box);
    for (const auto& [text, id] : choices) {
        auto* b = new QRadioButton(text, c.box);
        b->setObjectName(name + QLatin1Char('_') + QString::number(id));
        c.group->addButton(b, id);
        v->addWidget(b);
    }
    v->addStretch();
    // The start value is matched by id, not by position: roundingChoices() passes 0 and so checks
    // its second button. An id that is not in the list falls back to the first button.
    QAbstractButton* on = c.group->button(value);
    if (!on && !c.group->buttons().isEmpty()) on = c.group->buttons().front();
    if (on) on->setChecked(true);
    return c;
}

QSpinBox* yearEntry(QWidget* parent, int value) {
    auto* y = new QSpinBox(parent);
    y->setObjectName(QStringLiteral("MET"));
    // Has to precede setValue(): a new spin box ranges from 0 to 99 and would cut 2024 down to 99.
    y->setRange(0, 9999);
    // Shown in place of the minimum, so year 0 looks blank. It has to be a space because Qt takes
    // an empty text as no special text.
    y->setSpecialValueText(QStringLiteral(" "));
    y->setValue(value);
    y->setToolTip(
        QStringLiteral("Jei nenurodyta tai imama konkretaus darbuotojo darbų pradžios data- jei\n"
                       "nurodyta tai manoma kad darbuotojas dirba nuo nurodytų metų."));
    return y;
}

bool ReportFilters::take() const {
    for (fm::CodeEntry* e : {employee, unit, department}) {
        // Text that is not a whole number, such as "12a", becomes 0 before the check. The first
        // unknown code gets the focus and ends the loop, leaving the later entries unread.
        e->setValue(e->edit->text().trimmed().toInt());
        if (!e->known()) {
            e->edit->setFocus();
            return false;
        }
    }
    return true;
}

ReportFilters reportFilters(st::Context& ctx, QWidget* parent, int tn, int unit, int department, int unitDigits) {
    auto code = [&](fm::Lookup codes, const char* name, int digits, int value) {
        auto* e = new fm::CodeEntry(ctx, std::move(codes), QString::fromLatin1(name), digits, value, parent);
        e->pickUnknown = true;
        e->checked = false;
        return e;
    };
    ReportFilters f;
    f.employee = code(emp::staffLookup(ctx), "ZM0_TN", 6, tn);
    f.unit = code(refs::entryLookup(ctx, 2), "A05_ST", unitDigits, unit);
    f.department = code(refs::entryLookup(ctx, 170), "A05_DEP", 5, department);
    return f;
}

Choices orderChoices(QWidget* parent, const QString& byName) {
    return choiceBox(parent, QStringLiteral("Rezultatus pateikti pagal"), QStringLiteral("RUS_TVRK"),
                     {{byName, 0},
                      {QStringLiteral("kolektyvą"), 1},
                      {QStringLiteral("padalinį"), 2},
                      {QStringLiteral("tab. nr."), 3},
                      {QStringLiteral("departamentą"), 4}},
                     0);
}

Choices roundingChoices(QWidget* parent) {
    return choiceBox(parent, QStringLiteral("Priklauso dienų skaičių pateikti:"), QStringLiteral("PZROUND"),
                     {{QStringLiteral("sveiką"), 1}, {QStringLiteral("realų"), 0}}, 0);
}

bool ChoiceRows::take() const { return filters.take(); }

// A window built without the date or the order-date box leaves that field of the choice as it was.
void ChoiceRows::into(ReportChoice& c) const {
    c.tn = filters.employee->value();
    c.unit = filters.unit->value();
    c.department = filters.department->value();
    c.firstYear = year->value();
    c.ordersUntil = *untilDay;
    if (date) c.date = *dateDay;
    if (byOrder) c.byOrderDate = byOrder->isChecked();
}

ChoiceRows choiceRows(st::Context& ctx, fm::FormWindow& w, QWidget* parent, QFormLayout* rows, const ReportChoice& c, bool date,
                      bool byOrder) {
    ChoiceRows r;
    r.filters = reportFilters(ctx, parent, c.tn, c.unit, c.department);
    r.year = yearEntry(parent, c.firstYear);
    *r.untilDay = c.ordersUntil;
    // The field works on the day behind this pointer, which into() reads later. The day lives
    // outside the ChoiceRows object, so its address survives returning r.
    r.until = w.placeDate(QStringLiteral("LAIK_PAB"), r.untilDay.get(), QStringLiteral("@d10.b"));
    rows->addRow(QStringLiteral("Darbuotojas:"), r.filters.employee);
    rows->addRow(QStringLiteral("Padalinys:"), r.filters.unit);
    rows->addRow(QStringLiteral("Departamentas:"), r.filters.department);
    rows->addRow(kYearLabel, r.year);
    rows->addRow(QStringLiteral("Atost. įsakymus tikrinti iki:"), r.until);
    if (date) {
        *r.dateDay = c.date;
        r.date = w.placeDate(QStringLiteral("LAIK_DAT"), r.dateDay.get(), QStringLiteral("@d10.b"));
        rows->addRow(QStringLiteral("Skaičiuoti datai:"), r.date);
    }
    if (byOrder) {
        r.byOrder = new QCheckBox(QStringLiteral("Atostogų panaudojimą skaičiuoti pagal įsakymo datą"), parent);
        r.byOrder->setObjectName(QStringLiteral("PAN_POZ"));
        r.byOrder->setChecked(c.byOrderDate);
    }
    return r;
}

}  // namespace hr::vac
