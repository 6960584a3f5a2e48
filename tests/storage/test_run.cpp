// A run's reads share one snapshot and see the run's own writes; its writes
// go in slices that a question commits, on both backends.
#include "storage/add_group.h"
#include "storage/run.h"
#include "support/fixture.h"
#include "tables/employees.h"
#include "tables/suite.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <thread>
#include <unistd.h>

using namespace st;
using db::ZM01D;

namespace {

class Runs : public testing_support::OnBackend {
protected:
    void SetUp() override {
        OnBackend::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (Table* t : {static_cast<Table*>(&ctx->table<ZM01D>()), static_cast<Table*>(&ctx->table<db::PAVAD>())}) {
            if (!t->open()) {
                ASSERT_TRUE(t->create() && t->open()) << t->label();
            }
        }
        other = inst->secondStore();
        away = std::make_unique<Context>(*other);
        ASSERT_TRUE(away->table<ZM01D>().open());
        ASSERT_TRUE(away->table<db::PAVAD>().open());
    }
    void TearDown() override {
        away.reset();
        other.reset();
        OnBackend::TearDown();
    }
    static void add(Tbl<ZM01D>& t, int tn) {
        t.clear();
        t.rec.TN = int16_t(tn);
        t.rec.PVT = QStringLiteral("Darbuotojas %1").arg(tn);
        ASSERT_TRUE(t.add()) << tn << " " << t.context().errorCode();
    }
    static std::set<int> staff(Tbl<ZM01D>& t) {
        std::set<int> out;
        t.set(ZM01D::TN_KEY);
        while (t.next()) out.insert(t.rec.TN);
        return out;
    }
    static std::map<int, QString> names(Tbl<ZM01D>& z) {
        std::map<int, QString> out;
        z.set(ZM01D::TN_KEY);
        while (z.next()) out[z.rec.TN] = z.rec.PVT.str();
        return out;
    }
    static std::set<int> codes(Tbl<db::PAVAD>& p) {
        std::set<int> out;
        p.set(0);
        while (p.next()) out.insert(p.rec.KOD);
        return out;
    }
    std::unique_ptr<Store> other;   // another station
    std::unique_ptr<Context> away;  // its window
};

// Another station's commit after the run's first read is not seen by the
// run's reads of the tables it has not written; a table the run writes is
// read as it is now, the run's own writes included.  After the run every
// read sees the commit.
TEST_P(Runs, ReadsShareOneSnapshotAndSeeTheRunsOwnWrites) {
    auto& t = ctx->table<ZM01D>();
    auto& p = ctx->table<db::PAVAD>();
    add(t, 1);
    testing_support::addRef(p, 2, 1, QStringLiteral("Pirmas"));
    {
        const st::Run run(*ctx);
        EXPECT_TRUE(run.snapshot());
        EXPECT_EQ(staff(t), (std::set<int>{1}));
        EXPECT_EQ(codes(p), (std::set<int>{1}));
        add(away->table<ZM01D>(), 2);
        testing_support::addRef(away->table<db::PAVAD>(), 2, 2, QStringLiteral("Antras"));
        EXPECT_EQ(staff(t), (std::set<int>{1}));
        t.clear();
        t.rec.TN = 2;
        EXPECT_FALSE(t.get(ZM01D::TN_KEY));
        EXPECT_EQ(ctx->errorCode(), E_NOT_FOUND);
        testing_support::addRef(p, 2, 3, QStringLiteral("Trečias"));
        EXPECT_EQ(codes(p), (std::set<int>{1, 2, 3}));
        EXPECT_EQ(staff(t), (std::set<int>{1}));
    }
    EXPECT_FALSE(ctx->inTransaction());
    EXPECT_EQ(staff(t), (std::set<int>{1, 2}));
    EXPECT_EQ(codes(away->table<db::PAVAD>()), (std::set<int>{1, 2, 3}));
}

// While the run asks something, its writes so far are committed and
// another station writes without waiting; a roll-back outside a transaction
// of the caller's keeps what the run wrote; a transaction of the caller's
// inside the run reads what is stored now and is all or nothing.
TEST_P(Runs, AQuestionFindsNoWriteOpen) {
    auto& t = ctx->table<ZM01D>();
    struct WriteWhileAsked final : ui::MessageSeam {
        std::function<void()> act;
        ui::MessageSeam* before = &ui::messageSeam();
        WriteWhileAsked() { ui::setMessageSeam(this); }
        ~WriteWhileAsked() override { ui::setMessageSeam(before); }
        int ask(const ui::MessageRequest& m) override {
            if (act) std::exchange(act, {})();
            return m.defaultButton;
        }
        [[noreturn]] void endProgram(int code) override {
            before->endProgram(code);
            std::abort();  // a seam that returns from ending the program
        }
    } seam;
    bool seen = false;
    seam.act = [&] {
        auto& o = away->table<ZM01D>();
        o.clear();
        o.rec.TN = 1;
        seen = o.get(ZM01D::TN_KEY);
        add(o, 2);
    };
    {
        const st::Run run(*ctx);
        add(t, 1);
        EXPECT_TRUE(ctx->inTransaction());  // the slice
        ui::MessageRequest m;
        m.text = QStringLiteral("Tęsti?");
        ui::messageSeam().ask(m);
        EXPECT_TRUE(seen);
        EXPECT_FALSE(ctx->inTransaction());
        add(t, 3);
        ctx->rollback();
        ASSERT_TRUE(ctx->begin(2, {&t}));
        EXPECT_EQ(staff(t), (std::set<int>{1, 2, 3}));
        add(t, 4);
        ctx->rollback();
    }
    EXPECT_EQ(staff(away->table<ZM01D>()), (std::set<int>{1, 2, 3}));
}

// A group's adds of two tables, sent a few at a time, store every row with
// its values, each table's rows in the order they were added; an add that
// breaks a unique key fails its group, names its table, and the transaction
// goes back whole.
TEST_P(Runs, AGroupOfAddsStoresEveryRowAndNamesTheTableOfAFailure) {
    auto& t = ctx->table<ZM01D>();
    auto& p = ctx->table<db::PAVAD>();
    const auto order = [](Tbl<ZM01D>& z) {
        std::vector<int> out;
        z.set(-1);
        while (z.next()) out.push_back(z.rec.TN);
        return out;
    };
    {
        ASSERT_TRUE(ctx->begin(2, {&t, &p}));
        AddGroup group(7);
        for (int i = 1; i <= 20; ++i) {
            t.clear();
            t.rec.TN = int16_t(100 - i);
            t.rec.PVT = QStringLiteral("Darbuotojas %1").arg(i);
            ASSERT_TRUE(group.add(t)) << i;
            if (i % 3) continue;
            p.clear();
            p.rec.ZNR = 2;
            p.rec.KOD = int16_t(i);
            p.rec.PAV = QStringLiteral("Padalinys %1").arg(i);
            ASSERT_TRUE(group.add(p)) << i;
        }
        ASSERT_TRUE(group.send());
        ASSERT_TRUE(ctx->commit());
    }
    std::vector<int> added;
    for (int i = 1; i <= 20; ++i) added.push_back(100 - i);
    EXPECT_EQ(order(t), added);  // in the order of their ids
    EXPECT_EQ(codes(p), (std::set<int>{3, 6, 9, 12, 15, 18}));
    t.clear();
    t.rec.TN = 95;
    ASSERT_TRUE(t.get(ZM01D::TN_KEY));
    EXPECT_EQ(t.rec.PVT.str(), QStringLiteral("Darbuotojas 5"));

    ASSERT_TRUE(ctx->begin(2, {&t, &p}));
    AddGroup group;
    p.clear();
    p.rec.ZNR = 2;
    p.rec.KOD = 30;
    ASSERT_TRUE(group.add(p));
    for (int tn : {1, 2, 99}) {
        t.clear();
        t.rec.TN = int16_t(tn);
        t.rec.PVT = QStringLiteral("Kitas %1").arg(tn);
        ASSERT_TRUE(group.add(t));
    }
    EXPECT_FALSE(group.send());
    EXPECT_STREQ(group.failed(), t.label());
    EXPECT_NE(ctx->errorCode(), 0);
    ctx->rollback();
    EXPECT_EQ(order(t), added);
    EXPECT_EQ(codes(p), (std::set<int>{3, 6, 9, 12, 15, 18}));
}

// A group's rows come back as each was added, whatever their values:
// negative numbers, texts with Lithuanian letters, photos absent, empty,
// long or holding zero bytes.  Outside a transaction a group that fails
// leaves none of its rows.
TEST_P(Runs, AGroupOfAddsKeepsEveryKindOfValue) {
    auto& z = ctx->table<ZM01D>();
    auto& ph = ctx->table<db::PAVEIKSL>();
    ASSERT_TRUE(ph.create() && ph.open());
    const auto photo = [](int tn) {
        switch (tn % 4) {
            case 0: return QByteArray();
            case 1: return QByteArray(5000, char(tn));
            case 2: return QByteArray("\0\1\0", 3);
            default: return QByteArray::number(tn).repeated(tn);
        }
    };
    AddGroup group;
    for (int tn = -6; tn <= 6; ++tn) {
        if (tn == 0) continue;  // a blank key is left out of it
        z.clear();
        z.rec.TN = int16_t(tn * 1000);
        z.rec.KKL = int16_t(-tn);
        z.rec.PVT = QStringLiteral("Žemaitė Ąžuolė %1").arg(tn);
        ASSERT_TRUE(group.add(z)) << tn;
        ph.clear();
        ph.rec.TN = int16_t(tn);
        ph.setBlob(0, photo(tn));
        ASSERT_TRUE(group.add(ph)) << tn;
    }
    ASSERT_TRUE(group.send()) << ctx->errorText().toStdString() << " " << ctx->error().fileText.toStdString();
    for (int tn = -6; tn <= 6; ++tn) {
        if (tn == 0) continue;  // a blank key is left out of it
        z.clear();
        z.rec.TN = int16_t(tn * 1000);
        ASSERT_TRUE(z.get(ZM01D::TN_KEY)) << tn;
        EXPECT_EQ(int(z.rec.KKL), -tn);
        EXPECT_EQ(z.rec.PVT.str(), QStringLiteral("Žemaitė Ąžuolė %1").arg(tn));
        ph.clear();
        ph.rec.TN = int16_t(tn);
        ASSERT_TRUE(ph.get(db::PAVEIKSL::TN_KEY)) << tn;
        EXPECT_EQ(ph.blob(0), photo(tn)) << tn;
    }
    // The key of -6000 is taken: none of the group's rows is stored.
    for (int tn : {7000, -6000, 8000}) {
        z.clear();
        z.rec.TN = int16_t(tn);
        ASSERT_TRUE(group.add(z));
    }
    EXPECT_FALSE(group.send());
    EXPECT_EQ(ctx->errorCode(), E_DUPLICATE);
    EXPECT_STREQ(group.failed(), z.label());
    for (int tn : {7000, 8000}) {
        z.clear();
        z.rec.TN = int16_t(tn);
        EXPECT_FALSE(z.get(ZM01D::TN_KEY)) << tn;
    }
}

// A group's rewrites of records read in the transaction store every row's
// new values; a rewrite of a record another station deleted, holds or
// changed since it was watched changes no row: the group fails with 89,
// names the table, and the transaction goes back whole.
TEST_P(Runs, AGroupOfRewritesStoresEveryRowAndFailsOnARecordChangedElsewhere) {
    auto& t = ctx->table<ZM01D>();
    auto& p = ctx->table<db::PAVAD>();
    for (int tn = 1; tn <= 20; ++tn) add(t, tn);
    for (int code = 1; code <= 4; ++code) testing_support::addRef(p, 2, code, QStringLiteral("Padalinys %1").arg(code));
    ASSERT_TRUE(ctx->begin(2, {&t, &p}));
    {
        PutGroup group(7);
        t.set(ZM01D::TN_KEY);
        while (t.next()) {
            t.rec.PVT = QStringLiteral("Pakeistas %1").arg(t.rec.TN);
            ASSERT_TRUE(group.put(t)) << t.rec.TN;
        }
        p.set(0);
        while (p.next()) {
            p.rec.PAV = QStringLiteral("Kitas %1").arg(p.rec.KOD);
            ASSERT_TRUE(group.put(p)) << p.rec.KOD;
        }
        ASSERT_TRUE(group.send());
    }
    ASSERT_TRUE(ctx->commit());
    const std::map<int, QString> stored = names(away->table<ZM01D>());
    ASSERT_EQ(stored.size(), 20u);
    for (const auto& [tn, name] : stored) EXPECT_EQ(name, QStringLiteral("Pakeistas %1").arg(tn));
    auto& ap = away->table<db::PAVAD>();
    ap.set(0);
    int seen = 0;
    while (ap.next()) {
        EXPECT_EQ(ap.rec.PAV.str(), QStringLiteral("Kitas %1").arg(ap.rec.KOD));
        ++seen;
    }
    EXPECT_EQ(seen, 4);

    enum class Elsewhere { Deleted, Held, Changed };
    for (const Elsewhere how : {Elsewhere::Deleted, Elsewhere::Held, Elsewhere::Changed}) {
        SCOPED_TRACE(int(how));
        const int16_t target = int16_t(5 + 3 * int(how));
        const std::map<int, QString> before = names(t);
        t.clear();
        t.rec.TN = target;
        ASSERT_TRUE(t.get(ZM01D::TN_KEY));
        if (how == Elsewhere::Changed) t.watch();
        auto& a = away->table<ZM01D>();
        a.clear();
        a.rec.TN = target;
        if (how == Elsewhere::Held) a.hold(1);
        ASSERT_TRUE(a.get(ZM01D::TN_KEY));
        if (how == Elsewhere::Deleted) {
            ASSERT_TRUE(a.del());
        }
        if (how == Elsewhere::Changed) {
            a.rec.PVT = QStringLiteral("Kitos stoties");
            ASSERT_TRUE(a.put());
        }
        const std::map<int, QString> expected = names(away->table<ZM01D>());
        ASSERT_TRUE(ctx->begin(2, {&t}));
        PutGroup group(3);
        t.rec.PVT = QStringLiteral("Mūsų %1").arg(target);
        ASSERT_TRUE(group.put(t));
        t.clear();
        t.rec.TN = int16_t(target + 1);
        t.setFrom(ZM01D::TN_KEY);
        // The failure comes with the put that fills the group.
        bool sent = true;
        while (sent && t.next()) {
            t.rec.PVT = QStringLiteral("Mūsų %1").arg(t.rec.TN);
            sent = group.put(t);
        }
        EXPECT_FALSE(sent && group.send());
        EXPECT_STREQ(group.failed(), t.label());
        EXPECT_EQ(ctx->errorCode(), E_CHANGED);
        ctx->rollback();
        if (how == Elsewhere::Held) a.release();
        EXPECT_EQ(names(t), expected);
        EXPECT_EQ(before.size() - (how == Elsewhere::Deleted ? 1 : 0), expected.size());
    }
}

// A group's deletes of records read in the transaction go as one statement
// a table and remove every row given, two tables in one group; one record
// held by another station (or by another window of this program), or gone
// meanwhile, fails the group with 89 and names the table, and the
// transaction goes back whole.  A record this window holds is deleted.
TEST_P(Runs, AGroupOfDeletesRemovesEveryRowAndFailsOnOneHeldOrGoneElsewhere) {
    auto& t = ctx->table<ZM01D>();
    auto& p = ctx->table<db::PAVAD>();
    for (int tn = 1; tn <= 30; ++tn) add(t, tn);
    for (int code = 1; code <= 4; ++code) testing_support::addRef(p, 2, code, QStringLiteral("Padalinys %1").arg(code));
    Context window(inst->store());
    ASSERT_TRUE(window.table<ZM01D>().open());
    enum class Elsewhere { Station, Window, Gone };
    for (const Elsewhere how : {Elsewhere::Station, Elsewhere::Window, Elsewhere::Gone}) {
        SCOPED_TRACE(int(how));
        const int16_t target = int16_t(4 + 6 * int(how));
        auto& a = how == Elsewhere::Window ? window.table<ZM01D>() : away->table<ZM01D>();
        a.clear();
        a.rec.TN = target;
        if (how != Elsewhere::Gone) a.hold(1);
        ASSERT_TRUE(a.get(ZM01D::TN_KEY));
        const std::set<int> before = staff(t);
        std::vector<Position> read;
        t.set(ZM01D::TN_KEY);
        while (t.next())
            if (t.rec.TN % 2 == 0) read.push_back(t.savePosition());
        if (how == Elsewhere::Gone) {
            ASSERT_TRUE(a.del());
        }
        ASSERT_TRUE(ctx->begin(2, {&t}));
        DelGroup group;
        for (const Position& at : read) ASSERT_TRUE(group.del(t, at));
        EXPECT_FALSE(group.send());
        EXPECT_EQ(ctx->errorCode(), E_CHANGED);
        EXPECT_STREQ(group.failed(), t.label());
        ctx->rollback();
        if (how != Elsewhere::Gone) a.release();
        std::set<int> expected = before;
        if (how == Elsewhere::Gone) expected.erase(target);
        EXPECT_EQ(staff(t), expected);
    }

    t.clear();
    t.rec.TN = 2;
    t.hold(1);
    ASSERT_TRUE(t.get(ZM01D::TN_KEY));
    ASSERT_TRUE(ctx->begin(2, {&t, &p}));
    {
        DelGroup group;
        std::vector<Position> read;
        t.set(ZM01D::TN_KEY);
        while (t.next())
            if (t.rec.TN % 2 == 0) read.push_back(t.savePosition());
        for (const Position& at : read) ASSERT_TRUE(group.del(t, at));
        p.set(0);
        while (p.next()) {
            if (p.rec.KOD > 2) {
                ASSERT_TRUE(group.del(p));
            }
        }
        std::vector<SentStatement> log;
        Connection::recordTo(&log);
        const bool sent = group.send();
        Connection::recordTo(nullptr);
        ASSERT_TRUE(sent) << ctx->errorCode();
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const SentStatement& s) { return !s.meta && s.sql.rfind("DELETE", 0) == 0; }),
                  2);
    }
    ASSERT_TRUE(ctx->commit());
    std::set<int> odd;
    for (int tn = 1; tn <= 30; tn += 2) odd.insert(tn);
    EXPECT_EQ(staff(away->table<ZM01D>()), odd);
    EXPECT_EQ(codes(away->table<db::PAVAD>()), (std::set<int>{1, 2}));
    // The hold went with the record: another station takes the number again.
    away->table<ZM01D>().clear();
    away->table<ZM01D>().rec.TN = 2;
    away->table<ZM01D>().rec.PVT = QStringLiteral("Vėl");
    EXPECT_TRUE(away->table<ZM01D>().add());
}

