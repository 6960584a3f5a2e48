/*
 * Turns a report into files: it proposes a folder and an unused name, writes the PDF, saves pages
 * as PNG images and runs an external signer. The folder chosen for PDFs is kept per station in the
 * working ini, where rememberPdfFolder writes it and pdfFolder reads it back. writePdf works on a
 * temporary file beside the target, passes it through qpdf when an author or protection is wanted,
 * and swaps it in last. drawPages paints on whatever device it is given, and its caller supplies
 * the step to the next sheet.
 */
#include "report/output.h"

#include "modules/qpdf.h"
#include "storage/store.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSettings>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <optional>
#include <signal.h>
#include <unistd.h>

namespace rpt {

QString systemSettingsDir() {
    QString d = qEnvironmentVariable("KOLVERA_SYSTEM");
    return d.isEmpty() ? QStringLiteral("/etc/kolvera") : d;
}

// USERNAME is consulted only when USER is not set at all; a USER that is set but empty stays
// empty.
Station Station::current(int program) {
    Station s;
    s.computer = QSysInfo::machineHostName();
    s.user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    s.program = program;
    return s;
}

QString workingIni(const st::Store& s) { return s.path(QStringLiteral(".\\kolvera.ini")); }

QString readIni(const QString& file, const QString& section, const QString& key, const QString& def) {
    QSettings ini(file, QSettings::IniFormat);
    return ini.value(section + QLatin1Char('/') + key, def).toString();
}

void writeIni(const QString& file, const QString& section, const QString& key, const QString& value) {
    QSettings ini(file, QSettings::IniFormat);
    ini.setValue(section + QLatin1Char('/') + key, value);
    ini.sync();
}

// Either slash counts, whichever comes last: "a/b\c.pdf" gives "a/b". A bare file name gives ".".
QString folderOf(const QString& n) {
    int i = int(std::max(n.lastIndexOf(QLatin1Char('\\')), n.lastIndexOf(QLatin1Char('/'))));
    if (i <= 0) return QStringLiteral(".");
    return n.left(i);
}

QString fileStem(const QString& title) {
    QString t = title;
    while (t.endsWith(QLatin1Char(' '))) t.chop(1);
    return t.isEmpty() ? QStringLiteral("ATA") : t;
}

// The plain name comes first, then a five-digit counter: "X.pdf", "X_00001.pdf", "X_00002.pdf", up
// to _99999. The name is only looked up, not reserved, so it should be used soon.
QString proposeSaveName(const QString& folder, const QString& title) {
    QString stem = folder + QLatin1Char('/') + fileStem(title);
    QString n = stem + QStringLiteral(".pdf");
    for (int i = 1; QFileInfo::exists(n) && i < 100000; ++i) n = stem + QStringLiteral("_%1.pdf").arg(i, 5, 10, QLatin1Char('0'));
    return n;
}

// Differs from proposeSaveName in the unpadded counter: "X_1.pdf", "X_2.pdf", up to _999999.
QString proposeSendName(const QString& folder, const QString& title) {
    QString stem = folder + QLatin1Char('/') + fileStem(title);
    QString n = stem + QStringLiteral(".pdf");
    for (int i = 1; QFileInfo::exists(n) && i < 1000000; ++i) n = stem + QStringLiteral("_%1.pdf").arg(i);
    return n;
}

// The word USERPROFILE stands for "no folder chosen" and is also the default for a missing key.
// Then the Ataskaitos folder is made and used if it is writable, otherwise the store's own folder.
QString pdfFolder(const st::Store& s, const Station& who) {
    QString v = readIni(workingIni(s), who.section(), QStringLiteral("namu_katalogas"), QStringLiteral("USERPROFILE"));
    if (v == QLatin1String("USERPROFILE") || v.trimmed().isEmpty()) {
        QString dir = s.path(QStringLiteral("..\\Ataskaitos"));
        if (QDir().mkpath(dir) && QFileInfo(dir).isWritable()) return dir;
        return s.path(QStringLiteral("."));
    }
    // The name builders add their own '/', so one trailing separator is dropped.
    if (v.endsWith(QLatin1Char('\\')) || v.endsWith(QLatin1Char('/'))) v.chop(1);
    return v;
}

void rememberPdfFolder(const st::Store& s, const Station& who, const QString& fullName) {
    writeIni(workingIni(s), who.section(), QStringLiteral("namu_katalogas"), folderOf(fullName));
}

// One folder per month: a day in March 2024 gives ...\202403. An empty result means that the
// folder cannot be made or written to.
QString sendFolder(const st::Store& s, const QDate& day) {
    QString dir = s.path(QStringLiteral("..\\pastas\\issiusta\\") + day.toString(QStringLiteral("yyyyMM")));
    if (!QDir().mkpath(dir)) return QString();
    // The folder must take a file, not only exist.
    QFile probe(dir + QStringLiteral("/iii.tik"));
    if (!probe.open(QIODevice::WriteOnly)) return QString();
    probe.close();
    probe.remove();
    return dir;
}

QString pdfOwnerPassword(const st::Store& s) {
    return readIni(workingIni(s), QStringLiteral("Duomenys"), QStringLiteral("PdfSavininkas"), QStringLiteral("4k8m3t6"));
}

namespace {
// The file rewritten by qpdf: the author into the document information
// (Qt's PDF writer has no author of its own), and, with an owner password,
// the protection.
bool rewritePdf(const QString& file, const std::optional<QString>& author, const std::optional<QString>& owner, QString* error) {
    QString tmp = file + QStringLiteral(".qpdf.tmp");
    // These arrays must outlive the call below, which gets pointers into them. An unset option is
    // passed as null, while a set but empty one is passed as a pointer to an empty string.
    const QByteArray authorText = author ? author->toUtf8() : QByteArray(), ownerText = owner ? owner->toUtf8() : QByteArray();
    std::string why;
    if (!mod::qpdf().rewrite(QFile::encodeName(file).constData(), QFile::encodeName(tmp).constData(),
                             author ? authorText.constData() : nullptr, owner ? ownerText.constData() : nullptr, &why)) {
        QFile::remove(tmp);
        if (error) *error = QString::fromLocal8Bit(why.c_str());
        return false;
    }
    // QFile::rename does not overwrite, so the old file has to go first; this happens only after
    // qpdf has succeeded.
    QFile::remove(file);
    if (!QFile::rename(tmp, file)) {
        if (error) *error = QStringLiteral("cannot replace ") + file;
        return false;
    }
    return true;
}
}  // namespace

bool protectPdf(const QString& file, const QString& owner, QString* error) {
    return rewritePdf(file, std::nullopt, owner, error);
}

// Page numbers start at 1, and those out of range are skipped without using a sheet. The device
// already stands on its first sheet, so newPage is called only between drawn pages: {0, 2, 3} of a
// three-page report calls it once.
bool drawPages(const Document& d, const std::vector<int>& pages, QPaintDevice& dev, const std::function<bool()>& newPage) {
    QPainter p(&dev);
    if (!p.isActive()) return false;
    bool firstPage = true;
    TextShapes shapes;
    for (int n : pages) {
        if (n < 1 || n > d.count()) continue;
        if (!firstPage && !newPage()) return false;
        firstPage = false;
        const Page& page = d.pages[size_t(n - 1)];
        QRectF target(0, 0, dev.width(), dev.height());
        // A sheet of another shape than the page (paper or orientation
        // chosen for the printer) takes the whole page, centred, unstretched.
        if (!page.size.isEmpty()) {
            // Scales within half a percent of each other count as the same shape and fill the
            // sheet. Otherwise the smaller one wins: a 1000 x 2000 page on a 2000 x 2000 sheet has
            // scales 2 and 1, so it is drawn 1000 wide with 500 left free on each side.
            const double sx = target.width() / page.size.width(), sy = target.height() / page.size.height();
            if (std::abs(sx - sy) > 0.005 * std::max(sx, sy)) {
                const QSizeF fit = page.size * std::min(sx, sy);
                target = QRectF(QPointF((target.width() - fit.width()) / 2, (target.height() - fit.height()) / 2), fit);
            }
        }
        paintPage(p, page, target, &shapes);
    }
    return p.end();
}

bool writePdf(const Document& d, const QString& file, const PdfOptions& o, QString* error) {
    QString tmp = file + QStringLiteral(".tmp");
    // A document that already has a PDF is copied, not drawn, but still gets the author and
    // protection below. The old temporary file is removed first because QFile::copy does not
    // overwrite.
    if (!d.pdf.isEmpty()) {
        QFile::remove(tmp);
        QFile::copy(d.pdf, tmp);
    } else {
        QPdfWriter w(tmp);
        w.setResolution(1200);
        w.setTitle(o.title);
        w.setCreator(QCoreApplication::applicationName());  // the program; the author is written below
        QSizeF mils = d.pageSize();
        bool landscape = mils.width() > mils.height();
        // The size is given upright, in inches from thousandths, and the orientation turns it:
        // 11690 x 8270 becomes 8.27 x 11.69 with Landscape. A wide size combined with Landscape
        // would be turned back to upright.
        w.setPageSize(
            QPageSize(QSizeF(std::min(mils.width(), mils.height()) / 1000.0, std::max(mils.width(), mils.height()) / 1000.0),
                      QPageSize::Inch, QString(), QPageSize::FuzzyMatch));
        w.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        // Without margins the device's width and height span the whole sheet, which is what
        // drawPages scales to.
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        std::vector<int> all;
        for (int i = 1; i <= d.count(); ++i) all.push_back(i);
        if (all.empty()) all.push_back(1);
        if (d.empty()) {
            QPainter p(&w);  // an empty report still makes a valid one-page file
        } else {
            drawPages(d, all, w, [&] { return w.newPage(); });
        }
    }
    // The writer has been destroyed by now, so the file is complete. A failed copy is caught here
    // too, since a missing file has size 0.
    if (!QFileInfo(tmp).size()) {
        QFile::remove(tmp);
        if (error) *error = QStringLiteral("cannot write ") + file;
        return false;
    }
    const std::optional<QString> author = o.author.isEmpty() ? std::nullopt : std::optional<QString>(o.author);
    const std::optional<QString> owner = o.protect ? std::optional<QString>(o.ownerPassword) : std::nullopt;
    if ((author || owner) && !rewritePdf(tmp, author, owner, error)) {
        QFile::remove(tmp);
        return false;
    }
    // Until this point an older file of the same name is untouched, so the failures above leave it
    // in place.
    QFile::remove(file);
    if (!QFile::rename(tmp, file)) {
        QFile::remove(tmp);
        if (error) *error = QStringLiteral("cannot write ") + file;
        return false;
    }
    return true;
}

// Stops at the first image that cannot be saved and puts its name in error. The result lists those
// saved before it: a failure on page 2 of 3 returns one name.
QStringList savePageImages(const Document& d, const QString& folder, const QString& stem, double dpi, QString* error) {
    QStringList out;
    for (int n = 1; n <= d.count(); ++n) {
        QString name = pageImageName(folder, stem, n);
        QImage img = renderPage(d.pages[size_t(n - 1)], dpi);
        if (!img.save(name, "PNG")) {
            if (error) *error = name;
            break;
        }
        out << name;
    }
    return out;
}

QString signerProgram() {
    return readIni(systemSettingsDir() + QStringLiteral("/kolvera.ini"), QStringLiteral("Skaitmeninis parasas"),
                   QStringLiteral("SP_prg_kelias"));
}

// ran is set once java has started; finished and exitCode are filled in only when it ended without
// being stopped here, and finished is false after a crash. A blank or missing program returns
// before anything is started.
SignResult signPdf(const QString& program, const QString& pdf, int timeoutMs, const std::function<bool()>& abandon) {
    SignResult r;
    if (program.trimmed().isEmpty() || !QFileInfo(program).isFile()) return r;
    QProcess proc;
    proc.setProgram(QStringLiteral("java"));
    proc.setArguments({program, pdf});
    proc.setStandardOutputFile(QProcess::nullDevice());
    proc.setStandardErrorFile(QProcess::nullDevice());
    // Its own process group, so abandoning it ends whatever it started too.
    proc.setChildProcessModifier([] { ::setpgid(0, 0); });
    proc.start();
    if (!proc.waitForStarted(10000)) return r;
    r.ran = true;
    QElapsedTimer t;
    t.start();
    while (!proc.waitForFinished(100)) {
        // waitForFinished also returns false when the process has already ended, for instance
        // while events were being processed. Without this check the loop would go on until the
        // timeout.
        if (proc.state() == QProcess::NotRunning) break;
        // Keeps the window responsive, so abandon can react to the user; other handlers may
        // therefore run during signing.
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
        if (t.elapsed() > timeoutMs || (abandon && abandon())) {
            // Tells the caller's cancellation (true) from a timeout (false).
            r.abandoned = t.elapsed() <= timeoutMs;
            // A negative id signals the whole group, whose number is java's own because of setpgid
            // above. The check matters: an id of 0 would signal this program's own group.
            if (proc.processId() > 0) ::kill(-pid_t(proc.processId()), SIGKILL);
            proc.kill();
            proc.waitForFinished(5000);
            return r;
        }
    }
    r.finished = proc.exitStatus() == QProcess::NormalExit;
    r.exitCode = proc.exitCode();
    return r;
}

}  // namespace rpt
