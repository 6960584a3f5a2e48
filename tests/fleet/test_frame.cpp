// The fleet program's frame as a widget: its title and the whole menu tree,
// the rights rule on its menu, the entries that answer warning 6 until
// their subsystems are built, held to the README's list, and a vehicle
// entered from the menu.
#include "../report/tools.h"
#include "fleet/core/menu.h"
#include "fleet/fuel/fuel_control.h"
#include "fleet/fuel/fuel_windows.h"
#include "fleet/fuel/kuro_det_r.h"
#include "fleet/program.h"
#include "fleet/reports/statement_reports.h"
#include "fleet/vehicles/vehicle_lists.h"
#include "fleet/waybills/f44ap_t.h"
#include "fleet/waybills/kel_lapas_r2.h"
#include "fleet/waybills/kl_zurnal_r.h"
#include "fleet/waybills/waybill_print_job.h"
#include "forms/browse.h"
#include "forms/card_list.h"
#include "forms/form.h"
#include "forms/modal.h"
#include "program/frame.h"
#include "report/desktop.h"
#include "report/output.h"
#include "report/preview.h"
#include "start_fixture.h"
#include "support/menu_tree.h"
#include "support/modal_closer.h"
#include "support/printer_choice.h"
#include "support/recording_host.h"
#include "support/report_walk.h"
#include "support/ruled_words.h"
#include "support/window_lookup.h"
#include "tables/accounting.h"
#include "tables/fleet.h"
#include "tables/fleet_suite.h"
#include "tables/payroll.h"
#include "tables/suite.h"
#include "ui/warnings.h"
#include "users/passwords.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

using namespace testing_support;

namespace {

// The accounting's documents of one kind: the fuel write-offs (20), the
// internal transfers (87).
int documentsOfKind(st::Tbl<db::FPAGRA>& h, int16_t kind) {
    int n = 0;
    // The walk starts at the first record of the kind, with the rest of the key cleared, and stops
    // at the first record of another kind, so it needs INV_KEY to group records by DOKNR. The
    // table must already be open. Afterwards the buffer no longer holds a record of the kind, so a
    // caller that wants one clears the buffer and positions again.
    h.clear();
    h.rec.DOKNR = kind;
    h.setFrom(db::FPAGRA::INV_KEY);
    while (h.next() && h.rec.DOKNR == kind) ++n;
    return n;
}
int writeOffs(st::Tbl<db::FPAGRA>& h) { return documentsOfKind(h, 20); }

// Written as menuTree() gives it: two blanks before an entry below the menu bar, "—" for a
// separator, and the "&" of the accelerators kept. The test joins the lines and compares them as
// one text, so order and separators count as much as captions.
const char* const kMenu[] = {
    "&Servisas",
    "  Spausdintuvo nuostatos",
    "  —",
    "  &Eksportas",
    "  Elektroninis paštas",
    "  —",
    "  &Vartotojai",
    "  —",
    "  Ži&nutės",
    "  —",
    "  Baigti (Alt+X)",
    "&Dokumentai",
    "  Kelionės lapai",
    "  —",
    "  &Kelionės lapai  (paprasti)",
    "  —",
    "  Kuro detalizacija",
    "&Ataskaitos",
    "  Automobilių rodikliai",
    "  Laivų rodikliai",
    "  —",
    "  Vairuotojų rodikliai",
    "  —",
    "  Padalinių rodikliai *",
    "  Padalinių rodikliai (laivai)*",
    "  —",
    "  Kuro kontrolė",
    "  Kelionės lapų žurnalas",
    "Ži&nynai",
    "  Automobiliai",
    "  —",
    "  &Kuro normos tipas",
    "  —",
    "  Mat. atsakingi - Automobiliai",
    "&Pagalba",
    "  Apie ...",
};

// The caption comes by value because remove() changes the string in place. "Ži&nutės" becomes
// "Žinutės", the form the README uses, while choose() and action() take the path with its "&".
QString shown(QString caption) { return caption.remove(QLatin1Char('&')); }

// The lines "  - A / B" after the README's line announcing the fleet
// program's entries that answer "Neaprašytas modulis".
QStringList readmeList() {
    QFile f(QStringLiteral(README_PATH));
    // An unreadable README gives one entry that matches no menu path. The test then fails with
    // "(no README)" among the extra entries rather than comparing with an empty list.
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("(no README)")};
    QStringList out;
    bool in = false;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.contains(QStringLiteral("In the fleet program these menu entries answer"))) {
            in = true;
            // The announcing line is no entry itself, so the search for entries begins on the line
            // after it.
            continue;
        }
        if (!in) continue;
        // Lines between the announcement and the first entry are skipped, and the first line after
        // an entry that does not start with "  - " ends the list. So a blank line or a wrapped
        // second line inside the README's list would cut off the entries below it.
        if (!line.startsWith(QStringLiteral("  - "))) {
            if (!out.isEmpty()) break;
            continue;
        }
        // Four characters are the length of "  - ": "  - Servisas / Eksportas" gives "Servisas /
        // Eksportas".
        out << line.mid(4).trimmed();
    }
    return out;
}

// Gives each test its own SQLite demo folder, a scripted login and a seam that records messages
// and supplies the answers. A test calls start() to build and start the frame on the current
// folder's store; one that needs the fleet's own demo data replaces the folder first, since the
// frame is built on the store it finds at that moment. Windows are then reached through the menu,
// and what they stored is read back through a separate context.
class FleetFrame : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::make_unique<DemoFolder>(st::Backend::SQLite);
        ASSERT_TRUE(folder->demoOk);
        opt.osUser = QStringLiteral("operatorius");
        opt.computerName = QStringLiteral("DARBO-VIETA-1");
        // The options keep a pointer to the fixture's login, so a test can set login.attempts
        // after SetUp and still have start() use them.
        opt.prompt = &login;
    }
    void TearDown() override {
        // The frame was built on the folder's store, so it has to go before the folder does.
        frame.reset();
        folder.reset();
    }
    // The drivers' window of the full waybills, chosen from the menu.
    fm::BrowseWindow* driversWindow() {
        frame->choose(QStringLiteral("&Dokumentai/Kelionės lapai"));
        QCoreApplication::processEvents();
        // subWindowList() lists windows in the order they were created, so the last is the one the
        // menu has just opened. The result is null when no window opened or when it is no
        // BrowseWindow, and callers assert on that before using it.
        const auto subs = frame->mdi()->subWindowList();
        return subs.isEmpty() ? nullptr : qobject_cast<fm::BrowseWindow*>(subs.last()->widget());
    }
    prog::Outcome start() {
        // The new frame is built before the assignment destroys an earlier one. A test that starts
        // twice therefore resets the frame itself in between, so that two frames are never alive
        // together.
        frame = std::make_unique<prog::MainFrame>(folder->store(), fleet::program());
        prog::setWorkFiles(fleet::program(), QString());
        return frame->start(opt);
    }
    // Stores a user whose rights string has '1' at each denied position and '0' elsewhere.
    // Positions count from 1, so 93 sets index 92, and a position must lie within 1 to 255. An
    // ASSERT that fails here leaves this helper only; the test that called it goes on.
    void addUser(const QString& name, const QString& pw, int16_t vid, std::initializer_list<int> denied) {
        st::Context prep(folder->store());
        db::VTEK_Rec r;
        r.VA = name;
        r.T11 = 3;
        r.VID = vid;
        QByteArray f(255, '0');
        for (int p : denied) f[p - 1] = '1';
        // Copies the 255 rights characters as raw bytes without a closing zero, so MTEIS has to
        // have room for at least 255.
        std::memcpy(r.MTEIS.data(), f.constData(), 255);
        ASSERT_NE(usr::addUser(prep, r, pw), 0);
    }

    std::unique_ptr<DemoFolder> folder;
    std::unique_ptr<prog::MainFrame> frame;
    ScriptedLogin login;
    prog::StartupOptions opt;
    RecordingPresenter rec;
    // Messages gather in seam.shown through a whole test, and answers are set just before the step
    // that asks. A test that judges one step's messages clears the list first or compares counts
    // before and after.
    ScriptedSeam seam;
};

}  // namespace

