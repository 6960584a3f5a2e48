// Lithuanian first names and surnames in the cases documents need: the
// capitals tidied, then the ending of each word replaced by the rules of
// its case and the employee's sex.  Suffix rules, not a dictionary: a word
// whose ending no rule knows is left as it is.
#pragma once

#include <QString>

namespace hr::docs {

// The cases of ZMLINKS; any other number leaves the words as tidied.
enum NameCase : int { kAccusative = 0, kGenitive = 1, kDative = 2 };

// A first name or surname (one word, or two parts separated by blanks or
// hyphens) in case `nameCase` for sex `sex` ("V" a man, compared exactly;
// anything else a woman).  Tidying turns the text to lower case with
// capitals only on its first letter and on the first letter after the
// first run of separators.  With `tip` 1 the tidied text is the result;
// otherwise the first word and the rest after the separators (declined as
// one word, so only its last ending changes) are declined and joined again
// by the last separator of the run (a run of blanks leaves one).  Trailing
// blanks are dropped and nothing is cut.
QString ZMLINKS(const QString& text, int nameCase, const QString& sex, int tip = 0);

}  // namespace hr::docs
