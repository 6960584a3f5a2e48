// The storage layer against both backends: key order, walks, errors,
// holds, watching and transactions between two connections.
#include "storage/context.h"
#include "support/fixture.h"
#include "tables/employees.h"
#include "tables/suite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <thread>
#include <tuple>
#include <unistd.h>

using namespace st;
using db::ZM01D;
using testing_support::Installation;

namespace {

class Storage : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::PostgreSQL && testing_support::pgConninfo().isEmpty())
            GTEST_SKIP() << "no PostgreSQL server (SUITE_TEST_PG)";
        inst = std::make_unique<Installation>(GetParam());
        ASSERT_TRUE(inst->ready());
        ctx = std::make_unique<Context>(inst->store());
    }
    void TearDown() override {
        ctx.reset();
        inst.reset();
    }
    Tbl<ZM01D>& employees(Context& c) {
        auto& t = c.table<ZM01D>();
        if (!t.isOpen()) {
            if (!t.open()) {
                EXPECT_EQ(c.errorCode(), E_NOT_FOUND_FILE);
                EXPECT_TRUE(t.create()) << c.errorText().toStdString() << " " << c.error().fileText.toStdString();
                EXPECT_TRUE(t.open());
            }
        }
        return t;
    }
    void addEmployee(Tbl<ZM01D>& t, int tn, const QString& name, int kkl = 0) {
        t.clear();
        t.rec.TN = int16_t(tn);
        t.rec.PVT = name;
        t.rec.KKL = int16_t(kkl);
        ASSERT_TRUE(t.add()) << tn << " " << ctx->errorCode() << " " << t.context().error().fileText.toStdString();
    }
    QStringList walk(Tbl<ZM01D>& t, int key, int dir = +1) {
        QStringList out;
        t.set(key);
        while (dir > 0 ? t.next() : t.previous()) out << t.rec.PVT.str();
        EXPECT_EQ(t.context().errorCode(), E_EOF);
        return out;
    }
    std::unique_ptr<Installation> inst;
    std::unique_ptr<Context> ctx;
};

TEST_P(Storage, KeysOrderIgnoringCaseAndLeaveOutBlankOptionalRecords) {
    auto& t = employees(*ctx);
    addEmployee(t, 3, QStringLiteral("žemaitis Jonas"), 2);
    addEmployee(t, 1, QStringLiteral("Ąžuolas Petras"), 2);
    addEmployee(t, 2, QStringLiteral("Zabiela Ona"), 1);
    addEmployee(t, 4, QStringLiteral(""), 1);  // no name: left out of the optional name key
    addEmployee(t, 5, QStringLiteral("antanaitis Kazys"), 1);
    // Upper-cased Windows-1257 byte order: A < Z < Ą(0xC0) < Ž(0xDE).
    EXPECT_EQ(walk(t, ZM01D::PVT_KEY), (QStringList{"antanaitis Kazys", "Zabiela Ona", "Ąžuolas Petras", "žemaitis Jonas"}));
    EXPECT_EQ(walk(t, ZM01D::PVT_KEY, -1), (QStringList{"žemaitis Jonas", "Ąžuolas Petras", "Zabiela Ona", "antanaitis Kazys"}));
    // The collective key is not optional: the nameless record is there.
    EXPECT_EQ(walk(t, ZM01D::KKL_KEY), (QStringList{"", "antanaitis Kazys", "Zabiela Ona", "Ąžuolas Petras", "žemaitis Jonas"}));
    // Found by its staff number, not by its blank name.
    t.clear();
    t.rec.TN = 4;
    EXPECT_TRUE(t.get(ZM01D::TN_KEY));
    t.clear();
    EXPECT_FALSE(t.get(ZM01D::PVT_KEY));
    EXPECT_EQ(ctx->errorCode(), E_NOT_FOUND);
    // Sought in capitals, found in small letters.
    t.clear();
    t.rec.PVT = QStringLiteral("ŽEMAITIS JONAS");
    ASSERT_TRUE(t.get(ZM01D::PVT_KEY));
    EXPECT_EQ(int(t.rec.TN), 3);
    // A unique key that ignores case refuses a name differing only in case.
    t.clear();
    t.rec.TN = 9;
    t.rec.PVT = QStringLiteral("ZABIELA ONA");
    EXPECT_FALSE(t.add());
    EXPECT_EQ(ctx->errorCode(), E_DUPLICATE);
    int k = -1;
    EXPECT_TRUE(t.duplicate(&k));
    EXPECT_EQ(k, ZM01D::PVT_KEY);
}

// A run that reads the records as stored and puts them in a key's order by
// their key bytes meets them as a walk of the key does: on every key of the
// cards, with names in both cases, Lithuanian letters, names that begin
// others, blanks left out of the optional keys, negative numbers and ties.
TEST_P(Storage, RecordsPutInOrderByTheirKeyBytesComeAsAWalkOfTheKey) {
    auto& t = employees(*ctx);
    const char* const names[] = {"žemaitis Jonas",
                                 "Ąžuolas Petras",
                                 "Zabiela Ona",
                                 "",
                                 "antanaitis Kazys",
                                 "Ab",
                                 "ab c",
                                 "AB D",
                                 "Šimkus",
                                 "sabonis",
                                 "Ėglė Rūta",
                                 "Eglė",
                                 "Ūla",
                                 "uosis",
                                 "Čepas",
                                 "Cedras"};
    ASSERT_TRUE(ctx->begin(30, {&t}));
    for (int i = 0; i < 160; ++i) {
        t.clear();
        t.rec.TN = int16_t(i % 7 == 3 ? 0 : (i * 37) % 211 - 40);  // scrambled, some negative, some blank
        const char* name = names[size_t(i) % std::size(names)];
        t.rec.PVT = i < int(std::size(names)) || !*name ? QString::fromUtf8(name) : QString::fromUtf8(name) + QString::number(i);
        t.rec.KKL = int16_t(i % 5 - 2);
        t.rec.ATDAT = i % 4 ? 0 : st::dayNumber(2020, 1 + i % 12, 1);
        t.rec.SUTDATA = i % 3 ? st::dayNumber(2019, 1 + i % 12, 1 + i % 3) : 0;
        t.rec.SUTNR = i % 6;
        t.rec.DPDAT = i % 2;
        if (!t.add()) ctx->error().clear();  // a clash on a unique key: the record is not there
    }
    ASSERT_TRUE(ctx->commit());
    for (int key = 0; key < int(ZM01D::decl().keys.size()); ++key) {
        std::vector<int64_t> walked;
        t.set(key);
        while (t.next()) walked.push_back(t.position());
        EXPECT_EQ(ctx->errorCode(), E_EOF);
        const KeyOrder order = t.keyOrder(key);
        std::vector<std::pair<std::string, int64_t>> stored;
        t.set(-1);
        while (t.next()) {
            std::string bytes;
            if (order.append(&t.rec, bytes)) stored.emplace_back(bytes, t.position());
        }
        std::stable_sort(stored.begin(), stored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<int64_t> sorted;
        for (const auto& s : stored) sorted.push_back(s.second);
        EXPECT_GT(walked.size(), 100u) << key;
        EXPECT_EQ(sorted, walked) << ZM01D::decl().keys[size_t(key)].name;
    }
}

TEST_P(Storage, WalksStartFromValuesTurnAroundAndSurviveWrites) {
    auto& t = employees(*ctx);
    for (int i = 1; i <= 40; ++i) addEmployee(t, i, QStringLiteral("Vardas %1").arg(i, 3, 10, QLatin1Char('0')));
    t.clear();
    t.rec.TN = 20;
    t.setFrom(ZM01D::TN_KEY);
    ASSERT_TRUE(t.next());
    EXPECT_EQ(int(t.rec.TN), 20);
    ASSERT_TRUE(t.next());
    EXPECT_EQ(int(t.rec.TN), 21);
    ASSERT_TRUE(t.previous());
    EXPECT_EQ(int(t.rec.TN), 20);
    Position p = t.savePosition();
    // Change the current record while walking: the walk goes on after it.
    t.rec.PVT = QStringLiteral("Pakeistas");
    ASSERT_TRUE(t.put());
    ASSERT_TRUE(t.next());
    EXPECT_EQ(int(t.rec.TN), 21);
    ASSERT_TRUE(t.del());
    ASSERT_TRUE(t.next());
    EXPECT_EQ(int(t.rec.TN), 22);
    ASSERT_TRUE(t.restorePosition(p));
    EXPECT_EQ(t.rec.PVT.str(), QStringLiteral("Pakeistas"));
    // Writing after a walk ran off its end.
    {
        auto& last = employees(*ctx);
        last.set(ZM01D::TN_KEY);
        while (last.next()) {}
        ASSERT_EQ(ctx->errorCode(), E_EOF);
        last.clear();
        last.rec.TN = 40;
        ASSERT_TRUE(last.get(ZM01D::TN_KEY));
        last.set(ZM01D::TN_KEY);
        while (last.next()) {}
        last.rec.PVT = QStringLiteral("Paskutinis");
        EXPECT_TRUE(last.put()) << ctx->errorCode();
        ASSERT_TRUE(t.restorePosition(p));
    }
    ASSERT_TRUE(t.next());
    EXPECT_EQ(int(t.rec.TN), 22);
    // Backwards from values, past the start.
    t.clear();
    t.rec.TN = 2;
    t.setFrom(ZM01D::TN_KEY);
    ASSERT_TRUE(t.previous());
    EXPECT_EQ(int(t.rec.TN), 2);
    ASSERT_TRUE(t.previous());
    EXPECT_EQ(int(t.rec.TN), 1);
    EXPECT_FALSE(t.previous());
    EXPECT_EQ(ctx->errorCode(), E_EOF);
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.records(), 39);
}

