// The employee's one-page prints: the requests' telephone and dismissal
// texts, the four requests, the notice of working conditions and the offer
// to change them on their pages (read back from the PDF), their small forms
// as widgets, and the offer's signatory kept in the settings file.
#include "../report/tools.h"
#include "fixture.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/documents/employee_prints.h"
#include "modal.h"
#include "report/output.h"
#include "report/preview.h"
#include "support/recording_host.h"
#include "tables/accounting.h"
#include "ui/procedures.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

using namespace contracts_test;
using hr::docs::Request;

namespace {

// Each TEST_P on this fixture runs once for every backend in the instantiation at the end. A test
// prepares records in the context, prints through a host that records previews instead of showing
// them, and checks the page twice: as drawn and as read from the PDF.
class EmployeePrints : public Contracts {
protected:
    void SetUp() override {
        Contracts::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so this override
        // must check for it before it goes on.
        if (IsSkipped() || HasFatalFailure()) return;
        // Tests that call ui::procedures().start by name need these names registered first.
        hr::docs::registerPrintProcedures(ui::procedures());
    }
    // Without this record a request answers 2 and draws no page, so tests call it before any print
    // they expect to succeed. IVP and IV_PAV come out joined by two spaces as the signature line,
    // and they are also the first signatory the offer's form proposes.
    void company() {
        editCompany([](db::ZIM14_Rec& z) {
            z.IP = "UAB Bandymas";
            z.ADRESAS = "Gedimino pr. 1, Vilnius";
            z.IVP = "Direktorius";
            z.IV_PAV = "Jonaitis Jonas";
        });
    }
    // The one page of a run, as drawn and as pdftotext reads it back.
    struct Page {
        // The two fields match differently. contains on the list needs a whole drawn string to be
        // equal, while contains on pdf finds a fragment anywhere in the text.
        QStringList texts;
        QString pdf;
    };
    // The checks here are EXPECT because a function that returns a value cannot use ASSERT; the
    // early return keeps previews[0] from being read when nothing was recorded.
    Page pageOf(RecordingHost& h) {
        Page p;
        EXPECT_EQ(h.previews.size(), 1u);
        if (h.previews.empty()) return p;
        const rpt::Document& d = h.previews[0];
        EXPECT_EQ(d.title, QStringLiteral("ZIM14 Report"));
        EXPECT_EQ(d.count(), 1);
        p.texts = d.texts(0);
        // Each call writes the same file name, so the text is read into the Page before a later
        // call replaces the file.
        const QString file = dir.filePath(QStringLiteral("page.pdf"));
        QString error;
        EXPECT_TRUE(rpt::writePdf(d, file, {}, &error)) << error.toStdString();
        p.pdf = report_test::pdfText(file);
        return p;
    }
    // A new host for each print keeps the count of previews at one, which pageOf insists on. The
    // print reads the card currently loaded in the context, so callers load and adjust it first.
    Page request(Request which, int32_t date = 0, const QString& position = QString()) {
        RecordingHost h;
        hr::docs::printRequest(*ctx, h, which, date, position);
        return pageOf(h);
    }
    // A reference to the record in the context, not a copy. Changes made through it reach the next
    // print without the test saving a row.
    db::ZM01D_Rec& card() { return ctx->table<db::ZM01D>().rec; }
    QTemporaryDir dir;
};

// Finds t inside any drawn string, where QStringList::contains would need the whole string. A
// false answer therefore shows that the fragment is nowhere among the drawn texts.
bool drawn(const QStringList& texts, const QString& t) {
    for (const QString& s : texts)
        if (s.contains(t)) return true;
    return false;
}

}  // namespace

