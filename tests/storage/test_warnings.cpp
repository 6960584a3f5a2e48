// The warning catalogue's texts and the saved error state.
#include "support/fixture.h"
#include "tables/employees.h"
#include "ui/warnings.h"

#include <gtest/gtest.h>

using namespace st;
using testing_support::Installation;
using testing_support::ProgramEnded;
using testing_support::ScriptedSeam;

namespace {

TEST(Warnings, TextsOfTheCatalogue) {
    struct Case {
        int id;
        int code;
        const char* t1;
        const char* t2;
        const char* caption;
        const char* text;
    };
    // E is passed as the error text, so it marks where that text lands. Warning 15 chooses by
    // code: 0 and 89 give the changed-elsewhere text and ignore t1, while 40 names t1 with its
    // trailing blanks cut.
    const Case cases[] = {
        {34, 40, "Delete", "ZM01D", "Transaction Framing Error",
         "Klaida: (E) attempting to frame the delete transaction on ZM01D.  Delete transaction cancelled."},
        {15, 0, "whatever", "", "Pakeitimo klaida", "Įrašas pakeistas kitoje darbo vietoje."},
        {15, 89, "whatever", "", "Pakeitimo klaida", "Įrašas pakeistas kitoje darbo vietoje."},
        {15, 40, "ZM01D   ", "", "Update Operation Error",
         "An error (E) was experienced when attempting to update a record from the file.  Probable Cause: ZM01D."},
        {24, 40, "ZM0:TN_KEY", "", "Duplicate Key Error",
         "          Toks įrašas jau yra ! |Šio įrašo įtraukimas sukuria pasikartojimą  rakte:ZM0:TN_KEY"},
        {6, 0, "ZM01D_T", "", "Neaprašytas modulis", "Funkcija / procedūra ZM01D_T dar neaprašyta."},
        {30, 2, "..\\dat\\PAVAD", "", "Bylos atidarymo klaida", "Bylos (..\\dat\\PAVAD) nepavyko atidaryti.|Klaida: E."},
    };
    for (const auto& c : cases) {
        ui::Warning w = ui::buildWarning(c.id, c.code, QStringLiteral("E"), QString::fromUtf8(c.t1), QString::fromUtf8(c.t2));
        EXPECT_EQ(w.msg.caption, QString::fromUtf8(c.caption)) << c.id;
        EXPECT_EQ(w.msg.text, QString::fromUtf8(c.text)) << c.id;
    }
    EXPECT_TRUE(ui::buildWarning(1, 47, {}, {}, {}).fatal);
    EXPECT_EQ(ui::buildWarning(32, 0, {}, {}, {}).msg.defaultButton, ui::B_CANCEL);
}

TEST(Warnings, ErrorTextUsesTheEnginesOwnMessageFor90AndIsCut) {
    ErrorState e;
    e.code = 90;
    e.text = QStringLiteral("File System Error");
    e.fileCode = 1555;
    e.fileText = QStringLiteral("disk I/O error   ");
    // For code 90 the engine's text loses its trailing blanks and gains its own code in brackets;
    // the general text is not used.
    EXPECT_EQ(ui::errorText(e), QStringLiteral("disk I/O error (1555)"));
    e.code = 35;
    e.text = QString(200, QLatin1Char('x'));
    // The engine text is still set, but with code 35 the general text is taken and its 200
    // characters are cut to 150.
    EXPECT_EQ(ui::errorText(e).size(), 150);
}

TEST(Warnings, SavedErrorIsReportedOnceThenTheCurrentOne) {
    Installation inst(Backend::SQLite);
    Context ctx(inst.store());
    ScriptedSeam seam;
    auto& t = ctx.table<db::ZM01D>();
    ASSERT_TRUE(t.create());
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(ctx.begin(2, {&t}));
    t.clear();
    t.rec.TN = 1;
    ASSERT_TRUE(t.add());
    // The buffer still holds number 1, so the second add meets the record just stored and fails
    // with code 40.
    ASSERT_FALSE(t.add());  // duplicate
    // Keeps the duplicate error for the next warning and rolls the transaction back, so the first
    // add is undone as well.
    ui::RISAVEERROR(ctx);
    EXPECT_FALSE(ctx.inTransaction());
    t.clear();
    t.get(db::ZM01D::TN_KEY);  // not found: a later error
    // The context's current error has moved on to 35, so the 40 shown next can come only from the
    // saved state.
    EXPECT_EQ(ctx.errorCode(), E_NOT_FOUND);
    ui::STANDARDWARNING(ctx, 14);
    EXPECT_TRUE(seam.shown.back().text.contains(QStringLiteral("(40)")));
    // The same warning again: the first one used up the saved error, so this one reports the
    // current 35.
    ui::STANDARDWARNING(ctx, 14);
    EXPECT_TRUE(seam.shown.back().text.contains(QStringLiteral("(35)")));
}

TEST(Warnings, FatalWarningsEndTheProgram) {
    Installation inst(Backend::SQLite);
    Context ctx(inst.store());
    ScriptedSeam seam;
    // Warning 4 ends the program without an answer being scripted, while warning 2 leaves it to
    // the button: Yes returns to the caller, No ends it. The end arrives as an exception, which
    // lets the test go on.
    EXPECT_THROW(ui::STANDARDWARNING(ctx, 4, QStringLiteral("x")), ProgramEnded);
    seam.answers = {ui::B_YES};
    EXPECT_EQ(ui::STANDARDWARNING(ctx, 2, QStringLiteral("x")), ui::B_YES);
    seam.answers = {ui::B_NO};
    EXPECT_THROW(ui::STANDARDWARNING(ctx, 2, QStringLiteral("x")), ProgramEnded);
    EXPECT_EQ(ui::STANDARDWARNING(ctx, 35, QStringLiteral("ZM01D")), 0);
}

// A box taken away leaves the console behind, not an empty slot: a window
// closing down after the event loop may still warn.
TEST(Warnings, AfterTheBoxIsTakenAwayAWarningTakesItsDefaultButton) {
    Installation inst(Backend::SQLite);
    Context ctx(inst.store());
    {
        // The inner scope matters: the box is taken away when seam is destroyed at its end, while
        // ctx lives on for the warning after it. The throw inside shows that the scripted answer
        // was in use until then.
        ScriptedSeam seam;
        seam.answers = {ui::B_NO};
        EXPECT_THROW(ui::STANDARDWARNING(ctx, 2, QStringLiteral("x")), ProgramEnded);
    }
    // Warning 32 has Cancel as its default button, which differs from the No scripted earlier, so
    // an answer left over from the box would be noticed.
    EXPECT_EQ(ui::STANDARDWARNING(ctx, 32, QStringLiteral("x")), ui::B_CANCEL);
}

}  // namespace
