// The shared windows as widgets: the self-closing message counts down and
// closes itself; the login window checks what is typed and completes only
// for a user whose password matches; the progress window paints what a run
// reports without painting every percent.
#include "asked_messages.h"
#include "dialogs/mem.h"
#include "dialogs/windows.h"
#include "recorder.h"
#include "support/fixture.h"
#include "support/window_lookup.h"
#include "tables/suite.h"
#include "users/login.h"
#include "users/windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Runs `f` on the modal window once it is up.
void onModal(std::function<void(QWidget*)> f, int afterMs = 30) {
    QTimer::singleShot(afterMs, [f] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            onModal(f, 20);
            return;
        }
        f(w);
    });
}

}  // namespace

TEST(TimerWindow, CountsDownAndClosesItself) {
    dlg::TimerView v = dlg::timerView(QStringLiteral("Klaida # 6172"), QStringLiteral("a|b"), QString(), 2, 1, 0, false);
    // Timed from before the window is made, whose countdown starts with it.
    QElapsedTimer t;
    t.start();
    std::unique_ptr<QDialog> d(dlg::makeTimerDialog(v, nullptr));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Klaida!"));
    auto* count = d->findChild<QLabel*>(QStringLiteral("countdown"));
    ASSERT_TRUE(count);
    EXPECT_EQ(count->text(), QStringLiteral("Pranešimas užsidarys po :  2 sec."));
    EXPECT_TRUE(window_test::buttonReading(d.get(), QStringLiteral("&Tęsti")));
    // Its seconds are whole: the window closes no sooner than it said.
    ASSERT_TRUE(d->findChild<QTimer*>());
    EXPECT_EQ(d->findChild<QTimer*>()->timerType(), Qt::PreciseTimer);
    d->exec();
    EXPECT_GE(t.elapsed(), 2000);
    EXPECT_LT(t.elapsed(), 4000);
    EXPECT_EQ(d->findChild<QProgressBar*>(QStringLiteral("bar"))->value(), 2);
}

TEST(TimerWindow, WaitsForTheUserUnderOption26) {
    dlg::TimerView v = dlg::timerView(QStringLiteral("h"), QStringLiteral("t"), QString(), 1, 0, 0, true);
    std::unique_ptr<QDialog> d(dlg::makeTimerDialog(v, nullptr));
    EXPECT_TRUE(d->findChild<QLabel*>(QStringLiteral("countdown"))->isHidden());
    bool stillOpen = false;
    QTimer::singleShot(1600, [&] {
        stillOpen = d->isVisible();
        window_test::buttonReading(d.get(), QStringLiteral("&Tęsti"))->click();
    });
    d->exec();
    EXPECT_TRUE(stillOpen);
}

// The windows the presenter keeps between calls end with it, not with the
// process.
TEST(ProgressWindow, GoesWithItsPresenter) {
    QPointer<QWidget> progress;
    {
        dlg::WidgetPresenter p;
        p.progressOpen(dlg::ProgressView{});
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->findChild<QProgressBar*>() && w->isVisible()) progress = w;
        ASSERT_TRUE(progress);
        p.progressClose();
    }
    EXPECT_FALSE(progress);
}

TEST(DeleteConfirmation, TheUsersChoice) {
    dlg::WidgetPresenter p;
    dlg::PatView v{{"a", "b", "c", "", "", ""}, QStringLiteral("Ne"), true};
    onModal([](QWidget* w) {
        for (QObject* o : w->children())
            if (auto* r = qobject_cast<QAbstractButton*>(o); r && r->text() == QLatin1String("Taip")) r->click();
        window_test::buttonReading(w, QStringLiteral("&Uždaryti"))->click();
    });
    EXPECT_EQ(p.pat(v), QStringLiteral("Taip"));
    // Closed another way, the answer stays.
    onModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(p.pat(v), QStringLiteral("Ne"));
}

// A message stands over the window that asked: the sub-form of a card, the
// card, and the frame only when nothing is open over it.
TEST(Messages, StandOverTheWindowThatAsked) {
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Rėmas"));
    frame.show();
    const std::vector<message_test::Asked> asked = message_test::AskedMessages(&frame).run();
    ASSERT_EQ(asked.size(), 4u);
    for (const message_test::Asked& a : asked) EXPECT_EQ(a.parent, a.asker) << a.by.toStdString();
}

TEST(LoginWindow, ChecksWhatIsTyped) {
    Installation inst(st::Backend::SQLite);
    st::Context ctx(inst.store());
    RecordingPresenter rec;
    ScriptedSeam seam;
    app::resetState();
    db::VTEK_Rec r;
    r.VA = QStringLiteral("Jonas");
    r.T8 = 3;
    const int32_t id = usr::addUser(ctx, r, QStringLiteral("Slaptas"));
    ASSERT_NE(id, 0);
    app::mem().MVAR = QStringLiteral("Jonas");
    usr::LoginWindow win;
    bool focusInPassword = false;
    onModal([&](QWidget* w) {
        auto* pass = w->findChild<QLineEdit*>(QStringLiteral("password"));
        focusInPassword = w->focusWidget() == pass;
        EXPECT_EQ(pass->echoMode(), QLineEdit::Password);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Slaptažodis"));
        pass->setText(QStringLiteral("blogas"));
        window_test::buttonReading(w, QStringLiteral("Tęsti"))->click();
        EXPECT_TRUE(w->isVisible());
        pass->setText(QStringLiteral("SLAPTAS"));
        window_test::buttonReading(w, QStringLiteral("Tęsti"))->click();
    });
    EXPECT_EQ(win.LICENZ3(ctx), 1);
    EXPECT_TRUE(focusInPassword);
    EXPECT_EQ(app::mem().userId, id);
    EXPECT_TRUE(app::mem().MKOD.isEmpty());
    ASSERT_EQ(rec.timers.size(), 1u);
    EXPECT_EQ(rec.timers[0].heading, QStringLiteral("Klaida # 5001"));
    // Cancelled.
    onModal([](QWidget* w) { window_test::buttonReading(w, QStringLiteral("Atšaukti"))->click(); });
    EXPECT_EQ(win.LICENZ3(ctx), 2);
}

// A run that reports every percent: each new text is painted at once, a new
// percent at most once in a twenty-fifth of a second, and the window shows
// the last one whenever it is painted next.
TEST(ProgressWindow, PaintsNewTextsAtOnceAndPercentsAtMostTwentyFiveTimesASecond) {
    dlg::WidgetPresenter presenter;
    presenter.progressOpen({QStringLiteral("Tvarkomi duomenys"), QString(), 0});
    QDialog* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->findChild<QProgressBar*>()) window = d;
    ASSERT_NE(window, nullptr);
    struct Paints : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            n += e->type() == QEvent::Paint;
            return false;
        }
    } paints;
    window->installEventFilter(&paints);
    QElapsedTimer took;
    took.start();
    for (int p = 1; p <= 100; ++p) presenter.progressRedraw({QStringLiteral("Tvarkomi duomenys"), QString(), p});
    EXPECT_LE(paints.n, took.elapsed() / 40 + 1);
    paints.n = 0;
    presenter.progressRedraw({QStringLiteral("Tvarkomi duomenys"), QStringLiteral("Darbuotojai"), 100});
    EXPECT_GE(paints.n, 1);  // before the call returns
    window->repaint();
    EXPECT_EQ(window->findChild<QProgressBar*>()->value(), 100);
    presenter.progressClose();
    EXPECT_FALSE(window->isVisible());
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
