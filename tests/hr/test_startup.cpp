// Scenario tests of the start-up sequence on fixture data folders: every
// stop shows its message and ends; the values a started program has.
#include "dialogs/helpers.h"
#include "dialogs/message_catalogue.h"
#include "fleet/core/process.h"
#include "fleet/core/raktai.h"
#include "fleet/program.h"
#include "hr/core/state.h"
#include "program/bylos_taisymas.h"
#include "start_fixture.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/fleet.h"
#include "tables/fleet_suite.h"
#include "tables/suite.h"
#include "tables/workfiles.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"
#include "users/passwords.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>

using namespace testing_support;

// The demo company keeps its own dismissals: no employee has a timesheet,
// a work-group sheet or a waybill line on a day after he left, and no fuel
// card is overdrawn before any run.
TEST(DemoCompany, NothingLiesAfterAnEmployeesDismissal) {
    DemoFolder folder(st::Backend::SQLite, true, fleet::program().demo);
    ASSERT_TRUE(folder.demoOk);
    st::Context ctx(folder.store());
    // Employee number to day of leaving. Employees whose ATDAT is 0 are not entered, so a number
    // missing here means still employed.
    std::map<int, int32_t> left;
    int staff = 0;
    {
        auto& z = ctx.table<db::ZM01D>();
        ASSERT_TRUE(z.open());
        z.set(db::ZM01D::TN_KEY);
        while (z.next()) {
            ++staff;
            if (z.rec.ATDAT != 0) left[z.rec.TN] = z.rec.ATDAT;
        }
    }
    // As the README says, and one of them leaves this month.
    EXPECT_EQ(staff, 202);
    EXPECT_EQ(left.size(), 11u);
    const QDate today = QDate::currentDate();
    // Employee 3 leaves on the first of the current month, so the expected day is worked out from
    // today's date. count() is asked first because operator[] would add a zero entry for a missing
    // employee, and `after` would then take him for one who left long ago.
    EXPECT_EQ(left.count(3) ? st::dateOfDay(left[3]) : QDate(), QDate(today.year(), today.month(), 1));
    // The first day of a month after which nothing may be coded for `tn`.
    auto after = [&](int tn, int year, int month) {
        const auto it = left.find(tn);
        // Days are counted from 1. For someone who left on the 10th the difference to the 1st is
        // 9, and 9 + 2 = 11 is the first day after. Someone who left on the last day of the month
        // before gives -1 + 2 = 1, and earlier dismissals give zero or less. An employee without a
        // dismissal gives 32, which lies past every month's end.
        return it == left.end() ? 32 : int(it->second - st::dayNumber(year, month, 1)) + 2;
    };
    // Each sheet of a table: no code and no hours on a day after.
    auto sheetsOf = [&](auto& t, const char* what) {
        int n = 0;
        EXPECT_TRUE(t.open());
        t.set(-1);
        while (t.next()) {
            ++n;
            // The lower bound of 1 is needed because `after` can be zero or negative and d - 1 is
            // used as an index. With 32 the loop does not run at all. It goes to 31 whatever the
            // month's length, so the cells past a short month's end are looked at too.
            for (int d = std::max(1, after(t.rec.TN, t.rec.METAI, t.rec.MENUO)); d <= 31; ++d)
                for (size_t e = 0; e < t.rec.ROD[0].size(); ++e)
                    EXPECT_TRUE(t.rec.ROD[size_t(d - 1)][e] == 0 && t.rec.VAL[size_t(d - 1)][e].value().isZero())
                        << what << " of " << t.rec.TN << " on day " << d;
        }
        // The number of sheets goes back to the caller, which uses it to show that the table was
        // not empty.
        return n;
    };
    const int sheets = sheetsOf(ctx.table<db::DTABEL>(), "timesheet");
    const int groupSheets = sheetsOf(ctx.table<db::DGTABEL>(), "work-group sheet");
    int lines = 0;
    auto& b = ctx.table<db::F44B>();
    ASSERT_TRUE(b.open());
    b.set(db::F44B::INV_KEY);
    while (b.next()) {
        ++lines;
        // The later of the line's two days must come before the first forbidden one. For an
        // employee still there the bound is 32, so a line on the 31st passes.
        EXPECT_LT(std::max<int>(b.rec.D, b.rec.D1), after(b.rec.TN, b.rec.MT, b.rec.M)) << "waybill line of " << b.rec.TN;
    }
    // Lower limits for the amount of data read: over empty tables the checks above would pass
    // without having compared anything.
    EXPECT_GT(sheets, 100);
    EXPECT_GT(groupSheets, 5);
    EXPECT_GT(lines, 5);
    // A card counts as overdrawn when ISRK is greater than LK; equal amounts are accepted.
    auto& m = ctx.table<db::MEDKOR>();
    ASSERT_TRUE(m.open());
    m.set(-1);
    while (m.next()) EXPECT_GE(m.rec.LK.value(), m.rec.ISRK.value()) << "fuel card " << m.rec.NN;
}

// Checks how setWorkFiles joins a directory and the fixed file names. A call replaces the names of
// the program it is given. `l` and `h` are references to the global state, so they show the new
// names after each call without being fetched again.
TEST(WorkFiles, NamesFromTheWorkDirectory) {
    app::resetState();
    hr::state() = hr::HrState();
    // Without a directory the names fall back to c:\temp\, closing separator included.
    prog::setWorkFiles(hr::program(), QString());
    const app::Lfa& l = app::state().lfa;
    const hr::HrState& h = hr::state();
    EXPECT_EQ(l.LPCSTR, QStringLiteral("c:\\temp\\"));
    EXPECT_EQ(h.ATAP01_, QStringLiteral("c:\\temp\\Atap01vi.dat"));
    EXPECT_EQ(h.QGRUP_, QStringLiteral("c:\\temp\\qgrupvi.tps"));
    EXPECT_EQ(h.FV_GRUPES, QStringLiteral("c:\\temp\\grupesvi.dat"));
    EXPECT_EQ(h.ATOSTDC2_, QStringLiteral("c:\\temp\\atostdc2.dat"));
    // A folder with or without its closing separator holds the same files.
    for (const char* dir : {"d:\\work", "d:\\work\\"}) {
        prog::setWorkFiles(hr::program(), QString::fromLatin1(dir));
        EXPECT_EQ(h.ATAP01_, QStringLiteral("d:\\work\\Atap01vi.dat")) << dir;
    }
    // Directories written with forward slashes get a forward slash before the file name, where the
    // drive paths above got a backslash.
    for (const char* dir : {"/home/ona/kA", "/home/ona/kA/"}) {
        prog::setWorkFiles(hr::program(), QString::fromLatin1(dir));
        EXPECT_EQ(h.QGRUP_, QStringLiteral("/home/ona/kA/qgrupvi.tps")) << dir;
        // The fleet program keeps its work-file names in a state of its own, so it needs its own
        // call with the same directory.
        prog::setWorkFiles(fleet::program(), QString::fromLatin1(dir));
        EXPECT_EQ(fleet::fleetState().KEL_DUOM_, QStringLiteral("/home/ona/kA/kel_duom.dat")) << dir;
        EXPECT_EQ(fleet::fleetState().KL_TRASA_, QStringLiteral("/home/ona/kA/kl_trasa.txt")) << dir;
    }
    // 61 letters and two slashes make 63 characters. With the 12 of Atap01vi.dat the name is 75
    // long and still comes out whole.
    const QString d63 = QStringLiteral("/") + QString(61, QLatin1Char('w')) + QStringLiteral("/");
    prog::setWorkFiles(hr::program(), d63);
    EXPECT_EQ(h.ATAP01_, d63 + QStringLiteral("Atap01vi.dat"));
    // 68 letters and two slashes make 70 characters. Atap01vi.dat would bring the name to 82 and
    // qgrupvi.tps to 81, but both are cut to 75. FV_GRUPES is not cut: it keeps all its 82
    // characters.
    const QString d70 = QStringLiteral("/") + QString(68, QLatin1Char('w')) + QStringLiteral("/");
    prog::setWorkFiles(hr::program(), d70);
    EXPECT_EQ(h.ATAP01_.size(), 75);
    EXPECT_EQ(h.QGRUP_.size(), 75);
    EXPECT_EQ(h.FV_GRUPES, d70 + QStringLiteral("grupesvi.dat"));
    // Blanks before the directory are dropped, or they would become part of each file name.
    prog::setWorkFiles(hr::program(), QStringLiteral("  /x/"));
    EXPECT_EQ(h.ATAP01_, QStringLiteral("/x/Atap01vi.dat"));
}

