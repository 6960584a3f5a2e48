/*
 * Runs the dialog in which a user fills one group of values: the group's GRUPES rows stand on the
 * left, the rows of the table picked by the call's kind on the right. Both sides are GroupList
 * widgets over a paged view; the constructor describes the views, fills the key fields that bound
 * them and starts them last. Each candidate row goes through passes(), which hides values the
 * group already holds. add() and remove() write at once through the second context probe_, and
 * refresh() then rebuilds both lists, so closing the dialog saves nothing more. The listed_ map
 * and the shared sort number steer what a reload shows and must be up to date before it.
 */
#include "hr/groups/grupes_t.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/values.h"
#include "forms/browse_view.h"
#include "forms/page_table.h"
#include "forms/request.h"
#include "hr/employees/filters.h"
#include "refs/pavad.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "tables/workfiles.h"
#include "ui/checkopen.h"
#include "ui/procedures.h"
#include "ui/warnings.h"
#include "users/status.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hr {

namespace {

// Codes are stored in the group as plain decimal text, so a number is turned into text here before
// it is compared with REIKSME or written there.
QString num(int64_t v) { return QString::number(v); }

// R must be the record type of the very table passed in; the switches on the kind keep the two in
// step.
template <typename R>
R& rec(st::Table& t) {
    return fm::recordOf<R>(t);
}

}  // namespace

// ---------------------------------------------------------------- one list

class GroupList : public QObject {
public:
    // Keeps a reference to d, not a copy, so the declaration has to outlive the list; the picker
    // holds both declarations on the heap for that. The tab bar exists only when there is more
    // than one order, and its signal is connected after the tabs are added, so adding them
    // triggers nothing.
    GroupList(st::Context& ctx, st::Table& t, const fm::ViewDecl& d, QWidget* parent) : view(ctx, t, d), decl(d) {
        if (d.sorts.size() > 1) {
            tabs = new QTabBar(parent);
            for (const auto& s : d.sorts) tabs->setTabToolTip(tabs->addTab(s.tab), s.tabTip);
            QObject::connect(tabs, &QTabBar::currentChanged, this, [this](int k) {
                if (k < 0 || building) return;
                // The view changes its order before onSort runs, so whatever onSort resets was
                // still old during this first load; the candidates' handler therefore refreshes
                // the view once more.
                view.selectSort(k);
                if (onSort) onSort(k);
                show();
            });
        }
        list = new QTableWidget(parent);
        list->setColumnCount(int(d.columns.size()));
        QStringList heads;
        for (const auto& c : d.columns) heads << c.title;
        list->setHorizontalHeaderLabels(heads);
        for (int i = 0; i < int(d.columns.size()); ++i) list->setColumnWidth(i, d.columns[size_t(i)].width);
        list->verticalHeader()->hide();
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        fm::keepCellColors(list);
        // Keys are taken from the table before it handles them, because it holds only one page of
        // rows and its own cursor movement would stop at the page's edge.
        list->installEventFilter(this);
        QObject::connect(list, &QTableWidget::cellClicked, this, [this](int row, int) {
            view.setCurrent(row);
            show();
        });
        locator = new QLineEdit(parent);
        QObject::connect(locator, &QLineEdit::returnPressed, this, [this] {
            // The typed entry moves the view to the nearest place in the current order; the focus
            // then returns to the list so that the arrow keys go on from there.
            view.locateEntry(locator->text());
            show();
            list->setFocus();
        });
    }
    // Loads the first order directly instead of through the tab bar, so onSort is not called; the
    // sort number shared with the columns must already be 0. Callers finish the filters and key
    // fields first, since the first rows are read here.
    void start() {
        building = true;
        view.selectSort(0);
        building = false;
        show();
    }
    // Copies the view's current page into the table widget. It has to follow every movement in the
    // view, because the widget does not watch the view itself.
    void show() {
        const auto& page = view.page();
        list->setRowCount(int(page.size()));
        for (int r = 0; r < int(page.size()); ++r)
            for (int c = 0; c < list->columnCount(); ++c) {
                // A page row may carry fewer cells or colours than there are columns; missing
                // cells become blank text and missing colours are left alone. The table widget
                // takes ownership of the item and deletes the one it replaces.
                auto* it = new QTableWidgetItem(c < page[size_t(r)].cells.size() ? page[size_t(r)].cells[c] : QString());
                if (size_t(c) < page[size_t(r)].colors.size()) fm::setCellColors(it, page[size_t(r)].colors[size_t(c)]);
                if (decl.columns[size_t(c)].right) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                list->setItem(r, c, it);
            }
        if (view.current() >= 0) list->selectRow(view.current());
        const auto& s = view.sortDecl();
        // The entry field belongs to the current order, so its visibility and tip are set again
        // after each change of order.
        locator->setVisible(s.locatorEntry);
        locator->setToolTip(s.entryTip);
    }
    // Returns true for the keys it has turned into a view movement, which stops the table from
    // handling them too, and false for all others, so Tab, Enter and Escape still reach the table
    // and the dialog.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != list || e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
            case Qt::Key_Up: view.up(); break;
            case Qt::Key_Down: view.down(); break;
            case Qt::Key_PageUp: view.pageUp(); break;
            case Qt::Key_PageDown: view.pageDown(); break;
            case Qt::Key_Home: view.first(); break;
            case Qt::Key_End: view.last(); break;
            case Qt::Key_Backspace: view.backspace(); break;
            default:
                // Only printable characters feed the locator. Enter and Escape carry control
                // characters and fall out here, as do keys with no text, such as the function
                // keys.
                if (k->text().isEmpty() || !k->text().at(0).isPrint()) return false;
                view.typeChar(k->text().at(0));
        }
        show();
        return true;
    }

    fm::PagedView view;
    // The same object that the view was built from; show() reads the alignment of the columns from
    // it.
    const fm::ViewDecl& decl;
    QTabBar* tabs = nullptr;
    QTableWidget* list = nullptr;
    QLineEdit* locator = nullptr;
    // Called after the user changes the order; it may be left empty, as the list of chosen values
    // does.
    std::function<void(int)> onSort;
    // True only while start() selects the first order, so that a tab signal in that time is
    // ignored.
    bool building = false;
};

