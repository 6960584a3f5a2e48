// The contract types, the rules without a window and the card kept in step
// with the contracts and orders, on both backends.
#include "fixture.h"
#include "forms/form_core.h"
#include "hr/contracts/card_sync.h"
#include "hr/contracts/contract_rules.h"
#include "hr/contracts/contract_types.h"
#include "hr/register/education.h"
#include "hr/register/family.h"
#include "hr/vacations/windows.h"
#include "integrity/integrity.h"

using namespace contracts_test;
using hr::contracts::CardWrite;

// Tests the contract rules on plain values first, then the functions that write an employee's card
// from the stored orders and contracts. The Sync tests add rows through a context of their own,
// call the function on the fixture's context, and read the card back to compare it. Some keep the
// card open in that context, since a write must reach both the stored row and the open buffer
// without losing typed values. Others let a second context change or hold the same row, as another
// station would.
TEST(ContractTypes, CharactersNamesAndTheFormByTheStartOfWork) {
    const std::vector<std::pair<int, char>> marks = {{0, '0'}, {1, '1'},  {2, '2'},  {8, '8'},
                                                     {9, '9'}, {10, 'A'}, {14, 'E'}, {18, 'I'}};
    // Types 0 to 9 give their digit and the later ones a letter counted from A: 10 is A, 14 is
    // four further on and gives E, 18 gives I.
    for (auto [type, c] : marks) EXPECT_EQ(hr::contracts::cardCharacter(type), QLatin1Char(c)) << type;
    // The types are numbered from 0, so 18 is the last of the 19 and the name of 19 is empty.
    EXPECT_EQ(hr::contracts::contractTypes().size(), 19u);
    EXPECT_EQ(hr::contracts::pickerName(7), QStringLiteral("Nuotolinio darbo"));
    EXPECT_EQ(hr::contracts::pickerName(2), QStringLiteral("Laikino darbo"));
    EXPECT_EQ(hr::contracts::pickerName(10), QStringLiteral("Neterminuota laikinojo darbo sutartis (kodas - 032)"));
    EXPECT_EQ(hr::contracts::pickerName(18), QStringLiteral("Neterminuota sezoninio darbo sutartis (kodas - 082)"));
    EXPECT_EQ(hr::contracts::pickerName(19), QString());
    EXPECT_TRUE(hr::contracts::olderForm(day(2017, 6, 30)));
    EXPECT_FALSE(hr::contracts::olderForm(day(2017, 7, 1)));
    EXPECT_EQ(day(2017, 7, 1), hr::contracts::kForm2017);
    // A missing date does not count as early: 0 selects the newer form.
    EXPECT_FALSE(hr::contracts::olderForm(0));
    // The older form lists its nine; a stored 2017 type stays listed by its name.
    EXPECT_EQ(hr::contracts::olderFormItems(3).size(), 9u);
    // Type 12 is not among the nine, so it is appended after them, and a contract stored with it
    // can still show its choice.
    EXPECT_EQ(hr::contracts::olderFormItems(12).back(),
              std::make_pair(QStringLiteral("Projektinio darbo sutartis (kodas - 05)"), 12));
}

