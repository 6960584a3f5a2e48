// The import of the authority's certificate list on both backends, from
// lists written by a real XML writer (python3's ElementTree): one element a
// line under the "ns3" prefix with every case of the import, another prefix
// with the whole list on one line, and files that are refused whole.
#include "fixture.h"
#include "hr/sick/imp_biul.h"
#include "hr/sick/windows.h"
#include "modal.h"
#include "report/desktop.h"
#include "ui/checkopen.h"

#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

using namespace sick_test;

namespace {

// One certificate of a list: the element texts.
struct Row {
    // Everything is kept as text, even numbers and dates, so that a test can write values the
    // import has to refuse.
    QString code, type, ser, nr, from, to, reason, pay;
};

// The code is built from the staff number exactly as the fixture put it on the cards, so the
// import can find the employee. The defaults describe an illness certificate with "Taip" for
// payment; a number that does not fit an int has to be set in Row::nr afterwards.
Row row(int tn, const char* ser, int nr, const char* from, const char* to, const char* reason = "Liga", const char* pay = "Taip",
        const char* type = "Nedarbingumo pažymėjimas") {
    return {codeOf(tn),
            QString::fromUtf8(type),
            QString::fromUtf8(ser),
            QString::number(nr),
            QString::fromUtf8(from),
            QString::fromUtf8(to),
            QString::fromUtf8(reason),
            QString::fromUtf8(pay)};
}

// Writes the list with ElementTree: under `prefix`, indented one element a
// line, or all of it on one line.
void writeList(const QString& path, const QString& prefix, const std::vector<Row>& rows, bool indented) {
    QJsonArray a;
    // The rows travel to the script as JSON on its standard input. Three of the elements hold the
    // same text in every row, since no test varies them.
    for (const Row& r : rows)
        a.append(QJsonObject{{"AsmensKodas", r.code},
                             {"AsmensSDSerija", "AB"},
                             {"AsmensSDNumeris", "1234567"},
                             {"SuformavimoData", "2024-05-20"},
                             {"PazymejimoTipas", r.type},
                             {"PazymejimoSerija", r.ser},
                             {"PazymejimoNumeris", r.nr},
                             {"LaikotarpisNuo", r.from},
                             {"LaikotarpisIki", r.to},
                             {"NedarbingumoPriezastis", r.reason},
                             {"ArReikiaDraudejuiMoketi", r.pay}});
    // The namespace is declared as a plain attribute and the prefix written into each name, so any
    // prefix can be asked for. The order list fixes the sequence of the elements, because a
    // QJsonObject does not keep the order in which its keys were given. ET.indent needs Python 3.9
    // or later; without that call the elements all follow one another on a single line.
    static const char* script = R"(
import json, sys, xml.etree.ElementTree as ET
path, prefix, indented = sys.argv[1], sys.argv[2], sys.argv[3] == '1'
rows = json.loads(sys.stdin.read())
ns = 'http://www.sodra.lt/epazymos'
# The prefix as the authority writes it ("ns3" is one ElementTree keeps
# for itself, so the names are given whole).
q = lambda local: '%s:%s' % (prefix, local)
order = ['AsmensKodas', 'AsmensSDSerija', 'AsmensSDNumeris', 'SuformavimoData', 'PazymejimoTipas', 'PazymejimoSerija',
         'PazymejimoNumeris', 'LaikotarpisNuo', 'LaikotarpisIki', 'NedarbingumoPriezastis', 'ArReikiaDraudejuiMoketi']
root = ET.Element(q('PazymejimuSarasas'), {'xmlns:' + prefix: ns})
for r in rows:
    e = ET.SubElement(root, q('Eilute'))
    for k in order:
        ET.SubElement(e, q(k)).text = r[k]
if indented:
    ET.indent(root)
ET.ElementTree(root).write(path, encoding='UTF-8', xml_declaration=True)
)";
    QProcess p;
    // With -c, sys.argv[0] is "-c" itself, so the path arrives as argv[1], the prefix as argv[2]
    // and the indent switch as argv[3].
    p.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path, prefix, indented ? "1" : "0"});
    // A failed assertion in this helper leaves only the helper: the test is marked failed but
    // carries on with whatever file there is.
    ASSERT_TRUE(p.waitForStarted());
    p.write(QJsonDocument(a).toJson());
    // The script reads its input to the end, so it would wait until the timeout if the channel
    // stayed open.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// Tests write a list into a temporary directory, import it with run and compare three results: the
