// The card's embedded lists filled from fixture rows: their texts, colours
// and buttons, the group-order marks, the forms not yet built answering
// with warning 6, a registered form's call and the refresh it asks of the
// card, and a list following the card's staff number.
#include "dialogs/mem.h"
#include "fixture.h"
#include "forms/browse.h"
#include "hr/register/card_lists.h"
#include "hr/register/card_rows.h"
#include "tables/staff.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace reg_test;

namespace {

// Reads a card list in two ways: the cell texts through the table widget, as they are displayed,
// and the record count through the view's page. Both take the list's own browse window, so a test
// sees what the widget and the view currently hold.
class Lists : public Register {
protected:
    // Collects one displayed row across all columns. A cell without an item gives a null QString,
    // which compares equal to "", so an expected "" matches both an empty item and a missing one.
    QStringList row(hr::reg::CardList* l, int r) {
        QStringList cells;
        QTableWidget* t = l->browse().list();
        for (int c = 0; c < t->columnCount(); ++c) cells << (t->item(r, c) ? t->item(r, c)->text() : QString());
        return cells;
    }
    // Counts the records in the view's page, not the widget's rows. The cast makes it a signed int
    // for comparison with plain literals.
    int rows(hr::reg::CardList* l) { return int(l->browse().view().page().size()); }
};

}  // namespace

TEST_P(Lists, VacationsShowDaysTypesPositionsNumbersAndColours) {
    addRow<db::ATOIST>([](auto& r) {
        r.ID = 0;
        r.PAV = QStringLiteral("Kasmetinės atostogos");
    });
    // From 1 to 10 July is ten days counted with both ends. The list is expected to show 9,
    // because 6 July is a public holiday in Lithuania. PAG = 7 must appear beside it as its own
    // column.
    addRow<db::ATOST>([](auto& r) {  // over the holiday: 9 days; one of all positions
        r.TN = 1;
        r.APR = day(2024, 7, 1);
        r.APB = day(2024, 7, 10);
        r.TIPAS = 0;
        r.ET_NR = 9;
        r.SER = "A";
        r.AN = "15";
        r.PAG = 7;
        r.AD = day(2024, 6, 20);
    });
    // Both date pairs run backwards here: APR is after APB, and LT0 is after LT. The day count
    // stays signed: 1 minus 10 is -9, and counting both ends makes it -8. The colour checks below
    // depend on these reversed pairs.
    addRow<db::ATOST>([](auto& r) {  // unpaid: every day; ends before it starts
        r.TN = 1;
        r.APR = day(2024, 8, 10);
        r.APB = day(2024, 8, 1);
        r.TIPAS = 5;
        r.ET_NR = 0;
        r.AN = "16";
        r.LT0 = day(2024, 3, 1);
        r.LT = day(2023, 3, 1);
    });
    // Belongs to staff number 2 while the list is opened for 1, so it must not appear. That is why
    // three stored vacations give two rows.
    addRow<db::ATOST>([](auto& r) {
        r.TN = 2;
        r.APR = day(2024, 7, 1);
        r.APB = day(2024, 7, 2);
    });
    hr::reg::CardList* l = hr::reg::BRW21(*ctx, card, 1);
    ASSERT_EQ(rows(l), 2);
    // The first ten cells are compared at once. SER "A" and AN "15" join as "A-15", and the unset
    // LT0 and LT leave two blanks. ET_NR 9 is displayed as "V".
    EXPECT_EQ(row(l, 0).mid(0, 10),
              (QStringList{"2024.07.01", "2024.07.10", "9", "7", "Kasmetinės atostogos", "V", "", "", "A-15", "2024.06.20"}));
    EXPECT_EQ(row(l, 1).mid(2, 1), QStringList{"-8"});
    // The stored 0 is displayed as 1, so the position shown is not the raw field value.
    EXPECT_EQ(row(l, 1)[5], QStringLiteral("1"));
    // Without a SER the number stands alone, with no leading dash.
    EXPECT_EQ(row(l, 1)[8], QStringLiteral("16"));
    EXPECT_EQ(hr::reg::YRA(*l), 2);
    // The last vacation is highlighted when the card opens; its dates red.
    EXPECT_EQ(l->browse().view().current(), 1);
    // Colours are held per cell and are optional. The second record must carry them in cells 0 and
    // 6, while the first, whose dates run forward, has none in cell 0. The ASSERTs guard the
    // dereferences that follow them.
    const auto& colors = l->browse().view().page()[1].colors;
    ASSERT_TRUE(colors[0].has_value());
    EXPECT_EQ(colors[0]->text, QColor(255, 0, 0));
    // The highlighted row has a text colour of its own, so selText is checked apart from the
    // normal text colour.
    EXPECT_EQ(colors[0]->selText, QColor(255, 128, 255));
    ASSERT_TRUE(colors[6].has_value());
    EXPECT_EQ(colors[6]->selText, QColor(255, 128, 192));
    EXPECT_FALSE(l->browse().view().page()[0].colors[0].has_value());
    EXPECT_EQ(l->browse().list()->horizontalHeaderItem(10)->text(), QStringLiteral("Atostogų nutraukimo data"));
}

