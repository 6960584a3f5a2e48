// Every window the program opens today, on a 1366×768 screen: each lies
// within the screen (an MDI child within the frame's visible area), its OK
// is the default button, and no label or button text is cut.  The menu's
// entries are chosen one by one; the windows they open (and the forms of
// the lists they open) are checked as they come up and closed again.
#include "start_fixture.h"

#include "forms/browse.h"
#include "forms/form.h"
#include "hr/core/frame.h"
#include "ui/procedures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <set>

using namespace testing_support;

namespace {

const QSize kScreen(1366, 768);

QString plain(QString s) {
    s.remove(QLatin1Char('&'));
    return s;
}

// The buttons that are a window's OK.
bool isOk(const QString& text) {
    static const QStringList ok = {QStringLiteral("Tęsti"), QStringLiteral("Gerai"), QStringLiteral("Išrinkti"), QStringLiteral("OK")};
    return ok.contains(plain(text).trimmed());
}

class Checker {
public:
    QStringList faults;
    QStringList seen;

    void check(QWidget* w, const QString& how) {
        if (!w) return;
        const QString name = how + QStringLiteral(" \"") + w->windowTitle() + QStringLiteral("\"");
        seen << name;
        QCoreApplication::processEvents();
        const QRect screen = w->screen() ? w->screen()->availableGeometry() : QRect(QPoint(0, 0), kScreen);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
            const QRect area = sub->mdiArea()->viewport()->rect();
            if (!area.contains(sub->geometry()))
                faults << name + QStringLiteral(": lies outside the frame's visible area (%1 in %2)").arg(rect(sub->geometry()), rect(area));
        } else if (!screen.contains(w->window()->frameGeometry())) {
            faults << name + QStringLiteral(": lies outside the screen (%1)").arg(rect(w->window()->frameGeometry()));
        }
        // The OK, when the window has one, is the default button.
        QPushButton* ok = nullptr;
        QPushButton* def = nullptr;
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            if (!b->isVisibleTo(w)) continue;
            if (isOk(b->text()) && !ok) ok = b;
            if (b->isDefault()) def = b;
        }
        if (ok && def != ok)
            faults << name + QStringLiteral(": the default button is %1, not \"%2\"")
                                 .arg(def ? QStringLiteral("\"") + plain(def->text()) + QStringLiteral("\"") : QStringLiteral("none"), plain(ok->text()));
        if (!ok && def && !isOk(def->text()))
            faults << name + QStringLiteral(": a side button \"%1\" is the default").arg(plain(def->text()));
        // No text cut: what a label or a button shows fits its width.
        for (QLabel* l : w->findChildren<QLabel*>()) {
            if (!l->isVisibleTo(w) || l->text().isEmpty() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text())) continue;
            if (l->wordWrap()) {
                if (l->heightForWidth(l->contentsRect().width()) > l->contentsRect().height() + 1)
                    faults << name + QStringLiteral(": label \"%1\" is cut").arg(l->text().left(40));
                continue;
            }
            int need = 0;
            for (const QString& line : plain(l->text()).split(QLatin1Char('\n'))) need = std::max(need, l->fontMetrics().horizontalAdvance(line));
            if (need > l->contentsRect().width())
                faults << name + QStringLiteral(": label \"%1\" is cut (%2 of %3 px)").arg(l->text().left(40)).arg(l->contentsRect().width()).arg(need);
        }
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(w) || b->text().isEmpty()) continue;
            if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b)) continue;
            int need = b->fontMetrics().horizontalAdvance(plain(b->text()));
            if (!b->icon().isNull()) need += b->iconSize().width() + 4;
            // The indicator of a check box or radio button, or a push button's bevel.
            int room = b->width() - (qobject_cast<QPushButton*>(b) ? 6 : b->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) + 4);
            if (need > room)
                faults << name + QStringLiteral(": button \"%1\" is cut (%2 of %3 px)").arg(plain(b->text())).arg(room).arg(need);
        }
    }

