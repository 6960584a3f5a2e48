// Carrying one posted amount into the euro balances of an account of the
// chart of accounts and of every account above it, so that the parent
// accounts always hold the totals of their sub-accounts.
#pragma once

#include "storage/context.h"
#include "storage/values.h"

#include <QString>

namespace fleet {

// One settlement's amounts, named so that no caller swaps them.
struct Posting {
    QString account;     // SP:SSAD
    st::Decimal credit;  // into the credit side
    st::Decimal debit;   // into the debit side
};

struct BalanceWalk {
    enum class End : uint8_t {
        Top,        // the top-level account was reached
        Missing,    // an account on the path is not in the chart
        Cycle,      // an account was met a second time
        LevelZero,  // an account of level 0 ends the path
        Failed,     // a lock or a write failed: nothing of the walk is kept
    };
    End end = End::Top;
    int updated = 0;  // accounts changed (kept unless the walk failed)
    QString account;  // where the walk ended
};

// The balance of each account on the path changes by its balance type
// SP:SASK_TIP (1 debit side, 2 credit side, 3 both then netted, 4 both;
// another type: 4 for a detailed account, else by its class SP:GRUPE),
// each result to the cent.  The walk is one transaction (the caller's when
// one is open); an end other than Top is reported to the user, and a failed
// walk is rolled back.
BalanceWalk SP_LIKUCIAI(st::Context& ctx, const Posting& p);

// The balance type an account is carried by (1 to 4).
int balanceType(int saskTip, const QString& stip, int grupe);

}  // namespace fleet
