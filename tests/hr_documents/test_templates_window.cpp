// The document templates window on both backends: the editing and the
// generation modes, the groups' checks, the two fills, the work files of
// two windows, the stored template read back as it was, and LibreOffice's
// PDF of a filled document read back, printed and stopped when it hangs.
#include "../forms/modal.h"
#include "../report/tools.h"
#include "hr/core/state.h"
#include "hr/documents/dokum_rtf.h"
#include "hr/documents/field_values.h"
#include "hr/documents/procedures.h"
#include "hr/documents/rich_edit.h"
#include "hr/documents/template_store.h"
#include "storage/values.h"
#include "support/demo.h"
#include "support/preview_text.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/procedures.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using namespace hr::docs;
using testing_support::OnDemo;

constexpr int kVacationCode = 501, kContractCode = 502, kTripCode = 503, kFreeCode = 504;

class TemplatesWindow : public OnDemo {
protected:
    void SetUp() override {
        OnDemo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        seam = std::make_unique<testing_support::ScriptedSeam>();
        opener = documentOpener();
        chooser = documentFileChooser();
        office = officeProgram();
        documentOpener() = [this](const QUrl& u) {
            opened << u.toLocalFile();
            return true;
        };
        for (auto [code, group, name] :
             {std::tuple{kVacationCode, 4, "Atostogų įsakymas"}, std::tuple{kContractCode, 3, "Darbo sutartis"},
              std::tuple{kTripCode, 6, "Komandiruotė"}, std::tuple{kFreeCode, 0, "Laisvas"}})
            add<db::PAVAD>([&](db::PAVAD_Rec& p) {
                p.ZNR = 179;
                p.KOD = int16_t(code);
                p.PAV = QString::fromUtf8(name);
                p.PAP1 = group;
            });
        add<db::ZM01D>([](db::ZM01D_Rec& z) {
            z.TN = 4001;
            z.PVT = QStringLiteral("Šaltenis Žilvinas");
            z.L = "V";
            z.DPDAT = st::dayNumber(2020, 1, 1);
        });
        cards = std::make_unique<ui::TableUse>(ctx->table<db::ZM01D>());
        current(4001);
    }
    void TearDown() override {
        hr::state().PRNT_POZ = 0;
        documentOpener() = opener;
        documentFileChooser() = chooser;
        officeProgram() = office;
        cards.reset();
        seam.reset();
        OnDemo::TearDown();
    }
    template <typename D>
    void add(std::function<void(typename D::Rec&)> fill) {
        st::Context c(inst->store());
        auto& t = c.table<D>();
        ASSERT_TRUE(ui::useTable(t, 1)) << t.label();
        t.clear();
        fill(t.rec);
        ASSERT_TRUE(t.add()) << t.label();
        ui::unuseTable(t);
    }
    // The employee the calling list has current.
    void current(int tn) {
        auto& z = ctx->table<db::ZM01D>();
        z.clear();
        z.rec.TN = int16_t(tn);
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
    }
    void option78(char c) {
        st::Context x(inst->store());
        auto& z = x.table<db::ZIM14>();
        ASSERT_TRUE(z.open());
        z.set(-1);
        ASSERT_TRUE(z.next());
        z.rec.STR_POZ.data()[77] = c;
        ASSERT_TRUE(z.put());
    }
    // As the card asks for its highlighted vacation row's document.
    std::unique_ptr<DOKUM_RTF> open(int code, bool vacationRow = false) {
        hr::state().PRNT_POZ = vacationRow ? 1 : 0;
        return std::unique_ptr<DOKUM_RTF>(DOKUM_RTF::open(*ctx, {4001, code}, nullptr));
    }
    QStringList messages() const {
        QStringList m;
        for (const ui::MessageRequest& r : seam->shown) m << r.text;
        return m;
    }
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray rtf(const char* body) {
        return QByteArrayLiteral("{\\rtf1\\ansi\\ansicpg1257\\uc1\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0 ") +
               QByteArray(body) + QByteArrayLiteral("\\par}");
    }
    // The text the window's editor shows.
    static QString shown(const DOKUM_RTF& w) {
        QStringList blocks;
        const QTextDocument* d = w.editor()->editor()->document();
        for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) blocks << b.text();
        return blocks.join(QLatin1Char('\n'));
    }
    std::unique_ptr<testing_support::ScriptedSeam> seam;
    std::unique_ptr<ui::TableUse> cards;
    std::function<bool(const QUrl&)> opener;
    std::function<QString(QWidget*, bool)> chooser;
    std::function<QString()> office;
    QStringList opened;
};

