// Hostile certificate lists, written here into a temporary folder: each is
// refused with a message naming the bound it passed and its line, after
// reading only a little of the file, in little time and memory.  The memory
// is the growth of this process's peak resident size over the read (the
// kernel lets a process start its peak anew), where the kernel allows it.
#include "../support/sanitized.h"
#include "hr/sick/certificate_list.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>

using namespace hr::sick;

namespace {

const QByteArray kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<ns3:PazymejimuSarasas xmlns:ns3=\"http://www.sodra.lt/epazymos\">\n";
const QByteArray kTail = "\n</ns3:PazymejimuSarasas>\n";

// Writes `part` n times, a megabyte at a time at most.
void repeat(QFile& f, const QByteArray& part, qint64 n) {
    const qint64 perWrite = std::max<qint64>(1, (1 << 20) / part.size());
    const QByteArray block = part.repeated(perWrite);
    for (; n >= perWrite; n -= perWrite) f.write(block);
    if (n > 0) f.write(part.repeated(n));
}

// The growth of this process's peak resident size since start(), in
// kilobytes: the kernel lets a process start its peak anew.  -1 where it
// does not, and under AddressSanitizer.
class PeakGrowth {
public:
    void start() {
        QFile f(QStringLiteral("/proc/self/clear_refs"));
        from_ = !testing_support::kSanitized && f.open(QIODevice::WriteOnly) && f.write("5") == 1 ? statusKb("VmRSS") : -1;
    }
    qint64 kb() const {
        const qint64 peak = from_ > 0 ? statusKb("VmHWM") : -1;
        return peak > 0 ? peak - from_ : -1;
    }

private:
    // A kilobyte figure of /proc/self/status ("VmHWM", "VmRSS"); -1 unknown.
    static qint64 statusKb(const char* key) {
        QFile f(QStringLiteral("/proc/self/status"));
        if (!f.open(QIODevice::ReadOnly)) return -1;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith(key)) return line.mid(qsizetype(qstrlen(key)) + 1).trimmed().split(' ').value(0).toLongLong();
        return -1;
    }
    qint64 from_ = -1;
};

struct Hostile {
    const char* what;
    std::function<void(QFile&)> write;  // after the head
    const char* why;                    // in the message
    int line;
};

