// "Grupės darbo laikas": the sheets of one work group in a month with the
// group operations, and the month's work schedules.
#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "forms/browse_view.h"
#include "forms/page_table.h"
#include "hr/schedules/codes.h"
#include "hr/schedules/schedule.h"
#include "hr/timesheets/group_check.h"
#include "hr/timesheets/group_days.h"
#include "hr/timesheets/group_forming.h"
#include "hr/timesheets/group_windows.h"
#include "hr/timesheets/month_controls.h"
#include "refs/pavad_t1.h"
#include "refs/pavad_t2.h"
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
#include "users/rights.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hr {

namespace {

// How a day's code looks in a grid cell. An invalid back means no colour of its own, and
// blackSelected asks for black text while the cell is highlighted, because the highlight keeps the
// cell's own colour.
struct Letter {
    QString text;
    QColor back;
    bool blackSelected = false;
};

// A positive code without a case of its own shows as "Y" without colour, so an entry that exists
// is still seen; zero and negative codes give an empty cell.
Letter memberLetter(int code) {
    switch (code) {
        case 3: return {QStringLiteral("D"), {}};
        case 10: return {QStringLiteral("V"), QColor(255, 128, 255), true};
        case 11: return {QStringLiteral("M"), QColor(0, 208, 0), true};
        case 13: return {QStringLiteral("L"), QColor(255, 255, 128)};
        case 14: return {QStringLiteral("N"), QColor(249, 221, 62), true};
        case 16: return {QStringLiteral("A"), QColor(128, 255, 128)};
        case 20: return {QStringLiteral("G"), QColor(0, 155, 0), true};
        case 23: return {QStringLiteral("K"), QColor(192, 192, 192)};
        case 36: return {QStringLiteral("P"), QColor(255, 128, 128)};
        case 37: return {QStringLiteral("S"), QColor(128, 255, 255)};
        default: return code > 0 ? Letter{QStringLiteral("Y"), {}} : Letter{};
    }
}

// Kept apart from memberLetter because the two grids differ: code 10 is a coloured "V" in the
// sheets but falls to the grey "K" here, and code 13 is yellow there and plain here.
Letter scheduleLetter(int code) {
    switch (code) {
        case 3: return {QStringLiteral("D"), {}};
        case 13: return {QStringLiteral("L"), {}};
        case 16: return {QStringLiteral("A"), QColor(128, 255, 128)};
        case 36: return {QStringLiteral("P"), QColor(255, 128, 128)};
        case 37: return {QStringLiteral("S"), QColor(128, 255, 255), true};
        default: return code > 0 ? Letter{QStringLiteral("K"), QColor(192, 192, 192)} : Letter{};
    }
}

// Returns nothing when the letter asks for no colours, which leaves the cell to the grid's usual
// look. Otherwise the same background serves both states, so a coloured day stays recognisable
// under the highlight.
std::optional<fm::CellColors> colorsOf(const Letter& l) {
    if (!l.back.isValid() && !l.blackSelected) return std::nullopt;
    fm::CellColors c;
    c.back = l.back;
    c.selBack = l.back;
    if (l.blackSelected) c.selText = Qt::black;
    return c;
}

// The window keeps one year and month for both tabs. The group narrows the sheets, the unit and
// collective narrow the schedules. Handlers change these fields first and then call fillMembers,
// fillSchedules or refreshAll, which read the tables again; showMembers and showSchedules only
// redraw what the views already hold and set the buttons.
class GroupWindow : public QWidget {
public:
    // The order counts: the tables are taken into use before anything is read, buildViews comes
    // before buildControls because the lists are made from the view declarations, and the first
    // fill comes last because it writes into the widgets.
    GroupWindow(std::shared_ptr<st::Context> ctx, QWidget* parent) : QWidget(parent), keep_(ctx), ctx_(*ctx) {
        setObjectName(QStringLiteral("TABGRUP"));
        setAttribute(Qt::WA_DeleteOnClose);
        // The uses are held in a member, so they last as long as the window and end with it.
        for (st::Table* t : tables()) uses_.push_back(std::make_unique<ui::TableUse>(*t, 1));
        const QDate today = QDate::currentDate();
        year_ = today.year();
        month_ = today.month();
        // One row is read into the table's record before groupsAreCollectives is asked. The error
        // is cleared afterwards, so a failed read does not linger in the context for later calls.
        auto& z = ctx_.table<db::ZIM14>();
        z.set(-1);
        z.next();
        ctx_.error().clear();
        collectives_ = groupsAreCollectives(ctx_);
        setWindowTitle(collectives_ ? QStringLiteral("Kolektyvų darbo grupių darbo laiko apskaita")
                                    : QStringLiteral("Padalinių darbo grupių darbo laiko apskaita"));
        buildViews();
        buildControls();
        // Index 1 is the schedules tab, by the order of the addTab calls in buildControls. It is
        // disabled and not left out, so its widgets exist and fillSchedules can run for every
        // user.
        tabs_->setTabEnabled(1, !schedulesForbidden());
        fillMembers();
        fillSchedules();
    }

