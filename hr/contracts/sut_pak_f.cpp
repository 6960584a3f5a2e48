// "Sutarties pakeitimai": where on the contract's sheet the change or
// termination prints and which document names it; and the start of the
// printout from the card's orders list.
#include "forms/form.h"
#include "forms/request.h"
#include "hr/contracts/contract_prints.h"
#include "hr/contracts/order_prints.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace hr::contracts {

// Asks for the place on the sheet and the name of the document, and starts the printout for the
// highlighted order. The dialog works on a ChangeChoice given by the caller and writes to it only
// when the window returns 1, so a cancelled window leaves it as it was. SUT_PAKEIT_R_S hands this
// dialog to SUT_PAKEIT_R as a callback, which lets the report decide whether to ask at all.
int SUT_PAK_F(st::Context& ctx, int request, ChangeChoice& choice, QWidget* parent) {
    rpt::ParameterRows parameters(ctx, QStringLiteral("Sutarties pakeitimai"), parent, request);
    fm::FormWindow& w = parameters.window;
    // Without rows there is no layout to fill, so the call ends as cancelled before any widget is
    // made.
    if (!parameters.rows) return fm::RS_CANCELLED;
    QFormLayout* rows = parameters.rows;
    w.setObjectName(QStringLiteral("SUT_PAK_F"));
    w.okButton()->setToolTip(QStringLiteral("Patvirtiname duomenis ir uždarome langą"));
    w.cancelButton()->setText(QStringLiteral("&Atsisakyti"));
    w.cancelButton()->setToolTip(QStringLiteral("Atsisakome pakeitimų ir uždarome langą"));
    auto* document = new QLineEdit(choice.document, &w);
    document->setObjectName(QStringLiteral("LOC_ISAK"));
    document->setMaxLength(40);
    auto* where = new QWidget(&w);
    auto* column = new QVBoxLayout(where);
    column->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(&w);
    const char* const places[] = {" Viršuje", "  Viduryje", " Apačioje"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(places[i]), where);
        // Button ids run from 1 to 3 to match ChangeChoice::position. A position outside that
        // range finds no button, and none is then checked.
        group->addButton(r, i + 1);
        column->addWidget(r);
    }
    if (QAbstractButton* b = group->button(choice.position)) b->setChecked(true);
    rows->addRow(QStringLiteral("Dokumento tipas:"), document);
    rows->addRow(QStringLiteral("Kurioje lapo dalyje spausdinti:"), where);
    auto* status = new QLabel(QStringLiteral("Įrašas taisomas"), &w);
    status->setObjectName(QStringLiteral("status"));
    rows->addRow(QString(), status);
    const int r = w.run();
    if (r == 1) {
        // checkedId() is -1 when no button is checked; max() turns that into 1, the top of the
        // sheet.
        choice.position = std::max(1, group->checkedId());
        choice.document = document->text().left(40);
    }
    return r;
}

int SUT_PAKEIT_R_S(st::Context& ctx, QWidget* parent) {
    // The highlighted order, read again.
    db::PASKYR_Rec order = ctx.table<db::PASKYR>().rec;
    st::Context own(ctx.store());
    {
        auto& o = own.table<db::PASKYR>();
        ui::TableUse use(o);
        o.rec = order;
        // The order is read by its key in a context of its own, so the buffer behind the caller's
        // list is not moved. If the read fails, the copy taken from the list is printed, and the
        // error is cleared before the report uses the same context.
        if (o.get(db::PASKYR::TN_KEY)) order = o.rec;
        own.error().clear();
    }
    rpt::WindowHost host(parent);
    return SUT_PAKEIT_R(own, host, order, [&own, parent](ChangeChoice& c) { return SUT_PAK_F(own, 2, c, parent) == 1; }).response;
}

}  // namespace hr::contracts
