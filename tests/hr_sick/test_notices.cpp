// The sickness-benefit notices on both backends: the lines a collection
// builds from the registered certificates and the marks it sets, a
// correction taking over its source's certificates, the deletes that
// release them, a certificate held elsewhere rolling the collection back;
// and the e-form file of a notice, byte for byte against files transcribed
// from the form's layout and read back by the shared e-form checks.
#include "dialogs/messages.h"
#include "fixture.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/sick/certificates.h"
#include "hr/sick/np_sd.h"
#include "hr/sick/np_sd_file.h"
#include "hr/sick/windows.h"
#include "hr/sodra/signatories.h"
#include "hr_sodra/ffdata_checks.h"
#include "modal.h"
#include "report/desktop.h"
#include "tables/payroll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

using namespace sick_test;
using namespace sodra_tests;

namespace {

st::Decimal dec(const char* s) { return *st::Decimal::parse(QString::fromLatin1(s)); }

db::NP_SDA_Rec notice(int id, int32_t date, int nr) {
    db::NP_SDA_Rec n{};
    n.ID = id;
    n.DAT = date;
    n.NR = nr;
    return n;
}

class Notices : public Sick {
protected:
    void SetUp() override {
        Sick::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        open<db::NP_SDB>();
        open<db::NP_SDA_AL>();
        open<db::DUT01>();
    }
    void addNotice(const db::NP_SDA_Rec& n) {
        auto& a = open<db::NP_SDA>();
        a.rec = n;
        ASSERT_TRUE(a.add()) << ctx->errorText().toStdString();
    }
    // The notice's stored header, left in the buffer as the lines list has it.
    db::NP_SDA_Rec header(int id) {
        auto& a = open<db::NP_SDA>();
        a.clear();
        a.rec.ID = id;
        EXPECT_TRUE(a.get(db::NP_SDA::ID_KEY)) << id;
        return a.rec;
    }
    bool collect(int id, int32_t from, int32_t to, QString* why = nullptr) {
        header(id);
        // As the collection's window opens them.
        open<db::BIULDAT>(), open<db::ZM01D>(), open<db::DUT01>(), open<db::NP_SDA_AL>(), open<db::NP_SDB>();
        QString reason;
        const bool ok = hr::sick::collectNotice(*ctx, from, to, &reason);
        if (why) *why = reason;
        else EXPECT_TRUE(ok) << reason.toStdString();
        return ok;
    }
    std::vector<db::NP_SDB_Rec> lines(const db::NP_SDA_Rec& n) {
        auto& l = open<db::NP_SDB>();
        std::vector<db::NP_SDB_Rec> out;
        l.clear();
        l.rec.DAT = n.DAT.value();
        l.rec.NR = n.NR.value();
        l.setFrom(db::NP_SDB::INV_KEY);
        while (l.next() && l.rec.DAT == n.DAT && l.rec.NR == n.NR) out.push_back(l.rec);
        return out;
    }
    // The notice id each certificate carries, by series and number.
    std::map<QString, int> marks() {
        std::map<QString, int> out;
        for (const db::BIULDAT_Rec& b : stored()) out[b.SER.str().trimmed() + QString::number(b.NR.value())] = b.NP_ID.value();
        return out;
    }
    void accrual(int tn, int year, int month, int drk, const char* ser, int nr, const char* days, const char* sum) {
        auto& d = open<db::DUT01>();
        d.clear();
        d.rec.TN = int16_t(tn);
        d.rec.MTU = int16_t(year);
        d.rec.MU = uint8_t(month);
        d.rec.DRK = int16_t(drk);
        d.rec.SER = QString::fromLatin1(ser);
        d.rec.BNR = nr;
        d.rec.AD = dec(days);
        d.rec.S = dec(sum);
        ASSERT_TRUE(d.add()) << ctx->errorText().toStdString();
    }
    // The line of an employee starting on a day (0: the line without a period).
    static const db::NP_SDB_Rec& line(const std::vector<db::NP_SDB_Rec>& ls, int tn, int32_t start) {
        static const db::NP_SDB_Rec none{};
        for (const db::NP_SDB_Rec& l : ls)
            if (l.TN == tn && (start == 0 ? l.A6 == 0 && l.A9 == 0 : l.A6 == start || l.A9 == start)) return l;
        ADD_FAILURE() << "no line of " << tn << " from " << start;
        return none;
    }
    // A names list's entry of an employee.
    QString name(int tn) {
        auto& z = open<db::ZM01D>();
        z.clear();
        z.rec.TN = int16_t(tn);
        EXPECT_TRUE(z.get(db::ZM01D::TN_KEY));
        return QLatin1Char(' ') + z.rec.PVT.str().trimmed() + QLatin1Char(',');
    }
    db::BIULDAT_Rec continuing(db::BIULDAT_Rec r) {
        r.TES_POZ = 1;
        return r;
    }
    const int32_t from = day(2024, 4, 1), to = day(2024, 4, 30);
};

}  // namespace

