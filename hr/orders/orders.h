// What the HR order printouts share: the window "Papildoma informacija" in
// which the user types the free text of an order and confirms the head who
// signs it.  The texts are one set for the program (MEM.TDI, MEM.DIR_PAR,
// MEM.DIR_PAV), kept until the program ends.
#pragma once

#include "storage/context.h"
#include "tables/suite.h"

class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
namespace fm {
class FormWindow;
}

#include <QString>

namespace hr {

// The order texts every order printout shares, and what the dismissal
// orders' windows ask besides.
struct OrderTextState {
    QString TDI;               // 400: the free text added to an order
    QString DIR_PAR, DIR_PAV;  // 35 each: the head who signs it
    st::Decimal ATOST_D;       // the unused vacation months of a dismissal (2 places)
};
OrderTextState& orderTexts();

// The order texts' rows of an order's window (its parameter rows): the free
// text as the program holds it, the head's position and name from the
// company record in the window's buffer (each opening starts from the
// record's head).
class OrderTextFields {
public:
    OrderTextFields(fm::FormWindow& w, QFormLayout* rows, const db::ZIM14_Rec& company);
    // What was typed, into the program's order texts (the record unchanged).
    void keep();

private:
    QPlainTextEdit* text_;
    QLineEdit *position_, *head_;
};

// IVE2_EIL_F: fills the head's position and name from the company record,
// shows them with the free text (which it leaves as the caller set it) and
// keeps what was typed however the window closes; the company record is
// not changed.  Always leaves the response "cancelled": a printout goes on
// whichever way the window closed.
void IVE2_EIL_F(st::Context& ctx, QWidget* parent = nullptr);

// KOMANDIR_R_F: the same window ("Papildoma informacija") of the group
// orders' printouts (trips, qualification upgrades), with the check box
// "Vienas "susipažinau" apačioje", cleared at every opening.  True when it
// was ticked: one "Susipažinau:" under the signature instead of one under
// each line; the print that opened the window takes the answer.
bool KOMANDIR_R_F(st::Context& ctx, QWidget* parent = nullptr);

}  // namespace hr
