/*
 * Shows the Word templates in two lists, a standing window for upkeep and a chooser that makes a
 * document, together with the form that edits one template. Both lists start from baseDecl, whose
 * update opens WSABL_F with the kind the list was given. The documents folder lives in an ini
 * file: the upkeep list edits it through a shared string written back on closing, and the chooser
 * reads it when a document is made. Each list resets GLOBALREQUEST before it opens, and the form
 * reads it at its start.
 */
#include "hr/documents/word_templates.h"

#include "forms/browse.h"
#include "forms/form.h"
#include "hr/documents/word_fill.h"
#include "report/desktop.h"
#include "report/output.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hr::docs {

namespace {

using R = db::WSABL_Rec;

const QString kSection = QStringLiteral("Sablonai");
const QString kKey = QStringLiteral("kat_fail");
constexpr int kFolderChars = 100;
// Stands for no fixed kind: WSABL_F then neither presets TIPAS nor disables its control. A chooser
// opened with kind 0 gets both.
constexpr int kFreeKind = 999;

QString iniFile(st::Context& ctx) { return ctx.store().path(QStringLiteral(".\\vistral.ini")); }

QString kindName(int kind) { return kind == 0 ? QStringLiteral("Sutartis") : QString(); }

void tell(const QString& text) {
    ui::MessageRequest m;
    m.caption = QStringLiteral("Dokumentų šablonai (W)");
    m.text = text;
    m.icon = ui::Icon::Exclamation;
    ui::messageSeam().ask(m);
}

fm::BrowseDecl baseDecl(int key, int kind) {
    fm::BrowseDecl d;
    d.title = QStringLiteral("Dokumentų šablonai (W)");
    fm::editingButtons(d);
    fm::recordTips(d);
    d.closeText = QStringLiteral("&Uždaryti");
    fm::ViewDecl& v = d.view;
    v.table = &db::WSABL::decl();
    v.tableName = QStringLiteral("wsabl");
    v.lines = 12;
    fm::SortDecl s;
    s.tab = QStringLiteral("Pagal Nr.");
    // The sort key also decides the locator field below, so a typed number is looked up as ID in
    // the upkeep list and as TIPAS in the chooser.
    s.key = key;
    s.locator = fm::LocatorKind::Number;
    s.locatorField =
        key == db::WSABL::ID_KEY ? fm::fieldIndex(db::WSABL::decl(), &R::ID) : fm::fieldIndex(db::WSABL::decl(), &R::TIPAS);
    s.thumb = fm::Thumb::KeyStops;
    v.sorts = {s};
    v.update = [kind](st::Context& c) { WSABL_F(c, kind); };
    return d;
}

QString numberText(int32_t id) { return id == 0 ? QString() : QString::number(id); }

// Writes the folder back whenever the list closes, changed or not.
struct FolderKeeper {
    // Held by reference, so the context must still be alive when the destructor writes the ini
    // file.
    st::Context& ctx;
    std::shared_ptr<QString> folder;
    ~FolderKeeper() { setDocumentsFolder(ctx, *folder); }
};

// "Paruošti": the document of the highlighted template (a cleared one on an
// empty list), then the chooser closes whatever came of it.
void prepareDocument(fm::BrowseWindow& w) {
    st::Context& ctx = w.view().context();
    // On an empty list the buffer could hold an older template. Once cleared, its blank name
    // pattern makes documentFileName refuse, provided the folder is in order, and the clerk gets
    // that message.
    if (w.view().empty()) ctx.table<db::WSABL>().clear();
    else w.view().sync();
    const db::WSABL_Rec t = ctx.table<db::WSABL>().rec;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const MadeDocument made = makeWordDocument(ctx, t, documentsFolder(ctx), QDateTime::currentDateTime());
    QGuiApplication::restoreOverrideCursor();
    if (made.path.isEmpty()) {
        tell(made.message);
    } else {
        // With no program for it the clerk learns where the document is;
        // the chooser has closed by then.
        const QFileInfo file(made.path);
        // The callback may run after this function and the window are gone, so it holds its own
        // copy of the file details and nothing of `w`.
        rpt::openOnDesktop(made.path, [file] {
            tell(QStringLiteral("Dokumentas %1 išsaugotas kataloge %2, bet atidaryti jo nepavyko: "
                                "nerasta programa, kuri atidaro tokias bylas.")
                     .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath())));
        });
    }
    w.doClose();
}

}  // namespace

