// The print server's client library (libcups): the functions the delivery to
// the system's printers calls, from module cups (modules/module.h).
#pragma once

#include "modules/module.h"

#include <cups/cups.h>

namespace mod {

// Each field takes its type from the library's own declaration, so calls through the table are
// checked as direct ones are. decltype does not evaluate its operand, so including this header
// needs no linking to libcups.
struct Cups {
    // Returns the new option count and may move the array; both go into the next call and at last
    // into cupsFreeOptions.
    decltype(&::cupsAddOption) cupsAddOption;
    decltype(&::cupsCancelJob2) cupsCancelJob2;
    decltype(&::cupsCreateJob) cupsCreateJob;
    // Frees the request it is given; only the response is left for ippDelete.
    decltype(&::cupsDoRequest) cupsDoRequest;
    decltype(&::cupsEncryption) cupsEncryption;
    decltype(&::cupsFinishDocument) cupsFinishDocument;
    decltype(&::cupsFreeDests) cupsFreeDests;
    decltype(&::cupsFreeOptions) cupsFreeOptions;
    decltype(&::cupsGetDests2) cupsGetDests2;
    decltype(&::cupsGetNamedDest) cupsGetNamedDest;
    decltype(&::cupsGetOption) cupsGetOption;
    decltype(&::cupsLastError) cupsLastError;
    decltype(&::cupsLastErrorString) cupsLastErrorString;
    decltype(&::cupsServer) cupsServer;
    decltype(&::cupsStartDocument) cupsStartDocument;
    decltype(&::cupsUser) cupsUser;
    decltype(&::cupsWriteRequestData) cupsWriteRequestData;
    decltype(&::httpAssembleURIf) httpAssembleURIf;
    decltype(&::httpClose) httpClose;
    decltype(&::httpConnect2) httpConnect2;
    decltype(&::ippAddString) ippAddString;
    decltype(&::ippAddStrings) ippAddStrings;
    decltype(&::ippDelete) ippDelete;
    decltype(&::ippFindAttribute) ippFindAttribute;
    decltype(&::ippGetBoolean) ippGetBoolean;
    decltype(&::ippGetCount) ippGetCount;
    decltype(&::ippGetInteger) ippGetInteger;
    decltype(&::ippGetString) ippGetString;
    decltype(&::ippNewRequest) ippNewRequest;
    decltype(&::ippPort) ippPort;
};

// The first call may stop the program, in load().
inline const Cups& cups() { return table<Cups>("cups"); }

}  // namespace mod
