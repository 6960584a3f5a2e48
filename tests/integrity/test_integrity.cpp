// The integrity procedures of the shared tables on both backends: carrying
// a changed key, cascaded deletes, the refusal, the lock time-out and a
// record changed at another workstation.
#include "integrity/integrity.h"
#include "support/fixture.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"

#include <chrono>
#include <gtest/gtest.h>

using namespace st;
using testing_support::Installation;

namespace {

// Answers every warning with its default button and notes what it showed
// and whether the window still had a transaction open at that moment.
class Seam final : public ui::MessageSeam {
public:
    explicit Seam(std::vector<Context*> watched = {}) : watched_(std::move(watched)) { ui::setMessageSeam(this); }
    ~Seam() override { ui::setMessageSeam(nullptr); }
    int ask(const ui::MessageRequest& m) override {
        shown.push_back(m);
        for (Context* c : watched_)
            if (c->inTransaction()) heldDuringMessage = true;
        return m.defaultButton;
    }
    [[noreturn]] void endProgram(int code) override { throw testing_support::ProgramEnded{code}; }
    void watch(Context* c) { watched_.push_back(c); }
    QStringList captions() const {
        QStringList out;
        for (const auto& m : shown) out << m.caption;
        return out;
    }
    std::vector<ui::MessageRequest> shown;
    bool heldDuringMessage = false;

private:
    std::vector<Context*> watched_;
};

// The dependants of an employee card, as the rules list them.
std::vector<const TableDecl*> employeeDependants() {
    std::vector<const TableDecl*> out;
    for (const auto& rel : ri::rulesFor(db::ZM01D::decl())->relations) out.push_back(rel.dependant);
    return out;
}

class Integrity : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::PostgreSQL && testing_support::pgConninfo().isEmpty())
            GTEST_SKIP() << "no PostgreSQL server (SUITE_TEST_PG)";
        inst = std::make_unique<Installation>(GetParam());
        ASSERT_TRUE(inst->ready());
        ctx = std::make_unique<Context>(inst->store());
        seam = std::make_unique<Seam>(std::vector<Context*>{ctx.get()});
    }
    void TearDown() override {
        seam.reset();
        ctx.reset();
        inst.reset();
    }

    // Opens (creating when missing) the context's instance of a table.
    Table& opened(Context& c, const TableDecl& d) {
        Table& t = *c.table(d);
        if (!t.isOpen() && !t.open()) {
            EXPECT_TRUE(t.create()) << d.label;
            EXPECT_TRUE(t.open()) << d.label;
        }
        return t;
    }
    // A row of a dependant: its link value, and `n` (unique in the test) in
    // the next component of the access key so the rows differ.
    void addRow(Context& c, const TableDecl& d, const char* link, const char* key, int value, int n) {
        Table& t = opened(c, d);
        t.clear();
        ASSERT_TRUE(t.setField(d.fieldIndex(link), value));
        // Unique keys of the table must not repeat either: whatever of them
        // can hold `n` gets it.
        const int linkField = d.fieldIndex(link);
        for (const KeyDecl& u : d.keys)
            if (u.unique())
                for (const KeyComp& kc : u.comps)
                    if (kc.field != linkField) t.setField(kc.field, n, kc.element);
        const KeyDecl& k = d.keys[size_t(d.keyIndex(key))];
        for (size_t i = 1; i < k.comps.size(); ++i) t.setField(k.comps[i].field, n, k.comps[i].element);
        ASSERT_TRUE(t.add()) << d.label << " " << c.errorCode();
    }
    void addDependants(int tn, int rows) {
        for (const auto& rel : ri::rulesFor(db::ZM01D::decl())->relations)
            for (int i = 1; i <= rows; ++i) addRow(*ctx, *rel.dependant, rel.linkField, rel.accessKey, tn, tn * 100 + i);
    }
    // How many rows of a table have `value` in `field`, read by a fresh window.
    int count(const TableDecl& d, const char* field, int value) {
        Context c(inst->store());
        Table& t = opened(c, d);
        int n = 0;
        t.set(0);
        while (t.next())
            if (t.field(d.fieldIndex(field)).toInt() == value) ++n;
        EXPECT_EQ(c.errorCode(), E_EOF);
        return n;
    }
    Tbl<db::ZM01D>& card(Context& c) {
        opened(c, db::ZM01D::decl());
        return c.table<db::ZM01D>();
    }
    void addEmployee(int tn, const QString& name) {
        auto& t = card(*ctx);
        t.clear();
        t.rec.TN = int16_t(tn);
        t.rec.PVT = name;
        ASSERT_TRUE(t.add()) << ctx->errorCode();
    }
    // What a browse does before it starts the form: the row read again
    // under a watch; then the form's snapshot.
    Tbl<db::ZM01D>& edit(Context& c, int tn) {
        auto& t = card(c);
        t.clear();
        t.rec.TN = int16_t(tn);
        t.watch();
        EXPECT_TRUE(t.get(db::ZM01D::TN_KEY)) << tn;
        ri::RISNAP(t);
        return t;
    }

    std::unique_ptr<Installation> inst;
    std::unique_ptr<Context> ctx;
    std::unique_ptr<Seam> seam;
};

