// The frame as a widget: its title and the whole menu tree, the rights on
// the menu, warning 6 for what is not built yet, the administrator lock and
// the administrator's close-down.
#include "../report/tools.h"
#include "fleet/program.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "forms/modal.h"
#include "hr/core/menu.h"
#include "hr/core/program.h"
#include "program/frame.h"
#include "program/remote_close.h"
#include "report/output.h"
#include "report/preview.h"
#include "report/printing.h"
#include "start_fixture.h"
#include "support/menu_tree.h"
#include "support/modal_closer.h"
#include "support/printer_choice.h"
#include "support/report_walk.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "users/passwords.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <map>

using namespace testing_support;

namespace {

// The expected tree, one string an entry in menu order. Two spaces of indent stand for one level,
// so "      Naujas *" with six spaces sits three levels below "A&taskaitos". "—" is a separator
// and " [hidden]" marks an entry that exists but is not visible. The list is compared as a whole,
// so a menu entry added, renamed or moved needs the same change here, mnemonic "&" included.
const char* const kMenu[] = {
    "&Servisas",
    "  Darbo sutartys",
    "    Darbo sutarties žurnalas",
    "    —",
    "    &Darbo sutarčių sąrašas",
    "  — [hidden]",
    "  Darbo sutarčių tvarkymas (iš dos) [hidden]",
    "  &Darbo sutartčių išbandymo tvarkymas (išbandymo laik.) [hidden]",
    "  —",
    "  Biuletenių importas",
    "  —",
    "  &Eksportas",
    "  Elektroninis paštas",
    "  —",
    "  Spausdintuvo nuostatos",
    "  — [hidden]",
    "  &Vartotojai [hidden]",
    "  —",
    "  Ži&nutės",
    "  —",
    "  Baigti (Alt+X)",
    "&Asmens kortelės",
    "&Darbo laiko apskaita",
    "  Darbo laiko apskaitos žiniaraščiai",
    "  —",
    "  Grupių d&arbo laiko apskaitos žiniaraščiai",
    "  —",
    "  Importas",
    "Ž&inynai",
    "  Specialybės",
    "  Kvalifikacijos",
    "  Padaliniai",
    "  Departamentai",
    "  Pareigos",
    "  Tarifinės kategorijos",
    "  Tautybės",
    "  Mokymosi įstaigos",
    "  Kariniai laipsniai",
    "  Pareiginiai laipsniai",
    "  &Atostogų tipai",
    "  &Šventinės dienos",
    "  &Inventorius",
    "  —",
    "  D&okumentų šablonai",
    "  Dokumentų šablonai (W)",
    "  —",
    "  Profesijos pagal LPK",
    "  —",
    "  Bendra informacija",
    "A&taskaitos",
    "  Darbuotojų sąrašai *",
    "  Darbuotojų asmens bylų sąrašas",
    "    Dirbantys nurodytai datai *",
    "    —",
    "    Atleisti per laikotarpį *",
    "  &Kvalifikacijų kėlimai *",
    "  DSS Mokymai *",
    "  &Išduotas inventorius *",
    "  Išsilavinimas *",
    "  —",
    "  Atostogaujančių sąrašas *",
    "  Atostogaujančių sąrašas (detalus)",
    "  Atostogų priklausymas *",
    "  Atostogų panaudojimas",
    "    Atostogų panaudojimas (detalus)",
    "      Naujas *",
    "      Senas",
    "    —",
    "    Atostogų panaudojimas",
    "    —",
    "    Atostogų panaudojimas (atlyginimo rezervas) *",
    "    —",
    "    Atostogų įsakymų tikrinimas",
    "  Atostogų grafikai",
    "  Atostogų žiniaraštis *",
    "  —",
    "  Komandiruotės *",
    "  —",
    "  S&ergantys darbuotojai *",
    "  Sergamumo skaičiavimas *",
    "  —",
    "  Sveikintini asmenys *",
    "  Vaikų sąrašai",
    "    Darbuotojų vaikų sąrašas *",
    "    Vaikai (iki 12 m.) *",
    "    Vaikai (iki 14 m.)",
    "  Galiojimo pabaiga",
    "    Bandomasis laikotarpis *",
    "    Sutartys",
    "    Darbingumo lygis",
    "  —",
    "  Priimta į darbą *",
    "  Atleista iš darbo *",
    "  —",
    "  Karinė įskaita (priimti į darbą)",
    "  Karinė įskaita (atleisti iš darbo)",
    "  —",
    "  Sodros formos",
    "    Pranešimas Sodrai (Forma 1_SD)",
    "    Pranešimas Sodrai (Forma 2_SD)",
    "    Pranešimas Sodrai (Forma 12a_SD)",
    "    Pranešimas dėl pašalpos skyrimo (NP-SD)",
    "    Pranešimas Sodrai (Forma 14-SD)",
    "  —",
    "  Darbo sutarties pasikeitimų žiniaraštis *",
    "  Terminuotų darbo sutarčių žiniaraštis *",
    "  —",
    "  Vidutinis darbuotojų skaičius",
    "  —",
    "  Darbuotojų telefonai",
    "Pa&galba",
    "  Apie ...",
};

// The literals hold Lithuanian letters as UTF-8 bytes, hence fromUtf8; read as Latin-1 they would
// not match the menu's texts.
QStringList expected() {
    QStringList l;
    for (const char* s : kMenu) l << QString::fromUtf8(s);
    return l;
}

// Closes the modal window that a step opens, once it is up; `seen` counts it.
void answerModal(int* seen) {
    // Must be called before the step that opens the window, because the step does not return until
    // the window is closed. `seen` is added to, not reset: a test that passes the same counter
    // twice expects 1 and then 2.
    forms_test::onModal<QDialog>([](QDialog* d) { d->accept(); }, seen);
}

}  // namespace

// The usual order in a test: add users or settings rows to `folder`, script `login`, call start(),
// then drive the frame through choose() and tick(). Rows that the start-up reads must be stored
// before start().
class Frame : public ::testing::Test {
protected:
    void SetUp() override {
        // The installation may not be ready, in which case DemoFolder returns early with demoOk
        // still false. The assertion below then fails in SetUp, and gtest skips the test body, so
        // no test runs on a half-made folder.
        folder = std::make_unique<DemoFolder>(st::Backend::SQLite);
        ASSERT_TRUE(folder->demoOk);
        // These two names identify the workstation. The keypad test stores its ZIM16 row under the
        // same pair, and the report test repeats them in its ini section names, so a change here
        // has to be made there too.
        opt.osUser = QStringLiteral("operatorius");
        opt.computerName = QStringLiteral("DARBO-VIETA-1");
        // With no attempts scripted the prompt returns 2, a cancelled login. A test that wants a
        // user logged in fills login.attempts before start().
        opt.prompt = &login;
    }
    void TearDown() override {
        // The frame works on the folder's store, so it goes first. Resetting it here also ends it
        // while `login`, `opt`, `rec` and `seam` still exist: they are declared after it and would
        // otherwise be destroyed before it.
        frame.reset();
        folder.reset();
    }
    // The new frame is built before the assignment drops the old one. A test that starts twice
    // therefore resets `frame` first, so that two frames do not exist side by side.
    prog::Outcome start() {
        frame = std::make_unique<prog::MainFrame>(folder->store(), hr::program());
        return frame->start(opt);
    }
    // Adds a user with the given password and rights string. The first 100 positions are set to
    // '0' and then overwritten by `flags`, so an empty `flags` gives a user from whom nothing is
    // withdrawn there.
    int32_t addUser(const QString& name, const QString& pw, const QByteArray& flags) {
        st::Context prep(folder->store());
        db::VTEK_Rec r;
        r.VA = name;
        r.T8 = 3;
        std::memset(r.MTEIS.data(), '0', 100);
        // The copy is capped at 255 bytes, the length flags() makes. That length matters:
        // positions such as 125 and 133 lie beyond the 100 filled above and reach the record only
        // through `flags`.
        std::memcpy(r.MTEIS.data(), flags.constData(), size_t(std::min<qsizetype>(flags.size(), 255)));
        return usr::addUser(prep, r, pw);
    }
    // Positions count from 1, so position 41 sets f[40]; they must lie in 1 to 255. A '1' takes a
    // right away: the tests below expect the entries of marked positions to be greyed.
    static QByteArray flags(std::initializer_list<int> positions) {
        QByteArray f(255, '0');
        for (int p : positions) f[p - 1] = '1';
        return f;
    }
    // The lock row as the administrator's program at another workstation
    // writes and removes it.
    void setLock(const QString& text) {
        // A store of its own, apart from the frame's, so the frame has to find the row by reading
        // it. The context is declared after the store it uses and so is destroyed before it. An
        // ASSERT that fails here leaves this helper only, not the calling test.
        auto other = folder->inst.secondStore();
        st::Context c(*other);
        auto& m = c.table<db::MSG>();
        ASSERT_TRUE(m.open());
        m.clear();
        // 9999 is the number that marks the lock row; dropLock() finds the row by the same number.
        m.rec.NR = 9999;
        // The digits at the start of the text are the seconds left to work: "003 darbai" gives 3
        // and "030" gives 30. A text without digits gives no time at all.
        m.rec.PRN = text;
        ASSERT_TRUE(m.add());
        m.close();
    }
    void dropLock() {
        auto other = folder->inst.secondStore();
        st::Context c(*other);
        auto& m = c.table<db::MSG>();
        ASSERT_TRUE(m.open());
        m.clear();
        m.rec.NR = 9999;
        // The row is loaded by its key first, because del() acts on the row just read. If no lock
        // was set, the assertion fails here.
        ASSERT_TRUE(m.get(db::MSG::MSG_KEY));
        ASSERT_TRUE(m.del());
        m.close();
    }

