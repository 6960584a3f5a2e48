// The routes printout WEMARS_R after its sort choice: the order of the
// columns and the direction of each.
#include "fleet/lists/wemars.h"
#include "forms/request.h"
#include "report/printing.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace fleet {

namespace {

QString entryText(const SortEntry& e) { return QString(e.sign) + QStringLiteral("  ") + e.title; }

}  // namespace

// The lambdas below share the local entries by reference; the list widget only mirrors them, and
// the vector is handed out once the dialog is accepted. A cancelled or closed dialog gives no
// value, so its changes are lost.
std::optional<std::vector<SortEntry>> routeSortChoice(QWidget* parent, const std::function<void(QDialog&)>& drive) {
    std::vector<SortEntry> entries = routeSortEntries();
    QDialog w(parent);
    w.setWindowTitle(QStringLiteral("Pasirinkite rūšiavimą"));
    auto* top = new QVBoxLayout(&w);
    top->addWidget(new QLabel(QStringLiteral("Rūšiuoti duomenis"), &w));
    auto* middle = new QHBoxLayout;
    auto* list = new QListWidget(&w);
    list->setObjectName(QStringLiteral("entries"));
    middle->addWidget(list);
    auto* side = new QVBoxLayout;
    // The runtime's own move and sign buttons, in the program's language.
    auto* up = new QPushButton(QStringLiteral("Perkelti aukštyn"), &w);
    auto* down = new QPushButton(QStringLiteral("Perkelti žemyn"), &w);
    auto* sign = new QPushButton(QStringLiteral("Keisti tvarką"), &w);
    up->setObjectName(QStringLiteral("up"));
    down->setObjectName(QStringLiteral("down"));
    sign->setObjectName(QStringLiteral("sign"));
    // A push button in a dialog is auto-default otherwise: with the focus on it, Enter would press
    // it instead of the default button.
    for (QPushButton* b : {up, down, sign}) {
        b->setAutoDefault(false);
        side->addWidget(b);
    }
    side->addStretch();
    middle->addLayout(side);
    top->addLayout(middle);
    auto* buttons = new QHBoxLayout;
    auto* go = new QPushButton(QStringLiteral("&Tęsti"), &w);
    auto* stop = new QPushButton(QStringLiteral("&Atšaukti"), &w);
    go->setDefault(true);
    stop->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(go);
    buttons->addWidget(stop);
    top->addLayout(buttons);

    // The row is read before clear(), which resets it; with no current row (-1) the first one is
    // taken.
    auto show = [&] {
        const int row = std::max(0, list->currentRow());
        list->clear();
        for (const SortEntry& e : entries) list->addItem(entryText(e));
        list->setCurrentRow(row);
    };
    show();
    list->setCurrentRow(0);
    // show() puts the selection back on the old row number, so the moved entry is selected again
    // after it. Row 2 moved by -1 swaps with row 1, which becomes current; row 0 moved by -1 gives
    // -1 and nothing happens.
    auto move = [&](int by) {
        const int r = list->currentRow();
        const int to = r + by;
        if (r < 0 || to < 0 || to >= int(entries.size())) return;
        std::swap(entries[size_t(r)], entries[size_t(to)]);
        show();
        list->setCurrentRow(to);
    };
    auto toggle = [&] {
        const int r = list->currentRow();
        if (r < 0) return;
        SortEntry& e = entries[size_t(r)];
        // The sign alone changes; the entry keeps its place and, through show(), its selection.
        e.sign = e.sign == QLatin1Char('+') ? QLatin1Char('-') : QLatin1Char('+');
        show();
    };
    QObject::connect(up, &QPushButton::clicked, &w, [&] { move(-1); });
    QObject::connect(down, &QPushButton::clicked, &w, [&] { move(1); });
    QObject::connect(sign, &QPushButton::clicked, &w, toggle);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &w, [&](QListWidgetItem*) { toggle(); });
    QObject::connect(go, &QPushButton::clicked, &w, &QDialog::accept);
    QObject::connect(stop, &QPushButton::clicked, &w, &QDialog::reject);
    // exec() blocks until the dialog closes, so drive is queued beforehand and runs inside its
    // event loop, while w and drive still exist.
    if (drive)
        QMetaObject::invokeMethod(
            &w, [&w, &drive] { drive(w); }, Qt::QueuedConnection);
    if (w.exec() != QDialog::Accepted) return std::nullopt;
    return entries;
}

int WEMARS_R(st::Context& ctx, QWidget* parent) {
    const auto entries = routeSortChoice(parent);
    // A cancelled choice ends here, before a print host exists.
    if (!entries) return fm::RS_CANCELLED;
    rpt::WindowHost host(parent);
    return routesReport(ctx, host, rpt::sessionFromProgram(), orderText(*entries)).response;
}

}  // namespace fleet