TEST_F(FleetFrame, TitleAndTheWholeMenuTree) {
    ASSERT_EQ(start(), prog::Outcome::Run);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Vodumo apskaita - UAB \"Demonstracinė įmonė\""));
    QStringList expected;
    for (const char* line : kMenu) expected << QString::fromUtf8(line);
    // Both trees are joined into one string because googletest prints a line by line difference
    // for strings of several lines, which points straight at the entry that differs.
    EXPECT_EQ(menuTree(frame->menuBar()).join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(frame->action(QStringLiteral("&Servisas/Baigti (Alt+X)"))->shortcut(), QKeySequence(QStringLiteral("Alt+X")));
    // The variable holds the path of the picture to save; without it the test writes no file.
    if (!qEnvironmentVariableIsEmpty("SUITE_SCREENSHOT")) frame->grab().save(qEnvironmentVariable("SUITE_SCREENSHOT"));
}

TEST_F(FleetFrame, ThePrinterSetUpFromTheMenuHoldsWhatIsConfirmed) {
    if (qEnvironmentVariableIsEmpty("SUITE_TEST_CUPS_PDF")) GTEST_SKIP() << "no CUPS server with a PDF printer";
    ASSERT_EQ(start(), prog::Outcome::Run);
    testing_support::choosePrinterFromTheMenu(*frame, QStringLiteral("&Servisas/Spausdintuvo nuostatos"));
}

TEST_F(FleetFrame, TheFirstCaptionBeforeTheCompanyIsKnown) {
    // This frame is built but start() is not called on it, so its title is the one the constructor
    // gives. After start() the title names the company, as the menu tree test checks.
    prog::MainFrame f(folder->store(), fleet::program());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Vodumo darbų apskaita"));
}

// Position 93 greys the reference menu, but only for a user with an id.
TEST_F(FleetFrame, Position93GreysTheReferenceMenuOfAUserWithAnId) {
    struct C {
        const char* name;
        int16_t vid;
        bool grey;
    } cases[] = {{"Jonas", 5, true}, {"Petras", 0, false}};
    // Both users are denied position 93 and differ in VID alone: with 5 the reference menu is
    // grey, with 0 it stays enabled. The reports menu is checked as well, to show that the denial
    // does not spread to its neighbour.
    for (const C& c : cases) {
        addUser(QString::fromLatin1(c.name), QStringLiteral("x"), c.vid, {93});
        login.attempts = {{QString::fromLatin1(c.name), QStringLiteral("x")}};
        ASSERT_EQ(start(), prog::Outcome::Run) << c.name;
        EXPECT_EQ(frame->action(QStringLiteral("Ži&nynai"))->isEnabled(), !c.grey) << c.name;
        EXPECT_TRUE(frame->action(QStringLiteral("&Ataskaitos"))->isEnabled());
        frame->close();
        frame.reset();
    }
}

TEST_F(FleetFrame, TheReadmeListsEveryEntryThatIsNotBuilt) {
    ASSERT_EQ(start(), prog::Outcome::Run);
    // Counts the messages with this caption so far. The loop compares the count before and after
    // each entry, so seam.shown need not be cleared and other messages do not disturb the result.
    auto warnings6 = [&] {
        return std::count_if(seam.shown.begin(), seam.shown.end(),
                             [](const ui::MessageRequest& m) { return m.caption == QStringLiteral("Neaprašytas modulis"); });
    };
    QStringList notBuilt;
    // The tree is kept in a named variable because forEachEntry() hands its entries to the
    // callback as non-const references.
    std::vector<prog::MenuEntry> menu = fleet::mainMenu();
    std::vector<std::pair<QString, QString>> leaves;
    prog::forEachEntry(menu, [&](prog::MenuEntry& e, const QString& path) {
        // What remains are the entries a clerk can choose and come back from. The exit entry is
        // known by its procedure and not by its caption, so renaming the caption does not bring it
        // into the walk.
        if (e.submenu() || e.separator() || e.procedure == QLatin1String("EXIT")) return;
        // Each entry is kept twice: the raw path for choose(), and the readable one for the
        // README. "&Servisas/&Eksportas" becomes "Servisas / Eksportas".
        leaves.emplace_back(path, shown(path).replace(QLatin1Char('/'), QStringLiteral(" / ")));
    });
    // The menus give 5 + 3 + 7 + 3 + 1 entries, separators and the exit left out. The count has to
    // be changed along with kMenu when an entry is added, and it keeps the walk from passing on an
    // empty menu.
    ASSERT_EQ(leaves.size(), 19u);
    for (const auto& [path, text] : leaves) {
        const auto before = warnings6();
        {
            // An entry that opens a modal window would hold choose() in that window's event loop,
            // so the closer has to exist before the call. The braces end its life right after it.
            ModalCloser closer;
            frame->choose(path);
        }
        if (warnings6() > before) notBuilt << text;
        frame->mdi()->closeAllSubWindows();
        // Deferred deletes are not delivered by a plain processEvents() call at this level, so
        // they are sent explicitly. Otherwise the windows of one entry could still exist while the
        // next is chosen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    const QStringList listed = readmeList();
    // The lists are compared in both directions: an entry that answers the warning must be in the
    // README, and an entry in the README must still answer it. Building a subsystem therefore also
    // means taking its line out of the README.
    QStringList missing, extra;
    for (const QString& n : notBuilt)
        if (!listed.contains(n)) missing << n;
    for (const QString& n : listed)
        if (!notBuilt.contains(n)) extra << n;
    EXPECT_TRUE(missing.isEmpty()) << "README.md does not list these, which answer \"Neaprašytas modulis\":\n  - "
                                   << missing.join(QStringLiteral("\n  - ")).toStdString();
    EXPECT_TRUE(extra.isEmpty()) << "README.md lists these as not built, but they work:\n  - "
                                 << extra.join(QStringLiteral("\n  - ")).toStdString();
}

// Every report of the menu "Ataskaitos" as a clerk runs it on the demo
// folder, on the defaults of its windows: each previews rows of the demo,
// but those whose rules give none on such data, named here with the reason.
TEST_F(FleetFrame, EveryReportOfTheMenuHasRowsOnTheDemo) {
    // Replaces the folder of SetUp with one filled by the fleet program's demo. This has to come
    // before start(), which builds the frame on the folder's store.
    folder = std::make_unique<DemoFolder>(st::Backend::SQLite, true, fleet::program().demo);
    ASSERT_TRUE(folder->demoOk);
    ASSERT_EQ(start(), prog::Outcome::Run);
    // The keys are readable paths without "&", with " / " between the levels; the value states the
    // reason for the exception.
    const std::map<QString, QString> without = {
        {QStringLiteral("Ataskaitos / Kelionės lapų žurnalas"),
         QStringLiteral("its window offers the last month; the demo's waybills are of the current one")},
    };
    int reports = 0;
    const QStringList wrong =
        reportsWithoutRows(*frame, fleet::mainMenu(), QStringLiteral("&Ataskaitos/"), without, rec.langeliai, &reports);
    // An empty list of failures would also come from a walk that met no report, so the number met
    // is held to the menu's seven before the list is judged.
    ASSERT_EQ(reports, 7);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();
}

// On the demo folder, whose vessel has this month's lines, each statement
// of the last month and this one previews and saves as a PDF that shows
// its title and its grand total.
TEST_F(FleetFrame, EachStatementPrintsTheDemosMonths) {
    folder = std::make_unique<DemoFolder>(st::Backend::SQLite, true, fleet::program().demo);
    ASSERT_TRUE(folder->demoOk);
    st::Context ctx(folder->store());
    // addMonths() carries the year over: on 15 January 2026 the last month is December 2025, and
    // the period runs from 2025-12 to 2026-01. That is why the period takes a year for each end.
    const QDate today = QDate::currentDate(), last = today.addMonths(-1);
    const fleet::StatementPeriod p{last.year(), last.month(), today.year(), today.month()};
    const rpt::ReportSession session = rpt::ReportSession{{QStringLiteral("UAB Demonstracinė įmonė"), QString(), QString()}};
    QTemporaryDir dir;
    for (const fleet::StatementKind* k : {&fleet::ata20_r_kind(), &fleet::ata20_r2_kind(), &fleet::zin14_r_kind(),
                                          &fleet::zin16_r_kind(), &fleet::zin16_r2_kind()}) {
        RecordingHost host;
        // The kind's name chooses the function: both "ata20" kinds go to the department statement,
        // "zin14_r" to the driver statement, and what is left to the vehicle statement. A kind
        // added to the list above needs its own branch unless it is a vehicle statement.
        if (k->name.startsWith(QLatin1String("ata20"))) fleet::departmentStatement(ctx, host, session, p, *k);
        else if (k->name == QLatin1String("zin14_r")) fleet::driverStatement(ctx, host, session, p);
        else fleet::vehicleStatement(ctx, host, session, p, *k);
        // Exactly one preview must have been recorded before previews[0] is read below; the check
        // also catches a statement that prints twice.
        ASSERT_EQ(host.previews.size(), 1u) << k->name.toStdString();
        const QString file = dir.filePath(k->name + QStringLiteral(".pdf"));
        ASSERT_TRUE(rpt::writePdf(host.previews[0], file, {}));
        const QString text = report_test::pdfText(file);
        EXPECT_TRUE(text.contains(k->pageTitle)) << k->name.toStdString() << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Iš viso:"))) << k->name.toStdString() << "\n" << text.toStdString();
        // The vessel statements list the vessel alone; the road ones keep it.
        EXPECT_EQ(text.contains(QStringLiteral("ABC123")), !k->vessel) << k->name.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("LT-0042"))) << k->name.toStdString();
    }
}