TEST_P(Integrity, AChangedStaffNumberIsCarriedToEveryDependantOnceEitherWay) {
    // 5 sorts between 2 and 9, and employee 7 sits between 5 and 9.
    struct Case {
        int from, to;
    };
    for (Case c : {Case{5, 9}, Case{9, 2}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        TearDown();
        SetUp();
        addEmployee(c.from, QStringLiteral("Keičiamas"));
        addEmployee(7, QStringLiteral("Kaimynas"));
        addDependants(c.from, 12);  // more than one page of a walk
        addDependants(7, 2);

        auto& t = edit(*ctx, c.from);
        t.rec.TN = int16_t(c.to);
        EXPECT_EQ(ri::RIUPDATE(t, 1), 0);
        EXPECT_TRUE(seam->shown.empty()) << seam->captions().join(',').toStdString();
        for (const auto& rel : ri::rulesFor(db::ZM01D::decl())->relations) {
            EXPECT_EQ(count(*rel.dependant, "TN", c.to), 12) << rel.dependant->label;
            EXPECT_EQ(count(*rel.dependant, "TN", c.from), 0) << rel.dependant->label;
            EXPECT_EQ(count(*rel.dependant, "TN", 7), 2) << rel.dependant->label;
        }
        EXPECT_EQ(count(db::ZM01D::decl(), "TN", c.to), 1);
        EXPECT_FALSE(ctx->inTransaction());

        // Saving again with the same number moves nothing.
        t.rec.PVT = QStringLiteral("Vėl keičiamas");
        EXPECT_EQ(ri::RIUPDATE(t, 1), 0);
        for (const auto& rel : ri::rulesFor(db::ZM01D::decl())->relations) {
            EXPECT_EQ(count(*rel.dependant, "TN", c.to), 12) << rel.dependant->label;
            EXPECT_EQ(count(*rel.dependant, "TN", 7), 2) << rel.dependant->label;
        }
    }
}

TEST_P(Integrity, ADuplicateStopsTheChangeAndEverythingIsRolledBack) {
    addEmployee(1, QStringLiteral("Pirmas"));
    addEmployee(2, QStringLiteral("Antras"));
    addDependants(1, 3);

    // The number of another employee: the card itself cannot be written.
    auto& t = edit(*ctx, 1);
    t.rec.TN = 2;
    EXPECT_EQ(ri::RIUPDATE(t, 1), 1);
    ASSERT_EQ(seam->shown.size(), 1u);
    EXPECT_EQ(seam->shown[0].caption, QStringLiteral("Update Operation Error"));
    EXPECT_TRUE(seam->shown[0].text.endsWith(QStringLiteral("Probable Cause: ZM01D."))) << seam->shown[0].text.toStdString();

    // A free number, but a yearly-entitlement row of that number would be
    // repeated: the carry fails on PRATOST after the tables before it moved.
    addRow(*ctx, db::PRATOST::decl(), "TN", "DATA_KEY", 3, 102);
    seam->shown.clear();
    t.rec.TN = 3;
    EXPECT_EQ(ri::RIUPDATE(t, 1), 1);
    ASSERT_EQ(seam->shown.size(), 1u);
    EXPECT_EQ(seam->shown[0].caption, QStringLiteral("Update Operation Error"));
    EXPECT_TRUE(seam->shown[0].text.endsWith(QStringLiteral("Probable Cause: PRATOST."))) << seam->shown[0].text.toStdString();
    EXPECT_FALSE(seam->heldDuringMessage);
    EXPECT_EQ(count(db::ZM01D::decl(), "TN", 1), 1);
    EXPECT_EQ(count(db::ZM01D::decl(), "TN", 3), 0);
    for (const TableDecl* d : employeeDependants()) EXPECT_EQ(count(*d, "TN", 1), 3) << d->label;
    EXPECT_EQ(count(db::PRATOST::decl(), "TN", 3), 1);
    // The failed dependant's buffer is left with the new number.
    EXPECT_EQ(ctx->table<db::PRATOST>().rec.TN, 3);

    // The form's watch survives the rolled-back write: a change made at
    // another workstation now is still detected on the retry.
    {
        Context other(inst->store());
        auto& o = card(other);
        o.clear();
        o.rec.TN = 1;
        ASSERT_TRUE(o.get(db::ZM01D::TN_KEY));
        o.rec.ADR = QStringLiteral("Kitur pakeistas");
        ASSERT_TRUE(o.put());
    }
    seam->shown.clear();
    EXPECT_EQ(ri::RIUPDATE(t, 1), 2);
    EXPECT_EQ(t.rec.ADR.str(), QStringLiteral("Kitur pakeistas"));
}

TEST_P(Integrity, DeletingAnEmployeeTakesEveryDependantRow) {
    addEmployee(4, QStringLiteral("Šalinamas"));
    addEmployee(6, QStringLiteral("Lieka"));
    addEmployee(8, QStringLiteral("Be nieko"));
    addDependants(4, 3);
    addDependants(6, 2);

    auto& t = edit(*ctx, 4);
    EXPECT_EQ(ri::RIDELETE(t), 0);
    for (const TableDecl* d : employeeDependants()) {
        EXPECT_EQ(count(*d, "TN", 4), 0) << d->label;
        EXPECT_EQ(count(*d, "TN", 6), 2) << d->label;
    }
    EXPECT_EQ(count(db::ZM01D::decl(), "TN", 4), 0);

    auto& none = edit(*ctx, 8);
    EXPECT_EQ(ri::RIDELETE(none), 0);
    EXPECT_EQ(count(db::ZM01D::decl(), "TN", 8), 0);
    EXPECT_EQ(count(db::ZM01D::decl(), "TN", 6), 1);
    EXPECT_TRUE(seam->shown.empty()) << seam->shown.front().text.toStdString();
}

TEST_P(Integrity, AScheduleATimesheetUsesCannotBeDeletedButCanBeRenumbered) {
    auto& graf = ctx->table<db::DTGRAF>();
    opened(*ctx, db::DTGRAF::decl());
    for (int nr : {4, 5}) {
        graf.clear();
        graf.rec.NR = nr;
        graf.rec.METAI = 2024;
        graf.rec.MENUO = uint8_t(nr);
        ASSERT_TRUE(graf.add());
    }
    opened(*ctx, db::DTABEL::decl());
    auto& tab = ctx->table<db::DTABEL>();
    tab.clear();
    tab.rec.TN = 1;
    tab.rec.DGRNN = 4;
    ASSERT_TRUE(tab.add());

    graf.clear();
    graf.rec.NR = 4;
    ASSERT_TRUE(graf.get(db::DTGRAF::NE_KEY));
    EXPECT_EQ(ri::RIDELETE(graf), 1);
    ASSERT_EQ(seam->shown.size(), 1u);
    EXPECT_EQ(seam->shown[0].caption, QStringLiteral("Ryšių integralumo šalinimo klaida"));
    EXPECT_TRUE(seam->shown[0].text.contains(QStringLiteral("lentelė DTABEL."))) << seam->shown[0].text.toStdString();
    EXPECT_FALSE(seam->heldDuringMessage);
    EXPECT_EQ(count(db::DTGRAF::decl(), "NR", 4), 1);
    EXPECT_EQ(count(db::DTABEL::decl(), "DGRNN", 4), 1);

    // A change, its number included, is not refused and leaves the timesheets.
    seam->shown.clear();
    graf.clear();
    graf.rec.NR = 4;
    graf.watch();
    ASSERT_TRUE(graf.get(db::DTGRAF::NE_KEY));
    ri::RISNAP(graf);
    graf.rec.NR = 14;
    EXPECT_EQ(ri::RIUPDATE(graf, 1), 0);
    EXPECT_EQ(count(db::DTGRAF::decl(), "NR", 14), 1);
    EXPECT_EQ(count(db::DTABEL::decl(), "DGRNN", 4), 1);

    // No timesheet of its own: it goes.
    graf.clear();
    graf.rec.NR = 5;
    ASSERT_TRUE(graf.get(db::DTGRAF::NE_KEY));
    EXPECT_EQ(ri::RIDELETE(graf), 0);
    EXPECT_EQ(count(db::DTGRAF::decl(), "NR", 5), 0);
    EXPECT_TRUE(seam->shown.empty());
}

// An order's lines follow its id: a changed id is carried to them, and
// another station's line under the id of an order deleted meanwhile is
// refused.  A trip order's delete takes its lines; a group vacation
// order's leaves them to the order form's own delete, which takes them with
// the vacation records they stand for.
TEST_P(Integrity, AnOrdersLinesFollowItsIdAndNoneComesUnderAGoneOrder) {
    const struct {
        const TableDecl* order;
        const TableDecl* line;
        bool linesGoWithIt;
    } cases[] = {
        {&db::KOM_DIRA::decl(), &db::KOM_DIRB::decl(), true},
        {&db::ATOISA::decl(), &db::ATOISB::decl(), false},
    };
    Context other(inst->store());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order->label);
        Table& a = opened(*ctx, *c.order);
        for (int id : {10, 20}) {
            addRow(*ctx, *c.order, "ID", "ID_KEY", id, id);
            for (int i = 1; i <= 3; ++i) addRow(*ctx, *c.line, "ID", "ID_KEY", id, id * 100 + i);
        }
        const int idField = c.order->fieldIndex("ID");
        a.clear();
        a.setField(idField, 10);
        a.watch();
        ASSERT_TRUE(a.get(c.order->keyIndex("ID_KEY")));
        ri::RISNAP(a);
        a.setField(idField, 30);
        EXPECT_EQ(ri::RIUPDATE(a, 1), 0);
        EXPECT_EQ(count(*c.line, "ID", 30), 3);
        EXPECT_EQ(count(*c.line, "ID", 10), 0);

        EXPECT_EQ(ri::RIDELETE(a), 0);
        EXPECT_EQ(count(*c.order, "ID", 30), 0);
        EXPECT_EQ(count(*c.line, "ID", 30), c.linesGoWithIt ? 0 : 3);
        EXPECT_EQ(count(*c.line, "ID", 20), 3);
        EXPECT_EQ(count(*c.order, "ID", 20), 1);
        EXPECT_TRUE(seam->shown.empty());

        // Another station's line: refused under the order gone, taken
        // under the one still stored.
        Table& l = opened(other, *c.line);
        const int link = c.line->fieldIndex("ID");
        l.clear();
        l.setField(link, 30);
        EXPECT_FALSE(l.add());
        EXPECT_EQ(other.errorCode(), E_NOT_FOUND);
        EXPECT_EQ(count(*c.line, "ID", 30), c.linesGoWithIt ? 0 : 3);
        ASSERT_NO_FATAL_FAILURE(addRow(other, *c.line, "ID", "ID_KEY", 20, 2099));
        EXPECT_EQ(count(*c.line, "ID", 20), 4);
    }
}

