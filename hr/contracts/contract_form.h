// What the two contract forms share: the declaration of the form (priming,
// numbering, the writes that go with the contract), the field rules, the
// reference and clause lookups.  Each form lays out its own fields.
#pragma once

#include "forms/fields.h"
#include "forms/form.h"
#include "tables/staff.h"

#include <memory>

namespace hr::contracts {

struct ContractFormState {
    bool form2017 = true;
    int request = 0;
    int32_t openDate = 0;    // the contract date at opening
    uint8_t openMonths = 0;  // the probation months at opening
    db::ZMSUT_Rec opened{};  // the contract as it came to the form
    int32_t proposed = 0;    // the number proposed to a new contract
};

class ContractForm {
public:
    ContractForm(st::Context& ctx, bool form2017, QWidget* parent);
    // Runs the form on the context's request; leaves the response.
    void run();

private:
    using R = db::ZMSUT_Rec;
    std::vector<fm::Field> fields2017();
    std::vector<fm::Field> fieldsOlder();
    // The fields of the first tab both forms begin with.
    void head(std::vector<fm::Field>& f, int signatoryList);
    fm::FieldOf<R> clause(st::Str<120> R::*m, const QString& label, int kind);
    fm::FieldOf<R> clause(st::Str<100> R::*m, const QString& label, int kind);
    template <int N>
    fm::FieldOf<R> clauseOf(st::Str<N> R::*m, const QString& label, int kind);
    fm::FieldOf<R> code(st::Short R::*m, const QString& label, int list, bool required);
    template <int N>
    fm::FieldOf<R> name(st::Str<N> R::*m, const QString& label, int list, bool withPosition);
    bool message(int nr);
    void colourTabs(int left);
    R& rec();

    st::Context& ctx_;
    QWidget* parent_;
    std::shared_ptr<ContractFormState> s_;
    fm::FormDecl d_;
    fm::FormWindow* w_ = nullptr;
};

}  // namespace hr::contracts
