// The server store's client library (libpq): the functions the storage layer
// calls, from module pq (modules/module.h).
#pragma once

#include "modules/module.h"

#include <libpq-fe.h>

namespace mod {

// Only the pointer types come from libpq-fe.h; the functions themselves are linked into the
// module. Adding a field means adding its address in pq_module.cpp and building both sides again.
struct Pq {
    // Ends the life of the result and of the strings PQgetvalue gave from it.
    decltype(&::PQclear) PQclear;
    decltype(&::PQcmdTuples) PQcmdTuples;
    decltype(&::PQconnectdbParams) PQconnectdbParams;
    decltype(&::PQconsumeInput) PQconsumeInput;
    decltype(&::PQenterPipelineMode) PQenterPipelineMode;
    decltype(&::PQerrorMessage) PQerrorMessage;
    decltype(&::PQexecPrepared) PQexecPrepared;
    decltype(&::PQexitPipelineMode) PQexitPipelineMode;
    decltype(&::PQfinish) PQfinish;
    // Frees what PQnotifies returns; PQclear is for results only.
    decltype(&::PQfreemem) PQfreemem;
    decltype(&::PQftype) PQftype;
    // Called until it gives null, which marks the end of a command's results.
    decltype(&::PQgetResult) PQgetResult;
    // Tells a NULL from an empty string, which PQgetvalue shows alike.
    decltype(&::PQgetisnull) PQgetisnull;
    decltype(&::PQgetlength) PQgetlength;
    decltype(&::PQgetvalue) PQgetvalue;
    decltype(&::PQhost) PQhost;
    decltype(&::PQnfields) PQnfields;
    decltype(&::PQnotifies) PQnotifies;
    decltype(&::PQntuples) PQntuples;
    decltype(&::PQpipelineSync) PQpipelineSync;
    decltype(&::PQport) PQport;
    decltype(&::PQputCopyData) PQputCopyData;
    decltype(&::PQputCopyEnd) PQputCopyEnd;
    decltype(&::PQresultErrorField) PQresultErrorField;
    decltype(&::PQresultErrorMessage) PQresultErrorMessage;
    decltype(&::PQresultStatus) PQresultStatus;
    decltype(&::PQsendPrepare) PQsendPrepare;
    decltype(&::PQsendQueryParams) PQsendQueryParams;
    decltype(&::PQsendQueryPrepared) PQsendQueryPrepared;
    decltype(&::PQsetNoticeProcessor) PQsetNoticeProcessor;
    decltype(&::PQsocket) PQsocket;
    decltype(&::PQstatus) PQstatus;
    decltype(&::PQtransactionStatus) PQtransactionStatus;
};

// The table is shared by all threads, but a connection used through it must not be used by two at
// once.
inline const Pq& pq() { return table<Pq>("pq"); }

}  // namespace mod
