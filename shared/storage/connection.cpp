#include "storage/connection.h"

#include "storage/conn_impl.h"

#include <QFile>
#include <QSysInfo>
#include <QUuid>

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace st {

std::string quoteIdent(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += "\"\"";
        else out += c;
    }
    return out + "\"";
}

namespace impl {

QString newOwnerToken() { return QUuid::createUuid().toString(QUuid::Id128); }

QString hostName() {
    static const QString h = QSysInfo::machineHostName();
    return h;
}

int64_t processStartTicks(int64_t pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    QByteArray s = f.readAll();
    // The command name is in parentheses and may hold blanks: count fields
    // from the last ')'.
    int close = s.lastIndexOf(')');
    if (close < 0) return -1;
    QList<QByteArray> rest = s.mid(close + 2).split(' ');
    // Field 3 is the first after the name; the start time is field 22.
    if (rest.size() < 20) return -1;
    return rest[19].toLongLong();
}

bool localProcessAlive(int64_t pid, int64_t startTicks) {
    if (pid <= 0) return false;
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM) return false;
    int64_t now = processStartTicks(pid);
    return now < 0 || startTicks < 0 || now == startTicks;
}

}  // namespace impl

std::unique_ptr<Connection> connect(const ConnectOptions& opt, ErrorState& err) {
    if (opt.backend == Backend::PostgreSQL) return impl::connectPostgres(opt, err);
    return impl::connectSqlite(opt, err);
}

}  // namespace st
