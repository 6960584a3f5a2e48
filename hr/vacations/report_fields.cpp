#include "hr/vacations/report_fields.h"

#include "hr/employees/employees.h"
#include "refs/pavad_t1.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace hr::vac {

QWidget* sideBySide(QWidget* parent, std::initializer_list<QWidget*> widgets) {
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget* c : widgets) h->addWidget(c);
    h->addStretch();
    return w;
}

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
    QAbstractButton* on = c.group->button(value);
    if (!on && !c.group->buttons().isEmpty()) on = c.group->buttons().front();
    if (on) on->setChecked(true);
    return c;
}

QSpinBox* yearEntry(QWidget* parent, int value) {
    auto* y = new QSpinBox(parent);
    y->setObjectName(QStringLiteral("MET"));
    y->setRange(0, 9999);
    y->setSpecialValueText(QStringLiteral(" "));
    y->setValue(value);
    y->setToolTip(
        QStringLiteral("Jei nenurodyta tai imama konkretaus darbuotojo darbų pradžios data- jei\n"
                       "nurodyta tai manoma kad darbuotojas dirba nuo nurodytų metų."));
    return y;
}

bool ReportFilters::take() const {
    for (fm::CodeEntry* e : {employee, unit, department}) {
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

}  // namespace hr::vac
