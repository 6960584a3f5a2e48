// The group-sheet form: one member's month on a calendar of 38 day cells,
// the selected day's five slots, the object of a day, and the filling from
// the member's schedule.
#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "hr/calendar/sventes.h"
#include "hr/employees/employees.h"
#include "hr/schedules/codes.h"
#include "hr/schedules/hours.h"
#include "hr/schedules/schedule.h"
#include "hr/timesheets/group_days.h"
#include "hr/timesheets/group_windows.h"
#include "refs/pavad_t1.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"
#include "users/rights.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace hr {

namespace {

using R = db::DGTABEL_Rec;

// The calendar, the day panel and the object of the selected day, bound to
// the form's record: the cells edit slot 1 of their days, the panel all
// five slots of the selected day.
class SheetCalendar : public QWidget {
public:
    // The constructor builds the widgets but leaves them empty; draw() gives the cells their days.
    // The lambdas capture the cell index, not a day, because the day behind a cell depends on the
    // month drawn. Edits go straight into t.rec, which is referred to and not copied, so ctx and t
    // must outlive this widget.
    SheetCalendar(st::Context& ctx, st::Tbl<db::DGTABEL>& t, QWidget* parent) : QWidget(parent), ctx_(ctx), t_(t) {
        auto* grid = new QGridLayout(this);
        grid->setSpacing(2);
        auto* heading = new QLabel(QStringLiteral("KALENDORIUS"), this);
        grid->addWidget(heading, 0, 0, 1, 7, Qt::AlignHCenter);
        const char* days[] = {"Pr", "A", "Tr", "K", "P", "Š", "S"};
        for (int c = 0; c < 7; ++c) grid->addWidget(new QLabel(QString::fromUtf8(days[c]), this), 1, c, Qt::AlignHCenter);
        for (int c = 0; c < kCells; ++c) {
            Cell& cell = cells_[size_t(c)];
            cell.box = new QWidget(this);
            cell.box->setAutoFillBackground(true);
            auto* h = new QGridLayout(cell.box);
            h->setContentsMargins(1, 1, 1, 1);
            h->setSpacing(1);
            cell.number = new QLabel(cell.box);
            cell.number->setStyleSheet(QStringLiteral("color: purple;"));
            // Object names count from 1 and the array from 0, so cells_[0] holds DR_1, TR_1 and
            // DVAL_1. entry() makes the field a child of the calendar; the setParent() calls below
            // move it into the cell's box, so hiding the box hides its fields too.
            cell.code = entry(QStringLiteral("DR_%1").arg(c + 1), 3);
            cell.mark = new QLabel(cell.box);
            cell.mark->setObjectName(QStringLiteral("TR_%1").arg(c + 1));
            cell.hours = entry(QStringLiteral("DVAL_%1").arg(c + 1), 6);
            cell.code->setParent(cell.box);
            cell.hours->setParent(cell.box);
            h->addWidget(cell.number, 0, 0);
            h->addWidget(cell.mark, 0, 1);
            h->addWidget(cell.code, 1, 0);
            h->addWidget(cell.hours, 1, 1);
            // Rows 0 and 1 hold the heading and the weekday names. Cell index 9 lands in row 2 + 9
            // / 7 = 3, column 2; the last of the 38 cells, index 37, lands in row 7, which is why
            // the day panel starts at row 8.
            grid->addWidget(cell.box, 2 + c / 7, c % 7);
            QObject::connect(cell.code, &QLineEdit::editingFinished, this, [this, c] { codeAccepted(c); });
            QObject::connect(cell.hours, &QLineEdit::editingFinished, this, [this, c] { hoursAccepted(c); });
        }
        // The day panel.
        const int row = 2 + 6;
        grid->addWidget(new QLabel(QStringLiteral("Pasirinkta diena"), this), row, 0, 1, 2);
        dayShown_ = new QLabel(this);
        dayShown_->setObjectName(QStringLiteral("D_ID"));
        grid->addWidget(dayShown_, row, 2);
        grid->addWidget(new QLabel(QStringLiteral("Valandos"), this), row + 1, 0);
        grid->addWidget(new QLabel(QStringLiteral("Įvykiai"), this), row + 2, 0);
        for (int k = 0; k < 5; ++k) {
            panelHours_[size_t(k)] = entry(QStringLiteral("DV_%1").arg(k + 1), 6);
            panelCode_[size_t(k)] = entry(QStringLiteral("DI_%1").arg(k + 1), 3);
            panelMark_[size_t(k)] = new QLabel(this);
            panelMark_[size_t(k)]->setObjectName(QStringLiteral("DI%1_TXT").arg(k + 1));
            grid->addWidget(panelHours_[size_t(k)], row + 1, 1 + k);
            auto* box = new QWidget(this);
            auto* h = new QGridLayout(box);
            h->setContentsMargins(0, 0, 0, 0);
            panelCode_[size_t(k)]->setParent(box);
            h->addWidget(panelCode_[size_t(k)], 0, 0);
            h->addWidget(panelMark_[size_t(k)], 0, 1);
            grid->addWidget(box, row + 2, 1 + k);
            // Both fields of a slot report to panelChanged(), which reads the pair again; the flag
            // tells it whether the hours were the field edited, and so whether the cells and the
            // total are redrawn.
            QObject::connect(panelHours_[size_t(k)], &QLineEdit::editingFinished, this, [this, k] { panelChanged(k, true); });
            QObject::connect(panelCode_[size_t(k)], &QLineEdit::editingFinished, this, [this, k] { panelChanged(k, false); });
        }
        grid->addWidget(new QLabel(QStringLiteral("Dirba objekte:"), this), row + 3, 0, 1, 2);
        object_ = entry(QStringLiteral("D_O"), 5);
        grid->addWidget(object_, row + 3, 2);
        objectButton_ = new QPushButton(QStringLiteral("..."), this);
        objectButton_->setObjectName(QStringLiteral("D_O_button"));
        // Without focus of its own the button leaves the focus where it is when clicked, so the
        // click itself neither ends an edit nor changes the selected day.
        objectButton_->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(objectButton_, row + 3, 3);
        objectName_ = new QLabel(this);
        objectName_->setObjectName(QStringLiteral("D_O_name"));
        grid->addWidget(objectName_, row + 3, 4, 1, 3);
        QObject::connect(object_, &QLineEdit::editingFinished, this, [this] { objectAccepted(); });
        QObject::connect(objectButton_, &QPushButton::clicked, this, [this] { pickObject(); });
        // Qt emits focusChanged after the focus events have been delivered. A panel field that
        // loses the focus therefore reports editingFinished first, and its value is written to the
        // day still selected before focusMoved() can select another.
        focusWatch_ =
            QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
    }
    // Destroying the children moves the focus, and QObject would drop the
    // connection only after this class's part is gone.
    ~SheetCalendar() override { QObject::disconnect(focusWatch_); }