    // ---- what the tests and the keys reach
    QSpinBox* yearBox() const { return spins_->year(); }
    QSpinBox* monthBox() const { return spins_->month(); }

private:
    // The tables the window, its forms and its checks work on; the constructor makes a use for
    // each entry, so a table newly needed here has to be added to the list.
    std::vector<st::Table*> tables() {
        return {&ctx_.table<db::ATOIST>(),    &ctx_.table<db::ATOST>(),   &ctx_.table<db::BIULDAT>(),  &ctx_.table<db::DGTABEL>(),
                &ctx_.table<db::DGTABELA>(),  &ctx_.table<db::DTGRAF>(),  &ctx_.table<db::KOM_DIRB>(), &ctx_.table<db::PAVAD>(),
                &ctx_.table<db::SVENTINES>(), &ctx_.table<db::TAISEIL>(), &ctx_.table<db::VTEK>(),     &ctx_.table<db::ZIM14>(),
                &ctx_.table<db::ZM01A>(),     &ctx_.table<db::ZM01D>(),   &ctx_.table<db::DTPERTR>(),  &ctx_.table<db::KVALIF>()};
    }
    // Position 44 of the logged-in user's rights keeps him to the sheets; a
    // row that cannot be read gives no rights.
    bool schedulesForbidden() { return usr::rightDenied(ctx_, db::right::TimesheetWindows); }
    // Asked before a whole group is formed, where the rows are written without a form of their
    // own.
    bool mayWrite() { return !usr::VTEKAS(ctx_, fm::R_INSERT); }

