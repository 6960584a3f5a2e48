// The working-time analysis and detail over a period, on both backends: the
// lines of a few sheets of February and March 2023 added to the demo
// company, the reports of the demo month previewed and saved as PDF, the
// analysis export read back, a cancelled run leaving none.
#include "../report/tools.h"
#include "dialogs/messages.h"
#include "hr/timesheets/period_reports.h"
#include "print_host.h"
#include "report/export.h"
#include "report/output.h"
#include "support/demo.h"
#include "tables/worktime.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

using st::Decimal;

std::string u8(const QString& s) { return s.toStdString(); }
Decimal h(int hours, int minutes = 0) { return Decimal(hours * 100 + minutes, 2); }
int32_t day(int m, int d) { return st::dayNumber(2023, m, d); }

class PeriodReports : public OnDemo {
protected:
    void SetUp() override {
        OnDemo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        auto& t = ctx->table<db::DTABEL>();
        ASSERT_TRUE(t.open());
        // A: 8.00 on 14 February, 7.45 on the 15th; 7.30 on 9 March, on the
        // 10th a zero-hour L and, after a code 0, an entry never read; 8.00
        // on the 21st.  B (unit 2): 7.30 on 9 March, 1.45 on the 12th.
        // C: 3.40 on 11 March, L 2.30 on the 20th.
        auto sheet = [&](int tn, const char* name, int month, int unit,
                         std::initializer_list<std::tuple<int, int, Decimal>> entries) {
            t.clear();
            t.rec.TN = int16_t(tn);
            t.rec.PVT = QString::fromUtf8(name);
            t.rec.METAI = 2023;
            t.rec.MENUO = uint8_t(month);
            t.rec.ETAT_NR = 1;
            t.rec.ETATAS = Decimal(1000, 3);
            t.rec.ST = int16_t(unit);
            t.rec.KL = 1;
            std::array<int, 31> used{};
            for (const auto& [d, code, hours] : entries) {
                const size_t e = size_t(used[size_t(d - 1)]++);
                t.rec.ROD[size_t(d - 1)][e] = int16_t(code);
                t.rec.VAL[size_t(d - 1)][e] = hours;
            }
            ASSERT_TRUE(t.add()) << u8(ctx->errorText());
        };
        sheet(901, "Aaaitis Testas", 2, 1, {{14, 3, h(8)}, {15, 3, h(7, 45)}});
        sheet(901, "Aaaitis Testas", 3, 1, {{9, 3, h(7, 30)}, {10, 13, h(0)}, {10, 0, h(0)}, {10, 3, h(5)}, {21, 3, h(8)}});
        sheet(902, "Bbbaitis Testas", 3, 2, {{9, 3, h(7, 30)}, {12, 3, h(1, 45)}});
        sheet(903, "Cccaitis Testas", 3, 1, {{11, 3, h(3, 40)}, {20, 13, h(2, 30)}});
        t.close();
    }
    hr::AnalysisChoice analysis(int32_t from, int32_t to, bool summary, int tn = 0) {
        hr::AnalysisChoice c;
        c.from = from;
        c.to = to;
        c.summary = summary;
        c.tn = tn;
        return c;
    }
    std::vector<hr::AnalysisLine> analysed(const hr::AnalysisChoice& c) {
        ui_use();
        return hr::TAB_ANAL_lines(*ctx, c);
    }
    void ui_use() {
        for (st::Table* t :
             {static_cast<st::Table*>(&ctx->table<db::DTABEL>()), static_cast<st::Table*>(&ctx->table<db::PAVAD>())})
            if (!t->isOpen()) {
                ASSERT_TRUE(t->open());
            }
    }
    QTemporaryDir dir;
};

TEST_P(PeriodReports, AnalysisReadsTheDaysOfThePeriod) {
    if (IsSkipped()) return;
    // 10-20 March: only those days, none of A's, the zero hours and what
    // follows a code 0 left out.
    auto lines = analysed(analysis(day(3, 10), day(3, 20), false));
    std::vector<hr::AnalysisLine> ours;
    for (const auto& l : lines)
        if (l.tn >= 901 && l.tn <= 903) ours.push_back(l);
    ASSERT_EQ(ours.size(), 3u);
    EXPECT_EQ(ours[0].code, 3);
    EXPECT_EQ(ours[0].tn, 902);
    EXPECT_EQ(ours[0].date, day(3, 12));
    EXPECT_EQ(ours[1].tn, 903);
    EXPECT_EQ(ours[1].hours, h(3, 40));
    EXPECT_EQ(ours[2].code, 13);
    EXPECT_EQ(ours[2].hours, h(2, 30));
    EXPECT_EQ(u8(ours[2].codeName.left(2)), "L ");

    // 15 February to 10 March, one employee: 7.45 + 7.30 = 15.15 in two entries.
    lines = analysed(analysis(day(2, 15), day(3, 10), true, 901));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].entries, 2);
    EXPECT_EQ(lines[0].hours, h(15, 15));
    EXPECT_EQ(lines[0].date, 0);
    EXPECT_EQ(u8(hr::analysisLine(lines[0]).join(QLatin1Char('|'))), "FD|901|Aaaitis Testas||2|15.15");

    // A period whose start is after its end reads nothing; a code chooses.
    EXPECT_TRUE(analysed(analysis(day(3, 20), day(3, 10), true)).empty());
    hr::AnalysisChoice onlyL = analysis(day(3, 1), day(3, 31), true);
    onlyL.code = 13;
    lines = analysed(onlyL);
    for (const auto& l : lines) EXPECT_EQ(l.code, 13);
    EXPECT_FALSE(lines.empty());
}

