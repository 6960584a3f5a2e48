/*
 * Reads the filter fields of the sheet windows into a SheetFilter and runs the day field, whose
 * label follows its spin box.
 */
#include "hr/timesheets/sheet_fields.h"

#include "forms/code_entry.h"
#include "hr/timesheets/month_fill.h"
#include "hr/timesheets/monthly_edit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace hr {

SheetFilter filterOf(const fm::CodeEntry* collective, const fm::CodeEntry* unit, const fm::CodeEntry* employee,
                     const QLineEdit* post, bool anyPost) {
    SheetFilter f;
    f.collective = collective->value();
    f.unit = unit->value();
    f.employee = employee->value();
    // Text that is not a number gives 0.
    f.post = post->text().trimmed().toInt();
    f.anyPost = anyPost;
    return f;
}

DayEntry::DayEntry(int year, int month, const QString& name, int minimum, int value, QWidget* parent)
    : QWidget(parent), year_(year), month_(month) {
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    spin = new QSpinBox(this);
    spin->setObjectName(name);
    spin->setRange(minimum, 31);
    label = new QLabel(this);
    label->setObjectName(name + QStringLiteral("_name"));
    h->addWidget(spin);
    h->addWidget(label);
    h->addStretch();
    // Set before the signal is connected, so the label needs a call of its own.
    spin->setValue(value);
    show(value);
    connect(spin, &QSpinBox::valueChanged, this, [this](int d) {
        // The handler repeats through setValue() until dayFieldValue() leaves the day unchanged;
        // only that last pass writes the label.
        const int v = dayFieldValue(year_, month_, d);
        if (v != d) {
            spin->setValue(v);  // comes back here with the day before
            return;
        }
        show(d);
    });
}

int DayEntry::value() const { return spin->value(); }

void DayEntry::show(int day) { label->setText(dayFieldText(year_, month_, day)); }

}  // namespace hr
