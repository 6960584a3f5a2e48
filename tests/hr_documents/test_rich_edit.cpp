// The template editor as a widget: what its toolbar makes survives being
// written as RTF and read again, Lithuanian letters in every way RTF writes
// them, documents with what it cannot carry shown read-only, and find and
// replace over the shown text.
#include "../forms/modal.h"
#include "dialogs/mem.h"
#include "documents_fixture.h"
#include "hr/documents/rich_edit.h"
#include "hr/documents/rtf_document.h"

#include <QAction>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using hr::docs::readRtf;
using hr::docs::RichEdit;
using hr::docs::writeRtf;

// What the editor shows of a document, a line per paragraph and per run.
QStringList described(const QTextDocument& doc) {
    // The tests compare two of these lists whole, so a property left out here is one they can't
    // see change. Two documents are equal only if their paragraphs and runs are split alike.
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        QStringList tabs;
        for (const QTextOption::Tab& t : f.tabPositions()) tabs << QString::number(t.position);
        // Only horizontal alignment is kept. A paragraph outside a list gives style 0, which can't
        // be mistaken for a list, as Qt's built-in list styles are negative numbers.
        out << QStringLiteral("¶ align %1 indents %2/%3/%4 tabs %5 list %6")
                   .arg(int(f.alignment() & Qt::AlignHorizontal_Mask))
                   .arg(f.leftMargin())
                   .arg(f.rightMargin())
                   .arg(f.textIndent())
                   .arg(tabs.join(QLatin1Char(',')))
                   .arg(b.textList() ? int(b.textList()->format().style()) : 0);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat c = it.fragment().charFormat();
            // A missing brush property and a brush without a pattern both come out as "auto",
            // since neither paints a colour of its own.
            auto colour = [](const QBrush& br, bool has) {
                return has && br.style() != Qt::NoBrush ? br.color().name() : QStringLiteral("auto");
            };
            // A run that names no font, size or character set is written
            // with the editor's.
            const QString family = c.fontFamilies().toStringList().value(0, hr::docs::defaultFontFamily());
            // Weights from DemiBold up count as bold, so small differences in weight are not told
            // apart. Size and character set are written as numbers, with the editor's defaults
            // standing in for unset ones.
            out << QStringLiteral("  \"%1\" %2 %3pt%4%5%6 fg %7 bg %8 set %9")
                       .arg(it.fragment().text(), family)
                       .arg(c.fontPointSize() > 0 ? c.fontPointSize() : hr::docs::kDefaultPointSize)
                       .arg(c.fontWeight() >= QFont::DemiBold ? QStringLiteral(" b") : QString(),
                            c.fontItalic() ? QStringLiteral(" i") : QString(),
                            c.fontUnderline() ? QStringLiteral(" u") : QString(),
                            colour(c.foreground(), c.hasProperty(QTextFormat::ForegroundBrush)),
                            colour(c.background(), c.hasProperty(QTextFormat::BackgroundBrush)))
                       .arg(c.hasProperty(hr::docs::kCharsetProperty) ? c.intProperty(hr::docs::kCharsetProperty)
                                                                      : hr::docs::kBalticCharset);
        }
    }
    return out;
}

// Paragraphs are joined by line feeds with none after the last. A QTextDocument holds at least one
// block even when empty, so an empty document gives an empty string.
QString shownText(const QTextDocument& doc) {
    QStringList blocks;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) blocks << b.text();
    return blocks.join(QLatin1Char('\n'));
}

// Selects the characters [from, to) of the editor's text.
void select(RichEdit& e, int from, int to) {
    // textCursor() hands out a copy, so the selection takes effect only when it is set back. The
    // first setPosition moves the anchor too; the second, with KeepAnchor, stretches the selection
    // from there.
    QTextCursor c = e.editor()->textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    e.editor()->setTextCursor(c);
}

// Finds an action by its object name, not its label, and records a test failure that names it when
// the editor has none.
QAction* action(RichEdit& e, const char* name) {
    QAction* a = e.findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_TRUE(a) << name;
    return a;
}