// The mark is found by comparing the vacation's AN and AD with those of a group order. The two
// vacations share the date and differ in number, so matching on the date alone would lock both.
TEST_P(Lists, AVacationOfAGroupOrderIsOnlyViewed) {
    addRow<db::ATOST>([](auto& r) {
        r.TN = 1;
        r.APR = day(2024, 7, 1);
        r.APB = day(2024, 7, 2);
        r.AN = "7";
        r.AD = day(2024, 6, 1);
    });
    addRow<db::ATOST>([](auto& r) {
        r.TN = 1;
        r.APR = day(2024, 9, 1);
        r.APB = day(2024, 9, 2);
        r.AN = "8";
        r.AD = day(2024, 6, 1);
    });
    // Number "7" of 1 June 2024 matches the first vacation on both values. The second has the same
    // AD but number "8", so it must stay editable.
    addRow<db::ATOISA>([](auto& r) {
        r.ID = 1;
        r.AN = "7";
        r.AD = day(2024, 6, 1);
    });
    hr::reg::CardList* l = hr::reg::BRW21(*ctx, card, 1);
    fm::BrowseWindow& w = l->browse();
    // The list opens on its last row, so the highlight is moved to the first explicitly. The
    // window is redisplayed before its buttons are read, since they depend on the highlighted
    // record.
    w.view().setCurrent(0);
    w.redisplay();
    EXPECT_EQ(w.changeButton()->text(), QStringLiteral("Peržiūrėti"));
    EXPECT_FALSE(w.deleteButton()->isEnabled());
    // TEST2 follows the highlight as well: 2 on the vacation covered by the group order, and back
    // to 0 on the other one below. A value left over from the previous row would fail the second
    // check.
    EXPECT_EQ(hr::reg::TEST2(), 2);
    w.view().setCurrent(1);
    w.redisplay();
    EXPECT_EQ(w.changeButton()->text(), QStringLiteral("Redaguoti"));
    EXPECT_TRUE(w.deleteButton()->isEnabled());
    EXPECT_EQ(hr::reg::TEST2(), 0);
}

TEST_P(Lists, AFormNotBuiltYetAnswersWithWarning6AndTheCardKeepsItsResponse) {
    // An empty function is given under the name ATOST_F_S, so the insert below has no form to run
    // and must answer with the warning that names it.
    testing_support::ProcedureStandIn none(QStringLiteral("ATOST_F_S"), {});
    // The value 7 is set before the list is built. Finding it unchanged afterwards shows that
    // opening an embedded list does not overwrite the response of the card around it.
    fm::GLOBALRESPONSE(*ctx) = 7;  // the card's own pair
    auto* l = hr::reg::BRW21(*ctx, card, 1);
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), 7);
    l->browse().doInsert();
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].caption, QStringLiteral("Neaprašytas modulis"));
    EXPECT_TRUE(seam.shown[0].text.contains(QStringLiteral("ATOST_F_S")));
    // A different value is set while the list lives. If deleting the list put back what it found
    // when it was opened, the result would be 7 and not 5.
    fm::GLOBALRESPONSE(*ctx) = 5;
    delete l;
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), 5);
}

