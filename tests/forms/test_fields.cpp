// Forms declared by their fields: the controls the engine makes, the one
// date entry and display, the refusal of a value that cannot be stored, the
// first failing check, lookups, read-only forms and typed columns.
#include "forms/browse_view.h"
#include "forms/form.h"
#include "pavad_fixture.h"
#include "support/window_lookup.h"
#include "tables/employees.h"
#include "ui/warnings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using namespace fm;
using namespace forms_test;
using testing_support::Installation;
using R = db::PAVAD_Rec;

namespace {

// The reason shown for a control's refusal where the clerk looks: a line
// in the control's window, just below or above the control, wholly inside
// the window; empty when none is in view.
QString shownReason(QWidget* control) {
    QWidget* w = control->window();
    const QRect at(control->mapTo(w, QPoint(0, 0)), control->size());
    for (QLabel* l : w->findChildren<QLabel*>()) {
        if (!l->isVisible() || l->text() != control->property("refusal").toString()) continue;
        const QRect r(l->mapTo(w, QPoint(0, 0)), l->size());
        const bool beside =
            (r.top() == at.bottom() + 1 || r.bottom() + 1 == at.top()) && r.right() >= at.left() && r.left() <= at.right();
        if (beside && w->rect().contains(r)) return l->text();
    }
    return QString();
}

class Fields : public ::testing::TestWithParam<st::Backend> {
protected:
    void SetUp() override {
        if (!inst.ready()) GTEST_SKIP() << "no PostgreSQL server (SUITE_TEST_PG)";
        ctx = std::make_unique<st::Context>(inst.store());
        fillPavad(*ctx, 3);
        decl.table = &db::PAVAD::decl();
        decl.tableName = QStringLiteral("PAVAD");
    }
    // A form for a new entry 7/50, built from `fields` and shown.
    std::unique_ptr<FormWindow> form(const std::vector<Field>& fields) {
        auto& t = ctx->table<db::PAVAD>();
        t.clear();
        rec(t).ZNR = 7;
        rec(t).KOD = 50;
        GLOBALREQUEST(*ctx) = R_INSERT;
        auto w = std::make_unique<FormWindow>(*ctx, decl);
        EXPECT_TRUE(w->prepare());
        w->build(fields);
        w->load();
        w->show();
        return w;
    }
    template <typename M>
    QLineEdit* edit(FormWindow& w, M R::*m) {
        return qobject_cast<QLineEdit*>(w.control(m));
    }
    R& buffer() { return rec(ctx->table<db::PAVAD>()); }

