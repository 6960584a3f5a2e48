/*
 * Builds and prints the one-page HR orders in two families: the newer forms, placed by
 * NewOrderFrame, and the older instruction forms, placed by InstructionFrame. A frame holds only
 * positions and fonts and a page holds only the words, so one drawing function serves several
 * forms. The finished sheet becomes the page header band of a layout, and printOrderPage brings it
 * out with a single blank detail line per company record. The remaining functions turn record
 * values into the words shown and find the order to print.
 */
#include "hr/contracts/order_sheet.h"

#include "dialogs/helpers.h"
#include "dialogs/values.h"
#include "hr/contracts/order_texts.h"
#include "report/logo.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

namespace hr::contracts::order_sheet {

using sheet::Sheet;

rpt::FontSpec serif(double points, bool bold, bool italic) {
    rpt::FontSpec f = rpt::font(QStringLiteral("Times New Roman"), points, bold);
    f.italic = italic;
    return f;
}

// The decimal's text without idle zeros: "1800.50" gives "1800.5" and "12.00" gives "12".
QString plainNumber(st::Decimal d) {
    QString t = d.toString();
    // Without this test a whole number would lose its own zeros, and "100" would become "1".
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        // The zeros may have gone right up to the point, which then has to go as well.
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    return t;
}

// Looks the three codes up in PAVAD under kinds 2, 33 and 32. One table use spans the three
// lookups.
OrderWords namesOf(st::Context& ctx, int unit, int position, int profession) {
    ui::TableUse use(ctx.table<db::PAVAD>(), 0);
    return {app::rclip(dlg::PAVADIN(ctx, 2, unit)), app::rclip(dlg::PAVADIN(ctx, 33, position)),
            app::rclip(dlg::PAVADIN(ctx, 32, profession))};
}

// Writes year, month and day into their own boxes with the fixed words between them, all on the
// line r.y. In the hiring form the year stands at 2000, "m." at 2365, the month at 2563, "mėn." at
// 3396, the day at 3760 and the tail at 4000. The tail lets a form continue the line, for instance
// with "Nr." before the order's number.
void dateRow(Sheet& s, const DateRow& r, const DateWords& d, const rpt::FontSpec& f, const QString& tail) {
    s.value(r.y, r.yearX, r.yearW, d.year, Qt::AlignHCenter, f);
    s.fixed(r.y, r.mX, QStringLiteral("m."), f);
    s.value(r.y, r.monthX, r.monthW, d.month, Qt::AlignHCenter, f);
    s.fixed(r.y, r.menX, QStringLiteral("mėn."), f);
    // The day box is the narrowest of the three, so no more than two characters are let into it.
    s.value(r.y, r.dayX, r.dayW, d.day.left(2), Qt::AlignHCenter, f);
    s.fixed(r.y, r.tailX, tail, f);
}

namespace {

rpt::Layout pageOf(const QString& title, int left, int top, int width, rpt::Band page) {
    rpt::Layout l;
    l.title = title;
    l.marginLeft = left;
    l.marginTop = top;
    // The right margin is what the left margin and the sheet leave of 8268: for left 1000 and
    // width 6917 it is 351. A sheet too wide for that gets 0 and not a negative margin.
    l.marginRight = std::max(0, 8268 - left - width);
    // The page band carries the whole order; one blank line brings it out.
    l.pageHeader = std::move(page);
    rpt::Band line;
    line.height = 240;
    l.details[0] = line;
    return l;
}

}  // namespace

// Draws a newer form: logo, company lines, heading, date and number, the paragraph, the free text
// and the signatory. Both arguments are only read, so the same frame can serve any number of
// pages.
rpt::Layout newOrderLayout(const NewOrderFrame& f, const rpt::ReportSession& session, const NewOrderPage& p) {
    Sheet s(f.width);
    // A page may come with no logo pointer or with an empty image; either way the place stays
    // blank and the rest keeps its position.
    if (p.logo && !p.logo->isNull()) s.band.elements.push_back(rpt::image(f.logoX, 83, f.logoW, 1083, p.logo));
    for (int i = 0; i < 3; ++i) s.value(f.zipY[i], f.zipX, f.zipW, session.company[i], Qt::AlignHCenter, serif(14, true));
    s.fixed(f.headingY, f.headingX, QStringLiteral("ĮSAKYMAS"), serif(14, true));
    s.value(f.titleY, f.titleX, f.titleW, p.heading, Qt::AlignHCenter, serif(12, true));
    dateRow(s, f.date, p.date, serif(10), QStringLiteral("d.   Nr."));
    // The number sits on the date row, after the "Nr." that ends the row's tail: in the hiring
    // form the tail starts at 4000 and the number at 4396.
    s.fixed(f.date.y, f.numberX, app::rclip(p.number), serif(10));
    s.block(f.body.y, f.body.x, f.body.w, f.body.h, p.paragraph, f.body.font);
    s.block(f.text.y, f.text.x, f.text.w, f.text.h, p.texts.TDI, f.text.font);
    s.fixed(f.signY, f.headPositionX, p.texts.DIR_PAR, serif(10));
    s.fixed(f.signY, f.headNameX, p.texts.DIR_PAV, serif(10));
    // A zero first height marks a form without the acknowledgement lines, as the salary order's
    // frame has it.
    if (f.ackY[0] != 0) {
        s.fixed(f.ackY[0], f.ackX, QStringLiteral("Susipažinau:"), serif(10));
        s.value(f.ackY[1], f.ackX, 2365, app::rclip(p.name), Qt::AlignLeft, serif(10));
        s.fixed(f.ackY[2], f.ackX, QStringLiteral("Data"), serif(10));
    }
    s.band.height = f.height;
    return pageOf(f.title, 1000, f.top, f.width, s.band);
}

// The frames are filled by position, so a field added to or moved in NewOrderFrame has to be
// matched in all four rows. The table is static: it is built on the first call, and the reference
// handed out stays valid.
const NewOrderFrame& newOrderFrame(OrderForm form) {
    // title, band top, width, height; logo x, width; company lines y, x,
    // width; "ĮSAKYMAS" y, x; heading y, x, width; the date row; the
    // number's x; paragraph and free text y, x, width, height, font; the
    // signatory's y, x, x; acknowledgement y, y, y, x.
    static const NewOrderFrame frames[] = {
        {kHiringOrderTitle,
         365,
         6521,
         5802,
         2521,
         1844,
         {1198, 1396, 1604},
         240,
         6521,
         1844,
         3000,
         2156,
         563,
         5396,
         {2521, 2000, 281, 2365, 2563, 802, 3396, 3760, 156, 4000},
         4396,
         {2917, 323, 5844, 760, serif(11)},
         {3677, 156, 6156, 760, serif(11)},
         4365,
         156,
         3604,
         {5000, 5240, 5521},
         156},
        {kSalaryOrderTitle,
         365,
         6604,
         5802,
         2521,
         1844,
         {1156, 1323, 1479},
         240,
         6521,
         1719,
         3000,
         2083,
         365,
         6240,
         {2521, 2000, 281, 2365, 2563, 802, 3396, 3760, 156, 4000},
         4438,
         {3000, 396, 5917, 521, serif(11)},
         {3760, 240, 6240, 521, serif(10)},
         4365,
         156,
         3604,
         {0, 0, 0},
         0},
        {kTransferOrderTitle,
         438,
         6917,
         5917,
         2323,
         1844,
         {1156, 1323, 1479},
         83,
         6677,
         1719,
         3042,
         2083,
         917,
         5083,
         {2521, 2000, 281, 2323, 2521, 719, 3281, 3604, 156, 3844},
         4281,
         {3083, 240, 6323, 604, serif(11)},
         {3844, 83, 6604, 604, serif(11)},
         4521,
         83,
         3917,
         {5083, 5323, 5604},
         83},
        {kDismissalOrderTitle,
         396,
         6917,
         6323,
         2604,
         1677,
         {1240, 1396, 1563},
         83,
         6521,
         1875,
         3042,
         2240,
         802,
         5323,
         {2563, 2240, 281, 2563, 2760, 719, 3521, 3875, 240, 4198},
         4677,
         {2917, 156, 6521, 677, rpt::font(QStringLiteral("Arial"), 10)},
         {3677, 156, 6521, 1000, serif(10)},
         4760,
         83,
         3677,
         {5365, 5677, 6000},
         83},
    };
    // The form's value is the index, so the rows must keep the order of OrderForm's values, and a
    // new form needs its row here before it can be asked for.
    return frames[int(form)];
}

// Collects the words of a newer form from the order record. The logo is left unset here, because
// printNewOrder loads it just before printing.
NewOrderPage pageOf(const QString& name, const db::PASKYR_Rec& o, const hr::OrderTextState& texts, const QString& heading,
                    const QString& paragraph) {
    NewOrderPage p;
    p.heading = heading;
    p.date = wordsOf(o.PD);
    // The series and the trimmed number are joined into one text, which the sheet then treats as
    // the whole number.
    p.number = numberWithSeries(o.SER.str(), app::rclip(o.IN_.str()));
    p.paragraph = paragraph;
    p.texts = texts;
    p.name = name;
    return p;
}

rpt::RunResult printNewOrder(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, OrderForm form, NewOrderPage p) {
    // p is taken by value, so the logo goes into this copy and the caller's page is unchanged.
    p.logo = rpt::companyLogo(ctx);
    return printOrderPage(ctx, host, newOrderLayout(newOrderFrame(form), s, p));
}

const InstructionFrame& instructionFrame(OrderForm form) {
    // The form's code and its font, the company lines' font; the heading's
    // x, the number's x and width, "APIE …" x and text; the name's y, x,
    // width, alignment; the action's x; the date row; the nature's y, x,
    // width; the box; its six rows; the captions' font; the band's height.
    static const InstructionFrame frames[] = {
        {QStringLiteral(" 03010016"),
         serif(12, true),
         serif(8, true),
         1323,
         3385,
         886,
         4271,
         QStringLiteral("APIE PRIĖMIMĄ Į DARBĄ"),
         917,
         469,
         2365,
         Qt::AlignRight,
         2958,
         {917, 4042, 354, 4396, 4521, 760, 5281, 5604, 240, 5844},
         1083,
         2156,
         1500,
         {1156, 1635, 4760, 1083, 3125, 1323, 3198},
         {1719, 1875, 2042, 2198, 2365, 2521},
         serif(9),
         7875},
        {QStringLiteral(" 03010045"),
         serif(10, true),
         serif(8, false, true),
         844,
         2917,
         937,
         3854,
         QStringLiteral("APIE PERVEDIMĄ Į KITĄ DARBĄ"),
         1000,
         635,
         2365,
         Qt::AlignLeft,
         3042,
         {1000, 4521, 281, 4844, 4958, 719, 5719, 6000, 156, 6198},
         1198,
         2198,
         1521,
         {1156, 1521, 4677, 1083, 3083, 1323, 3198},
         {1604, 1760, 1917, 2083, 2240, 2396},
         serif(8),
         8000},
    };
    // Transfer has its own row; every other form gets the hiring one, so a further old form would
    // need both a row and a case here.
    return frames[form == OrderForm::Transfer ? 1 : 0];
}

void oldFormHead(Sheet& s, const rpt::ReportSession& session, const QString& code, const rpt::FontSpec& codeFont,
                 const rpt::FontSpec& zipFont) {
    s.fixed(125, 4917, code, codeFont);
    const int y[] = {156, 281, 396};
    for (int i = 0; i < 3; ++i) s.fixed(y[i], 677, session.company[i], zipFont);
}

// Draws a frame split into a caption and a value column. The caption may run from labelX to the
// split and the value from valueX to the right edge: with the hiring form's 1323 and 3125 a
// caption has 1802 to itself.
void captionBox(Sheet& s, const CaptionBox& b, const std::vector<CaptionRow>& rows, const rpt::FontSpec& f) {
    s.box(b.y, b.x, b.w, b.h);
    s.vrule(b.splitX, b.y, b.y + b.h);
    for (const CaptionRow& r : rows) {
        s.value(r.y, b.labelX, b.splitX - b.labelX, r.caption, Qt::AlignLeft, f);
        s.value(r.y, b.valueX, b.x + b.w - b.valueX, r.value, Qt::AlignLeft, f);
    }
}

namespace {

// The signatures, the medical check and the induction notes.
void instructionNotes(Sheet& s, const rpt::FontSpec& f, const rpt::FontSpec& captions) {
    // Everything from here down has fixed positions shared by both old forms; only the caption
    // font differs. A frame's box must therefore end above 3042, as it does now at 2718 for hiring
    // and 2604 for transfer, and the band must reach below the last signatures at 7563.
    s.fixed(3042, 875, QStringLiteral("Vadovo parašas:"), f);
    s.rule(3156, 1875, 3271);
    s.fixed(3042, 3396, QStringLiteral("Darbuotojo parašas:"), f);
    s.rule(3156, 4604, 6000);
    s.fixed(3365, 875, QStringLiteral("Medicinos apžiūros išvada:"), f);
    s.rule(3479, 2479, 6562);
    for (int y : {3802, 4125, 4438, 4802}) s.rule(y, 875, 6552);
    // Who signed, with the signature and the date, under each part.
    auto signedBy = [&](int y, int first, int second, const int captionX[3]) {
        // Three lines at one height for position, signature and date. Only the first two starts
        // vary; the date line runs from 4958 to 6354. For the medical part the others are 875 to
        // 2677 and 3042 to 4438.
        s.rule(y, first, first + 1802);
        s.rule(y, second, second + 1396);
        s.rule(y, 4958, 4958 + 1396);
        s.fixed(y, captionX[0], QStringLiteral("(pareigos)"), captions);
        s.fixed(y, captionX[1], QStringLiteral("(parašas)"), captions);
        s.fixed(y, captionX[2], QStringLiteral("(data)"), captions);
    };
    const int medical[] = {1396, 3479, 5521}, notes[] = {1365, 3521, 5438};
    signedBy(5083, 875, 3042, medical);
    s.fixed(5396, 844, QStringLiteral("Pastabos apie įvadinį darbą ir priešgaisrinės saugos instruktažus:"), f);
    s.rule(5521, 4677, 6594);
    for (int y : {5802, 6083, 6396, 6677, 6958, 7281}) s.rule(y, 875, 6552);
    signedBy(7563, 844, 3125, notes);
}

}  // namespace

// Draws an old form and returns the bare sheet, whose band still has to be put into a layout. Its
// width of 6917 is the one oldOrderLayout reckons its margins with, so the two have to change
// together.
Sheet instructionSheet(const InstructionFrame& f, const rpt::ReportSession& session, const InstructionPage& p) {
    Sheet s(6917);
    const rpt::FontSpec body = serif(9), heading = serif(11, true);
    oldFormHead(s, session, f.code, f.codeFont, f.zipFont);
    s.fixed(677, f.headingX, QStringLiteral("ĮSAKYMO POTVARKIS Nr."), heading);
    s.value(677, f.numberX, f.numberW, app::rclip(p.number), Qt::AlignHCenter, heading);
    s.fixed(677, f.aboutX, f.about, heading);
    s.value(f.nameY, f.nameX, f.nameW, app::rclip(p.name), f.nameAlign, body);
    s.fixed(f.nameY, f.actionX, p.action, body);
    dateRow(s, f.date, p.date, body);
    s.fixed(f.natureY, 1240, QStringLiteral("Darbo pobūdis:"), body);
    s.value(f.natureY, f.natureX, f.natureW, p.nature, Qt::AlignLeft, body);
    // Captions, values and the frame's rowY are matched by index, so a row moved in one of them
    // must move in the others. The fifth caption comes from the page because pay may be monthly or
    // hourly.
    const QString captions[6] = {QStringLiteral("Cechas, skyrius"),
                                 QStringLiteral("Pareigos"),
                                 QStringLiteral("Profesija"),
                                 QStringLiteral("Tarifinė kategorija"),
                                 p.payLabel,
                                 QStringLiteral("Tabelinis numeris")};
    const QString values[6] = {p.words.unit, p.words.position, p.words.profession, p.category, p.pay, p.tn};
    std::vector<CaptionRow> rows;
    for (int i = 0; i < 6; ++i) rows.push_back({f.rowY[i], captions[i], values[i]});
    captionBox(s, f.box, rows, body);
    instructionNotes(s, body, f.captions);
    s.band.height = f.height;
    return s;
}

// MVAP 0 means monthly pay; any other value is labelled as an hourly rate in euros.
QString payLabel(const db::PASKYR_Rec& o) {
    return o.MVAP == 0 ? QStringLiteral("Mėnesinis atlyginimas") : QStringLiteral("Valandinis atlyginimas (Eur/val)");
}

QString categoryName(st::Context& ctx, int code) {
    auto& t = ctx.table<db::TKAT>();
    ui::TableUse use(t);
    t.clear();
    t.rec.TKA = int16_t(code);
    const bool found = t.get(db::TKAT::TKA_KEY);
    // A code without a record is an ordinary case and prints blank. The result of the read is
    // already kept in found, so the error can be cleared and does not reach the caller's later
    // checks.
    ctx.error().clear();
    return found ? app::rclip(t.rec.TKPAV.str()) : QString();
}

QString numberOrBlank(int64_t n) { return n == 0 ? QString() : QString::number(n); }

// The old forms share one margin setting. The band is moved in, so the caller's band should not be
// used afterwards.
rpt::Layout oldOrderLayout(const QString& title, rpt::Band page) { return pageOf(title, 1000, 1000, 6917, std::move(page)); }

// Prints a finished layout. The ZIM14 records decide how often the detail line comes, and with it
// whether the page appears at all; their contents are not used.
rpt::RunResult printOrderPage(st::Context& ctx, rpt::Host& host, rpt::Layout l) {
    auto& z = ctx.table<db::ZIM14>();
    ui::TableUse use(z);
    std::vector<int> records;
    z.set(-1);
    while (z.next()) records.push_back(int(records.size()));
    // End of file is the normal end of the loop. Any other error warns and returns an empty result
    // before the report is started.
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) {
        ui::STANDARDWARNING(ctx, 35, QStringLiteral("ZIM14"));
        ctx.error().clear();
        return {};
    }
    ctx.error().clear();
    // No company record: no page, and nothing said.
    rpt::ListWalk<int> walk(records, [](rpt::Engine& e, const int&) { e.detail(0); });
    rpt::RunOptions o;
    o.perCycle = 1;
    return rpt::runReport(host, walk, std::move(l), o);
}

void missingData(const QString& text) {
    ui::MessageRequest m;
    m.caption = QStringLiteral("Trūksta duomenų");
    m.text = text;
    m.icon = ui::Icon::Information;
    ui::messageSeam().ask(m);
}

// Returns the employee's latest order if it is of the kind asked for; an empty kind accepts any.
// Otherwise it shows the message and returns nothing, so the caller only has to stop. With kind
// "2" and a latest order of kind "1" the message comes up, even if an older order has kind "2".
std::optional<db::PASKYR_Rec> latestOfKind(st::Context& ctx, int tn, const QString& kind, const QString& message) {
    ui::TableUse use(ctx.table<db::PASKYR>());
    db::PASKYR_Rec o{};
    // Only the very last order counts: an earlier one of the kind does not.
    if (!latestOrder(ctx, tn, &o) || (!kind.isEmpty() && o.PR_POZ.str() != kind)) {
        missingData(message);
        return std::nullopt;
    }
    return o;
}

}  // namespace hr::contracts::order_sheet