    // Declared before `frame`, so that even without TearDown the folder would outlive the frame
    // built on it.
    std::unique_ptr<DemoFolder> folder;
    std::unique_ptr<prog::MainFrame> frame;
    ScriptedLogin login;
    prog::StartupOptions opt;
    // Collects the timed notices in rec.timers, in the order they were given, so a test can check
    // their texts without a window to wait for.
    RecordingPresenter rec;
    // Collects message boxes in seam.shown instead of opening them. An empty list is how a test
    // proves that a step raised no warning.
    ScriptedSeam seam;
};

// Nobody is logged in here, so this is the menu as it stands with no user's rights applied to it.
TEST_F(Frame, TitleAndTheWholeMenuTree) {
    ASSERT_EQ(start(), prog::Outcome::Run);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Vistralo apskaita - UAB \"Demonstracinė įmonė\""));
    frame->openFrameWindow();
    EXPECT_TRUE(frame->isMaximized()) << "the frame opens maximised on its screen";
    // Joined into one string on both sides, so that gtest shows a line-by-line difference when a
    // single entry is off.
    EXPECT_EQ(menuTree(frame->menuBar()).join(QLatin1Char('\n')).toStdString(), expected().join(QLatin1Char('\n')).toStdString());
    EXPECT_TRUE(frame->splashShown());
    // An action is named by the titles on its way down, joined by "/" and with their "&" kept:
    // "&Servisas/Baigti (Alt+X)". A mnemonic moved in the menu changes the path as well.
    EXPECT_EQ(frame->action(QStringLiteral("&Asmens kortelės"))->statusTip(), QStringLiteral("Darbuotojų sąrašas"));
    EXPECT_EQ(frame->action(QStringLiteral("&Servisas/Baigti (Alt+X)"))->statusTip(), QStringLiteral("Exit this application"));
    EXPECT_EQ(frame->action(QStringLiteral("&Servisas/Baigti (Alt+X)"))->shortcut(), QKeySequence(QStringLiteral("Alt+X")));
    EXPECT_EQ(frame->action(QStringLiteral("Ž&inynai/Specialybės"))->statusTip(), QStringLiteral("Specialiųbių žinynas"));
    EXPECT_FALSE(frame->zone(3).isEmpty());
    EXPECT_EQ(frame->zone(4).size(), 5);
    // A developer's aid: with SUITE_SCREENSHOT set to a file name the frame's picture is saved
    // there. It has no effect on the result.
    if (!qEnvironmentVariableIsEmpty("SUITE_SCREENSHOT")) frame->grab().save(qEnvironmentVariable("SUITE_SCREENSHOT"));
}

// The splash's picture is made when it is first painted: painted, it shows
// the program's ground, its sun and its name in white, over the company
// lines and the version.
TEST_F(Frame, TheSplashShowsThePictureTheCompanyAndTheVersion) {
    ASSERT_EQ(start(), prog::Outcome::Run);
    auto* splash = frame->findChild<QDialog*>(QStringLiteral("INFO"));
    ASSERT_NE(splash, nullptr);
    auto* picture = splash->findChild<QWidget*>(QStringLiteral("picture"));
    ASSERT_NE(picture, nullptr);
    // grab() makes the widget paint itself into a pixmap, which is what causes the picture to be
    // made; the splash need not be on a screen for it.
    const QImage shown = picture->grab().toImage();
    // Asserted before the pixels are read, since the points below are fixed coordinates within 300
    // by 110.
    ASSERT_EQ(shown.size(), QSize(300, 110));
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(0x1f, 0x4e, 0x79)) << "the ground";
    EXPECT_EQ(shown.pixelColor(30, 55), QColor(0xf2, 0xb7, 0x05)) << "the sun";
    // Counts pure white pixels in a box of 190 by 40, that is 7600 points. Smoothed edges of the
    // letters are not pure white and do not count, so the limit of 50 asks for some lettering
    // without depending on a font's exact shapes.
    int white = 0;
    for (int y = 20; y < 60; ++y)
        for (int x = 100; x < 290; ++x) white += shown.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_GT(white, 50) << "the program's name";
    QStringList lines;
    for (auto* e : splash->findChildren<QLineEdit*>(QStringLiteral("line"))) lines << e->text();
    // value(0) gives an empty string when no line was found, so the check fails instead of reading
    // past the end of the list.
    EXPECT_EQ(lines.value(0), QStringLiteral("UAB \"Demonstracinė įmonė\""));
    auto* version = splash->findChild<QLabel*>(QStringLiteral("version"));
    ASSERT_NE(version, nullptr);
    EXPECT_FALSE(version->text().isEmpty());
}

// Four positions are marked and four entries are expected grey; the group timesheets and the
// reports menu are checked as well, to show that the rights do not spill over to their neighbours.
TEST_F(Frame, RightsGreyTheMenu) {
    addUser(QStringLiteral("Jonas"), QStringLiteral("x"), flags({41, 42, 45, 125}));
    login.attempts = {{QStringLiteral("Jonas"), QStringLiteral("x")}};
    ASSERT_EQ(start(), prog::Outcome::Run);
    EXPECT_FALSE(frame->action(QStringLiteral("&Asmens kortelės"))->isEnabled());
    EXPECT_FALSE(frame->action(QStringLiteral("&Darbo laiko apskaita/Darbo laiko apskaitos žiniaraščiai"))->isEnabled());
    EXPECT_TRUE(frame->action(QStringLiteral("&Darbo laiko apskaita/Grupių d&arbo laiko apskaitos žiniaraščiai"))->isEnabled());
    EXPECT_FALSE(frame->action(QStringLiteral("Ž&inynai"))->isEnabled());
    EXPECT_FALSE(frame->action(QStringLiteral("&Servisas/Darbo sutartys"))->isEnabled());
    EXPECT_TRUE(frame->action(QStringLiteral("A&taskaitos"))->isEnabled());
    // The employee register open and closed again: the working-time menu
    // is usable again, and position 42 greys its entry at once.
    app::mem().MENU_YRA = 1;
    // MENU_YRA is looked at on the tick, so setting it changes nothing in the menu until tick()
    // runs.
    frame->tick();
    EXPECT_FALSE(frame->action(QStringLiteral("&Darbo laiko apskaita"))->isEnabled());
    app::mem().MENU_YRA = 0;
    frame->tick();
    // Opening up the whole menu again must not undo the user's rights: the parent is enabled while
    // its first entry, and the register itself, stay grey.
    EXPECT_TRUE(frame->action(QStringLiteral("&Darbo laiko apskaita"))->isEnabled());
    EXPECT_FALSE(frame->action(QStringLiteral("&Darbo laiko apskaita/Darbo laiko apskaitos žiniaraščiai"))->isEnabled());
    EXPECT_FALSE(frame->action(QStringLiteral("&Asmens kortelės"))->isEnabled());
}

