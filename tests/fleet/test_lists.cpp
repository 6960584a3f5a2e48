// The fleet's pick lists, the routes register with its printed list and
// the fuel-card pick list, on both backends.
#include "../refs/refs_fixture.h"
#include "../report/tools.h"
#include "fleet/fuel/mko_que.h"
#include "fleet/lists/pickers.h"
#include "fleet/lists/wemars.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "forms/modal.h"
#include "report/output.h"
#include "report/preview.h"
#include "support/recording_host.h"
#include "support/window_lookup.h"
#include "tables/fleet.h"
#include "tables/payroll.h"

#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <set>
#include <thread>
#include <tuple>

using namespace fleet;
using fm::BrowseWindow;
using fm::FormWindow;
using forms_test::onModal;

namespace {

using window_test::column;
using window_test::editLabelled;

class FleetPickLists : public refs_test::RefsTest {
protected:
    void SetUp() override {
        RefsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        app::state().PROGID = 12;
        for (st::Table* t :
             {static_cast<st::Table*>(&ctx->table<db::WEMARS>()), static_cast<st::Table*>(&ctx->table<db::DRKM>())}) {
            ASSERT_TRUE(t->create());
            t->close();
        }
    }
    template <typename D>
    st::Tbl<D>& open() {
        auto& t = ctx->table<D>();
        if (!t.isOpen()) {
            EXPECT_TRUE(t.open());
        }
        return t;
    }
    // Runs a pick list with request 4; `body` acts in it.
    int pick(int (*list)(st::Context&, QWidget*), std::function<void(BrowseWindow*)> body, int request = fm::R_SELECT) {
        int seen = 0;
        onModal<BrowseWindow>(
            [&](BrowseWindow* b) {
                body(b);
                if (b->isVisible()) b->closeButton()->click();
            },
            &seen);
        fm::GLOBALREQUEST(*ctx) = request;
        const int r = list(*ctx, nullptr);
        EXPECT_EQ(seen, 1);
        return r;
    }
    void route(int code, const QString& name) {
        auto& w = open<db::WEMARS>();
        w.clear();
        w.rec.KOD = int16_t(code);
        w.rec.PAV = name;
        ASSERT_TRUE(w.add());
    }
    void card(int employee, int number, const QString& name, const QString& kind, int64_t lk, int64_t isrk,
              const QString& account = QStringLiteral("2011")) {
        auto& m = open<db::MEDKOR>();
        m.clear();
        m.rec.MA = int16_t(employee);
        m.rec.NN = number;
        m.rec.PAV = name;
        m.rec.VK = kind;
        m.rec.SSAD = account;
        m.rec.LK = st::Decimal(lk, 3);
        m.rec.ISRK = st::Decimal(isrk, 3);
        m.rec.LS = st::Decimal(lk / 10, 2);
        m.rec.ISRS = st::Decimal(isrk / 10, 2);
        ASSERT_TRUE(m.add());
    }
    int messages(const QString& heading) const {
        int n = 0;
        for (const auto& t : windows.timers) n += t.heading == heading;
        return n;
    }
    QStringList warnings24() const {
        QStringList out;
        for (const auto& m : seam.shown)
            if (m.text.contains(QStringLiteral("pasikartojimą"))) out << m.text.section(QStringLiteral("rakte:"), 1).trimmed();
        return out;
    }
};

TEST_P(FleetPickLists, EmployeesAllByNameIgnoringCase) {
    auto& z = open<db::ZM01D>();
    const std::pair<int, const char*> staff[] = {{3, "zigmas Ąžuolas"}, {1, "Adomaitis Jonas"}, {2, "BALTRUŠAITIS PETRAS"}};
    for (const auto& [tn, name] : staff) {
        z.clear();
        z.rec.TN = int16_t(tn);
        z.rec.PVT = QString::fromUtf8(name);
        z.rec.NAUD_POZ = uint8_t(tn == 3);  // an unused card is listed too
        ASSERT_TRUE(z.add());
    }
    const int r = pick(zm01d_t, [](BrowseWindow* b) {
        EXPECT_EQ(b->windowTitle(), QStringLiteral("Darbuotojai"));
        EXPECT_EQ(column(b, 0), (QStringList{"Adomaitis Jonas", "BALTRUŠAITIS PETRAS", "zigmas Ąžuolas"}));
        EXPECT_EQ(b->deleteButton(), nullptr);  // a pick list changes nothing
        QTest::keyClicks(b->list(), QStringLiteral("ba"));
        b->selectButton()->click();
    });
    EXPECT_EQ(r, fm::RS_COMPLETED);
    EXPECT_EQ(ctx->table<db::ZM01D>().rec.TN, 2);
    // Without the select request the list is only shown; closing completes.
    EXPECT_EQ(pick(
                  zm01d_t, [](BrowseWindow* b) { EXPECT_FALSE(b->selectButton()->isVisibleTo(b)); }, 0),
              fm::RS_COMPLETED);
}

TEST_P(FleetPickLists, AccountsOnlyDetailedInAnyCase) {
    auto& sp = open<db::SP>();
    const struct {
        const char *nr, *type;
    } accounts[] = {{"2011", "Detali"}, {"60", "Sint"}, {"6001", "DETALI"}, {"6101", "detali"}, {"7001", "Analit"}};
    for (const auto& a : accounts) {
        sp.clear();
        sp.rec.SSAD = QString::fromLatin1(a.nr);
        sp.rec.STIP = QString::fromLatin1(a.type);
        sp.rec.GRUPE = 6;
        ASSERT_TRUE(sp.add());
    }
    const int r = pick(SP_T1, [](BrowseWindow* b) {
        EXPECT_EQ(b->windowTitle(), QStringLiteral("Detalios sąskaitos"));
        EXPECT_EQ(column(b, 0), (QStringList{"2011", "6001", "6101"}));
        QTest::keyClicks(b->list(), QStringLiteral("60"));
        b->selectButton()->click();
    });
    EXPECT_EQ(r, fm::RS_COMPLETED);
    EXPECT_EQ(ctx->table<db::SP>().rec.SSAD.str(), QStringLiteral("6001"));
}

TEST_P(FleetPickLists, PaymentTypes100To799AndTypingFindsTheFirstNotBelow) {
    auto& d = open<db::DRKM>();
    for (int code : {5, 99, 100, 140, 160, 799, 800, 900}) {
        d.clear();
        d.rec.DRK = int16_t(code);
        d.rec.DAP = QStringLiteral("Rūšis %1").arg(code);
        ASSERT_TRUE(d.add());
    }
    const int r = pick(DRKM_T_, [](BrowseWindow* b) {
        EXPECT_EQ(column(b, 0), (QStringList{"100", "140", "160", "799"}));
        QTest::keyClicks(b->list(), QStringLiteral("150"));
        b->selectButton()->click();
    });
    EXPECT_EQ(r, fm::RS_COMPLETED);
    EXPECT_EQ(ctx->table<db::DRKM>().rec.DRK, 160);
}

TEST_P(FleetPickLists, InventoryCardsByNameThenNumberWithSignedValues) {
    auto& k = open<db::KORTA>();
    const struct {
        int inv;
        const char* name;
        int64_t cents;
    } cards[] = {{30, "Sunkvežimis", 150000}, {12, "Sunkvežimis", -2550}, {7, "Autobusas", 0}};
    for (const auto& c : cards) {
        k.clear();
        k.rec.INV = c.inv;
        k.rec.PAV = QString::fromUtf8(c.name);
        k.rec.S = st::Decimal(c.cents, 2);
        ASSERT_TRUE(k.add());
    }
    pick(KOR_TI, [](BrowseWindow* b) {
        EXPECT_EQ(b->windowTitle(), QStringLiteral("Inventorinės kortelės"));
        EXPECT_EQ(column(b, 1), (QStringList{"7", "12", "30"}));
        EXPECT_EQ(column(b, 2), (QStringList{"", "", ""}));
        EXPECT_EQ(column(b, 3), (QStringList{"0.00", "-25.50", "1500.00"}));
    });
}

TEST_P(FleetPickLists, RouteFormNumbersChecksAndNamesTheDuplicateKey) {
    for (int code : {1, 2, 7}) route(code, QStringLiteral("Maršrutas %1").arg(code));
    int forms = 0;
    auto insert = [&](std::function<void(FormWindow*)> body) {
        pick(
            WEMARS,
            [&](BrowseWindow* b) {
                onModal<FormWindow>(body, &forms);
                b->insertButton()->click();
            },
            0);
    };
    insert([&](FormWindow* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Naujo įrašo įvedimas"));
        QLineEdit* code = editLabelled(w, QStringLiteral("Kodas:"));
        QLineEdit* name = editLabelled(w, QStringLiteral("Maršrutas:"));
        EXPECT_EQ(code->text(), QStringLiteral("8"));
        // Code 0 and a blank name: the message, the focus stays.
        code->setText(QStringLiteral("0"));
        EXPECT_FALSE(w->accept(code));
        EXPECT_EQ(messages(QStringLiteral("Klaida # 1005")), 1);
        code->setText(QStringLiteral("8"));
        EXPECT_FALSE(w->accept(name));
        EXPECT_EQ(messages(QStringLiteral("Klaida # 1001")), 1);
        name->setText(QStringLiteral("Vilnius – Kaunas"));  // a dash outside the allowed set
        EXPECT_FALSE(w->accept(name));
        ASSERT_FALSE(windows.timers.empty());
        EXPECT_TRUE(windows.timers.back().text.startsWith(QStringLiteral("Aptiktas neleistinas simbolis: ")));
        // A name differing only in case, then a code in use.
        name->setText(QStringLiteral("MARŠRUTAS 2"));
        w->ok();
        EXPECT_EQ(warnings24(), QStringList{QStringLiteral("WEM:PAV_KEY")});
        name->setText(QStringLiteral("Kaunas - Alytus"));
        code->setText(QStringLiteral("7"));
        w->ok();
        EXPECT_EQ(warnings24(), (QStringList{QStringLiteral("WEM:PAV_KEY"), QStringLiteral("WEM:KOD_UNI_KEY")}));
        code->setText(QStringLiteral("8"));
        w->ok();
    });
    EXPECT_EQ(forms, 1);
    // A cancelled insert leaves the register as it was; its code is free.
    insert([](FormWindow* w) {
        EXPECT_EQ(editLabelled(w, QStringLiteral("Kodas:"))->text(), QStringLiteral("9"));
        w->cancel();
    });
    auto& t = open<db::WEMARS>();
    std::vector<int> codes;
    t.clear();
    t.setFrom(db::WEMARS::KOD_UNI_KEY);
    while (t.next()) codes.push_back(t.rec.KOD);
    EXPECT_EQ(codes, (std::vector<int>{1, 2, 7, 8}));
}

TEST_P(FleetPickLists, RoutesBrowseFiltersByFragmentAndPicks) {
    route(1, QStringLiteral("Vilnius - Kaunas"));
    route(2, QStringLiteral("Kaunas - Klaipėda"));
    route(3, QStringLiteral("Utena - Zarasai"));
    const int r = pick(WEMARS, [](BrowseWindow* b) {
        EXPECT_EQ(b->windowTitle(), QStringLiteral("Maršrutai"));
        EXPECT_EQ(b->view().sort(), 1);  // opens on the name order
        EXPECT_TRUE(b->selectButton()->isDefault());
        QLineEdit* frag = b->input(QStringLiteral("pav_frag"));
        EXPECT_EQ(frag->toolTip(), QStringLiteral("Paieška pagal pavadinimo fragmentą."));
        frag->setText(QStringLiteral("kAUN"));
        emit frag->editingFinished();
        EXPECT_EQ(column(b, 1), (QStringList{"Kaunas - Klaipėda", "Vilnius - Kaunas"}));
        b->setSort(0);
        EXPECT_EQ(column(b, 0), (QStringList{"1", "2"}));
        b->selectButton()->click();
    });
    EXPECT_EQ(r, fm::RS_COMPLETED);
    EXPECT_EQ(ctx->table<db::WEMARS>().rec.KOD, 1);
    EXPECT_EQ(pick(WEMARS, [](BrowseWindow*) {}), fm::RS_CANCELLED);
    EXPECT_EQ(pick(
                  WEMARS, [](BrowseWindow*) {}, 0),
              fm::RS_COMPLETED);
}

TEST_P(FleetPickLists, RoutesPrintInTheChosenOrderAndReadBackFromThePdf) {
    RecordingHost empty;
    rpt::ReportSession s;
    s.company[0] = QStringLiteral("UAB \"Vežėjas\"");
    s.company[1] = QStringLiteral("123456789");
    routesReport(*ctx, empty, s, QStringLiteral("+WEM:KOD,+WEM:PAV"));
    EXPECT_EQ(empty.empty, 1);
    EXPECT_TRUE(empty.previews.empty());

    route(1, QStringLiteral("Bauska"));
    route(2, QStringLiteral("Alytus"));
    route(3, QStringLiteral("Zarasai"));
    route(4, QStringLiteral("ąžuolynas"));
    // "-" on the name moved to the top: by name descending.
    std::optional<std::vector<SortEntry>> entries = routeSortChoice(nullptr, [](QDialog& w) {
        auto* list = w.findChild<QListWidget*>(QStringLiteral("entries"));
        list->setCurrentRow(1);
        w.findChild<QPushButton*>(QStringLiteral("sign"))->click();
        w.findChild<QPushButton*>(QStringLiteral("up"))->click();
        w.findChild<QPushButton*>(QStringLiteral("up"))->click();  // no move beyond the top
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("-  Pagal pavadinimą"));
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("&Tęsti")) b->click();
    });
    ASSERT_TRUE(entries);
    EXPECT_EQ(orderText(*entries), QStringLiteral("-WEM:PAV,+WEM:KOD"));
    RecordingHost h;
    const rpt::RunResult r = routesReport(*ctx, h, s, orderText(*entries));
    EXPECT_EQ(r.response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    EXPECT_EQ(h.previews[0].title, kRoutesTitle);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("VOD_marsrutai.pdf"));
    QString error;
    ASSERT_TRUE(rpt::writePdf(h.previews[0], file, {}, &error)) << error.toStdString();
    const QString text = report_test::pdfText(file);
    for (const char* want : {"UAB \"Vežėjas\"", "123456789", "MARŠRUTAI", "Puslapio Nr.: 1", "Pavadinimas", "Kodas"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();
    // Names ignoring case in the keys' order, where the marked letters
    // follow the plain ones.
    qsizetype last = -1;
    for (const char* name : {"ąžuolynas", "Zarasai", "Bauska", "Alytus"}) {
        const qsizetype at = text.indexOf(QString::fromUtf8(name));
        EXPECT_GT(at, last) << name;
        last = at;
    }
    // Cancelling the sort window prints nothing.
    EXPECT_FALSE(routeSortChoice(nullptr, [](QDialog& w) { w.reject(); }));
}

// The register's print button: the sort window, then the preview of the
// list in the order chosen, under the company's name; a cancelled sort
// window prints nothing.
TEST_P(FleetPickLists, RoutesRegisterPrintsThroughItsSortWindow) {
    route(1, QStringLiteral("Bauska"));
    route(2, QStringLiteral("Alytus"));
    route(3, QStringLiteral("Zarasai"));
    app::mem().ZIP1 = QStringLiteral("UAB \"Vežėjas\"");
    QTemporaryDir dir;
    QString saved;
    const rpt::PreviewEnvironment before = rpt::previewEnvironment();
    seam.answers = {ui::B_NO};  // the saved file's folder stays closed
    for (bool confirm : {true, false}) {
        int sorts = 0, previews = 0;
        QPointer<QTimer> preview;
        pick(
            WEMARS,
            [&](BrowseWindow* b) {
                onModal<QDialog>(
                    [&](QDialog* w) {
                        EXPECT_EQ(w->windowTitle(), QStringLiteral("Pasirinkite rūšiavimą"));
                        // The name first, descending.
                        w->findChild<QListWidget*>(QStringLiteral("entries"))->setCurrentRow(1);
                        w->findChild<QPushButton*>(QStringLiteral("sign"))->click();
                        w->findChild<QPushButton*>(QStringLiteral("up"))->click();
                        preview = onModal<rpt::PreviewWindow>(
                            [&](rpt::PreviewWindow* p) {
                                rpt::PreviewEnvironment e = rpt::previewEnvironment();
                                e.saveFileName = [&](const QString&, const QString& proposed, const QString&) {
                                    return saved = dir.filePath(QFileInfo(proposed).fileName());
                                };
                                e.openFolder = [](const QString&) {};
                                rpt::setPreviewEnvironment(e);
                                EXPECT_TRUE(p->savePdf());
                                p->exitPreview();
                            },
                            &previews);
                        for (QPushButton* button : w->findChildren<QPushButton*>())
                            if (button->text() == (confirm ? QStringLiteral("&Tęsti") : QStringLiteral("&Atšaukti")))
                                button->click();
                    },
                    &sorts);
                b->extraButton(0)->click();
                EXPECT_EQ(column(b, 1), (QStringList{"Alytus", "Bauska", "Zarasai"}));  // the register as it was
            },
            0);
        delete preview.data();  // a preview that never came
        EXPECT_EQ(sorts, 1) << confirm;
        EXPECT_EQ(previews, confirm ? 1 : 0) << confirm;
    }
    rpt::setPreviewEnvironment(before);
    ASSERT_TRUE(QFileInfo(saved).fileName().startsWith(kRoutesTitle)) << saved.toStdString();
    const QString text = report_test::pdfText(saved);
    EXPECT_TRUE(text.contains(QStringLiteral("UAB \"Vežėjas\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("MARŠRUTAI")));
    qsizetype last = -1;
    for (const char* name : {"Zarasai", "Bauska", "Alytus"}) {
        const qsizetype at = text.indexOf(QString::fromUtf8(name));
        EXPECT_GT(at, last) << name;
        last = at;
    }
}

TEST_P(FleetPickLists, RoutesComeInEveryOrderTheSortWindowGives) {
    route(3, QStringLiteral("bauska"));
    route(1, QStringLiteral("Zarasai"));
    route(2, QStringLiteral("Alytus"));
    const struct {
        const char* order;
        std::vector<int> codes;
    } cases[] = {
        {"", {1, 2, 3}},
        {"+WEM:KOD", {1, 2, 3}},
        {"-WEM:KOD,+WEM:PAV", {3, 2, 1}},
        {"+WEM:PAV,+WEM:KOD", {2, 3, 1}},  // case ignored: "bauska" between the two
        {"-WEM:PAV", {1, 3, 2}},
    };
    for (const auto& c : cases) {
        std::vector<int> got;
        for (const db::WEMARS_Rec& r : fleet::routesInOrder(*ctx, QString::fromUtf8(c.order))) got.push_back(r.KOD);
        EXPECT_EQ(got, c.codes) << c.order;
    }
}

TEST_P(FleetPickLists, TwoStationsAddingRoutesAtOnceGetDistinctCodes) {
    std::vector<std::unique_ptr<st::Store>> stores;
    for (int s = 0; s < 2; ++s) stores.push_back(inst.secondStore());
    std::vector<std::vector<int>> codes(2);
    std::vector<std::thread> stations;
    for (int s = 0; s < 2; ++s)
        stations.emplace_back([&, s] {
            st::Context c(*stores[size_t(s)]);
            auto& t = c.table<db::WEMARS>();
            if (!t.open()) return;
            for (int i = 0; i < 15; ++i) {
                t.clear();
                t.rec.PAV = QStringLiteral("Maršrutas %1-%2").arg(s).arg(i);
                if (fm::addNumbered(t, db::WEMARS::KOD_UNI_KEY, 20)) codes[size_t(s)].push_back(t.rec.KOD);
            }
        });
    for (auto& t : stations) t.join();
    std::set<int> all;
    for (const auto& c : codes) {
        EXPECT_EQ(c.size(), 15u);
        all.insert(c.begin(), c.end());
    }
    EXPECT_EQ(all.size(), 30u);
}

TEST_P(FleetPickLists, FuelCardsOfTheKindWithBalancesAndTheAnswerByPosition) {
    ASSERT_TRUE(add(1, 4, QStringLiteral("Petraitis Petras")));
    ASSERT_TRUE(add(1, 12, QStringLiteral("Antanaitis Antanas")));
    card(4, 501, QStringLiteral("Dyzelinas"), QStringLiteral("kuras_s"), 100000, 20000);
    card(12, 77, QStringLiteral("Benzinas"), QStringLiteral("KURAS_S"), 10000, 12500);
    card(12, 78, QStringLiteral("Dujos"), QStringLiteral("KURAS_D"), 10000, 0);
    card(9, 90, QStringLiteral("Svetimas"), QStringLiteral("KURAS_S"), 10000, 0);  // not in list 1

    const std::vector<FuelCard> cards = fuelCards(*ctx, 0);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].name, QStringLiteral("Benzinas"));
    EXPECT_EQ(cards[0].quantity, st::Decimal(-2500, 3));
    EXPECT_EQ(cards[1].employeeName, QStringLiteral("Petraitis Petras"));
    EXPECT_EQ(narrowCards(cards, CardOrder::Employee, QStringLiteral("petr ")).size(), 1u);
    EXPECT_EQ(narrowCards(cards, CardOrder::Balance, QStringLiteral("petr")).size(), 2u);

    const QString answer = MKO_QUE(*ctx, 0, nullptr, [](QDialog& w) {
        auto* list = w.findChild<QTableWidget*>(QStringLiteral("cards"));
        EXPECT_EQ(list->rowCount(), 2);
        EXPECT_EQ(list->item(0, 5)->text(), QStringLiteral("-2.500"));
        w.findChild<QLineEdit*>(QStringLiteral("fragment"))->setText(QStringLiteral("DYZ"));
        EXPECT_EQ(list->rowCount(), 1);
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("&Išrinkti")) {
                EXPECT_TRUE(b->isDefault());
                b->click();
            }
    });
    EXPECT_EQ(answer, QStringLiteral("501       2011      4         ").leftJustified(40));
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_COMPLETED);
    const FuelCardChoice c = readFuelCardAnswer(answer);
    EXPECT_TRUE(c.chosen);
    EXPECT_EQ(c.number, 501);
    EXPECT_EQ(c.account, QStringLiteral("2011"));
    EXPECT_EQ(answer.mid(10, 9).trimmed(), c.account);  // read from 11-19 it is the same
    EXPECT_EQ(c.employee, 4);
    // Cancelled: a blank answer, which chooses nothing.
    EXPECT_TRUE(MKO_QUE(*ctx, 1, nullptr, [](QDialog& w) { w.reject(); }).trimmed().isEmpty());
    EXPECT_FALSE(readFuelCardAnswer(QString(40, QLatin1Char(' '))).chosen);
}