QByteArray rtf(const char* body, const char* fonts = "{\\f0\\fnil\\fcharset186 Arial;}") {
    return QByteArrayLiteral("{\\rtf1\\ansi\\ansicpg1257\\uc1\\deff0{\\fonttbl") + fonts + QByteArrayLiteral("}") + body +
           QByteArrayLiteral("}");
}

// Formats a text through actions and setters, then checks three things in turn: a second editor
// reads the written RTF as the same document, it writes the same bytes, and undo and redo lead
// back to them.
TEST(RichEdit, WhatTheToolbarMakesIsReadBackAsItWasWritten) {
    RichEdit e;
    // An empty source is a valid start: it gives an empty, editable document with nothing reported
    // as not carried.
    ASSERT_TRUE(e.load(QByteArray()).carried());
    EXPECT_EQ(e.editor()->contextMenuPolicy(), Qt::NoContextMenu);
    QTextCursor c = e.editor()->textCursor();
    // The line feeds become five paragraphs, starting at positions 0, 9, 24, 39 and 63. The
    // selections below count on these numbers, so a changed text means changed positions.
    c.insertText(QStringLiteral("Antraštė\nPirmas punktas\nAntras punktas\nStulpelis\tantras\tkeliai\n{vardas} [pavarde]"));
    e.editor()->setTextCursor(c);
    EXPECT_TRUE(e.isModified());
    select(e, 0, 8);  // "Antraštė": centred, bold, larger, in colour
    action(e, "alignCenter")->trigger();
    e.setBold(true);
    e.setFontSize(16);
    e.setFontName(QStringLiteral("Verdana"));
    e.setTextColour(4);
    e.setBackgroundColour(11);
    select(e, 9, 38);  // both points: numbered in upper Roman numbers
    e.setListStyle(QTextListFormat::ListUpperRoman);
    select(e, 16, 23);  // "punktas": italic and underlined
    e.setItalic(true);
    e.setUnderline(true);
    // One selected character is enough here: tab stops, indents and alignment belong to the
    // paragraph and not to the selected characters.
    select(e, 40, 41);  // the tab row: its stops and indents, justified
    e.setTabStops({2.5, 7.75});
    e.setIndents(1, 0.5, -0.25);
    action(e, "alignJustify")->trigger();
    select(e, 63, 71);  // "{vardas}": Central European, bold
    e.setCharset(238);
    e.setBold(true);

    const QByteArray written = e.rtf();
    RichEdit again;
    const hr::docs::RtfReading r = again.load(written);
    EXPECT_TRUE(r.carried()) << r.notCarried.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(again.isLocked());
    // Loading is not an edit, so a document just opened is unmodified.
    EXPECT_FALSE(again.isModified());
    EXPECT_EQ(described(*again.editor()->document()), described(*e.editor()->document())) << written.toStdString();
    // Reading and writing again must give the same bytes; otherwise a document would change a
    // little each time it was opened and saved.
    EXPECT_EQ(again.rtf(), written);
    // The fill's markers stand in the source as the user wrote them.
    EXPECT_TRUE(written.contains("\\{vardas\\}")) << written.toStdString();
    EXPECT_TRUE(written.contains("[pavarde]")) << written.toStdString();
    // Undone, the toolbar's changes leave the text as typed.
    for (int k = 0; k < 200 && e.editor()->document()->isUndoAvailable(); ++k) action(e, "undo")->trigger();
    // The loop goes past the toolbar's changes and takes back the typed text as well, so nothing
    // is left. Its limit of 200 steps makes an undo that never runs out fail the test and not hang
    // it.
    EXPECT_TRUE(shownText(*e.editor()->document()).isEmpty());
    // Redoing to the end must rebuild the formats too, which the byte comparison with the first
    // writing shows.
    for (int k = 0; k < 200 && e.editor()->document()->isRedoAvailable(); ++k) action(e, "redo")->trigger();
    EXPECT_EQ(e.rtf(), written);
}