// Fixture for one whole start on a demo folder, run once for each backend. A test first changes
// the data through open() or addUser(), closes that access with doneWithData(), scripts the login
// if it needs one, and calls run(). The result is then read from the outcome, the hooks, the
// recorded messages and the global application state.
class Start : public ::testing::TestWithParam<st::Backend> {
protected:
    // A backend that is not ready skips the test and does not fail it. googletest calls TearDown
    // after a skip or a failed ASSERT here as well, so TearDown has to cope with members that were
    // not set.
    void SetUp() override {
        folder = std::make_unique<DemoFolder>(GetParam());
        if (!folder->ready()) GTEST_SKIP() << "no PostgreSQL server";
        ASSERT_GT(folder->made, 100);
        ASSERT_TRUE(folder->demoOk);
        ctx = std::make_unique<st::Context>(folder->store());
        // Fixed names, because the workstation row in ZIM16 is looked up by computer and account
        // name. The tests that prepare or read that row use the same two values.
        opt.osUser = QStringLiteral("operatorius");
        opt.computerName = QStringLiteral("DARBO-VIETA-1");
        // The options hold plain pointers to the login and the copy lock, so both have to live as
        // long as the Startup that uses them.
        opt.prompt = &login;
        copy = std::make_unique<prog::SingleCopy>(folder->inst.root());
        opt.copy = copy.get();
    }
    // Goes from the user to the used: the Startup works on the context, and the context on the
    // folder's store. Closing down is a step of its own, since destroying a Startup does not write
    // the exit time. A test that has closed down itself resets `startup`, so that it is not closed
    // twice.
    void TearDown() override {
        if (startup) startup->closeDown();
        startup.reset();
        copy.reset();
        ctx.reset();
        folder.reset();
    }
    // The program whose start-up runs.
    virtual const prog::Program& program() const { return hr::program(); }
    // Builds a new Startup from the options as they stand at this moment, so changes to `opt` must
    // come before the call. The new object is made before the assignment destroys the old one,
    // which is why tests that start twice reset `startup` first.
    prog::Outcome run() {
        startup = std::make_unique<prog::Startup>(program(), *ctx, hooks, opt);
        return startup->run();
    }
    // A change to the data before the start, as another program makes it.
    st::Context& data() {
        if (!prep) prep = std::make_unique<st::Context>(folder->store());
        return *prep;
    }
    // Gives the table in the preparing context, not the one the program will use, and opens it at
    // the first call. The reference is good until doneWithData(), which has to be called before
    // the start.
    template <typename D>
    st::Tbl<D>& open() {
        auto& t = data().table<D>();
        if (!t.isOpen()) t.open();
        return t;
    }
    // Closes whatever the preparation opened, found by going through the whole dictionary, and
    // then drops the context, so the start does not meet tables held open by the test. It does
    // nothing when no preparation took place. Table references taken from open() are dead
    // afterwards.
    void doneWithData() {
        if (!prep) return;
        for (const st::TableDecl* d : st::dictionary())
            if (st::Table* t = prep->table(*d); t && t->isOpen()) t->close();
        prep.reset();
    }
    // Sets the level for both programs, so the same helper serves Start and FleetStart. It ends
    // the preparation itself: a table needed after it must be opened again, and one opened before
    // it can no longer be used. Returns the new user's id.
    int32_t addUser(const QString& name, const QString& pw, uint8_t level, int16_t vid = 0, const char* rights = "") {
        db::VTEK_Rec r;
        r.VA = name;
        r.T8 = level;   // the HR program's level
        r.T11 = level;  // the fleet program's
        r.VID = vid;
        r.MTEIS = QString::fromLatin1(rights);
        int32_t id = usr::addUser(data(), r, pw);
        doneWithData();
        return id;
    }
    // Text of the latest message window, or an empty string when there was none, so it can be used
    // in any failure output.
    QString lastText() const { return seam.shown.empty() ? QString() : seam.shown.back().text; }
    // The transactions a start that runs to its frame commits, from the
    // statements it sends.
    int commitsOfARun() {
        std::vector<st::SentStatement> log;
        // The recorder gets a pointer to the local `log`, so it has to be switched off before this
        // function returns. It is on just for the start itself, which keeps the preparation out of
        // the count.
        st::Connection::recordTo(&log);
        const prog::Outcome out = run();
        st::Connection::recordTo(nullptr);
        EXPECT_EQ(out, prog::Outcome::Run) << lastText().toStdString();
        // rfind with position 0 tests whether the statement begins with COMMIT. Statements marked
        // as meta are left out.
        return int(std::count_if(log.begin(), log.end(),
                                 [](const st::SentStatement& s) { return !s.meta && s.sql.rfind("COMMIT", 0) == 0; }));
    }

    // Declared ahead of the contexts, which use its store. Members are destroyed in reverse order,
    // so the folder outlives them here too.
    std::unique_ptr<DemoFolder> folder;
    std::unique_ptr<st::Context> ctx, prep;
    std::unique_ptr<prog::Startup> startup;
    // Notes which of the frame's steps the start reached. Tests with several starts assign a new
    // FakeHooks between them, or a step reached earlier would still show.
    FakeHooks hooks;
    ScriptedLogin login;
    std::unique_ptr<prog::SingleCopy> copy;  // locks kept in the test's own folder
    prog::StartupOptions opt;
    // Timed messages, notices and progress windows are recorded here, while message windows with
    // buttons go to `seam`. A test has to look at the one the step in question uses.
    RecordingPresenter rec;
    ScriptedSeam seam;
};

// The undisturbed start that the other tests vary: no users, no workstation row and a sound
// company record. It follows the values from the start through the stored rows to the close-down.
TEST_P(Start, OpensOnTheDemoFolderWithoutUsers) {
    ASSERT_EQ(run(), prog::Outcome::Run) << lastText().toStdString();
    EXPECT_TRUE(seam.shown.empty()) << lastText().toStdString();
    EXPECT_TRUE(rec.timers.empty());
    EXPECT_TRUE(hooks.opened);
    EXPECT_TRUE(hooks.rights);
    EXPECT_EQ(hooks.title, QStringLiteral("Vistralo apskaita - UAB \"Demonstracinė įmonė\""));
    // With no users on file the login window is not opened at all.
    EXPECT_EQ(login.calls, 0);
    const app::State& s = app::state();
    EXPECT_EQ(s.PROGID, 13);
    EXPECT_EQ(s.mem.GLO_PRO_VER, QStringLiteral("100900"));
    EXPECT_TRUE(s.mem.MVAR.isEmpty());
    // Without a login the level is 3, not 0.
    EXPECT_EQ(s.mem.MPOZ, 3);
    EXPECT_EQ(s.mem.ZIP1, QStringLiteral("UAB \"Demonstracinė įmonė\""));
    EXPECT_EQ(s.mem.ZIP2, QStringLiteral("Įmonės kodas 300000001"));
    EXPECT_TRUE(s.mem.ZIP3.isEmpty());
    EXPECT_EQ(s.mem.GLO_KAINA_SK, 3);
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    // The open period of the demo data is the current month, held as the day number of its first
    // day.
    EXPECT_EQ(s.mem.GLO_PERDAT, st::dayNumber(first));
    EXPECT_EQ(s.FORM_F_SIZE, 10);
    EXPECT_EQ(s.mem.COMPUTERNAME, QStringLiteral("DARBO-VIETA-1"));
    EXPECT_FALSE(startup->keypadPeriod());
    // The frame keeps its tables open, the family tables excepted.
    EXPECT_TRUE(ctx->table<db::ZIM14>().isOpen());
    EXPECT_TRUE(ctx->table<db::VTEK>().isOpen());
    EXPECT_FALSE(ctx->table<db::SEIMA>().isOpen());
    // The family table must not merely be closed again: a use count of 0 says that nobody still
    // holds it.
    EXPECT_EQ(ctx->table<db::SEIMA>().used(), 0);
    // The version row and the workstation row.
    auto& v = ctx->table<db::VERSION>();
    // The way a row is looked up throughout: clear the record, fill the key's fields, then get by
    // that key. Without the clear, values of the row read before would stay in the record.
    v.clear();
    v.rec.PROGID = 13;
    ASSERT_TRUE(v.get(db::VERSION::PROGID_KEY));
    EXPECT_EQ(v.rec.VERSIJA.str(), QStringLiteral("100900"));
    auto& z = ctx->table<db::ZIM16>();
    z.clear();
    z.rec.KVARDAS = QStringLiteral("DARBO-VIETA-1");
    z.rec.C_U_NAME = QStringLiteral("operatorius");
    ASSERT_TRUE(z.get(db::ZIM16::VARDAS_KEY));
    // The row did not exist before, so the start has made it. PAR1 = 1 goes with keypadPeriod()
    // being false above; a row with 0 gives true.
    EXPECT_EQ(z.rec.PAR1, 1);
    // A13 belongs to this program, number 13. Its first element is set at the start, and the
    // second stays 0 until the close-down writes the exit time.
    EXPECT_NE(z.rec.A13[0], 0);
    EXPECT_EQ(z.rec.A13[1], 0);
    EXPECT_TRUE(startup->service().running());
    startup->closeDown();
    startup.reset();
    // Read through a new context, so the exit time checked is the stored one and not a record
    // still in the program's memory.
    st::Context after(folder->store());
    auto& z2 = after.table<db::ZIM16>();
    ASSERT_TRUE(z2.open());
    z2.clear();
    z2.rec.KVARDAS = QStringLiteral("DARBO-VIETA-1");
    z2.rec.C_U_NAME = QStringLiteral("operatorius");
    ASSERT_TRUE(z2.get(db::ZIM16::VARDAS_KEY));
    EXPECT_NE(z2.rec.A13[1], 0);
    z2.close();
}

