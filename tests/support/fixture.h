// A throwaway installation for storage tests: a data folder with dat/, a
// working folder and a work directory under a temporary folder, over SQLite
// or over the PostgreSQL server named by SUITE_TEST_PG (a schema of its own
// per test).
#pragma once

#include "storage/context.h"
#include "tables/suite.h"
#include "ui/procedures.h"
#include "ui/warnings.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// The installation settings of the fixtures: the owner passwords a new
// installation is set up with.
inline constexpr const char* kOwner = "qzv";
inline constexpr const char* kPhotoOwner = "wqj";

QString pgConninfo();  // "" when no server is given

class Installation {
public:
    explicit Installation(st::Backend backend);
    ~Installation();
    bool ready() const { return store_ != nullptr; }
    st::Store& store() { return *store_; }
    st::StoreConfig config() const { return cfg_; }
    QString root() const { return dir_.path(); }
    // Another program on the same data (its own process-wide tables).
    std::unique_ptr<st::Store> secondStore() const { return std::make_unique<st::Store>(cfg_); }

private:
    QTemporaryDir dir_;
    st::StoreConfig cfg_;
    std::string schema_;
    std::unique_ptr<st::Store> store_;
};

// A test run once per backend: an installation of its own and a window
// context on its store, skipped on PostgreSQL when no server is given.
// Subclasses call SetUp first and stop when it skipped or failed.
class OnBackend : public ::testing::TestWithParam<st::Backend> {
protected:
    void SetUp() override {
        if (GetParam() == st::Backend::PostgreSQL && pgConninfo().isEmpty()) GTEST_SKIP() << "SUITE_TEST_PG not set";
        inst = std::make_unique<Installation>(GetParam());
        ASSERT_TRUE(inst->ready());
        ctx = std::make_unique<st::Context>(inst->store());
    }
    void TearDown() override {
        ctx.reset();
        inst.reset();
    }
    std::unique_ptr<Installation> inst;
    std::unique_ptr<st::Context> ctx;
};

// A row of reference list `list` added to p (its heading, when given, in
// STR1).
inline void addRef(st::Tbl<db::PAVAD>& p, int list, int code, const QString& name, const QString& head = QString()) {
    p.clear();
    p.rec.ZNR = uint8_t(list);
    p.rec.KOD = int16_t(code);
    p.rec.PAV = name;
    if (!head.isEmpty()) p.rec.STR1 = head;
    ASSERT_TRUE(p.add()) << list << " " << code;
}

// From now on every write of that kind (INSERT, UPDATE or DELETE) to the
// store's table `table` fails: a trigger named `name`, made through another
// window of the store, refuses it, so a test can break a run in its middle.
// Call it inside ASSERT_NO_FATAL_FAILURE.
inline void refuseWrites(st::Store& store, const std::string& table, const std::string& name, const std::string& kind) {
    st::Context other(store);
    st::Connection* c = other.connection(st::StoreKind::Shared);
    st::ErrorState e;
    if (c->backend() == st::Backend::SQLite) {
        ASSERT_TRUE(c->exec(
            "CREATE TRIGGER " + name + " BEFORE " + kind + " ON " + table + " BEGIN SELECT RAISE(ABORT, 'injected'); END", e))
            << e.text.toStdString();
    } else {
        ASSERT_TRUE(c->exec("CREATE OR REPLACE FUNCTION " + name +
                                "() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'injected'; END $$ LANGUAGE plpgsql",
                            e))
            << e.text.toStdString();
        ASSERT_TRUE(c->exec(
            "CREATE TRIGGER " + name + " BEFORE " + kind + " ON " + table + " FOR EACH ROW EXECUTE FUNCTION " + name + "()", e))
            << e.text.toStdString();
    }
}
inline void refuseInserts(st::Store& store, const std::string& table, const std::string& name) {
    refuseWrites(store, table, name, "INSERT");
}
// The trigger of refuseWrites gone again.
inline void allowWrites(st::Store& store, const std::string& table, const std::string& name) {
    st::Context other(store);
    st::Connection* c = other.connection(st::StoreKind::Shared);
    st::ErrorState e;
    const bool lite = c->backend() == st::Backend::SQLite;
    ASSERT_TRUE(c->exec("DROP TRIGGER " + name + (lite ? std::string() : " ON " + table), e)) << e.text.toStdString();
}

