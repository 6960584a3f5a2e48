/*
 * Builds the dialog in which the user picks where exported reports go, and keeps the process-wide
 * ExportSettings in step with it. The button ids are the setting values themselves, so store()
 * copies the checked ids and the path straight into the settings. Clicks, setTarget and the file
 * dialog store at once; a typed path is first put to checkPath, which may ask or refuse. The
 * earlier values are not kept, so closing the window without the continue button leaves what was
 * stored so far.
 */
#include "report/export_window.h"

#include "dialogs/messages.h"
#include "report/export.h"
#include "ui/warnings.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rpt {

ExportSettingsWindow::ExportSettingsWindow(QWidget* parent, bool fleet) : QDialog(parent), fleet_(fleet) {
    setWindowTitle(QStringLiteral("Eksporto parametrai"));
    ExportSettings s = exportSettings();
    // Opening presets the decimal sign from the system and the separator to TAB.
    s.decimal = systemDecimal();
    s.separator = QLatin1Char('\t');
    // Stored right away, so these two presets hold even if the user closes the window untouched;
    // target and path are the ones from before.
    setExportSettings(s);
    auto* l = new QVBoxLayout(this);
    auto* tg = new QGroupBox(QStringLiteral("Eksporto parametrai"), this);
    auto* tl = new QVBoxLayout(tg);
    target = new QButtonGroup(this);
    auto* none = new QRadioButton(QStringLiteral("Niekur"), tg);
    auto* clip = new QRadioButton(QStringLiteral("Į atmintį (Clipboard)"), tg);
    clip->setToolTip(
        QStringLiteral("Formavimo pabaigoje norimoje programoje padėkite\nataskaitą iš atminties naudodamiesi CTRL+V "
                       "klavišų\nkombinacija arba naudodamiesi programos meniu."));
    auto* file = new QRadioButton(QStringLiteral("Į failą"), tg);
    target->addButton(none, 0);
    target->addButton(clip, 1);
    target->addButton(file, 3);
    for (auto* b : {none, clip, file}) tl->addWidget(b);
    l->addWidget(tg);
    auto* dg = new QGroupBox(QStringLiteral("Skaičių\ndešimtosios\nskiriamos"), this);
    auto* dl = new QHBoxLayout(dg);
    decimal = new QButtonGroup(this);
    auto* stop = new QRadioButton(QStringLiteral("Tašku \".\""), dg);
    stop->setToolTip(QStringLiteral("pavyzdys 1002.35"));
    auto* comma = new QRadioButton(QStringLiteral("Kableliu \",\""), dg);
    comma->setToolTip(QStringLiteral("pavyzdys 1002,35"));
    decimal->addButton(stop, 1);
    decimal->addButton(comma, 2);
    dl->addWidget(stop);
    dl->addWidget(comma);
    l->addWidget(dg);
    fileGroup = new QGroupBox(QStringLiteral("Eksportas į failą"), this);
    auto* fl = new QVBoxLayout(fileGroup);
    fl->addWidget(new QLabel(QStringLiteral("Failo, kuriame bus išsaugota ataskaita pavadinimas"), fileGroup));
    auto* ph = new QHBoxLayout;
    path = new QLineEdit(fileGroup);
    auto* browse = new QPushButton(QStringLiteral("..."), fileGroup);
    ph->addWidget(path);
    ph->addWidget(browse);
    fl->addLayout(ph);
    auto* sg = new QGroupBox(QStringLiteral("Laukai skiriami"), fileGroup);
    auto* sl = new QHBoxLayout(sg);
    separator = new QButtonGroup(this);
    auto* tab = new QRadioButton(QStringLiteral("Tab"), sg);
    tab->setToolTip(QStringLiteral("Pavyzdys:   laukas <tab> laukas "));
    auto* c = new QRadioButton(QStringLiteral("Kablelis \",\""), sg);
    c->setToolTip(QStringLiteral("\"laukas\",\"laukas\""));
    auto* sc = new QRadioButton(QStringLiteral("Kabliataškis \";\""), sg);
    sc->setToolTip(QStringLiteral("\"laukas\";\"laukas\""));
    auto* bar = new QRadioButton(QStringLiteral("Vertikalus brukšnys \"|\""), sg);
    bar->setToolTip(QStringLiteral("Pavyzdys: laukas|laukas"));
    // The ids are the character codes of the separators, 9 being TAB, so store() turns an id into
    // the QChar directly.
    separator->addButton(tab, 9);
    separator->addButton(c, ',');
    separator->addButton(sc, ';');
    separator->addButton(bar, '|');
    for (auto* b : {tab, c, sc, bar}) sl->addWidget(b);
    fl->addWidget(sg);
    l->addWidget(fileGroup);
    auto* go = new QPushButton(QStringLiteral("&Tęsti"), this);
    // Enter continues, whichever field it is pressed in ("..." is only a side button).
    go->setDefault(true);
    browse->setAutoDefault(false);
    l->addWidget(go);

    // A target without a button leaves the group unchecked; store() then reads the id -1 and saves
    // 0.
    if (auto* b = target->button(s.target)) b->setChecked(true);
    decimal->button(s.decimal)->setChecked(true);
    tab->setChecked(true);
    path->setText(s.path);
    // The separators sit in this group as well, so they can be changed only while the file is the
    // target. For the clipboard the one last checked holds, which is TAB on opening.
    fileGroup->setEnabled(s.target == 3);
    // idClicked comes from the user's click and not from setChecked(), so the presets above and
    // the call in setTarget do not set off a second store.
    connect(target, &QButtonGroup::idClicked, this, [this](int id) { setTarget(id); });
    connect(decimal, &QButtonGroup::idClicked, this, [this](int) { store(); });
    connect(separator, &QButtonGroup::idClicked, this, [this](int) { store(); });
    // A refused path is not stored at this point; the settings keep the earlier one until accept_
    // or another control stores.
    connect(path, &QLineEdit::editingFinished, this, [this] {
        if (checkPath()) store();
    });
    connect(browse, &QPushButton::clicked, this, [this] {
        // The dialog's own overwrite question is off because checkPath asks it. The fleet flag
        // narrows the filter and nothing more: checkPath takes .csv and .tab in either case.
        QString f = QFileDialog::getSaveFileName(
            this, QStringLiteral("Nurodykite kur išsaugoti"), path->text(),
            fleet_ ? QStringLiteral("Eksporto failai (*.txt)") : QStringLiteral("Eksporto failai (*.txt *.csv *.tab)"), nullptr,
            QFileDialog::DontConfirmOverwrite);
        // setText does not emit editingFinished, so the store below is needed; a cancelled dialog
        // gives an empty name and keeps the path.
        if (!f.isEmpty()) path->setText(f);
        store();
    });
    connect(go, &QPushButton::clicked, this, [this] {
        if (accept_()) accept();
    });
}

