// The window "Atostogų įsakymų tikrinimas" (ATA52_R6): the two checks of the
// vacation records, each replacing the list with what it finds; nothing is
// changed.  The checks are the core's (order_check.h).
#include "dialogs/messages.h"
#include "forms/form_core.h"
#include "hr/vacations/order_check.h"
#include "hr/vacations/order_windows.h"
#include "ui/warnings.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hr::vac {

namespace {

// Both buttons go through run() and differ just in the check function they pass, so a further
// check needs a function of the same signature and a button. The window deletes itself when closed
// and shares ownership of the context, which therefore lives at least as long as the window does.
class CheckWindow : public QWidget {
public:
    CheckWindow(std::shared_ptr<st::Context> ctx, QWidget* parent) : QWidget(parent), ctx_(std::move(ctx)) {
        setObjectName(QStringLiteral("ATA52_R6"));
        setWindowTitle(QStringLiteral("Atostogų įsakymų tikrinimas"));
        setAttribute(Qt::WA_DeleteOnClose);
        auto* top = new QVBoxLayout(this);
        top->addWidget(new QLabel(QStringLiteral("Programa patikrins visus atostogų įsakymus,"), this));
        top->addWidget(
            new QLabel(QStringLiteral("ar jie yra įvesti teisingai. Ar pradžios data yra mažesnė nei pabaigos."), this));
        auto* check = new QPushButton(QStringLiteral("Tikrinti"), this);
        check->setObjectName(QStringLiteral("check"));
        top->addWidget(check, 0, Qt::AlignLeft);
        heading_ = new QLabel(this);
        heading_->setObjectName(QStringLiteral("heading"));
        top->addWidget(heading_);
        list_ = new QTableWidget(0, 4, this);
        list_->setObjectName(QStringLiteral("errors"));
        list_->setHorizontalHeaderLabels({QStringLiteral("Tab. Nr."), QStringLiteral("Vardas, pavardė"),
                                          QStringLiteral("Įsak. data"), QStringLiteral("Įsak Nr.")});
        list_->verticalHeader()->hide();
        list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list_->setSelectionBehavior(QAbstractItemView::SelectRows);
        list_->setColumnWidth(0, 70);
        list_->setColumnWidth(1, 260);
        list_->setColumnWidth(2, 95);
        list_->setColumnWidth(3, 95);
        list_->setMinimumSize(540, 260);
        top->addWidget(list_, 1);
        auto* second = new QPushButton(QStringLiteral("Tikrinti II"), this);
        second->setObjectName(QStringLiteral("check2"));
        second->setToolTip(
            QStringLiteral("Surandami darbuotojai, buvo nėštumo ir gimdymo\n arba vaiko priežiūros atostogose ir yra "
                           "nurodytas\nkitos kalendorinių dienų skaičius atostogoms."));
        auto* close = new QPushButton(QStringLiteral("&Uždaryti"), this);
        close->setObjectName(QStringLiteral("close"));
        close->setDefault(true);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(second);
        buttons->addStretch();
        buttons->addWidget(close);
        top->addLayout(buttons);
        // Before the first check the heading has its plain form; the words about an incomplete
        // list appear only after a check that could not read everything.
        showHeading(true);
        connect(check, &QPushButton::clicked, this, [this] { run(checkOrderDates); });
        connect(second, &QPushButton::clicked, this, [this] { run(checkEntitlementDays); });
        connect(close, &QPushButton::clicked, this, &QWidget::close);
    }

private:
    void showHeading(bool complete) {
        heading_->setText(complete ? QStringLiteral("Klaidos pas darbuotojus")
                                   : QStringLiteral("Klaidos pas darbuotojus (sąrašas nepilnas: ne viskas perskaityta)"));
    }
    // Runs one check and shows its result. The rows are shown whether or not the check got to its
    // end, and the warning about a broken-off reading comes last, over a list and a heading that
    // are already up to date.
    void run(CheckResult (*check)(st::Context&)) {
        // The two LANGAS_P calls, with 1 before and 0 after, enclose the check. A return placed
        // between them would skip the second.
        dlg::LANGAS_P(1, 0);
        const CheckResult r = check(*ctx_);
        dlg::LANGAS_P(0);
        // The row count is fitted to the new result first: after a list of five, a result of two
        // drops the last three rows, and an empty result leaves none. The cells of the rows that
        // stay are replaced below.
        list_->setRowCount(int(r.rows.size()));
        for (int i = 0; i < int(r.rows.size()); ++i) {
            const CheckRow& row = r.rows[size_t(i)];
            // The texts stand in the order of the column headings, because the index of the array
            // is also the column number. An employee number of 0 gives a blank cell instead of
            // "0".
            const QString cells[] = {row.tn ? QString::number(row.tn) : QString(), row.name,
                                     fm::dateText(row.date, QStringLiteral("@d10.b")), row.number};
            for (int c = 0; c < 4; ++c) {
                auto* item = new QTableWidgetItem(cells[c]);
                if (c == 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (c == 2) item->setTextAlignment(Qt::AlignCenter);
                // The table takes ownership of the item and deletes the one that was in the cell
                // before, so repeated checks do not pile up items.
                list_->setItem(i, c, item);
            }
        }
        showHeading(r.complete);
        if (!r.complete) {
            // What was read is shown, and said not to be all.
            ctx_->error() = r.error;
            ui::STANDARDWARNING(*ctx_, 35, r.table);
            ctx_->error().clear();
        }
        list_->setFocus();
    }

    // Shared, because the window outlives the call that made it and the checks use the context at
    // each click.
    std::shared_ptr<st::Context> ctx_;
    QLabel* heading_ = nullptr;
    QTableWidget* list_ = nullptr;
};

}  // namespace

// The window is returned without being shown, so that is left to the caller. It deletes itself on
// closing, and a pointer kept beyond that would dangle.
QWidget* ATA52_R6(std::shared_ptr<st::Context> ctx, QWidget* parent) { return new CheckWindow(std::move(ctx), parent); }

}  // namespace hr::vac
