#include "../support/sanitized.h"
#include "hostile_fixture.h"
#include "office/word_document.h"
#include "word_fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using office::WordDocument;
using office_test::peakKilobytes;

namespace {

// The contract template of word/sutartis.fodt as LibreOffice writes it: the
// text boxes Nr1 ("SUTDATNR" and an empty paragraph, bold) to Nr7, an
// inline picture, a floating picture and the box Nr8 after it; a header
// holds one more box.
class WordDocumentTest : public ::testing::Test {
protected:
    static inline QTemporaryDir* dir = nullptr;
    static inline QString docx, dotx, doc;

    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        const QString fodt = QStringLiteral(WORD_FIXTURE_DIR "/sutartis.fodt");
        QString error;
        docx = office_test::convert(fodt, dir->path(), QStringLiteral("docx:MS Word 2007 XML"), &error);
        dotx = office_test::convert(fodt, dir->path(), QStringLiteral("dotx:MS Word 2007 XML Template"), &error);
        doc = office_test::convert(fodt, dir->path(), QStringLiteral("doc:MS Word 97"), &error);
        if (docx.isEmpty() || dotx.isEmpty() || doc.isEmpty()) ADD_FAILURE() << error.toStdString();
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    static QString out(const QString& name) { return dir->filePath(name); }
};

TEST_F(WordDocumentTest, FloatingTextBoxesAreReadInAnchorOrder) {
    QString message;
    const auto d = WordDocument::open(docx, &message);
    ASSERT_TRUE(d) << message.toStdString();
    // Seven boxes, the picture, the box after it; neither the header's box
    // nor the inline picture.
    ASSERT_EQ(d->shapeCount(), 9);
    const std::vector<std::optional<QString>> expected = {
        QStringLiteral("SUTDATNR\r"), QStringLiteral("SutDatNr"),  QStringLiteral("SUTP2"),    QStringLiteral("SUTP2_4"),
        QStringLiteral("SUTP10_9"),   QStringLiteral("SUT DATNR"), QStringLiteral("DARBPAV "), std::nullopt,
        QStringLiteral("SUTDATNR"),
    };
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(d->shapeText(n), expected[size_t(n - 1)]) << n;
    EXPECT_FALSE(d->shapeText(0));
    EXPECT_FALSE(d->shapeText(10));
}

TEST_F(WordDocumentTest, FilledBoxesAreWrittenInBothFormsInTheirFormatting) {
    auto d = WordDocument::open(docx, nullptr);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->setShapeText(8, QStringLiteral("paveikslas")));
    ASSERT_TRUE(d->setShapeText(1, QStringLiteral("2018 m. vasario 5 d. Nr. 15")));
    ASSERT_TRUE(d->setShapeText(9, QStringLiteral("Ąžuolas & <Co>\tir\nkita eilutė")));
    const QString path = out(QStringLiteral("pildyta.docx"));
    QString message;
    ASSERT_TRUE(d->saveAs(path, &message)) << message.toStdString();

    QString error;
    const auto boxes = office_test::boxes(path, &error);
    ASSERT_EQ(boxes.size(), 16u) << error.toStdString();
    const QStringList texts = {QStringLiteral("2018 m. vasario 5 d. Nr. 15"),
                               QStringLiteral("SutDatNr"),
                               QStringLiteral("SUTP2"),
                               QStringLiteral("SUTP2_4"),
                               QStringLiteral("SUTP10_9"),
                               QStringLiteral("SUT DATNR"),
                               QStringLiteral("DARBPAV "),
                               QStringLiteral("Ąžuolas & <Co>ir\rkita eilutė")};
    for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i].text, texts[qsizetype(i / 2)]) << i;
    // The first box was bold, and both its forms stay so.
    EXPECT_TRUE(boxes[0].bold);
    EXPECT_TRUE(boxes[1].bold);
    EXPECT_FALSE(boxes[14].bold);

    // Read again, the package gives the values back.
    const auto again = WordDocument::open(path, &message);
    ASSERT_TRUE(again) << message.toStdString();
    EXPECT_EQ(again->shapeCount(), 9);
    EXPECT_EQ(again->shapeText(1), QStringLiteral("2018 m. vasario 5 d. Nr. 15"));
    EXPECT_EQ(again->shapeText(9), QStringLiteral("Ąžuolas & <Co>\tir\rkita eilutė"));
}