// ---------------------------------------------------------------- the window

namespace {

// The tail of the limit message in add(), with its leading blank: a limit of 10 for kind 6 ends in
// "iki 10 darbuotojų.". Kinds outside 1 to 6 give an empty tail instead of reading past the array.
const char* endingOf(int kind) {
    static const char* e[] = {
        "", " sąskaitų.", " materialiai atsakingų.", " įmonių.", " vertybių.", " IMT vienetų.", " darbuotojų."};
    return kind >= 1 && kind <= 6 ? e[kind] : "";
}

// A variant outside the named ones falls back to the bare table name. The texts in the arrays are
// UTF-8 bytes and must go through fromUtf8.
QString captionOf(st::Context& ctx, int kind, int variant) {
    switch (kind) {
        case 1:
            if (variant == 1 || variant == 4) return QStringLiteral("Buhalterinės sąskaitos");
            if (variant == 2) return QStringLiteral("Buhalterinės sąskaitos, tik bendros");
            if (variant == 3) return QStringLiteral("Buhalterinės sąskaitos, tik detalios");
            return QStringLiteral("SP");
        case 2: {
            auto& p = ctx.table<db::PAVAD>();
            // PAV_T_P1 gets its argument through the PAVAD record of the caller's context. That
            // record also bounds the candidate view, so candidateView() must fill it again
            // afterwards; the constructor calls the two in this order.
            p.clear();
            p.rec.ZNR = uint8_t(variant);
            return refs::PAV_T_P1(ctx);
        }
        case 3: {
            static const char* c[] = {"Debitoriai-kreditoriai pagal kodą", "Debitoriai-kreditoriai pagal registracijos kodą",
                                      "Debitorių-kreditorių sąskaitos pavadinimai", "Debitorių-kreditorių sąskaitos grupės"};
            return variant >= 1 && variant <= 4 ? QString::fromUtf8(c[variant - 1]) : QStringLiteral("MRM1");
        }
        case 4: {
            static const char* c[] = {"Vertybės pagal nomenklatūrą", "Vertybės pagal kodą", "Vertybės pagal bar kodą"};
            return variant >= 1 && variant <= 3 ? QString::fromUtf8(c[variant - 1]) : QStringLiteral("ZM15M");
        }
        case 5: return QStringLiteral("Ilgalaikis turtas");
        case 6: return QStringLiteral("Darbuotojai");
        default: return QString();
    }
}

// range is the number of leading key fields held at the values now in the record: 0 walks the
// whole table, 1 keeps to one ZNR in PAVAD, 4 keeps to one group in GRUPES.
fm::SortDecl sortOn(const QString& tab, int key, fm::LocatorKind loc, int field, const QString& tip, int range = 0) {
    fm::SortDecl s;
    s.tab = tab;
    s.key = key;
    s.range = range;
    s.locator = loc;
    s.locatorField = field;
    s.locatorEntry = true;
    s.entryTip = tip;
    return s;
}

// The candidates of the kind: the view of its table (its columns and
// orders), and the table, none for a kind without one.
st::Table* candidateView(st::Context& ctx, fm::ViewDecl& d, int kind, int v, const std::shared_ptr<int>& sortNow) {
    using namespace fm;
    // Each case keeps three things in line: the declaration, the key of each order and the table
    // returned. A new kind also needs its cases in candidateValue(), passes() and nameOf(), or its
    // rows are all refused.
    switch (kind) {
        case 1: {
            using R = db::SP_Rec;
            d.table = &db::SP::decl();
            d.tableName = QStringLiteral("SP");
            d.columns = {col(&R::SSAD, QStringLiteral("Kodas"), 80), col(&R::SPAV, QStringLiteral("Pavadinimas"), 220),
                         col(&R::STIP, QStringLiteral("Tipas"), 60)};
            d.sorts = {sortOn(QStringLiteral("Sąskaitos"), db::SP::SSAD_KEY, LocatorKind::Text,
                              fm::fieldIndex(*d.table, &R::SSAD), QStringLiteral("Saskaitos numeris"))};
            return &ctx.table<db::SP>();
        }
        case 2: {
            using R = db::PAVAD_Rec;
            d.table = &db::PAVAD::decl();
            d.tableName = QStringLiteral("PAVAD");
            d.columns = {col(&R::KOD, QStringLiteral("Kodas"), 60, QString(), true),
                         col(&R::PAV, QStringLiteral("Pavadinimas"), 240)};
            d.sorts = {sortOn(QStringLiteral("Pagal pavadinimą"), db::PAVAD::PAV_KEY, LocatorKind::Text,
                              fm::fieldIndex(*d.table, &R::PAV), QStringLiteral("Pavadinimas"), 1),
                       sortOn(QStringLiteral("kodą"), db::PAVAD::NR_KEY, LocatorKind::Number, fm::fieldIndex(*d.table, &R::KOD),
                              QStringLiteral("Kodas"), 1)};
            st::Table* candTable = &ctx.table<db::PAVAD>();
            // Both orders have a range of 1, so ZNR must stand in the record before the view reads
            // its first row. Nothing else in the picker may disturb this record, which is why
            // lookups use probe_.
            candTable->clear();
            rec<R>(*candTable).ZNR = uint8_t(v);
            return candTable;
        }
        case 3: {
            using R = db::MRM1_Rec;
            d.table = &db::MRM1::decl();
            d.tableName = QStringLiteral("MRM1");
            d.columns = {ColumnDecl{QStringLiteral("Kodas"),
                                    90,
                                    true,
                                    [sortNow, v](st::Table& t) {
                                        const R& r = rec<R>(t);
                                        // The code column follows the order in use: KODAS when
                                        // sorted by it, IP_KOD when sorted by that, and in the
                                        // name order the value that the variant stores. With
                                        // variant 4, the name order shows GRUPE, yet the second
                                        // tab shows KODAS while GRUPE is still what gets stored.
                                        if (*sortNow == 1) return num(r.KODAS);
                                        if (*sortNow == 2) return r.IP_KOD.str();
                                        switch (v) {
                                            case 1: return num(r.KODAS);
                                            case 2: return r.IP_KOD.str();
                                            case 3: return r.PASTABA.str();
                                            case 4: return r.GRUPE.str();
                                            default: return QStringLiteral("*nenurodyta*");
                                        }
                                    },
                                    {}},
                         col(&R::IP, QStringLiteral("Įmonės pavadinimas"), 240)};
            d.sorts = {sortOn(QStringLiteral("Pagal pav."), db::MRM1::IP_KEY, LocatorKind::Text, fm::fieldIndex(*d.table, &R::IP),
                              QStringLiteral("Įmonės pavadinimas")),
                       sortOn(QStringLiteral("kodą"), db::MRM1::KODAS_KEY, LocatorKind::Number,
                              fm::fieldIndex(*d.table, &R::KODAS), QStringLiteral("Debitoriaus/kreditoriaus kodas")),
                       sortOn(QStringLiteral("Įm. kodą"), db::MRM1::IPKOD_KEY, LocatorKind::Text,
                              fm::fieldIndex(*d.table, &R::IP_KOD), QStringLiteral("Organizacijos kodas"))};
            d.sorts[0].tabTip = QStringLiteral("Duomenis rūšiuoti pagal įmonės pavadinimą");
            d.sorts[1].tabTip = QStringLiteral("Duomenis rūšiuoti pagal kodą.");
            d.sorts[2].tabTip = QStringLiteral("Duomenis rūšiuoti pagal įmonės kodą.");
            return &ctx.table<db::MRM1>();
        }
        case 4: {
            using R = db::ZM15M_Rec;
            d.table = &db::ZM15M::decl();
            d.tableName = QStringLiteral("ZM15M");
            d.columns = {ColumnDecl{v == 1 ? QStringLiteral("Nom. Nr.") : QStringLiteral("Kodas"),
                                    120,
                                    false,
                                    [v](st::Table& t) {
                                        const R& r = rec<R>(t);
                                        // Shows the same field that candidateValue() stores for
                                        // the variant, so the user sees the value that will enter
                                        // the group; any variant but 2 and 3 means NN.
                                        return v == 2 ? r.VK.str() : v == 3 ? r.BAR_KOD.str() : num(r.NN);
                                    },
                                    {}},
                         col(&R::VP, QStringLiteral("Pavadinimas"), 240)};
            d.sorts = {sortOn(QStringLiteral("Pagal pavadinimą"), db::ZM15M::PAV_KEY, LocatorKind::Text,
                              fm::fieldIndex(*d.table, &R::VP), QStringLiteral("Materialinės vertybs pavad.")),
                       sortOn(QStringLiteral("Nom. nr."), db::ZM15M::NN_KEY, LocatorKind::Number,
                              fm::fieldIndex(*d.table, &R::NN), QStringLiteral("Nomenklatūrinis numeris"))};
            return &ctx.table<db::ZM15M>();
        }
        case 5: {
            using R = db::KORTA_Rec;
            d.table = &db::KORTA::decl();
            d.tableName = QStringLiteral("KORTA");
            d.columns = {col(&R::INV, QStringLiteral("Inv nr"), 80, QString(), true),
                         col(&R::PAV, QStringLiteral("Pavadinimas"), 240)};
            d.sorts = {sortOn(QStringLiteral("Ilgalaikis turtas"), db::KORTA::INV_KEY, LocatorKind::Number,
                              fm::fieldIndex(*d.table, &R::INV), QStringLiteral("Inventorinis numeris"))};
            return &ctx.table<db::KORTA>();
        }
        case 6: {
            using R = db::ZM01D_Rec;
            d.table = &db::ZM01D::decl();
            d.tableName = QStringLiteral("ZM01D");
            d.columns = {col(&R::TN, QStringLiteral("Tab."), 50, QString(), true),
                         fm::col<R>(
                             QStringLiteral("Pavardė"), 240, false, [](const R& r) { return r.PVT.str(); },
                             [](const R& r) -> std::optional<CellColors> {
                                 // A dismissed employee in orange, yellow while highlighted.
                                 if (usr::DARB_ATLEISTAS(r) == 0) return std::nullopt;
                                 return CellColors{QColor(255, 128, 0), QColor(), QColor(255, 255, 0), QColor()};
                             })};
            d.sorts = {sortOn(QStringLiteral("Pagal kodą"), db::ZM01D::TN_KEY, LocatorKind::Number,
                              fm::fieldIndex(*d.table, &R::TN), QStringLiteral("Tabelinis numeris")),
                       sortOn(QStringLiteral("Pagal pavardę"), db::ZM01D::PVT_KEY, LocatorKind::Text,
                              fm::fieldIndex(*d.table, &R::PVT), QStringLiteral("Pavardė, vardas, tėvo vardas"))};
            return &ctx.table<db::ZM01D>();
        }
        default: return nullptr;
    }
}

}  // namespace

