/*
 * Brings a work table to a state in which it can be opened, dropping and creating it anew when a
 * trial open fails. BYLOS_TAISYMAS first asks databaseFault, so that nothing is removed when the
 * database itself is at fault; then remakeWorkFile does the work and remakeFailed turns its code
 * into a message. Failures travel in the error state of the table's context, so the order of the
 * storage calls matters.
 */
#include "program/bylos_taisymas.h"

#include "dialogs/mem.h"
#include "dialogs/presenter.h"
#include "storage/context.h"
#include "storage/database_name.h"
#include "ui/warnings.h"

#include <QDir>
#include <QFileInfo>

namespace prog {

namespace {

bool recreate(st::Table& t) {
    t.remove();
    // Whatever error the removal left is cleared, so a code read after a failed create is not a
    // leftover of it.
    t.context().error().clear();
    if (!t.create()) return false;
    t.close();
    return true;
}

}  // namespace

NoticeWindow::NoticeWindow(const QString& label, const QString& name) {
    dlg::presenter().noticeOpen(label, name, QStringLiteral("Tvarkoma . Laukite !"));
}
NoticeWindow::~NoticeWindow() { dlg::presenter().noticeClose(); }

bool databaseFault(st::Table& t) {
    st::Context& ctx = t.context();
    const st::StoreKind kind = ctx.store().locate(t.name()).kind;
    // An error already recorded as E_FILE_SYSTEM skips the connection attempt. With any other
    // code, a connection that can be had means the fault is the table's own.
    if (ctx.error().code != st::E_FILE_SYSTEM && ctx.connection(kind)) return false;
    // Copied only after the attempt above, so an error which that attempt records is the one
    // judged and shown.
    const st::ErrorState e = ctx.error();
    if (e.code != st::E_FILE_SYSTEM) return false;
    ui::MessageRequest r;
    r.caption = QStringLiteral("Klaida:") + QString::number(e.code) + e.text;
    r.text = QStringLiteral("Negalima atidaryti duomenų bazės: ") + st::databaseName(ctx.store(), kind) + QStringLiteral("|") +
             e.fileText + QStringLiteral("|   Apskaita naudotis negalima!");
    r.buttons = ui::B_OK;
    r.defaultButton = ui::B_OK;
    ui::messageSeam().ask(r);
    return true;
}

int remakeWorkFile(st::Table& t) {
    st::Context& ctx = t.context();
    const QString name = t.name().trimmed().left(30);
    if (recreate(t)) return 0;
    int code = ctx.errorCode();
    // One more try, and only for a missing path under the default directory, in any letter case:
    // c:\temp\a passes. Any other failure goes back to the caller as it is.
    if (code == st::E_PATH && name.toUpper().contains(QLatin1String("C:\\TEMP"))) {
        // The default work directory: make it (its last folder level only).
        const QString dir = QDir::cleanPath(ctx.store().path(app::state().lfa.LPCSTR));
        // The result of mkdir is not looked at; the second recreate tells whether it helped, and
        // its code replaces the first one.
        QDir().mkdir(dir);
        if (recreate(t)) return 0;
        code = ctx.errorCode();
    }
    return code;
}

void remakeFailed(st::Table& t, int code) {
    st::Context& ctx = t.context();
    const QString name = t.name().trimmed().left(30);
    const int slash = name.lastIndexOf(QLatin1Char('\\'));
    // The folder keeps its last backslash: for D:\W\a.dat the slash is at 4 and the folder is
    // D:\W\. A name without one gives an empty folder.
    const QString folder = slash >= 0 ? name.left(slash + 1) : QString();
    QString text;
    // Must stand before the plain E_PATH case, which would catch this one as well.
    if (code == st::E_PATH && name.toUpper().contains(QLatin1String("C:\\TEMP"))) {
        text = QStringLiteral("Negalima sukurti failo:") + name + QStringLiteral("|Nėra \"TEMP\" katalogo.");
    } else if (code == st::E_PATH) {
        text = QStringLiteral("Negalima sukurti  failo:") + name + QStringLiteral("|Nėra \"") + folder +
               QStringLiteral("\" katalogo.");
    } else if (code == st::E_ACCESS || code == st::E_LOCKED) {
        // Another program has the file: the storage layer says so as "locked".
        text = QStringLiteral("         Bylos perkūrimo klaida. | Byla:") + name + QStringLiteral(" užimta.");
    } else {
        text = QStringLiteral("Negalima sukurti ar atidaryti laikino failo:") + name;
    }
    ui::MessageRequest r;
    // The code is the caller's, but its text is read from the context now, so the context must
    // still hold that same failure.
    r.caption = QStringLiteral("Klaida:") + QString::number(code) + ctx.errorText();
    r.text = text;
    r.buttons = ui::B_OK;
    r.defaultButton = ui::B_OK;
    ui::messageSeam().ask(r);
}

bool BYLOS_TAISYMAS(st::Table& t, int mode) {
    (void)mode;  // the one mode: a work file that may be thrown away
    const QString name = t.name().trimmed().left(30);
    // A table that opens is only closed again and keeps its contents.
    if (t.open(st::M_DEFAULT)) {
        t.close();
        return true;
    }
    if (databaseFault(t)) return false;
    // Stays up until the function returns, so also while remakeFailed shows its message.
    NoticeWindow notice(QStringLiteral("Byla"), name);
    const int code = remakeWorkFile(t);
    if (code == 0) return true;
    remakeFailed(t, code);
    return false;
}

}  // namespace prog