TEST_P(Lists, ARegisteredContractFormIsCalledAndRefreshesTheWholeCard) {
    // Both contracts have the same SUTDATA, and number 12 is stored first. Number 3 must still be
    // listed first, which shows that equal dates are ordered by the numeric SUTNR: as text, "12"
    // would come before "3".
    addRow<db::ZMSUT>([](auto& r) {
        r.TN = 1;
        r.SUTNR = 12;
        r.SUTDATA = day(2020, 3, 1);
        r.DPDAT = day(2020, 3, 2);
        r.PAR = 2;
        r.SUT_TIPAS = 4;
    });
    // PAR 9 and SUT_TIPAS 7 come out as blank cells and the row itself stays in the list, unlike
    // PAR 2 and SUT_TIPAS 4, which show their names.
    addRow<db::ZMSUT>([](auto& r) {
        r.TN = 1;
        r.SUTNR = 3;
        r.SUTDATA = day(2020, 3, 1);
        r.PAR = 9;
        r.SUT_TIPAS = 7;
        r.ET_NR = 2;
    });
    int calls = 0, request = 0;
    // The card's list starts it by name through the program's registry.
    testing_support::ProcedureStandIn contract(QStringLiteral("SUT_F_S"), [&](const ui::Launch& l) {
        EXPECT_EQ(l.frame, nullptr);
        // The form's side of the call: fm::Call is built on the launch's context, gives the
        // request the list made, and carries the answer back. RS_COMPLETED tells the list that
        // something was changed, which leads to the refresh checked below.
        fm::Call call(*l.ctx);
        ++calls;
        request = call.request;
        call.response = fm::RS_COMPLETED;
    });
    hr::reg::CardList* l = hr::reg::BRW7(*ctx, card, 1);
    ASSERT_EQ(rows(l), 2);
    EXPECT_EQ(row(l, 0), (QStringList{"3", "2020.03.01", "", "", "", ""}));
    EXPECT_EQ(row(l, 1), (QStringList{"12", "2020.03.01", "2020.03.02", "Operatorius", "Dėl papildomo", ""}));
    std::vector<bool> refreshes;
    // Each call is recorded with its argument, so comparing the whole vector proves that exactly
    // one refresh was asked for and that it was a forced one. The callback is set before doChange,
    // which triggers it.
    l->cardRefresh = [&](bool forced) { refreshes.push_back(forced); };
    l->browse().doChange();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(request, fm::R_CHANGE);
    EXPECT_EQ(refreshes, std::vector<bool>{true});
}

