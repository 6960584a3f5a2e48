// The lists of employees on vacation, the detailed usage, the usage and
// the reserve reports over rows read from the tables, on both backends:
// their lines on the pages, in the saved PDF and in the export file, the
// windows' defaults and checks, two runs at once, and every report on the
// demo company.
#include "../report/tools.h"
#include "company.h"
#include "forms/code_entry.h"
#include "forms/form.h"
#include "hr/vacations/detail_report.h"
#include "hr/vacations/report_windows.h"
#include "hr/vacations/reserve_report.h"
#include "hr/vacations/vacation_lists.h"
#include "hr/vacations/vacation_usage.h"
#include "hr/vacations/windows.h"
#include "refs/pavad.h"
#include "report/export.h"
#include "report/output.h"
#include "support/demo.h"
#include "support/preview_text.h"
#include "support/recording_host.h"
#include "support/sort_choice.h"
#include "tables/absence.h"
#include "tables/payroll.h"
#include "tables/workfiles.h"
#include "tables/worktime.h"
#include "ui/procedures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

using emp_test::day;
using forms_test::onModal;

namespace {

// The parse result is dereferenced unchecked, so pass only literals that are valid decimals, such
// as "21" or "2100".
st::Decimal dec(const char* s) { return *st::Decimal::parse(QString::fromLatin1(s)); }

// Joins the texts of all pages into one string, so that two runs can be compared whole or searched
// for a name whichever page it fell on.
QString all(const rpt::Document& d) {
    QStringList t;
    for (int p = 0; p < d.count(); ++p) t << d.texts(p);
    return t.join(QLatin1Char('\n'));
}

// A host whose progress runs `meanwhile` before the first batch, as another
// window would while the report runs; or cancels.
struct BusyHost : RecordingHost {
    // Runs each time the report calls progress(), inside the report's own call, so whatever it
    // opens or stores happens while that report is half done.
    std::function<void()> meanwhile;
    bool cancel = false;
    bool progress(rpt::Batches& b) override {
        // Returns before the base class is reached, so a cancelled run records nothing from its
        // batches. The report sees false and must give up.
        if (cancel) return false;
        if (meanwhile) meanwhile();
        return RecordingHost::progress(b);
    }
};

class VacationReports : public emp_test::Company {
protected:
    void SetUp() override {
        emp_test::Company::SetUp();
        // An ASSERT or a skip in the base SetUp leaves only that function, so the state is asked
        // for here. Without this the rows below would be added to a company that was never set up.
        if (IsSkipped() || HasFatalFailure()) return;
        // Each tuple is the type's code, its name and its class. Code 256 is there because it does
        // not fit in one byte: cut to eight bits it becomes 0 and would be taken for the annual
        // vacation.
        for (auto [id, name, cls] : {std::tuple{0, "Kasmetinės atostogos", 0},
                                     {1, "Papildomos atostogos", 0},
                                     {3, "Vaiko priežiūros atostogos", 1},
                                     {5, "Nemokamos atostogos", 1},
                                     {256, "Kitos atostogos", 0}}) {
            auto& t = open<db::ATOIST>();
            t.clear();
            t.rec.ID = id;
            t.rec.PAV = QString::fromUtf8(name);
            t.rec.TIPAS = uint8_t(cls);
            ASSERT_TRUE(t.add());
        }
        // Of these holidays only 2024-07-06 falls inside the vacations added below. It takes one
        // day off the fourteen of employee 1, which the usage test counts as 13.
        for (int32_t h : {day(2023, 12, 25), day(2023, 12, 26), day(2024, 1, 1), day(2024, 6, 24), day(2024, 7, 6)}) {
            auto& s = open<db::SVENTINES>();
            s.clear();
            s.rec.DATA = h;
            s.rec.PAV = QStringLiteral("Šventė");
            ASSERT_TRUE(s.add());
        }
        // Names department 4. Employee 7 is moved into it further down, so choosing this
        // department must leave that one person in a list or a report.
        ref(170, 4, "Gamybos departamentas");
        // The payroll rows the fixtures' averages come from: norms of 21
        // days a month, 2,100 a month for the working three.
        for (int m = 0; m < 13; ++m) {
            // Thirteen steps from June 2023 end on June 2024, so the calendar has norms for the
            // month of the reports' date as well as for the twelve before it.
            const QDate d = QDate(2023, 6, 1).addMonths(m);
            auto& k = open<db::KAL>();
            k.clear();
            k.rec.MET = int16_t(d.year());
            k.rec.M = uint8_t(d.month());
            k.rec.DDSR = dec("21");
            k.rec.DDSR_6 = dec("25");
            k.rec.SDV1 = dec("168");
            k.rec.SDV1_6 = dec("168");
            ASSERT_TRUE(k.add());
            for (int tn : {1, 3, 7}) {
                // June 2024 gets a calendar row but no pay. Each of the three employees therefore
                // has twelve pay rows, June 2023 to May 2024.
                if (d >= QDate(2024, 6, 1)) continue;
                auto& l = open<db::DUT01>();
                l.clear();
                l.rec.TN = int16_t(tn);
                l.rec.MTU = int16_t(d.year());
                l.rec.MU = uint8_t(d.month());
                l.rec.DRK = 101;
                // 2100 for the 21 days written in the next line makes 100 a day. The reserve test
                // looks for this figure as "100.00", so change the sum and the days together.
                l.rec.S = dec("2100");
                l.rec.AD = dec("21");
                l.rec.AV = dec("168");
                ASSERT_TRUE(l.add());
            }
        }
        // Describes code 101, the one every pay row above carries in its DRK field.
        auto& c = open<db::DRKM>();
        c.clear();
        c.rec.DRK = 101;
        c.rec.PZ5 = "1";
        c.rec.PZ13 = "1";
        ASSERT_TRUE(c.add());
        auto& z = open<db::ZIM14>();
        z.clear();
        z.rec.IP = QStringLiteral("UAB Bandymas");
        // The same 21 and 25 days as in the monthly calendar rows, so the company's averages and
        // the calendar's norms do not pull the results apart.
        z.rec.VDS = dec("21");
        z.rec.VDS6 = dec("25");
        ASSERT_TRUE(z.add());
        card(7, [](db::ZM01D_Rec& r) { r.DEPART = 4; });
        // Three vacations in July 2024, one for each of employees 1, 7 and 3. Two are of type 0
        // and the last of type 256, with no working year given. The tests' line counts and dates
        // rest on these rows.
        vacation(1, day(2024, 7, 1), day(2024, 7, 14), 0, day(2024, 3, 1), 10, "A1");
        vacation(7, day(2024, 7, 10), day(2024, 7, 20), 0, day(2023, 6, 1), 8, "B2");
        vacation(3, day(2024, 7, 5), day(2024, 7, 6), 256, 0, 0, "C3");
        // The second sink captures this fixture, so it must be taken out again before the fixture
        // is destroyed; TearDown does that.
        rpt::setExportSinks(
            {[](const QString&) {}, [this](const QString& h, const QString& m) { notices << h + m; }, dir.path()});
    }
    // Export settings and sinks are set through free functions and would outlast the test. They
    // are emptied first: one sink points to this object, and the export path lies in a temporary
    // directory that goes away with it.
    void TearDown() override {
        rpt::setExportSettings({});
        rpt::setExportSinks({});
        emp_test::Company::TearDown();
    }
    // Adds one vacation row. Dates are day numbers, so adding and subtracting whole days works on
    // them directly. A failed ASSERT leaves only this helper, and the calling test goes on with
    // its failure recorded.
    void vacation(int tn, int32_t from, int32_t to, int type, int32_t lt0, int pag, const char* number) {
        auto& a = open<db::ATOST>();
        a.clear();
        a.rec.TN = int16_t(tn);
        a.rec.APR = from;
        a.rec.APB = to;
        a.rec.TIPAS = int16_t(type);
        a.rec.LT0 = lt0;
        // The working year ends the day before its anniversary: a start of 2024-03-01 gives
        // 2025-03-01 less one day, 2025-02-28. With no start given the end stays 0 too, instead of
        // being worked out from day 0.
        a.rec.LT = lt0 ? st::dayNumber(st::dateOfDay(lt0).addYears(1)) - 1 : 0;
        a.rec.PAG = int16_t(pag);
        a.rec.AN = QString::fromLatin1(number);
        a.rec.AD = from - 10;
        // A running number from the fixture, so the rows of one test get the identifiers 1, 2, 3
        // and none is repeated.
        a.rec.ID = ++id_;
        ASSERT_TRUE(a.add());
    }
    // Reads the employee's card by number, lets the caller change the record and writes it back.
    // The card must exist already; the fields the caller leaves alone keep what was read.
    void card(int tn, const std::function<void(db::ZM01D_Rec&)>& change) {
        auto& z = open<db::ZM01D>();
        z.clear();
        z.rec.TN = int16_t(tn);
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
        change(z.rec);
        ASSERT_TRUE(z.put());
    }
    // The export goes to a file of the test's; its lines.
    QString exportTo(const char* name) {
        const QString f = dir.filePath(QString::fromLatin1(name));
        // The settings stay in force for the later reports of the same test too, until they are
        // set again or TearDown clears them.
        rpt::setExportSettings({3, QLatin1Char(';'), 1, f});
        return f;
    }
    // Decodes the file from the Baltic code page 1257 and splits it at CR LF. Empty lines are
    // dropped, so they do not count in the sizes the tests expect. A file that cannot be opened
    // gives an empty list, which is why tests check the size before they index.
    static QStringList lines(const QString& file) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return st::fromCp1257(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // Saves the document under its title and reads the text back from the PDF, so the check covers
    // what was really written. Two documents with the same title in one test share a file, and the
    // later one replaces the earlier.
    QString pdfOf(const rpt::Document& d) {
        const QString file = dir.filePath(d.title + QStringLiteral(".pdf"));
        QString error;
        EXPECT_TRUE(rpt::writePdf(d, file, {}, &error)) << error.toStdString();
        return report_test::pdfText(file);
    }
    // The reserve on 1 June 2024 over the three full months before it, March to May. All three
    // employees have pay rows in these months, so each gets an average.
    hr::vac::reserve::ReserveParams reserveParams() {
        hr::vac::reserve::ReserveParams p;
        p.date = day(2024, 6, 1);
        p.months = {day(2024, 3, 1), day(2024, 4, 1), day(2024, 5, 1)};
        return p;
    }
    rpt::ReportSession session{{QStringLiteral("UAB Bandymas"), QStringLiteral("Vilnius"), QString()}};
    QTemporaryDir dir;
    QStringList notices;
    // The last identifier given to a vacation row; vacation() raises it before use, so the first
    // row has 1.
    int id_ = 0;
};

}  // namespace

TEST_P(VacationReports, TheListsShowTheVacationsOfThePeriodAndThePlainOneExportsThem) {
    namespace lists = hr::vac::lists;
    lists::ListParams p;
    // July 2024 covers all three vacations of the fixture, of type 0 and type 256 alike, so the
    // export must have three rows.
    p.from = day(2024, 7, 1);
    p.to = day(2024, 7, 31);
    const QString file = exportTo("sarasas.csv");
    RecordingHost h;
    EXPECT_EQ(lists::ATA52_R(*ctx, h, session, p).response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    EXPECT_EQ(h.previews[0].title, QStringLiteral("VIS_darbuotoju_atostogos"));
    const QString pdf = pdfOf(h.previews[0]);
    for (const char* s : {"ATOSTOGAUJANČIŲ DARBUOTOJŲ SĄRAŠAS", "Adomaitis Jonas", "Gintalas Kazys", "2024-07-14",
                          "Administracija / Direktorius"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(s))) << s;
    QStringList l = lines(file);
    // Six heading lines, the column captions being the last of them at index 5, then one line for
    // each vacation. The first employee by name is therefore at index 6.
    ASSERT_EQ(l.size(), 6 + 3);
    EXPECT_EQ(l[0], QStringLiteral("\"ATOSTOGAUJANČIŲ DARBUOTOJŲ SĄRAŠAS\""));
    EXPECT_EQ(l[1], QStringLiteral("\"Nuo\";\"2024-07-01\";\"Iki\";\"2024-07-31\""));
    EXPECT_TRUE(l[5].startsWith(QStringLiteral("\"Eil.Nr.\";\"Pavardė, Vardas\"")));
    EXPECT_EQ(l[6],
              QStringLiteral(
                  "\"1\";\"Adomaitis Jonas\";\"0\";\"2024-07-01\";\"2024-07-14\";\"1\";\"Administracija\";\"1\";\"Direktorius\";"
                  "\"Kasmetinės atostogos\""));
    // The whole type code: 256 lists only its own vacation.
    p.type = 256;
    // Comparing only the low byte would match 256 with 0 and bring in the vacations of employees 1
    // and 7, three lines in place of one.
    std::vector<lists::PlainLine> chosen = lists::plainLines(*ctx, p);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].card.TN, 3);
    // A department chosen: its employees, and the heading names it.
    p.type = lists::kAllTypes;
    p.department = 4;
    ASSERT_EQ(lists::plainLines(*ctx, p).size(), 1u);
    EXPECT_EQ(lists::headings(*ctx, p).department, QStringLiteral("Departamentas: Gamybos departamentas"));
    // Back to every department, since the detailed list below is expected to show employee 3, who
    // is not in department 4.
    p.department = 0;