    // Draws the month from the record (fresh: the record's days are made
    // empty with rest days and holidays marked first).
    void draw(bool fresh) {
        // Call this after the record is read or its days are replaced as a whole. It links cells
        // to days, remembers the codes in sen_, drops the selected day and ends with refresh(),
        // which may itself write codes into the record.
        R& r = t_.rec;
        year_ = r.METAI;
        month_ = r.MENUO;
        // With an invalid year or month no cell gets a day. Day 0 is the mark the other methods
        // test before they index the record with day - 1.
        const bool valid = month_ >= 1 && month_ <= 12 && year_ > 0;
        const int days = valid ? daysInMonth(year_, month_) : 0;
        if (fresh && valid)
            for (int d = 1; d <= days; ++d) {
                const size_t i = size_t(d - 1);
                for (size_t k = 0; k < 5; ++k) {
                    r.ROD[i][k] = 0;
                    r.VAL[i][k] = st::Decimal(0);
                }
                const int wd = isoWeekday(year_, month_, d);
                if (wd >= 6) r.ROD[i][0] = kRestDay;
                // Tested after the weekday so that it wins: a holiday falling on a Sunday ends
                // with kHoliday, not kRestDay.
                if (isHoliday(ctx_, st::dayNumber(year_, month_, d))) r.ROD[i][0] = kHoliday;
            }
        for (int c = 0; c < kCells; ++c) {
            const int d = valid ? dayOfCell(year_, month_, c + 1) : 0;
            Cell& cell = cells_[size_t(c)];
            cell.day = d;
            // Cells 6 to 27 hold a day in every valid month: day 1 is in cell 6 at the latest, and
            // a 28-day month starting in cell 0 ends in cell 27. Empty cells outside that range
            // are hidden; with an invalid month the middle ones stay visible but blank.
            const bool edgeRow = c < 6 || c >= 28;
            cell.box->setVisible(d != 0 || !edgeRow);
            cell.number->setText(d ? QString::number(d) : QString());
            cell.code->setEnabled(d != 0 && editable_);
            cell.hours->setEnabled(d != 0 && editable_);
            // The code of slot 1 as drawn; setCellCode() compares with it to notice that a worked
            // day is being changed.
            if (d) sen_[size_t(c)] = r.ROD[size_t(d - 1)][0];
        }
        select(0);
        refresh();
    }
    // Code 3 for hours without a code, then the cells, total and colours.
    void refresh() {
        // The codes must be completed before show(), because the total there counts a day by its
        // code. Hours of 8 entered in a day without a code become code 3 first and are then summed
        // as worked time.
        R& r = t_.rec;
        for (const Cell& c : cells_)
            if (c.day && r.ROD[size_t(c.day - 1)][0] == 0 && !st::Decimal(r.VAL[size_t(c.day - 1)][0]).isZero())
                r.ROD[size_t(c.day - 1)][0] = kWorked;
        show();
    }
    // Every day's hours of slots 1-3 checked (the first fault shown and its
    // cell focused).
    bool valid() {
        // A fault in slot 2 or 3 also sends the focus to the cell's hours field. That selects the
        // day through focusMoved(), so the panel shows the slots where the fault lies.
        R& r = t_.rec;
        for (int c = 0; c < kCells; ++c) {
            const int d = cells_[size_t(c)].day;
            if (!d) continue;
            for (size_t k = 0; k < 3; ++k)
                if (VAL_GERA(r.VAL[size_t(d - 1)][k], 0) != 0) {
                    cells_[size_t(c)].hours->setFocus();
                    cells_[size_t(c)].hours->selectAll();
                    return false;
                }
        }
        return true;
    }
    // The sum as of the last show(); nothing is calculated here, so a change to the record appears
    // after the next redraw.
    QString total() const { return total_; }
    // Call it before draw(): the panel fields switch at once, but the cells take editable_ when
    // they are drawn, and the object field and its button when the panel is next shown.
    void setEditable(bool on) {
        editable_ = on;
        for (QLineEdit* e : panelCode_) e->setEnabled(on);
        for (QLineEdit* e : panelHours_) e->setEnabled(on);
    }

protected:
    // entry() installs this filter on each input field. F2 in a code field or the object field
    // opens its list, and returning true stops the key from reaching the field. In an hours field
    // F2 matches nothing here and goes on as usual.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
            for (int c = 0; c < kCells; ++c)
                if (o == cells_[size_t(c)].code) return pickCellCode(c), true;
            for (int k = 0; k < 5; ++k)
                if (o == panelCode_[size_t(k)]) return pickPanelCode(k), true;
            if (o == object_) return pickObject(), true;
        }
        return QWidget::eventFilter(o, e);
    }