TEST(RichEdit, LithuanianLettersInEveryWayRtfWritesThem) {
    // Nine small letters, a blank and nine capitals. Each source below spells them in this order,
    // so one expected string serves for them all.
    const QString letters = QStringLiteral("ąčęėįšųūž ĄČĘĖĮŠŲŪŽ");
    struct Case {
        const char* name;
        QByteArray source;
    };
    const Case cases[] = {
        {"single bytes of the Baltic code page",
         rtf("\\'e0\\'e8\\'e6\\'eb\\'e1\\'f0\\'f8\\'fb\\'fe \\'c0\\'c8\\'c6\\'cb\\'c1\\'d0\\'d8\\'db\\'de\\par")},
        {"bytes written as they are", rtf("\xe0\xe8\xe6\xeb\xe1\xf0\xf8\xfb\xfe \xc0\xc8\xc6\xcb\xc1\xd0\xd8\xdb\xde\\par")},
        {"Unicode with a question mark",
         rtf("\\u261?\\u269?\\u281?\\u279?\\u303?\\u353?\\u371?\\u363?\\u382? \\u260?\\u268?\\u280?\\u278?\\u302?\\u352?"
             "\\u370?\\u362?\\u381?\\par")},
        {"Unicode with two bytes in its place",
         rtf("\\uc2\\u261\\'e0\\'e0\\u269\\'e8\\'e8\\u281\\'e6\\'e6\\u279\\'eb\\'eb\\u303\\'e1\\'e1\\u353\\'f0\\'f0"
             "\\u371\\'f8\\'f8\\u363\\'fb\\'fb\\u382\\'fe\\'fe "
             "\\uc1\\u260?\\u268?\\u280?\\u278?\\u302?\\u352?\\u370?\\u362?\\u381?\\par")},
        {"the Central European code page of its font",
         rtf("\\'b9\\'e8\\'ea\\u279?\\u303?\\'9a\\u371?\\u363?\\'9e \\'a5\\'c8\\'ca\\u278?\\u302?\\'8a\\u370?\\u362?\\'8e\\par",
             "{\\f0\\fnil\\fcharset238 Arial;}")},
    };
    for (const Case& k : cases) {
        RichEdit e;
        ASSERT_TRUE(e.load(k.source).carried()) << k.name;
        EXPECT_EQ(shownText(*e.editor()->document()), letters) << k.name;
    }
    // Written: Unicode with the Baltic byte as its fallback, read back the same.
    RichEdit e;
    e.load(QByteArray());
    e.editor()->textCursor().insertText(letters);
    // The letters are typed, not loaded, so the character set and the fallback bytes checked next
    // are the editor's own choice.
    const QByteArray written = e.rtf();
    EXPECT_TRUE(written.contains("\\fcharset186")) << written.toStdString();
    EXPECT_TRUE(written.contains("\\u261\\'e0\\u269\\'e8")) << written.toStdString();
    // The file must be plain ASCII, so that its reading does not depend on how raw high bytes are
    // decoded. The cast is needed because char may be signed, and a byte such as 0xE0 would then
    // be negative and pass the comparison.
    for (char ch : written) EXPECT_LT(uint8_t(ch), 0x80);
    RichEdit back;
    back.load(written);
    EXPECT_EQ(shownText(*back.editor()->document()), letters);
}

