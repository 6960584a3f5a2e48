/*
 * Builds the shared message, question and progress windows as views and hands them to presenter();
 * write errors go to ui::messageSeam() instead. MSGF fetches a numbered text and can show it
 * through KLAIDA_TIMER. LAISK and PAT_T_F take their lines from app::mem(), so callers must fill
 * those before the call. The progress functions share one static ProgressState, which openProgress
 * resets and LANGAS_P advances and closes.
 */
#include "dialogs/messages.h"

#include "dialogs/mem.h"
#include "dialogs/presenter.h"
#include "tables/suite.h"
#include "ui/warnings.h"

namespace dlg {

// Option n is the nth character of STR_POZ, counted from 1, in the company row now in the buffer;
// nothing is read here. Numbers outside 1 to 200 give a blank, which reads as not set.
QChar companyOption(st::Context& ctx, int n) {
    auto& z = ctx.table<db::ZIM14>();
    if (n < 1 || n > 200) return QLatin1Char(' ');
    return QLatin1Char(z.rec.STR_POZ.data()[n - 1]);
}

// Returns the heading and text together whether or not they are shown; poz 0 only builds them.
QString MSGF(st::Context& ctx, int nr, int poz, int sk) {
    (void)sk;  // the control to select next is the calling form's business
    auto& m = ctx.table<db::MSG>();
    m.clear();
    m.rec.NR = int16_t(nr);
    // A closed message table is opened on first need and the read tried once more; the table then
    // stays open for later messages.
    if (!m.get(db::MSG::MSG_KEY) && ctx.errorCode() == st::E_NOT_OPEN) {
        m.open(st::M_DEFAULT);
        m.clear();
        m.rec.NR = int16_t(nr);
        if (!m.get(db::MSG::MSG_KEY)) m.clear();
    } else if (ctx.errorCode() != 0) {
        m.clear();
    }
    // A missing number leaves the text blank (all 50 blanks).
    QString text = QString::fromLatin1(QByteArray(50, ' '));
    if (ctx.errorCode() == 0) text = st::fromCp1257(m.rec.PRN.data(), 50);
    app::mem().OK_A = 0;
    const QString heading = QStringLiteral("Klaida # ") + QString::number(nr);
    if (poz != 0) {
        if (nr == 6172) KLAIDA_TIMER(ctx, heading, text, QString(), 4, 1);
        else KLAIDA_TIMER(ctx, heading, text, QString(), 0, 0);
    }
    return heading + text;
}

void KLAIDA_TIMER(st::Context& ctx, const QString& id, const QString& pran, const QString& win, int laik, int close,
                  int autosize) {
    const bool opt26 = companyOption(ctx, 26) == QLatin1Char('1');
    presenter().timer(timerView(id, pran, win, laik, close, autosize, opt26));
}

void KLAIDA(const QString& st1, const QString& st2, const QString& st3, const QString& st4, int laik) {
    presenter().klaida(klaidaView(st1, st2, st3, st4, laik));
}

void LAISK() {
    const app::Mem& m = app::mem();
    presenter().laisk({m.PRN1.left(50), m.PRN2.left(50), m.PRN3.left(50), m.PRN4.left(50)});
}

// ATS_TN is both input and output: "Taip" or "Ne" in it beforehand, in either case of letters,
// makes the window a question with that preset answer.
QString PAT_T_F() {
    app::Mem& m = app::mem();
    PatView v;
    v.lines = {m.TEKST1.left(48), m.TEKSTA.left(57), m.TEKSTB.left(57), m.TEKST3.left(45), m.TEKST4.left(45), m.TEKST5.left(45)};
    const QString up = m.ATS_TN.trimmed().toUpper();
    if (up != QLatin1String("TAIP") && up != QLatin1String("NE")) {
        // Not a question: a notice whose answer is always "Ne".
        m.ATS_TN = QStringLiteral("Ne");
        v.choice = false;
    }
    v.answer = m.ATS_TN;
    QString a = presenter().pat(v);
    // An answer in another spelling is ignored, so the preset one stands.
    if (v.choice && (a == QLatin1String("Taip") || a == QLatin1String("Ne"))) m.ATS_TN = a;
    return m.ATS_TN;
}

// Does nothing without an error, so it can follow a write unconditionally. It does not clear the
// error itself.
void KLAIDAIRASANT(st::Context& ctx, const QString& vardas) {
    if (ctx.errorCode() == 0) return;
    ui::MessageRequest r;
    r.caption = QStringLiteral("Dėmesio");
    r.icon = ui::Icon::Information;
    r.buttons = ui::B_OK;
    r.defaultButton = ui::B_OK;
    r.text = QStringLiteral("Įvyko klaida įrašant pakeitimus į bylą:") + vardas + QStringLiteral("|  Klaida:") +
             ui::errorText(ctx.error());
    ui::messageSeam().ask(r);
}

QString progressKindText(int kind) {
    switch (kind) {
        case 1: return QStringLiteral("Keičiama informacija !");
        case 2: return QStringLiteral("Tvarkoma informacija !");
        case 3: return QStringLiteral("Apdorojama informacija !");
        case 4: return QStringLiteral("Ieškoma informacija !");
        case 5: return QStringLiteral("Tikrinama informacija !");
        default: return QStringLiteral("Renkami duomenys ataskaitai !");
    }
}

ProgressState& progressState() {
    static ProgressState s;
    return s;
}

namespace {
ProgressView viewOf(const ProgressState& s) {
    return ProgressView{s.SPAUSDINAMASPRANESIMAS, s.SPAUSDINAMASPRANESIMAS2, s.PROGRESAS};
}
}  // namespace

void openProgress(const QString& text) {
    ProgressState& s = progressState();
    s.PROGRESAS = 0;
    s.SPAUSDINAMASPRANESIMAS = text;
    s.SPAUSDINAMASPRANESIMAS2.clear();
    // A second opening of the one window redraws it with the new text.
    if (!s.open) presenter().progressOpen(viewOf(s));
    else presenter().progressRedraw(viewOf(s));
    s.open = true;
    // The opening counts as the first draw.
    s.redraws = 1;
}

// Action 1 opens the window, 3 advances it and 0 closes it; other actions do nothing.
void LANGAS_P(int action, int kind, int32_t recpra, int32_t rec, int32_t rod) {
    ProgressState& s = progressState();
    switch (action) {
        case 1: openProgress(progressKindText(kind)); break;
        case 3: {
            // Without a total there is no percentage, and the division below would fail.
            if (rec == 0) return;
            if (rod < 1) rod = 1;
            if (s.PROGRESAS > 100) s.PROGRESAS = 0;
            // Once 100 is reached, further steps are ignored until openProgress sets the value
            // back to 0.
            if (s.PROGRESAS == 100) return;
            // The product is taken in 64 bits because 30,000,000 records times 100 no longer fits
            // in 32. Record 50 of 200 gives 25.
            int64_t p = int64_t(recpra) * 100 / rec;
            s.PROGRESAS = int32_t(std::min<int64_t>(std::max<int64_t>(p, 0), 100));
            // The percentage is updated before this test, but the window is redrawn only when
            // recpra is a multiple of rod: with rod 50, at records 50, 100 and so on.
            if (recpra % rod == 0 && s.open) {
                presenter().progressRedraw(viewOf(s));
                ++s.redraws;
            }
            break;
        }
        case 0:
            if (s.open) presenter().progressClose();
            s.open = false;
            break;
        default: break;
    }
}

void LANGELIS() { presenter().langelis(); }

}  // namespace dlg