    // The detailed list: a line a vacation under its employee.
    RecordingHost d;
    EXPECT_EQ(lists::ATA52_R2(*ctx, d, session, p).response, 1);
    ASSERT_EQ(d.previews.size(), 1u);
    const QString detail = pdfOf(d.previews[0]);
    for (const char* s : {"ATOSTOGAUJANČIŲ DARBUOTOJŲ SĄRAŠAS", "Celiešius Petras", "Kitos atostogos", "C3"})
        EXPECT_TRUE(detail.contains(QString::fromUtf8(s))) << s;

    // Cancelled: no preview, no export file; nothing found: the notice and
    // the export's heading lines.
    QFile::remove(file);
    BusyHost cancelled;
    cancelled.cancel = true;
    EXPECT_TRUE(lists::ATA52_R(*ctx, cancelled, session, p).cancelled);
    EXPECT_TRUE(cancelled.previews.empty());
    EXPECT_FALSE(QFile::exists(file));
    exportTo("sarasas.csv");
    // A period of zeros matches none of the vacations. The export is still written, with its six
    // heading lines and no rows under them.
    p.from = p.to = 0;
    RecordingHost none;
    EXPECT_TRUE(lists::ATA52_R(*ctx, none, session, p).empty);
    EXPECT_EQ(none.empty, 1);
    EXPECT_EQ(lines(file).size(), 6);
}