TEST_P(Integrity, ATransactionOpenElsewhereOnADependantStopsTheCallAfterTwoSeconds) {
    addEmployee(1, QStringLiteral("Vienas"));
    addDependants(1, 2);
    auto& t = edit(*ctx, 1);
    t.rec.PVT = QStringLiteral("Nauja pavardė");

    // The card's lists keep the dependants open in this window, as the
    // employee card does while it is shown.
    std::vector<std::unique_ptr<ui::TableUse>> lists;
    for (const TableDecl* d : employeeDependants()) lists.push_back(std::make_unique<ui::TableUse>(*ctx->table(*d), 1));

    Context other(inst->store());
    Table& atost = opened(other, *employeeDependants().front());
    ASSERT_TRUE(other.begin(2, {&atost}));
    atost.clear();
    atost.setField(atost.decl().fieldIndex("TN"), 2);
    ASSERT_TRUE(atost.add());

    struct Case {
        const char* op;
    };
    for (Case c : {Case{"Update"}, Case{"Delete"}}) {
        SCOPED_TRACE(c.op);
        seam->shown.clear();
        auto t0 = std::chrono::steady_clock::now();
        int r = QLatin1String(c.op) == QLatin1String("Update") ? ri::RIUPDATE(t, 1) : ri::RIDELETE(t);
        auto waited = std::chrono::steady_clock::now() - t0;
        EXPECT_EQ(r, 1);
        EXPECT_GE(waited, std::chrono::milliseconds(1500));
        EXPECT_LT(waited, std::chrono::seconds(6));
        ASSERT_EQ(seam->shown.size(), 1u);
        EXPECT_EQ(seam->shown[0].caption, QStringLiteral("Transaction Framing Error"));
        QString op = QString::fromLatin1(c.op);
        EXPECT_TRUE(seam->shown[0].text.endsWith(QStringLiteral(" attempting to frame the ") + op.toLower() +
                                                 QStringLiteral(" transaction on ZM01D.  ") + op +
                                                 QStringLiteral(" transaction cancelled.")))
            << seam->shown[0].text.toStdString();
        EXPECT_FALSE(ctx->inTransaction());
        // Every dependant is given back.
        for (const TableDecl* d : employeeDependants()) EXPECT_EQ(ctx->table(*d)->used(), 1) << d->label;
    }
    other.rollback();
    EXPECT_EQ(count(db::ZM01D::decl(), "TN", 1), 1);
    {
        Context c(inst->store());
        auto& k = card(c);
        k.clear();
        k.rec.TN = 1;
        ASSERT_TRUE(k.get(db::ZM01D::TN_KEY));
        EXPECT_EQ(k.rec.PVT.str(), QStringLiteral("Vienas"));
    }
    for (const TableDecl* d : employeeDependants()) EXPECT_EQ(count(*d, "TN", 1), 2) << d->label;

    // Once the other transaction is gone the same save goes through.
    seam->shown.clear();
    EXPECT_EQ(ri::RIUPDATE(t, 1), 0);
    EXPECT_TRUE(seam->shown.empty());
}

