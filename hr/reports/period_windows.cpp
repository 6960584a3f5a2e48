// The date and period windows of the employee lists: LAIK_F5 (one date),
// LAIK_F (a period and the grouping), LAIK1_F (a period and a birth
// date), MAS20_F (the children's birth dates), GIMT (the birthdays'
// months), DARB_SK_F (the average headcount's last day), VAIKAI12_F and
// VAIKAI14_F (the young children's date and choice), ISSILAV_F (the
// education level), BAND_LAIK_F and LAIK_F6 (the expiries' periods), each a
// form over the company record whose fields are process-wide parameters or
// the caller's values.
#include "dialogs/messages.h"
#include "dialogs/values.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/core/state.h"
#include "hr/reports/windows.h"
#include "report/param_window.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace hr::reports {

namespace {

// The window's run: its fields built, "Tęsti" and "Atšaukti", the values
// kept only when confirmed.
// `ready`, when given, gets the window once it is built.
int runWindow(st::Context& ctx, const QString& title, const QString& name, QWidget* parent, const std::vector<fm::Field>& fields,
              std::function<void()> keep, const std::function<void(fm::FormWindow&)>& ready = {}) {
    // Held in a local, so both tables stay in use until the window has been built, run and closed.
    ui::TableUses uses{ui::TableUses::Use(ctx.table<db::PAVAD>(), 0), ui::TableUses::Use(ctx.table<db::ZIM14>(), 1)};
    fm::FormDecl d = rpt::parameterForm(ctx, title);
    // The callers' keep functions capture their own locals by reference. Those locals last because
    // runWindow does not return to the caller before the window has finished.
    d.complete = [keep](st::Table&) {
        keep();
        return true;
    };
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(name);
    // When preparing fails the function leaves before a field is built; the cancelled answer is
    // both stored in the context and returned.
    if (!w.prepare()) return fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
    std::vector<fm::Field> all{fm::tab(title)};
    all.insert(all.end(), fields.begin(), fields.end());
    w.build(all);
    w.okButton()->setText(QStringLiteral("&Tęsti"));
    w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
    // Comes after the standard button texts, so a caller can replace them as ISSILAV_F does, and
    // before load, so that GIMT already has its window pointer when values are shown.
    if (ready) ready(w);
    w.load();
    // The answer goes to the context as well as to the caller, so a start procedure that stops on
    // anything but RS_COMPLETED need not store a response itself.
    return fm::GLOBALRESPONSE(ctx) = w.run();
}

// The field works on the caller's variable through v, which must therefore live as long as the
// window. With no check given, an empty date (0) raises no message from here.
fm::Field dateField(const QString& label, const QString& name, int32_t* v, std::function<bool(st::Table&)> check = {}) {
    fm::Field f = fm::dateValue(label, v).named(name).calendar(QStringLiteral("Pasirinkite datą"));
    f.check = std::move(check);
    return f;
}

// A date left empty answers message 1009.
std::function<bool(st::Table&)> given(st::Context& ctx, int32_t* v) {
    // The pointer is copied but the date behind it is read when the check runs, so the test sees
    // the latest entry and not the value at the time the field was made.
    return [&ctx, v](st::Table&) {
        if (*v != 0) return true;
        dlg::MSGF(ctx, 1009);
        return false;
    };
}

// The birth-date bounds' checks: an empty date answers 1009, one after
// today 4002, an end before the start 4009; each only warns, the value stays.
std::function<bool(st::Table&)> warned(st::Context& ctx, int32_t* v, const int32_t* from = nullptr) {
    // The tests form one chain, so at most one message appears: a day that is both after today and
    // before the start shows only 4002. For the start field from is null, which leaves out the
    // order test.
    return [&ctx, v, from](st::Table&) {
        if (*v == 0) dlg::MSGF(ctx, 1009);
        else if (*v > app::today()) dlg::MSGF(ctx, 4002);
        else if (from && *v < *from) dlg::MSGF(ctx, 4009);
        return true;
    };
}

}  // namespace

