#include "forms/form.h"

#include "ui/fit_screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace fm {

namespace {

// The reason a value was refused, as a line just below its control (above
// it where the window has no room below), inside the control's window: a
// tip would go with the next focus change, that is as the focus comes back
// to the control.  The line stays until the clerk types in the window or
// leaves the control again; one line a window.
class RefusalLine final : public QLabel {
public:
    explicit RefusalLine(QWidget* window) : QLabel(window) {
        setObjectName(QStringLiteral("refusal"));
        setAutoFillBackground(true);
        setFrameShape(QFrame::Box);
        setMargin(2);
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) {
            if (isVisible() && inControl(from) && !inControl(to)) hide();
        });
    }
    static RefusalLine* of(QWidget* window) {
        auto* l = window->findChild<RefusalLine*>(QString(), Qt::FindDirectChildrenOnly);
        return l ? l : new RefusalLine(window);
    }
    void showFor(QWidget* control, const QString& why) {
        unwatch();
        control_ = control;
        setText(why);
        // It follows the control as the window lays itself out again.
        for (QWidget* w = control; w && w != parentWidget(); w = w->parentWidget()) watched_.push_back(w);
        watched_.push_back(parentWidget());
        for (auto& w : watched_) w->installEventFilter(this);
        place();
        raise();
        show();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!isVisible()) return false;
        auto watched = [&] { return std::find(watched_.begin(), watched_.end(), o) != watched_.end(); };
        switch (e->type()) {
            case QEvent::Move:
            case QEvent::Resize:
                if (watched() && control_) place();
                break;
            // A window laid out again moves its controls once it has
            // handled this.
            case QEvent::LayoutRequest:
                if (watched()) QMetaObject::invokeMethod(this, &RefusalLine::placeAgain, Qt::QueuedConnection);
                break;
            // Not shown again with its window.
            case QEvent::Hide:
                if (o == parentWidget()) hide();
                break;
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(e)->key();
                const bool modifier = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
                                      key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
                if (!modifier && o->isWidgetType() && static_cast<QWidget*>(o)->window() == parentWidget()) hide();
                break;
            }
            default: break;
        }
        return false;
    }
    void hideEvent(QHideEvent* e) override {
        unwatch();
        QLabel::hideEvent(e);
    }

private:
    bool inControl(const QWidget* w) const { return w && control_ && (w == control_ || control_->isAncestorOf(w)); }
    // Just below the control, or above it where the window has no room
    // below; wholly inside the window.
    void place() {
        QWidget* w = parentWidget();
        const QSize size = sizeHint().boundedTo(w->size());
        resize(size);
        const QPoint at = control_->mapTo(w, QPoint(0, 0));
        int y = at.y() + control_->height();
        if (y + size.height() > w->height()) y = std::max(0, at.y() - size.height());
        move(std::clamp(at.x(), 0, std::max(0, w->width() - size.width())), y);
    }
    void placeAgain() {
        if (isVisible() && control_) place();
    }
    void unwatch() {
        for (auto& w : watched_)
            if (w) w->removeEventFilter(this);
        watched_.clear();
    }
    QPointer<QWidget> control_;
    std::vector<QPointer<QWidget>> watched_;
};

}  // namespace

void showRefusal(QWidget* control, const QString& why) {
    control->setProperty("refusal", why);
    RefusalLine::of(control->window())->showFor(control, why);
}

QString numberLimits(int whole, int places, bool sign) {
    QString s = places > 0 ? QStringLiteral("Skaičius: iki %1 skaitm. prieš kablelį ir %2 po jo").arg(whole).arg(places)
                           : QStringLiteral("Skaičius: iki %1 skaitm.").arg(whole);
    if (!sign) s += QStringLiteral(", be minuso");
    return s;
}

QString widestDate(const QString& picture, const QFontMetrics& fm) {
    QChar widest = QLatin1Char('0');
    for (char c = '1'; c <= '9'; ++c)
        if (fm.horizontalAdvance(QLatin1Char(c)) > fm.horizontalAdvance(widest)) widest = QLatin1Char(c);
    QString s = dateText(st::dayNumber(2888, 12, 28), picture);
    for (QChar& c : s)
        if (c.isDigit()) c = widest;
    return s;
}

