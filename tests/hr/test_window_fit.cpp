// Every window the program opens today, on a 1366×768 screen: each lies
// within the screen (an MDI child within the frame's visible area) with
// room for its title bar, its OK is the default button, no label, button or
// column title is cut, and no text is English.  The menu's entries are
// chosen one by one; the windows they open are explored in turn (the forms
// of their lists, a card's lists and their forms, a list's own buttons and
// menu, a form's photo and pickers, the messages and shared dialogs they
// show), checked as they come up and closed again.  In a frame of 1024×600
// each window is also laid out cleanly: nothing cut, nothing overlapping.
#include "dialogs/windows.h"
#include "fleet/core/helpers.h"
#include "fleet/fuel/fuel_windows.h"
#include "fleet/fuel/kuro_kontr_f.h"
#include "fleet/fuel/mko_que.h"
#include "fleet/lists/pickers.h"
#include "fleet/lists/wemars.h"
#include "fleet/program.h"
#include "fleet/reports/zin14_f.h"
#include "fleet/vehicles/mat_aut.h"
#include "fleet/vehicles/vehicles.h"
#include "fleet/waybills/issued_waybills.h"
#include "fleet/waybills/mars_aut.h"
#include "fleet/waybills/waybill_prints.h"
#include "fleet/waybills/waybills.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "hr/core/program.h"
#include "hr/documents/certificate_print.h"
#include "hr/documents/employee_prints.h"
#include "hr/orders/orders.h"
#include "hr/reports/windows.h"
#include "hr/sick/ata_serga_r.h"
#include "hr/sick/windows.h"
#include "hr/sodra/notices.h"
#include "hr/sodra/sd9.h"
#include "hr/sodra/sodr_1_2_sd.h"
#include "hr/vacations/report_windows.h"
#include "program/frame.h"
#include "refs/pavad_t1.h"
#include "report/email_window.h"
#include "report/param_window.h"
#include "report/preview.h"
#include "start_fixture.h"
#include "support/modal_closer.h"
#include "support/window_lookup.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/fleet.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/fit_screen.h"
#include "ui/message_box.h"
#include "ui/procedures.h"
#include "ui/program_locale.h"
#include "ui/window_context.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFocusFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRubberBand>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QSizeGrip>
#include <QSlider>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>
#include <map>
#include <set>

using namespace testing_support;

namespace {

const QSize kScreen(1366, 768);
const int kTitleBar = 30;

QString plain(QString s) {
    s.remove(QLatin1Char('&'));
    return s;
}

// The buttons that are a window's OK (the HTML export's is its first way
// to make the file).
bool isOk(const QString& text) {
    static const QStringList ok = {QStringLiteral("Tęsti"), QStringLiteral("Gerai"), QStringLiteral("Išrinkti"),
                                   QStringLiteral("Pasirinkti"), QStringLiteral("Tik rodomus įrašus")};
    return ok.contains(plain(text).trimmed());
}

class Checker {
public:
    QStringList faults;
    QStringList seen;
    // Also checks the layout of every window: nothing clipped, nothing
    // overlapping (the windows of a small frame).
    bool layout = false;
    // The program's frame: a window that belongs to no other is centred on it.
    QWidget* frame = nullptr;

    // `own`: a window of the program's; Qt's own dialogs (file, page set-up,
    // print) are checked for their place and their language only.
    void check(QWidget* w, const QString& how, bool own = true) {
        if (!w) return;
        const QString name = how + QStringLiteral(" \"") + w->windowTitle() + QStringLiteral("\"");
        seen << name;
        QCoreApplication::processEvents();
        const QRect screen = w->screen() ? w->screen()->availableGeometry() : QRect(QPoint(0, 0), kScreen);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
            const QRect area = sub->mdiArea()->viewport()->rect();
            if (!area.contains(sub->geometry()))
                faults << name + QStringLiteral(": lies outside the frame's visible area (%1 in %2)")
                                     .arg(rect(sub->geometry()), rect(area));
        } else if (!screen.contains(w->window()->frameGeometry())) {
            faults << name + QStringLiteral(": lies outside the screen (%1)").arg(rect(w->window()->frameGeometry()));
        } else if (!w->window()->isMaximized() && w->window()->frameGeometry().height() > screen.height() - kTitleBar) {
            // The offscreen screen draws no title bar; a desktop does.
            faults << name + QStringLiteral(": leaves no room for its title bar (%1)").arg(rect(w->window()->frameGeometry()));
        } else if (QWidget* win = w->window(); win != frame && !win->isMaximized() && !ownerGone(win)) {
            // Centred on what it belongs to, unless that would run past an
            // edge of the screen: then it lies at that edge.
            const QRect over = ownerRect(win);
            const QRect g = win->frameGeometry();
            auto placed = [](int at, int size, int overAt, int overSize, int low, int high) {
                const int centred = overAt + (overSize - size) / 2;
                if (centred < low) return at == low;
                if (centred + size > high) return at + size == high;
                return std::abs(at - centred) <= 1;
            };
            if (!placed(g.x(), g.width(), over.x(), over.width(), screen.left(), screen.right() + 1) ||
                !placed(g.y(), g.height(), over.y(), over.height(), screen.top(), screen.bottom() + 1))
                faults << name + QStringLiteral(": is not centred on what it belongs to (%1 over %2)").arg(rect(g), rect(over));
        }
        // A window is wide enough for its title bar to show its title whole,
        // a message box too.
        if (QWidget* win = w->window();
            own && win != frame && !qobject_cast<QMdiSubWindow*>(w->parentWidget()) && win->width() < ui::titleWidth(win))
            faults << name + QStringLiteral(": its title is cut (%1 of %2 px)").arg(win->width()).arg(ui::titleWidth(win));
        if (own) checkOwn(w, name);
        // Texts in Lithuanian: no word of the English a window falls back
        // on, in its title, labels, buttons, tabs, column titles, menus and
        // tips.
        QStringList texts{w->windowTitle()};
        for (QLabel* l : w->findChildren<QLabel*>())
            // The status bar's weekday and date are English by the program's own rule.
            if (l->objectName() != QLatin1String("zone3")) texts << l->text();
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) texts << b->text();
        for (QWidget* c : w->findChildren<QWidget*>()) texts << c->toolTip() << c->whatsThis();
        texts << w->toolTip();
        for (QGroupBox* g : w->findChildren<QGroupBox*>()) texts << g->title();
        for (QTabWidget* t : w->findChildren<QTabWidget*>())
            for (int i = 0; i < t->count(); ++i) texts << t->tabText(i) << t->tabToolTip(i);
        for (QTabBar* t : w->findChildren<QTabBar*>())
            for (int i = 0; i < t->count(); ++i) texts << t->tabText(i) << t->tabToolTip(i);
        for (QTableWidget* t : w->findChildren<QTableWidget*>())
            for (int i = 0; i < t->columnCount(); ++i)
                if (t->horizontalHeaderItem(i)) texts << t->horizontalHeaderItem(i)->text();
        for (QMenuBar* m : w->findChildren<QMenuBar*>())
            for (QAction* a : m->actions()) texts << a->text() << a->toolTip();
        for (QAction* a : w->findChildren<QAction*>()) texts << a->text() << a->toolTip();
        // The print server's own names of its printers are names.
        QStringList names;
        if (!own)
            for (const QPrinterInfo& p : QPrinterInfo::availablePrinters())
                names << p.printerName() << p.description() << p.makeAndModel() << p.location();
        names.removeAll(QString());
        for (QString t : texts) {
            const QString shown = t;
            for (const QString& o : quoted()) t.remove(o);
            for (const QString& n : names) t.remove(n);
            if (const QString word = englishWord(t); !word.isEmpty())
                faults << name + QStringLiteral(": \"%1\" is English (%2)").arg(shown.left(60), word);
        }
        if (own) checkDates(w, name);
        if (own && layout) checkLayout(w, w, name);
    }