// A walk reads its records page by page (8 first, then 64, ...): where it goes
// on from is the record it read last, across the pages' edges, whatever was
// read or written in between.
TEST_P(Storage, AWalkGoesOnFromItsLastRecordAcrossPages) {
    auto& t = employees(*ctx);
    for (int i = 1; i <= 100; ++i) addEmployee(t, i, QStringLiteral("Vardas %1").arg(i, 3, 10, QLatin1Char('0')));
    auto name = [&] { return t.rec.PVT.str().toStdString(); };
    auto step = [&](bool forward) { return (forward ? t.next() : t.previous()) ? name() : std::string(); };
    t.set(ZM01D::PVT_KEY);
    for (int i = 1; i <= 8; ++i) ASSERT_TRUE(t.next());
    EXPECT_EQ(name(), "Vardas 008");  // the first page read whole
    // Another record read by its key at a page's edge.
    t.clear();
    t.rec.TN = 50;
    ASSERT_TRUE(t.get(ZM01D::TN_KEY));
    EXPECT_EQ(step(true), "Vardas 009");
    // Turned round at the edge and back.
    EXPECT_EQ(step(false), "Vardas 008");
    EXPECT_EQ(step(true), "Vardas 009");
    for (int i = 10; i <= 72; ++i) ASSERT_TRUE(t.next());
    EXPECT_EQ(name(), "Vardas 072");  // the end of the second page
    // The current record renamed to sort later: the walk goes on after its new place.
    t.rec.PVT = QStringLiteral("vardas 090a");
    ASSERT_TRUE(t.put());
    EXPECT_EQ(step(true), "Vardas 091");
    // Another record renamed to sort first: the walk goes on after the one it read.
    t.clear();
    t.rec.TN = 95;
    ASSERT_TRUE(t.get(ZM01D::TN_KEY));
    t.rec.PVT = QStringLiteral("Vardas 000");
    ASSERT_TRUE(t.put());
    EXPECT_EQ(step(true), "Vardas 092");
    EXPECT_EQ(step(false), "Vardas 091");
    EXPECT_EQ(step(false), "vardas 090a");
    EXPECT_EQ(step(false), "Vardas 090");
}

// A key of several parts with repeats (collective, name, then the record;
// names are unique but for blanks): page after page, both ways, the records
// come in key order.  Enough records for pages of every size, the largest
// more than once.
TEST_P(Storage, AWalkOverAKeyOfSeveralPartsKeepsItsOrderAcrossPages) {
    auto& t = employees(*ctx);
    std::vector<std::tuple<int, std::string, int>> order;
    ASSERT_TRUE(ctx->begin(30, {&t}));
    for (int tn = 1; tn <= 2700; ++tn) {
        const std::string name = tn % 4 ? "N" + std::to_string(10000 + tn * 37 % 10000) : std::string();
        addEmployee(t, tn, QString::fromStdString(name), tn % 3);
        order.emplace_back(tn % 3, name, tn);  // added in staff-number order, so ties go by it
    }
    ASSERT_TRUE(ctx->commit());
    std::sort(order.begin(), order.end());
    std::vector<int> forward, backward;
    for (const auto& o : order) forward.push_back(std::get<2>(o));
    backward.assign(forward.rbegin(), forward.rend());
    for (int dir : {+1, -1}) {
        std::vector<int> got;
        t.set(ZM01D::KKL_KEY);
        // Bounded: a walk that repeats its records must fail, not run on.
        while (got.size() <= order.size() && (dir > 0 ? t.next() : t.previous())) got.push_back(int(t.rec.TN));
        EXPECT_EQ(ctx->errorCode(), E_EOF);
        EXPECT_EQ(got, dir > 0 ? forward : backward) << dir;
    }
}

// On the server a page's row count is part of its statement's text, so the
// statement of a walk's first page binds nothing and the server plans it
// once for all its runs; each page size is one statement, prepared once
// and run by every walk.  (With the count bound, the server planned every
// run anew.)
TEST_P(Storage, OnTheServerAPageReadIsPreparedOnceAndItsFirstPagePlannedOnce) {
    if (GetParam() != Backend::PostgreSQL) GTEST_SKIP() << "the embedded store plans a statement once";
    auto& t = employees(*ctx);
    for (int i = 1; i <= 30; ++i) addEmployee(t, i, QStringLiteral("Vardas %1").arg(i, 3, 10, QLatin1Char('0')));
    const int walks = 12;
    for (int w = 0; w < walks; ++w) {
        t.set(ZM01D::PVT_KEY);
        // Past the first page (8 rows) into the second.
        for (int i = 1; i <= 10; ++i) ASSERT_TRUE(t.next()) << w << " " << i;
        EXPECT_EQ(t.rec.PVT.str(), QStringLiteral("Vardas 010"));
    }
    Connection* c = ctx->connection(StoreKind::Shared);
    Rows version;
    ASSERT_TRUE(c->exec("SELECT current_setting('server_version_num')::int", {}, &version, ctx->error()));
    if (version.at(0, 0).i < 140000) GTEST_SKIP() << "the server counts no plans before version 14";
    Rows pages;
    ASSERT_TRUE(
        c->exec("SELECT substring(statement from ' LIMIT (.*)$')::bytea, generic_plans, custom_plans "
                "FROM pg_prepared_statements WHERE strpos(statement, ?) > 0 AND statement LIKE 'SELECT % ORDER BY %' "
                "ORDER BY 1",
                {SqlVal::of(QByteArray::fromStdString(quoteIdent(t.state().loc.table)))}, &pages, ctx->error()))
        << ctx->errorText().toStdString();
    ASSERT_EQ(pages.count(), 2u);
    EXPECT_EQ(pages.at(0, 0).b, "64");
    EXPECT_EQ(pages.at(0, 1).i + pages.at(0, 2).i, walks);
    EXPECT_EQ(pages.at(1, 0).b, "8");
    EXPECT_EQ(pages.at(1, 1).i, walks);  // planned once, for every run
    EXPECT_EQ(pages.at(1, 2).i, 0);
}

