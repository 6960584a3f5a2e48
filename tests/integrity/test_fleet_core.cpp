// The fleet program's windows and process, and the integrity procedures of
// its own tables.
#include "dialogs/mem.h"
#include "fleet/core/integrity_rules.h"
#include "fleet/core/process.h"
#include "integrity/integrity.h"
#include "support/fixture.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <chrono>
#include <gtest/gtest.h>

using namespace st;
using testing_support::Installation;

namespace {

// Stands in for the message windows: it installs itself when built and removes itself when
// destroyed. Each message is recorded and answered with its default button, so no test waits for a
// click.
class Seam final : public ui::MessageSeam {
public:
    Seam() { ui::setMessageSeam(this); }
    ~Seam() override { ui::setMessageSeam(nullptr); }
    int ask(const ui::MessageRequest& m) override {
        shown.push_back(m);
        return m.defaultButton;
    }
    // The function may not return to its caller, so the end of the program is turned into an
    // exception that a test can catch.
    [[noreturn]] void endProgram(int code) override { throw testing_support::ProgramEnded{code}; }
    std::vector<ui::MessageRequest> shown;
};

// Fixture with one fleet process on a new installation for each test. A fleet::Window has a
// context of its own, so two windows in a test act like two users, and what one holds in its
// buffers the other does not see.
class FleetCore : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::PostgreSQL && testing_support::pgConninfo().isEmpty())
            GTEST_SKIP() << "no PostgreSQL server (SUITE_TEST_PG)";
        inst = std::make_unique<Installation>(GetParam());
        ASSERT_TRUE(inst->ready());
        process = std::make_unique<fleet::Process>(inst->store());
    }
    // The process was built on the installation's store, so it must go first. After a skipped
    // SetUp both pointers are empty and the resets do nothing.
    void TearDown() override {
        process.reset();
        inst.reset();
    }
    // Opens the vehicles on the first use in a context and afterwards returns the same open table.
    // EXPECT is used because a fatal assertion cannot return from a function that has a result.
    Tbl<db::AUT>& vehicles(Context& c) {
        auto& t = c.table<db::AUT>();
        if (!t.isOpen()) {
            EXPECT_TRUE(ui::CHECKOPEN(t, 1));
        }
        return t;
    }
    void addVehicle(Context& c, int inv, const QString& make) {
        auto& t = vehicles(c);
        t.clear();
        t.rec.INV = inv;
        t.rec.MAR = make;
        ASSERT_TRUE(t.add());
    }
    // Prepares a row for RIUPDATE or RIDELETE. watch() has to come before the read, so that a
    // change made elsewhere can be noticed, and RISNAP after it, because it takes the key from the
    // row just read.
    Tbl<db::AUT>& edit(Context& c, int inv) {
        auto& t = vehicles(c);
        t.clear();
        t.rec.INV = inv;
        t.watch();
        EXPECT_TRUE(t.get(db::AUT::INV_KEY));
        ri::RISNAP(t);
        return t;
    }
    QString makeOf(int inv) {
        fleet::Window w(*process);
        auto& t = vehicles(w.context());
        t.clear();
        t.rec.INV = inv;
        if (!t.get(db::AUT::INV_KEY)) return QStringLiteral("<none>");
        return t.rec.MAR.str();
    }

    std::unique_ptr<Installation> inst;
    std::unique_ptr<fleet::Process> process;
    // Members are built before SetUp runs and destroyed after TearDown, so messages from the start
    // and the end of the process are caught as well.
    Seam seam;
};

// Two windows edit vehicle 100. The second to save gets 2 and one message, nothing of its change
// is written, and its buffer receives the row as the first one left it.
TEST_P(FleetCore, AVehicleIsWrittenAndAChangeElsewhereIsShownAgain) {
    fleet::Window w(*process);
    addVehicle(w.context(), 100, QStringLiteral("Volvo"));
    auto& t = edit(w.context(), 100);
    {
        fleet::Window other(*process);
        auto& o = edit(other.context(), 100);
        o.rec.MAR = QStringLiteral("Scania");
        ASSERT_EQ(ri::RIUPDATE(o, 1), 0);
    }
    t.rec.VALN = QStringLiteral("ABC123");
    EXPECT_EQ(ri::RIUPDATE(t, 1), 2);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].caption, QStringLiteral("Įrašas nebuvo pakeistas"));
    EXPECT_EQ(t.rec.MAR.str(), QStringLiteral("Scania"));
    // The reload has replaced the buffer, so the number is entered again. This time the save
    // succeeds and the other window's make is kept.
    t.rec.VALN = QStringLiteral("ABC123");
    EXPECT_EQ(ri::RIUPDATE(t, 1), 0);
    EXPECT_EQ(makeOf(100), QStringLiteral("Scania"));

    EXPECT_EQ(ri::RIDELETE(t), 0);
    EXPECT_EQ(makeOf(100), QStringLiteral("<none>"));
    // Still the one message from the conflict: neither the repeated save nor the delete added
    // another.
    EXPECT_EQ(seam.shown.size(), 1u);
}

