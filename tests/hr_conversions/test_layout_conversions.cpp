// Tables still stored in their oldest layouts are rewritten into the
// current layout at start-up, on both backends.
#include "conv_fixture.h"
#include "hr/conversions/conversions.h"
#include "tables/absence.h"
#include "tables/workfiles.h"
#include "tables/worktime.h"

using namespace conv_test;
using hr::conv::Konv;
using st::Decimal;

namespace {

QString fileOf(const st::TableDecl& d) { return QString::fromLatin1(d.fileName); }

class LayoutConversions : public Folder {
protected:
    // Old-layout group timesheets: cells of three entries a day.
    void oldGroupSheets(int rows) {
        Own<db::OLD_DGTABEL> o(*ctx, fileOf(db::DGTABEL::decl()));
        ASSERT_TRUE(o.t.create());
        ASSERT_TRUE(o.t.open());
        for (int r = 0; r < rows; ++r) {
            o.t.clear();
            auto& x = o.t.rec;
            x.GRUPE = 10 + r;
            x.METAI = 2010;
            x.MENUO = 12;
            x.TN = int16_t(100 + r);
            x.ETATAS = Decimal(1000, 3);
            x.PAREIGOS = 7;
            for (int d = 0; d < 31; ++d)
                for (int k = 0; k < 3; ++k) {
                    x.ROD[d][k] = int16_t(d * 10 + k + 1);
                    x.VAL[d][k] = Decimal(100 * k + d, 2);
                }
            x.PTPR[30][1] = Decimal(1250, 2);
            x.PDUD = Decimal(12345 + r, 2);
            ASSERT_TRUE(o.t.add());
        }
    }
    void oldTimesheets() {
        Own<db::OLD_DTABEL> o(*ctx, fileOf(db::DTABEL::decl()));
        ASSERT_TRUE(o.t.create());
        ASSERT_TRUE(o.t.open());
        for (int r = 0; r < 2; ++r) {
            o.t.clear();
            auto& x = o.t.rec;
            x.DGRNN = 55;
            x.PVT = r ? "Žąsinas Jonas" : "Ąžuolas Petras";
            x.TN = int16_t(7 + r);
            x.ST = 2;
            x.KL = 3;
            x.METAI = 2009;
            x.MENUO = 4;
            x.ETATAS = Decimal(500, 3);
            x.PAR = 11;
            x.PAPILDOMAS3 = "pastaba";
            x.VAL[30][19] = Decimal(825, 2);
            x.DPOZ[0][0] = 1;
            x.ROD[15][3] = 44;
            ASSERT_TRUE(o.t.add());
        }
    }
    void oldSchedules() {
        Own<db::OLD_DTGRAF> o(*ctx, fileOf(db::DTGRAF::decl()));
        ASSERT_TRUE(o.t.create());
        ASSERT_TRUE(o.t.open());
        o.t.clear();
        auto& x = o.t.rec;
        x.NR = 900;
        x.POZ = 1;
        x.METAI = 2010;
        x.MENUO = 2;
        x.NN = 4;
        x.DST = 5;
        x.KOM = "Vasaris";
        for (int d = 0; d < 31; ++d) {
            x.DV[d][0] = Decimal(800, 2);
            x.DV[d][1] = Decimal(1700, 2);
        }
        x.DP[3][2] = Decimal(50, 2);
        x.D_NR = "A-1";
        ASSERT_TRUE(o.t.add());
    }
    void oldAbsenceTypes() {
        Own<db::OLD_ATOIST> o(*ctx, fileOf(db::ATOIST::decl()));
        ASSERT_TRUE(o.t.create());
        ASSERT_TRUE(o.t.open());
        for (int r = 0; r < 3; ++r) {
            o.t.clear();
            o.t.rec.ID = r;
            o.t.rec.PAV = QStringLiteral("Atostogos %1").arg(r);
            o.t.rec.TIPAS = uint8_t(r);
            ASSERT_TRUE(o.t.add());
        }
    }
    // Whether "CONV0001" exists (under any layout it would be made in).
    bool convFileExists() {
        Own<db::DTABEL> c(*ctx, QString::fromLatin1(hr::conv::kConvFile));
        if (c.t.open()) return true;
        return ctx->errorCode() != st::E_NOT_FOUND_FILE;
    }
    // The error of opening a data file under a declaration.
    template <typename D>
    int openError(const st::TableDecl& data) {
        Own<D> o(*ctx, fileOf(data));
        o.t.open();
        return ctx->errorCode();
    }
};

TEST_P(LayoutConversions, CurrentLayoutsAreLeftAloneAndNoCopyIsMade) {
    auto& grp = made<db::DGTABEL>();
    grp.clear();
    grp.rec.GRUPE = 1;
    grp.rec.METAI = 2020;
    grp.rec.TN = 5;
    ASSERT_TRUE(grp.add());
    grp.close();
    made<db::ATOIST>().close();
    const int64_t before = hr::conv::konvCounter();
    auto steps = hr::conv::runEarlyConversions(*ctx);
    ASSERT_EQ(steps.size(), 4u);  // DTABEL and DTGRAF are missing: also untouched
    for (const auto& s : steps) EXPECT_EQ(s.result, Konv::Untouched) << s.label.toStdString();
    EXPECT_EQ(hr::conv::konvCounter(), before);
    EXPECT_FALSE(convFileExists());
    auto& again = made<db::DGTABEL>();
    EXPECT_EQ(again.records(), 1);
}

TEST_P(LayoutConversions, EveryOldTableBecomesTheCurrentLayout) {
    oldGroupSheets(3);
    oldTimesheets();
    oldSchedules();
    oldAbsenceTypes();
    const int64_t before = hr::conv::konvCounter();
    auto steps = hr::conv::runEarlyConversions(*ctx);
    ASSERT_EQ(steps.size(), 4u);
    for (const auto& s : steps) EXPECT_EQ(s.result, Konv::Converted) << s.label.toStdString();
    // One count runs on over the tables: 3 + 2 + 1 + 3 records.
    EXPECT_EQ(hr::conv::konvCounter() - before, 9);
    EXPECT_FALSE(convFileExists());
    EXPECT_EQ(openError<db::OLD_DGTABEL>(db::DGTABEL::decl()), st::E_LAYOUT);

    // Group timesheets: cells keep their day and entry, the new entries and
    // the day marks are zero, the records keep their order.
    auto& grp = made<db::DGTABEL>();
    ASSERT_EQ(grp.records(), 3);
    grp.set(-1);
    for (int r = 0; r < 3; ++r) {
        ASSERT_TRUE(grp.next());
        const auto& x = grp.rec;
        EXPECT_EQ(int32_t(x.GRUPE), 10 + r);
        EXPECT_EQ(int16_t(x.TN), 100 + r);
        EXPECT_EQ(x.ETATAS.value(), Decimal(1000, 3));
        EXPECT_EQ(int16_t(x.PAREIGOS), 7);
        EXPECT_EQ(x.ETAT_NR, 0);
        EXPECT_EQ(int32_t(x.DGRNN), 0);
        EXPECT_TRUE(x.PVT.isBlank());
        EXPECT_EQ(x.PDUD.value(), Decimal(12345 + r, 2));
        EXPECT_EQ(x.PTPR[30][1].value(), Decimal(1250, 2));
        for (int d = 0; d < 31; ++d) {
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(int16_t(x.ROD[d][k]), d * 10 + k + 1);
                EXPECT_EQ(x.VAL[d][k].value(), Decimal(100 * k + d, 2));
            }
            for (int k = 3; k < 5; ++k) {
                EXPECT_EQ(int16_t(x.ROD[d][k]), 0);
                EXPECT_TRUE(x.VAL[d][k].value().isZero());
            }
            EXPECT_EQ(int16_t(x.D_O[d]), 0);
        }
    }
    // The current keys are built: a key with the new position number finds it.
    grp.clear();
    grp.rec.GRUPE = 11;
    grp.rec.METAI = 2010;
    grp.rec.MENUO = 12;
    grp.rec.TN = 101;
    EXPECT_TRUE(grp.get(db::DGTABEL::UNI_KEY));

