// Module pq: links the library and gives its table.
#include "modules/pq.h"

namespace {

// Constant once built, so threads can read it without a lock. The names on the left are fields of
// mod::Pq and must keep its order; those on the right are resolved when the module is loaded, so a
// libpq without one of them fails in dlopen.
const mod::Pq kTable{
    .PQclear = &::PQclear,
    .PQcmdTuples = &::PQcmdTuples,
    .PQconnectdbParams = &::PQconnectdbParams,
    .PQconsumeInput = &::PQconsumeInput,
    .PQenterPipelineMode = &::PQenterPipelineMode,
    .PQerrorMessage = &::PQerrorMessage,
    .PQexecPrepared = &::PQexecPrepared,
    .PQexitPipelineMode = &::PQexitPipelineMode,
    .PQfinish = &::PQfinish,
    .PQfreemem = &::PQfreemem,
    .PQftype = &::PQftype,
    .PQgetResult = &::PQgetResult,
    .PQgetisnull = &::PQgetisnull,
    .PQgetlength = &::PQgetlength,
    .PQgetvalue = &::PQgetvalue,
    .PQhost = &::PQhost,
    .PQnfields = &::PQnfields,
    .PQnotifies = &::PQnotifies,
    .PQntuples = &::PQntuples,
    .PQpipelineSync = &::PQpipelineSync,
    .PQport = &::PQport,
    .PQputCopyData = &::PQputCopyData,
    .PQputCopyEnd = &::PQputCopyEnd,
    .PQresultErrorField = &::PQresultErrorField,
    .PQresultErrorMessage = &::PQresultErrorMessage,
    .PQresultStatus = &::PQresultStatus,
    .PQsendPrepare = &::PQsendPrepare,
    .PQsendQueryParams = &::PQsendQueryParams,
    .PQsendQueryPrepared = &::PQsendQueryPrepared,
    .PQsetNoticeProcessor = &::PQsetNoticeProcessor,
    .PQsocket = &::PQsocket,
    .PQstatus = &::PQstatus,
    .PQtransactionStatus = &::PQtransactionStatus,
};

}  // namespace

// The size given is 264 bytes for 33 pointers of 8 bytes; load() stops the program on any other.
SUITE_MODULE_TABLE(kTable)
