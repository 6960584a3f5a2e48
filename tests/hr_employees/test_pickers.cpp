// The short form's renumber, the pickers and their settings, and the photo.
#include "company.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "hr/core/state.h"
#include "hr/employees/employees.h"
#include "hr/employees/photo.h"
#include "support/window_lookup.h"
#include "tables/absence.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace emp_test;
using forms_test::onModal;

namespace {

// Drives the employee list, the two pickers and the photo dialog through their windows on the
// Company fixture, once per storage backend. A handler given to onModal plays the user when a
// window opens, so each one is queued before the call or click that opens its window, and a window
// opened from another needs a nested handler. The outcome is then read from the tables, the shared
// HR state and the messages kept in seam. The last test needs no database and calls the picture
// reader directly.
QStringList names(fm::BrowseWindow& w) {
    QStringList n;
    for (const fm::PageRow& r : w.view().page()) n << r.cells.value(0);
    return n;
}

// Adds nothing to Company; the separate name gives these tests a parameterized suite of their own,
// instantiated at the end of the file.
class Pickers : public Company {};

}  // namespace

TEST_P(Pickers, ARenumberInTheShortFormReachesEveryTableOnce) {
    // fill runs after clear(), otherwise its values would be wiped. An ASSERT in here leaves only
    // the lambda, so the test goes on after a failed add.
    auto add = [&](auto& t, int tn, std::function<void()> fill = {}) {
        if (!t.isOpen()) {
            ASSERT_TRUE(t.open());
        }
        t.clear();
        t.rec.TN = tn;
        if (fill) fill();
        ASSERT_TRUE(t.add()) << t.label();
    };
    add(ctx->table<db::ATOST>(), 7);
    // A second ATOST row for the same employee, so the renumber has to move more than the first
    // match: two rows are expected under 40.
    add(ctx->table<db::ATOST>(), 7, [&] { ctx->table<db::ATOST>().rec.APR = 5; });
    add(ctx->table<db::SEIMA>(), 7, [&] { ctx->table<db::SEIMA>().rec.NR = 3; });
    add(ctx->table<db::ZM01DRK>(), 7);
    add(ctx->table<db::ISK>(), 7);
    add(ctx->table<db::ISKM>(), 7);
    add(ctx->table<db::DEP>(), 7, [&] { ctx->table<db::DEP>().rec.PVT = "Gintalas Kazys"; });
    // Closed before the list opens, so the renumber does not start from tables this test still
    // holds open.
    for (st::Table* t : {static_cast<st::Table*>(&ctx->table<db::ATOST>()), static_cast<st::Table*>(&ctx->table<db::SEIMA>()),
                         static_cast<st::Table*>(&ctx->table<db::ZM01DRK>()), static_cast<st::Table*>(&ctx->table<db::ISK>()),
                         static_cast<st::Table*>(&ctx->table<db::ISKM>()), static_cast<st::Table*>(&ctx->table<db::DEP>())})
        t->close();
    onModal<fm::BrowseWindow>([&](fm::BrowseWindow* w) {
        // The sort comes first, because locateEntry looks "7" up in the order that is in force.
        w->setSort(3);
        w->view().locateEntry(QStringLiteral("7"));
        onModal<fm::FormWindow>([&](fm::FormWindow* f) {
            auto* tn = f->findChild<QLineEdit*>(QStringLiteral("TN"));
            tn->setText(QStringLiteral("40"));
            // QLineEdit::setText does not emit editingFinished, so the new number is handed to the
            // form explicitly before OK.
            f->accept(tn);
            f->ok();
            // A form that refused the number would keep its modal loop running and hang the test.
            // It is reported and cancelled, with a Yes ready for a question on leaving.
            if (f->isVisible()) {
                ADD_FAILURE() << "the short form stayed open";
                seam.answers = {ui::B_YES};
                f->cancel();
            }
        });
        window_test::buttonReading(w, QStringLiteral("Trumpa forma"))->click();
        w->doClose();
    });
    hr::emp::ZM01D_T(*ctx);
    // A lookup that finds no card gives TN 0, so this says that number 7 is gone and not merely
    // copied to 40.
    EXPECT_EQ(employee(7).TN, 0);
    EXPECT_EQ(employee(40).PVT.str(), QStringLiteral("Gintalas Kazys"));
    EXPECT_EQ(rowsOf<db::ATOST>(40), 2);
    EXPECT_EQ(rowsOf<db::SEIMA>(40), 1);
    EXPECT_EQ(rowsOf<db::ZM01DRK>(40), 1);
    EXPECT_EQ(rowsOf<db::ISK>(40), 1);
    EXPECT_EQ(rowsOf<db::ISKM>(40), 1);
    EXPECT_EQ(rowsOf<db::DEP>(40), 1);
    for (int n : {rowsOf<db::ATOST>(7), rowsOf<db::ZM01DRK>(7), rowsOf<db::ISK>(7), rowsOf<db::ISKM>(7), rowsOf<db::DEP>(7)})
        EXPECT_EQ(n, 0);
}

