/*
 * Shows the printer set-up window and stores the user's choice of printer, paper and orientation
 * in app::state().printer. The constructor fetches the printer list once and preselects the stored
 * choice; showPrinter() then refills the details and paper sizes whenever the printer changes. On
 * "Gerai", accept() gathers the widgets' values through chosen() and stores them. The paper box
 * and sizes_ are filled together and must stay in step, because chosen() finds the size by its
 * row.
 */
#include "report/printer_setup.h"

#include "modules/print.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rpt {

PrinterSetupWindow::PrinterSetupWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Spausdintuvo nuostatos"));
    auto* l = new QVBoxLayout(this);

    auto* pg = new QGroupBox(QStringLiteral("Spausdintuvas"), this);
    auto* pf = new QFormLayout(pg);
    printer = new QComboBox(pg);
    printer->setMinimumContentsLength(30);
    state_ = new QLabel(pg);
    location_ = new QLabel(pg);
    info_ = new QLabel(pg);
    pf->addRow(QStringLiteral("&Pavadinimas:"), printer);
    pf->addRow(QStringLiteral("Būsena:"), state_);
    pf->addRow(QStringLiteral("Vieta:"), location_);
    pf->addRow(QStringLiteral("Aprašas:"), info_);
    problem = new QLabel(pg);
    problem->setWordWrap(true);
    problem->hide();
    pf->addRow(problem);
    l->addWidget(pg);

    auto* sg = new QGroupBox(QStringLiteral("Popierius"), this);
    auto* sf = new QFormLayout(sg);
    paper = new QComboBox(sg);
    paper->setMinimumContentsLength(30);
    sf->addRow(QStringLiteral("&Dydis:"), paper);
    l->addWidget(sg);

    auto* og = new QGroupBox(QStringLiteral("Lapo padėtis"), this);
    auto* ol = new QHBoxLayout(og);
    byReport = new QRadioButton(QStringLiteral("pagal &ataskaitą"), og);
    portrait = new QRadioButton(QStringLiteral("&stačias"), og);
    landscape = new QRadioButton(QStringLiteral("&gulsčias"), og);
    for (QRadioButton* r : {byReport, portrait, landscape}) ol->addWidget(r);
    l->addWidget(og);

    auto* b = new QHBoxLayout;
    b->addStretch();
    ok = new QPushButton(QStringLiteral("Gerai"), this);
    auto* cancel = new QPushButton(QStringLiteral("Atšaukti"), this);
    ok->setDefault(true);
    b->addWidget(ok);
    b->addWidget(cancel);
    l->addLayout(b);
    connect(ok, &QPushButton::clicked, this, &PrinterSetupWindow::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The choice in force, else the system's default printer.
    const app::PrinterSetup& now = app::state().printer;
    // Fetched once, so states and printers do not change while the window is open.
    list_ = systemPrinters();
    int pick = -1;
    for (const SystemPrinter& p : list_.printers) {
        // The bare name is kept as item data because the visible text may carry the
        // "(numatytasis)" suffix; look printers up by the data, not the text.
        printer->addItem(p.isDefault ? p.name + QStringLiteral(" (numatytasis)") : p.name, p.name);
        // The stored printer wins wherever it stands, while the default is taken only if nothing
        // was picked before it. With default A at row 0 and stored B at row 1, pick goes from 0 to
        // 1.
        if (p.name == now.printer) pick = printer->count() - 1;
        else if (p.isDefault && pick < 0) pick = printer->count() - 1;
    }
    if (!list_.error.isEmpty() || list_.printers.empty()) {
        problem->setText(list_.error.isEmpty() ? QStringLiteral("Sistemoje nėra įdiegto spausdintuvo.")
                                               : QStringLiteral("Spausdintuvų sąrašo gauti nepavyko: %1.").arg(list_.error));
        problem->show();
    }
    // With neither a stored nor a default printer in the list, the first one is selected; an empty
    // box stays without a selection.
    printer->setCurrentIndex(std::max(pick, 0));
    // Called by hand because the change signal is connected further down.
    showPrinter();
    // The paper chosen before stays chosen while the printer offers it.
    for (int i = 1; i < paper->count(); ++i)
        if (!now.paperKey.isEmpty() && paper->itemData(i).toString() == now.paperKey) paper->setCurrentIndex(i);
    (now.orientation == 1 ? portrait : now.orientation == 2 ? landscape : byReport)->setChecked(true);
    // The paper's key is read before showPrinter() empties the box. If the new printer lacks that
    // size, findData() gives -1 and the paper stays at "Pagal ataskaitą" in row 0.
    connect(printer, &QComboBox::currentIndexChanged, this, [this] {
        const QString key = paper->currentData().toString();
        showPrinter();
        const int i = paper->findData(key);
        if (i > 0) paper->setCurrentIndex(i);
    });
}

void PrinterSetupWindow::showPrinter() {
    const QString name = printer->currentData().toString();
    const SystemPrinter* p = nullptr;
    for (const SystemPrinter& s : list_.printers)
        if (s.name == name) p = &s;
    state_->setText(p ? printerStateText(*p) : QString());
    location_->setText(p ? p->location : QString());
    info_->setText(p ? p->info : QString());
    paper->clear();
    sizes_.clear();
    paper->addItem(QStringLiteral("Pagal ataskaitą"), QString());
    // Without a known printer the paper box keeps just its first row.
    if (!p) return;
    for (const QPageSize& s : mod::print().pageSizes(name)) {
        if (!s.isValid()) continue;
        // Invalid sizes are skipped in both lists, so sizes_[k] belongs to row k + 1 of the box.
        sizes_.push_back(s);
        paper->addItem(s.name(), s.key());
    }
}

// Row 0 leaves the paper fields at their defaults, which means the report decides the paper.
app::PrinterSetup PrinterSetupWindow::chosen() const {
    app::PrinterSetup s;
    s.printer = printer->currentData().toString();
    const int i = paper->currentIndex();
    if (i > 0 && size_t(i - 1) < sizes_.size()) {
        const QPageSize& size = sizes_[size_t(i - 1)];
        s.paperKey = size.key();
        s.paperName = size.name();
        const QSizeF mm = size.size(QPageSize::Millimeter);
        // The shorter side is stored as the width whatever way the printer lists the sheet: 297 x
        // 210 becomes 210 x 297. Orientation is carried separately.
        s.paperMm = QSizeF(std::min(mm.width(), mm.height()), std::max(mm.width(), mm.height()));
    }
    // The same numbers as the constructor reads: 1 upright, 2 sideways, 0 as the report says.
    s.orientation = portrait->isChecked() ? 1 : landscape->isChecked() ? 2 : 0;
    return s;
}

// With no printer to choose, the stored setup is left as it was, but the window still closes.
void PrinterSetupWindow::accept() {
    if (!printer->currentData().toString().isEmpty()) app::state().printer = chosen();
    QDialog::accept();
}

// The result of exec() is not needed, since accept() has already stored the choice and a cancel
// stores nothing.
void PRINTER_SETUP(QWidget* parent) {
    PrinterSetupWindow w(parent);
    w.exec();
}

}  // namespace rpt