// On the demo folder, every fleet report that rules a table saves as a PDF
// whose headings stand whole, each word inside its column, and no word of
// any page crosses a rule, runs into another text or stands outside what a
// printer prints.
TEST_F(FleetFrame, EveryRuledReportPrintsEveryWordInItsColumn) {
    folder = std::make_unique<DemoFolder>(st::Backend::SQLite, true, fleet::program().demo);
    ASSERT_TRUE(folder->demoOk);
    st::Context ctx(folder->store());
    const QDate today = QDate::currentDate();
    // Both ends are the current month, so the statements here cover one month.
    const fleet::StatementPeriod p{today.year(), today.month(), today.year(), today.month()};
    const rpt::ReportSession session = rpt::ReportSession{{QStringLiteral("UAB Demonstracinė įmonė"), QString(), QString()}};
    using Print = std::function<void(RecordingHost&)>;
    std::vector<std::pair<QString, Print>> reports = {
        {QStringLiteral("zin14_r"), [&](RecordingHost& h) { fleet::driverStatement(ctx, h, session, p); }},
        {QStringLiteral("aut_r"), [&](RecordingHost& h) { fleet::aut_r(ctx, h, session); }},
        {QStringLiteral("mat_aut_r"), [&](RecordingHost& h) { fleet::mat_aut_r(ctx, h, session); }},
        {QStringLiteral("kl_zurnal_r"),
         [&](RecordingHost& h) { fleet::journalReport(ctx, h, session, today.year(), today.month()); }},
    };
    // The kind's pointer is captured by value because the lambdas run in the later loop, when this
    // loop's variable is gone. The other captures may be references, since they name locals that
    // outlive that loop.
    for (const fleet::StatementKind* k : {&fleet::ata20_r_kind(), &fleet::ata20_r2_kind()})
        reports.push_back({k->name, [&, k](RecordingHost& h) { fleet::departmentStatement(ctx, h, session, p, *k); }});
    for (const fleet::StatementKind* k : {&fleet::zin16_r_kind(), &fleet::zin16_r2_kind()})
        reports.push_back({k->name, [&, k](RecordingHost& h) { fleet::vehicleStatement(ctx, h, session, p, *k); }});
    for (const auto& [name, print] : reports) {
        RecordingHost host;
        print(host);
        // The reports share one context, so an error left by one is cleared before the next one
        // runs.
        ctx.error().clear();
        // A report that printed nothing counts as a failure under its own name; otherwise there
        // would be no page to examine and nothing to complain about. Only the first preview of a
        // report is examined, its headings and its remaining words together.
        const QStringList wrong = host.previews.empty() ? QStringList{name + QStringLiteral(": nothing printed")}
                                                        : testing_support::headingWordsOutOfPlace(host.previews.front(), name) +
                                                              testing_support::wordsOutOfPlace(host.previews.front(), name);
        EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();
    }
}

// On the demo folder, from the drivers' window: a filled waybill of the
// driver's month and an empty template that takes the first free number
// of the demo's series are issued and handed to the printout.
TEST_F(FleetFrame, WaybillsAreIssuedFromTheDriversWindowOnTheDemo) {
    folder = std::make_unique<DemoFolder>(st::Backend::SQLite, true, fleet::program().demo);
    ASSERT_TRUE(folder->demoOk);
    ASSERT_EQ(start(), prog::Outcome::Run);
    std::vector<fleet::WaybillPrintJob> printed;
    // Both printout procedures are replaced by one function that notes the job from the launching
    // context. The jobs stand in printed in the order of the two issues, whichever layout each one
    // asked for.
    auto take = [&printed](const ui::Launch& l) { printed.push_back(fleet::printJob(*l.ctx)); };
    testing_support::ProcedureStandIn r2(QStringLiteral("kel_lapas_r2"), take), r3(QStringLiteral("kel_lapas_r3"), take);
    fm::BrowseWindow* drivers = driversWindow();
    ASSERT_NE(drivers, nullptr);
    ASSERT_FALSE(drivers->view().empty());
    QPushButton* issue = nullptr;
    // The button has no accessor of its own here, so it is found by its caption. A changed caption
    // shows up as a null pointer at the assertion below.
    for (auto* b : drivers->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Kelionės lapai")) issue = b;
    ASSERT_NE(issue, nullptr);
    auto kind = [](fm::FormWindow* w, int k) { w->findChild<QRadioButton*>(QStringLiteral("LAP_%1").arg(k))->click(); };
    auto edit = [](fm::FormWindow* w, const char* name) { return window_test::named<QLineEdit>(w, QString::fromLatin1(name)); };
    int seen = 0;
    size_t rows = 0;
    // The handler is registered before the click because the click runs the modal window and
    // returns only when it has closed. The same order holds wherever onModal() is used here.
    forms_test::onModal<fm::FormWindow>(
        [&](fm::FormWindow* w) {
            // Going to kind 1 and back makes the choice of kind 0 a real change even if the form
            // opened with it, so the form's reaction to the switch runs too.
            kind(w, 1);
            kind(w, 0);
            rows = w->findChild<fm::BrowseWindow*>()->view().page().size();
            w->ok();
        },
        &seen);
    issue->click();
    forms_test::onModal<fm::FormWindow>(
        [&](fm::FormWindow* w) {
            kind(w, 1);
            for (auto [name, value] : {std::pair{"INV", "101"}, std::pair{"SER", "KLA"}}) {
                // setText() does not send the signals of a user's editing, so accept() is called
                // for the field after it. The vehicle is entered before the series.
                edit(w, name)->setText(QString::fromLatin1(value));
                w->accept(edit(w, name));
            }
            w->ok();
        },
        &seen);
    issue->click();
    EXPECT_EQ(seen, 2);
    // The first job is the filled waybill (LAP 0) and the second the template (LAP 1). The count
    // is asserted first, since both are read by index below.
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].LAP, 0);
    EXPECT_NE(printed[0].INV, 0);
    EXPECT_GT(rows, 0u);
    EXPECT_EQ(printed[1].LAP, 1);
    EXPECT_EQ(printed[1].INV, 101);
    EXPECT_EQ(printed[1].SER, QStringLiteral("KLA"));
    // The form was given no number, so a value above zero shows that issuing took one. The same
    // number is then looked for in both tables.
    EXPECT_GT(printed[1].NR, 0);
    frame->mdi()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    st::Context c(folder->store());
    auto& k = c.table<db::KLAPAI>();
    auto& b = c.table<db::BLNK>();
    ASSERT_TRUE(k.open());
    ASSERT_TRUE(b.open());
    // A record is found by clearing the buffer, filling the fields of the key and calling get().
    // Year and month come from the job rather than from today's date, so the search follows what
    // was really issued.
    k.clear();
    k.rec.MT = printed[1].KL_METAI;
    k.rec.M = printed[1].KL_MENUO;
    k.rec.SER = QStringLiteral("KLA");
    k.rec.NR = printed[1].NR;
    EXPECT_TRUE(k.get(db::KLAPAI::SER_KEY));
    b.clear();
    b.rec.TIP = 7;
    b.rec.POZ = 2;
    b.rec.SER = QStringLiteral("KLA");
    // The number given to the template must also be found in BLNK, so both tables have to agree on
    // it.
    b.rec.NR = printed[1].NR;
    EXPECT_TRUE(b.get(db::BLNK::SER_KEY));
}

