#include "core/demo.h"

#include "tables/accounting.h"
#include "tables/fleet.h"
#include "tables/payroll.h"
#include "tables/suite.h"

#include <cstring>

namespace fleet {

namespace {

template <typename D>
st::Tbl<D>& opened(st::Context& ctx) {
    auto& t = ctx.table<D>();
    if (!t.isOpen()) t.open();
    return t;
}

bool addRef(st::Context& ctx, int list, int code, const char* name, const char* position = "", const char* identity = "") {
    auto& p = opened<db::PAVAD>(ctx);
    p.clear();
    p.rec.ZNR = uint8_t(list);
    p.rec.KOD = int16_t(code);
    p.rec.PAV = QString::fromUtf8(name);
    p.rec.PAR = QString::fromUtf8(position);
    p.rec.ASM_KOD = QString::fromUtf8(identity);
    return p.add();
}

}  // namespace

bool writeDemo(st::Context& ctx) {
    const struct {
        int list, code;
        const char *name, *position, *identity;
    } refs[] = {
        {1, 1, "Petraitis Petras", "Vairuotojas", "38001010007"},
        {1, 2, "Kazlauskas Jonas", "Vairuotojas", ""},
        {1, 3, "Degalinės sandėlis", "", ""},
        {14, 1, "Kuro sąnaudos", "", ""},
        {14, 2, "Transporto remontas", "", ""},
        {14, 3, "Komandiruotės", "", ""},
        {37, 1, "Direktorius", "", ""},
        {37, 2, "Mechanikas", "", ""},
        {38, 1, "Jonaitis Jonas", "Direktorius", ""},
        {38, 2, "Stankus Rimas", "Mechanikas", ""},
        {54, 1, "Vaitkus Tomas", "Ekspeditorius", ""},
        {153, 1, "Statybos objektas Nr. 1", "", ""},
        {153, 2, "Kelio remontas", "", ""},
    };
    for (const auto& r : refs)
        if (!addRef(ctx, r.list, r.code, r.name, r.position, r.identity)) return false;

    auto& sp = opened<db::SP>(ctx);
    const struct {
        const char *account, *name, *type;
        int group;
    } accounts[] = {
        {"2011", "Kuras", "Detali", 2},
        {"6001", "Kuro sąnaudos", "Detali", 6},
        {"6002", "Transporto priemonių remontas", "Detali", 6},
        {"6101", "Komandiruočių sąnaudos", "Detali", 12},
        {"60", "Veiklos sąnaudos", "Sint", 6},
    };
    for (const auto& a : accounts) {
        sp.clear();
        sp.rec.SSAD = QString::fromLatin1(a.account);
        sp.rec.SPAV = QString::fromUtf8(a.name);
        sp.rec.STIP = QString::fromLatin1(a.type);
        sp.rec.GRUPE = uint8_t(a.group);
        sp.rec.SLYG = uint8_t(std::strlen(a.account) > 2 ? 2 : 1);
        if (!sp.add()) return false;
    }

    auto& k = opened<db::KORTA>(ctx);
    const struct {
        int inv;
        const char* name;
        int64_t cents;
    } cards[] = {{101, "Sunkvežimis MAN TGX", 4500000}, {102, "Lengvasis automobilis VW Passat", 1500000}, {103, "Kateris Baltija", 2200000}};
    for (const auto& c : cards) {
        k.clear();
        k.rec.INV = c.inv;
        k.rec.PAV = QString::fromUtf8(c.name);
        k.rec.S = st::Decimal(c.cents, 2);
        k.rec.SSAD = QStringLiteral("1201");
        if (!k.add()) return false;
    }

    auto& d = opened<db::DRKM>(ctx);
    const std::pair<int, const char*> types[] = {
        {50, "Atlyginimas"}, {100, "Vairuotojo darbo užmokestis"}, {150, "Priedas už kelionę"}, {300, "Dienpinigiai"}, {800, "Kitos išmokos"}};
    for (const auto& [code, name] : types) {
        d.clear();
        d.rec.DRK = int16_t(code);
        d.rec.DAP = QString::fromUtf8(name);
        if (!d.add()) return false;
    }

    auto& m = opened<db::MEDKOR>(ctx);
    const struct {
        int number, employee;
        const char *name, *kind;
        int64_t received, issued, value, issuedValue;  // thousandths, thousandths, cents, cents
    } fuel[] = {
        {1, 1, "Dyzelinas", "KURAS_S", 500000, 120500, 65000, 15665},
        {2, 2, "Benzinas A95", "KURAS_S", 300000, 310000, 45000, 46500},
        {3, 1, "Suskystintos dujos", "KURAS_D", 200000, 50000, 14000, 3500},
    };
    for (const auto& f : fuel) {
        m.clear();
        m.rec.SSAD = QStringLiteral("2011");
        m.rec.NN = f.number;
        m.rec.PAV = QString::fromUtf8(f.name);
        m.rec.VK = QString::fromLatin1(f.kind);
        m.rec.MA = int16_t(f.employee);
        m.rec.LK = st::Decimal(f.received, 3);
        m.rec.ISRK = st::Decimal(f.issued, 3);
        m.rec.LS = st::Decimal(f.value, 2);
        m.rec.ISRS = st::Decimal(f.issuedValue, 2);
        if (!m.add()) return false;
    }

    auto& w = opened<db::WEMARS>(ctx);
    const char* routes[] = {"Vilnius - Kaunas - Vilnius", "Vilnius - Klaipėda", "Kaunas - Šiauliai", "Vilnius - Utena - Zarasai"};
    int code = 0;
    for (const char* r : routes) {
        w.clear();
        w.rec.KOD = int16_t(++code);
        w.rec.PAV = QString::fromUtf8(r);
        if (!w.add()) return false;
    }
    // Vehicles, a vessel among them, with their norm history and the
    // employee responsible for the truck.
    auto& a = opened<db::AUT>(ctx);
    auto& h = opened<db::AUT_NORM>(ctx);
    auto& r = opened<db::MAT_AUT>(ctx);
    const struct {
        int inv;
        const char *make, *plate, *group;
        int64_t summer, winter;  // hundredths: per 100 km, or per hour of full run for the vessel
    } vehicles[] = {{101, "MAN TGX", "ABC123", "1", 2800, 3100}, {102, "VW Passat", "DEF456", "4", 650, 720}, {103, "Baltija", "LT-0042", "7", 850, 900}};
    for (const auto& v : vehicles) {
        a.clear();
        a.rec.INV = v.inv;
        a.rec.MAR = QString::fromUtf8(v.make);
        a.rec.VALN = QString::fromUtf8(v.plate);
        a.rec.GR = QString::fromLatin1(v.group);
        a.rec.K_ST = 5;
        a.rec.K_STR = 1;
        a.rec.K_SSAD = QStringLiteral("6001");
        a.rec.BAK_S = 300;
        const bool vessel = QLatin1String(v.group) == QLatin1String("7");
        if (vessel) {
            a.rec.PIL_SV = st::Decimal(v.summer, 2);
            a.rec.PIL_SZ = st::Decimal(v.winter, 2);
            a.rec.LAIS_SV = st::Decimal(v.summer / 2, 2);
            a.rec.MAN_SV = st::Decimal(v.summer * 3 / 4, 2);
        } else {
            a.rec.KNR = st::Decimal(v.summer, 2);
            a.rec.KNRZ = st::Decimal(v.winter, 2);
        }
        if (v.inv == 101) {
            a.rec.KMS_SSAD = QStringLiteral("2011");
            a.rec.KMS_NN = 1;
            a.rec.KMS_MA = 1;
        }
        if (!a.add()) return false;
        // The norms from 2000 and, for the truck, the higher ones from 2025.
        for (int year : {2000, 2025}) {
            if (year == 2025 && v.inv != 101) continue;
            h.clear();
            h.rec.INV = v.inv;
            h.rec.GAL_PRAD = st::dayNumber(year, 1, 1);
            h.rec.KNR = a.rec.KNR.value() - (year == 2000 ? st::Decimal(100, 2) : st::Decimal(0, 2));
            h.rec.KNRZ = a.rec.KNRZ;
            h.rec.PIL_SV = a.rec.PIL_SV;
            h.rec.PIL_SZ = a.rec.PIL_SZ;
            h.rec.LAIS_SV = a.rec.LAIS_SV;
            h.rec.MAN_SV = a.rec.MAN_SV;
            if (vessel || v.inv != 101) h.rec.KNR = a.rec.KNR;
            if (!h.add()) return false;
        }
    }
    r.clear();
    r.rec.MAT = 1;
    r.rec.AUT = 101;
    if (!r.add()) return false;
    for (st::Table* t : std::initializer_list<st::Table*>{&sp, &k, &d, &m, &w, &a, &h, &r}) t->close();
    return true;
}

}  // namespace fleet
