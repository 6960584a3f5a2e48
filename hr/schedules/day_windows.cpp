/*
 * Runs modal windows that edit one day of a work schedule and the values around it. DARB_GRAF_2
 * opens a DayWindow over the schedule record in the context's DTGRAF buffer: load() fills the
 * entries from the buffer, keep() writes them back, and a move to another day keeps first and then
 * loads. Further breaks take another path, through PERTRAUKA_F to the DTPERTR table, after which
 * the list is read again. DIENOS_F supplies a day range for copying a day, and DARB_LAIK_F asks
 * for a replacement work code. The windows share data through the context's table buffers, so the
 * DTGRAF buffer must hold the right schedule before the day window or the break form opens.
 */
#include "hr/schedules/day_windows.h"

#include "dialogs/helpers.h"
#include "dialogs/messages.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/schedules/codes.h"
#include "hr/schedules/day_times.h"
#include "hr/schedules/hours.h"
#include "hr/schedules/schedule.h"
#include "refs/pavad_t1.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

namespace hr {

namespace {

const QString kOkTip = QStringLiteral("Patvirtinti pakeitimus ir uždaryti langą.");
const QString kCancelTip = QStringLiteral("Atšaukti pakeitimus ir uždaryti langą.");

// Adds the button row and connects just the cancel button. The returned accept button is left
// unconnected, so the caller must attach its own handler that validates and then calls accept();
// without one the button would do nothing. The buttons belong to the dialog.
QPushButton* okCancel(QDialog* d, QBoxLayout* into, QPushButton** cancelOut = nullptr) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* ok = new QPushButton(QStringLiteral("&Tęsti"), d);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setToolTip(kOkTip);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Atšaukti"), d);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setToolTip(kCancelTip);
    cancel->setAutoDefault(false);
    QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    row->addWidget(ok);
    row->addWidget(cancel);
    into->addLayout(row);
    if (cancelOut) *cancelOut = cancel;
    return ok;
}

QLabel* statusLine(QDialog* d, QBoxLayout* into, const QString& text) {
    auto* s = new QLabel(text, d);
    s->setObjectName(QStringLiteral("status"));
    s->setFrameShape(QFrame::StyledPanel);
    into->addWidget(s);
    return s;
}

// Two decimals in every case, so 8 becomes "8.00" and the part after the point reads as minutes.
QString decimalText(st::Decimal v) { return v.rescaled(2).toString(2); }

// An h.mm entry ("n05.2"): the typed value is tested by VAL_GERA when the
// entry is left; a refused value becomes 0 and the entry keeps the focus.
class HoursEntry : public QLineEdit {
public:
    HoursEntry(const QString& name, QWidget* parent) : QLineEdit(parent) {
        setObjectName(name);
        setMaxLength(5);
        setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 7);
        setAlignment(Qt::AlignRight);
        connect(this, &QLineEdit::editingFinished, this, [this] { accept(); });
    }
    void setValue(st::Decimal v) { setText(decimalText(v)); }
    // Blank text and text that does not parse both read as 0. This only reads the entry; the
    // VAL_GERA test and the correction of the text belong to accept().
    st::Decimal value() const {
        auto v = st::Decimal::parse(text().trimmed().isEmpty() ? QStringLiteral("0") : text());
        return v ? v->rescaled(2) : st::Decimal(0, 2);
    }
    // False when the value was refused (it is then 0 and focused).
    bool accept() {
        auto v = st::Decimal::parse(text().trimmed().isEmpty() ? QStringLiteral("0") : text());
        // A value that passes is written back in the two-decimal form, so a typed "8" turns into
        // "8.00". setText() does not emit editingFinished, hence the rewrite does not call
        // accept() again.
        if (v && VAL_GERA(*v, 0) == 0) {
            setValue(*v);
            return true;
        }
        // The beep here is for text that is no number at all; a number refused by VAL_GERA gets
        // none from this method.
        if (!v) QApplication::beep();
        setValue(st::Decimal(0, 2));
        setFocus();
        return false;
    }
};

}  // namespace

