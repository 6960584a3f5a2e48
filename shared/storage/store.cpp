#include "storage/store.h"

#include "storage/close_batch.h"
#include "storage/conn_impl.h"
#include "storage/database_name.h"
#include "storage/pool.h"
#include "storage/run.h"
#include "storage/table.h"
#include "storage/window_conn.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <time.h>
#include <unordered_map>
#include <vector>

namespace st {

StoreConfig StoreConfig::fromSettings(const QString& workingDir) {
    StoreConfig c;
    c.workingDir = workingDir;
    QString ini = resolveCaseInsensitive(QDir(workingDir).filePath(QStringLiteral("kolvera.ini")));
    QSettings s(ini, QSettings::IniFormat);
    s.beginGroup(QStringLiteral("Duomenys"));
    QString kind = s.value(QStringLiteral("Tipas")).toString().trimmed().toLower();
    if (kind == QLatin1String("postgresql") || kind == QLatin1String("pg")) c.backend = Backend::PostgreSQL;
    c.conninfo = s.value(QStringLiteral("Jungtis")).toString();
    c.ownerPassword = s.value(QStringLiteral("Savininkas")).toString();
    c.photoOwnerPassword = s.value(QStringLiteral("SavininkasNuotraukos")).toString();
    c.busyTimeoutMs = s.value(QStringLiteral("Laukti"), 5000).toInt();
    s.endGroup();
    return c;
}

namespace {

// The names in a folder, listed again only when the folder changed: every
// table's file name is resolved on each open, and most of them are no files
// at all.  A folder's change time moves in coarse steps, so a listing is
// kept only when it was taken more than a second after the last change.
QStringList entriesOf(const QString& dir) {
    struct Listing {
        timespec changed{};
        QStringList entries;
    };
    static std::mutex m;
    static std::map<QString, Listing> listings;
    struct stat sb {};
    const bool stated = ::stat(QFile::encodeName(dir).constData(), &sb) == 0;
    if (stated) {
        std::lock_guard<std::mutex> g(m);
        auto it = listings.find(dir);
        if (it != listings.end() && it->second.changed.tv_sec == sb.st_mtim.tv_sec &&
            it->second.changed.tv_nsec == sb.st_mtim.tv_nsec)
            return it->second.entries;
    }
    QStringList entries = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    timespec now{};
    if (stated && ::clock_gettime(CLOCK_REALTIME, &now) == 0 && now.tv_sec > sb.st_mtim.tv_sec + 1) {
        std::lock_guard<std::mutex> g(m);
        listings[dir] = Listing{sb.st_mtim, entries};
    }
    return entries;
}

// The folders the locates of this thread's batch looked into, each as it
// was the first time: whether it is a folder, and its names.
struct SeenFolder {
    bool isDir = false;
    QStringList entries;
};
thread_local int folderBatches = 0;
thread_local std::map<QString, SeenFolder> seenFolders;

const SeenFolder& seenFolder(const QString& dir) {
    auto it = seenFolders.find(dir);
    if (it == seenFolders.end()) {
        SeenFolder f;
        f.isDir = QFileInfo(dir).isDir();
        if (f.isDir) f.entries = entriesOf(dir);
        it = seenFolders.emplace(dir, std::move(f)).first;
    }
    return it->second;
}

QStringList namesIn(const QString& dir) { return folderBatches ? seenFolder(dir).entries : entriesOf(dir); }

// The path whose last name (after `slash`) is spelled as the folder's entry
// spells it: as written when the folder holds it so, else the entry that
// differs from it only in case, else as written (no such file).
QString spelledIn(const QStringList& entries, const QString& dir, const QString& clean, qsizetype slash) {
    const QStringView name = QStringView(clean).mid(slash + 1);
    if (entries.contains(name)) return clean;
    for (const QString& e : entries)
        if (QStringView(e).compare(name, Qt::CaseInsensitive) == 0) return dir + QLatin1Char('/') + e;
    return clean;
}

}  // namespace

FolderBatch::FolderBatch() { ++folderBatches; }
FolderBatch::~FolderBatch() {
    if (!--folderBatches) seenFolders.clear();
}

QString resolveCaseInsensitive(const QString& path) {
    QString clean = QDir::cleanPath(path);
    const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
    if (folderBatches && slash > 0) {
        const QString dir = clean.left(slash);
        if (const SeenFolder& seen = seenFolder(dir); seen.isDir) return spelledIn(seen.entries, dir, clean, slash);
    }
    if (QFileInfo::exists(clean)) return clean;
    // Most often only the last name is not there as written (a table kept in
    // the database has no file): its folder is, so only that name is looked
    // for, among the folder's entries, without looking at every folder above.
    if (slash > 0) {
        const QString dir = clean.left(slash);
        if (QFileInfo(dir).isDir()) return spelledIn(entriesOf(dir), dir, clean, slash);
    }
    QStringList parts = clean.split(QLatin1Char('/'));
    QString cur = clean.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    for (int i = 0; i < parts.size(); ++i) {
        const QString& p = parts[i];
        if (p.isEmpty()) continue;
        QString cand = cur.isEmpty() ? p : (cur.endsWith(QLatin1Char('/')) ? cur + p : cur + QLatin1Char('/') + p);
        if (!QFileInfo::exists(cand)) {
            const QStringList entries = namesIn(cur.isEmpty() ? QStringLiteral(".") : cur);
            for (const QString& e : entries) {
                if (e.compare(p, Qt::CaseInsensitive) == 0) {
                    cand = cur.isEmpty() ? e : (cur.endsWith(QLatin1Char('/')) ? cur + e : cur + QLatin1Char('/') + e);
                    break;
                }
            }
        }
        cur = cand;
    }
    return cur;
}

bool processRunning(int64_t pid) { return impl::localProcessAlive(pid, -1); }

bool isNetworkFileSystem(int64_t fsType) {
    switch (uint32_t(fsType)) {
        case 0x6969:      // NFS
        case 0x517B:      // SMB
        case 0xFF534D42:  // CIFS
        case 0xFE534D42:  // SMB2
        case 0x564C:      // NCP
        case 0x73757245:  // Coda
        case 0x5346414F:  // AFS
        case 0x6B414653:  // kAFS
        case 0x01021997:  // 9P
        case 0x00C36400:  // Ceph
        case 0x01161970:  // GFS2
        case 0x7461636F:  // OCFS2
        case 0x0BD00BD0:  // Lustre
        case 0x47504653:  // GPFS
            return true;
        default: return false;
    }
}

namespace {

std::atomic<FileSystemProbe> fsProbe{nullptr};

}  // namespace

void setFileSystemProbe(FileSystemProbe probe) { fsProbe = probe; }

int64_t fileSystemType(const QString& folder) {
    if (FileSystemProbe p = fsProbe.load()) return p(folder);
    struct statfs st {};
    if (::statfs(QFile::encodeName(folder).constData(), &st) != 0) return 0;
    return int64_t(st.f_type);
}

namespace {

QString defaultWorkDir() {
    QString env = QProcessEnvironment::systemEnvironment().value(QStringLiteral("KOLVERA"));
    if (!env.isEmpty()) return env;
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/kolvera");
}

std::string makeTableName(const QString& rel, const char* lead) {
    QString low = rel.toLower();
    std::string out = lead;
    for (QChar c : low) {
        char16_t u = c.unicode();
        out += (u < 128 && (std::isalnum(int(u)))) ? char(u) : '_';
        if (out.size() > 40) break;
    }
    QByteArray h = QCryptographicHash::hash(low.toUtf8(), QCryptographicHash::Sha1).toHex().left(6);
    return out + "_" + h.toStdString();
}

std::string tableNameFor(const QString& rel, const char* lead) {
    // The name follows from the file's name alone, and a window opens the
    // same few dozen files each time it is opened: each is named once.
    static std::mutex m;
    static std::map<std::pair<std::string, QString>, std::string> named;
    std::pair<std::string, QString> key(lead, rel);
    {
        std::lock_guard<std::mutex> g(m);
        auto it = named.find(key);
        if (it != named.end()) return it->second;
    }
    std::string out = makeTableName(rel, lead);
    std::lock_guard<std::mutex> g(m);
    if (named.size() > 4096) named.clear();
    named.emplace(std::move(key), out);
    return out;
}

bool under(const QString& path, const QString& dir) {
    // As path.startsWith(dir + '/'), without making that text each time.
    return !dir.isEmpty() && path.size() > dir.size() && path.at(dir.size()) == QLatin1Char('/') &&
           QStringView(path).left(dir.size()).compare(dir, Qt::CaseInsensitive) == 0;
}

}  // namespace

Store::Store(StoreConfig cfg) : cfg_(std::move(cfg)), home_(std::this_thread::get_id()) {
    workingDir_ = QDir::cleanPath(QDir(cfg_.workingDir.isEmpty() ? QDir::currentPath() : cfg_.workingDir).absolutePath());
    dataRoot_ = QDir::cleanPath(workingDir_ + QStringLiteral("/.."));
    workDir_ = QDir::cleanPath(QDir(cfg_.workDir.isEmpty() ? defaultWorkDir() : cfg_.workDir).absolutePath());
    QDir().mkpath(workDir_);
}

namespace {

// The pool's count of the server connections a program has out, beside
// the program's own and the idle one, so that it never holds more than
// kProgramConnections.  Kept per store; guarded by the store's pool mutex.
struct Seats {
    std::atomic<int> out{0};  // given out by take and not given back
    int waiting = 0;          // workers waiting for one
    // Given back while a worker waited: for the worker, not for the idle
    // place the program's own thread would take it from again.
    std::vector<std::unique_ptr<Connection>> handed;
    std::condition_variable freed;
    // Since when the idle one is idle, and what closes it after a while
    // (made on the program's own thread, where its event loop runs).
    std::chrono::steady_clock::time_point idleSince;
    std::unique_ptr<QTimer> idleTimer;
};

// How long a connection of the pool stays idle before it is closed: a
// program idle at its frame keeps its own connection only, so a server's
// connections go as far as one a program; one saving now and again keeps
// the spare one.
std::atomic<int64_t> idleKeepMs{10000};

std::mutex& seatsMutex() {
    static std::mutex m;
    return m;
}

std::unordered_map<const Store*, std::unique_ptr<Seats>>& allSeats() {
    static std::unordered_map<const Store*, std::unique_ptr<Seats>> all;
    return all;
}

Seats& seatsOf(const Store* s) {
    std::lock_guard<std::mutex> g(seatsMutex());
    auto& p = allSeats()[s];
    if (!p) p = std::make_unique<Seats>();
    return *p;
}

// A run's try-take: only while one is left beside it.
thread_local bool spareOnly = false;

// A worker that found the pool's connections out waits this long for one
// to come back before it connects beyond the bound: a program's own thread
// that keeps a transaction open across a question would otherwise stop it
// for as long as the question stays up.
constexpr auto kSeatWait = std::chrono::seconds(10);
// A server that refused a connection for being full: a program that has
// connections of its own out waits this long for one of them to come back.
constexpr auto kFullWait = std::chrono::seconds(5);

}  // namespace

namespace {
// The program's connections whose session was lost, kept while their store
// lives.
std::mutex& lostMutex() {
    static std::mutex m;
    return m;
}
std::unordered_map<const Store*, std::vector<std::unique_ptr<Connection>>>& lostProgramConnections() {
    static std::unordered_map<const Store*, std::vector<std::unique_ptr<Connection>>> lost;
    return lost;
}
}  // namespace

Store::~Store() {
    // Process-wide tables give back their opens and holds before their
    // connections go.
    for (auto& [d, p] : process_) {
        if (p->heldOn) p->heldOn->releaseAll();
    }
    process_.clear();
    std::vector<std::unique_ptr<Connection>> lost;
    {
        std::lock_guard<std::mutex> k(lostMutex());
        auto it = lostProgramConnections().find(this);
        if (it != lostProgramConnections().end()) {
            lost = std::move(it->second);
            lostProgramConnections().erase(it);
        }
    }
    std::lock_guard<std::mutex> g(seatsMutex());
    allSeats().erase(this);
}

QString Store::path(const QString& fileName) const {
    QString n = fileName.trimmed();
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.size() >= 2 && n.at(1) == QLatin1Char(':') && n.at(0).isLetter()) {
        QString rest = n.mid(2);
        // The Windows default work directory is this machine's work directory.
        if (rest.startsWith(QLatin1String("/temp/"), Qt::CaseInsensitive) ||
            rest.compare(QLatin1String("/temp"), Qt::CaseInsensitive) == 0)
            return resolveCaseInsensitive(workDir_ + rest.mid(5));
        n = rest.isEmpty() ? QStringLiteral("/") : rest;
    }
    if (!n.startsWith(QLatin1Char('/'))) n = workingDir_ + QLatin1Char('/') + n;
    return resolveCaseInsensitive(n);
}

