// A full disk under the embedded store: the failing write names the full
// disk and the data folder, a program starting meanwhile still reads, and
// what was written before stays.
#include "storage/context.h"
#include "storage/store.h"
#include "tables/employees.h"
#include "tables/suite.h"

#include <QDir>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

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
        ASSERT_TRUE(ctx.table<db::PAVAD>().create()) << ctx.error().fileText.toStdString();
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
        // Another program starting meanwhile opens the table and reads it,
        // which needs no room; its first write learns the disk is full.
        st::Store other(cfg);
        st::Context c2(other);
        auto& t2 = c2.table<db::ZM01D>();
        ASSERT_TRUE(t2.open()) << c2.error().fileText.toStdString();
        t2.set(db::ZM01D::TN_KEY);
        int read = 0;
        while (t2.next()) ++read;
        EXPECT_EQ(read, stored);
        t2.clear();
        t2.rec.TN = int16_t(stored + 1);
        EXPECT_FALSE(t2.add());
        EXPECT_TRUE(c2.error().fileText.contains(QStringLiteral("Diske nebeliko vietos"))) << c2.error().fileText.toStdString();
        EXPECT_TRUE(c2.error().fileText.contains(folder)) << c2.error().fileText.toStdString();
        // An open that would keep writers out cannot wait for room; one
        // that keeps nobody out reads.
        st::Store third(cfg);
        st::Context c3(third);
        auto& lists = c3.table<db::PAVAD>();
        EXPECT_FALSE(lists.open(st::M_READWRITE | st::M_DENY_WRITE));
        EXPECT_TRUE(c3.error().fileText.contains(QStringLiteral("Diske nebeliko vietos"))) << c3.error().fileText.toStdString();
        EXPECT_TRUE(lists.open(st::M_READ | st::M_DENY_NONE)) << c3.error().fileText.toStdString();
        lists.close();
        // With room again the write goes in, and from then on the open keeps
        // out a program that would deny writers, as any other open does.
        ASSERT_TRUE(disk.grow()) << std::strerror(errno);
        t.close();
        ASSERT_TRUE(t2.add()) << c2.error().fileText.toStdString();
        EXPECT_FALSE(c3.table<db::ZM01D>().open(st::M_READWRITE | st::M_DENY_WRITE));
        EXPECT_EQ(c3.errorCode(), st::E_LOCKED);
        ASSERT_TRUE(t2.del()) << c2.error().fileText.toStdString();
    }
    // Every row written before the disk filled is there, and nothing else.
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