// A long walk past its first pages, with something else run on its
// connection (or on another station) between two of its records: it goes
// on from the record it read last, in key order, to the end.
TEST_P(Storage, ALongWalkGoesOnFromItsLastRecordWhateverRunsBetween) {
    auto name = [](int i) { return "Vardas " + std::to_string(10000 + i).substr(1); };
    auto& codes = ctx->table<db::PAVAD>();
    if (!codes.open()) {
        ASSERT_TRUE(codes.create());
        ASSERT_TRUE(codes.open());
    }
    for (int k = 1; k <= 20; ++k) {
        codes.clear();
        codes.rec.ZNR = 1;
        codes.rec.KOD = int16_t(k);
        codes.rec.PAV = QStringLiteral("Kodas %1").arg(k);
        ASSERT_TRUE(codes.add());
    }
    int nextCode = 100;
    struct Case {
        const char* what;
        // Runs between the records; gives the name the walk goes on after
        // (empty: the one it read) and what it changed in the stored names.
        std::function<std::string(Tbl<ZM01D>&, std::vector<std::string>&)> run;
    };
    Context station(inst->store());
    const std::vector<Case> cases = {
        {"a keyed read of another record",
         [&](Tbl<ZM01D>& t, std::vector<std::string>&) {
             t.clear();
             t.rec.TN = 5;
             EXPECT_TRUE(t.get(ZM01D::TN_KEY));
             return std::string();
         }},
        {"a record added after the current one",
         [&](Tbl<ZM01D>& t, std::vector<std::string>& names) {
             t.clear();
             t.rec.TN = 5001;
             t.rec.PVT = QStringLiteral("Vardas 0700a");
             EXPECT_TRUE(t.add());
             names.push_back("Vardas 0700a");
             return std::string();
         }},
        {"the current record renamed to sort later",
         [&](Tbl<ZM01D>& t, std::vector<std::string>& names) {
             t.rec.PVT = QStringLiteral("Vardas 0750a");
             EXPECT_TRUE(t.put());
             names.erase(std::find(names.begin(), names.end(), name(700)));
             names.push_back("Vardas 0750a");
             return std::string("Vardas 0750a");
         }},
        {"a whole walk over another table",
         [&](Tbl<ZM01D>&, std::vector<std::string>&) {
             int n = 0;
             codes.set(db::PAVAD::NR_KEY);
             while (codes.next()) ++n;
             EXPECT_GE(n, 20);
             return std::string();
         }},
        {"a transaction writing another table",
         [&](Tbl<ZM01D>&, std::vector<std::string>&) {
             EXPECT_TRUE(ctx->begin(30, {&codes}));
             codes.clear();
             codes.rec.ZNR = 2;
             codes.rec.KOD = int16_t(++nextCode);
             codes.rec.PAV = QStringLiteral("Naujas");
             EXPECT_TRUE(codes.add());
             EXPECT_TRUE(ctx->commit());
             return std::string();
         }},
        {"another station adding a record far ahead",
         [&](Tbl<ZM01D>&, std::vector<std::string>& names) {
             auto& other = employees(station);
             other.clear();
             other.rec.TN = 5002;
             other.rec.PVT = QStringLiteral("Vardas 2900a");
             EXPECT_TRUE(other.add());
             names.push_back("Vardas 2900a");
             return std::string();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case on the same stored records.
        auto& t = employees(*ctx);
        ASSERT_TRUE(ctx->begin(30, {&t}));
        t.set(ZM01D::TN_KEY);
        while (t.next()) ASSERT_TRUE(t.del());
        std::vector<std::string> names;
        for (int i = 1; i <= 3000; ++i) {
            addEmployee(t, i, QString::fromStdString(name(i)));
            names.push_back(name(i));
        }
        ASSERT_TRUE(ctx->commit());

        std::vector<std::string> got;
        std::string after;
        t.set(ZM01D::PVT_KEY);
        while (got.size() <= 4000 && t.next()) {
            got.push_back(t.rec.PVT.str().toStdString());
            if (got.back() == name(700)) {
                after = c.run(t, names);
                if (after.empty()) after = name(700);
            }
        }
        EXPECT_EQ(ctx->errorCode(), E_EOF);
        // Names compare here as the key does (these differ only in a small
        // letter that sorts after every digit).
        std::sort(names.begin(), names.end());
        std::vector<std::string> want;
        for (int i = 1; i <= 700; ++i) want.push_back(name(i));
        for (const auto& n : names)
            if (n > after) want.push_back(n);
        EXPECT_EQ(got, want);
    }
    // Turned round past the first pages, and back.
    auto& t = employees(*ctx);
    t.set(ZM01D::TN_KEY);
    for (int i = 0; i < 700; ++i) ASSERT_TRUE(t.next());
    const int at = t.rec.TN;
    ASSERT_TRUE(t.previous());
    EXPECT_LT(int(t.rec.TN), at);
    ASSERT_TRUE(t.next());
    EXPECT_EQ(int(t.rec.TN), at);
    ASSERT_TRUE(t.next());
    EXPECT_GT(int(t.rec.TN), at);
}

TEST_P(Storage, TwoContextsKeepTheirOwnRecordButShareTheCompanyRecord) {
    Context other(inst->store());
    auto& a = employees(*ctx);
    auto& b = employees(other);
    addEmployee(a, 1, QStringLiteral("Pirmas"));
    addEmployee(a, 2, QStringLiteral("Antras"));
    a.set(ZM01D::TN_KEY);
    b.set(ZM01D::TN_KEY);
    ASSERT_TRUE(a.next());
    ASSERT_TRUE(b.next());
    ASSERT_TRUE(b.next());
    EXPECT_EQ(int(a.rec.TN), 1);
    EXPECT_EQ(int(b.rec.TN), 2);

    auto& z1 = ctx->table<db::ZIM14>();
    auto& z2 = other.table<db::ZIM14>();
    if (!z1.open()) {
        ASSERT_TRUE(z1.create());
        ASSERT_TRUE(z1.open());
    }
    EXPECT_TRUE(z2.isOpen());
    z1.rec.IP = QStringLiteral("UAB Bandymas");
    EXPECT_EQ(z2.rec.IP.str(), QStringLiteral("UAB Bandymas"));
}

TEST_P(Storage, WatchDetectsAChangeByAnotherStation) {
    Context other(inst->store());
    auto& a = employees(*ctx);
    auto& b = employees(other);
    addEmployee(a, 7, QStringLiteral("Septintas"));
    a.clear();
    a.rec.TN = 7;
    ASSERT_TRUE(a.get(ZM01D::TN_KEY));
    a.watch();
    b.clear();
    b.rec.TN = 7;
    ASSERT_TRUE(b.get(ZM01D::TN_KEY));
    b.rec.PVT = QStringLiteral("Kitas");
    ASSERT_TRUE(b.put());
    a.rec.PVT = QStringLiteral("Mano");
    EXPECT_FALSE(a.put());
    EXPECT_EQ(ctx->errorCode(), E_CHANGED);
    EXPECT_FALSE(a.del());
    EXPECT_EQ(ctx->errorCode(), E_CHANGED);
    // Read again, the change goes through.
    ASSERT_TRUE(a.get(ZM01D::TN_KEY));
    EXPECT_EQ(a.rec.PVT.str(), QStringLiteral("Kitas"));
    a.watch();
    a.rec.PVT = QStringLiteral("Mano");
    EXPECT_TRUE(a.put());
}

TEST_P(Storage, HoldWaitsABoundedTimeAndBlocksOtherWriters) {
    Context other(inst->store());
    auto& a = employees(*ctx);
    auto& b = employees(other);
    addEmployee(a, 8, QStringLiteral("Aštuntas"));
    a.clear();
    a.rec.TN = 8;
    a.hold(1);
    ASSERT_TRUE(a.get(ZM01D::TN_KEY));
    b.clear();
    b.rec.TN = 8;
    b.hold(1);
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(b.get(ZM01D::TN_KEY));
    EXPECT_EQ(other.errorCode(), E_HELD);
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(900));
    ASSERT_TRUE(b.get(ZM01D::TN_KEY));  // a read without a hold
    b.rec.PVT = QStringLiteral("Kitas");
    EXPECT_FALSE(b.put());
    EXPECT_EQ(other.errorCode(), E_HELD);
    a.rec.PVT = QStringLiteral("Savininkas");
    EXPECT_TRUE(a.put());
    a.release();
    b.hold(1);
    ASSERT_TRUE(b.get(ZM01D::TN_KEY));
    EXPECT_EQ(b.rec.PVT.str(), QStringLiteral("Savininkas"));
}

TEST_P(Storage, HoldOfAClosedContextIsGone) {
    auto& a = employees(*ctx);
    addEmployee(a, 9, QStringLiteral("Devintas"));
    {
        Context gone(inst->store());
        auto& g = employees(gone);
        g.clear();
        g.rec.TN = 9;
        g.hold(0);
        ASSERT_TRUE(g.get(ZM01D::TN_KEY)) << gone.errorCode() << gone.error().fileText.toStdString();
    }
    a.clear();
    a.rec.TN = 9;
    a.hold(0);
    EXPECT_TRUE(a.get(ZM01D::TN_KEY));
}

// A closed window leaves nothing of its own on the program's connection
// (its transaction, holds and opens); the program stays alive to the other
// stations, and the next window's holds are again its own.
TEST_P(Storage, AClosedWindowLeavesNothingOnTheProgramsConnection) {
    auto& a = employees(*ctx);
    addEmployee(a, 9, QStringLiteral("Devintas"));
    const QString table = QString::fromStdString(inst->store().locate(a.name()).table);
    QString owner;
    int64_t id = 0;
    {
        Context gone(inst->store());
        auto& g = employees(gone);
        g.clear();
        g.rec.TN = 9;
        g.hold(0);
        ASSERT_TRUE(g.get(ZM01D::TN_KEY));
        id = g.position();
        ASSERT_TRUE(gone.begin(2, {&g}));
        g.clear();
        g.rec.TN = 10;
        g.rec.PVT = QStringLiteral("Neįrašytas");
        ASSERT_TRUE(g.add());
        owner = gone.connection(StoreKind::Shared)->owner();
    }
    Context next(inst->store());
    Connection* c = next.connection(StoreKind::Shared);
    ASSERT_TRUE(c);
    EXPECT_NE(c->owner(), owner);
    EXPECT_FALSE(c->inTransaction());
    EXPECT_FALSE(c->holds(table, id));
    EXPECT_TRUE(ctx->connection(StoreKind::Shared)->ownerAlive(owner));
    Rows opens;
    ASSERT_TRUE(c->execMeta("SELECT count(*) FROM _opens WHERE owner=?", {SqlVal::of(owner.toUtf8())}, &opens, next.error()));
    EXPECT_EQ(opens.at(0, 0).i, 0);
    a.clear();
    a.rec.TN = 10;
    EXPECT_FALSE(a.get(ZM01D::TN_KEY));  // the transaction was rolled back
    a.clear();
    a.rec.TN = 9;
    a.hold(0);
    ASSERT_TRUE(a.get(ZM01D::TN_KEY));  // the hold went with the window
    auto& n = employees(next);
    n.clear();
    n.rec.TN = 9;
    n.hold(0);
    EXPECT_FALSE(n.get(ZM01D::TN_KEY));
    EXPECT_EQ(next.errorCode(), E_HELD);
}

// However many windows a program opens, it holds at most three server
// connections (its own, a worker's and the spare a transaction takes), and
// each window's holds stay its own: another window of the program is
// refused as another program is.
TEST_P(Storage, TenWindowsShareAtMostThreeServerConnections) {
    if (GetParam() != Backend::PostgreSQL) GTEST_SKIP() << "the embedded store has no server connections";
    auto& t = employees(*ctx);
    for (int tn = 1; tn <= 10; ++tn) addEmployee(t, tn, QStringLiteral("Darbuotojas %1").arg(tn));
    StoreConfig cfg = inst->config();
    cfg.applicationName = QStringLiteral("st_windows_%1").arg(::getpid());
    auto program = std::make_unique<Store>(cfg);
    std::vector<std::unique_ptr<Context>> windows;
    for (int i = 0; i < 10; ++i) {
        windows.push_back(std::make_unique<Context>(*program));
        Context& w = *windows.back();
        auto& e = w.table<ZM01D>();
        ASSERT_TRUE(e.open()) << w.errorCode();
        e.clear();
        e.rec.TN = int16_t(i + 1);
        e.hold(0);
        ASSERT_TRUE(e.get(ZM01D::TN_KEY)) << i << " " << w.errorCode();
        ASSERT_TRUE(w.begin(2, {&e}));
        e.rec.PVT = QStringLiteral("Langas %1").arg(i);
        ASSERT_TRUE(e.put()) << i << " " << w.errorCode();
        ASSERT_TRUE(w.commit());
    }
    // A worker at work beside the windows.
    std::atomic<int> step{0};
    std::thread worker([&] {
        Context w(*program);
        auto& e = w.table<ZM01D>();
        e.open();
        e.set(ZM01D::TN_KEY);
        e.next();
        step = 1;
        while (step != 2) std::this_thread::yield();
    });
    while (step != 1) std::this_thread::yield();
    Rows n;
    ASSERT_TRUE(ctx->connection(StoreKind::Shared)
                    ->exec("SELECT count(*) FROM pg_stat_activity WHERE application_name = ?",
                           {SqlVal::of(cfg.applicationName.toUtf8())}, &n, ctx->error()));
    step = 2;
    worker.join();
    EXPECT_GE(n.at(0, 0).i, 1);
    EXPECT_LE(n.at(0, 0).i, 3);
    // Window 0 holds employee 1: window 1 can neither hold nor write it,
    // in a transaction or not, and another program neither.
    auto& other = windows[1]->table<ZM01D>();
    other.clear();
    other.rec.TN = 1;
    other.hold(0);
    EXPECT_FALSE(other.get(ZM01D::TN_KEY));
    EXPECT_EQ(windows[1]->errorCode(), E_HELD);
    ASSERT_TRUE(other.get(ZM01D::TN_KEY));
    other.rec.PVT = QStringLiteral("Svetimas");
    EXPECT_FALSE(other.put());
    EXPECT_EQ(windows[1]->errorCode(), E_HELD);
    ASSERT_TRUE(windows[1]->begin(2, {&other}));
    EXPECT_FALSE(other.put());
    EXPECT_EQ(windows[1]->errorCode(), E_HELD);
    windows[1]->rollback();
    t.clear();
    t.rec.TN = 1;
    t.hold(0);
    EXPECT_FALSE(t.get(ZM01D::TN_KEY));
    EXPECT_EQ(ctx->errorCode(), E_HELD);
    // Closed, window 0 lets go.
    windows[0].reset();
    other.hold(0);
    EXPECT_TRUE(other.get(ZM01D::TN_KEY)) << windows[1]->errorCode();
    windows.clear();
}

// On the server a table opens in one round trip, and the tables of a
// window whose checks were fetched together in none of their own; their
// opens are written with the next statement.
TEST_P(Storage, OpensTakeOneRoundTripOnTheServer) {
    if (GetParam() != Backend::PostgreSQL) GTEST_SKIP() << "the embedded store has no round trips";
    employees(*ctx).close();
    ASSERT_TRUE(ctx->table<db::PAVAD>().create());
    Context w(inst->store());
    Connection* c = w.connection(StoreKind::Shared);
    uint64_t before = c->statementsSent();
    ASSERT_TRUE(w.table<ZM01D>().open());
    EXPECT_EQ(c->statementsSent() - before, 1u);
    w.table<ZM01D>().close();
    before = c->statementsSent();
    w.prepareOpen({&w.table<ZM01D>(), &w.table<db::PAVAD>()});
    ASSERT_TRUE(w.table<ZM01D>().open());
    ASSERT_TRUE(w.table<db::PAVAD>().open(M_READWRITE | M_DENY_ALL));
    EXPECT_EQ(c->statementsSent() - before, 2u);  // the exclusive open is written at once
    // The exclusive open is seen by another station.
    Context other(inst->store());
    EXPECT_FALSE(other.table<db::PAVAD>().open());
    EXPECT_EQ(other.errorCode(), E_LOCKED);
}

// Opens whose checks were fetched together refuse as their own checks
// would: a table another station holds alone stays refused, a missing one
// is not found until it is made here, and on the embedded store such an
// open sends only its own row.
TEST_P(Storage, OpensWithChecksFetchedTogetherRefuseAsTheirOwnWould) {
    employees(*ctx).close();
    Context holder(inst->store());
    ASSERT_TRUE(holder.table<ZM01D>().open(M_READWRITE | M_DENY_ALL));
    Context w(inst->store());
    auto& zm = w.table<ZM01D>();
    auto& pavad = w.table<db::PAVAD>();
    w.prepareOpen({&zm, &pavad});
    EXPECT_FALSE(zm.open());
    EXPECT_EQ(w.errorCode(), E_LOCKED);
    ASSERT_TRUE(pavad.create());
    ASSERT_TRUE(pavad.open()) << w.errorCode();
    pavad.close();
    holder.table<ZM01D>().close();
    w.prepareOpen({&zm, &pavad});
    Connection* c = w.connection(StoreKind::Shared);
    const uint64_t before = c->statementsSent();
    ASSERT_TRUE(zm.open()) << w.errorCode();
    if (GetParam() == Backend::SQLite) {
        EXPECT_EQ(c->statementsSent() - before, 1u);
    }
    // What was made since is checked again.
    ASSERT_TRUE(pavad.remove());
    EXPECT_FALSE(pavad.open());
    EXPECT_EQ(w.errorCode(), E_NOT_FOUND_FILE);
}

TEST_P(Storage, AnOpenWriteTransactionDoesNotStopOthersOpeningOrHolding) {
    auto& a = employees(*ctx);
    addEmployee(a, 1, QStringLiteral("Vienas"));
    a.close();
    ASSERT_TRUE(a.open());
    ASSERT_TRUE(ctx->begin(2, {&a}));
    addEmployee(a, 2, QStringLiteral("Du"));
    Context other(inst->store());
    auto t0 = std::chrono::steady_clock::now();
    auto& b = other.table<ZM01D>();
    ASSERT_TRUE(b.open()) << other.errorCode();
    b.clear();
    b.rec.TN = 1;
    b.hold(0);
    EXPECT_TRUE(b.get(ZM01D::TN_KEY));
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(1));
    b.release();
    ASSERT_TRUE(ctx->commit());
}