FileLocation Store::locate(const QString& fileName) const {
    FileLocation loc;
    loc.path = path(fileName);
    if (under(loc.path, workDir_)) {
        loc.kind = StoreKind::Work;
        loc.table = tableNameFor(loc.path.mid(workDir_.size() + 1), "w_");
    } else {
        loc.kind = StoreKind::Shared;
        loc.table =
            under(loc.path, dataRoot_) ? tableNameFor(loc.path.mid(dataRoot_.size() + 1), "t_") : tableNameFor(loc.path, "x_");
    }
    return loc;
}

std::unique_ptr<Connection> Store::connect(StoreKind kind, ErrorState& err) const {
    ConnectOptions o;
    o.busyTimeoutMs = cfg_.busyTimeoutMs;
    o.connectTimeoutSec = cfg_.connectTimeoutSec;
    o.applicationName = cfg_.applicationName.isEmpty() ? QCoreApplication::applicationName() : cfg_.applicationName;
    if (kind == StoreKind::Work) {
        o.sqliteFile = databaseName(*this, kind);
    } else if (cfg_.backend == Backend::PostgreSQL) {
        o.backend = Backend::PostgreSQL;
        o.conninfo = cfg_.conninfo;
    } else {
        QString dat = resolveCaseInsensitive(dataRoot_ + QStringLiteral("/dat"));
        if (!QFileInfo(dat).isDir()) {
            err.code = E_PATH;
            err.text = errorMessage(E_PATH);
            err.fileText = dat;
            return nullptr;
        }
        // The embedded store's write-ahead log needs memory shared between
        // its users, which a network file system does not give: several
        // computers over one folder would corrupt the data.  Several
        // programs on one computer share a local folder.
        if (isNetworkFileSystem(fileSystemType(dat))) {
            err.code = E_FILE_SYSTEM;
            err.text = errorMessage(E_FILE_SYSTEM);
            err.fileCode = 0;
            err.fileText = QStringLiteral(
                               "Duomenų aplankas %1 yra tinklo diske, o jame duomenų bazė sugestų. "
                               "Kelių kompiuterių bendriems duomenims naudokite PostgreSQL serverį "
                               "(kolvera.ini [Duomenys] Tipas=PostgreSQL).")
                               .arg(QDir::toNativeSeparators(dat));
            return nullptr;
        }
        o.sqliteFile = databaseName(*this, kind);
    }
    return st::connect(o, err);
}

