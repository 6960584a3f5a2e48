/*
 * Builds three modal dialogs and hands their values back to the caller. The print options dialog
 * loads its widgets from a PrintOptions and reads them back in options(). In between, apply()
 * keeps the page entries and the copies picture in step with the buttons, and setPages() passes
 * typed page numbers through the leave rules of preview_logic.h. The other two dialogs are plain
 * functions that run their own event loop with exec() and return numbers.
 */
#include "report/print_dialogs.h"

#include "report/preview_logic.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace rpt {

// The widgets are filled first, then apply() runs once by hand, and the signals are connected
// last, so loading the values does not set off the handlers halfway.
PrintOptionsDialog::PrintOptionsDialog(const PrintOptions& o, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Spausdinimo parametrai"));
    auto* l = new QVBoxLayout(this);
    auto* pages = new QGroupBox(QStringLiteral("Spausdinti puslapius"), this);
    auto* pl = new QHBoxLayout(pages);
    all = new QRadioButton(QStringLiteral("visus"), pages);
    shown = new QRadioButton(QStringLiteral("rodomą"), pages);
    range = new QRadioButton(QStringLiteral("puslapius nuo:"), pages);
    first = new QSpinBox(pages);
    last = new QSpinBox(pages);
    // Zero has to be within the range because apply() uses it for "no page"; with a minimum of 1,
    // setValue(0) would leave 1 in the entry.
    for (QSpinBox* s : {first, last}) s->setRange(0, 9999);
    pl->addWidget(all);
    pl->addWidget(shown);
    pl->addWidget(range);
    pl->addWidget(first);
    pl->addWidget(new QLabel(QStringLiteral("iki:"), pages));
    pl->addWidget(last);
    l->addWidget(pages);
    auto* cg = new QGroupBox(QStringLiteral("Kopijos"), this);
    auto* cl = new QHBoxLayout(cg);
    cl->addWidget(new QLabel(QStringLiteral("Kopijų skaičius:"), cg));
    copies = new QSpinBox(cg);
    copies->setRange(1, 20);
    cl->addWidget(copies);
    collated = new QCheckBox(QStringLiteral("Išdėstyti eile"), cg);
    cl->addWidget(collated);
    picture_ = new QLabel(cg);
    cl->addWidget(picture_);
    l->addWidget(cg);
    auto* b = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("Spausdinti"), this);
    auto* cancel = new QPushButton(QStringLiteral("Atšaukti"), this);
    b->addWidget(print);
    b->addWidget(cancel);
    l->addLayout(b);
    first->setValue(o.first);
    last->setValue(o.last);
    copies->setValue(std::clamp(o.copies, 1, 20));
    collated->setChecked(o.order == 1);
    (o.type == 2 ? shown : o.type == 3 ? range : all)->setChecked(true);
    // Page numbers passed in survive this call only when the type is 3; for the other types both
    // entries are set to 0 here.
    apply();
    for (QRadioButton* r : {all, shown, range}) connect(r, &QRadioButton::toggled, this, [this] { apply(); });
    connect(collated, &QCheckBox::toggled, this, [this] { apply(); });
    // The -1 marks the entry that was not edited, so setPages() knows which leave rule to use.
    connect(first, &QSpinBox::editingFinished, this, [this] { setPages(first->value(), -1); });
    connect(last, &QSpinBox::editingFinished, this, [this] { setPages(-1, last->value()); });
    connect(print, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Works from the current state of the buttons alone, so running it twice, as when one radio button
// goes off and another on, gives the same result.
void PrintOptionsDialog::apply() {
    bool on = range->isChecked();
    first->setEnabled(on);
    last->setEnabled(on);
    if (!on) {
        first->setValue(0);
        last->setValue(0);
    }
    pictureName_ = collated->isChecked() ? QStringLiteral("iseil2.gif") : QStringLiteral("porom2.gif");
    // The name is kept even when the resource does not load; the label then shows the page order
    // of two copies of three pages as text.
    QPixmap pm(QStringLiteral(":/report/") + pictureName_);
    if (!pm.isNull()) picture_->setPixmap(pm);
    else picture_->setText(collated->isChecked() ? QStringLiteral("1 2 3 1 2 3") : QStringLiteral("1 1 2 2 3 3"));
}

// A type other than 2 or 3 selects all pages. The change of button reaches apply() through the
// toggled signal.
void PrintOptionsDialog::choose(int type) { (type == 2 ? shown : type == 3 ? range : all)->setChecked(true); }

// A negative argument means "keep what the entry holds". When a last page is given, leaveLast()
// adjusts both numbers: first 5 and last 3 become 5 and 5, and 0 and 0 become 1 and 1.
void PrintOptionsDialog::setPages(int f, int l) {
    // Outside the range choice the entries are disabled and must stay 0, so the numbers are
    // ignored.
    if (!first->isEnabled()) return;
    int a = f >= 0 ? f : first->value(), b = l >= 0 ? l : last->value();
    if (l < 0) preview::leaveFirst(a);
    else preview::leaveLast(a, b);
    first->setValue(a);
    last->setValue(b);
}

void PrintOptionsDialog::setCollated(bool on) { collated->setChecked(on); }
void PrintOptionsDialog::setCopies(int n) { copies->setValue(n); }
QString PrintOptionsDialog::pictureName() const { return pictureName_; }

// For types 1 and 2 both page numbers come out as 0, since apply() has cleared them.
PrintOptions PrintOptionsDialog::options() const {
    PrintOptions o;
    o.type = shown->isChecked() ? 2 : range->isChecked() ? 3 : 1;
    o.first = first->value();
    o.last = last->value();
    o.order = collated->isChecked() ? 1 : 0;
    o.copies = copies->value();
    return o;
}

bool SPAUSDINIMAS(PrintOptions& o, QWidget* parent) {
    PrintOptionsDialog d(o, parent);
    if (d.exec() != QDialog::Accepted) return false;
    o = d.options();
    return true;
}

bool SELECTDISPLAY(int& across, int& down, QWidget* parent) {
    QDialog d(parent);
    d.setWindowTitle(QStringLiteral("Keisti puslapių skaičių ekrane"));
    auto* l = new QVBoxLayout(&d);
    auto* g = new QGroupBox(QStringLiteral("Puslapių skaičius ekrane"), &d);
    auto* f = new QFormLayout(g);
    auto* a = new QSpinBox(g);
    auto* b = new QSpinBox(g);
    a->setRange(1, 10);
    b->setRange(1, 10);
    // The spin box clamps to its range, so 12 across is shown as 10 and goes back to the caller as
    // 10.
    a->setValue(across);
    b->setValue(down);
    f->addRow(QStringLiteral("Horizontaliai"), a);
    f->addRow(QStringLiteral("Vertikaliai"), b);
    l->addWidget(g);
    auto* ok = new QPushButton(QStringLiteral("Tęsti"), &d);
    l->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    // The result is not looked at: closing the window with Esc writes the values back as well.
    d.exec();
    // The spin boxes are bound to the preview's values directly.
    across = a->value();
    down = b->value();
    return true;
}

int JUMPTOPAGE(int current, int count, QWidget* parent) {
    QDialog d(parent);
    d.setWindowTitle(QStringLiteral("Eiti į dokumento puslapį..."));
    auto* l = new QFormLayout(&d);
    auto* s = new QSpinBox(&d);
    // A document without pages gets the range 1 to 1, so accepting then returns 1.
    s->setRange(1, std::max(1, count));
    s->setValue(current);
    l->addRow(QStringLiteral("&Puslapis:"), s);
    auto* b = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("Tęsti"), &d);
    auto* cancel = new QPushButton(QStringLiteral("Atšaukti"), &d);
    b->addWidget(ok);
    b->addWidget(cancel);
    l->addRow(b);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
    return d.exec() == QDialog::Accepted ? s->value() : current;
}

}  // namespace rpt