// A record rewritten in a group carries its new version on: put() of it
// again, held or watched since, stores over the group's own rewrite instead
// of taking it for another station's (89).
TEST_P(Runs, ARecordRewrittenInAGroupIsWrittenAgainAfterIt) {
    auto& t = ctx->table<ZM01D>();
    for (int tn = 1; tn <= 3; ++tn) add(t, tn);
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "held" : "watched");
        ASSERT_TRUE(ctx->begin(2, {&t}));
        t.clear();
        t.rec.TN = 2;
        if (held) t.hold(1);
        ASSERT_TRUE(t.get(ZM01D::TN_KEY));
        PutGroup group;
        t.rec.PVT = QStringLiteral("Grupėje");
        ASSERT_TRUE(group.put(t));
        ASSERT_TRUE(group.send());
        if (!held) t.watch();
        t.rec.PVT = QStringLiteral("Vėliau");
        EXPECT_TRUE(t.put()) << ctx->errorCode();
        ASSERT_TRUE(ctx->commit());
        if (held) t.release();
        auto& a = away->table<ZM01D>();
        a.clear();
        a.rec.TN = 2;
        ASSERT_TRUE(a.get(ZM01D::TN_KEY));
        EXPECT_EQ(a.rec.PVT.str(), QStringLiteral("Vėliau"));
    }
}

