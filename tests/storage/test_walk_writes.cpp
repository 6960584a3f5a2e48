// A walk that writes as it goes, on both backends: it yields what a read
// from its position after every write would yield (the record it rewrote
// followed to its new place, rows rewritten, deleted or added ahead seen as
// they are now), and it reads each page once.
#include "support/fixture.h"
#include "tables/employees.h"
#include "tables/suite.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace st;
using db::ZM01D;

namespace {

struct Emp {
    int tn = 0;
    QString name;
    int kkl = 0;
    int64_t id = 0;
};

// The statements sent while it lives, also when an assertion leaves early.
class Sent {
public:
    explicit Sent(std::vector<SentStatement>& log) { Connection::recordTo(&log); }
    ~Sent() { stop(); }
    void stop() { Connection::recordTo(nullptr); }
};

// Whether a statement reads a page: its row count is bound, or written in
// (on the server), and more than the one row of a keyed read.
bool readsPage(const std::string& sql) {
    const size_t at = sql.rfind(" LIMIT ");
    if (at == std::string::npos) return false;
    const std::string count = sql.substr(at + 7);
    return count == "?" || (!count.empty() && count.find_first_not_of("0123456789") == std::string::npos && count != "1");
}

// The page reads of a table's walks among the statements sent.
int pageReads(const std::vector<SentStatement>& log, const std::string& table) {
    int n = 0;
    for (const SentStatement& s : log)
        if (!s.meta && s.sql.rfind("SELECT", 0) == 0 && readsPage(s.sql) && s.sql.find(quoteIdent(table)) != std::string::npos)
            ++n;
    return n;
}

class WalkWrites : public testing_support::OnBackend {
protected:
    void SetUp() override {
        OnBackend::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (Table* t : {static_cast<Table*>(&ctx->table<ZM01D>()), static_cast<Table*>(&ctx->table<db::PAVAD>())})
            if (!t->open()) {
                ASSERT_TRUE(t->create() && t->open()) << t->label();
            }
    }
};

// The stored employees and the walk's place among them: what a read from the
// walk's position would give next, kept as the walk writes.
class Model {
public:
    Model(Tbl<ZM01D>& t, int key, int dir) : t_(t), key_(key), dir_(dir) {}

    // Where a record stands in the walk's key, as the databases order it.
    std::string order(const Emp& e) const {
        auto pad = [](int64_t v, int w) { return QString::number(v).rightJustified(w, QLatin1Char('0')).toStdString(); };
        if (key_ == ZM01D::TN_KEY) return pad(e.tn, 6);
        return pad(e.kkl, 6) + e.name.toUpper().toStdString() + '\0' + pad(e.id, 20);
    }
    bool walked(const Emp& e) const { return key_ != ZM01D::TN_KEY || e.tn != 0; }
    void keep(const Emp& e) {
        if (walked(e)) rows_[order(e)] = e;
        byTn_[e.tn] = e;
    }
    void forget(const Emp& e) {
        rows_.erase(order(e));
        byTn_.erase(e.tn);
    }
    bool has(int tn) const { return byTn_.count(tn) != 0; }
    const Emp* find(int tn) const {
        auto it = byTn_.find(tn);
        return it == byTn_.end() ? nullptr : &it->second;
    }
    // The record a read from the walk's position gives next.
    const Emp* next() const {
        if (!started_) {
            if (rows_.empty()) return nullptr;
            return dir_ > 0 ? &rows_.begin()->second : &rows_.rbegin()->second;
        }
        if (dir_ > 0) {
            auto it = rows_.upper_bound(at_);
            return it == rows_.end() ? nullptr : &it->second;
        }
        auto it = rows_.lower_bound(at_);
        if (it == rows_.begin()) return nullptr;
        return &std::prev(it)->second;
    }
    void passed(const Emp& e) {
        at_ = order(e);
        started_ = true;
    }
    Emp current() const {
        Emp e;
        e.tn = t_.rec.TN;
        e.name = t_.rec.PVT.str();
        e.kkl = t_.rec.KKL;
        e.id = t_.position();
        return e;
    }

