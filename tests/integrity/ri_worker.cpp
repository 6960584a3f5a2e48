// One station of the two-process integrity test: it renumbers an employee
// (the new number carried to the rows of the old one) or deletes it with
// its rows, through the integrity procedures.  With a file name for <go> it
// keeps the procedure's transaction open after the rows were walked and
// written, in a side write that prints "inside" and waits for that file,
// so that the other station writes meanwhile; with "-" it goes through.
// It prints "ready" before the procedure and "result <r>" after it.
//
// ri_worker <sqlite|pg> <working> <work> <conninfo> <owner> <carry|delete> <tn> <new tn> <go|->
#include "../support/station_store.h"
#include "integrity/integrity.h"
#include "tables/employees.h"

#include <QFileInfo>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 10) {
        std::fprintf(stderr,
                     "usage: ri_worker <sqlite|pg> <working> <work> <conninfo> <owner> <carry|delete> <tn> <new> <go|->\n");
        return 2;
    }
    const st::StoreConfig cfg = testing_support::stationStore(argv);
    const bool carry = std::strcmp(argv[6], "carry") == 0;
    const int tn = std::atoi(argv[7]), newTn = std::atoi(argv[8]);
    const QString go = QString::fromLocal8Bit(argv[9]);
    st::Store store(cfg);
    st::Context ctx(store);
    auto& z = ctx.table<db::ZM01D>();
    if (!z.open()) {
        std::fprintf(stderr, "open: %d %s\n", ctx.errorCode(), qPrintable(ctx.error().fileText));
        return 2;
    }
    // What a browse does before the card: the row read under a watch, then
    // the snapshot of its key.
    z.clear();
    z.rec.TN = int16_t(tn);
    z.watch();
    if (!z.get(db::ZM01D::TN_KEY)) {
        std::fprintf(stderr, "employee %d: %d\n", tn, ctx.errorCode());
        return 2;
    }
    ri::RISNAP(z);
    ri::SideWrites side;
    if (go != QLatin1String("-")) {
        side.write = [&] {
            // The server session of the transaction, so that the other
            // station can see its write wait for this one.
            int64_t pid = 0;
            if (cfg.backend == st::Backend::PostgreSQL) {
                st::Rows r;
                st::ErrorState e;
                if (ctx.connection(st::StoreKind::Shared)->exec("SELECT pg_backend_pid()", {}, &r, e) && r.count())
                    pid = r.at(0, 0).i;
            }
            std::printf("inside %lld\n", static_cast<long long>(pid));
            std::fflush(stdout);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!QFileInfo::exists(go)) {
                if (std::chrono::steady_clock::now() > deadline) {
                    std::fprintf(stderr, "never told to go on\n");
                    return false;
                }
                QThread::msleep(2);
            }
            return true;
        };
    }
    std::printf("ready\n");
    std::fflush(stdout);
    int r;
    if (carry) {
        z.rec.TN = int16_t(newTn);
        r = ri::RIUPDATE(z, 1, side);
    } else {
        r = ri::RIDELETE(z, side);
    }
    std::printf("result %d\n", r);
    std::fflush(stdout);
    return 0;
}
