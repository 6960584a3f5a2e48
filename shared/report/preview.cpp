/*
 * Builds the modal preview dialog and runs its actions. State such as the current page, the grid
 * and the zoom sits in a few members; the navigation, layout and zoom actions change those and
 * then call redraw(), which brings the page views, labels, spin boxes and menus into line with
 * them. Saving and sending both go through writeForOutput(), which writes the PDF and then may
 * sign it, while both print commands end in finish(), which decides whether the window closes.
 * Folders, options and replaceable dialogs come from one shared environment, which should be set
 * before a window is made because the constructor already reads it.
 */
#include "report/preview.h"

#include "report/desktop.h"
#include "report/email_window.h"
#include "report/print_dialogs.h"
#include "report/printing.h"
#include "storage/store.h"
#include "ui/fit_screen.h"
#include "ui/warnings.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressDialog>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace rpt {

namespace {
// Holds the one environment of the run, created on first use and handed out by reference, so a
// change made through previewEnvironment() is seen by the next action of a window already open.
PreviewEnvironment& env() {
    static PreviewEnvironment e;
    return e;
}
}  // namespace

// Replaces the whole environment, callbacks included; to change one setting, alter the reference
// that previewEnvironment() returns.
void setPreviewEnvironment(const PreviewEnvironment& e) { env() = e; }
PreviewEnvironment& previewEnvironment() { return env(); }

// Handed out by reference so that the check box can write to it. It lives outside the window,
// which is why the tick is still there when the next preview is built.
bool& PASIRASYTI() {
    static bool on = false;
    return on;
}

// A number typed beyond the limits becomes the nearest limit.
class ClampSpin : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    // Leaves the limits out of the check, so that an out-of-range number can be typed and clamped
    // later. With limits 1 to 10, "25" is acceptable and becomes 10, while "abc" or a number too
    // large for int is refused. Empty text is intermediate, so the user can clear the field before
    // typing a new number.
    QValidator::State validate(QString& text, int&) const override {
        QString t = text.trimmed();
        if (t.isEmpty()) return QValidator::Intermediate;
        bool ok = false;
        t.toInt(&ok);
        return ok ? QValidator::Acceptable : QValidator::Invalid;
    }
    // Text that is no number counts as 0 before the clamp, so with a lower limit of 1 it gives 1.
    int valueFromText(const QString& text) const override { return std::clamp(text.trimmed().toInt(), minimum(), maximum()); }
    // Gives a cleared field a value again: "" reads as 0 and is replaced by the lower limit.
    void fixup(QString& text) const override { text = QString::number(valueFromText(text)); }
};

// One page drawn from its vector drawing at the widget's size.
class PageView : public QWidget {
public:
    // Keeps a reference to the document, not a copy, so the document must outlive the view.
    PageView(const Document& d, QWidget* parent) : QWidget(parent), doc_(d) {}
    void setPage(int p) {
        page_ = p;
        update();
    }
    int page() const { return page_; }
    std::function<void()> clicked;

protected:
    // Pages count from 1 while the vector counts from 0. A page outside the document, such as the
    // initial 0, gives an empty white sheet with its frame.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (page_ >= 1 && page_ <= doc_.count()) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            paintPage(p, doc_.pages[size_t(page_ - 1)], QRectF(rect()));
        }
        // A one-pixel pen draws the right and bottom edges of a rectangle one pixel beyond it, so
        // the frame is pulled in by one: a widget 100 pixels wide gets its lines at 0 and 99.
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && clicked) clicked();
    }

private:
    const Document& doc_;
    int page_ = 0;
};