TEST_P(VacationReports, TheListsWindowStartsOnEveryTypeAndChecksItsCodesAndPeriod) {
    namespace lists = hr::vac::lists;
    lists::ListParams kept;
    kept.type = 0;
    kept.unit = 2;
    kept.from = day(2024, 7, 1);
    kept.to = day(2024, 7, 31);
    // Stores choices as an earlier run would leave them. The window is then expected to take over
    // the dates, but to open on all types and with an empty unit in spite of the stored 0 and 2.
    kept.store();
    int seen = 0;
    // Has to be set before ATA52_F is called: that call returns only once the window has closed,
    // so everything done to the window happens in this function. The counter proves it ran.
    onModal<fm::FormWindow>(
        [&](fm::FormWindow* w) {
            EXPECT_EQ(w->findChild<QComboBox*>(QStringLiteral("AT_TIP"))->currentText(), QStringLiteral("Visų rūšių atostogos"));
            EXPECT_TRUE(w->findChild<QLineEdit*>(QStringLiteral("A05_ST"))->text().isEmpty());
            EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("A52_ATO1"))->text(), QStringLiteral("2024.07.01"));
            auto* type = w->findChild<QComboBox*>(QStringLiteral("AT_TIP"));
            // Picks the entry by the type code kept as its data, so the order of the types in the
            // box does not matter.
            type->setCurrentIndex(type->findData(256));
            // An unknown unit: message 2008, the window stays.
            w->findChild<QLineEdit*>(QStringLiteral("A05_ST"))->setText(QStringLiteral("99"));
            w->okButton()->click();
            EXPECT_TRUE(w->isVisible());
            // The last message is looked at, because the presenter keeps all of them and a second
            // one follows below.
            EXPECT_EQ(presenter.timers.back().heading, QStringLiteral("Klaida # 2008"));
            w->findChild<QLineEdit*>(QStringLiteral("A05_ST"))->setText(QStringLiteral("2"));
            // A start after an end not later than today: message 4009.
            w->findChild<QLineEdit*>(QStringLiteral("A52_ATO1"))->setText(QStringLiteral("2024.05.10"));
            w->findChild<QLineEdit*>(QStringLiteral("A52_ATO2"))->setText(QStringLiteral("2024.05.01"));
            w->okButton()->click();
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(presenter.timers.back().heading, QStringLiteral("Klaida # 4009"));
            // The end now lies after the start of 10 May, and the unit was set right before, so
            // the third press passes the checks and closes the window.
            w->findChild<QLineEdit*>(QStringLiteral("A52_ATO2"))->setText(QStringLiteral("2024.05.31"));
            w->okButton()->click();
        },
        &seen);
    EXPECT_EQ(hr::vac::ATA52_F(*ctx), fm::RS_COMPLETED);
    EXPECT_EQ(seen, 1);
    // Reads back what the window stored on completion, not the object filled at the top of the
    // test, which still holds type 0.
    const lists::ListParams p = lists::ListParams::current();
    EXPECT_EQ(p.type, 256);
    EXPECT_EQ(p.unit, 2);
    EXPECT_EQ(p.to, day(2024, 5, 31));
    // The check itself, on the caller's open list: 0 passes, a code the
    // list has passes.
    open<db::PAVAD>();
    // The arguments after the context are the list and the code sought in it. Code 0 stands for
    // nothing chosen and passes without being in the list.
    EXPECT_TRUE(refs::A05_F_E1(*ctx, 2, 0));
    EXPECT_TRUE(refs::A05_F_E1(*ctx, 9, 1));
    // The window above has already left messages, so the count is taken here and the failed check
    // must add exactly one.
    const size_t shown = presenter.timers.size();
    EXPECT_FALSE(refs::A05_F_E1(*ctx, 2, 99));
    ASSERT_EQ(presenter.timers.size(), shown + 1);
}

