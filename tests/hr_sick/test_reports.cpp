// The sick-employees report and the sickness-rate report on both backends:
// which employees and certificates they take, the rates on real h.mm
// hours, their pages read back from the PDF by pdftotext and their export
// files' heading rows.
#include "fixture.h"
#include "forms/form.h"
#include "hr/sick/ata_serga_r.h"
#include "hr/sick/nedarb_r.h"
#include "hr/sick/procedures.h"
#include "hr/timesheets/monthly.h"
#include "report/export.h"
#include "report/output.h"
#include "report/tools.h"
#include "support/preview_text.h"
#include "support/recording_host.h"
#include "support/sort_choice.h"
#include "ui/checkopen.h"
#include "ui/procedures.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace sick_test;

namespace {

// Hours are written h.mm, so "7.30" is seven hours thirty minutes. The parse result is
// dereferenced without a check, so pass only literals that parse.
st::Decimal dec(const char* s) { return *st::Decimal::parse(QString::fromLatin1(s)); }

class Reports : public Sick {
protected:
    // Runs after the base fixture because a skip or fatal failure there returns only from the base
    // method; without the test on the next line the export would still be set up for a test that
    // does not run.
    void SetUp() override {
        Sick::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        rpt::setExportSinks({[](const QString&) {}, [](const QString&, const QString&) {}, dir.path()});
        // Sends the export to out.csv in the temporary directory with ';' between columns, which
        // is the file exported() reads back.
        rpt::setExportSettings({3, QLatin1Char(';'), 1, dir.filePath(QStringLiteral("out.csv"))});
    }
    // GoogleTest calls this after a skipped SetUp too. The export state lives outside the fixture
    // and names a path inside dir, so it is reset before that directory is removed.
    void TearDown() override {
        rpt::setExportSettings({});
        rpt::setExportSinks({});
        Sick::TearDown();
    }
    // Rows are decoded from code page 1257 and blank ones dropped, so the indexes in the tests
    // count non-empty rows only. A file that cannot be opened gives an empty list, which the size
    // checks then report.
    QStringList exported() {
        QFile f(dir.filePath(QStringLiteral("out.csv")));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return st::fromCp1257(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // Every call writes the same r.pdf, so a later document replaces an earlier one. A failed
    // write is recorded but does not stop the test.
    QString pdfOf(const rpt::Document& d) {
        const QString file = dir.filePath(QStringLiteral("r.pdf"));
        QString error;
        EXPECT_TRUE(rpt::writePdf(d, file, {}, &error)) << error.toStdString();
        return report_test::pdfText(file);
    }
    // Types into a field of the window and leaves it, as a clerk does.
    static void type(fm::FormWindow* w, const char* name, const QString& text) {
        auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(name));
        // A missing field ends only this helper; the caller carries on with the rest of its steps.
        ASSERT_TRUE(e) << name;
        e->setText(text);
        // setText alone does not emit editingFinished, so the signal is sent by hand to let the
        // window react to the new value.
        emit e->editingFinished();
    }
    rpt::ReportSession session{{QStringLiteral("UAB Bandymas"), QStringLiteral("Vilnius"), QString()}};
    // Each test gets its own directory, deleted with the fixture, so no PDF or export is left over
    // from another test.
    QTemporaryDir dir;
};

}  // namespace

TEST_P(Reports, SickEmployeesAreThoseWithACertificateOverlappingThePeriod) {
    const int32_t from = day(2024, 4, 10), to = day(2024, 4, 20);
    add(cert(1, "ZZ", 9, day(2024, 4, 1), day(2024, 4, 12)));     // into the period
    add(cert(1, "AA", 5, day(2024, 4, 18), day(2024, 4, 25)));    // out of it, listed before by series
    add(cert(3, "BB", 1, day(2024, 4, 1), day(2024, 4, 30), 3));  // over the whole period
    add(cert(7, "CC", 2, day(2024, 4, 1), day(2024, 4, 9)));      // ends the day before
    add(cert(4, "DD", 3, day(2024, 4, 11), day(2024, 4, 12)));    // a card not in use
    hr::sick::SickReportParams p;
    p.from = from;
    p.to = to;
    RecordingHost h;
    EXPECT_EQ(hr::sick::ATA_SERGA_R(*ctx, h, session, p).response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    const QString text = pdfOf(h.previews[0]);
    EXPECT_TRUE(text.contains(QStringLiteral("SERGANTYS DARBUOTOJAI")));
    EXPECT_TRUE(text.contains(QStringLiteral("Adomaitis Jonas")));
    EXPECT_TRUE(text.contains(QStringLiteral("ZZ 9")));
    EXPECT_FALSE(text.contains(QStringLiteral("Gintalas")));
    EXPECT_FALSE(text.contains(QStringLiteral("Daukantas")));
    const QStringList lines = exported();
    // Five heading rows, then one row for each of the three certificates that overlap the period.
    ASSERT_EQ(lines.size(), 5 + 3) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("\"SERGANTYS DARBUOTOJAI\""));
    EXPECT_EQ(lines[2], QStringLiteral("\"Laikotarpis\";\"2024-04-10\";\"2024-04-20\""));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("\"Tab.Nr.\";\"Vardas, pavardė\"")));
    // AA comes before ZZ although it was added later and starts later: 18 April against 1 April.
    EXPECT_TRUE(lines[5].contains(QStringLiteral("\"AA\";\"5\";\"Liga\";\"2024-04-18\";\"2024-04-25\"")));
    EXPECT_TRUE(lines[6].contains(QStringLiteral("\"ZZ\";\"9\"")));
    EXPECT_TRUE(lines[7].contains(QStringLiteral("\"Gimdymo\"")));

    // One kind only: the employee whose certificates are of another kind goes.
    h.previews.clear();
    // A file export ends the export setting: it is chosen again.
    rpt::setExportSettings({3, QLatin1Char(';'), 1, dir.filePath(QStringLiteral("out.csv"))});
    p.kind = 2;
    // With no certificate of this kind the response is 2 instead of 1 and nothing is previewed,
    // yet the export is still written with its five heading rows.
    EXPECT_EQ(hr::sick::ATA_SERGA_R(*ctx, h, session, p).response, 2);
    EXPECT_TRUE(h.previews.empty());
    EXPECT_EQ(exported().size(), 5);
}