// One line for each employee and chain of consecutive certificates of one
// kind, the periods by kind, the names of the new lines, the period in the
// header, and every taken certificate marked with the notice.
TEST_P(Notices, ALineForEachChainOfOneKind) {
    addNotice(notice(11, day(2024, 5, 2), 17));
    // Seven consecutive illness certificates: six to a line, the seventh starts one.
    for (int i = 0; i < 7; ++i)
        add(cert(1, "AA", 100 + i, day(2024, 3, 1) + 3 * i, day(2024, 3, 1) + 3 * i + 2, hr::sick::Illness, day(2024, 4, 2) + i));
    add(cert(2, "MA", 7, day(2024, 4, 15), day(2024, 8, 30), hr::sick::Maternity, day(2024, 4, 16)));
    add(cert(2, "MA", 8, day(2024, 8, 31), day(2024, 9, 10), hr::sick::Maternity, day(2024, 4, 20)));
    add(cert(5, "SL", 4, day(2024, 4, 3), day(2024, 4, 9), hr::sick::Nursing, day(2024, 4, 10)));
    add(continuing(cert(7, "TE", 5, day(2024, 4, 1), day(2024, 4, 5), hr::sick::Illness, day(2024, 4, 8))));
    add(cert(7, "NA", 6, day(2024, 4, 6), day(2024, 4, 8), hr::sick::Unpaid, day(2024, 4, 9)));
    add(cert(5, "PO", 9, day(2024, 4, 25), day(2024, 4, 30), hr::sick::Illness, day(2024, 5, 1)));    // registered after
    add(cert(5, "KT", 3, day(2024, 4, 1), day(2024, 4, 2), hr::sick::Illness, day(2024, 4, 3), 99));  // in another notice
    // A hand-typed line goes.
    auto& l = open<db::NP_SDB>();
    l.clear();
    l.rec.DAT = day(2024, 5, 2);
    l.rec.NR = 17;
    l.rec.PVT = QStringLiteral("Rankinis");
    ASSERT_TRUE(l.add());

    ASSERT_TRUE(collect(11, from, to));
    const db::NP_SDA_Rec n = header(11);
    EXPECT_EQ(n.NUO, from);
    EXPECT_EQ(n.IKI, to);
    const auto got = lines(n);
    ASSERT_EQ(got.size(), 6u);
    const db::NP_SDB_Rec &six = line(got, 1, day(2024, 3, 1)), &seventh = line(got, 1, day(2024, 3, 19)),
                         &continued = line(got, 7, day(2024, 4, 1)), &unpaid = line(got, 7, 0),
                         &nursing = line(got, 5, day(2024, 4, 3)), &maternity = line(got, 2, day(2024, 4, 15));
    EXPECT_EQ(six.TN, 1);
    EXPECT_EQ(int(six.PAZ), 6);
    EXPECT_EQ(six.ASM_KOD.value(), dec("38001010001"));
    EXPECT_EQ((QStringList{six.A51_SER.str(), six.A53_SER.str(), six.A56_SER.str()}), (QStringList{"AA", "AA", "AA"}));
    EXPECT_EQ((std::vector<int>{six.A51_NR.value(), six.A52_NR.value(), six.A56_NR.value()}), (std::vector<int>{100, 101, 105}));
    EXPECT_EQ(six.A6, day(2024, 3, 1));
    EXPECT_EQ(six.A7, day(2024, 3, 18));
    EXPECT_EQ(six.B12, day(2024, 3, 18));
    EXPECT_EQ(six.NUO, six.A6);
    EXPECT_EQ(six.IKI, six.A7);
    EXPECT_EQ(seventh.TN, 1);
    EXPECT_EQ(int(seventh.PAZ), 1);
    EXPECT_EQ(seventh.A51_NR, 106);
    // A continuation met first pays nothing from the employer's funds.
    EXPECT_EQ(continued.TN, 7);
    EXPECT_EQ(int(continued.B6), 4);
    EXPECT_EQ(continued.B41, 0);
    // The unpaid certificate of the same employee is a line of its own with nothing of it.
    EXPECT_EQ(int(unpaid.TIP), int(hr::sick::Unpaid));
    EXPECT_EQ(unpaid.A51_NR, 0);
    EXPECT_EQ(unpaid.REG_DAT, day(2024, 4, 9));
    EXPECT_EQ(int(nursing.B6), 5);
    EXPECT_EQ(nursing.B11, day(2024, 4, 3));
    EXPECT_EQ(maternity.TN, 2);
    EXPECT_EQ(int(maternity.PAZ), 2);
    EXPECT_EQ(maternity.A81_NR, 7);
    EXPECT_EQ(maternity.A82_NR, 8);
    EXPECT_EQ(maternity.A9, day(2024, 4, 15));
    EXPECT_EQ(maternity.B21, day(2024, 4, 15));
    EXPECT_EQ(maternity.A10, day(2024, 9, 10));
    EXPECT_EQ(maternity.NUO, maternity.A9);
    EXPECT_EQ(maternity.IKI, maternity.A10);
    // The names of the new lines in the order they were made.
    EXPECT_EQ(n.APDRAUST.str(), (QStringList{name(1), name(1), name(7), name(7), name(5), name(2)}.join(QString())).left(70));
    const auto m = marks();
    for (int i = 0; i < 7; ++i) EXPECT_EQ(m.at(QStringLiteral("AA%1").arg(100 + i)), 11);
    for (const char* k : {"MA7", "MA8", "SL4", "TE5", "NA6"}) EXPECT_EQ(m.at(QString::fromLatin1(k)), 11) << k;
    EXPECT_EQ(m.at(QStringLiteral("PO9")), 0);
    EXPECT_EQ(m.at(QStringLiteral("KT3")), 99);
}

