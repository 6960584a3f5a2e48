#include "fleet/core/demo.h"

#include "storage/transaction.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/fleet.h"
#include "tables/payroll.h"
#include "tables/suite.h"

#include <QDate>

#include <vector>

namespace fleet {

namespace {

bool addRef(st::Context& ctx, int list, int code, const char* name, const char* position = "", const char* identity = "") {
    auto& p = ctx.opened<db::PAVAD>();
    p.clear();
    p.rec.ZNR = uint8_t(list);
    p.rec.KOD = int16_t(code);
    p.rec.PAV = QString::fromUtf8(name);
    p.rec.PAR = QString::fromUtf8(position);
    p.rec.ASM_KOD = QString::fromUtf8(identity);
    return p.add();
}

// The demo routes of the vehicles, the waybill lines' routes in turn.
struct DemoRoute {
    int nr;
    const char *route, *group;
    int km;
};
const DemoRoute kVehicleRoutes[] = {{1, "Vilnius - Kaunas - Vilnius", "Tolimieji", 210},
                                    {2, "Vilnius - Trakai - Vilnius", "Vietiniai", 56},
                                    {3, "Vilnius - Klaipėda", "Tolimieji", 311}};

struct DemoDriver {
    int16_t tn;
    int32_t inv;
    int64_t litresPer100;  // thousandths: what the driver uses beside the norm; a vessel's skipper per hour
};

// The norm type's row, the period before the payroll's and the write-off counter.
bool writeSeasonRows(st::Context& ctx, const QDate& today, const QString& season, const QDate& from) {
    // The norm type's row: the text, blanks to position 33, its code.
    auto& p = ctx.opened<db::PAVAD>();
    p.clear();
    p.rec.ZNR = 129;
    p.rec.KOD = 1;
    p.rec.PAV = (season + QLatin1Char(' ') + from.toString(QStringLiteral("yyyy.MM.dd"))).leftJustified(33) + QLatin1Char('1');
    if (!p.add()) return false;
    // List 13: the period before the payroll's (code 2; the shared demo
    // writes code 1, the current period with its write-off mark); list 4:
    // the write-off counter.
    const QDate before = today.addMonths(-1);
    p.clear();
    p.rec.ZNR = 13;
    p.rec.KOD = 2;
    p.rec.PAV = QStringLiteral("%1 %2").arg(before.year()).arg(before.month(), 2, 10, QLatin1Char('0'));
    if (!p.add()) return false;
    p.clear();
    p.rec.ZNR = 4;
    p.rec.KOD = 20;
    p.rec.PAV = QStringLiteral("1") + QString(15, QLatin1Char(' ')) + QStringLiteral("20");
    if (!p.add()) return false;
    return true;
}

// The social-insurance institution among the partners, and the routes.
bool writePartnerAndRoutes(st::Context& ctx) {
    auto& partners = ctx.opened<db::MRM1>();
    partners.clear();
    partners.rec.IP = QStringLiteral("VSDFV Vilniaus skyrius");
    partners.rec.SSAD = QStringLiteral("4481");
    partners.rec.KODAS = 900001;
    if (!partners.add()) return false;
    auto& routes = ctx.opened<db::MARS_AUT>();
    for (const auto& v : kVehicleRoutes) {
        routes.clear();
        routes.rec.NUM = int16_t(v.nr);
        routes.rec.MARSRUT = QString::fromUtf8(v.route);
        routes.rec.GRUPE = QString::fromUtf8(v.group);
        routes.rec.KM = v.km;
        if (!routes.add()) return false;
    }
    return true;
}

// One waybill line of a driver's month with its pay line and issued blank.
bool writeDemoLine(st::Context& ctx, const QDate& today, const QString& season, const DemoDriver& dr, const DemoRoute& route,
                   int i, int32_t number) {
    auto& staff = ctx.table<db::ZM01D>();
    auto& a = ctx.table<db::AUT>();
    auto& months = ctx.table<db::F44A>();
    auto& lines = ctx.table<db::F44B>();
    auto& pay = ctx.table<db::SUMDRK>();
    auto& blanks = ctx.table<db::KLAPAI>();
    lines.clear();
    lines.rec.MT = months.rec.MT;
    lines.rec.M = months.rec.M;
    lines.rec.TN = dr.tn;
    lines.rec.ST = months.rec.ST;
    lines.rec.D = uint8_t(1 + i * 4);
    lines.rec.NR = months.rec.ST * 1000 + i + 1;
    lines.rec.SSAK2 = QStringLiteral("KLA");
    lines.rec.DN = number;
    lines.rec.INV = dr.inv;
    lines.rec.RS = 1;
    lines.rec.DIP = QStringLiteral("2");
    lines.rec.KNT = season;
    lines.rec.KURO_TIPAS = QStringLiteral("S");
    a.clear();
    a.rec.INV = dr.inv;
    if (!a.get(db::AUT::INV_KEY)) return false;
    if (a.rec.GR.str() == QLatin1String("7")) {
        // A vessel's line counts its hours of run (a route's 25 km an
        // hour), not kilometres.
        const int64_t hundredths = int64_t(route.km) * 4;
        lines.rec.T = st::Decimal(hundredths, 2);
        lines.rec.KURAS = st::Decimal(dr.litresPer100 * hundredths / 100, 3);
    } else {
        lines.rec.AR = route.km;
        lines.rec.KURAS = st::Decimal(dr.litresPer100 * route.km / 100, 3);
    }
    lines.rec.KURO_NN = a.rec.KMS_NN;
    lines.rec.SSAD1 = a.rec.KMS_SSAD;
    lines.rec.OK1 = a.rec.KMS_MA;
    lines.rec.STR1 = a.rec.K_STR;
    lines.rec.SSAK1 = a.rec.K_SSAD;
    lines.rec.VIR_STR = a.rec.VIR_STR;
    lines.rec.VIR_SSAD = a.rec.VIR_SSAD;
    lines.rec.MARSRUT = QString::fromUtf8(route.route);
    lines.rec.OK2 = int16_t(route.nr);
    lines.rec.DRK = 100;
    lines.rec.VAV = st::Decimal(800, 2);
    lines.rec.AV = st::Decimal(800, 2);
    lines.rec.AD = st::Decimal(100, 2);
    if (!lines.add()) return false;
    // The driver's pay of the line (no part of the program adds
    // these: the payroll's waybill pay lines).
    pay.clear();
    pay.rec.MT = lines.rec.MT;
    pay.rec.M = lines.rec.M;
    pay.rec.DF = 44;
    pay.rec.D = lines.rec.D;
    pay.rec.NR = lines.rec.NR;
    pay.rec.TN = dr.tn;
    pay.rec.SSAD = QStringLiteral("6201");
    pay.rec.DRK = 100;
    pay.rec.S = st::Decimal(int64_t(route.km) * 12, 2);
    pay.rec.ST = months.rec.ST;
    if (!pay.add()) return false;
    blanks.clear();
    blanks.rec.MT = lines.rec.MT;
    blanks.rec.M = lines.rec.M;
    blanks.rec.SER = lines.rec.SSAK2;
    blanks.rec.NR = lines.rec.DN;
    blanks.rec.TN = dr.tn;
    blanks.rec.PVT = staff.rec.PVT;
    blanks.rec.ST = lines.rec.ST;
    blanks.rec.INV = lines.rec.INV;
    blanks.rec.NUO = st::dayNumber(today.year(), today.month(), 1);
    blanks.rec.IKI = st::dayNumber(today.year(), today.month(), today.daysInMonth());
    if (!blanks.add()) return false;
    return true;
}

// A driver's month and his lines; none when he is no employee or left before it.
bool writeDriverMonth(st::Context& ctx, const QDate& today, const QString& season, const DemoDriver& dr, int32_t& number) {
    auto& staff = ctx.table<db::ZM01D>();
    auto& months = ctx.table<db::F44A>();
    staff.clear();
    staff.rec.TN = dr.tn;
    if (!staff.get(db::ZM01D::TN_KEY)) {
        ctx.error().clear();
        return true;
    }
    // A driver dismissed before the month drives none of it, one
    // dismissed in it only up to the day he leaves.
    const int32_t first = st::dayNumber(today.year(), today.month(), 1);
    if (staff.rec.ATDAT != 0 && staff.rec.ATDAT < first) return true;
    const int lastDay =
        staff.rec.ATDAT != 0 && staff.rec.ATDAT < first + today.daysInMonth() ? staff.rec.ATDAT - first + 1 : today.daysInMonth();
    months.clear();
    months.rec.MT = int16_t(today.year());
    months.rec.M = uint8_t(today.month());
    months.rec.PVT = staff.rec.PVT;
    months.rec.TN = dr.tn;
    months.rec.ST = staff.rec.ST;
    if (!months.add()) return false;
    for (int i = 0; i < 6 && 1 + i * 4 <= lastDay; ++i)
        if (!writeDemoLine(ctx, today, season, dr, kVehicleRoutes[i % 3], i, ++number)) return false;
    return true;
}

// The waybill series of the lines in the register of blanks.
bool writeBlankRegister(st::Context& ctx, const QDate& today, int32_t number) {
    auto& p = ctx.table<db::PAVAD>();
    // The waybill series of the lines above in the register of blanks:
    // numbers 1-500 of "KLA", those the lines carry issued, the rest free.
    p.clear();
    p.rec.ZNR = 141;
    p.rec.KOD = 7;
    p.rec.PAV = QStringLiteral("KLA");
    p.rec.STR3 = QStringLiteral("7");
    p.rec.PAP1 = 1;
    p.rec.PAP2 = 500;
    p.rec.PAP3 = 7;
    // Printed "KLA  0000001": the series, two blanks, the number.
    p.rec.STR1 = QStringLiteral("3");
    p.rec.STR2 = QStringLiteral("1");
    if (!p.add()) return false;
    auto& register_ = ctx.opened<db::BLNK>();
    st::Transaction tx(ctx, 30, {&register_});
    if (!tx) return false;
    for (int32_t nr = 1; nr <= 500; ++nr) {
        register_.clear();
        register_.rec.TIP = 7;
        register_.rec.SER = QStringLiteral("KLA");
        register_.rec.NR = nr;
        if (nr <= number) {
            register_.rec.POZ = 2;
            register_.rec.DOKNR = 44;
            register_.rec.DATA = st::dayNumber(today.year(), today.month(), 1);
            register_.rec.DN = nr;
        }
        if (!register_.add()) return false;
    }
    if (!tx.commit()) return false;
    return true;
}

// The month's waybills: the norm type in force, the social-insurance
// institution among the partners, the write-off period rows and counter,
// routes, and a month of waybill lines of two drivers and of the vessel's
// skipper with their pay lines and issued blanks.
bool writeDemoWaybills(st::Context& ctx) {
    const QDate today = QDate::currentDate();
    const bool winter = today.month() >= 11 || today.month() <= 3;
    const QString season = winter ? QStringLiteral("Ž") : QStringLiteral("V");
    const QDate from(today.year(), winter ? (today.month() >= 11 ? 11 : 1) : 4, 1);
    if (!writeSeasonRows(ctx, today, season, from) || !writePartnerAndRoutes(ctx)) return false;
    // Two drivers and the vessel's skipper of the employees, when the
    // folder has them.
    const bool staffOpen = ctx.table<db::ZM01D>().isOpen();
    auto& staff = ctx.opened<db::ZM01D>();
    ctx.opened<db::AUT>();
    ctx.opened<db::F44A>();
    ctx.opened<db::F44B>();
    ctx.opened<db::SUMDRK>();
    ctx.opened<db::KLAPAI>();
    const DemoDriver drivers[] = {{1, 101, 29500}, {3, 102, 6400}, {7, 103, 5000}};
    int32_t number = 0;
    for (const auto& dr : drivers)
        if (!writeDriverMonth(ctx, today, season, dr, number)) return false;
    if (!writeBlankRegister(ctx, today, number)) return false;
    for (st::Table* t : std::initializer_list<st::Table*>{
             &ctx.table<db::MRM1>(), &ctx.table<db::MARS_AUT>(), &ctx.table<db::F44A>(), &ctx.table<db::F44B>(),
             &ctx.table<db::SUMDRK>(), &ctx.table<db::KLAPAI>(), &ctx.table<db::AUT>(), &ctx.table<db::BLNK>()})
        t->close();
    if (!staffOpen) staff.close();
    return true;
}

// A month of simple waybills, the month before the demo is made (the one
// the simple waybills window opens on): two drivers, the first employees
// of the register, with a few trips each on the truck and the car.
bool writeSimpleWaybills(st::Context& ctx) {
    const bool staffOpen = ctx.table<db::ZM01D>().isOpen();
    auto& z = ctx.opened<db::ZM01D>();
    std::vector<db::ZM01D_Rec> drivers;
    z.set(db::ZM01D::TN_KEY);
    while (drivers.size() < 2 && z.next())
        if (z.rec.ATDAT == 0) drivers.push_back(z.rec);
    ctx.error().clear();
    QDate month = QDate::currentDate().addMonths(-1);
    auto& a = ctx.opened<db::F44A>();
    auto& b = ctx.opened<db::F44B>();
    const struct {
        size_t driver;
        int from, to, inv, km;
        const char* route;
        int64_t used;  // thousandths
    } trips[] = {
        {0, 2, 2, 101, 180, "Vilnius - Kaunas - Vilnius", 52000}, {0, 5, 6, 101, 320, "Vilnius - Klaipėda", 95500},
        {0, 12, 12, 102, 110, "Kaunas - Šiauliai", 7150},         {1, 8, 8, 102, 240, "Vilnius - Utena - Zarasai", 16800},
        {1, 20, 21, 101, 410, "Vilnius - Klaipėda", 120000},
    };
    for (size_t i = 0; i < drivers.size(); ++i) {
        a.clear();
        a.rec.MT = int16_t(month.year());
        a.rec.M = uint8_t(month.month());
        a.rec.TN = drivers[i].TN;
        a.rec.PVT = drivers[i].PVT.str();
        if (!a.add()) return false;
    }
    for (const auto& t : trips) {
        if (t.driver >= drivers.size()) continue;
        b.clear();
        b.rec.MT = int16_t(month.year());
        b.rec.M = uint8_t(month.month());
        b.rec.TN = drivers[t.driver].TN;
        b.rec.D = uint8_t(t.from);
        b.rec.D1 = uint8_t(t.to);
        b.rec.INV = t.inv;
        b.rec.AR = t.km;
        b.rec.MARSRUT = QString::fromUtf8(t.route);
        b.rec.KNT = QStringLiteral("V");
        b.rec.KURO_TIPAS = QStringLiteral("S");
        b.rec.KURAS = st::Decimal(t.used, 3);
        b.rec.ST = 5;
        b.rec.STR1 = 1;
        b.rec.SSAK1 = QStringLiteral("6001");
        b.rec.SSAD1 = QStringLiteral("2011");
        b.rec.KURO_NN = t.inv == 101 ? 1 : 2;
        b.rec.OK1 = int16_t(t.inv == 101 ? 1 : 2);
        if (!b.add()) return false;
    }
    for (st::Table* t : std::initializer_list<st::Table*>{&a, &b}) t->close();
    if (!staffOpen) z.close();
    return true;
}

// The persons, expense items, positions and objects of the lists.
bool writeDemoRefs(st::Context& ctx) {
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
    return true;
}

bool writeDemoAccounts(st::Context& ctx) {
    auto& sp = ctx.opened<db::SP>();
    // The expense accounts under "60"; the others at the top, so the
    // turnovers of the demo's postings walk no further than the chart goes.
    const struct {
        const char *account, *name, *type;
        int group;
        const char* parent;
    } accounts[] = {
        {"2011", "Kuras", "Detali", 2, ""},
        {"6001", "Kuro sąnaudos", "Detali", 6, "60"},
        {"6002", "Transporto priemonių remontas", "Detali", 6, "60"},
        {"6201", "Vairuotojų darbo užmokesčio sąnaudos", "Detali", 6, "60"},
        {"6101", "Komandiruočių sąnaudos", "Detali", 12, ""},
        {"60", "Veiklos sąnaudos", "Sint", 6, ""},
        {"4480", "Priskaitytas darbo užmokestis", "Detali", 16, ""},
        {"4481", "Atsiskaitymai su Sodra", "Detali", 21, ""},
    };
    for (const auto& a : accounts) {
        sp.clear();
        sp.rec.SSAD = QString::fromLatin1(a.account);
        sp.rec.SPAV = QString::fromUtf8(a.name);
        sp.rec.STIP = QString::fromLatin1(a.type);
        sp.rec.GRUPE = uint8_t(a.group);
        sp.rec.ASSAD = QString::fromLatin1(a.parent);
        sp.rec.SLYG = uint8_t(*a.parent ? 2 : 1);
        if (!sp.add()) return false;
    }
    return true;
}

// The vehicles' asset cards.
bool writeDemoCards(st::Context& ctx) {
    auto& k = ctx.opened<db::KORTA>();
    const struct {
        int inv;
        const char* name;
        int64_t cents;
    } cards[] = {{101, "Sunkvežimis MAN TGX", 4500000},
                 {102, "Lengvasis automobilis VW Passat", 1500000},
                 {103, "Kateris Baltija", 2200000}};
    for (const auto& c : cards) {
        k.clear();
        k.rec.INV = c.inv;
        k.rec.PAV = QString::fromUtf8(c.name);
        k.rec.S = st::Decimal(c.cents, 2);
        k.rec.SSAD = QStringLiteral("1201");
        if (!k.add()) return false;
    }
    return true;
}

// The pay types of the drivers' pay.
bool writeDemoPayTypes(st::Context& ctx) {
    auto& d = ctx.opened<db::DRKM>();
    const std::pair<int, const char*> types[] = {{50, "Atlyginimas"},
                                                 {100, "Vairuotojo darbo užmokestis"},
                                                 {150, "Priedas už kelionę"},
                                                 {300, "Dienpinigiai"},
                                                 {800, "Kitos išmokos"}};
    for (const auto& [code, name] : types) {
        d.clear();
        d.rec.DRK = int16_t(code);
        d.rec.DAP = QString::fromUtf8(name);
        if (!d.add()) return false;
    }
    return true;
}

// The fuel in stock, partly issued.
bool writeDemoFuel(st::Context& ctx) {
    auto& m = ctx.opened<db::MEDKOR>();
    const struct {
        int number, employee;
        const char *name, *kind;
        int64_t received, issued, value, issuedValue;  // thousandths, thousandths, cents, cents
    } fuel[] = {
        {1, 1, "Dyzelinas", "KURAS_S", 500000, 120500, 65000, 15665},
        {2, 2, "Benzinas A95", "KURAS_S", 300000, 210000, 45000, 31500},
        {3, 1, "Suskystintos dujos", "KURAS_D", 200000, 50000, 14000, 3500},
        {4, 2, "Benzinas A95", "KURAS_S", 400000, 0, 60000, 0},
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
    return true;
}

// The routes of the trip list.
bool writeDemoRoutes(st::Context& ctx) {
    auto& w = ctx.opened<db::WEMARS>();
    const char* routes[] = {"Vilnius - Kaunas - Vilnius", "Vilnius - Klaipėda", "Kaunas - Šiauliai", "Vilnius - Utena - Zarasai"};
    int code = 0;
    for (const char* r : routes) {
        w.clear();
        w.rec.KOD = int16_t(++code);
        w.rec.PAV = QString::fromUtf8(r);
        if (!w.add()) return false;
    }
    return true;
}

bool writeDemoVehicles(st::Context& ctx) {
    // Vehicles, a vessel among them, with their norm history and the
    // employee responsible for the truck.
    auto& a = ctx.opened<db::AUT>();
    auto& h = ctx.opened<db::AUT_NORM>();
    auto& r = ctx.opened<db::MAT_AUT>();
    const struct {
        int inv;
        const char *make, *plate, *group;
        int64_t summer, winter;  // hundredths: per 100 km, or per hour of full run for the vessel
    } vehicles[] = {{101, "MAN TGX", "ABC123", "1", 2800, 3100},
                    {102, "VW Passat", "DEF456", "4", 650, 720},
                    {103, "Baltija", "LT-0042", "7", 850, 900}};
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
            a.rec.VIR_SSAD = QStringLiteral("6002");
            a.rec.VIR_STR = 2;
        }
        if (v.inv == 103) {
            a.rec.KMS_SSAD = QStringLiteral("2011");
            a.rec.KMS_NN = 4;
            a.rec.KMS_MA = 2;
        }
        if (v.inv == 102) {
            a.rec.KMS_SSAD = QStringLiteral("2011");
            a.rec.KMS_NN = 4;
            a.rec.KMS_MA = 2;
            a.rec.KMD_SSAD = QStringLiteral("2011");
            a.rec.KMD_NN = 3;
            a.rec.KMD_MA = 1;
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
    return true;
}

}  // namespace

bool writeDemo(st::Context& ctx) {
    if (!writeDemoRefs(ctx) || !writeDemoAccounts(ctx) || !writeDemoCards(ctx) || !writeDemoPayTypes(ctx) ||
        !writeDemoFuel(ctx) || !writeDemoRoutes(ctx) || !writeDemoVehicles(ctx))
        return false;
    for (st::Table* t : std::initializer_list<st::Table*>{
             &ctx.table<db::SP>(), &ctx.table<db::KORTA>(), &ctx.table<db::DRKM>(), &ctx.table<db::MEDKOR>(),
             &ctx.table<db::WEMARS>(), &ctx.table<db::AUT>(), &ctx.table<db::AUT_NORM>(), &ctx.table<db::MAT_AUT>()})
        t->close();
    return writeDemoWaybills(ctx) && writeSimpleWaybills(ctx);
}

}  // namespace fleet