// A row already there for this computer and account is taken as it is, and its settings decide how
// the program looks.
TEST_P(Start, TheNextStartFindsTheWorkstationAndItsFontSize) {
    auto& z = open<db::ZIM16>();
    z.clear();
    z.rec.KVARDAS = QStringLiteral("DARBO-VIETA-1");
    z.rec.C_U_NAME = QStringLiteral("operatorius");
    z.rec.PAR1 = 0;
    z.rec.PAR12 = 1;
    z.rec.PAR16 = QStringLiteral("Ona");
    ASSERT_TRUE(z.add());
    doneWithData();
    ASSERT_EQ(run(), prog::Outcome::Run);
    // PAR12 = 1 gives size 12. The fleet test with 2 gets 14, and the row the start makes for
    // itself gives 10.
    EXPECT_EQ(app::state().FORM_F_SIZE, 12);
    EXPECT_TRUE(startup->keypadPeriod());
    // No users: the remembered name is not offered.
    EXPECT_TRUE(app::mem().MVAR.isEmpty());
}

TEST_P(Start, CompanyRecordFaults) {
    struct C {
        int code;
        const char* text;
    } cases[] = {
        {st::E_LAYOUT, "Nesutampa duomenų struktūros ! |   Apskaita naudotis negalima!"},
        {st::E_TOO_MANY, "Sistemos klaida  ! |   Apskaita naudotis negalima!"},
        {st::E_LOCKED, "Vykdomas duomenų raktų perkūrimas !| Priėjimas prie duomenų blokuotas |   Apskaita naudotis negalima!"},
        {st::E_KEYS, "Vykdomas duomenų raktų perkūrimas !| Priėjimas prie duomenų blokuotas |   Apskaita naudotis negalima!"},
        // Access refused (the owner password): the file is named, not a key rebuild.
        {st::E_ACCESS,
         "Duomenų bylos atidaryti negalima: %1|Patikrinkite nustatymų bylą kolvera.ini (skyrius [Duomenys], "
         "Savininkas).|   Apskaita naudotis negalima!"},
    };
    for (const C& c : cases) {
        // The store reports the given code when ZIM14 is opened, so the files need not be damaged.
        // The fault stays until it is replaced or cleared.
        folder->store().setOpenFault(QStringLiteral("ZIM14"), c.code);
        // Emptied for each code, since exactly one message is expected from each start.
        seam.shown.clear();
        hooks = FakeHooks();
        EXPECT_EQ(run(), prog::Outcome::End) << c.code;
        ASSERT_EQ(seam.shown.size(), 1u) << c.code;
        QString text = QString::fromUtf8(c.text);
        // The access text alone has a place for the table's name. Calling arg() on the others
        // would make Qt warn about a missing placeholder.
        if (text.contains(QStringLiteral("%1"))) text = text.arg(ctx->table<db::ZIM14>().name());
        EXPECT_EQ(seam.shown[0].text, text);
        EXPECT_TRUE(seam.shown[0].caption.startsWith(QStringLiteral("Dėmesio zim:") + QString::number(c.code))) << c.code;
        EXPECT_EQ(seam.shown[0].caption, QStringLiteral("Dėmesio zim:") + QString::number(c.code) + st::errorMessage(c.code));
        EXPECT_EQ(seam.shown[0].buttons, ui::B_OK);
        EXPECT_FALSE(hooks.opened);
        startup.reset();
    }
    // Removed once the loop is over, so nothing that follows in this store meets the fault.
    folder->store().clearOpenFaults();
}

// The folder is there but the company file is not: code 2 in the caption. A missing data folder
// gives code 3 and a text of its own.
TEST_P(Start, MissingCompanyFile) {
    ASSERT_TRUE(open<db::ZIM14>().remove());
    doneWithData();
    EXPECT_EQ(run(), prog::Outcome::End);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].text, QStringLiteral("Nerastos duomenų bylos ! |   Apskaita naudotis negalima!"));
    EXPECT_TRUE(seam.shown[0].caption.startsWith(QStringLiteral("Dėmesio zim:2"))) << seam.shown[0].caption.toStdString();
}

// A data folder whose database cannot serve: the message names the database
// and the engine's own words, and leaves every file as it was.
TEST(StartWithBrokenData, TheDatabaseIsNamedAndNothingIsRemade) {
    struct C {
        const char* what;
        const char* file;
        QByteArray bytes;
        // Length the file is cut to. With -1 it is not cut, and `bytes` are written over its
        // beginning.
        int cut;
        // A piece of SQLite's own error text, which has to reach the user inside the message.
        const char* engine;
    };
    // Writing over the first 8192 bytes destroys the header SQLite knows its files by, hence "file
    // is not a database". Cutting to 3000 bytes leaves the header but not the pages it speaks of,
    // hence "malformed".
    const C cases[] = {
        {"a garbage database", "dat/duomenys.db", QByteArray(8192, 'x'), -1, "file is not a database"},
        {"a database cut short", "dat/duomenys.db", QByteArray(), 3000, "malformed"},
        {"a garbage lock file", "dat/duomenys.db-locks", QByteArray(8192, 'x'), -1, "file is not a database"},
        {"a garbage work database", "darbas/darbo.db", QByteArray(8192, 'x'), -1, "file is not a database"},
    };
    for (const C& c : cases) {
        // A copy of a demo folder, made after the fixture's own connections
        // are gone, damaged in one file.
        QTemporaryDir copy;
        // Kept outside the block below, because the settings are still needed when the demo folder
        // they came from is gone. Its two directories are pointed at the copy further down.
        st::StoreConfig cfg;
        {
            DemoFolder folder(st::Backend::SQLite);
            ASSERT_TRUE(folder.demoOk);
            cfg = folder.inst.config();
            // The "/." at the end copies the contents of the folder into the existing temporary
            // one and not the folder itself, so the relative paths in `cases` fit the copy.
            ASSERT_EQ(QProcess::execute(QStringLiteral("cp"),
                                        {QStringLiteral("-a"), folder.inst.root() + QStringLiteral("/."), copy.path()}),
                      0);
        }
        // What the live connections kept aside goes: the copy is the files alone.
        for (const char* side :
             {"dat/duomenys.db-wal", "dat/duomenys.db-shm", "darbas/darbo.db-wal", "darbas/darbo.db-shm",
              "dat/duomenys.db-locks-wal", "dat/duomenys.db-locks-shm", "darbas/darbo.db-locks-wal", "darbas/darbo.db-locks-shm"})
            QFile::remove(copy.filePath(QString::fromLatin1(side)));
        cfg.workingDir = copy.filePath(QStringLiteral("vistra"));
        cfg.workDir = copy.filePath(QStringLiteral("darbas"));
        const QString path = copy.filePath(QString::fromLatin1(c.file));
        QFile f(path);
        // ReadWrite does not empty the file, so whatever lies past the overwritten bytes stays.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << path.toStdString();
        if (c.cut >= 0) ASSERT_TRUE(f.resize(c.cut));
        else ASSERT_EQ(f.write(c.bytes), c.bytes.size());
        f.close();
        // Taken after the damage: the start has to leave even a broken file byte for byte as it
        // found it.
        const QByteArray before = [&] {
            QFile r(path);
            r.open(QIODevice::ReadOnly);
            return r.readAll();
        }();
        app::resetState();
        hr::state() = hr::HrState();
        prog::setWorkFiles(hr::program(), QString());
        RecordingPresenter rec;
        ScriptedSeam seam;
        FakeHooks hooks;
        {
            // The store, the context and the start live in this block, so they are all gone before
            // the file is read again for the comparison.
            st::Store store(cfg);
            st::Context ctx(store);
            prog::Startup s(hr::program(), ctx, hooks, prog::StartupOptions{});
            EXPECT_EQ(s.run(), prog::Outcome::End) << c.what;
            s.closeDown();
        }
        ASSERT_EQ(seam.shown.size(), 1u) << c.what;
        // A broken lock file is reported under the name of its database: for dat/duomenys.db-locks
        // the message says dat/duomenys.db. remove() changes the string it is called on, so it
        // works on a copy of `path`.
        const QString db = QString(path).remove(QStringLiteral("-locks"));
        EXPECT_TRUE(seam.shown[0].text.startsWith(QStringLiteral("Negalima atidaryti duomenų bazės: ") + db + QLatin1Char('|')))
            << c.what << ": " << seam.shown[0].text.toStdString();
        EXPECT_TRUE(seam.shown[0].text.contains(QString::fromLatin1(c.engine)))
            << c.what << ": " << seam.shown[0].text.toStdString();
        EXPECT_FALSE(hooks.opened) << c.what;
        QFile after(path);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        // Compared inside EXPECT_TRUE, so a failure prints the case and not kilobytes of file
        // contents.
        EXPECT_TRUE(after.readAll() == before) << c.what << ": the file was changed";
    }
}

