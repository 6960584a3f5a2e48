// Text written into and read out of RTF source: values go in as RTF text
// (every letter outside ASCII as a Unicode escape, the characters RTF
// reserves escaped), and the escapes a word processor writes inside a marker
// come back out as letters.
#pragma once

#include <QString>
#include <QStringView>

namespace hr::docs {

// Plain text as RTF: each character outside ASCII as "\u" with its UTF-16
// code (negative above 32767, as RTF counts) followed by `fallbacks`
// question marks, the readers' stand-in for a letter they cannot show; "\",
// "{" and "}" escaped; a tab as \tab, a line break as \line and a paragraph
// separator (U+2029) as \par.  Nothing is cut and every other character,
// the underscore and the blank included, stays as it is.
QString rtfEscaped(QStringView text, int fallbacks = 1);

// The escaping of values: the text without its trailing blanks, as RTF
// text with one fallback per escape (the count a new document declares).
QString UTF_SEK(const QString& text);

// The letter of a hexadecimal escape \'xx: its byte read as Windows-1257,
// whatever the case of the digits.
QChar letterOf1257(uint8_t byte);

// The letter of a byte in the code page of an RTF font's character set
// (\fcharset: 186 Baltic, 238 Central European, 204 Cyrillic, 161 Greek,
// 162 Turkish, anything else Western), and the byte of a letter in it (-1
// when the code page lacks the letter).
int codePageOfCharset(int charset);
QChar letterOfCodePage(int codePage, uint8_t byte);
int byteOfCodePage(int codePage, QChar letter);

// One control word of RTF source: the letters after "\", the number that
// follows them and the blank that ends it, which belongs to the word.
struct ControlWord {
    qsizetype end = 0;  // past the word, its number and its delimiting blank
    QStringView word;
    int number = 0;
    bool hasNumber = false;
    bool spaced = false;  // ended by a blank
};
// The control word whose "\" is at `at` (a letter follows it).
ControlWord controlWordAt(QStringView s, qsizetype at);
// Whether a control word starts at `at`: "\" and a letter.
bool startsControlWord(QStringView s, qsizetype at);
// "\u" followed by a number: an escape, not a control word to keep.
bool startsUnicodeEscape(QStringView s, qsizetype at);
// Whether the character at `at` is escaped: an odd run of "\" before it.
bool isEscaped(QStringView s, qsizetype at);

// What one escape inside RTF source stands for.  `at` points at the "\"
// of "\'xx" or of "\uN"; `fallbacks` is the \uc count in force.  For a
// Unicode escape the fallback that follows it (that many characters, each a
// plain character or a hexadecimal escape) is read with it.  Returns the
// length read, 0 when `at` holds neither escape; the letters go to `out`.
qsizetype readEscape(QStringView src, qsizetype at, int fallbacks, QString* out);
// The same, the letter into `letter`.
qsizetype readEscape(QStringView src, qsizetype at, int fallbacks, QChar* letter);

}  // namespace hr::docs
