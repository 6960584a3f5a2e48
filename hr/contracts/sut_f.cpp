// The contract form before 1 July 2017: its fields, tab by tab.  Every
// clause line offers its list of standard texts.
#include "hr/contracts/contract_form.h"
#include "hr/contracts/contract_rules.h"
#include "hr/contracts/contract_types.h"
#include "tables/employees.h"

namespace hr::contracts {

// Builds the older contract form as one flat vector in which tab, column and note entries stand
// among the fields, so the order of the pushes is the order of the form. The fields are bound to
// members of the ZMSUT record by pointer. Some of them carry checks that change a second member of
// the same record and then reload the window through w_, if it is set. The end date TIPAS_DAT and
// the text TIPAS_DAT2 displace each other in this way, and the probation length fills in its end
// date with the help of the shared s_->openMonths.
std::vector<fm::Field> ContractForm::fieldsOlder() {
    using R = db::ZMSUT_Rec;
    std::vector<fm::Field> f;
    // Adds the group name to the entries from index `from` to the present end of the vector. Tab
    // and column entries are passed over, notes are not. It must run after the last push of its
    // page, because entries added later are not reached.
    auto tagged = [&f](const QString& group, size_t from) {
        for (size_t i = from; i < f.size(); ++i)
            if (f[i].kind != fm::Kind::Tab && f[i].kind != fm::Kind::Column) f[i].groups << group;
    };
    f.push_back(fm::tab(QStringLiteral("Pagrindinė informacija")));
    // Taken after the tab entry and before head(), so that whatever head() appends falls into
    // group tab1 too.
    size_t from = f.size();
    head(f, 33);
    f.push_back(fm::column());
    f.push_back(fm::note(QStringLiteral("Kitos būtinosios darbo sutarties sąlygos (1.3 punktas):")));
    for (auto m : {&R::SUTA1_31, &R::SUTA1_32}) f.push_back(clause(m, QString(), 45));
    // A stored 2017 type is offered by its 2017 name and stays unless
    // another is chosen.
    std::vector<std::pair<QString, QVariant>> types;
    for (const auto& [text, value] : olderFormItems(ctx_.table<db::ZMSUT>().rec.SUT_TIPAS)) types.emplace_back(text, value);
    f.push_back(fm::options(&R::SUT_TIPAS, QStringLiteral("2, punktas  Sutarties tipas:"), types));
    f.push_back(
        fm::date(&R::TIPAS_DAT, QStringLiteral("iki")).enabledWhen([](R& r) { return r.SUT_TIPAS != 0; }).check([this](R& r) {
            // A date later than the employee's DPDAT on the card replaces the text, so the
            // contract does not keep two ends. An earlier or equal date leaves the text as it is.
            if (r.TIPAS_DAT > ctx_.table<db::ZM01D>().rec.DPDAT.value() && !r.TIPAS_DAT2.str().trimmed().isEmpty()) {
                r.TIPAS_DAT2 = QString();
                if (w_) w_->load();
            }
            return true;
        }));
    // The opposite direction: a text that is not blank sets the date back to 0. The window is
    // reloaded only when there was a date to remove.
    f.push_back(clauseOf(&R::TIPAS_DAT2, QString(), 3).check([this](R& r) {
        if (!r.TIPAS_DAT2.str().trimmed().isEmpty() && r.TIPAS_DAT != 0) {
            r.TIPAS_DAT = 0;
            if (w_) w_->load();
        }
        return true;
    }));
    f.push_back(clause(&R::TIPAS_DAT3, QString(), 3));
    f.push_back(clause(&R::TIPAS_DAT4, QString(), 3));
    tagged(QStringLiteral("tab1"), from);

    f.push_back(fm::tab(QStringLiteral("1 tęsinys")));
    from = f.size();
    f.push_back(fm::note(QStringLiteral("Darbo užmokestis (3 punktas):")));
    for (auto m : {&R::UZMOK, &R::UZMOK1, &R::UZMOK2, &R::UZMOK3, &R::UZMOK4}) f.push_back(clause(m, QString(), 4));
    f.push_back(fm::note(QStringLiteral("Išbandymo laikotarpis (4 punktas)")));
    auto s = s_;
    // The end date is worked out again only when the months differ from openMonths, so an end date
    // typed by hand survives a check with the months unchanged. With openMonths at 3, an entry of
    // 3 changes nothing; an entry of 2 recomputes ISBAND_DAT from DPDAT and stores 2, so the next
    // check with 2 does nothing.
    f.push_back(fm::number(&R::ISBAND_LAIK, QStringLiteral("Išbandymo laikotarpis:"), QStringLiteral("@n_2B"))
                    .chars(2)
                    .check([this, s](R& r) {
                        if (r.ISBAND_LAIK != s->openMonths) {
                            r.ISBAND_DAT = probationEnd(r.DPDAT, r.ISBAND_LAIK);
                            s->openMonths = r.ISBAND_LAIK;
                            if (w_) w_->load();
                        }
                        return true;
                    }));
    f.push_back(clauseOf(&R::ISBAND_DAT, QStringLiteral("mėnesiais iki"), 44));
    f.push_back(clauseOf(&R::ISB_LAIK, QString(), 44));
    f.push_back(clause(&R::ISBAND_D2, QString(), 44));
    f.push_back(fm::column());
    f.push_back(fm::note(QStringLiteral("Nustatoma darbo dienos (pamainos,darbo savaitės) trukmė (5 punktas)")));
    f.push_back(clause(&R::NDDT, QString(), 55));
    f.push_back(fm::note(QStringLiteral("Nustatomas ne visas darbo laikas (6 punktas):")));
    for (auto m : {&R::SUTRUP, &R::SUTRUP1, &R::SUTRUP2, &R::SUTRUP3}) f.push_back(clause(m, QString(), 66));
    tagged(QStringLiteral("tab2"), from);

    f.push_back(fm::tab(QStringLiteral("2 tęsinys")));
    f.push_back(fm::note(QStringLiteral("Kitos darbo sutarties sąlygos, dėl kurių šalys sulygsta (7 punktas):")));
    for (auto m : {&R::SUTA7, &R::SUTA7_1, &R::SUTA7_2}) f.push_back(clause(m, QString(), 77));
    f.push_back(fm::note(QStringLiteral("Kasmetinių atostogų suteikimo tvarka (8 punktas):")));
    f.push_back(clause(&R::SUTA8, QString(), 88));
    f.push_back(fm::note(QStringLiteral("Darbdavio įsipareigojimai (9 punktas):")));
    for (auto m : {&R::DARBD_ISP, &R::DARBD_ISP1, &R::DARBD_ISP2}) f.push_back(clause(m, QString(), 5));
    f.push_back(fm::column());
    f.push_back(fm::note(QStringLiteral("Darbuotojo įsipareigojimai (10 punktas):")));
    for (auto m : {&R::DARBU_ISP, &R::DARBU_ISP1, &R::DARBU_ISP2, &R::DARBU_ISP3, &R::DARBU_ISP4, &R::DARBU_ISP5, &R::DARBU_ISP6,
                   &R::DARBU_ISP7})
        f.push_back(clause(m, QString(), 6));
    return f;
}

}  // namespace hr::contracts
