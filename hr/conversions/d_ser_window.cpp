/*
 * Runs the chosen contract action within the dialog's constructor and keeps its counts for the
 * caller, with the three tables held from before the work until the destructor.
 */
#include "hr/conversions/d_ser_window.h"

#include "tables/employees.h"
#include "tables/staff.h"

#include <QLabel>
#include <QVBoxLayout>

namespace hr::conv {

DSerWindow::DSerWindow(st::Context& ctx, uint8_t KAVYKDYTI, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8(kDSerCaption));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Laukite tvarkoma informacija !"), this));
    uses_[0] = std::make_unique<ui::TableUse>(ctx.table<db::PAPILD>(), 1);
    uses_[1] = std::make_unique<ui::TableUse>(ctx.table<db::ZM01A>(), 1);
    uses_[2] = std::make_unique<ui::TableUse>(ctx.table<db::ZMSUT>(), 1);
    // If any table could not be taken, the action is not run and the counts stay at zero.
    if (uses_[0]->ok() && uses_[1]->ok() && uses_[2]->ok()) result_ = D_SER(ctx, KAVYKDYTI);
}

// The tables are given back in the reverse order of their opening.
DSerWindow::~DSerWindow() {
    for (int i = 2; i >= 0; --i) uses_[i].reset();
}

}  // namespace hr::conv