TEST_F(WordDocumentTest, TemplateIsSavedAsDocument) {
    auto d = WordDocument::open(dotx, nullptr);
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->setShapeText(1, QStringLiteral("iš šablono")));
    const QString path = out(QStringLiteral("is-sablono.docx"));
    ASSERT_TRUE(d->saveAs(path, nullptr));
    // python-docx opens documents only.
    QString error;
    const auto boxes = office_test::boxes(path, &error);
    ASSERT_FALSE(boxes.empty()) << error.toStdString();
    EXPECT_EQ(boxes[0].text, QStringLiteral("iš šablono"));
}

TEST_F(WordDocumentTest, AnythingButAWordPackageIsRefusedNamingTheFile) {
    QFile::copy(docx, out(QStringLiteral("tekstas.txt")));
    {
        QFile bytes(docx);
        ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
        const QByteArray all = bytes.readAll();
        QFile cut(out(QStringLiteral("nupjauta.docx")));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(all.left(all.size() * 2 / 3));
        QFile rtf(out(QStringLiteral("tekstas.rtf")));
        ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
        rtf.write("{\\rtf1\\ansi SUTDATNR\\par}");
        QFile plain(out(QStringLiteral("pervadinta.docx")));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.write("SUTDATNR\n");
    }
    const QString fodt = QStringLiteral(WORD_FIXTURE_DIR "/sutartis.fodt");
    for (const QString& path : {doc, fodt, out(QStringLiteral("nupjauta.docx")), out(QStringLiteral("tekstas.rtf")),
                                out(QStringLiteral("pervadinta.docx")), out(QStringLiteral("nera.docx"))}) {
        QString message;
        EXPECT_FALSE(WordDocument::open(path, &message)) << path.toStdString();
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
    }
    // The kind is told by the contents, not by the name.
    EXPECT_TRUE(WordDocument::open(out(QStringLiteral("tekstas.txt")), nullptr));
}

TEST_F(WordDocumentTest, FailedSaveKeepsTheEarlierFileAndLeavesNoTemporary) {
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("sablonas.docx"));
    ASSERT_TRUE(QFile::copy(docx, source));
    auto d = WordDocument::open(source, nullptr);
    ASSERT_TRUE(d);
    const QString path = folder.filePath(QStringLiteral("dokumentas.docx"));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("ankstesnis");
    }
    // The template is gone by the time the document is saved.
    ASSERT_TRUE(QFile::remove(source));
    QString message;
    EXPECT_FALSE(d->saveAs(path, &message));
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("ankstesnis"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("dokumentas.docx")});
}

// A hostile copy of `source` made by word/make_hostile.py; "" when it failed.
QString hostile(const QString& source, const QString& dir, const char* kind, int n) {
    return office_test::hostileFile(QStringLiteral(WORD_FIXTURE_DIR "/make_hostile.py"),
                                    {source, QString::fromLatin1(kind), QString::number(n)},
                                    QDir(dir).filePath(QStringLiteral("%1-%2.docx").arg(QString::fromLatin1(kind)).arg(n)));
}

