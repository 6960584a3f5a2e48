// What every e-form file a test writes must be, whoever wrote it: XML that
// Qt's reader and xmllint both accept, strict UTF-8, and lines by the
// file's rules; and its tree read back for comparison with tables typed
// into the tests.  And the texts a file must not carry as they stand, for
// every text a writer is given.
#pragma once

#include "storage/decl.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <map>
#include <utility>
#include <vector>

namespace sodra_tests {

struct Field {
    QString name, value;
};
struct Page {
    QString code, number, count;
    std::vector<Field> fields;
    QString value(const QString& name) const {
        for (const Field& f : fields)
            if (f.name == name) return f.value;
        return QStringLiteral("<missing>");
    }
    std::vector<QString> names() const {
        std::vector<QString> out;
        for (const Field& f : fields) out.push_back(f.name);
        return out;
    }
};
struct Tree {
    std::vector<std::pair<QString, QString>> root;  // FFData's attributes in order
    QString formDefId, formLocation;
    QString firstGroup, firstCode;
    std::vector<std::pair<QString, QString>> groups;  // name, listed code
    QString pagesCount;
    std::vector<Page> pages;
};

// Strict UTF-8: no malformed or overlong sequence, no surrogate.
inline bool strictUtf8(const QByteArray& b) {
    QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = d(b);
    return !d.hasError() && s.toUtf8() == b;
}

// The line rules: CR LF after every line and nowhere else, no trailing
// blank, at most 255 bytes, leading blanks `indent` times the depth.
inline void checkLines(const QByteArray& bytes, int indent) {
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();  // after the last line's LF
    int depth = 0;
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray l = lines[i];
        ASSERT_TRUE(l.endsWith('\r')) << "line " << i + 1 << " ends without CR LF";
        l.chop(1);
        ASSERT_FALSE(l.contains('\r')) << "line " << i + 1;
        EXPECT_LE(l.size(), 255) << "line " << i + 1;
        EXPECT_FALSE(l.endsWith(' ')) << "line " << i + 1 << " has a trailing blank";
        qsizetype lead = 0;
        while (lead < l.size() && l.at(lead) == ' ') ++lead;
        const QByteArray t = l.mid(lead);
        const bool closing = t.startsWith("</");
        if (closing) --depth;
        EXPECT_EQ(lead, qsizetype(indent) * depth) << "line " << i + 1 << ": " << l.constData();
        const bool opening = !closing && !t.startsWith("<?") && !t.contains("</") && !t.endsWith("/>");
        if (opening) ++depth;
    }
    EXPECT_EQ(depth, 0);
}

inline void checkXmllint(const QByteArray& bytes) {
    QTemporaryFile f;
    ASSERT_TRUE(f.open());
    f.write(bytes);
    f.close();
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), f.fileName()});
    ASSERT_TRUE(p.waitForStarted()) << "xmllint is not installed";
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    EXPECT_TRUE(p.readAllStandardError().isEmpty());
}

// Reads the tree; fails the test on any XML error.
inline Tree readTree(const QByteArray& bytes) {
    Tree t;
    QXmlStreamReader r(bytes);
    QStringList path;
    Page* page = nullptr;
    QString groupName;
    int groupDepth = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QString n = r.name().toString();
            path << n;
            const auto a = r.attributes();
            if (n == u"FFData")
                for (const auto& x : a) t.root.emplace_back(x.name().toString(), x.value().toString());
            else if (n == u"Form") {
                t.formDefId = a.value(QLatin1String("FormDefId")).toString();
                t.formLocation = a.hasAttribute(QLatin1String("FormLocation")) ? a.value(QLatin1String("FormLocation")).toString()
                                                                               : QStringLiteral("<none>");
            } else if (n == u"Group") {
                ++groupDepth;
                groupName = a.value(QLatin1String("Name")).toString();
                if (groupDepth == 1) t.firstGroup = groupName;
            } else if (n == u"ListPage") {
                const QString code = r.readElementText();
                path.removeLast();
                if (groupDepth == 1) t.firstCode = code;
                else t.groups.emplace_back(groupName, code);
            } else if (n == u"Pages") t.pagesCount = a.value(QLatin1String("Count")).toString();
            else if (n == u"Page") {
                t.pages.push_back(
                    {a.value(QLatin1String("PageDefName")).toString(), a.value(QLatin1String("PageNumber")).toString(), {}, {}});
                page = &t.pages.back();
            } else if (n == u"Fields" && page) page->count = a.value(QLatin1String("Count")).toString();
            else if (n == u"Field" && page) {
                const QString name = a.value(QLatin1String("Name")).toString();
                page->fields.push_back({name, r.readElementText()});
                path.removeLast();
            }
        } else if (r.isEndElement()) {
            if (r.name() == u"Group") --groupDepth;
            if (!path.isEmpty()) path.removeLast();
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString() << " at line " << r.lineNumber();
    return t;
}

// Everything a file must be; returns its tree.
inline Tree checkFile(const QByteArray& bytes, int indent = 2) {
    EXPECT_TRUE(strictUtf8(bytes));
    checkLines(bytes, indent);
    checkXmllint(bytes);
    return readTree(bytes);
}

// A text of every kind of character a file must not carry as it stands:
// tab, line breaks, NUL and other control characters, the two
// non-characters U+FFFE and U+FFFF, an emoji, a lone half of a pair, and
// the characters XML reserves.
inline QString hostileText() {
    QString s = QStringLiteral("A\tB\nC\rD");
    for (char16_t c : {u'\0', u'\x01', u'\x1f', u'\x7f', u'\xfffe', u'\xffff', u'\xdc00'}) s += QChar(c);
    return s + QString::fromUcs4(U"\U0001F600") + QStringLiteral("&<>\"'E");
}

// Every text field of a record filled with the bytes a stored text may hold
// that a file must not carry as they stand.
template <typename D>
void fillTexts(typename D::Rec& r) {
    static const char bytes[] = {'\t', '\n', '\r', '\0', '\x01', '\x1f', '&', '<', 'A'};
    for (const st::FieldDecl& f : D::decl().fields)
        if (f.type == st::FType::String)
            for (uint32_t i = 0; i < f.size(); ++i) reinterpret_cast<char*>(&r)[f.offset + i] = bytes[i % sizeof bytes];
}

#ifdef SODRA_GOLDEN_DIR
// A file written by hand for a test, of the tests that name their folder.
inline QByteArray golden(const char* name) {
    QFile f(QStringLiteral(SODRA_GOLDEN_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}
#endif

}  // namespace sodra_tests
