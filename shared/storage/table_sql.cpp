// Tables over SQL: each declared table is one SQL table holding the record
// image, its memos and blobs, a row version for watching, and one column per
// key component (upper-cased Windows-1257 bytes for keys that ignore case),
// with one index per key.  Walks over a key read pages of rows by keyset
// pagination on those columns, so a walk over a million records never sorts
// or keeps the table in memory.  Here: the SQL of a table and the conditions
// of counts.
#include "storage/table_sql.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace st {
namespace sql {

// The column of a key component or stored field: upper-cased for a text
// of a key that ignores case.
std::string columnName(int field, int element, bool upper) {
    return (upper ? "u" : "c") + std::to_string(field) + "_" + std::to_string(element);
}

static int colIndex(std::vector<Col>& cols, int field, int elem, bool upper, bool text) {
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].field == field && cols[i].elem == elem && cols[i].upper == upper) return int(i);
    Col c{field, elem, upper, text, columnName(field, elem, upper)};
    cols.push_back(c);
    return int(cols.size() - 1);
}

std::string join(const std::vector<std::string>& v, const char* sep) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) out += (i ? sep : "") + v[i];
    return out;
}

static std::unique_ptr<Plan> makePlan(const TableDecl& d, const std::string& table) {
    auto p = std::make_unique<Plan>();
    p->t = quoteIdent(table);
    for (const auto& k : d.keys) {
        std::vector<int> kc;
        for (const auto& c : k.comps) {
            bool text = d.fields[size_t(c.field)].type == FType::String;
            kc.push_back(colIndex(p->cols, c.field, c.element, text && k.noCase(), text));
        }
        p->keyCols.push_back(kc);
    }
    for (const auto& c : d.stored) colIndex(p->cols, c.field, c.element, false, d.fields[size_t(c.field)].type == FType::String);
    for (size_t k = 0; k < d.keys.size(); ++k) {
        std::string opt;
        if (d.keys[k].optional()) {
            std::vector<std::string> parts;
            for (int ci : p->keyCols[k]) {
                const Col& c = p->cols[size_t(ci)];
                parts.push_back(c.isText ? "length(" + c.name + ")>0" : c.name + "<>0");
            }
            opt = "(" + join(parts, " OR ") + ")";
        }
        p->optClause.push_back(opt);
    }
    std::string sel = "_id,_ver,_img";
    for (size_t m = 0; m < d.memos.size(); ++m) sel += ",m" + std::to_string(m);
    p->selectList = sel;

    std::vector<std::string> names = {"_ver", "_img"}, marks = {"1", "?"}, sets = {"_ver=_ver+1", "_img=?"};
    for (size_t m = 0; m < d.memos.size(); ++m) {
        names.push_back("m" + std::to_string(m));
        marks.push_back("?");
        sets.push_back("m" + std::to_string(m) + "=?");
    }
    for (const auto& c : p->cols) {
        names.push_back(c.name);
        marks.push_back("?");
        sets.push_back(c.name + "=?");
    }
    p->insertSql = "INSERT INTO " + p->t + " (" + join(names, ",") + ") VALUES (" + join(marks, ",") + ")";
    // The conditions of the write (row version, hold test) follow.
    p->updateSql = "UPDATE " + p->t + " SET " + join(sets, ",") + " WHERE _id=?";
    p->deleteSql = "DELETE FROM " + p->t + " WHERE _id=?";
    p->byIdSql = "SELECT " + sel + " FROM " + p->t + " WHERE _id=?";
    for (size_t k = 0; k < d.keys.size(); ++k) {
        std::vector<std::string> eq, order;
        for (int ci : p->keyCols[k]) {
            eq.push_back(p->cols[size_t(ci)].name + "=?");
            order.push_back(p->cols[size_t(ci)].name);
        }
        std::string where = join(eq, " AND ");
        if (!p->optClause[k].empty()) where += " AND " + p->optClause[k];
        p->getSql.push_back("SELECT " + sel + " FROM " + p->t + " WHERE " + where + " ORDER BY " + join(order, ",") +
                            ",_id LIMIT 1");
        p->dupSql.push_back("SELECT _id FROM " + p->t + " WHERE " + where + " AND _id<>? LIMIT 1");
        // The rows sharing all but the last component: one list of a code
        // table, read at once for lookups.
        std::vector<std::string> lead(eq.begin(), eq.end() - (eq.empty() ? 0 : 1));
        if (!p->optClause[k].empty()) lead.push_back(p->optClause[k]);
        p->groupSql.push_back("SELECT " + sel + " FROM " + p->t + (lead.empty() ? "" : " WHERE " + join(lead, " AND ")) +
                              " ORDER BY " + join(order, ",") + ",_id LIMIT ?");
        p->rangeSql.emplace_back();
        p->rangeDeleteSql.emplace_back();
        p->rangeCountSql.emplace_back();
        for (size_t n = 0; n <= eq.size(); ++n) {
            std::vector<std::string> in(eq.begin(), eq.begin() + std::ptrdiff_t(n));
            if (!p->optClause[k].empty()) in.push_back(p->optClause[k]);
            const std::string cond = in.empty() ? "1=1" : join(in, " AND ");
            p->rangeSql.back().push_back("SELECT " + sel + " FROM " + p->t + " WHERE " + cond + " ORDER BY " + join(order, ",") +
                                         ",_id");
            p->rangeDeleteSql.back().push_back("DELETE FROM " + p->t + " WHERE " + cond);
            p->rangeCountSql.back().push_back("SELECT count(*) FROM " + p->t + " WHERE " + cond);
        }
    }
    return p;
}

