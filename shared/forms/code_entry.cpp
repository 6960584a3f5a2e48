/*
 * A code entry with a picker button and the name of the code beside it. Typed text and picked
 * codes both pass through setValue, which keeps the number, the entry text and the name in step,
 * and the owner then hears of it through changed: false after typing, true after a pick. The name
 * label fixes the width it asks for when its window opens, so later names are shortened instead of
 * moving the layout.
 */
#include "forms/code_entry.h"

#include "dialogs/messages.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QToolTip>
#include <QWindow>

#include <algorithm>

namespace fm {

NameLabel::NameLabel(QWidget* parent) : QLabel(parent) {
    // The room beside the code is the name's, however short the name.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QSize NameLabel::sizeHint() const {
    QSize s = QLabel::sizeHint();
    if (opened_ >= 0) s.setWidth(opened_);
    return s;
}

// A name set later can lower this minimum but cannot raise it above the opening width.
QSize NameLabel::minimumSizeHint() const {
    QSize s = QLabel::minimumSizeHint();
    if (opened_ >= 0) s.setWidth(std::min(opened_, s.width()));
    return s;
}

bool NameLabel::shortened() const { return fontMetrics().horizontalAdvance(text()) > contentsRect().width(); }

void NameLabel::showEvent(QShowEvent* e) {
    QLabel::showEvent(e);
    if (opened_ >= 0) return;
    // A window shows its children before it shows itself: the width is
    // taken once the window is up.  Shown into a window already up, the
    // name takes only the room the window has.
    QWidget* w = window();
    // Zero still counts as settled, unlike the negative start value: the label asks for no width
    // and lives on what the layout's stretch gives it.
    if (w->windowHandle() && w->windowHandle()->isVisible()) {
        opened_ = 0;
        updateGeometry();
    } else {
        w->installEventFilter(this);
    }
}

bool NameLabel::eventFilter(QObject* o, QEvent* e) {
    // Runs once, since the filter is removed here; a label hidden at that moment settles on zero.
    if (e->type() == QEvent::Show && o == window() && opened_ < 0) {
        o->removeEventFilter(this);
        opened_ = isVisible() ? QLabel::sizeHint().width() : 0;
        updateGeometry();
    }
    return QLabel::eventFilter(o, e);
}

bool NameLabel::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (shortened()) QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this);
        else QToolTip::hideText();
        return true;
    }
    return QLabel::event(e);
}

void NameLabel::paintEvent(QPaintEvent* e) {
    if (!shortened()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    const QRect room = contentsRect();
    style()->drawItemText(&p, room, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(), isEnabled(),
                          fontMetrics().elidedText(text(), Qt::ElideRight, room.width()), foregroundRole());
}

QLineEdit* sizedEntry(QWidget* parent, const QString& name, int chars) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(chars);
    // Room for two digits more than the limit plus 10 pixels: 5 characters give 7 digit widths +
    // 10.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (chars + 2) + 10);
    return e;
}

CodeEntry::CodeEntry(st::Context& ctx, Lookup codes, const QString& name, int chars, int value, QWidget* parent)
    : QWidget(parent), ctx_(ctx), codes_(std::move(codes)) {
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    edit = sizedEntry(this, name, chars);
    button = new QPushButton(QStringLiteral("..."), this);
    // A click leaves the focus in the entry, so editingFinished does not fire ahead of the picker.
    button->setFocusPolicy(Qt::NoFocus);
    label = new NameLabel(this);
    label->setObjectName(name + QStringLiteral("_name"));
    h->addWidget(edit);
    h->addWidget(button);
    h->addWidget(label, 1);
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

// Text that is not a whole number, such as "12a", converts to 0, which blanks the entry and counts
// as known.
void CodeEntry::accept() {
    if (picking_) return;  // the picker took the focus
    setValue(edit->text().trimmed().toInt());
    // A successful pick has already called changed(true), hence the return without a second call.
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

// The picker works on a copy, so cancelling keeps value_ and the shown text.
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