// The order of the steps matters: the firm and the probe context are needed by the row filter, the
// declarations by the lists, and the key fields by the first read. Only the last two lines load
// any rows.
GroupPicker::GroupPicker(st::Context& ctx, const usr::GroupPickerCall& call, QWidget* parent)
    : QDialog(parent), ctx_(ctx), probe_(ctx.store()), call_(call) {
    setObjectName(QStringLiteral("GRUPES_T"));
    setWindowTitle(QStringLiteral("Parametrų grupė"));
    firm_ = emp::companyCode(ctx);
    // Held as a member for the picker's whole life, since passes() tests the group on this context
    // for row after row and takes no use of its own.
    probeGroups_ = std::make_unique<ui::TableUse>(probe_.table<db::GRUPES>(), 1);
    caption_ = captionOf(ctx, call.kind, call.variant);
    // Shared by the column lambda of kind 3 and the onSort handler, both of which outlive the
    // constructor, hence the shared pointer. It starts at 0 to match start().
    auto sortNow = std::make_shared<int>(0);
    const int v = call.variant;

    // The candidates of the kind.
    candDecl_ = std::make_unique<fm::ViewDecl>();
    fm::ViewDecl& d = *candDecl_;
    d.lines = 14;
    st::Table* candTable = candidateView(ctx, d, call.kind, v, sortNow);
    using namespace fm;
    // Set on every order before the list is built, so a change of tab cannot bring back rows that
    // the filter hides. A kind without a table has no orders, and the loop does nothing.
    for (auto& s : d.sorts) s.filter = [this](st::Table& t, const FilterVars&) { return passes(t); };

    // The chosen values: the group's rows.
    chosenDecl_ = std::make_unique<fm::ViewDecl>();
    fm::ViewDecl& c = *chosenDecl_;
    using G = db::GRUPES_Rec;
    c.table = &db::GRUPES::decl();
    c.tableName = QStringLiteral("GRUPES");
    c.lines = 14;
    // Only the value is stored in a group row; the name is looked up for display through the probe
    // context, which leaves the view's own record and position untouched.
    c.columns = {
        col(&G::REIKSME, QStringLiteral("Kodas"), 110),
        ColumnDecl{
            QStringLiteral("Pavadinimas"), 220, false, [this](st::Table& t) { return nameOf(rec<G>(t).REIKSME.str()); }, {}}};
    c.sorts = {sortOn(QStringLiteral("Pasirinkta"), db::GRUPES::INV_KEY, LocatorKind::Text, fm::fieldIndex(*c.table, &G::REIKSME),
                      QStringLiteral("Kodas"), 4)};
    auto& g = ctx.table<db::GRUPES>();
    // The four fields in front of REIKSME fix the range of the order above. They must be set
    // before start(), and refresh() sets them again the same way.
    g.clear();
    rec<G>(g).PROG_ID = app::state().PROGID;
    rec<G>(g).ID = call.family;
    rec<G>(g).FAILAS = call.kind;
    rec<G>(g).GRUPE = call.variant;

    // The window.
    auto* all = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* chosenLabel = new QLabel(QStringLiteral("Pasirinkta"), this);
    left->addWidget(chosenLabel);
    chosen_ = std::make_unique<GroupList>(ctx, g, c, this);
    chosen_->list->setObjectName(QStringLiteral("chosen"));
    left->addWidget(chosen_->locator);
    left->addWidget(chosen_->list);
    lists->addLayout(left);
    auto* middle = new QVBoxLayout;
    auto* addButton = new QPushButton(QStringLiteral("<<---"), this);
    addButton->setObjectName(QStringLiteral("add"));
    addButton->setToolTip(QStringLiteral("Pridėti įrašą sąrašui \"Sąskaitos ataskaitai\""));
    auto* removeButton = new QPushButton(QStringLiteral("-->>"), this);
    removeButton->setObjectName(QStringLiteral("remove"));
    removeButton->setToolTip(QStringLiteral("Išmesti iš sąrašo \"Sąskaitos ataskaitai\""));
    for (auto* b : {addButton, removeButton}) b->setAutoDefault(false);
    middle->addStretch();
    middle->addWidget(addButton);
    middle->addWidget(removeButton);
    middle->addStretch();
    lists->addLayout(middle);
    auto* right = new QVBoxLayout;
    auto* tabCaption = new QLabel(caption_, this);
    tabCaption->setObjectName(QStringLiteral("caption"));
    right->addWidget(tabCaption);
    // With no candidate table cand_ stays null, and each method that uses it has to test for that;
    // the chosen list still works and values can be removed.
    if (candTable) {
        cand_ = std::make_unique<GroupList>(ctx, *candTable, d, this);
        cand_->list->setObjectName(QStringLiteral("candidates"));
        cand_->onSort = [this, sortNow](int k) {
            *sortNow = k;
            // The map remembers which row stood for a name in the old order. In the new order
            // another row may come first, and a stale entry would hide it.
            listed_.clear();
            if (call_.kind == 3) {
                auto* h = cand_->list->horizontalHeaderItem(0);
                // For kind 3 the first column changes its content with the order, so its title and
                // width change too: 140 for IP_KOD, otherwise the 90 it was declared with.
                if (h) h->setText(k == 2 ? QStringLiteral("Įm. Kodas") : QStringLiteral("Kodas"));
                cand_->list->setColumnWidth(0, k == 2 ? 140 : 90);
            }
            // selectSort() has already loaded a page with the old sort number and the old map, so
            // the page is read again now that both are right.
            cand_->view.refresh();
            cand_->show();
        };
        if (cand_->tabs) right->addWidget(cand_->tabs);
        right->addWidget(cand_->locator);
        right->addWidget(cand_->list);
        connect(cand_->list, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
            // The clicked row is made current first, because add() takes the view's current row
            // and not the widget's selection.
            cand_->view.setCurrent(row);
            add();
        });
    }
    auto* fragRow = new QHBoxLayout;
    auto* fragLabel = new QLabel(QStringLiteral("Fragmentas:"), this);
    fragment_ = new QLineEdit(this);
    fragment_->setObjectName(QStringLiteral("fragment"));
    fragment_->setMaxLength(35);
    // What is typed is upper-cased: the names are compared in upper case.
    connect(fragment_, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText() moves the cursor to the end, so typing in the middle of the fragment would
        // jump without this. It does not emit textEdited, so the handler does not call itself.
        const int at = fragment_->cursorPosition();
        fragment_->setText(dlg::upper1257(t));
        fragment_->setCursorPosition(at);
    });
    // The filter changes only on Enter, not at each letter, as every change reloads both lists.
    connect(fragment_, &QLineEdit::returnPressed, this, [this] { setFragment(fragment_->text()); });
    fragRow->addWidget(fragLabel);
    fragRow->addWidget(fragment_);
    right->addLayout(fragRow);
    // The field is offered for kind 2 alone, though passes() would apply a fragment to each kind
    // except 6.
    fragLabel->setVisible(call.kind == 2);
    fragment_->setVisible(call.kind == 2);
    lists->addLayout(right);
    all->addLayout(lists);
    auto* close = new QPushButton(QStringLiteral("Uždaryti"), this);
    close->setObjectName(QStringLiteral("close"));
    close->setDefault(true);
    all->addWidget(close, 0, Qt::AlignRight);
    connect(addButton, &QPushButton::clicked, this, &GroupPicker::add);
    connect(removeButton, &QPushButton::clicked, this, &GroupPicker::remove);
    connect(chosen_->list, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        chosen_->view.setCurrent(row);
        remove();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Started last, when the filters, the onSort handler and the key fields are all in place.
    chosen_->start();
    if (cand_) cand_->start();
}