private:
    // The pointers do not own the widgets; Qt deletes them with their parents. A day of 0 means
    // that the cell has no day in the month drawn.
    struct Cell {
        QWidget* box = nullptr;
        QLabel* number = nullptr;
        QLabel* mark = nullptr;
        QLineEdit* code = nullptr;
        QLineEdit* hours = nullptr;
        int day = 0;
    };

    // The length limit is one character above the given size, so a code entry of 3 accepts 4
    // characters. It limits typing only; number() and decimal() check the value itself.
    QLineEdit* entry(const QString& name, int chars) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaxLength(chars + 1);
        e->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * (chars + 1) + 10);
        e->installEventFilter(this);
        return e;
    }
    // Zero is shown as an empty field, and decimal() reads an empty field back as zero, so leaving
    // a blank field changes nothing. codeText0() and number() pair up in the same way.
    static QString hoursText(st::Decimal v) { return v.isZero() ? QString() : v.toString(2); }
    static QString codeText0(int code) { return code == 0 ? QString() : QString::number(code); }

    void show() {
        R& r = t_.rec;
        for (const Cell& c : cells_) {
            if (!c.day) {
                c.code->clear();
                c.hours->clear();
                c.mark->clear();
                c.box->setStyleSheet(QString());
                continue;
            }
            const size_t i = size_t(c.day - 1);
            const int code = r.ROD[i][0];
            // A field with the focus keeps its text. refresh() runs after form events too, and
            // without this test it would replace what the user is typing with the value still
            // stored in the record.
            if (!c.code->hasFocus()) c.code->setText(codeText0(code));
            if (!c.hours->hasFocus()) c.hours->setText(hoursText(r.VAL[i][0]));
            c.mark->setText(codeText(ctx_, code));
            c.mark->setStyleSheet(redCode(code) ? QStringLiteral("font-weight: bold; color: red;")
                                                : QStringLiteral("font-weight: bold; color: black;"));
            // A yellow background marks a day that has an object of its own.
            c.box->setStyleSheet(r.D_O[i] != 0 ? QStringLiteral("background-color: rgb(255, 255, 0);") : QString());
        }
        // The total takes slot 1 alone, and just the days whose code PAV_TAB_TIK(1, code) answers
        // with 1. The hours of slots 2 to 5 do not enter it.
        st::Decimal sum(0);
        for (const Cell& c : cells_)
            if (c.day && PAV_TAB_TIK(1, r.ROD[size_t(c.day - 1)][0]) == 1) sum = VAL_SUMA(sum, r.VAL[size_t(c.day - 1)][0]);
        total_ = sum.rescaled(2).toString(2);
        showPanel();
    }
    void showPanel() {
        R& r = t_.rec;
        dayShown_->setText(day_ ? QString::number(day_) : QString());
        for (size_t k = 0; k < 5; ++k) {
            // With no day selected the slots read as zero and show blank; the test on day_ also
            // keeps the index day_ - 1 from going below the array.
            const int code = day_ ? int(r.ROD[size_t(day_ - 1)][k]) : 0;
            const st::Decimal h = day_ ? st::Decimal(r.VAL[size_t(day_ - 1)][k]) : st::Decimal(0);
            if (!panelCode_[k]->hasFocus()) panelCode_[k]->setText(codeText0(code));
            if (!panelHours_[k]->hasFocus()) panelHours_[k]->setText(hoursText(h));
            panelMark_[k]->setText(codeText(ctx_, code));
        }
        const int obj = day_ ? int(r.D_O[size_t(day_ - 1)]) : 0;
        object_->setEnabled(day_ != 0 && editable_);
        objectButton_->setEnabled(day_ != 0 && editable_);
        if (!object_->hasFocus()) object_->setText(codeText0(obj));
        objectName_->setText(dlg::PAVADIN(ctx_, 153, obj));
    }
    void select(int day) {
        day_ = day;
        showPanel();
    }
    // Moving into a cell selects its day, and moving into the panel keeps the selection because no
    // cell matches. A null widget, or one in another window such as a pick list, also keeps it, so
    // that pickPanelCode() and pickObject() still have their day when the list closes.
    void focusMoved(QWidget* now) {
        if (!now || !isAncestorOf(now)) {
            // Another field of the form: no day is selected.
            if (now && window() == now->window() && day_) select(0);
            return;
        }
        for (const Cell& c : cells_)
            if (now == c.code || now == c.hours) return select(c.day);
    }
    // Empty text counts as 0. The limits are those of int16_t, the type the codes are cast to when
    // stored. On false the field has been refused and the caller must leave the record as it was.
    bool number(QLineEdit* e, int* out) {
        const QString s = e->text().trimmed();
        if (s.isEmpty()) return *out = 0, true;
        bool ok = false;
        const int v = s.toInt(&ok);
        if (!ok || v < -32768 || v > 32767) return refuse(e), false;
        *out = v;
        return true;
    }
    bool decimal(QLineEdit* e, st::Decimal* out) {
        const QString s = e->text().trimmed();
        if (s.isEmpty()) return *out = st::Decimal(0), true;
        auto v = st::Decimal::parse(s);
        // The comparison after rescaling refuses more than two decimals: 7.25 passes, 7.255
        // becomes a different number and is refused. The range accepted is -99.99 to 999.99.
        if (!v || v->rescaled(2) != *v || *v > st::Decimal(99999, 2) || *v < st::Decimal(-9999, 2)) return refuse(e), false;
        *out = *v;
        return true;
    }
    void refuse(QLineEdit* e) {
        QApplication::beep();
        e->setFocus();
        e->selectAll();
    }
    // The change rule: a worked day given another code loses its other
    // slots, once.
    void setCellCode(int c, int code) {
        // The cell must have a day; the callers check it, since day 0 would index outside the
        // record. Here sen_ holds the code from the last draw() until a worked day is changed: 3
        // changed to 5 clears slots 2 to 5, and a further change from 5 to 7 leaves them alone.
        R& r = t_.rec;
        const size_t i = size_t(cells_[size_t(c)].day - 1);
        r.ROD[i][0] = int16_t(code);
        if (sen_[size_t(c)] == kWorked && code != kWorked) {
            for (size_t k = 1; k < 5; ++k) {
                r.ROD[i][k] = 0;
                r.VAL[i][k] = st::Decimal(0);
            }
            sen_[size_t(c)] = int16_t(code);
        }
    }
    void codeAccepted(int c) {
        if (!cells_[size_t(c)].day) return;
        int code = 0;
        if (!number(cells_[size_t(c)].code, &code)) return;
        setCellCode(c, code);
        refresh();
    }
    void hoursAccepted(int c) {
        const int d = cells_[size_t(c)].day;
        if (!d) return;
        st::Decimal h;
        if (!decimal(cells_[size_t(c)].hours, &h)) return;
        // The hours are stored before they are checked, so refresh() can supply the code and the
        // total. A value that VAL_GERA() refuses stays in the record with the focus put back on
        // the cell, and valid() finds it again. The check covers slots 1 to 3, as there.
        t_.rec.VAL[size_t(d - 1)][0] = h;
        refresh();
        for (size_t k = 0; k < 3; ++k)
            if (VAL_GERA(t_.rec.VAL[size_t(d - 1)][k], 0) != 0) {
                cells_[size_t(c)].hours->setFocus();
                cells_[size_t(c)].hours->selectAll();
                return;
            }
    }
    bool pick(int list, int* code) {
        const fm::Lookup l = refs::listLookup(ctx_, list);
        return l.pick(code, window());
    }
    void pickCellCode(int c) {
        if (!cells_[size_t(c)].day || !editable_) return;
        // The list gets the day's present code, and a new one is stored only if something was
        // picked. It goes through setCellCode(), so a picked code follows the same rule for the
        // other slots as a typed one.
        int code = t_.rec.ROD[size_t(cells_[size_t(c)].day - 1)][0];
        if (pick(kWorkCodeList, &code)) setCellCode(c, code);
        refresh();
        cells_[size_t(c)].code->setFocus();
    }
    void panelChanged(int k, bool hoursField) {
        if (!day_) return;
        int code = 0;
        st::Decimal h;
        // Both fields are read whichever was edited, because the rule below needs the pair. If
        // either is refused, the slot keeps its old code and hours.
        if (!number(panelCode_[size_t(k)], &code) || !decimal(panelHours_[size_t(k)], &h)) return;
        R& r = t_.rec;
        const size_t i = size_t(day_ - 1);
        // A slot is kept when it has both a code and hours; rest days and holidays may stand
        // without hours. Code 3 with 8 hours is stored, while code 3 with no hours stores zero in
        // both.
        if ((code != 0 && !h.isZero()) || code == kRestDay || code == kHoliday) {
            r.ROD[i][size_t(k)] = int16_t(code);
            r.VAL[i][size_t(k)] = h;
        } else {
            r.ROD[i][size_t(k)] = 0;
            r.VAL[i][size_t(k)] = st::Decimal(0);
        }
        if (hoursField) show();
        else showPanel();
        // showPanel() does not touch the cells, so slot 1 is copied here into the cell of the
        // selected day, which shows the same values.
        for (const Cell& c : cells_)
            if (c.day == day_) {
                c.code->setText(codeText0(r.ROD[i][0]));
                c.hours->setText(hoursText(r.VAL[i][0]));
                c.mark->setText(codeText(ctx_, r.ROD[i][0]));
            }
    }
    void pickPanelCode(int k) {
        if (!day_ || !editable_) return;
        int code = 0;
        if (!pick(kWorkCodeList, &code)) return;
        // The picked code is put into the field and then read back by panelChanged(), so picking
        // and typing share one set of checks.
        panelCode_[size_t(k)]->setText(QString::number(code));
        panelChanged(k, false);
    }
    void objectAccepted() {
        if (!day_) return;
        int obj = 0;
        if (!number(object_, &obj)) return;
        // editingFinished also comes when the field is left unchanged; comparing with the old
        // object avoids redrawing the month for nothing.
        const int before = t_.rec.D_O[size_t(day_ - 1)];
        t_.rec.D_O[size_t(day_ - 1)] = int16_t(obj);
        if (obj != before) show();
    }
    void pickObject() {
        if (!day_ || !editable_) return;
        int obj = t_.rec.D_O[size_t(day_ - 1)];
        if (pick(153, &obj)) {
            t_.rec.D_O[size_t(day_ - 1)] = int16_t(obj);
            show();
        }
        object_->setFocus();
    }

    st::Context& ctx_;
    st::Tbl<db::DGTABEL>& t_;
    std::array<Cell, kCells> cells_;
    // Indexed by cell, not by day, and written by draw() and setCellCode().
    std::array<int16_t, kCells> sen_{};
    std::array<QLineEdit*, 5> panelCode_{}, panelHours_{};
    std::array<QLabel*, 5> panelMark_{};
    QLabel* dayShown_ = nullptr;
    QLineEdit* object_ = nullptr;
    QPushButton* objectButton_ = nullptr;
    QLabel* objectName_ = nullptr;
    QString total_;
    // day_ is the day shown in the panel, 0 when none is selected; year_ and month_ are those of
    // the last draw().
    int day_ = 0, year_ = 0, month_ = 0;
    bool editable_ = true;
    QMetaObject::Connection focusWatch_;
};

