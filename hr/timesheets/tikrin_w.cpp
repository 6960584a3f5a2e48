// "Klaidų sąrašas": the month's days booked in the sheets of two groups,
// with their printout "Klaidų ataskaita".
#include "dialogs/messages.h"
#include "hr/timesheets/group_check.h"
#include "hr/timesheets/group_windows.h"
#include "report/printing.h"
#include "report/run.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hr {

namespace {

using namespace rpt;

// Feeds the error rows to the report engine one at a time. Each step puts the address of the
// current row into *cur_, and the fields made by errorLayout read it from there when they print,
// so both must be given the same pointer. The rows and the pointer belong to the caller and have
// to outlive the walk; the vector must not change during it, or the stored address would dangle.
class ErrorWalk : public Walk {
public:
    ErrorWalk(const std::vector<CheckRow>& rows, const CheckRow** cur) : rows_(rows), cur_(cur) {}
    bool first() override {
        // Starting from 0 each time lets the same walk be run more than once.
        at_ = 0;
        return next();
    }
    bool next() override {
        // at_ is already one past the current row. With no rows the first call ends here and *cur_
        // is never set.
        if (at_ >= rows_.size()) return false;
        *cur_ = &rows_[at_++];
        return true;
    }
    void print(Engine& e) override { e.detail(0); }
    int64_t total() const override { return int64_t(rows_.size()); }

private:
    const std::vector<CheckRow>& rows_;
    const CheckRow** cur_;
    size_t at_ = 0;
};

// Takes the address of the row pointer, not a row: the layout is built before the walk starts,
// when there is no current row yet.
Layout errorLayout(const ReportSession& s, const CheckRow* const* cur) {
    const FontSpec body = font(QStringLiteral("Arial"), 9), bold = font(QStringLiteral("Arial"), 9, true);
    Layout l;
    l.title = QStringLiteral("Klaidų ataskaita");
    Band h;
    int y = 0;
    // y advances for an empty company line too, so the others keep their places: with the second
    // line empty, the first prints at 0 and the third at 360.
    for (int i = 0; i < 3; ++i, y += 180)
        if (!s.company[i].isEmpty()) h.elements.push_back(text(0, y, 5000, 180, s.company[i], body));
    h.elements.push_back(
        text(0, 600, 7500, 280, QStringLiteral("KLAIDŲ SĄRAŠAS"), font(QStringLiteral("Arial"), 14, true), Qt::AlignHCenter));
    h.elements.push_back(text(5800, 0, 1000, 180, QStringLiteral("Puslapis Nr.:"), body));
    h.elements.push_back(field(
        6800, 0, 700, 180, QStringLiteral("@n3"), [](const RunInfo& r) { return Value(r.page); }, body));
    // Five headings stand over seven columns. "Grupė" covers the number at 0 and the name at 550,
    // "Darbuotojas" those at 2200 and 2750. Moving a column below means moving its heading here.
    const struct {
        int x;
        const char* t;
    } heads[] = {{0, "Grupė"}, {2200, "Darbuotojas"}, {4400, "Diena"}, {4900, "Vadovas"}, {6200, "Padalinys"}};
    for (const auto& c : heads) h.elements.push_back(text(c.x, 1000, 2000, 200, QString::fromUtf8(c.t), bold));
    h.elements.push_back(line(0, 1220, 7500, 0, 5));
    h.height = 1260;
    l.pageHeader = h;
    Band d;
    d.height = 200;
    // The inner lambda copies cur and f because it is called while printing, after errorLayout has
    // returned. It follows both pointers unchecked, so a detail may print only once the walk has
    // supplied a row.
    auto col = [&](int x, int w, const QString& pic, std::function<Value(const CheckRow&)> f) {
        d.elements.push_back(field(
            x, 0, w, 190, pic, [cur, f](const RunInfo&) { return f(**cur); }, body));
    };
    col(0, 500, QStringLiteral("@n_5"), [](const CheckRow& r) { return Value(r.GRUPE); });
    col(550, 1600, QStringLiteral("@s35"), [](const CheckRow& r) { return Value(r.GRPAV); });
    col(2200, 500, QStringLiteral("@n_5"), [](const CheckRow& r) { return Value(r.TN); });
    col(2750, 1600, QStringLiteral("@s35"), [](const CheckRow& r) { return Value(r.TNPAV); });
    col(4400, 400, QStringLiteral("@n2"), [](const CheckRow& r) { return Value(r.DIENA); });
    col(4900, 1250, QStringLiteral("@s35"), [](const CheckRow& r) { return Value(r.VADOVAS); });
    col(6200, 1300, QStringLiteral("@s35"), [](const CheckRow& r) { return Value(r.PADALINYS); });
    // The band is copied into the layout, so a column added after this line would not be printed.
    l.details[0] = d;
    return l;
}

}  // namespace