// Defined here because GroupList is a complete type at this point, which deleting it through a
// unique_ptr requires.
GroupPicker::~GroupPicker() = default;

QTableWidget* GroupPicker::candidates() const { return cand_ ? cand_->list : nullptr; }
QTableWidget* GroupPicker::chosen() const { return chosen_->list; }
// Null both for a kind without candidates and for a kind with a single order, such as 1 or 5.
QTabBar* GroupPicker::candidateTabs() const { return cand_ ? cand_->tabs : nullptr; }

// Reads the table's current record, so the view must be synchronised first, as add() does. The
// value has to be formed exactly as in passes(); otherwise the filter would test one text and the
// group would store another.
QString GroupPicker::candidateValue() const {
    if (!cand_ || cand_->view.empty()) return QString();
    st::Table& t = cand_->view.table();
    const int v = call_.variant;
    switch (call_.kind) {
        case 1: return app::rclip(rec<db::SP_Rec>(t).SSAD.str());
        case 2: return num(rec<db::PAVAD_Rec>(t).KOD);
        case 3: {
            const auto& r = rec<db::MRM1_Rec>(t);
            // The cut to 20 characters is repeated in passes(); a longer code would otherwise
            // never be found in the group again.
            return v == 2   ? app::rclip(r.IP_KOD.str().left(20))
                   : v == 3 ? app::rclip(r.PASTABA.str())
                   : v == 4 ? app::rclip(r.GRUPE.str())
                            : num(r.KODAS);
        }
        case 4: {
            const auto& r = rec<db::ZM15M_Rec>(t);
            return v == 2 ? app::rclip(r.VK.str()) : v == 3 ? app::rclip(r.BAR_KOD.str()) : num(r.NN);
        }
        case 5: return num(rec<db::KORTA_Rec>(t).INV);
        case 6: return num(rec<db::ZM01D_Rec>(t).TN);
        default: return QString();
    }
}