fm::FormDecl sheetDeclaration(int year, int month) {
    fm::FormDecl d;
    d.table = &db::DGTABEL::decl();
    d.tableName = QStringLiteral("DGTABEL");
    d.confirm = fm::Confirm::Cancel23;
    d.deleteBeforeOpen = true;
    d.keyNames = {{db::DGTABEL::UNI_KEY, QStringLiteral("DTS2:UNI_KEY")}, {db::DGTABEL::PVT_KEY, QStringLiteral("DTS2:PVT_KEY")}};
    // The year and month are captured by value because the function object is returned inside the
    // declaration and runs after this function has ended.
    d.prime = [year, month](st::Table& tb) {
        R& r = fm::recordOf<R>(tb);
        r.METAI = int16_t(year);
        r.MENUO = uint8_t(month);
    };
    return d;
}

// A member of the group: an employee's card, picked from the month's employees.
fm::Lookup memberLookup(st::Context& ctx, st::Tbl<db::DGTABEL>& t) {
    fm::Lookup member;
    // Checks the number by reading the employee's card, which leaves that card as the current
    // ZM01D record when it is found. The error is cleared because a missing number is an ordinary
    // answer here.
    member.exists = [&ctx](int tn) {
        auto& z = ctx.table<db::ZM01D>();
        z.clear();
        z.rec.TN = int16_t(tn);
        const bool found = z.get(db::ZM01D::TN_KEY);
        ctx.error().clear();
        return found;
    };
    member.pick = [&ctx, &t](int* tn, QWidget* p) {
        fm::GLOBALREQUEST(ctx) = fm::R_SELECT;
        if (emp::DARB_T(ctx, t.rec.METAI, t.rec.MENUO, p) != fm::RS_COMPLETED) return false;
        *tn = ctx.table<db::ZM01D>().rec.TN;
        // DARB_T() leaves the chosen employee in the ZM01D record. Besides the number, the duties
        // and the post size are copied from there at once, replacing those in the sheet.
        t.rec.PAREIGOS = ctx.table<db::ZM01D>().rec.PAR;
        t.rec.ETATAS = st::Decimal(ctx.table<db::ZM01D>().rec.ETATAS);
        return true;
    };
    member.name = [](int) { return QString(); };
    return member;
}

