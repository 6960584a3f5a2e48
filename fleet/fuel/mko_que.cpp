// The fuel card choice "Kuro kortelės": the cards of one fuel kind with
// their responsible people and balances, sorted as chosen; the chosen card
// is the answer.
#include "fleet/fuel/mko_que.h"

#include "dialogs/messages.h"
#include "forms/page_table.h"
#include "forms/request.h"
#include "report/picture.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace fleet {

// The cards are read once; sorting and narrowing then work on copies in memory. exec() blocks
// until the window closes, so the handlers may hold this function's locals by reference. The
// outcome leaves twice: as the returned string and as the call's response, completed or cancelled.
QString MKO_QUE(st::Context& ctx, int kind, QWidget* parent, const std::function<void(QDialog&)>& drive) {
    fm::Call call(ctx);
    dlg::LANGAS_P(1, 0);
    const std::vector<FuelCard> all = fuelCards(ctx, kind);
    dlg::LANGAS_P(0);
    if (all.empty()) {
        dlg::KLAIDA_TIMER(ctx, QStringLiteral("Nėra duomenų!"), QStringLiteral("Pasirinktos rūšies kuro kortelių nėra!"),
                          QStringLiteral("Dėmesio"));
        // An empty kind ends for the caller just as a cancelled choice does, before the window is
        // built.
        call.response = fm::RS_CANCELLED;
        return QString();
    }

    QDialog w(parent);
    w.setObjectName(QStringLiteral("MKO_QUE"));
    w.setWindowTitle(QStringLiteral("Kuro kortelės"));
    auto* top = new QVBoxLayout(&w);
    auto* head = new QHBoxLayout;
    auto* box = new QGroupBox(QStringLiteral("Rūšiuoti pagal"), &w);
    auto* radios = new QHBoxLayout(box);
    auto* orders = new QButtonGroup(box);
    const std::pair<const char*, CardOrder> choices[] = {
        {"pavadinimą", CardOrder::Name}, {"materialiai atsakingą", CardOrder::Employee}, {"likutį", CardOrder::Balance}};
    for (const auto& [text, order] : choices) {
        auto* b = new QRadioButton(QString::fromUtf8(text), box);
        radios->addWidget(b);
        // The button's id is the enum value, which lets order() cast checkedId() straight back.
        // One button must stay checked, as checkedId() gives -1 for none.
        orders->addButton(b, int(order));
    }
    orders->button(int(CardOrder::Name))->setChecked(true);
    head->addWidget(box);
    head->addWidget(new QLabel(QStringLiteral("Fragmentas:"), &w));
    auto* fragment = new QLineEdit(&w);
    fragment->setObjectName(QStringLiteral("fragment"));
    fragment->setMaxLength(20);
    head->addWidget(fragment);
    top->addLayout(head);

    auto* list = new QTableWidget(0, 7, &w);
    list->setObjectName(QStringLiteral("cards"));
    list->setHorizontalHeaderLabels({QStringLiteral("Pavadinimas"), QStringLiteral("Nom. nr."), QStringLiteral("Sąskaita"),
                                     QStringLiteral("Kodas"), QStringLiteral("Vardas, pavardė"), QStringLiteral("kiekis"),
                                     QStringLiteral("suma")});
    fm::groupHeadings(list, {{QString(), 0, 2}, {QStringLiteral("Mat.atsakingas"), 3, 4}, {QStringLiteral("Likutis"), 5, 6}});
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->verticalHeader()->hide();
    const int widths[] = {230, 70, 80, 50, 200, 90, 90};
    for (int c = 0; c < 7; ++c) list->setColumnWidth(c, widths[c]);
    list->setMinimumWidth(850);
    list->setMinimumHeight(list->verticalHeader()->defaultSectionSize() * 15 + 40);
    top->addWidget(list);

    auto* buttons = new QHBoxLayout;
    auto* pick = new QPushButton(QStringLiteral("&Išrinkti"), &w);
    auto* cancel = new QPushButton(QStringLiteral("&Atšaukti"), &w);
    pick->setDefault(true);
    // Buttons in a dialog are auto-default, so with the focus here Enter would cancel; this keeps
    // Enter on the pick button.
    cancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(pick);
    buttons->addWidget(cancel);
    top->addLayout(buttons);

    // sorted holds the full set in the current order, shown the part the fragment lets through.
    // Row r of the table is shown[r], so the two may only change together, in fill().
    std::vector<FuelCard> sorted = all, shown;
    auto order = [&] { return CardOrder(orders->checkedId()); };
    auto fill = [&] {
        shown = narrowCards(sorted, order(), fragment->text());
        list->setRowCount(int(shown.size()));
        for (int r = 0; r < int(shown.size()); ++r) {
            const FuelCard& c = shown[size_t(r)];
            const QString cells[] = {c.name,
                                     rpt::format(QStringLiteral("@n_6B"), rpt::Value(int64_t(c.number))),
                                     c.account,
                                     rpt::format(QStringLiteral("@n_4B"), rpt::Value(int64_t(c.employee))),
                                     c.employeeName,
                                     rpt::format(QStringLiteral("@n-14.3"), rpt::Value(c.quantity)),
                                     rpt::format(QStringLiteral("@n-14.2"), rpt::Value(c.value))};
            for (int col = 0; col < 7; ++col) {
                // The table owns its items and deletes the ones a refill replaces. Trimming drops
                // the blanks a picture may pad with, leaving the side to the alignment.
                auto* it = new QTableWidgetItem(cells[col].trimmed());
                if (col == 1 || col == 3 || col >= 5) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                list->setItem(r, col, it);
            }
        }
        // The first row becomes current after a refill, so Enter picks it at once; with nothing
        // shown the button goes off.
        if (!shown.empty()) list->setCurrentCell(0, 0);
        pick->setEnabled(!shown.empty());
    };
    fill();
    QObject::connect(orders, &QButtonGroup::idClicked, &w, [&](int) {
        // Each sort starts from the order as read, so cards that tie do not depend on which orders
        // were clicked before.
        sorted = all;
        sortCards(sorted, order());
        fill();
    });
    // Typing narrows the list already sorted, so the chosen order holds without sorting again.
    QObject::connect(fragment, &QLineEdit::textChanged, &w, [&](const QString&) { fill(); });

    QString answer;
    auto choose = [&] {
        const int r = list->currentRow();
        // currentRow() is -1 when no row is current; the window then stays open.
        if (r < 0 || r >= int(shown.size())) return;
        answer = fuelCardAnswer(shown[size_t(r)]);
        w.accept();
    };
    QObject::connect(pick, &QPushButton::clicked, &w, choose);
    QObject::connect(list, &QTableWidget::cellDoubleClicked, &w, [&](int, int) { choose(); });
    QObject::connect(cancel, &QPushButton::clicked, &w, &QDialog::reject);
    // exec() has not started yet: the queued call waits for its event loop, so drive meets a
    // window that is already running. Called directly, it would act before exec().
    if (drive)
        QMetaObject::invokeMethod(
            &w, [&w, &drive] { drive(w); }, Qt::QueuedConnection);
    w.exec();
    // Judged by the answer, not by exec()'s result: Cancel, Escape and the close button leave it
    // empty.
    call.response = answer.isEmpty() ? fm::RS_CANCELLED : fm::RS_COMPLETED;
    return answer;
}

}  // namespace fleet
