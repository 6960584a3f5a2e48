// The newdata command as a user runs it: the folders, the settings file
// with the owner passwords, the tables, the message texts, the demo company
// and a user.
#include "dialogs/mem.h"
#include "dialogs/message_catalogue.h"
#include "hr/conversions/conversions.h"
#include "hr/documents/template_store.h"
#include "storage/context.h"
#include "storage/store.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/fleet_suite.h"
#include "tables/payroll.h"
#include "tables/suite.h"
#include "users/login.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <set>

TEST(NewData, MakesAFolderTheProgramsStartOn) {
    QTemporaryDir tmp;
    const QString root = tmp.filePath(QStringLiteral("imone"));
    QProcess p;
    p.start(QStringLiteral(NEWDATA_PATH),
            {QStringLiteral("--demo"), QStringLiteral("--user"), QStringLiteral("Admin"), QStringLiteral("Labas1"), root});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    for (const char* d : {"dat", "dat/prapri", "zin", "pastas", "F_VMI", "vistra"})
        EXPECT_TRUE(QDir(root + '/' + d).exists()) << d;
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
    // The start's one-time conversions are done: the first start finds
    // nothing to convert, and the document-template kinds are listed.
    EXPECT_EQ(hr::conv::runMigrationsAfterOpen(ctx), std::vector<hr::conv::Migr>(5, hr::conv::Migr::NotNeeded));
    EXPECT_EQ(hr::conv::runMigrationsAfterLogin(ctx), std::vector<hr::conv::Migr>(2, hr::conv::Migr::NotNeeded));
    auto& lists = ctx.table<db::PAVAD>();
    ASSERT_TRUE(lists.open());
    int templateKinds = 0;
    lists.clear();
    lists.rec.ZNR = 179;
    lists.rec.KOD = std::numeric_limits<int16_t>::min();
    lists.setFrom(db::PAVAD::NR_KEY);
    while (lists.next() && lists.rec.ZNR == 179) ++templateKinds;
    EXPECT_EQ(templateKinds, 35);
    // Each kind has a text, so a document made from it says something.
    lists.clear();
    lists.rec.ZNR = 179;
    lists.rec.KOD = std::numeric_limits<int16_t>::min();
    lists.setFrom(db::PAVAD::NR_KEY);
    std::vector<std::pair<int, QString>> templates;
    while (lists.next() && lists.rec.ZNR == 179) templates.push_back({lists.rec.KOD, lists.rec.PAV.str()});
    for (const auto& [code, name] : templates) {
        const QByteArray text = hr::docs::readTemplate(ctx, code);
        EXPECT_TRUE(hr::docs::isRtf(text) && text.contains("\\par")) << code << ' ' << name.toStdString();
    }
    lists.close();
    // The fleet program's purchase documents of the current month, which
    // its fuel collection gathers.
    auto& purchases = ctx.table<db::FPAGRA>();
    ASSERT_TRUE(purchases.open()) << ctx.errorText().toStdString();
    const QDate today = QDate::currentDate();
    int thisMonth = 0;
    purchases.set(-1);
    while (purchases.next())
        thisMonth +=
            st::dateOfDay(purchases.rec.DATA).toString(QStringLiteral("yyyyMM")) == today.toString(QStringLiteral("yyyyMM"));
    EXPECT_GE(thisMonth, 2);
    purchases.close();
    // Each program finds its own version table in its working folder: its
    // first start has no table to make.
    for (const char* program : {"vistra", "vodu"}) {
        st::StoreConfig own = st::StoreConfig::fromSettings(root + QLatin1Char('/') + QLatin1String(program));
        own.workDir = cfg.workDir;
        st::Store at(own);
        st::Context c(at);
        auto& v = c.table<db::VERSION>();
        EXPECT_TRUE(v.open()) << program << ' ' << c.errorText().toStdString();
        v.close();
    }
    // Once made, it is not made again over the data.
    QProcess again;
    again.start(QStringLiteral(NEWDATA_PATH), {root});
    ASSERT_TRUE(again.waitForFinished(60000));
    EXPECT_NE(again.exitCode(), 0);
}

