// The update form's engine on both backends: numbering, its failure,
// completion of insert, change and delete with their warnings, the question
// on cancel and the history copy.
#include "forms/form_core.h"
#include "pavad_fixture.h"
#include "ui/warnings.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace fm;
using namespace forms_test;
using testing_support::Installation;
using testing_support::ScriptedSeam;

namespace {

class Form : public ::testing::TestWithParam<st::Backend> {
protected:
    void SetUp() override {
        if (!inst.ready()) GTEST_SKIP() << "no PostgreSQL server (SUITE_TEST_PG)";
        ctx = std::make_unique<st::Context>(inst.store());
        clearHistoryCopies();
        decl.table = &db::PAVAD::decl();
        decl.tableName = QStringLiteral("PAVAD");
        decl.autoKey = db::PAVAD::NR_KEY;
        decl.confirm = Confirm::Cancel23;
    }
    st::Table& pavad() { return ctx->table<db::PAVAD>(); }
    // The caller's part of an insert: a cleared buffer with the list number.
    std::unique_ptr<FormCore> insert(int list) {
        pavad().clear();
        rec(pavad()).ZNR = uint8_t(list);
        GLOBALREQUEST(*ctx) = R_INSERT;
        return std::make_unique<FormCore>(*ctx, pavad(), decl);
    }
    // The caller's part of a change or delete: the record read and watched.
    std::unique_ptr<FormCore> onRecord(int request, int list, int code) {
        pavad().clear();
        rec(pavad()).ZNR = uint8_t(list);
        rec(pavad()).KOD = int16_t(code);
        EXPECT_TRUE(pavad().get(db::PAVAD::NR_KEY));
        pavad().watch();
        GLOBALREQUEST(*ctx) = request;
        return std::make_unique<FormCore>(*ctx, pavad(), decl);
    }
    QString stored(int list, int code) {
        st::Context c(inst.store());
        auto& t = c.table<db::PAVAD>();
        t.open();
        t.clear();
        rec(t).ZNR = uint8_t(list);
        rec(t).KOD = int16_t(code);
        return t.get(db::PAVAD::NR_KEY) ? rec(t).PAV.str() : QStringLiteral("<none>");
    }
    // Entry `code` of list `list` read at another station (a store of its
    // own), for that station to change or delete.
    st::Table& readElsewhere(int list, int code) {
        if (!other) other = inst.secondStore();
        otherCtx = std::make_unique<st::Context>(*other);
        auto& ot = otherCtx->table<db::PAVAD>();
        EXPECT_TRUE(ot.open());
        ot.clear();
        rec(ot).ZNR = uint8_t(list);
        rec(ot).KOD = int16_t(code);
        EXPECT_TRUE(ot.get(db::PAVAD::NR_KEY));
        return ot;
    }
    std::vector<QString> captions() const {
        std::vector<QString> c;
        for (const auto& m : seam.shown) c.push_back(m.caption);
        return c;
    }
    Installation inst{GetParam()};
    std::unique_ptr<st::Context> ctx;
    std::unique_ptr<st::Store> other;
    std::unique_ptr<st::Context> otherCtx;
    ScriptedSeam seam;
    FormDecl decl;
};

TEST_P(Form, InsertTakesTheNextNumberAtOnceAndCancelGivesItBack) {
    fillPavad(*ctx, 0);
    ASSERT_TRUE(addEntry(pavad(), 7, 1, QStringLiteral("a")));
    ASSERT_TRUE(addEntry(pavad(), 7, 2, QStringLiteral("b")));
    ASSERT_TRUE(addEntry(pavad(), 7, 5, QStringLiteral("c")));
    {
        auto f = insert(7);
        ASSERT_TRUE(f->prepare());
        EXPECT_EQ(rec(pavad()).KOD, 6);      // after 1, 2 and 5, whatever the gaps
        EXPECT_EQ(stored(7, 6), QString());  // added at once, still without a name
        EXPECT_EQ(f->title(), QStringLiteral("Naujo įrašo įvedimas"));
        EXPECT_FALSE(f->changed());
        f->setResponse(RS_CANCELLED);
        EXPECT_EQ(f->confirmClose(), FormCore::CloseStep::GoOn);  // nothing typed: no question
    }
    EXPECT_EQ(GLOBALRESPONSE(*ctx), RS_CANCELLED);
    EXPECT_EQ(stored(7, 6), QStringLiteral("<none>"));
    auto again = insert(7);
    ASSERT_TRUE(again->prepare());
    EXPECT_EQ(rec(pavad()).KOD, 6);
    auto empty = std::make_unique<int>(0);
    again.reset();
    auto first = insert(9);  // a list without entries starts at 1, even after list 8's entries
    ASSERT_TRUE(first->prepare());
    EXPECT_EQ(rec(pavad()).KOD, 1);
}

TEST_P(Form, NumberingFailsThreeTimesThenAsksWarning25) {
    fillPavad(*ctx, 3);
    pavad().close();
    ASSERT_TRUE(pavad().open(st::M_READ | st::M_DENY_NONE));  // every add fails
    seam.answers = {ui::B_RETRY, ui::B_CANCEL};
    auto f = insert(7);
    EXPECT_FALSE(f->prepare());
    EXPECT_EQ(captions(), (std::vector<QString>{QStringLiteral("Auto Increment Error"), QStringLiteral("Auto Increment Error")}));
    f.reset();
    EXPECT_EQ(GLOBALRESPONSE(*ctx), RS_CANCELLED);
    EXPECT_EQ(stored(7, 4), QStringLiteral("<none>"));
}

// A reservation given up leaves the record as primed: nothing its
// rolled-back rows of other tables put in the buffer.
TEST_P(Form, AReservationGivenUpLeavesTheRecordAsPrimed) {
    fillPavad(*ctx, 3);
    decl.prime = [](st::Table& t) { rec(t).PAV = QStringLiteral("Naujas"); };
    decl.reserveSide = [](st::Table& t) {
        return ri::SideWrites{{}, [&t] {
                                  rec(t).STR2 = QStringLiteral("iš šono");
                                  return false;
                              }};
    };
    seam.answers = {ui::B_CANCEL};
    auto f = insert(7);
    EXPECT_FALSE(f->prepare());
    EXPECT_EQ(captions(), std::vector<QString>{QStringLiteral("Auto Increment Error")});
    EXPECT_EQ(rec(pavad()).PAV.str(), QStringLiteral("Naujas"));
    EXPECT_TRUE(rec(pavad()).STR2.isBlank()) << rec(pavad()).STR2.str().toStdString();
    EXPECT_EQ(stored(7, 4), QStringLiteral("<none>"));
}

TEST_P(Form, NumberBeyondTheCodeRangeIsAFailureNotAWrap) {
    fillPavad(*ctx, 0);
    ASSERT_TRUE(addEntry(pavad(), 7, 32767, QStringLiteral("paskutinis")));
    seam.answers = {ui::B_CANCEL};
    auto f = insert(7);
    EXPECT_FALSE(f->prepare());
    EXPECT_EQ(captions(), std::vector<QString>{QStringLiteral("Auto Increment Error")});
    EXPECT_EQ(stored(7, -32768), QStringLiteral("<none>"));
}

TEST_P(Form, InsertWithADuplicateNameWarns24AndStays) {
    fillPavad(*ctx, 3);
    auto f = insert(7);
    ASSERT_TRUE(f->prepare());
    rec(pavad()).PAV = nameOf(2).toUpper();  // names are unique ignoring case
    EXPECT_EQ(f->complete(), FormCore::Outcome::StayFirst);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].caption, QStringLiteral("Duplicate Key Error"));
    EXPECT_TRUE(seam.shown[0].text.endsWith(QStringLiteral("PAV:PAV_KEY")));
    rec(pavad()).PAV = QStringLiteral("Kitas");
    EXPECT_EQ(f->complete(), FormCore::Outcome::Close);
    EXPECT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(f->response(), RS_COMPLETED);
    f.reset();
    EXPECT_EQ(GLOBALRESPONSE(*ctx), RS_COMPLETED);
    EXPECT_EQ(stored(7, 4), QStringLiteral("Kitas"));
}

