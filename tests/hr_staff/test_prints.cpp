// The staff prints saved as PDF and read back, and their exports read from
// the file: the qualification order, the training protocols and register,
// the qualification-upgrades report.
#include "../report/tools.h"
#include "company.h"
#include "hr/staff/hygiene_prints.h"
#include "hr/staff/incentive_prints.h"
#include "hr/staff/inventory_prints.h"
#include "hr/staff/kval_r.h"
#include "hr/staff/order_print.h"
#include "hr/staff/procedures.h"
#include "hr/staff/training_prints.h"
#include "report/export.h"
#include "report/output.h"
#include "support/recording_host.h"
#include "tables/payroll.h"
#include "ui/checkopen.h"
#include "users/status.h"
#include "windows_fixture.h"

#include <QFile>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <tuple>
#include <utility>
#include <vector>

namespace {

using emp_test::day;

// Checks the staff reports end to end: a test adds rows to the tables, runs a report directly
// against a RecordingHost or through its window, and looks for words in the text read back from
// the saved PDF. The shown fixture builds on the sample company and adds the export path, which is
// read back as lines. Export settings, export sinks and the protocol filter are global, so SetUp
// and TearDown put them back. exportToFile() has to run before the report whose export exported()
// then reads. Every test runs once for each database backend listed at the end.
class StaffPrints : public emp_test::Company {
protected:
    void SetUp() override {
        emp_test::Company::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here. Without this line ref() would write to tables of a company that
        // was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        // The filter is a reference to state that outlives a test, so a unit left by an earlier
        // one would narrow the protocol form here.
        hr::staff::protocolFilter() = {};
        // These two entries supply words the tests look for: unit 5 prints as "Sandėlis" and a
        // SPEC of 4 as "Suvirintojas".
        ref(2, 5, "Sandėlis");
        ref(31, 4, "Suvirintojas");
    }
    void TearDown() override {
        // The settings name a file inside dir, which is removed with this fixture. Resetting them
        // keeps a later test from exporting to a folder that is gone.
        rpt::setExportSettings({});
        rpt::setExportSinks({});
        emp_test::Company::TearDown();
    }
    // Adds one row to the table of D. The buffer is cleared first so that fields the callback
    // leaves alone do not keep values of the row before. A failed ASSERT here only leaves this
    // helper; the test itself runs on.
    template <typename D>
    void add(std::function<void(typename D::Rec&)> fill) {
        auto& t = open<D>();
        t.clear();
        fill(t.rec);
        ASSERT_TRUE(t.add());
    }
    // The single preview's pages as PDF, read back.
    QString pdfOf(const RecordingHost& h) {
        // EXPECT does not stop the test, so the next line has to guard the access to previews[0].
        // The empty text returned then fails the checks for words that must be present, while
        // checks for absent words still pass.
        EXPECT_EQ(h.previews.size(), 1u);
        if (h.previews.empty()) return {};
        // The file takes the preview's title, so two runs of one report in a test share a path.
        // That works because the text is read before this method returns.
        const QString file = dir.filePath(h.previews[0].title + QStringLiteral(".pdf"));
        QString error;
        EXPECT_TRUE(rpt::writePdf(h.previews[0], file, {}, &error)) << error.toStdString();
        return report_test::pdfText(file);
    }
    // The export to a file with ";" between fields, read back.
    QString exportFile() { return dir.filePath(QStringLiteral("export.txt")); }
    // Sends exports to the file until TearDown. The clipboard and notice sinks do nothing, so a
    // report run under a test neither changes the clipboard nor waits for a message to be closed.
    void exportToFile() {
        rpt::ExportSinks sinks;
        sinks.clipboard = [](const QString&) {};
        sinks.notice = [](const QString&, const QString&) {};
        sinks.workDir = dir.path();
        rpt::setExportSinks(sinks);
        rpt::setExportSettings({3, QLatin1Char(';'), 1, exportFile()});
    }
    QStringList exported() {
        QFile f(exportFile());
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray bytes = f.readAll();
        // The encoding is told by two Lithuanian letters. An "ė" saved as UTF-8 is the bytes C4
        // 97, which windows-1257 reads as two other characters, so neither letter is found and the
        // bytes are decoded again as UTF-8. An export that has neither letter also ends up read as
        // UTF-8.
        QString text = QStringDecoder("windows-1257").decode(bytes);
        if (!text.contains(QStringLiteral("Š")) && !text.contains(QStringLiteral("ė"))) text = QString::fromUtf8(bytes);
        // Blank lines are dropped, so the line numbers and counts the tests use are those of the
        // non-blank lines.
        return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // Holds the PDFs and the export, and deletes them when the fixture is destroyed.
    QTemporaryDir dir;
};

// Lines for staff numbers 40, 7 and 12 print as 1. (7), 2. (12), 3. (40)
// under the title; ticked, one "Susipažinau:" under the signature.
TEST_P(StaffPrints, TheOrderPrintsItsLinesByStaffNumberUnderItsTitle) {
    // Cards are added for 12 and 40 alone, as 7 is already in the sample company as Gintalas
    // Kazys, the director. A PAR of 2 prints as "Operatorius".
    for (auto [tn, name] : {std::pair{12, "Jonaitis Marius"}, {40, "Kazlauskas Lukas"}})
        add<db::ZM01D>([tn, name](db::ZM01D_Rec& z) {
            z.TN = int16_t(tn);
            z.PVT = QString::fromUtf8(name);
            z.PAR = 2;
        });
    // The rows go in as 40, 7, 12, so neither the order of adding nor its reverse gives the
    // expected 7, 12, 40.
    for (int tn : {40, 7, 12})
        add<db::KVALISB>([tn](db::KVALISB_Rec& l) {
            l.ID = 3;
            l.TN = int16_t(tn);
            l.NUO = day(2025, 1, 10);
            l.IKI = day(2025, 1, 12);
        });
    // A line of order 4 for employee 1, Adomaitis. His name must stay out of the print, which
    // shows that lines are chosen by the order's ID.
    add<db::KVALISB>([](db::KVALISB_Rec& l) {
        l.ID = 4;
        l.TN = 1;
    });
    db::KVALIS_Rec order{};
    order.ID = 3;
    order.IDATA = day(2025, 1, 1);
    order.INR = "5";
    for (bool once : {true, false}) {
        SCOPED_TRACE(once);
        hr::staff::OrderClosing c;
        c.acknowledgeOnce = once;
        c.headPosition = QStringLiteral("Direktorius");
        c.headName = QStringLiteral("Petras Vadovas");
        RecordingHost host;
        hr::staff::KVALIFIKACIJOS_R(*ctx, host, rpt::ReportSession{{QStringLiteral("UAB Bandymas")}}, order, c);
        const QString text = pdfOf(host);
        EXPECT_EQ(host.previews[0].title, QStringLiteral("VIS_komandiruotes_isakymas"));
        // The pattern takes one or more blanks before the day, so a one-digit day may be padded.
        // The found positions are then compared, which checks the order on the page and not just
        // that the words are there.
        const qsizetype title = text.indexOf(QRegularExpression(QStringLiteral("2025 m. sausio +1 d. Nr. 5")));
        const qsizetype first = text.indexOf(QStringLiteral("1. Direktorius Gintalas Kazys"));
        const qsizetype second = text.indexOf(QStringLiteral("2. Operatorius Jonaitis Marius"));
        const qsizetype third = text.indexOf(QStringLiteral("3. Operatorius Kazlauskas Lukas"));
        EXPECT_TRUE(title >= 0 && title < first && first < second && second < third) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Adomaitis"))) << "a line of another order";
        // The order has three lines, so the word is expected three times when each employee
        // acknowledges separately and once when the box is ticked.
        EXPECT_EQ(text.count(QStringLiteral("Susipažinau:")), once ? 1 : 3);
        if (once) {
            EXPECT_GT(text.indexOf(QStringLiteral("Susipažinau:")), text.indexOf(QStringLiteral("Petras Vadovas")));
        }
    }
}

// A training's protocol names only its own participants and its
// commission; the menu's form takes a unit's rows from a next-training
// date, in that order, and clears its filter; the register lists all.
TEST_P(StaffPrints, TheProtocolsAndTheRegisterListTheirRows) {
    struct P {
        int id, tn;
        const char* name;
        int unit;
        int32_t next;
    };
    // Against unit 5 and a next training from 2015-01-01, Adomaitis passes, Celiešius falls on the
    // first day, Gintalas is one day too early and Baranauskienė is in unit 1. Daukantas has
    // neither a training nor a next date, and just the register should show him.
    const P rows[] = {
        {1, 1, "Adomaitis Jonas", 5, day(2016, 3, 1)},
        {1, 3, "Celiešius Petras", 5, day(2015, 1, 1)},
        {2, 7, "Gintalas Kazys", 5, day(2014, 12, 31)},
        {2, 2, "Baranauskienė Ona", 1, day(2017, 1, 1)},
        {0, 4, "Daukantas Tomas", 5, 0},
    };
    for (const P& p : rows)
        add<db::DSSASM>([&p](db::DSSASM_Rec& r) {
            r.ID = p.id;
            r.TN = int16_t(p.tn);
            r.PVT = QString::fromUtf8(p.name);
            r.ST = int16_t(p.unit);
            r.PAR = 1;
            r.SMOK_DAT = p.next;
            r.MOK_DAT = day(2014, 6, 1);
        });
    // The chairman is employee 1 and the one member is employee 3. Other member places stay zero
    // from the braces, so two signature lines are expected. The member's position comes from this
    // record: his participant row has PAR 1, yet he has to sign as "Operatorius", which is 2.
    db::DSSMOK_Rec t{};
    t.ID = 1;
    t.PROT_DAT = day(2014, 6, 2);
    t.IS_DATA = day(2014, 5, 1);
    t.IS_NR = "12";
    t.PIRMIN = 1;
    t.PIRMIN_PAR = 1;
    t.NAR1 = 3;
    t.NAR1_PAR = 2;
    // Has to come before DSSMOK_R, whose export is read below.
    exportToFile();
    {
        RecordingHost host;
        hr::staff::DSSMOK_R(*ctx, host, QStringLiteral("UAB Bandymas"), t);
        const QString text = pdfOf(host);
        for (const char* s : {"Adomaitis Jonas", "Celiešius Petras", "2014.06.02", "2014.05.01 įsakymu Nr. 12",
                              "Direktorius Adomaitis Jonas", "Operatorius Celiešius Petras"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
        for (const char* s : {"Gintalas", "Baranauskienė", "Daukantas"}) EXPECT_FALSE(text.contains(QString::fromUtf8(s))) << s;
        // The chairman and the one member sign.
        EXPECT_EQ(text.count(QStringLiteral("(pareigos, vardas, pavardė, parašas)")), 2);
        const QStringList lines = exported();
        // Four lines stand before the first participant's row, and one follows it for a training
        // with two participants. The ASSERT guards lines[4].
        ASSERT_EQ(lines.size(), 6);
        EXPECT_TRUE(lines[4].startsWith(
            QStringLiteral("\"1\";\"1\";\"Adomaitis Jonas\";\"Direktorius\";\"0\";\"Sandėlis\";\"2014.06.01\";\"2016.03.01\"")))
            << lines[4].toStdString();
    }
    {
        // Celiešius, due on 2015-01-01, has to print above Adomaitis, due on 2016-03-01, although
        // he was added second. The rows are therefore ordered by the next date and not by entry.
        hr::staff::protocolFilter() = {5, day(2015, 1, 1)};
        RecordingHost host;
        hr::staff::DSS_MOKYMAI_R(*ctx, host, QStringLiteral("UAB Bandymas"));
        const QString text = pdfOf(host);
        const qsizetype a = text.indexOf(QStringLiteral("Celiešius Petras"));
        const qsizetype b = text.indexOf(QStringLiteral("Adomaitis Jonas"));
        EXPECT_TRUE(a >= 0 && a < b) << text.toStdString();
        for (const char* s : {"Gintalas", "Baranauskienė", "Daukantas", "pirmininkas:"})
            EXPECT_FALSE(text.contains(QString::fromUtf8(s))) << s;
        // The report itself clears the filter, with no window involved, so the next run does not
        // inherit this unit and date.
        EXPECT_EQ(hr::staff::protocolFilter().unit, 0);
        EXPECT_EQ(hr::staff::protocolFilter().nextFrom, 0);
    }
    {
        // The procedure registry outlives a test, and the tests may run in any order or alone. The
        // lambda after || runs only when the name is not there yet, so the procedures are not
        // registered a second time.
        ASSERT_TRUE(ui::procedures().has(QStringLiteral("DSSASM_R")) || [] {
            hr::staff::registerProcedures(ui::procedures());
            return ui::procedures().has(QStringLiteral("DSSASM_R"));
        }());
        RecordingHost host;
        hr::staff::DSSASM_R(*ctx, host);
        const QString text = pdfOf(host);
        for (const P& p : rows) EXPECT_TRUE(text.contains(QString::fromUtf8(p.name))) << p.name;
    }
}

// The upgrades report: both ends of the period, never an upgrade without a
// certificate date; the fourth position's unit beside the first's post;
// one employee chosen over the status; the export's ten fields, hours last.
TEST_P(StaffPrints, TheUpgradesReportListsThePeriodsCertificates) {
    {
        // Gives employee 7 a unit in his fourth position. The key field is filled first, get()
        // loads the whole card by it, and put() writes it back, so the card's other fields are
        // kept.
        auto& z = open<db::ZM01D>();
        z.clear();
        z.rec.TN = 7;
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
        z.rec.ST4 = 5;
        ASSERT_TRUE(z.put());
    }
    struct U {
        int tn;
        const char* number;
        int32_t certificate;
        int position;
        int hours;
    };
    // For January 2024, K-1 and K-2 lie on the two ends, K-3 has no certificate date and K-4 is
    // one day late. K-5 is inside the period but belongs to employee 2, who has been dismissed, so
    // the default status leaves it out.
    const U ups[] = {
        {7, "K-1", day(2024, 1, 1), 3, 16}, {7, "K-2", day(2024, 1, 31), 0, 8}, {7, "K-3", 0, 0, 4},
        {1, "K-4", day(2024, 2, 1), 0, 4},  {2, "K-5", day(2024, 1, 15), 0, 2},
    };
    for (const U& u : ups)
        add<db::KVALIF>([&u](db::KVALIF_Rec& k) {
            k.TN = int16_t(u.tn);
            k.LN = u.number;
            k.LD = u.certificate;
            k.ET_NR = uint8_t(u.position);
            k.TRUK_V = int16_t(u.hours);
            k.SPEC = 4;
            // This date is outside the period asked for, and the row is still expected in the
            // report. The period is judged by the certificate date in LD.
            k.KUR_PR = day(2023, 12, 1);
        });
    hr::staff::UpgradeParams p;
    p.from = day(2024, 1, 1);
    p.to = day(2024, 1, 31);
    exportToFile();
    RecordingHost host;
    hr::staff::KVAL_R(*ctx, host, rpt::ReportSession{{QStringLiteral("UAB Bandymas")}}, p);
    const QString text = pdfOf(host);
    EXPECT_EQ(host.previews[0].title, QStringLiteral("VIS_kvalifikacijos_kelimai"));
    for (const char* s : {"KVALIFIKACIJOS KĖLIMAI", "[ 2024.01.01, 2024.01.31 ]", "Gintalas Kazys", "K-1", "K-2", "Sandėlis",
                          "2024-01-01", "Suvirintojas"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    for (const char* s : {"K-3", "K-4", "K-5"}) EXPECT_FALSE(text.contains(QString::fromUtf8(s))) << s;
    const QStringList lines = exported();
    // Two lines come before the column headings in lines[2], then follow the rows of K-1 and K-2.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[2].split(QLatin1Char(';')).size(), 10);
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("\"Trukmė\"")));
    // ET_NR counts from zero, so 3 means the fourth position and the unit is taken from ST4,
    // "Sandėlis". The post is still that of the first position. The fourth field is empty because
    // the test set no such date, and the 16 hours close the row.
    EXPECT_EQ(lines[3], QStringLiteral("\"Gintalas Kazys\";\"Direktorius\";\"2023-12-01\";\"\";\"K-1\";\"2024-01-01\";"
                                       "\"Suvirintojas\";\"Sandėlis\";\"\";\"16\""));
    // One employee chosen: the dismissed one's upgrade, whatever the status.
    p.tn = 2;
    RecordingHost one;
    hr::staff::KVAL_R(*ctx, one, rpt::ReportSession{}, p);
    EXPECT_TRUE(pdfOf(one).contains(QStringLiteral("K-5")));
}

// The act: its date and number line, the whole act's value in exact
// decimals with the currency on every page, only the act's rows still
// issued; an act with none left and an employee with nothing issued are
// nothing to print.
TEST_P(StaffPrints, TheActStatesTheWholeValueOnEveryPage) {
    // The directory entry holds a code and a name, but the statement is expected to print the code
    // alone, "EUR".
    ref(22, 1, "EUR euras");
    ref(155, 7, "Kompiuteris");
    ref(155, 8, "Kėdė");
    add<db::ZIM14>([](db::ZIM14_Rec& z) {
        z.IP = "UAB Medis ";
        z.IP2 = "ir partneriai";
        z.VAL_KOD = 1;
    });
    // Adds one issued item. A status other than zero marks it as returned and gives it a return
    // date as well. The value is parsed from text so that it is an exact decimal from the start.
    auto issue = [&](int tn, const char* act, int kod, const char* value, int status, int32_t on) {
        add<db::INVENTORIUS>([=](db::INVENTORIUS_Rec& r) {
            r.TN = int16_t(tn);
            r.INV_NR = act;
            r.KOD = kod;
            r.VERTE = st::Decimal::parse(QString::fromLatin1(value)).value();
            r.KIEKIS = st::Decimal(1);
            r.STATUSAS = uint8_t(status);
            r.GR_DATA = status ? day(2024, 4, 1) : 0;
            r.INV_DATA = on;
        });
    };
    // Act A-7 of employee 1 comes to 1234.5 + 10 = 1244.5. The 99 has been returned, and the 55 is
    // on an act with the same number but of employee 3, so an act is known by number and employee
    // together. The second row is dated a day later and still counts.
    issue(1, "A-7", 7, "1234.5", 0, day(2024, 3, 5));
    issue(1, "A-7", 8, "10", 0, day(2024, 3, 6));
    issue(1, "A-7", 8, "99", 1, day(2024, 3, 7));
    issue(3, "A-7", 8, "55", 0, day(2024, 3, 5));
    issue(1, "B-1", 8, "3", 1, day(2024, 3, 8));
    // The date line as the act writes it: the day without a leading zero,
    // the number in its ten characters; the value twelve wide.
    EXPECT_EQ(hr::staff::actDateLine(day(2024, 3, 5), QStringLiteral("A-7")),
              QStringLiteral("2024 m. kovo mėn. 5 d.  Nr.:  A-7       "));
    EXPECT_TRUE(hr::staff::actStatement(QStringLiteral("UAB Medis "), QStringLiteral("ir partneriai"),
                                        QStringLiteral("Adomaitis Jonas"), st::Decimal::parse(QStringLiteral("1244.5")).value(),
                                        QStringLiteral("EUR euras"))
                    .endsWith(QStringLiteral("\r\n    Turto vertė     1,244.50 EUR.")));
    db::ZM01D_Rec jonas = employee(1);
    // Three fields are enough to pick the act: the employee and number choose its rows, and the
    // date goes into the heading.
    db::INVENTORIUS_Rec row{};
    row.TN = 1;
    row.INV_NR = "A-7";
    row.INV_DATA = day(2024, 3, 5);
    rpt::ReportSession s;
    {
        RecordingHost h;
        hr::staff::INVENTOR_R_AKTAS(*ctx, h, s, jonas, row);
        const QString text = pdfOf(h);
        // Any run of white space is accepted because text read back from a PDF need not keep the
        // exact blanks. The exact widths are checked above on actDateLine and actStatement.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("2024 m\\. kovo mėn\\. 5 d\\.\\s+Nr\\.:\\s+A-7"))))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Turto vertė\\s+1,244\\.50 EUR\\.")))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("UAB Medisir partneriai")));
        EXPECT_TRUE(text.contains(QStringLiteral("Jonas Adomaitis jį priėmė.")));
        EXPECT_FALSE(text.contains(QStringLiteral("99.00")));
        EXPECT_FALSE(text.contains(QStringLiteral("55.00")));
    }
    // Enough rows for three pages: each page states the whole value.
    for (int i = 0; i < 90; ++i) issue(7, "C-1", 8, "0.01", 0, day(2024, 1, 1) + i);
    db::INVENTORIUS_Rec many{};
    many.TN = 7;
    many.INV_NR = "C-1";
    many.INV_DATA = day(2024, 1, 1);
    {
        RecordingHost h;
        hr::staff::INVENTOR_R_AKTAS(*ctx, h, s, employee(7), many);
        ASSERT_EQ(h.previews.size(), 1u);
        EXPECT_GE(h.previews[0].pages.size(), 3u);
        const QString text = pdfOf(h);
        // Ninety rows of 0.01 add up to 0.90. Finding that sum as many times as there are pages
        // means no page shows a running or partial total in its place.
        EXPECT_EQ(text.count(QStringLiteral("0.90 EUR.")), qsizetype(h.previews[0].pages.size())) << text.toStdString();
    }
    // A returned act has nothing left to print.
    row.INV_NR = "B-1";
    {
        RecordingHost h;
        hr::staff::INVENTOR_R_AKTAS(*ctx, h, s, jonas, row);
        // The one row of B-1 has status 1, so the report must open no preview and tell the host
        // once that there is nothing to print.
        EXPECT_TRUE(h.previews.empty());
        EXPECT_EQ(h.empty, 1);
    }
    // The employee's list: every act of his still issued.
    {
        RecordingHost h;
        hr::staff::INVENTOR_R(*ctx, h, s, jonas);
        const QString text = pdfOf(h);
        EXPECT_TRUE(text.contains(QStringLiteral("IŠDUOTAS INVENTORIUS")));
        EXPECT_TRUE(text.contains(QStringLiteral("7 Kompiuteris")));
        // Only the end of 1234.50 is looked for, so the check holds with or without a thousands
        // separator.
        EXPECT_TRUE(text.contains(QStringLiteral("234.50")));
        EXPECT_FALSE(text.contains(QStringLiteral("99.00")));
    }
    {
        RecordingHost h;
        hr::staff::INVENTOR_R(*ctx, h, s, employee(2));
        EXPECT_EQ(h.empty, 1);
    }
}

// The order names its own row's employee, whoever the list highlighted
// last; the latest order is the greatest date; the list's defaults take
// this month's penalties, both ends included, never of an unused card.
TEST_P(StaffPrints, TheIncentiveOrderAndListTakeTheirOwnRows) {
    // Adds one order. Its date is stored in ID, which is why the tests compare latest.ID with a
    // date. In PN, "1" is a penalty and "0" an incentive.
    auto order = [&](int tn, int32_t on, const char* kind, const char* text, int position = 0) {
        add<db::PASKNUOB>([=](db::PASKNUOB_Rec& r) {
            r.TN = int16_t(tn);
            r.ID = on;
            r.PN = kind;
            r.IN_ = "N-1";
            r.PAV = text;
            r.PRIEZ = "Darbo drausmės pažeidimas";
            r.ET_NR = uint8_t(position);
        });
    };
    // The rows of employee 3 are added newest first, so the list has to sort them. Employee 4 has
    // an unused card, and his order must not be listed though its date and kind fit.
    order(1, day(2020, 1, 10), "0", "Padėka");
    order(1, day(2024, 3, 5), "1", "Papeikimas", 1);
    order(3, day(2024, 6, 1), "1", "Pastaba", 7);
    order(3, day(2024, 5, 31), "1", "Senesnė");
    order(7, day(2024, 6, 1), "0", "Premija");
    order(4, day(2024, 6, 1), "1", "Nenaudojama");
    // Puts another employee into the global name on purpose. If the order took its name from
    // there, "GINTALAS" would appear in the title.
    app::state().PAVARDE = QStringLiteral("Gintalas Kazys");
    db::PASKNUOB_Rec latest{};
    {
        // The lookup is called without a report around it, so the test itself has to hold the
        // table in use for this block.
        ui::TableUse use(ctx->table<db::PASKNUOB>());
        ASSERT_TRUE(hr::staff::latestIncentive(*ctx, 1, &latest));
        EXPECT_EQ(latest.ID, day(2024, 3, 5));
        db::PASKNUOB_Rec none{};
        EXPECT_FALSE(hr::staff::latestIncentive(*ctx, 2, &none));
    }
    {
        RecordingHost h;
        hr::staff::PNB_R(*ctx, h, rpt::ReportSession{}, latest, QStringLiteral("Direktorius"), QStringLiteral("Petras Vadovas"));
        const QString text = pdfOf(h);
        EXPECT_TRUE(text.contains(QStringLiteral("DĖL ADOMAITIS JONAS DRAUSMINĖS NUOBAUDOS SKYRIMO"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("GINTALAS")));
        EXPECT_TRUE(text.contains(QStringLiteral("kovo")));
        EXPECT_TRUE(text.contains(QStringLiteral("Papeikimas")));
        EXPECT_TRUE(text.contains(QStringLiteral("Petras Vadovas")));
    }
    // The kind "7" is neither of the two used above, and the title is expected to read as for an
    // incentive. The penalty wording is thus kept for "1".
    EXPECT_EQ(hr::staff::incentiveTitle(QStringLiteral("Adomaitis Jonas"), QStringLiteral("7")),
              QStringLiteral("DĖL ADOMAITIS JONAS PASKATINIMO SKYRIMO"));
    // The numbers of the filter run opposite to PN: kind 0 lists the penalties, stored as "1",
    // kind 1 the incentives, stored as "0", and kind 2 both.
    const hr::staff::IncentiveListParams p = hr::staff::IncentiveListParams::defaults(day(2024, 6, 1));
    EXPECT_EQ(p.kind, 0);
    EXPECT_EQ(p.from, day(2024, 6, 1));
    EXPECT_EQ(p.to, day(2024, 6, 1));
    hr::staff::IncentiveListParams june = p;
    june.from = day(2024, 5, 31);
    {
        ui::TableUses uses{ctx->table<db::PASKNUOB>(), ctx->table<db::ZM01D>()};
        std::vector<hr::staff::IncentiveLine> lines = hr::staff::incentiveLines(*ctx, june);
        // From 31 May to 1 June there are two penalties of employees in use, "Senesnė" and
        // "Pastaba". The March one is too early, and "Premija" is an incentive.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].text, QStringLiteral("Senesnė"));
        // "Pastaba" was stored with position 7, and the list is expected to show it as the first
        // position, "I".
        EXPECT_EQ(lines[1].position, QStringLiteral("I"));
        june.kind = 2;
        june.sort = 1;
        lines = hr::staff::incentiveLines(*ctx, june);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[2].name, QStringLiteral("Gintalas Kazys"));
        EXPECT_EQ(lines[2].kind, QStringLiteral("P"));
    }
    {
        RecordingHost h;
        // The period starts and ends on 1 June, so "Pastaba" of that day is listed only if both
        // ends are included.
        hr::staff::PASKNUOB_R(*ctx, h, rpt::ReportSession{}, p);
        const QString text = pdfOf(h);
        EXPECT_TRUE(text.contains(QStringLiteral("NUOBAUDŲ SĄRAŠAS")));
        EXPECT_TRUE(text.contains(QStringLiteral("Pastaba")));
        EXPECT_FALSE(text.contains(QStringLiteral("Nenaudojama")));
        EXPECT_FALSE(text.contains(QStringLiteral("Premija")));
    }
    hr::staff::IncentiveListParams backwards = p;
    // A period that starts after its end is not an error: no row fits, and the host is told there
    // is nothing to print.
    backwards.from = day(2024, 7, 1);
    RecordingHost h;
    hr::staff::PASKNUOB_R(*ctx, h, rpt::ReportSession{}, backwards);
    EXPECT_EQ(h.empty, 1);
}

// A booklet is valid from its check to its next check, both included, and
// never without a next check; unit 0 prints "* Nenurodytas *"; sorted by
// the next check, those without a booklet come first; the export writes
// the rows printed, an empty date empty.
TEST_P(StaffPrints, TheHygieneListJudgesBookletsOnItsDate) {
    // The first day, the last day and the day after a booklet that runs from 2024-01-10 to
    // 2025-01-10. Just the third is expected to be invalid, and with a next check of 0 none of
    // them is valid.
    for (int32_t d : {day(2024, 1, 10), day(2025, 1, 10), day(2025, 1, 11)}) {
        EXPECT_EQ(hr::staff::validOn(day(2024, 1, 10), day(2025, 1, 10), d), d != day(2025, 1, 11));
        EXPECT_FALSE(hr::staff::validOn(day(2024, 1, 10), 0, d));
    }
    auto booklet = [&](int tn, const char* nr, int32_t checked, int32_t next) {
        add<db::ZMHIG>([=](db::ZMHIG_Rec& r) {
            r.TN = int16_t(tn);
            r.NR = nr;
            r.A_DATA = checked;
            r.B_DATA = next;
        });
    };
    // On 2025-01-10 the first booklet is in its last valid day, the second has no next check and
    // the third has expired. These are the three cases the selections below tell apart.
    booklet(1, "K-1", day(2024, 1, 10), day(2025, 1, 10));
    booklet(3, "K-3", day(2024, 1, 1), 0);
    booklet(7, "K-7", day(2023, 1, 1), day(2023, 12, 31));
    {
        auto& z = open<db::ZM01D>();
        z.clear();
        z.rec.TN = 7;
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
        z.rec.ST = 0;
        ASSERT_TRUE(z.put());
    }
    hr::staff::HygieneParams p;
    p.date = day(2025, 1, 10);
    // Returns the staff numbers in the order of the list, so it serves both the checks on who is
    // chosen and those on sorting. The parameters in braces are the selection (0 without a valid
    // booklet, 1 with one, 2 everybody), the sort and the date.
    auto tns = [&](const hr::staff::HygieneParams& q) {
        ui::TableUses uses{ctx->table<db::ZM01D>(), ctx->table<db::ZMHIG>()};
        std::vector<int> out;
        for (const hr::staff::HygieneLine& l : hr::staff::hygieneLines(*ctx, q)) out.push_back(l.tn);
        return out;
    };
    // Employee 2 has left by then; 4's card is not in use.
    const std::vector<int> all = tns({2, 0, p.date});
    EXPECT_EQ(std::count(all.begin(), all.end(), 2), 0);
    EXPECT_EQ(std::count(all.begin(), all.end(), 4), 0);
    EXPECT_EQ(tns({1, 0, p.date}), std::vector<int>{1});
    EXPECT_EQ(tns({1, 0, day(2025, 1, 11)}), std::vector<int>{});
    const std::vector<int> without = tns({0, 0, p.date});
    EXPECT_EQ(std::count(without.begin(), without.end(), 1), 0);
    EXPECT_EQ(std::count(without.begin(), without.end(), 3), 1);
    // With sort 3 the rows follow the next check. Employee 1 has the latest one, 2025-01-10, so he
    // has to be last.
    const std::vector<int> byNext = tns({2, 3, p.date});
    ASSERT_FALSE(byNext.empty());
    EXPECT_EQ(byNext.back(), 1);
    exportToFile();
    RecordingHost h;
    hr::staff::ZMHIG_R(*ctx, h, rpt::ReportSession{}, {2, 2, p.date});
    const QString text = pdfOf(h);
    EXPECT_TRUE(text.contains(QStringLiteral("* Nenurodytas *"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Visi darbuotojai")));
    EXPECT_TRUE(text.contains(QStringLiteral("2025.01.10")));
    const QStringList lines = exported();
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(QString(lines[0]).remove(QLatin1Char('"')), QStringLiteral("Asmens higienos knygelės"));
    // The rows are found by staff number because their place depends on the sort. Both flags start
    // false, so a row that is missing from the export fails the test too.
    bool blank = false, dated = false;
    for (const QString& l : lines) {
        QStringList f = l.split(QLatin1Char(';'));
        for (QString& v : f) v.remove(QLatin1Char('"'));
        if (f.size() != 5) continue;
        // Booklet 3 has a check date but no next check, and both of its date fields are expected
        // empty in the export.
        if (f[0] == QStringLiteral("3")) blank = f[3].isEmpty() && f[4].isEmpty();
        if (f[0] == QStringLiteral("1")) dated = f[3] == QStringLiteral("2024.01.10") && f[4] == QStringLiteral("2025.01.10");
    }
    EXPECT_TRUE(blank);
    EXPECT_TRUE(dated);
    // An insured period still open keeps the employee who left by his card
    // employed; one ended before the date does not.
    for (auto [ended, listed] : {std::pair{day(2024, 12, 31), false}, std::pair{0, true}}) {
        // Each turn starts with an empty SODRA2, so just the one period added below decides. The
        // loop ends when next() finds no more rows, and the error state is cleared afterwards so
        // that it does not carry into the add.
        auto& s = open<db::SODRA2>();
        s.clear();
        s.set(-1);
        while (s.next()) ASSERT_TRUE(s.del());
        ctx->error().clear();
        s.clear();
        s.rec.TN = 2;
        s.rec.PRI_DATA = day(2024, 1, 1);
        // Zero means the period has no end yet. One that ended on 2024-12-31 is over by
        // 2025-01-10, so employee 2 is counted once for the open period and not at all for the
        // ended one.
        s.rec.ATL_DATA = ended;
        ASSERT_TRUE(s.add());
        const std::vector<int> now = tns({2, 0, p.date});
        EXPECT_EQ(std::count(now.begin(), now.end(), 2), listed ? 1 : 0) << ended;
    }
}

// With no filter the reports take every issued row but those of staff
// outside the counts, dismissed employees included; "Bendra" sums one item
// over three employees; the detailed export writes dates with dashes.
TEST_P(StaffPrints, TheInventoryReportsTakeEveryIssuedRow) {
    ref(155, 8, "Kėdė");
    auto issue = [&](int tn, int kod, const char* value, int status) {
        add<db::INVENTORIUS>([=](db::INVENTORIUS_Rec& r) {
            r.TN = int16_t(tn);
            r.KOD = kod;
            r.VERTE = st::Decimal::parse(QString::fromLatin1(value)).value();
            r.KIEKIS = st::Decimal(2);
            r.STATUSAS = uint8_t(status);
            r.INV_DATA = day(2024, 3, 5);
        });
    };
    // The rows that count are 10.5, 20 and 30, together 60.5. The 99 was returned and the 40
    // belongs to employee 5. Three rows of quantity 2 give 6; the value is summed as stored and
    // not multiplied by the quantity.
    issue(1, 8, "10.5", 0);
    issue(2, 8, "20", 0);
    issue(3, 8, "30", 0);
    issue(3, 8, "99", 1);
    issue(5, 8, "40", 0);
    // Employee 5 stands outside the staff counts.
    ASSERT_EQ(usr::NE_PERS_F1(employee(5)), 1);
    hr::staff::InventoryParams p;
    {
        ui::TableUses uses{ctx->table<db::INVENTORIUS>(), ctx->table<db::ZM01D>()};
        const std::vector<hr::staff::IssuedRow> rows = hr::staff::issuedRowsOf(*ctx, p);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[1].name, QStringLiteral("Baranauskienė Ona"));
        const std::vector<hr::staff::ItemTotal> totals = hr::staff::issuedTotals(*ctx, p);
        ASSERT_EQ(totals.size(), 1u);
        EXPECT_EQ(totals[0].value, st::Decimal::parse(QStringLiteral("60.5")).value());
        EXPECT_EQ(totals[0].quantity, st::Decimal(6));
        hr::staff::InventoryParams unit = p;
        unit.unit = 2;
        EXPECT_EQ(hr::staff::issuedRowsOf(*ctx, unit).size(), 1u);
    }
    exportToFile();
    {
        RecordingHost h;
        hr::staff::INVENTOR_R2(*ctx, h, rpt::ReportSession{}, p);
        const QString text = pdfOf(h);
        EXPECT_TRUE(text.contains(QStringLiteral("Baranauskienė Ona")));
        EXPECT_TRUE(text.contains(QStringLiteral("2024.03.05")));
        // The preview prints the date with dots and the export writes it with dashes, so the same
        // row is looked for in both forms.
        bool dashed = false;
        for (const QString& l : exported())
            if (l.contains(QStringLiteral("\"2024-03-05\""))) dashed = true;
        EXPECT_TRUE(dashed);
    }
    {
        RecordingHost h;
        hr::staff::INVENTOR_R3(*ctx, h, rpt::ReportSession{}, p);
        const QString text = pdfOf(h);
        EXPECT_TRUE(text.contains(QStringLiteral("8 Kėdė")));
        EXPECT_TRUE(text.contains(QStringLiteral("60.50")));
    }
    hr::staff::InventoryParams nobody = p;
    nobody.tn = 99;
    RecordingHost h;
    hr::staff::INVENTOR_R2(*ctx, h, rpt::ReportSession{}, nobody);
    EXPECT_EQ(h.empty, 1);
    // Rows added out of order are listed by staff number and issue date, a
    // row of a staff number without a card with a blank name.
    add<db::INVENTORIUS>([&](db::INVENTORIUS_Rec& r) {
        // This row is older than the one employee 1 already has but is added after it, so the list
        // has to sort by date within an employee.
        r.TN = 1;
        r.KOD = 8;
        r.INV_DATA = day(2023, 1, 2);
    });
    add<db::INVENTORIUS>([&](db::INVENTORIUS_Rec& r) {
        // No card exists for staff number 0. Such a row is still listed, with an empty name,
        // unlike that of employee 5, whose card rules him out.
        r.TN = 0;
        r.KOD = 8;
        r.INV_DATA = day(2024, 1, 2);
    });
    ui::TableUses uses{ctx->table<db::INVENTORIUS>(), ctx->table<db::ZM01D>()};
    std::vector<std::pair<int, int32_t>> order;
    QStringList names;
    for (const hr::staff::IssuedRow& r : hr::staff::issuedRowsOf(*ctx, p)) {
        order.push_back({r.row.TN, r.row.INV_DATA});
        names << r.name;
    }
    const std::vector<std::pair<int, int32_t>> sorted = {
        {0, day(2024, 1, 2)}, {1, day(2023, 1, 2)}, {1, day(2024, 3, 5)}, {2, day(2024, 3, 5)}, {3, day(2024, 3, 5)}};
    EXPECT_EQ(order, sorted);
    ASSERT_FALSE(names.isEmpty());
    EXPECT_TRUE(names[0].isEmpty());
}

// The menu's upgrades report and protocol form by their names, through
// their windows: a period that is no date keeps the window open; the
// period, the status and the employee confirmed choose the rows printed;
// the protocol's unit and next-training date likewise; "Atšaukti" prints
// nothing and keeps the protocol's filter.
TEST_P(StaffPrints, TheUpgradesAndProtocolWindowsPrintWhatWasConfirmed) {
    for (auto [tn, number, on] :
         {std::tuple{7, "K-1", day(2024, 1, 10)}, std::tuple{2, "K-5", day(2024, 1, 15)}, std::tuple{1, "K-6", day(2024, 3, 1)}})
        add<db::KVALIF>([=](db::KVALIF_Rec& k) {
            k.TN = int16_t(tn);
            k.LN = number;
            k.LD = on;
        });
    // Collects what the windows print. next() arms it for one preview and has to be called before
    // the ok() that prints, because the preview opens during that call.
    staff_test::SavedPreviews previews;
    // Runs the report by its menu name. The handler is set up before start() because the modal
    // window opens and closes inside that call. The counter proves the body ran exactly once;
    // otherwise its checks could be skipped unnoticed.
    auto upgrades = [&](std::function<void(fm::FormWindow*)> body) {
        int seen = 0;
        forms_test::onModal<fm::FormWindow>(body, &seen, QStringLiteral("KVAL_F"));
        staff_test::start(*ctx, "KVAL_R");
        EXPECT_EQ(seen, 1);
    };
    upgrades([&](fm::FormWindow* w) {
        // Each run opens on this month up to today.
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("LAIK_PR"))->text(), QStringLiteral("2024.06.01"));
        // Month 13 makes this no date, so ok() has to leave the window open. No preview is armed
        // yet, as nothing should print at this point.
        w->findChild<QLineEdit*>(QStringLiteral("LAIK_PR"))->setText(QStringLiteral("2024.13.45"));
        w->ok();
        EXPECT_TRUE(w->isVisible());
        staff_test::typeIn(w, "LAIK_PR", QStringLiteral("2024.01.01"));
        staff_test::typeIn(w, "LAIK_PAB", QStringLiteral("2024.01.31"));
        // Chooses the status that includes the dismissed, so K-5 of employee 2 is expected beside
        // K-1.
        w->findChild<QRadioButton*>(QStringLiteral("AT_TIP2"))->click();
        previews.next();
        w->ok();
    });
    ASSERT_EQ(previews.shown, 1);
    for (const char* s : {"K-1", "K-5", "[ 2024.01.01, 2024.01.31 ]"})
        EXPECT_TRUE(previews.text.contains(QString::fromUtf8(s))) << s << "\n" << previews.text.toStdString();
    EXPECT_FALSE(previews.text.contains(QStringLiteral("K-6")));
    // Only the working, or the one employee chosen, whatever his status.
    for (auto [employee, shown, hidden] : {std::tuple{"", "K-1", "K-5"}, std::tuple{"2", "K-5", "K-1"}}) {
        // The window is opened anew and the status is left as it stands. With no employee typed
        // K-1 prints and K-5 does not; with 2 typed it is the other way round.
        upgrades([&](fm::FormWindow* w) {
            staff_test::typeIn(w, "LAIK_PR", QStringLiteral("2024.01.01"));
            staff_test::typeIn(w, "LAIK_PAB", QStringLiteral("2024.01.31"));
            staff_test::typeIn(w, "TNA", QString::fromLatin1(employee));
            previews.next();
            w->ok();
        });
        EXPECT_TRUE(previews.text.contains(QString::fromLatin1(shown))) << employee;
        EXPECT_FALSE(previews.text.contains(QString::fromLatin1(hidden))) << employee;
    }
    // Cancelling opens no preview, so the armed timer is still waiting afterwards. It is deleted
    // so that it cannot act on a later window.
    QTimer* unmet = previews.next();
    upgrades([](fm::FormWindow* w) { w->cancel(); });
    delete unmet;
    EXPECT_EQ(previews.shown, 3);

    for (auto [tn, name, unit, next] :
         {std::tuple{1, "Adomaitis Jonas", 5, day(2016, 3, 1)}, std::tuple{3, "Celiešius Petras", 5, day(2015, 1, 1)},
          std::tuple{7, "Gintalas Kazys", 1, day(2017, 1, 1)}})
        add<db::DSSASM>([=](db::DSSASM_Rec& r) {
            r.ID = 1;
            r.TN = int16_t(tn);
            r.PVT = QString::fromUtf8(name);
            r.ST = int16_t(unit);
            r.SMOK_DAT = next;
        });
    auto protocol = [&](std::function<void(fm::FormWindow*)> body) {
        int seen = 0;
        forms_test::onModal<fm::FormWindow>(body, &seen, QStringLiteral("DSS_F"));
        staff_test::start(*ctx, "DSS_MOKYMAI_R");
        EXPECT_EQ(seen, 1);
    };
    unmet = previews.next();
    // The unit is typed before cancelling, so a filter still at 0 afterwards shows that the entry
    // is taken over on confirmation only.
    protocol([](fm::FormWindow* w) {
        staff_test::typeIn(w, "DASST", QStringLiteral("5"));
        w->cancel();
    });
    delete unmet;
    EXPECT_EQ(previews.shown, 3);
    EXPECT_EQ(hr::staff::protocolFilter().unit, 0);
    protocol([&](fm::FormWindow* w) {
        staff_test::typeIn(w, "DASST", QStringLiteral("5"));
        // From 2015-06-01 Celiešius, due on 2015-01-01, is too early. Gintalas is late enough but
        // in unit 1, so Adomaitis alone remains.
        staff_test::typeIn(w, "SMOKDAT", QStringLiteral("2015.06.01"));
        previews.next();
        w->ok();
    });
    ASSERT_EQ(previews.shown, 4);
    EXPECT_TRUE(previews.text.contains(QStringLiteral("Adomaitis Jonas"))) << previews.text.toStdString();
    for (const char* s : {"Celiešius", "Gintalas"}) EXPECT_FALSE(previews.text.contains(QString::fromUtf8(s))) << s;
}

// The employee list's incentives and hygiene lists and the menu's
// inventory reports by their names, through their windows: the kind, the
// selection, the date and the filters confirmed choose the rows printed;
// the inventory variant chosen is offered again at the next opening.
TEST_P(StaffPrints, TheListsWindowsPrintWhatWasConfirmed) {
    for (auto [tn, on, kind, text] :
         {std::tuple{7, day(2024, 5, 20), "0", "Premija"}, std::tuple{3, day(2024, 5, 21), "1", "Pastaba"},
          std::tuple{1, day(2024, 4, 1), "0", "Padėka"}})
        add<db::PASKNUOB>([=](db::PASKNUOB_Rec& r) {
            r.TN = int16_t(tn);
            r.ID = on;
            r.PN = kind;
            r.PAV = QString::fromUtf8(text);
        });
    staff_test::SavedPreviews previews;
    // The procedure and the window are passed separately because their names may differ:
    // PASKNUOB_R opens PASKNUOB_F, while INVENTOR_R2_F serves as both.
    auto window = [&](const char* procedure, const char* name, std::function<void(fm::FormWindow*)> body) {
        int seen = 0;
        forms_test::onModal<fm::FormWindow>(body, &seen, QString::fromLatin1(name));
        staff_test::start(*ctx, procedure);
        EXPECT_EQ(seen, 1) << name;
    };
    window("PASKNUOB_R", "PASKNUOB_F", [&](fm::FormWindow* w) {
        // Each run opens on today's penalties.
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("FROM"))->text(), QStringLiteral("2024.06.01"));
        EXPECT_TRUE(w->findChild<QRadioButton*>(QStringLiteral("KIND0"))->isChecked());
        staff_test::typeIn(w, "FROM", QStringLiteral("2024.05.01"));
        // Day 0 is no date, so the window has to stay open here as well.
        w->findChild<QLineEdit*>(QStringLiteral("TO"))->setText(QStringLiteral("2024.05.00"));
        w->ok();
        EXPECT_TRUE(w->isVisible());
        staff_test::typeIn(w, "TO", QStringLiteral("2024.05.31"));
        // KIND1 selects the incentives. In May that leaves "Premija": "Pastaba" is a penalty and
        // "Padėka" is from April.
        w->findChild<QRadioButton*>(QStringLiteral("KIND1"))->click();
        previews.next();
        w->ok();
    });
    ASSERT_EQ(previews.shown, 1);
    EXPECT_TRUE(previews.text.contains(QStringLiteral("PASKATINIMŲ SĄRAŠAS"))) << previews.text.toStdString();
    EXPECT_TRUE(previews.text.contains(QStringLiteral("Premija")));
    for (const char* s : {"Pastaba", "Padėka"}) EXPECT_FALSE(previews.text.contains(QString::fromUtf8(s))) << s;

    for (auto [tn, number, checked, next] :
         {std::tuple{1, "K-1", day(2024, 1, 10), day(2025, 1, 10)}, std::tuple{3, "K-3", day(2023, 1, 1), day(2023, 12, 31)}})
        add<db::ZMHIG>([=](db::ZMHIG_Rec& r) {
            r.TN = int16_t(tn);
            r.NR = number;
            r.A_DATA = checked;
            r.B_DATA = next;
        });
    // Does not arm a preview itself. The callers do, since one of the two runs prints and the
    // other must not.
    auto booklets = [&](const char* date) {
        window("ZMHIG_R", "ZMHIG_F2", [&](fm::FormWindow* w) {
            EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("DATE"))->text(), QStringLiteral("2024.06.01"));
            w->findChild<QRadioButton*>(QStringLiteral("SEL1"))->click();
            staff_test::typeIn(w, "DATE", QString::fromLatin1(date));
            w->ok();
        });
    };
    previews.next();
    booklets("2024.06.01");
    ASSERT_EQ(previews.shown, 2);
    EXPECT_TRUE(previews.text.contains(QStringLiteral("Adomaitis Jonas"))) << previews.text.toStdString();
    EXPECT_FALSE(previews.text.contains(QStringLiteral("Celiešius Petras")));
    // Nobody holds a valid booklet on the later date: nothing to print.
    QTimer* unmet = previews.next();
    // Booklet 1 is valid until 2025-01-10 and booklet 3 ended in 2023, so the selection is empty
    // on this date.
    booklets("2025.02.01");
    delete unmet;
    EXPECT_EQ(previews.shown, 2);
    EXPECT_EQ(presenter.langeliai, 1);

