// Text values of the e-form files: every text an e-form writer puts into an
// FFData document (names, codes, addresses, signatories, group names, the
// login) passes through one encoder, which writes only characters XML
// allows: UTF8 writes it in capitals, ffPlain (ffdata.h) a code or series as
// it stands; both with the XML special characters escaped and every letter
// as UTF-8.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace hr::sodra {

// The longest value an e-form line may carry.
constexpr int kMaxValueBytes = 255;

// How the encoder writes letters: in capitals, with an underscore as a
// space, as every text of a file is written; or as the value has them, for
// the codes and series written as they stand.
enum class Letters { Capitals, AsTheyStand };

// The one encoder of every value of a file, which writes only characters
// XML allows: the value without its trailing blanks, with 0 < length < its
// length only its first `length` characters.  A control character (a line
// break, a tab, NUL, ...) is written as a space, for a value never spans
// lines; " & ' < > as their entities; „ as "&#8222;" and “ as "&#8221;" (the
// right double quotation mark, as the authority's program expects); every
// other character as its UTF-8 bytes.  A character the Windows-1257 code
// page lacks (U+FFFE, an emoji, ...) is one '?', as the stored texts would
// hold it.  The result holds whole characters only, at most maxBytes bytes:
// a character or an entity that would pass the limit is left out with all
// that follows.
QByteArray xmlValue(QStringView value, Letters letters, int length = 0, int maxBytes = kMaxValueBytes);

// UTF8: the value as the encoder writes it in capitals (by the case pairs
// of the Windows-1257 code page: a letter whose capital the code page
// lacks, such as ß or µ, stays as it is), an underscore as a space.
QByteArray UTF8(const QString& value, int length = 0, int maxBytes = kMaxValueBytes);

// The longest start of an encoded value that holds at most maxBytes bytes
// and ends on a whole character: never inside a UTF-8 sequence or an
// entity.
QByteArray cutWhole(const QByteArray& encoded, int maxBytes);

}  // namespace hr::sodra