TEST_P(VacationReports, TheDetailedUsageCountsEachYearAndTheNewOneExportsIt) {
    namespace reports = hr::vac::reports;
    reports::DetailParams p;
    p.date = day(2024, 6, 1);
    p.ordersUntil = day(2024, 6, 1);
    const QString file = exportTo("detalus.csv");
    RecordingHost h;
    EXPECT_EQ(reports::ATA52_R3D(*ctx, h, session, p).response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    EXPECT_EQ(h.previews[0].title, QStringLiteral("VIS_atosotogu_panaudojimas_det"));
    const QString pdf = pdfOf(h.previews[0]);
    // On the page the employee's number stands in brackets before the name; in the export it is a
    // column of its own, as the line checked below shows.
    for (const char* s : {"DARBUOTOJŲ ATOSTOGŲ PANAUDOJIMAS", "[1] Adomaitis Jonas", "2024-03-01", "Iš viso:"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(s))) << s;
    const QStringList l = lines(file);
    // At least one employee line must follow the headings, so that the indexing up to l[3] below
    // stays in range.
    ASSERT_GT(l.size(), 4);
    EXPECT_EQ(l[0], QStringLiteral("\"DARBUOTOJŲ ATOSTOGŲ PANAUDOJIMAS\""));
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("\"Tabelinis Nr.\";\"Pavardė\"")));
    // The first year of the first employee by name, after the new rules:
    // its calendar days 0.
    EXPECT_TRUE(l[3].startsWith(QStringLiteral("\"1\";\"Adomaitis Jonas\";\"2020-03-01    /    2021-02-28\";\"0.00\"")))
        << l[3].toStdString();
    // The old report: calendar days, no export.
    RecordingHost old;
    EXPECT_EQ(reports::ATA52_R3(*ctx, old, session, p).response, 1);
    ASSERT_EQ(old.previews.size(), 1u);
    EXPECT_TRUE(pdfOf(old.previews[0]).contains(QStringLiteral("(ataskaita pateikia informaciją kalendorinėmis dienomis)")));
    // Nobody: the new report says so, the old one ends without a word.
    p.tn = 2;
    // Emptied so that the one message expected next can only come from this run.
    seam.shown.clear();
    RecordingHost none;
    EXPECT_TRUE(reports::ATA52_R3D(*ctx, none, session, p).empty);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].text, QStringLiteral("Duomenų nėra"));
    // The same host and message list serve both reports. A count that stays at 1 shows that the
    // old report added no message, and the empty previews at the end speak for both.
    EXPECT_TRUE(reports::ATA52_R3(*ctx, none, session, p).empty);
    EXPECT_EQ(seam.shown.size(), 1u);
    EXPECT_TRUE(none.previews.empty());
}

TEST_P(VacationReports, TheDetailedUsageWindowOpensOnNameOrderRealDaysTheCompanysYearAndToday) {
    // An earlier run's choices do not carry over into the order and rounding.
    auto& z = open<db::ZIM14>();
    // Goes to the company row that SetUp added. It is read first, so that writing it back with the
    // first year 2019 keeps its other fields.
    z.set(-1);
    ASSERT_TRUE(z.next());
    z.rec.REZERV2 = 2019;
    ASSERT_TRUE(z.put());
    // The first pass picks order 2 and whole days. The second pass fails if the window opens on
    // those instead of the first button of each group.
    for (int run = 0; run < 2; ++run) {
        // Starts at a value no button gives, so the 2 expected below can only come from the
        // window.
        int order = -1;
        bool whole = true;
        onModal<fm::FormWindow>([&](fm::FormWindow* w) {
            EXPECT_TRUE(w->findChild<QAbstractButton*>(QStringLiteral("RUS_TVRK_0"))->isChecked());
            EXPECT_TRUE(w->findChild<QAbstractButton*>(QStringLiteral("PZROUND_0"))->isChecked());
            auto* year = w->findChild<QSpinBox*>(QStringLiteral("MET"));
            EXPECT_EQ(year->value(), 2019);
            // The first year and the end date are shown but cannot be edited here; the stored
            // choice must still take the year from the window.
            EXPECT_FALSE(year->isEnabled());
            auto* until = w->findChild<QLineEdit*>(QStringLiteral("LAIK_PAB"));
            EXPECT_EQ(until->text(), QStringLiteral("2024.06.01"));
            EXPECT_FALSE(until->isEnabled());
            w->findChild<QAbstractButton*>(QStringLiteral("RUS_TVRK_2"))->click();
            w->findChild<QAbstractButton*>(QStringLiteral("PZROUND_1"))->click();
            w->okButton()->click();
        });
        EXPECT_EQ(hr::vac::ATA52_R3_F(*ctx, 1, &order, &whole), fm::RS_COMPLETED);
        EXPECT_EQ(order, 2);
        EXPECT_TRUE(whole);
    }
    EXPECT_EQ(hr::vac::reports::DetailParams::current().firstYear, 2019);
}