TEST(ContractRules, ProbationEndAndCustomerTexts) {
    // 31 January plus three months would be 31 April, which runs over into 1 May instead of
    // stopping at 30 April. In the next case November plus three carries into February of the
    // following year.
    EXPECT_EQ(hr::contracts::probationEnd(day(2017, 1, 31), 3), QStringLiteral("2017.05.01"));
    EXPECT_EQ(hr::contracts::probationEnd(day(2017, 11, 15), 3), QStringLiteral("2018.02.15"));
    EXPECT_EQ(hr::contracts::probationEnd(0, 3), QString());
    // The code is matched without regard to case or trailing blanks. The longer code below shows
    // that a matching beginning is not enough.
    for (const char* code : {"ZOLTA", "zolta", "Zolta     "})
        EXPECT_EQ(hr::contracts::partTimeTexts(QString::fromLatin1(code)).size(), 4u) << code;
    EXPECT_TRUE(hr::contracts::partTimeTexts(QStringLiteral("ZOLTAS")).empty());
    // The part-time texts and the clause texts are separate sets: a code known to one may have
    // nothing in the other.
    EXPECT_TRUE(hr::contracts::clauseTexts(QStringLiteral("ZOLTA")).empty());
    db::ZMSUT_Rec r{};
    // Blanks instead of zero bytes give the text fields the look of empty fixed-length fields. The
    // cast to void pointer tells the compiler that the raw fill of a class object is intended.
    std::memset(static_cast<void*>(&r), ' ', sizeof r);
    hr::contracts::applyTexts(r, hr::contracts::clauseTexts(QStringLiteral("drevalinka")));
    EXPECT_TRUE(r.SUTA7.str().startsWith(QStringLiteral("Šalys susitaria, jog")));
    EXPECT_EQ(r.DARBD_ISP2.str().trimmed(), QStringLiteral("sudaryti sąlygas darbuotojui vykdyti jo įsipareigojimus"));
}

class Sync : public Contracts {
protected:
    // Adds one order through addRow's own context, so the buffers of ctx stay as they were. In
    // these tests kind "0" starts a position, "1" changes it and "2" ends it. The callback runs
    // last and can therefore override the common fields.
    void order(int tn, int32_t pd, int et, const char* kind, std::function<void(db::PASKYR_Rec&)> more = {}) {
        addRow<db::PASKYR>([&](db::PASKYR_Rec& o) {
            o.TN = int16_t(tn);
            o.PD = pd;
            // Positions count from 0 here, while the card's fields count from 1: 0 fills PAR and
            // DPDAT, and 2 would fill PAR3 and DPDAT3.
            o.ET_NR = uint8_t(et);
            o.PR_POZ = kind;
            if (more) more(o);
        });
    }
};

