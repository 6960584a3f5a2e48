// The other program of the two-process message test: logs in as a user,
// sends one message and then polls as the frame does, once a second, until
// a message reaches it; prints "got <sender>: <text>" and ends.
//
// message_peer <sqlite|pg> <working> <work> <conninfo> <owner> <user> <partner> <text> <seconds>
#include "../support/station_store.h"
#include "dialogs/mem.h"
#include "storage/context.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "users/messages.h"

#include <QString>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 10) {
        std::fprintf(stderr,
                     "usage: message_peer <sqlite|pg> <working> <work> <conninfo> <owner> <user> <partner> <text> <seconds>\n");
        return 2;
    }
    st::StoreConfig cfg = testing_support::stationStore(argv);
    st::Store store(cfg);
    st::Context frame(store);
    app::mem().MVAR = QString::fromLocal8Bit(argv[6]);
    ui::TableUse zim(frame.table<db::ZIM14>(), 0);
    ui::TableUse vtek(frame.table<db::VTEK>(), 0);
    ui::TableUse senpra(frame.table<db::SENPRA>(), 1);
    auto& z = frame.table<db::ZIM14>();
    z.set(-1);
    if (!z.next()) {
        std::fprintf(stderr, "no company record: %s\n", qPrintable(frame.errorText()));
        return 1;
    }
    usr::MessageChat chat(frame);
    chat.partner = QString::fromLocal8Bit(argv[7]);
    chat.reply = QString::fromUtf8(argv[8]);
    if (!chat.send()) return 1;
    std::printf("sent\n");
    std::fflush(stdout);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[9]));
    while (std::chrono::steady_clock::now() < deadline) {
        if (usr::SEND_RECEIVE_PRA(frame)) {
            // As the window does when it opens.
            st::Context window(store);
            usr::MessageChat w(window);
            if (!w.open() || !w.receive()) return 1;
            std::printf("got %s\n", qPrintable(w.history.simplified()));
            return 0;
        }
        QThread::msleep(1000);
    }
    std::fprintf(stderr, "no message\n");
    return 1;
}
