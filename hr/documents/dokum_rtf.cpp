/*
 * Runs the template window around one RTF text, document_, which has two other forms: the editor's
 * content and a work file a word processor can open. setDocument puts a new text into all three,
 * and takeDocument brings back what was changed in the file or the editor. Storing, filling,
 * saving elsewhere and converting therefore call takeDocument first and stop when it answers
 * false. Preview and print both go through documentPdf, which converts the work file, or a copy of
 * it with a paper size added, to PDF.
 */
#include "hr/documents/dokum_rtf.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "dialogs/values.h"
#include "forms/fields.h"
#include "hr/contracts/contract_print.h"
#include "hr/core/state.h"
#include "hr/documents/field_values.h"
#include "hr/documents/marker_legend.h"
#include "hr/documents/rich_edit.h"
#include "hr/documents/template_store.h"
#include "modules/pdfpages.h"
#include "refs/pavad_t1.h"
#include "report/print_system.h"
#include "report/printing.h"
#include "report/run.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <atomic>

namespace hr::docs {

namespace {

const QString kCaption = QStringLiteral("Dokumentų šablonai");

// Messages go through ui::messageSeam, not straight to a message box; the answer is not used.
void tell(const QString& text, const QString& caption = kCaption, ui::Icon icon = ui::Icon::Exclamation) {
    ui::MessageRequest m;
    m.caption = caption;
    m.text = text;
    m.icon = icon;
    ui::messageSeam().ask(m);
}

void tellUnread(const QString& why) { tell(QStringLiteral("Dokumento nuskaityti nepavyko: %1.").arg(why)); }

// A work file no other window of this workstation has: the process and a
// count of the windows it opened.
QString ownWorkFile(const st::Store& store) {
    // Shared by the windows of the process and atomic, so two windows never get the same number:
    // the second window of process 4120 works on sablonas-4120-2.rtf.
    static std::atomic<int> windows{0};
    const QString dir = store.workDir().isEmpty() ? QDir::tempPath() : store.workDir();
    QDir().mkpath(dir);
    return QDir(dir).filePath(QStringLiteral("sablonas-%1-%2.rtf").arg(QCoreApplication::applicationPid()).arg(++windows));
}

}  // namespace

// Each bar or blank separates, so "12|5" gives number 12 and code 5, while "12||5" has an empty
// second part and gives code 0. A part that is no number also gives 0.
DocumentCall documentCall(const QString& argument) {
    const QStringList parts = argument.split(QRegularExpression(QStringLiteral("[| ]")));
    DocumentCall c;
    c.tn = parts.value(0).trimmed().toInt();
    c.code = parts.value(1).trimmed().toInt();
    return c;
}

// Returned by reference: what is assigned to it serves every window of the process until something
// else is assigned.
std::function<bool(const QUrl&)>& documentOpener() {
    static std::function<bool(const QUrl&)> open = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
    return open;
}

std::function<QString(QWidget*, bool)>& documentFileChooser() {
    static std::function<QString(QWidget*, bool)> choose = [](QWidget* parent, bool save) {
        const QString filter = QStringLiteral("RTF dokumentai (*.rtf)");
        return save ? QFileDialog::getSaveFileName(parent, QStringLiteral("Išsaugoti dokumentą"), QString(), filter)
                    : QFileDialog::getOpenFileName(parent, QStringLiteral("Atidaryti dokumentą"), QString(), filter);
    };
    return choose;
}

// The window is built before the group's check because its constructor reads the vacation flag the
// check needs. A check may give a message without closing the window. When it does close it, the
// destructor still resets the flag and removes the work file.
DOKUM_RTF* DOKUM_RTF::open(st::Context& ctx, const DocumentCall& call, QWidget* parent) {
    auto* w = new DOKUM_RTF(ctx, call, parent);
    if (call.code == 0) return w;
    // The group's check, on the records the caller has current.
    const TemplateEntry entry = templateEntry(ctx, call.code);
    const GroupCheck check = checkGroup(ctx, entry.group, call.tn, w->vacationRow_);
    if (!check.message.isEmpty()) tell(check.message, check.caption);
    if (check.close) {
        delete w;
        return nullptr;
    }
    w->setWindowTitle(kCaption + QStringLiteral(" (") + dlg::upper1257(app::rclip(ctx.table<db::ZM01D>().rec.PVT.str())) +
                      QStringLiteral(")"));
    return w;
}

// The vacation flag counts only with a template code; a window opened for editing ignores it.
// readTemplate comes last because it writes to the code field, the name label and the editor,
// which must exist by then.
DOKUM_RTF::DOKUM_RTF(st::Context& ctx, const DocumentCall& call, QWidget* parent)
    : QDialog(parent),
      ctx_(ctx),
      call_(call),
      vacationRow_(call.code != 0 && hr::state().PRNT_POZ == 1),
      workFile_(ownWorkFile(ctx.store())) {
    setObjectName(QStringLiteral("DOKUM_RTF"));
    setWindowTitle(kCaption);
    // officeProgram() holds a function that may be unset, so it is tested before it is called.
    office_ = officeProgram() && !officeProgram()().isEmpty();
    const bool editing = call.code == 0;
    ui::TableUses uses{ctx.table<db::ZIM14>(), ctx.table<db::SABLONAI>()};
    {
        // When no ZIM14 record is found, its buffer is cleared, and the failed read is not left
        // standing as an error in the context.
        auto& z = ctx.table<db::ZIM14>();
        z.set(-1);
        if (!z.next()) z.clear();
        ctx.error().clear();
    }
    auto* top = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Šablonas"), this));
    code_ = new QLineEdit(this);
    code_->setObjectName(QStringLiteral("SAB_ZNR"));
    code_->setValidator(new QIntValidator(0, 99999, code_));
    code_->setMaxLength(5);
    code_->setFixedWidth(code_->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    row->addWidget(code_);
    lookup_ = new QToolButton(this);
    lookup_->setObjectName(QStringLiteral("lookup"));
    lookup_->setText(QStringLiteral("..."));
    lookup_->setToolTip(QStringLiteral("Pasirinkti šabloną"));
    row->addWidget(lookup_);
    name_ = new QLabel(this);
    name_->setObjectName(QStringLiteral("SAB_PAV"));
    row->addWidget(name_, 1);
    top->addLayout(row);

    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    auto* pl = new QVBoxLayout(page);
    edit_ = new RichEdit(page);
    QToolBar* bar = edit_->fileBar();
    auto tool = [&](const QString& name, const QString& text, const QString& tip) {
        auto* b = new QToolButton(bar);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(tip);
        bar->addWidget(b);
        return b;
    };
    QToolButton* other = tool(QStringLiteral("open"), QStringLiteral("Atidaryti"), QStringLiteral("Atidaryti kitą dokumentą"));
    QToolButton* elsewhere = tool(QStringLiteral("saveAs"), QStringLiteral("Išsaugoti kitur"),
                                  QStringLiteral("Išsaugoti dokumentą kitur ir kitu vardu."));
    print_ = tool(QStringLiteral("print"), QStringLiteral("Spausdinti"), QStringLiteral("Spausdinti dokumentą"));
    look_ = tool(QStringLiteral("preview"), QStringLiteral("Peržiūrėti"), QStringLiteral("Peržiūrėti dokumentą"));
    QToolButton* edit = tool(QStringLiteral("edit"), QStringLiteral("Teksto redaktoriuje"),
                             QStringLiteral("Atidaryti dokumentą teksto redaktoriuje"));
    // Without LibreOffice there is no PDF, and both preview and print are made from one; the other
    // tools need only the RTF.
    if (!office_) {
        auto* note = new QLabel(
            QStringLiteral("LibreOffice neįdiegta: dokumentą galima tik išsaugoti, spausdinti ir peržiūrėti negalima."), page);
        note->setObjectName(QStringLiteral("noOffice"));
        note->setWordWrap(true);
        pl->addWidget(note);
        print_->setEnabled(false);
        look_->setEnabled(false);
    }
    pl->addWidget(edit_, 1);
    tabs->addTab(page, QStringLiteral("Dokumentas"));
    // The same company option decides in fill() which markers are replaced, so the legend shows
    // the notation the fill understands.
    const bool brackets = dlg::companyOption(ctx, 78) == QLatin1Char('1');
    int tab = 0;
    for (const QString& caption : {QStringLiteral("Sutartiniai žymėjimai"), QStringLiteral("Sutartiniai žymėjimai 2")}) {
        auto* legend = new QPlainTextEdit(tabs);
        legend->setObjectName(QStringLiteral("legend%1").arg(tab));
        legend->setReadOnly(true);
        legend->setLineWrapMode(QPlainTextEdit::NoWrap);
        // The counter moves on here, after the object name has used it: the tabs are legend0 and
        // legend1, with the legend texts 0 and 1.
        legend->setPlainText(markerLegend(tab++, brackets));
        tabs->addTab(legend, caption);
    }
    top->addWidget(tabs, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    save_ = new QPushButton(QStringLiteral("Išsaugoti"), this);
    save_->setObjectName(QStringLiteral("save"));
    save_->setToolTip(QStringLiteral("Išsaugoti tekstą pasirinktame šablone."));
    fill_ = new QPushButton(QStringLiteral("Paruošti"), this);
    fill_->setObjectName(QStringLiteral("fill"));
    fill_->setToolTip(QStringLiteral("Perkelti darbuotojo informaciją į šabloną!"));
    close_ = new QPushButton(QStringLiteral("&Uždaryti"), this);
    close_->setObjectName(QStringLiteral("close"));
    // QDialog makes its push buttons auto-default, so a focused one would take over the Enter key;
    // switching that off keeps the default on the close button.
    for (QPushButton* b : {save_, fill_, close_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // The window's way out; the others act on the document.
    close_->setDefault(true);
    top->addLayout(buttons);
    resize(900, 600);

    connect(edit, &QToolButton::clicked, this, [this] { editDocument(); });
    connect(other, &QToolButton::clicked, this, [this] { openOther(); });
    connect(elsewhere, &QToolButton::clicked, this, [this] { saveElsewhere(); });
    connect(print_, &QToolButton::clicked, this, [this] { printDocument(); });
    connect(look_, &QToolButton::clicked, this, [this] { previewDocument(); });
    connect(save_, &QPushButton::clicked, this, [this] { saveTemplate(); });
    connect(fill_, &QPushButton::clicked, this, [this] { fill(); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    // Code 0 means no template and is accepted as it is. A code with no name in the list opens the
    // list to pick from; when nothing is picked, the focus returns to the field and the loaded
    // template stays.
    connect(code_, &QLineEdit::editingFinished, this, [this] {
        const int code = code_->text().trimmed().toInt();
        const bool known = code == 0 || !templateEntry(ctx_, code).name.isEmpty();
        if (known) {
            chooseCode(code);
            return;
        }
        int picked = code;
        if (refs::listLookup(ctx_, 179, refs::PAV_T_E_179).pick(&picked, this)) chooseCode(picked);
        else code_->setFocus();
    });
    connect(lookup_, &QToolButton::clicked, this, [this] {
        int picked = code_->text().trimmed().toInt();
        if (refs::listLookup(ctx_, 179, refs::PAV_T_E_179).pick(&picked, this)) chooseCode(picked);
    });

    // Editing has no employee to fill from, so "Paruošti" is off. With a code given, the choice of
    // template and "Išsaugoti" are off instead, so a filled document cannot be stored over its
    // template.
    if (editing) {
        fill_->setEnabled(false);
    } else {
        code_->setEnabled(false);
        lookup_->setEnabled(false);
        save_->setEnabled(false);
    }
    readTemplate(call.code);
}

// The .pdf.d folder beside the work file holds what documentPdf made: the converted PDF, the copy
// with a paper size and the word processor's profile.
DOKUM_RTF::~DOKUM_RTF() {
    hr::state().PRNT_POZ = 0;
    QFile::remove(workFile_);
    QDir(workFile_ + QStringLiteral(".pdf.d")).removeRecursively();
}

// loaded_ is set before showName, which looks the name up by it. version_ receives the version of
// the row read, which saveTemplate hands back when storing. The docs:: is needed because this
// method hides the function of the same name.
void DOKUM_RTF::readTemplate(int code) {
    QFile::remove(workFile_);
    code_->setText(QString::number(code));
    loaded_ = code;
    setDocument(docs::readTemplate(ctx_, code, &version_));
    showName();
}

void DOKUM_RTF::showName() { name_->setText(templateEntry(ctx_, loaded_).name.left(35)); }

// document_ is set first, since writeWorkFile writes from it. `tellUser` silences only the notice
// that the editor cannot carry the whole document; a document it refuses is reported either way,
// and the reason is kept in refused_ for fill().
void DOKUM_RTF::setDocument(const QByteArray& rtf, bool tellUser) {
    document_ = rtf;
    writeWorkFile();
    handedOff_ = false;
    const RtfReading r = edit_->load(rtf);
    refused_ = r.refused;
    if (!r.refused.isEmpty()) tellUnread(r.refused);
    else if (!r.carried() && tellUser)
        tell(QStringLiteral("Šio dokumento redaktorius neperteikia (%1), todėl jis rodomas tik skaitymui. "
                            "Redaguokite jį teksto redaktoriuje.")
                 .arg(r.notCarried.join(QStringLiteral(", "))));
}

// written_ is cleared along with the file and set again only after a successful commit, so it
// always matches what this window last put there. After an empty document or a failed write there
// is no file, and takeDocument then goes by the editor alone. QSaveFile replaces the file on
// commit, so a failed write leaves no half-written one.
bool DOKUM_RTF::writeWorkFile() {
    QFile::remove(workFile_);
    written_.clear();
    // An empty template writes no file.
    if (document_.isEmpty()) return true;
    QSaveFile f(workFile_);
    if (!f.open(QIODevice::WriteOnly) || f.write(document_) != document_.size() || !f.commit()) {
        tell(QStringLiteral("BLOB did not copy due to the following ERRORCODE: ") + f.errorString());
        return false;
    }
    written_ = document_;
    return true;
}

// The file is looked at before the editor, so a text saved by the word processor wins. It is found
// by comparing the bytes with written_, not by handedOff_, so later saves from a word processor
// still open are noticed too.
bool DOKUM_RTF::takeDocument() {
    QFile f(workFile_);
    QByteArray bytes;
    const bool exists = f.exists();
    if (exists && f.open(QIODevice::ReadOnly)) bytes = f.readAll();
    if (exists && bytes != written_) {
        // The word processor saved it.
        if (!isRtf(bytes)) {
            tell(QStringLiteral("Failas %1 nėra RTF dokumentas: išsaugokite jį RTF formatu.")
                     .arg(QDir::toNativeSeparators(workFile_)));
            return false;
        }
        // Writes the file again as well, which brings written_ level with it; the next call then
        // sees no change.
        setDocument(bytes, false);
        return true;
    }
    // The file was handed over but came back unchanged: loading the document again ends the
    // read-only state, and the text stays byte for byte as it was.
    if (handedOff_) {
        handedOff_ = false;
        edit_->load(document_);
    } else if (edit_->changed()) {
        // The editor's RTF is taken only after a change, since writing it out anew could alter a
        // document nobody touched. Clearing the modified mark keeps the next call from doing it
        // again.
        document_ = edit_->rtf();
        writeWorkFile();
        edit_->setModified(false);
    }
    return true;
}

// The code already loaded is not read again, so leaving the field does not discard edits in
// progress; its text is only normalised, "007" becoming "7".
void DOKUM_RTF::chooseCode(int code) {
    if (code != loaded_) readTemplate(code);
    else code_->setText(QString::number(code));
    showName();
}

void DOKUM_RTF::editDocument() {
    // Puts the editor's changes into the work file first, so that the word processor opens the
    // text as it stands.
    if (!takeDocument()) return;
    if (!QFileInfo::exists(workFile_)) {
        // A new document: an empty RTF one the word processor opens.
        document_ =
            QByteArrayLiteral("{\\rtf1\\ansi\\ansicpg1257\\uc1\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 \\par}");
        writeWorkFile();
    }
    if (!documentOpener()(QUrl::fromLocalFile(workFile_)))
        tell(QStringLiteral("Nepavyko atidaryti dokumento %1.").arg(QDir::toNativeSeparators(workFile_)));
    else {
        // One of the two edits at a time: the word processor's comes back
        // when the window takes the file again.
        handedOff_ = true;
        edit_->setLocked(true);
    }
}

// Answers true when the template is stored or when no code is loaded. version_ goes in as the
// version this window knows; if the stored row has moved on, `there` comes back with the other
// text, which replaces the one shown.
bool DOKUM_RTF::saveTemplate() {
    if (!takeDocument()) return false;
    if (loaded_ == 0) return true;  // no template chosen: nothing is stored
    QString error;
    std::optional<QByteArray> there;
    if (!storeTemplate(ctx_, loaded_, document_, &error, &version_, &there)) {
        // Another station stored the template since this window read it:
        // its text is shown (the change procedure has said so), and a
        // further "Išsaugoti" stores what the clerk makes of it.
        if (there) setDocument(*there, false);
        else if (!error.isEmpty()) tell(error);
        return false;
    }
    return true;
}

// Works on the document as it stands, not on the stored template, so a second press finds only the
// markers the first one left. The result stays in the window and its work file.
void DOKUM_RTF::fill() {
    if (call_.code == 0 || !takeDocument()) return;
    // What the editor could not read is not filled either: the clerk would
    // not see it, and a document too large to read is too large to fill.
    if (!refused_.isEmpty()) {
        tellUnread(refused_);
        return;
    }
    // A template with no text would fill into a blank document: say so
    // instead.  A document the editor shows only in part may hold text it
    // cannot show, so only one it carried whole is judged by what it shows.
    const bool shownWhole = !edit_->isLocked();
    if (document_.isEmpty() || (shownWhole && edit_->editor()->toPlainText().trimmed().isEmpty())) {
        tell(QStringLiteral("Šablonas tuščias: jame nėra teksto."));
        return;
    }
    // Latin-1 maps each byte to one character and back, so RTF bytes above 127 come through the
    // fill unchanged whatever code page the document names.
    QString text = QString::fromLatin1(document_);
    if (dlg::companyOption(ctx_, 78) == QLatin1Char('1')) {
        // A vacation row's order has a vocabulary of its own.
        if (vacationRow_) SABL_LAUKAI2(ctx_, text, call_.code);
        else SABL_LAUKAI(ctx_, text, call_.code);
    } else {
        text = braceFill(ctx_, text, call_.code, vacationRow_);
    }
    setDocument(text.toLatin1(), false);
}

// Only the document changes: loaded_ and version_ stay, so while editing, "Išsaugoti" stores the
// opened text under the code already chosen. A file that cannot be opened gives no bytes and goes
// through the same RTF test.
bool DOKUM_RTF::openOther() {
    const QString path = documentFileChooser()(this, false);
    if (path.isEmpty()) return false;
    QFile f(path);
    QByteArray bytes;
    if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
    if (!isRtf(bytes)) {
        tell(QStringLiteral("Failas %1 nėra RTF dokumentas.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    setDocument(bytes);
    return true;
}

// Writes a copy; the window goes on with its own work file and the loaded code.
bool DOKUM_RTF::saveElsewhere() {
    if (!takeDocument()) return false;
    const QString path = documentFileChooser()(this, true);
    if (path.isEmpty()) return false;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(document_) != document_.size() || !f.commit()) {
        tell(QStringLiteral("Nepavyko išsaugoti %1: %2").arg(QDir::toNativeSeparators(path), f.errorString()));
        return false;
    }
    return true;
}

void DOKUM_RTF::failed(const QString& job, const QString& error) {
    tell(QStringLiteral("spausdinamo failo ismetimo klaida ") + job + QStringLiteral(" ") + error);
}

// A false takeDocument has already told the reason, so that return is silent. The work file is
// then written afresh, because the conversion reads the file and not document_.
QString DOKUM_RTF::documentPdf() {
    const QString job = windowTitle();
    if (!takeDocument()) return {};
    if (document_.isEmpty() || !writeWorkFile()) {
        failed(job, QStringLiteral("tuščias dokumentas"));
        return {};
    }
    const QString folder = workFile_ + QStringLiteral(".pdf.d");
    // A document that names no paper is converted on the paper it is
    // printed on, not on the word processor's default.
    QString source = workFile_;
    // withPaper hands back the same bytes when there is nothing to add, and the work file is
    // converted directly. Otherwise the changed text goes to a copy of the same name in the .pdf.d
    // folder: written into the work file itself, it would look to takeDocument like an edit by the
    // word processor.
    if (const QByteArray onPaper = withPaper(document_); onPaper != document_) {
        source = QDir(folder).filePath(QFileInfo(workFile_).fileName());
        QDir().mkpath(folder);
        QSaveFile f(source);
        if (!f.open(QIODevice::WriteOnly) || f.write(onPaper) != onPaper.size() || !f.commit()) {
            failed(job, f.errorString());
            return {};
        }
    }
    QString error;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString pdf = convertToPdf(source, folder, folder + QStringLiteral("/profilis"), conversionWaitMs, &error);
    QGuiApplication::restoreOverrideCursor();
    if (pdf.isEmpty()) failed(job, error);
    return pdf;
}

// On a failed rendering the document comes back with its title but no pages and no pdf path, which
// callers test with empty().
rpt::Document pdfPagesDocument(const QString& pdf, const QString& title, QString* error) {
    constexpr int kDpi = 150;
    std::vector<QImage> images;
    rpt::Document d;
    d.title = title;
    if (!mod::pdfPages().render(pdf, kDpi, &images, error)) return d;
    auto styles = std::make_shared<rpt::PageStyles>();
    for (QImage& img : images) {
        rpt::DrawStyle s;
        // The page size is in thousandths of an inch: an A4 page of 1240 by 1754 dots at 150 per
        // inch gives about 8267 by 11693. It is worked out before the image is moved away on the
        // next line.
        const QSizeF mils(img.width() * 1000.0 / kDpi, img.height() * 1000.0 / kDpi);
        s.image = std::make_shared<const QImage>(std::move(img));
        styles->styles.push_back(s);
        rpt::Page page;
        page.size = mils;
        rpt::DrawOp op;
        op.kind = rpt::DrawOp::Image;
        // The index of the style just added. The pages share one style list, so the third page
        // draws with style 2, its own image.
        op.style = uint32_t(styles->styles.size() - 1);
        op.rect = QRectF(QPointF(0, 0), mils);
        page.ops.push_back(op);
        d.pages.push_back(std::move(page));
    }
    for (rpt::Page& p : d.pages) p.styles = styles;
    d.pdf = pdf;
    return d;
}

// An empty path means documentPdf has already shown why. The answer 1 from the preview asks for
// printing, with the options chosen there.
void DOKUM_RTF::previewDocument() {
    const QString pdf = documentPdf();
    if (pdf.isEmpty()) return;
    QString error;
    const rpt::Document d = pdfPagesDocument(pdf, windowTitle(), &error);
    if (d.empty()) {
        failed(windowTitle(), error);
        return;
    }
    rpt::WindowHost host(this);
    host.printerName = printerName;
    rpt::PrintOptions o;
    if (host.preview(d, o, QString()) == 1) host.print(d, rpt::assemblePrint(d.count(), o));
}

// Sends the PDF file itself, not the page images of the preview. printerName goes before the
// printer set-up's choice, and lastDelivery changes only when there was a PDF to send.
bool DOKUM_RTF::printDocument() {
    const QString pdf = documentPdf();
    if (pdf.isEmpty()) return false;
    const QString printer = printerName.isEmpty() ? app::state().printer.printer : printerName;
    lastDelivery = rpt::deliverPdf(printer, pdf, windowTitle());
    if (!lastDelivery.ok) failed(windowTitle(), lastDelivery.error);
    return lastDelivery.ok;
}

}  // namespace hr::docs
