// The waybill printouts on both backends: the journal of a month's issued
// waybills and its period window, the simple printout of a driver's month
// with its approver window, read back from their pages and PDFs.
#include "../refs/refs_fixture.h"
#include "../report/tools.h"
#include "fleet/core/helpers.h"
#include "fleet/core/process.h"
#include "fleet/waybills/kel_lapas_r.h"
#include "fleet/waybills/kel_lapas_r2.h"
#include "fleet/waybills/kl_zurnal_r.h"
#include "fleet/waybills/procedures.h"
#include "fleet/waybills/waybill_prints.h"
#include "forms/form.h"
#include "forms/modal.h"
#include "report/output.h"
#include "report/preview.h"
#include "report/progress_window.h"
#include "support/recording_host.h"
#include "support/window_lookup.h"
#include "tables/fleet.h"
#include "ui/warnings.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace fleet;
using fm::FormWindow;
using forms_test::onModal;

namespace {

// Joins the texts of the pages in page order. A waybill number keeps its two blanks here, as in XY
// 0000007.
QString allText(const rpt::Document& d) {
    QStringList t;
    for (int i = 0; i < int(d.pages.size()); ++i) t << d.texts(i);
    return t.join(QLatin1Char('\n'));
}

// Writes the pages to a PDF named by the document's title and reads its text back. Two documents
// of one title use the same file in turn, so the text has to be taken before the next is written.
// Search words for this text have one blank where the page texts have two. A failed write is an
// EXPECT, because ASSERT cannot be used in a function that returns a value.
QString pdfOf(const rpt::Document& d, const QTemporaryDir& dir) {
    const QString file = dir.filePath(d.title + QStringLiteral(".pdf"));
    QString error;
    EXPECT_TRUE(rpt::writePdf(d, file, {}, &error)) << error.toStdString();
    return report_test::pdfText(file);
}

// Sets up the tables the printouts read, with two vehicles and two drivers, and keeps them in use
// for the length of a test. The helpers vehicle, employee, issued, line and departure add one row
// each, while driverMonth builds a record that is not stored.
class WaybillPrints : public refs_test::RefsTest {
protected:
    void SetUp() override {
        RefsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        app::state().PROGID = 12;
        // The fleet state is shared between tests, so a period left by an earlier one is wiped
        // here.
        fleetState() = FleetState();
        // The casts bring the tables to one pointer type for the list. The start values are those
        // of a default job, the same table that departure writes to and that the jobs in these
        // tests read, since they leave the job's table name alone.
        for (st::Table* t :
             {static_cast<st::Table*>(&ctx->table<db::F44A>()), static_cast<st::Table*>(&ctx->table<db::F44B>()),
              static_cast<st::Table*>(&ctx->table<db::AUT>()), static_cast<st::Table*>(&ctx->table<db::KLAPAI>()),
              static_cast<st::Table*>(&ctx->table<db::AUT_NORM>()), static_cast<st::Table*>(&ctx->table<db::MAT_AUT>()),
              static_cast<st::Table*>(&startValues(*ctx, WaybillPrintJob{}))}) {
            ASSERT_TRUE(t->create());
            // Held until TearDown, so the helpers can add rows without opening these tables
            // themselves; employee takes its own use, as ZM01D is not in the list.
            uses.push_back(std::make_unique<ui::TableUse>(*t, 1));
        }
        vehicle(101, "MAN", "ABC123");
        vehicle(102, "VW", "XYZ789");
        employee(7, "Jonaitis Jonas");
        employee(8, "Petraitis Petras");
        QFile::remove(ctx->store().path(QStringLiteral(".\\vodum.ini")));
    }
    void TearDown() override {
        // A case skipped for want of a server made no context.
        if (ctx) QFile::remove(ctx->store().path(QStringLiteral(".\\vodum.ini")));
        // The uses refer to tables of the context, so they have to go before the base class is
        // torn down.
        uses.clear();
        RefsTest::TearDown();
    }
    // The diesel mark decides the heading of the liquid fuel column: Dizelinas with 1, Benzinas
    // with the default 0.
    void vehicle(int32_t inv, const char* make, const char* plate, int diesel = 0) {
        auto& a = ctx->table<db::AUT>();
        a.clear();
        a.rec.INV = inv;
        a.rec.DIZEL = uint8_t(diesel);
        a.rec.MAR = QString::fromUtf8(make);
        a.rec.VALN = QString::fromUtf8(plate);
        ASSERT_TRUE(a.add());
    }
    void employee(int16_t tn, const char* name) {
        auto& z = ctx->table<db::ZM01D>();
        ui::TableUse use(z, 0);
        z.clear();
        z.rec.TN = tn;
        z.rec.PVT = QString::fromUtf8(name);
        ASSERT_TRUE(z.add());
    }
    void issued(int year, int month, int16_t tn, int32_t inv, const char* series, int32_t nr) {
        auto& k = ctx->table<db::KLAPAI>();
        k.clear();
        k.rec.MT = int16_t(year);
        k.rec.M = uint8_t(month);
        k.rec.TN = tn;
        k.rec.INV = inv;
        k.rec.SER = QString::fromLatin1(series);
        k.rec.NR = nr;
        ASSERT_TRUE(k.add());
    }
    // Fills the key fields and the liquid kind S first and calls set last, so a test can override
    // them, even the kind with a blank. The line is filed under department 0, as nothing here sets
    // another.
    template <typename F>
    void line(int16_t tn, int32_t nr, int32_t inv, int day, F set, int year = 2026, int month = 3) {
        auto& b = ctx->table<db::F44B>();
        b.clear();
        b.rec.MT = int16_t(year);
        b.rec.M = uint8_t(month);
        b.rec.TN = tn;
        b.rec.NR = nr;
        b.rec.INV = inv;
        b.rec.D = uint8_t(day);
        b.rec.KURO_TIPAS = QStringLiteral("S");
        set(b.rec);
        ASSERT_TRUE(b.add());
    }
    db::F44A_Rec driverMonth(int16_t tn, const char* name, int year = 2026, int month = 3) {
        db::F44A_Rec m{};
        m.MT = int16_t(year);
        m.M = uint8_t(month);
        m.TN = tn;
        m.PVT = QString::fromUtf8(name);
        return m;
    }
    // The key has to match what the print looks for: the vehicle right-aligned in eight places,
    // then the waybill's number text, so vehicle 101 has five blanks before it. Both amounts must
    // be valid decimals, since the result of parse is dereferenced at once.
    void departure(const QString& key, int32_t odometer, const char* liquid, const char* gas = "0") {
        auto& k = startValues(*ctx, WaybillPrintJob{});
        k.clear();
        k.rec.RAKTAS = key;
        k.rec.SPIDOM = odometer;
        k.rec.KURAS_S = *st::Decimal::parse(QString::fromLatin1(liquid));
        k.rec.KURAS_D = *st::Decimal::parse(QString::fromLatin1(gas));
        ASSERT_TRUE(k.add());
    }
    rpt::ReportSession session() {
        rpt::ReportSession s;
        s.company[0] = QStringLiteral("UAB \"Vežėjas\"");
        s.printed = QDateTime(QDate(2026, 4, 2), QTime(9, 15));
        return s;
    }
    std::vector<std::unique_ptr<ui::TableUse>> uses;
};

// The month before is counted by the calendar and not in days: from 31 March it is February, and
// from January it is December of the year before. The wrap moves the year with the month, 0
// becoming 12 of the last year and 13 becoming 1 of the next.
TEST(WaybillJournalPeriod, TheMonthBeforeTodayIsProposedAndTheMonthSpinWrapsIntoTheYear) {
    const struct {
        QDate today;
        int year, month;
    } proposals[] = {{QDate(2025, 1, 15), 2024, 12}, {QDate(2025, 3, 31), 2025, 2}, {QDate(2024, 12, 1), 2024, 11}};
    for (const auto& c : proposals) {
        fleetState().MET_NUO = 1999;
        proposeJournalPeriod(c.today);
        EXPECT_EQ(fleetState().MET_NUO, c.year) << c.today.toString().toStdString();
        EXPECT_EQ(fleetState().MEN_NUO, c.month) << c.today.toString().toStdString();
    }
    const struct {
        int year, month, wantYear, wantMonth;
    } spins[] = {{2025, 0, 2024, 12}, {2024, 13, 2025, 1}, {2024, 6, 2024, 6}};
    for (const auto& c : spins) {
        int y = c.year, m = c.month;
        wrapMonth(y, m);
        EXPECT_EQ(std::pair(y, m), std::pair(c.wantYear, c.wantMonth)) << c.year << "." << c.month;
    }
}

// Five waybills are issued, four of them in March, and three rows are expected: the two with the
// text XY  0000007 fall together and the April one is left out.
TEST_P(WaybillPrints, JournalHasOneRowPerNumberTextInTextOrderWithTheFirstLinesRoute) {
    // The same text for two drivers: the first in the order vehicle,
    // series, number is the one kept (driver 8, vehicle 101).
    issued(2026, 3, 7, 102, "XY", 7);
    issued(2026, 3, 8, 101, "XY", 7);
    issued(2026, 3, 7, 102, "", 42);    // a blank series prints the number alone
    issued(2026, 3, 99, 555, "AB", 3);  // no such driver or vehicle, no line
    issued(2026, 4, 7, 101, "XY", 8);   // another month
    // Day 9 is entered first and with the lower NR, so the route of day 2 shows that the earliest
    // day decides and not the order of entry.
    line(8, 1, 101, 9, [](db::F44B_Rec& b) {
        b.SSAK2 = QStringLiteral("XY");
        b.DN = 7;
        b.MARSRUT = QStringLiteral("Devintos dienos");
    });
    line(8, 2, 101, 2, [](db::F44B_Rec& b) {
        b.SSAK2 = QStringLiteral("XY");
        b.DN = 7;
        b.MARSRUT = QStringLiteral("Vilnius - Kaunas");
    });
    // This line is a day earlier still, but it belongs to driver 7 and vehicle 102, whose waybill
    // is not the one kept, so its route must not appear.
    line(7, 3, 102, 1, [](db::F44B_Rec& b) {
        b.SSAK2 = QStringLiteral("XY");
        b.DN = 7;
        b.MARSRUT = QStringLiteral("Kito vairuotojo");
    });
    const std::vector<JournalRow> rows = journalRows(*ctx, 2026, 3);
    ASSERT_EQ(rows.size(), 3u);
    // The order is that of the finished text, so the blank series comes first, because its number
    // is padded with blanks on the left to eight places. A missing driver, vehicle or line leaves
    // blank cells; the row itself stays.
    const struct {
        const char *nr, *driver, *make, *plate, *route;
    } want[] = {{"      42", "Jonaitis Jonas", "VW", "XYZ789", ""},
                {"AB  0000003", "", "", "", ""},
                {"XY  0000007", "Petraitis Petras", "MAN", "ABC123", "Vilnius - Kaunas"}};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].LAPNR, QString::fromUtf8(want[i].nr)) << i;
        EXPECT_EQ(rows[i].VAIR, QString::fromUtf8(want[i].driver)) << i;
        EXPECT_EQ(rows[i].MARKE, QString::fromUtf8(want[i].make)) << i;
        EXPECT_EQ(rows[i].VALST_NR, QString::fromUtf8(want[i].plate)) << i;
        EXPECT_EQ(rows[i].MARSRUT, QString::fromUtf8(want[i].route)) << i;
        EXPECT_EQ(rows[i].DATA, st::dayNumber(2026, 3, 1)) << i;
    }
    // Printed, the issue date is the first of the month whatever the period.
    RecordingHost h;
    // Response 1 comes with a preview, response 2 with none, as for the empty month at the end.
    EXPECT_EQ(journalReport(*ctx, h, session(), 2026, 3).response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    EXPECT_EQ(h.previews[0].title, QStringLiteral("VOD_keliones_lapu_zurnalas"));
    QTemporaryDir dir;
    const QString pdf = pdfOf(h.previews[0], dir);
    const QString text = allText(h.previews[0]);
    for (const char* w : {"XY  0000007", "AB  0000003"}) EXPECT_TRUE(text.contains(QString::fromUtf8(w))) << w;
    for (const char* w : {"Kelionės lapų žurnalas", "2026.03", "Puslapio Nr.", "UAB \"Vežėjas\"", "0000007", "0000003", "42",
                          "03.01", "Petraitis Petras", "Vilnius - Kaunas", "Parašas"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(w))) << w << "\n" << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QStringLiteral("0000008")));
    EXPECT_FALSE(pdf.contains(QStringLiteral("Kito vairuotojo")));
    // A month without issued waybills prints nothing.
    RecordingHost none;
    EXPECT_EQ(journalReport(*ctx, none, session(), 2026, 5).response, 2);
    EXPECT_TRUE(none.previews.empty());
}