TEST_P(Form, InsertWithoutNumberingThatCannotBeWrittenWarns14AndStays) {
    fillPavad(*ctx, 3);
    decl.autoKey = -1;
    pavad().close();
    ASSERT_TRUE(pavad().open(st::M_READ | st::M_DENY_NONE));
    auto f = insert(7);
    ASSERT_TRUE(f->prepare());
    rec(pavad()).KOD = 9;
    rec(pavad()).PAV = QStringLiteral("Naujas");
    EXPECT_EQ(f->complete(), FormCore::Outcome::Stay);
    EXPECT_EQ(captions(), std::vector<QString>{QStringLiteral("Record Insert Error")});
    EXPECT_EQ(f->response(), RS_CANCELLED);
}

TEST_P(Form, UnchangedRecordIsNotWrittenAndStillCompletes) {
    fillPavad(*ctx, 3);
    auto f = onRecord(R_CHANGE, 7, 2);
    ASSERT_TRUE(f->prepare());
    // Another station changes the row; our unchanged OK must not overwrite
    // it nor complain.
    st::Table& ot = readElsewhere(7, 2);
    rec(ot).PAV = QStringLiteral("Kitur");
    ASSERT_TRUE(ot.put());
    EXPECT_EQ(f->complete(), FormCore::Outcome::Close);
    EXPECT_EQ(f->response(), RS_COMPLETED);
    EXPECT_TRUE(seam.shown.empty());
    EXPECT_EQ(stored(7, 2), QStringLiteral("Kitur"));
}