    ref(155, 8, "Kėdė");
    for (auto [tn, value] : {std::pair{1, "10"}, std::pair{3, "30"}})
        add<db::INVENTORIUS>([=](db::INVENTORIUS_Rec& r) {
            r.TN = int16_t(tn);
            r.KOD = 8;
            r.VERTE = st::Decimal::parse(QString::fromLatin1(value)).value();
            r.KIEKIS = st::Decimal(1);
            r.INV_DATA = day(2024, 3, 5);
        });
    // The variant is kept for the whole run of the program, so an earlier test could have left
    // another one and the first check on ATASK_TIP0 would fail.
    hr::staff::setInventoryVariant(0);
    const int before = previews.shown;
    // The variant chosen stays for the program's run: back to the first
    // whatever this test leaves.
    struct Variant {
        // A destructor also runs when an ASSERT leaves the test early, which a call on the last
        // line would not.
        ~Variant() { hr::staff::setInventoryVariant(0); }
    } restore;
    window("INVENTOR_R2_F", "INVENTOR_R2_F", [&](fm::FormWindow* w) {
        EXPECT_TRUE(w->findChild<QRadioButton*>(QStringLiteral("ATASK_TIP0"))->isChecked());
        staff_test::typeIn(w, "ST", QStringLiteral("2"));
        previews.next();
        w->ok();
    });
    EXPECT_EQ(previews.shown, before + 1);
    EXPECT_TRUE(previews.text.contains(QStringLiteral("Celiešius Petras"))) << previews.text.toStdString();
    EXPECT_FALSE(previews.text.contains(QStringLiteral("Adomaitis Jonas")));
    window("INVENTOR_R2_F", "INVENTOR_R2_F", [&](fm::FormWindow* w) {
        // The unit typed last time is not kept, unlike the variant. With the field empty both
        // employees are taken, and 10 + 30 gives the 40.00 checked below.
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("ST"))->text(), QString());
        w->findChild<QRadioButton*>(QStringLiteral("ATASK_TIP1"))->click();
        previews.next();
        w->ok();
    });
    EXPECT_EQ(previews.shown, before + 2);
    EXPECT_TRUE(previews.text.contains(QStringLiteral("8 Kėdė"))) << previews.text.toStdString();
    EXPECT_TRUE(previews.text.contains(QStringLiteral("40.00")));
    unmet = previews.next();
    window("INVENTOR_R2_F", "INVENTOR_R2_F", [](fm::FormWindow* w) {
        EXPECT_TRUE(w->findChild<QRadioButton*>(QStringLiteral("ATASK_TIP1"))->isChecked());
        w->cancel();
    });
    delete unmet;
    EXPECT_EQ(previews.shown, before + 2);
}

// Makes each test above run once for every value backends() returns, with backendName giving the
// ending of the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, StaffPrints, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