TEST_P(Integrity, ARecordChangedElsewhereReturnsTwoAndIsReadAgain) {
    struct Case {
        uint8_t fromForm;
        const char* caption;
    };
    for (Case c : {Case{1, "Įrašas nebuvo pakeistas"}, Case{0, "Pakeitimo klaida"}}) {
        SCOPED_TRACE(int(c.fromForm));
        TearDown();
        SetUp();
        addEmployee(1, QStringLiteral("Vienas"));
        auto& t = edit(*ctx, 1);
        {
            Context other(inst->store());
            auto& o = card(other);
            o.clear();
            o.rec.TN = 1;
            ASSERT_TRUE(o.get(db::ZM01D::TN_KEY));
            o.rec.PVT = QStringLiteral("Kitoje vietoje");
            ASSERT_TRUE(o.put());
        }
        t.rec.ADR = QStringLiteral("Mano adresas");
        EXPECT_EQ(ri::RIUPDATE(t, c.fromForm), 2);
        ASSERT_EQ(seam->shown.size(), 1u);
        EXPECT_EQ(seam->shown[0].caption, QString::fromUtf8(c.caption));
        EXPECT_FALSE(seam->heldDuringMessage);
        EXPECT_EQ(t.rec.PVT.str(), QStringLiteral("Kitoje vietoje"));
        EXPECT_EQ(t.rec.ADR.str(), QString());

        // Under the new watch the next write goes through.
        t.rec.ADR = QStringLiteral("Mano adresas");
        EXPECT_EQ(ri::RIUPDATE(t, c.fromForm), 0);
        EXPECT_EQ(seam->shown.size(), 1u);
    }
}

