// The starts of the contract printouts and registers: the employee list's
// "Darbo sutartis", the frame's journal and contracts list (after its sort
// choice), and the fixed-term register's parameter window.  Each runs on a
// context of its own, so the list it was started from keeps its buffers.
#include "hr/contracts/contract_prints.h"

#include "dialogs/mem.h"
#include "forms/form.h"
#include "forms/form_core.h"
#include "forms/request.h"
#include "hr/contracts/contract_print.h"
#include "hr/contracts/contract_registers.h"
#include "hr/core/state.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace hr::contracts {

namespace {

// The outcome of the read is not reported. When no record comes, the buffer is cleared, so the
// text is taken from a blank record and not from leftovers, and the error is wiped because the
// printout goes on in this same context. STR_POZ is decoded as 200 bytes of Windows-1257.
QString companyOptions(st::Context& ctx) {
    auto& z = ctx.table<db::ZIM14>();
    ui::TableUse use(z);
    z.set(-1);
    if (!z.next()) z.clear();
    ctx.error().clear();
    return st::fromCp1257(z.rec.STR_POZ.data(), 200);
}

}  // namespace

bool refuseEntry(QLineEdit* e, const QString& reason) {
    ui::MessageRequest r;
    r.caption = QStringLiteral("Dėmesio");
    r.text = reason;
    r.icon = ui::Icon::Exclamation;
    ui::messageSeam().ask(r);
    e->setFocus();
    e->selectAll();
    // The constant false lets a caller's check refuse and leave in one statement, returning this
    // call's result.
    return false;
}

int DARB_SUT_SPAUSD(st::Context& ctx, QWidget* parent) {
    // The number is taken from the list's buffer before the separate context is made; that context
    // has a ZM01D buffer of its own, which does not hold the highlighted card.
    const int tn = ctx.table<db::ZM01D>().rec.TN;
    st::Context own(ctx.store());
    ContractPrintout which;
    {
        // ZMSUT is held for the choice alone; the block ends this use before printContract starts
        // on the same context.
        ui::TableUse use(own.table<db::ZMSUT>());
        which = DARB_SUT_CHOICE(own, tn, companyOptions(own));
    }
    // No contract: nothing printed, nothing said.
    if (which == ContractPrintout::None) return 2;
    rpt::WindowHost host(parent);
    return printContract(own, host, rpt::sessionFromProgram(), which, tn).response;
}

void ZUR_R_S(st::Store& store, QWidget* parent) {
    st::Context own(store);
    rpt::WindowHost host(parent);
    ZUR_R(own, host, rpt::sessionFromProgram());
}

void DARB_SUT_R_S(st::Store& store, QWidget* parent) {
    // The answer goes to DARB_SUT_R unchanged, so the options must stay in the order of its
    // values: staff number 0, contract number 1.
    const std::optional<int> order = rpt::SORT_CHOICE(
        QStringLiteral("Tab. Nr.|Sutarties Nr."), QStringLiteral("Pasirinkite rūšiavimą"),
        QStringLiteral("Rūšiuoti duomenis pagal."), QStringLiteral("&Tęsti"), QStringLiteral("&Atšaukti"), parent);
    if (!order) return;
    st::Context own(store);
    rpt::WindowHost host(parent);
    DARB_SUT_R(own, host, *order);
}

void TDS_ZIN(st::Store& store, QWidget* parent) {
    st::Context ctx(store);
    hr::HrState& m = hr::state();
    rpt::ParameterRows parameters(ctx, QStringLiteral("Terminuotų darbo sutarčių žiniaraštis"), ctx.table<db::ZMSUT>(), parent);
    fm::FormWindow& w = parameters.window;
    // Without rows there is no form to fill; the remembered parameters stay as they were.
    if (!parameters.rows) return;
    QFormLayout* rows = parameters.rows;
    w.setObjectName(QStringLiteral("TDS_ZIN"));
    auto* filter = new QGroupBox(QStringLiteral("Filtras"), &w);
    filter->setFlat(true);
    rows->addRow(QString(), filter);
    auto* type = new QComboBox(&w);
    type->setObjectName(QStringLiteral("VISI_TIPAI"));
    type->addItem(QStringLiteral("Visos"), 0);
    static const char* const names[] = {"Terminuota",          "Laikinojo darbo",        "Sezoninė",
                                        "Dėl papildomo darbo", "Dėl antraeilių pareigų", "Trumpalaikė",
                                        "Nuotolinio darbo",    "Patarnavimo darbams"};
    // The item data is the contract type itself, one more than the array index: "Sezoninė" at
    // index 2 carries 3. The 0 of "Visos" stands for every type with an end.
    for (int i = 0; i < 8; ++i) type->addItem(QString::fromUtf8(names[i]), i + 1);
    // findData gives -1 for a remembered type that is not in the list, and the maximum turns that
    // into index 0, "Visos".
    type->setCurrentIndex(std::max(0, type->findData(int(m.VISI_TIPAI))));
    // The date entries work on these locals through their addresses, so both must outlive run().
    // The shared state is written only after a confirmation, and a cancelled window leaves the
    // last period in place.
    int32_t first = m.LAIK_PR, last = m.LAIK_PAB;
    QLineEdit* from = w.placeDate(QStringLiteral("LAIK_PR"), &first);
    QLineEdit* to = w.placeDate(QStringLiteral("LAIK_PAB"), &last);
    to->setToolTip(QStringLiteral("Jei sutartis terminuota tai iki .."));
    rows->addRow(QStringLiteral("Sutarties tipas:"), type);
    rows->addRow(QStringLiteral("nuo:"), from);
    rows->addRow(QStringLiteral("iki:"), to);
    if (w.run() != 1) return;
    m.VISI_TIPAI = uint8_t(type->currentData().toInt());
    m.LAIK_PR = first;
    m.LAIK_PAB = last;
    FixedTermParams p;
    // The register gets a copy of the parameters, so later changes of the shared state do not
    // reach a report already started.
    p.type = m.VISI_TIPAI;
    p.from = m.LAIK_PR;
    p.to = m.LAIK_PAB;
    p.today = app::state().SIANDIEN;
    st::Context own(store);
    rpt::WindowHost host(parent);
    TDS_ZIN_R(own, host, rpt::sessionFromProgram(), p);
}

}  // namespace hr::contracts