// A name found for a typed code is laid out in the room the window opened
// with: the window keeps its size and "Tęsti" its place; a name longer than
// that room is shortened, whole as its tip.
TEST_P(VacationReports, ANameBesideATypedCodeKeepsTheWindowAndItsButtons) {
    // The name has 36 characters and is cut to 35 before it is stored. The later comparisons use
    // the same cut, so they do not depend on what the table does with longer text.
    const QString longName = QStringLiteral("Šimkūnaitė-Grigaliūnienė Marijampolė");
    auto& e = open<db::ZM01A>();
    e.clear();
    e.rec.TN = 7;
    ASSERT_TRUE(e.get(db::ZM01A::TN_KEY));
    e.rec.PVT = longName.left(35);
    ASSERT_TRUE(e.put());
    int windows = 0;
    onModal<fm::FormWindow>(
        [&](fm::FormWindow* w) {
            // The size and the button's place are the yardstick for the rest of the test, so they
            // are measured only once the window is on screen and its pending events are done.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
            QCoreApplication::processEvents();
            const QSize size = w->size();
            const QPoint ok = w->okButton()->mapTo(w, QPoint(0, 0));
            auto* employee = w->findChild<QLineEdit*>(QStringLiteral("ZM0_TN"));
            ASSERT_TRUE(employee);
            employee->setText(QStringLiteral("7"));
            // Setting the text from code does not emit editingFinished, so it is emitted by hand
            // to start the search for the name.
            emit employee->editingFinished();
            // Each layout asks the one around it again as it is laid out.
            for (int i = 0; i < 10; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            auto* name = w->findChild<fm::NameLabel*>(QStringLiteral("ZM0_TN_name"));
            ASSERT_TRUE(name);
            EXPECT_EQ(name->text(), longName.left(35));
            EXPECT_EQ(w->size(), size);
            EXPECT_EQ(w->okButton()->mapTo(w, QPoint(0, 0)), ok);
            // The right edge of the label, in the window's coordinates, must not pass the window's
            // own edge. A label pushed outside would leave the window's size unchanged and go
            // unnoticed by the checks above.
            EXPECT_LE(name->mapTo(w, QPoint(name->width(), 0)).x(), w->width());
            // Whether the name fits depends on the font of the machine, so both outcomes are
            // accepted: shortened with the full name as its tip, or wide enough for the whole
            // text.
            if (name->shortened()) {
                // The help event is sent straight to the label, which spares the test from moving
                // the mouse and waiting for the tip to appear.
                QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), name->mapToGlobal(QPoint(2, 2)));
                QCoreApplication::sendEvent(name, &tip);
                EXPECT_EQ(QToolTip::text(), longName.left(35));
                QToolTip::hideText();
            } else {
                EXPECT_GE(name->contentsRect().width(), name->fontMetrics().horizontalAdvance(name->text()));
            }
            w->cancel();
        },
        &windows);
    int order = 0;
    bool whole = false;
    EXPECT_EQ(hr::vac::ATA52_R3_F(*ctx, 1, &order, &whole), fm::RS_CANCELLED);
    EXPECT_EQ(windows, 1);
}