TEST(RichEdit, ADocumentWithWhatTheEditorCannotCarryIsShownReadOnly) {
    struct Case {
        const char* name;
        QByteArray source;
        // The entry expected in the list of what was not carried, in the words the user would
        // read.
        const char* named;
    };
    // In the binary case the four bytes after "\bin4 " are "{}}}", and only the fifth character, a
    // brace, closes the group. A reader that took those bytes for braces would lose count of the
    // groups. The unknown words are gathered into one entry, by name and without their numbers.
    const Case cases[] = {
        {"table",
         rtf("Prie\\u353? lentel\\u281?\\par\\trowd\\cellx2000\\cellx4000 A\\intbl\\cell B\\intbl\\cell\\row\\pard Po\\par"),
         "lentelės"},
        {"picture", rtf("Paveikslas {\\pict\\pngblip\\picw10\\pich10 89504e470d0a}\\par"), "paveikslai"},
        {"binary data", rtf("Duomenys {\\*\\blipuid \\bin4 {}}}}\\par"), "dvejetainiai duomenys"},
        {"another destination in the text", rtf("Tekstas {\\*\\bkmkstart pradzia}\\par"), "kiti žymėjimai (\\bkmkstart)"},
        {"words it does not know", rtf("Tekstas\\par\\pard\\sl360\\sb120 Kitas\\par"), "kiti žymėjimai (\\sl, \\sb)"},
        {"header", rtf("{\\header Antra\\u353?t\\u279?\\par}Tekstas\\par"), "antraštės ir poraštės"},
        {"paragraph style", rtf("\\s2 Antra\\u353?t\\u279?\\par"), "stiliai"},
        {"text after the end", rtf("Tekstas\\par") + "liko", "duomenys po dokumento pabaigos"},
    };
    for (const Case& k : cases) {
        RichEdit e;
        const hr::docs::RtfReading r = e.load(k.source);
        // contains() on a list matches a whole entry and not a part of one, so the wording must
        // agree exactly.
        EXPECT_TRUE(r.notCarried.contains(QString::fromUtf8(k.named))) << k.name << ": " << r.notCarried.join(',').toStdString();
        EXPECT_TRUE(e.isLocked()) << k.name;
        EXPECT_TRUE(e.editor()->isReadOnly()) << k.name;
        EXPECT_FALSE(action(e, "paste")->isEnabled()) << k.name;
        EXPECT_FALSE(e.findChild<QToolButton*>(QStringLiteral("bold"))->isEnabled()) << k.name;
        // The toolbar changes nothing of it.
        e.editor()->selectAll();
        // Disabled buttons do not stop code that calls the methods directly, so setBold,
        // setListStyle and replaceAll must themselves leave a locked document alone. replaceAll
        // answers 0 even where "Tekstas" is in the text.
        e.setBold(true);
        e.setListStyle(QTextListFormat::ListDisc);
        EXPECT_EQ(e.replaceAll(QStringLiteral("Tekstas"), QStringLiteral("Kita"), true), 0) << k.name;
        EXPECT_FALSE(e.isModified()) << k.name;
    }
    // What it carries without showing goes with the document as written.
    const QByteArray kept =
        rtf("{\\stylesheet{\\s0 Normal;}}{\\info{\\author Jonas}}{\\*\\generator Kitas;}\\paperw11906\\margl1701 "
            "\\deftab709{\\*\\pgdsctbl {\\pgdsc0 Default;}}Tekstas\\par");
    RichEdit e;
    ASSERT_TRUE(e.load(kept).carried());
    // The edit comes before writing, so the kept parts are looked for in a changed document and
    // not in the bytes that were loaded.
    e.editor()->textCursor().insertText(QStringLiteral("Naujas "));
    const QByteArray written = e.rtf();
    for (const char* part : {"{\\stylesheet{\\s0 Normal;}}", "{\\info{\\author Jonas}}", "{\\*\\generator Kitas;}",
                             "\\paperw11906\\margl1701 \\deftab709{\\*\\pgdsctbl {\\pgdsc0 Default;}}"})
        EXPECT_TRUE(written.contains(part)) << part << " in " << written.toStdString();
}

