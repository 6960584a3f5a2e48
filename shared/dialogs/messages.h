// The suite's shared message, confirmation and progress windows: numbered
// messages from the message file, the self-closing message, the error and
// warning windows, the delete confirmation, the failed-write report, the
// progress window and the nothing-to-print notice.
#pragma once

#include "storage/context.h"

#include <QString>

namespace dlg {

// Company option n of the company record (position n of ZIM:STR_POZ).
QChar companyOption(st::Context& ctx, int n);

// The numbered message: "Klaida # " + number + its 50-character text;
// shown in the self-closing window when poz is not 0.
QString MSGF(st::Context& ctx, int nr, int poz = 1, int sk = 0);

void KLAIDA_TIMER(st::Context& ctx, const QString& id, const QString& pran, const QString& win = QString(), int laik = 0,
                  int close = 0, int autosize = 0);

void KLAIDA(const QString& st1, const QString& st2, const QString& st3, const QString& st4, int laik = 0);

// Shows MEM.PRN1 to MEM.PRN4.
void LAISK();

// The delete confirmation over MEM.TEKST1 ... MEM.TEKST5; leaves and returns
// the answer MEM.ATS_TN.
QString PAT_T_F();

// After a write: reports the context's pending error, if any.
void KLAIDAIRASANT(st::Context& ctx, const QString& vardas);

// The progress window: action 1 opens (with the text of `kind`), 3 moves the
// bar, 0 closes.
void LANGAS_P(int action, int kind = 0, int32_t recpra = 0, int32_t rec = 0, int32_t rod = 0);
// Opens the same window with a text of the caller's (a run that names its
// own wait); LANGAS_P moves and closes it.
void openProgress(const QString& text);
QString progressKindText(int kind);
struct ProgressState {
    bool open = false;
    QString SPAUSDINAMASPRANESIMAS, SPAUSDINAMASPRANESIMAS2;
    int32_t PROGRESAS = 0;
    int redraws = 0;  // how often the window was drawn since it opened
};
ProgressState& progressState();

void LANGELIS();

}  // namespace dlg
