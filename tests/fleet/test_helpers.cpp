// The fleet program's small procedures: the rights test on other users'
// documents, the filters bound by name, the amount picture, the window
// placement rule and the error log (two programs writing at once).
#include "../dialogs/recorder.h"
#include "dialogs/mem.h"
#include "fleet/core/error_log.h"
#include "fleet/core/helpers.h"
#include "fleet/core/process.h"
#include "forms/request.h"
#include "support/fixture.h"
#include "tables/fleet.h"
#include "tables/suite.h"
#include "users/login.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>

using namespace testing_support;

namespace {

// Calls the fleet procedures and compares their answers, messages and log rows with expected ones.
// The plain tests build what little state they need, while those on the Helpers fixture work
// against a store and run once per backend. Much of the input travels through shared state (the
// program's memory, the context's request and error, a table's record buffer), so a test sets it
// before the call. Messages are caught by recording objects, whose lists are checked afterwards.
TEST(FleetHelpers, MonthFilterOverAPeriodAcrossTheNewYear) {
    struct C {
        int year, month, keep;
    } cases[] = {
        {2023, 10, 0}, {2023, 11, 1}, {2023, 12, 1}, {2024, 1, 1}, {2024, 2, 1}, {2024, 3, 0}, {2022, 6, 1},
    };
    // The from month bounds only the first year and the to month only the last: 2023/10 and 2024/3
    // drop out, while 2024/1 stays although 1 is less than 11.
    for (const C& c : cases)
        EXPECT_EQ(fleet::monthInPeriod(c.year, c.month, 2023, 11, 2024, 2), c.keep) << c.year << "/" << c.month;
    // One year: its months from and to.
    EXPECT_EQ(fleet::monthInPeriod(2024, 5, 2024, 3, 2024, 6), 1);
    EXPECT_EQ(fleet::monthInPeriod(2024, 7, 2024, 3, 2024, 6), 0);
}

TEST(FleetHelpers, AmountPicture) {
    app::resetState();
    app::mem().GLO_KAINA_SK = 4;
    // The 4 set above becomes the number of digits after the point in the picture.
    EXPECT_EQ(fleet::SKAIC_PIC(), QStringLiteral("@n_12.4B"));
}

TEST(FleetHelpers, TheAccountsWarningWindow) {
    RecordingPresenter rec;
    Installation inst(st::Backend::SQLite);
    st::Context ctx(inst.store());
    // Starts from the opposite response, so the RS_CANCELLED checked below can only come from the
    // call.
    fm::GLOBALRESPONSE(ctx) = fm::RS_COMPLETED;
    fleet::laisk(ctx);
    ASSERT_EQ(rec.laiskai.size(), 1u);
    EXPECT_EQ(rec.laiskai[0].size(), 3);
    EXPECT_EQ(rec.laiskai[0][2], QStringLiteral("debitorių/kreditorių žinyne neįvesta socialinio draudimo įstaiga !"));
    EXPECT_EQ(fm::GLOBALRESPONSE(ctx), fm::RS_CANCELLED);
}

TEST(FleetHelpers, ErrorLogLines) {
    app::resetState();
    app::mem().COMPUTERUSERNAME = QStringLiteral("ona   ");
    app::mem().COMPUTERNAME = QStringLiteral("PC-1");
    // The inputs are untidy on purpose: the trailing blanks of the user and the place must go, the
    // table name must come out in capitals, and operation 2 must read PUT.
    const QStringList l =
        fleet::errorLogLines(QStringLiteral("vaizdas"), QStringLiteral("KURAS_N MOK_TVRM:1  "), QStringLiteral("mok_tvrm"), 2,
                             QStringLiteral("Įrašas užimtas"), QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)));
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0],
              QStringLiteral("Vodumo apskaita|ona/PC-1|2024/03/05|07:08:09|PUT|KURAS_N MOK_TVRM:1| klaida: |Įrašas užimtas|"));
    EXPECT_EQ(l[1], QStringLiteral("MOK_TVRM"));
    EXPECT_EQ(l[2], QStringLiteral("vaizdas"));
    // Operation 9 has no word and the place is empty, so the three bars after the time stand
    // together.
    EXPECT_TRUE(fleet::errorLogLines(QString(), QString(), QString(), 9, QString(), QDateTime::currentDateTime())[0].contains(
        QStringLiteral("||| klaida: ")));
}

