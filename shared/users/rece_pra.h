// The message window "Bendravimas žinutėmis...": the conversation, the
// users to talk to and the reply, read every 4 seconds.
#pragma once

#include "storage/context.h"
#include "users/messages.h"

#include <QWidget>

#include <memory>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QLineEdit;
class QPushButton;
class QTimer;

namespace usr {

class MessageWindow final : public QWidget {
    Q_OBJECT
public:
    // Owns its context (its own connection and instances).
    MessageWindow(std::shared_ptr<st::Context> ctx, QWidget* parent = nullptr);
    ~MessageWindow() override;
    MessageChat& chat() { return chat_; }
    // One tick of the 4-second timer (also for tests).
    void tick();
    void sendReply();
    // Starts the 4-second reading.
    void start();
    QListWidget* users() const { return users_; }
    QPlainTextEdit* history() const { return history_; }
    QPlainTextEdit* reply() const { return reply_; }
    QLabel* partner() const { return partner_; }
    QLabel* notice() const { return notice_; }
    QPushButton* sendButton() const { return send_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void show_();
    std::shared_ptr<st::Context> ctx_;
    MessageChat chat_;
    QListWidget* users_;
    QPlainTextEdit* history_;
    QPlainTextEdit* reply_;
    QLabel* partner_;
    QLabel* notice_;
    QPushButton* send_;
    QTimer* timer_;
};

// RECE_PRA: the window, or nullptr when it refuses to open (no users,
// messaging switched off; the refusal has been shown).  The request is read
// and ignored; the response is always cancelled.
MessageWindow* RECE_PRA(std::shared_ptr<st::Context> ctx, QWidget* parent = nullptr);

}  // namespace usr