TEST_P(FleetCore, AVehicleDeletedElsewhereFailsWithWarning17) {
    fleet::Window w(*process);
    addVehicle(w.context(), 7, QStringLiteral("MAN"));
    auto& t = edit(w.context(), 7);
    {
        fleet::Window other(*process);
        auto& o = edit(other.context(), 7);
        ASSERT_EQ(ri::RIDELETE(o), 0);
    }
    // The row has gone since it was read, so the procedure returns 1 and the message ends with the
    // name of the table.
    EXPECT_EQ(ri::RIDELETE(t), 1);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].caption, QStringLiteral("Šalinimo operacijos klaida"));
    EXPECT_TRUE(seam.shown[0].text.endsWith(QStringLiteral("bylos AUT."))) << seam.shown[0].text.toStdString();
}

TEST_P(FleetCore, ATableHeldElsewhereMakesBothProceduresFailWithWarning34) {
    fleet::Window w(*process);
    addVehicle(w.context(), 1, QStringLiteral("Volvo"));
    auto& t = edit(w.context(), 1);
    t.rec.MAR = QStringLiteral("Kita");

    fleet::Window other(*process);
    auto& o = vehicles(other.context());
    // The other window keeps its transaction open, with an unsaved vehicle 2 in it, through both
    // passes of the loop. The table therefore stays held while each procedure tries to begin its
    // own.
    ASSERT_TRUE(other.context().begin(2, {&o}));
    o.clear();
    o.rec.INV = 2;
    ASSERT_TRUE(o.add());
    for (const char* op : {"Update", "Delete"}) {
        SCOPED_TRACE(op);
        // Cleared in each pass, so that exactly one message is demanded from each procedure.
        seam.shown.clear();
        auto t0 = std::chrono::steady_clock::now();
        int r = QLatin1String(op) == QLatin1String("Update") ? ri::RIUPDATE(t, 1) : ri::RIDELETE(t);
        EXPECT_EQ(r, 1);
        // The wait for a held table has to end by itself; a procedure that waited for the other
        // window would never return here.
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(6));
        ASSERT_EQ(seam.shown.size(), 1u);
        EXPECT_EQ(seam.shown[0].caption, QStringLiteral("Transaction Framing Error"));
        EXPECT_TRUE(seam.shown[0].text.contains(QStringLiteral(" transaction on AUT.  ") + QLatin1String(op)))
            << seam.shown[0].text.toStdString();
    }
    other.context().rollback();
    // The make in the buffer was changed to "Kita", so "Volvo" shows that neither the update nor
    // the delete got through.
    EXPECT_EQ(makeOf(1), QStringLiteral("Volvo"));
}

// The position in a table belongs to the window's context: two steps in the first window leave the
// second one free to start at vehicle 1, and the first one's third step does not move it.
TEST_P(FleetCore, TwoWindowsWalkTheSameTableIndependently) {
    fleet::Window first(*process), second(*process);
    for (int inv : {1, 2, 3}) addVehicle(first.context(), inv, QString::number(inv));
    auto& a = vehicles(first.context());
    auto& b = vehicles(second.context());
    a.set(db::AUT::INV_KEY);
    b.set(db::AUT::INV_KEY);
    ASSERT_TRUE(a.next());
    ASSERT_TRUE(a.next());
    ASSERT_TRUE(b.next());
    EXPECT_EQ(int(a.rec.INV), 2);
    EXPECT_EQ(int(b.rec.INV), 1);
    ASSERT_TRUE(a.next());
    EXPECT_EQ(int(a.rec.INV), 3);
    EXPECT_EQ(int(b.rec.INV), 1);

    // The company record has one buffer for the whole program.
    auto& z1 = first.context().table<db::ZIM14>();
    auto& z2 = second.context().table<db::ZIM14>();
    z1.rec.IP = QStringLiteral("UAB Vežėjas");
    // The value is seen through the other context without any put(), so it can only come from the
    // shared buffer.
    EXPECT_EQ(z2.rec.IP.str(), QStringLiteral("UAB Vežėjas"));
}

TEST_P(FleetCore, AWindowThatLeftATableOpenClosesItWhenItEnds) {
    {
        fleet::Window w(*process);
        addVehicle(w.context(), 1, QStringLiteral("Volvo"));
        ASSERT_TRUE(ui::useTable(w.context().table<db::KORTMA>(), 1));  // never given back
        fleet::Window probe(*process);
        // Opening with all others denied fails for as long as any window has the table open, which
        // makes it a test for a table left open.
        EXPECT_FALSE(probe.context().table<db::KORTMA>().open(M_READWRITE | M_DENY_ALL));
        EXPECT_EQ(probe.context().errorCode(), E_LOCKED);
    }
    fleet::Window probe(*process);
    // Both the table never given back and the vehicles, opened through the helper, must have been
    // closed with the window.
    EXPECT_TRUE(probe.context().table<db::KORTMA>().open(M_READWRITE | M_DENY_ALL));
    EXPECT_TRUE(probe.context().table<db::AUT>().open(M_READWRITE | M_DENY_ALL));
}

