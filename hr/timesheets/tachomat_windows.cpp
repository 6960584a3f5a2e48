// The tachograph import's list "Importas iš TACHOMATT" and its line form.
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "forms/browse.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "hr/employees/employees.h"
#include "hr/schedules/hours.h"
#include "hr/timesheets/tachomat.h"
#include "hr/timesheets/windows.h"
#include "report/output.h"
#include "report/param_window.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"
#include "ui/procedures.h"
#include "ui/warnings.h"
#include "users/rights.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace hr {

namespace {

using R = db::TACHOMAT_Rec;

// The same limit is put on a path read from the ini file, typed into the entry or chosen in the
// file dialog.
constexpr int kPathChars = 200;
const QString kIniSection = QStringLiteral("tchomatt");
const QString kIniKey = QStringLiteral("failas");

// The read on opening and the write in PathKeeper both go through here, so they name the same
// file.
QString iniFile(st::Context& ctx) { return ctx.store().path(QStringLiteral(".\\vistral.ini")); }

// The workbook path: one for the whole program, as every import window
// shows and changes the same one.
QString& workbookPath() {
    static QString p;
    return p;
}

// The name on the card with a staff number, the card buffer left as it was;
// nothing when no card has it.
std::optional<QString> cardName(st::Context& ctx, int tn) {
    auto& z = ctx.table<db::ZM01D>();
    // The search below overwrites the record buffer that other code shares. Its image is taken
    // first and put back last, so a caller finds the card it was working on again.
    const QByteArray keep = z.image();
    z.clear();
    z.rec.TN = int16_t(tn);
    std::optional<QString> name;
    // The name is copied out before setImage replaces the buffer. A number without a card is an
    // ordinary answer here, so the error the search may have set is cleared and the result stays
    // empty.
    if (z.get(db::ZM01D::TN_KEY)) name = z.rec.PVT.str();
    ctx.error().clear();
    z.setImage(keep);
    return name;
}

// The name of the card with the line's number, or why there is none.
void TAB_ED(st::Context& ctx, R& r) {
    if (r.TAB == 0) {
        dlg::MSGF(ctx, 1022);
        return;
    }
    // PVT changes just when a card is found; with an unknown number the line keeps the name it
    // had.
    if (const auto name = cardName(ctx, r.TAB)) r.PVT = *name;
    else dlg::MSGF(ctx, 2010);
}

// Runs the card list as a picker and gives the chosen number back through tn. The list leaves the
// chosen card in the ZM01D buffer, so TN has to be read before setImage restores the earlier
// contents. When the user leaves without choosing, tn is untouched and the result is false.
bool pickEmployee(st::Context& ctx, int* tn, QWidget* parent) {
    auto& z = ctx.table<db::ZM01D>();
    const QByteArray keep = z.image();
    const int r = fm::callWith(ctx, fm::R_SELECT, [&] { emp::ZM01DT(ctx, parent); });
    const bool chosen = r == fm::RS_COMPLETED;
    if (chosen) *tn = z.rec.TN;
    z.setImage(keep);
    return chosen;
}

// Handler of the "Importuoti" button. The path comes from workbookPath, which the entry updates on
// each change of its text, so the window itself is not asked. An empty path and a refused right
// both end here, before IMPORTAS is called.
void runImport(fm::BrowseWindow& w) {
    st::Context& ctx = w.view().context();
    const QString path = workbookPath().trimmed();
    if (path.isEmpty()) {
        dlg::KLAIDA_TIMER(ctx, QStringLiteral("Importo klaida"), QStringLiteral("Nepasirinktas importo failas!"),
                          QStringLiteral("Klaida"), 60);
        return;
    }
    // A user who may only look replaces nobody's lines.
    if (usr::VTEKAS(ctx, fm::R_INSERT)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TachoImport r = IMPORTAS(ctx, path);
    // An override cursor holds for the whole application, so it is taken off before a message can
    // open; otherwise the user would answer it under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!r.ok) {
        ui::MessageRequest m;
        m.caption = QStringLiteral("Importo klaida");
        m.text = r.message;
        m.icon = ui::Icon::Exclamation;
        ui::messageSeam().ask(m);
    }
    // Reached after a failed import as well as a good one, so the list shows whatever lines the
    // table holds now.
    w.view().table().clear();
    w.refresh();
}

// Handler of "Sukurti": TACH_SUK_F asks for the month and does the loading. Its response is not
// looked at, so the list is read again after a cancel too.
void runLoading(fm::BrowseWindow& w) {
    st::Context& ctx = w.view().context();
    fm::callWith(ctx, fm::R_CHANGE, [&] { TACH_SUK_F(ctx, &w); });
    w.view().table().clear();
    w.refresh();
}

fm::SortDecl order(const QString& tab, int key, fm::LocatorKind kind, int field) {
    fm::SortDecl s;
    s.tab = tab;
    s.key = key;
    s.locator = kind;
    s.locatorField = field;
    s.thumb = fm::Thumb::KeyStops;
    return s;
}

fm::BrowseDecl listDecl() {
    fm::BrowseDecl d;
    d.title = QStringLiteral("Importas iš TACHOMATT");
    d.closeText = QStringLiteral("&Uždaryti");
    fm::editingButtons(d);
    fm::ViewDecl& v = d.view;
    v.table = &db::TACHOMAT::decl();
    v.tableName = QStringLiteral("TACHOMAT");
    v.lines = 15;
    v.columns = {
        fm::col(&R::EIL_NR, QStringLiteral("Eil. Nr."), 70, QStringLiteral("@n_8"), true),
        fm::col(&R::TAB, QStringLiteral("Tab. Nr."), 70, QStringLiteral("@n_6b"), true),
        fm::col(&R::PVT, QStringLiteral("Pavardė"), 260),
        fm::col(&R::VDN, QStringLiteral("Dirbta, viso: dienos"), 130, QStringLiteral("@n_8.2"), true),
        fm::col(&R::VVL, QStringLiteral("Valandos"), 90, QStringLiteral("@n_10.2"), true),
        fm::col(&R::VNVL, QStringLiteral("Naktinės val."), 100, QStringLiteral("@n_10.2b"), true),
    };
    const auto& t = db::TACHOMAT::decl();
    // The positions matter: onCurrent below takes sort 0 to be the line-number order. An order put
    // in front of it would move the "Sukurti" button to another page.
    v.sorts = {
        order(QStringLiteral("Pagal eil. Nr."), db::TACHOMAT::EILNR_KEY, fm::LocatorKind::Number, fm::fieldIndex(t, &R::EIL_NR)),
        order(QStringLiteral("Pagal tab. Nr."), db::TACHOMAT::TAB_KEY, fm::LocatorKind::Number, fm::fieldIndex(t, &R::TAB)),
        order(QStringLiteral("Pagal pavardę"), db::TACHOMAT::PVT_KEY, fm::LocatorKind::Text, fm::fieldIndex(t, &R::PVT))};
    // The form takes the kind of edit from GLOBALREQUEST, which is why none is passed here.
    v.update = [](st::Context& c) { TACHOMAT_F(c); };
    // onCurrent fetches "Sukurti" by its place, extraButton(1). A button added before it needs
    // that index changed as well.
    d.buttons = {{QStringLiteral("Importuoti"), QStringLiteral("Importuoti duomenis iš pasirinkto failo"), runImport, false},
                 {QStringLiteral("Sukurti"), QStringLiteral("Sukurti darbo laiko apskaitos žiniaraščius"), runLoading, true}};
    d.build = [](fm::BrowseWindow& w, QVBoxLayout* box) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(QStringLiteral("Tachomatt:"), &w);
        auto* path = new QLineEdit(workbookPath(), &w);
        path->setObjectName(QStringLiteral("path"));
        path->setMaxLength(kPathChars);
        path->setMinimumWidth(420);
        label->setBuddy(path);
        auto* choose = new QPushButton(QStringLiteral("..."), &w);
        choose->setObjectName(QStringLiteral("choose"));
        choose->setAutoDefault(false);
        row->addWidget(label);
        row->addWidget(path, 1);
        row->addWidget(choose);
        box->addLayout(row);
        // Typing and the file dialog's setText below both raise textChanged, so the stored path
        // follows either way.
        QObject::connect(path, &QLineEdit::textChanged, &w, [](const QString& s) { workbookPath() = s; });
        QObject::connect(choose, &QPushButton::clicked, &w, [&w, path] {
            // The dialog opens in the folder of the path now shown: D:/data/week.xls starts it in
            // D:/data.
            const QString start = QFileInfo(path->text().trimmed()).absolutePath();
            const QString f =
                QFileDialog::getOpenFileName(&w, QStringLiteral("Pasirinkite bylą"), start, QStringLiteral("All Files (*.*)"));
            // A cancelled dialog gives an empty name, and the path shown before it stays.
            if (!f.isEmpty()) path->setText(f.left(kPathChars));
        });
    };
    // "Sukurti" belongs to the line-number order's page.
    d.onCurrent = [](fm::BrowseWindow& w) {
        if (QPushButton* b = w.extraButton(1)) b->setVisible(w.view().sort() == 0);
    };
    return d;
}

