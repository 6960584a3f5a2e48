// "Darbuotojų sąrašo parametrai" (ATA05_F): the configurable list's
// parameters, a form over the military-record table whose fields are the
// process-wide parameters, so confirming it writes nothing; and its start
// A05_R_S.
#include "dialogs/messages.h"
#include "dialogs/values.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/employees/employees.h"
#include "hr/reports/ata05.h"
#include "hr/reports/windows.h"
#include "refs/pavad.h"
#include "refs/pavad_t1.h"
#include "report/param_window.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "tables/workfiles.h"
#include "ui/checkopen.h"
#include "users/groups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace hr::reports {

namespace {

using Items = std::vector<std::pair<const char*, const char*>>;

// A drop list of options kept in a text parameter (its stored code).
fm::Field optionValue(const QString& label, const QString& name, QString* v, const Items& items,
                      std::function<void()> changed = {}) {
    // The widget exists only once the page is built, so the three callbacks share this slot: the
    // first fills it, and loading and taking read the box through it. Both of those need the page
    // to have been built.
    auto box = std::make_shared<QComboBox*>(nullptr);
    return fm::control(
        label,
        [box, name, items, changed, v](QWidget* page) {
            auto* c = new QComboBox(page);
            c->setObjectName(name);
            for (const auto& [text, code] : items) c->addItem(QString::fromUtf8(text), QString::fromLatin1(code));
            // The new code goes into the parameter before the callback runs, so the callback can
            // test it, and a reload made there shows the new choice and not the old one. Qt sends
            // activated for a user's choice and not for setCurrentIndex, so loading the field does
            // not start the callback.
            if (changed)
                QObject::connect(c, &QComboBox::activated, c, [c, v, changed](int) {
                    *v = c->currentData().toString();
                    changed();
                });
            *box = c;
            return c;
        },
        [box, v] {
            // findData gives -1 for a code the list lacks, and the first item is shown instead.
            // Taking the field then stores that first item's code: an order of "7" shows as
            // "Pavardę, vardą" and comes back as "0".
            const int i = (*box)->findData(*v);
            (*box)->setCurrentIndex(i < 0 ? 0 : i);
        },
        [box, v] {
            *v = (*box)->currentData().toString();
            return true;
        });
}

// Works like optionValue, with the same shared slot, for a bool. The label is empty because the
// check box carries its own text.
fm::Field tickValue(const QString& text, const QString& name, bool* v) {
    auto box = std::make_shared<QCheckBox*>(nullptr);
    return fm::control(
        QString(),
        [box, name, text](QWidget* page) {
            auto* c = new QCheckBox(text, page);
            c->setObjectName(name);
            *box = c;
            return c;
        },
        [box, v] { (*box)->setChecked(*v); },
        [box, v] {
            *v = (*box)->isChecked();
            return true;
        });
}

// A numeric code field with a lookup, bound straight to the number behind v. The bounds 0 to 32767
// are the non-negative range of a 16-bit integer. The caller keeps v alive as long as the window,
// since the field holds the pointer.
template <typename T>
fm::Field codeOf(const QString& label, const QString& name, T* v, fm::Lookup l) {
    return fm::codeValue(label, fm::shownNumber(v), fm::takenNumber(v, 0, 32767), std::move(l)).named(name);
}

}  // namespace