TEST_P(WaybillPrints, JournalWindowShowsTheProposedMonthAndItsSpinWraps) {
    fleetState().MET_NUO = 2025;
    fleetState().MEN_NUO = 1;
    int seen = 0;
    // The handler has to be in place before kl_zurnal_f is called, since that call returns only
    // after its window is closed. The counter seen proves that the handler ran; without it a
    // window that never came up would leave the checks inside undone and unnoticed.
    onModal<FormWindow>(
        [](FormWindow* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Kelionės lapų žurnalas"));
            auto* year = w->findChild<QSpinBox*>(QStringLiteral("MET_NUO"));
            auto* month = w->findChild<QSpinBox*>(QStringLiteral("MEN_NUO"));
            ASSERT_TRUE(year && month);
            EXPECT_EQ(year->value(), 2025);
            EXPECT_EQ(month->text(), QStringLiteral("01"));
            // Zero is a value the spin accepts, so that stepping below January can move the year
            // back: 2025.01 becomes 2024.12.
            month->setValue(0);
            EXPECT_EQ(year->value(), 2024);
            EXPECT_EQ(month->value(), 12);
            EXPECT_EQ(month->text(), QStringLiteral("12"));
            EXPECT_TRUE(w->okButton()->isDefault());
            w->okButton()->click();
        },
        &seen);
    EXPECT_EQ(kl_zurnal_f(*ctx), fm::RS_COMPLETED);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(fleetState().MET_NUO, 2024);
    EXPECT_EQ(fleetState().MEN_NUO, 12);
}

