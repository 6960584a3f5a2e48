/*
 * Turns the arguments of the message calls into plain view structs and holds the one presenter
 * that shows them. The builders open no window, so a view can be checked as a value before
 * anything is displayed. presenter() hands out whatever setPresenter() stored last, and a console
 * presenter until then.
 */
#include "dialogs/presenter.h"

#include <cstdio>

namespace dlg {

// The number is right-aligned in two places, so 9 gives " 9" and the line keeps its length when
// the count falls below 10.
QString TimerView::countdownLine(int secondsLeft) {
    return QStringLiteral("Pranešimas užsidarys po : ") + QStringLiteral("%1").arg(secondsLeft, 2) + QStringLiteral(" sec.");
}

TimerView timerView(const QString& id, const QString& pran, const QString& win, int laik, int close, int autosize,
                    bool option26) {
    TimerView v;
    v.caption = win.isEmpty() ? QStringLiteral("Klaida!") : win;
    v.heading = id;
    // The message is a 255-character text; each '|' becomes CR LF, one
    // character longer, and what passes 255 is cut.
    QString t;
    // lineBreaks counts the bars within the first 255 characters, including one whose line break
    // the second cut drops.
    for (QChar c : pran.left(255)) {
        if (c == QLatin1Char('|')) {
            t += QStringLiteral("\r\n");
            ++v.lineBreaks;
        } else {
            t += c;
        }
    }
    v.text = t.left(255);
    // A given laik wins; without it close 1 means 10 seconds and other values 60.
    v.seconds = laik != 0 ? laik : (close == 1 ? 10 : 60);
    // With option 26 set and close 0 the window neither counts nor closes itself; close 1 closes
    // it whatever the option.
    v.countdown = !(option26 && close == 0);
    v.closes = close == 1 || !option26;
    v.scrollBar = v.lineBreaks > 4;
    // Five breaks give 93 + 10 * 2 = 113 units; four keep 93.
    if (autosize == 1 && v.lineBreaks > 4) v.height = 93 + 10 * (v.lineBreaks - 3);
    return v;
}

KlaidaView klaidaView(const QString& st1, const QString& st2, const QString& st3, const QString& st4, int laik) {
    KlaidaView v;
    v.line1 = st2;
    v.line2 = st3;
    v.line3 = st4;
    if (!st1.trimmed().isEmpty()) {
        v.heading = st1;
    } else if (st2.startsWith(QLatin1String("Klaida #"))) {
        // The heading takes the eight-character mark and the next five characters; the rest stays
        // in the first line.
        v.heading = st2.left(13);
        v.line1 = st2.mid(13);
    }
    v.closesAfter4 = laik == 1;
    return v;
}

namespace {

// Until a program installs its windows the messages go to standard error.
class ConsolePresenter final : public Presenter {
public:
    void timer(const TimerView& v) override { say(v.heading, v.text); }
    void klaida(const KlaidaView& v) override {
        say(v.heading, v.line1 + QLatin1Char(' ') + v.line2 + QLatin1Char(' ') + v.line3);
    }
    void laisk(const QStringList& l) override { say(QStringLiteral("Klaida"), l.join(QLatin1Char(' '))); }
    QString pat(const PatView& v) override {
        say(QStringLiteral("Šalinimo klaida"), v.lines.join(QLatin1Char(' ')));
        // Nobody can be asked here, so the preset answer stands.
        return v.answer;
    }
    void langelis() override { say(QStringLiteral("Dėmesio"), QStringLiteral("Informacijos ataskaitai nėra !")); }
    void progressOpen(const ProgressView&) override {}
    void progressRedraw(const ProgressView&) override {}
    void progressClose() override {}
    void noticeOpen(const QString&, const QString& name, const QString& text) override { say(name, text); }
    void noticeClose() override {}

private:
    static void say(const QString& a, const QString& b) { std::fprintf(stderr, "%s: %s\n", qPrintable(a), qPrintable(b)); }
};

Presenter*& slot() {
    static ConsolePresenter console;
    static Presenter* p = &console;
    return p;
}

}  // namespace

void setPresenter(Presenter* p) {
    static ConsolePresenter fallback;
    // Only the pointer is kept: the caller's presenter must live until another replaces it. Null
    // brings the console back.
    slot() = p ? p : &fallback;
}
Presenter& presenter() { return *slot(); }

}  // namespace dlg
