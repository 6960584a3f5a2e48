/*
 * Reads the routes into memory in number order and prints them as a list with one detail band.
 * marsrutReport takes the whole vector from vehicleRoutes first, so that function's hold on the
 * table has ended before printing begins. The walk then points one shared pointer at each route in
 * turn, and the band's fields read the route through it.
 */
#include "fleet/waybills/marsrut_r.h"

#include "storage/errors.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

namespace fleet {

std::vector<db::MARS_AUT_Rec> vehicleRoutes(st::Context& ctx) {
    auto& t = ctx.table<db::MARS_AUT>();
    ui::TableUse use(t, 1);
    std::vector<db::MARS_AUT_Rec> out;
    t.clear();
    // The walk starts from the cleared record's key, not from whatever route the buffer held.
    t.setFrom(db::MARS_AUT::NUM_KEY);
    while (t.next()) out.push_back(t.rec);
    // Reaching the end is the normal way out of the loop and is not reported. After any other
    // error the routes read so far are still returned, so the printed list may be shorter than the
    // table.
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx, 35, QStringLiteral("MARS_AUT"));
    ctx.error().clear();
    return out;
}

namespace {

using namespace rpt;

const FontSpec kSmall = font(QStringLiteral("Arial"), 8);
const FontSpec kBody = font(QStringLiteral("Arial"), 9);
const FontSpec kBold = font(QStringLiteral("Arial"), 9, true);

// The layout is built while no route is current yet. The fields therefore keep the address of the
// caller's pointer and follow it only when they are drawn; a plain copy of the pointer would stay
// null.
Layout routesLayout(const ReportSession& s, const db::MARS_AUT_Rec* const* cur) {
    Layout l;
    l.title = QStringLiteral("VOD_marsrutai");
    Band h = listPageHead(
        s, QStringLiteral("Maršrutų sąrašas"), kSmall,
        [](int page) { return QStringLiteral("Puslapio Nr. ") + QString::number(page); }, QStringLiteral("yyyy.MM.dd"));
    // Headings and detail fields share their left edges and widths, so a column is changed in both
    // places. The km column ends at 6400 + 868 = 7268, the length of the rules.
    h.elements.push_back(line(0, 960, 7268, 0, 10));
    h.elements.push_back(text(0, 980, 600, 190, QStringLiteral("Nr."), kBold, Qt::AlignRight));
    h.elements.push_back(text(750, 980, 4300, 190, QStringLiteral("Maršrutas"), kBold));
    h.elements.push_back(text(5100, 980, 1300, 190, QStringLiteral("Grupė"), kBold));
    h.elements.push_back(text(6400, 980, 868, 190, QStringLiteral("km"), kBold, Qt::AlignRight));
    h.elements.push_back(line(0, 1190, 7268, 0, 10));
    h.height = 1230;
    l.pageHeader = h;
    Band d;
    d.height = 190;
    d.elements.push_back(field(
        0, 0, 600, 190, QStringLiteral("@n_5b"), [cur](const RunInfo&) { return Value(int64_t((*cur)->NUM)); }, kBody,
        Qt::AlignRight));
    d.elements.push_back(field(
        750, 0, 4300, 190, QStringLiteral("@s70"), [cur](const RunInfo&) { return Value((*cur)->MARSRUT.str()); }, kBody));
    d.elements.push_back(field(
        5100, 0, 1300, 190, QStringLiteral("@s20"), [cur](const RunInfo&) { return Value((*cur)->GRUPE.str()); }, kBody));
    d.elements.push_back(field(
        6400, 0, 868, 190, QStringLiteral("@n_8b"), [cur](const RunInfo&) { return Value(int64_t((*cur)->KM)); }, kBody,
        Qt::AlignRight));
    l.details[0] = d;
    return l;
}

}  // namespace

rpt::RunResult marsrutReport(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s) {
    const db::MARS_AUT_Rec* cur = nullptr;
    ListWalk<db::MARS_AUT_Rec> walk(vehicleRoutes(ctx), [&cur](Engine& e, const db::MARS_AUT_Rec& r) {
        // The pointer is set before the band is printed, as the band's fields read the route
        // through it.
        cur = &r;
        e.detail(0);
    });
    RunOptions o;
    o.perCycle = 25;
    o.tellEmpty = true;
    return runReport(host, walk, routesLayout(s, &cur), o);
}

}  // namespace fleet
