/*
 * Builds the profile that the shared entry and frame run, as plain values and as callbacks for
 * them to call later. The callbacks meet in two shared places: fleetState(), where the work-file
 * names have to be put before the repair step reads one of them, and current(), through which a
 * window's context finds the process set-up. processSetUp therefore has to run, and its result be
 * kept, before a window can have a fleet window.
 */
#include "fleet/program.h"

#include "core/conversions.h"
#include "core/menu.h"
#include "core/process.h"
#include "core/raktai.h"
#include "fleet/procedures.h"
#include "fleet/waybills/demo_postings.h"
#include "program/work_files.h"
#include "report/export.h"
#include "tables/fleet.h"
#include "tables/fleet_suite.h"
#include "ui/window_context.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

namespace fleet {

namespace {

// The process-wide set-up while the frame has it.
std::weak_ptr<Process>& current() {
    // Weak, so it does not prolong the set-up's life: once the holder of processSetUp's result
    // lets go, lock() gives null.
    static std::weak_ptr<Process> p;
    return p;
}

prog::Program make() {
    prog::Program p;
    p.id = 12;
    p.version = QStringLiteral("100900");
    p.application = QStringLiteral("vodu");
    p.title = QStringLiteral("Vodumo apskaita");
    p.firstCaption = QStringLiteral("Vodumo darbų apskaita");
    p.icon = QStringLiteral("Vodu.ico");
    p.pictureTitle = QStringLiteral("Vodu");
    p.pictureLine = QStringLiteral("Vodumo darbų apskaita");
    p.versionText = QStringLiteral("v.6.18");
    p.workFiles = [](app::Lfa& l) {
        // Read, changed and set back, so that the other export settings keep their values.
        rpt::ExportSettings e = rpt::exportSettings();
        e.path = prog::workFileName(l.LPCSTR, "eksportas.csv", 255);
        rpt::setExportSettings(e);
        // The fleet program words its export notices its own way.
        rpt::setExportNotices(rpt::fleetExportNotices());
        FleetState& f = fleetState();
        f.KL_TRASA_ = prog::workFileName(l.LPCSTR, "kl_trasa.txt", 200);
        f.KEL_DUOM_ = prog::workFileName(l.LPCSTR, "kel_duom.dat", 200);
    };
    p.frameTables = [](st::Context& ctx) -> std::vector<st::Table*> {
        return {&ctx.table<db::MRM1>(),   &ctx.table<db::MSG>(),    &ctx.table<db::PAVAD>(), &ctx.table<db::PTRIF>(),
                &ctx.table<db::SENPRA>(), &ctx.table<db::SENPRI>(), &ctx.table<db::VTEK>(),  &ctx.table<db::VERSION>(),
                &ctx.table<db::ZIM14>(),  &ctx.table<db::ZIM16>()};
    };
    p.slot = &db::ZIM16_Rec::A12;
    // The last-values work file, after the conversions.
    p.repair = [](st::Context& ctx) {
        auto& t = ctx.table<db::KEL_DUOM>();
        QString& name = fleetState().KEL_DUOM_;
        // An empty name leaves the table under the name it already has.
        if (!name.isEmpty()) t.setName(name);
        return RAKTAI(t, 1, 200, name);
    };
    p.repairPlace = prog::RepairPlace::AfterConversions;
    p.afterLoginConversions = [](st::Context& ctx) { runConversions(ctx); };
    p.gatesCloseDown = false;
    p.companyLinesAgain = true;
    p.menu = mainMenu;
    p.rights = applyRights;
    p.procedures = registerProcedures;
    p.demo = writeFleetDemo;
    p.processSetUp = [](st::Store& store) -> std::shared_ptr<void> {
        // The shared pointer to void still destroys a Process, since the deleter travels with it.
        // The caller has to hold it, as current() does not.
        auto process = std::make_shared<Process>(store);
        current() = process;
        return process;
    };
    // Each window owns a fleet window: its own per-window tables and values.
    p.windowContext = [](st::Store& store) -> std::shared_ptr<st::Context> {
        std::shared_ptr<Process> process = current().lock();
        // With no set-up alive the window still gets a plain context on the store.
        if (!process) return std::make_shared<st::Context>(store);
        auto w = std::make_shared<Window>(*process);
        // The pointer shows the context but owns the whole Window, so the Window lives as long as
        // its context is held.
        return std::shared_ptr<st::Context>(w, &w->context());
    };
    // The screen's size, as the frame's start-up reads it.
    p.afterTitle = [](st::Context&) {
        if (const QScreen* s = QGuiApplication::primaryScreen()) {
            fleetState().COMPUTERSCREENX = s->geometry().width();
            fleetState().COMPUTERSCREENY = s->geometry().height();
        }
    };
    return p;
}

}  // namespace

const prog::Program& program() {
    static const prog::Program p = make();
    return p;
}

}  // namespace fleet
