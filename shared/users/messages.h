// Messages between users: the frame's poll and the logic of the message
// window RECE_PRA.  A message is a row of SENPRA addressed to a user name;
// reading it deletes it.  No windows here.
#pragma once

#include "storage/context.h"
#include "ui/checkopen.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace usr {

// Company option 27 read as a number.
int messagingOption(st::Context& ctx);

// The frame's poll, every second: true when the message window is to start
// (messaging on, no message window open, a message waiting for the user).
bool SEND_RECEIVE_PRA(st::Context& ctx);

// One entry of the history: "Name rašo: " CR LF, four blanks, the text, CR LF.
QString historyEntry(const QString& writer, const QString& text);

// What one message window keeps and does.
class MessageChat {
public:
    explicit MessageChat(st::Context& ctx) : ctx_(ctx) {}
    // Opening: false with the refusal shown (no users, messaging off).
    bool open();
    // Closing (also when the window is destroyed): the poll may start a
    // window again.
    void close();
    ~MessageChat() { close(); }

    // Reads at most one message for the user (on opening and every 4
    // seconds): true when one was taken.  It enters the history only once
    // its row was deleted, so a failed delete never shows it twice.
    bool receive();
    // Sends the reply to the partner: false when nothing was stored (blank
    // partner or reply, a message to oneself); a failed add is reported and
    // the text still goes into the history.
    bool send();
    // The notice after a tick without a message: "Jums žinutė...." then blank.
    void fade();

    QString partner;
    QString history;
    QString reply;
    QString notice;
    bool noticeGrey = false;
    bool partnerFromMessage = false;
    QStringList users;

private:
    st::Context& ctx_;
    bool open_ = false;
    std::unique_ptr<ui::TableUse> senpra_;
};

}  // namespace usr