// The menu's "Atostogų panaudojimas": the order chosen first, then the
// window "Pasirinkite darbuotoją" opening on the company's first year and
// today; the employee and the schedules' tick confirmed are the report's.
// "Atšaukti" in the window prints nothing.
TEST_P(VacationReports, TheUsageReportFromTheMenuPrintsTheEmployeeItsWindowChose) {
    // The menu starts a report by its name, so the procedures must be registered before start() is
    // called below.
    hr::vac::registerVacationProcedures(ui::procedures());
    auto& z = open<db::ZIM14>();
    z.set(-1);
    ASSERT_TRUE(z.next());
    z.rec.REZERV2 = 2019;
    ASSERT_TRUE(z.put());
    QString text;
    int previews = 0, orders = 0, windows = 0;
    // The preview reader, the choice of order and the window's function are all set up before
    // start(), since the whole dialogue runs inside that one call.
    testing_support::readPreview(dir.filePath(QStringLiteral("panaudojimas.pdf")), &text, &previews);
    testing_support::chooseOrder(3, QStringLiteral("Pagal tebelinį Nr."), &orders);
    onModal<fm::FormWindow>(
        [&](fm::FormWindow* w) {
            EXPECT_EQ(w->objectName(), QStringLiteral("ATA52_R32_F"));
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Pasirinkite darbuotoją"));
            EXPECT_EQ(w->findChild<QSpinBox*>(QStringLiteral("MET"))->value(), 2019);
            EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("LAIK_PAB"))->text(), QStringLiteral("2024.06.01"));
            auto* employee = w->findChild<QLineEdit*>(QStringLiteral("ZM0_TN"));
            ASSERT_TRUE(employee);
            employee->setText(QStringLiteral("7"));
            emit employee->editingFinished();
            w->findChild<QCheckBox*>(QStringLiteral("DARB_GRAF_POZ"))->setChecked(true);
            w->ok();
        },
        &windows);
    ui::procedures().start(*ctx, QStringLiteral("ATA52_R4"));
    EXPECT_EQ(orders, 1);
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(previews, 1);
    for (const char* s : {"DARBUOTOJŲ ATOSTOGŲ PANAUDOJIMAS", "Gintalas Kazys", "2024-07-10-2024-07-20"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    // Employee 1 has a vacation of the same type, so the missing name shows that the employee
    // chosen in the window really limits the report.
    EXPECT_FALSE(text.contains(QStringLiteral("Adomaitis Jonas")));
    const hr::vac::usage::UsageChoice kept = hr::vac::usage::UsageChoice::current();
    EXPECT_EQ(kept.tn, 7);
    EXPECT_EQ(kept.firstYear, 2019);
    EXPECT_TRUE(kept.bySchedules);

    // This reader is expected to meet no preview. Its timer is kept so that it can be deleted
    // after the run; it was given the addresses of local variables and must not wait on beyond
    // them.
    QTimer* unmet = testing_support::readPreview(dir.filePath(QStringLiteral("ne.pdf")), &text, &previews);
    testing_support::chooseOrder(0, QStringLiteral("Pagal vardą,pavardę"), &orders);
    onModal<fm::FormWindow>([](fm::FormWindow* w) { w->cancel(); }, &windows);
    ui::procedures().start(*ctx, QStringLiteral("ATA52_R4"));
    delete unmet;
    // The counters carry on from the first run: orders and windows rise to 2, while the previews
    // stay at 1 because the window was cancelled.
    EXPECT_EQ(orders, 2);
    EXPECT_EQ(windows, 2);
    EXPECT_EQ(previews, 1);
}

TEST_P(VacationReports, TheUsageReportRebuildsItsOwnWorkTableAndTwoRunsDoNotMeet) {
    namespace usage = hr::vac::usage;
    usage::UsageChoice c;
    c.date = day(2024, 6, 1);
    c.ordersUntil = day(2024, 6, 1);
    // Counts the work tables of this kind that exist at the moment of the call. It is used before,
    // during and after the runs to see that each run removes its own.
    auto tables = [&] { return ctx->workTablesOf(db::ATAP01::decl()).size(); };
    const size_t before = tables();
    RecordingHost alone;
    EXPECT_EQ(usage::ATA52_R4(*ctx, alone, session, c).response, 1);
    ASSERT_EQ(alone.previews.size(), 1u);
    EXPECT_EQ(tables(), before);
    const QString pdf = pdfOf(alone.previews[0]);
    for (const char* s : {"DARBUOTOJŲ ATOSTOGŲ PANAUDOJIMAS", "(Šiai dienai dirbantiems)", "Gintalas Kazys",
                          "2024-07-10-2024-07-20", "Atostogos išnaudotos iki 2024.05.31"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(s))) << s;
    // A second run while the first prints, another window's choice among
    // them: each keeps its own table and its own rows.
    BusyHost first;
    RecordingHost second;
    // Called from the first run's progress, when that run has built its table and is printing from
    // it; hence one table more than before.
    first.meanwhile = [&] {
        EXPECT_EQ(tables(), before + 1);
        // A second context on the same store acts as another window of the program.
        st::Context other(inst->store());
        usage::UsageChoice d = c;
        d.tn = 7;
        d.order = 3;
        // Overwrites the stored choice while the first run is under way. The first run was handed
        // its choice as an argument and must not pick up employee 7 or order 3 from here.
        d.store();
        EXPECT_EQ(usage::ATA52_R4(other, second, session, d).response, 1);
        EXPECT_EQ(tables(), before + 1);
    };
    EXPECT_EQ(usage::ATA52_R4(*ctx, first, session, c).response, 1);
    ASSERT_EQ(first.previews.size(), 1u);
    ASSERT_EQ(second.previews.size(), 1u);
    // The text of every page must equal that of the run made alone, so a single row strayed in
    // from the second run would show.
    EXPECT_EQ(all(first.previews[0]), all(alone.previews[0]));
    EXPECT_FALSE(all(second.previews[0]).contains(QStringLiteral("Adomaitis Jonas")));
    EXPECT_EQ(tables(), before);
    // The rows as collected: the annual vacations of the working, their
    // calendar days less the holiday.
    std::vector<usage::UsageRow> rows;
    ASSERT_TRUE(usage::SURINKIMAS(*ctx, c, rows));
    // Employees 1 and 7 only: the vacation of employee 3 is of type 256 and does not count as
    // annual.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].row.TN, 1);
    // 1 to 14 July is 14 days with both ends counted, and 6 July is a holiday, which leaves 13.
    EXPECT_EQ(rows[0].days.calendar, 14 - 1);
}

TEST_P(VacationReports, TheReserveReportPricesTheDaysLeftAndExportsItsLines) {
    namespace reserve = hr::vac::reserve;
    reserve::ReserveParams p = reserveParams();
    p.headPosition = QStringLiteral("Direktorius");
    const QString file = exportTo("rezervas.csv");
    RecordingHost h;
    EXPECT_EQ(reserve::ATA52_R5(*ctx, h, session, p).response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    EXPECT_EQ(h.previews[0].title, QStringLiteral("VIS_atostogu_panaudojimas_rez"));
    const QString pdf = pdfOf(h.previews[0]);
    for (const char* s : {"DARBUOTOJŲ ATOSTOGŲ PANAUDOJIMAS", "Adomaitis Jonas", "Sąrašas pagal vardą, pavardę",
                          "Iš viso:", "Buhalteris", "Direktorius", "100.00"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(s))) << s;
    const QStringList l = lines(file);
    // Four heading lines with the column captions last, at index 3, then one line for each of the
    // three employees.
    ASSERT_EQ(l.size(), 4 + 3);
    EXPECT_EQ(l[0], QStringLiteral("\"DARBUOTOJŲ ATOSTOGŲ PANAUDOJIMAS\""));
    EXPECT_TRUE(l[3].startsWith(QStringLiteral("\"Tab.Nr.\";\"Vardas, pavardė\";\"Savaitės trukmė\"")));
    EXPECT_TRUE(l[4].startsWith(QStringLiteral("\"1\";\"Adomaitis Jonas\";"))) << l[4].toStdString();
    // The last column of the first employee: 2100 of pay over 21 days is 100 a day.
    EXPECT_TRUE(l[4].endsWith(QStringLiteral(";\"100.00\""))) << l[4].toStdString();
    // The department chosen filters, and order 4 captions its groups.
    p.department = 4;
    p.order = 4;
    const std::vector<reserve::ReserveLine> dep = reserve::SURINKIMAS(*ctx, p);
    ASSERT_EQ(dep.size(), 1u);
    EXPECT_EQ(dep[0].tn, 7);
    // The caption joins the department's code and its name from the reference list, so it also
    // shows that the code 4 was found there.
    EXPECT_EQ(reserve::groupCaption(*ctx, 4, dep[0]), QStringLiteral("Departamentas:4 Gamybos departamentas"));
    // Cancelled: no export file.
    QFile::remove(file);
    BusyHost cancelled;
    cancelled.cancel = true;
    // Takes fresh parameters without the department and the order set above, so there are lines to
    // print and only the cancelling can keep the file from being written.
    EXPECT_TRUE(reserve::ATA52_R5(*ctx, cancelled, session, reserveParams()).cancelled);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_P(VacationReports, ALineWithoutCalendarNormsIsNamedAtTheEnd) {
    namespace reserve = hr::vac::reserve;
    // Gintalas is paid nothing in the period and has a salary; the months
    // before June have no norms.
    card(7, [](db::ZM01D_Rec& r) { r.MA = dec("1500"); });
    {
        auto& l = open<db::DUT01>();
        l.clear();
        l.set(-1);
        // The positions are gathered first and the rows deleted afterwards, so that nothing is
        // removed from the table while it is being read through.
        std::vector<int64_t> gone;
        while (l.next())
            if (l.rec.TN == 7) gone.push_back(l.position());
        for (int64_t at : gone) {
            // Each row is made current again by its position, because del() works on the row just
            // read.
            ASSERT_TRUE(l.getPosition(at));
            ASSERT_TRUE(l.del());
        }
        auto& k = open<db::KAL>();
        // Clears the norms of April, May and June 2024. March keeps its 21 days and 168 hours, and
        // so do the DDSR_6 and SDV1_6 fields of the cleared months.
        for (int m : {4, 5, 6}) {
            k.clear();
            k.rec.MET = 2024;
            k.rec.M = uint8_t(m);
            ASSERT_TRUE(k.get(db::KAL::M_KEY));
            k.rec.DDSR = st::Decimal(0);
            k.rec.SDV1 = st::Decimal(0);
            ASSERT_TRUE(k.put());
        }
    }
    seam.shown.clear();
    RecordingHost h;
    EXPECT_EQ(reserve::ATA52_R5(*ctx, h, session, reserveParams()).response, 1);
    // The report is still printed. One message at the end names employee 7, who has no pay rows
    // left to take an average from; employee 1 has them and must not be named.
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_TRUE(seam.shown[0].text.contains(QStringLiteral("7 Gintalas Kazys")));
    EXPECT_FALSE(seam.shown[0].text.contains(QStringLiteral("Adomaitis")));
}

TEST_P(VacationReports, TheReserveReportBesideTheVacationFormGivesWhatEachGivesAlone) {
    namespace reserve = hr::vac::reserve;
    // Opens the vacation form for employee 1 in a context of its own and returns the texts of its
    // balance table, columns 1 and 2 of each row. The vacation and the card are read first, so the
    // form starts on this employee's records.
    auto balances = [&] {
        st::Context c(inst->store());
        auto& a = c.table<db::ATOST>();
        EXPECT_TRUE(a.open());
        a.clear();
        a.rec.TN = 1;
        a.setFrom(db::ATOST::TN_KEY);
        EXPECT_TRUE(a.next());
        auto& z = c.table<db::ZM01D>();
        EXPECT_TRUE(z.open());
        z.clear();
        z.rec.TN = 1;
        EXPECT_TRUE(z.get(db::ZM01D::TN_KEY));
        QStringList shown;
        onModal<fm::FormWindow>([&](fm::FormWindow* w) {
            auto* t = w->findChild<QTableWidget*>(QStringLiteral("balances"));
            // A missing table gives an empty list instead of a crash; the check after the first
            // call then fails the test.
            for (int r = 0; t && r < t->rowCount(); ++r)
                shown << t->item(r, 1)->text() + QLatin1Char(' ') + t->item(r, 2)->text();
            // Cancelled, so that opening the form changes no data and the report run beside it
            // reads the same rows as the one run alone.
            w->cancel();
        });
        fm::callWith(c, fm::R_CHANGE, [&] { hr::vac::ATOST_F_S(c); });
        return shown;
    };
    // The form and the report are each run alone first, and these results are what the run side by
    // side is compared with.
    const QStringList formAlone = balances();
    ASSERT_FALSE(formAlone.isEmpty());
    RecordingHost alone;
    ASSERT_EQ(reserve::ATA52_R5(*ctx, alone, session, reserveParams()).response, 1);
    BusyHost beside;
    QStringList formBeside;
    beside.meanwhile = [&] {
        formBeside = balances();
        // The window opened meanwhile, with other choices.
        reserve::ReserveParams other = reserveParams();
        // A date seven years back would change the report plainly if the running one read the
        // stored parameters instead of its own.
        other.date = day(2017, 6, 30);
        other.store();
        int order = 0;
        bool whole = false;
        // Confirming the window as it opened stores its parameters again, still during the first
        // report's run.
        onModal<fm::FormWindow>([](fm::FormWindow* w) { w->okButton()->click(); });
        st::Context c(inst->store());
        hr::vac::ATA52_R5_F(c, &order, &whole);
    };
    ASSERT_EQ(reserve::ATA52_R5(*ctx, beside, session, reserveParams()).response, 1);
    EXPECT_EQ(formBeside, formAlone);
    EXPECT_EQ(all(beside.previews[0]), all(alone.previews[0]));
    // Shows that the other window's choice really was stored meanwhile; without this the equal
    // reports above would prove little.
    EXPECT_EQ(reserve::ReserveParams::current().date, day(2017, 6, 30));
}

TEST_P(VacationReports, TheReserveWindowFillsThePeriodFromTheMarkedMonthAndKeepsTheSignatories) {
    // Both start unlike the expected results, 3 and false, so the window must have set them.
    int order = -1;
    bool whole = true;
    QStringList shown;
    onModal<fm::FormWindow>([&](fm::FormWindow* w) {
        auto* cal = w->findChild<QTableWidget*>(QStringLiteral("KAL"));
        ASSERT_TRUE(cal);
        // The month is sought by its texts, year in column 0 and two-digit month in column 1, so
        // the test does not depend on where the row stands.
        for (int r = 0; r < cal->rowCount(); ++r)
            if (cal->item(r, 0)->text() == QStringLiteral("2024") && cal->item(r, 1)->text() == QStringLiteral("03"))
                cal->selectRow(r);
        auto* add = w->findChild<QPushButton*>(QStringLiteral("papildyti"));
        // Pressed twice on purpose: with March marked the list must hold January, February and
        // March once each, not doubled by the second press.
        add->click();
        add->click();
        auto* list = w->findChild<QListWidget*>(QStringLiteral("Laikotarpiai"));
        for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
        auto* head = w->findChild<QLineEdit*>(QStringLiteral("d_par"));
        head->setText(QStringLiteral("Direktorė"));
        // Typing from code does not end the editing by itself; the signal tells the window that
        // the field has been filled.
        emit head->editingFinished();
        w->findChild<QAbstractButton*>(QStringLiteral("RUS_TVRK_3"))->click();
        w->okButton()->click();
    });
    // The window is called directly here, so the request it reads from the context has to be set
    // by hand first.
    fm::GLOBALREQUEST(*ctx) = fm::R_CHANGE;
    const QString months = hr::vac::ATA52_R5_F(*ctx, &order, &whole);
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_COMPLETED);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("2024.01"), QStringLiteral("2024.02"), QStringLiteral("2024.03")}));
    // The months come back as first days of ten characters each, joined in order without a
    // separator: three months make 30 characters.
    EXPECT_EQ(months, QStringLiteral("2024.01.012024.02.012024.03.01"));
    EXPECT_EQ(order, 3);
    EXPECT_FALSE(whole);
    // The signatory must also reach the settings file, where the next opening can find it, and not
    // only the parameters checked below.
    EXPECT_EQ(rpt::readIni(hr::vac::reserve::signatoriesFile(*ctx), QStringLiteral("ata52_r5_f"), QStringLiteral("d_par")),
              QStringLiteral("Direktorė"));
    const hr::vac::reserve::ReserveParams p = hr::vac::reserve::ReserveParams::current();
    EXPECT_EQ(p.headPosition, QStringLiteral("Direktorė"));
    EXPECT_EQ(p.ordersUntil, day(2024, 6, 1));
}

