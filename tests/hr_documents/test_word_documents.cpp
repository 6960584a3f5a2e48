// Word documents from Word templates on both backends: the marker values
// of the demo company's contracts, the document's file name, and whole
// documents made from a template LibreOffice wrote, read back by
// python-docx and, as PDF, by pdftotext.
#include "forms/browse.h"
#include "forms/form.h"
#include "forms/modal.h"
#include "forms/request.h"
#include "hr/documents/word_fill.h"
#include "hr/documents/word_templates.h"
#include "office/word_fixture.h"
#include "report/desktop.h"
#include "support/demo.h"
#include "support/window_lookup.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <map>

namespace {

using testing_support::OnDemo;

// The contract template, as LibreOffice writes it: the boxes SUTDATNR (and
// an empty paragraph), SutDatNr, SUTP2, SUTP2_4, SUTP10_9, "SUT DATNR",
// "DARBPAV ", an inline picture, a floating picture, and SUTDATNR after it.
struct Templates {
    // The folder is declared before the two paths because the constructor writes into it. Its
    // files go away with the object, so any path taken from here is good only while the object
    // lives.
    QTemporaryDir dir;
    QString docx, doc;
    // ADD_FAILURE is not fatal: after a failed conversion the object still exists with an empty
    // path. The failure is reported in the test that first asks for the templates, while later
    // tests simply receive the empty path.
    Templates() {
        const QString fodt = QStringLiteral(WORD_FIXTURE_DIR "/sutartis.fodt");
        QString error;
        docx = office_test::convert(fodt, dir.path(), QStringLiteral("docx:MS Word 2007 XML"), &error);
        // The same source in the binary Word format serves as a genuine Word file that must still
        // be refused as a template.
        doc = office_test::convert(fodt, dir.path(), QStringLiteral("doc:MS Word 97"), &error);
        if (docx.isEmpty() || doc.isEmpty()) ADD_FAILURE() << error.toStdString();
    }
};
const Templates& templates() {
    // Built on the first call and kept until the program ends, so LibreOffice converts once for
    // the whole run. The tests share these files and must write to copies, never to the files
    // themselves.
    static const Templates t;
    return t;
}

QStringList boxTexts(const QString& path) {
    QString error;
    // An empty result is itself a failure, so callers may use value(0) without a check of their
    // own: on an empty list it yields an empty text, not an out-of-range access.
    QStringList out;
    for (const auto& b : office_test::boxes(path, &error)) out << b.text;
    if (out.isEmpty()) ADD_FAILURE() << path.toStdString() << ": " << error.toStdString();
    return out;
}

class WordDocuments : public OnDemo {
protected:
    // A skip or a fatal failure in the base only returns from the base's SetUp, so it has to be
    // asked for here before the context is touched.
    void SetUp() override {
        OnDemo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Keeps the three tables in use for the whole test. current() reads ZM01D without opening
        // it and relies on this.
        uses = std::make_unique<ui::TableUses>(
            std::vector<st::Table*>{&ctx->table<db::ZM01D>(), &ctx->table<db::ZMSUT>(), &ctx->table<db::PAVAD>()});
        seam = std::make_unique<testing_support::ScriptedSeam>();
    }
    // The uses were built on pointers to the context's tables, so they go before the base tears
    // its part down. After an early return from SetUp both pointers are null and the resets do
    // nothing.
    void TearDown() override {
        seam.reset();
        uses.reset();
        OnDemo::TearDown();
    }
    // The card's employee and the contract highlighted in its list, as the
    // card leaves them.
    void current(int tn) {
        // The employee is read from the table, but the contract is only put together in the ZMSUT
        // buffer and never added. The code under test is thus given a current record, not a stored
        // one.
        auto& z = ctx->table<db::ZM01D>();
        z.clear();
        z.rec.TN = int16_t(tn);
        // ASSERT leaves only this helper, not the test that called it. If the employee is missing,
        // the contract's fields below stay unset and the test's later checks fail too.
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY)) << tn;
        auto& s = ctx->table<db::ZMSUT>();
        s.clear();
        s.rec.TN = int16_t(tn);
        // This date and number are what the tests expect back as "2018 m. vasario 5 d. Nr. 15".
        s.rec.SUTDATA = st::dayNumber(2018, 2, 5);
        s.rec.SUTNR = 15;
        s.rec.DPDAT = st::dayNumber(2018, 2, 6);
        s.rec.PAR = z.rec.PAR;
        s.rec.ST = z.rec.ST;
        s.rec.SUTA8 = QStringLiteral("Kasmetinės atostogos pagal grafiką");
    }
    // card() and contract() hand out the live buffers: an assignment through them changes what the
    // next marker() call sees and stores nothing.
    db::ZM01D_Rec& card() { return ctx->table<db::ZM01D>().rec; }
    db::ZMSUT_Rec& contract() { return ctx->table<db::ZMSUT>().rec; }
    std::optional<QString> marker(const char* m) {
        // The values are collected anew on each call, so a test can change a field and ask again.
        // No value means that the name is no marker, which is different from a marker whose text
        // is empty.
        return hr::docs::wordMarkerValue(QString::fromLatin1(m), hr::docs::wordValues(*ctx), contract());
    }
    db::WSABL_Rec entry(const QString& file, const QString& pattern) {
        // Starts from an empty record and sets just the template's file and the name pattern. The
        // record is passed straight to the maker and is not added to the table.
        db::WSABL_Rec t{};
        t.FAILAS = file;
        t.FAIL_PAV = pattern;
        return t;
    }
    std::unique_ptr<ui::TableUses> uses;
    std::unique_ptr<testing_support::ScriptedSeam> seam;
};

