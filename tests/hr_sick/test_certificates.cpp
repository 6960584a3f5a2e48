// The certificate form of the employee card and the certificates register
// with its own form, as widgets under the offscreen platform, on both
// backends: the keys that refuse a certificate, the required registration
// date, the rights flag, the date a reported certificate keeps.
#include "fixture.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "hr/sick/windows.h"
#include "ui/checkopen.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace sick_test;
using forms_test::onModal;

namespace {

// Each test stores its certificates with add, runs a form procedure through form with a lambda
// that works the open window, and then reads the table back with stored. The texts shown on the
// way are kept by the message seam and the timer list, which gather over a whole test unless it
// clears them.
class Certificates : public Sick {
protected:
    // Runs a form with a request on the record; `drive` works the window.
    int form(void (*proc)(st::Context&), int request, const db::BIULDAT_Rec& r, std::function<void(fm::FormWindow*)> drive,
             int* seen = nullptr) {
        auto& b = open<db::BIULDAT>();
        b.clear();
        // An insert starts from a blank record that carries only the staff number, as the employee
        // card would hand it over. For other requests the stored record is read again by its key
        // and watched before the form gets it.
        if (request == fm::R_INSERT) b.rec.TN = r.TN;
        else {
            b.rec = r;
            EXPECT_TRUE(b.get(db::BIULDAT::TN_KEY));
            b.watch();
        }
        int mine = 0;
        QTimer* t = onModal<fm::FormWindow>(std::move(drive), seen ? seen : &mine);
        const int response = fm::callWith(*ctx, request, [&] { proc(*ctx); });
        // When no window came up, the timer is still waiting and would catch the next form of the
        // test, so it is removed here.
        if ((seen ? *seen : mine) == 0) delete t;
        return response;
    }
    // Types the record into the form's controls and presses OK.
    static void type(fm::FormWindow* f, const db::BIULDAT_Rec& r) {
        // Writes straight into the form's record and lets load carry it to the controls. The staff
        // number the form was opened with is put back, so r.TN has no effect here.
        auto& b = fm::recordOf<db::BIULDAT_Rec>(f->table());
        const int16_t tn = b.TN;
        b = r;
        b.TN = tn;
        f->load();
        f->ok();
    }
    void rights129() {
        app::mem().MVAR = QStringLiteral("ona");
        app::mem().MPOZ = 3;
        auto& v = open<db::VTEK>();
        v.clear();
        v.rec.VA = "ona";
        v.rec.ID = 9;
        QByteArray flags(255, ' ');
        // The flags count from 1 and the bytes from 0, so flag 129 is byte 128. The user record is
        // tied to the session by its name, the same as MVAR, and by its ID, copied to userId.
        flags[128] = '1';
        std::memcpy(v.rec.MTEIS.data(), flags.constData(), 255);
        ASSERT_TRUE(v.add());
        app::mem().userId = v.rec.ID;
    }
};

}  // namespace

