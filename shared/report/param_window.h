// The shape of every report's parameter window: an update form over the
// company record (or another one-record table) in change mode whose
// controls hold process-wide parameter values, declared for the form engine
// or laid out by the caller on the window's page; and the sort-selection
// window of the reports that offer a choice of order.
#pragma once

#include "forms/form.h"
#include "forms/form_core.h"
#include "forms/request.h"
#include "storage/context.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>

class QFormLayout;

namespace rpt {

// The declaration of a parameter window the form engine runs
// (fm::FormWindow over it), titled, with the first record of its table (the
// company record ZIM14, or `record`'s table, open) read into the buffer.
// The window's fields hold process-wide values or the caller's own; the
// record is written back only where a field bound to it changed it.  An
// insert or a delete request is refused with warnings 19 and 21 and the
// window does not open; the view request opens it without "Tęsti".
fm::FormDecl parameterForm(st::Context& ctx, const QString& title);
fm::FormDecl parameterForm(st::Context& ctx, const QString& title, st::Table& record);

// A parameter window whose rows its caller makes and reads itself: the
// record's table open for the window's run, the declaration (its completion
// is where the caller's checks go), the form engine's window over it opened
// with `request`, and the rows of its one page, titled as the window, with
// the buttons "&Tęsti" and "&Atšaukti" and their tips.  `rows` is null when
// the window does not open (a refused request).
struct ParameterRows {
    ParameterRows(st::Context& ctx, const QString& title, QWidget* parent, int request = fm::R_CHANGE);
    ParameterRows(st::Context& ctx, const QString& title, st::Table& record, QWidget* parent, int request = fm::R_CHANGE);
    ui::TableUse use;
    fm::FormDecl decl;
    fm::FormWindow window;
    QFormLayout* rows = nullptr;
};

// The sort choice: the lines of a "|"-separated text, the first selected;
// the chosen line's index, or nullopt when cancelled.
std::optional<int> SORT_CHOICE(const QString& choices, const QString& caption = QStringLiteral("Pasirinkite rūšiavimą"),
                               const QString& prompt = QStringLiteral("Rūšiuoti duomenis pagal"),
                               const QString& go = QStringLiteral("Tęsti"), const QString& stop = QStringLiteral("Atšaukti"),
                               QWidget* parent = nullptr, const std::function<void(QDialog&)>& drive = {});

}  // namespace rpt