    Installation inst{GetParam()};
    std::unique_ptr<st::Context> ctx;
    testing_support::ScriptedSeam seam;
    FormDecl decl;
};

TEST_P(Fields, OneDateEntryAndOneDisplayForEveryNotation) {
    auto w = form({fm::tab(QStringLiteral("Įrašas")), fm::text(&R::PAV, QStringLiteral("Pavadinimas:")),
                   fm::date(&R::PAP1, QStringLiteral("Data:")),
                   fm::date(&R::PAP2, QStringLiteral("Kita:"), QStringLiteral("@d10-b"))});
    QLineEdit* d = edit(*w, &R::PAP1);
    ASSERT_NE(d, nullptr);
    struct Case {
        const char* typed;
        int32_t day;
    };
    const int32_t march15 = st::dayNumber(1990, 3, 15);
    for (const Case& c : {Case{"15.03.1990", march15}, Case{"1990.03.15", march15}, Case{"1990-3-15", march15},
                          Case{"19900315", march15}, Case{"15.3.1990", march15}, Case{"", 0}}) {
        buffer().PAP1 = 1;
        d->setText(QString::fromLatin1(c.typed));
        EXPECT_TRUE(w->accept(d)) << c.typed;
        EXPECT_EQ(buffer().PAP1, c.day) << c.typed;
    }
    // Shown under the field's picture, whatever was typed.
    d->setText(QStringLiteral("15.03.1990"));
    w->accept(d);
    EXPECT_EQ(d->text(), QStringLiteral("1990.03.15"));
    buffer().PAP2 = march15;
    w->load();
    EXPECT_EQ(edit(*w, &R::PAP2)->text(), QStringLiteral("1990-03-15"));
    // A text that is no date is refused: the stored date stays, the control
    // shows it again and keeps the focus.
    // The reason is shown at the control, not only beeped.
    for (const char* bad : {"31.02.2024", "1990.13.01", "vakar", "15/03/1990"}) {
        edit(*w, &R::PAV)->setFocus();
        d->setProperty("refusal", QVariant());
        d->setText(QString::fromLatin1(bad));
        EXPECT_FALSE(w->accept(d)) << bad;
        EXPECT_EQ(buffer().PAP1, march15) << bad;
        EXPECT_EQ(d->text(), QStringLiteral("1990.03.15")) << bad;
        EXPECT_EQ(w->focusWidget(), d) << bad;
        EXPECT_EQ(d->property("refusal").toString(), QStringLiteral("Neteisinga data")) << bad;
    }
}

// A date shows its whole picture at the form's font however narrow the
// form is laid out, a date the caller places in a row of its own too; a
// placed date is refused as a declared one is.
TEST_P(Fields, ADateShowsItsWholePictureInTheNarrowestForm) {
    int32_t kept = st::dayNumber(2026, 7, 1);
    auto w = form({fm::tab(QStringLiteral("Įrašas")), fm::date(&R::PAP1, QStringLiteral("Data:")),
                   fm::date(&R::PAP2, QStringLiteral("Kita:"), QStringLiteral("@d10-b")), fm::column(),
                   fm::text(&R::PAV, QStringLiteral("Pavadinimas:")).chars(35)});
    QLineEdit* placed = w->placeDate(QStringLiteral("kept"), &kept);
    w->rows(w->page(QStringLiteral("Įrašas")))->addRow(QStringLiteral("Laikotarpis:"), placed);
    buffer().PAP1 = buffer().PAP2 = kept;
    w->load();
    w->resize(w->minimumSizeHint());
    QCoreApplication::processEvents();
    for (auto [e, picture] :
         {std::pair{edit(*w, &R::PAP1), "@d10."}, std::pair{edit(*w, &R::PAP2), "@d10-b"}, std::pair{placed, "@d10."}}) {
        SCOPED_TRACE(picture);
        const QString widest = fm::widestDate(QString::fromLatin1(picture), e->fontMetrics());
        EXPECT_GE(window_test::textRoom(e), e->fontMetrics().horizontalAdvance(widest)) << e->text().toStdString();
    }
    EXPECT_EQ(placed->text(), QStringLiteral("2026.07.01"));
    placed->setText(QStringLiteral("2026.02.30"));
    EXPECT_FALSE(w->ok());
    EXPECT_EQ(kept, st::dayNumber(2026, 7, 1));
    EXPECT_EQ(placed->text(), QStringLiteral("2026.07.01"));
    EXPECT_EQ(placed->property("refusal").toString(), QStringLiteral("Neteisinga data"));
    EXPECT_EQ(w->focusWidget(), placed);
}

// One way of showing a refusal for every kind: a character a number cannot
// take while typing, a number too large for its field, a value the form's
// own setter refuses.
TEST_P(Fields, EveryKindOfRefusalShowsItsReasonAtTheControl) {
    std::vector<Field> fields{fm::tab(QStringLiteral("Įrašas")),
                              fm::number(&R::PAP3, QStringLiteral("Tel.:"), QStringLiteral("@n_10b")),
                              fm::number(&R::PAP4, QStringLiteral("Suma:"), QStringLiteral("@n-_7.2"))};
    fields.push_back(
        fm::value(
            QStringLiteral("Kodas:"), [] { return QString(); }, [](const QString& s) { return !s.contains(QLatin1Char('x')); })
            .named(QStringLiteral("code"))
            .refusedWith(QStringLiteral("Be raidės x")));
    int count = 0;
    fields.push_back(fm::numberValue(QStringLiteral("Kiekis:"), &count, 0, 999).named(QStringLiteral("count")));
    auto w = form(fields);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QLineEdit* tel = edit(*w, &R::PAP3);
    QLineEdit* sum = edit(*w, &R::PAP4);
    QLineEdit* code = window_test::named<QLineEdit>(w.get(), QStringLiteral("code"));
    QTest::keyClicks(tel, QStringLiteral("8a"));
    EXPECT_EQ(tel->text(), QStringLiteral("8"));
    EXPECT_EQ(tel->property("refusal").toString(), QStringLiteral("Skaičius: iki 10 skaitm., be minuso"));
    EXPECT_EQ(shownReason(tel), QStringLiteral("Skaičius: iki 10 skaitm., be minuso"));
    QTest::keyClicks(sum, QStringLiteral("1,234"));
    EXPECT_EQ(sum->property("refusal").toString(), QStringLiteral("Skaičius: iki 3 skaitm. prieš kablelį ir 2 po jo"));
    EXPECT_EQ(shownReason(sum), QStringLiteral("Skaičius: iki 3 skaitm. prieš kablelį ir 2 po jo"));
    EXPECT_EQ(shownReason(tel), QString());  // one reason in view at a time
    code->setText(QStringLiteral("ax"));
    EXPECT_FALSE(w->accept(code));
    EXPECT_EQ(code->property("refusal").toString(), QStringLiteral("Be raidės x"));
    EXPECT_EQ(shownReason(code), QStringLiteral("Be raidės x"));
    code->setText(QStringLiteral("a"));
    EXPECT_TRUE(w->accept(code));
    auto* kept = window_test::named<QLineEdit>(w.get(), QStringLiteral("count"));
    kept->setText(QStringLiteral("1000"));
    EXPECT_FALSE(w->accept(kept));
    EXPECT_EQ(kept->property("refusal").toString(), QStringLiteral("Skaičius: iki 3 skaitm., be minuso"));
}

// A date typed wrong and left with Tab is refused and put back; the reason
// is in view at the field as the focus comes back, and stays there until
// the clerk types or leaves the field again.
TEST_P(Fields, ARefusedDateSaysWhyUntilTheClerkTypesOrLeaves) {
    auto w = form({fm::tab(QStringLiteral("Įrašas")), fm::date(&R::PAP1, QStringLiteral("Atostogų priklausymas *")),
                   fm::text(&R::PAV, QStringLiteral("Pavadinimas:"))});
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QLineEdit* d = edit(*w, &R::PAP1);
    QLineEdit* name = edit(*w, &R::PAV);
    auto typeWrong = [&] {
        d->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return d->hasFocus(); }));
        d->selectAll();
        QTest::keyClicks(d, QStringLiteral("2026.13.45"));
        QTest::keyClick(d, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_TRUE(d->hasFocus());
        EXPECT_EQ(d->text(), QString());
    };
    typeWrong();
    EXPECT_EQ(shownReason(d), QStringLiteral("Neteisinga data"));
    // Typing takes it away; so does leaving the field again.
    QTest::keyClick(d, Qt::Key_1);
    EXPECT_EQ(shownReason(d), QString());
    typeWrong();
    EXPECT_EQ(shownReason(d), QStringLiteral("Neteisinga data"));
    name->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }));
    EXPECT_EQ(shownReason(d), QString());
}

