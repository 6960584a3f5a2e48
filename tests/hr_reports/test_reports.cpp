// The employee lists over rows read from the tables, on both backends: the
// report frame's edge cases, the employed-on-a-date test and its warnings,
// the configurable list's filters and age, the telephone list, the
// register's lists, the files list, the hired and dismissed list and the
// military notices, the average headcount, the children under an age, the
// education records and the expiries; their pages, their PDFs read back and
// their exports.
#include "../report/tools.h"
#include "company.h"
#include "dialogs/values.h"
#include "hr/core/state.h"
#include "hr/reports/ages.h"
#include "hr/reports/ata05.h"
#include "hr/reports/ata06_r.h"
#include "hr/reports/ata15_r.h"
#include "hr/reports/dabs_r.h"
#include "hr/reports/darb_sk_r.h"
#include "hr/reports/employee_lists.h"
#include "hr/reports/expiry_r.h"
#include "hr/reports/gimtadien.h"
#include "hr/reports/layout.h"
#include "hr/reports/mas20_r.h"
#include "hr/reports/vaikai_r.h"
#include "hr/reports/zmihi_r.h"
#include "hr/sick/certificates.h"
#include "report/export.h"
#include "report/output.h"
#include "support/demo.h"
#include "support/recording_host.h"
#include "tables/absence.h"
#include "tables/staff.h"
#include "ui/checkopen.h"
#include "users/status.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstring>

using emp_test::day;

namespace {

using namespace hr::reports;

// Joins the texts of the pages in page order, one list entry for each drawn text. Searching this
// list therefore compares whole entries, while searching a PDF's text finds fragments.
QStringList textsOf(const rpt::Document& d) {
    QStringList t;
    for (int p = 0; p < d.count(); ++p) t << d.texts(p);
    return t;
}

// The fixture of the table-backed report tests. Its helpers change cards and add orders, point the
// export at a file in a temporary directory, and read exports and PDFs back. Cards 1 to 7 come
// from the base company, and each test changes them for its own case.
class Reports : public emp_test::Company {
protected:
    void SetUp() override {
        emp_test::Company::SetUp();
        // A skip or a fatal failure in the base set-up returns from the base function only, so
        // without this check the lines below would go on to write reference rows without a usable
        // company.
        if (IsSkipped() || HasFatalFailure()) return;
        ref(60, 3, "Eilinis");
        ref(9, 2, "Antrinis");
        ref(33, 3, "Vyriausiasis buhalteris");
        // Both callbacks do nothing, so a finished export sets off no further action during a
        // test. The last value is the temporary directory.
        rpt::setExportSinks({[](const QString&) {}, [](const QString&, const QString&) {}, dir.path()});
    }
    void TearDown() override {
        // The export settings and sinks are kept outside the fixture. They are reset before the
        // base is torn down, so the next test does not export into a directory that is about to
        // disappear.
        rpt::setExportSettings({});
        rpt::setExportSinks({});
        emp_test::Company::TearDown();
    }
    // Reads the card by its number, lets the caller change it and writes it back. Rows taken with
    // readStaff before the call keep the old values, so tests change cards first and read the
    // staff afterwards. A failed assertion leaves this helper but not the calling test.
    void card(int tn, const std::function<void(db::ZM01D_Rec&)>& change) {
        auto& z = open<db::ZM01D>();
        z.clear();
        z.rec.TN = int16_t(tn);
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
        change(z.rec);
        ASSERT_TRUE(z.put());
    }
    // An HR order: kind "0" hiring, "1" change, "2" dismissal.
    void order(int tn, int32_t pd, int position, const char* kind, int32_t effective, int32_t dismissal = 0, int unit = 0,
               int post = 0) {
        auto& o = open<db::PASKYR>();
        o.clear();
        o.rec.TN = int16_t(tn);
        o.rec.PD = pd;
        // Callers count positions from 1 and the order stores them from 0: a second position,
        // given as 2, is stored as 1.
        o.rec.ET_NR = uint8_t(position - 1);
        o.rec.PR_POZ = kind;
        o.rec.SUTDATA = effective;
        o.rec.ATDAT = dismissal;
        o.rec.ST = int16_t(unit);
        o.rec.PAR = int16_t(post);
        ASSERT_TRUE(o.add());
    }
    // Must be called before the report runs, because the report writes its export during the run
    // using the settings in force then. Returns the full path for reading the file back.
    QString exportTo(const char* name) {
        const QString f = dir.filePath(QString::fromLatin1(name));
        rpt::setExportSettings({3, QLatin1Char(';'), 1, f});
        return f;
    }
    // Decodes the export from Windows-1257 and splits it at CR LF, dropping empty lines, so the
    // line numbers in the tests count filled lines only. A file that cannot be opened gives an
    // empty list, which the size assertions then catch.
    static QStringList lines(const QString& file) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return st::fromCp1257(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // Counts the separators between quoted fields and adds one: three quoted fields have two
    // separators. This relies on each field being quoted. An empty line counts as one field.
    static int fields(const QString& line) { return int(line.count(QStringLiteral("\";\""))) + 1; }
    // Saves the document under its own title and returns the text read back from the file. A
    // document with the same title replaces the earlier file, which does no harm because the text
    // has already been taken out.
    QString pdfOf(const rpt::Document& d) {
        const QString file = dir.filePath(d.title + QStringLiteral(".pdf"));
        QString error;
        EXPECT_TRUE(rpt::writePdf(d, file, {}, &error)) << error.toStdString();
        return report_test::pdfText(file);
    }
    // The configurable list's rows for these parameters.
    std::vector<A05Row> rows05(const A05Params& p) {
        A05Run run;
        run.p = p;
        run.today = app::today();
        // The rows point into the staff rows, which the fixture keeps.
        staff = readStaff(*ctx, kAta05Needs);
        RefNames names(*ctx);
        return A05_rows(*ctx, run, names, staff);
    }
    StaffRows staff;
    static std::vector<int> tns(const std::vector<A05Row>& r) {
        std::vector<int> t;
        for (const A05Row& x : r) t.push_back(x.card->TN);
        return t;
    }
    // Parameters that let every working employee through.
    static A05Params everyone() {
        A05Params p;
        p.workedFrom = p.workedTo = 0;
        return p;
    }
    rpt::ReportSession session{{QStringLiteral("UAB Bandymas"), QStringLiteral("Vilnius"), QString()}};
    // Holds both the exports and the PDFs, and is deleted with its contents when the fixture is
    // destroyed.
    QTemporaryDir dir;
};

}  // namespace

// Response 2 means that nothing was produced and 1 that there is a document. An empty source must
// not leave a blank page behind, hence the check that the host got no preview at all.
TEST_P(Reports, TheFrameGivesNoPreviewForAnEmptySourceOnePageForOneRecordAndPrintsCopiesInTheirOrder) {
    rpt::Layout l;
    l.title = QStringLiteral("Bandymas");
    rpt::Band d;
    d.height = 200;
    d.elements.push_back(rpt::text(0, 0, 1000, 200, QStringLiteral("eilutė")));
    l.details[0] = d;
    RecordingHost h;
    rpt::ListWalk<int> none({}, [](rpt::Engine& e, const int&) { e.detail(0); });
    const rpt::RunResult empty = rpt::runReport(h, none, l);
    EXPECT_EQ(empty.response, 2);
    EXPECT_TRUE(h.previews.empty());
    rpt::ListWalk<int> one({1}, [](rpt::Engine& e, const int&) { e.detail(0); });
    EXPECT_EQ(rpt::runReport(h, one, l).response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    EXPECT_EQ(h.previews[0].count(), 1);
    rpt::PrintOptions o;
    // This type prints a range, here pages 2 to 3 of four, in two copies. Order 1 gives whole
    // copies one after another, 2 3 2 3, and order 0 repeats each page before the next, 2 2 3 3.
    o.type = 3;
    o.first = 2;
    o.last = 3;
    o.copies = 2;
    o.order = 1;
    EXPECT_EQ(rpt::assemblePrint(4, o), (std::vector<int>{2, 3, 2, 3}));
    o.order = 0;
    EXPECT_EQ(rpt::assemblePrint(4, o), (std::vector<int>{2, 2, 3, 3}));
}

TEST_P(Reports, DarbDirbRebuildsEarlierTermsFromTheOrdersAndTellsOrdersThatDoNotPair) {
    open<db::PASKYR>();
    // Hired 2010, dismissed 2012-06-30, hired again 2015 (the card's date).
    order(1, day(2009, 12, 20), 1, "0", day(2010, 1, 1));
    order(1, day(2012, 6, 20), 1, "2", day(2012, 6, 30), day(2012, 6, 30));
    order(1, day(2014, 12, 20), 1, "0", day(2015, 1, 1));
    bool ignore = false;
    // The card knows only the second hiring. The term from 2010 to 2012 can be found from the
    // orders alone, which is why the dates before this one go through them.
    const int32_t hired = day(2015, 1, 1);
    // The day of dismissal no longer counts as employed: 30 June 2012 gives 0, as does the gap
    // before the second hiring. The hiring day itself counts, and a date of 0 is answered with 1.
    struct Case {
        int32_t date;
        int answer;
    } cases[] = {{day(2011, 5, 5), 1}, {day(2012, 6, 30), 0}, {day(2013, 1, 1), 0}, {0, 1}, {hired, 1}, {day(2016, 1, 1), 1}};
    for (const Case& c : cases)
        EXPECT_EQ(usr::DARB_DIRB(*ctx, 1, c.date, hired, 0, QStringLiteral("Adomaitis Jonas"), &ignore), c.answer) << c.date;
    // The same rule for the dismissal date on the card: on that very day the answer is 0. The
    // orders so far pair up, so no warning may have been shown.
    EXPECT_EQ(usr::DARB_DIRB(*ctx, 1, day(2020, 1, 1), hired, day(2020, 1, 1), QString(), &ignore), 0);
    EXPECT_TRUE(seam.shown.empty());

    // A dismissal without a hiring (A), two hirings (B), two dismissals (C):
    // each told once under the employee's name; "Tęsti" goes on.
    order(2, day(2010, 1, 1), 1, "2", day(2010, 1, 1), day(2010, 1, 1));
    order(2, day(2011, 1, 1), 1, "0", day(2011, 1, 1));
    order(2, day(2012, 1, 1), 1, "0", day(2012, 1, 1));
    order(2, day(2013, 1, 1), 1, "2", day(2013, 1, 1), day(2013, 1, 1));
    order(2, day(2014, 1, 1), 1, "2", day(2014, 1, 1), day(2014, 1, 1));
    // One scripted answer for each expected warning; 1 presses the first button, which goes on.
    // The date asked about lies after the first hiring and before the second, yet the later faults
    // are told too, so the history is checked whole.
    seam.answers = {1, 1, 1};
    EXPECT_EQ(usr::DARB_DIRB(*ctx, 2, day(2011, 6, 1), day(2019, 1, 1), 0, QStringLiteral("Baranauskienė Ona"), &ignore), 1);
    ASSERT_EQ(seam.shown.size(), 3u);
    EXPECT_EQ(seam.shown[0].caption, QStringLiteral("Baranauskienė Ona"));
    EXPECT_TRUE(seam.shown[0].text.contains(QStringLiteral("Nėra priėmimo įsakymo")));
    EXPECT_TRUE(seam.shown[1].text.contains(QStringLiteral("du išeilės priemimo")));
    EXPECT_TRUE(seam.shown[2].text.contains(QStringLiteral("du išeilės atleidimo")));
    EXPECT_EQ(seam.shown[0].labels, (QStringList{QStringLiteral("Tęsti"), QStringLiteral("Ignoruoti visus")}));
    EXPECT_FALSE(ignore);
    // "Ignoruoti visus": silent for the rest of the run, and the second
    // hiring opens a term of its own.
    seam.shown.clear();
    // Answer 2 presses the second button and sets the flag that the caller passes in. The same
    // three faults now show one warning, because the flag is tested before each later one.
    seam.answers = {2};
    usr::DARB_DIRB(*ctx, 2, day(2011, 6, 1), day(2019, 1, 1), 0, QString(), &ignore);
    EXPECT_TRUE(ignore);
    EXPECT_EQ(seam.shown.size(), 1u);
    // The flag is still set from the call before, so the count of warnings stays at one. The date
    // lies after the second hiring and before the first dismissal that follows, and counts as
    // employed.
    EXPECT_EQ(usr::DARB_DIRB(*ctx, 2, day(2012, 6, 1), day(2019, 1, 1), 0, QString(), &ignore), 1);
    EXPECT_EQ(seam.shown.size(), 1u);
    // No orders and a date before the hire: 0, nothing told.
    EXPECT_EQ(usr::DARB_DIRB(*ctx, 7, day(2010, 1, 1), day(2017, 6, 1), 0, QString(), &ignore), 0);
}

// "Ignoruoti visus" answered to an employment-history warning in one list
// holds for the later lists of the program's run, until the configurable
// list starts.
TEST_P(Reports, IgnoreAllInOneListHoldsForTheLaterLists) {
    // The flag belongs to the program's state and not to one list, so its value is put back when
    // the test ends. It starts as false, or the first list would already be silent.
    testing_support::Restore<bool> keep(hr::state().ATA.NUTRAUKTI_CIKLA);
    hr::state().ATA.NUTRAUKTI_CIKLA = false;
    // The hiring date is set later than the list's date of June 2011. That sends the employment
    // test to the orders, where the unpaired dismissal waits.
    card(2, [](db::ZM01D_Rec& r) {
        r.DPDAT = day(2019, 1, 1);
        r.ATDAT = 0;
    });
    open<db::PASKYR>();
    order(2, day(2010, 1, 1), 1, "2", day(2010, 1, 1), day(2010, 1, 1));  // a dismissal without a hiring
    const ListChoice c{1, 0, day(2011, 6, 1)};
    // A single answer is scripted for three lists. If a later list asked again, the count of shown
    // messages below would rise above one.
    seam.answers = {2};
    RecordingHost first;
    DARB_R(*ctx, first, session, c, ListOrder{});
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].caption, QStringLiteral("Baranauskienė Ona"));
    // One list of each kind follows, so the test covers both the repeated report and another one
    // that shares the flag.
    RecordingHost second, simple;
    DARB_R(*ctx, second, session, c, ListOrder{});
    DARB_R_SIMPLE(*ctx, simple, session, c, false);
    EXPECT_EQ(seam.shown.size(), 1u);
}

