// Work-ID certificates: the validity line, the number, the unit and
// collective choice, the stored signer and the employees each print takes,
// on both backends; a certificate with its photo saved as PDF and read back.
#include "../forms/modal.h"
#include "forms/form.h"
#include "hr/documents/certificate_print.h"
#include "hr/documents/certificates.h"
#include "report/output.h"
#include "report/preview.h"
#include "storage/values.h"
#include "support/demo.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace hr::docs;
using testing_support::OnDemo;

// Checks work-ID certificates from their text rules to the finished PDF. The plain tests call the
// text and choice functions with records built in memory. The Certificates fixture works on the
// demo data once for each backend: its helpers add rows through a context of their own, and the
// code under test then reads them through ctx. The prints are driven by handlers that answer the
// modal windows, and the last tests turn certificates into pages, measure them and read a saved
// PDF back with outside tools.
int32_t day(int y, int m, int d) { return st::dayNumber(y, m, d); }

// Fields not named here stay zero; an end of 0 stands for a contract without an end date.
db::ZMSUT_Rec contractOf(int kind, int32_t end) {
    db::ZMSUT_Rec c{};
    c.SUT_TIPAS = uint8_t(kind);
    c.TIPAS_DAT = end;
    return c;
}

TEST(CertificateText, ValidityFollowsTheFirstRuleThatHolds) {
    const int32_t leap = day(2024, 2, 29);
    const QString until = QStringLiteral("Galioja iki darbo sutarties nutraukimo.");
    const QString valid = QStringLiteral("Darbo pažymėjimas galioja iki ");
    // In these cases untilEnd wins even over an end date. Otherwise a found contract with an end
    // date gives that date, and one of kind 0 without it gives ten years from the certificate's
    // date if option is set. What is left, a missing contract included, gets the text without a
    // date.
    struct Case {
        bool option, untilEnd, found;
        db::ZMSUT_Rec contract;
        QString want;
    } cases[] = {
        {true, false, true, contractOf(0, 0), valid + QStringLiteral("2034-03-01")},
        {true, false, true, contractOf(0, day(2026, 5, 31)), valid + QStringLiteral("2026-05-31")},
        {false, false, true, contractOf(1, day(2026, 5, 31)), valid + QStringLiteral("2026-05-31")},
        {true, true, true, contractOf(0, day(2026, 5, 31)), until},
        {false, false, true, contractOf(0, 0), until},
        {true, false, true, contractOf(1, 0), until},
        {true, false, false, contractOf(0, 0), until},
        {false, false, false, contractOf(0, 0), until},
    };
    for (const Case& c : cases)
        EXPECT_EQ(validityText(c.option, c.untilEnd, leap, c.found, c.contract), c.want)
            << c.option << c.untilEnd << c.found << int(c.contract.SUT_TIPAS) << c.contract.TIPAS_DAT;
    // 2030 has no 29 February, so the day moves to 1 March; the next line shows that 28 February
    // stays 28 even when the target year 2032 is a leap year.
    EXPECT_EQ(tenYearsLater(day(2020, 2, 29)), day(2030, 3, 1));
    EXPECT_EQ(tenYearsLater(day(2022, 2, 28)), day(2032, 2, 28));
    EXPECT_EQ(tenYearsLater(0), 0);
}

TEST(CertificateText, NumberAndUnitChoice) {
    // Position 1 is the second one and adds "/2"; position 0 adds nothing. A number of 0 is left
    // out, which leaves "/2" alone or an empty text.
    EXPECT_EQ(certificateNumber(12, 1), QStringLiteral("12/2"));
    EXPECT_EQ(certificateNumber(0, 1), QStringLiteral("/2"));
    EXPECT_EQ(certificateNumber(37, 0), QStringLiteral("37"));
    EXPECT_EQ(certificateNumber(0, 0), QString());
    db::ZM01D_Rec z{};
    z.ST = 5;
    z.KKL = 3;
    struct Case {
        int unit, collective;
        bool passes;
    } cases[] = {{0, 0, true}, {5, 0, true}, {5, 3, true}, {0, 3, true}, {6, 0, false}, {5, 4, false}, {0, 4, false}};
    // A 0 in the choice lets any value pass, and unit and collective must both pass: {5, 4} has
    // the right unit but fails on collective 3.
    for (const Case& c : cases) {
        CertificateChoice ch;
        ch.unit = int16_t(c.unit);
        ch.collective = int16_t(c.collective);
        EXPECT_EQ(DPAS_F1(ch, z), c.passes) << c.unit << " " << c.collective;
    }
}