// However a file ends, its text is read: after the last paragraph mark,
// after braces too many, in groups never closed; and nesting deeper than
// the bound is refused at once, naming the bound.
TEST(RichEdit, EveryEndingIsReadAndTooDeepANestingIsRefused) {
    // The shown text and the carried flag are checked separately: a damaged file still gives the
    // text that could be read, but is reported as not carried in full.
    struct Case {
        const char* name;
        QByteArray source;
        const char* shown;
        bool carried;
    };
    // The document's own group and kMaxRtfDepth - 1 inside it make exactly kMaxRtfDepth open
    // groups, the deepest nesting still accepted.
    const QByteArray deepest =
        "{\\rtf1 " + QByteArray(hr::docs::kMaxRtfDepth - 1, '{') + "gilu" + QByteArray(hr::docs::kMaxRtfDepth - 1, '}') + "}";
    // Surplus closing braces and white space after the end lose nothing, so those documents count
    // as carried, and text after an early closing brace is still read: "Vienas" and " du" become
    // one line. An escaped brace after the end is data, and so is reported. A \bin length beyond
    // the file stops at its last byte.
    const Case cases[] = {
        {"no paragraph mark", "{\\rtf1 Hello}", "Hello", true},
        {"the last paragraph without its mark", "{\\rtf1\\ansi Line one\\par Line two}", "Line one\nLine two", true},
        {"a group closing before the end", "{\\rtf1 {\\b Vienas}}} du\\par}", "Vienas du", true},
        {"braces too many after the end", "{\\rtf1 Vienas\\par}}}\n", "Vienas", true},
        {"an escaped brace last", "{\\rtf1 Vienas}\\}", "Vienas", false},
        {"a group never closed", "{\\rtf1 Vienas {\\b du", "Vienas du", false},
        {"the document never closed", "{\\rtf1 Vienas\\par du", "Vienas\ndu", false},
        {"only its start", "{\\rtf1", "", false},
        {"a brace alone", "{", "", false},
        {"closing braces alone", "}}}", "", false},
        {"cut in a hexadecimal escape", "{\\rtf1 a\\'e", "a", false},
        {"cut in a Unicode escape", "{\\rtf1 a\\u", "a", false},
        {"cut after a backslash", "{\\rtf1 a\\", "a", false},
        {"binary data past the end", "{\\rtf1 a{\\*\\blipuid\\bin999999999 {{", "a", false},
        {"a font table never closed", "{\\rtf1{\\fonttbl{\\f0\\fcharset186 Arial", "", false},
        {"nested as deep as it may be", deepest, "gilu", true},
    };
    for (const Case& k : cases) {
        QTextDocument doc;
        const hr::docs::RtfReading r = readRtf(k.source, &doc);
        EXPECT_EQ(shownText(doc), QString::fromUtf8(k.shown)) << k.name;
        EXPECT_EQ(r.carried(), k.carried) << k.name << ": " << r.notCarried.join(',').toStdString();
        // A bad ending is never a refusal. That word is kept for nesting beyond the bound, where
        // no text is given at all.
        EXPECT_TRUE(r.refused.isEmpty()) << k.name;
    }
    const QString refusal = QStringLiteral("per daug įdėtų grupių: leidžiama iki %1 lygių").arg(hr::docs::kMaxRtfDepth);
    // The first source goes one group over the bound, kMaxRtfDepth groups inside the document's
    // own, and is otherwise balanced. The second is 20 MiB of opening braces, which a reader
    // recursing once per brace without a bound could not get through on an ordinary stack.
    for (const QByteArray& deep :
         {"{\\rtf1 " + QByteArray(hr::docs::kMaxRtfDepth, '{') + "x" + QByteArray(hr::docs::kMaxRtfDepth + 1, '}'),
          QByteArray(20 << 20, '{')}) {
        RichEdit e;
        const hr::docs::RtfReading r = e.load(deep);
        EXPECT_EQ(r.refused, refusal);
        EXPECT_FALSE(r.carried());
        EXPECT_TRUE(e.isLocked());
        // A refused document shows nothing, not even the text ahead of the group that was too
        // deep, and the editor stays locked over it.
        EXPECT_TRUE(shownText(*e.editor()->document()).isEmpty());
    }
}

