// The program's server connections: idle at its frame a program keeps its
// own connection only; a full server is told in the clerk's words, with
// its limit and what to do, and a program already running waits a while
// for one of its own connections before it says so, having begun nothing.
#include "storage/context.h"
#include "storage/pool.h"
#include "support/fixture.h"
#include "tables/employees.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <thread>
#include <unistd.h>

using namespace st;
using db::ZM01D;
using testing_support::Installation;

namespace {

int64_t sessionsOf(Context& c, const QString& application) {
    Rows n;
    if (!c.connection(StoreKind::Shared)
             ->exec("SELECT count(*) FROM pg_stat_activity WHERE application_name = ?", {SqlVal::of(application.toUtf8())}, &n,
                    c.error()))
        return -1;
    return n.at(0, 0).i;
}

TEST(Pool, AProgramIdleAtItsFrameHoldsOneConnection) {
    if (testing_support::pgConninfo().isEmpty()) GTEST_SKIP() << "no PostgreSQL server (SUITE_TEST_PG)";
    int argc = 1;
    char name[] = "storage_tests";
    char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
    Installation inst(Backend::PostgreSQL);
    ASSERT_TRUE(inst.ready());
    Context ctx(inst.store());
    ASSERT_TRUE(ctx.table<ZM01D>().create());
    StoreConfig cfg = inst.config();
    cfg.applicationName = QStringLiteral("st_idle_%1").arg(::getpid());
    setPoolIdleKeep(std::chrono::milliseconds(200));
    struct Back {
        ~Back() { setPoolIdleKeep(std::chrono::seconds(10)); }
    } back;
    Store program(cfg);
    Context window(program);
    auto& t = window.table<ZM01D>();
    ASSERT_TRUE(t.open());
    // A save: its transaction on a connection of the pool, kept for the
    // next one.
    ASSERT_TRUE(window.begin(2, {&t}, Lock::Rows));
    t.clear();
    t.rec.TN = 1;
    ASSERT_TRUE(t.add());
    ASSERT_TRUE(window.commit());
    EXPECT_EQ(sessionsOf(ctx, cfg.applicationName), 2);
    // Idle a while, it keeps its own connection alone.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (sessionsOf(ctx, cfg.applicationName) != 1 && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(sessionsOf(ctx, cfg.applicationName), 1);
    // And the next save takes one again.
    ASSERT_TRUE(window.begin(2, {&t}, Lock::Rows));
    t.rec.PVT = QStringLiteral("Vėl");
    EXPECT_TRUE(t.put());
    EXPECT_TRUE(window.commit());
}

// A server of its own with room for a few connections, for as long as the
// test runs; not there when the server's programs are not installed.
class SmallServer {
public:
    explicit SmallServer(int connections) {
        const QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (versions.isEmpty() || !dir_.isValid()) return;
        bin_ = QStringLiteral("/usr/lib/postgresql/") + versions.last() + QStringLiteral("/bin/");
        if (!QFile::exists(bin_ + QStringLiteral("initdb"))) return;
        const bool root = ::getuid() == 0;
        user_ = root ? QStringLiteral("postgres") : qEnvironmentVariable("USER");
        if (root) QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres"), dir_.path()});
        if (run({bin_ + QStringLiteral("initdb"), QStringLiteral("-D"), data(), QStringLiteral("-A"), QStringLiteral("trust"),
                 QStringLiteral("-U"), user_, QStringLiteral("-N")}) != 0)
            return;
        const QString options = QStringLiteral(
                                    "-k %1 -c listen_addresses='' -c fsync=off -c max_connections=%2 "
                                    "-c superuser_reserved_connections=0")
                                    .arg(dir_.path())
                                    .arg(connections);
        if (run({bin_ + QStringLiteral("pg_ctl"), QStringLiteral("-D"), data(), QStringLiteral("-w"), QStringLiteral("-l"),
                 dir_.filePath(QStringLiteral("log")), QStringLiteral("-o"), options, QStringLiteral("start")}) != 0)
            return;
        started_ = true;
    }
    ~SmallServer() {
        if (started_)
            run({bin_ + QStringLiteral("pg_ctl"), QStringLiteral("-D"), data(), QStringLiteral("-m"), QStringLiteral("immediate"),
                 QStringLiteral("stop")});
    }
    bool started() const { return started_; }
    QString conninfo() const { return QStringLiteral("host=%1 user=%2 dbname=postgres").arg(dir_.path(), user_); }

private:
    QString data() const { return dir_.filePath(QStringLiteral("data")); }
    int run(QStringList args) const {
        if (::getuid() == 0) args = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")} + args;
        const QString program = ::getuid() == 0 ? QStringLiteral("runuser") : args.takeFirst();
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(program, args);
        if (!p.waitForFinished(120000)) return -1;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    QTemporaryDir dir_;
    QString bin_, user_;
    bool started_ = false;
};

TEST(Pool, AFullServerIsToldWithWhatToDo) {
    SmallServer server(6);
    if (!server.started()) GTEST_SKIP() << "no PostgreSQL server programs to start a server of the test's own";
    Installation folder(Backend::SQLite);
    StoreConfig cfg = folder.config();
    cfg.backend = Backend::PostgreSQL;
    cfg.conninfo = server.conninfo();
    Store program(cfg);
    // Its own connection, and a worker in a transaction on one of the pool.
    Context ctx(program);
    ASSERT_TRUE(ctx.table<ZM01D>().create());
    std::atomic<int> step{0};
    std::thread first([&] {
        Context w(program);
        auto& t = w.table<ZM01D>();
        if (!t.open() || !w.begin(2, {&t}, Lock::Rows)) return void(step = -1);
        step = 1;
        while (step == 1) std::this_thread::yield();
        w.commit();
    });
    while (step == 0) std::this_thread::yield();
    ASSERT_EQ(step, 1);
    // Every other place taken by other programs.
    std::vector<PGconn*> others;
    for (;;) {
        PGconn* c = PQconnectdb(server.conninfo().toUtf8().constData());
        if (PQstatus(c) != CONNECTION_OK) {
            PQfinish(c);
            break;
        }
        others.push_back(c);
        ASSERT_LT(others.size(), 10u);
    }
    // A program starting now is told it in Lithuanian, with what to do.
    {
        Store late(cfg);
        Context c(late);
        EXPECT_FALSE(c.table<ZM01D>().open());
        EXPECT_EQ(c.errorCode(), E_FILE_SYSTEM);
        const QString text = c.error().fileText;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Serveris /"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("nebeturi laisvų jungčių (jungčių riba – serverio nustatymas max_connections)")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("padidinti max_connections"))) << text.toStdString();
    }
    // The running program's second worker waits for the first one's
    // connection and goes on with it.
    std::atomic<bool> second{false};
    std::thread waiting([&] {
        Context w(program);
        auto& t = w.table<ZM01D>();
        second = t.open() && w.begin(2, {&t}, Lock::Rows);
        if (second) w.rollback();
    });
    step = 2;
    first.join();
    waiting.join();
    EXPECT_TRUE(second);
    // With none of its own to come back, it says so after a while, with the
    // server's limit and how many are connected; nothing was begun.
    std::atomic<int> holding{0};
    std::thread keeper([&] {
        Context w(program);
        auto& t = w.table<ZM01D>();
        holding = t.open() && w.begin(2, {&t}, Lock::Rows) ? 1 : -1;
        while (holding == 1) std::this_thread::yield();
        w.rollback();
    });
    while (holding == 0) std::this_thread::yield();
    ASSERT_EQ(holding, 1);
    ErrorState refused;
    std::thread third([&] {
        Context w(program);
        auto& t = w.table<ZM01D>();
        if (t.open() && w.begin(2, {&t}, Lock::Rows)) return;
        refused = w.error();
        EXPECT_FALSE(w.inTransaction());
    });
    third.join();
    holding = 2;
    keeper.join();
    EXPECT_EQ(refused.code, E_FILE_SYSTEM);
    EXPECT_TRUE(refused.fileText.contains(QStringLiteral("(jungčių riba – 6, dabar užimta – 6)")))
        << refused.fileText.toStdString();
    for (PGconn* c : others) PQfinish(c);
}

}  // namespace
