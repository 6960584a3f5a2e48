/*
 * Looks for records that still refer to a reference-list entry and words the refusal shown when it
 * is to be deleted or recoded. usageOf picks by list number which tables and fields to search, and
 * returns a line for each place found. PAV_T_P2 wraps it for callers that read the process-wide
 * texts, and refusalTexts supplies the wording by list. The searches move through the context's
 * own table buffers, so KeepBuffers copies these beforehand and writes them back on leaving.
 */
#include "refs/usage.h"

#include "dialogs/mem.h"
#include "forms/form_core.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/suite.h"

#include <functional>
#include <vector>

namespace refs {

namespace {

// Keeps the buffers of the tables a check reads, and puts them back.
class KeepBuffers {
public:
    // Takes plain pointers, so the tables must outlive this object; here they belong to the
    // context.
    explicit KeepBuffers(std::vector<st::Table*> ts) : ts_(std::move(ts)) {
        for (auto* t : ts_) {
            copies_.push_back(fm::RecordCopy::of(*t));
            positions_.push_back(t->position());
        }
    }
    ~KeepBuffers() {
        // Done in the destructor so the records come back on whichever way the check ends.
        for (size_t i = 0; i < ts_.size(); ++i) copies_[i].into(*ts_[i]);
    }

private:
    std::vector<st::Table*> ts_;
    std::vector<fm::RecordCopy> copies_;
    std::vector<int64_t> positions_;
};

// The first record along `key` whose first component is not below `code`;
// used when it equals it.
template <typename D, typename F>
bool firstNotBelow(st::Tbl<D>& t, int key, F field, int code) {
    // A table that is not open counts as holding no use of the entry.
    if (!t.isOpen()) return false;
    t.clear();
    field(t.rec) = int16_t(code);
    t.setFrom(key);
    // The start need not be a match, so the value is compared again: looking for 7 among 3, 5 and
    // 9 lands on 9 and answers false.
    return t.next() && field(t.rec) == code;
}

// Any record in file order whose field equals `code`.
template <typename D, typename F>
bool anyInFileOrder(st::Tbl<D>& t, F field, int code) {
    if (!t.isOpen()) return false;
    t.set(-1);
    // May read the whole table when there is no match; it serves the fields searched here without
    // a key.
    while (t.next())
        if (field(t.rec) == code) return true;
    return false;
}

}  // namespace

// Answers by list number; a list with no case below comes back with no lines, which reads as
// unused. Within a case, tables that are closed are passed over, so an empty answer covers the
// open ones only.
Usage usageOf(st::Context& ctx, int list, int code, const QString& name) {
    auto& korta = ctx.table<db::KORTA>();
    auto& medkor = ctx.table<db::MEDKOR>();
    auto& zm = ctx.table<db::ZM01D>();
    auto& zum = ctx.table<db::ZUM01>();
    // Must stand before the first search, as each search overwrites the buffers the caller may be
    // working in.
    KeepBuffers keep({&korta, &medkor, &zm, &zum});
    Usage u;
    const QString inAssets = QStringLiteral("- pagrindinių priemonių kortelėse.");
    const QString inEmployees = QStringLiteral("- darbuotojų žinyne.");
    const QString inOperations = QStringLiteral("- ūkinių operacijų žinyne.");
    switch (list) {
        case 1:
            if (firstNotBelow(
                    korta, db::KORTA::G_KEY, [](auto& r) -> st::Short& { return r.G; }, code))
                u.tekst3 = inAssets;
            if (firstNotBelow(
                    medkor, db::MEDKOR::MA_KEY, [](auto& r) -> st::Short& { return r.MA; }, code))
                u.tekst4 = QStringLiteral("- materialinių vertybių kortelėse.");
            break;
        case 2:
            if (anyInFileOrder(
                    korta, [](auto& r) -> st::Short& { return r.ST; }, code))
                u.tekst4 = inAssets;
            // The employees' line takes the first free place: tekst4 when the assets had no hit,
            // tekst5 when they had.
            if (anyInFileOrder(
                    zm, [](auto& r) -> st::Short& { return r.ST; }, code))
                (u.tekst4.isEmpty() ? u.tekst4 : u.tekst5) = inEmployees;
            break;
        case 3:
            // This list is matched by name and not by code, since the asset card is searched
            // through its PAV field.
            if (korta.isOpen()) {
                korta.clear();
                korta.rec.PAV = name;
                korta.setFrom(db::KORTA::GRAND_KEY);
                // The name is converted to the field's own type before comparing, so both sides
                // have been through the same 35-character form.
                if (korta.next() && korta.rec.PAV == st::Str<35>(name)) u.tekst4 = inAssets;
            }
            break;
        case 9:
            if (firstNotBelow(
                    zm, db::ZM01D::KKL_KEY, [](auto& r) -> st::Short& { return r.KKL; }, code))
                u.tekst4 = inEmployees;
            break;
        case 14:
            if (anyInFileOrder(
                    zum, [](auto& r) -> st::Short& { return r.STR; }, code))
                u.tekst4 = inOperations;
            break;
        case 15:
            if (anyInFileOrder(
                    zum, [](auto& r) -> st::Short& { return r.RK; }, code))
                u.tekst4 = inOperations;
            break;
        case 31:
        case 32:
        case 33:
        case 34:
        case 35:
        case 36: {
            // The six lists differ only in the employee field they refer to, so the field is
            // chosen once and a single scan serves them all.
            std::function<int(const db::ZM01D_Rec&)> f;
            switch (list) {
                case 31: f = [](const db::ZM01D_Rec& r) { return int(r.SPEC); }; break;
                case 32: f = [](const db::ZM01D_Rec& r) { return int(r.PRF); }; break;
                case 33: f = [](const db::ZM01D_Rec& r) { return int(r.PAR); }; break;
                case 34: f = [](const db::ZM01D_Rec& r) { return int(r.TA); }; break;
                case 35: f = [](const db::ZM01D_Rec& r) { return int(r.KVAL); }; break;
                default: f = [](const db::ZM01D_Rec& r) { return int(r.MOK_IST); }; break;
            }
            if (zm.isOpen()) {
                zm.set(-1);
                while (zm.next())
                    if (f(zm.rec) == code) {
                        u.tekst4 = inEmployees;
                        // One hit settles the answer, so the scan stops there.
                        break;
                    }
            }
            break;
        }
        default: break;
    }
    // Running off the end of a table is normal in these searches and must not reach the caller as
    // an error.
    ctx.error().clear();
    return u;
}

// The list number comes from the PAVAD buffer, which must still hold the entry's list. The old
// texts are emptied before the search, so lines of an earlier check cannot show up with this
// answer.
QString PAV_T_P2(st::Context& ctx, int code, const QString& name) {
    app::Mem& m = app::mem();
    m.TEKST3.clear();
    m.TEKST4.clear();
    m.TEKST5.clear();
    Usage u = usageOf(ctx, ctx.table<db::PAVAD>().rec.ZNR, code, name);
    m.TEKST3 = u.tekst3;
    m.TEKST4 = u.tekst4;
    m.TEKST5 = u.tekst5;
    return u.used() ? QStringLiteral("1") : QStringLiteral("0");
}

// Fills three lines from the list's row: the first depends on whether a delete or a code change is
// refused, the others are common to both.
Refusal refusalTexts(int list, bool codeChange, const QString& name) {
    struct Row {
        const char *del, *change, *a, *before, *after;
    };
    static const std::vector<std::pair<int, Row>> rows = {
        {1,
         {"Draudžiama išmesti materialiai atsakingą asmenį!", "Jūs keičiate materialiai atsakingo asmens kodą !",
          "Jeigu tai atliksite, jums reikės  sutvarkyti  materialiai", "atsakingo", "įrašus:"}},
        {2,
         {"Draudžiama išmesti struktūrinį padalinį!", "Jūs keičiate struktūrinio padalinio kodą !",
          "Jeigu tai atliksite, jums reikės sutvarkyti  struktūrinio", "padalinio", "įrašus:"}},
        {3,
         {"Draudžiama išmesti pagrindinės priemonės pavadinimą!", "Jūs keičiate pavadinimo kodą !",
          "Jeigu tai atliksite, jums reikės  sutvarkyti  pagrindinės", "priemonės", "įrašus:"}},
        {9,
         {"Draudžiama išmesti  darbuotojų kolektyvo pavadinimą!", "Jūs keičiate darbuotojų kolektyvo kodą !",
          "Jeigu tai atliksite, jums  reikės  sutvarkyti  darbuotojų", "kolektyvo", "įrašus:"}},
        {14,
         {"Draudžiama išmesti  išlaidų straipsnį!", "Jūs keičiate išlaidų straipsnio kodą !",
          "Jeigu  tai  atliksite,  jums  reikės  sutvarkyti  išlaidų", "straipsnio", "įrašus:"}},
        {15,
         {"Draudžiama išmesti realizacijos kryptį!", "Jūs keičiate realizacijos krypties kodą !",
          "Jeigu tai atliksite, jums reikės sutvarkyti  realizacijos", "krypties", "įrašus:"}},
    };
    // Lists without a row keep this general wording, and their first line stays empty for either
    // action.
    Row r{"", "", "Pasirinktas įrašas yra naudojamas apskaitoje", "Įrašas", "naudojamas:"};
    for (const auto& [l, row] : rows)
        if (l == list) r = row;
    // Trailing blanks are dropped so the closing quote stands right after the name: "Garažas  " is
    // shown as "Garažas". Blanks inside or before the name stay.
    QString clipped = name;
    while (clipped.endsWith(QLatin1Char(' '))) clipped.chop(1);
    Refusal out;
    out.tekst1 = QString::fromUtf8(codeChange ? r.change : r.del);
    out.tekstA = QString::fromUtf8(r.a);
    out.tekstB = QString::fromUtf8(r.before) + QStringLiteral(" \"") + clipped + QLatin1Char('"') + QString::fromUtf8(r.after);
    return out;
}

}  // namespace refs