    // Timesheets.
    auto& tab = made<db::DTABEL>();
    ASSERT_EQ(tab.records(), 2);
    tab.clear();
    tab.rec.METAI = 2009;
    tab.rec.MENUO = 4;
    tab.rec.PVT = "žąsinas jonas";
    ASSERT_TRUE(tab.get(db::DTABEL::PVT_KEY));
    EXPECT_EQ(int16_t(tab.rec.TN), 8);
    EXPECT_EQ(int32_t(tab.rec.DGRNN), 55);
    EXPECT_EQ(tab.rec.PAPILDOMAS3.str(), QStringLiteral("pastaba"));
    EXPECT_EQ(tab.rec.VAL[30][19].value(), Decimal(825, 2));
    EXPECT_EQ(tab.rec.DPOZ[0][0], 1);
    EXPECT_EQ(int16_t(tab.rec.ROD[15][3]), 44);
    EXPECT_EQ(tab.rec.ETAT_NR, 0);
    for (int d = 0; d < 31; ++d) EXPECT_EQ(int16_t(tab.rec.D_O[d]), 0);

    // Schedules: two work-period values a day become the first two of four.
    auto& graf = made<db::DTGRAF>();
    graf.clear();
    graf.rec.NR = 900;
    ASSERT_TRUE(graf.get(db::DTGRAF::NE_KEY));
    EXPECT_EQ(graf.rec.KOM.str(), QStringLiteral("Vasaris"));
    EXPECT_EQ(graf.rec.D_NR.str(), QStringLiteral("A-1"));
    EXPECT_EQ(graf.rec.DP[3][2].value(), Decimal(50, 2));
    for (int d = 0; d < 31; ++d) {
        EXPECT_EQ(graf.rec.DV[d][0].value(), Decimal(800, 2));
        EXPECT_EQ(graf.rec.DV[d][1].value(), Decimal(1700, 2));
        EXPECT_TRUE(graf.rec.DV[d][2].value().isZero());
        EXPECT_TRUE(graf.rec.DV[d][3].value().isZero());
    }