TEST_P(Storage, TransactionsAreAllOrNothing) {
    auto& t = employees(*ctx);
    addEmployee(t, 1, QStringLiteral("Vienas"));
    ASSERT_TRUE(ctx->begin(2, {&t}));
    addEmployee(t, 2, QStringLiteral("Du"));
    // A duplicate inside the transaction fails alone ...
    t.clear();
    t.rec.TN = 1;
    t.rec.PVT = QStringLiteral("Kitas vienas");
    EXPECT_FALSE(t.add());
    EXPECT_EQ(ctx->errorCode(), E_DUPLICATE);
    // ... and the transaction goes on; rolled back, nothing of it stays.
    addEmployee(t, 3, QStringLiteral("Trys"));
    ctx->rollback();
    EXPECT_FALSE(ctx->inTransaction());
    EXPECT_EQ(walk(t, ZM01D::TN_KEY), QStringList{"Vienas"});

    ASSERT_TRUE(ctx->begin(2, {&t}));
    addEmployee(t, 2, QStringLiteral("Du"));
    ASSERT_TRUE(ctx->commit());
    EXPECT_EQ(walk(t, ZM01D::TN_KEY), (QStringList{"Vienas", "Du"}));
}

// A process-wide table first opened and held inside a window's transaction
// keeps its open and holds on the program's own connection: the window may
// end its transaction and close, the table stays open and registered for
// the rest of the program, and closing or releasing it later is safe.
TEST_P(Storage, AProcessWideTableOutlivesTheWindowThatOpenedIt) {
    ASSERT_TRUE(ctx->table<db::ZIM14>().create());
    for (bool commit : {true, false}) {
        {
            Context w(inst->store());
            auto& z = w.table<db::ZIM14>();
            ASSERT_TRUE(w.begin(2, {&z}));
            ASSERT_TRUE(z.open()) << w.errorCode();
            z.clear();
            z.rec.IP = QStringLiteral("UAB Langas");
            ASSERT_TRUE(z.add());
            ASSERT_TRUE(z.holdCurrent(1)) << w.errorCode();
            if (commit) ASSERT_TRUE(w.commit());
            else w.rollback();
        }
        auto& z = ctx->table<db::ZIM14>();
        EXPECT_TRUE(z.isOpen());
        // Still open in this program: another program may not replace it.
        auto program = inst->secondStore();
        Context other(*program);
        EXPECT_FALSE(other.table<db::ZIM14>().create()) << commit;
        EXPECT_EQ(other.errorCode(), E_LOCKED) << commit;
        if (commit) {
            // The closed window's hold went with it.
            auto& oz = other.table<db::ZIM14>();
            ASSERT_TRUE(oz.open());
            oz.set(-1);
            ASSERT_TRUE(oz.next());
            EXPECT_TRUE(oz.holdCurrent(0)) << other.errorCode();
            oz.release();
        }
        z.release();
        z.close();
        EXPECT_FALSE(z.isOpen());
    }
}

// A window's own hold never stops that window's write, whether the hold or
// the write runs inside its transaction; another window's hold still does.
TEST_P(Storage, AWindowsOwnHoldNeverBlocksItsWrite) {
    auto& z = ctx->table<db::ZIM14>();
    ASSERT_TRUE(z.create() && z.open());
    z.clear();
    z.rec.IP = QStringLiteral("UAB Pradinė");
    ASSERT_TRUE(z.add());
    // Held outside, written inside.
    ASSERT_TRUE(z.holdCurrent(1));
    ASSERT_TRUE(ctx->begin(2, {&z}));
    z.rec.IP = QStringLiteral("UAB Pirmoji");
    EXPECT_TRUE(z.put()) << ctx->errorCode();
    ASSERT_TRUE(ctx->commit());
    z.release();
    // Held inside, written outside.
    ASSERT_TRUE(ctx->begin(2, {&z}));
    ASSERT_TRUE(z.holdCurrent(1));
    ASSERT_TRUE(ctx->commit());
    z.rec.IP = QStringLiteral("UAB Antroji");
    EXPECT_TRUE(z.put()) << ctx->errorCode();
    // Another window: its write and its hold are refused, in a transaction or not.
    Context other(inst->store());
    auto& oz = other.table<db::ZIM14>();
    oz.rec.IP = QStringLiteral("UAB Kita");
    EXPECT_FALSE(oz.put());
    EXPECT_EQ(other.errorCode(), E_HELD);
    ASSERT_TRUE(other.begin(2, {&oz}));
    EXPECT_FALSE(oz.put());
    EXPECT_EQ(other.errorCode(), E_HELD);
    other.rollback();
    EXPECT_FALSE(oz.holdCurrent(0));
    EXPECT_EQ(other.errorCode(), E_HELD);
    z.release();
    EXPECT_TRUE(oz.holdCurrent(0));
    oz.rec.IP = QStringLiteral("UAB Kita");
    EXPECT_TRUE(oz.put()) << other.errorCode();
    oz.release();
}

// A holder writes the record only as it read it: a writer that came before
// the hold and stored a change after the holder's read makes the holder's
// write fail with 89, not overwrite that change.
TEST_P(Storage, AHolderDoesNotOverwriteAChangeItDidNotRead) {
    Context other(inst->store());
    auto& a = employees(*ctx);
    addEmployee(a, 5, QStringLiteral("Penktas"));
    a.clear();
    a.rec.TN = 5;
    a.hold(1);
    ASSERT_TRUE(a.get(ZM01D::TN_KEY));
    // The other station's write was under way before the hold (its hold
    // test already passed): here it lands between the holder's read and its
    // write.
    Connection* bc = other.connection(StoreKind::Shared);
    ASSERT_TRUE(bc->exec("UPDATE " + quoteIdent(a.state().loc.table) + " SET _ver=_ver+1 WHERE _id=?", {SqlVal::of(a.position())},
                         nullptr, other.error()));
    a.rec.PVT = QStringLiteral("Savininko");
    EXPECT_FALSE(a.put());
    EXPECT_EQ(ctx->errorCode(), E_CHANGED);
    // Read again under the hold, the write goes through.
    ASSERT_TRUE(a.holdCurrent(1));
    a.rec.PVT = QStringLiteral("Savininko");
    EXPECT_TRUE(a.put()) << ctx->errorCode();
    a.release();
}

