/*
 * Runs the "Papildoma informacija" window in two forms and passes its texts through one
 * program-wide OrderTextState. Building OrderTextFields first overwrites the head's position and
 * name in that state from the company record, then fills the entry fields from it; the free text
 * appears as last kept. After the window has run, keep() copies the fields back, so it must be
 * called while the window still exists. Both functions take the ZIM14 record as they find it in
 * the context's buffer.
 */
#include "dialogs/values.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/orders/orders.h"
#include "report/param_window.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace hr {

namespace {

// Counted as QString counts, in UTF-16 units; a line break takes one of the 400.
constexpr int kTextChars = 400;
constexpr int kNameChars = 35;

}  // namespace

OrderTextState& orderTexts() {
    static OrderTextState s;
    return s;
}

OrderTextFields::OrderTextFields(fm::FormWindow& w, QFormLayout* rows, const db::ZIM14_Rec& company) {
    OrderTextState& m = orderTexts();
    // The shared state is set before the fields exist, so a head typed in an earlier window is
    // replaced here even when this window is closed untouched.
    m.DIR_PAR = app::rclip(company.IVP.str());
    m.DIR_PAV = app::rclip(company.IV_PAV.str());
    text_ = new QPlainTextEdit(&w);
    text_->setObjectName(QStringLiteral("TDI"));
    text_->setToolTip(QStringLiteral("Papildoma informacija Įsakymui"));
    text_->setStatusTip(QStringLiteral("Papildoma informacija Įsakymui"));
    text_->setTabChangesFocus(true);
    text_->setPlainText(m.TDI.left(kTextChars));
    text_->setMinimumSize(420, 80);
    QPlainTextEdit* text = text_;
    // QPlainTextEdit has no length limit of its own, so a longer text is cut here. Setting the cut
    // text fires textChanged again, and that nested call returns at the size test. setPlainText
    // also moves the caret to the start, hence the cursor put back at position 400, the end of the
    // text.
    QObject::connect(text, &QPlainTextEdit::textChanged, &w, [text] {
        const QString t = text->toPlainText();
        if (t.size() <= kTextChars) return;
        QTextCursor c = text->textCursor();
        text->setPlainText(t.left(kTextChars));
        c.setPosition(kTextChars);
        text->setTextCursor(c);
    });
    auto line = [&w](const QString& name, const QString& value, const QString& tip) {
        auto* e = new QLineEdit(value, &w);
        e->setObjectName(name);
        e->setMaxLength(kNameChars);
        e->setMinimumWidth(300);
        if (!tip.isEmpty()) {
            e->setToolTip(tip);
            e->setStatusTip(tip);
        }
        return e;
    };
    position_ = line(QStringLiteral("DIR_PAR"), m.DIR_PAR, QString());
    head_ = line(QStringLiteral("DIR_PAV"), m.DIR_PAV, QStringLiteral("Įmonės vadovo pavardė, vardas"));
    rows->addRow(QString(), text_);
    rows->addRow(QStringLiteral("Įmonės vadovo pareigos:"), position_);
    rows->addRow(QStringLiteral("Įmonės vadovas:"), head_);
}

void OrderTextFields::keep() {
    OrderTextState& m = orderTexts();
    m.TDI = text_->toPlainText().left(kTextChars);
    m.DIR_PAR = position_->text();
    m.DIR_PAV = head_->text();
}

void IVE2_EIL_F(st::Context& ctx, QWidget* parent) {
    fm::Call call(ctx);
    auto& z = ctx.table<db::ZIM14>();
    rpt::ParameterRows parameters(ctx, QStringLiteral("Papildoma informacija"), parent);
    fm::FormWindow& w = parameters.window;
    // Without rows there is nothing to type into; the shared texts and the response are then left
    // as they were.
    if (!parameters.rows) return;
    QFormLayout* rows = parameters.rows;
    w.setObjectName(QStringLiteral("IVE2_EIL_F"));
    OrderTextFields fields(w, rows, z.rec);
    w.cancelButton()->hide();
    w.okButton()->setText(QStringLiteral("Tęsti"));
    w.run();
    // What was typed stays, whichever way the window closed.
    fields.keep();
    call.response = fm::RS_CANCELLED;
}

bool KOMANDIR_R_F(st::Context& ctx, QWidget* parent) {
    fm::Call call(ctx);
    auto& z = ctx.table<db::ZIM14>();
    rpt::ParameterRows parameters(ctx, QStringLiteral("Papildoma informacija"), parent);
    fm::FormWindow& w = parameters.window;
    if (!parameters.rows) return false;
    QFormLayout* rows = parameters.rows;
    w.setObjectName(QStringLiteral("KOMANDIR_R_F"));
    OrderTextFields fields(w, rows, z.rec);
    auto* once = new QCheckBox(QStringLiteral("Vienas \"susipažinau\" apačioje"), &w);
    once->setObjectName(QStringLiteral("ATASK_TIP"));
    once->setToolTip(
        QStringLiteral("Jei pažymėta spausdinamas tekstas \"susipažinau\"\n"
                       "apačioe po direktoriaus parašu. priešingu atveju \n"
                       "\"susipažinau\" spausdinamas po komendiruotės teksto\n"
                       "ir jei įsakyme yra keli įsakymai tai po kiekvienu."));
    rows->addRow(QString(), once);
    w.cancelButton()->hide();
    w.okButton()->setText(QStringLiteral("Tęsti"));
    w.run();
    fields.keep();
    call.response = fm::RS_CANCELLED;
    // The check box belongs to the window, which `parameters` holds until the return, so it can
    // still be read after the run.
    return once->isChecked();
}

}  // namespace hr
