// What the employee's one-page prints share: their fonts, the company
// record read once, a text box that wraps and is cut at its box, the run
// that prints the one band once per company record, and the small forms'
// buttons.
#pragma once

#include "report/band.h"
#include "report/run.h"
#include "storage/context.h"
#include "tables/suite.h"

namespace fm {
class FormWindow;
}

namespace hr::docs {

inline constexpr int kBandWidth = 7250;
inline const rpt::FontSpec kText = rpt::font(QStringLiteral("Arial"), 10);
inline const rpt::FontSpec kBold = rpt::font(QStringLiteral("Arial"), 10, true);
inline const rpt::FontSpec kTitle = rpt::font(QStringLiteral("Arial"), 12, true);
inline const rpt::FontSpec kDateFont = rpt::font(QStringLiteral("Arial"), 9);
inline const rpt::FontSpec kSmall = rpt::font(QStringLiteral("Arial"), 8);
inline const rpt::FontSpec kSmallBold = rpt::font(QStringLiteral("Arial"), 8, true);

// The company record as its first record, and how many records the table
// holds (each prints the document once; none prints nothing).
struct CompanyRecord {
    db::ZIM14_Rec rec{};
    int count = 0;
};
CompanyRecord readCompany(st::Context& ctx);

// A text wrapped inside w: what does not fit the box's height is cut at a
// word, so the box never grows over what lies below it.
rpt::Element boxedText(int x, int y, int w, int h, const QString& text, const rpt::FontSpec& f);

// The layout's detail band 0 printed `times` times, then the preview.
rpt::RunResult runOncePerCompany(rpt::Host& host, int times, rpt::Layout layout);

// "&Tęsti" and "&Atsisakyti" with the parameter windows' hints.
void signButtons(fm::FormWindow& w);

}  // namespace hr::docs