// Decides whether a row is offered, called by the view while the row is in the table's record. It
// must not move that table, so the group is searched through probe_. The check for repeated names
// comes last on purpose: a row refused earlier must not claim a name in listed_.
bool GroupPicker::passes(st::Table& t) {
    // The value the row would store.
    QString value, name;
    const int v = call_.variant;
    // The row's position serves as its identity, to tell a second reading of one row from another
    // row with the same name.
    int64_t id = t.position();
    switch (call_.kind) {
        case 1: {
            const auto& r = rec<db::SP_Rec>(t);
            value = app::rclip(r.SSAD.str());
            name = r.SPAV.str();
            break;
        }
        case 2: value = num(rec<db::PAVAD_Rec>(t).KOD), name = rec<db::PAVAD_Rec>(t).PAV.str(); break;
        case 3: {
            const auto& r = rec<db::MRM1_Rec>(t);
            value = v == 2   ? app::rclip(r.IP_KOD.str().left(20))
                    : v == 3 ? app::rclip(r.PASTABA.str())
                    : v == 4 ? app::rclip(r.GRUPE.str())
                             : num(r.KODAS);
            name = r.IP.str();
            break;
        }
        case 4: {
            const auto& r = rec<db::ZM15M_Rec>(t);
            value = v == 2 ? app::rclip(r.VK.str()) : v == 3 ? app::rclip(r.BAR_KOD.str()) : num(r.NN);
            name = r.VP.str();
            break;
        }
        case 5: value = num(rec<db::KORTA_Rec>(t).INV), name = rec<db::KORTA_Rec>(t).PAV.str(); break;
        case 6: {
            const auto& r = rec<db::ZM01D_Rec>(t);
            // The picker's settings, with every status: only the notices'
            // own pickers are narrowed to the working or the dismissed.
            if (!(emp::ZM01D_F3(firm_, r) == 1 && r.NAUD_POZ == 0)) return false;
            value = num(r.TN);
            break;
        }
        default: return false;
    }
    // 1: already in the group.
    if (usr::YRA_GRUPEJE(probe_, call_.family, call_.kind, call_.variant, value)) return false;
    // 2: the accounts' own conditions.
    if (call_.kind == 1 && v >= 1 && v <= 4) {
        const auto& r = rec<db::SP_Rec>(t);
        const QString type = app::rclip(r.STIP.str());
        // Each variant excludes one type rather than requiring the other, so an account whose type
        // is neither "Detali" nor "Bendra" appears under both 2 and 3.
        if (v == 2 && type == QLatin1String("Detali")) return false;
        if (v == 3 && type == QLatin1String("Bendra")) return false;
        if (call_.accountFilter && !call_.accountFilter(r)) return false;
    }
    // 3: the fragment in the name (the employees have none).
    if (call_.kind != 6 && !app::rclip(frag_).isEmpty() && !dlg::upper1257(app::rclip(name)).contains(app::rclip(frag_)))
        return false;
    // 4: one row for each account name or group of the partners.
    if (call_.kind == 3 && (v == 3 || v == 4)) {
        auto it = listed_.find(dlg::upper1257(value));
        // The first row read with a name stands for it. If rows 10 and 25 both have the group "A",
        // 10 is listed and 25 refused; when the user pages back, 10 is read again, matches its own
        // entry and passes. Upper case makes "a" and "A" one name.
        if (it != listed_.end() && it->second != id) return false;
        listed_.emplace(dlg::upper1257(value), id);
    }
    return true;
}