class Certificates : public OnDemo {
protected:
    // D cannot be deduced from the function's parameter, so each call names the table. The row is
    // written through a context that ends with the call, apart from the ctx the tested code uses.
    template <typename D>
    void add(std::function<void(typename D::Rec&)> fill) {
        st::Context c(inst->store());
        auto& t = c.table<D>();
        ASSERT_TRUE(ui::useTable(t, 1)) << t.label();
        t.clear();
        fill(t.rec);
        ASSERT_TRUE(t.add()) << t.label();
        ui::unuseTable(t);
    }
    // par and par2 are codes of list 33 for the first and the second position.
    void employee(int tn, const char* name, int unit, int collective, int par = 0, int par2 = 0) {
        add<db::ZM01D>([&](db::ZM01D_Rec& z) {
            z.TN = int16_t(tn);
            z.PVT = QString::fromUtf8(name);
            z.ST = int16_t(unit);
            z.KKL = int16_t(collective);
            z.PAR = int16_t(par);
            z.PAR2 = int16_t(par2);
        });
    }
    void listRow(int list, int code, const char* name) {
        add<db::PAVAD>([&](db::PAVAD_Rec& p) {
            p.ZNR = uint8_t(list);
            p.KOD = int16_t(code);
            p.PAV = QString::fromUtf8(name);
        });
    }
    // position counts from 0, so 1 is a contract for the second position. The representative and
    // his position are stored as text, not as list codes.
    void contract(int tn, int number, int32_t date, int position, const char* rep = "", const char* repPosition = "") {
        add<db::ZMSUT>([&](db::ZMSUT_Rec& c) {
            c.TN = int16_t(tn);
            c.SUTNR = number;
            c.SUTDATA = date;
            c.ET_NR = uint8_t(position);
            c.DARBD = QString::fromUtf8(rep);
            c.DARBD_PAR = QString::fromUtf8(repPosition);
        });
    }
    db::ZM01D_Rec card(int tn) {
        auto& z = ctx->table<db::ZM01D>();
        ui::TableUse use(z);
        z.clear();
        z.rec.TN = int16_t(tn);
        // ASSERT_TRUE cannot be used in a function that returns a value, hence EXPECT_TRUE; the
        // record returned is a copy that outlives the table's use.
        EXPECT_TRUE(z.get(db::ZM01D::TN_KEY)) << tn;
        return z.rec;
    }
    // The signer row: found, its name and its two codes.
    bool signerRow(QString* name, int* pos, int* who) {
        // A fresh context reads what is stored, not what a table of ctx may still hold in its
        // record.
        st::Context c(inst->store());
        auto& p = c.table<db::PAVAD>();
        ui::TableUse use(p, 0);
        p.clear();
        p.rec.ZNR = uint8_t(kSignerList);
        p.rec.KOD = int16_t(kSignerCode);
        if (!p.get(db::PAVAD::NR_KEY)) return false;
        *name = p.rec.PAV.str().trimmed();
        *pos = p.rec.PAP1;
        *who = p.rec.PAP2;
        return true;
    }
    static QStringList names(const std::vector<Certificate>& v) {
        QStringList n;
        for (const Certificate& c : v) n << c.name.trimmed() + QLatin1Char('=') + c.number;
        return n;
    }
};

TEST_P(Certificates, TheStoredSignerIsAddedOnceAndThenWritten) {
    QString name;
    int pos = 0, who = 0;
    ASSERT_FALSE(signerRow(&name, &pos, &who));
    int16_t p = -1, n = -1;
    storedSigner(*ctx, &p, &n);
    EXPECT_EQ(p, 0);
    EXPECT_EQ(n, 0);
    storeSigner(*ctx, 4, 7);
    ASSERT_TRUE(signerRow(&name, &pos, &who));
    EXPECT_EQ(name, QStringLiteral("Darbo pažymėjimus pasirašo"));
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(who, 7);
    // Two zeros are a choice as well and must overwrite the 4 and 7 of the row.
    storeSigner(*ctx, 0, 0);
    ASSERT_TRUE(signerRow(&name, &pos, &who));
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(who, 0);
    storedSigner(*ctx, &p, &n);
    EXPECT_EQ(p, 0);
}