TEST_P(Lists, OrdersCertificatesAndTrips) {
    // PR_POZ "0" is displayed as "+", and "2" in the next order as "-". The number joins SER and
    // IN_ as "A-15"; the next order has no SER and shows a plain "4".
    addRow<db::PASKYR>([](auto& r) {
        r.TN = 1;
        r.PD = day(2020, 3, 1);
        r.PR_POZ = "0";
        r.SER = "A";
        r.IN_ = "15";
        r.PAR = 1;
        r.ST = 2;
        r.SUTDATA = day(2020, 3, 2);
    });
    addRow<db::PASKYR>([](auto& r) {
        r.TN = 1;
        r.PD = day(2021, 1, 1);
        r.PR_POZ = "2";
        r.IN_ = "4";
        // This PAR has no name to show, so the cell must be blank and the order must still be
        // listed.
        r.PAR = 77;
    });
    hr::reg::CardList* o = hr::reg::BRW29(*ctx, card, 1);
    ASSERT_EQ(rows(o), 2);
    EXPECT_EQ(row(o, 0), (QStringList{"+", "2020.03.01", "A-15", "2020.03.02", "Direktorius", "Gamyba"}));
    EXPECT_EQ(row(o, 1), (QStringList{"-", "2021.01.01", "4", "", "", ""}));

    addRow<db::BIULDAT>([](auto& r) {
        r.TN = 1;
        r.NR = 555;
        r.SER = "LL";
        r.TIPAS = 3;
        r.BIUL_DD = 4;
        r.PR_DATA = day(2024, 2, 1);
        r.PAB_DATA = day(2024, 2, 6);
    });
    hr::reg::CardList* b = hr::reg::BRW34(*ctx, card, 1);
    ASSERT_EQ(rows(b), 1);
    // TIPAS 3 is shown as its words and BIUL_DD as the number of days. The comparison stops after
    // the start date.
    EXPECT_EQ(row(b, 0).mid(0, 4), (QStringList{"555", "Liga (nėš. ir gim.)", "4", "2024.02.01"}));

    // One trip order with two lines for the same employee. The lines are joined to it through ID
    // 3, so both rows must show its number "K-1".
    addRow<db::KOM_DIRA>([](auto& r) {
        r.ID = 3;
        r.IDATA = day(2024, 1, 5);
        r.INR = "K-1";
    });
    addRow<db::KOM_DIRB>([](auto& r) {
        r.ID = 3;
        r.TN = 1;
        r.NUO = day(2024, 2, 1);
        r.IKI = day(2024, 2, 3);
        r.TIKSLAS_A = "Ryga";
        r.TIKSLAS_B = "Mokymai";
    });
    // Stored second but starting earlier: 20 January must be listed before 1 February, so the rows
    // follow the start date and not the order of adding. TIKSLAS_B is left unset here.
    addRow<db::KOM_DIRB>([](auto& r) {
        r.ID = 3;
        r.TN = 1;
        r.NUO = day(2024, 1, 20);
        r.IKI = day(2024, 1, 21);
        r.TIKSLAS_A = "Talinas";
    });
    hr::reg::CardList* k = hr::reg::BRW42(*ctx, card, 1);
    ASSERT_EQ(rows(k), 2);
    EXPECT_EQ(row(k, 0).mid(1, 4), (QStringList{"K-1", "2024.01.20", "2024.01.21", "Talinas"}));
    EXPECT_EQ(row(k, 1).mid(1, 5), (QStringList{"K-1", "2024.02.01", "2024.02.03", "Ryga", "Mokymai"}));
    // The first column belongs to the shared order, so it must be equal in both rows although
    // their own dates differ.
    EXPECT_EQ(row(k, 0)[0], row(k, 1)[0]);
    // Read-only: the keys change nothing and open nothing.
    QTest::keyClick(k->browse().list(), Qt::Key_Insert);
    QTest::keyClick(k->browse().list(), Qt::Key_Delete);
    EXPECT_TRUE(seam.shown.empty());
    EXPECT_EQ(rows(k), 2);
}

