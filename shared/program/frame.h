// A program's application frame: the main window with its menu, the
// windows started from it, the status bar and the one-second timer; the
// program's profile gives its menu, rights rule, procedures and start-up.
#pragma once

#include "program/frame_clock.h"
#include "program/menu.h"
#include "program/startup.h"
#include "ui/procedures.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>

class QLabel;
class QMdiArea;
class QTimer;

namespace prog {

class MainFrame final : public QMainWindow, public StartupHooks, public ui::ProcedureFrame {
    Q_OBJECT
public:
    // beforeFirstFont, when given, is waited for before the frame measures
    // its first font (its status bar's): what needs none is made first.
    MainFrame(st::Store& store, const Program& program, const std::function<void()>& beforeFirstFont = {});
    ~MainFrame() override;

    // The start-up sequence; Outcome::End means the program is to end.
    Outcome start(StartupOptions opt);

    st::Context& context() { return *ctx_; }
    const Program& program() const { return program_; }
    std::vector<MenuEntry>& menuModel() { return menu_; }
    QMdiArea* mdi() const { return mdi_; }
    QAction* action(const QString& path) const;
    FrameClock& clock() { return clock_; }
    QString zone(int n) const;
    bool closing() const { return closing_; }
    // Whether a splash window is up.
    bool splashShown() const { return splash_ != nullptr; }

    // What a menu choice does (also for tests).
    void choose(const QString& path);
    // One tick of the timer (also for tests).
    void tick();

    // StartupHooks
    void openFrameWindow() override;
    void setTitle(const QString& title) override { setWindowTitle(title); }
    void applyRights() override;

    // ProcedureFrame: a started procedure's window inside the frame.
    QWidget* window() override { return this; }
    void open(QWidget* w) override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildMenu();
    void syncMenu();
    void afterEvent();
    void remote(const RemoteRequest& r);
    void closeSplash();

    const Program& program_;
    std::shared_ptr<void> process_;  // made before the frame's own context
    std::unique_ptr<st::Context> ctx_;
    std::unique_ptr<Startup> startup_;
    std::vector<MenuEntry> menu_;
    std::map<QString, QAction*> actions_;
    QMdiArea* mdi_ = nullptr;
    QLabel* zones_[4] = {};
    QTimer* timer_ = nullptr;
    FrameClock clock_;
    uint8_t menuSeen_ = 0;
    bool inTick_ = false;
    bool closing_ = false;
    bool closedDown_ = false;
    QPointer<QWidget> splash_;
};

}  // namespace prog
