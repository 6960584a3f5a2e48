// The sick-leave reports' parameter windows driven as a clerk fills them:
// the period required and in order, the choices kept for the report, on
// both backends.
#include "fixture.h"
#include "forms/form.h"
#include "hr/sick/ata_serga_r.h"
#include "hr/sick/windows.h"
#include "modal.h"

#include <QLineEdit>
#include <QRadioButton>

using namespace sick_test;
using forms_test::onModal;

namespace {

class Windows : public Sick {
protected:
    static void type(fm::FormWindow* w, const char* name, const QString& text) {
        auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_TRUE(e) << name;
        e->setText(text);
        emit e->editingFinished();  // as a clerk leaves the field
    }
    // The messages shown so far, whichever way they came.
    QString told() const { return shown().join(QLatin1Char('\n')) + timerTexts(); }
};

}  // namespace

// "Sergamumo skaičiavimas": both dates required, the end not before the
// start; a period in order is handed to the report.
TEST_P(Windows, TheSicknessRatePeriodIsRequiredAndInOrder) {
    struct Case {
        const char *from, *to;
        const char* message;  // the message that keeps the window open, or none
    };
    const Case cases[] = {{"", "2024-04-30", "1009"},
                          {"2024-04-01", "", "1009"},
                          {"2024-04-30", "2024-04-01", "4009"},
                          {"2024-04-01", "2024-04-30", nullptr}};
    for (const Case& c : cases) {
        seam.shown.clear();
        presenter.timers.clear();
        bool stayed = false;
        onModal<fm::FormWindow>([&](fm::FormWindow* w) {
            EXPECT_EQ(w->objectName(), QStringLiteral("NEDARB_F"));
            type(w, "DATA1", QString::fromLatin1(c.from));
            type(w, "DATA2", QString::fromLatin1(c.to));
            w->ok();
            stayed = w->isVisible();
            if (stayed) w->cancel();
        });
        int32_t from = -1, to = -1;
        const int response = hr::sick::NEDARB_F(*ctx, &from, &to, nullptr);
        EXPECT_EQ(stayed, c.message != nullptr) << c.from << " " << c.to;
        if (c.message) {
            EXPECT_TRUE(told().contains(QString::fromLatin1(c.message))) << c.from << " " << c.to << told().toStdString();
            EXPECT_EQ(response, fm::RS_CANCELLED);
            EXPECT_EQ(from, -1);
        } else {
            EXPECT_EQ(response, fm::RS_COMPLETED);
            EXPECT_EQ(from, day(2024, 4, 1));
            EXPECT_EQ(to, day(2024, 4, 30));
        }
    }
}

// The sick-employees report's window: the employee, the unit, the period
// and the kind chosen are the report's, and the next run opens on them
// (the kind on "Visi" again).
TEST_P(Windows, TheSickEmployeesChoicesAreKeptForTheReport) {
    hr::sick::SickReportParams p = hr::sick::SickReportParams::current();
    onModal<fm::FormWindow>([&](fm::FormWindow* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("ATA_SERGA_F"));
        EXPECT_TRUE(w->findChild<QRadioButton*>(QStringLiteral("BDA_TIP_99"))->isChecked());
        type(w, "TNA", QStringLiteral("3"));
        type(w, "ST", QStringLiteral("2"));
        type(w, "LAIK_PR", QStringLiteral("2024-04-01"));
        type(w, "LAIK_PAB", QStringLiteral("2024-04-30"));
        w->findChild<QRadioButton*>(QStringLiteral("BDA_TIP_1"))->click();
        w->ok();
    });
    ASSERT_EQ(hr::sick::ATA_SERGA_F(*ctx, p, nullptr), fm::RS_COMPLETED);
    EXPECT_EQ(p.tn, 3);
    EXPECT_EQ(p.unit, 2);
    EXPECT_EQ(p.collective, 0);
    EXPECT_EQ(p.from, day(2024, 4, 1));
    EXPECT_EQ(p.to, day(2024, 4, 30));
    EXPECT_EQ(p.kind, 1);
    const hr::sick::SickReportParams kept = hr::sick::SickReportParams::current();
    EXPECT_EQ(kept.tn, 3);
    EXPECT_EQ(kept.unit, 2);
    EXPECT_EQ(kept.from, day(2024, 4, 1));
    EXPECT_EQ(kept.to, day(2024, 4, 30));
}

INSTANTIATE_TEST_SUITE_P(Backends, Windows, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