QString databaseName(const Store& s, StoreKind kind) {
    if (kind == StoreKind::Work) return s.workDir() + QStringLiteral("/darbo.db");
    if (s.config().backend == Backend::PostgreSQL) {
        static const QRegularExpression password(QStringLiteral("\\bpassword\\s*=\\s*('([^'\\\\]|\\\\.)*'|\\S*)"));
        QString c = s.config().conninfo;
        return QStringLiteral("PostgreSQL ") + c.remove(password).simplified();
    }
    return resolveCaseInsensitive(s.dataRoot() + QStringLiteral("/dat")) + QStringLiteral("/duomenys.db");
}

QString Store::ownerPassword(Owner o) const {
    switch (o) {
        case Owner::Main: return cfg_.ownerPassword;
        case Owner::Photo: return cfg_.photoOwnerPassword;
        case Owner::None: break;
    }
    return QString();
}

TableState& Store::processState(const TableDecl& d) {
    std::lock_guard<std::recursive_mutex> g(processMutex_);
    auto& p = process_[&d];
    if (!p) {
        p = std::make_unique<TableState>(d);
        p->mutex = &processMutex_;
    }
    return *p;
}

void Store::setOpenFault(const QString& label, int code) {
    std::lock_guard<std::recursive_mutex> g(processMutex_);
    openFaults_[label.toUpper()] = code;
}

