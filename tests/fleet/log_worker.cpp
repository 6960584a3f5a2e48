// One program of the two-process error-log test: it logs a given number of
// failed writes, each entry naming this program and its count.
//
// fleet_log_worker <sqlite|pg> <working folder> <work folder> <conninfo> <owner password> <tag> <entries>
#include "../support/station_store.h"
#include "dialogs/mem.h"
#include "fleet/core/error_log.h"
#include "storage/context.h"
#include "tables/suite.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 8) {
        std::fprintf(stderr, "usage: fleet_log_worker <sqlite|pg> <working> <work> <conninfo> <owner> <tag> <entries>\n");
        return 1;
    }
    st::StoreConfig cfg = testing_support::stationStore(argv);
    const QString tag = QString::fromLocal8Bit(argv[6]);
    const int entries = std::atoi(argv[7]);
    app::mem().COMPUTERUSERNAME = QStringLiteral("vartotojas");
    app::mem().COMPUTERNAME = QStringLiteral("PC");
    st::Store store(cfg);
    st::Context ctx(store);
    for (int i = 0; i < entries; ++i) {
        ctx.error().code = st::E_LOCKED;
        ctx.error().text = QStringLiteral("užimta");
        const QString place = tag + QString::number(i);
        // The record image repeats the place, so that each entry can be checked whole.
        fleet::KLAIDAIRASANT_LOG(ctx, place, place, QStringLiteral("kur_k"), 1);
        if (ctx.errorCode() != st::E_LOCKED) {
            std::fprintf(stderr, "the caller's error was lost\n");
            return 2;
        }
    }
    return 0;
}
