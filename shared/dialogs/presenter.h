// What the shared message windows show, computed without any window, and
// the seam that shows it.  The program installs the windows
// (dlg::WidgetPresenter); tests install a recorder.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace dlg {

// The self-closing message window.
struct TimerView {
    QString caption;  // "Klaida!" when none was given
    QString heading;
    QString text;           // line breaks already in place
    int seconds = 0;        // until it closes (the bar's range)
    bool closes = true;     // closes by itself when the count runs out
    bool countdown = true;  // bar and countdown line shown
    int lineBreaks = 0;
    bool scrollBar = false;
    int height = 93;  // dialog units
    // "Pranešimas užsidarys po : " and the seconds left, two places, " sec."
    static QString countdownLine(int secondsLeft);
};

// Builds the view of KLAIDA_TIMER from its arguments and company option 26.
TimerView timerView(const QString& id, const QString& pran, const QString& win, int laik, int close, int autosize, bool option26);

struct KlaidaView {
    QString heading;  // empty: the heading frame is hidden
    QString line1, line2, line3;
    bool closesAfter4 = false;
};
KlaidaView klaidaView(const QString& st1, const QString& st2, const QString& st3, const QString& st4, int laik);

struct PatView {
    QStringList lines;   // six lines
    QString answer;      // preset answer ("Taip" / "Ne")
    bool choice = true;  // false: a notice whose answer is always "Ne"
};

struct ProgressView {
    QString line1, line2;
    int32_t percent = 0;
};

class Presenter {
public:
    virtual ~Presenter() = default;
    virtual void timer(const TimerView& v) = 0;
    virtual void klaida(const KlaidaView& v) = 0;
    virtual void laisk(const QStringList& lines) = 0;
    // Returns the answer the window leaves.
    virtual QString pat(const PatView& v) = 0;
    virtual void langelis() = 0;
    virtual void progressOpen(const ProgressView& v) = 0;
    virtual void progressRedraw(const ProgressView& v) = 0;
    virtual void progressClose() = 0;
    // A small notice that stays while a long step runs (work-file repair);
    // closed by noticeClose().
    virtual void noticeOpen(const QString& label, const QString& name, const QString& text) = 0;
    virtual void noticeClose() = 0;
};
void setPresenter(Presenter* p);
Presenter& presenter();

}  // namespace dlg
