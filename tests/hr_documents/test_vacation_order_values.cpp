// The vacation orders' marker vocabulary over the demo company on both
// backends: the order of the vacation record the card has current, its
// records joined into one period and counted in calendar days, the unit of
// kind 5, the long dates, and the RTF templates LibreOffice saved filled
// with their blocks and unknown markers kept.
#include "dialogs/helpers.h"
#include "documents_fixture.h"
#include "hr/documents/field_values.h"
#include "hr/documents/rtf_text.h"
#include "support/demo.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

namespace {

using hr::docs::TemplateValues;
using testing_support::OnDemo;

int32_t day(int y, int m, int d) { return st::dayNumber(y, m, d); }

class VacationOrderValues : public OnDemo {
protected:
    void SetUp() override {
        OnDemo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        uses = std::make_unique<ui::TableUses>(std::vector<st::Table*>{&ctx->table<db::ZM01D>(), &ctx->table<db::ATOST>()});
        seam = std::make_unique<testing_support::ScriptedSeam>();
    }
    void TearDown() override {
        seam.reset();
        uses.reset();
        OnDemo::TearDown();
    }
    void card(int tn) {
        auto& z = ctx->table<db::ZM01D>();
        z.clear();
        z.rec.TN = int16_t(tn);
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY)) << tn;
    }
    // A record of order "V-9" of 20 September 2030, stored; the first one
    // stays current in the ATOST buffer, as the card's vacation list leaves
    // its highlighted row.
    void vacation(int tn, int32_t from, int32_t to, int32_t interrupted, int days) {
        db::ATOST_Rec r{};
        r.TN = int16_t(tn);
        r.AD = day(2030, 9, 20);
        r.AN = QStringLiteral("V-9");
        r.SER = QStringLiteral("AT");
        r.APR = from;
        r.APB = to;
        r.ND = interrupted;
        r.PAG = int16_t(days);
        r.ID = ++ids;
        r.LT0 = day(2030, 1, 1);
        r.LT = day(2030, 12, 31);
        {
            st::Context c(inst->store());
            auto& t = c.table<db::ATOST>();
            ASSERT_TRUE(t.open());
            t.rec = r;
            ASSERT_TRUE(t.add());
        }
        if (ids == 1) ctx->table<db::ATOST>().rec = r;
    }
    // A value as the fill writes it, without its trailing blanks.
    QString value(const char* name, int kind = 6) {
        TemplateValues v(*ctx, kind, TemplateValues::Kind::VacationOrders);
        QString s = v.value(QString::fromUtf8(name)).value_or(QStringLiteral("<none>"));
        while (s.endsWith(QLatin1Char(' '))) s.chop(1);
        return s;
    }
    int ids = 0;
    std::unique_ptr<ui::TableUses> uses;
    std::unique_ptr<testing_support::ScriptedSeam> seam;
};

TEST_P(VacationOrderValues, RecordsOfTheOrderCountedInCalendarDays) {
    card(1);
    // 14 calendar days, then 7 more a week later.
    vacation(1, day(2030, 10, 1), day(2030, 10, 14), 0, 10);
    vacation(1, day(2030, 10, 21), day(2030, 10, 27), 0, 5);
    const char* cases[][2] = {
        {"atkdsk1", "14"},
        {"atkdsk2", "7"},
        {"atkdsk3", "0"},
        {"atddsk3", "0"},
        {"atkdsk", "14"},  // the joined period is the first record alone
        {"atddsk", "10"},
        {"atpryyyy.mm.dd", "2030-10-01"},
        {"atpbyyyy.mm.dd", "2030-10-14"},
        {"atpryyyy.mm.dd2", "2030-10-21"},
        {"atpryyyy.mm.dd3", "<none>"},  // no third record
        {"attipas3", "<none>"},
        {"atupbyyyy.mm.dd", "2030-10-27"},  // where the last record used ends
        {"vinr", "V-9"},
        {"viser", "AT"},
        {"vyyyymmmmdd", "2030 m. rugsėjo 20 d."},
    };
    for (auto& c : cases) EXPECT_EQ(value(c[0]), QString::fromUtf8(c[1])) << c[0];
}