namespace {

// A line edit at least as wide as shows `text` whole at its font: the text,
// the edit's own margin each side and its cursor, inside its frame.
void showWhole(QLineEdit* e, const QString& text) {
    const QMargins tm = e->textMargins(), cm = e->contentsMargins();
    const int inner = e->fontMetrics().horizontalAdvance(text) + 2 * 2 + 1 + tm.left() + tm.right() + cm.left() + cm.right();
    QStyleOptionFrame o;
    o.initFrom(e);
    o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
    o.midLineWidth = 0;
    o.state |= QStyle::State_Sunken;
    const QSize s = e->style()->sizeFromContents(QStyle::CT_LineEdit, &o, QSize(inner, e->fontMetrics().height()), e);
    e->setMinimumWidth(std::max(e->minimumWidth(), s.width()));
}

}  // namespace

void FormWindow::fitDate(Binding& b) {
    if (auto* e = qobject_cast<QLineEdit*>(b.w); e && !b.datePicture.isEmpty())
        showWhole(e, widestDate(b.datePicture, e->fontMetrics()));
}

FormWindow::FormWindow(st::Context& ctx, const FormDecl& d, QWidget* parent)
    : QDialog(parent), core_(std::make_unique<FormCore>(ctx, *ctx.table(*d.table), d)) {
    auto* top = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    top->addWidget(tabs_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok_ = new QPushButton(QStringLiteral("Tęsti"), this);
    cancel_ = new QPushButton(QStringLiteral("Atšaukti"), this);
    // The buttons take no focus, so pressing them does not first "leave" the
    // field being typed in.
    ok_->setFocusPolicy(Qt::NoFocus);
    cancel_->setFocusPolicy(Qt::NoFocus);
    ok_->setAutoDefault(false);
    cancel_->setAutoDefault(false);
    // Enter completes the form: "Tęsti" is the default, never a button the
    // form's own code adds ("Foto", a picker's "...").
    ok_->setDefault(true);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    top->addLayout(buttons);
    // A record only looked at has nothing to complete.
    if (core_->request() == R_VIEW) ok_->hide();
    connect(ok_, &QPushButton::clicked, this, [this] { ok(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { cancel(); });
    // A field by its prompt and, shown again from the buffer, its value.
    core_->describeField = [this](int field) {
        for (auto& b : bindings_) {
            const bool standsFor = std::find(b->shows.begin(), b->shows.end(), field) != b->shows.end();
            if ((b->field != field && !standsFor) || !b->load) continue;
            b->load();
            QString value;
            if (auto* e = qobject_cast<QLineEdit*>(b->w)) value = e->text();
            else if (auto* c = qobject_cast<QComboBox*>(b->w)) value = c->currentText();
            else if (auto* m = qobject_cast<QPlainTextEdit*>(b->w)) value = m->toPlainText();
            else continue;
            QString label = b->label ? b->label->text() : QString::fromLatin1(table().decl().fields[size_t(field)].name);
            label.remove(QLatin1Char('&'));
            while (label.endsWith(QLatin1Char(':')) || label.endsWith(QLatin1Char(' '))) label.chop(1);
            return label + QStringLiteral(": ") + value;
        }
        return QString();
    };
}

// Hiding the dialog as it goes takes the focus from its field: that is no
// leaving of the field to accept, the bindings being gone by then.
FormWindow::~FormWindow() {
    closing_ = true;
    hide();
}

bool FormWindow::prepare() {
    bool ok = core_->prepare();
    setWindowTitle(core_->title());
    return ok;
}

int FormWindow::run() {
    if (core_->request() == R_DELETE && core_->decl().deleteBeforeOpen) {
        core_->deleteWithoutWindow();
        core_->finish();
        return core_->response();
    }
    withNames([this] {
        load();
        if (core_->request() == R_DELETE) {
            readOnly_ = true;
            for (auto& b : bindings_) b->w->setEnabled(false);
        }
        afterEvents();
    });
    // A date shows its whole picture at the font the form shows it in.
    for (auto& b : bindings_) fitDate(*b);
    focusFirst();
    // A label that wraps needs more height at the form's width than the
    // layout's minimum says: the form is made that high, so no field is
    // squeezed.
    if (QLayout* l = layout(); l && l->hasHeightForWidth()) {
        l->activate();
        // At the width it opens with, its own within the screen: not a
        // window's width before it is first shown, which would then be kept
        // (a list across the form cut to it).
        if (!testAttribute(Qt::WA_Resized)) ui::resizeWithinScreen(this, sizeHint());
        const int need = l->totalHeightForWidth(width());
        if (need > height()) resize(width(), need);
    }
    exec();
    core_->finish();
    return core_->response();
}

QWidget* FormWindow::page(const QString& title) {
    for (int i = 0; i < tabs_->count(); ++i)
        if (tabs_->tabText(i) == title) return tabs_->widget(i);
    QWidget* w = makePage();
    tabs_->addTab(w, title);
    return w;
}

QWidget* FormWindow::strip(bool above) {
    QWidget*& s = above ? above_ : below_;
    if (s) return s;
    s = makePage();
    s->layout()->setContentsMargins(0, 0, 0, 0);
    auto* top = static_cast<QVBoxLayout*>(layout());
    top->insertWidget(top->indexOf(tabs_) + (above ? 0 : 1), s);
    return s;
}

QWidget* FormWindow::makePage() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* h = new QHBoxLayout;
    h->setAlignment(Qt::AlignTop);
    v->addLayout(h);
    auto* below = new QFormLayout;
    v->addLayout(below, 1);
    wide_[w] = below;
    columns_.push_back(below);
    newColumn(w);
    return w;
}

void FormWindow::newColumn(QWidget* page) {
    auto* h = static_cast<QHBoxLayout*>(page->layout()->itemAt(0)->layout());
    auto* f = new QFormLayout;
    f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    h->addLayout(f, 1);
    column_[page] = f;
    columns_.push_back(f);
}

QFormLayout* FormWindow::layoutOf(QWidget* page) { return column_.at(page); }

FormWindow::Binding& FormWindow::add(QWidget* page, const QString& label, QWidget* w) {
    auto* l = new QLabel(label, page);
    layoutOf(page)->addRow(l, w);
    Binding& b = bind(w);
    b.label = l;
    return b;
}

FormWindow::Binding& FormWindow::bind(QWidget* w) {
    auto b = std::make_unique<Binding>();
    b->w = w;
    b->row = w;
    w->installEventFilter(this);
    bindings_.push_back(std::move(b));
    return *bindings_.back();
}

FormWindow::Binding* FormWindow::bindingOf(QWidget* w) const {
    for (auto& b : bindings_)
        if (b->w == w) return b.get();
    return nullptr;
}

QLabel* FormWindow::labelOf(QWidget* control) const {
    Binding* b = bindingOf(control);
    return b ? b->label : nullptr;
}

QLineEdit* FormWindow::addField(QWidget* page, const QString& label, int fi, Check check, FieldOpts o) {
    auto* e = new QLineEdit(page);
    st::Table& t = table();
    const st::FieldDecl& f = t.decl().fields[size_t(fi)];
    if (f.type == st::FType::String) e->setMaxLength(o.chars > 0 ? std::min<int>(o.chars, f.elemSize) : f.elemSize);
    if (o.chars > 0) e->setMinimumWidth(std::min(o.chars, 60) * e->fontMetrics().averageCharWidth() + 12);
    if (!o.tip.isEmpty()) e->setToolTip(o.tip);
    Binding& b = add(page, label, e);
    b.field = fi;
    b.check = std::move(check);
    const bool blankZero = o.blankZero;
    b.load = [this, e, fi, blankZero] {
        QString v = table().field(fi).toString();
        if (blankZero && (v == QLatin1String("0") || v.toDouble() == 0.0) &&
            table().decl().fields[size_t(fi)].type != st::FType::String)
            v.clear();
        e->setText(v);
    };
    b.store = [this, e, fi] { return table().setField(fi, e->text()); };
    connect(e, &QLineEdit::editingFinished, this, [this, e] {
        if (!accepting_ && !closing_ && e->isEnabled()) accept(e);
    });
    return e;
}

QPlainTextEdit* FormWindow::addMemo(QWidget* page, const QString& label, int mi, int maxChars, Check check) {
    auto* e = new QPlainTextEdit(page);
    Binding& b = add(page, label, e);
    b.check = std::move(check);
    b.load = [this, e, mi] { e->setPlainText(table().memo(mi)); };
    b.store = [this, e, mi] {
        table().setMemo(mi, e->toPlainText());
        return true;
    };
    // Typing beyond the longest text is not possible.
    connect(e, &QPlainTextEdit::textChanged, e, [e, maxChars] {
        QString s = e->toPlainText();
        if (maxChars > 0 && s.size() > maxChars) {
            QSignalBlocker block(e);
            e->setPlainText(s.left(maxChars));
            e->moveCursor(QTextCursor::End);
            QApplication::beep();
        }
    });
    return e;
}

QComboBox* FormWindow::addChoice(QWidget* page, const QString& label, int fi,
                                 const std::vector<std::pair<QString, int>>& choices) {
    auto* c = new QComboBox(page);
    for (const auto& [text, value] : choices) c->addItem(text, value);
    Binding& b = add(page, label, c);
    b.field = fi;
    b.load = [this, c, fi] {
        int at = c->findData(table().field(fi).toInt());
        c->setCurrentIndex(at < 0 ? 0 : at);
    };
    b.store = [this, c, fi] { return table().setField(fi, c->currentData().toInt()); };
    return c;
}

QLineEdit* FormWindow::addValue(QWidget* page, const QString& label, std::function<QString()> get,
                                std::function<bool(const QString&)> set, Check check, FieldOpts o) {
    auto* e = new QLineEdit(page);
    if (o.chars > 0) e->setMaxLength(o.chars);
    if (!o.tip.isEmpty()) e->setToolTip(o.tip);
    Binding& b = add(page, label, e);
    b.check = std::move(check);
    b.load = [e, get] { e->setText(get()); };
    b.store = [e, set] { return set(e->text()); };
    connect(e, &QLineEdit::editingFinished, this, [this, e] {
        if (!accepting_ && !closing_ && e->isEnabled()) accept(e);
    });
    return e;
}

void FormWindow::addControl(QWidget* page, const QString& label, QWidget* control, std::function<void()> load,
                            std::function<bool()> store, Check check, int fieldIndex) {
    Binding& b = add(page, label, control);
    b.field = fieldIndex;
    b.load = std::move(load);
    b.store = std::move(store);
    b.check = std::move(check);
}

QLabel* FormWindow::addNote(QWidget* page, const QString& text) {
    auto* l = new QLabel(text, page);
    layoutOf(page)->addRow(l);
    return l;
}

void FormWindow::setLookup(QWidget* control, std::function<bool()> exists, std::function<bool()> pick, bool button) {
    Binding* b = bindingOf(control);
    if (!b) return;
    b->exists = std::move(exists);
    b->pick = pick;
    if (!button) return;
    auto* tb = new QToolButton(control->parentWidget());
    tb->setText(QStringLiteral("..."));
    tb->setFocusPolicy(Qt::NoFocus);
    connect(tb, &QToolButton::clicked, this, [this, b] { pickFor(b); });
    // Put the button beside the control in its row.
    QFormLayout* fl = nullptr;
    for (QFormLayout* l : columns_) {
        if (fl) break;
        int row;
        QFormLayout::ItemRole role;
        l->getWidgetPosition(control, &row, &role);
        if (row >= 0) {
            fl = l;
            auto* box = new QWidget;
            auto* h = new QHBoxLayout(box);
            h->setContentsMargins(0, 0, 0, 0);
            l->removeWidget(control);
            h->addWidget(control);
            h->addWidget(tb);
            l->setWidget(row, QFormLayout::FieldRole, box);
            b->row = box;
        }
    }
}

void FormWindow::pickFor(Binding* b) {
    // A picker may show the whole form again (one that puts a waybill's
    // vehicle beside it): the other controls' typing is taken first.
    if (!acceptFocused(b->w)) return;
    storeTyped();
    if (b->pick && b->pick()) b->load();
    b->w->setFocus();
    afterEvents();
}

void FormWindow::pick(const std::function<bool()>& step) {
    if (!acceptFocused(nullptr)) return;
    storeTyped();
    if (!step()) return;
    load();
    afterEvents();
}

bool FormWindow::acceptFocused(QWidget* except) {
    // A button or a key that takes no focus leaves the entry typed in as it
    // was: it is left as when the clerk moves on, its check run.
    QWidget* f = focusWidget();
    if (!f || f == except || !bindingOf(f) || !f->isEnabled() || !qobject_cast<QLineEdit*>(f)) return true;
    return accept(f);
}

void FormWindow::storeTyped() {
    // The ticks and drop lists the field kinds make keep their choice in
    // the control until OK; the entries take theirs when they are left
    // (acceptFocused), the option groups when clicked.  A control of the
    // form's own is not stored here: its store may be a step of the OK
    // pass (a waybill's kind settled, a period checked with its messages).
    for (auto& b : bindings_) {
        const bool kept = qobject_cast<QComboBox*>(b->w) || qobject_cast<QCheckBox*>(b->w);
        if (kept && b->store && b->w->isEnabled()) b->store();
    }
}

void FormWindow::stepDate(Binding* b, int days) {
    if (!b->step(days)) return;
    if (b->store && !b->store()) {
        b->load();
        return;
    }
    b->load();
    if (b->stepped && !b->stepped()) b->w->setFocus();
    afterEvents();
}

void FormWindow::setEnabled(QWidget* control, bool on) {
    control->setEnabled(on);
    if (Binding* b = bindingOf(control); b && b->row != control) b->row->setEnabled(on);
}

void FormWindow::setReadOnly(bool on) {
    readOnly_ = on;
    for (auto& b : bindings_)
        if (!b->browsable) setEnabled(b->w, !on);
}

void FormWindow::withNames(const std::function<void()>& f) {
    st::Context& ctx = table().context();
    if (st::armedLookups(ctx) == &lookups_) return f();
    lookups_.clear();
    st::LookupScope names(ctx, lookups_);
    f();
}

void FormWindow::load() {
    withNames([this] {
        for (auto& b : bindings_)
            if (b->load) b->load();
        for (auto& r : refreshers_) r();
    });
}

void FormWindow::load(QWidget* control) {
    if (Binding* b = bindingOf(control); b && b->load) b->load();
}

void FormWindow::refresh() {
    withNames([this] { afterEvents(); });
}

void FormWindow::afterEvents() {
    for (auto& r : refreshers_) r();
    if (afterEvent) afterEvent();
}

void FormWindow::focusFirst() {
    for (auto& b : bindings_)
        if (b->w->isEnabled() && b->w->isVisibleTo(this)) {
            b->w->setFocus();
            return;
        }
}

bool FormWindow::accept(QWidget* control, bool validateAll) {
    Binding* b = bindingOf(control);
    if (!b) return true;
    struct Guard {
        bool& f;
        bool old;
        explicit Guard(bool& x) : f(x), old(x) { f = true; }
        ~Guard() { f = old; }
    } guard(accepting_);
    auto refuse = [&](bool beep) {
        if (beep) QApplication::beep();
        b->load();
        b->w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(b->w)) e->selectAll();
        if (beep) showRefusal(b->w, b->refusal.isEmpty() ? QStringLiteral("Neteisinga reikšmė") : b->refusal);
        return false;
    };
    if (b->store && !b->store()) return refuse(true);
    // A lookup's picker or a check may fill other fields from what it found
    // and show the whole form again: the other controls' typing is taken
    // first, so that it stays (in the OK pass it was taken before the pass).
    if (!confirming_) storeTyped();
    if (b->exists && !b->exists()) {
        if (!b->pick || !b->pick()) return refuse(false);
        b->load();
    }
    (void)validateAll;
    if (b->check && !b->check()) {
        b->w->setFocus();
        return false;
    }
    afterEvents();
    return true;
}

bool FormWindow::ok() {
    if (core_->request() == R_INSERT || core_->request() == R_CHANGE) {
        bool accepted = true;
        storeTyped();
        confirming_ = true;
        // Not while the record is written (complete, below): what its
        // checks there read is read from the tables.
        withNames([&] {
            for (size_t i = 0; i < bindings_.size() && accepted; ++i) {
                Binding& b = *bindings_[i];
                if (!b.w->isEnabled() || !b.w->isVisibleTo(this) || (b.row != b.w && !b.row->isVisibleTo(this))) continue;
                accepted = accept(b.w, true);
            }
        });
        confirming_ = false;
        if (!accepted) return false;
    }
    switch (core_->complete()) {
        case FormCore::Outcome::Close: finishAndClose(core_->response() == RS_COMPLETED ? Accepted : Rejected); return true;
        case FormCore::Outcome::StayFirst:
            load();
            focusFirst();
            return false;
        case FormCore::Outcome::Stay: load(); return false;
    }
    return false;
}

bool FormWindow::cancel() {
    core_->setResponse(RS_CANCELLED);
    // What is typed but not yet accepted counts as a change too.
    if (core_->request() == R_INSERT || core_->request() == R_CHANGE)
        for (auto& b : bindings_)
            if (b->store && b->w->isEnabled()) b->store();
    switch (core_->confirmClose()) {
        case FormCore::CloseStep::PressOk: return ok();
        case FormCore::CloseStep::BackToForm: focusFirst(); return false;
        case FormCore::CloseStep::GoOn: finishAndClose(Rejected); return true;
    }
    return false;
}

void FormWindow::reject() { cancel(); }

bool FormWindow::eventFilter(QObject* o, QEvent* e) {
    // The history key: Ctrl+' (and Ctrl+H, which every keyboard layout has).
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->modifiers() & Qt::ControlModifier) && (k->key() == Qt::Key_Apostrophe || k->key() == Qt::Key_H)) {
            if (e->type() == QEvent::KeyPress) history(qobject_cast<QWidget*>(o));
            e->accept();
            return true;
        }
        // Up and Down on a date move it a day; the value is taken at once.
        if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && k->modifiers() == Qt::NoModifier) {
            Binding* b = bindingOf(qobject_cast<QWidget*>(o));
            if (b && b->step && b->w->isEnabled()) {
                if (e->type() == QEvent::KeyPress) stepDate(b, k->key() == Qt::Key_Up ? 1 : -1);
                e->accept();
                return true;
            }
        }
        // F2 on a lookup or a date with its calendar opens the picker.
        if (k->key() == Qt::Key_F2 && k->modifiers() == Qt::NoModifier) {
            Binding* b = bindingOf(qobject_cast<QWidget*>(o));
            if (b && b->pick && b->w->isEnabled()) {
                if (e->type() == QEvent::KeyPress) pickFor(b);
                e->accept();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void FormWindow::finishAndClose(int result) {
    closing_ = true;
    core_->closing();
    QDialog::done(result);
}

void FormWindow::history(QWidget* control) {
    // The field that got the key, not the application's focus widget: that
    // one is another window's, or none, while this form is not the active
    // window.
    Binding* b = bindingOf(control);
    if (!b || b->field < 0) return;
    if (core_->historyField(b->field)) b->load();
    if (b->pickAfterHistory) pickFor(b);
}

void FormWindow::pickAfterHistory(QWidget* control) {
    if (Binding* b = bindingOf(control)) b->pickAfterHistory = true;
}

}  // namespace fm