// A window holding its record is in the middle of saving it when the
// server ends every session (as a restart does): that save is told the loss
// and keeps nothing, and the next one saves the window's values at once,
// under the hold taken again, without a word of a change elsewhere, for
// nobody changed the record meanwhile.
TEST_P(Integrity, AWindowSavingWhenItsSessionEndsSavesAtTheNextTry) {
    if (GetParam() != Backend::PostgreSQL) GTEST_SKIP() << "the embedded store has no session to lose";
    addEmployee(1, QStringLiteral("Vienas"));
    auto admin = inst->secondStore();
    auto& t = card(*ctx);
    t.clear();
    t.rec.TN = 1;
    t.hold(1);
    ASSERT_TRUE(t.get(db::ZM01D::TN_KEY));
    ri::RISNAP(t);
    t.rec.ADR = QStringLiteral("Mano adresas");
    bool first = true;
    ri::SideWrites side;
    side.write = [&] {
        if (first) testing_support::endSessions(*admin);
        first = false;
        return true;
    };
    EXPECT_EQ(ri::RIUPDATE(t, 1, side), 1);
    ASSERT_EQ(seam->shown.size(), 1u);
    EXPECT_TRUE(seam->shown[0].text.contains(QStringLiteral("Nutrūko ryšys su duomenų bazės serveriu")))
        << seam->shown[0].text.toStdString();
    seam->shown.clear();
    EXPECT_EQ(ri::RIUPDATE(t, 1, side), 0);
    EXPECT_TRUE(seam->captions().isEmpty()) << seam->captions().join(QLatin1Char('|')).toStdString();
    auto another = inst->secondStore();
    Context other(*another);
    auto& o = card(other);
    o.clear();
    o.rec.TN = 1;
    ASSERT_TRUE(o.get(db::ZM01D::TN_KEY));
    EXPECT_EQ(o.rec.ADR.str(), QStringLiteral("Mano adresas"));
    o.rec.ADR = QStringLiteral("Kitoje vietoje");
    EXPECT_FALSE(o.put());
    EXPECT_EQ(other.errorCode(), E_HELD);
}

