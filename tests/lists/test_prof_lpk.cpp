// The profession classifier's browse and form as widgets.
#include "forms/browse.h"
#include "forms/form.h"
#include "lists/lists.h"
#include "lists_fixture.h"
#include "tables/staff.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace lists_test;
using forms_test::onModal;

namespace {

// Drives the profession list and its form through their real widgets, on a table in each storage
// backend. A test adds rows, then hands browse() a body that acts as the user; browse() arms it,
// sets the request and opens the list, which blocks until the body presses select or close.
// R_SELECT opens the list for choosing, 0 for upkeep. Results are then read from the context's
// record buffer or, for what was really stored, through a second context.
class Professions : public ListsTest {
protected:
    void SetUp() override {
        ListsTest::SetUp();
        // A skip in the base class ends only the base's SetUp, so this one has to return by itself
        // before it touches the table.
        if (IsSkipped()) return;
        table<db::PROF_KLA>();
    }
    void add(const char* code, const char* name, int rink = 0) {
        auto& t = table<db::PROF_KLA>();
        t.clear();
        t.rec.KODAS = code;
        t.rec.PAV = QString::fromUtf8(name);
        t.rec.RINK = uint8_t(rink);
        ASSERT_TRUE(t.add());
    }
    void browse(int request, std::function<void(fm::BrowseWindow*)> body) {
        // Counts how often the body ran. Without the check at the end, a window that never
        // appeared would leave the body's expectations unrun and the test would still pass.
        int seen = 0;
        // Has to be armed before PROF_LPK is called, since that call returns only after the window
        // has closed.
        onModal<fm::BrowseWindow>(std::move(body), &seen);
        fm::GLOBALREQUEST(*ctx) = request;
        lists::PROF_LPK(*ctx);
        EXPECT_EQ(seen, 1);
    }
    static QStringList codes(fm::BrowseWindow* b) {
        QStringList c;
        for (const auto& r : b->view().page()) c << r.cells.value(0);
        return c;
    }
    static void fragment(fm::BrowseWindow* b, const QString& f) {
        QLineEdit* e = b->input(QStringLiteral("frag"));
        e->setText(f);
        // Setting the text from code does not emit editingFinished, so it is emitted by hand to
        // make the list apply the fragment.
        emit e->editingFinished();
    }
};

TEST_P(Professions, FragmentNarrowsByCodeOrNameAndGroupsAreGrey) {
    add("2", "Specialistai");
    add("251", "Programuotojai");
    add("251201", "Programuotojas");
    add("251202", "Sistemų programuotojas");
    add("712", "Statybininkai");
    add("712101", "Mūrininkas 12 kat.");
    browse(fm::R_SELECT, [](fm::BrowseWindow* b) {
        EXPECT_EQ(codes(b).size(), 6);
        fragment(b, QStringLiteral("12"));
        // 251201, 251202, 712 and 712101 have "12" inside the code; 2 and 251 have it neither
        // there nor in the name.
        EXPECT_EQ(codes(b), (QStringList{"251201", "251202", "712", "712101"}));
        fragment(b, QStringLiteral("1 prog"));
        // 251 and 251201 end in 1 and their names start with "prog". 712101 also ends in 1, but
        // its name starts otherwise.
        EXPECT_EQ(codes(b), (QStringList{"251", "251201"}));
        // An empty fragment brings all six rows back, so page rows 0, 1 and 2 below are 2, 251 and
        // 251201.
        fragment(b, QString());
        // Codes of one to three characters on grey, yellow text when selected.
        const auto& page = b->view().page();
        ASSERT_TRUE(page[0].colors[0].has_value());
        EXPECT_EQ(page[0].colors[0]->back, QColor(192, 192, 192));
        EXPECT_EQ(page[1].colors[1]->selText, QColor(255, 255, 0));
        EXPECT_FALSE(page[2].colors[0].has_value());
        // The code field locates and shows the locator.
        QLineEdit* code = b->locatorEntry(0);
        // 712 sorts before 7121, so the first code at or after the typed text is 712101.
        code->setText(QStringLiteral("7121"));
        QTest::keyClick(code, Qt::Key_Return);
        EXPECT_EQ(cell(b->list(), b->view().current(), 0), QStringLiteral("712101"));
        b->selectButton()->click();
    });
    // Select leaves the chosen row in the context's record buffer, which is where the caller finds
    // it.
    EXPECT_EQ(ctx->table<db::PROF_KLA>().rec.KODAS.str(), QStringLiteral("712101"));
}

TEST_P(Professions, WorkingSetTabAndItsInsertPrimedIntoTheSet) {
    add("251201", "Programuotojas");
    browse(0, [this](fm::BrowseWindow* b) {
        // The second tab lists rows whose RINK is 1. The one row added has 0, so the tab is empty
        // and there is nothing to change or delete.
        b->tabBar()->setCurrentIndex(1);
        EXPECT_TRUE(b->view().empty());
        EXPECT_FALSE(b->changeButton()->isEnabled());
        EXPECT_FALSE(b->deleteButton()->isEnabled());
        // Armed before the click, because the click does not return until the form closes.
        onModal<fm::FormWindow>([](fm::FormWindow* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Naujas įrašas"));
            auto edits = w->findChildren<QLineEdit*>();
            edits[0]->setText(QStringLiteral("342201"));
            edits[1]->setText(QStringLiteral("Treneris"));
            w->ok();
        });
        b->insertButton()->click();
        EXPECT_EQ(codes(b), (QStringList{"342201"}));
        // A code that exists already keeps the form open with warning 24.
        onModal<fm::FormWindow>([this](fm::FormWindow* w) {
            auto edits = w->findChildren<QLineEdit*>();
            edits[0]->setText(QStringLiteral("251201"));
            edits[1]->setText(QStringLiteral("Dar kartą"));
            w->ok();
            ASSERT_EQ(seam.shown.size(), 1u);
            EXPECT_TRUE(seam.shown[0].text.contains(QStringLiteral("KODAS_KEY"), Qt::CaseInsensitive));
            EXPECT_TRUE(w->isVisible());
            // The answer has to be in place before cancel(), which may ask about the values typed.
            seam.answers = {ui::B_YES};
            w->cancel();
        });
        b->insertButton()->click();
        b->tabBar()->setCurrentIndex(0);
        // The new code shows on the full tab too, and the refused second insert has left no row.
        EXPECT_EQ(codes(b), (QStringList{"251201", "342201"}));
        b->closeButton()->click();
    });
    auto c = other();
    auto& t = testing_support::createOpen<db::PROF_KLA>(*c);
    t.clear();
    t.rec.KODAS = "342201";
    ASSERT_TRUE(t.get(db::PROF_KLA::KODAS_KEY));
    // Only code and name were typed, so the 1 comes from the tab the insert was started on.
    EXPECT_EQ(t.rec.RINK, 1);
}

TEST_P(Professions, WorkingSetTabOpensAtTheHighlightedCodesPlace) {
    add("100001", "Vienas", 1);
    add("200001", "Du");
    add("300001", "Trys", 1);
    browse(0, [](fm::BrowseWindow* b) {
        // Highlights 200001, which is not in the working set; the second tab therefore opens at
        // the next code that is, 300001.
        b->view().setCurrent(1);
        b->redisplay();
        b->tabBar()->setCurrentIndex(1);
        EXPECT_EQ(codes(b), (QStringList{"100001", "300001"}));
        EXPECT_EQ(cell(b->list(), b->view().current(), 0), QStringLiteral("300001"));
        b->closeButton()->click();
    });
}

INSTANTIATE_TEST_SUITE_P(Backends, Professions, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