TEST_P(WordDocuments, MarkersTakeTheContractsValues) {
    current(15);
    EXPECT_EQ(marker("SUTDATNR"), QStringLiteral("2018 m. vasario 5 d. Nr. 15"));
    // With document kind 1 the text opens with "ATK Nr. ", then the series and the number with
    // nothing between them: AB and 1234567 give AB1234567.
    card().ASM_DOK = 1;
    card().PSR = QStringLiteral("AB");
    card().PNR = 1234567;
    // Only the beginning is compared, since the rest depends on the demo employee's own data.
    // value_or turns a missing marker into an empty text, so the check fails instead of throwing.
    EXPECT_TRUE(marker("DARBPASAS").value_or(QString()).startsWith(QStringLiteral("ATK Nr. AB1234567, išduota ")))
        << marker("DARBPASAS").value_or(QString()).toStdString();
    // The contract's type chooses the wording of the same marker: type 9 gives a text that opens
    // with a blank and "nuo", type 1 a fixed-term sentence ending in TIPAS_DAT.
    contract().SUT_TIPAS = 9;
    EXPECT_TRUE(marker("SUTP2_1").value_or(QString()).startsWith(QStringLiteral(" nuo ")));
    contract().SUT_TIPAS = 1;
    contract().TIPAS_DAT = st::dayNumber(2019, 6, 30);
    EXPECT_EQ(marker("SUTP2_1"), QStringLiteral("Terminuota sutartis iki 2019.06.30"));
    // The number after the underscore is not the field's own here: SUTP10_8 reads DARBU_ISP7,
    // while SUTP1_8 reads SUTA8. The three trailing blanks are dropped from the value.
    contract().DARBU_ISP7 = QStringLiteral("Saugoti paslaptį   ");
    EXPECT_EQ(marker("SUTP10_8"), QStringLiteral("Saugoti paslaptį"));
    EXPECT_EQ(marker("SUTP1_8"), contract().SUTA8.str());
    // Compared whole and in capitals: a family's prefix alone or with
    // another suffix is no member.
    for (const char* unknown : {"SutDatNr", "SUTP2", "SUTP2_4", "SUTP10_9", "SUTP20", "SUT DATNR", "SUTP1_9"})
        EXPECT_FALSE(marker(unknown)) << unknown;
}