class Helpers : public OnBackend {
protected:
    void SetUp() override {
        OnBackend::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        app::resetState();
    }
    // The logged user with an id and position 40 of the rights.
    void logIn(int16_t vid, char right40) {
        auto& v = createOpen<db::VTEK>(*ctx);
        db::VTEK_Rec r;
        r.VA = QStringLiteral("Jonas");
        r.VID = vid;
        QByteArray f(255, '0');
        // Positions count from one, so position 40 is index 39; all the others stay '0'.
        f[39] = right40;
        std::memcpy(r.MTEIS.data(), f.constData(), 255);
        v.close();
        const int32_t id = usr::addUser(*ctx, r, QStringLiteral("x"));
        ASSERT_NE(id, 0);
        app::mem().MVAR = QStringLiteral("Jonas");
        app::mem().userId = id;
        app::mem().GLO_VID = vid;
    }
    RecordingPresenter rec;
    ScriptedSeam seam;
};

TEST_P(Helpers, OtherUsersDocuments) {
    // No id: never held.
    EXPECT_EQ(fleet::TIKRIN_KITU_DOK(*ctx, 9), 0);
    struct C {
        char flag;
        int request;
        int16_t author;
        uint8_t answer;
        bool message;
    } cases[] = {
        {'2', fm::R_CHANGE, 5, 0, false},  // the user's own document
        {'2', fm::R_CHANGE, 9, 1, true},   // another's: refused outright
        {'1', fm::R_INSERT, 9, 1, true},  {'1', fm::R_DELETE, 9, 1, true},
        {'1', fm::R_CHANGE, 9, 2, false},  // may look only, no message
        {'1', fm::R_DELETE, 5, 0, false}, {'0', fm::R_DELETE, 9, 0, false},
    };
    int n = 0;
    for (const C& c : cases) {
        // Empties the user table first, because logIn adds the same name for every case.
        auto& v = createOpen<db::VTEK>(*ctx);
        v.set(-1);
        while (v.next()) v.del();
        v.close();
        logIn(5, c.flag);
        fm::GLOBALREQUEST(*ctx) = c.request;
        // Messages of earlier cases must not count towards this one.
        rec.timers.clear();
        EXPECT_EQ(fleet::TIKRIN_KITU_DOK(*ctx, c.author), c.answer) << n;
        EXPECT_EQ(rec.timers.size(), c.message ? 1u : 0u) << n;
        if (c.message) {
            EXPECT_EQ(rec.timers[0].heading, QStringLiteral("Draudžiama"));
        }
        ++n;
    }
}

TEST_P(Helpers, VehicleFilterOverTheHeadersLines) {
    auto& b = createOpen<db::F44B>(*ctx);
    for (auto [tn, inv] : {std::pair{7, 101}, std::pair{7, 102}, std::pair{8, 103}}) {
        b.clear();
        b.rec.MT = 2024;
        b.rec.M = 2;
        b.rec.TN = int16_t(tn);
        b.rec.INV = inv;
        ASSERT_TRUE(b.add());
    }
    // The header is only filled into the record buffer and never added; the filter takes its year,
    // month and driver from there.
    auto& a = ctx->table<db::F44A>();
    a.rec.MT = 2024;
    a.rec.M = 2;
    a.rec.TN = 7;
    EXPECT_EQ(fleet::F44AT_F1(*ctx, QStringLiteral("0")), 1);
    EXPECT_EQ(fleet::F44AT_F1(*ctx, QStringLiteral("102")), 1);
    EXPECT_EQ(fleet::F44AT_F1(*ctx, QStringLiteral("103")), 0);  // another driver's
}

