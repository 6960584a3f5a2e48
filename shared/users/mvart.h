// The users entry MVART, the users list MVART_T and the user form MVART_F1,
// and the rule-set list TAISRINK_T with its form TAISRINK_F.
#pragma once

#include "storage/context.h"

#include <functional>

class QWidget;

namespace usr {

// The steps of the users entry; empty ones are the program's windows (tests
// put their own in).
struct MvartSteps {
    std::function<int(st::Context&)> login;        // LICENZ3: 1 completed (MEM.userId set)
    std::function<int(st::Context&)> ownPassword;  // LICENZ4: 1 changed
    std::function<void(st::Context&)> list;        // MVART_T
};

// "&Vartotojai": with no users the list opens at once; otherwise the user
// logs in again, and the user just identified gets the list when he is an
// administrator, else the change of his own password.  The login values and
// the shared users buffer are as they were when it ends (after a password
// change too: the password itself is never kept in them).
void MVART(st::Context& ctx, QWidget* parent = nullptr, MvartSteps steps = {});

// "Vartotojų sąrašas"; response 1 when closed.
int MVART_T(st::Context& ctx, QWidget* parent = nullptr);

// The user form on the shared VTEK buffer (request 1, 2 or 3).
void MVART_F1(st::Context& ctx, QWidget* parent = nullptr);

// "Taisyklių rinkiniai (filialai)": request 4 chooses (the chosen row in
// the context's TAISRINK buffer, response 1).
int TAISRINK_T(st::Context& ctx, QWidget* parent = nullptr);
// The rule-set form is not provided: warning 6, response 2.
void TAISRINK_F(st::Context& ctx);

}  // namespace usr
