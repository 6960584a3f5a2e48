// What the order printouts share of their page: the newer forms' frame
// (logo, company lines, "ĮSAKYMAS", heading, date and number, paragraph,
// free text, signatory, acknowledgement) as a table of places, the older
// forms' head, date row, box of captions and instruction notes, and the run
// of one page over the company record.
#pragma once

#include "hr/contracts/contract_sheet.h"
#include "hr/contracts/order_sheets.h"
#include "hr/contracts/order_texts.h"
#include "hr/orders/orders.h"
#include "report/pavad_print.h"
#include "report/run.h"

#include <QImage>

#include <memory>
#include <optional>
#include <vector>

namespace hr::contracts::order_sheet {

rpt::FontSpec serif(double points, bool bold = false, bool italic = false);

// A date printed as year "m." month "mėn." day and its tail ("d.").
struct DateRow {
    int y, yearX, yearW, mX, monthX, monthW, menX, dayX, dayW, tailX;
};
void dateRow(sheet::Sheet& s, const DateRow& r, const DateWords& d, const rpt::FontSpec& f,
             const QString& tail = QStringLiteral("d."));

// A text block: place, size, font.
struct Block {
    int y, x, w, h;
    rpt::FontSpec font;
};

// The places of a newer order form, in thousandths of an inch from the
// band's corner (the band `top` below the page's corner and 1000 right).
struct NewOrderFrame {
    QString title;
    int top, width, height;
    int logoX, logoW;  // 83 down, 1083 high
    int zipY[3], zipX, zipW;
    int headingY, headingX;
    int titleY, titleX, titleW;
    DateRow date;
    int numberX;
    Block body, text;
    int signY, headPositionX, headNameX;
    int ackY[3], ackX;  // 0: no acknowledgement rows
};
// What one newer order prints.
struct NewOrderPage {
    std::shared_ptr<const QImage> logo;
    QString heading;
    DateWords date;
    QString number;
    QString paragraph;
    hr::OrderTextState texts;
    QString name;
};
rpt::Layout newOrderLayout(const NewOrderFrame& f, const rpt::ReportSession& s, const NewOrderPage& p);

enum class OrderForm { Hiring, Salary, Transfer, Dismissal };
// The places of each newer form.
const NewOrderFrame& newOrderFrame(OrderForm form);

// The older forms: the form's code at the top right and the company lines.
void oldFormHead(sheet::Sheet& s, const rpt::ReportSession& session, const QString& code, const rpt::FontSpec& codeFont,
                 const rpt::FontSpec& zipFont);
// Captions and values in a box split by a vertical rule.
struct CaptionBox {
    int x, y, w, h, splitX, labelX, valueX;
};
struct CaptionRow {
    int y;
    QString caption, value;
};
void captionBox(sheet::Sheet& s, const CaptionBox& b, const std::vector<CaptionRow>& rows, const rpt::FontSpec& f);
// The older hiring and transfer forms, an order and instruction sheet: the
// heading with the number, the employee and the date, the nature of the
// post, the box of the post's particulars, and the lower half with the
// signatures, the medical check and the induction notes.
struct InstructionFrame {
    QString code;
    rpt::FontSpec codeFont, zipFont;
    int headingX, numberX, numberW, aboutX;
    QString about;
    int nameY, nameX, nameW;
    Qt::Alignment nameAlign;
    int actionX;
    DateRow date;
    int natureY, natureX, natureW;
    CaptionBox box;
    int rowY[6];
    rpt::FontSpec captions;  // under the signature rules
    int height;
};
struct InstructionPage {
    QString number, name, action, nature;
    DateWords date;
    OrderWords words;
    QString category, payLabel, pay, tn;
};
// The page of an order's date and number.
NewOrderPage pageOf(const QString& name, const db::PASKYR_Rec& o, const hr::OrderTextState& texts, const QString& heading,
                    const QString& paragraph);
// A newer order printed: its page with the logo of code 1.
rpt::RunResult printNewOrder(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, OrderForm form, NewOrderPage p);

// The places of the older hiring and transfer forms.
const InstructionFrame& instructionFrame(OrderForm form);
sheet::Sheet instructionSheet(const InstructionFrame& f, const rpt::ReportSession& session, const InstructionPage& p);
// The pay's caption: "Mėnesinis atlyginimas" or "Valandinis atlyginimas (Eur/val)".
QString payLabel(const db::PASKYR_Rec& o);
// The tariff category's name, blank when it is not found.
QString categoryName(st::Context& ctx, int code);
// "12345", blank for 0.
QString numberOrBlank(int64_t n);
// An older form's page: its band 1000 right of and below the page's corner.
rpt::Layout oldOrderLayout(const QString& title, rpt::Band page);

// The page printed once for each company record (there is one), under the
// progress window; a read error of the record gives warning 35.
rpt::RunResult printOrderPage(st::Context& ctx, rpt::Host& host, rpt::Layout l);
// "Trūksta duomenų" with the text and OK.
void missingData(const QString& text);
// The employee's latest order when it is of `kind` (any kind when empty);
// otherwise the message and nullopt.
std::optional<db::PASKYR_Rec> latestOfKind(st::Context& ctx, int tn, const QString& kind, const QString& message);

// A decimal without trailing zeros: 1, 0.5, 1.5.
QString plainNumber(st::Decimal d);
// The names of the unit, position and profession codes (blank for 0 or a
// code not in its list).
OrderWords namesOf(st::Context& ctx, int unit, int position, int profession);

}  // namespace hr::contracts::order_sheet
