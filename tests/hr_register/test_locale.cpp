// The program speaks Lithuanian on a desktop set to English: dates of a
// form, a list and a printout, and Qt's own file dialog.  The process runs
// with an English environment (see main below), as a desktop set to
// English starts it.
#include "fixture.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "forms/modal.h"
#include "hr/register/card_lists.h"
#include "hr/register/reports.h"
#include "report/picture.h"
#include "ui/program_locale.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace reg_test;

namespace {

// Runs a report without any window and keeps the previewed documents, so a test can search their
// texts after the report has returned.
struct KeepHost : rpt::Host {
    std::vector<rpt::Document> previews;
    bool progress(rpt::Batches& b) override {
        // The work is done by cycle() itself, called until it reports the end; hence the empty
        // body.
        while (!b.cycle()) {}
        return true;
    }
    int preview(const rpt::Document& d, rpt::PrintOptions&, const QString&) override {
        // Stored as a copy, because the document is passed by reference and is read after the
        // report call is over.
        previews.push_back(d);
        return 2;
    }
    void print(const rpt::Document&, const std::vector<int>&) override {}
};

// Sets the program's locale around the shared fixture. The ini file lies in a temporary folder and
// does not exist at first, so the tests start from the default, Lithuanian.
class Locale : public Register {
protected:
    void SetUp() override {
        // A precondition of the suite: on a Lithuanian system the expected texts would appear even
        // if the program set nothing. A failure here keeps GoogleTest from running the test body.
        ASSERT_EQ(QLocale::system().language(), QLocale::English) << "the test runs on an English desktop";
        // Set before the base fixture, so whatever that builds already finds the program's locale
        // in place.
        ui::useProgramLocale(dir.filePath(QStringLiteral("kolvera.ini")));
        Register::SetUp();
    }
    void TearDown() override {
        Register::TearDown();
        // The default QLocale belongs to the whole process and outlives a test, so it is set again
        // once the base fixture is down.
        ui::useProgramLocale(dir.filePath(QStringLiteral("kolvera.ini")));
    }
    QTemporaryDir dir;
};

// The texts of one page are joined with line breaks before the search, so a match lies on a single
// page and does not run across two separate texts.
bool anyText(const rpt::Document& d, const QString& s) {
    for (int p = 0; p < d.count(); ++p)
        if (d.texts(p).join(QLatin1Char('\n')).contains(s)) return true;
    return false;
}

}  // namespace

TEST_P(Locale, DatesOfAFormAListAndAPrintoutAreLithuanian) {
    EXPECT_EQ(QLocale().language(), QLocale::Lithuanian);
    const QDate march(1990, 3, 15);
    // The workstation's short and long dates of the pictures.
    EXPECT_EQ(rpt::format(QStringLiteral("@d17"), rpt::Value(march)).trimmed(), QStringLiteral("1990-03-15"));
    // The long picture spells the month, so it is checked by the Lithuanian word and by the
    // absence of the English one, leaving the rest of the layout open.
    const QString longDate = rpt::format(QStringLiteral("@d18"), rpt::Value(march)).trimmed();
    EXPECT_TRUE(longDate.contains(QStringLiteral("kovo"))) << longDate.toStdString();
    EXPECT_FALSE(longDate.contains(QStringLiteral("March"))) << longDate.toStdString();

    // A list column shows the one date display of the screen, whatever its
    // printout's notation: the certificate's end.
    addRow<db::BIULDAT>([](auto& r) {
        r.TN = 1;
        r.NR = 555;
        r.TIPAS = 3;
        r.BIUL_DD = 4;
        r.PR_DATA = day(2024, 2, 1);
        r.PAB_DATA = day(2024, 2, 6);
    });
    hr::reg::CardList* b = hr::reg::BRW34(*ctx, card, 1);
    ASSERT_EQ(b->browse().view().page().size(), 1u);
    // The screen separates dates with points, whereas the short picture above and the printout
    // below use hyphens.
    EXPECT_EQ(b->browse().list()->item(0, 4)->text().trimmed(), QStringLiteral("2024.02.06"));

    // A form's date field: the family member's birth date.
    addRow<db::SEIMA>([](auto& r) {
        r.TN = 1;
        r.NR = 1;
        r.SN = "Baranauskas Jonas";
        r.GR = "1";
        r.GM = day(1990, 3, 15);
    });
    // The employee's record is made current before the family list and its form are opened for the
    // same number.
    auto& z = open<db::ZM01D>();
    z.clear();
    z.rec.TN = 1;
    ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
    hr::reg::CardList* f = hr::reg::familyList(*ctx, card, 1);
    QString shown;
    int seen = 0;
    // Must be registered before doChange, which runs the form modally. The callback copies the
    // text out and cancels, so nothing is saved. If the field is not found, the text stays empty
    // and the last check fails.
    forms_test::onModal<fm::FormWindow>(
        [&](fm::FormWindow* w) {
            if (auto* e = w->findChild<QLineEdit*>(QStringLiteral("GM"))) shown = e->text();
            w->cancel();
        },
        &seen);
    f->browse().doChange();
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(shown, QStringLiteral("1990.03.15"));

    // A printout: the record card's vacation line.
    addRow<db::ATOST>([](auto& r) {
        r.TN = 2;
        r.APR = day(2024, 7, 1);
        r.APB = day(2024, 7, 10);
        r.TIPAS = 0;
        r.AN = "15";
        r.AD = day(2024, 6, 20);
        r.LT0 = day(2024, 1, 1);
        r.LT = day(2024, 12, 31);
    });
    KeepHost h;
    // The vacation above is stored for number 2, and the card is printed for that employee. The
    // last check looks for 7/1/24, the way an English desktop would write 1 July 2024.
    hr::reg::KORT_R(*ctx, h, rpt::ReportSession{{QStringLiteral("UAB Bandymas")}}, employee(2));
    ASSERT_EQ(h.previews.size(), 1u);
    EXPECT_TRUE(anyText(h.previews[0], QStringLiteral("2024-07-01")));
    EXPECT_TRUE(anyText(h.previews[0], QStringLiteral("2024-06-20 Nr. 15")));
    EXPECT_FALSE(anyText(h.previews[0], QStringLiteral("7/1/24")));
}