TEST_P(Sync, OrdersGiveTheCardItsPositionsDatesAndDismissal) {
    order(1, day(2024, 3, 1), 0, "0", [](auto& o) {
        // One day later than the order's own date, which shows that the card's start comes from
        // this field and not from PD.
        o.SUTDATA = day(2024, 3, 2);
        o.PAR = 1;
        o.ST = 2;
        o.DEPART = 1;
    });
    order(1, day(2024, 6, 1), 0, "1", [](auto& o) {
        // The later order replaces the 1 of the March order in PAR, while the start date stays
        // that of the first.
        o.PAR = 2;
        o.ST = 2;
        o.DEPART = 1;
    });
    order(1, day(2024, 9, 1), 0, "2", [](auto& o) {
        o.ATDAT = day(2024, 9, 30);
        o.ATL_STR = 55;
        o.ATL_PKT = 1;
        o.ATL_SPD = 2;
        o.ATL_ISAK = "7";
    });
    // Position 3 typed on the card without any order of it; position 4 in
    // an order numbered outside the four positions.
    addRow<db::PASKYR>([](auto& o) {
        o.TN = 1;
        o.PD = day(2024, 4, 1);
        o.ET_NR = 7;
        o.PR_POZ = "0";
        o.PAR = 9;
    });
    {
        st::Context c(inst->store());
        auto& z = c.table<db::ZM01D>();
        ASSERT_TRUE(z.open());
        z.rec.TN = 1;
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
        // Without an order for position 3 these typed values are cleared by the write below.
        // Position 1 is treated differently, as the next test shows.
        z.rec.PAR3 = 2;
        z.rec.DPDAT3 = day(2023, 1, 1);
        ASSERT_TRUE(z.put());
    }
    EXPECT_EQ(hr::contracts::PASK_PASKYR(*ctx, 1), CardWrite::Written);
    // A copy of the stored row, so it has to be read again after the next write.
    db::ZM01D_Rec z = employee(1);
    EXPECT_EQ(z.DPDAT, day(2024, 3, 2));
    EXPECT_EQ(z.PAR, 2);
    EXPECT_EQ(z.ATDAT, day(2024, 9, 30));
    EXPECT_EQ(z.ATL_STR, 55);
    EXPECT_EQ(z.ATL_PKT, 1);
    EXPECT_EQ(z.ATL_SPD, 2);
    EXPECT_EQ(z.ATL_ISAK.str().trimmed(), QStringLiteral("7"));
    EXPECT_EQ(z.PAR3, 0);
    EXPECT_EQ(z.DPDAT3, 0);
    // Nothing changed: nothing written.
    EXPECT_EQ(hr::contracts::PASK_PASKYR(*ctx, 1), CardWrite::Unchanged);

    // A dismissal dated before the start is ignored; a December re-hiring
    // opens the position again.
    order(1, day(2024, 12, 1), 0, "0", [](auto& o) {
        // The new start lies after the dismissal of 30 September, so that dismissal and its reason
        // fields are emptied on the card.
        o.SUTDATA = day(2024, 12, 2);
        o.PAR = 1;
        o.ST = 1;
    });
    order(1, day(2024, 12, 5), 0, "2", [](auto& o) {
        // Two days before the new start of 2 December, so neither this date nor the reason "9"
        // reaches the card.
        o.ATDAT = day(2024, 11, 30);
        o.ATL_ISAK = "9";
    });
    EXPECT_EQ(hr::contracts::PASK_PASKYR(*ctx, 1), CardWrite::Written);
    z = employee(1);
    EXPECT_EQ(z.DPDAT, day(2024, 12, 2));
    EXPECT_EQ(z.ATDAT, 0);
    EXPECT_EQ(z.ATL_ISAK.str().trimmed(), QString());
    EXPECT_EQ(z.ATL_STR, 0);
    EXPECT_EQ(z.PAR, 1);
}

TEST_P(Sync, PositionOneWithoutOrdersKeepsItsValuesAndTheLatestContractWins) {
    // Employee 3 has no orders: position 1 stays, the contracts give the numbers.
    addRow<db::ZMSUT>([](auto& c) {
        c.TN = 3;
        c.SUTNR = 4;
        c.SUTDATA = day(2016, 5, 1);
    });
    // Two contracts for position 1: this one, number 9 of 2018, has to win over number 4 of 2016.
    addRow<db::ZMSUT>([](auto& c) {
        c.TN = 3;
        c.SUTNR = 9;
        c.SUTDATA = day(2018, 2, 1);
    });
    addRow<db::ZMSUT>([](auto& c) {
        c.TN = 3;
        c.SUTNR = 2;
        c.SUTDATA = day(2017, 2, 1);
        // The second position, so its number 2 goes to SUTNR2 and does not compete with the other
        // two.
        c.ET_NR = 1;
    });
    EXPECT_EQ(hr::contracts::PASK_SUTART(*ctx, 3), CardWrite::Written);
    const db::ZM01D_Rec z = employee(3);
    EXPECT_EQ(z.SUTNR, 9);
    EXPECT_EQ(z.SUTDATA, day(2018, 2, 1));
    EXPECT_EQ(z.SUTNR2, 2);
    // The start date and PAR are still those of the fixture's card: contracts supply numbers and
    // dates of contract, not the start of work.
    EXPECT_EQ(z.DPDAT, day(2021, 5, 1));
    EXPECT_EQ(z.PAR, 1);
    EXPECT_EQ(hr::contracts::PASK_SUTART(*ctx, 3), CardWrite::Unchanged);
}