// Inside a run, a group rewrites records read earlier, each at its saved
// position, as part of the run's write slice: the run reads them back as
// written, and a group that fails on a duplicate key leaves none of its
// rewrites on the server and the slice's other writes kept.
TEST_P(Runs, InARunAGroupRewritesRecordsReadEarlierInItsSlice) {
    auto& t = ctx->table<ZM01D>();
    for (int tn = 1; tn <= 4; ++tn) add(t, tn);
    {
        const st::Run run(*ctx);
        std::vector<std::pair<db::ZM01D_Rec, Position>> read;
        t.set(ZM01D::TN_KEY);
        while (t.next()) read.emplace_back(t.rec, t.savePosition());
        ASSERT_EQ(read.size(), 4u);
        PutGroup group;
        for (const auto& [rec, at] : read) {
            t.rec = rec;
            t.rec.PVT = QStringLiteral("Grupėje %1").arg(rec.TN);
            ASSERT_TRUE(group.put(t, at));
        }
        ASSERT_TRUE(group.send()) << ctx->errorCode();
        std::map<int, QString> expected = names(t);
        for (int tn = 1; tn <= 4; ++tn) EXPECT_EQ(expected[tn], QStringLiteral("Grupėje %1").arg(tn));
        add(t, 10);
        expected = names(t);
        for (size_t i : {size_t(2), size_t(0)}) {
            t.rec = read[i].first;
            t.rec.PVT = QStringLiteral("Antrą kartą");
            if (i == 0) t.rec.TN = 2;
            ASSERT_TRUE(group.put(t, read[i].second));
        }
        EXPECT_FALSE(group.send());
        if (GetParam() == Backend::PostgreSQL) {
            EXPECT_EQ(names(t), expected);
        }
        ctx->error().clear();
        add(t, 11);
    }
    const std::map<int, QString> stored = names(away->table<ZM01D>());
    EXPECT_EQ(stored.count(10) + stored.count(11), 2u);
    EXPECT_EQ(stored.at(1), QStringLiteral("Grupėje 1"));
    EXPECT_EQ(stored.at(4), QStringLiteral("Grupėje 4"));
}