TEST_P(Lists, StaffRecordsAndTheirGroupOrderMark) {
    // The second argument is the code that the records below carry: KOD 4 is displayed as "Šalmas"
    // and SPEC 2 as "Suvirintojas". KOD 99 is not given a name, so its cell stays blank.
    ref(155, 4, "Šalmas");
    ref(31, 2, "Suvirintojas");
    ctx->table<db::PAVAD>().close();
    addRow<db::INVENTORIUS>([](auto& r) {
        r.TN = 1;
        r.INV_DATA = day(2024, 1, 2);
        r.KOD = 4;
        r.KIEKIS = st::Decimal(2);
        r.KOMENTARAS = "naujas";
    });
    addRow<db::INVENTORIUS>([](auto& r) {
        r.TN = 1;
        r.INV_DATA = day(2024, 1, 2);
        r.KOD = 99;
        // Parsing gives an optional, dereferenced directly because the literal is a valid number.
        // The value is displayed with two decimals as "12.50", while the quantity above has three,
        // "2.000". Amounts left unset are displayed as blanks, not as zeros.
        r.VERTE = *st::Decimal::parse("12.5");
        r.GR_DATA = day(2024, 3, 1);
    });
    hr::reg::CardList* i = hr::reg::BRW40(*ctx, card, 1);
    ASSERT_EQ(rows(i), 2);
    EXPECT_EQ(row(i, 0), (QStringList{"2024.01.02", "", "Šalmas", "", "2.000", "naujas"}));
    EXPECT_EQ(row(i, 1), (QStringList{"2024.01.02", "2024.03.01", "", "12.50", "", ""}));

    addRow<db::PASKNUOB>([](auto& r) {
        r.TN = 1;
        r.ID = day(2024, 4, 1);
        // Fifty characters are stored and forty are expected in the list, so a long name is cut
        // for display.
        r.PAV = QString(50, QLatin1Char('x'));
        r.PRIEZ = "Už darbą";
        r.PN = "0";
    });
    hr::reg::CardList* p = hr::reg::BRW25(*ctx, card, 1);
    ASSERT_EQ(rows(p), 1);
    EXPECT_EQ(row(p, 0), (QStringList{"2024.04.01", QString(40, QLatin1Char('x')), "Už darbą"}));

    addRow<db::KVALIF>([](auto& r) {
        r.TN = 1;
        r.LD = day(2023, 5, 1);
        r.KUR_PR = day(2023, 4, 1);
        r.KUR_PB = day(2023, 4, 5);
        r.SPEC = 2;
        r.LN = "P-1";
    });
    addRow<db::KVALIF>([](auto& r) {
        r.TN = 1;
        r.LD = day(2023, 6, 1);
        r.KUR_PR = day(2023, 4, 1);
        r.KUR_PB = day(2023, 4, 6);
    });
    // The group order matches the first course on staff number, start and end. The second course
    // starts on the same day but ends on 6 April, not the 5th, so it must not be marked.
    addRow<db::KVALISB>([](auto& r) {
        r.ID = 1;
        r.TN = 1;
        r.NUO = day(2023, 4, 1);
        r.IKI = day(2023, 4, 5);
    });
    hr::reg::CardList* q = hr::reg::BRW23(*ctx, card, 1);
    ASSERT_EQ(rows(q), 2);
    EXPECT_EQ(row(q, 0), (QStringList{"2023.04.01", "2023.04.05", "Suvirintojas", "P-1", "2023.05.01"}));
    fm::BrowseWindow& w = q->browse();
    w.view().setCurrent(0);
    w.redisplay();
    EXPECT_EQ(w.changeButton()->text(), QStringLiteral("Peržiūrėti"));
    EXPECT_FALSE(w.deleteButton()->isEnabled());
    // The mark is also kept in the program's shared state, where it must return to 0 once the
    // highlight leaves the marked row.
    EXPECT_EQ(app::state().TEST, 1);
    // Two of the three values only: editable as usual.
    w.view().setCurrent(1);
    w.redisplay();
    EXPECT_EQ(w.changeButton()->text(), QStringLiteral("Redaguoti"));
    EXPECT_EQ(app::state().TEST, 0);
}

TEST_P(Lists, BookletTextsFollowTheHighlightAndTrainingsShowTheirOwnNames) {
    addRow<db::ZMHIG>([](auto& r) {
        r.TN = 1;
        r.NR = "b-2";
        r.A_DATA = day(2024, 1, 1);
        r.KMF = "Triukšmas";
        r.BUKLE = "Gera";
    });
    addRow<db::ZMHIG>([](auto& r) {
        r.TN = 1;
        r.NR = "A-1";
        r.A_DATA = day(2023, 1, 1);
        r.KOMENTARAS = "Pakartoti";
    });
    hr::reg::CardList* h = hr::reg::BRW43(*ctx, card, 1);
    ASSERT_EQ(rows(h), 2);
    EXPECT_EQ(row(h, 0)[0], QStringLiteral("A-1"));  // ignoring case
    // The text boxes are found by object name inside the list widget. findChild gives null when
    // the name is not there, hence the ASSERT before they are used.
    auto* kmf = h->findChild<QPlainTextEdit*>(QStringLiteral("KMF"));
    auto* kom = h->findChild<QPlainTextEdit*>(QStringLiteral("KOMENTARAS"));
    ASSERT_TRUE(kmf && kom);
    // The booklet's long texts are not columns of the row: they are filled from the highlighted
    // record on redisplay. Moving from row 0 to row 1 must therefore bring up the other booklet's
    // text.
    h->browse().view().setCurrent(0);
    h->browse().redisplay();
    EXPECT_EQ(kom->toPlainText(), QStringLiteral("Pakartoti"));
    h->browse().view().setCurrent(1);
    h->browse().redisplay();
    EXPECT_EQ(kmf->toPlainText(), QStringLiteral("Triukšmas"));

    addRow<db::DSSASM>([](auto& r) {
        r.ID = 5;
        r.TN = 1;
        r.PAR = 2;
        r.ST = 1;
        r.MOK_DAT = day(2024, 2, 2);
    });
    // A training of another employee, which must not be listed. The remaining row shows names for
    // the PAR 2 and ST 1 stored with the training itself.
    addRow<db::DSSASM>([](auto& r) {
        r.ID = 6;
        r.TN = 3;
        r.PAR = 1;
    });
    hr::reg::CardList* d = hr::reg::BRW53(*ctx, card, 1);
    ASSERT_EQ(rows(d), 1);
    EXPECT_EQ(row(d, 0), (QStringList{"Operatorius", "Administracija", "2024.02.02", ""}));
    // No insert button exists at all on this list; it is not merely disabled.
    EXPECT_FALSE(d->browse().insertButton());
}