void Store::clearOpenFaults() {
    std::lock_guard<std::recursive_mutex> g(processMutex_);
    openFaults_.clear();
}

int Store::openFault(const char* label) const {
    if (openFaults_.empty()) return 0;
    auto it = openFaults_.find(QString::fromLatin1(label).toUpper());
    return it == openFaults_.end() ? 0 : it->second;
}

std::unique_ptr<Connection> Store::share(StoreKind kind, ErrorState& err) {
    if (std::this_thread::get_id() != home_) return take(kind, err);
    Connection* base = processConnection(kind, err);
    if (!base) return nullptr;
    QString owner = base->owner() + QLatin1Char('.') + QString::number(++shares_);
    return std::make_unique<WindowConnection>(*this, kind, base, processMutex_, std::move(owner));
}

std::unique_ptr<Connection> takeSpare(Store& store, StoreKind kind) {
    spareOnly = true;
    ErrorState e;
    std::unique_ptr<Connection> c = store.take(kind, e);
    spareOnly = false;
    return c;
}

void forgetTaken(Store& store, StoreKind kind) {
    if (store.config().backend != Backend::PostgreSQL || kind != StoreKind::Shared) return;
    Seats& s = seatsOf(&store);
    --s.out;
    // A worker waiting under the pool's lock may miss this; it looks again
    // soon (see Store::take).
    s.freed.notify_all();
}