INSTANTIATE_TEST_SUITE_P(Backends, FleetCore, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

TEST(FleetProcess, StartsBlankAndRunsEveryModulesShare) {
    Installation inst(Backend::SQLite);
    Seam seam;
    // The program's shared state is soiled on purpose before the process is built, so the checks
    // for blank values below cannot pass by chance.
    app::mem().MVAR = QStringLiteral("liko");
    fleet::fleetState().MET_NUO = 2020;
    std::memset(static_cast<void*>(&fleet::fleetState().F44B), 0x7F, sizeof(db::F44B_Rec));

    // A module that binds an object of its own to each window's goods table.
    struct Bound {
        // Kept in a context with local<Bound>(), so each window has its own copy and a module's
        // pointer never leads to another window's table.
        Tbl<db::ZM15M>* goods = nullptr;
    };
    std::vector<std::string> calls;
    fleet::Module m;
    m.processStart = [&](fleet::Process&) { calls.push_back("process start"); };
    m.windowStart = [&](fleet::Window& w) {
        w.context().local<Bound>().goods = &w.context().table<db::ZM15M>();
        calls.push_back("window start");
    };
    m.windowEnd = [&](fleet::Window&) { calls.push_back("window end"); };
    m.processEnd = [&](fleet::Process&) { calls.push_back("process end"); };
    {
        // Building the process clears the shared state, registers the integrity procedures and
        // runs the module's start, in the constructor.
        fleet::Process p(inst.store(), {m});
        EXPECT_EQ(app::mem().MVAR, QString());
        EXPECT_EQ(fleet::fleetState().MET_NUO, 0);
        EXPECT_EQ(fleet::fleetState().F44B.NR.value(), 0);
        // Blank means spaces for a text field and zero for a number, so the 45 bytes are compared
        // with spaces.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&fleet::fleetState().MRM1.IP), 45), QByteArray(45, ' '));
        EXPECT_TRUE(ri::hasUpdate(db::AUT::decl()));

        fleet::Window a(p), b(p);
        EXPECT_NE(a.context().local<Bound>().goods, b.context().local<Bound>().goods);
        EXPECT_EQ(a.context().local<Bound>().goods, &a.context().table<db::ZM15M>());
        EXPECT_EQ(a.values().text1, QString());

        // The company record stays open for every window until the process ends.
        ASSERT_TRUE(ui::useTable(p.context().table<db::ZIM14>(), 1));
    }
    // The windows are destroyed before the process because they were built after it, so both
    // window ends come before the process end.
    EXPECT_EQ(calls, (std::vector<std::string>{"process start", "window start", "window start", "window end", "window end",
                                               "process end"}));
    Context c(inst.store());
    // Succeeds only if the process closed the company record when it ended.
    EXPECT_TRUE(c.table<db::ZIM14>().open(M_READWRITE | M_DENY_ALL));
}

TEST(FleetProcess, TheFleetTablesHaveTheirProceduresAndNames) {
    // Called directly, without a process, so the procedures must be there from the registration
    // alone.
    fleet::registerIntegrityProcedures();
    struct Case {
        const TableDecl* d;
        const char* name;
    };
    // The names are compared exactly as messages show them, some in small letters and some in
    // capitals.
    const Case cases[] = {
        {&db::MAT_AUT::decl(), "mat_aut"},   {&db::MARS_AUT::decl(), "mars_aut"}, {&db::KLAPAI::decl(), "klapai"},
        {&db::KEL_DUOM::decl(), "kel_duom"}, {&db::WEMARS::decl(), "WEMARS"},     {&db::KUR_B::decl(), "KUR_B"},
        {&db::KORTMA::decl(), "KORTMA"},     {&db::F44B::decl(), "F44B"},         {&db::F44A::decl(), "F44A"},
        {&db::AUT_NORM::decl(), "AUT_NORM"}, {&db::AUT::decl(), "AUT"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(ri::hasUpdate(*c.d)) << c.d->label;
        EXPECT_TRUE(ri::hasDelete(*c.d)) << c.d->label;
        EXPECT_EQ(ri::nameInMessages(*c.d), QString::fromLatin1(c.name));
        // No relations means that an update or a delete of these tables carries nothing to the
        // rows of other tables.
        EXPECT_TRUE(ri::rulesFor(*c.d)->relations.empty());
    }
}

}  // namespace
