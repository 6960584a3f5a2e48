// The e-form value encoder: capitals, entities, UTF-8 letters, lengths, and
// only characters XML allows, for texts and for codes as they stand.
#include "hr/sodra/ffdata.h"
#include "hr/sodra/utf8.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

using hr::sodra::cutWhole;
using hr::sodra::ffPlain;
using hr::sodra::UTF8;

namespace {

QString cp(const QByteArray& b) { return QStringDecoder("windows-1257")(b); }

TEST(Utf8, Cases) {
    struct Case {
        QString in;
        int length;
        QByteArray out;
    };
    const Case cases[] = {
        {QString(), 0, ""},
        {QStringLiteral("    "), 0, ""},
        {QStringLiteral("Tęsinys"), 0, "T\xC4\x98SINYS"},
        {QStringLiteral("UAB „Žalgiris“"), 0,
         "UAB &#8222;\xC5\xBD"
         "ALGIRIS&#8221;"},
        {QStringLiteral("A_B"), 0, "A B"},
        {QStringLiteral(" AB  "), 0, " AB"},
        {QStringLiteral("a\"b&c'd<e>f"), 0, "A&quot;B&amp;C&apos;D&lt;E&gt;F"},
        {QStringLiteral("ąčęėįšųūž"), 0, "\xC4\x84\xC4\x8C\xC4\x98\xC4\x96\xC4\xAE\xC5\xA0\xC5\xB2\xC5\xAA\xC5\xBD"},
        {QStringLiteral("āēģīķļņŗ"), 0, "\xC4\x80\xC4\x92\xC4\xA2\xC4\xAA\xC4\xB6\xC4\xBB\xC5\x85\xC5\x96"},
        {QStringLiteral("Ö€ö"), 0, "\xC3\x96\xE2\x82\xAC\xC3\x96"},
        {QStringLiteral("ß µ"), 0, "\xC3\x9F \xC2\xB5"},  // no capital in the code page
        {QStringLiteral("eilutė\r\nkita\t"), 0, "EILUT\xC4\x96  KITA"},
        {QStringLiteral("abcdef"), 3, "ABC"},
        {QStringLiteral("abc"), 3, "ABC"},  // a length not below the value's converts it all
        // Only characters XML allows: an emoji is one '?', as are the
        // non-characters and a lone half of a pair; NUL is a space.
        {QString::fromUcs4(U"a\U0001F600b"), 0, "A?B"},
        {QString::fromUcs4(U"\U0001F600\U0001F600"), 1, "?"},
        {QStringLiteral("a") + QChar(0xFFFE) + QChar(0xFFFF) + QChar(0xD800) + QStringLiteral("b"), 0, "A???B"},
        {QStringLiteral("a") + QChar(0) + QChar(1) + QStringLiteral("b") + QChar(0x1F), 0, "A  B"},
    };
    for (const Case& c : cases) EXPECT_EQ(UTF8(c.in, c.length), c.out) << c.in.toStdString();
}

// Codes and series keep their letters and underscores, by the same rules
// for everything else.
TEST(Utf8, CodesAsTheyStand) {
    const std::pair<QString, QByteArray> cases[] = {
        {QStringLiteral("ab_1  "), "ab_1"},
        {QStringLiteral("a\tb\nc") + QChar(0) + QStringLiteral("d"), "a b c d"},
        {QStringLiteral("<&>\"'"), "&lt;&amp;&gt;&quot;&apos;"},
        {QString::fromUcs4(U"k\U0001F600") + QChar(0xFFFE), "k??"},
        {QStringLiteral("ė"), "\xC4\x97"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(ffPlain(in), out) << in.toStdString();
}

TEST(Utf8, LengthLimits) {
    // 91 characters with the length 68: up to the 68th.
    const QString v = QString(68, QLatin1Char('x')) + QString(23, QLatin1Char('y'));
    EXPECT_EQ(UTF8(v, 68), QByteArray(68, 'X'));
    // 68 ampersands: 51 whole references, 255 bytes.
    const QByteArray amps = UTF8(QString(68, QLatin1Char('&')));
    EXPECT_EQ(amps.size(), 255);
    EXPECT_EQ(amps, QByteArray("&amp;").repeated(51));
    // A two-byte letter that would pass the limit is left out whole.
    EXPECT_EQ(UTF8(QString(254, QLatin1Char('a')) + QStringLiteral("ą")), QByteArray(254, 'A'));
    // References of 7 bytes: 36 whole ones, none cut into.
    EXPECT_EQ(UTF8(QString(52, QChar(0x201E))), QByteArray("&#8222;").repeated(36));
}

// Every byte from 80h that the table does not name is written as the code
// page's character (its capital where the code page has one) in UTF-8.
TEST(Utf8, EveryUpperByte) {
    const QByteArray named = "\x84\x93\xC0\xC1\xC6\xC8\xCB\xD0\xD8\xDB\xDE\xC2\xC7\xCC\xCD\xCE\xCF\xD2\xAA";
    QStringEncoder enc("windows-1257");
    int checked = 0;
    for (int b = 0x80; b <= 0xFF; ++b) {
        const QByteArray byte(1, char(b));
        const QString ch = cp(byte);
        if (ch == QChar(0xFFFD) || ch.isEmpty()) continue;  // not a character of the code page
        if (named.contains(char(b))) continue;
        QString up = ch.toUpper();
        if (up.size() != 1 || cp(enc(up)) != up) up = ch;  // no capital in the code page
        EXPECT_EQ(UTF8(ch), up.toUtf8()) << "byte " << std::hex << b;
        EXPECT_EQ(UTF8(ch).size(), up.toUtf8().size());
        ++checked;
    }
    EXPECT_GT(checked, 90);
}

TEST(Utf8, CutWhole) {
    EXPECT_EQ(cutWhole("AB&amp;C", 4), "AB");
    EXPECT_EQ(cutWhole("AB&amp;C", 7), "AB&amp;");
    EXPECT_EQ(cutWhole("A\xC4\x98"
                       "B",
                       2),
              "A");
    EXPECT_EQ(cutWhole("A\xE2\x82\xAC", 3), "A");
    EXPECT_EQ(cutWhole("ABC", 10), "ABC");
}

}  // namespace