// The member's days from the schedule found for him, when the user agrees.
void fillFromSchedule(st::Context& ctx, st::Tbl<db::DGTABEL>& t, fm::FormWindow& w, QString& tipas, SheetCalendar* cal,
                      QWidget* memberField) {
    auto card = [&ctx]() -> db::ZM01D_Rec& { return ctx.table<db::ZM01D>().rec; };
    R& r = t.rec;
    // The schedule is looked up by year, month and employee, so nothing is asked until the three
    // are filled in.
    if (r.METAI == 0 || r.MENUO == 0 || r.TN == 0) return;
    const CompanySchedule company = IMONES_GRAFIKAS(ctx, r.METAI, r.MENUO);
    const FoundSchedule f = RANDAMIMONESGRAFIKA(ctx, r);
    if (f.nr == 0) return;
    // Set before the question, so the form's label shows the schedule found even when the user
    // answers No.
    tipas = f.label;
    ui::MessageRequest q;
    q.caption = QStringLiteral("Dėmesio");
    q.text = QStringLiteral("Ar perkelti pasirinktam darbuotojui (") + card().PVT.str() +
             QStringLiteral(") darbo laiko apskaitos grafiko Nr.:") + QString::number(f.nr) + QLatin1Char(' ') + f.label +
             QStringLiteral(" informaciją?");
    q.buttons = ui::B_YES | ui::B_NO;
    // Yes changes the days in the record, so pressing Enter without reading must not choose it.
    q.defaultButton = ui::B_NO;
    if (ui::messageSeam().ask(q) == ui::B_YES) {
        PRISKIRIAM_DIENAS(ctx, r, company);
        // false is essential: a fresh draw would empty the days that have just been assigned.
        cal->draw(false);
    }
    w.load();
    memberField->setFocus();
}

}  // namespace

