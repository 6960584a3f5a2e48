#include "report/document.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPaintDevice>

#include <mutex>

namespace rpt {

QString installedFamily(const QString& f) {
    QString n = f.trimmed().toLower();
    if (n == QLatin1String("arial narrow")) return QStringLiteral("Liberation Sans Narrow");
    if (n == QLatin1String("arial") || n == QLatin1String("microsoft sans serif") || n == QLatin1String("ms sans serif"))
        return QStringLiteral("Liberation Sans");
    if (n == QLatin1String("times new roman")) return QStringLiteral("Liberation Serif");
    if (n == QLatin1String("courier new")) return QStringLiteral("Liberation Mono");
    return f;
}

QFont fontFor(const FontSpec& s, double deviceDpiY) {
    QFont f(installedFamily(s.family));
    // One logical unit is one mil: the font's height in mils is
    // points * 1000 / 72; Qt converts points with the device's resolution.
    f.setPointSizeF(std::max(0.1, s.points * 1000.0 / deviceDpiY));
    f.setBold(s.bold);
    f.setItalic(s.italic);
    f.setUnderline(s.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

namespace {
// A device of 1000 dots per inch measures directly in mils.
QImage& measureDevice() {
    static QImage img = [] {
        QImage i(4, 4, QImage::Format_ARGB32);
        i.setDotsPerMeterX(39370);
        i.setDotsPerMeterY(39370);
        return i;
    }();
    return img;
}
std::mutex measureMutex;
}  // namespace

QSizeF measureText(const FontSpec& s, const QString& text, double widthMils, bool wrap) {
    std::lock_guard lk(measureMutex);
    QImage& dev = measureDevice();
    QFontMetricsF fm(fontFor(s, dev.logicalDpiY()), &dev);
    if (!wrap) return QSizeF(fm.horizontalAdvance(text), fm.height());
    QRectF r = fm.boundingRect(QRectF(0, 0, widthMils, 1e9), Qt::TextWordWrap, text);
    return r.size();
}

QStringList Document::texts(int pageIndex) const {
    QStringList out;
    if (pageIndex < 0 || pageIndex >= count()) return out;
    for (const DrawOp& op : pages[size_t(pageIndex)].ops)
        if (op.kind == DrawOp::Text) out << op.text;
    return out;
}

void paintPage(QPainter& p, const Page& page, const QRectF& target) {
    p.save();
    p.translate(target.topLeft());
    double sx = target.width() / page.size.width(), sy = target.height() / page.size.height();
    p.scale(sx, sy);
    // The device resolution the font sizes are scaled against: the world
    // scale in device pixels per mil times 1000.
    double dpi = p.device() ? p.device()->logicalDpiY() : 96.0;
    for (const DrawOp& op : page.ops) {
        switch (op.kind) {
        case DrawOp::Text: {
            // Fonts: Qt turns points into pixels with the device's dpi before
            // the world scale applies; ask for the size that ends up right.
            QFont f = fontFor(op.font, dpi);
            f.setPointSizeF(std::max(0.01, op.font.points * 1000.0 / dpi));
            p.setFont(f);
            p.setPen(op.color);
            if (op.angle == 0) {
                p.drawText(op.rect, op.flags, op.text);
            } else {
                p.save();
                QPointF c = op.rect.center();
                p.translate(c);
                p.rotate(-op.angle);
                bool quarter = op.angle == 90 || op.angle == 270;
                QSizeF sz = quarter ? QSizeF(op.rect.height(), op.rect.width()) : op.rect.size();
                p.drawText(QRectF(-sz.width() / 2, -sz.height() / 2, sz.width(), sz.height()), op.flags, op.text);
                p.restore();
            }
            break;
        }
        case DrawOp::Rect: {
            QPen pen(op.color);
            pen.setWidthF(op.penMils);
            p.setPen(op.penMils > 0 ? pen : QPen(Qt::NoPen));
            p.setBrush(op.fill.isValid() ? QBrush(op.fill) : QBrush(Qt::NoBrush));
            p.drawRect(op.rect);
            break;
        }
        case DrawOp::Line: {
            QPen pen(op.color);
            pen.setWidthF(op.penMils);
            p.setPen(pen);
            p.drawLine(op.line);
            break;
        }
        case DrawOp::Image:
            if (op.image) p.drawImage(op.rect, *op.image);
            break;
        }
    }
    p.restore();
}

QImage renderPage(const Page& page, double dpi) {
    QSize px(int(page.size.width() * dpi / 1000.0 + 0.5), int(page.size.height() * dpi / 1000.0 + 0.5));
    QImage img(px, QImage::Format_RGB32);
    img.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    img.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintPage(p, page, QRectF(QPointF(0, 0), QSizeF(px)));
    return img;
}

}  // namespace rpt
