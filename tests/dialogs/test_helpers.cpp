// The text helpers against the case tables of their definition.
#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "recorder.h"
#include "support/fixture.h"
#include "tables/accounting.h"
#include "tables/suite.h"

#include <gtest/gtest.h>

using namespace testing_support;

// Runs the dlg helpers on fixed inputs and compares their results, the views they present and the
// shared state they leave. Plain tests cover the helpers that need no tables; the Helpers fixture
// gives the others a new installation and context, and runs once for each backend that backends()
// lists. Shown views are collected by a RecordingPresenter and message boxes by a ScriptedSeam.
// Helpers also pass values through app::mem() and the context's table buffers, so a test sets
// those before the call and often checks them after it.
TEST(MenZod, MonthNamesByLanguage) {
    // A month may come with a leading zero or blank. Anything outside 1 to 12, or not a number,
    // gives one blank and not an empty string. English names keep their trailing blanks, and
    // language 7 gets the English name as language 1 does.
    struct C {
        const char* nr;
        int lang;
        const char* want;
    } cases[] = {
        {"2", 0, "vasario"}, {"01", 0, "sausio"}, {" 1", 0, "sausio"},   {"12", 0, "gruodžio"},
        {"3", 2, "März"},    {"4", 4, "aprīļa"},  {"10", 5, "Oktoober"}, {"5", 1, "May       "},
        {"13", 0, " "},      {"0", 0, " "},       {"x", 0, " "},         {"9", 7, "September "},
    };
    for (const C& c : cases)
        EXPECT_EQ(dlg::MEN_ZOD(QString::fromUtf8(c.nr), c.lang), QString::fromUtf8(c.want)) << c.nr << " " << c.lang;
}

TEST(Zmogus, PartsOfAFullName) {
    const QString full = QStringLiteral("  Petraitis Jonas Antanas");
    EXPECT_EQ(dlg::ZMOGUS(full, 1), QStringLiteral("Petraitis"));
    EXPECT_EQ(dlg::ZMOGUS(full, 2), QStringLiteral("Jonas Antanas"));
    EXPECT_EQ(dlg::ZMOGUS(full, 3), QStringLiteral("Jonas Antanas Petraitis"));
    EXPECT_EQ(dlg::ZMOGUS(full, 4), QString());
    EXPECT_EQ(dlg::ZMOGUS(QStringLiteral("Petraitis"), 2), QString());
    // With no first name the joining blank still stands before the surname.
    EXPECT_EQ(dlg::ZMOGUS(QStringLiteral("Petraitis"), 3), QStringLiteral(" Petraitis"));
    EXPECT_EQ(dlg::ZMOGUS(QStringLiteral("   "), 1), QString());
    EXPECT_EQ(dlg::ZMOGUS(QString(35, QLatin1Char('A')), 1), QString());
    // Beyond the 35th character nothing counts.
    EXPECT_EQ(dlg::ZMOGUS(QString(30, QLatin1Char('B')) + QStringLiteral(" Jonas"), 2), QStringLiteral("Jona"));
}

TEST(Mzfiltr, FragmentIgnoringCase) {
    struct C {
        const char* f;
        const char* t;
        const char* want;
    } cases[] = {
        {"šim", "ŠIMKUS", "1"},    {"ŽU", "Žukauskas", "1"},       {"", "ABC", "0"}, {"  ", "ABC", "0"}, {"abcd", "abc", "0"},
        {"xyz", "Petraitis", "0"}, {"tis  ", "Petraitis   ", "1"},
    };
    // Trailing blanks of the fragment do not count, so "tis  " is found inside Petraitis, yet a
    // fragment that is empty or all blanks matches nothing. Case is ignored for Lithuanian letters
    // too.
    for (const C& c : cases)
        EXPECT_EQ(dlg::MZFILTR(QString::fromUtf8(c.f), QString::fromUtf8(c.t)), QString::fromUtf8(c.want)) << c.f;
}