TEST_P(VacationOrderValues, RecordsThatFollowOneAnotherJoinIntoOnePeriod) {
    card(1);
    vacation(1, day(2030, 10, 1), day(2030, 10, 14), 0, 10);
    // The next day on, interrupted after five days.
    vacation(1, day(2030, 10, 15), day(2030, 10, 28), day(2030, 10, 19), 4);
    const char* cases[][2] = {
        {"atpryyyy.mm.dd", "2030-10-01"}, {"atpbyyyy.mm.dd", "2030-10-28"}, {"atddsk", "14"}, {"atkdsk", "19"}, {"atkdsk2", "5"},
        {"atupbyyyy.mm.dd", "2030-10-19"}};
    for (auto& c : cases) EXPECT_EQ(value(c[0]), QString::fromUtf8(c[1])) << c[0];
}

TEST_P(VacationOrderValues, OrderRowUnitAndLongDates) {
    card(1);
    vacation(1, day(2030, 10, 1), day(2030, 10, 14), 0, 10);
    auto& o = ctx->table<db::PASKYR>().rec;
    o = {};
    o.ATDAT = day(2024, 1, 5);
    o.PD = day(2024, 1, 5);
    o.ATL_STR = 57;
    o.ATL_PKT = 1;
    o.ATL_SPD = 2;
    o.DEPART = 0;
    o.ST = 0;
    EXPECT_EQ(value("ayyyymmmmdd"), QStringLiteral("2024 m. sausio  5 d."));
    EXPECT_EQ(value("iyyyymmmmdd"), QStringLiteral("2024 m. sausio 5 d."));
    EXPECT_EQ(value("astraipsnis"), QStringLiteral("57 str.  1 dalies 2 p."));
    o.ATL_SPD = 0;
    EXPECT_EQ(value("astraipsnis"), QStringLiteral("57 str. 1 dalį"));
    // Kind 5 takes the unit from the contract, the others from the order row.
    const QString fromOrder = value("padalinys", 6);
    const QString fromContract = value("padalinys", 5);
    EXPECT_EQ(fromOrder, QString());
    EXPECT_FALSE(fromContract.isEmpty());
}

TEST_P(VacationOrderValues, LibreOfficeTemplatesKeepTheirBlocksAndUnknownMarkers) {
    card(1);
    vacation(1, day(2030, 10, 1), day(2030, 10, 14), 0, 10);
    const QString surname = dlg::ZMOGUS(ctx->table<db::ZM01D>().rec.PVT.str(), 1);
    QString markers = docs_test::fixture("markers.rtf");
    ASSERT_FALSE(markers.isEmpty());
    hr::docs::SABL_LAUKAI2(*ctx, markers, 6);
    // Escaped and split names are found; an unknown marker comes back with
    // a blank on each side, and [] is no marker.
    EXPECT_TRUE(markers.contains(hr::docs::UTF_SEK(surname))) << markers.toStdString();
    EXPECT_TRUE(markers.contains(QStringLiteral(" [nezinomas] "))) << markers.toStdString();
    EXPECT_TRUE(markers.contains(QStringLiteral("[]"))) << markers.toStdString();

    const QString source = docs_test::fixture("vacation.rtf");
    QString order = source;
    hr::docs::SABL_LAUKAI2(*ctx, order, 6);
    // The order's number is filled; the block stays as written, its
    // markers too.
    EXPECT_TRUE(order.contains(QStringLiteral(" V-9 "))) << order.toStdString();
    const qsizetype from = source.indexOf(QStringLiteral("[atprad]")), to = source.indexOf(QStringLiteral("[atpab]"));
    ASSERT_TRUE(from >= 0 && to > from);
    EXPECT_TRUE(order.contains(source.mid(from, to + 7 - from)));
    const std::vector<QString> texts = docs_test::readByLibreOffice({order});
    if (texts.empty()) GTEST_SKIP() << "LibreOffice is not installed";
    // A value between the blanks that stand for its marker's formatting.
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Atostogos  V-9 "))) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral(" [atprad] [pavardė] [atpbyyyy.mm.dd]; [atpab] "))) << texts[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Backends, VacationOrderValues, ::testing::ValuesIn(testing_support::backends()),
                         testing_support::backendName);

}  // namespace