// stored certificates, the messages shown and the lines of the error file. Files the import would
// open on the desktop are only noted in opened.
class Import : public Sick {
protected:
    void SetUp() override {
        Sick::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        rpt::desktopOpener() = [this](const QString& f) { opened << f; };
    }
    void TearDown() override {
        // The opener is global and its lambda holds this fixture, so it must be taken out before
        // the fixture is destroyed.
        rpt::desktopOpener() = nullptr;
        Sick::TearDown();
    }
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    bool run(const QString& path) { return hr::sick::runCertificateImport(*ctx, path); }
    QStringList errorList() {
        QFile f(inst->store().path(QStringLiteral("klaidos.txt")));
        if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<none>")};
        return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    QTemporaryDir dir;
    QStringList opened;
};

}  // namespace

TEST(ImportTexts, TheAuthoritysWordingDecidesTypeReasonAndPayment) {
    using namespace hr::sick;
    struct Case {
        const char* text;
        int type, reason, pay;
    };
    const Case cases[] = {
        {"Nedarbingumo pažymėjimas", 1, 0, 1},
        {"Nėštumo atostogų pažymėjimas", 2, 0, 1},
        {"Liga", 0, 1, 1},
        {"Ligonio slaugymas", 0, 2, 1},
        {"Nelaimingas atsitikimas buityje", 0, 1, 1},
        {"Nelaimingas atsitikimas darbe, kelyje", 0, 1, 1},
        {"Taip", 0, 0, 0},
        {"Ne", 0, 0, 1},
        {"Ne (4)", 0, 0, 2},
        {"", 0, 0, 0},
    };
    // Each text goes through the type and the reason function, which also shows that payment words
    // count as neither. Payment is compared only for texts with no type and no reason, so the last
    // number of the other rows is not used.
    for (const Case& c : cases) {
        const QString t = QString::fromUtf8(c.text);
        EXPECT_EQ(certificateType(t), c.type) << c.text;
        EXPECT_EQ(incapacityReason(t), c.reason) << c.text;
        if (c.type == 0 && c.reason == 0) {
            EXPECT_EQ(employerNotPaying(t), c.pay) << c.text;
        }
    }
}

