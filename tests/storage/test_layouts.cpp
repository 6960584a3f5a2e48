// Every declared table against the layout it states: field order, names,
// offsets and record size.
#include "storage/decl.h"

#include <gtest/gtest.h>
#include <set>

namespace {
struct StatedField {
    const char* name;
    uint32_t offset;
};
struct StatedTable {
    const char* label;
    uint32_t size;
    std::vector<StatedField> fields;
};
// The list is built once, at the first call. Entries of the included file fill StatedTable in
// member order: label, size, fields.
const std::vector<StatedTable>& stated() {
    static const std::vector<StatedTable> v = {
#include "stated_layouts.inc"
    };
    return v;
}
}  // namespace

TEST(Layouts, EveryStatedTableIsDeclaredAsStated) {
    // Declarations already matched are left out, so a second stated table with the same label is
    // compared with the next declaration of that label.
    std::set<const st::TableDecl*> seen;
    for (const auto& t : stated()) {
        const st::TableDecl* found = nullptr;
        // A label may stand for two files (a work copy in two places).
        for (const st::TableDecl* d : st::dictionary())
            if (std::string_view(d->label) == t.label && !d->aliasOf && !seen.count(d)) {
                found = d;
                break;
            }
        ASSERT_NE(found, nullptr) << t.label;
        seen.insert(found);
        EXPECT_EQ(found->recordSize, t.size) << t.label;
        // The counts must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(found->fields.size(), t.fields.size()) << t.label;
        for (size_t i = 0; i < t.fields.size(); ++i) {
            EXPECT_STREQ(found->fields[i].name, t.fields[i].name) << t.label;
            EXPECT_EQ(found->fields[i].offset, t.fields[i].offset) << t.label << ":" << t.fields[i].name;
        }
    }
}

TEST(Layouts, AliasesShareTheirTablesLayout) {
    int aliases = 0;
    for (const st::TableDecl* d : st::dictionary()) {
        if (!d->aliasOf) continue;
        ++aliases;
        // One file is read through both declarations, so their stored form must be the same; only
        // the prefix tells them apart.
        EXPECT_EQ(d->layoutSignature(), d->aliasOf->layoutSignature()) << d->label;
        EXPECT_STREQ(d->fileName, d->aliasOf->fileName) << d->label;
        EXPECT_STRNE(d->prefix, d->aliasOf->prefix) << d->label;
    }
    EXPECT_GT(aliases, 10);
}

TEST(Layouts, SignatureFollowsTheStoredForm) {
    const st::TableDecl* z = st::findDecl("ZM01D");
    ASSERT_NE(z, nullptr);
    // Changes go to copies, which leaves the shared dictionary as it was for other tests.
    st::TableDecl changed = *z;
    // Offsets and record size stay as they were, so the element size alone must change the
    // signature.
    changed.fields[1].elemSize += 1;  // a wider name
    EXPECT_NE(changed.layoutSignature(), z->layoutSignature());
    st::TableDecl rekeyed = *z;
    // Keys count only in keySignature(), so dropping one leaves the layout signature equal.
    rekeyed.keys.pop_back();
    EXPECT_EQ(rekeyed.layoutSignature(), z->layoutSignature());
    EXPECT_NE(rekeyed.keySignature(), z->keySignature());
}
