// The row the timesheets' small parameter windows lay their controls out
// in; their entries are fm::sizedEntry (forms/code_entry.h).
#pragma once

#include <QHBoxLayout>
#include <QWidget>

#include <initializer_list>

namespace hr {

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