// The editor's document is written on the paper it is printed on: A4, or
// the printer set-up's; a document's own paper stays its own.
TEST(RichEdit, ItsDocumentIsWrittenOnThePaperItIsPrintedOn) {
    // The printer set-up is state shared by the whole program. The copy is taken when this object
    // is made and put back by its destructor, so it is also restored when an ASSERT leaves the
    // test early.
    struct SetUpBack {
        app::PrinterSetup was = app::state().printer;
        ~SetUpBack() { app::state().printer = was; }
    } back;
    struct Case {
        const char* name;
        QSizeF chosenMm;
        QByteArray source;
        const char* paper;
    };
    // Paper sizes are in twips, 1440 to the inch: 148 mm / 25.4 * 1440 = 8390.6, written as 8391,
    // and 210 mm gives 11906. With no size chosen, A4 is 11906 by 16838. The last case has A5
    // chosen as well, to show that the document's own size wins.
    const Case cases[] = {
        {"none chosen", {}, rtf("Tekstas\\par"), "\\paperw11906\\paperh16838"},
        {"A5 chosen", {148, 210}, rtf("Tekstas\\par"), "\\paperw8391\\paperh11906"},
        {"its own", {148, 210}, rtf("\\paperw12240\\paperh15840 Tekstas\\par"), "\\paperw12240\\paperh15840"},
    };
    for (const Case& k : cases) {
        // Set before the editor is made and the source loaded, so the choice holds whichever step
        // reads it.
        app::state().printer.paperMm = k.chosenMm;
        RichEdit e;
        ASSERT_TRUE(e.load(k.source).carried()) << k.name;
        const QByteArray written = e.rtf();
        EXPECT_TRUE(written.contains(k.paper)) << k.name << ": " << written.toStdString();
        // Exactly one \paperw: the chosen paper must neither be added beside the document's own
        // nor be written twice.
        EXPECT_EQ(written.count("\\paperw"), 1) << k.name;
        RichEdit again;
        again.load(written);
        EXPECT_EQ(again.rtf(), written) << k.name;
        // A document not written by the editor gets the paper where it names none.
        EXPECT_EQ(hr::docs::withPaper(k.source).count(k.paper), 1) << k.name;
    }
    app::state().printer.paperMm = {};
    // The size goes straight after \rtf1, ahead of other words and the text.
    EXPECT_EQ(hr::docs::withPaper("{\\rtf1 Labas}"), QByteArray("{\\rtf1\\paperw11906\\paperh16838 Labas}"));
    // Here "\\paperw1" in the RTF is an escaped backslash followed by plain text, not a control
    // word. A simple search for "\paperw" would take it for a paper size and leave the real one
    // out.
    EXPECT_EQ(hr::docs::withPaper("{\\rtf1\\ansi Labas \\\\paperw1}"),
              QByteArray("{\\rtf1\\paperw11906\\paperh16838\\ansi Labas \\\\paperw1}"));
}

TEST(RichEdit, ADocumentLibreOfficeWroteIsEditedAndKeepsItsMarkers) {
    const QString src = docs_test::fixture("markers.rtf");
    ASSERT_FALSE(src.isEmpty());
    RichEdit e;
    // The RTF is held as a string with one character per byte, so toLatin1 gives the bytes back.
    // Letters outside Latin-1 stand in it as escapes.
    const hr::docs::RtfReading r = e.load(src.toLatin1());
    ASSERT_TRUE(r.carried()) << r.notCarried.join(QLatin1Char(',')).toStdString();
    const QString before = shownText(*e.editor()->document());
    EXPECT_TRUE(before.contains(QStringLiteral("[pavardė]"))) << before.toStdString();
    // A cursor made from the document starts at position 0, so the new text goes ahead of the
    // first paragraph and shifts each marker after it.
    QTextCursor(e.editor()->document()).insertText(QStringLiteral("Pradžia "));
    const QByteArray written = e.rtf();
    RichEdit back;
    ASSERT_TRUE(back.load(written).carried());
    EXPECT_EQ(shownText(*back.editor()->document()), QStringLiteral("Pradžia ") + before);
    // The fill finds the same markers in what the editor wrote.
    auto markers = [](const QString& rtf) {
        // The vocabulary is left empty because scan() is only asked for the markers it finds, not
        // for their values. The names come in the order the scan lists them, so the comparison
        // covers order and repeats too.
        docs_test::TableVocabulary v;
        hr::docs::TemplateFill f(v);
        f.scan(rtf);
        QStringList names;
        for (const hr::docs::MarkerEntry& m : f.SABL_QUE()) names << m.SABL_LAUKAS;
        return names;
    };
    EXPECT_EQ(markers(QString::fromLatin1(written)), markers(src));
    // Without this check two empty lists would be equal, and the comparison above would pass with
    // no marker found.
    EXPECT_FALSE(markers(src).isEmpty());
    // The document's settings ahead of its text stay as LibreOffice wrote them.
    EXPECT_TRUE(written.contains("{\\*\\pgdsctbl")) << written.left(2000).toStdString();
}