TEST_P(Lists, ListsFollowTheCardsStaffNumberOrKeepTheirOwn) {
    addRow<db::ZMIHI>([](auto& r) {
        r.TN = 1;
        r.PBDATA = day(2010, 6, 1);
        r.MDNR = "D1";
    });
    addRow<db::ZMIHI>([](auto& r) {
        r.TN = 3;
        r.PBDATA = day(2012, 6, 1);
        r.MDNR = "D3";
    });
    // Staff number 3 is given no order. If the order list followed the card, it would become
    // empty; keeping its one row shows that it stayed with number 1.
    addRow<db::PASKYR>([](auto& r) {
        r.TN = 1;
        r.PD = day(2020, 3, 1);
        r.PR_POZ = "0";
    });
    hr::reg::CardList* e = hr::reg::BRW48(*ctx, card, 1);
    hr::reg::CardList* o = hr::reg::BRW29(*ctx, card, 1);
    ASSERT_EQ(rows(e), 1);
    EXPECT_EQ(row(e, 0)[2], QStringLiteral("D1"));
    // Both lists get the same call and answer differently: BRW48 reloads for number 3, while BRW29
    // keeps the number it was opened with, as value() confirms.
    e->follow(3);
    o->follow(3);
    ASSERT_EQ(rows(e), 1);
    EXPECT_EQ(row(e, 0)[2], QStringLiteral("D3"));
    EXPECT_EQ(o->value(), 1);
    EXPECT_EQ(rows(o), 1);
}

// Runs the suite once per storage backend. GoogleTest expands it when the program starts, so the
// TEST_P bodies further down are included too.
INSTANTIATE_TEST_SUITE_P(Backends, Lists, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

#include "forms/modal.h"
#include "hr/register/family.h"

TEST_P(Lists, TheFamilyWindowListsTheEmployeesMembersAndAnswersCancelled) {
    addRow<db::SEIMA>([](auto& r) {
        r.TN = 2;
        r.NR = 1;
        r.SN = "Baranauskas Jonas";
        r.GR = "1";
        r.GM = day(1980, 2, 3);
    });
    addRow<db::SEIMA>([](auto& r) {
        r.TN = 1;
        r.NR = 2;
        r.SN = "Adomaitytė Rūta";
        r.GR = "4";
    });
    // The window takes its employee from the current ZM01D record, not from an argument. The
    // record is cleared, given the key value 2 and read, so the member stored for number 1 must
    // not be listed.
    auto& z = open<db::ZM01D>();
    z.clear();
    z.rec.TN = 2;
    ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
    int seen = 0;
    // Registered before SEIMA_T is called, because that call returns only after the window has
    // closed. The counter proves that the callback ran; otherwise its checks could be skipped
    // unnoticed.
    forms_test::onModal<fm::BrowseWindow>(
        [&](fm::BrowseWindow* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Šeimos nariai"));
            ASSERT_EQ(w->view().page().size(), 1u);
            EXPECT_EQ(w->list()->item(0, 0)->text(), QStringLiteral("Baranauskas Jonas"));
            EXPECT_EQ(w->list()->item(0, 1)->text(), QStringLiteral("Vyras"));
            EXPECT_EQ(w->list()->item(0, 2)->text(), QStringLiteral("1980.02.03"));
            EXPECT_EQ(w->changeButton()->text(), QStringLiteral("Redaguoti"));
            w->doClose();
        },
        &seen);
    // The request is set before the call. Closing the window without a choice must give
    // RS_CANCELLED both as the return value and in the shared response.
    fm::GLOBALREQUEST(*ctx) = fm::R_SELECT;
    EXPECT_EQ(hr::reg::SEIMA_T(*ctx), fm::RS_CANCELLED);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_CANCELLED);
}

