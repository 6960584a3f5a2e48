/*
 * Shows a frameless, non-modal window that INFO makes on the heap and that deletes itself when
 * closed. The picture widget draws its pixmap at the first paint and reuses it afterwards. Mouse
 * presses are handled by the dialog alone, so its children have to let them through. The picture
 * keeps a reference to the Program, which must therefore outlive the window.
 */
#include "program/about.h"

#include "dialogs/mem.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace prog {

namespace {

// The program's picture: drawn here, so no bitmap has to be shipped.
QPixmap programPicture(const Program& program) {
    QPixmap p(ProgramPicture::kSize);
    p.fill(QColor(0x1f, 0x4e, 0x79));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0xf2, 0xb7, 0x05));
    g.drawEllipse(QPointF(55, 55), 32, 32);
    // The background colour again: the small circle and the rounded bar are painted over the
    // yellow disc and look cut out of it, so they must come after it.
    g.setBrush(QColor(0x1f, 0x4e, 0x79));
    g.drawEllipse(QPointF(55, 45), 11, 11);
    g.drawRoundedRect(QRectF(36, 60, 38, 20), 10, 10);
    g.setPen(Qt::white);
    QFont f(QStringLiteral("Arial"), 22, QFont::Bold);
    g.setFont(f);
    // The text boxes start at 100, clear of the disc, which ends at 55 + 32 = 87, and end at 290,
    // inside the width of 300.
    g.drawText(QRectF(100, 20, 190, 40), Qt::AlignLeft | Qt::AlignVCenter, program.pictureTitle);
    f.setPointSize(10);
    f.setBold(false);
    // The painter holds its own copy of the font, so the changes to f count only once it is set
    // again.
    g.setFont(f);
    g.drawText(QRectF(100, 60, 190, 30), Qt::AlignLeft | Qt::AlignVCenter, program.pictureLine);
    return p;
}

}  // namespace

InfoWindow::InfoWindow(const Program& program, QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("INFO"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new ProgramPicture(program, this));
    const app::Mem& m = app::mem();
    for (const QString& line : {m.ZIP1, m.ZIP2, m.ZIP3}) {
        auto* e = new QLineEdit(line, this);
        e->setReadOnly(true);
        e->setFrame(false);
        e->setObjectName(QStringLiteral("line"));
        // Clicks on the lines close the window as well.
        e->setAttribute(Qt::WA_TransparentForMouseEvents);
        v->addWidget(e);
    }
    auto* ver = new QLabel(program.versionText, this);
    ver->setObjectName(QStringLiteral("version"));
    ver->setAlignment(Qt::AlignRight);
    v->addWidget(ver);
}

ProgramPicture::ProgramPicture(const Program& program, QWidget* parent) : QWidget(parent), program_(program) {
    setObjectName(QStringLiteral("picture"));
    setFixedSize(kSize);
}

void ProgramPicture::paintEvent(QPaintEvent*) {
    // Drawn from the Program as it is at the first paint; a title changed later does not show in
    // this window.
    if (picture_.isNull()) picture_ = programPicture(program_);
    QPainter(this).drawPixmap(0, 0, picture_);
}

void InfoWindow::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton || e->button() == Qt::RightButton) close();
}

// Qt sends the second press of a double click here and not to mousePressEvent. The button is not
// looked at, so a double click of the middle one closes the window too.
void InfoWindow::mouseDoubleClickEvent(QMouseEvent*) { close(); }

InfoWindow* INFO(QWidget* parent, const Program& program) {
    // The pointer returned is good only until the window closes, because WA_DeleteOnClose then
    // destroys it; a caller that keeps it needs a QPointer.
    auto* w = new InfoWindow(program, parent);
    w->show();
    return w;
}

}  // namespace prog