TEST(StartWithBrokenData, AServerThatDoesNotAnswerIsNamed) {
    Installation inst(st::Backend::SQLite);
    // The SQLite installation supplies just the folder and its settings; the backend is switched
    // in the copy of the configuration.
    st::StoreConfig cfg = inst.config();
    cfg.backend = st::Backend::PostgreSQL;
    // libpq takes a host that begins with a slash as the directory of a Unix socket. There is no
    // server in this one, so the connection fails without any network, and the timeout limits the
    // wait in any case.
    cfg.conninfo = QStringLiteral("host=%1/nera dbname=kolvera password=Slaptas connect_timeout=2").arg(inst.root());
    st::Store store(cfg);
    app::resetState();
    hr::state() = hr::HrState();
    prog::setWorkFiles(hr::program(), QString());
    RecordingPresenter rec;
    ScriptedSeam seam;
    FakeHooks hooks;
    st::Context ctx(store);
    prog::Startup s(hr::program(), ctx, hooks, prog::StartupOptions{});
    EXPECT_EQ(s.run(), prog::Outcome::End);
    ASSERT_EQ(seam.shown.size(), 1u);
    const QString text = seam.shown[0].text;
    // The expected text repeats the connection settings with the password entry taken out as a
    // whole, name and value.
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("Negalima atidaryti duomenų bazės: PostgreSQL host=%1/nera dbname=kolvera connect_timeout=2|")
            .arg(inst.root())))
        << text.toStdString();
    // Looks through the entire message, as the password could also come in with the engine's own
    // words after the bar.
    EXPECT_FALSE(text.contains(QStringLiteral("Slaptas")));
    EXPECT_TRUE(text.contains(QStringLiteral("/nera"))) << text.toStdString();
    s.closeDown();
}

TEST(StartWithBrokenData, AnOwnerPasswordThatIsNotTheDatasNamesTheFile) {
    DemoFolder folder(st::Backend::SQLite);
    ASSERT_TRUE(folder.demoOk);
    st::StoreConfig cfg = folder.inst.config();
    // Everything else in the configuration is the folder's own, so the password is the one thing
    // that can make the opening fail.
    cfg.ownerPassword = QStringLiteral("kitas");
    st::Store store(cfg);
    app::resetState();
    hr::state() = hr::HrState();
    prog::setWorkFiles(hr::program(), QString());
    RecordingPresenter rec;
    ScriptedSeam seam;
    FakeHooks hooks;
    st::Context ctx(store);
    prog::Startup s(hr::program(), ctx, hooks, prog::StartupOptions{});
    EXPECT_EQ(s.run(), prog::Outcome::End);
    ASSERT_EQ(seam.shown.size(), 1u);
    const QString text = seam.shown[0].text;
    // The message gives the full path of the company table, the first one the start opens, and
    // after that points to the settings file.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Duomenų bylos atidaryti negalima: Invalid Data File Password: ") +
                                store.path(ctx.table<db::ZIM14>().name())))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("kolvera.ini")));
    s.closeDown();
}

TEST(StartWithoutData, MissingDataFolder) {
    Installation inst(st::Backend::SQLite);
    // The whole folder goes, not one file in it. That is why the caption has code 3 here and 2 in
    // MissingCompanyFile.
    ASSERT_TRUE(QDir(inst.root() + QStringLiteral("/dat")).removeRecursively());
    app::resetState();
    hr::state() = hr::HrState();
    prog::setWorkFiles(hr::program(), QString());
    RecordingPresenter rec;
    ScriptedSeam seam;
    st::Context ctx(inst.store());
    FakeHooks hooks;
    prog::Startup s(hr::program(), ctx, hooks, prog::StartupOptions{});
    EXPECT_EQ(s.run(), prog::Outcome::End);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].text, QStringLiteral("Nerastas duomenų katalogas ! |   Apskaita naudotis negalima!"));
    EXPECT_TRUE(seam.shown[0].caption.startsWith(QStringLiteral("Dėmesio zim:3"))) << seam.shown[0].caption.toStdString();
    EXPECT_FALSE(hooks.opened);
    s.closeDown();
}

// A second row in ZIM14 is a warning and not a stop: the message is shown, and the start still
// reaches its frame.
TEST_P(Start, TwoCompanyRecordsWarnAndGoOn) {
    auto& z = open<db::ZIM14>();
    z.clear();
    z.rec.IP = QStringLiteral("Kita");
    ASSERT_TRUE(z.add());
    doneWithData();
    EXPECT_EQ(run(), prog::Outcome::Run);
    // At least one message, since only the first is checked here; later steps may add their own.
    ASSERT_GE(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].text, QStringLiteral("Rasti du įmonės aprašymai zim14!| Apskaitos duomenys netvarkingi!"));
}

TEST_P(Start, AdministratorLockKeepsEverybodyOut) {
    auto& m = open<db::MSG>();
    m.clear();
    // Row 9999 of the message file works as the lock. Its text begins with 030 here, and the fleet
    // program's test shows that 030 alone is enough.
    m.rec.NR = 9999;
    m.rec.PRN = QStringLiteral("030 administravimas");
    ASSERT_TRUE(m.add());
    doneWithData();
    EXPECT_EQ(run(), prog::Outcome::End);
    // Shown as a timed message of four seconds, so it is recorded in `rec` and not in `seam`. The
    // start ends before the frame is opened.
    ASSERT_EQ(rec.timers.size(), 1u);
    EXPECT_EQ(rec.timers[0].heading, QStringLiteral("Draudžiama dirbti"));
    EXPECT_EQ(rec.timers[0].text,
              QStringLiteral("Draužiama naudotis apskaita, nes yra atliekami apskaitos administravimo darbai."));
    EXPECT_EQ(rec.timers[0].caption, QStringLiteral("Dėmesio"));
    EXPECT_EQ(rec.timers[0].seconds, 4);
    EXPECT_FALSE(hooks.opened);
}

TEST_P(Start, MessageFileThatCannotBeOpened) {
    folder->store().setOpenFault(QStringLiteral("MSG"), st::E_ACCESS);
    // Step 5 says so and goes on; the checked opening of the frame's tables
    // then ends the program with its own warning.
    EXPECT_THROW(run(), ProgramEnded);
    ASSERT_GE(rec.timers.size(), 1u);
    EXPECT_EQ(rec.timers[0].text, QStringLiteral("MSG byla neatidaryta!"));
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_EQ(seam.shown.back().caption, QStringLiteral("Bylos atidarymo klaida"));
    folder->store().clearOpenFaults();
}

TEST_P(Start, CurrencyChangeoverGate) {
    auto& p = open<db::PAVAD>();
    p.clear();
    p.rec.ZNR = 28;
    p.rec.KOD = 33;
    ASSERT_TRUE(p.get(db::PAVAD::NR_KEY));
    // The row of list 28, code 33 stays but loses its text, and that is enough for the start to
    // stop and ask for the conversion.
    p.rec.PAV = QString();
    ASSERT_TRUE(p.put());
    doneWithData();
    EXPECT_EQ(run(), prog::Outcome::End);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].text,
              QStringLiteral("Dirbti su programa negalima!||Programoje \"Tirnai\" reikia paleisti:|Papildomos "
                             "galimybės->Euras->Kurso perskaičiavimas||Programos darbas nutraukiamas."));
    EXPECT_EQ(seam.shown[0].caption, QStringLiteral("Dėmesio"));
    EXPECT_TRUE(hooks.opened);  // the frame window was already there
}

TEST_P(Start, OpenAccountingPeriod) {
    auto& p = open<db::PAVAD>();
    // Every period closed.
    p.clear();
    p.rec.ZNR = 5;
    p.rec.KOD = 2;
    ASSERT_TRUE(p.get(db::PAVAD::NR_KEY));
    // PAV of list 5 is taken as 35 raw bytes, of which the one at index 10 tells whether the
    // period is closed: '1' closed, '0' open. Copying out and back at the same length leaves the
    // other bytes as they were.
    QByteArray n(p.rec.PAV.data(), 35);
    n[10] = '1';
    std::memcpy(p.rec.PAV.data(), n.constData(), 35);
    ASSERT_TRUE(p.put());
    doneWithData();
    EXPECT_EQ(run(), prog::Outcome::End);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].text, QStringLiteral("VISI PERIODAI UŽDARYTI | Programos darbas nutraukiamas."));
    startup->closeDown();
    startup.reset();
    // Several open ones: the first in code order.
    auto& q = open<db::PAVAD>();
    // The rows are added with 7 before 4, so that taking the first one entered would give the
    // wrong period. Code 2 is still closed from above.
    for (int code : {7, 4}) {
        q.clear();
        q.rec.ZNR = 5;
        q.rec.KOD = int16_t(code);
        // Five characters of name, a day number five wide and the flag: "26.04" + "70004" + "0"
        // puts the flag at index 10. The day number is what the start stores in GLO_PERDAT, so
        // code 4 gives 70004.
        q.rec.PAV = QStringLiteral("26.04%1%2").arg(70000 + code, 5).arg(QStringLiteral("0"));
        ASSERT_TRUE(q.add());
    }
    doneWithData();
    seam.shown.clear();
    EXPECT_EQ(run(), prog::Outcome::Run);
    EXPECT_EQ(app::mem().GLO_PERDAT, 70004);
}