TEST_P(Import, AListOfEveryCaseGivesItsCertificatesAndItsErrorLines) {
    // Entered earlier by hand: the second certificate continues it.
    add(cert(5, "NB", 1999, day(2024, 4, 1), day(2024, 4, 3), 1, day(2024, 4, 3)));
    // The staff numbers, dates and payment words are chosen so that each row meets one rule. For a
    // continuation both parts are needed: NA 1002 starts the day after 1001 ends and has "Ne";
    // 1003 also starts the day after but has "Taip"; 1004 has "Ne" but leaves 13 April free.
    writeList(file("ns3.xml"), QStringLiteral("ns3"),
              {row(1, "NA", 1001, "2024-04-01", "2024-04-05"),                             // Monday to Friday
               row(1, "NA", 1002, "2024-04-06", "2024-04-10", "Liga", "Ne"),               // continues: the day after, "Ne"
               row(1, "NA", 1003, "2024-04-11", "2024-04-12", "Liga", "Taip"),             // the day after, "Taip"
               row(1, "NA", 1004, "2024-04-14", "2024-04-16", "Liga", "Ne"),               // two days later
               row(5, "NB", 2002, "2024-04-04", "2024-04-05", "Ligonio slaugymas", "Ne"),  // nursing, after the one by hand
               row(5, "NB", 2001, "2024-04-15", "2024-05-20", "Liga", "Ne", "Nėštumo atostogų pažymėjimas"),
               row(7, "NC", 3001, "2024-04-29", "2024-05-03", "Nelaimingas atsitikimas darbe, kelyje"),  // the Wednesday holiday
               row(1, "NA", 1001, "2024-04-01", "2024-04-05"),                                           // repeated
               row(2, "ND", 4001, "2024-04-01", "2024-04-02"),                                           // dismissed
               row(7, "NC", 3002, "2024-04-29", "2024-04-30"),                                           // the same first day
               row(5, "NB", 2003, "2024-05-24", "2024-05-27", "Liga", "Taip"),                           // Friday to Monday
               row(5, "NB", 2004, "2024-06-03", "2024-06-04", "Liga", "Ne (4)"),  // not taken, no error line
               row(5, "NB", 2005, "2024-06-03", "2024-06-04", "Liga", "Taip", "Kitas pažymėjimas")},
              true);
    seam.answers = {};
    ASSERT_TRUE(run(file("ns3.xml")));
    // The three numbers are rows read, rows checked and rows stored. Of 13, the "Ne (4)" row and
    // the one of another type are passed over, leaving 11; the repeated, the dismissed and the
    // same-day one are refused, leaving 8.
    EXPECT_TRUE(shown().contains(QStringLiteral("|Baigta  13 / 11 / 8"))) << shown().join(QLatin1Char('\n')).toStdString();
    // The clerk is told which certificates were not taken, and why.
    const QString refused = shown().filter(QStringLiteral("Neįrašyti (3):")).value(0);
    EXPECT_TRUE(refused.startsWith(QStringLiteral("Neįrašyti biuleteniai|Nuskaityta 13, tikrinta 11, įrašyta 8.")))
        << refused.toStdString();
    for (const char* line :
         {" Biul.: NA 1001 : biul. jau įvestas", " Biul.: ND 4001 : nerastas darbuotojas", " Biul.: NC 3002 : "})
        EXPECT_TRUE(refused.contains(QString::fromUtf8(line))) << line;
    struct Expect {
        int tn;
        int nr;
        int kind, days, continues;
        int32_t reg;
    };
    // Listed by staff number and start day, as stored returns them. The days are working days:
    // 1002 runs from Saturday 6 to Wednesday 10 April and gives 3; 3001 runs Monday to Friday
    // across the 1 May holiday and gives 4; 2001 has 26 weekdays less that holiday, 25. Imported
    // rows get their end date as registration date, and 1999 keeps its 0 days because the import
    // does not touch it.
    const Expect expected[] = {
        {1, 1001, 0, 5, 0, day(2024, 4, 5)},   {1, 1002, 0, 3, 1, day(2024, 4, 10)}, {1, 1003, 0, 2, 0, day(2024, 4, 12)},
        {1, 1004, 0, 2, 0, day(2024, 4, 16)},  {5, 1999, 1, 0, 0, day(2024, 4, 3)},  {5, 2002, 1, 2, 1, day(2024, 4, 5)},
        {5, 2001, 3, 25, 0, day(2024, 5, 20)}, {5, 2003, 0, 2, 0, day(2024, 5, 27)}, {7, 3001, 0, 4, 0, day(2024, 5, 3)},
    };
    const auto s = stored();
    // The sizes are asserted first, because the loop indexes expected by the position in s.
    ASSERT_EQ(s.size(), std::size(expected)) << errorList().join(QLatin1Char('\n')).toStdString();
    for (size_t i = 0; i < s.size(); ++i) {
        const Expect& e = expected[i];
        EXPECT_EQ(s[i].TN, e.tn) << i;
        EXPECT_EQ(s[i].NR, e.nr) << i;
        EXPECT_EQ(s[i].TIPAS, e.kind) << e.nr;
        EXPECT_EQ(s[i].BIUL_DD, e.days) << e.nr;
        EXPECT_EQ(s[i].TES_POZ, e.continues) << e.nr;
        EXPECT_EQ(s[i].REG_DAT, e.reg) << e.nr;
    }
    const QStringList errors = errorList();
    ASSERT_EQ(errors.size(), 3) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(errors[0],
              QStringLiteral("Adomaitis Jonas").leftJustified(35) + QStringLiteral(" Biul.: NA 1001 : biul. jau įvestas"));
    // No working card was found for this code, so the line begins with the code where the others
    // have the employee's name.
    EXPECT_EQ(errors[1], codeOf(2).leftJustified(35) + QStringLiteral(" Biul.: ND 4001 : nerastas darbuotojas"));
    EXPECT_TRUE(errors[2].startsWith(QStringLiteral("Gintalas Kazys").leftJustified(35) + QStringLiteral(" Biul.: NC 3002 : ")));
    // One entry shows that the error list was handed over once for the whole import, not once for
    // each refused row.
    EXPECT_EQ(opened, QStringList{inst->store().path(QStringLiteral("klaidos.txt"))});
}

