// What depends on a window manager, on a real X display: a virtual one of
// the test's own (Xvfb) with openbox managing it, both started here and
// stopped when the tests end, however they end.  Which window a message
// stands over, and whether a title bar shows a window's title whole.
// Where Xvfb or openbox is missing the tests are skipped, but under CI.
#include "asked_messages.h"
#include "ui/fit_screen.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

QString& skipReason() {
    static QString r;
    return r;
}

// A child process that ends with this one, even when this one crashes.
pid_t start(const std::vector<std::string>& args, const std::vector<std::string>& env, int keepFd = -1) {
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0) return pid;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(1);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    if (keepFd != 1) dup2(null, 1);
    dup2(null, 2);
    for (const std::string& e : env) putenv(strdup(e.c_str()));
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

void stop(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 200 && waitpid(pid, &status, WNOHANG) == 0; ++i) usleep(10000);
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    pid = -1;
}

// Whether a window manager manages the display's new windows: a window
// mapped there shows in the list of the windows it manages.
bool managed(const std::string& display) {
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    const char* name = "_NET_CLIENT_LIST";
    xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    xcb_map_window(c, probe);
    bool yes = false;
    QElapsedTimer t;
    t.start();
    while (a && !yes && !t.hasExpired(20000)) {
        xcb_get_property_reply_t* p =
            xcb_get_property_reply(c, xcb_get_property(c, 0, screen->root, a->atom, XCB_ATOM_WINDOW, 0, 4096), nullptr);
        if (p) {
            const auto* v = static_cast<const xcb_window_t*>(xcb_get_property_value(p));
            yes = std::find(v, v + xcb_get_property_value_length(p) / 4, probe) != v + xcb_get_property_value_length(p) / 4;
        }
        free(p);
        if (!yes) usleep(10000);
    }
    free(a);
    xcb_destroy_window(c, probe);
    xcb_disconnect(c);
    return yes;
}

// Xvfb on a free display of its choosing, openbox on it with the title bar
// of its own default settings (icon, title, three buttons).
class Desktop {
public:
    bool start() {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()) {
            skipReason() = QStringLiteral("Xvfb or openbox is not installed (tools/install-deps.sh installs them)");
            return false;
        }
        int fds[2];
        if (pipe(fds) != 0) return false;
        const std::string fd = std::to_string(fds[1]);
        xvfb_ = ::start({"Xvfb", "-displayfd", fd, "-screen", "0", "1366x768x24", "-nolisten", "tcp"}, {}, fds[1]);
        close(fds[1]);
        // The server writes its display's number once it takes connections.
        std::string number;
        char ch;
        while (read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
        close(fds[0]);
        if (number.empty()) {
            skipReason() = QStringLiteral("Xvfb did not start");
            return false;
        }
        display_ = ":" + number;
        const QString rc = dir_.filePath(QStringLiteral("rc.xml"));
        QFile f(rc);
        if (!f.open(QIODevice::WriteOnly)) return false;
        f.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme>
    <name>Clearlooks</name>
    <titleLayout>NLIMC</titleLayout>
    <font place="ActiveWindow"><name>sans</name><size>8</size><weight>bold</weight></font>
    <font place="InactiveWindow"><name>sans</name><size>8</size><weight>bold</weight></font>
  </theme>
  <focus><focusNew>yes</focusNew></focus>
</openbox_config>
)");
        f.close();
        const std::string home = dir_.path().toStdString();
        openbox_ = ::start({"openbox", "--sm-disable", "--config-file", rc.toStdString()},
                           {"DISPLAY=" + display_, "XDG_CONFIG_HOME=" + home, "XDG_CACHE_HOME=" + home, "HOME=" + home});
        if (!managed(display_)) {
            skipReason() = QStringLiteral("openbox did not manage the display's windows");
            return false;
        }
        return true;
    }
    ~Desktop() {
        stop(openbox_);
        stop(xvfb_);
    }
    const std::string& display() const { return display_; }

private:
    QTemporaryDir dir_;
    pid_t xvfb_ = -1, openbox_ = -1;
    std::string display_;
};

xcb_connection_t* x() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