// Finds the name for a stored value by the key that fits the kind and variant. A value with no
// matching row gives a blank name, so a group row whose source is gone still shows its code.
QString GroupPicker::nameOf(const QString& value) {
    const QString v = app::rclip(value);
    const int variant = call_.variant;
    QString name;
    switch (call_.kind) {
        case 1: {
            auto& t = probe_.table<db::SP>();
            ui::TableUse use(t, 0);
            t.clear();
            t.rec.SSAD = v;
            if (t.get(db::SP::SSAD_KEY)) name = t.rec.SPAV.str();
            break;
        }
        case 2: {
            ui::TableUse use(probe_.table<db::PAVAD>(), 0);
            name = dlg::PAVADIN(probe_, variant, v.toInt());
            break;
        }
        case 3: {
            // Only variant 1 stores a code that identifies one partner; the other variants show
            // just the value with no name.
            if (variant != 1) break;
            auto& t = probe_.table<db::MRM1>();
            ui::TableUse use(t, 1);
            t.clear();
            t.rec.KODAS = v.toInt();
            if (t.get(db::MRM1::KODAS_KEY)) name = t.rec.IP.str();
            break;
        }
        case 4: {
            auto& t = probe_.table<db::ZM15M>();
            ui::TableUse use(t, 0);
            t.clear();
            if (variant == 2) t.rec.VK = v;
            else if (variant == 3) t.rec.BAR_KOD = v;
            else t.rec.NN = v.toInt();
            const int key = variant == 2 ? db::ZM15M::VK_KEY : variant == 3 ? db::ZM15M::BAR_KEY : db::ZM15M::NN_KEY;
            if (variant == 2) {
                // For VK the read starts at the wanted value and takes the next row, which may
                // already be a later code when no equal one exists; the comparison keeps that
                // row's name from being shown.
                t.setFrom(key);
                if (t.next() && app::rclip(t.rec.VK.str()) == v) name = t.rec.VP.str();
            } else if (t.get(key)) {
                name = t.rec.VP.str();
            }
            break;
        }
        case 5: {
            auto& t = probe_.table<db::KORTA>();
            ui::TableUse use(t, 1);
            t.clear();
            t.rec.INV = v.toInt();
            if (t.get(db::KORTA::INV_KEY)) name = t.rec.PAV.str();
            break;
        }
        case 6: {
            auto& t = probe_.table<db::ZM01D>();
            ui::TableUse use(t, 1);
            t.clear();
            t.rec.TN = int16_t(v.toInt());
            if (t.get(db::ZM01D::TN_KEY)) name = t.rec.PVT.str();
            break;
        }
        default: break;
    }
    // A missed lookup is normal here, so its error is cleared before the next use of the shared
    // probe context.
    probe_.error().clear();
    return name.left(45);
}