// Returns the number of error rows, whether or not the list was shown. The rows are gathered once,
// before the window opens, and both the table and the printout use that same result.
int TIKRIN_W(st::Context& ctx, int year, int month, QWidget* parent) {
    ui::TableUse use(ctx.table<db::DGTABEL>(), 1), useA(ctx.table<db::DGTABELA>(), 1), useP(ctx.table<db::PAVAD>(), 1),
        useZ(ctx.table<db::ZM01D>(), 1), useZim(ctx.table<db::ZIM14>(), 1);
    dlg::LANGAS_P(1, 0);
    const ErrorList list = monthErrorRows(ctx, year, month);
    dlg::LANGAS_P(0);
    const int result = int(list.errors.size());
    // list.rows and list.errors are separate answers. No rows means there was nothing to check and
    // gives a message; rows without errors still open the window, with an empty table.
    if (list.rows == 0) {
        dlg::KLAIDA_TIMER(ctx, QStringLiteral("Darbo grupės"),
                          QStringLiteral("Šiam laikotarpiui nėra nė vieno darbuotojo dirbančio darbo grupėse!"),
                          QStringLiteral("Dėmesio!"), 60, 1);
        return result;
    }
    QDialog w(parent);
    w.setObjectName(QStringLiteral("TIKRIN_W"));
    w.setWindowTitle(QStringLiteral("Klaidų sąrašas"));
    auto* v = new QVBoxLayout(&w);
    auto* table = new QTableWidget(int(list.errors.size()), 7, &w);
    table->setObjectName(QStringLiteral("errors"));
    table->setToolTip(QStringLiteral("Klaidų protokolas"));
    table->setHorizontalHeaderLabels({QStringLiteral("Grupe"), QStringLiteral("Pavadinimas"), QStringLiteral("Tab.Nr."),
                                      QStringLiteral("Pavardė, vardas"), QStringLiteral("Diena"), QStringLiteral("Vadovas"),
                                      QStringLiteral("Padalinys")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    for (int r = 0; r < result; ++r) {
        const CheckRow& e = list.errors[size_t(r)];
        // The order has to follow the header labels set above, as cells are placed by position
        // alone.
        const QString cells[] = {
            QString::number(e.GRUPE), e.GRPAV, QString::number(e.TN), e.TNPAV, QString::number(e.DIENA), e.VADOVAS, e.PADALINYS};
        for (int c = 0; c < 7; ++c) table->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    table->resizeColumnsToContents();
    v->addWidget(table);
    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("Spausdinti"), &w);
    print->setObjectName(QStringLiteral("print"));
    auto* close = new QPushButton(QStringLiteral("&Uždaryti"), &w);
    close->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(close);
    v->addLayout(buttons);
    QObject::connect(close, &QPushButton::clicked, &w, &QDialog::accept);
    // The walk and its row pointer are made anew for each print, so a second printout starts at
    // the first row. They stay alive until runReport returns.
    QObject::connect(print, &QPushButton::clicked, &w, [&] {
        WindowHost host(&w);
        const CheckRow* cur = nullptr;
        ErrorWalk walk(list.errors, &cur);
        runReport(host, walk, errorLayout(sessionFromProgram(), &cur), RunOptions{});
    });
    w.resize(900, 420);
    // Runs until the user closes the window, which keeps the list and the dialog, both locals,
    // alive for the print button.
    w.exec();
    return result;
}

}  // namespace hr
