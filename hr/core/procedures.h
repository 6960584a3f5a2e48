// What the menu entries start: a procedure by its name, with the mode and
// the text argument of the entry.  A procedure no part of the program
// provides yet answers with standard warning 6 naming it.
#pragma once

#include "storage/context.h"

#include <QString>

#include <functional>
#include <map>

namespace hr {

struct Launch {
    QString procedure;
    QString argument;
    int xnr = 0;  // the mode of the entry (X_NR), handed to the started copy itself
};

class Procedures {
public:
    using Procedure = std::function<void(const Launch&)>;
    void add(const QString& name, Procedure p) { table_[name] = std::move(p); }
    bool has(const QString& name) const { return table_.count(name) != 0; }
    // Starts it, or shows warning 6 with its name.
    void start(st::Context& ctx, const Launch& l) const;

private:
    std::map<QString, Procedure> table_;
};

}  // namespace hr
