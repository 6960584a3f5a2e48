// Many stations on one data store: N processes, started together on a
// barrier, each in a closed loop of what clerks do all day for a fixed
// time, through the same procedures the windows call: employee-card edits
// (the list's watch path through the form engine, and the hold path), a
// tenth of them on three busy employees; vacation entries through the form
// engine (a new record with its day rows); timesheet cells through the cell
// editor's write; waybill-line edits; waybill numbers taken from the blank
// register.  Every edit adds one to a counter of its record, so that a lost
// update shows as a stored counter below the saves reported done.
//
// Per N it prints operations per second in all and per station, save
// latency (median, p99, max) of the card saves and of all saves, lost
// updates, duplicate vacation ids and waybill numbers, refusals (a save
// that failed: a lock that ran out, a number not given) beside the saves
// that met a change or a hold of another station (its warning shown, saved
// again 20 ms later, as the clerk would: no refusal), and for each of
// those whether another station truly changed or held that record (or
// took the counter or blank) meanwhile: a refusal or a warning with no such
// change beside it is false.  Then statements per save, the load average
// before and after, how busy the machine was, how many server sessions
// waited for a lock, and whether the round meets the goals against one
// station: card save p99 at most twice, per-station throughput at least
// half, no save over 1 s.
//
//   stations_bench [seconds] [N ...]       default 10 s; N = 1 10 30 60 on
//                                          the server, 1 10 embedded
// BENCH_PG (or SUITE_TEST_PG) names a PostgreSQL server: the store lives
// there, in a schema of its own; BENCH_SQLITE=1 runs the embedded store as
// well (or alone, without a server).  The server needs max_connections
// above 3 N + 10.  BENCH_THINK_MS pauses each station after every
// operation; BENCH_MIX sets the mix.
#include "../tests/support/station_store.h"
#include "bench_store.h"
#include "fleet/core/integrity_rules.h"
#include "forms/form_core.h"
#include "hr/calendar/atost.h"
#include "hr/schedules/codes.h"
#include "hr/timesheets/monthly.h"
#include "hr/timesheets/monthly_edit.h"
#include "integrity/integrity.h"
#include "series/series.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/fleet.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kEmployees = 300;  // and as many timesheets and waybill lines
constexpr int kHot = 3;          // employees 1..3 get a tenth of the card edits
constexpr int kBlanks = 40000;
constexpr int kYear = 2024, kMonth = 3;
const QString kSeries = QStringLiteral("AA");

enum Op { CardWatch, CardHold, Vacation, Cell, Line, Number, kOps };
const char* const kOpNames[kOps] = {"card (watch)",   "card (hold)",  "vacation",
                                    "timesheet cell", "waybill line", "waybill number"};
// Of every 100 operations; BENCH_MIX gives others ("30,15,15,20,15,5").
int kWeights[kOps] = {30, 15, 15, 20, 15, 5};

void readMix() {
    const QStringList w = qEnvironmentVariable("BENCH_MIX").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (w.size() != kOps) return;
    int sum = 0;
    for (int op = 0; op < kOps; ++op) sum += kWeights[op] = std::max(0, w[op].toInt());
    if (sum != 100) std::fprintf(stderr, "BENCH_MIX does not add up to 100\n"), std::exit(2);
}

// Answers every warning with its default button, without a word: a
// station counts what it met.
struct QuietSeam final : ui::MessageSeam {
    int ask(const ui::MessageRequest& m) override {
        shown.push_back(m.caption);
        return m.defaultButton;
    }
    [[noreturn]] void endProgram(int code) override { std::exit(code); }
    std::vector<QString> shown;
};

QString loadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

// The machine's processor time so far: busy and all, in ticks.
std::pair<int64_t, int64_t> cpuTicks() {
    QFile f(QStringLiteral("/proc/stat"));
    if (!f.open(QIODevice::ReadOnly)) return {0, 0};
    const QList<QByteArray> w = f.readLine().simplified().split(' ');
    int64_t all = 0, idle = 0;
    for (int i = 1; i < w.size(); ++i) {
        all += w[i].toLongLong();
        if (i == 4 || i == 5) idle += w[i].toLongLong();
    }
    return {all - idle, all};
}