TEST_P(TemplatesWindow, EditingStartsEmptyAndStoresWhatTheWordProcessorSaved) {
    auto w = open(0);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("fill"))->isEnabled());
    EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("close"))->isDefault());
    EXPECT_TRUE(w->document().isEmpty());
    // A code without a row: an empty row, an empty document.
    w->chooseCode(kFreeCode);
    EXPECT_EQ(w->loadedCode(), kFreeCode);
    EXPECT_TRUE(w->document().isEmpty());
    {
        auto& s = ctx->table<db::SABLONAI>();
        ui::TableUse use(s);
        s.clear();
        s.rec.ZNR = kFreeCode;
        EXPECT_TRUE(s.get(db::SABLONAI::ZNR_KEY));
    }
    // Edited in the word processor and stored: read again byte for byte.
    w->editDocument();
    ASSERT_EQ(opened, QStringList{w->workFile()});
    QByteArray stored = rtf("Sveiki, \\u381?ilvinai \\{vardas\\}");
    stored.append('\0').append("\xff\x01", 2);
    writeFile(w->workFile(), stored);
    ASSERT_TRUE(w->saveTemplate());
    EXPECT_EQ(readTemplate(*ctx, kFreeCode), stored);
    // A work file saved as plain text is refused; the stored template stays.
    writeFile(w->workFile(), "Tik tekstas");
    EXPECT_FALSE(w->saveTemplate());
    ASSERT_FALSE(seam->shown.empty());
    EXPECT_TRUE(seam->shown.back().text.contains(QDir::toNativeSeparators(w->workFile())))
        << seam->shown.back().text.toStdString();
    EXPECT_EQ(readTemplate(*ctx, kFreeCode), stored);
    // Code 0: its row is made, nothing is stored.
    w->chooseCode(0);
    writeFile(w->workFile(), rtf("nulis"));
    EXPECT_TRUE(w->saveTemplate());
    EXPECT_TRUE(readTemplate(*ctx, 0).isEmpty());
}

TEST_P(TemplatesWindow, WhatTheEditorMakesIsStoredAndReadAgain) {
    ASSERT_TRUE(storeTemplate(*ctx, kFreeCode, rtf("Gerb. "), nullptr));
    option78('0');
    auto w = open(0);
    w->chooseCode(kFreeCode);
    RichEdit* e = w->editor();
    ASSERT_FALSE(e->isLocked());
    EXPECT_EQ(shown(*w), QStringLiteral("Gerb. "));
    // Typed at the end: a marker in bold, and Lithuanian letters.
    QTextEdit* text = e->editor();
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, QStringLiteral("{vardas}"));
    text->moveCursor(QTextCursor::StartOfWord, QTextCursor::MoveAnchor);
    QTextCursor c = text->textCursor();
    c.setPosition(6);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    text->setTextCursor(c);
    w->findChild<QToolButton*>(QStringLiteral("bold"))->click();
    text->moveCursor(QTextCursor::End);
    text->textCursor().insertText(QStringLiteral("\nŠaltenis ąčęėįšųūž ĄČĘĖĮŠŲŪŽ"));
    ASSERT_TRUE(w->saveTemplate());
    const QByteArray stored = readTemplate(*ctx, kFreeCode);
    EXPECT_TRUE(stored.contains("\\b \\{vardas\\}")) << stored.toStdString();
    EXPECT_EQ(w->document(), stored);
    // Read again in another window: the same text and bold.
    auto again = open(0);
    again->chooseCode(kFreeCode);
    EXPECT_FALSE(again->editor()->isLocked());
    EXPECT_EQ(shown(*again), QStringLiteral("Gerb. {vardas}\nŠaltenis ąčęėįšųūž ĄČĘĖĮŠŲŪŽ"));
    QTextCursor at(again->editor()->editor()->document());
    at.setPosition(8);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
    at.setPosition(3);
    EXPECT_NE(at.charFormat().fontWeight(), QFont::Bold);
    // Stored again untouched: the same bytes.
    ASSERT_TRUE(again->saveTemplate());
    EXPECT_EQ(readTemplate(*ctx, kFreeCode), stored);
    // The marker typed in the editor is filled, and shown filled.
    auto filled = open(kFreeCode);
    ASSERT_TRUE(filled);
    filled->fill();
    EXPECT_EQ(shown(*filled), QStringLiteral("Gerb. Žilvinas\nŠaltenis ąčęėįšųūž ĄČĘĖĮŠŲŪŽ"));
    // Handed to the word processor the editor only shows the document,
    // until the window takes the work file back.
    w->editDocument();
    EXPECT_TRUE(e->isLocked());
    ASSERT_TRUE(w->saveTemplate());
    EXPECT_FALSE(e->isLocked());
    EXPECT_EQ(readTemplate(*ctx, kFreeCode), stored);
}