TEST(TimerView, TimesAndSizes) {
    // With 0 seconds given, the fifth argument picks the time: 1 gives 10 seconds, 0 gives 60. An
    // empty caption becomes "Klaida!".
    auto v = dlg::timerView("h", "t", "", 0, 1, 0, false);
    EXPECT_EQ(v.seconds, 10);
    EXPECT_EQ(v.caption, QStringLiteral("Klaida!"));
    EXPECT_EQ(dlg::TimerView::countdownLine(10), QStringLiteral("Pranešimas užsidarys po : 10 sec."));
    // The seconds are padded to two places, so the line keeps its length as the count drops below
    // 10.
    EXPECT_EQ(dlg::TimerView::countdownLine(4), QStringLiteral("Pranešimas užsidarys po :  4 sec."));
    v = dlg::timerView("h", "t", "C", 0, 0, 0, false);
    EXPECT_EQ(v.seconds, 60);
    EXPECT_TRUE(v.closes);
    EXPECT_EQ(v.caption, QStringLiteral("C"));
    // Option 26: a message not told to close waits for the user.
    v = dlg::timerView("h", "t", "", 0, 0, 0, true);
    EXPECT_FALSE(v.closes);
    EXPECT_FALSE(v.countdown);
    v = dlg::timerView("h", "t", "", 4, 1, 0, true);
    EXPECT_TRUE(v.closes);
    EXPECT_EQ(v.seconds, 4);
    // Five bars become five CR LF pairs. The scroll bar adds 20 to the height: 113 here against 93
    // for the same text without it.
    v = dlg::timerView("h", "a|b|c|d|e|f", "", 0, 0, 1, false);
    EXPECT_EQ(v.lineBreaks, 5);
    EXPECT_TRUE(v.scrollBar);
    EXPECT_EQ(v.height, 113);
    EXPECT_EQ(v.text, QStringLiteral("a\r\nb\r\nc\r\nd\r\ne\r\nf"));
    v = dlg::timerView("h", "a|b|c|d|e|f", "", 0, 0, 0, false);
    EXPECT_EQ(v.height, 93);
    // The bar turns into two characters, making 254 + 2 + 2 = 258, and the result is cut to 255.
    // Cutting before the replacement would leave 256.
    v = dlg::timerView("h", QString(254, 'x') + "|yy", "", 0, 0, 0, false);
    EXPECT_EQ(v.text.size(), 255);
}

TEST(KlaidaView, HeadingFromANumberedMessage) {
    auto v = dlg::klaidaView("", "Klaida # 2008Tokio kodo nėra", "", "", 0);
    EXPECT_EQ(v.heading, QStringLiteral("Klaida # 2008"));
    EXPECT_EQ(v.line1, QStringLiteral("Tokio kodo nėra"));
    v = dlg::klaidaView("Antraštė", "", "", "", 1);
    EXPECT_EQ(v.heading, QStringLiteral("Antraštė"));
    EXPECT_TRUE(v.line1.isEmpty() && v.line2.isEmpty() && v.line3.isEmpty());
    EXPECT_TRUE(v.closesAfter4);
}

TEST(LangasP, PercentAndRedraws) {
    RecordingPresenter rec;
    // The first argument is the action: 1 opens with the message the second one picks, 3 reports
    // an amount done out of a total, 0 closes.
    dlg::LANGAS_P(1, 3);
    EXPECT_EQ(dlg::progressState().SPAUSDINAMASPRANESIMAS, QStringLiteral("Apdorojama informacija !"));
    // 150 of 100 is held at 100 percent.
    dlg::LANGAS_P(3, 0, 150, 100, 1);
    EXPECT_EQ(dlg::progressState().PROGRESAS, 100);
    dlg::LANGAS_P(3, 0, 10, 100, 1);
    EXPECT_EQ(dlg::progressState().PROGRESAS, 100);  // stays full until the next opening
    dlg::LANGAS_P(1, 9);
    EXPECT_EQ(dlg::progressState().SPAUSDINAMASPRANESIMAS, QStringLiteral("Renkami duomenys ataskaitai !"));
    EXPECT_EQ(dlg::progressState().PROGRESAS, 0);
    int before = dlg::progressState().redraws;
    // The last argument thins out the redraws: 100 calls at a step of 50 redraw twice, and 100 of
    // 1000 is 10 percent.
    for (int i = 1; i <= 100; ++i) dlg::LANGAS_P(3, 0, i, 1000, 50);
    EXPECT_EQ(dlg::progressState().redraws - before, 2);
    EXPECT_EQ(dlg::progressState().PROGRESAS, 10);
    before = dlg::progressState().redraws;
    // A step of 0 redraws on every call. 105 of 1000 is 10.5 percent, kept as 10.
    for (int i = 101; i <= 105; ++i) dlg::LANGAS_P(3, 0, i, 1000, 0);
    EXPECT_EQ(dlg::progressState().redraws - before, 5);
    dlg::LANGAS_P(3, 0, 5, 0, 1);  // nothing done for a total of 0
    EXPECT_EQ(dlg::progressState().PROGRESAS, 10);
    dlg::LANGAS_P(0);
    EXPECT_EQ(rec.closes, 1);
    EXPECT_FALSE(dlg::progressState().open);
}

