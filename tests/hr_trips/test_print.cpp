// The trip order print saved as PDF and read back.
#include "../report/tools.h"
#include "company.h"
#include "forms/form.h"
#include "hr/trips/komand_r.h"
#include "hr/trips/order_print.h"
#include "hr/trips/trips.h"
#include "hr/trips/windows.h"
#include "modal.h"
#include "report/output.h"
#include "support/demo.h"
#include "support/recording_host.h"
#include "trip_lines.h"
#include "ui/checkopen.h"

#include <QDate>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using emp_test::day;

// The one preview saved as PDF in `dir` and read back.
QString pdfOf(const RecordingHost& h, const QTemporaryDir& dir) {
    // EXPECT_EQ lets the test run on after a failure, so the guard below is what keeps previews[0]
    // from being read in an empty list. The empty text returned then fails the caller's own checks
    // as well.
    EXPECT_EQ(h.previews.size(), 1u);
    if (h.previews.empty()) return {};
    QString error;
    // The file takes its name from the preview's title, so two prints with the same title go to
    // the same path in the directory. The order test does this on its two passes and reads each
    // one back before the next is saved.
    const QString text =
        report_test::savedText(h.previews[0], dir.filePath(h.previews[0].title + QStringLiteral(".pdf")), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return text;
}

// Fixture for the tests on the small company. Each test gets its own object, and so its own
// temporary directory, and adds the orders and trips it needs itself.
class TripPrint : public emp_test::Company {
protected:
    // The member hides the free function of the same name, so the call needs the leading :: to
    // reach the one with two parameters.
    QString pdfOf(const RecordingHost& h) { return ::pdfOf(h, dir); }
    // Order 1 of 2023-12-01, KM-15.
    void orderKM15() {
        // ASSERT_TRUE leaves only this helper when the add fails, not the test that called it.
        auto& a = open<db::KOM_DIRA>();
        a.clear();
        a.rec.ID = 1;
        a.rec.IDATA = day(2023, 12, 1);
        a.rec.ISER = "KM";
        a.rec.INR = "15";
        ASSERT_TRUE(a.add());
    }
    void trip(int id, int tn, int32_t from, int32_t to, const char* where, const char* why = "") {
        trips_test::addLine(open<db::KOM_DIRB>(), id, tn, from, to, where, why);
    }
    // QTemporaryDir deletes its directory when the fixture is destroyed, so saved PDFs and the
    // export file last for one test.
    QTemporaryDir dir;
};

// The date line in words with the number, the series before it; one
// sentence and one "Susipažinau:" a line, or one under the signature when
// asked once; an order without lines previews nothing.
TEST_P(TripPrint, TheOrderPrintsItsLinesUnderItsDateLine) {
    auto& b = open<db::KOM_DIRB>();
    // Employee 3 is added before employee 1 on purpose of order: the print is expected to put 1
    // (from 10 March) first and 3 (from 12 March) second, so insertion order would fail the check
    // below.
    for (auto [tn, from] : {std::pair{3, day(2024, 3, 12)}, {1, day(2024, 3, 10)}}) {
        b.clear();
        b.rec.ID = 5;
        b.rec.TN = int16_t(tn);
        b.rec.NUO = from;
        b.rec.IKI = day(2024, 3, 14);
        b.rec.TIKSLAS_A = QStringLiteral("Kaunas");
        b.rec.TIKSLAS_B = QStringLiteral("mokymai");
        ASSERT_TRUE(b.add());
    }
    // This record is only handed to the print and is not added to the order table here; the print
    // finds the trip lines by its ID, 5.
    db::KOM_DIRA_Rec order{};
    order.ID = 5;
    order.IDATA = day(2024, 3, 5);
    order.INR = "7";
    // The day is padded to two places, hence the two spaces before 5. The check on the PDF text
    // further down accepts one or more spaces instead.
    EXPECT_EQ(hr::trips::tripDateLine(order), QStringLiteral("2024 m. kovo  5 d. Nr. 7"));
    order.ISER = "KM";
    EXPECT_EQ(hr::trips::tripDateLine(order), QStringLiteral("2024 m. kovo  5 d. Nr. KM-7"));
    for (bool once : {false, true}) {
        SCOPED_TRACE(once);
        hr::staff::OrderClosing c;
        c.acknowledgeOnce = once;
        c.headName = QStringLiteral("Petras Vadovas");
        // A new host for each pass, because pdfOf expects exactly one preview in it.
        RecordingHost host;
        hr::trips::KOMANDIRUOTES_R(*ctx, host, rpt::ReportSession{{QStringLiteral("UAB Bandymas")}}, order, c);
        const QString text = pdfOf(host);
        EXPECT_EQ(host.previews[0].title, QStringLiteral("VIS_komandiruotes_isakymas"));
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("2024 m. kovo +5 d. Nr. KM-7")))) << text.toStdString();
        // Up to 20 characters may stand between the line number and the name, but no line break,
        // since a dot does not match one by default.
        const qsizetype first = text.indexOf(QRegularExpression(QStringLiteral("1\\..{0,20}Adomaitis Jonas komandiruojamas")));
        const qsizetype second = text.indexOf(QRegularExpression(QStringLiteral("2\\..{0,20}Celiešius Petras komandiruojamas")));
        // A missing second sentence fails too: indexOf gives -1, which is never above a first
        // position of 0 or more.
        EXPECT_TRUE(first >= 0 && first < second) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("DĖL KOMANDIRUOTĖS")));
        // Two trip lines give two acknowledgements, or a single one when acknowledgeOnce is set.
        EXPECT_EQ(text.count(QStringLiteral("Susipažinau:")), once ? 1 : 2);
    }
    order.ID = 6;
    RecordingHost none;
    hr::trips::KOMANDIRUOTES_R(*ctx, none, rpt::ReportSession{}, order, {});
    EXPECT_TRUE(none.previews.empty());
}