// On the demo folder, from the drivers' window: the filled waybill prints
// in the older layout and the empty template in the new one; each saved
// "VOD_keliones_lapas" PDF holds the waybill's number text, its odometer
// and its fuel.
TEST_F(FleetFrame, IssuedWaybillsPrintInBothLayoutsAndTheirPdfsHoldNumberOdometerAndFuel) {
    folder = std::make_unique<DemoFolder>(st::Backend::SQLite, true, fleet::program().demo);
    ASSERT_TRUE(folder->demoOk);
    ASSERT_EQ(start(), prog::Outcome::Run);
    // The printouts run as registered; what each collected is kept to be
    // looked for in its file.
    std::vector<fleet::WaybillPrint> collected;
    auto printing = [&collected](const QString& name) {
        // The registered procedure is looked up while the argument is built, before the
        // replacement is installed. Looked up at the moment of the call it would find this very
        // lambda and call itself without end.
        return [&collected, real = ui::procedures().find(name)](const ui::Launch& l) {
            // The sheets are collected before the real printout runs, from the same context, so
            // what the PDF is compared with is the data as it stood when printing began.
            collected.push_back(fleet::collectWaybillPrint(*l.ctx, fleet::printJob(*l.ctx)));
            real(l);
        };
    };
    testing_support::ProcedureStandIn r2(QStringLiteral("kel_lapas_r2"), printing(QStringLiteral("kel_lapas_r2")));
    testing_support::ProcedureStandIn r3(QStringLiteral("kel_lapas_r3"), printing(QStringLiteral("kel_lapas_r3")));
    QTemporaryDir dir;
    // The preview's settings are shared by the whole process, so they are kept here and put back
    // once both previews are done.
    const rpt::PreviewEnvironment before = rpt::previewEnvironment();
    QStringList saved;
    auto savedTo = [&](const QString&, const QString& proposed, const QString&) {
        // The number in front keeps the two files apart when the same name is proposed twice: the
        // size is read before the name is added, giving "0_..." and then "1_...".
        saved << dir.filePath(QStringLiteral("%1_%2").arg(saved.size()).arg(QFileInfo(proposed).fileName()));
        return saved.last();
    };
    fm::BrowseWindow* drivers = driversWindow();
    ASSERT_NE(drivers, nullptr);
    QPushButton* issue = nullptr;
    for (auto* b : drivers->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Kelionės lapai")) issue = b;
    ASSERT_NE(issue, nullptr);
    auto kind = [](fm::FormWindow* w, int k) { w->findChild<QRadioButton*>(QStringLiteral("LAP_%1").arg(k))->click(); };
    auto edit = [](fm::FormWindow* w, const char* name) { return window_test::named<QLineEdit>(w, QString::fromLatin1(name)); };
    auto layout = [](fm::FormWindow* w, bool newer) {
        w->findChild<QCheckBox*>(QStringLiteral("KEL_LAP_POZ"))->setChecked(newer);
    };
    int previews = 0;
    auto saveThePreview = [&] {
        // Called from inside the form's handler just before ok(), so that the handler is waiting
        // when the preview opens. The preview must be closed by exitPreview(), or the click that
        // led to it would not return.
        forms_test::onModal<rpt::PreviewWindow>(
            [&](rpt::PreviewWindow* p) {
                rpt::PreviewEnvironment e = rpt::previewEnvironment();
                e.saveFileName = savedTo;
                e.openFolder = [](const QString&) {};
                rpt::setPreviewEnvironment(e);
                EXPECT_TRUE(p->savePdf());
                p->exitPreview();
            },
            &previews);
    };
    // This local seam hides the fixture's member of the same name for the rest of the test. It
    // holds one refusal for each of the two saved files.
    testing_support::ScriptedSeam seam;
    seam.answers = {ui::B_NO, ui::B_NO};  // the saved file's folder stays closed
    forms_test::onModal<fm::FormWindow>([&](fm::FormWindow* w) {
        kind(w, 1);
        kind(w, 0);
        layout(w, false);
        saveThePreview();
        w->ok();
    });
    issue->click();
    forms_test::onModal<fm::FormWindow>([&](fm::FormWindow* w) {
        kind(w, 1);
        for (auto [name, value] : {std::pair{"INV", "101"}, std::pair{"SER", "KLA"}, std::pair{"SK", "6"}}) {
            edit(w, name)->setText(QString::fromLatin1(value));
            w->accept(edit(w, name));
        }
        layout(w, true);
        saveThePreview();
        w->ok();
    });
    issue->click();
    rpt::setPreviewEnvironment(before);
    EXPECT_EQ(previews, 2);
    // Both counts are asserted before the loop indexes the two lists side by side: collected[i]
    // and saved[i] belong to the same waybill.
    ASSERT_EQ(collected.size(), 2u);
    ASSERT_EQ(saved.size(), 2);
    EXPECT_TRUE(collected[0].filled);
    EXPECT_FALSE(collected[1].filled);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(saved[i].contains(QStringLiteral("VOD_keliones_lapas"))) << saved[i].toStdString();
        const QString pdf = report_test::pdfText(saved[i]);
        ASSERT_FALSE(collected[size_t(i)].sheets.empty()) << i;
        const fleet::WaybillSheet& s = collected[size_t(i)].sheets[0];
        // pdftotext gives a run of blanks as one.
        EXPECT_TRUE(pdf.contains(s.NUM.simplified())) << i << " " << s.NUM.toStdString() << "\n" << pdf.toStdString();
        // The filled waybill's odometer on return is its start and its run.
        if (i == 0) {
            EXPECT_GT(s.SPID_PAB, 0);
            EXPECT_TRUE(pdf.contains(QString::number(s.SPID_PAB))) << s.SPID_PAB << "\n" << pdf.toStdString();
        }
        // One of the two fuel figures may be zero, but not both, or the loop below would check
        // nothing. The figures that are not zero are looked for with three decimals, as the
        // waybill prints them.
        EXPECT_FALSE(s.KURAS_S.isZero() && s.NORM_S.isZero()) << i;
        for (const st::Decimal& fuel : {s.KURAS_S, s.NORM_S})
            if (!fuel.isZero()) {
                EXPECT_TRUE(pdf.contains(fuel.toString(3))) << i << " " << fuel.toString(3).toStdString();
            }
    }
    // The word "Dujinis" tells the layouts apart: it is missing from the older one and present in
    // the new one. This proves that the check box really changed the printout.
    EXPECT_FALSE(report_test::pdfText(saved[0]).contains(QStringLiteral("Dujinis")));
    EXPECT_TRUE(report_test::pdfText(saved[1]).contains(QStringLiteral("Dujinis")));
}

