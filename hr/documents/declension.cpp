#include "hr/documents/declension.h"

namespace hr::docs {

namespace {

struct Ending {
    const char16_t* upper;  // the ending, in capitals
    int drop;               // letters removed
    const char16_t* add;    // what replaces them
};

// The rows of a case, first match wins: the male rows first (used only for
// men), then the rows for everybody.
struct CaseRules {
    std::initializer_list<Ending> male, any;
};

const CaseRules& rulesOf(int nameCase) {
    static const CaseRules accusative{{{u"AS", 2, u"ą"}, {u"US", 2, u"ų"}, {u"IS", 2, u"į"}, {u"YS", 2, u"į"}},
                                      {{u"A", 1, u"ą"}, {u"Ė", 1, u"ę"}}};
    static const CaseRules genitive{
        {{u"AS", 2, u"o"}, {u"US", 2, u"aus"}, {u"TIS", 3, u"čio"}, {u"TYS", 3, u"čio"}, {u"YS", 2, u"io"}, {u"IS", 2, u"io"}},
        {{u"A", 1, u"os"}, {u"Ė", 1, u"ės"}}};
    static const CaseRules dative{{{u"AS", 2, u"ui"},
                                   {u"US", 2, u"ui"},
                                   {u"TIS", 3, u"čiui"},
                                   {u"TYS", 3, u"čiui"},
                                   {u"DIS", 3, u"džiui"},
                                   {u"DYS", 3, u"džiui"},
                                   {u"YS", 2, u"iui"},
                                   {u"IS", 2, u"iui"}},
                                  {{u"A", 1, u"ai"}, {u"Ė", 1, u"ei"}}};
    return nameCase == kAccusative ? accusative : nameCase == kGenitive ? genitive : dative;
}

QString declineWord(const QString& word, int nameCase, bool male) {
    const QString upper = word.toUpper();
    auto apply = [&](std::initializer_list<Ending> rows, QString* out) {
        for (const Ending& e : rows) {
            if (upper.endsWith(QString::fromUtf16(e.upper))) {
                *out = word.left(word.size() - e.drop) + QString::fromUtf16(e.add);
                return true;
            }
        }
        return false;
    };
    QString out;
    const CaseRules& r = rulesOf(nameCase);
    if (male && apply(r.male, &out)) return out;
    if (apply(r.any, &out)) return out;
    return word;
}

bool isSeparator(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('-'); }

}  // namespace

QString ZMLINKS(const QString& text, int nameCase, const QString& sex, int tip) {
    QString t = text;
    while (!t.isEmpty() && t.back() == QLatin1Char(' ')) t.chop(1);
    if (t.isEmpty()) return t;
    t = t.toLower();
    t[0] = t[0].toUpper();
    // The first word, the separators after it, and the rest.
    qsizetype sepFrom = 1;
    while (sepFrom < t.size() && !isSeparator(t[sepFrom])) ++sepFrom;
    qsizetype restFrom = sepFrom;
    while (restFrom < t.size() && isSeparator(t[restFrom])) ++restFrom;
    if (restFrom < t.size()) t[restFrom] = t[restFrom].toUpper();
    if (tip == 1 || (nameCase != kAccusative && nameCase != kGenitive && nameCase != kDative)) return t;
    const bool male = sex == QLatin1String("V");
    if (restFrom >= t.size()) return declineWord(t.left(sepFrom), nameCase, male) + t.mid(sepFrom);
    // In a run of separators the first word runs up to the run's last one,
    // its trailing blanks dropped, and only that last separator joins it
    // to the rest: "Jonas  Petras" gives "Jono Petro".
    QString first = t.left(restFrom - 1);
    while (first.size() > 1 && first.back() == QLatin1Char(' ')) first.chop(1);
    return declineWord(first, nameCase, male) + t[restFrom - 1] + declineWord(t.mid(restFrom), nameCase, male);
}

}  // namespace hr::docs
