/*
 * Prints two lists, the vehicles by make and the responsible employees with their vehicles. Each
 * report first reads its rows into memory and only then runs over them, so the layouts' fields
 * read no table. The walk's callback sets a pointer to the current row and then asks the engine
 * for a detail band. The layout's fields were given the address of that pointer and read the row
 * through it at that moment, so the pointer must be set before the detail call.
 */
#include "fleet/vehicles/vehicle_lists.h"

#include "refs/pavad.h"
#include "report/ruled_table.h"
#include "storage/errors.h"
#include "storage/lookups.h"
#include "storage/run.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <unordered_map>

namespace fleet {

// The code counts only as a single digit from 1 to 7: "3" gives "Autobusas", while an empty code,
// a letter, "8" or "03" gives a blank text.
QString printedGroupText(const QString& code) {
    // Made once: every printed line shows one of them.
    static const QString texts[] = {QStringLiteral("Sunkvežimis"), QStringLiteral("Krovininis furgonas"),
                                    QStringLiteral("Autobusas"),   QStringLiteral("Lengvasis automobilis"),
                                    QStringLiteral("ŽŪ technika"), QStringLiteral("Statybinė technika"),
                                    QStringLiteral("Laivai")};
    const int g = code.size() == 1 ? code.at(0).digitValue() : -1;
    return g >= 1 && g <= 7 ? texts[g - 1] : QString();
}

namespace {

using D = st::Decimal;

// One measure's four norms: v and z are liquid fuel in summer and winter, dv and dz the same for
// gas.
struct Family {
    QString text;
    D v, z, dv, dz;
    bool any() const { return !v.isZero() || !z.isZero() || !dv.isZero() || !dz.isZero(); }
};

VehicleLine lineOf(const Family& f, const db::AUT_Rec& a) {
    VehicleLine l;
    l.TIPAS = f.text;
    l.NORM_V = f.v;
    l.NORM_Z = f.z;
    l.NORM_DV = f.dv;
    l.NORM_DZ = f.dz;
    // The hourly gas norms count too, because the gas line prints them beside NORM_DV and NORM_DZ:
    // with only KNAV_D at 2.50 the line is still marked gas.
    l.gas = !f.dv.isZero() || !f.dz.isZero() || !a.KNAV_D.value().isZero() || !a.KNAVZD.value().isZero();
    return l;
}

}  // namespace

// A vessel gives three lines and any other vehicle exactly one, so a vehicle without norms still
// appears in the list.
std::vector<VehicleLine> vehicleLines(const db::AUT_Rec& a) {
    std::vector<VehicleLine> out;
    if (a.GR.str().trimmed().toInt() == 7) {
        const Family modes[] = {
            {QStringLiteral("Pilna eiga"), a.PIL_SV.value(), a.PIL_SZ.value(), a.PIL_DIV.value(), a.PIL_DIZ.value()},
            {QStringLiteral("Laisva eiga"), a.LAIS_SV.value(), a.LAIS_SZ.value(), a.LAIS_DIV.value(), a.LAIS_DIZ.value()},
            {QStringLiteral("Manevravimas"), a.MAN_SV.value(), a.MAN_SZ.value(), a.MAN_DIV.value(), a.MAN_DIZ.value()},
        };
        // A mode whose norms are all zero is printed as well. The hourly gas norms belong to the
        // whole vehicle, so one of them marks all three lines as gas.
        for (const Family& m : modes) out.push_back(lineOf(m, a));
        return out;
    }
    // The first family with a norm; the ones after it are not read.
    using Norm = st::Dec<3, 2> db::AUT_Rec::*;
    struct Fields {
        QString text;
        Norm v, z, dv, dz;
    };
    using R = db::AUT_Rec;
    // The order decides which measure is printed, since the search stops at the first with a norm.
    // Pointers to members let this table, made once, serve every vehicle.
    static const Fields families[] = {
        {QStringLiteral("100 km"), &R::KNR, &R::KNRZ, &R::KNR_D, &R::KNRZD},
        {QStringLiteral("Pervežtoms ton."), &R::KNT, &R::KNTZ, &R::KNT_D, &R::KNTZD},
        {QStringLiteral("100 tonkilometrių"), &R::KNTK, &R::KNTKZ, &R::KNTK_D, &R::KNTKZD},
        {QStringLiteral("Pakrov./iškrov."), &R::KNP, &R::KNPZ, &R::KNP_D, &R::KNPZD},
        {QStringLiteral("Hektariui"), &R::KHA, &R::KHAZ, &R::KHA_D, &R::KHA_DZ},
    };
    for (const Fields& f : families) {
        const Family family{f.text, (a.*f.v).value(), (a.*f.z).value(), (a.*f.dv).value(), (a.*f.dz).value()};
        // One nonzero value of the four is enough. With the 100 km norms all 0 and KNT_D at 1.20,
        // the line becomes "Pervežtoms ton." with NORM_DV 1.20, and a hectare norm stays
        // unprinted.
        if (family.any()) {
            out.push_back(lineOf(family, a));
            return out;
        }
    }
    // The line without a measure can still be marked gas, by the hourly norms alone.
    out.push_back(lineOf(Family{QString(), D(), D(), D(), D()}, a));
    return out;
}

// Walks the table in the order of MAR_KEY and copies each record, as the next one overwrites the
// buffer.
std::vector<db::AUT_Rec> vehiclesByMake(st::Context& ctx) {
    auto& a = ctx.table<db::AUT>();
    ui::TableUse use(a, 1);
    std::vector<db::AUT_Rec> rows;
    if (!use.ok()) return rows;
    st::Run run(ctx);
    a.clear();
    a.set(db::AUT::MAR_KEY);
    while (a.next()) rows.push_back(a.rec);
    // Running off the end is how the walk normally stops; another error is told, and the rows read
    // until then are still returned.
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx, 35, QStringLiteral("AUT"));
    ctx.error().clear();
    return rows;
}