TEST_P(Fields, ANumberTakesWhileTypedOnlyWhatItsPictureHoldsAndARefusalKeepsTheFocus) {
    auto w = form({fm::tab(QStringLiteral("Įrašas")), fm::number(&R::PAP3, QStringLiteral("Tel.:"), QStringLiteral("@n_10b")),
                   fm::number(&R::PAP4, QStringLiteral("Suma:"), QStringLiteral("@n-_7.2")),
                   fm::text(&R::PAV, QStringLiteral("Pavadinimas:"))});
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QLineEdit* tel = edit(*w, &R::PAP3);
    QLineEdit* sum = edit(*w, &R::PAP4);
    struct Case {
        QLineEdit* e;
        const char* typed;
        const char* kept;
    };
    for (const Case& c :
         {Case{tel, "+37061234567", "3706123456"},                               // no sign, ten digits
          Case{tel, "8-612 345", "8612345"}, Case{sum, "-1234,567", "-123,56"},  // a sign, three digits and two decimals
          Case{sum, "12.5.3", "12.53"}}) {
        c.e->clear();
        QTest::keyClicks(c.e, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.e->text(), QString::fromLatin1(c.kept)) << c.typed;
    }
    // What fits the picture but not the stored number is refused on
    // leaving: the control shows the stored value again and keeps the focus.
    buffer().PAP3 = 861234567;
    w->load();
    tel->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tel->hasFocus(); }));
    tel->selectAll();
    QTest::keyClicks(tel, QStringLiteral("9999999999"));
    QTest::keyClick(tel, Qt::Key_Tab);
    EXPECT_TRUE(tel->hasFocus());
    EXPECT_EQ(tel->text(), QStringLiteral("861234567"));
    EXPECT_EQ(buffer().PAP3, 861234567);
    // One that fits goes in and the focus moves on.
    tel->selectAll();
    QTest::keyClicks(tel, QStringLiteral("61234567"));
    QTest::keyClick(tel, Qt::Key_Tab);
    EXPECT_EQ(buffer().PAP3, 61234567);
    EXPECT_TRUE(sum->hasFocus());
    sum->selectAll();
    QTest::keyClicks(sum, QStringLiteral("-12,5"));
    QTest::keyClick(sum, Qt::Key_Tab);
    EXPECT_EQ(buffer().PAP4.value(), st::Decimal::parse(QStringLiteral("-12.5")).value());
    EXPECT_EQ(sum->text(), QStringLiteral("-12.50"));
}