// Inside a run, a group of adds joins the run's write slice: the run reads
// the rows back, and a group that fails on a duplicate key leaves none of
// its rows (of any table) and the slice's other writes kept.
TEST_P(Runs, InARunAGroupOfAddsJoinsItsSlice) {
    auto& t = ctx->table<ZM01D>();
    auto& p = ctx->table<db::PAVAD>();
    add(t, 1);
    {
        const st::Run run(*ctx);
        EXPECT_EQ(staff(t), (std::set<int>{1}));
        AddGroup group;
        const auto person = [&](int tn) {
            t.clear();
            t.rec.TN = int16_t(tn);
            t.rec.PVT = QStringLiteral("Grupėje %1").arg(tn);
            return group.add(t);
        };
        ASSERT_TRUE(person(2) && person(3));
        ASSERT_TRUE(group.send()) << ctx->errorCode();
        EXPECT_EQ(staff(t), (std::set<int>{1, 2, 3}));
        p.clear();
        p.rec.ZNR = 2;
        p.rec.KOD = 7;
        ASSERT_TRUE(group.add(p));
        ASSERT_TRUE(person(4) && person(1));
        EXPECT_FALSE(group.send());
        EXPECT_STREQ(group.failed(), t.label());
        ctx->error().clear();
        EXPECT_EQ(staff(t), (std::set<int>{1, 2, 3}));
        EXPECT_EQ(codes(p), std::set<int>{});
        add(t, 5);
    }
    EXPECT_EQ(staff(away->table<ZM01D>()), (std::set<int>{1, 2, 3, 5}));
}

