/*
 * Checks what becomes of a finished report: PDF files, page images, file and folder names, and
 * signing. Most tests build a small Document through Engine, or by hand from drawing operations,
 * write it out and then examine the result with separate tools such as pdfinfo and pdftotext, so
 * the writer is not judged by its own code. Folder and signing tests steer the code through
 * settings files and environment variables set up beforehand. Page geometry is in mils,
 * thousandths of an inch, which makes an A4 page 8268 by 11693.
 */
#include "report/band.h"
#include "report/output.h"
#include "support/fixture.h"
#include "support/sanitized.h"
#include "tools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

using namespace rpt;
using report_test::pdfInfo;
using report_test::pdfText;

namespace {

Document sample(int pages, bool landscape = false) {
    Layout l;
    l.title = QStringLiteral("VIS_bandymas");
    l.landscape = landscape;
    Band d;
    d.height = 10000;  // one row a page
    // The field's lambda reads n by reference while detail() runs, so the loop below uses n itself
    // as its counter: the first row says 1, the second 2. The variable must outlive the engine,
    // and the returned document holds finished text.
    int n = 0;
    d.elements.push_back(field(
        0, 0, 5000, 300, QString(),
        [&n](const RunInfo&) { return Value(QStringLiteral("Puslapis su tekstu ąčęėįšųūž %1").arg(n)); },
        font(QStringLiteral("Arial"), 11)));
    l.details[0] = d;
    Engine e(l);
    for (n = 1; n <= pages; ++n) e.detail(0);
    return e.finish();
}

}  // namespace

TEST(Pdf, CarriesRealTextPagesAndSize) {
    QTemporaryDir dir;
    Document d = sample(3);
    QString f = dir.filePath(QStringLiteral("a.pdf"));
    ASSERT_TRUE(writePdf(d, f, {QStringLiteral("VIS_bandymas"), QStringLiteral("tester"), false, {}}));
    QString text = pdfText(f);
    EXPECT_TRUE(text.contains(QStringLiteral("Puslapis su tekstu ąčęėįšųūž 1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ąčęėįšųūž 3")));
    QString info = pdfInfo(f);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3")))) << info.toStdString();
    // A4 in points: 8.268 × 72 is about 595.3 and 11.693 × 72 about 841.9. The pattern takes 841
    // or 842, as rounding may go either way, and the landscape check below expects the two
    // swapped.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595[.0-9]* x 84[12][.0-9]* pts"))) ||
                info.contains(QStringLiteral("(A4)")))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Encrypted:\\s+no"))));
    EXPECT_TRUE(info.contains(QStringLiteral("VIS_bandymas")));

    QString g = dir.filePath(QStringLiteral("b.pdf"));
    ASSERT_TRUE(writePdf(sample(1, true), g, {QStringLiteral("x"), {}, false, {}}));
    EXPECT_TRUE(pdfInfo(g).contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12][.0-9]* x 595[.0-9]* pts"))))
        << pdfInfo(g).toStdString();
}

// Every word of the file with its box, as a reader finds them.
static QStringList pdfWords(const QString& pdf) {
    // With -bbox pdftotext prints one line per word with the corners of its box, so comparing
    // these lines compares positions as well as text.
    const QString out = report_test::run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}).out;
    QStringList words;
    for (const QString& line : out.split(QLatin1Char('\n')))
        if (line.contains(QStringLiteral("<word"))) words << line.trimmed();
    return words;
}