TEST_P(Fields, KindsStoreTheirValuesAndOkStopsAtTheFirstFailingCheck) {
    int firstChecks = 0;
    bool codeGood = false;
    auto w = form({
        fm::tab(QStringLiteral("Įrašas")),
        fm::text(&R::PAV, QStringLiteral("Pavadinimas:")).check([&](R& r) {
            ++firstChecks;
            return !r.PAV.isBlank();
        }),
        fm::number(&R::PAP3, QStringLiteral("Skaičius:"), QStringLiteral("@n_5B")).check([&](R&) { return codeGood; }),
        fm::column(),
        fm::options(&R::BVPZ, QStringLiteral("Rūšis:"), {{QStringLiteral("pirma"), 1}, {QStringLiteral("antra"), 2}}),
        fm::check(&R::ZNR_KOD_NEN, QStringLiteral("Nenaudojamas")),
        fm::display<R>(QStringLiteral("Rodoma:"), [](R& r) { return r.PAV.str().toUpper(); }).named(QStringLiteral("shown")),
    });
    edit(*w, &R::PAV)->setText(QStringLiteral("Naujas"));
    edit(*w, &R::PAP3)->setText(QStringLiteral("12"));
    qobject_cast<QComboBox*>(w->control(&R::BVPZ))->setCurrentIndex(1);
    qobject_cast<QCheckBox*>(w->control(&R::ZNR_KOD_NEN))->setChecked(true);
    w->ok();
    EXPECT_TRUE(w->isVisible());  // the second check refused
    EXPECT_EQ(w->focusWidget(), edit(*w, &R::PAP3));
    EXPECT_EQ(firstChecks, 1);
    EXPECT_EQ(window_test::named<QLabel>(w.get(), QStringLiteral("shown"))->text(), QStringLiteral("NAUJAS"));
    codeGood = true;
    w->ok();
    EXPECT_FALSE(w->isVisible());
    st::Context c(inst.store());
    auto& t = c.table<db::PAVAD>();
    ASSERT_TRUE(t.open());
    rec(t).ZNR = 7;
    rec(t).KOD = 50;
    ASSERT_TRUE(t.get(db::PAVAD::NR_KEY));
    EXPECT_EQ(rec(t).PAV.str(), QStringLiteral("Naujas"));
    EXPECT_EQ(rec(t).PAP3, 12);
    EXPECT_EQ(rec(t).BVPZ, 2);
    EXPECT_EQ(rec(t).ZNR_KOD_NEN, 1);
}

TEST_P(Fields, AScaledNumberAndTheRowsAboveAndBelowTheTabs) {
    auto w = form({
        fm::aboveTabs(),
        fm::number(&R::PAP1, QStringLiteral("Nuo:"), QStringLiteral("@n6.2")).scaled(2),
        fm::tab(QStringLiteral("Įrašas")),
        fm::text(&R::PAV, QStringLiteral("Pavadinimas:")),
        fm::belowTabs(),
        fm::check(&R::ZNR_KOD_NEN, QStringLiteral("Nenaudojamas")),
    });
    buffer().PAP1 = 2230;
    w->load();
    QLineEdit* from = edit(*w, &R::PAP1);
    QWidget* unused = w->control(&R::ZNR_KOD_NEN);
    // Above and below the sheet, not on a tab.
    EXPECT_FALSE(w->tabs()->isAncestorOf(from));
    EXPECT_FALSE(w->tabs()->isAncestorOf(unused));
    EXPECT_TRUE(w->tabs()->isAncestorOf(edit(*w, &R::PAV)));
    EXPECT_LT(from->mapTo(w.get(), QPoint()).y(), w->tabs()->y());
    EXPECT_GT(unused->mapTo(w.get(), QPoint()).y(), w->tabs()->geometry().bottom());
    // Stored times 100, shown and typed with its places.
    EXPECT_EQ(from->text(), QStringLiteral("22.30"));
    const std::pair<const char*, int32_t> typed[] = {{"6.5", 650}, {"", 0}, {"-1.25", -125}, {"  7 ", 700}};
    for (const auto& [text, stored] : typed) {
        from->setText(QString::fromLatin1(text));
        EXPECT_TRUE(w->accept(from)) << text;
        EXPECT_EQ(buffer().PAP1, stored) << text;
    }
    EXPECT_EQ(from->text(), QStringLiteral("7.00"));
    // What is no number is refused the one way: the stored value shown again.
    from->setText(QStringLiteral("7,5x"));
    EXPECT_FALSE(w->accept(from));
    EXPECT_EQ(buffer().PAP1, 700);
    EXPECT_EQ(from->text(), QStringLiteral("7.00"));
    w->cancel();
}

