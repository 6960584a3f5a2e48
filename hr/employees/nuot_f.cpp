// The employee photo: NUOT_DAR makes sure the employee has a photo row and
// opens NUOT_F on it.  A picture is taken from a PNG or JPEG file and
// stored as the file's bytes; a file that is no such picture is refused.
#include "forms/form_core.h"
#include "hr/employees/employees.h"
#include "hr/employees/photo.h"
#include "integrity/integrity.h"
#include "tables/employees.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace hr::emp {

// The stored function is returned by reference, so assigning to it replaces the chooser for all
// later calls in the process. An empty result means no file was chosen, and the window then
// changes nothing.
std::function<QString(QWidget*, const QString&)>& photoFileChooser() {
    static std::function<QString(QWidget*, const QString&)> f = [](QWidget* parent, const QString& start) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Choose a File"), start, QStringLiteral("All Files (*.*)"));
    };
    return f;
}

// The checks run from cheapest to dearest: kind of file, size, opening, reading, format, full
// decoding. Each refusal returns nullopt and fills error, which may be null when the caller does
// not want the reason.
std::optional<QByteArray> readPicture(const QString& path, QString* error) {
    QFile f(path);
    // Judged before a byte is read: a file that is not a plain file (a pipe
    // or a device never ends) or is over the limit is not loaded at all.
    const QFileInfo info(path);
    // A path that does not exist passes this test and the size test, so that open fails on it and
    // gives the system's own reason.
    if (info.exists() && !info.isFile()) {
        if (error) *error = QStringLiteral("Pasirinkta byla nėra PNG ar JPEG paveikslas.");
        return std::nullopt;
    }
    // The size in the message is rounded up to whole megabytes: a file one byte over the limit
    // gives 11 MB, where rounding down would print 10 MB against a limit of 10 MB.
    if (info.size() > kPhotoLimit) {
        if (error)
            *error = QStringLiteral("Byla per didelė: %1 MB. Nuotrauka gali būti iki %2 MB.")
                         .arg((info.size() + (1 << 20) - 1) >> 20)
                         .arg(kPhotoLimit >> 20);
        return std::nullopt;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("Bylos nepavyko atidaryti: ") + f.errorString();
        return std::nullopt;
    }
    // A file that grew after the look stops at the limit all the same.
    const QByteArray bytes = f.read(kPhotoLimit + 1);
    // One byte more than the limit was asked for, which tells a file of exactly 10485760 bytes,
    // which is taken, from a longer one.
    if (bytes.size() > kPhotoLimit) {
        if (error) *error = QStringLiteral("Byla per didelė. Nuotrauka gali būti iki %1 MB.").arg(kPhotoLimit >> 20);
        return std::nullopt;
    }
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buf).toLower();
    QImage probe;
    // The format comes from the content, not the file name. It is tested first, so other formats
    // are not decoded here; the decoding then refuses a file that has the right signature but a
    // broken body.
    if ((format != "png" && format != "jpeg" && format != "jpg") || !probe.loadFromData(bytes)) {
        if (error) *error = QStringLiteral("Pasirinkta byla nėra PNG ar JPEG paveikslas.");
        return std::nullopt;
    }
    return bytes;
}

