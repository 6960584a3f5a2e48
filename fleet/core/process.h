// What every window of the fleet program and the process as a whole have
// before any procedure runs.
//
// Each menu item runs in a window of its own, with its own instances of the
// per-window tables (its own buffers, positions, open state and use
// counters): a Window.  The company record, the message file, the users,
// the error log, the export file and the route text file have one instance
// for the whole program, kept by the store.  The Process sets up and ends
// the program-wide part, and lets each code module add its own.
#pragma once

#include "storage/context.h"
#include "tables/accounting.h"
#include "tables/fleet.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace fleet {

// The fleet program's number among the suite's programs.
inline constexpr uint8_t kProgramId = 12;

// Process-wide values of the fleet program beside the suite's shared state
// (app::state()).
struct FleetState {
    int32_t COMPUTERSCREENX = 0, COMPUTERSCREENY = 0;
    // The work files the entry names in the work directory: the route text
    // file and the last-values file.
    QString KL_TRASA_;  // 200
    QString KEL_DUOM_;  // 200
    // The period of the fleet reports' period windows.
    int16_t MET_NUO = 0, MEN_NUO = 0, MET_IKI = 0, MEN_IKI = 0;
    // The fuel control's choice: year, month, report (0 general, 1
    // detailed) and the vehicle of the detailed one.
    int16_t MET = 0;
    uint8_t MEN = 0, POZ = 0;
    int32_t INV = 0;
    // A waybill line and a partner record kept between windows.  The line
    // is the copy request of the waybill line forms: while it holds a line
    // (a year), a new line starts as its copy.
    db::F44B_Rec F44B;
    db::MRM1_Rec MRM1;
};
FleetState& fleetState();

// Blank texts and zero numbers, as a cleared record buffer holds.
void clearRecord(const st::TableDecl& d, void* rec);

// Whether the copy request holds a line.
inline bool copyRequested() { return fleetState().F44B.MT != 0; }
inline void clearCopyRequest() { clearRecord(db::F44B::decl(), &fleetState().F44B); }

// Per window: two scratch texts of up to 256 characters.
struct WindowValues {
    QString text1, text2;
};

class Process;
class Window;

// A code module's share of the set-up; every part may be left empty.
struct Module {
    std::function<void(Process&)> processStart;  // its process-wide items
    std::function<void(Window&)> windowStart;    // binds its per-window objects
    std::function<void(Window&)> windowEnd;      // closes what it opened for the window
    std::function<void(Process&)> processEnd;
};

class Process {
public:
    // Process start: the shared and fleet state blank and zero, the shared
    // wait window closed, the fleet tables' integrity procedures known,
    // then every module's own start.
    explicit Process(st::Store& store, std::vector<Module> modules = {});
    // Process end: the modules' ends, the wait window gone, the
    // process-wide tables closed.
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    st::Store& store() { return store_; }
    // The frame's own window context.
    st::Context& context() { return *frame_; }
    const std::vector<Module>& modules() const { return modules_; }

private:
    st::Store& store_;
    std::vector<Module> modules_;
    std::unique_ptr<st::Context> frame_;
};

class Window {
public:
    // Window start: fresh instances of the per-window tables (closed, use
    // counters 0), the request and response 0, blank scratch texts, then
    // the modules bind their per-window objects.
    explicit Window(Process& process);
    // Window end: the modules close what they opened, then every table the
    // window still has open is closed and its instances freed.
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    st::Context& context() { return *ctx_; }
    Process& process() { return process_; }
    WindowValues& values() { return ctx_->local<WindowValues>(); }

private:
    Process& process_;
    std::unique_ptr<st::Context> ctx_;
};

}  // namespace fleet