TEST_P(Fields, LookupPicksAMissingCodeAndShowsItsName) {
    int picks = 0;
    Lookup look;
    look.exists = [](int code) { return code <= 3; };
    look.pick = [&](int* code, QWidget*) {
        ++picks;
        *code = 2;
        return true;
    };
    look.name = [](int code) { return nameOf(code); };
    auto w = form({fm::lookup(&R::P_NR_GR, QStringLiteral("Grupė:"), look)});
    QLineEdit* e = edit(*w, &R::P_NR_GR);
    e->setText(QStringLiteral("1"));
    EXPECT_TRUE(w->accept(e));
    EXPECT_EQ(picks, 0);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("P_NR_GR_name"))->text(), nameOf(1));
    e->setText(QStringLiteral("9"));
    EXPECT_TRUE(w->accept(e));
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(buffer().P_NR_GR, 2);
    EXPECT_EQ(e->text(), QStringLiteral("2"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("P_NR_GR_name"))->text(), nameOf(2));
}

// Whatever shows the whole form again after a choice (a lookup's picker, a
// code typed and picked, a check that fills other fields, an option
// clicked, the form's own pick or clear) first takes what was ticked and
// chosen in the other controls, and the entry still being typed in, so it
// stays.
TEST_P(Fields, APickThatShowsTheFormAgainKeepsWhatWasTypedElsewhere) {
    FormWindow* shown = nullptr;
    auto reload = [&] { shown->load(); };
    Lookup look;
    look.exists = [](int code) { return code <= 3; };
    look.pickHere = [&](QWidget*) {
        buffer().P_NR_GR = 2;
        reload();  // a picker that fills more than its code
        return true;
    };
    struct Case {
        const char* how;
        std::function<void(FormWindow&)> choose;
    };
    // Typing into another entry first leaves the one typed in.
    auto leave = [](FormWindow& w) { w.accept(w.control(&R::PAP3)); };
    const Case cases[] = {
        {"the lookup's picker", [](FormWindow& w) { QTest::keyClick(w.control(&R::P_NR_GR), Qt::Key_F2); }},
        {"a missing code typed",
         [&](FormWindow& w) {
             leave(w);
             auto* e = qobject_cast<QLineEdit*>(w.control(&R::P_NR_GR));
             e->setText(QStringLiteral("9"));
             w.accept(e);
         }},
        {"a check that fills others",
         [&](FormWindow& w) {
             leave(w);
             auto* e = qobject_cast<QLineEdit*>(w.control(&R::PAV));
             e->setText(QStringLiteral("Kitas"));
             w.accept(e);
         }},
        {"an option clicked", [](FormWindow& w) { w.findChild<QRadioButton*>(QStringLiteral("antra"))->click(); }},
        {"the form's own pick",
         [&](FormWindow& w) {
             w.pick([&] {
                 buffer().P_NR_GR = 3;
                 return true;
             });
         }},
    };
    for (const Case& k : cases) {
        auto w = form({
            fm::text(&R::PAV, QStringLiteral("Pavadinimas:")).check([&](R& r) {
                r.PAP1 = 77;
                reload();
                return true;
            }),
            fm::lookup(&R::P_NR_GR, QStringLiteral("Grupė:"), look),
            fm::radio(&R::PAP2, QStringLiteral("Kuri:"), {{QStringLiteral("pirma"), 1}, {QStringLiteral("antra"), 2}}),
            fm::column(),
            fm::number(&R::PAP3, QStringLiteral("Skaičius:"), QStringLiteral("@n_5B")),
            fm::options(&R::BVPZ, QStringLiteral("Rūšis:"), {{QStringLiteral("pirma"), 1}, {QStringLiteral("antra"), 2}}),
            fm::check(&R::ZNR_KOD_NEN, QStringLiteral("Nenaudojamas")),
        });
        shown = w.get();
        w->afterEvent = reload;
        for (auto* r : w->findChildren<QRadioButton*>()) r->setObjectName(r->text());
        edit(*w, &R::PAP3)->setFocus();
        edit(*w, &R::PAP3)->setText(QStringLiteral("12"));
        qobject_cast<QComboBox*>(w->control(&R::BVPZ))->setCurrentIndex(1);
        qobject_cast<QCheckBox*>(w->control(&R::ZNR_KOD_NEN))->setChecked(true);
        k.choose(*w);
        EXPECT_EQ(edit(*w, &R::PAP3)->text(), QStringLiteral("12")) << k.how;
        EXPECT_EQ(qobject_cast<QComboBox*>(w->control(&R::BVPZ))->currentIndex(), 1) << k.how;
        EXPECT_TRUE(qobject_cast<QCheckBox*>(w->control(&R::ZNR_KOD_NEN))->isChecked()) << k.how;
        EXPECT_EQ(buffer().PAP3, 12) << k.how;
        EXPECT_EQ(buffer().ZNR_KOD_NEN, 1) << k.how;
        w->cancel();
        shown = nullptr;
    }
}

