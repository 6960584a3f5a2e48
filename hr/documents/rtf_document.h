// The RTF of the template editor: a document read into a QTextDocument and
// written out of one, for what the editor's toolbar makes: paragraphs with
// their alignment, indents, tab stops and bullets or numbering, and runs of
// text with their font, size, weight, slant, underline, colour and
// background.  What the editor cannot carry (tables, pictures, fields,
// styles and the like) is named by the reading, so that such a document is
// shown and never rewritten.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextFormat>

class QTextDocument;

namespace hr::docs {

// The RTF character set of a run's font (\fcharset), kept in its character
// format; the code page of its letters' single-byte escapes follows it.
constexpr int kCharsetProperty = QTextFormat::UserProperty + 1;
constexpr int kBalticCharset = 186;
// The font of text that names none, and its size in points.
inline const QString& defaultFontFamily() {
    static const QString f = QStringLiteral("Times New Roman");
    return f;
}
constexpr int kDefaultPointSize = 12;

// Groups open inside one another that a document may hold: a deeper one is
// refused, not read.
constexpr int kMaxRtfDepth = 256;
// The size of a document that is read and filled: one larger is refused,
// since reading or filling it takes some forty times its size.
constexpr int kMaxRtfMegabytes = 32;

struct RtfReading {
    // What the document holds that the editor cannot carry, in the user's
    // words; empty when the editor carries all of it.
    QStringList notCarried;
    // Why the document is not read at all (it shows as empty), in the
    // user's words; empty when it is read.
    QString refused;
    bool carried() const { return notCarried.isEmpty() && refused.isEmpty(); }
};

// The RTF document `rtf` shown in `doc` (emptied first).  What the editor
// shows nothing of but keeps as it is (the style sheet, the document's
// information, the page set-up and the other settings ahead of the text)
// goes with the document and is written back by writeRtf.  No bytes at
// all are an empty document; more than kMaxRtfMegabytes are refused.
RtfReading readRtf(const QByteArray& rtf, QTextDocument* doc);
// The paper documents are written for, as RTF's page size words: the one
// "Spausdintuvo nuostatos" chose, else A4; so that the word processor lays
// out, shows and converts a document on the paper it is printed on.
QString paperWords();
// The RTF document `rtf` with paperWords() in its set-up when it names no
// paper of its own; as it is when it does.
QByteArray withPaper(const QByteArray& rtf);

// The document as RTF, on its own paper or else paperWords(): 7-bit text, every letter outside ASCII as \uN with
// its byte in the font's code page (\'xx) as the fallback, "{" and "}"
// escaped, so the fill's markers "{name}" and "[name]" stand in the source
// as the user wrote them.
QByteArray writeRtf(const QTextDocument& doc);

}  // namespace hr::docs