TEST_P(Pickers, TheGeneralPickerFollowsItsSettings) {
    onModal<fm::BrowseWindow>([&](fm::BrowseWindow* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Darbuotojai"));
        // At start: the company's own employees, working and dismissed; not
        // the unused card, not outside the staff.
        EXPECT_EQ(names(*w), (QStringList{"Adomaitis Jonas", "Baranauskienė Ona", "Celiešius Petras", "Gintalas Kazys"}));
        onModal<fm::FormWindow>([&](fm::FormWindow* f) {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Darbuotojų sąrašo nustatymai"));
            auto* g = f->findChild<QGroupBox*>(QStringLiteral("Darbuotojai:"));
            // The button is taken by its position in the group: index 2 is the third one, and
            // ZM0_VISI is expected to be 2 afterwards. Reordering the buttons would break this
            // step.
            g->findChildren<QRadioButton*>().at(2)->click();  // "Tik atleisti"
            f->cancel();                                      // the choice stays in force
        });
        window_test::buttonReading(w, QStringLiteral("Nustatymai"))->click();
        EXPECT_EQ(names(*w), (QStringList{"Baranauskienė Ona", "Celiešius Petras"}));
        w->doSelect();
    });
    // The record is emptied first, so the name checked at the end can only come from the row
    // picked in the window.
    ctx->table<db::ZM01D>().clear();
    fm::GLOBALREQUEST(*ctx) = fm::R_SELECT;
    EXPECT_EQ(hr::emp::ZM01DT(*ctx), fm::RS_COMPLETED);
    EXPECT_EQ(hr::state().ZM0_VISI, 2);
    EXPECT_EQ(ctx->table<db::ZM01D>().rec.PVT.str(), QStringLiteral("Baranauskienė Ona"));
}

TEST_P(Pickers, TheWorkingPickerOffersTheMonthsEmployees) {
    struct Case {
        int year, month;
        QStringList shown;
    };
    // Month 0 offers the two employees without a dismissal. January 2023 adds Baranauskienė and
    // January 2099 adds Celiešius, each missing from the other's month.
    const Case cases[] = {
        {0, 0, {"Adomaitis Jonas", "Gintalas Kazys"}},
        {2023, 1, {"Adomaitis Jonas", "Baranauskienė Ona", "Gintalas Kazys"}},
        {2099, 1, {"Adomaitis Jonas", "Celiešius Petras", "Gintalas Kazys"}},
    };
    for (const Case& k : cases) {
        onModal<fm::BrowseWindow>([&](fm::BrowseWindow* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Dirbantys darbuotojai"));
            EXPECT_EQ(names(*w), k.shown) << k.year;
            w->doClose();
        });
        fm::GLOBALREQUEST(*ctx) = fm::R_SELECT;
        EXPECT_EQ(hr::emp::DARB_T(*ctx, k.year, k.month), fm::RS_CANCELLED);
    }
}

TEST_P(Pickers, ThePhotoIsStoredAsTheFileWasAndOtherFilesAreRefused) {
    QTemporaryDir dir;
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString png = dir.filePath(QStringLiteral("a.png"));
    ASSERT_TRUE(img.save(png, "PNG"));
    const QString txt = dir.filePath(QStringLiteral("b.png"));
    {
        // The name ends in .png but the content is text, so a check of the extension alone would
        // let it through. The block closes the file, which flushes it before the dialog reads it.
        QFile f(txt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    QFile f(png);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QString chosen;
    // The lambda holds chosen by reference and reads it at the click, so the loop below can switch
    // files without replacing the chooser.
    hr::emp::photoFileChooser() = [&](QWidget*, const QString&) { return chosen; };
    auto& z = open<db::ZM01D>();
    z.clear();
    z.rec.TN = 1;
    // NUOT_DAR gets no employee number, only the context, so card 1 has to be the current ZM01D
    // record before it is called.
    ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
    for (const QString& file : {txt, png}) {
        chosen = file;
        onModal<QDialog>([&](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Darbuotojo nuotrauka"));
            d->findChild<QPushButton*>(QStringLiteral("choose"))->click();
            window_test::buttonReading(d, QStringLiteral("Tęsti"))->click();
        });
        hr::emp::NUOT_DAR(*ctx);
    }
    // A second context reads the picture from the store and not from record buffers the dialog may
    // have left in ctx.
    st::Context c(inst->store());
    auto& p = c.table<db::PAVEIKSL>();
    ASSERT_TRUE(p.open());
    p.clear();
    p.rec.TN = 1;
    ASSERT_TRUE(p.get(db::PAVEIKSL::TN_KEY));
    EXPECT_EQ(p.blob(0), bytes);
    bool refused = false;
    for (const auto& m : seam.shown)
        if (m.text.contains(QStringLiteral("nėra PNG ar JPEG"))) refused = true;
    EXPECT_TRUE(refused);
    // The chooser outlives this test while chosen does not, so the capturing lambda must be
    // replaced before returning.
    hr::emp::photoFileChooser() = [](QWidget*, const QString&) { return QString(); };
}

TEST(Photo, AFileOverTheLimitOrNotAPlainFileIsRefusedBeforeItIsRead) {
    QTemporaryDir dir;
    // A PNG's first bytes, then nothing: 11 MB that take no disk.
    const QString big = dir.filePath(QStringLiteral("big.png"));
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\x89PNG\r\n\x1a\n");
        // 11 << 20 is 11,534,336 bytes, above the 10 MB limit of 10,485,760. The PNG signature is
        // in place, so size is the only ground the expected message names.
        ASSERT_TRUE(f.resize(11 << 20));
    }
    QString error;
    EXPECT_FALSE(hr::emp::readPicture(big, &error));
    EXPECT_EQ(error, QStringLiteral("Byla per didelė: 11 MB. Nuotrauka gali būti iki 10 MB."));
    // A pipe would never end: refused without opening it (opening one with
    // no writer would wait here for good).
    const QString fifo = dir.filePath(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    error.clear();
    EXPECT_FALSE(hr::emp::readPicture(fifo, &error));
    EXPECT_EQ(error, QStringLiteral("Pasirinkta byla nėra PNG ar JPEG paveikslas."));
    // A picture under the limit is still taken.
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString small = dir.filePath(QStringLiteral("small.png"));
    ASSERT_TRUE(img.save(small));
    EXPECT_TRUE(hr::emp::readPicture(small, &error));
}

INSTANTIATE_TEST_SUITE_P(Backends, Pickers, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
