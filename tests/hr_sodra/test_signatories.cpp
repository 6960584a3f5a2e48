// The notices' signatories and stored settings on both backends.
#include "hr/core/state.h"
#include "hr/sodra/notice_header.h"
#include "hr/sodra/signatories.h"
#include "hr/sodra/work_list.h"
#include "notices_fixture.h"
#include "tables/accounting.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <gtest/gtest.h>

using namespace testing_support;
using namespace hr::sodra;

namespace {

// The ZIM14 row supplies the positions and names from which the first run fills its lists, while
// PAVAD starts empty, so every entry found there was made by the code under test or by the test
// itself.
class Signatories : public OnNotices {
protected:
    void SetUp() override {
        OnNotices::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        auto& z = made<db::ZIM14>(*ctx);
        z.clear();
        z.rec.IVP = QStringLiteral("Direktorius");
        z.rec.IV_PAV = QStringLiteral("Jonaitis Jonas");
        z.rec.SF_PAR = QStringLiteral("Vyr. finansininkė");
        z.rec.SF_PAV = QStringLiteral("Petraitė Ona");
        ASSERT_TRUE(z.add());
        made<db::PAVAD>(*ctx);
        // Held as a window holds them: the procedures' own uses do not close them.
        uses.push_back(std::make_unique<ui::TableUse>(z, 1));
        uses.push_back(std::make_unique<ui::TableUse>(ctx->table<db::PAVAD>(), 1));
    }
    void TearDown() override {
        // The uses refer to tables of the context, so they are released before the base class
        // takes it down.
        uses.clear();
        OnNotices::TearDown();
    }
    std::vector<std::unique_ptr<ui::TableUse>> uses;
    // The row of a list, or nothing.
    std::optional<db::PAVAD_Rec> row(int list, int code) {
        auto& p = ctx->table<db::PAVAD>();
        p.clear();
        p.rec.ZNR = uint8_t(list);
        p.rec.KOD = int16_t(code);
        if (!p.get(db::PAVAD::NR_KEY)) return std::nullopt;
        return p.rec;
    }
};

TEST(SignatoryText, FourFieldsOfSix) {
    struct Case {
        int a, b, c, d;
        const char* text;
    };
    // Each code is right-aligned in six characters and 0 is written as six blanks: 0, 17, 0, 32767
    // give 24 characters with 17 ending at the 12th and 32767 at the 24th.
    const Case cases[] = {
        {1, 2, 3, 4, "     1     2     3     4"},
        {0, 17, 0, 32767, "          17       32767"},
        {0, 0, 0, 0, "                        "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(signatoryText(c.a, c.b, c.c, c.d), QString::fromLatin1(c.text));
        // Starting from -1 shows that a blank field is really set to 0 and not just left alone.
        int16_t a = -1, b = -1, cc = -1, d = -1;
        readSignatoryText(QString::fromLatin1(c.text), a, b, cc, d);
        EXPECT_EQ(std::vector<int>({a, b, cc, d}), std::vector<int>({c.a, c.b, c.c, c.d})) << c.text;
    }
}

TEST_P(Signatories, FirstRunPresetsAndTheFirstSaveCreatesTheRow) {
    // The first run sets the codes in memory and adds the names to their list, but the
    // signatories' row 83/100 waits for the first save.
    INI_PARAS(*ctx);
    app::Mem& m = app::mem();
    hr::HrState& hs = hr::state();
    EXPECT_EQ(std::vector<int>({m.KOD_PAR1, m.KOD_PAV1, m.KOD_PAR2, m.KOD_PAV2}), std::vector<int>({1, 1, 2, 2}));
    EXPECT_EQ(row(38, 2)->PAV.str(), QStringLiteral("Petraitė Ona"));
    EXPECT_FALSE(row(83, 100));
    m.KOD_PAV1 = 0;  // a code cleared is kept as blanks
    hs.KONTAKTAI = QStringLiteral("tel. 8 5 2123456, ona@imone.lt");
    SAV_PARAS(*ctx);
    const auto stored = row(83, 100);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->PAV.str(), QStringLiteral("SODROS parašai"));
    // The cleared second code takes six blanks, so the two codes after it keep their places.
    EXPECT_EQ(stored->STR1.str(), QStringLiteral("     1           2     2"));
    // The contacts are stored apart from the codes, with the entry of list 38 that KOD_PAV2 points
    // to, here code 2.
    EXPECT_EQ(row(38, 2)->STR1.str(), hs.KONTAKTAI);

    // The next run reads the row back, over codes chosen meanwhile.
    app::resetState();
    hr::state() = hr::HrState();
    m.KOD_PAR1 = 9;
    INI_PARAS(*ctx);
    EXPECT_EQ(std::vector<int>({m.KOD_PAR1, m.KOD_PAV1, m.KOD_PAR2, m.KOD_PAV2}), std::vector<int>({1, 0, 2, 2}));
    EXPECT_EQ(hs.KONTAKTAI, QStringLiteral("tel. 8 5 2123456, ona@imone.lt"));

    // A second save rewrites the codes and keeps the row's name and the rest.
    auto& p = ctx->table<db::PAVAD>();
    // This call is needed for its effect too: it makes the row current, and the lines below change
    // that record and put it back.
    ASSERT_TRUE(row(83, 100));
    p.rec.PAV = QStringLiteral("Pervadinta");
    p.rec.PAP1 = 7;
    ASSERT_TRUE(p.put());
    m.KOD_PAV1 = 1;
    SAV_PARAS(*ctx);
    EXPECT_EQ(row(83, 100)->STR1.str(), QStringLiteral("     1     1     2     2"));
    EXPECT_EQ(row(83, 100)->PAV.str(), QStringLiteral("Pervadinta"));
    EXPECT_EQ(row(83, 100)->PAP1, 7);
}

TEST_P(Signatories, ContactsFollowThePreparersName) {
    auto& p = ctx->table<db::PAVAD>();
    addRef(p, 38, 5, QStringLiteral("Kazlauskienė Rūta"));
    addRef(p, 38, 6, QStringLiteral("Žukas Petras"));
    app::Mem& m = app::mem();
    hr::HrState& hs = hr::state();
    m.KOD_PAV2 = 5;
    hs.KONTAKTAI = QStringLiteral("Rūtos kontaktai");
    SAV_PARAS(*ctx);
    m.KOD_PAV2 = 6;
    hs.KONTAKTAI = QStringLiteral("Petro kontaktai");
    SAV_PARAS(*ctx);
    // The last save was made with code 6, so the contacts read back are those kept with Petras.
    INI_PARAS(*ctx);
    EXPECT_EQ(hs.KONTAKTAI, QStringLiteral("Petro kontaktai"));
    m.KOD_PAV2 = 5;
    SAV_PARAS(*ctx);  // the contacts typed go with the name chosen: Rūta's become Petras's
    EXPECT_EQ(row(38, 5)->STR1.str(), QStringLiteral("Petro kontaktai"));
    EXPECT_EQ(row(38, 6)->STR1.str(), QStringLiteral("Petro kontaktai"));

    // A name code the list lacks keeps no contacts.
    m.KOD_PAV2 = 44;
    hs.KONTAKTAI = QStringLiteral("niekur");
    // The count of rows shows that saving under an unknown code adds no entry to the list.
    const int64_t rows = p.records();
    SAV_PARAS(*ctx);
    EXPECT_EQ(p.records(), rows);
    INI_PARAS(*ctx);
    // The code itself survives the save and reload; only the contacts come back empty.
    EXPECT_EQ(m.KOD_PAV2, 44);
    EXPECT_EQ(hs.KONTAKTAI, QString());
}

TEST_P(Signatories, BranchAndPhoneAreListEntries) {
    EXPECT_EQ(storedBranch(*ctx), QString());
    EXPECT_EQ(storedPhone(*ctx), QString());
    storeBranchAndPhone(*ctx, QStringLiteral("Vilniaus skyrius"), QStringLiteral("852123456"));
    // The branch is padded to 30 characters, 16 + 14, and its code right-aligned in 3. The phone
    // below is padded to 15, 9 + 6, with its code in 7.
    EXPECT_EQ(row(118, 3)->PAV.str(), QStringLiteral("Vilniaus skyrius") + QString(14, QLatin1Char(' ')) + QStringLiteral("  3"));
    EXPECT_EQ(row(118, 12)->PAV.str(), QStringLiteral("852123456") + QString(6, QLatin1Char(' ')) + QStringLiteral("     12"));
    // Rewritten when present; a branch of more than 30 characters keeps 30.
    const QString longBranch = QStringLiteral("Valstybinio socialinio draudimo fondo valdybos skyrius");
    // This phone has exactly 15 characters and fills its field, so it comes back whole.
    storeBranchAndPhone(*ctx, longBranch, QStringLiteral("+37052123456789"));
    EXPECT_EQ(storedBranch(*ctx), longBranch.left(30));
    EXPECT_EQ(storedPhone(*ctx), QStringLiteral("+37052123456789"));
    // Two rows after two saves: the second rewrote the entries and added none.
    EXPECT_EQ(ctx->table<db::PAVAD>().records(), 2);
}

TEST_P(Signatories, TheWorkListIsMadeAnewAndHeldAgainstWriters) {
    auto& q = workList(*ctx);
    ASSERT_TRUE(recreateWorkList(*ctx));
    // A row is added so that the second recreation has something to drop.
    q.clear();
    q.rec.TN = 7;
    q.rec.PVT = QStringLiteral("Jonaitis Jonas");
    ASSERT_TRUE(q.add());
    ASSERT_TRUE(recreateWorkList(*ctx));
    EXPECT_EQ(q.records(), 0);
    // Another window of the station may not write it meanwhile.
    st::Context other(inst->store());
    auto& q2 = workList(other);
    EXPECT_FALSE(q2.open(st::M_READWRITE));
    q.close();
    EXPECT_TRUE(q2.open(st::M_READWRITE));
}

TEST_P(Signatories, TheLegalCodeIsTheFirstOfTheCompanysOwnPartnersThatHasOne) {
    auto& m = made<db::MRM1>(*ctx);
    // By code within group 9 and the name sought, the order is -5, -3, 7. The first has no legal
    // code and is passed over, so 111 is taken before 222, though the rows with -20 and -10 have
    // lower codes.
    const struct {
        int group, code;
        const char *name, *legal;
    } partners[] = {
        {9, -5, "UAB Testas", ""},                                    // the first of the name, without a code
        {9, -3, "UAB Testas", "111"},                                 // the one to take: codes below 0 come first
        {9, 7, "UAB Testas", "222"},   {9, -10, "UAB Kitas", "999"},  // another name
        {8, -20, "UAB Testas", "888"},                                // another group
    };
    for (const auto& p : partners) {
        m.clear();
        m.rec.GR = p.group;
        m.rec.KODAS = p.code;
        m.rec.IP = QString::fromUtf8(p.name);
        m.rec.IP_KOD = QString::fromUtf8(p.legal);
        ASSERT_TRUE(m.add()) << p.code;
    }
    EXPECT_EQ(legalEntityCode(*ctx, QStringLiteral("UAB Testas")), QStringLiteral("111"));
    // A name that no partner bears gives an empty code, not an error.
    EXPECT_EQ(legalEntityCode(*ctx, QStringLiteral("UAB Niekas")), QString());
}

INSTANTIATE_TEST_SUITE_P(Backends, Signatories, ::testing::ValuesIn(backends()), backendName);

}  // namespace