// The journal collects its rows and makes its pages under one progress
// window, titled by the phase it is in.
TEST_P(WaybillPrints, JournalRunsUnderOneProgressWindowTitledByItsPhases) {
    // The procedure proposes the month before today by itself, so the waybill has to be issued in
    // that month and not in a fixed one.
    const QDate last = QDate::currentDate().addMonths(-1);
    issued(last.year(), last.month(), 7, 101, "XY", 7);
    // Installed on the application, the filter sees the events of windows the test has no pointer
    // to. It notes title changes of progress windows and returns false, so the events go on to
    // their receivers.
    struct Titles : QObject {
        std::vector<std::pair<QObject*, QString>> seen;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::WindowTitleChange)
                if (auto* w = qobject_cast<rpt::ProgressWindow*>(o)) seen.emplace_back(o, w->windowTitle());
            return false;
        }
    } titles;
    qApp->installEventFilter(&titles);
    int periods = 0, previews = 0;
    onModal<FormWindow>([](FormWindow* w) { w->okButton()->click(); }, &periods);
    onModal<rpt::PreviewWindow>([](rpt::PreviewWindow* w) { w->exitPreview(); }, &previews);
    kl_zurnal_r(*ctx, nullptr);
    qApp->removeEventFilter(&titles);
    EXPECT_EQ(std::pair(periods, previews), std::pair(1, 1));
    QStringList phases;
    // The last window seen is the measure for the others, so a second progress window fails the
    // check. A title set again with no other between is counted once.
    for (const auto& [window, title] : titles.seen) {
        EXPECT_EQ(window, titles.seen.back().first) << "a second progress window";
        if (phases.isEmpty() || phases.back() != title) phases << title;
    }
    // This title may come up or not; the check is on the order of the two others.
    phases.removeAll(QStringLiteral("Ruošiama spausdinimui"));
    EXPECT_EQ(phases, (QStringList{QStringLiteral("Išrenkami duomenys"), QStringLiteral("Formuojama ataskaita")}));
    // The core tells the phases before the pages are made.
    struct Marking : RecordingHost {
        QStringList* log = nullptr;
        // Notes the moment page making starts and then lets the recording host do the work, so
        // both phase titles must already stand in the list.
        bool progress(rpt::Batches& b) override {
            *log << QStringLiteral("pages");
            return RecordingHost::progress(b);
        }
    } h;
    QStringList order;
    h.log = &order;
    journalReport(*ctx, h, session(), last.year(), last.month(), [&order](const QString& t) { order << t; });
    EXPECT_EQ(order, (QStringList{QStringLiteral("Išrenkami duomenys"), QStringLiteral("Formuojama ataskaita"),
                                  QStringLiteral("pages")}));
}

