#include "report/param_window.h"

#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>

namespace rpt {

ParameterWindow::ParameterWindow(st::Context& ctx, st::Table& record, const QString& caption, int request, QWidget* parent)
    : QDialog(parent), ctx_(ctx), rec_(record), request_(request) {
    setWindowTitle(caption);
    auto* l = new QVBoxLayout(this);
    form_ = new QFormLayout;
    l->addLayout(form_);
    auto* b = new QHBoxLayout;
    confirmButton = new QPushButton(QStringLiteral("&Tęsti"), this);
    confirmButton->setToolTip(QStringLiteral("Patvirtinti pakeitimus ir uždaryti langą."));
    cancelButton = new QPushButton(QStringLiteral("&Atšaukti"), this);
    cancelButton->setToolTip(QStringLiteral("Atšaukti pakeitimus ir uždaryti langą."));
    b->addWidget(confirmButton);
    b->addWidget(cancelButton);
    l->addLayout(b);
    confirmButton->setDefault(true);
    connect(confirmButton, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    if (request_ == 1) {
        ui::STANDARDWARNING(ctx_, 19);
        refused_ = true;
        return;
    }
    if (request_ == 3) {
        ui::STANDARDWARNING(ctx_, 21);
        refused_ = true;
        return;
    }
    opened_ = ui::useTable(rec_, ui::createPermission(rec_));
    if (opened_) {
        rec_.clear();
        rec_.set(-1);
        rec_.next();
    }
    copy_ = QByteArray(reinterpret_cast<const char*>(rec_.buffer()), int(rec_.decl().recordSize));
    if (request_ == 6) confirmButton->setEnabled(false);
}

ParameterWindow::~ParameterWindow() {
    if (opened_) ui::unuseTable(rec_);
}

void ParameterWindow::addRow(const QString& label, QWidget* field) { form_->addRow(label, field); }

int ParameterWindow::run() {
    if (refused_) return 2;
    exec();
    return response_;
}

bool ParameterWindow::confirm() {
    if (check && !check()) return false;
    bool changed = std::memcmp(copy_.constData(), rec_.buffer(), size_t(copy_.size())) != 0;
    while (changed && request_ == 2) {
        bool ok = ctx_.begin(2, {&rec_}) && rec_.put() && ctx_.commit();
        if (ok) break;
        if (ctx_.inTransaction()) ui::RISAVEERROR(ctx_);
        int a = ui::STANDARDWARNING(ctx_, 16, QString::fromLatin1(rec_.label()));
        if (a == ui::B_YES) continue;
        if (a == ui::B_NO) {
            response_ = 2;
            done(QDialog::Rejected);
            return false;
        }
        return false;
    }
    response_ = 1;
    done(QDialog::Accepted);
    return true;
}

bool ParameterWindow::cancel() {
    bool changed = std::memcmp(copy_.constData(), rec_.buffer(), size_t(copy_.size())) != 0;
    if (changed && request_ == 2 && ui::STANDARDWARNING(ctx_, 23) == ui::B_NO) return false;
    if (changed) std::memcpy(rec_.buffer(), copy_.constData(), size_t(copy_.size()));
    response_ = 2;
    done(QDialog::Rejected);
    return true;
}

void ParameterWindow::closeEvent(QCloseEvent* e) {
    if (response_ != 1 && !cancel()) e->ignore();
    else e->accept();
}

fm::FormDecl parameterForm(st::Context& ctx, const QString& title) {
    auto& z = ctx.table<db::ZIM14>();
    z.set(-1);
    z.next();
    ctx.error().clear();
    fm::FormDecl d;
    d.table = &db::ZIM14::decl();
    d.tableName = QStringLiteral("ZIM14");
    d.title = title;
    return d;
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
    if (drive) QTimer::singleShot(0, &d, [&] { drive(d); });
    if (d.exec() != QDialog::Accepted || list->currentRow() < 0) return std::nullopt;
    return list->currentRow();
}

}  // namespace rpt