TEST_P(Form, ChangeMadeElsewhereWarns38ShowsTheirValuesAndHistoryBringsOursBack) {
    fillPavad(*ctx, 3);
    auto f = onRecord(R_CHANGE, 7, 2);
    ASSERT_TRUE(f->prepare());
    EXPECT_EQ(f->title(), QStringLiteral("Įrašo redagavimas"));
    st::Table& ot = readElsewhere(7, 2);
    rec(ot).PAV = QStringLiteral("Kitur");
    ASSERT_TRUE(ot.put());

    rec(pavad()).PAV = QStringLiteral("Mano");
    EXPECT_EQ(f->complete(), FormCore::Outcome::StayFirst);
    EXPECT_EQ(captions(), std::vector<QString>{QStringLiteral("Įrašas nebuvo pakeistas")});
    EXPECT_EQ(rec(pavad()).PAV.str(), QStringLiteral("Kitur"));
    // Nothing typed since the other station's values were read: closing
    // asks nothing.
    f->setResponse(RS_CANCELLED);
    EXPECT_EQ(f->confirmClose(), FormCore::CloseStep::GoOn);
    EXPECT_EQ(seam.shown.size(), 1u);
    EXPECT_TRUE(f->historyField(2));
    EXPECT_EQ(rec(pavad()).PAV.str(), QStringLiteral("Mano"));
    EXPECT_EQ(f->complete(), FormCore::Outcome::Close);
    EXPECT_EQ(stored(7, 2), QStringLiteral("Mano"));
}

