// Statements sent and time taken by what a user does most, over 30,000
// employees (BENCH_ROWS to change): opening the employee-list window (and
// closing it), opening a card from it and saving it, a page down of 20 rows,
// and 1,000 adds in one transaction.  The page down is timed as the user
// waits for it; the window's event loop runs between two of them, as it
// does between two keys (on the server it asks for the next page then).
// Each case runs beside its limit, alternating round by round (BENCH_REPS
// rounds): what a hand-written sqlite3 or libpq program reads and writes for
// the same result (bench_limit.h): the list's first page read; the card read
// and written back; the next 20 rows, on the server asked for ahead between
// two keys as ours does and taken when the key comes; the 1,000 rows added
// in one transaction.  BENCH_PG (or SUITE_TEST_PG) selects the server;
// without it the embedded store is measured.
#include "bench_employees.h"
#include "bench_limit.h"
#include "bench_windows.h"
#include "forms/browse.h"
#include "forms/browse_view.h"
#include "forms/form.h"
#include "hr/employees/employees.h"
#include "storage/table_sql.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/warnings.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

struct Data : BenchStore {
    int rows = 0;
    Data() {
        rows = BenchStore::rows(30000);
        createAllTables(*ctx);
        addEmployees(*ctx, rows);
        settle();
        auto& p = ctx->table<db::PAVAD>();
        p.open();
    }
};

// Opens the list; the window is left in `open` for the caller to close.
double openList(Data& d, fm::BrowseWindow*& open) {
    const double t0 = benchNow();
    auto ctx = std::make_shared<st::Context>(*d.store);
    open = hr::emp::openZM01D_T(ctx, nullptr);
    return benchNow() - t0;
}

double openAndSaveCard(Data& d, int tn) {
    auto ctx = std::make_shared<st::Context>(*d.store);
    fm::BrowseWindow* w = hr::emp::openZM01D_T(ctx, nullptr);
    ctx.reset();
    w->setSort(3);
    w->view().locateEntry(QString::number(tn));
    double t0 = 0, t1 = 0;
    whenModal<fm::FormWindow>([&](fm::FormWindow* f) {
        f->ok();
        // A card that refuses its OK would wait for a user.
        if (f->isVisible()) {
            QWidget* at = QApplication::focusWidget();
            std::fprintf(stderr, "the card refused its OK at %s\n", at ? qPrintable(at->objectName()) : "?");
            std::exit(1);
        }
    });
    t0 = benchNow();
    w->doChange();
    t1 = benchNow();
    delete w;
    return t1 - t0;
}

constexpr int kAdds = 1000;

// The page down as a hand-written program makes it: the next 20 rows in the
// key's order after the last one shown.  On the server the read is sent
// while the user looks at the page and its answer taken in as it comes, as
// the window's event loop does; the key then takes the rows.
class RawPages {
public:
    RawPages(const BenchStore& b, const std::string& table, const std::string& key) {
        key_ = key;
        sql_ = "SELECT * FROM " + table + " WHERE " + key + ">? ORDER BY " + key + " LIMIT 20";
        if (b.pg()) {
            pg_ = PQconnectdb(b.cfg.conninfo.toUtf8().constData());
            std::string text = sql_;
            text.replace(text.find('?'), 1, "$1::bigint");
            PQclear(PQprepare(pg_, "raw_page", text.c_str(), 1, nullptr));
        } else {
            sqlite3_open(b.dir.filePath(QStringLiteral("dat/duomenys.db")).toUtf8().constData(), &db_);
            for (const char* p : {"PRAGMA cache_size=-16384", "PRAGMA mmap_size=1073741824"})
                sqlite3_exec(db_, p, nullptr, nullptr, nullptr);
            sqlite3_prepare_v3(db_, sql_.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st_, nullptr);
            keyAt_ = -1;
            for (int c = 0; c < sqlite3_column_count(st_); ++c)
                if (key == sqlite3_column_name(st_, c)) keyAt_ = c;
        }
    }
    ~RawPages() {
        if (st_) sqlite3_finalize(st_);
        if (db_) sqlite3_close(db_);
        if (pg_) PQfinish(pg_);
    }
    // Between two keys: the next page asked for, and its answer in.
    void ahead() {
        if (!pg_) return;
        const std::string after = std::to_string(last_);
        const char* v[] = {after.c_str()};
        PQsendQueryPrepared(pg_, "raw_page", 1, v, nullptr, nullptr, 1);
        while (PQisBusy(pg_) && PQconsumeInput(pg_)) {}
    }
    // The key: the page's rows; seconds.
    double page() {
        const double t0 = benchNow();
        int n = 0;
        if (pg_) {
            PGresult* last = nullptr;
            while (PGresult* r = PQgetResult(pg_)) {
                if (last) PQclear(last);
                last = r;
            }
            n = last ? PQntuples(last) : 0;
            const int key = last ? PQfnumber(last, keyName()) : -1;
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < PQnfields(last); ++c) {
                    scratch_.assign(PQgetvalue(last, i, c), size_t(PQgetlength(last, i, c)));
                    if (c == key) last_ = int64_t(bigEndian(PQgetvalue(last, i, c)));
                }
            if (last) PQclear(last);
        } else {
            sqlite3_bind_int64(st_, 1, last_);
            while (sqlite3_step(st_) == SQLITE_ROW) {
                ++n;
                for (int c = 0; c < sqlite3_column_count(st_); ++c)
                    scratch_.assign(static_cast<const char*>(sqlite3_column_blob(st_, c)), size_t(sqlite3_column_bytes(st_, c)));
                last_ = sqlite3_column_int64(st_, keyAt_);
            }
            sqlite3_reset(st_);
        }
        const double s = benchNow() - t0;
        if (n < 20) last_ = 0;  // from the start again, as ours goes to its first page
        return s;
    }

