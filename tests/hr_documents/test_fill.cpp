// The marker scanner and the fill over RTF that LibreOffice saved, with a
// vocabulary of fixed values.
#include "documents_fixture.h"
#include "hr/documents/rtf_text.h"

#include <QRegularExpression>

namespace {

using docs_test::fixture;
using docs_test::TableVocabulary;
using hr::docs::TemplateFill;

TableVocabulary names() {
    TableVocabulary v;
    v.values = {{QStringLiteral("vardas"), QStringLiteral("Jonas")},
                {QString::fromUtf8("pavardė"), QString::fromUtf8("Žukauskas")}};
    return v;
}

QString filled(TableVocabulary& v, const QString& rtf) { return TemplateFill(v).fill(rtf); }

TEST(Fill, MarkersFillInTheFormsLibreOfficeWritesThem) {
    const QString src = fixture("markers.rtf");
    ASSERT_FALSE(src.isEmpty());
    TableVocabulary v = names();
    TemplateFill f(v);
    const QString out = f.fill(src);
    const QString z = QStringLiteral("\\u381?ukauskas");
    // [Vardas] and [vardas] alike, each between blanks.
    EXPECT_TRUE(out.contains(QStringLiteral("Vardas:  Jonas  ir  Jonas .")));
    // The marker LibreOffice split over two languages: the value after the
    // Lithuanian style, the English one after it, the groups kept, and the
    // blanks that show after the blanks that end the styles.
    EXPECT_TRUE(out.contains(QStringLiteral("Skaidytas: \\lang1063\\loch  Jonas}{\\loch\\lang1033\\loch   galas.")));
    // pavardė written as \u279\'3f, also with its last letter bold: the
    // bold group goes with the marker, the groups around it stay, and the
    // blank after the value is one the group's last word does not take.
    EXPECT_TRUE(out.contains(QStringLiteral(": ") + QStringLiteral(" ") + z + QStringLiteral("  ir  ") + z +
                             QStringLiteral("}{\\loch  .}")))
        << qPrintable(out.mid(out.indexOf(QStringLiteral("Pavard\\u279")), 160));
    // Outside the vocabulary and empty: as written, the first between blanks.
    EXPECT_TRUE(out.contains(QStringLiteral("Ne\\u382\\'9einomas:  [nezinomas]  tu\\u353\\'9a\\u269\\'3fias: [] galas.")));
    std::vector<QString> found;
    for (const auto& m : f.SABL_QUE()) found.push_back(m.SABL_LAUKAS);
    EXPECT_EQ(found,
              (std::vector<QString>{QStringLiteral("vardas"), QStringLiteral("vardas"), QStringLiteral("vardas"),
                                    QString::fromUtf8("pavardė"), QString::fromUtf8("pavardė"), QStringLiteral("nezinomas")}));
    // The groups stay balanced.
    EXPECT_EQ(out.count(QLatin1Char('{')) - out.count(QStringLiteral("\\{")),
              out.count(QLatin1Char('}')) - out.count(QStringLiteral("\\}")));
}

TEST(Fill, EscapedLettersAndStylesOfHandWrittenMarkers) {
    struct Case {
        const char* src;
        const char* out;
    };
    const Case cases[] = {
        {"x[pavard\\'eb]y", "x \\u381?ukauskas y"},
        {"x[pavard\\'EB]y", "x \\u381?ukauskas y"},
        {"x[pavard\\u279?]y", "x \\u381?ukauskas y"},
        {"x[PAVARD\\u278?]y", "x \\u381?ukauskas y"},
        // The styles around the value, each ended by a blank of its own
        // before the blank that shows.
        {"x[\\lang1063 var\\lang1033 das]y", "x\\lang1063  Jonas\\lang1033  y"},
        {"x[\\lang1033 var\\lang1063 das]y", "x\\lang1063  Jonas\\lang1063  y"},
        // A marker ending inside a group it opened: the group after the
        // value, and then the blank, which the group's last word must not take.
        {"x[var{\\b das]}y", "x Jonas{\\b  }y"},
        {"x[var{\\b\\i0 das]}y", "x Jonas{\\b\\i0  }y"},
        {"x[\\lang1063 var{\\b das]}y", "x\\lang1063  Jonas{\\b\\lang1063  }y"},
        {"{\\b x[var}das]y}", "{\\b x Jonas} y}"},
        {"x[va r;das]y", "x Jonas y"},
        {"x[var{\\*\\bkmkstart a}das]y", "x Jonas y"},
        {"{\\uc2 x[pavard\\u279??]y}", "{\\uc2 x \\u381??ukauskas y}"},
        {"x[nezinomas]y", "x [nezinomas] y"},
        {"x[]y", "x[]y"},
        {"x[{\\b}]y", "x[{\\b}]y"},
        {"[a[vardas]", "[a Jonas "},
        {"x[vardas", "x[vardas"},
    };
    for (const Case& c : cases) {
        TableVocabulary v = names();
        EXPECT_EQ(filled(v, QString::fromUtf8(c.src)), QString::fromUtf8(c.out)) << c.src;
    }
}

TEST(Fill, ValuesAreEscapedWholeAndBlanksTrimmed) {
    TableVocabulary v;
    v.values = {{QStringLiteral("epastas"), QStringLiteral("jonas_p@imone.lt")},
                {QStringLiteral("kom"), QStringLiteral("{a}\\b   ")},
                {QStringLiteral("ilgas"), QString(40000, QChar(0x0161))}};
    const QString out = filled(v, QStringLiteral("[epastas]|[kom]|[ilgas]"));
    EXPECT_TRUE(out.startsWith(QStringLiteral(" jonas_p@imone.lt | \\{a\\}\\\\b | ")));
    EXPECT_EQ(out.count(QStringLiteral("\\u353?")), 40000);
}

TEST(Fill, ATripBlockGivesOneCopyPerLineInOrder) {
    TableVocabulary v;
    v.keywords = {QStringLiteral("keprad"), QStringLiteral("kepab")};
    v.lines = 3;
    v.values = {{QStringLiteral("knr"), QStringLiteral("K-7")}};
    const char* people[][2] = {{"Ona", "Onaitė"}, {"Jonas", "Jonaitis"}, {"Petras", "Petraitis"}};
    v.line = [&](int l, const QString& name) -> std::optional<QString> {
        if (name == QLatin1String("vardas")) return QString::fromUtf8(people[l][0]);
        if (name == QString::fromUtf8("pavardė")) return QString::fromUtf8(people[l][1]);
        if (name == QLatin1String("kpryyyy.mm.dd")) return QStringLiteral("2024-05-0%1").arg(l + 1);
        return std::nullopt;
    };
    TemplateFill f(v);
    const QString out = f.fill(fixture("trip.rtf"));
    EXPECT_TRUE(out.contains(QStringLiteral("sakymas  K-7 }")));
    EXPECT_TRUE(
        out.contains(QStringLiteral("{\\loch\n   Ona   Onait\\u279?  ( 2024-05-01 )  Jonas   Jonaitis  ( 2024-05-02 )  Petras "
                                    "  Petraitis  ( 2024-05-03 ) }")))
        << qPrintable(out.mid(out.indexOf(QStringLiteral("Ona")) - 20, 200));
    EXPECT_FALSE(out.contains(QStringLiteral("keprad")));
    EXPECT_FALSE(out.contains(QStringLiteral("kepab")));
    ASSERT_EQ(f.SABL_QUE().size(), 2u);
    EXPECT_EQ(f.SABL_QUE()[1].SABL_LAUKAS, QStringLiteral("keprad"));
    EXPECT_TRUE(f.SABL_QUE()[1].isBlock());
    ASSERT_EQ(f.GRUP_QUE().size(), 3u);
    for (const auto& g : f.GRUP_QUE()) EXPECT_EQ(g.ID, f.SABL_QUE()[1].ID);
    // The values are asked from the end of the document, a block's lines in order.
    EXPECT_EQ(v.asked.front(), QStringLiteral("kpryyyy.mm.dd"));
    EXPECT_EQ(v.asked.back(), QStringLiteral("knr"));
}

TEST(Fill, BlocksWithoutLinesWithoutOpeningOrWithoutClosing) {
    TableVocabulary v = names();
    v.keywords = {QStringLiteral("atprad"), QStringLiteral("atpab")};
    // No lines: the block goes, its styles and blanks stay.
    EXPECT_EQ(filled(v, QStringLiteral("a [atprad][vardas][atpab] b")), QStringLiteral("a    b"));
    // A closing keyword alone is an empty block in its own place.
    v.lines = 2;
    EXPECT_EQ(filled(v, QStringLiteral("a [atpab] [vardas] b")), QStringLiteral("a     Jonas  b"));
    // Each copy keeps what stands before its markers; the opening keyword is in none.
    EXPECT_EQ(filled(v, QStringLiteral("[atprad]x[vardas];[atpab]")), QStringLiteral(" x Jonas ;x Jonas ; "));
    // Raw data of a negative length is none.
    EXPECT_EQ(filled(v, QStringLiteral("[atprad]\\bin-2000000000 [vardas][atpab]")),
              QStringLiteral(" \\bin-2000000000  Jonas\\bin-2000000000  Jonas "));
    // An opening keyword never closed: from it on the markers stay, and the fill says so.
    TemplateFill f(v);
    EXPECT_EQ(f.fill(QStringLiteral("[vardas] [ATPRAD] [vardas]")), QStringLiteral(" Jonas  [ATPRAD] [vardas]"));
    EXPECT_EQ(f.unclosedKeyword(), QStringLiteral("atprad"));
    EXPECT_TRUE(f.GRUP_QUE().empty());
}

// Whether every "}" closes a group opened before it and every group is closed.
bool balanced(const QString& rtf) {
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == QLatin1Char('\\')) ++i;
        else if (rtf[i] == QLatin1Char('{')) ++depth;
        else if (rtf[i] == QLatin1Char('}') && --depth < 0) return false;
    }
    return depth == 0;
}