TEST_P(Form, WritesRefusedByAnotherStationsHoldAsk16And18) {
    fillPavad(*ctx, 3);
    auto other = inst.secondStore();
    st::Context o(*other);
    auto& ot = o.table<db::PAVAD>();
    ASSERT_TRUE(ot.open());
    ot.clear();
    rec(ot).ZNR = 7;
    rec(ot).KOD = 2;
    ot.hold(1);
    ASSERT_TRUE(ot.get(db::PAVAD::NR_KEY));  // held there while we write
    {
        auto f = onRecord(R_CHANGE, 7, 2);
        ASSERT_TRUE(f->prepare());
        rec(pavad()).PAV = QStringLiteral("Mano");
        seam.answers = {ui::B_OK, ui::B_CANCEL, ui::B_OK, ui::B_NO};
        EXPECT_EQ(f->complete(), FormCore::Outcome::StayFirst);  // Cancel: back to the form
        EXPECT_EQ(f->complete(), FormCore::Outcome::Close);      // No: closed as cancelled
        EXPECT_EQ(f->response(), RS_CANCELLED);
    }
    {
        auto f = onRecord(R_DELETE, 7, 2);
        ASSERT_TRUE(f->prepare());
        seam.answers = {ui::B_OK, ui::B_NO};
        EXPECT_EQ(f->complete(), FormCore::Outcome::Close);
        EXPECT_EQ(f->response(), RS_CANCELLED);
    }
    std::vector<QString> c = captions();
    EXPECT_EQ(std::count(c.begin(), c.end(), QStringLiteral("Įrašo pakeitimo klaida")), 3);  // 16, 16, 18
    ot.release();
    EXPECT_EQ(stored(7, 2), nameOf(2));
}

// A record another station deleted while the form was open: OK says so
// with warning 35 (not found), once a press, offers no retry of a write
// that cannot succeed, and the form keeps what was typed.
TEST_P(Form, AChangeOfARecordDeletedElsewhereIsToldOnceAndKeepsWhatWasTyped) {
    fillPavad(*ctx, 3);
    auto f = onRecord(R_CHANGE, 7, 2);
    ASSERT_TRUE(f->prepare());
    st::Table& ot = readElsewhere(7, 2);
    ASSERT_TRUE(ot.del());
    rec(pavad()).PAV = QStringLiteral("Mano");
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        seam.shown.clear();
        // Any retry offered would be taken.
        seam.answers = {ui::B_OK, ui::B_YES, ui::B_OK, ui::B_YES};
        EXPECT_EQ(f->complete(), FormCore::Outcome::Stay);
        ASSERT_EQ(captions(), std::vector<QString>{QStringLiteral("Record Retrieval Error")});
        EXPECT_TRUE(seam.shown[0].text.contains(st::errorMessage(st::E_NOT_FOUND))) << seam.shown[0].text.toStdString();
        EXPECT_EQ(rec(pavad()).PAV.str(), QStringLiteral("Mano"));
    }
    EXPECT_EQ(stored(7, 2), QStringLiteral("<none>"));
}

TEST_P(Form, DeleteInTheWindowAndConfirmedBeforeIt) {
    fillPavad(*ctx, 3);
    {
        auto f = onRecord(R_DELETE, 7, 1);
        ASSERT_TRUE(f->prepare());
        EXPECT_EQ(f->title(), QStringLiteral("Įrašo įšalinimas"));
        EXPECT_EQ(f->complete(), FormCore::Outcome::Close);
        EXPECT_EQ(f->response(), RS_COMPLETED);
    }
    EXPECT_EQ(stored(7, 1), QStringLiteral("<none>"));
    decl.deleteBeforeOpen = true;
    seam.answers = {ui::B_CANCEL, ui::B_OK};
    {
        auto f = onRecord(R_DELETE, 7, 2);
        f->deleteWithoutWindow();
        EXPECT_EQ(f->response(), RS_CANCELLED);
    }
    EXPECT_EQ(stored(7, 2), nameOf(2));
    {
        auto f = onRecord(R_DELETE, 7, 2);
        f->deleteWithoutWindow();
        EXPECT_EQ(f->response(), RS_COMPLETED);
    }
    EXPECT_EQ(stored(7, 2), QStringLiteral("<none>"));
    EXPECT_EQ(captions(),
              (std::vector<QString>{QStringLiteral("Šalinimo patvirtinimas"), QStringLiteral("Šalinimo patvirtinimas")}));
}

