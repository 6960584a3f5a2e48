/*
 * Turns a warning number and an error state into a message, puts it to whichever seam is
 * installed, and hands back the chosen button or a fixed result. STANDARDWARNING takes the saved
 * error ahead of the current one, has errorText word it and buildWarning choose the wording,
 * buttons and consequences, then asks through messageSeam and ends the program where the warning
 * demands it. The seam is looked up anew for each use: the thread's own first, then the program's,
 * which starts out as the console. Seams are kept as bare pointers and never deleted here, so an
 * installed one must live until it is replaced.
 */
#include "ui/warnings.h"

#include "dialogs/values.h"
#include "storage/errors.h"
#include "storage/run.h"

#include <cstdlib>

namespace ui {

namespace {

// Until a program installs its box, a warning is written to standard error
// and answered with its default button.
class ConsoleSeam final : public MessageSeam {
public:
    // The '|' marks become line breaks in a copy, so the request itself stays as it was. Warning
    // 32, for example, has B_CANCEL as its default button, so without a box the deletion it asks
    // about is answered with cancel.
    int ask(const MessageRequest& m) override {
        std::fprintf(stderr, "%s: %s\n", qPrintable(m.caption),
                     qPrintable(QString(m.text).replace(QLatin1Char('|'), QLatin1Char('\n'))));
        return m.defaultButton;
    }
    // std::exit runs the destructors of static objects but does not unwind the stack: the callers'
    // local objects are not destroyed.
    [[noreturn]] void endProgram(int exitCode) override { std::exit(exitCode); }
};

// The console is made on first use, so a warning raised while other static objects are still being
// set up finds it ready.
ConsoleSeam& consoleSeam() {
    static ConsoleSeam console;
    return console;
}

// Returns the pointer by reference so that setMessageSeam can assign through it. It starts at the
// console and is never set to null, which is why it is dereferenced without a test.
MessageSeam*& seamSlot() {
    static MessageSeam* seam = &consoleSeam();
    return seam;
}

}  // namespace

// Taking a box away puts the console back: a warning after the box is gone
// (a window closing down after the event loop) is still told somewhere.
void setMessageSeam(MessageSeam* seam) { seamSlot() = seam ? seam : &consoleSeam(); }
namespace {
// Null means that this thread has no seam of its own. A value set in one thread is not seen by the
// others.
thread_local MessageSeam* threadSeam = nullptr;
}
// Null is stored as it is, unlike in setMessageSeam: messageSeam tests for it and falls back to
// the program's seam.
void setThreadMessageSeam(MessageSeam* seam) { threadSeam = seam; }
MessageSeam& programMessageSeam() { return *seamSlot(); }
// Whatever comes next waits for a person: a run of this thread commits its
// open write slice first, so no other station waits on it meanwhile.
MessageSeam& messageSeam() {
    // The commit belongs to this lookup and not to ask, so code that asks through
    // programMessageSeam does not get it.
    st::pauseRuns();
    return threadSeam ? *threadSeam : *seamSlot();
}

// The number in brackets comes from the same source as the message: fileCode with fileText, code
// with text. A text "No record  " with code 35 gives "No record (35)".
QString errorText(const st::ErrorState& e) {
    QString t;
    if (e.code == 90 || e.code == 100)
        t = app::rclip(e.fileText) + QStringLiteral(" (") + app::rclip(QString::number(e.fileCode)) + QLatin1Char(')');
    else t = app::rclip(e.text) + QStringLiteral(" (") + QString::number(e.code) + QLatin1Char(')');
    // The cut comes after the number is added, so a message that fills the 150 characters by
    // itself is shown without its number.
    return t.left(150);
}

// With 15 lines and `most` 12, the first twelve are followed by "... ir dar 3"; with exactly 12
// lines nothing is added.
QString listedLines(const QStringList& lines, int most) {
    QStringList shown;
    for (const QString& l : lines.mid(0, most)) shown << app::rclip(l);
    if (lines.size() > most) shown << QStringLiteral("... ir dar %1").arg(lines.size() - most);
    return shown.join(QLatin1Char('|'));
}

// Works from its arguments alone, so a warning can be examined without a context or a window. A
// new Warning is not fatal and has no fixed result; a case sets only what differs from that.
Warning buildWarning(int id, int code, const QString& E, const QString& text1, const QString& text2) {
    const QString T1 = app::rclip(text1), T2 = app::rclip(text2), t1 = T1.toLower();
    // Begins with the full stop of the sentence before it, so the cases that append it leave
    // theirs out. Each of them also sets `fatal`, because the text announces the end of the
    // program.
    const QString quit = QStringLiteral(".|Spauskite \"Tęsti\", kad išeiti iš programos.");
    Warning w;
    MessageRequest& m = w.msg;
    // Writes into w.msg through m. `labels` stays empty, so the answer is one of the codes in
    // `buttons` and not a button's position.
    auto set = [&](const QString& caption, Icon icon, int buttons, int def, const QString& text) {
        m.caption = caption;
        m.icon = icon;
        m.buttons = buttons;
        m.defaultButton = def;
        m.text = text;
    };
    const Icon I = Icon::Information, X = Icon::Exclamation;
    switch (id) {
        case 1:
            set(QStringLiteral("Bloga byla"), I, B_OK, B_OK,
                QStringLiteral("Klaida: (") + E + QStringLiteral(") pasiekiant ") + T1 + quit);
            w.fatal = true;
            break;
        case 2:
            set(QStringLiteral("Sugadinti raktai"), X, B_YES | B_NO, B_YES,
                T1 + QStringLiteral(" bylos raktai sugadinti.|Spauskite \"Taip\" perkurti raktus."));
            // On B_NO the program ends before the result is looked at, so a caller that gets
            // control back can rely on B_YES.
            w.fatalOnNo = true;
            w.result = B_YES;
            break;
        case 3:
            set(QStringLiteral("Key Rebuild Error"), I, B_OK, B_OK,
                QStringLiteral("Klaida: (") + E + QStringLiteral(") taisant raktus bylai ") + T1 + quit);
            w.fatal = true;
            break;
        case 4:
            set(QStringLiteral("Bylos sukūrimo klaida"), I, B_OK, B_OK,
                QStringLiteral("Klaida: (") + E + QStringLiteral(") kuriant ") + T1 + quit);
            w.fatal = true;
            break;
        case 5:
            set(QStringLiteral("Bylos sukūrimo klaida"), I, B_OK, B_OK,
                QStringLiteral("Klaida: (") + E + QStringLiteral(") atidarant sukurtą bylą:") + T1 + quit);
            w.fatal = true;
            break;
        case 6:
            set(QStringLiteral("Neaprašytas modulis"), I, B_OK, B_OK,
                QStringLiteral("Funkcija / procedūra ") + T1 + QStringLiteral(" dar neaprašyta."));
            break;
        case 13:
            set(QStringLiteral("Ryšių integralumo šalinimo klaida"), I, B_OK, B_OK,
                QStringLiteral("Šis įrašas siejamas su kita lentelė ") + T1 +
                    QStringLiteral(".|Jis negali būti ištrintas kol  egzistuoja ryšys."));
            break;
        case 14:
            set(QStringLiteral("Record Insert Error"), I, B_OK, B_OK,
                QStringLiteral("Įvyko klaida įrašant pakeitimus įraše.|  Klaida: ") + E + QLatin1Char('.'));
            break;
        case 15:
            // For these two codes the message blames another station and shows neither E nor T1;
            // the other codes show both.
            if (code == 0 || code == 89)
                set(QStringLiteral("Pakeitimo klaida"), I, B_OK, B_OK, QStringLiteral("Įrašas pakeistas kitoje darbo vietoje."));
            else
                set(QStringLiteral("Update Operation Error"), I, B_OK, B_OK,
                    QStringLiteral("An error (") + E +
                        QStringLiteral(") was experienced when attempting to update a record from the file.  Probable Cause: ") +
                        T1 + QLatin1Char('.'));
            break;
        // With cancel as the default, a seam that answers without a person does not send the
        // caller into another try.
        case 16:
            set(QStringLiteral("Įrašo pakeitimo klaida"), I, B_YES | B_NO | B_CANCEL, B_CANCEL,
                QStringLiteral("Įvyko klaida keičiant įrašą.Ar norite pabandyti išsaugoti pakeitimus?"));
            break;
        case 17:
            set(QStringLiteral("Šalinimo operacijos klaida"), I, B_OK, B_OK,
                QStringLiteral("Įvyko klaida (") + E + QStringLiteral(") kai buvo bandoma šalinti įrašą iš bylos ") + T1 +
                    QLatin1Char('.'));
            break;
        case 18:
            set(QStringLiteral("Įrašo pakeitimo klaida"), I, B_YES | B_NO | B_CANCEL, B_CANCEL,
                QStringLiteral("Įvyko klaida šalinant šį įrašą.  Ar norite pabandyti vėliau?"));
            break;
        case 19:
            set(QStringLiteral("Neleistinas veiksmas"), I, B_OK, B_OK,
                QStringLiteral("Ši procedūra bando įterpti įrašą,  bet įrašo įterpimas neleistinas šiai procedurai.|"
                               "Spauskite \"Tęsti\"  grįžti atgal"));
            break;
        case 20:
            set(QStringLiteral("Invalid Request"), I, B_OK, B_OK,
                QStringLiteral("This procedure was called to change a record, however changes are not allowed for this "
                               "procedure.  Press OK to return to the calling procedure"));
            break;
        case 21:
            set(QStringLiteral("Invalid Request"), I, B_OK, B_OK,
                QStringLiteral("This procedure was called to delete a record, however deletions are not allowed for this "
                               "procedure.  Press OK to return to the calling procedure"));
            break;
        case 23:
            set(QStringLiteral("Pakeitimo atsisakymas"), X, B_YES | B_NO, B_NO, QStringLiteral("Ar tikrai norite atsisakyti?"));
            break;
        case 24:
            set(QStringLiteral("Duplicate Key Error"), I, B_OK, B_OK,
                QStringLiteral("          Toks įrašas jau yra ! |Šio įrašo įtraukimas sukuria pasikartojimą  rakte:") + T1);
            break;
        // The button set is 16 + 64 = 80; the answer is one of the two codes, not the sum.
        case 25:
            set(QStringLiteral("Auto Increment Error"), I, B_RETRY | B_CANCEL, B_CANCEL,
                QStringLiteral(" Automatinis įrašų numeravimas nepavykos .  Klaida: ") + E + QLatin1Char('.'));
            break;
        case 30:
            set(QStringLiteral("Bylos atidarymo klaida"), I, B_OK, B_OK,
                QStringLiteral("Bylos (") + T1 + QStringLiteral(") nepavyko atidaryti.|Klaida: ") + E + QLatin1Char('.'));
            break;
        case 32:
            set(QStringLiteral("Šalinimo patvirtinimas"), X, B_OK | B_CANCEL, B_CANCEL,
                QStringLiteral(" Jūs šalinate pažymėtą įrašą.|Spauskite \"Tęsti\" šalinimui vykdyti."));
            break;
        // B_NO means here that the changes are not saved, so the default answer drops them. In
        // case 23 the same default means the opposite: the user does not give up.
        case 33:
            set(QStringLiteral("Redagavimo atsisakymas"), X, B_YES | B_NO | B_CANCEL, B_NO,
                QStringLiteral("Ar norite išsaugoti pakeitimus?"));
            break;
        // T1 is the kind of transaction and T2 the table. "Update" and "ORDERS" give "attempting
        // to frame the update transaction on ORDERS.  Update transaction cancelled.": lower case
        // inside the sentence, as passed at its start.
        case 34:
            set(QStringLiteral("Transaction Framing Error"), I, B_OK, B_OK,
                QStringLiteral("Klaida: (") + E + QStringLiteral(") attempting to frame the ") + t1 +
                    QStringLiteral(" transaction on ") + T2 + QStringLiteral(".  ") + T1 +
                    QStringLiteral(" transaction cancelled."));
            // 0 is no button's code, so a caller can tell it from B_OK. STANDARDWARNING tests
            // whether a result is present, not whether it is nonzero, so this 0 does replace the
            // answer.
            w.result = 0;
            break;
        case 35:
            set(QStringLiteral("Record Retrieval Error"), I, B_OK, B_OK,
                QStringLiteral("Klaida: (") + E + QStringLiteral(") attempting to access a record from the ") + T1 +
                    QStringLiteral(" file.  Returning to previous window."));
            w.result = 0;
            break;
        case 36:
            set(QStringLiteral("View Open Error"), I, B_OK, B_OK,
                QStringLiteral("Klaida: (") + E +
                    QStringLiteral(") attempting to open the current VIEW. Filter and Range Limits ignored."));
            w.result = 0;
            break;
        // A blank text1 adds nothing, not even the line break.
        case 38:
            // The fields both stations changed, with the values stored
            // there, follow when the form names them.
            set(QStringLiteral("Įrašas nebuvo pakeistas"), I, B_OK, B_OK,
                QStringLiteral("Įrašas pakeistas kitoje darbo vietoje. Šie pakeitimai bus parodyti. Naudoti Ctrl+' "
                               "pakeitimams atšaukti.") +
                    (T1.isEmpty() ? QString() : QStringLiteral("\n") + T1));
            break;
        default:
            // The programs raise no other number; show what was asked rather
            // than nothing.
            set(QStringLiteral("Klaida"), I, B_OK, B_OK, T1.isEmpty() ? E : T1 + QStringLiteral(": ") + E);
            break;
    }
    return w;
}

int STANDARDWARNING(st::Context& ctx, int id, const QString& text1, const QString& text2) {
    st::ErrorState& saved = ctx.saved();
    // A saved code of 0 means that nothing was saved. `used` may refer to the saved state itself,
    // so its code and text are copied before the clear below empties it.
    const st::ErrorState& used = saved.code != 0 ? saved : ctx.error();
    const int currentCode = used.code;
    QString E = errorText(used);
    // Only the saved error is cleared, so it is reported once. A current error stays for the
    // caller to clear, as walkEnded does.
    saved.clear();
    Warning w = buildWarning(id, currentCode, E, text1, text2);
    int answer = messageSeam().ask(w.msg);
    // A fatal warning ends the program whichever button was chosen, and with exit code 0.
    if (w.fatal) messageSeam().endProgram(0);
    if (w.fatalOnNo && answer == B_NO) messageSeam().endProgram(0);
    return w.result ? *w.result : answer;
}

// Meant for the point where a loop over next() stops. The clear comes after the warning, which
// still needs the error, and it also removes an ordinary E_EOF, so a later test of errorCode does
// not take it for a failure.
void walkEnded(st::Context& ctx, const QString& table) {
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) STANDARDWARNING(ctx, 35, table);
    ctx.error().clear();
}

// The saved copy is not touched by what later calls do to the current error, so the next
// STANDARDWARNING still reports this one.
void RISAVEERROR(st::Context& ctx) { ctx.saveError(); }

}  // namespace ui