QString documentsFolder(st::Context& ctx) { return rpt::readIni(iniFile(ctx), kSection, kKey).left(kFolderChars); }

void setDocumentsFolder(st::Context& ctx, const QString& folder) {
    rpt::writeIni(iniFile(ctx), kSection, kKey, folder.left(kFolderChars));
}

fm::BrowseWindow* WSABL_T(std::shared_ptr<st::Context> ctx, QWidget* parent) {
    auto folder = std::make_shared<QString>(documentsFolder(*ctx));
    fm::BrowseDecl d = baseDecl(db::WSABL::ID_KEY, kFreeKind);
    d.view.columns = {
        fm::col<R>(QStringLiteral("Nr."), 33, true, [](const R& r) { return numberText(r.ID); }),
        fm::col<R>(QStringLiteral("Tipas"), 63, false, [](const R& r) { return kindName(r.TIPAS); }),
        fm::col(&R::PAV, QStringLiteral("Pavadinimas"), 108),
        fm::col(&R::FAILAS, QStringLiteral("Byla"), 80),
    };
    d.view.columns[0].title = QStringLiteral("Nr.");
    d.build = [folder](fm::BrowseWindow& w, QVBoxLayout* box) {
        w.list()->setToolTip(QStringLiteral("Word šablonų sąrašas"));
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(QStringLiteral("Katalogas (bylų saugojimui):"), &w);
        auto* entry = new QLineEdit(*folder, &w);
        entry->setObjectName(QStringLiteral("KAT_FAIL"));
        entry->setMaxLength(kFolderChars);
        label->setBuddy(entry);
        auto* choose = new QPushButton(QStringLiteral("..."), &w);
        choose->setObjectName(QStringLiteral("chooseFolder"));
        choose->setAutoDefault(false);
        row->addWidget(label);
        row->addWidget(entry, 1);
        row->addWidget(choose);
        box->addLayout(row);
        // Each edit changes just the shared string; the ini file is written when the keeper goes.
        // A folder picked in the dialog arrives here too, since setText emits textChanged.
        QObject::connect(entry, &QLineEdit::textChanged, &w, [folder](const QString& s) { *folder = s; });
        QObject::connect(choose, &QPushButton::clicked, &w, [&w, entry] {
            const QString f =
                QFileDialog::getExistingDirectory(&w, QStringLiteral("Pasirinkite katalogą"), entry->text().trimmed());
            if (!f.isEmpty()) entry->setText(QDir::toNativeSeparators(f).left(kFolderChars));
        });
    };
    auto use = std::make_shared<ui::TableUse>(ctx->table<db::WSABL>(), 1);
    ctx->table<db::WSABL>().clear();
    fm::GLOBALREQUEST(*ctx) = 0;
    auto* w = new fm::BrowseWindow(*ctx, d, parent);
    w->setObjectName(QStringLiteral("WSABL_T"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The window outlives this function, so it holds the context, the table use and the folder
    // keeper itself, and they go when it is deleted on closing.
    w->keep(ctx);
    w->keep(use);
    // FolderKeeper declares a destructor and so has no implicit move: the temporary is copied, and
    // its own destructor writes the folder just read once already at opening. A move would leave
    // that destructor with a null pointer.
    w->keep(std::make_shared<FolderKeeper>(FolderKeeper{*ctx, folder}));
    return w;
}

int WSABL_T2(st::Context& ctx, int kind, QWidget* parent) {
    fm::BrowseDecl d = baseDecl(db::WSABL::TIPAS_KEY, kind);
    d.view.columns = {
        fm::col<R>(QStringLiteral("Nr."), 28, true, [](const R& r) { return numberText(r.ID); }),
        fm::col(&R::PAV, QStringLiteral("Pavadinimas"), 80),
    };
    d.buttons = {
        {QStringLiteral("Paruošti"), QStringLiteral("Paruošti dokumentą pagal pažymėtą šabloną"), prepareDocument, false}};
    d.build = [](fm::BrowseWindow& w, QVBoxLayout*) { w.list()->setToolTip(QStringLiteral("Word šablonų sąrašas")); };
    // run() returns after the chooser has closed, so locals are enough to hold the tables here.
    // ZIM14 is held for wordValues, which reads the company record without opening the table.
    ui::TableUse use(ctx.table<db::WSABL>(), 1);
    ui::TableUse company(ctx.table<db::ZIM14>(), 1);
    ctx.table<db::WSABL>().clear();
    fm::GLOBALREQUEST(ctx) = 0;
    fm::BrowseWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("WSABL_T2"));
    return w.run();
}

void WSABL_F(st::Context& ctx, int kind, QWidget* parent) {
    // Read first, before the form's own work can change the shared request; the value is needed at
    // the end to tell a new record from an edited one.
    const int request = fm::GLOBALREQUEST(ctx);
    ui::TableUse use(ctx.table<db::WSABL>(), 1);
    fm::FormDecl d;
    d.table = &db::WSABL::decl();
    d.tableName = QStringLiteral("wsabl");
    d.title = QStringLiteral("Dokumento šablonas");
    d.autoKey = db::WSABL::ID_KEY;
    d.confirm = fm::Confirm::Cancel23;
    d.deleteBeforeOpen = true;
    d.keyNames = {{db::WSABL::ID_KEY, QStringLiteral("WSA:ID_KEY")}};
    if (kind != kFreeKind) d.prime = [kind](st::Table& t) { fm::recordOf<R>(t).TIPAS = int16_t(kind); };
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("WSABL_F"));
    if (!w.prepare()) return;
    w.setWindowTitle(d.title);
    // build() fills this handle through .as(choose), so the button can be connected just after
    // that call.
    fm::Handle<QPushButton> choose;
    w.build({
        fm::tab(QStringLiteral("Šablonas")),
        fm::display<R>(QStringLiteral("Nr.:"), [](R& r) { return numberText(r.ID); }),
        fm::options(&R::TIPAS, QStringLiteral("Tipas:"), {{QStringLiteral("Sutartis"), 0}}),
        fm::text(&R::PAV, QStringLiteral("Pavadinimas:")).chars(35),
        fm::text(&R::FAILAS, QStringLiteral("Šablono byla:")).chars(250).width(60),
        fm::control(
            QString(),
            [](QWidget* page) {
                auto* b = new QPushButton(QStringLiteral("..."), page);
                b->setObjectName(QStringLiteral("chooseFile"));
                b->setAutoDefault(false);
                return b;
            },
            [] {}, [] { return true; })
            .as(choose),
        fm::text(&R::FAIL_PAV, QStringLiteral("Dokumento byla:")).chars(60),
    });
    auto* file = w.control<QLineEdit>(&R::FAILAS);
    QObject::connect(choose.get(), &QPushButton::clicked, &w, [&w, file] {
        const QString f = QFileDialog::getOpenFileName(&w, QStringLiteral("Pasirinkite šablono bylą"), file->text().trimmed(),
                                                       QStringLiteral("All Files (*.*)"));
        // 250 is the length given to the field above, so a longer path is cut to fit. A cancelled
        // dialog returns empty text and leaves the entry as it was.
        if (!f.isEmpty()) file->setText(QDir::toNativeSeparators(f).left(250));
    });
    if (kind != kFreeKind) w.setEnabled(w.control(&R::TIPAS), false);
    w.okButton()->setText(QStringLiteral("&Tęsti"));
    w.okButton()->setToolTip(QStringLiteral("Patvirtinti pakeitimus ir uždaryti langą."));
    w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
    w.cancelButton()->setToolTip(QStringLiteral("Atšaukti pakeitimus ir uždaryti langą."));
    w.setStatusTip(request == fm::R_INSERT ? QStringLiteral("Naujas įrašas") : QStringLiteral("Redaguojamas įrašas"));
    w.run();
}

}  // namespace hr::docs
