// The demo company, as a new data folder gets it, for the monthly
// timesheet windows: every table made, the demo rows written, and helpers
// that store sheets and schedules directly.
#pragma once

#include "../dialogs/recorder.h"
#include "dialogs/mem.h"
#include "hr/core/new_data.h"
#include "support/demo.h"
#include "tables/suite.h"
#include "tables/worktime.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>
#include <initializer_list>

namespace demo_test {

inline st::Decimal dec(const char* s) { return *st::Decimal::parse(QString::fromLatin1(s)); }

class Demo : public testing_support::OnDemo {
protected:
    void SetUp() override {
        OnDemo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (st::Table* t :
             {static_cast<st::Table*>(&ctx->table<db::DTABEL>()), static_cast<st::Table*>(&ctx->table<db::DTGRAF>()),
              static_cast<st::Table*>(&ctx->table<db::PAVAD>())}) {
            ASSERT_TRUE(t->open()) << t->label();
            t->used() = 1;  // held open for the test: the windows' own uses do not close it
        }
    }
    void ref(int list, int code, const char* name) {
        testing_support::addRef(ctx->table<db::PAVAD>(), list, code, QString::fromUtf8(name));
    }
    // A sheet of employee tn whose day d has the events codes[d - 1] (a list
    // of codes, 8.00 hours each).
    void sheet(int tn, const char* name, int year, int month, std::initializer_list<std::initializer_list<int>> days,
               int unit = 1, int collective = 1) {
        auto& t = ctx->table<db::DTABEL>();
        t.clear();
        t.rec.TN = int16_t(tn);
        t.rec.PVT = QString::fromUtf8(name);
        t.rec.ST = int16_t(unit);
        t.rec.KL = int16_t(collective);
        t.rec.METAI = int16_t(year);
        t.rec.MENUO = uint8_t(month);
        t.rec.ETAT_NR = 1;
        t.rec.ETATAS = st::Decimal(1);
        size_t d = 0;
        for (const auto& codes : days) {
            size_t e = 0;
            for (int c : codes) {
                t.rec.ROD[d][e] = int16_t(c);
                t.rec.VAL[d][e] = c ? dec("8.00") : st::Decimal();
                ++e;
            }
            ++d;
        }
        ASSERT_TRUE(t.add());
    }
    void schedule(int32_t nr, int kind, int owner, int year, int month, std::initializer_list<int> codes,
                  const char* comment = "") {
        auto& g = ctx->table<db::DTGRAF>();
        g.clear();
        g.rec.NR = nr;
        g.rec.POZ = uint8_t(kind);
        g.rec.NN = int16_t(owner);
        g.rec.METAI = int16_t(year);
        g.rec.MENUO = uint8_t(month);
        g.rec.ETAT_NR = 1;
        g.rec.KOM = QString::fromUtf8(comment);
        size_t d = 0;
        for (int c : codes) g.rec.ROD[d++] = int16_t(c);
        ASSERT_TRUE(g.add());
    }
    // Every sheet as stored, for comparing before and after.
    std::vector<QByteArray> sheetImages() {
        std::vector<QByteArray> out;
        st::Context c(inst->store());
        auto& t = c.table<db::DTABEL>();
        if (!t.open()) return out;
        t.set(-1);
        while (t.next()) out.emplace_back(reinterpret_cast<const char*>(&t.rec), int(sizeof t.rec));
        return out;
    }
    testing_support::ScriptedSeam seam;
    testing_support::RecordingPresenter presenter;
};

// Rejects every modal window that comes up while it lives (the windows the
// buttons open, whatever they are).
class ModalRejecter {
public:
    ModalRejecter() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++rejected;
                d->reject();
            }
        });
        timer_.start(10);
    }
    int rejected = 0;

private:
    QTimer timer_;
};

inline std::string label(const ::testing::TestParamInfo<st::Backend>& i) { return testing_support::backendName(i); }

}  // namespace demo_test