TEST(PatTF, PresetAnswerDecidesWhetherTheUserChooses) {
    RecordingPresenter rec;
    // A preset other than a real answer takes the choice away: the result is "Ne" although the
    // presenter answers "Taip". With "Ne" preset the user may choose, and the presenter's answer
    // is returned.
    app::mem().ATS_TN = QStringLiteral("Drau");
    rec.patAnswer = QStringLiteral("Taip");
    EXPECT_EQ(dlg::PAT_T_F(), QStringLiteral("Ne"));
    EXPECT_FALSE(rec.pats.back().choice);
    app::mem().ATS_TN = QStringLiteral("Ne");
    EXPECT_EQ(dlg::PAT_T_F(), QStringLiteral("Taip"));
    EXPECT_TRUE(rec.pats.back().choice);
    EXPECT_EQ(rec.pats.back().answer, QStringLiteral("Ne"));
}

TEST(Characters, AllowedSet) {
    const char* good[] = {"Gedimino pr. 12-3, Vilnius", "Rīga, Brīvības iela 5", "ĄČĘĖĮŠŲŪŽ ąčęėįšųūž",
                          "?&@%.,[]\\/:;\"-+_*!=<()'", "Ņ ņ Ŗ ŗ Ķ ķ Ļ ļ Ģ ģ Ā ā Ē ē Ī ī"};
    for (const char* g : good)
        for (QChar c : QString::fromUtf8(g)) EXPECT_TRUE(dlg::allowedCharacter(c)) << g;
    const char* bad[] = {"#", "$", "~", "\t", "õ", ">", "{"};
    // Decoded before the first character is taken, since õ is two bytes in UTF-8. Note that < is
    // in the allowed set while > is not.
    for (const char* b : bad) EXPECT_FALSE(dlg::allowedCharacter(QString::fromUtf8(b).at(0))) << b;
}

class Helpers : public ::testing::TestWithParam<st::Backend> {
protected:
    void SetUp() override {
        inst = std::make_unique<Installation>(GetParam());
        // The skip leaves SetUp at once, so ctx stays null. The test body is then not run, but
        // TearDown still is, and resetting a null pointer does nothing.
        if (!inst->ready()) GTEST_SKIP() << "no PostgreSQL server";
        ctx = std::make_unique<st::Context>(inst->store());
        app::resetState();
    }
    void TearDown() override {
        // The context works on the installation's store, so it has to go first.
        ctx.reset();
        inst.reset();
    }
    // The casts set the limits: lists up to 255, codes within int16_t. A failed ASSERT here
    // returns from this helper only; the calling test goes on.
    void addRef(int list, int code, const QString& name) {
        auto& p = createOpen<db::PAVAD>(*ctx);
        p.clear();
        p.rec.ZNR = uint8_t(list);
        p.rec.KOD = int16_t(code);
        p.rec.PAV = name;
        ASSERT_TRUE(p.add()) << ctx->errorText().toStdString();
    }
    std::unique_ptr<Installation> inst;
    std::unique_ptr<st::Context> ctx;
    RecordingPresenter rec;
    ScriptedSeam seam;
};

TEST_P(Helpers, MsgfReadsShowsAndReturnsTheMessage) {
    auto& m = createOpen<db::MSG>(*ctx);
    m.clear();
    m.rec.NR = 6172;
    m.rec.PRN = QStringLiteral("Programa jau paleista.");
    ASSERT_TRUE(m.add());
    m.close();  // MSGF opens the file itself
    // Set to 1 so that the check below proves MSGF clears it.
    app::mem().OK_A = 1;
    QString r = dlg::MSGF(*ctx, 6172, 1, 0);
    EXPECT_EQ(r, QStringLiteral("Klaida # 6172") + QStringLiteral("Programa jau paleista.").leftJustified(50));
    EXPECT_EQ(app::mem().OK_A, 0);
    ASSERT_EQ(rec.timers.size(), 1u);
    EXPECT_EQ(rec.timers[0].heading, QStringLiteral("Klaida # 6172"));
    EXPECT_EQ(rec.timers[0].seconds, 4);
    EXPECT_TRUE(rec.timers[0].closes);
    EXPECT_EQ(rec.timers[0].caption, QStringLiteral("Klaida!"));
    // No row has this number: the message is shown all the same, with 50 blanks for its text and
    // the 60 second time.
    r = dlg::MSGF(*ctx, 1234, 1, 0);
    EXPECT_EQ(r, QStringLiteral("Klaida # 1234") + QString(50, QLatin1Char(' ')));
    EXPECT_EQ(rec.timers[1].seconds, 60);
    // With 0 as the third argument nothing is presented, so the count stays at 2.
    dlg::MSGF(*ctx, 1234, 0, 0);
    EXPECT_EQ(rec.timers.size(), 2u);
}