    // ---- writes through the walking instance, the model kept beside
    void into(const Emp& e) {
        t_.rec.TN = int16_t(e.tn);
        t_.rec.PVT = e.name;
        t_.rec.KKL = int16_t(e.kkl);
    }
    // The walk's record rewritten: the walk goes on after its new place.
    void putCurrent(const std::function<void(Emp&)>& change) {
        Emp e = current();
        forget(e);
        change(e);
        into(e);
        ASSERT_TRUE(t_.put()) << e.tn << " " << t_.context().errorCode();
        keep(e);
        passed(e);
        ++puts;
    }
    void delCurrent() {
        const Emp e = current();
        ASSERT_TRUE(t_.del()) << e.tn;
        forget(e);
    }
    void add(int tn, const QString& name, int kkl) {
        Emp e{tn, name, kkl, 0};
        t_.clear();
        into(e);
        ASSERT_TRUE(t_.add()) << tn << " " << t_.context().errorCode();
        e.id = t_.position();
        keep(e);
    }
    // Another record, read by its number, rewritten or deleted: the walk's
    // place stays.
    void changeOther(int tn, const std::function<void(Emp&)>& change) {
        t_.clear();
        t_.rec.TN = int16_t(tn);
        ASSERT_TRUE(t_.get(ZM01D::TN_KEY)) << tn;
        Emp e = current();
        forget(e);
        change(e);
        into(e);
        ASSERT_TRUE(t_.put()) << tn << " " << t_.context().errorCode();
        keep(e);
    }
    void delOther(int tn) {
        t_.clear();
        t_.rec.TN = int16_t(tn);
        ASSERT_TRUE(t_.get(ZM01D::TN_KEY)) << tn;
        const Emp e = current();
        ASSERT_TRUE(t_.del()) << tn;
        forget(e);
    }
    int puts = 0;

private:
    Tbl<ZM01D>& t_;
    int key_, dir_;
    std::map<std::string, Emp> rows_;
    std::map<int, Emp> byTn_;
    std::string at_;
    bool started_ = false;
};

QString nameOf(int i) { return QStringLiteral("N%1").arg(i, 5, 10, QLatin1Char('0')); }

struct WalkCase {
    const char* what;
    int key, dir;
    bool inTransaction;
    // The writes at the walk's i-th record (in the buffer); rereads counts
    // those after which a read from the walk's position must read again
    // (the record moved back past rows already passed).
    std::function<void(Model&, int i, int& rereads)> writes;
};

// Employees 2, 4, ... 2n: odd numbers are free for records added or moved.
void addStaff(Context& ctx, Tbl<ZM01D>& t, Model& m, int n) {
    ASSERT_TRUE(ctx.begin(30, {&t}));
    for (int k = 1; k <= n; ++k) m.add(2 * k, nameOf(2 * k), k % 3);
    ASSERT_TRUE(ctx.commit());
}

TEST_P(WalkWrites, AWalkThatWritesYieldsWhatAReadFromItsPlaceWouldAndReadsEachPageOnce) {
    const int staff = 3000;
    const std::vector<WalkCase> cases = {
        {"by number, rewriting every record, in a transaction", ZM01D::TN_KEY, +1, true,
         [](Model& m, int i, int& rereads) {
             const Emp c = m.current();
             const int x = c.tn;
             if (i % 97 == 5) {
                 m.delCurrent();
             } else if (i % 89 == 7 && !m.has(x + 9)) {
                 m.putCurrent([&](Emp& e) { e.tn = x + 9; });  // ahead: the rows up to its new place are passed
             } else if (i % 401 == 50 && i < 2000 && !m.has(x - 11)) {
                 m.putCurrent([&](Emp& e) { e.tn = x - 11; });  // back: the rows since are met again
                 ++rereads;
             } else {
                 m.putCurrent([](Emp& e) { e.kkl = (e.kkl + 1) % 5; });
             }
             if (i % 53 == 11 && m.has(x + 20)) m.delOther(x + 20);
             if (i % 61 == 13 && !m.has(x + 5)) m.add(x + 5, QStringLiteral("Naujas %1").arg(x + 5), 4);
             if (i % 67 == 17 && !m.has(x - 3)) m.add(x - 3, QStringLiteral("Už nugaros %1").arg(x - 3), 4);
             if (i % 71 == 19 && m.has(x + 30) && !m.has(x - 7))
                 m.changeOther(x + 30, [&](Emp& e) { e.tn = x - 7; });  // from ahead to behind
             if (i % 73 == 23 && m.has(x - 40) && !m.has(x + 15))
                 m.changeOther(x - 40, [&](Emp& e) { e.tn = x + 15; });  // from behind to ahead
             if (i % 83 == 31 && m.has(x + 2)) m.changeOther(x + 2, [&](Emp& e) { e.name += QStringLiteral(" pakeistas"); });
             if (i % 211 == 3 && m.has(x + 4000)) m.delOther(x + 4000);  // a row far past the page
             if (i == 31) m.add(0, QStringLiteral("Be numerio"), 1);     // left out of the key
         }},
        {"by collective and name, outside a transaction", ZM01D::KKL_KEY, +1, false,
         [](Model& m, int i, int& rereads) {
             const Emp c = m.current();
             if (i % 500 == 3 && c.kkl < 2) {
                 m.putCurrent([](Emp& e) { ++e.kkl; });  // the next collective: the rest of this one is passed
             } else if (i % 41 == 3 && c.name == nameOf(c.tn)) {
                 m.putCurrent([&](Emp& e) { e.name = nameOf(c.tn - 5); });  // a little back in its collective
                 ++rereads;
             } else if (i % 37 == 5) {
                 m.putCurrent([](Emp& e) { e.name += QStringLiteral("z"); });  // a little ahead
             } else if (i % 29 == 7) {
                 m.delCurrent();
             } else {
                 m.putCurrent([](Emp&) {});
             }
             if (i % 31 == 9) {
                 int tn = c.tn | 1;
                 while (m.has(tn)) tn += 2;
                 m.add(tn, c.name + QStringLiteral("a"), c.kkl);  // right after the current record
             }
             // To the start of its collective, behind the walk.
             if (i % 43 == 11 && m.has(c.tn + 6)) m.changeOther(c.tn + 6, [](Emp& e) { e.name = QStringLiteral("A") + e.name; });
         }},
        {"backwards by number, in a transaction", ZM01D::TN_KEY, -1, true,
         [](Model& m, int i, int&) {
             const int x = m.current().tn;
             if (i % 47 == 3 && !m.has(x - 9) && x > 10) m.putCurrent([&](Emp& e) { e.tn = x - 9; });
             else if (i % 43 == 5) m.delCurrent();
             else m.putCurrent([](Emp& e) { e.kkl = 2; });
             if (i % 59 == 7 && !m.has(x - 3) && x > 4) m.add(x - 3, QStringLiteral("Pirmyn %1").arg(x - 3), 1);
             if (i % 61 == 9 && !m.has(x + 3)) m.add(x + 3, QStringLiteral("Atgal %1").arg(x + 3), 1);
             if (i % 67 == 11 && m.has(x - 20)) m.delOther(x - 20);
         }},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto& t = ctx->table<ZM01D>();
        ASSERT_TRUE(ctx->begin(30, {&t}));
        t.set(ZM01D::TN_KEY);
        while (t.next()) ASSERT_TRUE(t.del());
        ASSERT_TRUE(ctx->commit());
        Model m(t, c.key, c.dir);
        ASSERT_NO_FATAL_FAILURE(addStaff(*ctx, t, m, staff));

        std::vector<SentStatement> log;
        Sent sent(log);
        if (c.inTransaction) {
            ASSERT_TRUE(ctx->begin(30, {&t}));
        }
        t.set(c.key);
        int yields = 0, rereads = 0;
        while (yields <= 3 * staff && (c.dir > 0 ? t.next() : t.previous())) {
            const Emp* want = m.next();
            ASSERT_NE(want, nullptr) << "past the end at " << t.rec.TN;
            const Emp got = m.current();
            ASSERT_EQ(got.tn, want->tn) << "record " << yields;
            ASSERT_EQ(got.id, want->id) << got.tn;
            EXPECT_EQ(got.name, want->name) << got.tn;
            EXPECT_EQ(got.kkl, want->kkl) << got.tn;
            m.passed(got);
            ASSERT_NO_FATAL_FAILURE(c.writes(m, yields++, rereads));
        }
        EXPECT_EQ(ctx->errorCode(), E_EOF);
        EXPECT_EQ(m.next(), nullptr);
        if (c.inTransaction) {
            ASSERT_TRUE(ctx->commit());
        }
        sent.stop();
        // The first pages are small (8, 64, 512), then 1,024 rows each; the
        // embedded store reads a page after a record of a key of several
        // parts in a statement a part (and one for the record's id).
        const int pages = pageReads(log, t.state().loc.table);
        const int perPage = GetParam() == Backend::SQLite && c.key == ZM01D::KKL_KEY ? 3 : 1;
        EXPECT_LE(pages, (yields / 1024 + 4 + rereads) * perPage) << yields << " records, " << m.puts << " rewrites";
        EXPECT_GE(yields, staff / 4);
    }
}

// Two tables walked at once, each rewritten as it goes and one added to
// ahead of its walk: each yields its rows with their new values, and each
// reads its pages about once (a write of the other may end the read under
// way once, after which its pages are stored).
TEST_P(WalkWrites, TwoTablesWalkedAndWrittenAtOnceKeepTheirPages) {
    auto& t = ctx->table<ZM01D>();
    auto& p = ctx->table<db::PAVAD>();
    const int n = 2500;
    ASSERT_TRUE(ctx->begin(30, {&t, &p}));
    for (int k = 1; k <= n; ++k) {
        t.clear();
        t.rec.TN = int16_t(2 * k);
        t.rec.PVT = nameOf(2 * k);
        ASSERT_TRUE(t.add());
        p.clear();
        p.rec.ZNR = 7;
        p.rec.KOD = int16_t(2 * k);
        p.rec.PAV = nameOf(2 * k);
        ASSERT_TRUE(p.add());
    }
    ASSERT_TRUE(ctx->commit());
    std::vector<SentStatement> log;
    Sent sent(log);
    ASSERT_TRUE(ctx->begin(30, {&t, &p}));
    t.set(ZM01D::TN_KEY);
    p.set(db::PAVAD::NR_KEY);
    std::vector<int> staff, codes, wantStaff, wantCodes;
    for (int k = 1; k <= n; ++k) wantStaff.push_back(2 * k);
    wantCodes = wantStaff;
    while (t.next()) {
        ASSERT_TRUE(p.next());
        EXPECT_EQ(int(t.rec.KKL), 0);
        EXPECT_EQ(int(p.rec.PAP1), 0);
        staff.push_back(t.rec.TN);
        codes.push_back(p.rec.KOD);
        t.rec.KKL = 9;
        ASSERT_TRUE(t.put());
        p.rec.PAP1 = 9;
        ASSERT_TRUE(p.put());
        // Every 100th code gets a neighbour ahead of the walk.
        if (p.rec.KOD % 200 == 0) {
            const int kod = p.rec.KOD + 1;
            p.clear();
            p.rec.ZNR = 7;
            p.rec.KOD = int16_t(kod);
            p.rec.PAV = nameOf(kod);
            ASSERT_TRUE(p.add());
            wantCodes.insert(std::upper_bound(wantCodes.begin(), wantCodes.end(), kod - 1), kod);
        }
    }
    EXPECT_EQ(ctx->errorCode(), E_EOF);
    while (p.next()) codes.push_back(p.rec.KOD);
    ASSERT_TRUE(ctx->commit());
    sent.stop();
    EXPECT_EQ(staff, wantStaff);
    EXPECT_EQ(codes, wantCodes);
    EXPECT_LE(pageReads(log, t.state().loc.table), n / 1024 + 5);
    EXPECT_LE(pageReads(log, p.state().loc.table), n / 1024 + 5);
    // What was written is stored.
    int rewritten = 0;
    t.set(ZM01D::TN_KEY);
    while (t.next()) rewritten += t.rec.KKL == 9;
    EXPECT_EQ(rewritten, n);
}

// A record added ahead of the walk in a transaction that is then rolled
// back is not met: the page that showed it is read again.
TEST_P(WalkWrites, AWriteRolledBackIsNotMetByTheWalk) {
    auto& t = ctx->table<ZM01D>();
    ASSERT_TRUE(ctx->begin(30, {&t}));
    for (int k = 1; k <= 100; ++k) {
        t.clear();
        t.rec.TN = int16_t(2 * k);
        t.rec.PVT = nameOf(2 * k);
        ASSERT_TRUE(t.add());
    }
    ASSERT_TRUE(ctx->commit());
    t.set(ZM01D::TN_KEY);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(t.next());
    ASSERT_EQ(int(t.rec.TN), 20);
    ASSERT_TRUE(ctx->begin(30, {}));
    t.clear();
    t.rec.TN = 21;
    t.rec.PVT = QStringLiteral("Atšauktas");
    ASSERT_TRUE(t.add());
    ctx->rollback();
    ASSERT_TRUE(t.next());
    EXPECT_EQ(int(t.rec.TN), 22);
    // Committed, it is met.
    t.clear();
    t.rec.TN = 23;
    t.rec.PVT = QStringLiteral("Įrašytas");
    ASSERT_TRUE(ctx->begin(30, {}));
    ASSERT_TRUE(t.add());
    ASSERT_TRUE(ctx->commit());
    ASSERT_TRUE(t.next());
    EXPECT_EQ(int(t.rec.TN), 23);
    ASSERT_TRUE(t.next());
    EXPECT_EQ(int(t.rec.TN), 24);
}

INSTANTIATE_TEST_SUITE_P(Backends, WalkWrites, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