private:
    static QString rect(const QRect& r) {
        return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
};

// Checks every modal window as it comes up, then closes it; a form of a
// list is opened first when `forms` asks for it.
class ModalWatch {
public:
    explicit ModalWatch(Checker& c) : c_(c) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(5);
    }
    std::function<void(QWidget*)> inside;  // what to open from a modal window before closing it

private:
    void poll() {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || m == busy_) return;
        QPointer<QWidget> keep(m);
        busy_ = m;
        // Each window is checked once; one that stays up is only closed again.
        if (checked_.insert(m).second) {
            c_.check(m, QStringLiteral("modal"));
            if (inside && keep) inside(m);
        }
        if (keep) {
            if (auto* f = qobject_cast<fm::FormWindow*>(m)) f->cancel();
            else if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
            else m->close();
        }
        busy_ = nullptr;
    }
    Checker& c_;
    QTimer timer_;
    QWidget* busy_ = nullptr;
    std::set<QWidget*> checked_;
};

}  // namespace

TEST(WindowFit, EveryWindowFitsTheScreenAndItsOkIsTheDefault) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), kScreen);
    DemoFolder folder(st::Backend::SQLite);
    ASSERT_TRUE(folder.demoOk);
    ScriptedSeam seam;
    RecordingPresenter presenter;
    ScriptedLogin login;
    hr::StartupOptions opt;
    opt.osUser = QStringLiteral("operatorius");
    opt.computerName = QStringLiteral("DARBO-VIETA-1");
    opt.prompt = &login;
    hr::MainFrame frame(folder.store());
    ASSERT_EQ(frame.start(opt), hr::Outcome::Run);
    frame.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    Checker c;
    c.check(&frame, QStringLiteral("frame"));

    ModalWatch watch(c);
    // A list's own form, opened from the list before it closes.
    auto openForms = [&](QWidget* w) {
        auto* b = qobject_cast<fm::BrowseWindow*>(w);
        if (!b || b->selectMode()) return;
        if (b->view().empty()) b->doInsert();
        else b->doChange();
    };
    watch.inside = openForms;

    std::vector<std::pair<QString, QString>> entries;  // path, procedure
    forEachEntry(frame.menuModel(), [&](hr::MenuEntry& e, const QString& path) {
        if (e.procedure.isEmpty() || !ui::procedures().has(e.procedure)) return;
        // Ends the program; a dialog of Qt's own.
        if (e.procedure == QLatin1String("EXIT") || e.procedure == QLatin1String("PRINTER_SETUP")) return;
        entries.emplace_back(path, e.procedure);
    });
    ASSERT_GE(entries.size(), 15u);
    std::set<QString> started;
    for (const auto& [path, procedure] : entries) {
        if (!started.insert(procedure).second) continue;
        SCOPED_TRACE(path.toStdString());
        const QWidgetList before = QApplication::topLevelWidgets();
        frame.choose(path);
        QCoreApplication::processEvents();
        for (QMdiSubWindow* sub : frame.mdi()->subWindowList()) {
            QWidget* w = sub->widget();
            c.check(w, procedure);
            openForms(w);
        }
        for (QWidget* t : QApplication::topLevelWidgets())
            if (!before.contains(t) && t->isVisible() && t != &frame) {
                c.check(t, procedure);
                t->close();
            }
        frame.mdi()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(c.faults.isEmpty()) << c.faults.join(QLatin1Char('\n')).toStdString() << "\n\nchecked:\n"
                                    << c.seen.join(QLatin1Char('\n')).toStdString();
    // The list, the card and every reference list with its form came up.
    EXPECT_GE(c.seen.size(), 30) << c.seen.join(QLatin1Char('\n')).toStdString();
}

int main(int argc, char** argv) {
    // An offscreen screen of 1366×768.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile f(config);
    if (f.open(QIODevice::WriteOnly))
        f.write(R"({"screens": [{"name": "Ekranas", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Arial"), 10));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