// From the menu on the demo folder: a vehicle with its norm history, and
// the employee responsible for it.
TEST_F(FleetFrame, AVehicleWithItsHistoryAndItsResponsibleEmployeeFromTheMenu) {
    folder = std::make_unique<DemoFolder>(st::Backend::SQLite, true, fleet::program().demo);
    ASSERT_TRUE(folder->demoOk);
    ASSERT_EQ(start(), prog::Outcome::Run);
    // Finds a field by the record member it edits. The parameter is auto because the members
    // differ in type, and the result is null if the control is no QLineEdit.
    auto edit = [](QWidget* w, auto member) {
        return qobject_cast<QLineEdit*>(static_cast<fm::FormWindow*>(w)->control(member));
    };
    auto browseOf = [&](const char* path) -> fm::BrowseWindow* {
        frame->choose(QString::fromUtf8(path));
        QCoreApplication::processEvents();
        const auto subs = frame->mdi()->subWindowList();
        return subs.isEmpty() ? nullptr : qobject_cast<fm::BrowseWindow*>(subs.last()->widget());
    };
    fm::BrowseWindow* vehicles = browseOf("Ži&nynai/Automobiliai");
    ASSERT_NE(vehicles, nullptr);
    EXPECT_EQ(vehicles->view().page().size(), 3u);  // the demo's vehicles
    int seen = 0;
    forms_test::onModal<fm::FormWindow>(
        [&](fm::FormWindow* w) {
            edit(w, &db::AUT_Rec::INV)->setText(QStringLiteral("104"));
            w->accept(edit(w, &db::AUT_Rec::INV));
            edit(w, &db::AUT_Rec::MAR)->setText(QStringLiteral("Scania"));
            w->accept(edit(w, &db::AUT_Rec::MAR));
            fm::BrowseWindow& history = w->findChild<fm::CardList*>()->browse();
            // The history form opens from within the vehicle form, so its handler is registered
            // inside the outer one. Both add to the same counter, which makes 2 once the vehicle
            // form has closed.
            forms_test::onModal<fm::FormWindow>(
                [&](fm::FormWindow* h) {
                    edit(h, &db::AUT_NORM_Rec::KNR)->setText(QStringLiteral("25.5"));
                    h->ok();
                },
                &seen);
            history.insertButton()->click();
            // The norm entered in the history reaches the vehicle's own field while its form is
            // still open, shown with two decimals: "25.5" becomes "25.50". The vehicle is saved
            // after that, so the stored record must hold the same value.
            EXPECT_EQ(edit(w, &db::AUT_Rec::KNR)->text().trimmed(), QStringLiteral("25.50"));
            w->ok();
        },
        &seen);
    vehicles->insertButton()->click();
    EXPECT_EQ(seen, 2);
    fm::BrowseWindow* links = browseOf("Ži&nynai/Mat. atsakingi - Automobiliai");
    ASSERT_NE(links, nullptr);
    forms_test::onModal<fm::FormWindow>(
        [&](fm::FormWindow* w) {
            for (auto [member, value] : {std::pair{&db::MAT_AUT_Rec::MAT, "2"}, std::pair{&db::MAT_AUT_Rec::AUT, "104"}}) {
                edit(w, member)->setText(QString::fromLatin1(value));
                w->accept(edit(w, member));
            }
            w->ok();
        },
        &seen);
    links->insertButton()->click();
    EXPECT_EQ(seen, 3);
    frame->mdi()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    st::Context c(folder->store());
    auto& a = c.table<db::AUT>();
    auto& n = c.table<db::AUT_NORM>();
    auto& m = c.table<db::MAT_AUT>();
    for (st::Table* t : std::initializer_list<st::Table*>{&a, &n, &m}) ASSERT_TRUE(t->open());
    a.clear();
    a.rec.INV = 104;
    ASSERT_TRUE(a.get(db::AUT::INV_KEY));
    EXPECT_EQ(a.rec.MAR.str(), QStringLiteral("Scania"));
    EXPECT_EQ(a.rec.KNR.value(), st::Decimal(2550, 2));
    n.clear();
    n.rec.INV = 104;
    n.setFrom(db::AUT_NORM::INV_KEY);
    // Only the vehicle's number is given, so next() may land on another vehicle's row if this one
    // has no history. That is why INV is checked after the read.
    ASSERT_TRUE(n.next());
    EXPECT_EQ(n.rec.INV, 104);
    m.clear();
    m.rec.AUT = 104;
    ASSERT_TRUE(m.get(db::MAT_AUT::AUT_KEY));
    EXPECT_EQ(m.rec.MAT, 2);
}

// From the menu on the demo folder: a waybill line added to a driver's
// month, and the month written off.  Each vehicle's fuel of the month goes
// into the document's lines, and each card gives out what its lines took.
TEST_F(FleetFrame, AMonthOfFullWaybillsFromTheMenuIsWrittenOff) {
    folder = std::make_unique<DemoFolder>(st::Backend::SQLite, true, fleet::program().demo);
    ASSERT_TRUE(folder->demoOk);
    std::vector<QString> opened;
    // Files meant for the desktop are noted here by path and not opened. The function is put back
    // to empty at the end of the test, because it refers to a local list.
    rpt::desktopOpener() = [&opened](const QString& path) { opened.push_back(path); };
    ASSERT_EQ(start(), prog::Outcome::Run);
    st::Context c(folder->store());
    // Adds up ISRK by card number, as several records may carry the same NN. The table is opened
    // and closed on each call, and the test compares the sums taken before and after the
    // write-off.
    auto cardsNow = [&c] {
        std::map<int32_t, st::Decimal> out;
        auto& m = c.table<db::MEDKOR>();
        EXPECT_TRUE(m.open());
        m.clear();
        m.set(db::MEDKOR::SSAD_KEY);
        while (m.next()) out[m.rec.NN] = out[m.rec.NN] + m.rec.ISRK.value();
        m.close();
        return out;
    };
    const std::map<int32_t, st::Decimal> before = cardsNow();

    fm::BrowseWindow* drivers = driversWindow();
    ASSERT_NE(drivers, nullptr);
    EXPECT_EQ(drivers->view().page().size(), 3u);  // the demo's two drivers and the vessel's skipper of the month
    int seen = 0;
    forms_test::onModal<fm::FormWindow>(
        [&](fm::FormWindow* month) {
            fm::BrowseWindow* lines = month->findChild<fm::BrowseWindow*>();
            ASSERT_NE(lines, nullptr);
            EXPECT_EQ(lines->view().page().size(), 6u);
            forms_test::onModal<fm::FormWindow>(
                [&](fm::FormWindow* line) {
                    auto* nr = qobject_cast<QLineEdit*>(line->control(&db::F44B_Rec::DN));
                    ASSERT_NE(nr, nullptr);
                    nr->setText(QStringLiteral("99"));
                    line->ok();
                },
                &seen);
            lines->insertButton()->click();
            EXPECT_EQ(lines->view().page().size(), 7u);
            month->ok();
        },
        &seen);
    drivers->changeButton()->click();
    EXPECT_EQ(seen, 2);
    // The answer is set right before the click that asks for it, so that no earlier step of the
    // test can use it up.
    seam.answers = {ui::B_YES};
    QPushButton* writeOff = nullptr;
    for (auto* b : drivers->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Formuoti nurašymą")) writeOff = b;
    ASSERT_NE(writeOff, nullptr);
    writeOff->click();
    frame->mdi()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The month's fuel by vehicle and the document's lines.
    std::map<int32_t, st::Decimal> fuel, posted, taken;
    auto& l = c.table<db::F44B>();
    ASSERT_TRUE(l.open());
    l.clear();
    l.set(-1);
    int lineCount = 0;
    // The month's lines only: the demo's simple waybills are of the month before.
    const QDate today = QDate::currentDate();
    while (l.next()) {
        if (l.rec.MT != today.year() || l.rec.M != today.month()) continue;
        fuel[l.rec.INV] = fuel[l.rec.INV] + l.rec.KURAS.value();
        ++lineCount;
    }
    l.close();
    EXPECT_EQ(lineCount, 14);  // the demo's 6, 1 (the second driver leaves on the 1st), the skipper's 6 and the new one
    auto& h = c.table<db::FPAGRA>();
    ASSERT_TRUE(h.open());
    // The write-off documents only: the demo's fuel purchases are there too.
    ASSERT_EQ(writeOffs(h), 1);
    // Counting the documents left the walk past the last one of kind 20, so the buffer is cleared
    // and positioned again before the document is read.
    h.clear();
    h.rec.DOKNR = 20;
    h.setFrom(db::FPAGRA::INV_KEY);
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.rec.DOKNR, 20);
    const int32_t number = h.rec.DN;
    EXPECT_GT(number, 0);
    auto& f = c.table<db::F18B>();
    ASSERT_TRUE(f.open());
    f.clear();
    f.set(db::F18B::INV_KEY);
    int rows = 0;
    while (f.next()) {
        if (f.rec.DOKNR != 20) continue;
        EXPECT_EQ(f.rec.DN, number);
        // The same quantity is added up in two ways: by vehicle, to compare with the fuel on the
        // waybill lines, and by card, to compare with the growth of ISRK.
        posted[f.rec.INV] = posted[f.rec.INV] + f.rec.KIEKIS.value();
        taken[f.rec.NN] = taken[f.rec.NN] + f.rec.KIEKIS.value();
        ++rows;
    }
    // A waybill line may be spread over several cards, so the document can have more rows than the
    // 14 lines, but not fewer.
    EXPECT_GE(rows, lineCount);
    EXPECT_EQ(fuel.size(), 3u);
    // Comparing whole maps checks the vehicles as well as the sums: a vehicle missing from the
    // document, or one too many, fails here.
    EXPECT_EQ(posted, fuel);
    EXPECT_FALSE(taken.empty());
    auto& n = c.table<db::NFIVOD>();
    ASSERT_TRUE(n.open());
    EXPECT_EQ(n.records(), rows);
    for (st::Table* t : std::initializer_list<st::Table*>{&h, &f, &n}) t->close();
    const std::map<int32_t, st::Decimal> after = cardsNow();
    // A card that gave fuel must exist in both readings, since at() throws on a missing one and
    // the test then fails. The growth must equal the quantity exactly.
    for (const auto& [card, quantity] : taken) EXPECT_EQ(after.at(card) - before.at(card), quantity) << card;
    rpt::desktopOpener() = {};
}