// A key's range is read in one statement, in key order, whatever its size;
// deleted at once, a range with a record another station holds keeps every
// record and leaves the caller's transaction usable.
TEST_P(Runs, ARangeIsReadAndDeletedAtOnce) {
    auto& p = ctx->table<db::PAVAD>();
    for (const auto& [list, codes] : {std::pair{2, 5}, std::pair{3, 3}, std::pair{4, 1}})
        for (int code = codes; code >= 1; --code) testing_support::addRef(p, list, code, QStringLiteral("Kodas %1").arg(code));
    const auto read = [&](int list, int n) {
        std::vector<std::pair<int, int>> out;
        p.clear();
        p.rec.ZNR = uint8_t(list);
        const uint64_t before = Connection::totalSent();
        EXPECT_TRUE(p.range(db::PAVAD::NR_KEY, n, [&] {
            out.emplace_back(p.rec.ZNR, p.rec.KOD);
            return true;
        }));
        EXPECT_EQ(Connection::totalSent() - before, 1u);
        return out;
    };
    EXPECT_EQ(read(3, 1), (std::vector<std::pair<int, int>>{{3, 1}, {3, 2}, {3, 3}}));
    EXPECT_EQ(read(3, 0).size(), 9u);
    EXPECT_EQ(read(3, 0).front(), (std::pair<int, int>{2, 1}));
    EXPECT_TRUE(read(9, 1).empty());

    auto& a = away->table<db::PAVAD>();
    a.clear();
    a.rec.ZNR = 2;
    a.rec.KOD = 3;
    a.hold(1);
    ASSERT_TRUE(a.get(db::PAVAD::NR_KEY));
    ASSERT_TRUE(ctx->begin(2, {&p}));
    testing_support::addRef(p, 5, 1, QStringLiteral("Tame pačiame"));
    p.clear();
    p.rec.ZNR = 2;
    int64_t deleted = -1;
    EXPECT_FALSE(p.delRange(db::PAVAD::NR_KEY, 1, &deleted));
    EXPECT_EQ(ctx->errorCode(), E_HELD);
    EXPECT_EQ(deleted, 0);
    ASSERT_TRUE(ctx->commit());
    EXPECT_EQ(codes(p), (std::set<int>{1, 2, 3, 4, 5}));
    a.release();
    ASSERT_TRUE(ctx->begin(2, {&p}));
    p.clear();
    p.rec.ZNR = 2;
    EXPECT_TRUE(p.delRange(db::PAVAD::NR_KEY, 1, &deleted));
    EXPECT_EQ(deleted, 5);
    ASSERT_TRUE(ctx->commit());
    EXPECT_TRUE(read(2, 1).empty());
    EXPECT_EQ(read(5, 0).size(), 5u);
}