TEST_P(TemplatesWindow, ATemplateTheUserDoesNotChangeIsStoredAsItWas) {
    // Written by some other program: its own spacing, line ends and
    // escapes, all of which the editor shows.
    const QByteArray written =
        "{\\rtf1\\ansi\\ansicpg1257 \\deff0\r\n{\\fonttbl {\\f0\\froman\\fcharset186 Arial;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;}\r\n\\pard\\qc\\f0\\fs20 Labas \\'e0\\u269?\r\n"
        "{\\b\\cf1 \\{vardas\\}}\\par\r\n}\r\n";
    ASSERT_TRUE(storeTemplate(*ctx, kFreeCode, written, nullptr));
    auto w = open(0);
    w->chooseCode(kFreeCode);
    EXPECT_TRUE(seam->shown.empty());
    EXPECT_FALSE(w->editor()->isLocked());
    EXPECT_EQ(shown(*w), QStringLiteral("Labas ąč{vardas}"));
    // Looked through, a change typed and undone: nothing changed.
    EXPECT_TRUE(w->editor()->find(QStringLiteral("vardas"), true));
    QTextEdit* text = w->editor()->editor();
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, QStringLiteral("x"));
    EXPECT_TRUE(w->editor()->isModified());
    text->undo();
    ASSERT_TRUE(w->saveTemplate());
    EXPECT_EQ(readTemplate(*ctx, kFreeCode), written);
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("kopija.rtf"));
    documentFileChooser() = [copy](QWidget*, bool) { return copy; };
    ASSERT_TRUE(w->saveElsewhere());
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), written);
}

TEST_P(TemplatesWindow, ADocumentWithATableIsReadOnlyAndStaysAsItWas) {
    const QByteArray table =
        rtf("Prie\\u353? lentel\\u281?\\par\\trowd\\cellx2000\\cellx4000 A\\intbl\\cell B\\intbl\\cell\\row\\pard Po");
    ASSERT_TRUE(storeTemplate(*ctx, kFreeCode, table, nullptr));
    auto w = open(0);
    w->chooseCode(kFreeCode);
    ASSERT_EQ(seam->shown.size(), 1u);
    EXPECT_TRUE(seam->shown[0].text.contains(QStringLiteral("lentelės"))) << seam->shown[0].text.toStdString();
    RichEdit* e = w->editor();
    EXPECT_TRUE(e->isLocked());
    EXPECT_TRUE(e->editor()->isReadOnly());
    EXPECT_TRUE(shown(*w).startsWith(QStringLiteral("Prieš lentelę")));
    QTest::keyClicks(e->editor(), QStringLiteral("keista"));
    EXPECT_FALSE(e->isModified());
    ASSERT_TRUE(w->saveTemplate());
    EXPECT_EQ(readTemplate(*ctx, kFreeCode), table);
    // The word processor still edits it.
    w->editDocument();
    ASSERT_EQ(opened, QStringList{w->workFile()});
    const QByteArray edited = rtf("Prie\\u353? lentel\\u281?\\par\\trowd\\cellx2000 C\\intbl\\cell\\row\\pard Po");
    writeFile(w->workFile(), edited);
    ASSERT_TRUE(w->saveTemplate());
    EXPECT_EQ(readTemplate(*ctx, kFreeCode), edited);
    EXPECT_TRUE(e->isLocked());
    EXPECT_EQ(seam->shown.size(), 1u);  // told once, when it was opened
}

