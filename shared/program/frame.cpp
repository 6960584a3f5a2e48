#include "program/frame.h"

#include "dialogs/mem.h"
#include "dialogs/windows.h"
#include "program/about.h"
#include "report/printing.h"
#include "ui/fit_screen.h"
#include "ui/window_context.h"
#include "users/login.h"
#include "users/messages.h"
#include "users/reminders.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace prog {

namespace {

// The frame's background picture, drawn rather than shipped.
QBrush background() {
    QPixmap p(240, 240);
    p.fill(QColor(0xe9, 0xee, 0xf4));
    QPainter g(&p);
    g.setPen(QColor(0xd6, 0xdf, 0xea));
    for (int i = -240; i < 240; i += 24) g.drawLine(i, 240, i + 240, 0);
    return QBrush(p);
}

// The workstation option that makes the keypad's decimal key type a period
// whatever the regional settings say.
class KeypadPeriod final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (!(k->modifiers() & Qt::KeypadModifier) || (k->key() != Qt::Key_Comma && k->key() != Qt::Key_Period) ||
            k->text() == QLatin1String("."))
            return false;
        QKeyEvent period(k->type(), Qt::Key_Period, k->modifiers(), QStringLiteral("."), k->isAutoRepeat(), ushort(k->count()));
        QCoreApplication::sendEvent(o, &period);
        return true;
    }
};

}  // namespace

MainFrame::MainFrame(st::Store& store, const Program& program, const std::function<void()>& beforeFirstFont)
    : program_(program),
      process_(program.processSetUp ? program.processSetUp(store) : nullptr),
      ctx_(std::make_unique<st::Context>(store)) {
    // The windows the menu opens get their contexts as the program makes them.
    ui::setContextMaker(program_.windowContext);
    setObjectName(QStringLiteral("MAIN"));
    // Every window opens centred on what it belongs to, wholly on the screen.
    ui::placeWindows(this);
    setWindowTitle(program_.firstCaption);
    mdi_ = new QMdiArea(this);
    mdi_->setBackground(background());
    setCentralWidget(mdi_);
    if (program_.menu) menu_ = program_.menu();
    buildMenu();
    if (program_.procedures) program_.procedures(ui::procedures());
    // The status bar measures the frame's font: the menu and the procedures
    // need none, and are made while the program reads its fonts.
    if (beforeFirstFont) beforeFirstFont();
    for (int i = 0; i < 4; ++i) {
        zones_[i] = new QLabel(this);
        zones_[i]->setObjectName(QStringLiteral("zone%1").arg(i + 1));
    }
    // Zone 1 is the status bar's own message (the help text of the menu entry
    // under the pointer); 2 to 4 stand at its right.
    // Zone 1's own label shows nothing: left visible it would lie over the
    // menu bar.
    zones_[0]->hide();
    statusBar()->addPermanentWidget(zones_[1]);
    statusBar()->addPermanentWidget(zones_[2]);
    statusBar()->addPermanentWidget(zones_[3]);
    // The message poll every tick starts the message window when a message
    // waits; the reminders are checked on the frame's own context.
    clock_.SEND_RECEIVE_PRA = [this] {
        if (!usr::SEND_RECEIVE_PRA(*ctx_)) return;
        ui::Launch l;
        l.procedure = QStringLiteral("RECE_PRA");
        l.ctx = ctx_.get();
        l.frame = this;
        ui::procedures().start(l);
    };
    clock_.RECEIVE_PRI = [this] { usr::RECEIVE_PRI(*ctx_, usr::systemClock()); };
    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &MainFrame::tick);
    resize(1000, 700);
}

MainFrame::~MainFrame() {
    // The windows go before the program's process-wide set-up they use.
    qDeleteAll(mdi_->subWindowList());
    if (startup_ && !closedDown_) startup_->closeDown();
    ui::setContextMaker(nullptr);
    rpt::dropProgramEnvironment(ctx_->store());
}

QString MainFrame::zone(int n) const {
    if (n == 1) return statusBar()->currentMessage();
    return zones_[n - 1]->text();
}

Outcome MainFrame::start(StartupOptions opt) {
    startup_ = std::make_unique<Startup>(program_, *ctx_, *this, std::move(opt));
    Outcome o = startup_->run();
    if (o != Outcome::Run) {
        if (o == Outcome::End) startup_->closeDown();
        closedDown_ = true;
        return o;
    }
    // Every report's preview and e-mail window work from the installation,
    // station and company the start-up has just established.
    rpt::useProgramEnvironment(*ctx_);
    if (startup_->keypadPeriod()) qApp->installEventFilter(new KeypadPeriod(this));
    QFont f = QApplication::font();
    f.setPointSize(app::state().FORM_F_SIZE);
    setFont(f);
    // Step 30: the status bar, then the events.
    zones_[2]->setText(statusDate(app::state().SIANDIEN));
    zones_[3]->setText(statusTime(QTime::currentTime()));
    timer_->start();
    // The window has opened: the splash, until the first menu choice or a
    // click on it.
    splash_ = INFO(this, program_);
    return o;
}

// The frame opens maximised on its screen; its restored size is the one
// set when it was made.
void MainFrame::openFrameWindow() { showMaximized(); }

void MainFrame::closeSplash() {
    if (splash_) splash_->close();
    splash_ = nullptr;
}