TEST_F(Frame, ReportsMenuGreyedAsAWhole) {
    // Position 46 alone greys the whole reports menu, whereas 51 and 133 leave it open and grey
    // entries inside it. Both users are stored before the first start, and the login script
    // decides which of them comes in.
    addUser(QStringLiteral("Ona"), QStringLiteral("x"), flags({46}));
    addUser(QStringLiteral("Rūta"), QStringLiteral("y"), flags({51, 133}));
    login.attempts = {{QStringLiteral("Ona"), QStringLiteral("x")}};
    ASSERT_EQ(start(), prog::Outcome::Run);
    EXPECT_FALSE(frame->action(QStringLiteral("A&taskaitos"))->isEnabled());
    // The first user's frame is taken down before the second start, so the second set of rights is
    // applied to a newly built menu.
    frame.reset();
    login.attempts = {{QStringLiteral("Rūta"), QStringLiteral("y")}};
    ASSERT_EQ(start(), prog::Outcome::Run);
    EXPECT_TRUE(frame->action(QStringLiteral("A&taskaitos"))->isEnabled());
    EXPECT_FALSE(frame->action(QStringLiteral("A&taskaitos/Atostogų grafikai"))->isEnabled());
    EXPECT_FALSE(frame->action(QStringLiteral("A&taskaitos/Atostogų panaudojimas"))->isEnabled());
    EXPECT_FALSE(frame->action(QStringLiteral("A&taskaitos/Galiojimo pabaiga"))->isEnabled());
    EXPECT_FALSE(frame->action(QStringLiteral("A&taskaitos/Vidutinis darbuotojų skaičius"))->isEnabled());
    EXPECT_TRUE(frame->action(QStringLiteral("A&taskaitos/Atostogų priklausymas *"))->isEnabled());
}

TEST_F(Frame, EntriesNotBuiltYetSayWhichProcedure) {
    ASSERT_EQ(start(), prog::Outcome::Run);
    // Every entry of the menu is built: one whose procedure is taken away
    // stands for an entry not built yet.
    {
        ProcedureStandIn unbuilt(QStringLiteral("GIMTADIEN"), ui::Procedure{});
        frame->choose(QStringLiteral("A&taskaitos/Sveikintini asmenys *"));
    }
    // Asserted, not expected: the lines below index the first message.
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].caption, QStringLiteral("Neaprašytas modulis"));
    EXPECT_EQ(seam.shown[0].text, QStringLiteral("Funkcija / procedūra GIMTADIEN dar neaprašyta."));
    EXPECT_FALSE(frame->splashShown());  // a menu choice closes the splash
    // The mode of a report entry is handed over with it.
    bool ran = false;
    // Takes the place of the real report and records how it was called. The mode must arrive
    // twice: in the launch passed to the procedure and in the shared state's X_NR, checked after
    // the choice.
    testing_support::ProcedureStandIn report(QStringLiteral("DABS_R"), [&](const ui::Launch& l) {
        ran = true;
        EXPECT_EQ(l.xnr, 2);
        EXPECT_EQ(l.frame, frame.get());
    });
    frame->choose(QStringLiteral("A&taskaitos/Darbuotojų asmens bylų sąrašas/Atleisti per laikotarpį *"));
    EXPECT_TRUE(ran);
    EXPECT_EQ(app::state().X_NR, 2);
}

TEST_F(Frame, ReferenceListsAndExportOpenTheirWindows) {
    ASSERT_EQ(start(), prog::Outcome::Run);
    frame->choose(QStringLiteral("Ž&inynai/Padaliniai"));
    // Indexing shown[0] looks risky on an empty list, but gtest evaluates the streamed part only
    // when the expectation fails, and then the list has an entry.
    EXPECT_TRUE(seam.shown.empty()) << seam.shown[0].text.toStdString();
    ASSERT_EQ(frame->mdi()->subWindowList().size(), 1);
    frame->choose(QStringLiteral("Ž&inynai/Departamentai"));
    EXPECT_EQ(frame->mdi()->subWindowList().size(), 2);
    // Two windows are open already, so three more make the five expected below; a list that reused
    // another's window would give fewer.
    for (const char* e : {"Ž&inynai/Tarifinės kategorijos", "Ž&inynai/&Atostogų tipai", "Ž&inynai/Profesijos pagal LPK"})
        frame->choose(QString::fromUtf8(e));
    EXPECT_EQ(frame->mdi()->subWindowList().size(), 5);
    EXPECT_TRUE(seam.shown.empty()) << seam.shown[0].text.toStdString();
    frame->mdi()->closeAllSubWindows();
    int seen = 0;
    // Prepared before the choice, since the export window is modal and choose() returns only after
    // it is closed.
    answerModal(&seen);
    frame->choose(QStringLiteral("&Servisas/&Eksportas"));
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(seam.shown.empty());
}

TEST_F(Frame, ThePrinterSetUpFromTheMenuHoldsWhatIsConfirmed) {
    // The test needs a real printer from a CUPS server. Without the variable it is reported as
    // skipped, not as passed.
    if (qEnvironmentVariableIsEmpty("SUITE_TEST_CUPS_PDF")) GTEST_SKIP() << "no CUPS server with a PDF printer";
    ASSERT_EQ(start(), prog::Outcome::Run);
    choosePrinterFromTheMenu(*frame, QStringLiteral("&Servisas/Spausdintuvo nuostatos"));
    EXPECT_TRUE(seam.shown.empty());
}

