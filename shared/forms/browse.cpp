/*
 * Shows one table as a paged list with its order tabs, locators, buttons and popup menu. Keys,
 * clicks and buttons become calls on the paged view, after which afterAction() either closes the
 * window, if the view has closed, or copies the view's page into the grid. Two flags guard this
 * path: busy_ keeps refreshes away while an update or a button's procedure works on the shared
 * buffer, and finished_ lets the window close once. The response left in call_ is what run()
 * returns.
 */
#include "forms/browse.h"

#include "forms/flow_layout.h"
#include "forms/page_table.h"
#include "storage/close_batch.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace fm {

BrowseWindow::BrowseWindow(st::Context& ctx, const BrowseDecl& d, QWidget* parent)
    : QDialog(parent), call_(std::make_unique<Call>(ctx)), d_(d) {
    st::Table& t = *ctx.table(*d_.view.table);
    // The view comes before the controls: the list and the page thumb are built on it.
    view_ = std::make_unique<PagedView>(ctx, t, d_.view);
    setWindowTitle(d_.title);

    auto* top = new QVBoxLayout(this);
    sortControls(top, t);
    auto* middle = new QHBoxLayout;
    buildList();
    middle->addWidget(list_);
    thumb_ = pageThumb(*view_, this, [this] { afterAction(); });
    middle->addWidget(thumb_);
    top->addLayout(middle);
    // The declaration's own widgets land between the list and the inputs. At this point the list
    // exists, but the button row does not.
    if (d_.build) d_.build(*this, top);

    if (!d_.inputs.empty()) inputRow(top);

    buttonRow(top);
    connect(select_, &QPushButton::clicked, this, [this] { doSelect(); });
    connect(close_, &QPushButton::clicked, this, [this] { doClose(); });

    // The select button exists only for a lookup, and is its default.
    const bool sel = call_->request == R_SELECT;
    select_->setVisible(sel);
    select_->setEnabled(sel);
    select_->setDefault(sel);

    view_->selectSort(0, sel);
    // The view may have closed itself while opening. finished_ is set then, and run() returns the
    // response without showing the window.
    if (view_->closed()) closeWith(RS_CANCELLED);
    redisplay();
    // Rows other stations add, change or remove show as the server tells
    // of them, not only when the window is next activated.
    toldSeen_ = t.changesTold(true);
    // toldSeen_ is read before listening starts, so a change told in between differs from it and
    // still brings a refresh at the next notice.
    if (t.state().told == 1) listening_ = ctx.store().listenForChanges([this] { toldOfChanges(); });
    list_->setFocus();
    // A list whose typing goes into its entry keeps the focus itself.
    if (!entries_.empty() && entries_[0] && !d_.view.sorts[0].typingToEntry) entries_[0]->setFocus();
}

// The order tabs and each order's locator entry.
void BrowseWindow::sortControls(QVBoxLayout* top, st::Table& t) {
    // With a single order tabs_ stays null, and redisplay() tests for that. A tab's index is the
    // index of its order.
    if (d_.view.sorts.size() > 1) {
        tabs_ = new QTabBar(this);
        for (const auto& s : d_.view.sorts) tabs_->setTabToolTip(tabs_->addTab(s.tab), s.tabTip);
        tabs_->setFocusPolicy(Qt::NoFocus);
        top->addWidget(tabs_);
        // Connected after the tabs are added, because adding the first one already emits
        // currentChanged.
        connect(tabs_, &QTabBar::currentChanged, this, [this](int k) { setSort(k); });
    }
    // Each order gets a place in entries_, null where it has no entry, so the order's index finds
    // its entry directly.
    for (const auto& s : d_.view.sorts) {
        QLineEdit* e = nullptr;
        if (s.locatorEntry) {
            e = new QLineEdit(this);
            // A declared length wins, else the size of the locator field; max() keeps a negative
            // field number from indexing before the array.
            int len = s.entryLength > 0 ? s.entryLength : int(t.decl().fields[size_t(std::max(0, s.locatorField))].elemSize);
            // A date as the forms take it: "2024.03.15", "15.03.2024".
            if (s.locator == LocatorKind::Date) len = s.entryLength > 0 ? s.entryLength : 10;
            // A number takes six characters, whatever length was worked out above.
            e->setMaxLength(s.locator == LocatorKind::Number ? 6 : len);
            e->setToolTip(s.entryTip);
            top->addWidget(e);
            connect(e, &QLineEdit::returnPressed, this, [this, e] {
                view_->locateEntry(e->text());
                // The focus leaves the entry first, because redisplay() writes the locator text
                // only into an entry without it.
                list_->setFocus();
                afterAction();
            });
        }
        entries_.push_back(e);
    }
}

