// The contract-change printout: the lines of a change order and of a
// dismissal, the split of a long first line, the legal ground in the forms'
// wordings, the place on the sheet, and what prints nothing.
#include "../report/tools.h"
#include "fixture.h"
#include "forms/form.h"
#include "hr/contracts/change_register.h"
#include "hr/contracts/contract_prints.h"
#include "hr/contracts/order_prints.h"
#include "hr/contracts/order_texts.h"
#include "hr/contracts/procedures.h"
#include "report/export.h"
#include "report/output.h"
#include "support/preview_text.h"
#include "support/recording_host.h"
#include "ui/procedures.h"

#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringDecoder>
#include <QTemporaryDir>

using namespace contracts_test;

namespace {

// A record in memory only; a test that needs it in the table stores it itself. It is dated 31 May
// 2019 and takes effect on 1 June, so the two dates can be told apart in print. The tests use kind
// "0" for a hiring, "1" for a change and "2" for a dismissal.
db::PASKYR_Rec order(const char* kind) {
    db::PASKYR_Rec o{};
    o.TN = 1;
    o.PD = day(2019, 5, 31);
    o.ET_NR = 0;
    o.PR_POZ = kind;
    o.IN_ = "15";
    o.SUTNR = 25;
    o.SUTDATA = day(2019, 6, 1);
    return o;
}

}  // namespace

TEST(OrderTexts, TheLegalGroundInEachFormsWording) {
    using hr::contracts::LegalGround;
    // The dismissal orders' grounds follow their fixed openings.
    const QString older = QStringLiteral("Atleidimo pagrindas: Lietuvos Respublikos DK");
    const QString newer = QStringLiteral("pagal Lietuvos Respublikos DK");
    // Each case gives article, part and point, then the four wordings. A zero drops its piece. The
    // part's ending depends on the point: with {55, 1, 2} a change says "1 dalies 2 p.", with {55,
    // 1, 0} it says "1 dalį". The register writes "dal." in both cases. Single and double blanks
    // are part of the wording and are compared as they stand.
    const struct {
        LegalGround g;
        const char *change, *reg, *oldOrder, *newOrder;
    } cases[] = {
        {{55, 1, 2},
         " pagal LR DK 55 str. 1 dalies 2 p.",
         "pagal LR DK 55 str.  1 dal.  2 p.",
         "  55 str.  1 dalies  2 p.",
         " 55 str.  1 dalies 2 p."},
        {{55, 1, 0}, " pagal LR DK 55 str. 1 dalį ", "pagal LR DK 55 str.  1 dal.", "  55 str.  1 dalis", " 55 str.  1 dalį"},
        {{55, 0, 0}, " pagal LR DK 55 str. ", "pagal LR DK 55 str.", "  55 str.", " 55 str."},
        {{55, 0, 2}, " pagal LR DK 55 str. 2 p.", "pagal LR DK 55 str.  2 p.", "  55 str.  2 p.", " 55 str.  2 p."},
        // No article: never "0 str.".
        {{0, 1, 2}, " pagal LR DK 1 dalies 2 p.", "pagal LR DK  1 dal.  2 p.", "  1 dalies  2 p.", "  1 dalies 2 p."},
    };
    // The dismissal wordings are listed without their openings, which are put in front here; the
    // other two are compared whole.
    for (const auto& c : cases) {
        EXPECT_EQ(hr::contracts::groundOfChange(c.g), QString::fromUtf8(c.change)) << c.change;
        EXPECT_EQ(hr::contracts::groundOfRegister(c.g), QString::fromUtf8(c.reg)) << c.reg;
        EXPECT_EQ(hr::contracts::groundOfOldDismissal(c.g), older + QString::fromUtf8(c.oldOrder)) << c.oldOrder;
        EXPECT_EQ(hr::contracts::groundOfNewDismissal(c.g), newer + QString::fromUtf8(c.newOrder)) << c.newOrder;
    }
    db::PASKYR_Rec o = order("2");
    o.ATDAT = day(2019, 5, 31);
    // The fields map in this order: ATL_STR is the article, ATL_PKT prints as the part ("dalies")
    // and ATL_SPD as the point ("p.").
    o.ATL_STR = 55;
    o.ATL_PKT = 1;
    o.ATL_SPD = 2;
    EXPECT_EQ(hr::contracts::terminationLine(o), QStringLiteral("2019-05-31 pagal LR DK 55 str. 1 dalies 2 p."));
    // Without a date the line starts at once with the blank of the ground, and no empty date is
    // printed.
    o.ATDAT = 0;
    EXPECT_TRUE(hr::contracts::terminationLine(o).startsWith(QStringLiteral(" pagal LR DK 55")));
}