std::unique_ptr<Connection> Store::take(StoreKind kind, ErrorState& err) {
    const bool spare = spareOnly;
    spareOnly = false;
    auto& idle = idle_[int(kind)];
    // Only the server's sessions are counted: the embedded store's
    // connections cost a file handle.
    if (cfg_.backend != Backend::PostgreSQL || kind != StoreKind::Shared) {
        {
            std::lock_guard<std::mutex> g(poolMutex_);
            if (!idle.empty()) {
                std::unique_ptr<Connection> c = std::move(idle.back());
                idle.pop_back();
                return c;
            }
        }
        return connect(kind, err);
    }
    constexpr int kPooled = kProgramConnections - 1;
    Seats& s = seatsOf(this);
    const bool home = std::this_thread::get_id() == home_;
    const auto deadline = std::chrono::steady_clock::now() + kSeatWait;
    bool yielded = false;
    std::unique_lock<std::mutex> g(poolMutex_);
    for (;;) {
        // One known to have lost its server is not given out.
        std::erase_if(idle, [](const std::unique_ptr<Connection>& c) { return sessionLost(*c); });
        std::erase_if(s.handed, [](const std::unique_ptr<Connection>& c) { return sessionLost(*c); });
        const int free = kPooled - s.out - int(s.handed.size());
        if (spare) {
            // A run reads as without a snapshot rather than leave nothing
            // for a worker or a transaction.
            if (free < 2 || s.waiting > 0) return nullptr;
        } else if (!home && !s.handed.empty()) {
            std::unique_ptr<Connection> c = std::move(s.handed.back());
            s.handed.pop_back();
            ++s.out;
            return c;
        }
        if (!idle.empty() && (home || s.handed.empty())) {
            std::unique_ptr<Connection> c = std::move(idle.back());
            idle.pop_back();
            ++s.out;
            return c;
        }
        if (free - int(idle.size()) > 0) break;
        if (home) {
            // The program's own thread never waits (what it waits for may
            // be its own): a run of its own gives up its snapshot and reads
            // as without one; failing that, it goes beyond the bound.
            if (yielded) break;
            yielded = true;
            g.unlock();
            const bool gave = Run::yieldReads(*this);
            g.lock();
            if (!gave) break;
            continue;
        }
        if (std::chrono::steady_clock::now() >= deadline) break;
        ++s.waiting;
        s.freed.wait_until(g, std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(100)));
        --s.waiting;
    }
    ++s.out;
    g.unlock();
    std::unique_ptr<Connection> c = connect(kind, err);
    if (!c) {
        std::unique_lock<std::mutex> k(poolMutex_);
        --s.out;
        s.freed.notify_all();
        if (err.fileCode == impl::kServerFull) {
            // The server is full: one of the program's own connections in
            // use (a worker's, a transaction's) takes no other program's
            // place once it comes back.  Nothing was begun, so nothing is
            // lost when none does.
            const auto until = std::chrono::steady_clock::now() + kFullWait;
            for (;;) {
                if (!s.handed.empty() || !idle.empty()) {
                    auto& from = !s.handed.empty() ? s.handed : idle;
                    c = std::move(from.back());
                    from.pop_back();
                    ++s.out;
                    err.clear();
                    return c;
                }
                if (s.out == 0 || std::chrono::steady_clock::now() >= until) break;
                ++s.waiting;
                s.freed.wait_until(k, std::min(until, std::chrono::steady_clock::now() + std::chrono::milliseconds(100)));
                --s.waiting;
            }
            k.unlock();
            tellServerFull(kind, err);
        }
    }
    return c;
}