TEST_P(Reports, TheConfigurableListJudgesEachPositionOnItsStateAtThePeriodsEnd) {
    open<db::PASKYR>();
    // 1 moves to unit 2 and post 3 in 2023; 7 holds a second position of
    // rate 0 from 2022; 3 is dismissed by order at the end of 2023.
    order(1, day(2020, 2, 20), 1, "0", day(2020, 3, 1), 0, 1, 1);
    order(1, day(2023, 2, 20), 1, "1", day(2023, 3, 1), 0, 2, 3);
    card(7, [](db::ZM01D_Rec& r) {
        r.DPDAT2 = day(2022, 1, 1);
        r.PAR2 = 2;
        r.ST2 = 2;
        r.ETATAS2 = st::Decimal(0);
    });
    order(7, day(2017, 5, 20), 1, "0", day(2017, 6, 1), 0, 2, 1);
    order(7, day(2021, 12, 20), 2, "0", day(2022, 1, 1), 0, 2, 2);

    A05Params p = everyone();
    // Both ends on one day ask who was employed on that day, and the state of each position is
    // taken at it as well.
    p.workedFrom = p.workedTo = day(2024, 6, 1);
    std::vector<A05Row> r = rows05(p);
    // Returns a pointer into r, or null when the employee is not listed. The pointers hold until r
    // is assigned again further down, and the lambda then searches the new rows.
    auto rowOf = [&](int tn) -> const A05Row* {
        for (const A05Row& x : r)
            if (x.card->TN == tn) return &x;
        return nullptr;
    };
    ASSERT_NE(rowOf(1), nullptr);
    EXPECT_EQ(rowOf(1)->state.unit, 2);
    EXPECT_EQ(rowOf(1)->state.post, 3);
    // At the end of 2022 the order of 2023 is not yet in force.
    EXPECT_EQ(positionState(employee(1), readStaff(*ctx, N_ORDERS).ordersOf(1), 0, day(2022, 12, 31)).post, 1);
    // Unused, outside the staff and "8" cards never; 2 (dismissed 2023)
    // not in the period of today, nor 3, whose dismissal date (2099) and
    // hire date both lie outside it and who has no orders.
    EXPECT_EQ(tns(r), (std::vector<int>{1, 7}));
    p.unit = 2;
    // Employee 1 passes the filter for unit 2 through the move of 2023, so the filter looks at the
    // state on the date and not at the unit of the first order.
    EXPECT_EQ(tns(rows05(p)), (std::vector<int>{1, 7}));
    p.unit = 0;
    // A fragment of the title, anywhere and in any case.
    p.fragment = QStringLiteral("BUHALT  ");
    // The trailing blanks of the fragment are dropped and case is ignored. The word stands in the
    // middle of the title of post 3, which 1 has held since the move.
    EXPECT_EQ(tns(rows05(p)), (std::vector<int>{1}));
    p.fragment.clear();

    // Every position: 7 in two rows, the first counted; the rate 0 prints 1.
    p.position = 9;
    p.order = 3;
    r = rows05(p);
    EXPECT_EQ(tns(r), (std::vector<int>{1, 7, 7}));
    const QString file = exportTo("ata05.csv");
    RecordingHost h;
    EXPECT_EQ(ATA05_R(*ctx, h, session, p).response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    const QStringList texts = textsOf(h.previews[0]);
    EXPECT_TRUE(texts.contains(QStringLiteral("Visi etatai")));
    const QString pdf = pdfOf(h.previews[0]);
    for (const char* s : {"DARBUOTOJŲ SĄRAŠAS", "Adomaitis Jonas", "Gintalas Kazys", "Viso darbuotojų:", "įmonėje.", "1.000"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(s))) << s;
    const QStringList l = lines(file);
    // Four lines stand before the three rows: the last of them, at index 3, holds the column
    // headings and has as many fields as a row. Index 6 is the second position of 7, whose running
    // number stays empty because the employee was already counted.
    ASSERT_EQ(l.size(), 4 + 3);
    EXPECT_EQ(l[2], QStringLiteral("\"Visi etatai\""));
    EXPECT_EQ(fields(l[3]), 24);
    EXPECT_EQ(fields(l[6]), 24);
    EXPECT_TRUE(l[6].startsWith(QStringLiteral("\"\";\"7\";\"Gintalas Kazys\""))) << l[6].toStdString();
    EXPECT_TRUE(l[6].contains(QStringLiteral("\"1.000\"")));
    // The footer's count: the first positions (two), the rates' total three.
    EXPECT_TRUE(texts.contains(QStringLiteral("2"))) << texts.join(QLatin1Char('|')).toStdString();
    // The three rates add up to 3.000 because the stored 0 of the second position counts as 1,
    // just as it is printed.
    EXPECT_TRUE(texts.contains(QStringLiteral("3.000")));
    p.position = 2;
    EXPECT_TRUE(rows05(p).empty());
}

TEST_P(Reports, TheConfigurableListsPeriodHiringSickLeaveAndContractFilters) {
    open<db::PASKYR>();
    open<db::BIULDAT>();
    open<db::ZMSUTA>();
    A05Params p = everyone();
    // Employed in the period: a card with a dismissal date passes when its
    // hire or its dismissal lies in the period: 2 (dismissed 2023-01-31)
    // for 2022 to mid-2023, not for 2024; with only an end, whoever was
    // hired by it.
    p.workedFrom = day(2022, 1, 1);
    // Employee 3 has a dismissal date of 2099 and a hiring in 2021, both outside this period, and
    // is therefore missing here although 2 is listed.
    p.workedTo = day(2023, 6, 30);
    EXPECT_EQ(tns(rows05(p)), (std::vector<int>{1, 2, 7}));
    p.workedFrom = day(2024, 1, 1);
    p.workedTo = day(2024, 6, 1);
    EXPECT_EQ(tns(rows05(p)), (std::vector<int>{1, 7}));
    p.workedFrom = 0;
    EXPECT_EQ(tns(rows05(p)), (std::vector<int>{1, 2, 3, 7}));
    // An earlier term of 3's from the orders: hired 2010, dismissed 2012.
    order(3, day(2010, 1, 1), 1, "0", day(2010, 1, 1));
    order(3, day(2012, 1, 1), 1, "2", day(2012, 1, 1), day(2012, 1, 1));
    p.workedFrom = day(2011, 1, 1);
    p.workedTo = day(2011, 12, 31);
    EXPECT_EQ(tns(rows05(p)), (std::vector<int>{3}));
    // The whole period: a dismissal before its end drops out.
    p.wholePeriod = true;
    p.workedFrom = day(2022, 1, 1);
    p.workedTo = day(2023, 6, 30);
    EXPECT_EQ(tns(rows05(p)), (std::vector<int>{1, 7}));
    // Starts again from the open parameters, so that the period and the whole-period switch do not
    // narrow the sick-leave cases.
    p = everyone();

    // Sick leave: 3 from 2024-05-10 to 05-12.
    auto& b = open<db::BIULDAT>();
    b.clear();
    b.rec.TN = 3;
    b.rec.PR_DATA = day(2024, 5, 10);
    b.rec.PAB_DATA = day(2024, 5, 12);
    b.rec.NR = 1;
    ASSERT_TRUE(b.add());
    // A leave is listed when it shares at least one day with the period, and both ends count: its
    // last day, 12 May, is enough, and so is its first day, 10 May, as the end of a period. A
    // start without an end asks about that one day.
    struct Sick {
        int32_t from, to;
        std::vector<int> listed;
    } sick[] = {{day(2024, 5, 12), 0, {3}},
                {day(2024, 5, 13), 0, {}},  // one day only, the day after
                {day(2024, 5, 1), day(2024, 5, 10), {3}},
                {day(2024, 5, 13), day(2024, 5, 31), {}}};
    for (const Sick& s : sick) {
        p.sickFrom = s.from;
        p.sickTo = s.to;
        EXPECT_EQ(tns(rows05(p)), s.listed) << s.from << " " << s.to;
    }
    // The filters are combined, so each one is switched off before the next is tried.
    p.sickFrom = p.sickTo = 0;

    // Hired in the period: the card's date, else a hiring order's.
    p.hiredFrom = day(2021, 1, 1);
    p.hiredTo = day(2021, 12, 31);
    EXPECT_EQ(tns(rows05(p)), (std::vector<int>{3}));
    // The card of 7 still gives 2017 as the hiring date. The added order of February 2021 is
    // enough to bring the employee into the list for that year.
    order(7, day(2021, 2, 1), 1, "0", day(2021, 2, 1));
    EXPECT_EQ(tns(rows05(p)), (std::vector<int>{3, 7}));
    p.hiredFrom = p.hiredTo = 0;

    // Contracts: a fixed term ending by a date, or open-ended.
    auto& c = open<db::ZMSUTA>();
    c.clear();
    c.rec.TN = 1;
    c.rec.SUTNR = 5;
    c.rec.SUTDATA = day(2020, 3, 1);
    // Kind 1 is a contract with a fixed term and TIPAS_DAT is its end. With a limit of 30 June the
    // contract ending on 31 December is not listed, since the limit takes terms ending on or
    // before it.
    c.rec.SUT_TIPAS = 1;
    c.rec.TIPAS_DAT = day(2024, 12, 31);
    ASSERT_TRUE(c.add());
    p.contract = 1;
    EXPECT_EQ(tns(rows05(p)), (std::vector<int>{1}));
    p.contractEnd = day(2024, 6, 30);
    EXPECT_TRUE(rows05(p).empty());
    // Open-ended is the other half of the choice: it lists the employees that the fixed-term
    // choice left out. The limit date is cleared first, so that the kind is judged alone.
    p.contract = 2;
    p.contractEnd = 0;
    EXPECT_EQ(tns(rows05(p)), (std::vector<int>{2, 3, 7}));
}

TEST_P(Reports, TheAgeComesFromTheIdentityCodeAndItsCentury) {
    db::ZM01D_Rec z{};
    // The first digit gives the century and the next six give year, month and day: 3 851224 is 24
    // December 1985. The age grows on the birthday itself, 39 on 24 December 2024 and 38 the day
    // before. A code of 0 with no birth date gives age 0.
    struct Case {
        int64_t code;
        int32_t at;
        int age;
    } cases[] = {
        {38512240000LL, day(2024, 12, 24), 39},  // 24 December 1985
        {38512240000LL, day(2024, 12, 23), 38},  // the day before the birthday
        {50501010000LL, day(2024, 6, 1), 19},    // 5 and 6: the 2000s
        {60612310000LL, day(2024, 6, 1), 17},   {0, day(2024, 6, 1), 0},
    };
    for (const Case& c : cases) {
        z.ASM_KOD = st::Decimal::fromInt(c.code);
        // With no birth date on the card, the expected age can come from the code alone.
        z.GMD = 0;
        EXPECT_EQ(ageAt(z, c.at), c.age) << c.code;
    }
    // No valid date in the code: the card's birth date.
    z.ASM_KOD = st::Decimal::fromInt(39913990000LL);
    z.GMD = day(1990, 1, 1);
    EXPECT_EQ(ageAt(z, day(2024, 6, 1)), 34);
    // The first argument chooses the set of codes in which the second is read. The last text comes
    // out cut at 20 characters.
    EXPECT_EQ(A05_R_F2(2, QStringLiteral("M")), QStringLiteral("moteris"));
    EXPECT_EQ(A05_R_F2(4, QStringLiteral("N")), QStringLiteral("nenurodyta"));
    EXPECT_EQ(A05_R_F2(4, QStringLiteral("6")), QStringLiteral("aukštasis neuniversi"));
}

TEST_P(Reports, ThePhoneListHasTheWorkingWithAnAdditionalRowInTheirOrder) {
    auto& a = open<db::PAPILD>();
    // The list needs both a card that qualifies and a row in this table. Employee 4 gets a row in
    // order to show that the row alone is not enough.
    for (auto [tn, mobile] : {std::pair{1, "861111111"}, {3, "862222222"}, {4, "863333333"}, {7, "860000000"}}) {
        a.clear();
        a.rec.TN = tn;
        a.rec.MBTEL = QString::fromLatin1(mobile);
        ASSERT_TRUE(a.add());
    }
    // TTN is the work phone used for sorting. Employee 7 gets none here, which puts 7 ahead of 111
    // and 555 when the list is ordered by phone.
    card(1, [](db::ZM01D_Rec& r) { r.TTN = 555; });
    card(3, [](db::ZM01D_Rec& r) { r.TTN = 111; });
    // Inside this test the name means this lambda, which takes the employee numbers out of the
    // lines, and hides the fixture's helper that adds orders.
    auto order = [](const std::vector<PhoneLine>& l) {
        std::vector<int> t;
        for (const PhoneLine& x : l) t.push_back(x.tn);
        return t;
    };
    // 4's card is not in use; 2 left; those without a row are not listed.
    EXPECT_EQ(order(phoneLines(*ctx, 0, app::today())), (std::vector<int>{1, 3, 7}));
    // By phone: no work phone first, then by mobile and name.
    EXPECT_EQ(order(phoneLines(*ctx, 1, app::today())), (std::vector<int>{7, 3, 1}));
    RecordingHost h;
    EXPECT_EQ(DARB_TEL_R(*ctx, h, session, 0).response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    EXPECT_EQ(h.previews[0].title, QStringLiteral("ZM01D Report"));
    const QString pdf = pdfOf(h.previews[0]);
    for (const char* s : {"Darbuotojų telefonai", "Adomaitis Jonas", "862222222", "Gintalas Kazys"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(s))) << s;
}

TEST_P(Reports, TheRegistersListsFollowTheirModeAndExportTheirColumns) {
    card(3, [](db::ZM01D_Rec& r) {
        r.EMAIL = QStringLiteral("petras@example.lt");
        r.KKL = 2;
    });
    bool ignore = false;
    // The argument carries the mode before the bar and nothing after it. The date is set by hand,
    // so that the result does not depend on the day of the run.
    ListChoice c = ListChoice::fromArgument(QStringLiteral("1|"));
    c.date = day(2024, 6, 1);
    EXPECT_EQ(c.kind, 1);
    // Taken once after the card changes and used for each mode below. The modes differ only in the
    // choice, not in the data.
    const StaffRows rows = readStaff(*ctx, N_EXTRA);
    auto tnsOf = [](const std::vector<StaffCard>& cards) {
        std::vector<int> t;
        for (const StaffCard& z : cards) t.push_back(z.TN);
        return t;
    };
    // Mode 1 takes those employed on the date. Employee 3 stays in, since the dismissal date of
    // 2099 is still ahead, while 2 has left and 5 and 6 are outside the staff.
    EXPECT_EQ(tnsOf(listCards(*ctx, rows, c, ListOrder{}, &ignore)), (std::vector<int>{1, 3, 7}));
    // Mode 0: everyone in use, also outside the staff; 4: not the company's.
    c.kind = 0;
    EXPECT_EQ(tnsOf(listCards(*ctx, rows, c, ListOrder{}, &ignore)), (std::vector<int>{1, 2, 3, 5, 6, 7}));
    c.kind = 4;
    EXPECT_EQ(tnsOf(listCards(*ctx, rows, c, ListOrder{}, &ignore)), (std::vector<int>{5}));
    EXPECT_TRUE(modeLine(c).isEmpty());
    // Staff number first and descending.
    c.kind = 0;
    c.unit = 1;
    ListOrder o;
    // Moves the second key, the staff number, in front of the name and then turns the new first
    // key round. The minus sign marks descending, which gives 6, 5, 2, 1 for unit 1.
    o.moveUp(1);
    o.flip(0);
    EXPECT_TRUE(o.text().startsWith(QStringLiteral("-ZM0:TN,+ZM0:PVT,+ZM0:ST")));
    EXPECT_EQ(tnsOf(listCards(*ctx, rows, c, o, &ignore)), (std::vector<int>{6, 5, 2, 1}));

    c = ListChoice{1, 0, day(2024, 6, 1)};
    const QString file = exportTo("darb.csv");
    RecordingHost h;
    EXPECT_EQ(DARB_R(*ctx, h, session, c, ListOrder{}).response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    QString pdf = pdfOf(h.previews[0]);
    for (const char* s : {"DARBUOTOJŲ SĄRAŠAS", "(tik dirbantys datai", "Adomaitis Jonas", "Gintalas Kazys", "petras@example.lt",
                          "Kolektyvas: 2 Antrinis", "Viso darbuotojų:"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(s))) << s;
    QStringList l = lines(file);
    // Five lines come before the rows here, the last being the column headings. One row follows
    // for each of the three employees.
    ASSERT_EQ(l.size(), 5 + 3);
    EXPECT_EQ(fields(l[4]), 14);
    EXPECT_EQ(fields(l[5]), 14);
    EXPECT_TRUE(l[5].startsWith(QStringLiteral("\"1\";\"Adomaitis Jonas\";\"Direktorius\"")));

    exportTo("darb.csv");
    RecordingHost simple;
    EXPECT_EQ(DARB_R_SIMPLE(*ctx, simple, session, c, false).response, 1);
    ASSERT_EQ(simple.previews.size(), 1u);
    pdf = pdfOf(simple.previews[0]);
    for (const char* s : {"(pagal padalinį)", "Administracija", "Gamyba", "Celiešius Petras"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(s))) << s;
    l = lines(file);
    // The second report wrote to the same file name. The count of eight lines shows that it
    // replaced the first export and did not add to it.
    ASSERT_EQ(l.size(), 5 + 3);
    EXPECT_EQ(fields(l[4]), 7);
    EXPECT_EQ(fields(l[6]), 7);
}

TEST_P(Reports, TheFilesListHasThePositionsHeldOnTheDateOrLeftInThePeriod) {
    open<db::PASKYR>();
    order(1, day(2020, 2, 20), 1, "0", day(2020, 3, 1));
    order(7, day(2017, 5, 20), 1, "0", day(2017, 6, 1));
    // The second position has a start date on the card but no order and a rate of 0. It must still
    // give a line of its own.
    card(7, [](db::ZM01D_Rec& r) {
        r.DPDAT2 = day(2022, 1, 1);
        r.PAR2 = 2;
        r.ETATAS2 = st::Decimal(0);
    });
    // Mode 1 looks at one day, the last value, and leaves the start of the period at 0.
    FilesChoice c{1, 0, day(2024, 6, 1)};
    const StaffRows rows = readStaff(*ctx, kFilesNeeds);
    std::vector<FileLine> l = fileLines(*ctx, rows, c);
    // 3 has no order; 7's two positions; the size 0 is 1.
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].name, QStringLiteral("Adomaitis Jonas"));
    EXPECT_EQ(l[2].positionMark, QStringLiteral("(2)"));
    EXPECT_EQ(l[2].rate, st::Decimal(1));
    // Mode 2: a dismissal on either end of the period.
    c = {2, day(2023, 1, 31), day(2023, 2, 28)};
    l = fileLines(*ctx, rows, c);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].name, QStringLiteral("Baranauskienė Ona"));
    c = {2, day(2023, 1, 1), day(2023, 1, 31)};
    EXPECT_EQ(filesSubtitle(c), QStringLiteral("Atleisti nuo 2023.01.01 iki 2023.01.31"));
    const QString file = exportTo("bylos.csv");
    RecordingHost h;
    EXPECT_EQ(DABS_R(*ctx, h, session, c).response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    const QString pdf = pdfOf(h.previews[0]);
    for (const char* s : {"DARBUOTOJŲ ASMENS BYLŲ SĄRAŠAS", "Baranauskienė Ona", "(parašas)"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(s))) << s;
    const QStringList e = lines(file);
    // Four heading lines and the single dismissed employee. The rate in the row has three
    // decimals.
    ASSERT_EQ(e.size(), 4 + 1);
    EXPECT_TRUE(e[4].startsWith(QStringLiteral("\"1\";\"Baranauskienė Ona\";\"Direktorius\";\"1.000\"")));
}

