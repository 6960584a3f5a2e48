// The family report and the employee record card on the band engine: their
// texts on the right pages, the career padded to 41 lines, the vacation
// lines or the 31 empty ones, and both saved as PDF and read back.
#include "../report/tools.h"
#include "fixture.h"
#include "forms/browse.h"
#include "forms/request.h"
#include "hr/employees/procedures.h"
#include "hr/register/family.h"
#include "hr/register/reports.h"
#include "report/output.h"
#include "support/preview_text.h"
#include "support/recording_host.h"
#include "ui/procedures.h"

#include <QPushButton>
#include <QTemporaryDir>

using namespace reg_test;

namespace {

// Holds the family used by several tests, a temporary folder for the PDFs and two ways of
// inspecting a document: written out as a real file, or by counting its drawn rows.
class Reports : public Register {
protected:
    // Writes the document under its own title in the temporary folder and returns the path. A
    // failed write is recorded with its message, but the path is returned all the same.
    QString pdfOf(const rpt::Document& d) {
        const QString file = dir.filePath(d.title + QStringLiteral(".pdf"));
        QString error;
        EXPECT_TRUE(rpt::writePdf(d, file, {}, &error)) << error.toStdString();
        return file;
    }
    // Lines of the table: the ruled rows one band high.
    static int ruledLines(const rpt::Document& d) {
        int n = 0;
        // Rows are recognised by their size alone, rounded to whole units: rectangles 220 high and
        // 6958 wide. All pages are counted, because the table may run on to the next one. A change
        // to the row's height or width in the layout needs the same change here.
        for (const auto& p : d.pages)
            for (const auto& op : p.ops)
                if (op.kind == rpt::DrawOp::Rect && qRound(op.rect.height()) == 220 && qRound(op.rect.width()) == 6958) ++n;
        return n;
    }
    // Three members of employee 2, stored so that NR and name disagree: "Aras Petras" has the
    // highest NR but must be printed before "Baranauskaitė Eglė". He also has a blank relation and
    // no birth date, which covers the empty cells.
    void family() {
        addRow<db::SEIMA>([](auto& r) {
            r.TN = 2;
            r.NR = 1;
            r.SN = "Baranauskas Jonas";
            r.GR = "1";
            r.GM = day(1980, 2, 3);
        });
        addRow<db::SEIMA>([](auto& r) {
            r.TN = 2;
            r.NR = 2;
            r.SN = "Baranauskaitė Eglė";
            r.GR = "4";
            r.GM = day(2010, 5, 6);
            r.ASM_KOD = "61005060000";
        });
        addRow<db::SEIMA>([](auto& r) {
            r.TN = 2;
            r.NR = 3;
            r.SN = "Aras Petras";
            r.GR = " ";
        });
    }
    rpt::ReportSession session{{QStringLiteral("UAB Bandymas"), QStringLiteral("Vilnius"), QString()}};
    QTemporaryDir dir;
};

}  // namespace