TEST_P(Helpers, OptionTwentySixKeepsAnOrdinaryMessageOpen) {
    auto& z = createOpen<db::ZIM14>(*ctx);
    z.clear();
    // Option 26 sits at index 25. It is set in the record buffer only and never added, so the
    // helper has to take it from the context's open table.
    z.rec.STR_POZ.data()[25] = '1';
    createOpen<db::MSG>(*ctx);
    dlg::MSGF(*ctx, 2008, 1, 0);
    // 6172 closes by itself even under option 26. MSG is empty here, so this follows from the
    // number and not from a row.
    dlg::MSGF(*ctx, 6172, 1, 0);
    ASSERT_EQ(rec.timers.size(), 2u);
    EXPECT_FALSE(rec.timers[0].closes);
    EXPECT_TRUE(rec.timers[1].closes);
}

TEST_P(Helpers, KlaidairasantReportsOnlyAPendingError) {
    auto& m = createOpen<db::MSG>(*ctx);
    m.clear();
    m.rec.NR = 1;
    ASSERT_TRUE(m.add());
    dlg::KLAIDAIRASANT(*ctx, QStringLiteral("MSG"));
    EXPECT_TRUE(seam.shown.empty());
    // NR 1 is already there, so this add fails and leaves the pending error whose code 40 ends the
    // reported text.
    EXPECT_FALSE(m.add());  // duplicate
    dlg::KLAIDAIRASANT(*ctx, QStringLiteral("MSG"));
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].caption, QStringLiteral("Dėmesio"));
    EXPECT_TRUE(seam.shown[0].text.startsWith(QStringLiteral("Įvyko klaida įrašant pakeitimus į bylą:MSG|  Klaida:")));
    EXPECT_TRUE(seam.shown[0].text.endsWith(QStringLiteral("(40)")));
}

TEST_P(Helpers, CompanyCodeLine) {
    auto& z = createOpen<db::ZIM14>(*ctx);
    z.clear();
    z.rec.IP = QStringLiteral("UAB Bandymas");
    z.rec.IP_KOD = QStringLiteral("123456789");
    ASSERT_TRUE(z.add());
    auto& m = createOpen<db::MRM1>(*ctx);
    // The label follows the length of the code: 11 characters make it "Asmens kodas", 9 make it
    // "Įmonės kodas". A last argument of 1 returns the code without a label.
    EXPECT_EQ(dlg::IM_KOD(*ctx, QStringLiteral("38001010000"), 0), QStringLiteral("Asmens kodas 38001010000"));
    EXPECT_EQ(dlg::IM_KOD(*ctx, QStringLiteral("123456789"), 0), QStringLiteral("Įmonės kodas 123456789"));
    EXPECT_EQ(dlg::IM_KOD(*ctx, QStringLiteral("123456789"), 1), QStringLiteral("123456789"));
    // The partner register's row of group 9 with the company's name gives
    // the code.
    m.clear();
    m.rec.GR = 9;
    m.rec.KODAS = 1;
    m.rec.IP = QStringLiteral("UAB Bandymas");
    m.rec.IP_KOD = QStringLiteral("LT123456715");
    ASSERT_TRUE(m.add()) << ctx->errorText().toStdString();
    // Only the company's own code from ZIM14 is exchanged for the register's. LT123456715 has 11
    // characters, hence the other label; 987 is not the own code and stays.
    EXPECT_EQ(dlg::IM_KOD(*ctx, QStringLiteral("123456789"), 0), QStringLiteral("Asmens kodas LT123456715"));
    EXPECT_EQ(dlg::IM_KOD(*ctx, QStringLiteral("987"), 0), QStringLiteral("Įmonės kodas 987"));
    EXPECT_TRUE(seam.shown.empty());
}