TEST(WordDocumentName, PatternKeywords) {
    // The program's dates are Lithuanian whatever the desktop's.
    const QLocale before;
    // A default-constructed QLocale is a copy of the current default, which is what the line at
    // the end puts back. The checks between are all EXPECT, so the restoring line is reached; an
    // ASSERT here could leave the changed locale to later tests.
    QLocale::setDefault(QLocale(QLocale::Lithuanian, QLocale::Lithuania));
    // One-digit month, day, hour and minute show that leading zeros are kept: [data] gives
    // 2026-03-07 and [laikas] gives 0905.
    const QDateTime now(QDate(2026, 3, 7), QTime(9, 5));
    const QString date = QStringLiteral("2026-03-07");
    // The keywords count in small letters only, so with number 15 "[TAB]_[tab]" becomes
    // "[TAB]_15", and as it has no extension ".docx" is added. A .doc or .DOCX already there is
    // kept as written. A pattern with a slash of either kind, "..", or nothing but blanks gives no
    // name.
    const struct {
        const char* pattern;
        QString name;  // empty: refused
    } cases[] = {
        {"Sutartis_[tab]_[data].doc", QStringLiteral("Sutartis_15_") + date + QStringLiteral(".doc")},
        {"[TAB]_[tab]", QStringLiteral("[TAB]_15.docx")},
        {"Sutartis [laikas]", QStringLiteral("Sutartis 0905.docx")},
        {"[tab][tab]", QStringLiteral("1515.docx")},
        {"Priedas.DOCX", QStringLiteral("Priedas.DOCX")},
        {"..\\Sutartis_[tab]", QString()},
        {"../[tab]", QString()},
        {"kitur/[tab]", QString()},
        {"..", QString()},
        {"   ", QString()},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_EQ(hr::docs::documentFileName(QString::fromUtf8(c.pattern), 15, now, &error), c.name) << c.pattern;
        // Ties the two results together: an error text comes exactly when no name does, so a
        // caller may test either.
        EXPECT_EQ(error.isEmpty(), !c.name.isEmpty()) << c.pattern;
    }
    QLocale::setDefault(before);
}

TEST_P(WordDocuments, DocumentIsFilledSavedAndReadable) {
    current(15);
    QTemporaryDir folder;
    // A fixed moment makes the file name predictable: [tab] is 15 and [laikas] is 0905.
    const QDateTime now(QDate(2026, 3, 7), QTime(9, 5));
    const hr::docs::MadeDocument made =
        hr::docs::makeWordDocument(*ctx, entry(templates().docx, QStringLiteral("Sutartis_[tab]_[laikas]")), folder.path(), now);
    ASSERT_FALSE(made.path.isEmpty()) << made.message.toStdString();
    EXPECT_EQ(made.path, QDir(folder.path()).filePath(QStringLiteral("Sutartis_15_0905.docx")));
    // The expected name is taken from the demo data, not written out. It fills the box "DARBPAV ",
    // so a trailing blank does not keep a marker from being found, although the inner blank of
    // "SUT DATNR" does.
    const QString name = hr::docs::wordValues(*ctx).DARB_PAV;
    const QString value = QStringLiteral("2018 m. vasario 5 d. Nr. 15");
    // Both forms of every box; the box after the picture is not reached.
    const QStringList expected = {value,
                                  value,
                                  QStringLiteral("SutDatNr"),
                                  QStringLiteral("SutDatNr"),
                                  QStringLiteral("SUTP2"),
                                  QStringLiteral("SUTP2"),
                                  QStringLiteral("SUTP2_4"),
                                  QStringLiteral("SUTP2_4"),
                                  QStringLiteral("SUTP10_9"),
                                  QStringLiteral("SUTP10_9"),
                                  QStringLiteral("SUT DATNR"),
                                  QStringLiteral("SUT DATNR"),
                                  name,
                                  name,
                                  QStringLiteral("SUTDATNR"),
                                  QStringLiteral("SUTDATNR")};
    // Eight boxes in two forms make sixteen texts. A box whose text is no marker must come out
    // unchanged, and the last pair keeps SUTDATNR, a valid marker, because of where it stands.
    EXPECT_EQ(boxTexts(made.path), expected);

    QString error;
    // A second reader: LibreOffice has to open the made file too, and its text is then checked in
    // the printed form. The PDF goes to a subfolder, away from the document.
    const QString pdf = office_test::convert(made.path, folder.filePath(QStringLiteral("pdf")), QStringLiteral("pdf"), &error);
    ASSERT_FALSE(pdf.isEmpty()) << error.toStdString();
    QProcess text;
    // The "-" sends the text to standard output, where it is read below. waitForFinished is false
    // both when the program cannot start and when 60 seconds run out.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(words.contains(value)) << words.toStdString();
    EXPECT_TRUE(words.contains(name)) << words.toStdString();
}

