// The windows of employment contracts and HR orders.  Each runs on the
// caller's context with its request; the employee is the card in that
// context's ZM01D buffer, the contract the ZMSUT buffer, the order PASKYR.
#pragma once

#include "storage/context.h"

class QWidget;

namespace contracts {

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

}  // namespace contracts
