// The name lookups, the list titles, the usage check and the texts of the
// refusal windows.
#include "refs/pavad.h"
#include "refs/pavad_f.h"
#include "refs/usage.h"
#include "refs_fixture.h"

using namespace refs;
using namespace refs_test;

namespace {

using Lookups = RefsTest;

TEST_P(Lookups, NameOfACode) {
    ASSERT_TRUE(add(33, 4, QStringLiteral("Vadybininkas")));
    // Code 0: an empty text and the buffer as it was.
    rec(pavad()).STR2 = QStringLiteral("palikta");
    // PAVADIN2 works through the record buffer, so the checks are told apart by what they leave in
    // it and their order matters.
    EXPECT_EQ(PAVADIN2(*ctx, 33, 0), QString());
    EXPECT_EQ(rec(pavad()).STR2.str(), QStringLiteral("palikta"));
    // A code the list does not hold: empty, and the buffer cleared.
    EXPECT_EQ(PAVADIN2(*ctx, 33, 5), QString());
    EXPECT_EQ(rec(pavad()).ZNR, 0);
    EXPECT_TRUE(rec(pavad()).STR2.isBlank());
    EXPECT_EQ(PAVADIN2(*ctx, 33, 4, 1), QStringLiteral("Vadybininkas"));
    EXPECT_EQ(rec(pavad()).KOD, 4);  // the row stays in the buffer
    // STR1 is still blank here, so PAREIG_PAV answers with the short name; once STR1 is filled
    // below, the same call gives the longer title.
    EXPECT_EQ(PAREIG_PAV(*ctx, 4), QStringLiteral("Vadybininkas"));
    rec(pavad()).STR1 = QStringLiteral("Pardavimų skyriaus vadybininkas");
    ASSERT_TRUE(pavad().put());
    EXPECT_EQ(PAREIG_PAV(*ctx, 4), QStringLiteral("Pardavimų skyriaus vadybininkas"));
    // PAVADINA reads through the second view and leaves PAVAD alone.
    ui::TableUse second(ctx->table<db::PAVADA>());
    pavad().clear();
    // The 99 is a marker: PAVADINA finds code 4, so a lookup through the first view would
    // overwrite it.
    rec(pavad()).KOD = 99;
    EXPECT_EQ(PAVADINA(*ctx, 33, 4), QStringLiteral("Vadybininkas"));
    EXPECT_EQ(rec(pavad()).KOD, 99);
}

TEST_P(Lookups, NamesAreUniqueInAListIgnoringCaseButMayRepeatAcrossLists) {
    ASSERT_TRUE(add(31, 1, QStringLiteral("Ekonomistas")));
    // Code 2 is free in list 31, so the refusal can come just from the name.
    EXPECT_FALSE(add(31, 2, QStringLiteral("EKONOMISTAS")));
    EXPECT_EQ(ctx->errorCode(), st::E_DUPLICATE);
    EXPECT_TRUE(add(32, 1, QStringLiteral("Ekonomistas")));
}

TEST_P(Lookups, DepartmentFallsBackToTheUnit) {
    ASSERT_TRUE(add(2, 3, QStringLiteral("Buhalterija")));
    ASSERT_TRUE(add(170, 1, QStringLiteral("Finansų departamentas")));
    // The first code is looked up in list 170 and wins when given; with 0 there the second code is
    // looked up in list 2, and with both 0 the result is empty.
    EXPECT_EQ(DEPART_PAD(*ctx, 1, 3), QStringLiteral("Finansų departamentas"));
    EXPECT_EQ(DEPART_PAD(*ctx, 0, 3), QStringLiteral("Buhalterija"));
    EXPECT_EQ(DEPART_PAD(*ctx, 0, 0), QString());
    ASSERT_TRUE(add(165, 13, QStringLiteral("Vilniaus m. sav.")));
    EXPECT_EQ(SAV_PAV(*ctx, 13), QStringLiteral("Vilniaus m. sav."));
    EXPECT_EQ(SAV_PAV(*ctx, 14), QString());
}

TEST(Titles, ListTitlesAndTemplateGroups) {
    struct Case {
        int list;
        const char* title;
    };
    for (Case c : {Case{2, "Struktūriniai padaliniai"}, Case{33, "Pareigos"}, Case{117, "VALSTYBINĖS MOKESČIŲ INSPEKCIJOS"},
                   Case{179, "Šablonai"}, Case{61, ""}, Case{165, ""}, Case{0, ""}})
        EXPECT_EQ(listTitle(c.list), QString::fromUtf8(c.title)) << c.list;
    EXPECT_EQ(groupName(0), QString());
    EXPECT_EQ(groupName(11), QString());
    EXPECT_EQ(groupName(3), QStringLiteral("Darbo sutartys"));
    EXPECT_EQ(currencyName(QStringLiteral("EUR"), 1), QStringLiteral("EUR     (valiutos koef. = 1)"));
    // The coefficient makes a round trip through the display text: it is written behind the code
    // and read back from there. A text without that part gives 0.
    EXPECT_EQ(coefficientOf(currencyName(QStringLiteral("USD"), 1234567)), 1234567);
    EXPECT_EQ(coefficientOf(QStringLiteral("EUR")), 0);
}

TEST_P(Lookups, UsageOfUnitsPositionsAndListsWithoutChecks) {
    ui::TableUse k(ctx->table<db::KORTA>()), z(ctx->table<db::ZM01D>()), m(ctx->table<db::MEDKOR>()), u(ctx->table<db::ZUM01>());
    employee(1, 5, 7);
    assetCard(100, 5);
    // Added last, so its number 2 is what the employee buffer holds before the checks. The search
    // for position 7 finds employee 1, so the final look at TN shows a real restore.
    employee(2, 6, 0);
    // Unit 5 stands on an asset card and on employee 1, so two lines are filled. Unit 6 has just
    // an employee, whose line moves up to tekst4 and leaves no gap.
    Usage unit5 = usageOf(*ctx, 2, 5, QStringLiteral("Statyba"));
    EXPECT_EQ(unit5.tekst4, QStringLiteral("- pagrindinių priemonių kortelėse."));
    EXPECT_EQ(unit5.tekst5, QStringLiteral("- darbuotojų žinyne."));
    Usage unit6 = usageOf(*ctx, 2, 6, QString());
    EXPECT_EQ(unit6.tekst4, QStringLiteral("- darbuotojų žinyne."));
    EXPECT_TRUE(unit6.tekst5.isEmpty());
    EXPECT_FALSE(usageOf(*ctx, 2, 8, QString()).used());
    EXPECT_EQ(usageOf(*ctx, 33, 7, QString()).tekst4, QStringLiteral("- darbuotojų žinyne."));
    // Code 5 is in use as a unit, but list 60 has no usage check, so its codes count as unused.
    EXPECT_FALSE(usageOf(*ctx, 60, 5, QString()).used());
    // The buffers it read are put back.
    EXPECT_EQ(ctx->table<db::ZM01D>().rec.TN, 2);

    // The trailing blanks of the name must be gone inside the quotation marks. List 2 has wording
    // of its own, list 33 gets the general text with an empty tekst1, and true as the second
    // argument selects the wording for a change.
    Refusal del = refusalTexts(2, false, QStringLiteral("Statyba   "));
    EXPECT_EQ(del.tekst1, QStringLiteral("Draudžiama išmesti struktūrinį padalinį!"));
    EXPECT_EQ(del.tekstA, QStringLiteral("Jeigu tai atliksite, jums reikės sutvarkyti  struktūrinio"));
    EXPECT_EQ(del.tekstB, QStringLiteral("padalinio \"Statyba\"įrašus:"));
    Refusal other = refusalTexts(33, false, QStringLiteral("Vairuotojas"));
    EXPECT_TRUE(other.tekst1.isEmpty());
    EXPECT_EQ(other.tekstA, QStringLiteral("Pasirinktas įrašas yra naudojamas apskaitoje"));
    EXPECT_EQ(other.tekstB, QStringLiteral("Įrašas \"Vairuotojas\"naudojamas:"));
    EXPECT_EQ(refusalTexts(9, true, QString()).tekst1, QStringLiteral("Jūs keičiate darbuotojų kolektyvo kodą !"));
}

INSTANTIATE_TEST_SUITE_P(Backends, Lookups, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
