// Module cups: links the library and gives its table.
#include "modules/cups.h"

namespace {

// The leading :: names the library's function. A field left out of this list would still compile,
// as a null pointer, and would pass the size check in load(), so a new field in mod::Cups needs
// its line here too.
const mod::Cups kTable{
    .cupsAddOption = &::cupsAddOption,
    .cupsCancelJob2 = &::cupsCancelJob2,
    .cupsCreateJob = &::cupsCreateJob,
    .cupsDoRequest = &::cupsDoRequest,
    .cupsEncryption = &::cupsEncryption,
    .cupsFinishDocument = &::cupsFinishDocument,
    .cupsFreeDests = &::cupsFreeDests,
    .cupsFreeOptions = &::cupsFreeOptions,
    .cupsGetDests2 = &::cupsGetDests2,
    .cupsGetNamedDest = &::cupsGetNamedDest,
    .cupsGetOption = &::cupsGetOption,
    .cupsLastError = &::cupsLastError,
    .cupsLastErrorString = &::cupsLastErrorString,
    .cupsServer = &::cupsServer,
    .cupsStartDocument = &::cupsStartDocument,
    .cupsUser = &::cupsUser,
    .cupsWriteRequestData = &::cupsWriteRequestData,
    .httpAssembleURIf = &::httpAssembleURIf,
    .httpClose = &::httpClose,
    .httpConnect2 = &::httpConnect2,
    .ippAddString = &::ippAddString,
    .ippAddStrings = &::ippAddStrings,
    .ippDelete = &::ippDelete,
    .ippFindAttribute = &::ippFindAttribute,
    .ippGetBoolean = &::ippGetBoolean,
    .ippGetCount = &::ippGetCount,
    .ippGetInteger = &::ippGetInteger,
    .ippGetString = &::ippGetString,
    .ippNewRequest = &::ippNewRequest,
    .ippPort = &::ippPort,
};

}  // namespace

// Reports sizeof(kTable): 30 function pointers, 240 bytes where a pointer takes 8. A program built
// with another number of fields stops at load.
SUITE_MODULE_TABLE(kTable)
