// Work-ID certificates to PDF: 5,000 certificates, each with a JPEG photo of
// about 30 kB of its own, laid out three to a page and written as one PDF
// (BENCH_REPS rounds, 3 by default, medians).  Its goals: at most 2 s per
// 1,000 certificates, and the memory the pages keep near the photos'
// stored size (each photo kept as its bytes, decoded only when its page is
// drawn).
#include "hr/documents/certificate_print.h"
#include "report/output.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kCertificates = 5000;

// A photo of about 30 kB: noise over a gradient, so the JPEG does not shrink.
QByteArray photo() {
    QImage img(240, 300, QImage::Format_RGB32);
    QRandomGenerator g(7);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb(x % 256, (y + int(g.bounded(60))) % 256, 128));
    for (int q = 90; q > 10; q -= 5) {
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "JPEG", q);
        if (b.size() <= 32 * 1024) return b;
    }
    return {};
}

long peakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int reps = qEnvironmentVariableIsEmpty("BENCH_REPS") ? 3 : qEnvironmentVariableIntValue("BENCH_REPS");
    const QByteArray jpeg = photo();
    std::vector<hr::docs::Certificate> certs(kCertificates);
    qint64 stored = 0;
    for (int i = 0; i < kCertificates; ++i) {
        hr::docs::Certificate& c = certs[size_t(i)];
        c.company = QStringLiteral("UAB „Bandomoji įmonė“");
        c.name = QStringLiteral("Darbuotojas Nr. %1").arg(i + 1);
        c.number = QString::number(i + 1);
        c.position = QStringLiteral("Vairuotojas");
        c.validity = QStringLiteral("Galioja iki darbo sutarties nutraukimo.");
        c.date = 81000;
        c.contractDate = 80000;
        c.contractNumber = i + 100;
        c.photo = QByteArray(jpeg.constData(), jpeg.size());  // a copy of its own
        stored += c.photo.size();
    }
    const long before = peakKb();
    QTemporaryDir dir;
    std::vector<double> pagesMs, pdfMs;
    long pagesPeak = 0;
    for (int r = 0; r < reps; ++r) {
        QElapsedTimer t;
        t.start();
        rpt::Document d = hr::docs::certificatePages(certs, true);
        pagesMs.push_back(double(t.nsecsElapsed()) / 1e6);
        pagesPeak = std::max(pagesPeak, peakKb());
        t.restart();
        rpt::writePdf(d, dir.filePath(QStringLiteral("pazymejimai.pdf")), {});
        pdfMs.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double total = median(pagesMs) + median(pdfMs);
    std::printf("certificates: %d with photos of %lld bytes each, %d rounds\n", kCertificates, qlonglong(jpeg.size()), reps);
    std::printf("pages %.0f ms, PDF %.0f ms: %.2f s per 1,000 certificates (goal 2 s)\n", median(pagesMs), median(pdfMs),
                total / 1000.0 * 1000.0 / kCertificates);
    std::printf("photos stored %.1f MB; memory grew %.1f MB while the pages were made, %.1f MB to the end\n",
                double(stored) / 1e6, double(pagesPeak - before) / 1024.0, double(peakKb() - before) / 1024.0);
    return 0;
}