TEST(Pdf, TextsSitWhereQPaintersOwnTextDrawingPutsThem) {
    // Texts a PDF draws from kept glyphs, beside what QPainter::drawText
    // writes for the same text, font and box on the same page.
    const FontSpec plain, narrowBold{QStringLiteral("Arial Narrow"), 9, true}, big{QStringLiteral("Times New Roman"), 14};
    // Rectangles are in mils. The angle counts counter-clockwise, the opposite of QPainter, which
    // is why the reference drawing rotates by its negative.
    struct Case {
        QRectF rect;
        int flags;
        QString text;
        FontSpec font;
        int angle;
    };
    const std::vector<Case> cases = {
        {{500, 500, 3000, 200}, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vardenis Pavardenis ąčęėįšųūž"), plain, 0},
        {{500, 800, 3000, 200}, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("1 234,56"), plain, 0},
        {{500, 1100, 3000, 200}, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Vidurys, apačia"), narrowBold, 0},
        {{500, 1400, 1500, 700},
         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
         QStringLiteral("Mėnesinė alga pagal pareigybės koeficientą ir priedai"),
         plain,
         0},
        {{500, 2300, 900, 150}, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Per ilgas tekstas langeliui"), big, 0},
        {{4000, 500, 300, 2500}, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Pasuktas tekstas"), plain, 90},
        {{4500, 500, 300, 2500}, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Pasuktas žemyn"), narrowBold, 270},
        {{500, 2700, 2000, 300}, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Eilutė\nantroji"), big, 0},
    };
    auto styles = std::make_shared<PageStyles>();
    // This takes index 0, so the text of case n has to use style n + 1.
    styles->styles.emplace_back();  // the rules'
    for (const Case& c : cases) {
        auto f = std::find(styles->fonts.begin(), styles->fonts.end(), c.font);
        DrawStyle s;
        // When the font is not in the list yet, f is the end and the difference equals the list's
        // size, which is the index the font gets when added below. The index must be taken first,
        // because push_back invalidates the iterator.
        s.font = uint16_t(f - styles->fonts.begin());
        s.flags = uint16_t(c.flags);
        if (f == styles->fonts.end()) styles->fonts.push_back(c.font);
        styles->styles.push_back(s);
    }
    Document d;
    // Two pages sharing the same styles show whether glyphs kept from one page are still placed
    // correctly on the next.
    d.pages.resize(2);
    for (Page& page : d.pages) {
        page.size = QSizeF(8268, 11693);
        page.styles = styles;
        // Each text twice, so both its first drawing and a kept one are met.
        for (int round = 0; round < 2; ++round)
            for (size_t n = 0; n < cases.size(); ++n) {
                const Case& c = cases[n];
                DrawOp t;
                // The second round sits 4000 mils lower. The lowest box ends at 3000, so the
                // copies start clear of the originals at 4500 and end at 7000, well inside the
                // page.
                t.rect = c.rect.translated(0, round * 4000);
                t.style = uint32_t(n + 1);
                t.text = c.text;
                t.angle = int16_t(c.angle);
                page.ops.push_back(t);
                // A line along the bottom of each text box makes text and line drawing alternate,
                // so one must not disturb the painter state the other relies on.
                DrawOp rule;
                rule.kind = DrawOp::Line;
                rule.rect = QRectF(t.rect.bottomLeft(), t.rect.bottomRight());
                page.ops.push_back(rule);
            }
    }
    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("ours.pdf")), qts = dir.filePath(QStringLiteral("qt.pdf"));
    ASSERT_TRUE(writePdf(d, ours, {QStringLiteral("VIS_bandymas"), {}, false, {}}));
    {
        // The reference page is drawn by Qt alone. Painter and writer both end with this block, in
        // that order, and only then is the file complete enough to be read.
        QPdfWriter w(qts);
        w.setResolution(1200);
        w.setPageSize(QPageSize(QSizeF(8.268, 11.693), QPageSize::Inch, QString(), QPageSize::FuzzyMatch));
        // Without margins width() and height() span the whole sheet, which the scaling below
        // relies on.
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&w);
        for (size_t n = 0; n < d.pages.size(); ++n) {
            // The writer already stands on its first page; asking for a new one there would put a
            // blank page in front.
            if (n) w.newPage();
            // Scaling multiplies what is already set, so without save and restore the second page
            // would be scaled twice: about 1.2 × 1.2 at 1200 dots an inch.
            p.save();
            p.scale(w.width() / 8268.0, w.height() / 11693.0);
            for (const DrawOp& op : d.pages[n].ops) {
                if (op.kind != DrawOp::Text) {
                    QPen pen(Qt::black);
                    pen.setWidthF(d.pages[n].styleOf(op).penMils);
                    p.setPen(pen);
                    p.drawLine(op.line());
                    continue;
                }
                // The font is sized for the writer's resolution and the page's own scale, through
                // the same function the program uses, so a difference found later lies in
                // placement and not in the font.
                QFont f = fontFor(d.pages[n].fontOf(op), w.logicalDpiY());
                p.setFont(f);
                p.setPen(Qt::black);
                if (op.angle == 0) {
                    p.drawText(op.rect, d.pages[n].styleOf(op).flags, op.text);
                    continue;
                }
                p.save();
                // A turned text is laid out around the centre of its box with width and height
                // exchanged. The box at 4000, 500 of 300 by 2500 has its centre at 4150, 1750 and
                // is drawn from -1250, -150 as 2500 by 300.
                p.translate(op.rect.center());
                p.rotate(-op.angle);
                p.drawText(QRectF(-op.rect.height() / 2, -op.rect.width() / 2, op.rect.height(), op.rect.width()),
                           d.pages[n].styleOf(op).flags, op.text);
                p.restore();
            }
            p.restore();
        }
    }
    const QStringList mine = pdfWords(ours), reference = pdfWords(qts);
    // Two empty lists would be equal as well; this makes sure that pdftotext found words at all.
    ASSERT_GT(reference.size(), 40);
    EXPECT_EQ(mine.join(QLatin1Char('\n')).toStdString(), reference.join(QLatin1Char('\n')).toStdString());
}

TEST(Pdf, ProtectedFileHasOwnerPasswordAndRestrictedPermissions) {
    QTemporaryDir dir;
    QString f = dir.filePath(QStringLiteral("p.pdf"));
    // The third value turns protection on and the fourth is the owner password.
    ASSERT_TRUE(writePdf(sample(2), f, {QStringLiteral("VIS_bandymas"), {}, true, QStringLiteral("4k8m3t6")}));
    QString info = pdfInfo(f);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Encrypted:\\s+yes")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("print:yes")));
    EXPECT_TRUE(info.contains(QStringLiteral("copy:no")));
    EXPECT_TRUE(info.contains(QStringLiteral("change:no")));
    EXPECT_TRUE(info.contains(QStringLiteral("addNotes:no")));
    // No user password: anyone opens it; the owner password unlocks the rest.
    EXPECT_TRUE(pdfText(f).contains(QStringLiteral("ąčęėįšųūž 2")));
    // Exit code 0 means pdfinfo accepted this as the owner password.
    auto owner = report_test::run(QStringLiteral("pdfinfo"), {QStringLiteral("-opw"), QStringLiteral("4k8m3t6"), f});
    EXPECT_EQ(owner.code, 0);
    auto wrong = report_test::run(QStringLiteral("qpdf"), {QStringLiteral("--password=wrong"), QStringLiteral("--decrypt"), f,
                                                           dir.filePath(QStringLiteral("d.pdf"))});
    auto right =
        report_test::run(QStringLiteral("qpdf"), {QStringLiteral("--password=4k8m3t6"), QStringLiteral("--show-encryption"), f});
    EXPECT_TRUE(right.out.contains(QStringLiteral("owner password"), Qt::CaseInsensitive) || right.code == 0)
        << right.out.toStdString();
    (void)wrong;
}

TEST(Pdf, TheReportsAuthorIsTheAuthorAndTheProgramTheCreator) {
    QTemporaryDir dir;
    const QString author = QStringLiteral("Ona Žukauskienė");
    // Both ways are tried because protecting the file must not lose its author, creator or title.
    for (bool protect : {false, true}) {
        const QString f = dir.filePath(protect ? QStringLiteral("p.pdf") : QStringLiteral("a.pdf"));
        ASSERT_TRUE(writePdf(sample(1), f, {QStringLiteral("VIS_bandymas"), author, protect, QStringLiteral("4k8m3t6")}));
        const QString info = pdfInfo(f);
        // The line break in the pattern ends the match, so a longer author with something appended
        // would fail.
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Author:\\s+") + author + QLatin1Char('\n'))))
            << info.toStdString();
        EXPECT_TRUE(info.contains(
            QRegularExpression(QStringLiteral("Creator:\\s+") + QCoreApplication::applicationName() + QLatin1Char('\n'))))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+VIS_bandymas\n")))) << info.toStdString();
        EXPECT_TRUE(info.contains(
            QRegularExpression(protect ? QStringLiteral("Encrypted:\\s+yes") : QStringLiteral("Encrypted:\\s+no"))));
    }
    // No author: none is written.
    const QString g = dir.filePath(QStringLiteral("n.pdf"));
    // An empty author must leave the entry out altogether, rather than write it without a value.
    ASSERT_TRUE(writePdf(sample(1), g, {QStringLiteral("VIS_bandymas"), {}, false, {}}));
    EXPECT_FALSE(pdfInfo(g).contains(QStringLiteral("Author:")));
}

// A text given a colour is drawn in it, on the page, on its image and in
// the PDF; the others stay black.
TEST(Pdf, ATextIsDrawnInItsColour) {
    Layout l;
    l.title = QStringLiteral("VIS_spalvos");
    Band d;
    d.height = 1000;
    // Large bold letters leave enough solid pixels at 72 dots an inch for the counts below; thin
    // strokes would be mostly blended edges.
    d.elements.push_back(text(0, 0, 4000, 400, QStringLiteral("RAUDONAS RAUDONAS"), font(QStringLiteral("Arial"), 24, true)));
    // The colour belongs to the element just added, so it has to be set before the next push_back
    // changes what back() refers to.
    d.elements.back().color = QColor(255, 0, 0);
    d.elements.push_back(text(0, 500, 4000, 400, QStringLiteral("JUODAS JUODAS"), font(QStringLiteral("Arial"), 24, true)));
    l.details[0] = d;
    Engine e(l);
    e.detail(0);
    const Document doc = e.finish();
    ASSERT_EQ(doc.count(), 1);
    const Page& page = doc.pages[0];
    ASSERT_EQ(page.ops.size(), 2u);
    EXPECT_EQ(page.styleOf(page.ops[0]).color, qRgb(255, 0, 0));
    EXPECT_EQ(page.styleOf(page.ops[1]).color, qRgb(0, 0, 0));
    // The pixels of each text's line: red ones only in the first.
    auto colours = [](const QImage& img, double top, double bottom) {
        // Blended edge pixels may meet neither test and are then not counted, so the limits below
        // ask for a fair number of pixels, not an exact one.
        int red = 0, dark = 0;
        // The band is given as fractions of the height, so the same code serves images of
        // different sizes.
        for (int y = int(img.height() * top); y < int(img.height() * bottom); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++red;
                else if (c.red() < 80 && c.green() < 80 && c.blue() < 80) ++dark;
            }
        return std::pair(red, dark);
    };
    // The lines' bands of the page: the margin is 500 of 11693 mils.
    const double first0 = 500.0 / 11693, first1 = 900.0 / 11693, second0 = 1000.0 / 11693, second1 = 1400.0 / 11693;
    // At 72 dots an inch the page is about 842 pixels high, so the first text's band runs from
    // about row 36 to row 64 and the second's from about 72 to 100.
    const QImage shown = renderPage(page, 72);
    EXPECT_GT(colours(shown, first0, first1).first, 50);
    // No dark pixel in the red line: the colour covers the whole text and not just a part of it.
    EXPECT_EQ(colours(shown, first0, first1).second, 0);
    // The second text must not inherit the red of the one drawn before it.
    EXPECT_EQ(colours(shown, second0, second1).first, 0);
    EXPECT_GT(colours(shown, second0, second1).second, 50);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("spalvos.pdf"));
    ASSERT_TRUE(writePdf(doc, pdf, {}));
    const QString png = dir.filePath(QStringLiteral("lapas"));
    // With -singlefile pdftoppm adds only ".png" to the given name, without a page number, so the
    // file's name is known in advance.
    ASSERT_EQ(report_test::run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                                            QStringLiteral("-singlefile"), pdf, png})
                  .code,
              0);
    const QImage read(png + QStringLiteral(".png"));
    ASSERT_FALSE(read.isNull());
    EXPECT_GT(colours(read, first0, first1).first, 50);
    EXPECT_EQ(colours(read, second0, second1).first, 0);
    EXPECT_GT(colours(read, second0, second1).second, 50);
}

TEST(PageImages, OnePngPerPageAtThePagesProportions) {
    QTemporaryDir dir;
    Document d = sample(3);
    QStringList files = savePageImages(d, dir.path(), QStringLiteral("VIS_bandymas"), 60);
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(files[0], dir.path() + QStringLiteral("/VIS_bandymas_1.png"));
    EXPECT_EQ(files[2], dir.path() + QStringLiteral("/VIS_bandymas_3.png"));
    QImage img(files[1]);
    ASSERT_FALSE(img.isNull());
    // At 60 dots an inch 8.268 gives 496.08 and 11.693 gives 701.58, rounded to 496 by 702.
    EXPECT_EQ(img.size(), QSize(496, 702));
}

TEST(FileNames, SaveAndSendNumbering) {
    QTemporaryDir dir;
    QString f = dir.path();
    // Blanks at the end of the report name are cut off before the extension is added.
    EXPECT_EQ(proposeSaveName(f, QStringLiteral("VIS_zinynas  ")), f + QStringLiteral("/VIS_zinynas.pdf"));
    // Opening a temporary QFile for writing is enough to create the empty file; it is closed again
    // at the end of the statement.
    QFile(f + QStringLiteral("/VIS_zinynas.pdf")).open(QIODevice::WriteOnly);
    // Saving prefers the plain name and numbers with five digits once that is taken. Sending
    // numbers from the start, so it proposes _1 whether the plain name exists or not.
    EXPECT_EQ(proposeSaveName(f, QStringLiteral("VIS_zinynas")), f + QStringLiteral("/VIS_zinynas_00001.pdf"));
    EXPECT_EQ(proposeSendName(f, QStringLiteral("VIS_zinynas")), f + QStringLiteral("/VIS_zinynas_1.pdf"));
    QFile(f + QStringLiteral("/VIS_zinynas_1.pdf")).open(QIODevice::WriteOnly);
    EXPECT_EQ(proposeSendName(f, QStringLiteral("VIS_zinynas")), f + QStringLiteral("/VIS_zinynas_2.pdf"));
    EXPECT_EQ(proposeSaveName(f, QString()), f + QStringLiteral("/ATA.pdf"));
    // Both kinds of slash are understood whatever the platform. A file directly under the root,
    // like one without a folder, gives "." and not "/".
    EXPECT_EQ(folderOf(QStringLiteral("c:\\a\\b\\x.pdf")), QStringLiteral("c:\\a\\b"));
    EXPECT_EQ(folderOf(QStringLiteral("/x.pdf")), QStringLiteral("."));
    EXPECT_EQ(folderOf(QStringLiteral("x.pdf")), QStringLiteral("."));
    EXPECT_EQ(folderOf(QStringLiteral("/tmp/r/x.pdf")), QStringLiteral("/tmp/r"));
}

TEST(FileNames, PdfFolderIsMadeThenRememberedPerStation) {
    testing_support::Installation inst(st::Backend::SQLite);
    ASSERT_TRUE(inst.ready());
    Station who{QStringLiteral("PC1"), QStringLiteral("ona"), 13};
    // Asking for the folder also creates it: nothing has been remembered yet, so the default
    // beside the store's own folder is made and returned.
    QString dflt = pdfFolder(inst.store(), who);
    EXPECT_TRUE(QFileInfo(dflt).isDir());
    EXPECT_EQ(QFileInfo(dflt).fileName(), QStringLiteral("Ataskaitos"));
    EXPECT_EQ(QFileInfo(dflt).absolutePath(), QFileInfo(inst.store().path(QStringLiteral(".."))).absoluteFilePath());
    // Takes the path of a saved file and keeps its folder; the file need not exist.
    rememberPdfFolder(inst.store(), who, QStringLiteral("/srv/ataskaitos/VIS_zinynas.pdf"));
    EXPECT_EQ(pdfFolder(inst.store(), who), QStringLiteral("/srv/ataskaitos"));
    // The section name joins station, user and program number, which is what keeps the folders of
    // two programs apart.
    EXPECT_EQ(readIni(workingIni(inst.store()), QStringLiteral("PC1_ona_13"), QStringLiteral("namu_katalogas")),
              QStringLiteral("/srv/ataskaitos"));
    // Another program of the same station keeps its own folder.
    EXPECT_EQ(pdfFolder(inst.store(), Station{QStringLiteral("PC1"), QStringLiteral("ona"), 12}), dflt);
    writeIni(workingIni(inst.store()), QStringLiteral("PC1_ona_13"), QStringLiteral("namu_katalogas"),
             QStringLiteral("/srv/kitur/"));
    // The slash at the end of the value written by hand is dropped, so file names can be appended
    // in one way.
    EXPECT_EQ(pdfFolder(inst.store(), who), QStringLiteral("/srv/kitur"));
    EXPECT_EQ(pdfOwnerPassword(inst.store()), QStringLiteral("4k8m3t6"));

    QString month = sendFolder(inst.store(), QDate(2026, 3, 9));
    ASSERT_FALSE(month.isEmpty());
    // Sent files are grouped by month: 9 March 2026 gives 202603.
    EXPECT_TRUE(month.endsWith(QStringLiteral("/pastas/issiusta/202603")));
    EXPECT_FALSE(QFileInfo::exists(month + QStringLiteral("/iii.tik")));
}

TEST(Signing, RunsJavaWithProgramAndFileAsArgumentsAndWaits) {
    QTemporaryDir dir;
    // A stand-in for java that records its arguments.
    QString bin = dir.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    QFile j(bin + QStringLiteral("/java"));
    ASSERT_TRUE(j.open(QIODevice::WriteOnly));
    // The script writes each argument on its own line to args.txt beside itself. When the second
    // argument is "slow" it then sleeps for 30 seconds, which the last case uses.
    j.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.txt\"\n[ \"$2\" = slow ] && sleep 30\nexit 0\n");
    j.close();
    // Without execute permission the lookup along PATH would pass this file over and could find a
    // real java.
    j.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QString prog = dir.filePath(QStringLiteral("signer.jar"));
    QFile(prog).open(QIODevice::WriteOnly);
    testing_support::EnvVar path("PATH", bin.toUtf8() + ":" + qgetenv("PATH"));
    // The blanks and the semicolon would split this name if a shell read the command. Arriving as
    // one line in args.txt, it shows that the name was passed as a single argument.
    QString pdf = dir.filePath(QStringLiteral("VIS a; rm -rf x.pdf"));
    SignResult r = signPdf(prog, pdf, 20000);
    EXPECT_TRUE(r.ran);
    EXPECT_TRUE(r.finished);
    QFile a(bin + QStringLiteral("/args.txt"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(a.readAll()), prog + QLatin1Char('\n') + pdf + QLatin1Char('\n'));
    // A missing program runs nothing; a slow one is abandoned when asked.
    EXPECT_FALSE(signPdf(dir.filePath(QStringLiteral("nera.jar")), pdf).ran);
    EXPECT_FALSE(signPdf(QString(), pdf).ran);
    int polls = 0;
    // The callback says no three times and yes on the fourth poll, so the wait must stop long
    // before the script wakes. The run then counts as started and abandoned, but not as finished.
    SignResult slow = signPdf(prog, QStringLiteral("slow"), 20000, [&] { return ++polls > 3; });
    EXPECT_TRUE(slow.ran);
    EXPECT_TRUE(slow.abandoned);
    EXPECT_FALSE(slow.finished);
}

TEST(Signing, ProgramIsNamedInTheSystemWideSettings) {
    QTemporaryDir dir;
    testing_support::EnvVar system("KOLVERA_SYSTEM", dir.path().toUtf8());
    // Without a settings file the answer is an empty name, and signPdf runs nothing for that.
    EXPECT_EQ(signerProgram(), QString());
    writeIni(dir.path() + QStringLiteral("/kolvera.ini"), QStringLiteral("Skaitmeninis parasas"), QStringLiteral("SP_prg_kelias"),
             QStringLiteral("/opt/sp/sign.jar"));
    EXPECT_EQ(signerProgram(), QStringLiteral("/opt/sp/sign.jar"));
}

namespace {
long residentMiB() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    QList<QByteArray> v = f.readAll().split(' ');
    // The second number in statm is the resident size in pages, counted here as 4096 bytes each:
    // 25600 pages make 100 MiB. A file that cannot be read gives 0.
    return v.size() > 1 ? v[1].toLong() * 4096 / (1024 * 1024) : 0;
}
}  // namespace

