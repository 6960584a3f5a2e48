// Finding what a browse or form window shows, for the window tests.
#pragma once

#include "forms/browse.h"
#include "forms/form.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>

namespace window_test {

// The texts of one column of the browse's page, without surrounding blanks.
inline QStringList column(fm::BrowseWindow* b, int c) {
    QStringList out;
    for (const auto& r : b->view().page()) out << r.cells.value(c).trimmed();
    return out;
}

// The entry of a form window whose label reads `label`; nullptr when none.
inline QLineEdit* editLabelled(QWidget* w, const QString& label) {
    auto* f = qobject_cast<fm::FormWindow*>(w);
    if (!f) return nullptr;
    for (auto* e : w->findChildren<QLineEdit*>())
        if (auto* l = f->labelOf(e); l && l->text() == label) return e;
    return nullptr;
}

// The text a form shows beside the prompt `label` in a row of its own (a
// display, which has no control to be named by); null when none.
inline QString shownBeside(QWidget* w, const QString& label) {
    for (auto* rows : w->findChildren<QFormLayout*>())
        for (int r = 0; r < rows->rowCount(); ++r) {
            auto* prompt = rows->itemAt(r, QFormLayout::LabelRole);
            auto* value = rows->itemAt(r, QFormLayout::FieldRole);
            auto* l = prompt ? qobject_cast<QLabel*>(prompt->widget()) : nullptr;
            auto* v = value ? qobject_cast<QLabel*>(value->widget()) : nullptr;
            if (l && v && l->text() == label) return v->text();
        }
    return QString();
}

// A control of a form window by its object name (a value, display or
// control of the form's own, which has no record field); nullptr when none.
template <typename W = QWidget>
W* named(QWidget* w, const QString& name) {
    return w->findChild<W*>(name);
}

// The width a line edit shows its text in without scrolling it: its
// contents less its frame, its text margins, its own margin each side and
// the cursor's column.
inline int textRoom(const QLineEdit* e) {
    QStyleOptionFrame o;
    o.initFrom(e);
    o.rect = e->contentsRect();
    o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
    o.midLineWidth = 0;
    o.state |= QStyle::State_Sunken;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).marginsRemoved(e->textMargins());
    return r.width() - 2 * 2 - 1;
}

// The push button of a window that reads `text`; nullptr when none.
inline QPushButton* buttonReading(QWidget* w, const QString& text) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// The entry of a window's menus or tool bar that reads `text`; nullptr when none.
inline QAction* actionReading(QWidget* w, const QString& text) {
    for (QAction* a : w->findChildren<QAction*>())
        if (a->text() == text) return a;
    return nullptr;
}

// Types into the entry of a form's field, found by its object name, and
// accepts it as the clerk leaving the field does; false when the form
// refuses the value (or has no such entry).
inline bool typeInto(fm::FormWindow* f, const QString& name, const QString& text) {
    auto* e = f->findChild<QLineEdit*>(name);
    if (!e) return false;
    e->setText(text);
    return f->accept(e);
}

}  // namespace window_test