// The menu's "Sergantys darbuotojai": the order chosen first, then the
// window's period; the preview lists who was sick in it in that order.  A
// cancelled order opens no window.
TEST_P(Reports, TheSickEmployeesFromTheMenuFollowTheOrderAndThePeriodChosen) {
    hr::sick::registerProcedures(ui::procedures());
    {
        // Renames employee 7 so that name order and staff-number order disagree; otherwise the
        // order check below could pass with either sorting. The record is read by key first so
        // that put changes just the name.
        auto& z = open<db::ZM01D>();
        z.clear();
        z.rec.TN = 7;
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
        z.rec.PVT = QStringLiteral("Abromaitis Kazys");
        ASSERT_TRUE(z.put());
        z.close();
    }
    add(cert(1, "ZZ", 9, day(2024, 4, 1), day(2024, 4, 12)));
    add(cert(7, "CC", 2, day(2024, 4, 20), day(2024, 4, 22)));
    add(cert(3, "BB", 1, day(2024, 5, 2), day(2024, 5, 3)));  // after the period
    QString text;
    int previews = 0, orders = 0, windows = 0;
    // The handlers are armed before start, since the dialogs it opens are modal and would
    // otherwise wait for input.
    testing_support::readPreview(dir.filePath(QStringLiteral("serga.pdf")), &text, &previews);
    testing_support::chooseOrder(1, QStringLiteral("pagal TN"), &orders);
    forms_test::onModal<fm::FormWindow>(
        [&](fm::FormWindow* w) {
            EXPECT_EQ(w->objectName(), QStringLiteral("ATA_SERGA_F"));
            type(w, "LAIK_PR", QStringLiteral("2024-04-01"));
            type(w, "LAIK_PAB", QStringLiteral("2024-04-30"));
            w->ok();
        },
        &windows);
    ui::procedures().start(*ctx, QStringLiteral("ATA_SERGA_R"));
    EXPECT_EQ(orders, 1);
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(previews, 1);
    for (const char* s : {"SERGANTYS DARBUOTOJAI", "ZZ 9", "CC 2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Celiešius")));
    // By staff number: 1 before 7, though "Abromaitis" comes first by name.
    EXPECT_LT(text.indexOf(QStringLiteral("Adomaitis Jonas")), text.indexOf(QStringLiteral("Abromaitis Kazys")));
    // indexOf gives -1 for a missing name, which would satisfy the comparison above, so this makes
    // sure the first name is really there.
    EXPECT_GE(text.indexOf(QStringLiteral("Adomaitis Jonas")), 0);

    // This handler waits for a window that must not appear, so it is still pending after the run.
    // It is deleted below lest it act on a later window and write to the local counter.
    QTimer* unmet = forms_test::onModal<fm::FormWindow>([](fm::FormWindow* w) { w->cancel(); }, &windows);
    forms_test::onModal<QDialog>([](QDialog* d) { d->reject(); }, &orders);
    ui::procedures().start(*ctx, QStringLiteral("ATA_SERGA_R"));
    delete unmet;
    // The counters run on from the first start: only the order dialog has been shown again.
    EXPECT_EQ(orders, 2);
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(previews, 1);
}