TEST(Fill, ARepeatBlockKeepsTheGroupsOfTheDocumentAroundIt) {
    struct Case {
        const char* name;
        const char* open;   // the opening keyword as it is written
        const char* close;  // the closing keyword
    };
    const Case cases[] = {
        {"bold", "{\\b [kveprad]}", "[kvepab]"},
        {"italic, its words split", "{\\i\\lang1063 [kve}{\\i prad]}", "[kvepab]"},
        {"in a field", "{\\field{\\*\\fldinst HYPERLINK \"https://imone.lt\"}{\\fldrslt\\ul [kveprad]}}", "[kvepab]"},
        {"the closing keyword in a group of the template", "[kveprad]", "{\\i [kvepab]}"},
        {"the opening keyword ending in a group the template closes", "[kve{\\b prad]", "}[kvepab]"},
        {"the opening keyword ending in a group it leaves open", "[kve{\\b prad]", "[kvepab]}"},
        {"closing a group that starts with a paragraph", "{\\par [kveprad]", "}[kvepab]"},
        {"closing more groups than it opened, after groups of its own", "{\\i {\\*\\bkmkstart a}{\\*\\bkmkend a}[kveprad]",
         "}[kvepab]"},
    };
    const char* people[] = {"Ona", "Jonas", "Petras"};
    std::vector<QString> docs;
    for (const Case& c : cases)
        for (int lines : {3, 0}) {
            TableVocabulary v;
            v.keywords = {QStringLiteral("kveprad"), QStringLiteral("kvepab")};
            v.lines = lines;
            v.line = [&](int l, const QString& name) -> std::optional<QString> {
                if (name == QLatin1String("vardas")) return QString::fromUtf8(people[l]);
                return std::nullopt;
            };
            const QString out =
                filled(v, QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}Prad\\u382?ia\\par %1Q01 [vardas] "
                                         "eilut\\u279?\\par %2Q99 pabaiga\\par}")
                              .arg(QString::fromUtf8(c.open), QString::fromUtf8(c.close)));
            EXPECT_TRUE(balanced(out)) << c.name << ", " << lines << " lines: " << out.toStdString();
            docs.push_back(out);
        }
    const std::vector<QString> texts = docs_test::readByLibreOffice(docs);
    if (texts.empty()) GTEST_SKIP() << "soffice is not installed";
    for (size_t k = 0; k < texts.size(); ++k) {
        const char* name = cases[k / 2].name;
        const QString t = texts[k].simplified();
        QString lines;
        if (k % 2 == 0)
            for (const char* p : people) lines += QStringLiteral("Q01 %1 eilutė ").arg(QString::fromUtf8(p));
        EXPECT_EQ(t, QStringLiteral("Pradžia ") + lines + QStringLiteral("Q99 pabaiga")) << name << ": " << docs[k].toStdString();
        // Three copies are three paragraphs more than none.
        if (k % 2 == 0) {
            EXPECT_EQ(texts[k].count(QLatin1Char('\n')), texts[k + 1].count(QLatin1Char('\n')) + 3) << name;
        }
    }
}