private:
    const char* keyName() const { return key_.c_str(); }
    static uint64_t bigEndian(const char* p) {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v = v << 8 | uint8_t(p[i]);
        return v;
    }
    std::string sql_, key_;
    int keyAt_ = -1;
    int64_t last_ = 0;
    PGconn* pg_ = nullptr;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
    std::string scratch_;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    Defaults answers;
    std::fprintf(stderr, "preparing...\n");
    Data d;
    std::fprintf(stderr, "%d employees on %s\n", d.rows, d.backendName());
    const int reps = BenchStore::reps(7);
    // Each case is printed as it ends.
    struct Out : std::vector<Pairing> {
        const BenchStore& b;
        explicit Out(const BenchStore& s) : b(s) { printHeader(); }
        void push_back(Pairing p) {
            printPairing(b, p);
            std::vector<Pairing>::push_back(std::move(p));
        }
    } out(d);
    auto& staff = d.ctx->table<db::ZM01D>();
    if (!staff.isOpen()) staff.open();
    const std::string tnColumn = st::sql::columnName(db::ZM01D::decl().fieldIndex("TN"), 0, false);

    fm::BrowseWindow* list = nullptr;
    openList(d, list);  // the first opening seeds what the list needs
    delete list;
    limit::Limit firstPage(d);
    firstPage.reads(staff, "ORDER BY " + tnColumn + " LIMIT 15");
    out.push_back(limit::beside("open the employee list", reps, firstPage, [&] { return openList(d, list); },
                                {.then = [&] { delete list; }}));  // closed outside what is measured
    {
        openList(d, list);
        Recording rec;
        const double t0 = benchNow();
        delete list;
        const double s = benchNow() - t0;
        rec.stop();
        std::printf("closing the employee list: %.3f ms, %llu statements\n", s * 1000,
                    static_cast<unsigned long long>(rec.trips()));
    }

    int tn = 100;
    limit::Limit card(d);
    card.reads(staff, [&] { return "WHERE " + tnColumn + "=" + std::to_string(tn); });
    card.writes(staff);
    out.push_back(limit::beside("open and save a card", reps, card, [&] { return openAndSaveCard(d, tn += 37); }));

    {
        auto ctx = std::make_shared<st::Context>(*d.store);
        auto uses = hr::emp::useListTables(*ctx);
        fm::BrowseDecl decl = hr::emp::employeeListDecl(*ctx);
        decl.view.lines = 20;
        fm::PagedView v(*ctx, *ctx->table(db::ZM01D::decl()), decl.view);
        v.selectSort(1);
        // What a first page down does once, on the server, is left out.
        QCoreApplication::processEvents();
        v.pageDown();
        QCoreApplication::processEvents();
        RawPages raw(d, st::quoteIdent(staff.state().loc.table), tnColumn);
        raw.ahead();
        out.push_back(alternate(
            "page down, 20 rows", reps * 3,
            [&] {
                // Between two keys the window's event loop runs: it sends what
                // the list asks for ahead and takes in the answers as they come.
                QCoreApplication::processEvents();
                const double t0 = benchNow();
                v.pageDown();
                if (!v.full()) v.first();
                const double s = benchNow() - t0;
                QCoreApplication::processEvents();
                return s;
            },
            [&](const std::vector<st::SentStatement>&) {
                const double s = raw.page();
                raw.ahead();
                return s;
            },
            false));
        raw.page();
    }

    int next = 0;
    auto& p = d.ctx->table<db::PAVAD>();
    limit::Limit added(d);
    added.writes(p);
    out.push_back(limit::beside("1,000 adds in a transaction", reps, added, [&] {
        const double t0 = benchNow();
        d.ctx->begin(30, {&p});
        for (int i = 0; i < kAdds; ++i, ++next) {
            p.clear();
            p.rec.ZNR = uint8_t(150 + next / 30000);  // KOD within its 16 bits
            p.rec.KOD = int16_t(next % 30000);
            p.rec.PAV = QStringLiteral("Naujas %1").arg(next);
            p.add();
        }
        d.ctx->commit();
        return benchNow() - t0;
    }));
    if (int f = firstPage.failures() + card.failures() + added.failures()) std::printf("the limits' failed statements: %d\n", f);
    return 0;
}