TEST(RichEdit, FindAndReplaceWorkOnTheShownText) {
    RichEdit e;
    // The marker split in the source by a formatting group and an escape is
    // one text on the screen.
    ASSERT_TRUE(e.load(rtf("Gerb. {\\b \\{var}{\\b d\\'e0s\\}}, VARDAS ir \\{vard\\u261?s\\}\\par")).carried());
    EXPECT_TRUE(e.find(QStringLiteral("{vardąs}"), true));
    EXPECT_EQ(e.editor()->textCursor().selectedText(), QStringLiteral("{vardąs}"));
    EXPECT_EQ(e.editor()->textCursor().selectionStart(), 6);
    // The next one, then from the start again.
    EXPECT_TRUE(e.find(QStringLiteral("{vardąs}"), true));
    EXPECT_EQ(e.editor()->textCursor().selectionStart(), 26);
    // With no match left after position 26 the search goes on from the beginning. It answers false
    // only when the whole text has none.
    EXPECT_TRUE(e.find(QStringLiteral("{vardąs}"), true));
    EXPECT_EQ(e.editor()->textCursor().selectionStart(), 6);
    EXPECT_FALSE(e.find(QStringLiteral("nėra"), true));
    // Matching case; each replacement takes the format of what it replaced.
    EXPECT_EQ(e.replaceAll(QStringLiteral("{vardąs}"), QStringLiteral("Žilvinas"), true), 2);
    // Nothing matches now: both words with ą have been replaced, and VARDAS differs in case.
    EXPECT_EQ(e.replaceAll(QStringLiteral("vardas"), QStringLiteral("x"), true), 0);
    EXPECT_EQ(shownText(*e.editor()->document()), QStringLiteral("Gerb. Žilvinas, VARDAS ir Žilvinas"));
    QTextCursor c(e.editor()->document());
    // charFormat() describes the character before the cursor. Position 7 therefore reads the first
    // letter of the first replacement, at 6, and position 27 that of the second, at 26.
    c.setPosition(7);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    c.setPosition(27);
    EXPECT_NE(c.charFormat().fontWeight(), QFont::Bold);
    // Without matching case; both texts cut at 255 characters.
    EXPECT_EQ(e.replaceAll(QStringLiteral("vardas"), QString(300, QLatin1Char('y')), false), 1);
    EXPECT_EQ(shownText(*e.editor()->document()),
              QStringLiteral("Gerb. Žilvinas, ") + QString(255, QLatin1Char('y')) + QStringLiteral(" ir Žilvinas"));
    // The searched text is 258 characters long and is not in the document as given. Cut to its
    // first 255 it is exactly the run of y, so one match is found.
    EXPECT_EQ(e.replaceAll(QString(255, QLatin1Char('y')) + QStringLiteral("zzz"), QStringLiteral("V"), true), 1);
    EXPECT_EQ(shownText(*e.editor()->document()), QStringLiteral("Gerb. Žilvinas, V ir Žilvinas"));
    // All replacements of one call are undone at once.
    action(e, "undo")->trigger();
    // One undo takes back the last call only: V becomes the 255 letters again, and the earlier
    // replacements stay.
    EXPECT_TRUE(shownText(*e.editor()->document()).contains(QString(255, QLatin1Char('y'))));
}