// A group's deletes of records read in the transaction go as one statement
// a table and delete every one; a record gone, changed or held elsewhere
// since it was read fails the group (89) and names the record, and
// whyNotWritten tells which (43 when held); a record the window holds
// itself is deleted and let go.  On the
// embedded store the hold rows are read once a statement, not once a
// record.
TEST_P(Runs, AGroupOfDeletesDeletesEveryRecordAsItWasRead) {
    auto& t = ctx->table<ZM01D>();
    for (int tn = 1; tn <= 30; ++tn) add(t, tn);
    t.clear();
    t.rec.TN = 1;
    t.hold(1);
    ASSERT_TRUE(t.get(ZM01D::TN_KEY));
    ASSERT_TRUE(ctx->begin(2, {&t}));
    {
        std::vector<SentStatement> log;
        Connection::recordTo(&log);
        DelGroup group;
        t.set(ZM01D::TN_KEY);
        while (t.next() && t.rec.TN <= 20) ASSERT_TRUE(group.del(t)) << t.rec.TN;
        ctx->error().clear();
        ASSERT_TRUE(group.send()) << ctx->errorCode();
        Connection::recordTo(nullptr);
        size_t deletes = 0, holds = 0;
        for (const SentStatement& s : log) {
            deletes += s.sql.rfind("DELETE", 0) == 0 && !s.meta;
            holds += s.meta && s.sql.rfind("SELECT", 0) == 0 && s.sql.find("_holds") != std::string::npos;
        }
        EXPECT_EQ(deletes, 1u);
        EXPECT_LE(holds, 1u);
    }
    ASSERT_TRUE(ctx->commit());
    EXPECT_EQ(staff(away->table<ZM01D>()).size(), 10u);
    EXPECT_TRUE(t.state().held.empty());
    auto& a = away->table<ZM01D>();
    a.clear();
    a.rec.TN = 1;
    EXPECT_FALSE(a.get(ZM01D::TN_KEY));

    enum class Elsewhere { Deleted, Held, Changed };
    for (const Elsewhere how : {Elsewhere::Deleted, Elsewhere::Held, Elsewhere::Changed}) {
        SCOPED_TRACE(int(how));
        const int16_t target = int16_t(22 + 3 * int(how));
        std::vector<std::pair<int16_t, Position>> read;
        t.clear();
        t.rec.TN = 21;
        t.setFrom(ZM01D::TN_KEY);
        while (t.next()) read.emplace_back(t.rec.TN, t.savePosition());
        ctx->error().clear();
        a.clear();
        a.rec.TN = target;
        if (how == Elsewhere::Held) a.hold(1);
        ASSERT_TRUE(a.get(ZM01D::TN_KEY));
        if (how == Elsewhere::Deleted) {
            ASSERT_TRUE(a.del());
        }
        if (how == Elsewhere::Changed) {
            a.rec.PVT = QStringLiteral("Kitos stoties");
            ASSERT_TRUE(a.put());
        }
        const std::set<int> expected = staff(a);
        ASSERT_TRUE(ctx->begin(2, {&t}));
        DelGroup group;
        Position targetAt;
        for (const auto& [tn, at] : read) {
            if (tn == target) targetAt = at;
            ASSERT_TRUE(group.del(t, at)) << tn;
        }
        EXPECT_FALSE(group.send());
        EXPECT_STREQ(group.failed(), t.label());
        EXPECT_EQ(group.failedId(), targetAt.id);
        EXPECT_EQ(ctx->errorCode(), E_CHANGED);
        whyNotWritten(t, targetAt.id, targetAt.version);
        EXPECT_EQ(ctx->errorCode(), how == Elsewhere::Held ? E_HELD : E_CHANGED);
        ctx->rollback();
        if (how == Elsewhere::Held) a.release();
        EXPECT_EQ(staff(t), expected);
    }
}

