// One station of the two-process counter test: it adds one to the vacation
// identifier counter a given number of times and prints every value it
// wrote, one a line.  Modes: "watch" reads under a watch and writes back,
// as a form does; "hold" holds, reads and writes, as a process does;
// "issue" calls the program's own identifier procedure.
//
// It says "ready" once its table is open and starts when the file <go>
// exists, so that the two stations run their rounds at the same time.
//
// counter_worker <sqlite|pg> <working folder> <work folder> <conninfo> <owner password> <mode> <rounds> <seconds> <go>
#include "../support/station_store.h"
#include "hr/calendar/atost.h"
#include "storage/context.h"
#include "tables/suite.h"

#include <QFileInfo>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

enum Step { Done, Again, Failed };

Step once(st::Context& ctx, bool hold, int32_t& value) {
    auto& p = ctx.table<db::PAVAD>();
    p.clear();
    p.rec.ZNR = hr::kCounterList;
    p.rec.KOD = hr::kCounterCode;
    if (hold) p.hold(hr::kCounterHoldSeconds);
    if (!p.get(db::PAVAD::NR_KEY)) return ctx.errorCode() == st::E_HELD ? Again : Failed;
    if (!hold) p.watch();
    value = p.rec.PAV.str().left(8).trimmed().toInt() + 1;
    p.rec.PAV = QString::number(value) + QString(15, QLatin1Char(' ')) + QString::number(hr::kCounterCode);
    const bool written = p.put();
    const int code = ctx.errorCode();
    p.release();
    if (written) return Done;
    return code == st::E_CHANGED || code == st::E_HELD ? Again : Failed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 10) {
        std::fprintf(stderr,
                     "usage: counter_worker <sqlite|pg> <working> <work> <conninfo> <owner> <mode> <rounds> <seconds> <go>\n");
        return 2;
    }
    st::StoreConfig cfg = testing_support::stationStore(argv);
    cfg.busyTimeoutMs = 3000;
    const std::string mode = argv[6];
    const int rounds = std::atoi(argv[7]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[8]));
    st::Store store(cfg);
    st::Context ctx(store);
    if (!ctx.table<db::PAVAD>().open()) {
        std::fprintf(stderr, "open: %d %s\n", ctx.errorCode(), qPrintable(ctx.error().fileText));
        return 2;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    const QString go = QString::fromLocal8Bit(argv[9]);
    while (!QFileInfo::exists(go)) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "never told to start\n");
            return 3;
        }
        QThread::msleep(1);
    }
    int again = 0;
    for (int done = 0; done < rounds;) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "out of time after %d rounds\n", done);
            return 3;
        }
        int32_t value = 0;
        Step s;
        if (mode == "issue") {
            value = hr::issueVacationId(ctx);
            s = value ? Done : ctx.errorCode() == st::E_HELD ? Again : Failed;
        } else {
            s = once(ctx, mode == "hold", value);
        }
        if (s == Failed) {
            std::fprintf(stderr, "%s: error %d %s\n", mode.c_str(), ctx.errorCode(), qPrintable(ctx.error().fileText));
            return 4;
        }
        if (s == Again) {
            ++again;
            continue;
        }
        std::printf("%d\n", value);
        ++done;
    }
    std::fprintf(stderr, "%s: %d rounds, %d tried again\n", mode.c_str(), rounds, again);
    return 0;
}