TEST_P(Certificates, TheCardFormRefusesADuplicateByNameOfItsKey) {
    add(cert(1, "AB", 100, day(2024, 3, 1), day(2024, 3, 5), 0, day(2024, 3, 6)));
    struct Case {
        db::BIULDAT_Rec r;
        const char* key;
    };
    // Each case collides on one key only: the first has another start day, so just the series and
    // number repeat; the second has another series and number, so just the day repeats.
    const Case cases[] = {
        {cert(1, "ab", 100, day(2024, 4, 1), day(2024, 4, 2), 0, day(2024, 4, 3)), "BDA:TN_KEY"},    // case does not count
        {cert(1, "XY", 777, day(2024, 3, 1), day(2024, 3, 2), 0, day(2024, 3, 3)), "BDA:DATA_KEY"},  // the same first day
    };
    for (const Case& k : cases) {
        // The texts gather across cases, so without this the first case's key name would still be
        // in the list searched for the second.
        seam.shown.clear();
        seam.answers = {1, 2};  // warning 24, then abandoning the insert
        const int r = form(hr::sick::BIULDAT_F, fm::R_INSERT, k.r, [&](fm::FormWindow* f) {
            type(f, k.r);
            EXPECT_TRUE(f->isVisible());  // the form stays open
            f->cancel();
        });
        EXPECT_EQ(r, fm::RS_CANCELLED);
        EXPECT_TRUE(shown().join(QLatin1Char('\n')).contains(QString::fromLatin1(k.key)))
            << k.key << shown().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(stored().size(), 1u);
    // Another employee may have the same series, number and day.
    const int r =
        form(hr::sick::BIULDAT_F, fm::R_INSERT, cert(3, "AB", 100, day(2024, 3, 1), day(2024, 3, 5)),
             [&](fm::FormWindow* f) { type(f, cert(3, "AB", 100, day(2024, 3, 1), day(2024, 3, 5), 0, day(2024, 3, 6))); });
    EXPECT_EQ(r, fm::RS_COMPLETED);
    EXPECT_EQ(stored().size(), 2u);
}

TEST_P(Certificates, AnEmptyRegistrationDateStopsOkWithMessage1009) {
    seam.answers = {2};
    const db::BIULDAT_Rec r = cert(1, "AB", 5, day(2024, 3, 5), day(2024, 3, 1));  // an end before the start is taken
    // The first OK has to leave the form open, since the date is filled in and OK pressed again on
    // the same window; one stored record at the end shows that the first press added nothing.
    form(hr::sick::BIULDAT_F, fm::R_INSERT, r, [&](fm::FormWindow* f) {
        type(f, r);
        EXPECT_TRUE(timerTexts().contains(QStringLiteral("1009")));
        fm::recordOf<db::BIULDAT_Rec>(f->table()).REG_DAT = day(2024, 3, 6);
        f->load();
        f->ok();
    });
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0].PAB_DATA, day(2024, 3, 1));
}

TEST_P(Certificates, AReportedCertificateKeepsItsRegistrationDate) {
    // The last argument sets NP_ID to 4, and with it the form is expected to lock the registration
    // date but leave the series open to editing.
    add(cert(1, "AB", 5, day(2024, 3, 1), day(2024, 3, 5), 0, day(2024, 3, 6), 4));
    const int r = form(hr::sick::BIULDAT_F, fm::R_CHANGE, stored()[0], [&](fm::FormWindow* f) {
        EXPECT_FALSE(f->control(&db::BIULDAT_Rec::REG_DAT)->isEnabled());
        EXPECT_TRUE(f->control(&db::BIULDAT_Rec::SER)->isEnabled());
        // Changing another field shows that the form still saves although one of its controls is
        // disabled.
        fm::recordOf<db::BIULDAT_Rec>(f->table()).BIUL_DD = 3;
        f->load();
        f->ok();
    });
    EXPECT_EQ(r, fm::RS_COMPLETED);
    EXPECT_EQ(stored()[0].BIUL_DD, 3);
}

TEST_P(Certificates, Flag129OnlyLooksInBothFormsAndRefusesInsertAndDelete) {
    add(cert(1, "AB", 5, day(2024, 3, 1), day(2024, 3, 5), 0, day(2024, 3, 6)));
    rights129();
    for (auto proc : {hr::sick::BIULDAT_F, hr::sick::BDA_F}) {
        int seen = 0;
        form(
            proc, fm::R_CHANGE, stored()[0],
            [&](fm::FormWindow* f) {
                EXPECT_FALSE(f->control(&db::BIULDAT_Rec::SER)->isEnabled());
                EXPECT_FALSE(f->control(&db::BIULDAT_Rec::REG_DAT)->isEnabled());
                f->cancel();
            },
            &seen);
        // A change request still opens the window, for looking only; the counter proves that the
        // checks inside the lambda did run.
        EXPECT_EQ(seen, 1);
    }
    for (int request : {fm::R_INSERT, fm::R_DELETE}) {
        presenter.timers.clear();
        int seen = 0;
        EXPECT_EQ(form(
                      hr::sick::BIULDAT_F, request, stored()[0], [](fm::FormWindow* f) { f->cancel(); }, &seen),
                  fm::RS_CANCELLED);
        // Here the window must not open at all, so the lambda is not run and the refusal is read
        // from the timer texts instead.
        EXPECT_EQ(seen, 0);
        EXPECT_TRUE(timerTexts().contains(QStringLiteral("6167"))) << request;
        EXPECT_TRUE(seam.shown.empty());  // refused before the delete is confirmed
    }
    EXPECT_EQ(stored().size(), 1u);
}