TEST_P(Start, SecondCopyForTheSameCompany) {
    // Stands for a program already running on the same data. The lock is claimed under the window
    // title, which holds the company's name.
    prog::SingleCopy other(folder->inst.root());
    ASSERT_TRUE(other.claim(QStringLiteral("Vistralo apskaita - UAB \"Demonstracinė įmonė\"")));
    EXPECT_EQ(run(), prog::Outcome::End);
    ASSERT_EQ(rec.timers.size(), 1u);
    EXPECT_EQ(rec.timers[0].heading, QStringLiteral("Klaida # 6172"));
    EXPECT_TRUE(rec.timers[0].text.startsWith(QStringLiteral("Programa šiai įmonei jau paleista!")));
    EXPECT_EQ(rec.timers[0].seconds, 4);
    // The start ended before it gave the frame a title.
    EXPECT_TRUE(hooks.title.isEmpty());
    startup->closeDown();
    startup.reset();
    // A copy for another company's data runs.
    other.release();
    // Same folder, other title: the claim does not stand in the way, because it is the title that
    // is compared.
    ASSERT_TRUE(other.claim(QStringLiteral("Vistralo apskaita - Kita įmonė")));
    rec.timers.clear();
    EXPECT_EQ(run(), prog::Outcome::Run);
    // And the copy that runs holds its own title.
    prog::SingleCopy third(folder->inst.root());
    EXPECT_FALSE(third.claim(QStringLiteral("Vistralo apskaita - UAB \"Demonstracinė įmonė\"")));
}