TEST_P(Sync, TheOpenCardKeepsItsEditsAndTakesTheWrittenValues) {
    order(1, day(2024, 3, 1), 0, "1", [](auto& o) {
        o.PAR = 2;
        o.ST = 2;
    });
    // Reads the card into the buffer of ctx, keeps its table open and starts the watch that lets a
    // later save notice a foreign change.
    loadCard(1);
    auto& z = ctx->table<db::ZM01D>();
    z.rec.PVT = QStringLiteral("Adomaitis Jonas Petras");  // typed, not saved
    // The function has to write its own values to the stored row without carrying the typed name
    // along. The next three checks show this: the name stays in the buffer, PAR arrives there, and
    // the stored name is still the old one.
    EXPECT_EQ(hr::contracts::PASK_PASKYR(*ctx, 1), CardWrite::Written);
    EXPECT_EQ(z.rec.PVT.str().trimmed(), QStringLiteral("Adomaitis Jonas Petras"));
    EXPECT_EQ(z.rec.PAR, 2);
    EXPECT_EQ(employee(1).PVT.str().trimmed(), QStringLiteral("Adomaitis Jonas"));
    // The card's own save is not taken for a change made elsewhere.
    EXPECT_TRUE(z.put()) << ctx->errorCode();
    EXPECT_EQ(employee(1).PVT.str().trimmed(), QStringLiteral("Adomaitis Jonas Petras"));
    EXPECT_EQ(employee(1).PAR, 2);
}