// Driver 7 has lines on three vehicles, entered out of vehicle order, and one of the vehicles has
// no row. Driver 8's 1000 km would change a total if the driver were not checked.
TEST_P(WaybillPrints, SimplePrintoutGroupsTheLinesByVehicleWithOneTotalEachAndABlankMissingVehicle) {
    line(7, 1, 102, 3, [](db::F44B_Rec& b) {
        b.D1 = 0;
        b.AR = 100;
        b.MARSRUT = QStringLiteral("Pirmas VW");
    });
    line(7, 2, 101, 3, [](db::F44B_Rec& b) {
        b.D1 = 15;
        b.AR = 40;
        b.MARSRUT = QStringLiteral("MAN kelias");
    });
    line(7, 3, 102, 20, [](db::F44B_Rec& b) {
        b.D1 = 21;
        b.AR = 25;
        b.MARSRUT = QStringLiteral("Antras VW");
    });
    line(7, 4, 999, 22, [](db::F44B_Rec& b) {
        b.AR = 7;
        b.MARSRUT = QStringLiteral("Be automobilio");
    });
    line(8, 5, 101, 4, [](db::F44B_Rec& b) {
        b.AR = 1000;
        b.MARSRUT = QStringLiteral("Kito vairuotojo");
    });
    const std::vector<SimpleWaybillLine> lines = simpleWaybillLines(*ctx, driverMonth(7, "Jonaitis Jonas"));
    ASSERT_EQ(lines.size(), 4u);
    // Days are padded to two places, and the last day is added when D1 is set: D1 of 15 gives 3 -
    // 15, while D1 of 0 leaves the 3 alone.
    const struct {
        int32_t inv, nr;
        const char *days, *car;
    } want[] = {
        {101, 2, " 3 - 15", "MAN ABC123"}, {102, 1, " 3", "VW XYZ789"}, {102, 3, "20 - 21", "VW XYZ789"}, {999, 4, "22", ""}};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].INV, want[i].inv) << i;
        EXPECT_EQ(lines[i].NR, want[i].nr) << i;
        EXPECT_EQ(lines[i].MARSR_LAIK, QString::fromUtf8(want[i].days)) << i;
        EXPECT_EQ(lines[i].AUTOMOBILIS, QString::fromUtf8(want[i].car)) << i;
    }
    RecordingHost h;
    EXPECT_EQ(simpleWaybillReport(*ctx, h, session(), driverMonth(7, "Jonaitis Jonas"), Approver{}).response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    EXPECT_EQ(h.previews[0].title, QStringLiteral("VOD_keliones_lapas"));
    const QString text = allText(h.previews[0]);
    EXPECT_EQ(text.count(QStringLiteral("Iš viso:")), 3) << text.toStdString();
    // A page per vehicle, its head naming it; a missing vehicle's is blank.
    ASSERT_EQ(h.previews[0].pages.size(), 3u);
    EXPECT_TRUE(h.previews[0].texts(1).join(QLatin1Char(' ')).contains(QStringLiteral("VW XYZ789")));
    // The page before named the VW, so this catches a name left over from the last vehicle that
    // was found.
    EXPECT_FALSE(h.previews[0].texts(2).join(QLatin1Char(' ')).contains(QStringLiteral("XYZ789")));
    QTemporaryDir dir;
    const QString pdf = pdfOf(h.previews[0], dir);
    for (const char* w : {"Automobilio kelionės lapas", "2026 m. kovo mėn.", "Jonaitis Jonas", "MAN ABC123", "3 - 15", "125",
                          "Be automobilio", "(parašas)", "Tvirtinu:"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(w))) << w << "\n" << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QStringLiteral("Kito vairuotojo")));
    // The VW lines total 125 once, under their one group.
    EXPECT_LT(pdf.indexOf(QStringLiteral("Antras VW")), pdf.indexOf(QStringLiteral("125")));
    // A month without lines prints nothing.
    RecordingHost none;
    // Driver 8 has a line in March, so asking for April shows that the month is checked as well.
    EXPECT_EQ(simpleWaybillReport(*ctx, none, session(), driverMonth(8, "Petraitis Petras", 2026, 4), Approver{}).response, 2);
    EXPECT_TRUE(none.previews.empty());
}