// ---------------------------------------------------------------- DARB_LAIK_F

int DARB_LAIK_F(st::Context& ctx, int oldCode, int* newCode, QWidget* parent) {
    fm::Call call(ctx);
    // The picker hands its choice over in the PAVAD buffer, so the table is held in use for as
    // long as the dialog lives.
    ui::TableUse pavad(ctx.table<db::PAVAD>(), 0);
    QDialog d(parent);
    d.setObjectName(QStringLiteral("DARB_LAIK_F"));
    d.setWindowTitle(QStringLiteral("Darbo laiko žymėjimas"));
    auto* all = new QVBoxLayout(&d);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Senas:"), &d), 0, 0);
    auto* old = new QLineEdit(oldCode ? QString::number(oldCode) : QString(), &d);
    old->setObjectName(QStringLiteral("SENAS"));
    old->setReadOnly(true);
    old->setEnabled(false);
    grid->addWidget(old, 0, 1);
    auto* oldName = new QLabel(dlg::PAVADIN(ctx, kWorkCodeList, oldCode), &d);
    oldName->setObjectName(QStringLiteral("SEN_PV"));
    grid->addWidget(oldName, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Naujas:"), &d), 1, 0);
    auto* entry = new QLineEdit(&d);
    entry->setObjectName(QStringLiteral("LOC_ROD"));
    entry->setMaxLength(5);
    grid->addWidget(entry, 1, 1);
    auto* look = new QPushButton(QStringLiteral("..."), &d);
    look->setObjectName(QStringLiteral("lookup"));
    look->setAutoDefault(false);
    grid->addWidget(look, 1, 2);
    auto* newName = new QLabel(&d);
    newName->setObjectName(QStringLiteral("NAUJ_PV"));
    newName->setMinimumWidth(newName->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 35);
    grid->addWidget(newName, 1, 3);
    all->addLayout(grid);
    QPushButton* ok = okCancel(&d, all);
    statusLine(&d, all, QStringLiteral("Redaguojamas įrašas"));
    // Blank or non-numeric text gives 0. validate() lets 0 through, so accepting an empty entry
    // returns 0 in *newCode.
    auto code = [entry] { return entry->text().trimmed().toInt(); };
    auto refresh = [&] { newName->setText(dlg::PAVADIN(ctx, kWorkCodeList, code())); };
    auto pick = [&] {
        // A completed selection leaves the chosen row in the PAVAD buffer, and its KOD is taken
        // from there. On any other response the entry keeps its text and the caller gets false.
        if (fm::callWith(ctx, fm::R_SELECT, [&] { refs::PAV_T_E_139(ctx, &d); }) != fm::RS_COMPLETED) return false;
        entry->setText(QString::number(ctx.table<db::PAVAD>().rec.KOD));
        refresh();
        return true;
    };
    // A code the list lacks opens the picker; cancelled, the entry keeps
    // the focus and the dialog cannot be accepted with it.
    auto validate = [&] {
        // A code counts as known when the list has a non-empty name for it. For an unknown code a
        // completed pick replaces the text, so the entry then holds the picked code and not the
        // typed one.
        if (code() == 0 || !dlg::PAVADIN(ctx, kWorkCodeList, code()).isEmpty()) return true;
        if (pick()) return true;
        entry->setFocus();
        return false;
    };
    QObject::connect(entry, &QLineEdit::editingFinished, &d, [&] {
        // The modified flag is cleared before validate() because the picker takes the focus and
        // can make the entry finish editing again; with the flag still set a second picker would
        // open. Text put in by setText() is not marked as modified, so a picked code is not
        // checked here either.
        if (d.isVisible() && entry->isModified()) {
            entry->setModified(false);
            validate();
        }
        refresh();
    });
    QObject::connect(entry, &QLineEdit::textChanged, &d, [&] { refresh(); });
    QObject::connect(look, &QPushButton::clicked, &d, [&] { pick(); });
    // Overrides a virtual and declares no signals or slots, so it can be a local struct without
    // Q_OBJECT. Returning true consumes F2. The filter is declared after the dialog and is
    // destroyed before it; Qt then drops it from the entry by itself.
    struct F2 : QObject {
        std::function<void()> run;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
                run();
                return true;
            }
            return false;
        }
    } f2;
    f2.run = [&] { pick(); };
    entry->installEventFilter(&f2);
    // Validation runs again on the button, since the editingFinished handler checks modified text
    // once and cannot stop the dialog from closing. The dialog is accepted through this handler
    // alone.
    QObject::connect(ok, &QPushButton::clicked, &d, [&] {
        if (!validate()) return;
        d.accept();
    });
    entry->setFocus();
    // *newCode is written on acceptance only, so the caller's variable keeps its value after a
    // cancel.
    if (d.exec() == QDialog::Accepted) {
        *newCode = code();
        call.response = fm::RS_COMPLETED;
    }
    return call.response;
}

