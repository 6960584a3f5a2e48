// REPORTPREVIEW: the one preview window of every report.  It shows the
// pages (thumbnails or one page zoomed), takes the print options, saves the
// report as a PDF or as page images, and sends it as a PDF by e-mail.  It
// answers 1 (print) or 2 and the options.  With a `print` action it prints
// the chosen pages itself before it closes, and stays open when that fails.
#pragma once

#include "report/output.h"
#include "report/preview_logic.h"
#include "report/run.h"

#include <QDialog>

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QScrollArea;
class QSpinBox;
class QStatusBar;

namespace st {
class Store;
}

namespace rpt {

// What the preview needs of the program: where the installation is, who
// works at it, the company's option string, and the windows it opens.
struct PreviewEnvironment {
    st::Store* store = nullptr;
    Station station = Station::current(13);
    QString options;  // ZIM:STR_POZ, one character per option
    // The owner password a protected PDF is written with (the
    // installation's setting).
    QString ownerPassword;
    // Dialogs (a program leaves them empty for the standard ones).
    std::function<QString(const QString& caption, const QString& proposed, const QString& filter)> saveFileName;
    std::function<QString(const QString& caption, const QString& start)> folderName;
    std::function<void(const QString& email, const QString& file)> email;  // EMAIL_PDF
    std::function<void(const QString& folder)> openFolder;
    std::function<bool()> abandonSigning;
    QChar option(int position) const {
        return position >= 1 && position <= options.size() ? options.at(position - 1) : QLatin1Char(' ');
    }
};
void setPreviewEnvironment(const PreviewEnvironment& e);
PreviewEnvironment& previewEnvironment();

// PASIRASYTI: the signing tick, kept for every later preview of the run.
bool& PASIRASYTI();

class PageView;

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(const Document& d, PrintOptions& o, const QString& title, const QString& email, QWidget* parent = nullptr);
    ~PreviewWindow() override;
    int response() const { return response_; }
    const Document& document() const { return doc_; }

    // State and actions (the menus and buttons call these; so do tests).
    int current() const { return current_; }
    int thumbnailsShown() const;
    preview::Zoom zoom() const { return zoom_; }
    QString pageText() const;
    QString zoomText() const;
    void next();
    void previous();
    void goToPage(int page);
    void setLayout(int across, int down);
    void setZoom(preview::Zoom z);
    void clickThumbnail(int k);
    void clickZoomed();
    bool printOptions();  // the print options dialog; true when it printed
    void printNow();
    bool savePdf();
    bool savePages();
    bool send();
    void exitPreview();

    QSpinBox* pageSpin() const { return pageSpin_; }
    QSpinBox* acrossSpin() const { return acrossSpin_; }
    QSpinBox* downSpin() const { return downSpin_; }
    QMenu* viewMenu() const { return viewMenu_; }
    QCheckBox* signBox() const { return sign_; }
    bool signingOffered() const;
    int thumbnailCount() const { return int(thumbs_.size()); }
    bool thumbnailShown(int k) const;  // k from 1
    // Dialogs the print options action opens are answered by this in tests.
    std::function<bool(PrintOptions&)> askPrintOptions;
    // Prints what the options choose; false (the failure told) keeps the
    // preview open.  Without it the caller prints after the preview.
    std::function<bool(const PrintOptions&)> print;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void redraw();
    void finish(int response);
    bool writeForOutput(const QString& file);
    QString title() const;
    const Document& doc_;
    PrintOptions& opts_;
    QString title_, email_;
    int response_ = 2;
    int current_ = 1, across_ = 1, down_ = 1, laidAcross_ = 0, laidDown_ = 0;
    preview::Zoom zoom_ = preview::NoZoom;
    QWidget* area_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    PageView* zoomed_ = nullptr;
    std::vector<PageView*> thumbs_;
    QSpinBox *pageSpin_, *acrossSpin_, *downSpin_;
    QCheckBox* sign_;
    QAction* signAction_;
    QMenu* viewMenu_;
    QStatusBar* status_;
    QLabel *pageLabel_, *zoomLabel_;
    std::vector<QAction*> zoomActions_;
    bool updating_ = false;
};

// The preview as every report calls it (rpt::WindowHost::preview): 1 print,
// 2 otherwise; `print`, when given, prints the chosen pages before it closes.
int REPORTPREVIEW(const Document& d, PrintOptions& o, const QString& title, const QString& email, QWidget* parent = nullptr,
                  std::function<bool(const PrintOptions&)> print = {});

}  // namespace rpt
