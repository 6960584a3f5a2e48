// The pieces the timesheets' small parameter windows lay their rows out
// with: a named entry as wide as its characters, and a row of controls.
#pragma once

#include <QHBoxLayout>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <initializer_list>

namespace hr {

inline QLineEdit* entry(QWidget* parent, const QString& name, int chars) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(chars);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (chars + 2) + 10);
    return e;
}

inline QWidget* row(QWidget* parent, std::initializer_list<QWidget*> parts) {
    auto* box = new QWidget(parent);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget* p : parts) {
        p->setParent(box);
        h->addWidget(p);
    }
    h->addStretch();
    return box;
}

}  // namespace hr
