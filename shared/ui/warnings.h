// The standard warnings: one numbered catalogue for every browse, form,
// process, the checked table opening and the integrity procedures, and the
// saved error state they report.
//
// The texts are built here without any window; the message box itself is
// behind MessageSeam so tests can answer it and a program can show it.
#pragma once

#include "storage/context.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace ui {

// Buttons and results: a set of buttons is the sum of their codes.
enum Button : int { B_OK = 1, B_YES = 2, B_NO = 4, B_RETRY = 16, B_CANCEL = 64 };
enum class Icon : uint8_t { Information, Exclamation };

struct MessageRequest {
    QString caption;
    QString text;  // '|' starts a new line
    Icon icon = Icon::Information;
    int buttons = B_OK;
    int defaultButton = B_OK;
    // Buttons of the message's own, in order ('&' before the hot key): the
    // answer is the number of the button, from 1, and defaultButton is one
    // of those numbers; `buttons` is then not used.
    QStringList labels;
};

// What shows a message and what ends the program.  The program installs a
// box; tests install answers.
class MessageSeam {
public:
    virtual ~MessageSeam() = default;
    // Shows the message modally and returns the button chosen.
    virtual int ask(const MessageRequest& m) = 0;
    // Ends the program after a fatal warning.  Does not return in a program.
    [[noreturn]] virtual void endProgram(int exitCode) = 0;
};
// nullptr: back to the console (standard error, default buttons).
void setMessageSeam(MessageSeam* seam);
// A seam of this thread only, ahead of the program's: a worker's, which
// asks on the thread of the window that started it.  nullptr: none.
void setThreadMessageSeam(MessageSeam* seam);
// The program's seam, whatever this thread's.
MessageSeam& programMessageSeam();
// The seam, to ask or end through; the write slices of this thread's runs
// are committed first (storage/run.h).
MessageSeam& messageSeam();

// A warning of the catalogue, built but not shown.
struct Warning {
    MessageRequest msg;
    bool fatal = false;         // ends the program after the message
    bool fatalOnNo = false;     // id 2: No ends the program
    std::optional<int> result;  // a fixed result (0 for 34-36, 2 for id 2 after Yes)
};

// The error text of a warning: message without trailing blanks, " (", the
// number, ")"; at most 150 characters.  For the codes 90 and 100 the
// database engine's own message and number are used.
QString errorText(const st::ErrorState& e);

// The lines of a list as a message shows them ('|' between): the first
// `most`, then how many more there are.
QString listedLines(const QStringList& lines, int most = 12);
// The warning of a number for the error `code` (with its text) and the two
// texts.
Warning buildWarning(int id, int code, const QString& error, const QString& text1, const QString& text2);

// Shows warning `id`: reports the context's saved error when there is one
// (and clears it), otherwise the current error; returns the button chosen.
int STANDARDWARNING(st::Context& ctx, int id, const QString& text1 = QString(), const QString& text2 = QString());

// The end of a walk over a table: a read error other than the end of the
// file is told (warning 35 with the table's name); the error is cleared.
void walkEnded(st::Context& ctx, const QString& table);

// Saves the current error of the context and rolls back its transaction.
void RISAVEERROR(st::Context& ctx);

}  // namespace ui
