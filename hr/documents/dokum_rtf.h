// The document templates window "Dokumentų šablonai": the RTF templates
// edited in the window's own editor (or, for what it cannot carry, in the
// user's word processor) and stored by code, and the documents filled from
// them for the records the calling window has current, printed through
// LibreOffice or saved as files.
#pragma once

#include "report/document.h"
#include "report/print_system.h"
#include "storage/context.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QUrl;

namespace hr::docs {

class RichEdit;

// How a caller opens the window: the employee's staff number and the
// template code (0: editing the templates).  A document of the vacation row
// the caller highlighted (the employee card's vacation orders) is asked for
// by hr::state().PRNT_POZ = 1 before the call; the window takes the
// caller's vacation record then, and sets the flag back to 0 when it
// closes.
struct DocumentCall {
    int tn = 0;
    int code = 0;
};
// "tn|code" (or "tn code"); an empty or missing part is 0.
DocumentCall documentCall(const QString& argument);

// What opens the work file in the user's word processor
// (QDesktopServices::openUrl unless tests put another here).
std::function<bool(const QUrl&)>& documentOpener();
// The file dialogs of "Atidaryti kitą dokumentą" and "Išsaugoti dokumentą
// kitur ir kitu vardu." (`save` for the second): the chosen path, empty
// when cancelled.
std::function<QString(QWidget* parent, bool save)>& documentFileChooser();

// The pages of a PDF file as page images of a report document (150 dots
// per inch), titled, the file itself what is saved and sent of it; empty
// with the reason in *error.
rpt::Document pdfPagesDocument(const QString& pdf, const QString& title, QString* error);

class DOKUM_RTF : public QDialog {
public:
    // Null when a group's check closed the window before it showed.
    static DOKUM_RTF* open(st::Context& ctx, const DocumentCall& call, QWidget* parent);
    ~DOKUM_RTF() override;

    // The window's work file in the work directory, its own.
    const QString& workFile() const { return workFile_; }
    // The document: the RTF source the window keeps.  The editor's changes
    // come into it when the document is stored, filled, printed or saved
    // (a document the user did not change stays as it was read).
    const QByteArray& document() const { return document_; }
    RichEdit* editor() const { return edit_; }
    int loadedCode() const { return loaded_; }

    // The buttons' actions.
    void chooseCode(int code);  // the entry accepted (editing)
    // Opens the work file in the word processor; the editor shows the
    // document read-only until the window takes the file back.
    void editDocument();
    bool saveTemplate();   // "Išsaugoti"
    void fill();           // "Paruošti"
    bool openOther();      // "Atidaryti kitą dokumentą"
    bool saveElsewhere();  // "Išsaugoti dokumentą kitur ir kitu vardu."
    bool printDocument();  // "Spausdinti dokumentą"
    // The document converted to PDF in the work directory (empty on failure,
    // with the message shown).
    QString documentPdf();
    // The document's pages in the shared preview, which prints, saves and
    // sends them.
    void previewDocument();

    // Where the print goes (the printer set-up's when empty).
    QString printerName;
    rpt::Delivery lastDelivery;  // what the last print came to
    // How long a conversion may take.
    int conversionWaitMs = 60000;

private:
    DOKUM_RTF(st::Context& ctx, const DocumentCall& call, QWidget* parent);
    void readTemplate(int code);
    // Shows the document; `tell` says so when the editor can only show it.
    void setDocument(const QByteArray& rtf, bool tell = true);
    bool writeWorkFile();
    // The document as it now stands: the work file when the word processor
    // changed it, else the editor's text when the user changed it; false
    // (told) when the work file is no RTF document.
    bool takeDocument();
    void showName();
    void failed(const QString& job, const QString& error);

    st::Context& ctx_;
    DocumentCall call_;
    bool vacationRow_ = false;  // the caller's highlighted vacation row is the order
    int loaded_ = -1;
    int64_t version_ = 0;  // of the template's row as this window read or stored it
    QByteArray document_;
    QString refused_;         // why the editor did not read the document; empty when it did
    QByteArray written_;      // what the work file held when the window wrote it
    bool handedOff_ = false;  // the work file is open in the word processor
    QString workFile_;
    bool office_ = false;
    QLineEdit* code_ = nullptr;
    QToolButton* lookup_ = nullptr;
    QLabel* name_ = nullptr;
    RichEdit* edit_ = nullptr;
    QPushButton *save_ = nullptr, *fill_ = nullptr, *close_ = nullptr;
    QToolButton *print_ = nullptr, *look_ = nullptr;
};

}  // namespace hr::docs