TEST_P(Reports, TheHiredListHasAnEventForEveryHiringOfTheFirstTwoPositions) {
    open<db::PASKYR>();
    // 1: hired by order on 2024-05-10 beside the card's own 2024-05-20;
    // 7: an order repeating the card's date; 3: hired on position 3 only.
    card(1, [](db::ZM01D_Rec& r) { r.DPDAT = day(2024, 5, 20); });
    // The order's date differs from the card's, so both are separate hirings. For 7 the two dates
    // are equal and are merged into one event.
    order(1, day(2024, 5, 1), 1, "0", day(2024, 5, 10));
    card(7, [](db::ZM01D_Rec& r) { r.DPDAT = day(2024, 5, 15); });
    order(7, day(2024, 5, 1), 1, "0", day(2024, 5, 15));
    // Positions 3 and 4 start within the period, and an order repeats the start of the third. None
    // of these makes an event, so employee 3 is missing from the result.
    card(3, [](db::ZM01D_Rec& r) {
        r.DPDAT3 = day(2024, 5, 3);
        r.DPDAT4 = day(2024, 5, 4);
    });
    order(3, day(2024, 5, 1), 3, "0", day(2024, 5, 3));
    HiredChoice c{1, day(2024, 5, 1), day(2024, 5, 31), 0};
    const StaffRows rows = readStaff(*ctx, N_ORDERS | N_CONTRACTS);
    const std::vector<HiredEntry> e = hiredEntries(*ctx, rows, c);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].card.TN, 1);
    // The events of one employee are in date order: the order of 10 May comes before the card's
    // own date of 20 May.
    ASSERT_EQ(e[0].events.size(), 2u);
    EXPECT_EQ(e[0].events[0].date, day(2024, 5, 10));
    EXPECT_EQ(e[0].events[1].date, day(2024, 5, 20));
    EXPECT_EQ(e[1].card.TN, 7);
    EXPECT_EQ(e[1].events.size(), 1u);

    const QString file = exportTo("priimti.csv");
    RecordingHost h;
    EXPECT_EQ(ATA06_R(*ctx, h, session, c).response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    const QString pdf = pdfOf(h.previews[0]);
    for (const char* s : {"PRIIMTŲ Į DARBĄ DARBUOTOJŲ SĄRAŠAS", "Adomaitis Jonas", "2024-05-10", "Gintalas Kazys"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(s))) << s;
    const QStringList l = lines(file);
    // The export has a row for each event, not for each employee: two for 1 and one for 7. An
    // earlier event fills 10 fields, and the row that closes the employee has the full 15.
    ASSERT_EQ(l.size(), 4 + 3);
    EXPECT_EQ(fields(l[3]), 15);
    EXPECT_EQ(fields(l[4]), 10);  // the earlier event
    EXPECT_EQ(fields(l[5]), 15);
    // Without a contract the contract fields stay empty.
    EXPECT_TRUE(l[5].startsWith(QStringLiteral("\"2\";\"Adomaitis Jonas\";\"0\";\"Direktorius\";\"\";\"\";\"\";\"\"")));
    // Dismissed: 2's card date, no grouping.
    c = {2, day(2023, 1, 1), day(2023, 1, 31), 1};
    const std::vector<HiredEntry> out = hiredEntries(*ctx, rows, c);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].events[0].dismissal, day(2023, 1, 31));
}