TEST_P(Integrity, AfterAChangeElsewhereTheCarryStartsFromTheStoredNumber) {
    addEmployee(1, QStringLiteral("Vienas"));
    addDependants(1, 2);
    auto& t = edit(*ctx, 1);
    {
        // Another window renumbers the employee meanwhile, through its own form.
        Context other(inst->store());
        auto& o = edit(other, 1);
        o.rec.TN = 2;
        ASSERT_EQ(ri::RIUPDATE(o, 1), 0);
    }
    t.rec.TN = 3;
    ASSERT_EQ(ri::RIUPDATE(t, 1), 2);
    EXPECT_EQ(int(t.rec.TN), 2);
    t.rec.TN = 3;
    EXPECT_EQ(ri::RIUPDATE(t, 1), 0);
    for (const TableDecl* d : employeeDependants()) {
        EXPECT_EQ(count(*d, "TN", 3), 2) << d->label;
        EXPECT_EQ(count(*d, "TN", 2), 0) << d->label;
    }
}

TEST_P(Integrity, MissingDependantFilesAreCreatedAndTablesInUseStayOpen) {
    addEmployee(1, QStringLiteral("Vienas"));
    // A list of this window still uses SEIMA.
    Table& seima = *ctx->table(db::SEIMA::decl());
    ui::TableUse inUse(seima, 1);
    ASSERT_TRUE(inUse.ok());

    auto& t = edit(*ctx, 1);
    t.rec.TN = 5;
    EXPECT_EQ(ri::RIUPDATE(t, 1), 0);
    EXPECT_TRUE(seam->shown.empty());
    EXPECT_TRUE(seima.isOpen());
    EXPECT_EQ(seima.used(), 1);
    for (const TableDecl* d : employeeDependants()) {
        if (d == &db::SEIMA::decl()) continue;
        EXPECT_FALSE(ctx->table(*d)->isOpen()) << d->label;
        Context c(inst->store());
        EXPECT_TRUE(c.table(*d)->open()) << d->label;  // the file exists now
    }
}