// The employer's benefit of an illness's first certificate: the accruals
// 312 paying that certificate from its first day's month to the month
// after its last.
TEST_P(Notices, TheEmployersBenefitIsSummedFromTheAccrualsOfItsCertificate) {
    addNotice(notice(12, day(2024, 5, 2), 18));
    add(cert(1, "AB", 1, day(2024, 4, 29), day(2024, 5, 3), hr::sick::Illness, day(2024, 4, 5)));
    accrual(1, 2024, 4, 312, "AB", 1, "1", "10.00");
    accrual(1, 2024, 6, 312, "AB", 1, "1", "2.50");    // the month after the last day's
    accrual(1, 2024, 7, 312, "AB", 1, "1", "100.00");  // later
    accrual(1, 2024, 3, 312, "AB", 1, "1", "100.00");  // before
    accrual(1, 2024, 4, 311, "AB", 1, "1", "100.00");  // another accrual
    accrual(1, 2024, 4, 312, "AB", 2, "1", "100.00");  // another certificate
    accrual(2, 2024, 4, 312, "AB", 1, "1", "100.00");  // another employee
    // One day paid: the employer's period is that day.
    add(cert(2, "CD", 4, day(2024, 4, 10), day(2024, 4, 12), hr::sick::Illness, day(2024, 4, 6)));
    accrual(2, 2024, 4, 312, "CD", 4, "1", "7.35");
    // Nothing found: the two days, no sum.
    add(cert(5, "EF", 6, day(2024, 4, 10), day(2024, 4, 12), hr::sick::Illness, day(2024, 4, 7)));
    ASSERT_TRUE(collect(12, from, to));
    auto got = lines(header(12));
    ASSERT_EQ(got.size(), 3u);
    std::sort(got.begin(), got.end(), [](const auto& a, const auto& b) { return a.TN < b.TN; });
    const struct {
        int tn;
        const char* sum;
        int32_t b41, b42;
    } want[] = {{1, "12.50", day(2024, 4, 29), day(2024, 4, 30)},
                {2, "7.35", day(2024, 4, 10), day(2024, 4, 10)},
                {5, "0", day(2024, 4, 10), day(2024, 4, 11)}};
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(want[i].tn);
        EXPECT_EQ(got[i].TN, want[i].tn);
        EXPECT_EQ(got[i].B51.value(), dec(want[i].sum));
        EXPECT_EQ(got[i].B41, want[i].b41);
        EXPECT_EQ(got[i].B42, want[i].b42);
        EXPECT_EQ(int(got[i].B6), 0);
    }
}

// A correction takes its source's certificates over; a second notice
// over the same period finds none left; deleting the correction releases
// every certificate carrying its id.
TEST_P(Notices, ACorrectionTakesOverItsSourceAndItsDeleteReleasesThem) {
    addNotice(notice(21, day(2024, 5, 2), 1));
    db::NP_SDA_Rec c = notice(22, day(2024, 5, 20), 2);
    c.TIKSL = 1;
    c.TDAT = day(2024, 5, 2);
    c.TNR = 1;
    addNotice(c);
    addNotice(notice(23, day(2024, 5, 21), 3));
    add(cert(1, "AA", 1, day(2024, 4, 1), day(2024, 4, 3), hr::sick::Illness, day(2024, 4, 4)));
    add(cert(2, "BB", 2, day(2024, 4, 1), day(2024, 4, 3), hr::sick::Illness, day(2024, 4, 5)));
    ASSERT_TRUE(collect(21, from, to));
    ASSERT_TRUE(collect(22, from, to));
    EXPECT_EQ(marks(), (std::map<QString, int>{{"AA1", 22}, {"BB2", 22}}));
    EXPECT_EQ(lines(header(22)).size(), 2u);
    // Collected again, the correction takes its own certificates again.
    ASSERT_TRUE(collect(22, from, to));
    EXPECT_EQ(lines(header(22)).size(), 2u);
    ASSERT_TRUE(collect(23, from, to));
    EXPECT_TRUE(lines(header(23)).empty());
    EXPECT_EQ(header(23).APDRAUST.str().trimmed(), QString());

    auto& a = open<db::NP_SDA>();
    auto& l = open<db::NP_SDB>();
    auto& b = open<db::BIULDAT>();
    const db::NP_SDA_Rec gone = header(22);
    ASSERT_TRUE(ctx->begin(2, {&a, &l, &b}));
    ASSERT_TRUE(a.del());
    ASSERT_TRUE(hr::sick::SALINTI_B(*ctx, gone));
    ASSERT_TRUE(ctx->commit());
    EXPECT_TRUE(lines(gone).empty());
    EXPECT_EQ(marks(), (std::map<QString, int>{{"AA1", 0}, {"BB2", 0}}));
    // The source's lines stay as they were.
    EXPECT_EQ(lines(header(21)).size(), 2u);
}