// A file whose last paragraph has no mark, as most word processors end
// one, opens and fills; another file nested too deep is refused in words.
TEST_P(TemplatesWindow, AFileEndingWithoutAParagraphMarkFillsAndTooDeepAFileIsRefused) {
    option78('1');
    ASSERT_TRUE(storeTemplate(*ctx, kFreeCode, QByteArrayLiteral("{\\rtf1\\ansi Gerb. [vardas]\\par Linkiu}"), nullptr));
    auto w = open(kFreeCode);
    ASSERT_TRUE(w);
    EXPECT_EQ(shown(*w), QStringLiteral("Gerb. [vardas]\nLinkiu"));
    w->fill();
    EXPECT_EQ(shown(*w), QStringLiteral("Gerb.  Žilvinas \nLinkiu"));
    QTemporaryDir dir;
    const QString deep = dir.filePath(QStringLiteral("gilus.rtf"));
    writeFile(deep, "{\\rtf1" + QByteArray(1 << 20, '{'));
    documentFileChooser() = [deep](QWidget*, bool save) { return save ? QString() : deep; };
    EXPECT_TRUE(w->openOther());
    EXPECT_EQ(
        messages(),
        QStringList{
            QStringLiteral("Dokumento nuskaityti nepavyko: per daug įdėtų grupių: leidžiama iki %1 lygių.").arg(kMaxRtfDepth)});
    EXPECT_TRUE(shown(*w).isEmpty());
}

// A document larger than the limit is refused, not read, wherever it comes
// from: the stored template, another file, the word processor's; and
// "Paruošti" leaves it as it is.
TEST_P(TemplatesWindow, ADocumentOverTheSizeLimitIsRefusedAndNotFilled) {
    option78('1');
    const QString refusal =
        QStringLiteral("Dokumento nuskaityti nepavyko: per didelis dokumentas: leidžiama iki %1 MB.").arg(kMaxRtfMegabytes);
    QByteArray large = rtf("Gerb. [vardas]");
    large.insert(large.size() - 1, QByteArray((qsizetype(kMaxRtfMegabytes) << 20) - large.size() + 1, ' '));
    ASSERT_TRUE(storeTemplate(*ctx, kFreeCode, large, nullptr));
    auto w = open(kFreeCode);
    ASSERT_TRUE(w);
    EXPECT_EQ(messages(), QStringList{refusal});
    EXPECT_TRUE(shown(*w).isEmpty());
    w->fill();
    EXPECT_EQ(messages(), (QStringList{refusal, refusal}));
    EXPECT_EQ(w->document(), large);

    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("mazas.rtf")), other = dir.filePath(QStringLiteral("didelis.rtf"));
    writeFile(small, rtf("Gerb. [vardas]"));
    writeFile(other, large);
    QString path = small;
    documentFileChooser() = [&path](QWidget*, bool save) { return save ? QString() : path; };
    ASSERT_TRUE(w->openOther());
    w->fill();
    EXPECT_EQ(shown(*w), QStringLiteral("Gerb.  Žilvinas "));
    path = other;
    seam->shown.clear();
    ASSERT_TRUE(w->openOther());
    w->fill();
    EXPECT_EQ(messages(), (QStringList{refusal, refusal}));
    EXPECT_EQ(w->document(), large);

    path = small;
    ASSERT_TRUE(w->openOther());
    w->editDocument();
    writeFile(w->workFile(), large);
    seam->shown.clear();
    w->fill();
    EXPECT_EQ(messages(), (QStringList{refusal, refusal}));
    EXPECT_EQ(w->document(), large);
}

TEST_P(TemplatesWindow, TwoWindowsKeepTheirOwnWorkFiles) {
    ASSERT_TRUE(storeTemplate(*ctx, kFreeCode, rtf("pirmas"), nullptr));
    ASSERT_TRUE(storeTemplate(*ctx, kTripCode, rtf("antras"), nullptr));
    auto a = open(0);
    auto b = open(0);
    a->chooseCode(kFreeCode);
    b->chooseCode(kTripCode);
    EXPECT_NE(a->workFile(), b->workFile());
    writeFile(a->workFile(), rtf("pirmas pakeistas"));
    ASSERT_TRUE(b->saveTemplate());
    ASSERT_TRUE(a->saveTemplate());
    EXPECT_EQ(readTemplate(*ctx, kFreeCode), rtf("pirmas pakeistas"));
    EXPECT_EQ(readTemplate(*ctx, kTripCode), rtf("antras"));
    const QString file = a->workFile();
    a.reset();
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(QFileInfo::exists(b->workFile()));
}