// Reloads both sides, since each change affects both: an added value leaves the candidates, and a
// removed one comes back to them.
void GroupPicker::refresh() {
    // Needed before the candidates are read. Say row 10 stood for "A" and a new fragment now
    // refuses it: with the old entry kept, row 25 would be refused too and "A" would vanish.
    listed_.clear();
    // The chosen list's range: the group's four fixed values.
    auto& g = ctx_.table<db::GRUPES>();
    // Browsing has left some row's data in this record, so the range is set afresh before the view
    // opens on it again.
    g.clear();
    g.rec.PROG_ID = app::state().PROGID;
    g.rec.ID = call_.family;
    g.rec.FAILAS = call_.kind;
    g.rec.GRUPE = call_.variant;
    chosen_->view.reopen(false);
    chosen_->show();
    if (cand_) {
        cand_->view.refresh();
        cand_->show();
    }
}

// Takes the current candidate, checks the limit, writes the row and reloads. The limit is checked
// before the value is, so a full group gives the message even when the value would be ignored.
void GroupPicker::add() {
    if (!cand_ || cand_->view.empty()) {
        // Kinds 3 and 4 take a blank (or 0) value all the same.
        if (call_.kind != 3 && call_.kind != 4) return;
    }
    // Reading a page can leave the table on a row other than the highlighted one; this brings the
    // highlighted row into the record for candidateValue().
    if (cand_ && !cand_->view.empty()) cand_->view.sync();
    const int count = usr::EL_SK_GR(probe_, call_.family, call_.kind, call_.variant, 0);
    // A limit of 0 means none. With a limit of 10, the tenth value is still accepted and the
    // eleventh attempt gets the message.
    if (call_.limit != 0 && count >= call_.limit) {
        ui::MessageRequest m;
        m.caption = QStringLiteral("Dėmesio!");
        m.icon = ui::Icon::Exclamation;
        m.text = QStringLiteral("Sąraše gali būti iki ") + QString::number(call_.limit) + QString::fromUtf8(endingOf(call_.kind));
        ui::messageSeam().ask(m);
        return;
    }
    QString value = cand_ && !cand_->view.empty() ? candidateValue() : QString();
    if (value.isEmpty() && cand_ && cand_->view.empty()) {
        // With an empty candidate list, the variants that store a number take "0", while kind 3
        // with variants 2 to 4 and kind 4 with variants 2 and 3 keep the blank text.
        const bool numeric = (call_.kind == 3 && (call_.variant == 1 || call_.variant > 4)) ||
                             (call_.kind == 4 && (call_.variant == 1 || call_.variant > 3));
        if (numeric) value = QStringLiteral("0");
    }
    // For these kinds a blank or zero code names no row, so it is dropped without a message.
    if ((call_.kind == 1 || call_.kind == 2 || call_.kind == 5 || call_.kind == 6) &&
        (value.isEmpty() || value == QLatin1String("0")))
        return;
    // Tested again although passes() hides values already present: a blank or "0" from an empty
    // list has not been through that filter, and the group may have changed since the page was
    // read.
    if (!usr::YRA_GRUPEJE(probe_, call_.family, call_.kind, call_.variant, value)) {
        auto& g = probe_.table<db::GRUPES>();
        ui::TableUse use(g, 1);
        g.clear();
        g.rec.PROG_ID = app::state().PROGID;
        g.rec.ID = call_.family;
        g.rec.FAILAS = call_.kind;
        g.rec.GRUPE = call_.variant;
        g.rec.REIKSME = value;
        g.add();  // a value added meanwhile elsewhere is not reported
        probe_.error().clear();
    }
    refresh();
}