TEST_F(Frame, AdministratorLockCountsDownAndCloses) {
    ASSERT_EQ(start(), prog::Outcome::Run);
    // The frame must be visible first, or the check at the end that the close-down hides it would
    // prove nothing.
    frame->show();
    // Three seconds from the leading digits. The first tick finds the row and announces 3, the
    // next two show 2 and 1, and the fourth shows 0, gives the second notice and closes the frame.
    setLock(QStringLiteral("003 darbai"));
    frame->tick();
    ASSERT_EQ(rec.timers.size(), 1u);
    EXPECT_EQ(rec.timers[0].text, QStringLiteral("Sistema gavo prašymą uždaryti programas per 3 sec. Suėjus nurodytam laikui "
                                                 "nuo pranešimo gavimo pradžios programos bus uždarytos!"));
    EXPECT_EQ(rec.timers[0].heading, QStringLiteral("Draudžiama dirbti"));
    frame->tick();
    EXPECT_EQ(frame->zone(2), QStringLiteral("Liko:2 sec."));
    frame->tick();
    EXPECT_EQ(frame->zone(2), QStringLiteral("Liko:1 sec."));
    // One second is left here, and the frame must still be usable: it closes at 0 and not before.
    EXPECT_TRUE(frame->isVisible());
    frame->tick();
    EXPECT_EQ(frame->zone(2), QStringLiteral("Liko:0 sec."));
    ASSERT_EQ(rec.timers.size(), 2u);
    EXPECT_EQ(
        rec.timers[1].text,
        QStringLiteral("Draužiama naudotis apskaita, nes yra atliekami apskaitos administravimo darbai. Programa uždaroma!"));
    EXPECT_TRUE(frame->closing());
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(Frame, RemovingTheLockRowWithdrawsIt) {
    ASSERT_EQ(start(), prog::Outcome::Run);
    // Thirty seconds, so that the countdown is still running when the lock is withdrawn: the first
    // tick announces it and the second shows 29.
    setLock(QStringLiteral("030"));
    frame->tick();
    frame->tick();
    EXPECT_EQ(frame->zone(2), QStringLiteral("Liko:29 sec."));
    dropLock();
    frame->tick();
    ASSERT_EQ(rec.timers.size(), 2u);
    EXPECT_EQ(rec.timers[1].text, QStringLiteral("Atšauktas draudimas dirbti."));
    EXPECT_EQ(rec.timers[1].heading, QStringLiteral("Leidžiama dirbti"));
    // Withdrawing has to clear the countdown from the status bar as well as stop it. Both the
    // frame and its clock are asked whether a close is still pending, as either could bring the
    // program down later.
    EXPECT_TRUE(frame->zone(2).isEmpty());
    EXPECT_FALSE(frame->closing());
    EXPECT_FALSE(frame->clock().closeRequested());
}

TEST_F(Frame, LockTextWithoutDigitsClosesOnTheNextTick) {
    ASSERT_EQ(start(), prog::Outcome::Run);
    setLock(QStringLiteral("tuoj"));
    // No digits means no seconds to count, yet the closing does not come on the tick that finds
    // the row: it waits for the next one. This matches the counted case, where 3 seconds close on
    // the fourth tick.
    frame->tick();
    EXPECT_FALSE(frame->closing());
    frame->tick();
    EXPECT_TRUE(frame->closing());
}

TEST_F(Frame, RemindersAtTheFiftiethTickOnlyWithAUser) {
    ASSERT_EQ(start(), prog::Outcome::Run);
    int reminders = 0;
    // Replaces the reminder step by a counter. It belongs to this frame's clock, so it is set
    // after start(), and set again below for the second frame.
    frame->clock().RECEIVE_PRI = [&] { ++reminders; };
    // 120 ticks are more than enough for two reminders, as the second half of the test shows, so a
    // count of 0 really comes from having no user.
    for (int i = 0; i < 120; ++i) frame->tick();
    EXPECT_EQ(reminders, 0);  // nobody logged in
    frame.reset();
    addUser(QStringLiteral("Jonas"), QStringLiteral("x"), QByteArray());
    login.attempts = {{QStringLiteral("Jonas"), QStringLiteral("x")}};
    ASSERT_EQ(start(), prog::Outcome::Run);
    frame->clock().RECEIVE_PRI = [&] { ++reminders; };
    // 49 ticks must give nothing and the 50th the first reminder.
    for (int i = 0; i < 49; ++i) frame->tick();
    EXPECT_EQ(reminders, 0);
    frame->tick();
    EXPECT_EQ(reminders, 1);
    // The second reminder comes within the next 49 ticks, that is by tick 99 and not tick 100.
    // Mind this when changing the counter.
    for (int i = 0; i < 49; ++i) frame->tick();
    EXPECT_EQ(reminders, 2);
}

TEST_F(Frame, AdministratorsCloseDownRequest) {
    ASSERT_EQ(start(), prog::Outcome::Run);
    frame->show();
    // The requests go through the frame's own store here, in a context of their own, unlike the
    // lock row, which is written through a second store.
    st::Context admin(folder->store());
    // For another company: nothing happens.
    ASSERT_TRUE(prog::sendRemote(admin, QStringLiteral("Kita įmonė"), prog::RemoteKind::CloseDown, QStringLiteral("admin")));
    frame->tick();
    EXPECT_FALSE(frame->closing());
    // The company is written in small letters on purpose: the name must match whatever its case. A
    // warning opens a window but leaves the program running.
    ASSERT_TRUE(prog::sendRemote(admin, QStringLiteral("uab \"demonstracinė įmonė\""), prog::RemoteKind::Warning,
                                 QStringLiteral("admin")));
    int seen = 0;
    answerModal(&seen);
    frame->tick();
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(frame->closing());
    ASSERT_TRUE(prog::sendRemote(admin, QStringLiteral("UAB \"Demonstracinė įmonė\""), prog::RemoteKind::CloseDown,
                                 QStringLiteral("admin")));
    // The answer is prepared anew for the second window; `seen` carries on from 1, so 2 below
    // means one window for each request.
    answerModal(&seen);
    frame->tick();
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(frame->closing());
}

TEST_F(Frame, KeypadDecimalKeyTypesAPeriodWhereTheWorkstationSaysSo) {
    {
        // The workstation's row must be in place before start(), which picks the setting up. It is
        // stored under the computer and user names that SetUp puts into `opt`.
        st::Context prep(folder->store());
        auto& z = prep.table<db::ZIM16>();
        ASSERT_TRUE(z.open());
        z.clear();
        z.rec.KVARDAS = QStringLiteral("DARBO-VIETA-1");
        z.rec.C_U_NAME = QStringLiteral("operatorius");
        z.rec.PAR1 = 0;
        ASSERT_TRUE(z.add());
        z.close();
    }
    ASSERT_EQ(start(), prog::Outcome::Run);
    // This field is not part of the frame, so the check covers the whole application and not just
    // the frame's own widgets. sendEvent() passes the key through the application's event filters
    // first.
    QLineEdit e;
    QKeyEvent comma(QEvent::KeyPress, Qt::Key_Comma, Qt::KeypadModifier, QStringLiteral(","));
    QCoreApplication::sendEvent(&e, &comma);
    EXPECT_EQ(e.text(), QStringLiteral("."));
    // The same key without the keypad modifier must stay a comma, hence "." followed by ",".
    QKeyEvent plain(QEvent::KeyPress, Qt::Key_Comma, Qt::NoModifier, QStringLiteral(","));
    QCoreApplication::sendEvent(&e, &plain);
    EXPECT_EQ(e.text(), QStringLiteral(".,"));
}

// Whatever report a clerk previews, its PDF goes where the installation's
// settings say and is protected by the installation's owner password: the
// program hands the report output its environment at start, the same for
// every report host, in both programs.
TEST(ReportEnvironment, EveryReportsPreviewSavesAndProtectsByTheProgramsSettings) {
    // One row for each program. The section is made of the computer name, the user name and a
    // number that differs between the two programs, so their settings do not mix in the shared ini
    // file.
    struct Case {
        const prog::Program& program;
        const char* section;
    } cases[] = {{hr::program(), "DARBO-VIETA-1_operatorius_13"}, {fleet::program(), "DARBO-VIETA-1_operatorius_12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        // The fixture writes the shared demo itself, so the first program passes an empty function
        // and the other adds its own rows after it. The programs are told apart by address, which
        // needs program() to return the same object on each call.
        DemoFolder folder(st::Backend::SQLite, true,
                          &c.program == &hr::program() ? std::function<bool(st::Context&)>() : c.program.demo);
        ASSERT_TRUE(folder.demoOk);
        const QString ini = rpt::workingIni(folder.store());
        // Written before the frame starts, under the installation's section and not the
        // workstation's: the owner password applies to the whole installation, the folder to one
        // station.
        rpt::writeIni(ini, QStringLiteral("Duomenys"), QStringLiteral("PdfSavininkas"), QStringLiteral("Vietos-slaptas-1"));
        // Puts the global preview environment back at the end of the pass, so the functions
        // replaced below do not reach the next program or a later test.
        Restore<rpt::PreviewEnvironment> keep(rpt::previewEnvironment());
        QStringList proposed;
        // Stands for the file dialog: it accepts the proposed name unchanged and notes it, so the
        // test can check which folder was offered.
        rpt::previewEnvironment().saveFileName = [&](const QString&, const QString& name, const QString&) {
            proposed << name;
            return name;
        };
        rpt::previewEnvironment().openFolder = [](const QString&) {};
        ScriptedSeam seam;
        // One answer for each of the two folders tried below, as saving asks each time whether to
        // open the folder.
        seam.answers = {ui::B_NO, ui::B_NO};  // the folder stays closed
        ScriptedLogin login;
        prog::StartupOptions opt;
        opt.osUser = QStringLiteral("operatorius");
        opt.computerName = QStringLiteral("DARBO-VIETA-1");
        opt.prompt = &login;
        auto frame = std::make_unique<prog::MainFrame>(folder.store(), c.program);
        // DemoFolder has set the work files for the first program whichever case is running, so
        // they are set again here for the program under test, before its start.
        prog::setWorkFiles(c.program, QString());
        ASSERT_EQ(frame->start(opt), prog::Outcome::Run);
        // First the folder no setting names yet, then the one the station's
        // setting names, written with a trailing separator.
        QTemporaryDir elsewhere;
        // The folder used when the ini has no setting: "Ataskaitos" beside the store's own folder.
        const QString defaultFolder = folder.store().path(QStringLiteral("..\\Ataskaitos"));
        for (const QString& folderGiven : {defaultFolder, elsewhere.path()}) {
            // In the first pass nothing is written, so the default has to come from the program.
            // The second pass overwrites what the first save stored.
            if (folderGiven != defaultFolder)
                rpt::writeIni(ini, QString::fromLatin1(c.section), QStringLiteral("namu_katalogas"),
                              folderGiven + QLatin1Char('/'));
            const rpt::Document d = report_test::numberedPages(1, QStringLiteral("VIS_bandymas"));
            rpt::WindowHost host(frame.get());
            rpt::PrintOptions o;
            int seen = 0;
            forms_test::onModal<rpt::PreviewWindow>(
                [](rpt::PreviewWindow* p) {
                    // The callback runs while the preview is open. It must end with exitPreview(),
                    // or host.preview() below would not return.
                    EXPECT_TRUE(p->savePdf());
                    p->exitPreview();
                },
                &seen);
            host.preview(d, o, QString());
            ASSERT_EQ(seen, 1);
            // Built with a single "/". In the second pass the setting ended in a separator, so a
            // proposal that merely joined the two parts would show a doubled one and fail.
            const QString file = folderGiven + QStringLiteral("/VIS_bandymas.pdf");
            ASSERT_FALSE(proposed.isEmpty());
            EXPECT_EQ(proposed.last().toStdString(), file.toStdString());
            EXPECT_TRUE(QFileInfo::exists(file));
            // Saving writes the folder back to the station's section without the trailing
            // separator: the default in the first pass, the cleaned-up path in the second.
            EXPECT_EQ(rpt::readIni(ini, QString::fromLatin1(c.section), QStringLiteral("namu_katalogas")).toStdString(),
                      folderGiven.toStdString());
            // The qpdf tool opens the saved file with the password from the ini and reports how it
            // was recognised. Looking for the word "owner" matters, since a user password would
            // open the file too.
            const report_test::Out owner =
                report_test::run(QStringLiteral("qpdf"),
                                 {QStringLiteral("--password=Vietos-slaptas-1"), QStringLiteral("--show-encryption"), file});
            EXPECT_TRUE(owner.out.contains(QStringLiteral("Supplied password is owner password"))) << owner.out.toStdString();
        }
        // Ended by hand, ahead of the end of the scope, so that the check below sees the
        // environment after the frame has gone but before `keep` restores it.
        frame.reset();
        // The store the program handed over is taken back with it.
        EXPECT_EQ(rpt::previewEnvironment().store, nullptr);
    }
}

TEST(RemoteClose, TextsAndTimings) {
    // Tables without demo rows are enough, because the service is given the company name directly.
    DemoFolder folder(st::Backend::SQLite, false);
    st::Context ctx(folder.store());
    prog::RemoteCloseService s;
    // Sent before start() to show that a request left from earlier does not greet a program that
    // has just been opened.
    ASSERT_TRUE(prog::sendRemote(ctx, QStringLiteral("Įmonė"), prog::RemoteKind::Warning, QStringLiteral("old")));
    ASSERT_TRUE(s.start(ctx, QStringLiteral("Įmonė")));
    EXPECT_FALSE(s.poll(ctx));  // sent before this copy started
    ASSERT_TRUE(prog::sendRemote(ctx, QStringLiteral("Įmonė"), prog::RemoteKind::Warning, QStringLiteral("Admin")));
    auto r = s.poll(ctx);
    ASSERT_TRUE(r);
    // Hundredths of a second: 4500 are 45 seconds for a warning, and the 1000 below are 10 seconds
    // for a close-down.
    EXPECT_EQ(r->hundredths, 4500);
    EXPECT_EQ(r->shownText(), QStringLiteral("Message sent from Admin\nFor maintenance reasons this program needs to be closed "
                                             "down. Please immediately save what you are doing and exit the program."));
    // A request is delivered once; the same poll repeated finds nothing.
    EXPECT_FALSE(s.poll(ctx));
    ASSERT_TRUE(prog::sendRemote(ctx, QStringLiteral("Įmonė"), prog::RemoteKind::CloseDown, QStringLiteral("Admin"),
                                 QStringLiteral("Uždarome")));
    r = s.poll(ctx);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->kind, prog::RemoteKind::CloseDown);
    EXPECT_EQ(r->hundredths, 1000);
    // `text` holds the sender's own words alone. The line naming the sender is added by
    // shownText(), as the warning above shows. A request sent without words gets a default text
    // for its kind.
    EXPECT_EQ(r->text, QStringLiteral("Uždarome"));
    EXPECT_EQ(prog::defaultCloseText(), QStringLiteral("This application is being closed down by an administrator."));
    s.stop(ctx);
}

// Tests defined below this function run as well: gtest registers them during static
// initialisation, before main starts.
int main(int argc, char** argv) {
    // Has to come before QApplication, whose constructor loads the platform plugin. It replaces a
    // value already set in the environment, so the tests run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// The DOS-data service actions are there for administrators (and for
// everyone while no users are defined), not behind a service code.
TEST(MenuRights, DosServiceActionsForAdministratorsOnly) {
    // An empty name stands for an installation with no users, where the actions are shown although
    // ADM is 0. With a name given, ADM decides.
    struct Case {
        const char* user;
        int adm;
        bool shown;
    };
    const Case cases[] = {{"", 0, true}, {"Jonas", 1, true}, {"Petras", 0, false}};
    for (const Case& c : cases) {
        // Built anew for each case, because applyRights() changes the menu in place and the hidden
        // marks of one user would carry over to the next.
        std::vector<prog::MenuEntry> menu = hr::mainMenu();
        db::VTEK_Rec user;
        user.VA = QString::fromLatin1(c.user);
        user.ADM = uint8_t(c.adm);
        hr::applyRights(menu, user);
        for (const char* proc : {"D_SUT", "D_SUT2"}) {
            // Without `found` an entry removed from the menu would pass unnoticed, as the check
            // inside the walk would simply not run.
            bool found = false;
            prog::forEachEntry(menu, [&](prog::MenuEntry& e, const QString&) {
                if (e.procedure == QLatin1String(proc)) {
                    found = true;
                    EXPECT_EQ(!e.hidden, c.shown) << c.user << " " << proc;
                }
            });
            EXPECT_TRUE(found) << proc;
        }
    }
}

namespace {

// The caption as read on the screen, without mnemonic marks: "&Asmens kortelės" becomes "Asmens
// kortelės". The README and the lists of exceptions use this form, while choose() needs the marks.
QString shown(QString caption) { return caption.remove(QLatin1Char('&')); }

// One row of an employee's table, added beside the demo company's.
template <typename D>
bool addRowOf(st::Context& c, int tn, const std::function<void(typename D::Rec&)>& fill) {
    // Works for a table whose record has a TN field. The record is cleared first, so what `fill`
    // leaves alone keeps its empty value, and `fill` runs after TN is set. The table is closed
    // whether or not the row could be added; false means it could not be opened or the row was
    // refused.
    auto& t = c.table<D>();
    if (!t.open()) return false;
    t.clear();
    // The employee number is converted to the field's own integer type, which may differ from
    // table to table.
    t.rec.TN = decltype(t.rec.TN.value())(tn);
    fill(t.rec);
    const bool added = t.add();
    t.close();
    return added;
}

// The entries listed in the README as answering "Neaprašytas modulis": the
// lines "  - A / B / C" that follow the line announcing them.
QStringList readmeList() {
    QFile f(QStringLiteral(README_PATH));
    // An unreadable README gives a made-up entry, not an empty list, so the comparison reports it
    // as listed but working and the test fails with a visible cause.
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("(no README)")};
    QStringList out;
    bool in = false;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.contains(QStringLiteral("answer \"Neaprašytas modulis\""))) {
            in = true;
            continue;
        }
        if (!in) continue;
        // Lines between the announcement and the first item are passed over. Once an item has been
        // taken, the first line of another form ends the list, so the items must follow one
        // another without a gap.
        if (!line.startsWith(QStringLiteral("  - "))) {
            if (!out.isEmpty()) break;
            continue;
        }
        // Drops the four characters "  - " and leaves the path, such as "A / B / C".
        out << line.mid(4).trimmed();
    }
    return out;
}

}  // namespace