// Two programs logging at once: every entry's three lines stand together.
TEST_P(Helpers, TwoProgramsLoggingAtOnceLeaveWholeEntries) {
    const st::StoreConfig cfg = inst->config();
    const QStringList args{cfg.backend == st::Backend::PostgreSQL ? QStringLiteral("pg") : QStringLiteral("sqlite"),
                           cfg.workingDir, cfg.workDir, cfg.conninfo, cfg.ownerPassword};
    const int each = 40;
    QProcess a, b;
    // Both are started before either is waited for, so that their writing can overlap.
    a.start(QStringLiteral(LOG_WORKER), args + QStringList{QStringLiteral("A"), QString::number(each)});
    b.start(QStringLiteral(LOG_WORKER), args + QStringList{QStringLiteral("B"), QString::number(each)});
    ASSERT_TRUE(a.waitForFinished(60000));
    ASSERT_TRUE(b.waitForFinished(60000));
    // What the programs said goes with any failure below: a dropped entry
    // shows its message there.
    const std::string said = a.readAllStandardError().toStdString() + b.readAllStandardError().toStdString();
    EXPECT_EQ(a.exitCode(), 0) << said;
    EXPECT_EQ(b.exitCode(), 0) << said;
    auto& log = ctx->table<db::ERRORLOG>();
    ASSERT_TRUE(log.open());
    QStringList lines;
    log.set(-1);
    while (log.next()) lines << log.rec.TXTEILUTE.str();
    log.close();
    // Two programs with 40 entries of three lines make 240 lines. It must hold before the loop,
    // which reads i + 1 and i + 2.
    ASSERT_EQ(lines.size(), 2 * each * 3) << said;
    for (int i = 0; i < lines.size(); i += 3) {
        ASSERT_TRUE(lines[i].startsWith(QStringLiteral("Vodumo apskaita|"))) << lines[i].toStdString();
        // Counted from 0 between the bars: program, user, date, time, operation, place.
        const QString who = lines[i].section(QLatin1Char('|'), 5, 5);  // the place: the program and its count
        EXPECT_EQ(lines[i + 1], QStringLiteral("KUR_K"));
        // The third line repeats the place of the first, so a line of the other program in between
        // would show as a mismatch.
        EXPECT_EQ(lines[i + 2], who) << i;
    }
}

// A log that cannot be written says so; the caller's error stays its own.
TEST_P(Helpers, ALogThatCannotBeWrittenLosesNothingOfTheCaller) {
    // An error already pending in the context, different from the E_ACCESS raised below, so that
    // an overwritten one would be noticed.
    ctx->error().code = st::E_LOCKED;
    ctx->error().text = QStringLiteral("užimta");
    inst->store().setOpenFault(QStringLiteral("ERRORLOG"), st::E_ACCESS);
    fleet::KLAIDAIRASANT_LOG(*ctx, QStringLiteral("x"), QStringLiteral("vieta"), QStringLiteral("KUR_K"), 1);
    inst->store().clearOpenFaults();
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_TRUE(seam.shown[0].text.startsWith(QStringLiteral("SISTEMOS KLAIDA pildant ErrorLog!| Klaida:")));
    EXPECT_EQ(ctx->errorCode(), st::E_LOCKED);
    EXPECT_EQ(ctx->errorText(), QStringLiteral("užimta"));
    // After a success it writes nothing.
    ctx->error().clear();
    fleet::KLAIDAIRASANT_LOG(*ctx, QStringLiteral("x"), QStringLiteral("vieta"), QStringLiteral("KUR_K"), 1);
    // Still the one message of the first call.
    EXPECT_EQ(seam.shown.size(), 1u);
}

}  // namespace

// Without this the TEST_P bodies would have no parameters to run with; the plain tests above are
// not repeated.
INSTANTIATE_TEST_SUITE_P(Backends, Helpers, ::testing::ValuesIn(backends()), backendName);
