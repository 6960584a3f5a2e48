// The registers of contracts: the registration journal's cards and sheets,
// the contracts list's two orders and its cancelled sort choice, and the
// fixed-term register's choice of contracts, its term texts and its export.
#include "fixture.h"
#include "forms/form.h"
#include "hr/contracts/contract_prints.h"
#include "hr/contracts/contract_registers.h"
#include "hr/contracts/procedures.h"
#include "hr/core/state.h"
#include "modal.h"
#include "report/export.h"
#include "support/preview_text.h"
#include "support/recording_host.h"
#include "ui/procedures.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTimer>

using namespace contracts_test;

namespace {

// The texts are joined in page order, so a position in the list can be compared across pages and a
// row can be read as neighbouring texts.
QStringList allTexts(const rpt::Document& d) {
    QStringList out;
    for (int p = 0; p < d.count(); ++p) out << d.texts(p);
    return out;
}

}  // namespace

// Adds contracts, employee cards and rules row by row to what the shared fixture already holds.
// The tests then compare what the registers draw, so the expected lists also name employees that
// come from the fixture.
class Registers : public Contracts {
protected:
    // Dates are day counts, so adding 2 puts the start of work two days after the contract. The
    // callback runs last and can override any of the defaults.
    void contract(int tn, int32_t date, int number, int type = 0, int32_t end = 0,
                  std::function<void(db::ZMSUT_Rec&)> more = {}) {
        addRow<db::ZMSUT>([&](db::ZMSUT_Rec& r) {
            r.TN = int16_t(tn);
            r.SUTDATA = date;
            r.SUTNR = number;
            r.DPDAT = date + 2;
            r.SUT_TIPAS = uint8_t(type);
            r.TIPAS_DAT = end;
            r.DARBD = "Jonaitis Jonas";
            if (more) more(r);
        });
    }
    // A date of 0 means that there is none: such a card has not been hired or not been dismissed.
    void card(int tn, const char* name, int32_t hired, int32_t dismissed) {
        addRow<db::ZM01D>([&](db::ZM01D_Rec& r) {
            r.TN = int16_t(tn);
            r.PVT = QString::fromUtf8(name);
            r.DPDAT = hired;
            r.ATDAT = dismissed;
            r.ST = 1;
            r.KKL = 1;
            r.SD10 = "0";
            r.POBUDIS = "0";
        });
    }
    // One row is one rule of a set: the number of the set, the kind of rule and the value it asks
    // for.
    void rule(int set, int kind, const char* value) {
        addRow<db::TAISEIL>([&](db::TAISEIL_Rec& r) {
            r.ID = uint8_t(set);
            r.TIPAS = uint8_t(kind);
            r.REIKSME = value;
        });
    }
    rpt::ReportSession session{{QStringLiteral("UAB Bandymas"), QStringLiteral("Įmonės kodas 300000000"), QString()}};
    QTemporaryDir dir;
};