// Both the document and the options are kept by reference, so they must outlive the window, and
// options accepted here reach the caller's object. The widgets are all made before the closing
// redraw(), which uses nearly every one of them.
PreviewWindow::PreviewWindow(const Document& d, PrintOptions& o, const QString& title, const QString& email, QWidget* parent)
    : QDialog(parent), doc_(d), opts_(o), title_(title), email_(email) {
    setWindowTitle(QStringLiteral("Spausdinamo dokumento peržiūra"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QMenuBar(this);
    l->setMenuBar(bar);
    QMenu* service = bar->addMenu(QStringLiteral("&Servisas"));
    QAction* opt = service->addAction(QStringLiteral("&Spausdinimo parametrai (Ctrl+P)"), this, [this] { printOptions(); });
    opt->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    service->addAction(QStringLiteral("&Spausdinti"), this, [this] { printNow(); });
    service->addAction(QStringLiteral("I&šsaugoti PDF"), this, [this] { savePdf(); });
    service->addAction(QStringLiteral("I&šsaugoti PNG"), this, [this] { savePages(); });
    service->addAction(QStringLiteral("Siųsti elektroniniu paštu"), this, [this] { send(); });
    service->addAction(QStringLiteral("&Išeiti"), this, [this] { exitPreview(); });
    // redraw() reaches the first two entries of this menu by position, to enable or disable them.
    // Next must stay first and previous second.
    viewMenu_ = bar->addMenu(QStringLiteral("&Peržiūra"));
    viewMenu_->addAction(QStringLiteral("&Sekantis puslapis (PageDown)"), this, [this] { next(); });
    viewMenu_->addAction(QStringLiteral("&Prieš tai buvęs puslapis (PageUp)"), this, [this] { previous(); });
    QAction* go = viewMenu_->addAction(QStringLiteral("&Eiti į puslapį (Ctrl+G)"), this,
                                       [this] { goToPage(JUMPTOPAGE(current_, doc_.count(), this)); });
    go->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    // The dialog works on copies, so the grid itself changes only through setLayout(), which
    // clamps both numbers and goes back to thumbnails.
    viewMenu_->addAction(QStringLiteral("&Keisti puslapių skaičių"), this, [this] {
        int a = across_, dn = down_;
        SELECTDISPLAY(a, dn, this);
        setLayout(a, dn);
    });
    QMenu* zoomMenu = bar->addMenu(QStringLiteral("&Didinti"));
    // The position of a name is its preview::Zoom value: the loop casts the index, and redraw()
    // ticks the entry whose index equals zoom_. A new level needs the same place here, in the enum
    // and in the toolbar list below.
    const char* zoomNames[] = {"Be &Didinimo",  "Puslapio &Plotis", "&50 procentų",  "&75 procentų", "&100 procentų",
                               "&120 procentų", "&150 procentų",    "&200 procentų", "&300 procentų"};
    for (int z = 0; z < 9; ++z) {
        QAction* a = zoomMenu->addAction(QString::fromUtf8(zoomNames[z]), this, [this, z] { setZoom(preview::Zoom(z)); });
        a->setCheckable(true);
        zoomActions_.push_back(a);
    }

    auto* tools = new QToolBar(this);
    l->addWidget(tools);
    tools->addAction(QStringLiteral("Spausdinti"), this, [this] { printNow(); })
        ->setToolTip(QStringLiteral("Spausdinti šį dokumentą"));
    tools->addAction(QStringLiteral("PDF"), this, [this] { savePdf(); })->setToolTip(QStringLiteral("Išsaugoti šį dokumentą"));
    tools->addAction(QStringLiteral("Siųsti"), this, [this] { send(); })->setToolTip(QStringLiteral("Siųsti elektroniniu paštu"));
    tools->addAction(QStringLiteral("Išeiti"), this, [this] { exitPreview(); })
        ->setToolTip(QStringLiteral("Išeiti nespausdinant dokumento"));
    auto* zb = new QToolButton(tools);
    zb->setText(QStringLiteral("Didinti"));
    zb->setToolTip(QStringLiteral("Didinti dokumento vaizdą"));
    auto* pop = new QMenu(zb);
    const char* popNames[] = {"Be didinimo", nullptr, "Per puslapio plotį", "50%", "75%", "100%", "120%", "150%", "200%", "300%"};
    // Counts the real entries only, since the separator must not use up a zoom value. "50%" stands
    // at index 3 of the array but gets z = 2, the same as the 50 percent entry of the menu bar.
    int zi = 0;
    for (const char* n : popNames) {
        if (!n) {
            pop->addSeparator();
            continue;
        }
        int z = zi++;
        QAction* a = pop->addAction(QString::fromUtf8(n), this, [this, z] { setZoom(preview::Zoom(z)); });
        a->setCheckable(true);
        // These ticks are refreshed each time the menu opens; redraw() looks after those of the
        // menu bar only.
        connect(pop, &QMenu::aboutToShow, a, [this, a, z] { a->setChecked(zoom_ == z); });
    }
    zb->setMenu(pop);
    zb->setPopupMode(QToolButton::InstantPopup);
    tools->addWidget(zb);
    auto* pageLabel = new QLabel(QStringLiteral("&Puslapio Nr.:"), tools);
    tools->addWidget(pageLabel);
    pageSpin_ = new ClampSpin(tools);
    pageLabel->setBuddy(pageSpin_);
    tools->addWidget(pageSpin_);
    auto* acrossLabel = new QLabel(QStringLiteral("&Horizontaliai:"), tools);
    tools->addWidget(acrossLabel);
    acrossSpin_ = new ClampSpin(tools);
    acrossLabel->setBuddy(acrossSpin_);
    acrossSpin_->setToolTip(QStringLiteral("Išsirinkite puslapių sklaičių horizantaliai"));
    tools->addWidget(acrossSpin_);
    auto* downLabel = new QLabel(QStringLiteral("&Vertikaliai:"), tools);
    tools->addWidget(downLabel);
    downSpin_ = new ClampSpin(tools);
    downLabel->setBuddy(downSpin_);
    downSpin_->setToolTip(QStringLiteral("Išsirinkite puslapių skaičių vertikaliai"));
    tools->addWidget(downSpin_);
    sign_ = new QCheckBox(QStringLiteral("Išsaugomą ar siunčiamą bylą pasirašyti?"), tools);
    sign_->setToolTip(QStringLiteral("Byla pasirašoma elektroniniu parašu"));
    sign_->setChecked(PASIRASYTI());
    // Writes straight to the run-wide flag, which writeForOutput() reads instead of the check box.
    connect(sign_, &QCheckBox::toggled, this, [](bool on) { PASIRASYTI() = on; });
    // A widget placed in a toolbar is shown and hidden through the action that addWidget()
    // returns, so the action is kept.
    signAction_ = tools->addWidget(sign_);
    // Shown only when the company allows signing.
    signAction_->setVisible(env().option(82) == QLatin1Char('1'));

    // Ranges and first values are set before the signals are connected. Moving a spin box from its
    // default 0 to 1 emits valueChanged, and a connected handler would call redraw() while area_
    // and scroll_ are still null. An empty document still gets the range 1 to 1.
    pageSpin_->setRange(1, std::max(1, doc_.count()));
    acrossSpin_->setRange(1, 10);
    downSpin_->setRange(1, 10);
    pageSpin_->setValue(1);
    acrossSpin_->setValue(1);
    downSpin_->setValue(1);
    if (doc_.count() <= 1) {
        pageSpin_->setEnabled(false);
        acrossSpin_->setEnabled(false);
        downSpin_->setEnabled(false);
        viewMenu_->setEnabled(false);
    } else {
        pageSpin_->setStatusTip(QStringLiteral("Įveskite puslapių skaičių nuo 1 iki %1").arg(doc_.count()));
    }
    // Changes that redraw() itself makes to the spin boxes arrive with updating_ set and are
    // ignored; only the user's own changes go further.
    connect(pageSpin_, &QSpinBox::valueChanged, this, [this](int v) {
        if (!updating_) {
            current_ = v;
            redraw();
        }
    });
    connect(acrossSpin_, &QSpinBox::valueChanged, this, [this](int v) {
        if (!updating_) setLayout(v, down_);
    });
    connect(downSpin_, &QSpinBox::valueChanged, this, [this](int v) {
        if (!updating_) setLayout(across_, v);
    });

    // The thumbnail area and the scroll area share the same place in the layout, and redraw()
    // shows one and hides the other.
    area_ = new QWidget(this);
    area_->setMinimumSize(200, 200);
    l->addWidget(area_, 1);
    scroll_ = new QScrollArea(this);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->hide();
    l->addWidget(scroll_, 1);
    status_ = new QStatusBar(this);
    status_->addWidget(new QLabel(this));
    pageLabel_ = new QLabel(this);
    zoomLabel_ = new QLabel(this);
    status_->addWidget(pageLabel_, 1);
    status_->addWidget(zoomLabel_, 1);
    l->addWidget(status_);
    // The width is 315 horizontal dialog units, each a quarter of the average character width:
    // with 8-pixel characters the minimum is 630 pixels.
    setMinimumWidth(fontMetrics().averageCharWidth() * 315 / 4);
    ui::resizeWithinScreen(this, QSize(900, 800));
    redraw();
}

PreviewWindow::~PreviewWindow() = default;

QString PreviewWindow::title() const { return fileStem(title_); }

// Counts the places in the grid, including those hidden because no page falls on them;
// thumbnailShown() tells these apart.
int PreviewWindow::thumbnailsShown() const { return zoom_ == preview::NoZoom ? int(thumbs_.size()) : 0; }

bool PreviewWindow::signingOffered() const { return signAction_->isVisible(); }

// Asks isHidden() rather than isVisible(), because a child of a window not yet shown is never
// visible, though it may not have been hidden itself.
bool PreviewWindow::thumbnailShown(int k) const {
    return k >= 1 && k <= int(thumbs_.size()) && !thumbs_[size_t(k - 1)]->isHidden();
}

QString PreviewWindow::pageText() const { return pageLabel_->text(); }
QString PreviewWindow::zoomText() const { return zoomLabel_->text(); }

// Safe to repeat at any time from the state members, and every change of page, grid, zoom or
// window size ends here. The page number is clamped first, so the code below can rely on it being
// at least 1, even for an empty document.
void PreviewWindow::redraw() {
    int count = std::max(1, doc_.count());
    current_ = std::clamp(current_, 1, count);
    // At zoom ratio 1, 1000 page units take 96 pixels, so a page 8000 units wide is 768 pixels
    // wide.
    QSizeF natural = doc_.pageSize() * (96.0 / 1000.0);
    double ratio = natural.height() / natural.width();
    if (zoom_ == preview::NoZoom) {
        scroll_->hide();
        area_->show();
        if (zoomed_) {
            scroll_->takeWidget();
            delete zoomed_;
            zoomed_ = nullptr;
        }
        // The views are rebuilt only when the grid differs from the one last laid out. A resize or
        // a page turn keeps them and just moves them or gives them other pages.
        if (laidAcross_ != across_ || laidDown_ != down_) {
            for (PageView* t : thumbs_) delete t;
            thumbs_.clear();
            for (int i = 0; i < across_ * down_; ++i) {
                auto* t = new PageView(doc_, area_);
                // Places count from 1 for clickThumbnail() and thumbPage(), and k is captured by
                // value so that each view keeps its own number.
                int k = i + 1;
                t->clicked = [this, k] { clickThumbnail(k); };
                thumbs_.push_back(t);
            }
            laidAcross_ = across_;
            laidDown_ = down_;
        }
        // Dialog units of the window's font.
        double dx = std::max(1.0, fontMetrics().averageCharWidth() / 4.0), dy = std::max(1.0, fontMetrics().height() / 8.0);
        auto boxes = preview::thumbLayout(int(area_->width() / dx), int(area_->height() / dy) + 18, across_, down_, ratio);
        for (size_t i = 0; i < thumbs_.size(); ++i) {
            QRect b = boxes[i];
            thumbs_[i]->setGeometry(int(b.x() * dx), int(b.y() * dy), int(b.width() * dx), int(b.height() * dy));
            // Page 0 means that no page falls on this place, as at the end of a document that does
            // not fill the grid; the view is then hidden but kept for later.
            int p = preview::thumbPage(current_, int(i) + 1, doc_.count());
            thumbs_[i]->setPage(p);
            thumbs_[i]->setVisible(p != 0);
        }
        pageLabel_->setText(preview::pageText(current_, int(thumbs_.size()), doc_.count()));
    } else {
        for (PageView* t : thumbs_) delete t;
        thumbs_.clear();
        area_->hide();
        scroll_->show();
        if (!zoomed_) {
            // Made without a parent because setWidget() hands it to the scroll area, which then
            // owns it.
            zoomed_ = new PageView(doc_, nullptr);
            zoomed_->clicked = [this] { clickZoomed(); };
            scroll_->setWidget(zoomed_);
        }
        // Page width is the one zoom that depends on the window, so it is worked out again on each
        // resize. A viewport of 770 pixels and a natural width of 768 give exactly 1; the two
        // pixels left over keep the page inside the viewport, which needs no horizontal scroll
        // bar.
        double r = zoom_ == preview::PageWidth ? (scroll_->viewport()->width() - 2) / natural.width() : preview::zoomRatio(zoom_);
        scroll_->setHorizontalScrollBarPolicy(zoom_ == preview::PageWidth ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        zoomed_->resize(int(natural.width() * r), int(natural.height() * r));
        zoomed_->setPage(current_);
        pageLabel_->setText(QStringLiteral("Puslapis %1 iš %2").arg(current_).arg(doc_.count()));
        // The thumbnails are gone now, so the remembered grid is cleared. As across_ and down_ are
        // at least 1, the next return to thumbnails always finds a difference and builds them
        // anew.
        laidAcross_ = laidDown_ = 0;
    }
    zoomLabel_->setText(preview::zoomText(zoom_));
    for (size_t z = 0; z < zoomActions_.size(); ++z) zoomActions_[z]->setChecked(int(z) == zoom_);
    // setValue() emits valueChanged, and the handlers would call redraw() again or, for the grid
    // boxes, setLayout(), which drops the zoom. The flag blocks that until all three boxes match
    // the state.
    updating_ = true;
    pageSpin_->setValue(current_);
    acrossSpin_->setValue(across_);
    downSpin_->setValue(down_);
    updating_ = false;
    int thumbs = zoom_ == preview::NoZoom ? int(thumbs_.size()) : 1;
    // With one page or none the constructor has disabled the whole menu, so its entries need no
    // update.
    if (doc_.count() > 1) {
        viewMenu_->actions()[0]->setEnabled(preview::nextEnabled(current_, thumbs, doc_.count()));
        viewMenu_->actions()[1]->setEnabled(preview::previousEnabled(current_, doc_.count()));
    }
}

// The step is the number of places in the grid, or 1 when zoomed, where thumbs_ is empty and its
// size would be of no use.
void PreviewWindow::next() {
    if (doc_.count() <= 1) return;
    current_ =
        preview::nextPage(current_, zoom_ == preview::NoZoom ? int(thumbs_.size()) : 1, doc_.count(), zoom_ != preview::NoZoom);
    redraw();
}

void PreviewWindow::previous() {
    if (doc_.count() <= 1) return;
    current_ = preview::previousPage(current_, zoom_ == preview::NoZoom ? int(thumbs_.size()) : 1, zoom_ != preview::NoZoom);
    redraw();
}

// A number outside the document goes to the nearest page: 99 in a document of 5 pages shows page
// 5, and 0 shows page 1.
void PreviewWindow::goToPage(int page) {
    current_ = std::clamp(page, 1, std::max(1, doc_.count()));
    redraw();
}

// Choosing a grid always leaves the zoomed view, since a grid has meaning only for thumbnails.
void PreviewWindow::setLayout(int across, int down) {
    across_ = std::clamp(across, 1, 10);
    down_ = std::clamp(down, 1, 10);
    zoom_ = preview::NoZoom;
    redraw();
}

void PreviewWindow::setZoom(preview::Zoom z) {
    zoom_ = z;
    redraw();
}

// Opens the clicked page at page width. The place is turned into a page before current_ changes,
// because thumbPage() counts from the current page; a place without a page is ignored.
void PreviewWindow::clickThumbnail(int k) {
    int p = preview::thumbPage(current_, k, doc_.count());
    if (!p) return;
    current_ = p;
    setZoom(preview::PageWidth);
}

void PreviewWindow::clickZoomed() { setZoom(preview::NoZoom); }

void PreviewWindow::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    redraw();
}

// Other keys go on to QDialog, which keeps its own handling such as Escape to close. That way out
// leaves response_ at its initial 2.
void PreviewWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_PageDown) next();
    else if (e->key() == Qt::Key_PageUp) previous();
    else QDialog::keyPressEvent(e);
}