int LAIK_F5(st::Context& ctx, QWidget* parent) {
    int32_t day = app::today();
    // Stored before the window opens, so a cancelled window leaves today in LAIK_PAB and not the
    // date that was there before.
    hr::state().LAIK_PAB = day;
    return runWindow(ctx, QStringLiteral("Laikotarpis"), QStringLiteral("LAIK_F5"), parent,
                     {dateField(QStringLiteral("Data:"), QStringLiteral("LAIK_PAB"), &day)},
                     [&day] { hr::state().LAIK_PAB = day; });
}

// Edits copies of the shared period and grouping and writes them back together on confirmation.
// With orderHidden the buttons are not built and RUS_POZ gets back the value it had.
int LAIK_F(st::Context& ctx, bool orderHidden, QWidget* parent) {
    int32_t from = hr::state().LAIK_PR, to = hr::state().LAIK_PAB;
    int grouping = hr::state().RUS_POZ;
    std::vector<fm::Field> fields{
        dateField(QStringLiteral("Nuo"), QStringLiteral("LAIK_PR"), &from, given(ctx, &from)),
        dateField(QStringLiteral("iki "), QStringLiteral("LAIK_PAB"), &to, [&ctx, &from, &to](st::Table& t) {
            // Reuses the empty-date check first, so an end of 0 answers 1009 and is not compared
            // with the start. After that, equal days pass, while a start on day 10 with an end on
            // day 9 answers 4009.
            if (!given(ctx, &to)(t)) return false;
            if (to >= from) return true;
            dlg::MSGF(ctx, 4009);
            return false;
        })};
    // Outside the branch: the window's handlers use it while it runs.
    QButtonGroup* buttons = nullptr;
    if (!orderHidden) {
        // The three callbacks build the buttons, show grouping in them and read the checked one
        // back into grouping. They share buttons, which the first one sets, so the other two
        // depend on it having run.
        fields.push_back(fm::control(
            QStringLiteral("Rūšiavimas:"),
            [&](QWidget* page) {
                auto* box = new QWidget(page);
                box->setObjectName(QStringLiteral("RUS_POZ"));
                auto* column = new QVBoxLayout(box);
                column->setContentsMargins(0, 0, 0, 0);
                // The group has box as its parent and is deleted with it; the outer pointer only
                // borrows it.
                buttons = new QButtonGroup(box);
                const char* const texts[] = {"pagal pavardę", "pagal padalinį ir pavardę", "pagal kolektyvą ir pavardę"};
                for (int i = 0; i < 3; ++i) {
                    auto* r = new QRadioButton(QString::fromUtf8(texts[i]), box);
                    r->setObjectName(QStringLiteral("RUS_POZ_%1").arg(i));
                    column->addWidget(r);
                    // The button's id is the grouping number itself: 0 by surname, 1 by unit and
                    // surname, 2 by collective and surname. Reordering the texts would change what
                    // the stored number means.
                    buttons->addButton(r, i);
                }
                return box;
            },
            [&] {
                if (QAbstractButton* b = buttons->button(grouping)) b->setChecked(true);
            },
            [&] {
                // checkedId is -1 when no button is checked, which happens if grouping matched no
                // id; max turns that into 0, by surname.
                grouping = std::max(0, buttons->checkedId());
                return true;
            }));
    }
    return runWindow(ctx, QStringLiteral("Laikotarpis"), QStringLiteral("LAIK_F"), parent, fields, [&] {
        hr::state().LAIK_PR = from;
        hr::state().LAIK_PAB = to;
        hr::state().RUS_POZ = grouping;
    });
}

// Both ends of the period go through the empty-date check, but the birth date has none, so it may
// be confirmed as 0.
int LAIK1_F(st::Context& ctx, QWidget* parent) {
    int32_t from = hr::state().LAIK_PR, to = hr::state().LAIK_PAB, born = hr::state().A15_GMD;
    return runWindow(ctx, QStringLiteral("Parametrai ataskaitai"), QStringLiteral("LAIK1_F"), parent,
                     {dateField(QStringLiteral("Laikotarpio pradžia:"), QStringLiteral("LAIK_PR"), &from, given(ctx, &from)),
                      dateField(QStringLiteral("Laikotarpio pabaiga:"), QStringLiteral("LAIK_PAB"), &to,
                                [&ctx, &from, &to](st::Table& t) {
                                    if (!given(ctx, &to)(t)) return false;
                                    // An end after today is taken without comparing it.
                                    if (to > app::today() || to >= from) return true;
                                    // Reached only when the end is not after today and lies before
                                    // the start: with today on day 100, a start on day 95 and an
                                    // end on day 90 come here.
                                    dlg::MSGF(ctx, 4009);
                                    return false;
                                }),
                      dateField(QStringLiteral("Gimimo data nuo:"), QStringLiteral("A15_GMD"), &born)},
                     [&] {
                         hr::state().LAIK_PR = from;
                         hr::state().LAIK_PAB = to;
                         hr::state().A15_GMD = born;
                     });
}

