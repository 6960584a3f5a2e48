// The monthly timesheet window as a widget on the demo company: the day
// letters and their colours (drawn, then read back from a picture of the
// list), the month wrap, the day events and the refused eighth, the
// schedules tab by rights position 44, the abandoned schedule's breaks, and
// level 0 writing nothing.
#include "demo_fixture.h"
#include "forms/request.h"
#include "hr/schedules/codes.h"
#include "hr/timesheets/monthly_windows.h"
#include "modal.h"
#include "tables/positions.h"
#include "users/login.h"

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace demo_test;

namespace {

class TimesheetWindow : public Demo {
protected:
    std::unique_ptr<QWidget> open(int year, int month) {
        auto w = std::unique_ptr<QWidget>(hr::TABNEW(std::shared_ptr<st::Context>(ctx.get(), [](st::Context*) {})));
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->findChild<QSpinBox*>(QStringLiteral("METAI_"))->setValue(year);
        w->findChild<QSpinBox*>(QStringLiteral("MENESIS"))->setValue(month);
        return w;
    }
    static QTableWidget* list(QWidget* w, const char* name) { return w->findChild<QTableWidget*>(QString::fromLatin1(name)); }
    static QString cell(QTableWidget* l, int row, int column) {
        auto* it = l->item(row, column);
        return it ? it->text() : QString();
    }
    static int rows(QTableWidget* l) {
        int n = 0;
        while (n < l->rowCount() && !cell(l, n, 0).isEmpty()) ++n;
        return n;
    }
    static QPushButton* button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(QString::fromLatin1(name)); }
    // The colour the list draws in the top left corner of a cell.
    static QColor drawn(const QImage& picture, QTableWidget* l, int row, int column) {
        const QRect r = l->visualRect(l->model()->index(row, column));
        const QPoint at = l->viewport()->mapTo(l, r.topLeft() + QPoint(2, 2));
        return picture.pixelColor(at);
    }
    int userWith44() {
        db::VTEK_Rec u{};
        u.VA = QStringLiteral("PETRAS");
        u.T8 = 3;
        db::setPosition(u.MTEIS, db::right::TimesheetWindows, QLatin1Char('1'));
        return usr::addUser(*ctx, u, QStringLiteral("slaptas"));
    }
};

TEST_P(TimesheetWindow, DayLettersAndColoursAsDrawn) {
    // Day 5's first event is empty, so its later event shows nothing.
    sheet(1, "Adomaitis Jonas", 2026, 6, {{3}, {16}, {5, 1}, {36}, {0, 2}, {37}, {13}, {23}, {10}, {11}, {14}, {20}});
    schedule(7, 1, 1, 2026, 6, {16, 36, 37, 23, 3, 13, 0});
    auto w = open(2026, 6);
    w->resize(1300, 680);
    w->show();
    QTableWidget* l = list(w.get(), "sheets");
    ASSERT_EQ(rows(l), 1);
    const int first = 6;  // the first day column
    QStringList letters;
    for (int d = 0; d < 12; ++d) letters << cell(l, 0, first + d);
    EXPECT_EQ(letters, QStringList({"D", "A", "Y", "P", " ", "S", "L", "K", "V", "M", "N", "G"}));
    EXPECT_EQ(l->horizontalHeaderItem(first)->text(), QStringLiteral("1"));
    EXPECT_EQ(l->horizontalHeaderItem(first + 30)->text(), QStringLiteral("31"));

    QTemporaryDir dir;
    const QImage picture = l->grab().toImage();
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("tabnew.png"))));
    const QColor plain = drawn(picture, l, 0, first);  // "D": the list's own colour
    const struct {
        int day;
        QColor back;
    } cases[] = {{2, QColor(128, 255, 128)}, {3, plain},
                 {4, QColor(255, 128, 128)}, {6, QColor(128, 255, 255)},
                 {7, QColor(255, 255, 128)}, {8, QColor(192, 192, 192)},
                 {9, QColor(255, 128, 255)}, {10, QColor(0, 208, 0)},
                 {11, QColor(249, 221, 62)}, {12, QColor(0, 155, 0)}};
    for (const auto& c : cases) EXPECT_EQ(drawn(picture, l, 0, first + c.day - 1), c.back) << "day " << c.day;

    // Selected: a letter keeps its own background, any other cell is grey.
    l->setCurrentCell(0, first + 1);
    EXPECT_EQ(drawn(l->grab().toImage(), l, 0, first + 1), QColor(128, 255, 128));
    l->setCurrentCell(0, first + 2);
    EXPECT_EQ(drawn(l->grab().toImage(), l, 0, first + 2), QColor(192, 192, 192));

    // The legend beside the lists draws each letter in its colour.
    for (const auto& [letter, back] :
         {std::pair{"A", QColor(128, 255, 128)}, {"P", QColor(255, 128, 128)}, {"N", QColor(249, 221, 62)}}) {
        auto* swatch = w->findChild<QLabel*>(QStringLiteral("legend") + QLatin1String(letter));
        ASSERT_TRUE(swatch) << letter;
        EXPECT_EQ(swatch->grab().toImage().pixelColor(1, 1), back) << letter;
    }

    // The schedules tab: the same letters, only A, P, S and K coloured.
    w->findChild<QTabWidget*>(QStringLiteral("tabs"))->setCurrentIndex(1);
    QTableWidget* s = list(w.get(), "schedules");
    ASSERT_EQ(rows(s), 1);
    EXPECT_EQ(cell(s, 0, 0), QStringLiteral("P"));
    QStringList marks;
    for (int d = 0; d < 7; ++d) marks << cell(s, 0, 6 + d);
    EXPECT_EQ(marks, QStringList({"A", "P", "S", "K", "D", "L", " "}));
    const QImage sp = s->grab().toImage();
    ASSERT_TRUE(sp.save(dir.filePath(QStringLiteral("tabnew-schedules.png"))));
    EXPECT_EQ(drawn(sp, s, 0, 7), QColor(255, 128, 128));
    EXPECT_EQ(drawn(sp, s, 0, 11), drawn(sp, s, 0, 12));  // "L" in the list's own colour
}

