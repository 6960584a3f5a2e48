// Table declarations: the data dictionary's vocabulary.
//
// A declaration names a table (label, prefix), lists its fields in record
// order with their types and offsets, its keys with their attributes, its
// memos and blobs, its file name, format, owner protection, attributes and
// kind of instance.  The declarations are a file format: the storage layer
// checks a stored table against them (layout and keys) when it opens it.
#pragma once

#include "storage/values.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <initializer_list>
#include <mutex>
#include <string_view>
#include <type_traits>
#include <vector>

namespace st {

enum class FType : uint8_t { Byte, Short, Long, Date, Time, Decimal, String };

// A declaration's layout and key texts, made on its first open and kept: a
// start opens dozens of tables, some of hundreds of fields.  A copy starts
// without them, since copies are made to be changed (an alias, a changed
// layout); so does a declaration assigned over.
class Signatures {
public:
    Signatures() = default;
    Signatures(const Signatures&) {}
    Signatures& operator=(const Signatures&) {
        std::lock_guard<std::mutex> g(m_);
        layout_.clear();
        keys_.clear();
        return *this;
    }
    template <typename Make>
    QByteArray layout(Make make) const {
        return kept(layout_, make);
    }
    template <typename Make>
    QByteArray keys(Make make) const {
        return kept(keys_, make);
    }

private:
    template <typename Make>
    QByteArray kept(QByteArray& text, Make make) const {
        std::lock_guard<std::mutex> g(m_);
        if (text.isEmpty()) text = make();
        return text;
    }
    mutable std::mutex m_;
    mutable QByteArray layout_, keys_;
};

struct FieldDecl {
    const char* name;  // without the prefix ("TN" of ZM0:TN); "" for a reserved field
    FType type;
    uint16_t elemSize;  // bytes of one element
    uint8_t places;     // decimals of a DECIMAL
    uint16_t dim1 = 1, dim2 = 1;
    uint32_t offset = 0;
    uint32_t size() const { return uint32_t(elemSize) * dim1 * dim2; }
    uint32_t elements() const { return uint32_t(dim1) * dim2; }
    bool isArray() const { return dim1 * dim2 > 1; }
};

enum KeyAttr : uint8_t {
    K_DUP = 0,
    K_UNIQUE = 1,
    K_NOCASE = 2,
    K_OPT = 4,
    K_PRIMARY = 8,
};

struct KeyComp {
    int field;        // index into TableDecl::fields
    int element = 0;  // element of an array field
};

struct KeyDecl {
    const char* name;  // without the prefix ("TN_KEY")
    uint8_t attrs;
    std::vector<KeyComp> comps;
    bool unique() const { return attrs & K_UNIQUE; }
    bool noCase() const { return attrs & K_NOCASE; }
    bool optional() const { return attrs & K_OPT; }
    bool primary() const { return attrs & K_PRIMARY; }
};

struct MemoDecl {
    const char* name;
    bool blob;          // bytes; otherwise text of up to maxChars characters
    uint32_t maxChars;  // 0 for a blob
};

enum class Format : uint8_t {
    Dat,   // fixed records with separate key files
    Tps,   // one file with records, keys, memos and blobs
    Text,  // lines of a text file
};

// Which installation setting holds the owner password.
enum class Owner : uint8_t { None, Main, Photo };

enum TableAttr : uint8_t {
    A_CREATE = 1,  // a missing data file may be created when opened
    A_RECLAIM = 2,
    A_OEM = 4,
    A_THREAD = 8,
};

enum class Instance : uint8_t {
    Thread,   // one per window context
    Process,  // one for the whole process, shared by every window
    Local,    // one per context that uses it, made on first use
};

// Line format of a text table.
enum TextAttr : uint8_t {
    T_CRLF = 0,
    T_LF = 1,           // lines end in LF only
    T_KEEP_BLANKS = 2,  // trailing blanks are written
    T_UTF8 = 4,         // text is UTF-8, not Windows-1257
};

struct TableDecl {
    const char* label;
    const char* prefix;
    const char* fileName;  // "" when the program names the file at run time
    Format format;
    Owner owner;
    uint8_t attrs;
    Instance instance;
    uint32_t recordSize;
    std::vector<FieldDecl> fields;
    std::vector<KeyDecl> keys;
    std::vector<MemoDecl> memos;
    const TableDecl* aliasOf = nullptr;  // an alias: same data file, own label, prefix, buffer
    uint8_t textAttrs = 0;
    // Fields stored as columns of their own beside the key columns, so that
    // lists can count by them in the database (see Cond in table.h).
    std::vector<KeyComp> stored;
    Signatures signatures = {};

