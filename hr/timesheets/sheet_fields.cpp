#include "hr/timesheets/sheet_fields.h"

#include "dialogs/helpers.h"
#include "dialogs/messages.h"
#include "forms/fields.h"
#include "forms/request.h"
#include "hr/employees/employees.h"
#include "hr/timesheets/month_fill.h"
#include "hr/timesheets/monthly_edit.h"
#include "hr/timesheets/window_rows.h"
#include "refs/pavad_t1.h"
#include "tables/employees.h"
#include "tables/suite.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>

namespace hr {

CodeEntry::CodeEntry(st::Context& ctx, int list, const QString& name, int chars, int value, QWidget* parent)
    : QWidget(parent), ctx_(ctx), list_(list) {
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    edit = entry(this, name, chars);
    button = new QPushButton(QStringLiteral("..."), this);
    button->setFocusPolicy(Qt::NoFocus);
    label = new QLabel(this);
    label->setObjectName(name + QStringLiteral("_name"));
    h->addWidget(edit);
    h->addWidget(button);
    h->addWidget(label);
    h->addStretch();
    setValue(value);
    connect(edit, &QLineEdit::editingFinished, this, [this] { accept(); });
    connect(button, &QPushButton::clicked, this, [this] { pick(); });
    new QShortcut(QKeySequence(Qt::Key_F2), edit, [this] { pick(); }, Qt::WidgetShortcut);
}

void CodeEntry::setValue(int v) {
    value_ = v;
    edit->setText(v ? QString::number(v) : QString());
    label->setText(nameOf(v));
}

QString CodeEntry::nameOf(int code) const {
    if (code == 0) return QString();
    if (nameFor) return nameFor(code);
    if (list_ != kEmployeeCards) return dlg::PAVADIN(ctx_, list_, code).trimmed();
    auto& c = ctx_.table<db::ZM01A>();
    c.clear();
    c.rec.TN = int16_t(code);
    const QString name = c.get(db::ZM01A::TN_KEY) ? c.rec.PVT.str() : QString();
    ctx_.error().clear();
    return name;
}

bool CodeEntry::known() const { return value_ == 0 || !nameOf(value_).isEmpty(); }

void CodeEntry::accept() {
    if (picking_) return;  // the picker took the focus
    setValue(edit->text().trimmed().toInt());
    if (pickUnknown && !known()) {
        if (!pick()) edit->setFocus();
        return;
    }
    if (checked && !known()) {
        dlg::MSGF(ctx_, 2008);
        edit->setFocus();
    }
    if (changed) changed(false);
}

bool CodeEntry::pick() {
    bool chosen = false;
    int code = value_;
    picking_ = true;
    if (pickOther) {
        chosen = pickOther(&code);
    } else if (list_ == kEmployeeCards) {
        fm::GLOBALREQUEST(ctx_) = fm::R_SELECT;
        chosen = emp::DARB_T(ctx_, pickYear, pickMonth, this) == fm::RS_COMPLETED;
        if (chosen) code = ctx_.table<db::ZM01D>().rec.TN;
    } else {
        if (picker) ctx_.table<db::PAVAD>().rec.ZNR = uint8_t(list_);
        chosen = refs::listLookup(ctx_, list_, picker).pick(&code, this);
    }
    picking_ = false;
    if (!chosen) return false;
    setValue(code);
    if (changed) changed(true);
    return true;
}

SheetFilter filterOf(const CodeEntry* collective, const CodeEntry* unit, const CodeEntry* employee,
                     const QLineEdit* post, bool anyPost) {
    SheetFilter f;
    f.collective = collective->value();
    f.unit = unit->value();
    f.employee = employee->value();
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
    spin->setValue(value);
    show(value);
    connect(spin, &QSpinBox::valueChanged, this, [this](int d) {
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
