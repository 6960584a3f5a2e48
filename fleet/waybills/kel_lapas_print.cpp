// The two printed layouts of an issued waybill over its collection: the
// older one with a full front page and the route lines on the pages after
// it under their own heading, and the new one with a shorter front page,
// the objects' table and the route table below it.
#include "fleet/waybills/kel_lapas_r.h"
#include "fleet/waybills/kel_lapas_r2.h"

namespace fleet {

namespace {

using namespace rpt;

// Positions and sizes are thousandths of an inch, as the 8268 by 11693 sheet (A4) in waybillLayout
// shows. kMid is half of kWidth and divides the front pages into two columns, so the two change
// together.
constexpr int kWidth = 7260, kMid = 3630, kRow = 220;

FontSpec arial(double points, bool bold = false, bool italic = false) {
    FontSpec f = font(QStringLiteral("Arial"), points, bold);
    f.italic = italic;
    return f;
}
const FontSpec kText = arial(9), kBold = arial(9, true), kSmall = arial(8), kNumber = font(QStringLiteral("Arial Narrow"), 9);

// What the bands show: the waybill and the line being printed, the object
// row and its number.
struct Cursor {
    // One Cursor serves the whole run. The bands keep its address and read it when a field is
    // evaluated, so waybillReport has to set it before each e.detail call and keep it alive until
    // the run is over.
    const WaybillPrint* print = nullptr;
    const WaybillSheet* sheet = nullptr;
    // Null while the objects' table and the headings are printed, set just before a route line.
    const RouteLine* line = nullptr;
    // Null outside the object rows, and also in the blank rows of a form that is not filled.
    const ObjectRun* object = nullptr;
    int objectNr = 0;
};

using Get = std::function<Value(const Cursor&)>;

// Appends elements to a band that the caller owns. The Draw itself may go out of scope once the
// band is built, because the callbacks it leaves behind do not refer to it.
struct Draw {
    Band& band;
    const Cursor* c;
    void label(int x, int y, int w, const char* t, FontSpec f = kText, Qt::Alignment a = Qt::AlignLeft) {
        band.elements.push_back(text(x, y, w, 190, QString::fromUtf8(t), f, a));
    }
    void value(int x, int y, int w, const QString& picture, Get g, FontSpec f = kNumber, Qt::Alignment a = Qt::AlignRight) {
        // The callback copies the cursor pointer and the getter instead of capturing this, so it
        // stays valid after the Draw is gone. Nothing is read from the cursor while the layout is
        // being built.
        band.elements.push_back(field(
            x, y, w, 190, picture, [c = c, g](const RunInfo&) { return g(*c); }, f, a));
    }
    void rule(int x, int y, int w) { band.elements.push_back(line(x, y, w, 0, 8)); }
    void cell(int x, int y, int w, int h) { band.elements.push_back(box(x, y, w, h, 8)); }
};

Value dec(const st::Decimal& d) { return Value(d); }
Value whole(int64_t v) { return Value(v); }

// The head of a front page: the company lines, the number and the period.
void frontHead(Draw& d, const ReportSession& s) {
    // An empty company line keeps its 170 of height, so the lines after it do not move up. Each is
    // cut to 45 characters to stay within its width.
    for (int i = 0; i < 3; ++i)
        if (!s.company[i].isEmpty())
            d.band.elements.push_back(text(0, i * 170, 4500, 170, s.company[i].left(45), arial(8, false, true)));
    d.value(
        0, 560, kWidth, QString(),
        [](const Cursor& c) {
            // The number is trimmed after formatting, so blanks around it cannot push the centred
            // heading aside.
            return Value(QStringLiteral("Kelionės lapas Nr. ") + format(QStringLiteral("@s20"), Value(c.sheet->NUM)).trimmed());
        },
        arial(12, true), Qt::AlignHCenter);
    // Draw::value gives each field a height of 190, too low for 12 point type. This changes the
    // element pushed last, so it must directly follow the call that added the number.
    d.band.elements.back().h = 260;
    d.value(
        0, 840, kWidth, QStringLiteral("@s30"), [](const Cursor& c) { return Value(c.print->DATOS); }, kText, Qt::AlignHCenter);
    d.rule(0, 1080, kWidth);
}

// The vehicle, its number and the driver in the left column.
void vehicleBlock(Draw& d) {
    // The block ends at 1550 + 190 = 1740. Both front pages continue the left column at 1850, so a
    // fourth row here would run into what they place there.
    d.label(0, 1150, 1100, "Automobilis:");
    d.value(
        1100, 1150, 1100, QStringLiteral("@s12"), [](const Cursor& c) { return Value(c.sheet->MAR); }, kBold, Qt::AlignLeft);
    d.value(2200, 1150, 750, QStringLiteral("@n_8B"), [](const Cursor& c) { return whole(c.sheet->INV); });
    d.value(2950, 1150, 550, QStringLiteral("@n_5b"), [](const Cursor& c) { return whole(c.sheet->MAT); });
    d.label(0, 1350, 1100, "Numeris:");
    d.value(
        1100, 1350, 1500, QStringLiteral("@s8"), [](const Cursor& c) { return Value(c.sheet->VALN); }, kBold, Qt::AlignLeft);
    d.label(0, 1550, 1100, "Vairuotojas:");
    d.value(
        1100, 1550, 2450, QStringLiteral("@s35"), [](const Cursor& c) { return Value(c.print->VAIR_PV); }, kBold, Qt::AlignLeft);
}

// An odometer reading in a box at the right edge.
void odometer(Draw& d, int y, Get g) {
    // The box starts 20 above the text and is 230 high, which leaves 20 above and below the 190
    // high value. It ends at 5900 + 1300 = 7200, just inside kWidth.
    d.cell(5900, y - 20, 1300, 230);
    d.value(5950, y, 1200, QStringLiteral("@n_8b"), std::move(g));
}

// The fuel table: a heading row with the two kinds, then the rows given.
struct FuelRow {
    const char* label;
    QString picture;
    // An empty getter leaves its cell blank, which is how a row can serve as a plain subheading.
    Get s, d;
};
// The table's height follows from the rows: seven rows and the heading make 8 * 220 = 1760. The
// label column is fixed at 1600 and the two fuels share the rest, so a width of 3560 gives 980 for
// each. Callers that place something under the table work out its end themselves.
void fuelTable(Draw& d, int x, int y, int width, const QString& liquid, const QString& gas, bool headingsFromPrint,
               const std::vector<FuelRow>& rows) {
    const int labelW = 1600, colW = (width - labelW) / 2;
    const int h = kRow * int(rows.size() + 1);
    d.cell(x, y, width, h);
    d.band.elements.push_back(line(x + labelW, y, 0, h, 8));
    d.band.elements.push_back(line(x + labelW + colW, y, 0, h, 8));
    d.rule(x, y + kRow, width);
    // With headingsFromPrint the fuel names are read from the print data during the run, and
    // liquid and gas are ignored. Otherwise those two texts are fixed into the band now.
    if (headingsFromPrint) {
        d.value(
            x + labelW, y + 15, colW, QString(), [](const Cursor& c) { return Value(c.print->KURAS1); }, kBold, Qt::AlignHCenter);
        d.value(
            x + labelW + colW, y + 15, colW, QString(), [](const Cursor& c) { return Value(c.print->KURAS2); }, kBold,
            Qt::AlignHCenter);
    } else {
        d.band.elements.push_back(text(x + labelW, y + 15, colW, 190, liquid, kBold, Qt::AlignHCenter));
        d.band.elements.push_back(text(x + labelW + colW, y + 15, colW, 190, gas, kBold, Qt::AlignHCenter));
    }
    int ry = y + kRow;
    for (const FuelRow& r : rows) {
        // The row is made bold by comparing its caption, so rewording "Ekonomija" in olderFront
        // without changing it here would lose the bold type.
        d.label(x + 40, ry + 15, labelW - 60, r.label, QString::fromUtf8(r.label) == QStringLiteral("Ekonomija") ? kBold : kText);
        // An empty std::function tests as false. Without this check the field would be created and
        // calling its getter would throw.
        if (r.s) d.value(x + labelW + 20, ry + 15, colW - 60, r.picture, r.s);
        if (r.d) d.value(x + labelW + colW + 20, ry + 15, colW - 60, r.picture, r.d);
        ry += kRow;
    }
}

// This getter and the five after it are shared by both front pages, so the same fuel figures come
// from the same fields in either layout.
Get departS() {
    return [](const Cursor& c) { return dec(c.sheet->KURAS_S); };
}
Get departD() {
    return [](const Cursor& c) { return dec(c.sheet->KURAS_D); };
}
Get returnS() {
    return [](const Cursor& c) { return dec(c.sheet->PKUR_S); };
}
Get returnD() {
    return [](const Cursor& c) { return dec(c.sheet->PKUR_D); };
}
Get normS() {
    return [](const Cursor& c) { return dec(c.sheet->NORM_S); };
}
Get normD() {
    return [](const Cursor& c) { return dec(c.sheet->NORM_D); };
}

// A return below zero is said why under the table: more was used than the
// tank held at departure (fuel taken on the way is not counted in).
void negativeReturnNote(Draw& d, int x, int y, int w) {
    d.band.elements.push_back(field(
        x, y, w, 150, QString(),
        [c = d.c](const RunInfo&) {
            const WaybillSheet& s = *c->sheet;
            // One negative fuel is enough for the note. The element is always in the band and
            // yields an empty text when neither is negative, since the band is built before any
            // sheet is known.
            if (!s.PKUR_S.isNegative() && !s.PKUR_D.isNegative()) return Value(QString());
            return Value(QStringLiteral("Grįžtant likutis neigiamas: sunaudota daugiau, nei buvo išvažiuojant."));
        },
        arial(7), Qt::AlignLeft));
}

// Runs once, before the walk starts. The company lines from s become fixed text here, while
// everything about a waybill goes through cur and so changes from one waybill to the next. The
// page break after the band sends the route lines to the following pages.
Band olderFront(const ReportSession& s, const Cursor* cur) {
    Band b;
    b.height = 9865;
    b.pageBreakAfter = true;
    Draw d{b, cur};
    frontHead(d, s);
    // The divider runs from the rule under the heading at 1080 to 1080 + 6700 = 7780, where the
    // full-width rule below closes both columns.
    d.band.elements.push_back(line(kMid, 1080, 0, 6700, 8));
    vehicleBlock(d);
    d.value(
        0, 1850, 3500, QStringLiteral("@s35"), [](const Cursor& c) { return Value(c.print->DISP_PV); }, kBold, Qt::AlignLeft);
    d.rule(0, 2250, 3400);
    d.label(0, 2400, 3500, "Vėlavimai, prastovos kelionėje, užvažiavimai į");
    d.label(0, 2590, 3500, "garažą ir kitos žymos");
    for (int y : {2950, 3250, 3550, 3850}) d.rule(0, y, 3400);
    d.label(0, 4100, 3500, "Automobilį perdavė", kBold);
    d.rule(0, 4500, 3000);
    d.label(0, 4520, 3000, "(vairuotojo parašas)", arial(8, false, true), Qt::AlignHCenter);
    d.label(0, 4800, 1000, "A. V.", kBold);
    // The right column starts at 3630 + 70 = 3700, which leaves kWidth - x = 3560 for its
    // contents.
    const int x = kMid + 70;
    d.label(x, 1150, 3500, "Automobilis techniškai tvarkingai");
    d.label(x, 1400, 2100, "Spidometro duomenys, km");
    odometer(d, 1400, [](const Cursor& c) { return whole(c.sheet->SPIDOM); });
    d.label(x, 1700, 1700, "Išvažiuoti leidžiu");
    d.value(
        x + 1700, 1700, kWidth - x - 1700, QStringLiteral("@s35"), [](const Cursor& c) { return Value(c.print->MECH_PV); }, kBold,
        Qt::AlignLeft);
    d.rule(x + 1700, 2050, kWidth - x - 1700);
    d.label(x, 2150, 3500, "Techniškai tvarkingą automobilį", kBold);
    d.label(x, 2340, 1500, "priėmiau", kBold);
    d.label(x + 1700, 2340, 1500, "Vairuotojas", kBold);
    d.label(x, 2750, 3500, "Degalų suvartojimas");
    const QString n13 = QStringLiteral("@n-_13.3b"), n10 = QStringLiteral("@n-_10.3b");
    // The first row has no picture and no getters, so only its caption "Likutis:" is printed over
    // the two rows that belong to it.
    fuelTable(d, x, 2980, kWidth - x, QStringLiteral("(S)"), QStringLiteral("(D)"), false,
              {{"Likutis:", {}, nullptr, nullptr},
               {"Išvažiuojant", n13, departS(), departD()},
               {"grįžtant", n13, returnS(), returnD()},
               {"Suvartota pagal normą", n10, normS(), normD()},
               {"faktinis", n10, [](const Cursor& c) { return dec(c.sheet->FAKT_S); },
                [](const Cursor& c) { return dec(c.sheet->FAKT_D); }},
               {"Ekonomija", n10, [](const Cursor& c) { return dec(c.sheet->EKON_S); },
                [](const Cursor& c) { return dec(c.sheet->EKON_D); }},
               {"Pereikvojimas", n10, [](const Cursor& c) { return dec(c.sheet->PEREIK_S); },
                [](const Cursor& c) { return dec(c.sheet->PEREIK_D); }}});
    // The 8 stands for the seven rows above plus the heading row and must follow the row count.
    // The note starts at 2980 + 1760 + 10 = 4750 and is 150 high, so it ends exactly where the
    // next label begins, at 4900.
    negativeReturnNote(d, x, 2980 + 8 * kRow + 10, kWidth - x);
    d.label(x, 4900, 2200, "Automobilį priėmiau, spidometro");
    d.label(x, 5090, 2200, "duomenys grįžus į garažą (km)");
    odometer(d, 5090, [](const Cursor& c) { return whole(c.sheet->SPID_PAB); });
    d.value(
        x, 5500, kWidth - x, QStringLiteral("@s35"), [](const Cursor& c) { return Value(c.print->MECH_PV); }, kBold,
        Qt::AlignLeft);
    d.rule(0, 7780, kWidth);
    d.label(0, 7900, kWidth, "Papildoma informacija", arial(10));
    const int gridTop = 8150, gridRow = 150;
    d.cell(0, gridTop, kWidth, 11 * gridRow);
    d.band.elements.push_back(line(kMid, gridTop, 0, 11 * gridRow, 8));
    // Only the ten inner rules are drawn, as the cell already gives the top and bottom edges. The
    // grid ends at 8150 + 11 * 150 = 9800, within the band's height of 9865.
    for (int i = 1; i < 11; ++i) d.rule(0, gridTop + i * gridRow, kWidth);
    return b;
}

// Unlike the older front page this band sets no page break after itself, so the objects' table and
// the route table can follow below it.
Band newFront(const ReportSession& s, const Cursor* cur) {
    Band b;
    b.height = 5896;
    Draw d{b, cur};
    frontHead(d, s);
    d.band.elements.push_back(line(kMid, 1080, 0, 2900, 8));
    vehicleBlock(d);
    d.label(0, 1850, 3500, "Techniškai tvarkingą automobilį", kBold);
    d.label(0, 2040, 1500, "priėmiau", kBold);
    d.label(0, 2350, 3500, "Degalų suvartojimas");
    const QString n13 = QStringLiteral("@n-_13.3b");
    // The two heading texts are left empty because headingsFromPrint is true and they are not
    // used.
    fuelTable(d, 0, 2560, kMid - 60, {}, {}, true,
              {{"Išvažiuojant", n13, departS(), departD()},
               {"grįžtant", n13, returnS(), returnD()},
               {"Suvartota pagal normą", QStringLiteral("@n-_9.3b"), normS(), normD()}});
    // Three rows and the heading take 4 * kRow = 880, so the note starts at 2560 + 880 + 20 =
    // 3460. A further row in the table needs a larger factor here.
    negativeReturnNote(d, 0, 2560 + 4 * kRow + 20, kMid - 60);
    const int x = kMid + 70;
    d.label(x, 1150, 3500, "Automobilis techniškai tvarkingai");
    d.label(x, 1400, 2100, "Spidometro duomenys, km");
    odometer(d, 1400, [](const Cursor& c) { return whole(c.sheet->SPIDOM); });
    d.label(x, 1750, 1700, "Išvažiuoti leidžiu");
    d.label(x, 1950, 1700, "Inžinierius");
    d.rule(x + 1100, 2140, kWidth - x - 1100);
    d.label(x + 1100, 2160, kWidth - x - 1100, "(vardas, pavardė, parašas)", kSmall, Qt::AlignHCenter);
    d.label(x, 2550, 2200, "Spidometro");
    d.label(x, 2740, 2200, "duomenys grįžus į garažą (km)");
    odometer(d, 2740, [](const Cursor& c) { return whole(c.sheet->SPID_PAB); });
    d.label(x, 3150, 1100, "Inžinierius");
    d.rule(x + 1100, 3340, kWidth - x - 1100);
    d.label(x + 1100, 3360, kWidth - x - 1100, "(parašas)", kSmall, Qt::AlignHCenter);
    d.label(0, 4050, kWidth, "Kuro čekių registravimo lentelė", arial(10));
    const int top = 4300, head = 400, row = 150;
    // Six edges for five columns: column i lies between cols[i] and cols[i + 1].
    const int cols[] = {0, 1000, 2000, 3000, 4100, kWidth};
    d.cell(0, top, kWidth, head + 7 * row);
    // The first two dividers start half a heading lower, at 4500 instead of 4300, so that the
    // caption over the three fuels stays undivided. Their length is shortened by the same 200, so
    // all four dividers end at 5750.
    for (int i = 1; i < 5; ++i)
        d.band.elements.push_back(line(cols[i], i < 3 ? top + head / 2 : top, 0, head + 7 * row - (i < 3 ? head / 2 : 0), 8));
    d.rule(0, top + head / 2, 3000);
    d.label(0, top + 5, 3000, "Naftos produktai (litrais)", kBold, Qt::AlignHCenter);
    d.label(cols[0], top + head / 2 + 5, 1000, "Benzinas", kBold, Qt::AlignHCenter);
    d.label(cols[1], top + head / 2 + 5, 1000, "Dujos", kBold, Qt::AlignHCenter);
    d.label(cols[2], top + head / 2 + 5, 1000, "Dizelinas", kBold, Qt::AlignHCenter);
    d.label(cols[3], top + 100, 1100, "Suma, Eur", kBold, Qt::AlignHCenter);
    d.label(cols[4], top + 5, kWidth - cols[4], "Kuro tiekėjo pavadinimas /", kBold, Qt::AlignHCenter);
    d.label(cols[4], top + head / 2 + 5, kWidth - cols[4], "kita papildoma informacija", kBold, Qt::AlignHCenter);
    // Counting from 0 draws the rule under the heading as well. The bottom edge of the seventh row
    // belongs to the cell.
    for (int i = 0; i < 7; ++i) d.rule(0, top + head + i * row, kWidth);
    return b;
}

// The route table's columns.
struct Col {
    int x, w;
};
// Each column starts where the one before it ends, and the last ends at 5900 + 1360 = 7260, which
// is kWidth. Headings, route lines and totals all use these constants, so a change moves them
// together, but the neighbours have to be adjusted by hand.
constexpr Col cDay{0, 800}, cObj{800, 800}, cRoute{1600, 2900}, cHours{4500, 750}, cKm{5250, 650}, cSign{5900, 1360};

// Both layouts share the cells and differ only in the captions. The headings take 400 from y down,
// which the bands holding them must allow for.
void routeHeadings(Draw& d, int y, bool newer) {
    const int h = 400;
    for (Col c : {cDay, cObj, cRoute, cHours, cKm, cSign}) d.cell(c.x, y, c.w, h);
    // Passing nullptr for b puts the single caption half-way down the cell, at y + 100. An empty
    // string would not do that, since only the pointer is tested.
    auto two = [&](Col c, const char* a, const char* b, FontSpec f = kBold) {
        d.label(c.x + 20, y + (b ? 10 : 100), c.w - 40, a, f, Qt::AlignHCenter);
        if (b) d.label(c.x + 20, y + 200, c.w - 40, b, f, Qt::AlignHCenter);
    };
    two(cDay, newer ? "Data" : "Laikot.", nullptr);
    two(cObj, newer ? "Objekto" : "Objekt.", newer ? "Nr." : nullptr);
    two(cRoute, "Maršrutas", nullptr);
    two(cHours, "Moto val.", nullptr);
    two(cKm, "Pravaž.", "km");
    if (newer) two(cSign, "Atskaitingo asmens ", "vardas,pavardė, parašas*", arial(8, true));
    else two(cSign, "Asmens, kuris naud.", "automob., parašas", arial(8, true));
}

// The getters here use c.line without a check, so this band may only be printed after
// waybillReport has set cur.line.
Band routeLine(const Cursor* cur) {
    Band b;
    b.height = kRow;
    Draw d{b, cur};
    for (Col c : {cDay, cObj, cRoute, cHours, cKm, cSign}) d.cell(c.x, 0, c.w, kRow);
    d.value(
        cDay.x + 30, 15, cDay.w - 60, QStringLiteral("@s10"), [](const Cursor& c) { return Value(c.line->LAIKOT); }, kNumber,
        Qt::AlignLeft);
    // The object number whole, however long.
    d.value(cObj.x + 20, 15, cObj.w - 60, QStringLiteral("@n_10b"), [](const Cursor& c) { return whole(c.line->OBJ); });
    d.value(
        cRoute.x + 30, 15, cRoute.w - 60, QStringLiteral("@s70"), [](const Cursor& c) { return Value(c.line->MARSR); }, kNumber,
        Qt::AlignLeft);
    d.value(cHours.x + 20, 15, cHours.w - 60, QStringLiteral("@n-_8.2b"), [](const Cursor& c) { return dec(c.line->MOTO_VAL); });
    d.value(cKm.x + 20, 15, cKm.w - 60, QStringLiteral("@n_8b"), [](const Cursor& c) { return whole(c.line->KM); });
    return b;
}

Band routeTotals(const Cursor* cur, bool newer) {
    Band b;
    // The newer form needs room for its footnote, which starts at 220 + 60 = 280 and ends at 470
    // in a band of 480.
    b.height = newer ? kRow + 260 : kRow + 60;
    Draw d{b, cur};
    d.label(cRoute.x, 15, cRoute.w - 60, "Iš viso:", kBold, Qt::AlignRight);
    d.cell(cHours.x, 0, cHours.w, kRow);
    d.cell(cKm.x, 0, cKm.w, kRow);
    // Adds a sum over one waybill: Reset::Group starts it again with each group, and the group key
    // is the waybill. The callback copies cur and g, since this lambda's own parameters are gone
    // by the time the report runs.
    auto sum = [&](Col c, const QString& picture, Get g) {
        Element e = total(
            c.x + 20, 15, c.w - 60, 190, picture, Tally::Sum, Reset::Group, [cur, g](const RunInfo&) { return g(*cur); },
            kNumber);
        // Only detail band 0, the route lines, counts towards the sum. The object rows and heading
        // bands are detail bands too and must not add to it.
        e.tallyBands = {0};
        b.elements.push_back(e);
    };
    // The getter accepts a missing line because cur.line is null while the object rows and
    // headings are printed.
    sum(cHours, QStringLiteral("@n-_8.2b"), [](const Cursor& c) { return c.line ? dec(c.line->MOTO_VAL) : Value(); });
    sum(cKm, QStringLiteral("@n_8b"), [](const Cursor& c) { return c.line ? whole(c.line->KM) : Value(); });
    if (newer) d.label(0, kRow + 60, kWidth, "* Atskaitingas asmuo yra projektų vadovas, darbų vadovas, inžinierius", kSmall);
    return b;
}

// Ties the bands to the slots that waybillReport prints by number: 0 is a route line, 1 an object
// row, 2 the route table's heading and 3 the objects' heading. The older layout fills only slot 0
// and has its route headings in the page header instead. Changing a slot means changing the
// e.detail calls as well.
Layout waybillLayout(const ReportSession& s, const Cursor* cur, WaybillLayout which) {
    const bool newer = which == WaybillLayout::New;
    Layout l;
    l.title = kWaybillTitle;
    l.marginLeft = 740;
    // What is left of the sheet's width: 8268 - 740 - 7260 = 268.
    l.marginRight = 8268 - 740 - kWidth;
    Group g;
    // A change of this key closes one waybill with its totals and opens the next with its front
    // page. The key is read through cur, so the sheet must be set before a detail is printed.
    g.key = [cur] { return Value(cur->sheet->RAKTAS); };
    g.pageBreakAfterFooter = true;
    g.header = newer ? newFront(s, cur) : olderFront(s, cur);
    g.footer = routeTotals(cur, newer);
    l.groups.push_back(g);
    l.details[0] = routeLine(cur);
    if (newer) {
        l.marginTop = 1031;
        // The bottom margin is the rest of the sheet's height below a 10219 high print area: 11693
        // - 1031 - 10219 = 443.
        l.marginBottom = 11693 - 1031 - 10219;
        // The objects' table: its heading once, its rows, then the route table's heading.
        Band head;
        head.height = 560;
        Draw h{head, cur};
        h.label(0, 30, kWidth, "Pravažiuotų km ir dirbtų moto val. paskirstymo tarp objektų lentelė", arial(10));
        const Col o[] = {{0, 1200}, {1200, 1500}, {2700, 1400}, {4100, 1400}};
        const char* names[] = {"Eilės Nr.", "Objekto Nr.", "Moto val.", "Pravaž.  km"};
        for (int i = 0; i < 4; ++i) {
            h.cell(o[i].x, 300, o[i].w, 260);
            h.label(o[i].x + 20, 330, o[i].w - 40, names[i], kBold, Qt::AlignHCenter);
        }
        l.details[3] = head;
        Band row;
        row.height = kRow;
        Draw r{row, cur};
        for (const Col& c : o) r.cell(c.x, 0, c.w, kRow);
        r.value(o[0].x + 20, 15, o[0].w - 80, QStringLiteral("@n_5b"), [](const Cursor& c) { return whole(c.objectNr); });
        // Without an object the getter gives an empty Value, which leaves the ruled cell free for
        // handwriting.
        r.value(o[1].x + 20, 15, o[1].w - 80, QStringLiteral("@n_8b"),
                [](const Cursor& c) { return c.object ? whole(c.object->OBJ) : Value(); });
        r.value(o[2].x + 20, 15, o[2].w - 80, QStringLiteral("@n_8.2b"),
                [](const Cursor& c) { return c.object ? dec(c.object->MOTO_VAL) : Value(); });
        r.value(o[3].x + 20, 15, o[3].w - 80, QStringLiteral("@n_8b"),
                [](const Cursor& c) { return c.object ? whole(c.object->KM) : Value(); });
        l.details[1] = row;
        Band table;
        // The route headings start at 300 and are 400 high, so they end flush with the band and
        // the first route line joins them without a gap.
        table.height = 700;
        Draw t{table, cur};
        t.label(0, 60, kWidth, "Darbo apskaitos lentelė", arial(10));
        routeHeadings(t, 300, true);
        l.details[2] = table;
    } else {
        l.marginTop = 490;
        l.marginBottom = 11693 - 1229 - 9938;
        Band page;
        // The page header fills the space from the top margin at 490 to 1229, where the bottom
        // margin's sum takes the lines to begin. Its headings end at 300 + 400 = 700, within these
        // 739.
        page.height = 1229 - 490;
        Draw p{page, cur};
        p.value(
            0, 0, 5000, QString(),
            [](const Cursor& c) {
                return Value(QStringLiteral("Priedas prie kelionės lapo Nr. ") +
                             format(QStringLiteral("@s20"), Value(c.sheet->NUM)).trimmed());
            },
            kBold, Qt::AlignLeft);
        page.elements.push_back(field(
            5000, 0, kWidth - 5000, 190, QString(),
            [](const RunInfo& i) {
                return Value(QStringLiteral("Puslapio Nr. ") +
                             format(QStringLiteral("@s5"), Value(QString::number(i.page))).trimmed());
            },
            kText, Qt::AlignRight));
        routeHeadings(p, 300, false);
        l.pageHeader = page;
    }
    return l;
}

// The waybills' lines, with what goes before each waybill's first line.
struct Step {
    // Both pointers lead into the WaybillPrint given to waybillReport, which therefore must not
    // change during the run.
    const WaybillSheet* sheet;
    const RouteLine* line;
    bool first;  // the waybill's first line
};

}  // namespace

// Flattens the waybills into one list of lines and walks it. Each step moves the shared cursor and
// then prints the bands that belong to it, while the layout's group takes care of the front page
// and the totals.
rpt::RunResult waybillReport(rpt::Host& host, const rpt::ReportSession& s, const WaybillPrint& p, WaybillLayout which) {
    std::vector<Step> steps;
    // A waybill without lines gives no step, so neither its front page nor its totals are printed.
    for (const WaybillSheet& sh : p.sheets)
        for (size_t i = 0; i < sh.lines.size(); ++i) steps.push_back({&sh, &sh.lines[i], i == 0});
    Cursor cur;
    cur.print = &p;
    const bool newer = which == WaybillLayout::New;
    // Kept across the whole run: when several waybills are printed in the new layout, the objects'
    // heading comes before the first one's rows only.
    bool objectsHeaded = false;
    ListWalk<Step> walk(std::move(steps), [&](Engine& e, const Step& st) {
        // The sheet goes first because the group key and the front page read it as soon as a band
        // is printed. The line is cleared so that the totals' getters do not see the previous
        // waybill's last line during the object rows.
        cur.sheet = st.sheet;
        cur.line = nullptr;
        if (st.first && newer) {
            if (!objectsHeaded) {
                e.detail(3);
                objectsHeaded = true;
            }
            cur.objectNr = 0;
            // A filled print lists p.objects, numbered from 1 for every waybill. An unfilled one
            // gets eight ruled rows with no object and the number left at 0.
            if (p.filled) {
                for (const ObjectRun& o : p.objects) {
                    cur.object = &o;
                    ++cur.objectNr;
                    e.detail(1);
                }
            } else {
                cur.object = nullptr;
                for (int i = 0; i < 8; ++i) e.detail(1);
            }
            // Clears the pointer before the route table, so no later band sees the last object.
            cur.object = nullptr;
            e.detail(2);
        }
        // Set only now, after the object rows, and right before the one band that needs it.
        cur.line = st.line;
        e.detail(0);
    });
    RunOptions o;
    o.perCycle = 25;
    return runReport(host, walk, waybillLayout(s, &cur, which), o);
}

}  // namespace fleet
