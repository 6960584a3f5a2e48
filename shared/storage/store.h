// The installation: where the programs' folders are, which database holds
// the shared tables, the owner passwords, and the one function that turns
// the programs' Windows-style file names into paths of this machine.
#pragma once

#include "storage/connection.h"
#include "storage/decl.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

class QSocketNotifier;

namespace st {

class TableState;

struct StoreConfig {
    // The program's working folder: names such as "..\dat\ZIM14" are
    // relative to it.  Its parent is the data folder of the installation.
    QString workingDir;
    // The workstation's work directory ("KOLVERA"): per-workstation work
    // files, never shared.  Empty: the environment, then a per-user default.
    QString workDir;
    Backend backend = Backend::SQLite;
    QString conninfo;  // PostgreSQL connection string (no password: use the libpq password file)
    // Owner passwords of the protected tables: installation settings shared
    // by every program.  A table opened with another password cannot be read.
    QString ownerPassword;
    QString photoOwnerPassword;
    int busyTimeoutMs = 5000;
    int connectTimeoutSec = 10;  // PostgreSQL: a server that does not answer
    // PostgreSQL: the name the server shows for the program's sessions
    // (empty: the program's own name); the connection string may set another.
    QString applicationName;

    // Reads the storage settings of the suite's settings file ("kolvera.ini"
    // in the working folder, section [Duomenys]) over the given defaults.
    static StoreConfig fromSettings(const QString& workingDir);
};

// Which database a file lives in.
enum class StoreKind : uint8_t { Shared, Work };

struct FileLocation {
    StoreKind kind;
    QString path;       // the file's path on this machine
    std::string table;  // the table name in its database
};

class Store {
public:
    explicit Store(StoreConfig cfg);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    const StoreConfig& config() const { return cfg_; }
    // The work directory actually used (created when missing).
    const QString& workDir() const { return workDir_; }
    // The data folder: the parent of the working folder.
    const QString& dataRoot() const { return dataRoot_; }

    // "..\dat\ZIM14" -> /.../dat/ZIM14, matched without regard to case
    // against what exists; "c:\temp\x" and names in the work directory go to
    // the work directory.
    QString path(const QString& fileName) const;
    FileLocation locate(const QString& fileName) const;

    // A new connection to one of the two databases.
    std::unique_ptr<Connection> connect(StoreKind kind, ErrorState& err) const;
    // A window's connection.  On the program's own thread it is a share of
    // the program's connection (processConnection) that keeps the window's
    // holds and opens its own under a token of the window's, so another
    // window of the program is refused as another station is; its
    // transactions take a connection of the pool for their length.  On any
    // other thread (a worker) it is a connection of the pool, its own.
    std::unique_ptr<Connection> share(StoreKind kind, ErrorState& err);
    // The program's pool: a worker or a transaction takes a connection when
    // it needs one and gives it back when it is done, with its transaction
    // rolled back and its holds released, so that it costs no connect.  At
    // most one is kept idle (each is a session on the server).
    std::unique_ptr<Connection> take(StoreKind kind, ErrorState& err);
    void giveBack(StoreKind kind, std::unique_ptr<Connection> c);

    // Owner password of a declaration ("" when it has none).
    QString ownerPassword(Owner o) const;

    // Fault injection for tests of the paths that need a locked or
    // unreadable file (tests run as root, so file permissions cannot make
    // them): every open of the table with this label fails with `code`.
    void setOpenFault(const QString& label, int code);
    void clearOpenFaults();
    int openFault(const char* label) const;

    // The one instance of each process-wide table, shared by all contexts.
    TableState& processState(const TableDecl& d);
    std::recursive_mutex& processMutex() { return processMutex_; }
    // The connection process-wide tables use outside a context's
    // transaction (their open bookkeeping and holds outlive any window).
    Connection* processConnection(StoreKind kind, ErrorState& err);
    // Watches the program's connection for what the server sends while the
    // program waits for its user (see Connection::listenSocket) and takes
    // it in from the event loop of the program's own thread.
    void watchServer(StoreKind kind);
    // Called on the program's thread, from its event loop, each time the
    // server has told of committed changes (Connection::watchChanges): a
    // list asks its table's count (Table::changesTold) and rebuilds its
    // page.  The listener is called for as long as what is given back lives.
    std::shared_ptr<void> listenForChanges(std::function<void()> told);

private:
    void takeFromServer(int kind);
    void tellServerFull(StoreKind kind, ErrorState& err);
    void closeIdleLater(StoreKind kind);
    StoreConfig cfg_;
    QString workDir_, dataRoot_, workingDir_;
    std::recursive_mutex processMutex_;
    std::unordered_map<const TableDecl*, std::unique_ptr<TableState>> process_;
    std::unique_ptr<Connection> processConns_[2];
    // After the connections, so it goes before them.
    std::unique_ptr<QSocketNotifier> serverIn_[2];
    std::mutex poolMutex_;
    std::vector<std::unique_ptr<Connection>> idle_[2];
    std::thread::id home_;
    std::atomic<uint64_t> shares_{0};
    std::unordered_map<QString, int> openFaults_;
    // Of the program's thread only.
    std::vector<std::weak_ptr<std::function<void()>>> listeners_;
    uint64_t toldSeen_[2] = {0, 0};
};

// Whether a process of this machine with this id is running.
bool processRunning(int64_t pid);

// Whether a file-system type (statfs f_type) is a network file system, on
// which the embedded store's write-ahead log does not work.
bool isNetworkFileSystem(int64_t fsType);
// The file-system type of a folder; a test may put its own answer in place
// (nullptr restores statfs).
int64_t fileSystemType(const QString& folder);
using FileSystemProbe = int64_t (*)(const QString& folder);
void setFileSystemProbe(FileSystemProbe probe);

// Case-insensitive resolution of a path against what exists on disk: each
// component that does not exist as written is replaced by an existing entry
// that differs only in case.
QString resolveCaseInsensitive(const QString& path);

// Locating many files at once: while a batch is alive on a thread, each
// folder the names are resolved in is looked at once, the first time, and
// its names are taken from that one listing; a name resolved after the
// outermost batch ends sees the folder as it is then.
class FolderBatch {
public:
    FolderBatch();
    ~FolderBatch();
    FolderBatch(const FolderBatch&) = delete;
    FolderBatch& operator=(const FolderBatch&) = delete;
};

}  // namespace st