// The demo's full waybills come posted: deleting a line of the first
// driver's month and the second driver's whole month from the menu's
// windows takes their payroll, ledger and mileage back.  Each demo line has
// one pay line of 0.12 a kilometre with 8 hours and 1 day; the routes are
// 210, 56 and 311 km, twice a driver.
TEST_F(FleetFrame, DeletingADemoLineAndADriversMonthFromTheMenuTakesTheirPostingsBack) {
    folder = std::make_unique<DemoFolder>(st::Backend::SQLite, true, fleet::program().demo);
    ASSERT_TRUE(folder->demoOk);
    ASSERT_EQ(start(), prog::Outcome::Run);
    st::Context c(folder->store());
    // Writes each pay line with DF 44 as "TN DRK S AV AD SP" and sorts the lines, so the
    // comparison does not depend on the order in which they are stored.
    auto payroll = [&c] {
        QStringList out;
        auto& d = c.table<db::DUT01>();
        EXPECT_TRUE(d.open());
        d.clear();
        d.set(-1);
        while (d.next())
            if (d.rec.DF == 44)
                out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                           .arg(d.rec.TN)
                           .arg(d.rec.DRK)
                           .arg(d.rec.S.value().toString(2), d.rec.AV.value().toString(2), d.rec.AD.value().toString(2))
                           .arg(d.rec.SP);
        d.close();
        out.sort();
        return out.join(QStringLiteral(" | ")).toStdString();
    };
    // The month's ledger lines (the work entries are lines of no amount).
    auto ledger = [&c] {
        QStringList out;
        auto& l = c.table<db::CM01>();
        EXPECT_TRUE(l.open());
        l.clear();
        l.set(-1);
        while (l.next())
            if (!l.rec.S.isZero())
                out << QStringLiteral("%1 %2-%3 %4 %5")
                           .arg(l.rec.ST)
                           .arg(l.rec.SSAD.str().trimmed(), l.rec.SSAK.str().trimmed(), l.rec.S.value().toString(2),
                                l.rec.SP.str());
        l.close();
        out.sort();
        return out.join(QStringLiteral(" | ")).toStdString();
    };
    // The open period's turnovers of the accounts the pay lines post to.
    auto turnovers = [&c] {
        QStringList out;
        auto& a = c.table<db::SP>();
        EXPECT_TRUE(a.open());
        a.clear();
        a.set(-1);
        // An account is listed when one of four turnovers is not zero, though just two of them are
        // printed. A posting that strayed into LAIKN_D or LAIKN_K alone would therefore add a line
        // and fail the comparison.
        while (a.next())
            if (!a.rec.LAIK_D.isZero() || !a.rec.LAIK_K.isZero() || !a.rec.LAIKN_D.isZero() || !a.rec.LAIKN_K.isZero())
                out << QStringLiteral("%1 %2 %3")
                           .arg(a.rec.SSAD.str().trimmed(), a.rec.LAIK_D.value().toString(2), a.rec.LAIK_K.value().toString(2));
        a.close();
        out.sort();
        return out.join(QStringLiteral(" | ")).toStdString();
    };
    auto mileage = [&c] {
        QStringList out;
        auto& v = c.table<db::VDR>();
        EXPECT_TRUE(v.open());
        v.clear();
        // Rows are listed without a filter, so a vehicle whose mileage returns to zero stays in
        // the text as "102 0 0".
        v.set(-1);
        while (v.next()) out << QStringLiteral("%1 %2 %3").arg(v.rec.INV).arg(v.rec.RIDA).arg(v.rec.RIDA_N);
        v.close();
        out.sort();
        return out.join(QStringLiteral(" | ")).toStdString();
    };
    // The second driver leaves on the month's first day: one line of his;
    // the vessel's skipper (number 7, of unit 5) sails the routes the first
    // driver drives.
    EXPECT_EQ(payroll(), "1 100 138.48 48.00 6.00 0 | 3 100 25.20 8.00 1.00 0 | 7 100 138.48 48.00 6.00 0");
    // The first driver's routes make 2 x (210 + 56 + 311) = 1154 km, and at 0.12 that is 138.48;
    // the skipper's are the same. The second driver's single line is 210 km, or 25.20. Each ledger
    // line starts with the unit, which is 5 for the skipper.
    EXPECT_EQ(ledger(), "1 6201-4480 138.48 0 | 3 6201-4480 25.20 0 | 5 6201-4480 138.48 0");
    // The three sums make 138.48 + 25.20 + 138.48 = 302.16, in debit on 6201 and 60 and in credit
    // on 4480.
    EXPECT_EQ(turnovers(), "4480 0.00 302.16 | 60 302.16 0.00 | 6201 302.16 0.00");
    // Vehicle 101 has the first driver's 1154 km and vehicle 102 the second driver's 210. The
    // skipper's routes add no row here, although they are paid like the others.
    EXPECT_EQ(mileage(), "101 1154 0 | 102 210 0");

    fm::BrowseWindow* drivers = driversWindow();
    ASSERT_NE(drivers, nullptr);
    ASSERT_EQ(drivers->view().page().size(), 3u);
    int seen = 0;
    forms_test::onModal<fm::FormWindow>(
        [&](fm::FormWindow* month) {
            fm::BrowseWindow* lines = month->findChild<fm::BrowseWindow*>();
            ASSERT_NE(lines, nullptr);
            ASSERT_EQ(lines->view().page().size(), 6u);
            // The delete button asks for confirmation, so its answer is set just before the click.
            // The second deletion below needs a fresh one.
            seam.answers = {ui::B_OK};
            lines->deleteButton()->click();  // the first line: 210 km, 25.20
            EXPECT_EQ(lines->view().page().size(), 5u);
            month->ok();
        },
        &seen);
    drivers->changeButton()->click();
    EXPECT_EQ(seen, 1);
    // One line of 210 km is gone: 944 km at 0.12 make 113.28, with 40 hours and 5 days left. The
    // ledger follows, the turnovers drop by 25.20 to 276.96, and the other two people's figures
    // must stay as they were.
    EXPECT_EQ(payroll(), "1 100 113.28 40.00 5.00 0 | 3 100 25.20 8.00 1.00 0 | 7 100 138.48 48.00 6.00 0");
    EXPECT_EQ(ledger(), "1 6201-4480 113.28 0 | 3 6201-4480 25.20 0 | 5 6201-4480 138.48 0");
    EXPECT_EQ(turnovers(), "4480 0.00 276.96 | 60 276.96 0.00 | 6201 276.96 0.00");
    EXPECT_EQ(mileage(), "101 944 0 | 102 210 0");
    // Rows count from 0, so this is the second driver. His month held one line of 25.20, which
    // takes the turnovers from 276.96 to 251.76 and the mileage of vehicle 102 from 210 to 0.
    drivers->view().setCurrent(1);
    seam.answers = {ui::B_OK};
    drivers->deleteButton()->click();
    EXPECT_EQ(drivers->view().page().size(), 2u);
    EXPECT_EQ(payroll(), "1 100 113.28 40.00 5.00 0 | 7 100 138.48 48.00 6.00 0");
    EXPECT_EQ(ledger(), "1 6201-4480 113.28 0 | 5 6201-4480 138.48 0");
    EXPECT_EQ(turnovers(), "4480 0.00 251.76 | 60 251.76 0.00 | 6201 251.76 0.00");
    EXPECT_EQ(mileage(), "101 944 0 | 102 0 0");
    frame->mdi()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The demo's month of simple waybills from the menu: a line entered, the
// month written off, the document, the cards and the error list read back.
TEST_F(FleetFrame, AMonthOfSimpleWaybillsFromTheMenuIsWrittenOff) {
    folder = std::make_unique<DemoFolder>(st::Backend::SQLite, true, fleet::program().demo);
    ASSERT_TRUE(folder->demoOk);
    std::vector<QString> opened;
    rpt::desktopOpener() = [&opened](const QString& path) { opened.push_back(path); };
    ASSERT_EQ(start(), prog::Outcome::Run);
    st::Context c(folder->store());
    auto cardsNow = [&c] {
        std::map<int32_t, st::Decimal> out;
        auto& m = c.table<db::MEDKOR>();
        EXPECT_TRUE(m.open());
        m.set(db::MEDKOR::SSAD_KEY);
        while (m.next()) out[m.rec.NN] = out[m.rec.NN] + m.rec.ISRK.value();
        m.close();
        return out;
    };
    const std::map<int32_t, st::Decimal> before = cardsNow();

    frame->choose(QStringLiteral("&Dokumentai/&Kelionės lapai  (paprasti)"));
    QCoreApplication::processEvents();
    const auto subs = frame->mdi()->subWindowList();
    ASSERT_FALSE(subs.isEmpty());
    // This window holds the drivers and their lines together and is no plain BrowseWindow, so the
    // cast is to its own class and its lists are reached through drivers() and lines().
    auto* w = qobject_cast<fleet::F44_AP_T*>(subs.last()->widget());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->drivers().view().page().size(), 2u);  // the demo's month before this one
    // The month's lines as stored: how many a page shows depends on the
    // fonts the machine lays the window out with.
    const QDate month = QDate::currentDate().addMonths(-1);
    auto monthLines = [&c, &month] {
        auto& b = c.table<db::F44B>();
        EXPECT_TRUE(b.open());
        int n = 0;
        b.set(db::F44B::INV_KEY);
        while (b.next()) n += b.rec.MT == month.year() && b.rec.M == month.month();
        b.close();
        return n;
    };
    const int had = monthLines();
    int seen = 0;
    forms_test::onModal<fm::FormWindow>(
        [&](fm::FormWindow* line) {
            for (const auto& [member, value] : {std::pair{&db::F44B_Rec::INV, "101"}, std::pair{&db::F44B_Rec::AR, "100"}}) {
                auto* e = qobject_cast<QLineEdit*>(line->control(member));
                ASSERT_NE(e, nullptr);
                e->setText(QString::fromLatin1(value));
                line->accept(e);
            }
            line->ok();
            EXPECT_FALSE(line->isVisible());
            // If the form refuses the line it is closed by force after the failure is noted; left
            // open, it would keep the click on the insert button from returning.
            if (line->isVisible()) line->done(0);
        },
        &seen);
    w->lines().insertButton()->click();
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(monthLines(), had + 1);
    seam.answers = {ui::B_YES};
    w->writeOffButton()->click();
    frame->mdi()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    auto& h = c.table<db::FPAGRA>();
    ASSERT_TRUE(h.open());
    // The write-off documents only: the demo's fuel purchases are there too.
    ASSERT_EQ(writeOffs(h), 1);
    h.clear();
    h.rec.DOKNR = 20;
    h.setFrom(db::FPAGRA::INV_KEY);
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.rec.DOKNR, 20);
    // The document is dated on the last day of the month written off, which is the month before
    // the current one: run in July, the test expects 30 June.
    EXPECT_EQ(h.rec.DATA, st::dayNumber(month.year(), month.month(), month.daysInMonth()));
    auto& f = c.table<db::F18B>();
    ASSERT_TRUE(f.open());
    std::map<int32_t, st::Decimal> taken;
    f.set(db::F18B::INV_KEY);
    int rows = 0;
    while (f.next()) {
        if (f.rec.DOKNR != 20) continue;
        EXPECT_EQ(f.rec.DN, h.rec.DN);
        taken[f.rec.NN] = taken[f.rec.NN] + f.rec.KIEKIS.value();
        ++rows;
    }
    EXPECT_GE(rows, 6);  // the demo's five trips and the new one
    for (st::Table* t : std::initializer_list<st::Table*>{&h, &f}) t->close();
    const std::map<int32_t, st::Decimal> after = cardsNow();
    for (const auto& [card, quantity] : taken) EXPECT_EQ(after.at(card) - before.at(card), quantity) << card;
    // The excess without an over-norm account on the lines: the error list,
    // in Windows-1257 with CR LF.
    ASSERT_EQ(opened.size(), 1u);
    // The path is the one handed to the desktop opener, so the check reads the very file the clerk
    // would have been shown.
    QFile list(opened[0]);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QByteArray bytes = list.readAll();
    EXPECT_TRUE(st::fromCp1257(bytes).contains(QStringLiteral("Nenurašyta virš normos ")));
    // The number of line feeds equals the number of CR LF pairs only if no line feed stands alone.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    // In UTF-8 the letter "š" is the two bytes C5 A1, while Windows-1257 stores it as one. Finding
    // the pair inside this word would mean the list was written in the wrong encoding.
    EXPECT_FALSE(bytes.contains(QByteArray("Nenura\xc5\xa1yta")));  // not UTF-8
    rpt::desktopOpener() = {};
}