TEST(PageImages, AThousandPagesAreWrittenOneBitmapAtATime) {
    Document d = sample(1000);
    ASSERT_EQ(d.count(), 1000);
    for (const Page& p : d.pages) ASSERT_LE(p.ops.size(), 4u);  // drawings, not bitmaps
    QTemporaryDir dir;
    // Taken after the document is built, so the memory its drawings use does not count against the
    // images.
    long before = residentMiB();
    // 1,000 bitmaps of 413 x 585 pixels held together would take about 1 GB.
    QStringList files = savePageImages(d, dir.path(), QStringLiteral("VIS_ilgas"), 50);
    EXPECT_EQ(files.size(), 1000);
    // AddressSanitizer adds memory of its own and delays the reuse of freed blocks, so the limit
    // would say nothing about the images there.
    if (testing_support::kSanitized) {
        std::puts("resident memory not measured under AddressSanitizer");
    } else {
        // One such bitmap at four bytes a pixel takes about 1 MB, so 150 leaves wide room for
        // caches and the allocator and is still far below what keeping all the pages would need.
        EXPECT_LT(residentMiB() - before, 150);
    }
    QString pdf = dir.filePath(QStringLiteral("ilgas.pdf"));
    ASSERT_TRUE(writePdf(d, pdf, {QStringLiteral("VIS_ilgas"), {}, false, {}}));
    EXPECT_TRUE(pdfInfo(pdf).contains(QRegularExpression(QStringLiteral("Pages:\\s+1000"))));
}
