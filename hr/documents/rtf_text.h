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

// What one escape inside RTF source stands for.  `at` points at the "\"
// of "\'xx" or of "\uN"; `fallbacks` is the \uc count in force.  For a
// Unicode escape the fallback that follows it (that many characters, each a
// plain character or a hexadecimal escape) is read with it.  Returns the
// length read, 0 when `at` holds neither escape; the letters go to `out`.
qsizetype readEscape(QStringView src, qsizetype at, int fallbacks, QString* out);
// The same, the letter into `letter`.
qsizetype readEscape(QStringView src, qsizetype at, int fallbacks, QChar* letter);

}  // namespace hr::docs