// These functions work on plain values, so the test needs neither the fixture nor a backend.
TEST(EmployeePrintValues, TelephonesAndTheDismissalBasis) {
    // A home number of 0 counts as absent and brings no separator; when both are present, the text
    // number comes first, then a comma and a space.
    EXPECT_EQ(hr::docs::requestPhones(QStringLiteral("861234567"), 0), QStringLiteral("861234567"));
    EXPECT_EQ(hr::docs::requestPhones(QString(), 52123456), QStringLiteral("52123456"));
    EXPECT_EQ(hr::docs::requestPhones(QStringLiteral("861234567"), 52123456), QStringLiteral("861234567, 52123456"));
    // A number made only of blanks counts as empty.
    EXPECT_EQ(hr::docs::requestPhones(QStringLiteral("   "), 0), QString());
    // 25 digits, the two-character separator and 8 more digits would make 35 characters; the
    // result is held to 30.
    EXPECT_EQ(hr::docs::requestPhones(QString(25, QLatin1Char('9')), 52123456).size(), 30);
    // A zero part or point is left out, but the article is written even when it is 0. For 57, 1, 3
    // the pieces are "57 str.", " 1 dalį", " 3 p." and the closing period, hence the two periods
    // at the end.
    const struct {
        int article, part, point;
        const char* basis;
    } cases[] = {
        {55, 1, 0, "55 str. 1 dalį."},
        // The closing period follows whatever the last step wrote.
        {0, 0, 0, "0 str.."},
        {57, 1, 3, "57 str. 1 dalį 3 p.."},
        {104, 0, 2, "104 str. 2 p.."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hr::docs::dismissalBasis(c.article, c.part, c.point), QString::fromUtf8(c.basis)) << c.article;
}

TEST_P(EmployeePrints, TheFourRequestsOnTheirPages) {
    loadCard(1);
    // No company record: no page.
    {
        // This block has to run before company(), since it depends on the record still being
        // absent.
        RecordingHost h;
        EXPECT_EQ(hr::docs::printRequest(*ctx, h, Request::Salary, day(2024, 6, 1)).response, 2);
        EXPECT_TRUE(h.previews.empty());
    }
    company();
    // TN ties the additional data to card 1. The mobile number comes from this row and the home
    // number from the card's NTN, and the hiring page joins them as "861234567, 52123456".
    addRow<db::PAPILD>([](db::PAPILD_Rec& p) {
        p.TN = 1;
        p.MBTEL = "861234567";
    });
    card().ADR = "Vilniaus g. 5, Kaunas";
    card().NTN = 52123456;

    // Hiring: the card's hire date in the sentence, the document's date under the title.
    Page hiring = request(Request::Hiring, day(2024, 6, 5), QStringLiteral("Direktorius"));
    EXPECT_TRUE(hiring.texts.contains(QStringLiteral("PRAŠYMAS")));
    EXPECT_TRUE(hiring.texts.contains(QStringLiteral("2024-06-05")));
    EXPECT_TRUE(hiring.texts.contains(QStringLiteral("Prašau mane priimti į darbą nuo  2020-03-01  Direktorius  pareigoms")))
        << hiring.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(hiring.texts.contains(QStringLiteral("ADOMAITIS JONAS")));
    EXPECT_TRUE(hiring.texts.contains(QStringLiteral("Vilniaus g. 5, Kaunas")));
    EXPECT_TRUE(hiring.texts.contains(QStringLiteral("861234567, 52123456")));
    EXPECT_TRUE(hiring.texts.contains(QStringLiteral("Direktorius  Jonaitis Jonas")));
    EXPECT_TRUE(hiring.pdf.contains(QStringLiteral("2024-06-05")));
    EXPECT_TRUE(hiring.pdf.contains(QStringLiteral("Prašau mane priimti į darbą nuo")));
    EXPECT_TRUE(hiring.pdf.contains(QStringLiteral("(Vardas, Pavardė)")));

    // Dismissal under article 55, part 1, no point; then no article at all.
    card().ATDAT = day(2024, 7, 31);
    // ATL_PKT supplies the part, not the point: 55 and 1 give "55 str. 1 dalį.", the same text as
    // the first case of dismissalBasis above.
    card().ATL_STR = 55;
    card().ATL_PKT = 1;
    Page dismissal = request(Request::Dismissal, day(2024, 6, 5));
    EXPECT_TRUE(dismissal.texts.contains(QStringLiteral("PAREIŠKIMAS")));
    EXPECT_TRUE(
        dismissal.texts.contains(QStringLiteral("Prašau mane atleisti iš darbo nuo  2024-07-31  pagal LR DK 55 str. 1 dalį.")))
        << dismissal.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dismissal.pdf.contains(QStringLiteral("55 str. 1 dalį.")));
    card().ATL_STR = 0;
    card().ATL_PKT = 0;
    // With the article cleared the phrase still prints, with 0 in place of the article.
    EXPECT_TRUE(drawn(request(Request::Dismissal, day(2024, 6, 5)).texts, QStringLiteral("pagal LR DK 0 str.")));

    // The salary request completes its sentence with the company's name.
    Page salary = request(Request::Salary, day(2024, 6, 5));
    EXPECT_TRUE(salary.texts.contains(QStringLiteral("DĖL DARBO UŽMOKESČIO MOKĖJIMO IR NPD  NETAIKYMO")));
    EXPECT_TRUE(drawn(salary.texts, QStringLiteral("UAB Bandymas  NETAIKYTI neapmokestinamąjį pajamų dydį (NPD)")));
    // This matches only a string that is exactly the position; the signature line starts with the
    // same word but is longer, so it cannot satisfy the check.
    EXPECT_TRUE(salary.texts.contains(QStringLiteral("Direktorius")));  // the position, list 33
    EXPECT_TRUE(salary.pdf.contains(QStringLiteral("NETAIKYTI neapmokestinamąjį pajamų dydį (NPD)")));
    EXPECT_TRUE(salary.pdf.contains(QStringLiteral("27 straipsnis.")));
    // The telephones that the hiring request prints for the same card do not appear on this one.
    EXPECT_FALSE(salary.texts.contains(QStringLiteral("861234567, 52123456")));

    Page vacation = request(Request::VacationPay, day(2024, 6, 5));
    EXPECT_TRUE(vacation.texts.contains(QStringLiteral("PRAŠYMAS DĖL ATOSTOGINIŲ MOKĖJIMO")));
    EXPECT_TRUE(vacation.pdf.contains(QStringLiteral("Prašau man priklausančius atostoginius mokėti su darbo užmokesčiu.")));

    // An employee without additional data: the home number alone.  A
    // position list 33 lacks prints blank.
    loadCard(3);
    card().NTN = 52999999;
    // 99 stands for a position code without an entry in the list.
    card().PAR = 99;
    Page other = request(Request::Hiring, day(2024, 6, 5), QStringLiteral("pareigoms"));
    EXPECT_TRUE(other.texts.contains(QStringLiteral("52999999")));
    EXPECT_FALSE(drawn(other.texts, QStringLiteral("861234567")));
    // The position passed in is followed by the form's own word, so passing that same word prints
    // it twice.
    EXPECT_TRUE(drawn(other.texts, QStringLiteral("pareigoms  pareigoms")));
    Page blank = request(Request::Salary, day(2024, 6, 5));
    // Only a string equal to the position would fail here. The next check shows that the signature
    // line, which begins with the same word, is still drawn.
    EXPECT_FALSE(blank.texts.contains(QStringLiteral("Direktorius")));
    EXPECT_TRUE(blank.texts.contains(QStringLiteral("Direktorius  Jonaitis Jonas")));
}