// Two desks edit one template: the second save meets the first desk's
// text as a form meets another station's change, shown and not written
// over; stored again from there, the second desk's text is kept.
TEST_P(TemplatesWindow, TheSecondDeskMeetsTheFirstDesksTemplateAndOverwritesNothing) {
    ASSERT_TRUE(storeTemplate(*ctx, kFreeCode, rtf("pradinis"), nullptr));
    st::Context desk2(inst->store());
    auto one = open(0);
    auto two = std::unique_ptr<DOKUM_RTF>(DOKUM_RTF::open(desk2, {0, 0}, nullptr));
    ASSERT_TRUE(one && two);
    one->chooseCode(kFreeCode);
    two->chooseCode(kFreeCode);
    writeFile(one->workFile(), rtf("pirmo stalo"));
    ASSERT_TRUE(one->saveTemplate());
    EXPECT_TRUE(seam->shown.empty());
    writeFile(two->workFile(), rtf("antro stalo"));
    EXPECT_FALSE(two->saveTemplate());
    ASSERT_EQ(seam->shown.size(), 1u);
    EXPECT_EQ(seam->shown[0].caption, QStringLiteral("Įrašas nebuvo pakeistas"));
    EXPECT_TRUE(seam->shown[0].text.startsWith(QStringLiteral("Įrašas pakeistas kitoje darbo vietoje.")))
        << seam->shown[0].text.toStdString();
    EXPECT_EQ(readTemplate(*ctx, kFreeCode), rtf("pirmo stalo"));
    EXPECT_EQ(two->document(), rtf("pirmo stalo"));
    EXPECT_EQ(shown(*two), QStringLiteral("pirmo stalo"));
    // Desk 2 makes its edit over what it now sees, and desk 1 in turn meets it.
    writeFile(two->workFile(), rtf("antro stalo"));
    ASSERT_TRUE(two->saveTemplate());
    EXPECT_EQ(readTemplate(*ctx, kFreeCode), rtf("antro stalo"));
    writeFile(one->workFile(), rtf("pirmo stalo vel"));
    EXPECT_FALSE(one->saveTemplate());
    EXPECT_EQ(seam->shown.size(), 2u);
    EXPECT_EQ(shown(*one), QStringLiteral("antro stalo"));
    EXPECT_EQ(readTemplate(*ctx, kFreeCode), rtf("antro stalo"));
}

TEST_P(TemplatesWindow, TheGroupsChecksBeforeTheDocumentOpens) {
    // No vacation record: told, and the window does not open.
    EXPECT_FALSE(open(kVacationCode));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Neįvestas atostogų įsakymas!")});
    // From the card's vacation list it opens.
    seam->shown.clear();
    auto w = open(kVacationCode, true);
    ASSERT_TRUE(w);
    EXPECT_TRUE(messages().isEmpty());
    // No contract: told, and the document opens.
    w = open(kContractCode);
    ASSERT_TRUE(w);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Neįvesta darbo sutartis!")});
    EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("save"))->isEnabled());
    EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("fill"))->isEnabled());
    // From the trip-order list (staff number 0): the employee the list had
    // current names the window, and no check is made.
    seam->shown.clear();
    w = std::unique_ptr<DOKUM_RTF>(DOKUM_RTF::open(*ctx, documentCall(QStringLiteral("0|%1").arg(kTripCode)), nullptr));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Dokumentų šablonai (ŠALTENIS ŽILVINAS)"));
    EXPECT_TRUE(messages().isEmpty());
}