// A deleted line releases the certificates it names that carry the
// notice's id and its staff number, and the header's names follow.
TEST_P(Notices, ADeletedLineReleasesItsOwnCertificates) {
    addNotice(notice(31, day(2024, 5, 2), 5));
    add(cert(1, "AA", 1, day(2024, 4, 1), day(2024, 4, 3), hr::sick::Illness, day(2024, 4, 4)));
    add(cert(1, "AA", 2, day(2024, 4, 4), day(2024, 4, 6), hr::sick::Illness, day(2024, 4, 7)));
    add(cert(2, "BB", 3, day(2024, 4, 1), day(2024, 4, 3), hr::sick::Illness, day(2024, 4, 5)));
    // The same series and number on another employee, in the same notice.
    add(cert(5, "AA", 1, day(2024, 4, 10), day(2024, 4, 12), hr::sick::Illness, day(2024, 4, 11)));
    ASSERT_TRUE(collect(31, from, to));
    const db::NP_SDA_Rec n = header(31);
    const auto got = lines(n);
    ASSERT_EQ(got.size(), 3u);
    const db::NP_SDB_Rec first = line(got, 1, day(2024, 4, 1));
    ASSERT_EQ(int(first.PAZ), 2);
    auto& a = open<db::NP_SDA>();
    auto& l = open<db::NP_SDB>();
    auto& b = open<db::BIULDAT>();
    ASSERT_TRUE(ctx->begin(2, {&a, &l, &b}));
    l.rec = first;
    ASSERT_TRUE(l.get(db::NP_SDB::INV_KEY));
    ASSERT_TRUE(l.del());
    ASSERT_TRUE(hr::sick::ISVAL_BIUL(*ctx, n, first));
    ASSERT_TRUE(ctx->commit());
    std::map<int, int> byTn;
    for (const db::BIULDAT_Rec& r : stored())
        if (r.NP_ID != 0) byTn[r.TN] += 1;
    EXPECT_EQ(byTn, (std::map<int, int>{{2, 1}, {5, 1}}));
    EXPECT_EQ(header(31).APDRAUST.str(), hr::sick::noticeNames(*ctx, n));
    EXPECT_EQ(header(31).APDRAUST.str().count(QLatin1Char(',')), 2);
}

// A certificate another station is writing stops the collection: nothing
// of it stays, and the reason comes back.
TEST_P(Notices, ACertificateHeldElsewhereRollsTheCollectionBack) {
    addNotice(notice(41, day(2024, 5, 2), 6));
    add(cert(1, "AA", 1, day(2024, 4, 1), day(2024, 4, 3), hr::sick::Illness, day(2024, 4, 4)));
    add(cert(2, "BB", 2, day(2024, 4, 1), day(2024, 4, 3), hr::sick::Illness, day(2024, 4, 5)));
    ASSERT_TRUE(collect(41, from, day(2024, 4, 4)));
    ASSERT_EQ(lines(header(41)).size(), 1u);
    st::Context other(inst->store());
    auto& t = other.table<db::BIULDAT>();
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(other.begin(5, {&t}));
    t.set(db::BIULDAT::REG_KEY);
    ASSERT_TRUE(t.next());
    ASSERT_TRUE(t.next());
    t.rec.BIUL_DD = 3;
    ASSERT_TRUE(t.put());
    QString why;
    EXPECT_FALSE(collect(41, from, to, &why));
    other.rollback();
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(lines(header(41)).size(), 1u);
    EXPECT_EQ(header(41).IKI, day(2024, 4, 4));
    EXPECT_EQ(marks(), (std::map<QString, int>{{"AA1", 41}, {"BB2", 0}}));
}

// The export: the company's code checked, the signatories' window, the
// file written where the program keeps it and handed to the desktop; a
// notice deleted through its form takes its lines and marks along.
// The collection started from its window waits under "Laukite...".
TEST_P(Notices, TheCollectionFromItsWindowWaitsUnderItsOwnWords) {
    addNotice(notice(51, day(2024, 5, 2), 17));
    add(cert(1, "AA", 1, day(2024, 4, 1), day(2024, 4, 3), hr::sick::Illness, day(2024, 4, 4)));
    header(51);
    dlg::progressState() = dlg::ProgressState{};
    int seen = 0;
    forms_test::onModal<fm::FormWindow>([](fm::FormWindow* w) { w->okButton()->click(); }, &seen);
    hr::sick::NP_SD_SUR(*ctx, nullptr);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(dlg::progressState().SPAUSDINAMASPRANESIMAS, QStringLiteral("Laukite..."));
    EXPECT_FALSE(dlg::progressState().open);
}