TEST_P(WordDocuments, BadTemplatesAreToldAndWriteNothing) {
    current(15);
    QTemporaryDir work;
    const QString txt = work.filePath(QStringLiteral("sablonas.txt"));
    const QString renamed = work.filePath(QStringLiteral("tekstas.docx"));
    // The first two files hold the same plain text under two extensions, so a wrong extension and
    // a right extension over wrong content are tried separately. The third has the right start but
    // lacks its end.
    const QString truncated = work.filePath(QStringLiteral("nupjautas.docx"));
    {
        // The files are closed at the end of this block, which puts their bytes on disk before the
        // copy and the attempts below read them.
        QFile f(renamed);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("SUTDATNR\n");
        QFile whole(templates().docx);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        QFile cut(truncated);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        // A .docx is a ZIP archive, whose directory stands at the end of the file. Without the
        // last 400 bytes the start still looks right, but the archive's end record is gone.
        cut.write(whole.readAll().chopped(400));
    }
    ASSERT_TRUE(QFile::copy(renamed, txt));
    const QDateTime now = QDateTime::currentDateTime();
    // With folder false the template is good and an empty folder name is passed, so the missing
    // folder is the one reason for the refusal.
    const struct {
        QString file;
        bool folder;
    } cases[] = {
        {templates().doc, true},
        {txt, true},
        {renamed, true},
        {truncated, true},
        {work.filePath(QStringLiteral("nera.docx")), true},
        {QString(), true},
        {templates().docx, false},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so that a file left by one attempt cannot be blamed on the
        // next.
        QTemporaryDir folder;
        const hr::docs::MadeDocument made =
            hr::docs::makeWordDocument(*ctx, entry(c.file, QStringLiteral("[tab]")), c.folder ? folder.path() : QString(), now);
        EXPECT_TRUE(made.path.isEmpty()) << c.file.toStdString();
        EXPECT_FALSE(made.message.isEmpty()) << c.file.toStdString();
        // The message has to name the template in the desktop's own spelling of paths, except
        // where no template was given or where the folder is at fault.
        if (c.folder && !c.file.isEmpty()) {
            EXPECT_TRUE(made.message.contains(QDir::toNativeSeparators(c.file))) << made.message.toStdString();
        }
        // Hidden entries are listed as well, so that a half-written file under a dotted name would
        // also be caught.
        EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << c.file.toStdString();
    }
}

TEST_P(WordDocuments, SameNameReplacesTheFileOnlyWithACompleteDocument) {
    current(15);
    QTemporaryDir folder;
    // The three attempts share this moment, and [laikas] goes no finer than minutes, so each of
    // them aims at "Sutartis 1430.docx".
    const QDateTime now(QDate(2026, 3, 7), QTime(14, 30));
    const QString pattern = QStringLiteral("Sutartis [laikas]");
    const auto first = hr::docs::makeWordDocument(*ctx, entry(templates().docx, pattern), folder.path(), now);
    ASSERT_FALSE(first.path.isEmpty()) << first.message.toStdString();
    // The second of the same minute fails: the first stays whole.
    const auto failed =
        hr::docs::makeWordDocument(*ctx, entry(folder.filePath(QStringLiteral("nera.docx")), pattern), folder.path(), now);
    EXPECT_TRUE(failed.path.isEmpty());
    EXPECT_EQ(boxTexts(first.path).value(0), QStringLiteral("2018 m. vasario 5 d. Nr. 15"));
    // The next one replaces it.
    contract().SUTNR = 16;
    // Contract number 16 in place of 15 is what tells the new content from the old, as path and
    // template are the same.
    const auto second = hr::docs::makeWordDocument(*ctx, entry(templates().docx, pattern), folder.path(), now);
    ASSERT_EQ(second.path, first.path) << second.message.toStdString();
    EXPECT_EQ(boxTexts(second.path).value(0), QStringLiteral("2018 m. vasario 5 d. Nr. 16"));
    // One entry, hidden ones counted: neither the failed attempt nor the replacement may leave a
    // working copy behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Sutartis 1430.docx")});
}