TEST_P(Import, AnotherPrefixWithTheWholeListOnOneLineIsReadAndBadValuesAreRefused) {
    // Two working cards with one identity code.
    auto& z = open<db::ZM01D>();
    for (int tn : {4, 6}) {
        z.clear();
        z.rec.TN = int16_t(tn);
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
        // Both cards get the code of number 4, so a certificate with that code has two possible
        // owners.
        z.rec.ASM_KOD = *st::Decimal::parse(codeOf(4));
        ASSERT_TRUE(z.put());
    }
    z.close();
    // The first two rows are good, and the second continues the first: it starts on 10 April, the
    // day after 9 April, with "Ne". The other four fail for one reason each: a code of seven
    // digits, a 30 February, an end before the start, and a code held by two cards.
    writeList(
        file("p.xml"), QStringLiteral("sd"),
        {row(7, "NE", 5001, "2024-04-08", "2024-04-09"),
         row(7, "NE", 5002, "2024-04-10", "2024-04-11", "Liga", "Ne"),
         {QStringLiteral("3800101"), QStringLiteral("Nedarbingumo"), "NE", "5003", "2024-04-01", "2024-04-02", "Liga", "Taip"},
         row(1, "NE", 5004, "2024-02-30", "2024-03-02"),
         row(1, "NE", 5005, "2024-03-05", "2024-03-01"),
         row(4, "NE", 5006, "2024-04-01", "2024-04-02")},
        false);
    QFile f(file("p.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The XML declaration may end in a line break, so one is allowed; more would mean that the
    // list was indented after all.
    EXPECT_LE(f.readAll().count('\n'), 1);
    ASSERT_TRUE(run(file("p.xml")));
    // All six rows were checked and only two stored; the four refusals do not stop the import or
    // undo the good rows.
    EXPECT_TRUE(shown().contains(QStringLiteral("|Baigta  6 / 6 / 2")));
    const auto s = stored();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].TES_POZ, 1);
    const QStringList errors = errorList();
    ASSERT_EQ(errors.size(), 4);
    EXPECT_TRUE(errors[0].endsWith(QStringLiteral(" : per trumpas asmens kodas")));
    EXPECT_TRUE(errors[1].endsWith(QStringLiteral("NE 5004 : neteisinga data")));
    EXPECT_TRUE(errors[2].endsWith(QStringLiteral("NE 5005 : pabaiga ankstesnė už pradžią")));
    // With two candidates the import picks neither, and the line shows the code because there is
    // no single name to give.
    EXPECT_EQ(errors[3],
              codeOf(4).leftJustified(35) + QStringLiteral(" Biul.: NE 5006 : keli dirbantys darbuotojai turi šį asmens kodą"));
}