// Writes the path back when the window goes.
struct PathKeeper {
    // A reference, not a share in ownership: the context has to outlive this object. TACHOMAT
    // hands the window both to keep.
    st::Context& ctx;
    ~PathKeeper() { rpt::writeIni(iniFile(ctx), kIniSection, kIniKey, workbookPath()); }
};

}  // namespace

// Opens the list and returns at once, while the window lives on until it is closed. Whatever the
// window needs after the return is therefore handed to it with keep: the context, the two table
// uses and the PathKeeper. From the list the work goes two ways: "Importuoti" fills the table from
// the workbook, and "Sukurti" carries its lines into the timesheets.
fm::BrowseWindow* TACHOMAT(std::shared_ptr<st::Context> ctx, QWidget* parent) {
    // Built on the first call and shared by every later window. Its handlers must not hold
    // anything of one window; they get the window or context as an argument.
    static const fm::BrowseDecl d = listDecl();
    // Shared pointers rather than locals, because a local TableUse would end with this function
    // and not with the window.
    auto cards = std::make_shared<ui::TableUse>(ctx->table<db::ZM01D>(), 1);
    auto lines = std::make_shared<ui::TableUse>(ctx->table<db::TACHOMAT>(), 1);
    // Has to come before the window is made, as the path entry takes its first text from
    // workbookPath. Each opening replaces the path held so far with the one in the ini file.
    workbookPath() = rpt::readIni(iniFile(*ctx), kIniSection, kIniKey).left(kPathChars);
    ctx->table<db::TACHOMAT>().clear();
    fm::GLOBALREQUEST(*ctx) = 0;
    auto* w = new fm::BrowseWindow(*ctx, d, parent);
    w->setObjectName(QStringLiteral("TACHOMAT"));
    // The window is made with new and deletes itself when closed, so a caller must not keep the
    // pointer past that.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->keep(ctx);
    w->keep(cards);
    w->keep(lines);
    w->keep(std::make_shared<PathKeeper>(PathKeeper{*ctx}));
    return w;
}