TEST_P(Integrity, ANewCardTakesNoRowsThatBelongToNobody) {
    // A form that adds the card as it opens took its snapshot before the
    // card had a number.
    addRow(*ctx, db::ATOST::decl(), "TN", "TN_KEY", 0, 1);
    auto& t = card(*ctx);
    t.clear();
    ri::RISNAP(t);
    t.rec.TN = 5;
    t.rec.PVT = QStringLiteral("Naujas");
    ASSERT_TRUE(t.add());
    t.rec.ADR = QStringLiteral("Adresas");
    EXPECT_EQ(ri::RIUPDATE(t, 1), 0);
    EXPECT_EQ(count(db::ATOST::decl(), "TN", 0), 1);
    EXPECT_EQ(count(db::ATOST::decl(), "TN", 5), 0);
}

TEST_P(Integrity, ARecordDeletedElsewhereIsNotDeletedAgain) {
    addEmployee(1, QStringLiteral("Vienas"));
    auto& t = edit(*ctx, 1);
    {
        Context other(inst->store());
        auto& o = card(other);
        o.clear();
        o.rec.TN = 1;
        ASSERT_TRUE(o.get(db::ZM01D::TN_KEY));
        ASSERT_TRUE(o.del());
    }
    EXPECT_EQ(ri::RIDELETE(t), 1);
    ASSERT_EQ(seam->shown.size(), 1u);
    EXPECT_EQ(seam->shown[0].caption, QStringLiteral("Šalinimo operacijos klaida"));
    EXPECT_TRUE(seam->shown[0].text.endsWith(QStringLiteral("bylos ZM01D."))) << seam->shown[0].text.toStdString();
}

TEST_P(Integrity, TheCompanyRecordIsWrittenThroughItsOneBufferForThePrograms) {
    auto& z = ctx->table<db::ZIM14>();
    ASSERT_TRUE(ui::CHECKOPEN(z, 1));
    z.clear();
    z.rec.IP = QStringLiteral("UAB Pirmoji");
    ASSERT_TRUE(z.add());
    // A parameter window of another window changes it through the same buffer.
    Context report(inst->store());
    auto& same = report.table<db::ZIM14>();
    same.rec.IP = QStringLiteral("UAB Antroji");
    EXPECT_EQ(ri::RIUPDATE(same, 0), 0);
    EXPECT_FALSE(report.inTransaction());
    auto program = inst->secondStore();
    Context fresh(*program);
    auto& other = fresh.table<db::ZIM14>();
    ASSERT_TRUE(other.open());
    other.set(-1);
    ASSERT_TRUE(other.next());
    EXPECT_EQ(other.rec.IP.str(), QStringLiteral("UAB Antroji"));
    EXPECT_TRUE(seam->shown.empty());
}

// A window that holds the company record writes it through its integrity
// procedure (the hold outside the procedure's transaction); another window
// meanwhile is refused with warning 15 and the hold's error.
TEST_P(Integrity, AWindowsOwnHoldOfTheCompanyRecordDoesNotBlockItsChange) {
    auto& z = ctx->table<db::ZIM14>();
    ASSERT_TRUE(ui::CHECKOPEN(z, 1));
    z.clear();
    z.rec.IP = QStringLiteral("UAB Pirmoji");
    ASSERT_TRUE(z.add());
    ASSERT_TRUE(z.holdCurrent(1));
    z.rec.IP = QStringLiteral("UAB Laikanti");
    EXPECT_EQ(ri::RIUPDATE(z, 0), 0);
    EXPECT_TRUE(seam->shown.empty()) << seam->shown[0].text.toStdString();
    Context report(inst->store());
    auto& same = report.table<db::ZIM14>();
    same.rec.IP = QStringLiteral("UAB Kita");
    EXPECT_EQ(ri::RIUPDATE(same, 0), 1);
    ASSERT_EQ(seam->shown.size(), 1u);
    EXPECT_TRUE(seam->shown[0].text.contains(QStringLiteral("(43)"))) << seam->shown[0].text.toStdString();
    z.release();
    same.rec.IP = QStringLiteral("UAB Kita");
    EXPECT_EQ(ri::RIUPDATE(same, 0), 0);
}