private:
    // The texts the system quotes as they stand, English ones included: the
    // preview's zoom text, the standard warnings' captions and texts, the
    // captions of the file dialogs.
    static const QStringList& quoted() {
        static const QStringList q = {
            QStringLiteral("No Zoom"),
            QStringLiteral("\"Windows Logon Name\""),
            QStringLiteral("Invalid Request"),
            QStringLiteral("This procedure was called to change a record, however changes are not allowed for this "
                           "procedure.  Press OK to return to the calling procedure"),
            QStringLiteral("Duplicate Key Error"),
            QStringLiteral("Update Operation Error"),
            QStringLiteral("Record Insert Error"),
            QStringLiteral("Enter the name of your HTML File"),
            QStringLiteral("Choose a File"),
            QStringLiteral("Path Not Found"),
            QStringLiteral("Access Denied"),
            QStringLiteral("Directory Already Exists"),
            QStringLiteral("Browsing the ATOIST file")};
        return q;
    }
    // Every date a list or form shows is in the one date display of the
    // screen (yyyy.mm.dd), and a date column shows its dates whole.
    void checkDates(QWidget* w, const QString& name) {
        static const QRegularExpression date(QStringLiteral("\\b(19|20)\\d\\d([-/.])\\d\\d\\2\\d\\d\\b"));
        auto look = [&](const QString& text, const QString& where) {
            for (auto m = date.globalMatch(text); m.hasNext();) {
                const QRegularExpressionMatch d = m.next();
                if (d.captured(2) != QLatin1String("."))
                    faults << name + QStringLiteral(": %1 shows the date \"%2\" in another style").arg(where, d.captured(0));
            }
        };
        for (QLineEdit* e : w->findChildren<QLineEdit*>())
            if (e->isVisibleTo(w)) look(e->text(), QStringLiteral("a field"));
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->isVisibleTo(w) && l->objectName() != QLatin1String("zone3")) look(l->text(), QStringLiteral("a label"));
        for (QTableWidget* t : w->findChildren<QTableWidget*>()) {
            if (!t->isVisibleTo(w)) continue;
            for (int r = 0; r < t->rowCount(); ++r)
                for (int c = 0; c < t->columnCount(); ++c) {
                    const QTableWidgetItem* i = t->item(r, c);
                    if (!i || t->isColumnHidden(c) || t->columnWidth(c) <= 4) continue;
                    look(i->text(), QStringLiteral("column \"%1\"")
                                        .arg(t->horizontalHeaderItem(c) ? t->horizontalHeaderItem(c)->text() : QString()));
                    if (date.match(i->text()).hasMatch() &&
                        t->fontMetrics().horizontalAdvance(i->text().trimmed()) > t->columnWidth(c) - 4)
                        faults << name + QStringLiteral(": column \"%1\" cuts the date \"%2\" (%3 px)")
                                             .arg(t->horizontalHeaderItem(c) ? t->horizontalHeaderItem(c)->text() : QString(),
                                                  i->text())
                                             .arg(t->columnWidth(c));
                }
        }
    }
    void checkOwn(QWidget* w, const QString& name) {
        // The OK, when the window has one, is the default button (a form
        // with a pick button inside, as the waybill's issued-blank pick,
        // has one of its OK words as its default).
        QPushButton* ok = nullptr;
        QPushButton* def = nullptr;
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            if (!b->isVisibleTo(w)) continue;
            if (isOk(b->text()) && !ok) ok = b;
            if (b->isDefault()) def = b;
        }
        // A message's default is the answer the message itself proposes.
        if (qobject_cast<QMessageBox*>(w)) ok = def = nullptr;
        if (ok && def != ok && !(def && isOk(def->text())))
            faults << name + QStringLiteral(": the default button is %1, not \"%2\"")
                                 .arg(def ? QStringLiteral("\"") + plain(def->text()) + QStringLiteral("\"")
                                          : QStringLiteral("none"),
                                      plain(ok->text()));
        // A window whose one way out is "Uždaryti" (its choices are kept as
        // they are made) has that as its default.
        if (!ok && def && !isOk(def->text()) && plain(def->text()) != QStringLiteral("Uždaryti"))
            faults << name + QStringLiteral(": a side button \"%1\" is the default").arg(plain(def->text()));
        // No text cut: what a label or a button shows fits its width.
        for (QLabel* l : w->findChildren<QLabel*>()) {
            if (!l->isVisibleTo(w) || l->text().isEmpty() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text()))
                continue;
            if (l->wordWrap()) {
                if (l->heightForWidth(l->contentsRect().width()) > l->contentsRect().height() + 1)
                    faults << name + QStringLiteral(": label \"%1\" is cut").arg(l->text().left(40));
                continue;
            }
            int need = 0;
            for (const QString& line : plain(l->text()).split(QLatin1Char('\n')))
                need = std::max(need, l->fontMetrics().horizontalAdvance(line));
            if (need > l->contentsRect().width())
                faults << name + QStringLiteral(": label \"%1\" is cut (%2 of %3 px)")
                                     .arg(l->text().left(40))
                                     .arg(l->contentsRect().width())
                                     .arg(need);
        }
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(w) || b->text().isEmpty()) continue;
            if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b)) continue;
            int need = b->fontMetrics().horizontalAdvance(plain(b->text()));
            if (!b->icon().isNull()) need += b->iconSize().width() + 4;
            // The indicator of a check box or radio button, or a push button's bevel.
            int room = b->width() -
                       (qobject_cast<QPushButton*>(b) ? 6 : b->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) + 4);
            if (need > room)
                faults << name + QStringLiteral(": button \"%1\" is cut (%2 of %3 px)").arg(plain(b->text())).arg(room).arg(need);
        }
        // A tab's caption is not shortened (a tab bar of many scrolls them
        // into view whole), and a drop list's choice shows whole.
        for (QTabBar* t : w->findChildren<QTabBar*>()) {
            if (!t->isVisibleTo(w)) continue;
            for (int i = 0; i < t->count(); ++i) {
                if (!t->isTabVisible(i)) continue;
                const int need = t->fontMetrics().horizontalAdvance(plain(t->tabText(i))) +
                                 t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
                if (t->tabRect(i).width() < need)
                    faults << name + QStringLiteral(": tab \"%1\" is cut (%2 of %3 px)")
                                         .arg(plain(t->tabText(i)))
                                         .arg(t->tabRect(i).width())
                                         .arg(need);
            }
        }
        for (QComboBox* b : w->findChildren<QComboBox*>()) {
            if (!b->isVisibleTo(w) || b->isEditable() || b->currentText().isEmpty()) continue;
            QStyleOptionComboBox o;
            o.initFrom(b);
            const int room = b->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, b).width();
            const int need = b->fontMetrics().horizontalAdvance(b->currentText());
            if (need > room)
                faults << name +
                              QStringLiteral(": drop list \"%1\" is cut (%2 of %3 px)").arg(b->currentText()).arg(room).arg(need);
        }
        // A form's date shows its whole picture.
        for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
            const QString picture = e->property("datePicture").toString();
            if (!e->isVisibleTo(w) || picture.isEmpty()) continue;
            const int need = e->fontMetrics().horizontalAdvance(fm::widestDate(picture, e->fontMetrics()));
            if (need > window_test::textRoom(e))
                faults << name + QStringLiteral(": the date %1 is cut (%2 of %3 px)")
                                     .arg(e->objectName())
                                     .arg(window_test::textRoom(e))
                                     .arg(need);
        }
        // Nor a list's column title.
        for (QTableWidget* t : w->findChildren<QTableWidget*>()) {
            QFont bold = t->horizontalHeader()->font();
            bold.setBold(true);
            for (int i = 0; i < t->columnCount(); ++i) {
                if (t->isColumnHidden(i) || !t->horizontalHeaderItem(i)) continue;
                const int need = QFontMetrics(bold).horizontalAdvance(t->horizontalHeaderItem(i)->text());
                if (need > t->columnWidth(i))
                    faults << name + QStringLiteral(": column \"%1\" is cut (%2 of %3 px)")
                                         .arg(t->horizontalHeaderItem(i)->text())
                                         .arg(t->columnWidth(i))
                                         .arg(need);
            }
        }
    }
    // What a window belongs to, as the user sees it: the part of its
    // parent that shows (a list inside the frame, a dialog), else the frame.
    // A message stands over the window that asked, placed over it as it
    // opens; the walk, which presses buttons of windows below a modal one,
    // may close that window while the message is still up.
    static bool ownerGone(const QWidget* win) {
        const QWidget* p = win->parentWidget();
        return p && p->isWindow() && !p->isVisible();
    }
    QRect ownerRect(QWidget* win) const {
        QWidget* p = win->parentWidget();
        if (!p || !p->isVisible()) return frame && frame != win ? frame->frameGeometry() : win->screen()->availableGeometry();
        if (p->isWindow()) return p->frameGeometry();
        QWidget* top = p->window();
        const QRect shown =
            QRect(p->mapToGlobal(QPoint(0, 0)), p->size()).intersected(QRect(top->mapToGlobal(QPoint(0, 0)), top->size()));
        return shown.isEmpty() ? top->frameGeometry() : shown;
    }
    // A control drawn whole by itself: what is inside it is its own affair.
    static bool control(const QWidget* c) {
        return qobject_cast<const QAbstractScrollArea*>(c) || qobject_cast<const QComboBox*>(c) ||
               qobject_cast<const QAbstractSpinBox*>(c) || qobject_cast<const QTabBar*>(c) || qobject_cast<const QLineEdit*>(c) ||
               qobject_cast<const QAbstractButton*>(c) || qobject_cast<const QLabel*>(c) || qobject_cast<const QMenuBar*>(c) ||
               qobject_cast<const QProgressBar*>(c) || qobject_cast<const QAbstractSlider*>(c) ||
               qobject_cast<const QCalendarWidget*>(c);
    }
    static QString what(const QWidget* c) {
        QString text;
        if (auto* l = qobject_cast<const QLabel*>(c)) text = l->text();
        else if (auto* b = qobject_cast<const QAbstractButton*>(c)) text = plain(b->text());
        else if (auto* g = qobject_cast<const QGroupBox*>(c)) text = g->title();
        else if (auto* e = qobject_cast<const QLineEdit*>(c)) text = e->objectName();
        QString out = QString::fromLatin1(c->metaObject()->className());
        if (!text.isEmpty()) out += QStringLiteral(" \"") + text.left(30) + QLatin1Char('"');
        else if (!c->objectName().isEmpty()) out += QLatin1Char(' ') + c->objectName();
        return out;
    }
    // Each control lies within its parent and is not squeezed below the
    // height it needs; no two controls of one parent overlap.  A scroll
    // area's contents are checked within their own size.
    void checkLayout(QWidget* p, QWidget* top, const QString& name) {
        if (auto* area = qobject_cast<QScrollArea*>(p)) {
            if (area->widget()) checkLayout(area->widget(), top, name);
            return;
        }
        QList<QWidget*> kids;
        for (QObject* o : p->children()) {
            auto* c = qobject_cast<QWidget*>(o);
            if (!c || c->isWindow() || !c->isVisibleTo(top)) continue;
            if (qobject_cast<QFocusFrame*>(c) || qobject_cast<QRubberBand*>(c) || qobject_cast<QSizeGrip*>(c) ||
                qobject_cast<QSplitterHandle*>(c))
                continue;
            kids << c;
        }
        const QRect room = p->rect();
        for (QWidget* c : kids) {
            const QRect g = c->geometry();
            if (!room.contains(g))
                faults << name + QStringLiteral(": %1 is cut by its parent %2 (%3 in %4)")
                                     .arg(what(c), what(p), rect(g), rect(room));
            else if (control(c) && !qobject_cast<QAbstractScrollArea*>(c) && c->height() < c->minimumSizeHint().height())
                faults << name + QStringLiteral(": %1 is squeezed (%2 of %3 px high)")
                                     .arg(what(c))
                                     .arg(c->height())
                                     .arg(c->minimumSizeHint().height());
        }
        // The tab widget's own pane and tab bar meet as its style draws them.
        if (!qobject_cast<QTabWidget*>(p))
            for (qsizetype i = 0; i < kids.size(); ++i)
                for (qsizetype j = i + 1; j < kids.size(); ++j)
                    if (const QRect both = kids[i]->geometry().intersected(kids[j]->geometry()); !both.isEmpty())
                        faults << name + QStringLiteral(": %1 and %2 overlap (%3)").arg(what(kids[i]), what(kids[j]), rect(both));
        for (QWidget* c : kids)
            if (!control(c) || qobject_cast<QScrollArea*>(c)) checkLayout(c, top, name);
    }
    static QString englishWord(const QString& text) {
        static const QSet<QString> english = {
            QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Close"),
            QStringLiteral("Save"), QStringLiteral("Open"), QStringLiteral("Apply"), QStringLiteral("Help"),
            QStringLiteral("File"), QStringLiteral("Name"), QStringLiteral("Print"), QStringLiteral("Page"),
            QStringLiteral("Setup"), QStringLiteral("Look"), QStringLiteral("Browse"), QStringLiteral("Select"),
            QStringLiteral("Delete"), QStringLiteral("Insert"), QStringLiteral("Edit"), QStringLiteral("Exit"),
            QStringLiteral("Search"), QStringLiteral("Find"), QStringLiteral("Error"), QStringLiteral("Warning"),
            QStringLiteral("Abort"), QStringLiteral("Retry"), QStringLiteral("Ignore"), QStringLiteral("Discard"),
            QStringLiteral("Reset"), QStringLiteral("Restore"), QStringLiteral("Defaults"), QStringLiteral("Directory"),
            QStringLiteral("Folder"), QStringLiteral("Back"), QStringLiteral("Forward"), QStringLiteral("Next"),
            QStringLiteral("Previous"), QStringLiteral("Finish"), QStringLiteral("Preview"), QStringLiteral("Printer"),
            QStringLiteral("Options"), QStringLiteral("Properties"), QStringLiteral("Copy"), QStringLiteral("Paste"),
            QStringLiteral("Undo"), QStringLiteral("Redo"), QStringLiteral("Clear"), QStringLiteral("Remove"),
            QStringLiteral("New"), QStringLiteral("Settings"), QStringLiteral("Send"), QStringLiteral("Date"),
            QStringLiteral("Time"), QStringLiteral("Size"), QStringLiteral("Type"), QStringLiteral("the"), QStringLiteral("and"),
            QStringLiteral("this"), QStringLiteral("down"), QStringLiteral("Application"), QStringLiteral("Choose"),
            QStringLiteral("Photo"),
            // a date in the desktop's English rather than the program's Lithuanian
            QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
            QStringLiteral("Friday"), QStringLiteral("Saturday"), QStringLiteral("Sunday"), QStringLiteral("January"),
            QStringLiteral("February"), QStringLiteral("March"), QStringLiteral("April"), QStringLiteral("May"),
            QStringLiteral("June"), QStringLiteral("July"), QStringLiteral("August"), QStringLiteral("September"),
            QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
        static const QRegularExpression nonLetters(QStringLiteral("[^\\p{L}]+"));
        for (const QString& word : plain(text).split(nonLetters, Qt::SkipEmptyParts))
            if (english.contains(word) || english.contains(word.left(1).toUpper() + word.mid(1))) return word;
        return QString();
    }
    static QString rect(const QRect& r) {
        return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
};

// Opens what a window opens in turn: the update form of each list in it
// (a list of its own or one embedded in a card), the windows of a list's own
// buttons and menu, and a form's side buttons (the photo, the pickers).  The
// windows that come up are modal: the watch below checks them, explores
// them too and closes them again.
class Explorer {
public:
    explicit Explorer(Checker& c) : c_(c) {}
    Checker& checker() { return c_; }

    void explore(QWidget* w, const QString& how) {
        if (qEnvironmentVariableIsSet("WINDOW_FIT_TRACE")) qInfo() << "explore" << depth_ << how << w->windowTitle();
        c_.check(w, how);
        if (depth_ >= 4) return;
        ++depth_;
        QPointer<QWidget> keep(w);
        std::vector<QPointer<fm::BrowseWindow>> lists;
        if (auto* b = qobject_cast<fm::BrowseWindow*>(w)) lists.emplace_back(b);
        for (fm::BrowseWindow* b : w->findChildren<fm::BrowseWindow*>()) lists.emplace_back(b);
        for (const QPointer<fm::BrowseWindow>& b : lists) {
            if (!b || b->selectMode()) continue;
            if (b->view().empty()) b->doInsert();
            else b->doChange();
            if (!b) continue;
            for (int i = 0; b && i < b->extraButtonCount(); ++i)
                if (b->extraButton(i)->isEnabled()) b->extraButton(i)->click();
            if (!b) continue;
            for (QMenuBar* bar : b->findChildren<QMenuBar*>())
                for (QAction* a : actionsOf(bar))
                    if (b && a->isEnabled() && a->isVisible()) a->trigger();
        }
        if (auto* f = qobject_cast<fm::FormWindow*>(w)) {
            std::vector<QPointer<QAbstractButton>> side;
            for (QAbstractButton* b : f->findChildren<QAbstractButton*>()) {
                if (!qobject_cast<QToolButton*>(b) && !qobject_cast<QPushButton*>(b)) continue;
                if (isOk(b->text()) || plain(b->text()) == QLatin1String("Atšaukti") || b->parentWidget() == f->tabs()) continue;
                // Only the buttons of the form itself, not those of a list in it.
                bool inList = false;
                for (QWidget* p = b->parentWidget(); p && p != f; p = p->parentWidget())
                    if (qobject_cast<fm::BrowseWindow*>(p) || qobject_cast<QTabBar*>(p)) inList = true;
                if (!inList) side.emplace_back(b);
            }
            for (const QPointer<QAbstractButton>& b : side)
                if (keep && b && b->isEnabled()) b->click();
        }
        --depth_;
    }

private:
    static QList<QAction*> actionsOf(QWidget* w) {
        QList<QAction*> out;
        for (QAction* a : w->actions()) {
            if (a->isSeparator()) continue;
            if (QMenu* m = a->menu()) out << actionsOf(m);
            else out << a;
        }
        return out;
    }
    Checker& c_;
    int depth_ = 0;
};

// Checks every modal window as it comes up, explores it and closes it again;
// a pop-up menu is closed unchosen.
class ModalWatch {
public:
    explicit ModalWatch(Explorer& e) : e_(e) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(5);
    }
    // The entry the next pop-up menu that offers it is answered with.
    QString choose;

private:
    void poll() {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            if (auto* menu = qobject_cast<QMenu*>(popup); menu && !choose.isEmpty()) {
                for (QAction* a : menu->actions())
                    if (plain(a->text()) == choose) {
                        choose.clear();
                        menu->setActiveAction(a);
                        QTest::keyClick(menu, Qt::Key_Return);
                        return;
                    }
            }
            popup->close();
            return;
        }
        if (testing_support::escapeRowEditedInPlace()) return;
        QWidget* m = QApplication::activeModalWidget();
        if (!m || busy_.count(m)) return;
        // The window is dealt with from a timer of its own: a timer is not
        // fired again while its last firing runs, and exploring the window
        // runs the event loops of the windows it opens.
        busy_.insert(m);
        if (known_.insert(m).second)
            QObject::connect(m, &QObject::destroyed, [this, m] {
                known_.erase(m);
                busy_.erase(m);
                checked_.erase(m);
            });
        QTimer::singleShot(0, m, [this, m] { handle(m); });
    }
    void handle(QWidget* m) {
        QPointer<QWidget> keep(m);
        // Each window is explored once; one that stays up is only closed
        // again.  A window made later at the same address is a new one.
        const bool again = !checked_.insert(m).second;
        if (!again) {
            // Qt's own dialogs (file, page set-up, print): their place and
            // their language.
            if (qobject_cast<QFileDialog*>(m) || qobject_cast<QPageSetupDialog*>(m) || qobject_cast<QPrintDialog*>(m))
                e_.checker().check(m, QStringLiteral("Qt's dialog"), false);
            else e_.explore(m, QStringLiteral("modal"));
        }
        if (keep) {
            if (auto* f = qobject_cast<fm::FormWindow*>(m)) f->cancel();
            else if (QAbstractButton* yes = givingUp(m)) yes->click();
            else if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
            else m->close();
            busy_.erase(m);
        }
    }
    // A closing question is answered so that the window closes unsaved:
    // most propose that answer (whether to save the changes: no), but
    // whether to give up the changes proposes to go back to the form, so
    // its yes is taken.
    static QAbstractButton* givingUp(QWidget* m) {
        auto* box = qobject_cast<QMessageBox*>(m);
        if (!box || box->windowTitle() != QStringLiteral("Pakeitimo atsisakymas")) return nullptr;
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QMessageBox::YesRole) return b;
        return nullptr;
    }
    Explorer& e_;
    QTimer timer_;
    std::set<QWidget*> busy_;
    std::set<QWidget*> checked_;
    std::set<QWidget*> known_;
};