TEST_P(WaybillPrints, ApproverIsReadFromVodumIniAsZeroWithoutItsKeysAndWrittenOnlyByContinue) {
    // Lists 37 and 38 give the position and the name for the codes PAR_KOD1 and PAV_KOD1, kept in
    // the ini file as pareigos1 and tvirtinu.
    ASSERT_TRUE(add(37, 2, QStringLiteral("Direktorius")));
    ASSERT_TRUE(add(38, 4, QStringLiteral("Petras Petraitis")));
    const QString ini = ctx->store().path(QStringLiteral(".\\vodum.ini"));
    // No file, no keys, or keys that are not numbers: both codes 0.
    EXPECT_EQ(readApprover(*ctx).PAR_KOD1, 0);
    rpt::writeIni(ini, QStringLiteral("lapai"), QStringLiteral("tvirtinu"), QStringLiteral("abc"));
    EXPECT_EQ(readApprover(*ctx).PAV_KOD1, 0);
    // The window shows blank names, and a printout with no approver leaves
    // the approver's lines blank.
    line(7, 1, 101, 3, [](db::F44B_Rec& b) { b.AR = 10; });
    RecordingHost blank;
    // Rows for codes 2 and 4 exist by now, but both codes read as 0, so no name may be printed.
    simpleWaybillReport(*ctx, blank, session(), driverMonth(7, "Jonaitis Jonas"), readApprover(*ctx));
    ASSERT_EQ(blank.previews.size(), 1u);
    EXPECT_FALSE(allText(blank.previews[0]).contains(QStringLiteral("Direktorius")));
    // "Tęsti" writes the chosen codes; the next window and printout show them.
    Approver a;
    onModal<FormWindow>([](FormWindow* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Kelionės lapai"));
        auto* par = qobject_cast<QLineEdit*>(window_test::named(w, QStringLiteral("PAR_KOD1")));
        auto* pav = qobject_cast<QLineEdit*>(window_test::named(w, QStringLiteral("PAV_KOD1")));
        ASSERT_TRUE(par && pav);
        // A code of 0 is shown as an empty field and not as a zero.
        EXPECT_EQ(par->text().trimmed(), QString());
        par->setText(QStringLiteral("2"));
        pav->setText(QStringLiteral("4"));
        EXPECT_TRUE(w->okButton()->isDefault());
        w->okButton()->click();
    });
    EXPECT_EQ(kel_lapas_f(*ctx, a), fm::RS_COMPLETED);
    EXPECT_EQ(a.PAR_KOD1, 2);
    EXPECT_EQ(a.PAV_KOD1, 4);
    EXPECT_EQ(rpt::readIni(ini, QStringLiteral("lapai"), QStringLiteral("tvirtinu")), QStringLiteral("4"));
    EXPECT_EQ(rpt::readIni(ini, QStringLiteral("lapai"), QStringLiteral("pareigos1")), QStringLiteral("2"));
    // "Atšaukti" writes nothing.
    onModal<FormWindow>([](FormWindow* w) {
        auto* par = qobject_cast<QLineEdit*>(window_test::named(w, QStringLiteral("PAR_KOD1")));
        ASSERT_TRUE(par);
        EXPECT_EQ(par->text().trimmed(), QStringLiteral("2"));
        // The field is emptied before the window is cancelled, so a write would show as a changed
        // pareigos1.
        par->setText(QString());
        w->cancelButton()->click();
    });
    Approver b;
    kel_lapas_f(*ctx, b);
    EXPECT_EQ(rpt::readIni(ini, QStringLiteral("lapai"), QStringLiteral("pareigos1")), QStringLiteral("2"));
    RecordingHost named;
    simpleWaybillReport(*ctx, named, session(), driverMonth(7, "Jonaitis Jonas"), readApprover(*ctx));
    ASSERT_EQ(named.previews.size(), 1u);
    const QString text = allText(named.previews[0]);
    EXPECT_TRUE(text.contains(QStringLiteral("Direktorius"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Petras Petraitis"))) << text.toStdString();
}

// The text must be a valid decimal, as the result of parse is dereferenced at once.
st::Decimal d(const char* t) { return *st::Decimal::parse(QString::fromLatin1(t)); }

TEST_P(WaybillPrints, EmptyTemplateIsOneFrontPageWithItsBlankLinesAndTheDepartureOfItsStartValues) {
    departure(QStringLiteral("     101XY  0000007"), 12345, "40.5");
    // LAP 1 asks for the empty template: SK is the number of blank lines, and the period and
    // driver come from the job's own fields instead of from stored lines.
    WaybillPrintJob job;
    job.LAP = 1;
    job.INV = 101;
    job.SER = QStringLiteral("XY");
    job.NR = 7;
    job.SK = 3;
    job.TN = 7;
    job.DT = st::dayNumber(2026, 3, 5);
    job.DT2 = st::dayNumber(2026, 3, 20);
    const WaybillPrint p = collectWaybillPrint(*ctx, job);
    EXPECT_FALSE(p.filled);
    EXPECT_EQ(p.DATOS, QStringLiteral("2026.03.05 - 2026.03.20"));
    EXPECT_EQ(p.VAIR_PV, QStringLiteral("Jonaitis Jonas"));
    EXPECT_EQ(std::pair(p.MECH_PV, p.DISP_PV), std::pair(QStringLiteral("Mechanikas"), QStringLiteral("Dispečeris")));
    ASSERT_EQ(p.sheets.size(), 1u);
    const WaybillSheet& s = p.sheets[0];
    EXPECT_EQ(s.NUM, QStringLiteral("XY  0000007"));
    EXPECT_EQ(s.lines.size(), 3u);
    EXPECT_EQ(s.SPIDOM, 12345);
    EXPECT_EQ(s.KURAS_S, d("40.5"));
    // Nothing has been driven yet, so the return side stays zero and does not repeat the 12345 and
    // 40.5 of the departure.
    EXPECT_TRUE(s.PKUR_S.isZero() && s.PKUR_D.isZero());
    EXPECT_EQ(s.SPID_PAB, 0);
    for (WaybillLayout layout : {WaybillLayout::Older, WaybillLayout::New}) {
        RecordingHost h;
        EXPECT_EQ(waybillReport(h, session(), p, layout).response, 1);
        ASSERT_EQ(h.previews.size(), 1u);
        // The older layout takes two pages for a sheet and the new one takes one; the two sheets
        // of the filled waybill therefore give 4 and 2.
        EXPECT_EQ(h.previews[0].pages.size(), layout == WaybillLayout::Older ? 2u : 1u);
        const QString text = allText(h.previews[0]);
        for (const char* w :
             {"Kelionės lapas Nr. XY  0000007", "2026.03.05 - 2026.03.20", "12345", "40.500", "Jonaitis Jonas", "Iš viso:"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(w))) << w << "\n" << text.toStdString();
    }
    // No lines, no page.
    job.SK = 0;
    RecordingHost none;
    EXPECT_EQ(waybillReport(none, session(), collectWaybillPrint(*ctx, job), WaybillLayout::Older).response, 2);
    EXPECT_TRUE(none.previews.empty());
}

TEST_P(WaybillPrints, FilledWaybillGivesAFrontPagePerSeriesAndNumberWithItsOwnFuelDepartureAndDayOrderedLines) {
    vehicle(103, "DAF", "DDD111", 1);
    // Norms of 10 for liquid and 20 for gas per 100 km, and 0.5 of starting fuel for each trip,
    // make the expected sums easy to check by hand.
    auto& n = ctx->table<db::AUT_NORM>();
    n.clear();
    n.rec.INV = 103;
    n.rec.GAL_PRAD = st::dayNumber(2000, 1, 1);
    n.rec.KNR = d("10");
    n.rec.KNR_D = d("20");
    n.rec.KN_UZ_V = d("0.5");
    ASSERT_TRUE(n.add());
    // Builds the function that line calls for its settings. It captures by value, because the
    // parameters are gone by the time the returned function runs.
    auto onWaybill = [](const char* series, int32_t nr, const char* kind, int ar, const char* liquid, const char* gas,
                        int32_t object) {
        return [=](db::F44B_Rec& b) {
            b.SSAK2 = QString::fromLatin1(series);
            b.DN = nr;
            b.KURO_TIPAS = QString::fromLatin1(kind);
            b.KNT = QStringLiteral("V");
            b.AR = ar;
            b.RS = 2;
            b.KURAS = d(liquid);
            b.KURAS_D = d(gas);
            b.OBJEKTAS = object;
            b.AGV = d("1.5");
            b.MARSRUT = QStringLiteral("Maršrutas %1 km").arg(ar);
        };
    };
    // The three lines of XY 7 lie on days 12, 5 and 20, so the sheet has to sort them. Together
    // they give 160 km and 16 of fuel, and the norm is 160 × 10 ÷ 100 = 16.
    line(7, 1, 103, 12, onWaybill("XY", 7, "S", 100, "10", "0", 70000));
    line(7, 2, 103, 5, onWaybill("XY", 7, "S", 50, "5", "0", 70000));
    line(7, 3, 103, 20, onWaybill("XY", 7, "", 10, "1", "0", 12));     // a blank kind is liquid
    line(7, 4, 103, 3, onWaybill("AB", 3, "D", 40, "0", "12.5", 12));  // gas
    line(7, 5, 101, 4, onWaybill("XY", 7, "S", 999, "9", "0", 12));    // another vehicle
    line(8, 6, 103, 4, onWaybill("XY", 7, "S", 888, "9", "0", 12));    // another driver
    // XY 7 alone gets start values. It returns with 10 − 16 = −6 of liquid fuel and 1000 + 160 =
    // 1160 on the odometer, while AB 3 starts from zero.
    departure(QStringLiteral("     103XY  0000007"), 1000, "10");
    // The dispatcher's title is found in two steps: PAP1 of row 1 in list 61 holds a code, and
    // that code picks the title from list 33. Code 2 gives Vyr. dispečeris, and the mechanic, with
    // no code set here, keeps the default.
    ASSERT_TRUE(add(61, 1, QStringLiteral("Kelionės lapo parašai")));
    pavad().clear();
    refs_test::rec(pavad()).ZNR = 61;
    refs_test::rec(pavad()).KOD = 1;
    ASSERT_TRUE(pavad().get(db::PAVAD::NR_KEY));
    refs_test::rec(pavad()).PAP1 = 2;
    ASSERT_TRUE(pavad().put());
    ASSERT_TRUE(add(33, 2, QStringLiteral("Vyr. dispečeris")));

    WaybillPrintJob job;
    job.INV = 103;
    job.TN = 7;
    // The lines are filed under department 0, below the job's: the
    // driver's lines of the month are read from the first department.
    job.ST = 5;
    job.KL_METAI = 2026;
    job.KL_MENUO = 2;
    // February ends on the 28th.
    EXPECT_EQ(collectWaybillPrint(*ctx, job).DATOS, QStringLiteral("2026.02.01 - 2026.02.28"));
    job.KL_MENUO = 3;
    const WaybillPrint p = collectWaybillPrint(*ctx, job);
    EXPECT_TRUE(p.filled);
    EXPECT_EQ(p.DATOS, QStringLiteral("2026.03.01 - 2026.03.31"));
    EXPECT_EQ(std::pair(p.MECH_PV, p.DISP_PV), std::pair(QStringLiteral("Mechanikas"), QStringLiteral("Vyr. dispečeris")));
    EXPECT_EQ(p.KURAS1, QStringLiteral("Dizelinas"));
    EXPECT_EQ(p.KURAS2, QStringLiteral("Dujinis"));
    // A sheet is made for each series and number of this driver and vehicle, in order of the
    // number text, so AB comes before XY.
    ASSERT_EQ(p.sheets.size(), 2u);
    const WaybillSheet& gas = p.sheets[0];
    const WaybillSheet& liquid = p.sheets[1];
    EXPECT_EQ(gas.NUM, QStringLiteral("AB  0000003"));
    EXPECT_EQ(liquid.NUM, QStringLiteral("XY  0000007"));
    // The gas line's starting fuel (2 trips × 0.5) is liquid used and by norm.
    EXPECT_EQ(gas.FAKT_S, d("1"));
    EXPECT_EQ(gas.NORM_S, d("1"));
    EXPECT_EQ(gas.FAKT_D, d("12.5"));
    EXPECT_EQ(gas.NORM_D, d("8"));
    // Without start values the return values are what was used, negative.
    EXPECT_EQ(gas.SPIDOM, 0);
    EXPECT_EQ(gas.PKUR_S, d("-1"));
    EXPECT_EQ(gas.PKUR_D, d("-12.5"));
    EXPECT_EQ(liquid.FAKT_S, d("16"));
    EXPECT_EQ(liquid.NORM_S, d("16"));
    EXPECT_TRUE(liquid.FAKT_D.isZero());
    EXPECT_EQ(liquid.KM, 160);
    EXPECT_EQ(liquid.PKUR_S, d("-6"));
    EXPECT_EQ(liquid.SPID_PAB, 1160);
    QStringList days;
    for (const RouteLine& l : liquid.lines) days << l.LAIKOT;
    EXPECT_EQ(days, (QStringList{"5", "12", "20"}));
    // Kilometres are summed by object over the sheets: 100 + 50 for 70000, and 10 from XY with 40
    // from AB for 12. A code of 70000 does not fit 16 bits.
    ASSERT_EQ(p.objects.size(), 2u);
    EXPECT_EQ(p.objects[1].OBJ, 70000);
    EXPECT_EQ(p.objects[1].KM, 150);
    EXPECT_EQ(p.objects[0].KM, 50);

    QTemporaryDir dir;
    for (WaybillLayout layout : {WaybillLayout::Older, WaybillLayout::New}) {
        RecordingHost h;
        EXPECT_EQ(waybillReport(h, session(), p, layout).response, 1);
        ASSERT_EQ(h.previews.size(), 1u);
        const rpt::Document& doc = h.previews[0];
        EXPECT_EQ(doc.title, QStringLiteral("VOD_keliones_lapas"));
        EXPECT_EQ(doc.pages.size(), layout == WaybillLayout::Older ? 4u : 2u);
        const QString pdf = pdfOf(doc, dir);
        for (const char* w : {"Kelionės lapas Nr. XY 0000007", "Kelionės lapas Nr. AB 0000003", "1000", "1160", "10.000",
                              "-6.000", "-12.500", "16.000", "8.000", "Maršrutas 50 km", "70000", "Iš viso:", "160"})
            EXPECT_TRUE(pdf.contains(QString::fromUtf8(w))) << int(layout) << " " << w << "\n" << pdf.toStdString();
        EXPECT_LT(pdf.indexOf(QStringLiteral("Maršrutas 50 km")), pdf.indexOf(QStringLiteral("Maršrutas 100 km")));
        EXPECT_FALSE(pdf.contains(QStringLiteral("Maršrutas 999 km")));
        EXPECT_FALSE(pdf.contains(QStringLiteral("Maršrutas 888 km")));
        // The new layout names the fuel columns and leaves the dispatcher out.
        EXPECT_EQ(pdf.contains(QStringLiteral("Dizelinas")), layout == WaybillLayout::New);
        EXPECT_EQ(pdf.contains(QStringLiteral("Vyr. dispečeris")), layout == WaybillLayout::Older);
        // The heading stands once for the whole print, not once for each sheet, and in the new
        // layout alone.
        EXPECT_EQ(pdf.count(QStringLiteral("Pravažiuotų km ir dirbtų moto val.")), layout == WaybillLayout::New ? 1 : 0);
    }
    // A vehicle without the diesel mark heads its liquid column "Benzinas".
    job.INV = 101;
    EXPECT_EQ(collectWaybillPrint(*ctx, job).KURAS1, QStringLiteral("Benzinas"));
}

// The fuel against its norm: a norm of 61.2 against 55 used prints a
// saving of 6.2 and no overuse, and a return below zero (nothing was in
// the tank at departure) is printed with the reason beside it.
TEST_P(WaybillPrints, TheSavingTheOveruseAndANegativeReturnExplained) {
    vehicle(104, "Scania", "SSS444");
    auto& n = ctx->table<db::AUT_NORM>();
    n.clear();
    n.rec.INV = 104;
    n.rec.GAL_PRAD = st::dayNumber(2000, 1, 1);
    // The norm comes to 612 × 10 ÷ 100 = 61.2. No start values exist for the vehicle at first, so
    // the 55 used leaves 0 − 55 = −55.
    n.rec.KNR = d("10");
    ASSERT_TRUE(n.add());
    line(7, 1, 104, 4, [](db::F44B_Rec& b) {
        b.SSAK2 = QStringLiteral("XY");
        b.DN = 8;
        b.KURO_TIPAS = QStringLiteral("S");
        b.KNT = QStringLiteral("V");
        b.AR = 612;
        b.RS = 1;
        b.KURAS = d("55");
    });
    WaybillPrintJob job;
    job.INV = 104;
    job.TN = 7;
    job.KL_METAI = 2026;
    job.KL_MENUO = 3;
    const WaybillPrint p = collectWaybillPrint(*ctx, job);
    ASSERT_EQ(p.sheets.size(), 1u);
    const WaybillSheet& s = p.sheets[0];
    EXPECT_EQ(s.NORM_S, d("61.2"));
    EXPECT_EQ(s.EKON_S, d("6.2"));
    EXPECT_TRUE(s.PEREIK_S.isZero());
    EXPECT_EQ(s.PKUR_S, d("-55"));
    QTemporaryDir dir;
    for (WaybillLayout layout : {WaybillLayout::Older, WaybillLayout::New}) {
        RecordingHost h;
        ASSERT_EQ(waybillReport(h, session(), p, layout).response, 1);
        const QString pdf = pdfOf(h.previews[0], dir);
        EXPECT_TRUE(pdf.contains(QStringLiteral("-55.000"))) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains(QStringLiteral("Grįžtant likutis neigiamas"))) << pdf.toStdString();
        if (layout == WaybillLayout::Older) {
            EXPECT_TRUE(pdf.contains(QStringLiteral("6.200"))) << pdf.toStdString();
        }
    }
    // Used over the norm: the overuse, no saving; no note without a negative return.
    departure(QStringLiteral("     104XY  0000008"), 100, "80");
    ctx->table<db::F44B>().clear();
    // The lambda changes the stored line and collects again, so over can be const. It uses EXPECT,
    // since a function that returns a value cannot hold an ASSERT.
    const WaybillPrint over = [&] {
        auto& b = ctx->table<db::F44B>();
        b.set(db::F44B::INV_KEY);
        while (b.next())
            if (b.rec.INV == 104) {
                b.rec.KURAS = d("70");
                EXPECT_TRUE(b.put());
            }
        return collectWaybillPrint(*ctx, job);
    }();
    EXPECT_TRUE(over.sheets[0].EKON_S.isZero());
    EXPECT_EQ(over.sheets[0].PEREIK_S, d("8.8"));
    EXPECT_EQ(over.sheets[0].PKUR_S, d("10"));
    RecordingHost h;
    ASSERT_EQ(waybillReport(h, session(), over, WaybillLayout::Older).response, 1);
    const QString pdf = pdfOf(h.previews[0], dir);
    EXPECT_TRUE(pdf.contains(QStringLiteral("8.800"))) << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QStringLiteral("Grįžtant likutis neigiamas"))) << pdf.toStdString();
}