TEST(OrderTexts, TheFirstLineSplitsAfterTheLastBlankFrom70To85) {
    std::vector<QString> out;
    // 79 letters, a blank in place 80 and 15 more letters make 95 characters. The blank lies
    // between 70 and 85, so the line is split behind it, and the blank stays at the end of the
    // first piece.
    const QString l = QString(79, QLatin1Char('a')) + QLatin1Char(' ') + QString(15, QLatin1Char('b'));
    hr::contracts::splitChangeLine(l, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], QString(79, QLatin1Char('a')) + QLatin1Char(' '));
    EXPECT_EQ(out[1], QString(15, QLatin1Char('b')));
    out.clear();
    // The only blank is in place 61, before the range, so all 101 characters stay on one line.
    hr::contracts::splitChangeLine(QString(60, QLatin1Char('a')) + QLatin1Char(' ') + QString(40, QLatin1Char('b')), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].size(), 101);
    out.clear();
    // 85 characters without a blank offer no place to split and are kept whole.
    hr::contracts::splitChangeLine(QString(85, QLatin1Char('a')), out);
    EXPECT_EQ(out.size(), 1u);
    // The month is in words and the day has no leading zero: 3 July gives "liepos  3 d.". With
    // neither date nor number the line is empty, not a row of zeros.
    EXPECT_EQ(hr::contracts::changeContractLine(day(2017, 7, 3), 25), QStringLiteral("2017  m.  liepos  3 d.  Nr.  25"));
    EXPECT_EQ(hr::contracts::changeContractLine(0, 0), QString());
}

// Stores orders and their points for the printouts and gives each test a folder for its files,
// which QTemporaryDir removes with the fixture.
class OrderPrints : public Contracts {
protected:
    // Stores one point of an order. The link is made by the four copied fields TN, PD, ET_NR and
    // PR_POZ, so the order itself need not be stored, but those fields must be set before the
    // call. There are eight text fields: more than eight texts would run past the array, fewer
    // leave the rest empty.
    void point(const db::PASKYR_Rec& o, int punktas, std::vector<const char*> texts) {
        addRow<db::PAS_PUNK>([&](db::PAS_PUNK_Rec& r) {
            r.TN = o.TN;
            r.PD = o.PD;
            r.ET_NR = o.ET_NR;
            r.PR_POZ = o.PR_POZ;
            r.PUNKTAS = uint8_t(punktas);
            st::Str<100>* f[] = {&r.PAKEIT1, &r.PAKEIT2, &r.PAKEIT3, &r.PAKEIT4, &r.PAKEIT5, &r.PAKEIT6, &r.PAKEIT7, &r.PAKEIT8};
            for (size_t i = 0; i < texts.size(); ++i) *f[i] = QString::fromUtf8(texts[i]);
        });
    }
    // An order of the register of changes: director, 900 Eur, in effect the
    // day after its date.
    void registered(int tn, int32_t date, const char* kind, int unit, std::function<void(db::PASKYR_Rec&)> more = {}) {
        addRow<db::PASKYR>([&](db::PASKYR_Rec& r) {
            r.TN = int16_t(tn);
            r.PD = date;
            r.PR_POZ = kind;
            r.ST = int16_t(unit);
            r.PAR = 1;
            // Dates are day numbers, so adding 1 also crosses a year: 2024-12-31 takes effect on
            // 2025-01-01.
            r.SUTDATA = date + 1;
            r.MA = "900 Eur";
            // Runs last, so a test can add to or replace what was set above.
            if (more) more(r);
        });
    }
    QTemporaryDir dir;
};