// A second desk joins data a server holds: newdata makes the desk's folder
// (its working folders, settings and the files a desk keeps, the error log
// among them) without a table or a row on the server, and the program's
// start-up runs on it to its frame.  Without data on the server there is
// nothing to join, and newdata says so.
TEST(SecondDesk, NewdataMakesTheDesksFolderAndTheProgramStartsOnIt) {
    if (pgConninfo().isEmpty()) GTEST_SKIP() << "SUITE_TEST_PG not set";
    DemoFolder first(st::Backend::PostgreSQL);
    ASSERT_TRUE(first.ready());
    ASSERT_TRUE(first.demoOk);
    QTemporaryDir tmp;
    const QString desk = tmp.filePath(QStringLiteral("antras"));
    // Runs the newdata program as a separate process and gives back its exit code with what it
    // wrote to its error output. It waits up to 60 seconds for the end.
    auto newdata = [](const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral(NEWDATA_PATH), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return std::pair{p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
    };
    const auto [code, said] =
        newdata({QStringLiteral("--desk"), QStringLiteral("--postgresql"), first.inst.config().conninfo, desk});
    ASSERT_EQ(code, 0) << said.toStdString();
    for (const char* f : {"dat/log_hist.dat", "vistra/kolvera.ini", "vodu/kolvera.ini", "vodu/vodum.ini"})
        EXPECT_TRUE(QFileInfo::exists(desk + QLatin1Char('/') + QLatin1String(f))) << f;
    {
        // The settings are read from the new desk's own folder, as written by newdata, so this
        // also checks that they lead to the server. The work directory alone is moved, into the
        // test's temporary folder.
        st::StoreConfig cfg = st::StoreConfig::fromSettings(desk + QStringLiteral("/vistra"));
        cfg.workDir = tmp.filePath(QStringLiteral("darbas"));
        st::Store store(cfg);
        st::Context ctx(store);
        auto& cards = ctx.table<db::ZM01D>();
        ASSERT_TRUE(cards.open()) << ctx.errorText().toStdString();
        EXPECT_EQ(cards.records(), 202);  // the server's data, as it was
        // Closed before the start, which works on this same context and opens its tables itself.
        cards.close();
        FakeHooks hooks;
        ScriptedLogin login;
        RecordingPresenter rec;
        ScriptedSeam seam;
        prog::SingleCopy copy(desk);
        prog::StartupOptions opt;
        opt.osUser = QStringLiteral("operatorius");
        // A computer name other than the first desk's, so the two do not share a workstation row.
        opt.computerName = QStringLiteral("DARBO-VIETA-2");
        opt.prompt = &login;
        opt.copy = &copy;
        prog::Startup startup(hr::program(), ctx, hooks, opt);
        EXPECT_EQ(startup.run(), prog::Outcome::Run)
            << (seam.shown.empty() ? std::string() : seam.shown.back().text.toStdString());
        EXPECT_TRUE(hooks.opened);
        startup.closeDown();
    }
    // The server is there but holds no data. newdata has to fail with an exit code and a reason,
    // and not make a desk that cannot start.
    Installation empty(st::Backend::PostgreSQL);
    ASSERT_TRUE(empty.ready());
    const auto [refused, told] = newdata({QStringLiteral("--desk"), QStringLiteral("--postgresql"), empty.config().conninfo,
                                          tmp.filePath(QStringLiteral("trecias"))});
    EXPECT_NE(refused, 0);
    EXPECT_TRUE(told.contains(QStringLiteral("no data"))) << told.toStdString();
}

TEST_P(Start, LoginWithUsers) {
    int32_t jonas = addUser(QStringLiteral("Jonas"), QStringLiteral("Slaptas"), 1);
    // First a wrong password, then the right one in capitals with the name in small letters. The
    // second is accepted, so case counts in neither; the state then holds the name as it was
    // stored, "Jonas".
    login.attempts = {{QStringLiteral("Jonas"), QStringLiteral("blogas")}, {QStringLiteral("jonas"), QStringLiteral("SLAPTAS")}};
    ASSERT_EQ(run(), prog::Outcome::Run);
    // Both attempts are made in one opening of the login window.
    EXPECT_EQ(login.calls, 1);
    const app::Mem& m = app::mem();
    EXPECT_EQ(m.userId, jonas);
    EXPECT_EQ(m.MVAR, QStringLiteral("Jonas"));
    EXPECT_EQ(m.MPOZ, 1);
    EXPECT_TRUE(m.MKOD.isEmpty());
    // The user's id moved up by 10000: id 3 would give 10003.
    EXPECT_EQ(app::state().QMAIL_PROG_ID, jonas + 10000);
    // The refused attempt showed message 5001.
    ASSERT_FALSE(rec.timers.empty());
    EXPECT_EQ(rec.timers[0].heading, QStringLiteral("Klaida # 5001"));
}

TEST_P(Start, WrongPasswordsEndTheProgram) {
    addUser(QStringLiteral("Jonas"), QStringLiteral("Slaptas"), 3);
    // A known name with a wrong password, then an unknown name with a password that belongs to
    // someone else. Both are answered with number 5001, so the message does not tell which part
    // was wrong.
    login.attempts = {{QStringLiteral("Jonas"), QStringLiteral("x")}, {QStringLiteral("Petras"), QStringLiteral("Slaptas")}};
    EXPECT_EQ(run(), prog::Outcome::End);
    EXPECT_TRUE(app::mem().MVAR.isEmpty());
    EXPECT_EQ(app::mem().userId, 0);
    ASSERT_EQ(rec.timers.size(), 2u);
    EXPECT_EQ(rec.timers[1].heading, QStringLiteral("Klaida # 5001"));
}

// The password is right here; it is the level that is refused, after the login and before the
// rights are set.
TEST_P(Start, LevelFourIsRefused) {
    addUser(QStringLiteral("Ona"), QStringLiteral("x"), 4);
    login.attempts = {{QStringLiteral("Ona"), QStringLiteral("x")}};
    EXPECT_EQ(run(), prog::Outcome::End);
    ASSERT_EQ(rec.timers.size(), 1u);
    EXPECT_EQ(rec.timers[0].heading, QStringLiteral("Klaida # 6167"));
    // Heading and text are stored one after the other with nothing between them.
    EXPECT_TRUE(app::mem().MESSAGE.startsWith(QStringLiteral("Klaida # 6167Jums neleidžiama")));
    EXPECT_FALSE(hooks.rights);
}

TEST_P(Start, OperatingSystemLoginOnlyWhereTheSettingAllowsIt) {
    int32_t id = addUser(QStringLiteral("Operatorius"), QStringLiteral("Slaptas"), 2);
    // Off (the default): the login window is opened; cancelling it ends.
    EXPECT_EQ(run(), prog::Outcome::End);
    // No attempts are scripted, so the login window closes without a user.
    EXPECT_EQ(login.calls, 1);
    startup->closeDown();
    startup.reset();
    opt.osLogin = true;
    EXPECT_EQ(run(), prog::Outcome::Run);
    // Still 1 from the first start: the second one did not open the login window. The account
    // "operatorius" was matched to the user "Operatorius" without regard to case.
    EXPECT_EQ(login.calls, 1);
    EXPECT_EQ(app::mem().userId, id);
    EXPECT_EQ(app::mem().MPOZ, 2);
}

TEST_P(Start, OperatingSystemLoginTakesTheRealAccountNotUSER) {
    // A user named as the environment claims: USER=admin must not log in as admin.
    addUser(QStringLiteral("admin"), QStringLiteral("Slaptas"), 3);
    EnvVar user("USER", "admin");
    EnvVar logname("LOGNAME", "admin");
    // A new options object works out its default account name while USER and LOGNAME already say
    // admin. If it went by them, the name would be admin here.
    opt.osUser = prog::StartupOptions{}.osUser;
    EXPECT_EQ(opt.osUser, prog::osAccountName());
    ASSERT_FALSE(opt.osUser.isEmpty());
    // On an account really named admin the test could not tell the two sources apart, so it stops
    // at once.
    ASSERT_NE(opt.osUser, QStringLiteral("admin")) << "the test runs as an account named admin";
    opt.osLogin = true;
    EXPECT_EQ(run(), prog::Outcome::End);  // the login window, cancelled
    EXPECT_EQ(login.calls, 1);
    EXPECT_EQ(app::mem().userId, 0);
}

TEST_P(Start, RememberedUserIsOffered) {
    addUser(QStringLiteral("Ona"), QStringLiteral("x"), 3);
    auto& z = open<db::ZIM16>();
    z.clear();
    z.rec.KVARDAS = QStringLiteral("DARBO-VIETA-1");
    z.rec.C_U_NAME = QStringLiteral("operatorius");
    z.rec.PAR16 = QStringLiteral("Ona");
    ASSERT_TRUE(z.add());
    doneWithData();
    // A login window that notes the name on offer at the moment it is opened and then gives up.
    // Looking after the run would be too late, as the start may have changed MVAR by then.
    struct Peek : usr::LoginPrompt {
        QString offered;
        int LICENZ3(st::Context&) override {
            offered = app::mem().MVAR;
            // Ends the login without a user, and the start ends with it.
            return 2;
        }
    } peek;
    opt.prompt = &peek;
    EXPECT_EQ(run(), prog::Outcome::End);
    EXPECT_EQ(peek.offered, QStringLiteral("Ona"));
}

// A data folder made before some numbers came into use: the start-up adds
// the texts it lacks, and a text the site worded itself stays.  Run by both
// programs below.
void olderFolderGetsTheMissingTexts(st::Context& program, st::Context& data, const std::function<prog::Outcome()>& run,
                                    const std::function<void()>& done) {
    auto& m = data.table<db::MSG>();
    // The caller may hand over a table that is already open, and opening it a second time is
    // avoided.
    ASSERT_TRUE(m.isOpen() || m.open());
    // Two texts are removed to stand for numbers that came later. The get must find them first, so
    // the test also fails if a new folder lacks them.
    for (int nr : {1002, 2004}) {
        m.clear();
        m.rec.NR = int16_t(nr);
        ASSERT_TRUE(m.get(db::MSG::MSG_KEY) && m.del()) << nr;
    }
    // The third text is kept but reworded, as a site would do it. The start must not write the
    // standard wording over it.
    m.clear();
    m.rec.NR = 1005;
    ASSERT_TRUE(m.get(db::MSG::MSG_KEY));
    m.rec.PRN = QStringLiteral("Įveskite reikšmę");
    ASSERT_TRUE(m.put());
    // Ends the preparation. Both callers pass doneWithData(), which destroys the context behind
    // `data`, so neither `data` nor `m` may be used from here on.
    done();
    ASSERT_EQ(run(), prog::Outcome::Run);
    // The message file is the program's own, open since its start.
    auto& a = program.table<db::MSG>();
    ASSERT_TRUE(a.isOpen());
    // Goes through the whole catalogue and not just the three numbers touched, so it also shows
    // that the other texts are present and unchanged. Number 1005 is the one exception, with the
    // site's wording.
    for (const dlg::MessageText& c : dlg::messageCatalogue()) {
        a.clear();
        a.rec.NR = int16_t(c.nr);
        ASSERT_TRUE(a.get(db::MSG::MSG_KEY)) << c.nr;
        EXPECT_EQ(a.rec.PRN.str().toStdString(), c.nr == 1005 ? std::string("Įveskite reikšmę") : std::string(c.text)) << c.nr;
    }
}

TEST_P(Start, AnOlderFolderGetsTheMissingMessageTexts) {
    // The helper is a free function and cannot reach the fixture's protected members, so the start
    // and the end of the preparation are passed in as lambdas.
    olderFolderGetsTheMissingTexts(
        *ctx, data(), [this] { return run(); }, [this] { doneWithData(); });
}

// A folder newdata has just made has its one-time conversions done: its
// first start shows no waiting window of theirs and commits only the work
// file it makes (in the workstation's own database).
TEST_P(Start, AFirstStartOnANewFolderHasNothingToConvert) {
    rec.progress.clear();  // the folder's own making
    EXPECT_EQ(commitsOfARun(), 1);
    EXPECT_TRUE(rec.progress.empty());
}

// A folder from before the one-time conversions: each stage of them commits
// once, not once a conversion.
TEST_P(Start, AnOlderFolderCommitsEachStageOfItsConversionsOnce) {
    auto& p = open<db::PAVAD>();
    // These rows of PAVAD are the marks that a conversion has been done; without them the folder
    // looks as if it had never been converted. Seven marks go, yet three commits are expected in
    // all, since the conversions are grouped into stages.
    for (auto [list, code] : {std::pair{84, 562}, {83, 130}, {85, 2}, {83, 220}, {83, 260}, {85, 19}, {83, 150}}) {
        p.clear();
        p.rec.ZNR = uint8_t(list);
        p.rec.KOD = int16_t(code);
        ASSERT_TRUE(p.get(db::PAVAD::NR_KEY) && p.del()) << list << '/' << code;
    }
    doneWithData();
    // The folder's own making has recorded progress windows too; they are dropped so that those of
    // the start can be told apart.
    rec.progress.clear();
    EXPECT_EQ(commitsOfARun(), 3);  // the work file; the conversions after the open; those after the login
    EXPECT_FALSE(rec.progress.empty());
}

// Makes each Start test once for every backend in the list and puts the backend's name into the
// test's name. SetUp then skips a backend that is not ready.
INSTANTIATE_TEST_SUITE_P(Backends, Start, ::testing::ValuesIn(backends()), backendName);

// ---------------------------------------------------------------- work-file repair

class Repair : public ::testing::Test {
protected:
    // No Startup is built here. The tests call BYLOS_TAISYMAS directly on a work table, so the
    // global state and the work-file names are used as the folder's set-up leaves them.
    void SetUp() override {
        folder = std::make_unique<DemoFolder>(st::Backend::SQLite, false);
        ctx = std::make_unique<st::Context>(folder->store());
    }
    std::unique_ptr<DemoFolder> folder;
    std::unique_ptr<st::Context> ctx;
    RecordingPresenter rec;
    ScriptedSeam seam;
};

TEST_F(Repair, AHealthyFileIsLeftAlone) {
    auto& t = ctx->table<db::ATAP01>();
    t.setName(hr::state().ATAP01_);
    ASSERT_TRUE(t.create());
    ASSERT_TRUE(t.open());
    t.clear();
    t.rec.TN = 5;
    ASSERT_TRUE(t.add());
    // The table is closed before the repair, which has to open it by itself to see whether it is
    // sound.
    t.close();
    EXPECT_TRUE(prog::BYLOS_TAISYMAS(t, 1));
    EXPECT_TRUE(rec.notices.empty());
    ASSERT_TRUE(t.open());
    // The row is the proof: a file made anew would be empty.
    EXPECT_EQ(t.records(), 1);
    t.close();
}

TEST_F(Repair, AFileThatCannotBeOpenedIsMadeAnew) {
    auto& t = ctx->table<db::ATAP01>();
    t.setName(hr::state().ATAP01_);
    // Missing altogether, then in another layout.
    EXPECT_TRUE(prog::BYLOS_TAISYMAS(t, 1));
    ASSERT_EQ(rec.notices.size(), 1u);
    EXPECT_EQ(rec.notices[0], QStringLiteral("c:\\temp\\Atap01vi.dat|Tvarkoma . Laukite !"));
    ASSERT_TRUE(t.open());
    t.close();
    // The file just made is sound; the store merely reports another layout when it is opened. The
    // repair has to answer that in the same way as a missing file.
    folder->store().setOpenFault(QStringLiteral("ATAP01"), st::E_LAYOUT);
    EXPECT_TRUE(prog::BYLOS_TAISYMAS(t, 1));
    // Cleared before the last check, which would otherwise meet the same fault on opening.
    folder->store().clearOpenFaults();
    EXPECT_TRUE(t.open());
    t.close();
    EXPECT_TRUE(seam.shown.empty());
}

TEST_F(Repair, TheDefaultWorkDirectoryIsMade) {
    auto& t = ctx->table<db::ATAP01>();
    t.setName(hr::state().ATAP01_);
    ASSERT_TRUE(QDir(folder->store().workDir()).removeRecursively());
    EXPECT_TRUE(prog::BYLOS_TAISYMAS(t, 1)) << (seam.shown.empty() ? "" : seam.shown[0].text.toStdString());
    EXPECT_TRUE(QDir(folder->store().workDir()).exists());
    EXPECT_TRUE(t.open());
    t.close();
}

TEST_F(Repair, AMissingFolderElsewhereEndsTheProgram) {
    auto& t = ctx->table<db::ATAP01>();
    // A full path to a folder "nera" that does not exist. Unlike the default work directory it is
    // not made, and the repair reports failure.
    const QString name = folder->inst.root() + QStringLiteral("\\nera\\Atap01vi.dat");
    t.setName(name);
    EXPECT_FALSE(prog::BYLOS_TAISYMAS(t, 1));
    ASSERT_EQ(seam.shown.size(), 1u);
    // The message shows just the first 30 characters of the name, and the folder is worked out
    // from that cut text. With a root of 8 characters the whole name has 26 and the folder comes
    // out complete. With a root of 30 or more no backslash is left in the cut, lastIndexOf gives
    // -1, and the folder is empty.
    const QString cut = name.left(30);
    const QString dir = cut.left(cut.lastIndexOf(QLatin1Char('\\')) + 1);
    EXPECT_EQ(seam.shown[0].text, QStringLiteral("Negalima sukurti  failo:") + cut + QStringLiteral("|Nėra \"") + dir +
                                      QStringLiteral("\" katalogo."));
    EXPECT_TRUE(seam.shown[0].caption.startsWith(QStringLiteral("Klaida:3")));
}

TEST_F(Repair, AFileHeldByAnotherProgram) {
    auto other = folder->inst.secondStore();
    st::Context octx(*other);
    auto& mine = octx.table<db::ATAP01>();
    mine.setName(hr::state().ATAP01_);
    ASSERT_TRUE(mine.create());
    // The second store takes the place of another program, and its open denies access to everybody
    // else. The repair must say that the file is in use and leave it alone.
    ASSERT_TRUE(mine.open(st::M_READWRITE | st::M_DENY_ALL));
    auto& t = ctx->table<db::ATAP01>();
    t.setName(hr::state().ATAP01_);
    EXPECT_FALSE(prog::BYLOS_TAISYMAS(t, 1));
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].text, QStringLiteral("         Bylos perkūrimo klaida. | Byla:c:\\temp\\Atap01vi.dat užimta."));
    mine.close();
}