// A delete that is its own run: after the confirmation it replaces the
// record's delete; its failure closes the form cancelled without warning 18.
TEST_P(Form, DeleteRunReplacesTheRecordsDeleteAfterTheConfirmation) {
    const struct {
        bool beforeOpen;
        int answer32;  // 0: no question (the delete in the window)
        bool runOk;
        int response;
        bool ran;
    } cases[] = {
        {false, 0, true, RS_COMPLETED, true},
        {false, 0, false, RS_CANCELLED, true},
        {true, ui::B_OK, true, RS_COMPLETED, true},
        {true, ui::B_OK, false, RS_CANCELLED, true},
        {true, ui::B_CANCEL, true, RS_CANCELLED, false},
    };
    fillPavad(*ctx, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.beforeOpen << " " << c.answer32 << " " << c.runOk);
        for (int code : {2, 3}) {
            if (stored(7, code) == QStringLiteral("<none>")) {
                ASSERT_TRUE(addEntry(pavad(), 7, code, nameOf(code)));
            }
        }
        seam.shown.clear();
        decl.deleteBeforeOpen = c.beforeOpen;
        int ran = 0;
        // The run deletes the record's neighbour, and the record only when it succeeds.
        decl.deleteRun = [&](st::Table& t) {
            ++ran;
            EXPECT_EQ(rec(t).KOD, 2);
            if (!ctx->begin(5, {&t})) return false;
            rec(t).KOD = 3;
            bool ok = t.get(db::PAVAD::NR_KEY) && t.del();
            rec(t).KOD = 2;
            ok = ok && t.get(db::PAVAD::NR_KEY) && c.runOk && t.del();
            if (!ok) ctx->rollback();
            return ok && ctx->commit();
        };
        auto f = onRecord(R_DELETE, 7, 2);
        if (c.beforeOpen) {
            seam.answers = {c.answer32};
            f->deleteWithoutWindow();
        } else {
            ASSERT_TRUE(f->prepare());
            EXPECT_EQ(f->complete(), FormCore::Outcome::Close);
        }
        EXPECT_EQ(f->response(), c.response);
        EXPECT_EQ(ran, c.ran ? 1 : 0);
        const bool gone = c.ran && c.runOk;
        EXPECT_EQ(stored(7, 2), gone ? QStringLiteral("<none>") : nameOf(2));
        EXPECT_EQ(stored(7, 3), gone ? QStringLiteral("<none>") : nameOf(3));
        EXPECT_EQ(seam.shown.size(), c.beforeOpen ? 1u : 0u);  // warning 32 only, never 18
    }
}

// A delete works on the record as stored now, not on the copy the form
// read: one another station changed since is not deleted unseen (warning
// 15; in the window the stored record is shown, and OK deletes that), one
// gone is told as a delete that failed (warning 17), and a delete run is
// not started for either.
TEST_P(Form, ADeleteOfARecordChangedOrGoneElsewhereDeletesNothing) {
    const struct {
        const char* what;
        bool run, beforeOpen, gone;
        const char* caption;
    } cases[] = {
        {"changed, deleted in the window", false, false, false, "Pakeitimo klaida"},
        {"changed, confirmed before the window", false, true, false, "Pakeitimo klaida"},
        {"changed, a delete run", true, true, false, "Pakeitimo klaida"},
        {"gone, a delete run", true, true, true, "Šalinimo operacijos klaida"},
        {"gone, a delete run in the window", true, false, true, "Šalinimo operacijos klaida"},
    };
    fillPavad(*ctx, 3);
    auto other = inst.secondStore();
    st::Context o(*other);
    auto& ot = o.table<db::PAVAD>();
    ASSERT_TRUE(ot.open());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (stored(7, 2) == QStringLiteral("<none>")) {
            ASSERT_TRUE(addEntry(pavad(), 7, 2, nameOf(2)));
        }
        seam.shown.clear();
        decl.deleteBeforeOpen = c.beforeOpen;
        int ran = 0;
        decl.deleteRun = nullptr;
        if (c.run)
            decl.deleteRun = [&](st::Table&) {
                ++ran;
                return false;
            };
        auto f = onRecord(R_DELETE, 7, 2);
        ot.clear();
        rec(ot).ZNR = 7;
        rec(ot).KOD = 2;
        ASSERT_TRUE(ot.get(db::PAVAD::NR_KEY));
        if (c.gone) {
            ASSERT_TRUE(ot.del());
        } else {
            rec(ot).PAV = QStringLiteral("Kitur");
            ASSERT_TRUE(ot.put());
        }
        if (c.beforeOpen) {
            seam.answers = {ui::B_OK};
            f->deleteWithoutWindow();
            EXPECT_EQ(f->response(), RS_CANCELLED);
        } else {
            ASSERT_TRUE(f->prepare());
            EXPECT_EQ(f->complete(), c.run ? FormCore::Outcome::Close : FormCore::Outcome::StayFirst);
        }
        EXPECT_EQ(ran, 0);
        EXPECT_EQ(stored(7, 2), c.gone ? QStringLiteral("<none>") : QStringLiteral("Kitur"));
        const std::vector<QString> shown = captions();
        EXPECT_NE(std::find(shown.begin(), shown.end(), QString::fromUtf8(c.caption)), shown.end());
        if (!c.beforeOpen && !c.run) {
            // The stored record shown in the window: OK deletes that one.
            EXPECT_EQ(rec(pavad()).PAV.str(), QStringLiteral("Kitur"));
            EXPECT_EQ(f->complete(), FormCore::Outcome::Close);
            EXPECT_EQ(f->response(), RS_COMPLETED);
            EXPECT_EQ(stored(7, 2), QStringLiteral("<none>"));
        }
    }
}