// variant: dir (+1/-1) x mode (0 from the start, 1 from values, 2 after the last row).
// level (mode 2 only, -1 for all at once): the rows after the last one that
// share its first `level` compared components and follow it in the next.
// limit: the rows it takes, written into the text; 0 for a parameter.
const std::string& walkSql(Plan& p, const TableDecl& d, int key, int dir, int mode, int level, int limit) {
    const std::pair<int, int> id{((key + 1) * 8 + (dir > 0 ? 0 : 4) + mode) * 64 + level + 1, std::max(limit, 0)};
    auto it = p.walkSql.find(id);
    if (it != p.walkSql.end()) return it->second;
    std::vector<std::string> cols;
    bool tie = key < 0 || !d.keys[size_t(key)].unique();
    if (key >= 0)
        for (int ci : p.keyCols[size_t(key)]) cols.push_back(p.cols[size_t(ci)].name);
    std::vector<std::string> cmpCols = cols;
    if (mode == 2 && tie) cmpCols.push_back("_id");
    if (mode == 1 && cols.empty()) cmpCols.push_back("_id");
    std::vector<std::string> conds;
    if (level >= 0) {
        for (int i = 0; i < level; ++i) conds.push_back(cmpCols[size_t(i)] + "=?");
        conds.push_back(cmpCols[size_t(level)] + (dir > 0 ? ">?" : "<?"));
    } else if (mode != 0) {
        std::vector<std::string> marks(cmpCols.size(), "?");
        const char* op = dir > 0 ? (mode == 1 ? ">=" : ">") : (mode == 1 ? "<=" : "<");
        conds.push_back("(" + join(cmpCols, ",") + ") " + op + " (" + join(marks, ",") + ")");
    }
    if (key >= 0 && !p.optClause[size_t(key)].empty()) conds.push_back(p.optClause[size_t(key)]);
    std::vector<std::string> order;
    const char* dirWord = dir > 0 ? "" : " DESC";
    for (const auto& c : cols) order.push_back(c + dirWord);
    if (tie) order.push_back(std::string("_id") + dirWord);
    std::string sql = "SELECT " + p.selectList + " FROM " + p.t;
    if (!conds.empty()) sql += " WHERE " + join(conds, " AND ");
    sql += " ORDER BY " + join(order, ",") + " LIMIT " + (limit > 0 ? std::to_string(limit) : std::string("?"));
    return p.walkSql.emplace(id, sql).first->second;
}

static std::mutex& planMutex() {
    static std::mutex m;
    return m;
}

Plan& planFor(const TableDecl& d, const std::string& table) {
    static std::map<std::pair<const TableDecl*, std::string>, std::unique_ptr<Plan>> plans;
    std::lock_guard<std::mutex> g(planMutex());
    auto& p = plans[{&d.base(), table}];
    if (!p) p = makePlan(d.base(), table);
    return *p;
}

int64_t colNumber(const FieldDecl& f, const uint8_t* p) {
    switch (f.type) {
        case FType::Byte: return int64_t(p[0]);
        case FType::Short: return int64_t(int16_t(uint16_t(p[0] | (p[1] << 8))));
        case FType::Long:
            return int64_t(int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24)));
        case FType::Date: return int64_t(reinterpret_cast<const Date4*>(p)->sortValue());
        case FType::Time: return int64_t(reinterpret_cast<const Time4*>(p)->sortValue());
        case FType::Decimal: return bcd::decode(p, f.elemSize, f.places).units();
        case FType::String: break;
    }
    return 0;
}

