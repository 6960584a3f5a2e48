/*
 * Builds the parameter windows that reports open before they run, and the small list window that
 * asks for a sort order. parameterForm reads the table's first record into its buffer and declares
 * a form over it that refuses insert and delete. ParameterRows sets the global request, takes that
 * declaration, prepares the window and hands its rows layout to the caller, who adds the controls
 * and runs the window. SORT_CHOICE stands apart as a modal dialog.
 */
#include "report/param_window.h"

#include "forms/form.h"
#include "forms/request.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace rpt {

fm::FormDecl parameterForm(st::Context& ctx, const QString& title) { return parameterForm(ctx, title, ctx.table<db::ZIM14>()); }

fm::FormDecl parameterForm(st::Context& ctx, const QString& title, st::Table& record) {
    // Position -1 followed by next() reads the first record; the error is then cleared so that an
    // empty table does not leave its end-of-file behind.
    record.set(-1);
    record.next();
    ctx.error().clear();
    fm::FormDecl d;
    d.table = &record.decl();
    d.tableName = QString::fromLatin1(record.decl().label);
    d.title = title;
    // A parameter window has one record to change: none is added or deleted.
    d.serves = [&ctx](int request) {
        if (request == fm::R_INSERT || request == fm::R_DELETE) {
            ui::STANDARDWARNING(ctx, request == fm::R_INSERT ? 19 : 21);
            return false;
        }
        return true;
    };
    return d;
}

ParameterRows::ParameterRows(st::Context& ctx, const QString& title, QWidget* parent, int request)
    : ParameterRows(ctx, title, ctx.table<db::ZIM14>(), parent, request) {}

// The comma expression sets the request before the form is declared. The members depend on their
// order: the table is opened first, and the window is built over the finished declaration.
ParameterRows::ParameterRows(st::Context& ctx, const QString& title, st::Table& record, QWidget* parent, int request)
    : use(record), decl((fm::GLOBALREQUEST(ctx) = request, parameterForm(ctx, title, record))), window(ctx, decl, parent) {
    if (!window.prepare()) return;
    window.okButton()->setText(QStringLiteral("&Tęsti"));
    window.okButton()->setToolTip(QStringLiteral("Patvirtinti pakeitimus ir uždaryti langą."));
    window.cancelButton()->setText(QStringLiteral("&Atšaukti"));
    window.cancelButton()->setToolTip(QStringLiteral("Atšaukti pakeitimus ir uždaryti langą."));
    rows = window.rows(window.page(window.windowTitle()));
}

std::optional<int> SORT_CHOICE(const QString& choices, const QString& caption, const QString& prompt, const QString& go,
                               const QString& stop, QWidget* parent, const std::function<void(QDialog&)>& drive) {
    QDialog d(parent);
    d.setWindowTitle(caption);
    auto* l = new QVBoxLayout(&d);
    l->addWidget(new QLabel(prompt, &d));
    auto* list = new QListWidget(&d);
    list->addItems(choices.split(QLatin1Char('|')));
    list->setCurrentRow(0);
    l->addWidget(list);
    auto* b = new QHBoxLayout;
    auto* ok = new QPushButton(go, &d);
    auto* no = new QPushButton(stop, &d);
    ok->setToolTip(QStringLiteral("Patvirtinti pasirinkimą ir uždaryti langą"));
    no->setToolTip(QStringLiteral("Atšaukti operaciją"));
    b->addWidget(ok);
    b->addWidget(no);
    l->addLayout(b);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &d, &QDialog::accept);
    QObject::connect(no, &QPushButton::clicked, &d, &QDialog::reject);
    // The zero timer fires once exec() runs the dialog's event loop, so drive acts on a dialog
    // that is already running.
    if (drive) QTimer::singleShot(0, &d, [&] { drive(d); });
    if (d.exec() != QDialog::Accepted || list->currentRow() < 0) return std::nullopt;
    return list->currentRow();
}

}  // namespace rpt
