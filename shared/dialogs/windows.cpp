/*
 * Builds the message windows as Qt dialogs from ready views. The message methods are modal: each
 * makes its dialog, blocks in exec() and deletes it afterwards. The progress and notice windows
 * are shown without blocking, so their methods process events themselves to get painted while the
 * caller works on. The progress window has to be opened before a redraw has any effect, and
 * closing hides it for the next opening.
 */
#include "dialogs/windows.h"

#include "ui/message_box.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace dlg {

// Integer division drops the half pixel: 93 units give 139 pixels.
int du(int units) { return units * 3 / 2; }

namespace {

QLabel* picture(QStyle::StandardPixmap sp, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setPixmap(parent->style()->standardIcon(sp).pixmap(32, 32));
    l->setAlignment(Qt::AlignTop);
    return l;
}

// The dialog must outlive its own closing, because callers still read its controls after exec()
// and delete it themselves; hence WA_DeleteOnClose is off.
QDialog* dialog(const QString& caption, int w, int h, QWidget* parent) {
    auto* d = new QDialog(parent);
    d->setWindowTitle(caption);
    d->setModal(true);
    d->resize(du(w), du(h));
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    return d;
}

// Being the default, the button also answers Enter. It ends exec() with Accepted, which is how
// pat() tells it from Escape or the title bar.
QPushButton* button(const QString& text, QDialog* d) {
    auto* b = new QPushButton(text, d);
    b->setDefault(true);
    QObject::connect(b, &QPushButton::clicked, d, &QDialog::accept);
    return b;
}

QGroupBox* linesFrame(const QStringList& lines, QWidget* parent) {
    auto* g = new QGroupBox(parent);
    auto* v = new QVBoxLayout(g);
    for (const QString& s : lines) {
        auto* l = new QLabel(s, g);
        l->setObjectName(QStringLiteral("line"));
        v->addWidget(l);
    }
    return g;
}

}  // namespace