// The form for one line of the list. GLOBALREQUEST says what is wanted: an insert gets a warning,
// since lines come from the import, and a request the user's level forbids ends without a form.
// Otherwise the form is declared, prepared, filled with fields and run, in that order.
void TACHOMAT_F(st::Context& ctx, QWidget* parent) {
    const int request = fm::GLOBALREQUEST(ctx);
    if (request == fm::R_INSERT) {
        fm::Call call(ctx);
        ui::STANDARDWARNING(ctx, 19);
        return;
    }
    // The levels of the user: level 0 only looks, level 1 does not delete.
    if (usr::VTEKAS(ctx, request)) {
        fm::Call call(ctx);
        return;
    }
    // Decided from the request here but applied after build, when the fields it concerns have been
    // made.
    const bool readOnly = usr::viewOnlyByLevel(request);
    ui::TableUse cards(ctx.table<db::ZM01D>(), 1);
    ui::TableUse use(ctx.table<db::TACHOMAT>(), 1);
    fm::FormDecl d;
    d.table = &db::TACHOMAT::decl();
    d.tableName = QStringLiteral("TACHOMAT");
    d.title = QStringLiteral("Tachomatt eilutė");
    d.confirm = fm::Confirm::Cancel23;
    d.deleteBeforeOpen = true;
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("TACHOMAT_F"));
    if (!w.prepare()) return;
    w.setWindowTitle(d.title);

    // Both calls leave the card buffer as they found it, so checking or picking a number has no
    // side effect on the form's tables.
    fm::Lookup card;
    card.exists = [&ctx](int tn) { return cardName(ctx, tn).has_value(); };
    card.pick = [&ctx](int* tn, QWidget* p) { return pickEmployee(ctx, tn, p); };
    const QString hours = QStringLiteral("@n_5.2b");
    // day and col are captured by value because the check runs long after the loop that made it
    // has moved on. A value passes when VAL_GERA answers 0.
    auto dayCheck = [](size_t day, size_t col) { return [day, col](R& r) { return VAL_GERA(r.DN[day][col].value(), 0) == 0; }; };
    std::vector<fm::Field> fields = {
        fm::tab(QStringLiteral("Eilutė")),
        fm::number(&R::EIL_NR, QStringLiteral("Eil. Nr.:"), QStringLiteral("@n_8")).chars(8),
        fm::lookup(&R::TAB, QStringLiteral("Tab. Nr.:"), card)
            .chars(6)
            .tipped(QStringLiteral("Tabelio numeris"))
            .check([&ctx, &w](R& r) {
                // The result is true even for an unknown number: TAB_ED has told the user, and the
                // entry does not hold him there.
                TAB_ED(ctx, r);
                w.load();  // the name it may have taken
                return true;
            }),
        fm::text(&R::PVT, QStringLiteral("Pavardė:")).chars(35),
    };
    // Three bands of days, each day's hours with its night hours beside them.
    const int bands[][2] = {{1, 12}, {13, 24}, {25, 31}};
    // Days count from 1 and the array from 0. Day 13 opens the second band: its hours are
    // DN[12][0] in the field DN_13_1, its night hours DN[12][1] in DN_13_2.
    for (const auto& band : bands) {
        fields.push_back(fm::column());
        fields.push_back(fm::note(QStringLiteral("Valandos")));
        for (int day = band[0]; day <= band[1]; ++day)
            fields.push_back(fm::numberAt(&R::DN, size_t(day - 1), 0, QStringLiteral("%1:").arg(day), hours)
                                 .named(QStringLiteral("DN_%1_1").arg(day))
                                 .chars(5)
                                 .noHistory()
                                 .check(dayCheck(size_t(day - 1), 0)));
        fields.push_back(fm::column());
        fields.push_back(fm::note(QStringLiteral("Naktinės")));
        for (int day = band[0]; day <= band[1]; ++day)
            fields.push_back(fm::numberAt(&R::DN, size_t(day - 1), 1, QStringLiteral("%1:").arg(day), hours)
                                 .named(QStringLiteral("DN_%1_2").arg(day))
                                 .chars(5)
                                 .noHistory()
                                 .check(dayCheck(size_t(day - 1), 1)));
    }
    fields.push_back(fm::column());
    fields.push_back(fm::number(&R::VNVL, QStringLiteral("Naktines val.:"), QStringLiteral("@n_9.2b")).chars(8));
    fields.push_back(fm::number(&R::VDN, QStringLiteral("Viso, dienomis:"), QStringLiteral("@n_9.2b")).chars(8));
    fields.push_back(fm::number(&R::VVL, QStringLiteral("Viso, valandomis:"), QStringLiteral("@n_9.2b")).chars(8));
    w.build(fields);
    w.okButton()->setText(QStringLiteral("&Tęsti"));
    w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
    if (readOnly) w.setReadOnly(true);
    w.run();
}