    void buildViews() {
        using R = db::DGTABEL_Rec;
        // The declarations are members and not locals because buildControls needs them again for
        // the lists' columns.
        fm::ViewDecl& m = memberDecl_;
        m.table = &db::DGTABEL::decl();
        m.tableName = QStringLiteral("DGTABEL");
        m.lines = 12;
        fm::SortDecl byName;
        byName.key = db::DGTABEL::PVT_KEY;
        // The range covers the group, the year and the month, which fillMembers puts into the
        // record before the view is opened. Without that the list would show the rows of whatever
        // the record last held.
        byName.range = 3;
        byName.locator = fm::LocatorKind::Text;
        byName.locatorField = fm::fieldIndex(db::DGTABEL::decl(), &R::PVT);
        byName.thumb = fm::Thumb::KeyStops;
        m.sorts = {byName};
        // Five columns stand before the days. highlightedDay counts on that number, so a column
        // added or removed here has to be followed there.
        m.columns = {fm::col(&R::PVT, QStringLiteral("Pavardė, vardas"), 200),
                     fm::col(&R::TN, QStringLiteral("Tab."), 45, QStringLiteral("@n_5B"), true),
                     fm::col(&R::ETAT_NR, QStringLiteral("Etatas"), 44, QStringLiteral("@n3"), true),
                     fm::col(&R::ETATAS, QString(), 45, QStringLiteral("@n_6.3"), true),
                     fm::col(&R::PAREIGOS, QStringLiteral("Par."), 35, QStringLiteral("@n3"), true)};
        // A day can hold several entries; the cell shows the code of the first. The day is
        // captured by value, since the functions are called long after the loop has ended.
        for (int d = 0; d < 31; ++d)
            m.columns.push_back(fm::col<R>(
                QString::number(d + 1), 18, false, [d](const R& r) { return memberLetter(r.ROD[size_t(d)][0]).text; },
                [d](const R& r) { return colorsOf(memberLetter(r.ROD[size_t(d)][0])); }));
        // TABGRUP_F takes the month before the year, the other way round from TBGR_F and
        // TAB_GRUP_RED.
        m.update = [this](st::Context& c) { TABGRUP_F(c, month_, year_, this); };
        members_ = std::make_unique<fm::PagedView>(ctx_, ctx_.table<db::DGTABEL>(), memberDecl_);

        using G = db::DTGRAF_Rec;
        fm::ViewDecl& s = scheduleDecl_;
        s.table = &db::DTGRAF::decl();
        s.tableName = QStringLiteral("DTGRAF");
        s.lines = 12;
        fm::SortDecl byNumber;
        byNumber.key = db::DTGRAF::NE_KEY;
        // This order has no range, so the filter alone keeps the list to the month. The year and
        // month are compared first, which spares the costlier GRA_FILT for rows of other months.
        byNumber.filter = [this](st::Table& t, const fm::FilterVars&) {
            const G& g = fm::recordOf<G>(t);
            if (g.METAI != year_ || g.MENUO != month_) return false;
            st::Context& c = t.context();
            // g refers to the table's own record, so a copy is taken and put back after GRA_FILT.
            // The view then goes on with the row it was testing, whatever the call did to the
            // record.
            const db::DTGRAF_Rec keep = g;
            const bool pass = GRA_FILT(c, QString::number(unit_), QString::number(collective_)) == 1;
            fm::recordOf<G>(t) = keep;
            return pass;
        };
        s.sorts = {byNumber};
        s.columns = {fm::col<G>(QString(), 18, false, [](const G& g) { return ownerLetter(g.POZ); }),
                     fm::col(&G::NR, QStringLiteral("Nr."), 45, QStringLiteral("@n_5b"), true),
                     fm::col(&G::METAI, QStringLiteral("Metai"), 40, QStringLiteral("@n_4b"), true),
                     fm::col(&G::MENUO, QStringLiteral("mėn"), 32, QStringLiteral("@n2b"), true),
                     fm::col(&G::NN, QString(), 45, QStringLiteral("@n_5b"), true),
                     fm::ColumnDecl{QString(), 180, false, [](st::Table& t) { return ownerName(t); }, {}}};
        for (int d = 0; d < 31; ++d)
            s.columns.push_back(fm::col<G>(
                QString::number(d + 1), 18, false, [d](const G& g) { return scheduleLetter(g.ROD[size_t(d)]).text; },
                [d](const G& g) { return colorsOf(scheduleLetter(g.ROD[size_t(d)])); }));
        s.update = [this](st::Context& c) { scheduleForm(c); };
        schedules_ = std::make_unique<fm::PagedView>(ctx_, ctx_.table<db::DTGRAF>(), scheduleDecl_);
    }
    // The letters are explained to the user by the label under the list; a schedule of any other
    // kind counts as the company's.
    static QString ownerLetter(int poz) {
        switch (poz) {
            case 1: return QStringLiteral("P");
            case 2: return QStringLiteral("D");
            case 3: return QStringLiteral("K");
            default: return QStringLiteral("Į");
        }
    }
    static QString ownerName(st::Table& t) {
        // Taken as a copy, so the lookups below cannot change the number they work from.
        const db::DTGRAF_Rec g = fm::recordOf<db::DTGRAF_Rec>(t);
        st::Context& c = t.context();
        // NN means something different for each kind: a number in name list 2, a number in name
        // list 9 or an employee's staff number. A schedule of any other kind has no owner to look
        // up and shows its own text from KOM.
        switch (g.POZ) {
            case 1: return dlg::PAVADIN(c, 2, g.NN);
            case 3: return dlg::PAVADIN(c, 9, g.NN);
            case 2: {
                auto& a = c.table<db::ZM01A>();
                a.clear();
                a.rec.TN = g.NN;
                const QString n = a.get(db::ZM01A::TN_KEY) ? a.rec.PVT.str() : QString();
                // An employee who is not found gives an empty name and not an error: the failed
                // read is cleared so that drawing the list leaves nothing behind for the next
                // check.
                c.error().clear();
                return n;
            }
            default: return g.KOM.str();
        }
    }

    QTableWidget* list(const fm::ViewDecl& d, const QString& name, const QString& tip) {
        QTableWidget* l = fm::pageTable(d, name, this);
        l->setToolTip(tip);
        // The window filters the list's events, which is how Insert, Delete, Ctrl+Enter and the
        // typed locator reach eventFilter.
        l->installEventFilter(this);
        return l;
    }
    QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(name);
        return b;
    }

