// "Darbo laiko apskaita": the month's timesheets with each day's letter and
// the chosen day's events, and the month's work schedules.
#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "forms/code_entry.h"
#include "forms/flow_layout.h"
#include "forms/page_table.h"
#include "hr/conversions/conversions.h"
#include "hr/core/state.h"
#include "hr/schedules/codes.h"
#include "hr/schedules/hours.h"
#include "hr/schedules/schedule.h"
#include "hr/timesheets/group_windows.h"
#include "hr/timesheets/month_codes.h"
#include "hr/timesheets/month_controls.h"
#include "hr/timesheets/monthly.h"
#include "hr/timesheets/monthly_windows.h"
#include "hr/timesheets/schedule_list.h"
#include "hr/timesheets/window_rows.h"
#include "refs/pavad_t1.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/positions.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/bold_tab.h"
#include "ui/checkopen.h"
#include "ui/procedures.h"
#include "ui/warnings.h"
#include "users/login.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace hr {

namespace {

using S = db::DTABEL_Rec;

// The sheet list's colours of a day letter.
std::optional<fm::CellColors> sheetDayColors(int code) {
    // A letter without a colour leaves the background unset and gives a grey one to the selected
    // cell alone. A coloured letter keeps its colour when selected, so the day can still be told
    // on the highlighted row, with black text except for K and P. The result is filled on both
    // paths, and legend() relies on that.
    fm::CellColors c;
    bool black = true;
    switch (dayLetter(code).unicode()) {
        case 'A': c.back = QColor(128, 255, 128); break;
        case 'K':
            c.back = QColor(192, 192, 192);
            black = false;
            break;
        case 'L': c.back = QColor(255, 255, 128); break;
        case 'P':
            c.back = QColor(255, 128, 128);
            black = false;
            break;
        case 'S': c.back = QColor(128, 255, 255); break;
        case 'M': c.back = QColor(0, 208, 0); break;
        case 'G': c.back = QColor(0, 155, 0); break;
        case 'V': c.back = QColor(255, 128, 255); break;
        case 'N': c.back = QColor(249, 221, 62); break;
        default: c.selBack = QColor(192, 192, 192); return c;
    }
    c.selBack = c.back;
    if (black) c.selText = Qt::black;
    return c;
}

// Columns of the sheet list before the days, and the day columns' first.
constexpr int kFirstDayColumn = 6;
// The table keeps this many rows even when the day has fewer events, so a chosen row has to be
// checked against rows_ and not against the table's row count.
constexpr int kEventRows = kWindowEvents;

// Both tabs share one context and its table buffers: the labels, the events and the forms work
// from the record now in the DTABEL buffer. Actions on a sheet therefore load the highlighted
// record first, let a form work on it, then show the list and the labels again.
class TimesheetWindow : public QWidget {
public:
    TimesheetWindow(std::shared_ptr<st::Context> ctx, QWidget* parent) : QWidget(parent), keep_(std::move(ctx)), ctx_(*keep_) {
        setObjectName(QStringLiteral("TABNEW"));
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QStringLiteral("Darbo laiko apskaita"));
        // The tables are in use before the views are built on them, and stay so until the window
        // is destroyed.
        for (st::Table* t : tables()) uses_.push_back(std::make_unique<ui::TableUse>(*t, 1));
        const QDate today = QDate::currentDate();
        year_ = today.year();
        month_ = today.month();
        // The order matters: buildControls() ties its lists to the views made here, and the first
        // refresh() needs both the views and the widgets.
        buildViews();
        buildControls();
        INIT_139(ctx_);
        // Tab 1 holds the schedules. With the right denied it cannot be opened, and as refresh()
        // fills the current tab alone, the schedules are not read at opening either.
        tabs_->setTabEnabled(1, !usr::rightDenied(ctx_, db::right::TimesheetWindows));
        conv::LAIK_PERSK(ctx_);
        objectLabel_->clear();
        refresh();
    }

private:
    std::vector<st::Table*> tables() {
        return {&ctx_.table<db::ATOIST>(), &ctx_.table<db::DTABEL>(), &ctx_.table<db::DTALIAS>(),   &ctx_.table<db::DTGRAF>(),
                &ctx_.table<db::KVALIF>(), &ctx_.table<db::PAVAD>(),  &ctx_.table<db::SVENTINES>(), &ctx_.table<db::TAISEIL>(),
                &ctx_.table<db::VTEK>(),   &ctx_.table<db::ZM01A>(),  &ctx_.table<db::DTPERTR>()};
    }