int main(int argc, char** argv) {
    // Qt picks its platform when QApplication is built, so the variable has to be set first. It
    // lets the windows run on a machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // The tests below this function run too: they register themselves during static
    // initialisation, before main() begins.
    return RUN_ALL_TESTS();
}

TEST_F(FleetFrame, TheFuelControlFromTheMenuNamesTheDemosVehiclesOutOfRange) {
    folder = std::make_unique<DemoFolder>(st::Backend::SQLite, true, fleet::program().demo);
    ASSERT_TRUE(folder->demoOk);
    ASSERT_EQ(start(), prog::Outcome::Run);
    // The demo's month of full waybills, and what its control lists.
    st::Context c(folder->store());
    auto& b = c.table<db::F44B>();
    ASSERT_TRUE(b.open());
    b.set(db::F44B::INV_KEY);
    ASSERT_TRUE(b.next());
    // The period comes from a stored line and not from today's date, and the same year and month
    // are then typed into the report's window, so the expected list and the printed one cover the
    // same month.
    const int year = b.rec.MT, month = b.rec.M;
    b.close();
    const fleet::FuelControlData data = fleet::readFuelControl(c, year, month);
    const std::vector<int32_t> listed = fleet::vehiclesOutOfRange(data);
    // An empty list would leave the last loop of the test with nothing to look for, so the demo
    // has to have at least one vehicle out of range.
    ASSERT_FALSE(listed.empty());

    QTemporaryDir dir;
    QString text;
    int seen = 0;
    forms_test::onModal<fm::FormWindow>(
        [&](fm::FormWindow* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Kuro kontrolė"));
            // The preview opens as a result of ok() on the period form, so its handler must be
            // waiting before the two fields are filled and ok() is called.
            forms_test::onModal<rpt::PreviewWindow>(
                [&](rpt::PreviewWindow* p) {
                    rpt::previewEnvironment().saveFileName = [&](const QString&, const QString& proposed, const QString&) {
                        EXPECT_TRUE(proposed.contains(QStringLiteral("VOD_kuro_kontrole"))) << proposed.toStdString();
                        return dir.filePath(QStringLiteral("kontrole.pdf"));
                    };
                    EXPECT_TRUE(p->savePdf());
                    // The text is taken right after saving, while the handler still runs; the
                    // checks that follow the menu choice work on this copy.
                    text = report_test::pdfText(dir.filePath(QStringLiteral("kontrole.pdf")));
                    p->exitPreview();
                },
                &seen);
            window_test::editLabelled(w, QStringLiteral("Laikotarpis:"))->setText(QString::number(year));
            window_test::editLabelled(w, QStringLiteral("Mėnuo:"))->setText(QString::number(month));
            w->ok();
        },
        &seen);
    frame->choose(QStringLiteral("&Ataskaitos/Kuro kontrolė"));
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(text.contains(QStringLiteral("Kuro  kontrolė")) || text.contains(QStringLiteral("Kuro kontrolė")))
        << text.toStdString();
    // The report names a vehicle by its VALN, while the expected list holds inventory numbers, so
    // each number is looked up in the same data first.
    for (int32_t inv : listed) EXPECT_TRUE(text.contains(data.vehicles.at(inv).VALN.str())) << inv << "\n" << text.toStdString();
}

