// The fuel cards a form picks from, without the window: the material cards
// of one fuel kind of every materially responsible employee of list 1,
// their balances, the pick list's orders and fragment, and the one text in
// which the pick list answers its callers.
#pragma once

#include "storage/context.h"
#include "storage/values.h"

#include <QString>

#include <vector>

namespace fleet {

// The kind codes of the fuel cards: 0 liquid fuel, any other value gas.
inline QString fuelKindCode(int kind) { return kind == 0 ? QStringLiteral("KURAS_S") : QStringLiteral("KURAS_D"); }

struct FuelCard {
    QString name;          // MKO:PAV
    int32_t number = 0;    // MKO:NN
    QString account;       // MKO:SSAD
    int16_t employee = 0;  // MKO:MA, a code of list 1
    QString employeeName;  // its name in list 1
    st::Decimal quantity;  // MKO:LK - MKO:ISRK, 3 places
    st::Decimal value;     // MKO:LS - MKO:ISRS, 2 places
};

// The cards whose kind code is the kind's in any letter case, of the
// employees of list 1 only, in name order.  List 1 and the cards are each
// read in one walk.
std::vector<FuelCard> fuelCards(st::Context& ctx, int kind);

enum class CardOrder {
    Name,      // card name, employee's name, number, account
    Employee,  // employee's name, card name, number, account
    Balance,   // balance quantity, card name
};
void sortCards(std::vector<FuelCard>& cards, CardOrder order);
// The cards that hold the fragment (trailing blanks cut, letter case
// ignored): in the card name for the name order, in the employee's name for
// the employee order; the balance order and a blank fragment keep every
// card.
std::vector<FuelCard> narrowCards(const std::vector<FuelCard>& all, CardOrder order, const QString& fragment);

// The pick list's answer: the card number in characters 1-10, the account
// in 11-20 and the employee's code in 21-30, each left-aligned, the rest of
// the 40 blank.
QString fuelCardAnswer(const FuelCard& c);
// What a caller reads of the answer; a blank answer chose nothing.
struct FuelCardChoice {
    bool chosen = false;
    int32_t number = 0;
    QString account;
    int16_t employee = 0;
};
FuelCardChoice readFuelCardAnswer(const QString& answer);

// A form's fuel-card text: the card's name and its second half, or
// "*** Nepasirinkta ***" when no card of that key is there (MEDKOR read
// through the context's buffer when open).
QString fuelCardText(st::Context& ctx, const QString& account, int32_t number, int16_t employee);

}  // namespace fleet