// The control words inside a marker change nothing of what shows: each
// form fills to the text the same marker written plainly fills to.
TEST(Fill, ControlWordsInsideAMarkerShowNoOtherText) {
    struct Case {
        const char* marker;
        const char* plain;
    };
    const Case cases[] = {
        {"[var\\lang1033 das]", "[vardas]"},
        {"[\\lang1063 var\\lang1033 das]", "[vardas]"},
        {"[\\lang1033 var\\lang1063 das]", "[vardas]"},
        {"[\\lang1063\\loch vardas]", "[vardas]"},
        {"[var\\b das]", "[vardas]"},
        {"[var{\\b das]}", "[vardas]"},
        {"[\\lang1063 var{\\b das]}", "[vardas]"},
        {"{\\lang1063 [var}{\\lang1033 das]}", "[vardas]"},
        {"[nezi\\lang1033 nomas]", "[nezinomas]"},
        {"[\\lang1063 nezinomas\\lang1033 ]", "[nezinomas]"},
        {"[atprad\\lang1033 ][vardas][atpab]", "[atprad][vardas][atpab]"},
        {"[\\lang1063 atprad][vardas][at\\lang1033 pab]", "[atprad][vardas][atpab]"},
        {"[atprad][var\\lang1033 das][atpab]", "[atprad][vardas][atpab]"},
        {"[atprad][vardas][at{\\b pab]}", "[atprad][vardas][atpab]"},
        {"[at{\\b prad]x[vardas]}[atpab]", "{\\b [atprad]x[vardas]}[atpab]"},
    };
    std::vector<QString> docs;
    for (const Case& c : cases)
        for (const char* marker : {c.marker, c.plain}) {
            TableVocabulary v = names();
            v.keywords = {QStringLiteral("atprad"), QStringLiteral("atpab")};
            v.lines = 2;
            docs.push_back(filled(v, QStringLiteral("{\\rtf1\\ansi A%1B\\par}").arg(QString::fromLatin1(marker))));
        }
    const std::vector<QString> texts = docs_test::readByLibreOffice(docs);
    if (texts.empty()) GTEST_SKIP() << "soffice is not installed";
    for (size_t k = 0; k < texts.size(); k += 2)
        EXPECT_EQ(texts[k].toStdString(), texts[k + 1].toStdString()) << cases[k / 2].marker << ": " << docs[k].toStdString();
}

