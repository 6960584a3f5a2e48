// A data folder with the reference lists and the tables their checks read,
// the warnings answered by a script and the shared windows recorded.
#pragma once

#include "dialogs/mem.h"
#include "dialogs/presenter.h"
#include "forms/form_core.h"
#include "support/fixture.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <gtest/gtest.h>
#include <memory>

namespace refs_test {

// Records what the shared message windows would show.
struct Recorder final : dlg::Presenter {
    // Registers itself for as long as it lives. The destructor sets the presenter to null, not
    // back to an earlier one, so two recorders must not overlap.
    Recorder() { dlg::setPresenter(this); }
    ~Recorder() override { dlg::setPresenter(nullptr); }
    void timer(const dlg::TimerView& v) override { timers.push_back(v); }
    // Windows with an empty body here leave no trace; a test can look only at timers and pats.
    void klaida(const dlg::KlaidaView&) override {}
    void laisk(const QStringList&) override {}
    // Hands back the answer the view came with, as if the clerk had changed nothing.
    QString pat(const dlg::PatView& v) override {
        pats.push_back(v);
        return v.answer;
    }
    void langelis() override {}
    void progressOpen(const dlg::ProgressView&) override {}
    void progressRedraw(const dlg::ProgressView&) override {}
    void progressClose() override {}
    void noticeOpen(const QString&, const QString&, const QString&) override {}
    void noticeClose() override {}
    std::vector<dlg::TimerView> timers;
    std::vector<dlg::PatView> pats;
    QStringList headings() const {
        QStringList h;
        for (const auto& t : timers) h << t.heading;
        return h;
    }
};

// A view straight into the table's buffer, so clear() and get() change what it shows. The cast is
// unchecked: pass only the PAVAD table.
inline db::PAVAD_Rec& rec(st::Table& t) { return *reinterpret_cast<db::PAVAD_Rec*>(t.buffer()); }

class RefsTest : public ::testing::TestWithParam<st::Backend> {
protected:
    // Skipping here, or a failed ASSERT, keeps the test body from running, but TearDown still runs
    // and must cope with members that were never set.
    void SetUp() override {
        if (!inst.ready()) GTEST_SKIP() << "no PostgreSQL server (SUITE_TEST_PG)";
        app::resetState();
        fm::clearHistoryCopies();
        ctx = std::make_unique<st::Context>(inst.store());
        auto& p = ctx->table<db::PAVAD>();
        ASSERT_TRUE(p.create());
        p.close();
        for (st::Table* t :
             {static_cast<st::Table*>(&ctx->table<db::KORTA>()), static_cast<st::Table*>(&ctx->table<db::MEDKOR>()),
              static_cast<st::Table*>(&ctx->table<db::ZM01D>()), static_cast<st::Table*>(&ctx->table<db::ZUM01>()),
              static_cast<st::Table*>(&ctx->table<db::TAISEIL>()), static_cast<st::Table*>(&ctx->table<db::SP>())}) {
            ASSERT_TRUE(t->create());
            t->close();
        }
        // Held open for the whole test the way a window holds it: the
        // browses and forms opened meanwhile only count their use.
        pavadUse = std::make_unique<ui::TableUse>(p);
        ASSERT_TRUE(pavadUse->ok());
    }
    void TearDown() override {
        // Must go while ctx is alive, since it uses a table of ctx. It is declared before ctx, so
        // left to the destructors it would be released after it.
        pavadUse.reset();
        app::resetState();
    }
    std::unique_ptr<ui::TableUse> pavadUse;
    st::Table& pavad() { return ctx->table<db::PAVAD>(); }
    // Clears the buffer first so that no field of the previous record slips into the new one. The
    // list number must fit 0 to 255 and the code 16 bits.
    bool add(int list, int code, const QString& name, int unused = 0) {
        auto& t = pavad();
        t.clear();
        rec(t).ZNR = uint8_t(list);
        rec(t).KOD = int16_t(code);
        rec(t).PAV = name;
        rec(t).ZNR_KOD_NEN = uint8_t(unused);
        return t.add();
    }
    // An employee card using codes of the lists.
    void employee(int tn, int unit, int position) {
        auto& z = ctx->table<db::ZM01D>();
        // Opened on first use and left open for later cards. A failed ASSERT leaves only this
        // helper; the calling test goes on.
        if (!z.isOpen()) {
            ASSERT_TRUE(z.open());
        }
        z.clear();
        z.rec.TN = int16_t(tn);
        z.rec.PVT = QStringLiteral("Darbuotojas %1").arg(tn);
        z.rec.ST = int16_t(unit);
        z.rec.PAR = int16_t(position);
        ASSERT_TRUE(z.add()) << ctx->errorText().toStdString();
    }
    void assetCard(int inv, int unit) {
        auto& k = ctx->table<db::KORTA>();
        if (!k.isOpen()) {
            ASSERT_TRUE(k.open());
        }
        k.clear();
        k.rec.INV = int32_t(inv);
        k.rec.PAV = QStringLiteral("Kortelė %1").arg(inv);
        k.rec.ST = int16_t(unit);
        ASSERT_TRUE(k.add()) << ctx->errorText().toStdString();
    }
    QString stored(int list, int code) {
        // Looks through a context of its own, so the record that the test or an open window holds
        // in ctx stays as it was.
        st::Context c(inst.store());
        auto& t = c.table<db::PAVAD>();
        t.open();
        t.clear();
        rec(t).ZNR = uint8_t(list);
        rec(t).KOD = int16_t(code);
        return t.get(db::PAVAD::NR_KEY) ? rec(t).PAV.str() : QStringLiteral("<none>");
    }
    // Declared ahead of ctx, which is built on its store, so that it is destroyed after ctx.
    testing_support::Installation inst{GetParam()};
    std::unique_ptr<st::Context> ctx;
    testing_support::ScriptedSeam seam;
    Recorder windows;
};

}  // namespace refs_test