// Numbers and periods no certificate can have are refused, each with its
// error line, never stored cut to what fits; the largest that fit go in.
TEST_P(Import, NumbersAndPeriodsNoCertificateCanHaveAreRefusedNotCut) {
    struct Case {
        const char* nr;
        const char* from;
        const char* to;
        const char* ending;  // of the error line; null: stored
    };
    // The numbers sit at the edges of a 32-bit integer: 2147483647 is the largest that fits,
    // 2147483648 is one more, and 4294967297 would turn into 1 if cut to 32 bits. The period
    // counts both end days: 8002 has 367 and is refused, 8003 has 366 because it contains 29
    // February and is stored. The start days all differ, so no row fails for repeating another's
    // day.
    const Case cases[] = {
        {"4294967297", "2024-01-01", "2024-01-02", " : neteisingas biuletenio numeris (4294967297)"},
        {"99999999999999999999", "2024-01-03", "2024-01-04", " : neteisingas biuletenio numeris (99999999999999999999)"},
        {"-5", "2024-01-05", "2024-01-06", " : neteisingas biuletenio numeris (-5)"},
        {"0", "2024-01-07", "2024-01-08", " : neteisingas biuletenio numeris (0)"},
        {"2147483648", "2024-01-09", "2024-01-10", " : neteisingas biuletenio numeris (2147483648)"},
        {"12a", "2024-01-11", "2024-01-12", " : neteisingas biuletenio numeris (12a)"},
        {"", "2024-01-13", "2024-01-14", " : neteisingas biuletenio numeris ()"},
        {"2147483647", "2024-01-15", "2024-01-16", nullptr},
        // Ten years, 2,598 working days; a year and a day; a leap year whole.
        {"8001", "2014-01-01", "2023-12-31", " : per ilgas laikotarpis: leidžiama iki 366 dienų"},
        {"8002", "2021-01-01", "2022-01-02", " : per ilgas laikotarpis: leidžiama iki 366 dienų"},
        {"8003", "2024-02-01", "2025-01-31", nullptr},
        {"8004", "1800-12-31", "2024-01-02", " : neteisinga data"},
    };
    std::vector<Row> rows;
    for (const Case& c : cases) {
        Row r = row(1, "NA", 0, c.from, c.to);
        // The text replaces the 0 given to row, whose int parameter could not hold most of these
        // values.
        r.nr = QString::fromLatin1(c.nr);
        rows.push_back(r);
    }
    writeList(file("range.xml"), QStringLiteral("ns3"), rows, true);
    ASSERT_TRUE(run(file("range.xml")));
    const QStringList errors = errorList();
    QStringList expected;
    std::vector<int> kept;
    for (const Case& c : cases) {
        // The expected line has the number twice: after the series as a 64-bit integer, which is 0
        // for text that does not convert, and in brackets as written. So "12a" gives "NA 0"
        // followed by "(12a)", while -5 stays -5 in both places.
        if (c.ending)
            expected << QStringLiteral("Adomaitis Jonas").leftJustified(35) + QStringLiteral(" Biul.: NA ") +
                            QString::number(QString::fromLatin1(c.nr).toLongLong()) + QString::fromUtf8(c.ending);
        else kept.push_back(QString::fromLatin1(c.nr).toInt());
    }
    EXPECT_EQ(errors, expected);
    std::vector<int> got;
    for (const db::BIULDAT_Rec& r : stored()) got.push_back(r.NR);
    // Stored certificates come back by start day and kept follows the table of cases, so both are
    // sorted to compare the numbers alone.
    std::sort(got.begin(), got.end());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(got, kept);
}