TEST_P(Reports, TheMilitaryNoticesListTheHiredWithAMilitaryRow) {
    auto& a = open<db::ARMIJA>();
    // One row for an employee with a document number and a rank. Either can be left at 0, and the
    // cases below use both halves.
    auto army = [&](int tn, int doc, int rank) {
        a.clear();
        a.rec.TN = int16_t(tn);
        a.rec.DOKNR = doc;
        a.rec.KL = int16_t(rank);
        ASSERT_TRUE(a.add());
    };
    // The three hirings lie on the first day of the period, on its last day and on the day after
    // it. The first two are listed, so both ends count.
    card(1, [](db::ZM01D_Rec& r) { r.DPDAT = day(2024, 5, 1); });
    card(7, [](db::ZM01D_Rec& r) { r.DPDAT = day(2024, 5, 31); });
    card(3, [](db::ZM01D_Rec& r) { r.DPDAT = day(2024, 6, 1); });
    army(1, 0, 3);  // a rank only
    army(7, 12345, 0);
    army(3, 777, 3);  // hired the day after
    // The true value asks for the hired. The last value is the earliest birth date, and 0 leaves
    // it unused.
    ArmyChoice c{true, day(2024, 5, 1), day(2024, 5, 31), 0};
    const StaffRows rows = readStaff(*ctx, N_ARMY);
    std::vector<std::pair<StaffCard, db::ARMIJA_Rec>> l = armyLines(*ctx, rows, c);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].first.TN, 1);
    EXPECT_EQ(l[1].first.TN, 7);
    RecordingHost h;
    EXPECT_EQ(ATA15_R(*ctx, h, session, c).response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    const QString pdf = pdfOf(h.previews[0]);
    for (const char* s : {"PRANEŠIMAS", "priimant į darbą nuo: 2024-05-01", "Eilinis", "12345", "Gintalas Kazys"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(s))) << s;
    // An inverted period ending after today: nobody, the notice.
    c = {true, day(2024, 8, 1), day(2024, 7, 1), 0};
    RecordingHost none;
    // Response 2 comes with one empty notice on the host, which is how this report tells the user
    // that nobody qualifies. Some other reports below stay silent instead.
    EXPECT_EQ(ATA15_R(*ctx, none, session, c).response, 2);
    EXPECT_EQ(none.empty, 1);
    // Born on or after a date.
    card(7, [](db::ZM01D_Rec& r) { r.GMD = day(1990, 1, 1); });
    c = {true, day(2024, 5, 1), day(2024, 5, 31), day(1980, 1, 1)};
    // The staff must be read again because the birth date was written after the first reading.
    // Employee 1 was hired in the period but does not pass the date, which leaves 7 alone.
    l = armyLines(*ctx, readStaff(*ctx, N_ARMY), c);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].first.TN, 7);
}

// A record whose every byte differs from its neighbours, so that a field
// copied from the wrong place shows.
template <typename R>
R patterned() {
    R r;
    auto* bytes = reinterpret_cast<uint8_t*>(&r);
    // The step of 7 wraps at 256, so the first values are 1, 8, 15 and a value returns only after
    // 256 bytes. A field taken from a place nearer than that differs from its first byte on.
    for (size_t i = 0; i < sizeof r; ++i) bytes[i] = uint8_t(i * 7 + 1);
    return r;
}

