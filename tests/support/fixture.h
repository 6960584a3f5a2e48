// A throwaway installation for storage tests: a data folder with dat/, a
// working folder and a work directory under a temporary folder, over SQLite
// or over the PostgreSQL server named by SUITE_TEST_PG (a schema of its own
// per test).
#pragma once

#include "storage/context.h"
#include "ui/warnings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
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

// Answers warnings from a list and records them; endProgram throws.
struct ProgramEnded {
    int code;
};
class ScriptedSeam final : public ui::MessageSeam {
public:
    ScriptedSeam() { ui::setMessageSeam(this); }
    ~ScriptedSeam() override { ui::setMessageSeam(nullptr); }
    int ask(const ui::MessageRequest& m) override;
    [[noreturn]] void endProgram(int code) override { ended = true; throw ProgramEnded{code}; }
    std::vector<int> answers;  // given in order; the default button after them
    std::vector<ui::MessageRequest> shown;
    bool ended = false;
};

// Backends the storage suite runs on; a PostgreSQL case skips itself when
// no server is given.
std::vector<st::Backend> backends();
std::string backendName(const ::testing::TestParamInfo<st::Backend>& i);

}  // namespace testing_support
