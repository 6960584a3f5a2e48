// The demo company's document templates: a text for every kind the
// template list offers, so that a document made from any of them says
// something.
#pragma once

#include "storage/context.h"

namespace hr::docs {

// A short RTF text for each template kind of reference list 179 that has
// none stored, its markers those of the kind's group.
bool writeTemplateDemo(st::Context& ctx);

}  // namespace hr::docs