// "Paruošti" on a template with no text says so and leaves the document as
// it was: one never stored, and one stored as an empty paragraph.
TEST_P(TemplatesWindow, AnEmptyTemplateSaysSoWhenFilled) {
    const QString told = QStringLiteral("Šablonas tuščias: jame nėra teksto.");
    auto never = open(kFreeCode);
    ASSERT_TRUE(never);
    never->fill();
    EXPECT_EQ(messages(), QStringList{told});
    EXPECT_TRUE(readTemplate(*ctx, kFreeCode).isEmpty());
    QString error;
    ASSERT_TRUE(storeTemplate(*ctx, kFreeCode, rtf(" "), &error)) << error.toStdString();
    seam->shown.clear();
    auto blank = open(kFreeCode);
    ASSERT_TRUE(blank);
    blank->fill();
    EXPECT_EQ(messages(), QStringList{told});
    EXPECT_EQ(shown(*blank).trimmed(), QString());
    // A template with a word fills without a word of warning.
    ASSERT_TRUE(storeTemplate(*ctx, kFreeCode, rtf("Gerb. \\{vardas\\}"), &error)) << error.toStdString();
    seam->shown.clear();
    auto worded = open(kFreeCode);
    ASSERT_TRUE(worded);
    worded->fill();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(shown(*worded), QStringLiteral("Gerb. Žilvinas"));
}

// The two legend tabs: each marker a template may hold with its label, in
// its group, as the company's way of filling writes it.
TEST_P(TemplatesWindow, TheLegendListsEveryMarkerWithItsLabel) {
    struct Case {
        char option;
        int tab;
        const char* line;
    };
    const Case cases[] = {
        {'0', 0, "Įsakymo informacija"},
        {'0', 0, "Asm. kodas, paso/kortelės inf.:  [akodas] [doktip] [pasas] [socser] [socnr]"},
        {'0', 0, "Įsakymo data ir numeris:  [iyyyy.mm.dd] [iyyyymmmmdd] [iser][inr]"},
        {'0', 0, "Jei darbuotojo vardas parašytas su raidele d, programa spausdins didžiosiomis raidėmis. pvz: [varduid]"},
        {'0', 0, "El. paštas:  [epastas]"},
        {'0', 0, "Atostogų įsakymo informacija"},
        {'0', 0, "Atostogų eilutės grupės pradžia ir pabaiga:  [atprad] [atpab]"},
        {'0', 1, "Darbdavio atstovas:  [atstovas][atstovo][atstovės]"},
        {'0', 1, "Sutarties pasikeitimai:  [sutpas]"},
        {'0', 1, "Komandiruotės įsakymo informacija"},
        {'0', 1, "Komandiruotės eilutės grupės pradžia ir pabaiga  [keprad] [kepab][komtruk]"},
        {'0', 1, "Kvalifikacijos kėlimo įsakymo informacija"},
        {'0', 1, "Kvalifikacijos eilutės grupės pradžia ir pabaiga  [kveprad] [kvepab]"},
        {'0', 1, "Galiojimo pabaiga  [galpb]"},
        {'1', 0, "Asm. kodas, paso/kortelės inf.:  [akodas] [pasas] [socser] [socnr]"},
        {'1', 0, "Įsakymo data ir numeris:  [iyyyy.mm.dd] [iyyyymmmmdd] [iser] [inr]"},
        {'1', 0, "Jei darbuotojo vardas parašytas su raidele d, programa spausdins didžiosiomis raidėmis. [varduid]"},
        {'1', 1, "Darbdavio atstovas:  [atstovas]"},
        {'1', 1, "Kelionės tikslas  [ktikslas]"},
    };
    for (const char option : {'0', '1'}) {
        option78(option);
        auto w = open(0);
        QStringList tabs;
        for (int tab : {0, 1}) {
            auto* legend = w->findChild<QPlainTextEdit*>(QStringLiteral("legend%1").arg(tab));
            ASSERT_TRUE(legend) << tab;
            tabs << legend->toPlainText();
        }
        for (const Case& c : cases) {
            if (c.option != option) continue;
            QStringList lines;
            for (const QString& l : tabs[c.tab].split(QLatin1Char('\n'))) lines << l.trimmed();
            EXPECT_TRUE(lines.contains(QString::fromUtf8(c.line))) << option << " " << c.tab << " " << c.line;
        }
        // Every marker the brace filling knows is shown, its capitals and
        // its second and third records' forms by the marker they come from.
        const QString all = tabs.join(QLatin1Char('\n'));
        auto shown = [&all](const QString& n) { return all.contains(QLatin1Char('[') + n + QLatin1Char(']')); };
        for (const QString& n : braceMarkerNames()) {
            const QString base = n.back().isDigit() ? n.chopped(1) : n;
            EXPECT_TRUE(shown(n) || shown(base) || (n.endsWith(QLatin1Char('d')) && shown(n.chopped(1))))
                << option << " " << n.toStdString();
        }
    }
}