    // ---------------------------------------------------------------- the lists
    void buildViews() {
        fm::ViewDecl& m = sheetDecl_;
        m.table = &db::DTABEL::decl();
        m.tableName = QStringLiteral("DTABEL");
        m.lines = 13;
        fm::SortDecl byName;
        byName.key = db::DTABEL::PVT_KEY;
        byName.range = 2;  // the year and month
        byName.locator = fm::LocatorKind::Text;
        byName.locatorField = fm::fieldIndex(db::DTABEL::decl(), &S::PVT);
        byName.thumb = fm::Thumb::KeyStops;
        // Zero in unit_ or collective_ lets all units or collectives through; with both set a
        // sheet must match both. The members are read at each call, so a new value takes effect
        // once the view is read again.
        byName.filter = [this](st::Table& t, const fm::FilterVars&) {
            const S& r = fm::recordOf<S>(t);
            return (unit_ == 0 || r.ST == unit_) && (collective_ == 0 || r.KL == collective_);
        };
        m.sorts = {byName};
        m.columns = {fm::col(&S::PVT, QStringLiteral("Darbuotojas"), 170),
                     fm::col(&S::DGRNN, QStringLiteral("Gr.Nr."), 48, QStringLiteral("@n_6b"), true),
                     fm::col(&S::ST, QStringLiteral("St.p."), 40, QStringLiteral("@n_4b"), true),
                     fm::col(&S::TN, QStringLiteral("T.Nr."), 44, QStringLiteral("@n_5b"), true),
                     fm::col(&S::ETAT_NR, QString(), 18, QStringLiteral("@n1b"), true),
                     fm::col(&S::ETATAS, QStringLiteral("Etat."), 44, QStringLiteral("@n_5.3"), true)};
        // A day's cell shows the letter and colour of its first event, ROD[i][0]; the day's other
        // events are seen in the events list. i is copied into the functions because d has moved
        // on by the time they run.
        for (int d = 0; d < 31; ++d) {
            const size_t i = size_t(d);
            m.columns.push_back(fm::col<S>(
                QString::number(d + 1), 19, false, [i](const S& r) { return QString(dayLetter(r.ROD[i][0])); },
                [i](const S& r) { return sheetDayColors(r.ROD[i][0]); }));
        }
        // Comes after the days as column 37, which cellChosen() has to tell from a day.
        m.columns.push_back(fm::col(&S::KL, QString(), 34, QStringLiteral("@n_4b"), true));
        m.groups = {{QString(), 0, 5}, {QStringLiteral("Dienos"), 6, 38}};
        // Reads the members when it is called, so the form gets the month and day chosen at that
        // moment.
        m.update = [this](st::Context& c) { TAB_NEW_S(c, year_, month_, day_, this); };
        sheets_ = std::make_unique<fm::PagedView>(ctx_, ctx_.table<db::DTABEL>(), sheetDecl_);

        // Year and month are passed as functions, so the declaration follows the spins without
        // being built again. The lines and the update below are set after this call, so that it
        // cannot overwrite them.
        scheduleListDecl(
            scheduleDecl_, ScheduleList::Tab, [this] { return year_; }, [this] { return month_; });
        scheduleDecl_.lines = 19;
        scheduleDecl_.update = [this](st::Context& c) { scheduleForm(c); };
        schedules_ = std::make_unique<fm::PagedView>(ctx_, ctx_.table<db::DTGRAF>(), scheduleDecl_);
    }

