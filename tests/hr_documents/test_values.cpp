// The marker values over the demo company on both backends: names in
// their cases, the vacation order, the contract points, the order row, the
// repeat blocks of trip, qualification and group vacation orders, two fills
// at once, and the filled documents read back by LibreOffice.
#include "dialogs/helpers.h"
#include "documents_fixture.h"
#include "hr/documents/field_values.h"
#include "hr/documents/rtf_text.h"
#include "storage/values.h"
#include "support/demo.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

namespace {

using hr::docs::TemplateValues;
using hr::docs::UTF_SEK;
using testing_support::OnDemo;

int32_t day(int y, int m, int d) { return st::dayNumber(y, m, d); }
// Expected surnames go through this helper, so the tests need not repeat the demo company's names.
QString surnameOf(const db::ZM01D_Rec& z) { return dlg::ZMOGUS(z.PVT.str(), 1); }

// card() makes an employee current in ctx, and value() and filled() then compute from the buffers
// of ctx. add() stores rows through a context of its own, so whatever a test has made current in
// ctx stays in place.
class Values : public OnDemo {
protected:
    void SetUp() override {
        OnDemo::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before ctx is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // card() reads this table without opening it, so the use has to be held for the whole
        // test.
        cards = std::make_unique<ui::TableUse>(ctx->table<db::ZM01D>());
        // Collects the messages that would be shown to the user, so a test can count and read them
        // in shown.
        seam = std::make_unique<testing_support::ScriptedSeam>();
    }
    // The reverse of SetUp: the use refers to a table of ctx and has to be released before the
    // base class takes the context down.
    void TearDown() override {
        seam.reset();
        cards.reset();
        OnDemo::TearDown();
    }
    // The employee current in the context, as the employee list leaves him.
    db::ZM01D_Rec& card(st::Context& c, int tn) {
        auto& z = c.table<db::ZM01D>();
        z.clear();
        z.rec.TN = int16_t(tn);
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(z.get(db::ZM01D::TN_KEY)) << tn;
        // This is the live buffer, not a copy. A test may change fields in it and the next fill
        // sees them, while the stored record stays as it was. The next card() call on the same
        // context overwrites it.
        return z.rec;
    }
    db::ZM01D_Rec& card(int tn) { return card(*ctx, tn); }
    QString value(int code, const char* name) {
        // New values for each call, so a buffer changed between two calls is read afresh.
        TemplateValues v(*ctx, code);
        return v.value(QString::fromUtf8(name)).value_or(QStringLiteral("<none>")).trimmed();
    }
    // D cannot be deduced from the argument, so callers name the table, as in add<db::ATOST>. A
    // failed ASSERT ends only this function and the test runs on.
    template <typename D>
    void add(std::function<void(typename D::Rec&)> fill) {
        st::Context c(inst->store());
        auto& t = c.table<D>();
        ASSERT_TRUE(t.open()) << t.label();
        // Fields that fill does not set are stored blank.
        t.clear();
        fill(t.rec);
        ASSERT_TRUE(t.add()) << t.label();
    }
    QString filled(int code, const QString& rtf) {
        QString doc = rtf;
        // The fill rewrites its argument in place and puts a blank on each side of a value: "[tn]"
        // becomes " 1 ".
        hr::docs::SABL_LAUKAI(*ctx, doc, code);
        return doc;
    }
    std::unique_ptr<ui::TableUse> cards;
    std::unique_ptr<testing_support::ScriptedSeam> seam;
};

TEST_P(Values, NamesInEveryCaseAndInCapitals) {
    db::ZM01D_Rec& z = card(1);
    // The surname comes first in PVT, the given name second. Both are set here, with the sex, so
    // the expected endings do not depend on the demo data.
    z.PVT = QStringLiteral("Petraitis Jonas");
    z.L = "V";
    // A "d" at the end of a name marker asks for the same case in capitals: "vardo" is "Jono" and
    // "vardod" is "JONO".
    const char* cases[][2] = {
        {"vardas", "Jonas"},         {"pavardė", "Petraitis"},   {"vardo", "Jono"},          {"pavardės", "Petraičio"},
        {"vardui", "Jonui"},         {"pavardei", "Petraičiui"}, {"vardą", "Joną"},          {"pavardę", "Petraitį"},
        {"vardasd", "JONAS"},        {"vardod", "JONO"},         {"pavardėsd", "PETRAIČIO"}, {"varduid", "JONUI"},
        {"pavardeid", "PETRAIČIUI"}, {"vardąd", "JONĄ"},         {"pavardęd", "PETRAITĮ"},   {"tn", "1"}};
    for (auto& c : cases) EXPECT_EQ(value(1, c[0]), QString::fromUtf8(c[1])) << c[0];
    // value() gives plain letters; the escaping comes with the fill, where č is U+010D, 269.
    EXPECT_EQ(filled(1, QString::fromUtf8("[pavardės]")), QStringLiteral(" Petrai\\u269?io "));
}

TEST_P(Values, TheVacationOrderJoinsItsRowsAndCountsTheirDays) {
    card(1);
    // Dates are days of October 2030. An nd of 0 means the vacation was not interrupted.
    auto row = [&](int tn, int from, int to, int nd, int pag) {
        add<db::ATOST>([&](db::ATOST_Rec& r) {
            r.TN = int16_t(tn);
            r.AD = day(2030, 9, 20);
            r.AN = QStringLiteral("V-9");
            r.SER = QStringLiteral("AT");
            r.APR = day(2030, 10, from);
            r.APB = day(2030, 10, to);
            r.ND = nd ? day(2030, 10, nd) : 0;
            r.PAG = int16_t(pag);
            // Different for each row of this test, since from stays below 100: employee 1 from the
            // 11th gets 900111.
            r.ID = 900000 + tn * 100 + from;
            r.LT0 = day(2030, 1, 1);
            r.LT = day(2030, 12, 31);
        });
    };
    row(1, 1, 10, 0, 7);
    // Starts the day after the first row ends, so the two join into 1 to 20 October: 20 calendar
    // days, and 7 + 8 = 15 from PAG.
    row(1, 11, 20, 0, 8);
    // A number at the end of a marker asks for one row instead of the joined period: atkdsk is 20,
    // atkdsk1 and atkdsk2 are 10 each. Put before the date format, as in atpr2yyyy.mm.dd, it makes
    // an unknown marker.
    const char* joined[][2] = {{"atpryyyy.mm.dd", "2030-10-01"},
                               {"atpbyyyy.mm.dd", "2030-10-20"},
                               {"atpr2yyyy.mm.dd", "<none>"},
                               {"atpryyyy.mm.dd2", "2030-10-11"},
                               {"atddsk", "15"},
                               {"atkdsk", "20"},
                               {"atkdsk1", "10"},
                               {"atkdsk2", "10"},
                               {"atkdsk3", "0"},
                               {"atddsk2", "8"},
                               {"vinr", "V-9"},
                               {"viser", "AT"},
                               {"atupryyyymmmmdd", "2030 m. sausio 1 d."},
                               {"vyyyymmmmdd", "2030 m. rugsėjo 20 d."}};
    for (auto& c : joined) EXPECT_EQ(value(6, c[0]), QString::fromUtf8(c[1])) << c[0];
    // Another template code identifies no order.
    EXPECT_EQ(value(1, "atddsk"), QStringLiteral("<none>"));

    // Interrupted on the 5th, so the calendar days run from 1 to 5 October and give 5, not 10.
    row(3, 1, 10, 5, 4);
    card(3);
    EXPECT_EQ(value(6, "atkdsk1"), QStringLiteral("5"));
    EXPECT_EQ(value(6, "atnyyyy.mm.dd"), QStringLiteral("2030-10-05"));

    // An employee without vacations: the message, and filling goes on.
    card(4);
    auto& a = ctx->table<db::ATOST>();
    ASSERT_TRUE(a.open());
    a.clear();
    a.rec.TN = 4;
    // Positions at the first row of employee 4. The walk does not stop at his last row by itself,
    // so the loop also compares TN.
    a.setFrom(db::ATOST::TN_KEY);
    // His rows are collected first and deleted afterwards, so that no row is removed from under
    // the walk.
    std::vector<db::ATOST_Rec> his;
    while (a.next() && a.rec.TN == 4) his.push_back(a.rec);
    for (auto& r : his) {
        a.rec = r;
        // del() takes no argument and removes the current row, so each one is fetched again first.
        ASSERT_TRUE(a.get(db::ATOST::TN_KEY));
        ASSERT_TRUE(a.del());
    }
    a.close();
    // Messages may have been shown earlier in the test, so only the growth is compared.
    const size_t before = seam->shown.size();
    QString doc = QStringLiteral("[atddsk][tn]");
    const hr::docs::FillReport r = hr::docs::SABL_LAUKAI(*ctx, doc, 7);
    EXPECT_TRUE(r.vacationOrderMissing);
    ASSERT_EQ(seam->shown.size(), before + 1);
    EXPECT_EQ(seam->shown.back().text, QString::fromUtf8("Neįvestas atostogų įsakymas!"));
    EXPECT_EQ(seam->shown.back().caption, QString::fromUtf8("Trūksta duomenų"));
    // The marker without a value returns with its brackets while [tn] is still filled. Each brings
    // its own two blanks, hence the double blank between them.
    EXPECT_EQ(doc, QStringLiteral(" [atddsk]  4 "));
}

TEST_P(Values, ContractPointsFollowTheFormOfTheContractsDate) {
    card(1);
    // Rewrites the stored contract of employee 1 through another context, so the values that
    // follow have to come from the store.
    auto dated = [&](int32_t d) {
        st::Context c(inst->store());
        auto& s = c.table<db::ZMSUT>();
        ASSERT_TRUE(s.open());
        s.clear();
        s.rec.TN = 1;
        s.setFrom(db::ZMSUT::TN_KEY);
        ASSERT_TRUE(s.next());
        // next() delivers whatever row follows the position, so without this check another
        // employee's contract could be changed.
        ASSERT_EQ(s.rec.TN, 1);
        s.rec.SUTDATA = d;
        s.rec.ISB_PB_DAT = day(2017, 10, 1);
        ASSERT_TRUE(s.put());
    };
    // The last day of the older form; 1 July 2017 is the first day of the newer one. The working
    // hours stand under 1.3. before the change and under 4. after it.
    dated(day(2017, 6, 30));
    EXPECT_EQ(value(1, "1.3."), QString::fromUtf8("40 valandų per savaitę"));
    EXPECT_EQ(value(1, "5."), QString());
    EXPECT_EQ(value(1, "atstovo"), QString());
    EXPECT_EQ(value(1, "dyyyymmmmdd"), QString::fromUtf8("2017 m. birželio 30 d."));
    dated(day(2017, 7, 1));
    EXPECT_EQ(value(1, "1.3."), QString::fromUtf8("Mėnesinis darbo užmokestis pagal pareigybės koeficientą"));
    EXPECT_EQ(value(1, "4."), QString::fromUtf8("40 valandų per savaitę"));
    EXPECT_EQ(value(1, "5."), QStringLiteral("Išbandymo laikotarpis iki 2017.10.01"));
    EXPECT_EQ(value(1, "9."), QStringLiteral("<none>"));
    // The representative is written in the genitive, surname first.
    EXPECT_EQ(value(1, "atstovo"), QStringLiteral("Jonaičio Jono"));
    EXPECT_EQ(value(1, "dnr"), QStringLiteral("1"));
    EXPECT_EQ(value(1, "2."), QStringLiteral("Neterminuota"));
}

TEST_P(Values, OrderRowIdentityAndContact) {
    db::ZM01D_Rec& z = card(1);
    // Changed only in the buffer, after the card was read, so lookups by this number find no rows.
    z.TN = 900;  // no additional data
    z.NTN = 0;
    z.TTN = 123456;
    // Written with leading zeros to seven digits: 0004321.
    z.SOC_NR = 4321;
    z.ADR = QString::fromUtf8("Šiaulių gatvė 5");
    z.EMAIL = QStringLiteral("jonas_p@imone.lt");
    auto& o = ctx->table<db::PASKYR>().rec;
    // Clears what an earlier use left in the buffer. ATL_SPD stays 0, so the article ends with "1
    // dalį"; with a point after it the wording is "1 dalies 2 p.".
    o = {};
    o.ATL_STR = 57;
    o.ATL_PKT = 1;
    o.MVAP = 1;
    o.ATDAT = day(2024, 1, 5);
    const QString doc =
        filled(1, QString::fromUtf8("[astraipsnis]|[telefonas]|[socnr]|[adresas]|[epastas]|[atipas]|[ayyyymmmmdd]"));
    EXPECT_EQ(doc, QString::fromUtf8(" 57 str. 1 dal\\u303? | 123456 | 0004321 | \\u352?iauli\\u371? gatv\\u279? 5 | "
                                     "jonas_p@imone.lt | valandinis | 2024 m. sausio  5 d. "));
    // A part or point of 0 is left out while there is an article: 57, 0, 2 gives "57 str. 2 p.".
    // With all three 0, each is written as 0.
    const struct {
        int article, part, point;
        const char* text;
    } grounds[] = {{57, 1, 2, "57 str. 1 dalies 2 p."},
                   {57, 0, 2, "57 str. 2 p."},
                   {57, 0, 0, "57 str."},
                   {0, 0, 0, "0 str. 0 dalies 0 p."}};
    for (auto& g : grounds) {
        o.ATL_STR = uint8_t(g.article);
        o.ATL_PKT = uint8_t(g.part);
        o.ATL_SPD = uint8_t(g.point);
        EXPECT_EQ(value(1, "astraipsnis"), QString::fromUtf8(g.text));
    }
}

// The brace markers of the editor's text: plain values, the company head,
// the old contract form, and the widths of their long dates.
TEST_P(Values, BraceMarkersWriteThePlainTextOfTheirOwnRules) {
    db::ZM01D_Rec& z = card(1);
    z.NTN = 0;
    z.TTN = 123456;
    z.TN = 900;
    auto& o = ctx->table<db::PASKYR>().rec;
    o = {};
    o.ATL_STR = 57;
    o.ATL_PKT = 1;
    o.ATL_SPD = 2;
    o.PD = day(2024, 1, 5);
    o.ATDAT = day(2024, 1, 5);
    // The company's own record supplies the expected head and title, so the test holds whatever
    // the demo data contain.
    db::ZIM14_Rec company{};
    {
        st::Context c(inst->store());
        auto& t = c.table<db::ZIM14>();
        ASSERT_TRUE(t.open());
        t.set(-1);
        ASSERT_TRUE(t.next());
        company = t.rec;
    }
    TemplateValues v(*ctx, 1, TemplateValues::Kind::Braces);
    // Nothing is trimmed here, because the blanks are part of what is checked.
    auto at = [&](const char* n) { return v.value(QString::fromUtf8(n)).value_or(QStringLiteral("<none>")); };
    EXPECT_EQ(at("vadovas"), company.IV_PAV.str());
    EXPECT_EQ(at("vpareigos"), company.IVP.str());
    // NTN, TTN and an empty third part, each in its place even when zero or empty. The bracket
    // marker writes only 123456 for the same card.
    EXPECT_EQ(at("telefonas"), QStringLiteral("0, 123456, "));
    EXPECT_EQ(at("kategorija"), QString());
    EXPECT_EQ(at("astraipsnis"), QStringLiteral("57 str.  1 dalies 2 p."));
    // PD and ATDAT hold the same date, so the extra blank in the next line comes from the marker
    // and not from the data.
    EXPECT_EQ(at("iyyyymmmmdd"), QStringLiteral("2024 m. sausio  5 d."));
    EXPECT_EQ(at("ayyyymmmmdd"), QStringLiteral("2024 m. sausio   5 d."));
    EXPECT_EQ(at("vardas"), QStringLiteral("Jonas"));
    // The bracket vocabulary knows this marker and the next; the brace vocabulary does not.
    EXPECT_EQ(at("sutpas"), QStringLiteral("<none>"));
    EXPECT_EQ(at("atstovo"), QStringLiteral("<none>"));
    o.ATL_PKT = 0;
    // Built after ATL_PKT has changed, so nothing that v has already read can be carried over.
    TemplateValues w(*ctx, 1, TemplateValues::Kind::Braces);
    // ATL_SPD is still 2, but with part 0 the point is not written and the text ends in a blank.
    EXPECT_EQ(w.value(QStringLiteral("astraipsnis")), QStringLiteral("57 str.  0 dalis "));
    EXPECT_TRUE(w.blockKeywords().isEmpty());
}

TEST_P(Values, ChangedContractPointsAreParagraphsOfTheLastChangeOrder) {
    card(2);
    // Each matching row overwrites the one before, so this ends as the last order of employee 2
    // with PR_POZ "1" in key order.
    db::PASKYR_Rec change{};
    {
        auto& o = ctx->table<db::PASKYR>();
        ASSERT_TRUE(o.open());
        o.clear();
        o.rec.TN = 2;
        o.setFrom(db::PASKYR::TN_KEY);
        while (o.next() && o.rec.TN == 2)
            if (o.rec.PR_POZ.str() == QLatin1String("1")) change = o.rec;
        o.close();
    }
    // A zero date means that no such order was found, and the point added below would belong to
    // nothing.
    ASSERT_NE(change.PD, 0);
    add<db::PAS_PUNK>([&](db::PAS_PUNK_Rec& p) {
        p.TN = 2;
        // The point carries the employee, date and PR_POZ of the order found above, which is how
        // it belongs to that order.
        p.PD = change.PD;
        p.ET_NR = 0;
        p.PR_POZ = QStringLiteral("1");
        p.PUNKTAS = 0;
        p.PAKEIT1 = QStringLiteral("Darbo laikas - 40 val.");
        p.PAKEIT2 = QString::fromUtf8("per savaitę");
        // PAKEIT3 is blank, and the texts are joined only up to the first blank one, so this must
        // not appear in the result.
        p.PAKEIT4 = QStringLiteral("not after a blank text");
    });
    // Two points come out, divided by \par: 1.3. from the row added here, and 3. from the demo
    // company's own rows.
    EXPECT_EQ(filled(1, QStringLiteral("[sutpas]")),
              QStringLiteral(
                  "   1.3.  Darbo laikas - 40 val. per savait\\u281?\\par   3.  M\\u279?nesinis darbo u\\u382?mokestis - 1800 "
                  "eur\\u371? "));
}

TEST_P(Values, BlocksRepeatTheLinesOfTheWindowsOrder) {
    // A trip order of three lines, entered out of date order.
    ctx->table<db::KOM_DIRA>().rec.ID = 7;
    ctx->table<db::KOM_DIRA>().rec.INR = QStringLiteral("K-1");
    // Employee and first day in May. By date the order is employee 1 on the 10th, 4 on the 11th
    // and 2 on the 12th.
    const int trips[][2] = {{2, 12}, {1, 10}, {4, 11}};
    for (auto& t : trips)
        add<db::KOM_DIRB>([&](db::KOM_DIRB_Rec& b) {
            b.ID = 7;
            b.TN = int16_t(t[0]);
            b.NUO = day(2024, 5, t[1]);
            b.IKI = day(2024, 5, t[1] + 2);
        });
    // Listed in the date order the block must follow, and escaped as the filled document has them.
    // card() reuses one buffer, so each surname is taken before the next card is read.
    const QString surname[] = {UTF_SEK(surnameOf(card(1))), UTF_SEK(surnameOf(card(4))), UTF_SEK(surnameOf(card(2)))};
    // Employee 3 is on none of the lines, so the surnames in the block cannot come from the
    // current card.
    card(3);
    const QString trip = filled(12, docs_test::fixture("trip.rtf"));
    const qsizetype a = trip.indexOf(surname[0]), b = trip.indexOf(surname[1]), c = trip.indexOf(surname[2]);
    // A surname that is missing gives -1 and breaks the chain of comparisons, so this checks
    // presence as well as order.
    EXPECT_TRUE(a > 0 && a < b && b < c) << a << " " << b << " " << c;
    EXPECT_TRUE(trip.contains(QStringLiteral("( 2024-05-10 )")));
    EXPECT_TRUE(trip.contains(QStringLiteral("sakymas  K-1 }")));
    // The markers that open and close the block are removed with the fill.
    EXPECT_FALSE(trip.contains(QStringLiteral("keprad")));

    // A group vacation order: only the lines ending on its end date.
    auto& g = ctx->table<db::ATOISA>().rec;
    g.ID = 77;
    g.AN = QStringLiteral("G-3");
    g.AD = day(2030, 6, 20);
    g.APR = day(2030, 7, 1);
    g.APB = day(2030, 7, 14);
    // Employee and last day in July. Employee 2 ends on the 10th while the order ends on the 14th,
    // so he is left out.
    const int lines[][2] = {{1, 14}, {2, 10}, {4, 14}};
    for (auto& l : lines)
        add<db::ATOISB>([&](db::ATOISB_Rec& r) {
            r.ID = 77;
            r.TN = int16_t(l[0]);
            r.APR = day(2030, 7, 1);
            r.APB = day(2030, 7, l[1]);
        });
    const QString vac = filled(0, docs_test::fixture("vacation.rtf"));
    EXPECT_TRUE(vac.contains(QStringLiteral("Atostogos  G-3 }")));
    EXPECT_TRUE(vac.contains(surname[0] + QStringLiteral("   2030-07-14 ;")))
        << qPrintable(vac.mid(vac.indexOf(QStringLiteral("Atostogos")), 300));
    EXPECT_TRUE(vac.contains(surname[1] + QStringLiteral("   2030-07-14 ;")));
    EXPECT_FALSE(vac.contains(surname[2]));
    // Working days of a line: Monday 1 July to Sunday 14 July 2030.
    TemplateValues v(*ctx, 0);
    // Steps through a block by hand as a fill would: enterLine() chooses the line that value()
    // answers for, until endBlock() leaves the block.
    v.beginBlock();
    v.enterLine(0);
    // Two weeks of five working days give 10; all the days from the 1st to the 14th give 14. A
    // line is a single period, so the second one counts 0.
    EXPECT_EQ(v.value(QStringLiteral("atddsk")), QStringLiteral("10"));
    EXPECT_EQ(v.value(QStringLiteral("atkdsk1")), QStringLiteral("14"));
    EXPECT_EQ(v.value(QStringLiteral("atddsk2")), QStringLiteral("0"));
    v.endBlock();

    // A qualification order: a line without its record gives empty values.
    ctx->table<db::KVALIS>().rec.ID = 5;
    add<db::KVALISB>([&](db::KVALISB_Rec& r) {
        r.ID = 5;
        r.TN = 1;
        r.NUO = day(2024, 3, 1);
        r.IKI = day(2024, 3, 3);
    });
    add<db::KVALISB>([&](db::KVALISB_Rec& r) {
        r.ID = 5;
        r.TN = 2;
        r.NUO = day(2024, 3, 4);
        r.IKI = day(2024, 3, 5);
    });
    // Only employee 1 gets a record with the dates of his line. Employee 2 has a line without one,
    // and his [val] comes out empty.
    add<db::KVALIF>([&](db::KVALIF_Rec& k) {
        k.TN = 1;
        k.LD = day(2024, 3, 3);
        k.KUR_PR = day(2024, 3, 1);
        k.KUR_PB = day(2024, 3, 3);
        k.TRUK_V = 16;
    });
    // The block markers leave one blank at either end. The empty value of the second line still
    // brings its two blanks, hence ":  ;".
    EXPECT_EQ(filled(13, QStringLiteral("[kveprad][tn]:[val];[kvepab]")), QStringLiteral("  1 : 16 ; 2 :  ; "));
}

TEST_P(Values, TwoFillsInTwoContextsKeepTheirOwn) {
    st::Context other(inst->store());
    // The fixture holds the employee table only for ctx, so the second context needs a use of its
    // own.
    ui::TableUse otherCards(other.table<db::ZM01D>());
    card(1);
    card(other, 2);
    TemplateValues va(*ctx, 1), vb(other, 1);
    hr::docs::TemplateFill fa(va), fb(vb);
    const QString doc = QString::fromUtf8("[pavardė] [tn]");
    // Both scans come before either fill, and the second fill runs first. Anything shared between
    // the two would put the wrong number or the wrong markers into one of them.
    fa.scan(doc);
    fb.scan(QStringLiteral("[tn]"));
    const QString b = fb.fill(QStringLiteral("[tn]"));
    const QString a = fa.fill(doc);
    // Still the two markers of its own document, although fb has scanned a text with one.
    EXPECT_EQ(fa.SABL_QUE().size(), 2u);
    // Only the end is compared, since the surname comes from the demo data.
    EXPECT_TRUE(a.endsWith(QStringLiteral(" 1 ")));
    EXPECT_EQ(b, QStringLiteral(" 2 "));
}

TEST_P(Values, LibreOfficeReadsTheFilledDocuments) {
    db::ZM01D_Rec& z = card(2);
    // Set only in the buffer, to bring letters that need escapes into the document LibreOffice
    // reads.
    z.ADR = QString::fromUtf8("Šiaulių gatvė 5");
    const QString doc = QString::fromUtf8(
        "{\\rtf1\\ansi\\ansicpg1257\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 [vardui] [pavardei], [adresas]; "
        "[atstovas]\\par [vardod] [sutpas]\\par }");
    const std::vector<QString> texts = docs_test::readByLibreOffice({filled(1, doc)});
    if (texts.empty()) GTEST_SKIP() << "soffice is not installed";
    // The blanks around each value are the reader's to show.
    const QString t = texts[0].simplified();
    EXPECT_TRUE(t.contains(QString::fromUtf8("Onai Petraitienei , Šiaulių gatvė 5 ; Jonaitis Jonas"))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QString::fromUtf8("ONOS"))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QString::fromUtf8("Mėnesinis darbo užmokestis - 1800 eurų"))) << qPrintable(t);
}

// Runs every test of the fixture once for each storage backend, with the backend in the test's
// name.
INSTANTIATE_TEST_SUITE_P(Backends, Values, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
