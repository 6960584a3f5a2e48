// The options window "Sukurti HTML dokumentą" of a list's HTML export:
// the rows shown, or all rows of the current view in batches of ten
// between timer events, so the cancel button works during a long export.
#include "dialogs/mem.h"
#include "forms/browse.h"
#include "hr/employees/employees.h"
#include "hr/employees/html_export.h"
#include "refs/pavad.h"
#include "tables/employees.h"
#include "ui/warnings.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace hr::emp {

namespace {

db::ZM01D_Rec& rec(st::Table& t) { return fm::recordOf<db::ZM01D_Rec>(t); }

void stopMessage(const QString& text) {
    ui::MessageRequest m;
    m.caption = QStringLiteral("Klaida");
    m.icon = ui::Icon::Exclamation;
    m.text = text;
    ui::messageSeam().ask(m);
}

}  // namespace

// Runs as a modal dialog, so the local file and timer, captured by reference in the handlers, live
// until exec has returned and no handler can run any more.
void HTML_EXPORT(st::Context& ctx, fm::BrowseWindow& list, QWidget* parent) {
    list.view().sync();
    HtmlState& hs = htmlState();
    hs.HTMLWORKPATH = QDir::currentPath();
    hs.HTMLOUTPUTFILENAME = QDir(hs.HTMLWORKPATH).filePath(QStringLiteral("TEMP.HTM"));
    hs.recordsRead = 0;
    // The export reads other records into the list's own record buffer, so its bytes are copied
    // first and put back at the end; otherwise the list would be left holding the last exported
    // employee.
    const QByteArray keepBuffer(reinterpret_cast<const char*>(list.table().buffer()), int(list.table().decl().recordSize));

    QDialog d(parent);
    d.setObjectName(QStringLiteral("HTML_EXPORT"));
    d.setWindowTitle(QStringLiteral("Sukurti HTML dokumentą"));
    auto* v = new QVBoxLayout(&d);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("HTML bylą:"), &d));
    auto* name = new QLineEdit(hs.HTMLOUTPUTFILENAME, &d);
    name->setObjectName(QStringLiteral("HTMLOUTPUTFILENAME"));
    name->setMaxLength(80);
    row->addWidget(name, 1);
    auto* browse = new QPushButton(QStringLiteral("..."), &d);
    row->addWidget(browse);
    v->addLayout(row);
    auto* buttons = new QHBoxLayout;
    auto* shown = new QPushButton(QStringLiteral("&Tik rodomus įrašus"), &d);
    auto* all = new QPushButton(QStringLiteral("&Visus įrašus"), &d);
    auto* cancel = new QPushButton(QStringLiteral("&Atšaukti"), &d);
    // Enter makes the file of the rows shown; "..." only chooses its name.
    shown->setDefault(true);
    browse->setAutoDefault(false);
    buttons->addWidget(shown);
    buttons->addWidget(all);
    buttons->addWidget(cancel);
    v->addLayout(buttons);
    auto* progress = new QLabel(&d);
    progress->setObjectName(QStringLiteral("progress"));
    v->addWidget(progress);

    HtmlFile file;
    QTimer timer;
    timer.setInterval(10);
    st::Table& t = list.table();
    // Hides the buttons that start an export, so a running one cannot be started again and only
    // cancel remains. The file name is read at this moment, whether typed or chosen. A failure is
    // reported here; the callers then just close the window.
    auto header = [&] {
        browse->hide();
        shown->hide();
        all->hide();
        progress->setText(QStringLiteral("Building Header"));
        hs.HTMLOUTPUTFILENAME = name->text();
        if (!file.open(hs.HTMLOUTPUTFILENAME, employeeListTitle(), employeeListHeaders())) {
            stopMessage(file.errorText());
            return false;
        }
        return true;
    };
    // Stops the timer before closing so that no later batch writes to a closed file. The isOpen
    // test lets it be called twice, as happens when a handler has closed the file and the code
    // after exec calls it again.
    auto close = [&] {
        timer.stop();
        if (file.isOpen() && !file.close()) stopMessage(file.errorText());
    };
    QObject::connect(browse, &QPushButton::clicked, &d, [&] {
        const QString f = QFileDialog::getSaveFileName(&d, QStringLiteral("Enter the name of your HTML File"), name->text(),
                                                       QStringLiteral("HTML Files (*.HTM);;All Files (*.*)"));
        if (!f.isEmpty()) name->setText(f);
    });
    // getPosition must come before rec, which reads the table's current record. A row that cannot
    // be fetched ends the loop, and the rows written so far still get the ending.
    QObject::connect(shown, &QPushButton::clicked, &d, [&] {
        if (header()) {
            for (const fm::PageRow& r : list.view().page()) {
                if (!t.getPosition(r.id())) break;
                if (!file.row(employeeCells(rec(t), refs::PAVADIN2(ctx, 33, rec(t).PAR)))) {
                    stopMessage(file.errorText());
                    break;
                }
            }
            close();
        }
        d.accept();
    });
    // All rows: the view from its start, ten records per timer event.
    const fm::SortDecl& sd = list.view().sortDecl();
    // A copy, so the whole export filters with the values in force when the window opened.
    const fm::FilterVars vars = list.view().vars();
    QObject::connect(all, &QPushButton::clicked, &d, [&] {
        if (!header()) {
            d.accept();
            return;
        }
        hs.iconFrame = 1;
        // Goes to the start of the sort's key; the first next in the timer handler then gives the
        // first record.
        t.set(sd.key);
        timer.start();
    });
    QObject::connect(&timer, &QTimer::timeout, &d, [&] {
        // Only records that pass the filter count towards the ten: 25 of them take three events,
        // writing ten, ten and five, and the third finds the end.
        for (int i = 0; i < 10; ++i) {
            bool more = t.next();
            while (more && sd.filter && !sd.filter(t, vars)) more = t.next();
            if (!more) {
                // Running out of records is the normal end, so the error state is cleared for the
                // code that runs next.
                ctx.error().clear();
                close();
                d.accept();
                return;
            }
            ++hs.recordsRead;
            if (!file.row(employeeCells(rec(t), refs::PAVADIN2(ctx, 33, rec(t).PAR)))) {
                stopMessage(file.errorText());
                close();
                d.accept();
                return;
            }
        }
        progress->setText(QStringLiteral("Processing. Record Read: %1").arg(hs.recordsRead));
        hs.iconFrame = hs.iconFrame >= 15 ? 1 : hs.iconFrame + 1;
    });
    QObject::connect(cancel, &QPushButton::clicked, &d, [&] {
        // Whatever was written stays a complete document.
        close();
        d.reject();
    });
    d.exec();
    // Needed for a window closed with Esc or from its frame, which reaches none of the handlers
    // above and may leave the timer running.
    close();
    QDir::setCurrent(hs.HTMLWORKPATH);
    std::memcpy(list.table().buffer(), keepBuffer.constData(), size_t(keepBuffer.size()));
}

}  // namespace hr::emp