// The toolbar's dialogs: find, find and replace, the tab stops and the
// indents, each acting on the shown text.
TEST(RichEdit, TheToolbarsDialogsActOnTheText) {
    RichEdit e;
    ASSERT_TRUE(e.load(rtf("Vienas du vienas\\par")).carried());
    // Buttons are found by the label the user sees. A missing one is recorded as a failure with
    // that label.
    auto button = [](QWidget* d, const QString& text) {
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        ADD_FAILURE() << text.toStdString();
        // The cast gives both returns the same type, QPushButton*; a bare nullptr would leave the
        // lambda's return type undeducible.
        return static_cast<QPushButton*>(nullptr);
    };
    // The find and replace dialogs do not block: trigger() returns while they are open, and the
    // test then works on them as children of the editor.
    action(e, "find")->trigger();
    auto* find = e.findChild<QDialog*>(QStringLiteral("findDialog"));
    ASSERT_TRUE(find);
    find->findChild<QLineEdit*>(QStringLiteral("what"))->setText(QStringLiteral("du"));
    button(find, QStringLiteral("Ieškoti toliau"))->click();
    EXPECT_EQ(e.editor()->textCursor().selectedText(), QStringLiteral("du"));
    find->findChild<QLineEdit*>(QStringLiteral("what"))->setText(QStringLiteral("trys"));
    button(find, QStringLiteral("Ieškoti toliau"))->click();
    EXPECT_EQ(find->findChild<QLabel*>(QStringLiteral("result"))->text(), QStringLiteral("Nerasta."));
    action(e, "replace")->trigger();
    auto* replace = e.findChild<QDialog*>(QStringLiteral("replaceDialog"));
    ASSERT_TRUE(replace);
    replace->findChild<QLineEdit*>(QStringLiteral("what"))->setText(QStringLiteral("vienas"));
    replace->findChild<QLineEdit*>(QStringLiteral("with"))->setText(QStringLiteral("trys"));
    button(replace, QStringLiteral("Pakeisti visus"))->click();
    // Only the small-letter word changes, so the dialog, left as it opens, matches case.
    EXPECT_EQ(shownText(*e.editor()->document()), QStringLiteral("Vienas du trys"));
    EXPECT_EQ(replace->findChild<QLabel*>(QStringLiteral("result"))->text(), QStringLiteral("Pakeista: 1"));

    // This dialog is modal and trigger() does not return until it is closed, so the code that
    // fills it in and presses the button must be set up beforehand.
    forms_test::onModal<QDialog>(
        [&](QDialog* d) {
            d->findChild<QLineEdit*>()->setText(QStringLiteral("5; 2.5"));
            button(d, QStringLiteral("Gerai"))->click();
        },
        nullptr, QStringLiteral("tabsDialog"));
    action(e, "tabs")->trigger();
    const QList<QTextOption::Tab> tabs = e.editor()->textCursor().blockFormat().tabPositions();
    ASSERT_EQ(tabs.size(), 2);
    // The stops are typed in centimetres, in any order, and kept sorted, in points rounded to
    // whole twips: 2.5 cm is 1417.3 twips, so 1417 / 20 = 70.85 points, and 5 cm is 2835 twips, or
    // 141.75.
    EXPECT_DOUBLE_EQ(tabs[0].position, 70.85);
    EXPECT_DOUBLE_EQ(tabs[1].position, 141.75);
    forms_test::onModal<QDialog>(
        [&](QDialog* d) {
            const QList<QDoubleSpinBox*> spins = d->findChildren<QDoubleSpinBox*>();
            // The boxes are reached by position: the first sets the left indent, the third the
            // first line's. The one between them is left as it was.
            ASSERT_EQ(spins.size(), 3);
            spins[0]->setValue(1);
            spins[2]->setValue(-0.5);
            button(d, QStringLiteral("Gerai"))->click();
        },
        nullptr, QStringLiteral("indentsDialog"));
    action(e, "indents")->trigger();
    // The same rounding: 1 cm gives 567 twips, or 28.35 points, and -0.5 cm gives -283 twips, or
    // -14.15. A negative first-line indent hangs to the left of the paragraph.
    EXPECT_DOUBLE_EQ(e.editor()->textCursor().blockFormat().leftMargin(), 28.35);
    EXPECT_DOUBLE_EQ(e.editor()->textCursor().blockFormat().textIndent(), -14.15);
    // Read again, the same stops and indents.
    RichEdit back;
    // RTF stores these measures as whole twips, so values already rounded to them come back
    // without drift.
    back.load(e.rtf());
    EXPECT_EQ(described(*back.editor()->document()), described(*e.editor()->document()));
}

}  // namespace