// borrow: a text refers to the buffer instead of copying it, for values
// that are bound at once and not kept.
SqlVal colValue(const TableDecl& d, const Col& c, const uint8_t* buf, bool borrow) {
    const FieldDecl& f = d.fields[size_t(c.field)];
    const uint8_t* p = buf + f.offset + size_t(c.elem) * f.elemSize;
    switch (f.type) {
        case FType::Byte:
        case FType::Short:
        case FType::Long:
        case FType::Date:
        case FType::Time:
        case FType::Decimal: return SqlVal::of(colNumber(f, p));
        case FType::String: {
            int n = f.elemSize;
            while (n > 0 && p[n - 1] == ' ') --n;
            if (borrow && !c.upper) return SqlVal::of(QByteArray::fromRawData(reinterpret_cast<const char*>(p), n));
            QByteArray b(reinterpret_cast<const char*>(p), n);
            if (c.upper)
                for (auto& ch : b) ch = char(upperCp1257(uint8_t(ch)));
            return SqlVal::of(std::move(b));
        }
    }
    return SqlVal::of(int64_t(0));
}

}  // namespace sql

using namespace sql;

// ---------------------------------------------------------------- conditions

namespace {
bool knownOp(const char* op) {
    for (const char* o : {"=", "<>", "<", "<=", ">", ">="})
        if (std::strcmp(o, op) == 0) return true;
    return false;
}
int fieldOf(const TableDecl& d, std::string_view field) {
    int fi = d.fieldIndex(field);
    if (fi < 0) {
        std::fprintf(stderr, "table %s: no field %.*s for a condition\n", d.label, int(field.size()), field.data());
        std::abort();
    }
    return fi;
}
QByteArray storedText(const QString& v, bool upper) {
    QString t = v;
    while (t.endsWith(QLatin1Char(' '))) t.chop(1);
    QByteArray b = toCp1257(t);
    if (upper)
        for (auto& ch : b) ch = char(upperCp1257(uint8_t(ch)));
    return b;
}
// Marks the fragment test, whose SQL differs between the backends.
constexpr char kContains = '\x01';
}  // namespace

Cond Cond::never() {
    Cond c;
    c.sql_ = "1=0";
    return c;
}

Cond Cond::cmp(std::string col, const char* op, SqlVal v) {
    if (!knownOp(op)) std::abort();
    Cond c;
    c.sql_ = "(" + col + op + "?)";
    c.params_.push_back(std::move(v));
    c.cols_.push_back(col);
    return c;
}

Cond Cond::cmp(const TableDecl& d, std::string_view field, const char* op, int64_t v) {
    return cmp(columnName(fieldOf(d, field), 0, false), op, SqlVal::of(v));
}

Cond Cond::cmp(const TableDecl& d, std::string_view field, const char* op, const QString& v) {
    return cmp(columnName(fieldOf(d, field), 0, false), op, SqlVal::of(storedText(v, false)));
}

Cond Cond::in(const TableDecl& d, std::string_view field, const std::vector<int64_t>& values) {
    if (values.empty()) return never();
    Cond c;
    std::string col = columnName(fieldOf(d, field), 0, false);
    c.sql_ = "(" + col + " IN (";
    for (size_t i = 0; i < values.size(); ++i) {
        c.sql_ += i ? ",?" : "?";
        c.params_.push_back(SqlVal::of(values[i]));
    }
    c.sql_ += "))";
    c.cols_.push_back(col);
    return c;
}

Cond Cond::contains(const TableDecl& d, std::string_view field, const QString& fragment) {
    QByteArray b = storedText(fragment, true);
    if (b.isEmpty()) return Cond();
    Cond c;
    std::string col = columnName(fieldOf(d, field), 0, true);
    c.sql_ = std::string(1, kContains) + col + kContains;
    c.params_.push_back(SqlVal::of(std::move(b)));
    c.cols_.push_back(col);
    return c;
}

Cond Cond::operator&&(const Cond& o) const {
    Cond c;
    c.sql_ = "(" + sql_ + " AND " + o.sql_ + ")";
    c.params_ = params_;
    c.params_.insert(c.params_.end(), o.params_.begin(), o.params_.end());
    c.cols_ = cols_;
    c.cols_.insert(c.cols_.end(), o.cols_.begin(), o.cols_.end());
    return c;
}

Cond Cond::operator||(const Cond& o) const {
    Cond c = *this && o;
    c.sql_ = "(" + sql_ + " OR " + o.sql_ + ")";
    return c;
}

Cond Cond::operator!() const {
    Cond c = *this;
    c.sql_ = "(NOT " + sql_ + ")";
    return c;
}

std::string Cond::sql(Backend b) const {
    std::string out;
    for (size_t i = 0; i < sql_.size(); ++i) {
        if (sql_[i] != kContains) {
            out += sql_[i];
            continue;
        }
        size_t end = sql_.find(kContains, i + 1);
        std::string col = sql_.substr(i + 1, end - i - 1);
        // Byte strings on both: position of the fragment's bytes in the column's.
        out += b == Backend::PostgreSQL ? "(position(? in " + col + ")>0)" : "(instr(" + col + ",?)>0)";
        i = end;
    }
    return out;
}

}  // namespace st