TEST_P(EmployeePrints, TheRequestFormsHandBackOrCancel) {
    company();
    loadCard(1);
    // The hiring form offers today and the card's position; the changed
    // date prints under the title.
    int forms = 0, previews = 0;
    // The handler is set before start is called, because the form is modal and start does not
    // return until the handler has closed it. The counter proves that the form really opened.
    forms_test::onModal<fm::FormWindow>(
        [](fm::FormWindow* w) {
            EXPECT_EQ(w->objectName(), QStringLiteral("PRAS_F2"));
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Prašymai"));
            auto* date = w->findChild<QLineEdit*>(QStringLiteral("LOC_DATA"));
            auto* position = w->findChild<QLineEdit*>(QStringLiteral("LOC_PAR"));
            ASSERT_TRUE(date && position);
            EXPECT_EQ(date->text(), QStringLiteral("2024.06.01"));
            EXPECT_EQ(position->text(), QStringLiteral("Direktorius"));
            date->setText(QStringLiteral("2024.06.05"));
            w->okButton()->click();
        },
        &forms);
    // Confirming the form leads to the preview inside the same start call, so this handler must
    // also be waiting beforehand.
    forms_test::onModal<rpt::PreviewWindow>([](rpt::PreviewWindow* w) { w->exitPreview(); }, &previews);
    ui::procedures().start(*ctx, QStringLiteral("PRAS_PRIIMTI_R"));
    EXPECT_EQ(forms, 1);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_COMPLETED);
    // Both variables start with values other than the expected ones, so the matches below prove
    // that the form wrote back through the pointers.
    int32_t date = day(2024, 6, 1);
    QString position = QStringLiteral("x");
    forms_test::onModal<fm::FormWindow>([](fm::FormWindow* w) {
        w->findChild<QLineEdit*>(QStringLiteral("LOC_DATA"))->setText(QStringLiteral("2024.06.05"));
        w->findChild<QLineEdit*>(QStringLiteral("LOC_PAR"))->setText(QStringLiteral("Vairuotojas"));
        w->okButton()->click();
    });
    EXPECT_EQ(hr::docs::PRAS_F2(*ctx, &date, &position), fm::RS_COMPLETED);
    EXPECT_EQ(date, day(2024, 6, 5));
    EXPECT_EQ(position, QStringLiteral("Vairuotojas"));

    // A position list 33 lacks: the form offers "pareigoms".
    ctx->table<db::ZM01D>().rec.PAR = 99;
    forms_test::onModal<fm::FormWindow>([](fm::FormWindow* w) {
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("LOC_PAR"))->text(), QStringLiteral("pareigoms"));
        w->cancelButton()->click();
    });
    // Cancelled, each of the four: no preview, the answer "cancelled".
    previews = 0;
    // No preview should open, so the timer is kept and deleted by hand after the loop; its counter
    // is a local variable of this test.
    QTimer* wait = forms_test::onModal<rpt::PreviewWindow>([](rpt::PreviewWindow* w) { w->exitPreview(); }, &previews);
    ui::procedures().start(*ctx, QStringLiteral("PRAS_PRIIMTI_R"));
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_CANCELLED);
    // These three requests share a form that has a date but no position field.
    for (const char* name : {"PRAS_DU_R", "PRAS_ATOST_R", "PRAS_ATLEISTI_R"}) {
        forms = 0;
        forms_test::onModal<fm::FormWindow>(
            [](fm::FormWindow* w) {
                EXPECT_EQ(w->objectName(), QStringLiteral("PRAS_F"));
                EXPECT_FALSE(w->findChild<QLineEdit*>(QStringLiteral("LOC_PAR")));
                w->cancelButton()->click();
            },
            &forms);
        ui::procedures().start(*ctx, QString::fromLatin1(name));
        EXPECT_EQ(forms, 1) << name;
        EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_CANCELLED) << name;
    }
    delete wait;
    EXPECT_EQ(previews, 0);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_P(EmployeePrints, TheNoticeTakesTheLatestContractAndTheCompanysRows) {
    company();
    // Adds one contract row; kind goes into SUT_TIPAS, and more can adjust the row before it is
    // stored. The test of more is needed because calling an empty std::function throws.
    auto contract = [&](int tn, int32_t date, int number, int kind, std::function<void(db::ZMSUT_Rec&)> more = {}) {
        addRow<db::ZMSUT>([&](db::ZMSUT_Rec& r) {
            r.TN = int16_t(tn);
            r.SUTDATA = date;
            r.SUTNR = number;
            r.ET_NR = 1;
            r.SUT_TIPAS = uint8_t(kind);
            r.DPDAT = date;
            r.PAR = 2;
            r.ST = 2;
            r.DARBD_PAR = "Direktorius";
            r.DARBD = "Jonaitis Jonas";
            if (more) more(r);
        });
    };
    contract(1, day(2018, 1, 10), 5, 0);
    // Employee 1's latest contract is added between two older ones, so taking either the first or
    // the last row added would give the wrong contract. Only this one has number 17, an end date
    // and pay texts.
    contract(1, day(2020, 1, 15), 17, 1, [](db::ZMSUT_Rec& r) {
        r.TIPAS_DAT = day(2021, 12, 31);
        r.UZMOK = "Alga 1500 Eur";
        r.UZMOK2 = "mokama iki 15 d.";
        r.NDDT = "40 val. per savaitę";
    });
    contract(1, day(2019, 3, 1), 9, 0);
    contract(3, day(2021, 5, 1), 3, 11);
    contract(7, day(2017, 6, 1), 4, 2);
    // Both rows carry the company's name, but the code and telephone stand in the first and the
    // e-mail in the second. The notice must gather each value from the row that has it.
    auto partner = [&](int code, const char* kodas, const char* mail, const char* phone) {
        addRow<db::MRM1>([&](db::MRM1_Rec& m) {
            m.GR = 9;
            m.IP = "UAB Bandymas";
            m.KODAS = code;
            m.IP_KOD = kodas;
            m.EMAIL = mail;
            m.TELEF = phone;
        });
    };
    partner(1, "300000000", "", "852000000");
    partner(2, "", "info@bandymas.lt", "");
    loadCard(1);
    card().EMAIL = "jonas@pastas.lt";
    RecordingHost h;
    EXPECT_EQ(hr::docs::printNotice(*ctx, h).response, 1);
    Page p = pageOf(h);
    // Kind 1 gives the fixed-term name, with TIPAS_DAT as its end date, and UZMOK and UZMOK2 are
    // joined by two spaces. "17" has to be a whole drawn string, so digits inside a date cannot
    // satisfy it.
    for (const char* t : {"UAB BANDYMAS", "PRANEŠIMAS APIE DARBO SĄLYGAS", "2020-01-15", "17", "Adomaitis Jonas",
                          "UAB Bandymas, įm. kodas  300000000", "Gedimino pr. 1, Vilnius, tel. 852000000", "Gamyba",
                          "Terminuota darbo sutartis", "Operatorius", "2021-12-31", "Alga 1500 Eur  mokama iki 15 d.",
                          "40 val. per savaitę", "info@bandymas.lt", "jonas@pastas.lt", "Direktorius  Jonaitis Jonas"})
        EXPECT_TRUE(p.texts.contains(QString::fromUtf8(t))) << t << "\n" << p.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(p.texts.contains(QStringLiteral("2019-03-01")));
    EXPECT_TRUE(p.pdf.contains(QStringLiteral("7. Numatoma darbo pabaiga (terminuotos darbo sutarties atveju):")));
    EXPECT_TRUE(p.pdf.contains(QStringLiteral("2021-12-31")));
    EXPECT_TRUE(p.pdf.contains(QStringLiteral("info@bandymas.lt")));

    // Kind 11 by its name; kind 2 leaves item 4 empty.
    loadCard(3);
    RecordingHost apprentice;
    hr::docs::printNotice(*ctx, apprentice);
    EXPECT_TRUE(pageOf(apprentice).texts.contains(QStringLiteral("Pameistrystės darbo sutartis")));
    loadCard(7);
    RecordingHost other;
    hr::docs::printNotice(*ctx, other);
    const QStringList texts = pageOf(other).texts;
    EXPECT_TRUE(texts.contains(QStringLiteral("4. Darbo sutarties rūšis:")));
    // The kind names checked above end in these words, while the heading of item 4 does not, so
    // the loop catches a kind name without tripping over the heading.
    for (const QString& t : texts) EXPECT_FALSE(t.endsWith(QStringLiteral("darbo sutartis"))) << t.toStdString();
    // No contract: the fixed texts, the contract's items empty, no zero dates.
    loadCard(2);
    RecordingHost none;
    hr::docs::printNotice(*ctx, none);
    const Page empty = pageOf(none);
    EXPECT_TRUE(empty.texts.contains(QStringLiteral("6. Darbo pradžia:")));
    EXPECT_FALSE(drawn(empty.texts, QStringLiteral("-00-")));
    EXPECT_FALSE(drawn(empty.texts, QStringLiteral("1801")));
    // A missing contract number must stay blank; only a string that is exactly "0" would fail
    // this.
    EXPECT_FALSE(empty.texts.contains(QStringLiteral("0")));
    // Through the list's menu name, the preview.
    int previews = 0;
    forms_test::onModal<rpt::PreviewWindow>([](rpt::PreviewWindow* w) { w->exitPreview(); }, &previews);
    ui::procedures().start(*ctx, QStringLiteral("PRAN_DARB_SAL_R"));
    EXPECT_EQ(previews, 1);
}

