#include "forms/code_entry.h"

#include "dialogs/messages.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace fm {

QLineEdit* sizedEntry(QWidget* parent, const QString& name, int chars) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(chars);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (chars + 2) + 10);
    return e;
}

CodeEntry::CodeEntry(st::Context& ctx, Lookup codes, const QString& name, int chars, int value, QWidget* parent)
    : QWidget(parent), ctx_(ctx), codes_(std::move(codes)) {
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    edit = sizedEntry(this, name, chars);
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
    new QShortcut(
        QKeySequence(Qt::Key_F2), edit, [this] { pick(); }, Qt::WidgetShortcut);
}

void CodeEntry::setValue(int v) {
    value_ = v;
    edit->setText(v ? QString::number(v) : QString());
    label->setText(nameOf(v));
}

QString CodeEntry::nameOf(int code) const { return code == 0 || !codes_.name ? QString() : codes_.name(code); }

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
    int code = value_;
    picking_ = true;
    const bool chosen = codes_.pick && codes_.pick(&code, this);
    picking_ = false;
    if (!chosen) return false;
    setValue(code);
    if (changed) changed(true);
    return true;
}

}  // namespace fm
