// Messages between users: the poll, the window's reading and sending, and
// two programs on one data folder talking.
#include "../dialogs/recorder.h"
#include "dialogs/mem.h"
#include "support/fixture.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "users/login.h"
#include "users/messages.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Follows a message from sending through the poll to the window that reads it, within one process
// and between two. Messages wait as rows of SENPRA; SEND_RECEIVE_PRA tells whether a window should
// open, and MessageChat then reads and answers. Who is writing or reading is decided by
// app::mem().MVAR, which SetUp leaves at Ona, and an open window is marked in
// app::mem().GLO_ZINUTES. A chat works on a context of its own beside the one that polls, as two
// windows of the program would.
class Messages : public ::testing::TestWithParam<st::Backend> {
protected:
    void SetUp() override {
        inst = std::make_unique<Installation>(GetParam());
        if (!inst->ready()) GTEST_SKIP() << "no PostgreSQL server";
        ctx = std::make_unique<st::Context>(inst->store());
        app::resetState();
        createOpen<db::MSG>(*ctx);
        createOpen<db::SENPRA>(*ctx);
        auto& z = createOpen<db::ZIM14>(*ctx);
        z.clear();
        // Position 27 of this string switches messaging on: 26 zeros fill the places before it.
        // The test with messaging off stores the zeros alone.
        z.rec.STR_POZ = QString(26, QLatin1Char('0')) + QStringLiteral("1");
        ASSERT_TRUE(z.add());
        for (const char* n : {"Jonas", "Ona"}) {
            db::VTEK_Rec r;
            r.VA = QString::fromLatin1(n);
            ASSERT_NE(usr::addUser(*ctx, r, QStringLiteral("x")), 0);
        }
        app::mem().MVAR = QStringLiteral("Ona");
    }
    void TearDown() override {
        ctx.reset();
        inst.reset();
    }
    // Sends as another user by putting the sender's name into MVAR for the time of the call. The
    // result is checked with EXPECT because an ASSERT would return before the name is put back,
    // and the rest of the test would run as the wrong user.
    void post(const char* to, const char* from, const QString& text) {
        st::Context c(inst->store());
        ui::TableUse use(c.table<db::SENPRA>(), 1);
        usr::MessageChat s(c);
        const QString me = app::mem().MVAR;
        app::mem().MVAR = QString::fromLatin1(from);
        s.partner = QString::fromLatin1(to);
        s.reply = text;
        EXPECT_TRUE(s.send());
        app::mem().MVAR = me;
    }
    // Counts the messages not yet read, through a fresh context so that the position and buffer of
    // the test's own tables stay untouched.
    int waiting() {
        st::Context c(inst->store());
        auto& s = c.table<db::SENPRA>();
        ui::TableUse use(s, 1);
        return int(s.records());
    }
    std::unique_ptr<Installation> inst;
    std::unique_ptr<st::Context> ctx;
    ScriptedSeam seam;
    RecordingPresenter shown;
};

TEST_P(Messages, PollOpensOneWindowThatReadsOneMessageATick) {
    EXPECT_FALSE(usr::SEND_RECEIVE_PRA(*ctx));
    post("ona", "Jonas", QStringLiteral("Pirma"));  // the recipient's case does not matter
    post("Ona", "Jonas", QStringLiteral("Antra"));
    EXPECT_TRUE(usr::SEND_RECEIVE_PRA(*ctx));
    st::Context window(inst->store());
    usr::MessageChat chat(window);
    ASSERT_TRUE(chat.open());
    EXPECT_EQ(chat.users, (QStringList{QStringLiteral("Jonas"), QStringLiteral("Ona")}));
    // While the window is open the poll is idle.
    EXPECT_FALSE(usr::SEND_RECEIVE_PRA(*ctx));
    ASSERT_TRUE(chat.receive());
    EXPECT_EQ(chat.partner, QStringLiteral("Jonas"));
    EXPECT_EQ(chat.notice, QStringLiteral("Jums žinutė..."));
    // Two messages were posted and one is left, so the poll took none itself and one receive took
    // one.
    EXPECT_EQ(waiting(), 1);
    ASSERT_TRUE(chat.receive());
    // New text goes in front of the old, so the message read second stands above the first.
    EXPECT_EQ(chat.history, QStringLiteral("Jonas rašo: \r\n    Antra\r\nJonas rašo: \r\n    Pirma\r\n"));
    EXPECT_FALSE(chat.receive());
    chat.fade();
    EXPECT_EQ(chat.notice, QStringLiteral("Jums žinutė...."));
    chat.fade();
    EXPECT_TRUE(chat.notice.isEmpty());
    // Writing to oneself stores nothing and keeps the reply.
    chat.partner = QStringLiteral("ONA");
    chat.reply = QStringLiteral("sau");
    EXPECT_FALSE(chat.send());
    EXPECT_EQ(chat.reply, QStringLiteral("sau"));
    EXPECT_EQ(waiting(), 0);
    chat.partner = QStringLiteral("jonas");
    EXPECT_TRUE(chat.send());
    EXPECT_TRUE(chat.reply.isEmpty());
    EXPECT_TRUE(chat.history.startsWith(QStringLiteral("Ona rašo: \r\n    sau\r\n")));
    chat.close();
    EXPECT_EQ(app::mem().GLO_ZINUTES, 0);
    // The reply reached Jonas although typed in other case.
    app::mem().MVAR = QStringLiteral("Jonas");
    EXPECT_TRUE(usr::SEND_RECEIVE_PRA(*ctx));
}