// The report lists every trip that overlaps the period, one begun long
// before it too, with its order's number; one employee chosen overrides
// the group; the rows print.
TEST_P(TripPrint, TheReportListsTheTripsOfThePeriod) {
    // Only order 1 gets a record. The trip under order 2 is left without one, which the ISAK_DAT
    // check below relies on.
    orderKM15();
    struct T {
        int id, tn;
        int32_t from, to;
    } trips[] = {
        {1, 1, day(2023, 12, 20), day(2024, 1, 10)},  // across the two months
        {2, 3, day(2022, 12, 1), day(2024, 2, 1)},    // begun 13 months before January
        {1, 7, day(2024, 2, 1), day(2024, 2, 3)},     // after January
        {1, 7, day(2023, 11, 1), day(2023, 11, 3)},   // before December
    };
    for (const T& t : trips) trip(t.id, t.tn, t.from, t.to, "Ryga");
    ui::TableUses uses{ctx->table<db::KOM_DIRB>(), ctx->table<db::KOM_DIRA>(), ctx->table<db::ZM01D>(),
                       ctx->table<db::TAISEIL>()};
    ASSERT_TRUE(uses.ok());
    // Reduces the rows to employee numbers in the order returned, so the comparisons check both
    // which trips are listed and their sequence.
    auto staffOf = [&](const hr::trips::TripParams& p) {
        std::vector<int> out;
        for (const hr::trips::TripRow& r : hr::trips::tripRows(*ctx, p)) out.push_back(r.TN);
        return out;
    };
    hr::trips::TripParams january{day(2024, 1, 1), day(2024, 1, 31), 0, {}};
    // A trip counts when it starts by the period's end and ends no earlier than its start: 20
    // December to 10 January touches January, 1 February does not. Employee 3 comes first, in line
    // with the earlier start in 2022, though added second.
    EXPECT_EQ(staffOf(january), (std::vector<int>{3, 1}));
    hr::trips::TripParams december{day(2023, 12, 1), day(2023, 12, 31), 0, {}};
    EXPECT_EQ(staffOf(december), (std::vector<int>{3, 1}));
    const std::vector<hr::trips::TripRow> rows = hr::trips::tripRows(*ctx, january);
    // An assertion, since the checks below index both rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].ISAK_NR, QStringLiteral("KM-15"));
    EXPECT_EQ(rows[1].PVT, QStringLiteral("Adomaitis Jonas"));
    EXPECT_EQ(rows[0].ISAK_DAT, 0) << "a missing order";
    hr::trips::TripParams one = january;
    // The group holds only 3, so getting 1 back shows that it is ignored once tn is set. With tn
    // at 0, as in the next case, the group does the filtering.
    one.tn = 1;
    one.group = {3};
    EXPECT_EQ(staffOf(one), (std::vector<int>{1}));
    hr::trips::TripParams grouped = january;
    grouped.group = {3};
    EXPECT_EQ(staffOf(grouped), (std::vector<int>{3}));
    RecordingHost host;
    hr::trips::KOMAND_R(*ctx, host, rpt::ReportSession{{QStringLiteral("UAB Bandymas")}}, january);
    const QString text = pdfOf(host);
    EXPECT_TRUE(text.contains(QStringLiteral("Komandiruotės"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("KM-15"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2024.01.01 - 2024.01.31"))) << text.toStdString();
}

// The report's export: its heading lines, then the eight fields of each
// trip, read back from the file.
TEST_P(TripPrint, TheReportExportsEightFieldsATrip) {
    orderKM15();
    trip(1, 1, day(2023, 12, 20), day(2024, 1, 10), "Ryga", "Derybos");
    ui::TableUses uses{ctx->table<db::KOM_DIRB>(), ctx->table<db::KOM_DIRA>(), ctx->table<db::ZM01D>(),
                       ctx->table<db::TAISEIL>()};
    ASSERT_TRUE(uses.ok());
    // Declared outside the block so that the lines outlive the export object and can be checked
    // after it is gone.
    QStringList lines;
    {
        report_test::ExportToFile out(dir.filePath(QStringLiteral("export.txt")), dir.path());
        RecordingHost host;
        hr::trips::KOMAND_R(*ctx, host, rpt::ReportSession{}, {day(2024, 1, 1), day(2024, 1, 31), 0, {}});
        lines = out.lines(QStringLiteral("Ų"));
    }
    // Title, period, one line not checked here, column heads and the single trip make five.
    ASSERT_EQ(lines.size(), 5) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("\"DARBUOTOJŲ SĄRAŠAS\""));
    EXPECT_EQ(lines[1], QStringLiteral("\"2024.01.01 - 2024.01.31\""));
    // A plain split that pays no heed to quotes, so the test data must hold no semicolon. The
    // quotes stay part of each field and are expected in the comparisons.
    const QStringList head = lines[3].split(QLatin1Char(';'));
    ASSERT_EQ(head.size(), 8);
    EXPECT_EQ(head[0], QStringLiteral("\"Tab.Nr.\""));
    EXPECT_EQ(head[7], QStringLiteral("\"Komandiruotės tikslas\""));
    // From here on this local hides the fixture's trip() helper.
    const QStringList trip = lines[4].split(QLatin1Char(';'));
    ASSERT_EQ(trip.size(), 8);
    EXPECT_EQ(trip[0], QStringLiteral("\"1\""));
    EXPECT_EQ(trip[1], QStringLiteral("\"Adomaitis Jonas\""));
    EXPECT_EQ(trip[3], QStringLiteral("\"KM-15\""));
    EXPECT_EQ(trip[6], QStringLiteral("\"Ryga\""));
    EXPECT_EQ(trip[7], QStringLiteral("\"Derybos\""));
}

// The report's window empties the employee at every opening and keeps the
// period the last run was given.
TEST_P(TripPrint, TheReportWindowKeepsThePeriodAndEmptiesTheEmployee) {
    // The employee starts as 3, so that an empty field in the window proves it was cleared.
    hr::trips::TripParams p{day(2024, 1, 1), day(2024, 1, 31), 3, {}};
    struct Seen {
        QString from, to, employee;
    };
    auto open = [&](const char* from, const char* to, Seen& seen) {
        // The handler is set up before KOM_F is called, because the window is modal and has to be
        // filled and closed from within. Null dates mean that the window is cancelled.
        forms_test::onModal<fm::FormWindow>(
            [&seen, from, to](fm::FormWindow* w) {
                auto* d1 = w->findChild<QLineEdit*>(QStringLiteral("MIN_D1"));
                auto* d2 = w->findChild<QLineEdit*>(QStringLiteral("MIN_D2"));
                auto* who = w->findChild<QLineEdit*>(QStringLiteral("TNA"));
                // Not an assertion that returns: if a field is missing, control must still reach
                // done(0), or the window would stay open.
                EXPECT_TRUE(d1 && d2 && who);
                if (d1 && d2 && who) {
                    seen = {d1->text(), d2->text(), who->text()};
                    if (from) {
                        d1->setText(QString::fromLatin1(from));
                        d2->setText(QString::fromLatin1(to));
                        w->ok();
                        // Leaves before done(0), which would otherwise follow the accepted close.
                        return;
                    }
                }
                // Zero is QDialog::Rejected, and KOM_F is expected to return false for it.
                static_cast<QDialog*>(w)->done(0);
            },
            nullptr, QStringLiteral("KOM_F"));
        return hr::trips::KOM_F(*ctx, p);
    };
    Seen first, second;
    ASSERT_TRUE(open("2024.02.01", "2024.02.29", first));
    EXPECT_EQ(first.from, QStringLiteral("2024.01.01"));
    EXPECT_EQ(first.to, QStringLiteral("2024.01.31"));
    EXPECT_TRUE(first.employee.trimmed().isEmpty() || first.employee.trimmed() == QStringLiteral("0"))
        << first.employee.toStdString();
    EXPECT_EQ(p.from, day(2024, 2, 1));
    EXPECT_EQ(p.to, day(2024, 2, 29));
    EXPECT_EQ(p.tn, 0);
    // Set again, as the first run left 0, so the second opening has something to empty.
    p.tn = 7;
    EXPECT_FALSE(open(nullptr, nullptr, second));
    EXPECT_EQ(second.from, QStringLiteral("2024.02.01"));
    EXPECT_EQ(second.to, QStringLiteral("2024.02.29"));
    EXPECT_TRUE(second.employee.trimmed().isEmpty() || second.employee.trimmed() == QStringLiteral("0"))
        << second.employee.toStdString();
}

// Supplies the parameter for the TEST_P bodies above: each runs once for every backend in the
// list.
INSTANTIATE_TEST_SUITE_P(Backends, TripPrint, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

class TripsOnDemo : public testing_support::OnDemo {};

// The demo company's trips: the report over the demo's year lists both
// orders' trips with their numbers, and the first order prints its lines.
TEST_P(TripsOnDemo, TheReportAndTheOrderPrintPreviewOnTheDemo) {
    ui::TableUses uses{ctx->table<db::KOM_DIRB>(), ctx->table<db::KOM_DIRA>(), ctx->table<db::ZM01D>(),
                       ctx->table<db::TAISEIL>()};
    ASSERT_TRUE(uses.ok());
    QTemporaryDir dir;
    // Worked out from today's date, so the expected trips must lie in the year two before the
    // current one.
    const int year = QDate::currentDate().year() - 2;
    const rpt::ReportSession s{{QStringLiteral("UAB \"Demonstracinė įmonė\"")}};
    RecordingHost report;
    hr::trips::KOMAND_R(*ctx, report, s, {st::dayNumber(year, 1, 1), st::dayNumber(year, 12, 31), 0, {}});
    const QString listed = pdfOf(report, dir);
    for (const char* t : {"Komandiruotės", "KM-1", "KM-2", "Ryga, Latvija", "Sutarties derybos"})
        EXPECT_TRUE(listed.contains(QString::fromUtf8(t))) << t << "\n" << listed.toStdString();
    auto& a = ctx->table<db::KOM_DIRA>();
    a.clear();
    a.rec.ID = 1;
    // Fetches order 1 by its key into a.rec, which is then passed to the print as the order's
    // header.
    ASSERT_TRUE(a.get(db::KOM_DIRA::ID_KEY));
    RecordingHost print;
    hr::trips::KOMANDIRUOTES_R(*ctx, print, s, a.rec, {});
    const QString order = pdfOf(print, dir);
    EXPECT_TRUE(order.contains(QStringLiteral("DĖL KOMANDIRUOTĖS"))) << order.toStdString();
    EXPECT_TRUE(order.contains(QStringLiteral("Nr. KM-1"))) << order.toStdString();
    // The print writes one such sentence for each trip line, so the count shows that both lines of
    // the order came out.
    EXPECT_EQ(order.count(QStringLiteral("komandiruojamas")), 2) << order.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Backends, TripsOnDemo, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