namespace {

// A null pixmap stands for both no bytes and bytes that cannot be decoded, and either shows the
// text instead. The picture is scaled to the label's size, so that must be set before the call: in
// 180 by 220, an 1800 by 1100 picture becomes 180 by 110.
void showPicture(QLabel* l, const QByteArray& bytes) {
    QPixmap pm;
    if (!bytes.isEmpty()) pm.loadFromData(bytes);
    if (pm.isNull()) {
        l->setPixmap(QPixmap());
        l->setText(QStringLiteral("Nėra nuotraukos"));
    } else {
        l->setPixmap(pm.scaled(l->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

// NUOT_F: change and view only.
void NUOT_F(st::Context& ctx, QWidget* parent) {
    fm::Call call(ctx);
    if (call.request == fm::R_INSERT) {
        ui::STANDARDWARNING(ctx, 19);
        return;
    }
    if (call.request == fm::R_DELETE) {
        ui::STANDARDWARNING(ctx, 21);
        return;
    }
    auto& p = ctx.table<db::PAVEIKSL>();
    // The row is the one NUOT_DAR left in the table's record; the snapshot is taken before any
    // button can change it.
    ri::RISNAP(p);
    const QByteArray stored = p.blob(0);
    QDialog d(parent);
    d.setObjectName(QStringLiteral("NUOT_F"));
    d.setWindowTitle(call.request == fm::R_CHANGE ? QStringLiteral("Darbuotojo nuotrauka") : fm::actionTitle(fm::R_VIEW));
    auto* v = new QVBoxLayout(&d);
    auto* picture = new QLabel(&d);
    picture->setObjectName(QStringLiteral("picture"));
    picture->setFixedSize(180, 220);
    picture->setAlignment(Qt::AlignCenter);
    v->addWidget(picture, 0, Qt::AlignHCenter);
    auto* row = new QHBoxLayout;
    auto* choose = new QPushButton(QStringLiteral("..."), &d);
    choose->setObjectName(QStringLiteral("choose"));
    auto* save = new QPushButton(QStringLiteral("Įrašyti"), &d);
    auto* remove = new QPushButton(QStringLiteral("Panaikinti"), &d);
    row->addWidget(choose);
    row->addWidget(save);
    row->addWidget(remove);
    v->addLayout(row);
    auto* path = new QLineEdit(&d);
    path->setObjectName(QStringLiteral("path"));
    path->setMaxLength(250);
    v->addWidget(path);
    v->addWidget(new QLabel(QStringLiteral("Tabelio Nr.: %1").arg(int(p.rec.TN)), &d));
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("Tęsti"), &d);
    auto* cancel = new QPushButton(QStringLiteral("Atšaukti"), &d);
    ok->setDefault(true);
    // Buttons in a dialog take over Enter when they have the focus; switching that off keeps Enter
    // on "Tęsti".
    for (QPushButton* b : {choose, save, remove, cancel}) b->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    v->addLayout(buttons);
    showPicture(picture, stored);

    // Two flags follow a picture on its way: changed means chosen but not yet stored, modified
    // means put in the row while the write has not succeeded. A successful store clears both; a
    // failed one leaves both set.
    auto chosen = std::make_shared<QByteArray>();
    bool changed = false;  // PHOTOCHANGED
    bool modified = false;
    // Result 0 is success. Result 1 asks the user and tries again for as long as the answer is
    // yes; a refusal or another result gives false.
    auto write = [&] {
        for (;;) {
            const int r = ri::RIUPDATE(p, 1);
            if (r != 1) return r == 0;
            if (ui::STANDARDWARNING(ctx, 16) != ui::B_YES) return false;
        }
    };
    auto store = [&] {
        if (!changed) return;
        p.setBlob(0, *chosen);
        modified = true;
        if (write()) {
            changed = false;
            modified = false;
        }
    };
    // A refused file leaves the earlier choice and the picture on screen as they were; only the
    // path field already shows the new name.
    QObject::connect(choose, &QPushButton::clicked, &d, [&] {
        const QString f = photoFileChooser()(&d, path->text());
        if (f.isEmpty()) return;
        path->setText(f);
        QString error;
        auto bytes = readPicture(f, &error);
        if (!bytes) {
            ui::MessageRequest m;
            m.caption = QStringLiteral("Dėmesio");
            m.text = error;
            ui::messageSeam().ask(m);
            return;
        }
        *chosen = *bytes;
        changed = true;
        showPicture(picture, *chosen);
    });
    QObject::connect(save, &QPushButton::clicked, &d, store);
    // Removal is written at once, without waiting for "Tęsti". Clearing changed drops a picture
    // chosen but not saved, which store would otherwise put back.
    QObject::connect(remove, &QPushButton::clicked, &d, [&] {
        p.setBlob(0, QByteArray());
        changed = false;
        if (write()) modified = false;
        showPicture(picture, p.blob(0));
        path->clear();
    });
    QObject::connect(ok, &QPushButton::clicked, &d, [&] {
        store();
        // If the write inside store failed, modified is still set and the write is tried once
        // more; a second failure keeps the window open, so the choice is not lost.
        if (modified && !write()) return;
        call.response = fm::RS_COMPLETED;
        d.accept();
    });
    // Cancel drops only what is not yet written; earlier writes by the save and remove buttons
    // stay.
    QObject::connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
    d.exec();
}

}  // namespace

// The employee is taken from the current ZM01D record, so the caller must have the right card
// loaded. A missing photo row is added with an empty picture first, because NUOT_F refuses to
// insert and can only change a row that exists.
void NUOT_DAR(st::Context& ctx, QWidget* parent) {
    auto& p = ctx.table<db::PAVEIKSL>();
    ui::TableUse use(p, 1);
    const int tn = ctx.table<db::ZM01D>().rec.TN;
    p.clear();
    p.rec.TN = int16_t(tn);
    if (!p.get(db::PAVEIKSL::TN_KEY)) {
        p.clear();
        p.rec.TN = int16_t(tn);
        p.setBlob(0, QByteArray());
        if (!p.add()) {
            ui::STANDARDWARNING(ctx, 14, QStringLiteral("PAVEIKSL"));
            return;
        }
    }
    p.watch();
    // NUOT_F takes its mode from the global request, so the caller's value is kept and put back
    // afterwards.
    const int keep = fm::GLOBALREQUEST(ctx);
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    NUOT_F(ctx, parent);
    fm::GLOBALREQUEST(ctx) = keep;
}

}  // namespace hr::emp