TEST(Fill, TwoFillsKeepTheirOwnMarkers) {
    TableVocabulary a = names(), b = names();
    TemplateFill fa(a), fb(b);
    fa.scan(QStringLiteral("[vardas] [tn]"));
    fb.scan(QString::fromUtf8("[pavardė]"));
    ASSERT_EQ(fa.SABL_QUE().size(), 2u);
    ASSERT_EQ(fb.SABL_QUE().size(), 1u);
    EXPECT_EQ(fa.SABL_QUE()[1].SABL_LAUKAS, QStringLiteral("tn"));
    EXPECT_EQ(fb.SABL_QUE()[0].SABL_LAUKAS, QString::fromUtf8("pavardė"));
}

TEST(Fill, LibreOfficeReadsTheFilledLetters) {
    TableVocabulary v;
    v.values = {{QStringLiteral("vardas"), QString::fromUtf8("Jonas")},
                {QString::fromUtf8("pavardė"), QString::fromUtf8("Žąsinaitė-Ūsė")}};
    const std::vector<QString> texts = docs_test::readByLibreOffice({filled(v, fixture("markers.rtf"))});
    if (texts.empty()) GTEST_SKIP() << "soffice is not installed";
    const QString& t = texts[0];
    EXPECT_TRUE(t.contains(QStringLiteral("Jonas"))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QString::fromUtf8("Žąsinaitė-Ūsė"))) << qPrintable(t);
    // The marker that ended inside a group of its own keeps the blank after its value.
    EXPECT_TRUE(t.contains(QString::fromUtf8("Žąsinaitė-Ūsė  ir  Žąsinaitė-Ūsė ."))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QString::fromUtf8("[nezinomas]"))) << qPrintable(t);
    EXPECT_FALSE(t.contains(QStringLiteral("[vardas]")));
}

}  // namespace