// The same start-up run with the fleet program's profile: its own steps and
// messages in its own order, on the same demo folder.
class FleetStart : public Start {
protected:
    const prog::Program& program() const override { return fleet::program(); }
    void SetUp() override {
        Start::SetUp();
        // A skip inside the base SetUp returns from that function only, so it has to be asked
        // about here before going on.
        if (IsSkipped()) return;
        prog::setWorkFiles(fleet::program(), QString());
    }
    static constexpr const char* kTitle = "Vodumo apskaita - UAB \"Demonstracinė įmonė\"";
    // Reads this workstation's row as it is stored, through a context of its own, so it can be
    // called while the program runs and after it has ended. The record is returned by value
    // because the context ends here. A missing row gives an empty record.
    db::ZIM16_Rec workstation() {
        st::Context after(folder->store());
        auto& z = after.table<db::ZIM16>();
        EXPECT_TRUE(z.open());
        z.clear();
        z.rec.KVARDAS = QStringLiteral("DARBO-VIETA-1");
        z.rec.C_U_NAME = QStringLiteral("operatorius");
        db::ZIM16_Rec r = z.get(db::ZIM16::VARDAS_KEY) ? z.rec : db::ZIM16_Rec{};
        z.close();
        return r;
    }
    // Puts the workstation's row in place before the start, which then uses it and does not make a
    // new one. PAR1 = 0 turns the keypad period on, and PAR12 selects the font size.
    void addWorkstation(int32_t par1, int32_t par12) {
        auto& z = open<db::ZIM16>();
        z.clear();
        z.rec.KVARDAS = QStringLiteral("DARBO-VIETA-1");
        z.rec.C_U_NAME = QStringLiteral("operatorius");
        z.rec.PAR1 = par1;
        z.rec.PAR12 = par12;
        ASSERT_TRUE(z.add());
        doneWithData();
    }
};

TEST_P(FleetStart, OpensOnTheDemoFolderAsVodu) {
    ASSERT_EQ(run(), prog::Outcome::Run) << lastText().toStdString();
    EXPECT_TRUE(seam.shown.empty()) << lastText().toStdString();
    EXPECT_EQ(hooks.title, QString::fromUtf8(kTitle));
    EXPECT_EQ(login.calls, 0);
    EXPECT_EQ(app::state().PROGID, 12);
    EXPECT_EQ(app::mem().GLO_PRO_VER, QStringLiteral("100900"));
    EXPECT_TRUE(app::mem().MVAR.isEmpty());
    EXPECT_EQ(app::mem().ZIP1, QStringLiteral("UAB \"Demonstracinė įmonė\""));
    EXPECT_EQ(fleet::fleetState().KEL_DUOM_, QStringLiteral("c:\\temp\\kel_duom.dat"));
    // The fleet frame's tables, not the HR program's.
    EXPECT_TRUE(ctx->table<db::PTRIF>().isOpen());
    EXPECT_FALSE(ctx->table<db::ZM01D>().isOpen());
    // The version row 12 and the workstation's slot 12 (a new row: PAR1 = 1).
    auto& v = ctx->table<db::VERSION>();
    v.clear();
    v.rec.PROGID = 12;
    ASSERT_TRUE(v.get(db::VERSION::PROGID_KEY));
    EXPECT_EQ(v.rec.VERSIJA.str(), QStringLiteral("100900"));
    db::ZIM16_Rec z = workstation();
    EXPECT_EQ(z.PAR1, 1);
    EXPECT_NE(z.A12[0], 0);
    EXPECT_EQ(z.A12[1], 0);
    // The row is shared by both programs, but the slot of the HR program stays empty: this start
    // writes only slot 12.
    EXPECT_EQ(z.A13[0], 0);
    // The conversions ran after the login: their markers are there.
    auto& p = ctx->table<db::PAVAD>();
    for (auto [list, code] : {std::pair{84, 308}, std::pair{85, 1}}) {
        p.clear();
        p.rec.ZNR = uint8_t(list);
        p.rec.KOD = int16_t(code);
        EXPECT_TRUE(p.get(db::PAVAD::NR_KEY)) << list;
    }
    // Close-down writes the exit time and the user into the row.
    startup->closeDown();
    startup.reset();
    // Read again, since the first result is a copy from before the close-down.
    z = workstation();
    EXPECT_NE(z.A12[1], 0);
    EXPECT_EQ(z.PAR16.str(), QString());
}