xcb_atom_t atom(const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(x(), xcb_intern_atom(x(), 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : 0;
    free(r);
    return a;
}

std::vector<xcb_window_t> windows(xcb_window_t of, const char* property) {
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(x(), xcb_get_property(x(), 0, of, atom(property), XCB_ATOM_WINDOW, 0, 4096), nullptr);
    std::vector<xcb_window_t> w;
    if (r) {
        const auto* v = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
        w.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    free(r);
    return w;
}

xcb_window_t root() { return xcb_setup_roots_iterator(xcb_get_setup(x())).data->root; }

// The windows the window manager manages, bottom to top.
std::vector<xcb_window_t> stacking() { return windows(root(), "_NET_CLIENT_LIST_STACKING"); }

bool waitFor(const std::function<bool()>& f) { return QTest::qWaitFor(f, 10000); }

// A window's frame as the X server has it: the window's own rectangle on
// the screen, and the frame the window manager put around it, by the
// extents it announces and the frame window that holds the window.
struct Frame {
    QRect client, outer;
    QMargins extents;
    bool whole = false;  // the frame window lies just around the window
};

Frame frameOf(QWidget* w) {
    Frame f;
    const xcb_window_t win = xcb_window_t(w->winId());
    xcb_get_property_reply_t* e =
        xcb_get_property_reply(x(), xcb_get_property(x(), 0, win, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4), nullptr);
    if (e && xcb_get_property_value_length(e) == 16) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(e));
        f.extents = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    free(e);
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(x(), xcb_get_geometry(x(), win), nullptr);
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(x(), xcb_translate_coordinates(x(), win, root(), 0, 0), nullptr);
    if (g && t) f.client = QRect(t->dst_x, t->dst_y, g->width, g->height);
    free(g);
    free(t);
    // The frame window: the window's ancestor just below the root.
    xcb_window_t top = win;
    for (;;) {
        xcb_query_tree_reply_t* q = xcb_query_tree_reply(x(), xcb_query_tree(x(), top), nullptr);
        const xcb_window_t parent = q ? q->parent : root();
        free(q);
        if (!q || parent == root()) break;
        top = parent;
    }
    xcb_get_geometry_reply_t* o = xcb_get_geometry_reply(x(), xcb_get_geometry(x(), top), nullptr);
    if (o) f.outer = QRect(o->x, o->y, o->width + 2 * o->border_width, o->height + 2 * o->border_width);
    free(o);
    f.whole = top != win && !f.client.isEmpty() && f.extents.top() > 0 && f.outer == f.client.marginsAdded(f.extents);
    return f;
}

// A window is framed by the window manager: it is in the managed list and
// its frame lies around it.
bool framed(QWidget* w) {
    const std::vector<xcb_window_t> all = stacking();
    return std::find(all.begin(), all.end(), xcb_window_t(w->winId())) != all.end() && frameOf(w).whole;
}

class WindowManager : public ::testing::Test {
protected:
    void SetUp() override {
        if (!qApp) GTEST_SKIP() << skipReason().toStdString();
    }
};

// Under the window manager a message stands over the window that asked: it
// is that window's transient, and that window, not the frame, lies right
// below it.
TEST_F(WindowManager, AMessageStandsOverTheWindowThatAsked) {
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Rėmas"));
    frame.resize(900, 600);
    frame.show();
    const bool ok = waitFor([&] { return framed(&frame); });
    ASSERT_TRUE(ok);
    int looked = 0;
    message_test::AskedMessages asked(&frame, [&](QWidget* m, QWidget* asker) {
        ++looked;
        SCOPED_TRACE(asker->windowTitle().toStdString());
        ASSERT_TRUE(waitFor([&] { return framed(m); }));
        const std::vector<xcb_window_t> transientFor = windows(xcb_window_t(m->winId()), "WM_TRANSIENT_FOR");
        EXPECT_EQ(transientFor, std::vector<xcb_window_t>{xcb_window_t(asker->winId())});
        // Ours among the managed windows, bottom to top: the message on
        // top, right above the window that asked.
        const std::vector<xcb_window_t> all = stacking();
        std::vector<xcb_window_t> ours;
        for (xcb_window_t w : all)
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->isVisible() && xcb_window_t(t->winId()) == w) ours.push_back(w);
        ASSERT_GE(ours.size(), 2u);
        EXPECT_EQ(ours.back(), xcb_window_t(m->winId()));
        EXPECT_EQ(ours[ours.size() - 2], xcb_window_t(asker->winId()));
    });
    const std::vector<message_test::Asked> seen = asked.run();
    EXPECT_EQ(looked, 4);
    EXPECT_EQ(seen.size(), 4u);
}

// The title bar strip of a window as the window manager drew it: from the
// frame's top to the window's own top, the frame's width.
QImage titleBar(const Frame& f, QScreen* screen) {
    return screen->grabWindow(0, f.outer.x(), f.outer.y(), f.outer.width(), f.extents.top())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

int distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// The title's text in a title bar wide enough to show it whole: the run of
// columns around the bar's middle that differ from the bar's own colour,
// gaps between words included.
QImage titleText(const QImage& bar) {
    // The bar's colour changes from row to row, not along a row: each
    // row's most frequent colour is the bar's.
    std::vector<QRgb> ground;
    for (int y = 0; y < bar.height(); ++y) {
        std::map<QRgb, int> n;
        for (int x = 0; x < bar.width(); ++x) ++n[bar.pixel(x, y)];
        ground.push_back(std::max_element(n.begin(), n.end(), [](auto& a, auto& b) { return a.second < b.second; })->first);
    }
    auto ink = [&](int x) {
        for (int y = 0; y < bar.height(); ++y)
            if (distance(bar.pixel(x, y), ground[size_t(y)]) > 40) return true;
        return false;
    };
    const int mid = bar.width() / 2;
    int left = -1, right = -1;
    for (int d = 0; d < 40 && left < 0; ++d)
        for (int x : {mid - d, mid + d})
            if (left < 0 && ink(x)) left = right = x;
    if (left < 0) return QImage();
    for (int gap = 0, x = left - 1; x > 0 && gap < 20; --x) {
        gap = ink(x) ? 0 : gap + 1;
        if (!gap) left = x;
    }
    for (int gap = 0, x = right + 1; x < bar.width() && gap < 20; ++x) {
        gap = ink(x) ? 0 : gap + 1;
        if (!gap) right = x;
    }
    return bar.copy(left, 0, right - left + 1, bar.height());
}

// Whether `text` is drawn somewhere along `bar`, pixel for pixel.
bool drawnIn(const QImage& text, const QImage& bar) {
    if (text.isNull() || text.height() != bar.height()) return false;
    for (int at = 0; at + text.width() <= bar.width(); ++at) {
        int off = 0;
        for (int x = 0; x < text.width() && off <= text.width() * text.height() / 50; ++x)
            for (int y = 0; y < text.height(); ++y) off += distance(text.pixel(x, y), bar.pixel(at + x, y)) > 24;
        if (off <= text.width() * text.height() / 50) return true;
    }
    return false;
}

// The title bar once the window manager has framed the window at least
// `width` wide and the bar has looked the same for a tenth of a second;
// null when it never does.
QImage settledBar(QWidget* w, int width = 0) {
    QImage last;
    QElapsedTimer since;
    const bool settled = waitFor([&] {
        const Frame f = frameOf(w);
        if (!f.whole || f.client.width() < width) return false;
        const QImage now = titleBar(f, w->screen());
        if (now != last || titleText(now).isNull()) {
            last = now;
            since.start();
            return false;
        }
        return since.hasExpired(100);
    });
    return settled ? last : QImage();
}

// Whether the window manager shows `w`'s title whole at its width: the same
// title drawn in the bar of the same window made far wider is found in its
// bar as it is.
void expectWholeTitle(QWidget* w) {
    SCOPED_TRACE(w->windowTitle().toStdString());
    ASSERT_TRUE(waitFor([&] { return framed(w); }));
    QCoreApplication::processEvents();
    const int width = w->width();
    EXPECT_GE(width, ui::titleWidth(w));
    const QImage bar = settledBar(w);
    ASSERT_FALSE(bar.isNull());
    w->setFixedWidth(width + 600);
    const QImage wide = settledBar(w, width + 600);
    ASSERT_FALSE(wide.isNull());
    const QImage text = titleText(wide);
    EXPECT_TRUE(drawnIn(text, bar)) << "the title takes " << text.width() << " px of a " << bar.width() << " px bar";
}

// The titles the desktop shortened, each in a window opened at the width
// the rule gives it, and a message box's.
TEST_F(WindowManager, TitleBarsShowTheTitlesWhole) {
    ui::placeWindows(nullptr);
    for (const char* title : {"Vidutinis darbuotojų skaičius", "Vaikai iki 12 metų", "Terminuotų darbo sutarčių žiniaraštis"}) {
        QDialog d;
        d.setWindowTitle(QString::fromUtf8(title));
        auto* l = new QVBoxLayout(&d);
        l->addWidget(new QLabel(QStringLiteral("Tekstas"), &d));
        d.show();
        expectWholeTitle(&d);
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Pakeitimo atsisakymas"), QStringLiteral("Atsisakyti pakeitimų?"),
                    QMessageBox::Yes | QMessageBox::No);
    QTimer::singleShot(0, &box, [&] {
        expectWholeTitle(&box);
        box.done(0);
    });
    box.exec();
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    Desktop desktop;
    if (!desktop.start()) {
        if (qEnvironmentVariableIsSet("CI")) {
            fprintf(stderr, "%s\n", qPrintable(skipReason()));
            return 1;
        }
        return RUN_ALL_TESTS();
    }
    qputenv("DISPLAY", QByteArray::fromStdString(desktop.display()));
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Arial"), 10));
    return RUN_ALL_TESTS();
}