// While a round runs on the server: how many of its sessions are at work
// and how many of them wait for a lock, and of those how many for a hold
// (a counter, a blank, a card held), sampled every 20 ms.
class LockSampler {
public:
    explicit LockSampler(const QString& conninfo) {
        if (conninfo.isEmpty()) return;
        c_ = PQconnectdb(conninfo.toUtf8().constData());
        if (PQstatus(c_) != CONNECTION_OK) return;
        t_ = std::thread([this] {
            while (!stop_) {
                PGresult* r = PQexec(c_,
                                     "SELECT count(*) FILTER (WHERE state = 'active'), "
                                     "count(*) FILTER (WHERE wait_event_type = 'Lock'), "
                                     "count(*) FILTER (WHERE wait_event = 'advisory') FROM pg_stat_activity "
                                     "WHERE backend_type = 'client backend' AND pid <> pg_backend_pid()");
                if (PQresultStatus(r) == PGRES_TUPLES_OK) {
                    const int active = std::atoi(PQgetvalue(r, 0, 0)), waiting = std::atoi(PQgetvalue(r, 0, 1));
                    ++samples;
                    activeSum += active;
                    waitingSum += waiting;
                    holdSum += std::atoi(PQgetvalue(r, 0, 2));
                    waitingMax = std::max(waitingMax, waiting);
                }
                PQclear(r);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~LockSampler() {
        stop_ = true;
        if (t_.joinable()) t_.join();
        if (c_) PQfinish(c_);
    }
    void stop() {
        stop_ = true;
        if (t_.joinable()) t_.join();
    }
    int samples = 0, waitingMax = 0;
    int64_t activeSum = 0, waitingSum = 0, holdSum = 0;

private:
    PGconn* c_ = nullptr;
    std::thread t_;
    std::atomic<bool> stop_{false};
};

int64_t nowNs() { return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count(); }

// What a save met, and the record it was of: the card's staff number, the
// timesheet's, the line's place; one for all vacations (their ids come
// from one counter) and one for all numbers (one series).
enum class Met : char { Done = 'd', Change = 'c', Hold = 'h', Refused = 'r' };
int recordClass(int op) {
    switch (op) {
        case CardWatch:
        case CardHold: return 0;
        default: return op - 1;
    }
}

// h.mm hours of a count of minutes, and back: the timesheet cell's counter.
st::Decimal hoursOf(int minutes) { return st::Decimal((minutes / 60) * 100 + minutes % 60, 2); }
int minutesOf(st::Decimal h) {
    const int64_t u = h.rescaled(2).units();
    return int(u / 100) * 60 + int(u % 100);
}

// ---------------------------------------------------------------- one station

struct Station {
    st::Context& ctx;
    QuietSeam& seam;
    std::mt19937 rnd;
    // What it reports: latency and statements of every save, counts per
    // record of the edits done, the vacation ids and numbers it was given.
    struct Save {
        int op;
        int64_t us;
        uint64_t statements;
    };
    std::vector<Save> saves;
    // Every save's end, with the record, when the record was read, and
    // when the save started and ended (the machine's one steady clock, the
    // same in every process); and the spans of the holds taken.
    struct Event {
        int op, rec;
        int64_t readNs, startNs, endNs;
        Met met;
        QString what;  // what was met: the error and the last warning shown
    };
    std::vector<Event> events;
    struct Span {
        int rec;
        int64_t from, to;
    };
    std::vector<Span> holds;
    // The save under way: its record and when it was read.
    int rec = 0;
    int64_t readNs = 0, startNs = 0, endNs = 0;
    void read(int record) {
        rec = record;
        readNs = nowNs();
    }
    void note(int op, Met met) {
        QString what;
        if (met != Met::Done)
            what = QStringLiteral("%1 \"%2\" %3")
                       .arg(ctx.errorCode())
                       .arg(seam.shown.empty() ? QString() : seam.shown.back(), ctx.error().fileText.left(80))
                       .simplified();
        events.push_back({op, rec, readNs, startNs, endNs, met, what});
    }
    // An edit reported done.
    void saved(int op, int record) {
        ++done[{op, record}];
        note(op, Met::Done);
    }
    // An operation starts on the record: nothing saved of it yet.
    void begin(int record) {
        read(record);
        startNs = endNs = 0;
    }
    std::map<std::pair<int, int>, int> done;  // (op, record) -> edits reported done
    std::vector<int32_t> vacationIds;
    std::vector<int32_t> numbers;
    int refused[kOps] = {};
    int changedElsewhere[kOps] = {};
    int metHold[kOps] = {};

    // A save that met another station's change: the clerk reads the
    // warning, then saves again.
    void metChange(int op) {
        ++changedElsewhere[op];
        note(op, Met::Change);
        QThread::msleep(20);
    }

    // A refusal and what it met: the error and the last warning shown.
    std::vector<QString> why;
    void refuse(int op) {
        ++refused[op];
        if (!startNs) startNs = endNs = nowNs();
        // Given up after what the last try met: it is beside what that was.
        if (!events.empty() && events.back().op == op && events.back().rec == rec && events.back().met != Met::Done)
            readNs = std::min(readNs, events.back().readNs);
        note(op, Met::Refused);
        why.push_back(QStringLiteral("%1: %2 %3 \"%4\"")
                          .arg(QString::fromLatin1(kOpNames[op]))
                          .arg(ctx.errorCode())
                          .arg(ctx.error().fileText.left(80), seam.shown.empty() ? QString() : seam.shown.back()));
    }

    int employee() {
        if (std::uniform_int_distribution<int>(0, 9)(rnd) == 0) return 1 + int(rnd() % kHot);
        return 1 + int(rnd() % kEmployees);
    }

    template <typename F>
    bool timed(int op, F&& save) {
        const uint64_t sent = st::Connection::totalSent();
        startNs = nowNs();
        const bool ok = save();
        endNs = nowNs();
        saves.push_back({op, (endNs - startNs) / 1000, st::Connection::totalSent() - sent});
        return ok;
    }

    // The card's own rows written with it, as the card writes its military
    // service row: read by the staff number, rewritten.
    ri::SideWrites cardSide(int tn) {
        auto& a = ctx.table<db::ARMIJA>();
        return ri::SideWrites{{&a},
                              [this, &a, tn] {
                                  a.clear();
                                  a.rec.TN = int16_t(tn);
                                  if (!a.get(db::ARMIJA::TN_KEY)) return false;
                                  a.rec.RIK = QString::number(tn % 10);
                                  return a.put();
                              },
                              true};
    }

    // The list's record read again under a watch, then the form: the
    // counter up by one; a change of another station in between is shown
    // (warning 38) and the clerk saves again over what it stored.
    void cardWatch() {
        const int tn = employee();
        auto& z = ctx.table<db::ZM01D>();
        begin(tn);
        z.clear();
        z.rec.TN = int16_t(tn);
        z.watch();
        if (!z.get(db::ZM01D::TN_KEY)) return void(refuse(CardWatch));
        fm::FormDecl d;
        d.table = &db::ZM01D::decl();
        d.tableName = QStringLiteral("ZM01D");
        d.side = [this, tn](st::Table&) { return cardSide(tn); };
        fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
        fm::FormCore f(ctx, z, d);
        if (!f.prepare()) return void(refuse(CardWatch));
        // The clerk's value: one above what the form shows.  A save refused
        // for another station's hold leaves it in the form, and OK is
        // pressed again; one that met a change shows the stored record,
        // and the clerk adds one to that.
        int32_t want = z.rec.SOC_NR + 1;
        for (int attempt = 0; attempt < 200; ++attempt) {
            z.rec.SOC_NR = want;
            const int64_t version = z.state().curVer;
            fm::FormCore::Outcome o;
            timed(CardWatch, [&] {
                o = f.complete();
                return true;
            });
            if (o == fm::FormCore::Outcome::Close && f.response() == fm::RS_COMPLETED) {
                saved(CardWatch, tn);
                return;
            }
            if (o != fm::FormCore::Outcome::StayFirst) break;
            if (z.state().curVer == version) {
                // The clerk reads the warning before pressing OK again.
                ++metHold[CardWatch];
                note(CardWatch, Met::Hold);
                QThread::msleep(20);
            } else {
                metChange(CardWatch);
                want = z.rec.SOC_NR + 1;
                f.takeCopy();
                readNs = startNs;  // the stored record, read again during the save
            }
        }
        refuse(CardWatch);
    }

    // A process's edit: the record held, read, written, let go.  A write of
    // another station that came before the hold and stored after its read
    // makes the write fail with 89: read again under the hold, and again.
    void cardHold() {
        const int tn = employee();
        auto& z = ctx.table<db::ZM01D>();
        begin(tn);
        for (int attempt = 0; attempt < 20; ++attempt) {
            z.clear();
            z.rec.TN = int16_t(tn);
            z.hold(2);
            read(tn);  // before the read: what it sees was stored by then
            const int64_t from = readNs;
            if (!z.get(db::ZM01D::TN_KEY)) {
                z.release();
                break;
            }
            ri::RISNAP(z);
            z.rec.SOC_NR = z.rec.SOC_NR + 1;
            int r = 1;
            timed(CardHold, [&] { return (r = ri::RIUPDATE(z, 0, cardSide(tn))) == 0; });
            z.release();
            holds.push_back({tn, from, nowNs()});
            if (r == 0) {
                saved(CardHold, tn);
                return;
            }
            if (r != 2) break;
            metChange(CardHold);
        }
        refuse(CardHold);
    }

    // A new vacation through the form engine: its id issued as the form
    // opens, the record added with its day rows in one transaction.
    void vacation() {
        const int tn = employee();
        auto& a = ctx.table<db::ATOST>();
        auto& days = ctx.table<db::ATOSTD>();
        fm::FormDecl d;
        d.table = &db::ATOST::decl();
        d.tableName = QStringLiteral("ATOST");
        d.prime = [this](st::Table& t) {
            auto& r = static_cast<st::Tbl<db::ATOST>&>(t).rec;
            r.TIPAS = 1;
            r.ID = hr::issueVacationId(ctx);
        };
        const int32_t from = st::dayNumber(QDate(kYear, kMonth, 1)) + int(rnd() % 20);
        d.side = [&](st::Table&) {
            return ri::SideWrites{{&days},
                                  [&, from] {
                                      for (int i = 0; i < 3; ++i) {
                                          days.clear();
                                          days.rec.ID = a.rec.ID;
                                          days.rec.DAT = from + i;
                                          days.rec.POZ = 1;
                                          if (!days.add()) return false;
                                      }
                                      return true;
                                  },
                                  true};
        };
        a.clear();
        begin(0);
        fm::GLOBALREQUEST(ctx) = fm::R_INSERT;
        fm::FormCore f(ctx, a, d);
        if (!f.prepare() || a.rec.ID == 0) return void(refuse(Vacation));
        a.rec.TN = int16_t(tn);
        a.rec.APR = from;
        a.rec.APB = from + 2;
        a.rec.PAG = 3;
        fm::FormCore::Outcome o;
        timed(Vacation, [&] {
            o = f.complete();
            return true;
        });
        if (o == fm::FormCore::Outcome::Close && f.response() == fm::RS_COMPLETED) {
            vacationIds.push_back(a.rec.ID);
            note(Vacation, Met::Done);
        } else {
            refuse(Vacation);
        }
    }

    // The cell editor on day 1 of the employee's timesheet: its first
    // event's hours one minute up.
    void cell() {
        const int tn = 1 + int(rnd() % kEmployees);
        auto& t = ctx.table<db::DTABEL>();
        begin(tn);
        for (int attempt = 0; attempt < 20; ++attempt) {
            read(tn);
            t.clear();
            t.rec.TN = int16_t(tn);
            t.rec.METAI = kYear;
            t.rec.MENUO = kMonth;
            t.rec.ETAT_NR = 1;
            t.rec.ETATAS = st::Decimal(1);
            if (!t.get(db::DTABEL::TN_UNI_KEY) || !hr::rereadSheet(ctx)) return void(refuse(Cell));
            const auto& s = ctx.table<db::DTALIAS>().rec;
            hr::CellEvent e;
            e.day = 1;
            e.event = 1;
            e.mode = hr::CELL_CHANGE;
            e.code = s.ROD[0][0];
            e.hours = hoursOf(minutesOf(s.VAL[0][0].value()) + 1);
            hr::CellWrite w = hr::CellWrite::Failed;
            timed(Cell, [&] { return (w = hr::writeCellEvent(ctx, e)) == hr::CellWrite::Written; });
            if (w == hr::CellWrite::Written) {
                saved(Cell, tn);
                return;
            }
            if (w != hr::CellWrite::Changed) break;
            metChange(Cell);
        }
        refuse(Cell);
    }

    // A waybill line read again under a watch and saved with its run one
    // kilometre up.
    void line(const std::vector<int64_t>& lines) {
        const size_t i = rnd() % lines.size();
        auto& b = ctx.table<db::F44B>();
        begin(int(i));
        for (int attempt = 0; attempt < 20; ++attempt) {
            read(int(i));
            b.watch();
            if (!b.getPosition(lines[i])) return void(refuse(Line));
            b.rec.AR = b.rec.AR + 1;
            int r = 1;
            timed(Line, [&] { return (r = ri::RIUPDATE(b, 1)) == 0; });
            if (r == 0) {
                saved(Line, int(i));
                return;
            }
            if (r != 2) break;
            metChange(Line);
        }
        refuse(Line);
    }

    // The next free number of the series, as a typed series takes it; a
    // blank another station took first is tried again, as the clerk would.
    void number() {
        begin(0);
        for (int attempt = 0; attempt < 20; ++attempt) {
            read(0);
            bool issued = false;
            timed(Number, [&] {
                return issued = series::BLNK_PPL(ctx, series::Waybills, kSeries, st::dayNumber(QDate(kYear, kMonth, 1)), 44);
            });
            if (issued) {
                numbers.push_back(ctx.table<db::BLNK>().rec.NR);
                note(Number, Met::Done);
                return;
            }
            metChange(Number);
        }
        refuse(Number);
    }
};

int station(int argc, char** argv) {
    // --station <pg|sqlite> <working> <work> <conninfo> <owner> <seconds> <go> <seed>
    if (argc != 10) return 2;
    const st::StoreConfig cfg = testing_support::stationStore(argv + 1);
    const int seconds = std::atoi(argv[7]);
    const QString go = QString::fromLocal8Bit(argv[8]);
    fleet::registerIntegrityProcedures();
    QuietSeam seam;
    ui::setMessageSeam(&seam);
    st::Store store(cfg);
    st::Context ctx(store);
    // Open for the station's life, as its windows keep them.
    std::vector<std::unique_ptr<ui::TableUse>> uses;
    for (const st::TableDecl* d :
         {&db::ZM01D::decl(), &db::ARMIJA::decl(), &db::ATOST::decl(), &db::ATOSTD::decl(), &db::DTABEL::decl(),
          &db::DTALIAS::decl(), &db::F44B::decl(), &db::BLNK::decl(), &db::PAVAD::decl()}) {
        uses.push_back(std::make_unique<ui::TableUse>(*ctx.table(*d), uint8_t(0)));
        if (!uses.back()->ok()) {
            std::fprintf(stderr, "open %s: %d %s\n", d->label, ctx.errorCode(), qPrintable(ctx.error().fileText));
            return 2;
        }
    }
    // The card keeps its lists' tables open while it is shown.
    for (const auto& rel : ri::rulesFor(db::ZM01D::decl())->relations)
        uses.push_back(std::make_unique<ui::TableUse>(*ctx.table(*rel.dependant), uint8_t(0)));
    std::vector<int64_t> lines;
    auto& b = ctx.table<db::F44B>();
    b.set(db::F44B::INV_KEY);
    while (b.next()) lines.push_back(b.position());
    ctx.error().clear();
    Station s{ctx, seam, std::mt19937(uint32_t(std::atoi(argv[9])))};
    std::printf("ready\n");
    std::fflush(stdout);
    while (!QFileInfo::exists(go)) QThread::usleep(200);
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    // A clerk's pause between two operations (none by default: a closed
    // loop as fast as the store answers).
    const int thinkMs = qEnvironmentVariableIntValue("BENCH_THINK_MS");
    int ops = 0;
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    while (Clock::now() < end) {
        int pick = int(s.rnd() % 100), op = 0;
        while (pick >= kWeights[op]) pick -= kWeights[op++];
        switch (op) {
            case CardWatch: s.cardWatch(); break;
            case CardHold: s.cardHold(); break;
            case Vacation: s.vacation(); break;
            case Cell: s.cell(); break;
            case Line: s.line(lines); break;
            default: s.number(); break;
        }
        ++ops;
        if (thinkMs > 0) QThread::msleep(ulong(thinkMs));
    }
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    auto us = [](const timeval& t) { return int64_t(t.tv_sec) * 1000000 + t.tv_usec; };
    std::printf("ops %d\n", ops);
    std::printf("cpu %lld\n", (long long)(us(after.ru_utime) + us(after.ru_stime) - us(before.ru_utime) - us(before.ru_stime)));
    for (const auto& v : s.saves) std::printf("save %d %lld %llu\n", v.op, (long long)v.us, (unsigned long long)v.statements);
    for (const auto& [k, n] : s.done) std::printf("done %d %d %d\n", k.first, k.second, n);
    for (int32_t id : s.vacationIds) std::printf("vacation %d\n", id);
    for (int32_t n : s.numbers) std::printf("number %d\n", n);
    for (int op = 0; op < kOps; ++op)
        std::printf("refused %d %d %d %d\n", op, s.refused[op], s.changedElsewhere[op], s.metHold[op]);
    for (const QString& c : seam.shown) std::printf("warning %s\n", qPrintable(c));
    for (const QString& w : s.why) std::printf("why %s\n", qPrintable(w));
    for (const auto& e : s.events)
        std::printf("event %d %d %lld %lld %lld %c %s\n", e.op, e.rec, (long long)e.readNs, (long long)e.startNs,
                    (long long)e.endNs, char(e.met), qPrintable(e.what));
    for (const auto& h : s.holds) std::printf("hold %d %lld %lld\n", h.rec, (long long)h.from, (long long)h.to);
    std::printf("end\n");
    return 0;
}

// ---------------------------------------------------------------- the data

bool fill(st::Context& ctx, std::vector<int64_t>& lines) {
    for (const st::TableDecl* d :
         {&db::ZM01D::decl(), &db::ARMIJA::decl(), &db::ATOST::decl(), &db::ATOSTD::decl(), &db::DTABEL::decl(),
          &db::DTGRAF::decl(), &db::F44B::decl(), &db::BLNK::decl(), &db::PAVAD::decl()}) {
        st::Table& t = *ctx.table(*d);
        if (!t.create() || !t.open()) return false;
    }
    // The other dependants of a card, empty, so that every station finds them.
    for (const auto& rel : ri::rulesFor(db::ZM01D::decl())->relations) {
        st::Table& t = *ctx.table(*rel.dependant);
        if (!t.isOpen() && (!t.create() || !t.open())) return false;
    }
    auto& p = ctx.table<db::PAVAD>();
    auto& z = ctx.table<db::ZM01D>();
    auto& a = ctx.table<db::ARMIJA>();
    auto& g = ctx.table<db::DTGRAF>();
    auto& t = ctx.table<db::DTABEL>();
    auto& b = ctx.table<db::F44B>();
    auto& k = ctx.table<db::BLNK>();
    if (!ctx.begin(60, {&p, &z, &a, &g, &t, &b, &k})) return false;
    p.clear();
    p.rec.ZNR = hr::kCounterList;
    p.rec.KOD = hr::kCounterCode;
    p.rec.PAV = QStringLiteral("0               301");
    bool ok = p.add();
    p.clear();
    p.rec.ZNR = hr::kWorkCodeList;
    p.rec.KOD = 1;
    p.rec.PAV = QStringLiteral("Darbas");
    ok = ok && p.add();
    p.clear();
    p.rec.ZNR = series::kSeriesList;
    p.rec.KOD = 1;
    p.rec.PAV = kSeries;
    p.rec.PAP1 = 1;
    p.rec.PAP2 = kBlanks;
    p.rec.STR3 = QString::number(series::Waybills);
    ok = ok && p.add();
    g.clear();
    g.rec.NR = 1;
    ok = ok && g.add();
    for (int tn = 1; ok && tn <= kEmployees; ++tn) {
        z.clear();
        z.rec.TN = int16_t(tn);
        z.rec.PVT = QStringLiteral("Darbuotojas %1").arg(tn);
        ok = z.add();
        a.clear();
        a.rec.TN = int16_t(tn);
        ok = ok && a.add();
        t.clear();
        t.rec.TN = int16_t(tn);
        t.rec.PVT = z.rec.PVT.str();
        t.rec.DGRNN = 1;
        t.rec.METAI = kYear;
        t.rec.MENUO = kMonth;
        t.rec.ETAT_NR = 1;
        t.rec.ETATAS = st::Decimal(1);
        hr::setEvent(t.rec, 1, 1, 1, st::Decimal(0, 2));
        ok = ok && t.add();
        b.clear();
        b.rec.MT = kYear;
        b.rec.M = kMonth;
        b.rec.TN = int16_t(tn);
        b.rec.INV = tn;
        b.rec.D = 1;
        ok = ok && b.add();
        if (ok) lines.push_back(b.position());
    }
    for (int nr = 1; ok && nr <= kBlanks; ++nr) {
        k.clear();
        k.rec.TIP = uint8_t(series::Waybills);
        k.rec.POZ = series::Free;
        k.rec.SER = kSeries;
        k.rec.NR = nr;
        ok = k.add();
    }
    if (!ok) {
        std::fprintf(stderr, "fill: %d %s\n", ctx.errorCode(), qPrintable(ctx.error().fileText));
        ctx.rollback();
        return false;
    }
    return ctx.commit();
}

// The counters as stored: per (op, record), the card's and the cell's by
// staff number, the lines' by their place in `lines`.
std::map<std::pair<int, int>, int> counters(st::Context& ctx, const std::vector<int64_t>& lines) {
    std::map<std::pair<int, int>, int> out;
    auto& z = ctx.table<db::ZM01D>();
    z.set(db::ZM01D::TN_KEY);
    while (z.next()) out[{CardWatch, z.rec.TN}] = z.rec.SOC_NR;
    auto& t = ctx.table<db::DTABEL>();
    t.set(db::DTABEL::TN_UNI_KEY);
    while (t.next()) out[{Cell, t.rec.TN}] = minutesOf(t.rec.VAL[0][0].value());
    auto& b = ctx.table<db::F44B>();
    for (size_t i = 0; i < lines.size(); ++i)
        if (b.getPosition(lines[i])) out[{Line, int(i)}] = b.rec.AR;
    ctx.error().clear();
    return out;
}

int64_t percentile(std::vector<int64_t>& v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

struct Round {
    int stations = 0;
    int ops = 0;
    std::vector<Station::Save> saves;
    std::map<std::pair<int, int>, int> done;
    std::multiset<int32_t> vacationIds, numbers;
    int refused[kOps] = {}, changedElsewhere[kOps] = {}, metHold[kOps] = {};
    std::map<QString, int> warnings;
    std::vector<QString> why;
    // Every station's events and holds, with the station.
    struct Event {
        int station;
        Station::Event e;
    };
    std::vector<Event> events;
    struct Hold {
        int station;
        Station::Span s;
    };
    std::vector<Hold> holds;
    bool failed = false;
    double busy = 0;  // of the machine's processor time during the round
    int64_t stationCpuUs = 0;
    double active = 0, waiting = 0, forHold = 0;
    int waitingMax = 0;
};

Round runRound(const BenchStore& bs, const QString& self, int n, int seconds, int round) {
    Round r;
    r.stations = n;
    const QString go = bs.dir.filePath(QStringLiteral("go%1").arg(round));
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int i = 0; i < n; ++i) {
        auto p = std::make_unique<QProcess>();
        const QString work = bs.dir.filePath(QStringLiteral("work/%1").arg(i));
        p->start(self,
                 {QStringLiteral("--station"), bs.pg() ? QStringLiteral("pg") : QStringLiteral("sqlite"), bs.cfg.workingDir, work,
                  bs.cfg.conninfo, bs.cfg.ownerPassword, QString::number(seconds), go, QString::number(round * 1000 + i + 1)});
        procs.push_back(std::move(p));
    }
    for (auto& p : procs) {
        while (!p->canReadLine() && p->waitForReadyRead(60000)) {}
        if (p->readLine().trimmed() != "ready") {
            std::fprintf(stderr, "a station did not start: %s\n", p->readAllStandardError().constData());
            r.failed = true;
        }
    }
    LockSampler sampler(bs.pg() ? bs.cfg.conninfo : QString());
    const auto cpu0 = cpuTicks();
    QFile(go).open(QIODevice::WriteOnly);
    int station = 0;
    for (auto& p : procs) {
        ++station;
        if (!p->waitForFinished((seconds + 120) * 1000)) {
            p->kill();
            p->waitForFinished();
            r.failed = true;
        }
        const QByteArray err = p->readAllStandardError();
        if (!err.isEmpty()) std::fprintf(stderr, "%s", err.constData());
        for (const QByteArray& l : p->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> w = l.split(' ');
            if (w.isEmpty()) continue;
            if (w[0] == "ops") r.ops += w[1].toInt();
            else if (w[0] == "cpu") r.stationCpuUs += w[1].toLongLong();
            else if (w[0] == "save") r.saves.push_back({w[1].toInt(), w[2].toLongLong(), w[3].toULongLong()});
            else if (w[0] == "done") r.done[{w[1].toInt(), w[2].toInt()}] += w[3].toInt();
            else if (w[0] == "vacation") r.vacationIds.insert(w[1].toInt());
            else if (w[0] == "number") r.numbers.insert(w[1].toInt());
            else if (w[0] == "refused") {
                r.refused[w[1].toInt()] += w[2].toInt();
                r.changedElsewhere[w[1].toInt()] += w[3].toInt();
                r.metHold[w[1].toInt()] += w[4].toInt();
            } else if (w[0] == "warning") {
                ++r.warnings[QString::fromUtf8(l.mid(8))];
            } else if (w[0] == "why") {
                r.why.push_back(QString::fromUtf8(l.mid(4)));
            } else if (w[0] == "event" && w.size() >= 7) {
                r.events.push_back({station,
                                    {w[1].toInt(), w[2].toInt(), w[3].toLongLong(), w[4].toLongLong(), w[5].toLongLong(),
                                     Met(w[6].at(0)), QString::fromUtf8(w.mid(7).join(' '))}});
            } else if (w[0] == "hold" && w.size() == 4) {
                r.holds.push_back({station, {w[1].toInt(), w[2].toLongLong(), w[3].toLongLong()}});
            }
        }
        if (p == procs.front()) {
            // The first station's end is the round's, near enough.
            const auto cpu1 = cpuTicks();
            r.busy = cpu1.second > cpu0.second ? double(cpu1.first - cpu0.first) / double(cpu1.second - cpu0.second) : 0;
            sampler.stop();
        }
    }
    if (sampler.samples) {
        r.active = double(sampler.activeSum) / sampler.samples;
        r.waiting = double(sampler.waitingSum) / sampler.samples;
        r.forHold = double(sampler.holdSum) / sampler.samples;
        r.waitingMax = sampler.waitingMax;
    }
    return r;
}

// Whether another station truly changed or held the record of a save that
// met a change or a hold, or was refused: a save of it by another station
// done between this one's read and its end, or a hold of the card by
// another station over that time.  A vacation's id and a waybill's number
// are taken as the operation starts, before its save: there the other
// station's whole operation counts.  Per op: the events that had one, of
// all that should have.
struct Beside {
    int real[kOps] = {}, all[kOps] = {};
    std::vector<const Round::Event*> falseOnesSeen;
    int falseOnes() const {
        int n = 0;
        for (int op = 0; op < kOps; ++op) n += all[op] - real[op];
        return n;
    }
};

// When another station's operation that was done could have changed the
// record: its save, or for the counter and the blanks all of it.
int64_t changedFrom(const Station::Event& e) { return e.op == Vacation || e.op == Number ? e.readNs : e.startNs; }

Beside besideRealChange(const Round& r) {
    // The saves done, per record, in the order they could change it from.
    std::map<std::pair<int, int>, std::vector<const Round::Event*>> done;
    for (const auto& e : r.events)
        if (e.e.met == Met::Done) done[{recordClass(e.e.op), e.e.rec}].push_back(&e);
    for (auto& [k, v] : done)
        std::sort(v.begin(), v.end(),
                  [](const Round::Event* a, const Round::Event* b) { return changedFrom(a->e) < changedFrom(b->e); });
    Beside out;
    for (const auto& e : r.events) {
        if (e.e.met == Met::Done) continue;
        ++out.all[e.e.op];
        const int64_t from = e.e.readNs, to = std::max(e.e.endNs, e.e.readNs);
        bool real = false;
        auto it = done.find({recordClass(e.e.op), e.e.rec});
        if (it != done.end())
            for (const Round::Event* d : it->second) {
                if (changedFrom(d->e) > to) break;
                if (d->station != e.station && d->e.endNs >= from) {
                    real = true;
                    break;
                }
            }
        if (!real && recordClass(e.e.op) == 0)
            for (const auto& h : r.holds)
                if (h.station != e.station && h.s.rec == e.e.rec && h.s.from <= to && h.s.to >= from) {
                    real = true;
                    break;
                }
        out.real[e.e.op] += real;
        if (!real) out.falseOnesSeen.push_back(&e);
    }
    return out;
}

// What the goals are checked on.
struct Figures {
    double perStation = 0;
    int64_t cardP99 = 0, anyMax = 0;
    int64_t lost = 0, dup = 0;
    int falseOnes = 0;
};

Figures report(const Round& r, int seconds, const std::map<std::pair<int, int>, int>& before,
               const std::map<std::pair<int, int>, int>& after, int64_t vacationsAdded, int64_t numbersIssued,
               const QString& loadBefore, const QString& loadAfter) {
    auto lat = [&](std::initializer_list<int> ops, int64_t& med, int64_t& p99, int64_t& max, double& stmts) {
        std::vector<int64_t> v;
        uint64_t s = 0;
        for (const auto& x : r.saves)
            if (std::find(ops.begin(), ops.end(), x.op) != ops.end()) v.push_back(x.us), s += x.statements;
        stmts = v.empty() ? 0 : double(s) / double(v.size());
        med = percentile(v, 0.5);
        p99 = percentile(v, 0.99);
        max = v.empty() ? 0 : v.back();
    };
    int64_t cm, cp, cx, am, ap, ax;
    double cs, as;
    lat({CardWatch, CardHold}, cm, cp, cx, cs);
    lat({CardWatch, CardHold, Vacation, Cell, Line, Number}, am, ap, ax, as);
    // Lost: counted edits the stored counters do not show.  Card edits of
    // both paths go to one counter.
    std::map<std::pair<int, int>, int> want;
    for (const auto& [k, n] : r.done) want[{k.first == CardHold ? CardWatch : k.first, k.second}] += n;
    int64_t lost = 0, extra = 0;
    std::map<int, int64_t> lostOf;
    for (const auto& [k, n] : want) {
        const int got = (after.count(k) ? after.at(k) : 0) - (before.count(k) ? before.at(k) : 0);
        if (got != n) lostOf[k.first] += std::abs(n - got);
        if (got < n) lost += n - got;
        if (got > n) extra += got - n;
    }
    // Counters that moved without an edit reported done.
    for (const auto& [k, v] : after)
        if (!want.count(k) && (before.count(k) ? before.at(k) : 0) != v)
            lostOf[k.first] += std::abs(v - (before.count(k) ? before.at(k) : 0)), ++extra;
    lostOf[Vacation] += std::abs(vacationsAdded - int64_t(r.vacationIds.size()));
    lostOf[Number] += std::abs(numbersIssued - int64_t(r.numbers.size()));
    int64_t dup = 0;
    for (auto it = r.vacationIds.begin(); it != r.vacationIds.end(); it = r.vacationIds.upper_bound(*it))
        dup += int64_t(r.vacationIds.count(*it)) - 1;
    for (auto it = r.numbers.begin(); it != r.numbers.end(); it = r.numbers.upper_bound(*it))
        dup += int64_t(r.numbers.count(*it)) - 1;
    // Vacations stored and numbers taken beyond (or short of) those reported.
    lost += std::abs(vacationsAdded - int64_t(r.vacationIds.size())) + std::abs(numbersIssued - int64_t(r.numbers.size()));
    int refused = 0, changed = 0;
    for (int op = 0; op < kOps; ++op) refused += r.refused[op], changed += r.changedElsewhere[op] + r.metHold[op];
    const Beside beside = besideRealChange(r);
    const double ops = double(r.ops) / seconds;
    std::printf(
        "%4d | %8.0f | %7.1f | %6.1f / %6.1f / %7.1f ms | %6.1f / %6.1f / %7.1f ms | %4lld | %4lld | %4d | %5d | %5d | %5.1f / "
        "%5.1f | %s -> %s\n",
        r.stations, ops, ops / r.stations, cm / 1000.0, cp / 1000.0, cx / 1000.0, am / 1000.0, ap / 1000.0, ax / 1000.0,
        (long long)(lost + extra), (long long)dup, refused, changed, beside.falseOnes(), cs, as, qPrintable(loadBefore),
        qPrintable(loadAfter));
    for (int op = 0; op < kOps; ++op) {
        int64_t m, p, x;
        double s;
        lat({op}, m, p, x, s);
        std::printf(
            "       %-15s saves %6zu  %6.1f / %6.1f / %7.1f ms  %5.1f statements  refused %d  "
            "met a change %d, a hold %d; %d of these %d beside a real change or hold\n",
            kOpNames[op],
            size_t(std::count_if(r.saves.begin(), r.saves.end(), [op](const Station::Save& v) { return v.op == op; })),
            m / 1000.0, p / 1000.0, x / 1000.0, s, r.refused[op], r.changedElsewhere[op], r.metHold[op], beside.real[op],
            beside.all[op]);
    }
    std::printf(
        "       machine busy %.0f%% of %d processors, the stations' own share %.1f processors; server sessions "
        "at work %.1f on average, waiting for a lock %.2f (at most %d), %.2f of them for a hold\n",
        100 * r.busy, QThread::idealThreadCount(), double(r.stationCpuUs) / 1e6 / seconds, r.active, r.waiting, r.waitingMax,
        r.forHold);
    for (const auto& [op, n] : lostOf)
        if (n) std::printf("       %-15s counted edits and stored values differ by %lld\n", kOpNames[op], (long long)n);
    for (const auto& [w, n] : r.warnings) std::printf("       warning \"%s\" x%d\n", qPrintable(w), n);
    for (size_t i = 0; i < r.why.size() && i < 10; ++i) std::printf("       refused %s\n", qPrintable(r.why[i]));
    for (size_t i = 0; i < beside.falseOnesSeen.size() && i < 10; ++i) {
        const auto& e = beside.falseOnesSeen[i]->e;
        std::printf("       false: %s of %d met %c alone: %s\n", kOpNames[e.op], e.rec, char(e.met), qPrintable(e.what));
    }
    if (r.failed) std::printf("       a station failed (see above)\n");
    std::fflush(stdout);
    return {ops / r.stations, cp, ax, lost + extra, dup, beside.falseOnes()};
}

// The round against the one of one station.
void goals(int n, const Figures& one, const Figures& f) {
    std::printf(
        "       goals at %d against 1: card save p99 %.1fx (at most 2x), per station %.2fx (at least 0.5x), "
        "slowest save %.0f ms (at most 1000), %lld lost, %lld duplicates, %d false: %s\n",
        n, one.cardP99 ? double(f.cardP99) / double(one.cardP99) : 0.0, one.perStation > 0 ? f.perStation / one.perStation : 0.0,
        f.anyMax / 1000.0, (long long)f.lost, (long long)f.dup, f.falseOnes,
        f.cardP99 <= 2 * one.cardP99 && f.perStation >= one.perStation / 2 && f.anyMax <= 1000000 && !f.lost && !f.dup &&
                !f.falseOnes
            ? "met"
            : "NOT met");
    std::fflush(stdout);
}

int64_t rowCount(st::Table& t) {
    int64_t n = 0;
    t.set(-1);
    while (t.next()) ++n;
    t.context().error().clear();
    return n;
}

int64_t issuedCount(st::Context& ctx) {
    auto& k = ctx.table<db::BLNK>();
    int64_t n = 0;
    k.set(-1);
    while (k.next()) n += k.rec.POZ != series::Free;
    ctx.error().clear();
    return n;
}

void runBackend(bool server, const QString& self, int seconds, const std::vector<int>& ns) {
    BenchStore bs(server);
    fleet::registerIntegrityProcedures();
    std::vector<int64_t> lines;
    if (!fill(*bs.ctx, lines)) {
        std::fprintf(stderr, "the data could not be made\n");
        return;
    }
    bs.settle();
    std::printf(
        "\n%s, %d s a round, %d employees (3 busy), a pause of %d ms after each operation; of 100: card watch %d, "
        "card hold %d, vacation %d, cell %d, line %d, number %d\n",
        server ? "PostgreSQL" : "SQLite", seconds, kEmployees, qEnvironmentVariableIntValue("BENCH_THINK_MS"), kWeights[0],
        kWeights[1], kWeights[2], kWeights[3], kWeights[4], kWeights[5]);
    std::printf(
        "   N |    ops/s | per st. | card save med / p99 / max      | any save med / p99 / max       | lost | dup. | ref. | met "
        "a change or hold | false | stmts card / any | load before -> after\n");
    int round = 0;
    std::optional<Figures> one;
    for (int n : ns) {
        st::Context& c = *bs.ctx;
        auto& a = c.table<db::ATOST>();
        const auto before = counters(c, lines);
        const int64_t vacBefore = rowCount(a), numBefore = issuedCount(c);
        const QString loadBefore = loadAverage();
        const Round r = runRound(bs, self, n, seconds, ++round);
        const QString loadAfter = loadAverage();
        const auto after = counters(c, lines);
        const Figures f =
            report(r, seconds, before, after, rowCount(a) - vacBefore, issuedCount(c) - numBefore, loadBefore, loadAfter);
        if (n == 1) one = f;
        else if (one) goals(n, *one, f);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    readMix();
    if (argc > 1 && std::strcmp(argv[1], "--station") == 0) return station(argc, argv);
    int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    if (seconds <= 0) seconds = 10;
    std::vector<int> ns;
    for (int i = 2; i < argc; ++i) ns.push_back(std::atoi(argv[i]));
    const QString self = QCoreApplication::applicationFilePath();
    const bool server = !BenchStore::pgServer().isEmpty();
    if (server) runBackend(true, self, seconds, ns.empty() ? std::vector<int>{1, 10, 30, 60} : ns);
    if (!server || qEnvironmentVariableIntValue("BENCH_SQLITE"))
        runBackend(false, self, seconds, ns.empty() ? std::vector<int>{1, 10} : ns);
    return 0;
}