// ---------------------------------------------------------------- DIENOS_F

int DIENOS_F(st::Context& ctx, int* first, int* last, QWidget* parent) {
    fm::Call call(ctx);
    // The incoming values serve twice, as the limits and as the starting values. They are copied
    // because *first and *last are overwritten with the result at the end.
    const int lo = *first, hi = *last;
    QDialog d(parent);
    d.setObjectName(QStringLiteral("DIENOS_F"));
    d.setWindowTitle(QStringLiteral("Dienos"));
    auto* all = new QVBoxLayout(&d);
    auto* grid = new QGridLayout;
    auto spin = [&](const QString& name, int v) {
        auto* s = new QSpinBox(&d);
        s->setObjectName(name);
        // The box takes any number and holds it within the bounds when it
        // is accepted or stepped.
        s->setRange(-999, 999);
        s->setValue(v);
        // With tracking off, valueChanged waits until typing is finished. Otherwise, with a lower
        // bound of 10, the first digit of "15" would be corrected as the value 1 before the 5
        // could be typed.
        s->setKeyboardTracking(false);
        // The correction sets the value from inside its own signal. With bounds 1 to 31 a typed 45
        // is set to a value within them; the signal this raises finds the value already in bounds,
        // sets the same number and ends there. The initial setValue() comes before the connection
        // and is not corrected.
        QObject::connect(s, &QSpinBox::valueChanged, s, [s, lo, hi](int v) { s->setValue(withinBounds(v, lo, hi)); });
        return s;
    };
    QSpinBox* from = spin(QStringLiteral("PIRM_DN"), lo);
    QSpinBox* to = spin(QStringLiteral("PASK_DN"), hi);
    grid->addWidget(new QLabel(QStringLiteral("Nuo:"), &d), 0, 0);
    grid->addWidget(from, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Iki:"), &d), 1, 0);
    grid->addWidget(to, 1, 1);
    all->addLayout(grid);
    QPushButton* ok = okCancel(&d, all);
    statusLine(&d, all, QStringLiteral("Redaguojamas įrašas"));
    // Both boxes are held within the bounds once more before closing, so the values read after
    // exec() do not depend on whether the signal has fired.
    QObject::connect(ok, &QPushButton::clicked, &d, [&] {
        from->setValue(withinBounds(from->value(), lo, hi));
        to->setValue(withinBounds(to->value(), lo, hi));
        d.accept();
    });
    if (d.exec() == QDialog::Accepted) {
        *first = from->value();
        *last = to->value();
        call.response = fm::RS_COMPLETED;
    }
    return call.response;
}

// ---------------------------------------------------------------- DARB_GRAF_2

namespace {

// Shows one day at a time and edits the caller's record in place. Days left with the arrows are
// already written to the buffer, and closing the window by other means than the buttons does not
// undo them; it only leaves out the entries of the day on screen. Saving the buffer to the table
// is not done by this class's own code.
class DayWindow : public QDialog {
public:
    DayWindow(st::Context& ctx, int day, QWidget* parent) : QDialog(parent), ctx_(ctx), day_(day) {
        setObjectName(QStringLiteral("DARB_GRAF_2"));
        setWindowTitle(QStringLiteral("Informacija"));
        auto* all = new QVBoxLayout(this);
        auto* top = new QHBoxLayout;
        auto* back = new QPushButton(QStringLiteral("<--"), this);
        back->setObjectName(QStringLiteral("previous"));
        back->setAutoDefault(false);
        header_ = new QLabel(this);
        header_->setObjectName(QStringLiteral("day"));
        auto* fwd = new QPushButton(QStringLiteral("-->"), this);
        fwd->setObjectName(QStringLiteral("next"));
        fwd->setAutoDefault(false);
        top->addWidget(back);
        top->addWidget(header_);
        top->addWidget(fwd);
        top->addStretch();
        all->addLayout(top);
        auto* tabs = new QTabWidget(this);
        all->addWidget(tabs);
        // The day's times.
        auto* times = new QWidget;
        auto* g = new QGridLayout(times);
        // The entries are children of the page, which the tab widget takes over in addTab(); the
        // arrays merely point at them. Indices 0 and 1 go into the first column of times, 2 and 3
        // into the second.
        for (int i = 0; i < 4; ++i) interval_[size_t(i)] = new HoursEntry(QStringLiteral("LF_D_%1").arg(i + 1), times);
        for (int i = 0; i < 2; ++i) pause_[size_t(i)] = new HoursEntry(QStringLiteral("LF_P_%1").arg(i + 1), times);
        g->addWidget(new QLabel(QStringLiteral("Darbo laikas:"), times), 0, 0);
        g->addWidget(interval_[0], 0, 1);
        g->addWidget(interval_[1], 1, 1);
        g->addWidget(interval_[2], 0, 2);
        g->addWidget(interval_[3], 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Pertrauka:"), times), 2, 0);
        g->addWidget(pause_[0], 2, 1);
        g->addWidget(pause_[1], 3, 1);
        g->addWidget(new QLabel(QStringLiteral("Dirba objekte:"), times), 4, 0);
        object_ = new QLineEdit(times);
        object_->setObjectName(QStringLiteral("LF_O"));
        object_->setMaxLength(4);
        g->addWidget(object_, 4, 1);
        auto* look = new QPushButton(QStringLiteral("..."), times);
        look->setObjectName(QStringLiteral("objectLookup"));
        look->setAutoDefault(false);
        g->addWidget(look, 4, 2);
        objectName_ = new QLabel(times);
        objectName_->setObjectName(QStringLiteral("objectName"));
        g->addWidget(objectName_, 4, 3);
        tabs->addTab(times, QStringLiteral("Darbo laikas"));
        // The further breaks.
        auto* breaks = new QWidget;
        auto* bl = new QVBoxLayout(breaks);
        list_ = new QTableWidget(0, 2, breaks);
        list_->setObjectName(QStringLiteral("breaks"));
        list_->setHorizontalHeaderLabels({QStringLiteral("Pradžia"), QStringLiteral("Pabaiga")});
        list_->setSelectionBehavior(QAbstractItemView::SelectRows);
        list_->setSelectionMode(QAbstractItemView::SingleSelection);
        // Editing in the cells is off because the list only mirrors rows_; a break is changed
        // through its form, which checks the times.
        list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list_->verticalHeader()->hide();
        list_->installEventFilter(this);
        bl->addWidget(list_);
        auto* br = new QHBoxLayout;
        for (auto [text, name, req] :
             {std::tuple{"Įterpti", "insert", fm::R_INSERT}, std::tuple{"Redaguoti", "change", fm::R_CHANGE},
              std::tuple{"Šalinti", "delete", fm::R_DELETE}}) {
            auto* b = new QPushButton(QString::fromUtf8(text), breaks);
            b->setObjectName(QString::fromLatin1(name));
            b->setAutoDefault(false);
            // Copied into a plain int because a structured binding cannot be captured by a lambda
            // before C++20.
            const int request = req;
            connect(b, &QPushButton::clicked, this, [this, request] { breakAction(request); });
            br->addWidget(b);
        }
        br->addStretch();
        bl->addLayout(br);
        tabs->addTab(breaks, QStringLiteral("Pertraukos"));
        auto* bottom = new QHBoxLayout;
        auto* every = new QPushButton(QStringLiteral("Visomis dienomis"), this);
        every->setObjectName(QStringLiteral("allDays"));
        every->setToolTip(QStringLiteral("Pasirinktą laiką pritaikyti visoms dienoms."));
        every->setAutoDefault(false);
        auto* range = new QPushButton(QStringLiteral("Pasirinktam intervalui"), this);
        range->setObjectName(QStringLiteral("range"));
        range->setAutoDefault(false);
        auto* ok = new QPushButton(QStringLiteral("&Tęsti"), this);
        ok->setObjectName(QStringLiteral("ok"));
        ok->setDefault(true);
        bottom->addWidget(every);
        bottom->addWidget(range);
        bottom->addStretch();
        bottom->addWidget(ok);
        all->addLayout(bottom);

        connect(back, &QPushButton::clicked, this, [this] { move(-1); });
        connect(fwd, &QPushButton::clicked, this, [this] { move(+1); });
        connect(object_, &QLineEdit::editingFinished, this, [this] { acceptObject(); });
        connect(look, &QPushButton::clicked, this, [this] { pickObject(); });
        object_->installEventFilter(this);
        connect(every, &QPushButton::clicked, this, [this] { spread(1, lastDay()); });
        // The whole month is passed in as the limits and comes back narrowed to the chosen range.
        // If the range dialog is cancelled, nothing is copied and the window stays open.
        connect(range, &QPushButton::clicked, this, [this] {
            int first = 1, last = lastDay();
            if (DIENOS_F(ctx_, &first, &last, this) != fm::RS_COMPLETED) return;
            spread(first, last);
        });
        // keep() must come before accept(): until then the changes to the day on screen exist only
        // in the entries and would be lost with the window.
        connect(ok, &QPushButton::clicked, this, [this] {
            keep();
            accept();
        });
        load();
    }

    // Handles keys for the object entry and the breaks list. The comma expressions run the action
    // and return true, which consumes the key; Enter in the list would otherwise go on to the
    // dialog and could press its default button. Other keys and events return false and are
    // processed as usual.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (o == object_ && key == Qt::Key_F2) {
            pickObject();
            return true;
        }
        if (o == list_) {
            if (key == Qt::Key_Insert) return breakAction(fm::R_INSERT), true;
            if (key == Qt::Key_Delete) return breakAction(fm::R_DELETE), true;
            if (key == Qt::Key_Return || key == Qt::Key_Enter) return breakAction(fm::R_CHANGE), true;
        }
        return false;
    }

private:
    // A reference to the live buffer, not a copy. Whatever reads another record into DTGRAF while
    // the window is open would switch the schedule under it.
    db::DTGRAF_Rec& rec() { return ctx_.table<db::DTGRAF>().rec; }
    int lastDay() { return daysInMonth(rec().METAI, rec().MENUO); }
    // Collects what the screen shows, which may differ from the buffer until keep() is called. An
    // empty object entry gives 0, the value load() shows as empty.
    DayTimes fields() const {
        DayTimes t;
        for (size_t i = 0; i < 4; ++i) t.interval[i] = interval_[i]->value();
        for (size_t i = 0; i < 2; ++i) t.pause[i] = pause_[i]->value();
        t.object = int16_t(object_->text().trimmed().toInt());
        return t;
    }
    void keep() { keepDay(rec(), day_, fields()); }
    // Replaces the entries without saving them, so a caller that changes the day has to call
    // keep() first. It also sets listed_, which ties the breaks list to the same day.
    void load() {
        header_->setText(QStringLiteral("Diena:") + QStringLiteral("%1").arg(day_, 2, 10, QLatin1Char('0')));
        const DayTimes t = dayTimes(rec(), day_);
        for (size_t i = 0; i < 4; ++i) interval_[i]->setValue(t.interval[i]);
        for (size_t i = 0; i < 2; ++i) pause_[i]->setValue(t.pause[i]);
        object_->setText(t.object ? QString::number(t.object) : QString());
        objectName_->setText(dlg::PAVADIN(ctx_, 153, t.object));
        listed_ = day_;
        reloadBreaks();
    }
    // keep() runs while day_ still names the old day; after the change the old day's times would
    // land in the new one. At either end of the month the day is held within 1 and lastDay(), so
    // the same day is kept and loaded again. This overload hides QWidget::move().
    void move(int step) {
        keep();
        day_ = withinBounds(day_ + step, 1, lastDay());
        load();
    }
    void acceptObject() {
        const int code = object_->text().trimmed().toInt();
        if (code != 0 && dlg::PAVADIN(ctx_, 153, code).isEmpty()) {
            // Cleared before the message appears, because the message takes the focus and editing
            // may finish once more; the second pass then reads 0 and does not warn again. The name
            // below is looked up after the correction and so goes blank as well.
            object_->setText(QString());
            dlg::MSGF(ctx_, 2008, 1, 0);
            object_->setFocus();
        }
        objectName_->setText(dlg::PAVADIN(ctx_, 153, object_->text().trimmed().toInt()));
    }
    void pickObject() {
        if (fm::callWith(ctx_, fm::R_SELECT, [&] { refs::PAV_T_E_153(ctx_, this); }) != fm::RS_COMPLETED) return;
        object_->setText(QString::number(ctx_.table<db::PAVAD>().rec.KOD));
        objectName_->setText(dlg::PAVADIN(ctx_, 153, object_->text().toInt()));
    }
    // Reads the breaks of listed_ again and rebuilds the list. Row i of the list must stay row i
    // of rows_, since breakAction() uses the current row as an index into it. Zero times are shown
    // blank, so a break starting at 0.00 has an empty first cell.
    void reloadBreaks() {
        bool failed = false;
        rows_ = dayBreaks(ctx_, rec().NR, listed_, &failed);
        if (failed) ui::STANDARDWARNING(ctx_, 36);
        list_->setRowCount(int(rows_.size()));
        auto cell = [](st::Decimal v) { return new QTableWidgetItem(v.isZero() ? QString() : decimalText(v)); };
        for (size_t i = 0; i < rows_.size(); ++i) {
            list_->setItem(int(i), 0, cell(rows_[i].PERTR_PR.value()));
            list_->setItem(int(i), 1, cell(rows_[i].PERTR_PAB.value()));
        }
        if (!rows_.empty() && list_->currentRow() < 0) list_->selectRow(0);
    }
    // Prepares the DTPERTR buffer and lets the form act on it. An insert starts from an empty
    // record that the form fills with schedule and day. For change and delete the listed row is
    // copied in and read again by its key, so the form works on the stored record; if that read
    // fails, nothing happens. The list is reloaded even after a cancel.
    void breakAction(int request) {
        auto& b = ctx_.table<db::DTPERTR>();
        if (request == fm::R_INSERT) {
            b.clear();
        } else {
            const int row = list_->currentRow();
            if (row < 0 || row >= int(rows_.size())) return;
            b.rec = rows_[size_t(row)];
            if (!b.get(db::DTPERTR::NR_KEY)) return;
        }
        fm::callWith(ctx_, request, [&] { PERTRAUKA_F(ctx_, listed_, this); });
        reloadBreaks();
    }
    // Every day of the range takes the fields, and a copy of the listed
    // day's breaks; then the window closes.
    void spread(int first, int last) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The times come from the entries, so unsaved changes on screen are spread too, while the
        // breaks come from the stored rows of listed_. The cursor is restored before the result is
        // examined, and on false the window stays open.
        const bool spread = spreadDay(ctx_, rec(), fields(), listed_, first, last);
        QApplication::restoreOverrideCursor();
        if (spread) accept();
    }

    st::Context& ctx_;
    int day_;
    // The day whose breaks are in rows_; it is also the day given to the break form and the source
    // day when breaks are copied.
    int listed_ = 0;
    QLabel* header_;
    std::array<HoursEntry*, 4> interval_{};
    std::array<HoursEntry*, 2> pause_{};
    QLineEdit* object_;
    QLabel* objectName_;
    QTableWidget* list_;
    std::vector<db::DTPERTR_Rec> rows_;
};

}  // namespace

