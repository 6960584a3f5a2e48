// The group vacation orders: deleting an order of 500 lines (500 vacation
// records, 5,000 day rows) in one transaction, and the check of the vacation
// records over 100,000 records (2,000 employees, BENCH_ROWS to change).
// Each is put beside its limit (bench_limit.h): the tables it reads read
// once, the rows it deletes deleted in one transaction; medians of
// alternating rounds.  BENCH_PG (or SUITE_TEST_PG) selects the server;
// without it the embedded store is measured.
#include "bench_employees.h"
#include "bench_limit.h"
#include "hr/vacations/group_orders.h"
#include "hr/vacations/order_check.h"
#include "storage/add_group.h"
#include "storage/table_sql.h"
#include "tables/absence.h"
#include "ui/checkopen.h"

#include <cstdio>

namespace {

int32_t D(int y, int m, int d) { return st::dayNumber(y, m, d); }

constexpr int kLines = 500;
constexpr int kDays = 10;
constexpr int32_t kOrderId = 1;
constexpr int32_t kFirstRecordId = 5000000;

// Every employee's earlier vacations: `perEmployee` records a card, some
// of them with dates that contradict each other.
void addVacations(st::Context& ctx, int employees, int perEmployee) {
    auto& a = ctx.table<db::ATOST>();
    int32_t id = 1;
    for (int tn = 1; tn <= employees;) {
        ctx.begin(30, {&a});
        st::AddGroup group;
        for (int n = 0; n < 200 && tn <= employees; ++n, ++tn)
            for (int v = 0; v < perEmployee; ++v) {
                a.clear();
                a.rec.TN = int16_t(tn);
                a.rec.APR = D(1990, 1, 1) + v * 200;
                a.rec.APB = a.rec.APR + (v % 97 == 0 ? -3 : 13);
                a.rec.LT0 = D(1990, 1, 1) + v * 365;
                a.rec.LT = a.rec.LT0 + 364;
                a.rec.AD = a.rec.APR - 10;
                a.rec.AN = QString::number(v);
                a.rec.ID = id++;
                group.add(a);
            }
        group.send();
        ctx.commit();
    }
}

// The order: its header, a line a employee from 1 to kLines, each line's
// record and its working days.
void addOrder(st::Context& ctx) {
    auto& h = ctx.table<db::ATOISA>();
    auto& b = ctx.table<db::ATOISB>();
    auto& a = ctx.table<db::ATOST>();
    auto& d = ctx.table<db::ATOSTD>();
    ctx.begin(30, {&h, &b, &a, &d});
    h.clear();
    h.rec.ID = kOrderId;
    h.rec.AN = QStringLiteral("500");
    h.rec.AD = D(2026, 1, 2);
    h.rec.APR = D(2026, 1, 5);
    h.rec.APB = D(2026, 1, 16);
    h.add();
    st::AddGroup group;
    for (int i = 0; i < kLines; ++i) {
        b.clear();
        b.rec.ID = kOrderId;
        b.rec.TN = int16_t(i + 1);
        b.rec.APR = h.rec.APR;
        b.rec.APB = h.rec.APB;
        b.rec.PAG = kDays;
        b.rec.ATO_ID = kFirstRecordId + i;
        group.add(b);
        const db::ATOISB_Rec line = b.rec;
        a.clear();
        a.rec = hr::vac::lineRecord(h.rec, line, line.ATO_ID);
        group.add(a);
        for (int day = 0, n = 0; n < kDays; ++day) {
            const int32_t date = h.rec.APR + day;
            if (st::dateOfDay(date).dayOfWeek() >= 6) continue;
            d.clear();
            d.rec.ID = line.ATO_ID;
            d.rec.DAT = date;
            d.rec.POZ = 1;
            group.add(d);
            ++n;
        }
    }
    group.send();
    ctx.commit();
}

std::string column(const st::TableDecl& d, const char* field) { return st::sql::columnName(d.fieldIndex(field), 0, false); }

}  // namespace

int main() {
    BenchStore s;
    const int employees = BenchStore::rows(2000);
    const int reps = BenchStore::reps(5);
    st::Context& ctx = *s.ctx;
    std::fprintf(stderr, "preparing %d employees with 50 vacations each on %s...\n", employees, s.backendName());
    createAllTables(ctx);
    addEmployees(ctx, employees);
    auto& h = ctx.table<db::ATOISA>();
    auto& b = ctx.table<db::ATOISB>();
    auto& a = ctx.table<db::ATOST>();
    auto& d = ctx.table<db::ATOSTD>();
    auto& z = ctx.table<db::ZM01D>();
    // Held open for the whole run, as the windows hold them.
    for (st::Table* t : std::initializer_list<st::Table*>{&h, &b, &a, &d, &z, &ctx.table<db::TAISEIL>()}) ui::useTable(*t, 1);
    addVacations(ctx, employees, 50);
    s.settle();
    printHeader();

    // The delete: the order's lines, the records of its employees' range,
    // the day rows of its records' range read once; the order's rows deleted.
    {
        limit::Limit l(s);
        l.reads(b, "WHERE " + column(db::ATOISB::decl(), "ID") + "=" + std::to_string(kOrderId));
        l.reads(a, "WHERE " + column(db::ATOST::decl(), "TN") + " BETWEEN 1 AND " + std::to_string(kLines));
        l.reads(d, "WHERE " + column(db::ATOSTD::decl(), "ID") + " BETWEEN " + std::to_string(kFirstRecordId) + " AND " +
                       std::to_string(kFirstRecordId + kLines - 1));
        for (st::Table* t : std::initializer_list<st::Table*>{&h, &b, &a, &d}) l.writes(*t);
        bool done = true;
        const Pairing p =
            limit::beside("order of 500 lines deleted", reps, l,
                          [&] {
                              const double t0 = benchNow();
                              if (!hr::vac::deleteOrder(ctx, kOrderId)) {
                                  done = false;
                                  std::fprintf(stderr, "delete: %d %s\n", ctx.errorCode(), ctx.errorText().toUtf8().constData());
                              }
                              return benchNow() - t0;
                          },
                          {.prepare = [&] {
                              addOrder(ctx);
                              s.settle();
                          }});
        printPairing(s, p);
        std::printf("    %s%s\n", l.difference().c_str(), done ? "" : "   (ours failed)");
    }

    // The check over every record: the cards and the records read once.
    {
        limit::Limit l(s);
        l.reads(z);
        l.reads(a);
        size_t listed = 0;
        const Pairing p = limit::beside("check of " + std::to_string(a.records()) + " records", reps, l, [&] {
            const double t0 = benchNow();
            listed = hr::vac::checkOrderDates(ctx).rows.size();
            return benchNow() - t0;
        });
        printPairing(s, p);
        std::printf("    %zu records listed\n", listed);
    }
    return 0;
}
