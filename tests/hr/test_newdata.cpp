// The newdata command as a user runs it: the folders, the settings file
// with the owner passwords, the tables, the demo company and a user.
#include "dialogs/mem.h"
#include "storage/context.h"
#include "storage/store.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/suite.h"
#include "users/login.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

TEST(NewData, MakesAFolderTheProgramsStartOn) {
    QTemporaryDir tmp;
    const QString root = tmp.filePath(QStringLiteral("imone"));
    QProcess p;
    p.start(QStringLiteral(NEWDATA_PATH), {QStringLiteral("--demo"), QStringLiteral("--user"), QStringLiteral("Admin"),
                                             QStringLiteral("Labas1"), root});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    for (const char* d : {"dat", "dat/prapri", "zin", "pastas", "F_VMI", "vistra"}) EXPECT_TRUE(QDir(root + '/' + d).exists()) << d;
    const QString working = root + QStringLiteral("/vistra");
    QSettings ini(working + QStringLiteral("/kolvera.ini"), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("Duomenys/Tipas")).toString(), QStringLiteral("sqlite"));
    EXPECT_EQ(ini.value(QStringLiteral("Duomenys/Savininkas")).toString(), QStringLiteral("qzv"));
    EXPECT_EQ(ini.value(QStringLiteral("Duomenys/SavininkasNuotraukos")).toString(), QStringLiteral("wqj"));
    EXPECT_EQ(ini.value(QStringLiteral("Prisijungimas/OSVartotojas")).toInt(), 0);
    // The fleet program's working folder beside it, on the same data.
    QSettings fleetIni(root + QStringLiteral("/vodu/kolvera.ini"), QSettings::IniFormat);
    EXPECT_EQ(fleetIni.value(QStringLiteral("Duomenys/Savininkas")).toString(), QStringLiteral("qzv"));
    QFile vodum(root + QStringLiteral("/vodu/vodum.ini"));
    EXPECT_TRUE(vodum.exists());
    EXPECT_EQ(vodum.size(), 0);

    st::StoreConfig cfg = st::StoreConfig::fromSettings(working);
    cfg.workDir = tmp.filePath(QStringLiteral("darbas"));
    st::Store store(cfg);
    st::Context ctx(store);
    auto& z = ctx.table<db::ZIM14>();
    ASSERT_TRUE(z.open()) << ctx.errorText().toStdString();
    EXPECT_EQ(z.records(), 1);
    auto& m = ctx.table<db::MSG>();
    ASSERT_TRUE(m.open());
    for (int nr : {1005, 1023, 2008, 5001, 6167, 6172}) {
        m.clear();
        m.rec.NR = int16_t(nr);
        EXPECT_TRUE(m.get(db::MSG::MSG_KEY)) << nr;
        EXPECT_FALSE(m.rec.PRN.isBlank()) << nr;
    }
    auto& e = ctx.table<db::ZM01D>();
    ASSERT_TRUE(e.open());
    EXPECT_GE(e.records(), 3);
    // A month of registered certificates of every kind, and the accruals
    // that pay the illnesses' first days.
    auto& b = ctx.table<db::BIULDAT>();
    ASSERT_TRUE(b.open());
    std::set<int> kinds;
    b.set(-1);
    while (b.next())
        if (b.rec.REG_DAT != 0) kinds.insert(b.rec.TIPAS);
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3}));
    auto& d = ctx.table<db::DUT01>();
    ASSERT_TRUE(d.open());
    d.clear();
    d.rec.DRK = 312;
    d.setFrom(db::DUT01::DRK_KEY);
    EXPECT_TRUE(d.next() && d.rec.DRK == 312);
    b.close();
    d.close();
    app::resetState();
    EXPECT_TRUE(usr::findUser(ctx, QStringLiteral("admin"), QStringLiteral("LABAS1")));
    z.close();
    m.close();
    e.close();
    // Once made, it is not made again over the data.
    QProcess again;
    again.start(QStringLiteral(NEWDATA_PATH), {root});
    ASSERT_TRUE(again.waitForFinished(60000));
    EXPECT_NE(again.exitCode(), 0);
}

TEST(UserPass, GivesALostAdministratorPasswordBack) {
    QTemporaryDir tmp;
    const QString root = tmp.filePath(QStringLiteral("imone"));
    QProcess p;
    p.start(QStringLiteral(NEWDATA_PATH), {QStringLiteral("--user"), QStringLiteral("Admin"), QStringLiteral("Pamirstas"), root});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString working = root + QStringLiteral("/vistra");
    auto reset = [&](const QString& name, const QByteArray& input) {
        QProcess u;
        u.start(QStringLiteral(USERPASS_PATH), {working, name});
        u.write(input);
        u.closeWriteChannel();
        EXPECT_TRUE(u.waitForFinished(60000));
        // The password is read, never an argument or an output.
        EXPECT_FALSE(u.readAllStandardOutput().contains("Naujas"));
        return u.exitCode();
    };
    EXPECT_EQ(reset(QStringLiteral("admin"), "Naujas1\n"), 0);
    EXPECT_NE(reset(QStringLiteral("Nieks"), "x\n"), 0);
    st::StoreConfig cfg = st::StoreConfig::fromSettings(working);
    cfg.workDir = tmp.filePath(QStringLiteral("darbas"));
    st::Store store(cfg);
    st::Context ctx(store);
    EXPECT_TRUE(usr::findUser(ctx, QStringLiteral("Admin"), QStringLiteral("naujas1")));
    EXPECT_FALSE(usr::findUser(ctx, QStringLiteral("Admin"), QStringLiteral("Pamirstas")));
}