// When the print action fails, nothing changes and the window stays open, with response_ still 2.
// Without a print action, response 1 closes at once and the caller does the printing.
void PreviewWindow::finish(int response) {
    if (response == 1 && print && !print(opts_)) return;
    response_ = response;
    done(response == 1 ? QDialog::Accepted : QDialog::Rejected);
}

bool PreviewWindow::printOptions() {
    // The dialog edits a copy, so cancelling leaves the caller's options as they were. Once
    // accepted they are kept, even if the printing then fails.
    PrintOptions o = opts_;
    bool go = askPrintOptions ? askPrintOptions(o) : SPAUSDINIMAS(o, this);
    if (!go) return false;
    opts_ = o;
    // Type 2 starts from the page on view, so it must be filled in here, before finish() passes
    // the options to the print action.
    if (opts_.type == 2) opts_.first = current_;
    finish(1);
    // finish() returns nothing; response_ becomes 1 only when it really closed the window for
    // printing.
    return response_ == 1;
}

void PreviewWindow::printNow() { finish(1); }
void PreviewWindow::exitPreview() { finish(2); }

// Shared by savePdf() and send(). True means that the PDF was written; on failure the user has
// already been told, so callers just stop.
bool PreviewWindow::writeForOutput(const QString& file) {
    PdfOptions o;
    o.title = title();
    o.author = env().station.user;
    // Option 82 decides between two treatments: blank or '0' writes a protected PDF, '1' allows
    // signing. An option string shorter than 82 characters reads as blank and so gives a protected
    // file.
    QChar p82 = env().option(82);
    o.protect = p82 == QLatin1Char(' ') || p82 == QLatin1Char('0');
    o.ownerPassword = env().ownerPassword;
    QString err;
    if (!writePdf(doc_, file, o, &err)) {
        ui::MessageRequest m;
        m.caption = QStringLiteral("Klaida!");
        m.text = QStringLiteral("Nepavyko įrašyti bylos ") + file;
        ui::messageSeam().ask(m);
        return false;
    }
    // The tick outlives the window and may have been set under other options, so the option is
    // checked again. Signing comes last because it works on the finished file.
    if (PASIRASYTI() && p82 == QLatin1Char('1')) {
        QString program = signerProgram();
        // A supplied callback takes the place of the progress dialog, so signing can run without a
        // window to wait in.
        if (env().abandonSigning) {
            signPdf(program, file, 600000, env().abandonSigning);
        } else if (QFileInfo(program).isFile()) {
            // The user may stop waiting for a signer that does not finish.
            QProgressDialog wait(QStringLiteral("Byla pasirašoma elektroniniu parašu..."), QStringLiteral("Nelaukti"), 0, 0,
                                 this);
            wait.setWindowTitle(QStringLiteral("Dėmesio!"));
            wait.setMinimumDuration(500);
            wait.setWindowModality(Qt::WindowModal);
            signPdf(program, file, 600000, [&wait] { return wait.wasCanceled(); });
        }
    }
    return true;
}

