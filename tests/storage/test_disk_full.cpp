// A full disk under the embedded store: the failing write and a later open
// name the full disk and the data folder, and what was written before stays.
#include "storage/context.h"
#include "storage/store.h"
#include "tables/employees.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// A small tmpfs mounted for the test's scope (only root may mount one).
class SmallDisk {
public:
    explicit SmallDisk(const QString& at) : at_(QFile::encodeName(at)) {
        if (::geteuid() != 0) {
            why_ = "mounting a small tmpfs needs root";
            return;
        }
        if (::mount("tmpfs", at_.constData(), "tmpfs", 0, "size=1m") != 0) {
            why_ = std::string("tmpfs could not be mounted: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(at_.constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    // Room again, as when the clerk has freed some.
    bool grow() { return ::mount("tmpfs", at_.constData(), "tmpfs", MS_REMOUNT, "size=8m") == 0; }
    const std::string& why() const { return why_; }

private:
    QByteArray at_;
    bool mounted_ = false;
    std::string why_;
};

TEST(DiskFull, TheFullDiskIsNamedAndEarlierRowsStay) {
    QTemporaryDir dir;
    SmallDisk disk(dir.path());
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    QDir root(dir.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("dat")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("vistra")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("darbas")));
    st::StoreConfig cfg;
    cfg.workingDir = root.filePath(QStringLiteral("vistra"));
    cfg.workDir = root.filePath(QStringLiteral("darbas"));
    cfg.ownerPassword = QStringLiteral("qzv");
    cfg.busyTimeoutMs = 3000;
    const QString folder = root.filePath(QStringLiteral("dat"));
    int stored = 0;
    {
        st::Store store(cfg);
        st::Context ctx(store);
        auto& t = ctx.table<db::ZM01D>();
        ASSERT_TRUE(t.create()) << ctx.error().fileText.toStdString();
        ASSERT_TRUE(t.open()) << ctx.error().fileText.toStdString();
        for (int tn = 1; tn < 30000; ++tn) {
            t.clear();
            t.rec.TN = int16_t(tn);
            t.rec.PVT = QStringLiteral("Darbuotojas %1").arg(tn);
            if (!t.add()) break;
            stored = tn;
        }
        ASSERT_LT(stored, 29999) << "the disk never filled";
        ASSERT_GT(stored, 0);
        const QString text = ctx.error().fileText;
        EXPECT_TRUE(text.contains(QStringLiteral("Diske nebeliko vietos"))) << text.toStdString();
        EXPECT_TRUE(text.contains(folder)) << text.toStdString();
        // Another program opening the table meanwhile learns the same.
        st::Store other(cfg);
        st::Context c2(other);
        auto& t2 = c2.table<db::ZM01D>();
        if (!t2.open()) {
            EXPECT_TRUE(c2.error().fileText.contains(QStringLiteral("Diske nebeliko vietos")))
                << c2.error().fileText.toStdString();
            EXPECT_TRUE(c2.error().fileText.contains(folder)) << c2.error().fileText.toStdString();
        }
    }
    // Every row written before the disk filled is there, and nothing else.
    ASSERT_TRUE(disk.grow()) << std::strerror(errno);
    st::Store store(cfg);
    st::Context ctx(store);
    auto& t = ctx.table<db::ZM01D>();
    ASSERT_TRUE(t.open()) << ctx.error().fileText.toStdString();
    t.set(db::ZM01D::TN_KEY);
    int n = 0;
    while (t.next()) {
        ++n;
        EXPECT_EQ(t.rec.TN, n);
        EXPECT_EQ(t.rec.PVT.str(), QStringLiteral("Darbuotojas %1").arg(n));
    }
    EXPECT_EQ(n, stored);
}

}  // namespace