// Minutes carry at sixty: 7.30 + 7.30 is 15.00, not 14.60. The share is taken on decimal hours,
// 7.5 / 15 = 50.00, where dividing the h.mm figures as they stand would give 48.67.
TEST_P(Reports, TheSicknessRateAddsHoursAndMinutesAndDividesDecimalHours) {
    // The schedule gives 7.30 on the 1st and the 2nd of April 2024.
    auto& g = open<db::DTGRAF>();
    g.clear();
    g.rec.NR = 1;
    g.rec.METAI = 2024;
    g.rec.MENUO = 4;
    // Day d sits at index d - 1 in both arrays.
    for (int d : {1, 2}) {
        g.rec.ROD[size_t(d - 1)] = 1;
        g.rec.VAL[size_t(d - 1)] = dec("7.30");
    }
    ASSERT_TRUE(g.add());
    // Adds one April timesheet with two days of 7.30: the 1st under code 1, the 2nd under the sick
    // code passed in. Codes 13 and 14 both count as sickness in the totals below.
    auto sheet = [&](int tn, const char* name, int unit, int sickCode) {
        auto& t = open<db::DTABEL>();
        t.clear();
        t.rec.TN = int16_t(tn);
        t.rec.PVT = QString::fromUtf8(name);
        t.rec.ST = int16_t(unit);
        t.rec.METAI = 2024;
        t.rec.MENUO = 4;
        t.rec.ETAT_NR = 1;
        t.rec.DGRNN = 1;
        hr::setEvent(t.rec, 1, 1, 1, dec("7.30"));
        hr::setEvent(t.rec, 2, 1, uint8_t(sickCode), dec("7.30"));
        ASSERT_TRUE(t.add());
    };
    sheet(1, "Adomaitis Jonas", 1, 13);
    sheet(3, "Celiešius Petras", 2, 13);
    sheet(9, "Be kortelės", 2, 14);  // no card: shown by its staff number
    // Not counted, over the whole period: 3's sick day is no sick day.
    db::BIULDAT_Rec c = cert(3, "NN", 1, day(2024, 3, 1), day(2024, 5, 31));
    c.NPOZ = 1;
    add(c);
    // The table uses are confined to the lambda, so they end before the report itself is run
    // below.
    const hr::sick::SicknessRates r = [&] {
        ui::TableUse uses[] = {ui::TableUse(ctx->table<db::BIULDAT>()), ui::TableUse(ctx->table<db::DTABEL>()),
                               ui::TableUse(ctx->table<db::DTGRAF>()), ui::TableUse(ctx->table<db::ZM01D>()),
                               ui::TableUse(ctx->table<db::PAVAD>())};
        (void)uses;
        return hr::sick::SURINKIMAS(*ctx, day(2024, 4, 1), day(2024, 4, 30));
    }();
    ASSERT_EQ(r.entries.size(), 3u);
    const hr::sick::RateEntry& a = r.entries[0];
    EXPECT_EQ(a.tn, 1);
    EXPECT_EQ(a.time.hours, dec("15.00"));
    EXPECT_EQ(a.time.sickHours, dec("7.30"));
    EXPECT_EQ(a.time.sickDays, st::Decimal(1));
    EXPECT_EQ(hr::sick::hourShare(a.time.sickHours, a.time.hours), dec("50.00"));
    // Within unit 2 the entry shown as "9" stands before "Celiešius Petras", so the order there
    // follows the shown name, not the staff number.
    EXPECT_EQ(r.entries[1].name, QStringLiteral("9"));
    EXPECT_EQ(r.entries[2].time.sickDays, st::Decimal(0));
    // Three sheets of 15.00 each; the employee whose sickness is not counted still adds to the
    // hours worked against.
    EXPECT_EQ(r.company.hours, dec("45.00"));
    // 7.30 from employee 1 and 7.30 from employee 9; employee 3's sick day is left out.
    EXPECT_EQ(r.company.sickHours, dec("15.00"));
    EXPECT_EQ(r.units.at(2).sickDays, st::Decimal(1));

    RecordingHost h;
    EXPECT_EQ(hr::sick::NEDARB_R(*ctx, h, session, day(2024, 4, 1), day(2024, 4, 30)).response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    const QString text = pdfOf(h.previews[0]);
    EXPECT_TRUE(text.contains(QStringLiteral("Sergamuno skaičiavimas")));
    EXPECT_TRUE(text.contains(QStringLiteral("Adomaitis Jonas")));
    EXPECT_TRUE(text.contains(QStringLiteral("50.00")));
    const QStringList lines = exported();
    // Six heading rows and three employees, so the first employee is at index 6.
    ASSERT_EQ(lines.size(), 6 + 3) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("\"Sergamuno skaičiavimas\""));
    EXPECT_EQ(lines[1], QStringLiteral("\"2024.04.01 - 2024.04.30\""));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("\"Padalinys\";\"\";\"Darbuotojas\"")));
    EXPECT_TRUE(lines[5].endsWith(QStringLiteral("\"Dienos\";\"Valandos\";\"Dienos\";\"Valandos\";\"Dienos\";\"Valandos\"")));
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("\"1\";\"Administracija\";\"1\";\"Adomaitis Jonas\"")));
    // Two days and 15.00 hours in all, one day and 7.30 hours sick, then the shares by days (1 of
    // 2) and by hours (7.5 of 15).
    EXPECT_TRUE(lines[6].contains(QStringLiteral("\"2.00\";\"15.00\";\"1.00\";\"7.30\";\"50.00\";\"50.00\"")));

    // From the menu: the period typed in its window is the report's.
    hr::sick::registerProcedures(ui::procedures());
    QString menu;
    int previews = 0;
    testing_support::readPreview(dir.filePath(QStringLiteral("meniu.pdf")), &menu, &previews);
    forms_test::onModal<fm::FormWindow>([](fm::FormWindow* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("NEDARB_F"));
        type(w, "DATA1", QStringLiteral("2024-04-01"));
        type(w, "DATA2", QStringLiteral("2024-04-30"));
        w->ok();
    });
    ui::procedures().start(*ctx, QStringLiteral("NEDARB_R"));
    EXPECT_EQ(previews, 1);
    for (const char* s : {"Sergamuno skaičiavimas", "2024.04.01 - 2024.04.30", "Adomaitis Jonas", "50.00"})
        EXPECT_TRUE(menu.contains(QString::fromUtf8(s))) << s << "\n" << menu.toStdString();
}

// Runs every test of the suite once per backend, with the backend's name in the test name.
INSTANTIATE_TEST_SUITE_P(Backends, Reports, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
