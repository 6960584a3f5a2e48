// What makes one program of the suite out of the shared entry, frame and
// start-up: a profile each program declares once.  The two programs differ
// in these values and steps, not in how a program starts, logs in, runs its
// clock, keeps its work files or opens a window.
#pragma once

#include "dialogs/mem.h"
#include "program/menu.h"
#include "storage/context.h"
#include "tables/suite.h"
#include "ui/procedures.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;
#include "ui/window_context.h"

#include <vector>

namespace prog {

// Where the program's work-file repair runs in its start-up.
enum class RepairPlace : uint8_t {
    BeforeData,        // before anything of the data is looked at
    AfterConversions,  // after the login's conversions
};

struct Program {
    // ---- who it is
    uint8_t id = 0;        // its number: the user's level column, the workstation slot, the version row
    QString version;       // the version written to its version row ("100900")
    QString application;   // the process's name ("vistra")
    QString title;         // the frame's title is this, " - " and the company's name
    QString firstCaption;  // the frame's caption until the start-up names the company
    QString icon;          // the icon's file name, looked for beside the program and in the working folder
    QString pictureTitle;  // the about window's picture: the program's name
    QString pictureLine;   // and what it keeps
    QString versionText;   // the about window's version text

    // ---- the work files: names them in the work directory (lfa.LPCSTR)
    std::function<void(app::Lfa&)> workFiles;

    // ---- start-up
    // The frame's tables in the order they are opened (and closed); all of
    // them are made when missing but PAVAD.
    std::function<std::vector<st::Table*>(st::Context&)> frameTables;
    // The workstation row's start and exit times of this program.
    st::Arr<st::Long, 2> db::ZIM16_Rec::*slot = nullptr;
    // The work-file repair; false ends the program (after its message).
    std::function<bool(st::Context&)> repair;
    RepairPlace repairPlace = RepairPlace::BeforeData;
    // Conversions: before the company record is looked at, once the frame's
    // tables are open, and after the login.  None of them ends the start.
    std::function<void(st::Context&)> earlyConversions;
    std::function<void(st::Context&)> afterOpenConversions;
    std::function<void(st::Context&)> afterLoginConversions;
    // After the frame has its title (the company's own settings).
    std::function<void(st::Context&)> afterTitle;
    // Frame tables that stay open only while the start-up runs.
    std::function<std::vector<st::Table*>(st::Context&)> closedAfterStart;
    // Whether the currency and open-period gates close down (write the exit
    // time, release the tables) or end the program at once.
    bool gatesCloseDown = true;
    // Whether the company lines are set again after the title.
    bool companyLinesAgain = false;

    // ---- the frame
    std::function<std::vector<MenuEntry>()> menu;
    // Greys entries by the logged user's row (an empty row: nobody logged
    // in); never makes an entry usable again.
    std::function<void(std::vector<MenuEntry>&, const db::VTEK_Rec&)> rights;
    // The menu after a window changed MEM.MENU_YRA (0 or 1); none: nothing.
    std::function<void(std::vector<MenuEntry>&, bool open, const db::VTEK_Rec&)> menuState;
    // Every procedure the program starts by name.
    std::function<void(ui::Procedures&)> procedures;
    // The program's process-wide set-up, made with its frame before the
    // start-up and kept while the frame lives (none: nothing of its own).
    std::function<std::shared_ptr<void>(st::Store&)> processSetUp;
    // A new window's context (none: a plain context of the store).
    std::function<std::shared_ptr<st::Context>(st::Store&)> windowContext;

    // ---- a new data folder's demo rows of this program
    std::function<bool(st::Context&)> demo;
};

}  // namespace prog