// The month's fuel purchases from the menu on the demo: collected, the last
// document's diesel drawn with two holders' cards, handed over to them, and
// the document's details printed to a PDF that holds its number and totals.
TEST_F(FleetFrame, FuelPurchasesFromTheMenuAreSplitHandedOverAndPrinted) {
    folder = std::make_unique<DemoFolder>(st::Backend::SQLite, true, fleet::program().demo);
    ASSERT_TRUE(folder->demoOk);
    ASSERT_EQ(start(), prog::Outcome::Run);
    frame->choose(QStringLiteral("&Dokumentai/Kuro detalizacija"));
    QCoreApplication::processEvents();
    const auto subs = frame->mdi()->subWindowList();
    ASSERT_FALSE(subs.isEmpty());
    auto* w = qobject_cast<fleet::kuras_k*>(subs.last()->widget());
    ASSERT_NE(w, nullptr);
    // Collecting a second time must leave the three documents as they are, with a message that
    // says so and no duplicates.
    w->collectButton()->click();
    ASSERT_EQ(w->documents().view().page().size(), 3u);
    // The window collected the month as it opened: the button says so.
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_EQ(seam.shown.back().caption, QStringLiteral("Surinkimas"));
    EXPECT_TRUE(seam.shown.back().text.contains(QStringLiteral("jau surinkti, nieko nepakeista")))
        << seam.shown.back().text.toStdString();
    // The month's last document, KT 77: one line of 95 l of diesel.
    auto lastDocument = [&] {
        // Used twice, because the thumb test and the handover each leave the list somewhere else.
        // After redisplay the current row is checked to be of series KT, so the steps that follow
        // do not work on another document.
        w->documents().view().last();
        w->documents().redisplay();
        ASSERT_EQ(w->documents().view().page().at(size_t(w->documents().view().current())).cells.value(3), QStringLiteral("KT"));
    };
    // The thumb positions by date: near the top the month's first document
    // (the 3rd), halfway past the 12th the one of the last day.
    for (const auto& [at, number] : {std::pair{2, "1101"}, std::pair{50, "77"}}) {
        fm::PagedView& v = w->documents().view();
        v.dragThumb(at);
        // The current row may be negative when the page is empty, so this is asserted before it is
        // used as an index.
        ASSERT_GE(v.current(), 0) << at;
        EXPECT_EQ(v.page()[size_t(v.current())].cells.value(4).trimmed(), QString::fromLatin1(number)) << at;
    }
    lastDocument();

    // 60 l with the first holder's card, 35 l with the second's.
    struct Split {
        // The values are text because they are typed into fields. 60 and 35 make the document's 95
        // litres exactly, and a full split is what the later handover needs.
        const char *ma, *card, *receipt, *k;
    } splits[] = {{"1", "LT-7001-0001", "0020001", "60"}, {"2", "LT-7002-0001", "0020002", "35"}};
    int seen = 0;
    forms_test::onModal<fleet::kuras_a>(
        [&](fleet::kuras_a* a) {
            EXPECT_EQ(a->quantity()->text(), QStringLiteral("Kvite: 95.000"));
            for (const Split& x : splits) {
                forms_test::onModal<fm::FormWindow>(
                    [&](fm::FormWindow* f) {
                        using K = db::KUR_B_Rec;
                        QWidget* const holder = f->control(&K::MA);
                        // The holder is entered first because accepting him fills in the card
                        // number, which is checked but never typed.
                        for (const auto& [c, value] : {std::pair{holder, x.ma}, std::pair{f->control(&K::CEK_NR), x.receipt},
                                                       std::pair{f->control(&K::K), x.k}}) {
                            const std::string name = c->objectName().toStdString();
                            auto* e = qobject_cast<QLineEdit*>(c);
                            ASSERT_NE(e, nullptr) << name;
                            e->setText(QString::fromLatin1(value));
                            EXPECT_TRUE(f->accept(e)) << name;
                            // A holder brings his first card.
                            if (c == holder) {
                                EXPECT_EQ(qobject_cast<QLineEdit*>(f->control(&K::KORT_NR))->text().trimmed(),
                                          QString::fromLatin1(x.card));
                            }
                        }
                        f->ok();
                        if (f->isVisible()) {
                            // A refused line is reported and then closed by force, since an open
                            // form would hold the insert click and stop the whole run.
                            ADD_FAILURE() << "the detail line was refused";
                            f->done(0);
                        }
                    },
                    &seen);
                a->details().insertButton()->click();
                QCoreApplication::processEvents();  // the window shows the new line
            }
            EXPECT_EQ(a->detailed()->text(), QStringLiteral("Detalizuota: 95.000"));
            a->closeButton()->click();
            if (a->isVisible()) a->done(0);
        },
        &seen);
    seam.shown.clear();
    w->viewButton()->click();
    // The list was cleared before the window opened, so whatever it holds now was said during the
    // splitting. A correct split says nothing, and each message is reported as a failure with its
    // text.
    for (const auto& m : seam.shown) ADD_FAILURE() << "said: " << m.text.toStdString();
    ASSERT_EQ(seen, 3);

    // Only KT 77 is fully split: it alone is handed over, one transfer
    // document to each holder.
    st::Context c(folder->store());
    auto& h = c.table<db::FPAGRA>();
    ASSERT_TRUE(h.open());
    // Counted before the handover so that the check rests on the difference, whatever number of
    // kind 87 documents the demo already holds.
    const int transfersBefore = documentsOfKind(h, 87);
    seam.shown.clear();
    seam.answers = {1};  // "&Taip"
    w->transferButton()->click();
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_EQ(seam.shown[0].text, QStringLiteral("Ar kurti vidinio perdavimo dokumentus?"));
    EXPECT_EQ(documentsOfKind(h, 87) - transfersBefore, 2);
    h.close();
    // The list is brought back to the document just handed over, so that its two transfers are
    // what the transfer list shows and its details are what the button prints.
    lastDocument();
    EXPECT_EQ(w->transfers().view().page().size(), 2u);

    QTemporaryDir dir;
    QString text;
    seen = 0;
    // Puts the saving function back when the test ends, on whichever path it leaves. It is
    // declared after dir and so is destroyed first, which means the lambda that refers to dir is
    // gone before the folder is.
    Restore keepSaving(rpt::previewEnvironment().saveFileName);
    forms_test::onModal<rpt::PreviewWindow>(
        [&](rpt::PreviewWindow* p) {
            rpt::previewEnvironment().saveFileName = [&](const QString&, const QString& proposed, const QString&) {
                EXPECT_TRUE(proposed.contains(fleet::kFuelDetailsTitle)) << proposed.toStdString();
                return dir.filePath(QStringLiteral("detalizacija.pdf"));
            };
            EXPECT_TRUE(p->savePdf());
            text = report_test::pdfText(dir.filePath(QStringLiteral("detalizacija.pdf")));
            p->exitPreview();
        },
        &seen);
    w->printButton()->click();
    EXPECT_EQ(seen, 1);
    // Runs of blanks in the PDF's text are reduced to one before the search, so pieces that stand
    // in separate columns can be written here with a single blank, as in "LT-7001-0001 0020001".
    // The document's total appears twice, as bought and as detailed.
    for (const char* want :
         {"Kuro detalizacija", "KT 77", "UAB Degalų tiekimas", "Iš viso dokumente: 95.000 95.000", "LT-7001-0001 0020001",
          "Iš viso kortelėje: 60.00", "LT-7002-0001 0020002", "Iš viso kortelėje: 35.00"})
        EXPECT_TRUE(text.simplified().contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();
    frame->mdi()->closeAllSubWindows();
}
