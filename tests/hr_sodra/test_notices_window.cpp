// The 1-SD / 2-SD notices window on the demo company: the collection, the
// export and its file, the corrections, the signatories' first save, and
// the refusals, on both backends.
#include "dialogs/mem.h"
#include "ffdata_checks.h"
#include "forms/form.h"
#include "hr/core/state.h"
#include "support/window_lookup.h"
#include "hr/sodra/export_12sd.h"
#include "hr/sodra/sodr_1_2_sd.h"
#include "modal.h"
#include "recorder.h"
#include "report/desktop.h"
#include "support/demo.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

using namespace testing_support;
using namespace sodra_tests;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class NoticesWindow : public OnDemo {
protected:
    void SetUp() override {
        OnDemo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        app::state().SIANDIEN = st::dayNumber(QDate::currentDate());
        app::mem().COMPUTERUSERNAME = QStringLiteral("operatorius");
        folder = QFileInfo(inst->store().path(QStringLiteral("..\\F_VMI\\sd1.ffdata"))).absolutePath();
        ASSERT_TRUE(QDir().mkpath(folder));
        rpt::desktopOpener() = [this](const QString& f) { opened << f; };
    }
    void TearDown() override {
        rpt::desktopOpener() = nullptr;
        OnDemo::TearDown();
    }
    // The window of a kind, `body` run in it; "Tęsti" (or "Atšaukti") after.
    void window(int kind, const std::function<void(fm::FormWindow*)>& body, bool confirm = true) {
        int seen = 0;
        forms_test::onModal<fm::FormWindow>(
            [&](fm::FormWindow* w) {
                body(w);
                if (confirm) w->ok();
                else w->cancel();
            },
            &seen);
        app::state().X_NR = int16_t(kind);
        hr::sodra::SODR_1_2_SD(*ctx, nullptr);
        ASSERT_EQ(seen, 1);
    }
    static void click(fm::FormWindow* w, const char* button) {
        auto* b = w->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    static void type(fm::FormWindow* w, const char* name, const QString& text) {
        auto* e = qobject_cast<QLineEdit*>(window_test::named(w, QString::fromLatin1(name)));
        ASSERT_NE(e, nullptr) << name;
        e->setText(text);
        w->accept(e);
    }
    std::optional<db::PAVAD_Rec> row(int list, int code) {
        auto& p = ctx->table<db::PAVAD>();
        ui::TableUse use(p, 0);
        p.clear();
        p.rec.ZNR = uint8_t(list);
        p.rec.KOD = int16_t(code);
        if (!p.get(db::PAVAD::NR_KEY)) return std::nullopt;
        return p.rec;
    }
    QString folder;
    QStringList opened;
    ScriptedSeam seam;
    RecordingPresenter presenter;
};

TEST_P(NoticesWindow, OneSdFromTheDemoAndTheFirstContinueStoresTheSignatories) {
    EXPECT_FALSE(row(83, 100));
    window(1, [&](fm::FormWindow* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Forma 1-SD"));
        EXPECT_TRUE(w->okButton()->isDefault());
        EXPECT_FALSE(w->findChild<QCheckBox*>(QStringLiteral("PAP_PENS"))->isVisible());
        click(w, "Surinkimas");
        click(w, "Eksportuoti");
    });
    const QString file = folder + QStringLiteral("/sd1.ffdata");
    ASSERT_EQ(opened, QStringList{file});
    const Tree t = checkFile(readAll(file));
    // The two hirings: one on the first page, one on the next.
    ASSERT_EQ(t.pages.size(), 2u);
    const Page& p = t.pages[0];
    EXPECT_EQ(p.value(QStringLiteral("InsurerCode")), QStringLiteral("1234567"));
    EXPECT_EQ(p.value(QStringLiteral("JuridicalPersonCode")), QStringLiteral("300000001"));
    EXPECT_EQ(p.value(QStringLiteral("PersonFullName_1")), QStringLiteral("ANDRIUS NAUJOKAS"));
    EXPECT_EQ(p.value(QStringLiteral("ReasonCode_1")), QStringLiteral("01"));
    bool second = false;
    for (const Field& f : t.pages[1].fields) second = second || f.value == QStringLiteral("EGLĖ NAUJOKAITĖ");
    EXPECT_TRUE(second);
    // The first "Tęsti" made the signatories' row and kept the branch.
    const auto stored = row(83, 100);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->PAV.str(), QStringLiteral("SODROS parašai"));
    EXPECT_EQ(row(118, 3)->PAV.str().left(16), QStringLiteral("Vilniaus skyriui"));
}

