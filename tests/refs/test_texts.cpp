// The stored texts: the browse of a kind and the form of a text.
#include "forms/browse.h"
#include "forms/form.h"
#include "forms/modal.h"
#include "refs/primin.h"
#include "refs_fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace refs;
using namespace refs_test;
using fm::BrowseWindow;
using fm::FormWindow;
using forms_test::onModal;

namespace {

class Texts : public RefsTest {
protected:
    // A failed assertion or a skip in the base SetUp returns from that function alone, so its
    // outcome is tested here before ctx is used. The table is created and closed first, then held
    // by textsUse for the whole test.
    void SetUp() override {
        RefsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(texts().create());
        texts().close();
        textsUse = std::make_unique<ui::TableUse>(texts());
    }
    void TearDown() override {
        // The table belongs to ctx, so the hold on it is given up before the base class tears
        // down.
        textsUse.reset();
        RefsTest::TearDown();
    }
    std::unique_ptr<ui::TableUse> textsUse;
    st::Table& texts() { return ctx->table<db::VERTAPR>(); }
    void addText(int kind, int nr, const QString& text) {
        auto& t = texts();
        t.clear();
        // The record is reached by casting the raw buffer, and the kind is narrowed to 8 bits, so
        // it has to be 0 to 255. The text itself is set separately as memo 0.
        reinterpret_cast<db::VERTAPR_Rec*>(t.buffer())->KODAS = uint8_t(kind);
        reinterpret_cast<db::VERTAPR_Rec*>(t.buffer())->NN = int32_t(nr);
        t.setMemo(0, text);
        // A failed ASSERT leaves addText, not the calling test; the error code and text in the
        // message show which add was refused.
        ASSERT_TRUE(t.add()) << ctx->errorCode() << " " << ctx->errorText().toStdString();
    }
    // Opens the browse for a kind, lets body act on the window and returns what PRIMIN_T returned.
    // The handler has to be registered first, because PRIMIN_T comes back when the window has
    // closed. A body that picks a row may have closed it already, hence the visibility test before
    // the close click.
    int run(int kind, int request, std::function<void(BrowseWindow*)> body) {
        int seen = 0;
        onModal<BrowseWindow>(
            [&](BrowseWindow* b) {
                body(b);
                if (b->isVisible()) b->closeButton()->click();
            },
            &seen);
        fm::GLOBALREQUEST(*ctx) = request;
        int r = PRIMIN_T(*ctx, kind);
        EXPECT_EQ(seen, 1);
        return r;
    }
    QStringList numbers(BrowseWindow* b) {
        QStringList n;
        for (const auto& r : b->view().page()) n << r.cells[0];
        return n;
    }
};

// Kind 0 shows the three texts of kind 4 and leaves out the one of kind 7. The number offered is
// the highest plus one, 5 + 1 = 6; the gap at 3 and 4 is not filled.
TEST_P(Texts, KindZeroListsKind4AndNumbersFollowTheHighest) {
    addText(4, 1, QStringLiteral("pirmas"));
    addText(4, 2, QStringLiteral("antras"));
    addText(4, 5, QStringLiteral("penktas"));
    addText(7, 1, QStringLiteral("laiškas"));
    int formSeen = 0;
    run(0, 0, [&](BrowseWindow* b) {
        EXPECT_EQ(b->windowTitle(), QStringLiteral("Tekstai"));
        EXPECT_EQ(numbers(b), (QStringList{"1", "2", "5"}));
        EXPECT_EQ(b->findChild<QPlainTextEdit*>(QStringLiteral("tekstas"))->toPlainText(), QStringLiteral("pirmas"));
        // Registered before the insert click, since that click runs the form to its end and the
        // checks after it need the stored row.
        onModal<FormWindow>(
            [&](FormWindow* w) {
                EXPECT_EQ(w->windowTitle(), QStringLiteral("Tekstas"));
                EXPECT_EQ(w->findChildren<QLineEdit*>().at(0)->text(), QStringLiteral("6"));
                w->findChild<QPlainTextEdit*>()->setPlainText(QStringLiteral("Skola {SUMA} ({SUMA_ZODZIAIS})"));
                w->ok();
            },
            &formSeen);
        b->insertButton()->click();
        EXPECT_EQ(numbers(b), (QStringList{"1", "2", "5", "6"}));
        EXPECT_EQ(b->findChild<QPlainTextEdit*>(QStringLiteral("tekstas"))->toPlainText(),
                  QStringLiteral("Skola {SUMA} ({SUMA_ZODZIAIS})"));
    });
    EXPECT_EQ(KOD_TXT(), 4);
    // Kind 9 has no texts yet, so numbering starts at 1. Both runs share formSeen, which is why
    // the final count is 2.
    run(9, 0, [&](BrowseWindow* b) {
        onModal<FormWindow>(
            [&](FormWindow* w) {
                EXPECT_EQ(w->findChildren<QLineEdit*>().at(0)->text(), QStringLiteral("1"));  // the first of a kind
                w->findChild<QPlainTextEdit*>()->setPlainText(QStringLiteral("x"));
                w->ok();
            },
            &formSeen);
        b->insertButton()->click();
    });
    EXPECT_EQ(formSeen, 2);
}

TEST_P(Texts, LongTextIsStoredWholeAndPickedWhole) {
    // The letter takes two bytes in UTF-8, so 3000 of them are 6000 bytes: the limit holds for
    // characters, and storage must not cut by bytes.
    const QString text = QStringLiteral("ž").repeated(3000);
    int formSeen = 0;
    int r = run(7, fm::R_SELECT, [&](BrowseWindow* b) {
        EXPECT_EQ(b->selectButton()->text(), QStringLiteral("Pasirinkti"));
        onModal<FormWindow>(
            [&](FormWindow* w) {
                auto* e = w->findChild<QPlainTextEdit*>();
                e->setPlainText(text + QStringLiteral("per daug"));  // typing beyond 3000 is not possible
                EXPECT_EQ(e->toPlainText().size(), 3000);
                w->ok();
            },
            &formSeen);
        b->insertButton()->click();
        b->selectButton()->click();
    });
    EXPECT_EQ(formSeen, 1);
    EXPECT_EQ(r, fm::RS_COMPLETED);
    // The picked row is handed over in the table buffer and its memo, and it must still be there
    // after the window has closed.
    EXPECT_EQ(reinterpret_cast<db::VERTAPR_Rec*>(texts().buffer())->NN, 1);
    EXPECT_EQ(texts().memo(0), text);
}

TEST_P(Texts, DuplicateNumberNamesTheKeyAndDeleteAsksFirst) {
    addText(4, 1, QStringLiteral("vienas"));
    addText(4, 2, QStringLiteral("du"));
    int formSeen = 0;
    run(4, 0, [&](BrowseWindow* b) {
        onModal<FormWindow>(
            [&](FormWindow* w) {
                // The form would offer 2 + 1 = 3; the taken number 2 is typed over it so that
                // saving runs into the key. The form then stays open, and cancel has to ask
                // whether to give up the input.
                w->findChildren<QLineEdit*>().at(0)->setText(QStringLiteral("2"));
                w->findChild<QPlainTextEdit*>()->setPlainText(QStringLiteral("trys"));
                w->ok();
                ASSERT_FALSE(seam.shown.empty());
                EXPECT_TRUE(seam.shown[0].text.endsWith(QStringLiteral("TIPAS ir Vertybė")));
                seam.answers = {ui::B_YES};  // warning 23: give it up
                w->cancel();
            },
            &formSeen);
        b->insertButton()->click();
        EXPECT_EQ(numbers(b), (QStringList{"1", "2"}));
        // The answer is queued before the click because the question is asked during it. The first
        // row is the current one after the abandoned insert, so text 1 goes and 2 stays.
        seam.answers = {ui::B_OK};  // warning 32
        b->deleteButton()->click();
        EXPECT_EQ(numbers(b), QStringList{"2"});
    });
    EXPECT_EQ(formSeen, 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, Texts, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