// The import's window: the file chosen through "..." (a chooser closed
// unchosen keeps the name typed), "Atsisakyti" importing nothing, and
// "Importuoti" importing the list named and closing the window.
TEST_P(Import, TheWindowImportsTheFileChosenOnlyWhenAsked) {
    writeList(file("list.xml"), QStringLiteral("ns3"),
              {row(1, "NA", 1001, "2024-04-01", "2024-04-05"), row(5, "NB", 2001, "2024-04-08", "2024-04-09")}, true);
    QString chosen = file("list.xml");
    const auto keep = hr::sick::certificateFileChooser();
    // The lambda refers to the local variable, so a case can change what the chooser returns after
    // the window has opened.
    hr::sick::certificateFileChooser() = [&chosen](QWidget*) { return chosen; };
    // Puts the former chooser back however the test ends, also when an assertion leaves it early;
    // the global function would otherwise keep a reference to a variable that is gone.
    struct Restore {
        std::function<QString(QWidget*)> f;
        ~Restore() { hr::sick::certificateFileChooser() = f; }
    } restore{keep};
    struct Case {
        bool choose;  // the name through "...", else typed
        bool import;  // "Importuoti", else "Atsisakyti"
        size_t stored;
    };
    // The cancelled case comes first, so its count of 0 is not mixed with the two certificates the
    // second case stores.
    const Case cases[] = {{true, false, 0}, {false, true, 2}};
    for (const Case& c : cases) {
        seam.shown.clear();
        int seen = 0;
        QString named;
        forms_test::onModal<QDialog>(
            [&](QDialog* w) {
                auto* path = w->findChild<QLineEdit*>(QStringLiteral("FV2"));
                ASSERT_TRUE(path);
                // Checked on both openings, so a file chosen in the cancelled window must not
                // reappear in the next one.
                EXPECT_TRUE(path->text().isEmpty());
                if (c.choose) {
                    w->findChild<QPushButton*>(QStringLiteral("choose"))->click();
                } else {
                    path->setText(file("list.xml"));
                    // An empty name stands for a chooser closed without a choice; the click that
                    // follows must leave the typed path in the field.
                    chosen.clear();
                    w->findChild<QPushButton*>(QStringLiteral("choose"))->click();
                }
                named = path->text();
                // The cancel button is found by its caption. If no button had it, press would stay
                // on "run", and the import that follows would break the expected count of 0.
                QPushButton* press = w->findChild<QPushButton*>(QStringLiteral("run"));
                if (!c.import)
                    for (QPushButton* b : w->findChildren<QPushButton*>())
                        if (b->text() == QStringLiteral("&Atsisakyti")) press = b;
                press->click();
                EXPECT_FALSE(w->isVisible());
            },
            &seen, QStringLiteral("IMP_BIUL"));
        // Returns only after the window has closed, so the hook above has to be in place first and
        // the checks on seen and named come after.
        hr::sick::IMP_BIUL(*ctx, nullptr);
        EXPECT_EQ(seen, 1);
        EXPECT_EQ(named, file("list.xml")) << c.choose;
        EXPECT_EQ(stored().size(), c.stored) << c.import;
        EXPECT_EQ(shown().contains(QStringLiteral("|Baigta  2 / 2 / 2")), c.import)
            << shown().join(QLatin1Char('\n')).toStdString();
    }
}