// The full server's message with its limit and the connections made now,
// asked on the program's own connection.
void Store::tellServerFull(StoreKind kind, ErrorState& err) {
    std::lock_guard<std::recursive_mutex> g(processMutex_);
    Connection* own = processConns_[int(kind)].get();
    if (!own || sessionLost(*own)) return;
    Rows r;
    ErrorState e;
    if (!own->exec("SELECT current_setting('max_connections')::bigint, count(*) FROM pg_stat_activity "
                   "WHERE backend_type = 'client backend'",
                   {}, &r, e) ||
        r.count() == 0)
        return;
    err.fileText = impl::serverFullMessage(impl::serverOfFullMessage(err.fileText), r.at(0, 0).i, r.at(0, 1).i).left(255);
}

void setPoolIdleKeep(std::chrono::milliseconds keep) { idleKeepMs = keep.count(); }

// On the program's own thread: closes the pool's idle connection once it
// has been idle a while.
void Store::closeIdleLater(StoreKind kind) {
    if (kind != StoreKind::Shared || cfg_.backend != Backend::PostgreSQL) return;
    if (!QCoreApplication::instance() || std::this_thread::get_id() != home_ ||
        QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    Seats& s = seatsOf(this);
    if (s.idleTimer) return;
    s.idleTimer = std::make_unique<QTimer>();
    s.idleTimer->setInterval(1000);
    QObject::connect(s.idleTimer.get(), &QTimer::timeout, [this, &s] {
        std::unique_ptr<Connection> old;
        {
            std::lock_guard<std::mutex> g(poolMutex_);
            auto& idle = idle_[int(StoreKind::Shared)];
            if (!idle.empty() && std::chrono::steady_clock::now() - s.idleSince >= std::chrono::milliseconds(idleKeepMs.load())) {
                old = std::move(idle.back());
                idle.pop_back();
            }
        }
    });
    s.idleTimer->start();
}

void Store::giveBack(StoreKind kind, std::unique_ptr<Connection> c) {
    if (!c) return;
    c->rollback();
    c->endRead();
    c->releaseAll();
    c->flushLater();
    CloseBatch::sent(c.get());
    // A window's share ends with the window (it is no session of its own).
    if (dynamic_cast<WindowConnection*>(c.get())) return;
    const bool counted = cfg_.backend == Backend::PostgreSQL && kind == StoreKind::Shared;
    Seats* s = counted ? &seatsOf(this) : nullptr;
    std::unique_ptr<Connection> dropped;
    {
        std::lock_guard<std::mutex> g(poolMutex_);
        if (s && s->out > 0) --s->out;
        // One that lost its server is not kept, nor more than one idle one.
        if (!c->usable()) dropped = std::move(c);
        else if (s && s->waiting > 0) s->handed.push_back(std::move(c));
        else if (idle_[int(kind)].empty()) {
            idle_[int(kind)].push_back(std::move(c));
            if (s) s->idleSince = std::chrono::steady_clock::now();
        } else {
            dropped = std::move(c);
        }
        if (s) s->freed.notify_all();
    }
    closeIdleLater(kind);
}

void Store::watchServer(StoreKind kind) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread() || std::this_thread::get_id() != home_) return;
    std::lock_guard<std::recursive_mutex> g(processMutex_);
    Connection* c = processConns_[int(kind)].get();
    const int fd = c ? c->listenSocket() : -1;
    if (fd < 0) return;
    auto& n = serverIn_[int(kind)];
    if (!n || n->socket() != fd) {
        n = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(n.get(), &QSocketNotifier::activated, n.get(), [this, k = int(kind)] { takeFromServer(k); });
    }
    n->setEnabled(true);
}