// The checks warn and let the value through, so the window can be confirmed with one or both dates
// at 0. MAS20_R takes such a 0 as an open bound.
int MAS20_F(st::Context& ctx, QWidget* parent) {
    int32_t from = hr::state().LAIK_PR, to = hr::state().LAIK_PAB;
    return runWindow(ctx, QStringLiteral("Laikotarpis"), QStringLiteral("MAS20_F"), parent,
                     {dateField(QStringLiteral("Nuo"), QStringLiteral("LAIK_PR"), &from, warned(ctx, &from)),
                      dateField(QStringLiteral("iki "), QStringLiteral("LAIK_PAB"), &to, warned(ctx, &to, &from))},
                     [&] {
                         hr::state().LAIK_PR = from;
                         hr::state().LAIK_PAB = to;
                     });
}

namespace {

// Radio buttons for a choice kept by the window, numbered from 0 unless
// `values` gives each its own.
fm::Field choice(const QString& label, const QString& name, const QStringList& texts, int* v,
                 const std::vector<int>& values = {}) {
    // The group is created only when the page is built, after this function has returned. The
    // shared holder lets the three callbacks, copied along with the field, see the same pointer.
    auto buttons = std::make_shared<QButtonGroup*>(nullptr);
    // The callbacks capture by value, so texts, values and name may be temporaries of the caller;
    // only the int behind v has to outlive the window.
    return fm::control(
        label,
        [=](QWidget* page) {
            auto* box = new QWidget(page);
            box->setObjectName(name);
            auto* column = new QVBoxLayout(box);
            column->setContentsMargins(0, 0, 0, 0);
            *buttons = new QButtonGroup(box);
            // When values is given it needs at least as many entries as texts, since it is indexed
            // by the button's position without a test.
            for (int i = 0; i < texts.size(); ++i) {
                auto* r = new QRadioButton(texts[i], box);
                // The object name carries the position, not the id: in ISSILAV_F the second button
                // is ISSILAV_POZ_1 although its id is 5.
                r->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
                column->addWidget(r);
                (*buttons)->addButton(r, values.empty() ? i : values[size_t(i)]);
            }
            return box;
        },
        [=] {
            // The stored value is looked up among the ids, not the positions: level 4 in ISSILAV_F
            // checks the third button. A value that no button has leaves the group unchecked, and
            // reading it back then gives 0.
            if (QAbstractButton* b = (*buttons)->button(*v)) b->setChecked(true);
        },
        [=] {
            *v = std::max(0, (*buttons)->checkedId());
            return true;
        });
}

}  // namespace