// What a template can hold bounds what is read of it: the attributes of one
// element (which the XML reader's time grows with the square of) and what
// its parts unpack to.  Beyond, the template is refused at once with the
// limit named, without taking the memory it claims.
TEST_F(WordDocumentTest, ATemplateBeyondWhatATemplateHoldsIsRefusedNamingTheLimit) {
    const QString many = QStringLiteral("daugiau nei 256 atributų");
    const QString large = QStringLiteral("viršytų 32 MB");
    const QString doctype = QStringLiteral("<!DOCTYPE");
    const struct {
        const char* kind;
        int n;
        QString refusal;  // empty: it opens
    } cases[] = {
        {"attributes", 256, {}}, {"attributes", 257, many}, {"attributes", 200000, many}, {"rels", 256, {}},
        {"rels", 200000, many},  {"bomb", 250, large},      {"doctype", 0, doctype},      {"doctype", 80000, doctype},
    };
    for (const auto& c : cases) {
        const QString path = hostile(docx, dir->path(), c.kind, c.n);
        ASSERT_FALSE(path.isEmpty());
        QElapsedTimer clock;
        clock.start();
        QString message;
        const auto d = WordDocument::open(path, &message);
        const qint64 ms = clock.elapsed();
        if (c.refusal.isEmpty()) {
            ASSERT_TRUE(d) << c.kind << " " << c.n << ": " << message.toStdString();
            EXPECT_EQ(d->shapeCount(), 9);
            continue;
        }
        EXPECT_FALSE(d) << c.kind << " " << c.n;
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
        EXPECT_TRUE(message.contains(c.refusal)) << message.toStdString();
        // Refused while reading, not after a reading that took long.
        EXPECT_LT(ms, 10000) << c.kind << " " << c.n;
    }
    if (testing_support::kSanitized) GTEST_SKIP() << "peak memory not measured under AddressSanitizer";
    EXPECT_LT(peakKilobytes(), 400L * 1024) << "peak memory in kB";
}

// The umask the user set decides who else may read a new document (it
// holds identity codes).
TEST_F(WordDocumentTest, ANewDocumentTakesThePermissionsOfTheUsersUmask) {
    auto d = WordDocument::open(docx, nullptr);
    ASSERT_TRUE(d);
    for (const mode_t mask : {mode_t(077), mode_t(027), mode_t(022)}) {
        const QString path = out(QStringLiteral("teises-%1.docx").arg(mask, 0, 8));
        struct Umask {
            mode_t before;
            explicit Umask(mode_t m) : before(::umask(m)) {}
            ~Umask() { ::umask(before); }
        };
        {
            const Umask set(mask);
            QString message;
            ASSERT_TRUE(d->saveAs(path, &message)) << message.toStdString();
        }
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << std::oct << mask;
    }
}

// A save stopped half-way, by a file size limit above the template's size
// and below the filled document's: killed by the limit's signal, or (that
// signal ignored) failing with the system's reason, it leaves nothing
// beside its target.
TEST_F(WordDocumentTest, ASaveStoppedHalfWayLeavesNothingBesideItsTarget) {
    auto d = WordDocument::open(docx, nullptr);
    ASSERT_TRUE(d);
    // A value that packs into far more than the limit leaves.
    QString long_;
    for (quint32 x = 1; long_.size() < 400000; x = x * 1103515245u + 12345u) long_ += QChar(u'a' + (x >> 16) % 26);
    ASSERT_TRUE(d->setShapeText(1, long_));
    const rlim_t size = rlim_t(QFileInfo(docx).size()) + 4096;
    for (const bool killed : {true, false}) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("dokumentas.docx"));
        auto save = [&] {
            if (!killed) std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{size, size};
            setrlimit(RLIMIT_FSIZE, &limit);
            QString message;
            const bool saved = d->saveAs(path, &message);
            std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
            std::_Exit(saved ? 0 : 3);
        };
        if (killed) EXPECT_EXIT(save(), ::testing::KilledBySignal(SIGXFSZ), "");
        else EXPECT_EXIT(save(), ::testing::ExitedWithCode(3), std::strerror(EFBIG));
        const QStringList left =
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        EXPECT_EQ(left.join(u' ').toStdString(), "") << (killed ? "killed" : "failed");
    }
}

}  // namespace
