// The staff prints saved as PDF and read back, and their exports read from
// the file: the qualification order, the training protocols and register,
// the qualification-upgrades report.
#include "../report/tools.h"
#include "company.h"
#include "hr/staff/kval_r.h"
#include "hr/staff/order_print.h"
#include "hr/staff/procedures.h"
#include "hr/staff/training_prints.h"
#include "report/export.h"
#include "report/output.h"
#include "support/recording_host.h"
#include "ui/checkopen.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

namespace {

using emp_test::day;

class StaffPrints : public emp_test::Company {
protected:
    void SetUp() override {
        emp_test::Company::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        hr::staff::protocolFilter() = {};
        ref(2, 5, "Sandėlis");
        ref(31, 4, "Suvirintojas");
    }
    void TearDown() override {
        rpt::setExportSettings({});
        rpt::setExportSinks({});
        emp_test::Company::TearDown();
    }
    template <typename D>
    void add(std::function<void(typename D::Rec&)> fill) {
        auto& t = open<D>();
        t.clear();
        fill(t.rec);
        ASSERT_TRUE(t.add());
    }
    // The single preview's pages as PDF, read back.
    QString pdfOf(const RecordingHost& h) {
        EXPECT_EQ(h.previews.size(), 1u);
        if (h.previews.empty()) return {};
        const QString file = dir.filePath(h.previews[0].title + QStringLiteral(".pdf"));
        QString error;
        EXPECT_TRUE(rpt::writePdf(h.previews[0], file, {}, &error)) << error.toStdString();
        return report_test::pdfText(file);
    }
    // The export to a file with ";" between fields, read back.
    QString exportFile() { return dir.filePath(QStringLiteral("export.txt")); }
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
        QString text = QStringDecoder("windows-1257").decode(bytes);
        if (!text.contains(QStringLiteral("Š")) && !text.contains(QStringLiteral("ė"))) text = QString::fromUtf8(bytes);
        return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    QTemporaryDir dir;
};

// Lines for staff numbers 40, 7 and 12 print as 1. (7), 2. (12), 3. (40)
// under the title; ticked, one "Susipažinau:" under the signature.
TEST_P(StaffPrints, TheOrderPrintsItsLinesByStaffNumberUnderItsTitle) {
    for (auto [tn, name] : {std::pair{12, "Jonaitis Marius"}, {40, "Kazlauskas Lukas"}})
        add<db::ZM01D>([tn, name](db::ZM01D_Rec& z) {
            z.TN = int16_t(tn);
            z.PVT = QString::fromUtf8(name);
            z.PAR = 2;
        });
    for (int tn : {40, 7, 12})
        add<db::KVALISB>([tn](db::KVALISB_Rec& l) {
            l.ID = 3;
            l.TN = int16_t(tn);
            l.NUO = day(2025, 1, 10);
            l.IKI = day(2025, 1, 12);
        });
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
        const qsizetype title = text.indexOf(QRegularExpression(QStringLiteral("2025 m. sausio +1 d. Nr. 5")));
        const qsizetype first = text.indexOf(QStringLiteral("1. Direktorius Gintalas Kazys"));
        const qsizetype second = text.indexOf(QStringLiteral("2. Operatorius Jonaitis Marius"));
        const qsizetype third = text.indexOf(QStringLiteral("3. Operatorius Kazlauskas Lukas"));
        EXPECT_TRUE(title >= 0 && title < first && first < second && second < third) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Adomaitis"))) << "a line of another order";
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
    db::DSSMOK_Rec t{};
    t.ID = 1;
    t.PROT_DAT = day(2014, 6, 2);
    t.IS_DATA = day(2014, 5, 1);
    t.IS_NR = "12";
    t.PIRMIN = 1;
    t.PIRMIN_PAR = 1;
    t.NAR1 = 3;
    t.NAR1_PAR = 2;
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
        ASSERT_EQ(lines.size(), 6);
        EXPECT_TRUE(lines[4].startsWith(
            QStringLiteral("\"1\";\"1\";\"Adomaitis Jonas\";\"Direktorius\";\"0\";\"Sandėlis\";\"2014.06.01\";\"2016.03.01\"")))
            << lines[4].toStdString();
    }
    {
        hr::staff::protocolFilter() = {5, day(2015, 1, 1)};
        RecordingHost host;
        hr::staff::DSS_MOKYMAI_R(*ctx, host, QStringLiteral("UAB Bandymas"));
        const QString text = pdfOf(host);
        const qsizetype a = text.indexOf(QStringLiteral("Celiešius Petras"));
        const qsizetype b = text.indexOf(QStringLiteral("Adomaitis Jonas"));
        EXPECT_TRUE(a >= 0 && a < b) << text.toStdString();
        for (const char* s : {"Gintalas", "Baranauskienė", "Daukantas", "pirmininkas:"})
            EXPECT_FALSE(text.contains(QString::fromUtf8(s))) << s;
        EXPECT_EQ(hr::staff::protocolFilter().unit, 0);
        EXPECT_EQ(hr::staff::protocolFilter().nextFrom, 0);
    }
    {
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
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[2].split(QLatin1Char(';')).size(), 10);
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("\"Trukmė\"")));
    EXPECT_EQ(lines[3], QStringLiteral("\"Gintalas Kazys\";\"Direktorius\";\"2023-12-01\";\"\";\"K-1\";\"2024-01-01\";"
                                       "\"Suvirintojas\";\"Sandėlis\";\"\";\"16\""));
    // One employee chosen: the dismissed one's upgrade, whatever the status.
    p.tn = 2;
    RecordingHost one;
    hr::staff::KVAL_R(*ctx, one, rpt::ReportSession{}, p);
    EXPECT_TRUE(pdfOf(one).contains(QStringLiteral("K-5")));
}

INSTANTIATE_TEST_SUITE_P(Backends, StaffPrints, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
