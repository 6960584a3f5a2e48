// The schedule form ATOST_GRAF_F: one planned vacation of the employee in
// the context's card buffer, with the working years of the row's position
// offered for picking.  Its own rules: the rights of the vacation forms,
// both days required and in order, and the working years rebuilt when the
// position changes.
#include "dialogs/messages.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "hr/employees/employees.h"
#include "hr/register/education.h"
#include "hr/vacations/schedules.h"
#include "hr/vacations/windows.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/positions.h"
#include "ui/checkopen.h"

#include <QDate>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace hr::vac {

namespace {

using R = db::ATGRAF_Rec;

class ScheduleForm {
public:
    ScheduleForm(st::Context& ctx, fm::FormWindow& w, bool readOnly)
        : ctx_(ctx), w_(w), r_(fm::recordOf<R>(w.table())), readOnly_(readOnly) {}

    std::vector<fm::Field> fields() {
        auto msg = [this](int nr) {
            dlg::MSGF(ctx_, nr, 1, 0);
            return false;
        };
        return {
            fm::date(&R::ATPRAD, QStringLiteral("Atostogos:"), QStringLiteral("@d10.b"))
                .tipped(QStringLiteral("Atostogų pradžia"))
                .check([msg](R& r) { return r.ATPRAD != 0 || msg(1009); }),
            fm::date(&R::ATPAB, QStringLiteral("iki:"), QStringLiteral("@d10.b"))
                .tipped(QStringLiteral("Atostogų pabaiga"))
                .check([msg](R& r) {
                    if (r.ATPAB == 0) return msg(1009);
                    return r.ATPAB >= r.ATPRAD || msg(5006);
                }),
            fm::radio(&R::ET_NR, QStringLiteral("Etatas:"),
                      {{QStringLiteral("1"), 0}, {QStringLiteral("2"), 1}, {QStringLiteral("3"), 2}, {QStringLiteral("4"), 3}})
                .check([this](R& r) {
                    if (int(r.ET_NR) != shownFor_) fillYears();
                    return true;
                }),
            fm::date(&R::LT0, QStringLiteral("Laikotarpis:"), QStringLiteral("@d10.b")),
            fm::date(&R::LT, QStringLiteral("iki:"), QStringLiteral("@d10.b")),
            fm::control(
                QString(), [this](QWidget* p) { return makeYears(p); }, [] {}, [] { return true; })
                .acrossTab(),
        };
    }

    // Once built: the control a picked year gives the focus to, the years.
    void open() {
        periodFrom_ = w_.control(&R::LT0);
        fillYears();
    }

    // LAIKOT: the working years of the row's position, from its own hire
    // date up to this year; none (and the list disabled) without one.
    void fillYears() {
        shownFor_ = int(r_.ET_NR);
        years_ = workingYears(scheduleHireDate(ctx_.table<db::ZM01D>().rec, shownFor_), QDate::currentDate().year());
        list_->setRowCount(int(years_.size()));
        for (size_t i = 0; i < years_.size(); ++i) {
            list_->setItem(int(i), 0, new QTableWidgetItem(QString::number(i + 1)));
            list_->setItem(int(i), 1, new QTableWidgetItem(workingYearText(years_[i])));
        }
        list_->setEnabled(!readOnly_ && !years_.empty());
    }

private:
    QWidget* makeYears(QWidget* page) {
        list_ = new QTableWidget(0, 2, page);
        list_->setObjectName(QStringLiteral("LENTELE"));
        list_->setHorizontalHeaderLabels({QStringLiteral("Periodas"), QStringLiteral("Laikotarpis")});
        list_->verticalHeader()->hide();
        list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list_->setSelectionBehavior(QAbstractItemView::SelectRows);
        list_->setSelectionMode(QAbstractItemView::SingleSelection);
        list_->horizontalHeader()->setStretchLastSection(true);
        list_->setColumnWidth(0, 70);
        list_->setMinimumHeight(130);
        QObject::connect(list_, &QTableWidget::cellClicked, &w_, [this](int row, int) { pick(row); });
        QObject::connect(list_, &QTableWidget::cellActivated, &w_, [this](int row, int) { pick(row); });
        return list_;
    }
    void pick(int row) {
        if (row < 0 || size_t(row) >= years_.size()) return;
        r_.LT0 = years_[size_t(row)].from;
        r_.LT = years_[size_t(row)].to;
        // Only the two dates the pick wrote are shown again: the vacation's
        // days typed but not yet left keep what the clerk typed.
        w_.load(periodFrom_);
        w_.load(w_.control(&R::LT));
        w_.refresh();
        periodFrom_->setFocus();
    }

    st::Context& ctx_;
    fm::FormWindow& w_;
    R& r_;
    bool readOnly_;
    int shownFor_ = -1;
    std::vector<WorkingYear> years_;
    QTableWidget* list_ = nullptr;
    QWidget* periodFrom_ = nullptr;
};

}  // namespace

void ATOST_GRAF_F(st::Context& ctx, QWidget* parent) {
    const int request = fm::GLOBALREQUEST(ctx);
    bool readOnly = false;
    if (reg::refusedByRights(ctx, request, db::right::Vacations, &readOnly)) {
        fm::Call call(ctx);
        return;
    }
    ui::TableUse uses[] = {ui::TableUse(ctx.table<db::ATGRAF>(), 1), ui::TableUse(ctx.table<db::ZM01D>(), 1)};
    (void)uses;
    QString name = ctx.table<db::ZM01D>().rec.PVT.str();
    while (name.endsWith(QLatin1Char(' '))) name.chop(1);
    fm::FormDecl d;
    d.table = &db::ATGRAF::decl();
    d.tableName = QStringLiteral("atgraf");
    d.confirm = fm::Confirm::Cancel23;
    d.deleteBeforeOpen = true;
    d.title = name;
    d.keyNames = {{db::ATGRAF::TN_KEY, QStringLiteral("ATG:TN_KEY")}};
    d.readOnly = [readOnly](int) { return readOnly; };
    d.prime = [&ctx](st::Table& t) { fm::recordOf<R>(t).TN = ctx.table<db::ZM01D>().rec.TN.value(); };
    fm::FormWindow w(ctx, d, parent ? parent : emp::windowParent());
    w.setObjectName(QStringLiteral("ATOST_GRAF_F"));
    if (!w.prepare()) return;
    ScheduleForm f(ctx, w, readOnly);
    if (request != fm::R_DELETE) {
        w.build(f.fields());
        w.okButton()->setText(QStringLiteral("&Tęsti"));
        w.okButton()->setToolTip(QStringLiteral("Patvirtinti pakeitimus ir uždaryti langą."));
        w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
        w.cancelButton()->setToolTip(QStringLiteral("Atšaukti pakeitimus ir uždaryti langą."));
        f.open();
    }
    w.run();
}

}  // namespace hr::vac
