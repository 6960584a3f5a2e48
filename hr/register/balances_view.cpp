/*
 * Shows the computed balances of the card's positions as a row of group boxes with read-only
 * labels. The constructor builds the labels and compute() fills one position's from LIK_PERSK();
 * the text getters read the labels back, so they give what was last computed, not the record's
 * present state. dateNeeded() is separate and static: it tests the record alone and needs no view.
 */
#include "hr/register/balances_view.h"

#include "dialogs/messages.h"
#include "report/picture.h"
#include "ui/warnings.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace hr::reg {

namespace {
QString shown(const st::Decimal& d) { return rpt::format(QStringLiteral("@n-_10.2b"), rpt::Value(d)).trimmed(); }
}  // namespace

BalancesView::BalancesView(st::Context& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    auto* row = new QHBoxLayout(this);
    for (int n = 0; n < 4; ++n) {
        auto* g = new QGroupBox(QStringLiteral(" %1 etatas").arg(n + 1), this);
        auto* f = new QFormLayout(g);
        const char* names[] = {"IKI_PRAD", "STAZ", "VISO"};
        const char* texts[] = {"Iki darbų pradžios:", "Už stažą:", "Iš viso:"};
        for (int k = 0; k < 3; ++k) {
            auto* l = new QLabel(g);
            // Positions count from 1 in the object names and from 0 in labels_: n = 0, k = 1 is
            // STAZ1, held in labels_[0][1].
            l->setObjectName(QString::fromLatin1(names[k]) + QString::number(n + 1));
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            f->addRow(QString::fromUtf8(texts[k]), l);
            labels_[size_t(n)][size_t(k)] = l;
        }
        row->addWidget(g);
    }
}

void BalancesView::compute(const db::ZM01D_Rec& r, int n) {
    // A number outside 1-4 would index past labels_, so it is ignored here; the text getters below
    // make no such test and need a valid position.
    if (n < 1 || n > 4) return;
    const Balance b = LIK_PERSK(ctx_, r, n, dlg::companyOption(ctx_, 91) == QLatin1Char('1'));
    // An error left by the lookups of the computation is dropped, so later code does not take it
    // for its own.
    ctx_.error().clear();
    auto& l = labels_[size_t(n - 1)];
    l[0]->setText(shown(b.accrued));
    l[1]->setText(shown(b.seniority));
    l[2]->setText(shown(b.total));
}

void BalancesView::computeAll(const db::ZM01D_Rec& r) {
    for (int n = 1; n <= 4; ++n) compute(r, n);
}

QString BalancesView::accruedText(int n) const { return labels_[size_t(n - 1)][0]->text(); }
QString BalancesView::seniorityText(int n) const { return labels_[size_t(n - 1)][1]->text(); }
QString BalancesView::totalText(int n) const { return labels_[size_t(n - 1)][2]->text(); }

bool BalancesView::dateNeeded(const db::ZM01D_Rec& r, int n) {
    st::Decimal balance;
    int32_t date = 0;
    switch (n) {
        case 2:
            balance = r.PRAT_LIK2.value();
            date = r.PRAT_DAT2;
            break;
        case 3:
            balance = r.PRAT_LIK3.value();
            date = r.PRAT_DAT3;
            break;
        case 4:
            balance = r.PRAT_LIK4.value();
            date = r.PRAT_DAT4;
            break;
        default:
            balance = r.PRAT_LIK.value();
            date = r.PRAT_DATA;
            break;
    }
    // Only a nonzero balance, negative ones included, needs a date; a date without a balance is
    // accepted.
    if (balance.isZero() || date != 0) return true;
    ui::MessageRequest m;
    m.caption = QStringLiteral("Klaida");
    m.text = QStringLiteral("Datą įvesti būtina, kai įvestas likutis");
    ui::messageSeam().ask(m);
    return false;
}

}  // namespace hr::reg
