/*
 * Turns the stored number of a contract type into the names and the one-character code that the
 * forms, lists and registers show. The stored number ties everything together: one table holds the
 * names of types 0 to 18, and the functions look it up by that number or use short lists of their
 * own where an older wording is needed. The texts are UTF-8 literals converted at each use. A new
 * type has to be considered in the table, in the range checks and in indefinite().
 */
#include "hr/contracts/contract_types.h"

namespace hr::contracts {

// The rows stand in the order form2017Items offers them, not by number: 9 to 18 come between 1 and
// 2. An entry must therefore be found by its value, never by its index. A null shortName makes
// pickerName fall back to the full form name.
const std::vector<ContractType>& contractTypes() {
    static const std::vector<ContractType> t = {
        {0, "Neterminuota darbo sutartis (kodas - 01)", "Neterminuota"},
        {1, "Terminuota darbo sutartis (kodas - 02)", "Terminuota"},
        {9, "Terminuota laikinojo darbo sutartis (kodas - 031)", nullptr},
        {10, "Neterminuota laikinojo darbo sutartis (kodas - 032)", nullptr},
        {11, "Pameistrystės darbo sutartis (kodas - 04)", nullptr},
        {12, "Projektinio darbo sutartis (kodas - 05)", nullptr},
        {13, "Terminuota darbo vietos dalijimosi darbo sutartis (kodas - 061)", nullptr},
        {14, "Neterminuota darbo vietos dalijimosi darbo sutartis (kodas - 062)", nullptr},
        {15, "Terminuota darbo keliems darbdaviams sutartis (kodas - 071)", nullptr},
        {16, "Neterminuota darbo keliems darbdaviams sutartis (kodas - 072)", nullptr},
        {17, "Terminuota sezoninio darbo sutartis (kodas - 081)", nullptr},
        {18, "Neterminuota sezoninio darbo sutartis (kodas - 082)", nullptr},
        {2, "Laikinojo darbo", "Laikino darbo"},
        {3, "Sezoninė", "Sezoninė"},
        {4, "Dėl papildomo darbo", "Dėl papildomo darbo"},
        {5, "Dėl antraeilių pareigų", "Dėl antraeilių pareigų"},
        {6, "Trumpalaikė", "Trumpalaikė"},
        {7, "Nuotolinio darbo", "Nuotolinio darbo"},
        {8, "Patarnavimo darbams", "Patarnavimo darbams"},
    };
    return t;
}

namespace {
// Null for a number outside the table. pickerName tests for it; the other callers check the range
// 9 to 18 first, where every number has an entry. The pointer stays valid because the table is
// static.
const ContractType* find(int type) {
    for (const ContractType& c : contractTypes())
        if (c.value == type) return &c;
    return nullptr;
}
}  // namespace

std::vector<std::pair<QString, int>> form2017Items() {
    std::vector<std::pair<QString, int>> out;
    for (const ContractType& c : contractTypes()) out.emplace_back(QString::fromUtf8(c.form2017), c.value);
    return out;
}

std::vector<std::pair<QString, int>> olderFormItems(int stored) {
    static const char* const older[] = {"Neterminuota", "Terminuota",          "Laikinojo darbo",
                                        "Sezoninė",     "Dėl papildomo darbo", "Dėl antraeilių pareigų",
                                        "Trumpalaikė",  "Nuotolinio darbo",    "Patarnavimo darbams"};
    std::vector<std::pair<QString, int>> out;
    for (int i = 0; i < 9; ++i) out.emplace_back(QString::fromUtf8(older[i]), i);
    // The older form has no item for these types, so a contract already stored with one gets its
    // own added at the end: 12 adds "Projektinio darbo sutartis (kodas - 05)". Without it the list
    // would have no entry for the contract's type.
    if (stored >= 9 && stored <= 18) out.emplace_back(QString::fromUtf8(find(stored)->form2017), stored);
    return out;
}

QChar cardCharacter(int type) {
    // One character has to hold two-digit types, so letters follow the digits: 9 stays "9", 10 is
    // "A", 18 is "I". Outside 0 to 18 only the first character of the number comes back.
    if (type >= 10 && type <= 18) return QLatin1Char(char('A' + type - 10));
    return QString::number(type).at(0);
}

QString pickerName(int type) {
    const ContractType* c = find(type);
    if (!c) return QString();
    return QString::fromUtf8(c->shortName ? c->shortName : c->form2017);
}

QString cardListName(int type) {
    static const char* const texts[] = {"Neterminuota", "Terminuota",          "Laikina",
                                        "Sezoninė",     "Dėl papildomo darbo", "Antraeilių pareigų"};
    // The cut at 13 characters shortens "Dėl papildomo darbo" to "Dėl papildomo". Types from 6 up
    // have no name here and give an empty text.
    if (type >= 0 && type <= 5) return QString::fromUtf8(texts[type]).left(13);
    return QString();
}

QString form2017Name(int type) {
    // This range check also keeps find from returning null below.
    if (type < 9 || type > 18) return QString();
    QString n = QString::fromUtf8(find(type)->form2017);
    // The code in brackets is dropped: 11 gives "Pameistrystės darbo sutartis".
    const qsizetype bracket = n.indexOf(QStringLiteral(" (kodas"));
    return bracket < 0 ? n : n.left(bracket);
}

// These are the table's entries whose names begin with "Neterminuota"; the list is kept by hand
// and must follow the table.
bool indefinite(int type) { return type == 0 || type == 10 || type == 14 || type == 16 || type == 18; }

QString fixedTermName(int type) {
    // The empty first text keeps each index equal to its type number.
    static const char* const names[] = {"",
                                        "Terminuota",
                                        "Laikinojo darbo",
                                        "Sezoninė",
                                        "Dėl papildomo darbo",
                                        "Dėl antraeilių pareigų",
                                        "Trumpalaikė",
                                        "Nuotolinio darbo",
                                        "Patarnavimo darbams"};
    if (type >= 1 && type <= 8) return QString::fromUtf8(names[type]);
    // What remains is 9, 11, 12, 13, 15 and 17, named as on the 2017 form without the code;
    // indefinite and unknown types give an empty text.
    return indefinite(type) ? QString() : form2017Name(type);
}

}  // namespace hr::contracts