TEST_P(Form, CancelOfAChangedRecordAsks23Or33) {
    fillPavad(*ctx, 3);
    auto f = onRecord(R_CHANGE, 7, 3);
    ASSERT_TRUE(f->prepare());
    rec(pavad()).PAV = QStringLiteral("Pakeista");
    f->setResponse(RS_CANCELLED);
    seam.answers = {ui::B_NO, ui::B_YES};
    EXPECT_EQ(f->confirmClose(), FormCore::CloseStep::BackToForm);
    EXPECT_EQ(f->confirmClose(), FormCore::CloseStep::GoOn);
    EXPECT_EQ(captions(),
              (std::vector<QString>{QStringLiteral("Pakeitimo atsisakymas"), QStringLiteral("Pakeitimo atsisakymas")}));
    decl.confirm = Confirm::Save33;
    seam.shown.clear();
    seam.answers = {ui::B_YES, ui::B_CANCEL, ui::B_NO};
    EXPECT_EQ(f->confirmClose(), FormCore::CloseStep::PressOk);
    EXPECT_EQ(f->confirmClose(), FormCore::CloseStep::BackToForm);
    EXPECT_EQ(f->confirmClose(), FormCore::CloseStep::GoOn);
    EXPECT_EQ(seam.shown.size(), 3u);
    f.reset();
    EXPECT_EQ(stored(7, 3), nameOf(3));
}

TEST_P(Form, HistoryKeyRepeatsTheLastCompletedRecord) {
    fillPavad(*ctx, 3);
    decl.historyFields = {2};  // the name only
    {
        auto f = insert(7);
        ASSERT_TRUE(f->prepare());
        EXPECT_TRUE(f->historyField(2));  // before any completion: a blank value
        EXPECT_TRUE(rec(pavad()).PAV.isBlank());
        rec(pavad()).PAV = QStringLiteral("Pirmas");
        rec(pavad()).STR2 = QStringLiteral("grupė");
        ASSERT_EQ(f->complete(), FormCore::Outcome::Close);
    }
    auto f = insert(7);
    ASSERT_TRUE(f->prepare());
    EXPECT_TRUE(f->historyField(2));
    EXPECT_EQ(rec(pavad()).PAV.str(), QStringLiteral("Pirmas"));
    EXPECT_FALSE(f->historyField(6));  // not a history field: nothing copied
    EXPECT_TRUE(rec(pavad()).STR2.isBlank());
}

INSTANTIATE_TEST_SUITE_P(Backends, Form, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