// The collection's window opens on the notice's period; "Atšaukti"
// collects nothing, and the period confirmed is the one collected by the
// certificates' registration dates.
TEST_P(Notices, TheCollectionWindowOpensOnTheNoticesPeriodAndCollectsOnlyWhenConfirmed) {
    db::NP_SDA_Rec n = notice(51, day(2024, 5, 2), 17);
    n.NUO = from;
    n.IKI = to;
    addNotice(n);
    add(cert(1, "AA", 1, day(2024, 4, 1), day(2024, 4, 3), hr::sick::Illness, day(2024, 4, 4)));
    struct Case {
        bool confirm;
        const char *from, *to;
        size_t lines;
    };
    const Case cases[] = {
        {false, "2024.04.01", "2024.04.30", 0}, {true, "2024.05.01", "2024.05.31", 0}, {true, "2024.04.01", "2024.04.30", 1}};
    for (const Case& c : cases) {
        const db::NP_SDA_Rec before = header(51);
        QStringList opened;
        int seen = 0;
        forms_test::onModal<fm::FormWindow>(
            [&](fm::FormWindow* w) {
                EXPECT_EQ(w->objectName(), QStringLiteral("NP_SD_SUR_F"));
                auto* start = w->findChild<QLineEdit*>(QStringLiteral("LAIK_PR"));
                auto* end = w->findChild<QLineEdit*>(QStringLiteral("LAIK_PAB"));
                ASSERT_TRUE(start && end);
                opened << start->text() << end->text();
                start->setText(QString::fromLatin1(c.from));
                end->setText(QString::fromLatin1(c.to));
                if (c.confirm) w->okButton()->click();
                else w->cancelButton()->click();
            },
            &seen);
        hr::sick::NP_SD_SUR(*ctx, nullptr);
        EXPECT_EQ(seen, 1) << c.from;
        EXPECT_EQ(opened, (QStringList{fm::dateText(before.NUO), fm::dateText(before.IKI)})) << c.from;
        EXPECT_EQ(lines(header(51)).size(), c.lines) << c.from;
        EXPECT_EQ(marks(), (std::map<QString, int>{{"AA1", c.lines ? 51 : 0}})) << c.from;
    }
    EXPECT_EQ(fm::dateText(header(51).NUO), QStringLiteral("2024.04.01"));
}