TEST_P(EmployeePrints, TheOfferNumbersThePointsOfTheOrdersKindAndKeepsItsSignatory) {
    company();
    loadCard(1);
    // The addressee comes from PVT, which differs from the name printed on card 1's requests. The
    // page shows it in capitals and in the dative case, after the word for employee.
    card().PVT = "Petraitis Jonas";
    // The order is filled only in the context's record. Its TN, PD, ET_NR and PR_POZ are the
    // values that the point rows below repeat.
    auto& order = ctx->table<db::PASKYR>().rec;
    order.TN = 1;
    order.PD = day(2024, 5, 2);
    order.ET_NR = 1;
    order.PR_POZ = "a";
    order.SUTDATA = day(2024, 6, 1);
    // Sets the first and third text parts and leaves PAKEIT2 unset, so an empty middle part must
    // not widen the two spaces between the others.
    auto point = [&](int n, const char* kind, const char* first, const char* third) {
        addRow<db::PAS_PUNK>([&](db::PAS_PUNK_Rec& p) {
            p.TN = 1;
            p.PD = day(2024, 5, 2);
            p.ET_NR = 1;
            p.PR_POZ = kind;
            p.PUNKTAS = uint8_t(n);
            p.PAKEIT1 = first;
            p.PAKEIT3 = third;
        });
    };
    // With no points stored yet, the offer answers 2 and draws nothing, so this check must come
    // before the rows are added.
    RecordingHost nothing;
    EXPECT_EQ(hr::docs::printOffer(*ctx, nothing, QStringLiteral("Direktorius"), QStringLiteral("Jonaitis Jonas")).response, 2);
    EXPECT_TRUE(nothing.previews.empty());
    // The points are added out of order and with mixed letter case. Kind "A" counts as the order's
    // "a", "b" does not, and the stored numbers 2, 5 and 7 print as 1, 2 and 3.
    point(7, "A", "Septintas", "");
    point(2, "a", "Antras", "tęsinys");
    point(5, "A", "Penktas", "");
    point(3, "b", "Kitos rūšies", "");
    RecordingHost h;
    EXPECT_EQ(hr::docs::printOffer(*ctx, h, QStringLiteral("Direktorius"), QStringLiteral("Jonaitis Jonas")).response, 1);
    const Page p = pageOf(h);
    for (const char* t : {"UAB BANDYMAS", "SIŪLYMAS DĖL DARBO SĄLYGŲ KEITIMO", "DARBUOTOJUI  PETRAIČIUI JONUI", "2024-05-02",
                          "2024-06-01", "Direktorius", "Jonaitis Jonas", "(įrašyti sutinku/nesutinku)"})
        EXPECT_TRUE(drawn(p.texts, QString::fromUtf8(t))) << t << "\n" << p.texts.join(QLatin1Char('|')).toStdString();
    // Keeps only strings that begin with one digit, a period and three spaces. Comparing the whole
    // list then fixes the count and order as well as the wording.
    const QStringList paragraphs = p.texts.filter(QRegularExpression(QStringLiteral("^\\d\\.   ")));
    EXPECT_EQ(paragraphs, (QStringList{QStringLiteral("1.   Antras  tęsinys"), QStringLiteral("2.   Penktas"),
                                       QStringLiteral("3.   Septintas")}));
    EXPECT_FALSE(drawn(p.texts, QStringLiteral("Kitos rūšies")));
    EXPECT_TRUE(p.pdf.contains(QStringLiteral("PETRAIČIUI JONUI")));
    // Runs of spaces may come back from the PDF shortened, so both spacings are accepted.
    EXPECT_TRUE(p.pdf.contains(QStringLiteral("3.   Septintas")) || p.pdf.contains(QStringLiteral("3. Septintas")));
}

