// screenshots: pictures of the employee list and the card on the demo
// company, for docs/screenshots/.
//
//   screenshots FOLDER
//
// Makes a throwaway demo data folder, opens the list and the card under the
// offscreen platform (unless QT_QPA_PLATFORM says otherwise) and writes
// vistra-employee-list.png, vistra-employee-card.png and
// vistra-employee-card-more.png into FOLDER.  Warnings are answered with
// their default button.
#include "dialogs/mem.h"
#include "dialogs/recorder.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "forms/modal.h"
#include "hr/core/new_data.h"
#include "hr/employees/employees.h"
#include "support/fixture.h"
#include "tables/employees.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>

#include <cstdio>

namespace {

int fail(const char* what) {
    std::fprintf(stderr, "screenshots: %s\n", what);
    return 1;
}

// A little more of what an HR department keeps on its cards.
bool fillCards(st::Context& ctx) {
    auto& z = ctx.table<db::ZM01D>();
    if (!z.open()) return false;
    const char* addresses[] = {"Vilnius, Gedimino pr. 12-4", "Kaunas, Laisvės al. 33", "Klaipėda, Taikos pr. 7",
                               "Šiauliai, Vilniaus g. 101", "Panevėžys, Respublikos g. 5"};
    for (int tn = 1; tn <= 5; ++tn) {
        z.clear();
        z.rec.TN = int16_t(tn);
        if (!z.get(db::ZM01D::TN_KEY)) return false;
        z.rec.ADR = QString::fromUtf8(addresses[tn - 1]);
        z.rec.ETATAS = st::Decimal(tn == 4 ? 500 : 1000, 3);
        z.rec.ASM_KOD = st::Decimal(38001010000LL + tn * 1117, 0);
        z.rec.L = tn == 2 || tn == 4 ? "M" : "V";
        z.rec.SOC_SER = "AB";
        z.rec.SOC_NR = 100200 + tn;
        z.rec.SD10 = "0";
        z.rec.POBUDIS = "0";
        z.rec.MMK = "1";
        if (tn == 5) z.rec.ATDAT = st::dayNumber(QDate::currentDate().addMonths(-2));
        if (!z.put()) return false;
    }
    z.close();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1) return fail("usage: screenshots FOLDER");
    const QDir out(args[0]);
    if (!out.exists() && !QDir().mkpath(out.path())) return fail("cannot make the folder");

    app::resetState();
    app::state().SIANDIEN = st::dayNumber(QDate::currentDate());
    testing_support::Installation inst(st::Backend::SQLite);
    if (!inst.ready()) return fail("cannot make the data folder");
    st::Context ctx(inst.store());
    if (hr::createTables(ctx) <= 0 || !hr::writeDemo(ctx)) return fail("cannot write the demo company");
    if (!fillCards(ctx)) return fail("cannot fill the cards");

    testing_support::ScriptedSeam seam;
    testing_support::RecordingPresenter presenter;
    int written = 0;
    auto save = [&](QWidget* w, const char* name) {
        if (w->grab().save(out.filePath(QString::fromLatin1(name)))) ++written;
    };
    forms_test::onModal<fm::BrowseWindow>([&](fm::BrowseWindow* w) {
        w->resize(1100, 560);
        save(w, "vistra-employee-list.png");
        forms_test::onModal<fm::FormWindow>([&](fm::FormWindow* f) {
            f->resize(900, 700);
            save(f, "vistra-employee-card.png");
            f->tabs()->setCurrentIndex(4);
            save(f, "vistra-employee-card-more.png");
            f->cancel();
        });
        w->doChange();
        w->doClose();
    });
    emp::ZM01D_T(ctx);
    if (written != 3) return fail("not every picture was written");
    std::printf("screenshots: 3 pictures in %s\n", qPrintable(out.absolutePath()));
    return 0;
}