// Asks for a year and month, then has SUKURTI make the timesheets from the list's lines. The
// entries write straight into the locals year and month, and complete reads them when the user
// confirms. Those locals, the bar pointer and the message lambdas are captured by reference, so
// they must stay in this function, which does not end before w.run() returns.
void TACH_SUK_F(st::Context& ctx, QWidget* parent) {
    // A user who may only look makes no timesheets.
    if (usr::VTEKAS(ctx, fm::R_INSERT)) {
        fm::Call call(ctx);
        return;
    }
    // Held in an array so that the uses last until the function returns, whichever way it leaves.
    ui::TableUse uses[] = {{ctx.table<db::ATOIST>(), 1}, {ctx.table<db::ATOST>(), 1},     {ctx.table<db::BIULDAT>(), 1},
                           {ctx.table<db::DTABEL>(), 1}, {ctx.table<db::DTGRAF>(), 1},    {ctx.table<db::ZIM14>(), 1},
                           {ctx.table<db::ZM01D>(), 1},  {ctx.table<db::SVENTINES>(), 1}, {ctx.table<db::TACHOMAT>(), 1}};
    (void)uses;
    // The window stands on the company record without changing it.
    fm::FormDecl d = rpt::parameterForm(ctx, QStringLiteral("Įkėlimas iš TACHOMATT"));
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    int year = 0, month = 0;
    // Null until the control's maker runs inside w.build. complete uses it without a check, which
    // works because the form is confirmed only in w.run(), after build.
    QProgressBar* bar = nullptr;
    auto yearMissing = [&ctx] { dlg::MSGF(ctx, 1027); };
    auto monthMissing = [] {
        ui::MessageRequest m;
        m.caption = QStringLiteral("Klaida");
        m.text = QStringLiteral("Mėnesį įvesti būtina");
        ui::messageSeam().ask(m);
    };
    d.complete = [&](st::Table&) {
        // One message at a time, the year first: with both entries empty just the year is
        // reported. Returning false keeps the window open.
        if (year == 0 || month == 0) {
            if (year == 0) yearMissing();
            else monthMissing();
            return false;
        }
        bar->show();
        int step = 0;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const TachoLoad r = SUKURTI(ctx, year, month, [&] {
            // The bar shows movement, not a share of the work: step runs from 1 to 100 and starts
            // over, so the 101st call shows 1 again.
            step = step >= 100 ? 1 : step + 1;
            bar->setValue(step);
            // Lets the bar repaint during the long call. User input is held back, so a second
            // press of the button cannot start another load inside this one.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        QApplication::restoreOverrideCursor();
        if (!r.notLoaded.isEmpty()) {
            ui::MessageRequest msg;
            msg.caption = QStringLiteral("Įkėlimas iš TACHOMATT");
            msg.text = QStringLiteral("Neįkeltos eilutės (jos liko sąraše):|") + r.notLoaded.join(QLatin1Char('|'));
            msg.icon = ui::Icon::Exclamation;
            ui::messageSeam().ask(msg);
        }
        // Lines that were not loaded do not count as a failure: they are named in the message and
        // the form still completes.
        return true;
    };
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("TACH_SUK_F"));
    if (!w.prepare()) return;
    w.setWindowTitle(d.title);
    // Makes the getter and setter that tie a text entry to an int, which must outlive the form.
    // Zero stands for an empty entry in both directions, and a month of 3 is shown as "03".
    auto number = [](int* v, int digits) {
        return std::pair<std::function<QString()>, std::function<bool(const QString&)>>{
            [v, digits] { return *v ? QStringLiteral("%1").arg(*v, digits, 10, QLatin1Char('0')) : QString(); },
            [v, digits](const QString& t) {
                // Starts true because empty text skips toInt and must still be accepted, as 0.
                bool ok = true;
                const int n = t.trimmed().isEmpty() ? 0 : t.trimmed().toInt(&ok);
                // Refused text leaves the number unchanged: with two digits allowed, "123" and
                // "-1" both stop here.
                if (!ok || n < 0 || t.trimmed().size() > digits) return false;
                *v = n;
                return true;
            }};
    };
    auto [yGet, ySet] = number(&year, 4);
    auto [mGet, mSet] = number(&month, 2);
    fm::Field y = fm::value(QStringLiteral("Metai:"), yGet, ySet).named(QStringLiteral("MET")).width(4);
    // An empty year is reported but does not hold the user in the entry, unlike an empty month
    // below; complete refuses it in the end.
    y.check = [&](st::Table&) {
        if (year == 0) yearMissing();
        return true;
    };
    // The setter is copied under a new name because mSet is a structured binding, which a lambda
    // cannot capture directly before C++20.
    fm::Field m =
        fm::value(QStringLiteral("Mėnuo:"), mGet, [set = mSet](const QString& t) { return set(t) && t.trimmed().toInt() <= 12; })
            .named(QStringLiteral("MEN"))
            .width(2);
    m.check = [&](st::Table&) {
        if (month != 0) return true;
        monthMissing();
        return false;
    };
    w.build({
        fm::tab(QStringLiteral("Įkėlimas")),
        y,
        m,
        fm::control(
            QString(),
            [&bar](QWidget* page) {
                // Assigns the outer pointer that complete uses. The bar stays hidden until the
                // loading begins.
                bar = new QProgressBar(page);
                bar->setObjectName(QStringLiteral("IND"));
                bar->setRange(0, 100);
                bar->setValue(0);
                bar->setTextVisible(false);
                bar->hide();
                return bar;
            },
            [] {}, [] { return true; }),
    });
    w.okButton()->setText(QStringLiteral("&Tęsti"));
    w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
    w.run();
}

}  // namespace hr
