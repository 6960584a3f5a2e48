// Error codes of the storage layer and the error state a caller reads after
// every operation.
#pragma once

#include <QString>

namespace st {

enum ErrorCode : int {
    E_OK = 0,
    E_NOT_FOUND_FILE = 2,  // file not found
    E_PATH = 3,            // path not found
    E_TOO_MANY = 4,        // too many open files
    E_ACCESS = 5,          // access denied (also: wrong owner password)
    E_LOCKED = 32,         // file locked
    E_EOF = 33,            // end of file
    E_NOT_FOUND = 35,      // record not found
    E_NOT_OPEN = 37,       // file not open
    E_DUPLICATE = 40,      // duplicate key
    E_HELD = 43,           // record held by another station
    E_KEYS = 46,           // keys need rebuilding
    E_LAYOUT = 47,         // record layout mismatch
    E_ALREADY_OPEN = 52,   // already open
    E_TRANSACTION = 56,    // no transaction could be started, or none is active
    E_CHANGED = 89,        // record changed by another station
    E_FILE_SYSTEM = 90,    // an error of the database engine; its own text is in fileError
    E_BAD_VALUE = 1001,    // a value that does not fit its field
    E_NO_KEY = 1002,       // the table has no such key
    E_NO_TABLE = 1003,     // the name is no table of the dictionary
};

// The storage layer's own message for a code (Lithuanian, as the messages
// that quote it).
QString errorMessage(int code);

struct ErrorState {
    int code = 0;
    QString text;      // the storage layer's message
    int fileCode = 0;  // the database engine's number, for code 90
    QString fileText;  // the database engine's message
    void clear() {
        // Most operations succeed after one that did: nothing to free then.
        if (code || fileCode || !text.isNull() || !fileText.isNull()) *this = ErrorState();
    }
    bool failed() const { return code != 0; }
};

}  // namespace st
