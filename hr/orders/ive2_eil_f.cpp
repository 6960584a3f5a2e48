#include "hr/orders/orders.h"

#include "forms/request.h"
#include "report/param_window.h"
#include "tables/suite.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace hr {

namespace {

constexpr int kTextChars = 400;
constexpr int kNameChars = 35;

QString trimmedEnd(QString s) {
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

}  // namespace

OrderTextState& orderTexts() {
    static OrderTextState s;
    return s;
}

void IVE2_EIL_F(st::Context& ctx, QWidget* parent) {
    fm::Call call(ctx);
    OrderTextState& m = orderTexts();
    auto& z = ctx.table<db::ZIM14>();
    rpt::ParameterWindow w(ctx, z, QStringLiteral("Papildoma informacija"), fm::R_CHANGE, parent);
    w.setObjectName(QStringLiteral("IVE2_EIL_F"));
    // Each opening starts from the company record's head.
    m.DIR_PAR = trimmedEnd(z.rec.IVP.str());
    m.DIR_PAV = trimmedEnd(z.rec.IV_PAV.str());
    auto* text = new QPlainTextEdit(&w);
    text->setObjectName(QStringLiteral("TDI"));
    text->setToolTip(QStringLiteral("Papildoma informacija Įsakymui"));
    text->setStatusTip(QStringLiteral("Papildoma informacija Įsakymui"));
    text->setTabChangesFocus(true);
    text->setPlainText(m.TDI.left(kTextChars));
    text->setMinimumSize(420, 80);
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
    auto* position = line(QStringLiteral("DIR_PAR"), m.DIR_PAR, QString());
    auto* head = line(QStringLiteral("DIR_PAV"), m.DIR_PAV, QStringLiteral("Įmonės vadovo pavardė, vardas"));
    w.addRow(QString(), text);
    w.addRow(QStringLiteral("Įmonės vadovo pareigos:"), position);
    w.addRow(QStringLiteral("Įmonės vadovas:"), head);
    w.cancelButton->hide();
    w.confirmButton->setText(QStringLiteral("Tęsti"));
    w.run();
    // What was typed stays, whichever way the window closed.
    m.TDI = text->toPlainText().left(kTextChars);
    m.DIR_PAR = position->text();
    m.DIR_PAV = head->text();
    call.response = fm::RS_CANCELLED;
}

}  // namespace hr