// A list's row of a card (of a contract) holds each field it keeps as the
// record holds it.
TEST(ReportRows, ACardsRowKeepsEachFieldAsTheCardHoldsIt) {
    // The test needs no tables: the record is filled with the pattern, a row is built from it and
    // the two are compared byte for byte.
    const db::ZM01D_Rec z = patterned<db::ZM01D_Rec>();
    const StaffCard c(z);
    const db::ZMSUT_Rec k = patterned<db::ZMSUT_Rec>();
    const ContractRow r(k);
// Pairs a field's name with the result of the comparison, so that a failure tells which field is
// wrong. The sizes are compared too, since a field kept in a narrower type could match in its
// first bytes and still lose the rest.
#define SAME_IN(ROW, REC, F) \
    { #F, std::memcmp(&ROW.F, &REC.F, sizeof ROW.F) == 0 && sizeof ROW.F == sizeof REC.F }
#define SAME(F) SAME_IN(c, z, F)
    const std::pair<const char*, bool> fields[] = {
        SAME(TN),      SAME(PVT),     SAME(KKL),     SAME(MMK),     SAME(L),        SAME(ISM),     SAME(SPD),     SAME(GRUPE),
        SAME(POBUDIS), SAME(INV_GR),  SAME(SD10),    SAME(ST),      SAME(ST2),      SAME(ST3),     SAME(ST4),     SAME(PAR),
        SAME(PAR2),    SAME(PAR3),    SAME(PAR4),    SAME(DPDAT),   SAME(DPDAT2),   SAME(DPDAT3),  SAME(DPDAT4),  SAME(ATDAT),
        SAME(ATDAT2),  SAME(ATDAT3),  SAME(ATDAT4),  SAME(ETATAS),  SAME(ETATAS2),  SAME(ETATAS3), SAME(ETATAS4), SAME(ASM_KOD),
        SAME(SOC_SER), SAME(PSR),     SAME(SOC_NR),  SAME(GMD),     SAME(DIP_DAT),  SAME(PNR),     SAME(PDAT),    SAME(PGDAT),
        SAME(NTN),     SAME(TTN),     SAME(SUTNR),   SAME(SUTDATA), SAME(INV_TERM), SAME(TA),      SAME(MOK_IST), SAME(SPEC),
        SAME(KVAL),    SAME(PRF),     SAME(TKA),     SAME(TKA2),    SAME(DEPART),   SAME(KDP),     SAME(EMAIL),   SAME(ADR),
        SAME(ATL_STR), SAME(ATL_PKT), SAME(ATL_SPD), SAME(NAUD_POZ)};
#undef SAME
    for (const auto& [name, same] : fields) EXPECT_TRUE(same) << name;
// The same short name is bound to the contract row and its record. The first definition had to be
// removed before this one.
#define SAME(F) SAME_IN(r, k, F)
    const std::pair<const char*, bool> contractFields[] = {SAME(TN),        SAME(SUTNR),     SAME(SUTDATA),
                                                           SAME(DPDAT),     SAME(TIPAS_DAT), SAME(ISB_PB_DAT),
                                                           SAME(SUT_TIPAS), SAME(ET_NR),     SAME(ISBAND_DAT)};
#undef SAME
#undef SAME_IN
    for (const auto& [name, same] : contractFields) EXPECT_TRUE(same) << name;
}

// What the lists compare of thousands of rows they take from the record's
// bytes; each answer is the one the field's text gives.
TEST(ReportRows, ANamesOrderACodesTrimAndABirthFromTheBytesAreTheTextsOwn) {
    // The 16 names are compared in all 256 pairs. They cover differences of case, Lithuanian
    // letters beside their plain ones, a name that begins another, a leading blank and an empty
    // name.
    const char* const names[] = {"Žukas Jonas", "žukas jonas", "Zarankus", "Ąžuolas", "ąžuolas Petras", "Ab",  "Ab c",  "ab",
                                 "Šimkus",      "Sabonis",     "Ėglė",     "Eglė",    " Tarpas",        "Ūla", "Uosis", ""};
    for (const char* a : names) {
        for (const char* b : names) {
            st::Str<35> x(QString::fromUtf8(a)), y(QString::fromUtf8(b));
            // No order is written down here. The test asks that the key made from the stored bytes
            // and the key made from the decoded text agree, first on which is smaller and then on
            // which are equal, since ties decide what the next sort key does.
            EXPECT_EQ(nameOrder(x) < nameOrder(y), nameOrder(x.str()) < nameOrder(y.str())) << a << " / " << b;
            EXPECT_EQ(nameOrder(x) == nameOrder(y), nameOrder(x.str()) == nameOrder(y.str())) << a << " / " << b;
        }
    }
    const char* const texts[] = {"8", "8 ", " 8", "", "T", "t", "Ž", "10"};
    // Each stored code is compared with texts that differ by a blank, by case or by length. The
    // comparison on the bytes must answer as the one on the decoded text does, whatever that
    // answer is.
    for (const char* f : {"8", "", " 8", "T", "Ž", "1"}) {
        st::Str<2> field(QString::fromUtf8(f));
        for (const char* t : texts) EXPECT_EQ(field == t, field.str() == QString::fromUtf8(t)) << f << " / " << t;
    }
    // A leading blank and tab and a trailing no-break space, which trimming a QString also
    // removes. A blank inside a code, as in "5 1", has to stay.
    QString withBlanks = QStringLiteral(" \t5100101") + QChar(0xA0);
    for (const QString& code : {QStringLiteral("51001010000"), QStringLiteral("  51001010"), withBlanks, QStringLiteral("   "),
                                QString(), QStringLiteral("5 1")}) {
        const st::Str<11> field(code);
        // The expected text is trimmed first and then turned into the stored code page. Reading
        // both sides as Latin-1 compares them byte by byte without decoding them differently.
        EXPECT_EQ(QString::fromLatin1(trimmedBytes(field).data(), qsizetype(trimmedBytes(field).size())),
                  QString::fromLatin1(st::toCp1257(field.str().trimmed())))
            << code.toStdString();
    }
    // The numeric and the textual reading of a code must agree. Among the values are 30 February,
    // a number with ten digits, one with twelve and a negative one. 77 is the date to fall back
    // on, so a refused code shows as 77 on both sides.
    for (int64_t code : {int64_t(0), int64_t(38512240000), int64_t(60101010000), int64_t(49902300000), int64_t(1010100000),
                         int64_t(99999999999), int64_t(100000000000), int64_t(-38512240000)}) {
        // A number loses the leading zeros that the text has, so it is padded back to eleven
        // digits. Zero stands for no code and is compared with the empty text.
        const QString text = code == 0 ? QString() : QStringLiteral("%1").arg(code, 11, 10, QLatin1Char('0'));
        EXPECT_EQ(birthDate(code, 77), birthDate(text, 77)) << code;
    }
}

TEST(ReportAges, TheAgeOnADateCountsFullYearsAnd29FebruaryFallsOn1March) {
    struct Case {
        int32_t birth, date;
        int age;
    };
    // The pairs stand on both sides of a birthday. Someone born on 29 February 2012 is 12 on 28
    // February 2025 and 13 the day after. An unknown birth date or one after the given date gives
    // 0 and no negative age.
    const Case cases[] = {
        {day(2014, 3, 10), day(2026, 3, 9), 11},  // still under 12
        {day(2014, 3, 10), day(2026, 3, 10), 12},
        {day(2012, 2, 29), day(2025, 2, 28), 12},
        {day(2012, 2, 29), day(2025, 3, 1), 13},
        {day(2012, 2, 29), day(2024, 2, 29), 12},
        {0, day(2025, 3, 1), 0},
        {day(2025, 3, 1), day(2025, 2, 1), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ageOn(c.birth, c.date), c.age) << st::dateOfDay(c.date).toString().toStdString();
    EXPECT_EQ(birthdayIn(day(2012, 2, 29), 2025), day(2025, 3, 1));
    // The limit is strict: 11 is under 12, and on the twelfth birthday the answer changes.
    EXPECT_TRUE(underAge(day(2014, 3, 10), 12, day(2026, 3, 9)));
    EXPECT_FALSE(underAge(day(2014, 3, 10), 12, day(2026, 3, 10)));
    EXPECT_TRUE(underAge(day(2012, 2, 29), 13, day(2025, 2, 28)));
    EXPECT_FALSE(underAge(day(2012, 2, 29), 13, day(2025, 3, 1)));
    // With a limit of 0, a child born on the date is no longer under it, while one born the day
    // after is.
    EXPECT_FALSE(underAge(day(2020, 1, 1), 0, day(2020, 1, 1)));  // age 0: only the not yet born
    EXPECT_TRUE(underAge(day(2020, 1, 2), 0, day(2020, 1, 1)));
    // A code with a valid date wins over the date passed beside it. The code "0" and the empty
    // code fall back to that date, and with neither the answer is 0.
    EXPECT_EQ(birthDate(QStringLiteral("38512240000"), day(1990, 1, 1)), day(1985, 12, 24));
    EXPECT_EQ(birthDate(QStringLiteral("0"), day(1990, 1, 1)), day(1990, 1, 1));
    EXPECT_EQ(birthDate(QString(), 0), 0);
}

TEST_P(Reports, TheChildrenListHasTheSonsAndDaughtersOfTheWorkingOncePerIdentityCode) {
    auto& f = open<db::SEIMA>();
    int nr = 0;
    // Adds one family row with a running number, so that two rows of the same person can stand
    // beside each other. The relation is a code: 3 is a son and 4 a daughter, and the rest are
    // other relatives.
    auto member = [&](int tn, const char* name, const char* relation, int32_t born, const char* code) {
        f.clear();
        f.rec.TN = int16_t(tn);
        f.rec.SN = QString::fromUtf8(name);
        f.rec.GR = relation;
        f.rec.GM = born;
        f.rec.ASM_KOD = code;
        f.rec.NR = ++nr;
        ASSERT_TRUE(f.add());
    };
    member(1, "Adomaitis Lukas", "3", day(2010, 1, 1), "51001010000");
    member(1, "Adomaitytė Rūta", "4", day(2015, 6, 1), "");
    member(1, "Adomaitienė Eglė", "2", day(1985, 1, 1), "");
    member(1, "Adomaitis Vytas", "1", day(2012, 1, 1), "");
    member(1, "Adomaitis Tadas", "5", day(2012, 1, 1), "");
    member(1, "Adomaitis Nojus", " ", day(2012, 1, 1), "");
    // Carries the same identity code as the first row. Rows without a code are not taken for the
    // same child, so the two daughters with an empty code both count.
    member(7, "Adomaitis Lukas", "3", day(2010, 1, 1), "51001010000");  // the same child under his other parent
    member(3, "Celiešiūtė Ieva", "4", day(2020, 2, 2), "");
    member(2, "Baranauskas Jurgis", "3", day(2012, 1, 1), "");  // dismissed
    member(99, "Niekieno Vaikas", "3", day(2012, 1, 1), "");    // no card
    // Reads the staff again on each call and so sees card changes made in between. The rows must
    // outlive the loop, because the lines point into them. A line that the page leaves out is
    // marked with a minus.
    auto listed = [&](const ChildrenChoice& c) {
        const StaffRows rows = readStaff(*ctx, N_FAMILY);
        QStringList l;
        for (const ChildLine& x : childLines(*ctx, rows, c, app::today()))
            l << QStringLiteral("%1 %2 %3%4")
                     .arg(x.card->TN)
                     .arg(x.child->SN.str(), x.relation, x.printed ? QString() : QStringLiteral(" -"));
        return l;
    };
    EXPECT_EQ(listed({}), (QStringList{QStringLiteral("1 Adomaitis Lukas Sūnus"), QStringLiteral("1 Adomaitytė Rūta Duktė"),
                                       QStringLiteral("3 Celiešiūtė Ieva Duktė"), QStringLiteral("7 Adomaitis Lukas Sūnus -")}));
    // Both bounds are listed.
    EXPECT_EQ(listed({day(2010, 1, 1), day(2015, 6, 1)}).size(), 3);
    EXPECT_EQ(listed({day(2010, 1, 2), day(2015, 5, 31)}).size(), 0);
    // Dismissed today: no longer working.
    card(3, [](db::ZM01D_Rec& r) { r.ATDAT = day(2024, 6, 1); });
    // With today at 1 June 2024 a dismissal on the same day already excludes the employee. Setting
    // it one day later brings the child back for the report below.
    EXPECT_EQ(listed({}).size(), 3);
    card(3, [](db::ZM01D_Rec& r) { r.ATDAT = day(2024, 6, 2); });

    const QString file = exportTo("vaikai.csv");
    RecordingHost h;
    EXPECT_EQ(MAS20_R(*ctx, h, session, {}).response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    const QString pdf = pdfOf(h.previews[0]);
    for (const char* t : {"DARBUOTOJŲ VAIKŲ SĄRAŠAS", "Adomaitis Jonas", "Adomaitis Lukas", "Celiešius Petras", "Celiešiūtė Ieva",
                          "Viso vaikų pas darbuotoją:", "Viso įmonėje:", "2010-01-01"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(pdf.contains(QStringLiteral("Gintalas Kazys")));  // all his children printed under the other parent
    // The page prints the shared child once, and the parent left without children gets no heading.
    EXPECT_EQ(pdf.count(QStringLiteral("Adomaitis Lukas")), 1);
    const QStringList l = lines(file);
    // The export has four rows, so the shared child is there under both parents, unlike on the
    // page.
    ASSERT_EQ(l.size(), 4 + 4);
    EXPECT_EQ(fields(l[3]), 7);
    EXPECT_TRUE(l.last().startsWith(QStringLiteral("\"7\";\"Gintalas Kazys\";\"Adomaitis Lukas\";\"Sūnus\";\"2010-01-01\"")))
        << l.last().toStdString();
    // Nothing qualifies: the notice and no preview.
    RecordingHost none;
    EXPECT_EQ(MAS20_R(*ctx, none, session, {day(2030, 1, 1), 0}).response, 2);
    EXPECT_TRUE(none.previews.empty());
}

TEST_P(Reports, TheBirthdaysListTheMonthsOfThePeriodWithTheAgeReachedAndTheJubilees) {
    auto code = [&](int tn, const char* c) {
        // The lambda that changes the card takes the pointer by value, and the code is stored as a
        // decimal number.
        card(tn, [c](db::ZM01D_Rec& r) { r.ASM_KOD = st::Decimal::fromInt(QString::fromLatin1(c).toLongLong()); });
    };
    code(1, "38512240000");  // 24 December 1985
    code(7, "49001150000");  // 15 January 1990
    code(3, "37002100000");  // 10 February 1970, dismissed in 2099: still working
    code(2, "36001010000");  // dismissed
    // Gives the number and the age reached on the birthday within the period. The staff rows stay
    // alive while the lines that point to them are read.
    auto listed = [&](const BirthdayChoice& c) {
        const StaffRows rows = readStaff(*ctx, 0);
        QStringList l;
        for (const BirthdayLine& x : birthdayLines(*ctx, rows, c, app::today()))
            l << QStringLiteral("%1:%2").arg(x.card->TN).arg(x.age);
        return l;
    };
    // The period runs over the turn of the year, so the age depends on the year of each birthday:
    // 2024 - 1985 = 39 in December, 2025 - 1990 = 35 in January and 2025 - 1970 = 55 in February.
    BirthdayChoice c{2024, 11, 2025, 2};
    EXPECT_EQ(listed(c), (QStringList{QStringLiteral("1:39"), QStringLiteral("3:55"), QStringLiteral("7:35")}));
    // Sorted by the day within the period and not by the calendar: January, February, December
    // would be wrong for a period of one year, yet here the order goes by month and day.
    c.order = 1;
    EXPECT_EQ(listed(c), (QStringList{QStringLiteral("7:35"), QStringLiteral("3:55"), QStringLiteral("1:39")}));
    c.jubileesOnly = true;
    EXPECT_EQ(listed(c), (QStringList{QStringLiteral("7:35"), QStringLiteral("3:55")}));
    // Assigning the whole choice also resets the order and the jubilee switch. The last value asks
    // for the dismissed, of whom 2 reaches 65 in January 2025, and the value 2 below takes both
    // groups.
    c = {2024, 11, 2025, 2, 1};
    EXPECT_EQ(listed(c), QStringList{QStringLiteral("2:65")});
    c.who = 2;
    EXPECT_EQ(listed(c).size(), 4);
    // A last month before the first: the first alone.
    EXPECT_EQ(listed({2024, 12, 2024, 1}), QStringList{QStringLiteral("1:39")});
    // More than a year: the first birthday.
    EXPECT_EQ(listed({2024, 1, 2026, 12}).first(), QStringLiteral("1:39"));
    EXPECT_EQ(birthdayPeriod({2024, 1, 2024, 3}), QStringLiteral("Laikotarpis: [2024.01 - 2024.03]"));

    const QString file = exportTo("gimtadieniai.csv");
    RecordingHost h;
    EXPECT_EQ(GIMTADIEN(*ctx, h, session, {2024, 11, 2025, 2}).response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    const QString pdf = pdfOf(h.previews[0]);
    for (const char* t : {"Darbuotojų gimtadieniai", "(Dirbantys)", "Adomaitis Jonas", "1985-12-24", "Gintalas Kazys",
                          "Jubiliejai žymimi raudonai."})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t;
    // The jubilees' ages are red and bold, the other ages black.
    const rpt::Page& page = h.previews[0].pages[0];
    QStringList red, black;
    for (const rpt::DrawOp& op : page.ops) {
        // Only the three expected ages are looked at, so running numbers and dates do not get into
        // either list. The colour and the weight must both match for an age to count as marked.
        const QString t = op.text.trimmed();
        if (op.kind != rpt::DrawOp::Text || (t != QLatin1String("35") && t != QLatin1String("39") && t != QLatin1String("55")))
            continue;
        (page.styleOf(op).color == qRgb(255, 0, 0) && page.fontOf(op).bold ? red : black) << t;
    }
    EXPECT_EQ(red, (QStringList{QStringLiteral("55"), QStringLiteral("35")}));
    EXPECT_EQ(black, QStringList{QStringLiteral("39")});
    const QStringList l = lines(file);
    // Four heading lines and three rows in name order. The birth date in a row is the one taken
    // from the identity code.
    ASSERT_EQ(l.size(), 4 + 3);
    EXPECT_EQ(fields(l[3]), 8);
    EXPECT_TRUE(l[4].startsWith(QStringLiteral("\"1\";\"1\";\"Adomaitis Jonas\";\"1985-12-24\";\"39\""))) << l[4].toStdString();
}

TEST_P(Reports, TheAverageHeadcountCountsTheCardsEmployedOverTheThreeMonths) {
    // The start is the same day three months back, and a day that the month lacks runs over into
    // the next: 31 February 2018 becomes 3 March, in the leap year 2020 it becomes 2 March, and 31
    // September becomes 1 October.
    EXPECT_EQ(headcountStart(day(2018, 5, 31)), day(2018, 3, 3));
    EXPECT_EQ(headcountStart(day(2018, 3, 15)), day(2017, 12, 15));
    EXPECT_EQ(headcountStart(day(2020, 5, 31)), day(2020, 3, 2));
    EXPECT_EQ(headcountStart(day(2018, 12, 31)), day(2018, 10, 1));
    const int32_t S = day(2018, 3, 3), E = day(2018, 5, 31);
    // The company's own cards may count too, so the cases are measured as differences from this
    // figure.
    const int before = headcount(readStaff(*ctx, kHeadcountNeeds), E);
    struct Case {
        int32_t hire, dismissal;
        const char* nature;
        const char* sd10;
        bool counted;
    };
    // A hiring must come before the last day of the window, and a dismissal on that day excludes.
    // A dismissal on the first day still counts. A blank nature counts, while 2 and 8 do not.
    const Case cases[] = {
        {E, 0, "0", "", false},                    // hired on the window's end
        {E - 1, 0, "0", "", true},                 // the day before
        {0, 0, "", "", true},                      // no dates, a blank nature
        {day(2010, 1, 1), S, "1", "", true},       // dismissed on the start
        {day(2010, 1, 1), S - 1, "7", "", false},  // the day before it
        {day(2010, 1, 1), E, "C", "", false},      // dismissed on the end
        {day(2010, 1, 1), E + 30, "0", "", true},  // dismissed after it: still employed
        {day(2010, 1, 1), 0, "2", "", false},      // an observer
        {day(2010, 1, 1), 0, "8", "", false},
        {day(2010, 1, 1), 0, "0", "1", false},  // not a company employee
    };
    int tn = 100, counted = 0;
    for (const Case& c : cases) {
        auto& z = open<db::ZM01D>();  // each count's reading closes it
        z.clear();
        // The number is raised before it is used, so the cases become employees 101 to 110. The
        // leaves further down refer to them by these numbers.
        z.rec.TN = int16_t(++tn);
        z.rec.PVT = QStringLiteral("Bandomasis %1").arg(tn);
        z.rec.DPDAT = c.hire;
        z.rec.ATDAT = c.dismissal;
        z.rec.POBUDIS = c.nature;
        z.rec.SD10 = c.sd10;
        ASSERT_TRUE(z.add());
        const int now = headcount(readStaff(*ctx, kHeadcountNeeds), E);
        // The cards stay in the table, so the increase is what remains after taking off the
        // starting figure and the cases counted before. It must be 1 or 0 for each card.
        EXPECT_EQ(now - before - counted, c.counted ? 1 : 0) << tn;
        counted += c.counted;
    }
    // Leaves of three counted employees: inside the window, covering it
    // whole, and overlapping only its start (which does not exclude).
    auto& a = open<db::ATOST>();
    auto leave = [&](int who, int type, int32_t from, int32_t to) {
        a.clear();
        a.rec.TN = int16_t(who);
        a.rec.TIPAS = int16_t(type);
        a.rec.APR = from;
        a.rec.APB = to;
        ASSERT_TRUE(a.add());
    };
    leave(102, 3, S + 10, E - 10);
    // This leave begins before the window and ends after it. Together with the one above it shows
    // that a type 3 leave excludes both from inside and from around.
    leave(103, 3, S - 1, E + 100);
    leave(104, 2, S - 10, S + 5);
    // An annual vacation does not exclude anyone. Employee 107 drops out because of the maternity
    // row added next, which lies in the table of sick leaves.
    leave(107, 1, S + 1, S + 5);  // an annual vacation
    auto& b = open<db::BIULDAT>();
    b.clear();
    b.rec.TN = 107;
    b.rec.TIPAS = uint8_t(hr::sick::Maternity);
    b.rec.PR_DATA = S;
    b.rec.PAB_DATA = E;
    ASSERT_TRUE(b.add());
    const StaffRows rows = readStaff(*ctx, kHeadcountNeeds);
    EXPECT_TRUE(onChildLeave(rows, 102, S, E));
    EXPECT_TRUE(onChildLeave(rows, 103, S, E));
    EXPECT_FALSE(onChildLeave(rows, 104, S, E));
    EXPECT_TRUE(onChildLeave(rows, 107, S, E));
    const int figure = headcount(rows, E);
    // Four of the ten cases counted: 102, 103, 104 and 107. All but 104 are now on child leave, so
    // one is left above the starting figure.
    EXPECT_EQ(figure, before + counted - 3);

    RecordingHost h;
    EXPECT_EQ(DARB_SK_R(*ctx, h, session, E).response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    const QString pdf = pdfOf(h.previews[0]);
    for (const QString& t :
         {QStringLiteral("UAB Bandymas"), QStringLiteral("Vidutinis darbuotojų skaičius"), QStringLiteral("2018.05.31"),
          QStringLiteral("Vidutinis įmonės darbuotojų skaičius"), QString::number(figure) + QStringLiteral(".00")})
        EXPECT_TRUE(pdf.contains(t)) << t.toStdString();
}

TEST_P(Reports, TheYoungChildrenAreTheSonsAndDaughtersUnderTheLimitOnTheDate) {
    auto& f = open<db::SEIMA>();
    int nr = 0;
    // The same kind of helper as in the children's list above, with a running number for each row
    // and the codes 3 and 4 for sons and daughters.
    auto member = [&](int tn, const char* name, const char* relation, int32_t born, const char* code) {
        f.clear();
        f.rec.TN = int16_t(tn);
        f.rec.SN = QString::fromUtf8(name);
        f.rec.GR = relation;
        f.rec.GM = born;
        f.rec.ASM_KOD = code;
        f.rec.NR = ++nr;
        ASSERT_TRUE(f.add());
    };
    member(1, "Adomaitis Lukas", "3", day(2014, 3, 10), "51403100000");
    member(1, "Adomaitis Matas", "3", day(2016, 5, 5), "");
    member(1, "Adomaitytė Rūta", "4", day(2012, 2, 29), "");
    member(1, "Adomaitienė Eglė", "2", day(2014, 1, 1), "");
    member(1, "Adomaitis Tadas", "5", day(2014, 1, 1), "");
    member(7, "Adomaitis Lukas", "3", day(2014, 3, 10), "51403100000");  // under his other parent
    member(3, "Celiešiūtė Ieva", "4", day(2020, 2, 2), "");              // a parent dismissed in 2099
    member(2, "Baranauskas Jurgis", "3", day(2020, 1, 1), "");           // dismissed
    member(6, "Fominaitė Olga", "4", day(2020, 1, 1), "");               // work nature "8"
    // Runs one of two selections on freshly read staff and gives the parent, the child, the
    // relation and the age as one text. The first is the list with the limit of 12, the second
    // takes its limit from the choice.
    auto listed = [&](bool under12, const YoungChildrenChoice& c) {
        const StaffRows rows = readStaff(*ctx, N_FAMILY);
        QStringList l;
        for (const YoungChild& y : under12 ? childrenUnder12(*ctx, rows, c) : childrenUnderAge(*ctx, rows, c))
            l << QStringLiteral("%1 %2 %3 %4").arg(y.card->TN).arg(y.child->SN.str(), y.relation).arg(y.age);
        return l;
    };
    const QString lukas1 = QStringLiteral("1 Adomaitis Lukas Sūnus 11"), matas = QStringLiteral("1 Adomaitis Matas Sūnus 9"),
                  ieva = QStringLiteral("3 Celiešiūtė Ieva Dukra 6"), lukas7 = QStringLiteral("7 Adomaitis Lukas Sūnus 11");
    // The last day on which the shared child, born on 10 March 2014, is still 11. Adding one day
    // in a case below moves him over the limit.
    const int32_t dt = day(2026, 3, 9);
    struct Case {
        bool under12;
        YoungChildrenChoice c;
        QStringList rows;
    };
    // For the under-12 list the last value chooses by the number of such children: 0 takes parents
    // with two or more, 1 those with a single one and 2 takes both. A child that passes the limit
    // can therefore move the whole parent from one group to another.
    const Case cases[] = {
        // Two or more under 12: the employee's children by name.
        {true, {dt, 12, 0}, {lukas1, matas}},
        {true, {dt, 12, 1}, {ieva, lukas7}},
        // A child under two parents comes under each.
        {true, {dt, 12, 2}, {lukas1, matas, ieva, lukas7}},
        // On his 12th birthday Lukas is no longer under 12: his brother alone.
        {true, {dt + 1, 12, 0}, {}},
        {true, {dt + 1, 12, 1}, {QStringLiteral("1 Adomaitis Matas Sūnus 9"), ieva}},
        // Under 14, once per identity code, by unit and parent; Rūta's 14th
        // birthday (29 February 2026) fell on 1 March.
        {false, {dt, 14, 0}, {lukas1, matas, ieva}},
        {false,
         {day(2026, 2, 28), 14, 0},
         {QStringLiteral("1 Adomaitis Lukas Sūnus 11"), QStringLiteral("1 Adomaitis Matas Sūnus 9"),
          QStringLiteral("1 Adomaitytė Rūta Dukra 13"), QStringLiteral("3 Celiešiūtė Ieva Dukra 6")}},
        // Born 29 February 2012: under 13 up to 28 February 2025.
        {false,
         {day(2025, 2, 28), 13, 0},
         {QStringLiteral("1 Adomaitis Lukas Sūnus 10"), QStringLiteral("1 Adomaitis Matas Sūnus 8"),
          QStringLiteral("1 Adomaitytė Rūta Dukra 12"), QStringLiteral("3 Celiešiūtė Ieva Dukra 5")}},
        {false,
         {day(2025, 3, 1), 13, 0},
         {QStringLiteral("1 Adomaitis Lukas Sūnus 10"), QStringLiteral("1 Adomaitis Matas Sūnus 8"),
          QStringLiteral("3 Celiešiūtė Ieva Dukra 5")}},
        // Age 0: only those born after the date; a parent dismissed since
        // then still worked on it.
        {false,
         {day(2016, 5, 4), 0, 0},
         {QStringLiteral("1 Adomaitis Matas Sūnus 0"), QStringLiteral("2 Baranauskas Jurgis Sūnus 0"),
          QStringLiteral("3 Celiešiūtė Ieva Dukra 0")}},
    };
    // The rows are joined into one string, so a failure shows both lists in full, together with
    // the date and the limit of the case.
    for (const Case& c : cases)
        EXPECT_EQ(listed(c.under12, c.c).join(QLatin1Char('|')).toStdString(), c.rows.join(QLatin1Char('|')).toStdString())
            << st::dateOfDay(c.c.date).toString().toStdString() << " " << c.c.limit;
    // A dismissal on the date leaves the employee out, one after it not.
    card(3, [&](db::ZM01D_Rec& r) { r.ATDAT = dt; });
    EXPECT_EQ(listed(true, {dt, 12, 1}), QStringList{lukas7});
    card(3, [&](db::ZM01D_Rec& r) { r.ATDAT = dt + 1; });
    EXPECT_EQ(listed(true, {dt, 12, 1}), (QStringList{ieva, lukas7}));

    const QString file = exportTo("vaikai12.csv");
    RecordingHost h;
    EXPECT_EQ(VAIKAI12_R(*ctx, h, session, {dt, 12, 2}).response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    EXPECT_EQ(h.previews[0].title, QStringLiteral("Ataskaita"));
    QString pdf = pdfOf(h.previews[0]);
    for (const char* t : {"Vaikai (iki 12 metų)", "Darbuotojas", "Gim. data", "Adomaitis Jonas", "2014.03.10", "Gintalas Kazys"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t;
    // The under-12 list repeats a child under each parent, so the name is there twice, while the
    // list by units below has it once.
    EXPECT_EQ(pdf.count(QStringLiteral("Adomaitis Lukas")), 2);
    const QStringList l = lines(file);
    ASSERT_EQ(l.size(), 4 + 4);
    EXPECT_EQ(l[1], QStringLiteral("\"Data\";\"2026-03-09\""));
    EXPECT_EQ(fields(l[3]), 6);
    // The export writes the birth date with hyphens, whereas the page of the same report has it
    // with dots.
    EXPECT_EQ(l[4], QStringLiteral("\"Adomaitis Jonas\";\"1\";\"Adomaitis Lukas\";\"2014-03-10\";\"Sūnus\";\"11\""));

    RecordingHost h14;
    EXPECT_EQ(VAIKAI14_R(*ctx, h14, session, {dt, 14, 0}).response, 1);
    ASSERT_EQ(h14.previews.size(), 1u);
    pdf = pdfOf(h14.previews[0]);
    for (const char* t : {"Vaikai", "Nr.", "Administracija", "Gamyba", "Celiešiūtė Ieva", "Iš viso vaikų:"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(pdf.count(QStringLiteral("Adomaitis Lukas")), 1);
    // The numbers start again in each unit: 1 and 2, then 1; 3 in all.
    const QStringList drawn = textsOf(h14.previews[0]);
    QStringList numbers;
    // The running number is drawn just before the parent's name, so it is read from the entry
    // before each match. Starting at 1 keeps that index valid.
    for (int i = 1; i < drawn.size(); ++i)
        if (drawn[i] == QLatin1String("Adomaitis Jonas") || drawn[i] == QStringLiteral("Celiešius Petras"))
            numbers << drawn[i - 1].trimmed();
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1")}));
    // The spacing between the label and the total depends on how the text is read back from the
    // PDF, hence the pattern for blanks.
    EXPECT_TRUE(pdf.contains(QRegularExpression(QStringLiteral("Iš viso vaikų:\\s+3"))));
    // Nothing qualifies: no preview and no notice.
    RecordingHost none;
    EXPECT_EQ(VAIKAI14_R(*ctx, none, session, {day(2050, 1, 1), 14, 0}).response, 2);
    EXPECT_TRUE(none.previews.empty());
    // This report gives no notice when it is empty, in contrast to the military notices above.
    EXPECT_EQ(none.empty, 0);
}

TEST_P(Reports, TheEducationReportListsTheRecordsOfTheLevelOfTheEmployed) {
    ref(36, 1, "Vilniaus gimnazija");
    ref(36, 2, "Vilniaus universitetas");
    ref(31, 1, "Ekonomika");
    ref(35, 1, "Bakalauras");
    ref(32, 1, "Ekonomistas");
    auto& e = open<db::ZMIHI>();
    // Writes one education record. Only school 2 gets the three further codes, and a 0 there must
    // give empty fields in the export.
    auto record = [&](int tn, int level, int32_t graduated, int school, const char* diploma, int32_t issued) {
        e.clear();
        e.rec.TN = int16_t(tn);
        e.rec.MLAV = uint8_t(level);
        e.rec.PBDATA = graduated;
        e.rec.MIST = int16_t(school);
        e.rec.MSPEC = int16_t(school == 2 ? 1 : 0);
        e.rec.MKVAL = int16_t(school == 2 ? 1 : 0);
        e.rec.MPROF = int16_t(school == 2 ? 1 : 0);
        e.rec.MDNR = diploma;
        e.rec.MDATA = issued;
        ASSERT_TRUE(e.add());
    };
    record(1, 1, day(2010, 6, 30), 2, "U-77", day(2010, 7, 1));
    record(1, 3, day(2005, 6, 20), 1, "A123", 0);
    record(7, 9, day(1990, 6, 1), 1, "", 0);  // a level the report has no name for
    record(2, 3, day(2000, 6, 1), 1, "", 0);  // dismissed
    record(5, 3, day(2000, 6, 1), 1, "", 0);  // not the company's employee
    record(6, 3, day(2000, 6, 1), 1, "", 0);  // work nature "8"
    // Level 0 asks for all levels. The result gives the stored level, so a record whose level has
    // no name can still be recognised.
    auto listed = [&](int level) {
        const StaffRows rows = readStaff(*ctx, N_EDUCATION);
        QStringList l;
        for (const EducationLine& x : educationLines(*ctx, rows, level))
            l << QStringLiteral("%1:%2").arg(x.card->TN).arg(int(x.record->MLAV));
        return l;
    };
    // Four records have level 3, but three belong to employees who are left out for different
    // reasons: dismissed, not the company's and of work nature 8.
    EXPECT_EQ(listed(3), QStringList{QStringLiteral("1:3")});
    // The record of 2005 comes before the one of 2010 although it was added later. Level 9 is
    // listed here too.
    EXPECT_EQ(listed(0), (QStringList{QStringLiteral("1:3"), QStringLiteral("1:1"), QStringLiteral("7:9")}));
    EXPECT_EQ(listed(1), QStringList{QStringLiteral("1:1")});
    EXPECT_TRUE(listed(5).isEmpty());
    // The report has a name for 6 and none for 0, which gives an empty text.
    EXPECT_EQ(educationLevel(6), QStringLiteral("Aukštasis ne universitetinis"));
    EXPECT_TRUE(educationLevel(0).isEmpty());

    const QString file = exportTo("issilavinimas.csv");
    RecordingHost h;
    EXPECT_EQ(ZMIHI_R(*ctx, h, session, 0).response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    EXPECT_EQ(h.previews[0].title, QStringLiteral("VIS_issilavinimas"));
    const QString pdf = pdfOf(h.previews[0]);
    for (const char* t : {"Išsilavinimas", "Mokymosi įstaiga", "Adomaitis Jonas", "Vilniaus universitetas", "2010.07.01", "U-77",
                          "Gintalas Kazys"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(pdf.contains(QStringLiteral("Baranauskienė")));
    const QStringList l = lines(file);
    // Three heading lines and a row for each listed record. The first row shows the empty fields
    // of the codes left at 0 and of the missing issue date.
    ASSERT_EQ(l.size(), 3 + 3);
    EXPECT_EQ(fields(l[2]), 11);
    EXPECT_EQ(fields(l[3]), 12);
    EXPECT_EQ(l[3],
              QStringLiteral("\"Adomaitis Jonas\";\"1\";\"2005-06-20\";\"Vilniaus gimnazija\";\"\";\"\";\"\";\"\";\"A123\";\"\";"
                             "\"3\";\"Vidurinis\""));
    EXPECT_EQ(l[4],
              QStringLiteral("\"Adomaitis Jonas\";\"1\";\"2010-06-30\";\"Vilniaus universitetas\";\"Ekonomika\";"
                             "\"Bakalauras\";\"Ekonomistas\";\"\";\"U-77\";\"2010-07-01\";\"1\";\"Aukštasis universitetinis\""));
    // A level without a name keeps its number and leaves the text beside it empty.
    EXPECT_TRUE(l[5].endsWith(QStringLiteral("\"9\";\"\""))) << l[5].toStdString();
    RecordingHost none;
    EXPECT_EQ(ZMIHI_R(*ctx, none, session, 5).response, 2);
    EXPECT_TRUE(none.previews.empty());
}

TEST_P(Reports, TheExpiryReportsListTheProbationsContractTermsAndCapacityLevelsEndingInThePeriod) {
    struct Contract {
        int tn, number;
        int32_t date;
        int position, kind;
        int32_t term;
        const char* probationText;
        int32_t probationEnd;
    };
    // The probation end comes from one of two fields, depending on the contract's date: up to 30
    // June 2017 from the text, from 1 July from the date. The second row has both, and only its
    // date of 20 June may be used.
    const Contract contracts[] = {
        {1, 1, day(2017, 6, 1), 0, 1, day(2024, 6, 30), "2024.06.15", 0},     // the text before July 2017
        {7, 2, day(2017, 7, 1), 0, 0, 0, "2024.06.10", day(2024, 6, 20)},     // the date from it
        {7, 3, day(2021, 1, 1), 1, 5, day(2024, 6, 1), "", day(2030, 1, 1)},  // the latest, another position
        {3, 4, day(2015, 1, 1), 0, 0, 0, "", day(2024, 6, 5)},                // an older probation only
        {3, 5, day(2020, 1, 1), 0, 1, day(2024, 7, 1), "", 0},
        {4, 6, day(2018, 1, 1), 0, 1, day(2024, 6, 10), "", day(2024, 6, 15)},  // a card not in use
        {5, 7, day(2018, 1, 1), 0, 1, day(2024, 6, 10), "", day(2024, 6, 15)},  // not the company's
        {2, 8, day(2018, 1, 1), 0, 1, day(2024, 6, 10), "", day(2024, 6, 15)},  // dismissed
    };
    auto& z = open<db::ZMSUT>();
    for (const Contract& c : contracts) {
        z.clear();
        z.rec.TN = int16_t(c.tn);
        z.rec.SUTNR = c.number;
        z.rec.SUTDATA = c.date;
        z.rec.ET_NR = uint8_t(c.position);
        z.rec.SUT_TIPAS = uint8_t(c.kind);
        z.rec.TIPAS_DAT = c.term;
        z.rec.ISBAND_DAT = c.probationText;
        z.rec.ISB_PB_DAT = c.probationEnd;
        ASSERT_TRUE(z.add());
    }
    // Takes 7 out of its unit. The employee then comes first when sorting by unit and appears in
    // the report under the name for an unspecified one.
    card(7, [](db::ZM01D_Rec& r) { r.ST = 0; });
    struct Level {
        int tn;
        const char* level;
        int32_t term;
    };
    // 3 leaves in 2099: dismissed for these reports.
    for (const Level& v : {Level{1, "1", day(2024, 6, 10)}, Level{3, "2", day(2024, 6, 30)}, Level{7, "2", day(2024, 6, 1)},
                           Level{4, "1", day(2024, 6, 10)}, Level{5, "0", day(2024, 6, 10)}, Level{2, "1", day(2024, 6, 10)}})
        card(v.tn, [&v](db::ZM01D_Rec& r) {
            r.INV_GR = v.level;
            r.INV_TERM = v.term;
        });
    const StaffRows rows = readStaff(*ctx, kExpiryNeeds);
    const ExpiryPeriod june{day(2024, 6, 1), day(2024, 6, 30)};
    // Uses the staff rows read above, which hold the contracts and the levels written before them.
    // A line carries the probation end already worked out.
    auto probations = [&](const ExpiryPeriod& p) {
        QStringList l;
        for (const ProbationLine& x : probationLines(*ctx, rows, p))
            l << QStringLiteral("%1 %2").arg(x.card->TN).arg(dashed(x.end));
        return l;
    };
    // Ties by name, whatever the units; the unused card is in, the one outside the staff is not.
    EXPECT_EQ(probations(june),
              (QStringList{QStringLiteral("1 2024-06-15"), QStringLiteral("4 2024-06-15"), QStringLiteral("7 2024-06-20")}));
    EXPECT_EQ(probations({day(2024, 6, 16), day(2024, 6, 30)}), QStringList{QStringLiteral("7 2024-06-20")});
    // For probations an end of 0 leaves the period open. The contracts and the capacity levels
    // further down treat the same value differently and list nothing.
    EXPECT_EQ(probations({day(2024, 6, 16), 0}), QStringList{QStringLiteral("7 2024-06-20")});
    EXPECT_EQ(probations({day(2024, 6, 21), day(2024, 6, 30)}), QStringList{});
    struct End {
        int32_t date;
        const char* text;
        int32_t end, probation;
    };
    // The text counts only when it is a date written with dots. A length in days or a date with
    // hyphens gives 0. For a contract of 1 July 2017 the text is ignored even though it holds a
    // valid date.
    for (const End& e : {End{day(2017, 6, 30), "2024.06.15", 0, day(2024, 6, 15)}, End{day(2017, 6, 30), "15 dienų", 0, 0},
                         End{day(2017, 6, 30), "2024-06-15", 0, 0},
                         End{day(2017, 7, 1), "2024.06.15", day(2024, 6, 20), day(2024, 6, 20)}, End{0, "", 0, 0}}) {
        db::ZMSUT_Rec c{};
        c.SUTDATA = e.date;
        c.ISBAND_DAT = e.text;
        c.ISB_PB_DAT = e.end;
        EXPECT_EQ(probationEnd(c), e.probation) << e.text;
    }

    QStringList terms;
    // Each employee is judged by the latest contract. For 3 that one ends on 1 July, a day too
    // late. For 7 it is the contract of 2021, whose end on 1 June is the first day of the period.
    for (const ContractLine& x : contractLines(*ctx, rows, june))
        terms << QStringLiteral("%1 %2 %3").arg(x.card->ST).arg(x.card->TN).arg(contractKind(x.contract->SUT_TIPAS));
    // The latest contract of any position, by unit and name; the card
    // outside the staff counts is in, the unused one is not.
    EXPECT_EQ(terms, (QStringList{QStringLiteral("0 7 antraeilių pareigų"), QStringLiteral("1 1 terminuota"),
                                  QStringLiteral("1 5 terminuota")}));
    QStringList levels;
    // The lines are pointers into the staff rows. Three employees remain, in name order, and the
    // levels of 7 and 1 show the two other texts.
    for (const StaffCard* c : capacityLines(*ctx, rows, june))
        levels << QStringLiteral("%1 %2").arg(c->TN).arg(capacityLevel(c->INV_GR.str()));
    EXPECT_EQ(levels, (QStringList{QStringLiteral("1 30 - 55 %"), QStringLiteral("5 >= 60 %"), QStringLiteral("7 <= 25 %")}));
    // The codes 1 and 2 have texts of their own. Whatever else was tried here, including an empty
    // code and a letter, gives the text for 60 % and more.
    for (const auto& [level, text] : std::vector<std::pair<const char*, const char*>>{
             {"1", "30 - 55 %"}, {"2", "<= 25 %"}, {"0", ">= 60 %"}, {"", ">= 60 %"}, {"X", ">= 60 %"}})
        EXPECT_EQ(capacityLevel(QString::fromLatin1(level)), QString::fromLatin1(text)) << level;
    EXPECT_TRUE(capacityLines(*ctx, rows, {day(2024, 6, 1), 0}).empty());
    EXPECT_EQ(expiryPeriodText(june), QStringLiteral("[ 2024.06.01, 2024.06.30 ]"));

    const QString file = exportTo("bandomasis.csv");
    RecordingHost h;
    EXPECT_EQ(BAND_LAIK_R(*ctx, h, session, june).response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    QString pdf = pdfOf(h.previews[0]);
    for (const char* t : {"Bandomasis laikotarpis", "2024.06.01", "Bandomasis iki", "Adomaitis Jonas", "Administracija",
                          "<Nenurodytas>", "2024.06.20"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t;
    const QStringList l = lines(file);
    ASSERT_EQ(l.size(), 4 + 3);
    EXPECT_EQ(l[1], QStringLiteral("\"2024-06-01\""));
    EXPECT_EQ(fields(l[3]), 5);
    EXPECT_EQ(l[4], QStringLiteral("\"Adomaitis Jonas\";\"1\";\"Administracija\";\"Direktorius\";\"2024-06-15\""));
    // The unit that was cleared above is exported under the replacement name and not as an empty
    // field.
    EXPECT_EQ(l[6], QStringLiteral("\"Gintalas Kazys\";\"7\";\"<Nenurodytas>\";\"Direktorius\";\"2024-06-20\""));

    // Each run gets its own host, because a host collects previews and the checks expect exactly
    // one in each.
    RecordingHost terms1, levels1, none;
    EXPECT_EQ(SUT_TERM_R(*ctx, terms1, session, june).response, 1);
    ASSERT_EQ(terms1.previews.size(), 1u);
    pdf = pdfOf(terms1.previews[0]);
    for (const char* t : {"Sutarties galiojimo pabaiga", "[ 2024.06.01, 2024.06.30 ]", "Sutarties tipas", "Administracija",
                          "terminuota", "antraeilių pareigų", "Eidukas Rokas", "2024.06.30"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(DARBING_R(*ctx, levels1, session, june).response, 1);
    ASSERT_EQ(levels1.previews.size(), 1u);
    pdf = pdfOf(levels1.previews[0]);
    for (const char* t :
         {"Darbingumo lygio galiojimo pabaiga", "Darbingumo lygis", "30 - 55 %", "<= 25 %", ">= 60 %", "Gintalas Kazys"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t;
    // A period ending on 0 lets nothing through: no preview, no notice.
    EXPECT_EQ(SUT_TERM_R(*ctx, none, session, {day(2024, 6, 1), 0}).response, 2);
    EXPECT_TRUE(none.previews.empty());
    EXPECT_EQ(none.empty, 0);
}

// Names both backends outright and gives no naming function, so the test names carry the index of
// the backend.
INSTANTIATE_TEST_SUITE_P(Backends, Reports, ::testing::Values(st::Backend::SQLite, st::Backend::PostgreSQL));

namespace {

// A second suite over the demo company. It has no exact figures to compare: the expected names
// come from the same row functions that the reports are built on.
class ReportsOnDemo : public testing_support::OnDemo {};

}  // namespace

// Every list on the demo company: a preview, a PDF with its title, its first
// and last rows and, where it groups, a group heading.
TEST_P(ReportsOnDemo, EveryListPreviewsAndSavesAsPdf) {
    const int32_t now = app::today();
    QTemporaryDir dir;
    const rpt::ReportSession s{{QStringLiteral("UAB \"Demonstracinė įmonė\"")}};
    // A military row and a mobile phone for the first working employee.
    const StaffRows staff = readStaff(*ctx, 0);
    ASSERT_FALSE(staff.cards.empty());
    int tn = 0;
    // Looks for an employee who passes the conditions common to the lists: not dismissed, a card
    // in use, part of the staff and not of work nature 8. The rows added below are all given to
    // this one.
    for (const StaffCard& z : staff.cards)
        if (z.ATDAT == 0 && z.NAUD_POZ == 0 && z.SD10.str() != QLatin1String("1") && z.POBUDIS.str() != QLatin1String("8")) {
            tn = z.TN;
            break;
        }
    ASSERT_NE(tn, 0);
    {
        auto& a = ctx->table<db::ARMIJA>();
        // The uses of both tables end with this block, before the reports start to read.
        ui::TableUse use(a, 1);
        a.clear();
        a.rec.TN = int16_t(tn);
        a.rec.DOKNR = 4242;
        ASSERT_TRUE(a.add());
        auto& p = ctx->table<db::PAPILD>();
        ui::TableUse usePapild(p, 1);
        p.clear();
        p.rec.TN = tn;
        // The demo company may already have such a row for the employee, and a second one is not
        // added. After an unsuccessful search the record is cleared and filled again from the
        // start.
        if (!p.get(db::PAPILD::TN_KEY)) {
            p.clear();
            p.rec.TN = tn;
            p.rec.MBTEL = QStringLiteral("860000001");
            ASSERT_TRUE(p.add());
        }
        ctx->error().clear();
    }
    // Checks one report: the response, a single preview and the texts in the saved PDF. The host
    // is passed by reference, so it is filled by the time the body runs. A failed assertion ends
    // this check only, and the reports after it are still tried.
    auto check = [&](const char* what, const rpt::RunResult& r, const RecordingHost& h, const QStringList& texts) {
        ASSERT_EQ(r.response, 1) << what;
        ASSERT_EQ(h.previews.size(), 1u) << what;
        const QString file = dir.filePath(QString::fromLatin1(what) + QStringLiteral(".pdf"));
        ASSERT_TRUE(rpt::writePdf(h.previews[0], file, {}));
        const QString text = report_test::pdfText(file);
        for (const QString& t : texts) EXPECT_TRUE(text.contains(t)) << what << " " << t.toStdString();
    };
    RefNames names(*ctx);
    {
        A05Params p;
        p.workedFrom = p.workedTo = now;
        p.order = 1;
        A05Run run;
        run.p = p;
        run.today = now;
        // The rows need a name of their own here, because the lines point to their cards. The
        // blocks whose lines hold copies can read the staff inside the call.
        const StaffRows rows = readStaff(*ctx, kAta05Needs);
        const std::vector<A05Row> r = A05_rows(*ctx, run, names, rows);
        ASSERT_FALSE(r.empty());
        RecordingHost h;
        check("ATA05_R", ATA05_R(*ctx, h, s, p), h,
              {QStringLiteral("DARBUOTOJŲ SĄRAŠAS"), r.front().card->PVT.str(), r.back().card->PVT.str(),
               QStringLiteral("padalinyje.")});
    }
    {
        ListChoice c{1, 0, now};
        bool ignore = false;
        const std::vector<StaffCard> cards = listCards(*ctx, readStaff(*ctx, 0), c, ListOrder{}, &ignore);
        ASSERT_FALSE(cards.empty());
        RecordingHost full, simple;
        check("DARB_R", DARB_R(*ctx, full, s, c, ListOrder{}), full,
              {QStringLiteral("DARBUOTOJŲ SĄRAŠAS"), cards.front().PVT.str(), cards.back().PVT.str()});
        // An empty text is found in any PDF. The last entry therefore checks something only when
        // the first employee has no named unit.
        check("DARB_R_SIMPLE", DARB_R_SIMPLE(*ctx, simple, s, c, false), simple,
              {QStringLiteral("(pagal padalinį)"),
               names.name(2, cards.front().ST).isEmpty() ? QStringLiteral("*Nenurodytas*") : QString()});
    }
    {
        const std::vector<PhoneLine> l = phoneLines(*ctx, 0, now);
        ASSERT_FALSE(l.empty());
        RecordingHost h;
        check("DARB_TEL_R", DARB_TEL_R(*ctx, h, s, 0), h,
              {QStringLiteral("Darbuotojų telefonai"), l.front().name, l.back().name});
    }
    {
        // A start far in the past makes it likely that the demo data has dismissals to show. The
        // assertion below fails if there are none, so an empty list cannot pass unnoticed.
        FilesChoice c{2, st::dayNumber(1990, 1, 1), now};
        const std::vector<FileLine> l = fileLines(*ctx, readStaff(*ctx, kFilesNeeds), c);
        ASSERT_FALSE(l.empty());
        RecordingHost h;
        check("DABS_R", DABS_R(*ctx, h, s, c), h,
              {QStringLiteral("DARBUOTOJŲ ASMENS BYLŲ SĄRAŠAS"), l.front().name, l.back().name});
    }
    {
        HiredChoice c{1, st::dayNumber(1990, 1, 1), now, 1};
        const std::vector<HiredEntry> e = hiredEntries(*ctx, readStaff(*ctx, N_ORDERS | N_CONTRACTS), c);
        ASSERT_FALSE(e.empty());
        RecordingHost h;
        check("ATA06_R", ATA06_R(*ctx, h, s, c), h,
              {QStringLiteral("PRIIMTŲ Į DARBĄ DARBUOTOJŲ SĄRAŠAS"), e.front().card.PVT.str(), e.back().card.PVT.str(),
               names.name(2, int(e.front().group))});
    }
    {
        ArmyChoice c{true, st::dayNumber(1900, 1, 1), now, 0};
        // The number 4242 looked for on the page is the one given to the first working employee
        // above, so the list must have found the added row.
        const auto l = armyLines(*ctx, readStaff(*ctx, N_ARMY), c);
        ASSERT_FALSE(l.empty());
        RecordingHost h;
        check("ATA15_R", ATA15_R(*ctx, h, s, c), h,
              {QStringLiteral("PRANEŠIMAS"), l.front().first.PVT.str(), QStringLiteral("4242")});
    }
    // Rows of the first working employee beside the demo's: two children,
    // two education records, a probation and a working-capacity level
    // ending in ten days.
    {
        // A separate context on the same store, closed with the block. The reports then read the
        // rows through the first context, as data written by someone else.
        st::Context c(ctx->store());
        auto& f = c.table<db::SEIMA>();
        ui::TableUse useFamily(f, 1);
        const QDate today = st::dateOfDay(now);
        for (int k = 0; k < 2; ++k) {
            f.clear();
            f.rec.TN = int16_t(tn);
            f.rec.SN = k == 0 ? QStringLiteral("Demonstracinis Vaikas") : QStringLiteral("Demonstracinė Vaikaitė");
            f.rec.GR = k == 0 ? "3" : "4";
            // The children turn five and six today. Both are under 12, so the parent has the two
            // children that the list with choice 0 asks for.
            f.rec.GM = st::dayNumber(today.addYears(-5 - k));
            // High numbers are used here and for the contract below, to keep clear of those of the
            // demo data.
            f.rec.NR = 900000 + k;
            ASSERT_TRUE(f.add());
        }
        auto& e = c.table<db::ZMIHI>();
        ui::TableUse useEducation(e, 1);
        for (int level : {3, 1}) {
            e.clear();
            e.rec.TN = int16_t(tn);
            e.rec.MLAV = uint8_t(level);
            e.rec.PBDATA = st::dayNumber(2000 + level, 6, 30);
            e.rec.MDNR = QStringLiteral("DEMO-%1").arg(level);
            ASSERT_TRUE(e.add());
        }
        auto& k = c.table<db::ZMSUT>();
        ui::TableUse useContracts(k, 1);
        k.clear();
        k.rec.TN = int16_t(tn);
        k.rec.SUTNR = 990001;
        // A contract dated today is judged by its date field and not by the text, so the probation
        // ends in ten days. As the newest one it is also the contract that counts for the
        // employee.
        k.rec.SUTDATA = now;
        k.rec.ISB_PB_DAT = now + 10;
        ASSERT_TRUE(k.add());
        auto& z = c.table<db::ZM01D>();
        ui::TableUse useCards(z, 1);
        z.clear();
        z.rec.TN = int16_t(tn);
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
        // Code 1 gives the text "30 - 55 %", which the capacity report is checked for at the end.
        z.rec.INV_GR = "1";
        z.rec.INV_TERM = now + 10;
        ASSERT_TRUE(z.put());
    }
    const QDate today = st::dateOfDay(now);
    {
        RecordingHost h;
        check("DARB_SK_R", DARB_SK_R(*ctx, h, s, now), h,
              {QStringLiteral("Vidutinis darbuotojų skaičius"), QStringLiteral("Vidutinis įmonės darbuotojų skaičius")});
    }
    {
        const StaffRows rows = readStaff(*ctx, N_FAMILY);
        const std::vector<ChildLine> l = childLines(*ctx, rows, {}, now);
        ASSERT_FALSE(l.empty());
        RecordingHost h;
        check("MAS20_R", MAS20_R(*ctx, h, s, {}), h,
              {QStringLiteral("DARBUOTOJŲ VAIKŲ SĄRAŠAS"), l.front().child->SN.str(), l.back().child->SN.str(),
               l.front().card->PVT.str()});
    }
    {
        const StaffRows rows = readStaff(*ctx, N_FAMILY);
        const YoungChildrenChoice c{now, 12, 0};
        // Both selections point into the same staff rows. The two added children satisfy both, so
        // neither list can be empty.
        const std::vector<YoungChild> l12 = childrenUnder12(*ctx, rows, c), l14 = childrenUnderAge(*ctx, rows, {now, 14, 0});
        ASSERT_FALSE(l12.empty());
        ASSERT_FALSE(l14.empty());
        RecordingHost h12, h14;
        check("VAIKAI12_R", VAIKAI12_R(*ctx, h12, s, c), h12,
              {QStringLiteral("Vaikai (iki 12 metų)"), l12.front().child->SN.str(), l12.back().child->SN.str()});
        check("VAIKAI14_R", VAIKAI14_R(*ctx, h14, s, {now, 14, 0}), h14,
              {QStringLiteral("Iš viso vaikų:"), l14.front().child->SN.str(), l14.back().child->SN.str(),
               names.name(2, l14.front().card->ST)});
    }
    {
        // The whole current year with both the working and the dismissed, which gives the widest
        // list for the demo data.
        const BirthdayChoice c{today.year(), 1, today.year(), 12, 2};
        const StaffRows rows = readStaff(*ctx, 0);  // the lines point into it
        const std::vector<BirthdayLine> l = birthdayLines(*ctx, rows, c, now);
        ASSERT_FALSE(l.empty());
        RecordingHost h;
        check("GIMTADIEN", GIMTADIEN(*ctx, h, s, c), h,
              {QStringLiteral("Darbuotojų gimtadieniai"), l.front().card->PVT.str(), l.back().card->PVT.str()});
    }
    {
        const StaffRows rows = readStaff(*ctx, N_EDUCATION);
        const std::vector<EducationLine> l = educationLines(*ctx, rows, 0);
        // Two records are certain, those with levels 3 and 1 added above, and their diploma
        // numbers are looked for in the PDF.
        ASSERT_GE(l.size(), 2u);
        RecordingHost h;
        check("ZMIHI_R", ZMIHI_R(*ctx, h, s, 0), h,
              {QStringLiteral("Išsilavinimas"), l.front().card->PVT.str(), QStringLiteral("DEMO-1"), QStringLiteral("DEMO-3")});
    }
    {
        const StaffRows rows = readStaff(*ctx, kExpiryNeeds);
        // The month covers the two ends set to ten days from now. Contract terms were not added,
        // so their period is made wide enough for those of the demo company.
        const ExpiryPeriod month{now, now + 31}, years{st::dayNumber(1990, 1, 1), st::dayNumber(2100, 1, 1)};
        const std::vector<ProbationLine> p = probationLines(*ctx, rows, month);
        const std::vector<ContractLine> t = contractLines(*ctx, rows, years);
        const std::vector<const StaffCard*> d = capacityLines(*ctx, rows, month);
        ASSERT_FALSE(p.empty());
        ASSERT_FALSE(t.empty());
        ASSERT_FALSE(d.empty());
        RecordingHost hp, ht, hd;
        check("BAND_LAIK_R", BAND_LAIK_R(*ctx, hp, s, month), hp,
              {QStringLiteral("Bandomasis laikotarpis"), p.front().card->PVT.str(), p.back().card->PVT.str()});
        check("SUT_TERM_R", SUT_TERM_R(*ctx, ht, s, years), ht,
              {QStringLiteral("Sutarties galiojimo pabaiga"), t.front().card->PVT.str(), t.back().card->PVT.str(),
               names.name(2, t.front().card->ST)});
        check("DARBING_R", DARBING_R(*ctx, hd, s, month), hd,
              {QStringLiteral("Darbingumo lygio galiojimo pabaiga"), d.front()->PVT.str(), d.back()->PVT.str(),
               QStringLiteral("30 - 55 %")});
    }
}

// Takes the backends from the test support and names each test after its backend, unlike the suite
// above.
INSTANTIATE_TEST_SUITE_P(Backends, ReportsOnDemo, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