TEST_P(Certificates, TheRegisterListsRegisteredCertificatesInBothOrdersAndOnlyChangesThem) {
    add(cert(7, "CC", 3, day(2024, 3, 1), day(2024, 3, 2), 1, day(2024, 3, 10)));
    add(cert(1, "BB", 2, day(2024, 3, 4), day(2024, 3, 5), 0, day(2024, 3, 10)));
    add(cert(1, "AA", 1, day(2024, 3, 8), day(2024, 3, 9), 3, day(2024, 3, 20)));
    add(cert(3, "DD", 4, day(2024, 3, 1), day(2024, 3, 2)));  // not registered
    // Joins the staff number, the series and the kind of a row: "1 AANG" is employee 1, series AA,
    // and NG, the text shown for TIPAS 3.
    auto rows = [](fm::BrowseWindow* w) {
        QStringList out;
        for (const fm::PageRow& r : w->view().page())
            out << r.cells.value(0).trimmed() + QLatin1Char(' ') + r.cells.value(4) + r.cells.value(7);
        return out;
    };
    onModal<fm::BrowseWindow>([&](fm::BrowseWindow* w) {
        EXPECT_FALSE(w->insertButton()->isVisible());
        EXPECT_FALSE(w->deleteButton()->isVisible());
        EXPECT_EQ(rows(w), (QStringList{QStringLiteral("1 AANG"), QStringLiteral("1 BBL"), QStringLiteral("7 CCSl")}));
        w->setSort(1);
        // The second order follows the registration date: the two certificates of 10 March come
        // first and AA, registered on 20 March, moves to the end.
        EXPECT_EQ(rows(w), (QStringList{QStringLiteral("1 BBL"), QStringLiteral("7 CCSl"), QStringLiteral("1 AANG")}));
        // Insert and Delete reach the form, which refuses them.
        w->doInsert();
        w->doDelete();
        // A change whose end comes before its start is refused by the message box.
        w->view().setCurrent(0);
        seam.answers = {1};
        onModal<fm::FormWindow>([&](fm::FormWindow* f) {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Įrašo redagavimas"));
            auto& b = fm::recordOf<db::BIULDAT_Rec>(f->table());
            // BB starts on 4 March, so the end becomes 3 March and OK must keep the window open;
            // the second try ends on the start day, which is accepted as a one-day certificate.
            b.PAB_DATA = b.PR_DATA - 1;
            f->load();
            f->ok();
            EXPECT_TRUE(shown().join(QString()).contains(QStringLiteral("Pabaigos data ankstesnė už pradžios datą")));
            b.PAB_DATA = b.PR_DATA;
            f->load();
            f->ok();
        });
        // The hook for the form is already set above, because doChange does not return until that
        // form has closed.
        w->doChange();
        w->doClose();
    });
    hr::sick::BDA_T2(*ctx, nullptr);
    const auto s = stored();
    // All four are still there, the unregistered one included, so neither doInsert nor doDelete
    // changed the table.
    ASSERT_EQ(s.size(), 4u);
    for (const auto& r : s) {
        if (r.TN == 1 && r.SER.str() == QLatin1String("BB")) {
            EXPECT_EQ(r.PAB_DATA, r.PR_DATA);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, Certificates, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
