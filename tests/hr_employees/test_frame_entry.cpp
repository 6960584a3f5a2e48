// The menu item "Asmens kortelės" opens the employee list in the frame; the
// item and the working-time menu stay disabled while it is open.
#include "../dialogs/recorder.h"
#include "forms/browse.h"
#include "hr/core/program.h"
#include "hr/start_fixture.h"
#include "program/frame.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>

#include <gtest/gtest.h>

TEST(FrameEntry, AsmensKortelesOpensTheListOnce) {
    testing_support::DemoFolder folder(st::Backend::SQLite);
    ASSERT_TRUE(folder.demoOk);
    testing_support::ScriptedSeam seam;
    testing_support::RecordingPresenter presenter;
    testing_support::ScriptedLogin login;
    prog::StartupOptions opt;
    opt.osUser = QStringLiteral("operatorius");
    opt.computerName = QStringLiteral("DARBO-VIETA-1");
    opt.prompt = &login;
    prog::MainFrame frame(folder.store(), hr::program());
    ASSERT_EQ(frame.start(opt), prog::Outcome::Run);
    frame.choose(QStringLiteral("&Asmens kortelės"));
    ASSERT_EQ(frame.mdi()->subWindowList().size(), 1);
    auto* list = qobject_cast<fm::BrowseWindow*>(frame.mdi()->subWindowList().at(0)->widget());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Visų darbuotojų sąrašas"));
    // The demo company fills the first page: as many lines as the list has
    // room for in the frame.
    EXPECT_TRUE(list->view().full());
    EXPECT_EQ(int(list->view().page().size()), list->list()->rowCount());
    EXPECT_GE(list->view().page().size(), 3u);
    EXPECT_EQ(app::mem().MENU_YRA, 1);
    EXPECT_FALSE(frame.action(QStringLiteral("&Asmens kortelės"))->isEnabled());
    EXPECT_FALSE(frame.action(QStringLiteral("&Darbo laiko apskaita"))->isEnabled());
    list->doClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(app::mem().MENU_YRA, 0);
    frame.tick();
    EXPECT_TRUE(frame.action(QStringLiteral("&Asmens kortelės"))->isEnabled());
    EXPECT_TRUE(frame.action(QStringLiteral("&Darbo laiko apskaita"))->isEnabled());
}
