// The contract types of ZMS:SUT_TIPAS, once for every window that names
// them: the entry of the form from 1 July 2017 (all nineteen, in its list
// order), the entry of the older form (0 to 8), the short names of the
// contract picker and the card's list, and the character a type writes into
// the employee card.
#pragma once

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace hr::contracts {

// The first day of the contract form of 2017: 1 July 2017.
constexpr int32_t kForm2017 = 79078;
// A contract whose start of work is set and earlier than 1 July 2017 is of
// the older form; any other (a new one, a blank start) of the 2017 form.
inline bool olderForm(int32_t startOfWork) { return startOfWork != 0 && startOfWork < kForm2017; }

struct ContractType {
    int value;
    const char* form2017;   // the entry of the 2017 form's list
    const char* shortName;  // the name in the contract picker and the older form
};

// The nineteen types in the 2017 form's list order.
const std::vector<ContractType>& contractTypes();

// The items of the 2017 form's list (text, value) and of the older form's
// (0 to 8; a stored 2017 type is shown by its 2017 name so that it stays
// unless another is chosen).
std::vector<std::pair<QString, int>> form2017Items();
std::vector<std::pair<QString, int>> olderFormItems(int stored);

// The character a type writes into position 27 of ZM0:PAP4: "A" to "I"
// for 10 to 18, otherwise the first character of its decimal text.
QChar cardCharacter(int type);
// The position of ZM0:PAP4 holding it.
constexpr int kCardCharacterPosition = 27;

// The name the contract picker shows: the short name of 0 to 8, the 2017
// name of 9 to 18, blank for any other value.
QString pickerName(int type);

// The card list's name of a type, at most 13 characters.
QString cardListName(int type);

// The 2017 form's name of a type 9 to 18 without its code in brackets
// ("Pameistrystės darbo sutartis"); blank for any other value.
QString form2017Name(int type);
// The types that have no end: 0 and the indefinite 2017 types 10, 14, 16, 18.
bool indefinite(int type);
// The name the fixed-term register prints: 1 to 8 by the older form's names,
// the fixed-term 2017 types by their 2017 names; blank for the others.
QString fixedTermName(int type);

}  // namespace hr::contracts