    QPushButton* button(const QString& text, const QString& name, QWidget* parent, const QString& tip = QString()) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(name);
        b->setAutoDefault(false);
        if (!tip.isEmpty()) b->setToolTip(tip);
        return b;
    }
    QTableWidget* list(fm::ViewDecl& d, fm::PagedView& v, const QString& name, QWidget* parent) {
        QTableWidget* l = fm::pageTable(d, name, parent);
        l->verticalHeader()->setDefaultSectionSize(l->fontMetrics().height() + 4);
        // One callback serves both lists, and the address of the view tells which of them to show
        // again.
        fm::fitLines(l, d, v, nullptr, [this, &v] { shown(&v == sheets_.get()); });
        l->setContextMenuPolicy(Qt::CustomContextMenu);
        // Both objects are watched because Qt sends keys to the table itself, but wheel turns and
        // double clicks to its viewport.
        l->installEventFilter(this);
        l->viewport()->installEventFilter(this);
        return l;
    }

    // The colours' legend: each coloured letter with its code's description.
    QGridLayout* legend(QWidget* parent) {
        auto* g = new QGridLayout;
        g->setHorizontalSpacing(6);
        g->setVerticalSpacing(2);
        int at = 0;
        // Codes and not letters, because the description is looked up by code. They go down in
        // columns of five: the sixth, at = 5, lands in row 0 and grid columns 2 and 3.
        for (int code : {16, 13, 23, 36, 37, 11, 20, 10, 14}) {
            // The first three characters are cut off, so that the swatch alone shows the letter
            // and the label just the description.
            const QString text = workCodeText(code).mid(3).trimmed();
            const QColor back = sheetDayColors(code)->back;
            auto* swatch = new QLabel(QString(dayLetter(code)), parent);
            swatch->setObjectName(QStringLiteral("legend%1").arg(dayLetter(code)));
            swatch->setAlignment(Qt::AlignCenter);
            swatch->setFixedSize(20, swatch->fontMetrics().height() + 2);
            swatch->setAutoFillBackground(true);
            QPalette p = swatch->palette();
            p.setColor(QPalette::Window, back);
            p.setColor(QPalette::WindowText, Qt::black);
            swatch->setPalette(p);
            g->addWidget(swatch, at % 5, (at / 5) * 2);
            g->addWidget(new QLabel(text, parent), at % 5, (at / 5) * 2 + 1);
            ++at;
        }
        // The row under the five used ones takes the spare height and keeps the swatches together
        // at the top.
        g->setRowStretch(5, 1);
        return g;
    }

    void buildControls() {
        auto* v = new QVBoxLayout(this);
        auto* top = new QHBoxLayout;
        const MonthSpinsDecl spins{QStringLiteral("METAI_"),
                                   QStringLiteral("MENESIS"),
                                   1999,
                                   2999,
                                   QStringLiteral("mėnuo"),
                                   QStringLiteral("Mėnuo, kurio rodo darbo laiko apskaitos žiniaraščius")};
        // After the constructor this class itself assigns neither year_ nor month_; the spins get
        // both, with refresh() to call on a change.
        spins_ = std::make_unique<MonthSpins>(this, top, spins, year_, month_, [this] { refresh(); });
        top->addStretch();
        v->addLayout(top);

        tabs_ = new QTabWidget(this);
        tabs_->setObjectName(QStringLiteral("tabs"));
        ui::boldSelectedTab(tabs_->tabBar());
        v->addWidget(tabs_);
        tabs_->addTab(buildSheetsTab(), QStringLiteral("Darbo laiko apskaitos žiniaraščiai"));
        tabs_->addTab(buildSchedulesTab(), QStringLiteral("Darbo laiko apskaitos grafikai"));
        // Connected after the tabs are added: the first added tab becomes the current one and
        // sends this signal, which would start a refresh() before the window is built.
        connect(tabs_, &QTabWidget::currentChanged, this, [this] { refresh(); });

        auto* close = button(QStringLiteral("&Uždaryti"), QStringLiteral("close"), this);
        auto* cb = new QHBoxLayout;
        cb->addStretch();
        cb->addWidget(close);
        v->addLayout(cb);
        connect(close, &QPushButton::clicked, this, &QWidget::close);
        auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
        // The shortcut belongs to the whole window, but the menu prints timesheets, so on the
        // schedules tab the key does nothing.
        connect(f10, &QShortcut::activated, this, [this] {
            if (tabs_->currentIndex() == 0) printMenu();
        });
    }

    QWidget* buildSheetsTab() {
        auto* tab = new QWidget(tabs_);
        auto* v = new QVBoxLayout(tab);
        // The search handler uses sheetList_, which is created after this call; that works because
        // handlers run later, on the user's input.
        v->addLayout(filterRow(tab));

        sheetList_ = list(sheetDecl_, *sheets_, QStringLiteral("sheets"), tab);
        sheetThumb_ = fm::pageThumb(*sheets_, tab, [this] { shown(true); });
        sheetThumb_->setObjectName(QStringLiteral("sheetThumb"));
        auto* listRow = new QHBoxLayout;
        listRow->setSpacing(0);
        listRow->addWidget(sheetList_);
        listRow->addWidget(sheetThumb_);
        v->addLayout(listRow);
        // Brings moves made by the user in the table. Those made by showSheets() do not come here,
        // as it blocks the list's signals.
        connect(sheetList_, &QTableWidget::currentCellChanged, this, [this](int row, int column) { cellChosen(row, column); });
        connect(sheetList_, &QWidget::customContextMenuRequested, this, [this] { sheetPopup(); });

        // Under the list: the day's events on the left, the sheet's labels and
        // the buttons on the right.
        auto* below = new QHBoxLayout;
        below->addLayout(eventsColumn(tab));
        below->addLayout(labelsAndButtons(tab), 1);
        auto* colours = legend(tab);
        below->addLayout(colours);
        v->addLayout(below);

        // Has to follow eventsColumn() and labelsAndButtons(), which create the buttons it
        // connects; before them the pointers are null.
        connectSheetButtons();
        return tab;
    }

    // The unit and collective filters, the name searched and the errors found.
    QHBoxLayout* filterRow(QWidget* tab) {
        auto* filters = new QHBoxLayout;
        // value is bound to the member unit_ or collective_, not to a local, so the handlers may
        // keep the reference after this function has returned.
        auto filter = [&](const QString& prompt, const QString& name, int& value, int list) {
            filters->addWidget(new QLabel(prompt, tab));
            QLineEdit* e = fm::sizedEntry(tab, name, 5);
            filters->addWidget(e);
            QPushButton* pick = button(QStringLiteral("..."), name + QStringLiteral("_pick"), tab);
            // Without focus of its own the button leaves the cursor in the entry, so a click does
            // not first set off editingFinished and a needless refresh.
            pick->setFocusPolicy(Qt::NoFocus);
            pick->setFixedWidth(28);
            filters->addWidget(pick);
            connect(e, &QLineEdit::editingFinished, this, [this, e, &value] {
                // Empty text or anything that is not a number gives 0, which removes the filter.
                value = e->text().trimmed().toInt();
                refresh();
            });
            connect(pick, &QPushButton::clicked, this, [this, e, &value, list] {
                fm::GLOBALREQUEST(ctx_) = fm::R_SELECT;
                const int r = list == 2 ? refs::PAV_T_E_2(ctx_, this) : refs::PAV_T_E_9(ctx_, this);
                // The list leaves the chosen record in the PAVAD buffer and its code is read from
                // there. Leaving the list without a choice sets 0, so it also clears a filter set
                // earlier.
                value = r == fm::RS_COMPLETED ? int(ctx_.table<db::PAVAD>().rec.KOD) : 0;
                e->setText(value ? QString::number(value) : QString());
                refresh();
            });
        };
        filter(QStringLiteral("Padalinys:"), QStringLiteral("STK_"), unit_, 2);
        filter(QStringLiteral("Kolektyvas:"), QStringLiteral("KLK_"), collective_, 9);
        filters->addSpacing(20);
        search_ = fm::sizedEntry(tab, QStringLiteral("VARDASPAVARDE_"), 35);
        search_->setToolTip(QStringLiteral("Ieškomo darbuotojo vardas pavardė."));
        filters->addWidget(search_);
        filters->addStretch();
        errorsLabel_ = new QLabel(tab);
        errorsLabel_->setObjectName(QStringLiteral("PAR_REZULTATAS"));
        filters->addWidget(errorsLabel_);
        connect(search_, &QLineEdit::editingFinished, this, [this] {
            // The signal also comes when the cursor just leaves the field; with nothing typed the
            // list must stay where it is.
            if (search_->text().trimmed().isEmpty()) return;
            sheets_->locateEntry(search_->text());
            showSheets();
            sheetList_->setFocus();
        });
        return filters;
    }
    // The day's events with their buttons.
    QVBoxLayout* eventsColumn(QWidget* tab) {
        auto* left = new QVBoxLayout;
        events_ = new QTableWidget(kEventRows, 5, tab);
        events_->setObjectName(QStringLiteral("events"));
        events_->setToolTip(QStringLiteral("Pasirinktos dienos (konkretaus darbuotojo) įvykiai."));
        events_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        events_->setSelectionBehavior(QAbstractItemView::SelectRows);
        events_->setSelectionMode(QAbstractItemView::SingleSelection);
        events_->verticalHeader()->hide();
        events_->verticalHeader()->setDefaultSectionSize(events_->fontMetrics().height() + 4);
        events_->setHorizontalHeaderLabels({QStringLiteral("Rodiklis"), QStringLiteral("ET"), QStringLiteral("Val."),
                                            QStringLiteral("Objekt."), QStringLiteral("Eil. nr.")});
        events_->setColumnWidth(0, 280);
        // Filled with the same event number as the visible last column.
        events_->setColumnHidden(1, true);
        events_->setColumnWidth(2, 55);
        events_->setColumnWidth(3, 60);
        events_->setColumnWidth(4, 60);
        // Room for all event rows and the header at once.
        events_->setFixedHeight(events_->verticalHeader()->defaultSectionSize() * kEventRows +
                                events_->horizontalHeader()->sizeHint().height() + 4);
        // Narrower where the window is: the indicator's column gives way.
        events_->setMinimumWidth(300);
        events_->setMaximumWidth(480);
        // Column 0 takes what the fixed columns leave, in place of the 280 set above: at the
        // minimum width of 300 that is about 300 - 55 - 60 - 60 = 125.
        events_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        events_->installEventFilter(this);
        left->addWidget(events_);
        auto* eb = new QHBoxLayout;
        newEvent_ = button(QStringLiteral("+"), QStringLiteral("newEvent"), tab, QStringLiteral("Nauja rodyklė"));
        changeEvent_ = button(QStringLiteral("±"), QStringLiteral("changeEvent"), tab, QStringLiteral("Keičiama rodyklė"));
        deleteEvent_ = button(QStringLiteral("−"), QStringLiteral("deleteEvent"), tab, QStringLiteral("Šalinama rodyklė"));
        for (QPushButton* b : {newEvent_, changeEvent_, deleteEvent_}) {
            b->setFixedWidth(36);
            eb->addWidget(b);
        }
        eb->addStretch();
        left->addLayout(eb);
        return left;
    }
    // The sheet's labels and the buttons.
    QVBoxLayout* labelsAndButtons(QWidget* tab) {
        auto* right = new QVBoxLayout;
        nameLabel_ = new QLabel(tab);
        nameLabel_->setObjectName(QStringLiteral("PVT"));
        right->addWidget(nameLabel_);
        auto* grid = new QGridLayout;
        // Adds one row of prompt and value and returns the value's label, which showCurrent()
        // fills later.
        auto labelRow = [&](int row, const QString& prompt, const QString& name) {
            grid->addWidget(new QLabel(prompt, tab), row, 0);
            auto* l = new QLabel(tab);
            l->setObjectName(name);
            grid->addWidget(l, row, 1);
            return l;
        };
        unitLabel_ = labelRow(0, QStringLiteral("St. padalinys:"), QStringLiteral("ST_PAV"));
        collectiveLabel_ = labelRow(1, QStringLiteral("Kolektyvas:"), QStringLiteral("KL_PAV"));
        dutiesLabel_ = labelRow(2, QStringLiteral("Pareigos:"), QStringLiteral("PAR_PAV"));
        objectLabel_ = labelRow(3, QStringLiteral("Dirbo objekte:"), QStringLiteral("D_O_PAV"));
        dayLabel_ = labelRow(4, QStringLiteral("Diena:"), QStringLiteral("DIEN_"));
        grid->setColumnStretch(1, 1);
        right->addLayout(grid);
        right->addStretch();
        // The buttons wrap where the window is narrow.
        auto* b1 = new fm::FlowLayout;
        insert_ = button(QStringLiteral("&Įterpti"), QStringLiteral("insert"), tab,
                         QStringLiteral("Įterpti naują darbuotoją pagal grafiką."));
        delete_ = button(QStringLiteral("&Šalinti"), QStringLiteral("delete"), tab,
                         QStringLiteral("Pašalinti pasirinktą darbuotoją arba visus darbuojus."));
        edit_ =
            button(QStringLiteral("Koreguoti grupę"), QStringLiteral("edit"), tab,
                   QStringLiteral(
                       "Koreguojama grupė ..\nVieno darbuotojo dienos įvykiai nuo iki.\nVisų darbuotojų dienų įvykiai nuo iki.\n"
                       "Koregavimo atveju visa prieš tai buvusi informacija\nBUS PANAIKINTA."));
        for (QPushButton* b : {insert_, delete_, edit_}) b1->addWidget(b);
        right->addLayout(b1);
        auto* b2 = new fm::FlowLayout;
        check_ = button(QStringLiteral("Tikrinti"), QStringLiteral("check"), tab,
                        QStringLiteral("Tikrinti darbo grupių žiniaraščių teisingumą."));
        carry_ = button(QStringLiteral("Atkelti"), QStringLiteral("carry"), tab,
                        QStringLiteral("Perkelti darbo grupių informaciją į bendrą\ndarbo laiko apskaitos žiniaraštį."));
        print_ = button(QStringLiteral("Spausdinti [F10]"), QStringLiteral("print"), tab);
        for (QPushButton* b : {check_, carry_, print_}) b2->addWidget(b);
        right->addLayout(b2);
        return right;
    }
    void connectSheetButtons() {
        // The numbers are the mode that eventAsked() tests and hands on to RODYKLE_F: 1 adds an
        // event, 2 changes and 3 deletes the highlighted one.
        connect(newEvent_, &QPushButton::clicked, this, [this] { eventAsked(1); });
        connect(changeEvent_, &QPushButton::clicked, this, [this] { eventAsked(2); });
        connect(deleteEvent_, &QPushButton::clicked, this, [this] { eventAsked(3); });
        connect(insert_, &QPushButton::clicked, this, [this] { sheetUpdate(fm::R_INSERT); });
        connect(delete_, &QPushButton::clicked, this, [this] { sheetUpdate(fm::R_DELETE); });
        connect(edit_, &QPushButton::clicked, this, [this] {
            // Makes the buffer hold the highlighted sheet when the form opens, whatever record an
            // earlier action left there.
            syncSheet();
            fm::callWith(ctx_, fm::R_CHANGE, [&] { TAB_NEW_RED(ctx_, year_, month_, day_, this); });
            refresh();
        });
        connect(check_, &QPushButton::clicked, this, [this] {
            // Holds the number of errors found by the last check; refresh() leaves its label
            // alone.
            errors_ = TIKRIN_W(ctx_, year_, month_, this);
            errorsLabel_->setText(QStringLiteral("Klaidos: %1").arg(errors_));
            refresh();
        });
        connect(carry_, &QPushButton::clicked, this, [this] {
            fm::callWith(ctx_, fm::R_CHANGE, [&] { TIKRIN_VAT(ctx_, year_, month_, this); });
            tabs_->setCurrentIndex(0);
            refresh();
        });
        connect(print_, &QPushButton::clicked, this, [this] { printMenu(); });
    }

    QWidget* buildSchedulesTab() {
        auto* tab = new QWidget(tabs_);
        auto* v = new QVBoxLayout(tab);
        auto* top = new QHBoxLayout;
        top->addWidget(new QLabel(QStringLiteral("Darbo grafiko Nr."), tab));
        number_ = fm::sizedEntry(tab, QStringLiteral("DTG_NR"), 9);
        top->addWidget(number_);
        top->addSpacing(20);
        top->addWidget(new QLabel(QStringLiteral("Fragmentas:"), tab));
        fragment_ = fm::sizedEntry(tab, QStringLiteral("GRAF_FRAG"), 30);
        // Kept in the module's state and not in the window, so a window opened later starts with
        // the fragment typed last.
        fragment_->setText(hr::state().GRAF_FRAG);
        top->addWidget(fragment_);
        top->addStretch();
        v->addLayout(top);
        connect(number_, &QLineEdit::editingFinished, this, [this] {
            // Empty text, zero and text that is not a number stop here, so passing through the
            // field does not move the list.
            if (number_->text().trimmed().toInt() == 0) return;
            schedules_->locateEntry(number_->text().trimmed());
            showSchedules();
            scheduleList_->setFocus();
        });
        connect(fragment_, &QLineEdit::editingFinished, this, [this] {
            hr::state().GRAF_FRAG = fragment_->text();
            // The rebuild is forced, because fillSchedules() compares just the year and month and
            // would not notice a new fragment.
            fillSchedules(true);
        });
        scheduleList_ = list(scheduleDecl_, *schedules_, QStringLiteral("schedules"), tab);
        v->addWidget(scheduleList_);
        connect(scheduleList_, &QWidget::customContextMenuRequested, this, [this] { schedulePopup(); });
        auto* b = new QHBoxLayout;
        b->addWidget(new QLabel(QStringLiteral("Į- įmonės P-padalinio D- darbuotojo grafikas K- kolektyvo"), tab));
        b->addStretch();
        insertS_ = button(QStringLiteral("&Įterpti"), QStringLiteral("insertSchedule"), tab);
        copyS_ = button(QStringLiteral("Kopija"), QStringLiteral("copySchedule"), tab, QStringLiteral("Įterpti seno pagrindu."));
        changeS_ = button(QStringLiteral("&Redaguoti"), QStringLiteral("changeSchedule"), tab);
        deleteS_ = button(QStringLiteral("&Šalinti"), QStringLiteral("deleteSchedule"), tab);
        printS_ = button(QStringLiteral("Spausdinti *"), QStringLiteral("printSchedules"), tab,
                         QStringLiteral("Spausdina pasirinto mėnesio visus darbo grafikus."));
        for (QPushButton* x : {insertS_, copyS_, changeS_, deleteS_, printS_}) b->addWidget(x);
        v->addLayout(b);
        v->addStretch();
        connect(insertS_, &QPushButton::clicked, this, [this] { scheduleUpdate(fm::R_INSERT); });
        connect(changeS_, &QPushButton::clicked, this, [this] { scheduleUpdate(fm::R_CHANGE); });
        connect(deleteS_, &QPushButton::clicked, this, [this] { scheduleUpdate(fm::R_DELETE); });
        connect(copyS_, &QPushButton::clicked, this, [this] {
            scheduleForms_.copy(*schedules_, scheduleList_);
            showSchedules();
        });
        connect(printS_, &QPushButton::clicked, this, [this] {
            int y = year_, m = month_;
            // The month printed is that of the highlighted schedule, read from the buffer after
            // setCurrent(); the spins' month counts when the list is empty. With no row chosen
            // currentRow() is -1 and the first row is taken.
            if (!schedules_->empty()) {
                schedules_->setCurrent(std::max(0, scheduleList_->currentRow()));
                y = ctx_.table<db::DTGRAF>().rec.METAI;
                m = ctx_.table<db::DTGRAF>().rec.MENUO;
            }
            // The arguments go as one text parted by spaces, such as "2024 5".
            startProcedure(ctx_, QStringLiteral("GRAF_SPV"), QStringLiteral("%1 %2").arg(y).arg(m));
        });
        return tab;
    }

    // ---------------------------------------------------------------- month and refresh
    // Only the current tab's list is filled again.
    void refresh() {
        if (tabs_->currentIndex() == 1) fillSchedules(false);
        else fillSheets();
    }
    void fillSheets() {
        auto& t = ctx_.table<db::DTABEL>();
        const int keepDay = day_;
        // The view is opened anew when the month or a filter differs from what it was last opened
        // with; otherwise the current page is just read again. A further filter has to join this
        // test and the copies below, or a change of it would not reopen the list.
        if (!sheetsBuilt_ || shownYear_ != year_ || shownMonth_ != month_ || shownUnit_ != unit_ ||
            shownCollective_ != collective_) {
            // The sort's range covers the first two parts of the key, so the year and month must
            // stand in the buffer before the view opens. Clearing first keeps leftovers of the
            // last record out of the key.
            t.clear();
            t.rec.METAI = int16_t(year_);
            t.rec.MENUO = uint8_t(month_);
            // The first opening has to choose the sort; later ones keep it and just start again
            // with the new range.
            if (!sheetsBuilt_) sheets_->selectSort(0);
            else sheets_->reopen(false);
            sheetsBuilt_ = true;
            shownYear_ = year_, shownMonth_ = month_, shownUnit_ = unit_, shownCollective_ = collective_;
        } else {
            sheets_->refresh();
        }
        if (sheets_->closed()) return closeLater();
        showSheets();
        // The chosen day outlives a refill, so after a form or a change of month the events list
        // still shows the same day of the month.
        day_ = keepDay;
        showCurrent();
    }
    void fillSchedules(bool rebuild) {
        auto& g = ctx_.table<db::DTGRAF>();
        if (!schedulesBuilt_ || rebuild || scheduleYear_ != year_ || scheduleMonth_ != month_) {
            // Only cleared, with no year or month put in as for the sheets: this list takes them
            // from the functions given to scheduleListDecl.
            g.clear();
            if (!schedulesBuilt_) schedules_->selectSort(0);
            else schedules_->reopen(false);
            schedulesBuilt_ = true;
            scheduleYear_ = year_, scheduleMonth_ = month_;
        } else {
            schedules_->refresh();
        }
        if (schedules_->closed()) return closeLater();
        showSchedules();
    }
    void closeLater() {
        // refresh() also runs in the constructor, before the caller has the window, so the close
        // is queued and carried out back in the event loop. With the window as context, the call
        // is dropped if the window is gone by then.
        QMetaObject::invokeMethod(
            this, [this] { close(); }, Qt::QueuedConnection);
    }
    void showSheets() {
        // Filling the table and setting its cell would otherwise run cellChosen() in the middle of
        // the work and could change day_. The price is that the labels do not follow by
        // themselves, so callers that need them call showCurrent() afterwards.
        const QSignalBlocker b(sheetList_);
        // Taken before the page is shown, so that the highlight returns to the same day column;
        // -1, no column yet, becomes 0 below.
        const int column = sheetList_->currentColumn();
        fm::showPage(sheetList_, *sheets_);
        fm::showThumb(sheetThumb_, *sheets_);
        if (sheets_->current() >= 0) sheetList_->setCurrentCell(sheets_->current(), std::max(0, column));
        const bool any = !sheets_->empty();
        // An empty list has nothing to delete or to search, but inserting stays possible.
        delete_->setEnabled(any);
        search_->setEnabled(any);
    }
    void showSchedules() {
        // No signal blocker here, since this window connects no handler to this list's current
        // cell.
        fm::showPage(scheduleList_, *schedules_);
        const bool any = !schedules_->empty();
        changeS_->setEnabled(any);
        deleteS_->setEnabled(any);
        number_->setEnabled(any);
    }

    // ---------------------------------------------------------------- the chosen cell
    void cellChosen(int row, int column) {
        // The table can have more rows than the page has records; a row past the last record
        // leaves the current one as it is.
        if (row >= 0 && row < int(sheets_->page().size())) sheets_->setCurrent(row);
        // Column 6 is day 1 and column 36 day 31. The columns before them, and column 37 after
        // them (d = 32), set day_ to 0, no day chosen.
        const int d = column - kFirstDayColumn + 1;
        day_ = column >= kFirstDayColumn && d >= 1 && d <= 31 ? d : 0;
        showCurrent();
    }
    // The labels and the day's events of the highlighted sheet (in the buffer).
    void showCurrent() {
        const bool any = !sheets_->empty();
        // With no sheets the buffer may still hold the last record shown; cleared, it cannot pass
        // for a chosen sheet.
        if (!any) ctx_.table<db::DTABEL>().clear();
        // A copy, so that none of the look-ups below can change the figures halfway through.
        const S r = ctx_.table<db::DTABEL>().rec;
        nameLabel_->setText(any ? r.PVT.str() : QString());
        // Gives the code and its name from the numbered list, or nothing for code 0.
        auto named = [this](int list, int code) {
            return code ? QStringLiteral("%1  %2").arg(code).arg(dlg::PAVADIN(ctx_, list, code)) : QString();
        };
        unitLabel_->setText(any ? named(2, r.ST) : QString());
        collectiveLabel_->setText(any ? named(9, r.KL) : QString());
        dutiesLabel_->setText(any ? named(33, r.PAR) : QString());
        events_->clearContents();
        rows_ = 0;
        // No day, no sheet or a sheet without a staff number leaves the events empty, and rows_ at
        // 0 then switches off changing and deleting.
        if (day_ == 0 || !any || r.TN == 0) {
            objectLabel_->setText(QString());
        } else {
            // The object is kept once for the day and not for each event, so the rows below all
            // repeat it.
            const int object = r.D_O[size_t(day_ - 1)];
            objectLabel_->setText(named(153, object));
            for (int e = 1; e <= kWindowEvents; ++e) {
                const int code = r.ROD[size_t(day_ - 1)][size_t(e - 1)];
                // Unused places are skipped without leaving a blank row: with places 1 and 3
                // filled, rows 0 and 1 show the numbers 1 and 3.
                if (code <= 0) continue;
                const st::Decimal hours = r.VAL[size_t(day_ - 1)][size_t(e - 1)];
                const QString cells[] = {dlg::PAVADIN(ctx_, kWorkCodeList, code), QString::number(e),
                                         hours.isZero() ? QString() : hours.toString(2),
                                         object ? QString::number(object) : QString(), QString::number(e)};
                for (int c = 0; c < 5; ++c) events_->setItem(rows_, c, new QTableWidgetItem(cells[c]));
                ++rows_;
            }
        }
        changeEvent_->setEnabled(rows_ > 0);
        deleteEvent_->setEnabled(rows_ > 0);
        dayLabel_->setText(day_ ? QStringLiteral("%1  %2").arg(day_).arg(D_PAV(year_, month_, day_, 1).trimmed()) : QString());
    }
    // The highlighted sheet read again into the buffer.
    void syncSheet() {
        if (sheets_->empty()) return;
        // Until a row is chosen currentRow() is -1, which is taken as the first row.
        sheets_->setCurrent(std::max(0, sheetList_->currentRow()));
        sheets_->sync();
    }

    // ---------------------------------------------------------------- actions
    void sheetUpdate(int request) {
        if (request == fm::R_DELETE) {
            // Tested here as well as on the button and the menu item, because the Delete key comes
            // this way even when they are disabled.
            if (sheets_->empty()) return;
            syncSheet();
        }
        sheets_->update(request);
        // showSheets() blocks the list's signals, so the labels and events have to be brought up
        // to date by a call of their own.
        showSheets();
        showCurrent();
    }
    // For mode 1 a day must be chosen and the sheet must have a staff number and a free event
    // place; for the others one of the filled event rows must be highlighted. When the conditions
    // fail nothing is opened.
    void eventAsked(int mode) {
        // Comes before the tests, as they read the staff number from the buffer.
        syncSheet();
        const S& r = ctx_.table<db::DTABEL>().rec;
        if (mode == 1) {
            if (day_ == 0 || sheets_->empty() || r.TN == 0) return;
            // rows_ is the number of filled places counted by the last showCurrent(), so it has to
            // be current for the limit to hold.
            if (rows_ >= kWindowEvents) {
                ui::MessageRequest m;
                m.caption = QStringLiteral("Dėmesio");
                m.text = QStringLiteral("Šioje verijoje naudojama tik iki 7 dienos įvykių !");
                m.icon = ui::Icon::Exclamation;
                m.labels = {QStringLiteral("Tęsti")};
                m.defaultButton = 1;
                ui::messageSeam().ask(m);
                return;
            }
        } else if (events_->currentRow() < 0 || events_->currentRow() >= rows_) {
            // The cursor is put into the events list, where the user has to choose a row first.
            events_->setFocus();
            return;
        }
        // Counted from 1. A new event may be asked for with no row highlighted, where -1 + 1 = 0
        // is raised to 1.
        const int row = std::max(1, events_->currentRow() + 1);
        // The request is a change for all three modes, since adding or deleting an event changes a
        // sheet that already exists; the mode tells the form which of them is meant.
        fm::callWith(ctx_, fm::R_CHANGE, [&] { RODYKLE_F(ctx_, day_, row, mode, rows_, this); });
        refresh();
        sheetList_->setFocus();
    }
    void printMenu() {
        QMenu menu(this);
        QAction* sheets = menu.addAction(QStringLiteral("Darbo laiko apskaitos žin. *"));
        menu.addSeparator();
        QAction* analysis = menu.addAction(QStringLiteral("Darbo įvykio ataskaita *"));
        menu.addSeparator();
        QAction* detail = menu.addAction(QStringLiteral("Darbo laiko detalizacija *"));
        // Placed under the print button for the F10 key too. Closing the menu without a choice
        // gives null, which matches none of the actions below.
        QAction* chosen = menu.exec(print_->mapToGlobal(QPoint(0, print_->height())));
        const QString period = QStringLiteral("%1 %2").arg(year_).arg(month_);
        // The sheets also get the two filters, for example "2024 5 12 0" for unit 12 and no
        // collective; the other two reports take the month alone.
        if (chosen == sheets)
            startProcedure(ctx_, QStringLiteral("TAB_SP_T"), period + QStringLiteral(" %1 %2").arg(unit_).arg(collective_));
        else if (chosen == analysis) startProcedure(ctx_, QStringLiteral("TAB_ANAL"), period);
        else if (chosen == detail) startProcedure(ctx_, QStringLiteral("TAB_DET_R"), period);
        sheetList_->setFocus();
    }
    void sheetPopup() {
        QMenu menu(this);
        QAction* ins = menu.addAction(QStringLiteral("&Įterpti"));
        QAction* del = menu.addAction(QStringLiteral("&Šalinti"));
        // With no sheets the item stays in view but cannot be chosen.
        del->setEnabled(!sheets_->empty());
        QAction* chosen = menu.exec(QCursor::pos());
        if (chosen == ins) sheetUpdate(fm::R_INSERT);
        else if (chosen == del) sheetUpdate(fm::R_DELETE);
    }
    void schedulePopup() {
        QMenu menu(this);
        QAction* ins = menu.addAction(QStringLiteral("&Įterpti"));
        QAction* chg = menu.addAction(QStringLiteral("&Redaguoti"));
        QAction* del = menu.addAction(QStringLiteral("&Šalinti"));
        chg->setEnabled(!schedules_->empty());
        del->setEnabled(!schedules_->empty());
        QAction* chosen = menu.exec(QCursor::pos());
        if (chosen == ins) scheduleUpdate(fm::R_INSERT);
        else if (chosen == chg) scheduleUpdate(fm::R_CHANGE);
        else if (chosen == del) scheduleUpdate(fm::R_DELETE);
    }

    // The schedule form on this window's context; a new schedule starts
    // from a cleared buffer.
    void scheduleForm(st::Context& c) {
        if (fm::GLOBALREQUEST(c) == fm::R_INSERT) c.table<db::DTGRAF>().clear();
        scheduleForms_.form(c, year_, month_);
    }
    void scheduleUpdate(int request) {
        // The form itself comes back through scheduleDecl_.update to scheduleForm(), so buttons,
        // keys and the double click all share one path.
        scheduleForms_.update(*schedules_, scheduleList_, request);
        showSchedules();
    }

    // The list moved through its view: shown again, and the sheet's labels
    // and events with it.
    void shown(bool sheets) {
        // Returning a void call here ends the function for the schedules, which have no labels or
        // events to follow the highlight.
        if (!sheets) return showSchedules();
        showSheets();
        showCurrent();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && (o == sheetList_ || o == scheduleList_)) {
            auto* k = static_cast<QKeyEvent*>(e);
            const bool s = o == sheetList_;
            // The view gets the key before the table does, because the table holds a single page
            // while the view can move on through the records beyond it. A key it does not use
            // falls through to the tests below.
            if (fm::moveByKey(s ? *sheets_ : *schedules_, k)) return shown(s), true;
            // The comma runs the update chosen by the condition and then returns true, so the
            // table does not handle the key as well. The same form is used further down.
            if (k->key() == Qt::Key_Insert) return s ? sheetUpdate(fm::R_INSERT) : scheduleUpdate(fm::R_INSERT), true;
            if (k->key() == Qt::Key_Delete) return s ? sheetUpdate(fm::R_DELETE) : scheduleUpdate(fm::R_DELETE), true;
            // Changes a schedule, as the double click does. The sheets have no such key.
            if (!s && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & Qt::ControlModifier))
                return scheduleUpdate(fm::R_CHANGE), true;
            // Remaining printable keys go to the view's locator, which jumps to the text typed so
            // far, and Backspace takes back the last one. Keys with a meaning of their own must be
            // tested above this point.
            if (!k->text().isEmpty() && (k->text().at(0).isPrint() || k->key() == Qt::Key_Backspace)) {
                fm::PagedView& v = s ? *sheets_ : *schedules_;
                if (k->key() == Qt::Key_Backspace) v.backspace();
                else v.typeChar(k->text().at(0));
                return shown(s), true;
            }
        }
        if (e->type() == QEvent::KeyPress && o == events_) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Enter does the same as the change button; eventAsked() checks that the row holds an
            // event.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return eventAsked(2), true;
        }
        // scheduleList_ is null while the first tab is being built, although the filter is already
        // on the sheet list. The type of event is therefore tested first, as mouse events cannot
        // arrive until construction is over.
        if (e->type() == QEvent::MouseButtonDblClick && o == scheduleList_->viewport()) return scheduleUpdate(fm::R_CHANGE), true;
        if (e->type() == QEvent::Wheel && (o == sheetList_->viewport() || o == scheduleList_->viewport())) {
            const bool s = o == sheetList_->viewport();
            // The wheel moves the view and not the table, and returning true keeps the table from
            // scrolling as well.
            fm::moveByWheel(s ? *sheets_ : *schedules_, static_cast<QWheelEvent*>(e));
            return shown(s), true;
        }
        return QWidget::eventFilter(o, e);
    }