TEST_P(Storage, ATransactionWaitsAtMostItsTimeOut) {
    Context other(inst->store());
    auto& a = employees(*ctx);
    auto& b = employees(other);
    addEmployee(a, 1, QStringLiteral("Vienas"));
    ASSERT_TRUE(ctx->begin(1, {&a}));
    a.clear();
    a.rec.TN = 1;
    ASSERT_TRUE(a.get(ZM01D::TN_KEY));
    a.rec.PVT = QStringLiteral("Keičiamas");
    ASSERT_TRUE(a.put()) << ctx->errorCode() << ctx->error().fileText.toStdString();
    auto t0 = std::chrono::steady_clock::now();
    bool began = other.begin(1, {&b});
    if (began) {
        // The server lets both begin; the second waits on the row instead.
        b.clear();
        b.rec.TN = 1;
        ASSERT_TRUE(b.get(ZM01D::TN_KEY));
        b.rec.PVT = QStringLiteral("Antras");
        EXPECT_FALSE(b.put());
        other.rollback();
    }
    EXPECT_EQ(other.errorCode(), E_LOCKED);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
    ASSERT_TRUE(ctx->commit());
}

// A write outside a transaction that meets another station's open
// transaction waits its busy time-out and fails as a busy table does.
TEST_P(Storage, AWriteOutsideATransactionWaitsABoundedTime) {
    Context other(inst->store());
    auto& a = employees(*ctx);
    auto& b = employees(other);
    addEmployee(a, 1, QStringLiteral("Vienas"));
    ASSERT_TRUE(ctx->begin(2, {&a}));
    addEmployee(a, 2, QStringLiteral("Du"));
    auto t0 = std::chrono::steady_clock::now();
    auto write = std::async(std::launch::async, [&] {
        b.clear();
        b.rec.TN = 3;
        b.rec.PVT = QStringLiteral("Trys");
        return b.add();
    });
    // Without a bound the write would wait for the commit: give it that
    // after a long while, so the test ends either way.
    bool bounded = write.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    if (!bounded) {
        ASSERT_TRUE(ctx->commit());
    }
    EXPECT_TRUE(bounded) << "the write waited for the other transaction";
    EXPECT_FALSE(write.get());
    EXPECT_EQ(other.errorCode(), E_LOCKED) << other.error().fileText.toStdString();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(15));
    if (bounded) {
        ASSERT_TRUE(ctx->commit());
    }
}

// While one window streams rows into a table, other writers, in a
// transaction or not, still get their turn within their busy time-out.
TEST_P(Storage, AStreamedWriteLetsOtherWritersIn) {
    auto& t = employees(*ctx);
    std::atomic<bool> started{false}, stop{false};
    std::atomic<int> streamed{0}, streamErrors{0};
    std::thread streamer([&] {
        Context w(inst->store());
        auto& s = w.table<ZM01D>();
        if (!s.open()) {
            streamErrors = 1;
            started = true;
            return;
        }
        s.stream();
        while (!stop) {
            // No staff number and no name: left out of the unique keys.
            s.clear();
            if (!s.add()) {
                ++streamErrors;
                break;
            }
            ++streamed;
            started = true;
        }
        s.flush();
    });
    while (!started) std::this_thread::yield();
    // Longer than the busy time-out (3 s), which a stream kept in one
    // transaction would use up.
    auto t0 = std::chrono::steady_clock::now();
    auto longest = std::chrono::steady_clock::duration::zero();
    int failures = 0, writes = 0;
    for (int tn = 1; std::chrono::steady_clock::now() - t0 < std::chrono::milliseconds(4000); ++tn) {
        auto w0 = std::chrono::steady_clock::now();
        bool inTx = tn % 2 == 0;
        bool good = !inTx || ctx->begin(2, {&t});
        if (good) {
            t.clear();
            t.rec.TN = int16_t(tn);
            t.rec.PVT = QStringLiteral("Rašytojas %1").arg(tn);
            good = t.add();
            if (inTx) good = good ? ctx->commit() : (ctx->rollback(), false);
        }
        failures += !good;
        ++writes;
        longest = std::max(longest, std::chrono::steady_clock::now() - w0);
    }
    stop = true;
    streamer.join();
    EXPECT_EQ(failures, 0) << "of " << writes << " writes";
    EXPECT_EQ(streamErrors, 0);
    EXPECT_GT(streamed, 0);
    std::printf("streamed %d rows; %d other writes, the longest %lld ms\n", int(streamed), writes,
                (long long)std::chrono::duration_cast<std::chrono::milliseconds>(longest).count());
}

TEST_P(Storage, BadValuesAreRefusedNotCut) {
    auto& t = employees(*ctx);
    t.clear();
    t.rec.TN = 1;
    int pvt = ZM01D::decl().fieldIndex("PVT");
    EXPECT_FALSE(t.setField(pvt, QString(36, QLatin1Char('x'))));
    EXPECT_EQ(ctx->errorCode(), E_BAD_VALUE);
    int tn = ZM01D::decl().fieldIndex("TN");
    EXPECT_FALSE(t.setField(tn, 70000));
    EXPECT_TRUE(t.setField(tn, 12));
    EXPECT_EQ(int(t.rec.TN), 12);
    int ma = ZM01D::decl().fieldIndex("MA");
    EXPECT_TRUE(t.setField(ma, QStringLiteral("1234.56")));
    EXPECT_EQ(t.field(ma).toString(), QStringLiteral("1234.56"));
    // An amount that does not fit marks its field; the record is not written.
    db::ZM01D_Rec& r = t.rec;
    Dec<4, 2> small;
    EXPECT_FALSE(small.set(*Decimal::parse(QStringLiteral("123456"))));
    r.TAR = small;
    EXPECT_FALSE(t.add());
    EXPECT_EQ(ctx->errorCode(), E_BAD_VALUE);
    EXPECT_EQ(ctx->error().fileText, QStringLiteral("ZM0:TAR"));
    EXPECT_EQ(t.records(), 0);
}

TEST_P(Storage, OpeningFailsWithTheNumberedErrors) {
    auto& t = ctx->table<ZM01D>();
    EXPECT_FALSE(t.open());
    EXPECT_EQ(ctx->errorCode(), E_NOT_FOUND_FILE);
    EXPECT_FALSE(t.get(ZM01D::TN_KEY));
    EXPECT_EQ(ctx->errorCode(), E_NOT_OPEN);
    ASSERT_TRUE(t.create());
    ASSERT_TRUE(t.open());
    EXPECT_FALSE(t.open());
    EXPECT_EQ(ctx->errorCode(), E_ALREADY_OPEN);
    t.close();

    // A table opened with another owner password cannot be read: the photo
    // table has its own.
    auto& p = ctx->table<db::PAVEIKSL>();
    ASSERT_TRUE(p.create());
    ASSERT_TRUE(p.open());
    p.close();
    StoreConfig wrong = inst->config();
    wrong.photoOwnerPassword = wrong.ownerPassword;
    Store other(wrong);
    Context oc(other);
    EXPECT_FALSE(oc.table<db::PAVEIKSL>().open());
    EXPECT_EQ(oc.errorCode(), E_ACCESS);
    EXPECT_TRUE(oc.table<ZM01D>().open());

    // An unknown table by name.
    EXPECT_EQ(ctx->table("NO_SUCH"), nullptr);
    EXPECT_EQ(ctx->errorCode(), E_NO_TABLE);
}

TEST_P(Storage, LayoutAndKeyChangesAreDetected) {
    auto& t = employees(*ctx);
    addEmployee(t, 1, QStringLiteral("Vienas"));
    addEmployee(t, 2, QStringLiteral("Du"));
    t.close();
    TableDecl rekeyed = ZM01D::decl();
    rekeyed.keys.pop_back();
    TableDecl wider = ZM01D::decl();
    wider.fields.back().elemSize += 1;
    wider.recordSize += 1;
    {
        Context c(inst->store());
        Table* k = c.table(rekeyed);
        EXPECT_FALSE(k->open());
        EXPECT_EQ(c.errorCode(), E_KEYS);
        ASSERT_TRUE(k->rebuildKeys()) << c.error().fileText.toStdString();
        ASSERT_TRUE(k->open());
        EXPECT_EQ(k->records(), 2);
        k->close();
        Table* w = c.table(wider);
        EXPECT_FALSE(w->open());
        EXPECT_EQ(c.errorCode(), E_LAYOUT);
        // The original declaration now needs its keys rebuilt again.
        EXPECT_FALSE(c.table<ZM01D>().open());
        EXPECT_EQ(c.errorCode(), E_KEYS);
        ASSERT_TRUE(c.table<ZM01D>().rebuildKeys());
        ASSERT_TRUE(c.table<ZM01D>().open());
        auto& z = c.table<ZM01D>();
        z.clear();
        z.rec.TN = 3;
        z.rec.PVT = QStringLiteral("Trys");
        ASSERT_TRUE(z.add());  // numbering goes on after the rebuilt rows
        EXPECT_GT(z.position(), 2);
    }
}

// A rebuild that fails half way (here a key made unique that the rows
// break) leaves the table as it was, rows and keys, and reports the error.
TEST_P(Storage, AFailedKeyRebuildKeepsTheRows) {
    auto& t = employees(*ctx);
    addEmployee(t, 1, QStringLiteral("Vienas"), 1);
    addEmployee(t, 2, QStringLiteral("Du"), 1);
    addEmployee(t, 3, QStringLiteral("Trys"), 2);
    t.close();
    TableDecl strict = ZM01D::decl();
    KeyDecl& k = strict.keys[ZM01D::KKL_KEY];
    k.attrs |= K_UNIQUE;
    k.comps.resize(1);  // the collective alone, which two rows share
    Context c(inst->store());
    Table* s = c.table(strict);
    EXPECT_FALSE(s->open());
    EXPECT_EQ(c.errorCode(), E_KEYS);
    EXPECT_FALSE(s->rebuildKeys());
    EXPECT_EQ(c.errorCode(), E_DUPLICATE);
    EXPECT_FALSE(c.inTransaction());
    EXPECT_FALSE(s->open());
    EXPECT_EQ(c.errorCode(), E_KEYS);
    auto& z = c.table<ZM01D>();
    ASSERT_TRUE(z.open()) << c.errorCode();
    EXPECT_EQ(z.records(), 3);
    EXPECT_EQ(walk(z, ZM01D::KKL_KEY), (QStringList{"Du", "Vienas", "Trys"}));
}