    void buildControls() {
        auto* v = new QVBoxLayout(this);
        auto* top = new QHBoxLayout;
        const MonthSpinsDecl spins{
            QStringLiteral("DGMETAI"), QStringLiteral("DGMEN"), 2000, 3000, QStringLiteral("mėnesis"), QString()};
        // The spins get year_ and month_ together with refreshAll, because a new month concerns
        // both tabs.
        spins_ = std::make_unique<MonthSpins>(this, top, spins, year_, month_, [this] { refreshAll(); });
        top->addStretch();
        v->addLayout(top);

        tabs_ = new QTabWidget(this);
        tabs_->setObjectName(QStringLiteral("tabs"));
        v->addWidget(tabs_);
        tabs_->addTab(sheetsTab(), QStringLiteral("Darbo grupių laiko apskaitos žiniaraščiai"));
        tabs_->addTab(schedulesTab(), QStringLiteral("Darbo laiko apskaitos grafikai"));
        auto* close = button(QStringLiteral("&Uždaryti"), QStringLiteral("close"), this);
        close->setToolTip(QStringLiteral("Uždaryti langą"));
        auto* cb = new QHBoxLayout;
        cb->addStretch();
        cb->addWidget(close);
        v->addLayout(cb);
        ui::boldSelectedTab(tabs_->tabBar());
        // Closing also deletes the window, as WA_DeleteOnClose is set, and with it the table uses
        // and the views.
        QObject::connect(close, &QPushButton::clicked, this, &QWidget::close);
    }
    // The group sheets: the group, its members' sheets and the check protocol.
    QWidget* sheetsTab() {
        auto* sheets = new QWidget(tabs_);
        auto* sv = new QVBoxLayout(sheets);
        auto* g = new QHBoxLayout;
        g->addWidget(new QLabel(QStringLiteral("Darbo grupė:"), sheets));
        groupEntry_ = new QLineEdit(sheets);
        groupEntry_->setObjectName(QStringLiteral("DGRUPE"));
        groupEntry_->setMaxLength(6);
        groupEntry_->setFixedWidth(70);
        g->addWidget(groupEntry_);
        auto* pick = button(QStringLiteral("..."), QStringLiteral("DGRUPE_pick"), sheets);
        // Without focus of its own the button leaves the cursor in the entry, so clicking it does
        // not first end the edit and set off a check and refresh of a half-typed group.
        pick->setFocusPolicy(Qt::NoFocus);
        g->addWidget(pick);
        groupName_ = new QLabel(sheets);
        groupName_->setObjectName(QStringLiteral("DGRUPE_PAV"));
        g->addWidget(groupName_);
        g->addStretch();
        locator_ = new QLineEdit(sheets);
        locator_->setObjectName(QStringLiteral("LOC_PVT"));
        locator_->setMaxLength(35);
        g->addWidget(locator_);
        sv->addLayout(g);
        memberList_ = list(memberDecl_, QStringLiteral("members"), QStringLiteral("Darbo grupės darbo laikas."));
        sv->addWidget(memberList_);
        auto* mb = new QHBoxLayout;
        insertM_ = button(QStringLiteral("&Įterpti"), QStringLiteral("insertMember"), sheets);
        changeM_ = button(QStringLiteral("&Redaguoti"), QStringLiteral("changeMember"), sheets);
        deleteM_ = button(QStringLiteral("&Šalinti"), QStringLiteral("deleteMember"), sheets);
        for (QPushButton* b : {insertM_, changeM_, deleteM_}) mb->addWidget(b);
        mb->addStretch();
        sv->addLayout(mb);
        // The seven columns match the seven cells runCheck writes for each row, in the same order.
        checkList_ = new QTableWidget(0, 7, sheets);
        checkList_->setObjectName(QStringLiteral("LENTELE"));
        checkList_->setToolTip(QStringLiteral("Klaidų protokolas"));
        checkList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        checkList_->verticalHeader()->hide();
        checkList_->setHorizontalHeaderLabels({QStringLiteral("Grupe"), QStringLiteral("Pavadinimas"), QStringLiteral("Tab.Nr."),
                                               QStringLiteral("Pavardė, vardas"), QStringLiteral("Diena"),
                                               QStringLiteral("Vadovas"), QStringLiteral("Padalinys")});
        checkList_->setMaximumHeight(140);
        sv->addWidget(checkList_);
        auto* ob = new QHBoxLayout;
        check_ = button(QStringLiteral("Tikrinti [F5]"), QStringLiteral("check"), sheets);
        check_->setToolTip(
            QStringLiteral("Tikrinamas darbo grupės žiniaraštis \nar neprieštarauja kitoms darbo grupėms, \n"
                           "ar nėra pasikartojančios informacijos."));
        check_->setShortcut(QKeySequence(Qt::Key_F5));
        form_ = button(QStringLiteral("Formuoti grupę"), QStringLiteral("form"), sheets);
        form_->setToolTip(
            QStringLiteral("Suformuoti pasirinktą darbo grupę,\npagal padalinį ar kolektyvą.\n"
                           "Bus suformuota iš visų darbuotojų pasirinkto\npadalinio ar kolektyvo, panaudojant jau esamus\n"
                           "darbo grafikus, asmeninius, padalinio ar kolektyvo,\nįmonės."));
        edit_ = button(QStringLiteral("Redaguoti grupę"), QStringLiteral("editGroup"), sheets);
        print_ = button(QStringLiteral("Spausdinti "), QStringLiteral("print"), sheets);
        print_->setToolTip(QStringLiteral("Spausdinamas darbo grupės \ndarbo laiko apskaitos žiniaratis."));
        for (QPushButton* b : {check_, form_, edit_, print_}) ob->addWidget(b);
        ob->addStretch();
        sv->addLayout(ob);
        connectSheets(pick);
        return sheets;
    }
    void connectSheets(QPushButton* pick) {
        // Text that is not a number gives group 0, which stands for no group. The rule is checked
        // before the refresh, so a refused group is already reset to 0 when the lists are read,
        // and fillMembers then blanks the entry.
        QObject::connect(groupEntry_, &QLineEdit::editingFinished, this, [this] {
            group_ = groupEntry_->text().trimmed().toInt();
            ruleCheck();
            refreshAll();
        });
        QObject::connect(pick, &QPushButton::clicked, this, [this] { pickGroup(); });
        QObject::connect(locator_, &QLineEdit::editingFinished, this, [this] {
            // The signal also comes when the cursor merely leaves the field, so an empty entry
            // must not move the list.
            if (locator_->text().trimmed().isEmpty()) return;
            members_->locateEntry(locator_->text());
            showMembers();
        });
        QObject::connect(insertM_, &QPushButton::clicked, this, [this] { memberUpdate(fm::R_INSERT); });
        QObject::connect(changeM_, &QPushButton::clicked, this, [this] { memberUpdate(fm::R_CHANGE); });
        QObject::connect(deleteM_, &QPushButton::clicked, this, [this] { memberUpdate(fm::R_DELETE); });
        QObject::connect(check_, &QPushButton::clicked, this, [this] { runCheck(); });
        QObject::connect(form_, &QPushButton::clicked, this, [this] { formGroupAsked(); });
        QObject::connect(edit_, &QPushButton::clicked, this, [this] { editLines(); });
        QObject::connect(print_, &QPushButton::clicked, this, [this] { printMenu(); });
    }
    // The month's schedules, filtered by unit and collective.
    QWidget* schedulesTab() {
        auto* sch = new QWidget(tabs_);
        auto* cv = new QVBoxLayout(sch);
        auto* f = new QHBoxLayout;
        f->addWidget(new QLabel(QStringLiteral("Padalinys:"), sch));
        unitEntry_ = new QLineEdit(sch);
        unitEntry_->setObjectName(QStringLiteral("STK"));
        unitEntry_->setFixedWidth(60);
        f->addWidget(unitEntry_);
        auto* unitPick = button(QStringLiteral("..."), QStringLiteral("STK_pick"), sch);
        f->addWidget(unitPick);
        f->addWidget(new QLabel(QStringLiteral("Kolektyvas:"), sch));
        collectiveEntry_ = new QLineEdit(sch);
        collectiveEntry_->setObjectName(QStringLiteral("KLK"));
        collectiveEntry_->setFixedWidth(60);
        f->addWidget(collectiveEntry_);
        auto* collectivePick = button(QStringLiteral("..."), QStringLiteral("KLK_pick"), sch);
        f->addWidget(collectivePick);
        f->addStretch();
        cv->addLayout(f);
        scheduleList_ = list(scheduleDecl_, QStringLiteral("schedules"), QStringLiteral("Browsing Records"));
        cv->addWidget(scheduleList_);
        auto* sb = new QHBoxLayout;
        auto* printS = button(QStringLiteral("Spausdinti [F10]"), QStringLiteral("printSchedules"), sch);
        printS->setShortcut(QKeySequence(Qt::Key_F10));
        sb->addWidget(printS);
        sb->addWidget(new QLabel(QStringLiteral("Į- įmonės P-padalinio D- darbuotojo grafikas K- kolektyvo"), sch));
        sb->addStretch();
        insertS_ = button(QStringLiteral("&Įterpti"), QStringLiteral("insertSchedule"), sch);
        changeS_ = button(QStringLiteral("&Redaguoti"), QStringLiteral("changeSchedule"), sch);
        deleteS_ = button(QStringLiteral("&Šalinti"), QStringLiteral("deleteSchedule"), sch);
        copyS_ = button(QStringLiteral("Kopija"), QStringLiteral("copySchedule"), sch);
        for (QPushButton* b : {insertS_, changeS_, deleteS_, copyS_}) sb->addWidget(b);
        cv->addLayout(sb);

        // An empty or unreadable entry gives 0 for the unit, and the collective below works the
        // same way. Only the schedules depend on them, so the sheets are not read again.
        QObject::connect(unitEntry_, &QLineEdit::editingFinished, this, [this] {
            unit_ = unitEntry_->text().trimmed().toInt();
            fillSchedules();
        });
        QObject::connect(collectiveEntry_, &QLineEdit::editingFinished, this, [this] {
            collective_ = collectiveEntry_->text().trimmed().toInt();
            fillSchedules();
        });
        QObject::connect(unitPick, &QPushButton::clicked, this, [this] { pickFilter(2, unit_, unitEntry_); });
        QObject::connect(collectivePick, &QPushButton::clicked, this, [this] { pickFilter(9, collective_, collectiveEntry_); });
        QObject::connect(printS, &QPushButton::clicked, this, [this] {
            start(QStringLiteral("GRAF_SPV"));
            fillSchedules();
        });
        QObject::connect(insertS_, &QPushButton::clicked, this, [this] { scheduleUpdate(fm::R_INSERT); });
        QObject::connect(changeS_, &QPushButton::clicked, this, [this] { scheduleUpdate(fm::R_CHANGE); });
        QObject::connect(deleteS_, &QPushButton::clicked, this, [this] { scheduleUpdate(fm::R_DELETE); });
        QObject::connect(copyS_, &QPushButton::clicked, this, [this] {
            scheduleForms_.copy(*schedules_, scheduleList_);
            showSchedules();
        });
        return sch;
    }
    // Has to follow each change of group_ made by the user, as in the entry and in pickGroup. When
    // GLO_TAISRINK is 0 the rule is not asked at all; otherwise any answer but "1" resets the
    // group to 0 and shows message 5001.
    void ruleCheck() {
        if (app::mem().GLO_TAISRINK != 0 &&
            dlg::TAISRIN_F1(ctx_, QString::number(groupRuleKind(collectives_)), QString::number(group_)) != QLatin1String("1")) {
            group_ = 0;
            dlg::MSGF(ctx_, 5001);
        }
    }
    void pickGroup() {
        auto& p = ctx_.table<db::PAVAD>();
        p.clear();
        // The record carries the name list and the present group into the pick window, and brings
        // the chosen code back.
        p.rec.ZNR = uint8_t(groupList(collectives_));
        p.rec.KOD = int16_t(group_);
        // The request is passed through the context and not as an argument, so it is set right
        // before the call.
        fm::GLOBALREQUEST(ctx_) = fm::R_SELECT;
        // A cancelled pick leaves the group as it was; pickFilter differs, as there a cancel
        // clears the filter.
        if (refs::PAVAD_T2(ctx_, this) == fm::RS_COMPLETED) group_ = ctx_.table<db::PAVAD>().rec.KOD;
        ruleCheck();
        refreshAll();
    }
    void pickFilter(int list, int& value, QLineEdit* e) {
        fm::GLOBALREQUEST(ctx_) = fm::R_SELECT;
        const int r = list == 2 ? refs::PAV_T_E_2(ctx_, this) : refs::PAV_T_E_9(ctx_, this);
        // Cancelling is the way to drop the filter: the value becomes 0 and the entry is blanked.
        // Setting the text from code does not raise editingFinished, so the list is filled again
        // explicitly below.
        value = r == fm::RS_COMPLETED ? int(ctx_.table<db::PAVAD>().rec.KOD) : 0;
        e->setText(value ? QString::number(value) : QString());
        fillSchedules();
    }