TEST_P(FleetPickLists, FuelCardsComeByNameThenEmployeeNumberAndAccountInAnyLetterCase) {
    ASSERT_TRUE(add(1, 4, QStringLiteral("Petraitis Petras")));
    ASSERT_TRUE(add(1, 12, QStringLiteral("antanaitis Antanas")));
    card(4, 10, QStringLiteral("dujos"), QStringLiteral("KURAS_S"), 1000, 0, QStringLiteral("2012"));
    card(4, 10, QStringLiteral("dujos"), QStringLiteral("KURAS_S"), 1000, 0);
    card(4, 1, QStringLiteral("Ąsotis"), QStringLiteral("KURAS_S"), 1000, 0);
    card(4, -3, QStringLiteral("DUJOS"), QStringLiteral("KURAS_S"), 1000, 0);
    card(12, 11, QStringLiteral("Dujos"), QStringLiteral("KURAS_S"), 1000, 0);
    card(12, 2, QStringLiteral("ąsotis"), QStringLiteral("KURAS_S"), 1000, 0);
    card(12, 1, QStringLiteral("Benzinas"), QStringLiteral("KURAS_S"), 1000, 0);

    const std::vector<FuelCard> cards = fuelCards(*ctx, 0);
    const std::vector<std::tuple<QString, int, int, QString>> expected = {
        {QStringLiteral("Benzinas"), 12, 1, QStringLiteral("2011")}, {QStringLiteral("Dujos"), 12, 11, QStringLiteral("2011")},
        {QStringLiteral("DUJOS"), 4, -3, QStringLiteral("2011")},    {QStringLiteral("dujos"), 4, 10, QStringLiteral("2011")},
        {QStringLiteral("dujos"), 4, 10, QStringLiteral("2012")},    {QStringLiteral("ąsotis"), 12, 2, QStringLiteral("2011")},
        {QStringLiteral("Ąsotis"), 4, 1, QStringLiteral("2011")},
    };
    ASSERT_EQ(cards.size(), expected.size());
    for (size_t i = 0; i < cards.size(); ++i)
        EXPECT_EQ(std::tuple(cards[i].name, int(cards[i].employee), cards[i].number, cards[i].account), expected[i]) << i;
    // The window's own sort by name leaves that order as it is.
    std::vector<FuelCard> again = cards;
    std::reverse(again.begin(), again.end());
    sortCards(again, CardOrder::Name);
    for (size_t i = 0; i < cards.size(); ++i) EXPECT_EQ(again[i].number, cards[i].number) << i;
}

TEST_P(FleetPickLists, NoCardsOfTheKindTellsSoAndAnswersBlank) {
    ASSERT_TRUE(add(1, 4, QStringLiteral("Petraitis Petras")));
    card(4, 501, QStringLiteral("Dyzelinas"), QStringLiteral("KURAS_S"), 100000, 0);
    const QString answer = MKO_QUE(*ctx, 1, nullptr, [](QDialog&) { ADD_FAILURE() << "no window without cards"; });
    EXPECT_TRUE(answer.isEmpty());
    ASSERT_EQ(windows.timers.size(), 1u);
    EXPECT_EQ(windows.timers[0].text, QStringLiteral("Pasirinktos rūšies kuro kortelių nėra!"));
    EXPECT_EQ(windows.timers[0].heading, QStringLiteral("Nėra duomenų!"));
}

INSTANTIATE_TEST_SUITE_P(Backends, FleetPickLists, ::testing::ValuesIn(testing_support::backends()),
                         testing_support::backendName);

}  // namespace
