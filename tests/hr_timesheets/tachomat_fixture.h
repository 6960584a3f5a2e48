// The tachograph tests' company: two cards, an empty import table, and
// workbooks written by the spreadsheet libraries.
#pragma once

#include "../dialogs/recorder.h"
#include "hr/calendar/sventes.h"
#include "hr/timesheets/tachomat.h"
#include "support/fixture.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "workbook_fixture.h"

#include <gtest/gtest.h>

namespace tacho_test {

using office_test::Cell;
using office_test::timeOf;

// Prepares a store with two employee cards, a year of holidays, an empty company record and an
// import table without rows, and builds the workbooks that tests import. A test lays out cells
// with block(), turns them into a file with workbook(), runs the import, and reads the result back
// with lines(). The files live in a temporary folder that goes away with the fixture, so a
// returned path is good only during the test.
inline st::Decimal dec(const char* s) { return *st::Decimal::parse(QString::fromLatin1(s)); }

class Tachograph : public testing_support::OnBackend {
protected:
    void SetUp() override {
        OnBackend::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        using testing_support::createOpen;
        // The list type is spelled out because the elements are references to different table
        // classes, which have to convert to a common pointer.
        for (st::Table* t : std::initializer_list<st::Table*>{
                 &createOpen<db::ZM01D>(*ctx), &createOpen<db::TACHOMAT>(*ctx), &createOpen<db::DTGRAF>(*ctx),
                 &createOpen<db::DTABEL>(*ctx), &createOpen<db::SVENTINES>(*ctx), &createOpen<db::ATOST>(*ctx),
                 &createOpen<db::ATOIST>(*ctx), &createOpen<db::BIULDAT>(*ctx), &createOpen<db::ZIM14>(*ctx)})
            ASSERT_TRUE(t->isOpen()) << t->label();
        auto& z = ctx->table<db::ZM01D>();
        for (auto [tn, name] : {std::pair{7, "Petraitis Petras"}, std::pair{12, "Kazlauskas Tomas"}}) {
            z.clear();
            z.rec.TN = int16_t(tn);
            z.rec.PVT = QString::fromUtf8(name);
            z.rec.ST = 3;
            z.rec.KKL = 1;
            z.rec.ETATAS = st::Decimal(1);
            ASSERT_TRUE(z.add());
        }
        hr::fillHolidays(*ctx, st::dayNumber(2026, 1, 1), st::dayNumber(2026, 12, 31));
        auto& company = ctx->table<db::ZIM14>();
        company.clear();
        ASSERT_TRUE(company.add());
    }
    // Returns the path of the new file. On failure it is empty and the test is marked failed but
    // goes on, since a function with a result cannot use ASSERT.
    QString workbook(const QString& name, const QList<Cell>& cells, const QString& format = QStringLiteral("xlsx"),
                     const QString& sheet = hr::kTachoSheet, bool encrypted = false) {
        QString err;
        const QString p = office_test::makeWorkbook(QDir(dir.path()), name, format, {{sheet, cells}}, encrypted, &err);
        EXPECT_FALSE(p.isEmpty()) << err.toStdString();
        return p;
    }
    std::vector<db::TACHOMAT_Rec> lines() {
        std::vector<db::TACHOMAT_Rec> out;
        auto& t = ctx->table<db::TACHOMAT>();
        t.clear();
        // The walk follows EILNR_KEY, so rows come back in that key's order and not as they were
        // added.
        t.set(db::TACHOMAT::EILNR_KEY);
        while (t.next()) out.push_back(t.rec);
        ctx->error().clear();
        return out;
    }
    // A driver's block: line number, employee number, name and day cells.
    static QList<Cell> block(int at, int nr, int tn, const char* name, QList<std::pair<int, QJsonValue>> hours,
                             QList<std::pair<int, QJsonValue>> night = {}) {
        // A block takes two rows: number, employee and name with the day hours in row `at`, night
        // hours below in the same day columns. Blocks on one sheet therefore need starts at least
        // two rows apart.
        QList<Cell> c{{at, 1, nr}, {at, 3, tn}, {at, 5, QString::fromUtf8(name)}};
        // Values given as JSON objects get the hh:mm cell format; plain numbers and texts get
        // none.
        for (auto& [d, v] : hours)
            c.push_back({at, hr::tachoDayColumn(d), v, v.isObject() ? QStringLiteral("hh:mm") : QString()});
        for (auto& [d, v] : night)
            c.push_back({at + 1, hr::tachoDayColumn(d), v, v.isObject() ? QStringLiteral("hh:mm") : QString()});
        return c;
    }

    QTemporaryDir dir;
};

}  // namespace tacho_test