TEST_P(TemplatesWindow, EachOptionFillsItsOwnMarkers) {
    const QByteArray both = rtf("[vardas] \\{vardas\\} \\{nezinomas\\}");
    ASSERT_TRUE(storeTemplate(*ctx, kFreeCode, both, nullptr));
    option78('0');
    auto w = open(kFreeCode);
    ASSERT_TRUE(w);
    w->fill();
    EXPECT_EQ(w->document(), rtf("[vardas] \\u381?ilvinas \\{nezinomas\\}"));
    option78('1');
    w = open(kFreeCode);
    w->fill();
    EXPECT_EQ(w->document(), rtf(" \\u381?ilvinas  \\{vardas\\} \\{nezinomas\\}"));
    // A vacation row's order fills with the vacation orders' vocabulary.
    w = open(kFreeCode, true);
    seam->shown.clear();
    w->fill();
    EXPECT_EQ(w->document(), rtf(" \\u381?ilvinas  \\{vardas\\} \\{nezinomas\\}"));
    EXPECT_TRUE(seam->shown.empty());
}

TEST_P(TemplatesWindow, ABraceValueIsCutAt255Characters) {
    add<db::ZMSUT>([](db::ZMSUT_Rec& c) {
        c.TN = 4001;
        c.SUTNR = 7;
        c.SUTDATA = st::dayNumber(2016, 1, 1);
        c.DARBD_ISP = QString(100, QLatin1Char('a'));
        c.DARBD_ISP1 = QString(100, QLatin1Char('b'));
        c.DARBD_ISP2 = QString(100, QLatin1Char('c'));
    });
    const QString filled = braceFill(*ctx, QStringLiteral("<\\{9.\\}>"), kFreeCode);
    ASSERT_TRUE(filled.startsWith(QStringLiteral("<a"))) << filled.toStdString();
    EXPECT_EQ(filled.size(), 255 + 2) << filled.toStdString();
}

TEST_P(TemplatesWindow, AConversionThatHangsIsStoppedAtItsBound) {
    QTemporaryDir dir;
    const QString standIn = dir.filePath(QStringLiteral("soffice"));
    writeFile(standIn, "#!/bin/sh\nexec sleep 30\n");
    QFile::setPermissions(standIn, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    officeProgram() = [standIn] { return standIn; };
    ASSERT_TRUE(storeTemplate(*ctx, kFreeCode, rtf("tekstas"), nullptr));
    auto w = open(kFreeCode);
    ASSERT_TRUE(w);
    w->conversionWaitMs = 1000;
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(w->printDocument());
    EXPECT_LT(t.elapsed(), 20000);
    ASSERT_EQ(seam->shown.size(), 1u);
    EXPECT_TRUE(seam->shown[0].text.startsWith(QStringLiteral("spausdinamo failo ismetimo klaida ")))
        << seam->shown[0].text.toStdString();
    // The window goes on: filling and saving elsewhere still work.
    w->fill();
    const QString saved = dir.filePath(QStringLiteral("kitur.rtf"));
    documentFileChooser() = [saved](QWidget*, bool save) { return save ? saved : QString(); };
    EXPECT_TRUE(w->saveElsewhere());
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), w->document());
}