    // Absence types: the second name and the later flags are blank.
    auto& ato = made<db::ATOIST>();
    ato.clear();
    ato.rec.ID = 2;
    ASSERT_TRUE(ato.get(db::ATOIST::ID_KEY));
    EXPECT_EQ(ato.rec.PAV.str(), QStringLiteral("Atostogos 2"));
    EXPECT_EQ(ato.rec.TIPAS, 2);
    EXPECT_TRUE(ato.rec.PAV2.isBlank());
    EXPECT_EQ(ato.rec.SD_POZ, 0);

    for (st::Table* t : std::initializer_list<st::Table*>{&grp, &tab, &graf, &ato}) t->close();
    // A second start finds nothing to convert.
    for (const auto& s : hr::conv::runEarlyConversions(*ctx)) EXPECT_EQ(s.result, Konv::Untouched);
    EXPECT_EQ(made<db::DGTABEL>().records(), 3);
}

// "CONV0001" held by another live program cannot be made anew: the routine
// stops with its first table unchanged, the absence types are still tried.
TEST_P(LayoutConversions, NoCopyFileLeavesTheRoutineUnchanged) {
    oldGroupSheets(2);
    oldTimesheets();
    oldAbsenceTypes();
    auto other = inst->secondStore();
    st::Context otherCtx(*other);
    Own<db::OLD_ATOIST> blocker(otherCtx, QString::fromLatin1(hr::conv::kConvFile));
    ASSERT_TRUE(blocker.t.create());
    ASSERT_TRUE(blocker.t.open());

    auto tab = hr::conv::KONV_TAB(*ctx);
    ASSERT_EQ(tab.size(), 1u);  // the later tables are not tried in this run
    EXPECT_EQ(tab[0].label, QStringLiteral("DGTABEL"));
    EXPECT_EQ(tab[0].result, Konv::Failed);
    {
        Own<db::OLD_DGTABEL> o(*ctx, fileOf(db::DGTABEL::decl()));
        ASSERT_TRUE(o.t.open());
        EXPECT_EQ(o.t.records(), 2);
    }
    EXPECT_EQ(openError<db::OLD_DTABEL>(db::DTABEL::decl()), 0);
    // The other program's file is still its own.
    EXPECT_EQ(blocker.t.records(), 0);
    blocker.t.close();

    auto ato = hr::conv::KONV_ATOIST(*ctx);
    ASSERT_EQ(ato.size(), 1u);
    EXPECT_EQ(ato[0].result, Konv::Converted);
    // The next start converts what was left.
    auto next = hr::conv::KONV_TAB(*ctx);
    ASSERT_EQ(next.size(), 3u);
    EXPECT_EQ(next[0].result, Konv::Converted);
    EXPECT_EQ(next[1].result, Konv::Converted);
    EXPECT_EQ(next[2].result, Konv::Untouched);
    EXPECT_EQ(made<db::DGTABEL>().records(), 2);
}

// Another program that still reads the old table keeps the data file from
// being replaced: the table stays whole in its old layout and the copy goes.
TEST_P(LayoutConversions, AReplaceThatCannotFinishLeavesTheOldTable) {
    oldGroupSheets(4);
    auto other = inst->secondStore();
    st::Context otherCtx(*other);
    Own<db::OLD_DGTABEL> reader(otherCtx, fileOf(db::DGTABEL::decl()));
    ASSERT_TRUE(reader.t.open(st::M_READ | st::M_DENY_NONE));

    auto steps = hr::conv::KONV_TAB(*ctx);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].result, Konv::Failed);
    EXPECT_FALSE(convFileExists());
    EXPECT_EQ(reader.t.records(), 4);
    reader.t.set(-1);
    ASSERT_TRUE(reader.t.next());
    EXPECT_EQ(int16_t(reader.t.rec.TN), 100);
    EXPECT_EQ(int16_t(reader.t.rec.ROD[30][2]), 303);
}

// A record that cannot be read stops the copy: the table is not replaced by
// an incomplete copy and the copy goes.
TEST_P(LayoutConversions, AnUnreadableRecordLeavesTheOldTable) {
    oldGroupSheets(3);
    {
        Own<db::OLD_DGTABEL> o(*ctx, fileOf(db::DGTABEL::decl()));
        ASSERT_TRUE(o.t.open());
        o.t.set(-1);
        ASSERT_TRUE(o.t.next());
        ASSERT_TRUE(o.t.next());
        ASSERT_TRUE(spoil(o.t));
    }
    auto steps = hr::conv::KONV_TAB(*ctx);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].result, Konv::Failed);
    EXPECT_FALSE(convFileExists());
    Own<db::OLD_DGTABEL> o(*ctx, fileOf(db::DGTABEL::decl()));
    ASSERT_TRUE(o.t.open());
    EXPECT_EQ(o.t.records(), 3);
}

INSTANTIATE_TEST_SUITE_P(Backends, LayoutConversions, ::testing::ValuesIn(testing_support::backends()), label);

}  // namespace