TEST_P(Storage, SharingModesAndTheRecoveryCommand) {
    auto& t = employees(*ctx);
    t.close();
    ASSERT_TRUE(t.open(M_READWRITE | M_DENY_ALL));
    Context other(inst->store());
    EXPECT_FALSE(other.table<ZM01D>().open());
    EXPECT_EQ(other.errorCode(), E_LOCKED);
    // The command clears only locks whose owner is gone.
    EXPECT_TRUE(other.table<ZM01D>().send(QString::fromLatin1(kRecoverCommand)));
    EXPECT_FALSE(other.table<ZM01D>().open());
    t.close();
    EXPECT_TRUE(other.table<ZM01D>().open());
}

TEST_P(Storage, MemosAndBlobsTravelWithTheirRecord) {
    auto& p = ctx->table<db::PAVEIKSL>();
    ASSERT_TRUE(p.create());
    ASSERT_TRUE(p.open());
    QByteArray photo(5000, '\x89');
    p.clear();
    p.rec.TN = 5;
    p.setBlob(0, photo);
    ASSERT_TRUE(p.add());
    p.clear();
    p.rec.TN = 5;
    ASSERT_TRUE(p.get(db::PAVEIKSL::TN_KEY));
    EXPECT_EQ(p.blob(0), photo);
    // A walk long enough for every kind of page brings each record's own
    // (every seventh has none, which must not keep the one before).
    auto photoOf = [](int tn) { return tn % 7 ? QByteArray::number(tn).repeated(3) : QByteArray(); };
    ASSERT_TRUE(ctx->begin(30, {&p}));
    for (int tn = 6; tn <= 800; ++tn) {
        p.clear();
        p.rec.TN = int16_t(tn);
        p.setBlob(0, photoOf(tn));
        ASSERT_TRUE(p.add());
    }
    ASSERT_TRUE(ctx->commit());
    int n = 0;
    p.set(db::PAVEIKSL::TN_KEY);
    while (p.next() && n < 1000) {
        ++n;
        if (p.rec.TN > 5) {
            ASSERT_EQ(p.blob(0), photoOf(p.rec.TN)) << p.rec.TN;
        }
    }
    EXPECT_EQ(n, 796);
}

// On a server that has lz4, a record's long values are stored compressed
// with it: the default's compression costs several times as much on every
// write of a large record.
TEST_P(Storage, LongValuesAreStoredWithTheServersFastCompression) {
    if (GetParam() != Backend::PostgreSQL) GTEST_SKIP() << "the embedded store does not compress";
    auto& p = ctx->table<db::PAVEIKSL>();
    ASSERT_TRUE(p.create());
    ASSERT_TRUE(p.open());
    Connection* c = ctx->connection(StoreKind::Shared);
    Rows has;
    ASSERT_TRUE(c->exec("SELECT 1 FROM pg_settings WHERE name = 'default_toast_compression' AND 'lz4' = ANY(enumvals)", {}, &has,
                        ctx->error()));
    if (!has.count()) GTEST_SKIP() << "this server has no lz4";
    p.clear();
    p.rec.TN = 5;
    p.setBlob(0, QByteArray(5000, 'x'));
    ASSERT_TRUE(p.add());
    Rows r;
    ASSERT_TRUE(c->exec("SELECT pg_column_compression(m0)::bytea FROM " + quoteIdent(p.state().loc.table), {}, &r, ctx->error()))
        << ctx->error().fileText.toStdString();
    ASSERT_EQ(r.count(), 1u);
    EXPECT_EQ(r.at(0, 0).b, "lz4");
    p.clear();
    p.rec.TN = 5;
    ASSERT_TRUE(p.get(db::PAVEIKSL::TN_KEY));
    EXPECT_EQ(p.blob(0), QByteArray(5000, 'x'));
}

const QString kLost = QStringLiteral("Nutrūko ryšys su duomenų bazės serveriu ");

// One failure that tells the loss in the clerk's words, naming the server.
::testing::AssertionResult toldLost(const Context& c, bool failed, bool rolledBack) {
    const ErrorState& e = c.error();
    if (!failed) return ::testing::AssertionFailure() << "the operation succeeded";
    if (e.code != E_FILE_SYSTEM || !e.text.startsWith(kLost) || !e.fileText.startsWith(kLost) ||
        e.text.size() <= kLost.size() + 1 || !e.text.endsWith(QStringLiteral(".")))
        return ::testing::AssertionFailure() << e.code << " " << e.text.toStdString() << " / " << e.fileText.toStdString();
    if (e.text.contains(QStringLiteral("Nebaigti pakeitimai atšaukti.")) != rolledBack)
        return ::testing::AssertionFailure() << "rolled back told wrong: " << e.text.toStdString();
    return ::testing::AssertionSuccess();
}

// A window holds a record, another is in a transaction, and the program
// holds a user's row when the server ends their sessions: each tells it
// once, naming the server, and its next operation runs on a new connection.
// The holds went with the session: a write that relied on one takes it
// again and goes through when nobody changed the record meanwhile, and fails
// as for a changed record until it is read again when somebody did; the
// transaction's rows are gone.
TEST_P(Storage, ALostConnectionIsToldOnceAndMended) {
    if (GetParam() != Backend::PostgreSQL) GTEST_SKIP() << "the embedded store has no connection to lose";
    auto admin = inst->secondStore();
    auto& t = employees(*ctx);
    addEmployee(t, 1, QStringLiteral("Vienas"));
    addEmployee(t, 2, QStringLiteral("Du"));
    auto& users = ctx->table<db::VTEK>();
    ASSERT_TRUE(users.create());
    ASSERT_TRUE(users.open());
    users.clear();
    users.rec.VA = QStringLiteral("Jonas");
    ASSERT_TRUE(users.add());

    // Window A holds employee 1; window B has added employee 3 in a
    // transaction it has not ended.
    t.clear();
    t.rec.TN = 1;
    t.hold(1);
    ASSERT_TRUE(t.get(ZM01D::TN_KEY));
    Context b(inst->store());
    auto& tb = employees(b);
    ASSERT_TRUE(b.begin(2, {&tb}));
    tb.clear();
    tb.rec.TN = 3;
    tb.rec.PVT = QStringLiteral("Trys");
    ASSERT_TRUE(tb.add());
    ASSERT_NO_FATAL_FAILURE(testing_support::endSessions(*admin));

    // A: the write finds the loss.  Another station changes the record,
    // which the lost hold no longer keeps out: the next write fails as for
    // a changed record; after the record is read again with a hold the
    // write goes through.
    t.rec.PVT = QStringLiteral("Pirmas");
    EXPECT_TRUE(toldLost(*ctx, !t.put(), false));
    {
        Context o(*admin);
        auto& to = employees(o);
        to.clear();
        to.rec.TN = 1;
        ASSERT_TRUE(to.get(ZM01D::TN_KEY));
        to.rec.ADR = QStringLiteral("Kitoje vietoje");
        ASSERT_TRUE(to.put()) << o.error().fileText.toStdString();
    }
    EXPECT_FALSE(t.put());
    EXPECT_EQ(ctx->errorCode(), E_CHANGED);
    t.clear();
    t.rec.TN = 1;
    t.hold(1);
    ASSERT_TRUE(t.get(ZM01D::TN_KEY)) << ctx->error().fileText.toStdString();
    // The new hold keeps another station out as the old one did.
    {
        Context o(*admin);
        auto& to = employees(o);
        to.clear();
        to.rec.TN = 1;
        ASSERT_TRUE(to.get(ZM01D::TN_KEY));
        to.rec.PVT = QStringLiteral("Kitas");
        EXPECT_FALSE(to.put());
        EXPECT_EQ(o.errorCode(), E_HELD);
    }
    t.rec.PVT = QStringLiteral("Pirmas");
    EXPECT_TRUE(t.put()) << ctx->errorCode() << " " << ctx->error().fileText.toStdString();
    t.release();

    // B: its commit finds the loss and says the changes were not kept; its
    // next read works and the added row is not there.
    EXPECT_TRUE(toldLost(b, !b.commit(), true));
    EXPECT_FALSE(b.inTransaction());
    tb.clear();
    tb.rec.TN = 2;
    EXPECT_TRUE(tb.get(ZM01D::TN_KEY)) << b.error().fileText.toStdString();
    tb.clear();
    tb.rec.TN = 3;
    EXPECT_FALSE(tb.get(ZM01D::TN_KEY));
    EXPECT_EQ(b.errorCode(), E_NOT_FOUND);
    tb.clear();
    tb.rec.TN = 1;
    ASSERT_TRUE(tb.get(ZM01D::TN_KEY));
    EXPECT_EQ(tb.rec.PVT.str(), QStringLiteral("Pirmas"));

    // The program's own tables: a window holds a user's row, and this time
    // the program's connection is the first to find the loss.  A
    // transaction ended before leaves an idle connection in the pool, lost
    // too: the next transaction starts on a new one without a word.
    ASSERT_TRUE(b.begin(2, {&tb}));
    ASSERT_TRUE(b.commit());
    users.clear();
    users.rec.VA = QStringLiteral("Jonas");
    users.hold(1);
    ASSERT_TRUE(users.get(db::VTEK::VAR_KEY));
    ASSERT_NO_FATAL_FAILURE(testing_support::endSessions(*admin));
    users.rec.ADM = 1;
    EXPECT_TRUE(toldLost(*ctx, !users.put(), false));
    // Nobody changed the row meanwhile: the next write takes the hold again
    // and goes through at once, and the hold keeps another station out.
    EXPECT_TRUE(users.put()) << ctx->errorCode() << " " << ctx->error().fileText.toStdString();
    {
        auto another = inst->secondStore();
        Context o(*another);
        auto& uo = o.table<db::VTEK>();
        ASSERT_TRUE(uo.open());
        uo.clear();
        uo.rec.VA = QStringLiteral("Jonas");
        ASSERT_TRUE(uo.get(db::VTEK::VAR_KEY));
        uo.rec.ADM = 2;
        EXPECT_FALSE(uo.put());
        EXPECT_EQ(o.errorCode(), E_HELD);
    }
    users.release();
    // Window B's share of the program's connection went too: its next
    // operation runs on the new one, with nothing told.
    ASSERT_TRUE(b.begin(2, {&tb})) << b.error().fileText.toStdString();
    tb.clear();
    tb.rec.TN = 4;
    tb.rec.PVT = QStringLiteral("Keturi");
    ASSERT_TRUE(tb.add()) << b.error().fileText.toStdString();
    ASSERT_TRUE(b.commit()) << b.error().fileText.toStdString();
    Context o(*admin);
    auto& uo = o.table<db::VTEK>();
    ASSERT_TRUE(uo.open());
    uo.clear();
    uo.rec.VA = QStringLiteral("Jonas");
    ASSERT_TRUE(uo.get(db::VTEK::VAR_KEY));
    EXPECT_EQ(int(uo.rec.ADM), 1);
    auto& to = employees(o);
    to.clear();
    to.rec.TN = 4;
    EXPECT_TRUE(to.get(ZM01D::TN_KEY));
}

