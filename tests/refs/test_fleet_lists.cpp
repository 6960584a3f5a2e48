// The reference browse and item form as the fleet program runs them: its
// views, its column of additional information, its lists' fields and the
// expense-account check of the expense items' intermediate accounts.
#include "forms/browse.h"
#include "forms/form.h"
#include "forms/modal.h"
#include "refs/pavad.h"
#include "refs/pavad_t1.h"
#include "refs_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <cstring>
#include <set>
#include <thread>

using namespace refs;
using namespace refs_test;
using fm::BrowseWindow;
using fm::FormWindow;
using forms_test::onModal;

namespace {

// Column 1 holds the name. Only the rows the view has loaded as its current page are read, so the
// result is the list as filtered and ordered at that moment, not the stored table.
QStringList names(BrowseWindow* b) {
    QStringList out;
    for (const auto& r : b->view().page()) out << r.cells.value(1);
    return out;
}
// Returns the first editor that sits beside a label with exactly this text, colon included.
// Visibility is asked relative to the form, so a field the form hides for this list counts as
// absent. With no match the result is null, and most callers use it at once without a check.
QLineEdit* editLabelled(FormWindow* w, const QString& label) {
    for (auto* e : w->findChildren<QLineEdit*>())
        if (auto* l = w->labelOf(e); l && l->text() == label && e->isVisibleTo(w)) return e;
    return nullptr;
}
// Keeps the visible labels that end in a colon, which leaves out plain texts. They come in the
// order findChildren walks the object tree, and the tests compare that order too.
QStringList labels(FormWindow* w) {
    QStringList out;
    for (auto* l : w->findChildren<QLabel*>())
        if (l->isVisibleTo(w) && l->text().endsWith(QLatin1Char(':'))) out << l->text();
    return out;
}

class FleetLists : public RefsTest {
protected:
    // The base set-up may skip or fail, and returning from it does not stop this method, so both
    // states are checked before program state is touched. PROGID 12 is what makes each test of
    // this fixture run as the fleet program.
    void SetUp() override {
        RefsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        app::state().PROGID = 12;
    }
    // Runs the browse of a list and returns its response. The handler has to be armed before
    // PAV_T_E, because that call returns only when the modal window has closed; `body` therefore
    // runs inside it. The count at the end proves that the browse opened exactly once.
    int browse(int list, int request, std::function<void(BrowseWindow*)> body) {
        int seen = 0;
        onModal<BrowseWindow>(
            [&](BrowseWindow* b) {
                body(b);
                // A body that pressed the select button has already closed the browse, so the
                // close button is clicked only while the window is still open.
                if (b->isVisible()) b->closeButton()->click();
            },
            &seen);
        fm::GLOBALREQUEST(*ctx) = request;
        const int r = PAV_T_E(*ctx, list);
        EXPECT_EQ(seen, 1);
        return r;
    }
    // The form of an insert into the list, acted on by `body`.
    void insert(int list, std::function<void(FormWindow*)> body) {
        int seen = 0;
        // The form handler is armed inside the browse body, right before the click, since the
        // click in turn blocks until the form closes. The body given here must end the form itself
        // with ok or cancel.
        browse(list, 0, [&](BrowseWindow* b) {
            onModal<FormWindow>(body, &seen);
            b->insertButton()->click();
        });
        EXPECT_EQ(seen, 1);
    }
    // Adds one ledger account. The table is opened on the first call only, so a test can call this
    // repeatedly. A failed ASSERT leaves just this helper, not the calling test.
    void account(const char* nr, const char* type, int group, const char* detail = "") {
        auto& sp = ctx->table<db::SP>();
        if (!sp.isOpen()) {
            ASSERT_TRUE(sp.open());
        }
        sp.clear();
        sp.rec.SSAD = QString::fromLatin1(nr);
        sp.rec.STIP = QString::fromLatin1(type);
        sp.rec.GRUPE = uint8_t(group);
        sp.rec.DETAL = QString::fromLatin1(detail);
        ASSERT_TRUE(sp.add());
    }
    int messages(int nr) const {
        int n = 0;
        // The comparison yields 0 or 1 and is added as a number. The heading must match in full,
        // so a count for 5010 ignores windows with other headings.
        for (const auto& t : windows.timers) n += t.heading == QStringLiteral("Klaida # %1").arg(nr);
        return n;
    }
};

TEST(FleetAdditionalInfo, IdentityCodeAndPositionIn20Characters) {
    // This is a plain TEST without the fixture, so it resets the program state itself, here and
    // again at the end, to leave PROGID 12 to nobody else.
    app::resetState();
    app::state().PROGID = 12;
    const struct {
        const char *code, *position, *shown;
    } cases[] = {
        {"", "", ""},
        {"38001010007", "", "38001010007"},
        {"38001010007", "Vairuotoja", "38001010007; Vairuot"},
        {"38001010007", "Ekspeditori", "38001010007; Ekspedi"},
        {"", "Vyriausiasis mechanikas", "Vyriausiasis mechani"},
    };
    // The code comes first, then "; " and the position, and the whole is cut at 20 characters. An
    // 11-character code and the separator take 13, which leaves 7 for the position: "Vairuotoja"
    // becomes "Vairuot". With the code or the position empty there is no separator.
    for (const auto& c : cases) {
        db::PAVAD_Rec r{};
        r.ASM_KOD = QString::fromLatin1(c.code);
        r.PAR = QString::fromLatin1(c.position);
        r.STR2 = QStringLiteral("grupė");  // the fleet's column never shows the group
        EXPECT_EQ(additionalInfo(r), QString::fromLatin1(c.shown)) << c.code << " " << c.position;
    }
    app::resetState();
}

TEST_P(FleetLists, UnusedEntriesNeverShowAndTheFragmentNarrowsOnlyTheNameOrder) {
    ASSERT_TRUE(add(38, 1, QStringLiteral("Jonaitis")));
    ASSERT_TRUE(add(38, 2, QStringLiteral("Petraitis")));
    // The last argument marks the entry as no longer used, so its name must be missing from every
    // expectation below.
    ASSERT_TRUE(add(38, 3, QStringLiteral("Senas Vairuotojas"), 1));
    // The same expectations hold for maintenance (0) and for a lookup, so both requests run
    // through one body.
    for (int request : {0, int(fm::R_SELECT)}) {
        browse(38, request, [&](BrowseWindow* b) {
            EXPECT_EQ(b->windowTitle(), QStringLiteral("Pavardės (važtaraščiams)"));
            EXPECT_EQ(b->list()->columnCount(), 3);
            EXPECT_EQ(b->extraButtonCount(), 0);  // nothing printed from here
            EXPECT_EQ(names(b), (QStringList{"Jonaitis", "Petraitis"}));
            QLineEdit* frag = b->input(QStringLiteral("pav_frag"));
            // How to use the fragment, and the list named after "Žinynas:".
            EXPECT_EQ(frag->toolTip(), QStringLiteral("Paieška pagal pavadinimo fragmentą."));
            auto* help = b->findChild<QLabel*>(QStringLiteral("pav_frag_message"));
            ASSERT_TRUE(help);
            // The message is broken into lines for display; line breaks are turned into blanks so
            // that the test checks the words and not where they wrap.
            EXPECT_EQ(help->text().replace(QLatin1Char('\n'), QLatin1Char(' ')),
                      QStringLiteral(
                          "Paieška pagal pavadinimo fragmentą. Įrašyti pavadinimo fragmentą ir pelyte paspausti ant sąrašo."));
            auto* head = b->findChild<QLabel*>(QStringLiteral("listTitle"));
            ASSERT_TRUE(head);
            EXPECT_EQ(head->text(), QStringLiteral("Žinynas: Pavardės (važtaraščiams)"));
            frag->setText(QStringLiteral("xyz"));
            // Setting text from code does not make Qt emit editingFinished, so the signal is sent
            // by hand; the browse applies the fragment on it.
            emit frag->editingFinished();
            EXPECT_TRUE(b->view().empty());
            b->setSort(1);  // by code: every used entry, the fragment aside
            EXPECT_EQ(names(b), (QStringList{"Jonaitis", "Petraitis"}));
            // The fragment is still in its field, so going back to the name order applies "xyz"
            // again and the list is empty once more.
            b->setSort(0);
            EXPECT_TRUE(b->view().empty());
        });
    }
}

TEST_P(FleetLists, List153OpensWithoutACaptionAndCloseInSelectModeCancelsAfterEdits) {
    ASSERT_TRUE(add(153, 1, QStringLiteral("Objektas")));
    int formSeen = 0;
    const int r = browse(153, fm::R_SELECT, [&](BrowseWindow* b) {
        EXPECT_EQ(b->windowTitle(), QString());
        onModal<FormWindow>(
            [](FormWindow* w) {
                EXPECT_EQ(labels(w), (QStringList{"Kodas:", "Pavadinimas:", "Adresas:", "Grupė:"}));
                editLabelled(w, QStringLiteral("Pavadinimas:"))->setText(QStringLiteral("Naujas objektas"));
                w->ok();
            },
            &formSeen);
        // Insert works in select mode too. The click returns after the form has stored the new
        // entry, and the browse is then closed by the helper without a pick.
        b->insertButton()->click();
        EXPECT_TRUE(b->selectButton()->isVisibleTo(b));
        EXPECT_TRUE(b->selectButton()->isDefault());
    });
    EXPECT_EQ(formSeen, 1);
    // The response says whether an entry was picked, not whether something was edited. The
    // inserted entry stays stored under code 2, the next after 1, even though the browse answers
    // cancelled.
    EXPECT_EQ(r, fm::RS_CANCELLED);
    EXPECT_EQ(stored(153, 2), QStringLiteral("Naujas objektas"));
}

TEST_P(FleetLists, EachListShowsItsOwnFields) {
    const struct {
        int list;
        QStringList shown;
    } cases[] = {
        {1, {"Kodas:", "Pavadinimas:", "Grupė:", "Pakrovimo adr.:", "Pareigos:", "Asmens kodas:"}},
        {2, {"Kodas:", "Pavadinimas:", "Adresas:", "Grupė:"}},
        {14, {"Kodas:", "Pavadinimas:", "Grupė:"}},
        {33, {"Kodas:", "Pavadinimas:"}},
        {37, {"Kodas:", "Pavadinimas:"}},
        {38, {"Kodas:", "Pavadinimas:", "Pareigos:", "Asmens kodas:"}},
        {54, {"Kodas:", "Pavadinimas:", "Pareigos:", "Asmens kodas:"}},
    };
    // Each form is cancelled, so no case leaves an entry behind for a later one. The lambda may
    // capture `c` by reference because insert returns only after the form has closed.
    for (const auto& c : cases)
        insert(c.list, [&](FormWindow* w) {
            EXPECT_EQ(labels(w), c.shown) << c.list;
            w->cancel();
        });
}

TEST_P(FleetLists, CodesFollowTheLastAndACancelledInsertLeavesNothing) {
    // The gap from 3 to 6 is deliberate: the next code is the highest plus one, 7 + 1 = 8, and
    // gaps are not filled.
    for (int code : {1, 2, 7}) ASSERT_TRUE(add(2, code, QStringLiteral("Padalinys %1").arg(code)));
    insert(2, [](FormWindow* w) {
        EXPECT_EQ(editLabelled(w, QStringLiteral("Kodas:"))->text(), QStringLiteral("8"));
        w->cancel();
    });
    EXPECT_EQ(stored(2, 8), QStringLiteral("<none>"));
    insert(2, [](FormWindow* w) {
        EXPECT_EQ(editLabelled(w, QStringLiteral("Kodas:"))->text(), QStringLiteral("8"));
        editLabelled(w, QStringLiteral("Pavadinimas:"))->setText(QStringLiteral("Garažas"));
        w->ok();
    });
    EXPECT_EQ(stored(2, 8), QStringLiteral("Garažas"));
}

// A service's price shows as many decimals as the installation gives
// prices, blank when there is none, and what is typed is stored.
TEST_P(FleetLists, ServicePricesShowTheInstallationsPriceDecimals) {
    ASSERT_TRUE(add(7, 1, QStringLiteral("Pervežimas")));
    // Writes a price straight into entry 1 of list 7. The row is read first so that put rewrites
    // the existing record with only PAP4 changed.
    auto price = [&](st::Decimal p) {
        ASSERT_TRUE(readListRow(pavad(), 7, 1));
        rec(pavad()).PAP4 = p;
        ASSERT_TRUE(pavad().put());
    };
    const struct {
        int decimals;
        int64_t price;  // in ten-thousandths
        const char* shown;
    } cases[] = {{2, 125000, "12.50"}, {4, 125000, "12.5000"}, {3, 0, ""}};
    // 125000 ten-thousandths are 12.5, shown as "12.50" with two decimals and "12.5000" with four.
    // The last case has a zero price and must show a blank field rather than "0.000".
    for (const auto& c : cases) {
        app::mem().GLO_KAINA_SK = uint8_t(c.decimals);
        price(st::Decimal(c.price, 4));
        int seen = 0;
        browse(7, 0, [&](BrowseWindow* b) {
            onModal<FormWindow>(
                [&](FormWindow* w) {
                    QLineEdit* e = editLabelled(w, QStringLiteral("R. kaina:"));
                    ASSERT_NE(e, nullptr);
                    EXPECT_EQ(e->text().trimmed(), QString::fromLatin1(c.shown)) << c.decimals;
                    e->setText(QStringLiteral("3.25"));
                    EXPECT_TRUE(w->accept(e));
                    w->ok();
                },
                &seen);
            b->changeButton()->click();
        });
        EXPECT_EQ(seen, 1);
        ASSERT_TRUE(readListRow(pavad(), 7, 1));
        // The typed 3.25 is stored as 32500 ten-thousandths in all three cases: the decimals
        // setting changes how the price looks, not the scale in which it is kept.
        EXPECT_EQ(st::Decimal(rec(pavad()).PAP4), st::Decimal(32500, 4)) << c.decimals;
    }
}

TEST_P(FleetLists, Flag86RefusesEveryRequestAndLevel0ChangesOnlyTheExtraFields) {
    ASSERT_TRUE(add(38, 1, QStringLiteral("Jonaitis")));
    auto& v = ctx->table<db::VTEK>();
    ASSERT_TRUE(v.create());
    // The table is opened only if create has not already left it open.
    if (!v.isOpen()) {
        ASSERT_TRUE(v.open());
    }
    app::mem().MVAR = QStringLiteral("jonas");
    // Level 3 is set so that the refusals below come from the flag and not from the user's level.
    app::mem().MPOZ = 3;
    std::memset(v.rec.MTEIS.data(), '0', 100);
    // Flags count from 1 and the array from 0, so flag 86 is the character at index 85. The flags
    // are set in this context's record buffer; no record is added to the table.
    v.rec.MTEIS.data()[85] = '1';
    int formSeen = 0;
    browse(38, 0, [&](BrowseWindow* b) {
        // This handler is expected not to fire. If a form did open, it would be cancelled and
        // counted instead of blocking the test. The timer is deleted afterwards so that it cannot
        // catch a form opened later.
        QTimer* none = onModal<FormWindow>([](FormWindow* w) { w->cancel(); }, &formSeen);
        b->insertButton()->click();
        b->changeButton()->click();
        b->deleteButton()->click();
        delete none;
    });
    EXPECT_EQ(formSeen, 0);
    ASSERT_EQ(windows.timers.size(), 3u);
    for (const auto& t : windows.timers)
        EXPECT_EQ(t.text, QStringLiteral("Vartotojui JONAS DRAUDŽIAMA įterpti, redaguoti, šalinti žinynus!"));
    // The browse still picks.
    EXPECT_EQ(browse(38, fm::R_SELECT, [](BrowseWindow* b) { b->selectButton()->click(); }), fm::RS_COMPLETED);

    // The flag is taken back before the level is lowered, so the second half tests level 0 alone.
    v.rec.MTEIS.data()[85] = '0';
    app::mem().MPOZ = 0;
    windows.timers.clear();
    browse(38, 0, [&](BrowseWindow* b) {
        onModal<FormWindow>(
            [](FormWindow* w) {
                EXPECT_FALSE(editLabelled(w, QStringLiteral("Kodas:"))->isEnabled());
                EXPECT_FALSE(editLabelled(w, QStringLiteral("Pavadinimas:"))->isEnabled());
                editLabelled(w, QStringLiteral("Pareigos:"))->setText(QStringLiteral("Direktorius"));
                w->ok();
            },
            &formSeen);
        b->changeButton()->click();
        b->insertButton()->click();  // level 0 inserts nothing
        b->deleteButton()->click();
    });
    EXPECT_EQ(formSeen, 1);
    // The change opens a form, while the insert and the delete are each answered with message
    // 6167, which gives two messages and one form.
    EXPECT_EQ(messages(6167), 2);
    pavad().clear();
    rec(pavad()).ZNR = 38;
    rec(pavad()).KOD = 1;
    ASSERT_TRUE(pavad().get(db::PAVAD::NR_KEY));
    EXPECT_EQ(rec(pavad()).PAR.str(), QStringLiteral("Direktorius"));
}

TEST_P(FleetLists, ExpenseItemAccountsAreExpenseAccounts) {
    auto& z = ctx->table<db::ZIM14>();
    ASSERT_TRUE(z.create());
    if (!z.isOpen()) {
        ASSERT_TRUE(z.open());
    }
    z.clear();
    // With the set-up made here the form of list 14 shows two account fields beyond the three that
    // EachListShowsItsOwnFields expects.
    z.rec.ZUB = 1;
    ASSERT_TRUE(z.add());
    // Groups 6, 12 and 14 are accepted, and the type "detali" counts in either case of its first
    // letter. 6002 and 6003 have an accepted group and fail only on the type or on the DETAL mark.
    account("6001", "Detali", 6);
    account("6101", "detali", 12);
    account("6201", "Detali", 14);
    account("5001", "Detali", 5);
    account("7001", "Detali", 7);
    account("6002", "Sint", 6);
    account("6003", "Detali", 12, "Yra");
    insert(14, [&](FormWindow* w) {
        EXPECT_EQ(labels(w), (QStringList{"Kodas:", "Pavadinimas:", "Grupė:", "I Tranz. sąskaita:", "II Tranz. sąskaita:"}));
        editLabelled(w, QStringLiteral("Pavadinimas:"))->setText(QStringLiteral("Kuras"));
        QLineEdit* one = editLabelled(w, QStringLiteral("I Tranz. sąskaita:"));
        QLineEdit* two = editLabelled(w, QStringLiteral("II Tranz. sąskaita:"));
        EXPECT_FALSE(two->isEnabled());  // account II waits for account I
        // Refused: group 5, group 7, not detailed, divided further, missing.
        for (const char* bad : {"5001", "7001", "6002", "6003", "9999"}) {
            // The messages are cleared for each value, so the count of 1 belongs to this account
            // alone.
            windows.timers.clear();
            one->setText(QString::fromLatin1(bad));
            EXPECT_FALSE(w->accept(one)) << bad;
            EXPECT_EQ(messages(5010), 1) << bad;
        }
        for (const char* good : {"6001", "6101", "6201"}) {
            one->setText(QString::fromLatin1(good));
            EXPECT_TRUE(w->accept(one)) << good;
        }
        // Pending events are run before the second field is looked at, so the test does not depend
        // on it being enabled within accept itself.
        QCoreApplication::processEvents();
        EXPECT_TRUE(two->isEnabled());
        windows.timers.clear();
        // The loop above left 6201 in the first field, so this account is valid in itself and is
        // refused only as a duplicate.
        two->setText(QStringLiteral("6201"));  // the same account twice
        EXPECT_FALSE(w->accept(two));
        EXPECT_EQ(messages(5010), 1);
        two->setText(QStringLiteral("6101"));
        EXPECT_TRUE(w->accept(two));
        w->ok();
    });
    pavad().clear();
    rec(pavad()).ZNR = 14;
    rec(pavad()).KOD = 1;
    ASSERT_TRUE(pavad().get(db::PAVAD::NR_KEY));
    // For list 14 the two accounts live in ASM_KOD and PAR, the columns that hold the identity
    // code and the position in the lists of people.
    EXPECT_EQ(rec(pavad()).ASM_KOD.str(), QStringLiteral("6201"));
    EXPECT_EQ(rec(pavad()).PAR.str(), QStringLiteral("6101"));
}

TEST_P(FleetLists, TwoStationsAddingToOneListAtOnceGetDistinctCodes) {
    // The fixture gives up its own use of the table before the two stations work on it through
    // connections of their own.
    pavadUse.reset();
    // Two stations, each its own connection, numbering at the same time.
    std::vector<std::unique_ptr<st::Store>> stores;
    for (int s = 0; s < 2; ++s) stores.push_back(inst.secondStore());
    // Each thread appends only to its own inner vector, so no lock is needed, and the results are
    // read after both threads have been joined.
    std::vector<std::vector<int>> codes(2);
    std::vector<std::thread> stations;
    for (int s = 0; s < 2; ++s)
        stations.emplace_back([&, s] {
            st::Context c(*stores[size_t(s)]);
            auto& t = c.table<db::PAVAD>();
            // A station that cannot open the table just ends. Its code list stays empty and the
            // size check after the join reports the failure.
            if (!t.open()) return;
            for (int i = 0; i < 15; ++i) {
                t.clear();
                rec(t).ZNR = 54;
                rec(t).PAV = QStringLiteral("Ekspeditorius %1-%2").arg(s).arg(i);
                // The code is read from the record after a successful add. A failed add is not
                // recorded and shows up as fewer than 15 codes.
                if (fm::addNumbered(t, db::PAVAD::NR_KEY, 20)) codes[size_t(s)].push_back(rec(t).KOD);
            }
        });
    for (auto& t : stations) t.join();
    std::set<int> all;
    for (const auto& c : codes) {
        EXPECT_EQ(c.size(), 15u);
        all.insert(c.begin(), c.end());
    }
    // The set drops duplicates, so 30 members out of 2 x 15 adds mean that no code was given
    // twice. With 30 as the highest, the numbering has also left no gap.
    EXPECT_EQ(all.size(), 30u);
    EXPECT_EQ(*all.rbegin(), 30);
}

// Each TEST_P of the fixture is run once for every storage backend; FleetAdditionalInfo needs no
// storage and runs once.
INSTANTIATE_TEST_SUITE_P(Backends, FleetLists, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