void MainFrame::buildMenu() {
    std::function<void(QMenu*, std::vector<MenuEntry>&, const QString&)> fill = [&](QMenu* into, std::vector<MenuEntry>& list,
                                                                                    const QString& at) {
        for (MenuEntry& e : list) {
            const QString path = at.isEmpty() ? e.text : at + QLatin1Char('/') + e.text;
            if (e.separator()) {
                QAction* s = into->addSeparator();
                s->setVisible(!e.hidden);
                continue;
            }
            QAction* a = nullptr;
            if (e.submenu()) {
                QMenu* m = into->addMenu(e.text);
                a = m->menuAction();
                fill(m, e.children, path);
            } else {
                a = into->addAction(e.text);
                connect(a, &QAction::triggered, this, [this, path] { choose(path); });
            }
            a->setStatusTip(e.status);
            a->setVisible(!e.hidden);
            if (!e.shortcut.isEmpty()) a->setShortcut(QKeySequence(e.shortcut));
            actions_[path] = a;
        }
    };
    for (MenuEntry& top : menu_) {
        if (top.submenu()) {
            QMenu* m = menuBar()->addMenu(top.text);
            actions_[top.text] = m->menuAction();
            m->menuAction()->setStatusTip(top.status);
            fill(m, top.children, top.text);
        } else {
            QAction* a = menuBar()->addAction(top.text);
            a->setStatusTip(top.status);
            const QString path = top.text;
            connect(a, &QAction::triggered, this, [this, path] { choose(path); });
            actions_[top.text] = a;
        }
    }
    syncMenu();
}

QAction* MainFrame::action(const QString& path) const {
    auto it = actions_.find(path);
    return it == actions_.end() ? nullptr : it->second;
}

void MainFrame::syncMenu() {
    forEachEntry(menu_, [&](MenuEntry& e, const QString& path) {
        if (QAction* a = action(path)) a->setEnabled(e.enabled && !e.fixedGrey);
    });
}

void MainFrame::applyRights() {
    usr::loadUser(*ctx_, app::mem().userId);  // an empty row when nobody logged in
    if (program_.rights) program_.rights(menu_, ctx_->table<db::VTEK>().rec);
    syncMenu();
}

void MainFrame::afterEvent() {
    const uint8_t now = app::mem().MENU_YRA;
    if (now == menuSeen_) return;
    usr::loadUser(*ctx_, app::mem().userId);
    if (program_.menuState) program_.menuState(menu_, now == 1, ctx_->table<db::VTEK>().rec);
    syncMenu();
    menuSeen_ = now;
}

void MainFrame::choose(const QString& path) {
    closeSplash();
    MenuEntry* e = findEntry(menu_, path);
    if (e && e->enabled && !e->fixedGrey) {
        // The mode of the entry is handed to the started copy itself.
        if (e->xnr) app::state().X_NR = int16_t(e->xnr);
        ui::Launch l;
        l.procedure = e->procedure;
        l.argument = e->argument;
        l.xnr = e->xnr;
        l.ctx = ctx_.get();
        l.frame = this;
        ui::procedures().start(l);
    }
    afterEvent();
}

void MainFrame::tick() {
    if (inTick_ || closing_) return;
    inTick_ = true;
    zones_[2]->setText(statusDate(st::dayNumber(QDate::currentDate())));
    zones_[3]->setText(statusTime(QTime::currentTime()));
    FrameClock::Tick t = clock_.tick(*ctx_);
    if (t.zone2Changed) zones_[1]->setText(t.zone2);
    if (!t.close && startup_) {
        if (auto r = startup_->service().poll(*ctx_)) remote(*r);
    }
    inTick_ = false;
    afterEvent();
    if (t.close) close();
}

void MainFrame::remote(const RemoteRequest& r) {
    QDialog d(this);
    d.setObjectName(r.kind == RemoteKind::CloseDown ? QStringLiteral("RemoteClose") : QStringLiteral("RemoteWarning"));
    d.setWindowTitle(r.kind == RemoteKind::CloseDown ? QStringLiteral("Programos uždarymas") : QStringLiteral("Įspėjimas"));
    auto* v = new QVBoxLayout(&d);
    auto* text = new QLabel(r.shownText(), &d);
    text->setWordWrap(true);
    v->addWidget(text);
    auto* ok = new QPushButton(QStringLiteral("Gerai"), &d);
    ok->setDefault(true);
    v->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    QTimer::singleShot(r.hundredths * 10, &d, &QDialog::accept);
    d.exec();
    if (r.kind == RemoteKind::CloseDown) {
        mdi_->closeAllSubWindows();
        close();
    }
}

void MainFrame::closeEvent(QCloseEvent* e) {
    closing_ = true;
    timer_->stop();
    closeSplash();
    mdi_->closeAllSubWindows();
    if (startup_ && !closedDown_) {
        startup_->closeDown();
        closedDown_ = true;
    }
    e->accept();
}

void MainFrame::open(QWidget* w) {
    if (!w) return;
    QMdiSubWindow* sub = mdi_->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    connect(w, &QObject::destroyed, sub, [sub] { sub->close(); });
    w->show();
    sub->show();
    // Wholly inside the frame's visible area: no larger than it, and moved
    // in where the cascade would put a part of it beyond an edge.
    const QSize room = mdi_->viewport()->size();
    const QSize size = sub->size().expandedTo(sub->sizeHint()).boundedTo(room);
    sub->resize(size);
    sub->move(std::clamp(sub->x(), 0, std::max(0, room.width() - sub->width())),
              std::clamp(sub->y(), 0, std::max(0, room.height() - sub->height())));
}

}  // namespace prog