TEST_P(Certificates, TheContractProposesItsRepresentative) {
    listRow(33, 901, "Bandymų direktorius");
    listRow(38, 902, "Jonas Bandymų Vadovas");
    employee(3001, "Testaitis Tomas", 77, 0);
    employee(3002, "Bekontraktis Antanas", 77, 0);
    // The contract holds the texts in another letter case than lists 33 and 38, so the match that
    // yields 901 and 902 ignores case.
    contract(3001, 10, day(2020, 1, 1), 0, "jonas bandymų vadovas", "BANDYMŲ DIREKTORIUS");
    contract(3002, 11, day(2020, 1, 1), 0);
    int16_t p = 0, n = 0;
    EXPECT_TRUE(signerOfContract(*ctx, 3001, &p, &n));
    EXPECT_EQ(p, 901);
    EXPECT_EQ(n, 902);
    // 3002 has a contract with no representative, 3999 has no contract added here; both propose
    // nothing.
    EXPECT_FALSE(signerOfContract(*ctx, 3002, &p, &n));
    EXPECT_FALSE(signerOfContract(*ctx, 3999, &p, &n));
}

TEST_P(Certificates, TheSelectedEmployeeOnHisSecondPosition) {
    listRow(33, 911, "Bandymų vairuotojas");
    listRow(33, 912, "Bandymų sargas");
    employee(3011, "Dviejų Etatų", 77, 0, 911, 912);
    contract(3011, 21, day(2021, 3, 1), 0);
    contract(3011, 22, day(2022, 4, 1), 1);
    // Two contracts are on the first position, so choosing position 0 has to give the later one,
    // 23 of 2023 and not 21 of 2021.
    contract(3011, 23, day(2023, 5, 1), 0);
    CertificateChoice c;
    c.date = day(2024, 2, 29);
    c.number = 12;
    c.position = 1;
    std::vector<Certificate> v = selectedCertificate(*ctx, card(3011), c);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].number, QStringLiteral("12/2"));
    EXPECT_EQ(v[0].position, QStringLiteral("Bandymų sargas"));
    EXPECT_EQ(v[0].contractNumber, 22);
    // The selected employee's number comes from the choice alone; 0 prints as empty and is not
    // replaced by the staff number 3011, unlike the print of all employees.
    c.number = 0;
    c.position = 0;
    v = selectedCertificate(*ctx, card(3011), c);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].number, QString());
    EXPECT_EQ(v[0].position, QStringLiteral("Bandymų vairuotojas"));
    EXPECT_EQ(v[0].contractNumber, 23);
    c.number = 0;
    c.position = 1;
    EXPECT_EQ(selectedCertificate(*ctx, card(3011), c)[0].number, QStringLiteral("/2"));
    // Without a contract: nothing of a contract, valid until it ends.
    employee(3012, "Be Sutarties", 77, 0);
    v = selectedCertificate(*ctx, card(3012), c);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].contractNumber, 0);
    EXPECT_EQ(v[0].contractDate, 0);
    EXPECT_EQ(v[0].validity, QStringLiteral("Galioja iki darbo sutarties nutraukimo."));
}