TEST_P(Notices, TheExportWritesTheFileAndTheFormsDeleteReleasesTheCertificates) {
    addNotice(notice(51, day(2024, 5, 2), 17));
    add(cert(1, "AA", 1, day(2024, 4, 1), day(2024, 4, 3), hr::sick::Illness, day(2024, 4, 4)));
    ASSERT_TRUE(collect(51, from, to));
    QStringList opened;
    rpt::desktopOpener() = [&opened](const QString& f) { opened << f; };
    struct Reset {
        ~Reset() { rpt::desktopOpener() = nullptr; }
    } reset;
    header(51);
    hr::sick::NP_SD_EXP(*ctx, nullptr);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("|Neįvestas draudėjo kodas. Eksportuoti negalima")});
    auto& z = open<db::ZIM14>();
    z.clear();
    z.rec.IP = QStringLiteral("UAB Bandymas");
    z.rec.DR_KOD = QStringLiteral("SD-7654321");
    ASSERT_TRUE(z.add());
    ref(37, 2, "Direktorius");
    ref(38, 3, "Jonas Jonaitis");
    ref(38, 5, "Ona Onaitė");
    // The signatories as the e-forms keep them.
    app::mem().KOD_PAR1 = 2;
    app::mem().KOD_PAV1 = 3;
    app::mem().KOD_PAV2 = 5;
    hr::sodra::SAV_PARAS(*ctx);
    app::mem().KOD_PAR1 = app::mem().KOD_PAV1 = app::mem().KOD_PAV2 = 0;
    int seen = 0;
    forms_test::onModal<fm::FormWindow>(
        [](fm::FormWindow* w) {
            auto* contacts = w->findChild<QLineEdit*>(QStringLiteral("KONTAKTAI"));
            ASSERT_TRUE(contacts);
            contacts->setText(QStringLiteral("tel. 861234567"));
            w->okButton()->click();
        },
        &seen);
    // The e-forms' folder beside the working folder, as installed.
    const QString file = inst->store().path(QStringLiteral("..\\f_vmi\\np-SD.ffdata"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    header(51);
    hr::sick::NP_SD_EXP(*ctx, nullptr);
    EXPECT_EQ(seen, 1);
    ASSERT_EQ(opened.size(), 1) << shown().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(opened[0], file);
    QFile f(opened[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const Tree t = readTree(f.readAll());
    ASSERT_EQ(t.pages.size(), 1u);
    EXPECT_EQ(t.pages[0].value(QStringLiteral("InsurerCode")), QStringLiteral("7654321"));
    EXPECT_EQ(t.pages[0].value(QStringLiteral("ManagerJobPosition")), QStringLiteral("DIREKTORIUS"));
    EXPECT_EQ(t.pages[0].value(QStringLiteral("ManagerFullName")), QStringLiteral("JONAS JONAITIS"));
    EXPECT_EQ(t.pages[0].value(QStringLiteral("PreparatorDetails")), QStringLiteral("ONA ONAITĖ TEL. 861234567"));
    EXPECT_EQ(t.pages[0].value(QStringLiteral("PersonCode")), codeOf(1));

    header(51);
    fm::GLOBALREQUEST(*ctx) = fm::R_DELETE;
    seam.answers = {ui::B_OK};
    hr::sick::NP_SDA_F(*ctx);
    auto& a = open<db::NP_SDA>();
    a.clear();
    a.rec.ID = 51;
    EXPECT_FALSE(a.get(db::NP_SDA::ID_KEY));
    EXPECT_TRUE(lines(notice(51, day(2024, 5, 2), 17)).empty());
    EXPECT_EQ(marks(), (std::map<QString, int>{{"AA1", 0}}));
}

// The notices' list as a clerk keeps it: a notice entered opens its lines
// at once, a line entered there, the notice's lines opened again by
// changing it, the line changed and deleted (its name leaving the
// header's names), and the notice deleted.
TEST_P(Notices, TheListsNoticeAndItsLinesAreEnteredChangedAndDeleted) {
    const db::NP_SDA_Rec stored = notice(0, day(2024, 6, 1), 17);
    auto sums = [&] {
        QStringList out;
        for (const db::NP_SDB_Rec& l : lines(stored)) out << l.PVT.str().trimmed() + QLatin1Char(' ') + l.B51.value().toString(2);
        return out;
    };
    auto headers = [&] {
        st::Context c(inst->store());
        auto& a = c.table<db::NP_SDA>();
        QStringList out;
        if (!a.open()) return out;
        a.set(db::NP_SDA::DAT_KEY);
        while (a.next()) out << (QString::number(a.rec.NR.value()) + QLatin1Char(' ') + a.rec.APDRAUST.str()).trimmed();
        return out;
    };
    auto type = [](fm::FormWindow* w, QLineEdit* e, const QString& text) {
        ASSERT_TRUE(e);
        e->setText(text);
        w->accept(e);
    };
    // A line's form: the name and the sum typed, confirmed.
    auto lineForm = [&](const QString& name, const QString& sum) {
        forms_test::onModal<fm::FormWindow>(
            [&, name, sum](fm::FormWindow* f) {
                EXPECT_EQ(fm::recordOf<db::NP_SDB_Rec>(f->table()).NR, 17);
                type(f, f->control<QLineEdit>(&db::NP_SDB_Rec::PVT), name);
                type(f, f->control<QLineEdit>(&db::NP_SDB_Rec::B51), sum);
                f->ok();
                EXPECT_FALSE(f->isVisible());
            },
            nullptr, QStringLiteral("NP_SDB_F"));
    };
    auto shared = std::make_shared<st::Context>(inst->store());
    QPointer<fm::BrowseWindow> list = qobject_cast<fm::BrowseWindow*>(hr::sick::NP_SDA(shared, nullptr));
    ASSERT_TRUE(list);
    struct Close {
        QPointer<fm::BrowseWindow>& w;
        ~Close() { delete w.data(); }
    } close{list};
    list->show();
    int linesSeen = 0;
    forms_test::onModal<fm::FormWindow>(
        [&](fm::FormWindow* f) {
            type(f, f->control<QLineEdit>(&db::NP_SDA_Rec::NR), QStringLiteral("17"));
            type(f, f->control<QLineEdit>(&db::NP_SDA_Rec::APDRAUST), QStringLiteral("Jonaitis Jonas"));
            // The lines' list comes up once the header is stored.
            forms_test::onModal<fm::BrowseWindow>(
                [&](fm::BrowseWindow* b) {
                    EXPECT_EQ(headers(), QStringList{QStringLiteral("17 Jonaitis Jonas")});
                    lineForm(QStringLiteral("Jonaitis Jonas"), QStringLiteral("12.50"));
                    b->doInsert();
                    EXPECT_EQ(sums(), QStringList{QStringLiteral("Jonaitis Jonas 12.50")});
                    b->doClose();
                },
                &linesSeen, QStringLiteral("NP_SDB"));
            f->ok();
        },
        nullptr, QStringLiteral("NP_SDA_F"));
    list->doInsert();
    EXPECT_EQ(linesSeen, 1);
    list->refresh();
    ASSERT_EQ(list->view().page().size(), 1u);
    list->view().setCurrent(0);
    // Changing the notice opens its lines again: the line changed, then deleted.
    forms_test::onModal<fm::BrowseWindow>(
        [&](fm::BrowseWindow* b) {
            ASSERT_EQ(b->view().page().size(), 1u);
            b->view().setCurrent(0);
            lineForm(QStringLiteral("Jonaitienė Ona"), QStringLiteral("20.00"));
            b->doChange();
            EXPECT_EQ(sums(), QStringList{QStringLiteral("Jonaitienė Ona 20.00")});
            seam.answers = {ui::B_OK};  // the delete's question answered yes
            b->doDelete();
            EXPECT_TRUE(sums().isEmpty());
            b->doClose();
        },
        &linesSeen, QStringLiteral("NP_SDB"));
    list->doChange();
    EXPECT_EQ(linesSeen, 2);
    // The names follow the lines left: none.
    EXPECT_EQ(headers(), QStringList{QStringLiteral("17")});
    list->refresh();
    list->view().setCurrent(0);
    seam.answers = {ui::B_OK};
    list->doDelete();
    EXPECT_TRUE(headers().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Backends, Notices, testing::Values(st::Backend::SQLite, st::Backend::PostgreSQL),
                         testing_support::backendName);

namespace {

hr::sodra::SDFF_KEP company() {
    hr::sodra::SDFF_KEP k;
    k.GDRAUD_PAV = QStringLiteral("UAB \"Bandymas\" & Co");
    k.GDRAUD_KOD = QStringLiteral("SD-1234567");
    k.GJURID_KOD = QStringLiteral("123456789");
    k.GDRAUD_TEL = QStringLiteral("8 5 2123456");
    k.GDRAUD_ADR = QStringLiteral("Vilniaus g. 1, Vilnius");
    k.GSKYR_PAV = QStringLiteral("Vilniaus skyrius");
    k.GVAD_PAR = QStringLiteral("Direktorius");
    k.GVAD_PAV = QStringLiteral("Jonas Jonaitis");
    k.GPILD = QStringLiteral("Ona Onaitė tel. 861234567");
    return k;
}

std::vector<db::NP_SDB_Rec> fileLines() {
    std::vector<db::NP_SDB_Rec> v(3);
    db::NP_SDB_Rec& a = v[0];
    a.PVT = QStringLiteral("Jonaitis Jonas");
    a.ASM_KOD = dec("38001010001");
    a.SOC_SER = QStringLiteral("AB");
    a.SOC_NR = 12345;
    a.A51_SER = a.A52_SER = a.A53_SER = QStringLiteral("NA");
    a.A51_NR = 1001, a.A52_NR = 1002, a.A53_NR = 1003;
    a.A6 = a.B11 = a.B41 = day(2024, 4, 1);
    a.A7 = a.B12 = day(2024, 4, 12);
    a.B42 = day(2024, 4, 2);
    a.B51 = dec("12.5");
    db::NP_SDB_Rec& b = v[1];
    b.PVT = QStringLiteral("Petraitė Ona");
    b.ASM_KOD = dec("48001010002");
    b.A81_SER = QStringLiteral("NB");
    b.A81_NR = 2001;
    b.A9 = b.B21 = day(2024, 4, 15);
    b.A10 = day(2024, 8, 30);
    db::NP_SDB_Rec& c = v[2];
    c.PVT = QStringLiteral("Žukas");
    c.ASM_KOD = dec("38001010003");
    c.A51_SER = QStringLiteral("NC");
    c.A51_NR = 3001;
    c.A6 = c.B11 = day(2024, 4, 3);
    c.A7 = c.B12 = day(2024, 4, 5);
    c.B6 = 2;
    return v;
}

}  // namespace

// An ordinary notice with a continuation page a line and a correction
// with an annex a line, one and three lines, as the form's files are.
TEST(NoticeFile, BytesAsTheFormsFilesAre) {
    const QDate today(2024, 6, 3);
    for (bool correction : {false, true}) {
        for (size_t count : {1u, 3u}) {
            db::NP_SDA_Rec n = notice(1, day(2024, 5, 2), 17);
            n.NUO = day(2024, 4, 1);
            n.TIKSL = correction ? 1 : 0;
            std::vector<db::NP_SDB_Rec> ls = fileLines();
            ls.resize(count);
            const QByteArray bytes = hr::sick::npSdBytes(n, ls, company(), QStringLiteral("ona"), today);
            const std::string name = std::string(correction ? "pt_" : "") + "np_sd_" + (count == 1 ? "one" : "three") + ".ffdata";
            SCOPED_TRACE(name);
            EXPECT_EQ(bytes, golden(name.c_str()));
            EXPECT_TRUE(strictUtf8(bytes));
            checkXmllint(bytes);
            // The ordinary notice's lines carry no leading blanks; the
            // correction's carry the form's own.
            if (!correction) checkLines(bytes, 0);
            const Tree t = readTree(bytes);
            ASSERT_EQ(t.pages.size(), count + (correction ? 1 : 0));
            const Page& first = t.pages[0];
            EXPECT_EQ(first.value(QStringLiteral("InsurerCode")), QStringLiteral("1234567"));
            EXPECT_EQ(first.value(QStringLiteral("InsurerName")), QStringLiteral("UAB \"BANDYMAS\" & CO"));
            const Page& line = t.pages[correction ? 1 : 0];
            const QString s = correction ? QStringLiteral("_2") : QString();
            EXPECT_EQ(line.value(QStringLiteral("PersonFirstName") + (correction ? QStringLiteral("_1") : QString())),
                      QStringLiteral("JONAS"));
            EXPECT_EQ(line.value(QStringLiteral("B51_PaymentSum") + s), QStringLiteral("12,50"));
            EXPECT_EQ(line.value(QStringLiteral("InsuranceNumber") + (correction ? QStringLiteral("_1") : QString())),
                      QStringLiteral("0012345"));
            if (count == 3) {
                const Page& third = t.pages.back();
                EXPECT_EQ(third.value(QStringLiteral("PersonFirstName") + (correction ? QStringLiteral("_1") : QString())),
                          QString());
                EXPECT_EQ(third.value(QStringLiteral("PersonLastName") + (correction ? QStringLiteral("_1") : QString())),
                          QStringLiteral("ŽUKAS"));
                EXPECT_EQ(third.value(QStringLiteral("ReasonCode") + (correction ? s : QStringLiteral("_1"))),
                          QStringLiteral("02"));
            }
        }
    }
}

// A notice and a correction whose every text holds characters a file must
// not carry as they stand are still files xmllint and Qt's reader accept.
TEST(NoticeFile, HostileTextsKeepTheFileWellFormed) {
    const QString x = hostileText();
    hr::sodra::SDFF_KEP k = company();
    for (QString* s : {&k.GDRAUD_PAV, &k.GDRAUD_KOD, &k.GJURID_KOD, &k.GDRAUD_TEL, &k.GDRAUD_ADR, &k.GSKYR_PAV, &k.GVAD_PAR,
                       &k.GVAD_PAV, &k.GPILD})
        *s = x;
    std::vector<db::NP_SDB_Rec> ls = fileLines();
    for (db::NP_SDB_Rec& l : ls) fillTexts<db::NP_SDB>(l);
    ls[0].PVT = x;
    ls[0].SOC_SER = x;
    for (bool correction : {false, true}) {
        SCOPED_TRACE(correction ? "correction" : "notice");
        db::NP_SDA_Rec n = notice(1, day(2024, 5, 2), 17);
        n.NUO = day(2024, 4, 1);
        n.TIKSL = correction ? 1 : 0;
        fillTexts<db::NP_SDA>(n);
        const QByteArray bytes = hr::sick::npSdBytes(n, ls, k, x, QDate(2024, 6, 3));
        EXPECT_TRUE(strictUtf8(bytes));
        checkXmllint(bytes);
        if (!correction) checkLines(bytes, 0);
        EXPECT_EQ(readTree(bytes).pages.size(), ls.size() + (correction ? 1 : 0));
    }
}

TEST(NoticeFile, VersionsCodesAndFileNames) {
    const struct {
        int tiksl;
        QDate start, today;
        const char* version;
    } versions[] = {{0, {2014, 12, 31}, {2024, 1, 1}, "03"}, {0, {2015, 1, 1}, {2024, 1, 1}, "04"},
                    {0, {2015, 11, 30}, {2024, 1, 1}, "04"}, {0, {2015, 12, 1}, {2024, 1, 1}, "05"},
                    {1, {2014, 6, 1}, {2015, 11, 30}, "05"}, {1, {2015, 6, 1}, {2015, 11, 30}, "07"},
                    {1, {2014, 6, 1}, {2015, 12, 1}, "09"}};
    for (const auto& v : versions) {
        db::NP_SDA_Rec n{};
        n.TIKSL = uint8_t(v.tiksl);
        n.NUO = st::dayNumber(v.start);
        EXPECT_EQ(hr::sick::npSdVersion(n, v.today), QByteArray(v.version)) << v.start.toString().toStdString();
    }
    const std::pair<const char*, const char*> codes[] = {
        {"SD-1234567", "1234567"}, {"1234567890", "1234567"}, {"AB-12", "12"}, {"-", ""}, {"", ""}};
    for (const auto& [stored, code] : codes)
        EXPECT_EQ(hr::sick::insurerCode(QString::fromLatin1(stored)), QString::fromLatin1(code)) << stored;
    EXPECT_EQ(hr::sick::PRIEZASTIS(0), QString());
    EXPECT_EQ(hr::sick::PRIEZASTIS(6), QString());
    EXPECT_FALSE(hr::sick::PRIEZASTIS(4).isEmpty());
    db::NP_SDA_Rec n{};
    EXPECT_EQ(hr::sick::npSdFileName(n), QStringLiteral("..\\f_vmi\\np-SD.ffdata"));
    n.TIKSL = 1;
    EXPECT_EQ(hr::sick::npSdFileName(n), QStringLiteral("..\\f_vmi\\pt-np-SD.ffdata"));
}
