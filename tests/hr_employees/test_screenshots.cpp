// Pictures of the employee list and the card on the demo company, written
// when SCREENSHOT_DIR names a folder (docs/screenshots/ keeps them).
#include "../dialogs/recorder.h"
#include "dialogs/mem.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "hr/core/new_data.h"
#include "hr/employees/employees.h"
#include "modal.h"
#include "support/fixture.h"
#include "tables/employees.h"

#include <QDir>
#include <QTabWidget>

#include <gtest/gtest.h>

// Fills a demo company, opens the employee list and one card, and saves three pictures of them;
// without SCREENSHOT_DIR it is skipped. The data is written first, then the window handlers are
// queued, and the closing call to ZM01D_T opens the list and sets them off. It checks the
// preparation but not the pictures, so a failed save goes unreported.
TEST(Screenshots, ListAndCardOnTheDemoCompany) {
    const QString out = qEnvironmentVariable("SCREENSHOT_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "SCREENSHOT_DIR not set";
    app::resetState();
    app::state().SIANDIEN = st::dayNumber(QDate::currentDate());
    testing_support::Installation inst(st::Backend::SQLite);
    st::Context ctx(inst.store());
    ASSERT_GT(hr::createTables(ctx), 0);
    ASSERT_TRUE(hr::writeDemo(ctx));
    {
        // A little more of what an HR department keeps on its cards.
        auto& z = ctx.table<db::ZM01D>();
        ASSERT_TRUE(z.open());
        const char* addresses[] = {"Vilnius, Gedimino pr. 12-4", "Kaunas, Laisvės al. 33", "Klaipėda, Taikos pr. 7",
                                   "Šiauliai, Vilniaus g. 101", "Panevėžys, Respublikos g. 5"};
        // The demo data must hold cards 1 to 5, since each is read and changed in place. The
        // addresses are indexed by tn - 1.
        for (int tn = 1; tn <= 5; ++tn) {
            z.clear();
            z.rec.TN = int16_t(tn);
            ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
            z.rec.ADR = QString::fromUtf8(addresses[tn - 1]);
            z.rec.ETATAS = st::Decimal(tn == 4 ? 500 : 1000, 3);
            // The sum keeps eleven digits and differs from card to card: 38001011117 for card 1,
            // 38001015585 for card 5.
            z.rec.ASM_KOD = st::Decimal(38001010000LL + tn * 1117, 0);
            z.rec.L = tn == 2 || tn == 4 ? "M" : "V";
            z.rec.SOC_SER = "AB";
            z.rec.SOC_NR = 100200 + tn;
            z.rec.SD10 = "0";
            z.rec.POBUDIS = "0";
            z.rec.MMK = "1";
            // Counted back from today, so the list has one dismissed employee whenever the
            // pictures are taken.
            if (tn == 5) z.rec.ATDAT = st::dayNumber(QDate::currentDate().addMonths(-2));
            ASSERT_TRUE(z.put());
        }
        z.close();
    }
    // Both stand in for the user interface and must live until ZM01D_T returns.
    testing_support::ScriptedSeam seam;
    testing_support::RecordingPresenter presenter;
    forms_test::onModal<fm::BrowseWindow>([&](fm::BrowseWindow* w) {
        w->resize(1100, 560);
        w->grab().save(QDir(out).filePath(QStringLiteral("vistra-employee-list.png")));
        // Queued before doChange, which opens the card; the list closes only after the card is
        // cancelled.
        forms_test::onModal<fm::FormWindow>([&](fm::FormWindow* f) {
            f->resize(900, 700);
            f->grab().save(QDir(out).filePath(QStringLiteral("vistra-employee-card.png")));
            f->tabs()->setCurrentIndex(4);
            f->grab().save(QDir(out).filePath(QStringLiteral("vistra-employee-card-more.png")));
            f->cancel();
        });
        w->doChange();
        w->doClose();
    });
    emp::ZM01D_T(ctx);
}