TEST_P(TimesheetWindow, TheMonthWrapsIntoTheNeighbouringYears) {
    sheet(1, "Adomaitis Jonas", 2025, 12, {{3}});
    sheet(1, "Adomaitis Jonas", 2026, 1, {{3}});
    sheet(2, "Baltrus Petras", 2026, 1, {{3}});
    auto w = open(2026, 1);
    auto* year = w->findChild<QSpinBox*>(QStringLiteral("METAI_"));
    auto* month = w->findChild<QSpinBox*>(QStringLiteral("MENESIS"));
    QTableWidget* l = list(w.get(), "sheets");
    EXPECT_EQ(rows(l), 2);
    month->setValue(0);
    EXPECT_EQ(std::pair(year->value(), month->value()), std::pair(2025, 12));
    EXPECT_EQ(rows(l), 1);
    month->setValue(13);
    EXPECT_EQ(std::pair(year->value(), month->value()), std::pair(2026, 1));
    EXPECT_EQ(rows(l), 2);
    month->setValue(2);
    EXPECT_EQ(rows(l), 0);
    EXPECT_FALSE(button(w.get(), "delete")->isEnabled());
}

// More sheets than lines: the keys page through the month; the name search
// and the department filter narrow and position the list.
TEST_P(TimesheetWindow, FiltersSearchAndScrolling) {
    for (int i = 1; i <= 20; ++i)
        sheet(i, QStringLiteral("Darbuotojas %1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData(), 2026, 6, {{3}},
              i % 2 ? 1 : 2);
    auto w = open(2026, 6);
    QTableWidget* l = list(w.get(), "sheets");
    auto current = [l] { return cell(l, l->currentRow(), 0); };
    l->setFocus();
    l->setCurrentCell(0, 6);
    for (int i = 0; i < 15; ++i) QTest::keyClick(l, Qt::Key_Down);
    EXPECT_EQ(current(), QStringLiteral("Darbuotojas 16"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("PVT"))->text(), QStringLiteral("Darbuotojas 16"));
    QTest::keyClick(l, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(current(), QStringLiteral("Darbuotojas 01"));
    // The thumb spreads the month's names over its 100 steps: let go at the
    // end, it shows the last sheet.
    auto* thumb = w->findChild<QScrollBar*>(QStringLiteral("sheetThumb"));
    ASSERT_TRUE(thumb);
    EXPECT_FALSE(thumb->isHidden());
    thumb->setValue(100);
    emit thumb->sliderReleased();
    EXPECT_EQ(cell(l, rows(l) - 1, 0), QStringLiteral("Darbuotojas 20"));
    QTest::keyClick(l, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(thumb->value(), 1);

    auto* search = w->findChild<QLineEdit*>(QStringLiteral("VARDASPAVARDE_"));
    search->setText(QStringLiteral("darbuotojas 18"));
    emit search->editingFinished();
    EXPECT_EQ(current(), QStringLiteral("Darbuotojas 18"));

    auto* unit = w->findChild<QLineEdit*>(QStringLiteral("STK_"));
    unit->setText(QStringLiteral("2"));
    emit unit->editingFinished();
    EXPECT_EQ(rows(l), 10);
    EXPECT_EQ(cell(l, 0, 0), QStringLiteral("Darbuotojas 02"));
    // Cancelling the department picker clears the filter.
    forms_test::onModal<QDialog>([](QDialog* d) { d->reject(); });
    w->findChild<QPushButton*>(QStringLiteral("STK__pick"))->click();
    EXPECT_TRUE(unit->text().isEmpty());
    EXPECT_EQ(rows(l), 13);  // a full page again
}

TEST_P(TimesheetWindow, TheDayEventsShowSevenAndRefuseAnEighth) {
    ref(153, 4, "Statybvietė");
    sheet(1, "Adomaitis Jonas", 2026, 6, {{3, 1, 2, 4, 5, 6, 7, 8, 9}, {3, 1}});
    {
        // The sheet of June 2026 (the demo has sheets of its own month).
        auto& t = ctx->table<db::DTABEL>();
        t.set(-1);
        do ASSERT_TRUE(t.next());
        while (t.rec.METAI != 2026 || t.rec.MENUO != 6);
        t.rec.D_O[0] = 4;
        ASSERT_TRUE(t.put());
    }
    const auto before = sheetImages();
    auto w = open(2026, 6);
    QTableWidget* l = list(w.get(), "sheets");
    QTableWidget* events = list(w.get(), "events");
    l->setCurrentCell(0, 6);  // day 1
    ASSERT_EQ(rows(events), 7);
    EXPECT_EQ(cell(events, 0, 0), hr::seededName(3, QStringLiteral("FD-Faktiškai dirbtos laikas.")));
    EXPECT_EQ(cell(events, 6, 4), QStringLiteral("7"));
    EXPECT_EQ(cell(events, 0, 2), QStringLiteral("8.00"));
    EXPECT_EQ(cell(events, 0, 3), QStringLiteral("4"));
    EXPECT_TRUE(events->isColumnHidden(1));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("D_O_PAV"))->text(), QStringLiteral("4  Statybvietė"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("DIEN_"))->text(), QStringLiteral("1  Pirmadienis"));
    EXPECT_TRUE(button(w.get(), "changeEvent")->isEnabled());

    button(w.get(), "newEvent")->click();
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].caption, QStringLiteral("Dėmesio"));
    EXPECT_EQ(seam.shown[0].text, QStringLiteral("Šioje verijoje naudojama tik iki 7 dienos įvykių !"));
    EXPECT_EQ(seam.shown[0].labels, QStringList{QStringLiteral("Tęsti")});
    EXPECT_EQ(sheetImages(), before);

    // Off the day columns: no day, no events, nothing to change.
    for (int column : {0, 5, 37}) {
        l->setCurrentCell(0, 7);
        ASSERT_EQ(rows(events), 2);
        l->setCurrentCell(0, column);
        EXPECT_EQ(rows(events), 0) << column;
        EXPECT_FALSE(button(w.get(), "changeEvent")->isEnabled()) << column;
        EXPECT_FALSE(button(w.get(), "deleteEvent")->isEnabled()) << column;
        EXPECT_TRUE(w->findChild<QLabel*>(QStringLiteral("DIEN_"))->text().isEmpty());
    }
}