// The change order is taken through its lines alone, then the sheet at the top and in the middle;
// after it come a dismissal and the two cases that print nothing.
TEST_P(OrderPrints, AChangeOrderPrintsItsPointsAndADismissalItsGround) {
    const db::PASKYR_Rec change = order("1");
    point(change, 2, {"Mėnesinė alga 1200 Eur", "Priedas 10 proc."});
    point(change, 10, {"Kiti pakeitimai pagal susitarimą"});
    // A point with only an empty text must add no line to the printout.
    point(change, 4, {""});
    // Another employee has the same contract number 25 with a date in 2016. The sheet must show
    // 2017, so the contract has to be found by employee and number together.
    addRow<db::ZMSUT>([](db::ZMSUT_Rec& r) {
        r.TN = 2;
        r.SUTNR = 25;
        r.SUTDATA = day(2016, 1, 1);
    });
    addRow<db::ZMSUT>([](db::ZMSUT_Rec& r) {
        r.TN = 1;
        r.SUTNR = 25;
        r.SUTDATA = day(2017, 7, 3);
    });
    {
        // changeLines is called by itself here, so the test takes the table into use for it. The
        // block ends that use before SUT_PAKEIT_R is called.
        ui::TableUse use(ctx->table<db::PAS_PUNK>());
        const std::vector<QString> lines = hr::contracts::changeLines(*ctx, change, QStringLiteral("įsakymą"));
        // The first line takes the effective date from SUTDATA, the order's date from PD and the
        // number from IN_. Point 2 is printed as "3. p."; the filled point 10 adds its text below
        // but nothing to this heading.
        EXPECT_EQ(lines, (std::vector<QString>{QStringLiteral("3. p. nuo 2019 06 01  pagal 2019 05 31 įsakymą Nr. 15"),
                                               QStringLiteral("Mėnesinė alga 1200 Eur"), QStringLiteral("Priedas 10 proc."),
                                               QStringLiteral("Kiti pakeitimai pagal susitarimą")}));
    }
    int asked = 0;
    // Stands in for the window: it receives the proposed choice, checks that it is position 1 with
    // "įsakymą", and accepts it unchanged. The count shows whether the window was asked for at
    // all.
    auto top = [&asked](hr::contracts::ChangeChoice& c) {
        ++asked;
        EXPECT_EQ(c.position, 1);
        EXPECT_EQ(c.document, QStringLiteral("įsakymą"));
        return true;
    };
    RecordingHost h;
    // The response is 1 when the sheet was printed and 2 when nothing was, as the last cases show.
    EXPECT_EQ(hr::contracts::SUT_PAKEIT_R(*ctx, h, change, top).response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    const rpt::Document& d = h.previews[0];
    EXPECT_EQ(d.title, QStringLiteral("Sutart_pak"));
    const QStringList t = d.texts(0);
    for (const char* s : {"DARBO SUTARTIS", "2017  m.  liepos  3 d.  Nr.  25", "Darbo sutartis pakeista (papildyta)",
                          "Priedas 10 proc.", "Kiti pakeitimai pagal susitarimą", "Darbuotojas"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    QString error;
    const QString file = dir.filePath(QStringLiteral("Sutart_pak.pdf"));
    // The same document is written out and read back, so the text is known to reach the PDF as
    // well as the preview.
    ASSERT_TRUE(rpt::writePdf(d, file, {}, &error)) << error.toStdString();
    EXPECT_TRUE(report_test::pdfText(file).contains(QStringLiteral("3. p. nuo 2019 06 01")));

    // In the middle of the sheet: no heading, the first line 3000 down.
    RecordingHost middle;
    // Here the window's answer differs from what was proposed, and both values must show: the
    // position in where the text begins, the document in the wording of the first line.
    hr::contracts::SUT_PAKEIT_R(*ctx, middle, change, [](hr::contracts::ChangeChoice& c) {
        c.position = 2;
        c.document = QStringLiteral("potvarkį");
        return true;
    });
    ASSERT_EQ(middle.previews.size(), 1u);
    const rpt::Page& page = middle.previews[0].pages[0];
    bool heading = false;
    double firstY = 1e9;
    // The operations are searched by hand because the position of the text is wanted, not only the
    // text.
    for (const rpt::DrawOp& op : page.ops) {
        if (op.kind != rpt::DrawOp::Text) continue;
        heading = heading || op.text == QLatin1String("DARBO SUTARTIS");
        if (op.text.startsWith(QStringLiteral("3. p. nuo "))) {
            firstY = op.rect.top();
            EXPECT_TRUE(op.text.contains(QStringLiteral("potvarkį Nr. 15")));
        }
    }
    EXPECT_FALSE(heading);
    EXPECT_GE(firstY, 479 + 3000);

    // A dismissal: its ground on one line under its own title.
    db::PASKYR_Rec out = order("2");
    // ATL_SPD is left at 0, so the ground ends in "1 dalį" and not in "1 dalies" with a point.
    out.ATDAT = day(2019, 5, 31);
    out.ATL_STR = 55;
    out.ATL_PKT = 1;
    RecordingHost ended;
    hr::contracts::SUT_PAKEIT_R(*ctx, ended, out, top);
    ASSERT_EQ(ended.previews.size(), 1u);
    const QStringList e = ended.previews[0].texts(0);
    EXPECT_TRUE(e.contains(QStringLiteral("DARBO SUTARTIES Nr. 25 NUTRAUKIMAS")));
    EXPECT_TRUE(e.contains(QStringLiteral("Darbo sutartis nutraukta")));
    EXPECT_TRUE(e.contains(QStringLiteral("2019-05-31 pagal LR DK 55 str. 1 dalį")));

    // A hiring order: no window, nothing printed; a cancelled window: nothing.
    asked = 0;
    RecordingHost none;
    // For a hiring order the choice must not even be asked for, so asked stays 0. The cancelled
    // case brings its own callback and leaves that count alone.
    EXPECT_EQ(hr::contracts::SUT_PAKEIT_R(*ctx, none, order("0"), top).response, 2);
    EXPECT_EQ(hr::contracts::SUT_PAKEIT_R(*ctx, none, change, [](hr::contracts::ChangeChoice&) { return false; }).response, 2);
    EXPECT_TRUE(none.previews.empty());
    EXPECT_EQ(asked, 0);
}

// Employees 7 and 32767 get the same three orders. The latest is the third: its day equals the
// second's, and ET_NR 1 outweighs the second's higher PR_POZ. 32767 is the greatest value of an
// int16_t, so a search that starts from the next staff number would overflow there.
TEST_P(OrderPrints, TheLatestOrderIsTheGreatestKeyAlsoForTheHighestStaffNumber) {
    for (int tn : {7, 32767}) {
        addRow<db::PASKYR>([tn](db::PASKYR_Rec& r) {
            r.TN = int16_t(tn);
            r.PD = day(2020, 1, 1);
            r.PR_POZ = "0";
            r.IN_ = "1";
        });
        addRow<db::PASKYR>([tn](db::PASKYR_Rec& r) {
            r.TN = int16_t(tn);
            r.PD = day(2021, 1, 1);
            r.ET_NR = 0;
            r.PR_POZ = "1";
            r.IN_ = "2";
        });
        addRow<db::PASKYR>([tn](db::PASKYR_Rec& r) {
            r.TN = int16_t(tn);
            r.PD = day(2021, 1, 1);
            r.ET_NR = 1;
            r.PR_POZ = "0";
            r.IN_ = "3";
        });
    }
    ui::TableUse use(ctx->table<db::PASKYR>());
    for (int tn : {7, 32767}) {
        db::PASKYR_Rec o{};
        ASSERT_TRUE(hr::contracts::latestOrder(*ctx, tn, &o)) << tn;
        EXPECT_EQ(o.IN_.str(), QStringLiteral("3")) << tn;
    }
    db::PASKYR_Rec o{};
    // Employee 8 has no orders, though 7 and 32767 on either side have. A neighbour's order must
    // not be returned, and the record passed in must stay untouched.
    EXPECT_FALSE(hr::contracts::latestOrder(*ctx, 8, &o));
    EXPECT_EQ(int(o.TN), 0);
}

// Orders lie on the first and the last day of 2024 and on the day after, so the test shows that
// both ends of the period belong to it. The same rows are then narrowed by unit, employee, group
// and rule set.
TEST_P(OrderPrints, TheRegisterOfChangesListsThePeriodsOrders) {
    auto add = [&](int tn, int32_t date, const char* kind, int unit, std::function<void(db::PASKYR_Rec&)> more = {}) {
        registered(tn, date, kind, unit, std::move(more));
    };
    add(1, day(2024, 1, 1), "0", 1);
    add(1, day(2024, 3, 1), "1", 2);
    add(1, day(2024, 12, 31), " ", 1);
    add(1, day(2025, 1, 1), "1", 1);
    add(2, day(2024, 6, 30), "2", 1, [](db::PASKYR_Rec& r) {
        r.ATDAT = day(2024, 7, 1);
        r.ATL_STR = 55;
        r.ATL_SPD = 2;
    });
    add(3, day(2024, 5, 5), "1", 2);
    // Only the fields that tie a point to its order are filled; point() reads nothing else, and
    // ET_NR is 0 as in the stored order.
    db::PASKYR_Rec change{};
    change.TN = 1;
    change.PD = day(2024, 3, 1);
    change.PR_POZ = "1";
    point(change, 0, {"a"});
    point(change, 10, {"b"});
    point(change, 11, {"c"});
    rpt::ReportSession session{{QStringLiteral("UAB Bandymas"), QString(), QString()}};
    // Prints the register and cuts the first page's texts back into rows. Nothing printed gives an
    // empty list, which is also how a register without orders is recognised.
    auto rowsOf = [&](const hr::contracts::ChangeRegisterParams& p) {
        RecordingHost h;
        hr::contracts::PAS_ZIN_R(*ctx, h, session, p);
        QStringList rows;
        if (h.previews.empty()) return rows;
        EXPECT_EQ(h.previews[0].title, QStringLiteral("Ataskaita"));
        const QStringList t = h.previews[0].texts(0);
        // A row is known by its shape: a positive number, two texts further a single character,
        // then a date of ten characters. Nine texts are joined, and i moves on by 8 here and by 1
        // in the loop, so the next search begins behind the row.
        for (int i = 0; i + 8 < t.size(); ++i)
            if (t[i].toInt() > 0 && t[i + 2].size() == 1 && t[i + 3].size() == 10)
                rows << t.mid(i, 9).join(QLatin1Char('|')), i += 8;
        return rows;
    };
    const QString file = dir.filePath(QStringLiteral("pas.txt"));
    rpt::ExportSinks sinks;
    // Clipboard and notices are replaced by empty functions, so that the export leaves only the
    // file in the test's folder.
    sinks.clipboard = [](const QString&) {};
    sinks.notice = [](const QString&, const QString&) {};
    sinks.workDir = dir.path();
    rpt::setExportSinks(sinks);
    rpt::setExportSettings({3, QLatin1Char(';'), 1, file});
    // The export settings hold for the whole program. The destructor puts them back on every way
    // out, also when an ASSERT returns early.
    struct Reset {
        ~Reset() {
            rpt::setExportSettings({});
            rpt::setExportSinks({});
        }
    } reset;
    hr::contracts::ChangeRegisterParams year;
    year.from = day(2024, 1, 1);
    year.to = day(2024, 12, 31);
    // Kind " " prints as a hiring, the same as "0". Points 0, 10 and 11 become "1.3,kita,kita,"
    // behind the pay, while employee 3's change has no points and shows the pay alone. A dismissal
    // shows its legal ground in place of the pay.
    EXPECT_EQ(
        rowsOf(year),
        (QStringList{
            "1|Adomaitis Jonas|1|2024.01.01|2024.01.02|Direktorius|Administracija|Priėmimas|900 Eur",
            "1|Adomaitis Jonas|1|2024.03.01|2024.03.02|Direktorius|Gamyba|Pakeitimas|900 Eur Darb. sutarties 1.3,kita,kita,",
            "1|Adomaitis Jonas|1|2024.12.31|2025.01.01|Direktorius|Administracija|Priėmimas|900 Eur",
            "2|Baranauskienė Ona|1|2024.06.30|2024.07.01|Direktorius|Administracija|Atleidimas|pagal LR DK 55 str.  2 p.",
            "3|Celiešius Petras|1|2024.05.05|2024.05.06|Direktorius|Gamyba|Pakeitimas|900 Eur",
        }));
    // The file was written along with the print above and is read before the later calls of rowsOf
    // print again.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QString text = QStringDecoder("windows-1257").decode(bytes);
    // The encoding is found by trial: if the Lithuanian word does not appear when the bytes are
    // read as windows-1257, they are taken as UTF-8.
    if (!text.contains(QStringLiteral("pasikeitimų"))) text = QString::fromUtf8(bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("Tab. Nr."))) << text.toStdString();
    // In the file the date is written with dashes, while the printed row has 2024.07.01.
    EXPECT_TRUE(text.contains(QStringLiteral("2024-07-01"))) << text.toStdString();
    // The unit the order names.
    hr::contracts::ChangeRegisterParams unit = year;
    unit.unit = 2;
    // Two remain: employee 1's order of 1 March and employee 3's of 5 May. Employee 1's other
    // orders name unit 1 and drop out.
    EXPECT_EQ(rowsOf(unit).size(), 2);
    // One employee over the group; the group alone.
    hr::contracts::ChangeRegisterParams one = year;
    // Employee 3 is not in the group {1, 2}, yet his one order is listed: a chosen employee sets
    // the group aside. With tn back at 0 the group counts again, with three orders of employee 1
    // and one of employee 2.
    one.tn = 3;
    one.group = {1, 2};
    EXPECT_EQ(rowsOf(one).size(), 1);
    one.tn = 0;
    EXPECT_EQ(rowsOf(one).size(), 4);
    // The period turned round: nothing.
    hr::contracts::ChangeRegisterParams round;
    round.from = day(2024, 12, 31);
    round.to = day(2024, 1, 1);
    EXPECT_TRUE(rowsOf(round).isEmpty());
    // Outside the user's rule set.
    addRow<db::TAISEIL>([](db::TAISEIL_Rec& r) {
        r.ID = 3;
        r.TIPAS = 4;
        r.REIKSME = "2";
    });
    // Set last, because the counts above are taken without a rule set. It names the rule stored
    // under ID 3, and the year's five rows shrink to one.
    app::mem().GLO_TAISRINK = 3;
    EXPECT_EQ(rowsOf(year).size(), 1);
}

// The card's orders list "Sutarties pakeitimai": the highlighted order read
// again (not the list's buffer), the place and the document chosen in the
// window printed on the contract's sheet; "Atsisakyti" prints nothing.
TEST_P(OrderPrints, TheCardsChangePrintReadsTheOrderAgainAndPrintsWhatWasChosen) {
    // The printout is started by its name, so the procedures have to be registered first.
    hr::contracts::registerProcedures(ui::procedures());
    const db::PASKYR_Rec change = order("1");
    addRow<db::PASKYR>([&](db::PASKYR_Rec& r) { r = change; });
    point(change, 2, {"Mėnesinė alga 1300 Eur"});
    ui::TableUse use(ctx->table<db::PASKYR>());
    auto& list = ctx->table<db::PASKYR>();
    list.rec = change;
    list.rec.IN_ = "77";  // the list's buffer is not what is stored
    list.rec.SUTNR = 0;
    QString text;
    int previews = 0, windows = 0;
    // Both handlers have to be waiting before start(): first the window is answered, then the
    // preview that follows from it is read.
    testing_support::readPreview(dir.filePath(QStringLiteral("pakeitimas.pdf")), &text, &previews);
    forms_test::onModal<fm::FormWindow>(
        [](fm::FormWindow* w) {
            EXPECT_EQ(w->objectName(), QStringLiteral("SUT_PAK_F"));
            auto* document = w->findChild<QLineEdit*>(QStringLiteral("LOC_ISAK"));
            ASSERT_TRUE(document);
            EXPECT_EQ(document->text(), QStringLiteral("įsakymą"));
            document->setText(QStringLiteral("potvarkį"));
            const QList<QRadioButton*> places = w->findChildren<QRadioButton*>();
            ASSERT_EQ(places.size(), 3);
            // The third button stands for the bottom of the sheet.
            places[2]->setChecked(true);
            w->ok();
        },
        &windows);
    ui::procedures().start(*ctx, QStringLiteral("SUT_PAKEIT_R"));
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(previews, 1);
    // The PDF text has its own line breaks and double blanks; simplified() makes each run of them
    // one blank, so the phrases below are written with single ones.
    const QString flat = text.simplified();
    for (const char* s : {"3. p. nuo 2019 06 01 pagal 2019 05 31 potvarkį Nr. 15", "Mėnesinė alga 1300 Eur"})
        EXPECT_TRUE(flat.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    EXPECT_FALSE(flat.contains(QStringLiteral("Nr. 77")));
    // At the bottom of the sheet: no heading of the contract.
    EXPECT_FALSE(flat.contains(QStringLiteral("DARBO SUTARTIS")));
    // Reading the order again must not disturb the list: its buffer still has the 77 that was put
    // there.
    EXPECT_EQ(list.rec.IN_.str(), QStringLiteral("77"));

    // A wait for a preview that must not come. It holds on to text and previews, so it is deleted
    // by hand once the cancelled window has closed.
    QTimer* unmet = testing_support::readPreview(dir.filePath(QStringLiteral("ne.pdf")), &text, &previews);
    forms_test::onModal<fm::FormWindow>([](fm::FormWindow* w) { w->cancel(); }, &windows);
    ui::procedures().start(*ctx, QStringLiteral("SUT_PAKEIT_R"));
    delete unmet;
    // The window did open a second time, but the count of previews stayed at 1.
    EXPECT_EQ(windows, 2);
    EXPECT_EQ(previews, 1);
}

// The frame's register of contract changes: its window's period, employee
// and unit are the register's; "Atšaukti" prints nothing and keeps what
// was chosen before.
TEST_P(OrderPrints, TheRegisterOfChangesFromTheMenuPrintsWhatItsWindowChose) {
    hr::contracts::registerProcedures(ui::procedures());
    // The filter outlives a single print, so it is emptied both before the test and, through the
    // destructor, after it.
    struct Reset {
        ~Reset() { hr::contracts::changeFilter() = {}; }
    } reset;
    hr::contracts::changeFilter() = {};
    auto add = [&](int tn, int32_t date, const char* kind, int unit) { registered(tn, date, kind, unit); };
    // Of the four orders only the first two fit the choice of January to June 2024 and unit 2. The
    // third is of the right unit but too late, the fourth is in the period but of unit 1.
    add(1, day(2024, 3, 1), "1", 2);
    add(3, day(2024, 5, 5), "1", 2);
    add(3, day(2024, 9, 9), "1", 2);
    add(7, day(2024, 5, 6), "1", 1);
    auto type = [](fm::FormWindow* w, const char* name, const QString& t) {
        auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_TRUE(e) << name;
        e->setText(t);
        // setText() does not send editingFinished by itself; it is sent by hand, as if the user
        // had left the field.
        emit e->editingFinished();
    };
    QString text;
    int previews = 0;
    testing_support::readPreview(dir.filePath(QStringLiteral("pasikeitimai.pdf")), &text, &previews);
    forms_test::onModal<fm::FormWindow>([&](fm::FormWindow* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("PAS_ZIN_F"));
        type(w, "MIN_D1", QStringLiteral("2024.01.01"));
        type(w, "MIN_D2", QStringLiteral("2024.06.30"));
        type(w, "P_ST", QStringLiteral("2"));
        w->ok();
    });
    ui::procedures().start(*ctx, QStringLiteral("PAS_ZIN_R"));
    EXPECT_EQ(previews, 1);
    const QString flat = text.simplified();
    for (const char* s : {"Adomaitis Jonas", "2024.03.01", "Celiešius Petras", "2024.05.05"})
        EXPECT_TRUE(flat.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    EXPECT_FALSE(flat.contains(QStringLiteral("2024.09.09")));      // after the period
    EXPECT_FALSE(flat.contains(QStringLiteral("Gintalas Kazys")));  // of unit 1
    // The chosen unit stays in the filter after the print; the second window depends on that.
    EXPECT_EQ(hr::contracts::changeFilter().P_ST, 2);

    QTimer* unmet = testing_support::readPreview(dir.filePath(QStringLiteral("ne.pdf")), &text, &previews);
    forms_test::onModal<fm::FormWindow>([&](fm::FormWindow* w) {
        // The second window opens with the period of the first, so the filter is shown again and
        // not only stored.
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("MIN_D2"))->text(), QStringLiteral("2024.06.30"));
        type(w, "P_ST", QStringLiteral("1"));
        w->cancel();
    });
    ui::procedures().start(*ctx, QStringLiteral("PAS_ZIN_R"));
    delete unmet;
    EXPECT_EQ(previews, 1);
    // The 1 typed before cancelling is gone and the filter still holds 2.
    EXPECT_EQ(hr::contracts::changeFilter().P_ST, 2);
}

// Only the tests that use tables run for every backend; those of OrderTexts work on plain values
// and run once.
INSTANTIATE_TEST_SUITE_P(Backends, OrderPrints, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