// Runs each of the tests above once for every backend and adds the backend's name to the test's.
INSTANTIATE_TEST_SUITE_P(Backends, VacationReports, ::testing::ValuesIn(testing_support::backends()),
                         testing_support::backendName);

namespace {

// Adds nothing to its base; it gives the tests on the demo company a suite name of their own,
// apart from the fixture with the handmade rows.
class VacationReportsOnDemo : public testing_support::OnDemo {};

}  // namespace

// Every report of these on the demo company: a preview, a PDF with its
// title and one of its rows.
TEST_P(VacationReportsOnDemo, EveryReportPreviewsAndSavesAsPdf) {
    // The real date of the machine, unlike the fixed June 2024 of the tests above. So no date or
    // amount can be expected here, only titles and names.
    const QDate today = QDate::currentDate();
    const int32_t now = st::dayNumber(today);
    QTemporaryDir dir;
    const rpt::ReportSession s{{QStringLiteral("UAB \"Demonstracinė įmonė\"")}};
    // The report has already run when this is entered, as it is one of the arguments, and the host
    // passed by reference holds its preview. A failed ASSERT leaves only this function, so the
    // remaining reports are still checked.
    auto check = [&](const char* what, const rpt::RunResult& r, const RecordingHost& h, const QString& title,
                     const QString& row) {
        ASSERT_EQ(r.response, 1) << what;
        ASSERT_EQ(h.previews.size(), 1u) << what;
        // Named after the report and not after its title, which keeps the six files apart.
        const QString file = dir.filePath(QString::fromLatin1(what) + QStringLiteral(".pdf"));
        ASSERT_TRUE(rpt::writePdf(h.previews[0], file, {}));
        const QString text = report_test::pdfText(file);
        EXPECT_TRUE(text.contains(title)) << what;
        EXPECT_TRUE(text.contains(row)) << what << " " << row.toStdString();
    };
    hr::vac::lists::ListParams lp;
    // From 1 January of last year to 31 December of this one, wide enough to hold vacations
    // whatever day the test runs on.
    lp.from = st::dayNumber(today.year() - 1, 1, 1);
    lp.to = st::dayNumber(today.year(), 12, 31);
    // The name to look for is taken from the report's own collected rows, since the demo company's
    // people are not fixed here. The list must not be empty, or front() below would have nothing
    // to return.
    const std::vector<hr::vac::lists::PlainLine> plain = hr::vac::lists::plainLines(*ctx, lp);
    ASSERT_FALSE(plain.empty());
    // One host for each report, because check() requires exactly one preview in it.
    RecordingHost a, b, c, d, e, f;
    const QString list = QStringLiteral("ATOSTOGAUJANČIŲ DARBUOTOJŲ SĄRAŠAS"),
                  usage = QStringLiteral("DARBUOTOJŲ ATOSTOGŲ PANAUDOJIMAS");
    check("ATA52_R", hr::vac::lists::ATA52_R(*ctx, a, s, lp), a, list, plain.front().card.PVT.str());
    const std::vector<hr::vac::lists::DetailEntry> detailed = hr::vac::lists::SURINKIMAS(*ctx, lp);
    ASSERT_FALSE(detailed.empty());
    check("ATA52_R2", hr::vac::lists::ATA52_R2(*ctx, b, s, lp), b, list, detailed.front().card.PVT.str());
    hr::vac::reports::DetailParams dp;
    dp.date = dp.ordersUntil = now;
    // Collected once in the new variant; the first name found is expected in both the new and the
    // old report.
    const hr::vac::reports::DetailRun run = hr::vac::reports::SURINKIMAS(*ctx, dp, hr::vac::reports::Variant::New);
    ASSERT_FALSE(run.lines.empty());
    check("ATA52_R3D", hr::vac::reports::ATA52_R3D(*ctx, c, s, dp), c, usage, run.lines.front().name);
    check("ATA52_R3", hr::vac::reports::ATA52_R3(*ctx, d, s, dp), d, usage, run.lines.front().name);
    hr::vac::usage::UsageChoice uc;
    uc.date = uc.ordersUntil = now;
    std::vector<hr::vac::usage::UsageRow> rows;
    ASSERT_TRUE(hr::vac::usage::SURINKIMAS(*ctx, uc, rows));
    ASSERT_FALSE(rows.empty());
    check("ATA52_R4", hr::vac::usage::ATA52_R4(*ctx, e, s, uc), e, usage, rows.front().row.PVT.str());
    hr::vac::reserve::ReserveParams rp;
    rp.date = rp.ordersUntil = now;
    // The month before the current one, counted from the first day so that no short month gets in
    // the way: on 15 January it gives 1 December of last year.
    rp.months = hr::vac::reserve::periodMonths(st::dayNumber(QDate(today.year(), today.month(), 1).addMonths(-1)), 0);
    const std::vector<hr::vac::reserve::ReserveLine> lines = hr::vac::reserve::SURINKIMAS(*ctx, rp);
    ASSERT_FALSE(lines.empty());
    check("ATA52_R5", hr::vac::reserve::ATA52_R5(*ctx, f, s, rp), f, usage, lines.front().name);
}

INSTANTIATE_TEST_SUITE_P(Backends, VacationReportsOnDemo, ::testing::ValuesIn(testing_support::backends()),
                         testing_support::backendName);
