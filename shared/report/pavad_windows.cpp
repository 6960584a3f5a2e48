/*
 * Supplies the windows for the reference-list prints. PAVAD_PRINT wraps the parameter window and
 * the sort choice in the PavadQuestions callbacks that PAVAD calls, while PAVAD_R_PRINT starts the
 * brief print without questions; both use a WindowHost on the given parent and return the run's
 * response.
 */
#include "report/pavad_windows.h"

#include "forms/form.h"
#include "forms/request.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace rpt {

bool PAVAD_R_F(st::Context& ctx, PavadParams& p, QWidget* parent) {
    ParameterRows parameters(ctx, QStringLiteral("Pasirinkite"), parent);
    fm::FormWindow& w = parameters.window;
    // No rows means the window did not open, which counts as a cancel.
    if (!parameters.rows) return false;
    QFormLayout* rows = parameters.rows;
    auto* frag = new QLineEdit(p.fragment, &w);
    frag->setMaxLength(20);
    auto* grp = new QLineEdit(p.group, &w);
    grp->setMaxLength(10);
    rows->addRow(QStringLiteral("Pavadinimo fragmentas:"), frag);
    rows->addRow(QStringLiteral("Grupė:"), grp);
    // The texts are copied to p after this test, so a cancelled window leaves the caller's values
    // as they were.
    if (w.run() != 1) return false;
    p.fragment = frag->text();
    p.group = grp->text();
    return true;
}

std::optional<PavadOrder> pavadSortChoice(QWidget* parent) {
    auto c = SORT_CHOICE(QStringLiteral("Kodą|Pavadinimą"), QStringLiteral("Išsirinkite rūšiavimą"),
                         QStringLiteral("Rūšiavimo pasirinkimas"), QStringLiteral("&Tęsti"), QStringLiteral("&Atšaukti"), parent);
    if (!c) return std::nullopt;
    // The index follows the order of the choices text above: 0 is "Kodą", 1 is "Pavadinimą".
    // Reordering that text means changing this line.
    return *c == 1 ? PavadOrder::ByName : PavadOrder::ByCode;
}

int PAVAD_PRINT(st::Context& ctx, const ReportSession& s, const QString& listTitle, QWidget* parent) {
    WindowHost host(parent);
    PavadQuestions q;
    q.params = [&ctx, parent](PavadParams& p) { return PAVAD_R_F(ctx, p, parent); };
    q.sort = [parent] { return pavadSortChoice(parent); };
    return PAVAD(ctx, host, s, listTitle, q).response;
}

int PAVAD_R_PRINT(st::Context& ctx, const ReportSession& s, const QString& listTitle, QWidget* parent) {
    WindowHost host(parent);
    return PAVAD_R(ctx, host, s, listTitle).response;
}

}  // namespace rpt