TEST_P(WaybillPrints, AJobOfThePrintFlowPreviewsInItsLayoutAndSavesTheWaybillAsAPdf) {
    ui::Procedures registered;
    registerWaybillProcedures(registered);
    testing_support::ProcedureStandIn older(QStringLiteral("kel_lapas_r2"), registered.find(QStringLiteral("kel_lapas_r2")));
    testing_support::ProcedureStandIn newer(QStringLiteral("kel_lapas_r3"), registered.find(QStringLiteral("kel_lapas_r3")));
    line(7, 1, 101, 4, [](db::F44B_Rec& b) {
        b.SSAK2 = QStringLiteral("XY");
        b.DN = 7;
        b.AR = 120;
        b.KURAS = d("14.25");
        b.MARSRUT = QStringLiteral("Vilnius - Utena");
    });
    departure(QStringLiteral("     101XY  0000007"), 54321, "60");
    QTemporaryDir dir;
    const rpt::PreviewEnvironment before = rpt::previewEnvironment();
    rpt::PreviewEnvironment e = before;
    QString saved;
    // The name proposed by the preview is kept and its folder alone is changed, so that the test
    // can check the name and read the file.
    e.saveFileName = [&](const QString&, const QString& proposed, const QString&) {
        return saved = dir.filePath(QFileInfo(proposed).fileName());
    };
    e.openFolder = [](const QString&) {};
    rpt::setPreviewEnvironment(e);
    testing_support::ScriptedSeam seam;
    seam.answers = {ui::B_NO, ui::B_NO};  // the folder stays closed
    WaybillPrintJob job;
    job.INV = 101;
    job.TN = 7;
    job.KL_METAI = 2026;
    job.KL_MENUO = 3;
    // KEL_LAP_POZ 0 prints the older layout and 1 the new one, as the checks on 14.250 and
    // Benzinas show.
    for (uint8_t layout : {0, 1}) {
        job.KEL_LAP_POZ = layout;
        int previews = 0;
        // The preview has to be closed by the handler, or printWaybill would not return; the PDF
        // is saved before that.
        onModal<rpt::PreviewWindow>(
            [](rpt::PreviewWindow* w) {
                EXPECT_TRUE(w->savePdf());
                w->exitPreview();
            },
            &previews);
        printWaybill(*ctx, job);
        EXPECT_EQ(previews, 1) << int(layout);
        EXPECT_TRUE(QFileInfo(saved).fileName().startsWith(QStringLiteral("VOD_keliones_lapas"))) << saved.toStdString();
        const QString pdf = report_test::pdfText(saved);
        // 54441 is 54321 + 120 km, and 45.750 is the 60 at departure less the 14.25 used.
        for (const char* w : {"Kelionės lapas Nr. XY 0000007", "54321", "54441", "60.000", "45.750", "Vilnius - Utena"})
            EXPECT_TRUE(pdf.contains(QString::fromUtf8(w))) << int(layout) << " " << w << "\n" << pdf.toStdString();
        // The new layout has no row of the fuel used, and names its columns.
        EXPECT_EQ(pdf.contains(QStringLiteral("14.250")), layout == 0);
        EXPECT_EQ(pdf.contains(QStringLiteral("Benzinas")), layout == 1);
    }
    // The replaced saveFileName refers to locals of this test, so the former environment must be
    // back before these go.
    rpt::setPreviewEnvironment(before);
}

INSTANTIATE_TEST_SUITE_P(Backends, WaybillPrints, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
