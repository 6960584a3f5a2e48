// newdata: makes a new data folder for the suite's programs, and on request
// a demo company in it.
//
//   newdata [--demo] [--postgresql CONNINFO] [--user NAME PASSWORD] FOLDER
//   newdata --desk --postgresql CONNINFO [--user NAME PASSWORD] FOLDER
//
// FOLDER gets dat/, dat/prapri/, zin/, pastas/, the e-form folder F_VMI/ and the programs' working
// folders vistra/ and vodu/, each with its settings file kolvera.ini (vodu/
// also an empty vodum.ini); every table of the dictionary is created empty but for the texts of the numbered
// messages, and vistra's one-time conversions are marked done (there is nothing older to convert).
// --demo adds one company, the rows the programs need to start and its employees.
// --desk makes another desk's FOLDER for data a server already holds: the
// same folders and settings files, and the files a desk keeps of its own
// (the error log, the mail lists), but no table or row on the server.
#include "dialogs/mem.h"
#include "fleet/waybills/demo_postings.h"
#include "hr/core/new_data.h"
#include "storage/context.h"
#include "storage/store.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "users/login.h"
#include "users/passwords.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>

namespace {

const QString kUsage = QStringLiteral(
    "usage: newdata [--demo] [--postgresql CONNINFO] [--user NAME PASSWORD] FOLDER\n"
    "       newdata --desk --postgresql CONNINFO [--user NAME PASSWORD] FOLDER");

int fail(const QString& what, st::Context* ctx = nullptr) {
    std::fprintf(stderr, "newdata: %s%s\n", qPrintable(what),
                 ctx ? qPrintable(QStringLiteral(": ") + ctx->errorText() + QLatin1Char(' ') + ctx->error().fileText) : "");
    return 1;
}

// An administrator with every program's level 3 (but position 18's).
bool addAdministrator(st::Context& ctx, const QString& user, const QString& password) {
    db::VTEK_Rec r;
    r.VA = user;
    r.ADM = 1;
    for (uint8_t* slot = r.T1.data(); slot <= r.T25.data(); slot += 21) *slot = 3;
    r.T18 = 0;
    std::memset(r.MTEIS.data(), '0', 100);
    return usr::addUser(ctx, r, password) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    bool withDemo = false, desk = false;
    QString conninfo, folder, user, password;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--demo")) withDemo = true;
        else if (a == QLatin1String("--desk")) desk = true;
        else if (a == QLatin1String("--postgresql") && i + 1 < args.size()) conninfo = args[++i];
        else if (a == QLatin1String("--user") && i + 2 < args.size()) {
            user = args[++i];
            password = args[++i];
        } else if (!a.startsWith(QLatin1String("--")) && folder.isEmpty()) folder = a;
        else return fail(kUsage);
    }
    if (folder.isEmpty() || (desk && (conninfo.isEmpty() || withDemo))) return fail(kUsage);
    QDir root(folder);
    // A folder that already holds an installation keeps its data: making the
    // tables anew would empty them.
    if (QFileInfo::exists(root.filePath(QStringLiteral("vistra/kolvera.ini"))) ||
        QFileInfo::exists(root.filePath(QStringLiteral("dat/duomenys.db"))))
        return fail(QStringLiteral("%1 already holds a data folder; nothing was changed").arg(root.absolutePath()));
    for (const char* d : {"dat", "dat/prapri", "zin", "pastas", "F_VMI", "vistra", "vodu"})
        if (!root.mkpath(QString::fromLatin1(d)))
            return fail(QStringLiteral("cannot make ") + root.filePath(QString::fromLatin1(d)));
    const QString working = QDir(root.filePath(QStringLiteral("vistra"))).absolutePath();

    // The installation's settings, the same for both programs: the owner
    // passwords are settings here, not constants of the programs.
    for (const QString& program : {QStringLiteral("vistra"), QStringLiteral("vodu")}) {
        QSettings ini(QDir(root.filePath(program)).filePath(QStringLiteral("kolvera.ini")), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Duomenys"));
        ini.setValue(QStringLiteral("Tipas"), conninfo.isEmpty() ? QStringLiteral("sqlite") : QStringLiteral("postgresql"));
        if (!conninfo.isEmpty()) ini.setValue(QStringLiteral("Jungtis"), conninfo);
        ini.setValue(QStringLiteral("Savininkas"), QStringLiteral("qzv"));
        ini.setValue(QStringLiteral("SavininkasNuotraukos"), QStringLiteral("wqj"));
        ini.endGroup();
        ini.beginGroup(QStringLiteral("Prisijungimas"));
        ini.setValue(QStringLiteral("OSVartotojas"), 0);
        ini.endGroup();
        ini.sync();
    }
    {
        QFile fleetIni(root.filePath(QStringLiteral("vodu/vodum.ini")));
        if (!fleetIni.open(QIODevice::WriteOnly)) return fail(QStringLiteral("cannot make ") + fleetIni.fileName());
    }

    st::Store store(st::StoreConfig::fromSettings(working));
    st::Context ctx(store);
    if (desk) {
        // The server's data is there already: only what a desk keeps of its own is made.
        auto& company = ctx.table<db::ZIM14>();
        if (!company.open())
            return fail(QStringLiteral("the server holds no data to join (make it first with newdata --postgresql CONNINFO)"),
                        &ctx);
        company.close();
        if (hr::createDeskFiles(ctx) < 0) return fail(QStringLiteral("cannot make the desk's files"), &ctx);
        if (!user.isEmpty() && !addAdministrator(ctx, user, password)) return fail(QStringLiteral("cannot add the user"), &ctx);
        std::printf("newdata: a desk for the data on the server, in %s\n", qPrintable(root.absolutePath()));
        std::printf("working folders: %s, %s\n", qPrintable(working),
                    qPrintable(QDir(root.filePath(QStringLiteral("vodu"))).absolutePath()));
        return 0;
    }
    const int made = hr::createTables(ctx);
    if (made < 0) return fail(QStringLiteral("cannot create the tables"), &ctx);
    {
        // A table named without a folder lies in each program's own working
        // folder: the version table made above is vistra's, and vodu's is
        // made here, so that vodu's first start makes no table in the shared
        // database (a table made there has every other connection to it read
        // the database's whole layout again).
        st::Store fleetStore(st::StoreConfig::fromSettings(QDir(root.filePath(QStringLiteral("vodu"))).absolutePath()));
        st::Context fleetCtx(fleetStore);
        auto& version = fleetCtx.table<db::VERSION>();
        if (!version.create()) return fail(QStringLiteral("cannot create the tables"), &fleetCtx);
        version.close();
    }
    if (!hr::convertNewFolder(ctx)) return fail(QStringLiteral("cannot mark the folder's conversions done"), &ctx);
    if (withDemo && (!hr::writeDemo(ctx) || !fleet::writeFleetDemo(ctx)))
        return fail(QStringLiteral("cannot write the demo company"), &ctx);
    if (!user.isEmpty() && !addAdministrator(ctx, user, password)) return fail(QStringLiteral("cannot add the user"), &ctx);
    std::printf("newdata: %d tables in %s%s\n", made, qPrintable(QDir(folder).absolutePath()), withDemo ? " (demo company)" : "");
    std::printf("working folders: %s, %s\n", qPrintable(working),
                qPrintable(QDir(root.filePath(QStringLiteral("vodu"))).absolutePath()));
    return 0;
}
