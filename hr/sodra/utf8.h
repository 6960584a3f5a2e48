// Text values of the e-form files: every text an e-form writer puts into an
// FFData document (names, codes, addresses, signatories, group names, the
// login) passes through UTF8, which writes it in capitals, with the XML
// special characters escaped and every letter as UTF-8.
#pragma once

#include <QByteArray>
#include <QString>

namespace hr::sodra {

// The longest value an e-form line may carry.
constexpr int kMaxValueBytes = 255;

// UTF8: the value in capitals (by the case pairs of the Windows-1257 code
// page: a letter whose capital the code page lacks, such as ß or µ, stays as
// it is), without its trailing blanks; with 0 < length < its length, only
// its first `length` characters.  Space, underscore and the control
// characters (a value never spans lines) are written as a space;
// " & ' < > as their entities; „ as "&#8222;" and “ as "&#8221;" (the right
// double quotation mark, as the authority's program expects); every other
// character as its UTF-8 bytes.  A character the code page lacks is taken
// as '?', as the stored texts would hold it.  The result holds whole
// characters only, at most maxBytes bytes: a character or an entity that
// would pass the limit is left out with all that follows.
QByteArray UTF8(const QString& value, int length = 0, int maxBytes = kMaxValueBytes);

// The longest start of an encoded value that holds at most maxBytes bytes
// and ends on a whole character: never inside a UTF-8 sequence or an
// entity.
QByteArray cutWhole(const QByteArray& encoded, int maxBytes);

}  // namespace hr::sodra