// Every entry a user can choose, of the main menu and of the employee
// list's own menus, chosen in turn: those that answer with warning 6 are
// the ones the README lists as not built, and no other.
TEST_F(Frame, TheReadmeListsEveryEntryThatIsNotBuilt) {
    ASSERT_EQ(start(), prog::Outcome::Run);
    // seam.shown keeps growing through the test, so each step compares the count before and after
    // itself; a higher count means that this step raised the warning.
    auto warnings6 = [&] {
        return std::count_if(seam.shown.begin(), seam.shown.end(),
                             [](const ui::MessageRequest& m) { return m.caption == QStringLiteral("Neaprašytas modulis"); });
    };
    auto closeWindows = [&] {
        frame->mdi()->closeAllSubWindows();
        // Closed windows are deleted later, and processEvents() alone does not carry out such
        // deletions. They are sent explicitly, so that windows do not pile up over the many
        // choices below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    QStringList notBuilt;
    // A fresh copy of the menu, used for its paths and procedure names. What the user can see is
    // asked of the frame's own actions.
    std::vector<prog::MenuEntry> menu = hr::mainMenu();
    std::vector<std::pair<QString, QString>> leaves;  // path to choose, path shown
    prog::forEachEntry(menu, [&](prog::MenuEntry& e, const QString& path) {
        if (e.submenu() || e.separator() || e.procedure.isEmpty()) return;
        if (e.procedure == QLatin1String("EXIT")) return;  // it ends the program, and works
        // Only what the user sees and can choose, its submenus included.
        for (QString at = path;; at = at.section(QLatin1Char('/'), 0, -2)) {
            // Climbs from the entry to its top menu, for "A/B/C" over "A/B" to "A". One hidden or
            // grey step on the way is enough to leave the entry out, as the user could not reach
            // it.
            QAction* a = frame->action(at);
            if (!a || !a->isVisible() || !a->isEnabled()) return;
            if (!at.contains(QLatin1Char('/'))) break;
        }
        leaves.emplace_back(path, shown(path).replace(QLatin1Char('/'), QStringLiteral(" / ")));
    });
    // Guards against an empty walk: with no entries collected the loop below would find nothing
    // wrong.
    ASSERT_GT(leaves.size(), 50u);
    for (const auto& [path, text] : leaves) {
        const auto before = warnings6();
        {
            // Must exist before the choice, because a modal window would otherwise hold choose()
            // for good. The braces end it before the result is looked at.
            ModalCloser closer;
            frame->choose(path);
        }
        if (warnings6() > before) notBuilt << text;
        closeWindows();
    }
    // The employee list's menus, on its first employee.
    frame->choose(QStringLiteral("&Asmens kortelės"));
    ASSERT_EQ(frame->mdi()->subWindowList().size(), 1);
    // The register's own widget, kept in `list` so that the clean-up after each step can close the
    // other windows and spare this one.
    auto* list = frame->mdi()->subWindowList().at(0)->widget();
    auto* bar = list->findChild<QMenuBar*>();
    ASSERT_TRUE(bar);
    // A std::function and not a plain lambda, since it calls itself for submenus. The path grows
    // by one caption for each level.
    std::function<void(QMenu*, const QString&)> walk = [&](QMenu* m, const QString& path) {
        for (QAction* a : m->actions()) {
            if (a->isSeparator() || !a->isVisible()) continue;
            const QString p = path + QStringLiteral(" / ") + shown(a->text());
            if (a->menu()) {
                walk(a->menu(), p);
                continue;
            }
            const auto before = warnings6();
            {
                ModalCloser closer;
                a->trigger();
            }
            if (warnings6() > before) notBuilt << p;
            // Only the list stays open.
            for (QMdiSubWindow* s : frame->mdi()->subWindowList())
                if (s->widget() != list) s->close();
            QCoreApplication::processEvents();
        }
    };
    for (QAction* a : bar->actions())
        if (a->menu()) walk(a->menu(), QStringLiteral("Asmens kortelės / ") + shown(a->text()));

    // The buttons of the list and of the card opened from it: each pressed,
    // and a button that offers a pop-up menu pressed again for every entry
    // of it; the windows they open are closed again, the card kept.
    auto press = [&](QPushButton* b, const QString& path, QWidget* keep) {
        // An empty `entry` opens the pop-up without choosing and returns what it offered. A button
        // without a pop-up returns nothing, so the loop below does not run for it.
        auto once = [&](const QStringList& entry) {
            ModalCloser closer(false, keep);
            PopupChooser chooser(entry);
            const auto before = warnings6();
            b->click();
            if (warnings6() > before) notBuilt << (entry.isEmpty() ? path : path + QStringLiteral(" / ") + entry.join(" / "));
            for (QMdiSubWindow* s : frame->mdi()->subWindowList())
                if (s->widget() != list) s->close();
            QCoreApplication::processEvents();
            return chooser.unchosen ? chooser.offered : QList<QStringList>{};
        };
        for (const QStringList& entry : once({}))
            if (b->isVisible() && b->isEnabled()) once(entry);
    };
    // The buttons a user can press inside `w`, the editing ones last (a
    // delete may take the row the others need).
    auto pressable = [](QWidget* w, const QStringList& skip) {
        QList<QPushButton*> out;
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->isVisible() && b->isEnabled() && !skip.contains(b->text())) out << b;
        // The order of pressing: 0 for buttons that print or open, 1 for inserting and editing, 2
        // for deleting.
        auto rank = [](QPushButton* b) {
            const QString t = shown(b->text());
            return t == QStringLiteral("Šalinti")                                       ? 2
                   : t == QStringLiteral("Įterpti") || t == QStringLiteral("Redaguoti") ? 1
                                                                                        : 0;
        };
        // Stable, so that buttons of the same rank keep the order in which the window holds them
        // and a failure can be repeated.
        std::stable_sort(out.begin(), out.end(), [&](QPushButton* a, QPushButton* b) { return rank(a) < rank(b); });
        return out;
    };
    auto* browse = qobject_cast<fm::BrowseWindow*>(list);
    ASSERT_TRUE(browse);
    ASSERT_FALSE(browse->view().empty());
    // The first employee has a row in each of the card's lists that print
    // from the highlighted row, and list 179 a request template.
    {
        // Loads the highlighted row into the table's record; the number read below belongs to that
        // employee only after this.
        browse->view().sync();
        const int tn = fm::recordOf<db::ZM01D_Rec>(browse->table()).TN;
        st::Context c(folder->store());
        const int32_t today = app::state().SIANDIEN;
        // Fourteen days counting both ends: today and the thirteen after it. The rows use today's
        // date so that they do not age with the calendar.
        ASSERT_TRUE(addRowOf<db::ATOST>(c, tn, [today](db::ATOST_Rec& r) {
            r.APR = today;
            r.APB = today + 13;
            r.AN = QStringLiteral("A-1");
            r.ID = 9001;
        }));
        ASSERT_TRUE(addRowOf<db::PASKNUOB>(c, tn, [today](db::PASKNUOB_Rec& r) {
            r.ID = today;
            r.PAV = QStringLiteral("Padėka");
        }));
        ASSERT_TRUE(addRowOf<db::INVENTORIUS>(c, tn, [today](db::INVENTORIUS_Rec& r) { r.INV_DATA = today; }));
        ASSERT_TRUE(addRowOf<db::ZMHIG>(c, tn, [today](db::ZMHIG_Rec& r) {
            r.NR = QStringLiteral("H-1");
            r.A_DATA = today;
        }));
        auto& p = c.table<db::PAVAD>();
        ASSERT_TRUE(p.open());
        p.clear();
        p.rec.ZNR = 179;
        p.rec.KOD = 901;
        p.rec.PAV = QStringLiteral("Prašymas dėl atostogų");
        p.rec.PAP1 = 9;
        ASSERT_TRUE(p.add());
        p.close();
        // The open list is read again, so the presses below work with the rows just added.
        browse->refresh();
    }
    // Closing the list would end the walk, and the editing button opens the card, which gets its
    // own pass through doChange() further down.
    const QStringList listSkip{QStringLiteral("&Uždaryti"), QStringLiteral("&Redaguoti")};
    for (QPushButton* b : pressable(browse, listSkip)) press(b, QStringLiteral("Asmens kortelės / ") + shown(b->text()), nullptr);
    // The print follows the tab.
    for (int tab = 1; tab < browse->tabBar()->count(); ++tab) {
        // The buttons are collected again after each change of tab, and just the print button is
        // pressed, as it is the one whose work depends on the tab. The path then carries the tab's
        // title between the list and the button.
        browse->setSort(tab);
        for (QPushButton* b : pressable(browse, listSkip))
            if (b->text() == QStringLiteral("Spausdinti [F10] *"))
                press(b,
                      QStringLiteral("Asmens kortelės / ") + shown(browse->tabBar()->tabText(tab)) + QStringLiteral(" / ") +
                          shown(b->text()),
                      nullptr);
    }
    browse->setSort(0);
    int cards = 0;
    // Set up before doChange(), which opens the card and waits for it. The whole walk over the
    // tabs therefore runs inside this callback.
    forms_test::onModal<fm::FormWindow>(
        [&](fm::FormWindow* card) {
            QTabWidget* tabs = card->tabs();
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i)) continue;
                tabs->setCurrentIndex(i);
                // Lets the new page be shown before its buttons are collected, because pressable()
                // goes by visibility.
                QCoreApplication::processEvents();
                const QString at = QStringLiteral("Asmens kortelė / ") + shown(tabs->tabText(i)) + QStringLiteral(" / ");
                // If a press has moved the card to another tab, the rest of this page's buttons
                // are passed over: they are out of the user's sight.
                for (QPushButton* b : pressable(tabs->widget(i), {}))
                    if (tabs->currentIndex() == i) press(b, at + shown(b->text()), card);
            }
            // Ends the card, so that doChange() can return.
            card->cancel();
        },
        &cards);
    browse->doChange();
    // Without this count a card that did not open would leave its buttons untried and the test
    // could still pass.
    EXPECT_EQ(cards, 1);
    closeWindows();

    // With SUITE_NOT_BUILT set, the paths found are printed one to a line, in the form the
    // README's items use.
    if (!qEnvironmentVariableIsEmpty("SUITE_NOT_BUILT")) std::printf("%s\n", qPrintable(notBuilt.join(QLatin1Char('\n'))));
    const QStringList listed = readmeList();
    // Compared in both directions: an entry that warns but is not listed, and one listed that no
    // longer warns. Finishing an entry therefore means taking its line out of the README.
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