namespace {
void openFolder(const QString& folder) {
    if (env().openFolder) env().openFolder(folder);
    else openOnDesktop(folder);
}
}  // namespace

// Without a store the current directory is proposed and no folder is remembered. False means that
// the user cancelled or that writing failed.
bool PreviewWindow::savePdf() {
    QString folder = env().store ? pdfFolder(*env().store, env().station) : QDir::currentPath();
    QString proposed = proposeSaveName(folder, title());
    QString caption = QStringLiteral("Pasirinkite kur išsagoti"), filter = QStringLiteral("All files (*.pdf)");
    QString file = env().saveFileName ? env().saveFileName(caption, proposed, filter)
                                      : QFileDialog::getSaveFileName(this, caption, proposed, filter);
    if (file.isEmpty()) return false;
    // Remembered before writing, so the chosen folder is kept even when the file cannot be
    // written.
    if (env().store) rememberPdfFolder(*env().store, env().station, file);
    if (!writeForOutput(file)) return false;
    QString dir = folderOf(file);
    ui::MessageRequest m;
    m.caption = QStringLiteral("Dėmesio!");
    m.icon = ui::Icon::Exclamation;
    m.buttons = ui::B_YES | ui::B_NO;
    m.defaultButton = ui::B_YES;
    m.text = QStringLiteral("Išsaugota byloje \"%1\"|Atidaryti katalogą %2").arg(file, dir);
    if (ui::messageSeam().ask(m) == ui::B_YES) openFolder(dir);
    return true;
}