// Deletes the current chosen row by its full key through the probe context, then reloads. A row
// that is already gone is simply not found, and the reload drops it from the list.
void GroupPicker::remove() {
    if (chosen_->view.empty()) return;
    chosen_->view.sync();
    // Copied out of the view's record after sync(), so the key for the delete does not depend on
    // that record any longer.
    const QString value = ctx_.table<db::GRUPES>().rec.REIKSME.str();
    if (!app::rclip(value).isEmpty()) {
        auto& g = probe_.table<db::GRUPES>();
        ui::TableUse use(g, 1);
        g.clear();
        g.rec.PROG_ID = app::state().PROGID;
        g.rec.ID = call_.family;
        g.rec.FAILAS = call_.kind;
        g.rec.GRUPE = call_.variant;
        g.rec.REIKSME = value;
        // The row must be read before it is deleted, as del() takes no key and works on the row
        // just found.
        if (g.get(db::GRUPES::INV_KEY)) g.del();
        probe_.error().clear();
    }
    refresh();
}

// Upper-cased once here, because passes() converts only the name and compares it with frag_ as it
// stands. An empty text turns the filter off.
void GroupPicker::setFragment(const QString& text) {
    frag_ = dlg::upper1257(text);
    refresh();
}

namespace {

// Takes all the candidate tables into use whatever the kind, before the picker is built. The
// picker is declared last, so it is destroyed first, while the tables are still in use.
void run(st::Context& ctx) {
    const usr::GroupPickerCall call = ctx.local<usr::GroupPickerCall>();
    fm::Call c(ctx);
    const bool select = c.original == fm::R_SELECT;
    ui::TableUse g(ctx.table<db::GRUPES>(), 1);
    ui::TableUse k(ctx.table<db::KORTA>(), 1);
    ui::TableUse m(ctx.table<db::MRM1>(), 1);
    ui::TableUse z(ctx.table<db::ZM01D>(), 1);
    ui::TableUse p(ctx.table<db::PAVAD>(), 0);
    ui::TableUse s(ctx.table<db::SP>(), 0);
    ui::TableUse v(ctx.table<db::ZM15M>(), 0);
    GroupPicker w(ctx, call, call.parent);
    // Accepting the dialog reports completion except for a select request, which is answered as
    // cancelled. Either way the group keeps the changes, since they were written as they were
    // made.
    c.response = w.exec() == QDialog::Accepted && !select ? fm::RS_COMPLETED : fm::RS_CANCELLED;
}

}  // namespace

// Makes the picker callable by name; the caller leaves its GroupPickerCall in the context's local
// data, where run() reads it.
void registerGroupProcedures(ui::Procedures& p) {
    p.add(QStringLiteral("GRUPES_T"), [](const ui::Launch& l) { run(*l.ctx); });
}

}  // namespace hr