// Works on the copy v and overwrites c only on confirmation, so after a cancelled window the
// caller still has the choice it passed in.
int GIMT(st::Context& ctx, BirthdayChoice& c, QWidget* parent) {
    BirthdayChoice v = c;
    int only = v.jubileesOnly ? 1 : 0;
    auto* tick = new QCheckBox*(nullptr);
    // Frees the slot that holds the pointer, not the checkbox, which belongs to the page. The slot
    // exists before the checkbox does, so the three callbacks can copy its address.
    std::unique_ptr<QCheckBox*> own(tick);
    // Set by the ready callback at the end of the runWindow call, once the fields are built. The
    // month checks capture this variable by reference to see the later value, and skip the reload
    // while it is null.
    fm::FormWindow* window = nullptr;
    // A month shows in two digits; stepped below 1 or past 12 it goes on
    // into the year before or after.
    auto month = [&window](const QString& label, const QString& name, int* m, int* year) {
        // Month 3 shows as 03 and 0 as empty text. The number taken may go from 0 to 99, so that a
        // step outside 1 to 12 reaches the check below and can be carried into the year.
        fm::Field f = fm::value(
                          label, [m] { return *m ? QStringLiteral("%1").arg(*m, 2, 10, QLatin1Char('0')) : QString(); },
                          fm::takenNumber(m, 0, 99))
                          .named(name);
        // Month 0 of 2024 becomes month 12 of 2023. A number above 12 becomes month 1 of the next
        // year whatever its size, so both 13 and 15 in 2024 give month 1 of 2025.
        f.check = [&window, m, year](st::Table&) {
            if (*m >= 1 && *m <= 12) return true;
            if (*m == 0) {
                *m = 12;
                --*year;
            } else {
                *m = 1;
                ++*year;
            }
            // The correction changed the year as well, which is a field of its own, so the whole
            // window is loaded again to show both numbers.
            if (window) window->load();
            return true;
        };
        return f;
    };
    const int r = runWindow(
        ctx, QStringLiteral("Gimtadieniai"), QStringLiteral("GIMT"), parent,
        {fm::note(QStringLiteral("Laikotarpis:")),
         fm::numberValue(QStringLiteral("Metai nuo"), &v.firstYear, 0, 9999).named(QStringLiteral("MET_PRAD")),
         month(QStringLiteral("Mėnuo nuo"), QStringLiteral("MEN_PRAD"), &v.firstMonth, &v.firstYear),
         fm::numberValue(QStringLiteral("Metai iki"), &v.lastYear, 0, 9999).named(QStringLiteral("MET_PAB")),
         month(QStringLiteral("Mėnuo iki"), QStringLiteral("MEN_PAB"), &v.lastMonth, &v.lastYear),
         choice(QStringLiteral("Darbuotojai"), QStringLiteral("DAN"),
                {QStringLiteral("Dirbantys"), QStringLiteral("Nedirbantys"), QStringLiteral("Visi")}, &v.who),
         fm::control(
             QString(),
             [tick](QWidget* page) {
                 *tick = new QCheckBox(QStringLiteral("Įtraukti tik jubiliatus"), page);
                 (*tick)->setObjectName(QStringLiteral("TIPAS"));
                 return *tick;
             },
             [tick, &only] { (*tick)->setChecked(only == 1); },
             [tick, &only] {
                 only = (*tick)->isChecked() ? 1 : 0;
                 return true;
             }),
         choice(QStringLiteral("Rūšiavimas:"), QStringLiteral("RUS_POZ"),
                {QStringLiteral("Pagal pavardę"), QStringLiteral("Pagal gimimo datą")}, &v.order)},
        [&] {
            // The checkbox edits only, not v, so the flag has to be carried over before v is
            // copied to the caller.
            v.jubileesOnly = only == 1;
            c = v;
        },
        [&window](fm::FormWindow& w) { window = &w; });
    return r;
}

// The last day must be given, and it is handed on through MIN_DATA, which startHeadcount reads
// once the window is confirmed.
int DARB_SK_F(st::Context& ctx, QWidget* parent) {
    int32_t day = hr::state().MIN_DATA;
    return runWindow(ctx, QStringLiteral("Vidutinis darbuotojų skaičius"), QStringLiteral("DARB_SK_F"), parent,
                     {dateField(QStringLiteral("Data:"), QStringLiteral("MIN_DATA"), &day, given(ctx, &day))},
                     [&day] { hr::state().MIN_DATA = day; });
}

// Writes to the caller's count and date and not to the shared state, and only on confirmation. The
// count is the button's position: 0 two or more, 1 one, 2 all. The date has no check here, so it
// may come back as 0.
int VAIKAI12_F(st::Context& ctx, int& count, int32_t& date, QWidget* parent) {
    int n = count;
    int32_t day = date;
    return runWindow(ctx, QStringLiteral("Vaikai iki 12 metų"), QStringLiteral("VAIKAI12_F"), parent,
                     {choice(QStringLiteral("Vaikai:"), QStringLiteral("VAIK_POZ"),
                             {QStringLiteral(" du ir daugiau"), QStringLiteral(" Vienas"), QStringLiteral(" Visi")}, &n),
                      dateField(QStringLiteral("Data:"), QStringLiteral("DAT"), &day)},
                     [&] {
                         count = n;
                         date = day;
                     });
}