TEST_P(Helpers, CodeCheckRaisesMessage2008) {
    createOpen<db::MSG>(*ctx);
    createOpen<db::PAVAD>(*ctx);
    app::mem().MESSAGE = QStringLiteral("sena");
    // The last argument tells whether code 0 is a fault: with "0" it passes and MESSAGE keeps its
    // marker "sena", with "1" message 2008 is raised.
    dlg::PAV_E(*ctx, "2", "0", "0");
    EXPECT_TRUE(rec.timers.empty());
    EXPECT_EQ(app::mem().MESSAGE, QStringLiteral("sena"));
    dlg::PAV_E(*ctx, "2", "0", "1");
    ASSERT_EQ(rec.timers.size(), 1u);
    EXPECT_TRUE(app::mem().MESSAGE.startsWith(QStringLiteral("Klaida # 2008")));
    addRef(2, 5, QStringLiteral("Buhalterija"));
    app::mem().MESSAGE = QStringLiteral("sena");
    dlg::PAV_E(*ctx, "2", "5", "0");
    EXPECT_EQ(app::mem().MESSAGE, QStringLiteral("sena"));
    EXPECT_EQ(rec.timers.size(), 1u);
}

TEST_P(Helpers, NameOfACode) {
    EXPECT_EQ(dlg::PAVADIN(*ctx, 2, 0), QString());  // without reading: the table is not even open
    EXPECT_EQ(ctx->errorCode(), 0);
    addRef(2, 5, QStringLiteral("Buhalterija"));
    addRef(7, 1, QStringLiteral("Paslauga A"));
    EXPECT_EQ(dlg::PAVADIN(*ctx, 2, 5), QStringLiteral("Buhalterija"));
    EXPECT_EQ(ctx->table<db::PAVAD>().rec.KOD, 5);  // the row stays in the buffer
    EXPECT_EQ(dlg::PAVADIN(*ctx, 2, 6), QString());
    EXPECT_EQ(ctx->table<db::PAVAD>().rec.KOD, 0);  // a cleared record
    // Option 137: list 7 comes from PAVADPS.
    auto& ps = createOpen<db::PAVADPS>(*ctx);
    ps.clear();
    ps.rec.ZNR = 7;
    // Too large for the int16_t code of PAVAD, so this row can only be found through PAVADPS.
    ps.rec.KOD = 100000;
    ps.rec.PAV = QStringLiteral("Paslauga iš PS");
    ASSERT_TRUE(ps.add());
    auto& z = createOpen<db::ZIM14>(*ctx);
    z.clear();
    EXPECT_EQ(dlg::PAVADIN(*ctx, 7, 1), QStringLiteral("Paslauga A"));
    // Option 137 is index 136. From here list 7 is read from PAVADPS alone: code 1, which only
    // PAVAD has, is no longer found.
    z.rec.STR_POZ.data()[136] = '1';
    EXPECT_EQ(dlg::PAVADIN(*ctx, 7, 100000), QStringLiteral("Paslauga iš PS"));
    EXPECT_EQ(dlg::PAVADIN(*ctx, 7, 1), QString());
}

TEST_P(Helpers, CharacterCheckShowsTheFault) {
    // True means a fault was found, so a clean text with trailing blanks gives false.
    EXPECT_FALSE(dlg::TIKRIN_SIMBOLIUS(*ctx, QStringLiteral("Vilnius, Gedimino pr. 1  ")));
    EXPECT_TRUE(dlg::TIKRIN_SIMBOLIUS(*ctx, QStringLiteral("Nr#5")));
    ASSERT_EQ(rec.timers.size(), 1u);
    EXPECT_EQ(rec.timers[0].heading, QStringLiteral("Simbolio klaida"));
    EXPECT_EQ(rec.timers[0].caption, QStringLiteral("Neteisingas simbolis"));
    EXPECT_EQ(rec.timers[0].text, QStringLiteral("Aptiktas neleistinas simbolis: \" # \" !"));
    EXPECT_EQ(rec.timers[0].seconds, 60);
}