TEST_P(Certificates, AllEmployeesOfTheChosenUnitWithinTheRuleSet) {
    // Zeta is added before Alfa, so the expected order shows a sort by name. The number after each
    // name is the staff number.
    employee(3021, "Zeta Pirmas", 77, 1);
    employee(3022, "Alfa Antras", 77, 2);
    employee(3023, "Beta Trečias", 78, 1);
    CertificateChoice c;
    c.date = day(2024, 6, 1);
    c.unit = 77;
    EXPECT_EQ(names(allCertificates(*ctx, c)),
              (QStringList{QStringLiteral("Alfa Antras=3022"), QStringLiteral("Zeta Pirmas=3021")}));
    c.collective = 1;
    EXPECT_EQ(names(allCertificates(*ctx, c)), QStringList{QStringLiteral("Zeta Pirmas=3021")});
    // Unit 0 and collective 0: the new ones of both units among the rest.
    c.unit = 0;
    c.collective = 0;
    QStringList all = names(allCertificates(*ctx, c));
    EXPECT_TRUE(all.contains(QStringLiteral("Beta Trečias=3023")));
    EXPECT_TRUE(all.contains(QStringLiteral("Zeta Pirmas=3021")));
    // A user whose rule set allows unit 77 only.
    add<db::TAISEIL>([](db::TAISEIL_Rec& r) {
        r.ID = 3;
        r.TIPAS = 4;
        r.REIKSME = "77";
    });
    // 3 is the ID of the rule row above. The unit chosen is still 0, so the rule alone drops 3023
    // of unit 78 and the demo's own employees.
    app::mem().GLO_TAISRINK = 3;
    all = names(allCertificates(*ctx, c));
    // Shared state outside the fixture, so it is set back before the check and before other tests
    // run.
    app::mem().GLO_TAISRINK = 0;
    EXPECT_EQ(all, (QStringList{QStringLiteral("Alfa Antras=3022"), QStringLiteral("Zeta Pirmas=3021")}));
}

// The prints as the employee list starts them: "Tęsti" in the parameter
// window, the preview closed.  The all-employees print stores the signer
// chosen; a signer proposed by the contract is not stored.
TEST_P(Certificates, ThePrintsStoreTheSignerOnlyWhenTheRowProposedIt) {
    listRow(33, 901, "Bandymų direktorius");
    listRow(38, 902, "Jonas Bandymų Vadovas");
    employee(3001, "Testaitis Tomas", 77, 0);
    contract(3001, 10, day(2020, 1, 1), 0, "jonas bandymų vadovas", "BANDYMŲ DIREKTORIUS");
    // The windows are modal and block run(), so what answers them is set up beforehand. The
    // handler of the first window sets the one for the preview before it clicks OK, since that
    // click leads on to the preview. The counters catch a window that never came or came twice.
    auto print = [&](const char* window, const std::function<void()>& run) {
        int forms = 0, previews = 0;
        forms_test::onModal<fm::FormWindow>(
            [&](fm::FormWindow* w) {
                forms_test::onModal<rpt::PreviewWindow>([](rpt::PreviewWindow* p) { p->exitPreview(); }, &previews);
                w->okButton()->click();
            },
            &forms, QString::fromLatin1(window));
        run();
        EXPECT_EQ(forms, 1) << window;
        EXPECT_EQ(previews, 1) << window;
    };
    QString name;
    int pos = 0, who = 0;
    // Keeps the table in use for the whole test, so the row read by get() is still current when
    // the prints start.
    ui::TableUse cards(ctx->table<db::ZM01D>());
    auto& z = ctx->table<db::ZM01D>();
    z.clear();
    z.rec.TN = 3001;
    ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
    print("NUMER_F", [&] { DPAS_F_R2(*ctx, nullptr); });
    EXPECT_FALSE(signerRow(&name, &pos, &who));
    print("NUMER_F2", [&] { DPAS_F_R(*ctx, nullptr); });
    ASSERT_TRUE(signerRow(&name, &pos, &who));
    EXPECT_EQ(name, QStringLiteral("Darbo pažymėjimus pasirašo"));
    // The zeros show that the signer proposed for the single print, 901 and 902, did not carry
    // over to this one.
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(who, 0);
}

