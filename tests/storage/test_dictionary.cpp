// Every declared table stores a filled record and gives it back byte for
// byte, on both backends; and the text-line tables read and write lines.
#include "storage/context.h"
#include "support/fixture.h"
#include "tables/suite.h"
#include "tables/workfiles.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace st;
using testing_support::Installation;

namespace {

// A value for every field and element that fits it and differs from its
// neighbours.
QVariant sample(const FieldDecl& f, int seed) {
    switch (f.type) {
        // The result runs from 1 to 250, so it fits a byte and is not 0; seed 250 gives 1 again.
        case FType::Byte: return seed % 250 + 1;
        // The result stays between -15000 and 14999, inside 16 bits; seed 1 gives 37 - 15000 =
        // -14963.
        case FType::Short: return (seed * 37) % 30000 - 15000;
        case FType::Long: return seed * 104729 - 5000000;
        case FType::Date: return QDate(2000, 1, 1).addDays(seed);
        // The remainder stays below the 86400 seconds of a day, so addSecs does not wrap past
        // midnight; seed 1 gives 00:01:01.
        case FType::Time: return QTime(0, 0).addSecs(seed * 61 % 86000);
        case FType::Decimal: {
            // A decimal of n bytes has 2n - 1 digits, with the places taken from them. For 4 bytes
            // and 2 places, 5 digits are left before the point and seed 3 gives -3.77. With one to
            // three left the whole part is a single digit from 0 to 8, with none it is 0.
            int intDigits = 2 * f.elemSize - 1 - f.places;
            int64_t v = seed % (intDigits >= 4 ? 9999 : (intDigits > 0 ? 9 : 1));
            QString frac = f.places ? QStringLiteral(".") + QString(f.places, QLatin1Char('7')) : QString();
            return (seed % 2 ? QStringLiteral("-") : QString()) + QString::number(v) + frac;
        }
        case FType::String: {
            QString s = QStringLiteral("Ąč%1žūx").arg(seed);
            return s.left(f.elemSize);
        }
    }
    return {};
}

class Dictionary : public ::testing::TestWithParam<Backend> {};

TEST_P(Dictionary, EveryTableRoundTripsAFilledRecord) {
    if (GetParam() == Backend::PostgreSQL && testing_support::pgConninfo().isEmpty()) GTEST_SKIP();
    Installation inst(GetParam());
    ASSERT_TRUE(inst.ready());
    Context ctx(inst.store());
    int tables = 0;
    for (const TableDecl* d : dictionary()) {
        // An alias shares the file of the table it points to, text tables have their own test
        // below, and a record of size 0 has nothing to fill.
        if (d->aliasOf || d->format == Format::Text || d->recordSize == 0) continue;
        Table* t = ctx.table(*d);
        // A table declared without a file name gets one made from its label before it can be
        // opened.
        if (QString::fromLatin1(d->fileName).isEmpty()) t->setName(QStringLiteral("c:\\temp\\%1.dat").arg(d->label));
        if (!t->open()) {
            ASSERT_TRUE(t->create()) << d->label << " " << ctx.error().fileText.toStdString();
            ASSERT_TRUE(t->open()) << d->label;
        }
        t->clear();
        // The seed runs on over fields and elements and starts again for each table. The failure
        // message uses seed - 1 because the call has already moved it on.
        int seed = 1;
        for (size_t i = 0; i < d->fields.size(); ++i)
            for (uint32_t e = 0; e < d->fields[i].elements(); ++e)
                ASSERT_TRUE(t->setField(int(i), sample(d->fields[i], seed++), int(e)))
                    << d->label << ":" << d->fields[i].name << " " << sample(d->fields[i], seed - 1).toString().toStdString();
        for (size_t m = 0; m < d->memos.size(); ++m) {
            // The length is given because the value starts with a zero byte, where a plain C
            // string would end.
            if (d->memos[m].blob) t->setBlob(int(m), QByteArray("\x00\x01\xFF", 3));
            else t->setMemo(int(m), QStringLiteral("Pastaba ąčę"));
        }
        // The image is taken before the add and the buffer cleared after it, so an equal image
        // later can only come from the store.
        QByteArray image = t->image();
        ASSERT_TRUE(t->add()) << d->label << " " << ctx.errorCode() << " " << ctx.error().fileText.toStdString();
        int64_t pos = t->position();
        t->clear();
        ASSERT_TRUE(t->getPosition(pos)) << d->label;
        EXPECT_EQ(t->image(), image) << d->label;
        // Memos and blobs are only checked for being there; their contents are not compared.
        for (size_t m = 0; m < d->memos.size(); ++m) EXPECT_EQ(t->blob(int(m)).isEmpty(), false) << d->label;
        // Every key finds it again.
        for (size_t k = 0; k < d->keys.size(); ++k) {
            // The key values come from the record buffer, which getPosition() has just filled.
            EXPECT_TRUE(t->get(int(k))) << d->label << " " << d->keys[k].name;
            EXPECT_EQ(t->position(), pos) << d->label << " " << d->keys[k].name;
        }
        t->close();
        ++tables;
    }
    // Guards against a pass in which the conditions above skipped nearly everything.
    EXPECT_GT(tables, 130);
}

INSTANTIATE_TEST_SUITE_P(Backends, Dictionary, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

TEST(TextTables, LinesWithFixedColumnsAndTheirEndings) {
    Installation inst(Backend::SQLite);
    Context ctx(inst.store());
    QDir(inst.root()).mkpath(QStringLiteral("pastas"));
    // The sent-mail log keeps its trailing blanks, lines end in CR LF.
    auto& log = ctx.table<db::ISSIUSTA_TXT>();
    EXPECT_FALSE(log.open());
    EXPECT_EQ(ctx.errorCode(), E_NOT_FOUND_FILE);
    ASSERT_TRUE(log.create());
    ASSERT_TRUE(log.open());
    log.clear();
    log.rec.KOMPIUTERIS = QStringLiteral("KOMP1");
    log.rec.TEMA = QStringLiteral("Ataskaita už gruodį");
    ASSERT_TRUE(log.add());
    // Only this field changes; TEMA is still in the buffer, so both lines carry the same subject.
    log.rec.KOMPIUTERIS = QStringLiteral("KOMP2");
    ASSERT_TRUE(log.add());
    EXPECT_EQ(log.records(), 2);
    QFile f(inst.store().path(QStringLiteral("..\\pastas\\issiusta.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray all = f.readAll();
    // Each line has 2225 bytes of columns and 2 for CR LF, 4454 for the two.
    EXPECT_EQ(all.size(), 2 * (2225 + 2));
    EXPECT_TRUE(all.startsWith("KOMP1           "));
    EXPECT_TRUE(all.contains(QByteArray("Ataskaita u\xFE gruod\xE1")));  // Windows-1257 on disk
    // Starts again before the first line, in file order, so the next two reads give the lines as
    // added.
    log.set(-1);
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.rec.TEMA.str(), QStringLiteral("Ataskaita už gruodį"));
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.rec.KOMPIUTERIS.str(), QStringLiteral("KOMP2"));
    EXPECT_FALSE(log.next());
    EXPECT_EQ(ctx.errorCode(), E_EOF);
    EXPECT_FALSE(log.put());
    log.close();

    // A one-column file without kept blanks: lines are clipped.
    auto& sig = ctx.table<db::PARASAS_TXT>();
    ASSERT_TRUE(sig.create());
    ASSERT_TRUE(sig.open());
    sig.rec.EIL = QStringLiteral("Pagarbiai,");
    ASSERT_TRUE(sig.add());
    sig.close();
    QFile g(inst.store().path(QStringLiteral("..\\pastas\\parasas.txt")));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    // The 10 characters are followed directly by CR LF, with no blanks filling the column.
    EXPECT_EQ(g.readAll(), QByteArray("Pagarbiai,\r\n"));

    // The imported XML keeps LF lines.
    auto& x = ctx.table<db::TXTXML>();
    // The name has to be set before create(), which makes the file under it.
    x.setName(QStringLiteral("..\\pastas\\in.xml"));
    ASSERT_TRUE(x.create());
    ASSERT_TRUE(x.open());
    x.rec.EIL = QStringLiteral("<a/>");
    ASSERT_TRUE(x.add());
    x.close();
    QFile h(inst.store().path(QStringLiteral("..\\pastas\\in.xml")));
    ASSERT_TRUE(h.open(QIODevice::ReadOnly));
    EXPECT_EQ(h.readAll(), QByteArray("<a/>\n"));
}

}  // namespace