// The message boxes as the program shows them.  Where the program would end
// (a table it cannot open, as on a full disk) the walk fails, naming the
// message before, and the process ends as the program's does.  An exception
// must not leave through the event loops of the windows open then: a dialog
// left that way keeps its loop, and closing it afterwards crashed.  Nothing
// on the stack is destroyed on that way out, so the data folder is removed
// here.
struct WindowSeam final : ui::MessageSeam {
    explicit WindowSeam(QString folder) : folder_(std::move(folder)) { ui::setMessageSeam(this); }
    ~WindowSeam() override { ui::setMessageSeam(nullptr); }
    int ask(const ui::MessageRequest& m) override {
        last_ = m.caption + QStringLiteral(": ") + m.text;
        return box.ask(m);
    }
    [[noreturn]] void endProgram(int code) override {
        ADD_FAILURE() << "the program ended (" << code << ") after the message \"" << last_.toStdString() << "\"";
        QDir(folder_).removeRecursively();
        std::exit(1);
    }
    ui::MessageBoxSeam box;

private:
    QString folder_, last_;
};
struct WindowPresenter {
    WindowPresenter() { dlg::setPresenter(&windows); }
    ~WindowPresenter() { dlg::setPresenter(nullptr); }
    dlg::WidgetPresenter windows;
};

}  // namespace

