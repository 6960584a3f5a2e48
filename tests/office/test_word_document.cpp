#include "office/word_document.h"
#include "word_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using office::WordDocument;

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

}  // namespace