// Edits a local copy of the parameters: the fields point into p or into the three texts below, and
// completing the form stores the copy. The response is both left in GLOBALRESPONSE and returned,
// so a caller may use either.
int ATA05_F(st::Context& ctx, QWidget* parent) {
    auto& army = ctx.table<db::ARMIJA>();
    // Held until the function returns, because callbacks that run while the window is open read
    // these tables, as the employee name lookup does with ZM01D.
    ui::TableUses uses{ui::TableUses::Use(army), ui::TableUses::Use(ctx.table<db::GRUPES>()),
                       ui::TableUses::Use(ctx.table<db::PAVAD>(), 0), ui::TableUses::Use(ctx.table<db::ZM01D>())};
    // Taken once, at the start: parameters changed by a caller must be in place before this call
    // to show in the window.
    A05Params p = A05Params::current();
    fm::FormDecl d = rpt::parameterForm(ctx, QStringLiteral("Darbuotojų sąrašo parametrai"), army);
    // These three parameters are integers, while optionValue works on text codes, so the window
    // edits text copies. For the position the code is one less than the number shown: choosing "2"
    // keeps "1", and "Visi" keeps "9", the value for every position.
    QString contract = QString::number(p.contract);
    QString position = QString::number(p.position);
    QString order = QString::number(p.order);
    // The text copies must be turned back into numbers before store, or the stored contract type,
    // position and order would be the ones the window opened with. Until this runs the edits live
    // in p and the three texts alone.
    d.complete = [&](st::Table&) {
        p.contract = contract.toInt();
        p.position = position.toInt();
        p.order = order.toInt();
        p.store();
        return true;
    };
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("ATA05_F"));
    // A window that cannot be prepared counts as cancelled, so A05_R_S treats it like a user who
    // backed out.
    if (!w.prepare()) return fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;

    // A code the list lacks opens its picker as it is typed; on "Tęsti"
    // the unit, collective and education codes answer message 2008.
    auto checked = [&](int list, refs::Picker picker) {
        fm::Lookup l = refs::listLookup(ctx, list, picker);
        // While the form is being confirmed each code passes as existing, so the picker stays shut
        // and the field's own check gives the answer. The original test is copied into e before
        // l.exists is replaced; calling l.exists from inside would make the function call itself.
        l.exists = [&w, e = l.exists](int code) { return w.confirming() || e(code); };
        return l;
    };
    // Keeps the address of the code and reads it when the check runs, so it judges the value in
    // the field by then and not the one present when the form was built.
    auto e1 = [&ctx](int list, int* code) { return [&ctx, list, code](st::Table&) { return refs::A05_F_E1(ctx, list, *code); }; };
    fm::Lookup employees = emp::staffLookup(ctx);
    // Number 0 means no single employee, so the text shown is that of the selection group, asked
    // for with the same numbers 3, 6, 1 as the "[...]" button uses. Another number is looked up in
    // ZM01D by its key.
    employees.name = [&ctx](int tn) {
        if (tn == 0) return usr::GRUPES_S(ctx, 3, 6, 1, 0);
        auto& c = ctx.table<db::ZM01D>();
        c.clear();
        // The narrowing loses nothing, as the field is bounded to 0 to 32767.
        c.rec.TN = int16_t(tn);
        const QString name = c.get(db::ZM01D::TN_KEY) ? c.rec.PVT.str() : QString();
        // A number that is not found gives an empty name; clearing the error keeps that failed
        // read from being taken for an error later.
        ctx.error().clear();
        return name;
    };
    // Each number is accepted, so an unknown one does not open the picker; it just shows no name.
    employees.exists = [](int) { return true; };
    // The same address goes to the field and to its check, so both work on one value. Department
    // and nationality are built with codeOf directly and have neither the confirming exception nor
    // this check.
    auto codeField = [&](const QString& label, const QString& name, int* v, int list, refs::Picker picker) {
        fm::Field f = codeOf(label, name, v, checked(list, picker));
        f.check = e1(list, v);
        return f;
    };
    // A date after today answers message 4002; an end before its start
    // 4009 (the birth, hiring, dismissal and incentive ranges).
    auto notFuture = [&ctx](int32_t* d) {
        // A date of 0 means not given and passes, and today itself passes too.
        return [&ctx, d](st::Table&) {
            if (*d == 0 || *d <= app::today()) return true;
            dlg::MSGF(ctx, 4002);
            return false;
        };
    };
    // The future test comes first, so an end that is both after today and before its start answers
    // 4002. With an open start the order is not tested, and an end equal to its start passes as a
    // one-day range.
    auto rangeEnd = [&ctx](int32_t* from, int32_t* to) {
        return [&ctx, from, to](st::Table&) {
            if (*to != 0 && *to > app::today()) {
                dlg::MSGF(ctx, 4002);
                return false;
            }
            if (*to != 0 && *from != 0 && *to < *from) {
                dlg::MSGF(ctx, 4009);
                return false;
            }
            return true;
        };
    };
    // Has no check of its own: the contract end and the first day of sickness use it directly and
    // so may lie after today.
    auto date = [](const QString& label, const QString& name, int32_t* v) {
        return fm::dateValue(label, v).named(name).calendar(QStringLiteral("Parinkite datą"));
    };
    auto checkedDate = [&](const QString& label, const QString& name, int32_t* v, std::function<bool(st::Table&)> c) {
        fm::Field f = date(label, name, v);
        f.check = std::move(c);
        return f;
    };
    // Built apart from the other dates because its calendar has a different title.
    fm::Field workedFrom = fm::dateValue(QStringLiteral("Dirbo:"), &p.workedFrom)
                               .named(QStringLiteral("A05_DIRBO"))
                               .calendar(QStringLiteral("Pasirinkite datą"));
    // Follows the same rule as notFuture: no date, or one up to and including today.
    workedFrom.check = [&ctx, &p](st::Table&) {
        if (p.workedFrom == 0 || p.workedFrom <= app::today()) return true;
        dlg::MSGF(ctx, 4002);
        return false;
    };
    // Unlike rangeEnd, it sets no limit at today. An empty end passes whatever the start is. The
    // sickness range passes needsStart true, so an end without a start answers 5019; the
    // employment range passes false, and an end alone is a valid filter there.
    auto notBefore = [&ctx](int32_t* from, int32_t* to, bool needsStart) {
        return [&ctx, from, to, needsStart](st::Table&) {
            if (*to == 0) return true;
            if (*from != 0 && *to < *from) {
                dlg::MSGF(ctx, 5005);
                return false;
            }
            if (needsStart && *from == 0) {
                dlg::MSGF(ctx, 5019);
                return false;
            }
            return true;
        };
    };
    // Filled while the fields are built, through as() on the "iki" date. The contract type's
    // callback and afterEvent use it, so neither may run before w.build.
    fm::Handle<QWidget> contractEnd;
    const Items none{{"Nenurodyta", "N"}};
    // Puts "Nenurodyta" with code "N" in front of the given items. Being first, it is also what
    // optionValue falls back to when the stored code is unknown.
    auto with = [&none](Items more) {
        Items all = none;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // Most options bind straight to p, but contract, position and order bind to their text copies.
    // A range is compared on its end field; the start is tested at most against today.
    w.build({
        fm::tab(QStringLiteral("Parametrai")),
        fm::codeValue(QStringLiteral("Darbuotojas:"), fm::shownNumber(&p.tn), fm::takenNumber(&p.tn, 0, 32767), employees)
            .named(QStringLiteral("TNA")),
        fm::control(
            QString(),
            [&](QWidget* page) {
                auto* b = new QPushButton(QStringLiteral("[...]"), page);
                b->setObjectName(QStringLiteral("GRUPES"));
                // Qt makes a push button inside a dialog auto-default, so it would answer Enter
                // while focused; turning that off keeps Enter from opening the group picker.
                b->setAutoDefault(false);
                b->setToolTip(QStringLiteral("Darbuotojų grupė"));
                // The button holds no parameter: its load does nothing and its take just succeeds.
                // Its work is to open the group editor, whose group is the one the name lookup
                // shows for employee number 0.
                QObject::connect(b, &QPushButton::clicked, &w, [&] {
                    w.pick([&] {
                        usr::GRUPES_T(ctx, 3, 6, 1, &w);
                        return true;
                    });
                });
                return b;
            },
            [] {}, [] { return true; }),
        codeOf(QStringLiteral("Departamentas:"), QStringLiteral("A05_DEP"), &p.department,
               refs::listLookup(ctx, 170, refs::PAV_T_E_170)),
        codeField(QStringLiteral("Struktūrinis padalinys:"), QStringLiteral("A05_ST"), &p.unit, 2, refs::PAV_T_E_2),
        codeField(QStringLiteral("Kolektyvas:"), QStringLiteral("A05_KKL"), &p.collective, 9, refs::PAV_T_E_9),
        fm::value(
            QStringLiteral("Kolektyvo grupė:"), [&p] { return p.collectiveGroup; },
            [&p](const QString& t) {
                // Longer text is cut to its first 10 characters without a message.
                p.collectiveGroup = t.left(10);
                return true;
            })
            .named(QStringLiteral("A05_KKL_GRUPE")),
        optionValue(QStringLiteral("Lytis:"), QStringLiteral("A05_L"), &p.sex, with({{"Moteris", "M"}, {"Vyras", "V"}})),
        optionValue(QStringLiteral("Darbovietė:"), QStringLiteral("A05_MMK"), &p.workplace,
                    with({{"Pagrindinė", "1"}, {"Nepagrindinė", "2"}})),
        optionValue(QStringLiteral("Etato Nr.:"), QStringLiteral("A05_ET_NR"), &position,
                    {{"1", "0"}, {"2", "1"}, {"3", "2"}, {"4", "3"}, {"Visi", "9"}}),
        optionValue(QStringLiteral("Etatas:"), QStringLiteral("A05_ETAT"), &p.rate, with({{"Pilnas", "1"}, {"Nepilnas", "0"}})),
        optionValue(QStringLiteral("Socialinė grupė:"), QStringLiteral("A05_GRUPE"), &p.social,
                    with({{"Tarnautojas", "0"}, {"Darbininkas", "1"}})),
        optionValue(QStringLiteral("Išsimokslinimas:"), QStringLiteral("A05_ISM"), &p.education,
                    with({{"Aukštasis universitetinis", "1"},
                          {"Aukštasis neuniversitetinis", "6"},
                          {"Aukštesnysis", "2"},
                          {"Vidurinis", "3"},
                          {"Profesinis", "7"},
                          {"Pagrindinis", "4"},
                          {"Pradinis", "5"}})),
        fm::column(),
        codeField(QStringLiteral("Mokymosi įstaiga:"), QStringLiteral("A05_IST"), &p.school, 36, refs::PAV_T_E_36),
        codeField(QStringLiteral("Specialybė:"), QStringLiteral("A05_SPEC"), &p.speciality, 31, refs::PAV_T_E_31),
        codeField(QStringLiteral("Kvalifikacija:"), QStringLiteral("A05_KVAL"), &p.qualification, 35, refs::PAV_T_E_35),
        codeField(QStringLiteral("Profesija:"), QStringLiteral("A05_PRF"), &p.profession, 32, refs::PAV_T_E_32),
        codeField(QStringLiteral("Pareigos:"), QStringLiteral("A05_PAR"), &p.post, 33, refs::PAV_T_E_33),
        fm::value(
            QStringLiteral("Fragmentas:"), [&p] { return p.fragment; },
            [&p](const QString& t) {
                // Cut to the first 35 characters, again without a message.
                p.fragment = t.left(35);
                return true;
            })
            .named(QStringLiteral("PAR_FRAG")),
        fm::tab(QStringLiteral("Tęsinys")),
        optionValue(QStringLiteral("Sutarties tipas:"), QStringLiteral("A05_SUT"), &contract,
                    {{"Nenurodyta", "0"}, {"Neterminuota", "2"}, {"Terminuota", "1"}},
                    [&] {
                        // Only a fixed term has an end; another choice clears it.
                        if (contract != QLatin1String("1")) p.contractEnd = 0;
                        // Reloading shows the end date just cleared. The choice itself survives,
                        // since optionValue has already written it to contract.
                        w.load();
                        // Has to come before setFocus: Qt gives no focus to a disabled widget, and
                        // the date stays disabled until this enables it for "1".
                        w.afterEvent();
                        if (contract == QLatin1String("1")) contractEnd->setFocus();
                    }),
        date(QStringLiteral("iki"), QStringLiteral("A05_SUTD"), &p.contractEnd).as(contractEnd),
        optionValue(
            QStringLiteral("Šeimyninė padėtis:"), QStringLiteral("A05_SPD"), &p.family,
            with({{"Vedęs(ištekėjusi)", "1"}, {"Nevedęs(netekėjusi)", "2"}, {"Išsiskyręs(-usi)", "3"}, {"Našlys(-ė)", "4"}})),
        optionValue(QStringLiteral("Paskatinimas/nuobauda:"), QStringLiteral("A05_PN"), &p.incentive,
                    with({{"Paskatinimas", "0"}, {"Nuobauda", "1"}})),
        checkedDate(QStringLiteral("nuo:"), QStringLiteral("A05_PN1"), &p.incentiveFrom, notFuture(&p.incentiveFrom)),
        checkedDate(QStringLiteral("iki:"), QStringLiteral("A05_PN2"), &p.incentiveTo,
                    rangeEnd(&p.incentiveFrom, &p.incentiveTo)),
        optionValue(QStringLiteral("Atostogos:"), QStringLiteral("A05_AT"), &p.vacation,
                    with({{"Pagrindinės", "0"},
                          {"Papildomos", "1"},
                          {"Nėštumo ir gimdymo", "2"},
                          {"Vaiko priežiūros", "3"},
                          {"Mokymosi", "4"},
                          {"Nemokamos", "5"}})),
        checkedDate(QStringLiteral("Gimimo data nuo:"), QStringLiteral("A05_GMD1"), &p.bornFrom, notFuture(&p.bornFrom)),
        checkedDate(QStringLiteral("iki:"), QStringLiteral("A05_GMD2"), &p.bornTo, rangeEnd(&p.bornFrom, &p.bornTo)),
        checkedDate(QStringLiteral("Priimtas į darbą nuo:"), QStringLiteral("A05_DP1"), &p.hiredFrom, notFuture(&p.hiredFrom)),
        checkedDate(QStringLiteral("iki:"), QStringLiteral("A05_DP2"), &p.hiredTo, rangeEnd(&p.hiredFrom, &p.hiredTo)),
        checkedDate(QStringLiteral("Atleistas iš darbo nuo:"), QStringLiteral("A05_AT1"), &p.leftFrom, notFuture(&p.leftFrom)),
        checkedDate(QStringLiteral("iki:"), QStringLiteral("A05_AT2"), &p.leftTo, rangeEnd(&p.leftFrom, &p.leftTo)),
        fm::column(),
        workedFrom,
        checkedDate(QStringLiteral("iki:"), QStringLiteral("A05_DIRBO_IKI"), &p.workedTo,
                    notBefore(&p.workedFrom, &p.workedTo, false)),
        tickValue(QStringLiteral("Dirbo visą laikotarpį"), QStringLiteral("A05_VISO_DIRB"), &p.wholePeriod),
        date(QStringLiteral("Sirgo:"), QStringLiteral("A05_SIRGO"), &p.sickFrom),
        checkedDate(QStringLiteral("iki:"), QStringLiteral("A05_SIRGO_IKI"), &p.sickTo, notBefore(&p.sickFrom, &p.sickTo, true)),
        optionValue(QStringLiteral("Darbingumo lygis:"), QStringLiteral("A05_INV_GR"), &p.capacity,
                    {{"Visi", "Visi"}, {">= 60 %", "0"}, {"30 - 55 %", "1"}, {"<= 25 %", "2"}}),
        codeOf(QStringLiteral("Tautybė:"), QStringLiteral("TA"), &p.nationality, refs::listLookup(ctx, 34, refs::PAV_T_E_34)),
        optionValue(QStringLiteral("Karinė tarnyba:"), QStringLiteral("A05_TINK"), &p.army,
                    {{"Visi", "V"}, {"Tinkami", "T"}, {"Netinkami", "N"}})
            .tipped(QStringLiteral("Tinkamas karinei tarnybai ar ne")),
        optionValue(QStringLiteral("Rūšiuoti pagal:"), QStringLiteral("A05_RUSTVRK"), &order,
                    {{"Pavardę, vardą", "0"},
                     {"Padalinį, pavardę", "1"},
                     {"Kolektyvą, pavardę", "2"},
                     {"Priėmimo datą", "6"},
                     {"Tabelinį Nr.", "3"},
                     {"Padalinį, tab. Nr.", "4"},
                     {"Kolektyvą, tab. Nr.", "5"}}),
        fm::dateValue(QStringLiteral("Darbuotojų amžius nurodytai datai:"), &p.ageDate).named(QStringLiteral("G_MET")),
    });
    w.okButton()->setText(QStringLiteral("&Tęsti"));
    w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
    // The end date can be edited for a fixed term alone, the same "1" that the choice's callback
    // tests.
    w.afterEvent = [&] { w.setEnabled(contractEnd, contract == QLatin1String("1")); };
    w.load();
    // No event has happened yet when the window opens, so the enabled state is set by hand to
    // match the contract type just loaded.
    w.afterEvent();
    return fm::GLOBALRESPONSE(ctx) = w.run();
}

// Returns true when the window was not completed, so true tells the caller to stop and false to go
// on with the list.
bool A05_R_S(st::Context& ctx, QWidget* parent) {
    // The employment-history warnings silenced in an earlier list speak again.
    hr::state().ATA.NUTRAUKTI_CIKLA = false;
    // Must come before ATA05_F, which copies the parameters as its first steps; a later reset
    // would not reach the window.
    A05Params::resetForRun(app::today());
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    return ATA05_F(ctx, parent) != fm::RS_COMPLETED;
}

}  // namespace hr::reports