TEST_P(TemplatesWindow, LibreOfficeMakesThePdfThatIsReadBackAndPrinted) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (office().isEmpty() || pdftotext.isEmpty()) GTEST_SKIP() << "LibreOffice or poppler-utils is not installed";
    ASSERT_TRUE(storeTemplate(*ctx, kFreeCode, rtf("Darbuotojas \\{vardas\\} \\{pavard\\u279?\\}"), nullptr));
    option78('0');
    auto w = open(kFreeCode);
    ASSERT_TRUE(w);
    w->fill();
    const QString pdf = w->documentPdf();
    ASSERT_FALSE(pdf.isEmpty()) << messages().join(QLatin1Char('\n')).toStdString();
    QProcess p;
    p.start(pdftotext, {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Darbuotojas Žilvinas Šaltenis"))) << text.toStdString();
    QString error;
    const rpt::Document pages = pdfPagesDocument(pdf, QStringLiteral("t"), &error);
    EXPECT_EQ(pages.count(), 1) << error.toStdString();
    // One job on the test's PDF printer, which writes it as a file named
    // after the job.
    const QString out = qEnvironmentVariable("SUITE_TEST_CUPS_PDF");
    if (out.isEmpty()) return;
    w->printerName = QStringLiteral("suite-pdf");
    ASSERT_TRUE(w->printDocument()) << messages().join(QLatin1Char('\n')).toStdString();
    ASSERT_GT(w->lastDelivery.job, 0);
    const QStringList job{QStringLiteral("*job_%1.pdf").arg(w->lastDelivery.job)};
    QDeadlineTimer until(60000);
    while (QDir(out).entryList(job, QDir::Files).isEmpty() && !until.hasExpired()) QThread::msleep(50);
    EXPECT_EQ(QDir(out).entryList(job, QDir::Files).size(), 1);
}

// A template that names no paper is converted on A4 whatever the word
// processor's own default, and the PDF saved from its preview is the word
// processor's, with its text.
TEST_P(TemplatesWindow, ATemplatesPdfIsOnItsPaperAndSavedWithItsText) {
    if (office().isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "LibreOffice or poppler-utils is not installed";
    ASSERT_TRUE(storeTemplate(*ctx, kFreeCode, QByteArrayLiteral("{\\rtf1\\ansi Darbuotojas [vardas]}"), nullptr));
    option78('1');
    auto w = open(kFreeCode);
    ASSERT_TRUE(w);
    w->fill();
    const QString pdf = w->documentPdf();
    ASSERT_FALSE(pdf.isEmpty()) << messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(report_test::pdfInfo(pdf).contains(QStringLiteral("(A4)"))) << report_test::pdfInfo(pdf).toStdString();
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("dokumentas.pdf"));
    QString text;
    int previews = 0;
    testing_support::readPreview(saved, &text, &previews);
    w->previewDocument();
    ASSERT_EQ(previews, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Darbuotojas Žilvinas"))) << text.toStdString();
    EXPECT_TRUE(report_test::pdfInfo(saved).contains(QStringLiteral("(A4)")));
}

// The employee card's calls, by name as the card makes them: the vacation
// list's with its vacation row asked for by the flag, which the window
// clears, the requests' of group 9.
TEST_P(TemplatesWindow, TheCardsCallsThroughTheRegistry) {
    hr::docs::registerDocumentProcedures(ui::procedures());
    add<db::PAVAD>([](db::PAVAD_Rec& p) {
        p.ZNR = 179;
        p.KOD = 505;
        p.PAV = QStringLiteral("Prašymas atostogoms");
        p.PAP1 = 9;
    });
    auto call = [&](const QString& argument) {
        QStringList seen;
        // The wait ends with the call: a call that opens no window must not
        // leave it to meet the next call's window.
        QPointer<QTimer> wait = forms_test::onModal<QDialog>(
            [&](QDialog* d) {
                seen << d->windowTitle();
                d->reject();
            },
            nullptr, QStringLiteral("DOKUM_RTF"));
        ui::Launch l;
        l.procedure = QStringLiteral("DOKUM_RTF");
        l.argument = argument;
        l.ctx = ctx.get();
        ui::procedures().start(l);
        delete wait;
        return seen;
    };
    const QStringList opened{QStringLiteral("Dokumentų šablonai (ŠALTENIS ŽILVINAS)")};
    hr::state().PRNT_POZ = 1;
    EXPECT_EQ(call(QStringLiteral("4001|%1").arg(kVacationCode)), opened);
    EXPECT_EQ(hr::state().PRNT_POZ, 0);
    EXPECT_EQ(call(QStringLiteral("4001|505")), opened);
    EXPECT_TRUE(messages().isEmpty());
    // Without the vacation row the employee's vacation order is missing.
    EXPECT_TRUE(call(QStringLiteral("4001|%1").arg(kVacationCode)).isEmpty());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Neįvestas atostogų įsakymas!")});
}

INSTANTIATE_TEST_SUITE_P(Backends, TemplatesWindow, ::testing::ValuesIn(testing_support::backends()),
                         testing_support::backendName);

}  // namespace
