// Two stations on one employee: one renumbers it (its rows carried to the
// new number) or deletes it with its rows, in another process, while this
// one adds a vacation row for it.  A row added while the other station's
// transaction is open, after its rows were walked, is refused; one added
// before is carried or deleted with the rest; none is left behind under a
// number no employee has.  Meanwhile another employee's rows and card are
// written at once on the server, which locks rows, not tables.
#include "integrity/integrity.h"
#include "support/fixture.h"
#include "tables/absence.h"
#include "tables/employees.h"

#include <QFile>
#include <QProcess>

#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace st;
using testing_support::Installation;

namespace {

enum class Change { Carry, Delete };

class IntegrityRace : public ::testing::TestWithParam<std::tuple<Backend, Change>> {
protected:
    void SetUp() override {
        backend = std::get<0>(GetParam());
        if (backend == Backend::PostgreSQL && testing_support::pgConninfo().isEmpty())
            GTEST_SKIP() << "no PostgreSQL server (SUITE_TEST_PG)";
        inst = std::make_unique<Installation>(backend);
        ASSERT_TRUE(inst->ready());
        ctx = std::make_unique<Context>(inst->store());
        // Every table the procedures use, made before the other station
        // opens them.
        for (const TableDecl* d : tables()) {
            Table& t = *ctx->table(*d);
            ASSERT_TRUE(t.create() && t.open()) << d->label;
        }
    }
    void TearDown() override {
        ctx.reset();
        inst.reset();
    }
    static std::vector<const TableDecl*> tables() {
        std::vector<const TableDecl*> out{&db::ZM01D::decl()};
        for (const auto& rel : ri::rulesFor(db::ZM01D::decl())->relations) out.push_back(rel.dependant);
        return out;
    }
    void addEmployee(int tn) {
        auto& z = ctx->table<db::ZM01D>();
        z.clear();
        z.rec.TN = int16_t(tn);
        z.rec.PVT = QStringLiteral("Darbuotojas %1").arg(tn);
        ASSERT_TRUE(z.add()) << ctx->errorCode();
    }
    // A vacation row of the employee, added through a window of its own;
    // false (the error in `err`) when refused.
    static bool addVacation(Store& store, int tn, int id, ErrorState* err = nullptr) {
        Context c(store);
        auto& a = c.table<db::ATOST>();
        if (!a.open()) return false;
        a.clear();
        a.rec.TN = int16_t(tn);
        a.rec.ID = id;
        const bool added = a.add();
        if (err) *err = c.error();
        return added;
    }
    int vacations(int tn) {
        Context c(inst->store());
        auto& a = c.table<db::ATOST>();
        EXPECT_TRUE(a.open());
        int n = 0;
        a.set(-1);
        while (a.next()) n += a.rec.TN == tn;
        return n;
    }
    int employees(int tn) {
        Context c(inst->store());
        auto& z = c.table<db::ZM01D>();
        EXPECT_TRUE(z.open());
        z.clear();
        z.rec.TN = int16_t(tn);
        return z.get(db::ZM01D::TN_KEY) ? 1 : 0;
    }

    // The other station, started on the employee; `go` empty: it goes
    // through without stopping.
    void start(QProcess& p, Change change, int tn, int newTn, const QString& go) {
        const StoreConfig cfg = inst->config();
        p.start(QStringLiteral(RI_WORKER),
                {backend == Backend::PostgreSQL ? "pg" : "sqlite", cfg.workingDir, cfg.workDir, cfg.conninfo, cfg.ownerPassword,
                 change == Change::Carry ? "carry" : "delete", QString::number(tn), QString::number(newTn),
                 go.isEmpty() ? QStringLiteral("-") : go});
        ASSERT_TRUE(p.waitForStarted());
    }
    static QByteArray line(QProcess& p) {
        while (!p.canReadLine() && p.waitForReadyRead(30000)) {}
        return p.readLine().trimmed();
    }
    static void finished(QProcess& p, const QByteArray& result = "result 0") {
        EXPECT_EQ(line(p), result);
        if (!p.waitForFinished(30000)) p.kill(), p.waitForFinished();
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    // On the server: waits until another session waits for the one with
    // this process id, so that the write truly meets the open transaction.
    void waitsFor(int64_t pid) {
        Context c(inst->store());
        Connection* conn = c.connection(StoreKind::Shared);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            Rows r;
            ASSERT_TRUE(conn->exec("SELECT count(*) FROM pg_stat_activity WHERE ? = ANY(pg_blocking_pids(pid))",
                                   {SqlVal::of(pid)}, &r, c.error()));
            if (r.at(0, 0).i > 0) return;
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the write never waited for the other station";
            std::this_thread::yield();
        }
    }