void ExportSettingsWindow::setTarget(int t) {
    if (auto* b = target->button(t)) b->setChecked(true);
    fileGroup->setEnabled(t == 3);
    store();
}

void ExportSettingsWindow::store() {
    ExportSettings s = exportSettings();
    s.target = target->checkedId() < 0 ? 0 : target->checkedId();
    s.decimal = decimal->checkedId();
    s.separator = QChar(separator->checkedId());
    s.path = path->text().trimmed();
    setExportSettings(s);
}

bool ExportSettingsWindow::checkPath() {
    if (target->checkedId() != 3) return true;
    PathCheck c = checkExportPath(path->text());
    ui::MessageRequest m;
    switch (c.result) {
        case PathCheck::Ok: return true;
        case PathCheck::Empty:
            dlg::KLAIDA(QStringLiteral("Ataskaitos failą būtina nurodyti"), QString(), QString(), QString());
            path->setFocus();
            return false;
        case PathCheck::AskOverwrite:
            m.caption = QStringLiteral("Dėmesio!");
            m.text = QStringLiteral("Toks failas jau yra! | Perrašyti?");
            m.buttons = ui::B_YES | ui::B_NO;
            m.defaultButton = ui::B_NO;
            // Just Yes lets the file be replaced; another answer, with No as the default button,
            // returns the user to the path field.
            if (ui::messageSeam().ask(m) == ui::B_YES) return true;
            path->setFocus();
            return false;
        case PathCheck::BadType:
            dlg::KLAIDA(QStringLiteral("Toks ataskaitos failo tipas negalimas"), QStringLiteral("Jūsų nurodytas:") + c.type,
                        QStringLiteral("Galimi tipai: txt, tab, csv"), QString());
            path->setFocus();
            return false;
    }
    return false;
}

// The settings are stored before the check, so after a refusal they already hold the refused
// values while the window stays open.
bool ExportSettingsWindow::accept_() {
    store();
    return checkPath();
}

void X_EXP_PAR_F(QWidget* parent, bool fleet) {
    ExportSettingsWindow w(parent, fleet);
    w.exec();
}

}  // namespace rpt
