// One station of the two-process take-back tests: it reads its copies of
// the drivers' months 1..<months> (the month's row and its line 1), says
// "ready", and once the file <go> exists takes them back in turn, as the
// waybill windows do: mode "line" line 1 of each month, mode "month" the
// whole month.  It prints "<month> ok" or "<month> refused|<message>", one
// a line.  Modes "back@<k>" and "post@<k>" take back (post) every month in
// one run, its writes in slices of 8 rows, and kill the station the hard
// way right after slice k is sent; a run that ends before it prints "0 ok"
// (or "0 refused|<message>").
//
// fleet_takeback_worker <sqlite|pg> <working> <work> <conninfo> <owner> <mode> <months> <go>
#include "../support/station_store.h"
#include "dialogs/mem.h"
#include "fleet/postings/postings.h"
#include "storage/context.h"
#include "tables/fleet.h"

#include <QFileInfo>
#include <QThread>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 9) {
        std::fprintf(stderr,
                     "usage: fleet_takeback_worker <sqlite|pg> <working> <work> <conninfo> <owner> <mode> <months> <go>\n");
        return 2;
    }
    st::StoreConfig cfg = testing_support::stationStore(argv);
    const bool wholeMonth = std::strcmp(argv[6], "month") == 0;
    const std::string mode = argv[6];
    const size_t at = mode.find('@');
    const std::string oneRun = at == std::string::npos ? std::string() : mode.substr(0, at);
    const int months = std::atoi(argv[7]);
    app::mem().GLO_PERDAT = st::dayNumber(2024, 3, 31);
    st::Store store(cfg);
    st::Context ctx(store);
    auto& a = ctx.table<db::F44A>();
    auto& b = ctx.table<db::F44B>();
    if (!a.open() || !b.open()) {
        std::fprintf(stderr, "open: %d %s\n", ctx.errorCode(), qPrintable(ctx.error().text));
        return 2;
    }
    std::vector<std::pair<db::F44A_Rec, db::F44B_Rec>> copies;
    for (int tn = 1; tn <= months; ++tn) {
        a.clear();
        a.rec.MT = 2024;
        a.rec.M = 3;
        a.rec.PVT = QStringLiteral("Vairuotojas %1").arg(tn);
        a.rec.ST = 2;
        b.clear();
        b.rec.MT = 2024;
        b.rec.M = 3;
        b.rec.TN = int16_t(tn);
        b.rec.ST = 2;
        b.rec.INV = 100 + tn;
        b.rec.D = 4;
        b.rec.NR = 1;
        if (!a.get(db::F44A::PVT_KEY) || !b.get(db::F44B::INV_KEY)) {
            std::fprintf(stderr, "month %d: %d %s\n", tn, ctx.errorCode(), qPrintable(ctx.error().text));
            return 2;
        }
        copies.emplace_back(a.rec, b.rec);
    }
    std::printf("ready\n");
    std::fflush(stdout);
    const QString go = QString::fromLocal8Bit(argv[8]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!QFileInfo::exists(go)) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "never told to start\n");
            return 3;
        }
        QThread::msleep(1);
    }
    if (!oneRun.empty()) {
        const size_t killAt = size_t(std::atoi(mode.c_str() + at + 1));
        fleet::detail::setSliceRows(8);
        fleet::detail::setAfterSlice([killAt](size_t slice) {
            if (slice == killAt) std::raise(SIGKILL);
        });
        std::vector<db::F44A_Rec> all;
        for (const auto& c : copies) all.push_back(c.first);
        bool ok = false;
        QString message;
        if (oneRun == "back") {
            const fleet::TakeBack r = fleet::takeBackMonths(ctx, all, 300, 30);
            ok = r.ok;
            message = r.message;
        } else {
            // Every line of the months, as stored, posted.
            std::vector<std::pair<db::F44A_Rec, db::F44B_Rec>> lines;
            for (const db::F44A_Rec& m : all) {
                b.clear();
                b.rec.MT = m.MT, b.rec.M = m.M, b.rec.TN = m.TN, b.rec.ST = m.ST;
                b.setFrom(db::F44B::INV_KEY);
                while (b.next() && b.rec.TN == m.TN) lines.emplace_back(m, b.rec);
            }
            ctx.error().clear();
            fleet::PostingRun run(ctx, fleet::Direction::Post, 300, 1, 30);
            run.covers(all);
            ok = run.begin();
            for (const auto& [m, l] : lines) ok = ok && fleet::NURASYMO_ANTR(run, m, l) && fleet::KURO_NURASYMAS(run, m, l);
            ok = run.finish() && ok;
            message = run.failure();
        }
        std::printf("0 %s\n", ok ? "ok" : ("refused|" + message.toStdString()).c_str());
        return 0;
    }
    for (int i = 0; i < months; ++i) {
        const auto& [month, line] = copies[size_t(i)];
        const fleet::TakeBack r = wholeMonth ? fleet::takeBackMonth(ctx, month, 300) : fleet::takeBackLine(ctx, month, line, 300);
        const std::string said = r.ok ? std::string("ok") : "refused|" + r.message.toStdString();
        std::printf("%d %s\n", i + 1, said.c_str());
        std::fflush(stdout);
    }
    return 0;
}