private:
    // Declared first so that it is set before ctx_, which refers to the object it holds, and is
    // released after all the members that use the context.
    std::shared_ptr<st::Context> keep_;
    st::Context& ctx_;
    // Stands before the views, and members are destroyed in reverse order, so the views are gone
    // before the tables are let go.
    std::vector<std::unique_ptr<ui::TableUse>> uses_;
    // Zero means no day chosen in day_ and no filter in unit_ and collective_; rows_ counts the
    // filled rows of the events list.
    int year_ = 0, month_ = 0, day_ = 0, unit_ = 0, collective_ = 0, errors_ = 0, rows_ = 0;
    // What the two lists were last opened for. They are set in the same branch that opens a view,
    // and comparing them with the values above decides between reopening and rereading.
    int shownYear_ = 0, shownMonth_ = 0, shownUnit_ = 0, shownCollective_ = 0, scheduleYear_ = 0, scheduleMonth_ = 0;
    ScheduleFormCall scheduleForms_;
    std::unique_ptr<MonthSpins> spins_;
    // False until a list has been filled once. The schedules stay unread until their tab is opened
    // for the first time.
    bool sheetsBuilt_ = false, schedulesBuilt_ = false;
    // Declared before the views made from them, so they outlive the views.
    fm::ViewDecl sheetDecl_, scheduleDecl_;
    std::unique_ptr<fm::PagedView> sheets_, schedules_;
    QTabWidget* tabs_ = nullptr;
    QLineEdit *search_ = nullptr, *number_ = nullptr, *fragment_ = nullptr;
    QLabel *errorsLabel_ = nullptr, *nameLabel_ = nullptr, *unitLabel_ = nullptr, *collectiveLabel_ = nullptr,
           *dutiesLabel_ = nullptr, *objectLabel_ = nullptr, *dayLabel_ = nullptr;
    QTableWidget *sheetList_ = nullptr, *events_ = nullptr, *scheduleList_ = nullptr;
    QScrollBar* sheetThumb_ = nullptr;
    QPushButton *newEvent_ = nullptr, *changeEvent_ = nullptr, *deleteEvent_ = nullptr, *insert_ = nullptr, *delete_ = nullptr,
                *edit_ = nullptr, *check_ = nullptr, *carry_ = nullptr, *print_ = nullptr, *insertS_ = nullptr, *copyS_ = nullptr,
                *changeS_ = nullptr, *deleteS_ = nullptr, *printS_ = nullptr;
};

}  // namespace

// The window is returned without being shown. It deletes itself when closed, so the caller must
// not delete it after that or go on using the pointer; its share of the context is given up at the
// same time.
QWidget* TABNEW(std::shared_ptr<st::Context> ctx, QWidget* parent) { return new TimesheetWindow(std::move(ctx), parent); }

}  // namespace hr