TEST_P(WordDocuments, ClosingTheListWritesTheFolder) {
    hr::docs::setDocumentsFolder(*ctx, QStringLiteral("C:\\senas"));
    // The list runs on a context of its own while the folder is set and read through ctx, so the
    // value has to travel through the store.
    auto own = std::make_shared<st::Context>(inst->store());
    fm::BrowseWindow* w = hr::docs::WSABL_T(own, nullptr);
    ASSERT_TRUE(w);
    auto* entry = w->findChild<QLineEdit*>(QStringLiteral("KAT_FAIL"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->text(), QStringLiteral("C:\\senas"));
    // The entry is neither left nor accepted after this, so closing must pick up its text by
    // itself. An emptied entry has to be stored as empty, not taken as "no change".
    entry->setText(QString());
    w->doClose();
    delete w;
    EXPECT_EQ(hr::docs::documentsFolder(*ctx), QString());
}

// The chooser of the card over one template, number 1, whose pattern is
// Sutartis_[tab]: "Paruošti" pressed; the document it makes.
QString prepareFromTheChooser(st::Context& ctx, st::Store& store, int* seen) {
    {
        // The template is added on a context of its own that ends with the block, before the
        // chooser reads the table.
        st::Context c(store);
        auto& t = c.table<db::WSABL>();
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(t.open());
        t.rec = db::WSABL_Rec{};
        t.rec.FAILAS = templates().docx;
        t.rec.FAIL_PAV = QStringLiteral("Sutartis_[tab]");
        t.rec.ID = 1;
        t.rec.PAV = QStringLiteral("Darbo sutartis");
        EXPECT_TRUE(t.add());
    }
    // Set up before the chooser is called, since that call returns only when its window has
    // closed.
    forms_test::onModal<fm::BrowseWindow>(
        [](fm::BrowseWindow* w) {
            ASSERT_EQ(w->extraButtonCount(), 1);
            EXPECT_EQ(w->extraButton(0)->text(), QStringLiteral("Paruošti"));
            EXPECT_EQ(window_test::column(w, 1), QStringList{QStringLiteral("Darbo sutartis")});
            w->extraButton(0)->click();
        },
        seen, QStringLiteral("WSABL_T2"));
    hr::docs::WSABL_T2(ctx, 0, nullptr);
    // The path is worked out from the pattern and staff number 15, not asked of the program. The
    // caller must have made employee 15 current and set the documents folder first.
    return QDir(hr::docs::documentsFolder(ctx)).filePath(QStringLiteral("Sutartis_15.docx"));
}

TEST_P(WordDocuments, TheChooserMakesTheHighlightedTemplatesDocumentOpensItAndCloses) {
    current(15);
    QTemporaryDir folder;
    hr::docs::setDocumentsFolder(*ctx, folder.path());
    QStringList opened;
    auto& opener = rpt::desktopOpener();
    const auto before = opener;
    opener = [&](const QString& path) { opened << path; };
    int seen = 0;
    const QString path = prepareFromTheChooser(*ctx, inst->store(), &seen);
    opener = before;
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(opened, QStringList{path});
    EXPECT_EQ(boxTexts(path).value(0), QStringLiteral("2018 m. vasario 5 d. Nr. 15"));
    // A document that opens is followed by no message at all.
    EXPECT_TRUE(seam->shown.empty());
}

// The desktop's own opener finds no program for the document: it says so
// on its error output and ends with an error, and the clerk is told which
// file was made in which folder.
TEST_P(WordDocuments, WithNoProgramForTheDocumentTheClerkLearnsWhereItWent) {
    current(15);
    QTemporaryDir folder, bin;
    hr::docs::setDocumentsFolder(*ctx, folder.path());
    const QString asked = bin.filePath(QStringLiteral("asked"));
    {
        QFile f(bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\necho \"$1\" > '%1'\n"
                               "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n")
                    .arg(asked)
                    .toUtf8());
        // Without the execute right the search along PATH would pass this file over.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    struct OnPath {
        // The old value is saved by the member's initializer, which runs before the constructor's
        // body changes PATH. The folder goes in front and the rest stays, so other programs are
        // still found. The destructor restores PATH even when an ASSERT leaves the test early.
        QByteArray before = qgetenv("PATH");
        explicit OnPath(const QString& dir) { qputenv("PATH", QFile::encodeName(dir) + ':' + before); }
        ~OnPath() { qputenv("PATH", before); }
    } onPath(bin.path());
    // An opener left set would be called in place of the desktop's own, and the script would never
    // run.
    ASSERT_FALSE(rpt::desktopOpener());
    const QString path = prepareFromTheChooser(*ctx, inst->store(), nullptr);
    // The failure is learnt only after the started program has ended, so events are processed
    // until the message comes, for 30 seconds at most.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !seam->shown.empty(); }, 30000));
    ASSERT_EQ(seam->shown.size(), 1u);
    EXPECT_EQ(seam->shown[0].text, QStringLiteral("Dokumentas Sutartis_15.docx išsaugotas kataloge %1, bet atidaryti jo "
                                                  "nepavyko: nerasta programa, kuri atidaro tokias bylas.")
                                       .arg(QDir::toNativeSeparators(folder.path())));
    QFile f(asked);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The script's echo ends the path with a line break, which trimmed() takes off.
    EXPECT_EQ(QString::fromLocal8Bit(f.readAll()).trimmed(), path);
    EXPECT_EQ(boxTexts(path).value(0), QStringLiteral("2018 m. vasario 5 d. Nr. 15"));
}