// Reads the links, then all the vehicles, then the names, instead of reading a vehicle for each
// link as the browse does.
std::vector<ResponsibleLine> responsibleLines(st::Context& ctx) {
    auto& m = ctx.table<db::MAT_AUT>();
    auto& a = ctx.table<db::AUT>();
    ui::TableUse useLinks(m, 1);
    ui::TableUse useVehicles(a, 1);
    ui::TableUse useLists(ctx.table<db::PAVAD>(), 0);
    std::vector<ResponsibleLine> out;
    if (!useLinks.ok()) return out;
    st::Run run(ctx);
    auto failed = [&ctx] { return ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF; };
    m.clear();
    m.set(db::MAT_AUT::MAT_KEY);
    while (m.next()) {
        ResponsibleLine l;
        l.MAT = m.rec.MAT;
        l.AUT = m.rec.AUT;
        out.push_back(l);
    }
    if (failed()) ui::STANDARDWARNING(ctx, 35, QStringLiteral("MAT_AUT"));
    ctx.error().clear();
    if (out.empty()) return out;
    // The vehicles' texts, all read in one walk.
    std::unordered_map<int32_t, QString> vehicles;
    // Without the vehicle table the links are still listed, with AUT_PV blank.
    if (a.isOpen()) {
        a.clear();
        a.set(db::AUT::INV_KEY);
        while (a.next()) vehicles.emplace(int32_t(a.rec.INV), (a.rec.MAR.str() + QLatin1Char(' ') + a.rec.VALN.str()).left(35));
        if (failed()) ui::STANDARDWARNING(ctx, 35, QStringLiteral("AUT"));
        ctx.error().clear();
    }
    // The names of list 1, read once for all the lines.
    st::LookupCache names;
    // The cache is declared before its scope, so the scope ends first and cannot outlive the cache
    // it was given.
    st::LookupScope armed(ctx, names);
    for (ResponsibleLine& l : out) {
        l.MA_PV = refs::PAVADIN2(ctx, 1, int(int16_t(l.MAT))).left(35);
        // A plain search adds no entry for a number without a vehicle; such a line keeps AUT_PV
        // blank.
        if (auto it = vehicles.find(l.AUT); it != vehicles.end()) l.AUT_PV = it->second;
    }
    ctx.error().clear();
    return out;
}