TEST_P(Fields, ReadOnlyByLevelEnablingByOthersAndWrongBindingsStopAtOnce) {
    bool look = false;
    decl.readOnly = [&](int) { return look; };
    auto w = form({fm::text(&R::PAV, QStringLiteral("Pavadinimas:")),
                   fm::text(&R::STR1, QStringLiteral("Pastaba:")).enabledWhen([](R& r) { return !r.PAV.isBlank(); })});
    EXPECT_TRUE(edit(*w, &R::PAV)->isEnabled());
    EXPECT_FALSE(edit(*w, &R::STR1)->isEnabled());
    edit(*w, &R::PAV)->setText(QStringLiteral("Yra"));
    w->accept(edit(*w, &R::PAV));
    EXPECT_TRUE(edit(*w, &R::STR1)->isEnabled());
    w->cancel();
    look = true;
    auto r = form({fm::text(&R::PAV, QStringLiteral("Pavadinimas:")),
                   fm::text(&R::STR1, QStringLiteral("Pastaba:")).enabledWhen([](R&) { return true; })});
    EXPECT_FALSE(edit(*r, &R::PAV)->isEnabled());
    EXPECT_FALSE(edit(*r, &R::STR1)->isEnabled());
    r->cancel();
    look = false;
    // A field of another record than the form's.
    GLOBALREQUEST(*ctx) = R_INSERT;
    FormWindow wrong(*ctx, decl);
    ASSERT_TRUE(wrong.prepare());
    EXPECT_THROW(wrong.build({fm::text(&db::SEIMA_Rec::SN, QStringLiteral("Vardas:"))}), std::logic_error);
}

// A control is found by the member its field was declared with, or kept in
// a handle when it has no record field; one the form did not build is a
// wrong declaration, stopped when the form is put together, never a
// control silently not found.
TEST_P(Fields, AControlTheFormDidNotBuildIsAWrongDeclaration) {
    fm::Handle<QLineEdit> code;
    fm::Handle<QLabel> neverTaken;
    auto w = form({fm::text(&R::PAV, QStringLiteral("Pavadinimas:")),
                   fm::value(
                       QStringLiteral("Kodas:"), [] { return QString(); }, [](const QString&) { return true; })
                       .as(code)});
    EXPECT_EQ(w->control(&R::PAV)->objectName(), QStringLiteral("PAV"));
    EXPECT_EQ(w->labelOf(code)->text(), QStringLiteral("Kodas:"));
    try {
        w->control(&R::STR1);
        ADD_FAILURE() << "a member with no field gave a control";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("STR1"), std::string::npos) << e.what();
    }
    EXPECT_THROW(w->control<QComboBox>(&R::PAV), std::logic_error);
    EXPECT_THROW(neverTaken.get(), std::logic_error);
    w->cancel();
    GLOBALREQUEST(*ctx) = R_INSERT;
    FormWindow other(*ctx, decl);
    ASSERT_TRUE(other.prepare());
    fm::Handle<QComboBox> wrongKind;
    EXPECT_THROW(other.build({fm::text(&R::PAV, QStringLiteral("Pavadinimas:")).as(wrongKind)}), std::logic_error);
}