void DARB_GRAF_2(st::Context& ctx, int day, QWidget* parent) {
    fm::Call call(ctx);
    // DayWindow works on all three tables through the context, so they are held in use before it
    // is built and until after it is gone.
    ui::TableUse graf(ctx.table<db::DTGRAF>(), 1);
    ui::TableUse breaks(ctx.table<db::DTPERTR>(), 1);
    ui::TableUse pavad(ctx.table<db::PAVAD>(), 0);
    DayWindow w(ctx, day, parent);
    w.exec();
    // Set whichever way the window was closed. A caller cannot learn from the response whether the
    // day changed and has to look at the buffer.
    call.response = fm::RS_CANCELLED;
}

}  // namespace hr

// ---------------------------------------------------------------- PERTRAUKA_F

namespace hr {

void PERTRAUKA_F(st::Context& ctx, int day, QWidget* parent) {
    ui::TableUse use(ctx.table<db::DTPERTR>(), 1);
    const int32_t schedule = ctx.table<db::DTGRAF>().rec.NR;
    fm::FormDecl d;
    d.table = &db::DTPERTR::decl();
    d.tableName = QStringLiteral("dtpertr");
    d.title = QStringLiteral("Pertrauka");
    d.confirm = fm::Confirm::Cancel23;
    d.deleteBeforeOpen = true;
    d.keyNames = {{db::DTPERTR::NR_KEY, QStringLiteral("DTe:nr_key")}};
    // Ties a new break to its schedule and day, neither of which the form shows as a field. The
    // number was copied from the DTGRAF buffer beforehand, so the callback does not depend on that
    // buffer later. The cast requires that the table passed in is DTPERTR.
    d.prime = [schedule, day](st::Table& t) {
        auto& r = *std::launder(reinterpret_cast<db::DTPERTR_Rec*>(t.buffer()));
        r.GRAF_NR = schedule;
        r.DIENA = uint8_t(day);
    };
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("PERTRAUKA_F"));
    if (!w.prepare()) return;
    // Both times are tested as every clock time of the schedule is (8.75
    // would spoil the break sums); an end before its start stays allowed,
    // a break may run past midnight.  A refused time becomes 0.
    using B = db::DTPERTR_Rec;
    // Makes a check for one time field, so both fields share the rule. The inner lambda takes the
    // member pointer by value because it outlives this call; the form is held by reference and
    // lives to the end of the function. A refusal resets the record and the control together,
    // otherwise the screen would show a time the record no longer has.
    auto valid = [&w](st::Dec<3, 2> B::*field) {
        return [&w, field](B& r) {
            if (VAL_GERA((r.*field).value(), 0) == 0) return true;
            r.*field = st::Decimal(0, 2);
            w.control<QLineEdit>(field)->setText(decimalText(st::Decimal(0, 2)));
            return false;
        };
    };
    w.build({
        fm::tab(QStringLiteral("Pertrauka")),
        fm::number(&B::PERTR_PR, QStringLiteral("Pertraukos pradžia:"), QStringLiteral("@n05.2"))
            .chars(5)
            .check(valid(&B::PERTR_PR)),
        fm::number(&B::PERTR_PAB, QStringLiteral("Petraukos pabaiga:"), QStringLiteral("@n05.2"))
            .chars(5)
            .check(valid(&B::PERTR_PAB)),
        fm::note(w.request() == fm::R_INSERT ? QStringLiteral("Naujas įrašas") : QStringLiteral("Redaguojamas įrašas"))
            .named(QStringLiteral("status")),
    });
    w.okButton()->setText(QStringLiteral("&Tęsti"));
    w.okButton()->setToolTip(kOkTip);
    w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
    w.cancelButton()->setToolTip(kCancelTip);
    w.setWindowTitle(QStringLiteral("Pertrauka"));
    w.run();
}

}  // namespace hr