    bool create() const { return attrs & A_CREATE; }
    // The declaration whose data file this is (itself unless an alias).
    const TableDecl& base() const { return aliasOf ? *aliasOf : *this; }
    int fieldIndex(std::string_view name) const;  // -1 when not declared
    int keyIndex(std::string_view name) const;
    int memoIndex(std::string_view name) const;
    QString fieldLabel(int i) const;  // "ZM0:TN"
    QString keyLabel(int k) const;    // "ZM0:TN_KEY"
    // A text that changes whenever the stored form changes (fields) and one
    // for the keys; a stored table whose texts differ is reported as a layout
    // mismatch (47) or as keys that need rebuilding (46).
    QByteArray layoutSignature() const;
    QByteArray keySignature() const;
};

// ---------------------------------------------------------------- building declarations

template <typename T>
struct FieldTraits;
template <>
struct FieldTraits<Byte> {
    static constexpr FType type = FType::Byte;
    static constexpr int places = 0;
};
template <>
struct FieldTraits<Short> {
    static constexpr FType type = FType::Short;
    static constexpr int places = 0;
};
template <>
struct FieldTraits<Long> {
    static constexpr FType type = FType::Long;
    static constexpr int places = 0;
};
template <>
struct FieldTraits<Date4> {
    static constexpr FType type = FType::Date;
    static constexpr int places = 0;
};
template <>
struct FieldTraits<Time4> {
    static constexpr FType type = FType::Time;
    static constexpr int places = 0;
};
template <int N, int P>
struct FieldTraits<Dec<N, P>> {
    static constexpr FType type = FType::Decimal;
    static constexpr int places = P;
};
template <int N>
struct FieldTraits<Str<N>> {
    static constexpr FType type = FType::String;
    static constexpr int places = 0;
};

template <typename T>
struct ArrayShape {
    using elem = T;
    static constexpr int d1 = 1, d2 = 1;
};
template <typename T, size_t N>
struct ArrayShape<std::array<T, N>> {
    using elem = T;
    static constexpr int d1 = int(N), d2 = 1;
};
template <typename T, size_t N, size_t M>
struct ArrayShape<std::array<std::array<T, M>, N>> {
    using elem = T;
    static constexpr int d1 = int(N), d2 = int(M);
};

template <typename M>
FieldDecl makeField(const char* name, size_t offset) {
    using S = ArrayShape<M>;
    using E = typename S::elem;
    static_assert(sizeof(M) == sizeof(E) * S::d1 * S::d2, "arrays must be packed");
    return FieldDecl{name,
                     FieldTraits<E>::type,
                     uint16_t(sizeof(E)),
                     uint8_t(FieldTraits<E>::places),
                     uint16_t(S::d1),
                     uint16_t(S::d2),
                     uint32_t(offset)};
}

// A field of record struct R: ST_FIELD(ZIM14_Rec, IP).  A reserved field is
// declared with ST_RESERVED and has no name.
#define ST_FIELD(R, m) ::st::makeField<decltype(R::m)>(#m, offsetof(R, m))
#define ST_RESERVED(R, m) ::st::makeField<decltype(R::m)>("", offsetof(R, m))

// Key components are given by field name ("TN", or "A1[2]" for an array
// element, counted from 1); the names are resolved when the declaration is
// built and a wrong one stops the program at once.
struct KeySpec {
    const char* name;
    uint8_t attrs;
    std::initializer_list<const char*> comps;
};

TableDecl buildDecl(const char* label, const char* prefix, const char* fileName, Format format, Owner owner, uint8_t attrs,
                    Instance instance, uint32_t recordSize, std::vector<FieldDecl> fields, std::initializer_list<KeySpec> keys,
                    std::vector<MemoDecl> memos = {}, uint8_t textAttrs = 0);
// The declaration with these fields stored as columns ("A1[2]" for an
// element, counted from 1); a wrong name stops the program at once.
TableDecl withStored(TableDecl d, std::initializer_list<const char*> fields);
// An alias: the same data file and layout under another label and prefix.
TableDecl aliasDecl(const TableDecl& of, const char* label, const char* prefix);

// Every declaration of the dictionary, in the order of its files (defined
// with the declarations), so the layout tests and the tools can walk them.
const std::vector<const TableDecl*>& dictionary();
const TableDecl* findDecl(std::string_view label);

}  // namespace st