// The view request shows the record and lets nothing be done with it: every
// field read-only, no OK, the view's caption (the form's own when it has
// one); a list declared browsed() can still be gone through.
TEST_P(Fields, TheViewRequestShowsTheRecordReadOnlyWithoutOk) {
    auto& t = ctx->table<db::PAVAD>();
    rec(t).ZNR = 7;
    rec(t).KOD = 1;
    ASSERT_TRUE(t.get(db::PAVAD::NR_KEY));
    decl.title = QStringLiteral("Sąrašo įrašas");
    for (const QString& own : {QString(), QStringLiteral("Įrašo peržiūra")}) {
        decl.viewTitle = own;
        GLOBALREQUEST(*ctx) = R_VIEW;
        FormWindow w(*ctx, decl);
        ASSERT_TRUE(w.prepare());
        fm::Handle<QLineEdit> kept;
        fm::Handle<QListWidget> rows;
        w.build({fm::tab(QStringLiteral("Įrašas")), fm::text(&R::PAV, QStringLiteral("Pavadinimas:")),
                 fm::number(&R::PAP3, QStringLiteral("Skaičius:"), QStringLiteral("@n_5B")),
                 fm::options(&R::BVPZ, QStringLiteral("Rūšis:"), {{QStringLiteral("pirma"), 1}, {QStringLiteral("antra"), 2}}),
                 fm::check(&R::ZNR_KOD_NEN, QStringLiteral("Nenaudojamas")),
                 fm::value(
                     QStringLiteral("Kodas:"), [] { return QString(); }, [](const QString&) { return true; })
                     .as(kept),
                 fm::control(
                     QString(), [](QWidget* p) { return new QListWidget(p); }, [] {}, [] { return true; })
                     .browsed()
                     .as(rows)});
        w.load();
        EXPECT_EQ(w.windowTitle(), own.isEmpty() ? QStringLiteral("View Record") : own);
        EXPECT_EQ(w.tabs()->tabText(0), QStringLiteral("Įrašas"));
        EXPECT_EQ(w.control<QLineEdit>(&R::PAV)->text(), rec(t).PAV.str().trimmed());
        for (QWidget* c : {w.control(&R::PAV), w.control(&R::PAP3), w.control(&R::BVPZ), w.control(&R::ZNR_KOD_NEN),
                           static_cast<QWidget*>(kept)})
            EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
        EXPECT_TRUE(rows->isEnabled());
        EXPECT_FALSE(w.okButton()->isVisibleTo(&w));
        EXPECT_TRUE(w.cancelButton()->isVisibleTo(&w));
        w.cancel();
    }
    // A change of the same record: editable, with its OK.
    GLOBALREQUEST(*ctx) = R_CHANGE;
    FormWindow change(*ctx, decl);
    ASSERT_TRUE(change.prepare());
    change.build({fm::text(&R::PAV, QStringLiteral("Pavadinimas:"))});
    EXPECT_EQ(change.windowTitle(), QStringLiteral("Sąrašo įrašas"));
    EXPECT_TRUE(change.control(&R::PAV)->isEnabled());
    EXPECT_TRUE(change.okButton()->isVisibleTo(&change));
    change.cancel();
}