TEST_P(EmployeePrints, TheOffersSignatoryIsSavedOnlyWhenConfirmed) {
    company();
    loadCard(1);
    auto& order = ctx->table<db::PASKYR>().rec;
    order.TN = 1;
    order.PD = day(2024, 5, 2);
    order.ET_NR = 1;
    order.PR_POZ = "a";
    // The store turns the relative name into the actual path, so the test reads the same settings
    // file that the procedure writes.
    const QString ini = ctx->store().path(QStringLiteral(".\\vistral.ini"));
    // Runs the offer once with its signatory form. An empty name means picking from the list
    // instead of typing, and offered receives both fields as they stood before any change.
    // Capturing by reference works because the handler runs while start is still on the stack.
    auto sign = [&](const QString& name, bool confirm, QString* offered = nullptr) {
        int forms = 0;
        forms_test::onModal<fm::FormWindow>(
            [&](fm::FormWindow* w) {
                EXPECT_EQ(w->windowTitle(), QStringLiteral("Pasirašo"));
                auto* par = w->findChild<QLineEdit*>(QStringLiteral("LOC_PAR"));
                auto* pav = w->findChild<QLineEdit*>(QStringLiteral("LOC_PAV"));
                ASSERT_TRUE(par && pav);
                EXPECT_TRUE(w->findChild<QToolButton*>(QStringLiteral("LOC_PAR_pick")));
                if (offered) *offered = par->text() + QLatin1Char('|') + pav->text();
                if (name.isEmpty()) {
                    // Picked from list 38.
                    forms_test::onModal<fm::BrowseWindow>([](fm::BrowseWindow* b) { b->doSelect(); });
                    w->findChild<QToolButton*>(QStringLiteral("LOC_PAV_pick"))->click();
                    EXPECT_EQ(pav->text(), QStringLiteral("Jonaitis Jonas"));
                } else {
                    pav->setText(name);
                }
                (confirm ? w->okButton() : w->cancelButton())->click();
            },
            &forms);
        ui::procedures().start(*ctx, QStringLiteral("SIUL_DARB_SAL_R"));
        EXPECT_EQ(forms, 1);
    };
    // A first run offers the company's head; the order has no points, so no
    // preview, and the signatory is saved all the same.
    QString offered;
    int previews = 0;
    QTimer* wait = forms_test::onModal<rpt::PreviewWindow>([](rpt::PreviewWindow* w) { w->exitPreview(); }, &previews);
    sign(QStringLiteral("Petraitienė Ona"), true, &offered);
    delete wait;
    EXPECT_EQ(offered, QStringLiteral("Direktorius|Jonaitis Jonas"));
    EXPECT_EQ(previews, 0);
    // The form was confirmed, yet the run ends as cancelled because no page came out of it.
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_CANCELLED);
    EXPECT_EQ(rpt::readIni(ini, QStringLiteral("pakeitimai"), QStringLiteral("pav")), QStringLiteral("Petraitienė Ona"));
    EXPECT_EQ(rpt::readIni(ini, QStringLiteral("pakeitimai"), QStringLiteral("par")), QStringLiteral("Direktorius"));
    // Offered next time; changed and cancelled, the file stays.
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    // The handler picks a different name before cancelling, so there is a change that could have
    // been saved by mistake. What it was offered first is the name saved by the previous run.
    sign(QString(), false, &offered);
    EXPECT_EQ(offered, QStringLiteral("Direktorius|Petraitienė Ona"));
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_CANCELLED);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

// The plain TEST on phone and dismissal texts is not part of this suite and runs once, whatever
// the backends.
INSTANTIATE_TEST_SUITE_P(Backends, EmployeePrints, ::testing::ValuesIn(testing_support::backends()),
                         testing_support::backendName);
