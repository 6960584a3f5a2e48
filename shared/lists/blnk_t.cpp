/*
 * Lets a clerk pick a document series, a spoiled blank or a free blank from one dialog with three
 * embedded lists, then takes the number for the document. The lists work through table buffers
 * shared in the context: highlighting a series primes the buffers of the two blank tables and
 * reopens their views. A choice comes back in two parts, a code in context-local storage and the
 * chosen row in its table's buffer, so it must be used before anything moves that buffer. SER_E
 * joins the steps: window or typed number, taking, message.
 */
#include "lists/blnk_t.h"

#include "dialogs/messages.h"
#include "forms/browse.h"
#include "series/series.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace lists {

namespace {

using P = db::PAVAD_Rec;
using B = db::BLNK_Rec;
const P& pav(const st::Table& t) { return fm::recordOf<P>(t); }

// Spaces are stripped after the cut, because the cut itself can expose one: a name whose 15th
// character is a space comes out with at most 14. A name of spaces alone comes out empty.
QString series15(const QString& name) {
    QString s = name.left(15);
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

// Kept in the context's local storage by SER_SAKA; the initial SAKA_NONE makes a read before any
// window has run mean no choice.
struct Choice {
    int saka = SAKA_NONE;
};

fm::BrowseDecl seriesDecl(const series::SeriesCall& call, bool fleet) {
    fm::BrowseDecl d;
    d.updateButtons = false;
    d.selectText = QStringLiteral("Išrinkti");
    d.popup = QStringLiteral("&Išrinkti");
    d.popupActions = {fm::Action::Select};
    fm::ViewDecl& v = d.view;
    v.table = &db::PAVAD::decl();
    v.tableName = QStringLiteral("PAVAD");
    v.lines = 12;
    v.columns = {
        fm::col(&P::PAV, QStringLiteral("Serija"), 250),
        fm::col(&P::ASM_KOD, QStringLiteral("Pastaba"), 150),
    };
    fm::SortDecl s;
    s.key = db::PAVAD::PAV_KEY;
    s.range = 1;  // list 141
    // The type and the predicate are copied out of the call so that the filter owns its values and
    // does not depend on how long the caller's object lives.
    const int16_t type = call.BLNK_TIP;
    auto allowed = call.allowed;
    s.filter = [type, allowed, fleet](st::Table& t, const fm::FilterVars&) {
        // The two modes compare differently. For type 3 the fleet branch wants the text to be
        // exactly 3, while the other trims and parses, so 03 passes too. The ok test matters
        // there: toInt() gives 0 for unreadable text, which would otherwise match type 0.
        if (fleet) {
            if (pav(t).STR3.str() != QString::number(type)) return false;
        } else {
            bool ok = false;
            const int v = pav(t).STR3.str().trimmed().toInt(&ok);
            if (!ok || v != type) return false;
        }
        // A call without a predicate allows each series of the right type.
        return !allowed || allowed(pav(t).PAV.str());
    };
    s.locator = fm::LocatorKind::Text;
    s.locatorField = fm::fieldIndex(db::PAVAD::decl(), &P::PAV);
    s.thumb = fm::Thumb::KeyStops;
    v.sorts = {s};
    return d;
}

// Builds both blank lists. The key and the field positions are taken from BLNK even when the table
// is BLNKA, so the two declarations must keep the same record layout and key order.
fm::BrowseDecl blankDecl(const st::TableDecl* table, const QString& label, bool spoiled, bool fleet) {
    fm::BrowseDecl d;
    d.updateButtons = false;
    d.selectText = QStringLiteral("Išrinkti");
    d.popup = QStringLiteral("&Išrinkti");
    d.popupActions = {fm::Action::Select};
    fm::ViewDecl& v = d.view;
    v.table = table;
    v.tableName = label;
    v.lines = 10;
    v.columns = {
        fm::col(&B::POZ, QString(), 20, {}, true),
        fm::col(&B::SER, QStringLiteral("Serija"), 130),
        fm::col(&B::NR, spoiled ? QStringLiteral("Nr") : QStringLiteral("Nr."), 80, QStringLiteral("@n_10B"), true),
    };
    if (spoiled) {
        v.columns.push_back(fm::col(&B::DATA, QStringLiteral("Data"), 90, QStringLiteral("@d10.")));
        v.columns.push_back(fm::col(&B::DN, QStringLiteral("Nr."), 80, {}, true));
        v.columns.push_back(
            fm::col<B>(QStringLiteral("dokpv"), 220, false, [](const B& b) { return series::DOKPVD(b.DOKNR.value()); }));
    }
    fm::SortDecl s;
    s.key = db::BLNK::SER_KEY;
    // Type, state and series, put into the buffer when the series changes;
    // the fleet program's spoiled blanks are those of every series.
    s.range = spoiled && fleet ? 2 : 3;
    if (!spoiled) {
        // Only the numbers of the highlighted series' range.
        s.filter = [](st::Table& t, const fm::FilterVars& vars) {
            // The bounds are looked up for each row in the view variables that seriesChanged()
            // sets, and both are inclusive: with 100 and 150, numbers 100 and 150 pass and 151
            // does not. A bound not yet set reads as 0.
            const int32_t nr = fm::recordOf<B>(t).NR.value();
            auto get = [&](const char* n) {
                auto it = vars.find(QString::fromLatin1(n));
                return it == vars.end() ? 0 : it->second.toInt();
            };
            return nr >= get("first") && nr <= get("last");
        };
        s.locator = fm::LocatorKind::Number;
        s.locatorField = fm::fieldIndex(db::BLNK::decl(), &B::NR);
        s.locatorEntry = true;
        s.entryLength = 7;
        s.entryTip = QStringLiteral("Numeris");
    }
    v.sorts = {s};
    return d;
}

// Each way out, a choice, a close or a view that is closed, goes through finish(), and the first
// one wins. The three lists are complete browse windows placed inside tabs, and their finished
// signal brings the choice here.
class BlnkWindow : public QDialog {
public:
    BlnkWindow(st::Context& ctx, const series::SeriesCall& call, int request, bool onSpoiled, bool fleet, QWidget* parent)
        : QDialog(parent),
          ctx_(ctx),
          call_(call),
          request_(request),
          fleet_(fleet),
          seriesD_(seriesDecl(call, fleet)),
          freeD_(blankDecl(&db::BLNKA::decl(), QStringLiteral("BLNKA"), false, fleet)),
          spoiledD_(blankDecl(&db::BLNK::decl(), QStringLiteral("BLNK"), true, fleet)) {
        setWindowTitle(QStringLiteral("Dokumentų serijos"));
        auto* top = new QVBoxLayout(this);
        sheet_ = new QTabWidget(this);
        top->addWidget(sheet_);

        auto& p = ctx.table<db::PAVAD>();
        // The series list takes its range from this buffer, so the list number has to be in place
        // before embed() creates the list.
        p.clear();
        p.rec.ZNR = series::kSeriesList;
        primeBlanks(QString(), ctx.table<db::BLNKA>(), series::Free);
        primeBlanks(QString(), ctx.table<db::BLNK>(), series::Spoiled);

        auto* pSeries = new QWidget;
        auto* lSeries = new QVBoxLayout(pSeries);
        auto* pFree = new QWidget;
        auto* lFree = new QVBoxLayout(pFree);
        chosenName_ = new QLabel(QStringLiteral("Serija:"), pFree);
        chosenName_->setObjectName(QStringLiteral("seriesName"));
        lFree->addWidget(chosenName_);
        auto* pSpoiled = new QWidget;
        auto* lSpoiled = new QVBoxLayout(pSpoiled);
        lSpoiled->addWidget(new QLabel(QStringLiteral("Dokumentas"), pSpoiled));
        sheet_->addTab(pSeries, QStringLiteral("Serijos"));
        sheet_->addTab(pFree, QStringLiteral("Pasirinkta serija detaliau"));
        sheet_->addTab(pSpoiled, QStringLiteral("Sugadinti dokumentai"));

        // A handler that runs while the lists are still being embedded must not touch the others:
        // seriesChanged() returns until ready_ is set, since lists_ is not filled before then.
        seriesD_.onCurrent = [this](fm::BrowseWindow& w) {
            listState(w);
            seriesChanged();
        };
        freeD_.onCurrent = [this](fm::BrowseWindow& w) { listState(w); };
        spoiledD_.onCurrent = [this](fm::BrowseWindow& w) { listState(w); };
        lists_[0] = embed(seriesD_, pSeries, lSeries, SAKA_SERIES);
        // Positions in lists_ are not tab positions: the free blanks are lists_[2] on tab 1, the
        // spoiled ones lists_[1] on tab 2.
        lists_[2] = embed(freeD_, pFree, lFree, SAKA_FREE);
        lists_[1] = embed(spoiledD_, pSpoiled, lSpoiled, SAKA_SPOILED);
        ready_ = true;
        // Called by hand because highlight changes during the embedding were ignored; it gives the
        // blank lists their first real series and range.
        seriesChanged();
        for (auto* b : lists_) listState(*b);
        if (request_ != fm::R_SELECT) {
            // Outside a choice the blank lists' buttons are shown but cannot
            // be used; the series list's stays hidden.
            for (int i : {1, 2}) {
                lists_[i]->selectButton()->setVisible(true);
                lists_[i]->selectButton()->setEnabled(false);
            }
        }

        auto* bottom = new QHBoxLayout;
        used_ = new QLabel(QStringLiteral("Serija naudota dokumente: ") + series::memoryOf(ctx).SER, this);
        used_->setObjectName(QStringLiteral("usedSeries"));
        bottom->addWidget(used_);
        bottom->addStretch();
        close_ = new QPushButton(QStringLiteral("Uždaryti"), this);
        close_->setAutoDefault(false);
        bottom->addWidget(close_);
        top->addLayout(bottom);
        connect(close_, &QPushButton::clicked, this, [this] { closeWithout(); });
        // Each change of tab, whichever tab it leads to, refreshes the free blanks. Connected
        // before setCurrentIndex(), so opening straight on the spoiled tab refreshes them as well.
        connect(sheet_, &QTabWidget::currentChanged, this, [this](int) {
            if (!done_) lists_[2]->refresh();
        });
        sheet_->setCurrentIndex(onSpoiled ? 2 : 0);
        // This can end the dialog inside its own constructor. runWindow() therefore asks
        // finished() before exec(), which would otherwise show a dialog that is already over.
        for (auto* b : lists_)
            if (b->view().closed()) closeWithout(fm::RS_CANCELLED);
    }

    int response() const { return response_; }
    int saka() const { return saka_; }
    fm::BrowseWindow* list(int i) const { return lists_[i]; }
    QTabWidget* sheet() const { return sheet_; }
    QPushButton* closeButton() const { return close_; }
    bool finished() const { return done_; }

protected:
    // Qt sends Escape and the title bar's close box here, so both give the same response as the
    // close button.
    void reject() override { closeWithout(); }

private:
    // Clears the whole buffer first, so a caller that also wants a starting number must set NR
    // afterwards. TIP is stored as one byte, so the call's type has to fit 0 to 255.
    void primeBlanks(const QString& ser, st::Table& t, uint8_t state) {
        t.clear();
        auto& r = fm::recordOf<B>(t);
        r.TIP = uint8_t(call_.BLNK_TIP);
        r.POZ = state;
        r.SER = ser;
    }

    fm::BrowseWindow* embed(const fm::BrowseDecl& d, QWidget* page, QVBoxLayout* l, int saka) {
        // Written again before each list is built, so that none starts with a request left behind
        // by the one before it.
        fm::GLOBALREQUEST(ctx_) = request_;
        auto* b = new fm::BrowseWindow(ctx_, d, page);
        // A QDialog is a window of its own even with a parent; this flag turns it into a plain
        // child that the tab's layout can hold.
        b->setWindowFlags(Qt::Widget);
        b->closeButton()->hide();
        l->addWidget(b);
        // Accepted counts as a choice only in select mode; any other ending of one list closes the
        // whole dialog. Signals that arrive after the end are ignored.
        connect(b, &QDialog::finished, this, [this, b, saka](int result) {
            if (done_) return;
            if (b->selectMode() && result == QDialog::Accepted) choose(saka);
            else closeWithout();
        });
        return b;
    }

    // An empty list cannot be used, nor its button.
    void listState(fm::BrowseWindow& w) {
        const bool rows = !w.view().empty();
        w.list()->setEnabled(rows);
        if (w.selectMode()) w.selectButton()->setEnabled(rows);
    }

    // The blank lists follow the highlighted series: its first 15
    // characters and, for the free blanks, its range of numbers.
    void seriesChanged() {
        if (!ready_ || done_) return;
        auto& p = ctx_.table<db::PAVAD>();
        const bool any = !lists_[0]->view().empty();
        // The PAVAD buffer holds the highlighted series only while the list has rows; for an empty
        // list blanks and zeros are used instead of whatever the buffer contains.
        const QString ser = any ? series15(p.rec.PAV.str()) : QString();
        const int32_t first = any ? p.rec.PAP1.value() : 0, last = any ? p.rec.PAP2.value() : 0;
        // Series AB with numbers 1 to 50 gives AB|1|50. While this text stays the same the blank
        // lists are not reopened, so they keep their place when the same series is reported again.
        const QString key = ser + QLatin1Char('|') + QString::number(first) + QLatin1Char('|') + QString::number(last);
        chosenName_->setText(QStringLiteral("Serija: ") + (any ? p.rec.PAV.str() : QString()));
        if (key == shown_) return;
        shown_ = key;
        auto& a = ctx_.table<db::BLNKA>();
        primeBlanks(ser, a, series::Free);
        // Has to follow primeBlanks(), whose clear() would wipe it. The two variables below must
        // likewise be set before reopen(), because the filter reads them for the rows it tests.
        fm::recordOf<B>(a).NR = first;
        fm::PagedView& fv = lists_[2]->view();
        fv.setVar(QStringLiteral("first"), QString::number(first));
        fv.setVar(QStringLiteral("last"), QString::number(last));
        fv.reopen(true);
        lists_[2]->redisplay();
        // In the fleet program the spoiled list's range stops at type and state, so the series is
        // left blank here.
        primeBlanks(fleet_ ? QString() : ser, ctx_.table<db::BLNK>(), series::Spoiled);
        lists_[1]->view().reopen(true);
        lists_[1]->redisplay();
        for (int i : {1, 2})
            if (lists_[i]->view().closed()) closeWithout(fm::RS_CANCELLED);
    }

    void choose(int saka) {
        saka_ = saka;
        // Every list that has rows leaves its highlighted row, re-read.
        for (auto* b : lists_)
            if (!b->view().empty()) b->view().select();
        finish(fm::RS_COMPLETED);
    }

    // Response 0 means the caller named none: leaving a choice without picking is a cancel, while
    // closing a window opened just for viewing counts as completed.
    void closeWithout(int response = 0) {
        if (!response) response = request_ == fm::R_SELECT ? fm::RS_CANCELLED : fm::RS_COMPLETED;
        finish(response);
    }

    // done_ is set before the dialog closes, so a signal raised by the closing cannot come back in
    // and replace the response.
    void finish(int response) {
        if (done_) return;
        done_ = true;
        response_ = response;
        if (response != fm::RS_COMPLETED || request_ != fm::R_SELECT) saka_ = saka_ ? saka_ : SAKA_NONE;
        QDialog::done(response == fm::RS_COMPLETED ? Accepted : Rejected);
    }

    st::Context& ctx_;
    series::SeriesCall call_;
    int request_;
    bool fleet_;
    fm::BrowseDecl seriesD_, freeD_, spoiledD_;
    QTabWidget* sheet_ = nullptr;
    QLabel* chosenName_ = nullptr;
    QLabel* used_ = nullptr;
    QPushButton* close_ = nullptr;
    fm::BrowseWindow* lists_[3] = {nullptr, nullptr, nullptr};  // series, spoiled, free
    // A built key contains two bars and this value has none, so the first call of seriesChanged()
    // goes through even for an empty series list, whose key is |0|0.
    QString shown_ = QStringLiteral("\x01");
    bool ready_ = false;
    bool done_ = false;
    int response_ = fm::RS_CANCELLED;
    int saka_ = SAKA_NONE;
};

}  // namespace

// Returns a reference, so runWindow() can reset and set the choice through it; it tells of the
// latest run in this context.
int& SER_SAKA(st::Context& ctx) { return ctx.local<Choice>().saka; }

namespace {

int runWindow(st::Context& ctx, const series::SeriesCall& call, bool onSpoiled, bool fleet, QWidget* parent) {
    fm::Call own(ctx);
    SER_SAKA(ctx) = SAKA_NONE;
    ui::TableUse useBlnk(ctx.table<db::BLNK>(), 1);
    ui::TableUse useBlnka(ctx.table<db::BLNKA>(), 1);
    ui::TableUse usePavad(ctx.table<db::PAVAD>(), 0);
    ui::TableUse useRules(ctx.table<db::TAISEIL>(), 1);
    auto w = std::make_unique<BlnkWindow>(ctx, call, own.request, onSpoiled, fleet, parent);
    if (!w->finished()) w->exec();
    const int response = w->response();
    // Completed alone does not prove a choice, since closing a viewing gives it too; hence the
    // test of the request. The code is copied out here because reset() destroys the window that
    // holds it.
    const int saka = response == fm::RS_COMPLETED && own.request == fm::R_SELECT ? w->saka() : SAKA_NONE;
    w.reset();  // the lists leave their own responses first
    SER_SAKA(ctx) = saka;
    own.response = response;
    own.finish();
    return response;
}

}  // namespace

int BLNK_T(st::Context& ctx, const series::SeriesCall& call, bool onSpoiled, QWidget* parent) {
    return runWindow(ctx, call, onSpoiled, false, parent);
}

int BLNK_T_FLEET(st::Context& ctx, const series::SeriesCall& call, bool onSpoiled, QWidget* parent) {
    // Works on a copy, so the caller's call keeps its own type; the rest of it, the predicate
    // included, carries over.
    series::SeriesCall waybills = call;
    waybills.BLNK_TIP = series::Waybills;
    return runWindow(ctx, waybills, onSpoiled, true, parent);
}

// PAR_SER and PAR_DN go in as typed and are handed by reference to the functions that take a
// number. F2, F3 and F4 open the window, F3 on the spoiled tab; any other key takes the typed
// values, unless PAR_RED is not 0, when nothing is done.
series::Outcome SER_E(st::Context& ctx, const series::SeriesCall& call, int key, int32_t PAR_DAT, QString& PAR_SER,
                      QString& PAR_DN, int PAR_RED, QWidget* parent) {
    using series::Outcome;
    Outcome o = Outcome::Unchanged;
    QString named;  // the series a no-free-number message names
    // The tables stay open from the choice to the taking of the number.
    ui::TableUse useBlnk(ctx.table<db::BLNK>(), 1);
    ui::TableUse useBlnka(ctx.table<db::BLNKA>(), 1);
    ui::TableUse usePavad(ctx.table<db::PAVAD>(), 0);
    ui::TableUse useRules(ctx.table<db::TAISEIL>(), 1);
    if (key == Qt::Key_F2 || key == Qt::Key_F3 || key == Qt::Key_F4) {
        fm::GLOBALREQUEST(ctx) = fm::R_SELECT;
        // Leaving the window without a choice returns before any taking, so both parameters stay
        // as they were and no message appears.
        if (BLNK_T(ctx, call, key == Qt::Key_F3, parent) != fm::RS_COMPLETED) return Outcome::Unchanged;
        switch (SER_SAKA(ctx)) {
            case SAKA_SERIES:
                // Copied while the buffer still holds the chosen row, so the message can name the
                // series whatever the taking does to the buffer.
                named = ctx.table<db::PAVAD>().rec.PAV.str();
                o = series::takeChosenSeries(ctx, call, PAR_DAT, PAR_SER, PAR_DN);
                break;
            case SAKA_SPOILED:
                // The blank is handed over by its position in the table of its own list: BLNK with
                // true for spoiled, BLNKA with false for free. Each flag must stay with its table.
                o = series::takeChosenBlank(ctx, call, PAR_DAT, ctx.table<db::BLNK>().position(), true, PAR_SER, PAR_DN);
                break;
            case SAKA_FREE:
                o = series::takeChosenBlank(ctx, call, PAR_DAT, ctx.table<db::BLNKA>().position(), false, PAR_SER, PAR_DN);
                break;
            default: return Outcome::Unchanged;
        }
    } else if (PAR_RED != 0) {
        return Outcome::Unchanged;
    } else {
        // PAR_SER is passed on by reference, so the typed name is kept for the message before the
        // call can replace it.
        named = PAR_SER;
        o = series::IVESTA_RANKA(ctx, call, PAR_DAT, PAR_SER, PAR_DN);
    }
    tellOutcome(ctx, o, named);
    return o;
}

// An outcome whose message text is empty stays silent, so callers can pass any outcome without
// testing it first.
void tellOutcome(st::Context& ctx, series::Outcome o, const QString& series) {
    const series::Message m = series::messageFor(o, series);
    if (!m.text.isEmpty()) dlg::KLAIDA_TIMER(ctx, m.heading, m.text, m.caption);
}

}  // namespace lists
