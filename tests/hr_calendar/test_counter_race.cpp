// Two processes add one to the vacation identifier counter at once, in each
// pairing of a watching writer and a holding one: no update may be lost, so
// every value is written exactly once and the counter ends at the sum.
// SUITE_RACE_ROUNDS sets the rounds per process (300 by default).
#include "hr/calendar/atost.h"
#include "support/fixture.h"
#include "tables/suite.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>
#include <set>

using namespace st;
using testing_support::Installation;

namespace {

// The parent seeds one counter row, starts two worker processes in the pairing's modes and waits
// until both have printed "ready". Creating a shared file then starts the counting. When both have
// ended, the numbers from their standard output are merged and checked for repeats, and the stored
// row is read back. The modes reach the workers as plain text arguments, and the whole run repeats
// for the backends the test support lists.
struct Pairing {
    const char* a;
    const char* b;
};

class CounterRace : public ::testing::TestWithParam<std::tuple<Backend, Pairing>> {};

TEST_P(CounterRace, TwoProcessesLoseNoUpdate) {
    const auto [backend, pairing] = GetParam();
    if (backend == Backend::PostgreSQL && testing_support::pgConninfo().isEmpty())
        GTEST_SKIP() << "no PostgreSQL server (SUITE_TEST_PG)";
    Installation inst(backend);
    ASSERT_TRUE(inst.ready());
    {
        Context ctx(inst.store());
        auto& p = ctx.table<db::PAVAD>();
        ASSERT_TRUE(p.create() && p.open());
        p.clear();
        p.rec.ZNR = hr::kCounterList;
        p.rec.KOD = hr::kCounterCode;
        // The counter sits in the first eight characters, which the last check reads back, so this
        // row starts the count at 0.
        p.rec.PAV = QStringLiteral("0               301");
        ASSERT_TRUE(p.add());
    }
    const int rounds = QProcessEnvironment::systemEnvironment().value(QStringLiteral("SUITE_RACE_ROUNDS"), "300").toInt();
    // The workers' time limit grows with the rounds: 300 rounds give 60 + 30 = 90 seconds, and the
    // parent waits 30 more before it kills one.
    const int seconds = 60 + rounds / 10;
    const StoreConfig cfg = inst.config();
    QProcess procs[2];
    const char* modes[2] = {pairing.a, pairing.b};
    const QString go = inst.root() + QStringLiteral("/go");
    for (int i = 0; i < 2; ++i) {
        procs[i].start(QStringLiteral(COUNTER_WORKER),
                       {backend == Backend::PostgreSQL ? "pg" : "sqlite", cfg.workingDir, cfg.workDir, cfg.conninfo,
                        cfg.ownerPassword, modes[i], QString::number(rounds), QString::number(seconds), go});
        ASSERT_TRUE(procs[i].waitForStarted());
    }
    // Both stations ready, then both start at once.
    for (auto& p : procs) {
        // The wait returns false on a timeout or when the worker ends early. The loop then stops,
        // and the check below fails with the worker's error text.
        while (!p.canReadLine() && p.waitForReadyRead(30000)) {}
        ASSERT_EQ(p.readLine().trimmed(), QByteArray("ready")) << p.readAllStandardError().toStdString();
    }
    QFile(go).open(QIODevice::WriteOnly);
    std::multiset<int> values;
    for (int i = 0; i < 2; ++i) {
        // The second wait collects the killed process, so its exit status and remaining output can
        // be read.
        if (!procs[i].waitForFinished((seconds + 30) * 1000)) procs[i].kill(), procs[i].waitForFinished();
        const QByteArray err = procs[i].readAllStandardError();
        EXPECT_EQ(procs[i].exitStatus(), QProcess::NormalExit) << modes[i];
        EXPECT_EQ(procs[i].exitCode(), 0) << modes[i] << ": " << err.toStdString();
        std::printf("%s", err.constData());
        for (const QByteArray& line : procs[i].readAllStandardOutput().split('\n'))
            if (!line.isEmpty()) values.insert(line.toInt());
    }
    // The multiset keeps repeats, so its size is the number of lines written. A worker that
    // stopped short fails here, before repeats are counted.
    ASSERT_EQ(values.size(), size_t(2 * rounds));
    // A lost update shows as a value written twice.
    int twice = 0;
    for (int v = 1; v <= 2 * rounds; ++v) twice += values.count(v) > 1;
    EXPECT_EQ(twice, 0);
    // With 300 rounds this asks for 600 different values among 600 lines.
    EXPECT_EQ(std::set<int>(values.begin(), values.end()).size(), size_t(2 * rounds));
    Context ctx(inst.store());
    auto& p = ctx.table<db::PAVAD>();
    ASSERT_TRUE(p.open());
    p.clear();
    p.rec.ZNR = hr::kCounterList;
    p.rec.KOD = hr::kCounterCode;
    ASSERT_TRUE(p.get(db::PAVAD::NR_KEY));
    EXPECT_EQ(p.rec.PAV.str().left(8).trimmed().toInt(), 2 * rounds);
}

// GoogleTest accepts only letters, digits and underscores here, hence names such as
// SQLite_watch_hold.
std::string caseName(const ::testing::TestParamInfo<std::tuple<Backend, Pairing>>& i) {
    const Pairing p = std::get<1>(i.param);
    return std::string(std::get<0>(i.param) == Backend::SQLite ? "SQLite_" : "PostgreSQL_") + p.a + "_" + p.b;
}

INSTANTIATE_TEST_SUITE_P(Pairings, CounterRace,
                         ::testing::Combine(::testing::ValuesIn(testing_support::backends()),
                                            ::testing::Values(Pairing{"watch", "watch"}, Pairing{"hold", "hold"},
                                                              Pairing{"watch", "hold"}, Pairing{"watch", "issue"})),
                         caseName);

}  // namespace