TEST_P(Reports, TheFamilyReportPrintsTheMembersByNameAndSavesAsPdf) {
    family();
    RecordingHost h;
    rpt::RunResult r = hr::reg::SEIMA_R(*ctx, h, session, 2);
    EXPECT_EQ(r.response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    const rpt::Document& d = h.previews[0];
    EXPECT_EQ(d.title, QStringLiteral("VIS_Seimos_nariai"));
    const QStringList t = d.texts(0);
    EXPECT_TRUE(t.contains(QStringLiteral("ŠEIMOS NARIŲ SUDĖTIS")));
    EXPECT_TRUE(t.contains(QStringLiteral("Baranauskienė Ona")));
    // indexOf gives -1 for a missing text. The first index is asserted, since a + 1 is used below;
    // a missing second name would fail the comparison, as -1 is not greater than a.
    const int a = int(t.indexOf(QStringLiteral("Aras Petras"))), b = int(t.indexOf(QStringLiteral("Baranauskaitė Eglė")));
    ASSERT_GE(a, 0);
    EXPECT_LT(a, b);
    // A blank relation prints nothing: the next text is the next member.
    EXPECT_EQ(t.value(a + 1), QStringLiteral("Baranauskaitė Eglė"));
    EXPECT_TRUE(t.contains(QStringLiteral("Dukra")));
    // The saved file is read back as text, which checks the PDF writer as well as the document in
    // memory, including the Lithuanian letters.
    const QString text = report_test::pdfText(pdfOf(d));
    for (const char* s : {"ŠEIMOS NARIŲ SUDĖTIS", "Baranauskaitė Eglė", "61005060000", "2010-05-06", "Vyras"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;

    // Employee 3 has no family members. The report must then answer 2 and tell the host that it
    // was empty, with no blank page previewed. A new host keeps the counts apart from the first
    // run.
    RecordingHost none;
    r = hr::reg::SEIMA_R(*ctx, none, session, 3);
    EXPECT_EQ(r.response, 2);
    EXPECT_TRUE(none.previews.empty());
    EXPECT_EQ(none.empty, 1);
}

TEST_P(Reports, TheRecordCardPadsTheCareerAndPrintsTheVacations) {
    family();
    addRow<db::ATOIST>([](auto& r) {
        r.ID = 0;
        r.PAV = "Kasmetinės";
        r.RUSIS = 0;
    });
    // Three orders on successive days, 1 to 3 January 2019, numbered 40 to 42. They take three of
    // the 41 career lines, and the card must fill the other 38 with empty ones.
    for (int k = 0; k < 3; ++k)
        addRow<db::PASKYR>([k](auto& r) {
            r.TN = 2;
            r.PD = day(2019, 1, 1 + k);
            r.SUTDATA = day(2019, 1, 1 + k);
            r.PAR = 1;
            r.ST = 2;
            r.IN_ = QString::number(40 + k);
        });
    addRow<db::ATOST>([](auto& r) {
        r.TN = 2;
        r.APR = day(2024, 7, 1);
        r.APB = day(2024, 7, 10);
        r.TIPAS = 0;
        r.AN = "15";
        r.AD = day(2024, 6, 20);
        r.LT0 = day(2024, 1, 1);
        r.LT = day(2024, 12, 31);
    });
    db::ZM01D_Rec z = employee(2);
    // These codes are set on the copy handed to KORT_R and are not stored in the table, so the
    // card must print from the record it is given.
    z.ISM = "7";
    z.SPD = "1";
    RecordingHost h;
    rpt::RunResult r = hr::reg::KORT_R(*ctx, h, session, z);
    EXPECT_EQ(r.response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    const rpt::Document& d = h.previews[0];
    EXPECT_EQ(d.title, QStringLiteral("VIS_Asmens_kortele"));
    // Asserted because the second page is read by index below.
    ASSERT_GE(d.count(), 2);
    // 3 orders and 38 empty career lines, one vacation line.
    EXPECT_EQ(ruledLines(d), 41 + 1);
    const QStringList first = d.texts(0);
    // The same family code 4 is worded differently on the two printouts: "Duktė" on the card,
    // "Dukra" in the family report.
    for (const char* s :
         {"ASMENS KORTELĖ", "Ona", "Baranauskienė", "profesinis", "vedęs (ištekėjusi)", "Baranauskas Jonas", "Duktė"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(s))) << s;
    // A partner is printed among the children with a blank relation word.
    bool partner = false;
    // Only the beginning is compared, because the name may be followed by more on the same line.
    for (const QString& s : first) partner = partner || s.startsWith(QStringLiteral("Aras Petras"));
    EXPECT_TRUE(partner);
    // The first page is a page of its own; the career begins on the second.
    EXPECT_FALSE(first.contains(QStringLiteral("II. Karinė įskaita")));
    EXPECT_TRUE(d.texts(1).contains(QStringLiteral("II. Karinė įskaita")));
    const QString text = report_test::pdfText(pdfOf(d));
    // The extracted text separates its pages with a form feed, so splitting there shows which page
    // a text landed on.
    const QStringList pages = text.split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("ASMENS KORTEL")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Baranauskien")));
    EXPECT_TRUE(text.contains(QStringLiteral("Gamyba")));
    EXPECT_TRUE(text.contains(QStringLiteral("Nr. 15")));
    // Dismissed without an order that carries the date: point 0.
    EXPECT_TRUE(text.contains(QStringLiteral("0 p."))) << text.toStdString();

    // No vacations: 31 empty lines; not dismissed: the lines to fill by hand.
    RecordingHost h2;
    // Employee 1 has neither orders nor vacations here, so all 41 career lines are empty and 31
    // empty vacation lines follow, 72 in total.
    hr::reg::KORT_R(*ctx, h2, session, employee(1));
    ASSERT_EQ(h2.previews.size(), 1u);
    EXPECT_EQ(ruledLines(h2.previews[0]), 41 + 31);
    bool blankItem = false;
    // All pages are searched, because the place of these lines depends on how the tables above
    // them break.
    for (int p = 0; p < h2.previews[0].count(); ++p)
        for (const QString& s : h2.previews[0].texts(p)) blankItem = blankItem || s.startsWith(QStringLiteral("20____ m."));
    EXPECT_TRUE(blankItem);
}

// The employee list's family window and record card, started by name for
// the highlighted employee: the window's "Spausdinti [F10]" previews that
// employee's family, "Asmens kortelė" that employee's card.
TEST_P(Reports, TheFamilyWindowAndTheCardPrintTheHighlightedEmployee) {
    // The window and the card are started by name below, so their procedures must be in the
    // registry first.
    hr::emp::registerProcedures(ui::procedures());
    family();
    // A member of another employee, there to be missed: her name must appear in neither of the two
    // printouts' expected contents, and the family preview is checked for its absence.
    addRow<db::SEIMA>([](auto& r) {
        r.TN = 1;
        r.NR = 4;
        r.SN = "Adomaitytė Rūta";
        r.GR = "4";
    });
    // Cleared first, so that the 2 found at the end must have been set during this run.
    hr::reg::ATA_TNA() = 0;
    auto& z = open<db::ZM01D>();
    z.clear();
    z.rec.TN = 2;
    // Making number 2 the current ZM01D record stands for highlighting that employee in the list;
    // the procedures started below receive no number.
    ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
    QString text;
    int previews = 0, windows = 0;
    forms_test::onModal<fm::BrowseWindow>(
        [&](fm::BrowseWindow* w) {
            EXPECT_EQ(w->objectName(), QStringLiteral("SEIMA_T"));
            QPushButton* print = nullptr;
            // The button is looked up by its visible text, so renaming it breaks the test. It must
            // be found before the preview reader is set up and the button clicked.
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("Spausdinti [F10]")) print = b;
            ASSERT_TRUE(print);
            // Prepared before the click, because the preview opens and closes within it. The text
            // and the count come back through the pointers.
            testing_support::readPreview(dir.filePath(QStringLiteral("seima.pdf")), &text, &previews);
            print->click();
            w->doClose();
        },
        &windows);
    fm::GLOBALREQUEST(*ctx) = fm::R_SELECT;
    ui::procedures().start(*ctx, QStringLiteral("SEIMA_T"));
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(hr::reg::ATA_TNA(), 2);
    for (const char* s : {"ŠEIMOS NARIŲ SUDĖTIS", "Baranauskienė Ona", "Baranauskaitė Eglė", "Aras Petras"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Adomaitytė Rūta")));

    // The counter is not reset, so the 2 expected below means one further preview, that of the
    // card.
    testing_support::readPreview(dir.filePath(QStringLiteral("kortele.pdf")), &text, &previews);
    ui::procedures().start(*ctx, QStringLiteral("KORT_R_S"));
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), 1);
    for (const char* s : {"ASMENS KORTEL", "Baranauskien", "Baranauskas Jonas"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Adomaitis")));
}

// Repeats the report tests on each storage backend, since the printed order and contents come from
// rows read out of it.
INSTANTIATE_TEST_SUITE_P(Backends, Reports, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