// The count starts when the dialog is built, not when it is shown. The timer is a child of the
// dialog and ends with it.
QDialog* makeTimerDialog(const TimerView& v, QWidget* parent) {
    QDialog* d = dialog(v.caption, 212, v.height, parent);
    d->setObjectName(QStringLiteral("KLAIDA_TIMER"));
    auto* top = new QHBoxLayout;
    top->addWidget(picture(QStyle::SP_MessageBoxInformation, d));
    auto* right = new QVBoxLayout;
    auto* head = new QGroupBox(v.heading, d);
    head->setObjectName(QStringLiteral("heading"));
    auto* hv = new QVBoxLayout(head);
    auto* text = new QPlainTextEdit(d);
    text->setObjectName(QStringLiteral("text"));
    text->setReadOnly(true);
    // replace() works in place, so it is given a copy of the view's text.
    text->setPlainText(QString(v.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    text->setVerticalScrollBarPolicy(v.scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    hv->addWidget(text);
    right->addWidget(head);
    top->addLayout(right, 1);
    auto* bar = new QProgressBar(d);
    bar->setObjectName(QStringLiteral("bar"));
    bar->setRange(0, v.seconds);
    bar->setValue(0);
    bar->setTextVisible(false);
    auto* count = new QLabel(TimerView::countdownLine(v.seconds), d);
    count->setObjectName(QStringLiteral("countdown"));
    bar->setVisible(v.countdown);
    count->setVisible(v.countdown);
    auto* go = button(QStringLiteral("&Tęsti"), d);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(bar, 1);
    bottom->addWidget(go);
    auto* all = new QVBoxLayout(d);
    all->addLayout(top, 1);
    all->addLayout(bottom);
    all->addWidget(count);
    // The countdown shows whole seconds: a coarse timer may tick up to 5%
    // early, and the window would close before the time it announced.
    auto* t = new QTimer(d);
    t->setTimerType(Qt::PreciseTimer);
    // The slot's captures are const copies, so the running count sits behind a shared pointer,
    // which also keeps it alive after this function returns.
    auto elapsed = std::make_shared<int>(0);
    // With 10 seconds the tenth tick shows 0, fills the bar and accepts the dialog. The bar is
    // held at its end because ticks go on in a window that does not close itself.
    QObject::connect(t, &QTimer::timeout, d, [=] {
        ++*elapsed;
        count->setText(TimerView::countdownLine(v.seconds - *elapsed));
        bar->setValue(std::min(*elapsed, v.seconds));
        if (*elapsed >= v.seconds && v.closes) d->accept();
    });
    t->start(1000);
    return d;
}

void WidgetPresenter::timer(const TimerView& v) {
    QApplication::beep();
    // The nested loop in exec() can see the parent destroyed, and the dialog with it. The QPointer
    // is null then, and the delete below does nothing.
    QPointer<QDialog> d = makeTimerDialog(v, ui::messageParent(parent_));
    d->exec();
    delete d.data();
}

void WidgetPresenter::klaida(const KlaidaView& v) {
    QApplication::beep();
    QPointer<QDialog> d = dialog(QStringLiteral("Klaida"), 207, 88, ui::messageParent(parent_));
    auto* all = new QVBoxLayout(d);
    auto* top = new QHBoxLayout;
    top->addWidget(picture(QStyle::SP_MessageBoxCritical, d));
    auto* right = new QVBoxLayout;
    // Without a heading its frame is not built at all, so the lines move up.
    if (!v.heading.isEmpty()) {
        auto* h = new QGroupBox(d);
        auto* hl = new QVBoxLayout(h);
        hl->addWidget(new QLabel(v.heading, h));
        right->addWidget(h);
    }
    right->addWidget(linesFrame({v.line1.left(50), v.line2.left(50), v.line3.left(50)}, d));
    top->addLayout(right, 1);
    all->addLayout(top);
    all->addWidget(button(QStringLiteral("&Tęsti"), d), 0, Qt::AlignRight);
    // The dialog is the context of the shot: if the button closes it sooner and it is deleted, the
    // pending call is dropped.
    if (v.closesAfter4) QTimer::singleShot(4000, d, &QDialog::accept);
    d->exec();
    delete d.data();
}

void WidgetPresenter::laisk(const QStringList& lines) {
    QApplication::beep();
    QPointer<QDialog> d = dialog(QStringLiteral("Klaida"), 237, 81, ui::messageParent(parent_));
    auto* all = new QVBoxLayout(d);
    auto* top = new QHBoxLayout;
    top->addWidget(picture(QStyle::SP_MessageBoxWarning, d));
    top->addWidget(linesFrame(lines, d), 1);
    all->addLayout(top);
    all->addWidget(button(QStringLiteral("Tęsti"), d), 0, Qt::AlignRight);
    d->exec();
    delete d.data();
}

// Presets "Taip" in whatever case, and "Ne" for other text. When v.choice is false both buttons
// are disabled and the preset goes back unchanged.
QString WidgetPresenter::pat(const PatView& v) {
    QPointer<QDialog> d = dialog(QStringLiteral("Šalinimo klaida"), 266, 105, ui::messageParent(parent_));
    auto* all = new QVBoxLayout(d);
    auto* top = new QHBoxLayout;
    top->addWidget(picture(QStyle::SP_TrashIcon, d));
    top->addWidget(linesFrame(v.lines, d), 1);
    all->addLayout(top);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Ar tikrai šalinti įrašą:"), d));
    auto* yes = new QRadioButton(QStringLiteral("Taip"), d);
    auto* no = new QRadioButton(QStringLiteral("Ne"), d);
    (v.answer.compare(QLatin1String("Taip"), Qt::CaseInsensitive) == 0 ? yes : no)->setChecked(true);
    yes->setEnabled(v.choice);
    no->setEnabled(v.choice);
    row->addWidget(yes);
    row->addWidget(no);
    all->addLayout(row);
    all->addWidget(button(QStringLiteral("&Uždaryti"), d), 0, Qt::AlignRight);
    // Starts as the preset and is replaced only on Accepted: a preset "taip" comes back as "Taip"
    // from the button, but as "taip" after Escape. d is tested again after exec() because the
    // radio buttons are its children and go with it.
    QString answer = v.answer;
    // Closed by its button: the chosen answer; any other way leaves it.
    if (d->exec() == QDialog::Accepted && d && v.choice)
        answer = yes->isChecked() ? QStringLiteral("Taip") : QStringLiteral("Ne");
    delete d.data();
    return answer;
}

void WidgetPresenter::langelis() {
    QPointer<QDialog> d = dialog(QStringLiteral("Dėmesio"), 152, 65, ui::messageParent(parent_));
    auto* all = new QVBoxLayout(d);
    auto* top = new QHBoxLayout;
    top->addWidget(picture(QStyle::SP_MessageBoxWarning, d));
    top->addWidget(linesFrame({QStringLiteral("Informacijos"), QStringLiteral("ataskaitai nėra !")}, d), 1);
    all->addLayout(top);
    all->addWidget(button(QStringLiteral("Tęsti"), d), 0, Qt::AlignRight);
    d->exec();
    delete d.data();
}

WidgetPresenter::~WidgetPresenter() {
    // A window already destroyed with its parent has cleared its QPointer, and deleting null does
    // nothing.
    delete progress_;
    delete notice_;
}

void WidgetPresenter::progressOpen(const ProgressView& v) {
    // The window is built once and reused. The label and bar pointers are plain ones, valid only
    // while progress_ is not null; if the parent took the window along, they are set anew here.
    if (!progress_) {
        progress_ = dialog(QStringLiteral("Dėmesio"), 182, 55, ui::messageParent(parent_));
        progress_->setModal(false);
        auto* all = new QVBoxLayout(progress_);
        auto* top = new QHBoxLayout;
        top->addWidget(picture(QStyle::SP_BrowserReload, progress_));
        auto* col = new QVBoxLayout;
        col->addWidget(new QLabel(QStringLiteral("Laukite. "), progress_));
        pLine1_ = new QLabel(progress_);
        pLine2_ = new QLabel(progress_);
        QFont f = pLine2_->font();
        f.setStretch(QFont::Condensed);
        pLine2_->setFont(f);
        col->addWidget(pLine1_);
        col->addWidget(pLine2_);
        top->addLayout(col, 1);
        all->addLayout(top);
        pBar_ = new QProgressBar(progress_);
        pBar_->setRange(0, 100);
        all->addWidget(pBar_);
    }
    progress_->show();
    // Forces the first painting, even when the texts are unchanged and the last painting was just
    // now.
    drawn_.invalidate();
    progressRedraw(v);
}

void WidgetPresenter::progressRedraw(const ProgressView& v) {
    if (!progress_) return;
    // Painting the window costs a millisecond or more, and a run may report
    // every percent, so the first start's conversions spent more on their
    // window than on their work.  A new text is painted at once; a new
    // percent only when the last painting is a twenty-fifth of a second
    // old, else with the next painting.
    const bool paint = pLine1_->text() != v.line1 || pLine2_->text() != v.line2 || !drawn_.isValid() || drawn_.hasExpired(40);
    pLine1_->setText(v.line1);
    pLine2_->setText(v.line2);
    // The bar paints itself at once on a new value: not between paintings.
    pBar_->setUpdatesEnabled(paint);
    pBar_->setValue(v.percent);
    // Switching updates on again also schedules a repaint of the bar, so a percent skipped here
    // shows once events are next processed.
    pBar_->setUpdatesEnabled(true);
    // With the texts unchanged, a report 10 ms after the last painting only stores its percent;
    // one that comes after more than 40 ms paints.
    if (!paint) return;
    progress_->repaint();
    // Restarted after the painting, so the time spent painting does not count towards the 40 ms.
    drawn_.start();
    // Clicks and keys stay queued, so the user cannot start something else in the middle of the
    // caller's step. Other events, such as timers and queued calls, do run here.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WidgetPresenter::progressClose() {
    // Hiding keeps the widgets for the next progressOpen().
    if (progress_) progress_->hide();
}

void WidgetPresenter::noticeOpen(const QString& label, const QString& name, const QString& text) {
    if (!notice_) notice_ = dialog(QString(), 180, 50, ui::messageParent(parent_));
    auto* all = new QHBoxLayout(notice_);
    all->addWidget(picture(QStyle::SP_MessageBoxWarning, notice_));
    auto* col = new QVBoxLayout;
    col->addWidget(new QLabel(label + QLatin1Char(' ') + name, notice_));
    col->addWidget(new QLabel(text, notice_));
    all->addLayout(col);
    notice_->setModal(false);
    notice_->show();
    // The caller's long step follows and blocks this thread, so the notice is painted now.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WidgetPresenter::noticeClose() {
    if (notice_) {
        notice_->hide();
        notice_->deleteLater();
    }
}

}  // namespace dlg