// Every report of the menu "Ataskaitos" as a clerk runs it on the demo,
// on the defaults of its windows: each previews rows of the demo, but those
// whose rules give none on such data, named here with the reason.
TEST_F(Frame, EveryReportOfTheMenuHasRowsOnTheDemo) {
    ASSERT_EQ(start(), prog::Outcome::Run);
    const QString emptyPeriod = QStringLiteral("its window opens with no period: the clerk types one");
    const QString eform = QStringLiteral("an e-form: its window writes the notice's file, it prints nothing");
    // The keys are paths as shown, with " / " between levels, no "&" and the final " *" kept. A
    // caption changed in the menu must be changed here as well.
    const std::map<QString, QString> without = {
        {QStringLiteral("Ataskaitos / Atostogaujančių sąrašas *"), emptyPeriod},
        {QStringLiteral("Ataskaitos / Atostogaujančių sąrašas (detalus)"), emptyPeriod},
        {QStringLiteral("Ataskaitos / Atostogų žiniaraštis *"), emptyPeriod},
        {QStringLiteral("Ataskaitos / Komandiruotės *"), emptyPeriod},
        {QStringLiteral("Ataskaitos / Darbo sutarties pasikeitimų žiniaraštis *"), emptyPeriod},
        {QStringLiteral("Ataskaitos / Sergamumo skaičiavimas *"), QStringLiteral("its window asks for the period first")},
        {QStringLiteral("Ataskaitos / Atostogų grafikai"),
         QStringLiteral("the window offers the current month; the demo's schedules plan July and August")},
        {QStringLiteral("Ataskaitos / Sergantys darbuotojai *"),
         QStringLiteral("the window offers the current month; the demo's certificates are of the last one")},
        {QStringLiteral("Ataskaitos / Terminuotų darbo sutarčių žiniaraštis *"),
         QStringLiteral("the window offers the current month; the demo signed no fixed-term contract in it")},
        {QStringLiteral("Ataskaitos / Atostogų panaudojimas / Atostogų įsakymų tikrinimas"),
         QStringLiteral("a check that opens its own list, not a printed report")},
        {QStringLiteral("Ataskaitos / Sodros formos / Pranešimas Sodrai (Forma 1_SD)"), eform},
        {QStringLiteral("Ataskaitos / Sodros formos / Pranešimas Sodrai (Forma 2_SD)"), eform},
        {QStringLiteral("Ataskaitos / Sodros formos / Pranešimas Sodrai (Forma 12a_SD)"), eform},
        {QStringLiteral("Ataskaitos / Sodros formos / Pranešimas dėl pašalpos skyrimo (NP-SD)"), eform},
        {QStringLiteral("Ataskaitos / Sodros formos / Pranešimas Sodrai (Forma 14-SD)"), eform},
    };
    int reports = 0;
    // The prefix is the menu's own title with its "&" and "/", unlike the keys of `without`, which
    // use the shown form.
    const QStringList wrong =
        reportsWithoutRows(*frame, hr::mainMenu(), QStringLiteral("A&taskaitos/"), without, rec.langeliai, &reports);
    // Forty is the number of entries without a submenu that kMenu holds under "A&taskaitos";
    // fifteen of them are named in `without`. The count is checked first, so an empty result
    // cannot come from reports that were not run.
    ASSERT_EQ(reports, 40);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Frame, AWaitingMessageOpensOneMessageWindowInTheFrame) {
    addUser(QStringLiteral("Jonas"), QStringLiteral("x"), QByteArray());
    addUser(QStringLiteral("Ona"), QStringLiteral("y"), QByteArray());
    {
        st::Context prep(folder->store());
        auto& z = prep.table<db::ZIM14>();
        ASSERT_TRUE(z.open());
        z.set(-1);
        ASSERT_TRUE(z.next());
        // Index 26 is the twenty-seventh character counted from 1. The row is loaded by next() and
        // written back by put(), so its other settings stay as the demo made them.
        z.rec.STR_POZ.data()[26] = '1';  // messages between users
        ASSERT_TRUE(z.put());
        z.close();
        auto& s = prep.table<db::SENPRA>();
        // If the table cannot be opened it is created and then opened; the assertion fails only
        // when that does not work either.
        ASSERT_TRUE(s.open() || (s.create() && s.open()));
        s.clear();
        // The message is from Ona to Jonas, who logs in below and must be the one to see it.
        s.rec.G_ID = QStringLiteral("Jonas");
        s.rec.S_ID = QStringLiteral("Ona");
        s.rec.PRANESIMAS = QStringLiteral("Užeik");
        ASSERT_TRUE(s.add());
        s.close();
    }
    login.attempts = {{QStringLiteral("Jonas"), QStringLiteral("x")}};
    ASSERT_EQ(start(), prog::Outcome::Run);
    frame->tick();
    // The second tick is there to show that a message still waiting does not open a second window.
    frame->tick();
    const auto windows = frame->mdi()->subWindowList();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows.front()->widget()->objectName(), QStringLiteral("RECE_PRA"));
    EXPECT_TRUE(windows.front()
                    ->widget()
                    ->findChild<QPlainTextEdit*>(QStringLiteral("history"))
                    ->toPlainText()
                    .contains(QStringLiteral("Užeik")));
    windows.front()->close();
    // Closing finishes through the event loop, so both checks wait for their value instead of
    // reading it once. The count of open message windows must fall back to 0, or it would not
    // match what is on the screen.
    QTRY_COMPARE(frame->mdi()->subWindowList().size(), 0);
    QTRY_COMPARE(app::mem().GLO_ZINUTES, 0);
}

