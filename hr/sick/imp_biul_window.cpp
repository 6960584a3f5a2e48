// "Biuletenių importas": the file chosen, the list imported, the counts
// shown and the list of certificates not taken opened on the desktop.
#include "hr/sick/imp_biul.h"
#include "hr/sick/windows.h"
#include "report/desktop.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace hr::sick {

// The chooser sits in a function-local static handed out by reference, so assigning to it replaces
// the file dialog for later clicks on "...". An empty result means nothing was chosen.
std::function<QString(QWidget*)>& certificateFileChooser() {
    static std::function<QString(QWidget*)> f = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Pasirinkite bylą"), QString(),
                                            QStringLiteral("XML Files (*.xml)"));
    };
    return f;
}

namespace {

void tell(const QString& caption, const QString& text, ui::Icon icon = ui::Icon::Information) {
    ui::MessageRequest m;
    m.caption = caption;
    m.text = text;
    m.icon = icon;
    ui::messageSeam().ask(m);
}

}  // namespace

// Returns false when the list could not be read or the import was rolled back, and true once the
// import stands, even if the error list could not be written afterwards.
bool runCertificateImport(st::Context& ctx, const QString& path, const std::function<void(int)>& progress) {
    const CertificateList list = readCertificateList(path);
    if (!list.error.isEmpty()) {
        tell(QStringLiteral("Klaida"), list.error, ui::Icon::Exclamation);
        return false;
    }
    // Taken only after the list has been read, so an unreadable file returns before these uses
    // begin. They last until the function returns.
    ui::TableUse useB(ctx.table<db::BIULDAT>(), 1), useS(ctx.table<db::SVENTINES>(), 1), useZ(ctx.table<db::ZM01D>(), 1);
    const ImportOutcome o = importCertificates(ctx, list, progress);
    if (!o.failure.isEmpty()) {
        tell(QStringLiteral("Klaida"), QStringLiteral("Biuletenių įrašyti nepavyko, niekas neįrašyta:|") + o.failure,
             ui::Icon::Exclamation);
        return false;
    }
    tell(QString(), QStringLiteral("Baigta  %1 / %2 / %3").arg(o.read).arg(o.considered).arg(o.added));
    const QString errors = ctx.store().path(QStringLiteral("klaidos.txt"));
    // Written after each import that stands, also with no errors: the bytes are then empty and
    // replace the previous run's lines. QSaveFile puts the new content in place only at commit, so
    // a failed write leaves the old file as it was.
    QSaveFile f(errors);
    // An empty list writes 0 bytes, hence >= 0: only a negative result is a failure.
    const bool saved = f.open(QIODevice::WriteOnly) && f.write(errorListBytes(o.errors)) >= 0 && f.commit();
    // Which certificates were not taken and why: the list goes to the file
    // too, but a desktop may have no viewer for it, so the clerk is told.
    if (!o.errors.isEmpty())
        tell(QStringLiteral("Neįrašyti biuleteniai"),
             QStringLiteral("Nuskaityta %1, tikrinta %2, įrašyta %3. Neįrašyti (%4):|")
                     .arg(o.read)
                     .arg(o.considered)
                     .arg(o.added)
                     .arg(o.errors.size()) +
                 ui::listedLines(o.errors) +
                 (saved ? QStringLiteral("||Sąrašas byloje ") + QDir::toNativeSeparators(errors) : QString()),
             ui::Icon::Exclamation);
    if (!saved) {
        tell(QString(), QStringLiteral("Nepavyko įrašyti bylos ") + errors, ui::Icon::Exclamation);
        return true;
    }
    rpt::openOnDesktop(errors);
    return true;
}

void IMP_BIUL(st::Context& ctx, QWidget* parent) {
    QDialog w(parent);
    w.setObjectName(QStringLiteral("IMP_BIUL"));
    w.setWindowTitle(QStringLiteral("Biuletenių importas"));
    auto* v = new QVBoxLayout(&w);
    auto* row = new QHBoxLayout;
    auto* path = new QLineEdit(&w);
    path->setObjectName(QStringLiteral("FV2"));
    path->setMaxLength(200);
    path->setMinimumWidth(420);
    auto* label = new QLabel(QStringLiteral("Byla:"), &w);
    label->setBuddy(path);
    auto* choose = new QPushButton(QStringLiteral("..."), &w);
    choose->setObjectName(QStringLiteral("choose"));
    choose->setAutoDefault(false);
    row->addWidget(label);
    row->addWidget(path, 1);
    row->addWidget(choose);
    v->addLayout(row);
    auto* count = new QLabel(&w);
    count->setObjectName(QStringLiteral("count"));
    auto* bar = new QProgressBar(&w);
    bar->setRange(0, 100);
    count->hide();
    bar->hide();
    v->addWidget(count);
    v->addWidget(bar);
    // Neither button is the default: Enter in the file name runs nothing.
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("&Atsisakyti"), &w);
    cancel->setAutoDefault(false);
    cancel->setToolTip(QStringLiteral("Atsisakome pakeitimų ir uždarome langą"));
    auto* run = new QPushButton(QStringLiteral("Importuoti"), &w);
    run->setObjectName(QStringLiteral("run"));
    run->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(run);
    v->addLayout(buttons);
    // After a cancelled chooser the path entered earlier stays. The cut repeats the field's own
    // limit of 200 characters.
    QObject::connect(choose, &QPushButton::clicked, &w, [&w, path] {
        const QString f = certificateFileChooser()(&w);
        if (!f.isEmpty()) path->setText(f.left(200));
    });
    QObject::connect(cancel, &QPushButton::clicked, &w, &QDialog::reject);
    // Capturing the locals by reference holds because exec() below does not return before the
    // window closes. The import's result is not looked at: runCertificateImport has already told
    // the clerk the outcome, and the window closes either way.
    QObject::connect(run, &QPushButton::clicked, &w, [&] {
        count->show();
        bar->show();
        runCertificateImport(ctx, path->text().trimmed(), [&](int done) {
            count->setText(QString::number(done));
            // The callback gets no total, so the bar shows movement rather than a share: it steps
            // once per ten certificates and starts over after a thousand. 9 gives 1, 10 gives 2,
            // 999 gives 100 and 1000 gives 1 again.
            bar->setValue(done / 10 % 100 + 1);
            // Lets the window repaint during the import, while mouse and key events are held back
            // so that a second click on "Importuoti" cannot start another import inside this one.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        count->hide();
        bar->hide();
        w.accept();
    });
    w.exec();
}

}  // namespace hr::sick