namespace {

// Every message number the programs' sources pass to MSGF, directly or
// through a helper of their own (a function or lambda that hands its
// number parameter on), with a place it is used.  A helper whose name the
// walk cannot tell is a failure of its own, so no number slips past.
std::map<int, QString> messageNumbersInSources(QStringList& unknown) {
    std::map<QString, QString> files;
    for (const char* top : {"shared", "hr", "fleet", "tools"}) {
        QDirIterator it(QStringLiteral(SOURCE_DIR "/") + QLatin1String(top), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly)) files[f.fileName()] = QString::fromUtf8(f.readAll());
        }
    }
    // MSGF(ctx, number ...) with a literal, or with a name: then the helper
    // it stands in is named a line or two above ("bool inform(st::Context&
    // ctx, int nr) {", "auto refuse = [&](QLineEdit* field, int message) {").
    static const QRegularExpression direct(QStringLiteral("\\bMSGF\\(\\s*[\\w_]+\\s*,\\s*(\\d{4})\\b"));
    static const QRegularExpression passed(QStringLiteral("\\bMSGF\\(\\s*[\\w_]+\\s*,\\s*([A-Za-z_]\\w*)"));
    static const QRegularExpression helper(
        QStringLiteral("(?:auto\\s+(\\w+)\\s*=\\s*\\[[^\\]]*\\]|bool\\s+(?:\\w+::)?(\\w+))\\s*\\([^)]*\\bint\\s+(\\w+)\\)"));
    std::map<int, QString> numbers;
    std::set<QString> helpers;
    for (const auto& [name, text] : files) {
        const QString where = QDir(QStringLiteral(SOURCE_DIR)).relativeFilePath(name);
        for (auto m = direct.globalMatch(text); m.hasNext();) numbers.emplace(m.next().captured(1).toInt(), where);
        for (auto m = passed.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch call = m.next();
            const QString param = call.captured(1);
            // The helper's head is at most three lines above the call.
            qsizetype from = call.capturedStart();
            for (int i = 0; i < 4 && from > 0; ++i) from = text.lastIndexOf(QLatin1Char('\n'), from - 1);
            const QString above = text.mid(std::max<qsizetype>(from, 0), call.capturedStart() - std::max<qsizetype>(from, 0));
            QString found;
            for (auto h = helper.globalMatch(above); h.hasNext();) {
                const QRegularExpressionMatch head = h.next();
                if (head.captured(3) == param) found = head.captured(1).isEmpty() ? head.captured(2) : head.captured(1);
            }
            if (found.isEmpty()) unknown << where + QStringLiteral(": MSGF(…, ") + param;
            else helpers.insert(found);
        }
    }
    for (const QString& h : helpers) {
        // The helper called with a literal number as its last argument.
        const QRegularExpression call(QStringLiteral("\\b") + h + QStringLiteral("\\((?:[^()]*,\\s*)?(\\d{4})\\)"));
        for (const auto& [name, text] : files)
            for (auto m = call.globalMatch(text); m.hasNext();)
                numbers.emplace(m.next().captured(1).toInt(), QDir(QStringLiteral(SOURCE_DIR)).relativeFilePath(name));
    }
    return numbers;
}

}  // namespace

// A data folder made without the demo, as a real installation's is, holds
// the text of every message number the programs can show.
TEST(NewData, EveryMessageNumberTheProgramsShowHasItsText) {
    QStringList unknown;
    const std::map<int, QString> used = messageNumbersInSources(unknown);
    EXPECT_TRUE(unknown.isEmpty()) << unknown.join(QLatin1Char('\n')).toStdString();
    // The walk finds the numbers it must (a direct call, a helper of a
    // form, a helper of another file).
    for (int nr : {6172, 1023, 2004, 1002, 5021}) EXPECT_TRUE(used.count(nr)) << nr;
    QTemporaryDir tmp;
    const QString root = tmp.filePath(QStringLiteral("imone"));
    QProcess p;
    p.start(QStringLiteral(NEWDATA_PATH), {root});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    st::StoreConfig cfg = st::StoreConfig::fromSettings(root + QStringLiteral("/vistra"));
    cfg.workDir = tmp.filePath(QStringLiteral("darbas"));
    st::Store store(cfg);
    st::Context ctx(store);
    auto& m = ctx.table<db::MSG>();
    ASSERT_TRUE(m.open());
    for (const auto& [nr, where] : used) {
        m.clear();
        m.rec.NR = int16_t(nr);
        EXPECT_TRUE(m.get(db::MSG::MSG_KEY) && !m.rec.PRN.isBlank()) << nr << " (" << where.toStdString() << ") has no text";
    }
    // No administrator lock among them, and every text fits its field.
    m.clear();
    m.rec.NR = 9999;
    EXPECT_FALSE(m.get(db::MSG::MSG_KEY));
    for (const dlg::MessageText& t : dlg::messageCatalogue()) {
        const QString text = QString::fromUtf8(t.text);
        EXPECT_LE(text.size(), 50) << t.nr;
        QStringEncoder cp1257("windows-1257");
        EXPECT_EQ(QByteArray(cp1257.encode(text)).size(), text.size()) << t.nr;
        EXPECT_FALSE(cp1257.hasError()) << t.nr;
    }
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