namespace {

using namespace rpt;

const FontSpec kSmall = font(QStringLiteral("Arial"), 7);
const FontSpec kHead = font(QStringLiteral("Arial"), 7, true);
const FontSpec kTitle = font(QStringLiteral("Arial"), 12, true);
// The right edge shared by both lists: the last vehicle column starts at 6820 and is 448 wide,
// which makes 7268.
constexpr int kWidth = 7268;
constexpr int kLine = 160;

// The head of every page: the company lines on the left, the page number,
// the date and the time of the run on the right, the title in the middle;
// the column headings follow from `top`.
Band pageHead(const ReportSession& s, const QString& title) {
    return listPageHead(
        s, title, kSmall, [](int page) { return QStringLiteral("Puslapio Nr. ") + QStringLiteral("%1").arg(page, 4); },
        QStringLiteral("yyyy.MM.dd"));
}

// The vehicle list's columns, in order.
enum { cMake, cState, cInv, cGroup, cAccount, cNormV, cNormZ, cType, cHourV, cHourZ, cStartV, cStartZ, cKind, cTank };

// cur and ln are the addresses of the caller's pointers, which are still null while the layout is
// built. They may be followed only inside the readers, which run when a line is printed.
Layout vehiclesLayout(const ReportSession& s, const db::AUT_Rec* const* cur, const VehicleLine* const* ln) {
    Layout l;
    l.title = kVehiclesTitle;
    // Where each column lies and how wide it is; the head is ruled above
    // and below, the lines not at all.
    const RuledTable t({{0, 650},
                        {660, 450},
                        {1120, 450},
                        {1640, 1030},
                        {2680, 480},
                        {3170, 380},
                        {3560, 380},
                        {4010, 840},
                        {4860, 330},
                        {5200, 330},
                        {5560, 380},
                        {5950, 380},
                        {6360, 450},
                        {6820, 448}},
                       {0, 20, kLine, kHead}, {0, 0, kLine, kSmall}, 10);
    Band h = pageHead(s, QStringLiteral("Automobiliai"));
    const int top = 960;
    t.underline(h, 0, t.columns(), top);
    auto head = [&](int c, int row, const char* text, Qt::Alignment a = Qt::AlignLeft) {
        t.caption(h, c, c + 1, top + row * kLine, QString::fromUtf8(text)).align = a;
    };
    head(cMake, 1, "Markė");
    head(cState, 1, "Valst. Nr.");
    head(cInv, 1, "Inv. Nr.", Qt::AlignRight);
    head(cGroup, 1, "Grupė");
    head(cAccount, 1, "Sąskaita");
    // The end column is exclusive, so cNormV to cNormZ + 1 centres the caption over both norm
    // columns.
    t.caption(h, cNormV, cNormZ + 1, top, QStringLiteral("Kuro norma ")).align = Qt::AlignHCenter;
    head(cNormV, 1, "Vas.", Qt::AlignRight);
    head(cNormZ, 1, "Žiem.", Qt::AlignRight);
    head(cType, 0, "Normos");
    head(cType, 1, "tipas");
    t.caption(h, cHourV, cHourZ + 1, top, QStringLiteral("Norma  val.")).align = Qt::AlignHCenter;
    head(cHourV, 1, "Vas.", Qt::AlignRight);
    head(cHourZ, 1, "Žiem.", Qt::AlignRight);
    t.caption(h, cStartV, cStartZ + 1, top, QStringLiteral("Užved. norma")).align = Qt::AlignHCenter;
    head(cStartV, 1, "Vas.", Qt::AlignRight);
    head(cStartZ, 1, "Žiem.", Qt::AlignRight);
    head(cKind, 1, "Kuro tipas");
    head(cTank, 1, "Bakas", Qt::AlignRight);
    t.underline(h, 0, t.columns(), top + 40 + 2 * kLine);
    // With top 960 and two heading lines of 160, the lower rule is placed at 1320 and the band is
    // 1360 high.
    h.height = top + 80 + 2 * kLine;
    l.pageHeader = h;

    // Each field calls its reader straight, not through a second function object.
    auto textAt = [&t](Band& b, int c, const QString& picture, auto v) -> Element& {
        return t.cell(
            b, c, [v](const RunInfo&) { return Value(v()); }, Qt::AlignLeft, picture);
    };
    // The reader is copied into the cell, as it is called after this function has returned. The
    // element is given back so that the gas line can move its cells down.
    auto numberAt = [&t](Band& b, int c, const QString& picture, auto v) -> Element& {
        return t.cell(
            b, c, [v](const RunInfo&) { return Value(v()); }, Qt::AlignRight, picture);
    };
    auto dec = [](const st::Decimal& d) { return Value(d); };
    const QString norm = QStringLiteral("@n-_6.2b"), hour = QStringLiteral("@n_5.2b");
    Band one = t.row(kLine, RuledTable::Rules::None);
    textAt(one, cMake, QStringLiteral("@s12"), [cur] { return (*cur)->MAR.str(); });
    textAt(one, cState, QStringLiteral("@s8"), [cur] { return (*cur)->VALN.str(); });
    numberAt(one, cInv, QStringLiteral("@n_8b"), [cur] { return Value(int64_t((*cur)->INV)); });
    textAt(one, cGroup, QStringLiteral("@s22"), [cur] { return printedGroupText((*cur)->GR.str()); });
    textAt(one, cAccount, QStringLiteral("@s9"), [cur] { return (*cur)->K_SSAD.str(); });
    numberAt(one, cNormV, norm, [ln, dec] { return dec((*ln)->NORM_V); });
    numberAt(one, cNormZ, norm, [ln, dec] { return dec((*ln)->NORM_Z); });
    textAt(one, cType, QStringLiteral("@s17"), [ln] { return (*ln)->TIPAS; });
    numberAt(one, cHourV, hour, [cur, dec] { return dec((*cur)->KNAV.value()); });
    numberAt(one, cHourZ, hour, [cur, dec] { return dec((*cur)->KNAVZ.value()); });
    numberAt(one, cStartV, norm, [cur, dec] { return dec((*cur)->KN_UZ_V.value()); });
    numberAt(one, cStartZ, norm, [cur, dec] { return dec((*cur)->KN_UZ_Z.value()); });
    numberAt(one, cTank, QStringLiteral("@n_5b"), [cur] { return Value(int64_t((*cur)->BAK_S)); });
    l.details[0] = one;
    // The gas line beneath the vehicle line.
    Band two = one;
    // The band began as a copy of the vehicle line, so the shared columns are declared once; the
    // gas cells are added at y 160 in a band now 320 high.
    two.height = 2 * kLine;
    numberAt(two, cNormV, norm, [ln, dec] { return dec((*ln)->NORM_DV); }).y = kLine;
    numberAt(two, cNormZ, norm, [ln, dec] { return dec((*ln)->NORM_DZ); }).y = kLine;
    numberAt(two, cHourV, hour, [cur, dec] { return dec((*cur)->KNAV_D.value()); }).y = kLine;
    numberAt(two, cHourZ, hour, [cur, dec] { return dec((*cur)->KNAVZD.value()); }).y = kLine;
    numberAt(two, cTank, QStringLiteral("@n_5b"), [cur] { return Value(int64_t((*cur)->BAK_D)); }).y = kLine;
    l.details[1] = two;
    return l;
}

// The fields follow cur at print time, as in the vehicle list. The columns are placed by hand: the
// last starts at 4300 and is 2968 wide, ending at 7268 again.
Layout responsibleLayout(const ReportSession& s, const ResponsibleLine* const* cur) {
    Layout l;
    l.title = kResponsibleTitle;
    Band h = pageHead(s, QStringLiteral("Žinynas materialiai atsakingi - automobiliai"));
    const int top = 960;
    h.elements.push_back(line(0, top, kWidth, 0, 10));
    h.elements.push_back(text(0, top + 20, 3500, kLine + 20, QStringLiteral("Mat. atsakingas"), kHead));
    h.elements.push_back(text(3700, top + 20, 3568, kLine + 20, QStringLiteral("Automobilis"), kHead));
    h.elements.push_back(line(0, top + 60 + kLine, kWidth, 0, 10));
    h.height = top + 100 + kLine;
    l.pageHeader = h;
    const FontSpec body = font(QStringLiteral("Arial"), 9);
    Band d;
    d.height = 190;
    d.elements = {
        field(
            0, 0, 500, 190, QStringLiteral("@n_5b"), [cur](const RunInfo&) { return Value(int64_t((*cur)->MAT)); }, body,
            Qt::AlignRight),
        field(
            600, 0, 3000, 190, QStringLiteral("@s35"), [cur](const RunInfo&) { return Value((*cur)->MA_PV); }, body),
        field(
            3700, 0, 500, 190, QStringLiteral("@n_5b"), [cur](const RunInfo&) { return Value(int64_t((*cur)->AUT)); }, body,
            Qt::AlignRight),
        field(
            4300, 0, 2968, 190, QStringLiteral("@s35"), [cur](const RunInfo&) { return Value((*cur)->AUT_PV); }, body),
    };
    l.details[0] = d;
    return l;
}

RunOptions listOptions() {
    // A tick of the progress window reads 25 rows, so it stays responsive.
    RunOptions o;
    o.perCycle = 25;
    return o;
}

}  // namespace

rpt::RunResult aut_r(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s) {
    const db::AUT_Rec* cur = nullptr;
    const VehicleLine* line = nullptr;
    // The vehicles are all read before the report starts. cur and line must live until runReport
    // returns, because the layout holds their addresses.
    ListWalk<db::AUT_Rec> walk(vehiclesByMake(ctx), [&cur, &line](Engine& e, const db::AUT_Rec& a) {
        cur = &a;
        for (const VehicleLine& l : vehicleLines(a)) {
            // This points into the vector the loop is going through, so it must not be read after
            // the loop.
            line = &l;
            e.detail(l.gas ? 1 : 0);
        }
    });
    return runReport(host, walk, vehiclesLayout(s, &cur, &line), listOptions());
}

// Each link is one line of band 0, so an employee with two vehicles is printed twice, code and
// name included.
rpt::RunResult mat_aut_r(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s) {
    const ResponsibleLine* cur = nullptr;
    ListWalk<ResponsibleLine> walk(responsibleLines(ctx), [&cur](Engine& e, const ResponsibleLine& l) {
        cur = &l;
        e.detail(0);
    });
    return runReport(host, walk, responsibleLayout(s, &cur), listOptions());
}

}  // namespace fleet
