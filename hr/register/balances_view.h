// The computed vacation balances on the card's tab "Atost. likučiai": per
// position the days accruing to the working year's end ("Iki darbų
// pradžios:"), the seniority days ("Už stažą:") and the total ("Iš viso:").
// The card calls computeAll() when an existing card opens and compute(n)
// when the balance or the balance date of position n is accepted.
#pragma once

#include "hr/register/balances.h"

#include <QWidget>

#include <array>

class QLabel;

namespace hr::reg {

class BalancesView : public QWidget {
    Q_OBJECT
public:
    BalancesView(st::Context& ctx, QWidget* parent = nullptr);
    // Position n (1-4) from the record as the card holds it.
    void compute(const db::ZM01D_Rec& r, int position);
    void computeAll(const db::ZM01D_Rec& r);
    // The three values of a position as shown (blank when zero).
    QString accruedText(int position) const;
    QString seniorityText(int position) const;
    QString totalText(int position) const;
    // "Datą įvesti būtina, kai įvestas likutis": a balance date left empty
    // while the position has a balance; false when the message was shown
    // (the card then selects the date again and computes nothing).
    static bool dateNeeded(const db::ZM01D_Rec& r, int position);

private:
    st::Context& ctx_;
    std::array<std::array<QLabel*, 3>, 4> labels_{};
};

}  // namespace hr::reg
