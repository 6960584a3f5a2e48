// Saving a rendered report: the PDF (with the owner password and
// permissions the company asks for), page images, the folder and file-name
// rules of the save and send actions, and the signature program.
#pragma once

#include "report/document.h"

#include <QDate>
#include <QString>

#include <functional>

class QPaintDevice;

namespace st {
class Store;
}

namespace rpt {

// ---------------------------------------------------------------- settings

// The folder of the system-wide settings (where the Windows programs kept
// their own "kolvera.ini"): $KOLVERA_SYSTEM, else /etc/kolvera.
QString systemSettingsDir();

// Who and where: the pieces of the remembered-folder section name.
struct Station {
    QString computer;  // MEM.COMPUTERNAME
    QString user;      // MEM.COMPUTERUSERNAME
    int program = 13;  // PROGID: 13 HR, 12 fleet
    static Station current(int program);
    QString section() const { return computer + QLatin1Char('_') + user + QLatin1Char('_') + QString::number(program); }
};

// The suite's settings file in the working folder.
QString workingIni(const st::Store& s);
QString readIni(const QString& file, const QString& section, const QString& key, const QString& def = QString());
void writeIni(const QString& file, const QString& section, const QString& key, const QString& value);

// ---------------------------------------------------------------- names

// KURTI_KATALOGO_VARDA: everything before the last separator; "." when there
// is none, or only one in first place.
QString folderOf(const QString& fullName);
// title.pdf, then title_00001.pdf, title_00002.pdf, ...
QString proposeSaveName(const QString& folder, const QString& title);
// title.pdf, then title_1.pdf, title_2.pdf, ... (the sent-documents folder)
QString proposeSendName(const QString& folder, const QString& title);
// A report's title as the stem of its files: trailing blanks removed, "ATA"
// for an empty one.
QString fileStem(const QString& title);

// The PDF folder to propose: the remembered "namu_katalogas", else
// "..\Ataskaitos" (created when missing; "." when that is not possible).
QString pdfFolder(const st::Store& s, const Station& who);
void rememberPdfFolder(const st::Store& s, const Station& who, const QString& fullName);

// The month folder of sent documents, "..\pastas\issiusta\yyyymm", made when
// missing; empty when it cannot be made or written.
QString sendFolder(const st::Store& s, const QDate& day);

// ---------------------------------------------------------------- PDF

struct PdfOptions {
    QString title, author;
    // Position 82 of the company options: blank or "0" asks for a protected
    // PDF (owner password, restricted permissions); "1" allows signing.
    bool protect = false;
    QString ownerPassword;
};
// The installation's owner password of protected PDFs ("PdfSavininkas" of
// [Duomenys] in the working folder's settings file), with its default.
QString pdfOwnerPassword(const st::Store& s);
// The Part's "permission level 3": printing allowed; copying, changing,
// notes, forms and page assembly refused; text for accessibility allowed.
bool protectPdf(const QString& file, const QString& ownerPassword, QString* error = nullptr);
// Writes the document (one with a PDF of its own: that file); false (with a
// reason) when the file cannot be made.
bool writePdf(const Document& d, const QString& file, const PdfOptions& o, QString* error = nullptr);
// Draws the chosen pages (1-based) on a paint device that starts a new page
// through `newPage` (a printer or a PDF writer), each page filling the
// device's page (fitted, centred, when its shape differs).  False when the device
// cannot be painted on or refuses a new page.
bool drawPages(const Document& d, const std::vector<int>& pages, QPaintDevice& dev, const std::function<bool()>& newPage);

// Writes page n as folder/stem_n.png; returns the files written.  One bitmap
// exists at a time.
QStringList savePageImages(const Document& d, const QString& folder, const QString& stem, double dpi = 150,
                           QString* error = nullptr);
inline QString pageImageName(const QString& folder, const QString& stem, int n) {
    return folder + QLatin1Char('/') + stem + QLatin1Char('_') + QString::number(n) + QStringLiteral(".png");
}

// ---------------------------------------------------------------- signing

// The signature program "SP_prg_kelias" of [Skaitmeninis parasas] in the
// system-wide settings file; empty when unset.
QString signerProgram();
struct SignResult {
    bool ran = false;
    bool finished = false;   // ended by itself within the bound
    bool abandoned = false;  // the user stopped waiting
    int exitCode = -1;
};
// Runs "java" with the program and the PDF as arguments and waits up to
// `timeoutMs`, asking `abandon` between short waits whether to stop.
SignResult signPdf(const QString& program, const QString& pdf, int timeoutMs = 600000, const std::function<bool()>& abandon = {});

}  // namespace rpt