    void refreshAll() {
        fillMembers();
        fillSchedules();
    }
    void fillMembers() {
        // The name is looked up only when the group has changed, not at each change of the month.
        // shownGroup_ starts at -1, so the first call goes through even for group 0.
        if (group_ != shownGroup_) {
            shownGroup_ = group_;
            groupName_->setText(dlg::PAVADIN(ctx_, groupList(collectives_), group_));
        }
        groupEntry_->setText(group_ ? QString::number(group_) : QString());
        auto& t = ctx_.table<db::DGTABEL>();
        // The three fields are the fixed part of the view's key and must be set before the view is
        // opened or reopened, since the table's record is shared and may hold another row by now.
        t.clear();
        t.rec.GRUPE = group_;
        t.rec.METAI = int16_t(year_);
        t.rec.MENUO = uint8_t(month_);
        // The order is chosen once, on the first fill; later fills reopen the view in the order it
        // already has.
        if (!membersBuilt_) {
            members_->selectSort(0);
            membersBuilt_ = true;
        } else {
            members_->reopen(false);
        }
        showMembers();
    }
    void fillSchedules() {
        // Nothing is put into the record here, unlike in fillMembers: the filter reads the year,
        // month, unit and collective from the window each time it runs.
        if (!schedulesBuilt_) {
            schedules_->selectSort(0);
            schedulesBuilt_ = true;
        } else {
            schedules_->reopen(false);
        }
        showSchedules();
    }
    static void show(QTableWidget* l, const fm::PagedView& v) { fm::showPage(l, v); }
    void showMembers() {
        show(memberList_, *members_);
        // An empty list turns off what needs a row or rows. Inserting, forming and editing the
        // group stay on, as they are the ways to get the first rows.
        const bool any = !members_->empty();
        check_->setEnabled(any);
        print_->setEnabled(any);
        changeM_->setEnabled(any);
        deleteM_->setEnabled(any);
        locator_->setEnabled(any);
    }
    void showSchedules() {
        show(scheduleList_, *schedules_);
        const bool any = !schedules_->empty();
        changeS_->setEnabled(any);
        deleteS_->setEnabled(any);
        copyS_->setEnabled(any);
    }
    // The day of the highlighted column, 0 off the day columns.
    int highlightedDay() const {
        // Column 5 is day 1 and column 35 is day 31. Column 4 gives -1 and a list without a
        // current cell gives -6, and both come out as 0.
        const int c = memberList_->currentColumn() - 5;
        return c >= 0 && c < 31 ? c + 1 : 0;
    }
    void memberUpdate(int request) {
        // The keys and the double click come here even while the buttons are disabled, so the
        // empty list is checked again. A list without a current row gives -1, which is raised to
        // the first row.
        if (request != fm::R_INSERT) {
            if (members_->empty()) return;
            members_->setCurrent(std::max(0, memberList_->currentRow()));
        }
        // For a change this ends in the form set as memberDecl_.update in buildViews.
        members_->update(request);
        showMembers();
    }
    void start(const QString& name) {
        // The procedure gets the period as one string, the year and the month with a space
        // between: "2024 3".
        startProcedure(ctx_, name, QString::number(year_) + QLatin1Char(' ') + QString::number(month_));
    }
    // Called back by the schedule view, through scheduleDecl_.update, with the month the window
    // shows at that moment.
    void scheduleForm(st::Context& c) { scheduleForms_.form(c, year_, month_); }
    void scheduleUpdate(int request) {
        // The helper gets the list as well as the view, and the redraw afterwards also sets the
        // buttons again, for instance after the last row is deleted.
        scheduleForms_.update(*schedules_, scheduleList_, request);
        showSchedules();
    }