TEST_P(Fields, TypedColumnsShowTheirFieldUnderItsPicture) {
    auto& t = ctx->table<db::PAVAD>();
    rec(t).PAP1 = st::dayNumber(2024, 2, 29);
    rec(t).PAP2 = 0;
    rec(t).PAV = QStringLiteral("Vardas  ");
    // A date in the one date display of the screen, whatever the notation
    // of its picture, in a column as wide as a date.
    EXPECT_EQ(fm::col(&R::PAP1, QString(), 10, QStringLiteral("@d10-b")).text(t), QStringLiteral("2024.02.29"));
    EXPECT_EQ(fm::col(&R::PAP1, QString(), 10, QStringLiteral("@d10-b")).widest, QString::fromLatin1(fm::kWidestDate));
    EXPECT_TRUE(fm::col(&R::PAV, QString(), 10).widest.isEmpty());
    EXPECT_EQ(fm::col(&R::PAP2, QString(), 10, QStringLiteral("@d10.B")).text(t), QString());
    EXPECT_EQ(fm::col(&R::PAV, QString(), 10).text(t), QStringLiteral("Vardas"));
    // One column shows each record it is given, not the first it showed.
    const fm::ColumnDecl day = fm::col(&R::PAP1, QString(), 10, QStringLiteral("@d10-b"));
    const fm::ColumnDecl name = fm::col(&R::PAV, QString(), 10);
    EXPECT_EQ(day.text(t), QStringLiteral("2024.02.29"));
    EXPECT_EQ(name.text(t), QStringLiteral("Vardas"));
    rec(t).PAP1 = st::dayNumber(2023, 12, 31);
    rec(t).PAV = QStringLiteral("Kitas");
    EXPECT_EQ(day.text(t), QStringLiteral("2023.12.31"));
    EXPECT_EQ(name.text(t), QStringLiteral("Kitas"));
    EXPECT_EQ(fm::col<R>(QString(), 10, false, [](const R& r) { return QString::number(r.ZNR); }).text(t), QStringLiteral("7"));
    EXPECT_STREQ(db::PAVAD::decl().fields[size_t(fm::fieldIndex(db::PAVAD::decl(), &R::KOD))].name, "KOD");
}

// A card's codes named from one reference list: filling the form reads the
// list once for all its names, and so does OK for its checks, each time
// anew, so a name another station changed in between is shown.
TEST_P(Fields, AFormReadsEachReferenceListOnceWhenItFillsOrChecksItsControls) {
    using E = db::ZM01D_Rec;
    auto& staff = ctx->table<db::ZM01D>();
    ASSERT_TRUE(staff.create() && staff.open());
    auto named = [this](int code) {
        auto& p = ctx->table<db::PAVAD>();
        p.clear();
        rec(p).ZNR = 7;
        rec(p).KOD = int16_t(code);
        return p.lookup(db::PAVAD::NR_KEY) ? rec(p).PAV.str().trimmed() : QString();
    };
    Lookup look;
    look.name = named;
    FormDecl card;
    card.table = &db::ZM01D::decl();
    card.tableName = QStringLiteral("ZM01D");
    staff.clear();
    staff.rec.TN = 7;
    staff.rec.KKL = 1;
    staff.rec.ST = 2;
    staff.rec.PAR = 3;
    GLOBALREQUEST(*ctx) = R_INSERT;
    FormWindow w(*ctx, card);
    ASSERT_TRUE(w.prepare());
    w.build({fm::lookup(&E::KKL, QStringLiteral("Kolektyvas:"), look), fm::lookup(&E::ST, QStringLiteral("Padalinys:"), look),
             fm::lookup(&E::PAR, QStringLiteral("Pareigos:"), look)});
    w.show();
    const std::string pavad = st::quoteIdent(ctx->table<db::PAVAD>().state().loc.table);
    std::vector<st::SentStatement> log;
    // Recorded while it lives, also when an assertion leaves early.
    struct Recorded {
        explicit Recorded(std::vector<st::SentStatement>& l) { st::Connection::recordTo(&l); }
        ~Recorded() { st::Connection::recordTo(nullptr); }
    } recorded(log);
    auto reads = [&] {
        int n = 0;
        for (const st::SentStatement& s : log) n += s.sql.find(pavad) != std::string::npos;
        log.clear();
        return n;
    };
    w.load();
    EXPECT_EQ(reads(), 1);
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("ST_name"))->text(), nameOf(2));
    {
        st::Context other(inst.store());
        auto& p = other.table<db::PAVAD>();
        ASSERT_TRUE(p.open());
        rec(p).ZNR = 7;
        rec(p).KOD = 2;
        ASSERT_TRUE(p.get(db::PAVAD::NR_KEY));
        rec(p).PAV = QStringLiteral("Kitas");
        ASSERT_TRUE(p.put());
    }
    log.clear();
    w.load();
    EXPECT_EQ(reads(), 1);
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("ST_name"))->text(), QStringLiteral("Kitas"));
    EXPECT_TRUE(w.ok());
    EXPECT_EQ(reads(), 1);
    staff.clear();
    staff.rec.TN = 7;
    ASSERT_TRUE(staff.get(db::ZM01D::TN_KEY));
    EXPECT_EQ(staff.rec.ST, 2);
}

INSTANTIATE_TEST_SUITE_P(Backends, Fields, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