TEST_P(Messages, HistoryIsCutAfterReceivingOnly) {
    st::Context window(inst->store());
    usr::MessageChat chat(window);
    ASSERT_TRUE(chat.open());
    chat.partner = QStringLiteral("Jonas");
    for (int i = 0; i < 25; ++i) {
        // A successful send empties the reply, so it is filled again in every round.
        chat.reply = QString(480, QLatin1Char('a' + i % 26));
        ASSERT_TRUE(chat.send());
    }
    // One entry is 498 characters: 16 for the heading line and the indent, 480 of text and 2 for
    // the line end. Twenty make 9960, so the 21st already passes 10000.
    EXPECT_EQ(chat.history.size(), 10000);  // the oldest falls off the end
    post("Ona", "Jonas", QStringLiteral("atsakymas"));
    ASSERT_TRUE(chat.receive());
    EXPECT_EQ(chat.history.size(), 4500);
    EXPECT_TRUE(chat.history.startsWith(QStringLiteral("Jonas rašo: \r\n    atsakymas")));
}

TEST_P(Messages, RefusedWithoutUsersOrWithMessagingOff) {
    auto& z = ctx->table<db::ZIM14>();
    z.rec.STR_POZ = QString(26, QLatin1Char('0'));
    ASSERT_TRUE(z.put());
    // A message is really waiting now, so the refusal below comes from the setting and not from an
    // empty table.
    post("Ona", "Jonas", QStringLiteral("x"));
    EXPECT_FALSE(usr::SEND_RECEIVE_PRA(*ctx));
    st::Context window(inst->store());
    usr::MessageChat chat(window);
    EXPECT_FALSE(chat.open());
    ASSERT_FALSE(shown.timers.empty());
    EXPECT_TRUE(shown.timers.back().text.startsWith(QStringLiteral("Programa nustatyta nenaudoti žinučių.")));
    EXPECT_EQ(app::mem().GLO_ZINUTES, 0);
}

TEST_P(Messages, TwoProgramsOnOneDataFolderTalk) {
    const st::StoreConfig cfg = inst->config();
    QProcess peer;
    peer.start(QStringLiteral(MESSAGE_PEER), {GetParam() == st::Backend::PostgreSQL ? "pg" : "sqlite", cfg.workingDir,
                                              cfg.workDir, cfg.conninfo, cfg.ownerPassword, QStringLiteral("Jonas"),
                                              QStringLiteral("Ona"), QStringLiteral("Labas, Ona"), QStringLiteral("60")});
    ASSERT_TRUE(peer.waitForStarted());
    // The peer prints this line once its send has succeeded, so after it the message is stored and
    // the poll below needs no waiting. The loop also ends when the peer quits or stays silent for
    // 30 seconds.
    while (!peer.canReadLine() && peer.waitForReadyRead(30000)) {}
    ASSERT_EQ(peer.readLine().trimmed(), QByteArray("sent")) << peer.readAllStandardError().toStdString();
    // This program's poll finds it at its next tick; the window reads it.
    ASSERT_TRUE(usr::SEND_RECEIVE_PRA(*ctx));
    st::Context window(inst->store());
    usr::MessageChat chat(window);
    ASSERT_TRUE(chat.open());
    ASSERT_TRUE(chat.receive());
    EXPECT_EQ(chat.partner, QStringLiteral("Jonas"));
    EXPECT_TRUE(chat.history.contains(QStringLiteral("Labas, Ona")));
    chat.reply = QStringLiteral("Sveikas, Jonai");
    ASSERT_TRUE(chat.send());
    // The peer polls once a second: it has the answer within a few polls.
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(peer.waitForFinished(30000));
    EXPECT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().toStdString();
    // The peer prints its history simplified, which turns the line break and the indent after the
    // heading into one blank.
    EXPECT_EQ(peer.readAllStandardOutput().trimmed(), QByteArray("got Ona rašo: Sveikas, Jonai"));
    EXPECT_LT(t.elapsed(), 10000);
    EXPECT_EQ(waiting(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, Messages, ::testing::ValuesIn(backends()), backendName);

}  // namespace
