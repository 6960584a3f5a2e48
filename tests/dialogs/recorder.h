// A presenter that records what the shared windows would show and answers
// the delete confirmation from a preset.
#pragma once

#include "dialogs/presenter.h"
#include "storage/context.h"

#include <vector>

namespace testing_support {

// While it lives, what the dialogs would show lands in its vectors and counters instead of in
// windows, because the constructor hands the object to dlg::setPresenter. The destructor sets
// nullptr, not the presenter that was there before, so two recorders must not overlap. Tests call
// a dialog function and then read the recorded views.
struct RecordingPresenter final : dlg::Presenter {
    RecordingPresenter() { dlg::setPresenter(this); }
    ~RecordingPresenter() override { dlg::setPresenter(nullptr); }
    void timer(const dlg::TimerView& v) override { timers.push_back(v); }
    void klaida(const dlg::KlaidaView& v) override { klaidos.push_back(v); }
    void laisk(const QStringList& l) override { laiskai.push_back(l); }
    QString pat(const dlg::PatView& v) override {
        // The view is stored before answering, so a test can see the preset answer as well; an
        // empty patAnswer returns that preset, like a user who changes nothing.
        pats.push_back(v);
        return patAnswer.isEmpty() ? v.answer : patAnswer;
    }
    void langelis() override { ++langeliai; }
    void progressOpen(const dlg::ProgressView& v) override {
        progress.push_back(v);
        ++opens;
    }
    void progressRedraw(const dlg::ProgressView& v) override { progress.push_back(v); }
    void progressClose() override { ++closes; }
    void noticeOpen(const QString&, const QString& name, const QString& text) override { notices.push_back(name + '|' + text); }
    void noticeClose() override {}

    std::vector<dlg::TimerView> timers;
    std::vector<dlg::KlaidaView> klaidos;
    std::vector<QStringList> laiskai;
    std::vector<dlg::PatView> pats;
    QString patAnswer;
    int langeliai = 0, opens = 0, closes = 0;
    std::vector<dlg::ProgressView> progress;
    std::vector<QString> notices;
};

// Creates and opens the context's instance of a table.
template <typename D>
st::Tbl<D>& createOpen(st::Context& ctx) {
    auto& t = ctx.table<D>();
    if (!t.isOpen()) {
        // An open that fails is taken as a table not created yet. One already open comes back with
        // its record buffer untouched.
        if (!t.open()) {
            t.create();
            t.open();
        }
    }
    return t;
}

}  // namespace testing_support