// The field takes 0 to 9999 but the caller gets the remainder by 256, so 14 comes back as 14 and
// 270 also as 14.
int VAIKAI14_F(st::Context& ctx, int& age, int32_t& date, QWidget* parent) {
    // Brings the value into 0 to 255 for negative numbers too, where a plain remainder would stay
    // negative: 300 gives 44 and -1 gives 255.
    int years = ((age % 256) + 256) % 256;
    int32_t day = date;
    return runWindow(ctx, QStringLiteral("Vaikai"), QStringLiteral("VAIKAI14_F"), parent,
                     {dateField(QStringLiteral("Data:"), QStringLiteral("DAT"), &day),
                      fm::numberValue(QStringLiteral("Amžius:"), &years, 0, 9999).named(QStringLiteral("AMZIUS")).width(4)},
                     [&] {
                         // The age is kept in one byte.
                         age = years % 256;
                         date = day;
                     });
}

int ISSILAV_F(st::Context& ctx, QWidget* parent) {
    // The state keeps the level's own number and not its place in the list: the second entry is 5
    // and the last is 1, with 0 for all levels. The texts and the numbers below pair up by
    // position, so moving or adding an entry must be done in both lists.
    int level = hr::state().ISSILAV_POZ;
    return runWindow(
        ctx, QStringLiteral("Išsilavinimas"), QStringLiteral("ISSILAV_F"), parent,
        {choice(QStringLiteral("Išsilavinimas:"), QStringLiteral("ISSILAV_POZ"),
                {QStringLiteral("Visi"), QStringLiteral("Pradinis"), QStringLiteral("Pagrindinis"), QStringLiteral("Profesinis"),
                 QStringLiteral("Vidurinis"), QStringLiteral("Aukštesnysis"), QStringLiteral("Aukštasis ne universitetinis"),
                 QStringLiteral("Aukštasis universitetinis")},
                &level, {0, 5, 4, 7, 3, 2, 6, 1})},
        [&level] { hr::state().ISSILAV_POZ = level; },
        [](fm::FormWindow& w) {
            w.okButton()->setToolTip(QStringLiteral("Patvirtiname duomenis ir uždarome langą"));
            w.cancelButton()->setText(QStringLiteral("&Atsisakyti"));
            w.cancelButton()->setToolTip(QStringLiteral("Atsisakome pakeitimų ir uždarome langą"));
        });
}

// Keeps its period in DATA and DATA1, apart from the LAIK_PR and LAIK_PAB that several other
// windows share, so running it leaves their period alone.
int BAND_LAIK_F(st::Context& ctx, QWidget* parent) {
    int32_t from = hr::state().DATA, to = hr::state().DATA1;
    return runWindow(ctx, QStringLiteral("Bandomasis laikotarpis"), QStringLiteral("BAND_LAIK_F"), parent,
                     {fm::note(QStringLiteral("Laikotarpis:")),
                      dateField(QStringLiteral("Nuo"), QStringLiteral("DATA"), &from,
                                [&ctx, &from](st::Table&) {
                                    // Only a warning: the report runs on an empty start too.
                                    if (from == 0) dlg::MSGF(ctx, 1009);
                                    return true;
                                }),
                      dateField(QStringLiteral("iki "), QStringLiteral("DATA1"), &to)},
                     [&] {
                         hr::state().DATA = from;
                         hr::state().DATA1 = to;
                     });
}

// Neither date has a check, so an empty bound or an end before the start is passed on as entered.
int LAIK_F6(st::Context& ctx, QWidget* parent) {
    int32_t from = hr::state().LAIK_PR, to = hr::state().LAIK_PAB;
    return runWindow(ctx, QStringLiteral("Laikotarpis"), QStringLiteral("LAIK_F6"), parent,
                     {dateField(QStringLiteral("Nuo:"), QStringLiteral("LAIK_PR"), &from),
                      dateField(QStringLiteral("Iki:"), QStringLiteral("LAIK_PAB"), &to)},
                     [&] {
                         hr::state().LAIK_PR = from;
                         hr::state().LAIK_PAB = to;
                     });
}

}  // namespace hr::reports