TEST_P(Locale, QtsOwnFileDialogSpeaksLithuanian) {
    // The labels can be Lithuanian only if Qt's translation file is installed, so its absence is
    // reported as such and not as a wrong text.
    ASSERT_TRUE(QFileInfo::exists(ui::qtCatalogue())) << "qt6-translations-l10n is installed by tools/install-deps.sh";
    QFileDialog d(nullptr, QStringLiteral("Pasirinkite bylą"));
    // A native dialog would be drawn by the platform and have no Qt labels to look up. With this
    // option Qt builds its own widgets, found below by their object names.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.show();
    auto* name = d.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), QStringLiteral("&Failo vardas:"));
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lookInLabel"))->text(), QStringLiteral("Vieta:"));
}

TEST_P(Locale, TheInstallationMayChooseTheDesktopsFormats) {
    {
        // The inner block matters: QSettings writes its changes to the file at the latest when it
        // is destroyed, and the file must be complete before useProgramLocale reads it.
        QSettings ini(dir.filePath(QStringLiteral("kolvera.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Kalba/DarboVietosFormatai"), 1);
    }
    ui::ProgramLocale l = ui::useProgramLocale(dir.filePath(QStringLiteral("kolvera.ini")));
    EXPECT_TRUE(l.desktopFormats);
    EXPECT_EQ(QLocale().language(), QLocale::English);
    // Compared with the system's own short format and not with a fixed text, since the expected
    // result is whatever the desktop uses.
    EXPECT_EQ(rpt::format(QStringLiteral("@d17"), rpt::Value(QDate(1990, 3, 15))).trimmed(),
              QLocale::system().toString(QDate(1990, 3, 15), QLocale::ShortFormat));
    // With the file gone, the same call must return to Lithuanian. This shows that the choice is
    // read afresh and is not remembered from the previous call.
    QFile::remove(dir.filePath(QStringLiteral("kolvera.ini")));
    EXPECT_FALSE(ui::useProgramLocale(dir.filePath(QStringLiteral("kolvera.ini"))).desktopFormats);
    EXPECT_EQ(QLocale().language(), QLocale::Lithuanian);
}

INSTANTIATE_TEST_SUITE_P(Backends, Locale, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

int main(int argc, char** argv) {
    // A desktop set to English.
    for (const char* v : {"LC_ALL", "LC_TIME", "LC_NUMERIC", "LANG", "LANGUAGE"}) qputenv(v, "en_US.UTF-8");
    // Lets the tests run without a display, while a platform already chosen in the environment is
    // respected. Both settings come before QApplication, which picks its platform plugin on
    // construction.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
