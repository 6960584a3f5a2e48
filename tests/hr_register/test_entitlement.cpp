// The yearly entitlement list edited in place: a new row with its defaults,
// a duplicate refused with warning 14 and abandoned with Esc, Tab through
// the columns, a position number above 4 refused, a change, and a delete
// confirmed or not.
#include "fixture.h"
#include "forms/browse.h"
#include "hr/register/card_lists.h"
#include "hr/register/entitlement.h"
#include "ui/checkopen.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace reg_test;

namespace {

class Entitlement : public Register {
protected:
    // Runs `body` inside the editor's loop once it is up.
    void whileEditing(std::function<void()> body) {
        QTimer::singleShot(0, [body] { body(); });
    }
    // A row of employee 1: 28 calendar days from `from`, position 1.
    void addEntitlement(int32_t from) {
        addRow<db::PRATOST>([from](auto& r) {
            r.TN = 1;
            r.METAI = from;
            r.DNSK = 28;
            r.ETAT_NR = 1;
        });
    }
    QLineEdit* cell(int c) { return qobject_cast<QLineEdit*>(hr::reg::editedCell(c)); }
    void key(int c, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QLineEdit* e = cell(c);
        ASSERT_TRUE(e) << "column " << c;
        QTest::keyClick(e, k, m);
    }
    void typeInto(int c, const QString& text) {
        QLineEdit* e = cell(c);
        ASSERT_TRUE(e) << "column " << c;
        e->setText(text);
    }
    std::vector<QStringList> stored() {
        st::Context c(inst->store());
        auto& t = c.table<db::PRATOST>();
        EXPECT_TRUE(t.open());
        std::vector<QStringList> rows;
        t.set(db::PRATOST::DATA_KEY);
        while (t.next())
            rows.push_back({QString::number(t.rec.TN), st::dateOfDay(t.rec.METAI).toString(Qt::ISODate),
                            QString::number(t.rec.DNSK), QString::number(t.rec.DD), QString::number(t.rec.ETAT_NR)});
        return rows;
    }
};

}  // namespace

TEST_P(Entitlement, InsertAndEnterAddsTheDefaultRow) {
    hr::reg::CardList* l = hr::reg::BRW38(*ctx, card, 1);
    whileEditing([&] { key(0, Qt::Key_Return); });
    l->browse().doInsert();
    EXPECT_EQ(stored(), (std::vector<QStringList>{{"1", "2024-01-01", "35", "0", "1"}}));
    ASSERT_EQ(l->browse().view().page().size(), 1u);
    EXPECT_EQ(l->browse().list()->item(0, 1)->text(), QStringLiteral("35"));
}

TEST_P(Entitlement, ADuplicateIsRefusedAndEscAbandonsIt) {
    addEntitlement(day(2024, 1, 1));
    hr::reg::CardList* l = hr::reg::BRW38(*ctx, card, 1);
    whileEditing([&] {
        key(0, Qt::Key_Return);
        // Warning 14, and the editor stays on the row, in its first column.
        EXPECT_EQ(seam.shown.size(), 1u);
        key(0, Qt::Key_Escape);
    });
    l->browse().doInsert();
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].caption, QStringLiteral("Record Insert Error"));
    EXPECT_EQ(stored().size(), 1u);
}

TEST_P(Entitlement, TabThroughTheColumnsSavesAfterThePosition) {
    hr::reg::CardList* l = hr::reg::BRW38(*ctx, card, 3);
    whileEditing([&] {
        key(0, Qt::Key_Backtab);  // nothing in the first column
        typeInto(0, QStringLiteral("2023.05.01"));
        key(0, Qt::Key_Tab);
        typeInto(1, QStringLiteral("41"));
        key(1, Qt::Key_Tab);
        typeInto(2, QStringLiteral("20"));
        key(2, Qt::Key_Tab);
        typeInto(3, QStringLiteral("2"));
        key(3, Qt::Key_Tab);
    });
    l->browse().doInsert();
    EXPECT_EQ(stored(), (std::vector<QStringList>{{"3", "2023-05-01", "41", "20", "2"}}));
}

