// The trip order print saved as PDF and read back.
#include "../report/tools.h"
#include "company.h"
#include "hr/trips/komand_r.h"
#include "hr/trips/order_print.h"
#include "hr/trips/trips.h"
#include "report/output.h"
#include "support/recording_host.h"
#include "ui/checkopen.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using emp_test::day;

class TripPrint : public emp_test::Company {
protected:
    QString pdfOf(const RecordingHost& h) {
        EXPECT_EQ(h.previews.size(), 1u);
        if (h.previews.empty()) return {};
        const QString file = dir.filePath(h.previews[0].title + QStringLiteral(".pdf"));
        QString error;
        EXPECT_TRUE(rpt::writePdf(h.previews[0], file, {}, &error)) << error.toStdString();
        return report_test::pdfText(file);
    }
    QTemporaryDir dir;
};

// The date line in words with the number, the series before it; one
// sentence and one "Susipažinau:" a line, or one under the signature when
// asked once; an order without lines previews nothing.
TEST_P(TripPrint, TheOrderPrintsItsLinesUnderItsDateLine) {
    auto& b = open<db::KOM_DIRB>();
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
    db::KOM_DIRA_Rec order{};
    order.ID = 5;
    order.IDATA = day(2024, 3, 5);
    order.INR = "7";
    EXPECT_EQ(hr::trips::tripDateLine(order), QStringLiteral("2024 m. kovo  5 d. Nr. 7"));
    order.ISER = "KM";
    EXPECT_EQ(hr::trips::tripDateLine(order), QStringLiteral("2024 m. kovo  5 d. Nr. KM-7"));
    for (bool once : {false, true}) {
        SCOPED_TRACE(once);
        hr::staff::OrderClosing c;
        c.acknowledgeOnce = once;
        c.headName = QStringLiteral("Petras Vadovas");
        RecordingHost host;
        hr::trips::KOMANDIRUOTES_R(*ctx, host, rpt::ReportSession{{QStringLiteral("UAB Bandymas")}}, order, c);
        const QString text = pdfOf(host);
        EXPECT_EQ(host.previews[0].title, QStringLiteral("VIS_komandiruotes_isakymas"));
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("2024 m. kovo +5 d. Nr. KM-7")))) << text.toStdString();
        const qsizetype first = text.indexOf(QRegularExpression(QStringLiteral("1\\..{0,20}Adomaitis Jonas komandiruojamas")));
        const qsizetype second = text.indexOf(QRegularExpression(QStringLiteral("2\\..{0,20}Celiešius Petras komandiruojamas")));
        EXPECT_TRUE(first >= 0 && first < second) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("DĖL KOMANDIRUOTĖS")));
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
    auto& a = open<db::KOM_DIRA>();
    a.clear();
    a.rec.ID = 1;
    a.rec.IDATA = day(2023, 12, 1);
    a.rec.ISER = "KM";
    a.rec.INR = "15";
    ASSERT_TRUE(a.add());
    auto& b = open<db::KOM_DIRB>();
    struct T {
        int id, tn;
        int32_t from, to;
    } trips[] = {
        {1, 1, day(2023, 12, 20), day(2024, 1, 10)},  // across the two months
        {2, 3, day(2022, 12, 1), day(2024, 2, 1)},    // begun 13 months before January
        {1, 7, day(2024, 2, 1), day(2024, 2, 3)},     // after January
        {1, 7, day(2023, 11, 1), day(2023, 11, 3)},   // before December
    };
    for (const T& t : trips) {
        b.clear();
        b.rec.ID = t.id;
        b.rec.TN = int16_t(t.tn);
        b.rec.NUO = t.from;
        b.rec.IKI = t.to;
        b.rec.TIKSLAS_A = QStringLiteral("Ryga");
        ASSERT_TRUE(b.add());
    }
    ui::TableUses uses{ctx->table<db::KOM_DIRB>(), ctx->table<db::KOM_DIRA>(), ctx->table<db::ZM01D>(),
                       ctx->table<db::TAISEIL>()};
    ASSERT_TRUE(uses.ok());
    auto staffOf = [&](const hr::trips::TripParams& p) {
        std::vector<int> out;
        for (const hr::trips::TripRow& r : hr::trips::tripRows(*ctx, p)) out.push_back(r.TN);
        return out;
    };
    hr::trips::TripParams january{day(2024, 1, 1), day(2024, 1, 31), 0, {}};
    EXPECT_EQ(staffOf(january), (std::vector<int>{3, 1}));
    hr::trips::TripParams december{day(2023, 12, 1), day(2023, 12, 31), 0, {}};
    EXPECT_EQ(staffOf(december), (std::vector<int>{3, 1}));
    const std::vector<hr::trips::TripRow> rows = hr::trips::tripRows(*ctx, january);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].ISAK_NR, QStringLiteral("KM-15"));
    EXPECT_EQ(rows[1].PVT, QStringLiteral("Adomaitis Jonas"));
    EXPECT_EQ(rows[0].ISAK_DAT, 0) << "a missing order";
    hr::trips::TripParams one = january;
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

INSTANTIATE_TEST_SUITE_P(Backends, TripPrint, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