TEST_P(Registers, TheJournalListsTheBooksEmployeesWithTheirLatestContracts) {
    // The two dismissals lie on either side of the limit. Dismissed on 7 May 1996 is out of the
    // journal, on 8 May 1996 still in. The third card has no hire date and must be left out as
    // well.
    card(8, "Heinas Algis", day(1990, 1, 1), day(1996, 5, 7));
    card(9, "Ivanauskas Juozas", day(1990, 1, 1), day(1996, 5, 8));
    card(10, "Jurgaitis Linas", 0, 0);
    contract(1, day(2020, 2, 20), 4);
    contract(1, day(2021, 1, 4), 17);
    // Its hire date and contract are of 1990, so this employee also serves as the first row in the
    // check of the order.
    contract(9, day(1990, 1, 1), 2);
    RecordingHost h;
    rpt::RunResult r = hr::contracts::ZUR_R(*ctx, h, session);
    EXPECT_EQ(r.response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    const rpt::Document& d = h.previews[0];
    EXPECT_EQ(d.title, QStringLiteral("VIS_Darbo_sutarciu_registravimo_zurnalas"));
    // The least there can be is a title page, one sheet of rows and the closing page. The checks
    // below therefore look for the closing words on the last page, not on a fixed one.
    ASSERT_GE(d.count(), 3);
    EXPECT_TRUE(d.texts(0).contains(QStringLiteral("Darbo sutarčių registracijos žurnalas")));
    EXPECT_TRUE(d.texts(d.count() - 1).contains(QStringLiteral("Šioje knygoje sunumeruota")));
    EXPECT_FALSE(d.texts(d.count() - 1).contains(QStringLiteral("Adomaitis Jonas")));
    EXPECT_TRUE(d.texts(1).contains(QStringLiteral("Lapo Nr. ____ 2")));
    const QStringList t = allTexts(d);
    for (const char* in :
         {"Adomaitis Jonas", "Baranauskienė Ona", "Celiešius Petras", "Daukantas Tomas", "Gintalas Kazys", "Ivanauskas Juozas"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(in))) << in;
    // Dismissed before 8 May 1996, outside the staff, no contract key.
    for (const char* out : {"Heinas Algis", "Eidukas Rokas", "Fominas Ivanas", "Jurgaitis Linas"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(out))) << out;
    // The latest contract: number 17 of 2021.
    bool latest = false;
    // A row draws the contract's number and date as one text, so the number is looked for at the
    // start of a text, with the blank after it to rule out longer numbers.
    for (const QString& s : t) latest = latest || s.startsWith(QStringLiteral("17 "));
    EXPECT_TRUE(latest);
    EXPECT_FALSE(t.contains(QStringLiteral("4 2020-02-20")));
    // Rows are numbered in the cards' order (here by hire date: 9 first).
    EXPECT_LT(t.indexOf(QStringLiteral("Ivanauskas Juozas")), t.indexOf(QStringLiteral("Gintalas Kazys")));
    // Both names were found above, so neither index is -1 and the comparison really is about
    // order.
    EXPECT_LT(t.indexOf(QStringLiteral("Gintalas Kazys")), t.indexOf(QStringLiteral("Adomaitis Jonas")));

    // The user's rule set: unit 1 only.
    app::mem().GLO_TAISRINK = 3;
    // Set 3 becomes the user's set just above, and its one rule of kind 4 asks for the value 1.
    // Employees of other units, present in the first journal, must now be missing.
    rule(3, 4, "1");
    RecordingHost ruled;
    hr::contracts::ZUR_R(*ctx, ruled, session);
    ASSERT_EQ(ruled.previews.size(), 1u);
    const QStringList u = allTexts(ruled.previews[0]);
    EXPECT_TRUE(u.contains(QStringLiteral("Adomaitis Jonas")));
    EXPECT_FALSE(u.contains(QStringLiteral("Celiešius Petras")));
    EXPECT_FALSE(u.contains(QStringLiteral("Gintalas Kazys")));
    // A set that lets nobody through: no preview.
    app::mem().GLO_TAISRINK = 9;
    RecordingHost none;
    // An empty journal answers 2. The title and closing pages are not printed on their own.
    EXPECT_EQ(hr::contracts::ZUR_R(*ctx, none, session).response, 2);
    EXPECT_TRUE(none.previews.empty());
}

// The frame's "Darbo sutarčių registracijos žurnalas": the journal of the
// contracts previewed from the menu, each employee with the latest one.
TEST_P(Registers, TheJournalFromTheMenuPreviewsTheLatestContracts) {
    // The menu starts the journal by name, so the procedures have to be registered before ZUR_R
    // can be started.
    hr::contracts::registerProcedures(ui::procedures());
    contract(1, day(2020, 2, 20), 4);
    contract(1, day(2021, 1, 4), 17);
    contract(7, day(2022, 3, 1), 21);
    QString text;
    int previews = 0;
    testing_support::readPreview(dir.filePath(QStringLiteral("zurnalas.pdf")), &text, &previews);
    ui::procedures().start(*ctx, QStringLiteral("ZUR_R"));
    EXPECT_EQ(previews, 1);
    // Runs of blanks and line breaks become one blank, so names are found however the PDF spaces
    // them. The row pattern below needs the line breaks and therefore searches the unflattened
    // text.
    const QString flat = text.simplified();
    for (const char* s : {"Darbo sutarčių registracijos žurnalas", "Adomaitis Jonas", "Gintalas Kazys"})
        EXPECT_TRUE(flat.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    // Each row: its number, then the contract's number and date.
    for (const char* number : {"17", "21"})
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\n *\\d+ +%1 ").arg(QLatin1String(number)))))
            << number << "\n"
            << text.toStdString();
    // The year must be nowhere in the journal. The other contract added here is of 2022, so a 2020
    // could come only from the earlier contract or from data of the fixture.
    EXPECT_FALSE(flat.contains(QStringLiteral("2020")));  // the earlier contract of Adomaitis
}

TEST_P(Registers, TheContractsListSortsByStaffOrContractNumber) {
    // The numbers do not follow the dates: number 3 is of 2020 and number 5 of 2019. Sorting by
    // date would therefore give another order than sorting by number.
    contract(2, day(2019, 1, 1), 5);
    contract(1, day(2021, 1, 4), 9);
    contract(1, day(2020, 2, 20), 3);
    contract(42, day(2018, 3, 3), 1);
    // Prints the list in the given order and returns the employees as drawn, one for each
    // contract. Texts with a comma are passed over, and "42" stands for the contract that has no
    // card to give a name.
    auto names = [&](int order) {
        RecordingHost h;
        EXPECT_EQ(hr::contracts::DARB_SUT_R(*ctx, h, order).response, 1);
        EXPECT_EQ(h.previews.size(), 1u);
        QStringList n;
        if (h.previews.empty()) return n;
        EXPECT_EQ(h.previews[0].title, QStringLiteral("VIS_Sutarciu_sarasas"));
        for (const QString& s : allTexts(h.previews[0]))
            if (s.contains(QLatin1Char(',')) == false &&
                (s.startsWith(QStringLiteral("Adomaitis")) || s.startsWith(QStringLiteral("Baranauskienė")) ||
                 s == QLatin1String("42")))
                n << s;
        return n;
    };
    // The dismissed employee is listed; a contract without a card has no name.
    EXPECT_EQ(names(0), (QStringList{"Adomaitis Jonas", "Adomaitis Jonas", "Baranauskienė Ona", "42"}));
    // By contract number the rows are 1, 3, 5 and 9, which belong to employees 42, 1, 2 and 1. By
    // staff number, as above, both contracts of employee 1 come first.
    EXPECT_EQ(names(1), (QStringList{"42", "Adomaitis Jonas", "Baranauskienė Ona", "Adomaitis Jonas"}));

    // A cancelled sort choice prints nothing.
    int seen = 0, later = 0;
    QTimer* after = nullptr;
    forms_test::onModal<QDialog>(
        [&](QDialog* w) {
            // The second waiter is set only once the choice is on the screen. It would close and
            // count any window that followed, so that a preview opened by mistake fails the test
            // and does not hang it.
            after = forms_test::onModal<QWidget>([](QWidget* x) { x->close(); }, &later);
            w->reject();
        },
        &seen);
    hr::contracts::DARB_SUT_R_S(inst->store(), nullptr);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(later, 0);
    // The waiter never met a window and would otherwise stay active into the next test.
    delete after;
}

TEST_P(Registers, TheFixedTermRegisterChoosesItsContractsAndExportsThem) {
    // Ends on the first day of the period asked for below, so it shows that the first day is
    // included. The two texts with an empty TIPAS_DAT3 between them show that empty parts are
    // skipped.
    contract(1, day(2023, 3, 5), 1, 1, day(2024, 3, 31), [](db::ZMSUT_Rec& r) {
        r.TIPAS_DAT2 = "iki grįš";
        r.TIPAS_DAT4 = "ketvirta";
    });
    // Ends on the last day of the period, which is included as well.
    contract(1, day(2023, 4, 5), 2, 3, day(2024, 12, 31));
    contract(2, day(2023, 5, 5), 3, 1, day(2024, 5, 1));   // dismissed
    contract(7, day(2023, 6, 5), 4, 0, day(2024, 6, 1));   // indefinite
    contract(7, day(2023, 7, 5), 5, 10, day(2024, 6, 1));  // indefinite, of 2017
    // Type 11 counts as fixed-term, unlike type 10 just above with the same end date.
    contract(7, day(2023, 8, 5), 6, 11, day(2024, 6, 1));
    // Its term is given only in words, so no period can be tested against it.
    contract(4, day(2023, 9, 5), 7, 1, 0, [](db::ZMSUT_Rec& r) { r.TIPAS_DAT3 = "projekto pabaigos"; });
    // Ends one day after the period and must be missing from the first list, but not from those
    // without a period.
    contract(4, day(2023, 9, 6), 8, 6, day(2025, 1, 1));
    contract(3, day(2023, 9, 7), 9, 1, day(2024, 6, 1));  // leaves in 2099: dismissed
    // The export would otherwise use the real clipboard and show its messages. Both are replaced
    // by functions that do nothing, and its work directory is the temporary one.
    rpt::ExportSinks sinks;
    sinks.clipboard = [](const QString&) {};
    sinks.notice = [](const QString&, const QString&) {};
    sinks.workDir = dir.path();
    rpt::setExportSinks(sinks);
    const QString file = dir.filePath(QStringLiteral("tds.txt"));
    rpt::setExportSettings({3, QLatin1Char(';'), 1, file});
    // The export settings are global, so they are set back when the test ends, also when an ASSERT
    // ends it early.
    struct Reset {
        ~Reset() {
            rpt::setExportSettings({});
            rpt::setExportSinks({});
        }
    } reset;
    // Runs the register and rebuilds its rows from the drawn texts. A row is six texts: row
    // number, staff number, name, contract number, kind and term. It is recognised by the next
    // expected row number with a positive number three texts later; toInt gives 0 for words, so
    // other numbers on the page are mostly passed over.
    auto rowsOf = [&](const hr::contracts::FixedTermParams& p, rpt::Document* doc = nullptr) {
        RecordingHost h;
        hr::contracts::TDS_ZIN_R(*ctx, h, session, p);
        QStringList rows;
        if (h.previews.empty()) return rows;
        if (doc) *doc = h.previews[0];
        const QStringList t = allTexts(h.previews[0]);
        for (int i = 0; i + 5 < t.size(); ++i)
            if (t[i] == QString::number(rows.size() + 1) && t[i + 3].toInt() > 0) rows << t.mid(i, 6).join(QLatin1Char('|'));
        return rows;
    };
    hr::contracts::FixedTermParams period;
    period.from = day(2024, 3, 31);
    period.to = day(2024, 12, 31);
    rpt::Document d;
    const QStringList rows = rowsOf(period, &d);
    EXPECT_EQ(d.title, QStringLiteral("VIS_Terminuotu_sutarciu_ziniarastis"));
    EXPECT_TRUE(allTexts(d).contains(QStringLiteral("[ 2024.03.31, 2024.12.31 ]")));
    // Contracts 1, 2 and 6 remain. The term joins the end date and the filled texts with commas.
    // Contract 7 has no end date and contract 8 ends too late; the others are dismissed or
    // indefinite.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1|1|Adomaitis Jonas|1|Terminuota|2024-03-31, iki grįš, ketvirta"),
                                 QStringLiteral("2|1|Adomaitis Jonas|2|Sezoninė|2024-12-31"),
                                 QStringLiteral("3|7|Gintalas Kazys|6|Pameistrystės darbo sutartis|2024-06-01")}));
    // The export read back: its title, captions and rows.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The export may be in either encoding. It is read as windows-1257 first, and if the
    // Lithuanian letters of the title do not come out, the same bytes are taken as UTF-8.
    QString text = QStringDecoder("windows-1257").decode(bytes);
    if (!text.contains(QStringLiteral("ŽINIARAŠTIS"))) text = QString::fromUtf8(bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("TERMINUOTŲ DARBO SUTARČIŲ ŽINIARAŠTIS"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Tab. Nr."))) << text.toStdString();
    // The export writes dates with dots, while the preview's rows have them with hyphens.
    EXPECT_TRUE(text.contains(QStringLiteral("2023.03.05"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Pameistrystės darbo sutartis"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Baranauskienė"))) << text.toStdString();

    // Only one date: no period test, so the contract without an end is there.
    hr::contracts::FixedTermParams one;
    one.from = day(2024, 3, 31);
    const QStringList all = rowsOf(one, &d);
    // Contracts 1 and 2 of employee 1, 7 and 8 of employee 4, and 6 of employee 7. Rows go by
    // staff number, so contract 7 is the third.
    EXPECT_EQ(all.size(), 5);
    EXPECT_TRUE(all.contains(QStringLiteral("3|4|Daukantas Tomas|7|Terminuota|projekto pabaigos")));
    EXPECT_TRUE(allTexts(d).contains(QStringLiteral("[ 2024.03.31,  ]")));
    // One type.
    hr::contracts::FixedTermParams six;
    // The type is compared with the contract's own type number, and with no dates set the end in
    // 2025 does not matter.
    six.type = 6;
    EXPECT_EQ(rowsOf(six), (QStringList{QStringLiteral("1|4|Daukantas Tomas|8|Trumpalaikė|2025-01-01")}));
    // Nothing qualifies: no preview.
    hr::contracts::FixedTermParams two;
    two.type = 2;
    EXPECT_TRUE(rowsOf(two).isEmpty());
}

// The registers' windows as a clerk fills them: a typed staff number is
// named, not picked; the choices confirmed are the registers'.
TEST_P(Registers, TheRegistersWindowsKeepWhatWasChosen) {
    // Setting the text from code does not send editingFinished as leaving the field would. It is
    // sent by hand, so that the window takes the value in and names the employee.
    auto type = [](QWidget* w, const char* name, const QString& text) {
        auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_TRUE(e) << name;
        e->setText(text);
        emit e->editingFinished();
    };
    int pickers = 0;
    forms_test::onModal<fm::FormWindow>([&](fm::FormWindow* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("PAS_ZIN_F"));
        // A picker coming up for a known number would be answered here.
        QTimer guard;
        // A picker would run its own event loop and hold up the typing below. The timer still
        // fires inside that loop, counts the picker and rejects it, so the test fails and does not
        // hang.
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (auto* m = QApplication::activeModalWidget(); m && m != w) {
                ++pickers;
                static_cast<QDialog*>(m)->reject();
            }
        });
        guard.start(5);
        type(w, "MIN_D1", QStringLiteral("2024.01.01"));
        type(w, "MIN_D2", QStringLiteral("2024.03.31"));
        // Number 3 belongs to an employee in the fixture, so it can be named without a picker.
        type(w, "ZM0_TN", QStringLiteral("3"));
        type(w, "P_ST", QStringLiteral("2"));
        w->ok();
    });
    EXPECT_EQ(hr::contracts::PAS_ZIN_F(*ctx), fm::RS_COMPLETED);
    EXPECT_EQ(pickers, 0);
    // The confirmed choices are left in a shared filter, which is read after the window has
    // closed.
    const hr::contracts::ChangeFilter& f = hr::contracts::changeFilter();
    EXPECT_EQ(f.MIN_D1, day(2024, 1, 1));
    EXPECT_EQ(f.MIN_D2, day(2024, 3, 31));
    EXPECT_EQ(f.ZM0_TN, 3);
    EXPECT_EQ(f.P_ST, 2);

    forms_test::onModal<fm::FormWindow>([&](fm::FormWindow* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("TDS_ZIN"));
        auto* kind = w->findChild<QComboBox*>(QStringLiteral("VISI_TIPAI"));
        ASSERT_TRUE(kind);
        // The entry is found by the type number stored with it and not by its place in the list,
        // so the order of the entries does not matter.
        kind->setCurrentIndex(kind->findData(3));
        type(w, "LAIK_PR", QStringLiteral("2024.01.01"));
        type(w, "LAIK_PAB", QStringLiteral("2024.12.31"));
        w->ok();
    });
    hr::contracts::TDS_ZIN(inst->store());
    // This window leaves its choices in the state of the hr module, not in a filter of its own,
    // with the dates as day counts.
    EXPECT_EQ(hr::state().VISI_TIPAI, 3);
    EXPECT_EQ(hr::state().LAIK_PR, day(2024, 1, 1));
    EXPECT_EQ(hr::state().LAIK_PAB, day(2024, 12, 31));
}

// Runs every Registers test once for each backend.
INSTANTIATE_TEST_SUITE_P(Backends, Registers, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