void Store::takeFromServer(int kind) {
    QSocketNotifier* n = serverIn_[kind].get();
    // Another thread on the connection takes in what came before its own
    // statement; the socket is looked at again a moment later.
    std::unique_lock<std::recursive_mutex> g(processMutex_, std::try_to_lock);
    if (!g.owns_lock()) {
        n->setEnabled(false);
        QTimer::singleShot(50, n, [n] { n->setEnabled(true); });
        return;
    }
    Connection* c = processConns_[kind].get();
    if (!c || c->listenSocket() != n->socket()) {
        n->setEnabled(false);
        return;
    }
    c->takeIn();
    // A lost session leaves its socket readable for good.
    if (c->listenSocket() < 0) n->setEnabled(false);
    const uint64_t told = c->changesTold();
    if (told == toldSeen_[kind]) return;
    toldSeen_[kind] = told;
    // The listeners read their tables again: not under the lock another
    // thread may wait for, and only those still listening when their turn
    // comes (one may close another's window).
    std::erase_if(listeners_, [](const auto& l) { return l.expired(); });
    const std::vector<std::weak_ptr<std::function<void()>>> now = listeners_;
    g.unlock();
    for (const auto& l : now)
        if (const auto f = l.lock()) (*f)();
}

std::shared_ptr<void> Store::listenForChanges(std::function<void()> told) {
    auto f = std::make_shared<std::function<void()>>(std::move(told));
    listeners_.push_back(f);
    return f;
}

Connection* Store::processConnection(StoreKind kind, ErrorState& err) {
    std::lock_guard<std::recursive_mutex> g(processMutex_);
    auto& c = processConns_[int(kind)];
    // One whose session was lost is put aside (the windows' shares and the
    // process-wide tables still point at it) and a new one made: the holds
    // it carried are gone.
    if (c && sessionLost(*c)) {
        std::lock_guard<std::mutex> k(lostMutex());
        lostProgramConnections()[this].push_back(std::move(c));
    }
    if (!c) c = connect(kind, err);
    return c.get();
}

}  // namespace st