// The server ends every session of the installation but the one that asks
// it to, through a store of its own (as a restart ends them all).  Call it
// inside ASSERT_NO_FATAL_FAILURE.
inline void endSessions(st::Store& admin) {
    st::Context a(admin);
    st::Rows r;
    ASSERT_TRUE(a.connection(st::StoreKind::Shared)
                    ->exec("SELECT pg_terminate_backend(CAST(s.pid AS integer)) FROM _sessions s "
                           "JOIN pg_stat_activity p ON p.pid = s.pid "
                           "AND extract(epoch from p.backend_start)::bigint = s.pstart "
                           "WHERE s.pid <> pg_backend_pid()",
                           {}, &r, a.error()))
        << a.error().fileText.toStdString();
    ASSERT_GT(r.count(), 0u);
}

// An environment variable set (or, without a value, removed) for a scope;
// what was there before comes back when the scope ends, also when an
// assertion leaves the test early.
class EnvVar {
public:
    EnvVar(const char* name, const QByteArray& value) : EnvVar(name) { qputenv(name, value); }
    explicit EnvVar(const char* name) : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qunsetenv(name);
    }
    ~EnvVar() {
        if (had_) qputenv(name_.constData(), old_);
        else qunsetenv(name_.constData());
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    QByteArray name_;
    bool had_;
    QByteArray old_;
};

// A global (a hook, a setting) whose value comes back when the scope ends.
template <typename T>
class Restore {
public:
    explicit Restore(T& v) : ref_(v), keep_(v) {}
    ~Restore() { ref_ = keep_; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    T& ref_;
    T keep_;
};

// Answers warnings from a list and records them; endProgram throws.
struct ProgramEnded {
    int code;
};
class ScriptedSeam final : public ui::MessageSeam {
public:
    ScriptedSeam() { ui::setMessageSeam(this); }
    ~ScriptedSeam() override { ui::setMessageSeam(nullptr); }
    int ask(const ui::MessageRequest& m) override;
    [[noreturn]] void endProgram(int code) override {
        ended = true;
        throw ProgramEnded{code};
    }
    std::vector<int> answers;  // given in order; the default button after them
    std::vector<ui::MessageRequest> shown;
    bool ended = false;
};

// A procedure of the program's registry replaced (or, when empty, removed)
// for a scope; the one registered before comes back when the scope ends,
// also when an assertion leaves the test early.
class ProcedureStandIn {
public:
    ProcedureStandIn(const QString& name, ui::Procedure p) : name_(name), before_(ui::procedures().find(name)) {
        ui::procedures().add(name, std::move(p));
    }
    ~ProcedureStandIn() { ui::procedures().add(name_, before_); }
    ProcedureStandIn(const ProcedureStandIn&) = delete;
    ProcedureStandIn& operator=(const ProcedureStandIn&) = delete;

private:
    QString name_;
    ui::Procedure before_;
};

// A frame for procedures started in a test: it keeps the windows they open.
struct KeepingFrame final : ui::ProcedureFrame {
    std::vector<QWidget*> opened;
    QWidget* window() override { return nullptr; }
    void open(QWidget* w) override { opened.push_back(w); }
    // Starts a procedure by name from this frame on the context.
    QWidget* start(const QString& name, st::Context& ctx) {
        ui::Launch l;
        l.procedure = name;
        l.ctx = &ctx;
        l.frame = this;
        const size_t before = opened.size();
        ui::procedures().start(l);
        return opened.size() > before ? opened.back() : nullptr;
    }
};

// Backends the storage suite runs on; a PostgreSQL case skips itself when
// no server is given.
std::vector<st::Backend> backends();
std::string backendName(const ::testing::TestParamInfo<st::Backend>& i);

}  // namespace testing_support
