// The start-up sequence of a program: the checks that decide whether it may
// run on the data it finds, the process-wide values every window reads, the
// workstation and version rows, and the login; the program's profile says
// what differs.  No window here: the frame is reached through StartupHooks.
#pragma once

#include "program/program.h"
#include "program/remote_close.h"
#include "program/single_copy.h"
#include "storage/context.h"
#include "users/login.h"

#include <QString>

#include <optional>
#include <vector>

namespace prog {

class StartupHooks {
public:
    virtual ~StartupHooks() = default;
    virtual void openFrameWindow() {}  // the frame window exists from here on
    virtual void setTitle(const QString& title) { (void)title; }
    virtual void applyRights() {}  // the menu takes the user's rights
    // After the layout conversions and each group of one-time migrations
    // have run (the frame shows nothing of its own there).
    virtual void conversionsFirstGroup() {}
    virtual void migrationsSecondGroup() {}
    virtual void migrationsThirdGroup() {}
};

// The name of the process's real account (getpwuid(getuid())).  Never an
// environment variable: USER and LOGNAME are whatever the caller set, and
// the operating-system login must not trust them.
QString osAccountName();

// The date of the open accounting period: the first row of reference list 5
// marked open (character 11 "0"), its characters 6 to 10; none when every
// period is closed.
std::optional<int32_t> openPeriodDate(st::Context& ctx);

struct StartupOptions {
    QString osUser = osAccountName();  // the operating system's user name
    QString computerName;              // this computer's name
    // An installation setting: log in from the operating-system user name
    // without a password.  Off unless the installation turns it on.
    bool osLogin = false;
    usr::LoginPrompt* prompt = nullptr;
    SingleCopy* copy = nullptr;  // nullptr: no check for a second copy
};

// Run: the frame runs.  End: the program ends after the close-down.
// Leave: the program ends at once, without the close-down.
// How long the start-up and the close-down wait in all for this
// workstation's row that another copy holds.
inline constexpr int kWorkstationSeconds = 10;

enum class Outcome { Run, End, Leave };

class Startup {
public:
    Startup(const Program& program, st::Context& ctx, StartupHooks& hooks, StartupOptions opt);
    Outcome run();
    // Close-down: the workstation row, the frame's tables, the service.
    void closeDown();
    bool tablesOpen() const { return !opened_.empty(); }
    RemoteCloseService& service() { return service_; }
    // The frame's title after start-up.
    QString title() const { return title_; }
    // The decimal key of the keypad types a period (workstation option).
    bool keypadPeriod() const { return keypadPeriod_; }

    const Program& program() const { return program_; }

private:
    Outcome stop(const QString& text, const QString& caption = QStringLiteral("Dėmesio"));
    bool probeCompany();
    bool adminLock();
    bool openTables();
    bool currencyGate();
    bool openPeriod();
    void companyLines();
    void workstation();
    void writeWorkstation(bool found);
    void version();
    bool login();
    bool repair();
    // Reads the workstation's row under a hold (found: it is there); false
    // after its message when the row could not be had.
    bool holdWorkstation(bool& found);

    const Program& program_;
    st::Context& ctx_;
    StartupHooks& hooks_;
    StartupOptions opt_;
    std::vector<st::Table*> opened_;
    RemoteCloseService service_;
    QString title_;
    bool keypadPeriod_ = false;
    bool rowRead_ = false;
};

}  // namespace prog