TEST_P(TimesheetWindow, Position44TakesTheSchedulesTabAway) {
    auto schedulesTab = [this] { return open(2026, 6)->findChild<QTabWidget*>(QStringLiteral("tabs"))->isTabEnabled(1); };
    EXPECT_TRUE(schedulesTab());  // nobody logged in
    const int id = userWith44();
    ASSERT_NE(id, 0);
    app::mem().MVAR = QStringLiteral("PETRAS");
    app::mem().userId = id;
    EXPECT_FALSE(schedulesTab());
    app::mem().userId = 999;  // a rights row that cannot be read gives no rights
    EXPECT_FALSE(schedulesTab());
}

TEST_P(TimesheetWindow, AnAbandonedScheduleLeavesNoBreaks) {
    testing_support::ProcedureStandIn form(QStringLiteral("DARB_GRAF"), [](const ui::Launch& l) {
        fm::Call call(*l.ctx);
        l.ctx->table<db::DTGRAF>().rec.NR = 77;
        auto& b = l.ctx->table<db::DTPERTR>();
        b.clear();
        b.rec.GRAF_NR = 77;
        b.rec.DIENA = 1;
        b.rec.PERTR_PR = dec("12.00");
        b.rec.PERTR_PAB = dec("12.30");
        EXPECT_TRUE(b.add());
    });
    auto w = open(2026, 6);
    w->findChild<QTabWidget*>(QStringLiteral("tabs"))->setCurrentIndex(1);
    button(w.get(), "insertSchedule")->click();
    auto& b = ctx->table<db::DTPERTR>();
    ASSERT_TRUE(b.isOpen() || b.open());
    b.set(-1);
    EXPECT_FALSE(b.next());
}

// Level 0 only looks: every button that writes sheets leaves them as they
// were (each procedure refuses by the one rights rule).
TEST_P(TimesheetWindow, LevelZeroWritesNothing) {
    sheet(1, "Adomaitis Jonas", 2026, 6, {{3, 1}, {36}});
    sheet(2, "Baltrus Petras", 2026, 6, {{3}});
    app::mem().MVAR = QStringLiteral("ONA");
    app::mem().MPOZ = 0;
    const auto before = sheetImages();
    auto w = open(2026, 6);
    QTableWidget* l = list(w.get(), "sheets");
    ModalRejecter rejecter;
    for (const char* b : {"insert", "delete", "edit", "carry", "newEvent", "changeEvent", "deleteEvent"}) {
        l->setCurrentCell(0, 6);
        list(w.get(), "events")->setCurrentCell(0, 0);
        button(w.get(), b)->click();
        EXPECT_EQ(sheetImages(), before) << b;
    }
    EXPECT_EQ(rows(l), 2);
}

INSTANTIATE_TEST_SUITE_P(Backends, TimesheetWindow, ::testing::ValuesIn(testing_support::backends()), label);

}  // namespace
