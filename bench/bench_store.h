// A throwaway data folder for the benchmarks: its store and one window
// context, and the row count asked for by BENCH_ROWS.
#pragma once

#include "storage/context.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

struct BenchStore {
    QTemporaryDir dir;
    std::unique_ptr<st::Store> store;
    std::unique_ptr<st::Context> ctx;

    BenchStore() {
        QDir(dir.path()).mkpath(QStringLiteral("dat"));
        QDir(dir.path()).mkpath(QStringLiteral("prog"));
        st::StoreConfig c;
        c.workingDir = dir.filePath(QStringLiteral("prog"));
        c.workDir = dir.filePath(QStringLiteral("work"));
        c.ownerPassword = QStringLiteral("bench");
        store = std::make_unique<st::Store>(c);
        ctx = std::make_unique<st::Context>(*store);
    }
    static int rows(int fallback) {
        const int n = qEnvironmentVariableIntValue("BENCH_ROWS");
        return n > 0 ? n : fallback;
    }
};