void BrowseWindow::buildList() {
    list_ = listTable(d_.view.lines, int(d_.view.columns.size()), this);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid holds no more than one page, so its own scroll bar would say nothing about the
    // table; the thumb beside it does that.
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list_->setContextMenuPolicy(Qt::NoContextMenu);
    groupHeadings(list_, d_.view.groups);
    QStringList titles;
    for (size_t c = 0; c < d_.view.columns.size(); ++c) {
        titles << d_.view.columns[c].title;
        // A column of width 0 is hidden but keeps its place, so cell and column indexes stay the
        // same throughout.
        if (d_.view.columns[c].width == 0) list_->setColumnHidden(int(c), true);
    }
    list_->setHorizontalHeaderLabels(titles);
    // A column is at least as wide as its title (the style may set titles
    // bold), so no title is cut.
    QFont titleFont = list_->horizontalHeader()->font();
    titleFont.setBold(true);
    const QFontMetrics titleMetrics(titleFont);
    const int titleMargin = 2 * list_->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, list_->horizontalHeader()) + 4;
    // ... and as wide as its widest value, where it has one (a date).
    const QFontMetrics cellMetrics(list_->font());
    const int cellMargin = 2 * list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 8;
    for (size_t c = 0; c < d_.view.columns.size(); ++c)
        if (const int w = d_.view.columns[c].width) {
            // A declared width of 60 with a title 70 wide and a margin of 12 gives 82; a wider
            // sample value can raise it further.
            int need = std::max(w, titleMetrics.horizontalAdvance(titles[int(c)]) + titleMargin);
            if (!d_.view.columns[c].widest.isEmpty())
                need = std::max(need, cellMetrics.horizontalAdvance(d_.view.columns[c].widest) + cellMargin);
            list_->setColumnWidth(int(c), need);
        }
    // As high as the list's lines where the window has room, and fewer
    // lines where it has not.
    fitLines(
        list_, d_.view, *view_, [this] { return !busy_ && !finished_; }, [this] { redisplay(); });
    // Both filters are needed: keys arrive at the table itself, mouse and wheel events at its
    // viewport.
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
}

// The values the list's declaration asks for beneath it.
void BrowseWindow::inputRow(QVBoxLayout* top) {
    auto* row = new QHBoxLayout;
    for (const auto& in : d_.inputs) {
        row->addWidget(new QLabel(in.prompt, this));
        auto* e = new QLineEdit(this);
        e->setMaxLength(in.length);
        e->setToolTip(in.tip);
        row->addWidget(e);
        if (!in.message.isEmpty()) {
            auto* help = new QLabel(in.message, this);
            help->setObjectName(in.name + QStringLiteral("_message"));
            row->addWidget(help);
        }
        inputs_.emplace_back(in.name, e);
        const QString name = in.name;
        connect(e, &QLineEdit::editingFinished, this, [this, e, name] {
            // editingFinished comes on Enter and can come again when the focus leaves, so an
            // unchanged value is not worth another reading of the page.
            if (view_->var(name) == e->text()) return;
            view_->setVar(name, e->text());
            view_->refreshWindow();
            afterAction();
        });
    }
    top->addLayout(row);
}

