/*
 * Supplies the prints with data and rows: the record count read here is what callers pass on as
 * the number of rows, and each row prints detail band 0.
 */
#include "hr/documents/print_layout.h"

#include "forms/form.h"
#include "report/document.h"

#include <QPushButton>

namespace hr::docs {

CompanyRecord readCompany(st::Context& ctx) {
    CompanyRecord c;
    auto& z = ctx.table<db::ZIM14>();
    z.set(-1);
    while (z.next()) {
        // The loop goes on after the first record only to count the rest; an empty table leaves a
        // blank record and a count of 0.
        if (c.count++ == 0) c.rec = z.rec;
    }
    ctx.error().clear();
    return c;
}

rpt::Element boxedText(int x, int y, int w, int h, const QString& text, const rpt::FontSpec& f) {
    QString t = text.trimmed();
    // Words are dropped from the end until the rest fits the box.
    while (!t.isEmpty() && rpt::measureText(f, t, w, true).height() > h) {
        const int blank = t.lastIndexOf(QLatin1Char(' '));
        // A single word that is too tall has no blank to cut at, so the text becomes empty and the
        // loop ends.
        t = blank > 0 ? t.left(blank).trimmed() : QString();
    }
    rpt::Element e = rpt::text(x, y, w, h, t, f);
    e.multiline = true;
    return e;
}

rpt::RunResult runOncePerCompany(rpt::Host& host, int times, rpt::Layout layout) {
    // A negative count gives no rows.
    std::vector<int> rows(size_t(std::max(times, 0)), 0);
    rpt::ListWalk<int> walk(std::move(rows), [](rpt::Engine& e, const int&) { e.detail(0); });
    return rpt::runReport(host, walk, std::move(layout));
}

void signButtons(fm::FormWindow& w) {
    w.okButton()->setText(QStringLiteral("&Tęsti"));
    w.okButton()->setToolTip(QStringLiteral("Patvirtiname duomenis ir uždarome langą"));
    w.cancelButton()->setText(QStringLiteral("&Atsisakyti"));
    w.cancelButton()->setToolTip(QStringLiteral("Atsisakome pakeitimų ir uždarome langą"));
}

}  // namespace hr::docs