TEST_P(Entitlement, ADateThatIsNoDateIsRefusedInItsColumn) {
    hr::reg::CardList* l = hr::reg::BRW38(*ctx, card, 1);
    whileEditing([&] {
        typeInto(0, QStringLiteral("31.02.2023"));
        key(0, Qt::Key_Tab);
        // Refused: the old date again, and the first column keeps the focus.
        EXPECT_EQ(cell(0)->text(), QStringLiteral("2024.01.01"));
        EXPECT_TRUE(stored().empty());
        typeInto(0, QStringLiteral("15.03.2023"));
        key(0, Qt::Key_Return);
    });
    l->browse().doInsert();
    EXPECT_EQ(stored(), (std::vector<QStringList>{{"1", "2023-03-15", "35", "0", "1"}}));
}

TEST_P(Entitlement, APositionAboveFourIsRefused) {
    hr::reg::CardList* l = hr::reg::BRW38(*ctx, card, 1);
    whileEditing([&] {
        typeInto(3, QStringLiteral("7"));
        key(0, Qt::Key_Return);
        EXPECT_EQ(seam.shown.size(), 1u);
        key(0, Qt::Key_Escape);
    });
    l->browse().doInsert();
    EXPECT_TRUE(stored().empty());
}

TEST_P(Entitlement, AChangeIsWrittenAndADeleteNeedsItsConfirmation) {
    addEntitlement(day(2022, 1, 1));
    hr::reg::CardList* l = hr::reg::BRW38(*ctx, card, 1);
    whileEditing([&] {
        typeInto(1, QStringLiteral("30"));
        key(0, Qt::Key_Down);
    });
    l->browse().doChange();
    EXPECT_EQ(stored(), (std::vector<QStringList>{{"1", "2022-01-01", "30", "0", "1"}}));
    // Unchanged and Esc: nothing written.
    whileEditing([&] {
        typeInto(1, QStringLiteral("31"));
        key(0, Qt::Key_Escape);
    });
    l->browse().doChange();
    EXPECT_EQ(stored()[0][2], QStringLiteral("30"));
    // Anything but the continue button deletes nothing.
    seam.answers = {ui::B_CANCEL};
    l->browse().doDelete();
    EXPECT_EQ(stored().size(), 1u);
    seam.answers = {ui::B_OK};
    l->browse().doDelete();
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(l->browse().view().empty());
}

// A row another station deleted while it was edited: its save says so
// once (warning 35) and offers no retry of a write that cannot succeed.
TEST_P(Entitlement, ARowDeletedElsewhereIsToldOnce) {
    addEntitlement(day(2022, 1, 1));
    ui::TableUse use(ctx->table<db::PRATOST>());
    auto& t = ctx->table<db::PRATOST>();
    t.clear();
    t.set(db::PRATOST::DATA_KEY);
    ASSERT_TRUE(t.next());
    t.watch();
    ASSERT_TRUE(t.getPosition(t.position()));
    {
        auto other = inst->secondStore();
        st::Context c(*other);
        auto& o = c.table<db::PRATOST>();
        ASSERT_TRUE(o.open());
        o.set(db::PRATOST::DATA_KEY);
        ASSERT_TRUE(o.next());
        ASSERT_TRUE(o.del());
    }
    hr::reg::EntitlementRow row = hr::reg::rowOf(t.rec);
    row.dnsk = 30;
    // Any retry offered would be taken.
    seam.answers = {ui::B_OK, ui::B_YES, ui::B_OK, ui::B_YES};
    EXPECT_EQ(hr::reg::saveEntitlement(*ctx, fm::R_CHANGE, 1, row, false), hr::reg::RowOutcome::Stay);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].caption, QStringLiteral("Record Retrieval Error"));
    EXPECT_TRUE(stored().empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, Entitlement, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