    void runCheck() {
        dlg::LANGAS_P(1, 0);
        const std::vector<CheckRow> rows = groupCheckRows(ctx_, group_, year_, month_);
        dlg::LANGAS_P(0);
        // Each run replaces the whole protocol, so a run without findings leaves the table empty.
        // The table takes ownership of the items set below.
        checkList_->setRowCount(int(rows.size()));
        for (int r = 0; r < int(rows.size()); ++r) {
            const CheckRow& e = rows[size_t(r)];
            const QString cells[] = {QString::number(e.GRUPE),
                                     e.GRPAV,
                                     QString::number(e.TN),
                                     e.TNPAV,
                                     QString::number(e.DIENA),
                                     e.VADOVAS,
                                     e.PADALINYS};
            for (int c = 0; c < 7; ++c) checkList_->setItem(r, c, new QTableWidgetItem(cells[c]));
        }
    }
    void formGroupAsked() {
        // Without a group there is nothing to form, so the user is told before the rights or the
        // question come up.
        if (group_ == 0) {
            dlg::KLAIDA_TIMER(ctx_, QStringLiteral("Duomenų trūkumas"),
                              QStringLiteral("Prašome nurodyti darbo grupę, kurios darbo laiko apskaitos žiniaraščius "
                                             "norite sukurti pagal darbo laiko apskaitos grafikus."),
                              QStringLiteral("Dėmesio"));
            return;
        }
        // A user who may only look forms nothing.
        if (!mayWrite()) return;
        ui::MessageRequest q;
        q.caption = QStringLiteral("Dėmesio");
        q.icon = ui::Icon::Exclamation;
        q.text = QStringLiteral(
            "Ar tikrai norite sukurti pasirinktos darbo grupės darbo laiko apskaitos įrašus pagal darbo grafikus?");
        q.buttons = ui::B_YES | ui::B_NO;
        // The default answer is No, so a stray Enter does not start writing sheets for the whole
        // group.
        q.defaultButton = ui::B_NO;
        if (ui::messageSeam().ask(q) != ui::B_YES) return;
        int d1 = 0, d2 = 0;
        fm::GLOBALREQUEST(ctx_) = fm::R_CHANGE;
        // The form fills in the first and last day through the pointers; cancelling it stops here,
        // before a row is touched.
        if (TBGR_F(ctx_, year_, month_, &d1, &d2, this) == fm::RS_CANCELLED) return;
        dlg::LANGAS_P(1, 0);
        formGroup(ctx_, group_, year_, month_, d1, d2);
        dlg::LANGAS_P(0);
        // The forming writes to the table past the view, so the lists have to be read again and
        // not just redrawn.
        refreshAll();
    }
    void editLines() {
        // With rows, the highlighted one becomes current before the editor opens. Without rows the
        // record is cleared, so the editor does not meet a row left over from an earlier read.
        if (!members_->empty()) members_->setCurrent(std::max(0, memberList_->currentRow()));
        else ctx_.table<db::DGTABEL>().clear();
        // The day comes from the highlighted column and is 0 when the highlight stands on a name
        // or number column.
        TAB_GRUP_RED(ctx_, year_, month_, highlightedDay(), group_, this);
        refreshAll();
    }
    void printMenu() {
        QMenu menu(this);
        QAction* a1 = menu.addAction(QStringLiteral("Vienetinio darbo užmokesčio žin."));
        menu.addSeparator();
        QAction* a2 = menu.addAction(QStringLiteral("Kompensacijų už kilnojamojo pobūdžio darbą žin."));
        menu.addSeparator();
        QAction* a3 = menu.addAction(QStringLiteral("Darbo laiko apskaitos žin."));
        a3->setCheckable(true);
        QAction* chosen = menu.exec(print_->mapToGlobal(QPoint(0, print_->height())));
        // The trailing space separates the group number added below, so group 12 in March gives
        // "2024 3 12".
        const QString period = QStringLiteral("%1 %2 ").arg(year_).arg(month_);
        // A menu closed without a choice returns null, which matches none of the three, and
        // nothing is started.
        if (chosen == a1) startProcedure(ctx_, QStringLiteral("TABGRUP_R"), period + QString::number(group_));
        else if (chosen == a2) startProcedure(ctx_, QStringLiteral("TABGRUP_R2"), period + QString::number(group_));
        else if (chosen == a3) startProcedure(ctx_, QStringLiteral("TABG_SP_T"), period + QString::number(int16_t(group_)));
        memberList_->setFocus();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Runs before the list handles the key itself, and returning true keeps the key from it.
        // The comma in the returns below calls the update first and then yields true.
        if (e->type() == QEvent::KeyPress && (o == memberList_ || o == scheduleList_)) {
            auto* k = static_cast<QKeyEvent*>(e);
            const bool m = o == memberList_;
            if (k->key() == Qt::Key_Insert) return m ? memberUpdate(fm::R_INSERT) : scheduleUpdate(fm::R_INSERT), true;
            if (k->key() == Qt::Key_Delete) return m ? memberUpdate(fm::R_DELETE) : scheduleUpdate(fm::R_DELETE), true;
            // Plain Enter is not taken: it fails this test and is no printable character, so it
            // goes on to the list.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & Qt::ControlModifier))
                return m ? memberUpdate(fm::R_CHANGE) : scheduleUpdate(fm::R_CHANGE), true;
            // Typing searches by name in the sheets only, as the schedules' order has no locator.
            // Backspace is named apart because its text is not printable.
            if (m && !k->text().isEmpty() && (k->text().at(0).isPrint() || k->key() == Qt::Key_Backspace)) {
                if (k->key() == Qt::Key_Backspace) members_->backspace();
                else members_->typeChar(k->text().at(0));
                showMembers();
                return true;
            }
        }
        // Qt sends mouse events of a scrolling widget to its viewport, hence the comparison with
        // the viewport and not with the list.
        if (e->type() == QEvent::MouseButtonDblClick) {
            if (o == memberList_->viewport()) return memberUpdate(fm::R_CHANGE), true;
            if (o == scheduleList_->viewport()) return scheduleUpdate(fm::R_CHANGE), true;
        }
        return QWidget::eventFilter(o, e);
    }

private:
    // Declared first and so destroyed last: the reference below, the table uses and the views all
    // depend on the context staying alive.
    std::shared_ptr<st::Context> keep_;
    st::Context& ctx_;
    std::vector<std::unique_ptr<ui::TableUse>> uses_;
    int year_ = 0, month_ = 0;
    // 0 means that no group is chosen. shownGroup_ is the group whose name stands in the label,
    // and lags behind group_ until fillMembers runs.
    int32_t group_ = 0, shownGroup_ = -1;
    int unit_ = 0, collective_ = 0;
    ScheduleFormCall scheduleForms_;
    std::unique_ptr<MonthSpins> spins_;
    bool collectives_ = false, membersBuilt_ = false, schedulesBuilt_ = false;
    // Declared before the views, so the declarations are still there while the views are being
    // destroyed.
    fm::ViewDecl memberDecl_, scheduleDecl_;
    std::unique_ptr<fm::PagedView> members_, schedules_;
    // The widgets belong to their Qt parents and are deleted with the window; these pointers only
    // refer to them.
    QTabWidget* tabs_ = nullptr;
    QLineEdit *groupEntry_ = nullptr, *locator_ = nullptr, *unitEntry_ = nullptr, *collectiveEntry_ = nullptr;
    QLabel* groupName_ = nullptr;
    QTableWidget *memberList_ = nullptr, *scheduleList_ = nullptr, *checkList_ = nullptr;
    QPushButton *insertM_ = nullptr, *changeM_ = nullptr, *deleteM_ = nullptr, *check_ = nullptr, *form_ = nullptr,
                *edit_ = nullptr, *print_ = nullptr, *insertS_ = nullptr, *changeS_ = nullptr, *deleteS_ = nullptr,
                *copyS_ = nullptr;
};

}  // namespace

// The window comes back not yet shown. It shares ownership of the context and deletes itself when
// closed, so the caller must not delete it or use the pointer after that.
QWidget* TABGRUP(std::shared_ptr<st::Context> ctx, QWidget* parent) { return new GroupWindow(std::move(ctx), parent); }

}  // namespace hr
