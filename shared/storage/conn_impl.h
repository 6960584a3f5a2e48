// Internal: the two connection kinds and the helpers they share.
#pragma once

#include "storage/connection.h"

namespace st::impl {

std::unique_ptr<Connection> connectSqlite(const ConnectOptions& opt, ErrorState& err);
std::unique_ptr<Connection> connectPostgres(const ConnectOptions& opt, ErrorState& err);

QString newOwnerToken();
// Whether a server connection's session is gone (false for any other kind).
bool pgSessionLost(const Connection& c);
// The connection a holder's token belongs to (the token itself when it is
// a connection's): a holder is alive while its connection is.
inline QString stationOf(const QString& owner) {
    const qsizetype dot = owner.indexOf(QLatin1Char('.'));
    return dot < 0 ? owner : owner.left(dot);
}
QString hostName();
int64_t processStartTicks(int64_t pid);
bool localProcessAlive(int64_t pid, int64_t startTicks);

inline void setEngineError(ErrorState& err, int fileCode, const QString& fileText) {
    err.code = E_FILE_SYSTEM;
    err.text = errorMessage(E_FILE_SYSTEM);
    err.fileCode = fileCode;
    err.fileText = fileText.left(255);
}

// A write or an open that failed for lack of space says so, naming where the
// space ran out (the data folder, or the server), before the engine's text.
inline const QString& diskFullText() {
    static const QString t = QStringLiteral("Diske nebeliko vietos: ");
    return t;
}
inline void setDiskFull(ErrorState& err, int fileCode, const QString& where, const QString& engineText) {
    setEngineError(err, fileCode, diskFullText() + where + QStringLiteral(" (") + engineText + QLatin1Char(')'));
}
// Whether a failure was for lack of space.
inline bool diskFull(const ErrorState& err) { return err.code == E_FILE_SYSTEM && err.fileText.startsWith(diskFullText()); }

inline void setError(ErrorState& err, int code, const QString& fileText = QString()) {
    err.code = code;
    err.text = errorMessage(code);
    err.fileCode = 0;
    err.fileText = fileText.left(255);
}

// The engine code of a server that refused a connection for being full
// (its connection limit, or a role's or database's).
constexpr int kServerFull = 53300;
inline bool serverFullText(const QString& engineText) {
    return engineText.contains(QLatin1String("too many clients")) || engineText.contains(QLatin1String("too many connections")) ||
           engineText.contains(QLatin1String("remaining connection slots"));
}
// What a full server is told as, with what to do: its limit and the
// connections now made when a program of it could ask (-1: not known).
inline QString serverFullMessage(const QString& host, int64_t limit = -1, int64_t connected = -1) {
    QString s = QStringLiteral("Serveris %1 nebeturi laisvų jungčių").arg(host);
    if (limit >= 0) s += QStringLiteral(" (jungčių riba – %1, dabar užimta – %2)").arg(limit).arg(connected);
    else s += QStringLiteral(" (jungčių riba – serverio nustatymas max_connections)");
    return s + QStringLiteral(
                   ". Uždarykite nenaudojamas programas arba paprašykite administratoriaus padidinti "
                   "max_connections ir paleisti serverį iš naujo.");
}
// The server a message of serverFullMessage names.
inline QString serverOfFullMessage(const QString& text) { return text.section(QLatin1Char(' '), 1, 1); }

// The bookkeeping tables every store has.
constexpr const char* kTablesTable = "_tables";      // declared tables and their stored layout
constexpr const char* kSessionsTable = "_sessions";  // live connections, for stale locks
constexpr const char* kHoldsTable = "_holds";        // record holds (embedded store)
constexpr const char* kOpensTable = "_opens";        // open files and their sharing modes
// Values of a parent field no record has any more (Context::keyGone), by
// table and field: rows that still bring them are refused.
constexpr const char* kGoneTable = "_gone_keys";

}  // namespace st::impl