// Every window of the card that writes the card's row, run on the card's
// context while the card is open, then a value typed on the card and its
// Tęsti: saved with no warning, the window's values kept; a change another
// station stored before or after the window's write is still met as one
// (warning 38).
TEST_P(Sync, TheCardsOwnWindowsWritingItsRowAreNoChangeElsewhere) {
    using Z = db::ZM01D_Rec;
    // Each entry pairs a window's write with a test of its result. The test is applied to the open
    // buffer and to the stored row, since the write must reach both.
    const struct {
        const char* window;
        std::function<void()> write;
        std::function<bool(const Z&)> written;
    } windows[] = {
        {"family: a child added",
         [&] {
             // The tables the family form holds open.
             ui::TableUse saved(ctx->table<db::SAUGSEIM>()), lists(ctx->table<db::PAVAD>()), cards(ctx->table<db::ZM01A>());
             db::SEIMA_Rec son{};
             son.TN = 1;
             son.NR = 1;
             son.GR = "3";
             son.GM = day(2010, 1, 1);
             hr::reg::TVSAUGSEIM(*ctx, son, QString(), hr::reg::FamilyChange::Insert, {2024, 6, 2024, 6, 2024, 7});
         },
         [](const Z& z) { return z.MEN_PZ1 == 0 && z.MEN_PZ2 == 0; }},
        {"education",
         [&] {
             ui::TableUse history(ctx->table<db::ZMIHI>());
             EXPECT_TRUE(hr::reg::carryLatestEducation(*ctx));
         },
         [](const Z& z) { return z.DIP_NR.str() == QStringLiteral("U-1"); }},
        {"contract", [&] { EXPECT_EQ(hr::contracts::PASK_SUTART(*ctx, 1), CardWrite::Written); },
         [](const Z& z) { return z.SUTNR == 8; }},
        {"vacation: maternity",
         [&] {
             // The callback receives the stored date by reference, sets the new one and returns
             // true to have it written.
             EXPECT_TRUE(hr::vac::writeMaternityDate(*ctx, 1, [](int32_t& v) {
                 v = day(2024, 9, 1);
                 return true;
             }));
         },
         [](const Z& z) { return z.DPDAT_PA == day(2024, 9, 1); }},
    };
    // These source rows are added once and stay for all passes. Only the card is put back between
    // them, so the education and contract writes find the same data each time.
    addRow<db::ZMIHI>([](auto& h) {
        h.TN = 1;
        h.PBDATA = day(2010, 6, 1);
        h.MDNR = QStringLiteral("U-1");
    });
    addRow<db::ZMSUT>([](auto& c) {
        c.TN = 1;
        c.SUTNR = 8;
        c.SUTDATA = day(2020, 3, 1);
    });
    // Four windows with three timings make twelve passes.
    enum class Elsewhere { None, BeforeTheWrite, AfterIt };
    // The stored card changed through another station's window.
    auto storedCard = [&](const std::function<void(Z&)>& change) {
        // Goes through a separate context, so the watch in ctx sees a change it did not make.
        // ASSERT leaves only the lambda, which is why the calls are wrapped in
        // ASSERT_NO_FATAL_FAILURE.
        st::Context other(inst->store());
        auto& o = other.table<db::ZM01D>();
        ASSERT_TRUE(o.open());
        o.clear();
        o.rec.TN = 1;
        ASSERT_TRUE(o.get(db::ZM01D::TN_KEY));
        change(o.rec);
        ASSERT_TRUE(o.put());
    };
    // Changes a field that none of the window checks look at. If it is still there at the end,
    // neither the window's write nor the card's save has put an old row back over it.
    auto changeElsewhere = [&] { storedCard([](Z& z) { z.GV = QStringLiteral("Kaunas"); }); };
    fm::FormDecl card;
    card.table = &db::ZM01D::decl();
    card.tableName = QStringLiteral("ZM01D");
    for (const auto& w : windows)
        for (Elsewhere e : {Elsewhere::None, Elsewhere::BeforeTheWrite, Elsewhere::AfterIt}) {
            SCOPED_TRACE(std::string(w.window) + (e == Elsewhere::None             ? ""
                                                  : e == Elsewhere::BeforeTheWrite ? ", changed elsewhere before it"
                                                                                   : ", changed elsewhere after it"));
            // The card as it stood before any window wrote it.
            ASSERT_NO_FATAL_FAILURE(storedCard([](Z& z) {
                // The starting values differ from what each window writes, such as 1 here against
                // the 0 expected after the child is added. Otherwise a write that did nothing
                // would pass.
                z.MEN_PZ1 = 1;
                z.MEN_PZ2 = 1;
                z.DIP_NR = QString();
                z.SUTNR = 0;
                z.DPDAT_PA = 0;
                z.ADR = QString();
                z.GV = QString();
            }));
            // The recorded messages pile up over the passes, so they are emptied for the counts
            // below.
            seam.shown.clear();
            // The order matters: the card is reset first, then read and watched. Done the other
            // way round, the reset itself would look like a change from another station.
            loadCard(1);
            auto& z = ctx->table<db::ZM01D>();
            // The request is set before the form is built and prepared, so that it opens for a
            // change.
            fm::GLOBALREQUEST(*ctx) = fm::R_CHANGE;
            fm::FormCore form(*ctx, z, card);
            ASSERT_TRUE(form.prepare());
            if (e == Elsewhere::BeforeTheWrite) {
                ASSERT_NO_FATAL_FAILURE(changeElsewhere());
            }
            w.write();
            if (e == Elsewhere::AfterIt) {
                ASSERT_NO_FATAL_FAILURE(changeElsewhere());
            }
            EXPECT_TRUE(w.written(z.rec));
            // Typed after the window's write, which gives the save something of its own to store.
            z.rec.ADR = QStringLiteral("Gedimino 1");  // typed on the card
            const fm::FormCore::Outcome o = form.complete();
            const Z stored = employee(1);
            // Holds in all three timings: even when the card's save is refused, the window's write
            // remains stored.
            EXPECT_TRUE(w.written(stored));
            if (e == Elsewhere::None) {
                EXPECT_EQ(o, fm::FormCore::Outcome::Close);
                EXPECT_TRUE(seam.shown.empty()) << seam.shown.front().text.toStdString();
                EXPECT_EQ(stored.ADR.str(), QStringLiteral("Gedimino 1"));
            } else {
                // The refused save keeps the form open with one warning. The other station's town
                // is still stored, and the typed address is not.
                EXPECT_EQ(o, fm::FormCore::Outcome::StayFirst);
                EXPECT_EQ(seam.shown.size(), 1u);
                // EXPECT does not stop the test, so an empty message list has to be caught before
                // its first element is read.
                EXPECT_EQ(seam.shown.empty() ? QString() : seam.shown[0].caption, QStringLiteral("Įrašas nebuvo pakeistas"));
                EXPECT_EQ(stored.GV.str(), QStringLiteral("Kaunas"));
                EXPECT_TRUE(stored.ADR.isBlank());
                // The refused form is still open, so it is given a cancelled response before it
                // goes out of scope.
                form.setResponse(fm::RS_CANCELLED);
            }
        }
}