TEST(CertificateListBounds, HostileFilesAreRefusedEarlyNamingTheBoundAndTheLine) {
    QTemporaryDir dir;
    const Hostile cases[] = {
        {"an element of 200,000 attributes",
         [](QFile& f) {
             f.write("<ns3:Eilute");
             for (int i = 0; i < 200000; ++i) f.write(" a" + QByteArray::number(i) + "=\"1\"");
             f.write("/>");
         },
         "elemente per daug atributų: leidžiama iki 64", 3},
        {"a text of 50 MB",
         [](QFile& f) {
             f.write("<ns3:Eilute>\n<ns3:AsmensKodas>");
             repeat(f, "x", 50 << 20);
             f.write("</ns3:AsmensKodas></ns3:Eilute>");
         },
         "per ilgas tekstas: leidžiama iki 4096 ženklų", 4},
        {"a text of 8 MB in pieces of 4,000 characters",
         [](QFile& f) {
             f.write("<ns3:Eilute><ns3:AsmensKodas>");
             repeat(f, "<b>" + QByteArray(4000, 'x') + "</b>", 2000);
             f.write("</ns3:AsmensKodas></ns3:Eilute>");
         },
         "per ilgas tekstas: leidžiama iki 4096 ženklų", 3},
        {"a value of 8 MB",
         [](QFile& f) {
             f.write("<ns3:Eilute kas=\"");
             repeat(f, "ž", 4 << 20);
             f.write("\"/>");
         },
         "per ilgas tekstas: leidžiama iki 4096 ženklų", 3},
        {"a comment of 8 MB",
         [](QFile& f) {
             f.write("<!--");
             repeat(f, "- > ", 2 << 20);
             f.write("-->");
         },
         "per ilgas tekstas: leidžiama iki 4096 ženklų", 3},
        {"100,000 elements inside one another",
         [](QFile& f) {
             repeat(f, "<a>", 100000);
             repeat(f, "</a>", 100000);
         },
         "per daug įdėtų elementų: leidžiama iki 64 lygių", 3},
        {"300,000 certificates, a line each", [](QFile& f) { repeat(f, "<ns3:Eilute/>\n", 300000); },
         "per daug biuletenių: leidžiama iki 100000", 3 + 100000},
        {"a file of 140 MB",
         [](QFile& f) {
             f.write("<ns3:Eilute/>");
             f.resize(140 << 20);
         },
         "byla per didelė: leidžiama iki 64 MB", 0},
    };
    PeakGrowth peak;
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("hostile.xml"));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(kHead);
            c.write(f);
            if (f.size() < (100 << 20)) f.write(kTail);
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        peak.start();
        QElapsedTimer t;
        t.start();
        const CertificateList list = readCertificateList(f, path);
        const qint64 ms = t.elapsed();
        const qint64 grewKb = peak.kb();
        std::printf("%-48s %9lld bytes of %10lld read, %5lld ms, peak +%lld KB\n", c.what, static_cast<long long>(f.pos()),
                    static_cast<long long>(f.size()), static_cast<long long>(ms), static_cast<long long>(grewKb));
        EXPECT_TRUE(list.certificates.empty());
        EXPECT_TRUE(list.error.contains(QString::fromUtf8(c.why))) << list.error.toStdString();
        EXPECT_TRUE(list.error.contains(path)) << list.error.toStdString();
        if (c.line) {
            EXPECT_TRUE(list.error.contains(QStringLiteral("(%1 eilutė)").arg(c.line))) << list.error.toStdString();
        }
        // Refused before the file was read to its end: not kept whole.
        EXPECT_LT(f.pos(), f.size() / 2);
        EXPECT_LT(ms, 2000);
        if (grewKb >= 0) {
            EXPECT_LT(grewKb, 100 * 1024);
        }
    }
}

// A list as long as a file may be, of as many certificates as it may hold,
// with a text as long as one may be and an element of as many attributes,
// is read whole; one byte more is refused.
TEST(CertificateListBounds, AListUpToTheBoundsIsRead) {
    QByteArray bytes = kHead;
    const QByteArray one =
        "<ns3:Eilute><ns3:AsmensKodas>38001010001</ns3:AsmensKodas>"
        "<ns3:PazymejimoNumeris>1</ns3:PazymejimoNumeris></ns3:Eilute>\n";
    bytes += one.repeated(kMaxListCertificates);
    bytes += "<ns3:Pastaba>" + QByteArray(kMaxListText, 'x') + "</ns3:Pastaba>\n<ns3:Priedas";
    for (int i = 0; i < kMaxListAttributes; ++i) bytes += " a" + QByteArray::number(i) + "=\"1\"";
    bytes += "/>\n";
    const QByteArray filler = "<ns3:Tarpas>" + QByteArray(1000, 'y') + "</ns3:Tarpas>\n";
    const qsizetype room = kMaxListBytes - bytes.size() - kTail.size();
    bytes += filler.repeated(room / filler.size());
    bytes += QByteArray(room % filler.size(), ' ');
    bytes += kTail;
    ASSERT_EQ(bytes.size(), kMaxListBytes);
    PeakGrowth peak;
    peak.start();
    QElapsedTimer t;
    t.start();
    const CertificateList list = readCertificateList(bytes, QStringLiteral("didelis.xml"));
    std::printf("a list of %lld bytes read in %lld ms, peak +%lld KB\n", static_cast<long long>(bytes.size()),
                static_cast<long long>(t.elapsed()), static_cast<long long>(peak.kb()));
    if (peak.kb() >= 0) {
        EXPECT_LT(peak.kb(), 100 * 1024);
    }
    EXPECT_EQ(list.error, QString());
    EXPECT_EQ(list.certificates.size(), size_t(kMaxListCertificates));
    bytes.insert(bytes.size() - kTail.size(), ' ');
    EXPECT_TRUE(readCertificateList(bytes, QStringLiteral("didelis.xml")).error.contains(QStringLiteral("byla per didelė")));
}

}  // namespace