// The form inserts a template named `name` on the context's own
// station; `during` runs while the form is open (its number taken).
int32_t insertTemplate(st::Context& c, int kind, const QString& name, std::function<void()> during = {}) {
    // Stays -1 if the form never opens, so the caller's comparison of numbers fails.
    int32_t id = -1;
    forms_test::onModal<fm::FormWindow>(
        [&](fm::FormWindow* f) {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Dokumento šablonas"));
            // Kind 999 leaves the choice of kind to the clerk; any other value fixes it and locks
            // the field.
            EXPECT_EQ(f->control(&db::WSABL_Rec::TIPAS)->isEnabled(), kind == 999);
            EXPECT_TRUE(window_test::typeInto(f, QStringLiteral("PAV"), name));
            if (during) during();
            // The number is already in the buffer while the form is open. It is read before OK,
            // and after `during`, so another station's insert in between must not have changed it.
            id = c.table<db::WSABL>().rec.ID;
            EXPECT_TRUE(f->ok());
        },
        nullptr, QStringLiteral("WSABL_F"));
    // The handler above runs only inside the call below, so the buffer prepared here is what the
    // form finds when it opens.
    c.table<db::WSABL>().clear();
    // What the buffer held before: a kind no template has.
    c.table<db::WSABL>().rec.TIPAS = int16_t(kind == 999 ? 0 : 5);
    EXPECT_EQ(fm::callWith(c, fm::R_INSERT, [&] { hr::docs::WSABL_F(c, kind); }), fm::RS_COMPLETED) << name.toStdString();
    return id;
}

TEST_P(WordDocuments, TemplatesAreNumberedAndTheChoosersFormFixesTheKind) {
    ui::TableUse use(ctx->table<db::WSABL>(), 1);
    EXPECT_EQ(insertTemplate(*ctx, 999, QStringLiteral("Pirmas")), 1);
    EXPECT_EQ(insertTemplate(*ctx, 999, QStringLiteral("Antras")), 2);
    EXPECT_EQ(insertTemplate(*ctx, 999, QStringLiteral("Trečias")), 3);
    auto& t = ctx->table<db::WSABL>();
    t.clear();
    // Removing 2 leaves 1 and 3. The next number is then 4, which shows that gaps are not filled.
    t.rec.ID = 2;
    ASSERT_TRUE(t.get(db::WSABL::ID_KEY));
    ASSERT_TRUE(t.del());
    // After a gap: the highest + 1.  Two stations at once: the second takes
    // the next number while the first still holds its own.
    st::Context other(inst->store());
    ui::TableUse otherUse(other.table<db::WSABL>(), 1);
    int32_t second = -1;
    // The second form opens inside the first: the first holds 4 without having saved it, the
    // second takes 5 and is saved earlier. Both must keep the number they opened with.
    const int32_t first = insertTemplate(*ctx, 0, QStringLiteral("Sutartis A"),
                                         [&] { second = insertTemplate(other, 0, QStringLiteral("Sutartis B")); });
    EXPECT_EQ(first, 4);
    EXPECT_EQ(second, 5);
    // The chooser's kind whatever the buffer held.
    std::map<int32_t, std::pair<QString, int>> stored;
    // Reads the table in order of number up to its end, then clears whatever error the last,
    // unsuccessful read left in the context.
    t.set(db::WSABL::ID_KEY);
    while (t.next()) stored[t.rec.ID] = {t.rec.PAV.str(), int(t.rec.TIPAS)};
    ctx->error().clear();
    const std::map<int32_t, std::pair<QString, int>> expected = {{1, {QStringLiteral("Pirmas"), 0}},
                                                                 {3, {QStringLiteral("Trečias"), 0}},
                                                                 {4, {QStringLiteral("Sutartis A"), 0}},
                                                                 {5, {QStringLiteral("Sutartis B"), 0}}};
    EXPECT_EQ(stored, expected);
}

INSTANTIATE_TEST_SUITE_P(Backends, WordDocuments, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
