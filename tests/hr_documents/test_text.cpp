// The declension of names and the RTF text of values, as tables of cases.
#include "hr/documents/declension.h"
#include "hr/documents/rtf_text.h"

#include <gtest/gtest.h>

namespace {

using hr::docs::ZMLINKS;

// One row of the table: the first four fields go to ZMLINKS in this order, and expected is what it
// has to return.
struct NameCase {
    const char* text;
    // 0, 1 and 2 choose the accusative, genitive and dative: "Joną", "Jono", "Jonui". Other
    // numbers leave the endings alone but still capitalise, so "jonas petras" with 7 gives "Jonas
    // Petras".
    int nameCase;
    // Compared exactly: a small "v" does not select the male endings, and "Jonas" stays "Jonas".
    const char* sex;
    // 1 only sets the capitals and keeps the blanks between words as they are; 0 declines as well.
    int tip;
    const char* expected;
};

TEST(Declension, NamesTakeTheEndingsOfTheirCaseAndSex) {
    const NameCase cases[] = {
        {"JONAS", 0, "V", 1, "Jonas"},
        {"JONAS", 1, "V", 0, "Jono"},
        {"petraitienė-jonaitė", 2, "M", 0, "Petraitienei-Jonaitei"},
        {"Jonas Petras Antanas", 1, "V", 0, "Jono Petras antano"},
        {"Jonas Petras", 3, "V", 0, "Jonas Petras"},
        // A run of separators: only its last one joins the declined words.
        {"Jonas  Petras", 1, "V", 0, "Jono Petro"},
        {"jonas   petras", 2, "V", 0, "Jonui Petrui"},
        {"Ona  Eglė", 0, "M", 0, "Oną Eglę"},
        {"jonas  petras", 1, "V", 1, "Jonas  Petras"},
        {"jonas petras", 7, "V", 0, "Jonas Petras"},
        {"Jokūb", 0, "V", 0, "Jokūb"},
        {"Jokūb", 1, "V", 0, "Jokūb"},
        {"Jokūb", 2, "V", 0, "Jokūb"},
        {"", 1, "V", 0, ""},
        {"   ", 2, "M", 0, ""},
        // Every row of the tables, male and female.
        {"Jonas", 0, "V", 0, "Joną"},
        {"Paulius", 0, "V", 0, "Paulių"},
        {"Petraitis", 0, "V", 0, "Petraitį"},
        {"Kazys", 0, "V", 0, "Kazį"},
        {"Ona", 0, "M", 0, "Oną"},
        {"Eglė", 0, "M", 0, "Eglę"},
        {"Paulius", 1, "V", 0, "Pauliaus"},
        {"Petraitis", 1, "V", 0, "Petraičio"},
        {"Kazys", 1, "V", 0, "Kazio"},
        {"Vilis", 1, "V", 0, "Vilio"},
        {"Gedis", 1, "V", 0, "Gedio"},
        {"Ona", 1, "M", 0, "Onos"},
        {"Eglė", 1, "M", 0, "Eglės"},
        {"Jonas", 2, "V", 0, "Jonui"},
        {"Paulius", 2, "V", 0, "Pauliui"},
        {"Petraitis", 2, "V", 0, "Petraičiui"},
        {"Gedis", 2, "V", 0, "Gedžiui"},
        {"Kazys", 2, "V", 0, "Kaziui"},
        {"Ona", 2, "M", 0, "Onai"},
        {"Eglė", 2, "M", 0, "Eglei"},
        // A man's ending "a" takes the rows for everybody; a woman's "as" none.
        {"Mykola", 1, "V", 0, "Mykolos"},
        {"Jonas", 1, "M", 0, "Jonas"},
        {"Jonas", 1, "v", 0, "Jonas"},
        // The blanks a name field pads with are dropped.
        {"Petraitis                ", 2, "V", 0, "Petraičiui"},
    };
    // EXPECT lets the remaining rows run after a failure. All rows share this one statement, so
    // the message has to name the row.
    for (const NameCase& c : cases)
        EXPECT_EQ(ZMLINKS(QString::fromUtf8(c.text), c.nameCase, QString::fromUtf8(c.sex), c.tip), QString::fromUtf8(c.expected))
            << c.text << " case " << c.nameCase << " " << c.sex;
}

TEST(RtfText, ValuesAreWrittenAsRtfWithEveryLetterEscaped) {
    struct Case {
        const char* value;
        const char* rtf;
    };
    // A letter outside ASCII becomes its signed 16-bit code and a "?" for readers without Unicode.
    // The last row is U+FFFD: 65533 - 65536 = -3.
    const Case cases[] = {
        {"Šiaulių gatvė", "\\u352?iauli\\u371? gatv\\u279?"},
        {"vardas_pavarde", "vardas_pavarde"},
        {"a{b}c\\d", "a\\{b\\}c\\\\d"},
        {"Jonas   ", "Jonas"},
        {"", ""},
        {"€ ü", "\\u8364? \\u252?"},
        {"\xef\xbf\xbd", "\\u-3?"},
    };
    for (const Case& c : cases) EXPECT_EQ(hr::docs::UTF_SEK(QString::fromUtf8(c.value)), QString::fromUtf8(c.rtf)) << c.value;
    // Nothing is cut: 700 letters are 700 escapes.
    const QString many(700, QChar(0x0161));
    const QString escaped = hr::docs::UTF_SEK(many);
    EXPECT_EQ(escaped.size(), 700 * 6);
    EXPECT_EQ(escaped.count(QStringLiteral("\\u353?")), 700);
    // Another fallback count gives as many stand-ins.
    EXPECT_EQ(hr::docs::rtfEscaped(u"ė", 0), QStringLiteral("\\u279"));
    EXPECT_EQ(hr::docs::rtfEscaped(u"ė", 2), QStringLiteral("\\u279??"));
}

TEST(RtfText, EscapesInsideMarkersReadBackAsLetters) {
    struct Case {
        const char* src;
        int fallbacks;
        const char* letters;
        int length;
    };
    const Case cases[] = {
        {"\\'eb", 1, "ė", 4},     {"\\'EB", 1, "ė", 4},
        {"\\'e0", 1, "ą", 4},     {"\\'E0", 1, "ą", 4},
        {"\\u261?", 1, "ą", 6},   {"\\u279\\'3f", 1, "ė", 9},
        {"\\u279 ?x", 1, "ė", 7}, {"\\u279x", 0, "ė", 5},
        {"\\u279??", 2, "ė", 7},  {"\\u-3?", 1, "\xef\xbf\xbd", 5},
        {"\\ul", 1, "", 0},       {"\\uc1", 1, "", 0},
        {"\\'g0", 1, "", 0},
    };
    for (const Case& c : cases) {
        // A new string for each row, so a source that is no escape must leave it empty.
        QString out;
        const QString src = QString::fromUtf8(c.src);
        EXPECT_EQ(hr::docs::readEscape(src, 0, c.fallbacks, &out), c.length) << c.src;
        EXPECT_EQ(out, QString::fromUtf8(c.letters)) << c.src;
    }
}

}  // namespace