// The month comes first here, but sheetDeclaration() takes the year first. Both are plain ints, so
// the compiler will not notice a swap.
void TABGRUP_F(st::Context& ctx, int month, int year, QWidget* parent) {
    // Copied at the start because GLOBALREQUEST is shared: memberLookup() sets it to R_SELECT
    // while the form is open, and the tests below still need the request this call was made with.
    const int request = fm::GLOBALREQUEST(ctx);
    // The levels of the user: level 0 only looks, level 1 does not delete.
    if (usr::VTEKAS(ctx, request)) {
        fm::Call call(ctx);
        return;
    }
    const bool readOnly = usr::viewOnlyByLevel(request);
    auto& t = ctx.table<db::DGTABEL>();
    // These are declared before the form window, so they are released after it is destroyed, as
    // locals go in reverse order.
    ui::TableUse use(t, 1), useA(ctx.table<db::DGTABELA>(), 1), useG(ctx.table<db::DTGRAF>(), 1), useP(ctx.table<db::PAVAD>(), 1),
        useS(ctx.table<db::SVENTINES>(), 1), useZ(ctx.table<db::ZM01D>(), 1), useZim(ctx.table<db::ZIM14>(), 1);
    const fm::FormDecl d = sheetDeclaration(year, month);
    // A sheet must belong to a group, so without one neither a new nor an existing record is
    // opened; a delete goes on without this test.
    if (request != fm::R_DELETE && t.rec.GRUPE == 0) {
        fm::Call call(ctx);
        return;
    }
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("TABGRUP_F"));
    if (!w.prepare()) return;
    // A delete ends here: the declaration sets deleteBeforeOpen, and no fields are built for it.
    if (request == fm::R_DELETE) return;
    w.setWindowTitle(readOnly                  ? fm::actionTitle(fm::R_VIEW)
                     : request == fm::R_INSERT ? QStringLiteral("Naujas darbuotojas")
                                               : QStringLiteral("Keičiama darbuotojo inf."));
    // Null until build() creates the control, hence the test in the total's display. The callbacks
    // below hold this and the other locals by reference, so they must stay alive while the form
    // runs.
    SheetCalendar* cal = nullptr;
    QString tipas;
    auto card = [&ctx]() -> db::ZM01D_Rec& { return ctx.table<db::ZM01D>().rec; };
    // The number whose card was read last; -1 makes the first call read even for number 0.
    int seenTn = -1;
    auto readCard = [&] {
        // readCard() runs after form events. Without this test a new member's duties and post size
        // would be copied from the card again each time, overwriting what the user had entered.
        if (t.rec.TN == seenTn) return;
        seenTn = t.rec.TN;
        auto& z = ctx.table<db::ZM01D>();
        z.clear();
        z.rec.TN = t.rec.TN;
        if (!z.get(db::ZM01D::TN_KEY)) {
            z.clear();
            ctx.error().clear();
            return;
        }
        // Only a new member takes these from the card; an existing sheet keeps its own stored
        // values, while the name below is renewed in both cases.
        if (request == fm::R_INSERT) {
            t.rec.PAREIGOS = z.rec.PAR;
            t.rec.ETATAS = st::Decimal(z.rec.ETATAS);
            t.rec.ETAT_NR = 1;
        }
        t.rec.PVT = z.rec.PVT;
    };
    QWidget* memberField = nullptr;
    w.build({
        fm::tab(QStringLiteral("Darbo laiko apskaitos žiniaraštis")),
        fm::display<R>(QStringLiteral("Viso darbo valandų:"), [&cal](R&) { return cal ? cal->total() : QString(); })
            .named(QStringLiteral("DGRVALANDOS")),
        fm::display<R>(QStringLiteral("Etatas:"), [card](R&) { return st::Decimal(card().ETATAS).toString(3); }),
        fm::number(&R::DGRNN, QStringLiteral("Siūlomas darbo grafikas Nr.:"), QStringLiteral("@n_6b")),
        fm::display<R>(QString(), [&tipas](R&) { return tipas; }).named(QStringLiteral("DG_TIPAS")),
        fm::control(
            QString(),
            [&](QWidget* page) {
                auto* b = new QPushButton(QStringLiteral("Priskirti valandas pagal d. grafiką"), page);
                b->setObjectName(QStringLiteral("fillFromSchedule"));
                b->setToolTip(
                    QStringLiteral("Darbo grafikas surandamas automatiškai\nir parenkamas iš įvestų. "
                                   "Pasiūlymas analogiškas \ndarbo laiko apskaitos žiniaraščių pildyme."));
                // memberField is still null when the button is made. It is captured by reference,
                // so the click sees the value set after build().
                QObject::connect(b, &QPushButton::clicked, &w, [&] { fillFromSchedule(ctx, t, w, tipas, cal, memberField); });
                return b;
            },
            [] {}, [] { return true; }),
        fm::note(QStringLiteral("3) darbas (40LP)   1) darbas naktį   2) viršvalandžiai   99)   99)")),
        fm::number(&R::PDUD, QStringLiteral("Pastovioji DU dalis:"), QStringLiteral("@n-_10.2b")),
        fm::number(&R::GRUPE, QStringLiteral("GRUPE:"), QStringLiteral("@n_6b"))
            .tipped(QStringLiteral("Darbo Grupės/Padalinio KODAS")),
        fm::number(&R::METAI, QStringLiteral("Metai:"), QStringLiteral("@n_4b")).tipped(QStringLiteral("Tabelio datos metai")),
        fm::number(&R::MENUO, QStringLiteral("Mėnuo:"), QStringLiteral("@n2b")).tipped(QStringLiteral("Tabelio datos mėnuo")),
        fm::lookup(&R::TN, QStringLiteral("Darbuotojas:"), memberLookup(ctx, t)).tipped(QStringLiteral("Tabelinis numeris")),
        fm::text(&R::PVT, QString()).chars(35),
        fm::number(&R::ETAT_NR, QStringLiteral("Etato Nr.:"), QStringLiteral("@n3")).tipped(QStringLiteral("Darbuotojo etatas")),
        fm::number(&R::ETATAS, QStringLiteral("Etatas:"), QStringLiteral("@n_6.3")).tipped(QStringLiteral("Darbuotojo etatas")),
        fm::lookup(&R::PAREIGOS, QStringLiteral("Pareigos:"), refs::listLookup(ctx, 33, refs::PAV_T_E_33)),
        fm::column(),
        fm::control(
            QString(),
            [&](QWidget* page) {
                // The form's page becomes the parent and owns the calendar; cal is just a way for
                // the other callbacks to reach it.
                cal = new SheetCalendar(ctx, t, page);
                cal->setObjectName(QStringLiteral("calendar"));
                return cal;
            },
            [] {}, [&] { return cal->valid(); }),
    });
    memberField = w.control(&R::TN);
    w.okButton()->setText(QStringLiteral("&Tęsti"));
    w.okButton()->setToolTip(QStringLiteral("Accept data and close the window"));
    w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
    w.cancelButton()->setToolTip(QStringLiteral("Cancel operation"));
    // The card comes first, so the record is up to date for the number entered before the calendar
    // is shown again.
    w.afterEvent = [&] {
        readCard();
        if (cal) cal->refresh();
    };
    readCard();
    // The order matters: setEditable() comes before draw(), which enables the cells by it. The
    // copy is taken after readCard() and draw() have filled in the card's values, rest days and
    // holidays; taken earlier, it would lack them.
    cal->setEditable(!readOnly);
    cal->draw(request == fm::R_INSERT);
    w.core().takeCopy();
    if (readOnly) w.setReadOnly(true);
    w.load();
    w.run();
}

}  // namespace hr