TEST_P(Helpers, RuleSetComparesNineCharacters) {
    auto& t = createOpen<db::TAISEIL>(*ctx);
    t.clear();
    t.rec.ID = 3;
    t.rec.TIPAS = 141;
    t.rec.REIKSME = QStringLiteral("SERIJAABC");
    ASSERT_TRUE(t.add());
    app::mem().GLO_TAISRINK = 3;
    // The first nine characters of SERIJAABCDEF equal the stored value. The six of SERIJA do not,
    // and neither another type nor another rule set finds the row.
    EXPECT_EQ(dlg::TAISRIN_F1(*ctx, "141", QStringLiteral("SERIJAABCDEF")), QStringLiteral("1"));
    EXPECT_EQ(dlg::TAISRIN_F1(*ctx, "141", QStringLiteral("SERIJA")), QStringLiteral("0"));
    EXPECT_EQ(dlg::TAISRIN_F1(*ctx, "4", QStringLiteral("SERIJAABC")), QStringLiteral("0"));
    app::mem().GLO_TAISRINK = 2;
    EXPECT_EQ(dlg::TAISRIN_F1(*ctx, "141", QStringLiteral("SERIJAABC")), QStringLiteral("0"));
}

TEST_P(Helpers, NameCodesAreAddedAfterTheHighest) {
    createOpen<db::PAVAD>(*ctx);
    EXPECT_EQ(dlg::I_PAV(*ctx, 37, QStringLiteral("Direktorius")), 1);
    EXPECT_EQ(dlg::I_PAV(*ctx, 37, QStringLiteral("DIREKTORIUS")), 1);  // found ignoring case
    EXPECT_EQ(dlg::I_PAV(*ctx, 37, QStringLiteral("   ")), 0);
    // List 38 ends at 17 and list 39 follows it, so the highest code must be sought within the
    // list: 17 + 1 = 18.
    addRef(38, 17, QStringLiteral("Jonaitis Jonas"));
    addRef(39, 2, QStringLiteral("Kita"));
    EXPECT_EQ(dlg::I_PAV(*ctx, 38, QStringLiteral("Petraitė Ona")), 18);
    // 255 is the last list number a uint8_t holds, so no list can follow it, and the next code is
    // still 4 + 1 = 5.
    addRef(255, 4, QStringLiteral("Paskutinis"));
    EXPECT_EQ(dlg::I_PAV(*ctx, 255, QStringLiteral("Naujas")), 5);
}

TEST_P(Helpers, SignatoriesArePresetOnce) {
    auto& z = createOpen<db::ZIM14>(*ctx);
    createOpen<db::PAVAD>(*ctx);
    z.clear();
    z.rec.IVP = QStringLiteral("Direktorius");
    z.rec.IV_PAV = QStringLiteral("Jonaitis Jonas");
    z.rec.SF_PAR = QStringLiteral("Vyr. finansininkė");
    z.rec.SF_PAV = QStringLiteral("Petraitė Ona");
    ASSERT_TRUE(z.add());
    // Titles go to list 37 and names to list 38 through new rows, so the first signatory gets code
    // 1 in both lists and the second gets code 2.
    dlg::INI_K_P(*ctx, 1, 2, 5, 6);
    app::Mem& m = app::mem();
    EXPECT_EQ(m.ZNR_PAR, 37);
    EXPECT_EQ(m.ZNR_PAV, 38);
    EXPECT_EQ(m.KOD_PAR1, 1);
    EXPECT_EQ(m.KOD_PAV1, 1);
    EXPECT_EQ(m.KOD_PAR2, 2);
    EXPECT_EQ(m.KOD_PAV2, 2);
    // The tens digit is the signatory and the units digit the part: 0 the title, 1 the name.
    // Another part, as in 12, gives an empty string.
    EXPECT_EQ(dlg::I_K_PAR(*ctx, 11), QStringLiteral("Jonaitis Jonas"));
    EXPECT_EQ(dlg::I_K_PAR(*ctx, 20), QStringLiteral("Vyr. finansininkė"));
    EXPECT_EQ(dlg::I_K_PAR(*ctx, 12), QString());
    auto& p = ctx->table<db::PAVAD>();
    int64_t rows = p.records();
    // Differs from the preset 2, so a second preset that overwrote it would show; the row count
    // shows that no names are added twice.
    m.KOD_PAV2 = 1;  // a choice made by the user stays
    dlg::INI_K_P(*ctx, 1, 2, 5, 6);
    EXPECT_EQ(p.records(), rows);
    EXPECT_EQ(m.KOD_PAV2, 1);
    // Argument 0 also drops the list numbers, after which I_K_PAR finds nothing even for a
    // signatory that was set.
    EXPECT_EQ(dlg::K_PAR(*ctx, 0), QString());
    EXPECT_EQ(m.ZNR_PAR, 0);
    EXPECT_EQ(dlg::I_K_PAR(*ctx, 10), QString());
}

INSTANTIATE_TEST_SUITE_P(Backends, Helpers, ::testing::ValuesIn(backends()), backendName);
