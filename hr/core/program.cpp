/*
 * Builds the profile that the shared start-up works from: fixed texts, work-file names, table
 * lists and the hooks for repair, conversions, menu and demo data. make() fills it once and
 * program() hands out that constant object. The hooks get their context as an argument and pass
 * values to each other through state(), so workFiles has to run before repair for the repair to
 * see the chosen file name.
 */
#include "hr/core/program.h"

#include "hr/conversions/conversions.h"
#include "hr/core/menu.h"
#include "hr/core/new_data.h"
#include "hr/core/procedures.h"
#include "hr/core/state.h"
#include "program/bylos_taisymas.h"
#include "program/work_files.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/workfiles.h"
#include "tables/worktime.h"

namespace hr {

namespace {

prog::Program make() {
    prog::Program p;
    p.id = 13;
    p.version = QStringLiteral("100900");
    p.application = QStringLiteral("vistra");
    p.title = QStringLiteral("Vistralo apskaita");
    // Copied by value, so the title has to be set first; otherwise the caption would stay empty.
    p.firstCaption = p.title;
    p.pictureTitle = QStringLiteral("Vistra");
    p.pictureLine = QStringLiteral("Personalo apskaita");
    p.versionText = QStringLiteral("v.6.18");
    p.workFiles = [](app::Lfa& l) {
        HrState& s = state();
        s.ATAP01_ = prog::workFileName(l.LPCSTR, "Atap01vi.dat", 75);
        s.QGRUP_ = prog::workFileName(l.LPCSTR, "qgrupvi.tps", 75);
        s.FV_GRUPES = prog::workFileName(l.LPCSTR, "grupesvi.dat", 200);
        s.ATOSTDC2_ = prog::workFileName(l.LPCSTR, "atostdc2.dat", 200);
    };
    p.frameTables = [](st::Context& ctx) -> std::vector<st::Table*> {
        return {&ctx.table<db::ATAP01>(),  &ctx.table<db::DGTABEL>(), &ctx.table<db::ERRORLOG>(), &ctx.table<db::MRM1>(),
                &ctx.table<db::MSG>(),     &ctx.table<db::PAVAD>(),   &ctx.table<db::SAUGSEIM>(), &ctx.table<db::SEIMA>(),
                &ctx.table<db::SENPRA>(),  &ctx.table<db::SENPRI>(),  &ctx.table<db::TAISEIL>(),  &ctx.table<db::VTEK>(),
                &ctx.table<db::VERSION>(), &ctx.table<db::ZIM14>(),   &ctx.table<db::ZIM16>(),    &ctx.table<db::ZM01D>()};
    };
    p.slot = &db::ZIM16_Rec::A13;
    // The vacation-usage work file, before anything of the data.
    p.repair = [](st::Context& ctx) {
        auto& atap = ctx.table<db::ATAP01>();
        const QString& name = state().ATAP01_;
        // An empty name means workFiles has not filled it yet; the table then keeps the name it
        // already has.
        if (!name.isEmpty()) atap.setName(name);
        return prog::BYLOS_TAISYMAS(atap, 1);
    };
    p.repairPlace = prog::RepairPlace::BeforeData;
    p.earlyConversions = [](st::Context& ctx) { conv::runEarlyConversions(ctx); };
    p.afterOpenConversions = [](st::Context& ctx) { conv::runMigrationsAfterOpen(ctx); };
    p.afterLoginConversions = [](st::Context& ctx) { conv::runMigrationsAfterLogin(ctx); };
    // Reads the record already in the ZIM14 buffer and fetches nothing itself, so that row must be
    // loaded by then. The code matches in upper or lower case; with any other code RUSIS keeps its
    // value.
    p.afterTitle = [](st::Context& ctx) {
        if (ctx.table<db::ZIM14>().rec.FIRMA.str().toUpper() == QLatin1String("KORN_VSTL")) state().RUSIS = QStringLiteral("2");
    };
    // The family tables stay open only where they are used.
    p.closedAfterStart = [](st::Context& ctx) -> std::vector<st::Table*> {
        // Both tables are also in the frameTables list, so later users have to open them
        // themselves.
        return {&ctx.table<db::SAUGSEIM>(), &ctx.table<db::SEIMA>()};
    };
    p.gatesCloseDown = true;
    p.menu = mainMenu;
    p.rights = applyRights;
    p.menuState = registerState;
    p.procedures = registerProcedures;
    p.demo = writeDemo;
    return p;
}

}  // namespace

const prog::Program& program() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const prog::Program p = make();
    return p;
}

}  // namespace hr
