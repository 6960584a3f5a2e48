// The contract form from 1 July 2017: its fields, tab by tab.
#include "hr/contracts/contract_form.h"
#include "hr/contracts/contract_types.h"
#include "tables/employees.h"

namespace hr::contracts {

// Builds the contract form for the 2017 rules in the same way as the older one: a flat vector
// whose push order is the form's order, with fields bound to members of the ZMSUT record. The
// contract type and its end stand on the second tab here, and the end date and its text again
// displace each other through their checks. No field computes another one's value: the probation
// end is a date entered directly.
std::vector<fm::Field> ContractForm::fields2017() {
    using R = db::ZMSUT_Rec;
    std::vector<fm::Field> f;
    // Marks a finished page: entries from index `from` to the end of the vector get the group
    // name, except tabs and columns. Call it after the page's last push and before the next tab is
    // added.
    auto tagged = [&f](const QString& group, size_t from) {
        for (size_t i = from; i < f.size(); ++i)
            if (f[i].kind != fm::Kind::Tab && f[i].kind != fm::Kind::Column) f[i].groups << group;
    };
    auto& ctx = ctx_;
    (void)ctx;
    f.push_back(fm::tab(QStringLiteral("Pagrindinė informacija")));
    size_t from = f.size();
    head(f, 37);
    f.push_back(fm::column());
    f.push_back(clauseOf(&R::DS_VIETA, QStringLiteral("Darbo sutarties vieta:"), 11));
    f.push_back(fm::note(QStringLiteral("Sutarties sąlygos (1.1 punktas):")));
    f.push_back(clauseOf(&R::DS_SALYG, QString(), 22).chars(40));
    f.push_back(fm::note(QStringLiteral("Darbo užmokestis (1.3 punktas):")));
    for (auto m : {&R::UZMOK, &R::UZMOK1, &R::UZMOK2, &R::UZMOK3, &R::UZMOK4, &R::UZMOK5, &R::UZMOK6})
        f.push_back(clause(m, QString(), 4));
    tagged(QStringLiteral("tab1"), from);

    f.push_back(fm::tab(QStringLiteral("1 tęsinys")));
    from = f.size();
    std::vector<std::pair<QString, QVariant>> types;
    // The items do not depend on the type stored in the record, whereas the older form passes that
    // type in to build its list.
    for (const auto& [text, value] : form2017Items()) types.emplace_back(text, value);
    f.push_back(fm::options(&R::SUT_TIPAS, QStringLiteral("Sutarties tipas:"), types));
    f.push_back(
        fm::date(&R::TIPAS_DAT, QStringLiteral("iki")).enabledWhen([](R& r) { return r.SUT_TIPAS != 0; }).check([this](R& r) {
            // Compared with DPDAT of the card in the ZM01D buffer, not with the contract's own
            // DPDAT, so that buffer must hold the employee's card while the form is open.
            if (r.TIPAS_DAT > ctx_.table<db::ZM01D>().rec.DPDAT.value() && !r.TIPAS_DAT2.str().trimmed().isEmpty()) {
                r.TIPAS_DAT2 = QString();
                if (w_) w_->load();
            }
            return true;
        }));
    // A text that is not blank clears the date, as the date's check clears the text. Whichever of
    // the two was checked last with a value stays.
    f.push_back(clauseOf(&R::TIPAS_DAT2, QStringLiteral("(2 punktas)"), 3).check([this](R& r) {
        if (!r.TIPAS_DAT2.str().trimmed().isEmpty() && r.TIPAS_DAT != 0) {
            r.TIPAS_DAT = 0;
            if (w_) w_->load();
        }
        return true;
    }));
    f.push_back(clause(&R::TIPAS_DAT3, QString(), 3));
    f.push_back(clause(&R::TIPAS_DAT4, QString(), 3));
    f.push_back(fm::note(QStringLiteral("Sutarties terminas (3 punktas)")));
    f.push_back(clauseOf(&R::ISBAND_DAT, QString(), 44));
    f.push_back(clauseOf(&R::ISB_LAIK, QString(), 44));
    f.push_back(clause(&R::ISBAND_D2, QString(), 44));
    f.push_back(fm::date(&R::ISB_PB_DAT, QStringLiteral("Bandomasis laikotarpis iki")));
    f.push_back(fm::column());
    f.push_back(fm::note(QStringLiteral("Nustatoma darbo dienos (pamainos, darbo savaitės) trukmė (4 punktas)")));
    f.push_back(clause(&R::NDDT, QString(), 55));
    f.push_back(fm::note(QStringLiteral("Papildomos darbo sutarties sąlygos (5 punktas):")));
    for (auto m : {&R::SUTA7, &R::SUTA7_1, &R::SUTA7_2}) f.push_back(clause(m, QString(), 77));
    tagged(QStringLiteral("tab2"), from);

    f.push_back(fm::tab(QStringLiteral("2 tęsinys")));
    f.push_back(fm::note(QStringLiteral("Darbuotojo ir darbdavio tarpusavio įsipareigojimai (6 punktas):")));
    for (auto m : {&R::DARBD_ISP, &R::DARBD_ISP1, &R::DARBD_ISP2}) f.push_back(clause(m, QString(), 5));
    // The employee's obligations are one run of twelve lines broken by the column entry: six stand
    // below the employer's three, the other six open the next column. Both loops pass the same
    // number, 6, to clause().
    for (auto m : {&R::DARBU_ISP, &R::DARBU_ISP1, &R::DARBU_ISP2, &R::DARBU_ISP3, &R::DARBU_ISP4, &R::DARBU_ISP5})
        f.push_back(clause(m, QString(), 6));
    f.push_back(fm::column());
    for (auto m : {&R::DARBU_ISP6, &R::DARBU_ISP7, &R::DARBU_ISP8, &R::DARBU_ISP9, &R::DARBU_ISPA, &R::DARBU_ISPB})
        f.push_back(clause(m, QString(), 6));
    f.push_back(fm::note(QStringLiteral("Kasmetinių atostogų suteikimo tvarka (8 punktas):")));
    f.push_back(clause(&R::SUTA8, QString(), 88));
    return f;
}

}  // namespace hr::contracts