TEST_P(PeriodReports, DetailAddsEachCodeAndUnitOfAnEmployee) {
    if (IsSkipped()) return;
    ui_use();
    hr::DetailChoice c;
    c.from = day(3, 1);
    c.to = day(3, 31);
    std::vector<hr::DetailLine> lines;
    for (const auto& l : hr::TAB_DET_lines(*ctx, c))
        if (l.tn >= 901 && l.tn <= 903) lines.push_back(l);
    ASSERT_EQ(lines.size(), 4u);
    // A: 7.30 + 8.00 (the 10th's entries after a zero hour and a code 0 are not read).
    EXPECT_EQ(lines[0].tn, 901);
    EXPECT_EQ(lines[0].hours, h(15, 30));
    // B: 7.30 + 1.45 = 9.15 in 2 entries, unit 2, the first sheet's position.
    EXPECT_EQ(lines[1].tn, 902);
    EXPECT_EQ(lines[1].hours, h(9, 15));
    EXPECT_EQ(lines[1].entries, 2);
    EXPECT_EQ(lines[1].st, 2);
    EXPECT_EQ(lines[1].share, Decimal(1000, 3));
    // C: two codes, 3.40 and 2.30.
    EXPECT_EQ(lines[2].code, 3);
    EXPECT_EQ(lines[3].code, 13);
    // One employee, or the selection group.
    c.who.tn = 903;
    EXPECT_EQ(hr::TAB_DET_lines(*ctx, c).size(), 2u);
    c.who.tn = 0;
    c.who.group = {902};
    EXPECT_EQ(hr::TAB_DET_lines(*ctx, c).size(), 1u);
    c.who.group.clear();
    c.who.st = 2;
    for (const auto& l : hr::TAB_DET_lines(*ctx, c)) EXPECT_EQ(l.st, 2);
}

TEST_P(PeriodReports, BothReportsPrintAndTheAnalysisExports) {
    if (IsSkipped()) return;
    QString clip;
    rpt::ExportSinks sinks;
    sinks.clipboard = [&clip](const QString& t) { clip = t; };
    sinks.notice = [](const QString&, const QString&) {};
    sinks.workDir = dir.path();
    rpt::setExportSinks(sinks);
    rpt::setExportSettings({1, QLatin1Char('\t'), 1, QString()});
    const QDate today = QDate::currentDate();
    const int32_t from = st::dayNumber(today.year(), today.month(), 1),
                  to = st::dayNumber(today.year(), today.month(), today.daysInMonth());

    // A cancelled run shows nothing and exports nothing.
    PreviewHost cancelled;
    cancelled.cancel = true;
    EXPECT_EQ(hr::printAnalysis(*ctx, cancelled, analysis(from, to, true)).run.response, 2);
    EXPECT_TRUE(clip.isEmpty());
    EXPECT_TRUE(cancelled.previews.empty());

    PreviewHost host;
    ASSERT_EQ(hr::printAnalysis(*ctx, host, analysis(from, to, true)).run.response, 1);
    rpt::setExportSettings({});
    ASSERT_EQ(host.previews.size(), 1u);
    QStringList lines = clip.split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    for (QString& l : lines) l = l.trimmed();
    lines.removeAll(QString());
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(u8(lines[0]), "DARBO LAIKO ŽINIARAŠČIO ANALIZĖ");
    EXPECT_EQ(u8(lines[1]), "Žym.\tTab. Nr.\tPavardė, vardas\tData\tDienų skaičius\tValandų suma");
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("FD\t"))) << u8(lines[2]);
    const QStringList first = lines[2].split(QLatin1Char('\t'));
    ASSERT_EQ(first.size(), 6);
    EXPECT_TRUE(first[3].isEmpty());  // the summary exports no day

    const QString analysisPdf = dir.filePath(hr::kAnalysisTitle + QStringLiteral(".pdf"));
    ASSERT_TRUE(rpt::writePdf(host.previews[0], analysisPdf, {}, nullptr));
    const QString a = report_test::pdfText(analysisPdf);
    for (const QString& want : {QStringLiteral("DARBO LAIKO ŽINIARAŠČIO ANALIZĖ"), QStringLiteral("(Bendra)"),
                                QStringLiteral("Darbo laiko žymėjimas:"), QStringLiteral("Iš viso pagal FD"), first[2]})
        EXPECT_NE(a.indexOf(want), -1) << u8(want) << "\n" << u8(a.left(2000));

    PreviewHost detail;
    hr::DetailChoice c;
    c.from = from;
    c.to = to;
    dlg::progressState() = dlg::ProgressState{};
    ASSERT_EQ(hr::printDetail(*ctx, detail, c).run.response, 1);
    EXPECT_EQ(dlg::progressState().SPAUSDINAMASPRANESIMAS, QStringLiteral("Surenkami duomenys"));
    ASSERT_EQ(detail.previews.size(), 1u);
    const QString detailPdf = dir.filePath(hr::kDetailTitle + QStringLiteral(".pdf"));
    ASSERT_TRUE(rpt::writePdf(detail.previews[0], detailPdf, {}, nullptr));
    const QString t = report_test::pdfText(detailPdf);
    for (const QString& want :
         {QStringLiteral("Darbo laiko detalizacija"), QStringLiteral("Iš VISO:"), QStringLiteral("Rodiklis"), first[2]})
        EXPECT_NE(t.indexOf(want), -1) << u8(want) << "\n" << u8(t.left(2000));
}

INSTANTIATE_TEST_SUITE_P(Backends, PeriodReports, ::testing::Values(st::Backend::SQLite, st::Backend::PostgreSQL));

}  // namespace