TEST_P(NoticesWindow, TwoSdAndBothCorrections) {
    window(2, [&](fm::FormWindow* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Forma 2-SD"));
        EXPECT_TRUE(w->findChild<QCheckBox*>(QStringLiteral("PAP_PENS"))->isVisibleTo(w));
        click(w, "Surinkimas");
        click(w, "Eksportuoti");
    });
    Tree t = checkFile(readAll(folder + QStringLiteral("/sd2.ffdata")));
    ASSERT_FALSE(t.pages.empty());
    EXPECT_EQ(t.pages[0].value(QStringLiteral("InsIncomeTotal")), QStringLiteral("1200,00"));
    EXPECT_EQ(t.pages[0].value(QStringLiteral("ReasonDetCode_1")), QStringLiteral("K01"));
    for (int kind : {1, 2}) {
        window(kind, [&](fm::FormWindow* w) {
            w->findChild<QCheckBox*>(QStringLiteral("TIKSL"))->setChecked(true);
            w->accept(window_test::named(w, QStringLiteral("TIKSL")));
            click(w, "Surinkimas");
            // Without the correction's number nothing is written.
            click(w, "Eksportuoti");
            EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/PT_sd%1.ffdata").arg(kind)));
            EXPECT_FALSE(presenter.timers.empty());
            type(w, "MIN_NUM", QStringLiteral("T-%1").arg(kind));
            click(w, "Eksportuoti");
        });
        t = checkFile(readAll(folder + QStringLiteral("/PT_sd%1.ffdata").arg(kind)));
        EXPECT_EQ(t.pages.size(), kind == 1 ? 3u : 2u) << kind;  // a correction: a page more than its individuals
    }
    EXPECT_EQ(opened.size(), 3);
}

TEST_P(NoticesWindow, RefusalsLeaveTheEarlierFile) {
    const QString file = folder + QStringLiteral("/sd1.ffdata");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ankstesnis\r\n");
    f.close();
    // An empty list.
    window(1, [&](fm::FormWindow* w) { click(w, "Eksportuoti"); }, false);
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_EQ(seam.shown.back().text, QStringLiteral("Eksportuoti nėra ką"));
    // A read-only file, then a missing folder.
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadUser));
    window(1, [&](fm::FormWindow* w) {
        click(w, "Surinkimas");
        click(w, "Eksportuoti");
    }, false);
    EXPECT_EQ(seam.shown.back().text, QStringLiteral("Programa negali sukurti eksporto failo (formatas ffdata)"));
    EXPECT_EQ(readAll(file), QByteArray("ankstesnis\r\n"));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    ASSERT_TRUE(QDir(folder).removeRecursively());
    window(2, [&](fm::FormWindow* w) {
        click(w, "Surinkimas");
        click(w, "Eksportuoti");
    }, false);
    EXPECT_EQ(seam.shown.back().text, QStringLiteral("Programa negali sukurti eksporto failo (formatas ffdata)"));
    EXPECT_TRUE(opened.isEmpty());
    // "Atšaukti" stored nothing; a month without a calendar row is refused.
    EXPECT_FALSE(row(83, 100));
    window(1, [&](fm::FormWindow* w) {
        type(w, "LAIK_PR", QStringLiteral("2001-03-01"));
        EXPECT_EQ(seam.shown.back().text, QStringLiteral("Nurodytai datai nėra kalendoriaus įrašo. Formos pildyti negalima!"));
    }, false);
}

// The period's dates move a day with the arrow keys; an end moved across
// 1 December 2009 from a start before it is told of the new layout.
TEST_P(NoticesWindow, AnEndMovedAcrossTheLayoutChangeIsTold) {
    const QString told = QStringLiteral("Nuo 2009-12-01 keitėsi eksporto šablonas");
    auto toldTimes = [&] { return std::count_if(seam.shown.begin(), seam.shown.end(), [&](const auto& m) { return m.text == told; }); };
    window(2, [&](fm::FormWindow* w) {
        auto* start = qobject_cast<QLineEdit*>(window_test::named(w, QStringLiteral("LAIK_PR")));
        auto* end = qobject_cast<QLineEdit*>(window_test::named(w, QStringLiteral("LAIK_PAB")));
        type(w, "LAIK_PR", QStringLiteral("2009-11-02"));
        type(w, "LAIK_PAB", QStringLiteral("2009-11-30"));
        const auto before = toldTimes();
        QTest::keyClick(end, Qt::Key_Up);
        EXPECT_EQ(hr::state().LAIK_PAB, st::dayNumber(2009, 12, 1));
        EXPECT_EQ(toldTimes(), before + 1);
        QTest::keyClick(end, Qt::Key_Down);
        EXPECT_EQ(hr::state().LAIK_PAB, st::dayNumber(2009, 11, 30));
        EXPECT_EQ(toldTimes(), before + 1);
        // From a start on the day itself nothing is told; the start moves too.
        QTest::keyClick(start, Qt::Key_Up);
        QTest::keyClick(start, Qt::Key_Down);
        EXPECT_EQ(hr::state().LAIK_PR, st::dayNumber(2009, 11, 2));
        type(w, "LAIK_PR", QStringLiteral("2009-12-01"));
        type(w, "LAIK_PAB", QStringLiteral("2009-12-01"));
        QTest::keyClick(end, Qt::Key_Up);
        EXPECT_EQ(hr::state().LAIK_PAB, st::dayNumber(2009, 12, 2));
        EXPECT_EQ(toldTimes(), before + 1);
        EXPECT_EQ(end->text(), QStringLiteral("2009.12.02"));
    }, false);
}

INSTANTIATE_TEST_SUITE_P(Backends, NoticesWindow, ::testing::ValuesIn(backends()), backendName);

}  // namespace