// On the server a save locks rows: another program writes another row of a
// table the save writes meanwhile, when the save's side rows are the
// record's own; side rows of any other kind take their tables whole, and
// that write waits its time-out.
TEST_P(Integrity, ASaveTakesItsSideTablesWholeUnlessItsSideRowsAreItsOwn) {
    if (GetParam() != Backend::PostgreSQL) GTEST_SKIP() << "the embedded store has one writer at a time";
    addEmployee(1, QStringLiteral("Vienas"));
    auto& p = ctx->table<db::PAVAD>();
    ASSERT_TRUE(p.create() && p.open());
    for (int code : {1, 2}) {
        p.clear();
        p.rec.ZNR = 5;
        p.rec.KOD = int16_t(code);
        p.rec.PAV = QStringLiteral("Kodas %1").arg(code);
        ASSERT_TRUE(p.add());
    }
    StoreConfig cfg = inst->config();
    cfg.busyTimeoutMs = 1000;
    Store program(cfg);
    struct Case {
        bool own;
        bool written;  // by the other program, while the save is under way
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.own);
        auto& t = edit(*ctx, 1);
        t.rec.PVT = QStringLiteral("Pakeistas %1").arg(c.own);
        bool written = false;
        int code = 0;
        ri::SideWrites side{{&p},
                            [&] {
                                p.clear();
                                p.rec.ZNR = 5;
                                p.rec.KOD = 1;
                                if (!p.get(db::PAVAD::NR_KEY)) return false;
                                p.rec.PAV = QStringLiteral("Savas");
                                if (!p.put()) return false;
                                Context other(program);
                                auto& o = other.table<db::PAVAD>();
                                if (!o.open()) return false;
                                o.clear();
                                o.rec.ZNR = 5;
                                o.rec.KOD = 2;
                                if (!o.get(db::PAVAD::NR_KEY)) return false;
                                o.rec.PAV = QStringLiteral("Kito");
                                written = o.put();
                                code = other.errorCode();
                                return true;
                            },
                            c.own};
        EXPECT_EQ(ri::RIUPDATE(t, 1, side), 0);
        EXPECT_EQ(written, c.written);
        if (!c.written) {
            EXPECT_EQ(code, E_LOCKED);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, Integrity, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

TEST(IntegrityRules, WhichProceduresExistAndTheNamesInMessages) {
    struct Case {
        const TableDecl* d;
        bool update, remove;
        const char* name;
    };
    const Case cases[] = {
        {&db::ZM01D::decl(), true, true, "ZM01D"},         {&db::ATEST::decl(), true, true, "atest"},
        {&db::SVENTINES::decl(), true, true, "Sventines"}, {&db::QSD12::decl(), false, true, "qsd12"},
        {&db::QMAIL::decl(), true, false, "qmail"},        {&db::ZIM14::decl(), true, false, "ZIM14"},
        {&db::DTALIAS::decl(), true, true, "DTALIAS"},     {&db::ZM01A::decl(), false, false, "ZM01A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ri::hasUpdate(*c.d), c.update) << c.d->label;
        EXPECT_EQ(ri::hasDelete(*c.d), c.remove) << c.d->label;
        EXPECT_EQ(ri::nameInMessages(*c.d), QString::fromLatin1(c.name)) << c.d->label;
    }
    // Every relation names fields and keys its dependant has, the link
    // field first in the access key.
    for (const TableDecl* d : dictionary()) {
        const ri::Rules* r = ri::rulesFor(*d);
        if (!r) continue;
        for (const auto& rel : r->relations) {
            int link = rel.dependant->fieldIndex(rel.linkField);
            int key = rel.dependant->keyIndex(rel.accessKey);
            ASSERT_GE(link, 0) << rel.dependant->label;
            ASSERT_GE(key, 0) << rel.dependant->label;
            EXPECT_EQ(rel.dependant->keys[size_t(key)].comps.front().field, link) << rel.dependant->label;
            EXPECT_GE(d->fieldIndex(r->keyField), 0) << d->label;
        }
    }
}

TEST(IntegrityRules, ACallWithoutSuchAProcedureSaysSo) {
    Installation inst(Backend::SQLite);
    Context ctx(inst.store());
    Seam seam;
    auto& q = ctx.table<db::QSD12>();
    EXPECT_EQ(ri::RIUPDATE(q, 1), 1);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].text, QStringLiteral("Funkcija / procedūra RIUPDATE:QSD12 dar neaprašyta."));
}

}  // namespace