TEST_P(Sync, ACardHeldElsewhereIsSkippedWithAWarningAndMadeGoodLater) {
    order(1, day(2024, 3, 1), 0, "1", [](auto& o) { o.PAR = 2; });
    st::Context other(inst->store());
    auto& oz = other.table<db::ZM01D>();
    ASSERT_TRUE(oz.open());
    oz.rec.TN = 1;
    // The hold is asked for before the get, so the read itself takes the row for this context.
    oz.hold(1);
    ASSERT_TRUE(oz.get(db::ZM01D::TN_KEY));
    // The call does not wait for the row to come free: it returns Busy after a warning and leaves
    // the card at its old PAR of 1.
    EXPECT_EQ(hr::contracts::PASK_PASKYR(*ctx, 1), CardWrite::Busy);
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_EQ(employee(1).PAR, 1);
    oz.release();
    // Nothing from the skipped attempt has to be remembered. The same call works the values out
    // from the orders again and writes them.
    EXPECT_EQ(hr::contracts::PASK_PASKYR(*ctx, 1), CardWrite::Written);
    EXPECT_EQ(employee(1).PAR, 2);
}

TEST_P(Sync, TheNextNumberIsOverAllEmployees) {
    // With no contracts stored, the numbering starts at 1.
    EXPECT_EQ(hr::contracts::nextContractNumber(*ctx), 1);
    addRow<db::ZMSUT>([](auto& c) {
        c.TN = 2;
        c.SUTNR = 41;
        c.SUTDATA = day(2020, 1, 1);
    });
    addRow<db::ZMSUT>([](auto& c) {
        c.TN = 1;
        c.SUTNR = 7;
        c.SUTDATA = day(2021, 1, 1);
    });
    // The highest number counts, not the newest contract: 41 of employee 2 gives 42, although the
    // contract with number 7 is dated a year later.
    EXPECT_EQ(hr::contracts::nextContractNumber(*ctx), 42);
    EXPECT_TRUE(hr::contracts::numberTaken(*ctx, 41, 0));
    EXPECT_FALSE(hr::contracts::numberTaken(*ctx, 42, 0));
}

TEST_P(Sync, AnOrdersPointsFollowTheirEmployee) {
    // The two rows differ in the employee number alone, so a change that matched on date and kind
    // would also hit employee 3.
    for (int tn : {7, 3})
        addRow<db::PAS_PUNK>([tn](auto& p) {
            p.TN = int16_t(tn);
            p.PD = day(2024, 3, 1);
            p.PR_POZ = "1";
            p.PUNKTAS = 2;
        });
    auto& z = open<db::ZM01D>();
    z.clear();
    z.rec.TN = 7;
    ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
    // Keeps the old number 7 before the buffer is changed, so that the update can find the rows
    // that still carry it.
    ri::RISNAP(z);
    z.rec.TN = 77;
    ASSERT_EQ(ri::RIUPDATE(z, 0), 0);
    // The delete works on number 77. It removes the order point only if the update has moved it
    // there from 7, otherwise two rows would be left below.
    ASSERT_EQ(ri::RIDELETE(z), 0);
    const auto rest = rows<db::PAS_PUNK>();
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].TN, 3);
}

INSTANTIATE_TEST_SUITE_P(Backends, Sync, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