TEST_P(Import, AFileThatCannotBeReadAddsNothingAndSaysWhy) {
    add(cert(1, "AA", 1, day(2024, 3, 1), day(2024, 3, 2), 0, day(2024, 3, 2)));
    // A valid list of two rows, made only to be cut. The cut at two thirds falls inside the second
    // row, so one complete certificate stands before the break and must still not be stored.
    writeList(file("good.xml"), QStringLiteral("ns3"),
              {row(1, "NA", 1, "2024-04-01", "2024-04-02"), row(3, "NA", 2, "2024-04-01", "2024-04-02")}, true);
    QFile g(file("good.xml"));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QByteArray good = g.readAll();
    // The text of the element is an entity that the document type takes from an outside file. The
    // import must refuse such a list and name the DTD as the reason.
    const QByteArray external =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE s [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
        "<s><Eilute><AsmensKodas>&x;</AsmensKodas></Eilute></s>\n";
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* why;
    };
    const Case cases[] = {
        {"not.xml", "Tai ne XML byla\n", "nepavyko"},
        {"cut.xml", good.left(good.size() * 2 / 3), "nepavyko"},
        {"dtd.xml", external, "DTD"},
        {"missing.xml", QByteArray(), "atidaryti nepavyko"},
    };
    for (const Case& k : cases) {
        seam.shown.clear();
        const QString path = file(k.name);
        // The case without bytes writes no file, so the import meets a path that does not exist.
        if (!k.bytes.isEmpty()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(k.bytes);
        }
        EXPECT_FALSE(run(path)) << k.name;
        const QString said = shown().join(QLatin1Char('\n'));
        // The message has to give both the path and the reason, so the user can tell which file
        // was refused.
        EXPECT_TRUE(said.contains(path) && said.contains(QString::fromUtf8(k.why))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("Baigta"))) << k.name;
        // The one certificate is the one added at the start, so a refused file neither adds nor
        // removes anything.
        EXPECT_EQ(stored().size(), 1u) << k.name;
    }
    EXPECT_TRUE(opened.isEmpty());
    // A list without certificates reads none and adds none.
    writeList(file("empty.xml"), QStringLiteral("ns3"), {}, true);
    seam.shown.clear();
    ASSERT_TRUE(run(file("empty.xml")));
    EXPECT_TRUE(shown().contains(QStringLiteral("|Baigta  0 / 0 / 0")));
    EXPECT_EQ(errorList(), QStringList{});
}

TEST_P(Import, ARefusalOnlyTheStoreSeesBecomesItsLineAndAnyOtherStorageFailureAddsNothing) {
    // Series the store keeps in its own letters: both are stored as "?", so
    // only the store finds the second one a repeat.
    writeList(file("kept.xml"), QStringLiteral("ns3"),
              {row(1, "Ж", 6001, "2024-04-01", "2024-04-02"), row(1, "Д", 6001, "2024-04-08", "2024-04-09"),
               row(7, "NA", 6002, "2024-04-08", "2024-04-09")},
              true);
    ASSERT_TRUE(run(file("kept.xml")));
    // The duplicate that the store reports costs only its own row: the row after it, for employee
    // 7, is still stored.
    EXPECT_TRUE(shown().contains(QStringLiteral("|Baigta  3 / 3 / 2"))) << shown().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(stored().size(), 2u);
    QStringList errors = errorList();
    ASSERT_EQ(errors.size(), 1);
    // The reason is the store's own duplicate message, not the "biul. jau įvestas" of a repeat the
    // import finds itself. The one-letter series is padded to two places, hence the two spaces
    // before the number.
    EXPECT_EQ(errors[0], QStringLiteral("Adomaitis Jonas").leftJustified(35) + QStringLiteral(" Biul.: Д  6001 : ") +
                             st::errorMessage(st::E_DUPLICATE));
    // Every add refused: the import goes back whole and says so.
    const std::string table = ctx->table<db::BIULDAT>().state().loc.table;
    // The helper may fail inside its own assertions, which would not stop this test by themselves;
    // the macro turns that into an end of the test here.
    ASSERT_NO_FATAL_FAILURE(testing_support::refuseInserts(inst->store(), table, "refuse_cert"));
    writeList(file("refused.xml"), QStringLiteral("ns3"),
              {row(5, "NB", 7001, "2024-04-01", "2024-04-02"), row(7, "NB", 7002, "2024-04-01", "2024-04-02")}, true);
    seam.shown.clear();
    // The first import had an error line, so its list may already be noted here and would spoil
    // the check at the end.
    opened.clear();
    EXPECT_FALSE(run(file("refused.xml")));
    const QString said = shown().join(QLatin1Char('\n'));
    EXPECT_TRUE(said.contains(QStringLiteral("niekas neįrašyta"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Baigta"))) << said.toStdString();
    // The two certificates of the first import are still there, so going back whole covers only
    // the import that failed.
    EXPECT_EQ(stored().size(), 2u);
    EXPECT_TRUE(opened.isEmpty());
}

// Runs every Import test once for each backend; the wording test above is a plain TEST and runs
// once, as it needs no store.
INSTANTIATE_TEST_SUITE_P(Backends, Import, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