TEST_P(Lists, TheVacationListOpensNoMenu) {
    addRow<db::ATOST>([](auto& r) {
        r.TN = 1;
        r.APR = day(2024, 7, 1);
        r.APB = day(2024, 7, 2);
    });
    hr::reg::CardList* l = hr::reg::BRW21(*ctx, card, 1);
    QWidget* vp = l->browse().list()->viewport();
    // visualItemRect gives viewport coordinates, so the click is sent to the viewport and not to
    // the table, whose header would shift the position.
    const QPoint at = l->browse().list()->visualItemRect(l->browse().list()->item(0, 0)).center();
    // A menu that opened would wait here until closed.
    bool opened = false;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&opened] {
        // Closing the popup ends the menu's loop, so an unwanted menu makes the test fail and does
        // not leave it hanging in the click.
        if (QWidget* p = QApplication::activePopupWidget()) {
            opened = true;
            p->close();
        }
    });
    t.start(5);
    QTest::mouseClick(vp, Qt::RightButton, {}, at);
    // A menu runs its own loop inside the click, where the timer sees it.
    EXPECT_FALSE(opened);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(l->browse().view().current(), 0);
}

#include "hr/register/balances_view.h"

TEST_P(Lists, TheBalancesShowTheStoredBalanceUntilTheComputationsArriveAndThenTheirDays) {
    hr::reg::VacationEntitlementHook& h = hr::reg::vacationEntitlementHook();
    // The hook is a shared object held by reference, so it is handed to keep before the next line
    // empties it.
    testing_support::Restore keep(h);
    h = {};
    db::ZM01D_Rec r = employee(1);
    r.DPDAT = day(2015, 3, 15);
    r.PRAT_DATA = day(2024, 10, 1);
    r.PRAT_LIK = st::Decimal(10);
    auto* v = new hr::reg::BalancesView(*ctx, card);
    // With no functions in the hook, nothing can be accrued: that text stays empty and the total
    // is the stored balance of 10. Balance 2 has nothing stored, so it is blank and not "0.00".
    v->computeAll(r);
    EXPECT_EQ(v->accruedText(1), QString());
    EXPECT_EQ(v->totalText(1), QStringLiteral("10.00"));
    EXPECT_EQ(v->totalText(2), QString());
    // Fixed answers take the place of the real computation: 20 days and no extra ones for service.
    // The expected total is then the stored 10.00 plus the accrued 9.04, which makes 19.04.
    h.ATOST_TRUKME2 = [](st::Context&, const db::ZM01D_Rec&, int, int, int32_t, bool* rows, int32_t) {
        *rows = false;
        return st::Decimal(20);
    };
    h.STAZAS = [](st::Context&, const db::ZM01D_Rec&, int, int32_t, int32_t, int) { return 0; };
    v->compute(r, 1);
    EXPECT_EQ(v->accruedText(1), QStringLiteral("9.04"));
    EXPECT_EQ(v->totalText(1), QStringLiteral("19.04"));
    // A balance without its date: the message, nothing computed.
    r.PRAT_DATA = 0;
    // False means that the date is lacking and the user has been told. Balance 1 still holds 10
    // days but its date was just set to 0. Balance 2 has no amount, so it needs no date and
    // passes.
    EXPECT_FALSE(hr::reg::BalancesView::dateNeeded(r, 1));
    EXPECT_EQ(seam.shown.back().text, QStringLiteral("Datą įvesti būtina, kai įvestas likutis"));
    EXPECT_TRUE(hr::reg::BalancesView::dateNeeded(r, 2));
}