TEST_P(FleetStart, CompanyRecordFaults) {
    struct C {
        int code;
        const char* text;
    } cases[] = {
        {st::E_LAYOUT, "Nesutampa duomenų struktūros ! |   Apskaita naudotis negalima!"},
        {st::E_NOT_FOUND_FILE, "Nerastos duomenų bylos ! |   Apskaita naudotis negalima!"},
        {st::E_PATH, "Nerastas duomenų katalogas ! |   Apskaita naudotis negalima!"},
        {st::E_TOO_MANY, "Sistemos klaida  ! |   Apskaita naudotis negalima!"},
    };
    for (const C& c : cases) {
        // A missing file and a missing folder are given as error codes here, while the HR tests
        // remove them for real.
        folder->store().setOpenFault(QStringLiteral("ZIM14"), c.code);
        seam.shown.clear();
        hooks = FakeHooks();
        EXPECT_EQ(run(), prog::Outcome::End) << c.code;
        ASSERT_EQ(seam.shown.size(), 1u) << c.code;
        EXPECT_EQ(seam.shown[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(seam.shown[0].caption, QStringLiteral("Dėmesio zim:") + QString::number(c.code) + st::errorMessage(c.code));
        EXPECT_FALSE(hooks.opened);
        startup.reset();
    }
    folder->store().clearOpenFaults();
}

TEST_P(FleetStart, LockRowEndsBeforeTheFrame) {
    auto& m = open<db::MSG>();
    m.clear();
    m.rec.NR = 9999;
    // The bare number without any words after it is enough to lock the program.
    m.rec.PRN = QStringLiteral("030");
    ASSERT_TRUE(m.add());
    doneWithData();
    EXPECT_EQ(run(), prog::Outcome::End);
    ASSERT_EQ(rec.timers.size(), 1u);
    EXPECT_EQ(rec.timers[0].text,
              QStringLiteral("Draužiama naudotis apskaita, nes yra atliekami apskaitos administravimo darbai."));
    EXPECT_FALSE(hooks.opened);
}

// The currency and period gates end the fleet program at once: the
// workstation's row keeps the exit time it had.
TEST_P(FleetStart, GatesEndWithoutTheCloseDown) {
    // The row must exist before the start, with its exit time still 0; the checks at the end of
    // the loop look at that same field.
    addWorkstation(1, 0);
    struct Gate {
        const char* text;
        // Brings the data into the state that one gate stops at. It works on the preparing
        // context's table, which is closed before the start.
        std::function<void(st::Tbl<db::PAVAD>&)> spoil;
    } gates[] = {
        {"Dirbti su programa negalima!||Programoje \"Tirnai\" reikia paleisti:|Papildomos galimybės->Euras->Kurso "
         "perskaičiavimas||Programos darbas nutraukiamas.",
         [](st::Tbl<db::PAVAD>& p) {
             p.clear();
             p.rec.ZNR = 28;
             p.rec.KOD = 33;
             ASSERT_TRUE(p.get(db::PAVAD::NR_KEY));
             p.rec.PAV = QString();
             ASSERT_TRUE(p.put());
         }},
        {"VISI PERIODAI UŽDARYTI | Programos darbas nutraukiamas.",
         [](st::Tbl<db::PAVAD>& p) {
             // Both gates run on the same folder, so the text blanked for the first one has to be
             // put back here. Otherwise the currency gate would stop the start again and the
             // period gate would not be reached. The order of the two entries therefore matters.
             p.clear();
             p.rec.ZNR = 28;
             p.rec.KOD = 33;
             ASSERT_TRUE(p.get(db::PAVAD::NR_KEY));
             p.rec.PAV = QStringLiteral("Euras");
             ASSERT_TRUE(p.put());
             p.clear();
             p.rec.ZNR = 5;
             p.rec.KOD = 2;
             ASSERT_TRUE(p.get(db::PAVAD::NR_KEY));
             QByteArray n(p.rec.PAV.data(), 35);
             // The same flag as in OpenAccountingPeriod: index 10 set to '1' closes the only
             // period.
             n[10] = '1';
             std::memcpy(p.rec.PAV.data(), n.constData(), 35);
             ASSERT_TRUE(p.put());
         }},
    };
    for (const Gate& g : gates) {
        g.spoil(open<db::PAVAD>());
        doneWithData();
        seam.shown.clear();
        // Leave and not End, which the HR program returns at the same two gates. It tells the
        // frame to go without the close-down.
        EXPECT_EQ(run(), prog::Outcome::Leave);
        ASSERT_EQ(seam.shown.size(), 1u);
        EXPECT_EQ(seam.shown[0].text, QString::fromUtf8(g.text));
        EXPECT_EQ(seam.shown[0].caption, QStringLiteral("Dėmesio"));
        startup.reset();  // what the frame does on Leave: no close-down
        EXPECT_EQ(workstation().A12[1], 0);
    }
}

TEST_P(FleetStart, SecondCopyOfVoduButNotOfVistra) {
    // vistra of the same company runs beside it.
    prog::SingleCopy hr(folder->inst.root());
    // The two programs use different titles for the same company, so both claims can be held at
    // once.
    ASSERT_TRUE(hr.claim(QStringLiteral("Vistralo apskaita - UAB \"Demonstracinė įmonė\"")));
    ASSERT_EQ(run(), prog::Outcome::Run);
    startup->closeDown();
    startup.reset();
    // A second vodu: message 6172 and the end.
    copy->release();
    prog::SingleCopy other(folder->inst.root());
    ASSERT_TRUE(other.claim(QString::fromUtf8(kTitle)));
    rec.timers.clear();
    EXPECT_EQ(run(), prog::Outcome::End);
    ASSERT_EQ(rec.timers.size(), 1u);
    EXPECT_EQ(rec.timers[0].heading, QStringLiteral("Klaida # 6172"));
}

TEST_P(FleetStart, LevelFourIsRefused) {
    addUser(QStringLiteral("Ona"), QStringLiteral("x"), 4);
    // The password is right again. The level comes from T11 in this program, which addUser() sets
    // to the same value as T8.
    login.attempts = {{QStringLiteral("Ona"), QStringLiteral("x")}};
    EXPECT_EQ(run(), prog::Outcome::End);
    ASSERT_EQ(rec.timers.size(), 1u);
    EXPECT_EQ(rec.timers[0].heading, QStringLiteral("Klaida # 6167"));
    EXPECT_FALSE(hooks.rights);
}

TEST_P(FleetStart, WarningsThatGoOn) {
    auto& z = open<db::ZIM14>();
    z.clear();
    z.rec.IP = QStringLiteral("Kita");
    ASSERT_TRUE(z.add());
    doneWithData();
    EXPECT_EQ(run(), prog::Outcome::Run);
    ASSERT_GE(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].text, QStringLiteral("Rasti du įmonės aprašymai zim14!| Apskaitos duomenys netvarkingi!"));
}

TEST_P(FleetStart, LoginLevelsAndTheOperatingSystemName) {
    // The account's name in capitals, level 2 and 7 as VID. The last of these must turn up as
    // GLO_VID after the login.
    const int32_t id = addUser(QStringLiteral("OPERATORIUS"), QStringLiteral("Slaptas"), 2, 7);
    // Without the setting the login window opens; cancelled, the program ends.
    EXPECT_EQ(run(), prog::Outcome::End);
    EXPECT_EQ(login.calls, 1);
    startup->closeDown();
    startup.reset();
    // With it, the name that differs only in case logs in without a password.
    opt.osLogin = true;
    ASSERT_EQ(run(), prog::Outcome::Run);
    EXPECT_EQ(login.calls, 1);
    const app::Mem& m = app::mem();
    EXPECT_EQ(m.userId, id);
    EXPECT_EQ(m.MPOZ, 2);  // VTK:T11
    EXPECT_EQ(m.GLO_VID, 7);
    EXPECT_TRUE(m.MKOD.isEmpty());
    startup->closeDown();
    startup.reset();
    // The close-down stores the user's name as it stands in the user file, not as the operating
    // system spells it. PAR16 is also the field the HR test takes the offered name from.
    EXPECT_EQ(workstation().PAR16.str(), QStringLiteral("OPERATORIUS"));
}

TEST_P(FleetStart, FontSizesAndTheKeypad) {
    // PAR1 = 0 turns the keypad period on, and PAR12 = 2 gives the third size: 0, 1 and 2 stand
    // for 10, 12 and 14.
    addWorkstation(0, 2);
    ASSERT_EQ(run(), prog::Outcome::Run);
    EXPECT_EQ(app::state().FORM_F_SIZE, 14);
    EXPECT_TRUE(startup->keypadPeriod());
}

TEST_P(FleetStart, ASecondVoduOnTheWorkstationTakesTheNextWorkFile) {
    ASSERT_EQ(run(), prog::Outcome::Run);
    EXPECT_EQ(fleet::fleetState().KEL_DUOM_, QStringLiteral("c:\\temp\\kel_duom.dat"));
    // Another copy on its own context, while the first runs: the first's file
    // is left to it.
    st::Context second(folder->store());
    auto& t = second.table<db::KEL_DUOM>();
    // The second copy begins with the same name as the first, so a free one has to be found for
    // it.
    t.setName(QStringLiteral("c:\\temp\\kel_duom.dat"));
    QString name;
    // The file found is given back in `name`. The first five letters of kel_duom stay and a number
    // of three digits follows, so the first free one is kel_d001.
    ASSERT_TRUE(fleet::RAKTAI(t, 1, 200, name));
    EXPECT_EQ(name, QStringLiteral("c:\\temp\\kel_d001.dat"));
    EXPECT_TRUE(t.open());
    t.close();
    // A file that its copy no longer holds is taken again.
    second.local<fleet::WorkFileLock>() = {};
    ASSERT_TRUE(fleet::RAKTAI(t, 1, 200, name));
    EXPECT_EQ(name, QStringLiteral("c:\\temp\\kel_d001.dat"));
}

TEST_P(FleetStart, AnOlderFolderGetsTheMissingMessageTexts) {
    olderFolderGetsTheMissingTexts(
        *ctx, data(), [this] { return run(); }, [this] { doneWithData(); });
}

TEST_P(FleetStart, AFirstStartCommitsEachStageOfItsConversionsOnce) {
    EXPECT_EQ(commitsOfARun(), 2);  // the two fuel conversions after the login; the work file made after them
}

// The FleetStart test below this line is covered as well, because googletest joins tests and
// backends only after all of them are declared.
INSTANTIATE_TEST_SUITE_P(Backends, FleetStart, ::testing::ValuesIn(backends()), backendName);

// Another copy that keeps this workstation's row held: the start waits at
// most its ten seconds in all, says so and goes on without the row.
TEST_P(FleetStart, AWorkstationRowHeldElsewhereIsGivenUpAfterTenSeconds) {
    // The row has to exist already, or there would be nothing for the other copy to hold.
    addWorkstation(1, 0);
    // A store of its own, so the row is held over another connection, as a second program would do
    // it.
    auto other = folder->inst.secondStore();
    st::Context otherCtx(*other);
    auto& held = otherCtx.table<db::ZIM16>();
    ASSERT_TRUE(held.open());
    held.clear();
    held.rec.KVARDAS = QStringLiteral("DARBO-VIETA-1");
    held.rec.C_U_NAME = QStringLiteral("operatorius");
    ASSERT_TRUE(held.get(db::ZIM16::VARDAS_KEY));
    ASSERT_TRUE(held.holdCurrent(1));
    QElapsedTimer t;
    t.start();
    // The start runs in the same thread that holds the row, so the row cannot come free meanwhile.
    // The wait can end only by being given up.
    EXPECT_EQ(run(), prog::Outcome::Run);
    // Well above the ten seconds of waiting, to leave time for the rest of the start on a slow
    // machine. A limit applied anew to each attempt at the row could go past it.
    EXPECT_LT(t.elapsed(), 30000);
    ASSERT_GE(seam.shown.size(), 1u);
    EXPECT_TRUE(seam.shown[0].text.startsWith(QStringLiteral("Sistemos I klaida zim16:"))) << seam.shown[0].text.toStdString();
    held.release();
    held.close();
}