// The monthly timesheets from the menu: the window opens on this month, its
// "Įterpti" runs the filling window, and the company's run gives every
// working employee a sheet drawn in the list.
TEST_F(Frame, AMonthsSheetsAreFilledFromTheMenu) {
    const QDate today = QDate::currentDate();
    {
        st::Context prep(folder->store());
        // The demo's month is cleared first: the sheets are filled from none.
        auto& t = prep.table<db::DTABEL>();
        ASSERT_TRUE(t.open());
        // The month's rows are gathered first and deleted afterwards, so that deleting does not
        // disturb the walk along the key.
        std::vector<db::DTABEL_Rec> month;
        t.set(db::DTABEL::PVT_KEY);
        while (t.next())
            if (t.rec.METAI == today.year() && t.rec.MENUO == today.month()) month.push_back(t.rec);
        for (const db::DTABEL_Rec& r : month) {
            t.rec = r;
            ASSERT_TRUE(t.get(db::DTABEL::TN_UNI_KEY) && t.del());
        }
        t.close();
        auto& g = prep.table<db::DTGRAF>();
        ASSERT_TRUE(g.open());
        g.clear();
        g.rec.NR = 1;
        // Schedule 1 may or may not be there, and both are fine. A miss can leave an error in the
        // context, which is why it is cleared before the new row is built.
        if (g.get(db::DTGRAF::NE_KEY)) {
            ASSERT_TRUE(g.del());
        }
        prep.error().clear();
        g.clear();
        g.rec.NR = 1;
        g.rec.POZ = 0;
        g.rec.METAI = int16_t(today.year());
        g.rec.MENUO = uint8_t(today.month());
        g.rec.ETAT_NR = 1;
        g.rec.DST = 5;
        g.rec.KOM = QStringLiteral("Įmonės grafikas");
        for (int d = 1; d <= today.daysInMonth(); ++d) {
            // dayOfWeek() counts Monday as 1, so up to 5 means Monday to Friday. Holidays are not
            // looked at here.
            const bool weekday = QDate(today.year(), today.month(), d).dayOfWeek() <= 5;
            // Days count from 1 and the slots from 0: the first of the month goes to slot 0.
            // Weekdays get code 3 and a value of 8, weekends code 36 and an empty value.
            g.rec.ROD[size_t(d - 1)] = int16_t(weekday ? 3 : 36);
            g.rec.VAL[size_t(d - 1)] = weekday ? st::Decimal(8) : st::Decimal();
        }
        ASSERT_TRUE(g.add());
        g.close();
    }
    ASSERT_EQ(start(), prog::Outcome::Run);
    frame->choose(QStringLiteral("&Darbo laiko apskaita/Darbo laiko apskaitos žiniaraščiai"));
    const auto windows = frame->mdi()->subWindowList();
    ASSERT_EQ(windows.size(), 1);
    QWidget* w = windows.front()->widget();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Darbo laiko apskaita"));
    auto* list = w->findChild<QTableWidget*>(QStringLiteral("sheets"));
    ASSERT_TRUE(list);
    // Counts the rows from the top whose first cell has text and stops at the first without, so
    // the sheets are expected to stand without gaps.
    auto filled = [list] {
        int n = 0;
        while (n < list->rowCount() && list->item(n, 0) && !list->item(n, 0)->text().isEmpty()) ++n;
        return n;
    };
    // The month was cleared above, so the rows counted later can come only from the filling run.
    ASSERT_EQ(filled(), 0);

    int seen = 0;
    forms_test::onModal<fm::FormWindow>(
        [](fm::FormWindow* f) {
            auto* schedule = f->findChild<QLineEdit*>(QStringLiteral("DGRNN"));
            ASSERT_TRUE(schedule);
            // The number of the schedule stored above. setText() does not act like a user leaving
            // the field, so the field is handed to the form with accept() before ok().
            schedule->setText(QStringLiteral("1"));
            f->accept(schedule);
            f->ok();
        },
        &seen);
    w->findChild<QPushButton*>(QStringLiteral("insert"))->click();
    EXPECT_EQ(seen, 1);

    // A context of its own reads what was really stored, independent of what the window shows.
    st::Context check(folder->store());
    auto& t = check.table<db::DTABEL>();
    ASSERT_TRUE(t.open());
    int stored = 0;
    t.set(db::DTABEL::PVT_KEY);
    while (t.next()) stored += t.rec.METAI == today.year() && t.rec.MENUO == today.month();
    t.close();
    // Were nothing stored, the comparison below would hold as 0 against 0, so this is checked
    // first. With 12 sheets and 10 visible rows, 10 are expected.
    EXPECT_GT(stored, 0);
    // The list holds the rows that fit and pages through the rest.
    EXPECT_EQ(filled(), std::min(stored, list->rowCount()));
    // A working day of the schedule shows its letter on the first sheet
    // unless an absence took the day.
    int worked = 0;
    // Day 1 stands in column 6, so day 31 is in column 36. One "D" in the month is enough, as
    // absences may take days of the first employee.
    for (int d = 1; d <= today.daysInMonth(); ++d) worked += list->item(0, 5 + d)->text() == QStringLiteral("D");
    EXPECT_GT(worked, 0);
    windows.front()->close();
    QTRY_COMPARE(frame->mdi()->subWindowList().size(), 0);
}
