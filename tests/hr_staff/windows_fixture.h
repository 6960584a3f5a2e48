// What the staff records' window tests share: the tables held open across
// the windows (which open and close them by their use), the rows as stored,
// typing into a form's field and the text of a print's preview.
#pragma once

#include "../report/tools.h"
#include "company.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "hr/staff/procedures.h"
#include "modal.h"
#include "report/preview.h"
#include "support/preview_text.h"
#include "support/window_lookup.h"
#include "ui/checkopen.h"
#include "ui/procedures.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <vector>

namespace staff_test {

class StaffWindows : public emp_test::Company {
protected:
    // Holds the tables open until the test ends.
    void hold(const std::vector<st::Table*>& tables) {
        uses = std::make_unique<ui::TableUses>(tables);
        ASSERT_TRUE(uses->ok());
    }
    void TearDown() override {
        uses.reset();
        emp_test::Company::TearDown();
    }
    std::unique_ptr<ui::TableUses> uses;
    static void type(fm::FormWindow* f, const char* name, const QString& text) {
        EXPECT_TRUE(window_test::typeInto(f, QString::fromLatin1(name), text)) << name << " " << text.toStdString();
    }
};

// The previews of the prints saved as PDF with the preview's own button and
// their text read back; the preview's environment as it was at the end.
class SavedPreviews {
public:
    // Waits for the next preview: its text into `text`, then the preview
    // left.  Delete the timer returned for a preview that must not come.
    QTimer* next() {
        text.clear();
        ++saved_;
        return testing_support::readPreview(dir_.filePath(QStringLiteral("preview%1.pdf").arg(saved_)), &text, &shown);
    }
    int shown = 0;
    QString text;

private:
    QTemporaryDir dir_;
    int saved_ = 0;
};

// Starts a procedure of the registry on the context, as a list, a card or
// the frame's menu starts it.
inline void start(st::Context& ctx, const char* name) {
    if (!ui::procedures().has(QStringLiteral("DSS_MOK"))) hr::staff::registerProcedures(ui::procedures());
    ui::procedures().start(ctx, QString::fromLatin1(name));
}

// The window a procedure opened by itself, of type W and that name.
template <typename W>
W* openWindow(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<W*>(w); found && found->objectName() == QLatin1String(name) && found->isVisible())
            return found;
    return nullptr;
}

// Types into an entry a window lays out by hand and leaves it, as the
// clerk does.
inline void typeIn(QWidget* w, const char* name, const QString& text) {
    auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(name));
    ASSERT_TRUE(e) << name;
    e->setText(text);
    emit e->editingFinished();
}

}  // namespace staff_test
