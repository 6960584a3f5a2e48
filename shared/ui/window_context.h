// A new window's own context, of the program's kind: each window a menu
// entry or a card opens owns one.  The frame says how its program makes
// them; until it does, a plain context of the store.
#pragma once

#include "ui/procedures.h"

#include <functional>
#include <memory>

namespace ui {

std::shared_ptr<st::Context> windowContext(const Launch& l);
using ContextMaker = std::function<std::shared_ptr<st::Context>(st::Store&)>;
void setContextMaker(ContextMaker make);

}  // namespace ui