namespace {

// The program's frame on the demo folder and every window its menu opens,
// explored in turn.
// With a frame size, the frame is that size, not maximised, and every window
// is also checked for a clean layout.  Restored, the frame has the size it
// is made with and lies at the screen's bottom right, so that a window
// centred on it would run past the screen.
void walkProgram(const prog::Program& program, size_t minEntries, int minSeen, QSize frameSize = QSize(),
                 const std::function<void(prog::MainFrame&, st::Store&)>& further = {}, bool restored = false,
                 const QStringList& mustSee = {}) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), kScreen);
    // The report windows keep the store the walk's windows hand them: put
    // back after that store is gone, so that a walk after this one (of the
    // other program, or this one again) is not left with it.
    Restore<rpt::MailEnvironment> mail(rpt::mailEnvironment());
    Restore<rpt::PreviewEnvironment> preview(rpt::previewEnvironment());
    // The program's own demo rows after the shared demo company's.
    DemoFolder folder(st::Backend::SQLite, true,
                      program.id == hr::program().id ? std::function<bool(st::Context&)>() : program.demo);
    ASSERT_TRUE(folder.demoOk);
    // The messages and the shared dialogs come up as the windows they are.
    WindowSeam seam(folder.inst.root());
    WindowPresenter presenter;
    // A message of the start-up is answered too.
    Checker c;
    c.layout = frameSize.isValid();
    Explorer explorer(c);
    ModalWatch watch(explorer);
    ScriptedLogin login;
    prog::StartupOptions opt;
    opt.osUser = QStringLiteral("operatorius");
    opt.computerName = QStringLiteral("DARBO-VIETA-1");
    opt.prompt = &login;
    prog::MainFrame frame(folder.store(), program);
    c.frame = &frame;
    ASSERT_EQ(frame.start(opt), prog::Outcome::Run);
    if (frameSize.isValid()) {
        frame.setWindowState(Qt::WindowNoState);
        frame.showNormal();
        frame.setGeometry(QRect(QPoint(0, 0), frameSize));
        QCoreApplication::processEvents();
        // The whole frame, its border included, is that size.
        frame.resize(frameSize - (frame.frameGeometry().size() - frame.size()));
        frame.move(0, 0);
    } else if (restored) {
        frame.setWindowState(Qt::WindowNoState);
        frame.showNormal();
        QCoreApplication::processEvents();
        const QRect screen = frame.screen()->availableGeometry();
        frame.move(screen.bottomRight() - QPoint(frame.frameGeometry().width() - 1, frame.frameGeometry().height() - 1));
    } else {
        frame.showMaximized();
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QCoreApplication::processEvents();
    if (frameSize.isValid()) {
        ASSERT_EQ(frame.frameGeometry().size(), frameSize);
    }
    frame.tick();  // the status bar's date and time
    c.check(&frame, QStringLiteral("frame"));

    std::vector<std::pair<QString, QString>> entries;  // path, procedure
    QStringList unbuilt;
    forEachEntry(frame.menuModel(), [&](prog::MenuEntry& e, const QString& path) {
        if (e.procedure.isEmpty()) return;
        if (!ui::procedures().has(e.procedure)) {
            unbuilt << e.procedure;
            return;
        }
        // Ends the program.
        if (e.procedure == QLatin1String("EXIT")) return;
        entries.emplace_back(path, e.procedure);
    });
    ASSERT_GE(entries.size(), minEntries);
    std::set<QString> started;
    for (const auto& [path, procedure] : entries) {
        if (!started.insert(procedure).second) continue;
        SCOPED_TRACE(path.toStdString());
        const QWidgetList before = QApplication::topLevelWidgets();
        frame.choose(path);
        QCoreApplication::processEvents();
        for (QMdiSubWindow* sub : frame.mdi()->subWindowList()) explorer.explore(sub->widget(), procedure);
        for (QWidget* t : QApplication::topLevelWidgets())
            if (!before.contains(t) && t->isVisible() && t != &frame) {
                c.check(t, procedure);
                t->close();
            }
        frame.mdi()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // The parameter windows of the timesheet prints and reports, from the
    // print menus of the monthly timesheets and of the group sheets.
    const struct {
        const char *list, *entry, *title;
    } prints[] = {{"TABNEW", "Darbo laiko apskaitos žin. *", "Laikotarpis"},
                  {"TABNEW", "Darbo įvykio ataskaita *", "Pasirinkite"},
                  {"TABNEW", "Darbo laiko detalizacija *", "Darbo laiko detalizacija"},
                  {"TABGRUP", "Darbo laiko apskaitos žin.", "Laikotarpis"},
                  {"TABGRUP", "Vienetinio darbo užmokesčio žin.", "Laikotarpis"},
                  {"TABGRUP", "Kompensacijų už kilnojamojo pobūdžio darbą žin.", "Laikotarpis"}};
    for (const auto& [list, entry, title] : prints) {
        SCOPED_TRACE(entry);
        QString path;
        for (const auto& [p, procedure] : entries)
            if (procedure == QLatin1String(list)) path = p;
        // Only the HR program keeps timesheets.
        if (path.isEmpty()) continue;
        frame.choose(path);
        QCoreApplication::processEvents();
        ASSERT_FALSE(frame.mdi()->subWindowList().isEmpty());
        QWidget* w = frame.mdi()->subWindowList().last()->widget();
        // The group sheets open on no group: the demo's work group is chosen.
        if (auto* group = w->findChild<QLineEdit*>(QStringLiteral("DGRUPE"))) {
            group->setText(QStringLiteral("3"));
            emit group->editingFinished();
            QCoreApplication::processEvents();
        }
        QPushButton* print = w->findChild<QPushButton*>(QStringLiteral("print"));
        ASSERT_NE(print, nullptr);
        ASSERT_TRUE(print->isEnabled());
        const QString seenTitle = QLatin1Char('"') + QString::fromUtf8(title) + QLatin1Char('"');
        const qsizetype before = c.seen.filter(seenTitle).size();
        watch.choose = QString::fromUtf8(entry);
        print->click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(watch.choose.isEmpty());
        EXPECT_EQ(c.seen.filter(seenTitle).size(), before + 1);
        frame.mdi()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // The contract-change printout's window, for a change order of the demo
    // (the card's orders list highlights the hiring order, which prints nothing).
    if (ui::procedures().has(QStringLiteral("SUT_PAKEIT_R"))) {
        st::Context cx(folder.store());
        auto& o = cx.table<db::PASKYR>();
        ASSERT_TRUE(o.open());
        o.set(db::PASKYR::TN_KEY);
        bool change = false;
        while (!change && o.next()) change = o.rec.PR_POZ.str() == QLatin1String("1");
        ASSERT_TRUE(change);
        const qsizetype before = c.seen.filter(QStringLiteral("\"Sutarties pakeitimai\"")).size();
        ui::Launch l;
        l.procedure = QStringLiteral("SUT_PAKEIT_R");
        l.ctx = &cx;
        l.parent = &frame;
        ui::procedures().start(l);
        QCoreApplication::processEvents();
        EXPECT_EQ(c.seen.filter(QStringLiteral("\"Sutarties pakeitimai\"")).size(), before + 1);
    }
    // The order printouts' window of extra lines, in the HR program.
    if (program.id == hr::program().id) {
        const qsizetype before = c.seen.filter(QStringLiteral("\"Papildoma informacija\"")).size();
        hr::IVE2_EIL_F(frame.context(), &frame);
        QCoreApplication::processEvents();
        EXPECT_EQ(c.seen.filter(QStringLiteral("\"Papildoma informacija\"")).size(), before + 1);
    }
    // The group vacation orders, from the employee list's menu: the list, an
    // order with one line of a demo employee, its form, and the line's form
    // with the list of the employee's working years and their balances.
    if (program.id == hr::program().id) {
        st::Context cx(folder.store());
        auto& z = cx.table<db::ZM01D>();
        ASSERT_TRUE(z.open());
        z.set(db::ZM01D::TN_KEY);
        bool hired = false;
        while (!hired && z.next()) hired = z.rec.DPDAT != 0;
        ASSERT_TRUE(hired);
        auto& a = cx.table<db::ATOISA>();
        auto& b = cx.table<db::ATOISB>();
        ASSERT_TRUE(ui::useTable(a, 1) && ui::useTable(b, 1));
        a.clear();
        a.rec.ID = 1;
        a.rec.AN = QStringLiteral("1");
        a.rec.AD = st::dayNumber(2024, 10, 1);
        a.rec.APR = st::dayNumber(2024, 10, 7);
        a.rec.APB = st::dayNumber(2024, 10, 18);
        ASSERT_TRUE(a.add());
        b.clear();
        b.rec.ID = 1;
        b.rec.TN = z.rec.TN;
        b.rec.APR = a.rec.APR;
        b.rec.APB = a.rec.APB;
        ASSERT_TRUE(b.add());
        ui::unuseTable(a);
        ui::unuseTable(b);
        auto seen = [&c](const char* title) { return c.seen.filter(QString::fromUtf8(title)).size(); };
        const qsizetype lists = seen("\"Grupiniai  atostogų įsakymai\""), orders = seen("\"Grupinis atostogų įsakymas\""),
                        lines = seen("modal \"Atostogos\"");
        ui::Launch l;
        l.procedure = QStringLiteral("ATOIS_GR");
        l.ctx = &cx;
        l.parent = &frame;
        ui::procedures().start(l);
        QCoreApplication::processEvents();
        ASSERT_FALSE(frame.mdi()->subWindowList().isEmpty());
        explorer.explore(frame.mdi()->subWindowList().last()->widget(), QStringLiteral("ATOIS_GR"));
        EXPECT_EQ(seen("\"Grupiniai  atostogų įsakymai\""), lists + 1);
        EXPECT_GT(seen("\"Grupinis atostogų įsakymas\""), orders);
        EXPECT_GT(seen("modal \"Atostogos\""), lines);
        frame.mdi()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // The staff records from the employee list's menu: the qualification
    // orders with the demo's order, its form and its line's form; the
    // safety trainings with the demo's training, its form and a
    // participant's; the trip orders with the demo's order, its form and
    // its line's form; an employee's upgrades and attestations; the order
    // print's window.
    if (program.id == hr::program().id) {
        st::Context cx(folder.store());
        auto& z = cx.table<db::ZM01D>();
        ASSERT_TRUE(z.open());
        z.set(db::ZM01D::TN_KEY);
        ASSERT_TRUE(z.next());
        for (st::Table* t :
             std::initializer_list<st::Table*>{&cx.table<db::KVALIS>(), &cx.table<db::DSSMOK>(), &cx.table<db::KOM_DIRA>()}) {
            ASSERT_TRUE(t->open());
            EXPECT_GT(t->records(), 0) << t->label();
            t->close();
        }
        auto seen = [&c](const char* title) { return c.seen.filter(QString::fromUtf8(title)).size(); };
        const char* titles[] = {"\"Kvalifikacijų įsakymai\"",
                                "\"Kvalifikacijų įsakymas\"",
                                "modal \"Įsakymas\"",
                                "\"DSS Mokymai\"",
                                "\"DSS mokymas\"",
                                "\"Kvalifikacijos kėlimas\"",
                                "\"Atestacijos\"",
                                "\"Papildoma informacija\"",
                                "\"Paskatinimai ir nuobaudos\"",
                                "\"Pasirinkite...\"",
                                "\"Naujas įrašas\"",
                                "\"Pakeitimo atsisakymas\"",
                                "\"Komandiruočių įsakymai\""};
        std::vector<qsizetype> before;
        for (const char* title : titles) before.push_back(seen(title));
        for (const char* name : {"KVALIFIKACIJOS_T", "DSS_MOK", "KOMANDIRUOTES_T"}) {
            ui::Launch l;
            l.procedure = QString::fromLatin1(name);
            l.ctx = &cx;
            l.parent = &frame;
            ui::procedures().start(l);
            QCoreApplication::processEvents();
            ASSERT_FALSE(frame.mdi()->subWindowList().isEmpty());
            explorer.explore(frame.mdi()->subWindowList().last()->widget(), QString::fromLatin1(name));
            frame.mdi()->closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        for (const char* name : {"KVALIF_T", "ATEST_T", "PASKNB_T", "PASKNUOB_R", "ZMHIG_R"}) {
            ui::Launch l;
            l.procedure = QString::fromLatin1(name);
            l.ctx = &cx;
            l.parent = &frame;
            ui::procedures().start(l);
            QCoreApplication::processEvents();
        }
        // The card's record forms, each on a new row of the employee (a new
        // booklet proposes the latest order's position, so closing it asks
        // whether to give it up).
        for (const char* name : {"INVENTOR_F", "PASKNB_F_S", "ZMHIG_F"}) {
            ui::Launch l;
            l.procedure = QString::fromLatin1(name);
            l.ctx = &cx;
            l.parent = &frame;
            const int tn = z.rec.TN;
            for (st::Table* t : std::initializer_list<st::Table*>{&cx.table<db::INVENTORIUS>(), &cx.table<db::ZMHIG>(),
                                                                  &cx.table<db::PASKNUOB>()}) {
                t->clear();
                t->setField(0, tn);
            }
            fm::callWith(cx, fm::R_INSERT, [&] { ui::procedures().start(l); });
            QCoreApplication::processEvents();
        }
        hr::KOMANDIR_R_F(frame.context(), &frame);
        QCoreApplication::processEvents();
        for (size_t i = 0; i < std::size(titles); ++i) EXPECT_GT(seen(titles[i]), before[i]) << titles[i];
    }
    // The employee list's order printouts on the demo, each for an employee
    // whose orders it prints: the windows they ask first (the dismissal
    // orders' "Informacija", closed, prints nothing) and no missing data.
    if (ui::procedures().has(QStringLiteral("D8_R2"))) {
        st::Context cx(folder.store());
        std::map<int, QString> lastKind;
        {
            auto& o = cx.table<db::PASKYR>();
            ASSERT_TRUE(o.open());
            o.set(db::PASKYR::TN_KEY);
            while (o.next()) lastKind[o.rec.TN] = o.rec.PR_POZ.str();
            o.close();
        }
        auto& z = cx.table<db::ZM01D>();
        ASSERT_TRUE(z.open());
        auto seen = [&c](const char* title) {
            return c.seen.filter(QLatin1Char('"') + QString::fromUtf8(title) + QLatin1Char('"')).size();
        };
        const qsizetype asked = seen("Informacija"), extra = seen("Papildoma informacija"), missing = seen("Trūksta duomenų");
        const struct {
            const char* kind;
            std::vector<const char*> printouts;
        } runs[] = {{"0", {"D1_R2", "D1_R3", "D1_R"}}, {"1", {"D5_R2", "D5_R"}}, {"2", {"D8_R", "D8_R2"}}};
        for (const auto& r : runs) {
            z.set(db::ZM01D::TN_KEY);
            bool found = false;
            while (!found && z.next())
                found = z.rec.DPDAT != 0 && lastKind[z.rec.TN] == QLatin1String(r.kind) && (*r.kind != '2' || z.rec.ATDAT != 0);
            ASSERT_TRUE(found) << r.kind;
            for (const char* name : r.printouts) {
                ui::Launch l;
                l.procedure = QString::fromLatin1(name);
                l.ctx = &cx;
                l.parent = &frame;
                ui::procedures().start(l);
                QCoreApplication::processEvents();
            }
        }
        EXPECT_EQ(seen("Informacija"), asked + 2);
        EXPECT_EQ(seen("Papildoma informacija"), extra + 3);
        EXPECT_EQ(seen("Trūksta duomenų"), missing);
    }
    // The notices window of the other kind: the menu's two items start one
    // procedure, which the walk above opened once.
    if (program.id == hr::program().id) {
        for (int kind : {1, 2}) {
            const QString title = QStringLiteral("\"Forma %1-SD\"").arg(kind);
            const qsizetype before = c.seen.filter(title).size();
            app::state().X_NR = int16_t(kind);
            hr::sodra::SODR_1_2_SD(frame.context(), &frame);
            QCoreApplication::processEvents();
            EXPECT_EQ(c.seen.filter(title).size(), before + 1) << kind;
        }
    }
    // The 12-SD list over a row of its own (the demo collects none) and the
    // 9-SD window.
    if (program.id == hr::program().id) {
        st::Context& ctx = frame.context();
        auto& q = ctx.table<db::QSD12>();
        ASSERT_TRUE(ui::useTable(q, 1));
        q.clear();
        q.rec.TN = 2;
        q.rec.PVT = QStringLiteral("VARDENĖ PAVARDENĖ");
        q.rec.NUO = st::dayNumber(2024, 3, 1);
        q.rec.IKI = st::dayNumber(2024, 3, 31);
        ASSERT_TRUE(q.add());
        const qsizetype before = c.seen.filter(QStringLiteral("\"12-SD\"")).size();
        hr::sodra::F12SD(ctx, QStringLiteral("0"), &frame);
        QCoreApplication::processEvents();
        EXPECT_EQ(c.seen.filter(QStringLiteral("\"12-SD\"")).size(), before + 1);
        ui::unuseTable(q);
        // The 9-SD window, which the card opens for a child-care leave.
        const qsizetype shown = c.seen.size();
        hr::sodra::Sd9Choice choice;
        hr::sodra::MAS25_F(ctx, choice, &frame);
        QCoreApplication::processEvents();
        EXPECT_GT(c.seen.size(), shown);
        // The work-ID certificates' parameter windows.
        for (auto open : {hr::docs::NUMER_F, hr::docs::NUMER_F2}) {
            const qsizetype before = c.seen.size();
            hr::docs::CertificateChoice certificate;
            open(ctx, certificate, &frame);
            QCoreApplication::processEvents();
            EXPECT_GT(c.seen.size(), before);
        }
    }
    // The windows no menu entry opens: the forms' pick lists and the like.
    if (further) further(frame, folder.store());
    // Qt's own dialogs as the program opens them: the preview's save
    // dialog, the print and page set-up dialogs.
    {
        const qsizetype before = c.seen.filter(QStringLiteral("Qt's dialog")).size();
        QFileDialog save(&frame, QStringLiteral("Pasirinkite kur išsagoti"), QString(), QStringLiteral("All files (*.pdf)"));
        save.setAcceptMode(QFileDialog::AcceptSave);
        save.exec();
        QPrinter printer;
        QPrintDialog print(&printer, &frame);
        print.exec();
        QPageSetupDialog page(&printer, &frame);
        page.exec();
        EXPECT_EQ(c.seen.filter(QStringLiteral("Qt's dialog")).size(), before + 3);
    }
    EXPECT_TRUE(c.faults.isEmpty()) << c.faults.join(QLatin1Char('\n')).toStdString() << "\n\nchecked:\n"
                                    << c.seen.join(QLatin1Char('\n')).toStdString();
    // What the menu opens came up (for the HR program: the list, the card
    // with its lists' forms, every reference list with its form and the
    // messages they give).
    EXPECT_GE(c.seen.size(), minSeen) << c.seen.join(QLatin1Char('\n')).toStdString()
                                      << "\n\nnot built yet: " << unbuilt.join(QLatin1Char(' ')).toStdString();
    // Windows the walk must reach, each by a part of the line it is seen
    // as (how it was opened and its title).
    for (const QString& w : mustSee) EXPECT_FALSE(c.seen.filter(w).isEmpty()) << w.toStdString();
}

}  // namespace

namespace {

// The sick-leave windows the menu walk over the demo does not open: a new
// notice's header, the sick-employees parameters behind the sort choice,
// and a new certificate of a card.
void sickWindows(prog::MainFrame& frame, st::Store& store) {
    st::Context ctx(store);
    ui::TableUse useA(ctx.table<db::NP_SDA>(), 1), useB(ctx.table<db::BIULDAT>(), 1);
    ctx.table<db::NP_SDA>().clear();
    fm::GLOBALREQUEST(ctx) = fm::R_INSERT;
    hr::sick::NP_SDA_F(ctx);
    hr::sick::SickReportParams p = hr::sick::SickReportParams::current();
    hr::sick::ATA_SERGA_F(ctx, p, &frame);
    ctx.table<db::BIULDAT>().clear();
    ctx.table<db::BIULDAT>().rec.TN = 1;
    fm::GLOBALREQUEST(ctx) = fm::R_INSERT;
    hr::sick::BIULDAT_F(ctx);
}

// The vacation reports' parameter windows, each checked as it comes up
// (the usage report's opens behind its sort choice, which the walk cancels).
void vacationReportWindows(prog::MainFrame& frame, st::Store& store) {
    st::Context ctx(store);
    int order = 0;
    bool whole = false;
    EXPECT_EQ(hr::vac::ATA52_F(ctx, &frame), fm::RS_CANCELLED);
    EXPECT_EQ(hr::vac::ATA52_R3_F(ctx, 1, &order, &whole, &frame), fm::RS_CANCELLED);
    EXPECT_EQ(hr::vac::ATA52_R32_F(ctx, &frame), fm::RS_CANCELLED);
    hr::vac::ATA52_R5_F(ctx, &order, &whole, &frame);
    EXPECT_EQ(fm::GLOBALRESPONSE(ctx), fm::RS_CANCELLED);
}

// The employee lists' parameter, period and order windows, each checked as
// it comes up and cancelled.
void employeeListWindows(prog::MainFrame& frame, st::Store& store) {
    st::Context ctx(store);
    int count = 0, age = 14;
    int32_t date = 0;
    for (int w = 0; w < 12; ++w) {
        fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
        switch (w) {
            case 0: EXPECT_EQ(hr::reports::ATA05_F(ctx, &frame), fm::RS_CANCELLED); break;
            case 1: EXPECT_EQ(hr::reports::LAIK_F5(ctx, &frame), fm::RS_CANCELLED); break;
            case 2: EXPECT_EQ(hr::reports::LAIK_F(ctx, false, &frame), fm::RS_CANCELLED); break;
            case 3: EXPECT_EQ(hr::reports::LAIK1_F(ctx, &frame), fm::RS_CANCELLED); break;
            case 4: EXPECT_EQ(hr::reports::DARB_SK_F(ctx, &frame), fm::RS_CANCELLED); break;
            case 5: EXPECT_EQ(hr::reports::MAS20_F(ctx, &frame), fm::RS_CANCELLED); break;
            case 6: EXPECT_EQ(hr::reports::VAIKAI12_F(ctx, count, date, &frame), fm::RS_CANCELLED); break;
            case 7: EXPECT_EQ(hr::reports::VAIKAI14_F(ctx, age, date, &frame), fm::RS_CANCELLED); break;
            case 8: EXPECT_EQ(hr::reports::ISSILAV_F(ctx, &frame), fm::RS_CANCELLED); break;
            case 9: EXPECT_EQ(hr::reports::BAND_LAIK_F(ctx, &frame), fm::RS_CANCELLED); break;
            case 10: EXPECT_EQ(hr::reports::LAIK_F6(ctx, &frame), fm::RS_CANCELLED); break;
            default: {
                hr::reports::BirthdayChoice c{2024, 6, 2024, 6};
                EXPECT_EQ(hr::reports::GIMT(ctx, c, &frame), fm::RS_CANCELLED);
                break;
            }
        }
    }
    EXPECT_FALSE(hr::reports::DARB_R_ORDER(&frame));
    EXPECT_FALSE(rpt::SORT_CHOICE(QStringLiteral("pavardę, vardą|telefoną"), QStringLiteral("Pasirinkite..."),
                                  QStringLiteral("Rūšiuoti pagal:"), QStringLiteral("Tęsti"), QStringLiteral("Atšaukti"),
                                  &frame));
}

// The small forms of the employee's requests and of the offer to change
// working conditions.
void documentPrintWindows(prog::MainFrame& frame, st::Store& store) {
    st::Context ctx(store);
    int32_t date = 0;
    QString position, name;
    EXPECT_EQ(hr::docs::PRAS_F(ctx, &date, &frame), fm::RS_CANCELLED);
    EXPECT_EQ(hr::docs::PRAS_F2(ctx, &date, &position, &frame), fm::RS_CANCELLED);
    EXPECT_EQ(hr::docs::SIUL_DARB_SAL_F(ctx, &position, &name, &frame), fm::RS_CANCELLED);
}

void hrWindows(prog::MainFrame& frame, st::Store& store) {
    sickWindows(frame, store);
    vacationReportWindows(frame, store);
    employeeListWindows(frame, store);
    documentPrintWindows(frame, store);
}

}  // namespace

// The Word templates' list from the menu, its form, and the chooser that
// the card's contract list opens as a modal window.
const QStringList kHrWindowsReached = {QStringLiteral("WSABL_T \"Dokumentų šablonai (W)\""),
                                       QStringLiteral("modal \"Dokumentų šablonai (W)\""),
                                       QStringLiteral("\"Dokumento šablonas\"")};

TEST(WindowFit, EveryWindowFitsTheScreenAndItsOkIsTheDefault) {
    walkProgram(hr::program(), 15, 100, QSize(), hrWindows, false, kHrWindowsReached);
}

// The fleet program's frame and what its menu opens today.
TEST(WindowFit, EveryWindowOfTheFleetProgramFits) {
    walkProgram(fleet::program(), 5, 20, QSize(), [](prog::MainFrame& frame, st::Store& store) {
        st::Context base(store);
        ui::Launch l;
        l.ctx = &base;
        std::shared_ptr<st::Context> ctx = ui::windowContext(l);
        // The expense items carry intermediate accounts.
        auto& z = ctx->table<db::ZIM14>();
        ui::TableUse use(z);
        z.set(-1);
        ASSERT_TRUE(z.next());
        z.rec.ZUB = 1;
        ASSERT_TRUE(z.put());
        // The reference browse in both modes, and from it the item form of
        // the lists the fleet keeps.
        for (int list : {1, 2, 14, 38}) {
            fm::GLOBALREQUEST(*ctx) = 0;
            refs::PAV_T_E(*ctx, list, &frame);
        }
        fm::GLOBALREQUEST(*ctx) = fm::R_SELECT;
        refs::PAV_T_E(*ctx, 1, &frame);
        // The pick lists, and the routes register with its form and sort
        // window.
        for (auto list : {fleet::zm01d_t, fleet::SP_T1, fleet::KOR_TI, fleet::DRKM_T_}) {
            fm::GLOBALREQUEST(*ctx) = fm::R_SELECT;
            list(*ctx, &frame);
        }
        fm::GLOBALREQUEST(*ctx) = 0;
        fleet::WEMARS(*ctx, &frame);
        // The vehicles' small pick list, and the vehicle form of the vessel.
        fm::GLOBALREQUEST(*ctx) = fm::R_SELECT;
        fleet::aut_t1(*ctx, &frame);
        // The vehicle form and the history form of a lorry and of a vessel,
        // and the responsible employee's form.
        {
            auto& a = ctx->table<db::AUT>();
            auto& n = ctx->table<db::AUT_NORM>();
            ui::TableUse vehicles(a, 1);
            ui::TableUse history(n, 1);
            for (int inv : {101, 103}) {
                a.clear();
                a.rec.INV = inv;
                ASSERT_TRUE(a.get(db::AUT::INV_KEY));
                fm::GLOBALREQUEST(*ctx) = fm::R_CHANGE;
                fleet::aut_f(*ctx, &frame);
                n.clear();
                n.rec.INV = inv;
                n.rec.GAL_PRAD = st::dayNumber(2000, 1, 1);
                ASSERT_TRUE(n.get(db::AUT_NORM::INV_KEY));
                fm::GLOBALREQUEST(*ctx) = fm::R_CHANGE;
                fleet::normu_ist_f(*ctx, &frame);
            }
            auto& m = ctx->table<db::MAT_AUT>();
            ui::TableUse links(m, 1);
            m.clear();
            fm::GLOBALREQUEST(*ctx) = fm::R_INSERT;
            fleet::mat_aut_f(*ctx, &frame);
        }
        fleet::MKO_QUE(*ctx, 0, &frame);
        // The fuel control's parameter window, and the statements' period.
        fleet::kuro_kontr_f(*ctx, &frame);
        fleet::zin14_f(*ctx, &frame);
        // The fuel purchases' window on its other two tabs (the menu opens
        // it on the first), and the card holders as a list and a pick list.
        for (int tab : {1, 2}) {
            fm::GLOBALREQUEST(*ctx) = 0;
            fleet::kuras_k w(*ctx, &frame);
            w.setTab(tab);
            w.exec();
        }
        for (int request : {0, int(fm::R_SELECT)}) {
            fm::GLOBALREQUEST(*ctx) = request;
            fleet::kortma_t(*ctx, &frame);
        }
        // The vehicle routes, listed with their form and as a pick list.
        fm::GLOBALREQUEST(*ctx) = 0;
        fleet::mars_aut_t(*ctx, &frame);
        fm::GLOBALREQUEST(*ctx) = fm::R_SELECT;
        fleet::mars_aut_t(*ctx, &frame);
        {
            ui::TableUse routes(ctx->table<db::MARS_AUT>(), 1);
            ctx->table<db::MARS_AUT>().clear();
            fm::GLOBALREQUEST(*ctx) = fm::R_INSERT;
            fleet::mars_aut_f(*ctx, &frame);
        }
        // The drivers of the period, a driver's month of the demo and both
        // line forms on a new line of it; the accounts check's warning.
        fm::GLOBALREQUEST(*ctx) = 0;
        fleet::f44at(*ctx, &frame);
        {
            auto& a = ctx->table<db::F44A>();
            ui::TableUse months(a, 1);
            a.clear();
            a.set(-1);
            ASSERT_TRUE(a.next());
            fm::GLOBALREQUEST(*ctx) = fm::R_CHANGE;
            fleet::f44af(*ctx, &frame);
            for (auto form : {fleet::f44bf, fleet::f44bf_vair}) {
                auto& b = ctx->table<db::F44B>();
                b.clear();
                b.rec.MT = a.rec.MT;
                b.rec.M = a.rec.M;
                b.rec.TN = a.rec.TN;
                fm::GLOBALREQUEST(*ctx) = fm::R_INSERT;
                form(*ctx, &frame);
            }
        }
        // The printouts' approver and period windows.
        fleet::Approver approver;
        fleet::kel_lapas_f(*ctx, approver, &frame);
        fleet::kl_zurnal_f(*ctx, &frame);
        // The issue form in both kinds (the filled waybill of a driver's
        // month, and the reprint of an issued empty template), the issued
        // waybill's form, the search and the pick list.
        {
            auto& a = ctx->table<db::F44A>();
            auto& k = ctx->table<db::KLAPAI>();
            ui::TableUse months(a, 1), issued(k, 1);
            a.clear();
            a.set(-1);
            ASSERT_TRUE(a.next());
            k.clear();
            k.set(-1);
            ASSERT_TRUE(k.next());
            const db::KLAPAI_Rec first = k.rec;
            fleet::WaybillPrintJob& job = fleet::printJob(*ctx);
            job = fleet::WaybillPrintJob();
            job.KL_METAI = a.rec.MT;
            job.KL_MENUO = a.rec.M;
            job.TN = a.rec.TN;
            fleet::KL_SPAUSDINIMAS(*ctx, &frame);
            job.KL_PAIESKA = 1;
            job.INV = first.INV;
            job.SER = first.SER.str();
            job.NR = first.NR;
            job.DT = first.NUO;
            job.DT2 = first.IKI;
            fleet::KL_SPAUSDINIMAS(*ctx, &frame);
            k.rec = first;
            ASSERT_TRUE(k.get(db::KLAPAI::SER_KEY));
            fm::GLOBALREQUEST(*ctx) = fm::R_CHANGE;
            fleet::kel_lapai_f2(*ctx, &frame);
            fm::GLOBALREQUEST(*ctx) = 0;
            fleet::kel_lapai_t2(*ctx, &frame);
            fm::GLOBALREQUEST(*ctx) = fm::R_SELECT;
            fleet::kel_lapai_t(*ctx, a.rec.MT, a.rec.M, &frame);
        }
        fleet::laisk(*ctx);
    });
}

// In a frame of 1024×600 the windows are laid out cleanly: nothing is cut
// and no control overlaps another.
TEST(WindowFit, EveryWindowLaysOutCleanlyInASmallFrame) { walkProgram(hr::program(), 15, 100, QSize(1024, 600), hrWindows); }
// From a frame of its default size low at the right of the screen, every
// window still opens centred on what it belongs to and wholly on the screen.
TEST(WindowFit, EveryWindowIsPlacedOnTheScreenFromAFrameOfItsDefaultSize) {
    walkProgram(hr::program(), 15, 100, QSize(), hrWindows, true);
}
TEST(WindowFit, EveryWindowOfTheFleetProgramIsPlacedOnTheScreenFromAFrameOfItsDefaultSize) {
    walkProgram(fleet::program(), 5, 5, QSize(), {}, true);
}
TEST(WindowFit, EveryWindowOfTheFleetProgramLaysOutCleanlyInASmallFrame) {
    walkProgram(fleet::program(), 5, 5, QSize(1024, 600));
}

// The one placement rule of both programs: centred on what the window
// belongs to, moved wholly onto the screen's free area.
TEST(WindowPlacement, CentredOnItsOwnerAndWhollyOnTheScreen) {
    const QRect screen(0, 0, 1366, 768);
    const struct {
        QSize outer;
        QRect over;
        QPoint at;
    } cases[] = {
        {{300, 200}, screen, {533, 284}},                 // on the screen's middle
        {{310, 644}, {800, 500, 400, 260}, {845, 124}},   // a tall window over a list low on the screen
        {{446, 472}, {1100, 300, 266, 468}, {920, 296}},  // over a list at the right edge
        {{300, 200}, {-100, -50, 200, 100}, {0, 0}},      // over something partly off the screen
        {{1500, 900}, screen, {0, 0}},                    // larger than the screen: its top left shows
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::centredOnScreen(c.outer, c.over, screen).topLeft(), c.at) << c.over.x() << "," << c.over.y();

    // As a window is shown: a dialog of a list low in its window, and one
    // that belongs to no window, over the frame.
    QWidget frame;
    frame.setGeometry(200, 400, 800, 360);
    auto* list = new QWidget(&frame);
    list->setGeometry(500, 200, 300, 160);
    ui::placeWindows(&frame);
    frame.show();
    QDialog dialog(list);
    dialog.resize(320, 300);
    dialog.show();
    QCoreApplication::processEvents();
    // The offscreen screen frames its windows too, as a desktop does.
    const QSize border = dialog.frameGeometry().size() - dialog.size();
    EXPECT_EQ(dialog.frameGeometry().topLeft(), QPoint(700 + (300 - 320 - border.width()) / 2, 768 - 300 - border.height()));
    dialog.hide();
    QDialog loose;
    loose.resize(200, 100);
    loose.show();
    QCoreApplication::processEvents();
    const QRect f = frame.frameGeometry();
    EXPECT_EQ(loose.frameGeometry().topLeft(),
              QPoint(f.x() + (f.width() - 200 - border.width()) / 2, f.y() + (f.height() - 100 - border.height()) / 2));
    ui::placeWindows(nullptr);
}

// A program that ends inside a window's event loop (a table it cannot open,
// as on a full disk) fails the walk and ends the process as the program
// does; it does not go on with that window's loop broken, and crash.
TEST(WindowFitDeathTest, AProgramEndedInsideAWindowEndsTheWalk) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Installation inst(st::Backend::SQLite);
            WindowSeam seam(inst.root());
            st::Context ctx(inst.store());
            inst.store().setOpenFault(QStringLiteral("PAVAD"), st::E_ACCESS);
            QDialog window;
            window.setModal(true);
            QTimer::singleShot(0, &window, [&ctx] { ui::TableUse use(ctx.table<db::PAVAD>()); });
            // Its warning is answered as the walk answers it.
            Checker c;
            Explorer explorer(c);
            ModalWatch watch(explorer);
            window.exec();
        },
        ::testing::ExitedWithCode(1), "");
}

int main(int argc, char** argv) {
    // An offscreen screen of 1366×768 (its folder static: removed also when
    // the walk ends the process where the program would end).
    static QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile f(config);
    if (f.open(QIODevice::WriteOnly))
        f.write(
            R"({"screens": [{"name": "Ekranas", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Arial"), 10));
    // The program's own locale and Qt's Lithuanian texts, as the program starts.
    ui::useProgramLocale(QString());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