// Repeats the folder question until the names fit or the user gives up.
bool PreviewWindow::savePages() {
    QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    for (;;) {
        QString caption = QStringLiteral("Pasirinkite katalogą");
        QString folder =
            env().folderName ? env().folderName(caption, start) : QFileDialog::getExistingDirectory(this, caption, start);
        if (folder.isEmpty()) return false;
        // The last page has the most digits in its number, so if its path fits, the paths of all
        // the pages do: in a 12-page report, page 12 needs one character more than page 1.
        QString longest = pageImageName(folder, title(), doc_.count());
        if (longest.size() > 255) {
            ui::MessageRequest m;
            m.caption = QStringLiteral("Klaida!");
            m.buttons = ui::B_YES | ui::B_NO;  // "Tęsti" / "Baigti"
            m.defaultButton = ui::B_NO;
            m.text = QStringLiteral("Per ilgas kelias: |") + longest + QStringLiteral("| Pasirinkite kitą katalogą");
            if (ui::messageSeam().ask(m) == ui::B_YES) continue;
            return false;
        }
        QString err;
        QStringList files = savePageImages(doc_, folder, title(), 150, &err);
        // Fewer files than pages means that saving stopped part way, and it counts as a failure.
        if (files.size() != doc_.count()) {
            ui::MessageRequest m;
            m.caption = QStringLiteral("Klaida!");
            m.text = QStringLiteral("Nepavyko įrašyti bylos ") + err;
            ui::messageSeam().ask(m);
            return false;
        }
        ui::MessageRequest m;
        m.caption = QStringLiteral("Dėmesio!");
        m.icon = ui::Icon::Exclamation;
        m.buttons = ui::B_YES | ui::B_NO;
        m.defaultButton = ui::B_YES;
        // The first arg() call fills %1 and %2 wherever they occur, the second fills %3: for the
        // title "A" and 3 pages the text names A_1.png to A_3.png.
        m.text = QStringLiteral("Išsaugota kataloge \"%1\"|Lapai nuo %2_1.png iki %2_%3.png|Atidaryti katalogą %1")
                     .arg(folder, title())
                     .arg(doc_.count());
        if (ui::messageSeam().ask(m) == ui::B_YES) openFolder(folder);
        return true;
    }
}

// Needs a store to find the folder for outgoing files; without one it does nothing and returns
// false. True means that the file was written and handed to the e-mail window, not that a message
// was sent.
bool PreviewWindow::send() {
    if (!env().store) return false;
    QString folder = sendFolder(*env().store, QDate::currentDate());
    if (folder.isEmpty()) return false;
    QString file = proposeSendName(folder, title());
    if (!writeForOutput(file)) return false;
    if (env().email) env().email(email_, file);
    else EMAIL_PDF(email_, file, this);
    return true;
}

// Blocks until the window closes. Closing it by any way other than a completed print command
// returns 2, and options accepted in the meantime stay in o.
int REPORTPREVIEW(const Document& d, PrintOptions& o, const QString& title, const QString& email, QWidget* parent,
                  std::function<bool(const PrintOptions&)> print) {
    PreviewWindow w(d, o, title, email, parent);
    w.print = std::move(print);
    w.exec();
    return w.response();
}

}  // namespace rpt