INSTANTIATE_TEST_SUITE_P(Backends, Storage, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

// A missing data folder is error 3, not a crash.
TEST(StorageFolders, MissingDataFolder) {
    QTemporaryDir d;
    StoreConfig c;
    c.workingDir = d.filePath(QStringLiteral("prog"));
    c.workDir = d.filePath(QStringLiteral("w"));
    Store s(c);
    Context ctx(s);
    EXPECT_FALSE(ctx.table<ZM01D>().open());
    EXPECT_EQ(ctx.errorCode(), E_PATH);
}

// A name is found on disk whatever the case of its letters, the folders'
// too; a name that is not there, or whose folder is not, stays as written.
TEST(StorageFolders, NamesAreFoundWhateverTheirCase) {
    QTemporaryDir d;
    ASSERT_TRUE(QDir(d.path()).mkpath(QStringLiteral("dat")));
    QFile f(d.filePath(QStringLiteral("dat/Tab.TXT")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString found = d.filePath(QStringLiteral("dat/Tab.TXT"));
    const std::pair<const char*, QString> cases[] = {
        {"dat/Tab.TXT", found},
        {"dat/tab.txt", found},
        {"DAT/tab.txt", found},
        {"dat/../dat/TAB.txt", found},
        {"dat/kita.dat", d.filePath(QStringLiteral("dat/kita.dat"))},
        {"DAT/kita.dat", d.filePath(QStringLiteral("dat/kita.dat"))},
        {"nera/tab.txt", d.filePath(QStringLiteral("nera/tab.txt"))},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(resolveCaseInsensitive(d.filePath(QString::fromLatin1(name))), expected) << name;
    // The same when the folders are listed once for many names.
    {
        FolderBatch batch;
        for (int pass = 0; pass < 2; ++pass)
            for (const auto& [name, expected] : cases)
                EXPECT_EQ(resolveCaseInsensitive(d.filePath(QString::fromLatin1(name))), expected) << name << pass;
    }
    // A file renamed after the batch is found by its new name.
    ASSERT_TRUE(QFile::rename(found, d.filePath(QStringLiteral("dat/TAB.txt"))));
    EXPECT_EQ(resolveCaseInsensitive(d.filePath(QStringLiteral("dat/tab.txt"))), d.filePath(QStringLiteral("dat/TAB.txt")));
    {
        FolderBatch batch;
        EXPECT_EQ(resolveCaseInsensitive(d.filePath(QStringLiteral("dat/Tab.TXT"))), d.filePath(QStringLiteral("dat/TAB.txt")));
    }
}

TEST(StorageFolders, NamesMapToThisMachine) {
    QTemporaryDir d;
    QDir(d.path()).mkpath(QStringLiteral("DAT"));
    QDir(d.path()).mkpath(QStringLiteral("prog"));
    StoreConfig c;
    c.workingDir = d.filePath(QStringLiteral("prog"));
    c.workDir = d.filePath(QStringLiteral("kolv"));
    Store s(c);
    EXPECT_EQ(s.path(QStringLiteral("..\\dat\\ZIM14")), d.filePath(QStringLiteral("DAT/ZIM14")));
    EXPECT_EQ(s.path(QStringLiteral("c:\\temp\\Atap01vi.dat")), d.filePath(QStringLiteral("kolv/Atap01vi.dat")));
    EXPECT_EQ(s.locate(QStringLiteral("c:\\temp\\Atap01vi.dat")).kind, StoreKind::Work);
    EXPECT_EQ(s.locate(QStringLiteral("..\\dat\\ZIM14")).kind, StoreKind::Shared);
    EXPECT_EQ(s.locate(QStringLiteral("..\\DAT\\zim14")).table, s.locate(QStringLiteral("..\\dat\\ZIM14")).table);
    // The same name in the work folder, or another name, is another table,
    // however often the first was located.
    EXPECT_NE(s.locate(QStringLiteral("c:\\temp\\ZIM14")).table, s.locate(QStringLiteral("..\\dat\\ZIM14")).table);
    EXPECT_NE(s.locate(QStringLiteral("..\\dat\\ZIM15")).table, s.locate(QStringLiteral("..\\dat\\ZIM14")).table);
}

// A program that closes folds its stores' logs back into the databases and
// leaves them there empty: the database files alone hold what it wrote (a
// copy of the folder needs nothing else), the next start has no log to
// read back nor one to make, and a program that ended without closing still
// has its log read back by the next.
TEST(StorageFolders, AClosedStoreLeavesItsLogsInPlaceAndEmpty) {
    Installation inst(Backend::SQLite);
    ASSERT_TRUE(inst.ready());
    const QString db = inst.root() + QStringLiteral("/dat/duomenys.db");
    const QString logs[] = {db + QStringLiteral("-wal"), db + QStringLiteral("-locks-wal")};
    auto write = [&](int tn, const char* name) {
        auto store = inst.secondStore();
        Context ctx(*store);
        auto& t = ctx.table<ZM01D>();
        if (!t.open()) {
            ASSERT_TRUE(t.create()) << ctx.errorText().toStdString();
            ASSERT_TRUE(t.open());
        }
        t.clear();
        t.rec.TN = int16_t(tn);
        t.rec.PVT = QString::fromUtf8(name);
        ASSERT_TRUE(t.add()) << ctx.errorText().toStdString();
    };
    write(7, "Jonaitis Petras");
    for (const QString& log : logs) {
        EXPECT_TRUE(QFileInfo::exists(log)) << log.toStdString();
        EXPECT_EQ(QFileInfo(log).size(), 0) << log.toStdString();
    }
    // The database file read as it is, with no log beside it.
    QTemporaryDir alone;
    const QString copy = alone.filePath(QStringLiteral("duomenys.db"));
    ASSERT_TRUE(QFile::copy(db, copy));
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(copy.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // By reference: the handle is closed and a second one opened below.
    auto count = [&raw](const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        int n = -1;
        if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return n;
    };
    const std::string table = Store(inst.config()).locate(QString::fromLatin1(ZM01D::decl().fileName)).table;
    EXPECT_EQ(count("SELECT count(*) FROM " + table), 1);
    sqlite3_close(raw);
    // A second program adds its record to the emptied log and is ended
    // without closing: the next start reads both records.
    {
        auto store = inst.secondStore();
        Context ctx(*store);
        auto& t = ctx.table<ZM01D>();
        ASSERT_TRUE(t.open());
        t.clear();
        t.rec.TN = 8;
        t.rec.PVT = QStringLiteral("Petraitis Jonas");
        ASSERT_TRUE(t.add());
        ASSERT_GT(QFileInfo(logs[0]).size(), 0);
        QTemporaryDir left;
        for (const QString& f : {db, logs[0]}) ASSERT_TRUE(QFile::copy(f, left.filePath(QFileInfo(f).fileName())));
        ASSERT_EQ(sqlite3_open_v2(left.filePath(QStringLiteral("duomenys.db")).toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE,
                                  nullptr),
                  SQLITE_OK);
        EXPECT_EQ(count("SELECT count(*) FROM " + table), 2);
        sqlite3_close(raw);
    }
}

// The first write into a log that a close emptied waits for the disk to hold
// the log's new header: a program about to write starts the log itself,
// before any write of data, and changes nothing by it.
TEST(StorageFolders, AConnectionStartsTheLogAClosedStoreEmptied) {
    Installation inst(Backend::SQLite);
    ASSERT_TRUE(inst.ready());
    const QString log = inst.root() + QStringLiteral("/dat/duomenys.db-wal");
    // A record added through its own context, the table made first when
    // there is none; the records the table holds.
    auto add = [](Store& store, int tn) {
        Context ctx(store);
        auto& t = ctx.table<ZM01D>();
        if (!t.open()) {
            ASSERT_TRUE(t.create() && t.open()) << ctx.errorText().toStdString();
        }
        t.clear();
        t.rec.TN = int16_t(tn);
        ASSERT_TRUE(t.add()) << ctx.errorText().toStdString();
    };
    auto records = [](Store& store) {
        Context ctx(store);
        auto& t = ctx.table<ZM01D>();
        EXPECT_TRUE(t.open()) << ctx.errorText().toStdString();
        return t.records();
    };
    // Started: by the one about to write, before it writes.
    auto started = [&](Store& store) {
        ErrorState e;
        Connection* c = store.processConnection(StoreKind::Shared, e);
        if (!c) return qint64(-1);
        c->startEmptiedLog();
        return QFileInfo(log).size();
    };
    add(*inst.secondStore(), 7);
    ASSERT_EQ(QFileInfo(log).size(), 0) << "the close empties the log";
    {
        auto store = inst.secondStore();
        EXPECT_GT(started(*store), 0) << "the log is started";
        EXPECT_EQ(records(*store), 1) << "and nothing is changed by it";
    }
    EXPECT_EQ(QFileInfo(log).size(), 0) << "the close empties it again";
    // Another program's log, not empty, is not written to.
    auto running = inst.secondStore();
    add(*running, 8);
    const qint64 before = QFileInfo(log).size();
    auto store = inst.secondStore();
    EXPECT_EQ(started(*store), before);
    EXPECT_EQ(records(*store), 2);
}

// A server that accepts the connection but never answers is given up after
// the connect time-out.
TEST(StorageFolders, AServerThatDoesNotAnswerIsGivenUp) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(fd, 4), 0);  // the kernel completes the connect; nobody answers
    socklen_t len = sizeof a;
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len), 0);
    QTemporaryDir d;
    StoreConfig c;
    c.workingDir = d.filePath(QStringLiteral("prog"));
    c.workDir = d.filePath(QStringLiteral("w"));
    c.backend = Backend::PostgreSQL;
    c.conninfo = QStringLiteral("host=127.0.0.1 port=%1 user=nobody dbname=nothing").arg(ntohs(a.sin_port));
    c.connectTimeoutSec = 2;
    Store s(c);
    Context ctx(s);
    auto t0 = std::chrono::steady_clock::now();
    auto opened = std::async(std::launch::async, [&] { return ctx.table<ZM01D>().open(); });
    // Without a time-out the connect would wait for ever: closing the
    // socket after a long while ends it either way.
    bool bounded = opened.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    ::close(fd);
    EXPECT_TRUE(bounded);
    EXPECT_FALSE(opened.get());
    EXPECT_EQ(ctx.errorCode(), E_FILE_SYSTEM);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(20));
}

