// One station of the two-station series test: it issues numbers a given
// number of times, as a document window does, and prints each number it
// was given, one a line, or "none" when it was given none.  "typed" issues
// from the series as a window does when its series is typed (BLNK_PPL),
// "first" the first free blank of the type in any series, as a new
// document takes (BLNK_PPL2).  A hold that ran out (the number being
// changed elsewhere) is asked again and counted.
//
// It says "ready" once its tables are open and starts when the file <go>
// exists, so that the two stations issue at the same time.
//
// series_worker <sqlite|pg> <working folder> <work folder> <conninfo> <owner password> <typed|first> <type> <series>
//               <rounds> <seconds> <go>
#include "series/series.h"
#include "tables/suite.h"

#include <QFileInfo>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 12) {
        std::fprintf(stderr,
                     "usage: series_worker <sqlite|pg> <working> <work> <conninfo> <owner> <typed|first> <type> <series> "
                     "<rounds> <seconds> <go>\n");
        return 2;
    }
    st::StoreConfig cfg;
    cfg.backend = std::strcmp(argv[1], "pg") == 0 ? st::Backend::PostgreSQL : st::Backend::SQLite;
    cfg.workingDir = QString::fromLocal8Bit(argv[2]);
    cfg.workDir = QString::fromLocal8Bit(argv[3]);
    cfg.conninfo = QString::fromLocal8Bit(argv[4]);
    cfg.ownerPassword = QString::fromLocal8Bit(argv[5]);
    cfg.busyTimeoutMs = 3000;
    const bool typed = std::strcmp(argv[6], "typed") == 0;
    const auto type = int16_t(std::atoi(argv[7]));
    const QString series = QString::fromLocal8Bit(argv[8]);
    const int rounds = std::atoi(argv[9]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[10]));
    st::Store store(cfg);
    st::Context ctx(store);
    if (!ctx.table<db::PAVAD>().open() || !ctx.table<db::BLNK>().open()) {
        std::fprintf(stderr, "open: %d %s\n", ctx.errorCode(), qPrintable(ctx.error().fileText));
        return 2;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    const QString go = QString::fromLocal8Bit(argv[11]);
    while (!QFileInfo::exists(go)) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "never told to start\n");
            return 3;
        }
        QThread::msleep(1);
    }
    const int32_t date = st::dayNumber(2024, 3, 1);
    int busy = 0;
    for (int done = 0; done < rounds;) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "out of time after %d rounds\n", done);
            return 3;
        }
        ctx.error().clear();
        if (typed ? series::BLNK_PPL(ctx, type, series, date, 0) : series::BLNK_PPL2(ctx, type, date, 0)) {
            std::printf("%d\n", int(ctx.table<db::BLNK>().rec.NR));
        } else if (ctx.errorCode() == st::E_HELD) {
            ++busy;
            continue;
        } else {
            std::printf("none\n");
        }
        ++done;
    }
    std::fprintf(stderr, "%d rounds, %d busy\n", rounds, busy);
    return 0;
}
