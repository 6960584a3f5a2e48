// The programs start without the outside libraries their first window does
// not need: those come from modules loaded on first use.
#include "modules/crypto.h"
#include "modules/cups.h"
#include "modules/curl.h"
#include "modules/office.h"
#include "modules/pq.h"
#include "modules/print.h"
#include "modules/qpdf.h"
#include "modules/sodium.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The libraries a program file names to be loaded with it.
QStringList needed(const QString& program) {
    QProcess p;
    p.start(QStringLiteral("readelf"), {QStringLiteral("-d"), program});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {QStringLiteral("(readelf failed)")};
    QStringList out;
    const QRegularExpression entry(QStringLiteral(R"(\(NEEDED\).*\[(.+)\])"));
    for (const QString& line : QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (const auto m = entry.match(line); m.hasMatch()) out << m.captured(1);
    return out;
}

TEST(Modules, TheProgramsLoadNoDeferredLibraryAtStart) {
    const char* const deferred[] = {"libpq.",   "libcurl.", "libcrypto.", "libssl.",    "libcups.",
                                    "libqpdf.", "libzip.",  "libfreexl.", "libsodium.", "libQt6PrintSupport."};
    for (const char* program : {VISTRA_PATH, VODU_PATH}) {
        const QStringList libs = needed(QString::fromLocal8Bit(program));
        ASSERT_FALSE(libs.isEmpty()) << program;
        ASSERT_FALSE(libs.contains(QStringLiteral("(readelf failed)"))) << program;
        for (const QString& lib : libs)
            for (const char* d : deferred)
                EXPECT_FALSE(lib.startsWith(QLatin1String(d))) << program << " needs " << qPrintable(lib);
    }
}

// Each module loads and gives the functions of its library (the suites of
// the server store, mail, printing, PDF and office files call them for real;
// this one also runs where those are skipped).
TEST(Modules, EveryModuleGivesItsTable) {
    EXPECT_NE(mod::pq().PQconnectdbParams, nullptr);
    EXPECT_NE(mod::curl().curl_easy_perform, nullptr);
    EXPECT_NE(mod::crypto().EVP_aes_256_gcm, nullptr);
    EXPECT_NE(mod::cups().cupsCreateJob, nullptr);
    EXPECT_NE(mod::qpdf().rewrite, nullptr);
    EXPECT_NE(mod::office().zip_open, nullptr);
    EXPECT_NE(mod::sodium().crypto_pwhash_str_verify, nullptr);
    EXPECT_NE(mod::print().pageSizes, nullptr);
}

}  // namespace
