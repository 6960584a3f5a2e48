/*
 * Builds table declarations from field and key lists, looks up their members by name, and
 * condenses them into short texts for comparing a stored table with its declaration. Keys and
 * stored columns are given by field name and resolved once to indexes, so the fields must be in
 * place first. A declaration that contradicts itself ends the process while it is built. The
 * signatures are computed from the finished declaration on first request and then kept, so later
 * changes to its fields or keys would not reach them.
 */
#include "storage/decl.h"

#include <QCryptographicHash>

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace st {

// The match is exact, case included, and the first one wins; an empty name finds the first
// reserved field.
int TableDecl::fieldIndex(std::string_view name) const {
    for (size_t i = 0; i < fields.size(); ++i)
        if (name == fields[i].name) return int(i);
    return -1;
}

int TableDecl::keyIndex(std::string_view name) const {
    for (size_t i = 0; i < keys.size(); ++i)
        if (name == keys[i].name) return int(i);
    return -1;
}

int TableDecl::memoIndex(std::string_view name) const {
    for (size_t i = 0; i < memos.size(); ++i)
        if (name == memos[i].name) return int(i);
    return -1;
}

// The index is not checked, so the -1 of a failed lookup must not be passed on.
QString TableDecl::fieldLabel(int i) const {
    return QString::fromLatin1(prefix) + QLatin1Char(':') + QString::fromLatin1(fields[size_t(i)].name);
}

QString TableDecl::keyLabel(int k) const {
    return QString::fromLatin1(prefix) + QLatin1Char(':') + QString::fromLatin1(keys[size_t(k)].name);
}

QByteArray TableDecl::layoutSignature() const {
    // Runs under the signatures' mutex, which is not recursive: nothing in here may ask this
    // declaration for a signature.
    return signatures.layout([this] {
        // Written straight into one text: some tables have hundreds of fields.
        QByteArray s;
        s.reserve(qsizetype(16 + 24 * fields.size()));
        auto number = [&s](long long v) {
            char buf[24];
            s.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr - buf);
        };
        s += 'R';
        number(recordSize);
        for (const auto& f : fields) {
            s += '|';
            // The enumerator's number goes into the text, so reordering FType changes the
            // signatures of existing tables. A lone 2-byte Short gives "R2|1,2,0,1,1".
            number(int(f.type));
            s += ',';
            number(f.elemSize);
            s += ',';
            number(f.places);
            s += ',';
            number(f.dim1);
            s += ',';
            number(f.dim2);
        }
        // Memo names count here, while field names and a memo's maxChars do not.
        for (const auto& mo : memos) s += "|M" + QByteArray(mo.name) + (mo.blob ? ",B" : ",T");
        return QCryptographicHash::hash(s, QCryptographicHash::Sha1).toHex().left(16);
    });
}

QByteArray TableDecl::keySignature() const {
    return signatures.keys([this] {
        QByteArray s;
        for (const auto& k : keys) {
            s += QByteArray(k.name) + ':' + QByteArray::number(k.attrs);
            // Components enter by field index, so a field inserted ahead of them changes this text
            // too.
            for (const auto& c : k.comps) s += ',' + QByteArray::number(c.field) + '.' + QByteArray::number(c.element);
            s += '|';
        }
        // Stored columns are part of the key set: a table stored without them
        // has its keys rebuilt.
        if (!stored.empty()) {
            s += "stored";
            for (const auto& c : stored) s += ',' + QByteArray::number(c.field) + '.' + QByteArray::number(c.element);
        }
        return QCryptographicHash::hash(s, QCryptographicHash::Sha1).toHex().left(16);
    });
}

namespace {
[[noreturn]] void badDecl(const char* label, const char* what, const char* name) {
    std::fprintf(stderr, "table %s: %s %s\n", label, what, name);
    std::abort();
}
KeyComp component(const TableDecl& d, const char* c, const char* what) {
    std::string_view name(c);
    int element = 0;
    if (auto br = name.find('['); br != std::string_view::npos) {
        // "A1[2]" gives element 1; "[0]" or a non-number gives -1, refused below.
        element = std::atoi(std::string(name.substr(br + 1)).c_str()) - 1;
        name = name.substr(0, br);
    }
    int fi = d.fieldIndex(name);
    if (fi < 0) badDecl(d.label, what, c);
    if (element < 0 || uint32_t(element) >= d.fields[size_t(fi)].elements()) badDecl(d.label, "component outside its array:", c);
    return {fi, element};
}
}  // namespace

TableDecl buildDecl(const char* label, const char* prefix, const char* fileName, Format format, Owner owner, uint8_t attrs,
                    Instance instance, uint32_t recordSize, std::vector<FieldDecl> fields, std::initializer_list<KeySpec> keys,
                    std::vector<MemoDecl> memos, uint8_t textAttrs) {
    TableDecl d{label, prefix,           fileName, format,   owner, attrs, instance, recordSize, std::move(fields),
                {},    std::move(memos), nullptr,  textAttrs};
    uint32_t end = 0;
    for (const auto& f : d.fields) {
        // Padding shows up here: after a 1-byte field at 0, the next must start at 1, not 2.
        if (f.offset != end) badDecl(label, "field out of order or with a gap:", f.name);
        end += f.size();
    }
    if (end != recordSize) badDecl(label, "record size differs from its fields", "");
    for (const auto& ks : keys) {
        KeyDecl k{ks.name, ks.attrs, {}};
        for (const char* c : ks.comps) k.comps.push_back(component(d, c, "key component is not a field:"));
        d.keys.push_back(std::move(k));
    }
    return d;
}

TableDecl withStored(TableDecl d, std::initializer_list<const char*> fields) {
    for (const char* f : fields) d.stored.push_back(component(d, f, "stored column is not a field:"));
    return d;
}

TableDecl aliasDecl(const TableDecl& of, const char* label, const char* prefix) {
    TableDecl d = of;
    d.label = label;
    d.prefix = prefix;
    // Keeps a pointer, so the original must outlive the alias.
    d.aliasOf = &of;
    return d;
}

}  // namespace st
