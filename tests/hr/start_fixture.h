// A data folder made as the newdata command makes it, with the demo
// company, and the start-up run against it with answers instead of windows.
#pragma once

#include "../dialogs/recorder.h"
#include "dialogs/mem.h"
#include "hr/core/new_data.h"
#include "hr/core/program.h"
#include "hr/core/state.h"
#include "program/startup.h"
#include "program/work_files.h"
#include "support/fixture.h"
#include "users/login.h"

#include <functional>
#include <gtest/gtest.h>

namespace testing_support {

struct FakeHooks : prog::StartupHooks {
    bool opened = false, rights = false;
    QString title;
    void openFrameWindow() override { opened = true; }
    void setTitle(const QString& t) override { title = t; }
    void applyRights() override { rights = true; }
};

// The login window typed into: each attempt in turn; cancelled after them.
struct ScriptedLogin : usr::LoginPrompt {
    std::vector<std::pair<QString, QString>> attempts;
    int calls = 0;
    int LICENZ3(st::Context& ctx) override {
        ++calls;
        usr::LoginForm f(ctx);
        for (auto& [n, p] : attempts) {
            f.name = n;
            f.password = p;
            if (f.complete() == 0) {
                app::mem().MVAR = f.name;
                app::mem().userId = *f.user();
                return 1;
            }
        }
        return 2;
    }
};

class DemoFolder {
public:
    // `more`: another program's own demo rows after the shared ones.
    explicit DemoFolder(st::Backend b, bool demo = true, const std::function<bool(st::Context&)>& more = {}) : inst(b) {
        if (!inst.ready()) return;
        app::resetState();
        hr::state() = hr::HrState();
        prog::setWorkFiles(hr::program(), QString());
        st::Context prep(inst.store());
        made = hr::createTables(prep);
        if (!hr::convertNewFolder(prep)) made = -1;
        if (demo) demoOk = hr::writeDemo(prep) && (!more || more(prep));
    }
    bool ready() { return inst.ready(); }
    st::Store& store() { return inst.store(); }
    Installation inst;
    int made = 0;
    bool demoOk = false;
};

}  // namespace testing_support
