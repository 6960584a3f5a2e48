#include "report/pavad_windows.h"

#include "report/printing.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace rpt {

bool PAVAD_R_F(PavadParams& p, QWidget* parent) {
    QDialog d(parent);
    d.setWindowTitle(QStringLiteral("Pasirinkite"));
    auto* f = new QFormLayout(&d);
    auto* frag = new QLineEdit(p.fragment, &d);
    frag->setMaxLength(20);
    auto* grp = new QLineEdit(p.group, &d);
    grp->setMaxLength(10);
    f->addRow(QStringLiteral("Pavadinimo fragmentas:"), frag);
    f->addRow(QStringLiteral("Grupė:"), grp);
    auto* b = new QHBoxLayout;
    auto* go = new QPushButton(QStringLiteral("&Tęsti"), &d);
    go->setToolTip(QStringLiteral("Patvirtinti pakeitimus ir uždaryti langą."));
    auto* cancel = new QPushButton(QStringLiteral("&Atšaukti"), &d);
    cancel->setToolTip(QStringLiteral("Atšaukti pakeitimus ir uždaryti langą."));
    b->addWidget(go);
    b->addWidget(cancel);
    f->addRow(b);
    QObject::connect(go, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
    go->setDefault(true);
    if (d.exec() != QDialog::Accepted) return false;
    p.fragment = frag->text();
    p.group = grp->text();
    return true;
}

std::optional<PavadOrder> pavadSortChoice(QWidget* parent) {
    QDialog d(parent);
    d.setWindowTitle(QStringLiteral("Išsirinkite rūšiavimą"));
    auto* l = new QVBoxLayout(&d);
    l->addWidget(new QLabel(QStringLiteral("Rūšiavimo pasirinkimas"), &d));
    auto* list = new QListWidget(&d);
    list->addItems({QStringLiteral("Kodą"), QStringLiteral("Pavadinimą")});
    list->setCurrentRow(0);
    l->addWidget(list);
    auto* b = new QHBoxLayout;
    auto* go = new QPushButton(QStringLiteral("&Tęsti"), &d);
    go->setToolTip(QStringLiteral("Accept data and close the window"));
    auto* cancel = new QPushButton(QStringLiteral("&Atšaukti"), &d);
    cancel->setToolTip(QStringLiteral("Cancel operation"));
    b->addWidget(go);
    b->addWidget(cancel);
    l->addLayout(b);
    QObject::connect(go, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &d, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return list->currentRow() == 1 ? PavadOrder::ByName : PavadOrder::ByCode;
}

int PAVAD_PRINT(st::Context& ctx, const ReportSession& s, const QString& listTitle, QWidget* parent) {
    WindowHost host(parent);
    PavadQuestions q;
    q.params = [parent](PavadParams& p) { return PAVAD_R_F(p, parent); };
    q.sort = [parent] { return pavadSortChoice(parent); };
    return PAVAD(ctx, host, s, listTitle, q).response;
}

int PAVAD_R_PRINT(st::Context& ctx, const ReportSession& s, const QString& listTitle, QWidget* parent) {
    WindowHost host(parent);
    return PAVAD_R(ctx, host, s, listTitle).response;
}

}  // namespace rpt