// On the server a program holds at most three connections while a worker,
// a run and a transaction overlap: the run gives up its snapshot to the
// transaction and reads on as without one, its own writes and another
// station's included, and a run begun while none is to spare takes none.
// Once they are over, a run has its snapshot again.
TEST_P(Runs, AWorkerARunAndATransactionShareThreeServerConnections) {
    if (GetParam() != Backend::PostgreSQL) GTEST_SKIP() << "the embedded store has no server connections";
    StoreConfig cfg = inst->config();
    cfg.applicationName = QStringLiteral("st_run_%1").arg(::getpid());
    auto program = std::make_unique<Store>(cfg);
    auto sessions = [&] {
        Rows n;
        EXPECT_TRUE(ctx->connection(StoreKind::Shared)
                        ->exec("SELECT count(*) FROM pg_stat_activity WHERE application_name = ?",
                               {SqlVal::of(cfg.applicationName.toUtf8())}, &n, ctx->error()));
        return n.count() ? n.at(0, 0).i : -1;
    };
    Context a(*program), b(*program);
    auto& t = a.table<ZM01D>();
    auto& p = a.table<db::PAVAD>();
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(p.open());
    ASSERT_TRUE(b.table<ZM01D>().open());
    add(t, 1);
    {
        const st::Run run(a);
        EXPECT_TRUE(run.snapshot());
        EXPECT_EQ(staff(t), (std::set<int>{1}));
        EXPECT_EQ(codes(p), (std::set<int>{}));
        std::atomic<int> step{0};
        bool workerRead = false;
        std::thread worker([&] {
            Context w(*program);
            auto& e = w.table<ZM01D>();
            workerRead = e.open() && (e.set(ZM01D::TN_KEY), e.next());
            step = 1;
            while (step != 2) std::this_thread::yield();
        });
        while (step != 1) std::this_thread::yield();
        add(away->table<ZM01D>(), 2);
        testing_support::addRef(away->table<db::PAVAD>(), 2, 1, QStringLiteral("Pirmas"));
        EXPECT_EQ(staff(t), (std::set<int>{1}));  // still the snapshot
        EXPECT_EQ(codes(p), (std::set<int>{}));
        ASSERT_TRUE(a.begin(2, {&t}));
        add(t, 3);
        EXPECT_LE(sessions(), 3);
        ASSERT_TRUE(a.commit());
        EXPECT_FALSE(run.snapshot());
        EXPECT_EQ(codes(p), (std::set<int>{1}));
        add(t, 4);  // a slice
        EXPECT_TRUE(a.inTransaction());
        EXPECT_LE(sessions(), 3);
        EXPECT_EQ(staff(t), (std::set<int>{1, 2, 3, 4}));
        {
            const st::Run late(b);
            EXPECT_FALSE(late.snapshot());
            EXPECT_EQ(staff(b.table<ZM01D>()), (std::set<int>{1, 2, 3}));  // 4 is in a's open slice
        }
        EXPECT_LE(sessions(), 3);
        step = 2;
        worker.join();
        EXPECT_TRUE(workerRead);
    }
    EXPECT_EQ(staff(away->table<ZM01D>()), (std::set<int>{1, 2, 3, 4}));
    const st::Run again(b);
    EXPECT_TRUE(again.snapshot());
    EXPECT_LE(sessions(), 3);
}

INSTANTIATE_TEST_SUITE_P(Backends, Runs, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