void BrowseWindow::buttonRow(QVBoxLayout* top) {
    // The buttons wrap onto a second row in a narrow window; the close
    // button keeps to the right.
    auto* buttons = new FlowLayout;
    buttons->setLastAtEnd(true);
    auto button = [&](const QString& text) {
        auto* b = new QPushButton(text, this);
        // Dialog buttons are auto-default otherwise, and Enter would press one of them. The
        // constructor makes the select button the default, in a lookup alone.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    select_ = button(d_.selectText);
    select_->setToolTip(d_.selectTip);
    // Without update buttons these three pointers stay null, which is why redisplay() tests them,
    // and doInsert(), doChange() and doDelete() return at once.
    if (d_.updateButtons) {
        insert_ = button(d_.insertText);
        change_ = button(d_.changeText);
        delete_ = button(d_.deleteText);
        insert_->setToolTip(d_.insertTip);
        change_->setToolTip(d_.changeTip);
        delete_->setToolTip(d_.deleteTip);
        connect(insert_, &QPushButton::clicked, this, [this] { doInsert(); });
        connect(change_, &QPushButton::clicked, this, [this] { doChange(); });
        connect(delete_, &QPushButton::clicked, this, [this] { doDelete(); });
    }
    for (const auto& bd : d_.buttons) {
        QPushButton* b = button(bd.text);
        b->setToolTip(bd.tip);
        // Added in the order of d_.buttons, so redisplay() can look up needsRow by the same index.
        extra_.push_back(b);
        auto run = bd.run;
        connect(b, &QPushButton::clicked, this, [this, run] {
            // While the button's procedure runs, regaining the focus must not
            // rebuild the page under it (the buffer and current record are its).
            busy_ = true;
            view_->sync();
            if (run) run(*this);
            busy_ = false;
            // The procedure may have closed this window; a finished and hidden one is not read
            // again.
            if (isVisible() || !finished_) {
                view_->refresh();
                afterAction();
            }
        });
    }
    close_ = button(d_.closeText);
    close_->setToolTip(d_.closeTip);
    top->addLayout(buttons);
}

BrowseWindow::~BrowseWindow() {
    // Listening stops first, so no notice can reach a window that is half gone. The call is
    // finished while the view still exists, and what kept_ holds is released after both, from the
    // back.
    listening_.reset();
    if (call_) call_->finish();
    call_.reset();
    view_.reset();
    st::CloseBatch batch;  // the list's tables close together
    while (!kept_.empty()) kept_.pop_back();
}

int BrowseWindow::run() {
    // The constructor may already have closed the window, and exec() would then show a finished
    // list.
    if (finished_) return call_->response;
    exec();
    // closeWith() has normally finished the call by now, so finish() has to bear being called
    // again.
    call_->finish();
    return call_->response;
}

QLineEdit* BrowseWindow::input(const QString& name) const {
    for (const auto& [n, e] : inputs_)
        if (n == name) return e;
    return nullptr;
}

void BrowseWindow::redisplay() {
    const auto& page = view_->page();
    const int cur = view_->current();
    for (int r = 0; r < d_.view.lines; ++r) {
        for (int c = 0; c < int(d_.view.columns.size()); ++c) {
            // A new cell is filled before it goes into the list, which then
            // tells its view once instead of once for each of its values.
            auto* item = list_->item(r, c);
            std::unique_ptr<QTableWidgetItem> made;
            if (!item) {
                made = std::make_unique<QTableWidgetItem>();
                item = made.get();
            }
            if (r < int(page.size())) {
                item->setText(page[size_t(r)].cells.value(c));
                item->setTextAlignment(d_.view.columns[size_t(c)].right ? (Qt::AlignRight | Qt::AlignVCenter)
                                                                        : (Qt::AlignLeft | Qt::AlignVCenter));
                setCellColors(item, page[size_t(r)].colors[size_t(c)]);
            } else {
                item->setText(QString());
                setCellColors(item, std::nullopt);
            }
            if (made) list_->setItem(r, c, made.release());
        }
    }
    {
        // Blocked so that setting the selection from the view is not taken for a selection made in
        // the list.
        QSignalBlocker block(list_);
        if (cur >= 0) list_->selectRow(cur);
        else list_->clearSelection();
    }
    showThumb(thumb_, *view_);
    if (tabs_) {
        // Without the block, setting the tab would call setSort(), which comes back here through
        // afterAction().
        QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(view_->sort());
    }
    // An entry is shown when its order is chosen: a window that hides it
    // for a while (on a tab of its own) keeps it hidden until then.
    const bool sortChanged = view_->sort() != shownSort_;
    shownSort_ = view_->sort();
    // An entry with the focus keeps its text, so a refresh during typing does not overwrite what
    // has been typed.
    for (size_t s = 0; s < entries_.size(); ++s) {
        if (!entries_[s]) continue;
        if (sortChanged) entries_[s]->setVisible(int(s) == view_->sort());
        if (int(s) == view_->sort() && !entries_[s]->hasFocus()) entries_[s]->setText(view_->locatorText());
    }
    const bool rows = !view_->empty();
    if (change_) change_->setEnabled(rows);
    if (delete_) delete_->setEnabled(rows);
    // Buttons that need a row follow whether the list has one; the others are left as they are.
    for (size_t i = 0; i < extra_.size(); ++i)
        if (d_.buttons[i].needsRow) extra_[i]->setEnabled(rows);
    if (d_.onCurrent) d_.onCurrent(*this);
}

void BrowseWindow::afterAction() {
    // An action may have closed the window on its way, and there is nothing to draw then.
    if (finished_) return;
    if (view_->closed()) {
        closeWith(RS_CANCELLED);
        return;
    }
    redisplay();
}

void BrowseWindow::refresh() {
    view_->refreshWindow();
    afterAction();
}

void BrowseWindow::toldOfChanges() {
    // Leaving here or at the modal check does not touch toldSeen_, so the change still counts as
    // new at the next notice.
    if (busy_ || finished_ || view_->closed()) return;
    // Not under a message or a form of another window's: whatever waits
    // there may still read this list's buffer.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window()) return;
    const uint64_t told = view_->table().changesTold(false);
    // The notice does not say which table changed, so this table's own counter decides; an equal
    // count means there is nothing to read again.
    if (told == toldSeen_) return;
    toldSeen_ = told;
    refresh();
}

void BrowseWindow::setSort(int k) {
    view_->selectSort(k);
    afterAction();
}

void BrowseWindow::act(Action a) {
    switch (a) {
        case Action::Insert: doInsert(); break;
        case Action::Change: doChange(); break;
        case Action::Delete: doDelete(); break;
        case Action::Select: doSelect(); break;
    }
}

void BrowseWindow::doInsert() {
    if (!d_.updateButtons || busy_ || finished_) return;
    // The update may open a form, and coming back from it activates this window. busy_ keeps
    // event() from refreshing the page before the update has ended.
    busy_ = true;
    view_->update(R_INSERT);
    busy_ = false;
    // An update is not the window's answer, so the response stays cancelled until closeWith() sets
    // it.
    call_->response = RS_CANCELLED;
    list_->setFocus();
    afterAction();
}

void BrowseWindow::doChange() {
    // Unlike an insert, a change needs a row to work on.
    if (!d_.updateButtons || busy_ || finished_ || view_->empty()) return;
    busy_ = true;
    view_->update(R_CHANGE);
    busy_ = false;
    call_->response = RS_CANCELLED;
    list_->setFocus();
    afterAction();
}

void BrowseWindow::doDelete() {
    // The same guard as for a change, since the Delete key arrives here even when the button is
    // disabled.
    if (!d_.updateButtons || busy_ || finished_ || view_->empty()) return;
    busy_ = true;
    view_->update(R_DELETE);
    busy_ = false;
    call_->response = RS_CANCELLED;
    list_->setFocus();
    afterAction();
}

void BrowseWindow::doSelect() {
    if (!selectMode() || finished_) return;
    // The row is taken while the call is still open; closeWith() finishes it.
    view_->select();
    closeWith(RS_COMPLETED);
}

// Leaving a lookup without choosing counts as cancelled, while closing a plain list is its normal
// end.
void BrowseWindow::doClose() { closeWith(selectMode() ? RS_CANCELLED : RS_COMPLETED); }

// Escape and the title bar's close button arrive here through QDialog, and so leave the same
// response as the close button.
void BrowseWindow::reject() { doClose(); }

void BrowseWindow::closeWith(int response) {
    if (finished_) return;
    // Set before the call is finished and the dialog ended, so a close that comes in during either
    // returns at once and the first response stands.
    finished_ = true;
    call_->response = response;
    call_->finish();
    QDialog::done(response == RS_COMPLETED ? Accepted : Rejected);
}

std::unique_ptr<QMenu> BrowseWindow::popupMenu() {
    auto menu = std::make_unique<QMenu>(this);
    const bool rows = !view_->empty();
    size_t item = 0;
    // The text is split at the bars: "A|-|~B" gives A, a separator and a greyed B. Separators do
    // not advance `item`, so B takes the second entry of popupActions.
    for (QString part : d_.popup.split(QLatin1Char('|'))) {
        if (part == QLatin1String("-")) {
            menu->addSeparator();
            continue;
        }
        bool grey = part.startsWith(QLatin1Char('~'));
        if (grey) part.remove(0, 1);
        QAction* a = menu->addAction(part);
        // An item beyond the list of actions is still shown, but does nothing.
        if (item < d_.popupActions.size()) {
            Action act = d_.popupActions[item];
            // These conditions mirror the guards in the do... methods, so an item that would have
            // no effect appears grey.
            if ((act == Action::Change || act == Action::Delete) && !rows) grey = true;
            if (act == Action::Select && (!selectMode() || (d_.selectNeedsRow && !rows))) grey = true;
            if (act != Action::Select && !d_.updateButtons) grey = true;
            connect(a, &QAction::triggered, this, [this, act] { this->act(act); });
        }
        a->setEnabled(!grey);
        ++item;
    }
    return menu;
}

// Returning true keeps the event from the table, whose own navigation knows just the visible page.
// False leaves it to the table or the dialog.
bool BrowseWindow::eventFilter(QObject* o, QEvent* e) {
    if (o == list_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool ctrl = k->modifiers() & Qt::ControlModifier;
        if (moveByKey(*view_, k)) {
            afterAction();
            return true;
        }
        switch (k->key()) {
            case Qt::Key_Home:
            // Not taken by moveByKey() above, so the table handles them itself.
            case Qt::Key_End: return false;
            case Qt::Key_Insert: doInsert(); return true;
            case Qt::Key_Delete: doDelete(); return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // Ctrl+Enter changes the row even in a lookup, where plain Enter selects it.
                if (ctrl) {
                    doChange();
                    return true;
                }
                if (selectMode()) {
                    doSelect();
                    return true;
                }
                return false;
            case Qt::Key_Menu: {
                auto m = popupMenu();
                m->exec(list_->mapToGlobal(list_->visualItemRect(list_->item(std::max(0, view_->current()), 0)).center()));
                return true;
            }
            case Qt::Key_Backspace: view_->backspace(); break;
            case Qt::Key_Escape: return false;
            default: {
                QString text = k->text();
                // Keys without text, Ctrl combinations and control characters are not locator
                // typing.
                if (text.isEmpty() || ctrl || text[0].unicode() < 0x20) return false;
                if (view_->sortDecl().typingToEntry) {
                    // Into the entry while it takes input; a disabled or
                    // hidden one takes nothing.
                    QLineEdit* entry = entries_[size_t(view_->sort())];
                    if (entry && entry->isEnabled() && entry->isVisibleTo(this)) {
                        entry->setFocus();
                        // The typed text replaces what the entry held. Nothing has been located
                        // yet, so the page is not redrawn; Enter in the entry does both.
                        entry->setText(text);
                    }
                    return true;
                }
                for (QChar c : text) view_->typeChar(c);
                break;
            }
        }
        afterAction();
        return true;
    }
    if (o == list_->viewport()) {
        if (e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            int row = list_->rowAt(int(m->position().y()));
            // A click on a blank line below the last row leaves the current row as it was.
            if (row >= 0 && row < int(view_->page().size())) view_->setCurrent(row);
            if (m->button() == Qt::RightButton) {
                // Redrawn before the menu opens, so the clicked row is already marked as the one
                // the menu acts on.
                afterAction();
                auto menu = popupMenu();
                menu->exec(m->globalPosition().toPoint());
                return true;
            }
            list_->setFocus();
            afterAction();
            return true;
        }
        if (e->type() == QEvent::MouseButtonDblClick) {
            auto* m = static_cast<QMouseEvent*>(e);
            int row = list_->rowAt(int(m->position().y()));
            // A double click on a blank line is swallowed; otherwise it would act on the current
            // row, which is not under the pointer.
            if (row < 0 || row >= int(view_->page().size())) return true;
            view_->setCurrent(row);
            if (selectMode()) doSelect();
            else doChange();
            return true;
        }
        if (e->type() == QEvent::Wheel) {
            // The wheel moves the view through the table instead of scrolling the grid, which has
            // just the page in it.
            moveByWheel(*view_, static_cast<QWheelEvent*>(e));
            afterAction();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// An activation that arrives while busy_ is set is skipped, since the update or procedure behind
// it redisplays the list when it ends.
bool BrowseWindow::event(QEvent* e) {
    // A browse rebuilds its page whenever it regains the focus, so changes
    // made in other windows show up.
    if (e->type() == QEvent::WindowActivate && !busy_ && !finished_) refresh();
    return QDialog::event(e);
}

}  // namespace fm
