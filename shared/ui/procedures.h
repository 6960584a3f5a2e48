// Procedures started by name: the program's one registry.  Each area
// registers its own menu entries and card procedures in a file of its own
// (hr/employees/procedures.cpp, shared/refs/procedures.cpp, ...); the frame's
// menu and the card's lists only say the name.  A name nobody registered
// answers with standard warning 6 naming it, and a caller waiting with a
// request gets "cancelled", so an entry or a list needs no change when its
// procedure arrives.
#pragma once

#include "storage/context.h"

#include <QString>

#include <functional>

class QWidget;

namespace ui {

// Where a procedure opens its windows: the program's frame.
class ProcedureFrame {
public:
    virtual ~ProcedureFrame() = default;
    // The parent of the windows a procedure opens (dialogs, modal questions).
    virtual QWidget* window() = 0;
    // Shows a window of its own inside the frame.
    virtual void open(QWidget* w) = 0;
};

struct Launch {
    QString procedure;
    QString argument;  // the menu entry's text argument
    int xnr = 0;       // the menu entry's mode (X_NR)
    // The caller's context: the frame's for a menu entry, the card's (with
    // its request set) for a card procedure.  Never null.
    st::Context* ctx = nullptr;
    // The frame, when started from it; null for a card's procedure.
    ProcedureFrame* frame = nullptr;
    // The window a procedure started from a list or a card opens over
    // (null: the frame's).
    QWidget* parent = nullptr;
};

using Procedure = std::function<void(const Launch&)>;

class Procedures {
public:
    // Registers (or replaces) a name; an empty procedure removes it.
    void add(const QString& name, Procedure p);
    bool has(const QString& name) const;
    Procedure find(const QString& name) const;
    // Starts it, or shows warning 6 with its name (the caller's request
    // answered "cancelled").
    void start(const Launch& l) const;
    // A card's procedure on the card's context and request.
    void start(st::Context& ctx, const QString& name) const;
};

// The program's registry.
Procedures& procedures();

}  // namespace ui
