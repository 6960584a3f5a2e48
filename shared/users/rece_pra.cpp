/*
 * Puts one conversation on the screen, with MessageChat holding the state and the widgets showing
 * it. Choosing a user and typing write into chat_; tick and sendReply let it receive or send, and
 * show_ copies history, partner and notice back. RECE_PRA opens the chat first and only then fills
 * the user list, makes a first reading and starts the timer.
 */
#include "users/rece_pra.h"

#include "forms/request.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace usr {

// chat_ is built from *ctx_ because the parameter has already been moved from. ctx_ is declared
// before chat_, so it is made first and destroyed last; keep that order.
MessageWindow::MessageWindow(std::shared_ptr<st::Context> ctx, QWidget* parent)
    : QWidget(parent), ctx_(std::move(ctx)), chat_(*ctx_) {
    setObjectName(QStringLiteral("RECE_PRA"));
    setWindowTitle(QStringLiteral("Bendravimas žinutėmis..."));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* all = new QHBoxLayout(this);
    users_ = new QListWidget(this);
    users_->setObjectName(QStringLiteral("users"));
    users_->setMaximumWidth(180);
    all->addWidget(users_);
    auto* right = new QVBoxLayout;
    auto* with = new QHBoxLayout;
    with->addWidget(new QLabel(QStringLiteral("Bendraujama su:"), this));
    partner_ = new QLabel(this);
    partner_->setObjectName(QStringLiteral("partner"));
    with->addWidget(partner_, 1);
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("notice"));
    with->addWidget(notice_);
    right->addLayout(with);
    history_ = new QPlainTextEdit(this);
    history_->setObjectName(QStringLiteral("history"));
    history_->setReadOnly(true);
    right->addWidget(history_, 3);
    reply_ = new QPlainTextEdit(this);
    reply_->setObjectName(QStringLiteral("reply"));
    reply_->installEventFilter(this);
    right->addWidget(reply_, 1);
    auto* buttons = new QHBoxLayout;
    send_ = new QPushButton(QStringLiteral("Siųsti"), this);
    send_->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("&Uždaryti"), this);
    buttons->addStretch();
    buttons->addWidget(send_);
    buttons->addWidget(close);
    right->addLayout(buttons);
    all->addLayout(right, 1);
    connect(send_, &QPushButton::clicked, this, &MessageWindow::sendReply);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // An empty name means that no row is current; the partner chosen before then stays.
    connect(users_, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        if (name.isEmpty()) return;
        chat_.partner = name;
        partner_->setText(name);
        reply_->setFocus();
    });
    connect(reply_, &QPlainTextEdit::textChanged, this, [this] { chat_.reply = reply_->toPlainText(); });
    timer_ = new QTimer(this);
    timer_->setInterval(4000);
    connect(timer_, &QTimer::timeout, this, &MessageWindow::tick);
    resize(640, 420);
}

// Covers a window deleted without a close event, such as the one RECE_PRA drops when open()
// refuses. After an ordinary close this is the second chat_.close().
MessageWindow::~MessageWindow() { chat_.close(); }

void MessageWindow::closeEvent(QCloseEvent* e) {
    // Closed, the frame's poll may start a window for the next message.
    timer_->stop();
    chat_.close();
    QWidget::closeEvent(e);
}

// Ctrl+Enter, on the main keys or the keypad, sends the reply. Returning true keeps the key from
// the editor; a plain Enter goes through and starts a new line.
bool MessageWindow::eventFilter(QObject* o, QEvent* e) {
    if (o == reply_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & Qt::ControlModifier)) {
            sendReply();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Leaves the reply editor alone, so a half-written reply survives the refresh of each tick.
void MessageWindow::show_() {
    history_->setPlainText(chat_.history);
    partner_->setText(chat_.partner);
    notice_->setText(chat_.notice);
    notice_->setStyleSheet(chat_.noticeGrey ? QStringLiteral("color: grey") : QString());
}

void MessageWindow::start() { timer_->start(); }

void MessageWindow::tick() {
    if (chat_.receive()) {
        show_();
        if (QWidget* w = window()) w->raise();
        reply_->setFocus();
    } else {
        chat_.fade();
        show_();
    }
}

void MessageWindow::sendReply() {
    chat_.reply = reply_->toPlainText();
    if (chat_.send()) {
        // The text goes only after a successful send, so a failed one can be tried again. With
        // signals blocked, clearing the editor does not write an empty text into chat_.reply.
        const QSignalBlocker b(reply_);
        reply_->clear();
    }
    show_();
    reply_->setFocus();
}

MessageWindow* RECE_PRA(std::shared_ptr<st::Context> ctx, QWidget* parent) {
    fm::Call call(*ctx);
    call.response = fm::RS_CANCELLED;
    auto* w = new MessageWindow(ctx, parent);
    if (!w->chat().open()) {
        delete w;
        return nullptr;
    }
    w->users()->addItems(w->chat().users);
    w->tick();
    w->start();
    return w;
}

}  // namespace usr