// A number the window cannot take is refused with what its field holds:
// the certificate's number and the signer's position and name codes.
TEST_P(Certificates, ARefusedNumberSaysWhatItsFieldHolds) {
    employee(3001, "Testaitis Tomas", 77, 0);
    ui::TableUse cards(ctx->table<db::ZM01D>());
    auto& z = ctx->table<db::ZM01D>();
    z.clear();
    z.rec.TN = 3001;
    ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
    int forms = 0;
    forms_test::onModal<fm::FormWindow>(
        [&](fm::FormWindow* w) {
            for (const char* field : {"DDPNR", "V_PAR", "V_PAV"}) {
                auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(field));
                EXPECT_NE(e, nullptr) << field;
                if (!e) continue;
                e->setText(QStringLiteral("12a"));
                EXPECT_FALSE(w->accept(e)) << field;
                EXPECT_EQ(e->property("refusal").toString(), QStringLiteral("Skaičius: iki 5 skaitm., be minuso")) << field;
            }
            w->cancel();
        },
        &forms, QStringLiteral("NUMER_F"));
    DPAS_F_R2(*ctx, nullptr);
    // Had the window not opened, the checks in the handler would never have run; the count rules
    // that out.
    EXPECT_EQ(forms, 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, Certificates, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // False also when the program could not start, so either case gives an empty text. The second
    // wait after kill() lets the process end before p is destroyed.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The company caption over its rule is whole inside the card's frame, in
// whatever type the machine has, and stays above the title.
TEST(CertificatePages, TheCompanyCaptionFitsTheCardAboveTheTitle) {
    Certificate k;
    k.company = QStringLiteral("UAB Bandymas");
    for (const bool all : {false, true}) {
        const rpt::Document d = certificatePages({k}, all);
        ASSERT_EQ(d.count(), 1);
        const rpt::Page& p = d.pages[0];
        const rpt::DrawOp *frame = nullptr, *caption = nullptr, *title = nullptr;
        for (const rpt::DrawOp& op : p.ops) {
            // Only the first rectangle drawn counts as the card's frame; later ones are passed
            // over. The pointers refer into p.ops, which stays unchanged as long as d lives.
            if (op.kind == rpt::DrawOp::Rect && !frame) frame = &op;
            if (op.kind == rpt::DrawOp::Text && op.text.startsWith(QStringLiteral("(įmonės"))) caption = &op;
            if (op.kind == rpt::DrawOp::Text && op.text == QStringLiteral("DARBO PAŽYMĖJIMAS")) title = &op;
        }
        ASSERT_TRUE(frame && caption && title) << all;
        EXPECT_TRUE(caption->text.endsWith(QStringLiteral("darbdavio fizinio asmens"))) << caption->text.toStdString();
        // The text is measured with the font the page uses on this machine, because the rectangle
        // alone would not show an overflow.
        const QSizeF size = rpt::measureText(p.fontOf(*caption), caption->text, caption->rect.width(), false);
        EXPECT_LE(size.width(), caption->rect.width()) << all;
        EXPECT_LE(caption->rect.left() + size.width(), frame->rect.right()) << all;
        EXPECT_LE(caption->rect.top() + size.height(), title->rect.top()) << all;
    }
}

TEST(CertificatePages, ACertificateWithItsPhotoSavedAsPdf) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    if (pdftotext.isEmpty() || pdfimages.isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
    QImage photo(300, 360, QImage::Format_RGB32);
    photo.fill(QColor(90, 120, 200));
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(photo.save(&buf, "JPEG"));
    Certificate k;
    k.company = QStringLiteral("UAB Bandymas");
    k.name = QStringLiteral("Žydrūnas Šalčius");
    k.number = QStringLiteral("37");
    k.validity = QStringLiteral("Galioja iki darbo sutarties nutraukimo.");
    k.date = day(2024, 6, 1);
    k.photo = jpeg;
    Certificate plain = k;
    plain.photo.clear();
    plain.name = QStringLiteral("Be Nuotraukos");
    // One card with a photo and three without: the fourth needs the second page, and the picture
    // count below can tell a photo from an empty place.
    const rpt::Document d = certificatePages({k, plain, plain, plain}, false);
    EXPECT_EQ(d.count(), 2);  // three to a page
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pazymejimas.pdf"));
    rpt::PdfOptions o;
    o.title = QStringLiteral("VIS_darbo_pazymejimas");
    ASSERT_TRUE(rpt::writePdf(d, file, o));
    const QString text = run(pdftotext, {file, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Žydrūnas Šalčius"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("DARBO PAŽYMĖJIMAS")));
    EXPECT_TRUE(text.contains(QStringLiteral("Galioja iki darbo sutarties nutraukimo.")));
    EXPECT_TRUE(text.contains(QStringLiteral("2024-06-01")));
    // Dropping empty parts removes the piece after the last line break, so the count is of real
    // lines: two of heading and one picture.
    const QStringList images = run(pdfimages, {QStringLiteral("-list"), file}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The heading and its rule, then one line per picture: the photo only.
    EXPECT_EQ(images.size(), 3) << images.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
