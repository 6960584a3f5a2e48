// The windows of employment contracts and HR orders.  Each runs on the
// caller's context with its request; the employee is the card in that
// context's ZM01D buffer, the contract the ZMSUT buffer, the order PASKYR.
#pragma once

#include "storage/context.h"

class QWidget;

namespace hr::contracts {

// The entry of the card's contract list: rights, the form by the start of
// work, the card kept in step afterwards.
void SUT_F_S(st::Context& ctx, QWidget* parent = nullptr);
// The contract forms from 1 July 2017 and before it.
void SUT_F2(st::Context& ctx, QWidget* parent = nullptr);
void SUT_F(st::Context& ctx, QWidget* parent = nullptr);

// The standard clause texts of one kind: the list (request 4 picks; the
// chosen row is then in the VI_ISIP buffer) and the form of one text.
int VI_ISIP_T(st::Context& ctx, int kind, QWidget* parent = nullptr);
void VI_ISIP_F(st::Context& ctx, int kind, QWidget* parent = nullptr);
// The list's caption of a kind.
QString clauseCaption(int kind);

}  // namespace hr::contracts

namespace hr::contracts {
// The entry of the card's order list: rights, then the order bracket.
void PASK_F_S(st::Context& ctx, QWidget* parent = nullptr);
// The order bracket: the blank and the points around the order form, the
// card kept in step afterwards.
void PASK_TF(st::Context& ctx, QWidget* parent = nullptr);
// The order form (the points list below it) and the form of one point.
void PASKYR_F(st::Context& ctx, QWidget* parent = nullptr);
void PAKEIT_F(st::Context& ctx, QWidget* parent = nullptr);
// The contract picker of one employee: on response 1 the chosen contract
// is in the ZMSUT buffer.
int SUTARTYS(st::Context& ctx, int tn, QWidget* parent = nullptr);
}  // namespace hr::contracts