    Backend backend = Backend::SQLite;
    std::unique_ptr<Installation> inst;
    std::unique_ptr<Context> ctx;
};

TEST_P(IntegrityRace, ARowAddedMeanwhileIsRefusedAndOneAddedBeforeGoesAlong) {
    const Change change = std::get<1>(GetParam());
    const bool server = backend == Backend::PostgreSQL;
    ASSERT_NO_FATAL_FAILURE(addEmployee(1));
    ASSERT_NO_FATAL_FAILURE(addEmployee(3));
    ASSERT_TRUE(addVacation(inst->store(), 1, 101));
    ASSERT_TRUE(addVacation(inst->store(), 1, 102));

    // The other station inside its transaction, the rows of employee 1
    // walked and written.
    const QString go = inst->root() + QStringLiteral("/go");
    QProcess other;
    ASSERT_NO_FATAL_FAILURE(start(other, change, 1, 2, go));
    ASSERT_EQ(line(other), QByteArray("ready"));
    const QByteArray inside = line(other);
    ASSERT_TRUE(inside.startsWith("inside")) << inside.toStdString() << other.readAllStandardError().toStdString();
    if (server) {
        // Another employee's vacation and card go in without waiting.
        const auto t0 = std::chrono::steady_clock::now();
        EXPECT_TRUE(addVacation(inst->store(), 3, 301));
        auto& z = ctx->table<db::ZM01D>();
        z.clear();
        z.rec.TN = 3;
        z.watch();
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
        ri::RISNAP(z);
        z.rec.PVT = QStringLiteral("Kitas vardas");
        EXPECT_EQ(ri::RIUPDATE(z, 1), 0);
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(1));
    }
    // A row for employee 1 now: on the server it waits for the other
    // station's transaction, on the embedded store for its one writer.
    ErrorState refused;
    auto late = std::async(std::launch::async, [&] { return addVacation(inst->store(), 1, 103, &refused); });
    if (server) {
        ASSERT_NO_FATAL_FAILURE(waitsFor(inside.mid(7).toLongLong()));
    }
    QFile(go).open(QIODevice::WriteOnly);
    finished(other);
    EXPECT_FALSE(late.get());
    EXPECT_EQ(refused.code, E_NOT_FOUND);
    EXPECT_TRUE(refused.fileText.contains(QStringLiteral("ZM01D"))) << refused.fileText.toStdString();

    const int now = change == Change::Carry ? 2 : 0;
    EXPECT_EQ(vacations(1), 0);
    EXPECT_EQ(employees(1), 0);
    if (now) {
        EXPECT_EQ(vacations(now), 2);
        EXPECT_EQ(employees(now), 1);
    }
    // A row for a number the procedure took away is refused later on too.
    EXPECT_FALSE(addVacation(inst->store(), 1, 104));
    EXPECT_EQ(vacations(1), 0);

    // A row added in a transaction still open when the other station
    // starts: the other station waits for it, then takes it along.
    const int tn = now ? now : 3;
    Context early(inst->store());
    auto& a = early.table<db::ATOST>();
    ASSERT_TRUE(a.open());
    ASSERT_TRUE(early.begin(2, {&a}, Lock::Rows));
    a.clear();
    a.rec.TN = int16_t(tn);
    a.rec.ID = 105;
    ASSERT_TRUE(a.add()) << early.errorCode() << " " << early.error().fileText.toStdString();
    QProcess after;
    ASSERT_NO_FATAL_FAILURE(start(after, change, tn, 4, QString()));
    ASSERT_EQ(line(after), QByteArray("ready"));
    ASSERT_TRUE(early.commit());
    finished(after);
    EXPECT_EQ(vacations(tn), 0);
    EXPECT_EQ(vacations(4), change == Change::Carry ? 3 : 0);
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Backend, Change>>& i) {
    return std::string(std::get<0>(i.param) == Backend::SQLite ? "SQLite_" : "PostgreSQL_") +
           (std::get<1>(i.param) == Change::Carry ? "Carry" : "Delete");
}

INSTANTIATE_TEST_SUITE_P(Changes, IntegrityRace,
                         ::testing::Combine(::testing::ValuesIn(testing_support::backends()),
                                            ::testing::Values(Change::Carry, Change::Delete)),
                         caseName);

}  // namespace