// The embedded store refuses a data folder on a network file system, and
// says how several computers share data.
TEST(StorageFolders, ADataFolderOnANetworkFileSystemIsRefused) {
    struct Case {
        int64_t type;
        bool network;
    };
    const Case cases[] = {{0x6969, true},  {0xFF534D42, true},  {0xFE534D42, true},  {0x517B, true},
                          {0xEF53, false}, {0x01021994, false}, {0x9123683E, false}, {0x58465342, false}};
    for (const Case& c : cases) EXPECT_EQ(isNetworkFileSystem(c.type), c.network) << std::hex << c.type;
    EXPECT_FALSE(isNetworkFileSystem(fileSystemType(QDir::tempPath())));

    struct ProbeGuard {
        ProbeGuard() {
            setFileSystemProbe([](const QString&) -> int64_t { return 0x6969; });
        }
        ~ProbeGuard() { setFileSystemProbe(nullptr); }
    };
    Installation inst(Backend::SQLite);
    ASSERT_TRUE(inst.ready());
    {
        ProbeGuard nfs;
        Context ctx(inst.store());
        EXPECT_FALSE(ctx.table<ZM01D>().open());
        EXPECT_EQ(ctx.errorCode(), E_FILE_SYSTEM);
        EXPECT_TRUE(ctx.error().fileText.contains(QStringLiteral("tinklo diske"))) << ctx.error().fileText.toStdString();
        EXPECT_TRUE(ctx.error().fileText.contains(QStringLiteral("PostgreSQL")));
    }
    Context ctx(inst.store());
    EXPECT_TRUE(ctx.table<ZM01D>().create());
}

// A station that died on another computer (the folder was shared once, or
// moved) leaves holds and a session that the recovery command clears; on
// both backends the command forgets the sessions of owners that are gone.
TEST_P(Storage, TheRecoveryCommandClearsWhatGoneOwnersLeft) {
    auto& t = employees(*ctx);
    addEmployee(t, 1, QStringLiteral("Vienas"));
    Connection* c = ctx->connection(StoreKind::Shared);
    const QByteArray table = QByteArray::fromStdString(t.state().loc.table);
    const QByteArray gone = "gone-owner-of-another-computer";
    ASSERT_TRUE(c->execMeta("INSERT INTO _sessions VALUES (?,?,?,?,?)",
                            {SqlVal::of(gone), SqlVal::of(QByteArray("kitas-kompiuteris")), SqlVal::of(int64_t(1)),
                             SqlVal::of(int64_t(0)), SqlVal::of(int64_t(0))},
                            nullptr, ctx->error()));
    ASSERT_TRUE(
        c->execMeta("INSERT INTO _opens VALUES (?,?,?,?)",
                    {SqlVal::of(table), SqlVal::of(gone), SqlVal::of(int64_t(1)), SqlVal::of(int64_t(M_READWRITE | M_DENY_ALL))},
                    nullptr, ctx->error()));
    if (GetParam() == Backend::SQLite) {
        ASSERT_TRUE(c->execMeta("INSERT INTO _holds VALUES (?,?,?,?)",
                                {SqlVal::of(table), SqlVal::of(t.position()), SqlVal::of(gone), SqlVal::of(int64_t(0))}, nullptr,
                                ctx->error()));
    }
    // Its hold does not stop a holder or a writer here.
    t.clear();
    t.rec.TN = 1;
    t.hold(0);
    ASSERT_TRUE(t.get(ZM01D::TN_KEY)) << ctx->errorCode();
    t.rec.PVT = QStringLiteral("Pirmas");
    EXPECT_TRUE(t.put()) << ctx->errorCode();
    t.release();
    // Its deny-all open keeps others out until the recovery command.
    Context other(inst->store());
    auto& o = other.table<ZM01D>();
    EXPECT_FALSE(o.open());
    EXPECT_EQ(other.errorCode(), E_LOCKED);
    EXPECT_TRUE(o.send(QString::fromLatin1(kRecoverCommand)));
    EXPECT_TRUE(o.open()) << other.errorCode();
    for (const char* book : {"_sessions", "_opens", "_holds"}) {
        if (GetParam() == Backend::PostgreSQL && std::string(book) == "_holds") continue;
        Rows r;
        ASSERT_TRUE(
            c->execMeta(std::string("SELECT count(*) FROM ") + book + " WHERE owner=?", {SqlVal::of(gone)}, &r, ctx->error()));
        EXPECT_EQ(r.at(0, 0).i, 0) << book;
    }
    // The live ones stay: this program's own session and open.
    Rows r;
    ASSERT_TRUE(c->execMeta("SELECT count(*) FROM _opens WHERE owner=?", {SqlVal::of(c->owner().toUtf8())}, &r, ctx->error()));
    EXPECT_EQ(r.at(0, 0).i, 1);
}

// Stations that log in as two different roles without privileges see each
// other alive: the recovery at open keeps the other's open, and no table it
// has open is replaced.  Once its session has ended it is seen as gone.
TEST(StorageRoles, StationsOfTwoPlainRolesSeeEachOtherAlive) {
    if (testing_support::pgConninfo().isEmpty()) GTEST_SKIP() << "no PostgreSQL server (SUITE_TEST_PG)";
    Installation inst(Backend::PostgreSQL);
    ASSERT_TRUE(inst.ready());
    Context admin(inst.store());
    Connection* ac = admin.connection(StoreKind::Shared);
    ASSERT_TRUE(ac);
    ASSERT_TRUE(admin.table<ZM01D>().create());
    Rows r;
    ASSERT_TRUE(ac->exec("SELECT current_schema()::bytea", {}, &r, admin.error()));
    const std::string schema = r.at(0, 0).b.toStdString();
    const std::string roles[2] = {schema + "_a", schema + "_b"};
    struct Roles {
        Connection* c;
        std::vector<std::string> made;
        ~Roles() {
            ErrorState e;
            for (const auto& n : made) {
                c->exec("DROP OWNED BY " + quoteIdent(n), e);
                c->exec("DROP ROLE " + quoteIdent(n), e);
            }
        }
    } guard{ac, {}};
    for (const auto& n : roles) {
        if (!ac->exec("CREATE ROLE " + quoteIdent(n) + " LOGIN NOSUPERUSER", admin.error()))
            GTEST_SKIP() << "the server refuses CREATE ROLE: " << admin.error().fileText.toStdString();
        guard.made.push_back(n);
        for (const std::string grant :
             {"GRANT USAGE, CREATE ON SCHEMA ", "GRANT ALL ON ALL TABLES IN SCHEMA ", "GRANT ALL ON ALL SEQUENCES IN SCHEMA "})
            ASSERT_TRUE(ac->exec(grant + quoteIdent(schema) + " TO " + quoteIdent(n), admin.error()))
                << admin.error().fileText.toStdString();
    }
    auto as = [&](const std::string& role) {
        StoreConfig c = inst.config();
        c.conninfo += QStringLiteral(" user=") + QString::fromStdString(role);
        return std::make_unique<Store>(c);
    };
    auto storeA = as(roles[0]), storeB = as(roles[1]);
    auto a = std::make_unique<Context>(*storeA);
    Context b(*storeB);
    ASSERT_TRUE(a->table<ZM01D>().open(M_READWRITE | M_DENY_ALL)) << a->error().fileText.toStdString();
    auto& bt = b.table<ZM01D>();
    EXPECT_FALSE(bt.open());
    EXPECT_EQ(b.errorCode(), E_LOCKED) << b.error().fileText.toStdString();
    EXPECT_TRUE(bt.send(QString::fromLatin1(kRecoverCommand)));
    EXPECT_FALSE(bt.open());
    EXPECT_EQ(b.errorCode(), E_LOCKED);
    EXPECT_FALSE(bt.create());
    EXPECT_EQ(b.errorCode(), E_LOCKED);
    // The station's session ends without saying so (its process was killed).
    const QByteArray owner = a->connection(StoreKind::Shared)->station().toUtf8();
    ASSERT_TRUE(ac->exec("SELECT pg_terminate_backend(CAST(pid AS integer)) FROM _sessions WHERE owner = ?", {SqlVal::of(owner)},
                         nullptr, admin.error()));
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool gone = false;
    while (!gone && std::chrono::steady_clock::now() < until) {
        Rows n;
        ASSERT_TRUE(ac->exec("SELECT count(*) FROM pg_stat_activity a JOIN _sessions s ON s.pid = a.pid WHERE s.owner = ?",
                             {SqlVal::of(owner)}, &n, admin.error()));
        gone = n.at(0, 0).i == 0;
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(gone);
    EXPECT_TRUE(bt.send(QString::fromLatin1(kRecoverCommand)));
    EXPECT_TRUE(bt.open()) << b.errorCode();
    a.reset();
}

}  // namespace
